#include "orderimport/po_file_import.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/money.h"
#include "orderimport/handheld_import.h"
#include "orders/item_entry.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QFile>
#include <QFileInfo>

namespace kx::orderimport
{

using namespace kx::orders;

namespace
{
const QString kCreateTitle = QStringLiteral("PO / Order Create");
constexpr int kHeaderLines = 6;
// The file's one order, by its place in the file.
constexpr std::int32_t kFileOrder = 0;

// Columns count from 1, as the file's layout gives them.
QString columns(const QString& line, int from, int to)
{
    return line.mid(from - 1, to - from + 1).trimmed();
}

// A whole number the text reads as (a decimal number rounded as the file's conversion does).
std::optional<std::int64_t> wholeOf(const QString& text)
{
    if (!isHandheldNumber(text)) return std::nullopt;
    const double v = text.toDouble();
    if (v > 9.0e18 || v < -9.0e18) return std::nullopt;
    return static_cast<std::int64_t>(v < 0 ? v - 0.5 : v + 0.5);
}

// Why the numbers of an item line cannot make a line: the quantity, the pack and the units they make
// together must each fit what a line carries. Nothing for a line without both numbers (it is told as
// not found).
std::optional<QString> lineNumbersRefusal(const common::ImportPlace& at, const PoFileLine& line)
{
    if (!isHandheldNumber(line.quantity) || !isHandheldNumber(line.pack)) return std::nullopt;
    const double quantity = line.quantity.toDouble(), pack = line.pack.toDouble();
    const auto field = [](const char* name) { return common::lineQuantityField(QString::fromLatin1(name)); };
    if (auto r = common::importValueRefusal(at, field("Quantity"), line.quantity, quantity)) return r;
    if (auto r = common::importValueRefusal(at, field("Pack"), line.pack, pack)) return r;
    return common::importValueRefusal(at, field("Units (quantity times pack)"),
                                      line.quantity + QStringLiteral(" x ") + line.pack, quantity * pack);
}

// An item line's numbers and the columns around them: the quantity (61-68) and the pack (71-78),
// blank or wholly numbers, with blanks between and after them (the UPC or a cost follows from column
// 81). A line that ends inside either field is cut short.
const common::FixedField kQuantityColumns{QStringLiteral("Quantity"), 61, 8},
    kPackColumns{QStringLiteral("Pack"), 71, 8};
const common::FixedRecord kItemLine{
    0, true, {kQuantityColumns, kPackColumns}, {{QString(), 69, 2}, {QString(), 79, 2}}};

// Why an item line cannot be read whole: a number field holding more than a number ("1E+20", "2O"),
// numbers no line can carry, or text where the layout has blanks (a line shifted by a column, or a
// number running on past its columns). Nothing for a line that reads, or a blank one.
std::optional<QString> itemLineRefusal(const common::ImportPlace& at, const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    if (auto r = common::fixedNumberRefusal(at, text, kQuantityColumns, false, true)) return r;
    if (auto r = common::fixedNumberRefusal(at, text, kPackColumns, false, true)) return r;
    if (auto r = lineNumbersRefusal(at, poFileLine(text))) return r;
    return common::fixedRecordRefusal(at, text, kItemLine);
}

void fatalCustomer(Interaction& ui, const QString& customer, const char* why)
{
    ui.message(QStringLiteral("FATAL CUSTOMER ERROR: Customer ") + customer + QLatin1String(why),
               kCreateTitle, Buttons::Ok);
}
} // namespace

PoFileLine poFileLine(const QString& line)
{
    return {columns(line, 41, 60), columns(line, 55, 60), columns(line, 61, 68), columns(line, 71, 78),
            columns(line, 83, 97)};
}

std::optional<db::Row> poFileItem(db::Database& db, const PoFileLine& line)
{
    return poFileItems(db, {line}).front();
}

std::vector<std::optional<db::Row>> poFileItems(db::Database& db, const std::vector<PoFileLine>& lines)
{
    // Every number and UPC a line may be found by is read at once; each line then takes the first of
    // its look-ups that finds an item.
    std::vector<std::int64_t> numbers;
    std::vector<std::uint64_t> upcs;
    for (const PoFileLine& line : lines) {
        if (line.vendorItem.size() <= 6)
            if (const auto n = wholeOf(line.vendorItem)) numbers.push_back(*n);
        if (const auto upc = wholeOf(line.upc); upc && *upc >= 0)
            upcs.push_back(static_cast<std::uint64_t>(*upc));
        if (const auto n = wholeOf(line.lastSix)) numbers.push_back(*n);
    }
    SaleItems items(db);
    const auto byNumber = items.byNumbers(numbers);
    const auto byUpc = items.byUpcs(upcs);
    const auto number = [&](std::int64_t n) -> std::optional<db::Row> {
        const auto found = byNumber.find(n);
        if (found == byNumber.end()) return std::nullopt;
        return found->second;
    };
    std::vector<std::optional<db::Row>> found;
    found.reserve(lines.size());
    for (const PoFileLine& line : lines) {
        std::optional<db::Row> item;
        if (line.vendorItem.size() <= 6)
            if (const auto n = wholeOf(line.vendorItem)) item = number(*n);
        if (!item)
            if (const auto upc = wholeOf(line.upc); upc && *upc >= 0)
                if (const auto row = byUpc.find(static_cast<std::uint64_t>(*upc)); row != byUpc.end())
                    item = row->second;
        if (!item)
            if (const auto n = wholeOf(line.lastSix)) item = number(*n);
        found.push_back(std::move(item));
    }
    return found;
}

PoFileRun processPOFile(db::Database& db, Interaction& ui, ImportTarget& target, const QString& path,
                        const QString& dataFolder)
{
    PoFileRun run;
    const auto source = common::OpenedImport::open(path, dataFolder);
    if (const auto& refusal = source.refusal()) {
        ui.message(*refusal, kCreateTitle, Buttons::Ok, Icon::Critical);
        return run;
    }
    if (!source.isOpen()) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(path));
    run.read = source.fileRead();
    const QByteArray bytes = source.readAll();
    const QString fileName = QFileInfo(path).fileName();
    if (const auto damaged = common::importTextRefusal(fileName, bytes)) {
        ui.message(*damaged, kCreateTitle, Buttons::Ok, Icon::Critical);
        return run;
    }
    // The file's order is marked in with it: the same file, imported again here or at the same time on
    // another workstation, makes no second order.
    ImportFileMarks marks(db, importFile(path, bytes));
    if (!marks.mayImport(ui, path, kCreateTitle)) {
        // Left to the workstation that imports it again: the file is that one's to offer for deleting.
        run.elsewhere = marks.takenElsewhere();
        return run;
    }
    if (marks.isIn(kFileOrder)) {
        marks.tellSkipped(ui, path, kCreateTitle);
        run.Telxon_Validated = true;
        run.file = marks.file();
        return run;
    }
    const common::ExchangeLines lines(bytes);
    // The header lines a short file lacks read as empty.
    QStringList header;
    for (qsizetype i = 0; i < kHeaderLines; ++i)
        header << (i < lines.size() ? lines[i] : QString());

    if (ui.message(header[0] + QStringLiteral("\r\n") + header[1] + QStringLiteral("\r\n") + header[2] +
                       QStringLiteral("\r\n") + header[3] + QStringLiteral("\r\n\r\nOK to process order ?"),
                   QStringLiteral("Create Order from PO File"), Buttons::YesNo,
                   Icon::Question) != Answer::Yes)
        return run;

    const QString customerText = columns(header[2], 14, 19);
    const auto customerNumber = wholeOf(customerText);
    if (!customerNumber) {
        fatalCustomer(ui, customerText, " invalid. Data cannot be processed.");
        return run;
    }
    const QString shown = QString::number(*customerNumber);
    const auto customer = db.first(QStringLiteral("SELECT C_Number FROM Customer WHERE C_Number = :c"),
                                   {{QStringLiteral(":c"), static_cast<qlonglong>(*customerNumber)}});
    if (!customer) {
        fatalCustomer(ui, shown, " not found. Data cannot be processed.");
        return run;
    }

    ImportedOrder in;
    in.laptopOrder = true;
    // A date line that gives no date leaves the order today's date, as an import without one.
    const QDate date = QDate::fromString(columns(header[0], 14, 23), QStringLiteral("MM-dd-yyyy"));
    if (date.isValid()) in.orderDate = date;

    // A number no line can carry refuses the file before an order number is taken: a damaged file
    // makes no order, not one without its largest lines.
    QStringList refused;
    for (qsizetype i = kHeaderLines; i < lines.size(); ++i)
        if (const auto r = itemLineRefusal({fileName, i + 1}, lines[i])) refused << *r;
    if (!refused.isEmpty()) {
        ui.message(refused.join(QStringLiteral("\r\n")), kCreateTitle, Buttons::Ok, Icon::Critical);
        return run;
    }

    // The counter's own box has said why there is no number.
    const auto number = target.nextOrderNumber();
    if (!number) return run;
    std::vector<ImportedLine> orderLines;
    const QString notFoundTitle = QStringLiteral("Order: %1  Customer: %2").arg(*number).arg(shown);
    // The items of every line with a quantity and pack, read together.
    std::vector<qsizetype> looked;
    std::vector<PoFileLine> lookups;
    for (qsizetype i = kHeaderLines; i < lines.size(); ++i) {
        const QString text = lines[i];
        if (text.trimmed().isEmpty()) continue;
        const PoFileLine line = poFileLine(text);
        if (!isHandheldNumber(line.quantity) || !isHandheldNumber(line.pack)) continue;
        looked.push_back(i);
        lookups.push_back(line);
    }
    const std::vector<std::optional<db::Row>> items = poFileItems(db, lookups);
    std::size_t next = 0;
    for (qsizetype i = kHeaderLines; i < lines.size(); ++i) {
        const QString text = lines[i];
        if (text.trimmed().isEmpty()) continue;
        const PoFileLine line = poFileLine(text);
        const bool lookedUp = next < looked.size() && looked[next] == i;
        const std::optional<db::Row> item = lookedUp ? items[next++] : std::nullopt;
        if (!item) {
            // A line no look-up matches, or one without a quantity and pack, is left out and told.
            ui.message(text + QStringLiteral(" not found."), notFoundTitle, Buttons::Ok, Icon::Exclamation);
            continue;
        }
        ImportedLine imported{*item, common::roundCents(line.pack.toDouble() * line.quantity.toDouble()), {}};
        imported.inputs.remoteCreate = true;
        orderLines.push_back(std::move(imported));
    }
    if (orderLines.empty()) {
        ui.message(common::importNothingText(fileName), kCreateTitle, Buttons::Ok, Icon::Exclamation);
        return run;
    }
    try {
        if (!makeImportedOrder(db, target, *number, static_cast<std::int32_t>(*customerNumber), in,
                               orderLines, {&marks, kFileOrder})) {
            fatalCustomer(ui, shown, " not found. Data cannot be processed.");
            return run;
        }
    } catch (const Error& e) {
        // Another workstation importing the same file made its order since it was looked up here.
        if (e.number() != err::DuplicateKey || !marks.madeMeanwhile(kFileOrder)) throw;
        marks.tellElsewhere(ui, path, kCreateTitle);
        run.elsewhere = true;
        return run;
    }
    run.tOrders = 1;
    run.Telxon_Validated = true;
    run.file = marks.file();
    return run;
}

PoFileRun processPOData(db::Database& db, Interaction& ui, ImportTarget& target, const QString& path,
                        const QString& dataFolder)
{
    const PoFileRun run = processPOFile(db, ui, target, path, dataFolder);
    // The file is the other workstation's to offer for deleting.
    if (run.elsewhere) return run;
    if (!run.Telxon_Validated) {
        ui.message(QStringLiteral("%1 orders were created due to validation error or cancelled by user.")
                       .arg(run.tOrders),
                   QStringLiteral("Validation Error or Cancel"), Buttons::Ok);
        return run;
    }
    // Deleting is the answer that cannot be taken back: Enter keeps the file.
    const Answer purge = ui.message(
        QStringLiteral("%1 orders were created (or printed). OK to purge files ?").arg(run.tOrders),
        QStringLiteral("PO Order Processing"), Buttons::YesNo, Icon::Question, Answer::No);
    // Purged only while its name still leads to the file read: what was put there while the question
    // stood open stays.
    if (purge == Answer::Yes) {
        // Gone with its order in, the file is marked as a whole: delivered again, it is asked about.
        if (purgeFileRead(ui, run.read, path) && run.file) markImportFileDone(db, *run.file);
    } else {
        ui.message(QStringLiteral("WARNING: Files were not deleted"), QStringLiteral("Files not Purged"),
                   Buttons::Ok, Icon::Exclamation);
    }
    return run;
}

} // namespace kx::orderimport
