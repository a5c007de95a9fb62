/*
 * Turns the raw upload of a handheld scanner into the order, PO or count exchange file, and loads,
 * checks and saves the link settings used for receiving. Upload bytes are split into lines, each
 * line becomes a code and a value, and the marker record among them supplies the customer or
 * vendor number. processData drives this: it settles the number, checks it against the database,
 * and then either has the file rewritten or returns what the user must be asked. No state is kept
 * between calls, so the upload is read again for the rewrite after it was searched for a number.
 */
#include "common/handheld/metrologic_files.h"

#include "common/handheld/handheld_files.h"
#include "common/text.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <cmath>

namespace kx::common
{

namespace
{

// Gives the path of a file already there under another letter case, so a write replaces that file
// instead of adding a second one beside it.
QString inProgramFolder(const QString& folder, const char16_t* name)
{
    return handheldFilePath(folder, QString::fromUtf16(name));
}

// A line's position number; fails when it is missing or outside 0..count-1.
int position(const QStringList& lines, int index, int count)
{
    bool ok = false;
    // value() gives an empty string past the end, so this is harmless for a missing line; the next
    // check then reports that case ahead of the range check.
    const int n = lines.value(index).trimmed().toInt(&ok);
    if (index >= lines.size()) throw Error(err::InvalidUseOfNull, QStringLiteral("Input past end of file"));
    if (!ok || n < 0 || n >= count) throw Error(380, QStringLiteral("Invalid property value"));
    return n;
}

// Reads integers exactly first, since a double would lose digits in long ones. Other numeric text
// is rounded, halves away from zero: "12.5" gives 13. Empty or non-numeric text gives nothing.
std::optional<std::int64_t> wholeNumber(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const std::int64_t n = t.toLongLong(&ok);
    if (ok) return n;
    const double d = t.toDouble(&ok);
    // The bound keeps the value inside the 64-bit range, outside which llround has no defined
    // result.
    if (ok && std::isfinite(d) && std::abs(d) < 9.2e18) return static_cast<std::int64_t>(std::llround(d));
    return std::nullopt;
}

} // namespace

// Position 0 (9600) gives '2' and position 4 (115200) gives '6'.
char cradleSpeedCode(int position)
{
    return static_cast<char>('2' + position);
}

// The position indexes the speed table directly, so it must be 0 to 4; readLinkSettings and
// linkSettingsRefusal both enforce that range.
QString linkLineSettings(int position)
{
    return QStringLiteral("%1,n,8,1").arg(kLinkSpeeds[position]);
}

LinkSettings readLinkSettings(const QString& programFolder)
{
    const QStringList lines = exchangeLines(
        files::toCp1252(files::readText(inProgramFolder(programFolder, kLinkSettingsFile), programFolder)));
    if (lines.isEmpty()) throw Error(err::InvalidUseOfNull, QStringLiteral("Input past end of file"));
    LinkSettings s;
    // The port text is taken as it stands; linkSettingsRefusal judges it later.
    s.portText = lines.value(0);
    s.speed = position(lines, 1, kLinkSpeedCount);
    s.upcTrim = position(lines, 2, 2);
    return s;
}

LinkSettings retrieveSettings(Interaction& interaction, const QString& programFolder)
{
    try {
        return readLinkSettings(programFolder);
    } catch (const Error& e) {
        interaction.message(e.description(), QStringLiteral("Retrieve Settings"));
    }
    return LinkSettings{};
}

void saveSettings(const QString& programFolder, const LinkSettings& settings)
{
    // The line order must match readLinkSettings. The speed is stored as its list position, so
    // 57600 is written as 3.
    files::writeLines(inProgramFolder(programFolder, kLinkSettingsFile),
                      {settings.portText, QString::number(settings.speed), QString::number(settings.upcTrim)},
                      files::Access::Default, programFolder);
}

int comPortNumber(const QString& portText)
{
    bool ok = false;
    const double d = portText.trimmed().toDouble(&ok);
    // 0 lies below the lowest port, so linkSettingsRefusal turns such text down. The size bound
    // keeps the cast to int in range.
    if (!ok || !std::isfinite(d) || std::abs(d) > 1e9) return 0;
    // "2.5" gives 2 and "3.5" gives 4.
    return static_cast<int>(std::nearbyint(d)); // rounds half to even, as the port number always did
}

QString linkSettingsRefusal(const LinkSettings& settings)
{
    const int port = comPortNumber(settings.portText);
    if (port < 1 || port > 16) return QStringLiteral("COM port must be between 1 and 16");
    if (settings.speed < 0 || settings.speed >= kLinkSpeedCount)
        return QStringLiteral("Invalid baud rate setting.");
    return {};
}

bool usesDetValidation(const QString& workstationHandheldType)
{
    return workstationHandheldType.toUpper() == QLatin1String("METROLOGICX");
}

// With the check on, "DET12345,6,7" gives code "12345" and value "67". A line without a comma is
// all code and its value stays empty.
UploadLine processLineItem(const QString& line, bool detValidation)
{
    UploadLine r;
    r.text = line;
    QString text = line;
    if (detValidation) {
        // The comparison is case-sensitive. A refused line stays in the list with its text, so
        // whoever walks the list must test valid.
        if (!text.startsWith(QLatin1String("DET"))) {
            r.valid = false;
            return r;
        }
        text = text.mid(3);
    }
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        r.code = text;
    } else {
        r.code = text.left(comma);
        r.value = text.mid(comma + 1).remove(QLatin1Char(','));
    }
    r.code = trimBlanks(r.code);
    return r;
}

std::vector<UploadLine> readUploadLines(const QByteArray& bytes, bool detValidation)
{
    std::vector<UploadLine> out;
    for (const QString& line : exchangeLines(bytes))
        out.push_back(processLineItem(line, detValidation));
    return out;
}

QString trimUpc10(const QString& code)
{
    if (code.size() <= 10) return code;
    // "012345678905" first becomes "01234567890", then "1234567890".
    return code.left(code.size() - 1).right(10);
}

QString applyUpcTrim(const QString& code, int upcTrim)
{
    return upcTrim == kUpcTrim10 ? trimUpc10(code) : code;
}

// "005121" matches marker 5121.
bool isMarkerCode(const QString& code, std::int32_t marker)
{
    const auto n = wholeNumber(code);
    return n && !code.trimmed().isEmpty() && *n == marker;
}

MarkerRecords findMarkerRecords(const std::vector<UploadLine>& lines, std::int32_t marker)
{
    MarkerRecords r;
    for (const UploadLine& l : lines) {
        if (!l.valid || !isMarkerCode(l.code, marker)) continue;
        const auto n = wholeNumber(l.value);
        // A marker record without a comma has an empty value and fails here too.
        if (!n) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
        // A later record overwrites the number while the count goes on, so the caller can tell
        // that there were several.
        r.number = *n;
        ++r.records;
    }
    return r;
}

QStringList rewrittenOrderLines(const std::vector<UploadLine>& lines, std::int64_t number, int upcTrim,
                                std::int32_t marker)
{
    std::vector<HandheldPair> pairs;
    for (const UploadLine& l : lines) {
        if (!l.valid) continue;
        const QString code = applyUpcTrim(l.code, upcTrim);
        // Marker records are left out of the pairs because their number is already passed on
        // separately.
        if (isMarkerCode(code, marker)) continue;
        pairs.push_back({code, trimBlanks(l.value)});
    }
    return handheldOrderLines(QString::number(number), pairs);
}

// Unlike the order lines, marker records are not filtered out here.
QStringList rewrittenCountLines(const std::vector<UploadLine>& lines, int upcTrim, std::int32_t userNumber,
                                const QDateTime& now)
{
    QStringList out{
        QStringLiteral("Data"), QStringLiteral("New Location"),
        QStringLiteral("USER %1 %2 %3")
            .arg(userNumber)
            .arg(now.toString(QStringLiteral("MM/dd/yyyy")), now.toString(QStringLiteral("HH:mm:ss")))};
    for (const UploadLine& l : lines) {
        if (!l.valid) continue;
        // Code and value go on separate lines, and an empty value still takes its line, which
        // keeps the two alternating.
        out << applyUpcTrim(l.code, upcTrim) << trimBlanks(l.value);
    }
    out << QStringLiteral("End of Data");
    return out;
}

std::vector<UploadLine> readUploadFile(const RewriteSettings& s)
{
    return readUploadLines(
        files::toCp1252(files::readText(inProgramFolder(s.programFolder, kUploadFile), s.programFolder)),
        s.detValidation);
}

namespace
{
// The lines are built before this is called, so a failed read or a bad upload throws before the
// exchange file is touched.
QString writeExchange(const RewriteSettings& s, const char16_t* name, const QStringList& lines)
{
    const QString path = inProgramFolder(s.programFolder, name);
    files::writeLines(path, lines, files::Access::Default, s.programFolder);
    return path;
}
} // namespace

QString rewriteOrderFile(const RewriteSettings& s, std::int64_t customerNumber)
{
    return writeExchange(s, kHandheldOrderFile,
                         rewrittenOrderLines(readUploadFile(s), customerNumber, s.upcTrim, s.marker));
}

QString rewritePOFile(const RewriteSettings& s, std::int64_t vendorNumber)
{
    return writeExchange(s, kHandheldPoFile,
                         rewrittenOrderLines(readUploadFile(s), vendorNumber, s.upcTrim, s.marker));
}

QString rewriteInvFile(const RewriteSettings& s, const QDateTime& now)
{
    return writeExchange(s, kHandheldCountFile,
                         rewrittenCountLines(readUploadFile(s), s.upcTrim, s.userNumber, now));
}

namespace
{
struct PartyWords {
    const char* label;
    const char* title;
    const char* lower;
    const char* query;
};
const PartyWords kCustomerWords{"Customer Number = ", "Customer Number", "customer",
                                "SELECT C_Number FROM Customer WHERE C_Number = :n"};
const PartyWords kVendorWords{"Vendor Number = ", "Vendor Number", "vendor",
                              "SELECT Primary_Vendor FROM Vendor WHERE Primary_Vendor = :n"};
} // namespace

bool numberOnFile(db::Database& main, bool customer, std::int64_t number)
{
    const PartyWords& w = customer ? kCustomerWords : kVendorWords;
    // A number outside the 32-bit range is answered as not on file without running the query.
    return number >= INT32_MIN && number <= INT32_MAX &&
           main.first(QString::fromLatin1(w.query), {{QStringLiteral(":n"), static_cast<qlonglong>(number)}})
               .has_value();
}

ProcessDataResult processData(db::Database& main, const QString& fromWhere, const QString& numberBox,
                              const RewriteSettings& s)
{
    // This mode asks for no number and writes 0 in its place.
    if (fromWhere == QLatin1String("POVERIFY")) return ExchangeFileWritten{rewritePOFile(s, 0)};
    if (fromWhere == QLatin1String("INVADJ")) return ExchangeFileWritten{rewriteInvFile(s)};
    const bool orders = fromWhere == QLatin1String("ORDERS");
    if (!orders && fromWhere != QLatin1String("PO"))
        throw Error(err::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    const PartyWords& w = orders ? kCustomerWords : kVendorWords;
    const QString label = QString::fromLatin1(w.label);
    const QString title = QString::fromLatin1(w.title);
    const QString lower = QString::fromLatin1(w.lower);

    MarkerRecords found;
    const QString typed = numberBox.trimmed();
    if (const auto n = wholeNumber(typed); !typed.isEmpty() && n && isAllDigits(typed)) {
        // A count of 1 lets a typed number pass the duplicate check below. A typed 0 still ends in
        // the "not found" request.
        found = {*n, 1};
    } else {
        found = findMarkerRecords(readUploadFile(s), s.marker);
    }
    if (found.number == 0)
        return NumberNeeded{QStringLiteral("%1 Item Number (%2) was not found in data received.\r\n"
                                           "Please enter %3 number.")
                                .arg(orders ? QStringLiteral("Customer") : QStringLiteral("Vendor"))
                                .arg(s.marker)
                                .arg(lower),
                            title, label, QString()};
    // Two marker records count as a conflict even when their numbers agree; the last one is
    // offered in the number box.
    if (found.records > 1)
        return NumberNeeded{QStringLiteral("More than one %1 number received in data.\r\n"
                                           "Please enter correct %1 number.")
                                .arg(lower),
                            title, label, QString::number(found.number)};
    if (!numberOnFile(main, orders, found.number))
        return NumberNeeded{QStringLiteral("%1 Number: %2 was not found.\r\nPlease enter a valid %3 number.")
                                .arg(orders ? QStringLiteral("Customer") : QStringLiteral("Vendor"))
                                .arg(found.number)
                                .arg(lower),
                            title, label, typed};
    // Reached after the number was found in the database, so every request for a number leaves the
    // earlier exchange file as it was.
    return ExchangeFileWritten{orders ? rewriteOrderFile(s, found.number) : rewritePOFile(s, found.number)};
}

} // namespace kx::common
