#pragma once

#include "platform/error.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <ostream>

// Readable gtest failure messages for Qt values (found by argument-dependent lookup).
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    if (!v.isValid())
        *os << "null";
    else
        *os << v.typeName() << "(" << v.toString().toStdString() << ")";
}

namespace kx::common
{

// The number of the kx::Error that `f` throws (its description into `description`), or 0.
inline int errorOf(const std::function<void()>& f, QString* description = nullptr)
{
    try {
        f();
    } catch (const Error& e) {
        if (description) *description = e.description();
        return e.number();
    }
    return 0;
}

} // namespace kx::common
