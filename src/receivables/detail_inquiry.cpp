/*
 * Prepares what the detail inquiry report reads: a customer's rows in LASTAPPLIED_TEMP, and the
 * formula and selection texts. The rebuild joins two databases in memory, loading the archive's
 * grouped applications into a map and then looking up the main database's items in it. The report
 * texts are worked out from the arguments alone, without a query. Both take allInvoices, which
 * widens the set of rebuilt rows and switches off the report's zero-balance suppression.
 */
#include "receivables/detail_inquiry.h"

#include "data/catalogue.h"
#include "platform/convert.h"

#include <map>

namespace kx::receivables
{

// The index over C_Number and P_Number is the conflict target named by the insert in
// rebuildLastApplied, so the two must change together.
db::TableDef lastAppliedTableDef()
{
    using data::typedField;
    using db::FieldType;
    return db::TableDef{
        QStringLiteral("LASTAPPLIED_TEMP"),
        {typedField("P_Number", FieldType::Long, 0), typedField("Invoice_Number", FieldType::Long, 0),
         typedField("LastApplied_Date", FieldType::Date), typedField("C_Number", FieldType::Long, 0)},
        {db::IndexDef{QStringLiteral("C_Number_P_Number"),
                      {QStringLiteral("C_Number"), QStringLiteral("P_Number")},
                      true}}};
}

int rebuildLastApplied(db::Database& db, db::Database& archive, std::int32_t customer, bool allInvoices)
{
    struct Latest {
        std::int32_t invoice = 0;
        QString date;
    };
    std::map<std::int32_t, Latest> latest;
    for (const db::Row& r : archive.rows(
             QStringLiteral(
                 "SELECT Applied_To_PNumber, MAX(Applied_To_Invoice) AS Invoice, MAX(Posting_Date) AS Last "
                 "FROM AR_Details WHERE C_Number = :c AND Posting_Date IS NOT NULL "
                 "GROUP BY Applied_To_PNumber"),
             {{QStringLiteral(":c"), customer}})) {
        const auto date = value::toDate(r.value(QStringLiteral("Last")));
        // An entry whose date cannot be read stays out of the map and so gets no row below.
        if (!date || !date->isValid()) continue;
        latest[value::toLong(r.value(QStringLiteral("Applied_To_PNumber")), 0)] =
            Latest{value::toLong(r.value(QStringLiteral("Invoice")), 0), date->toString(Qt::ISODate)};
    }
    QString items =
        QStringLiteral("SELECT P_Number FROM Cust_Receivables WHERE C_Number = :c AND UPPER(AR_Type) <> 'C'");
    // A null Applied counts as nothing applied: 100.00 with null is open, 100.00 with 100.00 is
    // settled and left out.
    if (!allInvoices) items += QStringLiteral(" AND Amount - COALESCE(Applied, 0) <> 0");

    db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM LASTAPPLIED_TEMP WHERE C_Number = :c"),
               {{QStringLiteral(":c"), customer}});
    // Another workstation rebuilding the same customer at the same moment writes the same rows.
    db::Statement insert(
        db, QStringLiteral("INSERT INTO LASTAPPLIED_TEMP (P_Number, Invoice_Number, LastApplied_Date, "
                           "C_Number) VALUES (:p, :i, :d, :c) ON CONFLICT (C_Number, P_Number) "
                           "DO NOTHING"));
    int written = 0;
    for (const db::Row& r : db.rows(items, {{QStringLiteral(":c"), customer}})) {
        const std::int32_t p = value::toLong(r.value(QStringLiteral("P_Number")), 0);
        const auto found = latest.find(p);
        // Without a dated application in the archive the item is passed over.
        if (found == latest.end()) continue;
        insert.bind(QStringLiteral(":p"), p)
            .bind(QStringLiteral(":i"), found->second.invoice)
            .bind(QStringLiteral(":d"), found->second.date)
            .bind(QStringLiteral(":c"), customer);
        insert.exec();
        ++written;
    }
    tx.commit();
    return written;
}

InquiryReport inquiryReport(std::int32_t customer, const InquiryTotals& t, Currency tF, Currency tB,
                            bool allInvoices, int datesIndex, const QDate& today)
{
    const auto amount = [](Currency c) { return value::numberText(c.toDouble()); };
    // 999 goes with open items only and 0 with all dates; both start the listing at
    // Date(1900,1,1). With allInvoices, datesIndex 1 gives 90 and a start 90 days before today.
    // Any index other than 1 or 2 means all dates.
    int cutoffDays = 999;
    if (allInvoices) cutoffDays = datesIndex == 1 ? 90 : datesIndex == 2 ? 180 : 0;
    const QDate from = cutoffDays == 0 || cutoffDays == 999 ? QDate(1900, 1, 1) : today.addDays(-cutoffDays);
    InquiryReport r;
    // The position in the list is the formula slot, so the order must stay: tInvoices is 0,
    // zeroBalanceSuppress 6, cutoffDays 7 and cutoffDate 8.
    r.formulas
        << QStringLiteral("tInvoices=") + amount(t.tI) << QStringLiteral("tUnapplied=") + amount(t.tU)
        << QStringLiteral("tReturned=") + amount(t.tR) << QStringLiteral("tAdjustments=") + amount(t.tA)
        << QStringLiteral("tFinanceCharge=") + amount(tF) << QStringLiteral("tBalance=") + amount(tB)
        << (allInvoices ? QStringLiteral("zeroBalanceSuppress=0") : QStringLiteral("zeroBalanceSuppress=1"))
        << QStringLiteral("cutoffDays=") + QString::number(cutoffDays)
        << QStringLiteral("cutoffDate=Date(%1,%2,%3)").arg(from.year()).arg(from.month()).arg(from.day());
    r.selection = QStringLiteral("{Cust_Receivables.AR_Type}<>'C' And {Cust_Receivables.C_Number}= ") +
                  QString::number(customer);
    return r;
}

} // namespace kx::receivables
