/*
 * Lets the user pick a customer and moves all receivables of the current customer to that one. The
 * source is fixed when the window is built; the destination follows the list through
 * showCustomerDetails(), which ok() and processTransfer() rely on for the number. ok() asks for
 * confirmation, processTransfer() runs the move and reports its result. A successful move sets a
 * flag that ask() hands to the caller, while the window itself stays open until it is dismissed.
 */
#include "receivables/ui/ARLookupXfer.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "customers/customer_lookup.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"
#include "receivables/receivable_lock.h"
#include "receivables/receivables.h"
#include "receivables/transfer.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::receivables
{

using common::named;

namespace
{
const QString kTransferTitle = QStringLiteral("Transfer AR");
}

ARLookupXfer::ARLookupXfer(Session& session, std::int32_t currentCustomer, QWidget* parent)
    : QDialog(parent), m_session(session), m_source(currentCustomer)
{
    setObjectName(QStringLiteral("ARLookupXfer"));
    setWindowTitle(QStringLiteral("TRANSFER / CONSOLIDATE ACCOUNTS RECEIVABLE"));
    const auto label = [](const char* name, const QString& text = {}) {
        return named(new QLabel(text), name);
    };
    Label6 = label("Label6", QStringLiteral("Transfer Accounts Receivable to selected account."));
    DBList1 = named(new QListWidget, "DBList1");
    for (const customers::NameEntry& c : customers::allCustomerNames(session.mainDb())) {
        // Passing the list as parent both inserts the item and gives the list ownership of it. The
        // customer number travels in UserRole, so names need not be unique.
        auto* item = new QListWidgetItem(c.name, DBList1);
        item->setData(Qt::UserRole, static_cast<qlonglong>(c.number));
        // The list opens at the current customer as a starting place. This does not choose a
        // destination: showCustomerDetails() answers clicks and key releases, not a change of the
        // current row.
        if (c.number == currentCustomer) DBList1->setCurrentItem(item);
    }
    // itemClicked covers only the mouse; the filter is what makes selection by keyboard count.
    DBList1->installEventFilter(this);
    Frame1 = named(new QFrame, "Frame1");
    auto* details = new QVBoxLayout(Frame1);
    // The array holds the addresses of the members, so the loop assigns the members themselves.
    for (QLabel** l : {&Label1, &Label2, &Label3, &Label4, &Label5}) {
        *l = new QLabel;
        details->addWidget(*l);
    }
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Frame3 = named(new QFrame, "Frame3");
    Label7 = label("Label7");
    (new QVBoxLayout(Frame3))->addWidget(Label7);
    Command1 = named(new QPushButton(QStringLiteral("O&K")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel")), "Command2");
    Command1->setDefault(true);

    auto* top = new QVBoxLayout(this);
    top->addWidget(Label6);
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBList1);
    middle->addWidget(Frame1);
    top->addLayout(middle);
    top->addWidget(Frame3);
    top->addLayout(common::buttonRow({Command1, Command2}));
    connect(DBList1, &QListWidget::itemClicked, this, &ARLookupXfer::showCustomerDetails);
    connect(Command1, &QPushButton::clicked, this, &ARLookupXfer::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    DBList1->setFocus();
}

// The result is the moved flag and not how the window was closed, so leaving by "Cancel" after a
// completed transfer still returns true and the caller knows its receivables have changed.
bool ARLookupXfer::ask(Session& session, std::int32_t currentCustomer, QWidget* parent)
{
    ARLookupXfer window(session, currentCustomer, parent);
    session.interaction().exec(window);
    return window.moved;
}

bool ARLookupXfer::eventFilter(QObject* watched, QEvent* e)
{
    // Release rather than press: by then the list has handled the key and its current row is the
    // new one. The event is still passed on, so the list behaves as usual.
    if (watched == DBList1 && e->type() == QEvent::KeyRelease) showCustomerDetails();
    return QDialog::eventFilter(watched, e);
}

void ARLookupXfer::showCustomerDetails()
{
    // Reset first, so that with no current row the destination is 0, which transferReceivables()
    // answers with NothingChosen.
    destinationCustomer = 0;
    const QListWidgetItem* item = DBList1->currentItem();
    if (!item) return;
    destinationCustomer = static_cast<std::int32_t>(item->data(Qt::UserRole).toLongLong());
    trapErrors(m_session.interaction(), [&] {
        const auto c = accountCustomer(m_session.mainDb(), destinationCustomer);
        // The labels change only when the customer is found; otherwise they keep their earlier
        // texts.
        if (!c) return;
        const auto blank = [](const QString& text) { return common::blankIfEmpty(text).toString(); };
        Label1->setText(blank(c->name));
        Label2->setText(blank(c->address));
        Label3->setText(blank(c->city));
        Label4->setText(blank(c->state));
        Label5->setText(QString::number(c->number));
    });
}

// Names the destination by number and name, taken from the last showCustomerDetails() call. Any
// answer but Yes leaves everything unchanged.
void ARLookupXfer::ok()
{
    const QString question = QStringLiteral("Transfer all Accounts Receivable to:\r\n\r\n") +
                             QString::number(destinationCustomer) + QLatin1Char(' ') + Label1->text() +
                             QStringLiteral("\r\n\r\nOK to proceed ?");
    if (m_session.interaction().message(question, kTransferTitle, Buttons::YesNo, Icon::None, Answer::Yes) ==
        Answer::Yes)
        processTransfer();
}

// Three ways to end without a move: an error, already reported by the handler; a destination
// locked elsewhere, reported here; and no destination chosen, which ends silently.
void ARLookupXfer::processTransfer()
{
    Interaction& ui = m_session.interaction();
    // The time is taken once, so the name of the transfer log and the start time written in it
    // agree.
    const ReceivableTransfer transfer{m_source, destinationCustomer, m_session.settings.dataFolder,
                                      m_session.settings.arArchiveDbPath, QDateTime::currentDateTime()};
    TransferOutcome outcome = TransferOutcome::NothingChosen;
    const bool ran = trapErrors(
        ui,
        [&] {
            outcome = transferReceivables(m_session.mainDb(), transfer, [this](const QString& text) {
                Label7->setText(text);
                // The transfer runs inside this slot and the event loop waits for it, so an
                // ordinary update would not show until the end; repaint() draws each step's text
                // at once.
                Label7->repaint();
            });
        },
        [&](const Error& e) {
            ui.message(QStringLiteral("Error: ") + QString::number(e.number()) + QStringLiteral("\r\n") +
                           e.description(),
                       kTransferTitle);
        });
    // After an error the outcome still holds its starting value and says nothing about the
    // transfer, so it must not be examined.
    if (!ran) return;
    if (outcome == TransferOutcome::DestinationLocked) {
        ui.message(lockedElsewhereText(destinationCustomer), lockedElsewhereTitle());
        return;
    }
    if (outcome != TransferOutcome::Moved) return;
    // Never set back to false here: if a second transfer from the same window fails, the first one
    // still counts for the caller.
    moved = true;
    ui.message(QStringLiteral("Process complete.  Receivables transferred to customer: ") +
                   QString::number(destinationCustomer),
               kTransferTitle);
}

} // namespace kx::receivables
