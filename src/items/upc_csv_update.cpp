#include "items/upc_csv_update.h"

#include "common/import_checks.h"
#include "common/text.h"
#include "db/batch_rows.h"
#include "db/row_values.h"
#include "items/item_record.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <map>

namespace kx::items
{

namespace
{
const QString kUpcCsvTitle = QStringLiteral("UPC Update");
const QString kUpcCsvCrLf = QStringLiteral("\r\n");

QString upcFieldsQuestion(const QStringList& t)
{
    return QStringLiteral("Process fields:") + kUpcCsvCrLf + kUpcCsvCrLf + t[0] + kUpcCsvCrLf + t[1] +
           QStringLiteral(" = UPC Number") + kUpcCsvCrLf + t[2] + QStringLiteral(" = Pack UPC") +
           kUpcCsvCrLf + t[3] + QStringLiteral(" = Case UPC") + kUpcCsvCrLf + kUpcCsvCrLf +
           QStringLiteral("OK to Proceed ?");
}

struct UpcCsvWrite {
    std::int32_t item = 0;
    std::optional<QString> upc, packUpc, caseUpc;
};

} // namespace

namespace
{
// The line end closes the last field, so a line ending in a comma has an empty field there.
QStringList upcLineFields(const QString& line)
{
    return files::commaItems(line + u'\n', files::LineEnds::EndItem);
}

UpcRecord upcRecord(const QStringList& fields)
{
    return {fields[0], fields[1], fields[2], fields[3]};
}

// Over the lines as text, or as the file's bytes read in place; the records kept as text, or only
// their lines.
template <typename Lines> UpcFile upcFields(const Lines& lines, bool keepRecords)
{
    UpcFile out;
    bool titled = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n]; // read from the bytes once
        if (line.trimmed().isEmpty()) continue;
        QStringList fields = upcLineFields(line);
        bool extra = false;
        for (qsizetype i = 4; i < fields.size(); ++i)
            extra = extra || !fields[i].isEmpty();
        const bool whole = fields.size() >= 4 && !extra;
        if (!titled) {
            titled = true;
            out.titles = whole ? fields.mid(0, 4) : fields;
        } else if (whole) {
            out.recordLines.push_back(quint32(n));
            out.recordItems.push_back(itemNumberFromText(fields[0]));
            if (keepRecords) out.records.push_back(upcRecord(fields));
        }
        if (!whole) {
            out.badLine = n + 1;
            out.badFields = fields.size();
            break;
        }
    }
    return out;
}
} // namespace

namespace
{
// The codes the lines give their items, a few hundred items to a statement: on a server each
// statement waits on the network. A line's empty field leaves the item's code as it is, and of two
// lines of an item the later one's codes count, as a statement a line would leave them.
void saveUpcWrites(db::Database& main, const std::vector<UpcCsvWrite>& writes)
{
    std::map<std::int32_t, UpcCsvWrite> merged;
    for (const UpcCsvWrite& w : writes) {
        UpcCsvWrite& m = merged[w.item];
        m.item = w.item;
        if (w.upc) m.upc = w.upc;
        if (w.packUpc) m.packUpc = w.packUpc;
        if (w.caseUpc) m.caseUpc = w.caseUpc;
    }
    // The items that set the same codes go together: the others keep theirs.
    std::map<int, std::vector<QVariantList>> bySet;
    for (const auto& [item, w] : merged) {
        const int set = (w.upc ? 1 : 0) | (w.packUpc ? 2 : 0) | (w.caseUpc ? 4 : 0);
        if (set == 0) continue;
        QVariantList row{item};
        for (const std::optional<QString>* code : {&w.upc, &w.packUpc, &w.caseUpc})
            if (*code) row << **code;
        bySet[set].push_back(std::move(row));
    }
    for (const auto& [set, rows] : bySet) {
        QStringList fields;
        if (set & 1) fields << QStringLiteral("UPC_Number");
        if (set & 2) fields << QStringLiteral("RetailUPC");
        if (set & 4) fields << QStringLiteral("CaseUPC");
        main.updateMany(QStringLiteral("Inventory"), QStringLiteral("Item_Number"), fields, rows);
    }
}

// Which of the items the file's records name are on file, read before the first question.
QSet<std::int32_t> upcFileItems(db::Database& main, const UpcFile& file)
{
    std::vector<QVariant> keys;
    keys.reserve(file.recordItems.size());
    for (const std::optional<std::int32_t>& item : file.recordItems)
        if (item) keys.push_back(*item);
    QSet<std::int32_t> present;
    db::forEachRowIn(
        main, QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number IN (%1)"), keys,
        [&](const db::Row& r) { present.insert(rowValue::whole(r, QStringLiteral("Item_Number"))); });
    return present;
}
} // namespace

UpcFile readUpcFields(const QString& text)
{
    return upcFields(text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))), true);
}

UpcFile readUpcFields(const common::ExchangeLines& lines)
{
    return upcFields(lines, false);
}

std::optional<QString> upcFromField(const QString& field)
{
    const QString t = field.trimmed();
    if (!t.isEmpty() && common::isAllDigits(t)) {
        qsizetype lead = 0;
        while (lead + 1 < t.size() && t[lead] == u'0')
            ++lead;
        const QString digits = t.mid(lead);
        if (digits.size() > 15) return std::nullopt;
        return digits;
    }
    if (!value::isNumeric(t)) return std::nullopt;
    const double d = value::toDouble(t);
    if (d < 0 || d != std::floor(d) || d >= 1e15) return std::nullopt;
    return QString::number(static_cast<qlonglong>(d));
}

UpcUpdateResult processUPC(db::Database& main, Interaction& ui, const QString& path,
                           const QString& dataFolder)
{
    UpcUpdateResult result;
    std::optional<Error> failure;
    try {
        // A link leading out of the data folder is not read; nor is a damaged file, refused whole
        // before anything is asked: no item takes another line's fields.
        const auto source = common::OpenedImport::open(path, dataFolder);
        std::optional<QString> refusal = source.refusal();
        if (!refusal && source.missing())
            throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(path));
        if (!refusal && !source.isOpen())
            throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(path));
        // Read line by line from the bytes: the file as text, and its lines, would take many times its size.
        const common::ExchangeLines lines(refusal ? QByteArray() : source.readAll());
        const QString fileName = QFileInfo(path).fileName();
        if (!refusal) refusal = common::importTextRefusal(fileName, lines.bytes());
        const UpcFile file = readUpcFields(lines);
        if (!refusal && file.badLine > 0)
            refusal = common::importRecordRefusal(
                {fileName, file.badLine},
                QStringLiteral("The line has %1 %2 where a line of the UPC file has 4.")
                    .arg(file.badFields)
                    .arg(file.badFields == 1 ? QStringLiteral("field") : QStringLiteral("fields")));
        if (!refusal && file.titles.isEmpty()) refusal = common::importNothingText(fileName);
        if (refusal) {
            ui.message(*refusal, kUpcCsvTitle, Buttons::Ok, Icon::Exclamation);
            return result;
        }
        if (ui.message(upcFieldsQuestion(file.titles), kUpcCsvTitle, Buttons::YesNo) != Answer::Yes)
            return result;

        // Every question comes before the writing, so no box waits while the items are held.
        std::vector<UpcCsvWrite> writes;
        writes.reserve(file.recordLines.size());
        bool cancelled = false;
        {
            ProgressScope progress(ui);
            const QSet<std::int32_t> present = upcFileItems(main, file);
            long long at = 0;
            const auto count = static_cast<long long>(file.recordLines.size());
            for (std::size_t n = 0; n < file.recordLines.size(); ++n) {
                const UpcRecord r = upcRecord(upcLineFields(lines[file.recordLines[n]]));
                ui.progress(r.item, at++, count);
                const std::optional<std::int32_t> item = file.recordItems[n];
                if (!item) {
                    ui.message(QStringLiteral("Invalid item: ") + r.item, kUpcCsvTitle);
                    continue;
                }
                if (present.contains(*item)) {
                    // A field that holds something but no UPC refuses its record: the item keeps every
                    // code it had, and the record is listed, not counted as updated.
                    QStringList bad;
                    const std::pair<const QString*, const char*> fields[] = {
                        {&r.upc, "UPC Number"}, {&r.packUpc, "Pack UPC"}, {&r.caseUpc, "Case UPC"}};
                    for (const auto& [field, name] : fields)
                        if (!field->trimmed().isEmpty() && !upcFromField(*field))
                            bad << QStringLiteral("Invalid UPC Number - Not Updated: ") + r.item +
                                       QStringLiteral("  ") + QLatin1String(name) + QStringLiteral(": ") +
                                       *field;
                    if (!bad.isEmpty()) {
                        result.refusals << bad;
                        ++result.refused;
                        continue;
                    }
                    writes.push_back(
                        {*item, upcFromField(r.upc), upcFromField(r.packUpc), upcFromField(r.caseUpc)});
                    continue;
                }
                if (ui.message(QStringLiteral("Item Not Found: ") + QString::number(*item), kUpcCsvTitle,
                               Buttons::OkCancel) == Answer::Cancel) {
                    cancelled = true;
                    break;
                }
                ++result.notFound;
            }
        }
        {
            db::Transaction tx(main);
            saveUpcWrites(main, writes);
            tx.commit();
        }
        result.updated = static_cast<int>(writes.size());
        if (cancelled) return result;
        QString summary = QStringLiteral("Process complete. Items Updated=%1  Not Found= %2")
                              .arg(result.updated)
                              .arg(result.notFound);
        if (result.refused > 0)
            summary += QStringLiteral("  Not Updated= %1").arg(result.refused) + kUpcCsvCrLf + kUpcCsvCrLf +
                       result.refusals.join(kUpcCsvCrLf);
        ui.message(summary, kUpcCsvTitle);
        result.completed = true;
    } catch (const Error& e) {
        failure = e;
    }
    if (failure) {
        ui.message(QString::number(failure->number()) + u' ' + failure->description(),
                   QStringLiteral("Update UPC"));
    }
    return result;
}

} // namespace kx::items
