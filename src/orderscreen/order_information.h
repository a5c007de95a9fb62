#pragma once

#include "orders/order_header.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kx
{
struct Settings;
}

namespace kx::orderscreen
{

// The text of the "Order Info" box for an order header: who took, picklisted and invoiced it (the
// user's name read from Users, with the tag of a handheld or batch stamp), the workstation it was
// created on, its pick list, confirmation and label flags and who authorised a price override.
QString orderInformationText(db::Database& db, const orders::OrderHeader& header);
// One user stamp as that box shows it: "5 : ANNE  REMOTE ORDER", or "5 : N/A  " and the tag for a user
// number that has no row.
QString userStampText(db::Database& db, const orders::UserStamp& stamp);

// The text of the "User Information" box: the signed-on user and the workstation.
QString userInformationText(const Settings& s);

// The names of the carriers the order message offers (vendors whose broker code is "CARRIER" in any
// case), in the order the table returns them.
QStringList carrierNames(db::Database& db);

// The five lines of "Line Item Detail" for an order line: base price, stamp tax, other-tobacco tax,
// fair-trade minimum ("N/A" when there is none) and total price.
std::array<QString, 5> lineDetailLines(const db::Row& line);

} // namespace kx::orderscreen
