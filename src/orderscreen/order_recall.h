#pragma once

#include "invoicing/invoice_reopen.h"
#include "orders/new_order_screen.h"
#include "orders/order_lines.h"
#include "picking/pick_totals.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{
struct OrderContext;
} // namespace kx::orders

namespace kx::orderscreen
{

// ---- The order-recall dialog's data: what it lists and finds, without the window.

// One order of the recall list; text reads "1042 : CORNER MARKET *", the star marking an invoiced order.
struct RecallListRow {
    std::int32_t Order_Number = 0;
    std::int32_t C_Number = 0;
    std::int32_t S_Number = 0;
    QString S_Name;
    QDate Order_Date;
    std::int32_t Invoice_Number = 0;
    std::int32_t Order_Type = 0;
    QString text;
};
// The open orders with their customers, only those without invoice when nonInvoicedOnly, by order
// number or by customer name and order number.
std::vector<RecallListRow> recallList(db::Database& db, bool nonInvoicedOnly, bool sortByOrder);

// The detail labels of the selected order. orderType is empty for a type the list does not name
// (the label keeps what it showed).
struct RecallDetails {
    QString orderNumber;
    QString customerNumber;
    QString salesman;
    std::optional<QString> orderType;
    QString orderDate;
    QString invoiceNumber;
    QString invoiceDate;
    QString invoiceAmount;
};
RecallDetails recallDetails(db::Database& db, const RecallListRow& row);

// The typed order number's row in the list; says why when there is none ("Invalid Number" for text
// that is no number, "Invalid Order Number" for a number the list does not hold). A fraction rounds
// to the nearest order.
std::optional<std::size_t> findTypedOrder(Interaction& ui, const std::vector<RecallListRow>& rows,
                                          const QString& typed);

// The completed ePick return files of an order in the ePick folder: "*.<order, 6 digits>.<yyyymmdd>*.RTN"
// in any letter case, by name. 76 when the folder is not there.
QStringList ePickReturnFiles(const QString& ePickPath, std::int32_t order, const QDate& orderDate);

// What the recall with confirmation does with the shipped quantities, by the position of its list.
enum class ConfirmationMode { None = -1, ZeroUnconfirmed = 0, ZeroAll = 1, ResetShipped = 2, NoAction = 3 };
QStringList confirmationModeTexts();

struct RecallConfirmation {
    ConfirmationMode mode = ConfirmationMode::None;
    bool zero = false;  // ORDER_CONFIRMATION_ZERO
    bool reset = false; // ORDER_CONFIRMATION_RESET
};
// The mode's question (modes 0 to 2); a No takes its flag back, the recall goes on either way.
RecallConfirmation confirmRecall(Interaction& ui, ConfirmationMode mode);

// The dialog's answer: the order to recall, its customer and the confirmation choice.
struct RecallChoice {
    std::int32_t order = 0;
    std::int32_t customer = 0;
    RecallConfirmation confirmation;
};

// ---- The recall itself.

// The order's piece count, as its pick list carries it.
using picking::getPieces;


struct RecallEnvironment {
    db::Database& db;
    Interaction& ui;
    const Settings& s;
    QString pricingOption;
    QString MAIN_MESSAGE;
    orders::LineView view = orders::LineView::All; // the line list as the screen has it marked
    bool sortByLine = true;
    QDate today = QDate::currentDate();
    invoicing::EInvoiceRemoval removeEInvoice{};
    std::function<void()> beep{}; // sounded before a failure is told
};

// What the screen shows once the order is recalled.
struct RecallOutcome {
    enum End { Editable, ReadOnly, Ended } end = Ended;
    orders::NewOrderScreen labels;   // CLabel, salesman line, order type, minimum price and balance choice
    std::optional<bool> cashInvoice; // Label1(2) "Cash Invoice" shown or hidden by the invoice
    bool noChangesPanel = false;     // Frame5
    bool picklistPrinted = false;    // Label15 "P"
    // Menu entries and buttons enabled (true) or disabled (false); entries not named keep their state.
    std::vector<std::pair<QString, bool>> commands;
    std::optional<QString> customerMessage; // for the customer message window
    bool balanceComputed = false;           // the balance labels show totals.myTotalBalance
    bool showCustomerInfo = false;          // the customer information window
};

// Puts the order named by the context's currentOrder and currentCustomer on the context: holds its
// header (3260 while another workstation holds it: "Order Record Locked"), loads its customer, bars
// what expired licences bar, decides about its invoice (invoicedOrderBranch) or clears left-over
// invoices, and counts its lines. The context must have been cleared before. Any failure is told
// ("Order Record Locked" with the engine's text for 3260, else "Undefined Error: " and the number) and
// clears the context, giving back every lock it took: Ended.
RecallOutcome recallOrderSetup(RecallEnvironment& env, orders::OrderContext& context);

} // namespace kx::orderscreen
