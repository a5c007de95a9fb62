#pragma once

#include "session/settings.h"
#include "db/db.h"
#include "platform/interaction.h"
#include "platform/print/printers.h"

#include <array>

namespace kx::app {

// Extensions of an older control database, run in this order before it is read. Each opens the
// database itself; failures reach the caller, except createOptionTable's, which it reports.
void fieldCheck(const QString& controlDbPath);
void fieldCheck761(const QString& controlDbPath, Interaction& ui);
void fieldCheck798(const QString& controlDbPath, Interaction& ui);
void tableCheck808(const QString& controlDbPath, Interaction& ui);
void createOptionTable(const QString& controlDbPath, Interaction& ui);

// dataFolder from DataPath: "\" becomes "/", and a "/" is added (to the trimmed text) when missing.
// An empty DataPath fails with 3044.
QString dataFolderFrom(const QString& dataPath);
// remoteFolder from RemotePath: a "/" added to the trimmed text when the trimmed text lacks one.
QString remoteFolderFrom(const QString& remotePath);

// The first LocalControl row; 3021 when there is none.
db::Row readLocalControl(db::Database& control);
// scannerOption and pcType (null fails with 94).
void readWorkstationKind(Settings& s, const db::Row& row);
// Printers, ports and workstation flags; then the printer names left "N/A" are filled in the row
// from the printer at their index, and the default printer is found.
void readWorkstationRecord(Settings& s, const db::Row& row, db::Database& control, const PrinterCatalog& printers);

// Field names of Inventory, Customer and Vendor up to their stop fields, from position 1.
struct FieldNameLists {
    std::array<QString, 121> inventory;
    std::array<QString, 121> customer;
    std::array<QString, 121> vendor;
};
void loadFieldNames(const QString& mainDbPath, FieldNameLists& lists);
// The same from a connection already open to the main database (a session's): no connection of its own.
void loadFieldNames(db::Database& main, FieldNameLists& lists);

} // namespace kx::app
