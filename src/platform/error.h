#pragma once

#include <QString>
#include <stdexcept>

namespace kx {

// The failure numbers the windows test for. Engine and file failures are mapped to these
// by the platform layers so the windows can keep their own messages per number.
namespace err {
constexpr int FileNotFoundBasic = 53;   // file not found (file layer)
constexpr int PathNotFound = 76;        // folder not found (file layer)
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int FileAlreadyOpen = 55;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;     // a record file ends inside a record
constexpr int BadFileName = 52;
constexpr int SubscriptOutOfRange = 9;
constexpr int InvalidArgument = 5;      // invalid procedure call or argument
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int InvalidArrayIndex = 381; // an entry of a list that is not there
constexpr int PrinterError = 482;      // the printer or its queue refused a job
constexpr int NoPrinter = 484;         // no printer, or none of the name asked for
constexpr int DatabaseGeneric = 3000;   // any engine failure without a number of its own
constexpr int DuplicateKey = 3022;
constexpr int DbFileNotFound = 3024;
constexpr int InvalidPath = 3044;
constexpr int FileInUse = 3045;         // shared open refused: another holds sole use
constexpr int NoCurrentRecord = 3021;
constexpr int TableMissing = 3078;
constexpr int FieldExists = 3191;
constexpr int RecordLocked = 3260;
constexpr int ExclusiveImpossible = 3262;
constexpr int ItemNotFound = 3265;      // field or table name not in the collection
constexpr int NotADatabase = 3343;
constexpr int ExclusiveImpossible2 = 3356;
constexpr int ReportFileMissing = 20507;
constexpr int ReportFormula = 20515;       // a selection, sort or named formula that cannot be read
constexpr int ReportDefinition = 20525;    // a report definition file that cannot be read
} // namespace err

class Error : public std::runtime_error {
public:
    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
    {
    }
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace kx
