/*
 * Keeps the table definitions of the program's databases and builds or updates real databases from
 * them. Definitions are gathered first: addOrComplete merges main tables, and a side file needs
 * its tables before its seed rows. New databases are then filled in one transaction. Existing ones
 * go through bringTablesUpToDate, which adds tables, fields and indexes and widens number fields,
 * but drops no table or field.
 */
#include "data/catalogue.h"

#include "db/schema_ops.h"

#include <algorithm>

namespace kx::data {

const db::TableDef* Catalogue::find(DbKind kind, const QString& name) const
{
    // The result points into the catalogue's own list, and adding tables can move the entries, so
    // look the table up again after that.
    for (const auto& t : tables(kind))
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

void Catalogue::addOrComplete(db::TableDef def)
{
    // A second definition of a table only adds to the first: new fields and indexes go at the end,
    // and those already there keep their place.
    db::TableDef* existing = nullptr;
    for (auto& t : main)
        if (t.name.compare(def.name, Qt::CaseInsensitive) == 0) existing = &t;
    if (!existing) {
        main.push_back(std::move(def));
        return;
    }
    for (const db::FieldDef& f : def.fields) {
        db::FieldDef* same = nullptr;
        for (db::FieldDef& e : existing->fields)
            if (e.name.compare(f.name, Qt::CaseInsensitive) == 0) same = &e;
        // On a type clash the first type stays and the field is noted in clashes as Table.Field.
        // With equal types the larger size wins: 20 and 30 give 30.
        if (!same)
            existing->fields.push_back(f);
        else if (same->type != f.type)
            clashes << existing->name + QLatin1Char('.') + f.name;
        else
            same->size = std::max(same->size, f.size); // text as wide as its widest reader

    }
    for (const db::IndexDef& ix : def.indexes) {
        // Compared by name alone, so a same-named index over other fields is passed over.
        bool has = false;
        for (const db::IndexDef& e : existing->indexes)
            has = has || e.name.compare(ix.name, Qt::CaseInsensitive) == 0;
        if (!has) existing->indexes.push_back(ix);
    }
}

void Catalogue::addSideTable(const QString& fileName, db::TableDef def, bool onRequest)
{
    // The first table of a file sets onRequest; later calls find the entry and leave its flag as
    // it is. Tables aren't merged here as they are in addOrComplete.
    for (SideDatabase& side : sides)
        if (side.fileName.compare(fileName, Qt::CaseInsensitive) == 0) {
            side.tables.push_back(std::move(def));
            return;
        }
    sides.push_back(SideDatabase{fileName, {std::move(def)}, onRequest, {}});
}

void Catalogue::addSideSeeds(const QString& fileName, SeedRows rows)
{
    for (SideDatabase& side : sides)
        if (side.fileName.compare(fileName, Qt::CaseInsensitive) == 0) {
            side.seeds.push_back(std::move(rows));
            return;
        }
    // Seeds are kept in the file's existing entry, so without one there is nowhere to put them.
    throw Error(3078, QStringLiteral("Seed rows for %1 before its tables").arg(fileName));
}

// Every item's row is rewritten by the stock restore, the mass price updates and the roll-back
// restores, most of them once a run (the price adjustment twice: by its statement, then rounded), and
// its stock by every posting. Half of each page kept free lets each row's next version stay on its
// page, where it writes none of the table's seven indexes: those index entries, not the row, were most
// of what a server spent on such a job. A table of 20,000 items takes twice its pages, a few MB.
constexpr int kInventoryPageFill = 50;

void holdRewriteRoom(db::Database& main)
{
    // The table must exist by now, which is why fill calls this after its createTable loop.
    if (main.onServer() && main.hasTable(QStringLiteral("Inventory")))
        db::holdPageFill(main, QStringLiteral("Inventory"), kInventoryPageFill);
}

namespace
{
void fill(db::Database& db, const std::vector<db::TableDef>& tables, const std::vector<SeedRows>& seeds,
          const std::vector<SeedRows>& ownSeeds = {}, const std::vector<FieldRule>& rules = {},
          bool main = false)
{
    // Tables come first, then rules, then rows, so each step finds what it needs and the seeds go
    // in with the rules already set. Shared seeds precede the caller's own.
    try {
        db::Transaction tx(db);
        for (const auto& t : tables)
            db.createTable(t);
        if (main) holdRewriteRoom(db);
        for (const FieldRule& r : rules)
            db::setValidationRule(db, r.table, r.field, r.rule, r.text);
        for (const auto* list : {&seeds, &ownSeeds})
            for (const auto& seed : *list)
                for (const auto& row : seed.rows)
                    db.insert(seed.table, row);
        // Made with every column's checks: a server's schema says so, and start-up looks no further.
        if (db.onServer()) db::holdDefinitions(db, false);
        tx.commit();
    } catch (...) {
        // tx was destroyed on leaving the try block, so its transaction is over before the
        // half-made database is discarded.
        try {
            db.discardCreated();
        } catch (const Error&) {
            // The first failure is the one to report.
        }
        throw;
    }
}
} // namespace

void createSideDatabase(const SideDatabase& side, const QString& path)
{
    auto db = db::Database::create(path);
    fill(*db, side.tables, side.seeds);
}

void createDatabase(const Catalogue& c, const QString& path, DbKind kind,
                    const std::vector<SeedRows>& ownSeeds)
{
    auto db = db::Database::create(path);
    // Any kind but Control takes mainSeeds; the rules and the page setting go to Main alone.
    fill(*db, c.tables(kind), kind == DbKind::Control ? c.controlSeeds : c.mainSeeds, ownSeeds,
         kind == DbKind::Main ? c.mainRules : std::vector<FieldRule>{}, kind == DbKind::Main);
}

void createControlDatabase(const Catalogue& c, const QString& path, const QString& dataFolder)
{
    createDatabase(c, path, DbKind::Control);
    auto db = db::Database::open(path, db::OpenMode::Exclusive);
    // The folder and "Remote/" are joined without a separator, so dataFolder must end in one:
    // C:/data/ gives C:/data/Remote/.
    db->insert(QStringLiteral("LocalControl"),
               db::Row{{QStringLiteral("DataPath"), dataFolder},
                       {QStringLiteral("RemotePath"), dataFolder + QStringLiteral("Remote/")},
                       {QStringLiteral("InvoicePrinter"), 0},
                       {QStringLiteral("Printer_01"), QStringLiteral("N/A")},
                       {QStringLiteral("PicklistPrinter"), 0},
                       {QStringLiteral("Printer_02"), QStringLiteral("N/A")},
                       {QStringLiteral("Registration_Number"), 0},
                       {QStringLiteral("Printer_03"), QStringLiteral("N/A")},
                       {QStringLiteral("Invoice_Code"), 0},
                       {QStringLiteral("Printer_04"), QStringLiteral("N/A")},
                       {QStringLiteral("wandPort"), 1},
                       {QStringLiteral("Workstation_ID"), 0},
                       {QStringLiteral("Scanner_Option"), 0},
                       {QStringLiteral("PC_Type"), 0},
                       {QStringLiteral("Invoice_Flag"), 0},
                       {QStringLiteral("POS_Flag"), 0}});
}

void addMissingFields(db::Database& main, const db::TableDef& current)
{
    QStringList have;
    for (const db::FieldDef& f : main.fields(current.name)) have << f.name;
    std::vector<db::FieldDef> missing;
    for (const db::FieldDef& f : current.fields)
        if (!have.contains(f.name, Qt::CaseInsensitive)) missing.push_back(f);
    if (missing.empty()) return;
    // All the new fields go in together: a failure in one undoes those before it.
    db::Transaction tx(main);
    for (const db::FieldDef& f : missing) {
        main.addField(current.name, f);
        // Rows that were there before get the default too; the update needs no WHERE, as the
        // column is new. A counter is left out, since one value for all rows would defeat its
        // numbering.
        if (!f.defaultValue.isNull() && f.type != db::FieldType::Counter)
            main.execute(QStringLiteral("UPDATE %1 SET %2 = :v").arg(db::Database::quoteName(current.name),
                                                                     db::Database::quoteName(f.name)),
                         {{QStringLiteral(":v"), f.defaultValue}});
    }
    tx.commit();
}

void addMissingIndexes(db::Database& main, const db::TableDef& current)
{
    QStringList have;
    for (const db::IndexDef& ix : main.indexes(current.name)) have << ix.name;
    QStringList fields;
    for (const db::FieldDef& f : main.fields(current.name)) fields << f.name;
    QStringList counters;
    for (const db::FieldDef& f : current.fields)
        if (f.type == db::FieldType::Counter) counters << f.name;
    for (const db::IndexDef& ix : current.indexes) {
        if (have.contains(ix.name, Qt::CaseInsensitive)) continue;
        bool all = true;
        // A counter's key comes with the counter field.
        for (const QString& f : ix.fields)
            all = all && fields.contains(f, Qt::CaseInsensitive) && !counters.contains(f, Qt::CaseInsensitive);
        if (!all) continue;
        try {
            db::createIndexChecked(main, current.name, ix);
        } catch (const Error& e) {
            // Rows that break a unique index leave the table without it, and the next call tries
            // again. Other errors go on to the caller.
            if (e.number() != err::DuplicateKey) throw;
        }
    }
}

namespace {

int wholeWidth(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Byte: return 1;
    case db::FieldType::Integer: return 2;
    case db::FieldType::Long: return 4;
    // Zero marks a type that isn't a whole number; as a target it never counts as wider.
    default: return 0;
    }
}

} // namespace

void widenFieldTypes(db::Database& main, const db::TableDef& current)
{
    for (const db::FieldDef& have : main.fields(current.name))
        for (const db::FieldDef& f : current.fields) {
            if (f.name.compare(have.name, Qt::CaseInsensitive) != 0 || f.type == have.type) continue;
            const int from = wholeWidth(have.type);
            if (from == 0) continue;
            // A change must be able to hold every old value: Integer to Long passes (4 > 2), Long
            // to Integer doesn't. Eleven characters hold the longest Long, -2147483648, and a
            // Double holds any Long exactly.
            const bool wider = (f.type == db::FieldType::Text && f.size >= 11) || f.type == db::FieldType::Double ||
                               wholeWidth(f.type) > from;
            if (wider) db::changeFieldType(main, current.name, have.name, f.type, f.size);
        }
}

void bringTablesUpToDate(db::Database& db, const std::vector<db::TableDef>& tables)
{
    const QStringList have = db.tables();
    for (const db::TableDef& def : tables) {
        if (have.contains(def.name, Qt::CaseInsensitive)) {
            // Fields go before indexes, because addMissingIndexes skips an index whose fields
            // aren't there yet.
            addMissingFields(db, def);
            widenFieldTypes(db, def);
            addMissingIndexes(db, def);
        } else
            db.createTable(def);
    }
}

void bringSideUpToDate(const SideDatabase& side, const QString& path)
{
    // The side's seeds aren't used here, so a table added to an existing file starts empty.
    auto db = db::Database::open(path);
    bringTablesUpToDate(*db, side.tables);
}

} // namespace kx::data
