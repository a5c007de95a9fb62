/*
 * Changes an item's number in the tables found to hold it, and words the question, the closing
 * message and the log line that go with it. Constructing ItemRenumbering opens the main database
 * exclusively and gathers two lists: tables with an Item_Number field, and fields of other names
 * that hold item numbers. The check for a free number and the update walk those same lists, so
 * they cover the same columns. The update does not make that check itself; numberTaken has to be
 * asked first.
 */
#include "items/item_renumbering.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"

namespace kx::items
{

namespace
{
const QString kRenumberInventory = QStringLiteral("Inventory");
const QString kRenumberCrLf = QStringLiteral("\r\n");

// Work and extract tables that hold copies of item rows of their own; compared exactly as stored.
const char* const kNotRenumbered[] = {
    "CG6",    "CPList",         "FLItemTracking", "Import_Temp",  "Inventory_Pending", "invoice_reprint",
    "labels", "PMExtractTable", "PMItemTracking", "PMPromoTotal",
};

// The match is case-sensitive: "labels" is left out, but a table named "Labels" would be
// renumbered.
bool notRenumbered(const QString& table)
{
    for (const char* name : kNotRenumbered)
        if (table == QLatin1String(name)) return true;
    return false;
}

bool hasItemNumberField(db::Database& db, const QString& table)
{
    for (const db::FieldDef& f : db.fields(table))
        if (f.name.compare(QLatin1String("Item_Number"), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Fields besides Item_Number that name an item: a shipper's components, an item's substitutes and
// the trade-show entries.
const char* const kOtherItemFields[] = {"Component_Number", "Item_Number_Substitute", "TradeShow_Item_Number"};

// Two blanks separate the parts, and pack already carries its label from findItem, as in "Cola  12
// oz  Pack 24".
QString renumberedItemHeader(const RenumberedItem& item)
{
    return item.description + QStringLiteral("  ") + item.size + QStringLiteral("  ") + item.pack;
}
} // namespace

QStringList itemNumberTables(db::Database& db)
{
    QStringList out;
    bool inventory = false;
    for (const QString& table : db.tables()) {
        // The field lookup stands last, so system and work tables are dropped by name before their
        // fields are read.
        if (table.left(4).toUpper() == QLatin1String("MSYS") || notRenumbered(table) ||
            !hasItemNumberField(db, table))
            continue;
        if (table == kRenumberInventory)
            inventory = true;
        else
            out << table;
    }
    // Held back to the end because renumberItem relies on this order to change the item's own row
    // last.
    if (inventory) out << kRenumberInventory;
    return out;
}

// Gives one entry per matching field, so a table can appear twice here and again in
// itemNumberTables; each entry gets its own update.
std::vector<ItemField> otherItemNumberFields(db::Database& db)
{
    std::vector<ItemField> out;
    for (const QString& table : db.tables()) {
        if (table.left(4).toUpper() == QLatin1String("MSYS") || notRenumbered(table)) continue;
        for (const db::FieldDef& f : db.fields(table))
            for (const char* name : kOtherItemFields)
                if (f.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) out.push_back({table, f.name});
    }
    return out;
}

QString renumberQuestion(const RenumberedItem& item, const QString& oldEntry, const QString& newEntry)
{
    return renumberedItemHeader(item) + kRenumberCrLf + kRenumberCrLf +
           QStringLiteral("OK to change Item Number from ") + oldEntry + QStringLiteral(" to ") + newEntry;
}

QString renumberDoneText(const RenumberedItem& item, const QString& oldEntry, const QString& newEntry)
{
    return QStringLiteral("Process Complete.") + kRenumberCrLf + kRenumberCrLf + renumberedItemHeader(item) +
           kRenumberCrLf + kRenumberCrLf + QStringLiteral("Item number changed from ") + oldEntry +
           QStringLiteral(" to ") + newEntry;
}

QString changeLogLine(const RenumberedItem& item, const QString& oldEntry, const QString& newEntry,
                      const QDate& day, std::int32_t userNumber)
{
    return renumberedItemHeader(item) + QStringLiteral(" Item number changed from ") + oldEntry +
           QStringLiteral(" to ") + newEntry + QStringLiteral("  ") +
           day.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("  ") + QString::number(userNumber);
}

void appendChangeLog(const QString& dataFolder, const QString& line)
{
    const QString name = QStringLiteral("changeLog.txt");
    files::appendLines(files::findFile(dataFolder, name).value_or(files::withSlash(dataFolder) + name),
                       {line}, dataFolder);
}

// m_release is set up in the initializer list, before the exclusive open in the body. The two
// lists are read once, so a later change to the table layout would not show in them.
ItemRenumbering::ItemRenumbering(Session& session) : m_release(session)
{
    m_db = db::Database::open(session.settings.mainDbPath, db::OpenMode::Exclusive);
    m_tables = itemNumberTables(*m_db);
    m_otherFields = otherItemNumberFields(*m_db);
}

std::optional<RenumberedItem> ItemRenumbering::findItem(std::int32_t number)
{
    const auto row = m_db->first(
        QStringLiteral("SELECT Item_Number, Description, Size, Pack FROM Inventory WHERE Item_Number = :n"),
        {{QStringLiteral(":n"), number}});
    if (!row) return std::nullopt;
    auto shown = [&](const char* field) {
        return value::toText(common::blankIfEmpty(row->value(QString::fromLatin1(field))));
    };
    return RenumberedItem{shown("Description"), shown("Size"),
                          QStringLiteral("Pack ") + value::toText(row->value(QStringLiteral("Pack")))};
}

// A number counts as taken even when Inventory lacks it but another listed table or field still
// uses it. After the update such leftover rows could no longer be told apart from the renumbered
// item's own.
bool ItemRenumbering::numberTaken(std::int32_t number)
{
    const db::Params key{{QStringLiteral(":n"), number}};
    for (const QString& table : m_tables)
        if (m_db->first(QStringLiteral("SELECT Item_Number FROM %1 WHERE Item_Number = :n")
                            .arg(db::Database::quoteName(table)),
                        key))
            return true;
    // Both names go into one arg call, which fills the places together, so a percent sign inside a
    // name is not read as a place.
    for (const ItemField& f : m_otherFields)
        if (m_db->first(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :n")
                            .arg(db::Database::quoteName(f.field), db::Database::quoteName(f.table)),
                        key))
            return true;
    return false;
}

void ItemRenumbering::renumberItem(std::int32_t oldNumber, std::int32_t newNumber, Interaction& ui)
{
    const db::Params numbers{{QStringLiteral(":new"), newNumber}, {QStringLiteral(":old"), oldNumber}};
    // Counts statements, not rows: three reference fields and twelve tables report steps 0 to 14
    // of 15.
    const auto count = static_cast<long long>(m_tables.size() + m_otherFields.size());
    ProgressScope progress(ui);
    db::Transaction tx(*m_db);
    long long done = 0;
    // The references first: components, substitutes and trade-show entries follow the item.
    for (const ItemField& f : m_otherFields) {
        ui.progress(f.table, done++, count);
        m_db->execute(QStringLiteral("UPDATE %2 SET %1 = :new WHERE %1 = :old")
                          .arg(db::Database::quoteName(f.field), db::Database::quoteName(f.table)),
                      numbers);
    }
    // The table list ends with Inventory, so the item itself changes after every row hanging on it.
    for (const QString& table : m_tables) {
        ui.progress(table, done++, count);
        m_db->execute(QStringLiteral("UPDATE %1 SET Item_Number = :new WHERE Item_Number = :old")
                          .arg(db::Database::quoteName(table)),
                      numbers);
    }
    // Reached only when every update succeeded. An exception in any of them skips the commit, so
    // the new number is not kept in some tables while others hold the old one.
    tx.commit();
}

} // namespace kx::items
