#pragma once

// The marks of a list of values written into a statement ("VALUES (?, ?), ..."), shared by the batch
// writes and reads.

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
        return QStringLiteral("CAST(? AS VARCHAR(255))");
    }
}

} // namespace kx::db::detail
