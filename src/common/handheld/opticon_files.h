#pragma once

#include "common/handheld/metrologic_files.h"
#include "db/db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <variant>
#include <vector>

namespace kx
{
class Interaction;
}

namespace kx::common
{

// What an opener hands the Opticon receive screen: the mode ("ORDERS", "ORDERSCONFIRM", "PO",
// "POCONFIRM") and, for the order confirmation, the number the order file carries.
struct OpticonReceiveInput {
    QString fromWhere;
    std::int32_t METROLOGIC_CUSTOMER = 0;
};

inline constexpr char16_t kOpticonUploadFile[] = u"DATA.txt";
QString opticonUploadPath(const QString& programFolder);

// ---- The link settings as the Opticon screen keeps them

// `defaultComPort` is the port the link uses: "1", or the whole-number text of the file's port when
// that is numeric. It is fixed when the screen opens, so a port edited later waits for the next one.
struct OpticonSettings {
    LinkSettings link;
    QString defaultComPort = QStringLiteral("1");
};
// The failure's own text titled "Retrieve Settings", then the port box at `defaultComPort`, 115200 and
// trim "None", when the file cannot be read.
OpticonSettings retrieveOpticonSettings(Interaction& interaction, const QString& programFolder);

// ---- DATA.txt

// Values per record by the file's first line: 4 when it holds three commas, 6 for any other count.
int opticonFieldCount(const QString& firstLine);
inline int opticonRecordWidth(int fieldCount)
{
    return fieldCount == 4 ? 4 : 6;
}

struct OpticonRecord {
    QString code;
    QString quantity;
};
// The values, separated by commas and line ends (quotes dropped), grouped into records of the width;
// line ends do not matter to the grouping. Fails (kx::Error 62) on an incomplete last record.
std::vector<OpticonRecord> opticonRecords(const QString& text, int fieldCount);

// A code longer than six characters that begins with six zeros carries the customer or vendor number
// in the rest; such a record is never copied. "000000" alone is an ordinary code.
bool isOpticonMarker(const QString& code);
struct OpticonMarkers {
    std::int64_t number = 0; // of the first marker with a numeric rest
    int count = 0;           // markers with a numeric rest
};
OpticonMarkers opticonMarkers(const std::vector<OpticonRecord>& records);

// The exchange file's lines: the number, then every record's code (after the trim) and quantity
// (blanks removed), markers left out. `poMarker`: in the PO file the codes equal, as numbers, to the
// customer item number of the handheld are left out too; a code that is no number fails (kx::Error 13).
QStringList opticonExchangeLines(const std::vector<OpticonRecord>& records, std::int64_t number, int upcTrim,
                                 const std::int32_t* poMarker);

// ---- "Process Data"

struct OpticonProcessSettings {
    QString programFolder;
    int upcTrim = kUpcTrimNone;
    std::int32_t handheldCustomerCheck = 0;
    std::int32_t METROLOGIC_CUSTOMER = 0; // the order confirmation's number
    std::int32_t vendorNumber = 0;        // written as is in "POCONFIRM"
};
// A mode that writes nothing.
struct NothingProcessed {
};
using OpticonProcessResult = std::variant<ExchangeFileWritten, NumberNeeded, NothingProcessed>;

// Measures the upload, settles the customer or vendor ("ORDERS", "PO"; a whole number in the
// number box comes first) and writes the exchange file, replacing it only when it is complete. Fails
// (kx::Error) when the upload cannot be read or the file cannot be written: nothing is handed over.
OpticonProcessResult opticonProcessData(db::Database& main, const QString& fromWhere,
                                        const QString& numberBox, const OpticonProcessSettings& s);

} // namespace kx::common
