#pragma once

#include "db/db.h"

#include <QString>
#include <variant>
#include <vector>

namespace kx::taxes
{

// One OTP type: the number the rest of the system calls an item's or a line's OTP level.
struct OtherTaxType {
    int number = 0;
    QString description;
};
std::vector<OtherTaxType> otherTaxTypes(db::Database& db); // in ascending number
void setOtherTaxDescription(db::Database& db, int number, const QString& description);

// A refused entry: the box, its title and the box the cursor goes back to.
enum class EntryBox { Id, Description };
struct EntryRefusal {
    QString text;
    QString title;
    EntryBox box = EntryBox::Id;
};

// A new type that passed the checks: the whole part of the number typed and the trimmed description.
struct NewOtherTax {
    int number = 0;
    QString description;
};
// The checks of "Add New Other Tax ID", in their order.
std::variant<EntryRefusal, NewOtherTax> checkNewOtherTax(const QString& idText,
                                                         const QString& descriptionText);
QString addOtherTaxQuestion(const NewOtherTax& type);
// Adds the type with its two report-link copies. 3022 when the number exists.
void addOtherTax(db::Database& db, const NewOtherTax& type);

// One report definition of the other-tax report windows.
struct OtherTaxReport {
    QString description;
    QString fileName;
    bool operator==(const OtherTaxReport&) const = default;
};
std::vector<OtherTaxReport> otherTaxReports(db::Database& db);
void addOtherTaxReport(db::Database& db, const OtherTaxReport& report);
// The table has no key of its own: a row is found by what it held before the change (null and empty
// alike), so two identical rows change together.
void changeOtherTaxReport(db::Database& db, const OtherTaxReport& before, const OtherTaxReport& after);
void removeOtherTaxReport(db::Database& db, const OtherTaxReport& report);

} // namespace kx::taxes
