#pragma once

#include <functional>
#include <optional>

#include "db/db.h"
#include "db/shown_record.h"

#include <optional>

namespace kx::customers
{

// The customer file held by a window that keeps customers open for editing, for as long as it is open:
// shared with every other such window of every workstation, so that a job that must have the customers
// to itself (the route renumbering) sees each of them. Such a job holds the file alone for one short
// run; this waits a few seconds for its end before it fails with 3045.
db::RecordLock holdCustomerFile(db::Database& db);

std::optional<db::Row> loadCustomer(db::Database& db, long number);
// The customer the screen opens on and returns to after a delete: the lowest number.
std::optional<long> firstCustomerNumber(db::Database& db);
bool customerExists(db::Database& db, long number);

// A field value as the screen's boxes show it: dates as mm/dd/yy, numbers in their text form,
// null as empty text.
QString fieldText(const db::Row& row, const QString& field);

// The value to store in a field for what a box or grid cell holds, checked as the database engine
// checked it: 3163 for text too long for the field, 3421 for a number or date field given anything
// else. Empty text gives Null in a number or date field.
QVariant storedValue(const db::FieldDef& f, const QVariant& edited);

// Why the screen's edits cannot be stored, in words that name the box and say what it takes
// ("Credit Limit: enter an amount of at most 15 digits before the point, such as 1,234.50."): the first
// field whose value storedValue refuses, named by `boxName`; nullopt when every value fits its field.
std::optional<QString> customerEntryRefusal(const db::Row& edited,
                                            const std::function<QString(const QString& field)>& boxName);

// Stores the edits of the screen into the customer `shown` was loaded from. `edited` holds the
// screen's values by field name (text as typed, yes/no as bool); only fields whose value differs
// from the shown one are written, so showing a customer never changes it. Every value is checked
// against its field first, as the database engine did: 3163 for text too long for its field,
// 3421 for a number or date field given something else; nothing is written then. A field is written only
// while the customer still holds what `shown` holds for it: when another workstation changed one of the
// changed fields since, or deleted the customer, nothing is written (db::ChangedElsewhere).
void saveCustomerChanges(db::Database& db, const db::Row& shown, const db::Row& edited);
// The same for a screen that stays on the customer: what was written is what it shows now, and its next
// store compares with that.
void saveCustomerChanges(db::Database& db, db::ShownRecord& shown, const db::Row& edited);

// The same for one field typed into a list that showed it as `shownText` (fieldText of the customer as
// the list read it): stored only while the customer still shows that text in the field.
void saveShownCustomerField(db::Database& db, long number, const QString& field, const QString& shownText,
                            const QVariant& typed);

} // namespace kx::customers
