// The patch window's tools: the document counters set from the highest numbers on file, the
// duplicate users and the GL summary.

#include "data/patch_runner.h"

#include "common/counters.h"
#include "data/catalogue.h"
#include "platform/error.h"
#include "platform/files.h"
#include "db/schema_ops.h"

namespace kx::data {

// ---------------------------------------------------------------- the tools

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

db::TableDef countersTable()
{
    return db::TableDef{QStringLiteral("Counters"),
                        {typedField("Counter_ID", db::FieldType::Integer), typedField("Last_Number", db::FieldType::Long)},
                        {indexOn("PrimaryKey", "Counter_ID", true, true)}};
}

// Each sql must name its maximum HighNum, the column highNum reads.
struct CounterSource {
    const char* label;
    const char* sql;
};
// The heading opens the text of the question, the title goes on the message window, and the
// question ends just before the number that setCounter appends.
struct CounterDef {
    const char* heading;
    const char* title;
    const char* question;
    std::vector<CounterSource> sources;
};

// The counter file of each row of the table, by its Counter_ID.
const common::Counter kCounterFiles[] = {common::Counter::Order, common::Counter::Invoice, common::Counter::PO,
                                         common::Counter::AR, common::Counter::QB};

// The id is used as an index with no range check, here and in kCounterFiles, so it must be 0 to 4
// and both arrays must keep the same order. It is also the Counter_ID of the table's row.
const CounterDef& counterDef(int id)
{
    static const CounterDef defs[] = {
        {"SET LAST ORDER NUMBER", "SET LAST ORDER NUMBER", "OK to set Last Order Number = ",
         {{"ORDER HEADER: ", "SELECT Max(Order_Number) AS HighNum FROM Order_Header"},
          {"ORDER DELETES: ", "SELECT Max(Order_Number) AS HighNum FROM Order_Deletes"},
          {"INVOICES: ", "SELECT Max(Invoice_Order_Number) AS HighNum FROM Invoices"},
          {"INVOICES CHANGED: ", "SELECT Max(Order_Number) AS HighNum FROM Invoices_Changed"},
          {"INVOICES UPDATED: ", "SELECT Max(Invoice_Order_Number) AS HighNum FROM Invoices_Updated"}}},
        {"SET LAST INVOICE NUMBER", "SET LAST INVOICE NUMBER", "OK to set Last Invoice Number = ",
         {{"INVOICES: ", "SELECT Max(Invoice_Number) AS HighNum FROM Invoices"},
          {"INVOICES UPDATED: ", "SELECT Max(Invoice_Number) AS HighNum FROM Invoices_Updated"},
          {"INVOICES CHANGED: ", "SELECT Max(Invoice_Number) AS HighNum FROM Invoices_Changed"}}},
        {"SET LAST PO NUMBER", "SET LAST PO NUMBER", "OK to set Last PO Number = ",
         {{"PO HEADER: ", "SELECT Max(PO_Number) AS HighNum FROM PO_Header"},
          {"PO HEADER UPDATED: ", "SELECT Max(PO_Number) AS HighNum FROM PO_Header_Updated"}}},
        {"SET LAST P_NUMBER (AR)", "SET LAST P_NUMBER", "OK to set Last P_Number (AR) = ",
         {{"AR LOG: ", "SELECT Max(P_Number) AS HighNum FROM AR_LOG"},
          {"AR UPDATED: ", "SELECT Max(P_Number) AS HighNum FROM AR_Updated"},
          {"CUST RECEIVABLES: ", "SELECT Max(P_Number) AS HighNum FROM Cust_Receivables"}}},
        {"SET LAST QB REF NUMBER", "SET LAST QB REF NUMBER", "OK to set Last QB REF Number = ",
         {{"QB INVOICES: ", "SELECT Max(QB_Reference) AS HighNum FROM QB_Invoices"}}},
    };
    return defs[id];
}

// A source's highest number; -1 when it holds none.
qlonglong highNum(db::Database& db, const char* sql)
{
    // Stays empty when the table is missing, which then counts the same as a table without rows.
    std::optional<db::Row> row;
    try {
        row = db.first(QString::fromLatin1(sql));
    } catch (const Error& e) {
        // A database without the table holds no document of its kind.
        if (e.number() != err::TableMissing) throw;
    }
    // Max over an empty table still returns one row, with a null in it, so the null has to be
    // tested as well as the missing row.
    if (!row || row->isNull(QStringLiteral("HighNum"))) return -1;
    return row->value(QStringLiteral("HighNum")).toLongLong();
}

// The fallback only names where the file would be, so the path returned may not exist and
// verifyCounters tests it. The folder is joined without a separator and has to end with one.
QString qbBillsPath(const QString& dataFolder)
{
    return files::findFile(dataFolder, QStringLiteral("qb_bills.mdb")).value_or(dataFolder + QStringLiteral("QB_Bills.mdb"));
}
} // namespace

// Shows the highest number of each source beside the current one and, on OK, sets the counter file
// and then the row in Counters. m_patchDb must be open and hold the Counters table, as
// verifyCounters sees to.
void PatchMaster::setCounter(int id)
{
    const CounterDef& def = counterDef(id);
    db::Database& db = *m_patchDb;
    std::unique_ptr<db::Database> side;
    db::Database* source = &db;
    // Only the QB numbers are read from the bills database. Their row in Counters is still in the
    // main one, so db and source are kept apart; side owns the second connection.
    if (id == 4) {
        side = db::Database::open(qbBillsPath(m_setup.dataFolder), db::OpenMode::Exclusive);
        source = side.get();
    }
    QStringList lines;
    qlonglong highest = -1;
    bool first = true;
    // An empty source shows as -1 in its line and does not win over a real number: 1200, 1350 and
    // -1 give 1350.
    for (const CounterSource& src : def.sources) {
        const qlonglong value = highNum(*source, src.sql);
        lines << QString::fromLatin1(src.label) + QString::number(value);
        if (first || value > highest) highest = value;
        first = false;
    }
    // Lets the exclusively opened bills database go before the question waits for an answer. From
    // here on source must not be used for counter 4, since it pointed into side.
    side.reset();
    // No document of the kind at all: the counter starts from nothing rather than holding -1.
    if (highest < 0) highest = 0;
    // The numbers the program hands out come from the counter files: the file's number is the one
    // verified and set, and the table's row follows it. A file with no usable number shows the row.
    const common::Counter file = kCounterFiles[id];
    // Stays empty when the file cannot be read. The error is swallowed because the row can still
    // supply a number to show.
    std::optional<std::int32_t> inFile;
    try {
        inFile = common::readCounter(m_setup.dataFolder, file);
    } catch (const Error&) {
    }
    const auto row = db.first(QStringLiteral("SELECT Last_Number FROM Counters WHERE Counter_ID = :id"),
                              {{QStringLiteral(":id"), id}});
    // The file's number wins. Without it, a missing row shows as 0, a row with a null number as
    // empty text, and any other row as its own number.
    const QString current = inFile ? QString::number(*inFile)
                            : !row ? QStringLiteral("0")
                            : row->isNull(QStringLiteral("Last_Number"))
                                ? QString()
                                : QString::number(row->value(QStringLiteral("Last_Number")).toLongLong());
    // With a highest PO number of 5210 and 5208 in the file, the closing lines read "Highest =
    // 5210", "Current Last Number = 5208" and "OK to set Last PO Number = 5210 ?".
    const QString text = QString::fromLatin1(def.heading) + kLineEnd + kLineEnd + lines.join(kLineEnd) + kLineEnd + kLineEnd +
                         QStringLiteral("Highest = ") + QString::number(highest) + kLineEnd +
                         QStringLiteral("Current Last Number = ") + current + kLineEnd + kLineEnd +
                         QString::fromLatin1(def.question) + QString::number(highest) + QStringLiteral(" ?");
    // Any answer but OK leaves both the file and the row as they were.
    if (m_setup.ui.message(text, QString::fromLatin1(def.title), Buttons::OkCancel) != Answer::Ok) return;
    // The file first, taken for sole use and set only when it still holds what was shown; the row
    // only once the file is set.
    const common::CounterChangeResult set = common::replaceCounters(
        m_setup.dataFolder, {common::CounterChange{file, inFile, static_cast<std::int32_t>(highest)}})[0];
    if (!set.written) {
        // Without a failure to report, the file was not written because its number no longer
        // matched the one shown; the message then gives the number held now, if there is one.
        const QString why = set.failure ? QString::number(set.failure->number()) + QStringLiteral(" - ") + set.failure->description()
                                        : QStringLiteral("it changed while the question was shown (it holds %1 now)")
                                              .arg(set.held ? QString::number(*set.held) : QString());
        m_setup.ui.message(QStringLiteral("The counter file ") + common::counterFileName(file) +
                               QStringLiteral(" was not set: ") + why,
                           QString::fromLatin1(def.title), Buttons::Ok, Icon::Exclamation);
        // The row must not run ahead of the file, so it is left alone when the file was not set.
        return;
    }
    // An update that touches no row means the counter has none yet, as in a Counters table just
    // created by verifyCounters, and the row is inserted instead.
    db::Transaction tx(db);
    const db::Row key{{QStringLiteral("Counter_ID"), id}};
    if (db.update(QStringLiteral("Counters"), key, db::Row{{QStringLiteral("Last_Number"), highest}}) == 0)
        db.insert(QStringLiteral("Counters"),
                  db::Row{{QStringLiteral("Counter_ID"), id}, {QStringLiteral("Last_Number"), highest}});
    tx.commit();
}

// Works on the database at vezedPath when dbfix is set, otherwise on the main one, and asks about
// each counter in turn. Cancelling one counter does not stop those after it.
void PatchMaster::verifyCounters(bool dbfix)
{
    // Drops the connection held so far before the database is opened anew.
    m_patchDb.reset();
    if (!openPatchDataFile(dbfix ? vezedPath() : m_setup.mainDbPath)) return;
    // setCounter reads and writes this table, so it has to exist before the first counter is asked
    // about.
    if (!db::tableNamed(*m_patchDb, QStringLiteral("Counters"))) {
        db::Transaction tx(*m_patchDb);
        m_patchDb->createTable(countersTable());
        tx.commit();
    }
    for (int id = 0; id < 4; ++id)
        setCounter(id);
    // Tested here because setCounter opens the bills database without looking for it first.
    if (db::Database::exists(qbBillsPath(m_setup.dataFolder)))
        setCounter(4);
    else
        m_setup.ui.message(QStringLiteral("QB_Bills.mdb file not found."), QStringLiteral("QB Counter"), Buttons::Ok);
    m_setup.ui.message(QStringLiteral("Counter Verify/Set Complete"), QStringLiteral("Counters"), Buttons::Ok);
}

// Works in two passes: the first reports each shared number and counts the groups, the second
// gives out new numbers. The second is reached only when the first found a group.
void PatchMaster::verifyDuplicateUsers(bool dbfix)
{
    m_patchDb.reset();
    if (!openPatchDataFile(dbfix ? vezedPath() : m_setup.mainDbPath)) return;
    db::Database& db = *m_patchDb;
    Interaction& ui = m_setup.ui;
    // The highest number is read before anything changes, and new numbers count up from it. It is
    // null only when no user has a number, and then no group is found and next is not used.
    const QVariant high = db.scalar(QStringLiteral("SELECT Max(UserNumber) AS HighNum FROM Users"));
    qlonglong next = high.isNull() ? -1 : high.toLongLong();
    int groups = 0;
    for (const db::Row& g : db.rows(QStringLiteral("SELECT UserNumber, Count(UserNumber) AS tCountUser FROM Users "
                                                   "GROUP BY UserNumber ORDER BY UserNumber"))) {
        // Count(UserNumber) leaves nulls out, so users without a number form a group with count 0
        // and are not reported as duplicates.
        const qlonglong count = g.value(QStringLiteral("tCountUser")).toLongLong();
        if (count <= 1) continue;
        ui.message(QStringLiteral("User Number: ") + QString::number(g.value(QStringLiteral("UserNumber")).toLongLong()) +
                       QStringLiteral("  Dups= ") + QString::number(count),
                   QStringLiteral("Duplicate User Numbers Found"), Buttons::Ok);
        ++groups;
    }
    if (groups == 0) {
        ui.message(QStringLiteral("Verification Complete - No Duplicates were found."), QStringLiteral("User Number"),
                   Buttons::Ok);
        return;
    }
    {
        // In each group the first row, in the order the users were entered, keeps the number; the
        // others get new numbers above the highest, each with a copy of the shared number's
        // permissions (the rows of a number are the permissions of every user who carries it).
        db::Transaction tx(db);
        // With the numbers 3, 3, 3, 7 the first 3 stays, the second becomes 8 and the third 9. The
        // new numbers and the copied permissions are committed together.
        std::optional<qlonglong> previous;
        for (const db::Row& r : db.rows(QStringLiteral("SELECT User_Key, UserNumber FROM Users WHERE UserNumber IS NOT NULL "
                                                       "ORDER BY UserNumber, User_Key"))) {
            const qlonglong number = r.value(QStringLiteral("UserNumber")).toLongLong();
            if (previous && *previous == number) {
                // Raised before use, so the first number given out is one above the highest on
                // file.
                ++next;
                db.update(QStringLiteral("Users"), db::Row{{QStringLiteral("User_Key"), r.value(QStringLiteral("User_Key"))}},
                          db::Row{{QStringLiteral("UserNumber"), next}});
                // Copies rather than moves: the user who keeps the old number still needs its
                // rows.
                db.execute(QStringLiteral("INSERT INTO Users_Permissions (UserNumber, FormName, ElementName, Permission) "
                                          "SELECT :new, FormName, ElementName, Permission FROM Users_Permissions "
                                          "WHERE UserNumber = :old"),
                           {{QStringLiteral(":new"), next}, {QStringLiteral(":old"), number}});
            }
            // Keeps the number as it was read, not the new one, so a third user of the same number
            // is still seen as a duplicate.
            previous = number;
        }
        tx.commit();
    }
    ui.message(QStringLiteral("Verification Complete - Duplicates were found and corrected."),
               QStringLiteral("User Number"), Buttons::Ok);
}

// Runs four step functions of the patch list again, outside their patches, finding each by name.
// For PATCH_819_08 this is repeatable, since seedGlSummary updates the rows it finds and inserts
// only those that are not there.
void PatchMaster::reloadGlSummary(bool dbfix)
{
    if (!openPatchDataFile(dbfix ? vezedPath() : m_setup.mainDbPath)) return;
    // Holds a reference to the open database, so m_patchDb must not be reset while env is in use.
    // One env serves all four steps.
    PatchEnv env{*m_patchDb, m_setup.dataFolder, m_setup.clock().date(), dbfix, {}};
    for (const char* name : {"PATCH_819_08", "PATCH_842_09", "PATCH_903_04", "PATCH_1160_08"}) {
        const patch_op::Function* step = findStepFunction(patches(), QString::fromLatin1(name));
        // A name that is not in the list is passed over.
        if (!step) continue;
        // Each step on its own, as in its patch: one that fails leaves the others to run.
        try {
            // The transaction lies inside the try, so a step that throws never reaches its commit
            // and the next one starts with a transaction of its own.
            db::Transaction tx(*m_patchDb);
            step->run(env);
            tx.commit();
        } catch (const Error&) {
        }
    }
    m_setup.ui.message(QStringLiteral("done"), QString(), Buttons::Ok);
}

} // namespace kx::data
