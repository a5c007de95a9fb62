#pragma once

#include "platform/db.h"

#include <vector>

namespace kx::posting
{

// The invoice fields a posted invoice record keeps, in the order the posting copies them, with the
// types Invoices gives them: Invoices_Updated copies them field by field.
std::vector<db::FieldDef> postedInvoiceFields();

// Invoices_Updated: one row per posted invoice, the copied fields in order, then the fields only
// the posted record has (QB_Transfer, QB_TransferDate, Delivery_ID).
db::TableDef invoicesUpdatedTable();

// Writes the posted record of an invoice (its Invoices row, as read): every copied field as it is,
// an empty reference as one space. Prepared once per run and reused for each invoice.
class PostedInvoiceWriter
{
public:
    explicit PostedInvoiceWriter(db::Database& db);
    void write(const db::Row& invoice);

private:
    db::Statement m_insert;
};

} // namespace kx::posting
