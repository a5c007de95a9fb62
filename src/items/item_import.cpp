#include "items/item_import.h"

#include "common/text.h"
#include "common/wildcards.h"
#include "db/batch_rows.h"
#include "db/outside_database.h"
#include "db/row_refusal.h"
#include "db/row_values.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <span>

namespace kx::items
{

namespace
{
// The engine's number for an insert that names a field its table does not have.
constexpr int UnknownFieldName = 3127;

std::vector<ImportChoice> importCodeChoices(db::Database& source, const QString& all, const QString& sql,
                                            const char* code, const char* description, int width)
{
    std::vector<ImportChoice> out{{all, std::nullopt}};
    for (const db::Row& r : source.rows(sql)) {
        const QVariant number = r.value(QString::fromLatin1(code));
        out.push_back({common::zeroPadLeft(number, width) + QStringLiteral(" : ") +
                           rowValue::text(r, QString::fromLatin1(description)).trimmed(),
                       rowValue::whole(number)});
    }
    return out;
}

// The table as the source stores it; 3078 when there is none of that name.
QString importSourceTable(db::Database& source, const QString& name)
{
    for (const QString& t : source.tables())
        if (t.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return t;
    throw Error(err::TableMissing,
                QStringLiteral("The import table '%1' is not in the import database.").arg(name));
}
} // namespace

QString importSourcePath(const QString& dataFolder, const QString& named)
{
    const QString text = named.trimmed();
    QString name = text;
    const QFileInfo given(text);
    if (given.isAbsolute() &&
        QDir::cleanPath(given.absolutePath()) == QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath()))
        name = given.fileName();
    if (name.isEmpty())
        throw Error(err::BadFileName,
                    QStringLiteral("itemImport.inf names no import database (DB=items.mdb)."));
    QString path;
    try {
        path = files::pathInFolder(dataFolder, name);
    } catch (const Error& e) {
        throw Error(e.number(),
                    QStringLiteral("itemImport.inf names the import database '%1', which is no file "
                                   "of the data folder %2: put the database into the data folder "
                                   "and name only its file (DB=items.mdb). %3")
                        .arg(text, dataFolder, e.description()));
    }
    const auto found = files::findFile(dataFolder, name);
    return found ? *found : path;
}

std::unique_ptr<db::Database> openImportSource(const QString& path, const QString& browseTable,
                                               Interaction* ui)
{
    std::optional<ProgressScope> shown;
    if (ui) shown.emplace(*ui);
    const QString inventory = QStringLiteral("Inventory");
    std::vector<db::ChangedText> changed;
    auto source = db::openOutsideDatabase(
        path,
        {{QStringLiteral("Sales_Categories"), {}},
         {QStringLiteral("Price_Classes"), {}},
         {browseTable.trimmed(), {}},
         {inventory, {}}},
        {{inventory, {QStringLiteral("kx_item"), {QStringLiteral("Item_Number")}, false, false}}},
        [&](long long done, long long total) {
            if (ui) ui->progress(QStringLiteral("Reading the import database ..."), done, total);
        },
        &changed);
    shown.reset();
    if (ui && !changed.empty())
        ui->message(db::changedTextsNotice(path, changed), QStringLiteral("Import Items"), Buttons::Ok,
                    Icon::Information);
    return source;
}

std::vector<ImportChoice> importCategoryChoices(db::Database& source)
{
    return importCodeChoices(source, QStringLiteral("All Sales Categories"),
                             QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories "
                                            "ORDER BY Sales_Category"),
                             "Sales_Category", "Category_Desc", 2);
}

std::vector<ImportChoice> importClassChoices(db::Database& source)
{
    return importCodeChoices(
        source, QStringLiteral("All Price Classes"),
        QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class"),
        "Price_Class", "Class_Desc", 3);
}

std::vector<ImportListRow> importList(db::Database& source, const QString& table, const ImportFilter& filter)
{
    QStringList where;
    db::Params params;
    if (filter.category) {
        where << QStringLiteral("Sales_Category = :c");
        params.emplace_back(QStringLiteral(":c"), *filter.category);
    }
    if (filter.priceClass) {
        where << QStringLiteral("Price_Class = :k");
        params.emplace_back(QStringLiteral(":k"), *filter.priceClass);
    }
    if (!filter.search.isEmpty()) {
        where << source.likeCondition(QStringLiteral("Description"), QStringLiteral(":d"));
        params.emplace_back(QStringLiteral(":d"), common::wildcardPattern(filter.search + u'*').like);
    }
    QString sql = QStringLiteral("SELECT Item_Number, Description, Sales_Category, Price_Class, Size, Pack, "
                                 "Upc_Number FROM %1")
                      .arg(db::Database::quoteName(importSourceTable(source, table)));
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += filter.bySortNumber ? QStringLiteral(" ORDER BY Sequence, Item_Number")
                               : QStringLiteral(" ORDER BY Description, Item_Number");
    std::vector<ImportListRow> out;
    for (const db::Row& r : source.rows(sql, params))
        out.push_back({rowValue::whole(r, QStringLiteral("Item_Number")),
                       rowValue::text(r, QStringLiteral("Description")),
                       r.value(QStringLiteral("Sales_Category")), r.value(QStringLiteral("Price_Class")),
                       rowValue::text(r, QStringLiteral("Size")), r.value(QStringLiteral("Pack")),
                       rowValue::text(r, QStringLiteral("Upc_Number"))});
    return out;
}

namespace
{
// Copies go to the database a thousand items together: a server takes each table's rows of a group as
// one copy rather than a statement for each row. A group refused by an item's own values goes again
// one item at a time (each on its own), so that the item refused is told by its number as before and
// the others still go in; a failure that is no item's (a statement stopped, a session lost, a full
// disk) ends the run with none of its items.
constexpr std::size_t ImportGroup = 1000;

// A chosen item's message (none for an item copied, or gone from the source), told in the order the
// items were chosen once the run's writes are committed.
struct ImportTold {
    QString text, title;
};

// An item to copy: the row it becomes, where its message goes should it be refused, whether it went in.
struct ImportCopy {
    std::int32_t item = 0;
    const db::Row* row = nullptr;
    std::size_t told = 0;
    bool in = false;
};

// The fields of this database's items that a source row holds (by this database's names), and where
// the row holds each: the same for every row of the source's item table.
struct CopyShape {
    QStringList source;
    std::vector<int> at;
    db::RowNames names;

    CopyShape(const QStringList& mainFields, const QStringList& sourceNames)
        : source(sourceNames), names(heldFields(mainFields, sourceNames, at))
    {
    }
    static QStringList heldFields(const QStringList& mainFields, const QStringList& sourceNames,
                                  std::vector<int>& at)
    {
        QStringList held;
        for (const QString& field : mainFields)
            for (qsizetype i = 0; i < sourceNames.size(); ++i)
                if (sourceNames[i].compare(field, Qt::CaseInsensitive) == 0) {
                    held << field;
                    at.push_back(int(i));
                    break;
                }
        return held;
    }
};

ImportTold duplicateTold(std::int32_t item)
{
    return {QStringLiteral("Existing Item Number %1 was found. Import not allowed.").arg(item),
            QStringLiteral("Duplicate Item")};
}

// One item's copy and history row on their own. A refusal of the item's own is told by its number;
// anything else ends the run.
void copyOneItem(db::Database& main, ImportCopy& copy, std::vector<ImportTold>& told)
{
    QString stage = QStringLiteral("Error ");
    const std::optional<Error> refused = db::writeRow(main, [&] {
        main.insert(QStringLiteral("Inventory"), *copy.row);
        stage = QStringLiteral("History Error ");
        main.insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), copy.item}});
    });
    if (refused)
        told[copy.told] = {refused->description(), stage + QString::number(refused->number())};
    else
        copy.in = true;
}

void copyItemGroup(db::Database& main, std::span<ImportCopy> group, std::vector<ImportTold>& told)
{
    const bool together = db::writeBatch(main, [&] {
        if (main.onServer()) {
            std::vector<db::Row> rows, history;
            rows.reserve(group.size());
            history.reserve(group.size());
            for (const ImportCopy& c : group) {
                rows.push_back(*c.row);
                history.push_back({{QStringLiteral("Item_Number"), c.item}});
            }
            db::insertRows(main, QStringLiteral("Inventory"), rows);
            db::insertRows(main, QStringLiteral("Inventory_History"), history);
        } else {
            // SQLite, in the program itself, takes each row's own statement the quickest.
            for (const ImportCopy& c : group) {
                main.insert(QStringLiteral("Inventory"), *c.row);
                main.insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), c.item}});
            }
        }
    });
    for (ImportCopy& c : group) {
        // Refused by one of its items: undone whole, its items go again one at a time.
        if (together)
            c.in = true;
        else
            copyOneItem(main, c, told);
    }
}
} // namespace

int importItems(db::Database& source, db::Database& main, Interaction& ui,
                const std::vector<std::int32_t>& items)
{
    if (items.empty()) return 0;
    QStringList mainFields;
    for (const db::FieldDef& f : main.fields(QStringLiteral("Inventory")))
        mainFields << f.name;
    // The copy is the whole source row: a field this database has no place for fails each copy
    // before anything is written, so no item goes in without some of its values.
    QStringList unknown;
    for (const db::FieldDef& f : source.fields(QStringLiteral("Inventory")))
        if (!mainFields.contains(f.name, Qt::CaseInsensitive)) unknown << f.name;
    const std::vector<QVariant> keys(items.begin(), items.end());
    std::vector<ImportTold> told(items.size());
    int imported = 0;
    {
        // One transaction, the numbers this database holds read inside it: no number is taken
        // between its check and its copy, and a stop anywhere leaves none of the run's items.
        db::Transaction run(main);
        QSet<std::int32_t> held;
        db::forEachRowIn(
            main, QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number IN (%1)"), keys,
            [&](const db::Row& r) { held.insert(rowValue::whole(r, QStringLiteral("Item_Number"))); });
        // Of a number the source holds twice, the row its own look-up would have found first.
        QHash<std::int32_t, db::Row> found;
        if (unknown.isEmpty())
            db::forEachRowIn(source, QStringLiteral("SELECT * FROM Inventory WHERE Item_Number IN (%1)"),
                             keys, [&](const db::Row& r) {
                                 const std::int32_t n = rowValue::whole(r, QStringLiteral("Item_Number"));
                                 if (!found.contains(n)) found.insert(n, r);
                             });
        std::vector<db::Row> rows;
        rows.reserve(found.size());
        std::vector<ImportCopy> copies;
        // A number chosen again once a copy of it is planned: taken when that copy went in, else
        // tried again in its turn.
        std::vector<ImportCopy> repeats;
        QSet<std::int32_t> planned;
        std::optional<CopyShape> shape;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::int32_t item = items[i];
            if (held.contains(item)) {
                told[i] = duplicateTold(item);
                continue;
            }
            if (!unknown.isEmpty()) {
                const Error lacking(UnknownFieldName,
                                    QStringLiteral("Item %1 is not imported: the items of this database "
                                                   "have no field %2.")
                                        .arg(item)
                                        .arg(unknown.join(QStringLiteral(", "))));
                told[i] = {lacking.description(),
                           QStringLiteral("Error ") + QString::number(lacking.number())};
                continue;
            }
            const auto f = found.constFind(item);
            if (f == found.constEnd()) continue; // gone from the source since the list was read
            if (planned.contains(item)) {
                repeats.push_back({item, nullptr, i, false});
                continue;
            }
            planned.insert(item);
            if (!shape || f->names() != shape->source) shape.emplace(mainFields, f->names());
            QVariantList values;
            values.reserve(qsizetype(shape->at.size()));
            for (const int at : shape->at)
                values.push_back(f->values()[at]);
            rows.push_back(shape->names.row(std::move(values)));
            copies.push_back({item, nullptr, i, false});
        }
        QHash<std::int32_t, const db::Row*> rowOf;
        for (std::size_t c = 0; c < copies.size(); ++c) {
            copies[c].row = &rows[c];
            rowOf.insert(copies[c].item, &rows[c]);
        }
        for (std::size_t first = 0; first < copies.size(); first += ImportGroup)
            copyItemGroup(
                main, std::span(copies).subspan(first, std::min(ImportGroup, copies.size() - first)), told);
        QSet<std::int32_t> in;
        for (const ImportCopy& c : copies)
            if (c.in) in.insert(c.item);
        imported = int(in.size());
        for (ImportCopy& r : repeats) {
            if (in.contains(r.item)) {
                told[r.told] = duplicateTold(r.item);
                continue;
            }
            r.row = rowOf.value(r.item);
            copyOneItem(main, r, told);
            if (r.in) {
                in.insert(r.item);
                ++imported;
            }
        }
        run.commit();
    }
    for (const ImportTold& t : told)
        if (!t.title.isEmpty()) ui.message(t.text, t.title);
    return imported;
}

} // namespace kx::items
