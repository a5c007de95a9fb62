#include "stock/stamped_restore.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/text.h"
#include "db/batch_rows.h"
#include "db/row_values.h"
#include "platform/error.h"
#include "platform/files.h"
#include "stock/stock_movements.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace kx::stock
{

// ---- Stamped stock

std::vector<StateEntry> stampedStateEntries(db::Database& main)
{
    std::vector<StateEntry> out{{QStringLiteral("All States"), 0}};
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode"))) {
        const std::int32_t code = rowValue::whole(r, QStringLiteral("TaxCode"));
        out.push_back({QStringLiteral("%1 : ").arg(code, 2, 10, QLatin1Char('0')) +
                           rowValue::asText(r, QStringLiteral("TaxDescription")).trimmed(),
                       code});
    }
    return out;
}

std::vector<StampedRow> stampedRows(db::Database& main, std::optional<std::int32_t> taxCode)
{
    QString sql =
        QStringLiteral("SELECT s.Taxcode, t.TaxDescription, s.Item_Number, i.Description, i.Size, i.Pack, "
                       "s.Onhand FROM Inventory_Stamped s INNER JOIN Inventory i ON i.Item_Number = "
                       "s.Item_Number INNER JOIN TaxRates t ON t.TaxCode = s.Taxcode");
    db::Params p;
    if (taxCode) {
        sql += QStringLiteral(" WHERE s.Taxcode = :t");
        p.emplace_back(QStringLiteral(":t"), *taxCode);
    }
    std::vector<StampedRow> out;
    for (const db::Row& r :
         main.rows(sql + QStringLiteral(" ORDER BY s.Taxcode, i.Description, s.Item_Number"), p))
        out.push_back(
            {rowValue::whole(r, QStringLiteral("Taxcode")),
             rowValue::asText(r, QStringLiteral("TaxDescription")),
             rowValue::whole(r, QStringLiteral("Item_Number")),
             rowValue::asText(r, QStringLiteral("Description")), rowValue::asText(r, QStringLiteral("Size")),
             rowValue::number(r, QStringLiteral("Pack")), rowValue::number(r, QStringLiteral("Onhand"))});
    return out;
}

std::variant<double, StampedRefusal> stampedQuantity(const QString& text)
{
    if (text.trimmed().isEmpty())
        return StampedRefusal{QStringLiteral("Please enter a quantity (or zero)"),
                              QStringLiteral("Invalid Quantity")};
    bool ok = false;
    const double q = text.trimmed().toDouble(&ok);
    if (!ok)
        return StampedRefusal{QStringLiteral("Invalid Quantity "), QStringLiteral("Non-Nummeric Quantity")};
    return q;
}

std::optional<StampedRefusal> addStamped(db::Database& main, std::int32_t item, std::int32_t taxCode,
                                         double quantity)
{
    const StampedRefusal existing{
        QStringLiteral("Existing item was found in this state. Please adjust existing item "
                       "quantity"),
        QStringLiteral("Existing Item")};
    if (main.first(QStringLiteral("SELECT 1 FROM Inventory_Stamped WHERE Item_Number = :i AND Taxcode = :t"),
                   {{QStringLiteral(":i"), item}, {QStringLiteral(":t"), taxCode}}))
        return existing;
    try {
        main.insert(QStringLiteral("Inventory_Stamped"), {{QStringLiteral("Item_Number"), item},
                                                          {QStringLiteral("Taxcode"), taxCode},
                                                          {QStringLiteral("Taxclass"), 0},
                                                          {QStringLiteral("Onhand"), quantity}});
    } catch (const Error& e) {
        // Another workstation added the pair between the look and the insert: the key keeps it out.
        if (e.number() == err::DuplicateKey) return existing;
        throw;
    }
    return std::nullopt;
}

void adjustStamped(db::Database& main, std::int32_t item, std::int32_t taxCode, double change)
{
    main.execute(
        QStringLiteral("UPDATE Inventory_Stamped SET Onhand = COALESCE(Onhand, 0) + :q "
                       "WHERE Item_Number = :i AND Taxcode = :t"),
        {{QStringLiteral(":q"), change}, {QStringLiteral(":i"), item}, {QStringLiteral(":t"), taxCode}});
}

void deleteStamped(db::Database& main, std::int32_t item, std::int32_t taxCode)
{
    main.execute(QStringLiteral("DELETE FROM Inventory_Stamped WHERE Item_Number = :i AND Taxcode = :t"),
                 {{QStringLiteral(":i"), item}, {QStringLiteral(":t"), taxCode}});
}

// ---- Restore

const std::vector<RestoreKind>& restoreKinds()
{
    static const std::vector<RestoreKind> kinds{
        {QStringLiteral("RAZEZEZU TOB"), QStringLiteral("INV*.TOB"), RestoreLayout::Listing},
        {QStringLiteral("RAZEZEZU Combined"), QStringLiteral("INV*.PMC"), RestoreLayout::Listing},
        {QStringLiteral("RAZEZEZU"), QStringLiteral("INV*.PMM"), RestoreLayout::Listing},
        {QStringLiteral("ALL"), QStringLiteral("INV*.*"), RestoreLayout::Listing},
        {QStringLiteral("RAZEZEZU TOB (Full FIle)"), QStringLiteral("*.*"), RestoreLayout::FullFile}};
    return kinds;
}

namespace
{
// An item line as the manufacturer runs write it: of the listing, and the "BID" record of the full file.
const common::FixedField kListingItem{QStringLiteral("Item number"), 17, 14};
const common::FixedField kListingOnHand{QStringLiteral("On hand"), 87, 11};
const common::FixedRecord kListingLine{97,
                                       false,
                                       {{QStringLiteral("UPC"), 1, 14},
                                        kListingItem,
                                        {QStringLiteral("Description"), 33, 30},
                                        {QStringLiteral("Promotion text"), 65, 20},
                                        kListingOnHand},
                                       {{QString(), 15, 2}, {QString(), 31, 2}, {QString(), 63, 2}, {QString(), 85, 2}}};
const common::FixedField kFullItem{QStringLiteral("Item number"), 18, 14};
const common::FixedField kFullOnHand{QStringLiteral("On hand"), 251, 11};
const common::FixedRecord kFullLine{261, false, {kFullItem, {QStringLiteral("Description"), 32, 50}, kFullOnHand}};

bool fourteenDigits(const QString& text)
{
    return text.size() == 14 && common::isAllDigits(text);
}

// The on-hand figure as the runs write it: zero-filled digits with a decimal point and two decimals, a
// leading "-" when negative, filling its 11 columns.
bool onHandFigure(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    return text.size() == 11 && form.match(text).hasMatch();
}

bool isDigit(QChar c)
{
    return c.isDigit();
}

bool isMark(QChar c)
{
    return !c.isSpace();
}

struct FieldForm {
    const common::FixedField& field;
    bool (*holds)(const QString&); // the field's whole text is a value of its form
    bool (*partOf)(QChar);         // a character next to it would belong to the same value
};
const FieldForm kListingItemForm{kListingItem, fourteenDigits, isDigit};
const FieldForm kListingOnHandForm{kListingOnHand, onHandFigure, isMark};
const FieldForm kFullOnHandForm{kFullOnHand, onHandFigure, isMark};

// Whether the field's columns, moved by `by`, hold a value of its form and nothing of it runs on
// either side: the 14 digits of a total or of a longer number are no item number.
bool standsAt(const QString& line, const FieldForm& f, int by)
{
    const int from = f.field.start - 1 + by; // from 0
    if (from < 0 || from + f.field.width > line.size()) return false;
    if (!f.holds(line.mid(from, f.field.width))) return false;
    const int after = from + f.field.width;
    return (from == 0 || !f.partOf(line[from - 1])) && (after == line.size() || !f.partOf(line[after]));
}

// The columns where the field's value stands: its own, or one or two columns off either way.
std::optional<common::FixedField> foundField(const QString& line, const FieldForm& f)
{
    for (int by : {0, -1, 1, -2, 2})
        if (standsAt(line, f, by)) return common::FixedField{f.field.name, f.field.start + by, f.field.width};
    return std::nullopt;
}

QString span(const common::FixedField& f)
{
    return QStringLiteral("%1 to %2").arg(f.start).arg(f.end());
}

QString columns(const common::FixedField& f)
{
    return QStringLiteral("columns ") + span(f);
}

// Why a line that is no item line where its layout reads one still has an item line's shape, so that
// it is an item line damaged rather than a line to pass over: its item number one or two columns off,
// an on-hand figure in the runs' form at or near its place, or a record kind "BID" after blanks or in
// another case. Nothing for a line that can be no item line (a title, a total, a vendor line, the
// full file's other records).
std::optional<QString> damagedItemLine(const QString& line, bool listing)
{
    const FieldForm& onHand = listing ? kListingOnHandForm : kFullOnHandForm;
    if (listing) {
        // Not at its own columns, or the line would be an item line.
        if (const auto moved = foundField(line, kListingItemForm))
            return QStringLiteral("its item number stands at %1, not %2")
                .arg(columns(*moved), span(kListingItem));
    } else if (line.trimmed().startsWith(QLatin1String("BID"), Qt::CaseInsensitive)) {
        return QStringLiteral("its columns 1 to 3 hold \"%1\" in place of \"BID\"").arg(line.left(3));
    }
    if (const auto figure = foundField(line, onHand))
        return listing
                   ? QStringLiteral("it has an on-hand figure at %1, yet no item number of 14 digits at %2")
                         .arg(columns(*figure), columns(kListingItem))
                   : QStringLiteral("it has an on-hand figure at %1, yet does not begin with \"BID\"")
                         .arg(columns(*figure));
    return std::nullopt;
}

QString damagedLineRefusal(const common::ImportPlace& at, const QString& line, const QString& why)
{
    return common::importRecordRefusal(
        at, QStringLiteral("The line \"%1\" is an item line that cannot be read: %2.")
                .arg(line.trimmed().left(40), why));
}

// The item fields of the manufacturer's two credit lines, which carry no stock of any item (their
// on-hand figure is always 0): the run writes them in place of the credit items' own.
bool creditItemField(const QString& item)
{
    return item == QLatin1String("C7777777777777") || item == QLatin1String("T6666666666666");
}

// The one reading of an amount in these files: an item line's on-hand figure, a total. A plain
// number with two decimals at most ("-0000003.50" as the runs write it), blanks around it, in cents:
// exact, however many lines are summed. Nothing for any other text.
std::optional<qint64> cents(const QString& text)
{
    const QString t = text.trimmed();
    if (!common::isPlainNumber(t)) return std::nullopt;
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QString digits = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString part = point < 0 ? QString() : digits.mid(point + 1);
    // Sixteen digits before the point keep every sum of a file's lines within 64 bits.
    if (part.size() > 2 || whole.size() > 16) return std::nullopt;
    const qint64 c = whole.toLongLong() * 100 + part.leftJustified(2, QLatin1Char('0')).toLongLong();
    return negative ? -c : c;
}

QString centsText(qint64 c)
{
    const qint64 size = c < 0 ? -c : c;
    return QStringLiteral("%1%2.%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(size / 100)
        .arg(size % 100, 2, 10, QLatin1Char('0'));
}

// Why a total the file's writer wrote is not what the lines read add up to; nothing when it is. The
// writer totals the amounts it writes, in cents: any difference is a line lost, doubled or changed.
std::optional<QString> totalDisagreement(const QString& total, qint64 written, const QString& lines,
                                         qint64 read, const QString& why)
{
    const qint64 off = read - written;
    if (off == 0) return std::nullopt;
    return QStringLiteral("%1 is %2, yet %3 add up to %4 (%5 %6): %7.")
        .arg(total, centsText(written), lines, centsText(read), centsText(off < 0 ? -off : off),
             off < 0 ? QStringLiteral("less") : QStringLiteral("more"), why);
}

// The lines the listing's writer puts above its item lines: the title, the vendor line of an
// inventory-only run and the column heading.
bool listingHeading(const QString& line)
{
    return line.startsWith(QLatin1String("Date")) || line.startsWith(QLatin1String("    UPC")) ||
           line.startsWith(QLatin1String("SPECIAL: INVENTORY ONLY     Vendor:"));
}

// The listing's closing total line, "TOTAL INVENTORY:" and the on-hand stock of its item lines: the
// amount in cents.
std::optional<qint64> listingTotal(const QString& line)
{
    static const QString total = QStringLiteral("TOTAL INVENTORY: ");
    if (!line.startsWith(total)) return std::nullopt;
    return cents(line.mid(total.size()));
}

// The listings whose writer always ends them with that total line: the RAZEZEZU window's, of every
// program it writes (".PMM", ".PMC" of the combined file, ".AC" and ".PI"), whichever file kind lists
// them. The TOB window's listing (".TOB") has none: cut at a line end, it cannot be told from a whole
// one.
bool totalAlwaysWritten(const QString& fileName)
{
    for (const char* extension : {".PMM", ".PMC", ".AC", ".PI"})
        if (fileName.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) return true;
    return false;
}

// The records of the full file besides its item records and the total record that ends it.
bool fullFileRecord(const QString& line)
{
    for (const char* kind : {"HID", "SID", "PUR"})
        if (line.startsWith(QLatin1String(kind))) return true;
    return false;
}

// The TOT record's count of BID records, at columns 20 to 28 after the distributor and the week, and
// its total of the BID records' on-hand stock (after "003"). Its total quantity, of the PUR records,
// is the manufacturer's figure of the week's sales, which the restore writes nothing from.
const common::FixedField kTotalItemRecords{QStringLiteral("BID count"), 20, 9};
const common::FixedField kTotalOnHand{QStringLiteral("Total on hand"), 126, 15};

// The amount of a total field, or why the field holds none.
std::variant<qint64, QString> fieldAmount(const QString& line, const common::FixedField& f,
                                          const char* record)
{
    const QString text = common::fixedText(line, f);
    if (const auto c = cents(text); c && text.size() == f.width) return *c;
    return QStringLiteral("%1 \"%2\": the %3 record's columns %4 to %5 hold no amount.")
        .arg(f.name, text.trimmed(), QLatin1String(record))
        .arg(f.start)
        .arg(f.end());
}

// A listing line that starts as an item line: a UPC of digits (and blanks) in columns 1 to 14.
bool upcStart(const QString& line)
{
    const QString upc = line.left(14);
    bool digit = false;
    for (const QChar c : upc) {
        if (c.isDigit())
            digit = true;
        else if (c != QLatin1Char(' '))
            return false;
    }
    return digit;
}

// A listing line of a promotion number other than 000000 and its item's: a deal's content, whose stock
// is not the item's own.
bool promotionLine(const RestoreLine& l, RestoreLayout layout)
{
    return layout == RestoreLayout::Listing && l.promotion != 0 && l.promotion != l.item;
}

// The item whose stock the line restores, nothing for a line that restores none: a promotion line, a
// full file's item field beyond any item number.
std::optional<std::int32_t> restoredItem(const RestoreLine& l, RestoreLayout layout)
{
    if (!l.inRange || promotionLine(l, layout)) return std::nullopt;
    return l.item;
}

// What no two item lines of a file share: the item a line restores into, or for a line that restores
// none, the number its item field holds. That number is beyond any item a line restores into (a
// listing's promotion line holds its promotion number before the item's six digits, a full file's
// field beyond any item number is one), so a line of a deal is a second line only of the same deal.
qint64 lineKey(const RestoreLine& l, RestoreLayout layout)
{
    if (const auto into = restoredItem(l, layout)) return *into;
    return l.itemField.toLongLong();
}

// So many refusals name enough lines of a damaged file; the rest are counted, not kept.
constexpr int kRefusalsNamed = 20;

// What the reading of a file gathers, in either layout: the lines to restore, the refusals, the
// on-hand sum of the item lines read, and the line that names each item.
struct Reading {
    explicit Reading(QString name) : fileName(std::move(name)) {}

    QString fileName;
    RestoreFile out;
    qsizetype unnamed = 0; // the refusals beyond kRefusalsNamed
    qint64 onHand = 0;     // cents
    // Each item line's key (lineKey) and its place in out.lines: kept for every line of a file that
    // may hold a million, so a number and not the item field.
    QHash<qint64, std::int32_t> itemLines;
    std::optional<qsizetype> totalLine; // from 0

    common::ImportPlace at(qsizetype n) const { return {fileName, n + 1}; }
    void refuse(const QString& refusal)
    {
        if (out.refusals.size() < kRefusalsNamed)
            out.refusals << refusal;
        else
            ++unnamed;
    }
    RestoreFile finish()
    {
        if (unnamed > 0)
            out.refusals << QStringLiteral("%1 more lines of %2 cannot be read.").arg(unnamed).arg(fileName);
        // A file that yields no item line restores nothing: zeroing every item for it would lose the
        // stock.
        if (out.lines.empty() && out.refusals.isEmpty()) out.refusals << common::importNothingText(fileName);
        return std::move(out);
    }
};

// The listing's item line: its item field holds two zeros, the promotion number (columns 19 to 24)
// and the item number (25 to 30); the line restores into the item unless it is a promotion line.
void fillListingLine(RestoreLine& l, const QString& line)
{
    l.promotion = line.mid(18, 6).toInt();
    l.item = line.mid(24, 6).toInt();
    l.description = line.mid(32, 30).trimmed();
}

// The full file's BID record: the whole field is the item number looked up; one beyond any item
// number finds none.
void fillFullLine(RestoreLine& l, const QString& line)
{
    const qlonglong whole = l.itemField.toLongLong();
    l.inRange = whole <= std::numeric_limits<std::int32_t>::max();
    l.item = l.inRange ? static_cast<std::int32_t>(whole) : 0;
    l.description = line.mid(31, 50).trimmed();
}

// Where a layout's item line holds what the restore takes of it.
struct ItemLayout {
    RestoreLayout layout;
    const common::FixedField& item;
    const common::FixedField& onHand;
    const common::FixedRecord& record;
    const FieldForm& onHandForm;
    void (*fill)(RestoreLine&, const QString&); // the item, promotion and description of the line
};
const ItemLayout kListingItems{RestoreLayout::Listing, kListingItem,       kListingOnHand,
                               kListingLine,           kListingOnHandForm, fillListingLine};
const ItemLayout kFullItems{RestoreLayout::FullFile, kFullItem,   kFullOnHand, kFullLine,
                            kFullOnHandForm,         fillFullLine};

// The on-hand figure of an item line in cents, or nothing for a figure refused.
std::optional<qint64> onHandCents(Reading& r, const ItemLayout& k, const common::ImportPlace& at,
                                  const QString& line)
{
    if (auto refusal = common::fixedNumberRefusal(at, line, k.onHand, false)) {
        r.refuse(*refusal);
        return std::nullopt;
    }
    const QString text = common::fixedText(line, k.onHand);
    const auto onHand = cents(text);
    if (!onHand)
        r.refuse(common::importRecordRefusal(
            at, QStringLiteral("On hand \"%1\": the field's columns %2 to %3 hold more than two decimals, "
                               "and the runs write the stock in cents.")
                    .arg(text.trimmed())
                    .arg(k.onHand.start)
                    .arg(k.onHand.end())));
    return onHand;
}

// An item line (a BID record) read column by column, its on-hand figure added to the reading's sum, and
// the line to restore kept; nothing kept of a credit line or a line refused.
void readItem(Reading& r, const ItemLayout& k, qsizetype n, const QString& line)
{
    const common::ImportPlace at = r.at(n);
    // A record whose fields moved by a column or two inside it: named by the figure that moved.
    if (const auto figure = foundField(line, k.onHandForm); figure && figure->start != k.onHand.start) {
        r.refuse(damagedLineRefusal(
            at, line,
            QStringLiteral("its on-hand figure stands at %1, not %2").arg(columns(*figure), span(k.onHand))));
        return;
    }
    if (auto refusal = common::fixedRecordRefusal(at, line, k.record)) {
        r.refuse(*refusal);
        return;
    }
    const QString item = common::fixedText(line, k.item);
    if (creditItemField(item)) {
        // No item's stock, and the runs write it at 0: a figure on it is some item's stock moved there,
        // which the totals would count and no item would get back.
        const auto onHand = onHandCents(r, k, at, line);
        if (onHand && *onHand != 0)
            r.refuse(common::importRecordRefusal(
                at, QStringLiteral("On hand \"%1\": the credit line \"%2\" carries no item's stock, and "
                                   "the runs write it at 00000000.00.")
                        .arg(common::fixedText(line, k.onHand).trimmed(), item)));
        return;
    }
    if (!fourteenDigits(item)) {
        r.refuse(common::importRecordRefusal(
            at, QStringLiteral("Item number \"%1\": the field's columns %2 to %3 hold no 14 digits.")
                    .arg(item.trimmed(), QString::number(k.item.start), QString::number(k.item.end()))));
        return;
    }
    // The listing's item field is the SKU of six-digit promotion and item numbers, zero-filled to 14
    // digits: its first two columns, which the restore reads for nothing, are always "00".
    if (k.layout == RestoreLayout::Listing && !item.startsWith(QLatin1String("00"))) {
        r.refuse(common::importRecordRefusal(
            at, QStringLiteral("Item number \"%1\": the field's columns %2 and %3 hold \"%4\", and the runs "
                               "write \"00\" there.")
                    .arg(item)
                    .arg(k.item.start)
                    .arg(k.item.start + 1)
                    .arg(item.left(2))));
        return;
    }
    const auto onHand = onHandCents(r, k, at, line);
    if (!onHand) return;
    RestoreLine l;
    l.lineNumber = int(n + 1);
    l.itemField = item;
    k.fill(l, line);
    l.quantity = static_cast<double>(*onHand) / 100.0; // the nearest double to the figure, as written
    // The runs write an item (or a deal) once for each of its promotions, each time with its stock: a
    // second line of the same item and figure is that, taken once. A second line restoring into the same
    // item with another figure, in whatever form its field is written, is a line retyped, or another
    // item's line gone and its figure put there, which the totals need not show, and which of the two
    // holds the stock cannot be told.
    const qint64 key = lineKey(l, k.layout);
    if (const auto first = r.itemLines.constFind(key); first != r.itemLines.constEnd()) {
        const RestoreLine& earlier = r.out.lines[std::size_t(*first)];
        if (earlier.quantity == l.quantity) {
            l.sameAsLine = earlier.lineNumber;
            r.onHand += *onHand; // the writer's totals count every line it wrote
            r.out.doubled.push_back(std::move(l));
            return;
        }
        const QString figures = QStringLiteral("on hand %1 there and %2 here")
                                    .arg(centsText(std::llround(earlier.quantity * 100)), centsText(*onHand));
        r.refuse(common::importRecordRefusal(
            at, earlier.itemField == item
                    ? QStringLiteral("Item \"%1\" is on line %2 as well, %3: one of the two lines is "
                                     "changed, or holds another item's stock.")
                          .arg(item)
                          .arg(earlier.lineNumber)
                          .arg(figures)
                    : QStringLiteral("Item \"%1\" restores into item %2, as \"%3\" on line %4 does, %5: one "
                                     "of the two lines is changed, or holds another item's stock.")
                          .arg(item)
                          .arg(key)
                          .arg(earlier.itemField)
                          .arg(earlier.lineNumber)
                          .arg(figures)));
        return;
    }
    r.itemLines.insert(key, std::int32_t(r.out.lines.size()));
    r.onHand += *onHand;
    r.out.lines.push_back(std::move(l));
}

// The refusal of a line that is none of those the layout's writer writes.
QString unknownLineRefusal(const common::ImportPlace& at, const QString& line, bool listing)
{
    if (const auto why = damagedItemLine(line, listing)) return damagedLineRefusal(at, line, *why);
    if (listing && upcStart(line)) {
        // A UPC where an item line has it, yet no item number: the line moved or cut short.
        return common::fixedRecordRefusal(at, line, kListingLine)
            .value_or(common::importRecordRefusal(
                at, QStringLiteral("Item number \"%1\": the field's columns %2 to %3 hold no 14 digits.")
                        .arg(common::fixedText(line, kListingItem).trimmed(),
                             QString::number(kListingItem.start), QString::number(kListingItem.end()))));
    }
    return common::importRecordRefusal(
        at, listing ? QStringLiteral("The line \"%1\" is no item line, nor a heading or total line of the "
                                     "listing.")
                          .arg(line.trimmed().left(40))
                    : QStringLiteral("The line \"%1\" is no record of the file: it begins with none of "
                                     "\"HID\", \"BID\", \"SID\", \"PUR\" and \"TOT\".")
                          .arg(line.trimmed().left(40)));
}

// The listing: headings, its item lines, and the total line that ends it. Every line is one its
// writer writes, or nothing of the file is restored: a line of another shape may be an item line
// moved, cut or retyped, whose item would go to 0.
RestoreFile readListing(const common::ExchangeLines& lines, const QString& fileName)
{
    Reading r(fileName);
    qint64 total = 0;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n];
        if (line.trimmed().isEmpty()) continue;
        if (r.totalLine) {
            r.refuse(common::importRecordRefusal(
                r.at(n), QStringLiteral("The line \"%1\" follows the TOTAL INVENTORY line, which ends the "
                                        "listing.")
                             .arg(line.trimmed().left(40))));
            continue;
        }
        if (listingHeading(line)) continue;
        if (const auto amount = listingTotal(line)) {
            r.totalLine = n;
            total = *amount;
            continue;
        }
        const QString item = common::fixedText(line, kListingItem);
        if (!fourteenDigits(item) && !creditItemField(item)) {
            r.refuse(unknownLineRefusal(r.at(n), line, true));
            continue;
        }
        readItem(r, kListingItems, n, line);
    }
    if (r.out.refusals.isEmpty()) {
        // A listing cut short at a line end, or that lost an item line, reads line by line as a whole
        // one: its total shows it, and a listing whose writer always writes the total must have it.
        if (!r.totalLine && totalAlwaysWritten(fileName))
            r.refuse(common::importEndMarkRefusal(fileName, QStringLiteral("TOTAL INVENTORY:")));
        else if (r.totalLine)
            if (const auto why =
                    totalDisagreement(QStringLiteral("The TOTAL INVENTORY line's amount"), total,
                                      QStringLiteral("the on-hand figures of the item lines"), r.onHand,
                                      QStringLiteral("an item line is missing, doubled or changed")))
                r.refuse(common::importRecordRefusal(r.at(*r.totalLine), *why));
    }
    return r.finish();
}

// The TOT record's count of BID records and its total on hand, in cents. A field that holds none is
// refused, and the file with it, so its 0 here is never compared.
struct TotalRecord {
    qint64 itemRecords = 0;
    qint64 onHand = 0;
};
TotalRecord readTotalRecord(Reading& r, const common::ImportPlace& at, const QString& line)
{
    TotalRecord out;
    const QString count = common::fixedText(line, kTotalItemRecords);
    if (count.size() == kTotalItemRecords.width && common::isAllDigits(count))
        out.itemRecords = count.toLongLong();
    else
        r.refuse(common::importRecordRefusal(
            at, QStringLiteral("BID count \"%1\": the TOT record's columns 20 to 28 hold no count of 9 "
                               "digits.")
                    .arg(count.trimmed())));
    const auto amount = fieldAmount(line, kTotalOnHand, "TOT");
    if (const auto* why = std::get_if<QString>(&amount))
        r.refuse(common::importRecordRefusal(at, *why));
    else
        out.onHand = std::get<qint64>(amount);
    return out;
}

// The full file: its HID record, the BID records, the SID and PUR records, and the TOT record that
// counts and totals them and ends the file. The file is held to what the restore takes of it, the BID
// records: the PUR records restore nothing, and their total quantity, which the runs of earlier
// versions wrote as the rounded sum of the week's sales, guards no stock.
RestoreFile readFullFile(const common::ExchangeLines& lines, const QString& fileName)
{
    Reading r(fileName);
    qint64 itemRecords = 0;
    TotalRecord total;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n];
        if (line.trimmed().isEmpty()) continue;
        const common::ImportPlace at = r.at(n);
        if (r.totalLine) {
            r.refuse(common::importRecordRefusal(
                at, QStringLiteral("The line \"%1\" follows the TOT record, which ends the file.")
                        .arg(line.trimmed().left(40))));
            continue;
        }
        if (fullFileRecord(line)) continue;
        if (line.startsWith(QLatin1String("TOT"))) {
            r.totalLine = n;
            total = readTotalRecord(r, at, line);
            continue;
        }
        if (!line.startsWith(QLatin1String("BID"))) {
            r.refuse(unknownLineRefusal(at, line, false));
            continue;
        }
        ++itemRecords;
        readItem(r, kFullItems, n, line);
    }
    if (r.out.refusals.isEmpty()) {
        // A full file cut short, even just after a whole record, lacks its TOT record or counts more
        // BID records than it holds; one that lost a record and doubled another has totals other than
        // its records'.
        if (!r.totalLine) {
            r.refuse(common::importEndMarkRefusal(fileName, QStringLiteral("TOT")));
        } else {
            const common::ImportPlace at = r.at(*r.totalLine);
            if (total.itemRecords != itemRecords)
                r.refuse(common::importRecordRefusal(
                    at, QStringLiteral("The TOT record counts %1 BID records, yet the file holds %2: the "
                                       "file is cut short or joined to another.")
                            .arg(total.itemRecords)
                            .arg(itemRecords)));
            if (const auto why =
                    totalDisagreement(QStringLiteral("The TOT record's total on hand"), total.onHand,
                                      QStringLiteral("the on-hand figures of its BID records"), r.onHand,
                                      QStringLiteral("a BID record is missing, doubled or changed")))
                r.refuse(common::importRecordRefusal(at, *why));
        }
    }
    return r.finish();
}
} // namespace

RestoreFile readRestoreFile(const QByteArray& contents, RestoreLayout layout, const QString& fileName)
{
    if (auto nul = common::importTextRefusal(fileName, contents)) {
        RestoreFile out;
        out.refusals << *nul;
        return out;
    }
    // Every line end a file may have come with: CR LF as written, LF or CR alone after a copy. The lines
    // are read in place, one at a time.
    const common::ExchangeLines lines(common::withoutUtf8Mark(contents));
    return layout == RestoreLayout::Listing ? readListing(lines, fileName) : readFullFile(lines, fileName);
}

namespace
{
QSet<std::int32_t> itemNumbers(db::Database& main)
{
    QSet<std::int32_t> out;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Item_Number FROM Inventory")))
        out.insert(rowValue::whole(r, QStringLiteral("Item_Number")));
    return out;
}

QString targetField(RestoreTarget target)
{
    return target == RestoreTarget::QuarterEnding ? QStringLiteral("Inventory_Quarterly")
           : target == RestoreTarget::Counted     ? QStringLiteral("Inventory_Counted")
                                                  : QStringLiteral("Inventory_Onhand");
}
} // namespace

std::vector<RestoreNotice> restoreNotices(db::Database& main, const RestoreFile& file, RestoreLayout layout)
{
    const QSet<std::int32_t> items = itemNumbers(main);
    std::vector<RestoreNotice> out;
    // Both lists are in file order; the doubled lines are told where they stand.
    auto doubled = file.doubled.cbegin();
    const auto tellDoubledBefore = [&](int lineNumber) {
        for (; doubled != file.doubled.cend() && doubled->lineNumber < lineNumber; ++doubled)
            out.push_back({RestoreNotice::Kind::DoubledLine, *doubled});
    };
    for (const RestoreLine& l : file.lines) {
        tellDoubledBefore(l.lineNumber);
        if (!l.inRange || !items.contains(l.item))
            out.push_back({RestoreNotice::Kind::ItemNotFound, l});
        else if (promotionLine(l, layout))
            out.push_back({RestoreNotice::Kind::PromotionNotRestored, l});
    }
    tellDoubledBefore(std::numeric_limits<int>::max());
    return out;
}

db::RecordLock holdStockRestore(db::Database& main)
{
    return main.lockRecord(QStringLiteral("Inventory"), QStringLiteral("stock restore"));
}

void restoreInventory(db::Database& main, const RestoreFile& file, RestoreLayout layout, RestoreTarget target,
                      std::int32_t userNumber)
{
    const QString field = targetField(target);
    db::Transaction t(main);
    // The stock before the restore, for the movement rows of on-hand stock.
    QHash<std::int32_t, db::Row> before;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Item_Number, BaseCost, NetCost, AvgCost, Pack, "
                                                     "Inventory_Onhand FROM Inventory")))
        before.insert(rowValue::whole(r, QStringLiteral("Item_Number")), r);
    QHash<std::int32_t, double> restored;
    for (const RestoreLine& l : file.lines)
        if (const auto item = restoredItem(l, layout); item && before.contains(*item))
            restored.insert(*item, l.quantity); // one line an item, as the reading holds the file to
    // Every item takes its quantity of the file, and an item the file leaves out 0, in one pass a few
    // hundred items to a statement, with the movement rows together: on a server a statement an item
    // is what made the restore slow, and a pass of zeros before it wrote each restored row twice. A row
    // that holds its quantity already is left as it is (updateMany writes no unchanged row).
    std::vector<QVariantList> quantities;
    quantities.reserve(size_t(before.size()));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        quantities.push_back({qlonglong(it.key()), restored.value(it.key(), 0.0)});
    main.updateMany(QStringLiteral("Inventory"), QStringLiteral("Item_Number"), {field}, quantities);
    if (target == RestoreTarget::OnHand) {
        // On-hand stock changes only with its movement row.
        std::map<QString, std::vector<db::Row>> movements; // by table
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const double was = rowValue::number(it.value(), QStringLiteral("Inventory_Onhand"));
            const double now = restored.value(it.key(), 0.0);
            if (now == was) continue;
            const Movement m = countEntry(movedItemOf(it.value()), now - was, QDate::currentDate(),
                                          QStringLiteral("MSA Inventory Restore"), false, true, userNumber);
            movements[movementTable(m)].push_back(movementRow(m));
        }
        for (const auto& [table, rows] : movements)
            db::insertRows(main, table, rows);
    }
    t.commit();
}

} // namespace kx::stock
