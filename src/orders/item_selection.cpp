/*
 * Turns what was typed in the item box into a picker search, runs it against the Inventory table
 * and formats the chosen row for the detail area. An entry can first be split from its quantity
 * and tested for a description search; itemSearchFor then fixes the match kind, and
 * findSelectionItems builds the query from it. The rows stay attached to the list entries, so
 * selectionDetail can work from a row without another read, given the pending quantities from
 * selectionPending. The functions keep no state between calls: settings, database and row are
 * passed in.
 */
#include "orders/item_selection.h"

#include "common/text.h"
#include "items/item_pickers.h"
#include "db/row_values.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "session/settings.h"

#include <algorithm>
#include <climits>

namespace kx::orders
{

namespace rv = rowValue;

namespace
{

bool numeric(const QString& text)
{
    return value::isNumeric(QVariant(text));
}

// The columns the window's detail area reads, with the item's promotion text ("" when none).
const QString kSelectionColumns = QStringLiteral(
    "SELECT Inventory.Item_Number, Inventory.Description, Inventory.Size, Inventory.Pack, "
    "Inventory.CaseCount, Inventory.Price1, Inventory.Price2, Inventory.Price3, Inventory.Price4, "
    "Inventory.Retail1, Inventory.Cig_Promo_Code, COALESCE(Inventory_Promotion.Promotion, '') AS Promotion, "
    "Inventory.Inventory_Onhand, Inventory.Inventory_UnitsOnhand, Inventory.Item_Message, "
    "Inventory.MSA_Description, Inventory.AltDesc FROM Inventory LEFT JOIN Inventory_Promotion "
    "ON Inventory_Promotion.Item_Number = Inventory.Item_Number");

// Null counts as active and as a vendor number other than 99. Without the COALESCE, a Null in
// either column would make the condition unknown and drop the item from the list.
const QString kActive = QStringLiteral("COALESCE(Inventory.I_Inactive, 0) = 0 AND "
                                       "COALESCE(Inventory.Vendor_ItemNumber, 0) <> 99");

// The list text leads with the column that was searched, so the typed text is visible at its
// start: an item 120 found by number reads "120 - " and its description, or its MSA description
// when msaInSelection is set.
QString listTextOf(const db::Row& row, const ItemSearch& search)
{
    const QString number = rv::text(row, QStringLiteral("Item_Number"));
    const QString description = rv::text(row, QStringLiteral("Description"));
    switch (search.match) {
    case SelectionMatch::NumberBegins:
        return number + QStringLiteral(" - ") +
               (search.msaInSelection ? rv::text(row, QStringLiteral("MSA_Description")) : description);
    case SelectionMatch::AltDescBegins:
        return rv::text(row, QStringLiteral("AltDesc")) + QStringLiteral(" - ") + description;
    case SelectionMatch::DescriptionContains:
    case SelectionMatch::DescriptionBegins:
        break;
    }
    return description;
}

// Keeps the order of the query and stores the whole row beside its text, so the fields of
// kSelectionColumns remain at hand for the detail area.
std::vector<SelectionItem> selectionItems(const std::vector<db::Row>& rows, const ItemSearch& search)
{
    std::vector<SelectionItem> out;
    out.reserve(rows.size());
    for (const db::Row& row : rows)
        out.push_back({rv::whole(row, QStringLiteral("Item_Number")), listTextOf(row, search), row});
    return out;
}

// Items numbered from the text upwards: n, n0..n9, n00..n99 and so on, each a range of the key. Text
// that no item number can begin with (a sign, a decimal point, a leading zero) gives no range.
QStringList numberRanges(const QString& text, db::Params& params)
{
    QStringList ranges;
    // The digits are tested here again because the ranges depend on it, whatever the caller
    // accepted as a number. A lone "0" is allowed; "012" is not.
    const bool digits = common::isAllDigits(text) && (text.size() == 1 || !text.startsWith(QLatin1Char('0')));
    // INT32_MAX has ten digits, so longer text cannot begin an item number. Ten digits above it,
    // such as 9999999999, pass this test but leave the loop without a range.
    if (!digits || text.size() > 10) return ranges;
    const std::int64_t n = text.toLongLong();
    // For 12 the ranges are 12 to 12, 120 to 129, 1200 to 1299 and so on, up to 1200000000 to
    // 1299999999. 64-bit values are needed because low and high pass INT32_MAX before the loop
    // ends.
    std::int64_t low = n, high = n;
    for (int i = 0; low <= INT32_MAX; ++i) {
        ranges << QStringLiteral("(Inventory.Item_Number BETWEEN :lo%1 AND :hi%1)").arg(i);
        params.push_back({QStringLiteral(":lo%1").arg(i), qlonglong(low)});
        // The upper end is cut at the largest item number: 21 ends with 2100000000 to 2147483647.
        params.push_back(
            {QStringLiteral(":hi%1").arg(i), qlonglong(std::min<std::int64_t>(high, INT32_MAX))});
        if (n == 0) break; // no longer number begins with 0
        low *= 10;
        high = high * 10 + 9;
    }
    return ranges;
}

} // namespace

// "123+5" gives the code "123" and the quantity 5. A quantity that cannot be read as a number
// becomes 0, the same as no quantity.
PlusQuantity splitPlusQuantity(const QString& text)
{
    // The search starts at the second character, so a leading plus stays part of the code: "+123"
    // is not split.
    const qsizetype plus = text.indexOf(QLatin1Char('+'), 1);
    if (plus < 0) return {text, 0};
    const QString quantity = text.mid(plus + 1);
    return {text.left(plus), value::toNumber(QVariant(quantity)).value_or(0)};
}

// Drops a leading plus only when nothing but digits follows: "+123" becomes "123". Other entries
// come back as typed, with their outer blanks.
QString lookupEntry(const QString& entry)
{
    const QString t = entry.trimmed();
    if (t.size() > 1 && t.front() == QLatin1Char('+') && common::isAllDigits(t.mid(1))) return t.mid(1);
    return entry;
}

// alphaLookupOld wins even over forceAlpha. Otherwise the answer is false only for a numeric entry
// with numericEntryIsItem at 0 and altItemNumbers off.
bool goesToDescriptionSearch(const QString& entry, const Settings& s, bool forceAlpha)
{
    if (s.alphaLookupOld) return false;
    return forceAlpha || s.numericEntryIsItem != 0 || !numeric(entry) || s.altItemNumbers;
}

// Returns nothing when no search should run: silently for a blank entry that the settings do not
// allow, with a message for a single quote.
std::optional<ItemSearch> itemSearchFor(const QString& entry, const Settings& s, bool forceAlpha,
                                        Interaction& ui)
{
    const QString text = entry.trimmed();
    if (text.isEmpty() && !s.allowBlankItemEntry) return std::nullopt;
    if (text.contains(QLatin1Char('\''))) {
        ui.message(QStringLiteral("Single quotes (') not allowed in lookup text."),
                   QStringLiteral("Invalid Character"));
        return std::nullopt;
    }
    ItemSearch search;
    search.text = text;
    const int mode = s.numericEntryIsItem;
    // Modes 1 and 3 search by number only if the entry is numeric; other text falls through to the
    // description search. Mode 2 takes any text as an alternate code. forceAlpha skips both
    // branches and leaves search.window at its default.
    if (!forceAlpha && (mode == 1 || mode == 3) && numeric(text)) {
        search.window = SelectionWindow::OrderLookupItemQB;
        search.match = SelectionMatch::NumberBegins;
        search.msaInSelection = mode == 1;
    } else if (!forceAlpha && mode == 2) {
        search.window = SelectionWindow::OrderLookupItemQB;
        search.match = SelectionMatch::AltDescBegins;
    } else {
        search.match =
            s.alphaItemSearch ? SelectionMatch::DescriptionContains : SelectionMatch::DescriptionBegins;
    }
    return search;
}

// The values go in as bound parameters; only fixed column names and generated placeholder names
// become part of the SQL text.
std::vector<SelectionItem> findSelectionItems(db::Database& db, const ItemSearch& search)
{
    // The pattern keeps "*" and "?" as wildcards; every other character, "#" among them, is literal.
    const QString pattern = items::descriptionLikePattern(search.text);
    QString where = kActive;
    QString order = QStringLiteral(" ORDER BY Inventory.Description, Inventory.Item_Number");
    db::Params params;
    switch (search.match) {
    case SelectionMatch::NumberBegins: {
        const QStringList ranges = numberRanges(search.text, params);
        // Without ranges the condition would be an empty pair of brackets, which is not valid SQL,
        // so the answer is an empty list and no query is run.
        if (ranges.isEmpty()) return {};
        where += QStringLiteral(" AND (") + ranges.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        order = QStringLiteral(" ORDER BY Inventory.Item_Number");
        break;
    }
    case SelectionMatch::AltDescBegins:
        where += QStringLiteral(" AND ") +
                 db.likeCondition(QStringLiteral("Inventory.AltDesc"), QStringLiteral(":p"));
        params.push_back({QStringLiteral(":p"), pattern});
        order = QStringLiteral(" ORDER BY Inventory.AltDesc, Inventory.Item_Number");
        break;
    case SelectionMatch::DescriptionContains:
        where += QStringLiteral(" AND ") +
                 db.likeCondition(QStringLiteral("Inventory.Description"), QStringLiteral(":p"));
        // The leading percent sign lets the text match anywhere in the description; it is the only
        // difference from DescriptionBegins.
        params.push_back({QStringLiteral(":p"), QLatin1Char('%') + pattern});
        break;
    case SelectionMatch::DescriptionBegins:
        where += QStringLiteral(" AND ") +
                 db.likeCondition(QStringLiteral("Inventory.Description"), QStringLiteral(":p"));
        params.push_back({QStringLiteral(":p"), pattern});
        break;
    }
    return selectionItems(db.rows(kSelectionColumns + QStringLiteral(" WHERE ") + where + order, params),
                          search);
}

// Applies no kActive condition, so inactive items and those with vendor number 99 are listed too.
// The default ItemSearch serves only to choose the form of the list text.
std::vector<SelectionItem> allSelectionItems(db::Database& db)
{
    return selectionItems(
        db.rows(kSelectionColumns + QStringLiteral(" ORDER BY Inventory.Description, Inventory.Item_Number")),
        ItemSearch{});
}

// Lines coded "U" add to the single units and lines coded "M" or "D" to neither sum. Null needs
// its own test because NOT IN is unknown for Null, which would leave lines without a code out of
// the full units.
SelectionPending selectionPending(db::Database& db, std::int32_t itemNumber)
{
    const auto row =
        db.first(QStringLiteral(
                     "SELECT SUM(CASE WHEN Delivery_Code = 'U' THEN Quantity_Ordered ELSE 0 END) AS Broken, "
                     "SUM(CASE WHEN Delivery_Code IS NULL OR Delivery_Code NOT IN ('M', 'D', 'U') "
                     "THEN Quantity_Ordered ELSE 0 END) AS Full "
                     "FROM Order_Detail WHERE Item_Number = :i"),
                 {{QStringLiteral(":i"), itemNumber}});
    if (!row) return {};
    // The full units come first here, although the query selects Broken first.
    return {rv::number(*row, QStringLiteral("Full")), rv::number(*row, QStringLiteral("Broken"))};
}

// "LP3" reads Price3. Only the last character counts, so "LP12" reads Price2, while "LP", "LP7"
// and other options stay at Price1. A zero price at the chosen level also falls back to Price1.
Currency referencePrice(const db::Row& item, const QString& pricingOption2)
{
    int level = 1;
    if (pricingOption2.startsWith(QLatin1String("LP"), Qt::CaseInsensitive) && pricingOption2.size() > 2) {
        const QChar last = pricingOption2.back();
        if (last >= QLatin1Char('1') && last <= QLatin1Char('4')) level = last.digitValue();
    }
    const Currency price = rv::money(item, QStringLiteral("Price%1").arg(level));
    return price == Currency() ? rv::money(item, QStringLiteral("Price1")) : price;
}

// The row must carry the columns of kSelectionColumns, including the joined Promotion. Full and
// single units are reckoned apart, with no conversion between them.
SelectionDetail selectionDetail(const db::Row& item, const SelectionPending& pending,
                                const QString& pricingOption2)
{
    const auto blankIfEmpty = [&](const char* field) {
        const QString t = rv::text(item, QString::fromLatin1(field));
        return t.isEmpty() ? QStringLiteral(" ") : t;
    };
    const auto format = [](double v, const char* f) {
        return value::formatNumber(v, QString::fromLatin1(f));
    };
    SelectionDetail d;
    d.number = rv::text(item, QStringLiteral("Item_Number"));
    d.description = blankIfEmpty("Description");
    d.message = blankIfEmpty("Item_Message");
    d.msaDescription = blankIfEmpty("MSA_Description");
    d.size = blankIfEmpty("Size");
    d.packLine = QStringLiteral("Pack: ") + rv::text(item, QStringLiteral("Pack")) +
                 QStringLiteral("              Case Count: ") + rv::text(item, QStringLiteral("CaseCount"));
    const double onHand = rv::number(item, QStringLiteral("Inventory_Onhand"));
    const double units = rv::number(item, QStringLiteral("Inventory_UnitsOnhand"));
    d.onHand = format(onHand, "0.0");
    d.unitsOnHand = format(units, "0");
    d.pendingFull = format(pending.full, "0.0");
    d.pendingBroken = format(pending.broken, "0");
    // Not held at zero: 5 on hand with 8 pending shows as -3.0.
    d.availableFull = format(onHand - pending.full, "0.0");
    d.availableBroken = format(units - pending.broken, "0");
    d.retail = QStringLiteral("Retail: ") +
               value::formatNumber(rv::money(item, QStringLiteral("Retail1")), QStringLiteral("Currency"));
    d.referencePrice = QStringLiteral("Ref Price: ") +
                       value::formatNumber(referencePrice(item, pricingOption2), QStringLiteral("Currency"));
    d.promotion = QStringLiteral("Promotion: ") + rv::text(item, QStringLiteral("Promotion"));
    // The promotion code decides whether the line is shown, not the text, which is filled in
    // either way.
    d.promotionShown = rv::whole(item, QStringLiteral("Cig_Promo_Code")) > 0;
    return d;
}

} // namespace kx::orders
