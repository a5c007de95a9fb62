/*
 * Edits the delivery types in a grid, with a line below it for adding one. Each change goes
 * straight to the database and is followed by reread, which loads m_types and rebuilds the grid
 * from it, so row r of the grid is m_types[r]. The edit and delete handlers rely on that match to
 * find a row's stored ID, and m_filling keeps a rebuild from being taken for typing.
 */
#include "customers/ui/DeliveryTypes.h"

#include "common/ui/dialog_support.h"
#include "common/ui/grid_delete.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace kx::customers
{

namespace
{
// The database field for each grid column, indexed by column number. The order must match the
// headers and the cells set in reread, or an edit would go to the wrong field.
const char* const kFields[] = {"Delivery_ID", "Delivery_Description"};
} // namespace

DeliveryTypes::DeliveryTypes(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("DeliveryTypes"));
    setWindowTitle(QStringLiteral("Delivery Type Definitions"));
    auto* outer = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* frame = new QVBoxLayout(Frame1);
    DBGrid1 = named(new QTableWidget(0, 2, Frame1), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Delivery ID"), QStringLiteral("Description")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    common::onDeleteKey(DBGrid1, [this](const std::set<int>& rows) { removeSelected(rows); });
    frame->addWidget(DBGrid1);
    outer->addWidget(Frame1, 1);

    Frame3 = named(new QGroupBox(this), "Frame3");
    auto* entry = new QGridLayout(Frame3);
    Text3 = named(new QLineEdit(Frame3), "Text3");
    Text4 = named(new QLineEdit(Frame3), "Text4");
    Command3 = named(new QPushButton(QStringLiteral("Add"), Frame3), "Command3");
    entry->addWidget(new QLabel(QStringLiteral("ID"), Frame3), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Description:"), Frame3), 0, 1);
    entry->addWidget(Text3, 1, 0);
    entry->addWidget(Text4, 1, 1);
    entry->addWidget(Command3, 1, 2);
    entry->setColumnStretch(1, 1);
    outer->addWidget(Frame3);

    Command1 = named(new QPushButton(QStringLiteral("&Exit"), this), "Command1");
    outer->addLayout(common::buttonRow({Command1}));
    resize(420, 400);

    connect(Command3, &QPushButton::clicked, this, [this] { add(); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { exitAskingWhileUnsaved(*this, m_session.interaction()); });
    // What the add line holds is stored only by its button: Escape asks before it drops it.
    askEscapeWhileUnsaved(*this, m_session.interaction(), {Text3, Text4});
    // itemChanged also fires when code sets a cell, not only after typing. Without the flag, each
    // reread would write its own values back and queue another reread.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling) cellChanged(item->row(), item->column());
    });
    reread();
}

void DeliveryTypes::reread()
{
    // Cleared first, so that a failed read leaves an empty grid rather than rows that may no
    // longer be stored.
    m_types.clear();
    trapErrors(m_session.interaction(), [this] { m_types = deliveryTypes(m_session.mainDb()); });
    m_filling = true;
    DBGrid1->setRowCount(static_cast<int>(m_types.size()));
    for (int r = 0; r < static_cast<int>(m_types.size()); ++r) {
        DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(m_types[r].Delivery_ID)));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(m_types[r].Delivery_Description));
    }
    m_filling = false;
}

// The result decides what happens next: success empties the line and reloads the grid, while a
// refused code or description puts the cursor in its box with the text kept.
void DeliveryTypes::add()
{
    switch (addDeliveryType(m_session.mainDb(), m_session.interaction(), Text3->text(), Text4->text())) {
    case DefinitionAdd::Added:
        Text3->clear();
        Text4->clear();
        reread();
        break;
    case DefinitionAdd::CodeRefused:
        Text3->setFocus();
        break;
    case DefinitionAdd::DescriptionRefused:
        Text4->setFocus();
        break;
    case DefinitionAdd::Failed: // told; the boxes keep what was typed
        break;
    }
}

// The record is addressed by the ID as last read, not by the cell's text. When ID 3 is retyped as
// 5, m_types still holds 3, so the new value goes to the record with ID 3. The reread is queued
// whether or not the write worked, so an edit that was not stored gives way to the stored value.
void DeliveryTypes::cellChanged(int row, int column)
{
    if (row >= static_cast<int>(m_types.size())) return;
    const QString typed = DBGrid1->item(row, column)->text();
    trapErrors(m_session.interaction(), [&] {
        setDeliveryTypeField(m_session.mainDb(), m_types[row].Delivery_ID,
                             QString::fromLatin1(kFields[column]), typed);
    });
    // Once the grid has finished with the edited cell, which the reading replaces.
    QMetaObject::invokeMethod(
        this, [this] { reread(); }, Qt::QueuedConnection);
}

// The row numbers stay valid through the loop because m_types does not change until the reread at
// the end. That reread also runs after an error, so the grid shows what is really left.
void DeliveryTypes::removeSelected(const std::set<int>& rows)
{
    trapErrors(m_session.interaction(), [&] {
        for (const int r : rows)
            removeDeliveryType(m_session.mainDb(), m_types[r].Delivery_ID);
    });
    reread();
}

} // namespace kx::customers
