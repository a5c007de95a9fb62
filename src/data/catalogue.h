#pragma once

#include "platform/db.h"

#include <vector>

namespace kx::data {

// The database version this program creates and expects (option row 9999).
inline QString databaseVersion() { return QStringLiteral("14.9"); }

enum class DbKind { Control, Main };

struct SeedRows {
    QString table;
    std::vector<db::Row> rows;
};

// Every table of a database at the current version, and the rows a new database starts with.
struct Catalogue {
    std::vector<db::TableDef> control;
    std::vector<db::TableDef> main;
    std::vector<SeedRows> controlSeeds;
    std::vector<SeedRows> mainSeeds;

    const std::vector<db::TableDef>& tables(DbKind kind) const { return kind == DbKind::Control ? control : main; }
    const db::TableDef* find(DbKind kind, const QString& name) const;
};

const Catalogue& catalogue();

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

// Each area adds its tables here; catalogue() calls them once.
void addStartupTables(Catalogue& c);
void addOrderTables(Catalogue& c);
void addPurchasingTables(Catalogue& c);
void addReceivableTables(Catalogue& c);
void addAdminTables(Catalogue& c);

// The password of the super administrator ADMIN that a new data folder starts with, drawn once per
// program run; kestrix-init tells it once.
QString firstAdministratorPassword();

// Creates a new database from the catalogue, with its seed rows. Refuses an existing file.
void createDatabase(const QString& path, DbKind kind);
// A new control database naming the data folder (the workstation's record and printers reset).
void createControlDatabase(const QString& path, const QString& dataFolder);

} // namespace kx::data
