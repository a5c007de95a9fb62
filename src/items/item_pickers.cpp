/*
 * Finds items for the picker dialogs, either as full entries to list or as a single item number.
 * Listings share one SELECT text and one row reader, while the number lookups ask for the lowest
 * matching Item_Number. Bad or unmatched input comes back as a Notice in the result, so the caller
 * decides what to show. FKeyList carries state between calls: position() sets the start, fill()
 * loads the next rows and moves on, and choose() reads the rows last filled.
 */
#include "items/item_pickers.h"

#include "common/text.h"
#include "items/item_record.h"
#include "platform/convert.h"

#include <QRegularExpression>
#include <cmath>

namespace kx::items
{

namespace
{

// Ends before any WHERE or ORDER BY because callers append their own. The LEFT JOIN keeps items
// that have no promotion row, whose Promotion then reads as null.
const QString kItemColumns = QStringLiteral(
    "SELECT Inventory.Item_Number, Inventory.Description, Inventory.Size, Inventory.Retail1, "
    "Inventory.Cig_Promo_Code, Inventory_Promotion.Promotion FROM Inventory LEFT JOIN Inventory_Promotion "
    "ON Inventory.Item_Number = Inventory_Promotion.Item_Number");

// Reads the row once: asking the statement for each field by name rebuilds its record every time.
ItemEntry entryOf(const db::Statement& statement)
{
    const db::Row s = statement.row();
    ItemEntry e;
    e.number = value::toLong(s.value(QStringLiteral("Item_Number")), 0);
    e.description = value::toText(s.value(QStringLiteral("Description")));
    e.size = value::toText(s.value(QStringLiteral("Size")));
    const QVariant retail = s.value(QStringLiteral("Retail1"));
    e.retail1 = retail.isNull() ? Currency() : value::toCurrency(retail);
    e.cigPromoCode = value::toLong(s.value(QStringLiteral("Cig_Promo_Code")), 0);
    e.promotion = value::toText(s.value(QStringLiteral("Promotion")));
    return e;
}

// Runs the statement itself, so every parameter must be bound before the call.
std::vector<ItemEntry> entries(db::Statement& s)
{
    std::vector<ItemEntry> out;
    s.exec();
    while (s.next())
        out.push_back(entryOf(s));
    return out;
}

// MIN settles duplicates on the lowest item number and yields one null row when nothing matches,
// which becomes an empty result. The field name is pasted into the SQL and must be a column name
// fixed in code; the value is bound.
std::optional<std::int32_t> itemWhere(db::Database& main, const QString& field, const QVariant& value)
{
    const QVariant n =
        main.scalar(QStringLiteral("SELECT MIN(Item_Number) FROM Inventory WHERE %1 = :v").arg(field),
                    {{QStringLiteral(":v"), value}});
    if (n.isNull()) return std::nullopt;
    return value::toLong(n, 0);
}

// Item numbers are whole numbers of at most nine digits; a longer entry names no item.
std::optional<std::int32_t> itemNumberOf(const QString& digits)
{
    // Eighteen digits always fit in 64 bits, so the conversion below cannot overflow to 0 and look
    // up item 0. The limit after it is the 32-bit one: 2147483647 passes, 2147483648 names no
    // item.
    if (digits.isEmpty() || digits.size() > 18) return std::nullopt;
    const long long n = digits.toLongLong();
    if (n > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

bool isDigitString(const QString& text)
{
    return !text.isEmpty() && common::isAllDigits(text);
}

} // namespace

// Example: O''B*5% becomes O'B%5\%%, where the star turns into a wildcard, the typed percent sign
// is escaped and the last percent sign is the appended wildcard.
QString descriptionLikePattern(const QString& alphaPattern)
{
    QString literal = alphaPattern;
    literal.replace(QStringLiteral("''"), QStringLiteral("'"));
    QString out;
    out.reserve(literal.size() + 2);
    for (const QChar c : literal) {
        if (c == QLatin1Char('*'))
            out += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            out += QLatin1Char('_');
        else {
            // The backslash is escaped too, since it is the escape character itself and would
            // otherwise change the meaning of the character after it.
            if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    return out + QLatin1Char('%');
}

std::vector<ItemEntry> itemsByDescription(db::Database& main, const QString& alphaPattern)
{
    if (alphaPattern.isEmpty()) {
        db::Statement s(main, kItemColumns + QStringLiteral(" ORDER BY Inventory.Description, "
                                                            "Inventory.Item_Number"));
        return entries(s);
    }
    // The text before the first wildcard bounds the search to a range of the description index. On
    // SQLite the column compares as ASCII folded to lower case, so the bounds are folded the same way
    // and the range holds every match; other text (and the server's collation) is left to the LIKE.
    QString prefix = alphaPattern;
    // The same undoubling as in descriptionLikePattern(), so that the bounds and the LIKE pattern
    // describe the same text.
    prefix.replace(QStringLiteral("''"), QStringLiteral("'"));
    // Without a wildcard indexOf() gives -1, and left(-1) keeps the whole text. A pattern that
    // starts with a wildcard leaves an empty prefix and so gets no range.
    prefix = prefix.left(prefix.indexOf(QRegularExpression(QStringLiteral("[*?]")))).toLower();
    bool ascii = !prefix.isEmpty() && !main.onServer();
    // The upper limit leaves room for the increment below: the highest character let through is
    // 0x7D, which becomes 0x7E and stays ASCII.
    for (const QChar c : prefix) ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7E;
    QString where = main.likeCondition(QStringLiteral("Inventory.Description"), QStringLiteral(":p"));
    // The range only narrows what the LIKE has to test. The same flag guards the binding of :lo
    // and :hi further down, and the two must stay in step.
    if (ascii)
        where += QStringLiteral(" AND Inventory.Description >= :lo AND Inventory.Description < :hi");
    db::Statement s(main, kItemColumns + QStringLiteral(" WHERE ") + where +
                              QStringLiteral(" ORDER BY Inventory.Description, Inventory.Item_Number"));
    s.bind(QStringLiteral(":p"), descriptionLikePattern(alphaPattern));
    if (ascii) {
        QString hi = prefix;
        // Raising the last character gives the first text past every match: for "cola" the range
        // runs from "cola" up to but not including "colb". The prefix cannot be empty here, as the
        // flag started from that test.
        hi[hi.size() - 1] = QChar(hi.back().unicode() + 1);
        s.bind(QStringLiteral(":lo"), prefix);
        s.bind(QStringLiteral(":hi"), hi);
    }
    return entries(s);
}

std::optional<ItemEntry> itemEntry(db::Database& main, std::int32_t itemNumber)
{
    db::Statement s(main, kItemColumns + QStringLiteral(" WHERE Inventory.Item_Number = :n"));
    s.bind(QStringLiteral(":n"), itemNumber);
    s.exec();
    if (!s.next()) return std::nullopt;
    return entryOf(s);
}

QString itemLabel(const ItemEntry& item)
{
    return QString::number(item.number) + QStringLiteral(" | ") + item.description;
}

// The stored default counts only while ALT numbers are in use; a value outside 1 to 3 falls back
// to the item number.
LookupBy initialLookupBy(const Settings& settings)
{
    if (!settings.altItemNumbers) return LookupBy::ItemNumber;
    switch (settings.itemLookupDefault) {
    case 1:
        return LookupBy::Alt;
    case 2:
        return LookupBy::Upc;
    case 3:
        return LookupBy::VendorItem;
    default:
        return LookupBy::ItemNumber;
    }
}

QString trimUpcForPicker(const QString& entry, int upcTrimMode)
{
    if (upcTrimMode != 1) return entry;
    // Example: "012345678905" loses its last character and then keeps ten from the right, giving
    // "1234567890". A single character leaves an empty text.
    return entry.left(entry.size() - 1).right(10);
}

std::optional<std::int32_t> itemByUpc(db::Database& main, const char* field, const QString& digits)
{
    const auto key = upcKey(digits);
    // Digits that give no key end the search without a query, the same result as a miss.
    if (!key) return std::nullopt;
    const auto [condition, params] = upcInCondition(QString::fromLatin1(field), *key);
    const QVariant n = main.scalar(QStringLiteral("SELECT MIN(Item_Number) FROM Inventory WHERE ") + condition,
                                   params);
    if (n.isNull()) return std::nullopt;
    return value::toLong(n, 0);
}

// A refusal returns at once with `searched` still false, so a result never holds both a refusal
// and a not-found notice. Only the UPC option tries several columns; the others make one search at
// most.
NumericLookupResult numericLookup(db::Database& main, const Settings& settings, LookupBy by,
                                  const QString& entry)
{
    NumericLookupResult r;
    if (entry.isEmpty()) return r;
    const Notice notNumber{QStringLiteral("Please enter a number"), QStringLiteral("Non-Numeric Data")};
    QString title;
    switch (by) {
    case LookupBy::ItemNumber: {
        title = QStringLiteral("Invalid Item #");
        if (!common::isAllDigits(entry)) {
            r.refusal = notNumber;
            return r;
        }
        r.searched = true;
        // A number too large for an item runs no query but still counts as searched, so the user
        // is told it was not found rather than that it is not a number.
        if (const auto n = itemNumberOf(entry)) r.item = itemWhere(main, QStringLiteral("Item_Number"), *n);
        break;
    }
    case LookupBy::Upc: {
        title = QStringLiteral("Invalid UPC #");
        // Only a plain string of digits is a code: a sign, a decimal point, a thousands separator or
        // an exponent would make a different number of it.
        if (!isDigitString(entry)) {
            r.refusal = notNumber;
            return r;
        }
        r.searched = true;
        r.item = itemByUpc(main, "Upc_Number", trimUpcForPicker(entry, settings.upcTrimMode));
        // Example under trim mode 1 with "012345678905": "1234567890" was tried above, then the
        // full entry, then "01234567890". The first hit stops the chain.
        if (!r.item && settings.upcNumberLookup) {
            r.item = itemByUpc(main, "Upc_Number", entry);
            if (!r.item && entry.size() > 10)
                r.item = itemByUpc(main, "Upc_Number", entry.left(entry.size() - 1));
        }
        // Pack and case codes are compared with the entry as typed, never the trimmed form. Only a
        // hit here sets the information notice, which tells the user that the code was not the
        // item's own Upc_Number.
        if (!r.item) {
            r.item = itemByUpc(main, "RetailUPC", entry);
            if (r.item) {
                r.information =
                    Notice{QStringLiteral("Pack UPC = ") + entry, QStringLiteral("UPC Number Lookup")};
            } else {
                r.item = itemByUpc(main, "CaseUPC", entry);
                if (r.item)
                    r.information =
                        Notice{QStringLiteral("Case UPC = ") + entry, QStringLiteral("UPC Number Lookup")};
            }
        }
        break;
    }
    // ALT and vendor item numbers may hold letters, so these two options make no digit check and
    // bind the entry unchanged.
    case LookupBy::Alt:
        title = QStringLiteral("Invalid ALT Item #");
        r.searched = true;
        r.item = itemWhere(main, QStringLiteral("AltDesc"), entry);
        break;
    case LookupBy::VendorItem:
        title = QStringLiteral("Invalid Vendor Item #");
        r.searched = true;
        r.item = itemWhere(main, QStringLiteral("Vendor_ItemNumberAlpha"), entry);
        break;
    }
    if (!r.item) r.notFound = Notice{QStringLiteral("Item not found!"), title};
    return r;
}

std::optional<Notice> FKeyList::position(const QString& text)
{
    // Clearing the shown rows makes choose() refuse every row until fill() runs again. With the
    // start reset first, a text past the last description leaves the list at its first item.
    m_next = 0;
    m_rows.clear();
    if (text.isEmpty()) return std::nullopt;
    // Takes the first description not below the text, which relies on the items being in
    // description order. With BREAD, CHIPS and CORN, "cola" starts at CORN.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (QString::compare(m_items[i].description, text, Qt::CaseInsensitive) >= 0) {
            m_next = i;
            return std::nullopt;
        }
    return Notice{QStringLiteral("No match was found."), QStringLiteral("No Match")};
}

// The reference is to the member that the next fill() or position() overwrites. Thirty items come
// as 12, 12 and 6 rows, then as an empty list until position() resets the start.
const std::vector<ItemEntry>& FKeyList::fill()
{
    m_rows.clear();
    while (m_rows.size() < kRows && m_next < m_items.size())
        m_rows.push_back(m_items[m_next++]);
    return m_rows;
}

FKeyList::Selection FKeyList::parseSelection(const QString& text)
{
    if (text.isEmpty()) return {};
    const auto n = value::isNumeric(text) ? value::toNumber(text) : std::nullopt;
    if (n) {
        // Rounding down comes before the range test: "12.9" selects row 12 and "0.5" is refused.
        // Testing the range before the cast keeps huge numbers from reaching int.
        const double whole = std::floor(*n);
        if (whole >= 1 && whole <= kRows) return {static_cast<int>(whole), std::nullopt};
    }
    return {std::nullopt, Notice{QStringLiteral("Invalid entry"), QStringLiteral("Invalid entry")}};
}

// Checks against the rows filled, not against kRows: when the last filling gave 6 rows, row 7
// passes parseSelection() but is refused here.
FKeyList::Choice FKeyList::choose(int row) const
{
    if (row < 1 || row > static_cast<int>(m_rows.size()))
        return {std::nullopt, Notice{QStringLiteral("Invalid choice."), QStringLiteral("Invalid Selection")}};
    return {m_rows[static_cast<std::size_t>(row - 1)].number, std::nullopt};
}

// Unlike numericLookup(), an entry of blanks is refused instead of passed over. A number beyond
// the 32-bit range gets the same "Item Not Found" answer as an unused one.
PromptAnswer itemPromptAnswer(db::Database& main, const QString& entry)
{
    const QString text = common::trimBlanks(entry);
    if (text.isEmpty())
        return {std::nullopt, Notice{QStringLiteral("Invalid Item Number"), QStringLiteral("Invalid Entry")}};
    if (!common::isAllDigits(text))
        return {std::nullopt,
                Notice{QStringLiteral("Invalid Item Number"), QStringLiteral("Non-Numeric Entry")}};
    const auto n = itemNumberOf(text);
    const auto found = n ? itemWhere(main, QStringLiteral("Item_Number"), *n) : std::nullopt;
    if (!found)
        return {std::nullopt, Notice{QStringLiteral("Item Not Found"), QStringLiteral("Invalid Item")}};
    return {found, std::nullopt};
}

} // namespace kx::items
