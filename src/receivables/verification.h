#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::receivables
{

// The verification database of the data folder, which kestrix-init makes: the receivable invoice
// items examined, each with the invoices found for it, kept apart by workstation.
inline QString arVerifyFileName()
{
    return QStringLiteral("ar_verify.mdb");
}
db::TableDef receivablesVerifyTableDef();

// The three views of the findings.
enum class VerifyView { NoInvoice, NoCurrentInvoice, NoUpdatedInvoice };

struct VerifiedItem {
    std::int32_t pNumber = 0;
    std::int32_t cNumber = 0;
    std::int32_t invoiceNumber = 0;
    QDate date;
    QString type;
    QString ref;
    Currency amount, cost, applied;
    std::int32_t invoiceNumberCurrent = 0; // of the matching open invoice, 0 when none
    std::int32_t invoiceNumberUpdated = 0; // of the matching posted invoice, 0 when none
};

// Examines the receivable invoice items dated from `from` to `to` (both included) against the open
// and the posted invoices (same number and date) in one statement, replacing this workstation's
// findings in one transaction; other workstations' findings stay.
void refreshVerification(db::Database& main, const QString& verifyPath, std::int32_t workstation,
                         const QDate& from, const QDate& to);
// This workstation's findings of a view, by invoice number.
std::vector<VerifiedItem> verifiedItems(db::Database& main, const QString& verifyPath,
                                        std::int32_t workstation, VerifyView view);

// Why an examined item may not be deleted (titled "No Delete"), or nothing.
std::optional<QString> verifyDeleteRefusal(const VerifiedItem& item);
// "Invoice Number: ...", titled "Confirm Delete".
QString verifyDeleteQuestion(const VerifiedItem& item);
// Deletes the examined entry alone, and only while it is as examined: same customer, invoice and date,
// nothing applied. Returns whether it went.
bool deleteVerifiedItem(db::Database& main, const VerifiedItem& item);

} // namespace kx::receivables
