#pragma once

#include "invoicing/invoice_reprint.h"

#include <QDialog>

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

namespace kx::invoicing
{

// "Invoice Reprint": a customer or an invoice number is looked up among the posted invoices, then
// every OK reprints the invoice chosen in the list, or re-creates its e-invoice file when "Create
// eInvoice File" is on. A new look-up needs the window opened again.
class ivceReprintChoose : public QDialog
{
public:
    explicit ivceReprintChoose(Session& session, QWidget* parent = nullptr);

    int printMode = 0; // 0 while the entry frame is shown; -1 once the list is

    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr; // customer number
    QLineEdit* Text2 = nullptr; // invoice number
    QPushButton* cmdCust = nullptr;
    QGroupBox* Frame2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QAction* mnuIF = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    const std::vector<ReprintInvoice>& invoices() const { return m_invoices; }

private:
    void ok();
    void makeSelection();
    // False when the work table could not be refilled (told to the user).
    bool reprintInvoice(const ReprintInvoice& invoice);
    void chooseCustomer();

    Session& m_session;
    std::vector<ReprintInvoice> m_invoices;
};

} // namespace kx::invoicing
