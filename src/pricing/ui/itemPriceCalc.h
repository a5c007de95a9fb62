#pragma once

#include "items/item_pricing.h"
#include "pricing/calc_formulas.h"
#include "pricing/price_calc.h"

#include <QDialog>
#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Select Pricing Formula": the saved formula sets that apply to the item, and "Do Not Load Formula".
class itemPriceCalcSelect : public QDialog
{
    Q_OBJECT
public:
    struct Entry {
        QString text;
        int code; // a kind, or -1 for none
    };
    itemPriceCalcSelect(const std::vector<Entry>& entries, QWidget* parent = nullptr);
    // The code chosen with OK; nothing when the dialog was closed otherwise.
    static std::optional<int> run(Session& session, QWidget* parent, const std::vector<Entry>& entries);

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
};

// "Item Pricing": new costs, prices and retails of the item the item screen shows, one formula per
// row, worked out by Refresh and handed back by "Apply Item Pricing" or stored as the item's future
// price. The formulas can be loaded from and saved as the item's, its price class's, sales category's
// or vendor's saved set.
class itemPriceCalc : public QDialog
{
    Q_OBJECT
public:
    itemPriceCalc(Session& session, const items::ItemPriceCalcInput& input, QWidget* parent = nullptr);
    // Opens the calculator over the item screen and answers what it hands back.
    static std::optional<items::ItemPriceCalcResult> run(QWidget* parent, Session& session,
                                                         const items::ItemPriceCalcInput& input);
    const items::ItemPriceCalcResult& result() const { return m_result; }

    // Offers the saved sets that apply and loads the one chosen; runs once, when the window first
    // becomes active.
    void formulaSelect();
    void loadPriceFormulas(int kind);

    std::array<QLabel*, 12> rowLabel{};
    std::array<QLabel*, 12> cval{};
    std::array<QLineEdit*, 12> txtCalc{};
    std::array<QLineEdit*, 12> val{};
    std::array<QCheckBox*, 12> sel{};
    std::array<QLabel*, 3> tRetail{};
    QGroupBox *fraCalc = nullptr, *fraPercentKind = nullptr, *fraAdjust = nullptr, *fraApply = nullptr,
              *fraFuture = nullptr;
    QRadioButton *optMarkup = nullptr, *optGrossProfit = nullptr, *optPercent = nullptr, *optDollar = nullptr;
    QLabel *Label5 = nullptr, *Label8 = nullptr;
    QLineEdit* Text8 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QAction *mnuApply = nullptr, *mnuEnableFuture = nullptr, *mnuFuture = nullptr, *mnuReserved = nullptr;
    std::array<QAction*, 4> mnuSave{}; // item, price class, category, vendor

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void refresh();
    void apply();
    void addFuture();
    void futureSwitched(bool on);
    void adjustmentChosen();
    void save(FormulaKind kind);
    PriceCalcSettings calcSettings() const;
    FormulaKeys formulaKeys() const;
    bool heldBack(int row) const;

    Session& m_session;
    items::ItemPriceCalcInput m_in;
    WorkingValues m_values{};
    std::optional<PriceCalcPass> m_lastPass;
    std::array<bool, 12> m_edited{};
    bool m_chosen = false;
    items::ItemPriceCalcResult m_result;
};

} // namespace kx::pricing
