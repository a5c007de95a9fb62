#pragma once

#include "orders/line/line_entry.h"
#include "platform/currency.h"
#include "platform/pole_display.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::orderscreen
{

using devices::PoleDisplay;
using orders::LineStage;
using orders::OrderScreenConfig;

// ---- After a line: the price warnings and the pole display

// The net values of a new line the warnings compare.
struct PricedLine {
    std::int32_t lineNumber = 0;
    std::int32_t itemNumber = 0;
    std::int32_t orderNumber = 0;
    Currency wsPrice{};
    Currency wsSubclassAmount{};
    Currency wsCost{};
    Currency wsSubclassCost{};
};

struct PriceWarning {
    QString title;
    QString text;
};

// The zero-price and below-cost warnings a new line earns, in the order they are shown. A net price of
// exactly zero, or exactly the net cost, counts.
std::vector<PriceWarning> priceWarningsFor(const PricedLine& line, bool zeroPriceWarning,
                                           bool belowCostWarning);

// The pole display's two lines for a line: the description, and the price with either the running
// subtotal (runningTotalMode 1, spread to 19 characters) or the regular price when it sells below it.
std::pair<QString, QString> poleLines(const QString& description, Currency wsPrice, Currency wsPrice2,
                                      Currency runningTotalDollars, std::int32_t runningTotalMode);

// The stages of line creation that close a line: the warnings (shown with an exclamation icon) and the
// pole display (only when the screen drives one).
LineStage priceWarningStage(Interaction& ui, const Settings& settings);
LineStage poleDisplayStage(PoleDisplay& pole, const Settings& settings, const OrderScreenConfig& config);

} // namespace kx::orderscreen
