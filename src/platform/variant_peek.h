#pragma once

#include <QMetaType>
#include <QVariant>

// What a value holds, read from the value itself. QVariant's isNull() and typeId() are calls into Qt,
// each a few lookups, and the data layer asks them of every field of every row it reads or writes;
// these give the same answers inline.
namespace kx::variant
{

// The type of v (QMetaType::UnknownType for no value), as v.typeId() gives it.
inline int typeId(const QVariant& v)
{
    const auto* iface = v.data_ptr().typeInterface();
    if (!iface) return QMetaType::UnknownType;
    if (const int id = iface->typeId.loadRelaxed()) return id;
    return v.typeId(); // a type not registered yet: Qt registers it
}

// Whether v is null, as v.isNull() says.
inline bool isNull(const QVariant& v)
{
    const auto& d = v.data_ptr();
    if (d.is_null) return true;
    const auto* iface = d.typeInterface();
    if (!iface) return true;
    if (iface->flags & QMetaType::IsPointer) return v.isNull();
    return false;
}

// The value of a v of type T (typeId(v) is T's).
template <class T> const T& as(const QVariant& v)
{
    return *static_cast<const T*>(v.constData());
}

} // namespace kx::variant
