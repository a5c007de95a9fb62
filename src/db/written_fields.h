#pragma once

#include <QString>
#include <map>
#include <vector>

// Which field of a table an INSERT or UPDATE writes from which mark, read from the statement's text,
// so that a value can be held against its field before the statement runs.
namespace kx::db
{

struct WrittenField {
    QString field;
    QString mark;      // ":name", or empty for the position-th "?"
    int position = -1; // of a "?" mark, from 0
};

struct WrittenFields {
    QString table; // empty: not a statement that writes marks straight into fields of a table here
    std::vector<WrittenField> fields;
};

// "INSERT INTO t (a, b) VALUES (:x, ?)" and "UPDATE t SET a = :x, b = ? WHERE ...": the fields whose
// value is a mark alone. A value that is an expression, a table of another schema and any other
// statement give nothing.
WrittenFields writtenFields(const QString& sql);

// Every value an INSERT or UPDATE writes into a field, with where its text stands: those of VALUES,
// of the lists of an INSERT's SELECT (each part of a compound one, less an alias), of SET, and of an
// upsert's DO UPDATE SET. Nothing for another statement, an INSERT without its list of fields, a
// SELECT of "*" or a form not read here.
struct WrittenValue {
    enum class Kind { Mark, Plain, Expression }; // a mark alone; a whole number, NULL or DEFAULT; other
    QString field;
    qsizetype start = 0;
    qsizetype end = 0;
    Kind kind = Kind::Expression;
};
struct WrittenValues {
    QString schema; // as qualified, else empty
    QString table;
    std::vector<WrittenValue> values;
};
WrittenValues writtenValues(const QString& sql);

class Database;
// The text fields of a table and the characters each takes, by lower-case name (a form's boxes and
// a grid's cells are cut to them). Nothing for a table that is not there.
std::map<QString, int> textFieldSizes(Database& db, const QString& table);

// The 3163 of a text longer than its field, naming it.
[[noreturn]] void refuseTooLong(const QString& table, const QString& field, int size);

} // namespace kx::db
