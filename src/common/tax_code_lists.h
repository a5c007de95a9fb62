#pragma once

#include "db/db.h"

#include <QString>
#include <optional>
#include <vector>

namespace kx::common
{

// An entry of a list that stands for a stored code: the screen stores the entry's code and selects
// by it, never by the entry's position, so tables whose codes have gaps show and store correctly.
struct CodeEntry {
    QString text;
    long code = 0;
};
using CodeList = std::vector<CodeEntry>;

// The position of the first entry carrying the code; -1 when none does.
int entryOfCode(const CodeList& list, long code);

// "000: No Sales Tax", then "005: Ohio" per state tax code.
CodeList stateTaxList(db::Database& db);

enum class LocalTax { County, City };
// The county or city codes: "000: No County Tax" ("000: No City Tax") and the rows of one state
// code, or of every state when none is given (the earlier tax model). `firstText` replaces the
// entry with code 0 when given.
CodeList localTaxList(db::Database& db, LocalTax which, std::optional<long> stateCode,
                      const QString& firstText = {});

} // namespace kx::common
