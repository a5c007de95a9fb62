/*
 * Picks bills by invoice date and fills their compare columns from the category amounts of their
 * posted orders, building a text report of the differences on the way. setCompareFields works in
 * two passes: it reads each bill with its order and collects a plan, then applies the whole plan
 * in one transaction. Bills come from the database at billsPath and orders from the main one, so
 * the two are matched here by PO_Number and not by a join.
 */
#include "accounting/qb_bill_compare.h"

#include "accounting/qb_bills.h"
#include "platform/format.h"
#include "db/row_values.h"

#include <map>
#include <optional>

namespace kx::accounting
{

namespace
{

// The same list is selected from QB_Invoices and from PO_Header_Updated, so both tables must carry
// these column names, and they must match what purchasesField gives when the rows are read.
QString purchasesList(const QString& prefix)
{
    QStringList fields;
    for (int c = 1; c <= kBillCategories; ++c)
        fields << categoryField(prefix, c);
    return fields.join(QStringLiteral(", "));
}

} // namespace

std::vector<db::Row> billsToCompare(const QString& billsPath, const QDate& start)
{
    auto bills = db::Database::open(billsPath);
    return bills->rows(QStringLiteral("SELECT QB_Reference, PO_Number, QB_InvoiceDate, QB_VendorName FROM "
                                      "QB_Invoices WHERE QB_InvoiceDate >= :d ORDER BY PO_Number, "
                                      "QB_InvoiceDate, QB_Reference"),
                       {{QStringLiteral(":d"), start}});
}

QString setCompareFields(db::Database& main, const QString& billsPath,
                         const std::vector<std::int32_t>& references)
{
    auto bills = db::Database::open(billsPath);
    const QString purchases = purchasesList(QStringLiteral("Purchases"));
    struct Planned {
        std::int32_t reference;
        std::optional<db::Row> order;
    };
    std::vector<Planned> plan;
    QString report = compareHeading();
    for (std::int32_t reference : references) {
        const auto bill = bills->first(QStringLiteral("SELECT PO_Number, ") + purchases +
                                           QStringLiteral(" FROM QB_Invoices WHERE QB_Reference = :r"),
                                       {{QStringLiteral(":r"), reference}});
        // A reference without a bill is passed over and leaves no line in the report.
        if (!bill) continue;
        const std::int32_t po = rowValue::whole(*bill, QStringLiteral("PO_Number"));
        const auto order = main.first(QStringLiteral("SELECT ") + purchases +
                                          QStringLiteral(" FROM PO_Header_Updated WHERE PO_Number = :p"),
                                      {{QStringLiteral(":p"), po}});
        if (!order) {
            // Only the wording depends on this lookup. Either way the bill stays out of the plan,
            // so its compare fields keep their old values.
            const bool open =
                main.first(QStringLiteral("SELECT PO_Number FROM PO_Header WHERE PO_Number = :p"),
                           {{QStringLiteral(":p"), po}})
                    .has_value();
            report += (open ? QStringLiteral("UPDATED PO NOT FOUND / Current PO = ")
                            : QStringLiteral("PO NOT FOUND = ")) +
                      QString::number(po) + QStringLiteral("\r\n");
            continue;
        }
        // Null amounts count as 0 on either side. Summed as money: in binary fractions .10 + .20 is not
        // .30, and equal totals split otherwise would be told as a difference of .00.
        Currency billTotal;
        Currency orderTotal;
        for (int c = 1; c <= kBillCategories; ++c) {
            billTotal += rowValue::money(*bill, purchasesField(c));
            orderTotal += rowValue::money(*order, purchasesField(c));
        }
        // The difference is bill minus order: a bill of 120 against an order of 100 reports 20,
        // and a bill that is too low reports a negative amount.
        if (billTotal != orderTotal)
            report += QStringLiteral("PO %1 %2 / %3 / %4\r\n")
                          .arg(po)
                          .arg(billAmountText(billTotal.toDouble()), billAmountText(orderTotal.toDouble()),
                               billAmountText((billTotal - orderTotal).toDouble()));
        // Bills with equal totals are planned too, since single categories can still differ: 10 +
        // 20 against 20 + 10 gives no report line.
        plan.push_back({reference, order});
    }
    db::Transaction t(*bills);
    for (const Planned& p : plan) {
        QStringList sets;
        db::Params params{{QStringLiteral(":r"), p.reference}};
        for (int c = 1; c <= kBillCategories; ++c) {
            // Each category gets its own marker, :c1, :c2 and so on, because values can be bound
            // but column names have to be part of the SQL text.
            const QString mark = QStringLiteral(":c%1").arg(c);
            sets << purchasesPoField(c) + QStringLiteral(" = ") + mark;
            params.emplace_back(mark, rowValue::money(*p.order, purchasesField(c)).toDouble());
        }
        bills->execute(QStringLiteral("UPDATE QB_Invoices SET ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE QB_Reference = :r"),
                       params);
    }
    t.commit();
    return report;
}

} // namespace kx::accounting
