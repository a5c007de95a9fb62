/*
 * Shows the delivery charge break points in a grid and stores each edited cell as soon as it is
 * changed; a separate box sets the default amount. m_rows holds the stored rows in grid order, and
 * one blank row after them takes a new entry. Changing, adding or removing a row ends in reread(),
 * which replaces m_rows and the grid together, so a grid row below the size of m_rows can be used
 * as its index.
 */
#include "customers/ui/deliveryCharge.h"

#include "common/ui/grid_delete.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::customers
{

deliveryCharge::deliveryCharge(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("deliveryCharge"));
    setWindowTitle(QStringLiteral("Delivery Charges"));
    auto* outer = new QGridLayout(this);

    DBGrid1 = named(new QTableWidget(0, 3, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Break Point ($ or Weight)"),
                                        QStringLiteral("Delivery Charge"), QStringLiteral("Code")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    common::onDeleteKey(DBGrid1, [this](const std::set<int>& rows) { removeSelected(rows); });
    outer->addWidget(DBGrid1, 0, 0, 1, 2);
    Label1 = named(new QLabel(QStringLiteral("Code 0 = $$ Amount"), this), "Label1");
    outer->addWidget(Label1, 1, 0, 1, 2);

    auto* frame = named(new QGroupBox(this), "Frame1");
    auto* f = new QGridLayout(frame);
    f->addWidget(new QLabel(QStringLiteral("Default Charge For All Accounts"), frame), 0, 0, 1, 2);
    Text1 = named(new QLineEdit(frame), "Text1");
    // Five characters at most: "12.50" fits, "100.50" does not.
    Text1->setMaxLength(5);
    Text1->setText(value::numberText(session.settings.defaultDeliveryAmount.toDouble()));
    Command2 = named(new QPushButton(QStringLiteral("SET"), frame), "Command2");
    f->addWidget(Text1, 1, 0);
    f->addWidget(Command2, 1, 1);
    int r = 2;
    for (const char* note : {"Customer 'Delivery Charge' must be set to 'Yes'",
                             "Customer can have a specific amount set that overrides the default",
                             "Charge can be overridden in Order Entry (Change Line 0)"})
        f->addWidget(new QLabel(QString::fromLatin1(note), frame), r++, 0, 1, 2);
    outer->addWidget(frame, 2, 0, 1, 2);

    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    outer->addWidget(Command1, 3, 1);
    resize(460, 460);

    // The default amount is stored by SET alone; OK just closes the window.
    connect(Command2, &QPushButton::clicked, this, [this] {
        trapErrors(m_session.interaction(), [this] { setDefaultDeliveryCharge(m_session, Text1->text()); });
    });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // reread() sets every cell itself, and without this test each of them would be stored
        // again as an edit.
        if (!m_filling) cellChanged(item->row());
    });
    reread();
}

void deliveryCharge::reread()
{
    // Emptied first, so that after a failed read the grid shows just the blank row and no outdated
    // charges.
    m_rows.clear();
    trapErrors(m_session.interaction(), [this] { m_rows = deliveryChargeRows(m_session.mainDb()); });
    m_filling = true;
    // One row more than is stored: with three charges the grid has rows 0 to 3, and row 3 is the
    // blank one.
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()) + 1);
    for (int r = 0; r <= static_cast<int>(m_rows.size()); ++r) {
        const bool stored = r < static_cast<int>(m_rows.size());
        const QStringList cells = stored ? QStringList{value::numberText(m_rows[r].Del_Level),
                                                       value::numberText(m_rows[r].Del_Amount.toDouble()),
                                                       QString::number(m_rows[r].Del_Code)}
                                         : QStringList{QString(), QString(), QString()};
        for (int c = 0; c < 3; ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_filling = false;
}

// Stores the whole row of the edited cell, not the cell alone. In the blank row the first cell
// filled is enough to start this: typing "50" there sends "50" and two empty texts.
void deliveryCharge::cellChanged(int row)
{
    const auto cell = [&](int column) {
        const QTableWidgetItem* item = DBGrid1->item(row, column);
        // A position without an item counts as empty text.
        return item ? item->text() : QString();
    };
    trapErrors(m_session.interaction(), [&] {
        db::Database& db = m_session.mainDb();
        // The texts are converted before anything is stored, so an error here leaves the charges
        // as they were.
        const DeliveryChargeRow typed = deliveryChargeRowFromText(db, cell(0), cell(1), cell(2));
        // With two stored rows, an edit in row 1 changes m_rows[1], while one in row 2, the blank
        // row, adds a charge.
        if (row < static_cast<int>(m_rows.size()))
            changeDeliveryChargeRow(db, m_rows[row], typed);
        else
            addDeliveryChargeRow(db, typed);
    });
    // The grid shows what is stored, in break-point order, and a refused cell as it was.
    // Once the grid has finished with the edited cell, which the reading replaces.
    QMetaObject::invokeMethod(
        this, [this] { reread(); }, Qt::QueuedConnection);
}

void deliveryCharge::removeSelected(const std::set<int>& rows)
{
    trapErrors(m_session.interaction(), [&] {
        // m_rows stays unchanged during the loop, so the selected row numbers keep their meaning
        // while charges are being removed. The blank row has no stored charge and is passed over.
        for (const int r : rows)
            if (r < static_cast<int>(m_rows.size())) removeDeliveryChargeRow(m_session.mainDb(), m_rows[r]);
    });
    // Runs after a failure too. An error ends the loop early, and the new reading shows which
    // charges are left.
    reread();
}

} // namespace kx::customers
