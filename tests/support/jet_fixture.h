#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// Jet 4 files for the tests, written by jet4_fixture.py beside this file and checked with the
// mdbtools' own mdb-export before a test uses them.
namespace kx::test
{

struct JetColumn {
    QString name;
    QString type; // "yesno", "byte", "integer", "long", "currency", "single", "double", "datetime",
                  // "text", "memo", "ole", "guid"
    int size = 0; // characters of a text
};

struct JetTable {
    QString name;
    std::vector<JetColumn> columns;
    // Values in column order: Null, numbers, texts, bools, dates (QDate, QDateTime, or the stored day
    // number as a double); a currency as a decimal text ("1.2345") or a number; an OLE value as a
    // QByteArray; a GUID as its text "{...}".
    std::vector<QVariantList> rows;
    QVariantList defaults{}; // per column, for jetRow (empty: Null)
};

// Writes the file (replacing one there) and checks that mdb-export lists each table with its columns
// and its number of rows; a failed check fails the test at once (a fatal failure). Without
// catalogueOwnRow the catalogue has no row for itself, as some other writers leave it.
void writeJetFile(const QString& path, const std::vector<JetTable>& tables, bool catalogueOwnRow = true);

// The columns of a table of the program's catalogue (the main database's table of that name) as Jet
// columns, and a row of it from named values (every other field at its default, as the other
// program's own rows would be; a field that the table lacks is a fault of the test).
JetTable jetTableLike(db::Database& main, const QString& table);
QVariantList jetRow(const JetTable& table, const std::vector<std::pair<QString, QVariant>>& values);

// The path of the writer, for the tests that write damaged files from a sound one.
QString jetFixtureWriter();

} // namespace kx::test
