#pragma once

#include "platform/convert.h"
#include "platform/currency.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/variant_peek.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// A row's fields read into plain values for typed structs. Null reads as 0, False,
// empty text or an invalid date, the natural reading where a field was never filled in.
namespace kx::rowValue
{

// The number an engine's value holds when it is one of the kinds the engines give (64-bit whole
// numbers, doubles, and ints bound by the program), finite; nothing otherwise, and the general
// conversion decides. Read straight from the value: Qt's conversion between types costs more than
// the rest of a field's reading.
inline std::optional<double> storedNumber(const QVariant& v)
{
    double d;
    switch (variant::typeId(v)) {
    case QMetaType::LongLong: d = static_cast<double>(*static_cast<const qlonglong*>(v.constData())); break;
    case QMetaType::Int: return static_cast<double>(*static_cast<const int*>(v.constData()));
    case QMetaType::Double: d = *static_cast<const double*>(v.constData()); break;
    default: return std::nullopt;
    }
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

inline std::int32_t whole(const QVariant& v)
{
    if (variant::isNull(v)) return 0;
    switch (variant::typeId(v)) {
    case QMetaType::Int: return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong: {
        const qlonglong n = *static_cast<const qlonglong*>(v.constData());
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(n);
        break;
    }
    default: break;
    }
    return value::toLong(v, 0);
}
inline double number(const QVariant& v)
{
    if (variant::isNull(v)) return 0;
    if (const auto d = storedNumber(v)) return *d;
    return value::toDouble(v);
}
inline Currency money(const QVariant& v)
{
    if (variant::isNull(v)) return Currency();
    if (const auto d = storedNumber(v)) return value::toCurrency(*d);
    return value::toCurrency(v);
}
inline std::int32_t whole(const db::Row& r, const QString& field)
{
    return whole(r.value(field));
}
inline double number(const db::Row& r, const QString& field)
{
    return number(r.value(field));
}
inline bool flag(const QVariant& v)
{
    return !variant::isNull(v) && number(v) != 0;
}
inline bool flag(const db::Row& r, const QString& field)
{
    return flag(r.value(field));
}
inline Currency money(const db::Row& r, const QString& field)
{
    return money(r.value(field));
}
inline QString text(const QVariant& v)
{
    if (variant::isNull(v)) return QString();
    if (variant::typeId(v) == QMetaType::QString) return variant::as<QString>(v);
    return v.toString();
}
inline QString text(const db::Row& r, const QString& field)
{
    return text(r.value(field));
}
// The field as value::toText writes it (a number without trailing zeros, a date as M/d/yyyy); Null
// reads as empty text.
inline QString asText(const db::Row& r, const QString& field)
{
    return value::toText(r.value(field));
}
inline QDate date(const db::Row& r, const QString& field)
{
    const QVariant v = r.value(field);
    return variant::isNull(v) ? QDate() : value::toDate(v).value_or(QDate());
}

// Where each of a fixed list of names sits in the rows of one result, found once per result rather
// than by name at every row: a reader called for row after row of the same query keeps one of these.
// The rows of a result share their names; a row of other names is looked at anew.
class FieldPlaces
{
public:
    explicit FieldPlaces(std::initializer_list<QLatin1String> names) : m_wanted(names) {}
    // Where each name sits in row's values, in the order of the names; -1 for a name the row lacks.
    const QList<qsizetype>& of(const db::Row& row)
    {
        const QStringList& names = row.names();
        if (names.constData() != m_names.constData() || names.size() != m_names.size()) {
            m_names = names; // kept, so the names looked at cannot give way to others at the same place
            m_at.clear();
            for (const QLatin1String& wanted : m_wanted) {
                qsizetype found = -1;
                for (qsizetype n = 0; n < names.size() && found < 0; ++n)
                    if (names[n].compare(wanted, Qt::CaseInsensitive) == 0) found = n;
                m_at.push_back(found);
            }
        }
        return m_at;
    }
    // The value of the i-th name in row; nullptr when the row has no such field.
    const QVariant* at(const db::Row& row, qsizetype i)
    {
        const qsizetype place = of(row)[i];
        return place < 0 ? nullptr : &row.values()[place];
    }
    // The same for a field the row must have: 3265 naming it otherwise.
    const QVariant& value(const db::Row& row, qsizetype i)
    {
        if (const QVariant* v = at(row, i)) return *v;
        throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(m_wanted[i]));
    }

private:
    QList<QLatin1String> m_wanted;
    QStringList m_names;
    QList<qsizetype> m_at;
};

// The same for readers that name their fields as they go rather than in one list: the place of each
// name (a literal of the code, known by its address) is found at the first row of a result and kept
// for the rows that share its names.
class NamedPlaces
{
public:
    // The value of field in row: 3265 naming it when the row has no such field.
    const QVariant& value(const db::Row& row, const char* field)
    {
        const QStringList& names = row.names();
        if (names.constData() != m_names.constData() || names.size() != m_names.size()) {
            m_names = names; // kept, so the names looked at cannot give way to others at the same place
            std::fill(m_slots.begin(), m_slots.end(), Slot{});
            m_used = 0;
        }
        Slot* slot = slotOf(field);
        if (!slot->field) {
            if (2 * (m_used + 1) > m_slots.size()) {
                grow();
                slot = slotOf(field);
            }
            slot->field = field;
            ++m_used;
            const QLatin1String wanted(field);
            for (qsizetype n = 0; n < names.size() && slot->at < 0; ++n)
                if (names[n].compare(wanted, Qt::CaseInsensitive) == 0) slot->at = n;
        }
        if (slot->at >= 0) return row.values()[slot->at];
        row.value(QLatin1String(field)); // refuses the name
        static const QVariant none;
        return none;
    }

private:
    // The places by the address of the name, in a table of open addressing at most half full: a
    // reader asks for some forty fields a row, and a look-up here is a few instructions.
    struct Slot {
        const char* field = nullptr;
        qsizetype at = -1;
    };
    Slot* slotOf(const char* field)
    {
        if (m_slots.empty()) return &m_empty;
        const std::size_t mask = m_slots.size() - 1;
        const std::uint64_t spread = reinterpret_cast<std::uintptr_t>(field) * 0x9E3779B97F4A7C15ULL;
        std::size_t i = static_cast<std::size_t>(spread >> 32) & mask;
        while (m_slots[i].field && m_slots[i].field != field)
            i = (i + 1) & mask;
        return &m_slots[i];
    }
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        for (const Slot& s : old)
            if (s.field) *slotOf(s.field) = s;
    }
    QStringList m_names;
    std::vector<Slot> m_slots; // a power of two long
    std::size_t m_used = 0;
    Slot m_empty;              // what an empty table finds: a name not looked at yet
};

// A field a check turns into a number, a date or a yes/no value: empty stops the check with error 94
// naming the field and what it belongs to.
inline QVariant needed(const db::Row& r, const char* field, const QString& what)
{
    const QVariant v = r.value(QString::fromLatin1(field));
    if (variant::isNull(v))
        throw Error(94, QStringLiteral("Invalid use of Null: %1 of %2 is empty").arg(QLatin1String(field), what));
    return v;
}

} // namespace kx::rowValue
