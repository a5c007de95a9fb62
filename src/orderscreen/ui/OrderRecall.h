#pragma once

#include "orderscreen/order_recall.h"
#include "orderscreen/ui/screen_commands.h"
#include "session/session.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kx::common
{
class WindowRegistry;
}

namespace kx::orderscreen
{

class frmOrderEntry;

// "Order Recall": the clerk picks an open order from the list (by order number or by customer) or types
// its number; F5 switches between the two. With fromWhere "CONFIRM" (recall with confirmation) the
// confirmation panel offers what to do with the shipped quantities and the list can leave invoiced
// orders out. The dialog changes no data: it answers the order, its customer and the confirmation choice.
class OrderRecall : public QDialog
{
    Q_OBJECT
public:
    explicit OrderRecall(Session& session, QWidget* parent = nullptr);

    // Prepares the dialog for plain recall (empty fromWhere) or for recall with confirmation
    // ("CONFIRM"), shows it modally and returns the choice, or nothing when it was cancelled.
    std::optional<RecallChoice> run(const QString& fromWhere = {});
    // F5: list mode to typed-number mode and back.
    void switchMode();

    QString fromWhere;
    bool listLookup = true;
    bool sortByOrder = true;

    QListWidget* DBList1 = nullptr;
    QLabel* Label9 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel *lblOrderNumber = nullptr, *lblCustomerNumber = nullptr, *lblSalesman = nullptr,
           *lblOrderType = nullptr, *lblOrderDate = nullptr, *lblInvoiceNumber = nullptr,
           *lblInvoiceDate = nullptr, *lblInvoiceAmount = nullptr, *lblRTN = nullptr;
    QGroupBox* Frame4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

private:
    void build();
    void activate();
    void loadList(bool selectLast);
    void switchSort();
    void filterChanged();
    void showOrderInfo();
    void verifyEpickReturnFile(const RecallListRow& row);
    void listMode();
    void typedMode();
    void okClicked();

    Session& m_session;
    std::vector<RecallListRow> m_rows;
    std::optional<RecallChoice> m_result;
};

// The order screen's recall: "&Recall an Order" and its button ("mnuRecall"), and the recall of the
// open order a new order chose instead ("recallOrderSetup").
void addRecallCommands(ScreenCommands& commands);

// The recall command on the screen: the changed-invoice guard, the reset, the dialog, the recall.
void mnuRecall_Click(frmOrderEntry& screen);
// Recalls the order the screen's context names and shows it, editable or read-only; a recall that
// ended leaves the screen cleared. True when the order may be changed (okFlag).
bool recallOrderSetup(frmOrderEntry& screen);

} // namespace kx::orderscreen
