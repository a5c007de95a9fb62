/*
 * Turns values of mixed type into the columns of a fixed-width record and writes the finished
 * lines to disk. The appending calls of Record hand each value to a member function here, which
 * shapes it and gives back the text to append. Plain texts are padded and cut, while a number or
 * amount that does not fit ends in tooWide, whose Error stops the run. Amounts go through whole
 * cents first, so that the written field and a total kept in cents agree.
 */
#include "manufacturers/manufacturer_fields.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"

#include <cmath>

namespace kx::manufacturers
{

QString oneLine(QString text)
{
    for (QChar& c : text) {
        const QChar::Category kind = c.category();
        if (kind == QChar::Other_Control || kind == QChar::Separator_Line ||
            kind == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return text;
}

QVariant oneLineValue(const QVariant& value)
{
    // Numbers and dates keep their own type, so the padding helpers called next still receive a
    // number and not its text.
    if (value.typeId() != QMetaType::QString) return value;
    return oneLine(value.toString());
}

QString Record::textField(const QVariant& value, int width)
{
    return common::padRight(oneLineValue(value), width).left(width);
}

QString Record::fitField(const QVariant& value, int width, const char* what) const
{
    const QString t = common::padRight(oneLineValue(value), width);
    if (t.size() > width) {
        // tooWide throws, so a strict record never reaches the list of cuts below.
        if (m_strict) tooWide(what, common::trimBlanks(oneLine(value::toText(value))), width);
        if (m_cuts)
            m_cuts->append(QStringLiteral("%1: %2 \"%3\"").arg(m_owner, QLatin1String(what), t.trimmed()));
    }
    return t.left(width);
}

QString Record::phoneField(const QVariant& value, const char* what) const
{
    const QString typed = common::trimBlanks(value::toText(value));
    // When no fitted form comes back, the typed text itself goes on, and fitField cuts or refuses
    // it like any other text.
    return fitField(common::fittedPhone(typed, 10, false).value_or(typed), 10, what);
}

QString Record::zipField(const QVariant& value, int width, const char* what) const
{
    // The dash goes before the width is measured: "12345-6789" has ten characters but fills a
    // field of nine exactly.
    return fitField(common::removeFirstDash(value), width, what);
}

QString Record::zerosField(const QVariant& value, int width, const char* what) const
{
    QString t;
    try {
        t = common::zeroPadLeft(oneLineValue(value), width);
    } catch (const Error&) {
        // The padding error is replaced by one that names the record and the field. tooWide does
        // not return, so t is set whenever the next check runs.
        tooWide(what, value::toText(value), width);
    }
    if (t.size() > width) tooWide(what, t, width);
    return t;
}

qint64 Record::amountCents(double value)
{
    // The product must be rounded, not truncated: 1.15 * 100.0 is 114.99999999999999 in a double,
    // which a cast would turn into 114 cents instead of 115.
    return std::llround(common::roundCents(value) * 100.0);
}

std::optional<QString> Record::centsText(qint64 cents, int width)
{
    try {
        // A thrown Error and a padded text of another length both end as nullopt, which leaves
        // each caller to word the refusal with the value as it knows it.
        const QString padded = common::zeroPadLeft(static_cast<qlonglong>(cents), width);
        if (padded.size() == width) return common::impliedDecimal(padded);
    } catch (const Error&) {
    }
    return std::nullopt;
}

QString Record::amountField(double value, int width, const char* what) const
{
    if (auto field = centsText(amountCents(value), width)) return *field;
    tooWide(what, value::formatNumber(value, QStringLiteral("0.00")), width);
}

QString Record::centsField(qint64 cents, int width, const char* what) const
{
    if (auto field = centsText(cents, width)) return *field;
    // The sign is set apart because quotient and remainder would both carry it: -1205 would read
    // "-12.-5", where this gives "-12.05".
    const qint64 size = cents < 0 ? -cents : cents;
    tooWide(what,
            QStringLiteral("%1%2.%3")
                .arg(cents < 0 ? QStringLiteral("-") : QString())
                .arg(size / 100)
                .arg(size % 100, 2, 10, QLatin1Char('0')),
            width);
}

void Record::tooWide(const char* what, const QString& value, int width) const
{
    throw Error(err::Overflow, QStringLiteral("%1: the %2 %3 does not fit its %4 columns.")
                                   .arg(m_owner, QLatin1String(what), value)
                                   .arg(width));
}

QString ymd(const QDate& d)
{
    // Qt gives an empty string for an invalid date, which would shift the columns after it, so
    // callers need a valid one.
    return d.toString(QStringLiteral("yyyyMMdd"));
}

CityState outletCityState(const QVariant& city, const QVariant& state, const QString& distributorState,
                          bool shortCityKeepsBlank)
{
    CityState out{common::trimBlanks(value::toText(city)), common::trimBlanks(value::toText(state))};
    if (out.state.isEmpty()) {
        // "Miami, FL" gives the state "FL" and the city "Miami"; the state is taken first, since
        // the chop removes it.
        if (out.city.size() > 4) {
            out.state = out.city.right(2);
            out.city.chop(4);
            out.stateFromCity = true;
        } else if (!shortCityKeepsBlank) {
            out.state = distributorState;
        }
    }
    return out;
}

void writeFileAndListing(const QString& fileName, const QStringList& file, const QString& listingName,
                         const QStringList& listing, const QString& dataFolder)
{
    files::writeLines(fileName, file, files::Access::Default, dataFolder);
    try {
        // The data file is already on disk here, so a failure removes it and passes the same error
        // on, leaving no file without its listing.
        files::writeLines(listingName, listing, files::Access::Default, dataFolder);
    } catch (const Error&) {
        files::removeRegularFile(fileName, dataFolder);
        throw;
    }
}

QString listingTitle(const QDateTime& now, const QDate& endDate)
{
    return QStringLiteral("Date: ") + value::formatDate(now.date(), QStringLiteral("mm-dd-yyyy")) +
           QStringLiteral("  Time: ") + value::formatTime(now.time(), QStringLiteral("hh:mm:ss")) +
           QStringLiteral("   Cigarette Inventory Status      Week Ending: ") +
           value::formatDate(endDate, QStringLiteral("mm-dd-yyyy"));
}

} // namespace kx::manufacturers
