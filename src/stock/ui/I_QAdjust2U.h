/*
 * Declares a dialog that keeps one CountRow vector beside its table and owns a work database for
 * as long as the window lives. The grid's column numbers are public, as are the widgets and menu
 * actions, while the steps that load, edit, post and leave stay private.
 */
#pragma once

#include "common/ui/window_registry.h"
#include "stock/count_grid.h"

#include <QDialog>
#include <memory>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace kx
{
class Session;
}

namespace kx::stock
{

// "Quick Inventory Adjustments" in full and broken units (or pick location and backstock): two entry
// columns per item, each posted to its own stock figure.
class I_QAdjust2U : public QDialog
{
    Q_OBJECT
public:
    I_QAdjust2U(Session& session, const CountOptions& options, const common::WindowRegistry* registry,
                QWidget* parent = nullptr);
    ~I_QAdjust2U() override;

    // Values count up from 0 in the order written: ColItem is 0, ColLocation is 13, and so
    // ColumnCount is 14. A new column must go before ColumnCount to keep that total right.
    enum Column {
        ColItem,
        ColUpc,
        ColDescription,
        ColSize,
        ColCaseCount,
        ColCounted,
        ColPack,
        ColOnHand,
        ColUnitsOnHand,
        ColPending,
        ColQty,
        ColQtyUnits,
        ColSection,
        ColLocation,
        ColumnCount
    };

    QLabel* lblHeading = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QGroupBox* fraUnits = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdCancel = nullptr;
    QAction* mnuMainMenu = nullptr;
    QAction* mnuZero = nullptr;
    QAction* mnuTransfer = nullptr;
    QAction* mnuException = nullptr;
    QAction* mnuValuation = nullptr;
    QAction* mnuSpotCheck = nullptr;
    QAction* mnuLastQuarter = nullptr;
    QAction* mnuShelf = nullptr;
    QAction* mnuRollback = nullptr;

protected:
    void reject() override;

private:
    void rebuild();
    void showRows();
    void cellChanged(QTableWidgetItem* item);
    void process();
    void leave();

    // The session is held by reference and the registry by plain pointer, so both must outlive the
    // dialog; the options are a copy.
    Session& m_session;
    CountOptions m_options;
    const common::WindowRegistry* m_registry;
    // Owned here, and released before the QDialog base deletes its child widgets.
    std::unique_ptr<db::Database> m_work;
    std::vector<CountRow> m_rows;
    bool m_loading = false;
};

} // namespace kx::stock
