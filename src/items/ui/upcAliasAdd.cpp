/*
 * Lists the additional UPCs of one item and lets the user add and delete them. Each change is
 * written to the main database at once, and refresh() then reads the list again, so the table
 * shows what is stored. Adding runs from addClicked(), which checks the text, to addNewUPC(),
 * which writes, re-reads and empties the box; the Delete key leads to deleteSelected().
 */
#include "items/ui/upcAliasAdd.h"

#include "items/item_side_records.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::items
{

upcAliasAdd::upcAliasAdd(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input)
{
    setObjectName(QStringLiteral("upcAliasAdd"));
    setWindowTitle(QStringLiteral("Add Additional UPCs"));
    auto* layout = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(QStringLiteral("All UPCs"), this), "Frame1");
    auto* f1 = new QVBoxLayout(Frame1);
    DBGrid1 = named(new QTableWidget(0, 3, Frame1), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("UPC Number"), QStringLiteral("Type"), QStringLiteral("Type")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    f1->addWidget(DBGrid1);
    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* f2 = new QVBoxLayout(Frame2);
    Option1 = named(new QRadioButton(QStringLiteral("Primary UPC"), Frame2), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Case UPC"), Frame2), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Retail (Pack) UPC"), Frame2), "Option3");
    Option1->setChecked(true);
    Text1 = named(new QLineEdit(Frame2), "Text1");
    Text1->setMaxLength(20);
    cmdAdd = named(new QPushButton(QStringLiteral("Add UPC"), Frame2), "cmdAdd");
    for (QWidget* w :
         {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2), static_cast<QWidget*>(Option3),
          static_cast<QWidget*>(Text1), static_cast<QWidget*>(cmdAdd)})
        f2->addWidget(w);
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in Text1 would
    // then press one of them.
    for (QPushButton* b : {cmdAdd, cmdExit})
        b->setAutoDefault(false);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addWidget(cmdExit);
    connect(cmdAdd, &QPushButton::clicked, this, &upcAliasAdd::addClicked);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because it fills DBGrid1; the trap keeps a failed read from ending the
    // constructor.
    trapErrors(session.interaction(), [this] { refresh(); });
}

void upcAliasAdd::refresh()
{
    const auto codes = upcAliases(m_session.mainDb(), m_input.itemNum);
    DBGrid1->setRowCount(static_cast<int>(codes.size()));
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) {
        const UpcAlias& a = codes[static_cast<std::size_t>(i)];
        // The table owns its items and deletes the one a new item replaces, so repeated refreshes
        // leak nothing.
        DBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(a.upc)));
        // Both "Type" columns come from the same status: first its number, then its text.
        DBGrid1->setItem(i, 1, new QTableWidgetItem(QString::number(a.status)));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(upcTypeText(a.status)));
    }
}

void upcAliasAdd::addClicked()
{
    const QString refusal = upcEntryRefusal(Text1->text());
    if (!refusal.isEmpty()) {
        m_session.interaction().message(refusal, QStringLiteral("Invalid Entry"));
        return;
    }
    addNewUPC();
}

// Does not check the text itself: addClicked() has done so before calling.
void upcAliasAdd::addNewUPC()
{
    // The three options exclude one another inside Frame2, so with the first two unchecked the
    // code is a pack code.
    const UpcStatus status = Option1->isChecked()   ? UpcStatus::Primary
                             : Option2->isChecked() ? UpcStatus::Case
                                                    : UpcStatus::Pack;
    Interaction& ui = m_session.interaction();
    const bool added = trapErrors(
        ui, [&] { addUpcAlias(m_session.mainDb(), m_input.itemNum, Text1->text().trimmed(), status); },
        [&ui](const Error& e) {
            ui.message(e.description(), QStringLiteral("Error ") + QString::number(e.number()));
        });
    if (!added) return; // the box keeps its text
    // Trapped apart from the write: the code is already stored, so a failed re-read must not keep
    // the box from being emptied.
    trapErrors(ui, [this] { refresh(); });
    upcReset();
}

void upcAliasAdd::upcReset()
{
    Text1->clear();
    Text1->setFocus();
}

void upcAliasAdd::deleteSelected()
{
    const int row = DBGrid1->currentRow();
    // currentRow() is -1 while no cell is current, as in an empty table.
    if (row < 0 || !DBGrid1->item(row, 0)) return;
    // The code is read back from the cell, so refresh() must write it as plain digits: with group
    // separators toLongLong() would give 0.
    const std::int64_t code = DBGrid1->item(row, 0)->text().toLongLong();
    trapErrors(m_session.interaction(), [&] {
        removeUpcAlias(m_session.mainDb(), m_input.itemNum, code);
        refresh();
    });
}

void upcAliasAdd::keyPressEvent(QKeyEvent* event)
{
    // Only with the focus in the table does Delete remove a code; in Text1 it edits the text.
    if (event->key() == Qt::Key_Delete && DBGrid1->hasFocus()) {
        deleteSelected();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kx::items
