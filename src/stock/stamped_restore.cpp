#include "stock/stamped_restore.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/text.h"
#include "platform/error.h"
#include "db/row_values.h"
#include "stock/stock_movements.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <limits>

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
const common::FixedRecord kFullLine{261, true, {kFullItem, {QStringLiteral("Description"), 32, 50}, kFullOnHand}};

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
} // namespace

RestoreFile readRestoreFile(const QByteArray& contents, RestoreLayout layout, const QString& fileName)
{
    RestoreFile out;
    if (auto nul = common::importTextRefusal(fileName, contents)) {
        out.refusals << *nul;
        return out;
    }
    // Every line end a file may have come with: CR LF as written, LF or CR alone after a copy.
    const QStringList lines = common::exchangeLines(contents);
    const bool listing = layout == RestoreLayout::Listing;
    const common::FixedField& itemField = listing ? kListingItem : kFullItem;
    const common::FixedField& onHand = listing ? kListingOnHand : kFullOnHand;
    // A listing may carry lines of no form above its items (a vendor line) and below them (a total
    // line); one of them between item lines means the file is not what its writer wrote.
    std::optional<int> heading, formless; // the first above the items, the first after an item line
    bool itemLines = false;
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (line.startsWith(QLatin1String("Date")) || line.trimmed().isEmpty() ||
            line.startsWith(QLatin1String("    UPC")))
            continue;
        const common::ImportPlace at{fileName, n + 1};
        const QString item = common::fixedText(line, itemField);
        if (listing ? !fourteenDigits(item) : !line.startsWith(QLatin1String("BID"))) {
            // Passed over, an item line out of its columns would leave its item at 0.
            if (const auto why = damagedItemLine(line, listing)) {
                out.refusals << damagedLineRefusal(at, line, *why);
            } else if (listing) {
                std::optional<int>& first = itemLines ? formless : heading;
                if (!first) first = n;
            }
            continue;
        }
        itemLines = true;
        if (formless) {
            out.refusals << common::importRecordRefusal(
                {fileName, *formless + 1}, QStringLiteral("The line \"%1\" is no item line, yet item lines follow it.")
                                               .arg(lines[*formless].trimmed().left(40)));
            formless.reset();
        }
        if (auto r = common::fixedRecordRefusal(at, line, listing ? kListingLine : kFullLine)) {
            out.refusals << *r;
            continue;
        }
        // A record whose fields moved by a column inside it, which the columns it leaves free let by.
        if (const auto figure = foundField(line, listing ? kListingOnHandForm : kFullOnHandForm);
            figure && figure->start != onHand.start) {
            out.refusals << damagedLineRefusal(at, line,
                                               QStringLiteral("its on-hand figure stands at %1, not %2")
                                                   .arg(columns(*figure), span(onHand)));
            continue;
        }
        if (!fourteenDigits(item)) {
            out.refusals << common::importRecordRefusal(
                at, QStringLiteral("Item number \"%1\": the field's columns %2 to %3 hold no 14 digits.")
                        .arg(item.trimmed(), QString::number(itemField.start), QString::number(itemField.end())));
            continue;
        }
        if (auto r = common::fixedNumberRefusal(at, line, onHand, false)) {
            out.refusals << *r;
            continue;
        }
        RestoreLine l;
        l.lineNumber = n + 1;
        l.itemField = item;
        l.quantity = common::fixedText(line, onHand).trimmed().toDouble();
        if (listing) {
            l.promotion = line.mid(18, 6);
            l.item = line.mid(24, 6).toInt();
            l.description = line.mid(32, 30).trimmed();
        } else {
            // The whole field is the item number looked up; one beyond any item number finds none.
            const qlonglong whole = item.toLongLong();
            l.inRange = whole <= std::numeric_limits<std::int32_t>::max();
            l.item = l.inRange ? static_cast<std::int32_t>(whole) : 0;
            l.description = line.mid(31, 50).trimmed();
        }
        out.lines.push_back(std::move(l));
    }
    // A file that yields no item line restores nothing: zeroing every item for it would lose the stock.
    if (out.lines.empty() && out.refusals.isEmpty()) {
        out.refusals << (heading ? common::importRecordRefusal(
                                       {fileName, *heading + 1},
                                       QStringLiteral("The line \"%1\" is no item line, and the file holds "
                                                      "none.")
                                           .arg(lines[*heading].trimmed().left(40)))
                                 : common::importNothingText(fileName));
        return out;
    }
    if (formless)
        for (int n = *formless; n < lines.size(); ++n)
            if (!lines[n].trimmed().isEmpty())
                out.unreadable << QStringLiteral("Line %1: %2").arg(n + 1).arg(lines[n].trimmed().left(40));
    return out;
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

bool promotionLine(const RestoreLine& l, RestoreLayout layout)
{
    if (layout != RestoreLayout::Listing || l.promotion == QLatin1String("000000")) return false;
    bool ok = false;
    const int promotion = l.promotion.toInt(&ok);
    return !(ok && promotion == l.item);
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
    for (const RestoreLine& l : file.lines) {
        if (!l.inRange || !items.contains(l.item))
            out.push_back({RestoreNotice::Kind::ItemNotFound, l});
        else if (promotionLine(l, layout))
            out.push_back({RestoreNotice::Kind::PromotionNotRestored, l});
    }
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
    main.execute(QStringLiteral("UPDATE Inventory SET %1 = 0").arg(field));
    QHash<std::int32_t, double> restored;
    for (const RestoreLine& l : file.lines)
        if (l.inRange && before.contains(l.item) && !promotionLine(l, layout))
            restored.insert(l.item, l.quantity); // last wins
    db::Statement set(main, QStringLiteral("UPDATE Inventory SET %1 = :q WHERE Item_Number = :i").arg(field));
    for (auto it = restored.cbegin(); it != restored.cend(); ++it) {
        set.bind(QStringLiteral(":q"), it.value()).bind(QStringLiteral(":i"), it.key());
        set.exec();
    }
    if (target == RestoreTarget::OnHand) {
        // On-hand stock changes only with its movement row.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const double was = rowValue::number(it.value(), QStringLiteral("Inventory_Onhand"));
            const double now = restored.value(it.key(), 0.0);
            if (now == was) continue;
            appendCountEntry(main, movedItemOf(it.value()), now - was, QDate::currentDate(),
                             QStringLiteral("MSA Inventory Restore"), false, true, userNumber);
        }
    }
    t.commit();
}

} // namespace kx::stock
