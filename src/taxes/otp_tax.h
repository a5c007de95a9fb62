#pragma once

#include "taxes/line_tax_inputs.h"
#include "taxes/otp_rates.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kx::taxes
{

// The line being taxed under the expanded model, as far as one jurisdiction reads it.
struct OtpLine {
    std::int32_t myOTP = 0; // the line's OTP type; 6 for cigarettes
    TaxItem item;
    TaxBases bases;
    QString dChar;
    std::int32_t orderTaxCode = 0; // the order's state code, for the state share of option 5026
    // A special rule's amount and cost; a non-zero amount replaces what the rate row gives.
    double myOtherTax_Special = 0;
    double myOtherTaxCost_Special = 0;
};

// What the line carries from one jurisdiction to the next: the tax units (the ounce, pack and
// special-unit options replace them) and the kinds of percentage bases met so far.
struct OtpCarry {
    double taxunits = 0;
    std::int32_t myOtherOptionCalc = 0; // 1 cost bases only, 2 price only, 3 both
};

// One jurisdiction's tax per unit sold.
struct OtpJurisdictionTax {
    Currency amount;
    Currency cost;
    std::uint8_t taxCalc = 0; // the option of the row applied; 0 without a row
};

// calcOTP: the other-tobacco tax of one jurisdiction from its rate rows (the first row of the type,
// else, except for cigarettes, the row of type 999). Without a row the jurisdiction charges nothing.
OtpJurisdictionTax calcOTP(const std::vector<taxes::OtpRate>& rates, const OtpLine& line,
                           const Settings& settings, OtpCarry& carry);

} // namespace kx::taxes
