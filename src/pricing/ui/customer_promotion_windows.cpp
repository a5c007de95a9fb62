/*
 * Runs two dialogs over customer item promotions: one maintains the promotions of a single item,
 * the other gives promotions to a customer or takes them away. Both load database rows into
 * PromoGrid objects, turn the selected rows into promotion keys and pass these to the pricing
 * functions. Database work runs inside trapErrors, and a change is followed by a fresh load, so
 * the grid shows what is stored. The Delete key and the delete button end in the same method.
 */
#include "pricing/ui/customer_promotion_windows.h"

#include "common/ui/dialog_support.h"
#include "common/ui/grid_delete.h"
#include "items/ui/promo_lookup.h"
#include "platform/ui/trap_errors.h"
#include "pricing/ui/promo_grid.h"
#include "session/session.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

namespace
{

// The selected rows' promotions, first selected first: the item and the promotion number from the
// given columns.
std::vector<PromotionKey> selectedPromotions(const PromoGrid& grid, int itemColumn, int numberColumn)
{
    // The column numbers depend on the grid: 0 and 1 for an item's promotions, 0 and 2 for the
    // list of all promotions, 1 and 3 for a customer's assignments. A change to a grid's columns
    // must be carried into these calls.
    std::vector<PromotionKey> keys;
    for (int row : grid.selectedRowsInOrder())
        keys.push_back({grid.wholeAt(row, itemColumn), grid.wholeAt(row, numberColumn)});
    return keys;
}

} // namespace

// ---- frmSpecialXI

frmSpecialXI::frmSpecialXI(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("frmSpecialXI"));
    // Composed once, when the screen opens.
    setWindowTitle(QStringLiteral("Customer Item Promotions - Item Setup  %1  %2  %3")
                       .arg(m_input.itemNum)
                       .arg(m_input.ItemDesc, m_input.ItemSize));
    Text3 = promoBox("Text3", 6);
    Text4 = promoBox("Text4", 30);
    Text1 = promoBox("Text1", 10);
    Text2 = promoBox("Text2", 10);
    Text5 = promoBox("Text5", 6);
    Text6 = promoBox("Text6", 6);
    Check1 = named(new QCheckBox(QStringLiteral("Same as Amt")), "Check1");
    // Starts ticked. The tick is only read when a promotion is added; changing it does not touch
    // the cost box.
    Check1->setChecked(true);
    Command3 = named(new QPushButton(QStringLiteral("Add Promo")), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Retrieve Last")), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("Lookup")), "Command5");
    DBGrid1 = promoTable("DBGrid1", true);
    m_grid = new PromoGrid(DBGrid1, itemPromotionColumns());
    // Typed text is routed to cellEdited, which writes the single cell to the database. Editing
    // therefore needs no save step.
    m_grid->edited = [this](int row, int column, const QString& typed) { cellEdited(row, column, typed); };
    m_grid->setReadOnly(0); // the item number is shown only
    cmddelete = named(new QPushButton(QStringLiteral("Delete Selected")), "cmddelete");
    Command2 = named(new QPushButton(QStringLiteral("Save / Refresh")), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    enableWhileSelected(DBGrid1, cmddelete);
    // The grid's own deletion is the same delete: a promotion never goes without its assignments.
    common::onDeleteKey(DBGrid1, [this](const std::set<int>&) { deleteSelected(); });

    auto* form = new QFormLayout;
    auto* number = new QHBoxLayout;
    number->addWidget(Text3);
    number->addWidget(Command5);
    form->addRow(QStringLiteral("Promo Number:"), number);
    form->addRow(QStringLiteral("Promo Description:"), Text4);
    form->addRow(QStringLiteral("Begin Date:"), Text1);
    form->addRow(QStringLiteral("End Date:"), Text2);
    form->addRow(QStringLiteral("Promo Amt:"), Text5);
    auto* cost = new QHBoxLayout;
    cost->addWidget(Text6);
    cost->addWidget(Check1);
    form->addRow(QStringLiteral("Promo Amt Cost:"), cost);
    // Installing this layout makes the dialog the parent of the widgets placed in it, and so their
    // owner; that is why most are created without a parent.
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(common::buttonRow({Command3, Command4}));
    top->addWidget(DBGrid1);
    top->addLayout(common::buttonRow({cmddelete, Command2, Command1}));
    connect(Command3, &QPushButton::clicked, this, &frmSpecialXI::addPromo);
    connect(Command4, &QPushButton::clicked, this, &frmSpecialXI::retrieveLast);
    connect(Command5, &QPushButton::clicked, this, &frmSpecialXI::lookup);
    connect(cmddelete, &QPushButton::clicked, this, &frmSpecialXI::deleteSelected);
    // Despite its caption the button only reloads, since edits are stored cell by cell as they are
    // made.
    connect(Command2, &QPushButton::clicked, this, &frmSpecialXI::reload);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    resize(860, 520);
    // Comes last because it needs m_grid and DBGrid1 to exist.
    reload();
}

void frmSpecialXI::reload()
{
    // Stays empty when the read fails, so after the error is reported the grid is filled with no
    // rows rather than left with old ones.
    std::vector<db::Row> rows;
    trapErrors(m_session.interaction(), [&] { rows = itemPromotions(m_session.mainDb(), m_input.itemNum); });
    m_grid->fill(rows);
    // Rows may have moved or gone after the load, and a selection kept by position could point a
    // later delete at another promotion.
    DBGrid1->clearSelection();
}

void frmSpecialXI::addPromo()
{
    // The values follow the member order of the entry: number, description, begin date, end date,
    // amount, cost amount, same-as-amount. The first six are all strings, so a swapped pair would
    // still compile.
    ItemPromotionEntry entry{Text3->text(), Text4->text(), Text1->text(),      Text2->text(),
                             Text5->text(), Text6->text(), Check1->isChecked()};
    // Filled only when the check passes. An entry problem is told to the user inside the trap and
    // leaves this empty.
    std::optional<ItemPromotion> promotion;
    const bool checked = trapErrors(m_session.interaction(), [&] {
        auto result = checkItemPromotion(m_session.mainDb(), m_input.itemNum, entry);
        if (const auto* problem = std::get_if<EntryProblem>(&result))
            tellEntryProblem(m_session, this, *problem);
        else
            promotion = std::get<ItemPromotion>(result);
    });
    // Two ways to stop: an error was trapped during the check, or the check ran and refused the
    // entry. Both leave the boxes as typed for correction.
    if (!checked || !promotion) return;
    // The insert has its own trap, and its failure returns before the settings are touched, so a
    // promotion that was not added is not remembered for "Retrieve Last".
    if (!trapErrors(m_session.interaction(),
                    [&] { addItemPromotion(m_session.mainDb(), m_input.itemNum, *promotion); }))
        return;
    rememberItemPromotion(m_session.settings, *promotion);
    // The boxes keep their contents for the next add.
    reload();
}

// Only refills the boxes from the settings; nothing is added until "Add Promo" is pressed. The
// tick in Check1 stays as it is.
void frmSpecialXI::retrieveLast()
{
    const ItemPromotionEntry last = lastItemPromotion(m_session.settings);
    Text3->setText(last.number);
    Text1->setText(last.beginDate);
    Text2->setText(last.endDate);
    Text4->setText(last.description);
    Text5->setText(last.amount);
    Text6->setText(last.costAmount);
}

void frmSpecialXI::lookup()
{
    const auto chosen = items::promo_lookup::run(m_session, this, {QStringLiteral("SPECIALXI")});
    // A lookup closed without a choice changes no box. A choice fills number and description only,
    // so dates and amounts already typed are kept.
    if (!chosen) return;
    Text3->setText(QString::number(chosen->number));
    Text4->setText(chosen->description);
}

void frmSpecialXI::deleteSelected()
{
    const std::vector<PromotionKey> selected = selectedPromotions(*m_grid, 0, 1);
    // Has no value when an error was trapped or the delete function returned none; then the grid
    // and its selection stay as they were. A returned list, even an empty one, leads to a reload.
    std::optional<std::vector<PromotionKey>> deleted;
    trapErrors(m_session.interaction(), [&] {
        deleted = deleteItemPromotions(m_session.mainDb(), m_session.interaction(), selected);
    });
    if (!deleted) return;
    cmddelete->setEnabled(false);
    reload();
}

// The row is addressed by its SpecialX_ID and not by the item or promotion number, so the write
// finds the right record even when the edited cell is the promotion number itself.
void frmSpecialXI::cellEdited(int row, int column, const QString& typed)
{
    const PromoColumn& c = m_grid->column(column);
    // The grid gets the write as a callback and runs it as part of its own store step, with the
    // interaction at hand for messages.
    m_grid->store(m_session.interaction(), row, column, typed, [&] {
        storePromoCell(m_session.mainDb(), QStringLiteral("Inventory_SpecialsX"),
                       QStringLiteral("SpecialX_ID"), m_grid->key(row), c, typed);
    });
}

// ---- frmSpecialXC

frmSpecialXC::frmSpecialXC(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("frmSpecialXC"));
    // The name is put in last, so a percent sign followed by a digit inside it is not taken for a
    // place marker.
    setWindowTitle(QStringLiteral("Customer Item Promotions - Customer Setup  %1  %2")
                       .arg(m_input.cNum)
                       .arg(m_input.cName));
    DBGrid1 = promoTable("DBGrid1", false);
    m_assignments = new PromoGrid(DBGrid1, customerAssignmentColumns());
    cmddelete = named(new QPushButton(QStringLiteral("Delete Selected")), "cmddelete");
    Frame1 = named(new QGroupBox(QStringLiteral("Existing Item Promotions")), "Frame1");
    DBGrid2 = promoTable("DBGrid2", false);
    m_promotions = new PromoGrid(DBGrid2, allItemPromotionColumns());
    Option1 = named(new QRadioButton(QStringLiteral("Sort by Promotion Number")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Sort by Item Description")), "Option2");
    // Must be set before setSQL runs at the end, which reads this button to choose the order of
    // the first load.
    Option1->setChecked(true);
    cmdAdd = named(new QPushButton(QStringLiteral("Add Selected")), "cmdAdd");
    Command2 = named(new QPushButton(QStringLiteral("Save / Refresh")), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    enableWhileSelected(DBGrid1, cmddelete);
    enableWhileSelected(DBGrid2, cmdAdd);
    // The assignment grid's own deletion removes the selected assignments, as "Delete Selected" does.
    common::onDeleteKey(DBGrid1, [this](const std::set<int>&) { deleteSelected(); });

    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(DBGrid2);
    // The layout puts both options under Frame1, and sharing a parent is what makes radio buttons
    // exclusive.
    auto* sort = new QHBoxLayout;
    sort->addWidget(Option1);
    sort->addWidget(Option2);
    sort->addStretch();
    sort->addWidget(cmdAdd);
    frame->addLayout(sort);
    auto* top = new QVBoxLayout(this);
    top->addWidget(DBGrid1);
    top->addLayout(common::buttonRow({cmddelete}));
    top->addWidget(Frame1);
    top->addLayout(common::buttonRow({Command2, Command1}));
    connect(cmddelete, &QPushButton::clicked, this, &frmSpecialXC::deleteSelected);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSpecialXC::addSelected);
    // Uses clicked and not toggled: a change of choice toggles both buttons and would load the
    // list twice. Clicking the option already chosen loads the list again.
    connect(Option1, &QRadioButton::clicked, this, &frmSpecialXC::setSQL);
    connect(Option2, &QRadioButton::clicked, this, &frmSpecialXC::setSQL);
    // Refreshes the assignments only; the list of promotions is reloaded by clicking a sort
    // option.
    connect(Command2, &QPushButton::clicked, this, &frmSpecialXC::reloadAssignments);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 640);
    reloadAssignments();
    setSQL();
}

// Loads the customer's assignments; a failed read leaves the grid empty, and the selection is
// dropped because positions may have changed.
void frmSpecialXC::reloadAssignments()
{
    std::vector<db::Row> rows;
    trapErrors(m_session.interaction(),
               [&] { rows = customerAssignments(m_session.mainDb(), m_input.cNum); });
    m_assignments->fill(rows);
    DBGrid1->clearSelection();
}

// Reloads the whole promotion list in the chosen order. Anything but Option1 means by item
// description.
void frmSpecialXC::setSQL()
{
    std::vector<db::Row> rows;
    const PromotionOrder order =
        Option1->isChecked() ? PromotionOrder::ByNumber : PromotionOrder::ByItemDescription;
    trapErrors(m_session.interaction(), [&] { rows = allItemPromotions(m_session.mainDb(), order); });
    m_promotions->fill(rows);
    DBGrid2->clearSelection();
}

void frmSpecialXC::addSelected()
{
    const std::vector<PromotionKey> selected = selectedPromotions(*m_promotions, 0, 2);
    // Also stays empty when an error was trapped, so that case keeps the selection too and the
    // user can try again.
    std::vector<AssignOutcome> outcomes;
    trapErrors(m_session.interaction(), [&] {
        outcomes = assignPromotions(m_session.mainDb(), m_session.interaction(), m_input.cNum, selected);
    });
    // No to the first question leaves the selection as it was.
    if (outcomes.empty()) return;
    // This grid is not reloaded, since assigning changes the other one, so its selection has to be
    // cleared here. Otherwise the next "Add Selected" would offer the same promotions again.
    DBGrid2->clearSelection();
    cmdAdd->setEnabled(false);
    reloadAssignments();
}

void frmSpecialXC::deleteSelected()
{
    const std::vector<PromotionKey> selected = selectedPromotions(*m_assignments, 1, 3);
    // Stays false if an error is trapped, so only a confirmed removal reloads the grid.
    bool removed = false;
    trapErrors(m_session.interaction(), [&] {
        removed = removeAssignments(m_session.mainDb(), m_session.interaction(), m_input.cNum, selected);
    });
    if (!removed) return;
    cmddelete->setEnabled(false);
    reloadAssignments();
}

} // namespace kx::pricing
