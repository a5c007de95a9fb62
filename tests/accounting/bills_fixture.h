#pragma once

#include "accounting/qb_bill_entry.h"
#include "accounting/qb_bills.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::test
{

// A world with the bills database installed, and the items the bills are totalled from.
class BillsWorld : public ::testing::Test
{
protected:
    TestWorld w;
    QString bills = w.dataFolder() + accounting::qbBillsFileName();

    void SetUp() override
    {
        data::createSideDatabase(
            data::SideDatabase{accounting::qbBillsFileName(), {accounting::qbInvoicesTableDef()}, true},
            bills);
        w.session->settings.qbBillsDbPath = bills;
    }
    // An item of the sales category, numbered by its vendor, with its purchases account when given.
    void item(int number, int category, int vendorNumber = 0, const QString& purchases = {})
    {
        addItem(w.main(), number, QStringLiteral("Item"),
                {{QStringLiteral("Sales_Category"), category},
                 {QStringLiteral("Vendor_ItemNumber"), vendorNumber}});
        if (!purchases.isNull())
            w.main().insert(QStringLiteral("Inventory_GL"),
                            {{QStringLiteral("Item_Number"), number},
                             {QStringLiteral("GL_AccountName_PURCHASES"), purchases}});
    }
    // The form of a fresh bill of PO 1234 with `purchases1` in category 1 and no charges.
    accounting::BillForm form(double purchases1 = 100)
    {
        accounting::CategoryTotals t;
        t.purchases[1] = purchases1;
        const db::Row header{{QStringLiteral("PO_DeliveryCharge"), 0.0},
                             {QStringLiteral("PO_MiscCharge"), 0.0},
                             {QStringLiteral("PO_MiscCharge2"), 0.0},
                             {QStringLiteral("PO_Discounts"), 0.0},
                             {QStringLiteral("PO_PrepaidTaxes"), 0.0},
                             {QStringLiteral("Invoice_Number"), QStringLiteral(" INV-9 ")},
                             {QStringLiteral("Invoice_Date"), QDate(2026, 12, 1)}};
        return accounting::billFormFor(1234, QStringLiteral("Acme Foods"), t, header, QDate(2026, 12, 19));
    }
    std::vector<db::Row> rows()
    {
        auto b = db::Database::open(bills);
        return b->rows(QStringLiteral("SELECT * FROM QB_Invoices ORDER BY QB_Reference"));
    }
};

} // namespace kx::test
