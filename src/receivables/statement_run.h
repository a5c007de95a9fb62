#pragma once

#include "db/db.h"
#include "platform/error.h"
#include "receivables/statement_request.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::receivables
{

// One entry of the salesperson list: the number it selects and the text it shows ("07: SMITH").
struct SalespersonEntry {
    std::int32_t number = 0;
    QString text;
};
QString salespersonEntryText(std::int32_t number, const QString& name);
// Every salesperson in number order.
std::vector<SalespersonEntry> salespersonEntries(db::Database& db);
// The statement codes customers carry, without the empty one, in ascending order.
QStringList statementCodes(db::Database& db);

// The statement-code list: "All", "No Code", then the codes.
struct CodeChoice {
    int position = 0; // 0 "All", 1 "No Code", 2 and on a code
    QString code;
    bool all() const { return position == 0; }
    bool noCode() const { return position == 1; }
};

// What the statement window's boxes say when "O&K" is pressed.
struct StatementChoices {
    StatementEntry mode = StatementEntry::Statements;
    std::int32_t nCustomer = 0;
    QString statementDate; // "To", as typed
    QString startDate;     // "Earliest" or a date, as typed
    QString cutoffDate;    // the roll-back's, as typed
    CodeChoice code;
    std::optional<std::int32_t> salesperson;                  // the chosen entry's number; none for "All"
    std::optional<std::vector<std::int32_t>> pickedCustomers; // while the selection list is in force
    bool suppressApplied = false;
    bool salesmanSubtotals = false;
    bool detailWithAging = false;
    bool groupBySalesperson = false;
    QString showOver = QStringLiteral("0");
    bool rollbackDetail = false;

    bool oneCustomer() const
    {
        return mode == StatementEntry::ThisCustomer || mode == StatementEntry::ChainAccount;
    }
};

// What the run reads of the settings.
struct StatementSettings {
    QString statementReport; // option 7007
    int statementFormat = 0;
    bool statementPrintZero = false;
    bool statementsAsText = false;
};

bool isEarliest(const QString& text);
// "{Table.AR_Date} <= Date (2015,2,28)", the numbers without leading zeros.
QString dateTerm(const QString& table, const QString& comparison, const QDate& date);

enum class DateBox { Cutoff, Statement, Start };
struct DateProblem {
    DateBox box;
    QString title;
    QString text;
    QString resetTo; // what the box is given back
};
// The run's date checks in their order; the first that fails.
std::optional<DateProblem> checkStatementDates(const StatementChoices& c, const QDate& today);

// The report file names (without the folder).
QString statementReportFile(const StatementSettings& s, const CodeChoice& code);
QString openItemReportFile(bool detailWithAging, bool groupBySalesperson, bool salesmanSubtotals);
// The dot-matrix variant of a report path: its ".rpt" becomes "_dm.rpt".
QString dotMatrixVariant(const QString& reportPath);

// What one report run of the window hands the report control.
struct StatementReportRun {
    QString reportFile; // in the data folder
    QString selection;
    QString formula0;
    QString formula1;
    bool clearSortFields = false;
    bool statementPrinter = false; // the report goes to the workstation's statement printer
    bool openItem = false;         // the dot-matrix variant may take its place
};
// The report run of the roll-back, the open-item report, a statement report or the chain preparation.
// The dates must have passed checkStatementDates.
StatementReportRun statementReportRun(const StatementSettings& s, const StatementChoices& c);

enum class StatementDispatch { Rollback, Text, Chain, OpenItem, Report };
StatementDispatch statementDispatch(const StatementSettings& s, StatementEntry mode);

// The roll-back's warning when the receivable archive holds an entry on or after the cutoff date;
// nothing without an archive.
std::optional<QString> archiveWarning(const QString& archivePath, const QDate& cutoff);
inline QString archiveWarningTitle()
{
    return QStringLiteral("AR Rollback Report");
}

// The box for a failure of a statement print: its title and text.
struct PrintFailureBox {
    QString title;
    QString text;
};
PrintFailureBox statementPrintFailure(const Error& e, const QString& reportPath);

} // namespace kx::receivables
