#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kx::common
{

// The handheld exchange files of the program folder: the order file, the PO file and the count file.
// Their names match without regard to letter case.
inline constexpr char16_t kHandheldOrderFile[] = u"MWINPUT.TXT";
inline constexpr char16_t kHandheldPoFile[] = u"MWINPUTPO.TXT";
inline constexpr char16_t kHandheldCountFile[] = u"MWICOUNT.TXT";

// The order file, or the PO file for the purchase-order screen ("PO").
QString handheldOrderFileName(const QString& fromWhere);
// The path of an exchange file in the program folder: the file there, whatever its letter case, or
// the name as given when there is none.
QString handheldFilePath(const QString& programFolder, const QString& name);

// The lines of an exchange file (Windows-1252; CR LF, a lone CR or LF end a line).
QStringList exchangeLines(const QByteArray& bytes);
// The same lines read in place: the file's bytes and where each line starts, a line made text only
// when it is asked for. A file near the import bound then costs its bytes and little more, where
// the list of its lines as text takes several times its size. A file of 4 GiB or more fails with 6.
class ExchangeLines
{
public:
    explicit ExchangeLines(QByteArray bytes);
    qsizetype size() const { return qsizetype(m_starts.size()) - 1; }
    bool isEmpty() const { return size() == 0; }
    const QByteArray& bytes() const { return m_bytes; }
    QString operator[](qsizetype i) const;
    // The lines from `from` to the end, as text.
    QStringList mid(qsizetype from) const;

private:
    QByteArray m_bytes;
    std::vector<quint32> m_starts; // four bytes a line: a file read whole stays far below 4 GiB
};

// ---- Code rules of the item lines

inline constexpr char16_t kGroupSeparator = 29;
inline constexpr char16_t kMark129 = 129;
// The scanned code without its leading mark: the trimmed line loses its first character when that
// is one of the marks.
QString dropLeadingMark(const QString& trimmed, std::initializer_list<char16_t> marks);
// A line is numeric when it reads as a decimal number: an optional sign, digits, and an optional
// decimal point with or without digits after it.
bool isHandheldNumber(const QString& trimmed);
// The order and PO files drop both marks.
QString orderFileCode(const QString& trimmed);
// Scanner option 10: a code longer than 10 characters loses its last character and is cut to the
// 10 characters before it.
QString scannerCut(const QString& code, int scannerOption);

// ---- The reader: one state machine over the lines of an exchange file

// What the line just read is, by its place in the file.
enum class LineRole { Ignored, Start, Number, Item, Quantity, End };

// How a file marks its blocks: the order files start an order with "Top of order", the count file a
// location with "New Location". Files whose blank lines count (the raw count file) take them for
// what their place says.
struct ExchangeLayout {
    bool (*isStart)(const QString& trimmed);
    bool skipBlankLines = true;
};
bool isOrderStart(const QString& trimmed);
inline constexpr ExchangeLayout kOrderFileLayout{isOrderStart, true};

// Skips the header (the first line, or the first non-blank one), ignores lines before the first
// start, takes the line after a start as its number line and then item and quantity lines in turn,
// and stops at "End of Data". A line is never looked at twice: a line in the wrong place is what its
// place says.
class ExchangeReader
{
public:
    explicit ExchangeReader(ExchangeLayout layout) : m_layout(layout) {}
    LineRole next(const QString& trimmed);

private:
    enum class State { Header, BeforeStart, Number, Item, Quantity, Done };
    ExchangeLayout m_layout;
    State m_state = State::Header;
};

// ---- The order and PO files

struct HandheldPair {
    QString code;     // after the code rule
    QString quantity; // trimmed; empty when the file ends after the item line
    int codeLine = 0; // the lines of the file they were read from, counted from 1
    int quantityLine = 0;
};
struct HandheldOrder {
    QString number;    // customer or vendor number, trimmed
    bool cash = false; // the start line was "Top of orderC"
    std::vector<HandheldPair> pairs;
};
std::vector<HandheldOrder> readHandheldOrders(const QByteArray& bytes);
// The same, and whether the file reached its "End of Data" line.
struct HandheldFile {
    std::vector<HandheldOrder> orders;
    bool ended = false;
};
HandheldFile readHandheldFile(const QByteArray& bytes);

// The check of an order or PO file before anything is made from it: the list the checkpoint window
// shows, its verdict, and whether the file may be processed.
struct HandheldVerdict {
    QString log;
    QString status;
    bool canProcess = true;
};
struct HandheldChecks {
    // The entry of a block's number line and whether it is an error; nothing: the line is not listed.
    std::function<std::optional<std::pair<QString, bool>>(const QString& number)> numberLine;
    // The description of the item a numeric code names, nothing when none; the code may be changed to
    // the one sought, which is then listed.
    std::function<std::optional<QString>(QString& code)> item;
};
HandheldVerdict verifyHandheldFile(const std::vector<HandheldOrder>& blocks, const HandheldChecks& checks);

// The program's own layout of one order: "Begin Data", "Top of order", the number, the pairs and
// "End of Data".
QStringList handheldOrderLines(const QString& number, const std::vector<HandheldPair>& pairs);
// Writes those lines with CR LF, replacing the file as a whole, through the folder held from `root`
// (the program folder the workstations share, where the handheld files lie).
void writeHandheldOrderFile(const QString& path, const QString& root, const QString& number,
                            const std::vector<HandheldPair>& pairs);

} // namespace kx::common
