/*
 * Runs three kinds of mass update on item prices: storing markup levels, working out six prices
 * per item from the stored levels, and setting ordinary and expanded prices directly. The first
 * and the last write one value to all selected items with plain UPDATE statements. The second
 * reads the items, lets pricesFromMarkups work on one row at a time and writes the results back
 * together. Each job does its writing inside the callback given to runDupBatch, and the two markup
 * jobs also hand it a roll-back copy built from the same selection. Storing levels leaves the
 * prices alone until the second job is run.
 */
#include "items/field_dup_markup.h"

#include "common/money.h"
#include "db/typed_columns.h"
#include "platform/convert.h"

#include <array>

namespace kx::items
{

namespace
{

// Level 2 with "MU" gives "P02MU". The zero is fixed text, so the scheme holds for one-digit
// levels only.
QString levelField(const char* kind, int level)
{
    return QStringLiteral("P0%1%2").arg(level).arg(QLatin1String(kind));
}

QString priceField(int level)
{
    return QStringLiteral("Price%1").arg(level);
}

QString itemText(const db::Row& r)
{
    return value::toText(r.value(QStringLiteral("Item_Number"))) + QLatin1Char(' ') +
           r.value(QStringLiteral("Description")).toString().trimmed();
}

// A text that is no number counts as 0 and is not reported, so a caller that wants to refuse it
// has to check it beforehand.
double centsOf(const QString& text)
{
    return common::roundCents(entryNumber(text).value_or(0));
}

} // namespace

DupBatchOutcome runMarkupSet(db::Database& main, const MarkupSetRun& run, const DupRunContext& context)
{
    QStringList assignments;
    db::Params params;
    for (const auto& [level, entry] : run.ticked) {
        const QString amount = levelField("MU", level), flag = levelField("PCT", level);
        assignments << amount + QStringLiteral(" = :") + amount << flag + QStringLiteral(" = :") + flag;
        params.emplace_back(QLatin1Char(':') + amount, centsOf(entry.amount));
        // A set flag is stored as -1; pricesFromMarkups takes any value other than 0 as set.
        params.emplace_back(QLatin1Char(':') + flag, entry.percent ? -1 : 0);
    }
    if (assignments.isEmpty()) return {};
    SelectionSql where = selectionWhere(main, run.selection, DupScreen::Markup);
    // The values can be moved out because only the text of `where` is used after this;
    // priceRollbackCopy starts again from the selection.
    for (auto& p : where.params)
        params.push_back(std::move(p));
    const QString sql =
        QStringLiteral("UPDATE Inventory SET ") + assignments.join(QLatin1Char(',')) + where.where;
    const RollbackCopy copy = priceRollbackCopy(main, run.selection, DupScreen::Markup);
    return runDupBatch(main, context, &copy, [&] { return main.execute(sql, params); });
}

// Works on the row alone and writes nothing. The row has to hold the chosen cost column and the
// price, amount and flag of all six levels.
MarkupPrices pricesFromMarkups(const db::Row& item, const MarkupCalcSettings& settings)
{
    MarkupPrices out;
    const QVariant cost =
        item.value(settings.fromNetCost ? QStringLiteral("NetCost") : QStringLiteral("BaseCost"));
    for (int level = 1; level <= markupLevelCount; ++level) {
        QVariant& price = out.prices[level - 1];
        // The present price goes in first, so each `continue` below leaves the level at its old
        // price and the array is complete for writing.
        price = item.value(priceField(level));
        const QVariant amount = item.value(levelField("MU", level));
        // A Null amount counts as 0 and the level is skipped.
        const double a = value::toNumber(amount).value_or(0);
        if (a == 0) continue;
        // Brings the stored flag, such as -1, to the 0 or 1 passed to applyMarkup. An amount of
        // 100 is then refused only for a percentage taken as gross profit; as a markup percentage
        // or a plain amount it goes on.
        const int flag = value::toLong(item.value(levelField("PCT", level)), 0) != 0 ? 1 : 0;
        // A gross profit of 100 % or more gives no price; it is kept and told, not written.
        if (flag == 1 && !settings.markupNotGp && a >= 100) {
            out.refused << QStringLiteral("P%1").arg(level);
            continue;
        }
        const Currency levelPrice = common::applyMarkup(cost, amount, flag, settings.markupNotGp);
        // A price of 0 keeps the old one without a word, while a negative one is also named in
        // `refused`. Both tests look at the price before it is rounded to cents.
        if (levelPrice == Currency()) continue;
        if (levelPrice < Currency()) {
            out.refused << QStringLiteral("P%1").arg(level);
            continue;
        }
        price = common::roundCents(levelPrice);
    }
    return out;
}

MarkupCalcOutcome runPricesFromMarkups(db::Database& main, const ItemSelection& selection,
                                       const MarkupCalcSettings& settings, const DupRunContext& context)
{
    MarkupCalcOutcome out;
    // Has to cover every column that pricesFromMarkups and itemText read, including both costs,
    // since the settings choose between them later.
    QStringList fields{QStringLiteral("Item_Number"), QStringLiteral("Description"),
                       QStringLiteral("NetCost"), QStringLiteral("BaseCost")};
    for (int level = 1; level <= markupLevelCount; ++level)
        fields << priceField(level) << levelField("MU", level) << levelField("PCT", level);
    SelectionSql where = selectionWhere(main, selection, DupScreen::Markup);
    const QString sql = QStringLiteral("SELECT %1 FROM Inventory").arg(fields.join(QStringLiteral(", "))) +
                        where.where + QStringLiteral(" ORDER BY Description, Item_Number");
    const RollbackCopy copy = priceRollbackCopy(main, selection, DupScreen::Markup);
    // The items are read inside the batch, so the reading, the calculation and the writing belong
    // to the same transaction.
    out.batch = runDupBatch(main, context, &copy, [&] {
        const std::vector<db::Row> items = main.rows(sql, where.params);
        // The prices go a few hundred items to a statement: on a server every statement waits on the
        // network.
        QStringList priceFields;
        for (int level = 1; level <= markupLevelCount; ++level)
            priceFields << priceField(level);
        std::vector<QVariantList> written;
        written.reserve(items.size());
        for (const db::Row& item : items) {
            ++out.count;
            // Reports at items 1, 500, 1000 and so on, which keeps the display from slowing a long
            // run.
            if (context.progress && (out.count == 1 || out.count % 500 == 0))
                context.progress(value::toText(item.value(QStringLiteral("Item_Number"))) +
                                     QStringLiteral(": ") +
                                     item.value(QStringLiteral("Description")).toString(),
                                 out.count);
            const MarkupPrices prices = pricesFromMarkups(item, settings);
            // The key comes first and the six prices follow in the order of `priceFields`.
            // typeColumns and updateMany are given that same order; changing it in one place would
            // put prices into the wrong columns.
            QVariantList row{item.value(QStringLiteral("Item_Number"))};
            for (const QVariant& price : prices.prices)
                row << price;
            written.push_back(std::move(row));
            if (!prices.refused.isEmpty())
                out.kept << itemText(item) + QStringLiteral(": ") + prices.refused.join(QStringLiteral(", "));
        }
        db::typeColumns(main, QStringLiteral("Inventory"),
                        QStringList{QStringLiteral("Item_Number")} + priceFields, written);
        main.updateMany(QStringLiteral("Inventory"), QStringLiteral("Item_Number"), priceFields, written);
        // Counts the items gone through, including those whose prices all stayed the same.
        return out.count;
    });
    return out;
}

QString markupCalcCompleteText(int count)
{
    return QStringLiteral("Processing Complete. Total Items Updated: %1").arg(count);
}

// Meant for a list with entries; an empty one would give the heading alone.
QString markupKeptText(const QStringList& kept)
{
    return QStringLiteral("These items keep a price that their markup level gives no valid price for "
                          "(a gross profit of 100 % or more, or a price below 0):\r\n") +
           kept.join(QStringLiteral("\r\n"));
}

ExpandedSetOutcome runExpandedSet(db::Database& main, const ExpandedSetRun& run, const DupRunContext& context)
{
    ExpandedSetOutcome out;
    QStringList itemSets, expandedSets;
    db::Params itemParams, expandedParams;
    for (const auto& [row, text] : run.ticked) {
        // Rows 0 to 3 become Price1 to Price4 and rows 4 to 13 become Price10 to Price19: row 3
        // gives 3 + 1 = 4, row 4 gives 4 + 6 = 10.
        const QString field = QStringLiteral("Price%1").arg(row < 4 ? row + 1 : row + 6);
        (row < 4 ? itemSets : expandedSets) << field + QStringLiteral(" = :") + field;
        (row < 4 ? itemParams : expandedParams).emplace_back(QLatin1Char(':') + field, centsOf(text));
    }
    if (itemSets.isEmpty() && expandedSets.isEmpty()) return out;
    const SelectionSql where = selectionWhere(main, run.selection, DupScreen::ExpandedPrice);
    // Each statement needs its own copy of the selection's values, as either or both may run.
    for (const auto& p : where.params) {
        itemParams.push_back(p);
        expandedParams.push_back(p);
    }
    // For example, with a selection on a Price 1 of 5.00 and row 0 set to 6.00, an item statement
    // run first would leave the subselect below no items to find.
    runDupBatch(main, context, nullptr, [&] {
        // The expanded prices go first: the item statement may move items out of a Price 01 condition.
        if (!expandedSets.isEmpty())
            out.expanded = main.execute(QStringLiteral("UPDATE Inventory_ExpandPrice SET ") +
                                            expandedSets.join(QLatin1Char(',')) +
                                            QStringLiteral(" WHERE Item_Number IN (SELECT Item_Number "
                                                           "FROM Inventory") +
                                            where.where + QLatin1Char(')'),
                                        expandedParams);
        if (!itemSets.isEmpty()) {
            // Added only here because the expanded statement has no such placeholder. The value
            // stands after the selection's although its placeholder comes before them, which
            // relies on binding by name.
            itemParams.emplace_back(QStringLiteral(":today"), context.now.date());
            out.items =
                main.execute(QStringLiteral("UPDATE Inventory SET ") + itemSets.join(QLatin1Char(',')) +
                                 QStringLiteral(", Date_LastChange = :today") + where.where,
                             itemParams);
        }
        return out.items + out.expanded;
    });
    return out;
}

} // namespace kx::items
