/*
 * Loads customer rows, gives their fields as text and writes edits back. storedValue is the one
 * conversion from an edited value to what the column holds: customerEntryRefusal runs it as a
 * trial to word a message, and writeCustomerChanges runs it again to build the update. Saving goes
 * through writeCustomerChanges, which drops unchanged fields and hands updateAsRead the values
 * read earlier beside the new ones. The table definition decides how a field is converted and
 * compared.
 */
#include "customers/customer_record.h"

#include "common/table_hold.h"
#include "common/typed_numbers.h"
#include "customers/customers_data.h"
#include "platform/convert.h"

#include <cmath>

namespace kx::customers
{

using db::FieldType;
using db::Row;

namespace
{
const QString kTable = QStringLiteral("Customer");

// Gives null for a name the table does not define, and the callers differ on it: fieldText falls
// back to the plain text, customerEntryRefusal skips the field and writeCustomerChanges throws.
const db::FieldDef* fieldDef(const QString& name)
{
    for (const auto& f : customerTableDef().fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// Decides by field type whether an edit is a change: "1.50" equals 1.5 in a number field, and any
// non-zero yes/no value equals -1. Null and empty text are the same, but in a number or date field
// null differs from every value, so clearing a 0 is a change.
bool sameValue(const db::FieldDef& f, const QVariant& shown, const QVariant& stored)
{
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return shown.toString() == stored.toString(); // null shows as empty text
    case FieldType::Date:
        if (shown.isNull() || stored.isNull()) return shown.isNull() == stored.isNull();
        return value::toDate(shown) == value::toDate(stored);
    case FieldType::YesNo:
        return (value::toNumber(shown).value_or(0) != 0) == (stored.toInt() != 0);
    default:
        if (shown.isNull() || stored.isNull()) return shown.isNull() == stored.isNull();
        return value::toNumber(shown) == value::toNumber(stored);
    }
}

Error conversionError(const QString& field)
{
    return Error(3421, QStringLiteral("Data type conversion error. (%1)").arg(field));
}
} // namespace

db::RecordLock holdCustomerFile(db::Database& db)
{
    return common::holdTableShared(db, kTable);
}

// Throws Error when the value does not fit the field. Blank dates and numbers become null rather
// than 0, blank text stays text, and yes/no gives -1 or 0.
QVariant storedValue(const db::FieldDef& f, const QVariant& edited)
{
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        const QString text = edited.toString();
        // A size of 0 or less in the definition means a limit of 255; Memo fields are not limited
        // here.
        if (f.type == FieldType::Text && text.size() > (f.size > 0 ? f.size : 255))
            throw Error(3163,
                        QStringLiteral("The field is too small to accept the amount of data you attempted "
                                       "to add.  Try inserting or pasting less data. (%1)")
                            .arg(f.name));
        return text;
    }
    case FieldType::YesNo:
        if (edited.typeId() == QMetaType::Bool) return edited.toBool() ? -1 : 0;
        return value::toNumber(edited).value_or(0) != 0 ? -1 : 0;
    case FieldType::Date: {
        const QString text = edited.toString().trimmed();
        if (text.isEmpty()) return {};
        const auto date = value::toDate(text);
        if (!date) throw conversionError(f.name);
        return date->toString(Qt::ISODate);
    }
    default: {
        const QString text = edited.toString().trimmed();
        if (text.isEmpty()) return {};
        // Read as a clerk types an amount ("1,234.50"), or in any numeric form the engine took.
        auto number = common::typedAmount(text, {}, common::AmountSign::Minus, HUGE_VAL).value;
        if (!number) number = value::toNumber(text);
        if (!number) throw conversionError(f.name);
        if (f.type == FieldType::Currency || f.type == FieldType::Double || f.type == FieldType::Single)
            return value::toCurrency(*number).toDouble();
        return static_cast<qlonglong>(value::toLong(*number));
    }
    }
}

std::optional<Row> loadCustomer(db::Database& db, long number)
{
    return db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"),
                    {{QStringLiteral(":n"), static_cast<qlonglong>(number)}});
}

std::optional<long> firstCustomerNumber(db::Database& db)
{
    // MIN over an empty table still returns one row, holding NULL, which is how an empty file is
    // recognised.
    const QVariant n = db.scalar(QStringLiteral("SELECT MIN(C_Number) FROM Customer"));
    if (n.isNull()) return std::nullopt;
    return n.toLongLong();
}

bool customerExists(db::Database& db, long number)
{
    return db
        .first(QStringLiteral("SELECT C_Number FROM Customer WHERE C_Number = :n"),
               {{QStringLiteral(":n"), static_cast<qlonglong>(number)}})
        .has_value();
}

// saveShownCustomerField compares this text with the one its caller passes, so that one must
// follow the same formatting: 1 March 2026 is "03/01/26" and null is empty.
QString fieldText(const Row& row, const QString& field)
{
    if (!row.contains(field)) return {};
    const QVariant v = row.value(field);
    if (v.isNull()) return {};
    const db::FieldDef* f = fieldDef(field);
    if (f && f->type == FieldType::Date) {
        const auto d = value::toDate(v);
        return d ? d->toString(QStringLiteral("MM/dd/yy")) : v.toString();
    }
    if (f && f->type != FieldType::Text && f->type != FieldType::Memo) return value::toText(v);
    return v.toString();
}

std::optional<QString> customerEntryRefusal(const Row& edited,
                                            const std::function<QString(const QString& field)>& boxName)
{
    for (int i = 0; i < edited.size(); ++i) {
        const db::FieldDef* f = fieldDef(edited.names()[i]);
        if (!f) continue;
        try {
            // Only the exception matters here; the converted value is dropped. The first field
            // refused, in the order of edited, ends the search.
            storedValue(*f, edited.values()[i]);
        } catch (const Error&) {
            QString takes;
            switch (f->type) {
            case FieldType::Text:
                takes = QStringLiteral("at most %1 characters.").arg(f->size > 0 ? f->size : 255);
                break;
            case FieldType::Date:
                takes = QStringLiteral("a date such as 12/31/2026.");
                break;
            case FieldType::Currency:
            case FieldType::Double:
            case FieldType::Single:
                takes = QStringLiteral("an amount of at most 15 digits before the point, such as 1,234.50.");
                break;
            default:
                takes = QStringLiteral("a whole number up to 2,147,483,647.");
                break;
            }
            return boxName(f->name) + QStringLiteral(": enter ") + takes;
        }
    }
    return std::nullopt;
}

namespace
{
// The fields written, as stored.
Row writeCustomerChanges(db::Database& db, const Row& shown, const Row& edited)
{
    Row changes;
    Row asRead;
    for (int i = 0; i < edited.size(); ++i) {
        const QString& name = edited.names()[i];
        const db::FieldDef* f = fieldDef(name);
        if (!f)
            throw Error(err::ItemNotFound,
                        QStringLiteral("Item not found in this collection. (%1)").arg(name));
        const QVariant stored = storedValue(*f, edited.values()[i]);
        const QVariant before = shown.contains(name) ? shown.value(name) : QVariant();
        // The converted value is compared, not the typed one, so "1,234.50" entered over 1234.5
        // writes nothing.
        if (sameValue(*f, before, stored)) continue;
        changes.set(f->name, stored);
        // Holds only fields about to be written that the caller had read, so an unread field is
        // not passed on as if it had been null.
        if (shown.contains(name)) asRead.set(f->name, before);
    }
    if (changes.size() == 0) return changes;
    // The row is named by the number it was shown with, so shown must hold C_Number even when that
    // field is itself edited.
    db.updateAsRead(kTable, Row{{QStringLiteral("C_Number"), shown.value(QStringLiteral("C_Number"))}},
                    asRead, changes);
    return changes;
}
} // namespace

void saveCustomerChanges(db::Database& db, const Row& shown, const Row& edited)
{
    writeCustomerChanges(db, shown, edited);
}

void saveCustomerChanges(db::Database& db, db::ShownRecord& shown, const Row& edited)
{
    // The write runs first, as the argument, so shown is told of the new values only once it has
    // succeeded.
    shown.stored(writeCustomerChanges(db, shown.row(), edited));
}

void saveShownCustomerField(db::Database& db, long number, const QString& field, const QString& shownText,
                            const QVariant& typed)
{
    const auto shown = loadCustomer(db, number);
    if (!shown) throw db::ChangedElsewhere::deleted(kTable);
    // The row was just read again, so a field changed since it was shown stops the save instead of
    // being overwritten.
    if (fieldText(*shown, field) != shownText)
        throw db::ChangedElsewhere(kTable, {{field, shown->value(field)}});
    saveCustomerChanges(db, *shown, Row{{field, typed}});
}

} // namespace kx::customers
