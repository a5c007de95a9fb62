/*
 * Maintains one customer's contract prices on two tabs: the contract list, and a list of items to
 * pick from. Picked items and items found by lookup are both added through addContracts;
 * additions, deletions and copies end in refreshContracts, which reads the contract rows again. A
 * typed cell takes another path: cellChanged stores it at once and rereads the list only when that
 * fails. So contract changes are written while the window is open, and only the Check2 flag waits
 * for returnToAdjustments.
 */
#include "pricing/ui/frmCustAuthnw.h"

#include "common/ui/alphaPrompt.h"
#include "common/ui/dialog_support.h"
#include "customers/ui/C_Lookupn.h"
#include "items/ui/InvLookupItem.h"
#include "items/ui/itemPrompt.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"
#include "pricing/ui/customer_pricing_grids.h"
#include "reports/ui/QuickSelect.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

namespace
{
const QString kContractTitle = QStringLiteral("Contract Pricing");

// Asks the selection model whether anything is selected instead of using the signal's arguments,
// which carry only the difference: when one of three selected rows is deselected, the button has
// to stay enabled. The button is the connection's context, so the connection ends with it.
void enableOnSelection(QTableWidget* grid, QPushButton* button)
{
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, button,
                     [grid, button] { button->setEnabled(grid->selectionModel()->hasSelection()); });
}
} // namespace

frmCustAuthnw::frmCustAuthnw(Session& session, const AdjustmentCustomer& customer, QWidget* parent)
    : QDialog(parent), m_session(session), m_customer(customer)
{
    setObjectName(QStringLiteral("frmCustAuthnw"));
    setWindowTitle(QStringLiteral("Authorized Items:  ") + customer.name);

    auto* bar = named(new QMenuBar(this), "menuBar");
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    mnuReturn = named(file->addAction(QStringLiteral("Return to Adjustment Screen")), "mnuReturn");
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    mnuName = named(edit->addAction(QStringLiteral("&Alpha Lookup")), "mnuName");
    mnuName->setShortcut(QKeySequence(Qt::Key_F12));
    mnuNumLookup = named(edit->addAction(QStringLiteral("&Item Number Lookup")), "mnuNumLookup");
    mnuNumLookup->setShortcut(QKeySequence(Qt::Key_F11));
    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    mnuCopy = named(options->addAction(QStringLiteral("Copy from another customer")), "mnuCopy");
    mnuDelete =
        named(options->addAction(QStringLiteral("Delete All Records for this customer")), "mnuDelete");
    mnuSA = named(options->addAction(QStringLiteral("Select All (Selection List)")), "mnuSA");
    // The constructor fills only the contract list. The selection list starts empty, and
    // refreshData enables this action once there are rows to select.
    mnuSA->setEnabled(false);
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    mnuDef = named(help->addAction(QStringLiteral("Option Definitions")), "mnuDef");

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto* contractPage = new QWidget;
    DBGrid1 = contractGrid(contractPage);
    Command6 = named(new QPushButton(QStringLiteral("&Clear Selected Items"), contractPage), "Command6");
    Command5 = named(new QPushButton(QStringLiteral("&Delete Selected Records"), contractPage), "Command5");
    Command4 =
        named(new QPushButton(QStringLiteral("&Return to Adjustment Screen"), contractPage), "Command4");
    Check2 = named(new QCheckBox(QStringLiteral("Only allow 'Contract Items' to be sold to this customer"),
                                 contractPage),
                   "Check2");
    Check2->setChecked(customer.authorizedOnly);
    auto* contractLayout = new QVBoxLayout(contractPage);
    contractLayout->addWidget(DBGrid1);
    contractLayout->addWidget(
        new QLabel(QStringLiteral("To set '%' field:   0 = No   1 = Yes"), contractPage));
    contractLayout->addWidget(Check2);
    contractLayout->addLayout(common::buttonRow({Command6, Command5, Command4}));
    SSTab1->addTab(contractPage, QStringLiteral("Contract Pricing"));

    auto* selectionPage = new QWidget;
    DBGrid2 = new QTableWidget(0, 6, selectionPage);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Description"),
                                        QStringLiteral("Vendor Item #"), QStringLiteral("Pack"),
                                        QStringLiteral("Size"), QStringLiteral("Retail")});
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Command1 = named(new QPushButton(QStringLiteral("Select Category / Class"), selectionPage), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Add to Contract List"), selectionPage), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("&Clear Selected Items"), selectionPage), "Command3");
    auto* selectionLayout = new QVBoxLayout(selectionPage);
    selectionLayout->addWidget(DBGrid2);
    selectionLayout->addLayout(common::buttonRow({Command1, Command2, Command3}));
    SSTab1->addTab(selectionPage, QStringLiteral("Selection List (F12/F11)"));
    Command2->setEnabled(false);
    Command5->setEnabled(false);

    auto* sort = new QGroupBox(QStringLiteral("View List By:"), this);
    Option1_0 = named(new QRadioButton(QStringLiteral("Sort Number"), sort), "Option1_0");
    Option1_1 = named(new QRadioButton(QStringLiteral("Alphabetic"), sort), "Option1_1");
    Option1_0->setChecked(true);
    auto* sortRow = new QHBoxLayout(sort);
    sortRow->addWidget(Option1_0);
    sortRow->addWidget(Option1_1);

    auto* top = new QVBoxLayout(this);
    top->setMenuBar(bar);
    top->addWidget(SSTab1);
    top->addWidget(sort);
    top->addWidget(
        new QLabel(QStringLiteral("If % field is set to 'Yes', then the 'Price / Pct' field will be "
                                  "treated as a percent discount from Price Level 1."),
                   this));
    top->addWidget(
        new QLabel(QStringLiteral("If % field is set to 'Yes' and Code is set to 1, then 'Price / Pct' "
                                  "field will be treated as a percent added to Base Cost (i.e. Cost "
                                  "Plus)"),
                   this));

    // Both buttons reread both lists, since one sort order applies to the two tabs. clicked comes
    // from the user only, so setChecked above would not start a read.
    connect(Option1_0, &QRadioButton::clicked, this, &frmCustAuthnw::refreshData);
    connect(Option1_1, &QRadioButton::clicked, this, &frmCustAuthnw::refreshData);
    connect(Command1, &QPushButton::clicked, this, &frmCustAuthnw::selectCategory);
    connect(Command2, &QPushButton::clicked, this, &frmCustAuthnw::addSelected);
    connect(Command3, &QPushButton::clicked, this, [this] {
        Command2->setEnabled(false);
        DBGrid2->clearSelection();
    });
    connect(Command6, &QPushButton::clicked, this, [this] {
        Command5->setEnabled(false);
        DBGrid1->clearSelection();
    });
    connect(Command5, &QPushButton::clicked, this, &frmCustAuthnw::deleteSelected);
    connect(Command4, &QPushButton::clicked, this, &frmCustAuthnw::returnToAdjustments);
    // The menu entry clicks the button, so both ways out run returnToAdjustments and hand back the
    // flag.
    connect(mnuReturn, &QAction::triggered, Command4, &QPushButton::click);
    connect(mnuName, &QAction::triggered, this, &frmCustAuthnw::alphaLookup);
    connect(mnuNumLookup, &QAction::triggered, this, &frmCustAuthnw::numberLookup);
    connect(mnuCopy, &QAction::triggered, this, &frmCustAuthnw::copyContracts);
    connect(mnuDelete, &QAction::triggered, this, &frmCustAuthnw::deleteAll);
    connect(mnuSA, &QAction::triggered, this, &frmCustAuthnw::selectAll);
    connect(mnuDef, &QAction::triggered, this, [this] {
        m_session.interaction().message(contractOptionDefinitions(),
                                        QStringLiteral("Customer Contract Pricing"));
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, &frmCustAuthnw::cellChanged);
    enableOnSelection(DBGrid1, Command5);
    enableOnSelection(DBGrid2, Command2);
    refreshContracts();
    resize(1000, 560);
}

bool frmCustAuthnw::alphabetic() const
{
    return Option1_1->isChecked();
}

void frmCustAuthnw::refreshContracts()
{
    // A failed read leaves rows empty, and the grid is then filled with none. The delete button is
    // set from the selection that remains after filling, so it does not depend on a selection
    // signal arriving during the fill.
    std::vector<ContractListRow> rows;
    trapErrors(m_session.interaction(),
               [&] { rows = contractList(m_session.mainDb(), m_customer.number, alphabetic()); });
    fillContractGrid(DBGrid1, rows, true);
    Command5->setEnabled(DBGrid1->selectionModel()->hasSelection());
}

void frmCustAuthnw::refreshData()
{
    // Reads with the filter as it stands in selection. If the read fails, items stays empty: the
    // list is cleared and "Select All" is disabled, just as when nothing matches the filter.
    std::vector<SelectionItem> items;
    trapErrors(m_session.interaction(),
               [&] { items = selectionList(m_session.mainDb(), selection, alphabetic()); });
    {
        // Keeps the table widget's own signals quiet while its cells are replaced; the block ends
        // with this scope, before the contract list is read. The selection model is a separate
        // object and still reports clearSelection. The table owns its items, and setItem deletes
        // the one it replaces.
        const QSignalBlocker quiet(DBGrid2);
        DBGrid2->clearSelection();
        DBGrid2->setRowCount(static_cast<int>(items.size()));
        for (int r = 0; r < DBGrid2->rowCount(); ++r) {
            const SelectionItem& i = items[static_cast<std::size_t>(r)];
            auto* key = new QTableWidgetItem(QString::number(i.Item_Number));
            key->setData(Qt::UserRole, i.Item_Number);
            DBGrid2->setItem(r, 0, key);
            DBGrid2->setItem(r, 1, new QTableWidgetItem(i.Description));
            DBGrid2->setItem(r, 2, new QTableWidgetItem(i.Vendor_ItemNumberAlpha));
            DBGrid2->setItem(r, 3, new QTableWidgetItem(value::numberText(i.Pack)));
            DBGrid2->setItem(r, 4, new QTableWidgetItem(i.Size));
            DBGrid2->setItem(
                r, 5, new QTableWidgetItem(value::formatNumber(i.Retail1, QStringLiteral("Currency"))));
        }
    }
    // The rebuilt list starts with nothing selected, so there is nothing to add until the next
    // selection change enables the button again.
    Command2->setEnabled(false);
    mnuSA->setEnabled(!items.empty());
    refreshContracts();
}

void frmCustAuthnw::selectCategory()
{
    // The pattern is optional in the dialog's result, so the former one is dropped first;
    // otherwise a choice without a pattern would still be filtered by the last. The ranges change
    // only when an item list selection comes back. If the dialog gives none, the former ranges
    // stay and the list is read again without a pattern.
    selection.strDescriptionSelect.clear();
    reports::QuickSelect dialog(m_session, this);
    if (const auto result = dialog.run(QStringLiteral("authorized"))) {
        if (const auto* chosen = std::get_if<reports::ItemListSelection>(&*result)) {
            const reports::ItemRanges& r = chosen->ranges;
            selection.selCat1 = static_cast<std::int32_t>(r.selCat1);
            selection.selCat2 = static_cast<std::int32_t>(r.selCat2);
            selection.selClass1 = static_cast<std::int32_t>(r.selClass1);
            selection.selClass2 = static_cast<std::int32_t>(r.selClass2);
            selection.selVendor = static_cast<std::int32_t>(r.selVendor);
            if (chosen->strDescriptionSelect) selection.strDescriptionSelect = *chosen->strDescriptionSelect;
        }
    }
    refreshData();
}

void frmCustAuthnw::addSelected()
{
    // addContracts returns the items the customer already has, and each of them gets its own
    // message. With items 10, 20 and 30 selected and 20 already present, one message names 20. If
    // the call fails, present stays empty and no such message appears.
    const std::vector<std::int32_t> items = selectedKeys(DBGrid2);
    std::vector<std::int32_t> present;
    trapErrors(m_session.interaction(),
               [&] { present = addContracts(m_session.mainDb(), m_customer.number, items); });
    for (const std::int32_t item : present)
        m_session.interaction().message(
            QStringLiteral("Item: %1 already exists in customer contract pricing").arg(item), kContractTitle);
    // Clearing the selection also disables the add button, through the handler set up by
    // enableOnSelection.
    DBGrid2->clearSelection();
    refreshContracts();
}

void frmCustAuthnw::addOne(std::int32_t item)
{
    // The shared end of both lookups. Here at most one item can be present already, so a single
    // message without its number is enough.
    std::vector<std::int32_t> present;
    trapErrors(m_session.interaction(),
               [&] { present = addContracts(m_session.mainDb(), m_customer.number, {item}); });
    if (!present.empty())
        m_session.interaction().message(QStringLiteral("Item already exists in customer contract pricing"),
                                        kContractTitle);
    refreshContracts();
}

void frmCustAuthnw::alphaLookup()
{
    // Declining the prompt ends the lookup before the item window opens, and leaving that window
    // without a choice adds nothing.
    if (!common::alphaPrompt::ask(m_session.interaction(), m_session.settings)) return;
    const auto chosen = items::InvLookupItem::run(m_session, this, {QStringLiteral("Authorized")});
    if (chosen) addOne(chosen->itemNumber);
}

void frmCustAuthnw::numberLookup()
{
    if (const auto item = items::itemPrompt::run(m_session, this, {QStringLiteral("Contract Pricing")}))
        addOne(*item);
}

void frmCustAuthnw::deleteSelected()
{
    // "No" is the default answer, so deleting takes a deliberate "Yes". The keys are read from the
    // grid after the question and before the selection is cleared, because clearing it first would
    // leave nothing to delete.
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete the selected records ?"),
            QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    const std::vector<std::int32_t> items = selectedKeys(DBGrid1);
    trapErrors(m_session.interaction(),
               [&] { deleteContracts(m_session.mainDb(), m_customer.number, items); });
    DBGrid1->clearSelection();
    refreshContracts();
}

void frmCustAuthnw::deleteAll()
{
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete ALL RECORDS FOR THIS CUSTOMER ?"),
            QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    // Works by customer number alone, so the rows go whether or not they are selected in the grid.
    trapErrors(m_session.interaction(), [&] { deleteAllContracts(m_session.mainDb(), m_customer.number); });
    refreshContracts();
}

void frmCustAuthnw::copyContracts()
{
    customers::C_Lookupn prompt(m_session, QStringLiteral("CC"), {}, this);
    m_session.interaction().exec(prompt);
    // No customer was chosen: nothing is asked and the contracts stay as they are.
    if (!prompt.cNum) return;
    const std::int32_t source = static_cast<std::int32_t>(*prompt.cNum);
    Interaction& ui = m_session.interaction();
    // The returns in this lambda leave only the lambda, so the list is read again after a refusal
    // or a "No" as well. A source without a name is a refused one, and copySource supplies the
    // text and title to show. This comes before the question, which needs the name.
    trapErrors(ui, [&] {
        const CopySource from = copySource(m_session.mainDb(), m_customer.number, source);
        if (!from.name) {
            ui.message(from.refusal, from.title);
            return;
        }
        if (ui.message(
                QStringLiteral("This will replace the existing contract pricing with the contract pricing\r\n"
                               "from customer: %1 : %2\r\r Are you sure ?")
                    .arg(source)
                    .arg(*from.name),
                QStringLiteral("Copy Customer Contract Pricing"), Buttons::YesNo, Icon::None,
                Answer::No) != Answer::Yes)
            return;
        // The namespace is required: inside the class the plain name finds the member function,
        // which takes no arguments. Mind the order, source first and this customer second, the
        // reverse of copySource above.
        pricing::copyContracts(m_session.mainDb(), source, m_customer.number);
    });
    refreshContracts();
}

void frmCustAuthnw::cellChanged(int row, int)
{
    // The whole row is sent, not just the changed cell, which is why the column is not needed.
    // When storing fails, the grid still shows what was typed, so the list is read again to bring
    // back the stored values.
    const bool stored = trapErrors(m_session.interaction(), [&] {
        changeContract(m_session.mainDb(), m_customer.number, contractOfRow(DBGrid1, row));
    });
    if (!stored) refreshContracts();
}

void frmCustAuthnw::returnToAdjustments()
{
    // This is the only place that sets the flag. Leaving the dialog in another way, such as with
    // Escape, keeps the optional empty, and the caller can tell "not handed back" from false.
    authorizedOnly = Check2->isChecked();
    accept();
}

void frmCustAuthnw::selectAll()
{
    // The list is refreshed first so that the selection covers the current rows. The order
    // matters: refreshData clears the selection and disables the add button, and selectAll then
    // enables it again through the selection signal.
    refreshData();
    DBGrid2->selectAll();
}

} // namespace kx::pricing
