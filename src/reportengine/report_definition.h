#pragma once

#include "reportengine/report_formula.h"
#include "platform/sheet/sheet.h"

#include <QPageLayout>
#include <QString>
#include <optional>
#include <vector>

namespace kx::report {

// Text with placeholders: {table.field}, {@formula}, and the run's own values {Distributor}, {Title},
// {PrintDate}, {PrintTime}, {PageNumber}, {PageCount} and {Rank} (the row's place in the report's
// sort order, rows alike in the first sort sharing one, counted afresh in each group).
struct TemplatePart {
    enum class Kind { Text, Field, Formula, Special };
    Kind kind = Kind::Text;
    QString text; // Text: the text; Formula: its name; Special: its name as listed above
    FieldRef field;
};
using Template = std::vector<TemplatePart>;

enum class Align { Left, Right, Center };
// Pct: the column's sum on each line (a detail's own value) as a share of the report's total of it,
// printed with the column's Format ("0.0%" unless given).
enum class Total { None, Sum, Count, Pct };

struct Column {
    QString heading;
    Template value;
    double width = 10;          // characters of the report font
    std::optional<Align> align; // default: numbers right, everything else left
    QString format;
    Total total = Total::None;
    // A condition on named formulas; when it is given and does not hold, the column is left out.
    Formula show;
    // The field when the column shows one field alone (it then keeps the field's type and format).
    const FieldRef* singleField() const
    {
        return value.size() == 1 && value[0].kind == TemplatePart::Kind::Field ? &value[0].field : nullptr;
    }
    // The formula's name when the column shows one named or computed formula alone.
    const QString* singleFormula() const
    {
        return value.size() == 1 && value[0].kind == TemplatePart::Kind::Formula ? &value[0].text : nullptr;
    }
};

// A formula worked out for every row, in the spreadsheet's arithmetic (numbers, + - * / ^, IF, AND, OR,
// MIN, MAX, ROUND, ...) over the row's fields, summed fields, named formulas, computed formulas above
// it and {PrintDate}. Dates count in days, so {PrintDate} - {T.Date} is the age in days.
struct Computed {
    QString name;
    QString text;
    std::vector<TemplatePart> inputs; // variable i of the formula is inputs[i]
    std::shared_ptr<const sheet::Formula> formula;
};

// A line under a group's footer: a label, and one value set in a column (an invoice's sales tax and
// total under the sum of its lines). The value is that of the group's last row; a line whose value
// comes out empty is left out.
struct FooterLine {
    QString label;
    QString column; // the heading of the column the value stands in
    Template value;
    QString format;
};

struct Group {
    FieldRef field;
    Template header;
    Template footer;
    bool newPage = false;
    bool totals = true; // the footer carries the columns' totals
    std::vector<FooterLine> lines;
};

struct Join {
    bool left = false;
    QString table;
    Formula on; // a condition of the selection language; it may name the report's formulas
};

// Sheets of labels, `across` by `down`. Sizes are in inches; a label size of 0 shares the sheet out
// evenly between the margins.
struct Labels {
    int across = 3;
    int down = 10;
    double width = 0;
    double height = 0;
    double top = 0.5;
    double left = 0.1875;
    double columnGap = 0.125;
    double rowGap = 0;
    std::vector<Template> lines;
};

// A report definition file (".rpt" in the data folder): our own text format, documented in the
// docs/report-files.md of the source tree.
struct Definition {
    QString fileName;
    QString title;
    QString table;       // the name the fields use
    QString tableSource; // the table read under that name ("Table=AR_Updated As AR_Log"); empty: table
    // The database the report reads when it is not the main one: a side database of the data folder
    // by its file name ("Table=AR_Details In ar_archive.mdb"). Its joins are tables of the same database.
    QString database;
    std::vector<Join> joins;
    Formula selection; // the report's own selection; the caller's is added to it with "and"
    // Rows read once however often they come up (SELECT DISTINCT). A report whose columns or sorts
    // name Sum(), Count(), Min() or Max() sums up its rows instead: one row per set of the other fields.
    bool distinct = false;
    std::vector<SortField> sorts;
    std::vector<Computed> computed;
    std::vector<Template> headerLines;
    // For each header line, a condition on named formulas ("HeaderShow=" under it); when one is given
    // and does not hold, the line is left out.
    std::vector<Formula> headerShow;
    std::vector<Group> groups;
    std::vector<Column> columns;
    std::optional<Labels> labels;
    FormulaValues formulas;  // default values of the named formulas
    RowFormulas rowFormulas; // worked out for each row by the database, for the program's selection
    Formula suppressDetails; // when true, only group and report totals print
    QString totalLabel = QStringLiteral("Report Total");
    bool reportTotals = true; // a report-total line closes the report
    QString countLabel; // when set, a last line with this text and the number of records
    QString fontFamily = QStringLiteral("Helvetica");
    double fontSize = 9;
    QPageSize::PageSizeId pageSize = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    // 20525, naming the file and line, when the text cannot be read.
    static Definition parse(const QString& text, const QString& fileName);
    // Reads a definition file (UTF-8) through the folder held from `root`, the shared folder it lies
    // in (the data folder). 20525 when it cannot be read, a sub-folder or link leading out of the root
    // included.
    static Definition load(const QString& path, const QString& root);

    // Every table the report reads, the main one first.
    QStringList tables() const;
    // Every field the layout shows, groups or sorts by or computes with (not the selection).
    std::vector<FieldRef> fields() const;
    const Computed* computedFormula(const QString& name) const;
    // The position of the column with that heading (letter case aside), -1 when there is none.
    int columnNamed(const QString& heading) const;
};

// Parses text with placeholders; 20525 for a brace that is not closed or an unknown name.
Template parseTemplate(const QString& text);

} // namespace kx::report
