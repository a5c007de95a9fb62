#pragma once

#include "data/catalogue.h"
#include "platform/currency.h"
#include "session/session.h"

#include <QDate>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kx::customers
{

// The commission database of the data folder: its presence switches commission processing on.
inline QString commissionFileName()
{
    return QStringLiteral("commission.mdb");
}
// Its work table: one row per posted invoice of a workstation's latest run.
db::TableDef commissionsTableDef();
void registerCommissionData(data::Catalogue& c);
// The commission database of the data folder, letter case aside; nothing when there is none.
std::optional<QString> commissionDbPath(const QString& dataFolder);

// The schema check at the window's opening: a work table without `Points` (letter case aside, as a
// server folds names) gets it, and the workstation field beside it, with one message. Failures are
// shown, never thrown.
void checkCommissionSchema(Session& session, const QString& path);

// Per category 1 to 12 (position 0 unused).
using CategoryAmounts = std::array<Currency, 13>;
using CategoryRates = std::array<double, 13>;

// The commission of one invoice: for each category the rate times the sales (on sales) or the sales
// less the cost, each product taken to 15 significant digits and then to four places, a half to the
// even digit; the sum keeps four places.
Currency calcCommission(const CategoryRates& rates, const CategoryAmounts& sales, const CategoryAmounts& cost,
                        bool onSales);

enum class CostChoice { Default, Base, Net, Avg };

struct CommissionRun {
    QDate start;
    QDate end;
    CostChoice cost = CostChoice::Default;
    bool ignorePaid = false;
    bool onSales = false;
    bool customMode = false; // a custom report is named
    bool cartonMode = false; // cigarettes earn no rate-based commission
    bool invoiceCosts = false;
    int workstation = 0;
};
// The run's options as the session's settings give them.
CommissionRun commissionRunOf(const Settings& s);

// Rebuilds this workstation's work rows from the posted invoices of the range, verifies the open ones
// against their receivable entries and gives the qualifying ones their commission, in one transaction
// of the commission database. Returns the rows written. status, when given, hears the run's status lines
// as it goes (the four steps, and each open invoice as it is verified).
int buildCommissions(db::Database& main, db::Database& commission, const CommissionRun& run,
                     const std::function<void(const QString&)>& status = {});

// The report over the work rows: its file name (in the data folder), formula 0 and selection.
struct CommissionReport {
    QString file;
    QString formula;
    QString selection;
};
CommissionReport commissionReport(const CommissionRun& run, const QString& customReport,
                                  const QString& startText, const QString& endText, const QString& costText);

// "Update Invoice Status": the posted invoices of this workstation's open work rows (paid in full
// unless the paid status is ignored) are marked paid, in one transaction. Returns how many.
int markCommissionsPaid(db::Database& main, db::Database& commission, int workstation, bool ignorePaid);
// The reset: every posted invoice of the range open again, in one transaction.
int resetCommissionStatus(db::Database& main, const QDate& start, const QDate& end);

// A row of the review list.
struct ReviewRow {
    long invoiceNumber = 0;
    QDate invoiceDate;
    long customer = 0;
    QString name;
    Currency total;
    int status = 0;
};
// This workstation's work rows not marked paid, by date and invoice number.
std::vector<ReviewRow> reviewRows(db::Database& commission, int workstation);
// Suspends (-1) or restores (0) the rows in the work table and their posted invoices. Returns how many
// rows have no posted invoice any more.
int changeCommissionStatus(db::Database& main, db::Database& commission, int workstation,
                           const std::vector<ReviewRow>& rows, int status);

} // namespace kx::customers
