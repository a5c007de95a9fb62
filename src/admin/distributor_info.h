#pragma once

#include "db/db.h"

#include <QString>
#include <optional>
#include <vector>

namespace kx::admin
{

// The name-and-address block of the distributor's own row, as its editing window shows it.
struct DistributorInfo {
    QString name, addr1, addr2, city, state, zip, phone, fax, fcontact, lcontact, pmId, logo;
};

// The first row of Distributor; nothing when the table has no row.
std::optional<DistributorInfo> loadDistributorInfo(db::Database& main);
// Writes the block back; a table without a row gets one, so the edits are never dropped.
void saveDistributorInfo(db::Database& main, const DistributorInfo& info);

// The information window's debug file: "TabTest.TXT" in the data folder, one tab-separated line.
void writeTabTest(const QString& dataFolder);

// One family of named elements in Distributor_Other.
struct OtherFamily {
    int id = 0;
    QString title;
    std::vector<std::pair<QString, QString>> elements; // name, default value
};

struct OtherRow {
    int id = 0;
    QString title, description, value;
};

const std::vector<OtherFamily>& otherFamilies();
const OtherFamily* findOtherFamily(int id);

// The family's rows in order of Description.
std::vector<OtherRow> otherRows(db::Database& main, int familyId);
// The family's rows, creating them with their defaults when the family has none yet.
std::vector<OtherRow> openOtherFamily(db::Database& main, int familyId);
// Removes every row of the family and creates them again with their defaults.
void resetOtherFamily(db::Database& main, int familyId);
// Appends an element with an empty value; false when the family already has it.
bool addOtherElement(db::Database& main, int familyId, const QString& name);
// Stores an element's value; format 6's ID, which names e-invoice files, is refused (kx::Error 52) when
// it holds /, \\, .. or NUL.
void setOtherValue(db::Database& main, int familyId, const QString& description, const QString& value);
void removeOtherElement(db::Database& main, int familyId, const QString& description);

} // namespace kx::admin
