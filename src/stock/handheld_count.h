#pragma once

#include "db/db.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kx::stock
{

// The handheld count file (common::kHandheldCountFile): a header, then location blocks ("New
// Location", the location's name, item and quantity lines in turn) up to "End of Data". The raw wand
// and the Metrologic cradle write it with every line in its place; the Dolphin terminal's transfer
// may hold blank lines and marks its codes differently.
enum class CountTerminal { Wand, Dolphin };
struct CountRules {
    CountTerminal terminal = CountTerminal::Wand;
    int scannerOption = 0; // the wand's option 10 cuts long codes
};

// The code an item line names: the wand drops a leading character 129, the Dolphin a leading group
// separator; the wand's scanner option 10 then cuts a long code.
QString countFileCode(const QString& trimmed, const CountRules& rules);

// The verification pass: the list it appends, the warnings it counted, and why the file cannot be
// applied at all: a NUL in it, no "End of Data" (the transfer was cut short), a quantity beyond what a
// line carries, or no count in it. Each refusal names the file and, where it has one, the line.
struct CountCheck {
    QString list;
    int warnings = 0;
    QStringList refusals;
};
CountCheck verifyCountFile(db::Database& db, const QByteArray& file, const CountRules& rules);
// "Data Verified: ..." by the warnings.
QString countVerdict(int warnings);
// The verdict of a whole check: a refused file cannot be processed.
QString countVerdict(const CountCheck& check);

// The update pass, in one transaction: each quantity of a found item is added to the item's on-hand
// stock (and to its month's receipts) or to its counted stock, and logged as a "W" movement; the
// count file goes once the transaction has committed. A file the verification refuses changes nothing
// and stays (kx::Error 5 with the refusals); so does a file that is a link leading out of the data
// folder (and out of its own folder), unread.
struct CountUpdate {
    bool counted = false;
    QString reference;
    bool withCosts = true; // the Dolphin's rows carry none
};
struct CountTotals {
    int processed = 0;
    double units = 0;
    // Why the count file could not be taken away once its counts were in (told: counted again otherwise).
    std::optional<Error> fileLeft;
};
CountTotals applyCountFile(db::Database& db, const QString& path, const QString& dataFolder,
                           const CountRules& rules, const CountUpdate& update);
// "Total Items Processed: " ... CR "Total Units: " ...
QString countTotalsText(const CountTotals& totals);

} // namespace kx::stock
