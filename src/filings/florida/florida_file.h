#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kx::filings
{

// The text without double quotes and without the punctuation the state's file takes no part of:
// ` ~ ! @ # $ % ^ & * ( ) _ + - = { } [ ] : ; ' < > , . ? / \ |. Letters, digits and blanks stay.
QString removeSpecialCharacters(const QString& text);

// The customer fields of the Florida file, from a customer row (trimmed, punctuation removed, the
// state's first two letters) or, when the customer has no row, "NA" texts.
struct FloridaCustomer {
    int number = 0;
    QString name, address, city, state, zip, license;
    int taxCode = 0;
};
FloridaCustomer floridaCustomer(int number, const std::optional<db::Row>& row);

// Dollars by Florida product code 1 to 8 (index 0 is code 1).
using FloridaAmounts = std::array<Currency, 8>;

struct FloridaFiler {
    QString fein;
    QString license;
};

// The records of the Florida tobacco sales report, one line each, at fixed positions. A text longer
// than its field keeps its first characters and the cut is noted in `cuts`, so no later field moves;
// an identifier or an amount that does not fit is noted in `tooWide` (and written whole): a file with
// any of those must not be filed.
class FloridaRecords
{
public:
    explicit FloridaRecords(FloridaFiler filer) : m_filer(std::move(filer)) {}

    QString header();
    QString filerTotals(const QDate& start, const QDate& end, const FloridaAmounts& totals);
    QString customer(const FloridaCustomer& c);
    // month "MM" and year "YY"; a negative amount is written as zero.
    QString customerMonth(const FloridaCustomer& c, const QString& month, const QString& year,
                          const FloridaAmounts& amounts);
    QString trailer(int count81, int count82);

    QStringList cuts;
    QStringList tooWide;

private:
    QString segments(const FloridaAmounts& amounts, const QString& owner);
    FloridaFiler m_filer;
};

// Hundredths of the amount rounded to cents, zero for a negative amount.
long long floridaCents(Currency amount);

// The report file and its two trouble-shooting copies: folder, prefix and "_" when there is a prefix,
// the ending date as yyyymmdd, then ".txt", "81.txt", "82.txt".
struct FloridaFileNames {
    QString file;
    QString copy81;
    QString copy82;
};
FloridaFileNames floridaFileNames(const QString& folder, const QString& prefix, const QDate& end);

} // namespace kx::filings
