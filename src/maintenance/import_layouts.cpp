/*
 * Takes an import from finding its file to the closing box, and holds what the layouts share.
 * runImport picks the file by the layout's entry, reads it into memory, lets the layout's verify
 * function list its findings, asks the user and then calls the layout's process function. A
 * process function built on processSales or processStock reads the same text again inside a
 * transaction, writes the rows and settles what becomes of the file. The passes share the message
 * list in run.messages, the layout in run.layout and the main database. Import_Log knows sales
 * files by the hash of their bytes, which keeps one from going in twice.
 */
#include "maintenance/import_kinds.h"

#include "common/import_checks.h"
#include "data/catalogue.h"
#include "db/batch_rows.h"
#include "db/db.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "session/session.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace kx::maintenance
{

namespace
{
const QString kImportLog = QStringLiteral("Import_Log");

QString importDateText(const QDate& d)
{
    return value::formatDate(d, QStringLiteral("mm/dd/yyyy"));
}

// Text and hash are made from the same bytes, read once from the opened source. The check, the
// process pass and the log entry therefore all speak of the same content, even if the file on disk
// changes while the user is being asked.
ImportFile readImportFile(const QString& name, const common::OpenedImport& source)
{
    const QString& path = source.path();
    if (!source.isOpen())
        throw Error(err::FileNotFoundBasic,
                    QStringLiteral("%1 cannot be read: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(source.error()))));
    ImportFile file;
    file.name = name;
    file.path = path;
    file.read = source.fileRead();
    file.bytes = source.readAll();
    file.text = files::fromCp1252(file.bytes);
    file.hash = QString::fromLatin1(QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha256).toHex());
    return file;
}

// The box of a check with damaged values: the first of them by file, line and field.
QString damageText(const QStringList& damage)
{
    // At most ten are spelled out so that the box stays readable: 13 damaged values give ten lines
    // and "... and 3 more".
    constexpr qsizetype kShown = 10;
    QString text = QStringLiteral("Data Cannot Be Processed");
    for (qsizetype i = 0; i < std::min(kShown, damage.size()); ++i)
        text += QStringLiteral("\r\n") + damage[i];
    if (damage.size() > kShown)
        text += QStringLiteral("\r\n... and %1 more, listed in the window.").arg(damage.size() - kShown);
    return text;
}

// An older main database gets the log before its first sales import.
void ensureImportLog(db::Database& db)
{
    // The second test ignores letter case, so a table spelled import_log counts as present and no
    // second one is created. The new table takes its definition from registerImportData, so the
    // columns are described in one place.
    if (db.hasTable(kImportLog) || db.tables().contains(kImportLog, Qt::CaseInsensitive)) return;
    data::Catalogue c;
    registerImportData(c);
    db.createTable(*c.find(data::DbKind::Main, kImportLog));
}
} // namespace

// Drops the earlier lines. The generation goes up here and in clear(), but not in add(), so a
// changed generation means the list was replaced and not merely made longer.
void ImportMessages::start(const QString& first)
{
    m_lines = QStringList{first};
    ++m_generation;
    m_visible = true;
    tell();
}

void ImportMessages::add(const QString& line)
{
    m_lines << line;
    tell();
}

void ImportMessages::clear()
{
    m_lines.clear();
    ++m_generation;
    tell();
}

// The lines are kept and just the visible flag changes; clear() does the opposite, dropping the
// lines and leaving the flag as it is.
void ImportMessages::hide()
{
    m_visible = false;
    tell();
}

void ImportMessages::setPrintable(bool on)
{
    m_printable = on;
    tell();
}

QString ImportMessages::text() const
{
    QString out;
    for (const QString& l : m_lines)
        out += l + QStringLiteral("\r\n");
    return out;
}

QString importFolder(const QString& dataFolder)
{
    return files::withSlash(dataFolder) + QStringLiteral("data/");
}

void registerImportData(data::Catalogue& c)
{
    using data::textField;
    using data::typedField;
    using db::FieldType;
    // The Import_Date column is declared with a DateTime stamp; logImport passes no value for it,
    // and importedOn reads it back as the day of the import.
    c.addOrComplete(db::TableDef{
        kImportLog,
        {typedField("Import_ID", FieldType::Counter), textField("File_Name", 64), textField("Layout", 40),
         typedField("File_Size", FieldType::BigInt, 0), textField("File_Hash", 64),
         db::FieldDef{QStringLiteral("Import_Date"), FieldType::Date, 0, {}, false, db::Stamp::DateTime},
         typedField("Line_Items", FieldType::Long, 0), typedField("Quantity", FieldType::Double, 0)},
        {data::indexOn("PrimaryKey", "Import_ID", true, true), data::indexOn("File_Hash", "File_Hash", true)}});
}

// Has three results: nullopt when the file was never imported, a date when it was, and a null
// QDate when it was but the logged date cannot be read. Callers must therefore test the optional,
// not the date. The match is by content: a renamed copy is still recognised, while a file with one
// byte changed counts as new.
std::optional<QDate> importedOn(db::Database& db, const ImportFile& file)
{
    ensureImportLog(db);
    const auto row = db.first(QStringLiteral("SELECT Import_Date FROM Import_Log WHERE File_Hash = :h"),
                              {{QStringLiteral(":h"), file.hash}});
    if (!row) return std::nullopt;
    const auto on = value::toDate(row->value(QStringLiteral("Import_Date")));
    return on ? *on : QDate();
}

QString alreadyImportedText(const ImportFile& file, const QDate& on)
{
    return QStringLiteral("File '%1' was imported on %2 and cannot be imported again.\r\n\r\n"
                          "Nothing was changed; the file is still in the folder.")
        .arg(file.name, importDateText(on));
}

void logImport(db::Database& db, const ImportFile& file, const QString& layout, long long lines, double quantity)
{
    // Asked again although runImport has asked already, because another import of the same file
    // may have been committed while the user was answering. processSales calls this inside its
    // transaction, so the throw leaves before the commit and the sales rows just inserted do not
    // stay.
    if (const auto on = importedOn(db, file)) throw Error(err::DuplicateKey, alreadyImportedText(file, *on));
    db.insert(kImportLog, {{QStringLiteral("File_Name"), QFileInfo(file.path).fileName()},
                     {QStringLiteral("Layout"), layout},
                     {QStringLiteral("File_Size"), static_cast<qint64>(file.bytes.size())},
                     {QStringLiteral("File_Hash"), file.hash},
                     {QStringLiteral("Line_Items"), lines},
                     {QStringLiteral("Quantity"), quantity}});
}

// Adds just the rows that are missing, so existing figures are untouched and a second run inserts
// nothing. A customer without any such rows gets 12 history rows and 99 pricing rows; ten of them
// give 120 and 990. All three kinds go in one transaction, so a failure on the way leaves none of
// them behind.
SeededRows seedHistoryRows(db::Database& db)
{
    SeededRows seeded;
    db::Transaction tx(db);
    seeded.itemHistory = db.execute(QStringLiteral(
        "INSERT INTO Inventory_History (Item_Number, Week01, Week02, Week03, Week04, Week05, Week06, Week07, "
        "Week08, Week09, Week10, Week11, Week12, Units_YTD, Units_Last_Year, Sales_MTD, Cost_MTD, Sales_YTD, "
        "Cost_YTD, Month_Begin, Month_Sales, Month_Returns, Month_Receipts, Month_Adjustments) "
        "SELECT i.Item_Number, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 "
        "FROM Inventory i WHERE NOT EXISTS "
        "(SELECT 1 FROM Inventory_History h WHERE h.Item_Number = i.Item_Number)"));
    db::Statement history(db, QStringLiteral(
        "INSERT INTO Cust_Sales_History (C_Number, Sales_Category, Sales_MTD, Cost_MTD, Sales_YTD, Cost_YTD) "
        "SELECT c.C_Number, CAST(:k AS INTEGER), 0, 0, 0, 0 FROM Customer c WHERE NOT EXISTS "
        "(SELECT 1 FROM Cust_Sales_History h WHERE h.C_Number = c.C_Number "
        "AND h.Sales_Category = CAST(:k2 AS INTEGER))"));
    for (int k = 1; k <= 12; ++k) {
        // The category is bound under two names, once for the inserted value and once for the NOT
        // EXISTS test. Both must get the same k, or the test would look at another category than
        // the one being inserted.
        history.bind(QStringLiteral(":k"), k).bind(QStringLiteral(":k2"), k).exec();
        // Added up after each run, since the count belongs to the statement's last execution.
        seeded.customerHistory += history.rowsAffected();
    }
    db::Statement pricing(db, QStringLiteral(
        "INSERT INTO Cust_Pricing (C_Number, Price_Class, Price_Level, Price_Adjustment, Price_Adj_Pct, "
        "Retail_Level) SELECT c.C_Number, CAST(:k AS INTEGER), 1, 0, 0, 1 FROM Customer c WHERE NOT EXISTS "
        "(SELECT 1 FROM Cust_Pricing p WHERE p.C_Number = c.C_Number AND p.Price_Class = CAST(:k2 AS INTEGER))"));
    // One row per price class from 1 to 99, starting at price level 1 and retail level 1 with no
    // adjustment.
    for (int k = 1; k <= 99; ++k) {
        pricing.bind(QStringLiteral(":k"), k).bind(QStringLiteral(":k2"), k).exec();
        seeded.customerPricing += pricing.rowsAffected();
    }
    tx.commit();
    return seeded;
}

const std::vector<ImportLayout>& importLayouts()
{
    const QString missing = QStringLiteral("ERROR: 53  Import file(s) not found.  Be sure to run the export program "
                                           "from your other application and make sure that the files are in the "
                                           "correct location.");
    const QString error = QStringLiteral("ERROR MESSAGE");
    auto layout = [](const char* entry, const char* file, bool dated, bool once, auto verify, auto process) {
        return ImportLayout{QString::fromLatin1(entry), QString::fromLatin1(file), dated, once, verify, process};
    };
    // Built on the first call and kept for the life of the program, so the reference handed out
    // stays valid; runImport stores the address of one entry in run.layout.
    static const std::vector<ImportLayout> layouts = [&] {
        std::vector<ImportLayout> l = {
            layout("Sales: (rawdata.dat)", "rawdata.dat", true, true, verifyVarrow, processVarrow),
            layout("Inventory: (invent.dat)", "invent.dat", false, false, verifyVarrowInventory,
                   processVarrowInventory),
            layout("Sales: (pmxfer.txt)", "pmxfer.txt", false, true, verifyEllsgate, processEllsgate),
            layout("Inventory: (pminv.txt)", "pminv.txt", false, false, verifyInventory, processInventory),
            layout("Sales: Quenby worksheet (*.xls)", "*.xls", false, true, verifyQuenby, processQuenby),
            layout("Inventory: Drennan (wcsceb.dat)", "wcsceb.dat", false, false, verifyInventoryDrennan,
                   processInventoryDrennan),
            layout("Inventory: Oakhurl (item.csv)", "item.csv", false, false, verifyInventoryOakhurl,
                   processInventoryOakhurl),
            layout("Inventory: Tarnwick (pminv.xls)", "pminv.xls", false, false, verifyInventoryTarnwick,
                   processInventoryTarnwick),
            layout("Sales: Tarnwick worksheet (*.xls)", "*.xls", true, true, verifyTarnwick, processTarnwick),
        };
        // These settings go by position, counted from 0: 3 is pminv.txt, 4 the Quenby worksheet, 5
        // wcsceb.dat, 6 item.csv, 7 pminv.xls and 8 the Tarnwick sales worksheet. A layout put in
        // anywhere but at the end shifts the ones after it, and the numbers here must then be
        // changed with it.
        l[3].missingText = l[5].missingText = l[6].missingText = missing;
        l[3].missingTitle = l[5].missingTitle = l[6].missingTitle = error;
        l[4].source = l[8].source = ImportSource::Chosen;
        // Worksheets the user picked are renamed after the import and not deleted. Both of these
        // layouts are also marked as importable once, which the message in fileAfterCommit relies
        // on.
        l[4].after = l[8].after = AfterImport::Rename;
        l[4].warningsFile = QStringLiteral("warnings.txt");
        l[4].warningsInDataFolder = true;
        l[4].viewWarnings = true;
        // Turns off the plain text check in runImport, which the bytes of a worksheet are not
        // meant to pass.
        l[4].text = l[7].text = l[8].text = false; // worksheets
        l[5].after = l[6].after = l[7].after = AfterImport::Keep;
        l[6].warningsFile = QStringLiteral("warnings_item.txt");
        l[7].source = ImportSource::DataFolder;
        // The %1 takes the folder searched. runImport looks for the marker before filling it in,
        // because the other missing-file text has none.
        l[7].missingText = QStringLiteral("File: pminv.xls was not found in folder: %1");
        l[7].missingTitle = QStringLiteral("File not found");
        return l;
    }();
    return layouts;
}

// A row of gates: whichever fails shows its box and returns. The layout's process function is
// therefore reached only with a file that was found, opened and read, was not imported before
// where that matters, has no errors or damage, and was confirmed with Yes.
void runImport(ImportRun& run, const ImportLayout& layout)
{
    Interaction& ui = run.session.interaction();
    // Set before anything else, because the steps of the process pass look here for what to do
    // with the file and where its warnings lie.
    run.layout = &layout;
    const QString folder = layout.source == ImportSource::DataFolder
                               ? files::withSlash(run.session.settings.dataFolder)
                               : run.importPath;
    const auto path = layout.source == ImportSource::Chosen ? files::resolvePath(run.workbook)
                                                           : files::findFile(folder, layout.fileName);
    if (!path) {
        // A link round a loop (or a pipe, a folder) under the name is no missing file: told for what it
        // is, as every importer tells it.
        if (layout.source != ImportSource::Chosen)
            if (const auto refusal = common::importKindRefusal(files::withSlash(folder) + layout.fileName)) {
                ui.message(*refusal, QStringLiteral("Data Import"), Buttons::Ok, Icon::Critical);
                return;
            }
        if (layout.source == ImportSource::Chosen)
            ui.message(QStringLiteral("File '%1' was not found.").arg(run.workbook), QStringLiteral("File Not Found"));
        else if (!layout.missingText.isEmpty())
            ui.message(layout.missingText.contains(QLatin1String("%1")) ? layout.missingText.arg(folder)
                                                                          : layout.missingText,
                       layout.missingTitle);
        else
            ui.message(QStringLiteral("File '%1' not found in folder: %2").arg(layout.fileName, folder),
                       QStringLiteral("File Not Found"));
        return;
    }
    // A file the user chose may lie anywhere; it must still be a file.
    const auto source = layout.source == ImportSource::Chosen
                            ? common::OpenedImport::openAnywhere(*path)
                            : common::OpenedImport::open(*path, run.session.settings.dataFolder);
    if (const auto& refusal = source.refusal()) {
        ui.message(*refusal, QStringLiteral("Data Import"), Buttons::Ok, Icon::Critical);
        return;
    }
    const ImportFile file = readImportFile(QFileInfo(*path).fileName(), source);
    if (layout.text)
        if (const auto refusal = common::importTextRefusal(file.name, file.bytes)) {
            ui.message(*refusal, QStringLiteral("Data Import"), Buttons::Ok, Icon::Critical);
            return;
        }
    // Asked before the check, so the user is not taken through findings and questions for a file
    // that would be refused in the end.
    if (layout.importOnce)
        if (const auto on = importedOn(run.session.mainDb(), file)) {
            ui.message(alreadyImportedText(file, *on), QStringLiteral("File Already Imported"), Buttons::Ok,
                       Icon::Exclamation);
            return;
        }
    run.messages.setPrintable(false);
    run.messages.start(QStringLiteral("Processing occurring ..."));
    const ImportCheck check = layout.verify(run, file);
    // Printing is off while the list fills and comes back when there is at least one finding to
    // print.
    run.messages.setPrintable(check.errors + check.warnings > 0);
    // Written before the gates below, so a refused file leaves its warnings on disk too. A layout
    // with viewWarnings gets the file even when nothing was found; it then holds the closing line
    // alone.
    if (!layout.warningsFile.isEmpty()) {
        const QString warnings =
            (layout.warningsInDataFolder ? files::withSlash(run.session.settings.dataFolder) : run.importPath) +
            layout.warningsFile;
        // The first line is "Processing occurring ...", put there by start(), and is no finding.
        QStringList lines = run.messages.lines().mid(1);
        if (layout.viewWarnings) lines << QStringLiteral("End of Warnings"); // the viewer shows where they end
        files::writeLines(warnings, lines, files::Access::Default, run.session.settings.dataFolder);
        if (layout.viewWarnings && run.showFile) run.showFile(warnings);
    }
    if (!check.emptyNotice.isEmpty()) {
        ui.message(check.emptyNotice, QStringLiteral("Data Import"));
        return;
    }
    // Must come before the test of errors: list() counts damage as an error as well, so in the
    // other order the box naming the damaged values would never be shown.
    if (!check.damage.isEmpty()) {
        ui.message(damageText(check.damage), QStringLiteral("Data Import Warnings: %1").arg(check.errors),
                   Buttons::Ok, Icon::Critical);
        return;
    }
    if (check.errors > 0) {
        ui.message(check.refusal, QStringLiteral("Data Import Warnings: %1").arg(check.errors), Buttons::Ok,
                   Icon::Critical);
        return;
    }
    // Errors are ruled out by now, so warnings alone choose the wording. With 3 warnings and no
    // title from the layout, the box is called "Data Import Warnings: 3".
    const QString question = check.warnings > 0 ? check.warningQuestion : check.cleanQuestion;
    const QString title = !check.questionTitle.isEmpty() ? check.questionTitle
                          : check.warnings > 0          ? QStringLiteral("Data Import Warnings: %1").arg(check.warnings)
                                                        : QStringLiteral("Data Import");
    if (ui.message(question, title, Buttons::YesNo) != Answer::Yes) {
        // After a No the warnings stay listed for reading; with none, the list holds nothing but
        // its starting line and is emptied.
        if (check.warnings == 0) run.messages.clear();
        if (!check.noText.isEmpty()) ui.message(check.noText, check.noTitle);
        return;
    }
    layout.process(run, file);
}

namespace
{
// The file's part of a process pass: deleted with the commit, or renamed once it is in.
void fileWithCommit(ImportRun& run, db::Database& db, const ImportFile& file)
{
    // Has to be called before the commit, since the deletion is tied to it: if the pass fails, the
    // file is still there for another try.
    if (run.layout && run.layout->after == AfterImport::Delete) db.deleteAfterCommit(file.read);
}
void fileAfterCommit(ImportRun& run, const ImportFile& file)
{
    // Comes after the commit, so a failed rename is told and not thrown; the rows are in and
    // cannot be taken back. "sales.xls" becomes "sales.xls.imported", and a file already having
    // that name is not overwritten.
    if (!run.layout || run.layout->after != AfterImport::Rename) return;
    const QString renamed = file.path + QStringLiteral(".imported");
    if (QFile::exists(renamed) || !QFile::rename(file.path, renamed))
        run.session.interaction().message(
            QStringLiteral("The data are in, but '%1' could not be renamed to '%2'. The file will not be "
                           "imported again.")
                .arg(file.path, renamed),
            QStringLiteral("File Not Renamed"), Buttons::Ok, Icon::Exclamation);
}

// After a pass's commit: the side work done, the file renamed when it is to be, and the records left out
// listed (the list then stays, printable) or the list hidden. Whether any were listed.
bool importAfterCommit(ImportRun& run, db::Database& db, const ImportFile& file, const std::vector<Finding>& leftOut)
{
    db.finishSideWrites();
    fileAfterCommit(run, file);
    for (const Finding& f : leftOut)
        run.messages.add(f.text);
    // The lines added above are all that keeps the list open: with nothing left out, it is hidden
    // together with its starting line.
    if (leftOut.empty()) run.messages.hide();
    else run.messages.setPrintable(true);
    return !leftOut.empty();
}
// Asks whether to see the findings, and shows the lines of the layout's warnings file (those found
// when it is gone) until the user closes them.
void offerWarnings(ImportRun& run, const std::vector<Finding>& found)
{
    if (run.session.interaction().message(QStringLiteral("Some errors/warnings were found. View warnings ?"),
                                          QStringLiteral("Errors Encountered"),
                                          Buttons::YesNo) != Answer::Yes ||
        !run.viewText)
        return;
    QStringList lines;
    // Looks in the import path, where runImport writes warnings_item.txt. That file holds the
    // findings of the check, whereas the fallback below lists those of the process pass.
    const QString path = run.layout && !run.layout->warningsFile.isEmpty()
                             ? run.importPath + run.layout->warningsFile
                             : QString();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        lines = linesOf(files::readText(path, run.session.settings.dataFolder));
    } else {
        for (const Finding& f : found)
            lines << f.text;
    }
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    run.viewText(text);
}
} // namespace

// What the layouts share.

void list(ImportRun& run, ImportCheck& check, const std::vector<Finding>& findings)
{
    for (const Finding& f : findings) {
        run.messages.add(f.text);
        // Damage counts as an error whatever its error flag says, and its text is collected
        // besides. Two warnings and one damaged line give warnings 2, errors 1 and one entry in
        // damage.
        ++(f.error || f.damage ? check.errors : check.warnings);
        if (f.damage) check.damage << f.text;
    }
}

std::optional<Finding> quantityDamage(const ImportFile& file, qsizetype line, const QString& written,
                                      double value, const QString& field)
{
    const auto refusal =
        common::importValueRefusal({file.name, line}, common::lineQuantityField(field), written, value);
    if (!refusal) return std::nullopt;
    // Marked as error and damage both: the first forbids the file in the check, the second makes
    // refuseDamage stop a process pass.
    return Finding{*refusal, true, true};
}

Finding recordDamage(const ImportFile& file, qsizetype line, const QString& why)
{
    return {common::importRecordRefusal({file.name, line}, why), true, true};
}

void refuseDamage(const std::vector<Finding>& findings)
{
    // Findings without the damage mark pass through here. Their records are left out and listed
    // after the commit, unless the layout's own reader throws for them.
    for (const Finding& f : findings)
        if (f.damage) throw Error(err::TypeMismatch, f.text);
}

bool blankLines(const QStringList& lines)
{
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty()) return false;
    // Also true for no lines at all, so a file of zero bytes gets the same notice as one of blank
    // lines.
    return true;
}

QStringList linesOf(const QString& text)
{
    // CR LF has to stand first among the alternatives; otherwise it would be taken as two line
    // ends, with an empty line between them.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // Removes one empty piece, the one after the final line end. "a\r\n\r\n" gives "a" and "", and
    // "" gives no lines. Blank lines inside stay, because the readers count lines to name the
    // place of a finding.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

std::optional<int> wholeNumber(const QString& text)
{
    const auto n = value::toNumber(text);
    if (!n) return std::nullopt;
    // A number beyond the range makes toLong throw; here that is a field without a usable number,
    // which the caller reports with its line, and no reason to end the import.
    try {
        return value::toLong(*n);
    } catch (const Error&) {
        return std::nullopt;
    }
}

namespace
{
QSet<int> importNumbers(db::Database& db, const QString& sql)
{
    QSet<int> out;
    db::Statement s(db, sql);
    s.exec();
    // Takes the first column of each row, so the query must select the number first.
    while (s.next())
        out.insert(s.row().values().front().toInt());
    return out;
}
} // namespace

std::optional<qint64> upcNumber(const QVariant& value)
{
    const auto n = value::toNumber(value);
    // Up to 9.0e15, a little under 2 to the power of 53, a double holds whole numbers exactly, so
    // the conversion below loses nothing. "12.5" is refused here, not rounded, since it would then
    // match the UPC of some other item.
    if (!n || *n != std::floor(*n) || std::abs(*n) > 9.0e15) return std::nullopt;
    return static_cast<qint64>(*n);
}

QHash<qint64, int> itemsByUpc(db::Database& db)
{
    QHash<qint64, int> out;
    db::Statement s(db, QStringLiteral("SELECT Item_Number, Upc_Number FROM Inventory ORDER BY Item_Number"));
    s.exec();
    while (s.next())
        if (const auto upc = upcNumber(s.value(QStringLiteral("Upc_Number")).toString()); upc && !out.contains(*upc))
            out.insert(*upc, s.value(QStringLiteral("Item_Number")).toInt());
    return out;
}

QSet<int> customerNumbers(db::Database& db)
{
    return importNumbers(db, QStringLiteral("SELECT C_Number FROM Customer"));
}

QSet<int> itemNumbers(db::Database& db)
{
    return importNumbers(db, QStringLiteral("SELECT Item_Number FROM Inventory"));
}

QString warningsQuestion()
{
    return QStringLiteral("Some items were not found or some data was invalid ... Do you wish to proceed anyway ?");
}

ImportCheck stockQuestions(double total, const QString& refusal)
{
    ImportCheck c;
    c.cleanQuestion = QStringLiteral("Data Verified - Total Qty = ") + value::numberText(total) +
                      QStringLiteral("  ... OK to process ?");
    c.warningQuestion = warningsQuestion();
    // The refusal becomes the second line of the box; an empty one leaves the heading by itself.
    c.refusal = QStringLiteral("Data Cannot Be Processed\r\n") + refusal;
    return c;
}

ImportCheck salesQuestions(const QString& dateLine)
{
    ImportCheck c;
    c.cleanQuestion = QStringLiteral("Data Verified ... OK to process ?") + dateLine;
    c.warningQuestion = warningsQuestion() + dateLine;
    c.refusal = QStringLiteral("Data Cannot Be Processed\r\nCustomer(s) not found or invalid date(s)");
    return c;
}

// The step is a hundredth of the total but at least 1: 25000 records are told every 250, 40
// records one by one. The lower bound also keeps done() from dividing by 0 when there are no
// records.
RecordProgress::RecordProgress(Interaction& ui, QString text, long long total)
    : m_ui(ui), m_text(std::move(text)), m_total(total), m_step(std::max<long long>(1, total / 100))
{
    m_ui.progress(m_text, 0, m_total);
}

// Ends the display on every way out of the block, an exception included.
RecordProgress::~RecordProgress()
{
    m_ui.progressDone();
}

void RecordProgress::done(long long count)
{
    // Takes the count reached so far, not an increment. The last record is told even if it falls
    // between steps: with 1055 records the step is 10, and 1055 is still shown.
    if (count % m_step == 0 || count == m_total) m_ui.progress(m_text, count, m_total);
}

void processSales(ImportRun& run, const ImportFile& file, const QString& layout,
                  const std::function<std::vector<Sale>(db::Database&, std::vector<Finding>&)>& read,
                  const std::function<Done(long long, double)>& done)
{
    run.messages.setPrintable(false);
    run.messages.start(QStringLiteral("Processing occurring ..."));
    db::Database& db = run.session.mainDb();
    std::vector<Finding> leftOut;
    long long lines = 0;
    double quantity = 0;
    {
        db::Transaction tx(db);
        // The lines are looked up in the database again, because customers or items may have
        // changed since the check. What no longer fits lands in leftOut.
        const std::vector<Sale> sales = read(db, leftOut);
        // Stands before the first insert, so a damaged value ends the pass with nothing written.
        refuseDamage(leftOut);
        const QStringList fields = {QStringLiteral("C_Number"),         QStringLiteral("Promo_Number"),
                                    QStringLiteral("Item_Number"),      QStringLiteral("Quantity_Shipped"),
                                    QStringLiteral("Quantity_Ordered"), QStringLiteral("Invoice_Date"),
                                    QStringLiteral("Invoice_Number"),   QStringLiteral("Price")};
        const long long total = static_cast<long long>(sales.size());
        RecordProgress progress(run.session.interaction(), QStringLiteral("Importing sales ..."), total);
        // In slices, so the display moves on a long file.
        const size_t slice = std::max<size_t>(1, sales.size() / 50);
        std::vector<QVariantList> rows;
        for (size_t i = 0; i < sales.size(); ++i) {
            const Sale& s = sales[i];
            // The values follow the order of fields above and must change together with it. The
            // one quantity serves as both shipped and ordered; promotion, invoice number and price
            // are 0.
            rows.push_back({s.customer, 0, s.item, s.quantity, s.quantity, s.date.toString(Qt::ISODate), 0, 0});
            ++lines;
            quantity += s.quantity;
            // The second condition writes the rest that fills no slice: 1030 sales make slices of
            // 20, so 51 full ones and a last one of 10.
            if (rows.size() == slice || i + 1 == sales.size()) {
                db.insertMany(QStringLiteral("Item_Tracking"), fields, rows);
                rows.clear();
                progress.done(static_cast<long long>(i + 1));
            }
        }
        // Comes after the rows because the entry carries their count and quantity. It is written
        // even when every line was left out, so such a file cannot be imported again either.
        logImport(db, file, layout, lines, quantity);
        fileWithCommit(run, db, file);
        tx.commit();
    }
    // The block above has ended both the transaction and the progress display, so no box waits for
    // the user while the transaction is open.
    const bool listed = importAfterCommit(run, db, file, leftOut);
    Done told = done ? done(lines, quantity)
                     : Done{QStringLiteral("Processing complete.\r\n\r\nTotal line items: ") + QString::number(lines) +
                                QStringLiteral("\r\nTotal Quantity Sold: ") + value::numberText(quantity),
                            QStringLiteral("Data Import Complete")};
    // Added to the layout's own closing text too, so left-out records are mentioned whichever box
    // is shown.
    if (listed) told.text += QStringLiteral("\r\n\r\nProblems listed in the window: %1").arg(leftOut.size());
    run.session.interaction().message(told.text, told.title);
}

void processStock(ImportRun& run, const ImportFile& file, bool zeroQuarterly,
                  const std::function<StockCounts(db::Database&, std::vector<Finding>&)>& read)
{
    run.messages.setPrintable(false);
    run.messages.start(QStringLiteral("Processing occurring ..."));
    db::Database& db = run.session.mainDb();
    std::vector<Finding> leftOut;
    StockCounts counts;
    {
        db::Transaction tx(db);
        // Read in full before any stock is touched: an exception thrown by the reader leaves the
        // old quantities standing.
        counts = read(db, leftOut);
        refuseDamage(leftOut);
        // Every item the file does not name ends at 0; rows already at 0 are left unwritten: a server
        // writes each row it updates anew.
        const QString zero =
            zeroQuarterly
                ? QStringLiteral("UPDATE Inventory SET Inventory_Onhand = 0, Inventory_Quarterly = 0 "
                                 "WHERE (Inventory_Onhand IS NULL OR Inventory_Onhand <> 0 OR "
                                 "Inventory_Quarterly IS NULL OR Inventory_Quarterly <> 0)%1")
                : QStringLiteral("UPDATE Inventory SET Inventory_Onhand = 0 "
                                 "WHERE (Inventory_Onhand IS NULL OR Inventory_Onhand <> 0)%1");
        RecordProgress progress(run.session.interaction(), QStringLiteral("Updating stock ..."),
                                static_cast<long long>(counts.quantities.size()));
        // A few hundred items a statement: on a server each statement is a round trip.
        std::vector<QVariantList> rows;
        rows.reserve(counts.quantities.size());
        long long done = 0;
        // The map holds one quantity per item, in item number order, so an item named on several
        // lines gets a single row here.
        for (const auto& [item, quantity] : counts.quantities) {
            // The item number, then on-hand and quarter-ending quantity. A listed item takes its
            // quantity as both, even without zeroQuarterly; that flag decides about the items not
            // listed, whose quarter-ending figure is otherwise kept.
            rows.push_back({item, quantity, quantity});
            // Counts the rows gathered; the writing itself follows in the one call below.
            progress.done(++done);
        }
        // The zeroing statement is handed over with its %1 still unfilled, so both wordings of it
        // must keep the marker at the end of their condition.
        db::updateManyOverRest(db, zero, QStringLiteral("Inventory"), QStringLiteral("Item_Number"),
                               {QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_Quarterly")},
                               rows);
        // Unlike processSales, nothing is logged. A stock file replaces quantities, so reading it
        // twice gives the same figures, while a sales file would add its rows a second time.
        fileWithCommit(run, db, file);
        tx.commit();
    }
    importAfterCommit(run, db, file, leftOut);
    // Asked after the commit, so the answer has no effect on the data.
    if (counts.offerWarnings && !leftOut.empty()) offerWarnings(run, leftOut);
    const Done told = counts.done ? *counts.done
                                  : Done{QStringLiteral("The import was successful.  ") +
                                             value::numberText(counts.total) +
                                             QStringLiteral(" total on-hand units updated"),
                                         QStringLiteral("Import Successful")};
    run.session.interaction().message(told.text, told.title);
}

} // namespace kx::maintenance
