#pragma once

#include "common/counters.h"
#include "data/catalogue.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::receivables
{

// The receivable archive beside the main database: the application history AR_Details and the
// cleared entries.
inline QString arArchiveFileName()
{
    return QStringLiteral("ar_archive.mdb");
}
// The archive as the settings name it, or beside the main database in the data folder.
inline QString arArchivePath(const QString& configured, const QString& dataFolder)
{
    return configured.isEmpty() ? dataFolder + arArchiveFileName() : configured;
}

// The receivable journal AR_Log, the lock rows AR_Lock, the entries Cust_Receivables and the archive's
// AR_Details, as the receivables screen and its operations use them.
void registerReceivableData(data::Catalogue& c);
db::TableDef arDetailsTableDef();
// The receivable entries: Cust_Receivables, and the archive's cust_receivables of cleared entries.
db::TableDef entriesTableDef(const QString& name);

// One receivable entry. Invoices, adjustments and returned checks raise what the customer owes;
// payments and credits (type "C") are negative; Applied runs from 0 towards Amount.
struct ReceivableEntry {
    std::int32_t pNumber = 0;
    std::int32_t cNumber = 0;
    std::int32_t invoiceNumber = 0;
    QString type;
    QString ref;
    QDate date;
    Currency amount;
    Currency applied;
    bool appliedEmpty = false; // Applied holds nothing (Null), which no rule reads as 0
    Currency balance() const { return amount - applied; }
};

// The customer block of the receivables screen.
struct AccountCustomer {
    std::int32_t number = 0;
    QString name, phone, address, city, state, zip, password;
    Currency interest; // the pending finance charge
};
// The customer with the lowest number (3021 when there is none), or a given customer.
AccountCustomer firstAccountCustomer(db::Database& db);
std::optional<AccountCustomer> accountCustomer(db::Database& db, std::int32_t number);

// Every entry of the grids, or only those with something left open (payments of amount 0 stay).
enum class EntryView { All, Unapplied };

// The customer's open items (every type but "C") and payments (type "C", any letter case), ordered by
// date, then invoice number.
std::vector<ReceivableEntry> openItems(db::Database& db, std::int32_t cNumber, EntryView view);
std::vector<ReceivableEntry> paymentEntries(db::Database& db, std::int32_t cNumber, EntryView view);

// A date field's value: null for no date.
inline QVariant dateValue(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}
// One Cust_Receivables row read with the fields of ReceivableEntry.
ReceivableEntry receivableEntryOf(const db::Row& row);

// A receivable entry as it is now.
std::optional<ReceivableEntry> receivableEntry(db::Database& db, std::int32_t pNumber);

// Sum of the open balances of the entries.
Currency openBalance(const std::vector<ReceivableEntry>& entries);

// Open balances by type: invoices, payments ("C"), returned checks and adjustments; other types skipped.
struct InquiryTotals {
    Currency tI, tU, tR, tA;
};
InquiryTotals getInquiryTotals(db::Database& db, std::int32_t cNumber);

// References offered by the adjustment ("A") and payment ("C") dialogs, 50 of each at most, in table
// order; other types are skipped.
struct EntryReferences {
    QStringList adjustmentRefs;
    QStringList paymentRefs;
};
constexpr int kMaxEntryReferences = 50;
EntryReferences loadEntryReferences(db::Database& db);

// The next receivable entry number from the shared counter file, or nullopt when the user gave up at
// the Retry/Cancel box: then no number was issued and the caller saves nothing. Every taker of entry
// numbers goes through here; the order screen passes its own retry wording.
std::optional<std::int32_t>
nextEntryNumber(const QString& dataFolder, Interaction& ui,
                const common::CounterUse& use = common::counterUse::arNumberAcctRec);

// The totals as the screen shows them: "$#,###,##0.00", a negative balance due as the absolute value
// in parentheses (a credit balance).
QString moneyText(Currency value);
QString balanceDueText(Currency value);

} // namespace kx::receivables
