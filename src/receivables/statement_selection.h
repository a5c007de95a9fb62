#pragma once

#include "db/db.h"
#include "receivables/statement_run.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::receivables
{

// The "Balance >=" box: its entries and the days each ages by.
struct AgeingEntry {
    QString text;
    int days = 0;
};
const std::vector<AgeingEntry>& ageingEntries();

// What "Customer Select" reads of the window.
struct SelectionListInput {
    QString balanceText;            // the box's text
    std::optional<int> chosenEntry; // the entry of ageingEntries() chosen, when one is
    std::optional<std::int32_t> salesperson;
    CodeChoice code; // only a chosen code narrows the list
    QDate today;
};

struct SelectionListEntry {
    std::int32_t customer = 0;
    QString text;
};

// The customers to pick from, in name order, each with its open balance and, under an ageing entry,
// the part of it in items past that many days after their due date (today counts, not the statement
// date). Nothing when the typed text is no amount ("Invalid Selection").
std::optional<std::vector<SelectionListEntry>> selectionList(db::Database& db, const SelectionListInput& in);

} // namespace kx::receivables
