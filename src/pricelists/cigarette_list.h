#pragma once

#include "db/db.h"
#include "platform/print/text_document.h"
#include "pricelists/list_price.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kx
{
struct Settings;
}

namespace kx::pricelists
{

// One column of the cigarette price list: its item (0 = empty) and its heading, cut to eight
// characters and right-aligned in eight.
struct CigListSlot {
    std::int32_t item = 0;
    QString heading = QString(8, QLatin1Char(' '));
};
using CigListSlots = std::array<CigListSlot, 10>;

// The list file's records (item number, heading), at most ten. Fails as reading or converting does:
// 53 without the file, 13 for an item number that is not a whole number.
CigListSlots readCigList(const QString& path, const QString& dataFolder);

// The heading line: 39 blanks, then each used slot's heading and a blank.
QString cigListHeading(const CigListSlots& columns);
// A customer's line: the number in six digits, two blanks, the name padded to 30, then per slot a
// blank and the price in eight characters (seven blanks for an empty slot).
QString cigListLine(std::int32_t number, const QString& name, const CigListSlots& columns,
                    const std::array<double, 10>& prices);

// The whole list: every customer in name order, each priced with its own context and the list
// options given. A page ends once a line passes 13579 twips from the top; each page starts with the
// heading. Fails as the reading or the pricing fails; nothing is printed by it.
print::TextDocument cigaretteList(db::Database& db, const Settings& settings, const PriceListOptions& options,
                                  const CigListSlots& columns);

} // namespace kx::pricelists
