#pragma once

#include "accounting/qb_request.h"

#include <QList>
#include <vector>

// The QuickBooks account names of the GL_Summary accounts: the fixed rows the maintenance adds to
// older plans, assigning a name to chosen rows, checking the names against QuickBooks and rebuilding
// the descriptions from the sales-category names.
namespace kx::accounting
{

// Adds the twelve inventory-adjustment rows when none of 9000101-9000112 exists, and the 36 tax rows
// when none of 9000113-9000148 does (a partial set is left as it is). Returns the rows added.
int checkAccounts(db::Database& db);

// The maintenance grid's rows: without the second groupings 3 and 4 unless `all`.
std::vector<db::Row> maintenanceAccounts(db::Database& db, bool all);

// Gives the rows of these codes the account name, in one transaction.
void assignAccountName(db::Database& db, const QList<int>& codes, const QString& accountName);

// A description typed in the grid.
void setAccountDescription(db::Database& db, int code, const QString& description);

// How the maintenance talks to QuickBooks: the view's Cancel lets the request go on and an
// unreachable QuickBooks says nothing of its own (the empty answer then fails its reading).
QbChannelVariant maintenanceVariant();

// The name QuickBooks is asked for: the receivable row's name up to its first colon (the rest names
// the customer), every other row's name whole.
QString accountToVerify(int code, const QString& accountName);

// Asks QuickBooks for each named account of the grid rows, one request each; each one it does not
// know is told ("Account Not Found"), and the count of them at the end. Returns that count.
int verifyAccounts(db::Database& db, Interaction& ui, QbChannel& channel, bool all);

// Rewrites the description of every category row from its category's name and its kind.
void reloadDescriptions(db::Database& db);

} // namespace kx::accounting
