/*
 * Shows the substitutes recorded for one item and lets the user add or remove them. Adding runs
 * from the menu entry through a search prompt, the item picker and a question to the database;
 * removing starts with the Delete key in the grid. Both end in refresh(), so the grid is filled
 * from the database and not patched by hand. The item number in the first column doubles as the
 * key for a removal.
 */
#include "items/ui/InvSubstitutes.h"

#include "common/ui/alphaPrompt.h"
#include "items/item_side_records.h"
#include "items/ui/InvLookupItem.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::items
{

InvSubstitutes::InvSubstitutes(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("InvSubstitutes"));
    setWindowTitle(QStringLiteral("Substitute Items for: ") + QString::number(m_input.item) +
                   QStringLiteral("  ") + m_input.description);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    QAction* alpha = edit->addAction(QStringLiteral("Alpha Lookup"));
    alpha->setObjectName(QStringLiteral("mnuAlpha"));
    alpha->setShortcut(QKeySequence(Qt::Key_F12));
    connect(alpha, &QAction::triggered, this, &InvSubstitutes::alphaLookup);
    DBGrid1 = named(new QTableWidget(0, 4, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Item #"), QStringLiteral("Description"),
                                        QStringLiteral("Size"), QStringLiteral("Pack  ")});
    // Cells cannot be typed over, which matters because deleteSelected() reads the item number
    // back from the first one.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(DBGrid1);
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    cmdExit->setAutoDefault(false);
    layout->addWidget(cmdExit);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 360);
    trapErrors(session.interaction(), [this] { refresh(); });
}

void InvSubstitutes::refresh()
{
    const auto rows = substitutes(m_session.mainDb(), m_input.item);
    // The rows have to exist before setItem() can fill them; a smaller count drops the surplus
    // rows.
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SubstituteRow& r = rows[static_cast<std::size_t>(i)];
        const QStringList cells{QString::number(r.substitute), r.description, r.size,
                                QString::number(r.pack)};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

void InvSubstitutes::alphaLookup()
{
    Interaction& ui = m_session.interaction();
    trapErrors(ui, [&] {
        // Reset first, so that a cancelled prompt or picker leaves -1 and not an earlier choice.
        // Answering No to the question leaves the picked number in place, although nothing is
        // added.
        lookupNumber = -1;
        // The pattern lives in the session settings, so one left by an earlier lookup is dropped
        // before the prompt opens.
        m_session.settings.alphaPattern.clear();
        if (!common::alphaPrompt::ask(ui, m_session.settings)) return;
        const auto chosen = InvLookupItem::run(m_session, this, {QStringLiteral("Substitutes")});
        if (!chosen) return;
        lookupNumber = chosen->itemNumber;
        strSub = chosen->strSub;
        if (ui.message(QStringLiteral("OK to add ") + strSub + QStringLiteral(" as a substitute item ?"),
                       QStringLiteral("Substitute Item"), Buttons::YesNo, Icon::Question) != Answer::Yes)
            return;
        addSubstitute(m_session.mainDb(), m_input.item, lookupNumber);
        refresh();
    });
}

void InvSubstitutes::deleteSelected()
{
    const int row = DBGrid1->currentRow();
    // The current row is -1 when no cell is current, for example in an empty grid.
    if (row < 0 || !DBGrid1->item(row, 0)) return;
    // The number is read before the removal because refresh() replaces the cells. It is the
    // current row that counts, so with several rows selected only one is removed.
    const std::int32_t substitute = DBGrid1->item(row, 0)->text().toInt();
    trapErrors(m_session.interaction(), [&] {
        removeSubstitute(m_session.mainDb(), m_input.item, substitute);
        refresh();
    });
}

void InvSubstitutes::keyPressEvent(QKeyEvent* event)
{
    // Delete counts only while the grid has the focus. Other keys go on to QDialog, which closes
    // the window on Escape.
    if (event->key() == Qt::Key_Delete && DBGrid1->hasFocus()) {
        deleteSelected();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kx::items
