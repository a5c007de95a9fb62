#pragma once

#include "common/import_checks.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace kx::orders
{

// What one line carries. Its amounts (the quantity times its price, cost or retail, and its taxes) and
// the order's totals are money with four places; at most 99,999,999 units at a price of at most
// 999,999.99 keep any line far inside that range, where a larger entry would overflow the totals.
// Imports are held to the same quantity (common::kLargestLineQuantity).
constexpr double kLargestLineQuantity = common::kLargestLineQuantity;
constexpr double kLargestLinePrice = common::kLargestLinePrice;
// The refusals of an entry beyond them.
QString quantityTooLarge();
QString priceTooLarge();

// One Order_Detail row as line creation builds it. Fields held as std::optional stay Null on the row
// until some step writes them (a temporary item has no size, a line without a code no delivery code);
// the others are written on every new line.
struct OrderLine {
    // Identity and quantities
    std::int32_t Order_Number = 0;
    std::int32_t Line_Number = 0;
    std::int32_t Item_Number = 0;
    double Quantity_Ordered = 0;
    double Quantity_Shipped = 0;
    bool Confirmed = false;

    // Item data copied at entry
    QString Description;
    QString Description50;
    std::optional<QString> Size;
    std::int32_t Pack = 0;
    QString Section;
    QString Location; // a copy of the item's location, kept as text
    std::int32_t Cig_Pack = 0;
    double Cig_Sticks = 0;
    double Cig_SticksLive = 0;
    std::int16_t Sales_Category = 0;
    std::int32_t Price_Class = 0;
    QString Price_Subclass;
    std::int32_t Cig_Total = 0;
    QDate Date_LastChange;
    std::int32_t Primary_Vendor = 0;
    QString UPC_Number;
    double RetailUPC = 0;
    std::int32_t GL_Special = 0;
    std::int16_t Promo_Code = 0;
    std::optional<QString> Promotion;
    std::int32_t OTP_Level = 0;
    QString Item_Message;
    QString Item_MessageX;
    std::int32_t Points = 0;
    std::int32_t Promo_Number = 0;
    // Units of the item's special the line was counted down by, and that special's row
    // (Inventory_Specials.Special_ID); a change or deletion gives them back to that row.
    double Special_Units = 0;
    std::int32_t Special_ID = 0;

    // Delivery, tax status and flags
    std::optional<QString> Delivery_Code;
    std::optional<bool> Delivered;
    bool Taxable = false;
    std::optional<bool> Credit_ReturnToStock;
    std::int32_t Override_Code = 0;
    bool DirectShip = false;
    std::optional<double> Inventory_Stamped;
    bool CigStamp = false;

    // Prices, costs and amounts per unit of the line's quantity
    Currency Price;
    Currency Price_Reference;
    std::optional<double> Retail;
    Currency Cost;
    Currency NetCost;
    Currency BaseCost;
    Currency Invoice_Cost;
    Currency AvgCost;
    Currency AvgCostCompare;
    Currency OffInvoice_Amount;
    double OffInvoice_Cost = 0;
    double FairTrade_Minimum = 0;
    double DepositAmount = 0;
    std::optional<Currency> Other_Charge;
    std::optional<Currency> Sales_Tax;
    Currency Cig_PrepaidTax;

    // Tobacco taxes per unit, by jurisdiction
    enum Place { State = 0, County = 1, City = 2 };
    std::array<double, 3> Cigarette_Tax{};            // Cigarette_Tax_State, _County, _City
    std::array<std::array<double, 3>, 5> Other_Tax{}; // Other_Tax01_State .. Other_Tax05_City: [level - 1]
    std::array<Currency, 3> OTP_Amount{};             // OTP_Amount_State, _County, _City
    std::int32_t OTP_CalcOption = 0;
    std::array<std::uint8_t, 3> TaxCalcType{}; // TaxCalcType_State, _County, _City
    std::int16_t TaxAddedToPrice = 0;
    std::int16_t TaxAddedToCost = 0;
};

// The row to insert: every field line creation writes, and Null where an optional field was left unset.
db::Row orderLineRow(const OrderLine& line);
// The same row inserted into Order_Detail, its values bound straight from the line.
void insertOrderLine(db::Database& db, const OrderLine& line);

// The fields of a stored row, Null read as 0, empty text or an unset optional.
// A column the row does not hold reads as Null (a narrower SELECT).
OrderLine orderLineFromRow(const db::Row& row);

} // namespace kx::orders
