#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "reportengine/report.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace kx::receivables
{

// The manual invoice window's memory from one entry to the next.
struct ManualEntryState {
    std::optional<std::int32_t> lastCustomer; // taken by the last Add that got past the repeat question
    QString iReference = QStringLiteral("*"); // what every reset puts into the reference
    QDate lastInvoiceDate;                    // what every reset puts into the date
    bool resetCustomer = true;                // "Reset Customer After Entry"
    bool saveReference = true;                // "Save Reference"
};
// The repeat check at the start of every Add, before anything is validated: true when the same
// customer is entered again while the customer is kept, so the user is asked; otherwise the customer
// is noted as the last one (even for an attempt that then fails).
bool repeatQuestionNeeded(ManualEntryState& state, std::int32_t customer);

// The boxes as typed.
struct ManualInvoiceDraft {
    QString invoiceNumber;
    QString date;
    QString reference;
    QString amount;
};
enum class ManualField { None, InvoiceNumber, Date, Amount };
struct ManualRefusal {
    QString text; // titled "Invalid Entry"
    ManualField focus;
};
struct ManualInvoice {
    std::int32_t invoiceNumber = 0; // the largest whole number not above the one typed
    QDate date;
    QString reference; // "*" when left blank
    Currency amount;   // rounded to cents
};
// The checks in their order; the first that fails is the answer.
std::variant<ManualRefusal, ManualInvoice> manualInvoiceOf(const ManualInvoiceDraft& draft);
// The confirmation, titled "Add Manual Invoice".
QString manualInvoiceQuestion(const QString& customerName, const ManualInvoiceDraft& draft,
                              const ManualInvoice& invoice);

// The open invoice item and its journal row of type "M", both under the entry number, in one
// transaction.
void postManualInvoice(db::Database& db, std::int32_t pNumber, std::int32_t customer,
                       const ManualInvoice& invoice);
// Deletes the journal rows of manual entries; the invoice items stay. Returns how many went.
int clearManualInvoices(db::Database& db);

// "Manual Entry Report": the journal's manual entries.
inline QString manualEntryReportName()
{
    return QStringLiteral("pjrnl_man.rpt");
}
void setUpManualEntryReport(report::ReportControl& control, const QString& dataFolder);

} // namespace kx::receivables
