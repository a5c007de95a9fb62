#pragma once

#include "db/db.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

// Checks every importer makes before it takes anything from a file another system or a person wrote:
// a value must fit its field and what one line can carry, and the file must be whole text. A refusal
// names the file, the line and the field, so the office can find the damage.
namespace kx::common
{

// The most units one line carries, keyed or imported. The line's amounts (quantity times a price of at
// most 999,999.99, and its taxes) and the order's totals are money with four places; a larger quantity
// would overflow them.
inline constexpr double kLargestLineQuantity = 99999999;
// The largest price (or cost) of one line, keyed on an order or a purchase order.
inline constexpr double kLargestLinePrice = 999999.99;
// The largest amount one line may come to (its quantity times its price): what an invoice's totals,
// money with four places in a 64-bit count, can hold at all. A line beyond it would overflow the
// invoice run halfway, after it had taken its invoice number.
inline constexpr double kLargestLineAmount = 922337203685477.0;
// The refusals of a line's quantity or price beyond them, as every screen that takes a line says them.
QString lineQuantityTooLarge();
QString linePriceTooLarge();
// The refusal of a line whose quantity times price is beyond kLargestLineAmount, naming both; nothing
// for a line within it.
std::optional<QString> lineAmountRefusal(double quantity, double price);
// A line of that quantity at that price: lineQuantityTooLarge() beyond kLargestLineQuantity, else the
// amount's refusal; nothing for a line within both.
std::optional<QString> lineLimitRefusal(double quantity, double price);

// Where a value of a file stands.
struct ImportPlace {
    QString file;       // the file's name, as the user knows it
    qsizetype line = 0; // from 1; of a database file's table, the row in key order
    QString table{};    // a table of a database file: the place is its row
};

// What a numeric field of an imported record takes.
struct ImportField {
    QString name;   // as the message names it ("Quantity")
    double largest; // the largest magnitude
    bool whole = false;
    bool negative = true; // may be below zero
};
// A quantity of one line: what its field holds, at most kLargestLineQuantity either way.
ImportField lineQuantityField(const QString& name);
// A field of that type as the table defines it: Byte 0 to 255, Integer and Long their whole ranges,
// Currency its fixed-point range, Single and Double any finite number.
ImportField typedImportField(const QString& name, db::FieldType type);

// Whether the value can go into the field. A value no double holds exactly as a number (infinite, not
// a number) never fits.
bool importValueFits(const ImportField& field, double value);
// Why value (written as `written` in the file) cannot go into the field, naming file, line and field;
// nothing when it fits (importValueFits).
std::optional<QString> importValueRefusal(const ImportPlace& at, const ImportField& field,
                                          const QString& written, double value);

// Why a text cannot go into a text field of `size` characters (0: no limit): longer than that, or
// holding a NUL character; nothing when it fits. Names file, line and field as above.
std::optional<QString> importTextValueRefusal(const ImportPlace& at, const QString& field,
                                              const QString& written, int size);

// Why a file cannot be read as text at all: a NUL character, which would cut what follows it short
// wherever it is kept. Names the line it stands on. Nothing for a file without one.
std::optional<QString> importTextRefusal(const QString& fileName, const QByteArray& bytes);

// A file an editor saved as UTF-8 begins with the mark EF BB BF. The mark is no column of the first
// line, and the text after it is UTF-8: withoutUtf8Mark gives it back in Windows-1252, composed (a
// letter and a combining mark its writer counted as one character are one), each character (code point)
// in the one column its writer gave it (one the code page lacks, or beyond U+FFFF, as "?"), so that the
// columns still stand where a fixed layout reads them. A file without the mark is given back as it is.
bool hasUtf8Mark(const QByteArray& contents);
QByteArray withoutUtf8Mark(const QByteArray& contents);

// Why a file an importer is about to read is not taken: it is a symbolic link, or lies in a linked
// folder, that leads out of the data folder; what it leads to is no file another system left for this
// data folder. A file named outside the data folder (a remote folder elsewhere) may be a link only into
// its own folder or the data folder. Nothing for any other file, a missing one included.
std::optional<QString> importLinkRefusal(const QString& path, const QString& dataFolder);

// The largest file an importer reads whole: many times what any file another system leaves for the
// data folder holds, far from what would take the workstation's memory.
inline constexpr qint64 kLargestImportFile = 256LL * 1024 * 1024;
// Why a file an importer is about to open is not taken, before it is opened: it is no regular file (a
// folder, a named pipe, whose open would wait for a writer, a device, which never ends, a socket, or
// a link to one of them, or a link that leads nowhere: to itself, or round a loop of links), or it is
// larger than `largest` bytes (0: no bound, for a database file that is not read whole). Nothing for a
// regular file within them, a missing one included.
std::optional<QString> importKindRefusal(const QString& path, qint64 largest = kLargestImportFile);
// importKindRefusal, then importLinkRefusal: what every importer asks of a file left in or for the data
// folder before it opens it.
std::optional<QString> importFileRefusal(const QString& path, const QString& dataFolder,
                                         qint64 largest = kLargestImportFile);

// A file an importer takes, opened once: what is checked is the file it opened, and what it reads,
// copies and locks goes through that one descriptor, whatever takes the name meanwhile. The open
// never waits (a named pipe put over the name after the check opens without a writer and is refused),
// and what it reached is looked at through the descriptor itself. Refused as importFileRefusal (or,
// opened anywhere, importKindRefusal) refuses the name, and a link that leads nowhere (to itself, or
// round a loop of links) by name.
class OpenedImport
{
public:
    // A file left in or for the data folder: links are judged against it.
    static OpenedImport open(const QString& path, const QString& dataFolder,
                             qint64 largest = kLargestImportFile);
    // The same, opened for writing too, so that its lock (tryLock) holds on every file system.
    static OpenedImport openToLock(const QString& path, const QString& dataFolder);
    // A file the user named anywhere: only its kind and size count.
    static OpenedImport openAnywhere(const QString& path, qint64 largest = kLargestImportFile);

    OpenedImport(OpenedImport&& o) noexcept;
    OpenedImport& operator=(OpenedImport&& o) noexcept;
    ~OpenedImport();

    const QString& path() const { return m_path; }
    // Open and taken: a regular file within the bound, passed by the checks.
    bool isOpen() const { return m_fd >= 0; }
    // Nothing of that name.
    bool missing() const { return m_error == ENOENT; }
    // Why the file is not taken, naming it.
    const std::optional<QString>& refusal() const { return m_refusal; }
    // The errno of an open that failed otherwise (the file is not readable): 0 when none failed.
    int error() const { return m_error; }
    // The file's bytes from its start, never more than its bound and one byte held; a read that fails,
    // that finds the file grown past its bound, or that ends short of the size the file had when it
    // was opened or the read began (cut meanwhile), throws 75.
    QByteArray readAll() const;
    // Copies the file's bytes from its start into a new file at `target` (a private copy for an engine
    // that opens files by name), failing as readAll fails; a failed copy leaves no file at `target`.
    void copyTo(const QString& target) const;
    // Holds the file exclusively while this lives (flock on its descriptor); false when another holder
    // has it.
    bool tryLock() const;
    // The file opened and where, for its deletion once the import is committed
    // (db::Database::deleteAfterCommit): only while its name still leads to this file.
    const files::FileRead& fileRead() const { return m_read; }

private:
    OpenedImport(const QString& path, const QString* dataFolder, qint64 largest, bool toLock);
    void openNamed(bool toLock);
    QString m_path;
    int m_fd = -1;
    qint64 m_largest = 0;
    qint64 m_size = 0; // as the open found it
    int m_error = 0;
    std::optional<QString> m_refusal;
    files::FileRead m_read;
};

// Called with the path each time an import file has been opened and checked, before anything is read
// from it: tests put something else over the name there.
void setImportOpenedHook(std::function<void(const QString& path)> hook);

// The refusal of a record the format cannot have, or of a file without its end mark.
QString importRecordRefusal(const ImportPlace& at, const QString& why);
QString importEndMarkRefusal(const QString& fileName, const QString& endMark);
// The notice of a file that yields nothing to import.
QString importNothingText(const QString& fileName);

// ---- Fixed-column records

// A field of a fixed-column line: its name as a refusal says it, its first column (from 1) and width.
struct FixedField {
    QString name;
    int start = 1;
    int width = 1;
    int end() const { return start + width - 1; }
};

// The shape of a fixed-column line. A line is refused when it is shorter than `length` (it ends
// inside a field), when it holds anything but blanks past `length` (a line shifted by a column, or a
// number written wider than its columns), or when columns the layout leaves blank hold text.
struct FixedRecord {
    int length = 0;            // the columns a line fills; 0: no fixed length, only no field cut short
    bool textAfter = false;    // later columns the layout does not read may follow
    std::vector<FixedField> fields;
    std::vector<FixedField> blanks{};
};

// The field's columns as the line holds them, padding and all; shorter when the line ends in them.
QString fixedText(const QString& line, const FixedField& field);

// Why the line does not have the record's shape; nothing for a line that has it. Names file, line
// and the field cut or followed.
std::optional<QString> fixedRecordRefusal(const ImportPlace& at, const QString& line, const FixedRecord& record);

// Whether a text is wholly a number written plainly: an optional sign, digits and (unless whole) one
// decimal point. Exponents ("1E+20"), letters, inner blanks and thousands separators are not.
bool isPlainNumber(const QString& trimmed, bool whole = false);

// Why a numeric field of the line cannot be read whole: anything but blanks around a plain number
// (isPlainNumber); an all-blank field too unless `blankAllowed`. Nothing for a field that reads.
std::optional<QString> fixedNumberRefusal(const ImportPlace& at, const QString& line, const FixedField& field,
                                          bool whole, bool blankAllowed = false);

} // namespace kx::common
