#pragma once

#include "purchasing/po_housekeeping.h"
#include "session/session.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::purchasing
{

// "P.O. Invoice Update": the posted POs with their vendors; only the invoice date and number can be
// typed into.
class poInvoiceUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit poInvoiceUpdate(Session& session, QWidget* parent = nullptr);

    void loadData();

    static constexpr int invoiceDateColumn = 4;
    static constexpr int invoiceNumberColumn = 5;

    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void cellChanged(int row, int column);

    Session& m_session;
    PostedOrder strOrder = PostedOrder::Vendor;
    bool m_filling = false;
};

} // namespace kx::purchasing
