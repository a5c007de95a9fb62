/*
 * These tests change table definitions in the scratch databases of TestWorld and judge the outcome
 * by the number on the thrown Error, by the rows read back and by what the lookup helpers report.
 * The first ones cover refused and accepted changes and validation rules; the later ones take
 * tables without all their column checks through reporting, upgrading and copying from a side
 * file. Several tests branch on onServer(), because a server keeps checks as named constraints
 * that can be dropped, while SQLite keeps them in the table's CREATE text. Tests that close the
 * main database must fetch it again through w.main() before going on.
 */
#include "db/schema_ops.h"
#include "support/test_world.h"

namespace kx {
namespace {

using db::FieldDef;
using db::FieldType;

// Part_Code has no key and no unique index, and tests depend on that: one stores the code 1 twice.
// The last value of each FieldDef is the default, so a row that leaves out Part_Used gets 0, while
// Part_Name has no default. The only index has the same name as its field, which lets the tests
// tell index lookups from field lookups.
db::TableDef sampleTable()
{
    return db::TableDef{QStringLiteral("Sample_Parts"),
                        {FieldDef{QStringLiteral("Part_Code"), FieldType::Long, 0, 0},
                         FieldDef{QStringLiteral("Part_Name"), FieldType::Text, 20, {}},
                         FieldDef{QStringLiteral("Part_Used"), FieldType::YesNo, 0, 0}},
                        {db::IndexDef{QStringLiteral("Part_Name"), {QStringLiteral("Part_Name")}}}};
}

TEST(SchemaOps, EachRefusalCarriesTheEngineNumberAndLeavesTheTransactionUsable)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db.createTable(sampleTable());
    // The repeated 1 is what makes the unique index further down impossible. These three rows also
    // count towards the total at the end.
    for (int code : {1, 1, 2})
        db.insert(QStringLiteral("Sample_Parts"), db::Row{{QStringLiteral("Part_Code"), code}});
    // Names are given in other letter case on purpose, as in SAMPLE_parts or PART_NAME: a clash
    // must be found whatever the case, and a table must be found the same way.
    const struct {
        const char* what;
        int code;
        std::function<void()> change;
    } cases[] = {
        {"table there", 3010, [&] { db::createTableChecked(db, db::TableDef{QStringLiteral("SAMPLE_parts"), {}, {}}); }},
        {"field there", 3191,
         [&] { db::addFieldChecked(db, QStringLiteral("sample_parts"), FieldDef{QStringLiteral("PART_NAME"), FieldType::Long}); }},
        {"no table for the field", 3265,
         [&] { db::addFieldChecked(db, QStringLiteral("No_Table"), FieldDef{QStringLiteral("X"), FieldType::Long}); }},
        {"index there", 3284,
         [&] { db::createIndexChecked(db, QStringLiteral("Sample_Parts"), db::IndexDef{QStringLiteral("part_NAME"), {QStringLiteral("Part_Code")}}); }},
        {"unique over repeats", 3022,
         [&] {
             // The closing true asks for a unique index. The codes 1, 1, 2 cannot satisfy it, so
             // the refusal comes from the rows and not from a name already taken.
             db::createIndexChecked(db, QStringLiteral("Sample_Parts"),
                                    db::IndexDef{QStringLiteral("Part_Code"), {QStringLiteral("Part_Code")}, true});
         }},
        {"drop missing table", 3265, [&] { db::dropTableChecked(db, QStringLiteral("No_Table")); }},
        {"drop missing field", 3265, [&] { db::dropFieldChecked(db, QStringLiteral("Sample_Parts"), QStringLiteral("Nope")); }},
        {"drop missing index", 3265, [&] { db::dropIndexChecked(db, QStringLiteral("Sample_Parts"), QStringLiteral("Nope")); }},
        {"rename onto a field", 3191,
         [&] { db::renameFieldChecked(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Used"), QStringLiteral("part_code")); }},
        {"default of a missing field", 3265,
         [&] { db::setFieldDefault(db, QStringLiteral("Sample_Parts"), QStringLiteral("Nope"), 1); }},
    };
    // One transaction spans all the refusals. If a change reached the engine and failed there, a
    // server could give up the whole transaction, and the insert after the loop would fail too.
    db::Transaction tx(db);
    for (const auto& c : cases) {
        // Zero means that nothing was thrown. No case expects 0, so a change that goes through by
        // mistake fails the comparison below.
        int got = 0;
        try {
            c.change();
        } catch (const Error& e) {
            got = e.number();
        }
        EXPECT_EQ(got, c.code) << c.what;
    }
    // Nothing failed on the engine, so the transaction still takes work.
    db.insert(QStringLiteral("Sample_Parts"), db::Row{{QStringLiteral("Part_Code"), 3}});
    tx.commit();
    // Three rows from before the transaction and one from inside it make 4, so the commit worked
    // and no refused change took rows with it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Sample_Parts")).toInt(), 4);
}

TEST(SchemaOps, DefinitionsChangeWithTheRowsAndIndexesKept)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db.createTable(sampleTable());
    // Part_Used is left out here, so this row stores the default of that moment, 0. The checks on
    // rows[0] depend on it.
    db.insert(QStringLiteral("Sample_Parts"), db::Row{{QStringLiteral("Part_Code"), 7}, {QStringLiteral("Part_Name"), QStringLiteral("bolt")}});
    {
        // The order matters. The field is renamed while an index still covers it, then the index
        // is dropped by its own name, which the field's rename did not alter, and only then does
        // the field go, with no index left on it.
        db::Transaction tx(db);
        db::setFieldDefault(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Used"), true);
        // The default is the text of an expression, worked out when a row is inserted. The row
        // with code 7 is already there and gets Null in the new field, not today's date.
        db::addFieldChecked(db, QStringLiteral("Sample_Parts"), FieldDef{QStringLiteral("Part_Day"), FieldType::Date, 0, QStringLiteral("Date()")});
        db::renameFieldChecked(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Name"), QStringLiteral("Part_Title"));
        db::dropIndexChecked(db, QStringLiteral("Sample_Parts"), QStringLiteral("PART_NAME"));
        db::dropFieldChecked(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Title"));
        db::createIndexChecked(db, QStringLiteral("Sample_Parts"),
                               db::IndexDef{QStringLiteral("Part_Code"), {QStringLiteral("Part_Code")}, true});
        tx.commit();
    }
    // Only the code is given, so the other values must come from the definitions as they stand
    // after the commit: true for Part_Used and today for Part_Day.
    db.insert(QStringLiteral("Sample_Parts"), db::Row{{QStringLiteral("Part_Code"), 8}});
    const auto rows = db.rows(QStringLiteral("SELECT * FROM Sample_Parts ORDER BY Part_Code"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Part_Used")).toInt(), 0); // kept as it was
    EXPECT_TRUE(rows[0].isNull(QStringLiteral("Part_Day")));
    // Any value but 0 counts as true here, so the test does not depend on how a true Yes/No is
    // stored.
    EXPECT_NE(rows[1].value(QStringLiteral("Part_Used")).toInt(), 0);
    EXPECT_EQ(rows[1].value(QStringLiteral("Part_Day")).toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_FALSE(rows[1].contains(QStringLiteral("Part_Title")));
    // The lookup ignores letter case and gives an empty result for a name it does not find, so the
    // result is tested before it is read.
    const auto index = db::indexNamed(db, QStringLiteral("Sample_Parts"), QStringLiteral("part_code"));
    ASSERT_TRUE(index);
    EXPECT_TRUE(index->unique);
    EXPECT_FALSE(db::indexNamed(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Name")));
}

TEST(SchemaOps, RulesTranslateToConditionsOnTheField)
{
    // A rule does not name its field, so ruleCondition puts the given operand before each
    // comparison and wraps the whole in one more pair of brackets. "(>0 And <20)" therefore ends
    // up with two pairs. The And inside Between takes no operand, since it joins the two bounds.
    // Literals change as well: double quotes become single ones, the * of Like becomes %, and
    // #1/31/2014# becomes '2014-01-31'.
    const struct {
        const char* rule;
        const char* condition;
    } cases[] = {
        {"(>0 And <20)", "(( \"f\" > 0 AND \"f\" < 20 ))"},
        {">=-5", "(\"f\" >= -5)"},
        {"Is Not Null And <>\"\"", "(\"f\" IS NOT NULL AND \"f\" <> '')"},
        {"Between 1 And 19", "(\"f\" BETWEEN 1 AND 19)"},
        {"In (\"A\",\"S\",\"N\")", "(\"f\" IN ( 'A' , 'S' , 'N' ))"},
        {"Like \"AB*\" Or Is Null", "(\"f\" LIKE 'AB%' OR \"f\" IS NULL)"},
        {"<#1/31/2014#", "(\"f\" < '2014-01-31')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::ruleCondition(QString::fromLatin1(c.rule), QStringLiteral("\"f\"")), QString::fromLatin1(c.condition))
            << c.rule;
    // A function call in a rule has no translation and must throw. The code stays 0 if it does
    // not, which fails the check.
    int code = 0;
    try {
        db::ruleCondition(QStringLiteral("> Len(x)"), QStringLiteral("\"f\""));
    } catch (const Error& e) {
        code = e.number();
    }
    EXPECT_EQ(code, 3075);
}

TEST(SchemaOps, AValidationRuleRefusesLaterValuesWithItsText)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db.createTable(sampleTable());
    // 25 breaks the rule set below. It is stored first, to show that setting a rule neither
    // refuses nor removes rows already there.
    db.insert(QStringLiteral("Sample_Parts"), db::Row{{QStringLiteral("Part_Code"), 25}});
    const QString text = QStringLiteral("Valid Entries: 1 thru 19 - 'ESC' to Cancel");
    {
        db::Transaction tx(db);
        db::setValidationRule(db, QStringLiteral("sample_parts"), QStringLiteral("part_code"), QStringLiteral("(>0 And <20)"), text);
        db::setAllowZeroLength(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Name"), true);
        tx.commit();
    }
    // Gives the number and text of the error, or an empty string when the insert went through. An
    // accepted value stays in the table as a row.
    const auto refusal = [&](int value) {
        try {
            db.insert(QStringLiteral("Sample_Parts"), db::Row{{QStringLiteral("Part_Code"), value}});
        } catch (const Error& e) {
            return QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
        }
        return QString();
    };
    // Both ends of the rule are open, so 0 and 20 are the nearest whole numbers outside it and 19
    // is the last one inside.
    EXPECT_EQ(refusal(0), QStringLiteral("3317 ") + text);
    EXPECT_EQ(refusal(20), QStringLiteral("3317 ") + text);
    EXPECT_EQ(refusal(19), QString());
    // The rule lasts through a change that makes the table again, and the row before it stays.
    db::setFieldDefault(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Used"), true);
    // If making the table again lost the rule, -1 would be stored and this would give an empty
    // string.
    EXPECT_EQ(refusal(-1), QStringLiteral("3317 ") + text);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Sample_Parts WHERE Part_Code = 25")).toInt(), 1);
    // The rule comes back as it was written, not as the SQL condition made from it, so it can be
    // shown or edited again.
    const auto rules = db::fieldRules(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Code"));
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->validationRule, QStringLiteral("(>0 And <20)"));
    EXPECT_TRUE(db::fieldRules(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Name"))->allowZeroLength);
    // An empty rule with an empty text takes the check away, so the 0 refused above is now stored.
    db::setValidationRule(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Code"), {}, {});
    EXPECT_EQ(refusal(0), QString());
}

// A table of a data folder from before its columns held their definitions: without the checks, and
// with rows the checks would refuse.
void olderTable(db::Database& db)
{
    // The server table is first made with its checks and then loses the two that the bad row would
    // break. Part_Count and Part_Name need nothing of the kind, because the server's column types
    // refuse wrong values themselves; that is why this branch stores one bad row and the SQLite
    // branch two.
    if (db.onServer()) {
        db.createTable(db::TableDef{QStringLiteral("Old_Parts"),
                                    {FieldDef{QStringLiteral("Part_Code"), FieldType::Long},
                                     FieldDef{QStringLiteral("Part_Count"), FieldType::Integer},
                                     FieldDef{QStringLiteral("Part_Date"), FieldType::Date},
                                     FieldDef{QStringLiteral("Part_Name"), FieldType::Text, 4}},
                                    {db::IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("Part_Code")}, true, true}}});
        for (const QString& c : {QStringLiteral("kxn:Old_Parts.Part_Code"), QStringLiteral("kxt:Old_Parts.Part_Date")})
            db.execute(QStringLiteral("ALTER TABLE old_parts DROP CONSTRAINT \"%1\"").arg(c));
        // Part_Code is left out and so becomes Null, and 'soon' is no date: one row breaks two
        // definitions.
        db.execute(QStringLiteral("INSERT INTO old_parts (part_count, part_date) VALUES (1, 'soon')"));
        // A schema from before says nothing of its columns' checks.
        db.execute(QStringLiteral("COMMENT ON SCHEMA %1 IS NULL")
                       .arg(db::Database::quoteName(db.scalar(QStringLiteral("SELECT current_schema()")).toString())));
        return;
    }
    // SQLite takes a declared type as a preference and ignores the length in VARCHAR(4), so
    // without checks it stores the text 'X' in a SMALLINT column and six letters in a column meant
    // for four.
    db.execute(QStringLiteral("CREATE TABLE \"Old_Parts\" (\"Part_Code\" INTEGER, \"Part_Count\" SMALLINT, "
                              "\"Part_Date\" DATETIME, \"Part_Name\" VARCHAR(4) COLLATE NOCASE)"));
    // A unique index in SQLite lets Null through, so the row without a Part_Code can be stored in
    // spite of it.
    db.execute(QStringLiteral("CREATE UNIQUE INDEX \"Old_Parts:PrimaryKey\" ON \"Old_Parts\" (\"Part_Code\")"));
    db.execute(QStringLiteral("INSERT INTO Old_Parts (Part_Count, Part_Date) VALUES (1, 'soon')"));
    db.execute(QStringLiteral("INSERT INTO Old_Parts (Part_Code, Part_Count, Part_Name) VALUES (7, 'X', 'ABCDEF')"));
}

TEST(SchemaOps, AnOlderTableListsTheRowsThatBreakItsDefinitionsAndGetsItsChecks)
{
    test::TestWorld w;
    db::Database& db = w.main();
    olderTable(db);
    // A row is named by its key where it has one, as in "Part_Code = 7". The first row's key is
    // Null, so its place in the table has to serve.
    QStringList expected{QStringLiteral("Old_Parts (row 1): Part_Code is Null"),
                         QStringLiteral("Old_Parts (row 1): Part_Date holds a value of another type")};
    if (!db.onServer())
        expected << QStringLiteral("Old_Parts (Part_Code = 7): Part_Count holds a value of another type")
                 << QStringLiteral("Old_Parts (Part_Code = 7): Part_Name is longer than 4 characters");
    QStringList found = db::rowsBreakingDefinitions(db, QStringLiteral("Old_Parts"));
    // The server names a row by its place as it keeps it.
    if (db.onServer()) found.replaceInStrings(QStringLiteral("row (0,1)"), QStringLiteral("row 1"));
    // Both lists are sorted because the order of the findings is not part of what is tested.
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);

    // At start-up a server takes the checks without reading the rows; SQLite only where the table is
    // made again (a compaction), keeping its rows.
    const bool server = db.onServer();
    // The answer names Old_Parts only on a server, which adds the checks to a table in place. With
    // false, SQLite leaves the table as it is.
    EXPECT_EQ(db::holdDefinitions(db, false).contains(QStringLiteral("Old_Parts")), server);
    if (!server) {
        // The file is compacted by its path, so the open database is closed first. From here on
        // the test asks w.main() each time and no longer uses db; the kind of engine was read into
        // server beforehand for the same reason.
        w.session->closeMainDb();
        db::Database::compactInto(w.mainDbPath(), w.dataFolder() + QStringLiteral("db1.mdb"));
    }
    EXPECT_EQ(db::holdDefinitions(w.main(), true), QStringList{}); // nothing lacks them now
    // The bad rows are still there after the checks have come: one on a server, two on SQLite.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT count(*) FROM Old_Parts")).toInt(), server ? 1 : 2);
    const auto refusal = [&](const QString& sql) {
        try {
            w.main().execute(sql);
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    };
    // Each statement has one thing wrong: no key in the first, a value of the wrong type in the
    // others. The keys 8 and 9 are new, so the unique index cannot be the cause of a refusal.
    EXPECT_EQ(refusal(QStringLiteral("INSERT INTO Old_Parts (Part_Count) VALUES (2)")), 3058);
    EXPECT_EQ(refusal(QStringLiteral("INSERT INTO Old_Parts (Part_Code, Part_Date) VALUES (8, 'later')")), 3464);
    EXPECT_EQ(refusal(QStringLiteral("INSERT INTO Old_Parts (Part_Code, Part_Count) VALUES (9, 'X')")), 3464);
}

// A folder from before dates were held to the calendar: its date columns have their type check only.
// The write helpers hold the calendar at once, the validation lists the rows there, and the column
// takes its own check where the others come (a server at start-up, SQLite when the table is made again).
TEST(SchemaOps, AnOlderDateColumnIsHeldToTheCalendarAndGetsItsCheck)
{
    test::TestWorld w;
    db::Database& db = w.main();
    const bool server = db.onServer();
    db.createTable(db::TableDef{QStringLiteral("Old_Days"),
                                {FieldDef{QStringLiteral("Day_Code"), FieldType::Long},
                                 FieldDef{QStringLiteral("Day_Date"), FieldType::Date}},
                                {db::IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("Day_Code")}, true, true}}});
    if (server) {
        db.execute(QStringLiteral("ALTER TABLE old_days DROP CONSTRAINT \"kxd:Old_Days.Day_Date\""));
        // The comment on the schema already says that every column holds its checks, yet
        // holdDefinitions is expected below to find this table. That wording must therefore not be
        // taken as proof that the calendar check is there.
        db.execute(QStringLiteral("COMMENT ON SCHEMA %1 IS 'kx: every column holds its checks'")
                       .arg(db::Database::quoteName(db.scalar(QStringLiteral("SELECT current_schema()")).toString())));
    } else {
        // The table as an older version made it, its type check and all.
        const QString made = db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Old_Days'")).toString();
        // Cuts one clause out of the stored CREATE text, from its own CONSTRAINT up to the next
        // one. Day_Date is the last column, so if no other constraint follows, the cut ends before
        // the bracket that closes the table. The search for the end starts at + 1 so that it does
        // not find the same clause again.
        const qsizetype at = made.indexOf(QLatin1String(" CONSTRAINT \"kxd:"));
        ASSERT_GT(at, 0) << made.toStdString();
        const qsizetype end = made.indexOf(QLatin1String(" CONSTRAINT"), at + 1);
        QString older = made;
        older.remove(at, (end < 0 ? made.lastIndexOf(QLatin1Char(')')) : end) - at);
        // Dropping the table drops its index too, so the index has to be made again by hand after
        // the older table.
        db.execute(QStringLiteral("DROP TABLE Old_Days"));
        db.execute(older);
        db.execute(QStringLiteral("CREATE UNIQUE INDEX \"Old_Days:PrimaryKey\" ON \"Old_Days\" (\"Day_Code\")"));
    }
    // 30 February has the form of a date and passes the type check, but it is no day of the
    // calendar. Plain SQL is used because the insert helper would refuse it.
    db.execute(QStringLiteral("INSERT INTO Old_Days (Day_Code, Day_Date) VALUES (1, '2026-02-30')"));
    w.session->closeMainDb();
    const auto refusal = [&](const std::function<void()>& write) {
        try {
            write();
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    };
    // The column has no calendar check yet, so the refusal of month 13 must come from insert
    // itself.
    EXPECT_EQ(refusal([&] {
                  w.main().insert(QStringLiteral("Old_Days"),
                                  {{QStringLiteral("Day_Code"), 2}, {QStringLiteral("Day_Date"), QStringLiteral("2026-13-45")}});
              }),
              3464);
    EXPECT_EQ(db::rowsBreakingDefinitions(w.main(), QStringLiteral("Old_Days")),
              QStringList{QStringLiteral("Old_Days (Day_Code = 1): Day_Date holds a date that is no day of the calendar")});
    EXPECT_EQ(db::holdDefinitions(w.main(), false).contains(QStringLiteral("Old_Days")), server);
    if (!server) {
        w.session->closeMainDb();
        db::Database::compactInto(w.mainDbPath(), w.dataFolder() + QStringLiteral("db1.mdb"));
    }
    EXPECT_EQ(db::holdDefinitions(w.main(), true), QStringList{});
    // This goes round the write helpers, so only the column's new check can refuse it. The value
    // read next shows that the old row kept its bad date both when the check was added and through
    // this failed update.
    EXPECT_EQ(refusal([&] { w.main().execute(QStringLiteral("UPDATE Old_Days SET Day_Date = '0000-00-00'")); }), 3464);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Day_Date FROM Old_Days")).toString(), QStringLiteral("2026-02-30"));
}

// A copy of rows from a side file is held to the checks of the table it writes, whatever the side
// table holds: it may go without them only where the side table's columns held the same.
TEST(SchemaOps, RowsCopiedFromASideFileAreHeldToTheChecks)
{
    test::TestWorld w;
    if (w.main().onServer()) GTEST_SKIP() << "on a server the column types hold the values themselves";
    // The tables differ only in the type of Part_Count, so a case can make the side table wider
    // than the main one in that single field.
    const auto parts = [](FieldType count) {
        return db::TableDef{
            QStringLiteral("Copy_Parts"),
            {FieldDef{QStringLiteral("Part_Code"), FieldType::Long, 0, {}},
             FieldDef{QStringLiteral("Part_Count"), count, 0, {}},
             FieldDef{QStringLiteral("Part_Date"), FieldType::Date, 0, {}}},
            {db::IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("Part_Code")}, true, true}}};
    };
    // The same columns in the same order and with the same key index, but with no checks, so that
    // only the missing checks set it apart.
    const auto unchecked = [](db::Database& side) {
        side.execute(QStringLiteral("CREATE TABLE \"Copy_Parts\" (\"Part_Code\" INTEGER, \"Part_Count\" "
                                    "SMALLINT, \"Part_Date\" DATETIME)"));
        side.execute(QStringLiteral(
            "CREATE UNIQUE INDEX \"Copy_Parts:PrimaryKey\" ON \"Copy_Parts\" (\"Part_Code\")"));
    };
    const QStringList all{QStringLiteral("Part_Code"), QStringLiteral("Part_Count"),
                          QStringLiteral("Part_Date")};
    const struct {
        const char* what;
        std::function<void(db::Database&)> make;
        bool compacted;
        QStringList fields;
        int refused;
    } cases[] = {
        {"the same checks",
         [&](db::Database& side) {
             // The Nulls in the second row are allowed outside the key, so both rows must arrive.
             side.createTable(parts(FieldType::Integer));
             side.execute(
                 QStringLiteral("INSERT INTO Copy_Parts VALUES (1, 5, '2024-01-02'), (2, NULL, NULL)"));
         },
         false, all, 0},
        {"no checks",
         [&](db::Database& side) {
             unchecked(side);
             side.execute(QStringLiteral("INSERT INTO Copy_Parts VALUES (1, 'X', NULL)"));
         },
         false, all, 3464},
        {"a wider field",
         [&](db::Database& side) {
             // 40000 is a whole number but lies above 32767, the most an Integer field holds. It
             // therefore gets the number for a value out of range, not the one for a wrong type.
             side.createTable(parts(FieldType::Long));
             side.execute(QStringLiteral("INSERT INTO Copy_Parts VALUES (1, 40000, NULL)"));
         },
         false, all, 3349},
        {"the checks given by a compaction to rows that break them",
         [&](db::Database& side) {
             // Compaction gives the side table its checks but keeps the row with 'soon'. The side
             // table then has the same checks as the main one and still holds a value that breaks
             // them, so equal definitions alone do not show that its rows can be copied unchecked.
             unchecked(side);
             side.execute(QStringLiteral("INSERT INTO Copy_Parts VALUES (1, 2, 'soon')"));
         },
         true, all, 3464},
        {"the key left out",
         [&](db::Database& side) {
             // The side row is sound, but Part_Code is not among the copied fields and would be
             // Null in the main table, where it is the key.
             side.createTable(parts(FieldType::Integer));
             side.execute(QStringLiteral("INSERT INTO Copy_Parts VALUES (1, 5, NULL)"));
         },
         false,
         {QStringLiteral("Part_Count")},
         3058},
    };
    w.main().createTable(parts(FieldType::Integer));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a file of its own, side1.mdb, side2.mdb and so on, so nothing is left
        // over from the case before.
        const QString path = w.dataFolder() + QStringLiteral("side%1.mdb").arg(++n);
        c.make(*db::Database::create(path));
        if (c.compacted) db::Database::compactInto(path, w.dataFolder() + QStringLiteral("side.work.mdb"));
        db::Database& main = w.main();
        // The main table is shared by the cases, so it is emptied for the count below to show this
        // copy alone.
        main.execute(QStringLiteral("DELETE FROM Copy_Parts"));
        const QString alias = main.attach(path);
        int refused = 0;
        try {
            // The transaction lives inside the try block, so it has ended by the time detach runs,
            // whether committed or undone by the error. SQLite will not detach a database that an
            // open transaction is still using.
            db::Transaction tx(main);
            main.copyRowsFrom(alias, QStringLiteral("Copy_Parts"), c.fields);
            tx.commit();
        } catch (const Error& e) {
            refused = e.number();
        }
        main.detach(alias);
        EXPECT_EQ(refused, c.refused);
        // A refused copy must leave nothing behind, not even rows copied before the bad one. The
        // one case that succeeds brings two rows.
        EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM Copy_Parts")).toInt(), refused ? 0 : 2);
        // The checks hold again for what is written next.
        EXPECT_THROW(main.execute(QStringLiteral("INSERT INTO Copy_Parts VALUES (9, 'X', NULL)")), Error);
    }
}

// A field renamed keeps its checks, which then name it by its new name.
TEST(SchemaOps, ARenamedFieldsChecksNameItsNewName)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db.createTable(sampleTable());
    db::renameFieldChecked(db, QStringLiteral("Sample_Parts"), QStringLiteral("Part_Used"), QStringLiteral("Part_Gone"));
    try {
        // The table is empty, so on SQLite this update touches no row and meets no check; the
        // insert after it has to be the one refused. Reaching ADD_FAILURE means that the renamed
        // field lost its check.
        db.execute(QStringLiteral("UPDATE Sample_Parts SET Part_Gone = 'X'"));
        db.execute(QStringLiteral("INSERT INTO Sample_Parts (Part_Code, Part_Gone) VALUES (1, 'X')"));
        ADD_FAILURE() << "stored";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3464);
        if (!db.onServer()) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("Sample_Parts.Part_Gone")));
        }
    }
}

} // namespace
} // namespace kx
