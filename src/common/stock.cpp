/*
 * Fills item quantities and descriptions from other tables, and converts report selections between
 * flag arrays and sets of codes. The database routines gather their item rows, then write item by
 * item through a prepared statement inside a transaction. The selection routines share withFlags,
 * which picks the array for a kind, and they leave entry 0 of each array alone.
 */
#include "common/stock.h"

#include "common/text.h"
#include "db/db.h"

#include <algorithm>

namespace kx::common
{

void rebuildCountedFromRoutes(db::Database& mainDb)
{
    db::Transaction transaction(mainDb);
    // Every item is zeroed first: the totals below hold no row for an item that no truck carries,
    // so its old count would otherwise stay.
    mainDb.execute(QStringLiteral("UPDATE Inventory SET Inventory_Counted = 0"));
    // Trucks holding 5, -2 and 3 of an item total 8, not 6. HAVING drops totals of 0, which the
    // reset has already written.
    const auto totals = mainDb.rows(QStringLiteral(
        "SELECT Item_Number, SUM(CASE WHEN OnHand > 0 THEN OnHand ELSE 0 END) AS Inv FROM Inventory_Salesman "
        "GROUP BY Item_Number HAVING SUM(CASE WHEN OnHand > 0 THEN OnHand ELSE 0 END) <> 0"));
    db::Statement update(
        mainDb, QStringLiteral("UPDATE Inventory SET Inventory_Counted = :inv WHERE Item_Number = :item"));
    for (const db::Row& row : totals)
        update.bind(QStringLiteral(":inv"), row.value(QStringLiteral("Inv")))
            .bind(QStringLiteral(":item"), row.value(QStringLiteral("Item_Number")))
            .exec();
    transaction.commit();
}

void useMsaDescriptions(db::Database& mainDb, db::Database& tempDb)
{
    const auto items = tempDb.rows(
        QStringLiteral("SELECT DISTINCT Item_Number FROM Inventory_Tmp WHERE Item_Number IS NOT NULL"));
    db::Statement find(mainDb,
                       QStringLiteral("SELECT MSA_Description FROM Inventory WHERE Item_Number = :item"));
    db::Statement update(
        tempDb, QStringLiteral("UPDATE Inventory_Tmp SET Description = :desc WHERE Item_Number = :item"));
    // The main database is only read here, so the transaction covers the work table alone.
    db::Transaction transaction(tempDb);
    for (const db::Row& row : items) {
        const QVariant item = row.value(QStringLiteral("Item_Number"));
        find.bind(QStringLiteral(":item"), item).exec();
        const QVariant msa = find.next() ? find.value(QStringLiteral("MSA_Description")) : QVariant();
        find.finish();
        // An item missing from Inventory stops here as well, since msa is then null; its rows keep
        // the description they had.
        if (msa.isNull() || trimBlanks(msa.toString()).isEmpty()) continue;
        update.bind(QStringLiteral(":desc"), msa).bind(QStringLiteral(":item"), item).exec();
    }
    transaction.commit();
}

void clearTrackingArrays(SelectionFlags& flags)
{
    std::fill(flags.selectedMonths.begin() + 1, flags.selectedMonths.end(), 0);
    std::fill(flags.selectedCodes.begin() + 1, flags.selectedCodes.end(), 0);
    std::fill(flags.selectedValues.begin() + 1, flags.selectedValues.end(), 0);
}

namespace
{
// The array of one kind, const or not.
template <typename Flags, typename F> void withFlags(Flags& flags, MultipleKind kind, F&& f)
{
    if (kind == MultipleKind::Categories) f(flags.selectedMonths);
    else if (kind == MultipleKind::Classes) f(flags.selectedCodes);
    else f(flags.selectedValues);
}
} // namespace

CodeSet flaggedCodes(const SelectionFlags& flags, MultipleKind kind)
{
    CodeSet codes;
    withFlags(flags, kind, [&codes](const auto& array) {
        // Index and code are the same number, counted from 1, so a value in entry 0 is never
        // reported.
        for (std::size_t n = 1; n < array.size(); ++n)
            if (array[n] != 0) codes.insert(static_cast<long>(n));
    });
    return codes;
}

void setFlaggedCodes(SelectionFlags& flags, MultipleKind kind, const CodeSet& codes)
{
    withFlags(flags, kind, [&codes](auto& array) {
        // Walks the array, not the set, so a code outside it is never used as an index: for
        // selectedValues 1 to 255 count and 256 is passed over.
        for (std::size_t n = 1; n < array.size(); ++n)
            array[n] = codes.count(static_cast<long>(n)) ? 1 : 0;
    });
}

} // namespace kx::common
