#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kx::db
{
class Database;
}

// The distributor's own report lists: the rows of one group of the report table, or, where the group
// has none, a list file of the data folder ("InvRept.txt", "CustRept.txt", ...), which the program
// only reads.
namespace kx::reports
{

struct CustomReportEntry {
    QString title;
    QString file; // a report definition file in the data folder
    QString kind; // the third field of the lists that have one; empty otherwise
    bool operator==(const CustomReportEntry&) const = default;
};

struct CustomReportSource {
    std::optional<int> group; // the report group read first; none: the file is the only source
    QString listFile;         // matched without regard to letter case; empty: the group alone
    int mostEntries = 25;     // entries after this many are left off
    int fields = 2;           // fields per entry (3 where a kind code follows the file)
};

// The list's entries: the group's rows by title, else the file's entries in file order. Nullopt when
// the group has no rows and the file is missing; an existing file without entries gives an empty list.
// A line with fewer fields than an entry has is left out; a file that cannot be read counts as missing.
std::optional<std::vector<CustomReportEntry>> customReportList(db::Database& main, const QString& dataFolder,
                                                               const CustomReportSource& source);

// The entries of a list file's text, in file order.
std::vector<CustomReportEntry> customReportEntries(const QString& text, int fields = 2);

} // namespace kx::reports
