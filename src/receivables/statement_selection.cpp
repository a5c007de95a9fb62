/*
 * Builds the list of customers to pick statements from, by minimum balance or by how long items
 * are overdue. Open items are read once and grouped by customer in memory, then the filtered
 * customers are walked in name order and matched against them. This avoids a query for each
 * customer.
 */
#include "receivables/statement_selection.h"

#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"

#include <unordered_map>

namespace kx::receivables
{

namespace
{
const QString kSelectionAmount = QStringLiteral("$#,###,###.00");

struct OpenDay {
    QDate date;
    Currency open;
};
} // namespace

const std::vector<AgeingEntry>& ageingEntries()
{
    // selectionList uses chosenEntry as an index into this list, so the order must match the one
    // the user chooses from.
    static const std::vector<AgeingEntry> entries = {{QStringLiteral("0"), 0},
                                                     {QStringLiteral("Over 30"), 30},
                                                     {QStringLiteral("Over 60"), 60},
                                                     {QStringLiteral("Over 90"), 90},
                                                     {QStringLiteral("Over 120"), 120}};
    return entries;
}

std::optional<std::vector<SelectionListEntry>> selectionList(db::Database& db, const SelectionListInput& in)
{
    const QString text = in.balanceText.trimmed();
    Currency minimum;
    int agingDays = 0;
    // A chosen entry sets the days and leaves the minimum at 0; a typed number does the reverse.
    // Other text returns nullopt, which differs from an empty list, where no customer qualified.
    // Blank text filters by neither.
    if (!in.chosenEntry && value::toNumber(text)) {
        minimum = value::toCurrency(text);
    } else if (!in.chosenEntry && !text.isEmpty()) {
        return std::nullopt;
    } else if (in.chosenEntry) {
        agingDays = ageingEntries().at(static_cast<size_t>(*in.chosenEntry)).days;
    }

    // Every open item of every customer at once, summed by day: the ageing needs no finer grain.
    std::unordered_map<std::int32_t, std::vector<OpenDay>> open;
    // A row with Null in Amount or Applied fails the <> test in SQL and so counts towards no
    // balance.
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT C_Number, AR_Date, SUM(Amount - Applied) AS OpenAmount "
                                "FROM Cust_Receivables WHERE Amount <> Applied "
                                "GROUP BY C_Number, AR_Date ORDER BY C_Number, AR_Date")))
        open[rowValue::whole(r, QStringLiteral("C_Number"))].push_back(
            {rowValue::date(r, QStringLiteral("AR_Date")), rowValue::money(r, QStringLiteral("OpenAmount"))});

    // The always-true condition lets each optional filter below start with AND.
    QString sql = QStringLiteral("SELECT C_Number, C_Name, C_DaysTilDue FROM Customer WHERE 1 = 1");
    db::Params params;
    if (in.salesperson) {
        sql += QStringLiteral(" AND C_Salesman = :s");
        params.emplace_back(QStringLiteral(":s"), *in.salesperson);
    }
    if (in.code.position >= 2) {
        sql += QStringLiteral(" AND C_StatementCode = :code");
        params.emplace_back(QStringLiteral(":code"), in.code.code);
    }
    sql += QStringLiteral(" ORDER BY C_Name");

    std::vector<SelectionListEntry> out;
    for (const db::Row& c : db.rows(sql, params)) {
        const std::int32_t number = rowValue::whole(c, QStringLiteral("C_Number"));
        const QVariant daysTilDue = c.value(QStringLiteral("C_DaysTilDue"));
        Currency balance;
        Currency aged;
        // Without an ageing limit everyone qualifies, even a customer with no open items; with
        // one, a single overdue day is needed.
        bool qualifies = agingDays == 0;
        if (const auto items = open.find(number); items != open.end()) {
            for (const OpenDay& d : items->second) {
                balance += d.open;
                // Without days until due an item never falls due, so it never ages.
                if (agingDays == 0 || daysTilDue.isNull()) continue;
                // An item 75 days old with 30 days until due is 45 days late: it counts for "Over
                // 30" but not for "Over 60". Exactly 30 days late is not over 30.
                if (d.date.daysTo(in.today) - value::toLong(daysTilDue, 0) > agingDays) {
                    qualifies = true;
                    aged += d.open;
                }
            }
        }
        QString entry = rowValue::text(c, QStringLiteral("C_Name")) + QLatin1Char(' ');
        if (balance.raw() != 0)
            entry += QStringLiteral("  ") + value::formatNumber(balance, kSelectionAmount);
        if (aged.raw() != 0)
            entry += QStringLiteral(" / Over ") + QString::number(agingDays) + QStringLiteral(": ") +
                     value::formatNumber(aged, kSelectionAmount);
        // The minimum is tested against the whole open balance, not the aged part. At a minimum of
        // 0, customers with a credit balance drop out.
        if (balance >= minimum && qualifies) out.push_back({number, entry});
    }
    return out;
}

} // namespace kx::receivables
