#pragma once

#include "db/db.h"

#include <QByteArrayView>
#include <QVariant>
#include <functional>
#include <vector>

struct sqlite3_stmt;

// Rows read for a check that looks at every value of a large table (an import's file): each value is
// looked at as the engine holds it, and a QVariant is made of it only when asked for.
namespace kx::db
{

struct HeldValue {
    enum class Kind : quint8 { Null, Whole, Number, Text, Blob, Variant };
    Kind kind = Kind::Null;
    qint64 whole = 0;
    double number = 0;
    QByteArrayView bytes; // a Text's UTF-8 or a Blob's bytes, good while the row is
    // The value as Statement::row() gives it.
    QVariant toVariant() const;

    sqlite3_stmt* stmt = nullptr; // SQLite: where the value is
    int column = 0;
    const QVariant* variant = nullptr; // a server's value (Kind::Variant), never a null one
};

// Whether a field of that type stores the value as it is, on either engine: Null; a whole number for a
// whole-number or Currency field; an amount of four places for a Currency field. For a copy's values
// (Database::executeCopy), which then need no rounding. False for anything else (a text, a server's
// value), and for a field of another type, which the engine takes as it is anyway.
bool storedAsIs(FieldType type, const HeldValue& v);

// Runs the SELECT (no marks) and hands each row's values, in the order selected, to each. On a server
// the rows are read as Statement reads them, every value that is not null a Variant. Failures are
// Statement's.
void forEachHeldRow(Database& db, const QString& sql,
                    const std::function<void(const std::vector<HeldValue>& values)>& each);

} // namespace kx::db
