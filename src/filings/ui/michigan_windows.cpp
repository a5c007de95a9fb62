/*
 * Runs the Michigan tobacco return from one dialog and opens the windows for receipts, totals and
 * file evaluation. process stores edited filer boxes, hands the boxes and options to
 * runMichiganReturn, and after a completed run keeps its dates and categories, which the totals
 * window is given. Closing also stores filer edits, through done, unless Escape has set
 * m_discardFiler. m_storedFiler holds the filer as last loaded or saved, and decides whether the
 * boxes count as changed.
 */
#include "filings/ui/michigan_windows.h"

#include "common/ui/dialog_support.h"
#include "filings/ui/michigan_eval_window.h"
#include "filings/ui/michigan_receipts_window.h"
#include "filings/ui/michigan_totals_window.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kx::filings
{

namespace
{
// The limit is 10 for both date boxes, the length of a date in the MM/dd/yyyy form they are filled
// with, as in 01/31/2024.
QLineEdit* box(QWidget* parent, const char* name, int maxLength)
{
    auto* b = named(new QLineEdit(parent), name);
    b->setMaxLength(maxLength);
    return b;
}
// A checkable entry keeps its own state; process reads the amended and log marks from the menu at
// the moment of the run.
QAction* entry(QMenu* menu, const QString& text, const char* name, bool checkable = false)
{
    QAction* a = named(menu->addAction(text), name);
    a->setCheckable(checkable);
    return a;
}
} // namespace

frmSpecialReportsMI::frmSpecialReportsMI(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsMI"));
    setWindowTitle(QStringLiteral("Special (Custom) Reports"));

    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("&Options")), "mnuOptions");
    mnuEdit = entry(mnuOptions, QStringLiteral("Edit Filer Information"), "mnuEdit");
    mnuAmend = entry(mnuOptions, QStringLiteral("Amended Return"), "mnuAmend", true);
    mnuLog = entry(mnuOptions, QStringLiteral("Create Detail Log File"), "mnuLog", true);
    mnuEval = entry(mnuOptions, QStringLiteral("Evaluate File (Totals)"), "mnuEval");

    Frame1 = named(new QGroupBox(QStringLiteral("MICHIGAN Tobacco Reporting"), this), "Frame1");
    Label1 = named(new QLabel(QStringLiteral("Starting Date:"), Frame1), "Label1");
    Text1 = box(Frame1, "Text1", 10);
    Label2 = named(new QLabel(QStringLiteral("Ending Date:"), Frame1), "Label2");
    Text2 = box(Frame1, "Text2", 10);
    Label8 = named(new QLabel(QStringLiteral("Original Return"), Frame1), "Label8");
    Command3 = named(new QPushButton(QStringLiteral("PROCESS"), Frame1), "Command3");
    auto* runGrid = new QGridLayout(Frame1);
    runGrid->addWidget(Label1, 0, 0);
    runGrid->addWidget(Text1, 0, 1);
    runGrid->addWidget(Label2, 1, 0);
    runGrid->addWidget(Text2, 1, 1);
    runGrid->addWidget(Label8, 2, 0, 1, 2);
    runGrid->addWidget(Command3, 3, 0, 1, 2);

    Frame4 = named(new QGroupBox(this), "Frame4");
    Option1 = named(new QRadioButton(QStringLiteral("Net Cost"), Frame4), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Base Cost"), Frame4), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("MFG Cost"), Frame4), "Option3");
    auto* costs = new QVBoxLayout(Frame4);
    for (QRadioButton* o : {Option1, Option2, Option3})
        costs->addWidget(o);

    Frame3 = named(new QGroupBox(QStringLiteral("Status"), this), "Frame3");
    Label5 = named(new QLabel(Frame3), "Label5");
    Label5->setMinimumWidth(360);
    (new QVBoxLayout(Frame3))->addWidget(Label5);
    // Stays hidden until a run reports its first status text; process later takes a hidden frame
    // to mean that no run has reported anything yet.
    Frame3->hide();

    Frame2 = named(new QGroupBox(QStringLiteral("Filer Information"), this), "Frame2");
    // The filer boxes take what is typed or pasted whole: a value that does not fit is refused when it
    // is stored, never cut by the box (a FEIN with its hyphen is one character longer than stored).
    Text3 = named(new QLineEdit(Frame2), "Text3");
    Text4 = named(new QLineEdit(Frame2), "Text4");
    Text5 = named(new QLineEdit(Frame2), "Text5");
    Text6 = named(new QLineEdit(Frame2), "Text6");
    Text7 = named(new QLineEdit(Frame2), "Text7");
    Text8 = named(new QLineEdit(Frame2), "Text8");
    Text9 = named(new QLineEdit(Frame2), "Text9");
    auto* filerGrid = new QGridLayout(Frame2);
    const std::pair<const char*, QLineEdit*> filerRows[] = {
        {"FEIN:", Text3}, {"License:", Text4}, {"Branch:", Text5}, {"Address:", Text6},
        {"City:", Text7}, {"State:", Text8},   {"Zip:", Text9}};
    int row = 0;
    for (const auto& [caption, b] : filerRows) {
        filerGrid->addWidget(new QLabel(QString::fromLatin1(caption), Frame2), row, 0);
        filerGrid->addWidget(b, row++, 1);
    }
    // The enabled state is also the edit flag: saveFiler and filerChanged ignore the boxes while
    // this frame is disabled. Enabling it anywhere else would make the boxes count as edits to be
    // stored.
    Frame2->setEnabled(false);

    Command1 = named(new QPushButton(QStringLiteral("Receipts / Invoices"), this), "Command1");
    // The totals of the last run; until a run there is nothing to total.
    Command4 = named(new QPushButton(QStringLiteral("Totals Reports"), this), "Command4");
    Command4->setEnabled(false);
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Frame4);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(top);
    layout->addWidget(Frame3);
    layout->addWidget(Frame2);
    layout->addLayout(common::buttonRow({Command1, Command4, Command2}));

    // Loading: the cost basis of option 114 is shown and cannot be changed here.
    switch (michiganCostBasis(session.settings.miCostBasis)) {
    case MichiganCostBasis::NetCost:
        Option1->setChecked(true);
        break;
    case MichiganCostBasis::BaseCost:
        Option2->setChecked(true);
        break;
    case MichiganCostBasis::MfgCost:
        Option3->setChecked(true);
        break;
    }
    Frame4->setEnabled(false);
    // m_filerLoaded is set last. If the read throws, it stays false and the empty boxes can never
    // be written over the stored filer.
    trapErrors(session.interaction(), [this] {
        const auto mi = openMichiganDatabase(m_session);
        m_storedFiler = loadMichiganFiler(*mi);
        showFiler(m_storedFiler);
        m_filerLoaded = true;
    });
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text1->setText(today);
    Text2->setText(today);

    connect(mnuEdit, &QAction::triggered, this, [this] { Frame2->setEnabled(true); });
    connect(mnuAmend, &QAction::toggled, this, [this](bool amended) {
        Label8->setText(amended ? QStringLiteral("AMENDED RETURN") : QStringLiteral("Original Return"));
    });
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { process(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { openReceipts(); }); });
    // Takes the dates and categories kept from the last completed run, not the date boxes, which
    // may have been retyped since.
    connect(Command4, &QPushButton::clicked, this, [this] {
        MI_DisplayTotal totals(m_session, startDate, endDate, strCatSelect2, this);
        m_session.interaction().exec(totals);
    });
    // An empty origin makes the window wait for the user to choose a file, and the pattern lists
    // the return files found in the output folder.
    connect(mnuEval, &QAction::triggered, this, [this] {
        trapErrors(m_session.interaction(), [this] { evaluate({}, QStringLiteral("MITAX*.txt")); });
    });
}

// Opens the receipts window for the dates in the boxes, refusing the first one that does not
// convert and placing the cursor there. The window gets copies of the dates, so a range chosen in
// it does not come back to these boxes.
void frmSpecialReportsMI::openReceipts()
{
    // Fills the member, not a local, so the flags loaded here are also the ones process hands to
    // the next run.
    loadMichiganCategories(michiganReportingCode(m_session), m_categoryFlags);
    // The receipts window needs two dates; the boxes are answered as PROCESS answers them.
    const auto start = value::toDate(Text1->text());
    if (!start) {
        m_session.interaction().message(QStringLiteral("Invalid Starting Date"),
                                        QStringLiteral("Invalid Entry"));
        Text1->setFocus();
        return;
    }
    const auto end = value::toDate(Text2->text());
    if (!end) {
        m_session.interaction().message(QStringLiteral("Invalid Ending Date"),
                                        QStringLiteral("Invalid Entry"));
        Text2->setFocus();
        return;
    }
    MI_ManualReceipts receipts(m_session, *start, *end, m_categoryFlags, this);
    m_session.interaction().exec(receipts);
}

// fromWhere and the file list must be in place before exec, because the window acts on both as
// soon as it is first shown.
void frmSpecialReportsMI::evaluate(const QString& fromWhere, const QString& pattern)
{
    MI_Eval eval(m_session, this);
    eval.fromWhere = fromWhere;
    eval.setFiles(michiganOutputFolder(m_session), pattern);
    m_session.interaction().exec(eval);
}

frmSpecialReportsMI::~frmSpecialReportsMI() = default;

// The values are matched by position, so this order has to follow the fields of MichiganFiler:
// FEIN, license, branch, address, city, state, zip. The texts are returned as typed, unchecked.
MichiganFiler frmSpecialReportsMI::filerFromBoxes() const
{
    return {Text3->text(), Text4->text(), Text5->text(), Text6->text(),
            Text7->text(), Text8->text(), Text9->text()};
}

void frmSpecialReportsMI::showFiler(const MichiganFiler& f)
{
    Text3->setText(f.fein);
    Text4->setText(f.license);
    Text5->setText(f.branch);
    Text6->setText(f.address);
    Text7->setText(f.city);
    Text8->setText(f.state);
    Text9->setText(f.zip);
}

// Returns false only when a box was refused; having nothing to store counts as success, so process
// and done can go on.
bool frmSpecialReportsMI::saveFiler()
{
    // Only a row that was loaded is stored, only once the user has asked to edit it, and only what was
    // typed: a box left as it was keeps its stored value as it is.
    if (!m_filerLoaded || !Frame2->isEnabled()) return true;
    MichiganFiler filer = filerFromBoxes();
    if (filer == m_storedFiler) return true;
    if (const auto fault = checkMichiganFiler(filer, m_storedFiler)) {
        m_session.interaction().message(fault->message, QStringLiteral("Invalid Entry"));
        if (auto* b = Frame2->findChild<QLineEdit*>(fault->focus)) b->setFocus();
        return false;
    }
    // Compared a second time because the check can bring the typed text into its stored form. With
    // 123456789 stored, 12-3456789 differs at first but may match once its hyphen is gone, and
    // then nothing needs writing.
    if (filer != m_storedFiler) {
        const auto mi = openMichiganDatabase(m_session);
        saveMichiganFiler(*mi, filer);
        // Updated only after the save has returned, so a save that throws leaves the boxes still
        // counted as changed.
        m_storedFiler = filer;
    }
    // Puts the checked form back in the boxes, which process reads for the FEIN, license and
    // branch right after this call.
    showFiler(filer);
    return true;
}

// Answers whether saveFiler would have something to store or refuse, without writing or telling
// the user anything. A value that fails the check counts as a change, so Escape asks before
// dropping it.
bool frmSpecialReportsMI::filerChanged() const
{
    if (!m_filerLoaded || !Frame2->isEnabled()) return false;
    MichiganFiler filer = filerFromBoxes();
    if (filer == m_storedFiler) return false;
    return checkMichiganFiler(filer, m_storedFiler) || filer != m_storedFiler;
}

void frmSpecialReportsMI::keyPressEvent(QKeyEvent* event)
{
    // Escape never stores: it closes without the typed filer boxes, asking first when one was changed.
    // "Exit" and the window's close box store them.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (filerChanged() && m_session.interaction().message(
                                  QStringLiteral("Close without saving your changes ?"), windowTitle(),
                                  Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
            return;
        // Must be set before reject, which ends in done; otherwise done would store the very boxes
        // the user chose to drop.
        m_discardFiler = true;
        QDialog::reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Exit, Escape and the close box all arrive here, which makes it the one place where closing can
// be held back.
void frmSpecialReportsMI::done(int result)
{
    // A refused box keeps the window open with what was typed, so nothing is lost or cut.
    bool refused = false;
    if (!m_discardFiler) trapErrors(m_session.interaction(), [&] { refused = !saveFiler(); });
    if (refused) return;
    QDialog::done(result);
}

void frmSpecialReportsMI::showStatus(const QString& text)
{
    // The text is set on each call, while the forced drawing comes at most once in 100 ms. For
    // lines at 0, 40, 90 and 120 ms, those at 0 and 120 are drawn at once.
    Label5->setText(text);
    // The label is drawn again at once, but not for every one of a long run's lines.
    if (m_repainted.isValid() && m_repainted.elapsed() < 100) return;
    Label5->repaint();
    m_repainted.restart();
}

// Carries out one run: filer edits are saved, the request is gathered from the boxes and menu
// marks, and the outcome decides between returning to a box and opening the evaluation. The dates
// go in as text, and an unusable one comes back as a stop reason.
void frmSpecialReportsMI::process()
{
    // The run reads the filer's address from the stored row, so edits go there first.
    if (!saveFiler()) return;
    MichiganRunRequest r;
    r.startText = Text1->text();
    r.endText = Text2->text();
    r.categoryFlags = m_categoryFlags;
    r.reportingCode = michiganReportingCode(m_session);
    r.amended = mnuAmend->isChecked();
    r.log = mnuLog->isChecked();
    r.costBasis = michiganCostBasis(m_session.settings.miCostBasis);
    r.filerFein = Text3->text();
    r.filerLicense = Text4->text();
    r.filerBranch = Text5->text();
    r.now = QDateTime::currentDateTime();
    const auto status = [this](const QString& text) {
        Frame3->show();
        showStatus(text);
    };
    // However the run ends, the status line ends with it: a stopped run's last schedule would read as
    // work still under way.
    bool written = false;
    // Declared after written and holding it by reference, so it sees the final value on every way
    // out, including an exception from the run. A run that stops before the status frame was ever
    // shown leaves it hidden.
    const auto ended = qScopeGuard([&] {
        if (!written && !Frame3->isHidden())
            Label5->setText(QStringLiteral("Stopped: no return file was written."));
    });
    m_last = runMichiganReturn(m_session, r, status);
    // The flags the run ended with become the starting selection of the next run and of nothing
    // else until openReceipts loads them afresh.
    m_categoryFlags = m_last.categoryFlags;
    written = m_last.ran();
    if (written)
        Label5->setText(QStringLiteral("Process complete: %1 was written.").arg(m_last.returnFileName));
    switch (m_last.stop) {
    case MichiganRunOutcome::Stop::InvalidStart:
        Text1->setFocus();
        return;
    case MichiganRunOutcome::Stop::InvalidEnd:
        Text2->setFocus();
        return;
    case MichiganRunOutcome::Stop::InvalidFein:
        // A disabled box cannot take the focus, and this one is enabled only after "Edit Filer
        // Information" has been chosen.
        if (Text3->isEnabled()) Text3->setFocus();
        return;
    case MichiganRunOutcome::Stop::NoCategories:
    case MichiganRunOutcome::Stop::Cancelled:
    case MichiganRunOutcome::Stop::Unwritable:
        return;
    case MichiganRunOutcome::Stop::None:
        break;
    }
    // Reached only by a completed run, so after a stopped one "Totals Reports" still covers the
    // last run that finished.
    startDate = m_last.startDate;
    endDate = m_last.endDate;
    strCatSelect2 = m_last.strCatSelect2;
    Frame3->show();
    // Drawn directly, past the 100 ms limit of showStatus, so the closing line is on the screen
    // before the evaluation window opens over it.
    Label5->repaint();
    Command4->setEnabled(true);
    // The new file's own name serves as the pattern, which narrows the list to that file, and
    // "CREATE" has it totalled without a question.
    evaluate(QStringLiteral("CREATE"), m_last.returnFileName);
}

// Makes the dialog available to the registry under its class name, to be shown modally.
void registerMichiganWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmSpecialReportsMI"), common::showModal<frmSpecialReportsMI>);
}

} // namespace kx::filings
