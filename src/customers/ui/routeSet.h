#pragma once

#include "customers/invoice_corrections.h"
#include "session/session.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx::customers
{

// "Modify Updated Invoices From Current Customer Settings": a support tool that gives posted invoices
// their customers' current route, salesperson or tax codes.
class routeSet : public QDialog
{
    Q_OBJECT
public:
    explicit routeSet(Session& session, QWidget* parent = nullptr);

    QLineEdit *Text1 = nullptr, *Text2 = nullptr; // start and end date, mm/dd/yyyy
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr,
                 *Option5 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    InvoiceCorrection chosen() const;
    void optionChosen();
    void process();

    Session& m_session;
};

} // namespace kx::customers
