/*
 * Works out what one item costs one customer on a price list: price, retail, case price, taxes and
 * cost. The customer, tax rates and list-wide switches are read once into a PriceListContext,
 * which getPrice then takes as read-only along with a ListItem and the options. Each getPrice call
 * builds its own ListPricing, whose steps change one shared result in a fixed order: contract or
 * adjusted price, case price, taxes, unfair-trade minimum, prepaid tax, cost in place of retail,
 * final rounding. Later steps read amounts left by earlier ones, so changing the order changes the
 * price.
 */
#include "pricelists/list_price.h"

#include "common/money.h"
#include "common/unfair_trade.h"
#include "platform/convert.h"
#include "db/row_values.h"
#include "session/settings.h"
#include "taxes/otp_tax.h"

#include <cmath>

namespace kx::pricelists
{

using namespace kx::pricing;

namespace rv = rowValue;

ListItem ListItem::fromRow(const db::Row& r)
{
    ListItem item;
    item.price = PriceItem::fromRow(r);
    item.tax = taxes::TaxItem::fromRow(r);
    item.Invoice_Cost = rv::money(r, QStringLiteral("Invoice_Cost"));
    item.I_Field02 = rv::whole(r, QStringLiteral("I_Field02"));
    item.Cig_Pack = rv::whole(r, QStringLiteral("Cig_Pack"));
    return item;
}

std::optional<ListItem> loadListItem(db::Database& db, std::int32_t item)
{
    // The query text is built once and reused. The LEFT JOIN keeps an item that has no
    // Inventory_ExpandPrice row, and only Price10 to Price19 are taken from that table, so its
    // Item_Number does not appear a second time in the row.
    static const QString sql = [] {
        QString levels;
        for (int level = 10; level <= 19; ++level)
            levels += QStringLiteral(", Inventory_ExpandPrice.Price%1").arg(level);
        return QStringLiteral("SELECT Inventory.*%1 FROM Inventory LEFT JOIN Inventory_ExpandPrice "
                              "ON Inventory.Item_Number = Inventory_ExpandPrice.Item_Number "
                              "WHERE Inventory.Item_Number = :n")
            .arg(levels);
    }();
    const std::optional<db::Row> row = db.first(sql, {{QStringLiteral(":n"), item}});
    if (!row) return std::nullopt;
    return ListItem::fromRow(*row);
}

// Gathers what is the same for every item of a list, so that pricing an item needs no query of its
// own. A customer without a row gives nullopt; missing tax, prepaid or settings rows are tolerated
// and leave their part of the context at its initial values.
std::optional<PriceListContext> loadPriceListContext(db::Database& db, const Settings& settings,
                                                     std::int32_t customer)
{
    const std::optional<db::Row> row = db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :c"),
                                                {{QStringLiteral(":c"), customer}});
    if (!row) return std::nullopt;
    PriceListContext ctx;
    ctx.pricing.customer = PricingCustomer::fromRow(*row);
    // The customer must already be in ctx.pricing here, as these two calls are handed nothing else
    // that tells them whose pricing to load.
    getCustPricing(db, settings, ctx.pricing);
    getCustAuthorized(db, settings, ctx.pricing);
    ctx.codes = {rv::whole(*row, QStringLiteral("C_SalesTaxCode")),
                 rv::whole(*row, QStringLiteral("C_Field01")), rv::whole(*row, QStringLiteral("C_Field02"))};
    // Only expandedTaxes reads these sets, and it runs only under tax model 2.
    if (settings.otpTaxModel == 2) taxes::loadCustomerTaxSets(db, settings, row, ctx.otpSets);

    // The order is fixed: position 0, 1 and 2 must match the state, county and city numbering of
    // codes.of and the passes of legacyTaxes, which index codeRates the same way.
    static const std::array<QString, 3> tables = {
        QStringLiteral("TaxRates"), QStringLiteral("TaxRates_County"), QStringLiteral("TaxRates_City")};
    for (std::size_t c = 0; c < tables.size(); ++c) {
        const std::int32_t code = ctx.codes.of(static_cast<std::int32_t>(c));
        if (code == 0) continue;
        const std::optional<db::Row> rates =
            db.first(QStringLiteral("SELECT * FROM %1 WHERE TaxCode = :t").arg(tables[c]),
                     {{QStringLiteral(":t"), code}});
        if (!rates) continue;
        ctx.codeRates[c] = taxes::TaxCodeRates::fromRow(*rates);
        // The unfair-trade figures come from the state's row alone; county and city rows supply
        // only their tax rates.
        if (c != 0) continue;
        UnfairTradeData& ut = ctx.unfairTrade;
        ut.cashTradeDisc = rv::number(*rates, QStringLiteral("Cash_Trade_Disc"));
        ut.cigTaxRate = rv::number(*rates, QStringLiteral("CigTaxRate"));
        ut.cartage = rv::number(*rates, QStringLiteral("Cartage_WS"));
        ut.costOfBusiness = rv::number(*rates, QStringLiteral("CostOfBusiness_WS"));
        ut.otherExciseTax = rv::number(*rates, QStringLiteral("OtherExciseTax"));
        ut.distributorMarkup = rv::number(*rates, QStringLiteral("Distributor_Markup"));
        ut.exciseTaxMultiplier = rv::number(*rates, QStringLiteral("ExciseTax_Multiplier"));
        // This column is used as a selector, not an amount: unfairTradeMinimum takes 8 as net
        // cost, 9 as base cost and any other value as the first cost that is not zero.
        ut.costLevel = rv::whole(*rates, QStringLiteral("Cartage_RET"));
    }

    // The prepaid tax is the New York distributors' alone.
    if (const std::optional<db::Row> ny =
            settings.settingsPricingOption.startsWith(QStringLiteral("NY"))
                ? db.first(QStringLiteral("SELECT Tax10, Tax20, Tax25 FROM NYS_SalesTax"))
                : std::nullopt) {
        ctx.nyTax10 = rv::money(*ny, QStringLiteral("Tax10"));
        ctx.nyTax20 = rv::money(*ny, QStringLiteral("Tax20"));
        ctx.nyTax25 = rv::money(*ny, QStringLiteral("Tax25"));
    }
    if (const std::optional<db::Row> s = db.first(QStringLiteral("SELECT * FROM Settings"))) {
        ctx.cascadeFlag = rv::flag(*s, QStringLiteral("Cascade_Pricing"));
        const QString text01 = rv::text(*s, QStringLiteral("Text01"));
        // The first character switches taxes into the cost, the second into the price: "10" adds
        // them to the cost only. A text of any other length leaves both switches as they were.
        // Only legacyTaxes looks at them.
        if (text01.size() == 2) {
            ctx.addTaxCost = text01.front() == QLatin1Char('1');
            ctx.addTaxPrice = text01.back() == QLatin1Char('1');
        }
    }
    return ctx;
}

namespace
{

Currency cur(double v)
{
    return value::toCurrency(v);
}

// Prices a single item and is then discarded. It keeps references to its inputs, so they must
// outlive it, and m_r gathers the result across the steps; a second run() on the same object would
// start from the first one's taxes.
class ListPricing
{
public:
    ListPricing(const PriceListContext& ctx, const PriceListOptions& o, const Settings& s,
                const ListItem& item)
        : m_ctx(ctx), m_o(o), m_s(s), m_item(item), m_p(item.price)
    {
    }

    ListPrice run();

private:
    double priceRound(double v) const
    {
        return m_s.roundUpPrices ? common::roundUpCents(v) : common::roundCents(v);
    }
    double price1() const { return m_p.price1(); }
    bool cigarette() const { return m_p.Sales_Category == 1; }
    void adjustedPrice();
    void expandedTaxes();
    void legacyTaxes();
    void unfairTradeMinimum();

    const PriceListContext& m_ctx;
    const PriceListOptions& m_o;
    const Settings& m_s;
    const ListItem& m_item;
    const PriceItem& m_p;
    ListPrice m_r;
    // The cost printed in place of the retail under printCost. It starts as net or base cost and
    // grows with the taxes on the cost side.
    Currency m_costBasis;
    std::array<double, 3> m_cigTax{}; // the county and city cigarette taxes are kept
};

// The price of an item without a contract: the level price of the matching adjustment row, then
// its adjustment, then possibly the customer's default level in place of both, and last the
// retail, which may be derived from that price.
void ListPricing::adjustedPrice()
{
    const CustomerPricing& cp = m_ctx.pricing;
    const bool plus = m_s.pricingPlus && cp.customer.C_PricingAccount != 0;
    CustPricingRow row = findAdjustment(cp, m_s.pricingPlus, m_p.Price_Class, m_p.Sales_Category);
    const auto hasRow = [&](const FirstByKey<CustPricingRow>& set) {
        // Price classes and sales categories share one key space, categories being shifted by
        // 1000: category 1 is looked up as 1001.
        return (m_p.Price_Class && set.find(*m_p.Price_Class)) || set.find(1000 + m_p.Sales_Category);
    };
    // With a pricing account, the account's row (or the default row when it has none either) prices
    // whenever the customer's own set has none for the item; then the customer's default price level
    // does not apply.
    const bool accountRoad = plus && !hasRow(cp.rstCustPricing);

    const std::int32_t level = row.Price_Level;
    double levelPrice = 0;
    if (level == 9) {
        levelPrice = m_p.BaseCost.toDouble();
    } else if (level == 8) {
        levelPrice = m_p.NetCost.toDouble();
    } else {
        const std::optional<double> v = m_p.priceField(level);
        if (!v) {
            // An item without this price level falls back to price 1, and the neutral row replaces
            // the one found, so that row's adjustment and retail settings are not applied to a
            // price they were not meant for.
            row = CustPricingRow::neutral(row.Price_Class);
            levelPrice = price1();
        } else {
            levelPrice = *v;
        }
        if (levelPrice == 0) {
            // With cascading on, a level below 5 steps down to the first price that is not zero:
            // level 3 with Price3 at 0 and Price2 at 12.50 gives 12.50. Otherwise an empty level
            // takes price 1. Cost levels 8 and 9 never come here, so a cost of 0 stays 0.
            if (m_ctx.cascadeFlag && row.Price_Level < 5)
                for (int l = row.Price_Level; l >= 1 && levelPrice == 0; --l)
                    levelPrice = m_p.priceField(l).value_or(0);
            else
                levelPrice = price1();
        }
    }
    const QString& mode = m_s.settingsPricingOption;
    // In these two modes the level "price" is a percentage on top of cost: a cost of 10.00 and a
    // level value of 5 give 10.50.
    if (mode == QLatin1String("MUN") || mode == QLatin1String("MUB")) {
        const double cost = (mode == QLatin1String("MUN") ? m_p.NetCost : m_p.BaseCost).toDouble();
        levelPrice = common::roundCents(cost + cost * levelPrice / 100);
    }
    levelPrice = cur(levelPrice).toDouble();
    m_r.wsPrice = cur(levelPrice);

    const double adjustment = m_o.ignoreAdj ? 0 : row.Price_Adjustment.toDouble();
    if (adjustment != 0) {
        // The same adjustment of 20 on a level price of 8.00 gives 10.00 as a margin (8 / 0.8),
        // 9.60 as a percentage and 28.00 as an amount. The margin reading needs a cost level, 8 or
        // 9, as well as the setting.
        const bool margin =
            (row.Price_Level == 8 || row.Price_Level == 9) && row.Price_Adj_Pct && m_s.percentMarginPricing;
        if (margin) {
            // A margin of 100 % or more has no price: the level price stands.
            const double divisor = 1 - adjustment / 100;
            if (divisor > 0) m_r.wsPrice = cur(priceRound(levelPrice / divisor));
        } else if (row.Price_Adj_Pct) {
            m_r.wsPrice = cur(levelPrice + levelPrice * adjustment / 100);
        } else {
            m_r.wsPrice = cur(levelPrice + adjustment);
        }
    }

    const PricingCustomer& c = cp.customer;
    // The default level replaces the price outright, adjustment included; an empty level gives
    // price 1. Cigarettes are left out when markupCategory1 is set.
    if (!accountRoad && !m_s.markupFlags.isEmpty() && m_s.markupPerCustomer != 0 &&
        !(cigarette() && m_s.markupCategory1 != 0) && c.PriceLevel_Default != 0) {
        const double v = m_p.priceField(c.PriceLevel_Default).value_or(0);
        m_r.wsPrice = cur(v != 0 ? v : price1());
    }

    // A fixed retail amount wins. Otherwise Retail_Level 1 to 3 picks one of the item's own
    // retails, and 4 to 99 is a margin percent from which the retail is worked out.
    if (row.RetailAmount != Currency()) {
        m_r.wsRetail = row.RetailAmount;
    } else if (row.Retail_Level <= 0) {
        m_r.wsRetail = Currency();
    } else if (row.Retail_Level < 4) {
        m_r.wsRetail = m_p.retail[static_cast<std::size_t>(row.Retail_Level)];
    } else if (row.Retail_Level >= 100 || m_p.Pack == 0) {
        // No margin retail at 100 % or more, nor per unit of an empty pack.
        m_r.wsRetail = Currency();
    } else {
        // Turns the pack price into a unit retail that leaves the margin, with part cents going
        // up: price 14.00, level 30 and pack 12 give 20.00, then 1.6667, then 1.67. Adding 0.009
        // before the floor leaves whole cents alone, so 2.00 stays 2.00.
        Currency r = cur(m_r.wsPrice.toDouble() / ((100.0 - row.Retail_Level) / 100));
        r = cur(r.toDouble() / m_p.Pack);
        m_r.wsRetail = cur(std::floor(decimal15((r.toDouble() + 0.009) * 100)) / 100);
    }
}

void ListPricing::expandedTaxes()
{
    if (cigarette()) m_r.otpLevel = taxes::cigaretteType;
    if (m_r.otpLevel == 0) return;
    // The line taxes' own jurisdiction rule, as for a case sale at the list's price and costs.
    taxes::OtpLine line;
    line.myOTP = m_r.otpLevel;
    line.item = m_item.tax;
    // The bases are fixed before the loop and the taxes are summed in t, so no jurisdiction taxes
    // another's tax. Adding to wsPrice inside the loop would not change these bases, but would
    // blur that rule.
    line.bases = {m_r.wsPrice, m_r.wsNet, m_r.wsBase, m_r.wsInvoiceCost};
    line.orderTaxCode = m_ctx.codes.TaxCode;
    // One carry serves all jurisdictions, so the units left by one are what the next starts with;
    // the last value goes back into the result.
    taxes::OtpCarry carry{m_r.otpUnits, 0};
    Currency t;
    for (std::int32_t c = taxes::StateClass; c <= taxes::CityClass; ++c) {
        if (m_ctx.codes.of(c) == 0) continue;
        const auto j = static_cast<std::size_t>(c);
        m_r.otpAmount[j] = taxes::calcOTP(m_ctx.otpSets.otpRates(c), line, m_s, carry).amount;
        t += m_r.otpAmount[j];
    }
    m_r.otpUnits = carry.taxunits;
    m_costBasis += t;
    m_r.itemTaxCost += t.toDouble();
    m_r.wsPrice += t;
    if (m_r.wsCasePrice != Currency() && m_s.priceListCasePrice) m_r.wsCasePrice += t;
    m_r.totalTaxes += t;
    m_r.itemTaxPrice += t.toDouble();
}

// Runs state, county and city in turn, each adding the cigarette tax by sticks and then the tax of
// the item's level. With taxes added to the price, a rate on the price also covers what is already
// in it: 100.00 with 10 % state and 5 % county gives 10.00, then 5.50 on 110.00.
void ListPricing::legacyTaxes()
{
    const auto cents = [](double v) { return cur(common::roundCents(v)); };
    const taxes::TaxItem& ti = m_item.tax;
    const std::int32_t level = m_r.otpLevel;
    const bool hasLevel = level >= 1 && level <= 5;
    // An item without a level from 1 to 5 points at slot 0 merely to keep the index valid; the
    // loop skips the level tax before using it.
    const auto slot = static_cast<std::size_t>(hasLevel ? level - 1 : 0);
    // The state's option decides the tax base for all three passes, while the rate and the percent
    // flag come from each pass's own row.
    const std::int32_t option = m_ctx.codeRates[0].levels[slot].option;
    for (std::size_t pass = 0; pass < 3; ++pass) {
        const taxes::TaxCodeRates& rates = m_ctx.codeRates[pass];
        // The rate is per 200 sticks: 200 sticks at 4.35 give 4.35, and 100 sticks give 2.18.
        const Currency cig = cents(ti.Cig_Sticks * rates.CigTaxRate / 200);
        if (cigarette() && rates.CigTaxRate != 0) {
            // Kept even when neither switch adds the tax, because the unfair-trade minimum needs
            // the county and city amounts anyway.
            m_cigTax[pass] = cig.toDouble();
            if (m_ctx.addTaxCost) {
                m_costBasis += cig;
                m_r.itemTaxCost += cig.toDouble();
            }
            if (m_ctx.addTaxPrice) {
                m_r.wsPrice += cig;
                m_r.totalTaxes += cig;
                m_r.itemTaxPrice += cig.toDouble();
            }
        }
        if (!hasLevel) continue;

        const taxes::TaxCodeRates::Level& l = rates.levels[slot];
        const double rate = l.rate;
        std::array<Currency, 7> pTax{};
        // The option-5026 state's share, in the state pass only.
        const auto share = [&](Currency v) {
            if (pass != 0 || !m_s.customerRetailRoundingOn ||
                m_ctx.codes.TaxCode != m_s.customerRetailRoundingCode)
                return v;
            const double f = ti.Vendor_ItemNumber / 100;
            return f != 0 ? cents(v.toDouble() * f) : v;
        };
        if (l.pct) {
            if (option == 2 || m_s.otherTaxOnNet) {
                m_r.otpTax = cents(m_r.wsNet.toDouble() * rate);
                m_r.otpTaxCost = m_r.otpTax;
            } else if (option == 3 || m_s.otherTaxOnBase) {
                m_r.otpTax = cents(m_r.wsBase.toDouble() * rate);
                m_r.otpTaxCost = m_r.otpTax;
            } else {
                m_r.otpTax = share(cents(m_r.wsPrice.toDouble() * rate));
                // Price levels 1 to 6 get their own tax only when the tax is a percentage of the
                // price; in the other cases pTax stays zero and pTaxT does not grow.
                for (int n = 1; n <= 6; ++n)
                    pTax[static_cast<std::size_t>(n)] = cents(m_p.priceField(n).value_or(0) * rate);
                if (option == 5 || m_s.otherTaxOnPriceCost) {
                    const Currency base = m_r.wsNet != Currency() && m_s.useNetCost ? m_r.wsNet : m_r.wsBase;
                    m_r.otpTaxCost = share(cents(base.toDouble() * rate));
                } else {
                    m_r.otpTaxCost = Currency();
                }
            }
        } else {
            // A tax per unit: option 1 counts ounces, option 6 pieces, and others keep the stick
            // count set in run(). With 1.2 ounces, a pack of 5 and a rate of 0.50, 6 units give
            // 3.00.
            if (option == 1) m_r.otpUnits = ti.UnitOunces * ti.Pack;
            if (option == 6) m_r.otpUnits = ti.Pack;
            m_r.otpTax = cents(m_r.otpUnits * rate);
            m_r.otpTaxCost = m_r.otpTax;
        }
        if (m_ctx.addTaxCost) {
            const Currency costSide = option == 5 || m_s.otherTaxOnPriceCost ? m_r.otpTaxCost : m_r.otpTax;
            m_costBasis += costSide;
            m_r.itemTaxCost += costSide.toDouble();
        }
        if (m_ctx.addTaxPrice) {
            m_r.wsPrice += m_r.otpTax;
            if (pass == 2 && m_r.wsCasePrice != Currency() && m_s.priceListCasePrice)
                m_r.wsCasePrice += m_r.otpTax;
            m_r.totalTaxes += m_r.otpTax;
            for (std::size_t n = 1; n <= 6; ++n)
                m_r.pTaxT[n] += pTax[n];
            m_r.itemTaxPrice += m_r.otpTax.toDouble();
        }
    }
}

// Lifts a cigarette price to the legal minimum, never lowers it. It must follow the taxes, since
// it compares the price with them in it and uses the amounts legacyTaxes kept.
void ListPricing::unfairTradeMinimum()
{
    if (!m_s.categoryOnePricing || !cigarette()) return;
    const UnfairTradeData& ut = m_ctx.unfairTrade;
    const Currency cost = ut.costLevel == 8                   ? m_p.NetCost
                          : ut.costLevel == 9                 ? m_p.BaseCost
                          : m_item.Invoice_Cost != Currency() ? m_item.Invoice_Cost
                          : m_p.NetCost != Currency()         ? m_p.NetCost
                                                              : m_p.BaseCost;
    m_r.utCost = cost.toDouble();
    // The state's cigarette tax is left out of this sum because its rate goes to the calculation
    // separately.
    m_r.utExciseTax = ut.otherExciseTax + m_cigTax[1] + m_cigTax[2];
    const double minimum = common::calcUnfairTradePrice(m_r.utCost, ut.cashTradeDisc, ut.cigTaxRate,
                                                        ut.cartage, ut.costOfBusiness, m_r.utExciseTax,
                                                        ut.distributorMarkup, ut.exciseTaxMultiplier);
    if (m_r.wsPrice.toDouble() < minimum) {
        m_r.wsPrice = cur(minimum);
        m_r.utMinimumApplied = true;
    }
}

ListPrice ListPricing::run()
{
    m_r.wsBase = m_p.BaseCost;
    m_r.wsNet = m_p.NetCost;
    m_r.wsInvoiceCost = m_item.Invoice_Cost;
    m_costBasis = m_s.useNetCost && m_p.NetCost != Currency() ? m_p.NetCost : m_p.BaseCost;

    // A contract settles both price and retail, so adjustments, default level and margin retail
    // are skipped; taxes and later steps still apply.
    const ContractFound contract = findContract(m_ctx.pricing, m_s.pricingPlus, m_p.Item_Number);
    if (contract.row) {
        ContractBasis basis;
        for (int n = 1; n <= 6; ++n)
            basis.price[static_cast<std::size_t>(n)] = m_p.priceField(n).value_or(0);
        basis.baseCost = m_p.BaseCost.toDouble();
        basis.netCost = m_p.NetCost.toDouble();
        m_r.wsPrice = contractPrice(*contract.row, basis, m_s.roundUpPrices);
        m_r.wsRetail = contract.row->Item_Retail;
    } else {
        adjustedPrice();
    }

    m_r.otpLevel = m_item.I_Field02;
    m_r.otpUnits = m_item.tax.Cig_Sticks;
    if (m_s.priceListCasePrice) {
        // The discount is a fraction, taken from the price before tax: 0.05 on 20.00 gives 19.00.
        // Without a discount the case price stays zero, which the tax steps read as "no case
        // price".
        if (m_p.CaseDiscount_Pct != 0)
            m_r.wsCasePrice = cur(m_r.wsPrice.toDouble() - m_p.CaseDiscount_Pct * m_r.wsPrice.toDouble());
        m_r.wsCasePrice = cur(priceRound(m_r.wsCasePrice.toDouble()));
    }

    if (m_o.includeTax) {
        if (m_s.otpTaxModel == 2)
            expandedTaxes();
        else
            legacyTaxes();
        unfairTradeMinimum();
    }

    if (m_o.includePrepaidTax && cigarette()) {
        // Any pack size other than 10 or 25 counts as 20. The tax is per pack, so 200 sticks in
        // packs of 20 at 1.00 add 10.00, on top of a price already raised to the minimum.
        const int pack = m_item.Cig_Pack == 10 || m_item.Cig_Pack == 25 ? m_item.Cig_Pack : 20;
        const Currency tax = pack == 10 ? m_ctx.nyTax10 : pack == 25 ? m_ctx.nyTax25 : m_ctx.nyTax20;
        m_r.wsPrice = cur(m_r.wsPrice.toDouble() + tax.toDouble() * m_item.tax.Cig_Sticks / pack);
    }
    // Has to come after the taxes, so that the printed cost includes those added to m_costBasis.
    if (m_o.printCost) m_r.wsRetail = m_costBasis;
    m_r.wsPrice = cur(priceRound(m_r.wsPrice.toDouble()));
    return m_r;
}

} // namespace

ListPrice getPrice(const PriceListContext& ctx, const PriceListOptions& options, const Settings& settings,
                   const ListItem& item)
{
    return ListPricing(ctx, options, settings, item).run();
}

} // namespace kx::pricelists
