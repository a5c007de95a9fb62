/*
 * Takes open invoices typed by hand and posts them to a customer's account. Control starts at
 * findByName, which loads the customer into m_customer and shows the two hidden frames. addInvoice
 * then checks the typed texts, asks, draws an entry number and posts. What carries over to the
 * next entry, the date, the reference and the two option flags, lives in m_state, and reset puts
 * the date and reference back into the boxes. The Tools menu prints or clears the manual entries
 * without needing a customer.
 */
#include "receivables/ui/manualAR.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "customers/customer_lookup.h"
#include "customers/ui/C_Lookup.h"
#include "customers/ui/customer_file_hold.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::receivables
{

using common::named;

namespace
{
const QString kInvalidEntry = QStringLiteral("Invalid Entry");
const QString kPurgeTitle = QStringLiteral("Purge Manual Entries");
} // namespace

manualAR::manualAR(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("manualAR"));
    setWindowTitle(QStringLiteral("Manual AR Entry"));
    // It keeps the chosen customer on screen: a route's stops are not renumbered while it is open. It
    // writes receivables only, so it works on without the hold.
    customers::holdCustomerFileWhileOpen(*this, session);
    menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    mnuExit = named(file->addAction(QStringLiteral("E&xit")), "mnuExit");
    QMenu* edit = menuBar->addMenu(QStringLiteral("&Edit"));
    mnuName = named(edit->addAction(QStringLiteral("&Find by Name")), "mnuName");
    mnuName->setShortcut(Qt::Key_F12);
    QMenu* options = menuBar->addMenu(QStringLiteral("&Options"));
    mnuReset = named(options->addAction(QStringLiteral("Reset Customer After Entry")), "mnuReset");
    mnuRef = named(options->addAction(QStringLiteral("&Save Reference")), "mnuRef");
    mnuDelete = named(options->addAction(QStringLiteral("Delete an Invoice")), "mnuDelete");
    for (QAction* a : {mnuReset, mnuRef}) {
        a->setCheckable(true);
        // Ticked before the toggled handlers are connected further down, so this does not write to
        // m_state. The starting flags in m_state have to agree with the ticks.
        a->setChecked(true);
    }
    mnuDelete->setEnabled(false);
    QMenu* tools = menuBar->addMenu(QStringLiteral("Tools"));
    mnuReport = named(tools->addAction(QStringLiteral("Manual Entry Report")), "mnuReport");
    mnuClear = named(tools->addAction(QStringLiteral("Clear Manual Invoices")), "mnuClear");

    Frame1 = named(new QFrame, "Frame1");
    auto* customer = new QGridLayout(Frame1);
    // Five read-only lines, filled by showCustomer in the order number, name, address, city,
    // state. The count is the same in both loops.
    for (int i = 0; i < 5; ++i) {
        Text5[i] = named(new QLineEdit, QStringLiteral("Text5_%1").arg(i));
        Text5[i]->setReadOnly(true);
        customer->addWidget(Text5[i], i, 0);
    }
    Frame4 = named(new QFrame, "Frame4");
    auto* invoice = new QGridLayout(Frame4);
    // The length limit holds for text set by the program as well as for typing. The date box takes
    // 10 characters, just enough for mm/dd/yyyy.
    const auto box = [&](const char* name, const char* caption, int length, int row) {
        auto* e = named(new QLineEdit, name);
        e->setMaxLength(length);
        invoice->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
        invoice->addWidget(e, row, 1);
        return e;
    };
    Text1 = box("Text1", "Invoice Number", 6, 0);
    Text2 = box("Text2", "Date", 10, 1);
    Text3 = box("Text3", "Reference", 10, 2);
    Text4 = box("Text4", "Amount", 9, 3);
    Command1 = named(new QPushButton(QStringLiteral("&Add Invoice")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel")), "Command2");
    Command1->setDefault(true);
    invoice->addLayout(common::buttonRow({Command1, Command2}), 4, 0, 1, 2);

    auto* top = new QVBoxLayout(this);
    top->setMenuBar(menuBar);
    top->addWidget(new QLabel(QStringLiteral("Customer")));
    top->addWidget(Frame1);
    top->addWidget(new QLabel(QStringLiteral("Invoice")));
    top->addWidget(Frame4);
    top->addStretch(); // the captions stay at the top while the frames are hidden

    // Connected to accept because reject is overridden here to cancel the entry, which would leave
    // the window open.
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);
    setWindowFlag(Qt::WindowCloseButtonHint, false); // closed by "E&xit" alone
    connect(mnuName, &QAction::triggered, this, &manualAR::findByName);
    connect(mnuReset, &QAction::toggled, this, [this](bool on) { m_state.resetCustomer = on; });
    connect(mnuRef, &QAction::toggled, this, [this](bool on) { m_state.saveReference = on; });
    connect(mnuReport, &QAction::triggered, this, &manualAR::report);
    connect(mnuClear, &QAction::triggered, this, &manualAR::clear);
    connect(Command1, &QPushButton::clicked, this, &manualAR::addInvoice);
    connect(Command2, &QPushButton::clicked, this, &manualAR::cancel);

    // Opening: today's date and "*" shown, "Man" for the next reset.
    m_state.lastInvoiceDate = QDate::currentDate();
    reset();
    // Set after the reset on purpose: the other way round the first entry would already show "Man"
    // instead of the state's starting reference.
    m_state.iReference = QStringLiteral("Man");
    // The window opens at the size of its whole layout, frames included, as it will be once a customer
    // is chosen; sized by what shows at first it would be its menu alone (without a window manager).
    resize(sizeHint());
    showFrames(false);
}

// Empties the number and the amount, which differ from invoice to invoice, and restores the date
// and reference from m_state. Callers that want new values there must change m_state first.
void manualAR::reset()
{
    Text1->clear();
    Text4->clear();
    Text2->setText(value::formatDate(m_state.lastInvoiceDate, QStringLiteral("mm/dd/yyyy")));
    Text3->setText(m_state.iReference);
}

void manualAR::showFrames(bool on)
{
    Frame1->setVisible(on);
    Frame4->setVisible(on);
}

// For a number without an account m_customer becomes empty and all five lines go blank; the number
// line is blank too, not 0. addInvoice then does nothing.
void manualAR::showCustomer(std::int32_t number)
{
    m_customer = accountCustomer(m_session.mainDb(), number);
    const AccountCustomer c = m_customer.value_or(AccountCustomer{});
    const QString texts[] = {m_customer ? QString::number(c.number) : QString(), c.name, c.address, c.city,
                             c.state};
    for (int i = 0; i < 5; ++i)
        Text5[i]->setText(texts[i]);
}

void manualAR::findByName()
{
    trapErrors(m_session.interaction(), [&] {
        customers::C_LookupGlobal lookup(m_session, customers::allCustomerNames(m_session.mainDb()), this);
        m_session.interaction().exec(lookup);
        // Leaving the lookup without a choice keeps the customer and the frames as they were.
        if (!lookup.chosen) return;
        showCustomer(static_cast<std::int32_t>(lookup.chosen->number));
        showFrames(true);
        Text1->setFocus();
    });
}

// Goes through its steps in order: repeat question, check, confirmation, entry number, posting.
// Leaving at any of them keeps the typed entry in the boxes, so the user can correct it or try
// again.
void manualAR::addInvoice()
{
    Interaction& ui = m_session.interaction();
    if (!m_customer) return;
    if (repeatQuestionNeeded(m_state, m_customer->number) &&
        ui.message(QStringLiteral("An invoice was just entered for this customer. Is this correct ?"),
                   QStringLiteral("Repeat Customer"), Buttons::YesNo) != Answer::Yes)
        return;
    const ManualInvoiceDraft draft{Text1->text(), Text2->text(), Text3->text(), Text4->text()};
    const auto checked = manualInvoiceOf(draft);
    // The check yields either a refusal, with its text and the box to return to, or a finished
    // invoice. Past this block the std::get below cannot fail.
    if (const auto* refusal = std::get_if<ManualRefusal>(&checked)) {
        ui.message(refusal->text, kInvalidEntry);
        if (refusal->focus == ManualField::InvoiceNumber) Text1->setFocus();
        if (refusal->focus == ManualField::Date) Text2->setFocus();
        if (refusal->focus == ManualField::Amount) Text4->setFocus();
        return;
    }
    const ManualInvoice invoice = std::get<ManualInvoice>(checked);
    // Shows the reference as it will be posted before the user is asked. It stays in the box if
    // the answer is not OK.
    Text3->setText(invoice.reference);
    if (ui.message(manualInvoiceQuestion(m_customer->name, draft, invoice),
                   QStringLiteral("Add Manual Invoice"), Buttons::OkCancel) != Answer::Ok)
        return;
    // Stays false both when no number was issued and when trapErrors caught an error, so one test
    // below covers the two cases.
    bool added = false;
    trapErrors(ui, [&] {
        // Without a new number (the counter told why) nothing is added.
        const auto number = nextEntryNumber(m_session.settings.dataFolder, ui);
        if (!number) return;
        postManualInvoice(m_session.mainDb(), *number, m_customer->number, invoice);
        added = true;
    });
    if (!added) return;
    // The state is updated before reset reads it. An invoice dated 03/05/2024 with the reference
    // "Man" makes the next entry start with that date and, while references are saved, with "Man";
    // otherwise with "*".
    m_state.lastInvoiceDate = invoice.date;
    m_state.iReference = m_state.saveReference ? invoice.reference : QStringLiteral("*");
    reset();
    // With the option on, the frames disappear and the user finds a customer again for the next
    // entry. With it off, the same customer stays and typing goes on at the invoice number.
    if (m_state.resetCustomer)
        showFrames(false);
    else
        Text1->setFocus();
}

// Serves both the Cancel button and reject. It goes back to the values of m_state, so the date of
// the last posted invoice survives while the typed one is dropped.
void manualAR::cancel()
{
    reset();
    if (m_state.resetCustomer)
        showFrames(false);
    else
        Text1->setFocus();
}

void manualAR::report()
{
    trapErrors(m_session.interaction(), [&] {
        report::ReportControl control = common::reportControl(m_session);
        setUpManualEntryReport(control, m_session.settings.dataFolder);
        // Comes after the set-up so that the message names the file the report control will print.
        if (m_session.settings.reportNameDisplay)
            m_session.interaction().message(QStringLiteral("Report Name: ") + control.reportFileName(),
                                            QStringLiteral("Print"));
        control.run();
    });
}

void manualAR::clear()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(
            QStringLiteral("This will delete manually entered invoices from the log files. Are you sure ?"),
            kPurgeTitle, Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    // The message that the entries are gone appears when the clearing went through; after a
    // trapped error it is left out.
    if (trapErrors(ui, [&] { clearManualInvoices(m_session.mainDb()); }))
        ui.message(QStringLiteral("Manual entries have been purged."), kPurgeTitle);
}

} // namespace kx::receivables
