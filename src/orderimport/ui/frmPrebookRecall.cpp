/*
 * Shows pre-books in a grid whose row numbers double as indexes into m_rows, the rows last read
 * from the database. setData rebuilds both together, and selection, cell saving and deletion all
 * go back from a grid row to its m_rows entry to find the Prebook_ID. The column table decides
 * which field a cell shows and whether it may be typed in. Filling the grid, unlocking it and
 * rewriting a cell would each look like a user's edit to the cellChanged slot, so those steps run
 * with the grid's signals blocked.
 */
#include "orderimport/ui/frmPrebookRecall.h"

#include "common/ui/dialog_support.h"
#include "customers/ui/customer_file_hold.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::orderimport
{

namespace rv = rowValue;

namespace
{
// One grid column: its heading, the row field it reads and saves, and whether Change unlocks it
// for typing.
struct Column {
    const char* caption;
    const char* field;
    bool changeable;
};
// The position here is the grid's column number, so captions, cell texts and saves stay in step
// when an entry is moved or added. Column 5, for example, is "Qty": a text typed there is saved to
// PB_Qty, while column 9, "Order #", stays read-only even after Change.
const Column kColumns[] = {
    {"Item  ", "Item_Number", false},       {"Description", "Description", false},
    {"Cust #", "C_Number", true},           {"Customer", "C_Name", false},
    {"Ship Date", "PB_Ship_Date", true},    {"Qty", "PB_Qty", true},
    {"", "PB_DeliveryCode", true},          {"Promotion", "Promotion_Number", true},
    {"Message", "PB_Message", true},        {"Order #", "Order_Number", false},
    {"Invoice #", "Invoice_Number", false}, {"Create", "PB_AddAsNewOrder", true},
    {"Prompt", "PB_PromptAtOrder", true},   {"Price (Zero for Calc)", "PB_Price", true},
    {"Discount", "PB_Discount", true},      {"Option", "PB_Option", true},
    {"Vendor", "Vendor_Number", false}};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

// Used both for the first fill and for rewriting a cell after an edit, so a saved value looks the
// same as a loaded one. The two flag fields read "Yes" or "No", and a ship date gets a fixed
// format instead of its plain text.
QString cellText(const db::Row& row, const QString& field)
{
    if (field == QLatin1String("PB_Ship_Date"))
        return value::formatDate(rv::date(row, field), QStringLiteral("mm/dd/yyyy"));
    if (field == QLatin1String("PB_AddAsNewOrder") || field == QLatin1String("PB_PromptAtOrder"))
        return rv::flag(row, field) ? QStringLiteral("Yes") : QStringLiteral("No");
    return rv::asText(row, field);
}

} // namespace

// Builds the widgets, connects them and then loads the rows. setData comes last because it reads
// the sort buttons, fills DBGrid1 and may disable Command2, so these must exist by then.
frmPrebookRecall::frmPrebookRecall(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmPrebookRecall"));
    setWindowTitle(QStringLiteral("Prebook Recall / Edit / Delete"));
    // Its grid names each pre-book's customer: a route's stops are not renumbered while it is open.
    customers::holdCustomerFileWhileOpen(*this, session);
    DBGrid1 = named(new QTableWidget(0, kColumnCount, this), "DBGrid1");
    QStringList captions;
    for (const Column& c : kColumns)
        captions << QString::fromLatin1(c.caption);
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    // Typing is off until change() sets other triggers. The item flags set in setData lock the
    // cells as well, so change() has to lift both.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* sorts = new QGroupBox(this);
    Option1 = named(new QRadioButton(QStringLiteral("Item"), sorts), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Customer"), sorts), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Ship Date"), sorts), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("Promotion"), sorts), "Option4");
    // Checked in code, which emits no clicked signal; the first load comes from the setData call
    // at the end.
    Option1->setChecked(true);
    auto* sortLayout = new QVBoxLayout(sorts);
    for (QRadioButton* o : {Option1, Option2, Option3, Option4}) {
        sortLayout->addWidget(o);
        // clicked fires once for the button pressed. toggled would also fire for the button being
        // switched off and load the rows twice.
        connect(o, &QRadioButton::clicked, this, &frmPrebookRecall::setData);
    }
    Command4 = named(new QPushButton(QStringLiteral("Change"), this), "Command4");
    Command2 = named(new QPushButton(QStringLiteral("Delete"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    // Push buttons in a QDialog are auto-default, so without this an Enter pressed in the window
    // could trigger Change or Delete.
    for (QPushButton* b : {Command4, Command2, Command1})
        b->setAutoDefault(false);
    auto* side = new QVBoxLayout;
    side->addWidget(sorts);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(DBGrid1, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(common::buttonRow({Command4, Command2, Command1}));
    resize(1100, 500);

    connect(Command4, &QPushButton::clicked, this, &frmPrebookRecall::change);
    connect(Command2, &QPushButton::clicked, this, &frmPrebookRecall::deleteChosen);
    connect(Command1, &QPushButton::clicked, this, &frmPrebookRecall::accept);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { rowChanged(row); });
    connect(DBGrid1, &QTableWidget::cellChanged, this, &frmPrebookRecall::cellChanged);
    setData();
}

// Reads the pre-books again in the chosen order and rebuilds the grid. It serves the opening, each
// change of sort and the reload after a delete. The selection is dropped, since row numbers may
// now mean other pre-books, while m_changeable survives, so an unlocked grid stays unlocked.
void frmPrebookRecall::setData()
{
    trapErrors(m_session.interaction(), [this] {
        const PrebookSort sort = Option2->isChecked()   ? PrebookSort::Customer
                                 : Option3->isChecked() ? PrebookSort::ShipDate
                                 : Option4->isChecked() ? PrebookSort::Promotion
                                                        : PrebookSort::Item;
        // Assigned before the grid is touched: if the query throws, the old rows and the old grid
        // remain and still match.
        m_rows = recallPrebooks(m_session.mainDb(), sort);
        m_filling = true;
        // Holds back cellChanged and currentCellChanged while items are replaced; otherwise
        // filling could reach the save and selection slots.
        const QSignalBlocker quiet(DBGrid1);
        DBGrid1->clearSelection();
        DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
        for (int r = 0; r < static_cast<int>(m_rows.size()); ++r)
            for (int c = 0; c < kColumnCount; ++c) {
                auto* item =
                    new QTableWidgetItem(cellText(m_rows[r], QString::fromLatin1(kColumns[c].field)));
                // New items are editable by default, so the flag is taken away where it does not
                // belong. After Change, the cells of changeable columns keep it.
                if (!m_changeable || !kColumns[c].changeable)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                DBGrid1->setItem(r, c, item);
            }
        m_filling = false;
        if (m_rows.empty()) Command2->setEnabled(false);
    });
}

// Follows the current cell. Each row it enters joins the selection and earlier ones are not
// removed: moving with the arrow keys from row 2 to row 4 leaves 2, 3 and 4 marked for Delete. A
// row of -1 means there is no current cell, and Delete is disabled.
void frmPrebookRecall::rowChanged(int row)
{
    if (row < 0) {
        Command2->setEnabled(false);
        return;
    }
    DBGrid1->selectionModel()->select(DBGrid1->model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Unlocks the grid for the rest of the window's life; nothing here sets m_changeable back. The
// flag covers rows loaded later, the loop those already shown.
void frmPrebookRecall::change()
{
    m_changeable = true;
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // setFlags makes the table report a changed cell. m_filling is false here, so without the
    // blocker each unlocked cell would be saved as if it had been typed in.
    const QSignalBlocker quiet(DBGrid1);
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        for (int c = 0; c < kColumnCount; ++c)
            if (kColumns[c].changeable)
                DBGrid1->item(r, c)->setFlags(DBGrid1->item(r, c)->flags() | Qt::ItemIsEditable);
}

// Saves one edited cell at once; there is no separate save step. The text is converted to the
// field's stored value, written under the row's Prebook_ID and then copied into m_rows.
void frmPrebookRecall::cellChanged(int row, int column)
{
    // The range check guards the m_rows lookup below, and the column test keeps read-only fields
    // from being written.
    if (m_filling || row < 0 || row >= static_cast<int>(m_rows.size()) || !kColumns[column].changeable)
        return;
    const QString field = QString::fromLatin1(kColumns[column].field);
    db::Row& shown = m_rows[static_cast<std::size_t>(row)];
    // The order matters: conversion and save can throw, and shown is updated after both. A refused
    // value therefore leaves the old one in m_rows, from which the cell is redrawn.
    const bool saved = trapErrors(m_session.interaction(), [&] {
        const QVariant stored = prebookCellValue(field, DBGrid1->item(row, column)->text());
        savePrebook(m_session.mainDb(), rv::whole(shown, QStringLiteral("Prebook_ID")), {{field, stored}});
        shown.set(field, stored);
    });
    // What the row holds now, whether the save took the typed value or refused it.
    const QSignalBlocker quiet(DBGrid1);
    // Rewriting the text also normalizes what was typed. With signals live, this setText would
    // call cellChanged again and save a second time.
    DBGrid1->item(row, column)->setText(cellText(shown, field));
    (void)saved;
}

// Deletes the selected pre-books after a confirmation; an answer other than Yes changes nothing.
void frmPrebookRecall::deleteChosen()
{
    Interaction& ui = m_session.interaction();
    trapErrors(ui, [this, &ui] {
        if (ui.message(QStringLiteral("Are you sure that you want to delete these selected prebooks?"),
                       QStringLiteral("Confirm Prebook Delete"), Buttons::YesNo, Icon::None,
                       Answer::No) != Answer::Yes)
            return;
        // Ids are gathered before the delete because the setData call below replaces m_rows, after
        // which the selected row numbers would no longer identify these pre-books.
        std::vector<std::int32_t> ids;
        for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
            ids.push_back(
                rv::whole(m_rows[static_cast<std::size_t>(index.row())], QStringLiteral("Prebook_ID")));
        deletePendingPrebooks(m_session.mainDb(), ui, ids);
        // Reached only if the delete did not throw; otherwise the grid and its selection stay as
        // they were.
        setData();
    });
}

} // namespace kx::orderimport
