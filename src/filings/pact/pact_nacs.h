#pragma once

#include "filings/pact/pact_common.h"
#include "platform/currency.h"

#include <array>

// What the retail accountability filings (Tennessee, its South Carolina copy, California) share: the
// text cleaners for comma-separated output, the NACS category table of the data folder's nacs.txt, the
// posted invoice totals and the split ZIP code.
namespace kx::filings::pact
{

// The text without commas and apostrophes; null gives "".
QString removeChar(const QVariant& value);
// The text without hyphens, brackets and blanks; null gives "".
QString removeDash(const QVariant& value);

struct NacsCategory {
    QString id;
    QString name;
};

// The first 300 items of nacs.txt: a six-character code, one separating character, the description.
class NacsTable
{
public:
    // An empty table when the file is not there.
    static NacsTable load(const QString& dataFolder);
    // The category of a new output line (220000 "General Merchandise" when the code is blank or not
    // listed; 220000 "Little Cigars" for the little-cigar code, which wins over the table).
    NacsCategory clearNACS(const QVariant& itemCode, const QString& littleCigarNACS) const;
    int size() const { return m_size; }
    const NacsCategory& entry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }

private:
    std::array<NacsCategory, 301> m_entries; // 1 to 300 used
    int m_size = 0;
};

// The posted total of an invoice by number and date (0 when there is no such row), each looked up once
// in a run.
class InvoiceTotals
{
public:
    explicit InvoiceTotals(db::Database& main);
    // Reads at once the totals of the invoices of the period (a run's lines): on a server a read for
    // each invoice would wait on the network every time. A day outside it is still looked up.
    void load(const Period& period);
    Currency getInvoice(int number, const QDate& date);

private:
    db::Database& m_db;
    db::Statement m_find;
    std::optional<Period> m_loaded;
    std::map<std::pair<int, QDate>, Currency> m_found;
};

struct SplitZip {
    QString zip5, zip4;
};
// A cleaned ZIP code of five characters or more as its first five and a four-character extension (the
// characters after the fifth filled with zeros on the left and cut to four; "0000" gives none).
SplitZip splitZip(const QString& cleanedZip);

// A date box of the Tennessee or California window left: false after "Please enter a valid starting
// date." (or ending) titled "Invalid Date".
bool retailDateBoxLeft(Interaction& ui, const QString& text, bool starting);

// The date as the confirmation boxes show it ("Sunday, March 31, 2024").
QString longDate(const QDate& date);

} // namespace kx::filings::pact
