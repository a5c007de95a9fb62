#pragma once

#include "orders/new_order_rules.h"
#include "orders/order_header.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace kx
{
class Session;
struct Settings;
} // namespace kx

namespace kx::orders
{

class LookupCache;
struct OrderContext;
struct OrderScreenConfig;

// What the customer-selection dialog's controls say when OK is pressed.
struct NewOrderChoices {
    std::int32_t orderType = RegularOrder; // position of the order-type list
    std::int32_t salesmanNumber = 0;       // S_Number of the chosen salesperson entry
    PricingButton pricingButton = PricingButton::Delivered;
    std::int32_t unfairOptions = -1; // minimum-price list: -1 "N/A" or nothing chosen, else the position
};

// A new order was written: its header, the minimum-price basis, the sales categories the licence
// checks barred and the customer row it was made for.
struct Created {
    OrderHeader header;
    std::int32_t unfairOptions = -1;
    std::int32_t cigLicenseCat = 0;
    std::int32_t otherLicenseCat = 0;
    db::Row customer;
};
// What a new-order run ends in; nothing at all when it was refused or cancelled.
using NewOrderResult = std::variant<RecallExisting, Created>;

// The route confirmation: given the customer's route, the route chosen (empty for no route), or
// nullopt when the window was closed otherwise or is not there.
using RoutePrompt = std::function<std::optional<QString>(const QString& route)>;

// What the order screen lends a new-order run.
struct NewOrderEnvironment {
    Session& session;
    db::Database& db;
    const OrderScreenConfig& config;
    const LookupCache& cache;
    QDate invoiceDate;
    QDate today = QDate::currentDate();
    AuthorizationPrompt askAuthorization;
    RoutePrompt confirmRoute;
};

// The new-order rules, then the header: the run behind the dialog's OK. choices.pricingButton may
// be switched to customer pricing by the pricing notice. No header is written when a rule refuses,
// when the clerk chose an open order instead, or when the order counter gives no number.
std::optional<NewOrderResult> startNewOrder(NewOrderEnvironment& env, const db::Row& customer,
                                            NewOrderChoices& choices);

// ---- The header's parts, each from the customer row and the dialog's choices.

// Texts copied into the header are cut to the header's field widths, so a long name or address
// cannot stop the order from being written.
QString fitted(const QString& text, const char* field);
// The customer's name, address and contact copied into the header's reference fields.
void copyUpsReference(OrderHeader& header, const db::Row& customer);
// A jurisdiction whose tax rate row has a cigarette tax rate stamps its cigarettes, under the rate's
// description ("*NS" at its end: no name).
void stampJurisdiction(const db::Row* taxRate, bool& stamped, QString& name);

struct RouteStop {
    QString truck;
    std::int32_t stop = 0;
    bool operator==(const RouteStop&) const = default;
};
// The first of the customer's five route slots whose route code begins with the weekday digit of the
// invoice date (Monday 1 to Sunday 7), trying the following days in turn; nullopt when no slot begins
// with any weekday digit.
std::optional<RouteStop> routeByWeekday(const db::Row& customer, const QDate& invoiceDate);

// A stamp jurisdiction's name: its description, or empty for one ending in "*NS" (any letter case).
QString stampName(const QVariant& description);
// TaxCode, countyCode, cityCode, TaxRate and the stamp jurisdictions from the customer's codes.
void setTaxJurisdictions(OrderHeader& header, const db::Row& customer, const LookupCache& cache);

// CashFlag and OtherPricingLevel under the pricing options "BAR" and "SEL".
void setPricingBasis(OrderHeader& header, const QString& pricingOption, PricingButton button);
// The pricing-basis caption the order screen shows for the order, under "BAR" and "SEL" only.
std::optional<QString> pricingBasisText(const QString& pricingOption, const OrderHeader& header);

// Delivery_Charge, Delivery_Amount and Other_Charge from the customer.
void setCharges(OrderHeader& header, const db::Row& customer, const QString& pricingOption,
                const Settings& s);

// The salesperson's trimmed name, or "Invalid" when there is no such salesperson.
QString salesmanName(const LookupCache& cache, std::int32_t sNumber);

// Every field of a new order's header but its number.
OrderHeader newOrderHeader(const NewOrderEnvironment& env, const db::Row& customer,
                           const NewOrderChoices& choices, const QString& authorizedBy);

// Puts a new order on the screen's context: the header, the order and customer numbers, the order
// type, the customer row, the minimum-price basis and the barred categories; newOrder set.
void applyCreated(OrderContext& context, const Created& created);

} // namespace kx::orders
