/*
 * Runs a mass update as one batch and builds the price screen's update for it. runPriceSet turns
 * the ticked rows into a single UPDATE with bound values and passes it, with a description of the
 * rows to copy, to runDupBatch. That function stores the copy and then calls the change inside one
 * transaction, in this order because the copy reads the rows as they stand at that moment.
 */
#include "items/field_dup_run.h"

#include "common/money.h"

namespace kx::items
{

namespace
{

struct SetField {
    PriceRow row;
    // Null for the unit row, whose column depends on the run's unitUpcharge.
    const char* field;
    bool cents;
};

// The order of the assignments: prices, then the costs, then the retails and the unit value.
constexpr SetField kSetOrder[] = {
    {PriceRow::Price1, "Price1", true},         {PriceRow::Price2, "Price2", true},
    {PriceRow::Price3, "Price3", true},         {PriceRow::Price4, "Price4", true},
    {PriceRow::Price5, "Price5", true},         {PriceRow::Price6, "Price6", true},
    {PriceRow::BaseCost, "BaseCost", false},    {PriceRow::NetCost, "NetCost", false},
    {PriceRow::MfgCost, "Invoice_Cost", false}, {PriceRow::Retail1, "Retail1", true},
    {PriceRow::Retail2, "Retail2", true},       {PriceRow::Retail3, "Retail3", true},
    {PriceRow::Unit, nullptr, false},
};

// Relies on PriceRow listing the six prices first; a row put before Price6 would count as a price
// and stamp the date.
bool isPrice(PriceRow row)
{
    return row <= PriceRow::Price6;
}

} // namespace

DupBatchOutcome runDupBatch(db::Database& main, const DupRunContext& context, const RollbackCopy* copy,
                            const std::function<int()>& change)
{
    DupBatchOutcome out;
    const bool keep = copy && context.rollbackPath;
    // The stamp is looked up in the roll-back database before the transaction opens. Without a
    // path or a copy it stays empty and only the change runs.
    if (keep) out.stamp = freeRollbackStamp(*context.rollbackPath, copy->kind, context.now);
    {
        db::Transaction tx(main);
        if (keep) {
            out.kept = writeRollbackSet(main, *context.rollbackPath, *copy, out.stamp, context.user,
                                        context.progress);
        }
        out.changed = change();
        tx.commit();
    }
    // The prices are changed; the run is done once its roll-back set is in its file too.
    if (keep) main.finishSideWrites();
    return out;
}

PriceSetOutcome runPriceSet(db::Database& main, const PriceSetRun& run, const DupRunContext& context)
{
    PriceSetOutcome out;
    QStringList assignments;
    db::Params params;
    bool dated = false;
    // Called before each row that is no price, it adds the date once, behind the last price.
    // Ticking Price2 with 1.259 and BaseCost with 0.8375 gives "Price2 = :Price2,Date_LastChange =
    // :today,BaseCost = :BaseCost", with 1.26 and 0.8375 bound.
    const auto stampDate = [&] {
        if (!out.pricesChanged || dated) return;
        assignments << QStringLiteral("Date_LastChange = :today");
        params.emplace_back(QStringLiteral(":today"), context.now.date());
        dated = true;
    };
    for (const SetField& f : kSetOrder) {
        if (!isPrice(f.row)) stampDate();
        const auto it = run.ticked.find(f.row);
        if (it == run.ticked.end()) continue;
        const double entered = entryNumber(it->second).value_or(0);
        const QString field = f.field
                                  ? QString::fromLatin1(f.field)
                                  : QString::fromLatin1(run.unitUpcharge ? "Unit_Upcharge" : "Unit_Price");
        assignments << QStringLiteral("%1 = :%1").arg(field);
        params.emplace_back(QLatin1Char(':') + field, f.cents ? common::roundCents(entered) : entered);
        if (isPrice(f.row)) out.pricesChanged = true;
    }
    // With nothing ticked there is no UPDATE to build, so no set is written either.
    if (assignments.isEmpty()) return out;
    SelectionSql where = selectionWhere(main, run.selection, DupScreen::Price);
    for (auto& p : where.params)
        params.push_back(std::move(p));
    const QString sql =
        QStringLiteral("UPDATE Inventory SET ") + assignments.join(QLatin1Char(',')) + where.where;
    // The copy holds all the price fields, not just the ticked ones, so a restore also puts back
    // fields this run left alone.
    const RollbackCopy copy = priceRollbackCopy(main, run.selection, DupScreen::Price);
    out.batch = runDupBatch(main, context, &copy, [&] { return main.execute(sql, params); });
    return out;
}

} // namespace kx::items
