#include "purchasing/po_import.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/text.h"
#include "db/batch_rows.h"
#include "db/row_values.h"
#include "items/item_pickers.h"
#include "items/item_record.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "purchasing/new_po.h"
#include "purchasing/po_item_entry.h"
#include "purchasing/po_lines.h"
#include "purchasing/po_wand.h"
#include "session/session.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <map>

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

// The lines of an import file; nothing, once told, for a file that is no whole text. `read` takes the file
// read, for its deletion.
std::optional<common::ExchangeLines> importLines(Interaction& ui, const QString& path, const QString& dataFolder,
                                                 files::FileRead* read = nullptr)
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
    if (read) *read = source.fileRead();
    const QByteArray all = source.readAll();
    QByteArray bytes = common::hasUtf8Mark(all) ? common::withoutUtf8Mark(all)
                                                : files::toCp1252(files::fromCp1252(all));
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

// A record of the broker file as read, before anything is looked up.
struct BrokerRecord {
    bool header = false;
    // A header: the broker, the reference and the date MMDDYY; the line of the warnings it starts.
    QString broker, reference, date, warning;
    // An item record: its fields, or why it cannot be read (thrown once the import reaches it).
    QString upc, description, vendorItem, unit;
    double cost = 0;
    double quantity = 0;
    std::exception_ptr unreadable;
};

BrokerRecord brokerRecord(const QString& line)
{
    BrokerRecord r;
    if (line.startsWith(u'A')) {
        r.header = true;
        r.broker = line.mid(1, 6).trimmed();
        r.reference = line.mid(7, 10).trimmed();
        r.date = line.mid(17, 6);
        r.warning = r.broker + u' ' + r.reference + u' ' + r.date.mid(0, 2) + u'/' + r.date.mid(2, 2) + u'/' +
                    r.date.mid(4, 2) + u' ' + line.mid(23, 10);
        return r;
    }
    r.upc = line.mid(1, 11).trimmed();
    r.description = line.mid(12, 25).trimmed();
    r.vendorItem = line.mid(37, 6).trimmed();
    r.unit = line.mid(49, 2);
    try {
        r.cost = wholeField(line.mid(43, 6)) / 100.0;
        wholeField(line.mid(51, 6));
        r.quantity = numberField(line.mid(57, 5));
    } catch (...) {
        r.unreadable = std::current_exception();
    }
    return r;
}

// An item as a PO line takes it.
struct FoundItem {
    QVariant number;
    QVariant description;
};

// The items of the item records, looked up a few hundred at a time: by the vendor's cross-reference,
// then by the vendor item number alone, then by UPC, each as one record's look-up would find it (the
// first by item number). A cross-reference to an item that is gone finds nothing. Each key's item is
// read by a subquery of its own, which the engines run through their indexes (a join of the keys
// would have a server hash every cross-reference row, its text compared without regard to case).
class BrokerItems
{
public:
    // For the record at place: its header's vendor, its vendor item number and its UPC.
    void want(std::size_t place, long vendor, const QString& vendorItem, const QString& upc)
    {
        m_wanted.push_back({place, vendor, vendorItem, upc});
    }
    void lookUp(db::Database& main)
    {
        std::map<std::size_t, qlonglong> numberOf; // record -> item number found
        std::vector<const Wanted*> byVendor, byAlpha, byUpc;
        for (const Wanted& w : m_wanted)
            (w.vendorItem.isEmpty() ? byUpc : byVendor).push_back(&w);
        {
            std::vector<QVariantList> keys;
            for (const Wanted* w : byVendor)
                keys.push_back({qlonglong(w->vendor), w->vendorItem});
            std::vector<bool> crossed(keys.size(), false);
            const QString first =
                QStringLiteral("(SELECT x.%1 FROM Inventory_Xref x WHERE x.Vendor = k.column2 "
                               "AND x.Vendor_Item = k.column3 ORDER BY x.Item_Number LIMIT 1)");
            db::forEachRowOfKeys(main,
                                 QStringLiteral("SELECT k.column1, ") + first.arg(QStringLiteral("Xref_ID")) +
                                     QStringLiteral(" AS xref, ") + first.arg(QStringLiteral("Item_Number")) +
                                     QStringLiteral(" AS item FROM %1 AS k"),
                                 keys, [&](std::size_t at, const db::Row& row) {
                                     if (row.isNull(QStringLiteral("xref"))) return;
                                     crossed[at] = true;
                                     // An empty item number reads as 0, as the record's look-up read it.
                                     numberOf[byVendor[at]->place] =
                                         row.value(QStringLiteral("item")).toLongLong();
                                 });
            for (std::size_t i = 0; i < byVendor.size(); ++i)
                if (!crossed[i]) byAlpha.push_back(byVendor[i]);
        }
        {
            std::vector<QVariantList> keys;
            for (const Wanted* w : byAlpha)
                keys.push_back({w->vendorItem});
            std::vector<bool> seen(keys.size(), false);
            db::forEachRowOfKeys(
                main,
                QStringLiteral("SELECT k.column1, (SELECT i.Item_Number FROM Inventory i WHERE "
                               "i.Vendor_ItemNumberAlpha = k.column2 ORDER BY i.Item_Number "
                               "LIMIT 1) AS item FROM %1 AS k"),
                keys, [&](std::size_t at, const db::Row& row) {
                    if (row.isNull(QStringLiteral("item"))) return;
                    seen[at] = true;
                    numberOf[byAlpha[at]->place] = row.value(QStringLiteral("item")).toLongLong();
                });
            for (std::size_t i = 0; i < byAlpha.size(); ++i)
                if (!seen[i]) byUpc.push_back(byAlpha[i]);
        }
        {
            // Every text a UPC's number can be stored as, each a key of its record: the lowest item of them.
            std::vector<QVariantList> keys;
            std::vector<std::size_t> placeOf;
            for (const Wanted* w : byUpc) {
                // A blank UPC names no item, as a blank vendor item number does not; the checks of the
                // file let nothing but digits through.
                const auto code = items::upcKey(w->upc);
                if (w->upc.isEmpty() || !code) continue;
                for (const auto& param : items::upcInCondition(QStringLiteral("Upc_Number"), *code).second) {
                    keys.push_back({param.second});
                    placeOf.push_back(w->place);
                }
            }
            db::forEachRowOfKeys(
                main,
                QStringLiteral("SELECT k.column1, (SELECT MIN(i.Item_Number) FROM Inventory i "
                               "WHERE i.Upc_Number = k.column2) AS item FROM %1 AS k"),
                keys, [&](std::size_t at, const db::Row& row) {
                    if (row.isNull(QStringLiteral("item"))) return;
                    const qlonglong n = row.value(QStringLiteral("item")).toLongLong();
                    const auto it = numberOf.find(placeOf[at]);
                    if (it == numberOf.end() || n < it->second) numberOf[placeOf[at]] = n;
                });
        }
        std::vector<QVariant> numbers;
        for (const auto& [place, n] : numberOf)
            numbers.push_back(n);
        QHash<qlonglong, FoundItem> items;
        db::forEachRowIn(
            main, QStringLiteral("SELECT Item_Number, Description FROM Inventory WHERE Item_Number IN (%1)"),
            numbers, [&](const db::Row& row) {
                const QVariant n = row.value(QStringLiteral("Item_Number"));
                items.insert(n.toLongLong(), FoundItem{n, row.value(QStringLiteral("Description"))});
            });
        for (const auto& [place, n] : numberOf)
            if (const auto it = items.constFind(n); it != items.constEnd()) m_found.emplace(place, *it);
    }
    const FoundItem* item(std::size_t place) const
    {
        const auto it = m_found.find(place);
        return it == m_found.end() ? nullptr : &it->second;
    }

private:
    struct Wanted {
        std::size_t place;
        long vendor;
        QString vendorItem, upc;
    };
    std::vector<Wanted> m_wanted;
    std::map<std::size_t, FoundItem> m_found;
};

// The POs of a broker file's records: a header of a known vendor starts one and its item records
// become its lines; the items of an unknown vendor's header are passed over. The first record that
// cannot be read ends the reading there.
struct BrokerRead {
    std::vector<BrokerPO> pos;
    QStringList vendorsNotFound; // the brokers of the headers that make no PO, to be told
    QString warnings;
    int problems = 0;
    std::exception_ptr unread;

    void read(db::Database& main, const std::vector<BrokerRecord>& records)
    {
        // The vendors of the brokers, then the items of the records the reading reaches.
        std::vector<QVariantList> brokers;
        std::vector<std::size_t> headerAt;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].header) {
                brokers.push_back({records[i].broker});
                headerAt.push_back(i);
            }
        std::map<std::size_t, long> vendorOf;
        db::forEachRowOfKeys(
            main,
            QStringLiteral("SELECT k.column1, (SELECT v.Primary_Vendor FROM Vendor v WHERE "
                           "v.V_Broker = k.column2 ORDER BY v.Primary_Vendor LIMIT 1) AS vendor "
                           "FROM %1 AS k"),
            brokers, [&](std::size_t at, const db::Row& row) {
                if (!row.isNull(QStringLiteral("vendor")))
                    vendorOf.emplace(headerAt[at], rowValue::whole(row, QStringLiteral("vendor")));
            });
        BrokerItems items;
        walk(records, vendorOf, [&](std::size_t i, long vendor) {
            items.want(i, vendor, records[i].vendorItem, records[i].upc);
        });
        items.lookUp(main);
        walk(records, vendorOf, [&](std::size_t i, long) {
            const BrokerRecord& r = records[i];
            BrokerPO& po = pos.back();
            const FoundItem* item = items.item(i);
            if (!item) {
                ++problems;
                warnings += kBrokerLineEnd + r.vendorItem + u' ' + r.description + u' ' + r.upc +
                            QStringLiteral(" - Item Not Found");
                return;
            }
            po.lines.push_back(db::Row{{QStringLiteral("Item_Number"), item->number},
                                       {QStringLiteral("Description"), item->description},
                                       {QStringLiteral("Line_Number"), qlonglong(po.lines.size() + 1)},
                                       {QStringLiteral("Quantity_Ordered"), r.quantity},
                                       {QStringLiteral("Pack"), 1},
                                       {QStringLiteral("Size"), r.unit},
                                       {QStringLiteral("Cost"), r.cost}});
        });
    }

private:
    // Goes through the records as the reading takes them, starting the POs and telling the headers
    // afresh each time; each item record it reaches goes to item with its vendor.
    void walk(const std::vector<BrokerRecord>& records, const std::map<std::size_t, long>& vendorOf,
              const std::function<void(std::size_t, long)>& item)
    {
        pos.clear();
        vendorsNotFound.clear();
        warnings.clear();
        problems = 0;
        unread = nullptr;
        std::optional<long> vendor;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const BrokerRecord& r = records[i];
            if (r.header) {
                if (!warnings.isEmpty()) warnings += kBrokerLineEnd;
                warnings += r.warning;
                const auto v = vendorOf.find(i);
                vendor = v == vendorOf.end() ? std::nullopt : std::optional<long>(v->second);
                if (!vendor) {
                    vendorsNotFound << r.broker;
                    ++problems;
                    continue;
                }
                pos.push_back({*vendor, r.reference, headerDate(r.date), {}});
            } else if (vendor) {
                if (r.unreadable) {
                    unread = r.unreadable;
                    return;
                }
                item(i, *vendor);
            }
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
    for (const QString& name : files::regularFiles(folder, {}, folder))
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
    std::vector<BrokerRecord> brokerRecords;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        if (const auto r = brokerLineRefusal({fileName, i + 1}, line, records)) {
            refused << *r;
            continue;
        }
        if (!refused.isEmpty()) continue;
        if (line.startsWith(u'A') || line.startsWith(u'B')) brokerRecords.push_back(brokerRecord(line));
    }
    if (!refused.isEmpty()) {
        ui.message(refused.join(kBrokerLineEnd), kImportTitle, Buttons::Ok, Icon::Critical);
        return 0;
    }
    if (!records) {
        ui.message(common::importNothingText(fileName), kImportTitle, Buttons::Ok);
        return 0;
    }
    // The vendors and items are looked up for all records at once; a failure of the look-up, as one
    // of the reading, is told once the vendors not found are.
    BrokerRead file;
    try {
        file.read(main, brokerRecords);
    } catch (...) {
        file.unread = std::current_exception();
    }
    for (const QString& broker : file.vendorsNotFound)
        ui.message(QStringLiteral("Vendor ") + broker + QStringLiteral(" not found. Could not create PO."),
                   kImportTitle, Buttons::Ok);
    if (file.unread) std::rethrow_exception(file.unread);
    // Numbers first: a cancelled counter prompt makes no PO.
    std::vector<long> numbers;
    for (std::size_t i = 0; i < file.pos.size(); ++i) {
        const auto number = getPONumber(session);
        if (!number) return 0;
        numbers.push_back(*number);
    }
    {
        // Every header and every line goes in a few statements: on a server one a row is what made
        // the import slow. A refused row rolls all of them back.
        db::Transaction t(main);
        std::map<QStringList, std::vector<QVariantList>> headers; // by the fields each row names
        const QStringList fields{QStringLiteral("PO_Number"),
                                 QStringLiteral("Item_Number"),
                                 QStringLiteral("Description"),
                                 QStringLiteral("Line_Number"),
                                 QStringLiteral("Quantity_Ordered"),
                                 QStringLiteral("Pack"),
                                 QStringLiteral("Size"),
                                 QStringLiteral("Cost")};
        std::vector<QVariantList> details;
        const POScreenState route;
        for (std::size_t i = 0; i < file.pos.size(); ++i) {
            const BrokerPO& po = file.pos[i];
            const db::Row header =
                newPOHeaderRow(routePOHeader(route, numbers[i], po.vendor, po.reference, po.date));
            headers[header.names()].push_back(header.values());
            for (const db::Row& line : po.lines) {
                QVariantList values{qlonglong(numbers[i])};
                for (qsizetype f = 1; f < fields.size(); ++f)
                    values << line.value(fields[f]);
                details.push_back(std::move(values));
            }
        }
        for (const auto& [names, rows] : headers)
            main.insertMany(QStringLiteral("PO_Header"), names, rows);
        main.insertMany(QStringLiteral("PO_Detail"), fields, details);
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
    files::FileRead fileRead;
    const auto read = importLines(ui, path, session.settings.dataFolder, &fileRead);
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
    // The items and their cross-reference rows for the PO's vendor are read for all lines at once, and
    // the new lines written together once every line has been through its checks and questions, in
    // one transaction: on a server a statement a line is what made the import slow. Receiving onto
    // the lines of a PO in confirmation takes each line as it comes: each reads what the one before
    // wrote.
    const bool together = !state.PO_CONFIRMATION_MODE;
    QHash<qlonglong, db::Row> itemRows;
    QHash<qlonglong, vendors::XrefRow> xrefs; // the first of each item
    {
        std::vector<QVariant> numbers;
        numbers.reserve(summary.size());
        for (const SummaryItem& s : summary)
            numbers.push_back(qlonglong(s.item));
        db::forEachRowIn(main, QStringLiteral("SELECT * FROM Inventory WHERE Item_Number IN (%1)"), numbers,
                         [&](const db::Row& row) {
                             itemRows.insert(row.value(QStringLiteral("Item_Number")).toLongLong(), row);
                         });
        if (together)
            db::forEachRowIn(
                main,
                QStringLiteral("SELECT Xref_ID, Item_Number, Vendor, Vendor_Item, Pack, BaseCost FROM "
                               "Inventory_Xref WHERE Vendor = ? AND Item_Number IN (%1) ORDER BY "
                               "Xref_ID"),
                numbers,
                [&](const db::Row& r) {
                    const qlonglong item = rowValue::whole(r, QStringLiteral("Item_Number"));
                    if (xrefs.contains(item)) return;
                    xrefs.insert(item, vendorXrefRowOf(r));
                },
                {qlonglong(state.currentVendor)});
    }
    const long lastLineBefore = state.lastLine;
    std::vector<db::Row> newLines;
    for (const SummaryItem& s : summary) {
        const QString flag = s.flag != 0 ? QString(QChar(s.flag)) : QString();
        const auto row = itemRows.constFind(qlonglong(s.item));
        if (row == itemRows.constEnd()) {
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
        if (!together) {
            addNewItem(session, state, s.item, s.quantity, in);
        } else if (withinLineLimits(ui, s.quantity, 0) && lineAllowed(ui, *row)) {
            // As addNewItem takes a line, its checks and questions in the same order.
            const auto xref = xrefs.constFind(qlonglong(s.item));
            if (auto line = newLineRow(session, state, *row, s.item, s.quantity, in,
                                       xref == xrefs.constEnd() ? std::nullopt
                                                                : std::optional<vendors::XrefRow>(*xref))) {
                newLines.push_back(std::move(*line));
                ++state.lastLine;
            }
        }
        ++imported;
        total += s.quantity;
    }
    if (!newLines.empty()) {
        try {
            db::Transaction t(main);
            db::insertRows(main, QStringLiteral("PO_Detail"), newLines);
            t.commit();
        } catch (...) {
            // None of the lines went in: the screen's count goes back with them.
            state.lastLine = lastLineBefore;
            throw;
        }
    }
    if (unread) std::rethrow_exception(unread);
    if (ui.message(
            QStringLiteral("PO Items Imported =%1\r\nTotal Quantity =%2\r\n\r\nOK to delete import file ?")
                .arg(imported)
                .arg(value::numberText(total)),
            kImportTitle, Buttons::YesNo, Icon::None, Answer::No) == Answer::Yes) {
        // Only while its name still leads to the file read: what was put there while the question stood
        // open stays.
        const files::RemovalOfRead removal = files::removeFileRead(fileRead);
        if (removal == files::RemovalOfRead::Removed || removal == files::RemovalOfRead::Gone)
            ui.message(QStringLiteral("Import file was deleted."), kImportTitle, Buttons::Ok);
        else
            ui.message(QStringLiteral("WARNING: %1 was not deleted: its name no longer leads to the file "
                                      "that was read, or it cannot be removed.")
                           .arg(path),
                       kImportTitle, Buttons::Ok, Icon::Exclamation);
    } else {
        ui.message(QStringLiteral("Import file was NOT deleted."), kImportTitle, Buttons::Ok,
                   Icon::Exclamation);
    }
    return imported;
}

} // namespace kx::purchasing
