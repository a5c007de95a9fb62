#pragma once

#include "db/db.h"
#include "session/session.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
}

namespace kx::items
{

// The item as the renumbering shows it, confirms it and logs it: description and size as stored (a
// single blank when empty) and "Pack " with the pack.
struct RenumberedItem {
    QString description;
    QString size;
    QString pack;
};

// The tables of a database that carry an item number: every table with a field named Item_Number
// in any case, except work and extract tables that keep their own copies of item rows (named
// exactly, case included), with Inventory last.
QStringList itemNumberTables(db::Database& db);

// The other fields that name an item, by table (the same tables left out): a shipper's components
// (Component_Number), an item's substitutes (Item_Number_Substitute) and the trade-show entries
// (TradeShow_Item_Number). The renumbering carries them in the same transaction.
struct ItemField {
    QString table;
    QString field;
};
std::vector<ItemField> otherItemNumberFields(db::Database& db);

// The confirmation, the completion message and the change-log line (without its line end); the
// numbers are shown as they were entered.
QString renumberQuestion(const RenumberedItem& item, const QString& oldEntry, const QString& newEntry);
QString renumberDoneText(const RenumberedItem& item, const QString& oldEntry, const QString& newEntry);
QString changeLogLine(const RenumberedItem& item, const QString& oldEntry, const QString& newEntry,
                      const QDate& day, std::int32_t userNumber);
// Appends the line to changeLog.txt in the data folder (Windows-1252, CR LF).
void appendChangeLog(const QString& dataFolder, const QString& line);

// Sole use of the main database for as long as the renumbering is open: this workstation's own
// shared open is let go meanwhile and taken back at the end, so no other workstation can be in the
// database while item numbers change under it.
class ItemRenumbering
{
public:
    // 3262 or 3356 when another connection has the database open, 3045 when another holds it alone.
    explicit ItemRenumbering(Session& session);
    const QStringList& itemTables() const { return m_tables; }
    db::Database& db() { return *m_db; }

    std::optional<RenumberedItem> findItem(std::int32_t number);
    // Whether any item table has a row of that number, or any other field names it, an orphan row
    // included: such rows would otherwise be merged with the renumbered item's.
    bool numberTaken(std::int32_t number);
    // Gives the item's rows the new number in every item table, Inventory last, and in every other
    // field that names it, in one transaction:
    // a failure leaves every table as it was. The progress display names the table being changed.
    void renumberItem(std::int32_t oldNumber, std::int32_t newNumber, Interaction& ui);

private:
    Session::MainDbRelease m_release; // first: the shared open comes back after the sole one went
    std::unique_ptr<db::Database> m_db;
    QStringList m_tables;
    std::vector<ItemField> m_otherFields;
};

} // namespace kx::items
