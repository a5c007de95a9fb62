#include "purchasing/po_import.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/text.h"
#include "items/item_pickers.h"
#include "items/item_record.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "purchasing/new_po.h"
#include "purchasing/po_lines.h"
#include "purchasing/po_wand.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace kx::purchasing
{

namespace
{
const QString kBrokerLineEnd = QStringLiteral("\r\n");
const QString kImportTitle = QStringLiteral("PO Import");

[[noreturn]] void typeMismatch()
{
    throw Error(13, QStringLiteral("Type mismatch"));
}

double numberField(const QString& text)
{
    const QString t = text.trimmed();
    if (!common::isHandheldNumber(t)) typeMismatch();
    return t.toDouble();
}

long wholeField(const QString& text)
{
    const double n = numberField(text);
    if (n != double(qint64(n))) typeMismatch();
    return long(n);
}

// MMDDYY, six digits; two-digit years from 30 on are of the 1900s. Nothing for no day of the calendar.
std::optional<QDate> headerDateOf(const QString& mmddyy)
{
    if (mmddyy.size() != 6 || !common::isAllDigits(mmddyy)) return std::nullopt;
    const int y = mmddyy.mid(4, 2).toInt();
    const QDate date(y < 30 ? 2000 + y : 1900 + y, mmddyy.mid(0, 2).toInt(), mmddyy.mid(2, 2).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

QDate headerDate(const QString& mmddyy)
{
    if (const auto date = headerDateOf(mmddyy)) return *date;
    throw Error(13, QStringLiteral("Type mismatch: date %1").arg(mmddyy));
}

std::optional<db::Row> upcItem(db::Database& main, const QString& upc)
{
    // A blank UPC names no item, as a blank vendor item number does not.
    if (upc.isEmpty()) return std::nullopt;
    if (!common::isAllDigits(upc)) typeMismatch();
    const auto number = items::itemByUpc(main, "Upc_Number", upc);
    if (!number) return std::nullopt;
    return items::loadItem(main, *number);
}

std::optional<db::Row> importItem(db::Database& main, long vendor, const QString& vendorItem,
                                  const QString& upc)
{
    // A blank vendor item number names no item: it would match every item without one.
    if (vendorItem.isEmpty()) return upcItem(main, upc);
    if (const auto xref =
            main.first(QStringLiteral("SELECT Item_Number FROM Inventory_Xref WHERE Vendor = :v "
                                      "AND Vendor_Item = :vi ORDER BY Item_Number"),
                       {{QStringLiteral(":v"), qlonglong(vendor)}, {QStringLiteral(":vi"), vendorItem}}))
        return items::loadItem(main, std::int32_t(rowValue::whole(*xref, QStringLiteral("Item_Number"))));
    if (const auto alpha = main.first(QStringLiteral("SELECT Item_Number FROM Inventory WHERE "
                                                     "Vendor_ItemNumberAlpha = :vi ORDER BY Item_Number"),
                                      {{QStringLiteral(":vi"), vendorItem}}))
        return items::loadItem(main, std::int32_t(rowValue::whole(*alpha, QStringLiteral("Item_Number"))));
    return upcItem(main, upc);
}

// An item record: "B", UPC (11), description (25), vendor item (6), cost (6), unit (2), a number (6),
// the quantity (5), then other data in columns 63 to 76 (5, 3 and 6 columns) that the import does not
// read. A record may end anywhere after its quantity.
constexpr qsizetype kItemRecordWidth = 76;

// Why an item record cannot be read: text beyond its columns (a quantity written so wide that it runs
// past them is read whole, so it is refused for its size), or a quantity no line carries. Nothing when
// it can.
std::optional<QString> itemRecordRefusal(const common::ImportPlace& at, const QString& line)
{
    const common::ImportField quantity = common::lineQuantityField(QStringLiteral("Quantity"));
    if (line.size() > kItemRecordWidth && !line.mid(kItemRecordWidth).trimmed().isEmpty()) {
        const QString written = line.mid(57).trimmed();
        if (common::isHandheldNumber(written))
            if (auto r = common::importValueRefusal(at, quantity, written, written.toDouble())) return r;
        return common::importRecordRefusal(
            at, QStringLiteral("The item record runs past its %1 columns.").arg(kItemRecordWidth));
    }
    const QString written = line.mid(57, 5).trimmed();
    if (!common::isHandheldNumber(written)) return std::nullopt; // a type mismatch, as before
    return common::importValueRefusal(at, quantity, written, written.toDouble());
}

// A sales-summary item line around its quantity: the item number whole in columns 1-6, blanks where
// the layout has them, and in column 69 the unit flag "U" or a blank. A line shifted by a column, or a
// number running on past its columns, is refused.
std::optional<QString> summaryLineRefusal(const common::ImportPlace& at, const QString& line)
{
    static const common::FixedField item{QStringLiteral("Item number"), 1, 6},
        quantity{QStringLiteral("Quantity"), 61, 8}, flag{QStringLiteral("Unit flag"), 69, 1};
    static const common::FixedRecord record{0, true, {item, quantity}, {{QString(), 7, 2}, {QString(), 39, 2}, {QString(), 70, 2}}};
    if (auto r = common::fixedRecordRefusal(at, line, record)) return r;
    if (auto r = common::fixedNumberRefusal(at, line, item, true)) return r;
    const QString f = common::fixedText(line, flag);
    if (!f.trimmed().isEmpty() && f != QLatin1String("U"))
        return common::importRecordRefusal(at, QStringLiteral("Unit flag \"%1\" in column 69 is neither \"U\" nor a blank.").arg(f));
    return std::nullopt;
}

// An item line of a sales summary as the import takes it: the item number in columns 1-6, the
// quantity in 61-68 and the unit flag in 69 (0 for a line that ends before it). Kept this small, a
// large file's lines cost a fraction of its own size.
struct SummaryItem {
    double quantity = 0;
    long item = 0;
    quint32 line = 0; // of the file, from 0, for the description of an item not found
    char16_t flag = 0;
};
SummaryItem summaryItem(const QString& line, qsizetype at)
{
    const long item = wholeField(line.mid(0, 6));
    const double quantity = numberField(line.mid(60, 8));
    const QString flag = line.mid(68, 1);
    return {quantity, item, quint32(at), flag.isEmpty() ? char16_t(0) : flag.front().unicode()};
}

// Why a header or item record of the broker file cannot be read, naming its field: a date that is no
// day MMDDYY, a unit cost of anything but its six digits, a number or quantity that is none, a UPC of
// more than digits (a line shifted by a column shows in one of them). Nothing when it can be read.
std::optional<QString> brokerRecordRefusal(const common::ImportPlace& at, const QString& line)
{
    if (line.startsWith(u'A')) {
        static const common::FixedField date{QStringLiteral("Date"), 18, 6};
        const QString d = common::fixedText(line, date);
        if (!headerDateOf(d))
            return common::importRecordRefusal(
                at, QStringLiteral("Date \"%1\" in columns 18 to 23 is no date written MMDDYY.").arg(d.trimmed()));
        return std::nullopt;
    }
    if (auto r = itemRecordRefusal(at, line)) return r;
    static const common::FixedField upc{QStringLiteral("UPC"), 2, 11}, cost{QStringLiteral("Unit cost"), 44, 6},
        number{QStringLiteral("Number"), 52, 6}, quantity{QStringLiteral("Quantity"), 58, 5};
    static const common::FixedRecord record{
        0, true, {upc, {QStringLiteral("Description"), 13, 25}, {QStringLiteral("Vendor item"), 38, 6}, cost,
                  {QStringLiteral("Unit"), 50, 2}, number, quantity}};
    if (auto r = common::fixedRecordRefusal(at, line, record)) return r;
    const QString written = common::fixedText(line, upc).trimmed();
    if (!written.isEmpty() && !common::isAllDigits(written))
        return common::importRecordRefusal(
            at, QStringLiteral("UPC \"%1\" in columns 2 to 12 is not a number.").arg(written));
    const QString c = common::fixedText(line, cost);
    if (c.size() != 6 || !common::isAllDigits(c))
        return common::importRecordRefusal(
            at, QStringLiteral("Unit cost \"%1\" in columns 44 to 49 is not six digits.").arg(c.trimmed()));
    if (auto r = common::fixedNumberRefusal(at, line, number, true)) return r;
    return common::fixedNumberRefusal(at, line, quantity, false);
}

// The lines of an import file; nothing, once told, for a file that is no whole text.
std::optional<common::ExchangeLines> importLines(Interaction& ui, const QString& path, const QString& dataFolder)
{
    const auto source = common::OpenedImport::open(path, dataFolder);
    if (const auto& refusal = source.refusal()) {
        ui.message(*refusal, kImportTitle, Buttons::Ok, Icon::Critical);
        return std::nullopt;
    }
    if (source.missing()) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(path));
    if (!source.isOpen())
        throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(path));
    // A file an editor saved as UTF-8 (it begins with the mark) is read as the text it holds, each
    // character in its one column; any other is Windows-1252, a byte the code page leaves undefined
    // read as "?".
    const QByteArray read = source.readAll();
    QByteArray bytes = common::hasUtf8Mark(read) ? common::withoutUtf8Mark(read)
                                                 : files::toCp1252(files::fromCp1252(read));
    if (const auto damaged = common::importTextRefusal(QFileInfo(path).fileName(), bytes)) {
        ui.message(*damaged, kImportTitle, Buttons::Ok, Icon::Critical);
        return std::nullopt;
    }
    return common::ExchangeLines(std::move(bytes));
}

struct BrokerPO {
    long vendor = 0;
    QString reference;
    QDate date;
    std::vector<db::Row> lines; // without their PO number
};

// Why a line of the broker file cannot be read, noting in `records` whether it is a header or item
// record; nothing for a line that can, or that is no record.
std::optional<QString> brokerLineRefusal(const common::ImportPlace& at, const QString& line, bool& records)
{
    const QString kind = line.trimmed().left(1);
    if (!line.startsWith(kind) && (kind == u'A' || kind == u'B'))
        return common::importRecordRefusal(
            at, QStringLiteral("The record kind \"%1\" is not in column 1: the line is shifted.").arg(kind));
    if (!line.startsWith(u'A') && !line.startsWith(u'B')) return std::nullopt;
    records = true;
    return brokerRecordRefusal(at, line);
}

// The POs of a broker file as its lines are read: a header of a known vendor starts one and its item
// records become its lines; the items of an unknown vendor's header are passed over.
struct BrokerRead {
    std::vector<BrokerPO> pos;
    QStringList vendorsNotFound; // the brokers of the headers that make no PO, to be told
    QString warnings;
    int problems = 0;
    bool found = false;

    void add(db::Database& main, const QString& line)
    {
        if (line.startsWith(u'A')) {
            const QString broker = line.mid(1, 6).trimmed();
            const QString reference = line.mid(7, 10).trimmed();
            const QString date = line.mid(17, 6);
            if (!warnings.isEmpty()) warnings += kBrokerLineEnd;
            warnings += broker + u' ' + reference + u' ' + date.mid(0, 2) + u'/' + date.mid(2, 2) + u'/' +
                        date.mid(4, 2) + u' ' + line.mid(23, 10);
            const auto vendor =
                main.first(QStringLiteral("SELECT Primary_Vendor FROM Vendor WHERE V_Broker = :b "
                                          "ORDER BY Primary_Vendor"),
                           {{QStringLiteral(":b"), broker}});
            found = vendor.has_value();
            if (!found) {
                vendorsNotFound << broker;
                ++problems;
                return;
            }
            pos.push_back({rowValue::whole(*vendor, QStringLiteral("Primary_Vendor")),
                           reference,
                           headerDate(date),
                           {}});
        } else if (line.startsWith(u'B') && found) {
            const QString upc = line.mid(1, 11).trimmed();
            const QString description = line.mid(12, 25).trimmed();
            const QString vendorItem = line.mid(37, 6).trimmed();
            const double cost = wholeField(line.mid(43, 6)) / 100.0;
            const QString unit = line.mid(49, 2);
            wholeField(line.mid(51, 6));
            const double quantity = numberField(line.mid(57, 5));
            BrokerPO& po = pos.back();
            const auto item = importItem(main, po.vendor, vendorItem, upc);
            if (!item) {
                ++problems;
                warnings += kBrokerLineEnd + vendorItem + u' ' + description + u' ' + upc +
                            QStringLiteral(" - Item Not Found");
                return;
            }
            po.lines.push_back(
                db::Row{{QStringLiteral("Item_Number"), item->value(QStringLiteral("Item_Number"))},
                        {QStringLiteral("Description"), item->value(QStringLiteral("Description"))},
                        {QStringLiteral("Line_Number"), qlonglong(po.lines.size() + 1)},
                        {QStringLiteral("Quantity_Ordered"), quantity},
                        {QStringLiteral("Pack"), 1},
                        {QStringLiteral("Size"), unit},
                        {QStringLiteral("Cost"), cost}});
        }
    }
};
} // namespace

QString poImportPattern(std::int16_t poImportFormat)
{
    return poImportFormat != 0 ? QStringLiteral("*.*") : QStringLiteral("*SalesSummary.po");
}

QStringList poImportFiles(const QString& folder, std::int16_t poImportFormat)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) throw Error(76, QStringLiteral("Path not found"));
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (poImportFormat != 0 || name.endsWith(QLatin1String("SalesSummary.po"), Qt::CaseInsensitive))
            names << name;
    return names;
}

std::int32_t processPOData(Session& session, const QString& path,
                           const std::function<void(const QString&)>& showWarnings)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    const QString fileName = QFileInfo(path).fileName();
    // A damaged file is refused before anything is asked or told: it makes no PO at all.
    const auto read = importLines(ui, path, session.settings.dataFolder);
    if (!read) return 0;
    const common::ExchangeLines& lines = *read;
    // One pass over the lines: each is checked and, while the file has passed every check so far, read
    // into its PO. Nothing is told or written before the whole file has passed; a failure of the
    // reading waits until then too, so a refusal further on is what the user hears of.
    QStringList refused;
    bool records = false;
    BrokerRead file;
    std::exception_ptr unread;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        if (const auto r = brokerLineRefusal({fileName, i + 1}, line, records)) {
            refused << *r;
            continue;
        }
        if (!refused.isEmpty() || unread) continue;
        try {
            file.add(main, line);
        } catch (...) {
            unread = std::current_exception();
        }
    }
    if (!refused.isEmpty()) {
        ui.message(refused.join(kBrokerLineEnd), kImportTitle, Buttons::Ok, Icon::Critical);
        return 0;
    }
    if (!records) {
        ui.message(common::importNothingText(fileName), kImportTitle, Buttons::Ok);
        return 0;
    }
    for (const QString& broker : file.vendorsNotFound)
        ui.message(QStringLiteral("Vendor ") + broker + QStringLiteral(" not found. Could not create PO."),
                   kImportTitle, Buttons::Ok);
    if (unread) std::rethrow_exception(unread);
    // Numbers first: a cancelled counter prompt makes no PO.
    std::vector<long> numbers;
    for (std::size_t i = 0; i < file.pos.size(); ++i) {
        const auto number = getPONumber(session);
        if (!number) return 0;
        numbers.push_back(*number);
    }
    {
        db::Transaction t(main);
        for (std::size_t i = 0; i < file.pos.size(); ++i) {
            POScreenState state;
            const BrokerPO& po = file.pos[i];
            createPOHeader(main, state, numbers[i], po.vendor, po.reference, po.date);
            for (db::Row line : po.lines) {
                line.set(QStringLiteral("PO_Number"), qlonglong(numbers[i]));
                main.insert(QStringLiteral("PO_Detail"), line);
            }
        }
        t.commit();
    }
    if (file.problems != 0 && showWarnings) showWarnings(file.warnings);
    const auto made = std::int32_t(file.pos.size());
    ui.message(made == 1 ? QStringLiteral("1 PO was created")
                         : QStringLiteral("%1 POs were created").arg(made),
               kImportTitle, Buttons::Ok);
    return made;
}

std::int32_t processPODataKX(Session& session, POScreenState& state, const QString& path)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    const QString fileName = QFileInfo(path).fileName();
    // A damaged file, or one with a quantity no line carries, is refused whole before anything is
    // asked or added: it puts no line on the PO.
    const auto read = importLines(ui, path, session.settings.dataFolder);
    if (!read) return 0;
    const common::ExchangeLines& lines = *read;
    if (lines.size() < 6) throw Error(62, QStringLiteral("Input past end of file"));
    // The item lines are taken as they are checked, each decoded once. A line that fails to read stops
    // the import there, once the lines before it are on the PO.
    std::vector<SummaryItem> summary;
    std::exception_ptr unread;
    {
        const common::ImportField quantity = common::lineQuantityField(QStringLiteral("Quantity"));
        QStringList refused;
        for (qsizetype i = 6; i < lines.size(); ++i) {
            const QString line = lines[i];
            const QString head = line.left(5);
            if (head == QLatin1String("SKU #") || head == QLatin1String("TOTAL") || line.trimmed().isEmpty())
                continue;
            const QString written = line.mid(60, 8).trimmed();
            const common::ImportPlace at{fileName, i + 1};
            bool number = false;
            const double value = written.toDouble(&number);
            if (const auto r = summaryLineRefusal(at, line))
                refused << *r;
            else if (const auto r = number ? common::importValueRefusal(at, quantity, written, value) : std::nullopt)
                refused << *r;
            else if (!common::isPlainNumber(written))
                refused << common::importRecordRefusal(
                    at, QStringLiteral("Quantity \"%1\" is not a number.").arg(written));
            else if (refused.isEmpty() && !unread) {
                try {
                    summary.push_back(summaryItem(line, i));
                } catch (...) {
                    unread = std::current_exception();
                }
            }
        }
        if (!refused.isEmpty()) {
            ui.message(refused.join(kBrokerLineEnd), kImportTitle, Buttons::Ok, Icon::Critical);
            return 0;
        }
    }
    QString prompt;
    for (int i = 0; i < 6; ++i)
        prompt += lines[i] + kBrokerLineEnd;
    if (ui.message(prompt + QStringLiteral("OK to process items ?"), QStringLiteral("Process PO Import File"),
                   Buttons::YesNo) != Answer::Yes)
        return 0;
    std::int32_t imported = 0;
    double total = 0;
    for (const SummaryItem& s : summary) {
        const QString flag = s.flag != 0 ? QString(QChar(s.flag)) : QString();
        if (!items::loadItem(main, std::int32_t(s.item))) {
            const QString description = lines[s.line].mid(8, 30).trimmed();
            ui.message(QStringLiteral("Item Number Not Found\r\n\r\n") + QString::number(s.item) + u' ' +
                           description + QStringLiteral(" Qty=") + value::numberText(s.quantity) + flag,
                       kImportTitle, Buttons::Ok);
            continue;
        }
        PoLineInputs in;
        in.dChar = flag.trimmed();
        in.createFromPOFile = true;
        state.dChar = in.dChar;
        addNewItem(session, state, s.item, s.quantity, in);
        ++imported;
        total += s.quantity;
    }
    if (unread) std::rethrow_exception(unread);
    if (ui.message(
            QStringLiteral("PO Items Imported =%1\r\nTotal Quantity =%2\r\n\r\nOK to delete import file ?")
                .arg(imported)
                .arg(value::numberText(total)),
            kImportTitle, Buttons::YesNo, Icon::None, Answer::No) == Answer::Yes) {
        QFile::remove(path);
        ui.message(QStringLiteral("Import file was deleted."), kImportTitle, Buttons::Ok);
    } else {
        ui.message(QStringLiteral("Import file was NOT deleted."), kImportTitle, Buttons::Ok,
                   Icon::Exclamation);
    }
    return imported;
}

} // namespace kx::purchasing
