#pragma once

#include "platform/currency.h"
#include "platform/print/printers.h"
#include "reportengine/report_definition.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace kx::report {

// A value as a report shows it. `format` is a number or date mask as report definitions write it:
// "#,##0.00", "0", "$#,##0.00", "0.0%", "mm/dd/yyyy", "mmm d, yyyy", "hh:nn"; for yes/no fields the
// two words separated by "/" ("Yes/No", "X/"). Without a format: currency with two decimals and
// thousands separators, dates as mm/dd/yyyy, yes/no as Yes or No, other numbers as they are.
QString formatValue(const QVariant& value, db::FieldType type, const QString& format = {});

// What a run knows besides its rows.
struct RunInfo {
    QString documentName; // the report file's name without ".rpt"
    QString distributor;
    QDateTime printed;
    FormulaValues formulas;
    bool suppressDetails = false;
    std::vector<SortField> sorts; // the sorts in force (the definition's or the program's)
    // Points from the sheet's left edge to the report's (or the label sheet's) left side; none: the
    // layout's own.
    std::optional<double> leftMargin;
};

// A report laid out into pages as its rows arrive, and painted page by page. Rows come in the query's
// order; values are by the query's select list. The computed formulas are worked out for each row as it
// arrives; when the report sorts by one, the rows are kept until finish() and laid out in that order.
// 20515 when a computed formula names a formula that is not defined or not yet computed.
class ReportDocument : public PageSource
{
public:
    ReportDocument(const Definition& def, RunInfo info, const std::vector<ResolvedField>& columns,
                   const std::function<int(const FieldRef&)>& indexOf);

    void addRow(const QVariantList& values);
    // Closes the open groups and adds the report totals. Call once, after the last row.
    void finish();

    long long rowCount() const { return m_rows; }
    // The report's title, or its file name when it has none.
    QString title() const { return m_def.title.isEmpty() ? m_info.documentName : m_def.title; }
    // The page's text as lines (header, body and footer), cells separated by " | " — for tests and
    // for anything that wants to read a report back without rendering it.
    QStringList pageText(int index) const;
    // The page header lines under the distributor's name and title, with the formulas filled in.
    const QStringList& headerLines() const { return m_headerLines; }
    // Points from the sheet's left edge to the report's left side.
    double leftMargin() const;

    QString documentName() const override { return m_info.documentName; }
    QPageLayout pageLayout() const override;
    int pageCount() const override { return static_cast<int>(m_pages.size()); }
    void paintPage(QPainter& painter, int index) const override;

private:
    static constexpr double Margin = 36; // points: half an inch all round

    struct Line {
        enum class Kind { Detail, GroupHeader, GroupFooter, FooterLine, Total, Count };
        Kind kind = Kind::Detail;
        int level = 0;
        QString text;      // headers and footers
        QStringList cells; // details and totals, by column ("" where nothing prints)
        // The amounts of the share columns, by column, made into cells once the report total is known.
        std::vector<std::pair<size_t, double>> shares;
    };
    struct Accumulator {
        Currency money;
        double number = 0;
        long long count = 0;
    };
    struct Page {
        std::vector<Line> lines;
        std::vector<QStringList> labels;
    };

    QString fill(const Template& t, const QVariantList& row, int pageNumber = 0) const;
    void holdShares(Line& l, const std::vector<Accumulator>& totals) const;
    double amount(size_t column, const Accumulator& a) const;
    void fillShares();
    void setUpComputed();
    void compute(QVariantList& row) const;
    void layOut(const QVariantList& row);
    int computedIndex(const QString& name) const; // in the row, -1 when no computed formula has the name
    QString cell(const Column& c, const QVariantList& row) const;
    QString footerValue(const FooterLine& f, const QVariantList& row) const;
    QString totalText(size_t column, const Accumulator& a) const;
    void add(Line line);
    void openGroups(size_t from, const QVariantList& row);
    void closeGroups(size_t from);
    QStringList totalCells(const std::vector<Accumulator>& totals) const;
    void layOutColumns() const;
    double lineHeight() const { return m_def.fontSize * 1.35; }
    double headerHeight() const;
    QRectF bodyRect() const; // points

    Definition m_def;
    RunInfo m_info;
    std::vector<ResolvedField> m_columns; // the select list, then one entry per computed formula
    size_t m_selected = 0;                // how many of m_columns the query selects
    // Per computed formula and input: where its value comes from. Row index (>= 0), or a constant.
    struct Input {
        int index = -1;
        bool date = false;
        double constant = 0;
    };
    std::vector<std::vector<Input>> m_inputs;
    std::vector<std::pair<int, bool>> m_sortKeys; // row index, descending
    bool m_sortInMemory = false;
    std::vector<QVariantList> m_held;
    long long m_rank = 0, m_rankRow = 0;
    QVariantList m_rankKeys;
    std::vector<int> m_columnField; // per report column: select-list index of its single field, or -1
    std::vector<int> m_groupField;  // per group: select-list index
    std::function<int(const FieldRef&)> m_indexOf;
    QStringList m_headerLines;
    // Column positions and widths, points from the left margin; worked out when first painted, since
    // measuring text needs the fonts of a running GUI application.
    mutable std::vector<double> m_x, m_w;
    int m_linesPerPage = 1;
    int m_labelsPerPage = 1;

    std::vector<Page> m_pages;
    long long m_rows = 0;
    QVariantList m_lastRow;
    QVariantList m_groupKeys;
    std::vector<std::vector<Accumulator>> m_totals; // [0] report, [1 + level] groups
    bool m_finished = false;
};

} // namespace kx::report
