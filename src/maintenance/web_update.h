#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
}

// The web update files: the items of the chosen sales categories with their available quantity
// (RSPicpr1.01.ALL.TXT) and the active customers with balance, credit limit, last payment and credit
// flag (RSParcu1.02.ALL.TXT), each field followed by "|*|". Reads the main database only.
namespace kx::maintenance
{

const QString kWebItemsFile = QStringLiteral("RSPicpr1.01.ALL.TXT");
const QString kWebCustomersFile = QStringLiteral("RSParcu1.02.ALL.TXT");

// A sales category as the window lists it ("01: CIGARETTES").
struct WebCategory {
    int number = 0;
    QString text;
};
std::vector<WebCategory> webCategories(db::Database& main);

struct WebUpdateRequest {
    QSet<int> categories;      // the sales categories whose items are written
    // Entries of the window's category list, entry n standing for sales category n; an item of a
    // category past it fails the file. Not set: one entry per row of Sales_Categories.
    std::optional<int> listEntries;
    bool webItemsOnly = false; // only items marked as web items (ShortOrderForm)
    bool customers = true;     // the customers file too
    QString folder;            // webUpdatePath, or the data folder when that is empty; ends with "/"
    QDate today;               // for the past-due test; today when not set
};

struct WebFileFailure {
    QString file;
    int number = 0;
    QString description;
};

struct WebUpdateResult {
    QStringList files; // the files the run started, in order
    std::vector<WebFileFailure> failures;
    int itemRowsRead = 0;
    int itemsWritten = 0;
    int customersWritten = 0;
};

using WebProgress = std::function<void(const QString& status, const QString& count)>;

// Open order quantities per item, as one grouped query: lines of orders other than credit orders
// (type 3) whose delivery code is none of "M", "D" and "U". A line of them without a quantity makes
// the item's sum unusable: `unknownInOrder` names its order.
struct PendingQuantity {
    double quantity = 0;
    std::optional<qint64> unknownInOrder;
};
QHash<qint64, PendingQuantity> pendingQuantities(db::Database& main);

// A customer's open receivables: every entry of its own and those booked elsewhere with the reference
// "Ref " and its number; past due are open invoices more than 30 days old; the last payment's date.
struct SpecialBalance {
    Currency balance;
    Currency pastDue;
    QDate lastPayment;
    std::optional<qint64> unusableEntry; // the first entry without an amount or applied amount (P_Number)
};
QHash<qint64, SpecialBalance> specialBalances(db::Database& main, const QDate& today);

// Writes the files (each under a temporary name, renamed when complete: a failed file is not left
// behind and an earlier one stays as it was). A failure of one file is kept in the result and the run
// goes on with the next. Values the files cannot use fail them, naming the item or entry: an item
// without a sales category (94) or of one the list has no entry for (381), an item of a chosen category
// without a UPC or an on-hand quantity, an open order line of it without a quantity, a receivable entry
// of a customer without an amount or applied amount (94), an available quantity past 32 bits (6).
WebUpdateResult writeWebUpdateFiles(db::Database& main, const WebUpdateRequest& request,
                                    const WebProgress& progress = {});

// The closing message: the files, the folder, and "PROCESS COMPLETE." or each failed file with its error.
QString webUpdateMessage(const WebUpdateResult& result, const QString& folder);

// One run of the window: the question (Yes/No, "Web Update"), the files, a box for each failed file (its
// description titled by its number) and the closing message. Nothing when the user says No.
std::optional<WebUpdateResult> runWebUpdate(Interaction& ui, db::Database& main,
                                            const WebUpdateRequest& request,
                                            const WebProgress& progress = {});

} // namespace kx::maintenance
