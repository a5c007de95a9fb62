#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "pricing/customer_pricing.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::pricing
{

// The item fields pricing reads, from the item row order entry holds (the Inventory row with its
// price levels 10 to 19). Null reads as 0 except in the price fields, where Null means the level
// does not exist for the item.
struct PriceItem {
    std::int32_t Item_Number = 0;
    std::optional<std::int32_t> Price_Class; // Null: no class row can match
    std::int32_t Sales_Category = 0;
    QString Price_Subclass;
    Currency BaseCost;
    Currency NetCost;
    double CaseDiscount_Pct = 0;
    double CaseCount = 0;
    bool I_NeverDiscount = false;
    std::array<Currency, 4> retail{}; // Retail1 to Retail3 at 1 to 3
    double Pack = 0;
    Currency Unit_Price;
    Currency Unit_Upcharge;

    static PriceItem fromRow(const db::Row& row);

    // Price field n: Price1 to Price7 and Price10 to Price19; nullopt where the field is Null. Any
    // other n names no field and fails with 3265, as reading a missing field does.
    std::optional<double> priceField(int n) const;
    double price1() const { return m_price[1].value_or(0); }
    void setPriceField(int n, std::optional<double> value);

private:
    std::array<std::optional<double>, 20> m_price{};
};

// The customer promotion assigned to the customer for the item (the promotion of its first active
// Cust_SpecialsX row, from Inventory_SpecialsX), when there is one.
struct CustomerPromotion {
    std::int32_t Promotion_Number = 0;
    QDate Begin_Date;
    QDate End_Date;
    double Units_On_Promotion = 0;
    QString Promo_Description;
    Currency Promo_Amt;
    Currency Promo_Amt_Cost;

    static CustomerPromotion fromRow(const db::Row& row);
};

// The item's special (its Inventory_Specials row), when it has one.
struct ItemSpecial {
    std::int32_t Special_ID = 0; // the row's own key: the row whose units the line uses
    QDate Start_Date;
    QDate End_Date;
    std::int32_t Units_Limit = 0;
    bool Unlimited = false;
    QString Special_Message;
    std::int32_t Promo_Money = 0;
    bool Subtract_From_List = false;
    Currency Price;

    static ItemSpecial fromRow(const db::Row& row);
};

// The promotions read for one line (loadLinePromotions reads them).
struct LinePromotions {
    std::optional<CustomerPromotion> customerPromotion;
    std::optional<ItemSpecial> itemSpecial;
};

// Everything one pricing reads besides the company rules the engine was made with.
struct PriceInput {
    double nQty = 0; // the line quantity as entered; negative for returns
    const PriceItem* item = nullptr;
    const CustomerPricing* customer = nullptr; // the order's customer and its price sources
    // The order header and the screen's invoice date
    std::int16_t OtherPricingLevel = 0;
    bool CashFlag = false;
    QDate invoiceDate;
    // The item's quantity breaks, largest first, and the Inventory_Subclass row of its Price_Subclass
    const std::vector<db::Row>* quantityBreaks = nullptr;
    const db::Row* subclass = nullptr;
    LinePromotions promotions;
    // From the line draft: the quantity box's modifiers, the promotion-pricing flags line creation
    // sets, and the item's costs per selling unit that line creation fills in before pricing.
    QString dChar;
    double markup_override = 0;
    bool promo3pricing = false;
    bool subclass_ApplyToPromo = false;
    Currency wsCost;
    Currency wsNet;
    Currency wsBase;
    Currency wsInvoiceCost;
    Currency wsAvgCost;
};

// A box the caller shows after pricing: exclamation icon, OK button. Pricing goes on either way.
struct PriceMessage {
    QString text;
    QString title;
    bool operator==(const PriceMessage&) const = default;
};

// The item special that priced the line: the line's save counts its units down
// (countDownSpecialUnits), a change or deletion of the saved line gives them back to the same row.
struct SpecialUnits {
    std::int32_t itemNumber = 0;
    std::int32_t specialId = 0; // the special's row (Inventory_Specials.Special_ID)
    double quantity = 0;
    bool operator==(const SpecialUnits&) const = default;
};

// The answer of one pricing: the line's values per unit of the line, plus what the caller shows,
// logs and writes. Values the engine leaves alone when a stage does not run are optional here.
struct PriceResult {
    Currency wsPrice;  // per selling unit, or per retail unit on a unit sale; cent-rounded
    Currency wsPrice2; // reference (list) price of the same unit
    Currency wsRetail; // the customer's retail per retail unit; 0 = none
    Currency wsCost;
    Currency wsNet;
    Currency wsBase;
    Currency wsInvoiceCost;
    Currency wsAvgCost;
    Currency wsSubclassAmount;
    Currency wsSubclassCost;
    Currency cSubclassAmount;
    Currency cSubclassCost;
    std::int32_t specialPromoNumber = 0;
    std::int32_t subclassPromoNumber = 0;
    // Set only when a subclass allowance applied (subclassPromoNumber then tells its number).
    struct SubclassFlags {
        bool subclassOffPrice = false;
        bool subclassOffCost = false;
        bool subclassExtLine = false;
        bool operator==(const SubclassFlags&) const = default;
    };
    std::optional<SubclassFlags> subclassFlags;
    std::optional<QString> spMessage;  // set only by the stage that applies a promotion or discount
    std::optional<QString> subMessage; // set only when a subclass allowance applies
    bool Item_Not_Authorized = false;  // the customer buys contract items only and this is none
    std::optional<SpecialUnits> specialUnits;
    std::vector<PriceMessage> messages;
    QStringList priceLog;
};

// The price engine: the line price, reference price, retail, promotion and subclass amounts of one
// order line for the order's customer, through one fixed sequence of stages. Pure: it reads only
// what it is given, writes nothing, shows nothing. A price level that names no item field, a unit
// sale of an item without Pack or a margin retail of 100 fail with kx::Error, as reading the missing
// field or dividing by zero does.
class PriceEngine
{
public:
    // The rules of the settings, with the pricing options and cascade flag the order screen's set-up
    // read.
    PriceEngine(const Settings& settings, const QString& pricingOption, const QString& pricingOption2,
                bool cascadeFlag);

    PriceResult getPrice(const PriceInput& in) const;

    // The company rules the engine prices by, as read from the settings and the screen's set-up.
    struct Rules {
        QString pricingOption;
        QString pricingOption2;
        bool cascadeFlag = false;
        bool pricingPlus = false;
        bool roundUpPrices = false;
        bool honourNeverDiscount = false;
        bool priceFromBaseCost = false;
        bool priceLevelFromBase = false;
        bool percentMarginPricing = false;
        bool caseDiscountPricing = false;
        bool customerDefaultLevel = false; // markupFlags set and markupPerCustomer on
        bool markupCategory1 = false;
        bool promoPriceAsReference = false;
        bool subclassPricing = false;
        bool noUnitUpcharge = false;
        bool unitPriceSharesDiscount = false;
        bool customerRetailRounding = false;
    };
    explicit PriceEngine(Rules rules) : m_rules(std::move(rules)) {}
    const Rules& rules() const { return m_rules; }

private:
    Rules m_rules;
};

// a / b; a b of 0 fails with 11 (Division by zero), as the runtime's division did, where pricing and
// line creation divide by an item's pack.
double checkedDivide(double a, double b);

// Shows the messages of a pricing, in order, each with the exclamation icon and an OK button.
void showPriceMessages(Interaction& ui, const PriceResult& result);

} // namespace kx::pricing
