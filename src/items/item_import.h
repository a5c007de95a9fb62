#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
}

namespace kx::items
{

// Items copied from another company's database of the same layout (an SQLite or a Jet file).

// The database itemImport.inf names (DB=, `itemImportDbPath`) as a path to open: a file of the data
// folder itself, named by its name (a full path to a file of the data folder is taken as its name). Any
// account of the group may write itemImport.inf, so a name leading elsewhere (a folder, "..", a link
// out of the data folder) is refused with 52, in words naming the file and what to write instead.
QString importSourcePath(const QString& dataFolder, const QString& named);

// The source database, read only: of a Jet file the tables the import reads (the two lists' tables,
// the browse table and Inventory) are read once. Failures name the file.
std::unique_ptr<db::Database> openImportSource(const QString& path, const QString& browseTable,
                                              Interaction* ui = nullptr);

// The filter lists of the import: "All Sales Categories" or "All Price Classes" first (no code),
// then one line per row of the source's table in number order ("01 : Candy", "005 : Snacks") with
// its number as code.
struct ImportChoice {
    QString text;
    std::optional<int> code;
};
std::vector<ImportChoice> importCategoryChoices(db::Database& source);
std::vector<ImportChoice> importClassChoices(db::Database& source);

// What the list shows: the chosen category and class by their code (a line's number, not its place
// in the list, so gaps in the numbering filter right), descriptions that begin with the search text
// (its "*", "?" and "#" keep their meaning), by sort number or by description.
struct ImportFilter {
    std::optional<int> category;
    std::optional<int> priceClass;
    QString search;
    bool bySortNumber = true;
};
struct ImportListRow {
    std::int32_t item = 0;
    QString description;
    QVariant category;
    QVariant priceClass;
    QString size;
    QVariant pack;
    QString upc;
};
// The rows of the browse table named in the settings file. A name that is no table of the source
// (matched without regard to case) is refused with 3078 before anything runs.
std::vector<ImportListRow> importList(db::Database& source, const QString& table, const ImportFilter& filter);

// Copies the chosen items from the source's Inventory into the main database, each with its history
// row or neither, the run in one transaction: every field of the source row, its value unchanged. A
// number the main database already has (or that the run has copied already) is refused with a message
// ("Duplicate Item"); a copy that fails (a field of the source's items that this database lacks fails
// every copy) is told ("Error " and its number), leaves nothing of the item behind and the run goes
// on. The messages come in the order of the items once the run is written. Returns the count of items
// imported, each counted once its one item row went in.
int importItems(db::Database& source, db::Database& main, Interaction& ui,
                const std::vector<std::int32_t>& items);

} // namespace kx::items
