#pragma once

#include "common/money.h"
#include "platform/file_read.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace kx::orderimport
{

// The remote order file (".rmt"): one or more orders, each a header line ("H") and its detail lines
// ("D"), ended by the line "EOF". Windows-1252 text, CR LF line ends, fields separated by "~".
// Every writer and reader of the program goes through this file.

// ---- The name: six digits, ".", a source digit, ".", "yyyymmdd", ".", the time, ".rmt".

struct RemoteFileName {
    std::int32_t number = 0; // a salesperson (source 0) or a customer (any other source)
    int source = 0;
    // Source 0: the six digits are a salesperson and the file's prices are host prices.
    bool hostPrices() const { return source == 0; }
};
// Characters 1 to 8 of a file's name; nothing when they are not six digits, a point and a digit.
std::optional<RemoteFileName> remoteFileName(const QString& fileName);
// "000123.0": the number zero-padded to six digits, a point and the source digit.
QString remoteFileStem(std::int32_t number, int source);

// ---- Lines

enum class RemoteLineKind { Header, End, Blank, Detail };
RemoteLineKind remoteLineKind(const QString& line);

struct RemoteHeader {
    QString customer; // as written, between "H" and the first "~"
    QString source;
    QString message; // as written: the rest of the line, "~" and all
    // The customer as a whole number of at most six digits; nothing when it is not one.
    std::optional<std::int32_t> customerNumber() const;
    // A web order's reference (the whole source, when it begins with "WEB" in any case), else empty.
    QString reference() const;
    // The order message as the order takes it: commas become points, apostrophes go.
    QString orderMessage() const;
};
// Nothing when the line holds fewer than two "~": the file cannot be read.
std::optional<RemoteHeader> remoteHeader(const QString& line);

// The fields of a detail line: the first "D" and every "~" start a field; what comes before the first
// field is dropped and a later "D" is data. Field 1 is at index 0.
QStringList remoteDetailFields(const QString& line);

struct RemoteDetail {
    std::int64_t item = 0;
    QString itemText; // field 1 as written, for the messages
    QString quantity; // as written: line creation reads it
    QString dChar;    // empty for none (a single blank or nothing)
    Currency remote_wsPrice;
    double myPrice = 0;
    QString dChar2; // the tax code as written
    std::int32_t remoteOverrideCode = 0;
    std::int32_t remotePack = 0; // with size and description only for codes other than 0 and 1000
    QString remoteSize;
    QString remoteDesc;
};
// A detail line read, or the reason the file cannot be read, naming the file, the line and the field:
// an item that is empty or not a number, a quantity or price that is none or more than a line takes,
// a code or pack beyond its field.
struct RemoteDetailRead {
    std::optional<RemoteDetail> detail;
    QString problem;
};
RemoteDetailRead remoteDetail(const QString& line, const QString& file = {}, int lineNumber = 0);

// ---- Writing

// Names of the program's own files carry the clock; when a name is taken the time counts on by this
// step until a free one is found, so characters 1 to 8, which the import reads, stay.
enum class StampStep { Second, Minute };

// A remote order file written line by line. The file is created exclusively (an existing file is never
// overwritten) and is complete only once finish() wrote "EOF": a writer that stops before leaves the
// lines so far without the end mark, which the import takes for incomplete. Failures are kx::Error.
class RemoteOrderWriter
{
public:
    // Name: stem + "." + date "yyyymmdd" + "." + time "hhmmss" + ".rmt"; with a two-digit sequence
    // the time is "hhmm" followed by it.
    // The file is made in `folder`, reached from `root` (the data folder) when it lies in it, following
    // no link (a sub-folder linked out of it is refused, 52), under a name nothing holds yet, a link
    // included; one set elsewhere is opened as named.
    RemoteOrderWriter(const QString& folder, const QString& root, const QString& stem, const QDateTime& stamp,
                      std::optional<int> sequence = std::nullopt);
    ~RemoteOrderWriter();
    RemoteOrderWriter(const RemoteOrderWriter&) = delete;
    RemoteOrderWriter& operator=(const RemoteOrderWriter&) = delete;

    void header(const QString& customer, const QString& source, const QString& message = {});
    // "D" and the fields joined by "~".
    void detail(const QStringList& fields);
    void finish();
    void close();

    const QString& path() const { return m_path; }
    // The file as made, for its removal when the batch it belongs to is dropped (removeFileRead).
    const files::FileRead& made() const { return m_made; }

private:
    void line(const QString& text);
    std::unique_ptr<QFile> m_file;
    QString m_path;
    files::FileRead m_made;
};

} // namespace kx::orderimport
