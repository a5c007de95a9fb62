#include "db/read_only_query.h"
#include "support/test_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>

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
    // A role of the test cluster for this test's database, which may read its schema.
    QString makeRole(const char* what)
    {
        const QString role = QStringLiteral("kx_%1_%2_%3")
                                 .arg(QString::fromLatin1(what))
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(server.name());
        db->execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
        db->execute(QStringLiteral("GRANT USAGE ON SCHEMA t TO %1").arg(role));
        db->execute(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA t TO %1").arg(role));
        roles << role;
        return role;
    }
    // The database opened as that role, as a workstation signed on as it opens it.
    std::unique_ptr<db::Database> openAs(const QString& role)
    {
        auto folder = std::make_unique<QTemporaryDir>();
        db::ServerConnection c = *test::testServer();
        c.database = server.name();
        c.user = role;
        QFile file(folder->path() + QLatin1Char('/') + db::serverFileName());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.fileText().toUtf8());
        file.close();
        auto opened = db::Database::open(folder->path() + QStringLiteral("/t.mdb"));
        folders.push_back(std::move(folder));
        return opened;
    }
    ~QueryWorld()
    {
        for (const QString& role : std::as_const(roles)) {
            try {
                db->execute(QStringLiteral("DROP OWNED BY %1").arg(role));
                db->execute(QStringLiteral("DROP ROLE %1").arg(role));
            } catch (const Error&) {
                // The cluster goes with the run.
            }
        }
    }
    QStringList roles;
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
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

// Cancel counts between the rows too: a result whose pages come back at once stops within a second
// of it, on both engines, and nothing of it stays on the server.
TEST(ReadOnlyQuery, CancelIsAskedBetweenTheRowsAndStopsWithinASecond)
{
    QueryWorld w;
    const QString many =
        // Each series is made whole before it is read; their join streams.
        test::onServer()
            ? QStringLiteral("SELECT a.x, 'row ' || b.x FROM generate_series(1, 10000) a(x), "
                             "generate_series(1, 5000) b(x)")
            : QStringLiteral("SELECT x, 'row ' || x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                             "SELECT x + 1 FROM c WHERE x < 50000000) SELECT x FROM c)");
    QElapsedTimer clock;
    clock.start();
    qint64 askedToStop = -1;
    int rows = 0;
    const auto keepWaiting = [&] {
        if (clock.elapsed() < 500) return true;
        if (askedToStop < 0) askedToStop = clock.elapsed();
        return false;
    };
    try {
        db::ReadOnlyQuery q(*w.db, many, {keepWaiting});
        while (q.next())
            ++rows;
        ADD_FAILURE() << "read to the end";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3059) << e.description().toStdString();
    }
    ASSERT_GE(askedToStop, 0);
    EXPECT_LT(clock.elapsed() - askedToStop, 1000);
    EXPECT_GT(rows, 0);
    if (test::onServer()) {
        EXPECT_EQ(w.db->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE query LIKE "
                                              "'%generate_series(1, 10000)%' AND pid <> pg_backend_pid()"))
                      .toInt(),
                  0);
    }
}

// Rows left unread past the hold limit are let go: a read then says to run the query again, and on a
// server the query's session (its transaction, snapshot and locks) is gone even while nothing reads.
TEST(ReadOnlyQuery, RowsLeftUnreadPastTheHoldLimitAreLetGo)
{
    QueryWorld w;
    const QString many = test::onServer()
                             ? QStringLiteral("SELECT x FROM generate_series(1, 5000) x, Customer")
                             : QStringLiteral("SELECT a.C_Number FROM Customer a, Customer b, Customer c, "
                                              "Customer d, Customer e, Customer f, Customer g, Customer h");
    db::ReadOnlyQuery::Options brief;
    brief.holdLimitMs = 300;
    db::ReadOnlyQuery q(*w.db, many, brief);
    ASSERT_TRUE(q.next());
    if (test::onServer()) {
        // The server ends the session idle in its transaction by itself.
        const auto heldOpen = [&] {
            return w.db
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE state LIKE 'idle in "
                                        "transaction%' AND datname = current_database()"))
                .toInt();
        };
        EXPECT_EQ(heldOpen(), 1);
        QElapsedTimer waited;
        waited.start();
        while (heldOpen() > 0 && waited.elapsed() < 20000)
            QThread::msleep(50);
        EXPECT_EQ(heldOpen(), 0);
    } else {
        QThread::msleep(400);
    }
    try {
        q.next();
        ADD_FAILURE() << "read on";
    } catch (const Error& e) {
        EXPECT_EQ(
            e.description(),
            QStringLiteral("The rest of the result was let go after 0.3 s without being read, so that it "
                           "holds nothing on the database; the rows read stay shown. Run the query again "
                           "to read on."));
    }
    EXPECT_TRUE(q.letGo());
    EXPECT_FALSE(q.next());
    // Read on without a pause, a result is read to its end.
    EXPECT_EQ(w.run(many, brief),
              test::onServer() ? QStringLiteral("15000 rows") : QStringLiteral("6561 rows"));
}

// The query's temporary files are bounded: where the program's role may set the limit it does, and a
// lower one the administrator set for the role stays; a query past it is told in words.
TEST(ReadOnlyQuery, AServerQuerysTemporaryFilesAreBounded)
{
    if (!test::onServer()) GTEST_SKIP() << "a server's temporary files";
    QueryWorld w;
    w.db.reset();
    w.db = db::Database::open(w.dir.path() + QStringLiteral("/t.mdb"));
    const QString sort = QStringLiteral("SELECT x FROM generate_series(1, 3000000) x ORDER BY x DESC");
    const QString limit = QStringLiteral("SELECT current_setting('temp_file_limit')");
    const auto setting = [](db::Database& db, const QString& sql) {
        db::ReadOnlyQuery q(db, sql);
        return q.next() ? q.row().values().value(0).toString() : QString();
    };
    const QString past = QStringLiteral(
        "3000 The query needed more room for its temporary files on the server than the server allows it, so "
        "the server stopped it. Narrow it down (a WHERE, fewer rows to sort, group or join) and run it "
        "again.");
    // The cluster's own role is a superuser: the query's session takes the program's limit.
    EXPECT_EQ(setting(*w.db, limit), QStringLiteral("1GB"));
    db::ReadOnlyQuery::Options small;
    small.tempFileLimitMb = 1;
    EXPECT_TRUE(w.run(sort, small).startsWith(past)) << w.run(sort, small).toStdString();
    // A role that may not set it keeps what the administrator set for it.
    const QString role = w.makeRole("temp");
    w.db->execute(QStringLiteral("ALTER ROLE %1 SET temp_file_limit = '1MB'").arg(role));
    {
        const auto other = w.openAs(role);
        EXPECT_EQ(setting(*other, limit), QStringLiteral("1MB"));
        try {
            db::ReadOnlyQuery q(*other, sort);
            q.next();
            ADD_FAILURE() << "sorted past the limit";
        } catch (const Error& e) {
            EXPECT_TRUE(
                QString::number(e.number()).append(QLatin1Char(' ')).append(e.description()).startsWith(past))
                << e.description().toStdString();
        }
        EXPECT_EQ(w.run(QStringLiteral("SELECT COUNT(*) FROM Customer")), QStringLiteral("1 rows"));
    }
}

// What the server runs for a text beyond its own calls is read too: the CHECK of every domain the
// text casts to (through another domain, an array of it); the extensions' functions that run a text
// as a query; a foreign table, which is refused whole. A view's rules other than its SELECT are never
// run by a SELECT, and are not read (pg_settings).
TEST(ReadOnlyQuery, TheDomainsExtensionsAndForeignTablesATextReachesAreReadToo)
{
    if (!test::onServer()) GTEST_SKIP() << "the server's objects";
    QueryWorld w;
    for (const char* ddl : {
             "CREATE DOMAIN site_dom_lock AS text CHECK (pg_try_advisory_lock(11) IS NOT NULL)",
             "CREATE DOMAIN site_dom_outer AS site_dom_lock",
             "CREATE DOMAIN site_dom_plain AS text CHECK (length(VALUE) < 10)",
             "CREATE TYPE site_pair AS (a int, b site_dom_lock)",
         })
        w.db->execute(QString::fromLatin1(ddl));
    QStringList missing; // extensions the cluster lacks
    for (const char* extension : {"tablefunc", "xml2", "file_fdw"}) {
        try {
            w.db->execute(
                QStringLiteral("CREATE EXTENSION IF NOT EXISTS %1").arg(QString::fromLatin1(extension)));
        } catch (const Error&) {
            missing << QString::fromLatin1(extension);
        }
    }
    if (!missing.contains(QLatin1String("file_fdw"))) {
        w.db->execute(QStringLiteral("CREATE SERVER site_files FOREIGN DATA WRAPPER file_fdw"));
        w.db->execute(QStringLiteral(
            "CREATE FOREIGN TABLE site_program (a text) SERVER site_files OPTIONS (program 'true')"));
        w.db->execute(QStringLiteral("CREATE VIEW site_program_view AS SELECT a FROM site_program"));
    }
    const struct {
        const char* extension; // needed, or ""
        const char* text;
        const char* outcome; // the start of the refusal, or "rows"
    } cases[] = {
        {"", "SELECT 'x'::site_dom_lock", "3000 The query names pg_try_advisory_lock, which "},
        {"", "SELECT CAST('x' AS site_dom_outer)", "3000 The query names pg_try_advisory_lock, which "},
        {"", "SELECT '{x}'::site_dom_lock[]", "3000 The query names pg_try_advisory_lock, which "},
        {"", "SELECT ROW(1, 'x')::site_pair", "3000 The query names pg_try_advisory_lock, which "},
        {"", "SELECT 'x'::site_dom_plain, C_Name FROM Customer", "rows"},
        {"", "SELECT name, setting FROM pg_settings WHERE name = 'work_mem'", "rows"},
        {"", "SELECT COUNT(*) FROM pg_catalog.pg_settings", "rows"},
        {"tablefunc",
         "SELECT * FROM crosstab('SELECT C_Name, C_Name, C_Name FROM Customer') AS t(a text, b text)",
         "3000 The query names crosstab, which runs a text of its own as a query"},
        {"tablefunc", "SELECT * FROM crosstab2('SELECT 1')", "3000 The query names crosstab2, which"},
        {"tablefunc",
         "SELECT * FROM connectby('customer', 'c_number', 'c_number', '1', 0) AS t(a int, b int, l int)",
         "3000 The query names connectby, which"},
        {"xml2",
         "SELECT * FROM xpath_table('c_number', 'c_name', 'customer', '/a', 'true') AS t(k int, v text)",
         "3000 The query names xpath_table, which"},
        {"file_fdw", "SELECT * FROM site_program", "3000 The query reads site_program, a foreign table"},
        {"file_fdw", "SELECT * FROM site_program_view", "3000 The query reads site_program, a foreign table"},
        {"", "SELECT normal_rand IS NULL FROM (SELECT 1 AS normal_rand) t", "rows"},
    };
    for (const auto& c : cases) {
        if (*c.extension && missing.contains(QLatin1String(c.extension))) continue;
        const QString outcome = w.run(QString::fromLatin1(c.text));
        if (QLatin1String(c.outcome) == QLatin1String("rows"))
            EXPECT_TRUE(outcome.endsWith(QLatin1String(" rows"))) << c.text << "\n" << outcome.toStdString();
        else
            EXPECT_TRUE(outcome.startsWith(QLatin1String(c.outcome))) << c.text << "\n"
                                                                      << outcome.toStdString();
        EXPECT_EQ(w.advisoryLocks(), 0) << c.text;
    }
    if (!missing.isEmpty())
        std::cout << "extensions not installed on the test cluster: "
                  << missing.join(QLatin1Char(' ')).toStdString() << "\n";
}

// On SQLite a typed query reaches none of the engine's own code: fts3_tokenizer in either form is
// refused, and while the query runs the connection trusts no function its schema names.
TEST(ReadOnlyQuery, OnSqliteTheEnginesOwnCodeIsOutOfReach)
{
    if (test::onServer()) GTEST_SKIP() << "SQLite's own functions";
    QueryWorld w;
    const struct {
        const char* text;
        const char* outcome;
    } cases[] = {
        {"SELECT hex(fts3_tokenizer('simple'))",
         "3000 The query names fts3_tokenizer, which shows or sets the address of the database engine's own "
         "code. The Database View runs a query only to show what it reads, so nothing was run."},
        {"SELECT fts3_tokenizer('mine', x'0000000000000000')", "3000 The query names fts3_tokenizer, which"},
        {"SELECT C_Name FROM Customer WHERE FTS3_TOKENIZER('simple') IS NOT NULL",
         "3000 The query names fts3_tokenizer, which"},
        {"SELECT C_Name AS fts3_tokenizer FROM Customer", "3 rows"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(w.run(QString::fromLatin1(c.text)).startsWith(QLatin1String(c.outcome)))
            << c.text << "\n"
            << w.run(QString::fromLatin1(c.text)).toStdString();
    {
        db::ReadOnlyQuery q(*w.db, QStringLiteral("SELECT trusted_schema FROM pragma_trusted_schema"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.row().values().value(0).toInt(), 0);
    }
    // The connection is as it was for the program's own statements.
    EXPECT_EQ(w.db->scalar(QStringLiteral("SELECT trusted_schema FROM pragma_trusted_schema")).toInt(), 1);
}

// Every role the program's role can become counts: a superuser role it is a member of, and a role
// that may create roles (itself, or one it is a member of), which can grant itself the others.
TEST(ReadOnlyQuery, ARoleThatCanBecomeOneThatReachesTooFarIsNamed)
{
    if (!test::onServer()) GTEST_SKIP() << "a server's roles";
    QueryWorld w;
    w.db.reset();
    w.db = db::Database::open(w.dir.path() + QStringLiteral("/t.mdb"));
    const QString self = w.db->scalar(QStringLiteral("SELECT CAST(current_user AS text)")).toString();
    const QString tail =
        QStringLiteral(". Every workstation connects as this role, and it reaches the server's "
                       "files, its programs or its other connections; give the program a role "
                       "that is neither, as docs/installation.md says.");
    const QString creator = w.makeRole("creator");
    w.db->execute(QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(creator));
    const struct {
        const char* grant; // %1 the role tried, %2 the cluster's superuser, %3 the role that creates roles
        const char* is;    // "" no warning
    } cases[] = {
        {"", ""},
        {"GRANT %2 TO %1", "a member of the superuser role %2"},
        {"ALTER ROLE %1 CREATEROLE",
         "allowed to create roles (CREATEROLE), and so to make itself a member of pg_execute_server_program "
         "and the others"},
        {"GRANT %3 TO %1",
         "a member of %3, which may create roles (CREATEROLE) and so make itself a member of "
         "pg_execute_server_program and the others"},
        {"GRANT pg_read_server_files TO %1", "a member of pg_read_server_files"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString role = w.makeRole(QStringLiteral("r%1").arg(n++).toLatin1().constData());
        const auto fill = [&](const char* text) {
            return QString::fromLatin1(text)
                .replace(QLatin1String("%1"), role)
                .replace(QLatin1String("%2"), self)
                .replace(QLatin1String("%3"), creator);
        };
        if (*c.grant) w.db->execute(fill(c.grant));
        const auto other = w.openAs(role);
        const std::optional<QString> warning = db::serverRoleWarning(*other);
        if (!*c.is) {
            EXPECT_EQ(warning, std::nullopt) << c.grant;
            continue;
        }
        EXPECT_EQ(warning,
                  QStringLiteral("Warning: the database server role %1 is ").arg(role) + fill(c.is) + tail)
            << c.grant;
    }
}

} // namespace
} // namespace kx
