/*
 * Builds the selection and heading of a transfer-status report from a choice and two typed dates,
 * and clears the transfer marks of a period. A fixed table, addressed by the choice's index,
 * supplies the report file, date field and conditions that are joined into one formula. The same
 * index also yields the status word of the heading, so the order of the table carries meaning. The
 * reset works on the database itself and shares no state with the reports, though it logs under a
 * code that one of them selects.
 */
#include "accounting/gl_reports.h"

#include "common/report_formulas.h"
#include "platform/convert.h"
#include "platform/format.h"

namespace kx::accounting
{

namespace
{
// `extra` holds a tag that transferReport interprets, not formula text: "manual" adds the
// receiving-code condition and the cost formula, while "code" followed by a number selects that
// Inventory_Override code.
struct Choice {
    const char* file;
    const char* dateField;
    const char* extra; // further condition of the selection, before the status clause
    const char* status;
};
// Indexes as listed in the window's "Report Selection:".
const Choice kChoices[kTransferReportCount] = {
    {"pjrnl_updatedQB.rpt", "{AR_Log.AR_Date}", "", " And Not {AR_Log.QB_Transfer}"},
    {"pjrnl_updatedQB.rpt", "{AR_Log.AR_Date}", "", " And {AR_Log.QB_Transfer}"},
    {"pjrnl_updatedQB.rpt", "{AR_Log.AR_Date}", "", ""},
    {"invoice_HistQB.rpt", "{Invoices_Updated.Invoice_Date}", "", " And Not {Invoices_Updated.QB_Transfer}"},
    {"invoice_HistQB.rpt", "{Invoices_Updated.Invoice_Date}", "", " And {Invoices_Updated.QB_Transfer}"},
    {"invoice_HistQB.rpt", "{Invoices_Updated.Invoice_Date}", "", ""},
    {"receiving_history_QB.rpt", "{Receiving_Updated.Date_Received}", "manual",
     " And Not {Receiving_Updated.QB_Transfer}"},
    {"receiving_history_QB.rpt", "{Receiving_Updated.Date_Received}", "manual",
     " And {Receiving_Updated.QB_Transfer}"},
    {"receiving_history_QB.rpt", "{Receiving_Updated.Date_Received}", "manual", ""},
    {"receiving_history_POQB_CAT.rpt", "{PO_Header_Updated.Posting_Date}", "", ""},
    {"OverrideLog_AvgCost.rpt", "{Inventory_Override.Control_Date}", "code0", ""},
    {"OverrideLog_GL_Reset.rpt", "{Inventory_Override.Control_Date}", "code1", ""},
};

QString isoDay(const QDate& d)
{
    return d.toString(Qt::ISODate);
}
} // namespace

// The first nine choices come in threes in the order of `words`, so index 4 gives 4 % 3 = 1,
// "POSTED". Choices 9 to 11 have no status clause and get an empty word.
QString transferStatusWord(int index)
{
    if (index < 0 || index > 8) return {};
    static const char* const words[] = {"NON POSTED", "POSTED", "ALL"};
    return QString::fromLatin1(words[index % 3]);
}

// An index outside the table also gives nullopt. The selection is built from the parsed dates, the
// heading from the texts as typed.
std::optional<TransferReport> transferReport(int index, const QString& startText, const QString& endText,
                                             int costIndex)
{
    if (index < 0 || index >= kTransferReportCount) return std::nullopt;
    const auto start = value::toDate(startText);
    const auto end = value::toDate(endText);
    if (!start || !end) return std::nullopt;
    const Choice& c = kChoices[index];
    const QString field = QString::fromLatin1(c.dateField);
    const QString extra = QString::fromLatin1(c.extra);
    TransferReport out;
    out.file = QString::fromLatin1(c.file);
    QString range = field + QStringLiteral(" >= ") + common::formulaDatePadded(*start) + QStringLiteral(" And ") + field +
                    QStringLiteral(" <= ") + common::formulaDatePadded(*end);
    if (extra == QLatin1String("manual")) {
        // The parentheses keep the Or together: the date range before it and the status clause
        // appended later must apply to both receiving codes.
        range += QStringLiteral(" And ({Receiving_Updated.Receiving_Code}= 'M' or "
                                "{Receiving_Updated.Receiving_Code}= 'Z')");
        out.costFormula = QStringLiteral("costCode=") + QString::number(costIndex);
    } else if (extra.startsWith(QLatin1String("code"))) {
        // mid(4) drops the word "code", so "code1" becomes the condition Code = 1.
        range = QStringLiteral("{Inventory_Override.Code} = ") + extra.mid(4) + QStringLiteral(" And ") + range;
    }
    out.selection = range + QString::fromLatin1(c.status);
    out.heading = QStringLiteral("Date Range: ") + startText + QStringLiteral(" thru ") + endText +
                  QStringLiteral(" - ") + transferStatusWord(index);
    out.headingFormula = QStringLiteral("selectionText='") + out.heading + QLatin1Char('\'');
    return out;
}

void resetTransferStatus(db::Database& db, const QDate& start, const QDate& end, int userNumber)
{
    // The upper bound is the day after the end and is compared with <, so rows stamped with a time
    // on the last day are still included.
    const db::Params range{{QStringLiteral(":start"), isoDay(start)}, {QStringLiteral(":after"), isoDay(end.addDays(1))}};
    db::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE AR_Updated SET QB_Transfer = 0 WHERE COALESCE(DELETED, 0) = 0 AND "
                              "AR_Date >= :start AND AR_Date < :after"),
               range);
    db.execute(QStringLiteral("UPDATE Invoices_Updated SET QB_Transfer = 0 WHERE "
                              "Invoice_Date >= :start AND Invoice_Date < :after"),
               range);
    db.execute(QStringLiteral("UPDATE Receiving_Updated SET QB_Transfer = 0 WHERE "
                              "Date_Received >= :start AND Date_Received < :after AND "
                              "Receiving_Code IN ('M', 'Z')"),
               range);
    // The log row belongs to no single item, hence item number 0 and zero values. Its Code 1 is
    // the one the last report choice selects.
    db.insert(QStringLiteral("Inventory_Override"), {{QStringLiteral("Item_Number"), 0},
                                                     {QStringLiteral("Code"), 1},
                                                     {QStringLiteral("Value_Before"), 0},
                                                     {QStringLiteral("Value_After"), 0},
                                                     {QStringLiteral("User_Number"), userNumber},
                                                     {QStringLiteral("Pack"), 0},
                                                     {QStringLiteral("QB_Reset"), -1},
                                                     {QStringLiteral("QB_Reset_StartDate"), isoDay(start)},
                                                     {QStringLiteral("QB_Reset_EndDate"), isoDay(end)}});
    tx.commit();
}

QString resetCompleteText(const QString& startText, const QString& endText)
{
    // The warning is needed because the reset clears marks only on this side: the cleared rows
    // count as unsent again, and the next summary picks them up.
    return QStringLiteral("Reset Complete For Date Range: ") + startText + QStringLiteral(" thru ") + endText +
           QStringLiteral("\r\n\r\nWARNING: Entries in this date range previously sent to Quick Books must "
                          "be deleted in Quick Books to prevent duplicate entries.\r\n\r\nReset process "
                          "'DOES NOT' affect entries in Quick Books.");
}

} // namespace kx::accounting
