#include "db/typed_columns.h"

#include <QHash>

#include <cmath>

namespace kx::db
{

namespace
{
enum class Kind { Whole, Number, Text, AsIs };

Kind kindOf(FieldType t)
{
    switch (t) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
    case FieldType::BigInt:
    case FieldType::YesNo:
        return Kind::Whole;
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
        return Kind::Number;
    case FieldType::Text:
    case FieldType::Memo:
        return Kind::Text;
    case FieldType::Date:
        break;
    }
    // A date may come as a QDate or as its text: it goes as it came, a Null one as a text.
    return Kind::AsIs;
}

void typeValue(Kind kind, QVariant& v)
{
    if (v.isNull()) {
        v = kind == Kind::Whole    ? QVariant(QMetaType::fromType<qlonglong>())
            : kind == Kind::Number ? QVariant(QMetaType::fromType<double>())
                                   : QVariant(QMetaType::fromType<QString>());
        return;
    }
    const int type = v.userType();
    const bool numeric = type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
                         type == QMetaType::ULongLong || type == QMetaType::Short ||
                         type == QMetaType::Bool || type == QMetaType::Double || type == QMetaType::Float;
    if (!numeric) return;
    if (kind == Kind::Number) {
        v = QVariant(v.toDouble());
    } else if (kind == Kind::Whole) {
        // A fraction stays one: the write rounds it as it rounds a single row's.
        const double d = v.toDouble();
        if (type == QMetaType::Bool)
            v = QVariant(qlonglong(v.toBool() ? -1 : 0));
        else if (std::trunc(d) == d && std::abs(d) < 9.2e18)
            v = QVariant(v.toLongLong());
    }
}
} // namespace

void typeColumns(Database& db, const QString& table, const QStringList& fields,
                 std::vector<QVariantList>& rows)
{
    QHash<QString, Kind> kinds;
    for (const FieldDef& f : db.fields(table))
        kinds.insert(f.name.toLower(), kindOf(f.type));
    for (qsizetype c = 0; c < fields.size(); ++c) {
        const auto found = kinds.constFind(fields[c].toLower());
        if (found == kinds.constEnd()) continue; // the write names it as unknown
        for (QVariantList& row : rows)
            if (c < row.size()) typeValue(*found, row[c]);
    }
}

} // namespace kx::db
