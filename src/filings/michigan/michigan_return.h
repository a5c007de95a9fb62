#pragma once

#include "filings/michigan/michigan_records.h"

#include <QDateTime>
#include <QString>
#include <array>

namespace kx
{
class Session;
}

namespace kx::filings
{

// The cost basis of the other-tobacco lines, from option 114: 0 net cost, 1 base cost, else MFG cost.
enum class MichiganCostBasis { NetCost, BaseCost, MfgCost };
MichiganCostBasis michiganCostBasis(int option114);
// The Item_Tracking column of the basis: "NetCost", "BaseCost" or "Invoice_Cost".
QString michiganCostField(MichiganCostBasis basis);

// Marks the categories the reporting code lists after its first three characters ("MI 3.4." lists 3
// and 4; text after the last "." is ignored). Flags are only set, never cleared. An entry that is not a
// whole number from 0 to 12 marks nothing.
void loadMichiganCategories(const QString& reportingCode, std::array<int, 13>& flags);
bool anyMichiganCategory(const std::array<int, 13>& flags);
// "(" + " Sales_Category=3 " + " OR " + ... + ")" over the flagged categories 1 to 12, with `field` in
// place of "Sales_Category" when given ("{Inventory.Sales_Category}" for report formulas).
QString michiganCategoryCondition(const std::array<int, 13>& flags,
                                  const QString& field = QStringLiteral("Sales_Category"));

// The code the Michigan window reads its categories from: option 100 as stored while the window was
// opened through the state chooser (whose entry text lists none), otherwise the code in force.
QString michiganReportingCode(Session& session);

// The return file's folder: the state report folder, or the data folder when that is not set.
QString michiganOutputFolder(const Session& session);
QString michiganReturnFileName(const QDate& endDate);
QString michiganLogFileName(const QDate& endDate, const QDateTime& now);

struct MichiganRunRequest {
    QString startText; // the date boxes as typed
    QString endText;
    std::array<int, 13> categoryFlags{}; // the window's flags so far (the run adds the code's)
    QString reportingCode;
    bool amended = false;
    bool log = false;
    MichiganCostBasis costBasis = MichiganCostBasis::NetCost;
    QString filerFein; // the filer boxes
    QString filerLicense;
    QString filerBranch;
    QDateTime now; // names the detail log
};

struct MichiganRunOutcome {
    enum class Stop { None, InvalidStart, InvalidEnd, NoCategories, InvalidFein, Cancelled, Unwritable };
    Stop stop = Stop::None;
    std::array<int, 13> categoryFlags{};
    QDate startDate;
    QDate endDate;
    QString folder;
    QString returnFileName;
    QString returnFilePath;
    QString logFilePath;
    QString strCatSelect2;
    int records = 0;
    bool ran() const { return stop == Stop::None; }
};

// The other-tobacco schedules that follow the cigarette ones into the same file: manual receipts
// T101A and T101B, purchase-order receipts of items with a product code T101A, sales T108B (T103),
// returns T101C (T103), prepaid lines T108C / T101C (T103) and lines of items with a product code.
void processT(MichiganReturnWriter& w);
// The cigarette schedules: receipts C101A and C101B, taxable sales C108B (C103B), returns C101C (C103B)
// and prepaid lines C108C / C101C.
void processC(MichiganReturnWriter& w);

// PROCESS: checks the dates, the categories and the filer's FEIN (9 digits), asks the two questions,
// then writes the return file (and the detail log when asked) and refills MI_Taxout. Nothing is emptied
// or written before the questions are answered. A value the return's characters (printable
// Windows-1252) cannot carry whole is named, by record and field, before the files are kept, and the
// user may stop there.
// The table is refilled in one transaction and the files appear only when the whole run has worked, so
// a failure leaves the last run's table and files as they were.
MichiganRunOutcome runMichiganReturn(Session& session, const MichiganRunRequest& request,
                                     const MichiganStatus& status = {});

} // namespace kx::filings
