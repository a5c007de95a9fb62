#pragma once

#include "orderimport/imported_order.h"
#include "db/db.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
} // namespace kx

namespace kx::orderimport
{

class ImportFileMarks;

// One record of a Telxon order file: five comma-separated values, whatever the line breaks, as
// written.
struct TelxonRecord {
    QString customer;
    QString date;
    QString item;
    QString quantity;
    QString retail;
    int line = 0; // the line of the file it starts on, counted from 1
};
// The records of a file, kept compact: the bytes of every value one after the other, each record
// made as text when it is asked for. As texts of their own, the short values of a file near the
// import bound would take a dozen times the file's size.
class TelxonRecords
{
public:
    std::size_t size() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }
    // The record; the values a last record cut short lacks are empty.
    TelxonRecord operator[](std::size_t i) const;
    // One value of the record as text (empty where a last record cut short lacks it): what a pass over
    // the records reads of each, decoding nothing it does not use.
    enum Field { Customer, Date, Item, Quantity, Retail };
    QString value(std::size_t i, Field field) const;
    int line(std::size_t i) const { return m_lines[i]; }
    // The values read, five a record.
    qsizetype values() const { return qsizetype(m_ends.size()); }
    // The next value as written (Windows-1252); the first of each five starts a record on `line`.
    void add(QByteArrayView value, int line);
    void reserve(std::size_t values, qsizetype bytes);

private:
    QByteArray m_bytes;
    std::vector<quint32> m_ends; // where each value ends in m_bytes
    std::vector<int> m_lines;    // each record's line
};
TelxonRecords telxonRecords(const QByteArray& bytes);

// The file as read, with what refuses it whole, each naming the file and the line: a NUL, a last
// record cut short, a quantity or retail price no line can carry, no record at all. A NUL or a value
// longer than any a record takes (quoted by its start) ends the read: no record is taken then.
struct TelxonFile {
    TelxonRecords records;
    QStringList refusals;
};
TelxonFile readTelxonFile(const QString& path, const QByteArray& bytes);

// The quantity of a record, read the same way by the check and by the creation so that the report
// says what the order gets: a leading "." marks a sale in units ("U") and the rest is the quantity.
// Above 144 the order takes 24 (limited). Nothing in `quantity` when the text is no number.
struct TelxonQuantity {
    std::optional<double> quantity; // as read, before the limit
    QString dChar;                  // "U" or empty
    bool limited = false;           // above 144: the line takes 24
    double ordered() const { return limited ? 24 : quantity.value_or(0); }
};
TelxonQuantity telxonQuantity(const QString& text);

// The retail price of a record in money: the value in cents divided by 100; empty or no number is 0.
double telxonRetail(const QString& text);

// The check of the whole file: the full report, its summary, and whether "Process Orders" may be
// chosen (every customer found, every value readable).
struct TelxonValidation {
    QString report;
    QString summary;
    bool canProcess = true;
    std::int32_t orders = 0;
    // What the check came to and what the user can do: a refused file, a file no order can be made
    // from (and why), or what "Process Orders" makes of it. The window shows it below the report.
    QString advice;
};
TelxonValidation validateTelxonCustomers(db::Database& db, const TelxonRecords& records,
                                         const QDateTime& now = QDateTime::currentDateTime());
// The check of the file as read: a refused file cannot be processed and its report starts with the
// refusals.
TelxonValidation validateTelxonFile(db::Database& db, const TelxonFile& file,
                                    const QDateTime& now = QDateTime::currentDateTime());

// Makes one order per run of records with the same customer and date, on the route, each saved whole
// with its mark in its own transaction; the orders the file's marks have in already are skipped. A
// customer gone since the check stops the run with the fatal customer error; the orders made so far
// stay. Returns the number of orders made.
std::int32_t processTelxonCustomers(db::Database& db, Interaction& ui, ImportTarget& target,
                                    const TelxonRecords& records, const QString& route,
                                    ImportFileMarks& marks);

// The Telxon files of the remote folder in list order (names compared without case).
// Only regular files; a folder beneath `root` (the data folder) is walked from it.
QStringList telxonFiles(const QString& folder, const QString& root);

// The validation dialog: shown with the check, true when the user chose "Process Orders" (any other
// way out is a cancel).
using TelxonDialog = std::function<bool(const TelxonValidation&)>;

struct TelxonRun {
    std::int32_t tOrders = 0;
    bool Telxon_Validated = false;
};

// processTelxonData: checks the file, shows the check, makes the orders when the user goes on (telling
// how many an earlier run of the same file made) and then, once all its orders are in, offers to
// delete the file; a cancelled check or a stopped run keeps it. A file that is a link leading out of
// the data folder (and out of its own folder) is told and left as it is, unread.
TelxonRun processTelxonData(db::Database& db, Interaction& ui, ImportTarget& target, const QString& path,
                            const QString& dataFolder, const QString& route, const TelxonDialog& dialog);

} // namespace kx::orderimport
