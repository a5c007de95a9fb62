#include "pricing/price_adjustments.h"

#include "common/text.h"
#include "platform/error.h"
#include "platform/format.h"
#include "db/row_values.h"

namespace kx::pricing
{

namespace rv = rowValue;

namespace
{
constexpr int kValidationRule = 3317;

db::Params customerParam(std::int32_t customer)
{
    return {{QStringLiteral(":c"), customer}};
}

AdjustmentGridRow gridRowOf(const db::Row& r)
{
    return {CustPricingRow::fromRow(r), rv::text(r, QStringLiteral("pcatDesc"))};
}
} // namespace

std::vector<AdjustmentChoice> adjustmentChoices(db::Database& db, bool byDescription)
{
    std::vector<AdjustmentChoice> out;
    const QString order =
        byDescription ? QStringLiteral("Class_Desc, Price_Class") : QStringLiteral("Price_Class");
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes WHERE "
                                "UPPER(COALESCE(Class_Desc, '')) <> 'UNASSIGNED' ORDER BY ") +
                 order)) {
        const std::int32_t c = rv::whole(r, QStringLiteral("Price_Class"));
        out.push_back(
            {common::zeroPadLeft(c, 3) + QStringLiteral(": ") + rv::text(r, QStringLiteral("Class_Desc")),
             c});
    }
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category"))) {
        const std::int32_t c = rv::whole(r, QStringLiteral("Sales_Category"));
        out.push_back({QStringLiteral("%1: %2 | %3")
                           .arg(1000 + c)
                           .arg(common::zeroPadLeft(c, 2), rv::text(r, QStringLiteral("Category_Desc"))),
                       1000 + c});
    }
    return out;
}

std::vector<AdjustmentGridRow> customerAdjustments(db::Database& db, std::int32_t customer)
{
    std::vector<AdjustmentGridRow> out;
    for (const db::Row& r :
         db.rows(QStringLiteral(
                     "SELECT p.Price_Class, p.Price_Level, p.Price_Adjustment, p.Price_Adj_Pct, "
                     "p.Retail_Level, p.RetailAmount, c.Price_Class AS Known, c.Class_Desc AS pcatDesc "
                     "FROM Cust_Pricing p LEFT JOIN Price_Classes c ON c.Price_Class = p.Price_Class "
                     "WHERE p.C_Number = :c ORDER BY p.Price_Class"),
                 customerParam(customer))) {
        AdjustmentGridRow row = gridRowOf(r);
        // A row of a whole sales category has no price class.
        if (r.isNull(QStringLiteral("Known")))
            row.description = QStringLiteral("CATEGORY %1").arg(row.values.Price_Class - 1000);
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<AdjustmentGridRow> accountAdjustments(db::Database& db, std::int32_t account)
{
    std::vector<AdjustmentGridRow> out;
    for (const db::Row& r :
         db.rows(QStringLiteral(
                     "SELECT p.Price_Class, p.Price_Level, p.Price_Adjustment, p.Price_Adj_Pct, "
                     "p.Retail_Level, p.RetailAmount, c.Class_Desc AS pcatDesc FROM Cust_Pricing p "
                     "INNER JOIN Price_Classes c ON c.Price_Class = p.Price_Class WHERE p.C_Number = :c "
                     "ORDER BY p.Price_Class"),
                 customerParam(account)))
        out.push_back(gridRowOf(r));
    return out;
}

std::vector<std::int32_t> addAdjustments(db::Database& db, std::int32_t customer,
                                         const std::vector<std::int32_t>& codes)
{
    std::vector<std::int32_t> present;
    db::Transaction tx(db);
    for (const std::int32_t code : codes) {
        if (db.first(QStringLiteral("SELECT 1 FROM Cust_Pricing WHERE C_Number = :c AND Price_Class = :k"),
                     {{QStringLiteral(":c"), customer}, {QStringLiteral(":k"), code}})) {
            present.push_back(code);
            continue;
        }
        db.insert(QStringLiteral("Cust_Pricing"),
                  {{QStringLiteral("C_Number"), customer}, {QStringLiteral("Price_Class"), code}});
    }
    tx.commit();
    return present;
}

void deleteAdjustments(db::Database& db, std::int32_t customer, const std::vector<std::int32_t>& classes)
{
    db::Transaction tx(db);
    for (const std::int32_t c : classes)
        db.execute(QStringLiteral("DELETE FROM Cust_Pricing WHERE Price_Class = :k AND C_Number = :c"),
                   {{QStringLiteral(":k"), c}, {QStringLiteral(":c"), customer}});
    tx.commit();
}

void changeAdjustment(db::Database& db, std::int32_t customer, const CustPricingRow& v)
{
    if (v.Price_Level < 1 || v.Price_Level > 19)
        throw Error(kValidationRule, QStringLiteral("Valid Entries: 1 thru 19 - 'ESC' to Cancel"));
    if (v.Retail_Level < 0 || v.Retail_Level > 99)
        throw Error(kValidationRule, QStringLiteral("Valid Entries: 0 thru 99 - 'ESC' to Cancel"));
    db.execute(
        QStringLiteral("UPDATE Cust_Pricing SET Price_Level = :l, Price_Adjustment = :a, Price_Adj_Pct = :p, "
                       "Retail_Level = :r, RetailAmount = :m WHERE C_Number = :c AND Price_Class = :k"),
        {{QStringLiteral(":l"), v.Price_Level},
         {QStringLiteral(":a"), v.Price_Adjustment.toDouble()},
         {QStringLiteral(":p"), v.Price_Adj_Pct ? -1 : 0},
         {QStringLiteral(":r"), v.Retail_Level},
         {QStringLiteral(":m"), v.RetailAmount.toDouble()},
         {QStringLiteral(":c"), customer},
         {QStringLiteral(":k"), v.Price_Class}});
}

CopySource copySource(db::Database& db, std::int32_t current, std::int32_t source)
{
    if (source == current)
        return {std::nullopt,
                QStringLiteral("You are currently in customer number %1. Copy not allowed.").arg(source),
                QStringLiteral("Copy Pricing")};
    const auto row =
        db.first(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :c"), customerParam(source));
    if (!row)
        return {std::nullopt, QStringLiteral("Customer number: %1 was not found.").arg(source),
                QStringLiteral("Customer Not Found")};
    return {rv::text(*row, QStringLiteral("C_Name")), {}, {}};
}

void copyAdjustments(db::Database& db, std::int32_t source, std::int32_t target)
{
    db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM Cust_Pricing WHERE C_Number = :c"), customerParam(target));
    db.execute(
        QStringLiteral("INSERT INTO Cust_Pricing (C_Number, Price_Class, Price_Level, Price_Adjustment, "
                       "Price_Adj_Pct, Retail_Level, RetailAmount) SELECT :t, Price_Class, Price_Level, "
                       "Price_Adjustment, Price_Adj_Pct, Retail_Level, RetailAmount FROM Cust_Pricing "
                       "WHERE C_Number = :c"),
        {{QStringLiteral(":t"), target}, {QStringLiteral(":c"), source}});
    tx.commit();
}

std::optional<ClassFirstItem> firstItemOfClass(db::Database& db, std::int32_t priceClass)
{
    const auto r =
        db.first(QStringLiteral("SELECT Item_Number, Description, Price1, Price2, Price3, Price4, BaseCost "
                                "FROM Inventory WHERE Price_Class = :k ORDER BY Item_Number"),
                 {{QStringLiteral(":k"), priceClass}});
    if (!r) return std::nullopt;
    ClassFirstItem item;
    item.Item_Number = rv::whole(*r, QStringLiteral("Item_Number"));
    item.Description = rv::text(*r, QStringLiteral("Description"));
    for (int n = 1; n <= 4; ++n)
        item.price[static_cast<std::size_t>(n)] = rv::number(*r, QStringLiteral("Price%1").arg(n));
    item.BaseCost = rv::number(*r, QStringLiteral("BaseCost"));
    return item;
}

QString firstItemText(const QString& entry, const ClassFirstItem& item)
{
    const QString cr = QStringLiteral("\r\r");
    QString text = entry + cr + QStringLiteral("Item: %1  %2").arg(item.Item_Number).arg(item.Description);
    for (int n = 1; n <= 4; ++n)
        text += cr + QStringLiteral("Price Level %1:  ").arg(n) +
                value::formatNumber(item.price[static_cast<std::size_t>(n)], QStringLiteral("##0.00"));
    return text + cr + QStringLiteral("Base Cost:      ") +
           value::formatNumber(item.BaseCost, QStringLiteral("##0.00"));
}

QString pricingAccountName(db::Database& db, std::int32_t account, std::int32_t current)
{
    const auto row =
        db.first(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :c"), customerParam(account));
    if (!row) return QStringLiteral("N/A");
    if (account == current) return QStringLiteral("N/A - Same as current account");
    return rv::text(*row, QStringLiteral("C_Name"));
}

std::optional<AdjustmentCustomer> adjustmentCustomer(db::Database& db, std::int32_t customer)
{
    const auto row =
        db.first(QStringLiteral("SELECT C_Number, C_Name, C_PricingAccount, C_AuthorizedOnly FROM "
                                "Customer WHERE C_Number = :c"),
                 customerParam(customer));
    if (!row) return std::nullopt;
    return AdjustmentCustomer{customer, rv::text(*row, QStringLiteral("C_Name")),
                              rv::whole(*row, QStringLiteral("C_PricingAccount")),
                              rv::flag(*row, QStringLiteral("C_AuthorizedOnly"))};
}

} // namespace kx::pricing
