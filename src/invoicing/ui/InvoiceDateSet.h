#pragma once

#include "invoicing/invoice_date.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::invoicing
{

// "Set Invoice Date ": the date the order screen gives the invoices it prints from now on (or, opened
// from the purchase-order screen, the receiving date of the orders it posts), and for the order
// screen, when sharedInvoiceDate is on, the new default of every workstation.
class InvoiceDateSet : public QDialog
{
    Q_OBJECT
public:
    // The accepted date; nullopt after Cancel.
    static std::optional<InvoiceDateResult> ask(Session& session, const InvoiceDateInput& input,
                                                QWidget* parent = nullptr);

    InvoiceDateSet(Session& session, const InvoiceDateInput& input, QWidget* parent = nullptr);
    const std::optional<InvoiceDateResult>& result() const { return m_result; }
    void okClicked();

    QString fromWhere;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    Session& m_session;
    InvoiceDateInput m_input;
    std::optional<InvoiceDateResult> m_result;
};

} // namespace kx::invoicing
