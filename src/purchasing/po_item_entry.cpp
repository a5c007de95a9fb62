/*
 * Turns what the user types on the purchase order screen into an item and then into a checked
 * quantity. The first press strips a "+quantity" suffix, tries vendor and alternate numbers,
 * offers a picker if need be, and hands an item number or code to GetItem, which loads the item
 * and settles its vendor cross-reference. The second press checks the quantity box, and for a
 * temporary item its cost and case count too. Both share POScreenState: the first press resets the
 * code type and unit mark, and GetItem sets the temporary flag that the second press reads, so the
 * presses must run in that order.
 */
#include "purchasing/po_item_entry.h"

#include "common/import_checks.h"
#include "common/text.h"
#include "items/item_pickers.h"
#include "items/item_record.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "purchasing/po_receive.h"
#include "session/session.h"

#include <cmath>

namespace kx::purchasing
{

using vendors::XrefRow;

// A copy of the settings, taken anew by firstPress and by GetItem, so a changed setting takes
// effect at the next entry.
ItemLookupRules ItemLookupRules::from(const Settings& s)
{
    ItemLookupRules r;
    r.skipVendorItemLookup = s.skipVendorItemLookup;
    r.upcTrimMode = s.upcTrimMode;
    r.upcNumberLookup = s.upcNumberLookup;
    r.poVendorWarning = s.poVendorWarning;
    r.altItemNumbers = s.altItemNumbers;
    r.numericEntryIsItem = s.numericEntryIsItem;
    r.plusQuantityEntry = s.plusQuantityEntry;
    r.allowBlankItemEntry = s.allowBlankItemEntry;
    return r;
}

// Codes of ten characters or fewer are never cut. For "012345678905", mode 0 keeps the last ten,
// "2345678905"; mode 1 first drops the final digit and then keeps the last ten, "1234567890"; any
// other mode leaves the code whole.
QString trimmedCode(const QString& code, std::int32_t upcTrimMode)
{
    if (code.size() <= 10) return code;
    if (upcTrimMode == 0) return code.right(10);
    if (upcTrimMode == 1) return code.left(code.size() - 1).right(10);
    return code;
}

namespace
{
// Takes the first row alone, so where several items match, the ORDER BY of the caller's query
// decides which one wins.
std::optional<long> firstItem(db::Database& main, const QString& sql, const db::Params& params)
{
    const auto r = main.first(sql, params);
    if (!r) return std::nullopt;
    return long(rowValue::whole(*r, QStringLiteral("Item_Number")));
}

// A whole number of at most six digits' worth, as the short entries are read.
std::optional<long> shortNumber(const QString& text)
{
    // The range is tested before toLong, so the result fits a signed 32-bit number. Negative text
    // gives no number and the caller goes on as if nothing matched.
    const auto n = value::toNumber(text);
    if (!n || *n < 0 || *n > 2147483647.0) return std::nullopt;
    return long(value::toLong(*n));
}

std::optional<long> byNumber(db::Database& main, long n)
{
    return firstItem(main, QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number = :n"),
                     {{QStringLiteral(":n"), qlonglong(n)}});
}

std::optional<long> byCode(db::Database& main, const char* field, const QString& digits)
{
    const auto item = items::itemByUpc(main, field, digits);
    if (!item) return std::nullopt;
    return long(*item);
}

// The code searches of a long numeric entry: box UPC (whole and less its check digit too under
// upcNumberLookup), case UPC, pack UPC.
std::optional<CodeMatch> longCodeSearch(db::Database& main, const QString& text, const ItemLookupRules& rules,
                                        int upcType)
{
    // With mode 0 and upcNumberLookup on, "012345678905" is tried as a box code in the forms
    // "2345678905", "012345678905" and "01234567890", in that order. The first hit ends the
    // search, so a box match wins over a case or pack match.
    const QString full = text.trimmed();
    const QString code = trimmedCode(full, rules.upcTrimMode);
    QStringList boxCodes{code};
    if (rules.upcNumberLookup) {
        boxCodes << full;
        if (full.size() > 10) boxCodes << full.left(full.size() - 1);
    }
    for (const QString& c : boxCodes)
        if (const auto item = byCode(main, "Upc_Number", c)) return CodeMatch{*item, upcBox};
    // A type already known to the caller is kept for a case match, while box and pack matches
    // report their own type.
    if (const auto item = byCode(main, "CaseUPC", code))
        return CodeMatch{*item, upcType == upcNotFound ? upcCase : upcType};
    if (const auto item = byCode(main, "RetailUPC", code)) return CodeMatch{*item, upcPack};
    return std::nullopt;
}
} // namespace

// The vendor's own cross-references come first, the lowest Xref_ID winning. The fallback on
// Inventory is not limited to the vendor, so it can return an item that belongs to another one. An
// item number from the cross-reference is not checked against Inventory here; findItemByCode and
// GetItem do that afterwards.
std::optional<long> GetVendorItem(db::Database& main, const QString& text, long vendor)
{
    if (const auto item = firstItem(
            main,
            QStringLiteral("SELECT Item_Number FROM Inventory_Xref WHERE Vendor_Item = :t AND Vendor = :v "
                           "ORDER BY Xref_ID"),
            {{QStringLiteral(":t"), text}, {QStringLiteral(":v"), qlonglong(vendor)}}))
        return item;
    return firstItem(main,
                     QStringLiteral("SELECT Item_Number FROM Inventory WHERE Vendor_ItemNumberAlpha = :t "
                                    "ORDER BY Item_Number"),
                     {{QStringLiteral(":t"), text}});
}

// The alternate text must match exactly and is tried before any number. A numeric entry of up to
// six characters is then tried as an item number alone, without the UPC searches that
// findItemByCode makes for short entries; a longer one goes through the code search. A match on
// the alternate text keeps the type passed in.
std::optional<CodeMatch> GetAltItem(db::Database& main, const QString& text, const ItemLookupRules& rules,
                                    int upcType)
{
    if (const auto item = firstItem(
            main, QStringLiteral("SELECT Item_Number FROM Inventory WHERE AltDesc = :t ORDER BY Item_Number"),
            {{QStringLiteral(":t"), text}}))
        return CodeMatch{*item, upcType};
    if (!value::isNumeric(text)) return std::nullopt;
    if (text.size() <= 6) {
        const auto n = shortNumber(text);
        if (const auto item = n ? byNumber(main, *n) : std::nullopt) return CodeMatch{*item, upcItemNumber};
        return std::nullopt;
    }
    return longCodeSearch(main, text, rules, upcType);
}

// The length of the entry picks the path: up to six characters is an item number first and a code
// second, anything longer is a code. The vendor's numbers come last, and only when
// skipVendorItemLookup is 1; with 0, firstPress has already tried them before coming here.
std::optional<CodeMatch> findItemByCode(db::Database& main, const QString& entry,
                                        const ItemLookupRules& rules, long vendor, int upcType)
{
    std::optional<CodeMatch> found;
    if (entry.size() <= 6) {
        const auto n = shortNumber(entry);
        if (n) {
            // The codes are searched with the digits of the number, not the typed text, so "00123"
            // looks for "123".
            const QString digits = QString::number(*n);
            // Keeps a type found earlier. If GetAltItem matched a case code, firstPress passes the
            // plain item number on with upcCase in the state, and the match by number must not
            // turn that into upcItemNumber.
            auto keep = [&](int type) { return upcType == upcNotFound ? type : upcType; };
            if (const auto item = byNumber(main, *n))
                found = CodeMatch{*item, keep(upcItemNumber)};
            else if (const auto box = byCode(main, "Upc_Number", digits))
                found = CodeMatch{*box, keep(upcBox)};
            else if (const auto caseItem = byCode(main, "CaseUPC", digits))
                found = CodeMatch{*caseItem, keep(upcCase)};
            else if (const auto pack = byCode(main, "RetailUPC", digits))
                found = CodeMatch{*pack, keep(upcPack)};
        }
    } else {
        found = longCodeSearch(main, entry, rules, upcType);
    }
    if (!found && rules.skipVendorItemLookup == 1)
        if (const auto vendorItem = GetVendorItem(main, entry.trimmed(), vendor))
            if (const auto item = byNumber(main, *vendorItem)) found = CodeMatch{*item, upcType};
    return found;
}

// The Xref_ID order fixes the order of GetItem's questions and which row it falls back on when all
// are declined.
std::vector<XrefRow> vendorXrefRows(db::Database& main, long item, long vendor)
{
    std::vector<XrefRow> rows;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Xref_ID, Item_Number, Vendor, Vendor_Item, Pack, BaseCost FROM "
                                  "Inventory_Xref WHERE Item_Number = :i AND Vendor = :v ORDER BY Xref_ID"),
                   {{QStringLiteral(":i"), qlonglong(item)}, {QStringLiteral(":v"), qlonglong(vendor)}}))
        rows.push_back(vendorXrefRowOf(r));
    return rows;
}

XrefRow vendorXrefRowOf(const db::Row& r)
{
    XrefRow x;
    x.id = rowValue::whole(r, QStringLiteral("Xref_ID"));
    x.item = rowValue::whole(r, QStringLiteral("Item_Number"));
    x.vendor = rowValue::whole(r, QStringLiteral("Vendor"));
    x.vendorItem = rowValue::text(r, QStringLiteral("Vendor_Item"));
    x.pack = rowValue::whole(r, QStringLiteral("Pack"));
    x.cost = rowValue::number(r, QStringLiteral("BaseCost"));
    return x;
}

// Slot 0 is not compared, so items count from index 1, and a list with no slots or just one gives
// false.
bool checkArray(const TempItems& items, long item)
{
    for (std::size_t i = 1; i < items.size(); ++i)
        if (items[i] == item) return true;
    return false;
}

// With numericEntryIsItem 1 or 3 a numeric entry is matched against item numbers; any other entry
// or setting searches descriptions. The two lists differ in their text: the number search puts
// "1234 - " before the description.
std::vector<PickerRow> pickerRows(db::Database& main, const QString& entry, std::int16_t numericEntryIsItem)
{
    std::vector<PickerRow> rows;
    if (value::isNumeric(entry) && (numericEntryIsItem == 1 || numericEntryIsItem == 3)) {
        // The number is cast to text so that a LIKE pattern can match it. COALESCE keeps items
        // whose inactive flag or Vendor_ItemNumber is null, which a bare comparison would drop.
        const QString sql =
            QStringLiteral("SELECT Item_Number, Description FROM Inventory WHERE ") +
            main.likeCondition(QStringLiteral("CAST(Item_Number AS VARCHAR(20))"), QStringLiteral(":p")) +
            QStringLiteral(" AND COALESCE(I_Inactive, 0) = 0 AND COALESCE(Vendor_ItemNumber, 0) <> 99 "
                           "ORDER BY Item_Number");
        for (const db::Row& r :
             main.rows(sql, {{QStringLiteral(":p"), items::descriptionLikePattern(entry)}})) {
            const long item = rowValue::whole(r, QStringLiteral("Item_Number"));
            rows.push_back({item, QString::number(item) + QStringLiteral(" - ") +
                                      rowValue::text(r, QStringLiteral("Description"))});
        }
        return rows;
    }
    for (const items::ItemEntry& e : items::itemsByDescription(main, entry))
        rows.push_back({e.number, e.description});
    return rows;
}

namespace
{
const QString notValid = QStringLiteral("The data entered is not valid.  Please correct and retry.");

} // namespace

QString blankText(const QVariant& v)
{
    return common::blankIfEmpty(v).toString();
}

// Expects a numeric entry; firstPress has by then turned vendor numbers, alternate texts and
// picked rows into item numbers. The code type is written to the state once the item has loaded,
// but itemSelect and the temporary flag wait until the vendor question is passed.
FirstPress GetItem(Session& session, POScreenState& state, const QString& entry)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    const ItemLookupRules rules = ItemLookupRules::from(session.settings);
    if (!value::isNumeric(entry)) {
        ui.message(
            QStringLiteral("The data entered for Item Number is not valid.  Please correct and retry."),
            QStringLiteral("ENTER ITEM: Non-Numeric Entry"), Buttons::Ok, Icon::Information);
        return EntryStopped{};
    }
    const auto match = findItemByCode(main, entry, rules, state.currentVendor, state.PO_UPC_TYPE);
    // A match whose record cannot be loaded is told to the user as not found, like no match at
    // all.
    const auto row = match ? items::loadItem(main, std::int32_t(match->item)) : std::nullopt;
    if (!row) {
        ui.message(QStringLiteral("This item number was not found."), QStringLiteral("Invalid Item Number"),
                   Buttons::Ok, Icon::Information);
        return EntryStopped{};
    }
    state.PO_UPC_TYPE = match->upcType;
    ResolvedItem found;
    found.item = match->item;
    found.PO_UPC_TYPE = match->upcType;
    found.sizeText = value::toText(row->value(QStringLiteral("Pack"))) + QStringLiteral(" / ") +
                     blankText(row->value(QStringLiteral("Size")));
    found.description = blankText(row->value(QStringLiteral("Description")));
    const auto xrefs = vendorXrefRows(main, found.item, state.currentVendor);
    // A single cross-reference is taken without asking. With several, each is offered in turn
    // until one is accepted, and if the user declines all of them the last is used: three times No
    // takes the third.
    if (xrefs.size() == 1) found.xref = xrefs.front();
    if (xrefs.size() > 1) {
        for (const XrefRow& x : xrefs) {
            const QString text = QStringLiteral("Alternate Vendor Item Select\r\n\r\nVendor Item: ") +
                                 x.vendorItem + QStringLiteral("\r\nVendor Cost: ") +
                                 value::numberText(x.cost) + QStringLiteral("\r\nVendor Pack: ") +
                                 QString::number(x.pack);
            if (ui.message(text, QStringLiteral("Select This Entry"), Buttons::YesNo) == Answer::Yes) {
                found.xref = x;
                break;
            }
        }
        if (!found.xref) found.xref = xrefs.back();
    }
    // The pack of the chosen cross-reference takes precedence over the item's own case count.
    found.caseCount = found.xref ? blankText(qlonglong(found.xref->pack))
                                 : blankText(row->value(QStringLiteral("CaseCount")));
    // The question comes last in the condition, so it appears only if the warning is on, the
    // vendor has no cross-reference to the item and is not its primary vendor. Declining returns
    // the same stopped result, with true, as a cancelled picker.
    if (rules.poVendorWarning && xrefs.empty() &&
        rowValue::whole(*row, QStringLiteral("Primary_Vendor")) != state.currentVendor &&
        ui.message(
            QStringLiteral("This item is not assigned to the current vendor. Do you wish to add it anyway ?"),
            QStringLiteral("Invalid Vendor"), Buttons::YesNo) != Answer::Yes)
        return EntryStopped{true};
    // The flag in the state makes secondPress check cost and case count for this item.
    found.temporary = checkArray(state.tempItemNumbers, found.item);
    state.itemSelect = true;
    state.tempItemFlag = found.temporary;
    return EntryFound{found, std::nullopt};
}

FirstPress firstPress(Session& session, POScreenState& state, const QString& entry, bool autoScan,
                      const ItemPicker& pick)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    const ItemLookupRules rules = ItemLookupRules::from(session.settings);
    // Cleared so that the type of the previous entry is not kept by findItemByCode for this one.
    state.PO_UPC_TYPE = upcNotFound;
    // A one-press add never reads a quantity box, so a "U" of the entry before must not carry over.
    state.dChar.clear();
    if (autoScan) state.itemQuantity = 1;
    QString text = entry;
    if (rules.plusQuantityEntry) {
        // "4567+3" sets the quantity to 3 and looks up "4567". A plus in first place is left in
        // the text. If what follows the plus is not numeric it is still cut off, but the quantity
        // stays unchanged.
        const auto plus = text.indexOf(QLatin1Char('+'));
        if (plus > 0) {
            const QString after = text.mid(plus + 1);
            if (value::isNumeric(after)) state.itemQuantity = *value::toNumber(after);
            text = text.left(plus);
        }
    }
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty() && !rules.allowBlankItemEntry) return EntryStopped{};
    state.vendorItemFound = false;
    const auto apostrophe = [&] {
        ui.message(QStringLiteral("Single quotes (') not allowed in lookup text."),
                   QStringLiteral("Invalid Character"));
        return FirstPress{EntryStopped{}};
    };
    if (trimmed.contains(QLatin1Char('\''))) return apostrophe();
    // From here on the item number stands in for the vendor's number, so the searches below work
    // on the number and not on what was typed.
    if (rules.skipVendorItemLookup == 0)
        if (const auto item = GetVendorItem(main, trimmed, state.currentVendor)) {
            state.vendorItemFound = true;
            text = trimmed = QString::number(*item);
        }
    // A numeric entry passes straight to GetItem when numericEntryIsItem is 0 and altItemNumbers
    // is off. Either setting sends even a vendor item already found through this block.
    if ((!state.vendorItemFound && !value::isNumeric(trimmed)) || rules.numericEntryIsItem != 0 ||
        rules.altItemNumbers) {
        // A blank entry let through by allowBlankItemEntry ends here, before it could reach the
        // alternate search or the picker.
        if (trimmed.isEmpty()) return EntryStopped{};
        std::optional<CodeMatch> alt;
        state.altAlphaSearch = true;
        if (rules.altItemNumbers) alt = GetAltItem(main, trimmed, rules, state.PO_UPC_TYPE);
        if (alt) {
            state.altAlphaSearch = false;
            state.PO_UPC_TYPE = alt->upcType;
            text = QString::number(alt->item);
        } else {
            state.alphaItem = false;
            const auto rows = pickerRows(main, trimmed, rules.numericEntryIsItem);
            if (rows.empty()) {
                ui.message(QStringLiteral("No items were found matching your criteria."),
                           QStringLiteral("No Items Found"));
                state.itemQuantity = 0;
                return EntryStopped{};
            }
            // Without a picker function the entry ends as if the user had cancelled.
            const auto picked = pick ? pick(rows) : std::nullopt;
            if (!picked) return EntryStopped{true};
            state.alphaItem = true;
            // A picked item waits for its quantity, auto scan or not.
            return GetItem(session, state, QString::number(*picked));
        }
    }
    FirstPress r = GetItem(session, state, text);
    // The pointer leads into the result itself, so setting addNow changes what is returned.
    // Without auto scan, "4567+3" returns with addNow 3; where neither branch applies, the
    // quantity is zeroed and the item waits for the second press.
    if (auto* found = std::get_if<EntryFound>(&r)) {
        if (autoScan && !found->item.temporary)
            found->addNow = 1;
        else if (state.itemQuantity != 0 && rules.plusQuantityEntry)
            found->addNow = state.itemQuantity;
        else
            state.itemQuantity = 0;
    }
    return r;
}

// "12u" gives the text "12" with the mark "U"; without a final U the text is passed on as typed
// and the mark stays empty. The numeric quantity is not set here, as secondPress fills it after
// its check.
QuantityTaken delCodeTest(const QString& quantity)
{
    QuantityTaken t;
    const QString q = quantity.trimmed();
    if (q.endsWith(QLatin1Char('U'), Qt::CaseInsensitive)) {
        t.dChar = QStringLiteral("U");
        t.quantityText = q.left(q.size() - 1);
    } else {
        t.quantityText = quantity;
    }
    return t;
}

// Cost and case count are checked only for a temporary item, and before the quantity, so their
// errors are told first. A refusal carries the name of the box at fault. Each number is
// dereferenced only after its text has passed isNumeric.
std::variant<QuantityRefused, QuantityTaken> secondPress(Interaction& ui, POScreenState& state,
                                                         const QString& quantity, const QString& cost,
                                                         const QString& caseCount)
{
    if (state.tempItemFlag) {
        if (!value::isNumeric(cost)) {
            ui.message(notValid, QStringLiteral("Invalid Cost"), Buttons::Ok, Icon::Information);
            return QuantityRefused{QStringLiteral("OinputCost")};
        }
        if (!value::isNumeric(caseCount)) {
            ui.message(notValid, QStringLiteral("Invalid Case Count"), Buttons::Ok, Icon::Information);
            return QuantityRefused{QStringLiteral("OinputPrice")};
        }
        if (std::fabs(*value::toNumber(cost)) > common::kLargestLinePrice) {
            ui.message(costTooLarge(), QStringLiteral("Invalid Cost"), Buttons::Ok, Icon::Information);
            return QuantityRefused{QStringLiteral("OinputCost")};
        }
    }
    // An empty box counts as 1. The mark goes into the state even if the quantity is then refused,
    // and the next call overwrites it.
    QuantityTaken t = delCodeTest(quantity.isEmpty() ? QStringLiteral("1") : quantity);
    state.dChar = t.dChar;
    if (!value::isNumeric(t.quantityText)) {
        ui.message(notValid, QStringLiteral("Invalid Quantity"), Buttons::Ok, Icon::Information);
        return QuantityRefused{QStringLiteral("OInputQ")};
    }
    t.quantity = *value::toNumber(t.quantityText);
    // An order line's limit, ordered or received alike.
    if (std::fabs(t.quantity) > common::kLargestLineQuantity) {
        ui.message(common::lineQuantityTooLarge(), QStringLiteral("Invalid Quantity"), Buttons::Ok,
                   Icon::Information);
        return QuantityRefused{QStringLiteral("OInputQ")};
    }
    return t;
}

} // namespace kx::purchasing
