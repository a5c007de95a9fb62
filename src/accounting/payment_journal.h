#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The payment journal: the receivable journal entries of a batch and a period, printed through one of
// its report definitions or written as a "~"-delimited export file; and its history by date range.
namespace kx::accounting
{

// The journal types in list order; Custom only when a custom report is set.
enum class JournalType { Standard, Alphabetic, GroupByRef, ExportFile, Custom };
QStringList journalTypeCaptions(bool withCustom);

// "ALL" in any case stands for every batch.
bool allBatches(const QString& batchText);

// The period of a journal run from the date box ("All" or a date) and the end-date box.
struct JournalPeriod {
    bool allDates = false;
    QDate start, end;
    QString caption; // "Date: ..." with " thru ..." when the end box holds text
};
// nullopt when the date box holds neither a date nor exactly "All".
std::optional<JournalPeriod> journalPeriod(const QString& dateText, const QString& endText);

// The report definition a journal type prints: from the unposted or the posted entries, the bundle
// variant with cash bundles, a custom report's "_updated" form for the posted ones.
QString journalReportFile(JournalType type, bool posted, const QString& customReport, bool cashBundles);
// Formula 0: batch='<batch or All>  <period caption>'.
QString journalFormula(const QString& batchText, const JournalPeriod& period);
// The selection over {AR_Log...}: the batch unless all, the dates unless all; empty with neither.
QString journalSelection(const QString& batchText, const JournalPeriod& period);

// The batches of the entries not yet posted, deleted ones included, in ascending order.
QStringList journalBatches(db::Database& db);

// The export file's name: PaymentJournal_<period>[UPDT].TXT, the period from the dates or today's
// date with "_ALLDATES".
QString exportFileName(const JournalPeriod& period, bool posted, const QDate& today);
// The export's money: "$" and two decimals, no thousands separators, no leading zero, a minus before
// the dollar sign ("$.00", "$.50", "$1234.50", "-$12.50").
QString exportMoney(Currency amount);
// Writes the export of the chosen entries (deleted ones left out) into folder, replacing a file of the
// same name; returns its path. Fails with the file's error when it cannot be written.
QString writeJournalExport(db::Database& db, const QString& folder, const QString& batchText,
                           const JournalPeriod& period, bool posted, const QDate& today);

// The history's four versions and their report files; the last selects the screen's customer.
QStringList historyVersionCaptions();
QString historyReportFile(int version);
QStringList historyTypeCaptions(); // "All", "C-Payments", "A-Adjustments", "R-Returned Checks"
// Formula 0 as typed: selectionText='Date Range:  <start> to <end>'.
QString historyFormula(const QString& startText, const QString& endText);
struct HistoryChoice {
    QDate start, end;
    int version = 0;
    std::int32_t customer = 0; // the receivables screen's, for the last version
    int type = 0;              // position in historyTypeCaptions
    bool showDeleted = false;
};
QString historySelection(const HistoryChoice& choice);

} // namespace kx::accounting
