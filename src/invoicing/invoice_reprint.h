#pragma once

#include "db/db.h"
#include "reportengine/report.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
struct Settings;
namespace data
{
struct Catalogue;
}
} // namespace kx

// Reprinting a posted invoice: the invoice is found by its customer or its number among the posted
// invoices, its posted lines are copied into the work table the reprint report reads, and the report
// names the posted invoice in its record selection.
namespace kx::invoicing
{

// invoice_reprint: the lines of the invoice each workstation last reprinted. Every workstation keeps
// its own rows, so two reprints at the same time never print each other's lines.
void addReprintTables(data::Catalogue& c);

// One posted invoice of the reprint list.
struct ReprintInvoice {
    std::int32_t invoice = 0;
    std::int32_t order = 0;
    QDate date;
    double total = 0;
    std::int32_t customer = 0;
    QString customerName;
    double eInvoiceFormat = 0; // the customer's C_Field03; 0: no e-invoices
};

// The look-up's answer: the list (newest first) with the text above it, or the message that refuses it.
struct ReprintLookup {
    std::vector<ReprintInvoice> invoices;
    QString label;
    QString message;
    QString title;
    bool found() const { return message.isEmpty(); }
};

// The customer box is read first: when it holds a number the invoice box is not looked at. An
// invoice number two posted invoices share is refused; the invoice stays reachable by its customer.
ReprintLookup lookUpReprintInvoices(db::Database& db, const QString& customerText, const QString& invoiceText);

// Replaces the workstation's rows of invoice_reprint with the invoice's posted lines, in one
// transaction.
void refillInvoiceReprint(db::Database& db, std::int32_t workstation, const ReprintInvoice& invoice);

// The report's record selection naming the posted invoice.
QString reprintSelection(const ReprintInvoice& invoice);

// The reprint report's file: option 5149, or "ivce_reprint1.rpt" when that is empty, in the data folder.
QString reprintReportFile(const Settings& settings);

// Points the report at the invoice and at the workstation's own lines.
void prepareReprintReport(report::ReportControl& control, const Settings& settings,
                          const ReprintInvoice& invoice);

} // namespace kx::invoicing
