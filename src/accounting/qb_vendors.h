#pragma once

#include "accounting/qb_request.h"

#include <QList>
#include <vector>

// Vendors of the vendor master created in QuickBooks, one VendorAddRq each; QuickBooks' acceptance
// gives the vendor its QB_Name, the name the bills then name it by.
namespace kx::accounting
{

// The three lists of the add-vendors screen, each ordered by name.
enum class VendorView { Unassigned, Assigned, All };
std::vector<db::Row> vendorsOfView(db::Database& db, VendorView view);

// The VendorAddRq body of one Vendor row; a vendor without a name or number fails with 94.
// Returns the name sent: the description without its leading and trailing blanks.
QString CreateVendorAddRq(common::XMLBuilder& xml, const db::Row& vendor);

// How the screen talks to QuickBooks: the view's Cancel lets the request go on, and a failing call is
// told titled "Error" and refuses the vendor.
QbChannelVariant addVendorsVariant();

// Sends each selected vendor (by number, in the order chosen) on its own and writes QB_Name for each
// one QuickBooks took. A failure of one vendor is told and the run goes on. Returns how many went.
// Each vendor goes under a ticket (qb_tickets.h): one QuickBooks took in an earlier run gets its name
// without going again, and one the bridge cannot tell about is held back with a message.
int addVendorsQB(db::Database& db, Interaction& ui, QbChannel& channel, const QList<int>& selection);

} // namespace kx::accounting
