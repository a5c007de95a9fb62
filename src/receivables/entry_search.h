#pragma once

#include "receivables/receivables.h"

#include <vector>

namespace kx::receivables
{

// What "AR Search" looks in: invoice numbers and references with the wildcards of
// common::wildcardPattern, amounts by size (50 finds 50.00 and -50.00).
enum class SearchField { InvoiceNumber, Reference, Amount };

struct EntrySearch {
    enum class Problem { None, NoText, InvalidAmount };
    Problem problem = Problem::None;
    std::vector<ReceivableEntry> rows; // every customer's, by customer number, then date
};

// The entries of every customer and type the text finds. A plain invoice number is looked up by the
// index; patterns go through LIKE. An amount may be written as the platform reads numbers (grouping,
// exponent); anything else, or a size no amount holds, is InvalidAmount.
EntrySearch searchEntries(db::Database& db, SearchField field, const QString& text);

} // namespace kx::receivables
