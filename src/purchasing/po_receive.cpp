/*
 * Handles the receiving side of a purchase order: changing one line, receiving all lines at once
 * and deleting a line. A line change runs in two steps: checkLineChange judges the typed texts,
 * and saveLineChange then converts and writes them. The second step does not repeat the checks, so
 * it must only be given boxes that passed the first. The bulk and delete functions work directly
 * on PO_Detail.
 */
#include "purchasing/po_receive.h"

#include "common/import_checks.h"
#include "common/money.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"

#include <cmath>

namespace kx::purchasing
{

QString costTooLarge()
{
    return QStringLiteral("The cost is too large: a line takes a cost of at most 999,999.99.");
}

QString roundedBoxText(const QString& text)
{
    return value::numberText(common::roundCents(QVariant(text)));
}

std::optional<LineChangeRefusal> checkLineChange(const LineChangeBoxes& boxes)
{
    // The order of this table decides which box is refused first; cost is tested last although its
    // index is the lowest.
    const struct {
        int box;
        const QString* text;
        const char* name;
    } order[] = {{5, &boxes.ordered, "Quantity Ordered"},
                 {6, &boxes.recd, "Quantity Received"},
                 {7, &boxes.damaged, "Received Damaged"},
                 {8, &boxes.shortQty, "Received Short"},
                 {4, &boxes.cost, "Cost"}};
    // All boxes are tested for being numbers before any limit is applied, so a cost of "abc" is
    // reported ahead of an oversized quantity. The loop below relies on this when it dereferences
    // toNumber.
    for (const auto& b : order)
        if (!value::isNumeric(*b.text))
            return LineChangeRefusal{b.box, QStringLiteral("Invalid Data:  ") + QLatin1String(b.name)};
    // The limits of an order line: what the line's amounts and the PO's totals can carry.
    for (const auto& b : order) {
        const bool cost = b.box == 4;
        // The absolute value makes the limit hold for negative entries as well.
        if (std::fabs(*value::toNumber(*b.text)) >
            (cost ? common::kLargestLinePrice : common::kLargestLineQuantity))
            return LineChangeRefusal{b.box, cost ? costTooLarge() : common::lineQuantityTooLarge()};
    }
    return std::nullopt;
}

bool saveLineChange(Interaction& ui, db::Database& main, long po, long line, int receiveStat,
                    const LineChangeBoxes& boxes)
{
    const db::Params key = {{QStringLiteral(":p"), qlonglong(po)}, {QStringLiteral(":l"), qlonglong(line)}};
    // This read shows whether the line still exists and fetches the stored ordered quantity, which
    // the backorder test uses instead of the typed one.
    const auto row = main.first(
        QStringLiteral("SELECT Quantity_Ordered FROM PO_Detail WHERE PO_Number = :p AND Line_Number = :l"),
        key);
    if (!row) return false;
    // A typed -12.5 is stored as 12.5.
    const double cost = std::abs(value::toDouble(boxes.cost));
    db::Params params = key;
    params.push_back({QStringLiteral(":c"), cost});
    params.push_back({QStringLiteral(":m"), boxes.message});
    // Here the received, damaged and short boxes are ignored; in the other branch the ordered box
    // is.
    if (receiveStat == 0) {
        params.push_back({QStringLiteral(":q"), value::toDouble(boxes.ordered)});
        main.execute(
            QStringLiteral("UPDATE PO_Detail SET Cost = :c, Item_Message = :m, Quantity_Ordered = :q "
                           "WHERE PO_Number = :p AND Line_Number = :l"),
            params);
        return true;
    }
    const double recd = value::toDouble(boxes.recd);
    const double damaged = value::toDouble(boxes.damaged);
    // Damaged and short units count as accounted for. With 10 ordered, 6 received, 1 damaged and 2
    // short make 9, so the question appears; with 3 short the sum is 10 and nothing is asked.
    const double shortQty = value::toDouble(boxes.shortQty);
    // The question comes before the write: nothing is held while the user answers.
    const bool backorder =
        recd + damaged + shortQty < rowValue::number(*row, QStringLiteral("Quantity_Ordered")) &&
        ui.message(QStringLiteral("Backorder this item ?"), QStringLiteral("Backorder"), Buttons::YesNo,
                   Icon::Question) == Answer::Yes;
    params.push_back({QStringLiteral(":r"), recd});
    params.push_back({QStringLiteral(":d"), damaged});
    params.push_back({QStringLiteral(":s"), shortQty});
    // Backorder is written only after a Yes. Otherwise the column is left out, so a mark set
    // earlier stays.
    main.execute(QStringLiteral("UPDATE PO_Detail SET Cost = :c, Item_Message = :m, Recd = :r, "
                                "Recd_Damaged = :d, Recd_Short = :s") +
                     (backorder ? QStringLiteral(", Backorder = -1") : QString()) +
                     QStringLiteral(" WHERE PO_Number = :p AND Line_Number = :l"),
                 params);
    return true;
}

void receiveAll(db::Database& main, long po, bool toZero)
{
    db::Transaction t(main);
    // Every line is overwritten, including those with a negative Recd, which zeroReceived would
    // spare.
    main.execute(toZero ? QStringLiteral("UPDATE PO_Detail SET Recd = 0 WHERE PO_Number = :p")
                        : QStringLiteral("UPDATE PO_Detail SET Recd = Quantity_Ordered WHERE PO_Number = :p"),
                 {{QStringLiteral(":p"), qlonglong(po)}});
    t.commit();
}

void deletePOLine(db::Database& main, long po, long line)
{
    main.execute(QStringLiteral("DELETE FROM PO_Detail WHERE PO_Number = :p AND Line_Number = :l"),
                 {{QStringLiteral(":p"), qlonglong(po)}, {QStringLiteral(":l"), qlonglong(line)}});
}

} // namespace kx::purchasing
