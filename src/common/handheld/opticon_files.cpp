/*
 * Turns the text file uploaded from an Opticon handheld into the exchange file for an order or PO.
 * opticonProcessData() reads the whole upload, takes the record width from its first line, groups
 * the values into records and settles the customer or vendor number from the number box or from
 * marker records among the codes. For "ORDERS" and "PO" that number is looked up in the database
 * before anything is written, while the two confirmation modes use the number handed in. Errors
 * pass to the caller, except in retrieveOpticonSettings(), which reports them and returns fallback
 * settings.
 */
#include "common/handheld/opticon_files.h"

#include "common/handheld/handheld_files.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <cmath>

namespace kx::common
{

namespace
{

std::optional<std::int64_t> numericWhole(const QString& text)
{
    const auto n = value::toNumber(text);
    // The limit lies just under the largest 64-bit integer, about 9.22e18, beyond which the cast
    // would be undefined. Under the default rounding mode halves go to the even number: 2.5 gives
    // 2 and 3.5 gives 4.
    if (!n || std::abs(*n) > 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(std::nearbyint(*n));
}

QString readUpload(const QString& programFolder)
{
    return files::readText(opticonUploadPath(programFolder), programFolder);
}

} // namespace

QString opticonUploadPath(const QString& programFolder)
{
    return handheldFilePath(programFolder, QString::fromUtf16(kOpticonUploadFile));
}

OpticonSettings retrieveOpticonSettings(Interaction& interaction, const QString& programFolder)
{
    OpticonSettings s;
    try {
        // The port is taken before the positions are checked, so a bad position keeps a good port.
        const QString path = handheldFilePath(programFolder, QString::fromUtf16(kLinkSettingsFile));
        const QStringList lines = exchangeLines(files::toCp1252(files::readText(path, programFolder)));
        if (!lines.isEmpty()) {
            if (const auto port = numericWhole(lines.front())) s.defaultComPort = QString::number(*port);
        }
        // May throw as well; the fallback below then uses the port taken above, or "1" when there
        // was none.
        s.link = readLinkSettings(programFolder);
    } catch (const Error& e) {
        interaction.message(e.description(), QStringLiteral("Retrieve Settings"));
        s.link = LinkSettings{s.defaultComPort, 4, kUpcTrimNone};
    }
    return s;
}

int opticonFieldCount(const QString& firstLine)
{
    return 1 + static_cast<int>(firstLine.count(QLatin1Char(',')));
}

std::vector<OpticonRecord> opticonRecords(const QString& text, int fieldCount)
{
    const QStringList values = files::commaItems(text);
    const int width = opticonRecordWidth(fieldCount);
    // Whole records only, which keeps values[i + 1] in range below. With a width of 4, eight
    // values make two records from values 0, 1 and 4, 5; nine values fail.
    if (values.size() % width != 0) throw Error(62, QStringLiteral("Input past end of file"));
    std::vector<OpticonRecord> records;
    records.reserve(size_t(values.size() / width));
    for (qsizetype i = 0; i < values.size(); i += width)
        records.push_back({values[i], values[i + 1]});
    return records;
}

bool isOpticonMarker(const QString& code)
{
    return code.size() > 6 && code.startsWith(QLatin1String("000000"));
}

OpticonMarkers opticonMarkers(const std::vector<OpticonRecord>& records)
{
    OpticonMarkers m;
    for (const OpticonRecord& r : records) {
        if (!isOpticonMarker(r.code)) continue;
        const auto n = value::isNumeric(r.code.mid(6)) ? numericWhole(r.code.mid(6)) : std::nullopt;
        // A marker whose rest is not a number is skipped here, yet opticonExchangeLines() still
        // leaves it out of the file.
        if (!n) continue;
        // 0000001234 followed by 0000005678 gives number 1234 and count 2.
        if (m.number == 0) m.number = *n;
        ++m.count;
    }
    return m;
}

QStringList opticonExchangeLines(const std::vector<OpticonRecord>& records, std::int64_t number, int upcTrim,
                                 const std::int32_t* poMarker)
{
    QStringList lines{QStringLiteral("Begin Data"), QStringLiteral("Top of order"), QString::number(number)};
    for (const OpticonRecord& r : records) {
        if (isOpticonMarker(r.code)) continue;
        if (poMarker) {
            // Compared as numbers, so 0042 matches 42. A code that is no number fails the whole
            // list; writeExchange() builds the list before writeLines() runs, so the file is not
            // touched then.
            const auto n = value::toNumber(r.code);
            if (!n) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
            if (*n == *poMarker) continue;
        }
        lines << applyUpcTrim(r.code, upcTrim) << QString(r.quantity).remove(QLatin1Char(' '));
    }
    lines << QStringLiteral("End of Data");
    return lines;
}

namespace
{

QString writeExchange(const OpticonProcessSettings& s, bool po, std::int64_t number,
                      const std::vector<OpticonRecord>& records)
{
    const QString path =
        handheldFilePath(s.programFolder, QString::fromUtf16(po ? kHandheldPoFile : kHandheldOrderFile));
    files::writeLines(
        path, opticonExchangeLines(records, number, s.upcTrim, po ? &s.handheldCustomerCheck : nullptr),
        files::Access::Default, s.programFolder);
    return path;
}

} // namespace

OpticonProcessResult opticonProcessData(db::Database& main, const QString& fromWhere,
                                        const QString& numberBox, const OpticonProcessSettings& s)
{
    const bool orders = fromWhere == QLatin1String("ORDERS");
    const bool po = fromWhere == QLatin1String("PO");
    const bool confirm = fromWhere == QLatin1String("ORDERSCONFIRM");
    const bool poConfirm = fromWhere == QLatin1String("POCONFIRM");
    // Mode names must match exactly, case included; any other returns before a file is touched.
    if (!orders && !po && !confirm && !poConfirm) return NothingProcessed{};

    const QString text = readUpload(s.programFolder);
    qsizetype lineEnd = 0;
    while (lineEnd < text.size() && text[lineEnd] != QLatin1Char('\r') && text[lineEnd] != QLatin1Char('\n'))
        ++lineEnd;
    const int fieldCount = opticonFieldCount(text.left(lineEnd));
    const auto records = opticonRecords(text, fieldCount);
    // The confirmation modes look at neither the number box nor the markers' numbers; marker
    // records are still left out of the file.
    if (confirm) return ExchangeFileWritten{writeExchange(s, false, s.METROLOGIC_CUSTOMER, records)};
    if (poConfirm) return ExchangeFileWritten{writeExchange(s, true, s.vendorNumber, records)};

    const QString lower = orders ? QStringLiteral("customer") : QStringLiteral("vendor");
    const QString word = orders ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    const QString title = word + QStringLiteral(" Number");
    const QString label = word + QStringLiteral(" Number = ");
    OpticonMarkers found;
    const QString typed = numberBox.trimmed();
    // A usable typed number gets a count of 1, so it passes the test for several markers whatever
    // the upload holds.
    if (const auto n = value::isNumeric(typed) ? numericWhole(typed) : std::nullopt)
        found = {*n, 1};
    else
        found = opticonMarkers(records);
    if (found.count >= 2)
        return NumberNeeded{QStringLiteral("More than one %1 number received in data.\r\n"
                                           "Please enter correct %1 number.")
                                .arg(lower),
                            title, label, QString::number(found.number)};
    // With no usable number typed and no numeric marker, the number is 0 and goes through the same
    // lookup.
    if (!numberOnFile(main, orders, found.number))
        return NumberNeeded{QStringLiteral("%1 Number: %2 was not found.\r\nPlease enter a valid %3 number.")
                                .arg(word)
                                .arg(found.number)
                                .arg(lower),
                            title, label, numberBox};
    return ExchangeFileWritten{writeExchange(s, po, found.number, records)};
}

} // namespace kx::common
