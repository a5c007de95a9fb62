/*
 * Builds plain-text account statements on an 80-column page, one document for each chosen customer
 * who has entries dated up to the statement date. print() first reads the chosen customers in
 * number order, then fetches their entries in blocks that depend on that order. Each customer's
 * entries run through one loop that breaks pages, writes lines and feeds the ageing totals, which
 * are printed at the foot. The helpers before it fix the width of single fields, so the columns
 * hold only while text and widths change together. The finished document goes to the output
 * callback.
 */
#include "receivables/text_statement.h"

#include "common/text.h"
#include "platform/format.h"
#include "db/row_values.h"

#include <algorithm>
#include <map>

namespace kx::receivables
{

struct TextStatements::Customer {
    db::Row row;
    std::int32_t number = 0;
};

namespace
{
const QString kStatementMask = QStringLiteral("###,###0.00 ;(##,###0.00)");

// Right-justified in the width; a longer text keeps its leftmost characters.
QString rightInWidth(const QString& text, int width)
{
    return text.size() >= width ? text.left(width) : text.rightJustified(width);
}
QString statementBlanks(int n)
{
    return QString(n, QLatin1Char(' '));
}
// An absent row gives an invalid QVariant, so the header code can pass m_distributor without first
// testing whether the Distributor table had a row.
QVariant statementField(const std::optional<db::Row>& row, const char* name)
{
    return row ? row->value(QString::fromLatin1(name)) : QVariant();
}
QString statementText(const std::optional<db::Row>& row, const char* name)
{
    return value::toText(statementField(row, name));
}
// "City,ST 12345", cut to 30 characters.
QString cityLine(const std::optional<db::Row>& row, const char* city, const char* state, const char* zip)
{
    return (statementText(row, city) + QLatin1Char(',') + statementText(row, state) + QLatin1Char(' ') +
            statementText(row, zip))
        .left(30);
}
QString amountField(Currency amount)
{
    return rightInWidth(statementAmount(amount), 12);
}

// Totals of one customer's open balances by days past due. The total is kept beside the buckets
// and equals their sum, because add() puts each amount into exactly one of them.
struct StatementAgeing {
    Currency current, days1to6, days7to13, days14to20, days21plus, total;
    void add(Currency open, long long days)
    {
        total += open;
        // The tests run upwards, so each needs only its upper limit: 6 lands in days1to6, 7 in
        // days7to13 and 21 in days21plus. Zero and negative days, meaning due today or later,
        // count as current. All branches are Currency members, so the reference binds to the
        // member itself and the addition below changes it. A credit has a negative open amount and
        // lowers its bucket.
        Currency& bucket = days < 1    ? current
                           : days < 7  ? days1to6
                           : days < 14 ? days7to13
                           : days < 21 ? days14to20
                                       : days21plus;
        bucket += open;
    }
};

// The results are three characters wide because the entry line adds no padding of its own to this
// text. Any other type gives an empty string.
QString statementTypeText(const QString& type)
{
    if (type == QLatin1String("I")) return QStringLiteral("INV");
    if (type == QLatin1String("C")) return QStringLiteral("CHK");
    if (type == QLatin1String("R")) return QStringLiteral("RTN");
    if (type == QLatin1String("A")) return QStringLiteral("ADJ");
    return {};
}
} // namespace

QString statementAmount(Currency amount)
{
    return value::formatNumber(amount, kStatementMask);
}

TextStatements::TextStatements(db::Database& db, const QDate& today) : m_db(db), m_today(today) {}

// Returns the number of statements built, not of customers selected: a customer without entries in
// range is skipped and not counted.
int TextStatements::print(const TextStatementSelection& s)
{
    // A customer whose salesperson is gone still gets a statement, with the salesperson left blank.
    QString sql = QStringLiteral(
        "SELECT c.C_Number, c.C_Name, c.C_CoName, c.C_Address, c.C_City, c.C_State, c.C_Zip, c.C_Terms, "
        "c.C_SalesTaxNumber, c.C_CigtLicenseNumber, c.C_DaysTilDue, s.S_Desc "
        "FROM Customer c LEFT JOIN Salesman s ON s.S_Number = c.C_Salesman WHERE 1 = 1");
    // The conditions are kept apart from the SELECT because both the customer query and the
    // entries query append them. They may therefore name only columns of Customer under the alias
    // c, which both queries define.
    QString chosen;
    db::Params params;
    // A single customer overrides the other choices; salesperson and code are then ignored.
    if (s.customer) {
        chosen += QStringLiteral(" AND c.C_Number = :n");
        params.emplace_back(QStringLiteral(":n"), *s.customer);
    } else {
        if (s.salesperson) {
            chosen += QStringLiteral(" AND c.C_Salesman = :s");
            params.emplace_back(QStringLiteral(":s"), *s.salesperson);
        }
        // Three cases: a real code is matched by value, "no code" needs IS NULL because an equals
        // test never matches NULL in SQL, and any other choice adds no condition.
        if (s.code.position >= 2) {
            chosen += QStringLiteral(" AND c.C_StatementCode = :code");
            params.emplace_back(QStringLiteral(":code"), s.code.code);
        } else if (s.code.noCode()) {
            chosen += QStringLiteral(" AND c.C_StatementCode IS NULL");
        }
    }
    // The order by number is required, not cosmetic: the block reads below use the first and last
    // customer of a block as the limits of a number range.
    sql += chosen + QStringLiteral(" ORDER BY c.C_Number");
    const std::vector<db::Row> customers = m_db.rows(sql, params);
    m_distributor = m_db.first(QStringLiteral("SELECT D_Name, D_Addr1, D_City, D_State, D_Zip, D_Phone "
                                              "FROM Distributor"));
    int printed = 0;
    // The entries of a few hundred customers at a time, in one read of the customers chosen between the
    // first and the last of them: on a server a read for each customer would wait on the network every
    // time, and a read of them all would hold every open entry at once.
    constexpr std::size_t customersPerRead = 200;
    // Prepared once and run again for each block. The range alone would also bring in customers
    // who lie between the limits but were not selected, so the chosen conditions are repeated
    // here, and the join supplies the c columns they test.
    db::Statement entries(m_db,
                          QStringLiteral("SELECT r.C_Number, r.P_Number, r.AR_Date, r.AR_Type, r.AR_Ref, "
                                         "r.Invoice_Number, r.Amount, r.Applied FROM Cust_Receivables r "
                                         "INNER JOIN Customer c ON c.C_Number = r.C_Number WHERE "
                                         "r.C_Number >= :first AND r.C_Number <= :last AND r.AR_Date < "
                                         ":after") +
                              chosen + QStringLiteral(" ORDER BY r.C_Number, r.AR_Date, r.P_Number"));
    std::map<int, std::vector<db::Row>> read; // by customer, of the customers in hand
    for (std::size_t place = 0; place < customers.size(); ++place) {
        const db::Row& row = customers[place];
        Customer c{row, rowValue::whole(row, QStringLiteral("C_Number"))};
        // With 450 customers this runs at places 0, 200 and 400, and the blocks end at places 199,
        // 399 and 449; the min keeps the last block inside the list.
        if (place % customersPerRead == 0) {
            read.clear();
            const std::size_t last = std::min(customers.size(), place + customersPerRead) - 1;
            entries.bind(params)
                .bind(QStringLiteral(":first"), c.number)
                .bind(QStringLiteral(":last"), rowValue::whole(customers[last], QStringLiteral("C_Number")))
                .bind(QStringLiteral(":after"), s.statementDate.addDays(1));
            entries.exec();
            while (entries.next())
                read[rowValue::whole(entries.value(QStringLiteral("C_Number")))].push_back(entries.row());
            entries.finish();
        }
        const auto found = read.find(c.number);
        if (found == read.end()) continue;
        // The rows are moved out and the map entry erased, so memory shrinks as the block is
        // worked through.
        const std::vector<db::Row> items = std::move(found->second);
        read.erase(found);

        print::TextDocument doc(QStringLiteral("Statement ") + QString::number(c.number));
        doc.fitColumns(80);
        // The tallest page fits the 66 lines: 15 of header, up to 42 entries and 4 of summary make
        // 61.
        doc.setLinesPerPage(66);
        // Wrapped in an optional only so that the field helpers take the customer and the
        // distributor alike.
        const std::optional<db::Row> cust = row;
        const int daysTilDue = rowValue::whole(row, QStringLiteral("C_DaysTilDue"));
        // Starts above pageLines so that the first entry opens page one; pageNumber is still 0
        // then, which holds back the "Continued ..." line.
        int lineNumber = 99;
        int pageNumber = 0;
        StatementAgeing ageing;
        const auto header = [&] {
            ++pageNumber;
            const QString in = statementBlanks(3);
            const auto pad = [](const QVariant& v) { return common::padRight(v, 30); };
            doc.printLine(in + pad(statementField(m_distributor, "D_Name")) +
                          QStringLiteral("       STATEMENT             Date: ") +
                          value::formatDate(m_today, QStringLiteral("mm-dd-yyyy")));
            doc.printLine(in + pad(statementField(m_distributor, "D_Addr1")) + statementBlanks(28) +
                          QStringLiteral("Terms: ") + statementText(cust, "C_Terms"));
            doc.printLine(in + cityLine(m_distributor, "D_City", "D_State", "D_Zip") + statementBlanks(29) +
                          QStringLiteral("Salesperson: ") + statementText(cust, "S_Desc"));
            doc.printLine(in +
                          value::formatValue(statementField(m_distributor, "D_Phone"),
                                             QStringLiteral("(000) 000-0000")) +
                          statementBlanks(35) + QStringLiteral("Account Number: ") +
                          QString::number(c.number));
            doc.printLine(in + statementBlanks(30) + statementBlanks(17) +
                          QStringLiteral("Sales Tax Number: ") +
                          statementText(cust, "C_SalesTaxNumber").left(12));
            doc.printLine(QStringLiteral("   SOLD TO:") + statementBlanks(22) + statementBlanks(9) +
                          QStringLiteral("Cigarette License Number: ") +
                          statementText(cust, "C_CigtLicenseNumber").left(12));
            doc.printLine(in + statementBlanks(30) + statementBlanks(29) + QStringLiteral("Page: ") +
                          QString::number(pageNumber));
            for (const char* f : {"C_Name", "C_CoName", "C_Address"})
                doc.printLine(in + pad(statementField(cust, f)));
            doc.printLine(in + pad(cityLine(cust, "C_City", "C_State", "C_Zip")));
            doc.printLine(QStringLiteral(" "));
            doc.printLine(statementBlanks(72) + QStringLiteral("DAYS"));
            doc.printLine(QStringLiteral(
                "      DATE       REFERENCE          AMOUNT      APPLIED      BALANCE  PAST DUE"));
            doc.printLine(QStringLiteral(" "));
        };
        for (const db::Row& e : items) {
            // lineNumber is the line about to be written, from 1 to 42. After 42 entries it is 43,
            // and only a further entry starts a new page.
            if (lineNumber > pageLines) {
                if (pageNumber != 0) {
                    doc.printLine(QStringLiteral(" "));
                    doc.printLine(statementBlanks(61) + QStringLiteral("Continued ...") + statementBlanks(4));
                    doc.newPage();
                }
                header();
                lineNumber = 1;
            }
            const QString type = rowValue::text(e, QStringLiteral("AR_Type"));
            QVariant ref = e.value(QStringLiteral("AR_Ref"));
            // An invoice without a reference of its own shows its invoice number instead; other
            // types keep the blank.
            if (type == QLatin1String("I") && value::toText(ref).trimmed().isEmpty())
                ref = e.value(QStringLiteral("Invoice_Number"));
            const Currency amount = rowValue::money(e, QStringLiteral("Amount"));
            const Currency applied = rowValue::money(e, QStringLiteral("Applied"));
            const Currency open = amount - applied;
            const QDate date = rowValue::date(e, QStringLiteral("AR_Date"));
            // Days past due, not days since the entry: dated 1 March with 14 days to pay, on 20
            // March it is 19 - 14 = 5. An entry not yet due gives a negative number, which is
            // printed as such.
            const long long days = date.daysTo(m_today) - daysTilDue;
            ageing.add(open, days);
            // Skipping after the ageing call loses nothing, since the open amount is zero. A
            // customer whose entries are all skipped still gets the header and a summary of zeros.
            if (s.suppressApplied && open.raw() == 0) continue;
            const QString type3 = statementTypeText(type);
            // The widths add up to 76 columns: 3+10+2+3+1+10+2+12+1+12+1+12+2+5. The headings in
            // the header are spaced to match, so a changed width must be changed there too.
            doc.printLine(statementBlanks(3) + value::formatDate(date, QStringLiteral("mm/dd/yyyy")) +
                          statementBlanks(2) + type3 + QLatin1Char(' ') + common::padRight(ref, 10) +
                          statementBlanks(2) + amountField(amount) + QLatin1Char(' ') + amountField(applied) +
                          QLatin1Char(' ') + amountField(open) + statementBlanks(2) +
                          (open.raw() == 0 ? statementBlanks(5) : rightInWidth(QString::number(days), 5)));
            ++lineNumber;
        }
        // Fills a short last page so the summary sits near its foot: after 10 entries lineNumber
        // is 11, and 31 blank lines follow.
        for (int i = lineNumber; i < pageLines; ++i)
            doc.printLine(QStringLiteral(" "));
        doc.printLine(QStringLiteral(" "));
        doc.printLine(
            QStringLiteral("       CURRENT    1-6 DAYS    7-13 DAYS  14-20 DAYS    21+ DAYS    TOTAL DUE"));
        doc.printLine(QStringLiteral(" "));
        doc.printLine(statementBlanks(3) + amountField(ageing.current) + amountField(ageing.days1to6) +
                      amountField(ageing.days7to13) + amountField(ageing.days14to20) +
                      amountField(ageing.days21plus) + statementBlanks(2) + amountField(ageing.total));
        // The document is a local passed by reference, so a receiver that needs it after the call
        // must copy it. Without a receiver the statement is still built and counted.
        if (output) output(doc);
        ++printed;
    }
    return printed;
}

} // namespace kx::receivables
