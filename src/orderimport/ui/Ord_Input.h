#pragma once

#include "orderimport/quick_entry.h"
#include "reports/quick_select.h"

#include <QDialog>
#include <QSet>
#include <memory>

class QAction;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::orderimport
{

// What the order screen hands a quantity grid: the record selection's answer, its customer line
// ("number : name") and the order the lines go to.
struct QuickEntryInput {
    reports::OrdersSelection selection;
    QString caption;
    OrderLineTarget* target = nullptr;
};

// The order's quick item entry: a grid of the selected items (the workstation's work table) in which
// the clerk types quantities with their codes; "&Process Quantities Entered" turns them into lines of
// the open order and closes. "&Cancel and Return to Order" asks first when something was typed; the
// close box leaves without asking.
class Ord_Input : public QDialog
{
    Q_OBJECT
public:
    Ord_Input(Session& session, const QuickEntryInput& input, QWidget* parent = nullptr);
    ~Ord_Input() override;

    bool firstTime = true; // the next activation fills the work table

    QTableView* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QPushButton *cmdUpdate = nullptr, *cmdUnload = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuExit = nullptr;

    QuickGridModel* model() const { return m_model; }
    // Lines the last processing added.
    int linesAdded() const { return m_added; }

public slots:
    void reject() override;

protected:
    Ord_Input(Session& session, const QuickEntryInput& input, QuickWindow which, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The window's own part of moving onto a row (the history grid).
    virtual void rowEntered(int row);
    // After the fill, before the first row is entered.
    virtual void filled(int rows);
    void sortBy(QuickSort sort);

    Session& m_session;
    QuickEntryInput m_in;
    QuickWindow m_which;
    QHBoxLayout* m_body = nullptr; // the grid, and beside it what a window adds

private:
    void build();
    void rowColChange();
    void savePendingEdit();
    void cmdUpdate_Click();
    void leave();

    std::unique_ptr<db::Database> m_work;
    QuickGridModel* m_model = nullptr;
    QSet<std::int32_t> m_visited; // items of the rows the clerk has been on: they stay highlighted
    int m_added = 0;
    bool m_closeBox = false;
    bool m_saving = false;
};

} // namespace kx::orderimport
