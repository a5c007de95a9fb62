#pragma once

#include "db/db.h"
#include "taxes/tax_codes.h"

#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace kx::taxes
{

// The legacy model's codes: one row per state, county or city code with its rates as columns.
QString legacyTable(Level level);

// The rate grid's columns, left to right.
enum LegacyColumn {
    LegacyCode,
    LegacyDescription,
    LegacySalesTax,
    LegacyCigTax,
    // Other tax level n (1 to 5) takes three columns from here: rate, "PCT (%)", option.
    LegacyOtherFirst,
    LegacyUnfairTrade = LegacyOtherFirst + 15,
    LegacyState,
    LegacyColumnCount
};
// The field behind a column (the fifth level is the tobacco tax's own columns).
QString legacyField(int column);
bool isOptionColumn(int column);
bool isPctColumn(int column);

// One row of the grid as stored.
struct LegacyRateRow {
    int state = 0; // the owning state of a county or city; 0 for a state
    int code = 0;
    QString description;
    std::array<QVariant, LegacyColumnCount> values; // by column, as stored
};
std::vector<LegacyRateRow> legacyRateRows(db::Database& db, Level level);

// An option typed into an "Option: n" cell: accepted with the percent flag it sets, or refused.
struct AcceptedOption {
    int option = 0;
    bool pct = false;
};
std::variant<AcceptedOption, Notice> checkLegacyOption(const QString& text);

// Writes one cell of a row; the row is found by its code and, for counties and cities, its state.
// An option cell also writes the percent flag to its left. Returns the row as stored afterwards.
void saveLegacyCell(db::Database& db, Level level, const LegacyRateRow& row, int column,
                    const QVariant& value);

// Where cigarette and other tax are added (Text01: cost, price) and whether free goods carry it.
struct LegacyTaxFlags {
    bool cost = false, price = false;
    bool freeGoodsState = false, freeGoodsCounty = false, freeGoodsCity = false;
};
// Reads the flags; a Text01 that is not two characters long is written "00" at once.
LegacyTaxFlags openLegacyTaxFlags(db::Database& db);
void saveLegacyTaxFlags(db::Database& db, const LegacyTaxFlags& flags);

// The seven lines of "View OTP Option Definitions", joined by CR LF.
QString otpOptionDefinitions();

// The code and rule lists of each level.
QString legacyCodeListReport(Level level);
QString legacyRulesReport(Level level);

} // namespace kx::taxes
