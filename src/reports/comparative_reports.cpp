/*
 * Compares two periods of whole months, as reports and as CSV files. The invoice comparison passes
 * its periods to the report in a selection formula, while its export runs a query of its own. The
 * item and category comparisons share a work table: fillComparison sums both periods into
 * Compare_Sales, and setUpCompareReport and exportCompareReport then work on this workstation's
 * rows, so the fill comes first, with the same workstation and kind. A period is chosen by its
 * position in comparePeriodTexts, which comparePeriod turns into months, so the two must keep the
 * same order.
 */
#include "reports/comparative_reports.h"

#include "data/catalogue.h"
#include "data/report_library.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"

#include <QRegularExpression>

namespace kx::reports
{

const QStringList& monthTexts()
{
    static const QStringList months{QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
                                    QStringLiteral("APR"), QStringLiteral("MAY"), QStringLiteral("JUN"),
                                    QStringLiteral("JUL"), QStringLiteral("AUG"), QStringLiteral("SEP"),
                                    QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    return months;
}

QStringList comparisonYears(const QDate& today)
{
    return {QString::number(today.year()), QString::number(today.year() - 1),
            QString::number(today.year() - 2)};
}

// Position 0 is the whole year, 1 to 12 are the months and 13 to 16 the quarters. comparePeriod
// relies on these positions, so an entry put in between would shift the meaning of those after it.
QStringList comparePeriodTexts()
{
    return QStringList{QStringLiteral("YEAR")} + monthTexts() +
           QStringList{QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"),
                       QStringLiteral("Q4")};
}

namespace
{
// April to June 2024 gives ({@iYear}=2024 and {@iMonth}>=4 and {@iMonth}<=6). The parentheses keep
// the three tests together when two periods are joined with "or".
QString period(const ComparePeriod& p)
{
    return QStringLiteral("({@iYear}=%1 and {@iMonth}>=%2 and {@iMonth}<=%3)")
        .arg(p.year)
        .arg(p.fromMonth)
        .arg(p.toMonth);
}
} // namespace

QString comparisonSelection(const Comparison& c)
{
    const QString salesperson =
        c.salesperson ? QStringLiteral("{invoices_updated.s_number}=%1 and ").arg(*c.salesperson) : QString();
    // The outer parentheses matter: "and" binds tighter than "or", so without them the salesperson
    // would limit the first period and the second would bring in everyone's invoices.
    return salesperson + QLatin1Char('(') + period(c.first) + QStringLiteral(" or ") + period(c.second) +
           QLatin1Char(')');
}

QString comparisonReportFile()
{
    return QStringLiteral("invoice_hist_compare.rpt");
}

void setUpComparison(report::ReportControl& report, const QString& dataFolder, const Comparison& c)
{
    report.setFormula(0, QStringLiteral("DateRange='Compare: '"));
    report.setSelectionFormula(comparisonSelection(c));
    report.setReportFileName(files::withSlash(dataFolder) + comparisonReportFile());
}

namespace
{
// Builds the day ranges of periods with a bound value for every mark, each named once.
struct RangeParams {
    // The next mark's number is the size of this list, so entries may only be added; taking one
    // out would lead to the same name twice.
    db::Params values;
    QString mark(const QVariant& v)
    {
        const QString name = QStringLiteral(":d%1").arg(values.size());
        values.push_back({name, v});
        return name;
    }
    // "(field >= :dN AND field < :dN+1)" over the period's months, both ends counted.
    QString range(const QString& field, const ComparePeriod& p)
    {
        const QDate from(p.year, p.fromMonth, 1);
        // The end is the first day after the period and is itself left out. April to June 2024
        // runs from 2024-04-01 to before 2024-07-01, and December rolls over to 1 January of the
        // next year. Month lengths need no care, and a time of day on the last day still counts.
        const QDate after = QDate(p.year, p.toMonth, 1).addMonths(1);
        // C++ does not fix which of the two marks is made first, but each carries its own name, so
        // the value and its place in the text always match.
        return QStringLiteral("(%1 >= %2 AND %1 < %3)")
            .arg(field, mark(from.toString(Qt::ISODate)), mark(after.toString(Qt::ISODate)));
    }
};

QString csvMoney(const QVariant& v)
{
    return value::formatNumber(rowValue::money(v), QStringLiteral("0.00"));
}
// A quantity as plain digits: 6, 2.5, never "6." as the display masks give.
QString csvQuantity(const QVariant& v)
{
    // Four decimals are written and the spare zeros cut: 2.5 goes from 2.5000 to 2.5. The cutting
    // stops at the point, so 100 goes from 100.0000 to "100." and then to 100, keeping its own
    // zeros.
    QString n = QString::number(rowValue::number(v), 'f', 4);
    while (n.endsWith(QLatin1Char('0')))
        n.chop(1);
    if (n.endsWith(QLatin1Char('.'))) n.chop(1);
    // A tiny negative such as -0.00001 rounds to -0.0000 and is cut down to -0, which is written
    // as plain 0.
    return n == QLatin1String("-0") ? QStringLiteral("0") : n;
}
QString csvWhole(const QVariant& v)
{
    // A null stays an empty field, so it can be told from a real 0.
    return v.isNull() ? QString() : QString::number(rowValue::whole(v));
}
QString csvDay(const QVariant& v)
{
    // A value that gives no date becomes an empty field and does not stop the export.
    const auto d = value::toDate(v);
    return d ? d->toString(Qt::ISODate) : QString();
}
QString trimmedText(const db::Row& r, const char* name)
{
    return r.value(QString::fromLatin1(name)).toString().trimmed();
}
} // namespace

ExportResult exportComparison(db::Database& db, const QString& dataFolder, const Comparison& c)
{
    RangeParams p;
    // Invoices with a non-zero Invoice_ChangedTo or Invoice_Deleted are left out. COALESCE counts
    // a null as 0; a bare comparison with null would drop the row. The two ranges are joined with
    // OR in one query, so an invoice that lies in both periods is listed once.
    QString where =
        QStringLiteral("COALESCE(v.Invoice_ChangedTo, 0) = 0 AND COALESCE(v.Invoice_Deleted, 0) = 0 AND (") +
        p.range(QStringLiteral("v.Invoice_Date"), c.first) + QStringLiteral(" OR ") +
        p.range(QStringLiteral("v.Invoice_Date"), c.second) + QLatin1Char(')');
    // The ranges have taken :d0 to :d3, so the salesperson becomes :d4. The value is added here,
    // before p.values goes to the query.
    if (c.salesperson) where += QStringLiteral(" AND v.S_Number = ") + p.mark(qlonglong(*c.salesperson));
    // The left joins keep invoices whose salesperson or customer has no record; their names come
    // out empty.
    const auto rows = db.rows(
        QStringLiteral("SELECT v.S_Number, s.S_Desc, v.Invoice_Date, v.Invoice_Number, v.C_Number, k.C_Name, "
                       "v.Invoice_SalesTax, v.Invoice_Total FROM Invoices_Updated v "
                       "LEFT JOIN Salesman s ON s.S_Number = v.S_Number "
                       "LEFT JOIN Customer k ON k.C_Number = v.C_Number WHERE ") +
            where + QStringLiteral(" ORDER BY v.S_Number, v.Invoice_Date, v.Invoice_Number"),
        p.values);
    std::vector<QStringList> lines;
    for (const db::Row& r : rows)
        lines.push_back({csvWhole(r.value(QStringLiteral("S_Number"))), trimmedText(r, "S_Desc"),
                         csvDay(r.value(QStringLiteral("Invoice_Date"))),
                         csvWhole(r.value(QStringLiteral("Invoice_Number"))),
                         csvWhole(r.value(QStringLiteral("C_Number"))), trimmedText(r, "C_Name"),
                         csvMoney(r.value(QStringLiteral("Invoice_SalesTax"))),
                         csvMoney(r.value(QStringLiteral("Invoice_Total")))});
    const QString path = files::withSlash(dataFolder) + QStringLiteral("invoice_hist_compare.csv");
    writeCsv(path,
             {QStringLiteral("S_Number"), QStringLiteral("S_Desc"), QStringLiteral("Invoice_Date"),
              QStringLiteral("Invoice_Number"), QStringLiteral("C_Number"), QStringLiteral("C_Name"),
              QStringLiteral("Invoice_SalesTax"), QStringLiteral("Invoice_Total")},
             lines, dataFolder);
    // The count is of invoices, without the header line.
    return {path, static_cast<int>(lines.size())};
}

void showExportWritten(Interaction& ui, const ExportResult& written)
{
    ui.message(QStringLiteral("Export file created:\r\n\r\n") + written.path + QStringLiteral("\r\n\r\n") +
                   QString::number(written.rows) +
                   (written.rows == 1 ? QStringLiteral(" row") : QStringLiteral(" rows")),
               QStringLiteral("Create Export File"));
}

// The one list of the work table's reports. registerComparativeData walks it, so an entry added
// here also has its report file registered.
const std::vector<CompareChoice>& compareChoices()
{
    static const std::vector<CompareChoice> choices{
        {"Item Sales Comparison", "compare_items.rpt", "compare_items.csv", CompareKind::Items},
        {"Category Sales Comparison", "compare_categories.rpt", "compare_categories.csv",
         CompareKind::Categories}};
    return choices;
}

ComparePeriod comparePeriod(int periodIndex, int year)
{
    if (periodIndex >= 1 && periodIndex <= 12) return {year, periodIndex, periodIndex};
    if (periodIndex >= 13 && periodIndex <= 16) {
        // Quarters start at months 1, 4, 7 and 10: index 15, the third quarter, gives (15 - 13) *
        // 3 + 1 = 7, so months 7 to 9.
        const int first = (periodIndex - 13) * 3 + 1;
        return {year, first, first + 2};
    }
    // Index 0 and every index outside the list, such as -1 for no selection, mean the whole year.
    return {year, 1, 12};
}

QString comparePeriodText(int periodIndex, int year)
{
    const QStringList texts = comparePeriodTexts();
    // An index outside the list falls back to the first text, the year, just as comparePeriod
    // falls back to all twelve months, so the caption and the figures agree. Index 14 with 2023
    // gives "Q2 2023".
    return texts.value(periodIndex, texts.front()) + QLatin1Char(' ') + QString::number(year);
}

// Holds the summed rows of the workstations side by side, told apart by Workstation_ID. The widths
// of Description and Size are repeated as cuts in fillComparison and must be changed together with
// them.
db::TableDef compareSalesTable()
{
    using data::textField;
    using data::typedField;
    using db::FieldType;
    return db::TableDef{QStringLiteral("Compare_Sales"),
                        {typedField("Workstation_ID", FieldType::Long, 0),
                         typedField("Compare_Key", FieldType::Long, 0), textField("Description", 50),
                         textField("Size", 8), typedField("First_Quantity", FieldType::Double, 0),
                         typedField("First_Sales", FieldType::Currency, 0),
                         typedField("Second_Quantity", FieldType::Double, 0),
                         typedField("Second_Sales", FieldType::Currency, 0)},
                        {data::indexOn("Workstation_ID", "Workstation_ID")}};
}

void registerComparativeData(data::Catalogue& c)
{
    c.addOrComplete(compareSalesTable());
    for (const CompareChoice& choice : compareChoices())
        c.reports.push_back(
            data::reportResource(QStringLiteral("reports"), QString::fromLatin1(choice.file)));
}

// Sums both periods in a single pass over Item_Tracking, one row for each item or category, then
// puts the result in place of the workstation's former rows. Returns the number of rows, 0 when
// neither period has any tracking.
int fillComparison(db::Database& db, int workstation, CompareKind kind, const ComparePeriod& first,
                   const ComparePeriod& second)
{
    RangeParams p;
    // Every mark is named once: each use of a range binds its own pair of days.
    const auto sum = [&](const ComparePeriod& period, const char* what, const char* as) {
        // A row outside the period adds 0, so a group sold in just one period still gets a figure
        // for the other. When the periods overlap, a row in both counts in both sums.
        return QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END) AS %3")
            .arg(p.range(QStringLiteral("t.Invoice_Date"), period), QString::fromLatin1(what),
                 QString::fromLatin1(as));
    };
    // Four sums and the two ranges of the WHERE below use six ranges in all, so twelve values are
    // bound, :d0 to :d11.
    const QString sums = sum(first, "t.Quantity_Shipped", "First_Quantity") + QStringLiteral(", ") +
                         sum(first, "t.Quantity_Shipped * t.Price", "First_Sales") + QStringLiteral(", ") +
                         sum(second, "t.Quantity_Shipped", "Second_Quantity") + QStringLiteral(", ") +
                         sum(second, "t.Quantity_Shipped * t.Price", "Second_Sales") + QLatin1Char(' ');
    // Limits the groups to those with tracking in at least one period; without it every item ever
    // tracked would appear, many with zeros throughout.
    const QString either = QStringLiteral(" WHERE (") + p.range(QStringLiteral("t.Invoice_Date"), first) +
                           QStringLiteral(" OR ") + p.range(QStringLiteral("t.Invoice_Date"), second) +
                           QLatin1Char(')');
    // Both queries give the same column names, so one insert serves them, but the category query
    // has no Size. The plain columns selected are all in the GROUP BY, as SQL asks.
    const QString sql =
        kind == CompareKind::Items
            ? QStringLiteral(
                  "SELECT t.Item_Number AS Compare_Key, i.Description AS Description, i.Size AS Size, ") +
                  sums +
                  QStringLiteral(
                      "FROM Item_Tracking t LEFT JOIN Inventory i ON i.Item_Number = t.Item_Number") +
                  either + QStringLiteral(" GROUP BY t.Item_Number, i.Description, i.Size")
            : QStringLiteral("SELECT t.Sales_Cat AS Compare_Key, c.Category_Desc AS Description, ") + sums +
                  QStringLiteral(
                      "FROM Item_Tracking t LEFT JOIN Sales_Categories c ON c.Sales_Category = t.Sales_Cat") +
                  either + QStringLiteral(" GROUP BY t.Sales_Cat, c.Category_Desc");
    // The sums are read before the old rows are deleted, so a failing query leaves the last
    // comparison in place.
    const auto rows = db.rows(sql, p.values);
    // A data folder made before the comparisons were printed gets the work table at its first run.
    if (!db.tables().contains(QStringLiteral("Compare_Sales"), Qt::CaseInsensitive))
        db.createTable(compareSalesTable());
    const db::Params mine{{QStringLiteral(":w"), workstation}};
    // The delete and the inserts belong to one transaction, so the new rows replace the old ones
    // together at the commit.
    db::Transaction tx(db);
    // The kind is not stored in the table, so an item comparison also clears this workstation's
    // category rows, and the other way round. Other workstations keep theirs.
    db.execute(QStringLiteral("DELETE FROM Compare_Sales WHERE Workstation_ID = :w"), mine);
    for (const db::Row& r : rows)
        db.insert(
            QStringLiteral("Compare_Sales"),
            {{QStringLiteral("Workstation_ID"), workstation},
             {QStringLiteral("Compare_Key"), r.value(QStringLiteral("Compare_Key"))},
             {QStringLiteral("Description"), trimmedText(r, "Description").left(50)},
             {QStringLiteral("Size"),
              r.contains(QStringLiteral("Size")) ? trimmedText(r, "Size").left(8) : QString()},
             {QStringLiteral("First_Quantity"), rowValue::number(r.value(QStringLiteral("First_Quantity")))},
             {QStringLiteral("First_Sales"),
              rowValue::money(r.value(QStringLiteral("First_Sales"))).toDouble()},
             {QStringLiteral("Second_Quantity"),
              rowValue::number(r.value(QStringLiteral("Second_Quantity")))},
             {QStringLiteral("Second_Sales"),
              rowValue::money(r.value(QStringLiteral("Second_Sales"))).toDouble()}});
    tx.commit();
    return static_cast<int>(rows.size());
}

void setUpCompareReport(report::ReportControl& report, const QString& dataFolder, int workstation,
                        const CompareChoice& choice, const QString& firstText, const QString& secondText)
{
    // Makes a text formula such as firstPeriod='Q2 2024'. An apostrophe inside the value is
    // doubled so that it does not end the text early; v is a copy, so the caller's string is
    // unchanged.
    const auto quoted = [](const char* name, QString v) {
        return QString::fromLatin1(name) + QStringLiteral("='") +
               v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    report.setFormula(0, quoted("firstPeriod", firstText));
    report.setFormula(1, quoted("secondPeriod", secondText));
    // The table holds the rows of other workstations too; without this selection they would be
    // printed as well.
    report.setSelectionFormula(QStringLiteral("{Compare_Sales.Workstation_ID} = ") +
                               QString::number(workstation));
    report.setReportFileName(files::withSlash(dataFolder) + QString::fromLatin1(choice.file));
}

ExportResult exportCompareReport(db::Database& db, const QString& dataFolder, int workstation,
                                 const CompareChoice& choice)
{
    // Reads the stored sums and does not work them out again, so the file shows the figures of the
    // last fill.
    const auto rows =
        db.rows(QStringLiteral("SELECT Compare_Key, Description, Size, First_Quantity, First_Sales, "
                               "Second_Quantity, Second_Sales FROM Compare_Sales "
                               "WHERE Workstation_ID = :w ORDER BY Compare_Key"),
                {{QStringLiteral(":w"), workstation}});
    // The kind decides the headings and the Size column but is not checked against the rows, so
    // the choice must be the one last filled.
    const bool items = choice.kind == CompareKind::Items;
    QStringList header{items ? QStringLiteral("Item_Number") : QStringLiteral("Sales_Category"),
                       QStringLiteral("Description")};
    if (items) header << QStringLiteral("Size");
    header << QStringLiteral("First_Quantity") << QStringLiteral("First_Sales")
           << QStringLiteral("Second_Quantity") << QStringLiteral("Second_Sales");
    std::vector<QStringList> lines;
    for (const db::Row& r : rows) {
        QStringList line{csvWhole(r.value(QStringLiteral("Compare_Key"))), trimmedText(r, "Description")};
        // Size goes in at the same place as in the header, under the same condition; otherwise the
        // figures would slip under the wrong headings.
        if (items) line << trimmedText(r, "Size");
        line << csvQuantity(r.value(QStringLiteral("First_Quantity")))
             << csvMoney(r.value(QStringLiteral("First_Sales")))
             << csvQuantity(r.value(QStringLiteral("Second_Quantity")))
             << csvMoney(r.value(QStringLiteral("Second_Sales")));
        lines.push_back(std::move(line));
    }
    const QString path = files::withSlash(dataFolder) + QString::fromLatin1(choice.exportFile);
    writeCsv(path, header, lines, dataFolder);
    return {path, static_cast<int>(lines.size())};
}

// A field is quoted when it holds a comma, a quote or a line break, and quotes inside it are
// doubled: 5" pipe, black becomes "5"" pipe, black". Other fields are written as they are.
QString csvRow(const QStringList& fields)
{
    static const QRegularExpression special(QStringLiteral("[,\"\r\n]"));
    QStringList out;
    for (const QString& f : fields)
        out << (f.contains(special)
                    ? QLatin1Char('"') + QString(f).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                          QLatin1Char('"')
                    : f);
    return out.join(QLatin1Char(','));
}

void writeCsv(const QString& path, const QStringList& header, const std::vector<QStringList>& rows,
              const QString& root)
{
    // The header passes through csvRow like the data, so both follow the same quoting. With no
    // rows the file still gets its header line.
    QStringList lines{csvRow(header)};
    for (const QStringList& r : rows)
        lines << csvRow(r);
    files::writeLines(path, lines, files::Access::Default, root);
}

} // namespace kx::reports
