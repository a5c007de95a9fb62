/*
 * Turns a typed or scanned code into an item for an order line. GetItem checks the entry, has
 * findByCode search the item numbers and code columns in turn, asks saleRefusal whether this
 * customer may buy the item, and lets itemDisplay build the screen texts; the result goes into
 * both the returned outcome and the context's line draft. GetItemOnly and GetAltItem search
 * without messages or a draft. The lookups that return item rows share one select, so they agree
 * on fields and on which items can be sold. An alias hit is also recorded in lastAlias, which is
 * shared by the whole process.
 */
#include "orders/item_entry.h"

#include "db/batch_rows.h"
#include "items/item_record.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "session/settings.h"

#include <QHash>
#include <QSet>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

const QString kItem = QStringLiteral("Item_Number");

// The row of a sale item as the sale reads it, with its price levels 10 to 19 (Null without an
// expanded-price row), up to the condition that picks the item. The lookups read it once, and line
// creation takes the row they found rather than reading it again. Only the fields that line entry,
// the order screen, pricing, the line taxes, the counter and the order imports read from it are
// selected: a keyed line reads its item at every line, and the rest of the item's 104 fields (made
// into values and freed at every line) cost that line more than its pricing. A field read from these
// rows must be added here; one that is not is refused by name (3265) at its first reading.
const QString& saleItemSelect()
{
    static const QString sql = [] {
        static const char* const fields[] = {
            "Item_Number", "Description", "AltDesc", "MSA_Description", "Brand_Family", "Item_Message",
            "Size", "Sequence", "Upc_Number", "CaseUPC", "RetailUPC", "Cig_Upc_Ref", "Primary_Vendor",
            "Vendor_ItemNumberAlpha", "Vendor_ItemNumber", "Pack", "CaseCount", "Reorder_Level",
            "UnitOunces", "CaseDiscount_Pct", "Location", "Section", "I_Inactive", "Points",
            "Points_StartDate", "Points_EndDate", "Sales_Category", "Price_Class", "Price_Subclass",
            "cig_total", "I_Field02", "Cig_Promo_Code", "Cig_PremDisc_Code", "Cig_Pack", "Cig_Sticks",
            "PM_Exclude", "SpecialTaxUnits", "Taxable", "DepositAmount", "BaseCost", "NetCost", "AvgCost",
            "Price1", "Price2", "Price3", "Price4", "Price5", "Price6", "Price7", "Retail1", "Retail2",
            "Retail3", "Unit_Price", "Unit_Upcharge", "Date_LastChange", "Inventory_Onhand",
            "Inventory_UnitsOnhand", "Inventory_Counted", "Invoice_Cost", "Breakable", "I_SalesTaxSelect",
            "I_NeverDiscount"};
        QString columns;
        // Each field carries its table name because Item_Number exists in both joined tables and
        // would be ambiguous without it.
        for (const char* f : fields)
            columns += (columns.isEmpty() ? QStringLiteral("Inventory.") : QStringLiteral(", Inventory.")) +
                       QLatin1String(f);
        for (int level = 10; level <= 19; ++level)
            columns += QStringLiteral(", Inventory_ExpandPrice.Price%1").arg(level);
        // The text ends in "AND ", so it is no complete statement until a caller adds a condition.
        // The COALESCE calls let a Null inactive flag count as active and a Null vendor number as
        // not 99; a plain comparison with Null would drop those rows.
        return QStringLiteral("SELECT %1 FROM Inventory LEFT JOIN Inventory_ExpandPrice "
                              "ON Inventory.Item_Number = Inventory_ExpandPrice.Item_Number "
                              "WHERE COALESCE(Inventory.I_Inactive, 0) = 0 "
                              "AND COALESCE(Inventory.Vendor_ItemNumber, 0) <> 99 AND ")
            .arg(columns);
    }();
    return sql;
}

// Gives nothing for text that is empty or too large for 64 bits. Any 19 digits fit, which is why
// callers that have passed isItemCode may dereference the result directly.
std::optional<std::uint64_t> digitsValue(const QString& digits)
{
    bool ok = false;
    const std::uint64_t v = digits.toULongLong(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

// 0 is the fallback for a value that gives no number, so a caller cannot tell such a value from a
// stored 0.
std::int32_t longOf(const db::Row& row, const QString& field)
{
    return value::toLong(row.value(field), 0);
}

QString textOf(const db::Row& row, const char* field)
{
    return row.value(QString::fromLatin1(field)).toString();
}

} // namespace

CodeSearch CodeSearch::from(const Settings& s)
{
    CodeSearch c;
    c.upcTrimMode = s.upcTrimMode;
    c.upcNumberLookup = s.upcNumberLookup;
    c.caseUpcScan = s.caseUpcScan;
    c.caseUpcLookup = s.caseUpcLookup;
    c.packUpcScan = s.packUpcScan;
    c.packUpcLookup = s.packUpcLookup;
    c.upcAliasLookup = s.upcAliasLookup;
    return c;
}

// Codes of up to ten digits are returned untouched, even in mode 1. For "012345678905", mode 0
// keeps the last ten digits, "2345678905"; mode 1 drops the final digit first and gives
// "1234567890"; other modes keep the whole code.
QString trimUpcForLineEntry(const QString& code, std::int32_t upcTrimMode)
{
    if (code.size() <= 10) return code;
    switch (upcTrimMode) {
    case 0:
        return code.right(10);
    case 1:
        return code.left(code.size() - 1).right(10);
    default:
        return code;
    }
}

// Several items can share a code, and the sort makes the lowest item number win. The condition is
// joined into the SQL as it stands, so values belong in the parameters.
std::optional<db::Row> SaleItems::firstItem(const QString& where, const db::Params& params)
{
    return m_db.first(saleItemSelect() + where + QStringLiteral(" ORDER BY Inventory.Item_Number"), params);
}

std::optional<db::Row> SaleItems::byNumber(std::int64_t itemNumber)
{
    return wholeRow(itemNumber);
}

std::optional<db::Row> SaleItems::wholeRow(std::int64_t itemNumber)
{
    // Tested before the cast below, which would otherwise wrap: 4294967297 would become 1 and find
    // the wrong item.
    if (itemNumber < INT32_MIN || itemNumber > INT32_MAX) return std::nullopt;
    static const QString sql = saleItemSelect() + QStringLiteral("Inventory.Item_Number = :n");
    return m_db.first(sql, {{QStringLiteral(":n"), static_cast<qint32>(itemNumber)}});
}

bool SaleItems::isWholeRow(const db::Row& row)
{
    // Price10 comes from the joined price table and is not a column of the Inventory list, so its
    // presence marks a row read through saleItemSelect.
    return row.contains(QStringLiteral("Price10"));
}

std::optional<db::Row> SaleItems::byCode(Code column, std::uint64_t code)
{
    const QString field = column == Code::Upc    ? QStringLiteral("Inventory.Upc_Number")
                          : column == Code::Case ? QStringLiteral("Inventory.CaseUPC")
                                                 : QStringLiteral("Inventory.RetailUPC");
    // The condition and its parameters come as a pair and must be passed on together, since the
    // placeholders in one are named in the other.
    const auto [condition, params] = items::upcInCondition(field, code);
    return firstItem(condition, params);
}

// Numbers outside the 32-bit range are skipped, and those without a saleable item are simply
// absent from the result. Callers must look a number up rather than expect an entry for each one
// they asked for.
std::map<std::int64_t, db::Row> SaleItems::byNumbers(const std::vector<std::int64_t>& itemNumbers)
{
    std::vector<QVariant> keys;
    for (const std::int64_t n : itemNumbers)
        if (n >= INT32_MIN && n <= INT32_MAX) keys.emplace_back(static_cast<qint32>(n));
    std::map<std::int64_t, db::Row> found;
    // The "(%1)" is appended after saleItemSelect has filled in its own columns, so this
    // placeholder is still there for forEachRowIn to replace with the keys.
    static const QString sql = saleItemSelect() + QStringLiteral("Inventory.Item_Number IN (%1)");
    db::forEachRowIn(m_db, sql, keys, [&](const db::Row& row) { found.emplace(longOf(row, kItem), row); });
    return found;
}

std::map<std::uint64_t, db::Row> SaleItems::byUpcs(const std::vector<std::uint64_t>& codes)
{
    // A code is any of its zero-padded widths up to 15 (items::upcTexts): each width's text is looked
    // for, and a code takes the lowest item number of the rows holding one of its texts.
    std::vector<QStringList> texts;
    texts.reserve(codes.size());
    for (const std::uint64_t code : codes) texts.push_back(items::upcTexts(code));
    std::vector<QVariant> keys;
    // A code passed twice would produce the same texts twice; this set has each text asked for
    // once.
    QSet<QString> asked;
    for (const QStringList& ofCode : texts)
        for (const QString& text : ofCode)
            if (!asked.contains(text)) {
                asked.insert(text);
                keys.emplace_back(text);
            }
    QHash<QString, db::Row> byText;
    static const QString sql = saleItemSelect() + QStringLiteral("Inventory.Upc_Number IN (%1)");
    db::forEachRowIn(m_db, sql, keys, [&](const db::Row& row) {
        const QString text = textOf(row, "Upc_Number");
        const auto held = byText.find(text);
        // The query has no sort, so the lowest item number is picked here: if items 40 and 15 hold
        // the same text, 15 stays whichever arrives first.
        if (held == byText.end() || longOf(row, kItem) < longOf(*held, kItem)) byText.insert(text, row);
    });
    // The second pass compares the widths of one code. If "12" belongs to item 30 and "012" to
    // item 8, code 12 gets item 8, the same lowest-number rule that firstItem applies to a single
    // code.
    std::map<std::uint64_t, db::Row> found;
    for (std::size_t c = 0; c < codes.size(); ++c) {
        const std::uint64_t code = codes[c];
        // Points into byText, which must not change during this loop or the pointer could become
        // invalid.
        const db::Row* best = nullptr;
        for (const QString& text : texts[c]) {
            const auto row = byText.constFind(text);
            if (row != byText.constEnd() && (!best || longOf(*row, kItem) < longOf(*best, kItem)))
                best = &*row;
        }
        // A code without a match gets no entry, and a repeated code keeps its first one.
        if (best) found.emplace(code, *best);
    }
    return found;
}

std::optional<SaleItems::Alias> SaleItems::alias(std::uint64_t code)
{
    // The code is bound as a signed 64-bit value; a larger one would turn negative in the cast.
    if (code > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    // When a code has several aliases, the one with the lowest item number is used.
    const auto row = m_db.first(QStringLiteral("SELECT Item_Number, Status FROM Inventory_UPC_Alias "
                                               "WHERE UPC_Number = :c ORDER BY Item_Number"),
                                {{QStringLiteral(":c"), static_cast<qlonglong>(code)}});
    if (!row) return std::nullopt;
    return Alias{longOf(*row, kItem), longOf(*row, QStringLiteral("Status"))};
}

std::optional<std::int32_t> SaleItems::byAltDesc(const QString& text)
{
    // Selects only the number, so it repeats the inactive and vendor number conditions of
    // saleItemSelect. A change to those conditions must be made in both places.
    const auto row =
        m_db.first(QStringLiteral("SELECT Item_Number FROM Inventory WHERE COALESCE(I_Inactive, 0) = 0 "
                                  "AND COALESCE(Vendor_ItemNumber, 0) <> 99 AND AltDesc = :t "
                                  "ORDER BY Item_Number"),
                   {{QStringLiteral(":t"), text}});
    if (!row) return std::nullopt;
    return longOf(*row, kItem);
}

LastAlias& lastAlias()
{
    // One instance serves the whole process. Each alias hit overwrites it, and a search that uses
    // no alias does not clear it, so it may stem from an earlier entry.
    static LastAlias last;
    return last;
}

// The searches run in a fixed order and the first hit ends them: item number for short entries,
// UPC, case code, pack code, alias. The result also says whether the code stood for a case or a
// pack, which depends on the search that found it.
std::optional<FoundItem> findByCode(SaleItems& items, const QString& digits, const CodeSearch& search)
{
    const auto whole = digitsValue(digits);
    if (!whole) return std::nullopt;
    FoundItem found;
    std::optional<db::Row> item;
    std::uint64_t code = *whole; // the last code formed, which the alias search uses

    // The length counts leading zeros: "1234" is tried as an item number first, while "0001234"
    // has seven characters and goes straight to the UPC search. For a short entry an item number
    // wins over an equal UPC.
    if (digits.size() <= 6) {
        item = items.byNumber(static_cast<std::int64_t>(*whole));
        if (!item) item = items.byCode(SaleItems::Code::Upc, *whole);
    } else {
        const QString full = QString::number(*whole); // leading zeros do not count
        code = *digitsValue(trimUpcForLineEntry(full, search.upcTrimMode));
        item = items.byCode(SaleItems::Code::Upc, code);
        // Up to two wider attempts follow. For "012345678905" in mode 0 the searches are
        // 2345678905, then 12345678905, then 1234567890 without the last digit. The variable code
        // keeps the first of these for the alias search.
        if (!item && search.upcNumberLookup) {
            item = items.byCode(SaleItems::Code::Upc, *whole);
            if (!item && full.size() > 10)
                item = items.byCode(SaleItems::Code::Upc, *digitsValue(full.left(full.size() - 1)));
        }
    }

    // Case, pack and alias codes are formed from the entry as typed, leading zeros included.
    const auto asTyped = [&] { return *digitsValue(trimUpcForLineEntry(digits, search.upcTrimMode)); };
    if (!item && (search.caseUpcScan || search.caseUpcLookup)) {
        code = asTyped();
        item = items.byCode(SaleItems::Code::Case, code);
        // With caseUpcLookup on, the case code only identifies the item, and it is sold as if its
        // own number had been typed. That switch wins when both are on.
        if (item && !search.caseUpcLookup) {
            found.case_qty = longOf(*item, QStringLiteral("CaseCount"));
            found.isCase = true;
            // A case count of 0 still marks a case, but there is no quantity to show.
            found.caseQuantityShown = found.case_qty != 0;
        }
    }
    if (!item && (search.packUpcScan || search.packUpcLookup)) {
        code = asTyped();
        item = items.byCode(SaleItems::Code::Pack, code);
        // Follows the case rule: packUpcLookup finds the item without making it a pack.
        found.isPack = item && !search.packUpcLookup;
    }
    if (!item && search.upcAliasLookup) {
        // The code searched depends on the steps before: the typed form if a case or pack search
        // ran, otherwise the trimmed UPC, or the whole number for a short entry.
        if (const auto alias = items.alias(code)) {
            // Recorded before the item is read, so it is set even when the alias leads to an item
            // that cannot be sold.
            lastAlias() = LastAlias{alias->itemNumber, alias->status};
            item = items.byNumber(alias->itemNumber);
            // Here the alias row decides, not the scan switches: status 1 means a case, 2 a pack,
            // and any other value a plain item.
            if (alias->status == 1 && item) {
                found.case_qty = longOf(*item, QStringLiteral("CaseCount"));
                found.isCase = true;
                found.caseQuantityShown = found.case_qty != 0;
            } else if (alias->status == 2) {
                found.isPack = item.has_value();
            }
        }
    }
    if (!item) return std::nullopt;
    found.item = std::move(*item);
    return found;
}

// Accepts 1 to 19 digits after trimming, the most that digitsValue can read whatever the digits
// are. The comparison admits only 0 to 9, whereas QChar::isDigit would also admit digits of other
// scripts.
bool isItemCode(const QString& entry)
{
    const QString t = entry.trimmed();
    if (t.isEmpty() || t.size() > 19) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Returns the text of the first rule that bars the sale, or nothing when it is allowed. The rules
// run in the order category, vendor, state, zip code, price class. Cust_Cat_Taxable in the draft
// is set on the way, also for an item that is then refused.
std::optional<QString> saleRefusal(db::Database& db, const db::Row& item, const OrderContext& context,
                                   bool taxableCategories, LineDraft& draft)
{
    // Without a customer on screen there is nothing to restrict.
    const auto& row = context.customer();
    // No customer, or a row without the field, gives an empty value, so the texts below become
    // blank and the checks on them are skipped.
    const auto customerValue = [&row](const char* field) {
        return row && row->contains(QString::fromLatin1(field)) ? row->value(QString::fromLatin1(field)) : QVariant();
    };
    const std::int32_t category = longOf(item, QStringLiteral("Sales_Category"));
    const QString exclusions = customerValue("Category_Exclusion").toString();
    // A category beyond the customer's text has no character: it is authorised (and taxable).
    const QChar mark = category >= 1 && category <= exclusions.size() ? exclusions.at(category - 1) : QChar();
    draft.Cust_Cat_Taxable = false;
    // The test for 0 keeps an item without a category from matching a licence category that is
    // itself 0.
    const bool licenceBarred = category != 0 && (category == context.customerContext.cigLicenseCat ||
                                                 category == context.customerContext.otherLicenseCat);
    bool barred = licenceBarred;
    // The same character has two meanings. With taxableCategories on, "0" makes the category
    // untaxed and bars nothing; otherwise "0" bars the sale. A licence category bars in both
    // cases.
    if (taxableCategories)
        draft.Cust_Cat_Taxable = mark != QLatin1Char('0');
    else
        barred = barred || mark == QLatin1Char('0');
    if (barred)
        return QStringLiteral("Sales of items in category %1 not authorized for this customer.\r\r")
                   .arg(category) +
               customerValue("C_Memo").toString();

    // Every restriction table in one round trip: the checks run for each item typed or scanned.
    const std::int32_t itemNumber = longOf(item, kItem);
    const std::int32_t vendor = longOf(item, QStringLiteral("Primary_Vendor"));
    const QString state = customerValue("C_State").toString().trimmed();
    // Only the first five characters are compared, so "12345-6789" is looked up as "12345".
    const QString zip = customerValue("C_Zip").toString().left(5);
    // A select made only of subqueries, with no FROM of its own, returns exactly one row, so the
    // result is dereferenced below without a test. A subquery that finds nothing shows up as a
    // zero count or a Null.
    const auto found = db.first(
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM Cust_vendorExclusions WHERE Primary_Vendor = :v AND C_Number = :c) "
            "AS Vendor, "
            "(SELECT MIN(CASE WHEN ThisStateOnly <> 0 THEN 1 ELSE 0 END) FROM Inventory_ExcludeState "
            "WHERE Item_Number = :i1 AND C_State = :s1) AS StateRow, "
            "(SELECT MIN(C_State) FROM Inventory_ExcludeState WHERE Item_Number = :i2 AND ThisStateOnly <> 0) "
            "AS OnlyState, "
            "(SELECT COUNT(*) FROM Inventory_ExcludeZip WHERE Item_Number = :i3 AND C_Zip = :z) AS Zip, "
            "(SELECT MIN(StartDate) FROM Price_Classes_ExcludeState WHERE Price_Class = :p AND C_State = :s2) "
            "AS ClassStart"),
        {{QStringLiteral(":v"), vendor},
         {QStringLiteral(":c"), context.order.currentCustomer},
         {QStringLiteral(":i1"), itemNumber},
         {QStringLiteral(":s1"), state},
         {QStringLiteral(":i2"), itemNumber},
         {QStringLiteral(":i3"), itemNumber},
         {QStringLiteral(":z"), zip},
         {QStringLiteral(":p"), longOf(item, QStringLiteral("Price_Class"))},
         {QStringLiteral(":s2"), state}});
    const auto count = [&](const char* name) { return longOf(*found, QString::fromLatin1(name)); };

    if (count("Vendor") > 0)
        return QStringLiteral("Sales of items from vendor %1 not authorized for this customer.").arg(vendor);
    if (!state.isEmpty()) {
        const QVariant stateRow = found->value(QStringLiteral("StateRow"));
        // Null means no row for this item and state. 0 means at least one row bars the state
        // outright, as MIN picks it over the 1 of a ThisStateOnly row; 1 alone bars nothing here.
        if (!stateRow.isNull() && value::toLong(stateRow, 0) == 0)
            return QStringLiteral("Sales of this item are not allowed in state: ") + state;
        const QString onlyState = found->value(QStringLiteral("OnlyState")).toString().trimmed();
        // Null means the item is not limited to a state, which is why it is tested apart from the
        // text: an empty text would differ from any state and refuse the sale.
        if (!found->isNull(QStringLiteral("OnlyState")) && onlyState.compare(state, Qt::CaseInsensitive) != 0)
            return QStringLiteral("Sales of this item are only allowed in state: ") + onlyState;
    }
    if (!zip.trimmed().isEmpty() && count("Zip") > 0)
        return QStringLiteral("Sales of this item are not allowed in zip code: ") + zip;
    if (!state.isEmpty()) {
        // A row without its effective date bars nothing yet.
        const QDate start = value::toDate(found->value(QStringLiteral("ClassStart"))).value_or(QDate());
        // Measured against the invoice date, not today's, and the start date itself already bars.
        if (start.isValid() && start <= context.order.invoiceDate)
            return QStringLiteral("Sales of items in this price class are not allowed in state: ") + state;
    }
    return std::nullopt;
}

// Builds the texts and, with showPendingQuantity on, also stores the pending quantities in the
// draft. With it off, no pending query runs and the draft's figures stay as they were.
ItemDisplay itemDisplay(db::Database& db, const db::Row& item, const Settings& settings,
                        const OrderScreenConfig& config, LineDraft& draft)
{
    const auto orBlank = [](const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
    ItemDisplay d;
    d.sizeText = textOf(item, "Pack") + QStringLiteral(" / ") + orBlank(textOf(item, "Size"));
    d.description = orBlank(settings.useMsaDescription ? textOf(item, "MSA_Description")
                                                       : textOf(item, "Description"));
    QString stock;
    if (settings.showPendingQuantity) {
        const Pending p = getPending(db, longOf(item, kItem));
        draft.pendingFull = p.pendingFull;
        draft.pendingBroken = p.pendingBroken;
        // Only full quantities are deducted: 10 on hand with 3 pending shows "Pending: 3.00
        // Available: 7.00". With nothing pending, the pending part is left out of the text.
        const double available = value::toNumber(item.value(QStringLiteral("Inventory_Onhand"))).value_or(0) - p.pendingFull;
        stock = p.pendingFull != 0 ? QStringLiteral("   Pending: %1  Available: %2")
                                         .arg(value::formatNumber(p.pendingFull, QStringLiteral(".00")),
                                              value::formatNumber(available, QStringLiteral(".00")))
                                   : QStringLiteral("   Available: ") +
                                         value::formatNumber(available, QStringLiteral(".00"));
        if (settings.checkAvailableQuantity)
            stock += QStringLiteral(" / ") +
                     value::formatNumber(item.value(QStringLiteral("Inventory_UnitsOnhand")), QStringLiteral(".00"));
    }
    d.infoLine = QStringLiteral("Case Count: ") + textOf(item, "CaseCount") + QStringLiteral("   Retail: ") +
                 value::formatNumber(item.value(QStringLiteral("Retail1")), QStringLiteral("$.00")) + stock +
                 QLatin1Char(' ') + textOf(item, "Item_Message");
    d.priceBoxShown = checkArray(config, longOf(item, kItem));
    d.descriptionEditable = d.priceBoxShown || settings.allowDescriptionEdit;
    return d;
}

// The draft is filled in stages, so each early return leaves it in a defined state. itemNumber and
// itemSelect change only for an accepted item, and the outcome type tells the caller which stage
// ended the call.
GetItemOutcome GetItem(db::Database& db, Interaction& ui, const Settings& settings,
                       const OrderScreenConfig& config, OrderContext& context, const QString& entry)
{
    LineDraft& draft = context.lineDraft;
    // Cleared before the first check, so a failed entry does not leave the previous item's case
    // quantity or pack mark behind.
    draft.case_qty = 0;
    draft.isPack = false;
    const QString text = entry.trimmed();
    if (!isItemCode(text)) {
        ui.message(QStringLiteral("The data entered for Item Number is not valid.  Please correct and retry."),
                   QStringLiteral("ENTER ITEM: Non-Numeric Entry"), Buttons::Ok, Icon::Information);
        return EntryNotNumeric{};
    }
    SaleItems items(db);
    auto found = findByCode(items, text, CodeSearch::from(settings));
    if (!found) {
        // With askBeforeAddingUnknownItem off, the answer counts as yes and no question appears.
        // keyIgnore is set whichever answer is given.
        if (config.pricingOption.toUpper() == QLatin1String("POS") && settings.offerAddUnknownItem) {
            const bool add =
                !settings.askBeforeAddingUnknownItem ||
                ui.message(QStringLiteral("This item number was not found. Add it now ?"),
                           QStringLiteral("Invalid Item Number"), Buttons::YesNo) == Answer::Yes;
            draft.keyIgnore = true;
            return EntryNotFound{add};
        }
        ui.message(QStringLiteral("This item number was not found (or item is 'Inactive')."),
                   QStringLiteral("Invalid Item Number"), Buttons::Ok, Icon::Information);
        return EntryNotFound{};
    }
    draft.case_qty = found->case_qty;
    draft.isPack = found->isPack;
    // This comes before itemDisplay, so a refused item costs no pending query.
    if (const auto refusal = saleRefusal(db, found->item, context, settings.taxableCategories, draft)) {
        ui.message(*refusal, QStringLiteral("Unavailable Item"), Buttons::Ok);
        return EntryRefused{};
    }
    // The found item is moved here, so from this point it must be read through selected and no
    // longer through found.
    EntrySelected selected{std::move(*found), {}};
    selected.display = itemDisplay(db, selected.found.item, settings, config, draft);
    draft.itemNumber = longOf(selected.found.item, kItem);
    draft.itemSelect = true;
    // Only ever switched on here; an item without a price box leaves the flag as it was.
    if (selected.display.priceBoxShown) draft.tempItemFlag = true;
    return selected;
}

// Uses the same search as GetItem but skips the customer's restrictions and the display, so a hit
// does not mean the item may be sold to someone. An unusable code gives an empty result. An alias
// hit still updates lastAlias.
PlainFind GetItemOnly(db::Database& db, const Settings& settings, const QString& code)
{
    PlainFind result;
    SaleItems items(db);
    if (!isItemCode(code)) return result;
    if (auto found = findByCode(items, code.trimmed(), CodeSearch::from(settings))) {
        result.item = std::move(found->item);
        result.case_qty = found->case_qty;
        result.isCase = found->isCase;
        result.isPack = found->isPack;
    }
    return result;
}

// Tries the alternate description first, so a text of digits that matches one is not treated as a
// number. The flag is true when the text is no code, or is a short number that nothing matched; a
// code of more than six characters returns with no number and the flag false.
AltFind GetAltItem(db::Database& db, const Settings& settings, const QString& text)
{
    SaleItems items(db);
    if (const auto byAlt = items.byAltDesc(text)) return AltFind{byAlt, false};
    if (!isItemCode(text)) return AltFind{std::nullopt, true};
    if (text.size() > 6) return AltFind{std::nullopt, false};
    const std::uint64_t number = *digitsValue(text);
    // Item number before UPC, the same preference findByCode has for short entries.
    if (const auto item = items.byNumber(static_cast<std::int64_t>(number)))
        return AltFind{longOf(*item, kItem), false};
    if (const auto item = items.byCode(SaleItems::Code::Upc, number)) return AltFind{longOf(*item, kItem), false};
    if (settings.upcAliasLookup) {
        if (const auto alias = items.alias(number)) {
            lastAlias() = LastAlias{alias->itemNumber, alias->status};
            return AltFind{alias->itemNumber, false};
        }
    }
    return AltFind{std::nullopt, true};
}

// Adds up what open order lines hold of an item. Code U counts as broken, M and D count in neither
// sum, and other codes or Null count as full: lines of 5 with no code, 2 with U and 4 with M give
// 5 full and 2 broken. Orders of type 3 are left out, while a Null type is counted.
Pending getPending(db::Database& db, std::int32_t itemNumber)
{
    const auto row = db.first(
        QStringLiteral("SELECT SUM(CASE WHEN Order_Detail.Delivery_Code = 'U' THEN Order_Detail.Quantity_Ordered "
                       "ELSE 0 END) AS Broken, "
                       "SUM(CASE WHEN Order_Detail.Delivery_Code IS NULL OR Order_Detail.Delivery_Code NOT IN "
                       "('M', 'D', 'U') THEN Order_Detail.Quantity_Ordered ELSE 0 END) AS Full "
                       "FROM Order_Detail INNER JOIN Order_Header "
                       "ON Order_Detail.Order_Number = Order_Header.Order_Number "
                       "WHERE Order_Detail.Item_Number = :i AND COALESCE(Order_Header.Order_Type, 0) <> 3"),
        {{QStringLiteral(":i"), itemNumber}});
    Pending p;
    if (row) {
        // Without matching lines both sums are Null, and the fallback makes them 0.
        p.pendingFull = value::toNumber(row->value(QStringLiteral("Full"))).value_or(0);
        p.pendingBroken = value::toNumber(row->value(QStringLiteral("Broken"))).value_or(0);
    }
    return p;
}

bool checkArray(const OrderScreenConfig& config, std::int32_t itemNumber)
{
    bool found = false;
    // The slots are numbered by category from 1 to 12, so index 0 is not looked at and the array
    // must have at least 13 elements.
    for (std::size_t category = 1; category <= 12; ++category)
        found = found || config.tempItemByCategory[category] == itemNumber;
    return found;
}

} // namespace kx::orders
