/*
 * Carries out jobs behind main menu entries: clearing the order entry rows, copying inventory to
 * and from the quarter-ending column, and checking the cigarette items. They work on the main
 * database and talk to the user through the session's interaction. The remaining functions choose
 * which window to open or list the route sales files, and leave the opening to their caller.
 */
#include "app/main_menu_jobs.h"

#include "platform/files.h"

namespace kx::app
{

namespace
{
// Runs one whole-table statement in its own transaction. A failure is told (nothing else would tell
// it) and leaves the table as it was.
bool runInTransaction(Session& session, const QString& sql)
{
    try {
        db::Database& db = session.mainDb();
        // On an exception tx goes out of scope uncommitted before the catch runs, so the message
        // is shown with no transaction open.
        db::Transaction tx(db);
        db.execute(sql);
        tx.commit();
    } catch (const Error& e) {
        session.interaction().message(e.description(), QStringLiteral("Error: %1").arg(e.number()),
                                      Buttons::Ok);
        return false;
    }
    return true;
}

// Any answer but Yes ends the job before the database is touched. After a failure it returns
// silently, because runInTransaction has already told the user; the closing message therefore
// appears only after a commit.
void quarterJob(Session& session, const QString& question, const QString& questionTitle, const QString& sql,
                const QString& done, const QString& doneTitle)
{
    if (session.interaction().message(question, questionTitle, Buttons::YesNo) != Answer::Yes) return;
    if (!runInTransaction(session, sql)) return;
    session.interaction().message(done, doneTitle, Buttons::Ok);
}
} // namespace

void clearOrderEntryScreen(Session& session)
{
    try {
        // Rows with order number 0 are the ones cleared; numbered orders keep their lines. No
        // question is asked first, and finding no such rows still counts as complete.
        session.mainDb().execute(QStringLiteral("DELETE FROM Order_Detail WHERE Order_Number = 0"));
    } catch (const Error& e) {
        // Nothing is said of a failure otherwise; without this a failure would pass for success.
        session.interaction().message(e.description(), QStringLiteral("Error: %1").arg(e.number()),
                                      Buttons::Ok);
        return;
    }
    session.interaction().message(QStringLiteral("Processing Complete"),
                                  QStringLiteral("Clear Order Entry Screen"), Buttons::Ok);
}

// Overwrites the quarter-ending figure of every item, so the previous quarter's figures are gone
// after the commit.
void transferToQuarterEnding(Session& session)
{
    quarterJob(session,
               QStringLiteral(
                   "This will copy current on hand inventory to quarter ending inventory.  Are you sure ?"),
               QStringLiteral("Inventory Copy"),
               QStringLiteral("UPDATE Inventory SET Inventory_Quarterly = Inventory_Onhand"),
               QStringLiteral("Inventory Was Transferred to Quarter Ending."),
               QStringLiteral("Quarter Transfer"));
}

// The reverse copy, again for every item. If 120 was transferred and on hand has since dropped to
// 90, this puts 120 back and the 90 is lost.
void retrieveFromQuarterEnding(Session& session)
{
    quarterJob(
        session,
        QStringLiteral("This will retrieve on hand inventory from quarter ending inventory.  Are you sure ?"),
        QStringLiteral("Inventory Retrieve"),
        QStringLiteral("UPDATE Inventory SET Inventory_Onhand = Inventory_Quarterly"),
        QStringLiteral("Inventory Was Retrieved From Quarter Ending."), QStringLiteral("Quarter Retrieve"));
}

// Only reports and changes no item. A database error is not caught here and goes to the caller.
void validatePmIdentifier(Session& session)
{
    Interaction& ui = session.interaction();
    // A null identifier is not "other than PM": the comparison holds only for a stored one.
    const std::vector<db::Row> rows =
        session.mainDb().rows(QStringLiteral("SELECT Item_Number, Description FROM Inventory "
                                             "WHERE Sales_Category = 1 AND Project_Identifier <> 'PM'"));
    if (rows.empty()) {
        ui.message(
            QStringLiteral(
                "All cigarette items (Sales Category 1) are correctly set to Project Identifier: 'PM' "),
            QStringLiteral("Cigarette 'PM' Validation"), Buttons::Ok);
        return;
    }
    if (ui.message(
            QStringLiteral("WARNING: Some cigarette items (Sales Category 1) were found that are not set to "
                           "'PM' and will not be reported in this file.  View warnings ?"),
            QStringLiteral("Cigarette Warning"), Buttons::YesNo) != Answer::Yes)
        return;
    // One message per item, each to be closed before the next appears.
    for (const db::Row& r : rows)
        ui.message(QStringLiteral("Item:  ") + r.value(QStringLiteral("Item_Number")).toString() +
                       QStringLiteral("  ") + r.value(QStringLiteral("Description")).toString(),
                   QStringLiteral("Item Not Set To 'PM'"), Buttons::Ok);
}

RouteSalesFileList routeSalesFiles(const QString& remoteFolder)
{
    RouteSalesFileList list;
    list.files = files::regularFiles(remoteFolder, {QStringLiteral("*.RMU")}, remoteFolder);
    list.enabled = !list.files.isEmpty();
    // The first file is preselected; -1 means no selection when the folder has no matching file.
    list.selected = list.enabled ? 0 : -1;
    return list;
}

QuickAddWindow chooseQuickAdd(Interaction& ui)
{
    return ui.message(QStringLiteral("Multiple Item Selection From Grid ?"), QStringLiteral("Quick Item Add"),
                      Buttons::YesNo) == Answer::Yes
               ? QuickAddWindow::Grid
               : QuickAddWindow::SingleItem;
}

// The number is tested first, so a program with value 0 opens Tracking whatever its text. The two
// texts must match those in fillProgramList exactly: "RAZEZEZU: COMBINED FILE" with value 1
// matches neither and gets the general Tracking_Razezezu.
QString manufacturerFileWindow(int itemValue, const QString& text)
{
    if (itemValue == 0) return QStringLiteral("Tracking");
    if (text == QLatin1String("RAZEZEZU: COMBINED 'TOB'")) return QStringLiteral("Tracking_Razezezu_TOB");
    if (text == QLatin1String("INFOMETRICS")) return QStringLiteral("Tracking_Razezezu_INFOMETRICS");
    return QStringLiteral("Tracking_Razezezu");
}

// Has to name each window manufacturerFileWindow can return, so a new result there needs an entry
// here.
QStringList manufacturerFileWindows()
{
    return {QStringLiteral("Tracking"), QStringLiteral("Tracking_Razezezu_TOB"),
            QStringLiteral("Tracking_Razezezu_INFOMETRICS"), QStringLiteral("Tracking_Razezezu")};
}

void controlTest() {}
void processUPCs() {}
void DistribSetup() {}
void getUser() {}

} // namespace kx::app
