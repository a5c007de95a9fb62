/*
 * Builds and runs a screen that only sets prices, with no adjust mode, progress line or roll-back.
 * The constructor lays out the rows and conditions and ends in load(), which disables OK if the
 * item file cannot be held. okClicked() then takes one snapshot with setRun() and uses it for the
 * check, the display and the update. eventFilter() tidies entries through the rule map that the
 * constructor fills.
 */
#include "items/ui/frmFieldSet2X.h"

#include "common/ui/dialog_support.h"
#include "items/ui/frmFieldSetDisplay.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::items
{

frmFieldSet2X::frmFieldSet2X(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmFieldSet2X"));
    setWindowTitle(QStringLiteral("Inventory Field Duplication - Expanded Prices"));
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    mnuAdjust = named(menus->addMenu(QStringLiteral("Options"))
                          ->addAction(QStringLiteral("Add/Subtract Amount or % to Existing Value")),
                      "mnuAdjust");
    mnuAdjust->setEnabled(false); // this screen only sets values

    auto* body = new QHBoxLayout;
    layout->addLayout(body);
    auto* values = new QGroupBox(this);
    auto* rows = new QGridLayout(values);
    for (int i = 0; i < expandedRowCount; ++i) {
        // Skips from price 4 to price 10: index 3 gives 4, index 4 gives 10 and index 13 gives 19.
        const int price = i < 4 ? i + 1 : i + 6;
        Check1[i] = named(new QCheckBox(QStringLiteral("Price %1:").arg(price), values),
                          QStringLiteral("Check1_%1").arg(i));
        Text1[i] = named(new QLineEdit(values), QStringLiteral("Text1_%1").arg(i));
        rows->addWidget(Check1[i], i, 0);
        rows->addWidget(Text1[i], i, 1);
        m_leaveRules[Text1[i]] = DupBox::PriceValue;
    }
    body->addWidget(values);
    conditions = makeConditionFrame(this, false, m_leaveRules);
    body->addWidget(conditions.frame);

    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    // Runs once the value boxes and the condition frame are in place, since only boxes already in
    // the map get the filter.
    for (const auto& [box, rule] : m_leaveRules)
        box->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { okClicked(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    load();
}

void frmFieldSet2X::load()
{
    for (QLineEdit* box : Text1)
        box->setText(QStringLiteral("0"));
    fillConditions(m_session, conditions);
    // Only a test that nobody else holds the item file now; the screen keeps nobody out.
    if (!holdItemFile(m_session).held()) Command1->setEnabled(false);
}

bool frmFieldSet2X::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto rule = box ? m_leaveRules.find(box) : m_leaveRules.end();
    if (rule != m_leaveRules.end()) {
        // Deferred until the box has handled the focus or mouse event, which could otherwise undo
        // the selection.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        if (event->type() == QEvent::FocusOut)
            box->setText(leaveText(DupScreen::ExpandedPrice, rule->second, box->text()));
    }
    return QDialog::eventFilter(watched, event);
}

ExpandedSetRun frmFieldSet2X::setRun() const
{
    ExpandedSetRun run;
    run.selection = conditionSelection(conditions);
    // Keyed by row index, not by price number: a ticked "Price 10:" is stored under 4. Unticked
    // rows have no entry, which is also how okClicked() sees that nothing was ticked.
    for (int i = 0; i < expandedRowCount; ++i)
        if (Check1[i]->isChecked()) run.ticked[i] = Text1[i]->text();
    return run;
}

void frmFieldSet2X::okClicked()
{
    Interaction& ui = m_session.interaction();
    // Taken once, before the dialogs open, so the items listed and the items updated come from the
    // same conditions and values.
    const ExpandedSetRun run = setRun();
    const QString refused = dupRefusal(!run.ticked.empty(), true, conditions.cboSalesCat->currentIndex(),
                                       conditions.cboPriceClass->currentIndex());
    if (!refused.isEmpty()) {
        ui.message(refused, dupCheckTitle());
        return;
    }
    frmFieldSetDisplay::Input input{
        DupScreen::ExpandedPrice, QStringLiteral("Inventory Duplication - Items To SET"),
        selectedItems(m_session.mainDb(), run.selection, DupScreen::ExpandedPrice), false};
    // No value means the display was not accepted, and nothing has been changed yet.
    if (!frmFieldSetDisplay::run(m_session, this, std::move(input))) return;
    if (ui.message(QStringLiteral("You are about to SET PRICES. Do you wish to proceed ?"), dupCheckTitle(),
                   Buttons::OkCancel, Icon::Question, Answer::Cancel) != Answer::Ok)
        return;
    // Placed after the last early return, so none of the exits above has to enable the buttons
    // again.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    // Passes false for the roll-back and an empty progress callback, as this screen has neither.
    const bool ran = trapErrors(
        ui, [&] { runExpandedSet(m_session.mainDb(), run, runContext(m_session, false, {})); },
        [&ui](const Error& e) { showRunFailure(ui, e); });
    // Cancel is restored after success or failure; OK comes back only after success, so a failed
    // run cannot be repeated from this dialog.
    Command2->setEnabled(true);
    if (!ran) return;
    ui.message(processingCompleteText(), priceDuplicationTitle());
    Command1->setEnabled(true);
}

} // namespace kx::items
