/*
 * Turns one set of box texts into the pad's figures in a single pass, keeping nothing between
 * calls. The texts become numbers, the numbers give the adjusted cost, and the four prices are
 * worked out from that rounded cost.
 */
#include "pricing/price_pad.h"

#include "common/money.h"
#include "platform/convert.h"
#include "platform/format.h"

namespace kx::pricing
{

PadFigures padRefresh(const std::array<QString, 7>& boxes, const QString& caseWeight, bool markup,
                      const std::array<double, 4>& previous)
{
    PadFigures f;
    std::array<double, 7> n{};
    for (int i = 0; i < 7; ++i) {
        const auto v = value::toNumber(boxes[i]);
        f.boxes[i] = v ? boxes[i] : QStringLiteral("0");
        n[i] = v.value_or(0);
    }
    f.netCost = n[0];
    // Net cost 10, rate 0.05, weight 20 and PAD 10 give freight 1, cost 11 and an adjusted cost of
    // 12.10.
    const double pad = n[2] / 100;
    f.totalFreight = value::toNumber(caseWeight).value_or(0) * n[1];
    const double cost = f.netCost + f.totalFreight;
    // The PAD is a markup whatever option 201 says.
    f.adjCost = common::roundCents(cost + pad * cost);
    for (int k = 0; k < 4; ++k) {
        const double q = n[3 + k] / 100;
        if (markup) {
            f.prices[k] = common::roundCents(f.adjCost * q + f.adjCost);
            continue;
        }
        // On an adjusted cost of 12.00, 25 % gives 16.00 here (12.00 / 0.75) but 15.00 as a
        // markup.
        const double factor = 1 - q;
        if (factor == 1) {
            f.prices[k] = 0;
        } else if (factor == 0) {
            const QString name = QStringLiteral("Price %1").arg(k + 1);
            f.prices[k] = previous[k];
            f.refusals.push_back({QStringLiteral("A gross profit of 100 % gives no price. ") + name +
                                      QStringLiteral(" keeps its value."),
                                  name});
        } else {
            f.prices[k] = common::roundCents(f.adjCost / factor);
        }
    }
    return f;
}

QString padMoneyText(double value)
{
    return value::formatNumber(value, QStringLiteral("$.00"));
}

} // namespace kx::pricing
