// The receivables screen's printing and histories: the printed screen, finance charges, reports,
// the histories behind the entries and the detail inquiry.

#include "receivables/ui/AcctRec.h"
#include "receivables/ui/AcctRecAccountPage.h"

#include "common/date_prompts.h"
#include "common/ui/datePrompt.h"
#include "customers/ui/customer_file_hold.h"
#include "platform/files.h"
#include "platform/ui/escape_key.h"
#include "receivables/chain_statement.h"
#include "receivables/clearing.h"
#include "receivables/detail_inquiry.h"
#include "receivables/entry_changes.h"
#include "receivables/finance_charges.h"
#include "receivables/history.h"
#include "receivables/payment_application.h"
#include "receivables/payments.h"
#include "receivables/quick_payment.h"
#include "receivables/statement_request.h"
#include "receivables/ui/ARLookupXfer.h"
#include "receivables/ui/AR_Apply.h"
#include "receivables/ui/AR_Details.h"
#include "receivables/ui/AR_Payment.h"
#include "receivables/ui/AR_QuickPay.h"
#include "receivables/ui/arSearch.h"
#include "receivables/ui/ar_lookups.h"
#include "receivables/ui/entry_dialogs.h"
#include "receivables/ui/financeCharges.h"
#include "receivables/ui/history_windows.h"

#include "admin/ui/form_permissions.h"
#include "common/session_report.h"
#include "common/text.h"
#include "common/ui/dateRangeSelect.h"
#include "common/ui/window_print.h"
#include "customers/ui/custInfo.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::receivables
{

// Only the program's own Error type is turned into the message; another exception would go on to
// the caller.
void AcctRec::printScreen()
{
    try {
        common::printWindow(m_session, *this);
    } catch (const Error&) {
        m_session.interaction().message(QStringLiteral("The form can't be printed."), QString(), Buttons::Ok);
    }
}

// Uses a report control of its own, because this report reads the finance charge log and not the
// database behind CrystalReport1. The log must stay open until run() has finished, which its place
// before the control ensures. Errors are not trapped here, so they reach the caller.
void AcctRec::printFinanceChargeDetail(std::optional<std::int32_t> customer)
{
    const QString& data = m_session.settings.dataFolder;
    const auto log = db::Database::open(data + financeChargesFileName());
    report::ReportControl control = common::reportControl(m_session, *log);
    setUpFinanceChargeDetail(control, data, customer);
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + control.reportFileName(),
                                        QStringLiteral("Print"));
    control.run();
}

// Lets the user replace the pending finance charge of the current customer. The value handed back
// goes into m_context.cInterest, from which detailInquiry also takes it; without one the old
// charge stands.
void AcctRec::financeChargeOverride()
{
    // Only while the main menu offers finance charges.
    const QAction* charges = nullptr;
    // Climbs from parent to parent and searches everything below each, stopping at the first
    // match. If the action is nowhere to be found, the command counts as not offered.
    for (QWidget* w = parentWidget(); w && !charges; w = w->parentWidget())
        charges = w->findChild<QAction*>(QStringLiteral("mnuFinanceCharges"));
    if (!charges || !charges->isEnabled()) return;
    if (m_session.interaction().message(QStringLiteral("Manually Override Finance Charges ?"),
                                        QStringLiteral("FINANCE CHARGE OVERRIDE"), Buttons::YesNo, Icon::None,
                                        Answer::No) != Answer::Yes)
        return;
    trapErrors(m_session.interaction(), [&] {
        const auto stored =
            financeChargeOverride::ask(m_session, {m_context.currentCustomer, m_context.cInterest}, this);
        if (stored) m_context.cInterest = *stored;
    });
    // Outside the trap, so the totals are shown again after a cancel or a trapped error as well.
    showTotals();
}

namespace
{
// Finds the entry behind a grid row by the number in the user role of column 0 and not by
// position, so grid and list need not be in the same order. The result is a copy; nullopt means
// the list holds no such number.
std::optional<ReceivableEntry> entryOfRow(const QTableWidget* g, int row,
                                          const std::vector<ReceivableEntry>& entries)
{
    const std::int32_t p = g->item(row, 0)->data(Qt::UserRole).toInt();
    for (const ReceivableEntry& e : entries)
        if (e.pNumber == p) return e;
    return std::nullopt;
}
} // namespace

// Created at first use and then kept, so formulas and selections stay on it between reports.
// Callers set theirs first and then call printReport, which runs the control as it stands.
report::ReportControl& AcctRec::CrystalReport1()
{
    if (!m_report) m_report = std::make_unique<report::ReportControl>(common::reportControl(m_session));
    return *m_report;
}

// The folder and file name are joined without a separator, so dataFolder must already end with
// one. Errors while running the report are trapped and do not reach the calling command.
void AcctRec::printReport(const QString& reportFile)
{
    report::ReportControl& r = CrystalReport1();
    r.setReportFileName(m_session.settings.dataFolder + reportFile);
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + r.reportFileName(),
                                        QStringLiteral("Print"));
    trapErrors(m_session.interaction(), [&] { r.run(); });
}

// Shows the archived history of one entry, whichever grid it is selected in.
void AcctRec::viewHistory()
{
    Interaction& ui = m_session.interaction();
    const auto items = DBGrid1->selectionModel()->selectedRows();
    const auto payments = DBGrid2->selectionModel()->selectedRows();
    // Both grids are counted together: one invoice and no payment gives 1 and passes, one of each
    // gives 2 and is refused, as is 0. Once the item list proves empty below, exactly one payment
    // row must therefore exist.
    if (items.size() + payments.size() != 1) {
        ui.message(QStringLiteral("Please highlight one (and only one) payment or invoice to view history"),
                   QStringLiteral("View History"));
        return;
    }
    if (!items.isEmpty()) {
        const auto item = entryOfRow(DBGrid1, items[0].row(), m_context.items);
        if (!item) return;
        HistoryWindow window(HistoryWindow::Kind::InvoiceHistory, invoiceHistoryHeading(*item),
                             invoiceHistory(*m_archive, item->pNumber), this);
        ui.exec(window);
        return;
    }
    const auto payment = entryOfRow(DBGrid2, payments[0].row(), m_context.payments);
    if (!payment) return;
    HistoryWindow window(HistoryWindow::Kind::PaymentHistory, paymentHistoryHeading(*payment),
                         paymentHistory(*m_archive, payment->pNumber), this);
    ui.exec(window);
}

// Only the items grid counts here, so a payment selected beside the invoice does no harm. The
// lines come from the main database by invoice number and date, whereas viewHistory reads the
// archive by entry number.
void AcctRec::viewInvoiceLines()
{
    Interaction& ui = m_session.interaction();
    const QString title = QStringLiteral("View Invoice Detail");
    const auto items = DBGrid1->selectionModel()->selectedRows();
    if (items.size() != 1) {
        ui.message(QStringLiteral("Please highlight one (and only one) invoice to view details"), title);
        return;
    }
    const auto item = entryOfRow(DBGrid1, items[0].row(), m_context.items);
    if (!item) return;
    // An empty invoice number reads as 0.
    if (item->invoiceNumber == 0) {
        ui.message(QStringLiteral("Not A Valid Invoice Selection ('I')"), title);
        return;
    }
    HistoryWindow window(HistoryWindow::Kind::LineItemHistory, invoiceLinesHeading(*item),
                         invoiceLines(m_session.mainDb(), item->invoiceNumber, item->date), this);
    ui.exec(window);
}

void AcctRec::viewDeletedEntries()
{
    // Taken from the number on the screen and not from m_context; toInt gives 0 for empty or
    // non-numeric text. The callback holds its own copy, so the details stay with the customer
    // whose list is shown.
    const std::int32_t customer = txtCustNum->text().toInt();
    AR_PaymentHistoryDeleted window(
        deletedEntries(*m_archive, customer),
        [this, customer](std::int32_t pNumber) { return deletedEntryDetails(*m_archive, pNumber, customer); },
        this);
    m_session.interaction().exec(window);
}

// Prints the current customer's archived transactions for a range of dates. The flag changes the
// mode of the date window and the report file, while the selection is built the same way for both.
void AcctRec::printTransactionHistory(bool byInvoice)
{
    common::DateRangeRequest request = common::dateRangeRequest(
        byInvoice ? common::DateRangeMode::ArByInvoice : common::DateRangeMode::ArByPayment,
        QDate::currentDate());
    const auto answer = common::dateRangeSelect::ask(m_session.interaction(), request);
    // Closing the window without an answer and answering without okPrint both end here, before the
    // shared control is touched.
    if (!answer || !answer->okPrint) return;
    CrystalReport1().setSelectionFormula(transactionHistorySelection(
        m_context.currentCustomer, answer->allDates, answer->startDate, answer->endDate));
    printReport(byInvoice ? QStringLiteral("Invoice_paymentLog_ARCHIVE.rpt")
                          : QStringLiteral("paymentLog_ARCHIVE.rpt"));
}

void AcctRec::printArchiveDetail()
{
    report::ReportControl& r = CrystalReport1();
    // The name stands between apostrophes in the formula, so its own must go first: the one in
    // "Joe's Market" would otherwise close the text after "Joe".
    r.setFormula(0,
                 QStringLiteral("cName='") + common::stripApostrophes(lblName->text()) + QLatin1Char('\''));
    // For customer 1042 the selection reads {cust_receivables.C_Number} = 1042.
    r.setSelectionFormula(QStringLiteral("{cust_receivables.C_Number} = ") +
                          QString::number(m_context.currentCustomer));
    printReport(QStringLiteral("open_itema_archive.rpt"));
}

// Opens the inquiry for the current customer with balance and charge added up: 500.00 open and
// 7.50 pending are handed over as 507.50. The customer number is copied, so the callback keeps
// working on the same account while the window is open.
void AcctRec::detailInquiry()
{
    const std::int32_t customer = m_context.currentCustomer;
    // The balance handed over includes the pending finance charge, as the screen's total due does not.
    const AR_Details::Input in{customer, m_context.cInterest, m_context.nTotBal + m_context.cInterest};
    AR_Details window(
        m_session, in,
        [this, customer](bool allInvoices) {
            // The totals are read before rebuildLastApplied runs, so the window receives them as
            // they stood before that step.
            const InquiryTotals totals = receivables::getInquiryTotals(m_session.mainDb(), customer);
            rebuildLastApplied(m_session.mainDb(), *m_archive, customer, allInvoices);
            return totals;
        },
        this);
    m_session.interaction().exec(window);
}

} // namespace kx::receivables
