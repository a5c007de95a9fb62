#pragma once

#include "customers/sales_history_check.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::customers
{

// "Confirm / Correct Sales History Records": lists the master rows without history rows (or the
// customer history rows without a customer) and repairs them.
class frmSalesHistory : public QDialog
{
    Q_OBJECT
public:
    explicit frmSalesHistory(Session& session, QWidget* parent = nullptr);

    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

private:
    void confirm();
    void fix();
    HistoryOption option() const;

    Session& m_session;
    std::optional<HistoryCheck> m_lastCheck;
};

} // namespace kx::customers
