#pragma once

#include <QString>
#include <array>
#include <functional>

namespace kx
{
class Session;
namespace db
{
class Database;
}
} // namespace kx

namespace kx::filings
{

// The heading names of sales categories 1 to 12 (Category_Desc, trimmed; empty without a row).
std::array<QString, 13> ohioCategoryNames(db::Database& main);

struct OhioOutcome {
    bool written = false;
    QString file;
};

// "GO" of the Ohio window: one "~" line per customer with posted invoices in the range, its tax
// number, name and address and its sales in each category, under a heading line. The file is written
// whole under a temporary name.
OhioOutcome runOhioReport(Session& session, const QString& startText, const QString& endText,
                          const std::array<QString, 13>& categoryNames,
                          const std::function<void(const QString&)>& status = {});

} // namespace kx::filings
