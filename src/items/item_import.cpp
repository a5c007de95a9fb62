#include "items/item_import.h"

#include "common/text.h"
#include "common/wildcards.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/outside_database.h"
#include "db/row_values.h"

#include <optional>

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

bool inMainInventory(db::Database& main, std::int32_t item)
{
    return main
        .first(QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number = :n"),
               {{QStringLiteral(":n"), item}})
        .has_value();
}
} // namespace

std::unique_ptr<db::Database> openImportSource(const QString& path, const QString& browseTable, Interaction* ui)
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

int importItems(db::Database& source, db::Database& main, Interaction& ui,
                const std::vector<std::int32_t>& items)
{
    QStringList mainFields;
    for (const db::FieldDef& f : main.fields(QStringLiteral("Inventory")))
        mainFields << f.name;
    // The copy is the whole source row: a field this database has no place for fails each copy
    // before anything is written, so no item goes in without some of its values.
    QStringList unknown;
    if (!items.empty())
        for (const db::FieldDef& f : source.fields(QStringLiteral("Inventory")))
            if (!mainFields.contains(f.name, Qt::CaseInsensitive)) unknown << f.name;
    db::Statement read(source, QStringLiteral("SELECT * FROM Inventory WHERE Item_Number = :n"));
    int imported = 0;
    for (const std::int32_t item : items) {
        if (inMainInventory(main, item)) {
            ui.message(QStringLiteral("Existing Item Number %1 was found. Import not allowed.").arg(item),
                       QStringLiteral("Duplicate Item"));
            continue;
        }
        std::optional<Error> failure;
        QString stage = QStringLiteral("Error ");
        try {
            if (!unknown.isEmpty())
                throw Error(UnknownFieldName,
                            QStringLiteral("Item %1 is not imported: the items of this database have no "
                                           "field %2.")
                                .arg(item)
                                .arg(unknown.join(QStringLiteral(", "))));
            read.bind(QStringLiteral(":n"), item).exec();
            const bool there = read.next();
            const db::Row found = there ? read.row() : db::Row();
            read.finish();
            if (!there) continue; // gone from the source since the list was read
            db::Row copy;
            for (const QString& field : mainFields)
                if (found.contains(field)) copy.set(field, found.value(field));
            db::Transaction tx(main);
            main.insert(QStringLiteral("Inventory"), copy);
            stage = QStringLiteral("History Error ");
            main.insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), item}});
            tx.commit();
            ++imported;
        } catch (const Error& e) {
            failure = e; // told once the item's transaction has gone
        }
        if (failure) ui.message(failure->description(), stage + QString::number(failure->number()));
    }
    return imported;
}

} // namespace kx::items
