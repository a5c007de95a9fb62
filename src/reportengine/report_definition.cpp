/*
 * Turns the text of a report definition into a Definition and answers lookups on the result.
 * Definition::load reads and decodes the file, and Definition::parse walks its lines, passing
 * section names and settings to a Reader that fills the Definition in place. A setting goes to the
 * section opened last, so the order of lines carries meaning. Small parsers turn the values into
 * typed ones and throw an Error with a bare phrase, to which parse adds the file name and, for a
 * fault in a line, the line number. When the lines are done, check() tests the rules that span
 * sections.
 */
#include "reportengine/report_definition.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace kx::report {

namespace {

// parseTemplate matches these without regard to case but stores the spelling given here, so later
// code can compare exactly, as parseComputed does with PrintDate.
const QStringList& specialNames()
{
    static const QStringList names{QStringLiteral("Distributor"), QStringLiteral("Title"),
                                   QStringLiteral("PrintDate"),   QStringLiteral("PrintTime"),
                                   QStringLiteral("PageNumber"),  QStringLiteral("PageCount"),
                                   QStringLiteral("Rank")};
    return names;
}

// The braces are optional because a group's Field passes them in and parseTemplate has already
// taken them off. The first dot divides the name: "{Orders.Ship.Date}" gives table "Orders" and
// field "Ship.Date".
FieldRef fieldFrom(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('{')) && t.endsWith(QLatin1Char('}'))) t = t.mid(1, t.size() - 2).trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    // dot <= 0 covers both a missing dot (-1) and an empty table name; a dot in last place means
    // an empty field name. As the text is trimmed first, neither half of an accepted field can be
    // blank.
    if (dot <= 0 || dot == t.size() - 1 || t.contains(QLatin1Char('{')) || t.contains(QLatin1Char('}')))
        throw Error(
            err::ReportDefinition,
            QStringLiteral("'%1' is not a field; fields are written {table.field}").arg(text.trimmed()));
    return FieldRef{t.left(dot).trimmed(), t.mid(dot + 1).trimmed()};
}

// An empty value counts as No, so "Distinct=" switches the setting off instead of failing.
bool yesNo(const QString& v)
{
    const QString t = v.trimmed().toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("1")) return true;
    if (t == QLatin1String("no") || t == QLatin1String("false") || t == QLatin1String("0") || t.isEmpty())
        return false;
    throw Error(err::ReportDefinition, QStringLiteral("'%1' is not Yes or No").arg(v.trimmed()));
}

double positive(const QString& v, bool zeroAllowed = false)
{
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    if (!ok || d < 0 || (d == 0 && !zeroAllowed))
        throw Error(err::ReportDefinition,
                    QStringLiteral("'%1' is not a %2number")
                        .arg(v.trimmed(), zeroAllowed ? QString() : QStringLiteral("positive ")));
    return d;
}

// The range is 1 to max, both ends included. A number too large for an int makes toInt report
// failure, so it is refused like any other bad text.
int wholeNumber(const QString& v, int max)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > max)
        throw Error(err::ReportDefinition,
                    QStringLiteral("'%1' is not a whole number from 1 to %2").arg(v.trimmed()).arg(max));
    return n;
}

// "Left Customers On {Orders.CustID} = {Customers.ID}" gives left = true, table "Customers" and
// the rest as the condition. The table is a single word, since the pattern takes it up to the next
// space.
Join parseJoin(const QString& v)
{
    static const QRegularExpression re(QStringLiteral("^(?:(left|inner)\\s+)?(\\S+)\\s+on\\s+(.+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(v.trimmed());
    if (!m.hasMatch())
        throw Error(err::ReportDefinition,
                    QStringLiteral("a join is written [Left] Table On {A.x} = {Table.y}"));
    Join j;
    // The first capture is empty when neither word is written, so a join without one is an inner
    // join.
    j.left = m.captured(1).compare(QLatin1String("left"), Qt::CaseInsensitive) == 0;
    j.table = m.captured(2);
    // A failure in the condition is thrown again under the definition's error number, so callers
    // meet one number for whatever is wrong in the file.
    try {
        j.on = Formula::parse(m.captured(3));
    } catch (const Error& e) {
        throw Error(err::ReportDefinition, e.description());
    }
    return j;
}

// A computed formula: its placeholders become the spreadsheet formula's variables v0, v1, ...
Computed parseComputed(const QString& name, const QString& text)
{
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!validName.match(name).hasMatch())
        throw Error(err::ReportDefinition, QStringLiteral("'%1' is not a formula name").arg(name));
    // The aggregate form is matched from its word on, so Sum({Orders.Amount}) is replaced whole by
    // one variable and is not left as a spreadsheet Sum around a field.
    static const QRegularExpression placeholder(
        QStringLiteral("(?:sum|count|min|max)\\s*\\(\\s*\\{[^{}]*\\}\\s*\\)|\\{[^{}]*\\}"),
        QRegularExpression::CaseInsensitiveOption);
    Computed c;
    c.name = name;
    c.text = text.trimmed();
    QString expression;
    // These two lists and c.inputs grow together: at one index they hold the variable's name, the
    // key that identifies it and the part that supplies its value.
    QStringList variables, keys;
    qsizetype at = 0;
    // "{Orders.Qty} * {Orders.Price} + {orders.qty}" becomes "v0 * v1 + v0" (with extra spaces)
    // and leaves two inputs, because the third placeholder finds the key of the first. The text
    // between placeholders is copied unchanged.
    for (auto it = placeholder.globalMatch(c.text); it.hasNext();) {
        const auto m = it.next();
        expression += c.text.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        TemplatePart part;
        // This has to be tried before parseTemplate, which knows no aggregates and would split
        // Sum({A.x}) into text, field and text.
        if (const auto f = parseFieldRef(m.captured()); f) {
            part.kind = TemplatePart::Kind::Field;
            part.field = *f;
        } else {
            const Template t = parseTemplate(m.captured());
            // One part must remain, and it must be able to supply a value: a field, a named
            // formula or the print date. The other special names, such as PageNumber, are refused.
            if (t.size() != 1 || t[0].kind == TemplatePart::Kind::Text ||
                (t[0].kind == TemplatePart::Kind::Special && t[0].text != QLatin1String("PrintDate")))
                throw Error(err::ReportDefinition, QStringLiteral("%1 cannot be computed with").arg(m.captured()));
            part = t[0];
        }
        // Fields are keyed by their parsed form, other placeholders by the text as written.
        // "{@Rate}" and "{ @Rate }" therefore get a variable each, which costs a second input but
        // does not change the result.
        const QString key =
            (part.kind == TemplatePart::Kind::Field ? part.field.text() : m.captured()).toLower();
        qsizetype index = keys.indexOf(key);
        if (index < 0) {
            index = keys.size();
            keys << key;
            variables << QStringLiteral("v%1").arg(index);
            c.inputs.push_back(part);
        }
        // The spaces keep a variable apart from its neighbours; without them "{A.x}{A.y}" would
        // run together as the one name "v0v1".
        expression += QLatin1Char(' ') + variables[index] + QLatin1Char(' ');
    }
    // The pattern has consumed the paired braces, so one still found between the placeholders or
    // after the last is a stray. Catching it here gives a clearer message than the spreadsheet
    // parser could.
    const QString rest = c.text.mid(at);
    if (rest.contains(QLatin1Char('{')) || rest.contains(QLatin1Char('}')) ||
        expression.contains(QLatin1Char('{')) || expression.contains(QLatin1Char('}')))
        throw Error(err::ReportDefinition, QStringLiteral("a '{' or '}' does not pair up in '%1'").arg(c.text));
    expression += rest;
    try {
        // The variables are passed in the order of c.inputs, so v1 stands for inputs[1]. The
        // parsed formula is held as a shared constant, and copies of the Computed can use the same
        // one.
        c.formula = std::make_shared<const sheet::Formula>(sheet::Formula::parse(expression, variables));
    } catch (const Error& e) {
        throw Error(err::ReportDefinition,
                    QStringLiteral("the formula %1 cannot be read: %2").arg(name, e.description()));
    }
    return c;
}

// An empty value is refused here, whereas parseTotal reads one as None.
Align parseAlign(const QString& v)
{
    const QString t = v.trimmed().toLower();
    if (t == QLatin1String("left")) return Align::Left;
    if (t == QLatin1String("right")) return Align::Right;
    if (t == QLatin1String("center") || t == QLatin1String("centre")) return Align::Center;
    throw Error(err::ReportDefinition, QStringLiteral("'%1' is not Left, Right or Center").arg(v.trimmed()));
}

// An empty value means no total, the same as None.
Total parseTotal(const QString& v)
{
    const QString t = v.trimmed().toLower();
    if (t == QLatin1String("sum")) return Total::Sum;
    if (t == QLatin1String("count")) return Total::Count;
    if (t == QLatin1String("pct")) return Total::Pct;
    if (t == QLatin1String("none") || t.isEmpty()) return Total::None;
    throw Error(err::ReportDefinition, QStringLiteral("'%1' is not Sum, Count, Pct or None").arg(v.trimmed()));
}

QPageSize::PageSizeId parsePageSize(const QString& v)
{
    const QString t = v.trimmed().toLower();
    if (t == QLatin1String("letter")) return QPageSize::Letter;
    if (t == QLatin1String("legal")) return QPageSize::Legal;
    if (t == QLatin1String("a4")) return QPageSize::A4;
    throw Error(err::ReportDefinition, QStringLiteral("'%1' is not Letter, Legal or A4").arg(v.trimmed()));
}

QPageLayout::Orientation parseOrientation(const QString& v)
{
    const QString t = v.trimmed().toLower();
    if (t == QLatin1String("portrait")) return QPageLayout::Portrait;
    if (t == QLatin1String("landscape")) return QPageLayout::Landscape;
    throw Error(err::ReportDefinition, QStringLiteral("'%1' is not Portrait or Landscape").arg(v.trimmed()));
}

// Runs a formula parser and gives its Error the definition's number, keeping the description. T
// must be named at the call, because it cannot be deduced from a lambda.
template <typename T> T inFormula(const std::function<T()>& f)
{
    try {
        return f();
    } catch (const Error& e) {
        throw Error(err::ReportDefinition, e.description());
    }
}

// Remembers the current section from one line to the next and writes straight into the caller's
// Definition, which must outlive it. section() has to be called before setting(), since it creates
// the element that the settings fill.
class Reader
{
public:
    explicit Reader(Definition& d) : m_d(d) {}

    // [Column], [Group] and [Footer] start a new element each time they appear. [Report],
    // [Formulas], [Computed] and [Row Formulas] may be repeated and simply carry on.
    void section(const QString& name)
    {
        m_section = name.toLower();
        m_sectionName = name;
        if (m_section == QLatin1String("column"))
            m_d.columns.emplace_back();
        else if (m_section == QLatin1String("group"))
            m_d.groups.emplace_back();
        else if (m_section == QLatin1String("footer")) {
            // A footer line belongs to the nearest [Group] above it, even when other sections
            // stand between. Two [Footer] sections after one [Group] give that group two lines.
            if (m_d.groups.empty())
                throw Error(err::ReportDefinition, QStringLiteral("a [Footer] stands before any [Group]"));
            m_d.groups.back().lines.emplace_back();
        } else if (m_section == QLatin1String("labels")) {
            if (m_d.labels)
                throw Error(err::ReportDefinition, QStringLiteral("there is more than one [Labels] section"));
            // The section counts as present from here on, even when no settings follow; check()
            // then asks for at least one Line.
            m_d.labels.emplace();
        } else if (m_section != QLatin1String("report") && m_section != QLatin1String("formulas") &&
                   m_section != QLatin1String("computed") && m_section != QLatin1String("row formulas"))
            throw Error(err::ReportDefinition, QStringLiteral("unknown section [%1]").arg(name));
    }

    // The formula sections deal with a line themselves and return. In the others a handler returns
    // false for a name it does not know, and control falls to the error at the end.
    void setting(const QString& line, const QString& key, const QString& value)
    {
        const QString k = key.toLower();
        if (m_section.isEmpty())
            throw Error(err::ReportDefinition, QStringLiteral("a setting stands before the first [section]"));
        if (m_section == QLatin1String("formulas")) {
            // The whole line is passed because parseNamedFormula reads the "name=value" form
            // itself; a line that yields no formula adds nothing. A name given again in [Formulas]
            // takes the later value, while [Computed] refuses a repeated name.
            const auto f = inFormula<std::optional<NamedFormula>>([&] { return parseNamedFormula(line); });
            if (f) m_d.formulas[f->name] = f->value;
            return;
        }
        if (m_section == QLatin1String("row formulas")) {
            const QString name = key.trimmed();
            if (m_d.rowFormulas.count(name) || m_d.formulas.count(name) || m_d.computedFormula(name))
                throw Error(err::ReportDefinition, QStringLiteral("the formula %1 is given twice").arg(key));
            m_d.rowFormulas[name] = inFormula<Node>([&] { return parseRowFormula(value.trimmed()); });
            return;
        }
        if (m_section == QLatin1String("computed")) {
            if (m_d.computedFormula(key.trimmed()) || m_d.formulas.count(key.trimmed()))
                throw Error(err::ReportDefinition, QStringLiteral("the formula %1 is given twice").arg(key));
            m_d.computed.push_back(parseComputed(key.trimmed(), value));
            return;
        }
        // key has been lowered to k, so the handlers compare with lower-case names. The calls to
        // back() below have an element to return, because section() added one when it opened the
        // section.
        if (m_section == QLatin1String("report") && report(k, value)) return;
        if (m_section == QLatin1String("column") && column(m_d.columns.back(), k, value)) return;
        if (m_section == QLatin1String("group") && group(m_d.groups.back(), k, value)) return;
        if (m_section == QLatin1String("labels") && labels(*m_d.labels, k, value)) return;
        if (m_section == QLatin1String("footer") && footerLine(m_d.groups.back().lines.back(), k, value))
            return;
        throw Error(err::ReportDefinition,
                    QStringLiteral("unknown setting '%1' in [%2]").arg(key, m_sectionName));
    }

private:
    // Join, Sort and Header add an entry each time they are given. Selection may be set once, and
    // for plain settings such as Title the last one wins.
    bool report(const QString& k, const QString& v)
    {
        if (k == QLatin1String("title"))
            m_d.title = v.trimmed();
        else if (k == QLatin1String("table")) {
            // "Source [As Name] [In file]": the rows come from Source, in a side database of the data
            // folder when a file is named; the fields name the table by Name when one is given.
            static const QRegularExpression re(
                QStringLiteral("^(\\S+)(?:\\s+as\\s+(\\S+))?(?:\\s+in\\s+(\\S+))?$"),
                QRegularExpression::CaseInsensitiveOption);
            const auto m = re.match(v.trimmed());
            if (!m.hasMatch())
                throw Error(err::ReportDefinition,
                            QStringLiteral("a table is written Table [As Name] [In database file]"));
            // "Orders As O In archive.db" gives table "O", tableSource "Orders" and database
            // "archive.db". Plain "Orders" gives table "Orders" and leaves the other two empty, so
            // an empty tableSource means that no other name was given.
            m_d.table = m.captured(2).isEmpty() ? m.captured(1) : m.captured(2);
            m_d.tableSource = m.captured(2).isEmpty() ? QString() : m.captured(1);
            m_d.database = m.captured(3);
        } else if (k == QLatin1String("join"))
            m_d.joins.push_back(parseJoin(v));
        else if (k == QLatin1String("selection")) {
            if (!m_d.selection.isEmpty())
                throw Error(err::ReportDefinition, QStringLiteral("Selection is given twice"));
            m_d.selection = inFormula<Formula>([&] { return Formula::parse(v); });
        } else if (k == QLatin1String("sort")) {
            // A value that parses to no sort field is passed over without an error.
            const auto s = inFormula<std::optional<SortField>>([&] { return parseSortField(v); });
            if (s) m_d.sorts.push_back(*s);
        } else if (k == QLatin1String("header")) {
            // headerLines and headerShow must stay the same length, since entry i of one is the
            // condition for line i of the other. An empty formula is added at once, for a line
            // without a HeaderShow.
            m_d.headerLines.push_back(parseTemplate(v.trimmed()));
            m_d.headerShow.emplace_back();
        } else if (k == QLatin1String("headershow")) {
            // The condition goes to the latest Header line, and a second one for the same line is
            // refused. The empty test comes first, because back() needs an element.
            if (m_d.headerLines.empty() || !m_d.headerShow.back().isEmpty())
                throw Error(err::ReportDefinition, QStringLiteral("HeaderShow follows the Header line it is for"));
            m_d.headerShow.back() = inFormula<Formula>([&] { return Formula::parse(v); });
        }
        else if (k == QLatin1String("distinct"))
            m_d.distinct = yesNo(v);
        else if (k == QLatin1String("suppressdetails"))
            m_d.suppressDetails = inFormula<Formula>([&] { return Formula::parse(v); });
        else if (k == QLatin1String("totallabel"))
            m_d.totalLabel = v.trimmed();
        else if (k == QLatin1String("totals"))
            m_d.reportTotals = yesNo(v);
        else if (k == QLatin1String("countlabel"))
            m_d.countLabel = v.trimmed();
        else if (k == QLatin1String("font"))
            m_d.fontFamily = v.trimmed();
        else if (k == QLatin1String("fontsize"))
            m_d.fontSize = positive(v);
        else if (k == QLatin1String("pagesize"))
            m_d.pageSize = parsePageSize(v);
        else if (k == QLatin1String("orientation"))
            m_d.orientation = parseOrientation(v);
        else
            return false;
        return true;
    }

    static bool column(Column& c, const QString& k, const QString& v)
    {
        if (k == QLatin1String("heading"))
            c.heading = v.trimmed();
        else if (k == QLatin1String("field")) {
            // An aggregate is taken here as a single field part, since parseTemplate would read
            // Sum({Orders.Amount}) as the words "Sum(" and ")" around a plain field. Everything
            // else, plain fields included, goes through parseTemplate.
            const auto summed = parseFieldRef(v);
            if (summed && summed->aggregate != Aggregate::None)
                c.value = Template{{TemplatePart::Kind::Field, {}, *summed}};
            else
                c.value = parseTemplate(v.trimmed());
        } else if (k == QLatin1String("width"))
            c.width = positive(v);
        else if (k == QLatin1String("align"))
            c.align = parseAlign(v);
        else if (k == QLatin1String("format"))
            c.format = v.trimmed();
        else if (k == QLatin1String("total"))
            c.total = parseTotal(v);
        else if (k == QLatin1String("show"))
            c.show = inFormula<Formula>([&] { return Formula::parse(v); });
        else
            return false;
        return true;
    }

    // Header and Footer here are single templates of the group itself; the lines from [Footer]
    // sections are kept apart in g.lines.
    static bool group(Group& g, const QString& k, const QString& v)
    {
        if (k == QLatin1String("field"))
            g.field = fieldFrom(v);
        else if (k == QLatin1String("header"))
            g.header = parseTemplate(v.trimmed());
        else if (k == QLatin1String("footer"))
            g.footer = parseTemplate(v.trimmed());
        else if (k == QLatin1String("newpage"))
            g.newPage = yesNo(v);
        else if (k == QLatin1String("totals"))
            g.totals = yesNo(v);
        else
            return false;
        return true;
    }

    // The column is kept as the heading's text and not looked up yet, because its [Column] may
    // stand further down in the file. check() looks it up at the end.
    static bool footerLine(FooterLine& l, const QString& k, const QString& v)
    {
        if (k == QLatin1String("label"))
            l.label = v.trimmed();
        else if (k == QLatin1String("column"))
            l.column = v.trimmed();
        else if (k == QLatin1String("value"))
            l.value = parseTemplate(v.trimmed());
        else if (k == QLatin1String("format"))
            l.format = v.trimmed();
        else
            return false;
        return true;
    }

    // The measurements may be 0, but the counts across and down start at 1. Each Line setting adds
    // one printed line, in file order.
    static bool labels(Labels& l, const QString& k, const QString& v)
    {
        if (k == QLatin1String("across"))
            l.across = wholeNumber(v, 10);
        else if (k == QLatin1String("down"))
            l.down = wholeNumber(v, 40);
        else if (k == QLatin1String("width"))
            l.width = positive(v, true);
        else if (k == QLatin1String("height"))
            l.height = positive(v, true);
        else if (k == QLatin1String("top"))
            l.top = positive(v, true);
        else if (k == QLatin1String("left"))
            l.left = positive(v, true);
        else if (k == QLatin1String("columngap"))
            l.columnGap = positive(v, true);
        else if (k == QLatin1String("rowgap"))
            l.rowGap = positive(v, true);
        else if (k == QLatin1String("line"))
            l.lines.push_back(parseTemplate(v.trimmed()));
        else
            return false;
        return true;
    }

    Definition& m_d;
    QString m_section; // lower case
    // As written in the file, for error messages.
    QString m_sectionName;
};

// These rules need the finished definition, because sections may come in nearly any order. The
// first breach found is thrown.
void check(const Definition& d)
{
    if (d.table.isEmpty()) throw Error(err::ReportDefinition, QStringLiteral("[Report] names no Table"));
    // A label report needs no columns, but any it does have still go through the column checks
    // below.
    if (d.labels) {
        if (d.labels->lines.empty())
            throw Error(err::ReportDefinition, QStringLiteral("[Labels] has no Line"));
    } else if (d.columns.empty()) {
        throw Error(err::ReportDefinition, QStringLiteral("the report has no [Column] and no [Labels]"));
    }
    for (size_t i = 0; i < d.columns.size(); ++i) {
        const Column& c = d.columns[i];
        if (c.value.empty())
            throw Error(err::ReportDefinition,
                        QStringLiteral("column %1 (%2) has no Field").arg(i + 1).arg(c.heading));
        // A total needs one value per row to work on, so a column that shows "{A.x} - {A.y}"
        // cannot have one, while a lone field or formula can.
        if (c.total != Total::None && !c.singleField() && !c.singleFormula())
            throw Error(err::ReportDefinition,
                        QStringLiteral("column %1 (%2) has a Total but shows more than one field")
                            .arg(i + 1)
                            .arg(c.heading));
    }
    for (const Template& t : d.headerLines)
        for (const TemplatePart& p : t)
            if (p.kind == TemplatePart::Kind::Field)
                throw Error(err::ReportDefinition,
                            QStringLiteral("a Header line shows %1; page headers show formulas, not fields")
                                .arg(p.field.text()));
    for (size_t i = 0; i < d.groups.size(); ++i) {
        // An empty table name marks a group whose Field was never set, as fieldFrom does not
        // return one.
        if (d.groups[i].field.table.isEmpty())
            throw Error(err::ReportDefinition, QStringLiteral("group %1 has no Field").arg(i + 1));
        for (const FooterLine& l : d.groups[i].lines) {
            if (l.value.empty())
                throw Error(
                    err::ReportDefinition,
                    QStringLiteral("a [Footer] of group %1 (%2) has no Value").arg(i + 1).arg(l.label));
            // A [Footer] without a Column setting is looked up under an empty heading, so it fails
            // here unless some column has no heading.
            if (d.columnNamed(l.column) < 0)
                throw Error(err::ReportDefinition,
                            QStringLiteral("a [Footer] of group %1 names the column '%2', which the report "
                                           "does not have")
                                .arg(i + 1)
                                .arg(l.column));
        }
    }
}

// Appends to out without removing duplicates. A named formula in the template is not followed to
// the fields behind it.
void addTemplateFields(const Template& t, std::vector<FieldRef>& out)
{
    for (const TemplatePart& p : t)
        if (p.kind == TemplatePart::Kind::Field) out.push_back(p.field);
}

} // namespace

// "Page {pagenumber} of {PageCount}" gives four parts: text "Page ", special "PageNumber", text "
// of " and special "PageCount". Empty text gives an empty template, which check() treats as a
// missing value for columns and footer lines. A '}' with no '{' before it stays in the text.
Template parseTemplate(const QString& text)
{
    Template out;
    QString literal;
    // Empty text is not stored, so a lone placeholder gives exactly one part; parseComputed relies
    // on that count.
    auto flush = [&] {
        if (!literal.isEmpty()) out.push_back({TemplatePart::Kind::Text, literal, {}});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('{')) {
            literal += text[i];
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('}'), i);
        if (close < 0)
            throw Error(err::ReportDefinition, QStringLiteral("a '{' is not closed in '%1'").arg(text));
        const QString inside = text.mid(i + 1, close - i - 1).trimmed();
        flush();
        // Tested before the dot, so a formula name may contain one: "{@Rate.A}" is a formula and
        // not a field.
        if (inside.startsWith(QLatin1Char('@'))) {
            out.push_back({TemplatePart::Kind::Formula, inside.mid(1).trimmed(), {}});
        } else if (inside.contains(QLatin1Char('.'))) {
            out.push_back({TemplatePart::Kind::Field, {}, fieldFrom(inside)});
        } else {
            QString name;
            for (const QString& s : specialNames())
                if (s.compare(inside, Qt::CaseInsensitive) == 0) name = s;
            if (name.isEmpty())
                throw Error(err::ReportDefinition,
                            QStringLiteral("{%1} is not a field, a formula or one of {%2}")
                                .arg(inside, specialNames().join(QStringLiteral("}, {"))));
            out.push_back({TemplatePart::Kind::Special, name, {}});
        }
        // The loop's own step then moves past the closing brace.
        i = close;
    }
    flush();
    return out;
}

// Stops at the first error, so the caller gets either a complete, checked definition or an Error
// that names the file.
Definition Definition::parse(const QString& text, const QString& fileName)
{
    Definition d;
    d.fileName = fileName;
    Reader reader(d);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also takes off the carriage return that Windows line ends leave after the
        // split.
        const QString line = lines[n].trimmed();
        // A comment must begin its line; a '#' or ';' further along is part of the value.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        try {
            if (line.startsWith(QLatin1Char('['))) {
                if (!line.endsWith(QLatin1Char(']')))
                    throw Error(err::ReportDefinition, QStringLiteral("a section name is written [Name]"));
                reader.section(line.mid(1, line.size() - 2).trimmed());
                continue;
            }
            // The first '=' divides name from value, so a value may hold more of them, as a join's
            // condition does. A result of 0 or less means an empty name or no '=' at all.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0)
                throw Error(err::ReportDefinition, QStringLiteral("a setting is written Name=value"));
            reader.setting(line, line.left(eq).trimmed(), line.mid(eq + 1));
        } catch (const Error& e) {
            // n counts from 0 and the message from 1, to match what an editor shows.
            throw Error(err::ReportDefinition,
                        QStringLiteral("The report definition %1 cannot be read. Line %2: %3.")
                            .arg(fileName)
                            .arg(n + 1)
                            .arg(e.description()));
        }
    }
    // These faults belong to no single line, so the message gives the file alone.
    try {
        check(d);
    } catch (const Error& e) {
        throw Error(
            err::ReportDefinition,
            QStringLiteral("The report definition %1 cannot be read: %2.").arg(fileName, e.description()));
    }
    return d;
}

Definition Definition::load(const QString& path, const QString& root)
{
    // Read through its folder held open from the root: a sub-folder or a link leading out of it, or a
    // pipe at the name, is refused in words, never read or waited on.
    QByteArray bytes;
    try {
        bytes = files::openToRead(path, root).readAll();
    } catch (const Error& e) {
        // The cause's description is kept, but under the definition's error number.
        throw Error(err::ReportDefinition,
                    QStringLiteral("The report definition %1 cannot be read. %2").arg(path, e.description()));
    }
    // Editors save as UTF-8, with or without a byte-order mark, or as the workstation's Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The decoder does its work when the result is assigned to a QString, so hasError() means
    // something only after this line; with auto the test below would come before any decoding.
    // Stateless makes a character cut off at the end of the file an error too.
    QString text = utf8(bytes);
    // Text saved as Windows-1252 with accented letters is seldom valid UTF-8: "é" is the single
    // byte E9, which UTF-8 takes for the start of a longer sequence. The bytes are then decoded
    // afresh from the beginning.
    if (utf8.hasError()) text = files::fromCp1252(bytes);
    // A mark left in place would keep the first line from starting with '[', and its section would
    // not be recognised.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return parse(text, QFileInfo(path).fileName());
}

// Returns the first match, letter case aside, or null. The pointer is into computed, so it must
// not be kept across a change to that list. Reader::setting uses this while the list is still
// growing, to find repeated names.
const Computed* Definition::computedFormula(const QString& name) const
{
    for (const Computed& c : computed)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Returns a position counted from 0, or -1 when no heading matches. Where two columns share a
// heading, the first is found.
int Definition::columnNamed(const QString& heading) const
{
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].heading.compare(heading, Qt::CaseInsensitive) == 0) return static_cast<int>(c);
    return -1;
}

// The main table comes first, under the name the fields use for it (the As name when one is
// given), then the joined tables in file order.
QStringList Definition::tables() const
{
    QStringList out{table};
    for (const Join& j : joins)
        out << j.table;
    return out;
}

// Gathers the fields that groups, sorts, columns, computed formulas and labels refer to. A field
// used twice is listed twice, and those named in joins, the selection or Show conditions are not
// included.
std::vector<FieldRef> Definition::fields() const
{
    std::vector<FieldRef> out;
    for (const Group& g : groups) {
        out.push_back(g.field);
        addTemplateFields(g.header, out);
        addTemplateFields(g.footer, out);
        for (const FooterLine& l : g.lines)
            addTemplateFields(l.value, out);
    }
    // A sort on a formula has no field of its own to add.
    for (const SortField& s : sorts)
        if (s.formula.isEmpty()) out.push_back(s.field);
    for (const Column& c : columns)
        addTemplateFields(c.value, out);
    // A column that shows a computed formula holds just its name, so the fields behind it come in
    // through the formula's inputs.
    for (const Computed& c : computed)
        addTemplateFields(c.inputs, out);
    if (labels)
        for (const Template& t : labels->lines)
            addTemplateFields(t, out);
    return out;
}

} // namespace kx::report
