/*
 * Turns a text file of customers, items, quantities and ship dates into pending pre-book rows. One
 * of two parsers splits the text, by comma lines or as a running stream of items, and both give
 * the same record of plain texts, which the import then converts and looks up. Rows gather in
 * memory while notices are shown, and the database is written after the last line has passed,
 * together with a log row holding the file's hash. A later run finds a repeated file by that hash.
 * Failures travel as Error to one handler, which tells them and returns a result whose ran is
 * still false.
 */
#include "orderimport/prebook_import.h"

#include "common/import_checks.h"
#include "data/catalogue.h"
#include "orderimport/prebook_entry.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "db/row_values.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <optional>

namespace kx::orderimport
{

namespace rv = rowValue;

namespace
{

// Used for the table definition and the insert. The look-up in importPrebookFile spells the name
// out in its SQL, so a new name has to be set there too.
const QString kImportLog = QStringLiteral("Prebook_Import_Log");

// Joins the parts from `from` on without putting the commas back, so a date written with a comma
// survives the split: "100,200,5,Jan 5, 2024" gives the parts "Jan 5" and " 2024", joined as "Jan
// 5 2024". Past the end of the list the answer is empty.
QString cut(const QStringList& parts, qsizetype from)
{
    QString rest;
    for (qsizetype i = from; i < parts.size(); ++i)
        rest += parts[i];
    return rest;
}

// CR LF, a lone CR and a lone LF each end a line: a file from another system may use any of them.
QStringList textLines(const QString& text)
{
    // CR LF has to stand first in the pattern. With a lone CR before it, each CR LF would count as
    // two line ends and the line numbers told to the user would run ahead of the file.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

// Each non-blank line gives one record, whatever its length. Spaces and quotes stay in the items,
// as trimming is left to the import, which does it where it converts a value.
std::vector<PrebookFileLine> readCsv(const QString& text)
{
    std::vector<PrebookFileLine> lines;
    qsizetype at = 0;
    for (const QString& line : textLines(text)) {
        ++at;
        if (line.trimmed().isEmpty()) continue;
        const QStringList p = line.split(QLatin1Char(','));
        PrebookFileLine l;
        l.line = at;
        // The split of a non-blank line gives at least one part, so the first item can be read
        // without a size check.
        l.customer = p[0];
        // The last item of a short line is its ship date; the items before it that it does not reach
        // stay empty.
        if (p.size() >= 4) {
            l.item = p[1];
            l.quantity = p[2];
            l.shipDate = cut(p, 3);
        } else if (p.size() == 3) {
            l.item = p[1];
            l.shipDate = p[2];
        } else if (p.size() == 2) {
            l.shipDate = p[1];
        }
        lines.push_back(l);
    }
    return lines;
}

// Trims the item, then takes off one pair of surrounding quotes; spaces inside the quotes stay.
// The size check keeps a lone quote from being taken for both ends of a pair.
QString unquoted(QString item)
{
    item = item.trimmed();
    if (item.size() >= 2 && item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')))
        item = item.mid(1, item.size() - 2);
    return item;
}

// Collects the items of the whole text in one list first and cuts it into records afterwards, so a
// record may run over several lines. `itemLines` grows in step with `items`, as the line number of
// a record is read from it by the same index. Quotes are taken off after the split, so a comma
// between quotes still ends an item.
std::vector<PrebookFileLine> readTab(const QString& text, bool dateInFile)
{
    QStringList items;
    std::vector<qsizetype> itemLines; // the line each item stands on
    qsizetype at = 0;
    for (const QString& line : textLines(text)) {
        ++at;
        if (line.trimmed().isEmpty()) continue;
        QString item;
        for (const QChar c : line) {
            if (c == QLatin1Char('\t') || c == QLatin1Char(',')) {
                items << unquoted(item);
                itemLines.push_back(at);
                item.clear();
            } else {
                item += c;
            }
        }
        // The line end closes the last item, which has no separator after it. A line ending in a
        // tab therefore adds an empty item, and that item counts towards the records.
        items << unquoted(item);
        itemLines.push_back(at);
    }
    const qsizetype width = dateInFile ? 4 : 3;
    // The check also keeps the loop below inside the list. With dates in the file, 8 items make
    // two records and 9 are refused; with three items a record, 9 make three.
    if (items.size() % width != 0) throw Error(62, QStringLiteral("Input past end of file"));
    std::vector<PrebookFileLine> lines;
    for (qsizetype i = 0; i < items.size(); i += width)
        lines.push_back({items[i], items[i + 1], items[i + 2], dateInFile ? items[i + 3] : QString(),
                         itemLines[static_cast<std::size_t>(i + 2)]});
    return lines;
}

// A customer or item value matched by number must be a whole number; anything else ends the import.
std::int64_t wholeValue(const QString& text)
{
    const auto n = value::toNumber(text.trimmed());
    if (!n) throw Error(13, QStringLiteral("Type mismatch"));
    return static_cast<std::int64_t>(std::llround(*n));
}

// Qt reads "MM" as the month; "mm" would give minutes.
QString shownDate(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

// The positions in the list equal the values of PrebookFileType (Tab 0, Csv 1), so both have to
// change together.
QStringList prebookFileTypes()
{
    return {QStringLiteral("TAB Delimited File"), QStringLiteral("CSV File")};
}

QStringList prebookImportFiles(const QString& folder, PrebookFileType type, const QString& root)
{
    const QString ext = type == PrebookFileType::Tab ? QStringLiteral("*.txt") : QStringLiteral("*.csv");
    return files::regularFiles(folder, {ext}, root);
}

// `dateInFile` matters to the TAB reader alone, as it sets the record width. A CSV line has its
// date split off in either case, and the import leaves it unused when the date comes from the box.
std::vector<PrebookFileLine> readPrebookFile(const QString& text, PrebookFileType type, bool dateInFile)
{
    return type == PrebookFileType::Csv ? readCsv(text) : readTab(text, dateInFile);
}

void addPrebookImportTables(data::Catalogue& c)
{
    using data::textField;
    using data::typedField;
    using db::FieldType;
    // A SHA-256 hash in hex takes 64 characters, the width of File_Hash. The index serves the
    // look-up made at the start of each import. File_Hash may repeat, as a user can agree to
    // import the same file again.
    c.addOrComplete(db::TableDef{kImportLog,
                                 {typedField("Import_ID", FieldType::Counter), textField("File_Name", 255),
                                  textField("File_Hash", 64), typedField("Import_Date", FieldType::Date),
                                  textField("User_Name", 50), typedField("Line_Count", FieldType::Long, 0)},
                                 {data::indexOn("File_Hash", "File_Hash")}});
}

// Works in three stages: checks that need no file, then reading and checking with all rows kept in
// memory, then one write. A return before the write leaves `ran` false. `result.status` is filled
// shortly before the write, so `ran` is what tells whether rows were stored.
PrebookImportResult importPrebookFile(db::Database& db, Interaction& ui, const PrebookImportRequest& req,
                                      const QString& dataFolder)
{
    PrebookImportResult result;
    QDate boxDate;
    if (!req.dateInFile) {
        const auto d = value::toDate(req.shipDateBox.trimmed());
        if (!d) {
            ui.message(QStringLiteral("Invalid Ship Date"), QStringLiteral("Invalid Entry"));
            return result;
        }
        boxDate = *d;
    }
    if (req.fileName.isEmpty()) {
        ui.message(QStringLiteral("Please select a file"), QStringLiteral("View File"));
        return result;
    }
    const QString path = files::withSlash(req.folder) + req.fileName;
    std::vector<std::pair<std::int32_t, PrebookValues>> rows;
    try {
        const auto source = common::OpenedImport::open(path, dataFolder);
        if (const auto& refusal = source.refusal()) throw Error(err::InvalidArgument, *refusal);
        if (source.missing()) throw Error(53, QStringLiteral("File not found"));
        if (!source.isOpen()) throw Error(75, QStringLiteral("Path/File access error"));
        // The bytes are read once and serve the damage check, the hash and the parsing, so the
        // logged hash belongs to exactly the text that was imported.
        const QByteArray bytes = source.readAll();
        if (const auto damaged = common::importTextRefusal(req.fileName, bytes))
            throw Error(err::InvalidArgument, *damaged);
        const QString hash =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());

        // Looks for the content and not the name, so a renamed copy is noticed as well. The newest
        // import comes first, and Import_ID decides between two of the same day.
        const auto logged =
            db.first(QStringLiteral("SELECT Import_Date FROM Prebook_Import_Log WHERE "
                                    "File_Hash = :h ORDER BY Import_Date DESC, Import_ID DESC"),
                     {{QStringLiteral(":h"), hash}});
        if (logged) {
            const QDate on = rv::date(*logged, QStringLiteral("Import_Date"));
            if (ui.message(QStringLiteral("This file was imported on ") + shownDate(on) +
                               QStringLiteral(". Import it again ?"),
                           QStringLiteral("Prebook Import"), Buttons::YesNo, Icon::Question,
                           Answer::No) != Answer::Yes)
                return result;
        }

        const std::vector<PrebookFileLine> lines =
            readPrebookFile(files::fromCp1252(bytes), req.type, req.dateInFile);
        const QString byNumber = QStringLiteral("SELECT C_Number FROM Customer WHERE C_Number = :c");
        // The code is compared without regard to case. When several customers share one, the
        // ordering makes the lowest C_Number win.
        const QString byCode = QStringLiteral(
            "SELECT C_Number FROM Customer WHERE UPPER(C_Password) = UPPER(:c) ORDER BY C_Number");
        const QString itemSql = QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number = :i");
        ProgressScope progress(ui);
        long long done = 0;
        for (const PrebookFileLine& line : lines) {
            ui.progress(QStringLiteral("Reading ") + req.fileName, ++done,
                        static_cast<long long>(lines.size()));
            PrebookValues v;
            v.message = req.message.trimmed();
            // A quantity that is not a number is told and becomes 0; the line is still imported.
            // One that is a number but too large ends the import further down.
            const auto qty = value::toNumber(line.quantity.trimmed());
            if (!qty)
                ui.message(QStringLiteral("Invalid Quantity: ") + line.quantity +
                               QStringLiteral(" - Set to 0"),
                           QStringLiteral("Cust: ") + line.customer + QStringLiteral("  Item: ") + line.item +
                               QStringLiteral("  Qty: ") + line.quantity);
            v.quantity = qty.value_or(0);
            // A quantity no order line can carry refuses the file: nothing of it is written.
            if (const auto refusal = common::importValueRefusal(
                    {req.fileName, line.line}, common::lineQuantityField(QStringLiteral("Quantity")),
                    line.quantity, v.quantity))
                throw Error(err::InvalidArgument, *refusal);

            std::optional<db::Row> customer;
            if (req.altCustomer) {
                customer = db.first(byCode, {{QStringLiteral(":c"), line.customer}});
            } else {
                // Text that is no number ends the import here with a type mismatch, unlike an
                // unknown code above. A number outside 32 bits counts as a customer not found,
                // since narrowing it could hit another customer's number.
                const std::int64_t n = wholeValue(line.customer);
                if (n >= INT32_MIN && n <= INT32_MAX)
                    customer = db.first(byNumber, {{QStringLiteral(":c"), static_cast<qlonglong>(n)}});
            }
            // An unknown customer or item is written for 999999, so that the office finds the line in
            // the recall window and puts it right or deletes it there.
            std::int32_t customerNumber = kUnknownPrebookNumber;
            if (customer)
                customerNumber = rv::whole(*customer, QStringLiteral("C_Number"));
            else
                ui.message(QStringLiteral("Invalid Customer: ") + line.customer +
                               QStringLiteral(" - Set to 999999"),
                           QStringLiteral("Customer Not Found"));
            const std::int64_t itemNumber = wholeValue(line.item);
            const bool itemFound =
                itemNumber >= INT32_MIN && itemNumber <= INT32_MAX &&
                db.first(itemSql, {{QStringLiteral(":i"), static_cast<qlonglong>(itemNumber)}});
            if (!itemFound)
                ui.message(QStringLiteral("Invalid Item: ") + line.item + QStringLiteral(" - Set to 999999"),
                           QStringLiteral("Item Not Found"));
            // An unreadable date in the file falls back to the request's today and the line is
            // kept. The date from the box was checked before the file was opened, so it needs no
            // fallback.
            if (req.dateInFile) {
                const auto d = value::toDate(line.shipDate.trimmed());
                if (!d)
                    ui.message(QStringLiteral("Invalid Ship Date - Set to today's date"),
                               QStringLiteral("Invalid Date"));
                v.shipDate = d.value_or(req.today);
            } else {
                v.shipDate = boxDate;
            }
            v.item = itemFound ? static_cast<std::int32_t>(itemNumber) : kUnknownPrebookNumber;
            rows.emplace_back(customerNumber, v);
        }

        if (rows.empty()) {
            ui.message(common::importNothingText(req.fileName), QStringLiteral("Prebook Import"));
            return result;
        }
        {
            result.status = QStringLiteral("Status: ") + QString::number(rows.back().first) +
                            QLatin1Char(' ') + QString::number(rows.back().second.item);
            ui.progress(result.status, done, done);
        }
        // The rows and the log entry stand or fall together. A log row without its pre-books would
        // make the next attempt ask about an import that never took place.
        db::Transaction tx(db);
        writePrebooks(db, rows, req.today);
        db.insert(kImportLog, db::Row{{QStringLiteral("File_Name"), req.fileName},
                                      {QStringLiteral("File_Hash"), hash},
                                      {QStringLiteral("Import_Date"), req.today},
                                      {QStringLiteral("User_Name"), req.user},
                                      {QStringLiteral("Line_Count"), static_cast<int>(rows.size())}});
        tx.commit();
    } catch (const Error& e) {
        // The error's number becomes the title of the message. Other kinds of exception are not
        // caught here and pass to the caller.
        ui.message(e.description(), QString::number(e.number()), Buttons::Ok, Icon::Critical);
        return result;
    }
    result.ran = true;
    result.imported = static_cast<int>(rows.size());

    QString question = QStringLiteral("Total Imported Prebook Items= ") + QString::number(result.imported);
    question += QStringLiteral("  Delete Import File ?");
    // Asked after the commit, so the file is still there if the write fails. When the file is
    // kept, a second run finds its hash in the log.
    if (ui.message(question, QStringLiteral("Process Complete"), Buttons::YesNo, Icon::Question,
                   Answer::No) == Answer::Yes) {
        // Through the folder held open: a sub-folder swapped for a link since the file was read takes
        // nothing outside away.
        files::removeRegularFile(path, dataFolder);
    } else {
        ui.message(QStringLiteral("WARNING: Import File was not deleted"),
                   QStringLiteral("Process Prebooks"));
    }
    return result;
}

} // namespace kx::orderimport
