/*
 * Builds the fixed-width lines of the Florida filing, each opening with a six-digit record number:
 * 010000 header, 800000 filer totals, 810000 customer, 820000 customer month, 990000 trailer.
 * Customer data is cleaned by floridaCustomer first, and amounts become whole cents in
 * floridaCents. The record methods return text and write no file; the caller puts the lines in
 * order and counts the records for the trailer. They all hand the same cuts and tooWide to their
 * FixedLine.
 */
#include "filings/florida/florida_file.h"

#include "common/fixed_line.h"
#include "common/money.h"
#include "platform/files.h"
#include "db/row_values.h"

#include <cmath>

namespace kx::filings
{

namespace rv = rowValue;
using common::FixedLine;
using Align = common::FixedLine::Align;

// Characters are dropped, not replaced by blanks, so "A-1 Food & Gas" becomes "A1 Food  Gas" with
// two blanks in the middle.
QString removeSpecialCharacters(const QString& text)
{
    static const QString special = QStringLiteral("`~!@#$%^&*()_+-={}[]:;'<>,.?/\\|\"");
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text)
        if (!special.contains(ch)) out += ch;
    return out;
}

FloridaCustomer floridaCustomer(int number, const std::optional<db::Row>& row)
{
    FloridaCustomer c;
    c.number = number;
    // Without a customer row the record still gets printable values; the tax code and licence keep
    // their defaults.
    if (!row) {
        c.name = c.address = c.city = QStringLiteral("NA");
        c.state = QStringLiteral("  ");
        c.zip = QStringLiteral("00000");
        return c;
    }
    const auto field = [&](const char* name) {
        return removeSpecialCharacters(rv::text(*row, QString::fromLatin1(name)).trimmed());
    };
    c.taxCode = rv::whole(*row, QStringLiteral("C_SalesTaxCode"));
    c.name = field("C_Name");
    c.address = field("C_Address");
    c.city = field("C_City");
    // The hyphen goes too: "33101-1234" is kept as "331011234", and the customer record later
    // takes the first five digits.
    c.zip = field("C_Zip");
    c.license = field("C_CigtLicenseNumber");
    c.state = removeSpecialCharacters(rv::text(*row, QStringLiteral("C_State")).trimmed().left(2));
    return c;
}

namespace
{
// A number field: the trimmed text with zeros in front; zeros alone when empty.
QString floridaZeroFilled(const QString& value, int width)
{
    return value.trimmed().rightJustified(width, QLatin1Char('0'));
}

QString floridaDateStamp(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

const QString floridaZeros = QStringLiteral("0000");
} // namespace

long long floridaCents(Currency amount)
{
    // The segments print a fixed plus sign, so an amount below zero is reported as 0.
    if (amount < Currency()) return 0;
    // Rounds to cents first, then to a whole number, so 12.34 gives 1234 even if the product falls
    // slightly short of it.
    return std::llround(common::roundCents(amount) * 100);
}

// Eight segments of 18 characters, 144 in all: code, four zeros, eleven digits of cents, plus
// sign. An amount of 12.34 for code 05 reads "05" "0000" "00000001234" "+". Eleven digits hold up
// to 999,999,999.99. The owner text names the record the segments belong to.
QString FloridaRecords::segments(const FloridaAmounts& amounts, const QString& owner)
{
    FixedLine line(cuts, owner, &tooWide);
    for (int code = 1; code <= 8; ++code) {
        line.raw(QStringLiteral("0%1").arg(code)).raw(floridaZeros);
        const QString what = QStringLiteral("amount of product code 0%1").arg(code);
        // The pointer from constData is valid only until the end of this statement.
        line.number(floridaZeroFilled(QString::number(floridaCents(amounts[code - 1])), 11), 11,
                    what.toLatin1().constData());
        line.raw(QStringLiteral("+"));
    }
    return line.text();
}

QString FloridaRecords::header()
{
    FixedLine line(cuts, QStringLiteral("Header"), &tooWide);
    line.raw(QStringLiteral("010000"))
        .number(floridaZeroFilled(m_filer.fein, 9), 9, "FEIN")
        .raw(floridaZeros)
        .number(m_filer.license, 10, "licence");
    return line.text();
}

QString FloridaRecords::filerTotals(const QDate& start, const QDate& end, const FloridaAmounts& totals)
{
    FixedLine line(cuts, QStringLiteral("Filer totals"), &tooWide);
    line.raw(QStringLiteral("800000"))
        .number(m_filer.license, 10, "licence")
        .raw(floridaZeros)
        .raw(floridaDateStamp(start))
        .raw(floridaZeros)
        .raw(floridaDateStamp(end))
        .raw(floridaZeros)
        .raw(segments(totals, QStringLiteral("Filer totals")));
    return line.text();
}

QString FloridaRecords::customer(const FloridaCustomer& c)
{
    FixedLine line(cuts, QStringLiteral("Customer %1").arg(c.number), &tooWide);
    line.raw(QStringLiteral("810000"))
        .field(c.name, 40, Align::Left, "name")
        .raw(floridaZeros)
        .field(c.address, 40, Align::Left, "address")
        .field(c.city, 26, Align::Left, "city")
        .field(c.state, 2, Align::Left, "state");
    // Cut to five and then filled, so the ZIP always takes five places: "3310" becomes "03310" and
    // an empty one "00000".
    line.raw(floridaZeroFilled(c.zip.left(5), 5))
        .raw(floridaZeros)
        .field(c.license, 11, Align::Right, "licence")
        .raw(floridaZeros)
        .blanks(13)
        .raw(floridaZeros)
        .blanks(9)
        .raw(floridaZeros)
        .number(m_filer.license, 10, "filer licence");
    return line.text();
}

QString FloridaRecords::customerMonth(const FloridaCustomer& c, const QString& month, const QString& year,
                                      const FloridaAmounts& amounts)
{
    const QString owner = QStringLiteral("Customer %1, %2/%3").arg(c.number).arg(month, year);
    FixedLine line(cuts, owner, &tooWide);
    // Month and year go in as given, without padding, so the caller must pass them at their final
    // width or every later field shifts.
    line.raw(QStringLiteral("820000"))
        .raw(month)
        .raw(year)
        .raw(floridaZeros)
        .raw(segments(amounts, owner))
        .field(c.license, 11, Align::Right, "licence")
        .raw(floridaZeros)
        .number(m_filer.license, 10, "filer licence");
    return line.text();
}

QString FloridaRecords::trailer(int count81, int count82)
{
    FixedLine line(cuts, QStringLiteral("Trailer"), &tooWide);
    line.raw(QStringLiteral("990000"))
        .number(floridaZeroFilled(m_filer.fein, 9), 9, "FEIN")
        .raw(floridaZeros)
        .number(m_filer.license, 10, "licence")
        .raw(floridaZeros)
        .number(floridaZeroFilled(QString::number(count81), 11), 11, "count of customer records")
        .raw(floridaZeros)
        .number(floridaZeroFilled(QString::number(count82), 11), 11, "count of customer-month records");
    return line.text();
}

// The suffixes 81 and 82 follow the date directly: prefix ABC gives ABC_yyyyMMdd.txt,
// ABC_yyyyMMdd81.txt and ABC_yyyyMMdd82.txt. A blank prefix also drops the underscore. The end
// date must be valid, since an invalid one formats as empty text.
FloridaFileNames floridaFileNames(const QString& folder, const QString& prefix, const QDate& end)
{
    const QString p = prefix.trimmed();
    const QString base = files::withSlash(folder.trimmed()) +
                         (p.isEmpty() ? QString() : p + QLatin1Char('_')) + floridaDateStamp(end);
    return {base + QStringLiteral(".txt"), base + QStringLiteral("81.txt"), base + QStringLiteral("82.txt")};
}

} // namespace kx::filings
