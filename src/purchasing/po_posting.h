#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
struct Settings;
class Interaction;
class Session;
} // namespace kx

namespace kx::purchasing
{

// The movement code of a PO by its terms, upper-cased and trimmed: "B" for "BONDED" with stock in one
// location, "T" for "TRANSFER", "ST" for "SALESMAN TRANSFER", "P" for anything else (a bonded PO with
// two-location stock is a purchase into the location chosen).
QString movementCode(const QString& terms, bool twoLocationInventory);

// A receipt's reference: the trimmed vendor invoice number when it is longer than one character, else
// the PO number, ":" and the order date as mm/dd/yyyy.
QString receiptReference(const QString& invoiceNumber, long po, const QDate& orderDate);

// The salesperson a "SALESMAN=" broker text names; nothing when the number is not one of 1 to 30.
std::optional<int> salesmanFromBroker(const QString& broker);

// The moving average cost of an item, kept per case: the cases on hand (loose units counted through the
// item's pack, a negative stock as none) at the old average, plus the receipt's cost rounded to mills,
// over the cases after the receipt. `recomputed` is false when the receipt brings the cases to 0; the
// item's average then stays. An item without a pack fails with 11.
struct AverageCost {
    double casesOnHand = 0;
    Currency before;
    Currency after; // rounded to mills; 0 when not recomputed
    bool recomputed = false;
};
AverageCost averageCost(double onHand, double unitsOnHand, double itemPack, Currency before, double lineCost,
                        double quantity, bool inUnits);

// What the post command found on the PO's lines: a line received (Recd not 0), a line short (received,
// damaged and short below ordered).
struct POSurvey {
    bool received = false;
    bool shortShipped = false;
};
POSurvey surveyPO(db::Database& main, long po);

// A line's back-order quantity: ordered less received, damaged and short.
double backorderQuantity(double ordered, double recd, double damaged, double shortQty);

// The back-order dialog's picture of the PO's own vendor (not the bill-to the PO information may show).
struct BackorderVendor {
    QString caption; // name, " : ", number
    bool neverBackorders = false;
    QString billToName; // a single blank when empty
};
BackorderVendor backorderVendor(db::Database& main, long po);

// The back-order PO to make with the posting: its number and the choice, 1 the short lines marked for
// back-order, 2 every short line.
struct Backorder {
    long number = 0;
    int backorderStat = 1;
};

// How a PO is posted: the date of its movements and posted row, the location chosen with two-location
// stock (0 none, 1 backstock, 2 primary) and the "M" mark. The daily update's posting passes items that
// are no longer on file (their lines move no stock and record no costs); the post command stops on them.
struct PostRequest {
    QDate poDate;
    int postingLocation = 0;
    bool manual = false;
    bool missingItemsPass = false;
    // The daily update's road extends a line from its cost as stored; the post command's from the cost
    // made money of four places (a direct shipment's from the cost as stored too).
    bool dailyUpdate = false;
};

// Why a posting was refused or failed; nothing of it was written. The text is the "Posting Error" box.
struct PostingFailure {
    int stage = 1;
    QString text;
    QString title = QStringLiteral("Posting Error");
};

// What refuses a PO's posting before anything is asked or taken for it, on either road: a salesman
// transfer whose vendor names no salesperson from 1 to 30 could only fail later, and at the daily update
// every day. nullopt: the PO may go on.
std::optional<PostingFailure> postingRefusal(db::Database& main, const Settings& s, long po);

// Posts the received PO in one transaction: the back-order PO (when given), the stock by movement code,
// the average cost, the salesperson's stock, the receipt log, the movement rows, the posted PO with its
// purchases by category and GL special lines, and the PO's deletion. Any failure rolls it all back.
std::optional<PostingFailure> postInventory(db::Database& main, const Settings& s, long po,
                                            const PostRequest& request,
                                            const std::optional<Backorder>& backorder = std::nullopt);

// The post command's other road: the back-order PO, status 3 and the PO's mark and location kept on its
// header for the daily update, together.
void leaveForDailyUpdate(db::Database& main, long po, const PostRequest& request,
                         const std::optional<Backorder>& backorder);

// The daily update's stage: every PO at status 3 posted through postInventory on `today`, with the mark
// and location its header keeps, each in a savepoint of the caller's transaction. A PO that fails stays
// at status 3; its failure is returned for the caller to tell once its transaction has ended. status, when
// given, hears "P.O. Number: " and the number as each PO starts.
struct WaitingPOFailure {
    long po = 0;
    PostingFailure failure;
};
std::vector<WaitingPOFailure>
postWaitingPurchaseOrders(db::Database& main, const Settings& s, const QDate& today,
                          const std::function<void(const QString&)>& status = {});

// With average costing, a PO's returned case lines checked against the item's stock and average cost:
// one "Invalid Entry" message per refused line. True when none was refused.
bool creditConfirmAVG(Interaction& ui, db::Database& main, long po);

// "&Pending Purchase Orders": the data folder's po_pending.rpt, as it is; a failure is told as a print
// error.
void printPendingPurchaseOrders(Session& session);

// What the PO screen tells under a PO's status: a new PO is released before anything is received; a
// released one is posted, which moves its stock at once (postAtOnce) or leaves it for the daily update.
QString poNextStepText(bool released, bool postAtOnce);

} // namespace kx::purchasing
