/*
 * Defines the columns and joins of five item grids, turns a selection into a parameterised SELECT,
 * and serves the rows through a table model that reads in batches and writes one cell at a time. A
 * column's position is shared by the select list, the row values, the captions and the formats, so
 * these must stay in step; its table decides where the value is read and where an entry is saved.
 * Loading runs from variant to query to open statement, which further fetches drain. An entry is
 * checked, may set off computed prices, is written in a transaction, and the row is then read
 * again.
 */
#include "items/quick_grid.h"

#include "common/text.h"
#include "common/wildcards.h"
#include "items/item_record.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/written_fields.h"
#include "session/settings.h"

#include <QFile>
#include <QRegularExpression>

namespace kx::items
{

namespace
{
// The format text doubles as a type mark: cellText, data and saveCell compare a column's format
// with these constants. The same words in the column tables below must be spelled exactly alike,
// or a yes/no or date column is treated as plain text or number.
const QString kYesNo = QStringLiteral("Yes/No");
const QString kDate = QStringLiteral("mm/dd/yyyy");
const QString kInvalidEntry = QStringLiteral("Invalid Entry");
constexpr int kBatch = 256; // rows read at a time, a few screens' worth

// A column has one state, so Hidden does not imply Locked: the "ALT Item #" column starts hidden
// and is editable once a layout shows it.
enum State { Editable, Locked, Hidden };
} // namespace

// The index-based helpers without a variant argument, such as the one-argument order and the
// layout, count columns in this list.
const std::vector<QuickGridColumn>& quickGridColumns()
{
    return mainGridVariant().columns;
}

// The row order here is a contract: quickcol names positions in it, and quickGridLayout and
// setLayout walk it by quickGridColumnCount. Adding or moving a row means changing those with it,
// and it also shifts which character of the Text06 flags governs which column. The list is built
// on the first call, and later calls return the same object.
const QuickGridVariant& mainGridVariant()
{
    static const QuickGridVariant grid = [] {
        const struct {
            const char *caption, *field, *format;
            State state;
        } table[] = {
            {"Item #", "Item_Number", "", Locked},
            {"ALT Item #", "AltDesc", "", Hidden},
            {"Description", "Description", "", Editable},
            {"Promo", "Promotion", "", Locked},
            {"Cat", "Sales_Category", "", Editable},
            {"Class", "Price_Class", "", Editable},
            {"Size", "Size", "", Editable},
            {"Pack", "Pack", "", Editable},
            {"UPC #", "Upc_Number", "General Number", Editable},
            {"Price 1  ", "Price1", "Currency", Editable},
            {"Price 2  ", "Price2", "Currency", Editable},
            {"Price 3  ", "Price3", "Currency", Editable},
            {"Price 4  ", "Price4", "Currency", Editable},
            {"Price 5  ", "Price5", "Currency", Editable},
            {"Price 6  ", "Price6", "Currency", Editable},
            {"Base Cost ", "BaseCost", "$.000", Editable},
            {"Net Cost ", "NetCost", "$.000", Editable},
            {"MFG Cost ", "Invoice_Cost", "$.000", Editable},
            {"AVG Cost", "AvgCost", "$.000", Locked},
            {"Retail 1", "Retail1", "Currency", Editable},
            {"Project ID", "Project_Identifier", "", Editable},
            {"Vendor #  ", "Primary_Vendor", "", Editable},
            {"Vendor Item #", "Vendor_ItemNumberAlpha", "", Editable},
            {"Manuf #", "Manufacturer", "", Editable},
            {"Sort #  ", "Sequence", "General Number", Editable},
            {"Section  ", "Section", "", Editable},
            {"Location  ", "Location", "General Number", Editable},
            {"Unit Upcharge", "Unit_Upcharge", "", Editable},
            {"Unit Price  ", "Unit_Price", "Currency", Editable},
            {"Other Tax Level", "I_Field02", "General Number", Editable},
            {"Case Count", "CaseCount", "General Number", Editable},
            {"Case Disc %", "CaseDiscount_Pct", "General Number", Editable},
            {"Case Weight", "CaseWeight", "General Number", Editable},
            {"Weight Rate/#", "I_Field03", "General Number", Editable},
            {"Pack UPC", "RetailUPC", "", Editable},
            {"Case UPC", "CaseUPC", "", Editable},
            {"Cigt Invoice Total", "Cig_Total", "General Number", Editable},
            {"Subclass", "Price_Subclass", "", Editable},
            {"Sales Tax", "I_SalesTaxSelect", "", Editable},
            {"Taxable", "Taxable", "Yes/No", Editable},
            {"Taxable at Register", "I_Field04", "Yes/No", Editable},
            {"Re-Order Level", "Reorder_Level", "General Number", Editable},
            {"Web Item", "ShortOrderForm", "Yes/No", Editable},
            {"Last Price Change", "Date_LastChange", "mm/dd/yyyy", Locked},
            {"Ounces", "UnitOunces", "", Editable},
            {"Special Tax Units", "SpecialTaxUnits", "General Number", Editable},
            {"Inactive", "I_Inactive", "Yes/No", Editable},
            {"Pricebook Include", "Pricebook_Include", "Yes/No", Editable},
            {"Section 2", "Section2", "", Editable},
            {"Location 2", "Location2", "", Editable},
            {"Brand Family", "Brand_Family", "", Editable},
            {"MI Prepaid (1)", "Vendor_ItemNumber", "", Editable},
            {"On Hand", "Inventory_Onhand", "", Locked},
            {"Points", "Points", "", Editable},
            {"Points Start", "Points_StartDate", "mm/dd/yyyy", Editable},
            {"Points End", "Points_EndDate", "mm/dd/yyyy", Editable},
        };
        QuickGridVariant out;
        // The left join keeps items that have no promotion row; their Promo cell is null and shows
        // empty.
        out.from = QStringLiteral("Inventory LEFT JOIN Inventory_Promotion"
                                  " ON Inventory.Item_Number = Inventory_Promotion.Item_Number");
        // Captions keep their trailing spaces here; code that compares captions trims them first.
        for (const auto& c : table)
            out.columns.push_back({QString::fromLatin1(c.caption), QString::fromLatin1(c.field),
                                   QString::fromLatin1(c.format), c.state == Locked, c.state == Hidden});
        // Promo is the one column here read from the joined table, so its select term becomes
        // Inventory_Promotion.Promotion.
        out.columns[quickcol::Promo].table = QStringLiteral("Inventory_Promotion");
        return out;
    }();
    return grid;
}

// The inner join lists only items that have a row in both tables. Columns from both sit side by
// side, and each one's table name tells saveCell which of the two rows an entry belongs to.
const QuickGridVariant& expandedGridVariant()
{
    static const QuickGridVariant grid = [] {
        QuickGridVariant out;
        out.grid = QuickGrid::ExpandedPrices;
        out.innerJoin = true;
        out.from = QStringLiteral("Inventory INNER JOIN Inventory_ExpandPrice"
                                  " ON Inventory.Item_Number = Inventory_ExpandPrice.Item_Number");
        const struct {
            const char *caption, *field, *format;
            State state;
        } table[] = {
            {"Item #", "Item_Number", "", Locked},
            {"Description", "Description", "", Editable},
            {"Promo", "Promotion", "", Locked},
            {"Cat", "Sales_Category", "", Editable},
            {"Class", "Price_Class", "", Editable},
            {"Size", "Size", "", Editable},
            {"Pack", "Pack", "", Editable},
            {"UPC #", "Upc_Number", "General Number", Editable},
            {"Price 1  ", "Price1", "Currency", Editable},
            {"Price 2  ", "Price2", "Currency", Editable},
            {"Price 3  ", "Price3", "Currency", Editable},
            {"Price 4  ", "Price4", "Currency", Editable},
        };
        for (const auto& c : table)
            out.columns.push_back({QString::fromLatin1(c.caption), QString::fromLatin1(c.field),
                                   QString::fromLatin1(c.format), c.state == Locked, false});
        // This record source has no promotion: the column stays empty.
        out.columns[2].table.clear();
        // Level 12, for example, gives the caption "Price 12" and the field Price12. The table
        // name at the end makes the column read from the expanded-price row, and it also sends its
        // entries there instead of to the item row.
        for (int level = 10; level <= 19; ++level)
            out.columns.push_back({QStringLiteral("Price %1").arg(level), QStringLiteral("Price%1").arg(level),
                                   QStringLiteral("Currency"), false, false,
                                   QStringLiteral("Inventory_ExpandPrice")});
        out.columns.push_back({QStringLiteral("Base Cost "), QStringLiteral("BaseCost"), QStringLiteral("Currency")});
        out.columns.push_back({QStringLiteral("Net Cost "), QStringLiteral("NetCost"), QStringLiteral("Currency")});
        // The fourth value locks the column: setData writes the date itself when an entry counts
        // as a price change.
        out.columns.push_back({QStringLiteral("Last Price Change"), QStringLiteral("Date_LastChange"), kDate, true});
        return out;
    }();
    return grid;
}

// Each of six price levels gets two columns, a value and a yes/no that goes with it. Everything
// comes from the item row, so no join is needed.
const QuickGridVariant& markupGridVariant()
{
    static const QuickGridVariant grid = [] {
        QuickGridVariant out;
        out.grid = QuickGrid::Markups;
        out.from = QStringLiteral("Inventory");
        const struct {
            const char *caption, *field;
        } table[] = {{"Item #", "Item_Number"}, {"Description", "Description"}, {"Cat", "Sales_Category"},
                     {"Class", "Price_Class"},  {"Size", "Size"},               {"Pack", "Pack"}};
        for (const auto& c : table)
            out.columns.push_back({QString::fromLatin1(c.caption), QString::fromLatin1(c.field), QString()});
        // The item number is the key that saves and rereads use, so it must not be edited.
        out.columns[0].locked = true;
        for (int level = 1; level <= 6; ++level) {
            // The field names carry two digits while the captions carry one: level 3 shows "P3
            // Value" and "P3 %" but reads P03MU and P03PCT.
            const QString two = QStringLiteral("%1").arg(level, 2, 10, QLatin1Char('0'));
            out.columns.push_back({QStringLiteral("P%1 Value").arg(level), QStringLiteral("P") + two + "MU",
                                   QStringLiteral("General Number")});
            out.columns.push_back({QStringLiteral("P%1 %").arg(level), QStringLiteral("P") + two + "PCT", kYesNo});
        }
        return out;
    }();
    return grid;
}

const QuickGridVariant& reportingGridVariant()
{
    static const QuickGridVariant grid = [] {
        QuickGridVariant out;
        out.grid = QuickGrid::ReportingFields;
        // Sharing the main grid's joins brings the promotion table along, which the Promo column
        // below depends on.
        out.from = mainGridVariant().from;
        const struct {
            const char *caption, *field, *format;
            State state;
        } table[] = {
            {"Item #", "Item_Number", "", Locked},
            {"Description", "Description", "", Editable},
            {"ID", "Project_Identifier", "", Editable},
            {"MSA Cat Code  ", "MSA_Category_Code", "", Editable},
            {"Items / Unit", "Cig_Sticks", "", Editable},
            {"MSA ALT Description", "MSA_Description", "", Editable},
            {"Promo", "Promotion", "", Locked},
            {"Cat", "Sales_Category", "", Locked},
            {"Class", "Price_Class", "", Locked},
            {"Size", "Size", "", Editable},
            {"Pack", "Pack", "", Editable},
            {"Ounces", "UnitOunces", "", Editable},
            {"UPC #", "Upc_Number", "General Number", Editable},
            {"NACS ID", "NACS", "", Editable},
            {"NACS Unit", "NACS_Unit", "", Editable},
            {"Cig Pack", "Cig_Pack", "", Locked},
        };
        for (const auto& c : table)
            out.columns.push_back({QString::fromLatin1(c.caption), QString::fromLatin1(c.field),
                                   QString::fromLatin1(c.format), c.state == Locked, false});
        // Position 6 is Promo in the table above, counting from 0; a row added before it must move
        // this index too.
        out.columns[6].table = QStringLiteral("Inventory_Promotion");
        return out;
    }();
    return grid;
}

// A read-only view of stock against open order lines. Two of its columns are computed in SQL:
// their field names stand for no stored field, and the expression is what gets selected.
const QuickGridVariant& onHandGridVariant()
{
    static const QuickGridVariant grid = [] {
        QuickGridVariant out;
        out.grid = QuickGrid::Main; // never edited
        // Pending is grouped on its own, so the item's other fields need no grouping and the
        // selection stays a plain WHERE.
        out.from = QStringLiteral(
            "Inventory LEFT JOIN (SELECT Item_Number, SUM(Quantity_Ordered) AS Pending FROM Order_Detail"
            " GROUP BY Item_Number) Pend ON Inventory.Item_Number = Pend.Item_Number");
        const struct {
            const char *caption, *field, *format;
        } table[] = {
            {"Item #", "Item_Number", ""},
            {"ALT Item #", "AltDesc", ""},
            {"Description", "Description", ""},
            {"Description Ext", "MSA_Description", ""},
            {"On Hand", "Inventory_Onhand", ""},
            {"Pending", "iPend", ""},
            {"Available", "Avail", ""},
            {"Price 1", "Price1", "Currency"},
            {"Re-Order Level", "Reorder_Level", "General Number"},
            {"Cat", "Sales_Category", ""},
            {"Class", "Price_Class", ""},
            {"Size", "Size", ""},
            {"Pack", "Pack", ""},
            {"UPC #", "Upc_Number", "General Number"},
            {"Vendor Item #", "Vendor_ItemNumberAlpha", ""},
            {"Section  ", "Section", ""},
            {"Location  ", "Location", "General Number"},
            {"Case Count", "CaseCount", "General Number"},
            {"Inactive", "I_Inactive", "Yes/No"},
        };
        // Locking each column makes flags withhold the editable mark, so setData turns entries
        // away before it reaches any write.
        for (const auto& c : table)
            out.columns.push_back({QString::fromLatin1(c.caption), QString::fromLatin1(c.field),
                                   QString::fromLatin1(c.format), true, false});
        out.columns[onhandcol::AltItemNumber].hidden = true;
        // An item without order lines has no Pend row, so its sum is null; COALESCE turns that
        // into 0. With 40 on hand and 12 ordered, Pending is 12 and Available 28; with no order
        // lines they are 0 and 40.
        out.columns[onhandcol::Pending].expression = QStringLiteral("COALESCE(Pend.Pending, 0)");
        out.columns[onhandcol::Available].expression =
            QStringLiteral("Inventory.Inventory_Onhand - COALESCE(Pend.Pending, 0)");
        return out;
    }();
    return grid;
}

// Reads one character per column, where '0' hides it and anything else leaves it alone. A text of
// 20 characters or fewer hides nothing at all. In a longer text that begins "110", the third
// column is hidden; columns past the end of the text, or past the flagged count, stay shown.
std::vector<bool> flaggedHidden(const QString& text06, int columnCount, int flagged)
{
    std::vector<bool> hidden(columnCount, false);
    if (text06.size() > 20)
        for (int i = 0; i < flagged && i < columnCount && i < text06.size(); ++i)
            if (text06[i] == QLatin1Char('0')) hidden[i] = true;
    return hidden;
}

namespace
{
// The column as the statement names it: both tables of the join have Item_Number.
QString qualified(const QuickGridColumn& c)
{
    // An expression takes precedence over table and field, so computed columns can be both
    // selected and sorted by.
    if (!c.expression.isEmpty()) return c.expression;
    // A column without a table still selects NULL rather than being left out; skipping it would
    // shift all later values one column to the left.
    return c.table.isEmpty() ? QStringLiteral("NULL") : c.table + QLatin1Char('.') + c.field;
}

QString qualified(int column)
{
    return qualified(quickGridColumns()[column]);
}

// Null or unreadable values count as 0, which the price computation and the yes/no cells rely on.
double numberOr0(const QVariant& v)
{
    return value::toNumber(v).value_or(0);
}
} // namespace

// Decides two things: whether price columns are captioned as markups, and, through setLayout, what
// the model passes on when deciding on the price date.
bool markupPricing(const Settings& settings)
{
    return settings.settingsPricingOption.startsWith(QLatin1String("MU"));
}

// The steps run from weakest to strongest: column defaults, then the alternate number setting,
// then the Text06 flags, then the three settings at the end. A flag can therefore hide the
// alternate number again, but has no say over average cost, sales tax or taxable.
QuickGridLayout quickGridLayout(const Settings& settings, const QString& text06)
{
    QuickGridLayout layout;
    const auto& columns = quickGridColumns();
    const bool markup = markupPricing(settings);
    for (int i = 0; i < quickGridColumnCount; ++i) {
        layout.captions[i] = columns[i].caption;
        layout.formats[i] = columns[i].format;
        layout.hidden[i] = columns[i].hidden;
        const QString trimmed = columns[i].caption.trimmed();
        // The space after "Price" matters: it keeps "Pricebook Include" out. "Price 1  " is
        // trimmed to "Price 1", its first six characters drop off, and it becomes "Markup 1". The
        // cascade in setData matches the shown caption, so under this caption an entry no longer
        // counts as a Price 1 trigger.
        if (markup && trimmed.startsWith(QLatin1String("Price "))) {
            layout.captions[i] = QStringLiteral("Markup ") + trimmed.mid(6);
            layout.formats[i] = QStringLiteral("Standard");
        }
    }
    if (settings.altItemNumbers) layout.hidden[quickcol::AltItemNumber] = false;
    const std::vector<bool> flagged = flaggedHidden(text06, quickGridColumnCount);
    for (int i = 0; i < quickGridColumnCount; ++i)
        if (flagged[i]) layout.hidden[i] = true;
    layout.hidden[quickcol::AvgCost] = !settings.useAvgCost;
    // The same setting drives both lines in opposite ways, so exactly one of the two tax columns
    // is shown.
    layout.hidden[quickcol::SalesTax] = !settings.miPrepaidTaxSelect;
    layout.hidden[quickcol::Taxable] = settings.miPrepaidTaxSelect;
    return layout;
}

// No settings row gives an empty text, which flaggedHidden takes as nothing hidden.
QString columnFlags(db::Database& main)
{
    const auto row = main.first(QStringLiteral("SELECT Text06 FROM Settings"));
    return row ? row->value(QStringLiteral("Text06")).toString() : QString();
}

// Gives nothing when the file is not there, which differs from a file that holds no numbers: that
// one gives 31 zeros. Numbers fill the list from the front, and slots left over stay 0.
std::optional<std::array<int, 31>> readPricingColumns(const QString& dataFolder)
{
    const auto path = files::findFile(dataFolder, QStringLiteral("pricingColumns.txt"));
    if (!path) return std::nullopt;
    std::array<int, 31> list{};
    const QString text = QString::fromLatin1(files::openToRead(*path, dataFolder).readAll());
    int n = 0;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,\r\n]")))) {
        // Stops before a 32nd number could be written past the end of the array; anything further
        // in the file is ignored.
        if (n == static_cast<int>(list.size())) break;
        const auto number = value::toNumber(part);
        // A part that is no number takes no slot, so "1,x,4" fills the first two places with 1 and
        // 4. This also passes over the gap between the two characters of a line end.
        if (!number) continue;
        list[n++] = value::toLong(*number);
    }
    return list;
}

// Each entry pairs the text shown with its code, so callers never have to parse the code back out.
// Categories and classes put the padded code first, such as "07 : Candy", and are sorted by it;
// vendors put the name first and are sorted by name.
QuickGridLists loadQuickGridLists(db::Database& main)
{
    QuickGridLists lists;
    for (const db::Row& r : main.rows(QStringLiteral(
             "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category")))
        lists.categories.push_back({common::zeroPadLeft(r.value(QStringLiteral("Sales_Category")), 2) +
                                        QStringLiteral(" : ") +
                                        r.value(QStringLiteral("Category_Desc")).toString().trimmed(),
                                    value::toLong(r.value(QStringLiteral("Sales_Category")), 0)});
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class")))
        lists.classes.push_back({common::zeroPadLeft(r.value(QStringLiteral("Price_Class")), 3) +
                                     QStringLiteral(" : ") +
                                     r.value(QStringLiteral("Class_Desc")).toString().trimmed(),
                                 value::toLong(r.value(QStringLiteral("Price_Class")), 0)});
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description")))
        lists.vendors.push_back({r.value(QStringLiteral("V_Description")).toString().trimmed() +
                                     QStringLiteral(" : ") +
                                     common::zeroPadLeft(r.value(QStringLiteral("Primary_Vendor")), 6),
                                 value::toLong(r.value(QStringLiteral("Primary_Vendor")), 0)});
    // Level 0 is offered even when the tax table is empty.
    lists.otherTaxLevels << QStringLiteral("0");
    for (const db::Row& r : main.rows(QStringLiteral("SELECT OT_Number FROM OtherTaxes ORDER BY OT_Number")))
        lists.otherTaxLevels << value::toText(r.value(QStringLiteral("OT_Number")));
    return lists;
}

// Builds the ORDER BY text from fixed names only, as it goes into the statement unquoted. A column
// sort without a column, or with one out of range, falls through to description order.
QString quickGridOrder(QuickGridSort sort, std::optional<int> column)
{
    // The item number last, so equal keys always come in the same order.
    const QString tail = QStringLiteral(", Inventory.Item_Number");
    if (sort == QuickGridSort::SortNumber) return QStringLiteral("Inventory.Sequence") + tail;
    const struct {
        QuickGridSort sort;
        const char* field;
    } byField[] = {{QuickGridSort::ProjectId, "Project_Identifier"},
                   {QuickGridSort::MsaCategory, "MSA_Category_Code"},
                   {QuickGridSort::NacsId, "NACS"}};
    for (const auto& f : byField)
        if (sort == f.sort)
            return QStringLiteral("Inventory.") + QString::fromLatin1(f.field) +
                   QStringLiteral(", Inventory.Description") + tail;
    if (sort == QuickGridSort::Column && column && *column >= 0 && *column < quickGridColumnCount)
        return qualified(*column) + QStringLiteral(", Inventory.Description") + tail;
    return QStringLiteral("Inventory.Description") + tail;
}

// Resolves a column sort against the given grid, as position 5 means a different field in each.
// When the index does not fit, the sort is changed to alphabetic before it is handed on, so the
// main grid's columns are never consulted by mistake.
QString quickGridOrder(const QuickGridVariant& grid, QuickGridSort sort, std::optional<int> column)
{
    if (sort == QuickGridSort::Column && column && *column >= 0 &&
        *column < static_cast<int>(grid.columns.size()))
        return qualified(grid.columns[*column]) +
               QStringLiteral(", Inventory.Description, Inventory.Item_Number");
    return quickGridOrder(sort == QuickGridSort::Column ? QuickGridSort::Alphabetic : sort, std::nullopt);
}

namespace
{
// Keeps the order of the grid's columns; load and reread both use it, so a reread row fits the
// same positions as a loaded one.
QString selectList(const QuickGridVariant& grid)
{
    QStringList fields;
    for (const QuickGridColumn& c : grid.columns)
        fields << qualified(c);
    return fields.join(QStringLiteral(", "));
}

// Such a start sets no condition at all. A LIKE that matches any text would still drop items whose
// description is null.
bool describesAll(const QString& start)
{
    const QString t = start.trimmed();
    return t.isEmpty() || t == QLatin1String("*");
}
} // namespace

QuickGridQuery quickGridQuery(db::Database& main, const QuickGridSelection& s, const QString& order)
{
    return quickGridQuery(main, mainGridVariant(), s, order);
}

// The bounds are inclusive, so equal bounds pick a single class or category. An item whose class
// or category is null meets neither comparison and is not listed. Selected values travel as
// parameters, while the order is inserted as SQL text and must come from quickGridOrder.
QuickGridQuery quickGridQuery(db::Database& main, const QuickGridVariant& grid, const QuickGridSelection& s,
                              const QString& order)
{
    QuickGridQuery q;
    q.sql = QStringLiteral("SELECT ") + selectList(grid) + QStringLiteral(" FROM ") + grid.from +
            QStringLiteral(" WHERE Inventory.Price_Class >= :class1 AND Inventory.Price_Class <= :class2"
                           " AND Inventory.Sales_Category >= :cat1 AND Inventory.Sales_Category <= :cat2");
    q.params = {{QStringLiteral(":class1"), s.class1},
                {QStringLiteral(":class2"), s.class2},
                {QStringLiteral(":cat1"), s.cat1},
                {QStringLiteral(":cat2"), s.cat2}};
    // A vendor of -1 stands for any vendor.
    if (s.vendor != -1) {
        q.sql += QStringLiteral(" AND Inventory.Primary_Vendor = :vendor");
        q.params.push_back({QStringLiteral(":vendor"), s.vendor});
    }
    // Any other status adds no condition and lists both kinds. Active is tested as exactly 0 and
    // inactive as any other number, so a stored -1 counts as inactive like a 1.
    if (s.status == QuickGridSelection::ActiveOnly)
        q.sql += QStringLiteral(" AND Inventory.I_Inactive = 0");
    else if (s.status == QuickGridSelection::InactiveOnly)
        q.sql += QStringLiteral(" AND Inventory.I_Inactive <> 0");
    // The LIKE can let through more than was asked for: wildcardPattern tells when an exact check
    // is needed, and the model makes it while fetching. Code that runs this query on its own gets
    // the wider set.
    if (!describesAll(s.descriptionStart)) {
        q.sql += QStringLiteral(" AND ") +
                 main.likeCondition(s.extendedDescription ? QStringLiteral("Inventory.MSA_Description")
                                                          : QStringLiteral("Inventory.Description"),
                                    QStringLiteral(":description"));
        q.params.push_back({QStringLiteral(":description"),
                            common::wildcardPattern(s.descriptionStart.trimmed() + QLatin1Char('*')).like});
    }
    q.sql += QStringLiteral(" ORDER BY ") + order;
    return q;
}

// ---- The model

QuickGridModel::QuickGridModel(db::Database& main, Interaction& ui, QObject* parent)
    : QuickGridModel(main, ui, mainGridVariant(), parent)
{
}

// Captions and formats are copied out of the columns because a layout may replace them, while
// fields, tables and locks stay as the variant has them. The date comes from a function called at
// each stamp, so a grid left open past midnight stamps the new day.
QuickGridModel::QuickGridModel(db::Database& main, Interaction& ui, const QuickGridVariant& grid,
                               QObject* parent)
    : QAbstractTableModel(parent), m_db(main), m_ui(ui), m_grid(grid),
      m_today([] { return QDate::currentDate(); })
{
    for (const QuickGridColumn& c : grid.columns) {
        m_captions.push_back(c.caption);
        m_formats.push_back(c.format);
    }
}

// Gives the first column with exactly that field name, or -1 when the grid has none. The result is
// used as an index, so a caller must test it unless the field is in each grid that can get there,
// as Sales_Category is.
int QuickGridModel::columnOf(const char* field) const
{
    for (int i = 0; i < static_cast<int>(m_grid.columns.size()); ++i)
        if (m_grid.columns[i].field == QLatin1String(field)) return i;
    return -1;
}

QuickGridModel::~QuickGridModel() = default;

// The layout's arrays have the main grid's length, so this belongs to a model of that grid. Only
// captions, formats and the markup switch are taken; the hidden flags are not stored here.
void QuickGridModel::setLayout(const QuickGridLayout& layout, bool markup)
{
    m_captions.assign(layout.captions.begin(), layout.captions.end());
    m_formats.assign(layout.formats.begin(), layout.formats.end());
    m_markupPricing = markup;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Replaces the rows with a new selection and reads the first batch. The statement stays open
// afterwards as the source of the rows still to come, and its presence is what canFetchMore
// reports.
void QuickGridModel::load(const QuickGridSelection& selection, const QString& order)
{
    const QuickGridQuery q = quickGridQuery(m_db, m_grid, selection, order);
    beginResetModel();
    closeStatement();
    m_rows.clear();
    m_descriptionCheck.reset();
    m_extendedDescription = selection.extendedDescription;
    if (!describesAll(selection.descriptionStart)) {
        const auto pattern = common::wildcardPattern(selection.descriptionStart.trimmed() + QLatin1Char('*'));
        // Set only when the LIKE alone is not exact; otherwise fetchRows takes each row as it
        // comes.
        if (pattern.needsCheck) m_descriptionCheck = pattern.exact;
    }
    m_statement = std::make_unique<db::Statement>(m_db, q.sql);
    m_statement->bind(q.params);
    // When the query fails, the reset must still be ended before the error goes on, or attached
    // views would stay in the middle of it. The model is then empty, with no statement to fetch
    // from.
    try {
        m_statement->exec();
    } catch (...) {
        m_statement.reset();
        endResetModel();
        throw;
    }
    endResetModel();
    // Comes after the reset has ended, because inserting rows is a model change of its own and
    // must not be nested in it.
    fetchMore({});
}

// An empty m_statement is the mark for "no more rows", so finishing and dropping it belong
// together. A second call does nothing.
void QuickGridModel::closeStatement()
{
    if (!m_statement) return;
    m_statement->finish();
    m_statement.reset();
}

// Reads up to count rows, or all remaining ones when count is negative, and appends them. Rows are
// collected first and announced in one insertion, since the view has to be told the final range
// before they are added.
void QuickGridModel::fetchRows(int count)
{
    if (!m_statement) return;
    std::vector<QVariantList> rows;
    // When the grid lacks the column searched, this is -1 and the exact check is skipped, leaving
    // the choice to the LIKE.
    const int description = columnOf(m_extendedDescription ? "MSA_Description" : "Description");
    while ((count < 0 || static_cast<int>(rows.size()) < count) && m_statement->next()) {
        QVariantList values = m_statement->row().values();
        // A rejected row does not count towards the batch, so reading goes on until enough
        // matching rows are found or the read ends.
        if (m_descriptionCheck && description >= 0 && !m_descriptionCheck->match(values[description].toString()).hasMatch())
            continue;
        rows.push_back(std::move(values));
    }
    // Fewer rows than asked for means the read has ended. With exactly 256 matches the first batch
    // comes back full and the statement stays open; the next call finds nothing and closes it
    // here.
    if (count < 0 || static_cast<int>(rows.size()) < count) closeStatement();
    // An empty batch must not be announced: the last row of the insertion would come before the
    // first.
    if (rows.empty()) return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (auto& r : rows)
        m_rows.push_back(std::move(r));
    endInsertRows();
}

// The table is flat, so a valid parent has no rows of its own to fetch.
bool QuickGridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_statement != nullptr;
}

void QuickGridModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid()) fetchRows(kBatch);
}

void QuickGridModel::fetchAll()
{
    fetchRows(-1);
}

// Every grid puts the item number first, so the main grid's position serves for all of them.
std::int32_t QuickGridModel::itemNumberAt(int row) const
{
    return value::toLong(m_rows.at(row).at(quickcol::ItemNumber), 0);
}

// Collects the row's figures in the order CascadeItem expects them, with null as 0. The column
// lookups are not tested, and only the main grid has all seven fields, which is why setData calls
// this for that grid alone.
CascadeItem QuickGridModel::cascadeItem(int row) const
{
    const QVariantList& r = m_rows.at(row);
    auto f = [&](const char* field) { return numberOr0(r.at(columnOf(field))); };
    return {f("BaseCost"),   f("NetCost"),   f("Price1"),   f("Pack"),
            f("CaseWeight"), f("I_Field03"), f("CaseCount")};
}

int QuickGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// Maps column positions to the length of their text field, for columns that have one. The sizes
// are read once per table and kept in byTable, so a grid of fifty columns from one table costs a
// single lookup of its sizes. Computed columns and columns without a table are passed over.
std::map<int, int> QuickGridModel::textSizes() const
{
    std::map<QString, std::map<QString, int>> byTable;
    std::map<int, int> out;
    for (std::size_t c = 0; c < m_grid.columns.size(); ++c) {
        const QuickGridColumn& column = m_grid.columns[c];
        if (column.table.isEmpty() || !column.expression.isEmpty()) continue;
        auto it = byTable.find(column.table);
        if (it == byTable.end())
            it = byTable.emplace(column.table, db::textFieldSizes(m_db, column.table)).first;
        // The sizes are keyed by lower-case field name; a field not found there simply gets no
        // entry.
        if (const auto f = it->second.find(column.field.toLower()); f != it->second.end())
            out[int(c)] = f->second;
    }
    return out;
}

int QuickGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_grid.columns.size());
}

// Null shows as empty. A date format whose value is no date, or a number format whose value is not
// numeric, falls back to the plain text, so odd stored data stays visible instead of vanishing.
QString QuickGridModel::cellText(int row, int column) const
{
    const QVariant& v = m_rows[row][column];
    if (v.isNull()) return {};
    const QString& format = m_formats[column];
    if (format == kDate) {
        const auto d = value::toDate(v);
        return d ? value::formatDate(*d, kDate) : value::toText(v);
    }
    if (!format.isEmpty() && value::isNumeric(v)) return value::formatValue(v, format);
    return value::toText(v);
}

QVariant QuickGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int column = index.column();
    if (role == Qt::DisplayRole) return cellText(index.row(), column);
    if (role == Qt::EditRole) {
        const QVariant& v = m_rows[index.row()][column];
        // Yes/no fields are typed as 0 or 1.
        if (m_formats[column] == kYesNo)
            return v.isNull() ? QString() : QString::number(numberOr0(v) != 0);
        // Dates are edited in the form they are shown in, while the other fields drop their
        // display format, so a price opens without its currency form.
        if (m_formats[column] == kDate) return cellText(index.row(), column);
        return value::toText(v);
    }
    return {};
}

QVariant QuickGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    if (section < 0 || section >= columnCount()) return {};
    return m_captions[section];
}

Qt::ItemFlags QuickGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!index.isValid() || m_grid.columns[index.column()].locked) return f;
    return f | Qt::ItemIsEditable;
}

// Handles one entry from check to reread. All questions, messages and computations come first,
// then the writes in one transaction, and the row is reread once that has ended, so no message box
// holds a transaction open. A refused entry returns true although nothing was stored, while a
// failed save returns false.
bool QuickGridModel::setData(const QModelIndex& index, const QVariant& typedValue, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int row = index.row();
    const int column = index.column();
    const QString caption = m_captions[column].trimmed();
    const QString typed = typedValue.toString();
    const QString field = m_grid.columns[column].field;
    // The value the user was looking at. It goes to the save as the expected old value, which is
    // how a change made elsewhere is noticed, and to the test for the price date.
    m_savedCellValue = m_rows[row][column];

    // An open read of the rows must not meet this connection's write; the rest is read first.
    fetchAll();

    const int otherTax = columnOf("I_Field02");
    // The check gets the row's other-tax level and category because a rule may depend on more than
    // the cell itself. A grid without the tax level passes an empty value.
    const CellRow context{otherTax >= 0 ? m_rows[row][otherTax] : QVariant(),
                          cellText(row, columnOf("Sales_Category")), m_otherTaxLevels};
    const CellVerdict verdict = checkGridCell(m_grid.grid, caption, typed, context);
    // A shortened entry is reported as well as a refused one, but only the refused one stops here;
    // the shortened text goes on to be saved.
    if (verdict.kind != CellVerdict::Accept)
        m_ui.message(verdict.message, kInvalidEntry, Buttons::Ok, Icon::None);
    if (verdict.kind == CellVerdict::Refuse) return true; // the cell keeps its old value
    QVariant entry = verdict.kind == CellVerdict::Cut ? QVariant(verdict.cutText) : QVariant(typed);
    // The NACS unit is one letter; the rule lets blanks around it pass, the one-character field
    // takes the letter alone.
    if (m_grid.grid == QuickGrid::ReportingFields && field == QLatin1String("NACS_Unit"))
        entry = typed.trimmed();
    // A number as typed may carry a dollar sign and separators; the field takes the number.
    if (isNumberField(field) || m_grid.columns[column].table == QLatin1String("Inventory_ExpandPrice"))
        if (const auto n = gridNumber(typed)) entry = *n;

    // Everything that asks or tells comes before the transaction.
    CascadeResult cascade;
    // Without a pricing source the default value is used.
    const QuickGridPricing pricing = m_pricing ? m_pricing() : QuickGridPricing{};
    if (pricing.formulaOn && m_grid.grid == QuickGrid::Main) {
        // Only these three captions set off a computation; any other column leaves the trigger
        // empty and the cascade without writes. The comparison needs the trimmed caption, as "Base
        // Cost " is stored with a space.
        std::optional<CascadeTrigger> trigger;
        if (caption == QLatin1String("Base Cost"))
            trigger = CascadeTrigger::BaseCost;
        else if (caption == QLatin1String("Net Cost"))
            trigger = CascadeTrigger::NetCost;
        else if (caption == QLatin1String("Price 1"))
            trigger = CascadeTrigger::Price1;
        if (trigger) {
            // Taken from the row as it stood before this entry; the new figure is handed to
            // runCascade separately.
            const CascadeItem item = cascadeItem(row);
            emit weightComputed(weightCostPerUnit(item));
            cascade = runCascade(*trigger, *gridNumber(typed), item, pricing.formulas, pricing.sheet);
            // An unusable formula is only reported; the entry itself still goes on to be saved.
            if (cascade.invalidFormula)
                m_ui.message(QStringLiteral("Invalid pricing formula: ") + *cascade.invalidFormula,
                             QStringLiteral("Invalid Formula"), Buttons::Ok, Icon::None);
        }
    }
    const bool dated = stampsPriceDate(m_grid.grid, caption, typed, m_savedCellValue, m_markupPricing);

    const std::int32_t item = itemNumberAt(row);
    bool cellSaved = true;
    try {
        // The outer transaction covers the computed prices, the date and the cell. The cell is
        // written last, inside a transaction of its own.
        db::Transaction t(m_db);
        for (const CascadeWrite& w : cascade.writes)
            saveItemFields(m_db, item, {{QString::fromLatin1(w.field), w.value}});
        if (dated)
            saveItemFields(m_db, item,
                           {{QStringLiteral("Date_LastChange"), m_today().toString(Qt::ISODate)}});
        // The inner transaction lets a rejected cell be undone alone, leaving the outer one free
        // to keep or drop the other writes.
        try {
            db::Transaction cell(m_db);
            saveCell(item, column, entry, m_savedCellValue);
            cell.commit();
        } catch (const db::ChangedElsewhere&) {
            throw; // nothing of the entry is stored, the cascade's writes neither
        } catch (const Error&) {
            // Only noted here; the message waits until the outer transaction has been decided and
            // the row reread.
            cellSaved = false;
        }
        // The main grid keeps what its cascade computed, as its saves come one after the other; in the
        // other grids a cell and its date stamp stand or fall together.
        if (cellSaved || m_grid.grid == QuickGrid::Main)
            t.commit();
        else
            t.rollback();
    } catch (const db::ChangedElsewhere& e) {
        // The row shows what is stored now, so the next entry starts from it.
        reread(row);
        // The typed text is repeated in the message because the reread has already replaced the
        // cell, and the user would otherwise have to remember it.
        m_ui.message(e.told(QStringLiteral("this item"), [&](const QString&) { return caption; }) +
                         QStringLiteral("\r\nYou typed \"%1\".").arg(typed),
                     db::ChangedElsewhere::title(), Buttons::Ok, Icon::None);
        return false;
    } catch (const Error& e) {
        reread(row);
        m_ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok, Icon::None);
        return false;
    }
    // The stored row may differ from what was typed, and the cascade or the date stamp may have
    // changed other cells too, so the whole row is fetched.
    reread(row);
    if (!cellSaved)
        m_ui.message(QStringLiteral("Error updating record - Invalid data was entered"), kInvalidEntry,
                     Buttons::Ok, Icon::None);
    return cellSaved;
}

// Reads the item again by number, without the selection's conditions: an item moved to another
// class stays in the list until the next load. If the item is gone, the old values remain. The
// whole row is announced as changed either way.
void QuickGridModel::reread(int row)
{
    const auto fresh =
        m_db.first(QStringLiteral("SELECT ") + selectList(m_grid) + QStringLiteral(" FROM ") + m_grid.from +
                       QStringLiteral(" WHERE Inventory.Item_Number = :n"),
                   {{QStringLiteral(":n"), m_rows[row][quickcol::ItemNumber]}});
    if (fresh) m_rows[row] = fresh->values();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// The cell goes to the row of its own table: an expanded price to the item's expanded-price row,
// everything else to its item row.
void QuickGridModel::saveCell(std::int32_t item, int column, const QVariant& entry, const QVariant& asRead)
{
    const QuickGridColumn& c = m_grid.columns[column];
    // A yes/no field stores any number as yes or no, but a letter would quietly become No.
    const QString typed = entry.toString().trimmed();
    // An empty entry passes, while text such as "x" raises the error that setData turns into its
    // invalid-data message. The format tested is the one currently shown for the column.
    if (m_formats[column] == kYesNo && !typed.isEmpty() && !gridNumber(typed))
        throw Error(3421, QStringLiteral("Data type conversion error."));
    // Holds the old value under the same field name as the new one, so the save can compare it
    // with what is stored now.
    const db::Row read{{c.field, asRead}};
    if (c.table != QLatin1String("Inventory_ExpandPrice")) {
        saveItemFields(m_db, item, {{c.field, entry}}, &read);
        return;
    }
    try {
        saveExpandedPrices(m_db, item, {{c.field, entry}}, &read);
    } catch (const db::ChangedElsewhere& e) {
        // An item without its expanded-price row shows the cell empty, with no row to write it into.
        if (e.gone()) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
        throw;
    }
}

} // namespace kx::items
