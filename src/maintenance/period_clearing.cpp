#include "maintenance/period_clearing.h"

#include "maintenance/maintenance_data.h"
#include "db/db.h"
#include "platform/files.h"
#include "platform/format.h"
#include "posting/sole_use.h"
#include "receivables/attached_side.h"
#include "session/session.h"

namespace kx::maintenance
{

using posting::sharingViolationTitle;
using posting::tellSoleUseFailure;

namespace
{

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// The run's steps, told to its window's label and to the progress display.
class Steps
{
public:
    Steps(Session& session, const Status& status, int count)
        : m_ui(session.interaction()), m_status(status), m_count(count)
    {
    }
    ~Steps() { m_ui.progressDone(); }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    void label(const QString& text)
    {
        m_text = text;
        if (m_status) m_status(text);
        m_ui.progress(m_text, m_done, m_count);
    }
    void done() { m_ui.progress(m_text, ++m_done, m_count); }

private:
    Interaction& m_ui;
    const Status& m_status;
    int m_count;
    int m_done = 0;
    QString m_text;
};


// The snapshot store's newer fields, added to a store from an older installation before its first
// snapshot. Names compare exactly as written.
void patchCheckHistory(Session& session, db::Database& store)
{
    auto has = [&](const QString& name) {
        for (const db::FieldDef& f : store.fields(snapshotTableName()))
            if (f.name == name) return true;
        return false;
    };
    if (!has(QStringLiteral("Description50"))) {
        store.addField(snapshotTableName(), data::textField("Description50", 50));
        session.interaction().message(QStringLiteral("New Inventory Save Fields Have Been Created (1)"),
                                      programTitle());
    }
    if (!has(QStringLiteral("AvgCost"))) {
        store.addField(snapshotTableName(), data::typedField("AvgCost", db::FieldType::Currency, 0));
        store.addField(snapshotTableName(), data::typedField("Control_Time", db::FieldType::Date));
        session.interaction().message(QStringLiteral("New Inventory Save Fields Have Been Created (2)"),
                                      programTitle());
    }
}

// Sole use of the main database for one run: this workstation's own shared open is let go first and
// taken back afterwards. When the snapshot store is there its fields are checked, and a snapshot is
// saved exactly when the rest of the run is. On a server it goes into the store's schema inside the
// run's transaction. On SQLite two files never commit as one, and a whole snapshot through the main
// database's outbox costs more than the run: it is written straight into the store before the run
// commits, under its kind and date, with one row (its first) still without its control time; the
// run's transaction gives that row its time (through the outbox, one small change). A snapshot with a
// row without its time is one whose run did not commit: a failed run takes it away again, and after a
// stop halfway the next run of that kind and date writes it anew, whole.
class SoleRun
{
public:
    SoleRun(Session& session, bool withStore) : m_session(session), m_release(session)
    {
        const Settings& s = session.settings;
        m_db = db::Database::open(s.mainDbPath, db::OpenMode::Exclusive);
        if (!withStore) return;
        m_store = s.dataFolder + snapshotStoreName();
        auto store = db::Database::open(m_store);
        patchCheckHistory(session, *store);
        // Open once for the check of the control time's change and its going in after the commit.
        m_keepStore = m_db->keepSideOpen(m_store);
    }
    db::Database& db() { return *m_db; }
    HeldMessages& held() { return m_held; }

    // Saves every item with stock (negative included) under kind and date, once per kind and date.
    void snapshot(const QChar kind, const QDate& today, Steps& steps)
    {
        steps.label(QStringLiteral("Saving Inventory ... "));
        const QString date = isoDate(today);
        // A control time that still waits to go into the store would make this snapshot look unsaved.
        m_db->checkSideWaiting(m_store);
        auto store = db::Database::open(m_store);
        const bool straight = !m_db->onServer();
        const db::Params key{{QStringLiteral(":k"), QString(kind)}, {QStringLiteral(":d"), date}};
        const auto found = store->first(
            QStringLiteral("SELECT COUNT(*) AS n, SUM(CASE WHEN Control_Time IS NULL THEN 1 ELSE 0 END) AS "
                           "unsaved FROM %1 WHERE InvCode = :k AND DateCreated = :d")
                .arg(snapshotTableName()),
            key);
        const bool saved = found && found->value(QStringLiteral("n")).toInt() > 0 &&
                           (!straight || found->value(QStringLiteral("unsaved")).toInt() == 0);
        if (saved) {
            m_held.add((kind == QLatin1Char('W')
                            ? QStringLiteral("Existing weekly 'saved' inventory found under date: ")
                            : QStringLiteral("Existing monthly 'saved' inventory found under date: ")) +
                           value::formatDate(today, QStringLiteral("mm/dd/yyyy")) +
                           QStringLiteral("\r\n\r\nInventory will not be saved twice under the same date."),
                       QStringLiteral("Inventory Save"));
            return;
        }
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString withStock = QStringLiteral("Inventory_Onhand <> 0 OR Inventory_UnitsOnhand <> 0");
        if (!straight) {
            db::Statement items(*m_db,
                                QStringLiteral("SELECT Item_Number, Sales_Category, Description, Pack, "
                                               "Inventory_Onhand, Inventory_UnitsOnhand, BaseCost, "
                                               "NetCost, Invoice_Cost, AvgCost FROM Inventory WHERE ") +
                                    withStock);
            items.exec();
            static const QStringList fields{
                QStringLiteral("InvCode"),          QStringLiteral("DateCreated"),
                QStringLiteral("Item_Number"),      QStringLiteral("Sales_Category"),
                QStringLiteral("Description"),      QStringLiteral("Pack"),
                QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_UnitsOnHand"),
                QStringLiteral("BaseCost"),         QStringLiteral("NetCost"),
                QStringLiteral("Invoice_Cost"),     QStringLiteral("AvgCost"),
                QStringLiteral("Description50"),    QStringLiteral("Control_Time")};
            const db::RowNames names(fields);
            while (items.next()) {
                const db::Row i = items.row();
                const QVariant description = i.value(QStringLiteral("Description"));
                m_db->sideInsert(
                    m_store, snapshotTableName(),
                    names.row({QString(kind), date, i.value(QStringLiteral("Item_Number")),
                               i.value(QStringLiteral("Sales_Category")),
                               description.isNull() ? QVariant() : QVariant(description.toString().left(30)),
                               i.value(QStringLiteral("Pack")), i.value(QStringLiteral("Inventory_Onhand")),
                               i.value(QStringLiteral("Inventory_UnitsOnhand")),
                               i.value(QStringLiteral("BaseCost")), i.value(QStringLiteral("NetCost")),
                               i.value(QStringLiteral("Invoice_Cost")), i.value(QStringLiteral("AvgCost")),
                               description, now}));
            }
            steps.done();
            return;
        }
        // The row that waits for its control time: the lowest item number.
        const QVariant marked =
            m_db->scalar(QStringLiteral("SELECT MIN(Item_Number) FROM Inventory WHERE ") + withStock);
        if (!marked.isNull()) {
            // The items go from the main database, joined to the store, in one statement. It reads what
            // the main database holds committed: the run changes no item before its snapshot.
            const receivables::AttachedSide main(*store, m_db->path());
            db::Transaction tx(*store);
            // What a run stopped halfway left under this kind and date.
            store->execute(QStringLiteral("DELETE FROM %1 WHERE InvCode = :k AND DateCreated = :d")
                               .arg(snapshotTableName()),
                           key);
            store->execute(
                QStringLiteral(
                    "INSERT INTO %1 (InvCode, DateCreated, Item_Number, Sales_Category, Description, "
                    "Pack, Inventory_Onhand, Inventory_UnitsOnHand, BaseCost, NetCost, Invoice_Cost, "
                    "AvgCost, Description50, Control_Time) "
                    "SELECT :k, :d, Item_Number, Sales_Category, SUBSTR(Description, 1, 30), Pack, "
                    "Inventory_Onhand, Inventory_UnitsOnhand, BaseCost, NetCost, Invoice_Cost, "
                    "AvgCost, Description, CASE WHEN Item_Number = :m THEN NULL ELSE :t END "
                    "FROM %2 WHERE %3")
                    .arg(snapshotTableName(), main.table("Inventory"), withStock),
                {{QStringLiteral(":k"), QString(kind)},
                 {QStringLiteral(":d"), date},
                 {QStringLiteral(":m"), marked},
                 {QStringLiteral(":t"), now}});
            tx.commit();
            m_unsaved = {kind, date};
            m_db->sideUpdate(m_store, snapshotTableName(),
                             {{QStringLiteral("InvCode"), QString(kind)},
                              {QStringLiteral("DateCreated"), date},
                              {QStringLiteral("Item_Number"), marked}},
                             {{QStringLiteral("Control_Time"), now}});
        }
        steps.done();
    }

    // The run did not commit: the snapshot written for it goes again (a stop before this leaves it to
    // the next run of its kind and date).
    void discardSnapshot()
    {
        if (!m_unsaved) return;
        try {
            auto store = db::Database::open(m_store);
            store->execute(QStringLiteral("DELETE FROM %1 WHERE InvCode = :k AND DateCreated = :d")
                               .arg(snapshotTableName()),
                           {{QStringLiteral(":k"), QString(m_unsaved->first)},
                            {QStringLiteral(":d"), m_unsaved->second}});
        } catch (const Error&) {
            // Left without its time, it counts as unsaved, and the next run writes it anew.
        }
        m_unsaved.reset();
    }
    void committed() { m_unsaved.reset(); }

private:
    Session& m_session;
    Session::MainDbRelease m_release;
    std::unique_ptr<db::Database> m_db;
    db::SideHold m_keepStore; // goes before m_db
    QString m_store;          // empty without the snapshot store
    HeldMessages m_held;
    std::optional<std::pair<QChar, QString>> m_unsaved; // kind and date written, the run not committed
};

// Runs body with sole use of the main database in one transaction. False when it failed; the failure
// has been told and nothing was changed.
bool runAlone(Session& session, bool withStore, const std::function<void(SoleRun&)>& body)
{
    try {
        SoleRun run(session, withStore);
        try {
            db::Transaction tx(run.db());
            body(run);
            tx.commit();
            run.committed();
        } catch (...) {
            run.discardSnapshot();
            throw;
        }
        // Not done while its side rows wait: they are kept, and said at every start until they are in.
        if (const auto waiting = run.db().sideWritesWaiting(
                QStringLiteral("The clearing is saved, but not all of it is in yet:"))) {
            session.interaction().message(waiting->description(), QStringLiteral("Error: %1").arg(waiting->number()));
            return false;
        }
        run.held().tell(session.interaction());
        return true;
    } catch (const Error& e) {
        tellSoleUseFailure(session, e);
        return false;
    }
}

QString weekShift(const char* prefix)
{
    QStringList sets;
    for (int w = 12; w >= 2; --w)
        sets << QStringLiteral("%1%2 = %1%3")
                    .arg(QLatin1String(prefix))
                    .arg(w, 2, 10, QLatin1Char('0'))
                    .arg(w - 1, 2, 10, QLatin1Char('0'));
    sets << QLatin1String(prefix) + QStringLiteral("01 = 0");
    return sets.join(QStringLiteral(", "));
}

} // namespace

RunEnd weeklyClearing(Session& session, const QDate& today, const Status& status)
{
    Interaction& ui = session.interaction();
    Settings& s = session.settings;
    if (ui.message(QStringLiteral("WEEKLY UPDATE\r\n\r\nAre You Sure ?"), QStringLiteral("Weekly Update"),
                   Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return RunEnd::Refused;
    if (s.lastWeeklyUpdate.isValid() && today <= s.lastWeeklyUpdate.addDays(6)) {
        ui.message(QStringLiteral("Weekly Update Cannot Be Run. Last Run Date: ") +
                       value::formatDate(s.lastWeeklyUpdate, QStringLiteral("Short Date")),
                   QStringLiteral("Weekly Update"));
        return RunEnd::Refused;
    }
    const bool snapshot = s.invHistoryDbPresent;
    Steps steps(session, status, snapshot ? 4 : 3);
    steps.label(QStringLiteral("Processing Occurring ... "));
    const bool done = runAlone(session, snapshot, [&](SoleRun& run) {
        db::Database& db = run.db();
        db.execute(QStringLiteral("UPDATE Inventory_History SET %1, %2, Broken_Units_WTD = 0")
                       .arg(weekShift("Week"), weekShift("Units_Week")));
        steps.done();
        db.execute(QStringLiteral("UPDATE Salesman_Sales_History SET Sales_WTD = 0, Cost_WTD = 0"));
        steps.done();
        if (snapshot) run.snapshot(QLatin1Char('W'), today, steps);
        // The run counts as run only with everything else done: the date goes last, in the same
        // transaction.
        db.execute(QStringLiteral("UPDATE Options_Other SET Option_Value = :d WHERE ID_Number = 207"),
                   {{QStringLiteral(":d"), value::formatDate(today, QStringLiteral("mm/dd/yyyy"))}});
        steps.done();
    });
    if (!done) return RunEnd::Ended;
    s.lastWeeklyUpdate = today;
    ui.message(QStringLiteral("Weekly totals have been cleared."), programTitle());
    return RunEnd::Ended;
}

void compressDataNew(Session& session, const Status& status)
{
    if (status) status(QStringLiteral("Compacting the database ... please wait"));
    const Settings& s = session.settings;
    Interaction& ui = session.interaction();
    session.interaction().progress(QStringLiteral("Compacting the database ... please wait"), 0, 0);
    try {
        Session::MainDbRelease released(session);
        // The repair is an integrity check of the file; a server keeps its own storage sound.
        if (files::resolvePath(s.mainDbPath)) db::Database::repair(s.mainDbPath);
        db::Database::compactInto(s.mainDbPath, s.dataFolder + QStringLiteral("db1.mdb"));
    } catch (const Error& e) {
        ui.progressDone();
        const QString title = QStringLiteral("Compact Database File ERROR: %1").arg(e.number());
        if (e.number() == 3204)
            ui.message(QStringLiteral("Compact process could not proceed. File db1.mdb already exists."),
                       title);
        else if (e.number() == err::ExclusiveImpossible || e.number() == err::ExclusiveImpossible2 ||
                 e.number() == err::FileInUse)
            ui.message(posting::soleUseRefusalText(e), sharingViolationTitle());
        else
            ui.message(QStringLiteral("An error occurred during the compact process."), title);
        return;
    }
    ui.progressDone();
}

void monthlyClearing(Session& session, const QDate& today, bool compact, const Status& status,
                     const Status& compactStatus)
{
    if (compact) compressDataNew(session, compactStatus);
    const bool snapshot = session.settings.invHistoryDbPresent;
    Steps steps(session, status, snapshot ? 5 : 4);
    steps.label(QStringLiteral("Processing Occurring ... please wait"));
    const bool done = runAlone(session, snapshot, [&](SoleRun& run) {
        db::Database& db = run.db();
        // History rows of items that are gone keep their figures.
        db.execute(QStringLiteral(
            "UPDATE Inventory_History SET Month_Begin = (SELECT i.Inventory_Onhand FROM Inventory i "
            "WHERE i.Item_Number = Inventory_History.Item_Number), Sales_MTD = 0, Cost_MTD = 0, Month_Sales "
            "= 0, "
            "Month_Returns = 0, Month_Receipts = 0, Month_Adjustments = 0, Broken_Units_MTD = 0 "
            "WHERE EXISTS (SELECT 1 FROM Inventory i WHERE i.Item_Number = Inventory_History.Item_Number)"));
        steps.done();
        db.execute(QStringLiteral("UPDATE Salesman_Sales_History SET Sales_MTD = 0, Cost_MTD = 0"));
        steps.done();
        db.execute(QStringLiteral("UPDATE Cust_Sales_History SET Sales_MTD = 0, Cost_MTD = 0"));
        steps.done();
        db.execute(QStringLiteral("UPDATE TaxRates SET TaxMTD = 0"));
        steps.done();
        if (snapshot) run.snapshot(QLatin1Char('M'), today, steps);
    });
    if (done)
        session.interaction().message(QStringLiteral("Monthly totals have been cleared."), programTitle());
}

void quarterlyUpdate(Session& session, const Status& status)
{
    Steps steps(session, status, 2);
    steps.label(QStringLiteral("Processing Occurring"));
    const bool done = runAlone(session, false, [&](SoleRun& run) {
        run.db().execute(QStringLiteral("UPDATE Inventory SET Inventory_Quarterly = Inventory_Onhand"));
        steps.done();
        // The quarter's sales tax starts afresh with the quarter.
        run.db().execute(QStringLiteral("UPDATE TaxRates SET TaxQTD = 0"));
        steps.done();
    });
    if (done)
        session.interaction().message(QStringLiteral("Quarterly inventory levels have been copied."),
                                      QStringLiteral("Quarterly Update"));
}

void yearlyClearing(Session& session, const Status& status)
{
    Steps steps(session, status, 4);
    steps.label(QStringLiteral("Processing Occurring"));
    const bool done = runAlone(session, false, [&](SoleRun& run) {
        db::Database& db = run.db();
        db.execute(QStringLiteral("UPDATE Inventory_History SET Sales_YTD = 0, Cost_YTD = 0, "
                                  "Units_Last_Year = Units_Ytd, Units_Ytd = 0, Broken_Units_YTD = 0"));
        steps.done();
        db.execute(QStringLiteral("UPDATE Salesman_Sales_History SET Sales_YTD = 0, Cost_YTD = 0"));
        steps.done();
        db.execute(QStringLiteral("UPDATE Cust_Sales_History SET Sales_YTD = 0, Cost_YTD = 0"));
        steps.done();
        db.execute(QStringLiteral("UPDATE TaxRates SET TaxYTD = 0"));
        steps.done();
    });
    if (done)
        session.interaction().message(QStringLiteral("Yearly totals have been cleared"), programTitle());
}

} // namespace kx::maintenance
