#pragma once

#include "platform/convert.h"
#include "platform/currency.h"
#include "platform/db.h"

#include <QDate>
#include <QString>
#include <cstdint>

// A row's fields read into plain values for the order area's typed structs. Null reads as 0, False,
// empty text or an invalid date, the natural reading where a field was never filled in.
namespace kx::orders::rowValue
{

inline std::int32_t whole(const db::Row& r, const QString& field)
{
    const QVariant v = r.value(field);
    return v.isNull() ? 0 : value::toLong(v, 0);
}
inline double number(const db::Row& r, const QString& field)
{
    const QVariant v = r.value(field);
    return v.isNull() ? 0 : value::toDouble(v);
}
inline bool flag(const db::Row& r, const QString& field)
{
    const QVariant v = r.value(field);
    return !v.isNull() && value::toDouble(v) != 0;
}
inline Currency money(const db::Row& r, const QString& field)
{
    const QVariant v = r.value(field);
    return v.isNull() ? Currency() : value::toCurrency(v);
}
inline QString text(const db::Row& r, const QString& field)
{
    const QVariant v = r.value(field);
    return v.isNull() ? QString() : v.toString();
}
inline QDate date(const db::Row& r, const QString& field)
{
    const QVariant v = r.value(field);
    return v.isNull() ? QDate() : value::toDate(v).value_or(QDate());
}

} // namespace kx::orders::rowValue
