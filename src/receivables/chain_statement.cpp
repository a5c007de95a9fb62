/*
 * Builds the data behind the chain account statement and the filter that picks it out.
 * buildChainStatement reads one chain account's entries from the main database, works out from
 * each reference which member it belongs to, and writes entries, members, the account and the
 * distributor to four work tables. The workstations share those tables, so each row carries a run
 * code and a workstation number: the first selects a build for the report, the second lets a later
 * build remove it. The caller makes the code with chainRunCode and must pass the same one to
 * buildChainStatement and chainSelection.
 */
#include "receivables/chain_statement.h"

#include "common/text.h"
#include "common/work_database.h"
#include "data/report_library.h"
#include "db/batch_rows.h"
#include "db/row_values.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "receivables/statement_run.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kx::receivables
{

using data::textField;
using data::typedField;
using db::FieldType;

namespace
{
const QString kChainEntries = QStringLiteral("chain_cust_receivables");
const QString kChainMembers = QStringLiteral("chain_customer");
const QString kChainMain = QStringLiteral("chain_customerMain");
const QString kChainDistributor = QStringLiteral("chain_distributor");

db::FieldDef runCodeField()
{
    return textField("statementCode", 20);
}
db::FieldDef workstationField()
{
    return typedField("Workstation_ID", FieldType::Long, 0);
}
// The two columns the work tables are searched by: chainSelection filters on the run code, and
// buildChainStatement deletes by workstation.
std::vector<db::IndexDef> workIndexes()
{
    return {data::indexOn("statementCode", "statementCode"),
            data::indexOn("Workstation_ID", "Workstation_ID")};
}
// Shared by the member and account tables. The address list in buildChainStatement names the same
// columns for copying, so a column added only here would stay unfilled.
std::vector<db::FieldDef> addressFields()
{
    return {textField("C_Name", 50),
            textField("C_CoName", 40),
            textField("C_Address", 40),
            textField("C_City", 40),
            textField("C_State", 2),
            textField("C_Zip", 10),
            typedField("C_Salesman", FieldType::Integer)};
}
std::vector<db::TableDef> workTables()
{
    std::vector<db::TableDef> t;
    t.push_back({kChainEntries,
                 {runCodeField(), typedField("C_Number", FieldType::Long),
                  typedField("Invoice_Number", FieldType::Long), textField("AR_Type", 1),
                  typedField("AR_Date", FieldType::Date), textField("AR_Ref", 50),
                  typedField("Amount", FieldType::Currency), typedField("Applied", FieldType::Currency),
                  typedField("C_Number2", FieldType::Long), workstationField()},
                 workIndexes()});
    // Members are keyed by C_Number2, the column that also holds the member number in the entries
    // table; C_Number there is the chain account itself.
    std::vector<db::FieldDef> member{runCodeField(), typedField("C_Number2", FieldType::Long)};
    for (db::FieldDef& f : addressFields())
        member.push_back(std::move(f));
    member.push_back(textField("S_Desc", 30));
    member.push_back(workstationField());
    t.push_back({kChainMembers, std::move(member), workIndexes()});
    std::vector<db::FieldDef> account{runCodeField(), typedField("C_Number", FieldType::Long)};
    for (db::FieldDef& f : addressFields())
        account.push_back(std::move(f));
    // Elements of an initializer list are const, so each is taken by value here; the loops above
    // can move straight out of the vector that addressFields returns.
    for (db::FieldDef d :
         {typedField("C_Interest", FieldType::Currency), textField("C_Terms", 12),
          typedField("C_DaysTilDue", FieldType::Integer), textField("S_Desc", 30), workstationField()})
        account.push_back(std::move(d));
    t.push_back({kChainMain, std::move(account), workIndexes()});
    t.push_back({kChainDistributor,
                 {runCodeField(), textField("PM_ID", 8), textField("D_Name", 50), textField("D_Addr1", 50),
                  textField("D_Addr2", 50), textField("D_City", 50), textField("D_State", 2),
                  textField("D_Zip", 10), textField("D_Lcontact", 20), textField("D_Fcontact", 20),
                  textField("D_Phone", 20), textField("D_Fax", 10), workstationField()},
                 workIndexes()});
    return t;
}

// Runs the prepared customer query for one number and gives back its first row, or nothing when
// there is no such customer. The row is taken before finish() ends the read.
std::optional<db::Row> customerWithSalesperson(db::Statement& read, std::int32_t number)
{
    read.bind(QStringLiteral(":c"), number).exec();
    std::optional<db::Row> row;
    if (read.next()) row = read.row();
    read.finish();
    return row;
}
} // namespace

void registerChainStatementData(data::Catalogue& c)
{
    for (db::TableDef& t : workTables())
        c.addSideTable(chainStatementFileName(), std::move(t), true);
    c.reports.push_back(data::reportResource(QStringLiteral("receivables"), chainStatementReport()));
}

std::optional<QString> chainStatementDbPath(const QString& dataFolder)
{
    return common::sideDatabasePath(dataFolder, chainStatementFileName());
}

std::int32_t chainMemberNumber(const QVariant& arRef)
{
    const QString ref = arRef.isNull() ? QString() : arRef.toString();
    // The prefix test is case-sensitive, and a null reference has become an empty string that
    // fails it too.
    if (!ref.startsWith(QLatin1String("Ref"))) return kNoMember;
    // Skips "Ref" and the character after it: "Ref 1234" leaves "1234", which gives member 1234.
    // When the rest does not convert to a number, the entry counts as having no member.
    const QString rest = ref.mid(4);
    const auto n = value::toNumber(rest);
    return n ? value::toLong(*n) : kNoMember;
}

QString chainRunCode(const QDateTime& when, std::int32_t workstation)
{
    // A 14-digit time, a hyphen and the workstation: workstation 7 gives 16 characters. The
    // statementCode column holds 20, which leaves room for a workstation number of five digits.
    return value::formatDate(when, QStringLiteral("yyyymmddhhnnss")) + QLatin1Char('-') +
           QString::number(workstation);
}

ChainBuild buildChainStatement(db::Database& main, db::Database& work, std::int32_t chainAccount,
                               const QString& runCode, std::int32_t workstation)
{
    // The date and entry number order carries through to the rows written below, and members are
    // listed in the order they first appear here.
    const std::vector<db::Row> entries =
        main.rows(QStringLiteral("SELECT C_Number, Invoice_Number, AR_Type, AR_Date, AR_Ref, Amount, Applied "
                                 "FROM Cust_Receivables WHERE C_Number = :c ORDER BY AR_Date, P_Number"),
                  {{QStringLiteral(":c"), chainAccount}});
    db::Statement customer(main, QStringLiteral("SELECT c.*, s.S_Desc AS Salesperson FROM Customer c "
                                                "LEFT JOIN Salesman s ON s.S_Number = c.C_Salesman "
                                                "WHERE c.C_Number = :c"));
    const auto distributor = main.first(QStringLiteral("SELECT * FROM Distributor"));

    ChainBuild built;
    db::Transaction t(work);
    // Removal goes by workstation and not by run code, so a report still selecting this
    // workstation's previous code finds no rows once this build is committed.
    for (const QString& table : {kChainEntries, kChainMembers, kChainMain, kChainDistributor})
        work.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE Workstation_ID = :w"),
                     {{QStringLiteral(":w"), workstation}});
    // Each row must pass through here before it is written: without the run code the report would
    // not select it, and without the workstation number the next build would not remove it. It
    // works on a copy, so the caller's row stays unstamped.
    const auto stamped = [&](db::Row r) {
        r.set(QStringLiteral("statementCode"), runCode);
        r.set(QStringLiteral("Workstation_ID"), workstation);
        return r;
    };
    // Sets every listed field even when there is no source row, in which case each becomes null,
    // so the target has the same columns either way.
    const auto copy = [](db::Row& to, const std::optional<db::Row>& from, const QStringList& fields) {
        for (const QString& f : fields)
            to.set(f, from ? from->value(f) : QVariant());
    };
    const QStringList address{QStringLiteral("C_Name"),    QStringLiteral("C_CoName"),
                              QStringLiteral("C_Address"), QStringLiteral("C_City"),
                              QStringLiteral("C_State"),   QStringLiteral("C_Zip"),
                              QStringLiteral("C_Salesman")};
    // The members' customers are read, and the work rows written, a few hundred to a statement: on a
    // server every statement waits on the network.
    std::vector<QVariant> memberNumbers;
    // Entries without a member add nothing to the look-up. A member with several entries is listed
    // several times, which does no harm because the map below keeps one row for each number.
    for (const db::Row& e : entries)
        if (const std::int32_t member = chainMemberNumber(e.value(QStringLiteral("AR_Ref")));
            member != kNoMember)
            memberNumbers.push_back(member);
    std::unordered_map<std::int32_t, db::Row> memberCustomers;
    db::forEachRowIn(
        main,
        QStringLiteral("SELECT c.*, s.S_Desc AS Salesperson FROM Customer c LEFT JOIN Salesman s ON "
                       "s.S_Number = c.C_Salesman WHERE c.C_Number IN (%1)"),
        memberNumbers, [&](const db::Row& r) {
            memberCustomers.emplace(value::toLong(r.value(QStringLiteral("C_Number")), 0), r);
        });
    std::vector<db::Row> entryRows, memberRows;
    std::unordered_set<std::int32_t> members;
    for (const db::Row& e : entries) {
        const std::int32_t member = chainMemberNumber(e.value(QStringLiteral("AR_Ref")));
        db::Row row;
        copy(row, e,
             {QStringLiteral("C_Number"), QStringLiteral("Invoice_Number"), QStringLiteral("AR_Type"),
              QStringLiteral("AR_Date"), QStringLiteral("AR_Ref"), QStringLiteral("Amount"),
              QStringLiteral("Applied")});
        // Entries that name no member are written as well, with 9999999 here, so the chain's own
        // entries are not lost from the statement.
        row.set(QStringLiteral("C_Number2"), member);
        entryRows.push_back(stamped(row));
        ++built.entries;
        // Writes a member row only at the member's first entry. The kNoMember test comes first, so
        // 9999999 never enters the set or gets a member row. References "Ref 12", "Ref 12" and
        // "Deposit" therefore give three entries and one member.
        if (member == kNoMember || !members.insert(member).second) continue;
        db::Row m;
        m.set(QStringLiteral("C_Number2"), member);
        const auto read = memberCustomers.find(member);
        if (const auto found =
                read != memberCustomers.end() ? std::optional<db::Row>(read->second) : std::nullopt) {
            copy(m, found, address);
            m.set(QStringLiteral("S_Desc"),
                  common::blankIfEmpty(found->value(QStringLiteral("Salesperson"))));
        } else {
            // A member whose customer record is gone keeps its entries under "N/A".
            m.set(QStringLiteral("C_Name"), QStringLiteral("N/A"));
            // Positions 1 to 5 of address are C_CoName to C_Zip, the fields between the name and
            // the salesman. Reordering that list would blank the wrong columns.
            for (const QString& f : address.mid(1, 5))
                m.set(f, QString());
            m.set(QStringLiteral("C_Salesman"), 1);
            m.set(QStringLiteral("S_Desc"), QString());
        }
        memberRows.push_back(stamped(m));
        ++built.members;
    }
    db::insertRows(work, kChainEntries, entryRows);
    db::insertRows(work, kChainMembers, memberRows);
    db::Row account;
    // Set from the argument and not from the customer record, so the account row is written under
    // its number even when that record is missing and the copied fields are null.
    account.set(QStringLiteral("C_Number"), chainAccount);
    const auto chain = customerWithSalesperson(customer, chainAccount);
    copy(account, chain,
         address + QStringList{QStringLiteral("C_Interest"), QStringLiteral("C_Terms"),
                               QStringLiteral("C_DaysTilDue")});
    // The left join keeps a customer who has no matching salesman, so Salesperson can be null even
    // when the customer was found.
    account.set(QStringLiteral("S_Desc"),
                common::blankIfEmpty(chain ? chain->value(QStringLiteral("Salesperson")) : QVariant()));
    work.insert(kChainMain, stamped(account));
    db::Row d;
    // With an empty Distributor table this still writes one row, its fields null apart from the
    // run code and workstation.
    copy(d, distributor,
         {QStringLiteral("PM_ID"), QStringLiteral("D_Name"), QStringLiteral("D_Addr1"),
          QStringLiteral("D_Addr2"), QStringLiteral("D_City"), QStringLiteral("D_State"),
          QStringLiteral("D_Zip"), QStringLiteral("D_Lcontact"), QStringLiteral("D_Fcontact"),
          QStringLiteral("D_Phone"), QStringLiteral("D_Fax")});
    work.insert(kChainDistributor, stamped(d));
    // Ends the transaction that began before the deletes, so the old rows go and all four tables
    // are filled in a single step.
    t.commit();
    return built;
}

QString chainSelection(const QDate& statementDate, const std::optional<QDate>& start, bool suppressApplied,
                       const QString& runCode)
{
    const QString table = QStringLiteral("CHAIN_Cust_Receivables");
    // Both ends of the range are included, and without a start date it reaches back to the oldest
    // entry.
    QString f = dateTerm(table, QStringLiteral("<="), statementDate);
    if (start) f += QStringLiteral(" AND ") + dateTerm(table, QStringLiteral(">="), *start);
    // Compares the two amounts entry by entry: 100.00 with 100.00 applied is left out, while
    // 100.00 with 40.00 applied stays.
    if (suppressApplied)
        f += QStringLiteral(" And {CHAIN_Cust_Receivables.Amount} <> {CHAIN_Cust_Receivables.Applied}");
    // Added whatever the other options are, because the table can hold other workstations' builds
    // at the same time and their entries may fall in the same dates.
    return f + QStringLiteral(" And {CHAIN_Cust_Receivables.statementCode} = '") + runCode +
           QLatin1Char('\'');
}

} // namespace kx::receivables
