#pragma once

#include <QString>
#include <cstdint>

namespace kx::receivables
{

// The receivables screen's Reports entries that open the statement window, and how each sets it up.
enum class StatementEntry { Statements, ThisCustomer, ChainAccount, OpenItem, Rollback };

struct StatementRequest {
    StatementEntry mode = StatementEntry::Statements; // what the window runs, whatever its labels say
    QString fromWhere;                 // "" statements, "OI" the open-item report, "ROLLBACK" the roll-back
    bool suppressFullyApplied = false; // "Suppress fully applied items:" ticked
    bool balanceAndCustomerFrame = false;
    bool oneCustomer = false; // the statement-code and salesperson lists disabled: nCustomer alone
    std::int32_t nCustomer = 0;
    QString heading; // Label1, in bold, when set
    QString caption; // the window's caption, when set
    bool ageingFrame = false;
    bool salesmanSubtotals = false;
    bool cutoffFrame = false;
    QString cutoffNote; // Label7
    // The statement type the receivables screen read when it opened, and whether it prints text.
    std::int32_t statementFormat = 0;
    bool statementsAsText = false;
};

// The set-up of the statement window for an entry, the customer shown and option 6001.
StatementRequest statementRequest(StatementEntry entry, std::int32_t currentCustomer, bool arUnappliedView);

// "Payment Journal History" of the same menu, a window of the accounting area that the screen opens
// through the registry: the customer shown goes in, for the version of that customer alone.
struct JournalHistoryRequest {
    std::int32_t customer = 0;
};
inline constexpr char journalHistoryEntry[] = "mnuPayJournalHistory";

} // namespace kx::receivables
