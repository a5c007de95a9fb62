#pragma once

#include "taxes/customer_tax_sets.h"
#include "taxes/line_tax_inputs.h"

#include <QString>
#include <optional>
#include <vector>

namespace kx::taxes
{

// Whether nValue1 stands in the relation strTest ("<", ">", "=", "<=", ">=") to nValue2; any other
// text is false.
bool OTP_Compare(const QString& strTest, double nValue1, double nValue2);

// What a special rule decided for one jurisdiction of a line. Zero amounts mean no special amount.
struct SpecialRuleResult {
    double myOtherTax_Special = 0;
    double myOtherTaxCost_Special = 0;
    bool myOtherCigStamp = false;
    std::optional<TaxNotice> notice; // a malformed rule, named to the user
};

// specialRuleCalc: the first of the class's rules of the line's level whose condition holds fixes the
// jurisdiction's tax amount and tax cost, or marks the line as stamped. A per-unit rule sets taxunits,
// which the later jurisdictions of the line go on from. A malformed rule ends the walk with a notice.
SpecialRuleResult specialRuleCalc(const std::vector<TaxRuleRow>& rules, std::int32_t taxLevel,
                                  std::int32_t taxClass, const TaxItem& item, const TaxBases& bases,
                                  const Settings& settings, double& taxunits);

} // namespace kx::taxes
