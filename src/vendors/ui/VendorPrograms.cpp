/*
 * Edits the program rows in a three-column grid kept in step with m_rows: grid line r shows
 * m_rows[r], and one blank line below them takes a new row. reload() fills both from the database,
 * cellChanged() writes an edited line back through saveProgram(), and eventFilter() turns the
 * Delete key into deleteProgram() followed by a reload. m_filling tells the code's own cell writes
 * from the user's.
 */
#include "vendors/ui/VendorPrograms.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::vendors
{

VendorPrograms::VendorPrograms(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("VendorPrograms"));
    setWindowTitle(QStringLiteral("Vendor Programs"));
    auto* layout = new QVBoxLayout(this);
    auto* labels = new QHBoxLayout;
    for (const char* caption : {"Code", "Description", "ID Number"})
        labels->addWidget(new QLabel(QString::fromLatin1(caption), this));
    layout->addLayout(labels);
    DBGrid1 = named(new QTableWidget(0, 3, this), "DBGrid1");
    DBGrid1->horizontalHeader()->hide();
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &VendorPrograms::cellChanged);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    reload();
}

void VendorPrograms::reload()
{
    // setItem() raises cellChanged as well. Without the flag the handler would run on a half-built
    // line and read cells that do not exist yet.
    m_filling = true;
    // m_rows is assigned after the read has succeeded, so a read that throws leaves the previous
    // rows in it.
    trapErrors(m_session.interaction(), [this] { m_rows = keptPrograms(m_session.mainDb()); });
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()) + 1); // the last line adds a row
    for (int r = 0; r <= static_cast<int>(m_rows.size()); ++r) {
        const ProgramRow p =
            r < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(r)] : ProgramRow{};
        DBGrid1->setItem(r, Code, new QTableWidgetItem(p.id));
        DBGrid1->setItem(r, Description, new QTableWidgetItem(p.description));
        DBGrid1->setItem(r, IdNumber, new QTableWidgetItem(p.number));
    }
    m_filling = false;
}

void VendorPrograms::cellChanged(int row, int column)
{
    (void)column;
    if (m_filling) return;
    trapErrors(m_session.interaction(), [&] {
        const bool adding = row >= static_cast<int>(m_rows.size());
        ProgramRow p = adding ? ProgramRow{} : m_rows[static_cast<size_t>(row)];
        p.id = DBGrid1->item(row, Code)->text();
        p.description = DBGrid1->item(row, Description)->text();
        p.number = DBGrid1->item(row, IdNumber)->text();
        // Keeping the returned key makes the next edit of the same line an update instead of a
        // second insert.
        p.rowId = saveProgram(m_session.mainDb(), p);
        if (!adding) {
            m_rows[static_cast<size_t>(row)] = p;
            return;
        }
        m_rows.push_back(p);
        m_filling = true;
        const int last = DBGrid1->rowCount();
        DBGrid1->insertRow(last);
        for (const int c : {Code, Description, IdNumber})
            DBGrid1->setItem(last, c, new QTableWidgetItem);
        m_filling = false;
    });
}

bool VendorPrograms::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int row = DBGrid1->currentRow();
        if (row >= 0 && row < static_cast<int>(m_rows.size()))
            trapErrors(m_session.interaction(), [&] {
                deleteProgram(m_session.mainDb(), m_rows[static_cast<size_t>(row)].rowId);
                reload();
            });
        // The key press is consumed even on the blank line, where there is nothing to delete.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::vendors
