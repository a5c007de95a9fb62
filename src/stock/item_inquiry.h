#pragma once

#include "db/db.h"
#include "stock/individual_entry.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// "Inventory &Inquiry" of the item screen: what the data says of one item, read once as the window
// opens; nothing is written.
namespace kx::stock
{

// A grid column: its caption, the field it shows and the field's display format (empty: as stored).
struct InquiryColumn {
    QString caption, field, format;
};
const std::vector<InquiryColumn>& pendingLineColumns();
const std::vector<InquiryColumn>& receivingColumns();
const std::vector<InquiryColumn>& purchaseOrderColumns();
// "This Week", "Last Week", "2 Weeks Ago" ... "11 Weeks Ago".
QStringList weekCaptions();

// Sales, cost and profit of the month or year to date; the percentage of sales that is profit, 0 when
// there were no sales.
struct Profitability {
    double sales = 0, cost = 0, profit = 0, percent = 0;
};

struct ItemInquiry {
    std::int32_t itemNumber = 0;
    std::optional<db::Row> history; // Inventory_History; nothing when the item has no row there
    std::optional<Profitability> month, year;
    double onHand = 0, unitsOnHand = 0, quarterly = 0, counted = 0, unsaleable = 0, unsaleableUnits = 0;
    Pending pending;
    std::vector<db::Row> orderLines;     // every order line of the item, oldest order first
    std::vector<db::Row> receipts;       // every stock movement, newest first, with its PO's vendor
    std::vector<db::Row> purchaseOrders; // open PO lines, oldest order first
};
// The item number as typed on the item screen (text that is no number finds nothing).
ItemInquiry loadItemInquiry(db::Database& db, const QString& itemText);

// "YTD Unit Sales: 12,345", or with broken units "YTD Unit/Broken Sales: 12,345 / 7".
QString yearLine(double unitsYtd, double brokenYtd);

// The summary page's captions: under two locations the loose units are the backstock, shown in bold
// with a line of their own.
struct SummaryCaptions {
    QString onHand, brokenRow, brokenLine;
    bool brokenLineShown = false;
    bool bold = false;
};
SummaryCaptions summaryCaptions(bool twoLocationInventory);

} // namespace kx::stock
