/*
 * Works out the price warnings and the pole display text that follow a new order line. Two
 * functions build the texts from plain values, and two stage builders wrap them in callbacks that
 * take those values from the line draft and the order context. The callbacks keep references to
 * the objects they were built with, so these must outlive the stages.
 */
#include "orderscreen/line_warnings.h"

#include "orders/order_screen_config.h"
#include "platform/format.h"
#include "platform/pole_display.h"

#include "platform/interaction.h"
#include "session/settings.h"
#include <algorithm>

namespace kx::orderscreen
{

using namespace kx::orders;

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{
constexpr int kPoleWidth = 19;

QString poleAmount(Currency amount)
{
    return value::formatNumber(amount, QStringLiteral("###.00"));
}
} // namespace

std::vector<PriceWarning> priceWarningsFor(const PricedLine& line, bool zeroPriceWarning,
                                           bool belowCostWarning)
{
    const QString head = QStringLiteral("Line %1 / Item %2 in Order Number %3")
                             .arg(line.lineNumber)
                             .arg(line.itemNumber)
                             .arg(line.orderNumber);
    // Both sides of the cost test are net of their subclass amount. Price 10.00 less 1.00 against
    // cost 9.50 less 0.50 compares 9.00 with 9.00 and warns.
    const Currency netPrice = line.wsPrice - line.wsSubclassAmount;
    std::vector<PriceWarning> warnings;
    if (zeroPriceWarning && netPrice <= Currency())
        warnings.push_back(
            {QStringLiteral("Price <= 0"), head + QStringLiteral(" being sold at zero price.")});
    // Tested independently of the zero-price check, so a line at 0.00 with a cost of 5.00 earns
    // both warnings when both switches are on.
    if (belowCostWarning && netPrice <= line.wsCost - line.wsSubclassCost)
        warnings.push_back(
            {QStringLiteral("Price Less Than Cost"), head + QStringLiteral(" being sold below cost.")});
    return warnings;
}

std::pair<QString, QString> poleLines(const QString& description, Currency wsPrice, Currency wsPrice2,
                                      Currency runningTotalDollars, std::int32_t runningTotalMode)
{
    QString second;
    if (runningTotalMode == 1) {
        const QString price = poleAmount(wsPrice);
        const QString subtotal = QStringLiteral("SUB: ") + poleAmount(runningTotalDollars);
        // Price "12.50" and "SUB: 100.00" take 5 and 11 characters, which leaves a gap of 3. The
        // floor at zero keeps the count from going negative when the two texts alone exceed the
        // width.
        const int gap = std::max(0, kPoleWidth - static_cast<int>(price.size() + subtotal.size()));
        second = price + QString(gap, QLatin1Char(' ')) + subtotal;
    } else if (wsPrice < wsPrice2) {
        second = poleAmount(wsPrice) + QStringLiteral(" REG: ") + poleAmount(wsPrice2);
    } else {
        second = poleAmount(wsPrice);
    }
    return {description, second};
}

LineStage priceWarningStage(Interaction& ui, const Settings& settings)
{
    return [&ui, &settings](LineBuild& build, OrderContext& context) {
        const LineDraft& d = context.lineDraft;
        // The fields are filled by position, so their order here must follow the declaration of
        // PricedLine; several neighbours share a type and a swap would still compile.
        const PricedLine line{context.order.lastLine,
                              build.line.Item_Number,
                              context.order.currentOrder,
                              d.wsPrice,
                              d.wsSubclassAmount,
                              d.wsCost,
                              d.wsSubclassCost};
        for (const PriceWarning& w :
             priceWarningsFor(line, settings.zeroPriceWarning, settings.belowCostWarning))
            ui.message(w.text, w.title, Buttons::Ok, Icon::Exclamation);
    };
}

LineStage poleDisplayStage(PoleDisplay& pole, const Settings& settings, const OrderScreenConfig& config)
{
    return [&pole, &settings, &config](LineBuild& build, OrderContext& context) {
        if (!config.poleDisplayOn) return;
        // A confirmation or a declined question shows no description: no line of its own was made.
        const bool ownLine = build.result == LineResult::Added || build.result == LineResult::Merged;
        const LineDraft& d = context.lineDraft;
        // Only the description depends on the result: the price line is built from the draft
        // either way.
        const auto [first, second] =
            poleLines(ownLine ? build.line.Description : QString(), d.wsPrice, d.wsPrice2,
                      context.totals.runningTotalDollars, settings.runningTotalMode);
        pole.show(first, second);
    };
}

} // namespace kx::orderscreen
