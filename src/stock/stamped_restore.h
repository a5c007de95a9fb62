#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace kx::stock
{

// ---- Stamped stock per item and state

// "All States" (0), then "05 : CALIFORNIA" for every state, with its tax code.
struct StateEntry {
    QString text;
    std::int32_t taxCode = 0;
};
std::vector<StateEntry> stampedStateEntries(db::Database& main);

struct StampedRow {
    std::int32_t taxCode = 0;
    QString state;
    std::int32_t item = 0;
    QString description, size;
    double pack = 0, onHand = 0;
};
// The rows of one state (nullopt: every state), by tax code and description.
std::vector<StampedRow> stampedRows(db::Database& main, std::optional<std::int32_t> taxCode);

// The quantity box: a number, or the refusal (text and title).
struct StampedRefusal {
    QString text, title;
};
std::variant<double, StampedRefusal> stampedQuantity(const QString& text);
// Adds the item to the state; "Existing Item" when the state has it already (also at 0).
std::optional<StampedRefusal> addStamped(db::Database& main, std::int32_t item, std::int32_t taxCode,
                                         double quantity);
// Raises (or lowers) the row's stock by the quantity.
void adjustStamped(db::Database& main, std::int32_t item, std::int32_t taxCode, double change);
void deleteStamped(db::Database& main, std::int32_t item, std::int32_t taxCode);

// ---- Restore of quarter-ending stock from a manufacturer listing

enum class RestoreLayout { Listing, FullFile };
enum class RestoreTarget { QuarterEnding, Counted, OnHand };
// The file kinds of the window and the pattern each lists.
struct RestoreKind {
    QString caption, pattern;
    RestoreLayout layout;
};
const std::vector<RestoreKind>& restoreKinds();

struct RestoreLine {
    int lineNumber = 0;
    QString itemField, description;
    std::int32_t item = 0;
    std::int32_t promotion = 0; // listings only: the number in columns 19 to 24, 0 for none
    double quantity = 0;
    bool inRange = true; // a full file's item field beyond any item number finds no item
    int sameAsLine = 0;  // a doubled line: the earlier line of the same item and figure, taken instead
};
// The file read and checked whole before anything is written: its item lines.
struct RestoreFile {
    std::vector<RestoreLine> lines;
    // Why nothing of the file may be restored, each naming the file and the line: a line that is none
    // of those its writer writes (an item line in its layout, blank lines, the listing's headings,
    // vendor and total lines, the full file's HID, SID, PUR and TOT records), such as an item line
    // moved, cut short, written with tabs or with text after its on-hand figure; an on-hand figure of
    // more than two decimals; two item lines (BID records) with different on-hand figures that restore
    // into one item, whatever form their item fields take (a listing's "00000000000101" and
    // "00000101000101"), or one deal's line twice so, which no run writes; a listing item field whose
    // columns 17 and 18 are not "00"; a credit line ("C7777777777777", "T6666666666666") whose on-hand
    // figure is not 0, as the runs write it; a listing whose total line is not last or is not the sum
    // of its item lines' on-hand figures, or a RAZEZEZU window's listing (".PMM", ".PMC", ".AC", ".PI")
    // without it; a full file whose TOT record is missing, is not last, or whose BID count and total on
    // hand are not, to the cent, its BID records' count and on-hand sum (its total quantity, of the PUR
    // records that restore nothing, is not compared); or no item line at all.
    QStringList refusals;
    // Lines naming an item (or a deal) again with the same on-hand figure, as the runs write an item once
    // for each of its promotions: taken once, from the first line, and told.
    std::vector<RestoreLine> doubled;
};
// A UTF-8 mark at the file's start is passed over, and the text after it read as UTF-8.
RestoreFile readRestoreFile(const QByteArray& contents, RestoreLayout layout, const QString& fileName = {});

// What the restore found to tell, line by line: a promotion line, an unknown item, a doubled line.
struct RestoreNotice {
    enum class Kind { PromotionNotRestored, ItemNotFound, DoubledLine } kind;
    RestoreLine line;
};
// The notices of the lines, in file order, read before the restore (nothing written).
std::vector<RestoreNotice> restoreNotices(db::Database& main, const RestoreFile& file, RestoreLayout layout);
// Held by a restore from before it reads its file until it has written, so that one restore runs at
// a time on every workstation (two at once would each write every item's movement row). 3260 while
// another restore holds it.
db::RecordLock holdStockRestore(db::Database& main);
// Zeroes the target of every item and writes the file's quantities, in one transaction; under
// on-hand stock each changed item gets an "M" row of the difference, "MSA Inventory Restore".
void restoreInventory(db::Database& main, const RestoreFile& file, RestoreLayout layout, RestoreTarget target,
                      std::int32_t userNumber);

} // namespace kx::stock
