/*
 * Checks that maintenance::backupFile copies the database file into a second folder, judged by the
 * messages shown and the file left there. CopyWorld adds that folder to the clearing fixture and
 * points the session's altServerPath at it, so the tests and the backup work on the same path. The
 * tests first arrange the database, any earlier copy and the queued answer, then run the backup,
 * and last open the copy as a database or read its raw bytes. Where the database is not a file,
 * they are skipped.
 */
#include "clearing_fixture.h"
#include "maintenance/server_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace kx
{
namespace
{

// The copy to the alternate server is a copy of a database file: a database on a server has none.
struct CopyWorld : test::ClearingWorld {
    QString folder() const { return root() + QStringLiteral("alt/"); }
    QString copyPath() const { return folder() + QStringLiteral("Kestrix_copy.mdb"); }
    CopyWorld()
    {
        // The folder must exist before a copy can be planted or made; QFile does not create
        // missing directories.
        QDir().mkpath(folder());
        session->settings.altServerPath = folder();
    }
    // A copy made earlier, dated as given.
    void oldCopy(const QDateTime& when)
    {
        QFile f(copyPath());
        f.open(QIODevice::WriteOnly);
        f.write("an older copy");
        f.flush(); // else closing writes it and dates it now
        f.setFileTime(when, QFileDevice::FileModificationTime);
    }
    QByteArray copyBytes() const
    {
        QFile f(copyPath());
        f.open(QIODevice::ReadOnly);
        // "an older copy" is 13 bytes long, so an untouched old copy compares equal in full, while
        // a longer file that replaced it is cut to its first 13 bytes and differs.
        return f.readAll().left(13);
    }
};

// GTEST_SKIP returns from the enclosing function, so this belongs directly in a test body; inside
// a loop it ends the whole test, not just one round.
#define SKIP_ON_SERVER(w)                                                                                    \
    if (!maintenance::serverCopyPossible(*(w).session))                                                      \
    GTEST_SKIP() << "the database is on a server, not in a file"

TEST(ServerCopy, CopiesTheDatabaseUnlessACopyOfTheSameDateMayNotBeOverwritten)
{
    const struct {
        const char* what;
        int copyAgeDays; // -1: no copy yet
        bool allowOverwrite;
        // Empty means no answer is queued for that row.
        std::optional<Answer> overwrite;
        bool copied;
        const char* title; // of the last message
    } cases[] = {
        {"no copy yet", -1, false, {}, true, "Copy File"},
        {"an older copy", 2, false, {}, true, "Copy File"},
        {"same date, overwrite not allowed", 0, false, {}, false, "File Not Copied"},
        {"same date, allowed and agreed", 0, true, Answer::Yes, true, "Copy File"},
        {"same date, allowed and declined", 0, true, Answer::No, false, "Overwrite File"},
    };
    for (const auto& c : cases) {
        // A new world for each row keeps messages, answers and copies from reaching the next one.
        CopyWorld w;
        SKIP_ON_SERVER(w);
        w.session->settings.allowSameDayBackupOverwrite = c.allowOverwrite;
        w.main().execute(QStringLiteral("UPDATE Inventory SET Pack = 6")); // the database written today
        // An age of 2 dates the old copy two days back, and 0 dates it now, the same day as the
        // update above.
        if (c.copyAgeDays >= 0) w.oldCopy(QDateTime::currentDateTime().addDays(-c.copyAgeDays));
        if (c.overwrite) w.ui.answer(*c.overwrite);
        maintenance::backupFile(*w.session, {});
        // Must stop the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(w.ui.messages().empty()) << c.what;
        EXPECT_EQ(w.ui.messages().back().title, QString::fromLatin1(c.title)) << c.what;
        if (c.copied) {
            EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("File copy complete.")) << c.what;
            // Counting the rows just set to Pack 6 proves that the copy holds the current data and
            // not the planted text, which is no database.
            auto copy = db::Database::open(w.copyPath());
            EXPECT_EQ(copy->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE Pack = 6")).toInt(),
                      4)
                << c.what;
        } else if (c.copyAgeDays >= 0) {
            EXPECT_EQ(w.copyBytes(), QByteArray("an older copy")) << c.what;
        }
        if (QString::fromLatin1(c.title) == QLatin1String("File Not Copied")) {
            EXPECT_EQ(w.ui.messages().back().text,
                      QStringLiteral("File date matches existing copy ... overwrite not allowed."));
        }
    }
}

TEST(ServerCopy, AMissingFolderIsToldAndNothingIsLeftHalfDone)
{
    CopyWorld w;
    SKIP_ON_SERVER(w);
    // This folder is never created, so the destination is missing.
    w.session->settings.altServerPath = w.root() + QStringLiteral("gone/");
    std::vector<bool> copying;
    maintenance::backupFile(*w.session, [&](bool on) { copying.push_back(on); });
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Copy process failed: Destination path not found."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 76"));
    // The callback must get its false even when the copy fails, or a caller showing a busy state
    // would stay in it.
    EXPECT_EQ(copying, (std::vector<bool>{true, false}));
}

TEST(ServerCopy, TheCopyIsAWholeDatabaseWhileAnotherWorkstationIsWriting)
{
    CopyWorld w;
    SKIP_ON_SERVER(w);
    // The other workstation is halfway through adding rows in one transaction.
    QProcess writer;
    writer.start(test::helperProgram(), {QStringLiteral("fill"), w.mainDbPath(), QStringLiteral("Customer"),
                                         QStringLiteral("2000")});
    ASSERT_TRUE(writer.waitForStarted(5000));
    ASSERT_TRUE(writer.waitForReadyRead(10000));
    // Waiting for this line ensures the writer has reached its midpoint before the backup starts;
    // stopping it only afterwards keeps it running during the copy.
    ASSERT_EQ(writer.readLine().trimmed(), QByteArray("halfway"));
    maintenance::backupFile(*w.session, {});
    test::stop(writer);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("File copy complete."));
    auto copy = db::Database::open(w.copyPath());
    EXPECT_EQ(copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // Rows of the unfinished transaction must not appear in the copy, while the four Inventory
    // rows checked next show that the existing data did.
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE C_Name = 'added'")).toInt(),
              0);
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(), 4);
    // No partial file may remain beside the finished copy.
    EXPECT_TRUE(QDir(w.folder()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
}

} // namespace
} // namespace kx
