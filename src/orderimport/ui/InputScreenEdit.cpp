/*
 * Lets the item numbers on ten input screens be changed in a table, storing each change at once.
 * Choosing a radio button sets m_screen, and fill and getTitle then read that screen from the main
 * database. An edit reaches cellChanged, which stores the number and reads the rows back, so the
 * grid follows the database and not the typing. m_filling is raised while code writes cells,
 * because itemChanged fires for those writes as well.
 */
#include "orderimport/ui/InputScreenEdit.h"

#include "orderimport/input_screens.h"
#include "platform/convert.h"
#include "db/row_values.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::orderimport
{

InputScreenEdit::InputScreenEdit(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("InputScreenEdit"));
    setWindowTitle(QStringLiteral("Order Input Screen Editing"));
    build();
    // Checking a button from code does not emit clicked, so the first screen has to be loaded by a
    // direct call.
    Option1[0]->setChecked(true);
    Option1_Click(0);
}

void InputScreenEdit::build()
{
    resize(560, 640);
    auto* outer = new QVBoxLayout(this);
    auto* options = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        // The number is padded to two digits: i = 0 gives "Screen 01" and i = 9 gives "Screen 10".
        // The buttons stand five to a row, so i = 7 lands in row 1, column 2.
        Option1[i] =
            named(new QRadioButton(QStringLiteral("Screen %1").arg(i + 1, 2, 10, QLatin1Char('0')), this),
                  QStringLiteral("Option1_%1").arg(i));
        options->addWidget(Option1[i], i / 5, i % 5);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    outer->addLayout(options);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Description:"), this));
    Label1 = named(new QLabel(this), "Label1");
    title->addWidget(Label1, 1);
    outer->addLayout(title);
    DBGrid1 = named(new QTableWidget(0, 3, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Line Number"), QStringLiteral("Item Number"), QStringLiteral("Description")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    outer->addWidget(DBGrid1, 1);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    outer->addWidget(Command1, 0, Qt::AlignRight);
    connect(DBGrid1, &QTableWidget::itemChanged, this, &InputScreenEdit::cellChanged);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void InputScreenEdit::Option1_Click(int index)
{
    // Button positions count from 0 and screens from 1. This must come before fill, which reads
    // m_screen.
    m_screen = index + 1;
    trapErrors(m_session.interaction(), [this] {
        fill();
        getTitle(m_screen);
    });
}

void InputScreenEdit::getTitle(std::int32_t screen)
{
    Label1->setText(inputScreenTitle(m_session.mainDb(), screen));
}

void InputScreenEdit::fill()
{
    const std::vector<db::Row> rows = inputScreenRows(m_session.mainDb(), m_screen);
    // Raised only after the rows have been read, so a failing read cannot leave the flag up and
    // make cellChanged ignore later edits.
    m_filling = true;
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const db::Row& row = rows[static_cast<std::size_t>(r)];
        const QStringList texts = {value::toText(row.value(QStringLiteral("Line_Number"))),
                                   value::toText(row.value(QStringLiteral("Item_Number"))),
                                   rowValue::text(row, QStringLiteral("Description"))};
        for (int c = 0; c < 3; ++c) {
            auto* cell = new QTableWidgetItem(texts[c]);
            // Only the item number is meant to be changed.
            if (c != 1) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            // The table owns its items and deletes the one being replaced, so no cell pointer may
            // be kept across a refill.
            DBGrid1->setItem(r, c, cell);
        }
    }
    m_filling = false;
}

void InputScreenEdit::cellChanged(QTableWidgetItem* cell)
{
    if (m_filling || cell->column() != 1) return;
    // The line is identified by the number in the row's first cell, not by the row's position, so
    // gaps in the numbering do no harm. That cell is read-only, which keeps the key as it was
    // filled.
    const int line = DBGrid1->item(cell->row(), 0)->text().toInt();
    const QString typed = cell->text().trimmed();
    // An empty cell takes the line off the screen; a text that is no whole number changes nothing.
    const std::optional<double> number = typed.isEmpty() ? std::optional<double>(0) : value::toNumber(typed);
    // Typing "125" stores 125, an empty cell stores 0, and "12.5" stores nothing because it
    // differs from its whole part 12. The rows are read back in each case, so a refused text gives
    // way to the stored number.
    trapErrors(m_session.interaction(), [&] {
        if (number && *number == static_cast<std::int32_t>(*number))
            setInputScreenItem(m_session.mainDb(), m_screen, line, static_cast<std::int32_t>(*number));
        // The row shows what is stored now: its item number and that item's description. The cell
        // itself stays; it is the one being edited.
        for (const db::Row& row : inputScreenRows(m_session.mainDb(), m_screen)) {
            if (rowValue::whole(row, QStringLiteral("Line_Number")) != line) continue;
            // Without the flag, setting the item number's text would call this method again from
            // within itself.
            m_filling = true;
            cell->setText(value::toText(row.value(QStringLiteral("Item_Number"))));
            DBGrid1->item(cell->row(), 2)->setText(rowValue::text(row, QStringLiteral("Description")));
            m_filling = false;
        }
    });
}

} // namespace kx::orderimport
