#pragma once

// The statutory minimum price of cigarettes in the states that forbid selling below it.
namespace kx::common
{

// The minimum price of one item for one state: the cost less the cash and trade discount (percent),
// plus multiplier x cigarette tax and the other excise tax, plus cartage and cost of doing business
// (percents of that base, taxes included), plus the flat distributor markup; any part of a cent in
// the first four decimals raises it to the next cent. The arguments come from the state's `TaxRates`
// row (`Cash_Trade_Disc`, `CigTaxRate`, `Cartage_WS`, `CostOfBusiness_WS` or `_RET`,
// `OtherExciseTax`, `Distributor_Markup`, `ExciseTax_Multiplier`).
double calcUnfairTradePrice(double cost, double discountPercent, double cigaretteTax, double cartagePercent,
                            double costOfBusinessPercent, double otherExciseTax, double distributorMarkup,
                            double exciseTaxMultiplier);

} // namespace kx::common
