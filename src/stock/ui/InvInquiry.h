#pragma once

#include "session/session.h"
#include "stock/item_inquiry.h"

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace kx::stock
{

// "Inventory Inquiry for" an item: its sales history, stock and pending orders, receipts and open
// purchase orders on four pages. Read-only: its grids take no edits and it writes nothing.
class InvInquiry : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        QString inquiryItemNumber; // the item screen's item number as typed
        QString inquiryDescription;
    };
    InvInquiry(Session& session, Input input, QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    QLabel *lblSalesHeading = nullptr, *lblSummaryHeading = nullptr, *lblReceivingHeading = nullptr,
           *lblYearLine = nullptr, *lblOnHandHead = nullptr, *lblBrokenRow = nullptr, *lblOnHand = nullptr,
           *lblPending = nullptr, *lblAvailable = nullptr, *lblBrokenOnHand = nullptr,
           *lblBrokenPending = nullptr, *lblBrokenAvailable = nullptr, *lblQuarterly = nullptr,
           *lblCounted = nullptr, *lblUnsaleable = nullptr, *lblBrokenLine = nullptr,
           *lblBrokenLineValue = nullptr, *lblBrokenWtd = nullptr, *lblBrokenMtd = nullptr,
           *lblBrokenYtd = nullptr;
    QTableWidget *grdWeeks = nullptr, *grdUnitWeeks = nullptr, *grdMonth = nullptr, *grdYear = nullptr;
    QTableView *grdOrders = nullptr, *grdReceiving = nullptr, *grdPurchaseOrders = nullptr;
    QPushButton* cmdReturn = nullptr;
    QAction* mnuReturn = nullptr;

private:
    void build();
    void showInquiry(ItemInquiry inquiry);

    Session& m_session;
    Input m_input;
};

} // namespace kx::stock
