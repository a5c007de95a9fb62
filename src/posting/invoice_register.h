#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "posting/register_selection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace kx
{
class Session;
namespace report
{
class ReportControl;
}
} // namespace kx

// The order screen's invoice register after its selection: a register report run with its formula
// slots and selection formula, or the tilde-separated export of the point-of-sale tenders.
namespace kx::posting
{

struct RegisterCategory {
    long number = 0;
    QString description;
};
// The sales categories whose descriptions head the standard registers' columns, by number.
std::vector<RegisterCategory> registerCategories(db::Database& db);

// "USER: ALL  LANE: 4  INVOICE DATE: 01/05/2003": the alternate registers' selection as their reports and
// the export file print it.
QString registerSelectionText(const RegisterSelection& s, const QDate& cutoff);

// What a register run sets on the report control: the file in the data folder, the selection formula,
// the numbered formula slots.
struct RegisterReport {
    QString reportFile;
    QString selectionFormula;
    std::vector<std::pair<int, QString>> formulas;
    bool standard = false; // slots 0 to 11 and the selection are emptied after the run
};

// The report of a selection of registers 1 to 4 or of a standard register; nullopt for the export and
// for a cancelled selection. `invoiceRegisterReport` is the custom register's file ("REG.rpt"),
// `pricingOption` the order screen's: one beginning "NY" in any case takes the NY registers.
std::optional<RegisterReport> registerReport(const RegisterSelection& s, const QString& invoiceRegisterReport,
                                             const QString& pricingOption,
                                             const std::vector<RegisterCategory>& categories);

// One invoice of the export, with the tenders of its order and the customer's name.
struct RegisterInvoice {
    long invoice = 0;
    QDate date;
    long customer = 0;
    QString name;
    Currency total, cash, check, credit, other, house;
    long lane = 0;
    long user = 0;
    // The total when the counter took no tender at all: the driver collects it.
    Currency delivery() const;
};

// The invoices of the export: dated on the cut-off (up to it for register type 10), of the chosen user
// and lane, by date and number. The dates and numbers are bound values.
std::vector<RegisterInvoice> registerExportInvoices(db::Database& db, const RegisterSelection& s,
                                                    const QDate& cutoff);
// The heading line with the selection, a line per invoice and the total line.
QStringList registerExportLines(const std::vector<RegisterInvoice>& invoices, const QString& selectionText);
// InvoiceRegister_20030105.TXT, with "ALLDATES" before the extension for all dates to the cut-off.
QString registerExportFileName(const QDate& cutoff, bool allDates);

// The register definitions a new data folder starts with.
QStringList registerReportFiles();

// The register the order screen's selection asked for: the report through the control or, after its
// question, the export file in `invoiceRegisterPath`. Failures are told in boxes; the export's own
// ("Invoice Register Export") name the file.
void printInvoiceRegister(Session& session, report::ReportControl& report, const RegisterSelection& s,
                          const QString& pricingOption);

} // namespace kx::posting
