#pragma once

#include "platform/file_read.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Session;
namespace db
{
class Database;
}
namespace data
{
struct Catalogue;
}
} // namespace kx

// The import window's work: other systems' sales and stock files from the import folder, each checked
// in full before anything is written, then applied in one transaction. Each kind of file is a layout
// of the table importLayouts(); the window offers them in that order.
namespace kx::maintenance
{

// The window's message list: one line per problem found. The window draws it whenever it changes.
class ImportMessages
{
public:
    // Shows the list with this first line.
    void start(const QString& first);
    void add(const QString& line);
    void clear();
    void hide();
    void setPrintable(bool on);

    const QStringList& lines() const { return m_lines; }
    // The lines, each ended by CR LF.
    QString text() const;
    bool visible() const { return m_visible; }
    bool printable() const { return m_printable; }
    // Counts the starts and clearings, so a window redraws a list that began again in full.
    int generation() const { return m_generation; }

    std::function<void()> changed;

private:
    void tell()
    {
        if (changed) changed();
    }
    QStringList m_lines;
    bool m_visible = false;
    bool m_printable = false;
    int m_generation = 0;
};

struct ImportLayout;

// What a layout works with.
struct ImportRun {
    Session& session;
    QString importPath;  // the data folder's "data/", ending with "/"
    QDate processDate;   // the week-ending date of a sales file dated by the window
    ImportMessages& messages;
    QDate today = QDate::currentDate();
    QString workbook{};                          // the worksheet file the user chose, for layouts that ask
    std::function<void(const QString&)> showFile{}; // shows a text file without waiting (the warnings)
    std::function<void(const QString&)> viewText{}; // shows lines (each ended by CR LF) until closed
    // Shows a worksheet's rows read-only (the window's grid) before its question; they stay shown after.
    std::function<void(const QStringList& columns, const std::vector<QVariantList>& rows)> showRows{};
    const ImportLayout* layout = nullptr;      // the layout running, set by runImport
};

// The import folder of a data folder.
QString importFolder(const QString& dataFolder);

// One file of the import folder as read for a pass.
struct ImportFile {
    QString name; // as the layout names it ("rawdata.dat")
    QString path; // the file found, in whatever letter case
    QByteArray bytes;
    QString text; // Windows-1252
    QString hash; // SHA-256 of the bytes, in hex
    files::FileRead read; // the file opened, for its deletion after the commit
};

// What a check found: errors forbid processing, after warnings the user may go on.
struct ImportCheck {
    int errors = 0;
    int warnings = 0;
    QString cleanQuestion;   // asked of a file without problems
    QString warningQuestion; // asked of a file with warnings only
    QString questionTitle;   // of both questions, when the layout has its own
    QString refusal;         // told of a file with errors
    QString emptyNotice;     // told, titled "Data Import", of a file without records to check
    QStringList damage;      // what no record may carry (an error each), told in the refusal's box
    QString noText, noTitle; // told when the user answers No
};

// Where a layout's file is: in the import folder, in the data folder, or chosen by the user.
enum class ImportSource { ImportFolder, DataFolder, Chosen };
// What becomes of the file once its data are in: deleted, renamed with ".imported" added, or kept
// (a stock file, which a second run applies to the same stock).
enum class AfterImport { Delete, Rename, Keep };

struct ImportLayout {
    QString entry;        // the list entry: "Sales: (rawdata.dat)"
    QString fileName;     // in its folder, any letter case; for a chosen file the kind ("*.xls")
    bool needsDate;       // dated by the window's week-ending date
    bool importOnce;      // a sales file: logged, and refused when it comes again
    std::function<ImportCheck(ImportRun&, const ImportFile&)> verify;
    // Applies the file in one transaction, and tells its totals after the commit.
    std::function<void(ImportRun&, const ImportFile&)> process;
    ImportSource source = ImportSource::ImportFolder;
    AfterImport after = AfterImport::Delete;
    QString missingText{}, missingTitle{}; // of a missing file, when not the usual; %1 is the folder
    QString warningsFile{};              // the check's findings are also written there (in the import folder,
    bool warningsInDataFolder = false; // or the data folder), and
    bool viewWarnings = false;         // shown when the check ends
    bool text = true;                  // a text file (not a worksheet): refused whole when it holds a NUL
};

const std::vector<ImportLayout>& importLayouts();

// The chosen layout from its file to its totals: the file is found (or the user told it is missing),
// refused when already imported, checked with every problem in the message list, and on the user's
// Yes processed. A failure is thrown (kx::Error) and changes nothing.
void runImport(ImportRun& run, const ImportLayout& layout);

// The date of the import that took this file in, when one did.
std::optional<QDate> importedOn(db::Database& db, const ImportFile& file);
// Logs the file as imported inside the running transaction; refuses (3022) a file logged meanwhile.
void logImport(db::Database& db, const ImportFile& file, const QString& layout, long long lines, double quantity);
// The box of a file that was imported before.
QString alreadyImportedText(const ImportFile& file, const QDate& on);

// The log of the files imported once.
void registerImportData(data::Catalogue& c);

// Adds the zeroed history rows of every item and customer and each customer's default pricing rows
// (price classes 1 to 99) that are not there yet; rows already there are left alone. One transaction.
struct SeededRows {
    int itemHistory = 0;
    int customerHistory = 0;
    int customerPricing = 0;
};
SeededRows seedHistoryRows(db::Database& db);

} // namespace kx::maintenance
