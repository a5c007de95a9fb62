/*
 * Writes one order as two text files for the devices: a header record with the order's lines, and
 * an index from scannable codes to items. The order, its lines and all item codes are read first,
 * because the file name carries a line count and a cigarette mark. The lines are then walked once
 * more, each giving its order record and its index records together. createEPICK wraps this for
 * the user interface, turning an Error into a message and a false result.
 */
#include "picking/epick_export.h"

#include "common/text.h"
#include "picking/epick_files.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"

#include <QFile>
#include <QHash>

namespace kx::picking
{

namespace
{

// Each field is closed by the separator, the last one too: A and B give "A~B~".
QString record(const QStringList& fields)
{
    QString r;
    for (const QString& f : fields)
        r += f + QLatin1Char('~');
    return r;
}

// A scannable code as the devices read it: 9 and 11 characters get a leading "0".
QString scanCode(const QString& code)
{
    // An 11-character code grows to 12 and a 9-character one to 10; other lengths pass unchanged.
    return code.size() == 9 || code.size() == 11 ? QLatin1Char('0') + code : code;
}

// Null, blank and any number equal to zero, such as "000", count as no code. Text that is not
// numeric counts as one.
bool hasCode(const QVariant& v)
{
    if (v.isNull()) return false;
    const QString t = v.toString().trimmed();
    return !t.isEmpty() && !(value::isNumeric(t) && value::toDouble(t) == 0);
}

// Lines ended by CR LF, written as they come so that a failure keeps what went before: into a hidden
// new file of the folder (made following no link, so nothing planted at the name is written through or
// truncated), which takes the file's name when the export ends.
class RecordFile
{
public:
    explicit RecordFile(const QString& path) : m_file(files::FileWriter::asNamed(path)) {}
    ~RecordFile()
    {
        // An exception leaving a destructor would end the program, so an Error from finish has to
        // stop here.
        try {
            m_file->finish();
        } catch (const Error&) {
            // Told by the write that failed; the name keeps what it held.
        }
    }
    void write(const QString& line)
    {
        try {
            m_file->write(files::toCp1252(line + QStringLiteral("\r\n")));
        } catch (const Error&) {
            // Whatever the write's own error was, callers see a path error that names the file.
            throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + m_file->path());
        }
    }

private:
    std::unique_ptr<files::FileWriter> m_file;
};

} // namespace

QString ePickRouteField(const QVariant& truck)
{
    // Null or blank gives "RTE00", "R12" gives "R12__" and "ROUTE7" is cut to "ROUTE". The result
    // is five characters in each case, which the readers of the name rely on.
    const QString route = truck.isNull() ? QString() : truck.toString().trimmed();
    if (route.isEmpty()) return QStringLiteral("RTE00");
    return route.left(5).leftJustified(5, QLatin1Char('_'));
}

QString ePickStopField(const QVariant& stop)
{
    // Stop 7 becomes "0007"; right(4) holds a longer value to its last four characters.
    return common::zeroPadLeft(stop, 4).right(4);
}

QString ePickCustomerField(const QString& name)
{
    QString out;
    // "Joe's Café" becomes "Joes_Caf__": the apostrophe is dropped without using a place, the
    // blank and the accented letter turn into fill, and the end is padded to ten. Cutting comes
    // last, so dropped characters do not shorten the name.
    for (const QChar c : name.trimmed()) {
        if (c == QLatin1Char('\'')) continue;
        const bool kept = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('&') ||
                          c == QLatin1Char('-') || c == QLatin1Char('_');
        out += kept ? c : QLatin1Char('_');
    }
    return out.left(10).leftJustified(10, QLatin1Char('_'));
}

QString ePickBaseName(const EPickName& n)
{
    // The order and widths of these parts must match NameFields in epick_admin.cpp, which reads
    // them by position. The cigarette mark is expected at 43, so the order and date key starting
    // at 27 has to be 15 characters long.
    return QStringList{ePickRouteField(n.route),
                       ePickStopField(n.stop),
                       ePickCustomerField(n.customer),
                       common::zeroPadLeft(n.lineCount, 4),
                       ePickOrderDateKey(n.order, n.orderDate),
                       n.cigarettes ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QLatin1Char('.'));
}

EPickFiles createEPickFiles(db::Database& db, const QString& ePickPath, const QString& ePickSettings,
                            std::int32_t order)
{
    const db::Params o{{QStringLiteral(":o"), order}};
    // The left join keeps the header when its customer is gone. If no header is found, an empty
    // row stands in and the defaults apply, such as "RTE00" for the route.
    const db::Row h =
        db.first(
              QStringLiteral("SELECT h.C_Truck, h.C_Stop, h.Order_Date, c.C_Number, c.C_Name, c.C_Address, "
                             "c.C_City, c.C_State, c.C_Zip FROM Order_Header h LEFT JOIN Customer c ON "
                             "c.C_Number = h.C_Number WHERE h.Order_Number = :o"),
              o)
            .value_or(db::Row{});
    const std::vector<db::Row> lines = db.rows(
        QStringLiteral("SELECT Line_Number, Section, Location, Sales_Category, Price_Class, Item_Number, "
                       "Description, Size, Pack, Price, Retail, Quantity_Ordered, Delivery_Code FROM "
                       "Order_Detail WHERE Order_Number = :o ORDER BY Line_Number"),
        o);
    // The codes of every item of the order, read once: an order of a hundred lines would otherwise ask
    // the server twice a line.
    const QString ofOrder = QStringLiteral(
        " WHERE Item_Number IN (SELECT Item_Number FROM Order_Detail WHERE Order_Number = :o)");
    QHash<qint64, db::Row> codes;
    for (db::Row& r : db.rows(
             QStringLiteral("SELECT Item_Number, Upc_Number, RetailUPC, CaseUPC FROM Inventory") + ofOrder,
             o))
        codes.insert(rowValue::whole(r, QStringLiteral("Item_Number")), std::move(r));
    // An item can have several aliases, so each key holds a list; an item without any has no
    // entry.
    QHash<qint64, std::vector<db::Row>> aliases;
    for (db::Row& r : db.rows(
             QStringLiteral("SELECT Item_Number, UPC_Number, Status FROM Inventory_UPC_Alias") + ofOrder, o))
        aliases[rowValue::whole(r, QStringLiteral("Item_Number"))].push_back(std::move(r));
    const auto field = [](const db::Row& r, const char* name) {
        return rowValue::asText(r, QString::fromLatin1(name));
    };

    EPickName name;
    name.route = h.value(QStringLiteral("C_Truck"));
    name.stop = h.value(QStringLiteral("C_Stop"));
    name.customer = rowValue::text(h, QStringLiteral("C_Name"));
    name.order = order;
    name.orderDate = rowValue::date(h, QStringLiteral("Order_Date"));
    // This pass has to finish before the files are created, since its results are part of their
    // names. A single line of category 1 with a quantity is enough to set the cigarette mark.
    for (const db::Row& l : lines) {
        if (rowValue::number(l, QStringLiteral("Quantity_Ordered")) <= 0) continue;
        ++name.lineCount;
        if (rowValue::number(l, QStringLiteral("Sales_Category")) == 1) name.cigarettes = true;
    }
    const QString base = files::withSlash(ePickPath) + ePickBaseName(name);
    // Settings never given read as "0".
    const QString settings = ePickSettings.isEmpty() ? QStringLiteral("0") : ePickSettings;
    // OR1 needs both a cigarette line and settings that begin with "0", which empty settings do as
    // well. With settings "1" the same order becomes ORD but keeps the mark 1 in its name, and the
    // administrator then shows it as complete.
    const bool or1 = name.cigarettes && settings.left(1) == QLatin1String("0");
    EPickFiles out{base + (or1 ? QStringLiteral(".OR1") : QStringLiteral(".ORD")),
                   base + QStringLiteral(".IDX")};

    // Locals are destroyed in reverse order, so the index file is finished before the order file.
    // Keep this order of declaration if an order file is not to appear ahead of its index.
    RecordFile orderFile(out.orderFile);
    RecordFile indexFile(out.indexFile);
    const QString orderText = QString::number(order);
    orderFile.write(
        record({orderText, field(h, "C_Number"), field(h, "C_Name").trimmed(),
                field(h, "C_Address").trimmed(), field(h, "C_City").trimmed(), field(h, "C_State").trimmed(),
                field(h, "C_Zip").trimmed(), field(h, "C_Truck").trimmed(), field(h, "C_Stop"),
                value::formatDate(name.orderDate, QStringLiteral("mm/dd/yyyy"))}));
    for (const db::Row& l : lines) {
        const QString delivery = field(l, "Delivery_Code");
        // A line skipped here gets no index records either, as the rest of the loop body is passed
        // over.
        if (rowValue::number(l, QStringLiteral("Quantity_Ordered")) <= 0 || delivery == QLatin1String("D") ||
            delivery == QLatin1String("M"))
            continue;
        const QString item = field(l, "Item_Number");
        orderFile.write(record({orderText, field(l, "Line_Number"), field(l, "Section"), field(l, "Location"),
                                field(l, "Sales_Category"), field(l, "Price_Class"), item,
                                field(l, "Description"), field(l, "Size"), field(l, "Pack"),
                                field(l, "Price"), field(l, "Retail"), field(l, "Quantity_Ordered"), delivery,
                                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
        // A line without an item finds no codes, as its own look-up would have found none.
        const QVariant itemKey = l.value(QStringLiteral("Item_Number"));
        // The -1 is only a filler to look up with; the null tests below are what keep a line
        // without an item from matching.
        const qint64 number = itemKey.isNull() ? -1 : rowValue::whole(itemKey);
        if (const auto inv = codes.constFind(number); !itemKey.isNull() && inv != codes.constEnd()) {
            bool written = false;
            int kind = 0;
            // The column's place is the kind written: 0, 1 or 2. The counter rises for blank codes
            // too, so a CaseUPC is kind 2 even when it is the only code.
            for (const char* code : {"Upc_Number", "RetailUPC", "CaseUPC"}) {
                const QVariant v = inv->value(QString::fromLatin1(code));
                if (hasCode(v)) {
                    indexFile.write(
                        record({scanCode(v.toString().trimmed()), item, QString::number(kind), orderText}));
                    written = true;
                }
                ++kind;
            }
            // An item known to Inventory but without a usable code still gets one record, with
            // "-1" as its code. An item missing from Inventory gets none.
            if (!written)
                indexFile.write(record({QStringLiteral("-1"), item, QStringLiteral("0"), orderText}));
        }
        const auto itemAliases = aliases.constFind(number);
        // Aliases do not depend on the Inventory row, and their Status takes the place of the
        // kind.
        if (itemKey.isNull() || itemAliases == aliases.constEnd()) continue;
        for (const db::Row& a : *itemAliases) {
            if (!hasCode(a.value(QStringLiteral("UPC_Number")))) continue;
            indexFile.write(record({scanCode(field(a, "UPC_Number")), item, field(a, "Status"), orderText}));
        }
    }
    return out;
}

bool createEPICK(db::Database& db, Interaction& ui, const QString& ePickPath, const QString& ePickSettings,
                 std::int32_t order, int& ePickFileCount)
{
    // The count rises only once the export has returned, so a failed order is not counted.
    // Exceptions of types other than Error pass on to the caller.
    try {
        createEPickFiles(db, ePickPath, ePickSettings, order);
        ++ePickFileCount;
        return true;
    } catch (const Error& e) {
        tellEPickError(ui, e, QStringLiteral("Error Creating ePick File"));
        return false;
    }
}

} // namespace kx::picking
