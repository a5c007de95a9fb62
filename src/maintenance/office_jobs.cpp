/*
 * Runs the office jobs on the main database: printing the future price listing, putting pending
 * prices into force, moving settled receivables to the archive and setting the items' image flags.
 * The price and image runs lock the tables they change and work in one transaction, while the
 * purge gives up the session's connection and opens the whole database exclusively. The price run
 * and the purge ask first, and return an empty optional when they are declined or cannot get sole
 * use. These three jobs report progress through the status callback, if one is set, and the
 * session's interaction.
 */
#include "maintenance/office_jobs.h"

#include "common/date_prompts.h"
#include "common/session_report.h"
#include "db/batch_rows.h"
#include "db/db.h"
#include "db/deferred_writes.h"
#include "platform/convert.h"
#include "platform/currency.h"
#include "platform/files.h"
#include "posting/sole_use.h"
#include "receivables/receivables.h"
#include "reportengine/report.h"
#include "session/session.h"

#include <QDir>
#include <QSet>

namespace kx::maintenance
{

namespace
{

QString jobIso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

void showStep(const Status& status, Interaction& ui, const QString& text, long long done = 0)
{
    if (status) status(text);
    ui.progress(text, done, 0);
}

// A job's progress display, ended however the job ends.
struct ProgressEnd {
    // The destructor ends the display on a return and on an exception alike.
    // purgeAppliedReceivables also calls progressDone itself before its closing messages, so
    // progressDone has to bear being called twice.
    Interaction& ui;
    ~ProgressEnd() { ui.progressDone(); }
};

// The names are used for both tables: they are selected from Inventory_Futures and written to the
// columns of the same names in Inventory, so a name added here must exist in both.
const char* const kFutureFields[] = {"Price1",  "Price2",  "Price3",  "Price4",   "Price5",  "Price6",
                                     "Retail1", "Retail2", "Retail3", "BaseCost", "NetCost", "Invoice_Cost"};

} // namespace

QString futureListingSelection(FutureListing which)
{
    switch (which) {
    case FutureListing::Pending:
        return QStringLiteral("{inventory_futures.Implemented} = False");
    case FutureListing::Implemented:
        return QStringLiteral("{inventory_futures.Implemented} = True");
    case FutureListing::All:
        break;
    }
    return {};
}

void printFutureListing(Session& session, FutureListing which)
{
    Interaction& ui = session.interaction();
    try {
        report::ReportControl control = common::reportControl(session);
        control.setSelectionFormula(futureListingSelection(which));
        const QString file = files::withSlash(session.settings.dataFolder) + futureListingReport();
        control.setReportFileName(file);
        if (session.settings.reportNameDisplay)
            ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
        control.run();
    } catch (const Error& e) {
        ui.message(QStringLiteral("Error: %1 occurred during printing.").arg(e.number()),
                   QStringLiteral("Report Error"));
    }
}

// Gives the number of pending rows applied, or an empty optional when the user declines or a table
// cannot be locked. A run that finds nothing pending returns 0 and still reports completion.
std::optional<int> futurePricingUpdate(Session& session, const QDate& cutoff, const QDate& today,
                                       const Status& status)
{
    Interaction& ui = session.interaction();
    const QString title = QStringLiteral("Future Pricing Update");
    if (ui.message(QStringLiteral("This will update any pending price changes through: ") +
                       common::promptDateText(cutoff) + QStringLiteral(". Are you sure ?"),
                   title, Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return std::nullopt;
    db::Database& db = session.mainDb();
    db::RecordLock futures, items;
    // The locks are taken after the question, so other users are not held up while it is open, and
    // before the pending rows are read, so others cannot add or alter any until the commit.
    try {
        futures = db.lockTable(QStringLiteral("Inventory_Futures"), db::LockMode::Exclusive);
        items = db.lockTable(QStringLiteral("Inventory"), db::LockMode::Exclusive);
    } catch (const Error& e) {
        posting::tellSoleUseFailure(session, e);
        return std::nullopt;
    }
    ProgressEnd end{ui};
    showStep(status, ui, QStringLiteral("Updating prices ..."));
    int count = 0;
    // The bound is the day after the cutoff with a strict less-than, so a change stored with a
    // time of day on the cutoff date is included: for a cutoff of 31 March, 31 March 15:00 is
    // below 1 April 00:00. A row whose Implemented is NULL counts as pending.
    const QString pending = QStringLiteral("(Implemented = 0 OR Implemented IS NULL) AND Date_Effective < :after");
    const db::Params bounds{{QStringLiteral(":after"), jobIso(cutoff.addDays(1))}};
    {
        db::Transaction tx(db);
        QStringList fields;
        for (const char* f : kFutureFields)
            fields << QString::fromLatin1(f);
        // The date order decides which price stays. If an item has pending changes for 1 and 15
        // March, the row of 15 March comes later in the list handed to updateMany.
        db::Statement rows(db, QStringLiteral("SELECT Item_Number, %1 FROM Inventory_Futures WHERE %2 "
                                              "ORDER BY Item_Number, Date_Effective")
                                   .arg(fields.join(QStringLiteral(", ")), pending));
        rows.bind(bounds).exec();
        std::vector<db::Row> all;
        while (rows.next())
            all.push_back(rows.row());
        // The items' prices a few hundred to a statement; of an item's pending rows the one effective
        // last is the one that counts, as when each was written in turn.
        std::vector<QVariantList> prices;
        prices.reserve(all.size());
        for (const db::Row& r : all) {
            QVariantList row{r.value(QLatin1String("Item_Number"))};
            for (const QString& f : fields)
                row << value::toCurrency(r.value(f)).toDouble();
            row << jobIso(today);
            prices.push_back(std::move(row));
            ++count;
            ui.progress(QStringLiteral("Updating prices ..."), count, static_cast<long long>(all.size()));
        }
        db.updateMany(QStringLiteral("Inventory"), QStringLiteral("Item_Number"),
                      fields + QStringList{QStringLiteral("Date_LastChange")}, prices);
        // Marked with their items, in the same transaction: a row is implemented exactly when its
        // prices are in.
        db.execute(QStringLiteral("UPDATE Inventory_Futures SET Implemented = -1, Date_Implemented = :today "
                                  "WHERE ") +
                       pending,
                   {bounds[0], {QStringLiteral(":today"), jobIso(today)}});
        tx.commit();
    }
    // The locks go only after the commit, and before the message, so that a message left open on
    // the screen does not block other users.
    futures.release();
    items.release();
    ui.message(QStringLiteral("Process complete.  Items updated: %1").arg(count), title);
    return count;
}

// purgeAppliedReceivables does not call this itself; it opens the archive without asking first.
bool purgeArchivePresent(Session& session)
{
    const QString archive = receivables::arArchivePath(session.settings.arArchiveDbPath, session.settings.dataFolder);
    if (db::Database::exists(archive)) return true;
    session.interaction().message(QStringLiteral("The file 'ar_archive.mdb' is required to use this feature."),
                                  QStringLiteral("File not found - Operation not allowed"));
    return false;
}

// Moves settled entries to the archive database and returns how many went. Empty means declined,
// no sole use or nothing selected, while 0 means that entries were selected but all were held
// back.
std::optional<int> purgeAppliedReceivables(Session& session, const QDate& cutoff, const Status& status)
{
    Interaction& ui = session.interaction();
    const QString question =
        QStringLiteral("This will delete fully applied transactions in the accounts receivable file\r\n"
                       "for all customers prior to (and including) %1.\r\n\r\n"
                       "NOTE: This may take a few minutes ... be patient.\r\n\r\nAre you sure ?")
            .arg(common::promptDateText(cutoff));
    if (ui.message(question, purgeTitle(), Buttons::YesNo) != Answer::Yes) return std::nullopt;
    const Settings& s = session.settings;
    const QString archivePath = receivables::arArchivePath(s.arArchiveDbPath, s.dataFolder);
    // Sole use for the whole run: nobody books or applies an entry while its ties are judged.
    Session::MainDbRelease release(session);
    std::unique_ptr<db::Database> main;
    try {
        main = db::Database::open(s.mainDbPath, db::OpenMode::Exclusive);
    } catch (const Error& e) {
        posting::tellSoleUseFailure(session, e);
        return std::nullopt;
    }
    ProgressEnd end{ui};
    showStep(status, ui, QStringLiteral("Selecting entries ..."));
    int moved = 0;
    {
        db::Transaction tx(*main);
        db::Statement selection(*main, QStringLiteral("SELECT * FROM Cust_Receivables WHERE Applied = Amount "
                                                      "AND AR_Date < :after ORDER BY P_Number"));
        selection.bind(QStringLiteral(":after"), jobIso(cutoff.addDays(1))).exec();
        std::vector<db::Row> entries;
        while (selection.next())
            entries.push_back(selection.row());
        if (entries.empty()) {
            tx.rollback();
            ui.progressDone();
            ui.message(QStringLiteral("No records were found to purge."), purgeTitle());
            return std::nullopt;
        }
        main->checkSideWaiting(archivePath);
        auto archive = db::Database::open(archivePath);
        // What the entries' ties need is read first, a few hundred keys a statement: the payments'
        // applications, the entries they went to and the invoices not yet posted. An entry that went
        // before in this run was settled, as it would read if still here.
        std::vector<QVariant> payments, invoices;
        for (const db::Row& entry : entries) {
            const QString type = entry.value(QLatin1String("AR_Type")).toString().trimmed().toUpper();
            if (type == QLatin1String("I"))
                invoices.push_back(entry.value(QLatin1String("Invoice_Number")));
            else if (type == QLatin1String("C"))
                payments.push_back(entry.value(QLatin1String("P_Number")));
        }
        QHash<QString, std::vector<std::pair<QVariant, QVariant>>> tiesOf; // by payment
        std::vector<QVariant> targets;
        // The payments' applications are read from the archive's AR_Details. The callback adds to
        // targets and invoices, so this query must come before the two that use those lists.
        db::forEachRowIn(
            *archive,
            QStringLiteral("SELECT P_Number, Applied_To_PNumber, Applied_To_Invoice FROM AR_Details "
                           "WHERE P_Number IN (%1)"),
            payments, [&](const db::Row& r) {
                const QVariant to = r.value(QStringLiteral("Applied_To_PNumber"));
                const QVariant invoice = r.value(QStringLiteral("Applied_To_Invoice"));
                tiesOf[r.value(QStringLiteral("P_Number")).toString()].emplace_back(to, invoice);
                targets.push_back(to);
                invoices.push_back(invoice);
            });
        QSet<QString> openEntries, postedLater; // P_Number, Invoice_Number texts
        db::forEachRowIn(
            *main,
            QStringLiteral("SELECT P_Number, Amount, Applied FROM Cust_Receivables WHERE P_Number "
                           "IN (%1)"),
            targets, [&](const db::Row& r) {
                // Only entries with an open balance are remembered. One that is settled, or no
                // longer in the table, is missing from the set and holds nothing back.
                if (Currency::fromVariant(r.value(QStringLiteral("Amount"))) !=
                    Currency::fromVariant(r.value(QStringLiteral("Applied"))))
                    openEntries.insert(r.value(QStringLiteral("P_Number")).toString());
            });
        // An invoice number still found in Invoices holds back both the invoice's own entry and
        // the payments applied to it.
        db::forEachRowIn(*main,
                         QStringLiteral("SELECT Invoice_Number FROM Invoices WHERE Invoice_Number IN (%1)"),
                         invoices, [&](const db::Row& r) {
                             postedLater.insert(r.value(QStringLiteral("Invoice_Number")).toString());
                         });
        const auto invoiceOpen = [&](const QVariant& invoice) {
            return !invoice.isNull() && postedLater.contains(invoice.toString());
        };
        // An entry a payment went to holds it back while it is still here with something open.
        const auto entryOpen = [&](const QVariant& pNumber) {
            return !pNumber.isNull() && openEntries.contains(pNumber.toString());
        };
        showStep(status, ui, QStringLiteral("Purging applied receivables ..."));
        long long visited = 0;
        std::vector<db::Row> archived;
        db::DeferredWrites removals(*main);
        for (const db::Row& entry : entries) {
            const QString type = entry.value(QLatin1String("AR_Type")).toString().trimmed().toUpper();
            const QVariant pNumber = entry.value(QLatin1String("P_Number"));
            bool held = false;
            if (type == QLatin1String("I")) {
                held = invoiceOpen(entry.value(QLatin1String("Invoice_Number")));
            } else if (type == QLatin1String("C")) {
                // One open tie is enough. Payment 50 applied to entries 31 and 32, where 32 is
                // settled and 31 has Amount 100 and Applied 60, is held because 31 is in
                // openEntries. A payment without ties is not held.
                for (const auto& [item, invoice] : tiesOf.value(pNumber.toString()))
                    if (entryOpen(item) || invoiceOpen(invoice)) {
                        held = true;
                        break;
                    }
            }
            if (++visited % 100 == 0)
                ui.progress(QStringLiteral("Purging applied receivables ..."), visited,
                            static_cast<long long>(entries.size()));
            if (held) continue;
            archived.push_back(entry);
            removals.remove(QStringLiteral("Cust_Receivables"), QStringLiteral("P_Number"), pNumber);
            ++moved;
        }
        // Copy and deletion land together: the archive rows follow the commit.
        main->sideInsertMany(archivePath, QStringLiteral("cust_receivables"), archived);
        removals.flush();
        tx.commit();
    }
    // Called once the transaction is over, since the archive rows follow the commit; an exception
    // before that point leaves this call unreached.
    main->finishSideWrites();
    ui.progressDone();
    ui.message(QStringLiteral("Valid applied receivables have been purged."), purgeTitle());
    return moved;
}

QString pictureFolder(const Session& session)
{
    return files::withSlash(session.settings.dataFolder) + QStringLiteral("IMG/");
}

QStringList pictureFiles(const QString& folder, const QString& root)
{
    return files::regularFiles(folder, {QStringLiteral("*.jpg")}, root);
}

// Takes a file name for an item only if it is digits plus .jpg: 0012.JPG gives 12, while 12a.jpg,
// -12.jpg and .jpg give nothing. Leading zeros are dropped, so several files can name one item.
std::optional<long long> pictureItem(const QString& fileName)
{
    if (!fileName.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) return std::nullopt;
    const QString stem = fileName.left(fileName.size() - 4);
    // At most 12 digits are taken, so the largest number, 999999999999, fits a long long and
    // toLongLong cannot overflow.
    if (stem.isEmpty() || stem.size() > 12) return std::nullopt;
    for (const QChar c : stem)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return stem.toLongLong();
}

QString imageFlagExplanation(const QString& folder)
{
    return QStringLiteral("Set item 'Image Flag' based on existing .JPG files in 'IMG' folder: \r\n\r\n") +
           QDir::toNativeSeparators(folder);
}

// Rebuilds the flag from the folder: flags that are set are cleared, then those of items with a
// picture are set. The transaction makes this one step, so a failure leaves the old flags in
// place. It asks no question, and an Error from the lock goes to the caller.
int setImageFlags(Session& session, const Status& status)
{
    Interaction& ui = session.interaction();
    db::Database& db = session.mainDb();
    const db::RecordLock alone = db.lockTable(QStringLiteral("Inventory"), db::LockMode::Exclusive);
    const QStringList names = pictureFiles(pictureFolder(session), session.settings.dataFolder);
    int count = 0;
    {
        ProgressEnd end{ui};
        db::Transaction tx(db);
        // Flags already clear are left unwritten: a server writes each row it updates anew.
        db.execute(QStringLiteral("UPDATE Inventory SET Image = 0 WHERE Image IS NULL OR Image <> 0"));
        std::vector<QVariant> named;
        long long done = 0;
        for (const QString& name : names) {
            showStep(status, ui, name, ++done);
            if (const auto item = pictureItem(name)) named.emplace_back(*item);
        }
        // The items a few hundred to a statement; each file whose item is there counts, as "12.jpg"
        // and "0012.jpg" both do.
        QSet<qlonglong> there;
        db::forEachRowIn(
            db, QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number IN (%1)"), named,
            [&](const db::Row& r) { there.insert(r.value(QLatin1String("Item_Number")).toLongLong()); });
        std::vector<QVariantList> flags;
        // Numbers that match no item are absent from there, so their files are neither written nor
        // counted.
        for (const QVariant& item : named)
            if (there.contains(item.toLongLong())) {
                flags.push_back({item, -1});
                ++count;
            }
        db.updateMany(QStringLiteral("Inventory"), QStringLiteral("Item_Number"), {QStringLiteral("Image")},
                      flags);
        tx.commit();
    }
    ui.message(QStringLiteral("Processing complete. Items updated =%1").arg(count), QStringLiteral("Set Image Flag"));
    return count;
}

} // namespace kx::maintenance
