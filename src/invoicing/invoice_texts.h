#pragma once

#include "db/db.h"

#include <QString>
#include <array>
#include <optional>

namespace kx::invoicing
{

// The distributor's invoice texts that "Invoice Header/Footer Information" edits.
struct InvoiceTexts {
    QString headerMessage;
    QString footerMessage;
    std::array<QString, 7> headerLines; // Header_Line01 to Header_Line07, 50 characters each
    bool operator==(const InvoiceTexts&) const = default;
};

// The texts of the Distributor row; nullopt when there is no row.
std::optional<InvoiceTexts> loadInvoiceTexts(db::Database& db);
// Writes the texts into the Distributor row.
void saveInvoiceTexts(db::Database& db, const InvoiceTexts& texts);

} // namespace kx::invoicing
