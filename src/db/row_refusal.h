#pragma once

#include "db/db.h"

#include <functional>
#include <optional>

namespace kx::db
{

// A job tells a row's own refusal from a failure that ends its run. A row's own refusal is what the
// row's values broke: a key given twice or left Null, a required field left Null, a value of another
// type, too large or too long for its field, a field's validation rule; the engine's or the data
// layer's check before the write alike. Anything else (a statement the server stopped, a session lost,
// a lock waited on too long, a full disk, a failure without a number of its own) is no fault of a row:
// it ends the run whole, is told once, and names no row.
bool isRowRefusal(const Error& e);

// A job's own check of a row (a record that names no field, a line without its pack): the row's own
// refusal whatever its number.
class RowRefused : public Error
{
public:
    using Error::Error;
};

// A batch's writes, in a savepoint of their own. True when they went in; false when a row's own refusal
// among them took them all back, for the caller to go over the rows one at a time (writeRow), so that
// the refused one is told by its row. Any other failure goes on up: it ends the run.
bool writeBatch(Database& db, const std::function<void()>& writes);

// One row's writes, in a savepoint of their own. Nothing when they went in; the refusal when the row's
// own values were refused, its writes taken back and the run going on. Any other failure goes on up.
std::optional<Error> writeRow(Database& db, const std::function<void()>& writes);

} // namespace kx::db
