/*
 * Keeps the permanent record of a posted invoice by copying a fixed list of fields from its
 * Invoices row into Invoices_Updated. One function supplies that list both to the table definition
 * and to the writer, so the columns and the copied values stay in step. The writer prepares the
 * column names once, then for each invoice collects the values in the same order and queues an
 * insert with the run's deferred writes.
 */
#include "posting/posted_invoice.h"

#include "common/text.h"
#include "data/catalogue.h"

namespace kx::posting
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;

// A field added here becomes both a column of Invoices_Updated and a value the writer looks up by
// that name in the invoice row, so it has to be a field the Invoices row carries.
std::vector<db::FieldDef> postedInvoiceFields()
{
    // These helpers only shorten the list below; each fixes the type and leaves the field without
    // a stated default.
    const auto whole = [](const char* name) { return typedField(name, FieldType::Long); };
    const auto money = [](const char* name) { return typedField(name, FieldType::Currency); };
    const auto number = [](const char* name) { return typedField(name, FieldType::Double); };
    std::vector<db::FieldDef> f = {whole("Invoice_Number"),
                                   whole("Invoice_Order_Number"),
                                   typedField("Invoice_Date", FieldType::Date),
                                   whole("c_number"),
                                   whole("s_number"),
                                   money("invoice_salestax"),
                                   whole("salestax_code"),
                                   money("invoice_deposit"),
                                   money("invoice_cigdiscount"),
                                   number("cig10"),
                                   number("cig20"),
                                   number("cig25"),
                                   money("cig10tax"),
                                   money("cig20tax"),
                                   money("cig25tax")};
    // Yields 48 fields grouped by category: Sales01, Cost01, Retail01, Taxes01, then Sales02 and
    // so on to Taxes12. The two-digit padding is part of the name, so category 1 must come out as
    // 01.
    for (int category = 1; category <= 12; ++category)
        for (const char* prefix : {"Sales", "Cost", "Retail", "Taxes"})
            f.push_back(db::FieldDef{QLatin1String(prefix) +
                                         QStringLiteral("%1").arg(category, 2, 10, QLatin1Char('0')),
                                     FieldType::Currency,
                                     0,
                                     {},
                                     false});
    f.push_back(whole("invoice_changedTo"));
    f.push_back(typedField("invoice_deleted", FieldType::YesNo));
    f.push_back(money("invoice_total"));
    // Ten fields, cartons00 to cartons09; unlike the categories, the groups count from 0.
    for (int group = 0; group <= 9; ++group)
        f.push_back(db::FieldDef{QStringLiteral("cartons%1").arg(group, 2, 10, QLatin1Char('0')),
                                 FieldType::Double,
                                 0,
                                 {},
                                 false});
    // The loop variable is a copy on purpose: the elements of a braced list are const, so only a
    // copy can be moved into the vector.
    for (db::FieldDef d : {number("cartons_previousDelivery"),
                           number("cig_sticks"),
                           textField("reference", 30),
                           whole("invoice_type"),
                           money("sales_taxable"),
                           money("sales_nontaxable"),
                           money("countyTax"),
                           whole("countyTax_code"),
                           money("cityTax"),
                           whole("cityTax_code"),
                           number("cig_sticksLive"),
                           money("stax_state"),
                           money("stax_county"),
                           money("stax_city"),
                           typedField("commission_paid", FieldType::Integer),
                           whole("ar_c_number"),
                           money("delivery_charge"),
                           money("other_charge"),
                           number("total_weight"),
                           whole("route_number"),
                           number("total_cartons"),
                           number("total_shippers"),
                           typedField("HouseChargeApplied", FieldType::Currency, 0),
                           db::FieldDef{QStringLiteral("Control_Date"), FieldType::Date, 0, {}, false, db::Stamp::Date},
                           typedField("Points", FieldType::Long, 0)})
        f.push_back(std::move(d));
    return f;
}

// The fields only the posted record has are appended here and not in postedInvoiceFields, because
// the writer would otherwise look for them in the invoice row. Its inserts do not name them, so a
// new record starts with whatever the table gives them.
db::TableDef invoicesUpdatedTable()
{
    std::vector<db::FieldDef> f = postedInvoiceFields();
    f.push_back(typedField("QB_Transfer", FieldType::YesNo, 0));
    f.push_back(typedField("QB_TransferDate", FieldType::Date));
    f.push_back(typedField("Delivery_ID", FieldType::Long, 0));
    return db::TableDef{QStringLiteral("Invoices_Updated"),
                        std::move(f),
                        {indexOn("Invoice_Order_Number", "Invoice_Order_Number"),
                         indexOn("Invoice_Number", "Invoice_Number"),
                         // a customer's posted invoices of a date range (the corrections by customer)
                         db::IndexDef{QStringLiteral("CustomerDate"),
                                      {QStringLiteral("C_Number"), QStringLiteral("Invoice_Date")}, false, false}}};
}

// The field list is already filled by its member initialiser when this body runs, so the names
// come out in field order. Only a reference to the deferred writes is kept; they must outlive the
// writer.
PostedInvoiceWriter::PostedInvoiceWriter(db::DeferredWrites& writes) : m_writes(writes)
{
    for (const db::FieldDef& f : m_fields)
        m_names << f.name;
}

// Names and values are matched by position alone, so exactly one value is added per field, a null
// included; skipping one would shift every later value into the wrong column.
void PostedInvoiceWriter::write(const db::Row& invoice)
{
    QVariantList values;
    values.reserve(m_names.size());
    for (const db::FieldDef& f : m_fields) {
        const QVariant v = invoice.value(f.name);
        // The comparison is case-sensitive and relies on the lower-case spelling in the field
        // list. Only this field has its empty value replaced.
        values << (f.name == QLatin1String("reference") ? common::blankIfEmpty(v) : v);
    }
    // The names are reused for the next invoice and so are passed as they are, while the values
    // belong to this one and can be moved.
    m_writes.insert(QStringLiteral("Invoices_Updated"), m_names, std::move(values));
}

} // namespace kx::posting
