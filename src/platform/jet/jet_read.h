#pragma once

#include "platform/currency.h"
#include "platform/files.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// Reading the outside world's Jet files (a supplier's catalogue, another company's database, a
// device database written by others), read only, through Debian's libmdb.
//
// libmdb is C and trusts what it reads: a damaged file can crash it or keep it busy for ever. So it
// never runs inside the program: every read runs the helper program kx-jet-read (beside the program)
// in a process of its own, limited in memory and file size, that streams what it read back through a
// pipe. A helper that dies, stops sending for a while or sends something malformed is a damaged
// file; nothing of it stays behind. The file is checked here first (header, version, size a whole
// number of pages) so that most bad files are refused before any helper starts.
//
// Every failure is a kx::Error whose text names the file: 3024 when the file is not there, 3343 when
// it is no Jet file, of a version not read here, damaged or changed while it was read, 3078 when a
// table asked for is missing.
namespace kx::jet
{

// The file name of the helper program every read runs, which stands beside the program ("kx-jet-read").
QString readerProgramName();

// The version the file's header states.
enum class Version { Jet3, Jet4, Ace };

// Whether the file begins as a Jet or Access database does (the database definition page's magic),
// whatever its name; false for a missing or unreadable file, an SQLite file and anything else.
bool isJetFile(const QString& path);

// A column's Jet type. Values come as the program's own types:
//   YesNo      bool (never Null)
//   Byte, Integer, Long   int
//   Currency   kx::Currency (QVariant::fromValue; exact: a count of ten-thousandths)
//   Single, Double        double
//   DateTime   QDateTime in UTC whose date and time are the wall-clock day and time the file holds
//              (jet_date.h); years 100 to 9999
//   Text, Memo QString, the UTF-16 units the file holds (a character beyond U+FFFF as its pair)
//   Binary, Ole           QByteArray, the value's bytes (an OLE object whole)
//   ReplicationId         QString, the GUID in its usual form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
//   Numeric    QString, the decimal number as written out
// and a Null as a null QVariant; a zero-length text as an empty QString, told from a Null by the row's
// null mask. The memo texts of a Jet 3 file are cut at 256 KB.
enum class Type { YesNo, Byte, Integer, Long, Currency, Single, Double, DateTime, Binary, Text, Ole, Memo,
                  ReplicationId, Numeric, Other };

struct Column {
    QString name;
    Type type = Type::Other;
    int jetType = 0; // the type byte of the file
    int size = 0;    // in bytes as the file stores it; for Text the characters it holds
};

struct Table {
    QString name;
    std::vector<Column> columns;
    long long rowCount = 0; // as the table's definition says (readRows refuses a table that differs)
};

// One row: the values in the table's column order.
using Row = QVariantList;

// The Currency in a value read from a Currency column (a Null gives nullopt).
std::optional<Currency> currencyValue(const QVariant& value);

class File {
public:
    // Checks the file and reads its list of tables (user tables only, no system tables) with their
    // columns. Failures as above.
    static File open(const QString& path);

    const QString& path() const { return m_path; }
    Version version() const { return m_version; }
    const std::vector<Table>& tables() const { return m_tables; }
    QStringList tableNames() const;
    // The table of that name, matched without regard to case; 3078 naming the file when there is none.
    const Table& table(const QString& name) const;

    // Every row of the table in the file's order, handed one at a time; the reader stops early when
    // the callback answers false. The caller filters and sorts (rows() with a test and an order).
    // columns: the indexes in the table's columns of the values a row holds, in that order (every
    // column when empty); reading fewer columns of a wide table is much faster.
    void readRows(const QString& table, const std::function<bool(const Row&)>& each,
                  const std::vector<int>& columns = {}) const;
    // The rows that pass the test (all without one), in the order given by less (the file's order
    // without one). The test sees the row with the table's columns.
    std::vector<Row> rows(const QString& table, const std::function<bool(const Row&)>& keep = {},
                          const std::function<bool(const Row&, const Row&)>& less = {}) const;

    // The file as it was opened (device, inode, size, time of change): every read refuses a file that
    // has changed since.
    struct Stamp {
        qint64 device = 0, inode = 0, size = -1, modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    QString m_path;
    // The file as opened, which every read's helper reads through its descriptor.
    std::shared_ptr<const files::ReadFile> m_opened;
    Stamp m_stamp;
    Version m_version = Version::Jet4;
    std::vector<Table> m_tables;
};

// The column's index in the table by name, without regard to case; -1 when it has none.
int columnIndex(const Table& table, const QString& name);

} // namespace kx::jet
