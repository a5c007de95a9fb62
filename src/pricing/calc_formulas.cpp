/*
 * Turns a formula kind and a key into reads and writes of Inventory_CalculationFormulas. The
 * kind's enum value doubles as a position in several parallel arrays, which give the key field,
 * the lookup table, the texts, the sort order and the report file, so their order must match the
 * enum. savedFormulas, formulaSources and saveFormulas find a row through storedRow, while
 * formulaList and changeFormulaField address the table directly. registerPriceCalcData declares
 * that table and the one for future prices in the catalogue, together with the list reports.
 */
#include "pricing/calc_formulas.h"

#include "data/report_library.h"
#include "platform/convert.h"

namespace kx::pricing
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

namespace
{
// Ordered as FormulaKind: SalesCategory is 2, so its rows are found by Sales_Category.
const char* const keyFields[] = {"Item_Number", "Price_Class", "Sales_Category", "Primary_Vendor"};

// The enum values run from 0 to 3 without a gap, so the cast gives an array position. A new kind
// needs an entry in each array indexed this way, or the read runs past the end.
int index(FormulaKind kind)
{
    return static_cast<int>(kind);
}

// The field name is put into the SQL text because a column name can't be bound as a parameter; the
// key itself is bound as :k.
std::optional<db::Row> storedRow(db::Database& db, FormulaKind kind, std::int32_t key)
{
    // A price class row holds 0 in Item_Number, so a search for item 0 would return a row of
    // another kind.
    if (key == 0) return std::nullopt;
    return db.first(QStringLiteral("SELECT * FROM Inventory_CalculationFormulas WHERE %1 = :k")
                        .arg(formulaKeyField(kind)),
                    {{QStringLiteral(":k"), key}});
}

// The description a kind's key is listed with: the table, its description and key fields.
struct KeyDescription {
    const char* table;
    const char* description;
    const char* key;
};
// One entry per kind, in enum order. The key name serves both sides of the join in formulaList.
const KeyDescription descriptions[] = {{"Inventory", "Description", "Item_Number"},
                                       {"Price_Classes", "Class_Desc", "Price_Class"},
                                       {"Sales_Categories", "Category_Desc", "Sales_Category"},
                                       {"Vendor", "V_Description", "Primary_Vendor"}};

// formulaSources calls this for the kinds other than Item, so the Inventory entry of descriptions
// is used by formulaList alone.
QString describe(db::Database& db, FormulaKind kind, std::int32_t key)
{
    const KeyDescription& d = descriptions[index(kind)];
    return value::toText(
        db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :k")
                      .arg(QLatin1String(d.description), QLatin1String(d.table), QLatin1String(d.key)),
                  {{QStringLiteral(":k"), key}}));
}
} // namespace

QString formulaKeyField(FormulaKind kind)
{
    return QString::fromLatin1(keyFields[index(kind)]);
}

// Lists the members in enum order so that the kind can index them: with priceClass 7, PriceClass
// reads position 1 and gives 7. A member left at 0 makes storedRow find nothing for that kind.
std::int32_t FormulaKeys::of(FormulaKind kind) const
{
    const std::int32_t keys[] = {item, priceClass, salesCategory, vendor};
    return keys[index(kind)];
}

std::optional<SavedFormulas> savedFormulas(db::Database& db, FormulaKind kind, std::int32_t key)
{
    const auto row = storedRow(db, kind, key);
    if (!row) return std::nullopt;
    SavedFormulas set;
    // formulaFields and the formulas array share positions: P01 is name 3 and lands in
    // formulas[3].
    for (int i = 0; i < 12; ++i)
        set.formulas[i] = value::toText(row->value(QString::fromLatin1(formulaFields[i])));
    set.markup = value::toLong(row->value(QStringLiteral("CalculationCode")), 0) != 0;
    set.dollarAdjust = value::toLong(row->value(QStringLiteral("CalculationCode2")), 0) != 0;
    return set;
}

std::vector<FormulaSource> formulaSources(db::Database& db, const FormulaKeys& keys)
{
    // Both arrays are indexed by kind. For class 7 described as "Candy", choiceText becomes "PRICE
    // CLASS: Candy" and sourceText "PRICE CLASS 7".
    static const char* const choices[] = {"ITEM: ", "PRICE CLASS: ", "SALES CATEGORY: ", "VENDOR: "};
    static const char* const sources[] = {"ITEM ", "PRICE CLASS ", "SALES CATEGORY ", "VENDOR "};
    std::vector<FormulaSource> found;
    for (FormulaKind kind : formulaKinds) {
        const std::int32_t key = keys.of(kind);
        // Only the row's existence counts here; its formulas are read later through savedFormulas
        // with the kind and key returned.
        if (!storedRow(db, kind, key)) continue;
        const QString number = QString::number(key);
        const QString shown = kind == FormulaKind::Item ? number : describe(db, kind, key);
        found.push_back({kind, key, QLatin1String(choices[index(kind)]) + shown,
                         QLatin1String(sources[index(kind)]) + number});
    }
    return found;
}

// Collects the values first, then chooses between update and insert. A formula that is nullopt
// never enters the values of an update, so the stored text stays, whereas an optional holding
// empty text does enter and clears it.
bool saveFormulas(db::Database& db, FormulaKind kind, std::int32_t key,
                  const std::array<std::optional<QString>, 12>& formulas, bool markup, bool dollarAdjust)
{
    db::Row values;
    for (int i = 0; i < 12; ++i)
        if (formulas[i]) values.set(QString::fromLatin1(formulaFields[i]), formulas[i]->trimmed());
    values.set(QStringLiteral("CalculationCode"), markup ? 1 : 0);
    values.set(QStringLiteral("CalculationCode2"), dollarAdjust ? 1 : 0);
    // Opened before the look-up, so that the test for an existing row and the write that depends
    // on it belong to one unit of work.
    db::Transaction t(db);
    const bool adding = !storedRow(db, kind, key);
    if (adding) {
        // The formula fields are declared without a default, so a new row gets explicit empty text
        // for each formula not given.
        for (int i = 0; i < 12; ++i)
            if (!formulas[i]) values.set(QString::fromLatin1(formulaFields[i]), QString(QLatin1String("")));
        // Class 7 is written as Price_Class 7 and 0 in the other three key fields. The "<> 0" test
        // in formulaList relies on these zeros to keep the row out of the other kinds' lists.
        for (FormulaKind k : formulaKinds)
            values.set(formulaKeyField(k), k == kind ? key : 0);
        db.insert(QStringLiteral("Inventory_CalculationFormulas"), values);
    } else {
        db.update(QStringLiteral("Inventory_CalculationFormulas"), {{formulaKeyField(kind), key}}, values);
    }
    t.commit();
    return adding;
}

std::vector<db::Row> formulaList(db::Database& db, FormulaKind kind)
{
    const KeyDescription& d = descriptions[index(kind)];
    // Sales categories are listed by number, the other kinds by description; items that share a
    // description follow their item number.
    static const char* const orders[] = {"Description, f.Item_Number", "f.Sales_Category", "Description",
                                         "Description"};
    // The LEFT JOIN keeps a formula row whose key is gone from the lookup table, and COALESCE
    // turns its missing description into empty text.
    return db.rows(QStringLiteral("SELECT f.*, COALESCE(x.%1, '') AS Description "
                                  "FROM Inventory_CalculationFormulas f LEFT JOIN %2 x ON x.%3 = f.%3 "
                                  "WHERE f.%3 <> 0 ORDER BY %4")
                       .arg(QLatin1String(d.description), QLatin1String(d.table), QLatin1String(d.key),
                            QLatin1String(orders[index(kind)])));
}

// Accepts fifteen names in any letter case: the twelve formula fields and the three calculation
// codes. The key fields are not among them, so an edit can't move a row to another key or kind.
// The value is passed on as given, without the trimming that saveFormulas does.
void changeFormulaField(db::Database& db, FormulaKind kind, std::int32_t key, const QString& field,
                        const QVariant& value)
{
    // The field name comes from the list's own columns, never from what was typed.
    QStringList fields;
    for (const char* f : formulaFields)
        fields << QString::fromLatin1(f);
    fields << QStringLiteral("CalculationCode") << QStringLiteral("CalculationCode2")
           << QStringLiteral("CalculationCode3");
    if (!fields.contains(field, Qt::CaseInsensitive))
        throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection."));
    db.update(QStringLiteral("Inventory_CalculationFormulas"), {{formulaKeyField(kind), key}},
              {{field, value}});
}

QString formulaListReport(FormulaKind kind)
{
    static const char* const files[] = {"priceCalculationFormulas.rpt", "priceCalculationFormulas_PCAT.rpt",
                                        "priceCalculationFormulas_SCAT.rpt",
                                        "priceCalculationFormulas_VEND.rpt"};
    return QString::fromLatin1(files[index(kind)]);
}

void registerPriceCalcData(data::Catalogue& c)
{
    for (FormulaKind kind : formulaKinds)
        c.reports.push_back(data::reportResource(QStringLiteral("pricing"), formulaListReport(kind)));
    const auto whole = [](const char* name) { return typedField(name, FieldType::Long, 0); };
    const auto money = [](const char* name) { return typedField(name, FieldType::Currency, 0); };
    std::vector<db::FieldDef> formulas = {whole("Item_Number"), whole("Price_Class"), whole("Sales_Category"),
                                          whole("Primary_Vendor")};
    for (const char* f : formulaFields)
        formulas.push_back(typedField(f, FieldType::Text)); // no default, as the schema patches make them
    // Sizes are set by type, which reaches the twelve formula fields and leaves the numeric keys
    // alone.
    for (auto& f : formulas)
        if (f.type == FieldType::Text) f.size = 30;
    formulas.push_back(typedField("CalculationCode", FieldType::Integer, 0));
    formulas.push_back(whole("CalculationCode2"));
    formulas.push_back(whole("CalculationCode3"));
    // The field list is moved into the definition, so any further field has to be added above this
    // line.
    c.addOrComplete(TableDef{QStringLiteral("Inventory_CalculationFormulas"),
                             std::move(formulas),
                             {indexOn("Item_Number", "Item_Number")}});

    // Every money field of a future price holds a number, as the activation run needs.
    std::vector<db::FieldDef> futures = {whole("Item_Number"), typedField("Date_Effective", FieldType::Date),
                                         typedField("Implemented", FieldType::YesNo, 0),
                                         typedField("Date_Implemented", FieldType::Date)};
    for (const char* f : {"NetCost", "BaseCost", "Price1", "Price2", "Price3", "Price4", "Price5", "Price6",
                          "Invoice_Cost", "Retail1", "Retail2", "Retail3"})
        futures.push_back(money(f));
    c.addOrComplete(
        TableDef{QStringLiteral("Inventory_Futures"),
                 std::move(futures),
                 {indexOn("Item_Number", "Item_Number"), indexOn("Date_Effective", "Date_Effective")}});
}

} // namespace kx::pricing
