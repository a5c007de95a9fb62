#pragma once

// The marks of a list of values written into a statement ("VALUES (?, ?), ..."), shared by the batch
// writes and reads.

#include "db/db.h"

#include <QString>
#include <QVariant>

#include <algorithm>

namespace kx::db::detail
{

// Rows for one statement: a few hundred keeps both engines well inside their limits on marks.
inline int rowsPerStatement(int marksPerRow)
{
    constexpr int kMarksPerStatement = 4000;
    constexpr int kMostRows = 500;
    return std::max(1, std::min(kMostRows, kMarksPerStatement / std::max(1, marksPerRow)));
}

// The values of a VALUES list carry no type on a server: each mark says what it holds.
inline QString typedMark(const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        return QStringLiteral("CAST(? AS BIGINT)");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    default:
        // A text of any length: a cast to a sized type would cut a longer one (a memo) without a word.
        return QStringLiteral("CAST(? AS TEXT)");
    }
}

// The mark for a value of a field of this type, whatever the value of the list's first row holds (a
// Null, or an amount that reads back as a whole number, would otherwise type the whole column).
inline QString fieldMark(FieldType type, const QVariant& v)
{
    switch (type) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
    case FieldType::BigInt:
    case FieldType::YesNo:
        return QStringLiteral("CAST(? AS BIGINT)");
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
        return QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    case FieldType::Text:
    case FieldType::Memo:
        return QStringLiteral("CAST(? AS TEXT)");
    case FieldType::Date:
        break;
    }
    return typedMark(v);
}

} // namespace kx::db::detail
