#include "db/batch_rows.h"
#include "db/db.h"
#include "db/deferred_writes.h"
#include "db/held_rows.h"
#include "platform/window_guard.h"
#include "support/test_world.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <map>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace kx {
namespace {

using db::Database;
using db::LockMode;
using db::OpenMode;

class DbTest : public ::testing::Test {
protected:
    test::ServerDatabase server; // on a server run, the folder's databases are schemas of this one
    QTemporaryDir dir;
    DbTest() { server.useEmpty(dir.path()); }
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    std::unique_ptr<Database> fresh()
    {
        auto d = Database::create(path(QStringLiteral("t.mdb")));
        d->createTable(db::TableDef{QStringLiteral("Customer"),
                                    {{QStringLiteral("C_Number"), db::FieldType::Long},
                                     {QStringLiteral("C_Name"), db::FieldType::Text, 40}},
                                    {{QStringLiteral("PrimaryKey"), {QStringLiteral("C_Number")}, true, true}}});
        return d;
    }
};

int failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

TEST_F(DbTest, OpenFailuresCarryTheEngineNumbers)
{
    QFile junk(path(QStringLiteral("junk.mdb")));
    junk.open(QIODevice::WriteOnly);
    junk.write("Standard Jet DB, not really");
    junk.close();
    QFile empty(path(QStringLiteral("empty.mdb")));
    empty.open(QIODevice::WriteOnly);
    empty.close();

    const struct {
        QString path;
        int number;
    } cases[] = {
        {path(QStringLiteral("missing.mdb")), err::DbFileNotFound},
        {path(QStringLiteral("no/such/folder/x.mdb")), err::InvalidPath},
        {QString(), err::InvalidPath},
        {path(QStringLiteral("junk.mdb")), err::NotADatabase},
        {path(QStringLiteral("empty.mdb")), err::NotADatabase},
    };
    for (const auto& c : cases) {
        // In a server's folder a file is only a switch: the database is the schema, here missing.
        const int expected = test::onServer() && c.number == err::NotADatabase ? err::DbFileNotFound : c.number;
        EXPECT_EQ(failureOf([&] { Database::open(c.path); }), expected) << c.path.toStdString();
    }
}

TEST_F(DbTest, InAServersFolderASideFileIsOnlyASwitchAndItsSchemaIsOpened)
{
    if (!test::onServer()) GTEST_SKIP() << "a folder without a server opens its files";
    fresh().reset();
    {
        auto side = Database::create(path(QStringLiteral("pickLog.mdb")));
        side->createTable(db::TableDef{QStringLiteral("Pick_Log"), {{QStringLiteral("N"), db::FieldType::Long}}, {}});
    }
    // The switch file, an SQLite file of its own with other tables.
    QFile sw(path(QStringLiteral("PICKLOG.MDB")));
    ASSERT_TRUE(sw.open(QIODevice::WriteOnly));
    sw.write("switch");
    sw.close();
    auto side = Database::open(path(QStringLiteral("pickLog.mdb")));
    EXPECT_TRUE(side->onServer());
    EXPECT_TRUE(side->hasTable(QStringLiteral("Pick_Log")));
    EXPECT_EQ(sw.size(), 6);
}

TEST_F(DbTest, AWindowInsideAWriteTransactionIsReportedOrItsWorkIsUndone)
{
    auto d = fresh();
    const auto customers = [&] { return d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(); };
    QStringList reported;
    const auto previous = setWindowInTransactionReport([&](const QString& m) { reported << m; });
    beforeWindow(QStringLiteral("outside"));
    {
        db::Transaction tx(*d);
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}});
        EXPECT_EQ(db::openWriteTransactions(), 1);
        beforeWindow(QStringLiteral("Invoice Payment Screen"));
        tx.commit();
    }
    setWindowInTransactionReport(previous);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("Invoice Payment Screen")));
    EXPECT_EQ(db::openWriteTransactions(), 0);

    // Without a report (a released program) the work is rolled back before the window shows; what
    // the job does afterwards is refused, and its own rollback is quiet.
    {
        db::Transaction tx(*d);
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 2}});
        {
            db::Transaction inner(*d);
            db::abandonOpenTransactions();
            EXPECT_EQ(db::openWriteTransactions(), 0);
            EXPECT_EQ(failureOf([&] { d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 3}}); }),
                      err::DatabaseGeneric);
        }
        EXPECT_EQ(failureOf([&] { tx.commit(); }), err::DatabaseGeneric);
    }
    EXPECT_FALSE(d->abandoned());
    EXPECT_EQ(customers(), 1);
    d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 4}});
    EXPECT_EQ(customers(), 2);
}

TEST_F(DbTest, SideRowsAndFileDeletionsGoWithTheCommitOnceEach)
{
    auto d = fresh();
    const QString sidePath = path(QStringLiteral("sideStore.mdb"));
    Database::create(sidePath)->createTable(
        db::TableDef{QStringLiteral("Saved"), {{QStringLiteral("N"), db::FieldType::Long}}, {}});
    const QString doomed = path(QStringLiteral("doomed.txt"));
    QFile(doomed).open(QIODevice::WriteOnly);
    const auto saved = [&] { return Database::open(sidePath)->scalar(QStringLiteral("SELECT COUNT(*) FROM Saved")).toInt(); };
    for (const bool commit : {false, true}) {
        db::Transaction tx(*d);
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}});
        d->sideInsert(sidePath, QStringLiteral("Saved"), {{QStringLiteral("N"), 7}});
        d->sideInsert(sidePath, QStringLiteral("Saved"), {{QStringLiteral("N"), 8}});
        d->deleteAfterCommit(files::openToReadAsNamed(doomed).identity());
        if (commit) tx.commit();
    }
    EXPECT_TRUE(QFile::exists(doomed)); // until the outbox is applied
    const auto failures = d->applyOutbox();
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(QFile::exists(doomed));
    EXPECT_EQ(saved(), 2);
    EXPECT_TRUE(d->applyOutbox().empty());
    EXPECT_EQ(saved(), 2);

    if (test::onServer()) return; // there the rows went in with the commit; no outbox holds them
    // A batch left behind while its side file was away is applied by the next open, once.
    {
        db::Transaction tx(*d);
        d->sideInsert(sidePath, QStringLiteral("Saved"), {{QStringLiteral("N"), 9}});
        tx.commit();
    }
    QFile::rename(sidePath, sidePath + QStringLiteral(".away"));
    ASSERT_EQ(d->applyOutbox().size(), 1u);
    QFile::rename(sidePath + QStringLiteral(".away"), sidePath);
    d.reset();
    Database::open(path(QStringLiteral("t.mdb"))).reset();
    EXPECT_EQ(saved(), 3);
    Database::open(path(QStringLiteral("t.mdb")))->applyOutbox();
    EXPECT_EQ(saved(), 3);
}

// A file a job read goes after the job's commit only while its name still leads to the file read: the
// folder is walked again from its root, following no link, and the name is checked by device and inode.
// Whatever was put on the way or at the name between the read and the removal is left; an entry left by
// a stop before the removal is carried out by the next open.
TEST_F(DbTest, AFileReadGoesAfterTheCommitOnlyWhileItsNameLeadsToIt)
{
    enum class Between { Nothing, SubFolderLinkedOut, NameGivenToAnother, StopBeforeTheRemoval };
    struct Read {
        const char* name;
        std::function<files::FileRead(const QString& root, const QString& path)> take;
    };
    const Read reads[] = {
        {"read through the folder held",
         [](const QString& root, const QString& path) { return files::openToRead(path, root).identity(); }},
        {"found by a listing",
         [](const QString& root, const QString& path) {
             const files::PlaceOf at = files::placeOf(path, root);
             return files::fileReadOf(at.folder, at.name).value_or(files::FileRead{});
         }},
        {"opened as named",
         [](const QString&, const QString& path) {
             const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
             const files::FileRead read = files::fileReadAsNamed(path, fd);
             ::close(fd);
             return read;
         }},
    };
    const struct {
        Between between;
        bool removed;
    } cases[] = {
        {Between::Nothing, true},
        {Between::SubFolderLinkedOut, false},
        {Between::NameGivenToAnother, false},
        {Between::StopBeforeTheRemoval, true},
    };
    const auto bytesOf = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    const auto put = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    int round = 0;
    auto d = fresh();
    for (const Read& read : reads)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(read.name) + ", case " + std::to_string(int(c.between)));
            const QString root = path(QStringLiteral("share%1/").arg(round));
            const QString outside = path(QStringLiteral("outside%1/").arg(round++));
            ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("SUB")) && QDir().mkpath(outside));
            const QString file = root + QStringLiteral("SUB/read.txt");
            put(file, "READ");
            put(outside + QStringLiteral("read.txt"), "OUTSIDE");
            const files::FileRead taken = read.take(root, file);
            ASSERT_FALSE(taken.below.isEmpty());
            {
                db::Transaction tx(*d);
                d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), round}});
                d->deleteAfterCommit(taken);
                tx.commit();
            }
            if (c.between == Between::SubFolderLinkedOut) {
                ASSERT_TRUE(QDir(root).rename(QStringLiteral("SUB"), QStringLiteral("SUB.real")));
                ASSERT_TRUE(QFile::link(outside.chopped(1), root + QStringLiteral("SUB")));
            }
            if (c.between == Between::NameGivenToAnother) {
                // The file read is kept under another name, so that its inode cannot be given again.
                ASSERT_TRUE(QFile::rename(file, root + QStringLiteral("SUB/read.old")));
                put(file, "OTHER");
            }
            std::vector<Database::OutboxFailure> failures;
            if (c.between == Between::StopBeforeTheRemoval) {
                d.reset(); // the entry waits; the next open carries it out
                d = Database::open(path(QStringLiteral("t.mdb")));
            } else {
                failures = d->applyOutbox();
            }
            EXPECT_EQ(bytesOf(outside + QStringLiteral("read.txt")), QByteArray("OUTSIDE"));
            if (c.removed) {
                EXPECT_FALSE(QFileInfo::exists(file));
                EXPECT_TRUE(failures.empty());
                continue;
            }
            if (c.between == Between::NameGivenToAnother) {
                EXPECT_EQ(bytesOf(file), QByteArray("OTHER"));
            }
            EXPECT_EQ(bytesOf(root + QStringLiteral("SUB.real/read.txt")),
                      c.between == Between::SubFolderLinkedOut ? QByteArray("READ") : QByteArray("(none)"));
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_TRUE(failures[0].file);
            EXPECT_EQ(failures[0].target, file);
            EXPECT_TRUE(
                failures[0].error.description().contains(QStringLiteral("another file than the one read")))
                << failures[0].error.description().toStdString();
            // Told once and forgotten: nothing waits to try it again.
            EXPECT_TRUE(d->applyOutbox().empty());
        }
}

// An entry written by an earlier version names its file by path alone: only a regular file at that
// name goes, its folder walked from the database's own folder, following no link out of it.
TEST_F(DbTest, AnEarlierVersionsFileEntryTakesOnlyAPlainFileWithinItsFolder)
{
    const auto put = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto d = fresh();
    QTemporaryDir elsewhere; // outside the database's folder
    const auto out = [&](const char* name) {
        return elsewhere.path() + QLatin1Char('/') + QLatin1String(name);
    };
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("SUB"))));
    put(path(QStringLiteral("first.txt")), "FIRST");
    put(path(QStringLiteral("SUB/plain.txt")), "PLAIN");
    put(out("linked.txt"), "OUTSIDE");
    put(out("at-a-link.txt"), "OUTSIDE");
    ASSERT_TRUE(QFile::link(out("at-a-link.txt"), path(QStringLiteral("SUB/a-link.txt"))));
    // SWAPPED was a folder of the data folder when the entry was written; it is a link out now.
    ASSERT_TRUE(QFile::link(elsewhere.path(), path(QStringLiteral("SWAPPED"))));
    {
        db::Transaction tx(*d);
        // This version's entry makes the outbox; then entries as an earlier version wrote them.
        d->deleteAfterCommit(files::openToRead(path(QStringLiteral("first.txt")), dir.path()).identity());
        for (const char* name : {"SUB/plain.txt", "SUB/a-link.txt", "SWAPPED/linked.txt", "SUB/missing.txt"})
            d->execute(QStringLiteral("INSERT INTO KX_Outbox (Batch, Kind, Side, Target, Payload) "
                                      "VALUES ('old', 'file', '', :t, '')"),
                       {{QStringLiteral(":t"), path(QString::fromLatin1(name))}});
        tx.commit();
    }
    const auto failures = d->applyOutbox();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("first.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("SUB/plain.txt")))); // a plain file within: it goes
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("SUB/a-link.txt"))).isSymLink()); // a link is left
    EXPECT_TRUE(QFileInfo::exists(out("at-a-link.txt")));
    EXPECT_TRUE(QFileInfo::exists(out("linked.txt"))); // never walked into
    QStringList told;
    for (const auto& f : failures)
        told << f.target;
    EXPECT_EQ(told.join(QLatin1Char('|')).toStdString(),
              (path(QStringLiteral("SUB/a-link.txt")) + QLatin1Char('|') +
               path(QStringLiteral("SWAPPED/linked.txt")))
                  .toStdString());
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM KX_Outbox")).toInt(), 0);
}

// Rows handed over together go as each would alone: the runs of the same fields, with the job's
// commit; a row the side table refuses takes the whole job with it, under its own number.
TEST_F(DbTest, SideRowsGivenTogetherGoAsEachAloneWithTheJob)
{
    auto d = fresh();
    const QString sidePath = path(QStringLiteral("picks.mdb"));
    Database::create(sidePath)->createTable(db::TableDef{
        QStringLiteral("Picks"),
        {{QStringLiteral("N"), db::FieldType::Long}, {QStringLiteral("Note"), db::FieldType::Text, 10}},
        {{QStringLiteral("PrimaryKey"), {QStringLiteral("N")}, true, true}}});
    const auto pick = [](int n, const char* note) {
        return db::Row{{QStringLiteral("N"), n}, {QStringLiteral("Note"), QString::fromLatin1(note)}};
    };
    const auto side = [&] {
        QStringList out;
        const auto rows =
            Database::open(sidePath)->rows(QStringLiteral("SELECT N, Note FROM Picks ORDER BY N"));
        for (const db::Row& r : rows)
            out << r.value(QStringLiteral("N")).toString() + QLatin1Char('=') +
                       r.value(QStringLiteral("Note")).toString();
        return out;
    };
    const auto job = [&](int customer, const std::vector<db::Row>& rows) {
        return failureOf([&] {
            db::Transaction tx(*d);
            d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), customer}});
            d->sideInsertMany(sidePath, QStringLiteral("Picks"), rows);
            tx.commit();
            d->applyOutbox();
        });
    };
    // A run of other fields between two of the same; a tab, which a copy must escape.
    EXPECT_EQ(job(1, {pick(1, "a"), pick(2, "tab\there"), db::Row{{QStringLiteral("N"), 3}}, pick(4, "d")}),
              0);
    EXPECT_EQ(side(), (QStringList{QStringLiteral("1=a"), QStringLiteral("2=tab\there"), QStringLiteral("3="),
                                   QStringLiteral("4=d")}));
    EXPECT_EQ(job(2, {pick(5, "e"), pick(1, "other")}), err::DuplicateKey);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 1);
    EXPECT_EQ(side().size(), 4);
}

// A job that changes side rows with its own commits both or neither, and the change lands once in
// the order written among the job's inserts.
TEST_F(DbTest, SideUpdatesGoWithTheCommitAfterTheInsertsBeforeThem)
{
    auto d = fresh();
    const QString sidePath = path(QStringLiteral("sideMarks.mdb"));
    Database::create(sidePath)->createTable(db::TableDef{
        QStringLiteral("Marks"),
        {{QStringLiteral("N"), db::FieldType::Long}, {QStringLiteral("Done"), db::FieldType::Long}},
        {}});
    const auto done = [&](int n) {
        return Database::open(sidePath)->scalar(QStringLiteral("SELECT Done FROM Marks WHERE N = :n"),
                                                {{QStringLiteral(":n"), n}});
    };
    for (const bool commit : {false, true}) {
        db::Transaction tx(*d);
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}});
        d->sideInsert(sidePath, QStringLiteral("Marks"),
                      {{QStringLiteral("N"), 5}, {QStringLiteral("Done"), 0}});
        d->sideUpdate(sidePath, QStringLiteral("Marks"), {{QStringLiteral("N"), 5}},
                      {{QStringLiteral("Done"), 2}});
        if (commit) tx.commit();
    }
    EXPECT_TRUE(d->applyOutbox().empty());
    EXPECT_EQ(done(5).toInt(), 2);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 1);
    EXPECT_EQ(failureOf([&] {
                  d->sideUpdate(sidePath, QStringLiteral("Marks"), {}, {{QStringLiteral("Done"), 3}});
              }),
              err::InvalidArgument);
    EXPECT_EQ(done(5).toInt(), 2);
}

// A job's side rows by the thousand go in whole and exactly as written; a savepoint rolled back takes
// only its own with it, and rows that wait are told one by one.
TEST_F(DbTest, ManySideRowsOfAJobGoInAsWrittenAndARolledBackSavepointTakesOnlyItsOwn)
{
    auto d = fresh();
    const QString sidePath = path(QStringLiteral("lots.mdb"));
    Database::create(sidePath)->createTable(db::TableDef{QStringLiteral("Lots"),
                                                         {{QStringLiteral("N"), db::FieldType::Long},
                                                          {QStringLiteral("Name"), db::FieldType::Text, 20},
                                                          {QStringLiteral("Amount"), db::FieldType::Double},
                                                          {QStringLiteral("Day"), db::FieldType::Date}},
                                                         {}});
    const auto lot = [](int n) {
        return db::Row{{QStringLiteral("N"), n},
                       {QStringLiteral("Name"), n % 7 ? QVariant(QStringLiteral("LOT \u00c9 %1").arg(n)) : QVariant()},
                       {QStringLiteral("Amount"), n / 8.0},
                       {QStringLiteral("Day"), QDate(2024, 1, 1).addDays(n % 300)}};
    };
    {
        db::Transaction tx(*d);
        for (int n = 1; n <= 4500; ++n)
            d->sideInsert(sidePath, QStringLiteral("Lots"), lot(n));
        {
            db::Transaction inner(*d);
            d->sideInsert(sidePath, QStringLiteral("Lots"), lot(9998));
            d->sideInsert(sidePath, QStringLiteral("Lots"), lot(9999));
        }
        d->sideInsert(sidePath, QStringLiteral("Lots"), lot(5000));
        tx.commit();
    }
    d->finishSideWrites();
    auto side = Database::open(sidePath);
    EXPECT_EQ(side->scalar(QStringLiteral("SELECT COUNT(*) FROM Lots")).toInt(), 4501);
    EXPECT_EQ(side->scalar(QStringLiteral("SELECT COUNT(*) FROM Lots WHERE N > 5000")).toInt(), 0);
    EXPECT_EQ(side->scalar(QStringLiteral("SELECT MAX(N) FROM Lots")).toInt(), 5000);
    for (const int n : {1, 7, 2000, 2001, 4500, 5000}) {
        const auto row = side->first(QStringLiteral("SELECT * FROM Lots WHERE N = :n"), {{QStringLiteral(":n"), n}});
        ASSERT_TRUE(row) << n;
        const db::Row want = lot(n);
        EXPECT_EQ(row->isNull(QStringLiteral("Name")), want.isNull(QStringLiteral("Name"))) << n;
        EXPECT_EQ(row->value(QStringLiteral("Name")).toString(), want.value(QStringLiteral("Name")).toString()) << n;
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Amount")).toDouble(), n / 8.0) << n;
        EXPECT_EQ(row->value(QStringLiteral("Day")).toString(),
                  want.value(QStringLiteral("Day")).toDate().toString(Qt::ISODate)) << n;
    }
    side.reset();

    if (test::onServer()) return; // no outbox there
    db::setOutboxSeam([&](const QString& target) {
        if (target == sidePath) throw Error(err::DiskFull, QStringLiteral("Disk full."));
    });
    {
        db::Transaction tx(*d);
        for (int n = 6001; n <= 6003; ++n)
            d->sideInsert(sidePath, QStringLiteral("Lots"), lot(n));
        tx.commit();
    }
    const auto waiting = d->sideWritesWaiting(QStringLiteral("Waiting:"));
    db::setOutboxSeam({});
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->description().startsWith(
        QStringLiteral("Waiting:\r\n\r\n3 changes wait to go into lots.mdb, which cannot take them now: Disk full.")))
        << waiting->description().toStdString();
    EXPECT_FALSE(d->sideWritesWaiting(QStringLiteral("Waiting:")));
    EXPECT_EQ(Database::open(sidePath)->scalar(QStringLiteral("SELECT COUNT(*) FROM Lots")).toInt(), 4504);
}

// Whatever a side database cannot take is found while the job can still roll back: a job is never
// committed whose side rows could not follow it.
TEST_F(DbTest, SideWritesThatTheSideDatabaseCannotTakeRefuseTheJobBeforeItsCommit)
{
    if (test::onServer()) GTEST_SKIP() << "on a server the side rows are written in the job's transaction";
    auto d = fresh();
    const QString sidePath = path(QStringLiteral("archive.mdb"));
    {
        auto side = Database::create(sidePath);
        side->createTable(db::TableDef{
            QStringLiteral("Entries"),
            {{QStringLiteral("P"), db::FieldType::Long}, {QStringLiteral("Name"), db::FieldType::Text, 20}},
            {{QStringLiteral("PrimaryKey"), {QStringLiteral("P")}, true, true}}});
        side->insert(QStringLiteral("Entries"), {{QStringLiteral("P"), 1}, {QStringLiteral("Name"), QStringLiteral("A")}});
    }
    const auto entry = [](int p, const char* name) {
        return db::Row{{QStringLiteral("P"), p}, {QStringLiteral("Name"), QString::fromLatin1(name)}};
    };
    const struct {
        const char* what;
        QString side;
        QString table;
        std::vector<db::Row> rows;
        int number;
    } cases[] = {
        {"no such side file", path(QStringLiteral("gone.mdb")), QStringLiteral("Entries"), {entry(2, "B")},
         err::DbFileNotFound},
        {"no such table", sidePath, QStringLiteral("Others"), {entry(2, "B")}, err::TableMissing},
        {"no such field", sidePath, QStringLiteral("Entries"),
         {db::Row{{QStringLiteral("P"), 2}, {QStringLiteral("Origin"), 1}}}, err::ItemNotFound},
        {"a key the side file holds with other values", sidePath, QStringLiteral("Entries"), {entry(1, "B")},
         err::DuplicateKey},
        {"a key taken twice in one job", sidePath, QStringLiteral("Entries"), {entry(2, "B"), entry(2, "C")},
         err::DuplicateKey},
        {"an exact copy of a row it holds, and one row twice", sidePath, QStringLiteral("Entries"),
         {entry(1, "A"), entry(3, "C"), entry(3, "C")}, 0},
    };
    for (const auto& c : cases) {
        const int n = failureOf([&] {
            db::Transaction tx(*d);
            d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}});
            for (const db::Row& r : c.rows)
                d->sideInsert(c.side, c.table, r);
            tx.commit();
        });
        EXPECT_EQ(n, c.number) << c.what;
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), c.number ? 0 : 1) << c.what;
        EXPECT_FALSE(d->sideWritesWaiting(QString())) << c.what;
    }
    // The copies went in as nothing: the file holds each row once.
    EXPECT_EQ(Database::open(sidePath)->scalar(QStringLiteral("SELECT COUNT(*) FROM Entries")).toInt(), 2);
}

// Dates and times are stored as their ISO text on both engines.
TEST_F(DbTest, DatesAndTimesAreStoredAsTheirIsoText)
{
    auto d = fresh();
    d->createTable(db::TableDef{
        QStringLiteral("Stamps"),
        {{QStringLiteral("N"), db::FieldType::Long}, {QStringLiteral("Day"), db::FieldType::Date}},
        {}});
    const struct {
        QVariant value;
        const char* stored;
    } cases[] = {
        {QDate(2026, 3, 5), "2026-03-05"},
        {QDate(987, 12, 31), "0987-12-31"},
        {QDateTime(QDate(2026, 11, 30), QTime(7, 4, 9)), "2026-11-30 07:04:09"},
        {QDateTime(QDate(2026, 1, 1), QTime(23, 59, 59, 900)), "2026-01-01 23:59:59"},
    };
    int n = 0;
    for (const auto& c : cases) {
        d->insert(QStringLiteral("Stamps"), {{QStringLiteral("N"), ++n}, {QStringLiteral("Day"), c.value}});
        EXPECT_EQ(
            d->scalar(QStringLiteral("SELECT Day FROM Stamps WHERE N = :n"), {{QStringLiteral(":n"), n}})
                .toString(),
            QLatin1String(c.stored));
    }
}

// A job that commits its side rows many times over keeps the side file open while it runs: its
// checks still refuse at the row, its rows go in after each commit, and the file is let go with it.
TEST_F(DbTest, ASideFileKeptOpenServesEveryCommitOfTheJobAndGoesWithIt)
{
    if (test::onServer()) GTEST_SKIP() << "on a server the side rows are written in the job's transaction";
    auto d = fresh();
    const QString sidePath = path(QStringLiteral("bills.mdb"));
    {
        auto side = Database::create(sidePath);
        side->createTable(db::TableDef{
            QStringLiteral("Entries"),
            {{QStringLiteral("P"), db::FieldType::Long}, {QStringLiteral("Name"), db::FieldType::Text, 20}},
            {{QStringLiteral("PrimaryKey"), {QStringLiteral("P")}, true, true}}});
    }
    const auto entry = [](int p, const QString& name) {
        return db::Row{{QStringLiteral("P"), p}, {QStringLiteral("Name"), name}};
    };
    {
        const db::SideHold kept = d->keepSideOpen(sidePath);
        for (int p = 1; p <= 3; ++p) {
            db::Transaction tx(*d);
            d->sideInsert(sidePath, QStringLiteral("Entries"), entry(p, QStringLiteral("A")));
            tx.commit();
            d->finishSideWrites();
        }
        EXPECT_EQ(failureOf([&] {
                      db::Transaction tx(*d);
                      d->sideInsert(sidePath, QStringLiteral("Entries"), entry(2, QStringLiteral("B")));
                      tx.commit();
                  }),
                  err::DuplicateKey);
        db::Transaction tx(*d);
        d->sideUpdate(sidePath, QStringLiteral("Entries"), {{QStringLiteral("P"), 3}},
                      {{QStringLiteral("Name"), QStringLiteral("C")}});
        tx.commit();
        d->finishSideWrites();
    }
    auto sole = Database::open(sidePath, OpenMode::Exclusive);
    EXPECT_EQ(sole->scalar(QStringLiteral("SELECT COUNT(*) FROM Entries")).toInt(), 3);
    EXPECT_EQ(sole->scalar(QStringLiteral("SELECT Name FROM Entries WHERE P = 3")).toString(),
              QStringLiteral("C"));
}

TEST_F(DbTest, ASideBatchThatCannotGoInIsToldKeptAndHoldsBackTheNextJobOfItsFile)
{
    if (test::onServer()) GTEST_SKIP() << "on a server the side rows are written in the job's transaction";
    auto d = fresh();
    const QString sidePath = path(QStringLiteral("runs.mdb"));
    Database::create(sidePath)->createTable(db::TableDef{
        QStringLiteral("last_run"), {{QStringLiteral("Day"), db::FieldType::Long}}, {}});
    const auto runs = [&] {
        QStringList out;
        for (const db::Row& r : Database::open(sidePath)->rows(QStringLiteral("SELECT Day FROM last_run")))
            out << r.value(QStringLiteral("Day")).toString();
        return out;
    };
    const auto job = [&](int day) {
        db::Transaction tx(*d);
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), day}});
        d->sideReplaceAll(sidePath, QStringLiteral("last_run"), {{QStringLiteral("Day"), day}});
        tx.commit();
        d->finishSideWrites();
    };
    job(1);
    job(2);
    EXPECT_EQ(runs(), QStringList{QStringLiteral("2")});

    // The side file cannot take the third run (a full disk): the job's own part stands, and it is told.
    db::setOutboxSeam([&](const QString& target) {
        if (target == sidePath) throw Error(err::DiskFull, QStringLiteral("Disk full."));
    });
    try {
        job(3);
        ADD_FAILURE() << "a job whose side rows wait was reported done";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DiskFull);
        EXPECT_EQ(e.description(),
                  QStringLiteral("The work is saved, but not all of it is in yet:\r\n\r\n1 change waits to go into "
                                 "runs.mdb, which cannot take it now: Disk full.\r\n\r\nThey are kept and go in as "
                                 "soon as the file can take them; until then the program says so at every start."));
    }
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 3);
    // A later job of the same file would read or write it out of order: refused, nothing changed.
    EXPECT_EQ(failureOf([&] { job(4); }), err::DatabaseGeneric);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 3);
    // Every open says it again until the file takes it.
    d.reset();
    EXPECT_TRUE(Database::open(path(QStringLiteral("t.mdb")))->sideWritesWaiting(QStringLiteral("At start:")));
    db::setOutboxSeam({});
    d = Database::open(path(QStringLiteral("t.mdb")));
    EXPECT_FALSE(d->sideWritesWaiting(QStringLiteral("At start:")));
    EXPECT_EQ(runs(), QStringList{QStringLiteral("3")});
    job(4);
    EXPECT_EQ(runs(), QStringList{QStringLiteral("4")});
}

TEST_F(DbTest, AnAttachedSideDatabaseIsForReadingOnly)
{
    auto d = fresh();
    const QString sidePath = path(QStringLiteral("lookup.mdb"));
    {
        auto side = Database::create(sidePath);
        side->createTable(db::TableDef{QStringLiteral("Codes"), {{QStringLiteral("N"), db::FieldType::Long}}, {}});
        side->insert(QStringLiteral("Codes"), {{QStringLiteral("N"), 4}});
    }
    EXPECT_EQ(failureOf([&] { d->attach(path(QStringLiteral("missing.mdb"))); }), err::DbFileNotFound);
    const QString alias = d->attach(sidePath);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT N FROM %1.Codes").arg(alias)).toInt(), 4);
    if (test::onServer()) return; // one transaction covers both schemas there
    EXPECT_NE(failureOf([&] {
                  db::Transaction tx(*d);
                  d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}});
                  d->execute(QStringLiteral("INSERT INTO %1.Codes (N) VALUES (5)").arg(alias));
                  tx.commit();
              }),
              0);
    d->detach(alias);
    EXPECT_EQ(Database::open(sidePath)->scalar(QStringLiteral("SELECT COUNT(*) FROM Codes")).toInt(), 1);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 0);
}

TEST_F(DbTest, StatementFailuresCarryTheEngineNumbers)
{
    auto d = fresh();
    d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 5}, {QStringLiteral("C_Name"), QStringLiteral("A")}});
    EXPECT_EQ(failureOf([&] {
                  d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 5}});
              }),
              err::DuplicateKey);
    EXPECT_EQ(failureOf([&] { d->rows(QStringLiteral("SELECT * FROM Nowhere")); }), err::TableMissing);
    EXPECT_EQ(failureOf([&] { d->fields(QStringLiteral("Nowhere")); }), err::TableMissing);
    EXPECT_EQ(failureOf([&] {
                  d->addField(QStringLiteral("Customer"), {QStringLiteral("c_name"), db::FieldType::Text, 10});
              }),
              err::FieldExists);
    EXPECT_EQ(failureOf([&] { d->first(QStringLiteral("SELECT 1 AS a"))->value(QStringLiteral("b")); }),
              err::ItemNotFound);
}

// Quotes, quoted names and comments hide a semicolon as each engine reads them; after the end only
// comments may follow.
TEST(SqlText, OneStatementAsEachEngineReadsIt)
{
    const struct {
        const char* text;
        bool sqlite;
        bool server;
    } cases[] = {
        {"SELECT 1", true, true},
        {"SELECT 1;  ", true, true},
        {"SELECT 1; -- done", true, true},
        {"SELECT 1; /* done */ ;", true, true},
        {"SELECT 'a;b', \"c;d\"", true, true},
        {"SELECT 'it''s; fine'", true, true},
        {"SELECT 1; DELETE FROM X", false, false},
        {"SELECT 1; 'x'", false, false},
        {"SELECT * FROM X -- '\n; DELETE FROM X", false, false},
        {"SELECT * FROM X /* ' */; DELETE FROM X", false, false},
        {"SELECT * FROM X -- ;\nWHERE A = 1", true, true},
        {"SELECT [a;b] FROM X", true, false},
        {"SELECT `a;b` FROM X", true, false},
        {"SELECT 1 /* a /* b */ ; DELETE FROM X */", false, true},
        {"SELECT $$;$$", false, true},
        {"SELECT $tag$ ; $ $tag$ FROM X", false, true},
        {"SELECT $$;$$; DELETE FROM X", false, false},
        {"SELECT a$b$ FROM X; DELETE FROM X; SELECT $b$", false, false},
        {"SELECT $1; DELETE FROM X", false, false},
        // After a number or a parameter a "$" opens a quote; in a name it is one of its characters.
        {"SELECT 1$$;$$", false, true},
        {"SELECT $1$$;$$", false, true},
        {"SELECT 1$$;--$$; DELETE FROM X", true, false},
        {"SELECT a1$$; DELETE FROM X", false, false},
        {"SELECT a$1$$;$$", false, false},
        {"SELECT E'\\''; DELETE FROM X; --'", true, false},
        {"SELECT e'\\\\'; DELETE FROM X", false, false},
        // Either way a server may read a backslash in a plain quote.
        {"SELECT '\\'' ; DELETE FROM X --'", true, false},
        {"SELECT 'never ends; DELETE FROM X", true, true},
        // "x$E" is a name, and its quote a plain one; an escape quote goes on past a line end.
        {"SELECT x$E'\\' ; SELECT 1 --'", false, false},
        {"SELECT E'a'\n'\\' ; SELECT 1 --'", false, true},
        {"SELECT E'a' -- c\n'\\' ; SELECT 1 --'", false, true},
        {"SELECT 'a' -- c\n\n'b'; SELECT 1", false, false},
        // A server's line comment ends at a carriage return too, SQLite's only at a line feed.
        {"SELECT 1 -- x\r; DELETE FROM X", true, false},
        {"SELECT 1 -- x\r\n; DELETE FROM X", false, false},
        {"SELECT 1 -- x\rFROM X", true, true},
        {"", true, true},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(db::oneStatement(text, db::SqlDialect::Sqlite), c.sqlite) << c.text;
        EXPECT_EQ(db::oneStatement(text, db::SqlDialect::Server), c.server) << c.text;
    }
}

// A text given to run is one statement on both engines: a second one behind a comment or a quote
// the engine reads otherwise is refused before anything of it runs.
TEST_F(DbTest, ASecondStatementBehindTheFirstIsRefusedBeforeAnythingRuns)
{
    auto d = fresh();
    for (const auto& [number, name] : {std::pair{1, "A"}, std::pair{2, "B"}})
        d->insert(QStringLiteral("Customer"),
                  {{QStringLiteral("C_Number"), number},
                   {QStringLiteral("C_Name"), QString::fromLatin1(name)}});
    const auto held = [&] {
        QStringList out;
        const QString sql = QStringLiteral("SELECT C_Number, C_Name FROM Customer ORDER BY C_Number");
        for (const db::Row& r : d->rows(sql))
            out << r.value(QStringLiteral("C_Number")).toString() +
                       r.value(QStringLiteral("C_Name")).toString();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    const char* refused[] = {
        "SELECT * FROM Customer -- '\n; DELETE FROM Customer",
        "SELECT * FROM Customer /* ' */; DELETE FROM Customer",
        "SELECT * FROM Customer -- '\n; UPDATE Customer SET C_Name = 'X'",
        "SELECT * FROM Customer /* ' */; UPDATE Customer SET C_Name = 'X'",
        "SELECT E'\\''; DELETE FROM Customer; --'",
        "SELECT $$;$$; DELETE FROM Customer",
        "SELECT 1 /* a /* b */ ; DELETE FROM Customer; SELECT 2 /* */",
        "UPDATE Customer SET C_Name = C_Name -- '\n; DELETE FROM Customer",
        "SELECT 1; DELETE FROM Customer",
    };
    for (const char* text : refused) {
        const QString sql = QString::fromLatin1(text);
        EXPECT_NE(failureOf([&] { d->rows(sql); }), 0) << text;
        EXPECT_NE(failureOf([&] { d->execute(sql); }), 0) << text;
        EXPECT_EQ(held(), "1A 2B") << text;
    }
    const char* taken[] = {
        "SELECT C_Name FROM Customer WHERE C_Number = 1;",
        "SELECT C_Name FROM Customer WHERE C_Number = 1; -- the first",
        "SELECT C_Name FROM Customer -- ;\nWHERE C_Number = 1",
        "SELECT C_Name FROM Customer WHERE C_Name <> ';' AND C_Number = 1",
    };
    for (const char* text : taken) {
        try {
            EXPECT_EQ(d->scalar(QString::fromLatin1(text)).toString(), QStringLiteral("A")) << text;
        } catch (const Error& e) {
            ADD_FAILURE() << text << ": " << e.description().toStdString();
        }
    }
}

// What an engine is given is the text as it was read: no second statement behind a quote that only
// the engine sees (a dollar quote made of a mark and a "$" before it, a comment ended by a carriage
// return), and no literal changed by the numbering of the marks. Each text leaves the table and its
// rows as they were, and a literal reads back exactly, on both engines.
TEST_F(DbTest, ATextRunsExactlyAsItWasRead)
{
    auto d = fresh();
    for (const auto& [number, name] : {std::pair{1, "A"}, std::pair{2, "B"}, std::pair{3, "O'Brien?"}})
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), number},
                                               {QStringLiteral("C_Name"), QString::fromLatin1(name)}});
    const auto held = [&] {
        QStringList out;
        for (const db::Row& r :
             d->rows(QStringLiteral("SELECT C_Number, C_Name FROM Customer ORDER BY C_Number")))
            out << r.value(QStringLiteral("C_Number")).toString() +
                       r.value(QStringLiteral("C_Name")).toString();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    // What the first column of the first row reads back on each engine; nothing where the engine
    // refuses the text or reads it as something else (a server's dollar quote is SQLite's mark).
    const struct {
        const char* text;
        const char* sqlite;
        const char* server;
    } cases[] = {
        {"SELECT $?' $$; DELETE FROM Customer; -- '", nullptr, nullptr},
        {"SELECT $:x' $$; UPDATE Customer SET C_Name = 'CHANGED'; -- '", nullptr, nullptr},
        {"SELECT C_Number, $?$ AS x, '$$ AS y FROM Customer; DELETE FROM Customer; --' FROM Customer",
         nullptr, nullptr},
        {"SELECT ?$ $; DELETE FROM Customer; -- $ $", nullptr, nullptr},
        {"SELECT 1$$;--$$; DELETE FROM Customer", nullptr, nullptr},
        {"SELECT 'x' -- a\r; DELETE FROM Customer", "x", nullptr},
        {"SELECT 'x' -- a\r; UPDATE Customer SET C_Name = 'CHANGED'", "x", nullptr},
        {"DROP TABLE Nowhere -- a\r; DELETE FROM Customer", nullptr, nullptr},
        {"SELECT :E'\\' ; DELETE FROM Customer; --'", nullptr, nullptr},
        {"SELECT $$Who?$$", nullptr, "Who?"},
        {"SELECT $$Who:n$$", nullptr, "Who:n"},
        {"SELECT E'O\\'Brien?'", nullptr, "O'Brien?"},
        {"SELECT $t$:n ? $1$t$", nullptr, ":n ? $1"},
        {"SELECT 'Who?' || ':n'", "Who?:n", "Who?:n"},
        {"SELECT 'A' -- :n ?\n", "A", "A"},
        {"SELECT 'A' /* :n ? */", "A", "A"},
        {"SELECT C_Name FROM Customer WHERE C_Name = 'O''Brien?' AND C_Number = 3", "O'Brien?", "O'Brien?"},
        // The program's own marks, beside quotes that hold marks' characters.
        {"SELECT C_Name FROM Customer WHERE C_Number = :n AND C_Name <> '?:n'", "A", "A"},
        {"SELECT C_Name || ':n' FROM Customer WHERE C_Number = :n", "A:n", "A:n"},
    };
    const db::Params params{{QStringLiteral(":n"), 1}};
    for (const auto& c : cases) {
        const QString sql = QString::fromLatin1(c.text);
        const char* literal = test::onServer() ? c.server : c.sqlite;
        QVariant read;
        try {
            read = d->scalar(sql, params);
        } catch (const Error& e) {
            if (literal) ADD_FAILURE() << c.text << ": " << e.description().toStdString();
        }
        if (literal) {
            EXPECT_EQ(read.toString().toStdString(), literal) << c.text;
        }
        EXPECT_EQ(held(), "1A 2B 3O'Brien?") << c.text;
        try {
            d->execute(sql, sql.contains(QLatin1String(":n")) ? params : db::Params{});
        } catch (const Error&) {
        }
        EXPECT_EQ(held(), "1A 2B 3O'Brien?") << c.text;
    }
}

// The process's time zone set for as long as it lives (the server's stamps are read in it), and the
// one before put back.
class LocalZone
{
public:
    explicit LocalZone(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    bool m_had;
    QByteArray m_before;
};

// On a server each value reads as Qt's driver read it, by the column's type, which is what every caller
// of the rows was written against: set beside a plain Qt query of the same text on the same connection,
// in a time zone that is not the server's (a stamp reads as the local time the driver made of it).
// A text that begins with U+FEFF keeps it, which Qt's decoding drops.
// A bound value is taken on both engines as written into the statement: a fraction compared as the
// number it is, also with a whole-number field, and rounded only where a whole-number field keeps it.
TEST_F(DbTest, AServersValuesReadAndBindAsQtsDriverDid)
{
    const LocalZone zone("America/Detroit");
    auto d = fresh();
    d->insert(QStringLiteral("Customer"),
              {{QStringLiteral("C_Number"), 1}, {QStringLiteral("C_Name"), QStringLiteral("A")}});
    if (test::onServer()) {
        const QString sql = QStringLiteral(
            "SELECT true AS yes, false AS no, 7::smallint AS s, -42 AS i, 9000000000::bigint AS big, "
            "-9000000000::bigint AS negbig, COUNT(*) OVER () AS n, 12.3456::numeric(19,4) AS money, "
            "0.1::float8 AS f, 'Infinity'::float8 AS inf, 'O''Brien' AS t, ''::text AS empty, "
            "'x'::varchar(3) AS v, 'ab'::char(4) AS c, NULL::text AS nt, NULL::int AS ni, NULL::bigint AS "
            "nb, "
            "NULL::numeric AS nn, NULL::boolean AS nbool, NULL::date AS nd, NULL::bytea AS nby, "
            "'2024-02-29'::date AS d, '13:45:10'::time AS tm, '2024-02-29 13:45:10'::timestamp AS ts, "
            "'2024-07-01 23:30:00'::timestamp AS summer, '2024-02-29 13:45:10+02'::timestamptz AS tstz, "
            "'2024-02-29 13:45:10.25+05:30'::timestamptz AS tstzpart, '\\x00ff41'::bytea AS by, "
            "'na\u00efve' AS utf, C_Number, C_Name FROM Customer");
        const db::Row row = *d->first(sql);
        QSqlQuery q(d->connection());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        ASSERT_EQ(row.values().size(), q.record().count());
        for (int i = 0; i < q.record().count(); ++i) {
            const std::string name = q.record().fieldName(i).toStdString();
            EXPECT_EQ(row.values()[i].typeId(), q.value(i).typeId()) << name;
            EXPECT_EQ(row.values()[i].isNull(), q.value(i).isNull()) << name;
            EXPECT_EQ(row.values()[i], q.value(i)) << name;
        }
        EXPECT_EQ(row.value(QStringLiteral("ts")).toDateTime(),
                  QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT E'\\uFEFFBOM'")).toString(),
                  QChar(0xFEFF) + QStringLiteral("BOM"));
        EXPECT_TRUE(std::isnan(d->scalar(QStringLiteral("SELECT 'NaN'::float8")).toDouble()));
    }

    // What a value reads back as, on SQLite where that differs (its own text of a number, its 1 for
    // true, its BLOB for bytes).
    const struct {
        const char* text;
        QVariant value;
        QVariant read;
        QVariant sqlite;
        const char* sqliteText;
    } bound[] = {
        {"SELECT COUNT(*) FROM Customer WHERE C_Number = :v", 1.4, 0, {}, nullptr},
        {"SELECT COUNT(*) FROM Customer WHERE C_Number = :v", 0.5, 0, {}, nullptr},
        {"SELECT COUNT(*) FROM Customer WHERE C_Number = :v", 1.0, 1, {}, nullptr},
        {"SELECT COUNT(*) FROM Customer WHERE C_Number < :v", 1.5, 1, {}, nullptr},
        {"SELECT COUNT(*) FROM Customer WHERE C_Number IN (:v, 7)", 1.0000001, 0, {}, nullptr},
        {"SELECT :v + 1", 2.5, 3.5, {}, nullptr},
        {"SELECT :v + 1", -2.5, -1.5, {}, nullptr},
        {"SELECT CAST(:v AS text)", 0.5, QStringLiteral("0.5"), {}, nullptr},
        {"SELECT CAST(:v AS text)", 1e-7, QStringLiteral("0.0000001"), QStringLiteral("1.0e-07"), nullptr},
        {"SELECT CAST(:v AS text)", 1e20, QStringLiteral("100000000000000000000"), QStringLiteral("1.0e+20"),
         nullptr},
        {"SELECT CAST(:v AS text)", 12, QStringLiteral("12"), {}, nullptr},
        {"SELECT CAST(:v AS numeric(19,4))", 0.1, 0.1, {}, nullptr},
        {"SELECT CAST(:v AS float8)", 0.1, 0.1, {}, nullptr},
        {"SELECT CAST(:v AS bytea)",
         QByteArray("\0\xff"
                    "A",
                    3),
         QByteArray("\0\xff"
                    "A",
                    3),
         {},
         "SELECT CAST(:v AS BLOB)"},
        {"SELECT CAST(:v AS text)",
         QString::fromUtf8("O'Brien ? :v $1"),
         QString::fromUtf8("O'Brien ? :v $1"),
         {},
         nullptr},
        {"SELECT CAST(:v AS text) IS NULL", QString(), true, 1, nullptr},
        {"SELECT :v || :v", QStringLiteral("ab"), QStringLiteral("abab"), {}, nullptr},
    };
    for (const auto& b : bound) {
        const bool sqlite = !test::onServer();
        const char* text = sqlite && b.sqliteText ? b.sqliteText : b.text;
        const QVariant expected = sqlite && b.sqlite.isValid() ? b.sqlite : b.read;
        QVariant read;
        try {
            read = d->scalar(QString::fromLatin1(text), {{QStringLiteral(":v"), b.value}});
        } catch (const Error& e) {
            ADD_FAILURE() << text << ": " << e.description().toStdString();
        }
        EXPECT_EQ(read.toString(), expected.toString()) << text << " " << b.value.toString().toStdString();
    }
    // Written into the whole-number field, the fraction is the whole number the server makes of it.
    d->execute(QStringLiteral("UPDATE Customer SET C_Number = :v"), {{QStringLiteral(":v"), 2.5}});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT C_Number FROM Customer")).toInt(), 3);
    d->execute(QStringLiteral("UPDATE Customer SET C_Number = :v * 2"), {{QStringLiteral(":v"), 2.25}});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT C_Number FROM Customer")).toInt(), 5);
}

// A text holding U+0000 (at which a server's text ends) or half of a character pair (which each engine
// writes as a character of its own) is stored alike on both engines, however it is written: the
// U+0000 left out, the half pair U+FFFD; a whole pair stays. It finds what it was stored as.
TEST_F(DbTest, ATextNoEngineKeepsAsItIsIsStoredAlikeOnBoth)
{
    auto d = fresh();
    const QChar nul(0);
    const struct {
        QString given;
        QString stored;
    } cases[] = {
        {QStringLiteral("A") + nul + QStringLiteral("B"), QStringLiteral("AB")},
        {QString(nul) + nul, QString()},
        {QStringLiteral("A") + QChar(0xd800) + QStringLiteral("B"), QStringLiteral("A\ufffdB")},
        {QStringLiteral("\u00c5") + QChar(0xdc00), QStringLiteral("\u00c5\ufffd")},
        {QStringLiteral("A") + QChar(0xdbff), QStringLiteral("A\ufffd")},
        {QStringLiteral("Gum \U0001F600") + nul, QStringLiteral("Gum \U0001F600")},
        {QStringLiteral("\u00c5ngstr\u00f6m"), QStringLiteral("\u00c5ngstr\u00f6m")},
    };
    const QString insert = QStringLiteral("INSERT INTO Customer (C_Number, C_Name) VALUES (:n, :t)");
    std::vector<QVariantList> many;
    int n = 0;
    for (const auto& c : cases) {
        d->insert(QStringLiteral("Customer"),
                  {{QStringLiteral("C_Number"), n}, {QStringLiteral("C_Name"), c.given}});
        d->execute(insert, {{QStringLiteral(":n"), 100 + n}, {QStringLiteral(":t"), c.given}});
        many.push_back({200 + n, c.given});
        ++n;
    }
    d->insertMany(QStringLiteral("Customer"), {QStringLiteral("C_Number"), QStringLiteral("C_Name")}, many);
    n = 0;
    for (const auto& c : cases) {
        for (const int base : {0, 100, 200}) {
            const QString stored =
                d->scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :n"),
                          {{QStringLiteral(":n"), base + n}})
                    .toString();
            EXPECT_EQ(stored.toUcs4(), c.stored.toUcs4()) << n << " " << base;
        }
        EXPECT_EQ(
            d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE C_Name = :t AND C_Number = :n"),
                      {{QStringLiteral(":t"), c.given}, {QStringLiteral(":n"), n}})
                .toInt(),
            1)
            << n;
        ++n;
    }
}

// A statement that fails inside a transaction on a server fails the whole transaction there: its
// COMMIT, which the server answers by rolling back, is told as a failure, nothing of the work is
// stored, and the next transaction works. SQLite undoes the failed statement alone and commits the
// rest.
TEST_F(DbTest, ACommitOfWorkTheServerRolledBackFails)
{
    auto d = fresh();
    d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}});
    int failure = 0;
    try {
        db::Transaction tx(*d);
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 2}});
        EXPECT_EQ(failureOf([&] {
                      d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}});
                  }),
                  err::DuplicateKey);
        tx.commit();
    } catch (const Error& e) {
        failure = e.number();
        EXPECT_TRUE(e.description().contains(QLatin1String("Nothing of it was stored")))
            << e.description().toStdString();
    }
    const auto count = [&] { return d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(); };
    EXPECT_EQ(failure, test::onServer() ? err::DatabaseGeneric : 0);
    EXPECT_EQ(count(), test::onServer() ? 1 : 2);
    EXPECT_EQ(d->transactionDepth(), 0);
    {
        db::Transaction tx(*d);
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 3}});
        tx.commit();
    }
    EXPECT_EQ(count(), test::onServer() ? 2 : 3);
}

// Every number written into a Currency field is kept to four places, a half away from zero, as a
// server's NUMERIC(19,4) keeps it, and one worked out for a whole-number field is rounded as a server
// rounds it: bound, given as numeric text, worked out by the statement itself (an expression, a copy
// by INSERT ... SELECT, an alias in its list, an upsert, UPDATE ... FROM), by the row helpers and by
// the job's held sums. Both engines store the same value, which reads back as that double; a Double
// field keeps every digit.
TEST_F(DbTest, EveryCurrencyValueIsStoredToFourPlacesAsOnTheServer)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Money"),
                                {{QStringLiteral("Id"), db::FieldType::Long},
                                 {QStringLiteral("Amount"), db::FieldType::Currency},
                                 {QStringLiteral("Qty"), db::FieldType::Long},
                                 {QStringLiteral("Rate"), db::FieldType::Double}},
                                {{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true}}});
    const struct {
        const char* sql; // nullptr: the row helper
        QVariant value;
        const char* field;
        double stored;
    } cases[] = {
        {nullptr, 1.5199619999999998, "Amount", 1.52},
        {nullptr, 0.00005, "Amount", 0.0001},
        {"INSERT INTO Money (Id, Amount) VALUES (:id, :v)", 0.00005, "Amount", 0.0001},
        {"INSERT INTO Money (Id, Amount) VALUES (:id, :v)", -0.00005, "Amount", -0.0001},
        {"INSERT INTO Money (Id, Amount) VALUES (:id, :v)", 2.71828, "Amount", 2.7183},
        {"INSERT INTO Money (Id, Amount) VALUES (:id, :v)", 1.00005, "Amount", 1.0001},
        {"INSERT INTO Money (Id, Amount) VALUES (:id, :v)", 0.00004999, "Amount", 0},
        {"INSERT INTO Money (Id, Amount) VALUES (:id, :v)", QStringLiteral(" 1.23456"), "Amount", 1.2346},
        {"INSERT INTO Money (Id, Amount) VALUES (:id, :v)", 12.5, "Amount", 12.5},
        {"INSERT INTO Money (Id, Amount, Rate) VALUES (:id, 1, :v)", 1.23456, "Rate", 1.23456},
        {"INSERT INTO Money (Id, Amount) VALUES (:id, :v * 3)", 0.1, "Amount", 0.3},
        {"INSERT INTO Money (Id, Amount) VALUES (:id, 1.000051)", 0, "Amount", 1.0001},
        {"INSERT INTO Money (Id, Amount) SELECT :id, Amount + :v FROM Money WHERE Id = 0", 0.00005, "Amount",
         1.5201},
        {"INSERT INTO Money (Id, Amount) SELECT :id, Amount * :v AS x FROM Money WHERE Id = 0", 1.00001,
         "Amount", 1.52},
        {"INSERT INTO Money (Id, Amount) SELECT :id, Amount / 3 FROM Money WHERE Id = 0 UNION ALL "
         "SELECT :id + 1, Amount / 7 FROM Money WHERE Id = 0",
         0, "Amount", 0.5067},
        {"UPDATE Money SET Amount = Amount + :v WHERE Id = 0", 0.000049, "Amount", 1.52},
        {"UPDATE Money SET Amount = Amount - :v, Rate = Rate - :v WHERE Id = 0", 0.00005, "Amount", 1.52},
        {"UPDATE Money SET Amount = Amount - :v WHERE Id = 0", 0.000051, "Amount", 1.5199},
        {"UPDATE Money SET Qty = Qty + :v WHERE Id = 0", 1.5, "Qty", 3},
        {"UPDATE Money SET Qty = :v WHERE Id = 0", -2.5, "Qty", -3},
        {"INSERT INTO Money (Id, Amount) VALUES (0, 0) ON CONFLICT (Id) DO UPDATE SET Amount = Money.Amount "
         "* :v",
         1.0001, "Amount", 1.5202},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string what =
            (c.sql ? c.sql : "insert") + std::string(" ") + c.value.toString().toStdString();
        d->execute(QStringLiteral("DELETE FROM Money"));
        d->insert(QStringLiteral("Money"), {{QStringLiteral("Id"), 0},
                                            {QStringLiteral("Amount"), 1.52},
                                            {QStringLiteral("Qty"), 1},
                                            {QStringLiteral("Rate"), 1.52}});
        // A statement that changes the first row is read there, one that adds a row at the second.
        const int id = c.sql && !QByteArray(c.sql).contains(":id") ? 0 : 1;
        try {
            if (c.sql)
                d->execute(QString::fromLatin1(c.sql),
                           {{QStringLiteral(":id"), id}, {QStringLiteral(":v"), c.value}});
            else
                d->insert(QStringLiteral("Money"),
                          {{QStringLiteral("Id"), id}, {QStringLiteral("Amount"), c.value}});
        } catch (const Error& e) {
            ADD_FAILURE() << what << ": " << e.description().toStdString();
            continue;
        }
        const QVariant stored =
            d->scalar(QStringLiteral("SELECT %1 FROM Money WHERE Id = :id").arg(QLatin1String(c.field)),
                      {{QStringLiteral(":id"), id}});
        EXPECT_EQ(stored.toDouble(), c.stored) << what;
        ++n;
    }
    EXPECT_EQ(n, int(std::size(cases)));

    // Many rows at once, and the sums a job holds (1.52 + 0.1 + 0.2 is 1.8200000000000001 in doubles).
    d->execute(QStringLiteral("DELETE FROM Money"));
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 3; ++i)
        rows.push_back({i, 1.52 + 0.00001 * i});
    d->insertMany(QStringLiteral("Money"), {QStringLiteral("Id"), QStringLiteral("Amount")}, rows);
    db::DeferredWrites w(*d);
    for (const double delta : {0.1, 0.2})
        w.add(QStringLiteral("Money"), {{QStringLiteral("Id"), 1}}, QStringLiteral("Amount"), delta);
    w.add(QStringLiteral("Money"), {{QStringLiteral("Id"), 2}}, QStringLiteral("Amount"), 1.0 / 3);
    w.flush();
    QStringList held;
    for (const db::Row& r : d->rows(QStringLiteral("SELECT Amount FROM Money ORDER BY Id")))
        held << QString::number(r.value(QStringLiteral("Amount")).toDouble(), 'g',
                                QLocale::FloatingPointShortest);
    EXPECT_EQ(held.join(QLatin1Char(' ')), QStringLiteral("1.82 1.8533 1.52"));
}

// A statement whose values SQLite cannot be made to round as a server does (its text read as another
// form: "IS DISTINCT FROM" taken for the end of the value at FROM) is refused as the fault it is,
// nothing stored, never run with the value unrounded. A server rounds such a value itself.
TEST_F(DbTest, AStatementWhoseValuesCannotBeRoundedIsRefusedNotStoredUnrounded)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Money"),
                                {{QStringLiteral("Id"), db::FieldType::Long},
                                 {QStringLiteral("Amount"), db::FieldType::Currency},
                                 {QStringLiteral("Qty"), db::FieldType::Long}},
                                {{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true}}});
    d->insert(QStringLiteral("Money"),
              {{QStringLiteral("Id"), 0}, {QStringLiteral("Amount"), 1.52}, {QStringLiteral("Qty"), 1}});
    const QString third = QStringLiteral(
        "UPDATE Money SET Amount = CASE WHEN Qty IS DISTINCT FROM 2 THEN :v / 3.0 END WHERE Id = 0");
    const auto amount = [&] { return d->scalar(QStringLiteral("SELECT Amount FROM Money")).toDouble(); };
    if (test::onServer()) {
        d->execute(third, {{QStringLiteral(":v"), 1.0}});
        EXPECT_EQ(amount(), 0.3333);
        return;
    }
    try {
        d->execute(third, {{QStringLiteral(":v"), 1.0}});
        ADD_FAILURE() << "stored " << amount();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DatabaseGeneric);
        EXPECT_TRUE(e.description().startsWith(
            QStringLiteral("The statement was not run: its values could not be made to store as their "
                           "Currency and whole-number fields keep them (")))
            << e.description().toStdString();
    }
    EXPECT_EQ(amount(), 1.52);
    // A statement wrong as written is told as such, in the engine's words on it.
    try {
        d->execute(QStringLiteral("UPDATE Money SET Amount = Amount + WHERE Id = 0"));
        ADD_FAILURE() << "ran";
    } catch (const Error& e) {
        EXPECT_FALSE(e.description().startsWith(QStringLiteral("The statement was not run")));
        EXPECT_TRUE(e.description().contains(QStringLiteral("syntax error")))
            << e.description().toStdString();
    }
}

TEST_F(DbTest, ValuesAreBoundAndTextComparesWithoutCase)
{
    auto d = fresh();
    d->insert(QStringLiteral("Customer"),
              {{QStringLiteral("C_Number"), 1}, {QStringLiteral("C_Name"), QStringLiteral("O'Neil's Market")}});
    d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 2}, {QStringLiteral("C_Name"), QStringLiteral("Bay")}});
    const auto hit = d->rows(QStringLiteral("SELECT C_Number FROM Customer WHERE C_Name = :n"),
                             {{QStringLiteral(":n"), QStringLiteral("o'neil's MARKET")}});
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0].value(QStringLiteral("c_number")).toInt(), 1);
    EXPECT_EQ(d->rows(QStringLiteral("SELECT * FROM Customer WHERE C_Name = :n"),
                      {{QStringLiteral(":n"), QStringLiteral("x' OR '1'='1")}})
                  .size(),
              0u);
    EXPECT_EQ(d->update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 2}},
                        {{QStringLiteral("C_Name"), QStringLiteral("Bayside")}}),
              1);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = 2")).toString(),
              QStringLiteral("Bayside"));
    EXPECT_EQ(d->remove(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 2}}), 1);
}

// A text reads back as it was stored on either engine, a leading U+FEFF (a name pasted from a file that
// began with one) too, however it was written and however it is read.
TEST_F(DbTest, ATextReadsBackAsStoredALeadingFeffToo)
{
    auto d = fresh();
    const QString texts[] = {
        QStringLiteral("\ufeffÅngström AB"),
        QStringLiteral("\ufeff\ufeff(555) 010-2000"),
        QStringLiteral("\ufeff"),
        QStringLiteral("Bay\ufeffside"),
        QStringLiteral("Ångström AB"),
    };
    const int n = int(std::size(texts));
    for (int i = 0; i < n; ++i)
        d->insert(QStringLiteral("Customer"),
                  {{QStringLiteral("C_Number"), i}, {QStringLiteral("C_Name"), texts[i]}});
    std::vector<QVariantList> many;
    for (int i = 0; i < n; ++i)
        many.push_back({100 + i, texts[i]});
    d->insertMany(QStringLiteral("Customer"), {QStringLiteral("C_Number"), QStringLiteral("C_Name")}, many);
    for (int i = 0; i < n; ++i)
        d->execute(QStringLiteral("INSERT INTO Customer (C_Number, C_Name) VALUES (:n, :t)"),
                   {{QStringLiteral(":n"), 200 + i}, {QStringLiteral(":t"), texts[i]}});
    const auto rows = d->rows(QStringLiteral("SELECT C_Number, C_Name, length(C_Name) AS n FROM Customer "
                                             "ORDER BY C_Number"));
    ASSERT_EQ(rows.size(), size_t(3 * n));
    for (const auto& r : rows) {
        const QString& want = texts[r.value(QStringLiteral("C_Number")).toInt() % 100];
        SCOPED_TRACE(r.value(QStringLiteral("C_Number")).toInt());
        EXPECT_EQ(r.value(QStringLiteral("C_Name")).toString(), want);
        EXPECT_EQ(r.value(QStringLiteral("n")).toInt(), want.size()) << "stored whole";
    }
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const db::Params key{{QStringLiteral(":n"), 200 + i}};
        EXPECT_EQ(
            d->scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :n"), key).toString(),
            texts[i]);
        db::Statement st(*d, QStringLiteral("SELECT C_Number, C_Name FROM Customer WHERE C_Number = :n"));
        st.bind(QStringLiteral(":n"), 200 + i).exec();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.value(QStringLiteral("C_Name")).toString(), texts[i]);
        EXPECT_EQ(st.row().value(QStringLiteral("c_name")).toString(), texts[i]);
    }
    int held = 0;
    db::forEachHeldRow(*d, QStringLiteral("SELECT C_Number, C_Name FROM Customer"),
                       [&](const std::vector<db::HeldValue>& v) {
                           const int i = int(v[0].toVariant().toInt() % 100);
                           EXPECT_EQ(v[1].toVariant().toString(), texts[i]) << i;
                           ++held;
                       });
    EXPECT_EQ(held, 3 * n);
}

// The rows of one result share their names; a row changed or widened keeps that to itself. Names are
// found without regard to case, however wide the row, and a name given twice keeps its first place.
TEST_F(DbTest, RowsFindNamesWithoutCaseAndKeepTheirOwnChanges)
{
    auto d = fresh();
    for (int n : {1, 2})
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), n},
                                               {QStringLiteral("C_Name"), QStringLiteral("N%1").arg(n)}});
    const auto rows = d->rows(QStringLiteral("SELECT * FROM Customer ORDER BY C_Number"));
    ASSERT_EQ(rows.size(), 2u);
    db::Row changed = rows[0];
    changed.set(QStringLiteral("c_NAME"), QStringLiteral("X"));
    changed.set(QStringLiteral("Extra"), 5);
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(changed.value(QLatin1String("EXTRA")).toInt(), 5);
    EXPECT_EQ(changed.value(QStringLiteral("C_Name")).toString(), QStringLiteral("X"));
    EXPECT_EQ(rows[0].value(QStringLiteral("C_NAME")).toString(), QStringLiteral("N1"));
    EXPECT_FALSE(rows[1].contains(QStringLiteral("extra")));

    db::Row wide;
    for (int i = 0; i < 100; ++i) wide.set(QStringLiteral("Field%1").arg(i), i);
    wide.set(QStringLiteral("FIELD7"), -7);
    EXPECT_EQ(wide.size(), 100);
    EXPECT_EQ(wide.names()[7], QStringLiteral("Field7"));
    EXPECT_EQ(wide.value(QStringLiteral("field7")).toInt(), -7);
    EXPECT_EQ(failureOf([&] { wide.value(QStringLiteral("Field100")); }), err::ItemNotFound);
    const db::Row twice{{QStringLiteral("A"), 1}, {QStringLiteral("a"), 2}};
    EXPECT_EQ(twice.names(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(twice.value(QStringLiteral("A")).toInt(), 2);
}

// Statements kept for reuse (by text, and the row helpers' by their fields) follow a change of the
// table: made on this connection, and on SQLite also one made by another connection, which reaches
// the statements already prepared here. A rolled-back row helper leaves its statement usable.
TEST_F(DbTest, StatementsKeptForReuseFollowAChangeOfFields)
{
    fresh().reset();
    auto d = Database::open(path(QStringLiteral("t.mdb")));
    const QString all = QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n");
    const auto customer = [&](int n) { return d->first(all, {{QStringLiteral(":n"), n}}); };
    d->insert(QStringLiteral("Customer"),
              {{QStringLiteral("C_Number"), 1}, {QStringLiteral("C_Name"), QStringLiteral("A")}});
    EXPECT_EQ(customer(1)->size(), 2);
    d->addField(QStringLiteral("Customer"), {QStringLiteral("C_Note"), db::FieldType::Text, 5});
    d->insert(QStringLiteral("Customer"),
              {{QStringLiteral("C_Number"), 2}, {QStringLiteral("C_Note"), QStringLiteral("abc")}});
    EXPECT_EQ(customer(2)->value(QStringLiteral("C_Note")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(failureOf([&] {
                  d->insert(QStringLiteral("Customer"),
                            {{QStringLiteral("C_Number"), 3},
                             {QStringLiteral("C_Note"), QStringLiteral("abcdef")}});
              }),
              3163);
    if (!d->onServer()) {
        Database::open(path(QStringLiteral("t.mdb")))
            ->addField(QStringLiteral("Customer"), {QStringLiteral("C_Extra"), db::FieldType::Long});
        EXPECT_TRUE(customer(1)->contains(QStringLiteral("C_Extra")));
        d->insert(QStringLiteral("Customer"),
                  {{QStringLiteral("C_Number"), 3}, {QStringLiteral("C_Extra"), 7}});
        EXPECT_EQ(customer(3)->value(QStringLiteral("C_Extra")).toInt(), 7);
    }
    const db::Row fourth{{QStringLiteral("C_Number"), 4}, {QStringLiteral("C_Name"), QStringLiteral("D")}};
    {
        db::Transaction tx(*d);
        d->insert(QStringLiteral("Customer"), fourth);
    }
    EXPECT_FALSE(customer(4));
    d->insert(QStringLiteral("Customer"), fourth);
    EXPECT_EQ(customer(4)->value(QStringLiteral("C_Name")).toString(), QStringLiteral("D"));
}

// Held rows and sums reach the tables as the row-by-row statements would have left them: text with
// separators, empty values, dates and Yes/No intact; sums added to the right keys only, an untouched
// field left empty, and nothing sent for a job that drops them unflushed.
// A server takes the last table's rows while the job goes on: a refusal comes with the job's next
// statement, under its number, and the job leaves none of its rows.
TEST_F(DbTest, DeferredRowsARefusedKeyFailsTheJobWithItsNumberAndLeavesNothing)
{
    auto d = fresh();
    d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 7}});
    EXPECT_EQ(failureOf([&] {
                  db::Transaction tx(*d);
                  db::DeferredWrites w(*d);
                  for (const int c : {5, 6, 7})
                      w.insert(QStringLiteral("Customer"), {QStringLiteral("C_Number")}, {c});
                  w.flushRows();
                  d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer"));
                  tx.commit();
              }),
              3022);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 1);
}

// Reads by the hundred keys find for each key what a read of that key alone finds, across the
// statements the keys are spread over: texts as the engine compares them (any letter case), the place
// of each key, nothing for a key no row has or an empty one; a key given twice is read once.
TEST_F(DbTest, BatchReadsFindEveryKeysRowsAsOneReadOfItWould)
{
    auto d = fresh();
    d->createTable(db::TableDef{
        QStringLiteral("Xref"),
        {{QStringLiteral("Item"), db::FieldType::Long},
         {QStringLiteral("Vendor"), db::FieldType::Long},
         {QStringLiteral("Code"), db::FieldType::Text, 20}},
        {db::IndexDef{QStringLiteral("VendorCode"), {QStringLiteral("Vendor"), QStringLiteral("Code")}}}});
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 1300; ++i)
        rows.push_back({i, 12, QStringLiteral("Code%1").arg(i)});
    rows.push_back({5000, 30, QStringLiteral("Code7")}); // another vendor's
    d->insertMany(QStringLiteral("Xref"),
                  {QStringLiteral("Item"), QStringLiteral("Vendor"), QStringLiteral("Code")}, rows);
    // Key i asks for vendor 12 and code i, written in capitals; every tenth names no row.
    std::vector<QVariantList> keys;
    for (int i = 1; i <= 1203; ++i)
        keys.push_back({12, i % 10 == 0 ? QStringLiteral("NONE%1").arg(i) : QStringLiteral("CODE%1").arg(i)});
    keys.push_back({12, QVariant(QMetaType::fromType<QString>())});
    std::vector<int> found(keys.size(), 0);
    int rowsSeen = 0;
    db::forEachRowOfKeys(
        *d,
        QStringLiteral("SELECT k.column1, (SELECT x.Item FROM Xref x WHERE x.Vendor = k.column2 "
                       "AND x.Code = k.column3) AS item FROM %1 AS k"),
        keys, [&](std::size_t place, const db::Row& row) {
            ++rowsSeen;
            found[place] = row.value(QStringLiteral("item")).toInt();
        });
    EXPECT_EQ(rowsSeen, int(keys.size())) << "one row a key, its place its own";
    for (std::size_t i = 0; i < 1203; ++i)
        ASSERT_EQ(found[i], (i + 1) % 10 == 0 ? 0 : int(i + 1)) << "key " << i;
    EXPECT_EQ(found.back(), 0) << "an empty key finds nothing";

    std::vector<QVariant> items;
    for (int i = 1; i <= 1100; ++i)
        items.push_back(i % 700 + 1); // 700 numbers, some twice
    items.push_back(QVariant());
    std::map<int, int> times;
    db::forEachRowIn(*d, QStringLiteral("SELECT Item FROM Xref WHERE Vendor = ? AND Item IN (%1)"), items,
                     [&](const db::Row& row) { ++times[row.value(QStringLiteral("Item")).toInt()]; }, {12});
    EXPECT_EQ(times.size(), 700u);
    EXPECT_TRUE(std::all_of(times.begin(), times.end(), [](const auto& t) { return t.second == 1; }));
}

// Rows set by key a few hundred to a statement end as single updates would leave them: each key's row
// takes its values (the last given of a key given twice), other rows stay, a key no row has changes
// nothing. A value its field refuses fails the whole call before anything is written, with the
// number a single update gives; in the job's transaction a later refusal takes the earlier rows back.
// A batch's column takes its field's type, not that of its first row's value: an amount that reads back
// as a whole number, or a Null, first must not make the fractions after it whole, and a long memo is
// not cut to a text's size.
TEST_F(DbTest, RowsSetByKeyTakeTheirFieldsTypesWhateverTheFirstRowHolds)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Priced"),
                                {{QStringLiteral("Item"), db::FieldType::Long},
                                 {QStringLiteral("Cost"), db::FieldType::Currency},
                                 {QStringLiteral("Weight"), db::FieldType::Double},
                                 {QStringLiteral("Notes"), db::FieldType::Memo}},
                                {db::IndexDef{QStringLiteral("Item"), {QStringLiteral("Item")}, true, true}}});
    d->insertMany(QStringLiteral("Priced"), {QStringLiteral("Item")}, {{1}, {2}, {3}});
    const QString memo(600, QLatin1Char('m'));
    d->updateMany(QStringLiteral("Priced"), QStringLiteral("Item"),
                  {QStringLiteral("Cost"), QStringLiteral("Weight"), QStringLiteral("Notes")},
                  {{1, 10, QVariant(), QStringLiteral("a")},
                   {2, 9.99, 0.25, memo},
                   {3, QVariant(QMetaType::fromType<double>()), 1.5, QVariant()}});
    const auto row = [&](int item) {
        return *d->first(QStringLiteral("SELECT Cost, Weight, Notes FROM Priced WHERE Item = :i"),
                         {{QStringLiteral(":i"), item}});
    };
    EXPECT_DOUBLE_EQ(row(1).value(QStringLiteral("Cost")).toDouble(), 10);
    EXPECT_TRUE(row(1).value(QStringLiteral("Weight")).isNull());
    EXPECT_DOUBLE_EQ(row(2).value(QStringLiteral("Cost")).toDouble(), 9.99);
    EXPECT_DOUBLE_EQ(row(2).value(QStringLiteral("Weight")).toDouble(), 0.25);
    EXPECT_EQ(row(2).value(QStringLiteral("Notes")).toString(), memo);
    EXPECT_TRUE(row(3).value(QStringLiteral("Cost")).isNull());
    EXPECT_DOUBLE_EQ(row(3).value(QStringLiteral("Weight")).toDouble(), 1.5);
}

// A batch leaves a row that holds its values already unwritten (a write of it would fail here), and
// writes every other change as given: a change of letter case alone, a Null for a value and back, 0
// for a Null, a date's time.
TEST_F(DbTest, RowsSetByKeyWriteEveryChangeAndLeaveRowsThatHoldTheirValues)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Noted"),
                                {{QStringLiteral("Item"), db::FieldType::Long},
                                 {QStringLiteral("Note"), db::FieldType::Text, 10},
                                 {QStringLiteral("Qty"), db::FieldType::Double},
                                 {QStringLiteral("Seen"), db::FieldType::Date}},
                                {db::IndexDef{QStringLiteral("Item"), {QStringLiteral("Item")}, true, true}}});
    const QVariant noText(QMetaType::fromType<QString>());
    const QVariant noNumber(QMetaType::fromType<double>());
    const QString day = QStringLiteral("2024-05-01");
    const QString dayAndTime = QStringLiteral("2024-05-01 10:00:00");
    struct Case {
        const char* what;
        QVariant note, qty, seen;         // held
        QVariant newNote, newQty, newSeen; // given
    };
    const std::vector<Case> cases{
        {"the same values", QStringLiteral("abc"), 1.5, day, QStringLiteral("abc"), 1.5, day},
        {"the same Nulls", noText, noNumber, noText, noText, noNumber, noText},
        {"letter case alone", QStringLiteral("abc"), 1.5, day, QStringLiteral("ABC"), 1.5, day},
        {"a Null for a text", QStringLiteral("abc"), 1.5, day, noText, 1.5, day},
        {"a text for a Null", noText, 1.5, day, QStringLiteral("x"), 1.5, day},
        {"0 for a Null", QStringLiteral("abc"), noNumber, day, QStringLiteral("abc"), 0.0, day},
        {"a Null for 0", QStringLiteral("abc"), 0.0, day, QStringLiteral("abc"), noNumber, day},
        {"a fraction", QStringLiteral("abc"), 2.0, day, QStringLiteral("abc"), 2.25, day},
        {"a time to the day", QStringLiteral("abc"), 1.5, day, QStringLiteral("abc"), 1.5, dayAndTime},
    };
    std::vector<QVariantList> held, given;
    for (int i = 0; i < int(cases.size()); ++i) {
        const Case& c = cases[size_t(i)];
        held.push_back({i + 1, c.note, c.qty, c.seen});
        given.push_back({i + 1, c.newNote, c.newQty, c.newSeen});
    }
    const QStringList fields{QStringLiteral("Note"), QStringLiteral("Qty"), QStringLiteral("Seen")};
    d->insertMany(QStringLiteral("Noted"), QStringList{QStringLiteral("Item")} + fields, held);
    test::failWrites(*d, QStringLiteral("Noted"), QStringLiteral("UPDATE"), QStringLiteral("OLD.Item IN (1, 2)"));
    d->updateMany(QStringLiteral("Noted"), QStringLiteral("Item"), fields, given);
    test::allowWrites(*d);
    for (int i = 0; i < int(cases.size()); ++i) {
        const Case& c = cases[size_t(i)];
        const db::Row row = *d->first(QStringLiteral("SELECT Note, Qty, Seen FROM Noted WHERE Item = :i"),
                                      {{QStringLiteral(":i"), i + 1}});
        const QVariant note = row.value(QStringLiteral("Note")), qty = row.value(QStringLiteral("Qty"));
        const QVariant seen = row.value(QStringLiteral("Seen"));
        EXPECT_EQ(note.isNull(), c.newNote.isNull()) << c.what;
        EXPECT_EQ(note.toString(), c.newNote.toString()) << c.what;
        EXPECT_EQ(qty.isNull(), c.newQty.isNull()) << c.what;
        EXPECT_DOUBLE_EQ(qty.toDouble(), c.newQty.toDouble()) << c.what;
        EXPECT_EQ(seen.isNull(), c.newSeen.isNull()) << c.what;
        EXPECT_EQ(seen.toString().left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                  c.newSeen.toString()) << c.what;
    }
}

// Every batch that sets rows by their keys (updateMany, updateRowsOfKeys, the side path, a job's held
// sums) goes by one builder: each column typed by its field (10 first must not make 9.99 after it
// whole), and keys told apart as the table compares them: two texts differing only in case are one
// key (its last row counts; a sum takes both), and the parts of a two-field key never run together
// into another's (a text holding U+001F is no separator).
TEST_F(DbTest, BatchWritesTypeColumnsByTheirFieldsAndTellKeysApartAsTheTableDoes)
{
    auto d = fresh();
    const db::TableDef keyed{
        QStringLiteral("Keyed"),
        {{QStringLiteral("Code"), db::FieldType::Text, 10},
         {QStringLiteral("Part"), db::FieldType::Text, 10},
         {QStringLiteral("Price"), db::FieldType::Currency}},
        {db::IndexDef{
            QStringLiteral("PrimaryKey"), {QStringLiteral("Code"), QStringLiteral("Part")}, true, true}}};
    d->createTable(keyed);
    const QString sidePath = path(QStringLiteral("sideKeyed.mdb"));
    Database::create(sidePath)->createTable(keyed);
    const QString unit = QStringLiteral("\u001f");
    const QStringList keys{QStringLiteral("Code"), QStringLiteral("Part")};
    const QStringList all = keys + QStringList{QStringLiteral("Price")};
    const std::vector<QVariantList> held{
        {QStringLiteral("n1"), QStringLiteral("x"), 0.0},
        {QStringLiteral("n2"), QStringLiteral("x"), 0.0},
        {QStringLiteral("abc"), QStringLiteral("x"), 0.0},
        {QStringLiteral("a") + unit + QStringLiteral("b"), QStringLiteral("c"), 0.0},
        {QStringLiteral("a"), QStringLiteral("b") + unit + QStringLiteral("c"), 0.0}};
    const std::vector<QVariantList> given{
        {QStringLiteral("n1"), QStringLiteral("x"), 10},
        {QStringLiteral("n2"), QStringLiteral("x"), 9.99},
        {QStringLiteral("abc"), QStringLiteral("x"), 1},
        {QStringLiteral("ABC"), QStringLiteral("X"), 2},
        {QStringLiteral("a") + unit + QStringLiteral("b"), QStringLiteral("c"), 3},
        {QStringLiteral("a"), QStringLiteral("b") + unit + QStringLiteral("c"), 4}};
    const auto prices = [&](Database& in) {
        QStringList out;
        for (const QVariantList& row : held)
            out << QString::number(
                in.scalar(QStringLiteral("SELECT Price FROM Keyed WHERE Code = :c AND Part = :p"),
                          {{QStringLiteral(":c"), row[0]}, {QStringLiteral(":p"), row[1]}})
                    .toDouble());
        return out.join(QLatin1Char(' '));
    };
    const QString set = QStringLiteral("10 9.99 2 3 4"), summed = QStringLiteral("10 9.99 3 3 4");
    const std::vector<std::pair<const char*, std::function<QString()>>> cases{
        {"updateMany",
         [&] {
             d->updateMany(QStringLiteral("Keyed"), keys, {QStringLiteral("Price")}, given);
             return set;
         }},
        {"updateRowsOfKeys",
         [&] {
             db::Transaction tx(*d);
             EXPECT_EQ(
                 db::updateRowsOfKeys(*d, QStringLiteral("Keyed"), keys, {QStringLiteral("Price")}, given),
                 5);
             tx.commit();
             return set;
         }},
        {"the held sums of a job",
         [&] {
             db::DeferredWrites w(*d);
             for (const QVariantList& row : given)
                 w.add(QStringLiteral("Keyed"), {{keys[0], row[0]}, {keys[1], row[1]}},
                       QStringLiteral("Price"), row[2].toDouble());
             w.flush();
             return summed;
         }},
        {"sideUpdateRowsOfKeys",
         [&] {
             db::Transaction tx(*d);
             db::sideUpdateRowsOfKeys(*d, sidePath, QStringLiteral("Keyed"), keys, {QStringLiteral("Price")},
                                      given);
             tx.commit();
             EXPECT_TRUE(d->applyOutbox().empty());
             return set;
         }},
    };
    for (const auto& [what, run] : cases) {
        SCOPED_TRACE(what);
        const bool side = QLatin1String(what) == QLatin1String("sideUpdateRowsOfKeys");
        auto sideDb = Database::open(sidePath);
        Database& in = side ? *sideDb : *d;
        in.execute(QStringLiteral("DELETE FROM Keyed"));
        in.insertMany(QStringLiteral("Keyed"), all, held);
        sideDb.reset();
        const QString expected = run();
        if (side) {
            EXPECT_EQ(prices(*Database::open(sidePath)), expected);
        } else {
            EXPECT_EQ(prices(*d), expected);
        }
    }
}

// A text key finds its row as the field compares, without regard to case, on both engines.
TEST_F(DbTest, RowsSetByTextKeyFindThemWhateverTheirCase)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Coded"),
                                {{QStringLiteral("Code"), db::FieldType::Text, 10},
                                 {QStringLiteral("Qty"), db::FieldType::Long}},
                                {db::IndexDef{QStringLiteral("Code"), {QStringLiteral("Code")}, true, true}}});
    d->insertMany(QStringLiteral("Coded"), {QStringLiteral("Code"), QStringLiteral("Qty")},
                  {{QStringLiteral("abc"), 1}, {QStringLiteral("Def"), 1}});
    d->updateMany(QStringLiteral("Coded"), QStringLiteral("Code"), {QStringLiteral("Qty")},
                  {{QStringLiteral("ABC"), 5}, {QStringLiteral("dEF"), 7}});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT Qty FROM Coded WHERE Code = 'abc'")).toInt(), 5);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT Qty FROM Coded WHERE Code = 'def'")).toInt(), 7);
}

// A batch over every row (a stock file: the items named take their counts, every other item 0) ends
// as the rest's statement over every row and the rows set after it, on both engines: of a key given
// twice the last row counts, a key no row has and a Null key set nothing, a row whose key is Null is
// one of the rest, a fraction names the row the update writes, a text key finds its row whatever its
// case (and whatever quotes or backslashes it holds), a field the rest leaves stays.
TEST_F(DbTest, RowsSetOverTheRestEndAsTheRestThenTheRows)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Counted"),
                                {{QStringLiteral("Item"), db::FieldType::Long},
                                 {QStringLiteral("Onhand"), db::FieldType::Double},
                                 {QStringLiteral("Quarter"), db::FieldType::Double}},
                                {}});
    d->createTable(db::TableDef{QStringLiteral("Coded"),
                                {{QStringLiteral("Code"), db::FieldType::Text, 10},
                                 {QStringLiteral("Onhand"), db::FieldType::Double},
                                 {QStringLiteral("Quarter"), db::FieldType::Double}},
                                {}});
    const QVariant none;
    struct Case {
        const char* what;
        QString table, key;
        std::vector<QVariantList> before, set;
        std::map<QString, std::pair<double, double>> after; // by the key's text; "" for a Null key
    };
    const std::vector<Case> cases{
        {"whole-number keys",
         QStringLiteral("Counted"),
         QStringLiteral("Item"),
         {{1, 4.0, 1.0},
          {2, 4.0, 1.0},
          {3, 4.0, 1.0},
          {4, none, 1.0},
          {5, 0.0, 1.0},
          {none, 2.0, 1.0},
          {7, 4.0, 1.0}},
         {{2, 9.0, 8.0}, {3, 0.0, 0.0}, {2, 6.0, 5.0}, {99, 1.0, 1.0}, {none, 3.0, 3.0}, {6.6, 2.0, 2.0}},
         {{QStringLiteral("1"), {0, 1}},
          {QStringLiteral("2"), {6, 5}},
          {QStringLiteral("3"), {0, 0}},
          {QStringLiteral("4"), {0, 1}},
          {QStringLiteral("5"), {0, 1}},
          {QString(), {0, 1}},
          {QStringLiteral("7"), {2, 2}}}},
        {"text keys",
         QStringLiteral("Coded"),
         QStringLiteral("Code"),
         {{QStringLiteral("abc"), 4.0, 1.0},
          {QStringLiteral("Def"), 4.0, 1.0},
          {QStringLiteral("x\"y\\z"), 4.0, 1.0},
          {QStringLiteral("{a,b}"), 4.0, 1.0}},
         {{QStringLiteral("ABC"), 5.0, 2.0}, {QStringLiteral("X\"Y\\Z"), 3.0, 3.0}},
         {{QStringLiteral("abc"), {5, 2}},
          {QStringLiteral("Def"), {0, 1}},
          {QStringLiteral("x\"y\\z"), {3, 3}},
          {QStringLiteral("{a,b}"), {0, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList fields{QStringLiteral("Onhand"), QStringLiteral("Quarter")};
        d->insertMany(c.table, QStringList{c.key} + fields, c.before);
        {
            db::Transaction tx(*d);
            db::updateManyOverRest(
                *d,
                QStringLiteral("UPDATE %1 SET Onhand = 0 WHERE (Onhand IS NULL OR Onhand <> 0)")
                        .arg(c.table) +
                    QStringLiteral("%1"),
                c.table, c.key, fields, c.set);
            tx.commit();
        }
        std::map<QString, std::pair<double, double>> found;
        db::Statement st(*d, QStringLiteral("SELECT %1, Onhand, Quarter FROM %2").arg(c.key, c.table));
        st.exec();
        while (st.next()) {
            const QVariantList v = st.row().values();
            found[v[0].isNull() ? QString() : v[0].toString()] = {v[1].toDouble(), v[2].toDouble()};
        }
        EXPECT_EQ(found, c.after);
    }
}

// A server takes many rows as one copy: an empty value must land as a single insert lands it there and
// on SQLite (no value), an empty text as an empty text.
TEST_F(DbTest, RowsInsertedTogetherHoldNoValueWhereASingleInsertHoldsNone)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Kept"),
                                {{QStringLiteral("Id"), db::FieldType::Long},
                                 {QStringLiteral("Note"), db::FieldType::Text, 10},
                                 {QStringLiteral("Memo"), db::FieldType::Memo},
                                 {QStringLiteral("Seen"), db::FieldType::Date},
                                 {QStringLiteral("Qty"), db::FieldType::Double}},
                                {}});
    const QStringList fields{QStringLiteral("Id"), QStringLiteral("Note"), QStringLiteral("Memo"),
                             QStringLiteral("Seen"), QStringLiteral("Qty")};
    const std::vector<QVariantList> rows{
        {1, QString(), QString(), QDate(), QVariant()},
        {2, QStringLiteral(""), QStringLiteral(""), QVariant(), 0.0},
        {3, QVariant(QMetaType(QMetaType::QString)), QByteArray(), QDateTime(), QVariant()},
    };
    d->insertMany(QStringLiteral("Kept"), fields, rows);
    for (const QVariantList& r : rows) {
        db::Row one;
        for (int i = 0; i < fields.size(); ++i)
            one.set(fields[i], i == 0 ? QVariant(r[0].toInt() + 10) : r[i]);
        d->insert(QStringLiteral("Kept"), one);
    }
    const auto shape = [&](int id) {
        const auto row = d->first(QStringLiteral("SELECT * FROM Kept WHERE Id = :i"), {{QStringLiteral(":i"), id}});
        QStringList out;
        for (const QString& f : fields.mid(1)) {
            const QVariant v = row->value(f);
            out << (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull())
                        ? QStringLiteral("null")
                        : QStringLiteral("'%1'").arg(v.toString()));
        }
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(shape(1), QStringLiteral("null null null null"));
    EXPECT_EQ(shape(2), QStringLiteral("'' '' null '0'"));
    for (int id : {1, 2, 3}) EXPECT_EQ(shape(id), shape(id + 10)) << "row " << id;
}

// Rows found by two key fields and a condition of the job's own: on many rows (more than a statement
// takes) each lands as its own UPDATE would, the last of a key counting, and a refusal among them
// leaves every row as it was.
TEST_F(DbTest, RowsSetBySeveralKeysLandAsSingleUpdatesWouldAndARefusalLeavesNone)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Posted"),
                                {{QStringLiteral("Customer"), db::FieldType::Long},
                                 {QStringLiteral("Day"), db::FieldType::Date},
                                 {QStringLiteral("Route"), db::FieldType::Long},
                                 {QStringLiteral("Note"), db::FieldType::Text, 5}},
                                {db::IndexDef{QStringLiteral("Customer"), {QStringLiteral("Customer")}}}});
    std::vector<QVariantList> rows;
    for (int c = 1; c <= 1200; ++c)
        for (const QDate& day : {QDate(2024, 1, 5), QDate(2024, 2, 5)})
            rows.push_back({c, day, 0, QStringLiteral("old")});
    d->insertMany(
        QStringLiteral("Posted"),
        {QStringLiteral("Customer"), QStringLiteral("Day"), QStringLiteral("Route"), QStringLiteral("Note")},
        rows);
    const auto routes = [&] {
        std::map<std::pair<int, QString>, int> r;
        for (const db::Row& row : d->rows(QStringLiteral("SELECT Customer, Day, Route FROM Posted")))
            r[{row.value(QStringLiteral("Customer")).toInt(),
               row.value(QStringLiteral("Day")).toString().left(10)}] =
                row.value(QStringLiteral("Route")).toInt();
        return r;
    };
    std::vector<QVariantList> many;
    for (int c = 1; c <= 1100; ++c)
        many.push_back({c, QDate(2024, 1, 5), c, QStringLiteral("new")});
    many.push_back({4, QDate(2024, 1, 5), -4, QStringLiteral("last")}); // key given again: this one counts
    many.push_back({5, QVariant(), 99, QStringLiteral("null")});        // a key holding Null: nothing
    many.push_back({99999, QDate(2024, 1, 5), 7, QStringLiteral("none")});
    std::vector<QVariantList> tooLong = many;
    tooLong.push_back({1050, QDate(2024, 1, 5), 1, QStringLiteral("sixchr")});
    const struct {
        const char* what;
        const std::vector<QVariantList>& set;
        QString condition;
        int failure, changed;
    } cases[] = {
        {"a field's refusal changes nothing", tooLong, QString(), 3163, 0},
        {"only the rows the condition leaves", many, QStringLiteral("Customer > ? AND Customer <= ?"), 0,
         100},
        {"every key's row", many, QString(), 0, 1100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = routes();
        int changed = 0;
        const int failure = failureOf([&] {
            db::Transaction tx(*d);
            changed = db::updateRowsOfKeys(
                *d, QStringLiteral("Posted"), {QStringLiteral("Customer"), QStringLiteral("Day")},
                {QStringLiteral("Route"), QStringLiteral("Note")}, c.set, c.condition,
                c.condition.isEmpty() ? QVariantList{} : QVariantList{1000, 1100});
            tx.commit();
        });
        EXPECT_EQ(failure, c.failure);
        const auto after = routes();
        if (c.failure) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(changed, c.changed);
        for (const auto& [key, route] : after) {
            const auto& [customer, day] = key;
            const bool set = day == QLatin1String("2024-01-05") && customer <= 1100 &&
                             (!c.condition.isEmpty() ? customer > 1000 : true);
            const int expected = set ? (customer == 4 ? -4 : customer) : before.at(key);
            ASSERT_EQ(route, expected) << customer << " " << day.toStdString();
        }
    }
    EXPECT_EQ(
        d->scalar(QStringLiteral("SELECT Note FROM Posted WHERE Customer = 4 AND Route = -4")).toString(),
        QStringLiteral("last"));
}

TEST_F(DbTest, RowsSetByTwoKeysChangeOnlyTheRowOfBoth)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Lines"),
                                {{QStringLiteral("Ord"), db::FieldType::Long},
                                 {QStringLiteral("Line"), db::FieldType::Long},
                                 {QStringLiteral("Cost"), db::FieldType::Currency}},
                                {db::IndexDef{QStringLiteral("PrimaryKey"),
                                              {QStringLiteral("Ord"), QStringLiteral("Line")},
                                              true,
                                              true}}});
    // More rows than a statement takes; every order's line 1 and line 2 share one of their keys with
    // the other lines set.
    std::vector<QVariantList> rows, set;
    for (int o = 1; o <= 700; ++o)
        for (int l = 1; l <= 2; ++l) rows.push_back({o, l, 1.0});
    const QStringList all{QStringLiteral("Ord"), QStringLiteral("Line"), QStringLiteral("Cost")};
    d->insertMany(QStringLiteral("Lines"), all, rows);
    for (int o = 1; o <= 700; ++o) set.push_back({o, 2, 2.125});
    set.push_back({5, 2, 9.5}); // given again: the last counts
    d->updateMany(QStringLiteral("Lines"), QStringList{QStringLiteral("Ord"), QStringLiteral("Line")},
                  {QStringLiteral("Cost")}, set);
    const auto cost = [&](int o, int l) {
        return d->scalar(QStringLiteral("SELECT Cost FROM Lines WHERE Ord = :o AND Line = :l"),
                         {{QStringLiteral(":o"), o}, {QStringLiteral(":l"), l}})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(cost(1, 2), 2.125);
    EXPECT_DOUBLE_EQ(cost(700, 2), 2.125);
    EXPECT_DOUBLE_EQ(cost(5, 2), 9.5);
    EXPECT_DOUBLE_EQ(cost(6, 1), 1.0);
    const auto count = [&](const char* where) {
        return d->scalar(QStringLiteral("SELECT COUNT(*) FROM Lines WHERE ") + QLatin1String(where)).toInt();
    };
    EXPECT_EQ(count("Line = 1 AND Cost = 1"), 700);
    EXPECT_EQ(count("Line = 2 AND Cost = 2.125"), 699);
}

TEST_F(DbTest, RowsSetByKeyLandAsSingleUpdatesWouldAndARefusalLeavesNone)
{
    auto d = fresh();
    d->createTable(
        db::TableDef{QStringLiteral("Stock"),
                     {{QStringLiteral("Item"), db::FieldType::Long},
                      {QStringLiteral("Onhand"), db::FieldType::Double},
                      {QStringLiteral("Note"), db::FieldType::Text, 5}},
                     {db::IndexDef{QStringLiteral("Item"), {QStringLiteral("Item")}, true, true}}});
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 1200; ++i)
        rows.push_back({i, 1.0, QStringLiteral("old")});
    d->insertMany(QStringLiteral("Stock"),
                  {QStringLiteral("Item"), QStringLiteral("Onhand"), QStringLiteral("Note")}, rows);
    const auto onhand = [&](int item) {
        return d->scalar(QStringLiteral("SELECT Onhand FROM Stock WHERE Item = :i"),
                         {{QStringLiteral(":i"), item}});
    };
    const auto sum = [&] { return d->scalar(QStringLiteral("SELECT SUM(Onhand) FROM Stock")).toDouble(); };
    struct Case {
        const char* what;
        std::vector<QVariantList> set;
        int failure; // 0: none
    };
    std::vector<QVariantList> many;
    for (int i = 2; i <= 1100; i += 2)
        many.push_back({i, 2.5, QStringLiteral("new")});
    many.push_back({4, -3.0, QStringLiteral("last")}); // key 4 again: this one counts
    many.push_back({99999, 7.0, QStringLiteral("none")});
    std::vector<QVariantList> tooLong = many;
    tooLong.push_back({1199, 1.0, QStringLiteral("sixchr")});
    const std::vector<Case> cases{
        {"a field's refusal changes nothing", tooLong, 3163},
        {"every key's row", many, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double before = sum();
        const int failure = failureOf([&] {
            d->updateMany(QStringLiteral("Stock"), QStringLiteral("Item"),
                          {QStringLiteral("Onhand"), QStringLiteral("Note")}, c.set);
        });
        EXPECT_EQ(failure, c.failure);
        if (c.failure) {
            EXPECT_DOUBLE_EQ(sum(), before);
            continue;
        }
        EXPECT_DOUBLE_EQ(onhand(2).toDouble(), 2.5);
        EXPECT_DOUBLE_EQ(onhand(4).toDouble(), -3);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT Note FROM Stock WHERE Item = 4")).toString(),
                  QStringLiteral("last"));
        EXPECT_DOUBLE_EQ(onhand(3).toDouble(), 1);
        EXPECT_DOUBLE_EQ(onhand(1100).toDouble(), 2.5);
        EXPECT_DOUBLE_EQ(onhand(1102).toDouble(), 1);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Stock")).toInt(), 1200);
    }
    // A job's rows of two shapes go in with their own fields; the second shape refused by its key takes
    // the job's first statements back with it.
    const double before = sum();
    EXPECT_EQ(failureOf([&] {
                  db::Transaction tx(*d);
                  d->updateMany(QStringLiteral("Stock"), QStringLiteral("Item"), {QStringLiteral("Onhand")},
                                {{5, 50.0}, {6, 60.0}});
                  db::insertRows(
                      *d, QStringLiteral("Stock"),
                      {db::Row{{QStringLiteral("Item"), 2000}, {QStringLiteral("Onhand"), 1.0}},
                       db::Row{{QStringLiteral("Item"), 2001}, {QStringLiteral("Note"), QStringLiteral("x")}},
                       db::Row{{QStringLiteral("Item"), 2002}, {QStringLiteral("Onhand"), 2.0}},
                       db::Row{{QStringLiteral("Item"), 7}, {QStringLiteral("Note"), QStringLiteral("y")}}});
                  tx.commit();
              }),
              3022);
    EXPECT_DOUBLE_EQ(sum(), before);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Stock")).toInt(), 1200);
    db::insertRows(*d, QStringLiteral("Stock"),
                   {db::Row{{QStringLiteral("Item"), 2000}, {QStringLiteral("Onhand"), 1.0}},
                    db::Row{{QStringLiteral("Item"), 2001}, {QStringLiteral("Note"), QStringLiteral("x")}},
                    db::Row{{QStringLiteral("Item"), 2002}, {QStringLiteral("Onhand"), 2.0}}});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT Note FROM Stock WHERE Item = 2001")).toString(),
              QStringLiteral("x"));
    EXPECT_TRUE(onhand(2001).isNull());
    EXPECT_DOUBLE_EQ(onhand(2002).toDouble(), 2);
}

TEST_F(DbTest, DeferredRowsAndSumsLandAsSingleStatementsWould)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Stock"),
                                {{QStringLiteral("Item"), db::FieldType::Long},
                                 {QStringLiteral("Cat"), db::FieldType::Long},
                                 {QStringLiteral("Onhand"), db::FieldType::Double},
                                 {QStringLiteral("Sales"), db::FieldType::Currency},
                                 {QStringLiteral("Note"), db::FieldType::Text, 40},
                                 {QStringLiteral("Day"), db::FieldType::Date},
                                 {QStringLiteral("Taxable"), db::FieldType::YesNo}},
                                {}});
    const QString odd = QStringLiteral("tab\there\nnew line \\ back 'quote' \"dq\" \\N");
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 1200; ++i) // more than one statement's worth
        rows.push_back({i, i % 3, i == 2 ? QVariant() : QVariant(2.5), 1.25, i == 1 ? odd : QStringLiteral("n%1").arg(i),
                        QDate(2026, 12, 17), i % 2 == 0});
    const QStringList fields{QStringLiteral("Item"), QStringLiteral("Cat"),  QStringLiteral("Onhand"),
                             QStringLiteral("Sales"), QStringLiteral("Note"), QStringLiteral("Day"),
                             QStringLiteral("Taxable")};
    {
        db::Transaction tx(*d);
        d->insertMany(QStringLiteral("Stock"), fields, rows);
        tx.commit();
    }
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Stock")).toInt(), 1200);
    const auto first = d->first(QStringLiteral("SELECT * FROM Stock WHERE Item = 1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value(QStringLiteral("Note")).toString(), odd);
    EXPECT_EQ(first->value(QStringLiteral("Day")).toString(), QStringLiteral("2026-12-17"));
    EXPECT_EQ(first->value(QStringLiteral("Taxable")).toInt(), 0);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT Taxable FROM Stock WHERE Item = 2")).toInt(), -1);
    EXPECT_TRUE(d->scalar(QStringLiteral("SELECT Onhand FROM Stock WHERE Item = 2")).isNull());

    {
        db::DeferredWrites dropped(*d); // a failed job: nothing of it is sent
        dropped.add(QStringLiteral("Stock"), {{QStringLiteral("Item"), 1}, {QStringLiteral("Cat"), 1}},
                    QStringLiteral("Onhand"), 100);
    }
    db::DeferredWrites w(*d);
    const auto key = [](int item, int cat) {
        return db::Row{{QStringLiteral("Item"), item}, {QStringLiteral("Cat"), cat}};
    };
    for (int i = 0; i < 10; ++i) w.add(QStringLiteral("Stock"), key(1, 1), QStringLiteral("Onhand"), -0.5);
    w.add(QStringLiteral("Stock"), key(1, 1), QStringLiteral("Sales"), 0.1);
    w.add(QStringLiteral("Stock"), key(1, 1), QStringLiteral("Sales"), 0.2);
    w.add(QStringLiteral("Stock"), key(2, 2), QStringLiteral("Onhand"), 0);      // empty becomes 0
    w.add(QStringLiteral("Stock"), key(4, 2), QStringLiteral("Sales"), 3);        // wrong category: no row
    w.add(QStringLiteral("Stock"), {{QStringLiteral("Item"), 5}, {QStringLiteral("Cat"), QVariant()}},
          QStringLiteral("Sales"), 3);                                            // an empty key finds no row
    for (int i = 1; i <= 1200; ++i) w.add(QStringLiteral("Stock"), key(i, i % 3), QStringLiteral("Sales"), 1);
    {
        db::Transaction tx(*d);
        w.flush();
        tx.commit();
    }
    EXPECT_TRUE(w.empty());
    EXPECT_DOUBLE_EQ(d->scalar(QStringLiteral("SELECT Onhand FROM Stock WHERE Item = 1")).toDouble(), -2.5);
    EXPECT_DOUBLE_EQ(d->scalar(QStringLiteral("SELECT Sales FROM Stock WHERE Item = 1")).toDouble(), 2.55);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT Onhand FROM Stock WHERE Item = 2")).toDouble(), 0.0);
    EXPECT_FALSE(d->scalar(QStringLiteral("SELECT Onhand FROM Stock WHERE Item = 2")).isNull());
    EXPECT_DOUBLE_EQ(d->scalar(QStringLiteral("SELECT Sales FROM Stock WHERE Item = 4")).toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(d->scalar(QStringLiteral("SELECT Sales FROM Stock WHERE Item = 5")).toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(d->scalar(QStringLiteral("SELECT SUM(Onhand) FROM Stock")).toDouble(), 2.5 * 1198 - 2.5);

    // Rows and removals go on their own when a long job sends them; the sums wait for the whole flush
    // or go by table when asked, once each.
    db::Transaction tx(*d);
    const auto items = [&](const char* where) {
        return d->scalar(QStringLiteral("SELECT COUNT(*) FROM Stock WHERE %1").arg(QLatin1String(where))).toInt();
    };
    w.add(QStringLiteral("Stock"), key(1, 1), QStringLiteral("Sales"), 1);
    w.insert(QStringLiteral("Stock"), {QStringLiteral("Item"), QStringLiteral("Cat")}, {9001, 1});
    w.remove(QStringLiteral("Stock"), QStringLiteral("Item"), 7);
    w.remove(QStringLiteral("Stock"), QStringLiteral("Item"), QVariant()); // removes nothing
    EXPECT_TRUE(w.removes(QStringLiteral("Stock"), 7));
    EXPECT_FALSE(w.removes(QStringLiteral("Stock"), 8));
    EXPECT_EQ(w.heldRows(), 2u);
    w.flushRows();
    EXPECT_EQ(w.heldRows(), 0u);
    EXPECT_FALSE(w.removes(QStringLiteral("Stock"), 7));
    EXPECT_EQ(items("Item = 9001"), 1);
    EXPECT_EQ(items("Item = 7"), 0);
    EXPECT_EQ(items("1 = 1"), 1200);
    EXPECT_DOUBLE_EQ(d->scalar(QStringLiteral("SELECT Sales FROM Stock WHERE Item = 1")).toDouble(), 2.55);
    w.flushSumsOf(QStringLiteral("Stock"));
    EXPECT_DOUBLE_EQ(d->scalar(QStringLiteral("SELECT Sales FROM Stock WHERE Item = 1")).toDouble(), 3.55);
    w.flush();
    EXPECT_DOUBLE_EQ(d->scalar(QStringLiteral("SELECT Sales FROM Stock WHERE Item = 1")).toDouble(), 3.55);
    EXPECT_EQ(items("Item = 9001"), 1);
    tx.commit();
}

// A stamped date field is filled by the database on insert, reads back as stamped, and added to a
// table later leaves the rows already there empty.
TEST_F(DbTest, StampedFieldsAreFilledOnInsert)
{
    auto d = fresh();
    d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}});
    db::FieldDef day{QStringLiteral("Control_Date"), db::FieldType::Date};
    day.stamp = db::Stamp::Date;
    db::FieldDef time{QStringLiteral("Control_Time"), db::FieldType::Date};
    time.stamp = db::Stamp::DateTime;
    d->addField(QStringLiteral("Customer"), day);
    d->addField(QStringLiteral("Customer"), time);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 2}});
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const auto old = d->first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 1"));
    EXPECT_TRUE(old->isNull(QStringLiteral("Control_Date")));
    EXPECT_TRUE(old->isNull(QStringLiteral("Control_Time")));
    const auto added = d->first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 2"));
    const QDateTime stamped = QDateTime::fromString(added->value(QStringLiteral("Control_Time")).toString(),
                                                    QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ASSERT_TRUE(stamped.isValid());
    EXPECT_GE(stamped, before.addSecs(-1));
    EXPECT_LE(stamped, after);
    EXPECT_EQ(added->value(QStringLiteral("Control_Date")).toString(), stamped.date().toString(Qt::ISODate));
    const auto fields = d->fields(QStringLiteral("Customer"));
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1].stamp, db::Stamp::None);
    EXPECT_EQ(fields[2].stamp, db::Stamp::Date);
    EXPECT_EQ(fields[3].stamp, db::Stamp::DateTime);
    EXPECT_TRUE(fields[3].defaultValue.isNull());
}

TEST_F(DbTest, DefinitionsReadBackAsCreated)
{
    auto d = fresh();
    d->addField(QStringLiteral("Customer"), {QStringLiteral("Workstation_ID"), db::FieldType::Long, 0, 0});
    d->createIndex(QStringLiteral("Customer"), {QStringLiteral("ID_Number"), {QStringLiteral("C_Name")}, true});
    const auto fields = d->fields(QStringLiteral("Customer"));
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1].name, QStringLiteral("C_Name"));
    EXPECT_EQ(fields[1].type, db::FieldType::Text);
    EXPECT_EQ(fields[1].size, 40);
    EXPECT_EQ(fields[2].type, db::FieldType::Long);
    EXPECT_EQ(fields[2].defaultValue.toInt(), 0);
    EXPECT_TRUE(d->hasTable(QStringLiteral("Customer")));
    EXPECT_FALSE(d->hasTable(QStringLiteral("customer"))); // exact, as the definition walks compare
    QStringList names;
    for (const auto& ix : d->indexes(QStringLiteral("Customer"))) names << ix.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("ID_Number"), QStringLiteral("PrimaryKey")}));
}

TEST_F(DbTest, TransactionRollsBackUnlessCommittedAndNests)
{
    auto d = fresh();
    {
        db::Transaction tx(*d);
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}});
        {
            db::Transaction inner(*d);
            d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 2}});
        } // inner rolled back
        tx.commit();
    }
    {
        db::Transaction tx(*d);
        d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 3}});
    } // rolled back
    const auto kept = d->rows(QStringLiteral("SELECT C_Number FROM Customer"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].value(QStringLiteral("C_Number")).toInt(), 1);
}

TEST_F(DbTest, SoleUseAndRecordLocksWithinOneProcess)
{
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    {
        auto shared = Database::open(p);
        EXPECT_EQ(failureOf([&] { Database::open(p, OpenMode::Exclusive); }), err::ExclusiveImpossible);
        auto other = Database::open(p);
        auto lock = shared->lockRecord(QStringLiteral("Order_Header"), QStringLiteral("1001"));
        EXPECT_EQ(failureOf([&] { other->lockRecord(QStringLiteral("order_header"), QStringLiteral("1001")); }),
                  err::RecordLocked);
        EXPECT_EQ(failureOf([&] { shared->lockRecord(QStringLiteral("Order_Header"), QStringLiteral("1001")); }),
                  err::RecordLocked);
        auto elsewhere = other->lockRecord(QStringLiteral("Order_Header"), QStringLiteral("1002"));
        lock.release();
        auto again = other->lockRecord(QStringLiteral("Order_Header"), QStringLiteral("1001"));
        EXPECT_TRUE(again.held());
    }
    auto sole = Database::open(p, OpenMode::Exclusive);
    EXPECT_EQ(failureOf([&] { Database::open(p); }), err::FileInUse);
}

// What a closed Database held is free the moment it is closed, on a server too, where the session's
// process ends a moment after the close: sole use right after it, and no lock of the closed session
// left for another workstation to see.
TEST_F(DbTest, WhatAClosedDatabaseHeldIsFreeAtOnce)
{
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    for (int i = 0; i < 5; ++i) {
        Database::open(p).reset();
        EXPECT_EQ(failureOf([&] { Database::open(p, OpenMode::Exclusive); }), 0) << i;
    }
    auto other = Database::open(p);
    if (!other->onServer()) return;
    for (int i = 0; i < 20; ++i) {
        auto mine = Database::open(p);
        const QVariant session = mine->scalar(QStringLiteral("SELECT pg_backend_pid()"));
        mine.reset();
        EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = :p"), {{QStringLiteral(":p"), session}})
                      .toInt(),
                  0)
            << i;
    }
}

TEST_F(DbTest, ATableIsHeldSharedByManyOrAloneByOne)
{
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    auto a = Database::open(p);
    auto b = Database::open(p);
    const auto take = [](Database& d, LockMode mode) {
        return failureOf([&] { d.lockTable(QStringLiteral("Customer"), mode); });
    };
    const auto alone = [&](Database& d) { return take(d, LockMode::Exclusive); };
    const auto shared = [&](Database& d) { return take(d, LockMode::Shared); };
    {
        auto first = a->lockTable(QStringLiteral("Customer"), LockMode::Shared);
        auto second = a->lockTable(QStringLiteral("customer"), LockMode::Shared);
        auto other = b->lockTable(QStringLiteral("Customer"), LockMode::Shared);
        EXPECT_EQ(alone(*b), err::ExclusiveImpossible);
        EXPECT_EQ(alone(*a), err::ExclusiveImpossible); // its own holds count
        other.release();
        first.release();
        EXPECT_EQ(alone(*b), err::ExclusiveImpossible); // the second hold keeps it
        EXPECT_NO_THROW(b->lockRecord(QStringLiteral("Customer"), QStringLiteral("5")));
    }
    {
        auto sole = b->lockTable(QStringLiteral("Customer"), LockMode::Exclusive);
        EXPECT_EQ(shared(*a), err::FileInUse);
        EXPECT_EQ(shared(*b), err::FileInUse);
        EXPECT_EQ(alone(*a), err::ExclusiveImpossible);
    }
    EXPECT_EQ(shared(*a), 0);
    EXPECT_EQ(alone(*a), 0);
}

TEST_F(DbTest, UpdateAndRemoveRefuseAnEmptyKey)
{
    auto d = fresh();
    for (int n : {1, 2}) d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), n}});
    EXPECT_EQ(failureOf([&] { d->update(QStringLiteral("Customer"), {}, {{QStringLiteral("C_Name"), QStringLiteral("X")}}); }),
              err::InvalidArgument);
    EXPECT_EQ(failureOf([&] { d->remove(QStringLiteral("Customer"), {}); }), err::InvalidArgument);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE C_Name IS NULL")).toInt(), 2);
}

// A text longer than its field is refused on either engine with the same 3163 naming the field,
// however the row is written; nothing of the statement is kept. A memo has no limit.
TEST_F(DbTest, ATextLongerThanItsFieldIsRefusedNamingTheField)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Notes"),
                                {{QStringLiteral("N_Number"), db::FieldType::Long},
                                 {QStringLiteral("N_Code"), db::FieldType::Text, 4},
                                 {QStringLiteral("N_Text"), db::FieldType::Memo}},
                                {}});
    d->insert(QStringLiteral("Customer"),
              {{QStringLiteral("C_Number"), 1}, {QStringLiteral("C_Name"), QStringLiteral("A")}});
    const QString fits(40, QLatin1Char('x')), tooLong(41, QLatin1Char('y'));
    const QString name = QStringLiteral("C_Name");
    struct Case {
        const char* how;
        QString field;
        std::function<void()> write;
    };
    const std::vector<Case> cases = {
        {"insert helper", name,
         [&] {
             d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 2}, {name, tooLong}});
         }},
        {"update helper", name,
         [&] {
             d->update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}}, {{name, tooLong}});
         }},
        {"insert of many rows", name,
         [&] {
             d->insertMany(QStringLiteral("Customer"), {QStringLiteral("C_Number"), name},
                           {{3, fits}, {4, tooLong}});
         }},
        {"INSERT with named marks", name,
         [&] {
             d->execute(QStringLiteral("INSERT INTO Customer (C_Number, C_Name) VALUES (:n, :name)"),
                        {{QStringLiteral(":n"), 5}, {QStringLiteral(":name"), tooLong}});
         }},
        {"UPDATE with named marks", name,
         [&] {
             d->execute(QStringLiteral("UPDATE Customer SET c_name = :v WHERE C_Number = :k"),
                        {{QStringLiteral(":v"), tooLong}, {QStringLiteral(":k"), 1}});
         }},
        {"UPDATE of a quoted field", QStringLiteral("N_Code"),
         [&] {
             d->execute(QStringLiteral("INSERT INTO \"notes\" (\"n_number\", \"n_code\") VALUES (1, 'ab')"));
             d->execute(QStringLiteral(
                            "UPDATE \"notes\" SET \"n_text\" = 'a, b', \"n_code\" = :c WHERE N_Number = 1"),
                        {{QStringLiteral(":c"), QStringLiteral("abcde")}});
         }},
        {"INSERT with positional marks", name,
         [&] {
             db::Statement st(*d, QStringLiteral("INSERT INTO Customer (C_Number, C_Name) VALUES (?, ?)"));
             st.bindAt(0, 6).bindAt(1, tooLong).exec();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        try {
            c.write();
            ADD_FAILURE() << "stored";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 3163);
            EXPECT_TRUE(e.description().startsWith(
                QStringLiteral("The field is too small to accept the amount of data you attempted to add.")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(c.field)) << e.description().toStdString();
        }
    }
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 1);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE length(C_Name) > 1")).toInt(), 0);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT N_Code FROM Notes")).toString(), QStringLiteral("ab"));
    // What fits is stored; a memo takes any length.
    d->update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}}, {{name, fits}});
    d->execute(QStringLiteral("UPDATE Notes SET N_Text = :t, N_Code = :c"),
               {{QStringLiteral(":t"), QString(5000, QLatin1Char('m'))},
                {QStringLiteral(":c"), QStringLiteral("abcd")}});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT C_Name FROM Customer")).toString(), fits);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT length(N_Text) FROM Notes")).toInt(), 5000);
}

// A table another connection makes after this one wrote its first rows is held to its fields all
// the same, naming the field.
TEST_F(DbTest, ATableMadeByAnotherConnectionIsHeldToItsFields)
{
    fresh().reset();
    auto d = Database::open(path(QStringLiteral("t.mdb")));
    d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}, {QStringLiteral("C_Name"), QStringLiteral("A")}});
    Database::open(path(QStringLiteral("t.mdb")))
        ->createTable(db::TableDef{QStringLiteral("Later"),
                                   {{QStringLiteral("L_Number"), db::FieldType::Long},
                                    {QStringLiteral("L_Code"), db::FieldType::Text, 3}},
                                   {}});
    try {
        d->insert(QStringLiteral("Later"), {{QStringLiteral("L_Number"), 1}, {QStringLiteral("L_Code"), QStringLiteral("abcd")}});
        ADD_FAILURE() << "stored";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3163);
        EXPECT_TRUE(e.description().contains(QStringLiteral("L_Code"))) << e.description().toStdString();
    }
    d->insert(QStringLiteral("Later"), {{QStringLiteral("L_Number"), 2}, {QStringLiteral("L_Code"), QStringLiteral("abc")}});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT L_Number FROM Later")).toInt(), 2);
}

// A text the write helpers never see (written into the statement by hand, made by an expression, copied
// by INSERT ... SELECT) is held to its field by the column itself, on SQLite as on a server.
TEST_F(DbTest, ATextWrittenPastTheHelpersIsHeldToItsFieldByTheColumn)
{
    auto d = fresh();
    d->createTable(db::TableDef{QStringLiteral("Notes"),
                                {{QStringLiteral("N_Number"), db::FieldType::Long}, {QStringLiteral("N_Text"), db::FieldType::Memo}},
                                {}});
    d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}, {QStringLiteral("C_Name"), QStringLiteral("A")}});
    d->insert(QStringLiteral("Notes"), {{QStringLiteral("N_Number"), 1}, {QStringLiteral("N_Text"), QString(41, QLatin1Char('n'))}});
    const QString tooLong(41, QLatin1Char('y'));
    const struct {
        const char* how;
        QString sql;
        db::Params params;
    } cases[] = {
        {"INSERT with the text in the statement",
         QStringLiteral("INSERT INTO Customer (C_Number, C_Name) VALUES (2, '%1')").arg(tooLong), {}},
        {"UPDATE by an expression", QStringLiteral("UPDATE Customer SET C_Name = C_Name || :x WHERE C_Number = 1"),
         {{QStringLiteral(":x"), QString(40, QLatin1Char('x'))}}},
        {"INSERT ... SELECT", QStringLiteral("INSERT INTO Customer (C_Number, C_Name) SELECT 3, N_Text FROM Notes"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        try {
            d->execute(c.sql, c.params);
            ADD_FAILURE() << "stored";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 3163) << e.description().toStdString();
            // SQLite's check names table and field; a server's type names its size.
            if (!d->onServer()) {
                EXPECT_TRUE(e.description().contains(QStringLiteral("Customer.C_Name"))) << e.description().toStdString();
            }
        }
    }
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 1);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT C_Name FROM Customer")).toString(), QStringLiteral("A"));
    // Forty characters fit, however they come.
    d->execute(QStringLiteral("UPDATE Customer SET C_Name = C_Name || :x WHERE C_Number = 1"),
               {{QStringLiteral(":x"), QString(39, QLatin1Char('x'))}});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT length(C_Name) FROM Customer")).toInt(), 40);
}

// Both engines refuse what the definitions refuse, however the value comes: bound by a write helper,
// bound into a statement, or written into the statement's text by hand.
TEST_F(DbTest, EveryFieldTypeRefusesANullKeyAValueOfAnotherTypeAndOneOutsideItsRange)
{
    auto d = fresh();
    using T = db::FieldType;
    d->createTable(db::TableDef{QStringLiteral("Kinds"),
                                {{QStringLiteral("K_Key"), T::Long},
                                 {QStringLiteral("K_Code"), T::Text, 4},
                                 {QStringLiteral("K_Byte"), T::Byte},
                                 {QStringLiteral("K_Int"), T::Integer},
                                 {QStringLiteral("K_Long"), T::Long},
                                 {QStringLiteral("K_Cur"), T::Currency},
                                 {QStringLiteral("K_Dbl"), T::Double},
                                 {QStringLiteral("K_Sgl"), T::Single},
                                 {QStringLiteral("K_Date"), T::Date},
                                 {QStringLiteral("K_Yes"), T::YesNo},
                                 {QStringLiteral("K_Big"), T::BigInt},
                                 db::FieldDef{QStringLiteral("K_Req"), T::Text, 10, QStringLiteral("r"), true}},
                                {{QStringLiteral("PrimaryKey"), {QStringLiteral("K_Key")}, true, true}}});
    d->insert(QStringLiteral("Kinds"), {{QStringLiteral("K_Key"), 1}});
    const QVariant null{QMetaType::fromType<int>()};
    const struct {
        const char* field;
        QVariant value;
        int number;
    } cases[] = {
        {"K_Key", null, 3058},
        {"K_Key", QStringLiteral("X"), 3464},
        {"K_Code", QStringLiteral("abcde"), 3163},
        {"K_Byte", 256, 3349},
        {"K_Byte", -1, 3349},
        {"K_Byte", QStringLiteral("X"), 3464},
        {"K_Int", 32768, 3349},
        {"K_Int", QStringLiteral("4O"), 3464},
        {"K_Long", 2147483648LL, 3349},
        {"K_Long", QStringLiteral("X"), 3464},
        {"K_Cur", 1e16, 3349},
        {"K_Cur", QStringLiteral("4O"), 3464},
        {"K_Dbl", QStringLiteral("4O"), 3464},
        {"K_Sgl", QStringLiteral("X"), 3464},
        {"K_Date", QStringLiteral("X"), 3464},
        {"K_Date", QStringLiteral("2024-1-5"), 3464},
        {"K_Date", 5, 3464},
        {"K_Yes", 40000, 3349},
        {"K_Yes", QStringLiteral("X"), 3464},
        {"K_Big", QStringLiteral("X"), 3464},
        {"K_Req", null, 3314},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        const std::vector<std::pair<const char*, std::function<void()>>> ways = {
            {"insert helper",
             [&] {
                 db::Row row{{field, c.value}};
                 if (field != QLatin1String("K_Key")) row.set(QStringLiteral("K_Key"), 2);
                 d->insert(QStringLiteral("Kinds"), row);
             }},
            {"update with a mark",
             [&] {
                 d->execute(QStringLiteral("UPDATE Kinds SET %1 = :v WHERE K_Key = 1").arg(field),
                            {{QStringLiteral(":v"), c.value}});
             }},
            {"update written by hand",
             [&] {
                 d->execute(QStringLiteral("UPDATE Kinds SET %1 = %2 WHERE K_Key = 1")
                                .arg(field, Database::literal(c.value)));
             }},
        };
        for (const auto& [how, write] : ways) {
            // A text written into the statement by hand is held by a server's type, not on SQLite.
            if (c.number == 3163 && std::string(how) == "update written by hand" && !d->onServer()) continue;
            SCOPED_TRACE(std::string(c.field) + " " + c.value.toString().toStdString() + " by " + how);
            try {
                write();
                ADD_FAILURE() << "stored";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), c.number) << e.description().toStdString();
                // What the database refuses itself on a server it cannot always name (the server's own
                // refusal of a text for a number names no field).
                if (std::string(how) != "update written by hand" || !d->onServer()) {
                    EXPECT_TRUE(e.description().contains(QStringLiteral("Kinds.") + field) ||
                                (c.number == 3163 && e.description().contains(field)))
                        << e.description().toStdString();
                }
            }
        }
    }
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Kinds")).toInt(), 1);
    // What the fields take goes in as the server would keep it.
    d->update(QStringLiteral("Kinds"), {{QStringLiteral("K_Key"), 1}},
              {{QStringLiteral("K_Int"), 5.5},
               {QStringLiteral("K_Long"), 2.5},
               {QStringLiteral("K_Cur"), QStringLiteral("5")},
               {QStringLiteral("K_Date"), QStringLiteral("2024-01-02 10:11:12")},
               {QStringLiteral("K_Yes"), true},
               {QStringLiteral("K_Byte"), QStringLiteral("255")}});
    const auto row = d->first(QStringLiteral("SELECT * FROM Kinds WHERE K_Key = 1"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("K_Int")).toInt(), 6);
    EXPECT_EQ(row->value(QStringLiteral("K_Long")).toInt(), 3);
    EXPECT_EQ(row->value(QStringLiteral("K_Cur")).toDouble(), 5.0);
    EXPECT_EQ(row->value(QStringLiteral("K_Yes")).toInt(), -1);
    EXPECT_EQ(row->value(QStringLiteral("K_Byte")).toInt(), 255);
    // A field added later holds as much.
    d->addField(QStringLiteral("Kinds"), {QStringLiteral("K_Later"), T::Integer});
    EXPECT_EQ(failureOf([&] { d->execute(QStringLiteral("UPDATE Kinds SET K_Later = 'X'")); }), 3464);
    // One with a default gives it to the rows there and holds its range; a default outside its own
    // range is refused, and the field is not added.
    d->addField(QStringLiteral("Kinds"), {QStringLiteral("K_LaterByte"), T::Byte, 0, 7});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT K_LaterByte FROM Kinds WHERE K_Key = 1")).toInt(), 7);
    EXPECT_EQ(failureOf([&] { d->execute(QStringLiteral("UPDATE Kinds SET K_LaterByte = 300")); }), 3349);
    EXPECT_NE(failureOf([&] { d->addField(QStringLiteral("Kinds"), {QStringLiteral("K_Wide"), T::Byte, 0, 300}); }), 0);
    for (const db::FieldDef& f : d->fields(QStringLiteral("Kinds"))) EXPECT_NE(f.name, QStringLiteral("K_Wide"));
}

// A field added to a table with rows and checks reaches every connection, with its default in the
// rows there and its checks on what comes after, and leaves the file whole; a table of another shape
// (one holding a constraint of its own) takes it as well.
TEST_F(DbTest, AFieldAddedToATableWithChecksReachesEveryConnectionAndLeavesTheFileWhole)
{
    fresh().reset();
    auto d = Database::open(path(QStringLiteral("t.mdb")));
    auto other = Database::open(path(QStringLiteral("t.mdb")));
    for (int n : {1, 2}) d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), n}});
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 2);
    db::FieldDef level{QStringLiteral("C_Level"), db::FieldType::Byte, 0, 3};
    level.required = true;
    d->addField(QStringLiteral("Customer"), level);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT sum(C_Level) FROM Customer")).toInt(), 6);
    other->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 3}});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT C_Level FROM Customer WHERE C_Number = 3")).toInt(), 3);
    for (Database* c : {d.get(), other.get()}) {
        EXPECT_EQ(failureOf([&] {
                      c->update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}}, {{QStringLiteral("C_Level"), 300}});
                  }),
                  3349);
        EXPECT_NE(failureOf([&] { c->execute(QStringLiteral("UPDATE Customer SET C_Level = NULL WHERE C_Number = 1")); }), 0);
    }
    if (!d->onServer()) {
        EXPECT_EQ(failureOf([&] { d->execute(QStringLiteral("UPDATE Customer SET C_Level = 300 WHERE C_Number = 1")); }), 3349);
        EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    d->execute(QStringLiteral("CREATE TABLE \"ruled\" (\"r_number\" INTEGER, CONSTRAINT \"r_positive\" CHECK (\"r_number\" > 0))"));
    d->execute(QStringLiteral("INSERT INTO Ruled (R_Number) VALUES (5)"));
    d->addField(QStringLiteral("Ruled"), {QStringLiteral("R_Extra"), db::FieldType::Long, 0, 1});
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT R_Number + R_Extra FROM Ruled")).toInt(), 6);
    EXPECT_NE(failureOf([&] { d->execute(QStringLiteral("INSERT INTO Ruled (R_Number) VALUES (-1)")); }), 0);
    if (!d->onServer()) {
        EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

// A date field takes only days of the calendar and times of day, however the value comes: the type
// check's pattern alone would take any digits.
TEST_F(DbTest, ADateFieldRefusesADayThatIsNotInTheCalendar)
{
    auto d = fresh();
    using T = db::FieldType;
    d->createTable(db::TableDef{QStringLiteral("Days"),
                                {{QStringLiteral("D_Key"), T::Long}, {QStringLiteral("D_Date"), T::Date}},
                                {{QStringLiteral("PrimaryKey"), {QStringLiteral("D_Key")}, true, true}}});
    d->insert(QStringLiteral("Days"), {{QStringLiteral("D_Key"), 1}});
    d->addField(QStringLiteral("Days"), {QStringLiteral("D_Later"), T::Date});
    const QString impossible[] = {
        QStringLiteral("2026-02-30"), QStringLiteral("2026-13-45"), QStringLiteral("0000-00-00"),
        QStringLiteral("2025-02-29"), QStringLiteral("2100-02-29"), QStringLiteral("2026-04-31"),
        QStringLiteral("2026-00-10"), QStringLiteral("2026-06-00"), QStringLiteral("0000-01-01"),
        QStringLiteral("2026-02-28 24:00:00"), QStringLiteral("2026-02-28 10:60:00"),
        QStringLiteral("2026-02-28 10:00:60"), QStringLiteral("25:00:00"), QStringLiteral("2026-02-30 10:00:00"),
    };
    for (const char* field : {"D_Date", "D_Later"})
        for (const QString& value : impossible) {
            const QString f = QString::fromLatin1(field);
            const std::vector<std::pair<const char*, std::function<void()>>> ways = {
                {"insert helper",
                 [&] { d->insert(QStringLiteral("Days"), {{QStringLiteral("D_Key"), 2}, {f, value}}); }},
                {"update with a mark",
                 [&] {
                     d->execute(QStringLiteral("UPDATE Days SET %1 = :v WHERE D_Key = 1").arg(f),
                                {{QStringLiteral(":v"), value}});
                 }},
                {"update written by hand",
                 [&] {
                     d->execute(QStringLiteral("UPDATE Days SET %1 = %2 WHERE D_Key = 1").arg(f, Database::literal(value)));
                 }},
                {"insert from a select",
                 [&] {
                     d->execute(QStringLiteral("INSERT INTO Days (D_Key, %1) SELECT 3, %2").arg(f, Database::literal(value)));
                 }},
            };
            for (const auto& [how, write] : ways) {
                SCOPED_TRACE(std::string(field) + " " + value.toStdString() + " by " + how);
                try {
                    write();
                    ADD_FAILURE() << "stored";
                } catch (const Error& e) {
                    EXPECT_EQ(e.number(), 3464) << e.description().toStdString();
                    EXPECT_TRUE(e.description().contains(QStringLiteral("Days.") + f)) << e.description().toStdString();
                }
            }
        }
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Days")).toInt(), 1);
    EXPECT_TRUE(d->scalar(QStringLiteral("SELECT D_Date FROM Days")).isNull());
    // The days at the edges of the calendar, and times of day, go in.
    int key = 10;
    for (const QString& value : {QStringLiteral("2024-02-29"), QStringLiteral("2000-02-29"), QStringLiteral("0001-01-01"),
                                 QStringLiteral("9999-12-31 23:59:59"), QStringLiteral("2026-04-30 00:00:00"),
                                 QStringLiteral("23:59:59"), QStringLiteral("00:00:00")}) {
        SCOPED_TRACE(value.toStdString());
        d->insert(QStringLiteral("Days"), {{QStringLiteral("D_Key"), key}, {QStringLiteral("D_Date"), value}});
        d->execute(QStringLiteral("UPDATE Days SET D_Later = %1 WHERE D_Key = %2").arg(Database::literal(value)).arg(key));
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT D_Later FROM Days WHERE D_Key = :k"), {{QStringLiteral(":k"), key}})
                      .toString()
                      .left(value.size()),
                  value);
        ++key;
    }
    d->insert(QStringLiteral("Days"), {{QStringLiteral("D_Key"), 30}, {QStringLiteral("D_Date"), QDate(2024, 2, 29)}});
}

// A row of values the code gives apart, without a Row (bound straight on SQLite), lands as the same
// row given as a Row does, and is refused with the same numbers.
// A row of values the code gives apart, without a Row (bound straight on SQLite), lands as the same
// row given as a Row does, and is refused with the same numbers: in a table whose columns hold their
// checks, and (on SQLite) in one of an older file that declares its types alone.
TEST_F(DbTest, ValuesGivenApartLandAndAreRefusedAsTheSameRowWould)
{
    auto d = fresh();
    using T = db::FieldType;
    using V = db::FieldValue;
    const QStringList fields = {QStringLiteral("K_Key"), QStringLiteral("K_Code"), QStringLiteral("K_Int"),
                                QStringLiteral("K_Long"), QStringLiteral("K_Cur"), QStringLiteral("K_Dbl"),
                                QStringLiteral("K_Date"), QStringLiteral("K_Yes"), QStringLiteral("K_Big")};
    const T types[] = {T::Long, T::Text, T::Integer, T::Long, T::Currency, T::Double, T::Date, T::YesNo, T::BigInt};
    db::TableDef def{QStringLiteral("Kinds"), {}, {{QStringLiteral("PrimaryKey"), {fields[0]}, true, true}}};
    for (int i = 0; i < fields.size(); ++i) def.fields.push_back({fields[i], types[i], i == 1 ? 4 : 0});
    d->createTable(def);
    std::vector<QString> tables = {QStringLiteral("Kinds")};
    if (!d->onServer()) {
        d->execute(QStringLiteral("CREATE TABLE Plain (K_Key INTEGER, K_Code VARCHAR(4), K_Int SMALLINT, "
                                  "K_Long INTEGER, K_Cur CURRENCY, K_Dbl DOUBLE, K_Date DATETIME, K_Yes BIT, "
                                  "K_Big BIGINT)"));
        d->execute(QStringLiteral("CREATE UNIQUE INDEX \"Plain:PrimaryKey\" ON Plain (K_Key)"));
        tables.push_back(QStringLiteral("Plain"));
    }
    const db::RowNames names(fields);
    const QString code = QStringLiteral("ab"), none, tooLong = QStringLiteral("abcde"), text = QStringLiteral("X");
    const QVariant day(QDate(2024, 1, 2));
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        const bool checked = table == QLatin1String("Kinds");
        // The same values through both ways, each under its own key (the second's is 100 higher).
        const auto both = [&](std::vector<V> values) {
            std::vector<int> numbers;
            const auto tried = [&](const std::function<void()>& write) {
                try {
                    write();
                    numbers.push_back(0);
                } catch (const Error& e) {
                    numbers.push_back(e.number());
                }
            };
            tried([&] { d->insertValues(table, names, values.data()); });
            QVariantList list;
            for (const V& v : values) list.push_back(v.toVariant());
            if (!list[0].isNull()) list[0] = list[0].toInt() + 100;
            tried([&] { d->insert(table, names.row(list)); });
            return numbers;
        };
        const std::vector<std::vector<V>> stored = {
            {V(1), V(code), V(7), V(2.5), V(1.25), V(3.5), V(day), V(true), V(qint64(5000000000000LL))},
            {V(2), V(none), V(), V(-3), V(), V(), V(), V(false), V()},
            // Amounts: of four places for their Currency field; in a whole-number field still rounded,
            // and one of more than 15 digits taken to what a Currency field keeps of it.
            {V(3), V(code), V(Currency::fromRaw(12345)), V(Currency::fromRaw(25000)),
             V(Currency::fromRaw(1234567890123456)), V(Currency::fromRaw(-15)), V(), V(true),
             V(Currency::fromRaw(50000))},
            {V(4), V(code), V(), V(Currency::fromRaw(-25000)), V(Currency::fromRaw(-12345)), V(), V(),
             V(false), V()},
        };
        const QString select = QStringLiteral("SELECT * FROM %1 WHERE K_Key = :k").arg(table);
        for (const auto& values : stored) {
            EXPECT_EQ(both(values), (std::vector<int>{0, 0}));
            const int key = values[0].toVariant().toInt();
            const auto given = d->first(select, {{":k", key}});
            const auto asRow = d->first(select, {{":k", key + 100}});
            ASSERT_TRUE(given && asRow);
            for (int i = 1; i < fields.size(); ++i) {
                SCOPED_TRACE(fields[i].toStdString());
                EXPECT_EQ(given->value(fields[i]), asRow->value(fields[i]));
            }
        }
        const auto one = d->first(select, {{":k", 1}});
        EXPECT_EQ(one->value(QStringLiteral("K_Long")).toInt(), 3); // rounded as a server rounds it
        EXPECT_EQ(one->value(QStringLiteral("K_Date")).toString(), QStringLiteral("2024-01-02"));
        EXPECT_EQ(one->value(QStringLiteral("K_Yes")).toInt(), -1);
        EXPECT_TRUE(d->first(select, {{":k", 2}})->isNull(QStringLiteral("K_Code")));
        const auto amounts = d->first(select, {{":k", 3}});
        EXPECT_EQ(amounts->value(QStringLiteral("K_Int")).toInt(), 1);
        EXPECT_EQ(amounts->value(QStringLiteral("K_Long")).toInt(), 3);
        EXPECT_EQ(amounts->value(QStringLiteral("K_Cur")).toDouble(), 123456789012.346);
        EXPECT_EQ(amounts->value(QStringLiteral("K_Big")).toLongLong(), 5);
        EXPECT_EQ(d->first(select, {{":k", 4}})->value(QStringLiteral("K_Cur")).toDouble(), -1.2345);

        const struct {
            int at;
            V value;
            int number;
        } refused[] = {
            {0, V(), 3058},      {1, V(tooLong), 3163}, {2, V(32768), 3349}, {3, V(qint64(2147483648LL)), 3349},
            {2, V(text), 3464}, {5, V(text), 3464},
        };
        int key = 10;
        for (const auto& r : refused) {
            SCOPED_TRACE(fields[r.at].toStdString() + " " + r.value.toVariant().toString().toStdString());
            std::vector<V> values(fields.size());
            values[0] = V(++key);
            values[static_cast<std::size_t>(r.at)] = r.value;
            const auto numbers = both(values);
            EXPECT_EQ(numbers[0], numbers[1]);
            if (checked) { EXPECT_EQ(numbers[0], r.number); }
            if (!checked && r.number != 3058) { EXPECT_NE(numbers[0], 0); } // the helpers hold the rest
        }
        if (checked) {
            EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Kinds")).toInt(),
                      2 * int(stored.size()));
        }
    }
}

TEST_F(DbTest, ATruncatedDatabaseIsReportedAsNotADatabase)
{
    KX_SKIP_ON_SERVER("a server database is no file that can be cut short");
    {
        auto d = fresh();
        db::Transaction tx(*d);
        for (int i = 0; i < 3000; ++i)
            d->insert(QStringLiteral("Customer"),
                      {{QStringLiteral("C_Number"), i}, {QStringLiteral("C_Name"), QStringLiteral("Customer %1").arg(i)}});
        tx.commit();
    }
    QFile f(path(QStringLiteral("t.mdb")));
    ASSERT_GT(f.size(), 16384);
    ASSERT_TRUE(f.resize(f.size() / 3));
    EXPECT_EQ(failureOf([&] {
                  auto d = Database::open(path(QStringLiteral("t.mdb")));
                  d->rows(QStringLiteral("SELECT * FROM Customer ORDER BY C_Name"));
              }),
              err::NotADatabase);
}

TEST_F(DbTest, ARecordLockOutlivesItsDatabaseAndKeepsItsHold)
{
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    auto other = Database::open(p);
    db::RecordLock lock;
    {
        auto mine = Database::open(p);
        lock = mine->lockRecord(QStringLiteral("Order_Header"), QStringLiteral("5"));
    } // the database is gone; the lock still holds what it needs
    EXPECT_EQ(failureOf([&] { other->lockRecord(QStringLiteral("Order_Header"), QStringLiteral("5")); }),
              err::RecordLocked);
    EXPECT_EQ(failureOf([&] { Database::open(p, OpenMode::Exclusive); }), err::ExclusiveImpossible);
    lock.release();
    EXPECT_NO_THROW(other->lockRecord(QStringLiteral("Order_Header"), QStringLiteral("5")));
}

TEST_F(DbTest, SoleUseIsHeldForTheWholeStep)
{
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    int during = 0;
    Database::withSoleUse(p, [&] { during = failureOf([&] { Database::open(p); }); });
    EXPECT_EQ(during, err::FileInUse);
    EXPECT_NO_THROW(Database::open(p));
    auto shared = Database::open(p);
    bool ran = false;
    EXPECT_EQ(failureOf([&] { Database::withSoleUse(p, [&] { ran = true; }); }), err::ExclusiveImpossible);
    EXPECT_FALSE(ran);
}

TEST_F(DbTest, CachedStatementsNestHoldNoReadLockAndForgetOldValues)
{
    fresh().reset();
    auto d = Database::open(path(QStringLiteral("t.mdb")));
    for (int n : {1, 2, 3})
        d->insert(QStringLiteral("Customer"),
                  {{QStringLiteral("C_Number"), n}, {QStringLiteral("C_Name"), QStringLiteral("N%1").arg(n)}});
    // A helper called while a statement of the same text is being stepped gets a statement of its own.
    const QString sql =
        QStringLiteral("SELECT C_Number FROM Customer WHERE C_Number >= :n ORDER BY C_Number");
    QStringList seen;
    {
        db::Statement outer(*d, sql);
        outer.bind(QStringLiteral(":n"), 1).exec();
        while (outer.next()) {
            const int n = outer.value(QStringLiteral("C_Number")).toInt();
            const auto next = d->first(sql, {{QStringLiteral(":n"), n + 1}});
            seen << QStringLiteral("%1:%2").arg(n).arg(
                next ? next->value(QStringLiteral("C_Number")).toInt() : 0);
        }
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1:2"), QStringLiteral("2:3"), QStringLiteral("3:0")}));

    // A name left out at a later call is Null, as with a freshly prepared statement.
    const QString either = QStringLiteral("SELECT count(*) FROM Customer WHERE C_Name = :a OR C_Number = :b");
    EXPECT_EQ(
        d->scalar(either, {{QStringLiteral(":a"), QStringLiteral("n1")}, {QStringLiteral(":b"), 2}}).toInt(), 2);
    EXPECT_EQ(d->scalar(either, {{QStringLiteral(":b"), 3}}).toInt(), 1);

    // first() stops after one row, and its statement is reset: a writer elsewhere and (on SQLite, the
    // one with checkpoints) a full checkpoint are not held up by it.
    ASSERT_TRUE(d->first(sql, {{QStringLiteral(":n"), 1}}));
    auto other = Database::open(path(QStringLiteral("t.mdb")));
    other->setBusyTimeout(1);
    EXPECT_NO_THROW(other->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 4}}));
    if (!other->onServer()) {
        EXPECT_EQ(other->first(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"))->values().value(0).toInt(),
                  0);
    }

    // The cache keeps the most recently used ones only.
    for (int i = 0; i < Database::statementCacheSize + 50; ++i)
        d->scalar(QStringLiteral("SELECT %1 AS n").arg(i));
    EXPECT_LE(d->cachedStatements(), Database::statementCacheSize);
    EXPECT_EQ(d->scalar(sql, {{QStringLiteral(":n"), 4}}).toInt(), 4);
}

TEST_F(DbTest, CompactAndRepairNeedSoleUseAndRepairIsRefusedOnAServer)
{
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    {
        auto shared = Database::open(p);
        EXPECT_EQ(failureOf([&] { Database::compact(p); }), err::ExclusiveImpossible);
    }
    EXPECT_EQ(failureOf([&] { Database::compact(p); }), 0);
    const bool server = Database::open(p)->onServer();
    EXPECT_EQ(failureOf([&] { Database::repair(p); }), server ? err::DatabaseGeneric : 0);
    EXPECT_TRUE(Database::open(p)->hasTable(QStringLiteral("Customer")));
}

// A server notices a killed client's closed connection a moment after the process is gone, and its
// locks go then: the step is tried again for up to five seconds while it fails.
int soonFailureOf(const std::function<void()>& f)
{
    int failure = 0;
    for (int i = 0; i < 100; ++i) {
        failure = failureOf(f);
        if (failure == 0) break;
        QThread::msleep(50);
    }
    return failure;
}

// Starts the helper holding something and waits until it says so.
std::unique_ptr<QProcess> startHolder(const QStringList& args, const QByteArray& says = "ready")
{
    auto proc = std::make_unique<QProcess>();
    proc->start(test::helperProgram(), args);
    EXPECT_TRUE(proc->waitForStarted(5000));
    EXPECT_TRUE(proc->waitForReadyRead(10000));
    EXPECT_EQ(proc->readLine().trimmed(), says);
    return proc;
}

// A workstation whose window opens and closes the database a second time keeps its hold on the file:
// another process closing the database (a second workstation leaving, a plain read) must not take
// away the log the first one is still writing into.
TEST_F(DbTest, AnotherProcessClosingTheDatabaseLeavesAWritersLogInPlace)
{
    KX_SKIP_ON_SERVER("a server keeps its own log");
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    auto writer = startHolder({QStringLiteral("write-rows"), p}, "written");
    const auto plainRead = [&] {
        // As the sqlite3 shell would: its own connection, opened and closed.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        c.setDatabaseName(p);
        EXPECT_TRUE(c.open());
        int n = -1;
        {
            QSqlQuery q(c);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM Customer")) && q.next()) n = q.value(0).toInt();
        }
        c.close();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        return n;
    };
    EXPECT_EQ(plainRead(), 10);
    Database::open(p).reset(); // a second workstation that opens and leaves
    writer->write("go\n");
    ASSERT_TRUE(writer->waitForReadyRead(10000));
    EXPECT_EQ(writer->readLine().trimmed(), QByteArray("written"));
    EXPECT_EQ(plainRead(), 20);
    writer->kill();
    writer->waitForFinished(5000);
    auto after = Database::open(p);
    EXPECT_EQ(after->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 20);
    EXPECT_EQ(after->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(DbTest, CompactionIntoAWorkFileReplacesTheDatabaseOnlyOnceTheCopyIsWhole)
{
    auto d = fresh();
    if (d->onServer()) GTEST_SKIP() << "a server database is compacted in place (compact())";
    for (int i = 1; i <= 50; ++i)
        d->insert(QStringLiteral("Customer"),
                  {{QStringLiteral("C_Number"), i}, {QStringLiteral("C_Name"), QStringLiteral("x")}});
    d.reset();
    const QString p = path(QStringLiteral("t.mdb"));
    const QString work = path(QStringLiteral("db1.mdb"));
    {
        auto shared = Database::open(p);
        EXPECT_EQ(failureOf([&] { Database::compactInto(p, work); }), err::ExclusiveImpossible);
    }
    EXPECT_EQ(failureOf([&] { Database::compactInto(p, work); }), 0);
    EXPECT_FALSE(QFile::exists(work));
    EXPECT_EQ(Database::open(p)->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 50);

    // Stopped once the copy is complete, before it takes the database's place.
    auto proc = startHolder({QStringLiteral("compact-halfway"), p, work}, "halfway");
    proc->kill();
    proc->waitForFinished(5000);
    auto after = Database::open(p);
    EXPECT_EQ(after->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(after->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 50);
    after.reset();
    // The work file left behind is never taken for a finished copy.
    EXPECT_EQ(failureOf([&] { Database::compactInto(p, path(QStringLiteral("DB1.mdb"))); }), 3204);
}

TEST_F(DbTest, ACopyIntoAFileIsAWholeDatabaseAndReplacesOnlyWhenAsked)
{
    auto d = fresh();
    if (d->onServer()) {
        EXPECT_EQ(failureOf([&] { d->copyInto(path(QStringLiteral("copy.mdb"))); }), err::DatabaseGeneric);
        return;
    }
    d->insert(QStringLiteral("Customer"),
              {{QStringLiteral("C_Number"), 1}, {QStringLiteral("C_Name"), QStringLiteral("a")}});
    const QString copy = path(QStringLiteral("copy.mdb"));
    EXPECT_EQ(failureOf([&] { d->copyInto(copy); }), 0);
    EXPECT_EQ(failureOf([&] { d->copyInto(copy); }), 3204);
    d->insert(QStringLiteral("Customer"),
              {{QStringLiteral("C_Number"), 2}, {QStringLiteral("C_Name"), QStringLiteral("b")}});
    EXPECT_EQ(failureOf([&] { d->copyInto(copy, true); }), 0);
    EXPECT_EQ(Database::open(copy)->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 2);
    EXPECT_EQ(failureOf([&] { d->copyInto(path(QStringLiteral("no/such/copy.mdb")), true); }),
              err::PathNotFound);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}).size(), 0);
}

TEST_F(DbTest, AnotherProcessHoldingTheDatabaseBlocksSoleUseAndItsLocksDieWithIt)
{
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    {
        auto holder = startHolder({QStringLiteral("hold-open"), p});
        EXPECT_EQ(failureOf([&] { Database::open(p, OpenMode::Exclusive); }), err::ExclusiveImpossible);
        holder->kill(); // SIGKILL: the holder gets no chance to clean up
        holder->waitForFinished(5000);
    }
    EXPECT_EQ(soonFailureOf([&] { Database::open(p, OpenMode::Exclusive); }), 0);

    auto holder = startHolder({QStringLiteral("hold-record"), p, QStringLiteral("Cust_Receivables"), QStringLiteral("77")});
    auto mine = Database::open(p);
    EXPECT_EQ(failureOf([&] { mine->lockRecord(QStringLiteral("Cust_Receivables"), QStringLiteral("77")); }),
              err::RecordLocked);
    holder->kill();
    holder->waitForFinished(5000);
    EXPECT_EQ(
        soonFailureOf([&] { mine->lockRecord(QStringLiteral("Cust_Receivables"), QStringLiteral("77")); }),
        0);
}

TEST_F(DbTest, TwoConnectionsWriteSideBySide)
{
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    auto a = Database::open(p);
    auto b = Database::open(p);
    for (int i = 0; i < 50; ++i) {
        Database& d = i % 2 ? *a : *b;
        d.insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), i}});
    }
    EXPECT_EQ(a->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 50);
}

// Connections used on threads that end, and closed on another thread than the one that used them,
// keep every value whole, small and large, and
// what grows block by block (a concatenation) comes out whole. On a server the rows alone.
TEST_F(DbTest, ConnectionsOnThreadsThatComeAndGoKeepEveryValueWhole)
{
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    const auto name = [](int n) { return QString(n % 97 + (n % 7 == 0 ? 5000 : 1), QChar(u'a' + n % 26)); };
    std::vector<std::unique_ptr<Database>> handedOver(4);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            auto d = Database::open(p);
            db::Transaction tx(*d);
            for (int i = 0; i < 100; ++i) {
                const int n = t * 1000 + i;
                d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), n},
                                                       {QStringLiteral("C_Name"), name(n).left(40)}});
            }
            tx.commit();
            handedOver[static_cast<std::size_t>(t)] = std::move(d); // closed on the main thread
        }));
        threads.back()->start();
    }
    for (auto& t : threads) ASSERT_TRUE(t->wait(60000));
    threads.clear();
    handedOver.clear();

    auto d = Database::open(p);
    for (const db::Row& r : d->rows(QStringLiteral("SELECT C_Number, C_Name FROM Customer ORDER BY C_Number"))) {
        const int n = r.value(QStringLiteral("C_Number")).toInt();
        EXPECT_EQ(r.value(QStringLiteral("C_Name")).toString(), name(n).left(40)) << n;
    }
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 400);
    if (test::onServer()) return; // the blocks are SQLite's
    // Texts of every length up to past a page, made by the engine and read back.
    for (int length : {1, 15, 16, 17, 1023, 1024, 1025, 4095, 4096, 4097, 70000}) {
        const QVariant made = d->scalar(QStringLiteral("SELECT printf('%.*c', :n, 'x')"),
                                        {{QStringLiteral(":n"), length}});
        EXPECT_EQ(made.toString(), QString(length, QLatin1Char('x'))) << length;
    }
    const QVariant joined =
        d->scalar(QStringLiteral("SELECT length(group_concat(C_Name, '')) FROM Customer"));
    qlonglong expected = 0;
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 100; ++i) expected += name(t * 1000 + i).left(40).size();
    EXPECT_EQ(joined.toLongLong(), expected);
}

TEST_F(DbTest, ASecondWriterGets3260OnceTheBusyTimeIsOver)
{
    fresh().reset();
    const QString p = path(QStringLiteral("t.mdb"));
    auto writer = startHolder({QStringLiteral("hold-write"), p, QStringLiteral("Customer")});
    auto mine = Database::open(p);
    mine->setBusyTimeout(400);
    QElapsedTimer waited;
    waited.start();
    // The row the writer holds: SQLite locks the whole file, a server the key, and both wait.
    EXPECT_EQ(failureOf([&] {
                  mine->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 100000}});
              }),
              err::RecordLocked);
    EXPECT_GE(waited.elapsed(), 350);
    writer->kill();
    writer->waitForFinished(5000);
    mine->setBusyTimeout(15000); // the server ends the killed writer's session a moment later
    EXPECT_NO_THROW(mine->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 100000}}));
    EXPECT_EQ(mine->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 1); // its row never landed
}

TEST_F(DbTest, AWriterKilledHalfwayThroughItsTransactionChangesNothing)
{
    {
        auto d = fresh();
        for (int n : {1, 2, 3})
            d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), n}, {QStringLiteral("C_Name"), QStringLiteral("kept")}});
    }
    const QString p = path(QStringLiteral("t.mdb"));
    auto writer = startHolder({QStringLiteral("fill"), p, QStringLiteral("Customer"), QStringLiteral("10000")}, "halfway");
    writer->kill(); // SIGKILL with 5,000 rows written and not committed
    writer->waitForFinished(5000);
    auto d = Database::open(p);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 3);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE C_Name = 'kept'")).toInt(), 3);
    EXPECT_NO_THROW(d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 100000}}));
}

} // namespace
} // namespace kx
