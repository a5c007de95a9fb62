/*
 * Takes a manually typed invoice from raw text to stored rows. repeatQuestionNeeded() comes first,
 * then manualInvoiceOf() turns the draft into either a refusal or a checked invoice,
 * manualInvoiceQuestion() words the confirmation, and postManualInvoice() writes the receivable
 * and its AR_Log row. The log type "M" ties the rest together: the report selects those rows and
 * clearManualInvoices() deletes them.
 */
#include "receivables/manual_invoices.h"

#include "common/money.h"
#include "platform/convert.h"
#include "platform/format.h"

#include <cmath>
#include <limits>

namespace kx::receivables
{

bool repeatQuestionNeeded(ManualEntryState& state, std::int32_t customer)
{
    // A true result leaves the state alone. With the customer kept, entering 7, 7, 8 gives false,
    // true, false; with resetCustomer set the answer is false each time, yet the customer is still
    // noted.
    if (state.lastCustomer && !state.resetCustomer && *state.lastCustomer == customer) return true;
    state.lastCustomer = customer;
    return false;
}

std::variant<ManualRefusal, ManualInvoice> manualInvoiceOf(const ManualInvoiceDraft& d)
{
    const QString invalid = QStringLiteral("Invalid Invoice Number");
    if (d.invoiceNumber.isEmpty())
        return ManualRefusal{QStringLiteral("Please Enter a Numeric Invoice Number"), ManualField::None};
    const auto number = value::toNumber(d.invoiceNumber);
    if (!number) return ManualRefusal{invalid, ManualField::InvoiceNumber};
    // floor goes towards the lower number, so 12.7 becomes 12 and -12.5 becomes -13.
    const double whole = std::floor(*number);
    // The range is tested while the value is still a double, because casting one that does not fit
    // into int32 is undefined behaviour.
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return ManualRefusal{invalid, ManualField::InvoiceNumber};
    const auto date = value::toDate(d.date);
    if (!date) return ManualRefusal{QStringLiteral("Invalid Date"), ManualField::Date};
    const auto amount = value::toNumber(d.amount);
    std::optional<Currency> rounded;
    // An Error raised by the rounding or the conversion leaves rounded empty, so it ends in the
    // same refusal as text that is no number.
    if (amount) try {
            rounded = Currency::fromNumber(common::roundCents(*amount));
        } catch (const Error&) {
        }
    if (!rounded) return ManualRefusal{QStringLiteral("Invalid Amount"), ManualField::Amount};
    // Trimming only decides whether the reference is blank; any other text keeps its outer spaces.
    const QString reference = d.reference.trimmed().isEmpty() ? QStringLiteral("*") : d.reference;
    return ManualInvoice{static_cast<std::int32_t>(whole), *date, reference, *rounded};
}

// Number and date are shown as typed, reference and amount as they will be stored. A blank
// reference therefore appears as "*".
QString manualInvoiceQuestion(const QString& customerName, const ManualInvoiceDraft& d,
                              const ManualInvoice& i)
{
    return QStringLiteral("Customer: ") + customerName + QStringLiteral("\r\n\r\nInvoice Number: ") +
           d.invoiceNumber + QStringLiteral("\r\nInvoice Date: ") + d.date +
           QStringLiteral("\r\nReference: ") + i.reference + QStringLiteral("\r\nAmount: ") +
           value::formatNumber(i.amount, QStringLiteral(".00"));
}

// The caller supplies pNumber, which both rows share. The types differ on purpose of use: "I"
// marks the open item, "M" the log row.
void postManualInvoice(db::Database& db, std::int32_t pNumber, std::int32_t customer, const ManualInvoice& i)
{
    db::Transaction tx(db);
    db.insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), pNumber},
                                                   {QStringLiteral("C_Number"), customer},
                                                   {QStringLiteral("Invoice_Number"), i.invoiceNumber},
                                                   {QStringLiteral("AR_Date"), i.date},
                                                   {QStringLiteral("AR_Type"), QStringLiteral("I")},
                                                   {QStringLiteral("AR_Ref"), i.reference},
                                                   {QStringLiteral("Amount"), i.amount.toVariant()}});
    db.insert(QStringLiteral("AR_Log"), {{QStringLiteral("C_Number"), customer},
                                         {QStringLiteral("P_Number"), pNumber},
                                         {QStringLiteral("AR_Date"), i.date},
                                         {QStringLiteral("AR_Type"), QStringLiteral("M")},
                                         {QStringLiteral("AR_Ref"), i.reference},
                                         {QStringLiteral("Amount"), i.amount.toVariant()},
                                         {QStringLiteral("Batch"), QStringLiteral("*")}});
    tx.commit();
}

// The delete covers the manual rows of all customers and dates, after which the manual entry
// report has none of them left to select.
int clearManualInvoices(db::Database& db)
{
    db::Transaction tx(db);
    const int gone = db.execute(QStringLiteral("DELETE FROM AR_Log WHERE AR_Type = 'M'"));
    tx.commit();
    return gone;
}

void setUpManualEntryReport(report::ReportControl& control, const QString& dataFolder)
{
    // The folder and file name are joined without a separator, so dataFolder must end with one.
    // The report is only prepared here, not run.
    control.setReportFileName(dataFolder + manualEntryReportName());
    control.setSelectionFormula(QStringLiteral("{AR_Log.AR_Type} = 'M'"));
}

} // namespace kx::receivables
