#pragma once

#include "db/db.h"

#include <array>
#include <optional>
#include <vector>

namespace kx::admin
{

// A fixed text line of the receipts and invoices: header lines above, footer lines (a returns
// policy, a disclaimer) below, in ascending line number.
struct ReceiptLine {
    long lineNumber = 0;
    QString text;
};

db::TableDef receiptLinesTable();

std::vector<ReceiptLine> receiptLines(db::Database& db, bool header);
// Appends a line as typed (an empty text makes an empty line); the database numbers it last.
void addReceiptLine(db::Database& db, const QString& text, bool header);

// The three disclaimer texts of the order screen: footer lines 1 and 2, 3 and 4, 5 and 6 joined
// without a separator; further lines are left out.
std::array<QString, 3> disclaimerTexts(const std::vector<ReceiptLine>& footer);
// The footer lines as the invoice footer prints them: each trimmed and padded to 40 characters, a
// longer text printed whole.
QStringList invoiceFooterLines(const std::vector<ReceiptLine>& footer);

// The starting item number typed into "Starting Item Number": a whole number, or nothing when the
// text is not numeric or beyond a long integer ("Invalid item number").
std::optional<std::int32_t> startingItemNumber(const QString& text);

} // namespace kx::admin
