// What another account of the data folder may put beside a database file, where the engine keeps its
// journal, its log and its shared memory: a link (leading out, or nowhere) or a named pipe. The open
// of a main or a side database refuses it within a bound, naming the file and what it is, and reads or
// writes nothing through it; the files the engine itself leaves there are opened as before.

#include "db/db.h"
#include "support/planted_files.h"
#include "support/test_server.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace kx
{
namespace beside
{

using db::Database;

Error refusedBy(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e;
    }
    return Error(0, QString());
}

void makeDatabase(const QString& path, const QString& name)
{
    auto d = Database::create(path);
    d->createTable(db::TableDef{QStringLiteral("Customer"),
                                {{QStringLiteral("C_Number"), db::FieldType::Long},
                                 {QStringLiteral("C_Name"), db::FieldType::Text, 40}},
                                {{QStringLiteral("PrimaryKey"), {QStringLiteral("C_Number")}, true, true}}});
    d->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}, {QStringLiteral("C_Name"), name}});
}

enum class Reached { Main, SideOpened, SideJoined };

const char* reachedName(Reached r)
{
    switch (r) {
    case Reached::Main:
        return "the main database";
    case Reached::SideOpened:
        return "a side database opened";
    case Reached::SideJoined:
        return "a side database joined to the main one";
    }
    return "";
}

// Reads the customer of a database the way the case reaches it.
QString readThrough(Reached r, const QString& main, const QString& side)
{
    if (r == Reached::SideOpened)
        return Database::open(side)->scalar(QStringLiteral("SELECT C_Name FROM Customer")).toString();
    auto d = Database::open(main);
    if (r == Reached::Main) return d->scalar(QStringLiteral("SELECT C_Name FROM Customer")).toString();
    const QString alias = d->attach(side);
    return d->scalar(QStringLiteral("SELECT C_Name FROM %1.Customer").arg(alias)).toString();
}

TEST(DatabaseBeside, ALinkOrAPipeBesideADatabaseIsRefusedNamingItWithoutWaiting)
{
    KX_SKIP_ON_SERVER("the files beside a database are an SQLite file's");
    const struct {
        test::Planted what;
        const char* told;
    } planted[] = {{test::Planted::LinkOut, "is a link."},
                   {test::Planted::Dangling, "is a link that leads nowhere."},
                   {test::Planted::Fifo, "is a named pipe."}};
    for (const auto& p : planted)
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            for (Reached r : {Reached::Main, Reached::SideOpened, Reached::SideJoined}) {
                SCOPED_TRACE(std::string(test::plantedName(p.what)) + " at " + suffix + " of " +
                             reachedName(r));
                test::PlantedFolders f;
                const QString main = f.data + QStringLiteral("Kestrix.mdb");
                const QString side = f.data + QStringLiteral("KXhist.mdb");
                makeDatabase(main, QStringLiteral("MAIN"));
                makeDatabase(side, QStringLiteral("SIDE"));
                const QString target = (r == Reached::Main ? main : side) + QLatin1String(suffix);
                f.plant(p.what, QString(), QFileInfo(target).fileName());
                Error e(0, QString());
                test::runBounded([&] { e = refusedBy([&] { readThrough(r, main, side); }); },
                                 p.what == test::Planted::Fifo ? target : QString());
                EXPECT_EQ(e.number(), err::PathFileAccess) << e.description().toStdString();
                const QString& text = e.description();
                const QString shown = QFileInfo(QFileInfo(target).path()).canonicalFilePath() +
                                      QLatin1Char('/') + QFileInfo(target).fileName();
                EXPECT_TRUE(text.contains(
                    QStringLiteral("the file beside it, '%1', %2").arg(shown, QLatin1String(p.told))))
                    << text.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("Could not find file"))) << text.toStdString();
                f.expectOutsideUntouched();
                // Taken away, the database opens as before.
                ASSERT_TRUE(QFile::remove(target));
                EXPECT_EQ(readThrough(r, main, side),
                          r == Reached::Main ? QStringLiteral("MAIN") : QStringLiteral("SIDE"));
            }
}

// The engine's own files beside a database are regular files and are opened as ever: the log and
// shared memory of a database another connection has open, and the rollback journal an earlier
// version's file in that mode leaves behind.
TEST(DatabaseBeside, TheEnginesOwnFilesBesideADatabaseAreOpenedAsBefore)
{
    KX_SKIP_ON_SERVER("the files beside a database are an SQLite file's");
    QTemporaryDir dir;
    const QString main = dir.filePath(QStringLiteral("Kestrix.mdb"));
    const QString side = dir.filePath(QStringLiteral("KXhist.mdb"));
    makeDatabase(main, QStringLiteral("MAIN"));
    makeDatabase(side, QStringLiteral("SIDE"));
    {
        auto holding = Database::open(main);
        auto holdingSide = Database::open(side);
        holding->execute(QStringLiteral("UPDATE Customer SET C_Name = 'KEPT' WHERE C_Number = 1"));
        for (const char* suffix : {"-wal", "-shm"}) {
            EXPECT_TRUE(QFileInfo(main + QLatin1String(suffix)).isFile()) << suffix;
            EXPECT_TRUE(QFileInfo(side + QLatin1String(suffix)).isFile()) << suffix;
        }
        for (Reached r : {Reached::Main, Reached::SideOpened, Reached::SideJoined}) {
            SCOPED_TRACE(reachedName(r));
            EXPECT_EQ(readThrough(r, main, side),
                      r == Reached::Main ? QStringLiteral("KEPT") : QStringLiteral("SIDE"));
        }
    }
    // An earlier version's file in rollback-journal mode, with the empty journal a finished write left.
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(side).constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    QFile journal(side + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();
    for (Reached r : {Reached::SideJoined, Reached::SideOpened}) {
        SCOPED_TRACE(reachedName(r));
        EXPECT_EQ(readThrough(r, main, side), QStringLiteral("SIDE"));
    }
    auto d = Database::open(side);
    EXPECT_EQ(d->execute(QStringLiteral("UPDATE Customer SET C_Name = 'NEW' WHERE C_Number = 1")), 1);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT C_Name FROM Customer")).toString(), QStringLiteral("NEW"));
}

} // namespace beside
} // namespace kx
