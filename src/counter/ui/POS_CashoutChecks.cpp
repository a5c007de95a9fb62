/*
 * Shows the slips of one payment type as a list in which a selected entry means a confirmed slip,
 * and writes the selection back on Save. The slips are read once, when the window is built, and
 * the list is filled in the same order, so a row number in the list is also an index into m_items.
 * Each change of selection recalculates both totals from those items, and the database is written
 * only by save().
 */
#include "counter/ui/POS_CashoutChecks.h"

#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kx::counter
{

// The ui and closeout references are kept, so both must outlive the window; input is copied.
POS_CashoutChecks::POS_CashoutChecks(Interaction& ui, db::Database& closeout, const CalculatorInput& input,
                                     QWidget* parent)
    : QDialog(parent), m_ui(ui), m_closeout(closeout), m_input(input),
      m_items(closeoutItems(closeout, input.closeoutId, input.paymentType))
{
    setObjectName(QStringLiteral("POS_CashoutChecks"));
    setWindowTitle(input.paymentType + QStringLiteral(" Confirmation"));
    auto* grid = new QGridLayout(this);
    List1 = named(new QListWidget(this), "List1");
    // The amounts line up by character, as the entries are laid out.
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Each click marks or unmarks its entry alone.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    // Entries are appended in m_items order and the list is not sorted; marks() depends on that to
    // pair its flags with the items.
    for (const CloseoutItem& item : m_items) {
        // Passing List1 as the parent puts the entry in the list at once, which setSelected below
        // needs in order to have any effect.
        auto* entry = new QListWidgetItem(itemEntryText(item), List1);
        // Carries the item's count value along with the entry; save() uses it to tell
        // saveConfirmations which items are marked.
        entry->setData(Qt::UserRole, item.count);
        entry->setSelected(item.confirmed);
    }
    grid->addWidget(List1, 0, 0, 1, 4);
    Label1 =
        named(new QLabel(QStringLiteral("TOTAL ") + input.paymentType + QLatin1Char(':'), this), "Label1");
    Label2 = named(new QLabel(this), "Label2");
    Label3 = named(new QLabel(QStringLiteral("Confirmed Total:"), this), "Label3");
    Label4 = named(new QLabel(this), "Label4");
    grid->addWidget(Label1, 1, 0, Qt::AlignRight);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Label3, 1, 2, Qt::AlignRight);
    grid->addWidget(Label4, 1, 3);
    Command1 = named(new QPushButton(QStringLiteral("Save"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    grid->addWidget(Command1, 2, 1);
    grid->addWidget(Command2, 2, 2);
    // Connected only after the list is filled, so restoring the saved marks does not call
    // calculate() before Label2 and Label4 exist.
    connect(List1, &QListWidget::itemSelectionChanged, this, &POS_CashoutChecks::calculate);
    connect(Command1, &QPushButton::clicked, this, &POS_CashoutChecks::save);
    connect(Command2, &QPushButton::clicked, this, &POS_CashoutChecks::cancel);
    calculate();
}

// One flag for each row, in list order: with the first and third of three entries selected it
// gives true, false, true.
std::vector<bool> POS_CashoutChecks::marks() const
{
    std::vector<bool> m;
    for (int i = 0; i < List1->count(); ++i)
        m.push_back(List1->item(i)->isSelected());
    return m;
}

void POS_CashoutChecks::calculate()
{
    const ConfirmationTotals t = confirmationTotals(m_items, marks());
    Label2->setText(value::formatNumber(t.total, QStringLiteral("$0.00")));
    Label4->setText(value::formatNumber(t.confirmed, QStringLiteral("$0.00")));
}

void POS_CashoutChecks::save()
{
    // Saving replaces the marks saved before: No is the safe answer.
    if (m_ui.message(QStringLiteral("Save totals and exit ?"),
                     QStringLiteral("Register Closeout - ") + m_input.paymentType +
                         QStringLiteral(" Confirmation"),
                     Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        return;
    calculate();
    // Holds count values, not row numbers. With nothing selected the set stays empty and is still
    // passed on, so a save with no marks goes through like any other.
    std::set<std::int32_t> marked;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) marked.insert(List1->item(i)->data(Qt::UserRole).toInt());
    // An error leaves m_saved unset and skips accept(), so the window stays open with its
    // selection intact.
    if (trapErrors(m_ui, [&] {
            m_saved = saveConfirmations(m_closeout, m_input.closeoutId, m_input.paymentType, marked);
        }))
        accept();
}

void POS_CashoutChecks::cancel()
{
    if (m_ui.message(QStringLiteral("Cancel without saving totals ?"),
                     QStringLiteral("Register Closeout - ") + m_input.paymentType +
                         QStringLiteral("  Calculator"),
                     Buttons::YesNo, Icon::Question, Answer::No) == Answer::Yes)
        reject();
}

std::optional<Currency> POS_CashoutChecks::confirm(Interaction& ui, db::Database& closeout,
                                                   const CalculatorInput& input, QWidget* parent)
{
    POS_CashoutChecks window(ui, closeout, input, parent);
    ui.exec(window);
    return window.saved();
}

} // namespace kx::counter
