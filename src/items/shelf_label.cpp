/*
 * Composes the printer commands of a single shelf label and pairs them with the port they go to.
 * shelfLabelJob takes the layout and company name from the settings, and shelfLabelStream builds
 * the lines, passing each printed value through quoted(). Nothing is sent from here; the caller
 * gets the bytes.
 */
#include "items/shelf_label.h"

#include "common/text.h"
#include "session/settings.h"

namespace kx::items
{

namespace
{
// A quoted EPL2 field: a backslash stands before each quote and each backslash of the value.
QString quoted(const QString& command, const QString& value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (QChar c : value) {
        // An unescaped quote would end the field early: the value 5" has to go out as 5\" inside
        // its quotes.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return command + QLatin1Char('"') + escaped + QLatin1Char('"');
}
} // namespace

QByteArray shelfLabelStream(int layout, std::int32_t itemNumber, const QString& description,
                            const QString& packText, const QString& companyName)
{
    const bool first = layout == 1;
    const QString margin = first ? QStringLiteral("  ") : QString();
    // Item 42 becomes "000042" in the first layout and stays "42" in the second. The bar code uses
    // this text without the margin, so no blanks are encoded.
    const QString item = first ? common::zeroPadLeft(itemNumber, 6) : QString::number(itemNumber);
    QStringList lines{QString(),
                      QStringLiteral("N"),
                      QStringLiteral("Q203,24"),
                      QStringLiteral("q457"),
                      QStringLiteral("S2"),
                      QStringLiteral("D8"),
                      QStringLiteral("ZT")};
    lines << quoted(QStringLiteral("A10,10,0,2,1,1,N,"), margin + description)
          << quoted(QStringLiteral("A10,35,0,2,1,1,N,"), margin + QStringLiteral("Pack:") + packText);
    if (first)
        lines << quoted(QStringLiteral("A45,64,0,5,1,1,N,"), margin + item)
              << quoted(QStringLiteral("B100,130,0,1E,2,2,45,N,"), item)
              << quoted(QStringLiteral("A10,195,0,2,1,1,N,"), margin + companyName);
    else
        lines << quoted(QStringLiteral("A10,64,0,4,1,1,N,"), QStringLiteral("# ") + item)
              << quoted(QStringLiteral("B205,45,0,1E,2,2,45,N,"), item)
              << quoted(QStringLiteral("A10,110,0,2,1,1,N,"), companyName);
    // P1 prints one copy. The join only puts line breaks between lines, so the one added after it
    // is what terminates this command.
    lines << QStringLiteral("P1");
    // The printer takes the label's text in the workstation's single-byte code page.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

RawLabelJob shelfLabelJob(const Settings& settings, std::int32_t itemNumber, const QString& description,
                          const QString& packText)
{
    return {QStringLiteral("LPT1"), shelfLabelStream(settings.shelfLabelFormat, itemNumber, description,
                                                     packText, settings.distributorName)};
}

} // namespace kx::items
