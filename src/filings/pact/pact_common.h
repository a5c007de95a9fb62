#pragma once

#include <QFile>

#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kx
{
class Interaction;
class Session;
struct Settings;
} // namespace kx

// What the state filings of Oklahoma, Nevada and Alabama (and the PACT files after them) share: the
// distributor's element rows, the tax-code and item selection texts, the party of a line that cannot
// be found, the per-run look-ups and the "~" files.
namespace kx::filings::pact
{

using StatusText = std::function<void(const QString&)>;

inline const QString kPactCrLf = QStringLiteral("\r\n");

// Both days included.
struct Period {
    QDate start;
    QDate end;
};

// The two date boxes of a state window as typed: the period, or the box (1 start, 2 end) whose text is
// no date, after "Invalid Starting Date" / "Invalid Ending Date" titled "Invalid Entry" was shown.
struct PeriodCheck {
    std::optional<Period> period;
    int badBox = 0;
};
PeriodCheck checkPeriod(Interaction& ui, const QString& startText, const QString& endText);

// The values of one family's Distributor_Other rows by element number (the first two characters of
// the description: "01. Name" is element 1), each trimmed, absent reading as empty. Rows whose
// description does not begin with two digits are left out; of two rows of one element the one whose
// description sorts later wins.
// With `trimmed` false the values come as stored (absent still reads as empty).
std::map<int, QString> familyElements(db::Database& main, int family, bool trimmed = true);

// The codes of a tax-code list text ("3.7." gives 3 and 7): each "." ends a code, what follows the last
// one is ignored. A code that is not a whole number (an empty one between two points included) stops
// with 13 naming it, rather than being read as 0.
std::vector<int> taxCodesOfList(const QString& text);

// True when the item selection text ("PC=14 PC=15 OT=3") names the item by its price class, sales
// category or other-tobacco type. An entry names a number whole: PC=12 does not name price class 1.
bool selectionNames(const QString& text, int priceClass, int salesCategory, int otherTaxType);

struct Party {
    QString name, address, city, state, zip;
};
// The party of a line whose customer (or vendor) cannot be found.
Party missingParty();

// Lines a run wrote changed or left out; the window lists them, ready to print, when the run is over.
class RunNotes
{
public:
    void add(const QString& line) { m_lines.push_back(line); }
    bool empty() const { return m_lines.isEmpty(); }
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

// A text written into a "~" file: a "~" in it would split the record, so it becomes a blank and the
// line is noted (`where` says which line and field).
QString tildeFree(const QString& text, RunNotes& notes, const QString& where);

// The texts of one line of a "~" file, each made "~"-free and noted under the line's name.
class TildeFields
{
public:
    TildeFields(RunNotes& notes, QString where) : m_notes(notes), m_where(std::move(where)) {}
    QString operator()(const QString& text, const char* field) const
    {
        return tildeFree(text, m_notes, m_where + QStringLiteral(", ") + QLatin1String(field));
    }

private:
    RunNotes& m_notes;
    QString m_where;
};

// The special-report output folder, else the data folder.
QString outputFolder(const Settings& settings);
// yyyymmdd
QString dateStem(const QDate& date);
// mm/dd/yyyy
QString slashDate(const QDate& date);
// The folder, the period's end as yyyymmdd and the suffix ("_OKL.txt").
QString reportPath(const QString& folder, const Period& period, const char* suffix);
// Between two apostrophes.
QString apostrophed(const QString& text);

// An amount rounded half away from zero to `decimals` (2 or 3) decimals, with no zero before the
// point (.75, .00, -3.50).
QString pointAmount(double value, int decimals);
// A stored field as text, trimmed; absent reads as empty.
QString trimmedText(const QVariant& value);
// A stored date (ISO text on SQLite, a date on the server).
QDate storedDate(const QVariant& value);
// Date parameters of a period condition "f >= :from AND f < :until" (the day after the end, so a
// stored time on the last day is still inside).
db::Params periodParams(const Period& period);

// The lines of a file written as they come under the temporary name writeFilesTogether gives it, so
// that a file of hundreds of thousands of lines never waits whole in memory; writeFilesTogether puts
// it in its place with the others. One not put in its place takes its temporary file away again.
class LineSpool
{
public:
    explicit LineSpool(QString path);
    ~LineSpool();
    LineSpool(const LineSpool&) = delete;
    LineSpool& operator=(const LineSpool&) = delete;
    void add(const QString& line);
    const QString& path() const { return m_path; }

private:
    friend void writeFilesTogether(const std::vector<std::pair<QString, QStringList>>&,
                                   const std::vector<LineSpool*>&);
    QString m_path;
    std::unique_ptr<files::FileWriter> m_file;
    std::optional<Error> m_failure;
};

// Writes the files (lines in Windows-1252, each ended by CR LF) under temporary names in their folders
// and renames them over their own names only when every one is complete, the spooled ones first, so a
// failure (61 disk full, 75 any other) leaves the earlier files as they were and nothing part-written
// behind.
void writeFilesTogether(const std::vector<std::pair<QString, QStringList>>& filesAndLines,
                        const std::vector<LineSpool*>& spooled = {});

// The customer fields the state files read; looked up once per customer in a run.
struct CustomerFacts {
    Party party;
    QString salesTaxNumber, cigtLicense, otherLicense;
    QString fein, phone, coName, classOfTrade, status;
    int taxCode = 0;
};
class CustomerCache
{
public:
    explicit CustomerCache(db::Database& main) : m_db(main) {}
    // Reads at once the customers of the period's posted lines: on a server a read for each customer
    // would wait on the network every time. A number not among them is still looked up when asked for.
    void load(const Period& period);
    const CustomerFacts* find(int number);

private:
    db::Database& m_db;
    std::unordered_map<int, std::optional<CustomerFacts>> m_found;
};

struct VendorFacts {
    Party party;
    QString phone, tid, fein, status;
    int taxCode = 0;
    int group = 0;
};
// Every vendor is read at the first look-up, in one read: a distributor has a few hundred.
class VendorCache
{
public:
    explicit VendorCache(db::Database& main) : m_db(main) {}
    const VendorFacts* find(int number);

private:
    db::Database& m_db;
    bool m_loaded = false;
    std::unordered_map<int, VendorFacts> m_found;
};

// The tax codes' descriptions, all read at the first look-up.
class TaxRateCache
{
public:
    explicit TaxRateCache(db::Database& main) : m_db(main) {}
    // The description of the code's TaxRates row; nullopt when there is none (or the code is 0).
    std::optional<QString> description(int code);

private:
    db::Database& m_db;
    bool m_loaded = false;
    std::unordered_map<int, QString> m_found;
};

// A line sold in single units (delivery code "U").
bool unitLine(const QString& deliveryCode);
// The cigarettes of a line: a "U" line counts single units, `cigSticks` / `pack` each; nullopt for a
// "U" line of an item without pack, which cannot be counted.
std::optional<double> lineSticks(double quantity, const QString& deliveryCode, double cigSticks, double pack);
// The ounces of a line: `unitOunces` per unit of a "U" line, `pack` x `unitOunces` per item otherwise.
double lineOunces(double quantity, const QString& deliveryCode, double pack, double unitOunces);

// The end of a run that the window shows nothing more for.
enum class RunEnd { Stopped, NoData, Written };
struct RunOutcome {
    RunEnd end = RunEnd::Stopped;
    QStringList files; // full paths of the files written
    int records = 0;
    RunNotes notes;
};

// The end of a run of one file: NoData when the selection was empty, else the lines written to `path`.
void finishRun(RunOutcome& outcome, bool selected, const QString& path, const QStringList& lines);

// "Process Complete." (or `lead`), an empty line and "File Name: " with the path, titled as the
// application.
void tellWritten(Interaction& ui, const QString& lead, const RunOutcome& outcome);
// "Process Complete.", an empty line, "File Names: ", an empty line and each path after an empty
// line, titled as the application.
void tellWrittenNames(Interaction& ui, const RunOutcome& outcome);
// "No data found in this date range" titled `title` ("No Sales Records").
void tellNoData(Interaction& ui, const QString& title = QStringLiteral("No Sales Records"));
// "OK to proceed ?" with OK and Cancel, titled `title`: true for OK.
bool confirmRun(Interaction& ui, const QString& title);

} // namespace kx::filings::pact
