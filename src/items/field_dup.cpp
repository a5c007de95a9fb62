/*
 * Turns what the mass-update screens hold in their boxes and lists into one item selection, and
 * that selection into SQL with bound values. Box text is first normalised by leaveText, dupRefusal
 * turns back a screen whose category or class list still stands on "None", and selectionOf then
 * reads the entries into codes and numbers. The queries here all take their condition from
 * selectionWhere, so the same selection and screen give the same items. An empty optional means no
 * condition, so a pack, price, location or vendor text that is no number widens the selection
 * instead of emptying it.
 */
#include "items/field_dup.h"

#include "common/money.h"
#include "common/text.h"
#include "common/wildcards.h"
#include "platform/convert.h"

#include <QRegularExpression>

namespace kx::items
{

using value::numberText;
using value::toLong;

namespace
{

// Nothing is returned both for "All", in any case, and for a text that is no number. The leave
// rules turn such a text into "All" beforehand, so the box shows what the selection will do.
std::optional<double> numberOrAll(const QString& text)
{
    if (text.trimmed().compare(QLatin1String("All"), Qt::CaseInsensitive) == 0) return std::nullopt;
    return entryNumber(text);
}

std::optional<std::int32_t> wholeOrAll(const QString& text)
{
    const auto n = numberOrAll(text);
    if (!n) return std::nullopt;
    return toLong(*n);
}

// A list entry past "None" and "All ...": the code it stands for, which is its position among the
// codes, since the codes are numbered in list order without gaps.
std::optional<int> codeOfEntry(int entry)
{
    // Positions 0 ("None") and 1 ("All ...") both give no condition, so "None" would cover every
    // code if dupRefusal did not stop it first. Position 2 gives code 1.
    if (entry < 2) return std::nullopt;
    return entry - 1;
}

// What a box does with a number and with anything else.
enum class OnNumber { Whole, Cents, AsTyped };
// What one box on one screen does when the user leaves it: how a number is rewritten, and what
// replaces a text that is no number.
struct LeaveRule {
    OnNumber number;
    const char* otherwise; // nullptr: the text stays as typed
};

// The leave rules of every box on the four item screens. A value box in ADJUST mode keeps a text that is
// no number (a reserved word), which the SET mode turns into "0"; "Unit:" never takes one.
struct LeaveRow {
    DupBox box;
    // The Price and Markup screens share the first rule; the other two belong to ExpandedPrice and
    // Misc.
    LeaveRule priceAndMarkup, expanded, misc;
};
// One row for each DupBox value. The columns differ only for Price01, which the expanded price
// screen leaves as typed, and for Description, where a text that happens to be a number is taken
// to cents except on the miscellaneous screen.
constexpr LeaveRow kLeaveRules[] = {
    {DupBox::SortNumber, {OnNumber::Whole, "0"}, {OnNumber::Whole, "0"}, {OnNumber::Whole, "0"}},
    {DupBox::Pack, {OnNumber::Whole, "All"}, {OnNumber::Whole, "All"}, {OnNumber::Whole, "All"}},
    {DupBox::Price01, {OnNumber::Cents, "All"}, {OnNumber::AsTyped, "All"}, {OnNumber::Cents, "All"}},
    {DupBox::Description,
     {OnNumber::Cents, nullptr},
     {OnNumber::Cents, nullptr},
     {OnNumber::AsTyped, nullptr}},
    {DupBox::Location, {OnNumber::Whole, "All"}, {OnNumber::Whole, "All"}, {OnNumber::Whole, "All"}},
    {DupBox::PriceValue, {OnNumber::Cents, "0"}, {OnNumber::Cents, "0"}, {OnNumber::Cents, "0"}},
    {DupBox::CostValue, {OnNumber::AsTyped, "0"}, {OnNumber::AsTyped, "0"}, {OnNumber::AsTyped, "0"}},
    {DupBox::UnitValue, {OnNumber::Cents, "0"}, {OnNumber::Cents, "0"}, {OnNumber::Cents, "0"}},
};

LeaveRule leaveRule(DupScreen screen, DupBox box, bool adjustMode)
{
    for (const LeaveRow& row : kLeaveRules) {
        if (row.box != box) continue;
        // A copy, because ADJUST mode changes the rule below and the table is constant.
        LeaveRule rule = screen == DupScreen::ExpandedPrice ? row.expanded
                         : screen == DupScreen::Misc        ? row.misc
                                                            : row.priceAndMarkup;
        // UnitValue is left out on purpose of the rule: in ADJUST mode too, a text that is no
        // number becomes "0" there.
        const bool valueBox = box == DupBox::PriceValue || box == DupBox::CostValue;
        if (adjustMode && valueBox) rule.otherwise = nullptr;
        return rule;
    }
    // Reached only by a box without a row in the table; its text then stays as typed.
    return {OnNumber::AsTyped, nullptr};
}

// The fixed width keeps the descriptions aligned: code 1 at width 2 gives "01 : CIGARETTES". A
// null description leaves nothing after the separator.
QString entryWithCode(int code, int width, const QVariant& desc)
{
    return common::zeroPadLeft(code, width) + QStringLiteral(" : ") + desc.toString().trimmed();
}

} // namespace

std::optional<double> entryNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    return text.trimmed().toDouble();
}

QString leaveText(DupScreen screen, DupBox box, const QString& text, bool adjustMode)
{
    const LeaveRule rule = leaveRule(screen, box, adjustMode);
    const auto n = entryNumber(text);
    // "abc" in the pack box becomes "All". In a price box it becomes "0", but in ADJUST mode it
    // stays, so that an entry such as "BC1.5" survives for checkSpecial to read.
    if (!n) return rule.otherwise ? QString::fromLatin1(rule.otherwise) : text;
    switch (rule.number) {
    case OnNumber::Whole:
        return QString::number(toLong(*n));
    case OnNumber::Cents:
        return numberText(common::roundCents(*n));
    case OnNumber::AsTyped:
        break;
    }
    return text;
}

std::optional<std::int32_t> vendorOfEntry(const QString& entry)
{
    if (entry.isEmpty() || entry == QLatin1String("All Vendors")) return std::nullopt;
    // "ACME : 00012" gives "00012", hence 12. An entry whose last five characters are no number
    // gives nothing, which selects every vendor.
    const auto n = entryNumber(entry.right(5));
    if (!n) return std::nullopt;
    return toLong(*n);
}

ItemSelection selectionOf(const ConditionEntries& e)
{
    ItemSelection s;
    // Unlike the optional conditions, the sort bounds always apply: a text that is no number
    // counts as 0, the same value the leave rule puts in the box.
    s.sortFrom = toLong(entryNumber(e.sortFrom).value_or(0));
    s.sortTo = toLong(entryNumber(e.sortTo).value_or(0));
    s.salesCategory = codeOfEntry(e.salesCategoryEntry);
    s.priceClass = codeOfEntry(e.priceClassEntry);
    s.vendor = vendorOfEntry(e.vendorEntry);
    s.pack = wholeOrAll(e.pack);
    s.price1 = numberOrAll(e.price1);
    s.retail1 = numberOrAll(e.retail1);
    // Only the word as the box shows it at opening stands for every section; "all" is a section's name.
    if (e.section != QLatin1String("All")) s.section = e.section;
    s.location = wholeOrAll(e.location);
    s.description = e.description;
    return s;
}

SelectionSql selectionWhere(db::Database& db, const ItemSelection& s, DupScreen screen)
{
    SelectionSql out;
    // Both bounds are inclusive. An item with a null Sequence meets neither comparison and is
    // never selected.
    out.where = QStringLiteral(" WHERE Sequence >= :sortFrom AND Sequence <= :sortTo");
    out.params = {{QStringLiteral(":sortFrom"), s.sortFrom}, {QStringLiteral(":sortTo"), s.sortTo}};
    // Field names enter the statement as text and values as parameters. Each condition needs a
    // parameter name of its own, also distinct from those a caller adds, as adjustStatement does.
    const auto add = [&out](const char* field, const char* param, const QVariant& value) {
        out.where += QStringLiteral(" AND %1 = %2").arg(QLatin1String(field), QLatin1String(param));
        out.params.emplace_back(QString::fromLatin1(param), value);
    };
    if (s.salesCategory) add("Sales_Category", ":category", *s.salesCategory);
    if (s.priceClass) add("Price_Class", ":class", *s.priceClass);
    if (s.vendor) add("Primary_Vendor", ":vendor", *s.vendor);
    if (s.pack) add("Pack", ":pack", *s.pack);
    if (s.price1) add("Price1", ":price1", *s.price1);
    if (s.retail1) add("Retail1", ":retail1", *s.retail1);
    // selectionOf fills in section and location for any screen; they take effect only here.
    if (screen == DupScreen::Misc) {
        if (s.section) add("Section", ":section", *s.section);
        if (s.location) add("Location", ":location", *s.location);
    }
    const QString description = s.description.trimmed();
    // The condition is left out for "*" rather than matched against everything, because LIKE would
    // drop items whose description is null. Otherwise a "*" is appended, so "cola" finds
    // descriptions that begin with it.
    if (screen != DupScreen::ExpandedPrice && !description.isEmpty() && description != QLatin1String("*")) {
        out.where += QStringLiteral(" AND ") +
                     db.likeCondition(QStringLiteral("Description"), QStringLiteral(":description"));
        out.params.emplace_back(QStringLiteral(":description"),
                                common::wildcardPattern(description + QLatin1Char('*')).like);
    }
    return out;
}

namespace
{
SelectionQuery selectionQuery(db::Database& db, const ItemSelection& selection, DupScreen screen,
                              const QString& select)
{
    SelectionSql where = selectionWhere(db, selection, screen);
    // Item_Number carries its table name because the expanded price query joins a second table
    // that has the same column. It also settles the order among equal descriptions.
    return {select + where.where + QStringLiteral(" ORDER BY Description, Inventory.Item_Number"),
            std::move(where.params)};
}
} // namespace

SelectionQuery displayQuery(db::Database& db, const ItemSelection& selection, DupScreen screen)
{
    QString select;
    switch (screen) {
    case DupScreen::Price:
    case DupScreen::Markup:
        // The two screens read the same fields except Invoice_Cost, which only the Price screen
        // adds.
        select = QStringLiteral("SELECT Item_Number, Description, Size, Pack, Sales_Category, Price_Class, "
                                "Primary_Vendor, Price1, Price2, Price3, Price4, Price5, Price6, BaseCost, "
                                "NetCost, Unit_Price, Unit_Upcharge, Retail1, Retail2, Retail3, %1"
                                "Item_Message FROM Inventory")
                     .arg(screen == DupScreen::Price ? QStringLiteral("Invoice_Cost, ") : QString());
        break;
    case DupScreen::ExpandedPrice:
        // The left join keeps items without a row in Inventory_ExpandPrice. Expr1 is 0 for those
        // and for a null Price10, and -1 when a Price10 exists.
        select = QStringLiteral(
            "SELECT Inventory.Item_Number, Description, Size, Pack, Sales_Category, Price_Class, "
            "Primary_Vendor, Price1, Price2, Price3, Price4, BaseCost, NetCost, Unit_Price, Unit_Upcharge, "
            "Retail1, Retail2, Retail3, Price10, Item_Message, "
            "CASE WHEN Inventory_ExpandPrice.Price10 IS NULL THEN 0 ELSE -1 END AS Expr1 "
            "FROM Inventory LEFT JOIN Inventory_ExpandPrice "
            "ON Inventory.Item_Number = Inventory_ExpandPrice.Item_Number");
        break;
    case DupScreen::Misc:
        select = QStringLiteral("SELECT * FROM Inventory");
        break;
    }
    return selectionQuery(db, selection, screen, select);
}

SelectionQuery displayQuery(db::Database& db, const ItemSelection& selection, DupScreen screen,
                            const QStringList& fields)
{
    // The field names go into the statement as they stand, so they must be column names, never
    // typed text.
    return selectionQuery(db, selection, screen,
                          QStringLiteral("SELECT %1 FROM Inventory").arg(fields.join(QStringLiteral(", "))));
}

std::vector<db::Row> selectedItems(db::Database& db, const ItemSelection& selection, DupScreen screen)
{
    const SelectionQuery q = displayQuery(db, selection, screen);
    return db.rows(q.sql, q.params);
}

QStringList salesCategoryEntries(db::Database& db)
{
    // The two leading entries and the order by code must stay, since codeOfEntry works from the
    // position and does not read the code in the text.
    QStringList out{QStringLiteral("None"), QStringLiteral("All Sales Categories")};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories "
                                "ORDER BY Sales_Category")))
        out << entryWithCode(toLong(r.value(QStringLiteral("Sales_Category")), 0), 2,
                             r.value(QStringLiteral("Category_Desc")));
    return out;
}

QStringList priceClassEntries(db::Database& db)
{
    // Read by position like the sales categories, with codes padded to three digits.
    QStringList out{QStringLiteral("None"), QStringLiteral("All Price Classes")};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class")))
        out << entryWithCode(toLong(r.value(QStringLiteral("Price_Class")), 0), 3,
                             r.value(QStringLiteral("Class_Desc")));
    return out;
}

QStringList vendorEntries(db::Database& db)
{
    QStringList out{QStringLiteral("All Vendors")};
    // Sorted by name, so the position says nothing about the number and vendorOfEntry reads it
    // from the end of the text. The padding matters: "ACME : 12" would end in " : 12", which is no
    // number and would select every vendor.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor "
                                                   "ORDER BY V_Description, Primary_Vendor")))
        out << r.value(QStringLiteral("V_Description")).toString().trimmed() + QStringLiteral(" : ") +
                   common::zeroPadLeft(toLong(r.value(QStringLiteral("Primary_Vendor")), 0), 5);
    return out;
}

QString dupRefusal(bool anyFieldTicked, bool forRun, int salesCategoryEntry, int priceClassEntry)
{
    // Showing the selection changes nothing, so it needs no ticked field; the two list checks
    // below apply to both uses.
    if (forRun && !anyFieldTicked) return QStringLiteral("No field selections have been checked.");
    if (salesCategoryEntry == 0) return QStringLiteral("Please select a Sales Category (or All).");
    if (priceClassEntry == 0) return QStringLiteral("Please select a Price Class (or All).");
    return {};
}

} // namespace kx::items
