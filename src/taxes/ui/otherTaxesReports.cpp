/*
 * Edits a table of report descriptions and file names, writing to the database line by line.
 * Column 0 of a line carries hidden data: the pair of texts as last stored, and a mark for the
 * empty entry line. save() uses the mark to choose between adding and changing, passes the stored
 * pair along to find the old row, then refreshes both. Removal goes by the same pair and reloads
 * the grid afterwards.
 */
#include "taxes/ui/otherTaxesReports.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"
#include "taxes/other_taxes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace kx::taxes
{

namespace
{
// Each line keeps the row it shows as the database held it, so a change finds its row again.
constexpr int HeldRole = Qt::UserRole;
// True on the entry line until its first successful save; from then on the line is handled as a
// stored report.
constexpr int NewRole = Qt::UserRole + 1;

// Reads both cells of a line as they look now; a cell without an item counts as empty text.
OtherTaxReport shown(const QTableWidget* grid, int row)
{
    auto text = [&](int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    };
    return {text(0), text(1)};
}
} // namespace

otherTaxesReports::otherTaxesReports(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("otherTaxesReports"));
    setWindowTitle(QStringLiteral("Other Tax Report Definitions"));
    auto* outer = new QVBoxLayout(this);
    DBGrid1 = named(new QTableWidget(0, 2, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Report Description"), QStringLiteral("Report File Name")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 260);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setMinimumSize(560, 280);
    DBGrid1->installEventFilter(this);
    outer->addWidget(DBGrid1);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    outer->addLayout(common::buttonRow({Command1}));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::itemChanged, this, &otherTaxesReports::save);
    reload();
}

void otherTaxesReports::reload()
{
    m_loading = true;
    trapErrors(m_session.interaction(), [this] {
        const std::vector<OtherTaxReport> reports = otherTaxReports(m_session.mainDb());
        // One line more than there are reports: with 3 reports the grid has 4 rows, and i = 3 is
        // the empty entry line.
        DBGrid1->setRowCount(static_cast<int>(reports.size()) + 1);
        for (int i = 0; i < DBGrid1->rowCount(); ++i) {
            const bool isNew = i == static_cast<int>(reports.size());
            const OtherTaxReport r = isNew ? OtherTaxReport{} : reports[i];
            auto* description = new QTableWidgetItem(r.description);
            description->setData(HeldRole, QStringList{r.description, r.fileName});
            description->setData(NewRole, isNew);
            DBGrid1->setItem(i, 0, description);
            DBGrid1->setItem(i, 1, new QTableWidgetItem(r.fileName));
        }
    });
    m_loading = false;
}

void otherTaxesReports::save(QTableWidgetItem* item)
{
    if (m_loading) return;
    QTableWidgetItem* first = DBGrid1->item(item->row(), 0);
    if (!first) return;
    const OtherTaxReport now = shown(DBGrid1, item->row());
    const QStringList held = first->data(HeldRole).toStringList();
    const bool isNew = first->data(NewRole).toBool();
    const bool saved = trapErrors(m_session.interaction(), [&] {
        // A new line is stored after its first edited cell. If only the description Sales is
        // typed, Sales with an empty file name is added; the file name typed next then goes
        // through the other branch as a change of that pair.
        if (isNew)
            addOtherTaxReport(m_session.mainDb(), now);
        else
            changeOtherTaxReport(m_session.mainDb(), {held.value(0), held.value(1)}, now);
    });
    // After a failure the held pair stays untouched, so the next edit of the line still looks for
    // the row as it was last stored.
    if (!saved) return;
    // setData emits itemChanged as well; without the flag these updates would call save() again.
    m_loading = true;
    first->setData(HeldRole, QStringList{now.description, now.fileName});
    first->setData(NewRole, false);
    if (isNew) {
        // A fresh empty line for the next definition.
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        auto* description = new QTableWidgetItem;
        description->setData(HeldRole, QStringList{QString(), QString()});
        description->setData(NewRole, true);
        DBGrid1->setItem(row, 0, description);
        DBGrid1->setItem(row, 1, new QTableWidgetItem);
    }
    m_loading = false;
}

void otherTaxesReports::removeSelected()
{
    std::set<int, std::greater<>> rows;
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        rows.insert(index.row());
    trapErrors(m_session.interaction(), [&] {
        for (int row : rows) {
            const QTableWidgetItem* first = DBGrid1->item(row, 0);
            // The entry line has no stored row behind it, so it is passed over even when selected.
            if (!first || first->data(NewRole).toBool()) continue;
            const QStringList held = first->data(HeldRole).toStringList();
            removeOtherTaxReport(m_session.mainDb(), {held.value(0), held.value(1)});
        }
    });
    // Runs even if a removal failed part of the way through, so that lines already removed leave
    // the grid.
    reload();
}

bool otherTaxesReports::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the grid alone, so Delete pressed in an open cell editor still edits
    // text.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::taxes
