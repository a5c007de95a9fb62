#pragma once

#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace kx
{
class Interaction;
}

namespace kx::common
{

// ---- The link settings file of the Metrologic and Opticon receive screens

inline constexpr char16_t kLinkSettingsFile[] = u"settings.txt";
inline constexpr char16_t kUploadFile[] = u"ML_INPUT.txt";
inline constexpr char16_t kTraceFile[] = u"dstring_output.txt";

// The speed list (positions 0 to 4) and the character the cradle takes as its new speed.
inline constexpr int kLinkSpeeds[] = {9600, 19200, 38400, 57600, 115200};
inline constexpr int kLinkSpeedCount = 5;
char cradleSpeedCode(int position);
// "57600,n,8,1"
QString linkLineSettings(int position);

inline constexpr int kUpcTrimNone = 0;
inline constexpr int kUpcTrim10 = 1;

struct LinkSettings {
    QString portText = QStringLiteral("1");
    int speed = 4; // 115200
    int upcTrim = kUpcTrimNone;
};

// The three lines of settings.txt in the program folder. Fails (kx::Error) when the file is missing,
// a line is missing or a position is outside its list.
LinkSettings readLinkSettings(const QString& programFolder);
// Shows the failure's own text titled "Retrieve Settings" and gives the defaults (port "1", 115200,
// trim "None") when the file cannot be read.
LinkSettings retrieveSettings(Interaction& interaction, const QString& programFolder);
// Replaces the file as a whole.
void saveSettings(const QString& programFolder, const LinkSettings& settings);

// The port number the port text stands for: its numeric value rounded to a whole number (0 when it
// is not a number).
int comPortNumber(const QString& portText);
// Why a receive cannot start with these settings ("COM port must be between 1 and 16", "Invalid baud
// rate setting."); empty when it can.
QString linkSettingsRefusal(const LinkSettings& settings);

// ---- One upload line: code, comma, value

struct UploadLine {
    QString text;      // as read
    bool valid = true; // false: skipped by the "DET" check
    QString code;      // before the first comma, trimmed
    QString value;     // after it, further commas dropped, untrimmed
};
// `detValidation`: the handheld type is exactly "METROLOGICX": a line that does not begin with "DET"
// is skipped, and a "DET" line loses those three characters.
UploadLine processLineItem(const QString& line, bool detValidation);
bool usesDetValidation(const QString& workstationHandheldType);
// Every line of the upload file.
std::vector<UploadLine> readUploadLines(const QByteArray& bytes, bool detValidation);

// UPC trim "10": a code longer than 10 characters loses its last character and keeps the rightmost
// 10 of the rest, so a 12-digit UPC keeps its digits 2 to 11.
QString trimUpc10(const QString& code);
QString applyUpcTrim(const QString& code, int upcTrim);

// Whether a code is the marker of the customer or vendor record (option 5121): compared as numbers,
// so leading zeros do not matter. A code that is not a whole number is never the marker.
bool isMarkerCode(const QString& code, std::int32_t marker);

// The customer or vendor number an upload carries: the value of its last marker record, and how many
// marker records it holds. Fails (kx::Error 13) when a marker record's value is not a whole number.
struct MarkerRecords {
    std::int64_t number = 0;
    int records = 0;
};
MarkerRecords findMarkerRecords(const std::vector<UploadLine>& lines, std::int32_t marker);

// The order or PO file's lines: the number, then code (after the trim) and trimmed value of every
// valid line that is not a marker record.
QStringList rewrittenOrderLines(const std::vector<UploadLine>& lines, std::int64_t number, int upcTrim,
                                std::int32_t marker);
// The count file's lines: "Data", "New Location", "USER n mm/dd/yyyy hh:mm:ss", then every valid
// line's code and value.
QStringList rewrittenCountLines(const std::vector<UploadLine>& lines, int upcTrim, std::int32_t userNumber,
                                const QDateTime& now);

// The rewrites read the upload file of the program folder and replace their exchange file only when
// it is complete: a failure leaves the earlier file as it was.
struct RewriteSettings {
    QString programFolder;
    int upcTrim = kUpcTrimNone;
    bool detValidation = false;
    std::int32_t marker = 0;
    std::int32_t userNumber = 0;
};
QString rewriteOrderFile(const RewriteSettings& s, std::int64_t customerNumber);
QString rewritePOFile(const RewriteSettings& s, std::int64_t vendorNumber);
QString rewriteInvFile(const RewriteSettings& s, const QDateTime& now = QDateTime::currentDateTime());
std::vector<UploadLine> readUploadFile(const RewriteSettings& s);

// ---- "Process Data" in the file modes ("ORDERS", "PO", "POVERIFY", "INVADJ")

// The exchange file was written: the opener may process it.
struct ExchangeFileWritten {
    QString path;
};
// A customer or vendor number is needed: show the message, then the number frame with its label and
// the given text in the number box.
struct NumberNeeded {
    QString message;
    QString title;
    QString label;
    QString numberBox;
};
using ProcessDataResult = std::variant<ExchangeFileWritten, NumberNeeded>;

// Whether a `Customer` (customer) or `Vendor` row of that number is there.
bool numberOnFile(db::Database& main, bool customer, std::int64_t number);

// `numberBox`: the number frame's text; a whole number there replaces the search of the upload.
// Fails (kx::Error) when the upload cannot be read or the file cannot be written: nothing is handed
// over then.
ProcessDataResult processData(db::Database& main, const QString& fromWhere, const QString& numberBox,
                              const RewriteSettings& s);

} // namespace kx::common
