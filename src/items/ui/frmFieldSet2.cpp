/*
 * Builds the price screen and turns its ticked rows and conditions into a set run or an adjust
 * run. The constructor creates and connects the widgets, then calls load(), which fills the
 * condition lists and takes the hold on the item file. OK passes through a refusal check, the
 * selection display, the release of the hold and a question before anything is changed. mnuAdjust
 * is the one switch between the two kinds of run. setRun() and adjustRun() read the widgets at the
 * moment they are called, so the screen keeps no second copy of the entries.
 */
#include "items/ui/frmFieldSet2.h"

#include "common/ui/dialog_support.h"
#include "items/field_dup_rollback.h"
#include "items/ui/field_dup_screen.h"
#include "items/ui/frmFieldSetDisplay.h"
#include "items/ui/frmFieldSetRestore.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::items
{

namespace
{

// Indexed by PriceRow number, because the constructor casts its loop index to PriceRow. Moving a
// caption without moving the enumerator would label one price and change another.
constexpr const char* kRowCaptions[priceRowCount] = {
    "Price 1:",  "Price 2:",  "Price 3:",  "Price 4:",  "Price 5:", "Price 6:",  "Base Cost:",
    "Net Cost:", "Retail 1:", "Retail 2:", "Retail 3:", "Unit:",    "MFG Cost:",
};

// Picks the rule that leaveText() applies when a value box loses the focus. Rows not named here,
// the retail rows and "MFG Cost:" among them, take the price rule.
DupBox valueBoxOf(PriceRow row)
{
    if (row == PriceRow::BaseCost || row == PriceRow::NetCost) return DupBox::CostValue;
    if (row == PriceRow::Unit) return DupBox::UnitValue;
    return DupBox::PriceValue;
}

QString confirmTitle()
{
    return dupCheckTitle();
}

} // namespace

frmFieldSet2::frmFieldSet2(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmFieldSet2"));
    setWindowTitle(QStringLiteral("Inventory Field Duplication - Price"));
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    QMenu* options = menus->addMenu(QStringLiteral("Options"));
    mnuAdjust =
        named(options->addAction(QStringLiteral("Add/Subtract Amount or % to Existing Value")), "mnuAdjust");
    mnuRetailPack =
        named(options->addAction(QStringLiteral("Retail Calculation Divide by Pack")), "mnuRetailPack");
    mnuRoundUp = named(options->addAction(QStringLiteral("Calculations: Always Round Up")), "mnuRoundUp");
    for (QAction* a : {mnuAdjust, mnuRetailPack, mnuRoundUp})
        a->setCheckable(true);
    // Both options start ticked. Only adjustRun() reads them, so they make no difference to a set
    // run.
    mnuRetailPack->setChecked(true);
    mnuRoundUp->setChecked(true);
    QMenu* help = menus->addMenu(QStringLiteral("Help"));
    mnuReserved = named(help->addAction(QStringLiteral("Reserved Words")), "mnuReserved");
    mnuRestore = named(help->addAction(QStringLiteral("Restore from 'Roll Back'")), "mnuRestore");

    auto* body = new QHBoxLayout;
    layout->addLayout(body);
    Frame1 = named(new QGroupBox(QStringLiteral("SET These Fields"), this), "Frame1");
    auto* rows = new QGridLayout(Frame1);
    for (int i = 0; i < priceRowCount; ++i) {
        Check1[i] = named(new QCheckBox(QString::fromLatin1(kRowCaptions[i]), Frame1),
                          QStringLiteral("Check1_%1").arg(i));
        Text1[i] = named(new QLineEdit(QStringLiteral("0"), Frame1), QStringLiteral("Text1_%1").arg(i));
        rows->addWidget(Check1[i], i, 0);
        rows->addWidget(Text1[i], i, 1);
        // An entry in this map is what makes eventFilter() treat a box as its own. The filter
        // itself is installed further down, once the map is complete.
        m_leaveRules[Text1[i]] = valueBoxOf(static_cast<PriceRow>(i));
    }
    // Radio buttons exclude each other within one parent widget, so this pair needs a group box of
    // its own.
    auto* unitFrame = new QGroupBox(Frame1);
    auto* unitLayout = new QHBoxLayout(unitFrame);
    optUnitPrice = named(new QRadioButton(QStringLiteral("Price"), unitFrame), "optUnitPrice");
    optUnitUpcharge = named(new QRadioButton(QStringLiteral("Upcharge"), unitFrame), "optUnitUpcharge");
    optUnitPrice->setChecked(true);
    unitLayout->addWidget(optUnitPrice);
    unitLayout->addWidget(optUnitUpcharge);
    rows->addWidget(unitFrame, static_cast<int>(PriceRow::Unit), 2);
    body->addWidget(Frame1);

    auto* right = new QVBoxLayout;
    body->addLayout(right);
    // The rule map is handed over before the loop that installs the event filter on every box in
    // it.
    m_conditions = makeConditionFrame(this, true, m_leaveRules);
    // These members point at the same widgets as m_conditions. Changing a box through either name
    // is seen by selection().
    txtStartSeq = m_conditions.txtStartSeq;
    txtEndSeq = m_conditions.txtEndSeq;
    txtPack = m_conditions.txtPack;
    txtPrice01 = m_conditions.txtPrice01;
    txtRetail01 = m_conditions.txtRetail01;
    txtDescription = m_conditions.txtDescription;
    cboSalesCat = m_conditions.cboSalesCat;
    cboPriceClass = m_conditions.cboPriceClass;
    cboVendor = m_conditions.cboVendor;
    right->addWidget(m_conditions.frame);

    Frame3 = named(new QGroupBox(this), "Frame3");
    auto* adj = new QVBoxLayout(Frame3);
    optAdjPct = named(new QRadioButton(QStringLiteral("ADJ as % (1.5 = 1.5%)"), Frame3), "optAdjPct");
    optAdjDollar = named(new QRadioButton(QStringLiteral("ADJ as $ (1.5 = $1.50)"), Frame3), "optAdjDollar");
    optAdjDollar->setChecked(true);
    // A separate parent keeps MARKUP/GP independent of the % and $ choice. One button of each pair
    // is therefore checked at the same time, and adjustRun() has to decide which pair counts.
    Frame4 = named(new QGroupBox(Frame3), "Frame4");
    auto* pct = new QFormLayout(Frame4);
    optMarkup = named(new QRadioButton(QStringLiteral("MARKUP %"), Frame4), "optMarkup");
    optGP = named(new QRadioButton(QStringLiteral("GP %"), Frame4), "optGP");
    optMarkup->setChecked(true);
    txtAdjBefore = named(new QLineEdit(Frame4), "txtAdjBefore");
    txtAdjAfter = named(new QLineEdit(Frame4), "txtAdjAfter");
    pct->addRow(optMarkup, optGP);
    pct->addRow(QStringLiteral("ADJ Amount ($) Before Calc:"), txtAdjBefore);
    pct->addRow(QStringLiteral("ADJ Amount ($) After Calc:"), txtAdjAfter);
    adj->addWidget(optAdjPct);
    adj->addWidget(optAdjDollar);
    adj->addWidget(Frame4);
    // Matches the starting state: dollars are chosen, so the percentage options are hidden, and
    // adjust mode is off, so the whole frame is too.
    Frame4->setVisible(false);
    Frame3->setVisible(false);
    right->addWidget(Frame3);
    right->addStretch();

    const RunProgressLine progress = addRunProgressLine(this, layout);
    Label4 = progress.text;
    Label5 = progress.count;

    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Display Selections"), this), "Command3");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an entry box
    // could then press one of them.
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    layout->addLayout(common::buttonRow({Command1, Command2, Command3}));
    // Must come after the last entry is added to m_leaveRules; a box added later would get neither
    // the select-all nor the rewrite on leaving.
    for (const auto& [box, rule] : m_leaveRules)
        box->installEventFilter(this);

    // Qt does not support exceptions passing out of a slot into its event loop, so the work runs
    // inside trapErrors().
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { okClicked(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { displaySelections(); }); });
    // triggered comes from the user's choice and not from setChecked(). Code that ticks mnuAdjust
    // itself must also call setMode(), or the frames will not match isAdjust().
    connect(mnuAdjust, &QAction::triggered, this, [this](bool on) { setMode(on); });
    // toggled also reports false when the dollar option takes over, so this one connection both
    // shows and hides Frame4.
    connect(optAdjPct, &QRadioButton::toggled, Frame4, &QWidget::setVisible);
    connect(mnuReserved, &QAction::triggered, this, [this] {
        m_session.interaction().message(
            QStringLiteral("RESERVED WORDS FOR CALCULATIONS\r\n\r\nNC = Net Cost\r\nBC = Base Cost\r\n\r\n"
                           "P1 = Price 1\r\nP2 = Price 2\r\nP3 = Price 3\r\nP4 = Price 4\r\nP5 = Price 5\r\n"
                           "P6 = Price 6"),
            QStringLiteral("Reserved Words"));
    });
    connect(mnuRestore, &QAction::triggered, this, [this] { restoreFromRollback(); });
    load();
}

// Decides what the screen allows. Without the roll-back only the restore is disabled and OK stays
// usable; without the hold both are disabled, while Display Selections and Exit still work.
void frmFieldSet2::load()
{
    fillConditions(m_session, m_conditions);
    m_rollbackOn = rollbackInstalled(m_session.settings.dataFolder);
    if (!m_rollbackOn) m_session.interaction().message(rollbackMissingText(), rollbackMissingTitle());
    mnuRestore->setEnabled(m_rollbackOn);
    m_hold = holdItemFile(m_session);
    // Comes after the roll-back check because it has to override the enabling of mnuRestore just
    // above.
    if (!m_hold.held()) {
        Command1->setEnabled(false);
        mnuRestore->setEnabled(false);
    }
}

bool frmFieldSet2::isAdjust() const
{
    return mnuAdjust->isChecked();
}

void frmFieldSet2::setMode(bool adjust)
{
    Frame3->setVisible(adjust);
    Frame1->setTitle(adjust ? QStringLiteral("ADJUST These Fields") : QStringLiteral("SET These Fields"));
    // Price is chosen before Upcharge is disabled, so a greyed-out button cannot remain the
    // selected one. Going back to set mode starts on Price as well.
    optUnitPrice->setChecked(true);
    optUnitUpcharge->setEnabled(!adjust);
}

bool frmFieldSet2::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto rule = box ? m_leaveRules.find(box) : m_leaveRules.end();
    if (rule != m_leaveRules.end()) {
        // The filter sees the event before the box does, and a mouse click would still place the
        // caret and clear a selection made now. The zero timer selects after that handling; with
        // the box as its context, it is dropped if the box is destroyed.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        if (event->type() == QEvent::FocusOut)
            box->setText(leaveText(DupScreen::Price, rule->second, box->text(), isAdjust()));
    }
    // The focus events are passed on, not consumed, since the box needs them for its own caret and
    // focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmFieldSet2::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Escape. Here it acts as a click on Display Selections, including that
    // button's error trapping.
    if (event->key() == Qt::Key_Escape) {
        Command3->click();
        return;
    }
    // Swallowed so that Enter never reaches QDialog's default-button handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

ItemSelection frmFieldSet2::selection() const
{
    return conditionSelection(m_conditions);
}

PriceSetRun frmFieldSet2::setRun() const
{
    PriceSetRun run;
    run.selection = selection();
    // Only ticked rows get an entry, so a row's absence means "leave this field alone". With just
    // Price 1 ticked and "1.25" typed, the map holds a single entry, for row 0.
    for (int i = 0; i < priceRowCount; ++i)
        if (Check1[i]->isChecked()) run.ticked[static_cast<PriceRow>(i)] = Text1[i]->text();
    run.unitUpcharge = optUnitUpcharge->isChecked();
    return run;
}

PriceAdjustRun frmFieldSet2::adjustRun() const
{
    PriceAdjustRun run;
    run.selection = selection();
    for (int i = 0; i < priceRowCount; ++i)
        if (Check1[i]->isChecked()) run.ticked[static_cast<PriceRow>(i)] = Text1[i]->text();
    // Dollars is tested first because optMarkup or optGP stays checked while Frame4 is hidden.
    // With both $ and GP checked the result is Dollars; only with % chosen does the GP or MARKUP
    // choice count.
    run.by = optAdjDollar->isChecked() ? AdjustBy::Dollars
             : optGP->isChecked()      ? AdjustBy::GrossProfit
                                       : AdjustBy::Markup;
    run.before = txtAdjBefore->text();
    run.after = txtAdjAfter->text();
    run.retailByPack = mnuRetailPack->isChecked();
    run.roundUp = mnuRoundUp->isChecked();
    return run;
}

// An empty result means go ahead. forRun tells dupRefusal() whether a run or only the display is
// being asked for; a single ticked row is enough to count as ticked.
QString frmFieldSet2::refusal(bool forRun) const
{
    bool ticked = false;
    for (const QCheckBox* c : Check1)
        ticked = ticked || c->isChecked();
    return dupRefusal(ticked, forRun, cboSalesCat->currentIndex(), cboPriceClass->currentIndex());
}

bool frmFieldSet2::showSelection(bool displayOnly)
{
    frmFieldSetDisplay::Input input;
    input.caption = isAdjust() ? QStringLiteral("Inventory Duplication - Items To ADJUST")
                               : QStringLiteral("Inventory Duplication - Items To SET");
    // Queried anew on each call, so the list follows the conditions as they stand now.
    input.rows = selectedItems(m_session.mainDb(), selection(), DupScreen::Price);
    input.displayOnly = displayOnly;
    // True when the display returned a value, which okClicked() takes as acceptance.
    // displaySelections() ignores the result.
    return frmFieldSetDisplay::run(m_session, this, std::move(input)).has_value();
}

void frmFieldSet2::displaySelections()
{
    const QString refused = refusal(false);
    if (!refused.isEmpty()) {
        m_session.interaction().message(refused, confirmTitle());
        return;
    }
    showSelection(true);
}

void frmFieldSet2::showProgress(const QString& text, long long count)
{
    showRunProgress({Label4, Label5}, text, count);
}

void frmFieldSet2::okClicked()
{
    Interaction& ui = m_session.interaction();
    const QString refused = refusal(true);
    if (!refused.isEmpty()) {
        ui.message(refused, confirmTitle());
        return;
    }
    if (!showSelection(false)) return;
    // The hold ends with the accepted display, so it is not kept while the question waits for an
    // answer. Leaving the display without accepting returns above and keeps it.
    m_hold.release();
    const QString question = isAdjust()
                                 ? QStringLiteral("You are about to ADJUST PRICES. Do you wish to proceed ?")
                                 : QStringLiteral("You are about to SET PRICES. Do you wish to proceed ?");
    if (ui.message(question, confirmTitle(), Buttons::OkCancel, Icon::Question, Answer::Cancel) ==
        Answer::Ok) {
        if (isAdjust()) {
            const PriceAdjustRun run = adjustRun();
            // Checked before the buttons are disabled and before any update, so a refusal only has
            // to clear the progress line. The refused row number is also the index of the box that
            // gets the focus.
            if (const auto refused = adjustRefusal(m_session.mainDb(), run)) {
                ui.message(refused->text, invalidEntryTitle());
                Text1[static_cast<int>(refused->row)]->setFocus();
                showProgress(QString(), 0);
                return;
            }
        }
        showProgress(processingDataText(), 0);
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        const DupRunContext context =
            runContext(m_session, m_rollbackOn, [this](const QString& text, long long count) {
                // An empty text from the run falls back to the standard one, so a call with "" and
                // 250 still shows the processing text beside 250.
                showProgress(text.isEmpty() ? processingDataText() : text, count);
            });
        const bool ran = trapErrors(
            ui,
            [&] {
                if (isAdjust())
                    runPriceAdjust(m_session.mainDb(), adjustRun(), context);
                else
                    runPriceSet(m_session.mainDb(), setRun(), context);
            },
            [&ui](const Error& e) { showRunFailure(ui, e); });
        // The rounded items are held again until the next run's display is accepted, as at load. Another
        // mass update that came in meanwhile keeps its own hold; the run is done, so nothing is said.
        if (ran && isAdjust()) {
            try {
                m_hold = m_session.mainDb().lockTable(QStringLiteral("Inventory"), db::LockMode::Exclusive);
            } catch (const Error&) {
            }
        }
        Command2->setEnabled(true);
        // Exit comes back after either outcome, but OK only after success. After a failed run this
        // dialog cannot start another.
        if (ran) {
            ui.message(processingCompleteText(), priceDuplicationTitle());
            Command1->setEnabled(true);
        }
    }
    // Also reached when the question is declined, where clearing the line changes nothing.
    showProgress(QString(), 0);
}

void frmFieldSet2::restoreFromRollback()
{
    frmFieldSetRestore::Input input;
    input.fromWhere = QStringLiteral("P");
    // Points at the member itself, not a copy, so the restore dialog works with this screen's own
    // hold. frmFieldSet3 opens the same dialog with "M" as its origin.
    input.openerHold = &m_hold;
    frmFieldSetRestore::run(m_session, this, std::move(input));
}

} // namespace kx::items
