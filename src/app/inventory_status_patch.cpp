/*
 * Adds what an older invstatus.mdb lacks, namely the Sales_Categories table and the Cost field.
 * patchRollback looks at the layout and changes only what is missing, so running it again on a
 * patched database alters nothing. It calls createStatusTable, which opens the database for
 * itself.
 */
#include "app/inventory_status_patch.h"

#include "platform/files.h"

namespace kx::app {

namespace {
QString statusDbPath(const Settings& s)
{
    // The fallback path is joined without a separator, so dataFolder must end with one.
    return files::findFile(s.dataFolder, QStringLiteral("invstatus.mdb")).value_or(s.dataFolder + QStringLiteral("invstatus.mdb"));
}
} // namespace

void createStatusTable(Session& session)
{
    // A failure to open is the caller's to report.
    auto db = db::Database::open(statusDbPath(session.settings));
    try {
        db::Transaction tx(*db);
        db->createTable(db::TableDef{
            QStringLiteral("Sales_Categories"),
            {db::FieldDef{QStringLiteral("Sales_Category"), db::FieldType::Long, 0, 0, false},
             db::FieldDef{QStringLiteral("Category_Desc"), db::FieldType::Text, 30, {}, false}},
            {db::IndexDef{QStringLiteral("Sales_Category"), {QStringLiteral("Sales_Category")}, true, false}}});
        tx.commit();
    } catch (const Error& e) {
        // The database is closed before the message, so it is not held open while the user reads
        // it.
        db.reset();
        session.interaction().message(QStringLiteral("Error Creating Table (invstatus.mdb)"),
                                      QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok);
    }
}

void patchRollback(Session& session)
{
    try {
        auto db = db::Database::open(statusDbPath(session.settings));
        const QStringList tables = db->tables();
        int costFields = 0;
        if (tables.contains(QStringLiteral("Inventory_Status"), Qt::CaseSensitive))
            for (const db::FieldDef& f : db->fields(QStringLiteral("Inventory_Status")))
                if (f.name == QLatin1String("Cost")) ++costFields;
        // A failed table creation is reported and swallowed inside createStatusTable, so the Cost
        // step below still runs; only a failure to open reaches the catch here.
        if (!tables.contains(QStringLiteral("Sales_Categories"), Qt::CaseSensitive)) createStatusTable(session);
        if (costFields < 1)
            db->addField(QStringLiteral("Inventory_status"),
                         db::FieldDef{QStringLiteral("Cost"), db::FieldType::Currency, 0, 0, false});
    } catch (const Error& e) {
        session.interaction().message(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()),
                                      QStringLiteral("invstatus.mdb patch"), Buttons::Ok);
    }
}

} // namespace kx::app
