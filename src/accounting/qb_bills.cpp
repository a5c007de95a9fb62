/*
 * Defines the columns and indexes of the QB_Invoices table and the rule by which its category
 * columns are named. The reports take their purchases field from the same helpers as the table
 * definition, so a change to the naming rule reaches both at once.
 */
#include "accounting/qb_bills.h"

#include "platform/format.h"

namespace kx::accounting
{

using data::textField;
using data::typedField;
using db::FieldType;

QString categoryField(const QString& prefix, int category)
{
    return prefix + QStringLiteral("%1").arg(category, 2, 10, QLatin1Char('0'));
}

// The amount goes to the formatter as it is, whereas qbAmount rounds to cents before it applies
// the same format.
QString billAmountText(double amount)
{
    return value::formatNumber(amount, QStringLiteral(".00"));
}

db::TableDef qbInvoicesTableDef()
{
    std::vector<db::FieldDef> fields{typedField("QB_Reference", FieldType::Long),
                                     typedField("PO_Number", FieldType::Long),
                                     textField("QB_VendorName", 50),
                                     textField("QB_InvoiceNumber", 20),
                                     typedField("QB_InvoiceDate", FieldType::Date),
                                     typedField("QB_DueDate", FieldType::Date),
                                     typedField("QB_DiscountDate", FieldType::Date)};
    // Without a second argument the column gets an empty default. That holds for Purchases01 to
    // Purchases12, FreightCharge, OtherCharge and Invoice_Total; the other money columns are given
    // 0.
    const auto money = [&](const QString& name, QVariant def = {}) {
        fields.push_back(db::FieldDef{name, FieldType::Currency, 0, std::move(def), false});
    };
    // Two separate loops keep the twelve purchases columns together, followed by the twelve
    // PurchasesPO_ columns.
    for (int c = 1; c <= kBillCategories; ++c)
        money(purchasesField(c));
    for (int c = 1; c <= kBillCategories; ++c)
        money(purchasesPoField(c), 0);
    money(QStringLiteral("FreightCharge"));
    money(QStringLiteral("OtherCharge"));
    money(QStringLiteral("OtherCharge2"), 0);
    money(QStringLiteral("Discounts"), 0);
    money(QStringLiteral("PrepaidTax"), 0);
    for (int c = 1; c <= kBillCategories; ++c)
        money(categoryField(QStringLiteral("PrePaidTax"), c), 0);
    money(QStringLiteral("Special_GL_Amount"), 0);
    fields.push_back(textField("Special_GL_Account", 100));
    fields.push_back(typedField("Entry_Date", FieldType::Date));
    money(QStringLiteral("Invoice_Total"));
    fields.push_back(typedField("QB_Posted", FieldType::YesNo, false));
    fields.push_back(typedField("Posting_Date", FieldType::Date));
    // The column list is moved into the definition here, so each column has to be added before
    // this point.
    return db::TableDef{
        qbInvoicesTable(),
        std::move(fields),
        {data::indexOn("QB_Reference", "QB_Reference", true), data::indexOn("PO_Number", "PO_Number")}};
}

} // namespace kx::accounting
