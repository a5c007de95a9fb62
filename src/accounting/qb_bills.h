#pragma once

#include "data/catalogue.h"

#include <QString>

namespace kx::accounting
{

// The bills database: pending and posted QuickBooks purchase bills, one QB_Invoices row per bill. It is
// installed only where the bill feature is used; its presence switches the bill menus on.
inline QString qbBillsFileName()
{
    return QStringLiteral("qb_bills.mdb");
}
inline QString qbInvoicesTable()
{
    return QStringLiteral("QB_Invoices");
}

// A sales-category amount field: prefix followed by the category as two digits ("Purchases07").
QString categoryField(const QString& prefix, int category);
inline QString categoryField(const char* prefix, int category)
{
    return categoryField(QString::fromLatin1(prefix), category);
}
inline QString purchasesField(int category)
{
    return categoryField(QStringLiteral("Purchases"), category);
}
inline QString purchasesPoField(int category)
{
    return categoryField(QStringLiteral("PurchasesPO_"), category);
}

constexpr int kBillCategories = 12;

// The bill boxes' amount format ".00" (1234.5 as "1234.50", 0.5 as ".50"), not rounded first.
QString billAmountText(double amount);

db::TableDef qbInvoicesTableDef();

} // namespace kx::accounting
