#pragma once

#include "maintenance/period_clearing.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kx
{
class Session;
}

// The office's periodic jobs of the Utilities menu: future prices into their items, the purge of
// settled receivables into the archive, and the item image flags from the picture folder. Each asks
// its question first, then makes all its changes in one transaction, so a failure or a stopped process
// leaves every table (and the archive) as it was. Each tells its outcome through the Interaction;
// failures inside the run are thrown (numbered) for the caller's error box.
namespace kx::maintenance
{

// ---- Future prices

enum class FutureListing { All, Pending, Implemented };
// The listing's report file in the data folder and its selection for each choice.
inline QString futureListingReport()
{
    return QStringLiteral("prod_futurePrice.rpt");
}
QString futureListingSelection(FutureListing which);
// Prints the listing; its failures are told ("Error: <n> occurred during printing.").
void printFutureListing(Session& session, FutureListing which);

// Asks, then copies every pending future price effective on or before the cut-off into its item
// (rows of an item in effective-date order, so the latest wins), stamping the item's Date_LastChange
// and the row's Date_Implemented with today. A row whose item is gone is marked and counted too. Holds
// the future-price and item tables alone for the run. The count of rows processed, or nothing when the
// question was declined or the tables could not be had (told).
std::optional<int> futurePricingUpdate(Session& session, const QDate& cutoff, const QDate& today,
                                       const Status& status = {});

// ---- Purge of applied receivables

inline QString purgeTitle()
{
    return QStringLiteral("Purge Applied Receivables");
}
// Whether the archive is there; when not, says so ("File not found - Operation not allowed").
bool purgeArchivePresent(Session& session);
// Asks, then moves every fully applied entry dated on or before the cut-off whose ties are settled
// (an invoice posted; a payment's applications all to settled entries and posted invoices) into the
// archive's Cust_Receivables, under sole use of the main database for the run. The entries moved, or
// nothing when it was declined, refused (another workstation in the database) or found nothing.
std::optional<int> purgeAppliedReceivables(Session& session, const QDate& cutoff, const Status& status = {});

// ---- Item image flags

// The picture folder of the data folder.
QString pictureFolder(const Session& session);
// Its ".jpg" files (the extension in any case) in name order.
QStringList pictureFiles(const QString& folder, const QString& root);
// The item a picture file names: its stem in plain digits (leading zeros allowed).
std::optional<long long> pictureItem(const QString& fileName);
// Clears every item's Image flag and sets it for each file that names an item, holding the item
// table alone for the run; counts the files that set a flag. Says "Processing complete. Items
// updated =" with the count.
int setImageFlags(Session& session, const Status& status = {});
// The explanation of the window, naming the folder.
QString imageFlagExplanation(const QString& folder);

} // namespace kx::maintenance
