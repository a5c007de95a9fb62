/*
 * Helpers that seed a Customer row, read one back and count a customer's rows in a named table.
 */
#pragma once

#include "support/test_world.h"

namespace kx::test
{

// A customer row with only the fields a test is about.
inline void addCustomerRow(TestWorld& w, long number, db::Row fields = {})
{
    fields.set(QStringLiteral("C_Number"), static_cast<qlonglong>(number));
    w.main().insert(QStringLiteral("Customer"), fields);
}

inline db::Row customerRow(TestWorld& w, long number)
{
    // The result is dereferenced unchecked, so the customer must exist.
    return *w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"),
                           {{QStringLiteral(":n"), static_cast<qlonglong>(number)}});
}

inline long long countOf(TestWorld& w, const QString& table, long number)
{
    // A placeholder can bind a value but not a table name, hence arg() for the table.
    return w.main()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_Number = :n").arg(table),
                {{QStringLiteral(":n"), static_cast<qlonglong>(number)}})
        .toLongLong();
}

} // namespace kx::test
