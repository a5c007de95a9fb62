/*
 * Shows a customer's price adjustments in a grid and stores each edit as it is made, so there is
 * no save step and closing the window has nothing left to write. The user's actions change the
 * database for currCust and then call refresh, which reads the grid again from what is stored.
 * Database work runs inside trapErrors, whose result tells the callers whether they may go on. The
 * second window, CP_FormView, shows the pricing account's adjustments and contracts; it opens by
 * itself on first showing if the customer has an account, and later from the menu.
 */
#include "pricing/ui/CP_Form.h"

#include "common/ui/dialog_support.h"
#include "customers/ui/C_Lookupn.h"
#include "platform/ui/trap_errors.h"
#include "pricing/ui/customer_pricing_grids.h"
#include "pricing/ui/frmCustAuthnw.h"
#include "session/session.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

CP_Form::CP_Form(Session& session, const AdjustmentCustomer& customer, QWidget* parent)
    : QDialog(parent), currCust(customer.number), currCust_PricingAccount(customer.pricingAccount),
      m_session(session), m_customer(customer)
{
    setObjectName(QStringLiteral("CP_Form"));
    setWindowTitle(QStringLiteral("Customer Price Adjustments"));
    auto* bar = named(new QMenuBar(this), "menuBar");
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuCopyPrice = named(options->addAction(QStringLiteral("Copy Pricing Structure From Another Customer")),
                         "mnuCopyPrice");
    mnuSPA = named(options->addAction(QStringLiteral("Show Pricing Account Pricing")), "mnuSPA");
    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    mnuDisp =
        named(tools->addAction(QStringLiteral("Display Prices for 1st Item In Selected Class")), "mnuDisp");
    // Account 0 means that the customer has none, so there is nothing for showAccount to open;
    // activated makes the same test.
    mnuSPA->setEnabled(currCust_PricingAccount != 0);

    Label6 = named(new QLabel(customer.name, this), "Label6");
    List1 = named(new QListWidget(this), "List1");
    // In this mode a click toggles one entry and leaves the others alone, so several classes can
    // be added at once. It also means that the current entry may be an unselected one, which
    // showFirstItem has to allow for.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* order = new QGroupBox(this);
    Option1 = named(new QRadioButton(QStringLiteral("Price Class"), order), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Description"), order), "Option2");
    Option1->setChecked(true);
    auto* orderRow = new QHBoxLayout(order);
    orderRow->addWidget(Option1);
    orderRow->addWidget(Option2);
    DBGrid1 = adjustmentGrid({QStringLiteral("Class"), QStringLiteral("Price Class Description"),
                              QStringLiteral("Level"), QStringLiteral("Adj"), QStringLiteral("%"),
                              QStringLiteral("Retail Level or %"), QStringLiteral("Retail Level or %")},
                             this);
    Text1 =
        named(new QLabel(QStringLiteral("To set '%' field:   0 = No   1 = Yes        Net Cost Level = 8   "
                                        "Base Cost Level = 9"),
                         this),
              "Text1");
    Command1 = named(new QPushButton(QStringLiteral("&Return to Customer Screen"), this), "Command1");
    Command4 = named(new QPushButton(QStringLiteral("&Add Selected Classes"), this), "Command4");
    Command2 = named(new QPushButton(QStringLiteral("&Delete Selected Classes"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("&Clear Selections"), this), "Command3");
    Command5 = named(new QPushButton(QStringLiteral("Contract Pricing"), this), "Command5");
    // There is no selection yet; from here on the button follows the grid's selection through the
    // selectionChanged connection below.
    Command2->setEnabled(false);

    auto* left = new QVBoxLayout;
    left->addWidget(order);
    left->addWidget(List1);
    left->addWidget(Command4);
    auto* right = new QVBoxLayout;
    right->addWidget(Label6);
    right->addWidget(DBGrid1);
    right->addWidget(Text1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(bar);
    top->addLayout(body);
    top->addLayout(common::buttonRow({Command2, Command3, Command5, Command1}));

    // clicked comes from the button the user presses, so a change of order reloads the list once;
    // toggled would fire for both buttons of the pair.
    connect(Option1, &QRadioButton::clicked, this, &CP_Form::loadList);
    connect(Option2, &QRadioButton::clicked, this, &CP_Form::loadList);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command4, &QPushButton::clicked, this, &CP_Form::addSelected);
    connect(Command2, &QPushButton::clicked, this, &CP_Form::deleteSelected);
    connect(Command3, &QPushButton::clicked, this, &CP_Form::clearSelections);
    connect(Command5, &QPushButton::clicked, this, &CP_Form::contractPricing);
    connect(mnuCopyPrice, &QAction::triggered, this, &CP_Form::copyPricing);
    connect(mnuSPA, &QAction::triggered, this, &CP_Form::showAccount);
    connect(mnuDisp, &QAction::triggered, this, &CP_Form::showFirstItem);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &CP_Form::cellChanged);
    // The connection belongs to the selection model the grid has now. If the grid were given
    // another one, the delete button would no longer follow the selection.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Command2->setEnabled(DBGrid1->selectionModel()->hasSelection()); });
    // The first fill comes after the option buttons, the list and the grid exist, since loadList
    // reads Option2 and refresh writes to both DBGrid1 and Command2.
    loadList();
    refresh();
    resize(1000, 480);
}

void CP_Form::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The zero timer lets the show event finish before activated runs from the event loop. Opening
    // the account's window directly here would hold up the showing of this one.
    if (firstLoad) QTimer::singleShot(0, this, &CP_Form::activated);
}

void CP_Form::activated()
{
    // Showing the window twice before the timer fires would queue two calls; the second one stops
    // here. The flag is cleared before the view opens, so a further show event meanwhile queues
    // nothing.
    if (!firstLoad) return;
    firstLoad = false;
    if (currCust_PricingAccount != 0) showAccount();
}

// Rebuilds the list in the order chosen by the option buttons. Selections in the old list are
// lost, and after a trapped read error the list is left empty, because choices then holds nothing.
void CP_Form::loadList()
{
    std::vector<AdjustmentChoice> choices;
    trapErrors(m_session.interaction(),
               [&] { choices = adjustmentChoices(m_session.mainDb(), Option2->isChecked()); });
    List1->clear();
    for (const AdjustmentChoice& c : choices) {
        auto* entry = new QListWidgetItem(c.text, List1);
        // The class code travels with the entry under UserRole; addSelected and showFirstItem read
        // it from there and not from the displayed text.
        entry->setData(Qt::UserRole, c.code);
    }
}

// Fills the grid from the stored rows, which also discards typed values that were refused. If the
// read fails, rows stays empty and the grid is filled with no adjustments.
void CP_Form::refresh()
{
    std::vector<AdjustmentGridRow> rows;
    trapErrors(m_session.interaction(), [&] { rows = customerAdjustments(m_session.mainDb(), currCust); });
    fillAdjustmentGrid(DBGrid1, rows, true);
    // The state of the button is taken again from whatever selection is left once the grid has
    // been refilled.
    Command2->setEnabled(DBGrid1->selectionModel()->hasSelection());
}

// Adds the selected classes and gives one message for each that the customer already had. With 12
// and 15 selected and 12 present, 15 is added and a single message names 12. After a trapped error
// present is empty, so no such message appears, but the grid is still read again.
void CP_Form::addSelected()
{
    std::vector<std::int32_t> codes;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) codes.push_back(List1->item(i)->data(Qt::UserRole).toInt());
    std::vector<std::int32_t> present;
    trapErrors(m_session.interaction(),
               [&] { present = addAdjustments(m_session.mainDb(), currCust, codes); });
    for (const std::int32_t code : present)
        m_session.interaction().message(
            QStringLiteral(
                "This Price Class has already been added for this customer.  Change values\rin the "
                "price grid to set up price adjustments for this class."),
            QStringLiteral("Existing Price Class: %1").arg(code));
    refresh();
}

void CP_Form::deleteSelected()
{
    // Any answer other than Yes leaves both the rows and the selection as they were.
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete these selected classes?"),
            QStringLiteral("Confirm Price Class Delete"), Buttons::YesNo, Icon::None,
            Answer::No) != Answer::Yes)
        return;
    // The keys have to be read before clearSelection below, which would leave nothing to collect.
    const std::vector<std::int32_t> classes = selectedKeys(DBGrid1);
    trapErrors(m_session.interaction(), [&] { deleteAdjustments(m_session.mainDb(), currCust, classes); });
    DBGrid1->clearSelection();
    refresh();
}

void CP_Form::clearSelections()
{
    List1->clearSelection();
    DBGrid1->clearSelection();
    Command2->setEnabled(false);
}

// Stores the whole row through adjustmentOfRow, whichever column was edited, so the column
// argument is not used. Reading the row is inside the trap too: a value that cannot be read and
// one that cannot be stored both end in the refresh below.
void CP_Form::cellChanged(int row, int)
{
    const bool stored = trapErrors(m_session.interaction(), [&] {
        changeAdjustment(m_session.mainDb(), currCust, adjustmentOfRow(DBGrid1, row));
    });
    // A refused value goes back to what is stored.
    if (!stored) refresh();
}

void CP_Form::copyPricing()
{
    customers::C_Lookupn prompt(m_session, QStringLiteral("CP"), {}, this);
    m_session.interaction().exec(prompt);
    // Without a number from the prompt the grid is left alone and no check is made.
    if (!prompt.cNum) return;
    const std::int32_t source = static_cast<std::int32_t>(*prompt.cNum);
    Interaction& ui = m_session.interaction();
    trapErrors(ui, [&] {
        const CopySource from = copySource(m_session.mainDb(), currCust, source);
        // An empty name is how copySource signals a refusal; the reason and the title of the
        // message come with it. The return leaves the lambda, not copyPricing, so the refresh at
        // the end still runs.
        if (!from.name) {
            ui.message(from.refusal, from.title);
            return;
        }
        if (ui.message(
                QStringLiteral("This will replace the existing price structure with the structure from "
                               "customer %1 : %2\r\r Are you sure ?")
                    .arg(source)
                    .arg(*from.name),
                QStringLiteral("Copy Customer Pricing"), Buttons::YesNo, Icon::None,
                Answer::No) != Answer::Yes)
            return;
        // The source comes first and the target second, while copySource above takes them the
        // other way round. Both are plain integers, so the compiler would not notice a swap that
        // overwrites the wrong customer's prices.
        copyAdjustments(m_session.mainDb(), source, currCust);
    });
    refresh();
}

void CP_Form::showFirstItem()
{
    // Prefers the entry last clicked if it is still selected, otherwise takes the first of the
    // selected ones. If 12 and 15 are selected and a click then deselects 15, the current entry is
    // 15 but the item shown is for 12.
    const QListWidgetItem* entry = List1->currentItem();
    if (entry && !entry->isSelected()) entry = nullptr;
    if (!entry && !List1->selectedItems().isEmpty()) entry = List1->selectedItems().front();
    if (!entry) return; // nothing chosen: nothing to show
    Interaction& ui = m_session.interaction();
    const std::int32_t code = entry->data(Qt::UserRole).toInt();
    trapErrors(ui, [&] {
        const auto item = firstItemOfClass(m_session.mainDb(), code);
        if (!item) {
            ui.message(QStringLiteral("No items found for selected price class"),
                       QStringLiteral("No items found"));
            return;
        }
        ui.message(firstItemText(entry->text(), *item),
                   QStringLiteral("First item in Price Class: %1").arg(code));
    });
}

// The view reads the database in its constructor, so it is built inside the trap; the optional
// keeps it alive for exec afterwards. On an error no window opens.
void CP_Form::showAccount()
{
    std::optional<CP_FormView> view;
    if (!trapErrors(m_session.interaction(),
                    [&] { view.emplace(m_session, currCust_PricingAccount, currCust, this); }))
        return;
    m_session.interaction().exec(*view);
}

void CP_Form::contractPricing()
{
    std::optional<frmCustAuthnw> window;
    if (!trapErrors(m_session.interaction(), [&] {
            // Works on a copy, so m_customer keeps the values this window was opened with. A flag
            // handed back by an earlier visit replaces the original one, so that reopening the
            // contract window starts from the latest choice.
            AdjustmentCustomer c = m_customer;
            if (m_authorizedOnly) c.authorizedOnly = *m_authorizedOnly;
            window.emplace(m_session, c, this);
        }))
        return;
    m_session.interaction().exec(*window);
    // A visit that hands back no flag leaves the earlier one in place; authorizedOnly() passes the
    // last one on to the caller of this window.
    if (window->authorizedOnly) m_authorizedOnly = window->authorizedOnly;
}

// ---------------------------------------------------------------- the pricing account's view

CP_FormView::CP_FormView(Session& session, std::int32_t account, std::int32_t current, QWidget* parent)
    : QDialog(parent)
{
    // The reads below are not trapped here, so whoever constructs the view has to catch their
    // errors, as showAccount does. The data is read once and does not follow later changes.
    setObjectName(QStringLiteral("CP_FormView"));
    setWindowTitle(QStringLiteral("PRICING ACCOUNT - Price Adjustments"));
    db::Database& db = session.mainDb();
    Label6 = named(new QLabel(QStringLiteral("Linked to Pricing Account: %1  %2")
                                  .arg(account)
                                  .arg(pricingAccountName(db, account, current)),
                              this),
                   "Label6");
    DBGrid1 = adjustmentGrid({QString(), QStringLiteral("Description"), QStringLiteral("Level"),
                              QStringLiteral("Adjj"), QStringLiteral("%"), QStringLiteral("Ret Level"),
                              QStringLiteral("Ret $")},
                             this);
    fillAdjustmentGrid(DBGrid1, accountAdjustments(db, account), false);
    auto* contracts = new QGroupBox(QStringLiteral("Contract Pricing"), this);
    DBGrid2 = contractGrid(contracts);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    fillContractGrid(DBGrid2, contractList(db, account, false), false);
    // With editing switched off the cells cannot be typed into. No change signal is connected in
    // this window, so an edit would be displayed without being stored.
    for (QTableWidget* grid : {DBGrid1, DBGrid2})
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(contracts))->addWidget(DBGrid2);
    Command1 = named(new QPushButton(QStringLiteral("Hide Pricing Account Screen"), this), "Command1");
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label6);
    top->addWidget(DBGrid1);
    top->addWidget(contracts);
    top->addLayout(common::buttonRow({Command1}));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 520);
}

} // namespace kx::pricing
