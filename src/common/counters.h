#pragma once

#include "platform/error.h"
#include "platform/interaction.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::common {

// Document numbers come from one small file per kind in the data folder's Counters folder. Each holds
// the last number issued as a 7-byte record: the digits left-justified, blank-filled, no line end.
enum class Counter { Order, Invoice, PO, AR, QB };

QString counterFileName(Counter c);
// The Counters folder of the data folder as it exists (any letter case), or "Counters/" when missing.
QString countersFolder(const QString& dataFolder);
// The Counters folder when the data folder has one (any letter case).
std::optional<QString> existingCountersFolder(const QString& dataFolder);
QString counterPath(const QString& dataFolder, Counter c);

constexpr std::int32_t kCounterLimit = 9999999; // the largest number the 7-byte record holds
// The record for a number, or nullopt when it needs more than 7 characters.
std::optional<QByteArray> counterRecord(std::int64_t number);
// The number a record holds (blanks around ignored); nullopt when it holds none, or one below 0.
std::optional<std::int32_t> counterValue(const QByteArray& record);

// What a whole counter file holds. Only a number that fits the 7 characters can be counted from:
// reading the first 7 bytes of a longer one would cut it and set the counter back.
enum class CounterState { Number, Missing, Empty, OverLong, Malformed };
struct CounterContent {
    CounterState state = CounterState::Missing;
    std::int32_t number = 0; // when state is Number
    QByteArray text;         // the file's bytes, blanks around removed (OverLong and Malformed)
};
// Classifies a file's bytes, blanks around ignored: nothing is Empty, a number of more than 7
// characters OverLong, any other text that is no number, or a number below 0, Malformed.
CounterContent counterContent(const QByteArray& bytes);
// The failure that says why a file with no usable number (any state but Number) gives none,
// naming the file: 53 when it is missing, 6 when its number is too long, 13 otherwise.
Error counterProblem(const CounterContent& content, const QString& path);

// How one issuing operation takes its numbers.
struct CounterUse {
    Counter counter;
    int silentFailures;
    QString title;        // followed by the failure count
    bool numberInPrompt;  // prompt "number text" instead of "text"
};
namespace counterUse {
extern const CounterUse orderNumber;      // order entry
extern const CounterUse invoiceNumber;    // order entry and the route sales import
extern const CounterUse arNumber;         // order entry and the route sales import
extern const CounterUse arNumberAcctRec;  // receivables and manual receivable entries
extern const CounterUse poNumber;
extern const CounterUse qbReference;
} // namespace counterUse

// Takes the next number: opens the file for sole use, reads, adds one, writes and closes it. A failed
// step is repeated at once up to the silent-failure count, then on the user's Retry. Returns the number
// only once it is written and the file closed; Cancel, and a counter at its limit, give nullopt, and
// the caller must then stop its document. It never creates the file: a file missing or holding no
// usable number is a failed step (counterProblem), and the file is let go so a Retry reads it afresh.
std::optional<std::int32_t> takeNextNumber(const QString& dataFolder, Interaction& ui, const CounterUse& use);

// Record 1 of a counter file, read under the same sole-use open, without retries (the counter-setting
// window). Failures are kx::Error, a file with no usable number included (counterProblem).
std::int32_t readCounter(const QString& dataFolder, Counter c);
// One counter the counter window sets: the number it read from the file and the one to write.
struct CounterChange {
    Counter counter;
    std::optional<std::int32_t> expected; // nullopt: the file gave no usable number
    std::int32_t number;
};
struct CounterChangeResult {
    std::optional<std::int32_t> held; // what the file held when it was checked
    std::optional<Error> failure;     // the file could not be opened, read or written
    bool written = false;
};
// Sets several counters together, so no number issued meanwhile is handed out again: every file is
// taken for sole use and checked before any is written, and when one no longer holds what was expected
// none is written. A file that cannot be taken, read or written has its failure in its result; the
// others go ahead. A missing file is created when no number was expected; when one was, that is a
// failure (53). Every file is let go before this returns. Results in the order of the changes.
std::vector<CounterChangeResult> replaceCounters(const QString& dataFolder,
                                                 const std::vector<CounterChange>& changes);

// What a counter file holds, read without taking it: only a hint for the start-up check, which
// decides again under the lock before it writes.
CounterContent inspectCounter(const QString& path);

// Puts `seed` into a counter file that is missing or holds no number (empty or malformed), deciding
// under the file's sole-use lock, so a file another workstation has meanwhile made good is never set
// back. True when it wrote the seed.
bool seedCounterFile(const QString& path, std::int32_t seed);

} // namespace kx::common
