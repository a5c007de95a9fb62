#pragma once

#include "orderimport/imported_order.h"
#include "db/db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orderimport
{

// ---- Shipped quantities before a confirmation.

// A line the zero-resets leave alone: a return (ordered below 0) or a "D" or "M" line.
bool skippedByConfirmation(const db::Row& line);

enum class ShippedReset {
    ZeroUnconfirmed, // shipped 0 on the lines not flagged Confirmed
    ZeroAll,         // shipped 0 and Confirmed off
    ToOrdered,       // shipped = ordered and Confirmed off, skipped lines too
};
// Resets the shown lines (rows of Order_Detail with Line_Number) of the order in one transaction.
// Returns the number of lines changed.
std::int32_t resetShipped(db::Database& db, std::int32_t order, const std::vector<db::Row>& shown,
                          ShippedReset reset);

// ---- The confirmation file (the remote-order layout, ".rmt").

// A detail line's fields: the first "D" opens the item field; "~" separates the fields.
struct ConfirmationDetail {
    QString item;
    QString quantity;
};
// Nothing for a header, end-marker or empty line.
std::optional<ConfirmationDetail> confirmationDetail(const QString& line);

// The check of the file chosen for the order's customer: told (titled "Confirm Order") when a header
// names another or an unknown customer; asked to go on with its totals when every header names the
// order's customer.
enum class ConfirmationFileCheck {
    Accepted,
    CustomerError, // told; the chooser stays open
    NoHeader,      // silently not accepted
    Declined,      // Cancel on the totals
};
ConfirmationFileCheck confirmFile(db::Database& db, Interaction& ui, const QString& path,
                                  std::int32_t confirmationCustomer);

// processConfirmCipherData: adds the file's quantities to the shipped quantities of the order's
// lines (the order is in confirmation mode, its shown lines at 0). A line is flagged Confirmed once
// shipped reaches ordered. Items not on the order go to line entry, which asks; unknown items and
// lines without a number are told and left out. The lines of the order are written in one
// transaction once every question has been answered. Ends with the offer to delete the file.
void processConfirmCipherData(db::Database& db, Interaction& ui, ImportTarget& target, std::int32_t order,
                              const QString& path);

// ---- The handheld order file read as a confirmation.

// processConfirmWandData: every item and quantity of MWINPUT.TXT through line entry in confirmation
// mode (each question names the item), then the text of the wand dialog's confirmation form: the
// codes not found and the totals.
struct WandConfirmation {
    QString warnings;
    std::int32_t orderLines = 0;
    std::int32_t linesProcessed = 0;
    std::int32_t itemsAdded = 0;
};
WandConfirmation processConfirmWandData(db::Database& db, const Settings& s, ImportTarget& target,
                                        std::int32_t order, const QByteArray& handheldFile);

} // namespace kx::orderimport
