#pragma once

#include "accounting/qb_bill_posting.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::accounting
{

// "QB Invoice Processing": the bills of the bills database, pending or posted, chosen in a list and
// sent to QuickBooks in the order chosen; posted bills can be set back to pending by a manager, and
// the bill reports open from here.
class QB_SendInvoice : public QDialog
{
    Q_OBJECT
public:
    explicit QB_SendInvoice(Session& session, QWidget* parent = nullptr,
                            qbxml::ProcessorFactory processors = {});

    // The references of the selected bills, in the order they were chosen.
    const QList<std::int32_t>& selection() const { return m_selection; }

    QMenuBar* menuBar = nullptr;
    QAction *mnuView = nullptr, *mnuUp = nullptr, *mnuQBList = nullptr, *mnuReset = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QRadioButton *Option4 = nullptr, *Option5 = nullptr, *Option6 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command2 = nullptr;

private:
    void refreshData();
    void selectionChanged();
    void selectAll();
    void clearAll();
    void postSelected();
    void resetSelected();
    void openReports(const QString& fromWhere);
    std::int32_t referenceAt(int row) const;

    Session& m_session;
    qbxml::ProcessorFactory m_processors;
    BillAccounts m_accounts;
    QList<std::int32_t> m_selection;
    bool m_filling = false;
};

} // namespace kx::accounting
