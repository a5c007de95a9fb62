/*
 * Turns the typed choices of the statement window into a report run: the route to take, the report
 * file and the record selection text. checkStatementDates has to pass first, because
 * statementReportRun dereferences the converted dates without testing them. Apart from the two
 * list queries and the archive lookup, the functions work on their arguments alone and keep no
 * state between calls.
 */
#include "receivables/statement_run.h"

#include "platform/convert.h"
#include "platform/format.h"

namespace kx::receivables
{

namespace
{
const QString kStatementDate = QStringLiteral("mm/dd/yyyy");
const QString kStatementEntries = QStringLiteral("Cust_Receivables");

// Gives the trimmed text itself when it reads as a number and "0" otherwise, so the formula it is
// joined to always has an operand.
QString typedNumber(const QString& text)
{
    const QString t = text.trimmed();
    return value::toNumber(t) ? t : QStringLiteral("0");
}
} // namespace

QString salespersonEntryText(std::int32_t number, const QString& name)
{
    // Numbers below 10 get one leading zero: 7 gives "07: ", 12 gives "12: " and 105 gives "105:
    // ".
    return (number < 10 ? QStringLiteral("0") : QString()) + QString::number(number) + QStringLiteral(": ") +
           name;
}

std::vector<SalespersonEntry> salespersonEntries(db::Database& db)
{
    std::vector<SalespersonEntry> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number"))) {
        const std::int32_t n = value::toLong(r.value(QStringLiteral("S_Number")), 0);
        out.push_back({n, salespersonEntryText(n, value::toText(r.value(QStringLiteral("S_Desc"))))});
    }
    return out;
}

QStringList statementCodes(db::Database& db)
{
    QStringList out;
    // DISTINCT gives a code shared by many customers one line. Customers whose code is Null are
    // reached through "No Code" instead, which statementReportRun turns into an IsNull test.
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT DISTINCT C_StatementCode FROM Customer "
                                "WHERE C_StatementCode IS NOT NULL ORDER BY C_StatementCode")))
        out << value::toText(r.value(QStringLiteral("C_StatementCode")));
    return out;
}

bool isEarliest(const QString& text)
{
    return text.compare(QLatin1String("Earliest"), Qt::CaseInsensitive) == 0;
}

QString dateTerm(const QString& table, const QString& comparison, const QDate& date)
{
    // The date goes in as year, month and day numbers, so the term doesn't depend on how the user
    // typed it or on a regional date order.
    return QStringLiteral("{") + table + QStringLiteral(".AR_Date} ") + comparison +
           QStringLiteral(" Date (") + QString::number(date.year()) + QLatin1Char(',') +
           QString::number(date.month()) + QLatin1Char(',') + QString::number(date.day()) + QLatin1Char(')');
}

std::optional<DateProblem> checkStatementDates(const StatementChoices& c, const QDate& today)
{
    const QString invalid = QStringLiteral("Invalid Cutoff Date - Reset to Todays Date");
    const QString title = QStringLiteral("Invalid Date");
    // The cutoff date is tested for the roll-back only, but the two tests below run in every mode,
    // the roll-back included. Nothing is changed here: the caller gets the replacement text in
    // resetTo.
    if (c.mode == StatementEntry::Rollback && !value::toDate(c.cutoffDate))
        return DateProblem{DateBox::Cutoff, title, invalid, value::formatDate(today, kStatementDate)};
    if (!value::toDate(c.statementDate))
        return DateProblem{DateBox::Statement, title, invalid, value::formatDate(today, kStatementDate)};
    // "Earliest" is no date but a valid entry meaning no lower limit, so it has to be let through
    // before the conversion is tried.
    if (!isEarliest(c.startDate) && !value::toDate(c.startDate))
        return DateProblem{DateBox::Start, title, QStringLiteral("Invalid Start Date - Reset to 'Earliest'"),
                           QStringLiteral("Earliest")};
    return std::nullopt;
}

QString statementReportFile(const StatementSettings& s, const CodeChoice& code)
{
    QString base = s.statementReport;
    // The format number joins only the default name: format 3 gives "statement3", format 0 plain
    // "statement", while a configured name is used as it stands.
    if (base.isEmpty())
        base = QStringLiteral("statement") +
               (s.statementFormat != 0 ? QString::number(s.statementFormat) : QString());
    // A code that starts with "*" and has more after it picks its own report by its last
    // character: "*AB" turns "statement3" into "statement3_B.rpt". The position test keeps "All"
    // and "No Code" out of this.
    if (code.position >= 2 && code.code.startsWith(QLatin1Char('*')) && code.code.size() > 1)
        base += QLatin1Char('_') + code.code.right(1);
    return base + QStringLiteral(".rpt");
}

QString openItemReportFile(bool detailWithAging, bool groupBySalesperson, bool salesmanSubtotals)
{
    // Salesman subtotals win over the other two choices, and grouping by salesperson counts only
    // together with the ageing detail.
    if (salesmanSubtotals) return QStringLiteral("open_item.rpt");
    if (!detailWithAging) return QStringLiteral("open_itema.rpt");
    return groupBySalesperson ? QStringLiteral("open_itema_agingS.rpt")
                              : QStringLiteral("open_itema_aging.rpt");
}

QString dotMatrixVariant(const QString& reportPath)
{
    // Cuts the last four characters whatever they are, so the path must end in ".rpt":
    // "open_item.rpt" becomes "open_item_dm.rpt".
    return reportPath.left(reportPath.size() - 4) + QStringLiteral("_dm.rpt");
}

StatementDispatch statementDispatch(const StatementSettings& s, StatementEntry mode)
{
    // The order decides: the roll-back and the open-item report ignore the text setting, while a
    // chain account with that setting on goes to Text and never reaches Chain.
    if (mode == StatementEntry::Rollback) return StatementDispatch::Rollback;
    if (s.statementsAsText && mode != StatementEntry::OpenItem) return StatementDispatch::Text;
    if (mode == StatementEntry::ChainAccount) return StatementDispatch::Chain;
    if (mode == StatementEntry::OpenItem) return StatementDispatch::OpenItem;
    return StatementDispatch::Report;
}

StatementReportRun statementReportRun(const StatementSettings& s, const StatementChoices& c)
{
    StatementReportRun run;
    // The roll-back returns early: its selection is the cutoff term alone, with no start date,
    // customer or code filter.
    if (c.mode == StatementEntry::Rollback) {
        run.reportFile = QStringLiteral("open_item_rollback.rpt");
        run.clearSortFields = true;
        run.selection = dateTerm(kStatementEntries, QStringLiteral("<="), *value::toDate(c.cutoffDate));
        run.formula0 = QStringLiteral("cutoffDate = 'Cutoff Date: ") + c.cutoffDate + QLatin1Char('\'');
        run.formula1 = c.rollbackDetail ? QStringLiteral("summary=0") : QStringLiteral("summary=1");
        return run;
    }
    const bool openItem = c.mode == StatementEntry::OpenItem;
    if (openItem) {
        run.openItem = true;
        run.clearSortFields = true;
        if (c.detailWithAging) run.formula1 = QStringLiteral("myAge=") + typedNumber(c.showOver);
        run.reportFile = openItemReportFile(c.detailWithAging, c.groupBySalesperson, c.salesmanSubtotals);
    } else {
        run.statementPrinter = true;
        run.reportFile = statementReportFile(s, c.code);
    }

    // This term is always present, so everything after it can be appended with a leading AND.
    QString f = dateTerm(kStatementEntries, QStringLiteral("<="), *value::toDate(c.statementDate));
    if (!isEarliest(c.startDate))
        f += QStringLiteral(" AND ") +
             dateTerm(kStatementEntries, QStringLiteral(">="), *value::toDate(c.startDate));
    // A pick list replaces the code, salesperson and single-customer filters altogether. Picks 12
    // and 15 give "And ( {Customer.C_Number}= 12 OR {Customer.C_Number}= 15 )"; the parentheses
    // keep the ORs from escaping the date limits.
    if (c.pickedCustomers) {
        // No pick at all selects nobody rather than everybody.
        f += QStringLiteral(" And (");
        if (c.pickedCustomers->empty()) f += QStringLiteral(" false");
        bool first = true;
        for (std::int32_t n : *c.pickedCustomers) {
            f += (first ? QStringLiteral(" {Customer.C_Number}= ")
                        : QStringLiteral(" OR {Customer.C_Number}= ")) +
                 QString::number(n);
            first = false;
        }
        f += QStringLiteral(" )");
    } else if (!c.oneCustomer()) {
        if (c.code.position >= 2) {
            QString quoted = c.code.code;
            // A quote inside the code is doubled, or it would end the literal early.
            quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
            f += QStringLiteral(" And {Customer.C_StatementCode}= '") + quoted + QLatin1Char('\'');
        } else if (c.code.noCode()) {
            f += QStringLiteral(" And IsNull({Customer.C_StatementCode})");
        }
        if (c.salesperson)
            f += QStringLiteral(" And {Customer.C_Salesman}= ") + QString::number(*c.salesperson);
    } else {
        f += QStringLiteral(" And {Customer.C_Number}= ") + QString::number(c.nCustomer);
        if (s.statementFormat == 3) run.formula0 = QStringLiteral("noTotals='True'");
        if (s.statementPrintZero) run.formula1 = QStringLiteral("printZero=1");
    }
    // Comparing for inequality rather than for a positive rest keeps open payments, whose amounts
    // are negative.
    if (c.suppressApplied)
        f += QStringLiteral(" And {Cust_Receivables.Amount} <> {Cust_Receivables.Applied}");
    run.selection = f;
    return run;
}

std::optional<QString> archiveWarning(const QString& archivePath, const QDate& cutoff)
{
    // The existence test comes before the open, so a shop without an archive gets no warning
    // instead of a failed open.
    if (archivePath.isEmpty() || !db::Database::exists(archivePath)) return std::nullopt;
    const auto archive = db::Database::open(archivePath);
    const auto newest = value::toDate(
        archive->scalar(QStringLiteral("SELECT MAX(AR_Date) AS MaxDate FROM cust_receivables")));
    // MAX over an empty table is Null, which yields no date and so no warning. An entry dated on
    // the cutoff day itself does warn; one from the day before doesn't.
    if (!newest || *newest < cutoff) return std::nullopt;
    const QString twoLines = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Most Recent Archived Transaction Date: ") +
           value::formatDate(*newest, kStatementDate) + twoLines + QStringLiteral("Cut Off Date: ") +
           value::formatDate(cutoff, kStatementDate) + twoLines +
           QStringLiteral("Applied Receivables have been cleared/purged since the cutoff date.\r\n"
                          "Data on this report may be inaccurate.");
}

PrintFailureBox statementPrintFailure(const Error& e, const QString& reportPath)
{
    const QString n = QString::number(e.number());
    // Two error numbers get advice of their own, and only 20507 shows the report path; any other
    // shows just its number.
    if (e.number() == 9)
        return {
            QStringLiteral("Error: 9"),
            QStringLiteral("Printer settings are incorrect for this workstation. Return to the Main Menu; "
                           "Click 'Setup | View Workstation Options'; Set a valid statement printer.")};
    if (e.number() == 20507)
        return {QStringLiteral("Print Error: 20507  ") + reportPath,
                QStringLiteral("Statement type/format was not found. Check option settings.")};
    return {QStringLiteral("Print Error: ") + n, QStringLiteral("An error occurred during printing")};
}

} // namespace kx::receivables
