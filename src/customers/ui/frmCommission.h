#pragma once

#include "customers/commission.h"
#include "customers/salespeople.h"

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::customers
{

// "Salesperson Commission Processing": the commission of the posted invoices of a date range worked
// out, reviewed, printed and marked paid.
class frmCommission : public QDialog
{
    Q_OBJECT
public:
    frmCommission(Session& session, const QString& commissionFile, QWidget* parent = nullptr);

    // The opener's option 7013: the items it checks and the labels it shows.
    void applyFlags(const CommissionFlags& flags);

    QString COMMISSION_FILE;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command1 = nullptr;
    QLabel *Label1 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QAction *mnuIgnore = nullptr, *mnuSales = nullptr, *mnuReview = nullptr, *mnuReset = nullptr;

    void reject() override;

private:
    std::optional<CommissionRun> runFromBoxes();
    void process();
    void updateStatus();
    void resetStatus();

    Session& m_session;
    bool m_printed = false;
};

} // namespace kx::customers
