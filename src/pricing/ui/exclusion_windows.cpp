/*
 * Shows and maintains lists of places or vendors to which sales are barred, for an item, a
 * customer or a price class. The base dialog builds the shared grid and buttons and handles the
 * Delete key; each derived dialog lays out the widgets, loads its rows in reload, removes one in
 * deleteRow and adds through its own button. The key of a row sits under Qt::UserRole in column 0,
 * where deleteRow finds it. Adding and deleting write straight to the database and then reload, so
 * the grid is not patched by hand.
 */
#include "pricing/ui/exclusion_windows.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "pricing/exclusions.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

namespace
{
// With no key given the variant is invalid and no data is stored. Column 0 needs a key, as
// deleteRow reads it from there.
QTableWidgetItem* fixedCell(const QString& text, const QVariant& key = {})
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    if (key.isValid()) cell->setData(Qt::UserRole, key);
    return cell;
}

// Number 0 stands for no owner and leaves the caption alone. With item 42 and the text " Cola ",
// the caption "Item Exclusions - STATE" becomes "Item Exclusions - STATE  42  Cola".
QString withOwner(const QString& caption, std::int32_t number, const QString& text)
{
    return number == 0 ? caption
                       : caption + QStringLiteral("  ") + QString::number(number) + QStringLiteral("  ") +
                             text.trimmed();
}
} // namespace

// Does not load any rows: during base construction the derived part does not exist yet, and the
// grid has no columns. Each derived constructor sets the columns, puts the shared widgets into a
// layout, which gives them their parent, and calls reload last.
ExclusionScreen::ExclusionScreen(Session& session, const QString& caption, const QString& label,
                                 const QString& add, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setWindowTitle(caption);
    Label1 = named(new QLabel(label), "Label1");
    Label1->setWordWrap(true);
    DBGrid1 = named(new QTableWidget, "DBGrid1");
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Key presses meant for the grid pass through eventFilter first.
    DBGrid1->installEventFilter(this);
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    Command2 = named(new QPushButton(add), "Command2");
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

bool ExclusionScreen::eventFilter(QObject* watched, QEvent* e)
{
    // The event type is tested before the cast, which is valid for key events only.
    if (watched == DBGrid1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // Row numbers are gathered first. They stay valid through the loop because deleteRow
        // changes the database and leaves the grid alone.
        std::vector<int> rows;
        for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
            rows.push_back(i.row());
        // One trap covers the whole loop: if the second of three rows fails, the third is not
        // tried. The reload below runs either way and shows what is left.
        trapErrors(m_session.interaction(), [&] {
            for (int r : rows)
                deleteRow(r);
        });
        reload();
        // The key counts as handled even when no row was selected, so the table does not see it.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// Entry 0 is the prompt and not a state, which is why the add methods refuse an index of 0 or
// below; that also covers -1, a box with no current entry.
QComboBox* ExclusionScreen::stateList()
{
    auto* list = named(new QComboBox, "Combo1");
    list->addItem(selectStateEntry());
    list->addItems(stateEntries());
    list->setCurrentIndex(0);
    return list;
}

// Offers OK alone and ignores the answer. Callers still go on to reload.
void ExclusionScreen::refuse(const QString& text, const QString& title)
{
    m_session.interaction().message(text, title, Buttons::Ok);
}

// ---- Item states

itemExclusions_State::itemExclusions_State(Session& session, Input input, QWidget* parent)
    : ExclusionScreen(session, QStringLiteral("Item Exclusions - STATE"),
                      QStringLiteral("Sales not allowed in these states.  If 'This State Only' = YES, only "
                                     "allow sales in this state."),
                      QStringLiteral("Add State"), parent),
      m_input(std::move(input))
{
    setObjectName(QStringLiteral("itemExclusions_State"));
    // The base constructor has already set the plain caption, which is extended here by the item.
    setWindowTitle(withOwner(windowTitle(), m_input.item, m_input.description));
    DBGrid1->setColumnCount(2);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("State"), QStringLiteral("This State Only")});
    Combo1 = stateList();
    Check1 = named(new QCheckBox(QStringLiteral("This State Only")), "Check1");
    // Without an item there is nothing to attach a state to. addState tests the same condition
    // again.
    Command2->setEnabled(m_input.item != 0);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(DBGrid1);
    top->addWidget(Combo1);
    top->addWidget(Check1);
    top->addLayout(common::buttonRow({Command2, Command1}));
    resize(420, 420);
    connect(Command2, &QPushButton::clicked, this, &itemExclusions_State::addState);
    reload();
}

void itemExclusions_State::reload()
{
    // Left empty when the read fails, so the grid then shows no rows.
    std::vector<ItemStateRow> rows;
    trapErrors(m_session.interaction(), [&] { rows = itemStateRows(m_session.mainDb(), m_input.item); });
    // Surplus rows vanish here with their items; in the rows that remain, setItem deletes the old
    // item and takes ownership of the new one.
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const ItemStateRow& row = rows[static_cast<size_t>(r)];
        DBGrid1->setItem(r, 0, fixedCell(row.state, row.state));
        DBGrid1->setItem(r, 1, fixedCell(row.thisStateOnly ? QStringLiteral("Yes") : QStringLiteral("No")));
    }
}

// Has no trap of its own: an error travels up to the one in eventFilter, where it also ends the
// loop over the remaining rows.
void itemExclusions_State::deleteRow(int row)
{
    deleteItemState(m_session.mainDb(), m_input.item, DBGrid1->item(row, 0)->data(Qt::UserRole).toString());
}

void itemExclusions_State::addState()
{
    if (Combo1->currentIndex() <= 0 || m_input.item == 0) return;
    // The starting value is never acted on after a failure, because a trapped error returns before
    // the outcome is examined.
    AddItemState outcome = AddItemState::Added;
    if (!trapErrors(m_session.interaction(), [&] {
            // The list shows an entry text, so stateCode is needed to get the code that is stored.
            outcome = addItemState(m_session.mainDb(), m_input.item, stateCode(Combo1->currentText()),
                                   Check1->isChecked());
        }))
        return;
    // The two refusals are told apart: the state is already listed for the item, or the rule of a
    // single 'This State Only' entry stands in the way. Added gives no message, and the new row in
    // the grid is the answer.
    if (outcome == AddItemState::StateOnFile)
        refuse(QStringLiteral("State already entered for this item"), QStringLiteral("Existing State Entry"));
    else if (outcome == AddItemState::OnlyStateOnFile)
        refuse(QStringLiteral("Only one state can be designated 'This State Only'"),
               QStringLiteral("Existing 'This State Only' Entry"));
    reload();
}

// ---- Item ZIP codes

itemExclusions_Zip::itemExclusions_Zip(Session& session, Input input, QWidget* parent)
    : ExclusionScreen(session, QStringLiteral("Item Exclusions - ZIP CODE"),
                      QStringLiteral("Sales not allowed in these Zip Codes"), QStringLiteral("Add Zip Code"),
                      parent),
      m_input(std::move(input))
{
    setObjectName(QStringLiteral("itemExclusions_Zip"));
    setWindowTitle(withOwner(windowTitle(), m_input.item, m_input.description));
    DBGrid1->setColumnCount(1);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Zip Code")});
    Text1 = named(new QLineEdit, "Text1");
    // Limits typing to five characters. The code is handled as text throughout, so "02134" keeps
    // its leading zero.
    Text1->setMaxLength(5);
    Command2->setEnabled(m_input.item != 0);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(DBGrid1);
    top->addWidget(Text1);
    top->addLayout(common::buttonRow({Command2, Command1}));
    resize(320, 400);
    connect(Command2, &QPushButton::clicked, this, &itemExclusions_Zip::addZip);
    reload();
}

// The code serves as both text and key, so deleteRow passes back exactly what was read.
void itemExclusions_Zip::reload()
{
    QStringList zips;
    trapErrors(m_session.interaction(), [&] { zips = itemZipRows(m_session.mainDb(), m_input.item); });
    DBGrid1->setRowCount(static_cast<int>(zips.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        DBGrid1->setItem(r, 0, fixedCell(zips[r], zips[r]));
}

void itemExclusions_Zip::deleteRow(int row)
{
    deleteItemZip(m_session.mainDb(), m_input.item, DBGrid1->item(row, 0)->data(Qt::UserRole).toString());
}

void itemExclusions_Zip::addZip()
{
    if (m_input.item == 0) return;
    // Surrounding spaces are removed from the code that is stored.
    const QString zip = Text1->text().trimmed();
    // A code that is not numeric is questioned and not refused: "K1A0B" goes on after Yes, while
    // any other answer stops without storing.
    if (!value::isNumeric(Text1->text()) &&
        m_session.interaction().message(QStringLiteral("Non-numeric zip code. Is this correct ?"),
                                        QStringLiteral("Verify Zip Code"), Buttons::YesNo,
                                        Icon::Question) != Answer::Yes)
        return;
    // An empty code would match no customer: there is nothing to store.
    if (zip.isEmpty()) return;
    // False means the code was already there. An error is a separate case and returns before this
    // is looked at.
    bool added = true;
    if (!trapErrors(m_session.interaction(),
                    [&] { added = addItemZip(m_session.mainDb(), m_input.item, zip); }))
        return;
    if (!added)
        refuse(QStringLiteral("Zip Code already entered for this item"),
               QStringLiteral("Existing Zip Code Entry"));
    reload();
}

// ---- Customer vendors

vendor_exclusions::vendor_exclusions(Session& session, Input input, QWidget* parent)
    : ExclusionScreen(session, QStringLiteral("Vendor Exclusions"),
                      QStringLiteral("Sales not allowed for these vendor's products"),
                      QStringLiteral("Add Highlighted Vendor"), parent),
      m_input(std::move(input))
{
    setObjectName(QStringLiteral("vendor_exclusions"));
    setWindowTitle(withOwner(windowTitle(), m_input.customer, m_input.name));
    DBGrid1->setColumnCount(2);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Vendor"), QStringLiteral("Name")});
    DBList1 = named(new QListWidget, "DBList1");
    // Read once, when the window opens; reload refreshes the excluded vendors but not this list of
    // choices.
    std::vector<VendorChoice> vendors;
    trapErrors(m_session.interaction(), [&] { vendors = vendorChoices(m_session.mainDb()); });
    for (const VendorChoice& v : vendors) {
        // Passing the list as parent both appends the entry and hands over its ownership.
        auto* entry = new QListWidgetItem(v.text, DBList1);
        entry->setData(Qt::UserRole, v.vendor);
    }
    // Highlights the first vendor so the add button has an entry to work on from the start.
    if (DBList1->count() > 0) DBList1->setCurrentRow(0);
    // Needs both a customer and at least one vendor. If the vendor list could not be read, the
    // button stays disabled.
    Command2->setEnabled(m_input.customer != 0 && DBList1->count() > 0);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(DBGrid1);
    top->addWidget(DBList1);
    top->addLayout(common::buttonRow({Command2, Command1}));
    resize(480, 520);
    connect(Command2, &QPushButton::clicked, this, &vendor_exclusions::addVendor);
    reload();
}

void vendor_exclusions::showEvent(QShowEvent* e)
{
    // The base handling comes first, then the focus moves to the vendor list, so the arrow keys
    // choose a vendor at once.
    ExclusionScreen::showEvent(e);
    DBList1->setFocus();
}

void vendor_exclusions::reload()
{
    std::vector<VendorExclusionRow> rows;
    trapErrors(m_session.interaction(),
               [&] { rows = vendorExclusionRows(m_session.mainDb(), m_input.customer); });
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const VendorExclusionRow& row = rows[static_cast<size_t>(r)];
        // The key is kept as a number, and deleteRow reads it with toInt without parsing the shown
        // text.
        DBGrid1->setItem(r, 0, fixedCell(QString::number(row.vendor), row.vendor));
        DBGrid1->setItem(r, 1, fixedCell(row.name));
    }
}

void vendor_exclusions::deleteRow(int row)
{
    deleteVendorExclusion(m_session.mainDb(), m_input.customer,
                          DBGrid1->item(row, 0)->data(Qt::UserRole).toInt());
}

void vendor_exclusions::addVendor()
{
    // Null when the list has no current entry, so it is tested before the call below reads its
    // data.
    const QListWidgetItem* entry = DBList1->currentItem();
    if (!entry || m_input.customer == 0) return;
    bool added = true;
    if (!trapErrors(m_session.interaction(), [&] {
            added =
                addVendorExclusion(m_session.mainDb(), m_input.customer, entry->data(Qt::UserRole).toInt());
        }))
        return;
    // A vendor already excluded is reported, and the reload follows in both cases.
    if (!added)
        refuse(QStringLiteral("Vendor already entered for this customer"),
               QStringLiteral("Existing Vendor Entry"));
    reload();
}

// ---- Price-class states

PriceClassExclusions_State::PriceClassExclusions_State(Session& session, Input input, QWidget* parent)
    : ExclusionScreen(session, QStringLiteral("Price Class Exclusions - STATE"),
                      QStringLiteral("Sales not allowed in these states"), QStringLiteral("Add State"),
                      parent),
      m_input(std::move(input))
{
    setObjectName(QStringLiteral("PriceClassExclusions_State"));
    // The price class is named in a label of its own, and the window title stays as the base set
    // it.
    Label2 = named(new QLabel(QStringLiteral("PRICE CLASS  ") + QString::number(m_input.priceClass) +
                              QStringLiteral(" : ") + m_input.description),
                   "Label2");
    DBGrid1->setColumnCount(2);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("State"), QStringLiteral("Effective Date")});
    Combo1 = stateList();
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label2);
    top->addWidget(Label1);
    top->addWidget(DBGrid1);
    top->addWidget(Combo1);
    top->addLayout(common::buttonRow({Command2, Command1}));
    resize(420, 420);
    connect(Command2, &QPushButton::clicked, this, &PriceClassExclusions_State::addState);
    // Connected before the first reload, so the filling flag has to work from the very first load
    // on.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &PriceClassExclusions_State::dateChanged);
    reload();
}

void PriceClassExclusions_State::reload()
{
    std::vector<ClassStateRow> rows;
    trapErrors(m_session.interaction(),
               [&] { rows = classStateRows(m_session.mainDb(), m_input.priceClass); });
    // Raised after the read and around the filling only. Each setItem below emits cellChanged, and
    // without the flag dateChanged would take every loaded date for a typed one, store it and
    // start another reload.
    m_filling = true;
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const ClassStateRow& row = rows[static_cast<size_t>(r)];
        DBGrid1->setItem(r, 0, fixedCell(row.state, row.state));
        // The effective date is typed here.
        DBGrid1->setItem(r, 1,
                         new QTableWidgetItem(row.startDate
                                                  ? row.startDate->toString(QStringLiteral("MM/dd/yyyy"))
                                                  : QString()));
    }
    // From here on a changed cell is an edit by the user.
    m_filling = false;
}

void PriceClassExclusions_State::dateChanged(int row, int column)
{
    // Column 0 is fixed, so only the date column can carry an edit.
    if (m_filling || column != 1) return;
    // State and text are copied out first, because the reload at the end replaces the items they
    // come from.
    const QString state = DBGrid1->item(row, 0)->data(Qt::UserRole).toString();
    const QString text = DBGrid1->item(row, 1)->text();
    // The text is passed on as typed and interpreted by setClassStartDate. After an error the
    // reload puts the stored date back in place of the rejected text.
    trapErrors(m_session.interaction(),
               [&] { setClassStartDate(m_session.mainDb(), m_input.priceClass, state, text); });
    // The grid shows what is stored.
    reload();
}

// Errors go up to the trap in eventFilter, as in the other windows.
void PriceClassExclusions_State::deleteRow(int row)
{
    deleteClassState(m_session.mainDb(), m_input.priceClass,
                     DBGrid1->item(row, 0)->data(Qt::UserRole).toString());
}

void PriceClassExclusions_State::addState()
{
    // Nothing happens while the prompt entry is still chosen.
    if (Combo1->currentIndex() <= 0) return;
    bool added = true;
    if (!trapErrors(m_session.interaction(), [&] {
            added = addClassState(m_session.mainDb(), m_input.priceClass, stateCode(Combo1->currentText()));
        }))
        return;
    if (!added)
        refuse(QStringLiteral("State already entered for this price class"),
               QStringLiteral("Existing State Entry"));
    // Brings in the new state's row, where the effective date can then be typed.
    reload();
}

} // namespace kx::pricing
