#pragma once

#include "data/catalogue.h"

namespace kx::posting
{

// The picker-log database beside the main database. Its presence switches picker logging on, so a new
// data folder does not get it.
inline QString pickLogFileName()
{
    return QStringLiteral("pickLog.mdb");
}

// One row per posted invoice whose order had lines: who picked it and how many lines were picked.
db::TableDef pickLogTable();

// What the posting stages write besides item tracking and the posted invoices: the shipping
// references, the picker log, and the history and tax totals they add to.
void addPostingTables(data::Catalogue& c);

} // namespace kx::posting
