/*
 * Builds the report names, formulas and selections for the payment journal and its history, and
 * writes the journal's export file. journalPeriod reads the two date boxes once, and the journal's
 * formula, selection, file name and export all work from its result, so they agree on the period.
 * Printed reports are filtered by a selection string, while the export runs its own SQL on AR_Log
 * or AR_Updated. With allDates set, start and end hold no dates, so code that uses them tests that
 * flag first.
 */
#include "accounting/payment_journal.h"

#include "common/report_formulas.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"

#include <array>

namespace kx::accounting
{

namespace
{

// A text inside a quoted formula value: an apostrophe is doubled, so the value stays one value.
QString quoted(const QString& text)
{
    // replace changes its string in place, so it works on a copy. The outer quotes are added
    // afterwards and stay single: Men's becomes 'Men''s'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// The export's kind columns, in the order of their titles.
enum Kind { Cash, Check, Credit, Other, Bank, Adjustment, ReturnedCheck, Kinds };

// Returns the Kind column of an entry, or -1 for none. The reference matters only for type C, in
// any letter case. CASH must be the whole reference, while CREDIT, OTHER and BANK need only begin
// it: "Credit 12" is Credit, but "Cash 12" falls through to Check, as do a plain number and an
// empty reference.
int kindOf(const QString& type, const QString& reference)
{
    const QString t = type.toUpper();
    if (t == QLatin1String("A")) return Adjustment;
    if (t == QLatin1String("R")) return ReturnedCheck;
    if (t != QLatin1String("C")) return -1; // manual invoices and the rest: the Amount column only
    const QString r = reference.toUpper();
    if (r == QLatin1String("CASH")) return Cash;
    if (r.startsWith(QLatin1String("CREDIT"))) return Credit;
    if (r.startsWith(QLatin1String("OTHER"))) return Other;
    if (r.startsWith(QLatin1String("BANK"))) return Bank;
    return Check;
}

// The delimiter follows every field, the last one included: the fields a and b give "a~b~".
QString line(const QStringList& fields)
{
    QString out;
    for (const QString& f : fields)
        out += f + QLatin1Char('~');
    return out;
}

} // namespace

// The order is that of JournalType, so a list position can stand for the type. The custom entry
// comes last, and leaving it out shifts no other position.
QStringList journalTypeCaptions(bool withCustom)
{
    QStringList captions{
        QStringLiteral("Payment Journal: Standard"), QStringLiteral("Payment Journal: Alphabetic"),
        QStringLiteral("Payment Journal: Group by Type/Ref"), QStringLiteral("Payment Journal: Export File")};
    if (withCustom) captions << QStringLiteral("Custom Payment Journal");
    return captions;
}

// The text is not trimmed, so "ALL" with a blank before it counts as the name of a batch.
bool allBatches(const QString& batchText)
{
    return batchText.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
}

std::optional<JournalPeriod> journalPeriod(const QString& dateText, const QString& endText)
{
    JournalPeriod p;
    if (const auto start = value::toDate(dateText)) {
        p.start = *start;
        // An end box that is empty or holds no date makes the period the single day of start.
        p.end = value::toDate(endText).value_or(*start);
        p.caption = QStringLiteral("Date: ") + dateText;
    } else if (dateText == QLatin1String("All")) {
        p.allDates = true;
        p.caption = QStringLiteral("Date: All");
    } else {
        return std::nullopt;
    }
    if (!endText.trimmed().isEmpty()) p.caption += QStringLiteral(" thru ") + endText;
    return p;
}

QString journalReportFile(JournalType type, bool posted, const QString& customReport, bool cashBundles)
{
    // Cash bundles are tested before the type, so they also replace the alphabetic, grouped and
    // custom reports.
    if (cashBundles && type != JournalType::ExportFile)
        return posted ? QStringLiteral("pjrnl_updated_v2.rpt") : QStringLiteral("pjrnl_v2.rpt");
    switch (type) {
    case JournalType::Standard:
        return posted ? QStringLiteral("pjrnl_updated.rpt") : QStringLiteral("pjrnl.rpt");
    case JournalType::Alphabetic:
        return posted ? QStringLiteral("pjrnl_updated_alpha.rpt") : QStringLiteral("pjrnl_alpha.rpt");
    case JournalType::GroupByRef:
        return posted ? QStringLiteral("pjrnl_updated_ref.rpt") : QStringLiteral("pjrnl_ref.rpt");
    case JournalType::Custom:
        // The last four characters are taken to be the extension: "daily.rpt" gives
        // "daily_updated.rpt".
        return posted ? customReport.left(customReport.size() - 4) + QStringLiteral("_updated.rpt")
                      : customReport;
    case JournalType::ExportFile:
        // The export file has no report definition, so it gets an empty name; writeJournalExport
        // produces it instead.
        break;
    }
    return {};
}

QString journalFormula(const QString& batchText, const JournalPeriod& period)
{
    const QString batch = allBatches(batchText) ? QStringLiteral("All") : batchText;
    return QStringLiteral("batch=") + quoted(batch + QStringLiteral("  ") + period.caption);
}

QString journalSelection(const QString& batchText, const JournalPeriod& period)
{
    // The conditions are gathered first and joined at the end, so "And" stands only between two
    // that are present.
    QStringList conditions;
    if (!allBatches(batchText)) conditions << QStringLiteral("{AR_Log.batch}= ") + quoted(batchText);
    if (!period.allDates)
        conditions << QStringLiteral("{AR_Log.AR_Date} >= ") + common::formulaDatePadded(period.start) +
                          QStringLiteral(" And {AR_Log.AR_Date} <= ") + common::formulaDatePadded(period.end);
    return conditions.join(QStringLiteral(" And "));
}

QStringList journalBatches(db::Database& db)
{
    QStringList batches;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT DISTINCT Batch FROM AR_Log WHERE Batch IS NOT NULL "
                                "ORDER BY Batch")))
        batches << r.value(QStringLiteral("Batch")).toString();
    return batches;
}

QString exportFileName(const JournalPeriod& period, bool posted, const QDate& today)
{
    // A posted export carries UPDT in its name, so it does not replace the unposted one of the
    // same period.
    const QString when = period.allDates
                             ? today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_ALLDATES")
                             : period.start.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_to_") +
                                   period.end.toString(QStringLiteral("yyyyMMdd"));
    return QStringLiteral("PaymentJournal_") + when + (posted ? QStringLiteral("UPDT") : QString()) +
           QStringLiteral(".TXT");
}

QString exportMoney(Currency amount)
{
    // The sign is taken off before formatting and put in front of the dollar sign; left on the
    // number it would give "$-12.50".
    const bool negative = amount < Currency();
    const QString digits = value::formatNumber(negative ? -amount : amount, QStringLiteral(".00"));
    return (negative ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

QString writeJournalExport(db::Database& db, const QString& folder, const QString& batchText,
                           const JournalPeriod& period, bool posted, const QDate& today)
{
    // The table name is filled in as text because SQL cannot bind a table as a parameter; it is
    // one of two fixed names. The left join keeps entries that have no matching customer, and a
    // NULL Deleted counts as not deleted.
    QString sql =
        QStringLiteral("SELECT l.AR_Type, l.AR_Ref, l.C_Number, c.C_Name, l.Batch, l.AR_Date, l.Amount "
                       "FROM %1 l LEFT JOIN Customer c ON c.C_Number = l.C_Number "
                       "WHERE COALESCE(l.Deleted, 0) = 0")
            .arg(posted ? QStringLiteral("AR_Updated") : QStringLiteral("AR_Log"));
    db::Params params;
    if (!allBatches(batchText)) {
        sql += QStringLiteral(" AND UPPER(l.Batch) = UPPER(:batch)");
        params.emplace_back(QStringLiteral(":batch"), batchText);
    }
    if (!period.allDates) {
        // The upper bound is the day after the end, exclusive, so an entry with a time of day on
        // the last day is still included. With an end on the 5th, one from the 5th at 14:30 is in
        // and one from the 6th is out.
        sql += QStringLiteral(" AND l.AR_Date >= :start AND l.AR_Date < :after");
        params.emplace_back(QStringLiteral(":start"), period.start.toString(Qt::ISODate));
        params.emplace_back(QStringLiteral(":after"), period.end.addDays(1).toString(Qt::ISODate));
    }
    // P_Number settles ties, so entries equal in type, reference and date come out in a fixed
    // order.
    sql += QStringLiteral(" ORDER BY UPPER(l.AR_Type), UPPER(l.AR_Ref), l.AR_Date, l.P_Number");

    QString selection =
        allBatches(batchText) ? QStringLiteral("BATCH: ALL") : QStringLiteral("BATCH: ") + batchText;
    selection += period.allDates
                     ? QStringLiteral("  DATE RANGE: ALL")
                     : QStringLiteral("  DATE RANGE: ") +
                           period.start.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" to ") +
                           period.end.toString(QStringLiteral("MM/dd/yyyy"));
    selection += QLatin1Char(' ') + (posted ? QStringLiteral("UPDT") : QString());
    // Seven entry columns, then seven kind columns in the order of Kind, then the selection text
    // as a heading with no data under it. A new kind needs its title at the matching place here.
    QStringList lines{line({QStringLiteral("Type"), QStringLiteral("Reference"), QStringLiteral("Cust #"),
                            QStringLiteral("Customer Name"), QStringLiteral("Batch"), QStringLiteral("Date"),
                            QStringLiteral("Amount"), QStringLiteral("Cash"), QStringLiteral("Check"),
                            QStringLiteral("Credit"), QStringLiteral("Other"), QStringLiteral("Misc/Bank"),
                            QStringLiteral("ADJ"), QStringLiteral("RTN"), selection})};
    Currency total;
    // Kinds is the last enumerator and so equals the number of real kinds, here 7. A new kind has
    // to be added before it.
    std::array<Currency, Kinds> totals{};
    for (const db::Row& r : db.rows(sql, params)) {
        const QVariant a = r.value(QStringLiteral("Amount"));
        // A NULL amount counts as zero, and the entry still gets its line.
        const Currency amount = a.isNull() ? Currency() : value::toCurrency(a);
        const QString type = r.value(QStringLiteral("AR_Type")).toString();
        const QString reference = r.value(QStringLiteral("AR_Ref")).toString();
        const QVariant date = r.value(QStringLiteral("AR_Date"));
        const int kind = kindOf(type, reference);
        QStringList fields{type,
                           reference,
                           r.isNull(QStringLiteral("C_Number"))
                               ? QString()
                               : QString::number(value::toLong(r.value(QStringLiteral("C_Number")), 0)),
                           r.value(QStringLiteral("C_Name")).toString(),
                           r.value(QStringLiteral("Batch")).toString(),
                           date.isNull() ? QString()
                                         : value::formatDate(value::toDate(date).value_or(QDate()),
                                                             QStringLiteral("mm/dd/yyyy")),
                           exportMoney(amount)};
        // Every kind column is filled, with zero where the kind does not match. A check of 25
        // gives $.00 under Cash, $25.00 under Check and $.00 in the other five; a kind of -1 gives
        // seven times $.00.
        for (int k = 0; k < Kinds; ++k)
            fields << exportMoney(k == kind ? amount : Currency());
        total += amount;
        // The test keeps -1 from becoming a huge array index. Entries without a kind count in
        // total only, so the kind totals can add up to a different sum.
        if (kind >= 0) totals[static_cast<size_t>(kind)] += amount;
        lines << line(fields);
    }
    // Six empty fields stand under Type to Date, which puts the grand total under Amount and the
    // kind totals under their own titles.
    QStringList last(6, QString());
    last << exportMoney(total);
    for (const Currency t : totals)
        last << exportMoney(t);
    lines << line(last);
    const QString path = files::withSlash(folder) + exportFileName(period, posted, today);
    // The file is written only after all rows have been read, so a failing query leaves an
    // existing file as it was.
    files::writeLines(path, lines, files::Access::Default, folder);
    return path;
}

QStringList historyVersionCaptions()
{
    return {QStringLiteral("Payment History: Summary"), QStringLiteral("Payment History: Detail"),
            QStringLiteral("Payment History: Detail Group by Type/Ref"),
            QStringLiteral("Payment History: Detail (this account)")};
}

// Versions 1 and 3 share the detail report, as does any number not listed. Version 3 differs
// through the customer condition that historySelection adds.
QString historyReportFile(int version)
{
    switch (version) {
    case 0:
        return QStringLiteral("pjrnl_summary.rpt");
    case 2:
        return QStringLiteral("pjrnl_summaryDGroup.rpt");
    default:
        return QStringLiteral("pjrnl_summaryD.rpt");
    }
}

QStringList historyTypeCaptions()
{
    return {QStringLiteral("All"), QStringLiteral("C-Payments"), QStringLiteral("A-Adjustments"),
            QStringLiteral("R-Returned Checks")};
}

QString historyFormula(const QString& startText, const QString& endText)
{
    return QStringLiteral("selectionText='Date Range:  ") + startText + QStringLiteral(" to ") + endText +
           QLatin1Char('\'');
}

QString historySelection(const HistoryChoice& c)
{
    QString s = QStringLiteral("{AR_Log.AR_Date} >= ") + common::formulaDatePadded(c.start) +
                QStringLiteral(" And {AR_Log.AR_Date} <= ") + common::formulaDatePadded(c.end);
    if (c.version == 3) s += QStringLiteral(" And {AR_Log.C_Number}=") + QString::number(c.customer);
    // Indexed by the position in historyTypeCaptions, so both lists must keep the same order: type
    // 2 gives 'A'. Position 0 stands for all types and, like a number outside the list, adds no
    // condition.
    static const char* letters[] = {"", "C", "A", "R"};
    if (c.type > 0 && c.type < 4)
        s += QStringLiteral(" And {AR_Log.AR_Type} = '") + QString::fromLatin1(letters[c.type]) +
             QLatin1Char('\'');
    if (!c.showDeleted) s += QStringLiteral(" And Not {AR_Log.Deleted}");
    return s;
}

} // namespace kx::accounting
