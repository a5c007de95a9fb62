/*
 * Moves item rows between the database and the item screen, whose entries arrive as field names
 * with loosely typed values. applySavingSteps tidies those entries in place; the save functions do
 * not call it, so it has to run before them. The saves convert each entry by its field's type,
 * then go through one writer that updates by item number alone or compares with the row as it was
 * read. Conversion finishes before anything is written, so an entry that fails leaves the row
 * untouched.
 */
#include "items/item_record.h"

#include "common/money.h"
#include "items/items_data.h"
#include "platform/convert.h"

#include <cmath>

namespace kx::items
{

namespace
{
// Builds the item catalogue once, on the first call, and keeps it for the life of the program, so
// the pointers fieldDef returns into it stay valid.
const db::TableDef& inventoryDef()
{
    static const data::Catalogue c = [] {
        data::Catalogue own;
        registerItemData(own);
        return own;
    }();
    return *c.find(data::DbKind::Main, QStringLiteral("Inventory"));
}

const db::FieldDef* fieldDef(const QString& name)
{
    for (const db::FieldDef& f : inventoryDef().fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// Null stays null for every type, and a bool becomes -1 or 0 before the field type is looked at.
// After that the type decides what empty means: text and memo fields keep an empty string, while
// date and number fields store null.
QVariant stored(const db::FieldDef& f, const QVariant& entry)
{
    if (entry.isNull()) return {};
    if (entry.typeId() == QMetaType::Bool) return entry.toBool() ? -1 : 0;
    const QString text = entry.toString();
    switch (f.type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return text.isNull() ? QStringLiteral("") : text; // emptied, not unknown
    case db::FieldType::Date: {
        if (text.trimmed().isEmpty()) return {};
        const auto d = value::toDate(text);
        if (!d) throw Error(3421, QStringLiteral("Data type conversion error."));
        return d->toString(Qt::ISODate);
    }
    case db::FieldType::YesNo:
        return value::toNumber(entry).value_or(0) != 0 ? -1 : 0;
    // Treats the remaining types as numbers. An entry of 2.5 stays 2.5 in a currency field, but a
    // Long field stores 2, and 3.5 becomes 4.
    default: {
        if (text.trimmed().isEmpty()) return {};
        const auto n = value::toNumber(entry);
        if (!n) throw Error(3421, QStringLiteral("Data type conversion error."));
        // A whole-number field takes a fraction rounded half to even, on every engine alike.
        if (f.type == db::FieldType::Byte || f.type == db::FieldType::Integer || f.type == db::FieldType::Long)
            return value::toLong(*n);
        return *n;
    }
    }
}

// The boxes whose text becomes the text of their leading number, by field.
const char* const numberBoxes[] = {"CaseWeight",     "CaseCount",   "Item_Number", "Sales_Category",
                                   "I_Field02",      "Price_Class", "Location",    "Pack",
                                   "Primary_Vendor", "Sequence",    "UnitOunces",  "CaseDiscount_Pct",
                                   "DepositAmount",  "Cig_Sticks"};
const char* const centBoxes[] = {"Price1",  "Price2",  "Price3",        "Price4",    "Retail1",
                                 "Retail2", "Retail3", "Unit_Upcharge", "Unit_Price"};
} // namespace

bool isNumberField(const QString& field)
{
    const db::FieldDef* f = fieldDef(field);
    return f && f->type != db::FieldType::Text && f->type != db::FieldType::Memo &&
           f->type != db::FieldType::Date && f->type != db::FieldType::YesNo;
}

std::optional<db::Row> loadItem(db::Database& main, std::int32_t itemNumber)
{
    return main.first(QStringLiteral("SELECT * FROM Inventory WHERE Item_Number = :n"),
                      {{QStringLiteral(":n"), itemNumber}});
}

std::optional<db::Row> firstItem(db::Database& main)
{
    const QVariant n = main.scalar(QStringLiteral("SELECT MIN(Item_Number) FROM Inventory"));
    if (n.isNull()) return std::nullopt;
    return loadItem(main, value::toLong(n));
}

namespace
{
// Returns 0 without touching the database when there is nothing to write, so 0 does not by itself
// mean the item is gone. With asRead the result is a fixed 1, since a conflict leaves updateAsRead
// by exception.
int writeItemRow(db::Database& main, const QString& table, std::int32_t itemNumber, const db::Row& values,
                 const db::Row* asRead)
{
    if (values.size() == 0) return 0;
    const db::Row key{{QStringLiteral("Item_Number"), itemNumber}};
    if (!asRead) return main.update(table, key, values);
    // Only the fields about to be written are compared, so a change elsewhere to another field of
    // the item does not block this save. A field missing from asRead is written without a
    // comparison.
    db::Row read;
    for (const QString& field : values.names())
        if (asRead->contains(field)) read.set(field, asRead->value(field));
    main.updateAsRead(table, key, read, values);
    return 1;
}

// The entries in their fields' stored types.
db::Row storedItemValues(const QHash<QString, QVariant>& entries)
{
    db::Row values;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        const db::FieldDef* f = fieldDef(it.key());
        if (!f)
            throw Error(err::ItemNotFound,
                        QStringLiteral("Item not found in this collection: %1").arg(it.key()));
        if (f->name == QLatin1String("Item_Number")) continue; // the key is never edited here
        values.set(f->name, stored(*f, it.value()));
    }
    return values;
}
} // namespace

int saveItemFields(db::Database& main, std::int32_t itemNumber, const QHash<QString, QVariant>& entries,
                   const db::Row* asRead)
{
    return writeItemRow(main, QStringLiteral("Inventory"), itemNumber, storedItemValues(entries), asRead);
}

int saveItemFields(db::Database& main, std::int32_t itemNumber, const QHash<QString, QVariant>& entries,
                   db::ShownRecord& shown)
{
    const db::Row values = storedItemValues(entries);
    // The date of the last price change is a stamp of this change, whoever stamped it before.
    db::Row asRead;
    // Copies the shown row without Date_LastChange. writeItemRow compares only fields present in
    // asRead, so leaving the stamp out lets it be overwritten even if another workstation set it
    // meanwhile.
    for (int i = 0; i < shown.row().size(); ++i)
        if (shown.row().names()[i].compare(QLatin1String("Date_LastChange"), Qt::CaseInsensitive) != 0)
            asRead.set(shown.row().names()[i], shown.row().values()[i]);
    const int written = writeItemRow(main, QStringLiteral("Inventory"), itemNumber, values, &asRead);
    // Reached only when the write did not throw, so after a conflict shown still holds the old
    // values and the next save is compared with those.
    shown.stored(values);
    return written;
}

int saveExpandedPrices(db::Database& main, std::int32_t itemNumber, const QHash<QString, QVariant>& entries,
                       const db::Row* asRead)
{
    // One currency definition serves all levels, since only its type is used. Field names are not
    // looked up here, unlike in storedItemValues, so the caller must pass real columns.
    static const db::FieldDef price{QStringLiteral("Price10"), db::FieldType::Currency};
    db::Row values;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        values.set(it.key(), stored(price, it.value()));
    return writeItemRow(main, QStringLiteral("Inventory_ExpandPrice"), itemNumber, values, asRead);
}

QString onHandText(const QVariant& onHand, const QVariant& unitsOnHand)
{
    const double items = value::toNumber(onHand).value_or(0);
    const double units = value::toNumber(unitsOnHand).value_or(0);
    QString text = QStringLiteral("On Hand: ") + value::numberText(items);
    if (units != 0) text += QStringLiteral(" / ") + value::numberText(units);
    return text;
}

std::optional<std::int32_t> itemNumberFromText(const QString& text)
{
    if (!value::isNumeric(text)) return std::nullopt;
    const double d = value::toDouble(text);
    // The range test must come before the cast, because converting a double outside the int32
    // range is undefined. "12.5" fails the floor test; the lowest value let through is
    // -2147483647.
    if (d != std::floor(d) || std::abs(d) > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(d);
}

double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
    bool point = false;
    bool digit = false;
    for (; i < n; ++i) {
        // Digits outside ASCII satisfy isDigit as well, so the extra test ends the number at them.
        if (text[i].isDigit() && text[i].unicode() < 128) {
            digit = true;
        } else if (text[i] == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digit) return 0;
    return text.mid(start, i - start).toDouble();
}

std::optional<std::uint64_t> upcKey(const QVariant& code)
{
    const QString text = code.toString().trimmed();
    // Nineteen digits cannot overflow: the largest such number, just under 10^19, is below the
    // unsigned 64-bit limit of about 1.8 * 10^19, while twenty digits could exceed it.
    if (text.isEmpty() || text.size() > 19) return std::nullopt;
    std::uint64_t n = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c.unicode() - '0');
    }
    return n;
}

QStringList upcTexts(std::uint64_t code)
{
    const QString bare = QString::number(code);
    QStringList texts;
    // Code 12345 gives eleven texts, from "12345" at width 5 to "000000000012345" at width 15.
    for (qsizetype width = bare.size(); width <= 15; ++width)
        texts << bare.rightJustified(width, QLatin1Char('0'));
    return texts;
}

std::pair<QString, db::Params> upcInCondition(const QString& field, std::uint64_t code)
{
    QStringList marks;
    db::Params params;
    for (const QString& text : upcTexts(code)) {
        const QString mark = QStringLiteral(":c%1").arg(text.size());
        marks << mark;
        params.emplace_back(mark, text);
    }
    return {field + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'), params};
}

bool sameUpc(const QVariant& a, const QVariant& b)
{
    const auto x = upcKey(a);
    // Two codes that are both empty or not all digits do not match, because x must hold a number
    // first.
    return x && x == upcKey(b);
}

void applySavingSteps(QHash<QString, QVariant>& entries, const Settings& settings)
{
    // An emptied number box becomes the text of 0 here, so a save that follows stores 0 and not
    // null.
    for (const char* name : numberBoxes) {
        const QString key = QString::fromLatin1(name);
        if (entries.contains(key))
            entries[key] = value::numberText(leadingNumber(entries.value(key).toString()));
    }
    for (const char* name : centBoxes) {
        const QString key = QString::fromLatin1(name);
        if (entries.contains(key)) entries[key] = value::numberText(common::roundCents(entries.value(key)));
    }
    for (int i = 1; i <= 6; ++i) {
        // Pads the level to two digits, giving P01MU to P06MU.
        const QString key = QStringLiteral("P%1MU").arg(i, 2, 10, QLatin1Char('0'));
        if (entries.contains(key) && !value::isNumeric(entries.value(key)))
            entries[key] = QStringLiteral("0");
    }
    const QString msa = QStringLiteral("MSA_Description");
    if (settings.useMsaDescription && entries.contains(msa) &&
        entries.value(msa).toString().trimmed().isEmpty())
        entries[msa] = entries.value(QStringLiteral("Description"));
}

} // namespace kx::items

namespace kx::items
{
std::optional<db::Row> itemPromotion(db::Database& main, std::int32_t itemNumber)
{
    return main.first(QStringLiteral("SELECT * FROM Inventory_Promotion WHERE Item_Number = :n"),
                      {{QStringLiteral(":n"), itemNumber}});
}

// Only an update: without a promotion row nothing is written, and no count comes back to tell the
// caller. The values bypass stored(), so the flag is turned into -1 or 0 here.
void saveItemPromotion(db::Database& main, std::int32_t itemNumber, const ItemPromotionFields& fields)
{
    main.update(QStringLiteral("Inventory_Promotion"), {{QStringLiteral("Item_Number"), itemNumber}},
                {{QStringLiteral("Promotion"), fields.promotion},
                 {QStringLiteral("MSA_Promotion_Code"), fields.msaCode},
                 {QStringLiteral("MSA_Component"), fields.msaComponent ? -1 : 0}});
}
} // namespace kx::items
