#pragma once

#include "orders/line/line_entry.h"
#include "db/db.h"
#include "platform/interaction.h"
#include "reports/quick_select.h"

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
struct Settings;
}

namespace kx::orders
{
struct OrderContext;
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::orderimport
{

using orders::LineInputs;
using orders::LineOutcome;
using orders::OrderContext;
using orders::OrderScreenConfig;

// What the quick entry grids and the input screens use of the open order screen: its order and
// configuration, and addNewItem, which puts every line on the order (and may decline).
class OrderLineTarget
{
public:
    virtual ~OrderLineTarget() = default;
    virtual OrderContext& context() = 0;
    virtual const OrderScreenConfig& config() const = 0;
    virtual LineOutcome addNewItem(const db::Row& item, double quantity, LineInputs inputs) = 0;
};

// The two quantity grids: the plain item list, and the list beside the customer's purchases.
enum class QuickWindow { Ord_Input, Ord_InputH };

// ---- The typed quantity

// What a typed text stands for: the quantity text passed on (nullopt as a number when it is none) and
// the two line codes.
struct QuickQuantity {
    QString text;
    std::optional<double> quantity;
    QString dChar, dChar2;
    bool operator==(const QuickQuantity&) const = default;
};

// The delivery-code grammar: "UT", "UF" or "UN" at the end give "U" and the second letter; one of
// D, M, P, T, C, U, F, N, O at the end gives that letter, with the last two characters upper-cased as
// the second code. "P" under pricing option "GEN" is a units sale; Ord_Input turns a units code off
// when checkAvailableQuantity is on. The text is taken as typed, blanks and all.
QuickQuantity quickQuantity(const QString& typed, const QString& pricingOption, bool checkAvailableQuantity,
                            QuickWindow which);

// ---- The grid's rows (the workstation's Inventory_Tmp)

// The order's customer as the item condition reads it.
struct QuickCustomer {
    std::int32_t number = 0;
    bool authorizedOnly = false;     // C_AuthorizedOnly: contract items only (Ord_Input)
    std::int32_t pricingAccount = 0; // C_PricingAccount; 0: the customer's own contract list
    static QuickCustomer of(const std::optional<db::Row>& customer, std::int32_t number);
};

// setupTemp: the work table emptied, so a grid never shows an earlier grid's rows.
void emptyQuickGrid(db::Database& work);

// Empties the work table and fills it with the selected items, read from the main database in one
// query. Never stamp items (vendor item number 99); inactive ones only on request; in Ord_Input a
// contract-only customer's contract list; in Ord_InputH, with historyFlag, only items the customer
// has bought (since selectDate, unless "ALL"), each once. Returns the rows.
int fillQuickGrid(db::Database& main, db::Database& work, QuickWindow which,
                  const reports::OrdersSelection& selection, const QuickCustomer& customer);

// Rows with something typed (blanks count).
int typedQuantityCount(db::Database& work);

// The customer's posted lines of an item, newest first, since selectDate ("ALL": all of them).
std::vector<db::Row> quickItemHistory(db::Database& main, std::int32_t customer, std::int32_t item,
                                      const QString& selectDate);

enum class QuickSort { Sequence, Description, Vendor };

// The work table as the grid shows it, in the chosen sort. The first column takes the typed text and
// stores it in its row at once; the other columns are read only.
class QuickGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // A failure to store a typed text is told through ui, and the cell keeps what was stored.
    QuickGridModel(db::Database& work, Interaction& ui, QuickWindow which, QObject* parent = nullptr);

    void load(QuickSort sort);
    std::int32_t itemAt(int row) const;
    bool inactiveAt(int row) const;
    QString descriptionAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    db::Database& m_work;
    Interaction& m_ui;
    QuickWindow m_which;
    std::vector<QVariantList> m_rows; // Item_Number, I_Inactive, then the shown fields
};

// "INACTIVE ITEM: " with the item number and description, over an inactive row.
QString inactiveItemCaption(std::int32_t item, const QString& description);

// ---- Processing

// cmdUpdate: every row with something typed, in description order, becomes a line through the
// target's addNewItem: an inactive item is refused with its warning, an item gone since the fill is
// skipped with a message, an invalid quantity is told and taken as 0, and the sale check may refuse.
// Returns the lines added.
int processQuickQuantities(db::Database& main, db::Database& work, Interaction& ui, const Settings& settings,
                           OrderLineTarget& target, QuickWindow which);

// The question before leaving with typed quantities; true when the window may close.
bool mayLeaveQuickGrid(db::Database& work, Interaction& ui);

// Shows a refusal of the sale check; true when the sale may go on. Sets the line's taxable flag.
bool passesExclusions(db::Database& main, Interaction& ui, const Settings& settings, OrderLineTarget& target,
                      const db::Row& item, LineInputs& inputs);

} // namespace kx::orderimport
