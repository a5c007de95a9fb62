#pragma once

#include "db/db.h"

#include <vector>

namespace kx::data {

// The database version this program creates and expects (option row 9999).
inline QString databaseVersion() { return QStringLiteral("14.9"); }

enum class DbKind { Control, Main };

struct SeedRows {
    QString table;
    std::vector<db::Row> rows;
};

// A report definition file that a new data folder starts with.
struct DefaultReport {
    QString fileName;
    QByteArray text;
};

// A field's validation rule and the text its refusal tells (db::setValidationRule), which a new main
// database gets as the schema patches give it to an older one.
struct FieldRule {
    QString table;
    QString field;
    QString rule;
    QString text;
};

// A side database of the data folder: a file beside the main database, or a schema of its own on the
// server. kestrix-init makes it with a new main database, unless it is made on request: one whose
// presence switches a feature on (the picker log) is installed by whoever turns the feature on.
struct SideDatabase {
    QString fileName;
    std::vector<db::TableDef> tables;
    bool onRequest = false;
    std::vector<SeedRows> seeds{}; // rows a new one starts with
};

// Every table of a database at the current version, the rows a new database starts with and the
// report definitions a new data folder gets. Each area adds its own through its registration
// function; the program's top layer asks every area once.
struct Catalogue {
    std::vector<db::TableDef> control;
    std::vector<db::TableDef> main;
    std::vector<SeedRows> controlSeeds;
    std::vector<SeedRows> mainSeeds;
    std::vector<DefaultReport> reports;
    std::vector<SideDatabase> sides;
    std::vector<FieldRule> mainRules; // set on a new main database once its tables are made

    // Fields ("Table.Field") that two areas define with different types; a test keeps it empty.
    QStringList clashes;

    const std::vector<db::TableDef>& tables(DbKind kind) const { return kind == DbKind::Control ? control : main; }
    const db::TableDef* find(DbKind kind, const QString& name) const;

    // A main-database table several areas read: the first area to name it adds it, the others
    // complete it with the fields and indexes they read. The owning area defines it in full.
    void addOrComplete(db::TableDef def);
    // A table of a side database, which is added to the catalogue with its first table.
    void addSideTable(const QString& fileName, db::TableDef def, bool onRequest = false);
    // Rows a new side database starts with; its table is added first.
    void addSideSeeds(const QString& fileName, SeedRows rows);
};


// Short forms for the areas' table definitions.
inline db::FieldDef textField(const char* name, int size)
{
    return db::FieldDef{QString::fromLatin1(name), db::FieldType::Text, size, {}, false};
}
inline db::FieldDef typedField(const char* name, db::FieldType type, QVariant defaultValue = {})
{
    return db::FieldDef{QString::fromLatin1(name), type, 0, std::move(defaultValue), false};
}
inline db::IndexDef indexOn(const char* name, const char* field, bool unique = false, bool primary = false)
{
    return db::IndexDef{QString::fromLatin1(name), {QString::fromLatin1(field)}, unique, primary};
}

// Creates a new database from the catalogue, with its seed rows and the rows of this database's own
// (such as codes drawn for it). Refuses an existing file.
void createDatabase(const Catalogue& c, const QString& path, DbKind kind,
                    const std::vector<SeedRows>& ownSeeds = {});
// On a server, the room kept on each page of the main database's tables whose rows the batch jobs
// rewrite (db::holdPageFill): made so with a new database, and given to an older one at start-up.
void holdRewriteRoom(db::Database& main);
// Creates a side database with its tables at path. Refuses an existing one (3204).
void createSideDatabase(const SideDatabase& side, const QString& path);
// A new control database naming the data folder (the workstation's record and printers reset).
void createControlDatabase(const Catalogue& c, const QString& path, const QString& dataFolder);

// Adds to a table of an older main database the fields of `current` (the table as this version
// defines it) that it lacks, with their default values in the rows it holds; a new counter numbers
// the rows in the order they were entered. Existing fields and their data are left alone.
void addMissingFields(db::Database& main, const db::TableDef& current);
// Makes the indexes of the current definition that the database's table lacks (by name), so a folder
// patched or made by an earlier version holds the same indexes as a new one. An index over a field the
// table lacks, a counter's key (it comes with the field) or a unique one over values its rows repeat is
// left out (the rest are still made).
void addMissingIndexes(db::Database& main, const db::TableDef& current);
// Gives the fields of the database's table that the current definition widens the type it holds them in
// (a whole number to a text of 11 characters or more, to a wider whole number or to a Double), every
// value kept; other differences of type are left as they are.
void widenFieldTypes(db::Database& main, const db::TableDef& current);
// Gives a database the tables it lacks and the fields its tables lack, as this version defines them.
void bringTablesUpToDate(db::Database& db, const std::vector<db::TableDef>& tables);
// Brings a side database made by an older version up to the tables and fields this one writes (the
// outbox checks a job's rows against them). Existing tables, fields and data are left alone.
void bringSideUpToDate(const SideDatabase& side, const QString& path);

} // namespace kx::data
