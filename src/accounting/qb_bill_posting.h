#pragma once

#include "accounting/qb_request.h"

#include <QDate>
#include <QList>
#include <array>
#include <optional>
#include <vector>

// Pending bills of the bills database sent to QuickBooks, one BillAddRq (or VendorCreditAddRq for a
// negative total) each; a bill QuickBooks took is marked posted and its reference goes onto its
// purchase order. The reset brings posted bills back to pending without touching QuickBooks.
namespace kx::accounting
{

// QuickBooks account names of the expense lines by slot: 1 to 12 the purchases account of each sales
// category, 13 freight, 14 and 15 the other charges, 16 discounts, 17 prepaid taxes. Slot 0 and
// 18 to 20 stay empty.
struct BillAccounts {
    std::array<QString, 21> slot;
};
constexpr int kFreightSlot = 13;
constexpr int kOtherSlot = 14;
constexpr int kOther2Slot = 15;
constexpr int kDiscountSlot = 16;
constexpr int kPrepaidSlot = 17;
// Read from GL_Summary: the purchases rows (second grouping 5) of the categories and the purchase
// order charge rows of group 16 by their code. A slot without a row holds empty text.
BillAccounts billAccounts(db::Database& main);

enum class BillView { Pending, Posted, All };
enum class BillSort { InvoiceDate, Vendor, EntryDate };
// The bills list of the processing screen. A bill whose posted flag is empty shows only in All.
std::vector<db::Row> billsOfView(db::Database& bills, BillView view, BillSort sort);

// Whether a bill goes as a vendor credit: its total is below zero.
bool isVendorCredit(const db::Row& bill);
// The request body of one bill. A bill without vendor name, invoice number or date, due date (bills
// only), a purchases amount, or the account of a non-zero special amount cannot be sent: 94.
void CreateBillAddRq(common::XMLBuilder& xml, const db::Row& bill, const BillAccounts& accounts);

// The view's Cancel skips the bill (nothing sent), and a failing call is told titled "Error" and
// leaves the bill pending; the run goes on with the next one.
QbChannelVariant billPostingVariant();

struct BillPostingRun {
    int posted = 0;
    // The bill QuickBooks took but whose marks could not be written; the run stopped there.
    std::optional<std::int32_t> stoppedAt;
};
// Sends each selected pending bill (by QB_Reference, in the order chosen); posted bills and bills
// whose flag is empty are passed over, and so is a bill another workstation is sending (its record
// lock in the main database is held while a bill is read, sent and marked) or one whose marks written
// elsewhere cannot yet go into the bills file. For each bill QuickBooks took, its marks (posted, the day's
// posting date) and the reference on its order in PO_Header and PO_Header_Updated are written in one
// transaction; when that fails the run stops with a message naming the bill. Each bill goes under a
// ticket of its own (qb_tickets.h): one sent earlier that QuickBooks took is marked without going again,
// and one the bridge cannot tell about is held back with a message naming the ticket.
BillPostingRun postBillsQB(db::Database& main, const QString& billsPath, Interaction& ui, QbChannel& channel,
                           const BillAccounts& accounts, const QList<std::int32_t>& selection,
                           const QDate& today);

// Returns the selected bills to pending and sets their orders' reference back to 0, all in one
// transaction; the posting date stays. QuickBooks keeps the bills. Returns how many were reset.
int resetBills(db::Database& main, const QString& billsPath, const QList<std::int32_t>& selection);

} // namespace kx::accounting
