#pragma once

#include "common/tax_code_lists.h"
#include "db/db.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace kx::customers
{

using common::CodeEntry;
using common::CodeList;
using common::entryOfCode;

// "01: North Route" per salesperson, in table order.
CodeList salespersonList(db::Database& db);

struct TermsEntry {
    QString name; // cut to 12 characters, as the field holds
    int dueDays = 0;
};
std::vector<TermsEntry> termsList(db::Database& db);

using common::LocalTax;
using common::localTaxList;
using common::stateTaxList;

// The entry a rebuilt county or city list selects: the last entry carrying the record's code when
// the record has one, else the first entry.
int localTaxSelection(const CodeList& list, const QVariant& recordCode);

// "000:Retail (RAZEZEZU)", "001:Distributor (RAZEZEZU)", "002:Other (RAZEZEZU)", then the classes of
// trade by code.
QStringList classOfTradeList(db::Database& db);
// What an entry stores: its first three characters, or the whole text when shorter than four.
QString classOfTradeCode(const QString& entry);
// The first entry whose text before ":" (trimmed) equals the trimmed stored class; -1 when none.
int classOfTradeEntry(const QStringList& list, const QString& stored);

// "N/A", then hours 1..24 as "01 AM" .. "12 PM" .. "12 AM"; position = stored hour.
QStringList hourList();
// "0" .. the highest invoice format a customer may be given.
QStringList invoiceFormatList(int count);

} // namespace kx::customers
