/*
 * Checks how report formulas are read, which rows they select and which texts are refused. A
 * formula goes through Formula::parse, then toSql, which asks a callback for each field's table,
 * name and type and returns SQL with separate parameters; the fixtures run that SQL and compare
 * the ids it finds. Conditions over values alone go through evaluate instead, without a database.
 * Named values are shared by the tests of a fixture through its formulas member, which SetUp fills
 * before each test. Refusals are expected as an Error, mostly checked for the number
 * err::ReportFormula.
 */
#include "reportengine/report_formula.h"

#include "platform/error.h"
#include "report_fixture.h"
#include "support/test_world.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace kx::report {
namespace {

using db::FieldType;

// A small table and the rows each formula must select, run through the real database, so the cases
// check what a formula selects rather than the SQL it becomes.
class FormulaTest : public ::testing::Test
{
protected:
    // The expected id lists below all depend on these four rows, so a changed value here can alter
    // many cases. GoogleTest makes a new fixture object for each test, so each one starts with its
    // own directory and database.
    void SetUp() override
    {
        db = db::Database::create(dir.path() + QStringLiteral("/f.mdb"));
        db->createTable(db::TableDef{QStringLiteral("T"),
                                     {test::field(QStringLiteral("id"), FieldType::Long),
                                      test::field(QStringLiteral("name"), FieldType::Text, 40),
                                      test::field(QStringLiteral("qty"), FieldType::Long),
                                      test::field(QStringLiteral("price"), FieldType::Currency),
                                      test::field(QStringLiteral("active"), FieldType::YesNo),
                                      test::field(QStringLiteral("d"), FieldType::Date),
                                      test::field(QStringLiteral("note"), FieldType::Text, 10)},
                                     {}});
        // Every value is given as text, and nullptr stands for null. Row 1 has a null note and row
        // 3 an empty one, which keeps the two apart: isnull({T.note}) selects row 1 only. Row 2
        // has a time of day on the last day of March, to test comparisons by day, and row 4 has no
        // date.
        const char* rows[][7] = {{"1", "O'Neil's", "5", "1.5", "-1", "2024-03-01", nullptr},
                                 {"2", "ONeils", "10", "2.25", "0", "2024-03-31 14:30:00", "x"},
                                 {"3", "o'neil's annex", "-1", "0", "-1", "2024-04-01", ""},
                                 {"4", "Acme", "0", "100", "0", nullptr, "y"}};
        for (const auto& r : rows) {
            db::Row row;
            const char* names[] = {"id", "name", "qty", "price", "active", "d", "note"};
            // The 7 must match both the names array and the width of rows, whose columns stand in
            // the same order. The null test comes before fromUtf8, so that a null is stored as an
            // invalid QVariant and not as empty text.
            for (int i = 0; i < 7; ++i)
                row.set(QString::fromLatin1(names[i]), r[i] ? QVariant(QString::fromUtf8(r[i])) : QVariant());
            db->insert(QStringLiteral("T"), row);
        }
        // Read after createTable, since resolve looks up names and types in this list.
        tableFields = db->fields(QStringLiteral("T"));
        // These names are found without regard to case: {@WHO} reads who. The limit of 5 also
        // meets a row formula of the same name in a later test.
        formulas[QStringLiteral("limit")] = Value::number(5);
        formulas[QStringLiteral("who")] = Value::text(QStringLiteral("Acme"));
    }

    // Gives toSql the spelling and type from the table definition, not the formula's own: {t.NAME}
    // becomes T and name. Unknown tables and fields throw the same error number as a formula that
    // cannot be read, so the tests can expect one number for both.
    ResolvedField resolve(const FieldRef& f)
    {
        if (f.table.compare(QLatin1String("T"), Qt::CaseInsensitive) != 0)
            throw Error(err::ReportFormula, QStringLiteral("no table %1").arg(f.table));
        for (const auto& fd : tableFields)
            if (fd.name.compare(f.field, Qt::CaseInsensitive) == 0)
                return {QStringLiteral("T"), fd.name, fd.type};
        throw Error(err::ReportFormula, QStringLiteral("no field %1").arg(f.field));
    }

    // Runs the whole path from formula text to ids. Without rows, the formula can use only the
    // named values in formulas. The false stands where the other fixture passes onServer(), so the
    // SQL is made for the file database created in SetUp.
    std::vector<int> select(const QString& formula, const RowFormulas& rows = {})
    {
        const SqlFilter f = Formula::parse(formula).toSql([this](const FieldRef& r) { return resolve(r); },
                                                          formulas, QStringLiteral("s"), false, rows);
        std::vector<int> ids;
        // A formula may yield no SQL at all, and then the WHERE must go too, which selects every
        // row. ORDER BY id lets the cases list their ids in ascending order.
        const QString where = f.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + f.sql;
        for (const auto& row :
             db->rows(QStringLiteral("SELECT id FROM T") + where + QStringLiteral(" ORDER BY id"), f.params))
            ids.push_back(row.value(QStringLiteral("id")).toInt());
        return ids;
    }

    // Declared before db, so it is destroyed after it: the Database object is gone before the
    // directory and its file are removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    std::vector<db::FieldDef> tableFields; // read once, as the report query reads them once per run
    FormulaValues formulas;
};

TEST_F(FormulaTest, SelectsTheRowsTheFormulaNames)
{
    // Dates compare by day: row 2, at 14:30 on 31 March, meets = Date(2024,03,31) and <= that day,
    // but not > it. A null date meets no comparison, so row 4 is missing even from {T.d} <>
    // Date(2024,3,1). Doubled quotes stay inside a text, so 'x'' OR ''1''=''1' is one name that no
    // row has. An empty list selects nothing, and {T.qty} > {T.id} compares two columns: 5 > 1 and
    // 10 > 2 hold, -1 > 3 and 0 > 4 do not.
    const struct {
        const char* formula;
        std::vector<int> ids;
    } cases[] = {
        {"", {1, 2, 3, 4}},
        {"{T.name} = 'O''Neil''s'", {1}},
        {"{t.NAME} = \"O'Neil's\"", {1}},
        {"{T.name} = 'o''neil''s'", {1}}, // text compares without regard to case, as the database did
        {"{T.name} = 'x'' OR ''1''=''1'", {}},
        {"{T.qty} >= 0 and {T.qty} <= 5", {1, 4}},
        {"{T.qty} < 0 or {T.qty} > 5", {2, 3}},
        {"{T.qty} = 5 OR {T.qty} = 0", {1, 4}},
        {"not ({T.qty} = 5)", {2, 3, 4}},
        {"{T.qty} <> 5", {2, 3, 4}},
        {"{T.qty} =-1", {3}},
        {"{T.active}", {1, 3}},
        {"Not {T.active} ", {2, 4}},
        {"{T.active}= True", {1, 3}},
        {"{T.active} = FALSE", {2, 4}},
        {"{t.active} <> true", {2, 4}},
        {"{T.d} = Date(2024,03,31)", {2}},
        {"{T.d} <= Date(2024,03,31)", {1, 2}},
        {"{T.d} >= Date (2024,3,1) And {T.d} < Date(2024,4,1)", {1, 2}},
        {"{T.d} > Date(2024,3,31)", {3}},
        {"{T.d} <> Date(2024,3,1)", {2, 3}},
        {"isnull({T.note})", {1}},
        {"not IsNull({T.note})", {2, 3, 4}},
        {"Uppercase({T.name}) = 'ACME' or uppercase({T.note}) = 'X'", {2, 4}},
        {"{T.qty} in [0, 5, 7]", {1, 4}},
        {"{T.name} in ['acme', 'ONEILS']", {2, 4}},
        {"{T.qty} in []", {}},
        {"{T.price} > 2", {2, 4}},
        {"{T.price} = 1.5", {1}},
        {"{T.qty} > {T.id}", {1, 2}},
        {"({T.qty} = 5 or {T.qty} = 10) and {T.active}", {1}},
        {"true", {1, 2, 3, 4}},
        {"false", {}},
        {"1 = 1", {1, 2, 3, 4}},
        {"{@limit} <= {T.qty}", {1, 2}},
        {"{T.name} = {@WHO}", {4}},
    };
    for (const auto& c : cases) {
        const QString formula = QString::fromUtf8(c.formula);
        // Catching the Error inside the loop reports it against its own formula and lets the
        // remaining cases run.
        try {
            EXPECT_EQ(select(formula), c.ids) << c.formula;
        } catch (const Error& e) {
            ADD_FAILURE() << c.formula << ": " << e.description().toStdString();
        }
    }
}

TEST_F(FormulaTest, ASlashedDateTextAgainstADateIsThatDayOrItsEnd)
{
    // A text such as '2024/03/31' means the day itself, while the ending 99:99:99:99 means the end
    // of that day. Row 2, at 14:30, is therefore before '2024/03/31 99:99:99:99' and row 3, on 1
    // April, after it. No row is ever equal to that end, so = selects none and <> selects each row
    // that has a date, 1 to 3.
    const struct {
        const char* formula;
        std::vector<int> ids;
    } cases[] = {
        {"{T.d} >= '2024/03/01' And {T.d} <= '2024/03/31 99:99:99:99'", {1, 2}},
        {"{T.d} <= '2024/03/31'", {1, 2}},
        {"{T.d} = '2024/03/31'", {2}},
        {"'2024/03/31' = {T.d}", {2}},
        {"{T.d} < '2024/03/31 99:99:99:99'", {1, 2}},
        {"{T.d} >= '2024/03/31 99:99:99:99'", {3}},
        {"{T.d} > '2024/03/31 99:99:99:99'", {3}},
        {"{T.d} = '2024/03/31 99:99:99:99'", {}},
        {"{T.d} <> '2024/03/31 99:99:99:99'", {1, 2, 3}},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(select(QString::fromUtf8(c.formula)), c.ids) << c.formula;
        } catch (const Error& e) {
            ADD_FAILURE() << c.formula << ": " << e.description().toStdString();
        }
    }
    // Any other text is no date: the types do not meet.
    for (const char* other : {"{T.d} = 'March'", "{T.d} = '2024/02/30'", "{T.d} = '2024-03-31'",
                              "{T.d} <= '2024/03/31 23:59:59'"}) {
        // A right shape is not enough: 2024/02/30 is no calendar day. Dashes in place of slashes
        // are refused, and so is an ordinary time such as 23:59:59 after the date.
        try {
            select(QString::fromUtf8(other));
            ADD_FAILURE() << other;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::ReportFormula) << other;
        }
    }
}

// A report's row formulas: the year and the month of a date, tested by name like named formulas.
TEST_F(FormulaTest, RowFormulasAndDatePartsSelectByTheYearAndMonthOfADate)
{
    RowFormulas rows;
    // A row formula is worked out for each row from its fields, unlike the fixed values in
    // formulas. Blanks and the case of the function and field names do not matter, as the next
    // line shows.
    rows[QStringLiteral("iYear")] = parseRowFormula(QStringLiteral("Year({T.d})"));
    rows[QStringLiteral("iMonth")] = parseRowFormula(QStringLiteral(" month( {t.D} ) "));
    rows[QStringLiteral("amount")] = parseRowFormula(QStringLiteral("{T.qty}"));
    // The case {T.qty} in [{@limit}, 10] tells the two apart. With the named 5 it selects rows 1
    // and 2; with {T.id} row 1 would drop out, as its qty of 5 is not in [1, 10].
    rows[QStringLiteral("limit")] = parseRowFormula(QStringLiteral("{T.id}")); // the named one counts
    const struct {
        const char* formula;
        std::vector<int> ids;
    } cases[] = {
        {"Year({T.d}) = 2024 and Month({T.d}) = 3", {1, 2}},
        {"MONTH({T.d}) > 3", {3}},
        {"(({@iYear}=2024 and {@iMonth}>=4 and {@iMonth}<=12) or ({@iYear}=2023 and {@iMonth}>=1 and "
         "{@iMonth}<=12))",
         {3}},
        {"{@IYEAR}=2024 and {@iMonth}<=3", {1, 2}},
        {"{@iYear} <> 2024", {}}, // a row without a date has no year
        {"{@amount} > 5", {2}},
        {"{@limit} <= {T.qty}", {1, 2}},
        {"{T.qty} in [{@limit}, 10]", {1, 2}},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(select(QString::fromUtf8(c.formula), rows), c.ids) << c.formula;
        } catch (const Error& e) {
            ADD_FAILURE() << c.formula << ": " << e.description().toStdString();
        }
    }
    // Here select gets no row formulas, so {@iYear} is an unknown name although the cases above
    // could use it. Year needs a date: a text column and the plain number 2024 are both refused.
    for (const char* bad : {"Year({T.name}) = 2024", "Year(2024) = 2024", "Month({T.d} = 3", "{@iYear} = 2024"}) {
        try {
            select(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::ReportFormula) << bad;
        }
    }
    // A row formula is exactly one field or one date part of a field. Literals, references to
    // other formulas, comparisons and anything left over after the first part all throw.
    for (const char* bad : {"'x'", "{@iYear}", "Year({T.d}) = 2024", "2024", "Year({T.d}) {T.d}"})
        EXPECT_THROW(parseRowFormula(QString::fromUtf8(bad)), Error) << bad;
}

TEST_F(FormulaTest, AFormulaThatCannotBeReadFailsNamingItAndTouchesNothing)
{
    // The texts fail at different stages: some cannot be read, such as an open quote or =>; some
    // name an unknown field, table or formula; others set types against each other that do not
    // meet, such as {T.qty} = 'abc'. {T.name} and 5 read well but are no conditions, and
    // {T.active} > true fails because a yes/no value has no order.
    const char* bad[] = {
        "{T.name} = 'x'; DELETE FROM T; --'",
        "{T.name} = 'x' or 1=1 --'",
        "{T.name} = 'abc",
        "{T.qty} = 'abc'",
        "{T.name} = 5",
        "{T.d} = '2024-03-01'",
        "{T.name}",
        "{T.nosuch} = 1",
        "{Nosuch.x} = 1",
        "{T.name\" OR 1=1 --.x} = 1",
        "{T.qty} >= ",
        "{T.qty} = 1 and",
        "{T.qty} => 1",
        "{T.qty} = 1)",
        "Date(2024,2,30) = {T.d}",
        "{T.active} > true",
        "{@missing} = 1",
        "{T.name} like 'A*'",
        "{T} = 1",
        "5",
    };
    for (const char* b : bad) {
        const QString formula = QString::fromUtf8(b);
        try {
            select(formula);
            ADD_FAILURE() << "accepted: " << b;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::ReportFormula) << b;
            // The message must hold the whole formula even when the failure starts in resolve,
            // whose own text names just the table or field. Whatever passes that error on has to
            // add the formula to it.
            EXPECT_TRUE(e.description().contains(formula)) << e.description().toStdString();
        }
    }
    // All four rows are still there, so the DELETE inside the first formula was not run.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 4);
}

TEST_F(FormulaTest, DeepNestingIsRefusedNotACrash)
{
    // The brackets balance and the condition inside is valid, so the depth of 5000 is the sole
    // reason to refuse it. It must be refused by parse itself, as toSql is not called here.
    const QString formula =
        QString(5000, QLatin1Char('(')) + QStringLiteral("{T.qty} = 5") + QString(5000, QLatin1Char(')'));
    try {
        Formula::parse(formula);
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::ReportFormula);
    }
}

// Puts the separator between the copies only: three copies of a with " and " give "a and a and a".
// Callers add a last separator and test themselves, so 90 copies become a chain of 91 tests.
QString repeated(const QString& part, int times, const QString& separator)
{
    QStringList parts;
    for (int i = 0; i < times; ++i)
        parts << part;
    return parts.join(separator);
}

// Calls value with 0 up to count - 1, so a count of 3 with QString::number gives [0, 1, 2]. The
// caller's function must return each entry as formula text, with quotes where it is a text.
QString listOf(int count, const std::function<QString(int)>& value)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << value(i);
    return QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Long chains, long lists and deep nesting: selected through the real database, or refused with
// 20515, never an engine failure or a crash.
TEST_F(FormulaTest, LongChainsListsAndNesting)
{
    const QString qty5 = QStringLiteral("{T.qty} = 5");
    const QString notNinety = QStringLiteral("{T.id} <> 99");
    // Groups in one another, "and" and "or" by turns, each holding a test that every row passes.
    const auto nested = [](int levels, const QString& inner) {
        // Level 0 is the innermost, and two levels give ({T.id} > 99 or ({T.id} > 0 and inner)).
        // For ids 1 to 4 the "or" test is false and the "and" test true, so inner alone decides
        // which rows come back, at any depth.
        QString f = inner;
        for (int i = 0; i < levels; ++i)
            f = i % 2 ? QStringLiteral("({T.id} > 99 or %1)").arg(f)
                      : QStringLiteral("({T.id} > 0 and %1)").arg(f);
        return f;
    };
    // Lists are built to hold the rows' values: the ids -20000 to 19999 include 1 to 4, and steps
    // of 0.25 reach all four prices (1.5 is entry 6, 100 is entry 400), so "not in" selects none.
    // Twenty "not" cancel out and leave row 1, while 46 are refused. Twenty nested groups pass and
    // 21 are refused, even if they are bare brackets. A chain adds no depth: 1100 tests joined by
    // "and" still fit inside 19 groups.
    const struct {
        QString formula;
        std::vector<int> ids; // empty and refused: 20515
        bool refused;
    } cases[] = {
        {repeated(notNinety, 90, QStringLiteral(" and ")) + QStringLiteral(" and ") + qty5, {1}, false},
        {repeated(notNinety, 2000, QStringLiteral(" and ")) + QStringLiteral(" and ") + qty5, {1}, false},
        {repeated(QStringLiteral("{T.id} = 99"), 2000, QStringLiteral(" or ")) + QStringLiteral(" or ") +
             qty5,
         {1},
         false},
        {QStringLiteral("{T.qty} in ") + listOf(999, [](int i) { return QString::number(i); }),
         {1, 2, 4},
         false},
        {QStringLiteral("{T.id} in ") + listOf(40000, [](int i) { return QString::number(i - 20000); }),
         {1, 2, 3, 4},
         false},
        {QStringLiteral("not {T.price} in ") + listOf(5000, [](int i) { return QString::number(i * 0.25); }),
         {},
         false},
        {QStringLiteral("{T.name} in ") + listOf(5000, [](int i) { return QStringLiteral("'n%1'").arg(i); })
                                              .replace(QStringLiteral("'n7'"), QStringLiteral("'ACME'")),
         {4},
         false},
        {QStringLiteral("{T.d} in ") +
             listOf(2000,
                    [](int i) {
                        // In a Qt date format the quoted parts are copied as they stand, so entry
                        // 0 becomes Date(2020,1,1). The 2000 days run into 2025 and cover the
                        // dates of rows 1 to 3; row 2 matches in spite of its time.
                        return QDate(2020, 1, 1).addDays(i).toString(QStringLiteral("'Date('yyyy,M,d')'"));
                    }),
         {1, 2, 3},
         false},
        {QStringLiteral("{T.active} in [true, true]"), {1, 3}, false},
        {repeated(QStringLiteral("not"), 20, QStringLiteral(" ")) + QLatin1Char(' ') + qty5, {1}, false},
        {repeated(QStringLiteral("not"), 46, QStringLiteral(" ")) + QLatin1Char(' ') + qty5, {}, true},
        {nested(20, qty5), {1}, false},
        {nested(19, repeated(notNinety, 1100, QStringLiteral(" and ")) + QStringLiteral(" and ") + qty5),
         {1},
         false},
        {nested(21, qty5), {}, true},
        {QStringLiteral("not ") + nested(19, qty5), {2, 3, 4}, false},
        {QString(21, QLatin1Char('(')) + qty5 + QString(21, QLatin1Char(')')), {}, true},
    };
    for (const auto& c : cases) {
        // The longest formulas run to many thousands of characters, so a failure shows just the
        // first 60.
        const std::string what = c.formula.left(60).toStdString();
        try {
            EXPECT_EQ(select(c.formula), c.ids) << what;
            // Reached only if select returned, so it fails a case that should have been refused.
            // The catch branch checks the reverse: an Error is accepted only where refused is set.
            EXPECT_FALSE(c.refused) << what;
        } catch (const Error& e) {
            EXPECT_TRUE(c.refused) << what << ": " << e.number() << " " << e.description().toStdString();
            EXPECT_EQ(e.number(), err::ReportFormula) << what;
        }
    }

    // Chains far longer than any recursion could follow are one flat node, each value bound.
    for (const int clauses : {11600, 50000}) {
        // This builds the SQL without running it. Equal values are not merged: each clause
        // compares with the same 99, yet 11600 clauses must give 11600 parameters.
        const SqlFilter f = Formula::parse(repeated(notNinety, clauses, QStringLiteral(" and ")))
                                .toSql([this](const FieldRef& r) { return resolve(r); }, formulas);
        EXPECT_EQ(f.params.size(), static_cast<size_t>(clauses));
    }

    // A list is one parameter, and no value of it reaches the SQL text.
    const SqlFilter f = Formula::parse(QStringLiteral("{T.name} in ['acme', 'x'' OR 1=1 --']"))
                            .toSql([this](const FieldRef& r) { return resolve(r); }, formulas);
    EXPECT_EQ(f.params.size(), 1u);
    // The second text reads as x' OR 1=1 -- once its doubled quote is resolved. Finding a piece of
    // either text in the SQL would mean that a value had been written into it instead of being
    // bound.
    EXPECT_FALSE(f.sql.contains(QStringLiteral("acme")));
    EXPECT_FALSE(f.sql.contains(QStringLiteral("1=1")));
}

TEST(NamedFormula, ReadsTheFormsTheWindowsPass)
{
    // The form is a name, an equals sign and one literal, whose look sets the type: quotes make a
    // Text, even around '01: Candy, Tobacco', digits a Number and True a Boolean. Numbers are
    // expected as double, hence 0.0 and 1900.0. The name keeps its case but loses the blanks
    // around it, and '' is an empty text value, not a missing formula.
    const struct {
        const char* text;
        const char* name;
        ValueType type;
        QVariant value;
    } cases[] = {
        {"custSelect='Prepared for Customer: ALL'", "custSelect", ValueType::Text,
         QStringLiteral("Prepared for Customer: ALL")},
        {"summary=0", "summary", ValueType::Number, 0.0},
        {" startYR = 1900 ", "startYR", ValueType::Number, 1900.0},
        {"cat01='01: Candy, Tobacco'", "cat01", ValueType::Text, QStringLiteral("01: Candy, Tobacco")},
        {"checkStamped=''", "checkStamped", ValueType::Text, QString()},
        {"who='O''Neil''s'", "who", ValueType::Text, QStringLiteral("O'Neil's")},
        {"who=\"O'Neil's\"", "who", ValueType::Text, QStringLiteral("O'Neil's")},
        {"noTotals=True", "noTotals", ValueType::Boolean, true},
        {"amount=-12.5", "amount", ValueType::Number, -12.5},
    };
    for (const auto& c : cases) {
        const auto f = parseNamedFormula(QString::fromUtf8(c.text));
        // ASSERT_TRUE leaves the test at once when the result is empty, because the lines below
        // read through f.
        ASSERT_TRUE(f) << c.text;
        EXPECT_EQ(f->name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(f->value.type, c.type) << c.text;
        EXPECT_EQ(f->value.value, c.value) << c.text;
    }
    // Empty or blank text gives an empty result and no Error, so callers must test the result
    // before they use it.
    EXPECT_FALSE(parseNamedFormula(QString()));
    EXPECT_FALSE(parseNamedFormula(QStringLiteral("   ")));
    for (const char* bad :
         {"custSelect='abc", "noequals", "=5", "a='x' + 'y'", "a=", "a b='x'", "a='x'); DROP TABLE T; --'"}) {
        // One literal is all that may follow the equals sign, so 'x' + 'y' is refused rather than
        // joined, and a name with a blank inside is refused too.
        try {
            parseNamedFormula(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::ReportFormula) << bad;
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(bad))) << bad;
        }
    }
}

TEST(NamedFormula, SortFieldsAndConditionsOfFormulas)
{
    // The sign gives the direction, + for ascending and - for descending, and the field stands in
    // braces with its table.
    auto s = parseSortField(QStringLiteral("+{order_deletes.order_date}"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->field.table, QStringLiteral("order_deletes"));
    EXPECT_FALSE(s->descending);
    s = parseSortField(QStringLiteral("-{Customer.C_Name}"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->descending);
    EXPECT_FALSE(parseSortField(QString()));
    // The braces, the table name and the end of the text right after the closing brace are all
    // required.
    for (const char* bad : {"+customer.c_name", "+{a.b} x", "+{a}"})
        EXPECT_THROW(parseSortField(QString::fromUtf8(bad)), Error) << bad;

    FormulaValues values{{QStringLiteral("summary"), Value::number(1)}};
    EXPECT_TRUE(Formula::parse(QStringLiteral("{@summary} = 1")).evaluate(values));
    // summary is 1, so both sides are false: it is neither 0 nor in [2, 3]. The name is found
    // although it is written {@Summary} here.
    EXPECT_FALSE(Formula::parse(QStringLiteral("{@Summary} = 0 or {@summary} in [2, 3]")).evaluate(values));
    // evaluate receives only named values and has no row to read, so a formula with a table field
    // has to throw.
    EXPECT_THROW(Formula::parse(QStringLiteral("{T.qty} = 1")).evaluate(values), Error);
}

} // namespace
} // namespace kx::report

namespace kx::report
{
namespace
{

// The functions of text, numbers and dates, worked out by the database on either engine and, over
// values alone, by the formula itself: both must give the same answers.
class FunctionTest : public ::testing::Test
{
protected:
    // Row 1 has blanks around its name and a long code and amount, for trimming, cutting and digit
    // grouping. Row 2 has an amount that rounds to zero and a date with a time. Row 3 has an empty
    // name and no date, and row 4 is null in all but its id, to show what each function does with
    // null.
    void SetUp() override
    {
        db::Database& db = w.main();
        db.createTable(db::TableDef{QStringLiteral("FnRows"),
                                    {test::field(QStringLiteral("id"), db::FieldType::Long),
                                     test::field(QStringLiteral("code"), db::FieldType::Long),
                                     test::field(QStringLiteral("amount"), db::FieldType::Double),
                                     test::field(QStringLiteral("name"), db::FieldType::Text, 30),
                                     test::field(QStringLiteral("d"), db::FieldType::Date),
                                     test::field(QStringLiteral("flag"), db::FieldType::YesNo)},
                                    {}});
        const struct {
            int id;
            QVariant code, amount, name, d, flag;
        } rows[] = {
            {1, 105071234, 1234567.456, QStringLiteral("  Snuff  "), QStringLiteral("2024-03-05"), -1},
            {2, 612000010, -0.004, QStringLiteral("Cigarettes"), QStringLiteral("1999-12-31 10:00:00"), 0},
            {3, 99, 2.5, QStringLiteral(""), QVariant(), 0},
            {4, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        };
        for (const auto& r : rows)
            db.insert(QStringLiteral("FnRows"), {{QStringLiteral("id"), r.id},
                                                 {QStringLiteral("code"), r.code},
                                                 {QStringLiteral("amount"), r.amount},
                                                 {QStringLiteral("name"), r.name},
                                                 {QStringLiteral("d"), r.d},
                                                 {QStringLiteral("flag"), r.flag}});
        fields = db.fields(QStringLiteral("FnRows"));
        formulas[QStringLiteral("two")] = Value::number(2);
    }

    // Unlike the other fixture's select, this takes the kind of engine from onServer(), so the SQL
    // fits the database that TestWorld opened. WHERE is written in every case, so a formula passed
    // here must yield a condition.
    std::vector<int> select(const QString& formula)
    {
        db::Database& db = w.main();
        const SqlFilter f = Formula::parse(formula).toSql(
            [this](const FieldRef& r) -> ResolvedField {
                // Only the field name is compared, as these tests use a single table. The name
                // returned is the column's own, whatever case the formula used.
                for (const auto& fd : fields)
                    if (fd.name.compare(r.field, Qt::CaseInsensitive) == 0)
                        return {QStringLiteral("FnRows"), fd.name, fd.type};
                throw Error(err::ReportFormula, QStringLiteral("no field %1").arg(r.field));
            },
            formulas, QStringLiteral("s"), db.onServer());
        std::vector<int> ids;
        for (const auto& row :
             db.rows(QStringLiteral("SELECT id FROM FnRows WHERE ") + f.sql + QStringLiteral(" ORDER BY id"),
                     f.params))
            ids.push_back(row.value(QStringLiteral("id")).toInt());
        return ids;
    }

    test::TestWorld w;
    std::vector<db::FieldDef> fields;
    FormulaValues formulas;
};

TEST_F(FunctionTest, TextNumberAndDateFunctionsOverFieldsAndValues)
{
    // Positions count from 1: Mid of 612000010 from 2 without a length gives 12000010. Right with
    // 20 on the text 99 gives all of it. ToText of a number uses two decimals and commas unless
    // told otherwise, so 1234567.456 becomes 1,234,567.46; its third argument is the grouping sign
    // and its fourth the decimal sign. 2.5 with no decimals becomes 3, and -0.004 with two
    // decimals becomes 0.00.
    const struct {
        const char* formula;
        // Row 4 appears only where the formula reads no field, as a null column meets none of
        // these conditions. The empty name of row 3 must not count as equal to two blanks, so
        // Left({FnRows.name}, {@two}) = '  ' selects row 1 alone.
        std::vector<int> ids;
    } cases[] = {
        // the five-level other-tax selections: the level and the state code in the tax information
        {"Left(ToText ({FnRows.code},0, ''), 1) ='1'", {1}},
        {"Left(ToText ({FnRows.code},0, ''), 1) ='1' OR  Left(ToText ({FnRows.code},0, ''), 1) ='6'", {1, 2}},
        {"mid(ToText ({FnRows.code},0, ''), 2,2)='05'", {1}},
        {"MID(ToText({FnRows.code}, 0, ''), 2) = '12000010'", {2}},
        {"Right(ToText({FnRows.code}, 0, ''), 4) = '1234'", {1}},
        {"Right(ToText({FnRows.code}, 0, ''), 20) = '99'", {3}},
        {"ToText({FnRows.code}, 0) = '105,071,234'", {1}},
        {"ToText({FnRows.amount}) = '1,234,567.46'", {1}},
        {"ToText({FnRows.amount}, 2, '') = '1234567.46'", {1}},
        {"ToText({FnRows.amount}, 1, '.', ',') = '1.234.567,5'", {1}},
        {"ToText({FnRows.amount}, 2) = '0.00'", {2}},  // a result that rounds to zero has no sign
        {"ToText({FnRows.amount}, 0, '') = '3'", {3}}, // half away from zero
        {"ToText({FnRows.amount}, 3, '') = '-0.004'", {2}},
        {"ToText({FnRows.d}) = '03/05/2024'", {1}},
        {"ToText({FnRows.flag}) = 'True'", {1}},
        {"ToText({FnRows.name}) = 'Cigarettes'", {2}},
        {"Trim({FnRows.name}) = 'Snuff'", {1}},
        {"Len({FnRows.name}) = 9", {1}},
        {"Len(Trim({FnRows.name})) = 0", {3}},
        {"Uppercase(Trim({FnRows.name})) = 'SNUFF'", {1}},
        {"Year({FnRows.d}) = 1999", {2}},
        {"Year({FnRows.d}) < 2000 or Day({FnRows.d}) = 5", {1, 2}},
        {"Month({FnRows.d}) = 12 and Day({FnRows.d}) = 31", {2}},
        {"IIF({FnRows.amount} > 100, 'big', 'small') = 'big'", {1}},
        {"IIF({FnRows.flag}, {FnRows.code}, 0) > 100", {1}},
        {"IIF(Len({FnRows.name}) > {@two}, {FnRows.d}, Date(2000,1,1)) = Date(2024,3,5)", {1}},
        {"Left({FnRows.name}, {@two}) = '  '", {1}},
        // values alone are worked out before the rows are read
        {"Left('Tobacco', 3) = 'Tob' and Mid('Tobacco', 4, 2) = 'ac' and Right('Tobacco', 2) = 'co'",
         {1, 2, 3, 4}},
        {"ToText(1234.5) = '1,234.50' and ToText(7, 0, '') = '7' and Len(' ab ') = 4", {1, 2, 3, 4}},
        {"Trim('  a b ') = 'a b' and Year(Date(2024,3,5)) = 2024 and ToText(Date(2024,3,5)) = '03/05/2024'",
         {1, 2, 3, 4}},
        {"IIF({@two} = 2, 'yes', 'no') = 'no'", {}},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(select(QString::fromUtf8(c.formula)), c.ids) << c.formula;
        } catch (const Error& e) {
            ADD_FAILURE() << c.formula << ": " << e.description().toStdString();
        }
    }
    // Over values alone a condition is worked out without the database, with the same meaning.
    EXPECT_TRUE(Formula::parse(QStringLiteral("Left(ToText(105071234, 0, ''), 1) = '1' and "
                                              "Mid(ToText(105071234, 0, ''), 2, 2) = '05'"))
                    .evaluate(formulas));
    // With two at 2 the condition of IIF holds, so the result is Len('abc'), which is 3.
    EXPECT_TRUE(Formula::parse(QStringLiteral("IIF({@two} > 1, Len('abc'), 0) = 3")).evaluate(formulas));
}

TEST_F(FunctionTest, AnUnknownFunctionOrAWrongArgumentIsAReportErrorNamingIt)
{
    // names is a part of the message that gives the reason, with the function spelled as in the
    // formula: left in the second case, Left in the third. The count for Left must be known before
    // the rows are read, so {@two} works above but the column {FnRows.code} is refused here. The
    // two results of IIF must share a type, since the comparison needs one type for all rows.
    const struct {
        const char* formula;
        const char* names;
    } cases[] = {
        {"Reverse({FnRows.name}) = 'x'", "unknown function 'Reverse'"},
        {"left({FnRows.name}) = 'x'", "left takes 2 argument(s)"},
        {"Left({FnRows.code}, 1) = '1'", "Left takes a text"},
        {"Mid({FnRows.name}, 0, 1) = 'x'", "Mid takes a number of 1 or more"},
        {"Left({FnRows.name}, {FnRows.code}) = 'x'", "Left takes a value here"},
        {"Year({FnRows.name}) = 1", "has no year"},
        {"IIF({FnRows.flag}, 'a', 1) = 'a'", "both must be of one kind"},
        {"ToText({FnRows.name}, 2) = 'x'", "takes no further arguments"},
    };
    for (const auto& c : cases) {
        try {
            select(QString::fromUtf8(c.formula));
            ADD_FAILURE() << "accepted: " << c.formula;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::ReportFormula) << c.formula;
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.names)))
                << e.description().toStdString();
            // The reason alone is not enough: the message must also quote the whole formula, so a
            // user of many formulas can tell which one failed.
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.formula))) << c.formula;
        }
    }
}

} // namespace
} // namespace kx::report
