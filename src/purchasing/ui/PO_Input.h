#pragma once

#include "purchasing/po_lines.h"
#include "purchasing/po_suggest.h"

#include <QDialog>
#include <QSet>
#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx
{
class Session;
}
namespace kx::report
{
class ReportControl;
}

namespace kx::purchasing
{

struct POScreenState;

// "Create Purchase Order": the suggested-order grid over the items of the PO's vendor, with the
// current item's weekly history, stock, open and pending quantities and its sales between two dates.
// The user types or calculates quantities; "&Process Quantities Entered" adds a PO line per non-zero
// quantity to the PO on screen, leaving otherwise asks when quantities would be lost. The rows live
// in the workstation's work table under this run's key.
class PO_Input : public QDialog
{
    Q_OBJECT
public:
    PO_Input(Session& session, POScreenState& state, SuggestedOrderSetup setup, LineHooks hooks = {},
             QWidget* parent = nullptr);
    ~PO_Input() override;

    // The lines the transfer added (0 until it ran).
    int linesAdded() const { return m_added; }
    // The columns chosen in the history grids; nullopt for none.
    std::optional<WeekRange> selectedWeeks() const;
    // The row of the item grid whose cells the user has entered since the last calculation.
    bool rowHighlighted(int row) const { return m_entered.contains(row); }

    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr;
    QLabel *Label2 = nullptr, *Label9 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label21 = nullptr,
           *Label22 = nullptr, *lblReorder = nullptr, *lblBroken = nullptr;
    QLabel *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *cmdUpdate = nullptr,
                *cmdUnload = nullptr;
    QAction *mnuExit = nullptr, *mnuClearQty = nullptr, *mnuPrintSugg = nullptr, *mnuView = nullptr,
            *mnuInclude = nullptr;

    void Command1_Click(); // "Calculate Suggested Order"
    void Command2_Click(); // "Clear Selected Range"
    void Command3_Click(); // "GO"
    void cmdUpdate_Click();
    void cmdUnload_Click();
    void mnuPrintSugg_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void buildMenus();
    void reLoad();
    void fillGrid();
    void rowChanged(int row);
    void getAVG();
    void weeksChosen(QTableWidget* from, QTableWidget* to);
    void qtyTyped(int row, int column);
    void savePendingEdit();
    void paintRow(int row);

    Session& m_session;
    POScreenState& m_state;
    SuggestedOrderSetup m_setup;
    LineHooks m_hooks;
    QString m_runKey;
    std::unique_ptr<db::Database> m_work;
    OrderSummaries m_summaries;
    std::vector<SuggestedRow> m_rows;
    ItemHistory m_history;
    QSet<int> m_entered;
    std::unique_ptr<report::ReportControl> m_crystalReport2;
    std::optional<QString> m_suggestionFolder;
    bool m_firstTime = true;
    bool m_filling = false;
    bool m_syncing = false;
    int m_added = 0;
};

} // namespace kx::purchasing
