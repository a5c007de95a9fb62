#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <cstdint>

namespace kx
{
struct Settings;
}

namespace kx::taxes
{

// The item fields the line taxes and the unfair-trade minimum read. Null reads as 0 or empty.
struct TaxItem {
    std::int32_t Sales_Category = 0;
    double Pack = 0;
    double UnitOunces = 0;
    double SpecialTaxUnits = 0;
    double Cig_Sticks = 0;
    double Retail1 = 0;
    double Vendor_ItemNumber = 0; // read as a number: the state share of option 5026 is its hundredths
    Currency NetCost;
    Currency AvgCost;
    QString Size;

    static TaxItem fromRow(const db::Row& row);
    bool isCigarette() const { return Sales_Category == 1; }
};

// The order's tax codes: 0 = no such jurisdiction.
struct OrderTaxCodes {
    std::int32_t TaxCode = 0;
    std::int32_t countyCode = 0;
    std::int32_t cityCode = 0;

    bool operator==(const OrderTaxCodes&) const = default;

    std::int32_t of(std::int32_t taxClass) const
    {
        return taxClass == 0 ? TaxCode : taxClass == 1 ? countyCode : cityCode;
    }
};

// The bases of a line's percentage taxes, per unit sold.
struct TaxBases {
    Currency wsPrice;
    Currency wsNet;
    Currency wsBase;
    Currency wsInvoiceCost;
};

// A message a tax step asks to show, with an OK button.
struct TaxNotice {
    QString text;
    QString title;
};

// Cents as the company rounds its taxes: with a rounding addend (option 5034) its own rounding, else
// half away from zero.
double roundTax(double value, const Settings& settings);

} // namespace kx::taxes
