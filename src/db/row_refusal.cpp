#include "db/row_refusal.h"

namespace kx::db
{

bool isRowRefusal(const Error& e)
{
    if (dynamic_cast<const RowRefused*>(&e)) return true;
    switch (e.number()) {
    case err::DuplicateKey:
    case 3058: // a key field Null
    case 3314: // a required field Null
    case 3163: // a text longer than its field
    case 3317: // a field's validation rule
    case 3349: // a number too large for its field
    case 3464: // a value of another type
    case err::TypeMismatch:
    case err::Overflow:
    case err::InvalidUseOfNull:
        return true;
    default:
        return false;
    }
}

bool writeBatch(Database& db, const std::function<void()>& writes)
{
    try {
        Transaction together(db);
        writes();
        together.commit();
        return true;
    } catch (const Error& e) {
        if (!isRowRefusal(e)) throw;
    }
    return false;
}

std::optional<Error> writeRow(Database& db, const std::function<void()>& writes)
{
    try {
        Transaction one(db);
        writes();
        one.commit();
    } catch (const Error& e) {
        if (!isRowRefusal(e)) throw;
        return e;
    }
    return std::nullopt;
}

} // namespace kx::db
