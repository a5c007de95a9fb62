/*
 * Lists the receivable entries and keeps the total of the selected ones up to date with each
 * click. The list and m_entries are filled from the same input in the same order, so a row number
 * is also an entry's index; sorting or removing rows would break the total.
 */
#include "orderscreen/ui/selectBalance.h"

#include "common/ui/dialog_support.h"
#include "platform/format.h"
#include "platform/interaction.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::orderscreen
{

using namespace kx::invoicing;

selectBalance::selectBalance(const BalanceSelectionInput& input, QWidget* parent)
    : QDialog(parent), zBalance(input.zBalance), m_entries(input.entries)
{
    setObjectName(QStringLiteral("selectBalance"));
    setWindowTitle(QStringLiteral("Total Balance Selection"));
    List1 = named(new QListWidget(this), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setFont(QFont(QStringLiteral("Courier New")));
    for (const BalanceSelectionEntry& e : input.entries)
        List1->addItem(e.text);
    Label1 = named(new QLabel(this), "Label1");
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    layout->addWidget(Label1);
    layout->addLayout(common::buttonRow({Command1}));
    resize(520, 300);

    // Every entry counts until the user takes it out.
    List1->selectAll();
    // The signal is connected only on the next line, so the first total has to be worked out by a
    // direct call.
    reCalc();
    connect(List1, &QListWidget::itemSelectionChanged, this, &selectBalance::reCalc);
    connect(Command1, &QPushButton::clicked, this, &selectBalance::accept);
}

void selectBalance::reCalc()
{
    // The total is rebuilt from all rows at each change instead of being adjusted, so it cannot
    // drift.
    std::vector<BalanceSelectionEntry> selected;
    for (int row = 0; row < List1->count(); ++row)
        if (List1->item(row)->isSelected()) selected.push_back(m_entries[static_cast<std::size_t>(row)]);
    zBalance = balanceOfEntries(selected);
    Label1->setText(QStringLiteral("Total Display Balance: ") +
                    value::formatNumber(zBalance, QStringLiteral("$.00")));
}

Currency selectBalance::ask(Interaction& ui, const BalanceSelectionInput& input)
{
    selectBalance dialog(input);
    // Anything but OK returns the input's own balance, even if rows were unselected before
    // closing.
    if (ui.exec(dialog) != QDialog::Accepted) return input.zBalance;
    return dialog.zBalance;
}

} // namespace kx::orderscreen
