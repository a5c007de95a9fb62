#pragma once

#include "db/db.h"
#include "platform/print/text_document.h"

#include <QDate>
#include <cstdint>

// The built-in text pick list, printed when the pick-list report name begins with "CUSTOM": a page
// header, the order's lines by warehouse section, "CONTINUED ...." at each page break and a footer
// with the sign-off blanks and the cigarette cartons shipped.
namespace kx::picking
{

// Lines counted on a page before it breaks (the page header counts as 14).
constexpr int pickDetailLines = 62;

// The order's text pick list, dated `today`.
print::TextDocument printPicklistCustom(db::Database& db, std::int32_t order, const QDate& today);

} // namespace kx::picking
