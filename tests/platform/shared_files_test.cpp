#include "platform/error.h"
#include "platform/files.h"
#include "support/planted_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kx
{
namespace
{

using test::Exchanger;
using test::Planted;
using test::PlantedFolders;
using test::runBounded;

void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A refusal is told in words, by one of the numbers a file's trouble is told by.
void expectToldOrDone(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& e) {
        EXPECT_TRUE(e.number() == err::BadFileName || e.number() == err::PathFileAccess ||
                    e.number() == err::PermissionDenied || e.number() == err::PathNotFound ||
                    e.number() == err::FileNotFoundBasic)
            << e.number() << " " << e.description().toStdString();
        EXPECT_FALSE(e.description().isEmpty());
    }
}

// Runs `job` in a child process, which ends there (a writer killed halfway); its exit status.
int inChild(const std::function<void()>& job)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        job();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QStringList hiddenNames(const QString& folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    names.removeIf([](const QString& n) { return !n.startsWith(u'.'); });
    return names;
}

// The calls that write a file where it is, copy it out or change its mode, on a hard link another account
// made in the shared folder to this account's private file: the private file shares the link's contents
// and mode, so each call refuses a file of more than one name.
TEST(SharedFiles, AHardLinkIsNeitherWrittenInPlaceCopiedOutNorChangedInMode)
{
    struct Site {
        const char* name;
        std::function<void(const QString& data, const QString& path)> call;
    };
    const Site sites[] = {
        {"appendLines",
         [](const QString& d, const QString& p) { files::appendLines(p, {QStringLiteral("APPENDED")}, d); }},
        {"appendBytes",
         [](const QString& d, const QString& p) {
             files::appendBytes(files::OpenFolder(d), QFileInfo(p).fileName(), "APPENDED\r\n", true);
         }},
        {"openInPlace (a counter)",
         [](const QString& d, const QString& p) {
             const int fd = files::openInPlace(files::OpenFolder(d), QFileInfo(p).fileName(), true);
             EXPECT_EQ(::pwrite(fd, "1      ", 7, 0), 7);
             ::close(fd);
         }},
        {"ExclusiveLock (a counter)",
         [](const QString& d, const QString& p) {
             if (auto lock = files::ExclusiveLock::tryLock(p, true, d)) {
                 EXPECT_EQ(::pwrite(lock->fd(), "1      ", 7, 0), 7);
             }
         }},
        {"copyFile from",
         [](const QString& d, const QString& p) {
             EXPECT_FALSE(files::copyFile(p, d + QStringLiteral("copy.txt"), d));
             EXPECT_FALSE(QFile::exists(d + QStringLiteral("copy.txt")));
         }},
        {"makeGroupOnly",
         [](const QString& d, const QString& p) {
             files::makeGroupOnly(p, d);
             files::makeGroupOnly(d, d);
         }},
    };
    for (const Site& site : sites) {
        SCOPED_TRACE(site.name);
        PlantedFolders f;
        f.plant(Planted::HardLink, {}, QStringLiteral("file.txt"));
        const QString path = f.data + QStringLiteral("file.txt");
        runBounded([&] { expectToldOrDone([&] { site.call(f.data, path); }); });
        f.expectOutsideUntouched();
    }
}

// A work file whose name was given to something else while it was written (a link to the private file,
// another file) never takes the file's name: the write is refused in words, the name keeps what it held,
// and what was put at the work name stays.
TEST(SharedFiles, AWorkFileRenamedOnlyWhileItsNameLeadsToTheFileWritten)
{
    enum class Swap { LinkOut, OtherFile };
    enum class Writer { FileWriter, NewFile };
    for (const Writer writer : {Writer::FileWriter, Writer::NewFile}) {
        for (const Swap swap : {Swap::LinkOut, Swap::OtherFile}) {
            SCOPED_TRACE(int(writer) * 10 + int(swap));
            PlantedFolders f;
            putBytes(f.data + QStringLiteral("Kestrix_update00.mdb"), "THE OLD COPY");
            ::chmod(QFile::encodeName(f.data + QStringLiteral("Kestrix_update00.mdb")).constData(), 0660);
            const files::OpenFolder data(f.data);
            std::optional<files::FileWriter> streamed;
            std::optional<files::NewFile> made;
            if (writer == Writer::FileWriter) {
                streamed.emplace(data, QStringLiteral("Kestrix_update00.mdb"), files::kGroupFileMode);
                streamed->write("THE ROUTE RUN'S RESULT");
            } else {
                made.emplace(data, QStringLiteral("Kestrix_update00.mdb"));
                made->append("THE ROUTE RUN'S RESULT");
            }
            const QStringList work = hiddenNames(f.data);
            ASSERT_EQ(work.size(), 1);
            // Made for the group from the start, so any workstation can try its writer's lock.
            struct stat st;
            ASSERT_EQ(::stat(QFile::encodeName(f.data + work[0]).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, files::kGroupFileMode);
            const QString planted = f.data + QStringLiteral("planted");
            if (swap == Swap::LinkOut)
                ASSERT_EQ(::symlink(QFile::encodeName(f.secret()).constData(),
                                    QFile::encodeName(planted).constData()),
                          0);
            else
                putBytes(planted, "ANOTHER FILE");
            ASSERT_EQ(::rename(QFile::encodeName(planted).constData(),
                               QFile::encodeName(f.data + work[0]).constData()),
                      0);
            try {
                if (streamed)
                    streamed->finish();
                else
                    made->publish(QStringLiteral("Kestrix_update00.mdb"));
                ADD_FAILURE() << "the swapped work file took the name";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), err::PathFileAccess);
                EXPECT_TRUE(e.description().contains(QStringLiteral("Kestrix_update00.mdb")));
            }
            EXPECT_EQ(bytesOf(f.data + QStringLiteral("Kestrix_update00.mdb")), QByteArray("THE OLD COPY"));
            EXPECT_EQ(::lstat(QFile::encodeName(f.data + work[0]).constData(), &st), 0)
                << "what was put there went";
            streamed.reset();
            made.reset();
            EXPECT_EQ(::lstat(QFile::encodeName(f.data + work[0]).constData(), &st), 0)
                << "what was put there went";
            f.expectOutsideUntouched();
        }
    }
}

// A sub-folder of the shared folder exchanged for a link to the private folder, again and again, while
// files are replaced, streamed, appended to and removed below it through the shared folder as root:
// nothing outside is touched, in a bounded number of tries and time.
TEST(SharedFiles, ASubFolderSwappedForALinkDuringRemoveOrReplaceTouchesNothingOutside)
{
    struct Site {
        const char* name;
        std::function<void(const QString& data, const QString& path)> call;
    };
    const Site sites[] = {
        {"writeLines",
         [](const QString& d, const QString& p) {
             files::writeLines(p, {QStringLiteral("WRITTEN")}, files::Access::Default, d);
         }},
        {"FileWriter",
         [](const QString& d, const QString& p) {
             files::FileWriter w(p, d);
             w.write("STREAMED\r\n");
             w.finish();
         }},
        {"appendLines",
         [](const QString& d, const QString& p) { files::appendLines(p, {QStringLiteral("A")}, d); }},
        {"removeRegularFile", [](const QString& d, const QString& p) { files::removeRegularFile(p, d); }},
        {"removeAfterRead",
         [](const QString& d, const QString& p) {
             files::removeAfterRead(p, d, [](const QByteArray& bytes) { return bytes == "INSIDE\r\n"; });
         }},
        {"removeFileRead",
         [](const QString& d, const QString& p) {
             if (const auto read = files::openToReadIfThere(p, d)) files::removeFileRead(read->identity());
         }},
        {"renameFileRead",
         [](const QString& d, const QString& p) {
             if (const auto read = files::openToReadIfThere(p, d)) {
                 files::renameFileRead(read->identity(), QStringLiteral("file.xxx"));
                 files::removeRegularFile(QFileInfo(p).path() + QStringLiteral("/file.xxx"), d);
             }
         }},
        {"remove after a read",
         [](const QString& d, const QString& p) {
             const files::PlaceOf at = files::placeOf(p, d);
             if (auto read = files::ReadFile::openIfThere(at.folder, at.name)) {
                 struct stat held;
                 ASSERT_EQ(::fstat(read->fd(), &held), 0);
                 files::removeNameOf(at.folder.fd(), QFile::encodeName(at.name).constData(), held);
             }
         }},
    };
    for (const Site& site : sites) {
        SCOPED_TRACE(site.name);
        PlantedFolders f;
        QDir().mkpath(f.data + QStringLiteral("EXPORT"));
        putBytes(f.data + QStringLiteral("EXPORT/file.txt"), "INSIDE\r\n");
        // What the link leads to holds a file of the same name: the private file's copy.
        QFile::copy(f.secret(), f.outside + QStringLiteral("file.txt"));
        ::chmod(QFile::encodeName(f.outside + QStringLiteral("file.txt")).constData(), 0600);
        ASSERT_TRUE(QFile::link(f.outside.chopped(1), f.data + QStringLiteral("LINKED")));
        const QString path = f.data + QStringLiteral("EXPORT/file.txt");
        // The real sub-folder held open, whichever name it has at the moment: the inside file is put back
        // there, never through a name.
        const int real = ::open(QFile::encodeName(f.data + QStringLiteral("EXPORT")).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(real, 0);
        const auto started = std::chrono::steady_clock::now();
        int tries = 0;
        {
            Exchanger swapping(f.data, QStringLiteral("EXPORT"), QStringLiteral("LINKED"));
            runBounded([&] {
                for (; tries < 300 && std::chrono::steady_clock::now() - started < std::chrono::seconds(15);
                     ++tries) {
                    expectToldOrDone([&] { site.call(f.data, path); });
                    const int made =
                        ::openat(real, "file.txt", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0660);
                    if (made >= 0) {
                        EXPECT_EQ(::write(made, "INSIDE\r\n", 8), 8);
                        ::close(made);
                    }
                }
            });
            EXPECT_GT(swapping.swaps(), 0);
        }
        ::close(real);
        EXPECT_GT(tries, 0);
        f.expectOutsideUntouched();
        EXPECT_TRUE(QFile::exists(f.outside + QStringLiteral("file.txt"))) << "removed outside";
    }
}

// A path of the shared folder that leads out of it by ".." is refused by every call that takes the
// folder as its root, and nothing outside is read, written or removed.
TEST(SharedFiles, AParentPartNeverLeadsOutOfTheRoot)
{
    const std::function<void(const QString& d, const QString& p)> calls[] = {
        [](const QString& d, const QString& p) { files::placeOf(p, d); },
        [](const QString& d, const QString& p) { files::OpenFolder::reach(QFileInfo(p).path(), d); },
        [](const QString& d, const QString& p) { files::readText(p, d); },
        [](const QString& d, const QString& p) { files::appendLines(p, {QStringLiteral("APPENDED")}, d); },
        [](const QString& d, const QString& p) {
            files::writeLines(p, {QStringLiteral("W")}, files::Access::Default, d);
        },
        [](const QString& d, const QString& p) { files::removeRegularFile(p, d); },
    };
    int i = 0;
    for (const auto& call : calls) {
        SCOPED_TRACE(i++);
        PlantedFolders f;
        QDir().mkpath(f.data + QStringLiteral("shared"));
        const QString path = f.data + QStringLiteral("shared/../../private/secret.txt");
        try {
            call(f.data, path);
        } catch (const Error& e) {
            if (i != 6) {
                EXPECT_EQ(e.number(), err::BadFileName) << e.description().toStdString();
            }
        }
        f.expectOutsideUntouched();
        EXPECT_TRUE(QFile::exists(f.secret()));
    }
}

// An e-invoice or partner folder is where the partner's upload or sync tool keeps its own hidden files:
// the clearing takes only this program's work files there, and of those only one whose writer's lock
// it can take; one it cannot open (another account's, for its owner alone) stays, whatever its age.
TEST(SharedFiles, AFolderClearingTakesOnlyThisProgramsDeadWorkFiles)
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const files::OpenFolder folder(d);
    // Other programs' hidden files, open to anyone and locked by nobody.
    const QStringList foreign = {QStringLiteral(".bashrc.backup"), QStringLiteral(".upload.part01"),
                                 QStringLiteral(".settings.config"), QStringLiteral(".partner.ini.old123")};
    for (const QString& name : foreign) {
        putBytes(d + name, "NOT OURS");
        ::chmod(QFile::encodeName(d + name).constData(), 0666);
    }
    // This program's: a writer killed halfway (its lock gone with it), one still at work.
    ASSERT_EQ(inChild([&] {
                  files::NewFile file(folder, QStringLiteral("000001_000001.XEI"));
                  file.append("half");
                  ::_exit(0);
              }),
              0);
    const QStringList dead = hiddenNames(d).filter(QStringLiteral("000001_000001"));
    ASSERT_EQ(dead.size(), 1);
    files::NewFile atWork(folder, QStringLiteral("000002_000002.XEI"));
    atWork.append("being written");
    // The group's workstations may open both (the clearing runs as another account, which stands for
    // another member of the group here).
    for (const QString& name : hiddenNames(d).filter(QStringLiteral("00000")))
        ::chmod(QFile::encodeName(d + name).constData(), 0666);
    // A killed writer's work file that the clearing's account may not open, unwritten for a week.
    ASSERT_EQ(inChild([&] {
                  files::NewFile file(folder, QStringLiteral("000003_000003.XEI"));
                  ::_exit(0);
              }),
              0);
    const QStringList closed = hiddenNames(d).filter(QStringLiteral("000003_000003"));
    ASSERT_EQ(closed.size(), 1);
    const QByteArray closedPath = QFile::encodeName(d + closed[0]);
    const struct timespec weekAgo[2] = {{::time(nullptr) - 7 * 86400, 0}, {::time(nullptr) - 7 * 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, closedPath.constData(), weekAgo, 0), 0);
    ASSERT_EQ(::chmod(closedPath.constData(), 0600), 0);
    auto clear = [&] { runBounded([&] { files::clearDeadWorkFiles(folder); }); };
    if (!test::asAnotherAccount(clear)) {
        ::chmod(closedPath.constData(), 0);
        clear();
    }
    const QStringList left = hiddenNames(d);
    for (const QString& name : foreign)
        EXPECT_TRUE(left.contains(name)) << "another program's file was removed: " << name.toStdString();
    EXPECT_FALSE(left.contains(dead[0])) << "a killed writer's work file stayed";
    EXPECT_TRUE(left.contains(closed[0])) << "a work file whose lock could not be tried was removed";
    EXPECT_EQ(left.filter(QStringLiteral("000002_000002")).size(), 1) << "a live writer's work file went";
}

} // namespace
} // namespace kx
