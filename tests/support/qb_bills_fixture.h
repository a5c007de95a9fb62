#pragma once

#include "accounting/qb_bills.h"
#include "data/catalogue.h"
#include "platform/convert.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::test
{

// A data folder with the bills database installed, and short builders for its bills and the
// purchase orders they were made from (order number 1000 + the bill's reference).
class QbBillsFixture : public ::testing::Test
{
protected:
    TestWorld w;
    QString bills = w.dataFolder() + accounting::qbBillsFileName();

    QbBillsFixture()
    {
        data::createSideDatabase(
            data::SideDatabase{accounting::qbBillsFileName(), {accounting::qbInvoicesTableDef()}, true},
            bills);
        w.session->settings.qbBillsDbPath = bills;
    }
    // A pending bill of "Acme Foods", invoice "INV-<reference>" of 2024-03-05 due 2024-04-04, every
    // amount 0; `more` sets or replaces fields.
    static db::Row billRow(std::int32_t reference, const db::Row& more = {})
    {
        db::Row r{{QStringLiteral("QB_Reference"), reference},
                  {QStringLiteral("PO_Number"), 1000 + reference},
                  {QStringLiteral("QB_VendorName"), QStringLiteral("Acme Foods")},
                  {QStringLiteral("QB_InvoiceNumber"), QStringLiteral("INV-%1").arg(reference)},
                  {QStringLiteral("QB_InvoiceDate"), QDate(2024, 3, 5)},
                  {QStringLiteral("QB_DueDate"), QDate(2024, 4, 4)},
                  {QStringLiteral("Entry_Date"), QDate(2024, 3, 6)},
                  {QStringLiteral("Invoice_Total"), 0.0},
                  {QStringLiteral("QB_Posted"), 0}};
        for (int c = 1; c <= accounting::kBillCategories; ++c)
            r.set(accounting::purchasesField(c), 0.0);
        for (const char* charge :
             {"FreightCharge", "OtherCharge", "OtherCharge2", "Discounts", "PrepaidTax", "Special_GL_Amount"})
            r.set(QString::fromLatin1(charge), 0.0);
        r.set(QStringLiteral("Special_GL_Account"), QVariant());
        for (int i = 0; i < more.size(); ++i)
            r.set(more.names()[i], more.values()[i]);
        return r;
    }
    void addBill(std::int32_t reference, const db::Row& more = {})
    {
        db::Database::open(bills)->insert(accounting::qbInvoicesTable(), billRow(reference, more));
    }
    void setBill(std::int32_t reference, const db::Row& values)
    {
        db::Database::open(bills)->update(accounting::qbInvoicesTable(),
                                          {{QStringLiteral("QB_Reference"), reference}}, values);
    }
    QVariant billValue(std::int32_t reference, const char* field)
    {
        return db::Database::open(bills)->scalar(
            QStringLiteral("SELECT ") + QLatin1String(field) +
                QStringLiteral(" FROM QB_Invoices WHERE QB_Reference = :r"),
            {{QStringLiteral(":r"), reference}});
    }
    // The bill's order, on the open orders and the posted ones, or once posted only on the latter.
    void order(std::int32_t reference, bool onlyPosted = false)
    {
        for (const char* table : {"PO_Header", "PO_Header_Updated"})
            if (!onlyPosted || QLatin1String(table) == QLatin1String("PO_Header_Updated"))
                w.main().insert(QString::fromLatin1(table), {{QStringLiteral("PO_Number"), 1000 + reference},
                                                             {QStringLiteral("QB_Reference"), 0}});
    }
    int orderReference(const char* table, std::int32_t po)
    {
        return value::toLong(w.main().scalar(QStringLiteral("SELECT QB_Reference FROM ") +
                                                 QLatin1String(table) +
                                                 QStringLiteral(" WHERE PO_Number = :p"),
                                             {{QStringLiteral(":p"), po}}),
                             0);
    }
};

} // namespace kx::test
