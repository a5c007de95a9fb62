#pragma once

#include "db/db.h"
#include "db/deferred_writes.h"

#include <vector>

namespace kx::posting
{

// The invoice fields a posted invoice record keeps, in the order the posting copies them, with the
// types Invoices gives them: Invoices_Updated copies them field by field.
std::vector<db::FieldDef> postedInvoiceFields();

// Invoices_Updated: one row per posted invoice, the copied fields in order, then the fields only
// the posted record has (QB_Transfer, QB_TransferDate, Delivery_ID).
db::TableDef invoicesUpdatedTable();

// Writes the posted record of an invoice (its Invoices row, as read) with the run's other rows:
// every copied field as it is, an empty reference as one space.
class PostedInvoiceWriter
{
public:
    explicit PostedInvoiceWriter(db::DeferredWrites& writes);
    void write(const db::Row& invoice);

private:
    db::DeferredWrites& m_writes;
    std::vector<db::FieldDef> m_fields = postedInvoiceFields();
    QStringList m_names;
};

} // namespace kx::posting
