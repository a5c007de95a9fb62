/*
 * Lets the clerk choose an order and then puts that order on the order screen. The dialog half
 * loads the recall rows into m_rows, shows them in DBList1 and turns a selected row or a typed
 * number into an index into m_rows; run() hands the choice back. The screen half starts in
 * mnuRecall_Click, which clears the screen, runs the dialog and writes the choice into the order
 * context. recallOrderSetup then reads the order through that context, so the context has to be
 * filled before it is called. Its outcome decides whether the screen is cleared, read-only or open
 * for changes.
 */
#include "orderscreen/ui/OrderRecall.h"

#include "common/ui/dialog_support.h"
#include "common/ui/window_registry.h"
#include "customers/ui/custInfo.h"
#include "einvoice/einvoice_hook.h"
#include "orders/order_context.h"
#include "orders/order_screen_flow.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/format.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::customers;
using namespace kx::einvoice;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

using common::named;

OrderRecall::OrderRecall(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("OrderRecall"));
    setWindowTitle(QStringLiteral("Order Recall"));
    build();
}

// Builds the widgets once, in the constructor. Frame3 and Frame4 start hidden: typedMode shows the
// first, and run() shows the second for a recall with confirmation. lblRTN stays hidden until a
// search for ePick return files finds something.
void OrderRecall::build()
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    Frame3 = named(new QGroupBox(QStringLiteral("Enter Order Number"), this), QStringLiteral("Frame3"));
    auto* entry = new QHBoxLayout(Frame3);
    Text1 = named(new QLineEdit(Frame3), QStringLiteral("Text1"));
    entry->addWidget(Text1);
    Frame3->hide();
    left->addWidget(Frame3);
    DBList1 = named(new QListWidget(this), QStringLiteral("DBList1"));
    left->addWidget(DBList1, 1);
    left->addWidget(new QLabel(QStringLiteral("* Indicates Invoiced Order"), this));
    Label9 = named(new QLabel(QStringLiteral("F5 : Recall by Order Number"), this), QStringLiteral("Label9"));
    left->addWidget(Label9);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* details = new QGridLayout;
    int row = 0;
    // Caption and value share a grid row because row advances only after the value label is
    // placed. An empty caption leaves column 0 blank but still uses up a row: lblOrderType takes
    // row 3 and lblOrderDate follows in row 4.
    const auto detail = [&](QLabel*& target, const char* name, const char* caption) {
        if (*caption) details->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        target = named(new QLabel(this), QString::fromLatin1(name));
        details->addWidget(target, row++, 1);
    };
    detail(lblOrderNumber, "lblOrderNumber", "Order Number:");
    detail(lblCustomerNumber, "lblCustomerNumber", "Customer Number:");
    detail(lblSalesman, "lblSalesman", "Salesman:");
    detail(lblOrderType, "lblOrderType", "");
    detail(lblOrderDate, "lblOrderDate", "Order Date:");
    detail(lblInvoiceNumber, "lblInvoiceNumber", "Invoice Number:");
    detail(lblInvoiceDate, "lblInvoiceDate", "Invoice Date:");
    detail(lblInvoiceAmount, "lblInvoiceAmount", "Invoice Amount:");
    right->addLayout(details);
    lblRTN = named(new QLabel(QStringLiteral("RTN - Ready to Process"), this), QStringLiteral("lblRTN"));
    lblRTN->hide();
    right->addWidget(lblRTN);

    Frame4 = named(new QGroupBox(QStringLiteral("Recall with Confirmation"), this), QStringLiteral("Frame4"));
    auto* confirm = new QVBoxLayout(Frame4);
    confirm->addWidget(new QLabel(QStringLiteral("Options:"), Frame4));
    Combo1 = named(new QComboBox(Frame4), QStringLiteral("Combo1"));
    confirm->addWidget(Combo1);
    Option1 =
        named(new QRadioButton(QStringLiteral("Non Invoiced Orders"), Frame4), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(QStringLiteral("All Orders"), Frame4), QStringLiteral("Option2"));
    confirm->addWidget(Option1);
    confirm->addWidget(Option2);
    Frame4->hide();
    right->addWidget(Frame4);
    right->addStretch(1);

    Command3 = named(new QPushButton(QStringLiteral("&Sort by Customer"), this), QStringLiteral("Command3"));
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("Command2"));
    // As the default button, OK also answers the Enter key, so a number typed in Text1 can be
    // confirmed without the mouse.
    Command1->setDefault(true);
    right->addLayout(common::buttonRow({Command3, Command1, Command2}));
    layout->addLayout(right);

    // OK goes through okClicked and not straight to accept, because the dialog may close only with
    // a usable row. A double click in the list takes the same path.
    connect(Command1, &QPushButton::clicked, this, &OrderRecall::okClicked);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &OrderRecall::switchSort);
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] { showOrderInfo(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { okClicked(); });
    // The clicked signal comes from the user and not from setChecked, so the preselection in run()
    // doesn't load the list an extra time.
    connect(Option1, &QRadioButton::clicked, this, &OrderRecall::filterChanged);
    connect(Option2, &QRadioButton::clicked, this, &OrderRecall::filterChanged);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, &OrderRecall::switchMode);
}

void OrderRecall::switchMode()
{
    if (listLookup)
        typedMode();
    else
        listMode();
}

// The opener is stored first because activate, loadList and okClicked all read fromWhere. Option1
// is likewise checked before activate, so the first list of a recall with confirmation already
// leaves invoiced orders out.
std::optional<RecallChoice> OrderRecall::run(const QString& opener)
{
    fromWhere = opener;
    const bool confirming = fromWhere == QLatin1String("CONFIRM");
    DBList1->setStyleSheet(confirming ? QStringLiteral("QListWidget { background-color: cyan; }")
                                      : QStringLiteral("QListWidget { background-color: white; }"));
    Frame4->setVisible(confirming);
    Combo1->clear();
    if (confirming) {
        Combo1->addItems(confirmationModeTexts());
        // The index is later cast to ConfirmationMode in okClicked, so the texts must stay in the
        // order of that enum's values. The preselected entry is 0 with confirmAllByDefault and 3
        // without it.
        Combo1->setCurrentIndex(m_session.settings.confirmAllByDefault ? 0 : 3);
        Option1->setChecked(true);
    }
    // A choice left here would be returned after a cancel, since reject doesn't touch m_result. It
    // is cleared before the dialog is shown and emptied again when it is handed out.
    m_result.reset();
    listLookup = true;
    activate();
    m_session.interaction().exec(*this);
    return std::exchange(m_result, std::nullopt);
}

// Sets the starting sort, list and focus. Recall with confirmation starts sorted by order number
// whatever the setting says; plain recall starts by customer when orderRecallSort is 1. The
// caption of Command3 names the order a click would switch to, not the present one.
void OrderRecall::activate()
{
    const bool confirming = fromWhere == QLatin1String("CONFIRM");
    sortByOrder = confirming || m_session.settings.orderRecallSort != 1;
    Command3->setText(sortByOrder ? QStringLiteral("&Sort by Customer")
                                  : QStringLiteral("&Sort by Order Number"));
    DBList1->setEnabled(true);
    DBList1->setFocus();
    loadList(true);
    // Comes last, as it disables the list and moves the focus to Text1, undoing what the lines
    // above set up for list mode.
    if (confirming) typedMode();
}

// Reads the rows again and refills the list. Row n of DBList1 must be element n of m_rows, because
// showOrderInfo and okClicked use the list's row as an index into the vector.
void OrderRecall::loadList(bool selectLast)
{
    const bool nonInvoiced = fromWhere == QLatin1String("CONFIRM") && Option1->isChecked();
    m_rows = recallList(m_session.mainDb(), nonInvoiced, sortByOrder);
    {
        // Without the blocker, clearing and refilling would fire currentRowChanged and query order
        // details for passing selections. The call to showOrderInfo at the end makes up for the
        // silenced signal.
        const QSignalBlocker quiet(DBList1);
        DBList1->clear();
        for (const RecallListRow& r : m_rows)
            DBList1->addItem(r.text);
        const int count = static_cast<int>(m_rows.size());
        // With 5 rows the selection is row 4 when selectLast is set and row 0 otherwise; an empty
        // list gets -1, Qt's value for no current row.
        DBList1->setCurrentRow(count == 0 ? -1 : (selectLast ? count - 1 : 0));
    }
    Command1->setEnabled(!m_rows.empty());
    Command3->setEnabled(!m_rows.empty());
    showOrderInfo();
}

// Reverses the sort and reloads, which selects the first row and doesn't keep the earlier order
// selected. The focus then goes back from the button to the input of the current mode.
void OrderRecall::switchSort()
{
    sortByOrder = !sortByOrder;
    Command3->setText(sortByOrder ? QStringLiteral("&Sort by Customer")
                                  : QStringLiteral("&Sort by Order Number"));
    loadList(false);
    if (listLookup)
        DBList1->setFocus();
    else
        Text1->setFocus();
}

void OrderRecall::filterChanged()
{
    loadList(false);
    // The list is disabled in typed mode, so it gets the focus only in list mode.
    if (DBList1->isEnabled()) DBList1->setFocus();
}

// Fills the detail labels for the selected row. It returns early on -1 or a row beyond m_rows, so
// it may be called with an empty list.
void OrderRecall::showOrderInfo()
{
    const int at = DBList1->currentRow();
    if (at < 0 || at >= static_cast<int>(m_rows.size())) return;
    const RecallListRow& row = m_rows[static_cast<std::size_t>(at)];
    const RecallDetails d = recallDetails(m_session.mainDb(), row);
    lblOrderNumber->setText(d.orderNumber);
    lblCustomerNumber->setText(d.customerNumber);
    lblSalesman->setText(d.salesman);
    if (d.orderType) lblOrderType->setText(*d.orderType);
    lblOrderDate->setText(d.orderDate);
    lblInvoiceNumber->setText(d.invoiceNumber);
    lblInvoiceDate->setText(d.invoiceDate);
    lblInvoiceAmount->setText(d.invoiceAmount);
    if (!m_session.settings.ePickPath.isEmpty()) verifyEpickReturnFile(row);
}

// Shows lblRTN when at least one return file matches the order's number and date. An Error from
// the search is reported here and goes no further: this runs from a list signal, and exceptions
// must not pass through Qt's signal delivery.
void OrderRecall::verifyEpickReturnFile(const RecallListRow& row)
{
    try {
        lblRTN->setVisible(
            !ePickReturnFiles(m_session.settings.ePickPath, row.Order_Number, row.Order_Date).isEmpty());
    } catch (const Error& e) {
        m_session.interaction().message(QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                                        QStringLiteral("Verify ePick RTN File"), Buttons::Ok);
    }
}

void OrderRecall::listMode()
{
    listLookup = true;
    DBList1->setEnabled(true);
    DBList1->setFocus();
    Label9->setText(QStringLiteral("F5 : Recall by Order Number"));
    Frame3->hide();
}

// The list keeps its selected row while disabled, but okClicked ignores it because listLookup is
// false. Text1 is emptied so that an earlier number can't be confirmed by mistake.
void OrderRecall::typedMode()
{
    listLookup = false;
    DBList1->setEnabled(false);
    Frame3->show();
    Label9->setText(QStringLiteral("F5 : Select Order From List"));
    Text1->clear();
    Text1->setFocus();
}

// Both modes end in an index into m_rows, so a typed number is looked up among the loaded rows and
// follows the Option1 filter too. When it isn't found the dialog stays open with the focus back in
// Text1.
void OrderRecall::okClicked()
{
    std::optional<std::size_t> at;
    if (listLookup) {
        if (DBList1->currentRow() >= 0) at = static_cast<std::size_t>(DBList1->currentRow());
    } else {
        at = findTypedOrder(m_session.interaction(), m_rows, Text1->text());
        if (!at) Text1->setFocus();
    }
    if (!at || *at >= m_rows.size()) return;
    RecallChoice choice;
    choice.order = m_rows[*at].Order_Number;
    choice.customer = m_rows[*at].C_Number;
    if (Frame4->isVisible() || fromWhere == QLatin1String("CONFIRM"))
        choice.confirmation =
            confirmRecall(m_session.interaction(), static_cast<ConfirmationMode>(Combo1->currentIndex()));
    // Must be set before accept, which ends the modal loop; run() picks up the result right after
    // it.
    m_result = choice;
    accept();
}

namespace
{

void showBalance(frmOrderEntry& screen)
{
    showReceivableBalance(screen.layout(), screen.context().totals.myTotalBalance);
}

// Carries the recall's outcome to the screen. The entries made in the layout reach the controls
// through applyLayout, so they have to be made before that call.
void showRecalledOrder(frmOrderEntry& screen, const RecallOutcome& out)
{
    OrderScreenLayout& l = screen.layout();
    const NewOrderScreen& shown = out.labels;
    showOrderHeader(l, screen.context().display, shown);
    // Label1_2 is used for the cash invoice only when the outcome has no pricing basis.
    // cashInvoice has three states: absent leaves the label alone, while true or false sets the
    // caption and then shows or hides it.
    if (!shown.pricingBasis && out.cashInvoice) {
        l.captions.insert(QStringLiteral("Label1_2"), QStringLiteral("Cash Invoice"));
        l.show(QStringLiteral("Label1_2"), *out.cashInvoice);
    }
    l.show(QStringLiteral("lblPicklist"), out.picklistPrinted);
    l.show(QStringLiteral("FrameNoChanges"), out.noChangesPanel);
    for (const auto& [name, on] : out.commands)
        l.enable(name, on);
    l.show(QStringLiteral("FrameInput"), true);
    if (out.balanceComputed) showBalance(screen);
    screen.setOrderDetail();
    screen.refreshDetail();
    screen.applyLayout();
    screen.refresh();
    // The entry controls are set directly and after applyLayout, so this step has the last word: a
    // read-only order leaves all four disabled.
    const bool editable = out.end == RecallOutcome::Editable;
    for (QWidget* w :
         std::initializer_list<QWidget*>{screen.controls().OInput, screen.controls().OInputQ, screen.controls().Command1, screen.controls().Command5})
        w->setEnabled(editable);
}

} // namespace

// The overload called below, with a RecallEnvironment, does the recall on the context; this one
// prepares its environment and shows the outcome. Beep and e-invoice removal are passed as
// callbacks, which keeps the widgets out of that call.
bool recallOrderSetup(frmOrderEntry& screen)
{
    Session& session = screen.session();
    OrderContext& context = screen.context();
    const Settings& s = session.settings;
    // A valid invoice date already in the context is kept; the configured one only fills a gap.
    if (!context.order.invoiceDate.isValid()) context.order.invoiceDate = screen.config().invoiceDate;
    RecallEnvironment env{session.mainDb(), session.interaction(), s, screen.config().pricingOption,
                          screen.config().MAIN_MESSAGE};
    env.view = context.display.view;
    env.sortByLine = context.display.sortByLine;
    env.beep = [] { QApplication::beep(); };
    env.removeEInvoice = [&session](double format, std::int32_t customer, std::int32_t invoice,
                                    const QDate& date) {
        eInvoiceDelete(session, EInvoiceFile{format, customer, invoice, date});
    };
    const RecallOutcome out = orderscreen::recallOrderSetup(env, context);
    // Leaves before anything is shown, so no window opens and no focus moves for an order that
    // wasn't recalled.
    if (out.end == RecallOutcome::Ended) {
        screen.clearOrderScreen();
        return false;
    }
    showRecalledOrder(screen, out);
    const bool editable = out.end == RecallOutcome::Editable;

    if (out.customerMessage) {
        screen.setCustomerMessage(*out.customerMessage);
        screen.openRegistered(QStringLiteral("custOrderMessage"));
    }
    if (out.showCustomerInfo)
        customers::showCustomerInformation(&screen, session, context.order.currentCustomer,
                                           QStringLiteral("ORDERS"));
    if (editable) {
        if (s.prebooksEnabled) screen.openRegistered(QStringLiteral("prebookCheck"));
        screen.controls().OInput->setFocus();
    } else {
        screen.controls().DBGrid1->setFocus();
    }
    // The ePick return is offered and applied by the screen's picking commands.
    if (!s.ePickPath.isEmpty()) {
        // verifyEPicK_RTN is opened by name and gives no return value, so its answer is read from
        // the context. Resetting to 0 first keeps a 1 from an earlier order from starting
        // processEPICK_RTN.
        context.order.ePickReturnState = 0;
        screen.openRegistered(QStringLiteral("verifyEPicK_RTN"));
        if (context.order.ePickReturnState == 1) {
            for (const char* view : {"mnuViewAll", "mnuViewC", "mnuViewU"})
                screen.layout().enable(QString::fromLatin1(view), true);
            screen.applyLayout();
            screen.openRegistered(QStringLiteral("processEPICK_RTN"));
        }
    }
    return editable;
}

// A refusal by leaveOrder keeps the current order untouched. After that the screen is cleared
// before the dialog opens, so cancelling leaves it empty with recallOrder false.
void mnuRecall_Click(frmOrderEntry& screen)
{
    Session& session = screen.session();
    if (session.settings.orderIdleTimeout != 0) screen.recordKeystroke();
    if (!screen.leaveOrder()) return;
    screen.clearOrderScreen();
    OrderContext& context = screen.context();
    context.order.recallOrder = false;
    // The dialog is found again by the object name its constructor sets, so one instance, owned by
    // the screen, serves repeated recalls. run() without an opener means plain recall, and the
    // confirmation part of the choice is not used here.
    auto* dialog = screen.findChild<OrderRecall*>(QStringLiteral("OrderRecall"), Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new OrderRecall(session, &screen);
    const auto choice = dialog->run();
    if (!choice) return;
    context.order.recallOrder = true;
    context.order.currentOrder = choice->order;
    context.order.currentCustomer = choice->customer;
    recallOrderSetup(screen);
}

void addRecallCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuRecall"), [](frmOrderEntry& screen) { mnuRecall_Click(screen); });
    // The lambda picks the overload that takes the screen and drops its bool result.
    commands.insert(QStringLiteral("recallOrderSetup"), [](frmOrderEntry& screen) { recallOrderSetup(screen); });
}

} // namespace kx::orderscreen
