#pragma once

#include "platform/db.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace kx::customers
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

// "01: North Route" per salesperson, in table order.
CodeList salespersonList(db::Database& db);

struct TermsEntry {
    QString name; // cut to 12 characters, as the field holds
    int dueDays = 0;
};
std::vector<TermsEntry> termsList(db::Database& db);

// "000: No Sales Tax", then "005: Ohio" per state tax code.
CodeList stateTaxList(db::Database& db);

enum class LocalTax { County, City };
// The county or city codes: "000: No County Tax" ("000: No City Tax") and the rows of one state
// code, or of every state when none is given (the earlier tax model). `firstText` replaces the
// entry with code 0 when given.
CodeList localTaxList(db::Database& db, LocalTax which, std::optional<long> stateCode,
                      const QString& firstText = {});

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
