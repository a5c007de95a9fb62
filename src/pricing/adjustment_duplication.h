#pragma once

#include "db/db.h"
#include "pricing/customer_pricing.h"

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

// The duplication of one price class's adjustment row over many customers.
namespace kx::pricing
{

// A row of the customer grid: number, name, address, city, state, ZIP; by name.
std::vector<QStringList> duplicationCustomers(db::Database& db);
// The class lists: "Select a Price Class", then "005 : Snacks" for every class in class order, so that
// the n-th entry is class n.
QStringList duplicationClassList(db::Database& db);

enum class DuplicationAction { Add, Change, Delete };

// The window's choices; a class of 0 is "Select a Price Class". The typed values are as typed.
struct DuplicationChoice {
    std::vector<std::int32_t> customers; // in the order they were selected
    std::int32_t target = 0;
    DuplicationAction action = DuplicationAction::Add;
    bool compare = true; // "Where existing Price Class ADJ = "
    std::int32_t compareClass = 0;
    bool useClassValues = true; // "Use Values From Price Class ADJ = ", else "Use These Values:"
    std::int32_t valuesClass = 0;
    QString level = QStringLiteral("1");
    QString adjustment = QStringLiteral("0");
    bool percent = false;
    QString retailLevel = QStringLiteral("1");
    QString retailAmount = QStringLiteral("0");
};

// A check that failed: its box (OK only).
struct DuplicationRefusal {
    QString text;
    QString title;
};
// The checks in their order; on success the typed values as they are written (the level and retail
// level cut to whole numbers, the amounts rounded to cents, a percent adjustment as typed), unused
// when the values come from a class.
std::variant<DuplicationRefusal, CustPricingRow> verifySelections(const DuplicationChoice& choice);

struct DuplicationResult {
    int count = 0;
    std::vector<std::int32_t> existing; // Add: customers that had the target row, which was kept
    std::vector<std::int32_t> noValues; // Change: customers without a row of the values class, skipped
};
// Runs the action for every customer in one transaction, begun at once: a writer elsewhere that holds
// the database past the busy wait makes it fail (3260) before anything is written.
DuplicationResult runDuplication(db::Database& db, const DuplicationChoice& choice,
                                 const CustPricingRow& typed);

// "Process complete.  Total Records Added = 3" and the like.
QString duplicationCompleteText(DuplicationAction action, int count);

} // namespace kx::pricing
