/*
 * Turns the rows of a report into pages of lines or labels, and works out the geometry they are
 * laid out with. The constructor resolves columns, groups, sorts and computed formulas to
 * positions in a row. addRow then appends the computed values to each row and either lays it out
 * at once or, when a sort names a computed formula, holds it. finish sorts and lays out the held
 * rows, closes the open groups, adds the closing lines and fills in the percentages, which need
 * the finished report total. Column widths are measured from the filled pages, so they have to be
 * asked for after finish.
 */
#include "reportengine/report_document.h"

#include "platform/error.h"
#include "platform/format.h"
#include "platform/print/print_fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <numeric>

namespace kx::report {

namespace {

// Accepts a date, a date with time, or ISO text with a blank or a T between the two.
// "2024-03-05T14:30:00.000" is cut to 19 characters and read with its time; "2024-03-05" fails
// that pattern and is read as midnight. The result is invalid when neither pattern fits, and
// callers test for that.
QDateTime dateTimeOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    QString s = v.toString().trimmed();
    s.replace(QLatin1Char('T'), QLatin1Char(' '));
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt;
}

// Dates count in days in computed formulas, from the day the spreadsheet counts from.
double dayNumber(const QDate& d)
{
    // 2024-01-01 gives 45292. An invalid date gives 0, the same as an empty field in compute.
    return d.isValid() ? static_cast<double>(QDate(1899, 12, 30).daysTo(d)) : 0;
}

// Order of two values of one column: empty first, numbers by value, text without regard to case.
int compareCells(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // Texts alike need no reading as numbers (rows of one date or code follow each other by the
    // thousand, and reading a text as a number costs more than the comparison).
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString &&
        QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) == 0)
        return 0;
    // Only when both sides read as numbers are they compared as such, so "9" comes before "10";
    // otherwise both are compared as text. The text comparison may return any negative or positive
    // number, so callers may test the sign only.
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB) return x < y ? -1 : (x > y ? 1 : 0); // a server may hand decimals over as text
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// Reduces a group field's value to the form in which layOut compares neighbouring rows: "Smith"
// and "SMITH" stay in one group, an integer 5 equals a decimal 5.0, and empty values form a group
// of their own.
QVariant groupKey(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QString) return v.toString().toLower();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QVariant(d) : v;
}

// Widths of texts in points, as a sheet printed at 720 dots per inch shows them. Each character's
// advance is measured once and kerning is left out: it mostly tightens a word, so a text comes out as
// wide as it prints or a little wider, which is the safe side for a column.
class TextWidth
{
public:
    // The metrics are built on the address of m_device, so m_device has to be declared before
    // m_metrics: members are initialised in the order of their declaration.
    explicit TextWidth(const QFont& font) : m_device(sheet()), m_metrics(font, &m_device) {}
    double operator()(const QString& text)
    {
        double width = 0;
        for (const QChar c : text) {
            // The advance comes in dots of a 720 dpi device, ten to a point, hence the division by
            // 10 before it is cached.
            auto it = m_advance.find(c.unicode());
            if (it == m_advance.end())
                it = m_advance.insert(c.unicode(), m_metrics.horizontalAdvance(c) / 10);
            width += *it;
        }
        return width;
    }

private:
    // One pixel is enough, since the image serves only to give the font metrics its resolution. Qt
    // takes that in dots per metre: 720 / 0.0254, about 28346.
    static QImage sheet()
    {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(720 / 0.0254));
        image.setDotsPerMeterY(qRound(720 / 0.0254));
        return image;
    }

    QImage m_device;
    QFontMetricsF m_metrics;
    QHash<char16_t, double> m_advance;
};

// A report mask's optional decimals ("0.##") leave no point behind a whole number, as the report
// control printed them ("10", not the "10." the text formatting of the language gives).
QString reportNumber(double d, const QString& mask)
{
    QString out = value::formatNumber(d, mask);
    if (!mask.contains(QLatin1String(".#"))) return out;
    // The point goes only when a digit stands before it and none after it: "10." becomes "10" and
    // "10.%" becomes "10%", while "10.5" stays. Testing point > 0 first keeps out[point - 1]
    // inside the text.
    const qsizetype point = out.lastIndexOf(QLatin1Char('.'));
    if (point > 0 && out[point - 1].isDigit() && (point + 1 == out.size() || !out[point + 1].isDigit()))
        out.remove(point, 1);
    return out;
}

} // namespace

// The field type picks the way of printing and the format, when given, replaces that type's
// default. Empty values print as nothing, and a value that cannot be read as its type prints as
// its own text rather than vanishing.
QString formatValue(const QVariant& value, db::FieldType type, const QString& format)
{
    if (!value.isValid() || value.isNull()) return {};
    switch (type) {
    case db::FieldType::YesNo: {
        // The format holds the two words around a slash: with "Open/Closed" a true value prints
        // "Open", a false one "Closed". A value that is not a bool is true when it is not 0, so -1
        // counts as true.
        const QString f = format.isEmpty() ? QStringLiteral("Yes/No") : format;
        const bool truth = value.typeId() == QMetaType::Bool ? value.toBool() : value.toDouble() != 0;
        return truth ? f.section(QLatin1Char('/'), 0, 0) : f.section(QLatin1Char('/'), 1);
    }
    case db::FieldType::Date: {
        const QDateTime dt = dateTimeOf(value);
        if (!dt.isValid()) return value.toString();
        return value::formatDate(dt, format.isEmpty() ? QStringLiteral("mm/dd/yyyy") : format);
    }
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return value.toString();
    default:
        break;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    // Error values of computed formulas pass through here: compute stores them as text in a
    // numeric column.
    if (!ok) return value.toString();
    if (!format.isEmpty()) return reportNumber(d, format);
    if (type == db::FieldType::Currency) return value::formatNumber(d, QStringLiteral("#,##0.00"));
    if (type == db::FieldType::Single || type == db::FieldType::Double)
        return reportNumber(d, QStringLiteral("0.####"));
    return value::formatNumber(d, QStringLiteral("0"));
}

// m_selected keeps the number of fields read, before setUpComputed appends the computed formulas
// to m_columns. Positions below it are fields, those from it on computed formulas, and the other
// methods tell the two apart by this number.
ReportDocument::ReportDocument(const Definition& def, RunInfo info, const std::vector<ResolvedField>& columns,
                               const std::function<int(const FieldRef&)>& indexOf)
    : m_def(def), m_info(std::move(info)), m_columns(columns), m_selected(columns.size()), m_indexOf(indexOf)
{
    setUpComputed();
    // A column showing one field or one computed formula gets its position in the row. Others get
    // -1: mixed templates, and single formulas that are named rather than computed. cell then
    // falls back to fill for them.
    for (const Column& c : m_def.columns)
        m_columnField.push_back(c.singleField()     ? m_indexOf(*c.singleField())
                                : c.singleFormula() ? computedIndex(*c.singleFormula())
                                                    : -1);
    for (const Group& g : m_def.groups)
        m_groupField.push_back(m_indexOf(g.field));
    // Element 0 sums up the whole report and element level + 1 the group of that level, so two
    // groups make three sets, each with one accumulator per column.
    m_totals.assign(m_def.groups.size() + 1, std::vector<Accumulator>(m_def.columns.size()));

    // Header lines are filled once, with an empty row, so fields and computed formulas come out
    // blank in them. This has to come before m_linesPerPage is worked out, because headerHeight
    // counts the lines kept here.
    for (const Template& t : m_def.headerLines) {
        const QString line = fill(t, {}, 1);
        if (!line.trimmed().isEmpty()) m_headerLines << line;
    }

    if (m_def.labels) {
        m_labelsPerPage = m_def.labels->across * m_def.labels->down;
        return;
    }
    // At least one line per page, even when the header leaves no room for the body.
    m_linesPerPage = std::max(1, static_cast<int>(std::floor(bodyRect().height() / lineHeight())));
}

// Works out the column widths and positions on first use and keeps them. Rows added after that
// would not be measured.
void ReportDocument::layOutColumns() const
{
    const size_t n = m_def.columns.size();
    // A report without columns also returns here, so n - 1 below cannot wrap around.
    if (m_w.size() == n) return;
    QFont base = print::printFont(m_def.fontFamily);
    base.setPointSizeF(m_def.fontSize);
    QFont bold = base;
    bold.setBold(true);
    TextWidth plain(base), strong(bold);
    // Room for the difference between screens and printers in how they fit letters to their dots.
    const auto padded = [this](double w) { return w * 1.04 + m_def.fontSize * 0.2; };

    // The definition's Width counts characters; one is about six tenths of the font size wide.
    const double charWidth = m_def.fontSize * 0.6, gap = charWidth;
    std::vector<double> asked(n), fits(n), heading(n);
    for (size_t c = 0; c < n; ++c) {
        // At a font size of 9 a character counts 5.4 points, so a Width of 10 asks for 54.
        asked[c] = m_def.columns[c].width * charWidth;
        heading[c] = fits[c] = strong(m_def.columns[c].heading);
    }
    for (const Page& page : m_pages)
        for (const Line& l : page.lines) {
            // Details are measured in the plain font, group and total lines in bold, which is
            // usually wider.
            TextWidth& measure = l.kind == Line::Kind::Detail ? plain : strong;
            for (size_t c = 0; c < n && c < static_cast<size_t>(l.cells.size()); ++c)
                if (!l.cells[c].isEmpty()) fits[c] = std::max(fits[c], measure(l.cells[c]));
        }
    std::vector<double> wanted(n);
    for (size_t c = 0; c < n; ++c) {
        heading[c] = padded(heading[c]);
        fits[c] = padded(fits[c]);
        wanted[c] = std::max(asked[c], fits[c]);
    }

    // From the most room to the least: the asked width (widened to what the column shows), what the
    // heading and values need, the heading alone. The widths are taken between the first two levels
    // whose sums enclose the page, so a page too narrow shortens the longest values first and headings
    // last.
    const double room =
        pageLayout().fullRectPoints().width() - leftMargin() - Margin - gap * static_cast<double>(n - 1);
    const auto sum = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    const std::vector<double>* levels[] = {&wanted, &fits, &heading};
    m_w = wanted;
    if (sum(wanted) > room) {
        // The fallback when even the headings do not fit: they shrink in proportion. Headings
        // needing 600 points in a room of 540 are each cut to nine tenths. The loop below replaces
        // this as soon as it finds a level that fits.
        m_w = heading;
        for (double& w : m_w)
            w *= room / sum(heading);
        for (size_t i = 1; i < std::size(levels); ++i) {
            const std::vector<double>& wide = *levels[i - 1];
            const std::vector<double>& narrow = *levels[i];
            if (sum(narrow) > room) continue;
            // The wide level is known to exceed the room, so the divisor is above 0. With 600
            // points wanted, 500 needed and a room of 540, t is 0.6: each column gives up six
            // tenths of the difference between its two widths, and the sum comes to 540.
            const double t = (sum(wide) - room) / (sum(wide) - sum(narrow));
            for (size_t c = 0; c < n; ++c)
                m_w[c] = wide[c] - (wide[c] - narrow[c]) * t;
            break;
        }
    }
    // Positions count from the left edge of the first column, not from the edge of the page.
    m_x.assign(n, 0);
    for (size_t c = 1; c < n; ++c)
        m_x[c] = m_x[c - 1] + m_w[c - 1] + gap;
}

QPageLayout ReportDocument::pageLayout() const
{
    // The layout itself has no margins; leftMargin and bodyRect take them off, so they must not be
    // set here as well.
    return QPageLayout(QPageSize(m_def.pageSize), m_def.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

double ReportDocument::headerHeight() const
{
    // In points: at a font size of 9 the first line takes 12 * 1.35 = 16.2, and a title adds 11 *
    // 1.35 = 14.85. What is added here shrinks bodyRect and with it the number of lines on a page.
    double h = (m_def.fontSize + 3) * 1.35;
    if (!m_def.title.isEmpty()) h += (m_def.fontSize + 2) * 1.35;
    h += lineHeight() * (m_headerLines.size() + 0.5);
    h += lineHeight() * 1.5; // column headings and their rule
    return h;
}

double ReportDocument::leftMargin() const
{
    return m_info.leftMargin.value_or(Margin);
}

// The area for the lines, in points: below the header, and ending 1.6 lines above the bottom
// margin.
QRectF ReportDocument::bodyRect() const
{
    const QRectF page = pageLayout().fullRectPoints();
    const double top = Margin + headerHeight();
    const double bottom = page.height() - Margin - lineHeight() * 1.6;
    return QRectF(leftMargin(), top, page.width() - leftMargin() - Margin, bottom - top);
}

// The position in a row of the computed formula with that name, letter case aside, or -1. With 5
// fields read, the third formula stands at 5 + 2 = 7, which holds because compute appends the
// values in the order of m_def.computed.
int ReportDocument::computedIndex(const QString& name) const
{
    for (size_t k = 0; k < m_def.computed.size(); ++k)
        if (m_def.computed[k].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(m_selected + k);
    return -1;
}

// Resolves each formula's inputs once, either to a position in the row or to a constant that is
// the same for the whole run, so that compute needs no lookup by name. An input that cannot be
// resolved throws here, before any row is laid out.
void ReportDocument::setUpComputed()
{
    const auto fail = [](const Computed& c, const QString& what) {
        return Error(err::ReportFormula, QStringLiteral("Error in formula %1 (%2): %3").arg(c.name, c.text, what));
    };
    for (size_t k = 0; k < m_def.computed.size(); ++k) {
        const Computed& c = m_def.computed[k];
        bool money = false;
        std::vector<Input> inputs;
        for (const TemplatePart& p : c.inputs) {
            Input in;
            if (p.kind == TemplatePart::Kind::Field) {
                in.index = m_indexOf(p.field);
                if (in.index < 0) throw fail(c, QStringLiteral("%1 is not read").arg(p.field.text()));
                const db::FieldType type = m_columns[static_cast<size_t>(in.index)].type;
                in.date = type == db::FieldType::Date;
                money = money || type == db::FieldType::Currency;
            } else if (p.kind == TemplatePart::Kind::Special) {
                in.constant = dayNumber(m_info.printed.date());
            } else if (const int at = computedIndex(p.text); at >= 0) {
                // A formula may use only those above it, not itself: compute works them out in
                // order, and their entries in m_columns, read just below, exist only up to k - 1.
                if (at >= static_cast<int>(m_selected + k))
                    throw fail(c, QStringLiteral("{@%1} is computed after it").arg(p.text));
                in.index = at;
                money = money || m_columns[static_cast<size_t>(at)].type == db::FieldType::Currency;
            } else {
                const auto it = m_info.formulas.find(p.text);
                if (it == m_info.formulas.end())
                    throw fail(c, QStringLiteral("the formula {@%1} is not defined").arg(p.text));
                // A named formula has one value for the run. Dates become day numbers and booleans
                // 1 or 0, as the arithmetic knows only numbers.
                const Value& v = it->second;
                if (v.type == ValueType::Text)
                    throw fail(c, QStringLiteral("{@%1} holds text, not a number").arg(p.text));
                in.constant = v.type == ValueType::Date      ? dayNumber(v.value.toDate())
                              : v.type == ValueType::Boolean ? (v.value.toBool() ? 1 : 0)
                                                             : v.value.toDouble();
            }
            inputs.push_back(in);
        }
        // Pushed once per formula, so that m_inputs[k] belongs to m_def.computed[k].
        m_inputs.push_back(std::move(inputs));
        // A value worked out from money is money: it prints and totals as money does.
        m_columns.push_back(ResolvedField{QStringLiteral("@"), c.name,
                                          money ? db::FieldType::Currency : db::FieldType::Double});
    }
    const bool anyFormula = std::any_of(m_info.sorts.begin(), m_info.sorts.end(),
                                        [](const SortField& s) { return !s.formula.isEmpty(); });
    for (const SortField& s : m_info.sorts) {
        const int at = s.formula.isEmpty() ? m_indexOf(s.field) : computedIndex(s.formula);
        if (at < 0)
            throw Error(err::ReportFormula,
                        QStringLiteral("Error in sort field %1{@%2}: no computed formula has that name")
                            .arg(s.descending ? QStringLiteral("-") : QStringLiteral("+"), s.formula));
        // The order matters: the first key also decides the rank in layOut.
        m_sortKeys.emplace_back(at, s.descending);
    }
    // One sort on a computed formula is enough to hold all rows, since those values exist only
    // after compute has run.
    m_sortInMemory = anyFormula;
}

// Appends one value per computed formula to the row. The row has to arrive with exactly the
// m_selected fields, or the appended values would miss the positions computedIndex gives.
void ReportDocument::compute(QVariantList& row) const
{
    std::vector<double> values;
    for (size_t k = 0; k < m_def.computed.size(); ++k) {
        values.clear();
        for (const Input& in : m_inputs[k]) {
            if (in.index < 0) {
                values.push_back(in.constant);
                continue;
            }
            const QVariant& v = row.at(in.index);
            // An empty field counts as 0, as an empty cell does; so does an error value of a formula above.
            values.push_back(v.isNull() ? 0 : in.date ? dayNumber(dateTimeOf(v).date()) : v.toDouble());
        }
        // An error is stored as text and a result as a number; layOut relies on that difference to
        // keep errors out of the totals.
        const sheet::Value r = m_def.computed[k].formula->evaluate(values);
        if (r.isError())
            row << QVariant(r.text());
        else
            row << QVariant(r.number);
    }
}

// Joins the parts of a template into one text. Fields and computed formulas print in their type's
// default format, because a template carries none of its own; anything that cannot be found adds
// nothing.
QString ReportDocument::fill(const Template& t, const QVariantList& row, int pageNumber) const
{
    QString out;
    for (const TemplatePart& p : t) {
        switch (p.kind) {
        case TemplatePart::Kind::Text:
            out += p.text;
            break;
        case TemplatePart::Kind::Field: {
            const int i = m_indexOf(p.field);
            if (i >= 0 && i < row.size()) out += formatValue(row[i], m_columns[i].type);
            break;
        }
        case TemplatePart::Kind::Formula: {
            // A computed formula takes precedence over a named one with the same name.
            if (const int i = computedIndex(p.text); i >= 0) {
                if (i < row.size()) out += formatValue(row[i], m_columns[static_cast<size_t>(i)].type);
                break;
            }
            const auto it = m_info.formulas.find(p.text);
            if (it != m_info.formulas.end()) out += it->second.display();
            break;
        }
        case TemplatePart::Kind::Special:
            if (p.text == QLatin1String("Distributor"))
                out += m_info.distributor;
            else if (p.text == QLatin1String("Title"))
                out += m_def.title;
            else if (p.text == QLatin1String("PrintDate"))
                out += m_info.printed.toString(QStringLiteral("MM/dd/yyyy"));
            else if (p.text == QLatin1String("PrintTime"))
                out += QLocale::c().toString(m_info.printed.time(), QStringLiteral("h:mm AP"));
            else if (p.text == QLatin1String("PageNumber"))
                out += QString::number(pageNumber);
            else if (p.text == QLatin1String("PageCount"))
                out += QString::number(pageCount());
            else if (p.text == QLatin1String("Rank"))
                out += QString::number(m_rank);
            break;
        }
    }
    return out;
}

QString ReportDocument::cell(const Column& c, const QVariantList& row) const
{
    // The column's number is taken from its address, so c has to be an element of m_def.columns
    // itself, never a copy.
    const size_t i = static_cast<size_t>(&c - m_def.columns.data());
    const int field = m_columnField[i];
    if (field >= 0) return formatValue(row.value(field), m_columns[field].type, c.format);
    return fill(c.value, row);
}

void ReportDocument::add(Line line)
{
    if (m_pages.empty() || static_cast<int>(m_pages.back().lines.size()) >= m_linesPerPage)
        m_pages.emplace_back();
    m_pages.back().lines.push_back(std::move(line));
}

// Prints the headers from the changed level inwards, outer groups first; levels before it are
// still open and print nothing.
void ReportDocument::openGroups(size_t from, const QVariantList& row)
{
    for (size_t level = from; level < m_def.groups.size(); ++level) {
        const Group& g = m_def.groups[level];
        // A new page is started only when the current one holds lines, so the first group leaves
        // no blank page in front.
        if (g.newPage && !m_pages.empty() && !m_pages.back().lines.empty()) m_pages.emplace_back();
        if (g.header.empty()) continue;
        // A group heading never stands alone at the foot of a page.
        if (!m_pages.empty() && static_cast<int>(m_pages.back().lines.size()) >= m_linesPerPage - 1)
            m_pages.emplace_back();
        Line l;
        l.kind = Line::Kind::GroupHeader;
        l.level = static_cast<int>(level);
        l.text = fill(g.header, row);
        add(std::move(l));
    }
}

// Gives one cell per column, blank where nothing is totalled, so that positions match the columns.
// Percentage cells stay blank as well until fillShares sets them.
QStringList ReportDocument::totalCells(const std::vector<Accumulator>& totals) const
{
    QStringList cells;
    for (size_t c = 0; c < m_def.columns.size(); ++c)
        cells << (m_def.columns[c].total == Total::None || m_def.columns[c].total == Total::Pct
                      ? QString()
                      : totalText(c, totals[c]));
    return cells;
}

// Money is summed in a Currency and everything else in a double. This picks the sum that layOut
// added to, by the same test of the column's type.
double ReportDocument::amount(size_t column, const Accumulator& a) const
{
    const int field = m_columnField[column];
    const bool money = field >= 0 && m_columns[static_cast<size_t>(field)].type == db::FieldType::Currency;
    return money ? a.money.toDouble() : a.number;
}

// Notes the line's sums for the percentage columns beside its cells: the report total they are
// divided by is not known until the last row.
void ReportDocument::holdShares(Line& l, const std::vector<Accumulator>& totals) const
{
    for (size_t c = 0; c < m_def.columns.size(); ++c)
        if (m_def.columns[c].total == Total::Pct) l.shares.emplace_back(c, amount(c, totals[c]));
}

// Runs once all rows are in. m_totals[0] still holds the full sum then, as closeGroups clears only
// the groups' sets. A value of 25 in a total of 200 becomes 0.125 before the mask is applied; a
// total of 0 leaves the cell blank.
void ReportDocument::fillShares()
{
    for (Page& page : m_pages)
        for (Line& l : page.lines)
            for (const auto& [c, value] : l.shares) {
                const double whole = amount(c, m_totals[0][c]);
                const QString& mask = m_def.columns[c].format;
                l.cells[static_cast<qsizetype>(c)] =
                    whole == 0 ? QString()
                               : formatValue(value / whole, db::FieldType::Double,
                                             mask.isEmpty() ? QStringLiteral("0.0%") : mask);
            }
}

void ReportDocument::closeGroups(size_t from)
{
    const bool anyTotal = std::any_of(m_def.columns.begin(), m_def.columns.end(),
                                      [](const Column& c) { return c.total != Total::None; });
    // Counts down so that inner groups close before the outer ones: with three groups and from =
    // 1, level 2 closes first, then level 1. The test comes before the decrement, which keeps the
    // unsigned counter from wrapping at 0.
    for (size_t level = m_def.groups.size(); level-- > from;) {
        const Group& g = m_def.groups[level];
        const bool totals = anyTotal && g.totals;
        if (!g.footer.empty() || totals) {
            Line l;
            l.kind = Line::Kind::GroupFooter;
            l.level = static_cast<int>(level);
            // m_lastRow is still the last row of the closing group, because layOut replaces it
            // only at its end.
            l.text = fill(g.footer, m_lastRow);
            if (totals) {
                l.cells = totalCells(m_totals[level + 1]);
                holdShares(l, m_totals[level + 1]);
            }
            add(std::move(l));
        }
        for (const FooterLine& f : g.lines) {
            const QString value = footerValue(f, m_lastRow);
            if (value.isEmpty()) continue;
            Line l;
            l.kind = Line::Kind::FooterLine;
            l.level = static_cast<int>(level);
            l.text = f.label;
            // The cells are created blank first, one per column, since the value is then set by
            // position.
            for (size_t c = 0; c < m_def.columns.size(); ++c)
                l.cells << QString();
            l.cells[m_def.columnNamed(f.column)] = value;
            add(std::move(l));
        }
        // Cleared only after printing, so the next group at this level starts from zero while the
        // outer sums run on.
        m_totals[level + 1].assign(m_def.columns.size(), Accumulator{});
    }
}

// A value made of a single field or formula can take the line's own format; a mixed one goes
// through fill, where that format plays no part. An empty result makes closeGroups leave the line
// out.
QString ReportDocument::footerValue(const FooterLine& f, const QVariantList& row) const
{
    if (f.value.size() == 1) {
        const TemplatePart& p = f.value[0];
        const int i = p.kind == TemplatePart::Kind::Field     ? m_indexOf(p.field)
                      : p.kind == TemplatePart::Kind::Formula ? computedIndex(p.text)
                                                              : -1;
        if (i >= 0)
            return i < row.size() ? formatValue(row[i], m_columns[static_cast<size_t>(i)].type, f.format)
                                  : QString();
        if (p.kind == TemplatePart::Kind::Formula) {
            const auto it = m_info.formulas.find(p.text);
            if (it == m_info.formulas.end()) return {};
            if (it->second.type == ValueType::Number && !f.format.isEmpty())
                return formatValue(it->second.value, db::FieldType::Double, f.format);
            return it->second.display();
        }
    }
    return fill(f.value, row);
}

QString ReportDocument::totalText(size_t column, const Accumulator& a) const
{
    const Column& c = m_def.columns[column];
    // A count prints as a plain whole number, whatever format the column has.
    if (c.total == Total::Count) return QString::number(a.count);
    const int field = m_columnField[column];
    const db::FieldType type = field >= 0 ? m_columns[field].type : db::FieldType::Double;
    if (type == db::FieldType::Currency) return formatValue(a.money.toDouble(), type, c.format);
    return formatValue(a.number, type, c.format);
}

// Held rows already carry their computed values, so finish can sort by them and hand them to
// layOut as they are.
void ReportDocument::addRow(const QVariantList& selected)
{
    QVariantList values = selected;
    compute(values);
    if (m_sortInMemory)
        m_held.push_back(std::move(values));
    else
        layOut(values);
}

// Places one row, which has to come in group and sort order. Group changes are dealt with first,
// so that the footers print the old group's sums before this row is added to any.
void ReportDocument::layOut(const QVariantList& values)
{
    ++m_rows;
    QVariantList keys;
    for (int i : m_groupField)
        keys << groupKey(values.value(i));
    if (m_rows == 1) {
        openGroups(0, values);
    } else {
        // Finds the outermost group whose key differs. With groups by region and customer, a new
        // customer in the same region gives 1: only the customer group closes and opens again.
        size_t changed = 0;
        while (changed < m_def.groups.size() && keys[changed] == m_groupKeys[changed])
            ++changed;
        if (changed < m_def.groups.size()) {
            closeGroups(changed);
            openGroups(changed, values);
        }
    }
    // Compared before m_groupKeys is overwritten on the next line; afterwards the two would be
    // equal for any row.
    const bool newGroup = m_rows == 1 || keys != m_groupKeys;
    m_groupKeys = keys;

    // The rank: rows alike in the first sort share the place of the first of them (the further sorts
    // only break the tie in the order they print).
    QVariantList rankKeys;
    if (!m_sortKeys.empty()) rankKeys << values.value(m_sortKeys.front().first);
    // m_rankRow counts the rows of the group, while m_rank moves up to it only when the first
    // sort's value changes: 90, 90, 80 rank 1, 1, 3.
    m_rankRow = newGroup ? 1 : m_rankRow + 1;
    bool alike = !newGroup && rankKeys.size() == m_rankKeys.size();
    for (qsizetype i = 0; alike && i < rankKeys.size(); ++i)
        alike = compareCells(rankKeys[i], m_rankKeys[i]) == 0;
    if (!alike) m_rank = m_rankRow;
    m_rankKeys = rankKeys;

    for (size_t c = 0; c < m_def.columns.size(); ++c) {
        if (m_def.columns[c].total == Total::None) continue;
        // Out of range, value() gives an empty variant, so a column without a position of its own
        // (-1) is passed over before its type is looked up. Empty values are passed over too, so
        // Count leaves them out.
        const QVariant v = values.value(m_columnField[c]);
        if (v.isNull()) continue;
        // An error value of a computed formula prints where it stands and counts in no total.
        if (m_columnField[c] >= static_cast<int>(m_selected) && v.typeId() == QMetaType::QString) continue;
        const bool money = m_columns[m_columnField[c]].type == db::FieldType::Currency;
        // The value goes into the report's set and every group level's at once, so no level is
        // ever summed from another.
        for (auto& level : m_totals) {
            Accumulator& a = level[c];
            ++a.count;
            if (money)
                a.money += Currency::fromVariant(v);
            else
                a.number += v.toDouble();
        }
    }

    if (!m_info.suppressDetails && !m_def.labels) {
        Line l;
        for (const Column& c : m_def.columns)
            l.cells << (c.total == Total::Pct ? QString() : cell(c, values));
        for (size_t c = 0; c < m_def.columns.size(); ++c) {
            // The detail's own value is noted for fillShares. Empty values and error texts get no
            // share, and their cell stays blank.
            if (m_def.columns[c].total != Total::Pct) continue;
            const QVariant v = values.value(m_columnField[c]);
            if (!v.isNull() && v.typeId() != QMetaType::QString) l.shares.emplace_back(c, v.toDouble());
        }
        add(std::move(l));
    }
    if (m_def.labels) {
        if (m_pages.empty() || static_cast<int>(m_pages.back().labels.size()) >= m_labelsPerPage)
            m_pages.emplace_back();
        QStringList lines;
        for (const Template& t : m_def.labels->lines) {
            const QString line = fill(t, values).trimmed();
            if (!line.isEmpty()) lines << line; // an empty address line closes up
        }
        m_pages.back().labels.push_back(lines);
    }
    // Must stay last: until here closeGroups needs the row before this one.
    m_lastRow = values;
}

// Ends the report; a second call does nothing, so totals cannot be printed twice.
void ReportDocument::finish()
{
    if (m_finished) return;
    m_finished = true;
    if (m_sortInMemory) {
        // Groups first, as the query sorts them, then the report's sorts in their order.
        std::vector<std::pair<int, bool>> keys;
        for (int g : m_groupField)
            keys.emplace_back(g, false);
        keys.insert(keys.end(), m_sortKeys.begin(), m_sortKeys.end());
        // Rows equal in all keys keep the order in which they were added. Empty values come first,
        // or last under a descending key.
        std::stable_sort(m_held.begin(), m_held.end(), [&keys](const QVariantList& a, const QVariantList& b) {
            for (const auto& [at, descending] : keys) {
                const int c = compareCells(a.value(at), b.value(at));
                if (c != 0) return descending ? c > 0 : c < 0;
            }
            return false;
        });
        for (const QVariantList& row : m_held)
            layOut(row);
        m_held.clear();
    }
    if (!m_def.labels) {
        // Closes all levels, inner ones first, so the last group's footers stand above the report
        // total.
        if (m_rows > 0) closeGroups(0);
        if (m_def.reportTotals && std::any_of(m_def.columns.begin(), m_def.columns.end(),
                                              [](const Column& c) { return c.total != Total::None; })) {
            Line l;
            l.kind = Line::Kind::Total;
            l.text = m_def.totalLabel;
            l.cells = totalCells(m_totals[0]);
            holdShares(l, m_totals[0]);
            add(std::move(l));
        }
        if (!m_def.countLabel.isEmpty()) {
            Line l;
            l.kind = Line::Kind::Count;
            // Counts all rows laid out, including those whose details are suppressed.
            l.text = m_def.countLabel + QLatin1Char(' ') + QString::number(m_rows);
            add(std::move(l));
        }
    }
    fillShares();
    // A report without any lines still has one page.
    if (m_pages.empty()) m_pages.emplace_back();
}

} // namespace kx::report
