/*
 * Finds the customer for a new order, collects the order's choices and runs the new-order rules on
 * them. The dialog is kept between orders, so run() renews the caller's pointers, applies the
 * settings in prepare() and reloads the list in activate() before each showing. The index m_shown
 * ties the steps together: a list selection or a typed number sets it through showCustomerInfo(),
 * and startNewOrder() takes the customer from it. List rows and m_customers must therefore stay in
 * the same order. The answer waits in m_result until the modal loop ends and run() hands it over.
 */
#include "orders/ui/OrderLookup.h"

#include "admin/ui/passwordPrompt.h"
#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "common/ui/window_registry.h"
#include "orders/customer_selection.h"
#include "orders/lookup_cache.h"
#include "orders/new_order_screen.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

using common::named;

namespace
{
QString shown(const db::Row& row, const char* field)
{
    return value::toText(common::blankIfEmpty(row.value(QString::fromLatin1(field))));
}
} // namespace

OrderLookup::OrderLookup(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("OrderLookup"));
    setWindowTitle(QStringLiteral("New Order: Customer Selection"));
    build();

    // Loading: the order types and salespeople are read once for as long as the dialog lives.
    Combo1->addItems({orderTypeText(RegularOrder), orderTypeText(PreBook), orderTypeText(Backorder),
                      orderTypeText(DirectShip)});
    for (const SalesmanEntry& e : salesmanEntries(m_session.mainDb()))
        Combo2->addItem(e.text, e.number);
    // The index is -1 only when no salesperson was read; startNewOrder() then passes the number 0.
    Combo2->setCurrentIndex(Combo2->count() > 0 ? 0 : -1);
    Frame5->setVisible(m_session.settings.salesmanFromCustomer);
}

void OrderLookup::build()
{
    auto* layout = new QVBoxLayout(this);

    Frame3 = named(new QGroupBox(this), QStringLiteral("Frame3"));
    auto* entry = new QHBoxLayout(Frame3);
    entry->addWidget(new QLabel(QStringLiteral("Enter Customer # or Phone #"), Frame3));
    Text1 = named(new QLineEdit(Frame3), QStringLiteral("Text1"));
    Text1->installEventFilter(this);
    entry->addWidget(Text1, 1);
    Frame3->hide();
    layout->addWidget(Frame3);

    auto* listTitle = new QLabel(QStringLiteral("(Active Customers)"), this);
    layout->addWidget(listTitle);
    DBList1 = named(new QListWidget(this), QStringLiteral("DBList1"));
    layout->addWidget(DBList1, 1);
    Label9 = named(new QLabel(this), QStringLiteral("Label9"));
    layout->addWidget(Label9);

    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    auto* panel = new QVBoxLayout(Frame1);
    // The pairs hold the addresses of the member pointers, so the assignment in the loop sets the
    // members themselves.
    for (auto [label, name] :
         {std::pair{&Label1, "Label1"}, std::pair{&Label2, "Label2"}, std::pair{&Label3, "Label3"},
          std::pair{&Label4, "Label4"}, std::pair{&Label5, "Label5"}, std::pair{&Label10, "Label10"}}) {
        *label = named(new QLabel(Frame1), QString::fromLatin1(name));
        panel->addWidget(*label);
    }
    Label10->hide();
    layout->addWidget(Frame1);

    Frame2 = named(new QGroupBox(this), QStringLiteral("Frame2"));
    auto* pricing = new QGridLayout(Frame2);
    auto option = [&](QRadioButton*& button, const char* name, QLabel*& label, const char* labelName,
                      const char* caption, int row) {
        // Radio buttons with the same parent exclude one another, so checking one in
        // setPricingButton() clears the rest. Until one is checked, pricingButton() answers
        // Delivered.
        button = named(new QRadioButton(Frame2), QString::fromLatin1(name));
        label = named(new QLabel(QString::fromLatin1(caption), Frame2), QString::fromLatin1(labelName));
        pricing->addWidget(button, row, 0);
        pricing->addWidget(label, row, 1);
    };
    option(Option1, "Option1", Label6, "Label6", "F11: Cash / Pickup", 0);
    option(Option2, "Option2", Label7, "Label7", "F2: Delivered", 1);
    option(Option3, "Option3", Label11, "Label11", "F3: List 3", 2);
    option(Option4, "Option4", Label12, "Label12", "F4: List 4", 3);
    for (QWidget* w : {static_cast<QWidget*>(Option3), static_cast<QWidget*>(Option4),
                       static_cast<QWidget*>(Label11), static_cast<QWidget*>(Label12)})
        w->hide();
    Frame2->hide();
    layout->addWidget(Frame2);

    auto* type = new QHBoxLayout;
    type->addWidget(new QLabel(QStringLiteral("Order Type:"), this));
    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    type->addWidget(Combo1, 1);
    layout->addLayout(type);

    Frame5 = named(new QGroupBox(this), QStringLiteral("Frame5"));
    auto* salesman = new QHBoxLayout(Frame5);
    salesman->addWidget(new QLabel(QStringLiteral("SALESMAN:"), Frame5));
    Combo2 = named(new QComboBox(Frame5), QStringLiteral("Combo2"));
    salesman->addWidget(Combo2, 1);
    layout->addWidget(Frame5);

    Frame6 = named(new QGroupBox(this), QStringLiteral("Frame6"));
    auto* minimum = new QHBoxLayout(Frame6);
    minimum->addWidget(new QLabel(QStringLiteral("Mimimum Cigt Calculation:"), Frame6));
    Combo3 = named(new QComboBox(Frame6), QStringLiteral("Combo3"));
    minimum->addWidget(Combo3, 1);
    Frame6->hide();
    layout->addWidget(Frame6);

    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("Command2"));
    Command1->setDefault(true);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    connect(Command1, &QPushButton::clicked, this, &OrderLookup::okClicked);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] { showCustomerInfo(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { startNewOrder(); });
    // The keys work wherever the focus is, ahead of the lists' own use of them.
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F11}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { pressKey(key); });
    }
}

bool OrderLookup::eventFilter(QObject* watched, QEvent* event)
{
    // The entry box takes the focus with its whole text selected, so typing replaces it.
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

std::optional<NewOrderResult> OrderLookup::run(const OrderContext& context, const OrderScreenConfig& config,
                                               const LookupCache& cache,
                                               const common::WindowRegistry* registry)
{
    m_context = &context;
    m_config = &config;
    m_cache = &cache;
    m_registry = registry;
    m_result.reset();
    // prepare() settles aLookup and must come before activate(), which opens in that mode. The
    // pointers are set earlier still because loadCustList() reads the customer pattern through
    // m_context, and what they point to must stay valid until exec() returns.
    prepare(config);
    activate();
    m_session.interaction().exec(*this);
    // Empties m_result while returning it, so the kept dialog doesn't hold on to an old answer.
    return std::exchange(m_result, std::nullopt);
}

void OrderLookup::prepare(const OrderScreenConfig& config)
{
    const Settings& s = m_session.settings;
    if (config.pricingOption == QLatin1String("BAR")) {
        setPricingButton(PricingButton::CashPickup);
        Frame2->show();
    } else if (config.pricingOption == QLatin1String("SEL")) {
        // Option 1 gives cash/pickup, 2 gives delivered, and any other number, such as 0 or 4,
        // gives List4.
        setPricingButton(s.newOrderListOption == 1   ? PricingButton::CashPickup
                         : s.newOrderListOption == 2 ? PricingButton::Delivered
                                                     : PricingButton::List4);
        Label11->setText(QStringLiteral("F4: CUSTOMER PRICING"));
        Label11->show();
        Option4->show();
        Frame2->show();
    }
    // "A" opens in list mode even when customerPasswordLookup is set, since it is tested first.
    // "N" or that setting opens in entry mode. With neither, aLookup keeps its last value,
    // including a change made with F5 during the previous order.
    if (s.newOrderLookupMode.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
        aLookup = true;
    else if (s.newOrderLookupMode.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 ||
             s.customerPasswordLookup)
        aLookup = false;
}

void OrderLookup::activate()
{
    // Loading comes first, because listMode() shows the customer of the current row at once. In
    // entry mode nobody is shown yet, and m_shown stays empty until okClicked() finds a customer
    // or F5 turns to the list.
    loadCustList();
    if (m_session.settings.customerPasswordLookup) Label10->show();
    if (aLookup)
        listMode();
    else
        entryMode();
    Combo1->setCurrentIndex(RegularOrder);
}

void OrderLookup::loadCustList()
{
    // The qualifier is needed: inside the class, the plain name finds this method and not the free
    // function.
    m_customers =
        orders::loadCustList(m_session.mainDb(), m_context ? m_context->order.customerPattern : QString());
    // An index into the former list could point at another customer or past the end, so it is
    // dropped with the rows it belonged to.
    m_shown.reset();
    // Without the blocker, setCurrentRow(0) would call showCustomerInfo() and select the first
    // customer even in entry mode. The rows are added in the order of m_customers, so row 2 is
    // m_customers[2].
    const QSignalBlocker quiet(DBList1);
    DBList1->clear();
    for (const db::Row& r : m_customers)
        DBList1->addItem(value::toText(r.value(QStringLiteral("C_Name"))));
    DBList1->setCurrentRow(m_customers.empty() ? -1 : 0);
}

void OrderLookup::listMode()
{
    DBList1->setEnabled(true);
    if (DBList1->currentRow() >= 0) showCustomerInfo();
    DBList1->setFocus();
    Label9->setText(QStringLiteral("F5 : Enter Customer Number"));
    Frame3->hide();
}

void OrderLookup::entryMode()
{
    DBList1->setEnabled(false);
    Frame3->show();
    Label9->setText(QStringLiteral("F5 : Enter Customer Name"));
    Text1->clear();
    Text1->setFocus();
}

void OrderLookup::switchMode()
{
    aLookup = !aLookup;
    if (aLookup)
        listMode();
    else
        entryMode();
}

void OrderLookup::showCustomerInfo()
{
    const int row = DBList1->currentRow();
    if (row < 0 || row >= static_cast<int>(m_customers.size())) return;
    m_shown = static_cast<std::size_t>(row);
    const db::Row& c = m_customers[*m_shown];
    Label1->setText(shown(c, "C_Name"));
    Label2->setText(shown(c, "C_Address"));
    Label3->setText(shown(c, "C_City"));
    Label4->setText(shown(c, "C_State"));
    Label10->setText(shown(c, "C_Password"));
    Label5->setText(customerLine(c));
    if (m_session.settings.salesmanFromCustomer) {
        // The entry carrying the customer's salesperson number; a number without an entry leaves the
        // choice as it was.
        const int at = Combo2->findData(value::toLong(c.value(QStringLiteral("C_Salesman")), 0));
        if (at >= 0) Combo2->setCurrentIndex(at);
    }
    checkMinimumPricing();
    Combo3->setCurrentIndex(0);
}

// Refills Combo3 for the customer shown and clears m_minimumPrompted, so that okClicked() prompts
// again for another customer. Combo3 never ends up empty: without entries it holds "N/A", which
// startNewOrder() turns into -1.
void OrderLookup::checkMinimumPricing()
{
    m_minimumPrompted = false;
    const MinimumPricing pricing =
        m_shown && m_cache ? orders::checkMinimumPricing(*m_cache, m_customers[*m_shown]) : MinimumPricing{};
    Combo3->clear();
    Combo3->addItems(pricing.entries.isEmpty() ? QStringList{QStringLiteral("N/A")} : pricing.entries);
    m_minimumOffered = pricing.offered;
    Frame6->setVisible(pricing.offered);
}

// In entry mode a customer who is offered minimum rates takes two clicks. The first finds the
// customer, shows the choices, prompts and returns. The second finds the same row, so neither
// showCustomerInfo() nor checkMinimumPricing() runs, the choice in Combo3 survives and the order
// starts. Typing another customer's number in between goes through showCustomerInfo(), which
// clears the flag and allows a new prompt.
void OrderLookup::okClicked()
{
    if (aLookup) {
        startNewOrder();
        return;
    }
    const auto found = findEnteredCustomer(m_session.interaction(), m_customers, Text1->text(),
                                           m_session.settings.customerPasswordLookup);
    if (!found) {
        Text1->setFocus();
        return;
    }
    if (m_shown != found) {
        // The panel is filled by a direct call, because setCurrentRow() signals nothing when the
        // row is already current, as row 0 is right after loading. The blocker avoids a second run
        // when the row does change.
        const QSignalBlocker quiet(DBList1);
        DBList1->setCurrentRow(static_cast<int>(*found));
        showCustomerInfo();
    }
    if (!m_minimumPrompted) {
        checkMinimumPricing();
        if (m_minimumOffered) {
            m_session.interaction().message(
                QStringLiteral("Select 'Minimum Fair Trade Calc Option' and click OK'"),
                QStringLiteral("Multiple Minimum Calculation Rates"), Buttons::Ok, Icon::None);
            m_minimumPrompted = true;
            return;
        }
    }
    startNewOrder();
}

void OrderLookup::startNewOrder()
{
    // No customer listed, none highlighted: no order can start.
    if (!m_shown || !m_context || !m_config || !m_cache) return;
    // The row is taken now, so nothing shown during the rules can move it.
    const db::Row customer = m_customers[*m_shown];
    NewOrderChoices choices;
    // The row number serves as the order type, and activate() likewise uses RegularOrder as a row,
    // so the items in Combo1 must stand in the order of those values. No selection (-1) becomes 0.
    choices.orderType = std::max(0, Combo1->currentIndex());
    choices.salesmanNumber = Combo2->currentIndex() >= 0 ? Combo2->currentData().toInt() : 0;
    choices.pricingButton = pricingButton();
    const int minimum = Combo3->currentIndex();
    // With two rates listed, choosing the second gives 1.
    choices.unfairOptions = minimum < 0 || Combo3->currentText() == QLatin1String("N/A") ? -1 : minimum;

    // A valid date on the current order wins over the configured one.
    const QDate invoiceDate =
        m_context->order.invoiceDate.isValid() ? m_context->order.invoiceDate : m_config->invoiceDate;
    NewOrderEnvironment env{m_session,   m_session.mainDb(),   *m_config, *m_cache,
                            invoiceDate, QDate::currentDate(), {},        {}};
    // nullopt means the prompt was not accepted, which keeps a cancelled prompt apart from one
    // accepted with an empty text.
    env.askAuthorization = [this](const QString& label, const QString& caption) -> std::optional<QString> {
        admin::passwordPrompt prompt(this);
        prompt.setWindowTitle(caption);
        prompt.Label1->setText(label);
        if (m_session.interaction().exec(prompt) != QDialog::Accepted) return std::nullopt;
        return prompt.supportPasswordEntered;
    };
    // confirmRoute stays unset when there is no registry or no handler for the route window. The
    // lambda holds its own copy of the handler, and the route travels both ways through
    // strRouteConfirm.
    if (m_registry)
        if (const auto confirm = m_registry->handler(QStringLiteral("routeConfirm")))
            env.confirmRoute = [this, confirm](const QString& route) -> std::optional<QString> {
                // The window leaves its choice in strRouteConfirm; closed otherwise it keeps the route.
                strRouteConfirm = route;
                confirm(this, m_session);
                return strRouteConfirm;
            };

    m_result = orders::startNewOrder(env, customer, choices);
    // `choices` is read again after the rules have run, so the buttons follow the basis it holds
    // then. The dialog closes even if m_result is empty.
    setPricingButton(choices.pricingButton);
    accept();
}

void OrderLookup::pressKey(int key)
{
    const bool sel = m_config && m_config->pricingOption == QLatin1String("SEL");
    switch (key) {
    case Qt::Key_F2:
        setPricingButton(PricingButton::Delivered);
        break;
    case Qt::Key_F3:
        // With "SEL" the List 3 button stays hidden, so its key does nothing. The other pricing
        // keys check their button whether or not it is visible.
        if (!sel) setPricingButton(PricingButton::List3);
        break;
    case Qt::Key_F4:
        setPricingButton(PricingButton::List4);
        break;
    case Qt::Key_F5:
        switchMode();
        break;
    case Qt::Key_F11:
        setPricingButton(PricingButton::CashPickup);
        break;
    default:
        break;
    }
}

PricingButton OrderLookup::pricingButton() const
{
    if (Option1->isChecked()) return PricingButton::CashPickup;
    if (Option3->isChecked()) return PricingButton::List3;
    if (Option4->isChecked()) return PricingButton::List4;
    return PricingButton::Delivered;
}

void OrderLookup::setPricingButton(PricingButton button)
{
    switch (button) {
    case PricingButton::CashPickup:
        Option1->setChecked(true);
        break;
    case PricingButton::Delivered:
        Option2->setChecked(true);
        break;
    case PricingButton::List3:
        Option3->setChecked(true);
        break;
    case PricingButton::List4:
        Option4->setChecked(true);
        break;
    }
}

void registerOrderLookup(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    registry.add(QStringLiteral("OrderLookup"), [&registry](QWidget* parent, Session& session) {
        auto* host = dynamic_cast<NewOrderHost*>(parent);
        if (!host) return common::AfterWindow::Nothing;
        // Found by the object name set in the constructor. Only direct children count, so a lookup
        // dialog kept by a window nested in this one isn't taken. The parent owns the dialog,
        // which is reused with the session it was created with.
        auto* dialog =
            parent->findChild<OrderLookup*>(QStringLiteral("OrderLookup"), Qt::FindDirectChildrenOnly);
        if (!dialog) dialog = new OrderLookup(session, parent);
        // The host is called with an empty answer as well, so it also hears of a cancelled
        // showing.
        host->newOrderAnswered(
            dialog->run(host->orderContext(), host->orderScreenConfig(), host->lookupCache(), &registry));
        return common::AfterWindow::Nothing;
    });
}

} // namespace kx::orders
