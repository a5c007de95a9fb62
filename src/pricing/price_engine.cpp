#include "pricing/price_engine.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/settings.h"

#include <cmath>

namespace kx::pricing
{

namespace rv = rowValue;

namespace
{

constexpr int kDivisionByZero = 11;

[[noreturn]] void missingField(const QString& name)
{
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
}

double divide(double a, double b)
{
    return checkedDivide(a, b);
}

// "Converted to money": four places, nothing more.
Currency money(double value)
{
    return value::toCurrency(value);
}

Currency zeroFloor(Currency value)
{
    return value < Currency() ? Currency() : value;
}

bool isUnitSale(const QString& dChar)
{
    return dChar == QLatin1String("U") || dChar == QLatin1String("V");
}

} // namespace

// ---- Inputs read from rows

PriceItem PriceItem::fromRow(const db::Row& r)
{
    // An item is read at every line keyed, from rows of a few queries: the places of its fields are
    // found once per query, not by name at each row.
    enum Field { Number, Class, Category, Subclass, Base, Net, CasePct, Cases, Never, Retail1, Retail2,
                 Retail3, PackField, UnitPrice, UnitUpcharge, FirstPrice };
    static constexpr int priceLevels[] = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    thread_local rv::FieldPlaces places{
        QLatin1String("Item_Number"), QLatin1String("Price_Class"), QLatin1String("Sales_Category"),
        QLatin1String("Price_Subclass"), QLatin1String("BaseCost"), QLatin1String("NetCost"),
        QLatin1String("CaseDiscount_Pct"), QLatin1String("CaseCount"), QLatin1String("I_NeverDiscount"),
        QLatin1String("Retail1"), QLatin1String("Retail2"), QLatin1String("Retail3"), QLatin1String("Pack"),
        QLatin1String("Unit_Price"), QLatin1String("Unit_Upcharge"), QLatin1String("Price1"),
        QLatin1String("Price2"), QLatin1String("Price3"), QLatin1String("Price4"), QLatin1String("Price5"),
        QLatin1String("Price6"), QLatin1String("Price7"), QLatin1String("Price10"), QLatin1String("Price11"),
        QLatin1String("Price12"), QLatin1String("Price13"), QLatin1String("Price14"), QLatin1String("Price15"),
        QLatin1String("Price16"), QLatin1String("Price17"), QLatin1String("Price18"), QLatin1String("Price19")};
    const QList<qsizetype>& at = places.of(r);
    const QVariantList& values = r.values();
    const auto field = [&](qsizetype f) -> const QVariant& {
        return at[f] < 0 ? places.value(r, f) : values[at[f]]; // a missing field is refused
    };
    PriceItem item;
    item.Item_Number = rv::whole(field(Number));
    if (!variant::isNull(field(Class))) item.Price_Class = rv::whole(field(Class));
    item.Sales_Category = rv::whole(field(Category));
    item.Price_Subclass = rv::text(field(Subclass));
    item.BaseCost = rv::money(field(Base));
    item.NetCost = rv::money(field(Net));
    item.CaseDiscount_Pct = rv::number(field(CasePct));
    item.CaseCount = rv::number(field(Cases));
    item.I_NeverDiscount = rv::flag(field(Never));
    item.retail[1] = rv::money(field(Retail1));
    item.retail[2] = rv::money(field(Retail2));
    item.retail[3] = rv::money(field(Retail3));
    item.Pack = rv::number(field(PackField));
    item.Unit_Price = rv::money(field(UnitPrice));
    item.Unit_Upcharge = rv::money(field(UnitUpcharge));
    for (int k = 0; k < int(std::size(priceLevels)); ++k) {
        const int n = priceLevels[k];
        // A row without the expanded levels reads as an item without an expanded-price row.
        const qsizetype place = at[FirstPrice + k];
        const QVariant* v = n >= 10 ? (place < 0 ? nullptr : &values[place]) : &field(FirstPrice + k);
        if (v && !variant::isNull(*v)) item.m_price[static_cast<std::size_t>(n)] = rv::number(*v);
    }
    return item;
}

std::optional<double> PriceItem::priceField(int n) const
{
    if (n < 1 || n > 19 || n == 8 || n == 9) missingField(QStringLiteral("Price%1").arg(n));
    return m_price[static_cast<std::size_t>(n)];
}

void PriceItem::setPriceField(int n, std::optional<double> value)
{
    priceField(n); // refuses a level that is no field
    m_price[static_cast<std::size_t>(n)] = value;
}

CustomerPromotion CustomerPromotion::fromRow(const db::Row& r)
{
    CustomerPromotion p;
    p.Promotion_Number = rv::whole(r, QStringLiteral("Promotion_Number"));
    p.Begin_Date = rv::date(r, QStringLiteral("Begin_Date"));
    p.End_Date = rv::date(r, QStringLiteral("End_Date"));
    p.Units_On_Promotion = rv::number(r, QStringLiteral("Units_On_Promotion"));
    p.Promo_Description = rv::text(r, QStringLiteral("Promo_Description"));
    p.Promo_Amt = rv::money(r, QStringLiteral("Promo_Amt"));
    p.Promo_Amt_Cost = rv::money(r, QStringLiteral("Promo_Amt_Cost"));
    return p;
}

ItemSpecial ItemSpecial::fromRow(const db::Row& r)
{
    ItemSpecial s;
    s.Special_ID = rv::whole(r, QStringLiteral("Special_ID"));
    s.Start_Date = rv::date(r, QStringLiteral("Start_Date"));
    s.End_Date = rv::date(r, QStringLiteral("End_Date"));
    s.Units_Limit = rv::whole(r, QStringLiteral("Units_Limit"));
    s.Unlimited = rv::flag(r, QStringLiteral("Unlimited"));
    s.Special_Message = rv::text(r, QStringLiteral("Special_Message"));
    s.Promo_Money = rv::whole(r, QStringLiteral("Promo_Money"));
    s.Subtract_From_List = rv::flag(r, QStringLiteral("Subtract_From_List"));
    s.Price = rv::money(r, QStringLiteral("Price"));
    return s;
}

// ---- The engine

namespace
{

// One pricing: the working values the stages share, and the stages in their order.
class PricingRun
{
public:
    PricingRun(const PriceEngine::Rules& rules, const PriceInput& in)
        : m_rules(rules), m_in(in), m_item(*in.item), m_cust(in.customer->customer)
    {
        m_markup = rules.pricingOption == QLatin1String("MUB") || rules.pricingOption == QLatin1String("MUN");
    }

    PriceResult run()
    {
        // Step 1: the costs come in from line creation; everything else starts at 0.
        m_out.wsCost = m_in.wsCost;
        m_out.wsNet = m_in.wsNet;
        m_out.wsBase = m_in.wsBase;
        m_out.wsInvoiceCost = m_in.wsInvoiceCost;
        m_out.wsAvgCost = m_in.wsAvgCost;

        bool contractBoth = false;
        if (m_rules.pricingOption == QLatin1String("BAR")) {
            barOption();
        } else {
            m_out.wsPrice2 = money(m_item.price1());
            contractBoth = contract();
            if (!contractBoth) {
                m_subclassCode = m_item.Price_Subclass;
                adjustmentLookup();
                if (m_markup && m_in.markup_override != 0) m_level = value::toLong(m_in.markup_override);
                if (!m_contractPrice) {
                    levelPrice();
                    adjustment();
                    fixedLevelPP();
                    fixedLevelSEL();
                    discounts();
                    customerDefaultLevel();
                    if (m_cust.C_Status != QLatin1String("NOP")) promotions();
                }
            }
        }
        if (!contractBoth) {
            if (!m_contractPrice) neverDiscount();
            if (!m_contractRetail) retailPrice();
            if (!m_subclassCode.isEmpty()) subclassAllowance();
        }
        if (isUnitSale(m_in.dChar)) unitSale();
        finalRounding();
        customerRetailRounding();
        return std::move(m_out);
    }

private:
    Currency centRound(double value) const
    {
        return money(m_rules.roundUpPrices ? common::roundUpCents(value) : common::roundCents(value));
    }
    bool dateWithin(const QDate& from, const QDate& to) const
    {
        return from.isValid() && to.isValid() && m_in.invoiceDate.isValid() && from <= m_in.invoiceDate &&
               m_in.invoiceDate <= to;
    }
    double price(int level) const { return m_item.priceField(level).value_or(0); }

    void barOption()
    {
        int field = m_in.CashFlag ? 1 : 2;
        if (m_in.OtherPricingLevel == 3 || m_in.OtherPricingLevel == 4) field = m_in.OtherPricingLevel;
        m_out.wsPrice = money(price(field));
        m_subclassCode = m_item.Price_Subclass;
        m_retailAmount = Currency();
        m_out.wsPrice2 = m_out.wsPrice;
        if (m_out.wsPrice == Currency())
            m_out.messages.push_back({QStringLiteral("WARNING: This item is being sold at a ZERO Price"),
                                      QStringLiteral("Zero Price")});
    }

    // The contract stage; true when the contract gave both price and retail, which ends pricing but
    // for the unit sale and the rounding.
    bool contract()
    {
        const auto [row, own] = findContract(*m_in.customer, m_rules.pricingPlus, m_item.Item_Number);
        if (!row) {
            if (m_cust.C_AuthorizedOnly) {
                m_out.messages.push_back(
                    {QStringLiteral("Customer: %1 Item: %2 - This item is not authorized to be sold to this "
                                    "customer.")
                         .arg(m_cust.C_Number)
                         .arg(m_item.Item_Number),
                     QStringLiteral("Authorized List Warning")});
                m_out.Item_Not_Authorized = true;
            }
            return false;
        }
        ContractBasis basis{{}, m_item.BaseCost.toDouble(), m_item.NetCost.toDouble()};
        for (int n = 1; n <= 6; ++n)
            basis.price[static_cast<std::size_t>(n)] = price(n);
        m_out.wsPrice = contractPrice(*row, basis, m_rules.roundUpPrices);
        if (own)
            m_out.priceLog << QStringLiteral("Contract Pricing Found ") +
                                  value::numberText(m_out.wsPrice.toDouble());

        m_out.wsRetail = row->Item_Retail;
        const bool hasPrice = m_out.wsPrice != Currency(), hasRetail = m_out.wsRetail != Currency();
        m_contractPrice = hasPrice && !hasRetail;
        m_contractRetail = hasRetail && !hasPrice;
        return hasPrice && hasRetail;
    }

    void adjustmentLookup()
    {
        const CustPricingRow row =
            findAdjustment(*m_in.customer, m_rules.pricingPlus, m_item.Price_Class, m_item.Sales_Category);
        m_level = row.Price_Level;
        m_adjustment = row.Price_Adjustment.toDouble();
        m_percent = row.Price_Adj_Pct;
        m_retailLevel = row.Retail_Level;
        m_retailAmount = row.RetailAmount;
    }

    void resetToLevelOne()
    {
        m_level = 1;
        m_adjustment = 0;
        m_percent = false;
        m_retailLevel = 1;
        m_retailAmount = Currency();
    }

    void levelPrice()
    {
        const bool fromCost = m_rules.priceFromBaseCost || m_rules.priceLevelFromBase;
        if (m_level == 9 || m_level == 8) {
            const Currency cost = m_level == 9 ? m_item.BaseCost : m_item.NetCost;
            m_levelValue = cost.toDouble();
            m_out.wsPrice2 = fromCost ? cost : money(m_item.price1());
        } else {
            const std::optional<double> field = m_item.priceField(m_level);
            if (!field) {
                m_out.wsPrice2 = Currency();
                m_levelValue = m_item.price1();
                resetToLevelOne();
            } else {
                m_out.wsPrice2 = money(*field);
                m_levelValue = *field;
            }
            if (m_levelValue == 0 && m_rules.cascadeFlag && m_level < 5) {
                // Down the levels to the first price there is; the reference price stays.
                for (int i = m_level; i >= 1 && m_levelValue == 0; --i)
                    m_levelValue = price(i);
            } else if (m_levelValue == 0) {
                m_levelValue = m_item.price1();
                m_out.wsPrice2 = money(m_item.price1());
            }
        }
        if (m_markup && m_level != 8 && m_level != 9) {
            // The level holds a markup percent over cost.
            const double cost =
                (m_rules.pricingOption == QLatin1String("MUB") ? m_item.BaseCost : m_item.NetCost).toDouble();
            m_levelValue = common::roundCents(m_levelValue / 100 * cost + cost);
        }
        m_out.wsPrice = money(m_levelValue);
    }

    void adjustment()
    {
        if (m_adjustment == 0) return;
        if ((m_level == 8 || m_level == 9) && m_percent && m_rules.percentMarginPricing)
            m_out.wsPrice = centRound(divide(m_levelValue, 1 - m_adjustment / 100)); // a margin on cost
        else if (m_percent)
            m_out.wsPrice = money(m_levelValue + m_levelValue * m_adjustment / 100);
        else
            m_out.wsPrice = money(m_levelValue + m_adjustment);
    }

    void fixedLevelPP()
    {
        const QString& option = m_rules.pricingOption2;
        if (option.left(2).toUpper() != QLatin1String("PP")) return;
        const QChar last = option.isEmpty() ? QChar() : option.back();
        const int n = last.isDigit() ? last.digitValue() : 1;
        m_out.wsPrice = money(price(n));
        if (m_out.wsPrice == Currency()) m_out.wsPrice = money(m_item.price1());
        m_out.wsPrice2 = m_out.wsPrice;
    }

    void fixedLevelSEL()
    {
        if (m_rules.pricingOption != QLatin1String("SEL") || m_in.OtherPricingLevel == 0) return;
        if (m_in.OtherPricingLevel == 1 || m_in.OtherPricingLevel == 2)
            m_out.wsPrice = money(price(m_in.OtherPricingLevel));
        if (m_out.wsPrice == Currency()) m_out.wsPrice = money(m_item.price1());
        m_out.wsPrice2 = m_out.wsPrice;
    }

    void discounts()
    {
        const double pct = m_item.CaseDiscount_Pct;
        const double p = m_out.wsPrice.toDouble();
        if (m_rules.caseDiscountPricing && pct != 0) {
            m_out.wsPrice = centRound(p - p * pct);
            m_out.spMessage = QStringLiteral("DISCOUNT %1%").arg(value::toLong(pct * 100));
            return;
        }
        if (!m_cust.C_CaseDiscount || m_in.dChar == QLatin1String("U")) return;
        const double q = std::fabs(m_in.nQty);
        const std::vector<db::Row>* breaks = m_in.quantityBreaks;
        if (breaks && !breaks->empty()) {
            // Largest break first: the first one the quantity reaches is the largest it reaches.
            for (const db::Row& b : *breaks) {
                if (q >= rv::number(b, QStringLiteral("BreakQty"))) {
                    m_out.wsPrice = money(p - p * rv::number(b, QStringLiteral("BreakDiscount")));
                    return;
                }
            }
        } else if (q >= m_item.CaseCount && pct != 0) {
            m_out.wsPrice = money(p - p * pct);
        }
    }

    void customerDefaultLevel()
    {
        if (!m_rules.customerDefaultLevel) return;
        if (m_item.Sales_Category == 1 && m_rules.markupCategory1) return;
        if (m_cust.PriceLevel_Default == 0) return;
        m_out.wsPrice = money(price(m_cust.PriceLevel_Default));
        if (m_out.wsPrice == Currency()) m_out.wsPrice = money(m_item.price1());
    }

    void promotions()
    {
        bool applied = false;
        if (const auto& cp = m_in.promotions.customerPromotion) {
            if (dateWithin(cp->Begin_Date, cp->End_Date) && m_in.nQty <= cp->Units_On_Promotion) {
                applied = true;
                m_out.specialPromoNumber = cp->Promotion_Number;
                m_out.spMessage = cp->Promo_Description;
                m_out.wsPrice = zeroFloor(m_out.wsPrice - cp->Promo_Amt);
                m_out.wsCost = zeroFloor(m_out.wsCost - cp->Promo_Amt_Cost);
                m_out.wsNet = zeroFloor(m_out.wsNet - cp->Promo_Amt_Cost);
                if (m_rules.promoPriceAsReference) m_out.wsPrice2 = m_out.wsPrice;
            }
        }
        if (applied || !m_in.promotions.itemSpecial) return;

        const ItemSpecial& s = *m_in.promotions.itemSpecial;
        const double q = m_in.nQty;
        if (!dateWithin(s.Start_Date, s.End_Date)) return;
        if (!s.Unlimited && (q > s.Units_Limit || q <= 0)) return;
        QString message = s.Special_Message;
        bool eligible = true;
        if (message.size() > 1 && message[0] == QLatin1Char('=') && message[1] >= QLatin1Char('0') &&
            message[1] <= QLatin1Char('9')) {
            // "=3 ..." limits the special to customers of subclass level 3.
            eligible = m_cust.C_Class == message[1].digitValue();
            message = common::trimBlanks(message.mid(2));
        }
        m_out.spMessage = message;
        if (!eligible) return;
        m_out.specialPromoNumber = s.Promo_Money;
        // An amount off larger than the price would sell below nothing.
        m_out.wsPrice = s.Subtract_From_List ? zeroFloor(m_out.wsPrice - s.Price) : s.Price;
        if (m_rules.promoPriceAsReference) m_out.wsPrice2 = m_out.wsPrice;
        m_out.specialUnits = SpecialUnits{m_item.Item_Number, s.Special_ID, q};
    }

    void neverDiscount()
    {
        if (!m_rules.honourNeverDiscount || !m_item.I_NeverDiscount) return;
        m_out.wsPrice = money(m_item.price1());
        m_out.wsPrice2 = m_out.wsPrice;
        // The line does not sell at the special, so it uses none of its units.
        m_out.specialUnits.reset();
    }

    void retailPrice()
    {
        if (m_retailAmount != Currency()) {
            m_out.wsRetail = m_retailAmount;
        } else if (m_retailLevel == 0) {
            m_out.wsRetail = Currency();
        } else if (m_retailLevel < 4) {
            if (m_retailLevel < 1) missingField(QStringLiteral("Retail%1").arg(m_retailLevel));
            m_out.wsRetail = m_item.retail[static_cast<std::size_t>(m_retailLevel)];
        } else {
            // A gross margin for the store, per retail unit, cut down to the cent after 0.009 is added.
            Currency retail = money(divide(m_out.wsPrice.toDouble(), (100.0 - m_retailLevel) / 100));
            retail = money(divide(retail.toDouble(), m_item.Pack));
            const double cents = std::floor(decimal15((retail.toDouble() + 0.009) * 100));
            m_out.wsRetail = money(cents / 100);
        }
    }

    void subclassAllowance()
    {
        const db::Row* row = m_in.subclass;
        if (!row) return;
        if (m_in.promo3pricing && !m_in.subclass_ApplyToPromo) return;
        const QDate cutoff = rv::date(*row, QStringLiteral("Cutoff_Date"));
        const bool inTime = cutoff.isValid() && m_in.invoiceDate.isValid() && cutoff >= m_in.invoiceDate;
        if (!inTime && !rv::flag(*row, QStringLiteral("UnlimitedFlag"))) return;

        m_out.subclassPromoNumber = rv::whole(*row, QStringLiteral("Promotion_Number"));
        PriceResult::SubclassFlags flags;
        flags.subclassOffCost = rv::flag(*row, QStringLiteral("off_cost"));
        if (m_in.promo3pricing) {
            flags.subclassOffPrice = true;
            flags.subclassExtLine = false;
        } else {
            flags.subclassOffPrice = rv::flag(*row, QStringLiteral("off_price"));
            flags.subclassExtLine = rv::flag(*row, QStringLiteral("ext_line"));
        }
        m_out.subclassFlags = flags;

        // A level outside 0 to 9 names no column and fails as reading a missing field does.
        QString column = QStringLiteral("Discount0%1").arg(m_cust.C_Class);
        const QString level0 = QStringLiteral("Discount00");
        if (flags.subclassExtLine) {
            // Off the invoice: the line price stays.
            Currency amount = rv::money(*row, column);
            if (amount == Currency()) {
                column = level0;
                amount = rv::money(*row, column);
            }
            if (isUnitSale(m_in.dChar) && m_item.Pack > 0)
                amount = money(common::roundCents(amount.toDouble() / m_item.Pack));
            m_out.wsSubclassAmount = amount;
            if (flags.subclassOffCost) m_out.wsSubclassCost = amount;
        } else {
            const Currency a = rv::money(*row, column);
            if (a == Currency()) column = level0;
            m_out.cSubclassAmount = m_in.promo3pricing ? a : Currency();
            m_out.cSubclassCost = m_in.promo3pricing && flags.subclassOffCost ? a : Currency();
            m_out.wsSubclassAmount = Currency();
            m_out.wsSubclassCost = Currency();
            // An allowance larger than the price would sell below nothing; the reference price and
            // the costs take the whole allowance, below 0 if need be.
            const Currency d = rv::money(*row, column);
            m_out.wsPrice = zeroFloor(m_out.wsPrice - d);
            m_out.wsPrice2 -= d;
            if (flags.subclassOffCost) {
                m_out.wsCost -= d;
                m_out.wsBase -= d;
                m_out.wsNet -= d;
            }
        }

        const Currency shown = rv::money(*row, column);
        if (shown == Currency() || m_in.promo3pricing)
            m_out.subMessage = QString();
        else if (m_rules.subclassPricing)
            m_out.subMessage =
                QStringLiteral("*SUBCLASS*") + value::formatNumber(shown, QStringLiteral(".00"));
        else
            m_out.subMessage = rv::text(*row, QStringLiteral("subclass_description")).left(28);
    }

    void unitSale()
    {
        double u = 0, c = 0;
        if (!m_rules.noUnitUpcharge && !((m_level == 8 || m_level == 9) && m_markup)) {
            u = m_item.Unit_Price.toDouble();
            c = m_item.Unit_Upcharge.toDouble();
        }
        const double pack = m_item.Pack;
        for (Currency* cost :
             {&m_out.wsCost, &m_out.wsNet, &m_out.wsBase, &m_out.wsInvoiceCost, &m_out.wsAvgCost})
            *cost = money(common::roundCents(money(divide(cost->toDouble(), pack))));

        double newPrice = 0;
        if (u != 0) {
            const double p = m_out.wsPrice.toDouble(), p2 = m_out.wsPrice2.toDouble();
            if (p2 != 0 && m_rules.unitPriceSharesDiscount && p < p2) {
                // The unit price takes the same share off as the line has off its reference price.
                const double f = (p2 - p) / p2;
                newPrice = u - common::roundCents(f * u);
            } else {
                newPrice = u;
            }
        } else {
            if (m_level != 8 && m_level != 9 && m_markup)
                m_out.wsPrice =
                    m_rules.pricingOption == QLatin1String("MUB") ? m_item.BaseCost : m_item.NetCost;
            const double p = m_out.wsPrice.toDouble();
            const double extra = m_rules.percentMarginPricing ? divide(p, 1 - c / 100) - p : p * c / 100;
            newPrice = m_cust.C_Status == QLatin1String("NUU") ? divide(p, pack) : divide(p + extra, pack);
        }
        m_out.wsPrice = money(newPrice);
        m_out.wsPrice2 = money(common::roundCents(divide(m_out.wsPrice2.toDouble(), pack)));
    }

    void finalRounding()
    {
        m_out.wsPrice = centRound(m_out.wsPrice.toDouble());
        if (m_rules.priceFromBaseCost && m_out.wsPrice > m_out.wsPrice2) m_out.wsPrice2 = m_out.wsPrice;
    }

    void customerRetailRounding()
    {
        const QString& table = m_cust.C_RetailRounding;
        if (m_out.wsRetail == Currency() || !m_rules.customerRetailRounding) return;
        if (table.size() != 10 || !value::isNumeric(table)) return;
        // The last cent digit picks its replacement: position 1 for 0 up to position 10 for 9.
        const Currency absolute = m_out.wsRetail < Currency() ? -m_out.wsRetail : m_out.wsRetail;
        const QString t = value::formatNumber(absolute, QStringLiteral(".00"));
        const int digit = t.back().digitValue();
        m_out.wsRetail = value::toCurrency(QVariant(t.chopped(1) + table[digit]));
    }

    const PriceEngine::Rules& m_rules;
    const PriceInput& m_in;
    const PriceItem& m_item;
    const PricingCustomer& m_cust;
    bool m_markup = false;
    PriceResult m_out;

    // Working values of the stages
    int m_level = 0; // 0 while unset (the "BAR" option, a contract with price and retail)
    double m_adjustment = 0;
    bool m_percent = false;
    int m_retailLevel = 0;
    Currency m_retailAmount;
    double m_levelValue = 0;
    QString m_subclassCode;
    bool m_contractPrice = false;
    bool m_contractRetail = false;
};

} // namespace

double checkedDivide(double a, double b)
{
    if (b == 0) throw Error(kDivisionByZero, QStringLiteral("Division by zero"));
    return a / b;
}

PriceEngine::PriceEngine(const Settings& s, const QString& pricingOption, const QString& pricingOption2,
                         bool cascadeFlag)
{
    m_rules.pricingOption = pricingOption;
    m_rules.pricingOption2 = pricingOption2;
    m_rules.cascadeFlag = cascadeFlag;
    m_rules.pricingPlus = s.pricingPlus;
    m_rules.roundUpPrices = s.roundUpPrices;
    m_rules.honourNeverDiscount = s.honourNeverDiscount;
    m_rules.priceFromBaseCost = s.priceFromBaseCost;
    m_rules.priceLevelFromBase = s.priceLevelFromBase;
    m_rules.percentMarginPricing = s.percentMarginPricing;
    m_rules.caseDiscountPricing = s.caseDiscountPricing;
    m_rules.customerDefaultLevel = !s.markupFlags.isEmpty() && s.markupPerCustomer != 0;
    m_rules.markupCategory1 = s.markupCategory1 != 0;
    m_rules.promoPriceAsReference = s.keepListPrice;
    m_rules.subclassPricing = s.subclassPricing;
    m_rules.noUnitUpcharge = s.noUnitUpcharge;
    m_rules.unitPriceSharesDiscount = s.keepHigherPrice;
    m_rules.customerRetailRounding = s.customerRetailRounding != 0;
}

PriceResult PriceEngine::getPrice(const PriceInput& in) const
{
    if (!in.item || !in.customer)
        throw Error(err::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    return PricingRun(m_rules, in).run();
}

void showPriceMessages(Interaction& ui, const PriceResult& result)
{
    for (const PriceMessage& m : result.messages)
        ui.message(m.text, m.title, Buttons::Ok, Icon::Exclamation);
}

} // namespace kx::pricing
