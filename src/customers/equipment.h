#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
class Session;
} // namespace kx

namespace kx::customers
{

// Equipment placed at customers: one row per piece. Rows are told apart by Equipment_ID, a counter
// that also keeps the table's stored order.
const db::TableDef& equipmentTableDef();

std::vector<db::Row> equipmentRows(db::Database& db);
// Stores a new row (serial "NEW S/N", status W, unassigned, placed today); returns its id.
long long addEquipment(db::Database& db, const QDate& today);
void saveEquipment(db::Database& db, long long id, const db::Row& values);
void deleteEquipment(db::Database& db, long long id);

// The first row, in stored order, whose serial number (or property tag) is the entry, letter case
// aside.
std::optional<long long> findEquipment(db::Database& db, bool byPropertyTag, const QString& entry);

// What the customer details boxes show for a customer number; nullopt when it is not on file.
struct CustomerDetails {
    QString name, address, cityLine, phoneLine;
};
std::optional<CustomerDetails> customerDetails(db::Database& db, long number);
std::optional<QString> vendorName(db::Database& db, long number);

bool validEquipmentStatus(const QString& text);

// The status change after "Set": asks what the screen asks and returns what changes.
struct StatusChange {
    bool changed = false;
    QString status;
    bool updateDate = false;
    bool unassign = false;
};
StatusChange askStatusChange(Interaction& ui, const QString& choice, long customer);

struct Unassign {
    bool unassign = false;
    bool updateDate = false;
};
Unassign askUnassign(Interaction& ui);

// Serial numbers held by more than one row (letter case aside), with their counts.
std::vector<std::pair<QString, long long>> duplicateSerials(db::Database& db);
void tellDuplicateSerials(Interaction& ui, db::Database& db);

// The quick grid's rows: every piece with its customer's name, in the order of a sort option
// (0 S/N, 1 Customer, 2 Property Tag, 3 Placement Date, 4 Model, 5 Status).
std::vector<db::Row> equipmentGridRows(db::Database& db, int sortOption);

// The equipment screen's four reports (0 by serial number, 1 by customer, 2 by property tag, 3 by status).
struct EquipmentReport {
    QString caption;
    QString file;
    QString formula;
    QStringList sorts;
};
const std::vector<EquipmentReport>& equipmentReports();
void printEquipmentReport(Session& session, int which);

} // namespace kx::customers
