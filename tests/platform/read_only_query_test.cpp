#include "db/read_only_query.h"
#include "support/test_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

// A database with a few customers, on the test cluster when the run names one.
struct QueryWorld {
    test::ServerDatabase server;
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    QueryWorld()
    {
        server.useEmpty(dir.path());
        db = db::Database::create(dir.path() + QStringLiteral("/t.mdb"));
        db->createTable(
            db::TableDef{QStringLiteral("Customer"),
                         {{QStringLiteral("C_Number"), db::FieldType::Long},
                          {QStringLiteral("C_Name"), db::FieldType::Text, 40},
                          {QStringLiteral("C_Phone"), db::FieldType::Text, 20}},
                         {{QStringLiteral("PrimaryKey"), {QStringLiteral("C_Number")}, true, true}}});
        for (const auto& [number, name] : {std::pair{1, "ACME"}, std::pair{2, "Bolt"}, std::pair{3, "Cord"}})
            db->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), number},
                                                    {QStringLiteral("C_Name"), QString::fromLatin1(name)}});
    }
    // The rows, or the failure's words.
    QString run(const QString& sql, db::ReadOnlyQuery::Options options = {})
    {
        try {
            db::ReadOnlyQuery q(*db, sql, std::move(options));
            int rows = 0;
            while (q.next())
                ++rows;
            return QStringLiteral("%1 rows").arg(rows);
        } catch (const Error& e) {
            return QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
        }
    }
    // The advisory locks any session holds on the server, but the databases' own hold on their schema.
    int advisoryLocks()
    {
        return db
            // Only this test's database: the other tests on the cluster hold record locks of their own.
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' "
                                    "AND database = (SELECT oid FROM pg_database WHERE datname = "
                                    "current_database()) AND NOT (objsubid = 2 AND classid = %1)")
                         .arg(0x4B58))
            .toInt();
    }
};

// What a typed text calls is what the server's own reading of it calls, wherever the call stands
// and however the text is written (quotes continued across lines, escapes, comments, dollar quotes,
// quoted and escaped names); a name that calls nothing (an alias lo_price) is no call. Refused texts
// run nothing, and nothing a text took is held once it has ended.
TEST(ReadOnlyQuery, TheFunctionsATextCallsAreTheServersReadingOfIt)
{
    if (!test::onServer()) GTEST_SKIP() << "the server's functions";
    QueryWorld w;
    for (const char* ddl : {
             // A site's own objects: a view, an operator, a default argument and a standard SQL body
             // say what they call; a body written as text does not.
             "CREATE VIEW site_view AS SELECT pg_try_advisory_lock(6) AS x",
             "CREATE FUNCTION site_pair(a bigint, b bigint) RETURNS boolean LANGUAGE sql "
             "BEGIN ATOMIC SELECT pg_try_advisory_lock(a + b); END",
             "CREATE OPERATOR ### (LEFTARG = bigint, RIGHTARG = bigint, FUNCTION = site_pair)",
             "CREATE FUNCTION site_default(k boolean DEFAULT pg_try_advisory_lock(5)) RETURNS boolean "
             "LANGUAGE sql BEGIN ATOMIC SELECT k; END",
             "CREATE FUNCTION site_hidden() RETURNS boolean LANGUAGE plpgsql AS "
             "'BEGIN RETURN pg_try_advisory_lock(4242); END'",
         })
        w.db->execute(QString::fromLatin1(ddl));
    const struct {
        const char* text;
        const char* refused; // the function named in the refusal; "" runs
    } cases[] = {
        {"SELECT pg_advisory_lock(1)", "pg_advisory_lock"},
        {"select PG_SLEEP(0)", "pg_sleep"},
        {"SELECT \"pg_catalog\".\"pg_advisory_lock\"(4242)", "pg_advisory_lock"},
        {"SELECT pg_catalog . pg_try_advisory_lock_shared /**/ (1)", "pg_try_advisory_lock_shared"},
        {"SELECT U&\"\\0070g_sleep\"(0)", "pg_sleep"},
        {"SELECT 1 -- x\r, pg_sleep(0)", "pg_sleep"},
        {"SELECT /* a /* b */ */ pg_sleep(0)", "pg_sleep"},
        {"SELECT /* a /* b */ pg_sleep(0) */ 1", ""},
        {"SELECT 'a\\', pg_sleep(0) --'", "pg_sleep"},
        {"SELECT E'a\\', pg_sleep(0) --'", ""},
        // An escape quote goes on after a comment and a line end, as the server reads it.
        {"SELECT E'x' --c\n'\\' , ' , '\\' , pg_sleep(0) , 1 --'", "pg_sleep"},
        {"SELECT e'x'\n'\\', pg_sleep(0) --'", ""},
        {"SELECT $$ pg_sleep(0) $$", ""},
        {"SELECT $a$ $$ $a$, pg_sleep(0)", "pg_sleep"},
        {"SELECT x$$, pg_sleep(0) --$$\nFROM (SELECT 1 AS \"x$$\") t", "pg_sleep"},
        // Every place a call can stand.
        {"SELECT * FROM Customer WHERE pg_try_advisory_lock(C_Number)", "pg_try_advisory_lock"},
        {"SELECT * FROM Customer ORDER BY pg_try_advisory_lock(C_Number)", "pg_try_advisory_lock"},
        {"SELECT (SELECT pg_try_advisory_lock(8))", "pg_try_advisory_lock"},
        {"WITH t AS (SELECT pg_try_advisory_lock(7) AS x) SELECT * FROM t", "pg_try_advisory_lock"},
        {"SELECT COUNT(*) FILTER (WHERE pg_try_advisory_lock(1)) FROM Customer", "pg_try_advisory_lock"},
        {"SELECT * FROM pg_ls_dir('.')", "pg_ls_dir"},
        {"SELECT lo_import('/etc/hostname')", "lo_import"},
        {"SELECT set_config('application_name', 'x', false)", "set_config"},
        {"SELECT query_to_xml('SELECT 1', true, true, '')", "query_to_xml"},
        {"SELECT table_to_xml('customer', true, true, '')", "table_to_xml"},
        {"SELECT * FROM site_view", "pg_try_advisory_lock"},
        {"SELECT CAST(1 AS bigint) ### 2", "pg_try_advisory_lock"},
        {"SELECT site_default()", "pg_try_advisory_lock"},
        // Plain support SELECTs, and names that call nothing.
        {"SELECT C_Number AS lo_price, C_Name AS lo_qty, 1 AS lo_limit FROM Customer", ""},
        {"SELECT * FROM Customer WHERE C_Name = 'acme'", ""},
        {"SELECT string_agg(C_Name, ','), COUNT(*) FROM Customer", ""},
        {"SELECT row_number() OVER (ORDER BY C_Name), CAST(C_Number AS double precision) / 2 FROM Customer",
         ""},
        {"SELECT * FROM pg_roles", ""},
        {"SELECT pid, state FROM pg_stat_activity", ""},
        {"SELECT 1 AS a, 2 AS a, ROW(1, 2)", ""},
        {"SELECT site_hidden()", ""}, // its body is the site's: see the locks below
    };
    // A lock a site's function takes is gone once a page of the rows is read, while more are to come.
    {
        db::ReadOnlyQuery q(*w.db, QStringLiteral("SELECT site_hidden(), x FROM generate_series(1, 2000) x"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(w.advisoryLocks(), 0);
    }
    for (const auto& c : cases) {
        const QString outcome = w.run(QString::fromLatin1(c.text));
        if (*c.refused)
            EXPECT_TRUE(outcome.startsWith(QStringLiteral("3000 The query names %1, which ").arg(c.refused)))
                << c.text << "\n"
                << outcome.toStdString();
        else
            EXPECT_TRUE(outcome.endsWith(QLatin1String(" rows"))) << c.text << "\n" << outcome.toStdString();
        EXPECT_EQ(w.advisoryLocks(), 0) << c.text;
    }
}

// Plain support SELECTs run alike on both engines, however they end (a ";", a comment).
TEST(ReadOnlyQuery, PlainSelectsShowTheirRowsOnEitherEngine)
{
    QueryWorld w;
    const struct {
        const char* text;
        const char* outcome;
    } cases[] = {
        {"SELECT * FROM Customer WHERE C_Number = 1", "1 rows"},
        {"select c_number, c_name from customer order by c_name", "3 rows"},
        {"SELECT * FROM Customer; -- all of them", "3 rows"},
        {"SELECT 'it''s', C_Number FROM Customer WHERE C_Number IN (SELECT C_Number FROM Customer "
         "WHERE C_Number < 3)",
         "2 rows"},
        {"WITH t AS (SELECT C_Number FROM Customer) SELECT * FROM Customer WHERE C_Number IN "
         "(SELECT C_Number FROM t)",
         "3 rows"},
        {"SELECT c1.C_Number, c2.C_Name FROM Customer c1 JOIN Customer c2 ON c2.C_Number = c1.C_Number",
         "3 rows"},
        {"SELECT C_Name, COUNT(*) FROM Customer GROUP BY C_Name HAVING COUNT(*) > 0", "3 rows"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(w.run(QString::fromLatin1(c.text)), QString::fromLatin1(c.outcome)) << c.text;
    // A pattern on a text field: SQLite's LIKE ignores letter case; on the server the words say how to
    // write it there, and written so it gives the same rows.
    const QString like = w.run(QStringLiteral("SELECT * FROM Customer WHERE C_Name LIKE 'AC%'"));
    if (!test::onServer()) {
        EXPECT_EQ(like, QStringLiteral("1 rows"));
        return;
    }
    EXPECT_TRUE(like.startsWith(QStringLiteral(
        "3000 On the server the text fields ignore letter case through their collation, which LIKE, ILIKE, "
        "SIMILAR TO, regular expressions and substring searches cannot use. Name the collation \"C\" after "
        "the field and use ILIKE, which ignores letter case as the field does, for example: C_Name COLLATE "
        "\"C\" ILIKE 'ACME%'.")))
        << like.toStdString();
    EXPECT_EQ(w.run(QStringLiteral("SELECT * FROM Customer WHERE C_Name COLLATE \"C\" ILIKE 'ac%'")),
              QStringLiteral("1 rows"));
}

// A column's origin is its own: a plain column of a table, whatever the result calls it; an
// expression, a server view's column or a catalogue's has none.
TEST(ReadOnlyQuery, AResultColumnKnowsTheFieldItComesFrom)
{
    QueryWorld w;
    const auto origins = [&](const char* sql) {
        db::ReadOnlyQuery q(*w.db, QString::fromLatin1(sql));
        QStringList out;
        for (const db::ResultColumn& c : q.columns())
            out << (c.table.isEmpty() ? QStringLiteral("-")
                                      : (c.table + QLatin1Char('.') + c.field).toLower());
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(origins("SELECT C_Number + 1 AS C_Number, C_Name AS C_Phone FROM Customer"),
              "- customer.c_name");
    EXPECT_EQ(origins("WITH t AS (SELECT C_Number, C_Name FROM Customer) SELECT * FROM t"),
              "customer.c_number customer.c_name");
    EXPECT_EQ(origins("SELECT x.C_Phone, 'a' FROM Customer x"), "customer.c_phone -");
    if (test::onServer()) {
        EXPECT_EQ(origins("SELECT rolname FROM pg_roles"), "-");
    }
}

// The query stops when the caller says so (3059, nothing more read) or, on a server, when it runs
// past its time; the server then no longer runs it.
TEST(ReadOnlyQuery, ALongQueryStopsOnCancelOrAfterItsTime)
{
    QueryWorld w;
    const QString slow =
        test::onServer() ? QStringLiteral("SELECT COUNT(*) FROM generate_series(1, 2000000000)")
                         : QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                          "WHERE x < 2000000000) SELECT COUNT(*) FROM c");
    int asked = 0;
    EXPECT_EQ(w.run(slow, {[&] { return ++asked < 3; }}), QStringLiteral("3059 Operation canceled by user."));
    EXPECT_EQ(asked, 3);
    if (!test::onServer()) return;
    const auto running = [&] {
        return w.db
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE query LIKE "
                                    "'%generate_series(1, 2000000000)%' AND state = 'active' "
                                    "AND pid <> pg_backend_pid()"))
            .toInt();
    };
    EXPECT_EQ(running(), 0);
    db::ReadOnlyQuery::Options brief;
    brief.timeLimitMs = 300;
    EXPECT_TRUE(
        w.run(slow, brief).startsWith(QLatin1String("3000 The query ran past its time limit (0.3 s)")));
    EXPECT_EQ(running(), 0);
}

// A role that may signal other connections is named with what it is; the test cluster's own role,
// a superuser, as one.
TEST(ReadOnlyQuery, AServerRoleThatReachesTooFarIsNamed)
{
    if (!test::onServer()) GTEST_SKIP() << "a server's roles";
    QueryWorld w;
    w.db.reset(); // made for sole use: opened again shared, as a workstation opens it
    w.db = db::Database::open(w.dir.path() + QStringLiteral("/t.mdb"));
    const QString tail =
        QStringLiteral(". Every workstation connects as this role, and it reaches the server's "
                       "files, its programs or its other connections; give the program a role "
                       "that is neither, as docs/installation.md says.");
    const QString self = w.db->scalar(QStringLiteral("SELECT CAST(current_user AS text)")).toString();
    EXPECT_EQ(db::serverRoleWarning(*w.db),
              QStringLiteral("Warning: the database server role %1 is a superuser").arg(self) + tail);
    const QString role =
        QStringLiteral("kx_member_%1_%2").arg(QCoreApplication::applicationPid()).arg(w.server.name());
    w.db->execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
    w.db->execute(QStringLiteral("GRANT pg_signal_backend TO %1").arg(role));
    w.db->execute(QStringLiteral("GRANT USAGE ON SCHEMA t TO %1").arg(role));
    {
        QTemporaryDir folder;
        db::ServerConnection c = *test::testServer();
        c.database = w.server.name();
        c.user = role;
        QFile file(folder.path() + QLatin1Char('/') + db::serverFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.fileText().toUtf8());
        file.close();
        const auto other = db::Database::open(folder.path() + QStringLiteral("/t.mdb"));
        EXPECT_EQ(db::serverRoleWarning(*other),
                  QStringLiteral("Warning: the database server role %1 is a member of pg_signal_backend")
                          .arg(role) +
                      tail);
        w.db->execute(QStringLiteral("REVOKE pg_signal_backend FROM %1").arg(role));
        EXPECT_EQ(db::serverRoleWarning(*other), std::nullopt);
    }
    w.db->execute(QStringLiteral("DROP OWNED BY %1").arg(role));
    w.db->execute(QStringLiteral("DROP ROLE %1").arg(role));
}

} // namespace
} // namespace kx
