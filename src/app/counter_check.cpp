/*
 * Goes through the five counter kinds at start-up and seeds the counter files that hold no usable
 * number from the highest number the tables already contain. The Counters folder is found or made
 * first, then the main database is opened, then the kinds run in a fixed order. For a kind that
 * needs a seed, its query list goes through highest(), and the result is checked against the
 * counter limit before seedCounterFile gets it. An Error thrown on the way ends the pass, and
 * files already written stay written.
 */
#include "app/counter_check.h"

#include "platform/convert.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>

#include <span>

namespace kx::app {

using namespace kx::common;

namespace {

// One table's part in a counter's seed: the table (named when its number is too long) and its query.
struct MaxQuery {
    // Shown to the user only in the too-long message, so it has to name the table that sql reads.
    const char* table;
    const char* sql;
};

// Number and table travel together so that the too-long message can say where the number was
// found. The number is a double so that it can be compared with the limit before it is narrowed to
// a long.
struct Highest {
    double number = 0;
    QString table;
};

// The greatest of the queries' results; a null result (an empty table) counts as 0.
Highest highest(db::Database& db, std::span<const MaxQuery> queries)
{
    Highest high;
    bool first = true;
    for (const MaxQuery& q : queries) {
        const QVariant v = db.scalar(QString::fromLatin1(q.sql));
        const double n = v.isNull() ? 0 : value::toDouble(v);
        // The first result is taken whatever its value, so table is filled even when every result
        // is 0. Later ones must be strictly greater: results of null, 120 and 120 give 120 with
        // the second query's table.
        if (first || n > high.number) high = {n, QString::fromLatin1(q.table)};
        first = false;
    }
    return high;
}

// Deleted and invoiced orders count too. If Order_Header ends at 500 but Order_Deletes reaches
// 512, the seed is 512 and the number of a deleted order does not come round again.
const MaxQuery kOrderQueries[] = {
    {"Order_Header", "SELECT Max(Order_Number) AS HighNum FROM Order_Header"},
    {"Order_Deletes", "SELECT Max(Order_Number) AS HighNum FROM Order_Deletes"},
    {"Invoices", "SELECT Max(Invoice_Order_Number) AS HighNum FROM Invoices"},
    {"Invoices_Changed", "SELECT Max(Order_Number) AS HighNum FROM Invoices_Changed"},
    {"Invoices_Updated", "SELECT Max(Invoice_Order_Number) AS HighNum FROM Invoices_Updated"}};
const MaxQuery kInvoiceQueries[] = {
    {"Invoices", "SELECT Max(Invoice_Number) AS HighNum FROM Invoices"},
    {"Invoices_Updated", "SELECT Max(Invoice_Number) AS HighNum FROM Invoices_Updated"},
    {"Invoices_Changed", "SELECT Max(Invoice_Number) AS HighNum FROM Invoices_Changed"}};
const MaxQuery kPoQueries[] = {
    {"PO_Header", "SELECT Max(PO_Number) AS HighNum FROM PO_Header"},
    {"PO_Header_Updated", "SELECT Max(PO_Number) AS HighNum FROM PO_Header_Updated"}};
const MaxQuery kArQueries[] = {
    {"AR_LOG", "SELECT Max(P_Number) AS HighNum FROM AR_LOG"},
    {"AR_Updated", "SELECT Max(P_Number) AS HighNum FROM AR_Updated"},
    {"Cust_Receivables", "SELECT Max(P_Number) AS HighNum FROM Cust_Receivables"}};
// Runs against qb_bills.mdb, unlike the other lists, which run against the main database.
const MaxQuery kQbQueries[] = {{"QB_Invoices", "SELECT Max(QB_Reference) AS HighNum FROM QB_Invoices"}};

} // namespace

void counterCheck900(Session& session, MenuState& menu)
{
    Interaction& ui = session.interaction();
    const QString& dataFolder = session.settings.dataFolder;
    const QString title = QStringLiteral("Counters");
    // Declared outside the try block so that the handler can close the database before it shows
    // its message.
    std::unique_ptr<db::Database> work;
    int created = 0;
    try {
        QString folder;
        if (auto existing = existingCountersFolder(dataFolder)) {
            folder = *existing;
        } else {
            folder = dataFolder + QStringLiteral("Counters/");
            if (!files::makeFolder(folder, dataFolder))
                throw Error(err::PathNotFound, QStringLiteral("Path not found: %1").arg(folder));
        }
        try {
            work = db::Database::open(session.settings.mainDbPath);
        } catch (const Error& e) {
            // A failed open is reported but does not end the pass, because counters that already
            // hold a number need no database. The first other counter that needs a seed from the
            // main database then throws.
            ui.message(e.description(), QStringLiteral("Open Patch Database"), Buttons::Ok);
        }
        const struct {
            Counter counter;
            const char* caption;
            std::span<const MaxQuery> queries;
        } kinds[] = {{Counter::Order, "Setting Order Counter ...", kOrderQueries},
                     {Counter::Invoice, "Setting Invoice Counter ...", kInvoiceQueries},
                     {Counter::PO, "Setting PO Counter ...", kPoQueries},
                     {Counter::AR, "Setting AR Counter ...", kArQueries},
                     {Counter::QB, "Setting QB Counter ...", kQbQueries}};
        int at = 0;
        for (const auto& k : kinds) {
            // Counted before any continue, so the progress step matches the kind: PO shows as 3 of
            // 5 even when the first two were skipped.
            ++at;
            const QString name = counterFileName(k.counter);
            const QString path = files::findFile(folder, name).value_or(folder + name);
            const CounterContent content = inspectCounter(path);
            // A file holding a number is left alone even when the tables hold a higher one.
            if (content.state == CounterState::Number) continue;
            if (content.state == CounterState::OverLong) {
                // Cutting it would set the counter back; only a person can say what it should hold.
                const QString problem = counterProblem(content, path).description();
                ui.message(problem + QStringLiteral(" It was left as it is."), title, Buttons::Ok);
                continue;
            }
            auto showPanel = [&] {
                menu.captions.insert(QStringLiteral("Label11"), QString::fromLatin1(k.caption));
                menu.show(QStringLiteral("Frame4"), true);
                ui.progress(QString::fromLatin1(k.caption), at, 5);
            };
            // Stays at 0 for the QB counter when there is no qb_bills.mdb, so that counter starts
            // from 0.
            Highest seed;
            if (k.counter != Counter::QB) {
                showPanel();
                if (!work)
                    throw Error(err::DbFileNotFound, QStringLiteral("Object variable not set: no database"));
                seed = highest(*work, k.queries);
            } else if (const QString qb = dataFolder + QStringLiteral("qb_bills.mdb");
                       db::Database::exists(qb)) {
                showPanel();
                auto qbDb = db::Database::open(qb);
                seed = highest(*qbDb, k.queries);
            }
            // Tested before toLong narrows the value. A table number such as 12345678 is reported
            // and only this counter is skipped; the loop goes on with the next kind.
            if (seed.number > kCounterLimit) {
                ui.message(QStringLiteral("Table %1 holds number %2, more than the 7 digits a counter file "
                                          "holds. %3 was not written.")
                               .arg(seed.table, value::numberText(seed.number), name),
                           title, Buttons::Ok);
                continue;
            }
            if (seedCounterFile(path, value::toLong(seed.number))) ++created;
        }
    } catch (const Error& e) {
        work.reset();
        ui.progressDone();
        ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok);
        return;
    }
    work.reset();
    ui.progressDone();
    if (created != 0) ui.message(QStringLiteral("New Counter File(s) Created"), title, Buttons::Ok);
}

} // namespace kx::app
