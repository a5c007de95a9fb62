#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kx
{
struct Settings;
}

namespace kx::orders
{

struct OrderContext;

// What the order screen shows once a new order is on its context: the texts of its header labels
// and which commands the new order opens. The screen puts them into its controls and redraws.
struct NewOrderScreen {
    // CLabel(0) to CLabel(11): name and number, phone (and care-of), address, city, state, route,
    // stop, order number, order date, invoice number, (10 left alone), ZIP.
    std::array<std::optional<QString>, 12> CLabel;
    std::optional<QString> pricingBasis; // Label1(2), under "BAR" and "SEL" only
    QString salesmanLine;                // Label1(3)
    QString orderTypeText;               // Label1(6)
    std::optional<QString> minimumPrice; // Label21 shown with this text; nullopt: emptied and hidden
    // Only with the balance printed on invoices by customer status: true checks "Balance: Summary"
    // and shows Label9 "PRINT-Summary"; false unchecks both balance menus and hides Label9.
    std::optional<bool> balanceSummary;
    QStringList switchOn;                      // commands only switched on
    std::vector<std::pair<QString, bool>> set; // commands switched on or off by the user's rights
    bool hideLabel15 = true;
    bool showFrameInput = true;
};

// "Distributor", "Other" or "Retail" by the first three characters of C_ClassOfTrade.
QString classOfTradeText(const QVariant& classOfTrade);
// The order-type list's texts, by position.
QString orderTypeText(std::int32_t orderType);

NewOrderScreen newOrderScreen(const OrderContext& context, const QString& pricingOption, const Settings& s);

} // namespace kx::orders
