#pragma once

#include "accounting/qb_vendors.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::accounting
{

// "QB - Add Selected Vendors": vendors of the master chosen in a list and created in QuickBooks, each
// taking its QuickBooks name once QuickBooks took it. The selection is run in the order it was made.
class QB_AddVendors : public QDialog
{
    Q_OBJECT
public:
    explicit QB_AddVendors(Session& session, QWidget* parent = nullptr, qbxml::ProcessorFactory processors = {});

    // The vendor numbers selected, in the order they were chosen.
    const QList<int>& selection() const { return m_selection; }

    QMenuBar* menuBar = nullptr;
    QAction* mnuView = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command2 = nullptr;

private:
    void refreshData();
    void selectionChanged();
    void selectAll();
    void addSelected();

    Session& m_session;
    qbxml::ProcessorFactory m_processors;
    QList<int> m_selection;
    bool m_filling = false;
};

} // namespace kx::accounting
