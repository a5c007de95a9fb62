/*
 * Computes the other-tobacco tax of one jurisdiction for an order line: calcOTP picks a rate row,
 * works out amount and cost by the row's option, then lets a special rule replace both. Percent
 * options multiply one of the line's bases; the others multiply units. The same OtpCarry goes from
 * one jurisdiction to the next, so the order of calls matters.
 */
#include "taxes/otp_tax.h"

#include "common/money.h"
#include "session/settings.h"

namespace kx::taxes
{

namespace
{

const taxes::OtpRate* rateRow(const std::vector<taxes::OtpRate>& rates, std::int32_t myOTP)
{
    for (const taxes::OtpRate& r : rates)
        if (r.otpNumber == myOTP) return &r;
    // Cigarettes are taxed only where a cigarette rate is set.
    if (myOTP == taxes::cigaretteType) return nullptr;
    // The catch-all row is sought only after the whole list has shown no exact match, so the order
    // of the rows cannot let it win over a specific type.
    for (const taxes::OtpRate& r : rates)
        if (r.otpNumber == taxes::allOtherTypes) return &r;
    return nullptr;
}

bool isPercentTaxOption(std::int32_t option)
{
    return option == 2 || option == 3 || option == 4 || option == 5 || option == 7;
}

// The option-5026 state's share: the item's Vendor_ItemNumber in hundredths of the tax.
double stateShare(double value, const OtpLine& line, const Settings& settings)
{
    if (!settings.customerRetailRoundingOn || line.orderTaxCode != settings.customerRetailRoundingCode)
        return value;
    const double factor = line.item.Vendor_ItemNumber / 100;
    // A factor of zero keeps the full value instead of wiping out the tax.
    return factor != 0 ? roundTax(factor * value, settings) : value;
}

} // namespace

OtpJurisdictionTax calcOTP(const std::vector<taxes::OtpRate>& rates, const OtpLine& line,
                           const Settings& settings, OtpCarry& carry)
{
    OtpJurisdictionTax tax;
    const taxes::OtpRate* row = rateRow(rates, line.myOTP);
    if (!row) return tax;

    const double rate = line.myOTP == taxes::cigaretteType
                            ? row->rate.toDouble() / taxes::sticksPerCigaretteRate
                            : row->rate.toDouble();
    const std::int32_t option = row->option;
    tax.taxCalc = static_cast<std::uint8_t>(option);
    const TaxItem& item = line.item;
    const TaxBases& b = line.bases;
    const bool unitSale = line.dChar == QLatin1String("U") && !item.isCigarette();
    const auto C = [&](double v) { return roundTax(v, settings); };

    double amount = 0;
    double cost = 0;
    if (isPercentTaxOption(option)) {
        std::int32_t& kinds = carry.myOtherOptionCalc;
        // The kinds only build up: option 2 in one jurisdiction gives 1, option 4 in the next
        // turns that into 3, and 3 then stays.
        if (option == 5)
            kinds = 3;
        else if (option == 4)
            kinds = kinds == 1 || kinds == 3 ? 3 : 2;
        else
            kinds = kinds == 2 || kinds == 3 ? 3 : 1;

        // The settings outrank the row's option: with otherTaxOnNet on, even an option 4 row is
        // taxed on net cost.
        if (settings.otherTaxOnNet || option == 2) {
            amount = C(rate * b.wsNet.toDouble());
        } else if (settings.otherTaxOnBase || option == 3) {
            amount = C(rate * b.wsBase.toDouble());
        } else if (option == 7) {
            amount = C(rate * b.wsInvoiceCost.toDouble());
        } else {
            amount = stateShare(C(rate * b.wsPrice.toDouble()), line, settings);
            if (settings.otherTaxOnPriceCost || option == 5) {
                const Currency base = settings.useNetCost && item.NetCost != Currency() ? b.wsNet : b.wsBase;
                cost = stateShare(C(rate * base.toDouble()), line, settings);
            }
        }
    } else {
        double& units = carry.taxunits;
        switch (option) {
        case 1:
        case 8:
            units = unitSale ? item.UnitOunces : item.UnitOunces * item.Pack;
            if (option == 8) units = common::ceilWhole(units);
            break;
        case 6:
            units = unitSale ? 1 : item.Pack;
            break;
        case 9:
            // A unit sale takes its part of the pack's special units, so 5 units in a pack of 4
            // give 1.25; a pack of zero gives 0 and avoids the division.
            units = !unitSale ? item.SpecialTaxUnits
                              : (item.Pack != 0 ? common::roundCents(item.SpecialTaxUnits / item.Pack) : 0);
            break;
        // Option 0 sets no units of its own and taxes those already in the carry.
        default:
            break;
        }
        const double breakPoint = row->breakPoint.toDouble();
        if ((option == 1 || option == 8) && breakPoint != 0 && units > breakPoint)
            amount =
                common::roundCents(C(breakPoint * rate) + C((units - breakPoint) * row->rate2.toDouble()));
        else
            amount = C(units * rate);
        cost = amount;
    }

    if (line.myOtherTax_Special != 0) {
        amount = line.myOtherTax_Special;
        cost = line.myOtherTaxCost_Special;
    }
    // This has to follow the special rule: where cost is not taxed separately, it must equal the
    // final amount, including one that the rule has just replaced.
    if (!settings.otherTaxOnPriceCost && option != 5) cost = amount;
    tax.amount = Currency::fromNumber(amount);
    tax.cost = Currency::fromNumber(cost);
    return tax;
}

} // namespace kx::taxes
