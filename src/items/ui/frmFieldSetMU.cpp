/*
 * Serves two jobs on the item markup levels: setting the ticked levels, or, with the menu option
 * checked, calculating prices 1 to 6 from the levels. Both take the same path: refusal() checks
 * the entries, the selection display must be accepted, a question must be confirmed, and runJob()
 * does the work. The item file is held from load() until the display is accepted. calculating()
 * decides which frame is shown, which question is asked and which run is started.
 */
#include "items/ui/frmFieldSetMU.h"

#include "common/ui/dialog_support.h"
#include "items/field_dup_rollback.h"
#include "items/ui/frmFieldSetDisplay.h"
#include "items/ui/frmFieldSetRestore.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::items
{

frmFieldSetMU::frmFieldSetMU(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmFieldSetMU"));
    setWindowTitle(QStringLiteral("Inventory Field Duplication - Item Level Markup Fields"));
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    mnuIL = named(menus->addMenu(QStringLiteral("Options"))
                      ->addAction(QStringLiteral("Calculate Prices 1-6 Using Item Level Markup Values")),
                  "mnuIL");
    // The check mark is the only record of the chosen job; calculating() reads it directly.
    mnuIL->setCheckable(true);
    mnuRestore =
        named(menus->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Restore from 'Roll Back'")),
              "mnuRestore");

    auto* body = new QHBoxLayout;
    layout->addLayout(body);
    Frame2 = named(new QGroupBox(QStringLiteral("SET These Fields"), this), "Frame2");
    auto* rows = new QGridLayout(Frame2);
    rows->addWidget(new QLabel(QStringLiteral("Value"), Frame2), 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("%"), Frame2), 0, 2);
    for (int i = 0; i < markupLevelCount; ++i) {
        Check1[i] = named(new QCheckBox(QStringLiteral("P%1 Markup").arg(i + 1), Frame2),
                          QStringLiteral("Check1_%1").arg(i));
        Text1[i] = named(new QLineEdit(Frame2), QStringLiteral("Text1_%1").arg(i));
        chkPCT[i] = named(new QCheckBox(Frame2), QStringLiteral("chkPCT_%1").arg(i));
        rows->addWidget(Check1[i], i + 1, 0);
        rows->addWidget(Text1[i], i + 1, 1);
        rows->addWidget(chkPCT[i], i + 1, 2);
        // Levels 1 to 4 go to cents when left; 5 and 6 keep what was typed (the run rounds all six).
        m_leaveRules[Text1[i]] = i < 4 ? DupBox::PriceValue : DupBox::CostValue;
    }
    body->addWidget(Frame2);
    Frame7 = named(new QGroupBox(this), "Frame7");
    auto* calc = new QVBoxLayout(Frame7);
    calc->addWidget(
        new QLabel(QStringLiteral("Calculate new prices 1-6 using item level markup values"), Frame7));
    Label7 = named(new QLabel(Frame7), "Label7");
    calc->addWidget(Label7);
    body->addWidget(Frame7);
    // m_leaveRules is handed over so the condition boxes can share the focus handling of the
    // markup boxes. The event filters are installed further down, after this call, so that boxes
    // added to the map here are covered too.
    conditions = makeConditionFrame(this, true, m_leaveRules);
    body->addWidget(conditions.frame);

    const RunProgressLine progress = addRunProgressLine(this, layout);
    Label4 = progress.text;
    Label5 = progress.count;
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Display Selections"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Exit"), this), "Command3");
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    layout->addLayout(common::buttonRow({Command1, Command2, Command3}));
    for (const auto& [box, rule] : m_leaveRules)
        box->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { okClicked(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { displaySelections(); }); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    // Shows one frame at a time. toggled is sent only on a change, so load() has to hide Frame7
    // itself for the unchecked state at the start.
    connect(mnuIL, &QAction::toggled, this, [this](bool on) {
        Frame7->setVisible(on);
        Frame2->setVisible(!on);
    });
    // This screen's sets lie with the price screen's, so its restore is the price restore.
    connect(mnuRestore, &QAction::triggered, this, [this] {
        frmFieldSetRestore::Input input;
        input.fromWhere = QStringLiteral("P");
        input.openerHold = &m_hold;
        frmFieldSetRestore::run(m_session, this, std::move(input));
    });
    load();
}

void frmFieldSetMU::load()
{
    for (int i = 0; i < markupLevelCount; ++i) {
        Text1[i]->setText(QStringLiteral("0"));
        chkPCT[i]->setChecked(true);
    }
    fillConditions(m_session, conditions);
    Frame7->setVisible(false);
    m_rollbackOn = rollbackInstalled(m_session.settings.dataFolder);
    if (!m_rollbackOn) m_session.interaction().message(rollbackMissingText(), rollbackMissingTitle());
    mnuRestore->setEnabled(m_rollbackOn);
    m_hold = holdItemFile(m_session);
    // Without the hold the selections can still be displayed, but no run or restore can be
    // started.
    if (!m_hold.held()) {
        Command1->setEnabled(false);
        mnuRestore->setEnabled(false);
    }
}

// Handles the boxes listed in m_leaveRules: the text is selected on entry and rewritten by the
// box's rule on leaving. Other widgets pass straight through.
bool frmFieldSetMU::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto rule = box ? m_leaveRules.find(box) : m_leaveRules.end();
    if (rule != m_leaveRules.end()) {
        // Selecting waits for the next pass of the event loop, because a mouse click places the
        // cursor after the focus event and would undo a selection made at once.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        if (event->type() == QEvent::FocusOut)
            box->setText(leaveText(DupScreen::Markup, rule->second, box->text()));
    }
    // The event is passed on, not swallowed, so the box still does its own focus work.
    return QDialog::eventFilter(watched, event);
}

bool frmFieldSetMU::calculating() const
{
    return mnuIL->isChecked();
}

ItemSelection frmFieldSetMU::selection() const
{
    return conditionSelection(conditions);
}

// Levels are keyed from 1 while the controls count from 0. With Check1[2] ticked, "12.5" typed and
// its % box checked, ticked[3] becomes "12.5" with true. Unticked levels are left out.
MarkupSetRun frmFieldSetMU::setRun() const
{
    MarkupSetRun run;
    run.selection = selection();
    for (int i = 0; i < markupLevelCount; ++i)
        if (Check1[i]->isChecked())
            run.ticked[i + 1] = {Text1[i]->text(), chkPCT[i]->checkState() == Qt::Checked};
    return run;
}

QString frmFieldSetMU::refusal(bool forRun) const
{
    // Calculating needs no ticked level, as the frame with the check boxes is hidden then, so it
    // counts as ticked from the start.
    bool ticked = calculating();
    for (const QCheckBox* c : Check1)
        ticked = ticked || c->isChecked();
    return dupRefusal(ticked, forRun, conditions.cboSalesCat->currentIndex(),
                      conditions.cboPriceClass->currentIndex());
}

// Opens the list only to look: the last member of Input disables its OK, and the result is
// dropped. The hold stays in place.
void frmFieldSetMU::displaySelections()
{
    const QString refused = refusal(false);
    if (!refused.isEmpty()) {
        m_session.interaction().message(refused, dupCheckTitle());
        return;
    }
    frmFieldSetDisplay::Input input{DupScreen::Markup, QStringLiteral("Inventory Duplication - Items To SET"),
                                    selectedItems(m_session.mainDb(), selection(), DupScreen::Markup), true};
    frmFieldSetDisplay::run(m_session, this, std::move(input));
}

// The count is shown only beside the status line. A count of 250 appears for Label4 but is blanked
// for Label7, and 0 is blanked for both. repaint() draws at once, which is needed because the run
// keeps the event loop from painting.
void frmFieldSetMU::showProgress(QLabel* label, const QString& text, long long count)
{
    label->setText(text);
    Label5->setText(count > 0 && label == Label4 ? QString::number(count) : QString());
    label->repaint();
    Label5->repaint();
}

void frmFieldSetMU::okClicked()
{
    Interaction& ui = m_session.interaction();
    const QString refused = refusal(true);
    if (!refused.isEmpty()) {
        ui.message(refused, dupCheckTitle());
        Label4->clear();
        return;
    }
    // The rows are read for the display alone. The run does not get them; runJob() passes the
    // conditions, and the items are selected again from those.
    frmFieldSetDisplay::Input input{DupScreen::Markup, QStringLiteral("Inventory Duplication - Items To SET"),
                                    selectedItems(m_session.mainDb(), selection(), DupScreen::Markup), false};
    // An empty result means the list was not accepted; the hold is then kept and the dialog stays
    // as it was.
    if (!frmFieldSetDisplay::run(m_session, this, std::move(input))) return;
    // Released as soon as the list is accepted, so the hold is gone even when the question below
    // is answered with Cancel.
    m_hold.release();
    const QString question =
        calculating() ? QStringLiteral("You are about to 'SET PRICES' based on 'ITEM MARKUP LEVELS'. "
                                       "Do you wish to proceed ?")
                      : QStringLiteral("You are about to SET ITEM MARKUP LEVELS. Do you wish to proceed ?");
    if (ui.message(question, dupCheckTitle(), Buttons::OkCancel, Icon::Question, Answer::Cancel) ==
        Answer::Ok)
        runJob();
    Label4->clear();
}

// Runs the job that okClicked() has had confirmed. It checks nothing itself, so it must not be
// called without those steps.
void frmFieldSetMU::runJob()
{
    Interaction& ui = m_session.interaction();
    showProgress(Label4, processingDataText(), 0);
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    // Read once, so that the progress line, the run and the closing message all belong to the same
    // job.
    const bool calc = calculating();
    QLabel* line = calc ? Label7 : Label4;
    const DupRunContext context =
        runContext(m_session, m_rollbackOn, [this, line](const QString& text, long long count) {
            // The roll-back copy tells the status line, the calculation its own line.
            if (text.startsWith(QLatin1String("Creating")) || text.isEmpty())
                showProgress(Label4, text.isEmpty() ? processingDataText() : text, count);
            else
                showProgress(line, text, count);
        });
    // Declared outside the lambda because the closing messages need the count and the kept items
    // after the run.
    MarkupCalcOutcome calcOut;
    const bool ran = trapErrors(
        ui,
        [&] {
            if (calc) {
                // The settings are numbers used as flags, where anything but 0 means yes. The two
                // values are matched by position, so their order matters.
                const Settings& s = m_session.settings;
                calcOut = runPricesFromMarkups(m_session.mainDb(), selection(),
                                               {s.markupFromNetCost != 0, s.markupNotGp != 0}, context);
            } else {
                runMarkupSet(m_session.mainDb(), setRun(), context);
            }
        },
        [&ui](const Error& e) { showRunFailure(ui, e); });
    Label7->clear();
    Command3->setEnabled(true);
    // After a failure, already reported by the handler, OK stays disabled and only Exit is usable
    // again.
    if (!ran) return;
    if (calc) {
        ui.message(markupCalcCompleteText(calcOut.count), markupCalcTitle());
        // The second message appears only when the calculation lists something as kept.
        if (!calcOut.kept.isEmpty()) ui.message(markupKeptText(calcOut.kept), markupCalcTitle());
    } else {
        ui.message(processingCompleteText(), priceDuplicationTitle());
    }
    Command1->setEnabled(true);
}

} // namespace kx::items
