/*
 * Runs the daily update from a dialog and shows its progress, its discrepancies and its
 * confirmation lists. The constructor builds the widgets and then loads a DailyUpdate into
 * m_update, which the run and the checking menu entries share; when loading gives nothing they do
 * nothing. OK goes through runUpdate, which packs the options into a request, passes callbacks for
 * progress, and then sets the window according to the RunEnd it gets back. List1 holds the run's
 * discrepancies, while List2 serves both the stock and the average cost confirmations.
 */
#include "posting/ui/UpdateChoose.h"

#include "posting/receipt_check.h"

#include "common/summaries.h"
#include "common/ui/UpdateSum.h"
#include "common/ui/dialog_support.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::posting
{

namespace
{
// Takes the texts in display order, so the clipboard and the printout match what the list shows.
QStringList linesOf(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}
} // namespace

UpdateChoose::UpdateChoose(Session& session, QWidget* parent, PostingStages stages, PostingPhases phases)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("UpdateChoose"));
    setWindowTitle(QStringLiteral("Daily Update"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), "mnuOptions");
    const auto entry = [this](const char* name, const char* caption) {
        return named(mnuOptions->addAction(QString::fromLatin1(caption)), name);
    };
    // The tick is read when a job starts, by both runUpdate and validateInventoryReceipts, so
    // changing it affects the next job.
    mnuV = entry("mnuV", "Validate Only");
    mnuV->setCheckable(true);
    mnuPlog = entry("mnuPlog", "Update/Clear Payment Log through cutoff date");
    mnuPlog->setCheckable(true);
    mnuPlog->setChecked(true);
    mnuConfirmI = entry("mnuConfirmI", "Confirm Available Inventory");
    mnuConfirmA = entry("mnuConfirmA", "Confirm Average Costs");
    mnuListC = entry("mnuListC", "Clear Confirmation List");
    mnuValidateReceipts = entry("mnuValidateReceipts", "Validate Inventory Receipts");
    outer->setMenuBar(bar);

    Label1 = named(new QLabel(QStringLiteral("Invoice Cutoff Date:"), this), "Label1");
    Text3 = named(new QLineEdit(value::formatDate(QDate::currentDate(), QStringLiteral("mm/dd/yyyy")), this),
                  "Text3");
    // The date is locked to today until Change Date enables the field.
    Text3->setEnabled(false);
    Command3 = named(new QPushButton(QStringLiteral("Change &Date"), this), "Command3");
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(Label1);
    dateRow->addWidget(Text3);
    dateRow->addWidget(Command3);
    outer->addLayout(dateRow);
    Label2 = named(new QLabel(QStringLiteral("THIS PROCESS REQUIRES EXCLUSIVE USE OF THE SYSTEM"), this),
                   "Label2");
    outer->addWidget(Label2);
    Label3 = named(new QLabel(QStringLiteral("*** VALIDATION ONLY ***"), this), "Label3");
    Label3->hide();
    outer->addWidget(Label3);

    Frame1 = named(new QGroupBox(QStringLiteral("Status Window"), this), "Frame1");
    auto* status = new QVBoxLayout(Frame1);
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text1->setReadOnly(true);
    Text2 = named(new QLineEdit(QStringLiteral("Processing ..."), Frame1), "Text2");
    Text2->setReadOnly(true);
    status->addWidget(Text2);
    status->addWidget(Text1);
    Frame1->hide();
    outer->addWidget(Frame1);

    // Creates a hidden frame with its list and stores both through the references, so Frame3 and
    // Frame4 are set before the buttons below use them as parent. The returned layout takes the
    // button row under the list.
    const auto listFrame = [&](QGroupBox*& frame, const char* frameName, const QString& caption,
                               QListWidget*& list, const char* listName) {
        frame = named(new QGroupBox(caption, this), frameName);
        list = named(new QListWidget(frame), listName);
        auto* l = new QVBoxLayout(frame);
        l->addWidget(list);
        frame->hide();
        outer->addWidget(frame);
        return l;
    };
    auto* frame3 = listFrame(Frame3, "Frame3", QString(), List1, "List1");
    Command5 = named(new QPushButton(QStringLiteral("Print "), Frame3), "Command5");
    Command4 = named(new QPushButton(QStringLiteral("Copy to Clipboard"), Frame3), "Command4");
    frame3->addLayout(common::buttonRow({Command5, Command4}));
    auto* frame4 =
        listFrame(Frame4, "Frame4", QStringLiteral("Insufficient On Hand Inventory"), List2, "List2");
    Command6 = named(new QPushButton(QStringLiteral("Print "), Frame4), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("Copy to Clipboard"), Frame4), "Command7");
    Command8 = named(new QPushButton(QStringLiteral("Exit"), Frame4), "Command8");
    frame4->addLayout(common::buttonRow({Command6, Command7, Command8}));

    Check2 = named(new QCheckBox(QStringLiteral("Update/Clear Receiving Log through cutoff date"), this),
                   "Check2");
    Check2->setChecked(true);
    // Hidden but ticked: runUpdate still reads it, so by default the request asks for the
    // receiving log as well.
    Check2->hide();
    outer->addWidget(Check2);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));

    connect(Command1, &QPushButton::clicked, this, [this] { runUpdate(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [this] {
        Text3->setEnabled(true);
        Text3->setFocus();
    });
    connect(Command8, &QPushButton::clicked, Frame4, &QWidget::hide);
    connect(Command4, &QPushButton::clicked, this, [this] { copyList(List1); });
    connect(Command7, &QPushButton::clicked, this, [this] { copyList(List2); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { printList(List1, QStringLiteral("Validation")); });
    // The title is read at the time of the click, because List2 changes its subject: the printout
    // is named after whichever confirmation was shown last.
    connect(Command6, &QPushButton::clicked, this, [this] { printList(List2, Frame4->title()); });
    connect(mnuV, &QAction::toggled, Label3, &QWidget::setVisible);
    connect(mnuListC, &QAction::triggered, this, [this] {
        List2->clear();
        Frame4->hide();
    });
    connect(mnuConfirmI, &QAction::triggered, this, [this] {
        if (!m_update) return;
        trapErrors(m_session.interaction(), [this] {
            showConfirmations(QStringLiteral("Insufficient On Hand Inventory"), m_update->confirmInventory());
        });
    });
    connect(mnuValidateReceipts, &QAction::triggered, this, [this] { validateInventoryReceipts(); });
    connect(mnuConfirmA, &QAction::triggered, this, [this] {
        if (!m_update) return;
        trapErrors(m_session.interaction(), [this] {
            const QStringList lines = m_update->confirmAverageCosts();
            showConfirmations(QStringLiteral("Average Cost Descrepancies"), lines);
            // The discrepancy list shows even when it is empty.
            Frame4->show();
        });
    });

    // Loading comes last because a failure has to disable buttons that must exist by then. Cancel
    // stays enabled, so the window can still be closed.
    m_update = DailyUpdate::load(session, std::move(stages), std::move(phases));
    if (!m_update) {
        Command1->setEnabled(false);
        Command3->setEnabled(false);
    }
}

UpdateChoose::~UpdateChoose() = default;

// Replaces the list and its caption. An empty result does not open the frame, but neither does it
// close one that is already open.
void UpdateChoose::showConfirmations(const QString& caption, const QStringList& lines)
{
    Frame4->setTitle(caption);
    List2->clear();
    List2->addItems(lines);
    if (!lines.isEmpty()) Frame4->show();
}

void UpdateChoose::runUpdate()
{
    if (!m_update) return;
    DailyUpdate::Request request;
    request.dateText = Text3->text();
    request.validateOnly = mnuV->isChecked();
    request.receivingLog = Check2->isChecked();
    request.paymentLog = mnuPlog->isChecked();
    // The run calls this back to show its summary, so the dialog must outlive the run; it does,
    // since run() is called directly from this method.
    request.summaryDialog = [this](const QString& text) { common::UpdateSum::showModal(m_session, text); };
    // The run keeps this thread busy, so painting cannot wait for the event loop; the progress
    // callback repaints Text1 at once for the same reason.
    repaint();
    RunEnd end = RunEnd::Ready;
    const bool ok = trapErrors(m_session.interaction(), [&] {
        end = m_update->run(
            request,
            [this](const QString& text) {
                Text1->setText(text);
                Text1->repaint();
            },
            [this] {
                // From this callback on, the status frame is visible and the date can no longer be
                // edited.
                Text1->setText(QStringLiteral(" "));
                Frame1->show();
                Command3->setEnabled(false);
                Text3->setEnabled(false);
            });
    });
    // Filled before the outcome is looked at, so the list is refreshed even after an error was
    // trapped. The frame around it opens only for RunEnd::Discrepancies.
    List1->clear();
    List1->addItems(m_update->discrepancies());
    // After a trapped error, end says nothing about the run, so the switch is skipped. OK stays
    // enabled for another attempt.
    if (!ok) {
        Frame1->hide();
        return;
    }
    // Ready leaves OK usable, so the user can go on from the same window. The other three ends
    // disable it, and a new run then needs the window to be opened again.
    switch (end) {
    case RunEnd::Ready:
        break;
    case RunEnd::StockShort:
        Command1->setEnabled(false);
        showConfirmations(QStringLiteral("Insufficient On Hand Inventory"), m_update->confirmations());
        break;
    case RunEnd::Discrepancies:
        Command1->setEnabled(false);
        Frame3->show();
        break;
    case RunEnd::Done:
        Command1->setEnabled(false);
        Command3->setEnabled(false);
        // Only the caption changes: the button still rejects the dialog, so a finished run and a
        // cancelled one close with the same dialog code.
        Command2->setText(QStringLiteral("EXIT"));
        Frame1->hide();
        break;
    }
}

// Joins the lines with CR LF and puts none after the last: "A" and "B" become "A\r\nB". An empty
// list leaves empty text on the clipboard.
void UpdateChoose::copyList(QListWidget* list)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(linesOf(list).join(QStringLiteral("\r\n")));
}

void UpdateChoose::printList(QListWidget* list, const QString& name)
{
    common::printOrTell(m_session, common::textDocument(name, linesOf(list)));
}

void UpdateChoose::validateInventoryReceipts()
{
    if (!m_update) return;
    Text1->setText(QStringLiteral("Validating Inventory Receipts ..."));
    Text1->repaint();
    // The namespace qualifier is needed: inside the class, the plain name would find this method
    // instead of the free function.
    const ReceiptCheckResult result = posting::validateInventoryReceipts(
        m_session.interaction(), m_update->db(), m_session.settings, mnuV->isChecked());
    // True when every problem found was also corrected, including when none was found: 0 of 0 and
    // 3 of 3 give true, 2 corrected out of 3 gives false.
    m_noProblems = result.problems == result.corrected;
}

void registerUpdateChoose(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("UpdateChoose"), common::showModal<UpdateChoose>);
}

void registerUpdateChoose(common::WindowRegistry& registry, PostingPhases phases)
{
    // The phases are captured by value because the handler runs long after this call has returned.
    // Each opening passes the constructor a fresh copy, which it can move from without emptying
    // the captured one.
    registry.add(QStringLiteral("UpdateChoose"), [phases](QWidget* parent, Session& session) {
        UpdateChoose window(session, parent, PostingStages::standard(), phases);
        session.interaction().exec(window);
        return common::AfterWindow::Nothing;
    });
}

} // namespace kx::posting
