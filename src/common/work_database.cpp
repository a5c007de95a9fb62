/*
 * Opens the databases that stand beside the main one and names the rows a run puts into a shared
 * work table. The table definition serves twice: it creates the work table in a new file, and it
 * is the list against which an older file is brought up to date. Paths and the workstation number
 * come from the settings, and no state is kept between calls.
 */
#include "common/work_database.h"

#include "platform/files.h"
#include "session/session.h"

#include <QCoreApplication>
#include <algorithm>
#include <QRegularExpression>
#include <QSysInfo>

namespace kx::common
{

namespace
{
db::FieldDef textField(const char* name, int size)
{
    return db::FieldDef{QString::fromLatin1(name), db::FieldType::Text, size, {}, false};
}
db::FieldDef typedField(const char* name, db::FieldType type)
{
    return db::FieldDef{QString::fromLatin1(name), type, 0, {}, false};
}
} // namespace

db::TableDef inventoryTmpTable()
{
    using db::FieldType;
    // A field added to this list also reaches existing work files through openWorkDatabase. A
    // changed type or size does not, because fields are compared there by name alone.
    return db::TableDef{QStringLiteral("Inventory_Tmp"),
                        {typedField("Item_Number", FieldType::Long), textField("Upc_Number", 15),
                         textField("Description", 50), typedField("Pack", FieldType::Long), textField("Size", 8),
                         typedField("CaseCount", FieldType::Long), typedField("Sequence", FieldType::Long),
                         typedField("Inventory_Onhand", FieldType::Double),
                         typedField("Inventory_Counted", FieldType::Double),
                         typedField("Inventory_UnitsOnHand", FieldType::Double),
                         textField("Vendor_ItemNumberAlpha", 20), typedField("I_Inactive", FieldType::YesNo),
                         textField("Qty2", 10), typedField("Qty", FieldType::Double),
                         typedField("Qty_Units", FieldType::Double), textField("Section", 10),
                         textField("Location", 10), textField("Run_Key", 80),
                         typedField("Grid_Row", FieldType::Long)},
                        {db::IndexDef{QStringLiteral("Item_Number"), {QStringLiteral("Item_Number")}, false, false}}};
}

std::unique_ptr<db::Database> openWorkDatabase(Session& session)
{
    const QString& path = session.settings.tempDbPath;
    std::unique_ptr<db::Database> work =
        db::Database::exists(path) ? db::Database::open(path) : db::Database::create(path);
    // This covers a file just created as well as an existing one without the table; either way the
    // new table has every field, so the comparison below is skipped.
    if (!work->hasTable(QStringLiteral("Inventory_Tmp"))) {
        work->createTable(inventoryTmpTable());
        return work;
    }
    // A work file made before the grids kept their rows by run (Run_Key) and by row (Grid_Row) gets the
    // fields it lacks.
    const auto present = work->fields(QStringLiteral("Inventory_Tmp"));
    for (const db::FieldDef& wanted : inventoryTmpTable().fields) {
        // Letter case is ignored so that a field stored as "RUN_KEY" counts as present and is not
        // added a second time.
        const bool has = std::any_of(present.begin(), present.end(), [&](const db::FieldDef& f) {
            return f.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
        });
        if (!has) work->addField(QStringLiteral("Inventory_Tmp"), wanted);
    }
    return work;
}

std::optional<QString> sideDatabasePath(const QString& dataFolder, const QString& fileName)
{
    // The name is lowered before the lookup, so the list has to hold its names in lower case.
    if (!db::Database::databasesIn(dataFolder).contains(fileName.toLower())) return std::nullopt;
    // The fallback joins the two texts as they are, so for a file path dataFolder must already end
    // in its separator.
    return files::findFile(dataFolder, fileName).value_or(dataFolder + fileName);
}

QString workstationRunKey(const Settings& settings)
{
    // Only letters, digits and a few marks, so the key reads plainly inside a report's selection.
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9._-]"));
    // The cut to 50 keeps the key within the 80 characters of Run_Key: 28 remain for the two
    // numbers after the slashes.
    const QString host = QSysInfo::machineHostName().replace(other, QStringLiteral("_")).left(50);
    // The host can go in first because its "%" signs were replaced above; one followed by a digit
    // would be taken for a place marker.
    return QStringLiteral("%1/%2/%3")
        .arg(host)
        .arg(settings.workstationId)
        .arg(QCoreApplication::applicationPid());
}

} // namespace kx::common
