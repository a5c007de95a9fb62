/*
 * Lets a user purge item tracking lines, renumber the items' sort order, maintain stamped stock
 * per state and restore stock from a backup file. The dialogs hold widgets, prompts and the order
 * of steps, while free functions called with the session's main database do the reading and
 * writing. The two grid dialogs keep a vector beside the table, in which element r is table row r,
 * and reload both together after a change. Button handlers mostly run inside trapErrors, so a
 * thrown Error is handled there and does not travel through Qt's signal code. Renumbering differs
 * from the rest in giving up the shared connection and opening the database exclusively.
 */
#include "stock/ui/stock_utility_windows.h"

#include "common/import_checks.h"
#include "common/session_report.h"
#include "common/ui/alphaPrompt.h"
#include "common/ui/dialog_support.h"
#include "items/ui/InvLookupItem.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/process.h"
#include "reportengine/report.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"
#include "session/settings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstring>

namespace kx::stock
{

// ---- Purge Item Tracking History

itemHistoryPurge::itemHistoryPurge(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("itemHistoryPurge"));
    setWindowTitle(QStringLiteral("Purge Item Tracking History"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    Text1 = named(new QLineEdit(this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    // Six characters keep the numbers well inside the range of int, which go() relies on when it
    // converts them with toInt().
    Text1->setMaxLength(6);
    Text2->setMaxLength(6);
    form->addRow(QStringLiteral("Item Number:"), Text1);
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(Text2);
    cmdGo = named(new QPushButton(QStringLiteral("GO"), this), "cmdGo");
    customerRow->addWidget(cmdGo);
    form->addRow(QStringLiteral("Customer Number:"), customerRow);
    lblItem = named(new QLabel(this), "lblItem");
    lblCustomer = named(new QLabel(this), "lblCustomer");
    lblItem->hide();
    lblCustomer->hide();
    outer->addWidget(lblItem);
    outer->addWidget(lblCustomer);
    DBGrid1 = named(new QTableWidget(0, 7, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Item Number"), QStringLiteral("QTY"),
                                        QStringLiteral("Invoice Date"), QStringLiteral("Cust #"),
                                        QStringLiteral("Invoice Number"), QStringLiteral("Code"),
                                        QStringLiteral("Price")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(620, 260);
    outer->addWidget(DBGrid1);
    cmdPurgeAll = named(new QPushButton(QStringLiteral("Purge All"), this), "cmdPurgeAll");
    cmdPurgeSelected =
        named(new QPushButton(QStringLiteral("Purge Selected Only"), this), "cmdPurgeSelected");
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    // A push button in a QDialog is auto-default unless told otherwise, so Enter in a number box
    // could press one of these. Turning that off means GO and the purges need a deliberate click.
    for (QPushButton* b : {cmdGo, cmdPurgeAll, cmdPurgeSelected, cmdExit})
        b->setAutoDefault(false);
    // Both purges wait for lines to act on: showLines() enables Purge All when the grid has rows,
    // and the selection handler below enables Purge Selected Only.
    cmdPurgeAll->setEnabled(false);
    cmdPurgeSelected->setEnabled(false);
    outer->addLayout(common::buttonRow({cmdPurgeAll, cmdPurgeSelected, cmdExit}));
    connect(cmdGo, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { go(); }); });
    connect(cmdPurgeAll, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { purgeEverything(); }); });
    connect(cmdPurgeSelected, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { purgeSelected(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this,
            [this] { cmdPurgeSelected->setEnabled(!DBGrid1->selectionModel()->selectedRows().isEmpty()); });
}

// Turns the two boxes into the selection that the grid and Purge All work from. Later edits to the
// boxes change nothing until GO is pressed again, because the purges read m_selection and m_lines
// and not the text.
void itemHistoryPurge::go()
{
    // This check has to come first: toInt() gives 0 for text that is not a number, so unchecked
    // input would be taken for item or customer 0. The focus goes to the box that was refused.
    if (const auto refused = checkPurgeNumbers(Text1->text(), Text2->text())) {
        m_session.interaction().message(refused->text, refused->title, Buttons::Ok);
        (refused->customerBox ? Text2 : Text1)->setFocus();
        return;
    }
    PurgeSelection s;
    s.item = Text1->text().trimmed().toInt();
    // An asterisk leaves the customer at its default instead of converting it. With item 1234 and
    // customer *, only s.item is set.
    if (Text2->text().trimmed() != QLatin1String("*")) s.customer = Text2->text().trimmed().toInt();
    const PurgeLabels labels = purgeLabels(m_session.mainDb(), s.item, Text2->text());
    lblItem->setText(labels.item);
    lblCustomer->setText(labels.customer);
    lblItem->show();
    lblCustomer->show();
    // Stored only after the labels have been read. If that read throws, the earlier selection and
    // its lines stay in place together.
    m_selection = s;
    showLines();
}

// Reads the lines of the last GO again and fills the grid from them, one table row for each
// element. purgeSelected() finds a line by its row number, so the table must not be sorted or
// filtered apart from m_lines.
void itemHistoryPurge::showLines()
{
    m_lines = m_selection ? trackingLines(m_session.mainDb(), *m_selection) : std::vector<TrackingLine>{};
    DBGrid1->setRowCount(static_cast<int>(m_lines.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const TrackingLine& l = m_lines[r];
        // The order of these texts must follow the seven header labels set in the constructor,
        // since the column number is the only link between them.
        const QString texts[] = {QString::number(l.item),
                                 value::numberText(l.quantity),
                                 l.invoiceDate.toString(QStringLiteral("MM/dd/yyyy")),
                                 QString::number(l.customer),
                                 QString::number(l.invoice),
                                 l.code,
                                 value::numberText(l.price)};
        for (int c = 0; c < 7; ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    cmdPurgeAll->setEnabled(!m_lines.empty());
    // Refilling replaces the cells, so a selection made earlier no longer says anything about the
    // new lines. The button comes back when a row is selected again.
    cmdPurgeSelected->setEnabled(false);
}

// Passed as a callback to purgeLines() and purgeAll(), which supply the statement text. The trap
// sits inside the callback so that a log error ends here and does not unwind through the purge
// that called it.
void itemHistoryPurge::log(const QString& statement)
{
    // A log that cannot be written is told; the purge goes on.
    trapErrors(
        m_session.interaction(),
        [&] { writePurgeLog(m_session.settings.dataFolder, statement, QDateTime::currentDateTime()); },
        [this](const Error& e) {
            m_session.interaction().message(
                e.description(), QStringLiteral("Write Log Error: %1").arg(e.number()), Buttons::Ok);
        });
}

void itemHistoryPurge::purgeSelected()
{
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete these selected items?"),
            QStringLiteral("Confirm Item Sales Delete"), Buttons::YesNo, Icon::Question,
            Answer::No) != Answer::Yes)
        return;
    // The lines are copied out of m_lines by row number before anything is deleted. showLines()
    // replaces m_lines, so it may run only after purgeLines() has finished with them.
    std::vector<TrackingLine> chosen;
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        if (index.row() < static_cast<int>(m_lines.size())) chosen.push_back(m_lines[index.row()]);
    purgeLines(m_session.mainDb(), chosen, [this](const QString& s) { log(s); });
    m_session.interaction().message(QStringLiteral("Selected records were deleted"),
                                    QStringLiteral("Purge Selected"), Buttons::Ok);
    showLines();
}

// Deletes by the stored selection and not by the rows on display. Lines that came to match after
// the grid was filled therefore fall under the same selection.
void itemHistoryPurge::purgeEverything()
{
    // m_selection is empty until the first successful GO, and the dereference below needs it set.
    if (!m_selection) return;
    if (m_session.interaction().message(QStringLiteral("OK to purge all displayed item sales records ?"),
                                        QStringLiteral("Purge All"), Buttons::OkCancel, Icon::Question,
                                        Answer::Cancel) != Answer::Ok)
        return;
    purgeAll(m_session.mainDb(), *m_selection, [this](const QString& s) { log(s); });
    m_session.interaction().message(QStringLiteral("Records were deleted"), QStringLiteral("Purge All"),
                                    Buttons::Ok);
    showLines();
    cmdPurgeAll->setEnabled(true); // it stays, as the statement of the last GO does
}

// ---- Sort numbers

void SortNumbersWindow::addStatusLines(QVBoxLayout* outer)
{
    // run() writes to both labels, so a derived window must call this in its constructor before
    // its buttons can start a run. They start hidden and appear with the first run.
    lblItem = named(new QLabel(QStringLiteral("Processing Item ..."), this), "lblItem");
    lblRecords = named(new QLabel(QStringLiteral("Records processed ..."), this), "lblRecords");
    lblItem->hide();
    lblRecords->hide();
    outer->addWidget(lblItem);
    outer->addWidget(lblRecords);
}

// Renumbers the items by the given key and returns true only when that went through and the user
// was told. On an Error it returns false, and the callers then leave their dialog open for another
// try.
bool SortNumbersWindow::run(SortKey key, const QString& completeTitle)
{
    lblItem->show();
    lblRecords->show();
    lblItem->setText(QStringLiteral("Updating Records ... please wait"));
    // The renumbering runs in this same thread and the event loop does not turn meanwhile. Without
    // an immediate repaint the waiting text would not appear until the work was over.
    lblItem->repaint();
    int numbered = 0;
    const bool ran = trapErrors(m_session.interaction(), [&] {
        // The items to this workstation alone while they are numbered: its own shared connection
        // would count against it, so it steps aside for the run.
        Session::MainDbRelease released(m_session);
        // The order of these two locals matters at the end as well as the start. Locals are
        // destroyed in reverse, so the exclusive connection goes before the release object does,
        // also when renumberItems() throws.
        auto sole = db::Database::open(m_session.settings.mainDbPath, db::OpenMode::Exclusive);
        numbered = renumberItems(*sole, key);
    });
    if (!ran) return false;
    lblRecords->setText(QStringLiteral("Records processed: %1").arg(numbered));
    m_session.interaction().message(QStringLiteral("Processing Complete"), completeTitle, Buttons::Ok);
    return true;
}

frmReseq::frmReseq(Session& session, QWidget* parent) : SortNumbersWindow(session, parent)
{
    setObjectName(QStringLiteral("frmReseq"));
    setWindowTitle(QStringLiteral("Resequence Inventory"));
    auto* outer = new QVBoxLayout(this);
    auto* text =
        new QLabel(QStringLiteral("This will reassign the Sort Number field in all items separating them "
                                  "by 100.  Do you wish to proceed ?"),
                   this);
    text->setWordWrap(true);
    outer->addWidget(text);
    addStatusLines(outer);
    cmdYes = named(new QPushButton(QStringLiteral("&Yes"), this), "cmdYes");
    cmdNo = named(new QPushButton(QStringLiteral("&No"), this), "cmdNo");
    // Enter therefore answers No, and the sort numbers stay as they are unless Yes is chosen on
    // purpose.
    cmdNo->setDefault(true);
    outer->addLayout(common::buttonRow({cmdYes, cmdNo}));
    connect(cmdYes, &QPushButton::clicked, this, [this] {
        // Both buttons are off during the run so that a second click cannot start another or close
        // the dialog under it. They are switched on again whatever the result, which is what
        // allows a retry after a failed run.
        cmdYes->setEnabled(false);
        cmdNo->setEnabled(false);
        if (run(SortKey::Present, QStringLiteral("Resequence Complete"))) accept();
        cmdYes->setEnabled(true);
        cmdNo->setEnabled(true);
    });
    connect(cmdNo, &QPushButton::clicked, this, &QDialog::reject);
}

frmResort::frmResort(Session& session, QWidget* parent) : SortNumbersWindow(session, parent)
{
    setObjectName(QStringLiteral("frmResort"));
    setWindowTitle(QStringLiteral("Set Sort Numbers"));
    auto* outer = new QVBoxLayout(this);
    // The position of a caption decides the sort key, because chosen() turns the button's index
    // into a SortKey. Reordering or inserting a caption means changing the enumeration to match.
    const char* captions[] = {"Sales Category | Price Class | Item Description",
                              "Sales Category | Item Description",
                              "Item Description",
                              "Item Number",
                              "Sales Category | Item Number",
                              "Sales Category | ALT Section | Item Description",
                              "Sales Category | Price Class Description  | Item Description"};
    for (int i = 0; i < 7; ++i) {
        Option1[i] = named(new QRadioButton(QString::fromLatin1(captions[i]), this),
                           QStringLiteral("Option1_%1").arg(i));
        outer->addWidget(Option1[i]);
    }
    // The preset follows the setting: with itemSequenceOnAdd on it is index 3, Item Number,
    // otherwise index 1, Sales Category and Item Description. One button is thus checked from the
    // start.
    Option1[session.settings.itemSequenceOnAdd ? 3 : 1]->setChecked(true);
    addStatusLines(outer);
    cmdContinue = named(new QPushButton(QStringLiteral("Continue"), this), "cmdContinue");
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    outer->addLayout(common::buttonRow({cmdContinue, cmdExit}));
    connect(cmdContinue, &QPushButton::clicked, this, [this] {
        if (m_session.interaction().message(QStringLiteral("Are you sure ?"),
                                            QStringLiteral("Update Sort Numbers"), Buttons::YesNo,
                                            Icon::Question, Answer::No) != Answer::Yes) {
            m_session.interaction().message(QStringLiteral("Processing Cancelled"), QStringLiteral("Cancel"),
                                            Buttons::Ok);
            return;
        }
        cmdContinue->setEnabled(false);
        cmdExit->setEnabled(false);
        if (run(chosen(), QStringLiteral("Re-Sort Complete"))) accept();
        cmdContinue->setEnabled(true);
        cmdExit->setEnabled(true);
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

// Maps the checked button to its key by adding one to the index, so the keys in use run from 1 to
// 7. Item Number, at index 3, becomes the SortKey with value 4.
SortKey frmResort::chosen() const
{
    for (int i = 0; i < 7; ++i)
        if (Option1[i]->isChecked()) return static_cast<SortKey>(i + 1);
    // Reached only with no button checked, which the preset in the constructor rules out in normal
    // use.
    return SortKey::CategoryDescription;
}

// ---- Stamped Inventory Maintenance

stampedInventory::stampedInventory(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("stampedInventory"));
    setWindowTitle(QStringLiteral("Stamped Inventory Maintenance"));
    auto* outer = new QVBoxLayout(this);
    auto* stateRow = new QHBoxLayout;
    stateRow->addWidget(new QLabel(QStringLiteral("State ="), this));
    Combo1 = named(new QComboBox(this), "Combo1");
    stateRow->addWidget(Combo1, 1);
    outer->addLayout(stateRow);
    DBGrid1 = named(new QTableWidget(0, 4, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("State"), QStringLiteral("Item  "),
                                        QStringLiteral("Description"), QStringLiteral("OnHand")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(2, 240);
    DBGrid1->setMinimumSize(560, 260);
    outer->addWidget(DBGrid1);
    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* panel = new QHBoxLayout(Frame2);
    lblPrompt = named(new QLabel(Frame2), "lblPrompt");
    QFont bold = lblPrompt->font();
    bold.setBold(true);
    lblPrompt->setFont(bold);
    lblItem = named(new QLabel(Frame2), "lblItem");
    txtQuantity = named(new QLineEdit(Frame2), "txtQuantity");
    cmdOK = named(new QPushButton(QStringLiteral("OK"), Frame2), "cmdOK");
    panel->addWidget(lblPrompt);
    panel->addWidget(lblItem);
    panel->addWidget(txtQuantity);
    panel->addWidget(cmdOK);
    Frame2->hide();
    outer->addWidget(Frame2);
    cmdAdd = named(new QPushButton(QStringLiteral("Add Item"), this), "cmdAdd");
    cmdAdjust = named(new QPushButton(QStringLiteral("Adjust Item"), this), "cmdAdjust");
    cmdDelete = named(new QPushButton(QStringLiteral("Delete Item"), this), "cmdDelete");
    cmdList = named(new QPushButton(QStringLiteral("List Items"), this), "cmdList");
    cmdRefresh = named(new QPushButton(QStringLiteral("Refresh"), this), "cmdRefresh");
    cmdReset = named(new QPushButton(QStringLiteral("Reset"), this), "cmdReset");
    cmdExit = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    // Without this, Enter in the quantity box could also press a button of this row, such as Add
    // Item or Delete Item.
    for (QPushButton* b : {cmdAdd, cmdAdjust, cmdDelete, cmdList, cmdRefresh, cmdReset, cmdExit})
        b->setAutoDefault(false);
    outer->addLayout(
        common::buttonRow({cmdAdd, cmdAdjust, cmdDelete, cmdList, cmdRefresh, cmdReset, cmdExit}));
    // Trapped inside the constructor so that an Error from the database does not abort the
    // construction: the dialog still gets its connections below. The combo box must be filled
    // before loadData(), which reads the chosen state from it.
    trapErrors(session.interaction(), [this] {
        for (const StateEntry& e : stampedStateEntries(m_session.mainDb()))
            Combo1->addItem(e.text, e.taxCode);
        Combo1->setCurrentIndex(0);
        loadData();
    });
    // Wraps a member function in a handler with its own trap. The inner lambda captures this and
    // the member pointer by value, since it outlives the constructor's local variables.
    const auto trapped = [this](void (stampedInventory::*step)()) {
        return [this, step] { trapErrors(m_session.interaction(), [this, step] { (this->*step)(); }); };
    };
    connect(cmdAdd, &QPushButton::clicked, this, trapped(&stampedInventory::add));
    connect(cmdAdjust, &QPushButton::clicked, this, trapped(&stampedInventory::adjust));
    connect(cmdDelete, &QPushButton::clicked, this, trapped(&stampedInventory::deleteItem));
    // Connected without the wrapper because list() catches the Error of a report itself and shows
    // it as a print error.
    connect(cmdList, &QPushButton::clicked, this, [this] { list(); });
    connect(cmdRefresh, &QPushButton::clicked, this, trapped(&stampedInventory::loadData));
    connect(cmdReset, &QPushButton::clicked, this, trapped(&stampedInventory::closePanel));
    connect(cmdOK, &QPushButton::clicked, this, trapped(&stampedInventory::ok));
    connect(txtQuantity, &QLineEdit::returnPressed, this, trapped(&stampedInventory::ok));
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, [this] {
        const bool any = !DBGrid1->selectionModel()->selectedRows().isEmpty();
        cmdAdjust->setEnabled(any);
        cmdDelete->setEnabled(any);
    });
}

// Gives the tax code of the chosen state, or nothing for the first entry and for an empty list,
// where the index is -1. loadData() and list() accept having no state, while adding an item
// requires one.
std::optional<std::int32_t> stampedInventory::chosenState() const
{
    if (Combo1->currentIndex() <= 0) return std::nullopt;
    return Combo1->currentData().toInt(); // the entry's own tax code, not its place in the list
}

// Reads the rows for the chosen state and rebuilds the grid so that table row r is again
// m_rows[r]. adjust(), ok() and deleteItem() depend on that match to find the item and tax code.
// The combo box has no handler of its own here, so a newly chosen state shows after Refresh or
// another reload.
void stampedInventory::loadData()
{
    m_rows = stampedRows(m_session.mainDb(), chosenState());
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const StampedRow& row = m_rows[r];
        const QString texts[] = {row.state, QString::number(row.item), row.description,
                                 value::numberText(row.onHand)};
        // The table takes ownership of each new cell item and deletes the one it replaces, so
        // repeated reloads need no cleanup.
        for (int c = 0; c < 4; ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    DBGrid1->clearSelection();
    // Set by hand because the selection signal comes only when the selection changes. On the first
    // load nothing was selected, so no signal would switch these off.
    cmdAdjust->setEnabled(false);
    cmdDelete->setEnabled(false);
}

// Chooses an item and opens the quantity panel; nothing is written until ok(). Cancelling the
// prompt or the lookup returns before the panel or m_item has been touched.
void stampedInventory::add()
{
    if (!chosenState()) {
        m_session.interaction().message(QStringLiteral("Please select a state"), QStringLiteral("Add Item"),
                                        Buttons::Ok);
        return;
    }
    // The pattern lives in the session's settings and would otherwise still hold what an earlier
    // lookup left there.
    m_session.settings.alphaPattern.clear();
    if (!common::alphaPrompt::ask(m_session.interaction(), m_session.settings)) return;
    const auto chosen = items::InvLookupItem::run(m_session, this, {QStringLiteral("Stamped")});
    if (!chosen) return;
    const auto item =
        m_session.mainDb().first(QStringLiteral("SELECT Description FROM Inventory WHERE Item_Number = :i"),
                                 {{QStringLiteral(":i"), chosen->itemNumber}});
    if (!item) {
        m_session.interaction().message(QStringLiteral("Item lookup error"), QStringLiteral("Item Error"),
                                        Buttons::Ok);
        return;
    }
    // ok() serves both adding and adjusting, and this flag tells it which. The item number is kept
    // in m_item because a new item has no row in the grid to read it from.
    m_adding = true;
    m_item = chosen->itemNumber;
    lblPrompt->setText(QStringLiteral("ADD ITEM: ") +
                       value::toText(item->value(QStringLiteral("Description"))) +
                       QStringLiteral("  QTY = "));
    lblItem->setText(QString::number(m_item));
    Frame2->show();
    txtQuantity->clear();
    txtQuantity->setFocus();
}

void stampedInventory::adjust()
{
    const int row = DBGrid1->currentRow();
    // currentRow() is -1 when there is no current cell, and the upper bound guards the access to
    // m_rows.
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
    m_adding = false;
    // From here until closePanel(), Escape closes the panel and not the dialog; see reject().
    m_escapeResets = true;
    lblPrompt->setText(QStringLiteral("ADJUST ITEM: ") + m_rows[row].description +
                       QStringLiteral("  QTY = "));
    lblItem->setText(QString::number(m_rows[row].item));
    Frame2->show();
    txtQuantity->clear();
    txtQuantity->setFocus();
}

// Finishes what add() or adjust() began. A refusal leaves the panel open with the typed quantity,
// so the user can correct it, and only a completed write goes on to closePanel().
void stampedInventory::ok()
{
    const auto quantity = stampedQuantity(txtQuantity->text());
    // The result holds either a refusal or the number. The refusal must be ruled out first,
    // because std::get throws when the variant holds the other type.
    if (const auto* refused = std::get_if<StampedRefusal>(&quantity)) {
        m_session.interaction().message(refused->text, refused->title, Buttons::Ok);
        txtQuantity->setFocus();
        return;
    }
    const double q = std::get<double>(quantity);
    if (!m_adding) {
        const int row = DBGrid1->currentRow();
        if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
        adjustStamped(m_session.mainDb(), m_rows[row].item, m_rows[row].taxCode, q);
        closePanel();
        return;
    }
    // The state is read again because the combo box stays usable while the panel is open. The item
    // goes to the state shown when OK is pressed, which may differ from the one shown when Add
    // Item was pressed.
    const auto state = chosenState();
    if (!state) {
        m_session.interaction().message(QStringLiteral("Please select a state"),
                                        QStringLiteral("Invalid State"), Buttons::Ok);
        return;
    }
    if (const auto refused = addStamped(m_session.mainDb(), m_item, *state, q)) {
        m_session.interaction().message(refused->text, refused->title, Buttons::Ok);
        return;
    }
    closePanel();
}

// The common way out of the panel, for Reset and for a completed OK. The flag is cleared before
// the reload, so a failing read does not leave Escape tied to a panel that is already hidden.
void stampedInventory::closePanel()
{
    Frame2->hide();
    m_escapeResets = false;
    loadData();
}

void stampedInventory::deleteItem()
{
    // The rows are taken before the question is asked, and m_rows stays unchanged throughout the
    // loop, so the indexes remain valid until the reload. The reload follows either answer.
    const auto selected = DBGrid1->selectionModel()->selectedRows();
    if (m_session.interaction().message(QStringLiteral("OK to delete item(s) ?"),
                                        QStringLiteral("Confirm Stamped Inventory Delete"), Buttons::YesNo,
                                        Icon::Question, Answer::No) == Answer::Yes)
        for (const QModelIndex& index : selected)
            if (index.row() < static_cast<int>(m_rows.size()))
                deleteStamped(m_session.mainDb(), m_rows[index.row()].item, m_rows[index.row()].taxCode);
    loadData();
}

// Prints the stamped stock, narrowed to the state in the combo box. For tax code 12 the selection
// becomes {inventory_stamped.taxcode} = 12 and the heading carries the entry's text; without a
// state the heading reads ALL STATES.
void stampedInventory::list()
{
    const QString file =
        files::withSlash(m_session.settings.dataFolder) + QStringLiteral("Inventory_Stamped.rpt");
    const auto state = chosenState();
    const QString selection =
        state ? QStringLiteral("{inventory_stamped.taxcode} = %1").arg(*state) : QString();
    const QString text =
        state ? QStringLiteral("Selection: ") + Combo1->currentText() : QStringLiteral("ALL STATES");
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    try {
        report::ReportControl control = common::reportControl(m_session);
        control.setReportFileName(file);
        control.setSelectionFormula(selection);
        // The heading sits between single quotes in the formula, so a quote within it is doubled
        // or it would end the text early: O'Neil becomes O''Neil. The copy is needed because
        // replace() changes the string it is called on and text is const.
        control.setFormula(0, QStringLiteral("selectionText='%1'")
                                  .arg(QString(text).replace(QLatin1Char('\''), QStringLiteral("''"))));
        control.run();
    } catch (const Error& e) {
        report::showPrintError(m_session.interaction(), e.number(), {},
                               QStringLiteral("An error occurred during printing"));
    }
}

// QDialog calls this for Escape and also when the window is closed by its frame. With an
// adjustment open, both press Reset and leave the dialog up; the Exit button calls accept() and so
// does not pass through here.
void stampedInventory::reject()
{
    if (m_escapeResets) {
        cmdReset->click();
        return;
    }
    QDialog::reject();
}

// ---- Restore Backup MSA Inventory

quarterRestore::quarterRestore(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("quarterRestore"));
    setWindowTitle(QStringLiteral("Restore Backup MSA Inventory"));
    auto* outer = new QVBoxLayout(this);
    auto* files = named(new QGroupBox(QStringLiteral("Select Backup File to Restore From"), this), "Frame1");
    auto* fileBox = new QVBoxLayout(files);
    File1 = named(new QListWidget(files), "File1");
    File1->setMinimumSize(360, 180);
    fileBox->addWidget(File1);
    const auto& kinds = restoreKinds();
    for (int i = 0; i < 5; ++i) {
        // Button i stands for entry i of restoreKinds(), here for its caption and later for its
        // file pattern and layout. These buttons have a different parent from the target buttons
        // below, so each set is exclusive on its own.
        optKind[i] = named(new QRadioButton(kinds[i].caption, files), QStringLiteral("optKind%1").arg(i));
        fileBox->addWidget(optKind[i]);
        // A change of kind toggles two buttons, one off and one on. Listing only for the one
        // switched on reads the folder once, for the new kind.
        connect(optKind[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on) listFiles();
        });
    }
    outer->addWidget(files);
    auto* targets = named(new QGroupBox(QStringLiteral("Restore to "), this), "Frame2");
    auto* targetBox = new QHBoxLayout(targets);
    const char* captions[] = {"Quarter Ending", "Counted", "Current On Hand"};
    for (int i = 0; i < 3; ++i) {
        optTarget[i] = named(new QRadioButton(QString::fromLatin1(captions[i]), targets),
                             QStringLiteral("optTarget%1").arg(i));
        targetBox->addWidget(optTarget[i]);
    }
    optTarget[1]->setChecked(true);
    outer->addWidget(targets);
    cmdProcess = named(new QPushButton(QStringLiteral("Process"), this), "cmdProcess");
    cmdView = named(new QPushButton(QStringLiteral("View File"), this), "cmdView");
    cmdEnable = named(new QPushButton(QStringLiteral("Enable Reporting"), this), "cmdEnable");
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    for (QPushButton* b : {cmdProcess, cmdView, cmdEnable, cmdExit})
        b->setAutoDefault(false);
    outer->addLayout(common::buttonRow({cmdProcess, cmdView, cmdEnable, cmdExit}));
    // Checked only now, with the toggled handler connected and File1 built, because this call is
    // what fills the list for the first time.
    optKind[0]->setChecked(true);
    if (!QDir(m_session.settings.dataFolder).exists()) {
        m_session.interaction().message(
            QStringLiteral("76  Path not found or path contains invalid characters.\r\n\r\n") +
                m_session.settings.dataFolder,
            QStringLiteral("Error"), Buttons::Ok);
        // A hidden list counts as no selection in chosenFile(), so Process and View File then ask
        // for a file and go no further.
        File1->hide();
    }
    connect(cmdProcess, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { process(); }); });
    connect(cmdView, &QPushButton::clicked, this, [this] { view(); });
    connect(cmdEnable, &QPushButton::clicked, this, [this] {
        // Only the flag in the session's settings is set; no file needs to be selected and no
        // stock is touched.
        m_session.settings.quarterlyReportingEnabled = true;
        m_session.interaction().message(QStringLiteral("Quarterly Reporting Has Been Enabled"),
                                        QStringLiteral("Enable Reporting"), Buttons::Ok);
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
}

int quarterRestore::kindIndex() const
{
    for (int i = 0; i < 5; ++i)
        if (optKind[i]->isChecked()) return i;
    return 0;
}

void quarterRestore::listFiles()
{
    // Clearing also drops the selected file. A file picked under one kind can therefore not be
    // processed with the layout of another.
    File1->clear();
    // Only the data folder's own regular files are offered; a name that has become a link since it was
    // listed is refused in words when it is restored.
    const QString& pattern = restoreKinds()[kindIndex()].pattern;
    File1->addItems(
        files::regularFiles(m_session.settings.dataFolder, {pattern}, m_session.settings.dataFolder));
}

std::optional<QString> quarterRestore::chosenFile()
{
    // isHidden() is true only for a widget that was itself hidden, which here means the data
    // folder was not found when the dialog was built.
    if (!File1->currentItem() || File1->isHidden()) {
        m_session.interaction().message(QStringLiteral("Please select a file"),
                                        QStringLiteral("File Selection"), Buttons::Ok);
        return std::nullopt;
    }
    return files::withSlash(m_session.settings.dataFolder) + File1->currentItem()->text();
}

// Restores the chosen file in fixed stages: confirm, take the restore lock, read, parse, show the
// notices, write. Each stage before the write returns on refusal or failure, so the stock is as it
// was unless restoreInventory() is reached.
void quarterRestore::process()
{
    const auto path = chosenFile();
    if (!path) return;
    if (m_session.interaction().message(QStringLiteral("Are you sure ?"),
                                        QStringLiteral("Restore from: ") + *path, Buttons::YesNo,
                                        Icon::Question, Answer::No) != Answer::Yes)
        return;
    // Declared outside the try block so that the lock lives until the function returns. Inside it,
    // the lock object would be gone before the file was read or the stock written.
    db::RecordLock alone;
    try {
        alone = holdStockRestore(m_session.mainDb());
    } catch (const Error& e) {
        // Only a lock held elsewhere gets the friendly message. Any other Error is passed on to
        // the trap around the Process button.
        if (e.number() != err::RecordLocked) throw;
        m_session.interaction().message(QStringLiteral("Stock is being restored on another workstation. Try "
                                                       "again when it has finished."),
                                        QStringLiteral("MSA Inventory Restore"), Buttons::Ok,
                                        Icon::Exclamation);
        return;
    }
    // The whole file is read and checked before anything is written.
    const auto source = common::OpenedImport::open(*path, m_session.settings.dataFolder);
    if (const auto& refusal = source.refusal()) {
        m_session.interaction().message(*refusal, QStringLiteral("MSA Inventory Restore"), Buttons::Ok,
                                        Icon::Critical);
        return;
    }
    QByteArray contents;
    // An empty string means that the file was read. Failing to open and failing to read both fill
    // it, so one message below covers the two.
    QString unread;
    try {
        if (!source.isOpen())
            unread = QString::fromLocal8Bit(std::strerror(source.error()));
        else
            contents = source.readAll();
    } catch (const Error& e) {
        unread = e.description();
    }
    if (!unread.isEmpty()) {
        m_session.interaction().message(QStringLiteral("%1 cannot be read (%2). Nothing was changed.")
                                            .arg(QFileInfo(*path).fileName(), unread),
                                        QStringLiteral("MSA Inventory Restore"), Buttons::Ok, Icon::Critical);
        return;
    }
    const RestoreLayout layout = restoreKinds()[kindIndex()].layout;
    const RestoreFile file = readRestoreFile(contents, layout, QFileInfo(*path).fileName());
    // Nothing is zeroed unless the whole file reads.
    if (!file.refusals.isEmpty()) {
        m_session.interaction().message(file.refusals.join(QStringLiteral("\r\n")),
                                        QStringLiteral("MSA Inventory Restore"), Buttons::Ok, Icon::Critical);
        return;
    }
    // A Yes to the question silences the remaining Item Not Found boxes of this run only.
    // Promotion notices and doubled lines are still told.
    bool quiet = false;
    constexpr qsizetype kDoubledNamed = 20;
    QStringList doubled;
    qsizetype doubledCount = 0;
    // The notices are shown before the write, but none of them stops it: the loop has no way out,
    // and the restore follows once the last box is closed.
    for (const RestoreNotice& n : restoreNotices(m_session.mainDb(), file, layout)) {
        const QString line = n.line.itemField + QLatin1Char(' ') + n.line.description;
        if (n.kind == RestoreNotice::Kind::PromotionNotRestored) {
            m_session.interaction().message(QStringLiteral("Promo 3 Item Not Restored\r\n\r\n") + line,
                                            QStringLiteral("Item Error"), Buttons::Ok);
        } else if (n.kind == RestoreNotice::Kind::DoubledLine) {
            // A run writes an item once for each of its promotions: one box tells them all.
            if (doubled.size() < kDoubledNamed)
                doubled << QStringLiteral("Line %1 (as line %2): ")
                                   .arg(n.line.lineNumber)
                                   .arg(n.line.sameAsLine) +
                               line;
            ++doubledCount;
        } else if (!quiet) {
            quiet =
                m_session.interaction().message(QStringLiteral("Item Not Found\r\n\r\n") + line +
                                                    QStringLiteral("\r\n\r\nSupress further warnings ?"),
                                                QStringLiteral("Item Error"), Buttons::YesNo) == Answer::Yes;
        }
    }
    if (doubledCount > 0) {
        if (doubledCount > doubled.size())
            doubled << QStringLiteral("and %1 more").arg(doubledCount - doubled.size());
        m_session.interaction().message(QStringLiteral("Doubled Lines Taken Once\r\n\r\n") +
                                            doubled.join(QStringLiteral("\r\n")) +
                                            QStringLiteral("\r\n\r\nEach repeats an earlier line of its item "
                                                           "with the same quantity."),
                                        QStringLiteral("Item Error"), Buttons::Ok);
    }
    // In the order of the target buttons, since the index of the checked button picks the entry.
    // The fallback, Counted, is the same choice the constructor presets.
    const RestoreTarget targets[] = {RestoreTarget::QuarterEnding, RestoreTarget::Counted,
                                     RestoreTarget::OnHand};
    RestoreTarget target = RestoreTarget::Counted;
    for (int i = 0; i < 3; ++i)
        if (optTarget[i]->isChecked()) target = targets[i];
    restoreInventory(m_session.mainDb(), file, layout, target, m_session.settings.signedOnUserNumber);
    m_session.interaction().message(QStringLiteral("Inventory Restored"), QStringLiteral("MSA Inventory Restore"),
                                    Buttons::Ok);
}

// Opens the chosen file in the desktop's viewer without reading or restoring anything. An Error
// from starting the program is shown with its number and description, and the dialog stays open.
void quarterRestore::view()
{
    const auto path = chosenFile();
    if (!path) return;
    // The desktop's own viewer takes the place of the one the file was once opened in.
    trapErrors(
        m_session.interaction(), [&] { startProgram(QStringLiteral("/usr/bin/xdg-open"), {*path}); },
        [this](const Error& e) {
            m_session.interaction().message(QStringLiteral("%1  %2").arg(e.number()).arg(e.description()),
                                            QStringLiteral("Error"), Buttons::Ok);
        });
}

} // namespace kx::stock
