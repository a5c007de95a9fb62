#pragma once

#include "session/session.h"

#include <vector>

namespace kx::customers
{

// The sales-history check: which master rows lack their history rows, and which customer history rows
// have lost their customer.
enum class HistoryCheck { CustomerOrphans, CustomersWithoutHistory, Salespeople, Items };
enum class HistoryOption { Customer = 1, Salesman = 2, Inventory = 3 };
// The check the option and "Check for Orphans" choose (the tick counts for customers only).
HistoryCheck historyCheckFor(HistoryOption option, bool orphans);

struct HistoryRows {
    QStringList columns;
    std::vector<QStringList> rows;
};
HistoryRows missingHistoryRows(db::Database& db, HistoryCheck check);

// "Customers = 250  Sales History = 3000 / 12 = 250": the counts of the master and history tables.
QString historyTotalsText(db::Database& db, HistoryOption option);

// "Confirm": the rows found, and a message saying how many, or the totals followed by " - OK".
HistoryRows confirmHistory(Session& session, HistoryCheck check, HistoryOption option);

// "Fix" after a "Confirm" of `lastCheck`: the customer orphan check deletes the history rows without
// a customer; the customer check adds each customer's missing categories; the others change nothing.
// Each in one transaction; the message follows the commit.
void fixHistory(Session& session, HistoryCheck lastCheck);
// The two repairs on their own; each returns the rows it deleted or added.
int deleteOrphanHistory(db::Database& db);
int addMissingCustomerHistory(db::Database& db);

} // namespace kx::customers
