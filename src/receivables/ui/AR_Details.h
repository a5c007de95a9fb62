#pragma once

#include "receivables/receivables.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::receivables
{

// "AR Detail Inquiry": one account's open-item inquiry report. "View/Print" works out the totals,
// rebuilds the account's last-applied dates and runs open_item_AR_Inquiry.rpt; the window stays for
// another run. Every failure of a run is told in a box titled "AR Details".
class AR_Details : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t AR_Customer = 0;
        Currency tF; // the finance charges
        Currency tB; // the balance
    };
    // Rebuilds the work rows for the choice (true: all invoices) and answers the account's totals.
    using Build = std::function<InquiryTotals(bool allInvoices)>;
    AR_Details(Session& session, const Input& input, Build build, QWidget* parent = nullptr);

    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton *Command2 = nullptr, *Command1 = nullptr;
    QLabel* Label1 = nullptr;

private:
    void viewPrint();

    Session& m_session;
    Input m_in;
    Build m_build;
};

} // namespace kx::receivables
