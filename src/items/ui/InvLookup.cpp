/*
 * Lists items by description and moves the item screen along with the row being browsed. run()
 * builds the dialog, turns an empty list away before showing it, and lets activate() set the
 * opening row; follow() then passes each row change to showItem. Row n of the list widget is
 * m_items[n], so neither may be sorted or filtered alone.
 */
#include "items/ui/InvLookup.h"

#include "platform/ui/named.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

std::optional<std::int32_t> InvLookup::run(Session& session, QWidget* parent, Input input)
{
    InvLookup dialog(session, std::move(input), parent);
    if (!dialog.hasRows()) {
        session.interaction().message(QStringLiteral("No records were found matching your criteria"),
                                      QStringLiteral("Alpha Lookup"));
        return std::nullopt;
    }
    dialog.activate();
    session.interaction().exec(dialog);
    // Read whatever the exec code was, so Escape also returns the row that was current.
    return dialog.selectedItem();
}

InvLookup::InvLookup(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("InvLookup"));
    setWindowTitle(QStringLiteral("Inventory Lookup"));
    const Settings& s = session.settings;
    m_items = itemsByDescription(session.mainDb(), s.lookupMode != 0 ? s.alphaPattern : QString());
    auto* layout = new QVBoxLayout(this);
    DBList1 = named(new QListWidget(this), "DBList1");
    for (const ItemEntry& e : m_items)
        DBList1->addItem(e.description);
    Label6 = named(new QLabel(this), "Label6");
    Label6->hide();
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command1->setDefault(true);
    layout->addWidget(DBList1);
    layout->addWidget(Label6);
    layout->addWidget(Command1);
    resize(380, 420);
    // Browsing moves the item screen along; a choice moves it and closes.
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] { follow(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] {
        follow();
        accept();
    });
    // activate() may have set the opening row with signals blocked, so the item screen can still
    // show another item; follow() moves it before the window closes.
    connect(Command1, &QPushButton::clicked, this, [this] {
        follow();
        accept();
    });
}

bool InvLookup::hasRows() const
{
    return !m_items.empty();
}

std::optional<std::int32_t> InvLookup::selectedItem() const
{
    const int row = DBList1->currentRow();
    // The current row is -1 when nothing is selected.
    if (row < 0 || row >= static_cast<int>(m_items.size())) return std::nullopt;
    return m_items[static_cast<std::size_t>(row)].number;
}

void InvLookup::selectItem(std::int32_t number)
{
    // Blocked so that placing the selection does not run follow() and move the item screen. A
    // number that is not in the list leaves the row as it was.
    const QSignalBlocker quiet(DBList1);
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].number == number) {
            DBList1->setCurrentRow(static_cast<int>(i));
            return;
        }
}

void InvLookup::activate()
{
    const Settings& s = m_session.settings;
    {
        // Row 0 is the starting point for every mode, and selectItem() falls back on it when it
        // finds no match. It is set quietly because the item screen must not move yet.
        const QSignalBlocker quiet(DBList1);
        DBList1->setCurrentRow(0);
    }
    if (s.lookupMode != 0) {
        // A repeated lookup opens on the item chosen last without moving the screen yet.
        if (s.lookupItemNumber != 0)
            selectItem(s.lookupItemNumber);
        else
            follow();
    } else {
        // The item screen already shows this item, so there is nothing to follow.
        selectItem(m_input.shownItem);
    }
    DBList1->setFocus();
}

void InvLookup::follow()
{
    const auto item = selectedItem();
    if (item && m_input.showItem) m_input.showItem(*item);
    // A current row of -1 becomes 0 instead of a huge unsigned number, and the size test below
    // then covers an empty list.
    const auto row = static_cast<std::size_t>(std::max(DBList1->currentRow(), 0));
    // A promotion code of 1 shows no label; 2 and above do.
    const bool promo = row < m_items.size() && m_items[row].cigPromoCode > 1;
    Label6->setText(promo ? QStringLiteral("Promotion: ") + m_items[row].promotion : QString());
    Label6->setVisible(promo);
}

void InvLookup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Each way of closing stores the selection, and no selection is stored as 0, which activate()
// takes as nothing remembered.
void InvLookup::done(int result)
{
    // Keys moving through the list move the item screen too.
    m_session.settings.lookupItemNumber = selectedItem().value_or(0);
    QDialog::done(result);
}

} // namespace kx::items
