/*
 * Turns a purchase order into an editable bill form, checks and totals that form, and stores it as
 * a QB_Invoices row. An order in PO_Header goes through currentOrderBill, which sums the given
 * lines by category; one in PO_Header_Updated goes through updatedOrderBill, which takes the sums
 * stored on the order. Both end in billFormFor, so the form is filled the same way from either
 * side. The form holds its amounts and dates as text: checkBillForm has to pass before billRow
 * converts them, and saveBill then writes the row. No state is kept between calls; the form and
 * the databases carry everything.
 */
#include "accounting/qb_bill_entry.h"

#include "accounting/qb_bills.h"
#include "common/money.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"

namespace kx::accounting
{

namespace
{

// Compared with an item's Vendor_ItemNumber, not with the number of a vendor.
constexpr std::int32_t kTaxStampVendorNumber = 99;

QString dateText(const QDate& day)
{
    return value::formatDate(day, QStringLiteral("mm/dd/yyyy"));
}

// Converts without testing the text. billTotal tests each box first, and billRow relies on
// checkBillForm having done so.
double money(const QString& box)
{
    return value::toCurrency(QVariant(box.trimmed())).toDouble();
}

} // namespace

// The first failing test gives the message: an order with status 0 and a blank vendor name is told
// about its status only. A name made of blanks counts as missing.
std::optional<QString> billRefusal(int poStatus, const QString& vendorQbName, int qbReference)
{
    if (poStatus == 0) return QStringLiteral("PO must be 'released' and 'received' to create QB Invoice.");
    if (vendorQbName.trimmed().isEmpty())
        return QStringLiteral("'QB Name' Has Not Been Assigned For The Current Vendor.");
    if (qbReference != 0) return QStringLiteral("QB Invoice for this PO has already been posted.");
    return std::nullopt;
}

// Looks up each line's item and adds the line's amount either to the tax-stamp sum or to one
// category slot. On a refusal the totals hold only the lines before the refused one, so callers
// must test refusal before using them.
CategoryTotalsResult categoryTotals(db::Database& main, const std::vector<BillLine>& lines)
{
    CategoryTotalsResult result;
    CategoryTotals& t = result.totals;
    for (const BillLine& line : lines) {
        // For example, 10 received at a cost of 2.50 with a pack of 12 gives 300.
        const double amount = line.recd * line.cost * line.pack;
        // The left join keeps an item that has no Inventory_GL row; its account then comes back
        // empty. With an inner join such an item would be refused as missing from the item master.
        const auto item = main.first(
            QStringLiteral("SELECT i.Sales_Category, i.Vendor_ItemNumber, g.GL_AccountName_PURCHASES "
                           "FROM Inventory i LEFT JOIN Inventory_GL g ON g.Item_Number = i.Item_Number "
                           "WHERE i.Item_Number = :i"),
            {{QStringLiteral(":i"), line.item}});
        if (!item) {
            result.refusal = QStringLiteral("Item %1 of this PO is not in the item master: its amount has "
                                            "no sales category.")
                                 .arg(line.item);
            return result;
        }
        const QString account = rowValue::asText(*item, QStringLiteral("GL_AccountName_PURCHASES")).trimmed();
        // Both conditions are needed: an item numbered 99 without a purchases account is treated
        // as an ordinary item and goes to its sales category.
        if (value::toLong(item->value(QStringLiteral("Vendor_ItemNumber")), 0) == kTaxStampVendorNumber &&
            !account.isEmpty()) {
            t.special += amount;
            t.specialAccount = account;
            // Skips the category step, so a tax-stamp amount is not counted twice and its item
            // needs no valid sales category.
            continue;
        }
        const int category = value::toLong(item->value(QStringLiteral("Sales_Category")), 0);
        // This guards the array index as well as the bill: purchases has 13 slots, and slot 0 is
        // left unused. A value that falls back to 0 is refused here too.
        if (category < 1 || category > kBillCategories) {
            result.refusal = QStringLiteral("Item %1 of this PO has sales category %2, outside 1 to 12: its "
                                            "amount has no place on the bill.")
                                 .arg(line.item)
                                 .arg(category);
            return result;
        }
        t.purchases[category] += amount;
    }
    return result;
}

std::array<QString, 12> categoryCaptions(db::Database& main)
{
    // The numbers are filled in first, so a category without a row still has a caption: 3 becomes
    // "03: " and the description is appended later.
    std::array<QString, 12> captions;
    for (int c = 1; c <= kBillCategories; ++c)
        captions[c - 1] = QStringLiteral("%1: ").arg(c, 2, 10, QLatin1Char('0'));
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM "
                                                     "Sales_Categories ORDER BY Sales_Category"))) {
        const int c = value::toLong(r.value(QStringLiteral("Sales_Category")), 0);
        // Rows with a category number outside the bill's range are ignored, which keeps c - 1
        // inside the array.
        if (c >= 1 && c <= kBillCategories)
            captions[c - 1] += rowValue::asText(r, QStringLiteral("Category_Desc"));
    }
    return captions;
}

BillForm billFormFor(std::int32_t po, const QString& vendorName, const CategoryTotals& totals,
                     const db::Row& header, const QDate& today)
{
    BillForm f;
    f.po = po;
    f.vendorName = vendorName;
    // The totals count categories from 1 and the form's boxes from 0, hence c - 1. Both copies
    // start equal; checkBillForm and billTotal touch only catCost, so poCost keeps the order's
    // figure.
    for (int c = 1; c <= kBillCategories; ++c)
        f.catCost[c - 1] = f.poCost[c - 1] = billAmountText(totals.purchases[c]);
    const auto charge = [&](const char* field) {
        return billAmountText(rowValue::number(header, QString::fromLatin1(field)));
    };
    f.freight = charge("PO_DeliveryCharge");
    f.other1 = charge("PO_MiscCharge");
    f.other2 = charge("PO_MiscCharge2");
    f.discount = charge("PO_Discounts");
    f.prepaid = charge("PO_PrepaidTaxes");
    // The test is on the sum, so tax-stamp lines that cancel out, such as 50 and -50, leave the
    // frame hidden and the account empty. The "0" keeps the box numeric for checkBillForm.
    if (totals.special != 0) {
        f.special = billAmountText(totals.special);
        f.specialAccount = totals.specialAccount;
        f.specialShown = true;
    } else {
        f.special = QStringLiteral("0");
    }
    f.invoiceNumber = rowValue::asText(header, QStringLiteral("Invoice_Number")).trimmed();
    const QDate invoiceDate = rowValue::date(header, QStringLiteral("Invoice_Date"));
    // An order without a valid invoice date gets an empty box instead of today's date, unlike the
    // due and discount dates below.
    f.invoiceDate = invoiceDate.isValid() ? dateText(invoiceDate) : QString();
    f.dueDate = f.discountDate = dateText(today);
    return f;
}

// Changes the form as well as reading it: text that is not a number is replaced by "0". If this
// runs before checkBillForm, the check no longer sees the bad entry.
double billTotal(BillForm& form)
{
    double total = 0;
    const auto add = [&](QString& box, double sign) {
        if (value::isNumeric(QVariant(box.trimmed())))
            total += sign * money(box);
        else
            box = QStringLiteral("0");
    };
    for (QString& box : form.catCost)
        add(box, 1);
    for (QString* box : {&form.freight, &form.other1, &form.special, &form.other2})
        add(*box, 1);
    // The discount is typed as a positive number and subtracted here: 100 of purchases, 5 of
    // freight and a discount of 2 give 103.
    add(form.discount, -1);
    add(form.prepaid, 1);
    return common::roundCents(total);
}

// Stops at the first failure and names the box, and for a category also its index, so that the
// caller can point to it. Category boxes passed on the way may already have been filled with
// ".00", even when the check fails.
std::optional<BillFormFailure> checkBillForm(BillForm& form)
{
    const QString nonNumeric = QStringLiteral("Non Numeric Data");
    for (int i = 0; i < kBillCategories; ++i) {
        QString& box = form.catCost[i];
        if (box.trimmed().isEmpty()) box = QStringLiteral(".00");
        if (!value::isNumeric(QVariant(box.trimmed())))
            return BillFormFailure{QStringLiteral("Invalid Cost Entry"), nonNumeric, BillBox::CatCost, i};
    }
    // Only the category boxes get ".00" for an empty entry; these six are tested as they stand.
    // The table holds pointers into the form, and its order decides which failure is reported
    // first.
    const struct {
        const QString* box;
        const char* message;
        BillBox which;
    } numbers[] = {{&form.freight, "Invalid Freight Entry", BillBox::Freight},
                   {&form.other1, "Invalid Other Charge 1 Entry", BillBox::Other1},
                   {&form.special, "Invalid 'Special' Entry", BillBox::Special},
                   {&form.other2, "Invalid Other Charge 2 Entry", BillBox::Other2},
                   {&form.discount, "Invalid Discounts Entry", BillBox::Discount},
                   {&form.prepaid, "Invalid Prepaid Taxes Entry", BillBox::Prepaid}};
    for (const auto& n : numbers)
        if (!value::isNumeric(QVariant(n.box->trimmed())))
            return BillFormFailure{QString::fromLatin1(n.message), nonNumeric, n.which};
    const struct {
        const QString* box;
        const char* message;
        BillBox which;
    } dates[] = {{&form.invoiceDate, "Invalid Invoice Date", BillBox::InvoiceDate},
                 {&form.dueDate, "Invalid Due Date", BillBox::DueDate},
                 {&form.discountDate, "Invalid Discount Date", BillBox::DiscountDate}};
    for (const auto& d : dates)
        if (!value::toDate(QVariant(d.box->trimmed())))
            return BillFormFailure{QString::fromLatin1(d.message), QStringLiteral("Invalid Date"), d.which};
    return std::nullopt;
}

// Needs a form that checkBillForm has passed. The total is stored as given and not recomputed, so
// it must belong to the same state of the boxes; its sign later decides whether the row is sent as
// a bill or as a vendor credit.
db::Row billRow(const BillForm& f, std::int32_t reference, double total, const QDate& today)
{
    // The conversion result is dereferenced without a test, so a date box that does not convert
    // must not get this far.
    const auto day = [](const QString& box) { return QVariant(*value::toDate(QVariant(box.trimmed()))); };
    db::Row row{{QStringLiteral("QB_Reference"), reference},
                {QStringLiteral("PO_Number"), f.po},
                {QStringLiteral("QB_VendorName"), f.vendorName},
                {QStringLiteral("QB_InvoiceNumber"), f.invoiceNumber.trimmed()},
                {QStringLiteral("QB_InvoiceDate"), day(f.invoiceDate)},
                {QStringLiteral("QB_DueDate"), day(f.dueDate)},
                {QStringLiteral("QB_DiscountDate"), day(f.discountDate)}};
    for (int c = 1; c <= kBillCategories; ++c) {
        row.set(purchasesField(c), money(f.catCost[c - 1]));
        row.set(purchasesPoField(c), money(f.poCost[c - 1]));
    }
    row.set(QStringLiteral("FreightCharge"), money(f.freight));
    row.set(QStringLiteral("OtherCharge"), money(f.other1));
    row.set(QStringLiteral("OtherCharge2"), money(f.other2));
    // Stored with its sign turned, unlike the other charges: a typed 5.00 becomes -5.00. Posting
    // sends the column as an expense line like the rest, so the minus sign is what makes it lower
    // the bill.
    row.set(QStringLiteral("Discounts"), -money(f.discount));
    row.set(QStringLiteral("PrepaidTax"), money(f.prepaid));
    row.set(QStringLiteral("Special_GL_Amount"), money(f.special));
    row.set(QStringLiteral("Special_GL_Account"), f.specialAccount);
    row.set(QStringLiteral("Entry_Date"), today);
    row.set(QStringLiteral("Invoice_Total"), total);
    return row;
}

BillLine billLine(const db::Row& poDetail)
{
    // The values follow the order of BillLine's fields. Recd, Cost and Pack are all doubles, so
    // the compiler would not notice two of them changing places.
    return {rowValue::whole(poDetail, QStringLiteral("Item_Number")),
            rowValue::number(poDetail, QStringLiteral("Recd")),
            rowValue::number(poDetail, QStringLiteral("Cost")),
            rowValue::number(poDetail, QStringLiteral("Pack"))};
}

// The header is read again from the database, so the status and posted checks use its present
// state, while the lines and the vendor's QuickBooks name are taken as the caller passes them.
std::variant<BillRefusal, BillForm> currentOrderBill(db::Database& main, const CurrentOrderBill& order,
                                                     const QDate& today)
{
    const auto header = main.first(QStringLiteral("SELECT * FROM PO_Header WHERE PO_Number = :p"),
                                   {{QStringLiteral(":p"), order.po}});
    if (!header)
        return BillRefusal{QStringLiteral("PO %1 is no longer on file.").arg(order.po),
                           billNotAllowedTitle()};
    if (const auto refusal =
            billRefusal(rowValue::whole(*header, QStringLiteral("PO_Status")), order.vendorQbName,
                        rowValue::whole(*header, QStringLiteral("QB_Reference"))))
        return BillRefusal{*refusal, billNotAllowedTitle()};
    const CategoryTotalsResult totals = categoryTotals(main, order.lines);
    // Has to come before the form is built, because refused totals are incomplete.
    if (totals.refusal) return BillRefusal{*totals.refusal, billNotAllowedTitle()};
    return billFormFor(order.po, order.vendorQbName, totals.totals, *header, today);
}

// Does not look at QB_Posted, so a row that is already posted counts as well.
bool hasBill(const QString& billsPath, std::int32_t po)
{
    auto bills = db::Database::open(billsPath);
    return bills
        ->first(QStringLiteral("SELECT QB_Reference FROM QB_Invoices WHERE PO_Number = :p"),
                {{QStringLiteral(":p"), po}})
        .has_value();
}

void saveBill(const QString& billsPath, const db::Row& row)
{
    auto bills = db::Database::open(billsPath);
    db::Transaction t(*bills);
    // The order number comes from the new row itself, so the delete and the insert concern the
    // same order. Matching on PO_Number also removes an earlier row stored under a different
    // QB_Reference.
    bills->execute(QStringLiteral("DELETE FROM QB_Invoices WHERE PO_Number = :p"),
                   {{QStringLiteral(":p"), row.value(QStringLiteral("PO_Number"))}});
    bills->insert(qbInvoicesTable(), row);
    t.commit();
}

std::optional<QString> updatedOrderSearchRefusal(std::int32_t vendor, const QString& poText)
{
    // Only blank text is refused. With no vendor, "abc" passes here, and updatedOrders then reads
    // it as 0 and returns an empty list.
    if (vendor == 0 && poText.trimmed().isEmpty())
        return QStringLiteral("Please select a vendor or enter a PO Number");
    return std::nullopt;
}

std::vector<db::Row> updatedOrders(db::Database& main, std::int32_t vendor, const QString& poText)
{
    const std::int32_t po = value::toLong(QVariant(poText.trimmed()), 0);
    QStringList where;
    db::Params params;
    if (vendor != 0) {
        where << QStringLiteral("Primary_Vendor = :v");
        params.emplace_back(QStringLiteral(":v"), vendor);
    }
    if (po != 0) {
        where << QStringLiteral("PO_Number = :p");
        params.emplace_back(QStringLiteral(":p"), po);
    }
    // Without a condition the SQL would have nothing between WHERE and ORDER BY, so the search
    // ends here with no rows.
    if (where.isEmpty()) return {};
    return main.rows(QStringLiteral("SELECT PO_Number, Primary_Vendor, Order_Date, Posting_Date, "
                                    "PO_DeliveryCharge, PO_MiscCharge, Invoice_Number, PO_Total, PO_Message, "
                                    "Invoice_Date, PO_Type, QB_Reference FROM PO_Header_Updated WHERE ") +
                         where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY PO_Number"),
                     params);
}

// Works from the amounts stored on the posted order and does not read its lines, so categoryTotals
// and its refusals play no part here.
std::variant<BillRefusal, BillForm> updatedOrderBill(db::Database& main, std::int32_t po, const QDate& today)
{
    const auto order = main.first(QStringLiteral("SELECT * FROM PO_Header_Updated WHERE PO_Number = :p"),
                                  {{QStringLiteral(":p"), po}});
    if (!order) return BillRefusal{QStringLiteral("Please Select PO"), QStringLiteral("No Selections")};
    const auto vendor = main.first(QStringLiteral("SELECT QB_Name FROM Vendor WHERE Primary_Vendor = :v"),
                                   {{QStringLiteral(":v"), order->value(QStringLiteral("Primary_Vendor"))}});
    if (!vendor)
        return BillRefusal{QStringLiteral("Vendor Not Found"), QStringLiteral("Invalid Vendor Number")};
    const QString qbName = rowValue::text(*vendor, QStringLiteral("QB_Name")).trimmed();
    if (qbName.isEmpty())
        return BillRefusal{QStringLiteral("'QB Name' Has Not Been Assigned For This Vendor."),
                           billNotAllowedTitle()};
    if (rowValue::whole(*order, QStringLiteral("QB_Reference")) != 0)
        return BillRefusal{QStringLiteral("QB Invoice for this PO has already been posted."),
                           billNotAllowedTitle()};
    CategoryTotals totals;
    for (int c = 1; c <= kBillCategories; ++c)
        totals.purchases[c] = rowValue::number(*order, purchasesField(c));
    totals.special = rowValue::number(*order, QStringLiteral("GL_Special_Purchases"));
    if (totals.special != 0) {
        const auto gl = main.first(
            QStringLiteral("SELECT GL_AccountName_PURCHASES FROM Inventory_GL WHERE Item_Number = :i"),
            {{QStringLiteral(":i"), order->value(QStringLiteral("GL_Special_ItemNumber"))}});
        // A missing Inventory_GL row does not refuse the bill: the marker text goes into the form
        // as the account name and would be saved with the row if left unchanged.
        totals.specialAccount =
            gl ? rowValue::text(*gl, QStringLiteral("GL_AccountName_PURCHASES")) : invalidItemMapping();
    }
    return billFormFor(po, qbName, totals, *order, today);
}

// Fits the case where hasBill finds a row, since saveBill deletes that row before it inserts the
// new one.
QString existingBillQuestion()
{
    return QStringLiteral("This PO has an existing (pending) invoice.\n\nDelete Existing Bill ?");
}

QString billCreatedText(const QString& vendorName, double total)
{
    return QStringLiteral("QB Bill Was Created for QB Vendor: ") + vendorName +
           QStringLiteral("\n\nTOTAL AMOUNT: $") + billAmountText(total);
}

} // namespace kx::accounting
