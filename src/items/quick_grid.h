#pragma once

#include "items/item_screen.h"
#include "items/quick_grid_cascade.h"
#include "items/quick_grid_rules.h"
#include "db/db.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QRegularExpression>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

// The quick inventory maintenance grid: the items as rows of 56 fields, narrowed by category, price
// class, vendor and the start of the description, each edited cell checked by its column's rule and
// saved at once, with formula pricing on cost and price changes.
namespace kx::items
{

// ---- Columns

struct QuickGridColumn {
    QString caption; // as shown, trailing blanks included
    QString field;   // Inventory field; the promotion comes from Inventory_Promotion
    QString format;  // display format, empty for none
    bool locked = false;
    bool hidden = false;                          // at open
    QString table = QStringLiteral("Inventory"); // empty: the record source has no such field
    QString expression{}; // a computed column: what the statement selects and sorts by
};
// The 56 columns in their fixed order: other code reaches columns by position.
const std::vector<QuickGridColumn>& quickGridColumns();

// One of the item grids: its columns in their fixed order, the rule set its cells pass and the
// tables its rows come from (joined one to one on Item_Number). Every grid reads, checks and writes
// through the one model below.
struct QuickGridVariant {
    QuickGrid grid = QuickGrid::Main;
    std::vector<QuickGridColumn> columns;
    QString from; // "Inventory ... JOIN ..."
    bool innerJoin = false;
};
const QuickGridVariant& mainGridVariant();
// Items with an expanded-price row: price levels 1 to 4 and 10 to 19 beside the costs (25 columns).
const QuickGridVariant& expandedGridVariant();
// Every item with its six markups and their percent flags (18 columns).
const QuickGridVariant& markupGridVariant();
// Every item with its MSA / NACS reporting fields (16 columns), under the reporting-field rules.
const QuickGridVariant& reportingGridVariant();
// The on-hand view (19 columns, read-only): on hand, pending (the quantity ordered over every order
// line of the item, 0 without lines) and available (on hand less pending).
const QuickGridVariant& onHandGridVariant();
namespace onhandcol
{
inline constexpr int AltItemNumber = 1, Description = 2, DescriptionExt = 3, Pending = 5, Available = 6;
}
// The columns a grid's settings flags (Text06) hide, by the grid's own positions: when the value
// holds more than 20 characters, a "0" among its first `flagged` characters hides that column.
std::vector<bool> flaggedHidden(const QString& text06, int columnCount, int flagged = 21);
inline constexpr int quickGridColumnCount = 56;

namespace quickcol
{
inline constexpr int ItemNumber = 0, AltItemNumber = 1, Promo = 3, AvgCost = 18, SalesTax = 38, Taxable = 39;
}

// How the columns start: captions and formats (the price columns become "Markup 1" to "Markup 6"
// in the "Standard" format under markup pricing) and which are hidden, from the column table, the
// settings' column flags (Text06: when longer than 20 characters a "0" among its first 21 hides
// columns 0 to 20) and the options for alternate item numbers, average costing and Michigan prepaid
// tax, applied in that order.
struct QuickGridLayout {
    std::array<QString, quickGridColumnCount> captions;
    std::array<QString, quickGridColumnCount> formats;
    std::array<bool, quickGridColumnCount> hidden{};
};
QuickGridLayout quickGridLayout(const Settings& settings, const QString& text06);
// The column flags of the settings row (Text06), empty when there is none.
QString columnFlags(db::Database& main);
// Whether the pricing option is markup pricing (begins with "MU").
bool markupPricing(const Settings& settings);

// The columns "Pricing Columns Only" shows: the numbers of the data folder's pricingColumns.txt
// (values separated by commas or line breaks; what is not a number is skipped; at most 31), with
// the entries not read left at 0 ("Item #"). Nothing when the file is not there.
std::optional<std::array<int, 31>> readPricingColumns(const QString& dataFolder);

// ---- Selection

// The lists' entries carry their codes, so the selection never depends on where an entry stands.
struct QuickGridLists {
    std::vector<CodeEntry> categories; // "01 : Cigarettes"
    std::vector<CodeEntry> classes;    // "005 : Candy"
    std::vector<CodeEntry> vendors;    // "Acme Supply : 000042", in name order
    QStringList otherTaxLevels;        // "0", then each defined level in order
};
QuickGridLists loadQuickGridLists(db::Database& main);

struct QuickGridSelection {
    int cat1 = 1, cat2 = 12;
    int class1 = 1, class2 = 999;
    int vendor = -1;          // -1: all vendors
    QString descriptionStart; // empty or "*": every description
    enum Status { AllItems, ActiveOnly, InactiveOnly } status = AllItems;
    bool extendedDescription = false; // the start is matched against MSA_Description
};

// The last three are the reporting-fields grid's own: its field, then the description.
enum class QuickGridSort { SortNumber, Alphabetic, Column, ProjectId, MsaCategory, NacsId };
// The ORDER BY of a sort: the sort number; or the column's field and then the description; or the
// description (also "by Column Select" without a column).
QString quickGridOrder(QuickGridSort sort, std::optional<int> column);
// The same over another grid's columns (a computed column sorts by its expression).
QString quickGridOrder(const QuickGridVariant& grid, QuickGridSort sort, std::optional<int> column);

struct QuickGridQuery {
    QString sql;
    db::Params params;
};
// The one statement that reads the grid's rows, with the selection as bound values. The description
// start matches without regard to case and may hold the search wildcards (* ? #).
QuickGridQuery quickGridQuery(db::Database& main, const QuickGridSelection& selection, const QString& order);
// The same for another grid's columns and tables.
QuickGridQuery quickGridQuery(db::Database& main, const QuickGridVariant& grid,
                              const QuickGridSelection& selection, const QString& order);

// ---- The model

// What the grid holds while formula pricing is active.
struct QuickGridPricing {
    bool formulaOn = false; // "Formula - ON"
    GridFormulas formulas;
    const sheet::Sheet* sheet = nullptr;
};

// The selected items as rows over the columns above, read lazily from one statement as the view
// scrolls. A committed cell goes through its column's rule (a refusal or cut is told, titled
// "Invalid Entry"); an accepted cost or price 1 re-prices through the formulas while they are on;
// the results, the price-change date and the cell are then saved in one transaction. A cell that
// cannot be saved is told as "Error updating record - Invalid data was entered" and shows its old
// value again; what the cascade saved before it stays.
class QuickGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    QuickGridModel(db::Database& main, Interaction& ui, QObject* parent = nullptr);
    QuickGridModel(db::Database& main, Interaction& ui, const QuickGridVariant& grid, QObject* parent = nullptr);
    ~QuickGridModel() override;

    // The layout's captions and formats, and the other-tax levels the rules accept.
    void setLayout(const QuickGridLayout& layout, bool markupPricing);
    void setOtherTaxLevels(const QStringList& levels) { m_otherTaxLevels = levels; }
    void setPricingSource(std::function<QuickGridPricing()> source) { m_pricing = std::move(source); }
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    // Runs the statement again: the first rows at once, the rest as they are wanted.
    void load(const QuickGridSelection& selection, const QString& order);
    // Reads the rest of the rows now.
    void fetchAll();

    // The characters each text column's field takes, by column (the grid's cells are cut to them).
    std::map<int, int> textSizes() const;
    std::int32_t itemNumberAt(int row) const;
    QVariant storedValue(int row, int column) const { return m_rows.at(row).at(column); }
    // The stored figures the cascade and the weight cost read.
    CascadeItem cascadeItem(int row) const;
    // The old value of the last committed cell.
    const QVariant& savedCellValue() const { return m_savedCellValue; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The weight cost per unit the cascade of an edit worked with.
    void weightComputed(double weight);

private:
    void fetchRows(int count);
    void closeStatement();
    void reread(int row);
    QString cellText(int row, int column) const;
    int columnOf(const char* field) const;
    // Written only while the item still holds what the grid read for the cell (asRead).
    void saveCell(std::int32_t item, int column, const QVariant& entry, const QVariant& asRead);

    db::Database& m_db;
    Interaction& m_ui;
    const QuickGridVariant& m_grid;
    std::vector<QString> m_captions, m_formats;
    bool m_markupPricing = false;
    QStringList m_otherTaxLevels{QStringLiteral("0")};
    std::function<QuickGridPricing()> m_pricing;
    std::function<QDate()> m_today;
    QString m_select;
    std::unique_ptr<db::Statement> m_statement; // while rows are left to read
    std::optional<QRegularExpression> m_descriptionCheck;
    bool m_extendedDescription = false;
    std::vector<QVariantList> m_rows;
    QVariant m_savedCellValue;
};

} // namespace kx::items

namespace kx::items
{

// The record selection the variant grids open ("Select Category/Class"), reached through the
// window registry: the opener's mode ("QEXPANDED", "MSA", "QMU") and its selection as it stands;
// the answer is the selection chosen with OK, nothing when the window was closed otherwise.
struct GridSelectInput {
    QString fromWhere;
    QuickGridSelection current;
};
inline const QString gridSelectWindow = QStringLiteral("QuickSelect");

} // namespace kx::items
