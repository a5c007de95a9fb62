/*
 * Turns database rows and the texts of the item screen's boxes into what the screen shows next.
 * loadItemScreenLists has to run before proposedMsaCode, which works from the class defaults it
 * gathers. It and vendorNameText read the database; the other functions work on their arguments
 * alone and keep no state. The field rules take a box's text and give back its replacement, a
 * verdict on it, or nothing when no text is to be written. For copying, storeItemValues parses the
 * shown texts into plain values and retrievedTexts turns those back into texts paired with field
 * names, so the two must cover the same fields.
 */
#include "items/item_screen.h"
#include "db/row_values.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/format.h"

#include <cmath>

namespace kx::items
{

// The queries sort by code, so the lists come out in code order. An empty table leaves its list
// empty, except that otherTaxes still has its "None" entry.
ItemScreenLists loadItemScreenLists(db::Database& main)
{
    ItemScreenLists lists;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT * FROM Sales_Categories ORDER BY sales_category"))) {
        const int c = rowValue::whole(r, "sales_category");
        lists.categories.push_back({QString::number(c) + QStringLiteral(": ") + rowValue::asText(r, "category_desc"), c});
    }
    for (const db::Row& r : main.rows(QStringLiteral("SELECT * FROM Price_Classes ORDER BY Price_Class"))) {
        const int c = rowValue::whole(r, "Price_Class");
        lists.classes.push_back(
            {common::zeroPadLeft(c, 3) + QStringLiteral(": ") + rowValue::asText(r, "Class_Desc"), c});
        // Stored even when the default is empty: proposedMsaCode treats an empty default and an
        // absent class alike, as nothing to propose.
        lists.classMsaDefaults.insert(c, rowValue::asText(r, "MSA_Default"));
    }
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Price_Subclass FROM Inventory_SubClass ORDER BY Price_Subclass")))
        lists.subclasses << rowValue::asText(r, "Price_Subclass");
    lists.otherTaxes.push_back({QStringLiteral("None"), 0});
    for (const db::Row& r : main.rows(QStringLiteral("SELECT * FROM OtherTaxes ORDER BY OT_Number"))) {
        const int c = rowValue::whole(r, "OT_Number");
        lists.otherTaxes.push_back(
            {QString::number(c) + QStringLiteral(": ") + rowValue::asText(r, "OT_Description"), c});
    }
    for (const db::Row& r : main.rows(QStringLiteral("SELECT * FROM CigTotals ORDER BY Cig_Number"))) {
        const int c = rowValue::whole(r, "Cig_Number");
        lists.cigTotals.push_back(
            {QString::number(c) + QStringLiteral(": ") + rowValue::asText(r, "Cig_Description"), c});
    }
    return lists;
}

// Returns the first match in list order, so the earlier entry wins if a code occurs twice. Callers
// must test whether there is a result, not whether it is nonzero: position 0 is a valid answer, as
// for code 0 in otherTaxes.
std::optional<int> entryOfCode(const std::vector<CodeEntry>& list, int code)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].code == code) return static_cast<int>(i);
    return std::nullopt;
}

QString vendorNameText(db::Database& main, const QString& vendorText)
{
    const auto n = value::toNumber(vendorText);
    // A text that is no number is answered here without a query, with the same words as a number
    // that has no Vendor row.
    if (!n) return QStringLiteral("Vendor not on file");
    const auto row = main.first(QStringLiteral("SELECT V_Description FROM Vendor WHERE Primary_Vendor = :v"),
                                {{QStringLiteral(":v"), *n}});
    if (!row) return QStringLiteral("Vendor not on file");
    return common::blankIfEmpty(row->value(QStringLiteral("V_Description"))).toString();
}

VendorEntry vendorEntry(const QString& text)
{
    // Only a text without any characters is Empty; blanks are not trimmed off and go on to the
    // numeric test.
    if (text.isEmpty()) return VendorEntry::Empty;
    return value::isNumeric(text) ? VendorEntry::Number : VendorEntry::NotNumeric;
}

std::optional<QString> proposedMsaCode(const ItemScreenLists& lists, int priceClass,
                                       const QString& categoryText, const QString& msaCode)
{
    // A class missing from the hash gives an empty string and so leaves by the same way as a class
    // without a default. A code already entered is kept: "002000" in the box stops the proposal,
    // while a box of blanks does not.
    const QString def = lists.classMsaDefaults.value(priceClass);
    if (def.isEmpty() || isCigaretteCategory(categoryText) || !msaCode.trimmed().isEmpty())
        return std::nullopt;
    return def;
}

QString brandFamilyFrom(const QString& description)
{
    // Trimming comes first, since a leading blank would otherwise make the first word empty. "
    // BLUE RIDGE 20" gives "BLUE"; a single word has no blank, so indexOf returns -1 and the whole
    // word goes to the 20-character cut.
    const QString t = description.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return (blank < 0 ? t : t.left(blank)).left(20);
}

QString zeroIfBlankText(const QString& text)
{
    return value::isNumeric(text) ? text : QStringLiteral("0");
}

QString atLeastOneText(const QString& text)
{
    // An empty box becomes "0" here and then "1" below. The test is on the value, so "0.00" also
    // becomes "1", while "12" comes back as typed.
    const QString t = zeroIfBlankText(text);
    return value::toNumber(t).value_or(0) == 0 ? QStringLiteral("1") : t;
}

QString unitUpchargeText(const QString& text)
{
    return value::numberText(std::abs(common::roundCents(QVariant(text))));
}

QString classBoxText(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("1") : text;
}

// An empty result means the text is refused. A valid date comes back as typed and is not
// reformatted, so only the filled-in day is sure to have the MM/dd/yyyy form.
std::optional<QString> pointsDateText(const QString& text, const QDate& today)
{
    if (text.trimmed().isEmpty()) return today.toString(QStringLiteral("MM/dd/yyyy"));
    if (!value::toDate(text)) return std::nullopt;
    return text;
}

QString projectIdentifierText(const QString& text)
{
    // Tested before the cut, which would otherwise turn "None" into "No".
    if (text == QLatin1String("None")) return {};
    return text.size() >= 3 ? text.left(2) : text;
}

QString subclassText(const QString& text)
{
    return text.left(3);
}

// ---- Values kept to copy from one item onto another

namespace
{
// retrievedTexts pairs these names with its own array by position. A field added, removed or moved
// here needs the same change there, and storeItemValues must fill its value; otherwise texts land
// in the wrong boxes or the loop there reads past its array.
const char* const kStoredFields[] = {
    "Description", "Size",   "Sales_Category", "Price_Class", "Pack",     "Cig_Sticks", "UnitOunces",
    "MSA_Category_Code", "I_Field02", "Price1", "Price2", "Price3", "Price4", "Price5", "Price6",
    "BaseCost", "NetCost", "Primary_Vendor", "CaseCount", "Project_Identifier", "Retail1"};

// A box's number as shown, currency sign and thousands separators and all; 0 when there is none.
double shownNumber(const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    return value::toNumber(plain).value_or(0);
}

int shownWhole(const QString& text)
{
    // For example, 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(shownNumber(text))); // the default rounding: half to even
}
} // namespace

// The order of the tests matters: "003231" also starts with "003" and would be taken for "OT" if
// the prefix came first. It is also the one code that sets the category, whatever the item had
// before. "003100" sets "OT" on an item of category 2 and changes nothing on one of category 1.
MsaChoice msaChoice(const QString& msaCode, const QString& categoryText)
{
    if (msaCode == QLatin1String("003231")) return {QStringLiteral("PM"), QStringLiteral("1")};
    if (msaCode.startsWith(QLatin1String("003")) && !isCigaretteCategory(categoryText))
        return {QStringLiteral("OT"), std::nullopt};
    if (msaCode == QLatin1String("002000")) return {QStringLiteral("PI"), std::nullopt};
    return {};
}

AvgCostOverrideInput avgCostOverrideInput(const QString& itemText, const QString& avgCostText)
{
    AvgCostOverrideInput in;
    in.fromWhere = QStringLiteral("INV");
    in.fromItem = value::toLong(QVariant(itemText.trimmed()), 0);
    in.heading = QStringLiteral("OVERRIDE - AVERAGE COST");
    // The shown text is parsed and formatted anew, so both boxes start out with the same text
    // whatever form the screen's box had.
    in.oldValue = in.newValue = value::formatNumber(Currency::fromNumber(shownNumber(avgCostText)),
                                                     QStringLiteral("$.000"));
    return in;
}

QStringList storedValueFields()
{
    QStringList out;
    for (const char* f : kStoredFields)
        out << QString::fromLatin1(f);
    return out;
}

StoredItemValues storeItemValues(const QHash<QString, QString>& t)
{
    // A box missing from the map reads as an empty text, which leaves a text value empty and makes
    // a number 0.
    auto text = [&](const char* f) { return t.value(QString::fromLatin1(f)); };
    StoredItemValues v;
    v.description = text("Description");
    v.size = text("Size");
    v.category = shownWhole(text("Sales_Category"));
    v.priceClass = shownWhole(text("Price_Class"));
    v.pack = shownWhole(text("Pack"));
    v.sticks = shownWhole(text("Cig_Sticks"));
    v.unitOunces = shownNumber(text("UnitOunces"));
    v.msaCode = text("MSA_Category_Code");
    v.otherTax = shownNumber(text("I_Field02"));
    // The array counts from 0 and the boxes from 1: Price1 goes to prices[0] and Price6 to
    // prices[5].
    for (int i = 0; i < 6; ++i)
        v.prices[i] = shownNumber(t.value(QStringLiteral("Price%1").arg(i + 1)));
    v.baseCost = shownNumber(text("BaseCost"));
    v.netCost = shownNumber(text("NetCost"));
    v.vendor = shownWhole(text("Primary_Vendor"));
    v.caseCount = shownWhole(text("CaseCount"));
    v.project = text("Project_Identifier");
    v.retail1 = shownNumber(text("Retail1"));
    return v;
}

std::vector<std::pair<QString, QString>> retrievedTexts(const StoredItemValues& v)
{
    const auto n = [](double d) { return value::numberText(d); };
    // Must stand in the order of kStoredFields, entry for entry. The screen's formatting is not
    // restored: a price read from "$1,234.50" was kept as 1234.5 and is written back without sign
    // or separator.
    const QString texts[] = {v.description,
                             v.size,
                             QString::number(v.category),
                             QString::number(v.priceClass),
                             QString::number(v.pack),
                             QString::number(v.sticks),
                             n(v.unitOunces),
                             v.msaCode,
                             n(v.otherTax),
                             n(v.prices[0]),
                             n(v.prices[1]),
                             n(v.prices[2]),
                             n(v.prices[3]),
                             n(v.prices[4]),
                             n(v.prices[5]),
                             n(v.baseCost),
                             n(v.netCost),
                             QString::number(v.vendor),
                             QString::number(v.caseCount),
                             v.project,
                             n(v.retail1)};
    std::vector<std::pair<QString, QString>> out;
    const QStringList fields = storedValueFields();
    for (int i = 0; i < fields.size(); ++i)
        out.emplace_back(fields[i], texts[i]);
    return out;
}

} // namespace kx::items
