#pragma once

#include "common/handheld/handheld_files.h"
#include "db/db.h"
#include "purchasing/po_screen.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Session;
struct Settings;
} // namespace kx

namespace kx::purchasing
{

// upcType of a handheld scan: which code found the item.
constexpr int wandByItemNumber = -1;
constexpr int wandByBoxUpc = 0;
constexpr int wandByCaseUpc = 1;
constexpr int wandByPackUpc = 2;

// The item a handheld code names: a code longer than 6 characters is a UPC (cut under scanner option
// 10), sought as box, then case, then pack UPC; a shorter one is an item number.
struct WandItem {
    db::Row item;
    int upcType = wandByItemNumber;
};
std::optional<WandItem> wandItem(db::Database& main, const Settings& s, const QString& code);
// The code as it is sought and listed: a UPC under scanner option 10 loses its check digit.
QString wandCode(const Settings& s, const QString& code);

// The verification of the handheld PO file: the list of the checkpoint window, its verdict and
// whether the create button may be used. The receiving form neither checks nor lists vendor lines.
enum class WandRoute { CreatePO, ReceiveToPO };
struct WandVerification {
    QString log;
    QString status;
    bool canProcess = true;
};
WandVerification verifyWandPO(db::Database& main, const Settings& s,
                              const std::vector<common::HandheldOrder>& blocks, WandRoute route);

// The PO header a route starts: the number taken beforehand, the vendor, today's order date and the
// invoice reference given; released when `state.wandCreate`. It becomes the state's current PO.
void createPOHeader(db::Database& main, POScreenState& state, long number, long vendor,
                    const QString& invoiceNumber, const QDate& invoiceDate);
// The header createPOHeader writes, for a job that writes many at once.
POHeader routePOHeader(const POScreenState& state, long number, long vendor, const QString& invoiceNumber,
                       const QDate& invoiceDate);

// Makes one released PO per block with the lines of its found items. Every vendor is looked up and
// every number taken before anything is written; the POs are then written in one transaction, so a
// missing vendor ("FATAL VENDOR ERROR"), a counter prompt cancelled or a failure leaves no PO and the
// file in place. A complete run deletes the file read (with the commit, only while its name still leads
// to it) and shows the total. Returns the POs made.
std::int32_t createPOsFromWand(Session& session, const files::FileRead& read,
                               const std::vector<common::HandheldOrder>& blocks);

// ---- Receiving into the PO on screen

// Whether earlier runs left counts on the PO's lines.
bool hasWandCounts(db::Database& main, long po);
void clearWandCounts(db::Database& main, long po);

// Counts every pair of every block into the lines of the PO (`Compare_Qty`, `Compare_Option`) in one
// transaction; returns the entries of the scans that found no line.
QString countWandScans(db::Database& main, const Settings& s, long po,
                       const std::vector<common::HandheldOrder>& blocks);

// The lines whose count or received pack differs from the order, one entry each.
QString wandExceptions(db::Database& main, long po);

// Makes the counts the received quantities, in one transaction. A line counted in another pack than
// its own keeps its received quantity: its count is not in its units. Returns the lines left so.
int applyWandCounts(db::Database& main, long po);

} // namespace kx::purchasing
