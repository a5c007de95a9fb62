/*
 * Builds the text grids, headings and report filter for the receivables history windows. Each grid
 * function pairs a column list with a SELECT and hands both to table(), which runs the query and
 * turns the fields into display text through cellText(). Payment, invoice and deleted-entry
 * histories read AR_Details in the archive database, while invoice lines join Item_Tracking with
 * Inventory. Nothing here writes to a database or keeps state between calls.
 */
#include "receivables/history.h"

#include "platform/convert.h"
#include "platform/format.h"

namespace kx::receivables
{

namespace
{

const QString kDate = QStringLiteral("mm/dd/yyyy");

enum class Cell { Plain, Date, Money, YesNo };
// Links a caption to a result field. The field must match a column name or alias of the SELECT
// used with the list, because table() looks values up by that name.
struct Column {
    const char* caption;
    const char* field;
    Cell cell = Cell::Plain;
};

QString cellText(const QVariant& v, Cell cell)
{
    // Null is settled before any conversion, so a missing amount or date gives a blank cell rather
    // than a formatted zero, while an unset flag reads as No.
    if (v.isNull()) return cell == Cell::YesNo ? QStringLiteral("No") : QString();
    switch (cell) {
    case Cell::Plain:
        return value::toText(v);
    case Cell::Date:
        return value::formatDate(value::toDate(v).value_or(QDate()), kDate);
    case Cell::Money:
        return value::formatNumber(value::toCurrency(v), QStringLiteral("Currency"));
    case Cell::YesNo:
        // Any nonzero number counts as set. This matters because autoApply() stores its flags as
        // -1: -1 gives Yes and 0 gives No.
        return value::toDouble(v) != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    return {};
}

// Cells follow the order of the column list, so position n in a row belongs to caption n. A query
// that finds no rows still returns the captions.
HistoryTable table(db::Database& db, const std::vector<Column>& columns, const QString& sql,
                   const db::Params& params, bool keyed = false)
{
    HistoryTable t;
    for (const Column& c : columns)
        t.captions << QString::fromLatin1(c.caption);
    for (const db::Row& r : db.rows(sql, params)) {
        QStringList cells;
        for (const Column& c : columns)
            cells << cellText(r.value(QString::fromLatin1(c.field)), c.cell);
        t.rows.push_back(cells);
        // Grows in step with rows, so keys[i] belongs to rows[i]. Without keyed the list stays
        // empty.
        if (keyed) t.keys.push_back(value::toLong(r.value(QStringLiteral("P_Number")), 0));
    }
    return t;
}

// The eighteen columns of a payment's history; the deleted entries' details call the reference "Check #".
std::vector<Column> paymentColumns(const char* refCaption)
{
    // P_Date and P_Amount name no cell kind and so pass through value::toText, unlike the
    // Applied_To date and amount, which are formatted.
    return {{"C_Number", "C_Number"},
            {"P_Number", "P_Number"},
            {refCaption, "P_Ref"},
            {"P_Date", "P_Date"},
            {"P_Amount", "P_Amount"},
            {"Type", "Applied_To_Type"},
            {"Reference", "Applied_To_Ref"},
            {"Applied_To_PNumber", "Applied_To_PNumber"},
            {"Date", "Applied_To_InvoiceDate", Cell::Date},
            {"Number", "Applied_To_Invoice"},
            {"Amount", "Applied_To_InvoiceAmount", Cell::Money},
            {"Amount Applied", "Applied_Amount", Cell::Money},
            {"Posting Date", "Posting_Date", Cell::Date},
            {"Ctrl Date", "Control_Date", Cell::Date},
            {"Ctrl Time", "Control_Time"},
            {"Status", "Status"},
            {"Applied Using Credit", "Applied_From_Credit", Cell::YesNo},
            {"Auto Applied", "Auto_Applied", Cell::YesNo}};
}

// The leading space lets this be appended straight to a WHERE clause. COALESCE ranks a null Status
// with 0, so such rows come before the deleted ones, which carry Status 1.
const QString kHistoryOrder = QStringLiteral(" ORDER BY COALESCE(Status, 0), Control_Date, Control_Time");

// Invoice 1205 of 31 January 2024 over 80, with the pattern 0.00, gives "Number: 1205   Date:
// 01/31/2024   Amount: 80.00".
QString heading(const ReceivableEntry& e, const QString& amountPattern)
{
    return QStringLiteral("Number: ") + QString::number(e.invoiceNumber) + QStringLiteral("   Date: ") +
           value::formatDate(e.date, kDate) + QStringLiteral("   Amount: ") +
           value::formatNumber(e.amount, amountPattern);
}

} // namespace

QString invoiceHistoryHeading(const ReceivableEntry& item)
{
    return heading(item, QStringLiteral("0.00"));
}

QString invoiceLinesHeading(const ReceivableEntry& item)
{
    return heading(item, QStringLiteral("$0.00"));
}

// Payments carry a negative amount, so -50 is shown as $50.00; an amount of 0 or more is formatted
// as it stands.
QString paymentHistoryHeading(const ReceivableEntry& p)
{
    return QStringLiteral("Payment Date: ") + value::formatDate(p.date, kDate) +
           QStringLiteral("   Original Amount: ") +
           value::formatNumber(p.amount < Currency() ? -p.amount : p.amount, QStringLiteral("$0.00")) +
           QStringLiteral("   Reference: ") + p.ref.trimmed();
}

HistoryTable paymentHistory(db::Database& archive, std::int32_t pNumber)
{
    return table(archive, paymentColumns("Chk/Ref"),
                 QStringLiteral("SELECT * FROM AR_Details WHERE P_Number = :p") + kHistoryOrder,
                 {{QStringLiteral(":p"), pNumber}});
}

// The single bound :p serves both halves of the OR: rows applied to the item and rows recorded
// under its own number. A row that meets both conditions appears once.
HistoryTable invoiceHistory(db::Database& archive, std::int32_t pNumber)
{
    return table(archive,
                 {{"Check Ref", "P_Ref"},
                  {"Check Date", "P_Date", Cell::Date},
                  {"Check Amount", "P_Amount", Cell::Money},
                  {"Amount Applied", "Applied_Amount", Cell::Money},
                  {"Posting Date", "Posting_Date", Cell::Date},
                  {"Control Date", "Control_Date", Cell::Date},
                  {"Control Time", "Control_Time"},
                  {"Applied From Credit", "Applied_From_Credit", Cell::YesNo},
                  {"Auto Applied", "Auto_Applied", Cell::YesNo}},
                 QStringLiteral("SELECT * FROM AR_Details WHERE Applied_To_PNumber = :p OR P_Number = :p") +
                     kHistoryOrder,
                 {{QStringLiteral(":p"), pNumber}});
}

// The left join keeps a line whose item has no Inventory row; its description, pack and size are
// then null and show blank. The date range is half-open: for 2024-01-31 it runs up to but not
// including 2024-02-01, so values with a time of day are found too. The CASE fixes the place of
// null Sequence values instead of leaving it to the database.
HistoryTable invoiceLines(db::Database& db, std::int32_t invoice, const QDate& date)
{
    return table(
        db,
        {{"Item", "Item"},
         {"Description", "Description"},
         {"Pack", "Pack"},
         {"Size", "Size"},
         {"Price", "Price", Cell::Money},
         {"Shipped", "Shipped"},
         {"Code", "Code"},
         {"CreditReturnToStock", "CreditReturnToStock"}},
        QStringLiteral(
            "SELECT Item_Tracking.Item_Number AS Item, Inventory.Description AS Description, "
            "Inventory.Pack AS Pack, Inventory.Size AS Size, Item_Tracking.Price AS Price, "
            "Item_Tracking.Quantity_Shipped AS Shipped, Item_Tracking.Delivery_Code AS Code, "
            "CASE WHEN COALESCE(Item_Tracking.Credit_ReturnToStock, 0) <> 0 THEN 'Y' ELSE 'N' END "
            "AS CreditReturnToStock FROM Item_Tracking LEFT JOIN Inventory ON "
            "Item_Tracking.Item_Number = Inventory.Item_Number WHERE Item_Tracking.Invoice_Number = :n "
            "AND Item_Tracking.Invoice_Date >= :from AND Item_Tracking.Invoice_Date < :to "
            "ORDER BY CASE WHEN Inventory.Sequence IS NULL THEN 0 ELSE 1 END, Inventory.Sequence, "
            "Inventory.Description"),
        {{QStringLiteral(":n"), invoice},
         {QStringLiteral(":from"), date.toString(Qt::ISODate)},
         {QStringLiteral(":to"), date.addDays(1).toString(Qt::ISODate)}});
}

// Passes keyed as true, so keys carries the P_Number that deletedEntryDetails() takes. The WHERE
// clause fixes Status at 1, which leaves control date and time to decide the order.
HistoryTable deletedEntries(db::Database& archive, std::int32_t customer)
{
    return table(archive,
                 {{"P_Number", "P_Number"},
                  {"Check Ref", "P_Ref"},
                  {"Date", "P_Date", Cell::Date},
                  {"Amount", "P_Amount", Cell::Money},
                  {"Posting Date (Deleted)", "Posting_Date", Cell::Date},
                  {"Control_Date", "Control_Date", Cell::Date},
                  {"Control_Time", "Control_Time"},
                  {"Status", "Status"}},
                 QStringLiteral("SELECT * FROM AR_Details WHERE Status = 1 AND C_Number = :c "
                                "ORDER BY Status, Control_Date DESC, Control_Time DESC"),
                 {{QStringLiteral(":c"), customer}}, true);
}

// Does not filter on Status, so rows of the entry that are not marked deleted are listed as well,
// ahead of the deleted ones.
HistoryTable deletedEntryDetails(db::Database& archive, std::int32_t pNumber, std::int32_t customer)
{
    return table(archive, paymentColumns("Check #"),
                 QStringLiteral("SELECT * FROM AR_Details WHERE P_Number = :p AND C_Number = :c") +
                     kHistoryOrder,
                 {{QStringLiteral(":p"), pNumber}, {QStringLiteral(":c"), customer}});
}

QString transactionHistorySelection(std::int32_t customer, bool allDates, const QDate& start,
                                    const QDate& end)
{
    QString s = QStringLiteral("{AR_Details.C_Number} = ") + QString::number(customer);
    // The bounds are compared as text, which matches date order because year, month and day are
    // zero-padded and run from largest to smallest. The suffix on the last day sorts after any
    // time on it: "2024/01/31 14:05" is below "2024/01/31 99:99:99:99". With allDates set, start
    // and end are not read.
    if (!allDates)
        s += QStringLiteral(" And {AR_Details.Posting_Date} >= '") +
             start.toString(QStringLiteral("yyyy/MM/dd")) +
             QStringLiteral("' And {AR_Details.Posting_Date} <= '") +
             end.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 99:99:99:99'");
    return s;
}

} // namespace kx::receivables
