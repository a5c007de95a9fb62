#include "platform/error.h"
#include "platform/files.h"
#include "platform/run_folders.h"
#include "support/planted_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string_view>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kx {
namespace {

using test::Exchanger;
using test::Planted;
using test::PlantedFolders;
using test::plantedName;
using test::runBounded;

void replaceFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(Files, PresenceIgnoresCaseAndCountsOnlyNormalFiles)
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    for (const char* name : {"Pick_Prompt.INF", ".hidden.inf", "case_scan_OFF.inf", "Twice.inf", "TWICE.inf",
                             "\xc3\x9c" "bersicht.inf"}) {
        QFile f(d + QString::fromUtf8(name));
        f.open(QIODevice::WriteOnly);
    }
    QDir(d).mkdir(QStringLiteral("folder.inf"));
    // The names read once answer as the folder read at every look-up.
    const files::FolderNames names(d);
    const struct {
        const char* name;
        const char* found; // the file's own name, or nullptr
    } cases[] = {{"pick_prompt.inf", "Pick_Prompt.INF"},
                 {"PICK_PROMPT.INF", "Pick_Prompt.INF"},
                 {".hidden.inf", nullptr},
                 {"folder.inf", nullptr},
                 {"case_scan.inf", nullptr},
                 {"missing.inf", nullptr},
                 {"twice.INF", "TWICE.inf"}, // the first in the order of the names
                 {"\xc3\xbc" "BERSICHT.inf", "\xc3\x9c" "bersicht.inf"},
                 {"", nullptr},
                 {"x/pick_prompt.inf", nullptr}};
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const std::optional<QString> wanted =
            c.found ? std::optional(d + QString::fromUtf8(c.found)) : std::nullopt;
        EXPECT_EQ(files::fileExists(d, name), c.found != nullptr) << c.name;
        EXPECT_EQ(files::findFile(d, name), wanted) << c.name;
        EXPECT_EQ(names.findFile(name), wanted) << c.name;
    }
    EXPECT_EQ(files::findFile(d, QStringLiteral("pick_prompt.inf")), d + QStringLiteral("Pick_Prompt.INF"));
    EXPECT_FALSE(files::fileExists(d + QStringLiteral("nowhere/"), QStringLiteral("x.inf")));
    EXPECT_FALSE(files::FolderNames(d + QStringLiteral("nowhere/")).fileExists(QStringLiteral("x.inf")));
    QStringList listed;
    names.forEachName([&](QByteArrayView n) {
        listed << QFile::decodeName(n.toByteArray());
        return true;
    });
    listed.sort();
    QStringList inFolder = QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    inFolder.sort();
    EXPECT_EQ(listed, inFolder);
}

TEST(Files, CommaItemsReadLikeSequentialInput)
{
    const struct {
        const char* text;
        QStringList items;
    } cases[] = {
        {"Welcome, friends", {QStringLiteral("Welcome"), QStringLiteral("friends")}},
        {"\"Welcome, friends\"\r\nLine two", {QStringLiteral("Welcome, friends"), QStringLiteral("Line two")}},
        {"  DB= C:/x.mdb ,TABLE=Items\r\n", {QStringLiteral("DB= C:/x.mdb"), QStringLiteral("TABLE=Items")}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(files::commaItems(QString::fromLatin1(c.text)), c.items) << c.text;
}

// A text without quotes is cut apart another way than one with them: both keep every empty item and
// line end alike. After a quoted first item the rest reads as it does alone.
TEST(Files, CommaItemsWithoutQuotesKeepEmptyItemsAndLineEndsAsWithThem)
{
    using files::LineEnds;
    const struct {
        const char* text;
        LineEnds ends;
        QStringList items;
    } cases[] = {
        {"1, 2 ,,\n", LineEnds::EndItem, {"1", "2", "", ""}},
        {"1, 2 ,,\n", LineEnds::SkipBlank, {"1", "2", ""}},
        {"a\r\n\r\nb\rc\n", LineEnds::EndItem, {"a", "", "b", "c"}},
        {"a\r\n\r\nb\rc\n", LineEnds::SkipBlank, {"a", "b", "c"}},
        {"a,\r\n ,b", LineEnds::SkipBlank, {"a", "", "b"}},
        {"a,\r\n ,b", LineEnds::EndItem, {"a", "", "", "b"}},
        {"a, ", LineEnds::SkipBlank, {"a", ""}},
        {"a,", LineEnds::SkipBlank, {"a"}},
        {"\t x\t", LineEnds::EndItem, {"x"}},
        {"\n", LineEnds::EndItem, {""}},
        {"\n", LineEnds::SkipBlank, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(files::commaItems(text, c.ends), c.items) << c.text;
        EXPECT_EQ(files::commaItems(QStringLiteral("\"q\",") + text, c.ends), QStringList{"q"} + c.items)
            << c.text;
    }
}

TEST(Files, Cp1252RoundTripsAndLinesEndInCrLf)
{
    const QString text = QStringLiteral("Caf\u00e9 \u20ac5 \u201cquoted\u201d");
    EXPECT_EQ(files::fromCp1252(files::toCp1252(text)), text);
    EXPECT_EQ(files::toCp1252(QStringLiteral("\u20ac")), QByteArray("\x80"));
    // A code Windows-1252 leaves unassigned reads as the same code point, the others as it maps them.
    EXPECT_EQ(files::fromCp1252(QByteArray("a\x81\x9f\xe9\x7f")),
              QStringLiteral("a\u0081\u0178\u00e9\u007f"));
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/out.txt");
    files::writeLinesAsNamed(p, {QStringLiteral("a"), QStringLiteral("b")});
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), QByteArray("a\r\nb\r\n"));
}

TEST(Files, ExclusiveLockRefusesASecondHolder)
{
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/LASTNUMBER_ORDER.INF");
    auto first = files::ExclusiveLock::tryLockAsNamed(p);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(files::ExclusiveLock::tryLockAsNamed(p).has_value());
    first.reset();
    EXPECT_TRUE(files::ExclusiveLock::tryLockAsNamed(p).has_value());
}

// A write that runs out of room (here the process's file-size limit) fails with 61 and leaves the
// old contents and no stray file.
TEST(Files, AFailedReplaceKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/export.txt");
    files::writeLinesAsNamed(p, {QStringLiteral("old line")});
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved;
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    int number = 0;
    try {
        files::writeLinesAsNamed(p, QStringList(500, QStringLiteral("a line that will not fit")));
    } catch (const Error& e) {
        number = e.number();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(number, err::DiskFull);
    EXPECT_EQ(files::readTextAsNamed(p), QStringLiteral("old line\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("export.txt")});

    EXPECT_EQ(0, [&] {
        try {
            files::writeLinesAsNamed(dir.path() + QStringLiteral("/no/such/folder/x.txt"),
                                     {QStringLiteral("x")});
        } catch (const Error& e) {
            return e.number() == err::PathFileAccess ? 0 : e.number();
        }
        return -1;
    }());
}

// A writer killed halfway leaves its hidden work file behind; the next write of the same file takes it
// away, but never the work file of a writer still at work, nor what belongs to another file.
TEST(Files, TheNextWriteRemovesWhatAKilledWriterLeft)
{
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/export.txt");
    auto leave = [&](const char* name) {
        QFile f(dir.path() + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x'));
    };
    leave(".export.txt.a1B2c3"); // its writer is gone
    leave(".export.txt.Zz9Yy8"); // its writer is still at work
    leave(".other.txt.a1B2c3");
    leave(".export.txt.longer1");
    const int live =
        ::open(QFile::encodeName(dir.path() + QStringLiteral("/.export.txt.Zz9Yy8")).constData(), O_RDWR);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX | LOCK_NB), 0);
    files::writeLinesAsNamed(p, {QStringLiteral("new")});
    auto names = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral(".export.txt.Zz9Yy8"), QStringLiteral(".export.txt.longer1"),
                           QStringLiteral(".other.txt.a1B2c3"), QStringLiteral("export.txt")}));
    ::close(live);
    files::writeLinesAsNamed(p, {QStringLiteral("again")});
    EXPECT_EQ(names(), (QStringList{QStringLiteral(".export.txt.longer1"),
                                    QStringLiteral(".other.txt.a1B2c3"), QStringLiteral("export.txt")}));
    EXPECT_EQ(files::readTextAsNamed(p), QStringLiteral("again\r\n"));
}

// A work file is judged dead by its writer's lock alone, never by its age (a workstation's clock tells
// nothing of another's writer, and one set two days ahead took a live writer's file): one this account
// cannot open (another account's, made for its owner alone as an older version made them) cannot be
// tried for that lock and stays, however long unwritten; one that can be opened goes by its lock alone,
// whatever its age. (This replaced a rule that took a closed work file once unwritten for a day.)
TEST(Files, AWorkFileGoesByItsWritersLockAloneNeverByItsAge)
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    // The other account works in the shared folder through the folder held open.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    constexpr long kDay = 24 * 60 * 60;
    const struct {
        const char* name;
        bool closed; // this account (the clearing's) may not open it
        long age;    // seconds since it was last written; negative: ahead of this clock
        bool locked; // its writer is still at work
        bool removed;
    } cases[] = {
        {".a.xei.dead01", true, 2 * kDay, false, false},  {".a.xei.dead02", true, kDay + 60, true, false},
        {".a.xei.live01", true, 0, true, false},          {".a.xei.live02", true, kDay - 600, false, false},
        {".a.xei.ahead1", true, -kDay, false, false},     {".a.xei.open01", false, 2 * kDay, true, false},
        {".a.xei.open02", false, 0, false, true},         {".a.xei.open03", false, 30 * kDay, false, true},
        {".a.xei.ahead2", false, -2 * kDay, false, true},
    };
    std::vector<int> held;
    for (const auto& c : cases) {
        const QByteArray path = QFile::encodeName(d + QString::fromLatin1(c.name));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL, c.closed ? 0600 : 0666);
        ASSERT_GE(fd, 0) << c.name;
        ASSERT_EQ(::write(fd, "ISA*00~", 7), 7);
        ::fchmod(fd, c.closed ? 0600 : 0666);
        const struct timespec times[2] = {{::time(nullptr) - c.age, 0}, {::time(nullptr) - c.age, 0}};
        ASSERT_EQ(::futimens(fd, times), 0);
        if (c.locked) {
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        }
        held.push_back(fd);
    }
    const files::OpenFolder folder(d);
    // The next write of the file clears its work files, as every write does.
    auto clear = [&] {
        runBounded([&] { files::replaceFileIn(folder, QStringLiteral("a.xei"), "ISA*00~"); });
    };
    if (!test::asAnotherAccount(clear)) {
        // Not run by root: a file with no permission at all is as closed as another account's.
        for (const auto& c : cases)
            if (c.closed) ::chmod(QFile::encodeName(d + QString::fromLatin1(c.name)).constData(), 0);
        clear();
    }
    for (const auto& c : cases)
        EXPECT_EQ(!QFileInfo::exists(d + QString::fromLatin1(c.name)), c.removed) << c.name;
    for (const int fd : held)
        ::close(fd);
}

// Under the usual umask 022, files made by the file helpers are for the program's group, and once the
// program has dropped other accounts from its umask at start-up, so is any other file it makes.
TEST(Files, NewFilesAreForTheProgramsGroupWhateverTheUmask)
{
    QTemporaryDir dir;
    const mode_t before = ::umask(022);
    auto mode = [&](const char* name) {
        struct stat st;
        return ::stat(QFile::encodeName(dir.path() + QLatin1Char('/') + QString::fromLatin1(name)).constData(), &st) == 0
                   ? st.st_mode & 0777
                   : 0u;
    };
    files::writeLinesAsNamed(dir.path() + QStringLiteral("/export.txt"), {QStringLiteral("x")});
    files::appendLinesAsNamed(dir.path() + QStringLiteral("/work.log"), {QStringLiteral("x")});
    EXPECT_TRUE(
        files::ExclusiveLock::tryLockAsNamed(dir.path() + QStringLiteral("/COUNTER.INF")).has_value());
    EXPECT_EQ(mode("export.txt"), 0660u);
    EXPECT_EQ(mode("work.log"), 0660u);
    EXPECT_EQ(mode("COUNTER.INF"), 0660u);
    files::keepNewFilesFromOthers();
    {
        QFile other(dir.path() + QStringLiteral("/other.txt"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(mode("other.txt") & 0007, 0u);
    EXPECT_EQ(mode("other.txt") & 0640, 0640u);
    ::umask(before);
}

// The folders and copies the helpers make, and everything the process makes once its start-up has
// set the mask, are 0770 and 0660 whatever umask the program was started with.
TEST(Files, FoldersAndCopiesAreForTheGroupWhateverTheUmask)
{
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077), mode_t(0)}) {
        SCOPED_TRACE(mask);
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        const auto mode = [&](const char* name) {
            struct stat st {
            };
            return ::stat(QFile::encodeName(root + QString::fromLatin1(name)).constData(), &st) == 0 ? st.st_mode & 07777
                                                                                                     : 0u;
        };
        ::chmod(QFile::encodeName(dir.path()).constData(), 0750); // a parent that is there keeps its mode
        const mode_t before = ::umask(mask);
        files::replaceFileAsNamed(root + QStringLiteral("delivered.txt"), "x");
        ::chmod(QFile::encodeName(root + QStringLiteral("delivered.txt")).constData(), 0644);
        EXPECT_TRUE(files::makeFolderAsNamed(root + QStringLiteral("Counters/deeper")));
        EXPECT_TRUE(files::makeFolderAsNamed(root + QStringLiteral("Counters"))); // there already
        EXPECT_TRUE(files::copyFileAsNamed(root + QStringLiteral("delivered.txt"),
                                           root + QStringLiteral("Counters/copy.txt")));
        EXPECT_FALSE(files::copyFileAsNamed(root + QStringLiteral("delivered.txt"),
                                            root + QStringLiteral("Counters/copy.txt")));
        files::keepNewFilesFromOthers();
        QDir().mkdir(root + QStringLiteral("made"));
        {
            QFile other(root + QStringLiteral("made/other.txt"));
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        }
        ::umask(before);
        EXPECT_EQ(mode(""), 0750u);
        EXPECT_EQ(mode("Counters"), 0770u);
        EXPECT_EQ(mode("Counters/deeper"), 0770u);
        EXPECT_EQ(mode("Counters/copy.txt"), 0660u);
        EXPECT_EQ(mode("delivered.txt"), 0644u); // the source is not changed
        EXPECT_EQ(mode("made"), 0770u);
        EXPECT_EQ(mode("made/other.txt"), 0660u);
    }
}

// A process number whose run has ended: a child that has exited. Left unwaited for, it stays a zombie,
// which kill(pid, 0) still finds.
pid_t endedChild(bool waited)
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (waited) {
        ::waitpid(child, nullptr, 0);
    } else {
        // Exited once /proc shows it so; the wait for that is short.
        for (int i = 0; i < 500; ++i) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
            if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ")) break;
            ::usleep(2000);
        }
    }
    return child;
}

// A temporary folder of the test's own, and a folder outside it with a file in it that no clean-up of
// the temporary folder may touch.
struct CleanUpGround {
    CleanUpGround()
    {
        QDir().mkpath(temp);
        QDir().mkpath(outside + QStringLiteral("inner"));
        QFile(kept).open(QIODevice::WriteOnly);
    }
    QTemporaryDir dir;
    const QString temp = dir.filePath(QStringLiteral("tmp")) + QLatin1Char('/');
    const QString outside = dir.filePath(QStringLiteral("outside")) + QLatin1Char('/');
    const QString kept = outside + QStringLiteral("inner/kept.txt");
};

// The folders of runs that have ended go, also of one whose process is a zombie; the folders of live
// runs, of other accounts, and what is no folder stay. What a dead run's folder holds goes as it is: a
// link in it goes as a link, and the folder it leads to keeps all it holds. Only a folder holding the
// mark that names it goes: one of this account's that another account renamed to a dead run's name
// (the temporary folder writable by all and not sticky), a dead run's folder renamed to another dead
// run's name, and a folder an older version made, without any mark, stay with all they hold.
TEST(RunFolders, TheFoldersOfEndedRunsGoWithWhatTheyHoldAndNothingTheyLeadTo)
{
    const CleanUpGround ground;
    const QString& temp = ground.temp;
    const QString& outside = ground.outside;
    ASSERT_TRUE(QFileInfo::exists(ground.kept));
    const pid_t dead = endedChild(true);
    const pid_t zombie = endedChild(false);
    const QString deadRun = QStringLiteral("kx-run-%1-").arg(dead);
    enum Lay { Folder, FolderOfAnother, Link, Unmarked, RenamedRun };
    const struct {
        QString name;
        Lay lay;
        bool gone;
    } cases[] = {
        {deadRun + QStringLiteral("Ab1234"), Folder, true},
        {QStringLiteral("kx-run-%1-Cd5678").arg(zombie), Folder, true},
        {QStringLiteral("kx-run-%1-Ef9012").arg(::getppid()), Folder, false},
        {deadRun + QStringLiteral("Gh3456"), Link, false},
        {deadRun + QStringLiteral("Ij7890"), FolderOfAnother, false},
        {QStringLiteral("kx-other-%1-Kl1234").arg(dead), Folder, false},
        {deadRun + QStringLiteral("Mn5678"), Unmarked, false},
        {deadRun + QStringLiteral("Op9012"), RenamedRun, false},
    };
    for (const auto& c : cases) {
        const QString at = temp + c.name;
        if (c.lay == Link) {
            ASSERT_TRUE(QFile::link(outside, at));
            continue;
        }
        // A run folder as a run made it; or an older version's, or a folder of the account's own
        // elsewhere, renamed here: no mark; or a dead run's folder given another dead run's name.
        if (c.lay == RenamedRun) {
            const QString made = temp + QStringLiteral("kx-run-%1-Qr3456").arg(dead);
            ASSERT_TRUE(QDir().mkpath(made));
            ASSERT_TRUE(files::markRunFolder(made));
            ASSERT_TRUE(QDir().rename(made, at));
        }
        ASSERT_TRUE(QDir().mkpath(at + QStringLiteral("/sub/deeper")));
        if (c.lay != Unmarked && c.lay != RenamedRun) {
            ASSERT_TRUE(files::markRunFolder(at));
        }
        QFile f(at + QStringLiteral("/sub/deeper/copy.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::link(outside, at + QStringLiteral("/sub/toOutside")));
        ASSERT_TRUE(QFile::link(ground.kept, at + QStringLiteral("/toKept")));
        if (c.lay == FolderOfAnother && ::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(at).constData(), 65534, 65534), 0);
        }
    }
    files::removeFoldersOfKilledRuns(temp, QStringLiteral("kx-run"));
    ::waitpid(zombie, nullptr, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Only root can give a folder to another account.
        if (c.lay == FolderOfAnother && ::geteuid() != 0) continue;
        const bool there = QFileInfo(temp + c.name).isSymLink() || QFileInfo::exists(temp + c.name);
        EXPECT_EQ(there, !c.gone);
        if (c.lay == Unmarked || c.lay == RenamedRun) {
            EXPECT_TRUE(QFileInfo::exists(temp + c.name + QStringLiteral("/sub/deeper/copy.mdb")));
        }
    }
    EXPECT_TRUE(QFileInfo::exists(ground.kept));
}

// A folder a run made and left when it was killed holds its mark, and the next run's clean-up takes it.
TEST(RunFolders, TheFolderAKilledRunMadeGoes)
{
    const CleanUpGround ground;
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(ground.temp));
    const pid_t child = ::fork();
    if (child == 0) {
        // Killed before its folder could go.
        const auto folder = files::makeRunFolder(QStringLiteral("kx-run"));
        folder->setAutoRemove(false);
        QFile f(folder->filePath(QStringLiteral("copy.mdb")));
        ::_exit(folder->isValid() && f.open(QIODevice::WriteOnly) ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    qputenv("TMPDIR", before);
    ASSERT_EQ(status, 0);
    const QStringList left = QDir(ground.temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(QStringLiteral("kx-run-%1-").arg(child)));
    EXPECT_EQ(files::readTextAsNamed(ground.temp + left[0] + QStringLiteral("/.kestrix-run")),
              QStringLiteral("Kestrix run folder %1\n").arg(left[0]));
    files::removeFoldersOfKilledRuns(ground.temp, QStringLiteral("kx-run"));
    EXPECT_TRUE(
        QDir(ground.temp).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// Another account that swaps a dead run's folder for a link to a folder elsewhere while the clean-up
// looks at it (the temporary folder being writable by all and not sticky) never has the clean-up remove
// anything there.
TEST(RunFolders, AFolderSwappedForALinkMeanwhileLeavesWhatTheLinkLeadsTo)
{
    const CleanUpGround ground;
    const QString& temp = ground.temp;
    ASSERT_TRUE(QFileInfo::exists(ground.kept));
    const pid_t dead = endedChild(true);
    const QByteArray name = QFile::encodeName(temp + QStringLiteral("kx-run-%1-Swap01").arg(dead));
    const QByteArray aside = QFile::encodeName(temp + QStringLiteral("aside"));
    const QByteArray link = QFile::encodeName(ground.outside);
    std::atomic<bool> done = false;
    // The dead run's folder, laid again each time the clean-up has taken it; meanwhile the other account
    // keeps turning it into a link to outside and back.
    const auto layFolder = [&] {
        ::mkdir(name.constData(), 0700);
        files::markRunFolder(QFile::decodeName(name));
        ::mkdir((name + "/inner").constData(), 0700);
        QFile f(QFile::decodeName(name + "/inner/kept.txt"));
        f.open(QIODevice::WriteOnly);
    };
    std::thread swapper([&] {
        while (!done) {
            if (::rename(name.constData(), aside.constData()) == 0) {
                ::symlink(link.constData(), name.constData());
                std::this_thread::yield();
                ::unlink(name.constData());
                ::rename(aside.constData(), name.constData());
            }
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 2000 && QFileInfo::exists(ground.kept); ++round) {
        struct stat st;
        if (::lstat(name.constData(), &st) != 0 && ::lstat(aside.constData(), &st) != 0) layFolder();
        files::removeFoldersOfKilledRuns(temp, QStringLiteral("kx-run"));
    }
    done = true;
    swapper.join();
    EXPECT_TRUE(QFileInfo::exists(ground.kept));
    EXPECT_TRUE(QDir(ground.outside + QStringLiteral("inner")).exists());
}

TEST(Files, NamesMadeFromValuesStayInTheirFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/edi/");
    QDir().mkpath(folder);
    QTemporaryDir elsewhere;
    // Links inside the folder that lead out of it: their names are plain, the places they name are not,
    // whether there or not (a file written through a dangling link is made where it points).
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder + QStringLiteral("away")));
    ASSERT_TRUE(
        QFile::link(elsewhere.path() + QStringLiteral("/missing.XEI"), folder + QStringLiteral("dangling")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../edi.out"), folder + QStringLiteral("up")));
    // One that stays inside leads nowhere else.
    QDir().mkpath(folder + QStringLiteral("sub"));
    ASSERT_TRUE(QFile::link(QStringLiteral("sub/none.txt"), folder + QStringLiteral("here")));
    const struct {
        QString name;
        bool plain;   // a name part
        bool allowed; // joined without refusal
    } cases[] = {
        {QStringLiteral("810_AB_000001.XEI"), true, true},
        {QStringLiteral("GROUP A"), true, true},
        {QStringLiteral("a.b.txt"), true, true},
        {QStringLiteral("../../escaped_group"), false, false},
        {QStringLiteral("../x.txt"), false, false},
        {QStringLiteral(".."), false, false},
        {QStringLiteral("."), false, false},
        {QStringLiteral(" .. "), false, false},
        {QStringLiteral("ACME..EAST"), true, true},
        {QStringLiteral("Misc..."), true, true},
        {QStringLiteral("Co.. Op"), true, true},
        {QStringLiteral("..hidden"), true, true},
        {QStringLiteral("a/b"), false, false},
        {QStringLiteral("/etc/passwd"), false, false},
        {QStringLiteral("a\\b"), false, false},
        {QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), false, false},
        {QStringLiteral("away"), true, false},
        {QStringLiteral("dangling"), true, false},
        {QStringLiteral("up"), true, false},
        {QStringLiteral("here"), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(files::isNamePart(c.name), c.plain);
        EXPECT_EQ(files::namePartRefusal(QStringLiteral("EDI Group/Folder"), c.name).has_value(), !c.plain);
        if (c.allowed) {
            EXPECT_EQ(files::pathInFolder(folder, c.name), folder + c.name);
            continue;
        }
        try {
            files::pathInFolder(folder, c.name);
            ADD_FAILURE() << "joined";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFileName);
            EXPECT_TRUE(e.description().contains(folder));
        }
    }
    // The folder itself may be given without its slash, and may not exist yet.
    EXPECT_EQ(files::pathInFolder(dir.path() + QStringLiteral("/new"), QStringLiteral("a.txt")),
              dir.path() + QStringLiteral("/new/a.txt"));
    EXPECT_EQ(*files::namePartRefusal(QStringLiteral("EDI Group/Folder"), QStringLiteral("../g")),
              QStringLiteral("The EDI Group/Folder \"../g\" may not be . or .. nor hold /, \\ or a NUL "
                             "character: it becomes part of a file's name, which must stay in its folder."));
}

// The file capability's own calls, by kind, against what another account of the group can put at the
// name of a shared folder's file or at its sub-folder: each refuses in words, finds nothing, or (a whole
// file written anew) replaces what is at the name; nothing outside is read, written, truncated, made or
// changed, and nothing waits on a pipe. Then the same with a link exchanged in and out meanwhile.
struct FileSite {
    const char* name;
    // Called on the file data/<sub>/<name>; returns what it read, if anything.
    std::function<QByteArray(const QString& data, const QString& path)> call;
    bool replaces = false; // a whole file renamed over the name: what was planted there goes
};

std::vector<FileSite> fileSites()
{
    const auto noThrow = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const Error& e) {
            EXPECT_TRUE(e.number() == err::BadFileName || e.number() == err::FileNotFoundBasic ||
                        e.number() == err::PathFileAccess || e.number() == err::PermissionDenied ||
                        e.number() == err::PathNotFound)
                << e.number() << " " << e.description().toStdString();
            EXPECT_FALSE(e.description().isEmpty());
        }
    };
    return {
        {"read: readText",
         [=](const QString& d, const QString& p) {
             QByteArray got;
             noThrow([&] { got = files::toCp1252(files::readText(p, d)); });
             return got;
         }},
        {"read: openToRead",
         [=](const QString& d, const QString& p) {
             QByteArray got;
             noThrow([&] {
                 if (auto f = files::openToReadIfThere(p, d)) got = f->readAll();
             });
             return got;
         }},
        {"read: copyFile from",
         [=](const QString& d, const QString& p) {
             const QString copy = d + QStringLiteral("copy.txt");
             QFile::remove(copy);
             files::copyFile(p, copy, d);
             QFile f(copy);
             return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
         }},
        {"append: appendLines",
         [=](const QString& d, const QString& p) {
             noThrow([&] { files::appendLines(p, {QStringLiteral("APPENDED")}, d); });
             return QByteArray();
         }},
        {"update: counter lock",
         [=](const QString& d, const QString& p) {
             noThrow([&] {
                 if (auto lock = files::ExclusiveLock::tryLock(p, true, d)) {
                     EXPECT_EQ(::pwrite(lock->fd(), "1      ", 7, 0), 7);
                 }
             });
             return QByteArray();
         }},
        {"write: writeLines",
         [=](const QString& d, const QString& p) {
             noThrow([&] { files::writeLines(p, {QStringLiteral("WRITTEN")}, files::Access::Default, d); });
             return QByteArray();
         },
         true},
        {"write: FileWriter",
         [=](const QString& d, const QString& p) {
             noThrow([&] {
                 files::FileWriter w(p, d);
                 w.write("STREAMED\r\n");
                 w.finish();
             });
             return QByteArray();
         },
         true},
        {"write: writeNewFile",
         [=](const QString& d, const QString& p) {
             files::writeNewFile(p, "NEW\r\n", d);
             return QByteArray();
         }},
        {"write: copyFile to",
         [=](const QString& d, const QString& p) {
             replaceFileBytes(d + QStringLiteral("plain.txt"), "PLAIN\r\n");
             files::copyFile(d + QStringLiteral("plain.txt"), p, d);
             return QByteArray();
         }},
        {"list: regularFiles",
         [=](const QString& d, const QString& p) {
             // A listed name is read by name, as the windows that offer it go on to do: what is planted
             // there must not be listed.
             QByteArray got;
             const QString folder = files::withSlash(QFileInfo(p).path());
             for (const QString& name : files::regularFiles(folder, {QStringLiteral("*.TXT")}, d)) {
                 QFile f(folder + name);
                 if (f.open(QIODevice::ReadOnly)) got += f.readAll();
             }
             return got;
         }},
        {"list: subFolders",
         [=](const QString& d, const QString& p) {
             // A listed folder is walked on to its files, as the folder lists that offer it go on to.
             QByteArray got;
             const QString planted = p.mid(d.size()).section(QLatin1Char('/'), 0, 0);
             for (const QString& sub : files::subFolders(files::OpenFolder(d))) {
                 EXPECT_NE(sub, planted) << "what is planted at the name was listed";
                 QFile f(d + sub + QStringLiteral("/file.txt"));
                 if (f.open(QIODevice::ReadOnly)) got += f.readAll();
             }
             return got;
         }},
        {"remove: removeRegularFile",
         [=](const QString& d, const QString& p) {
             // Where a link there leads: a file outside the shared folder must stay. Told by the path
             // found alone, since the name may be exchanged again before a second look.
             const QString behind = QFileInfo(p).canonicalFilePath();
             const bool outside =
                 !behind.isEmpty() && !behind.startsWith(QFileInfo(d).canonicalFilePath() + QLatin1Char('/'));
             files::removeRegularFile(p, d);
             if (outside) {
                 EXPECT_TRUE(QFile::exists(behind)) << "removed through a link";
             }
             return QByteArray();
         }},
        {"mode: makeGroupOnly",
         [=](const QString& d, const QString& p) {
             files::makeGroupOnly(p, d);
             files::makeGroupOnly(QFileInfo(p).path(), d);
             return QByteArray();
         }},
    };
}

TEST(Files, NoCallFollowsALinkOutOrWaitsOnAPipeOfASharedFolder)
{
    for (const FileSite& site : fileSites()) {
        for (const Planted what :
             {Planted::LinkOut, Planted::Dangling, Planted::Fifo, Planted::FolderLinkOut}) {
            SCOPED_TRACE(std::string(site.name) + " x " + plantedName(what));
            PlantedFolders f;
            const QString sub = what == Planted::FolderLinkOut ? QStringLiteral("EXPORT") : QString();
            const QString name = QStringLiteral("file.txt");
            f.plant(what, sub, name);
            const QString path = f.data + (sub.isEmpty() ? QString() : sub + QLatin1Char('/')) + name;
            QByteArray got;
            runBounded([&] { got = site.call(f.data, path); }, path);
            f.expectOutsideUntouched(got);
            struct stat st;
            if (site.replaces && what != Planted::FolderLinkOut) {
                ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
                EXPECT_TRUE(S_ISREG(st.st_mode)) << "the planted name was not replaced";
                EXPECT_EQ(st.st_mode & 07777, files::kGroupFileMode);
            }
        }
    }
}

TEST(Files, NoCallFollowsALinkExchangedInMeanwhile)
{
    for (const FileSite& site : fileSites()) {
        // A listing reads no file: a name it listed while it was a regular file is as good as any. A
        // removal takes the name away, whatever it holds by then (an unlink follows no link), and the
        // first one leaves nothing to exchange.
        const std::string_view kind(site.name);
        if (kind.starts_with("list:") || kind.starts_with("remove:")) continue;
        SCOPED_TRACE(site.name);
        PlantedFolders f;
        const QString name = QStringLiteral("file.txt");
        const QString path = f.data + name;
        replaceFileBytes(path, "INSIDE\r\n");
        ASSERT_TRUE(QFile::link(f.secret(), f.data + QStringLiteral("other.txt")));
        QByteArray got;
        {
            Exchanger swapping(f.data, name, QStringLiteral("other.txt"));
            runBounded([&] {
                // A file written whole is renamed over whatever holds the name, with no look before:
                // fewer rounds of it (each waits for the disk) show as much.
                for (int round = 0; round < (site.replaces ? 200 : 1000); ++round) {
                    got += site.call(f.data, path);
                    // A whole file written over the link took the link away: put one back.
                    struct stat st;
                    if (::lstat(QFile::encodeName(f.data + QStringLiteral("other.txt")).constData(), &st) !=
                            0 ||
                        ::lstat(QFile::encodeName(path).constData(), &st) != 0) {
                        ::unlink(QFile::encodeName(f.data + QStringLiteral("other.txt")).constData());
                        ::symlink(QFile::encodeName(f.secret()).constData(),
                                  QFile::encodeName(f.data + QStringLiteral("other.txt")).constData());
                    }
                }
            });
            EXPECT_GT(swapping.swaps(), 0);
        }

        f.expectOutsideUntouched(got);
    }
}

// A folder link within the folder it was opened from is followed (a group folder kept elsewhere in the
// e-invoice folder, "einvoices" elsewhere in the data folder); one leading out is refused with 52, and
// no sub-folder is made through it.
TEST(Files, AFolderLinkIsFollowedOnlyWithinItsFolder)
{
    PlantedFolders f;
    QDir().mkpath(f.data + QStringLiteral("kept/inner"));
    replaceFileBytes(f.data + QStringLiteral("kept/inner/a.txt"), "A\r\n");
    ASSERT_TRUE(QFile::link(f.data + QStringLiteral("kept"), f.data + QStringLiteral("absolute")));
    ASSERT_TRUE(QFile::link(QStringLiteral("kept/inner"), f.data + QStringLiteral("relative")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../data/kept"), f.data + QStringLiteral("roundabout")));
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), f.data + QStringLiteral("up")));
    ASSERT_TRUE(QFile::link(f.outside, f.data + QStringLiteral("out")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop"), f.data + QStringLiteral("loop")));
    ASSERT_TRUE(QFile::link(f.outside + QStringLiteral("gone"), f.data + QStringLiteral("dangling")));
    ASSERT_TRUE(QFile::link(QStringLiteral("kept/inner/a.txt"), f.data + QStringLiteral("file")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.data + QStringLiteral("pipe")).constData(), 0660), 0);
    QDir().mkpath(f.data + QStringLiteral(".hidden"));
    const files::OpenFolder data(f.data);
    // A folder list offers the folders within: its own and the links that lead to one inside.
    QStringList listed;
    runBounded([&] { listed = files::subFolders(data); }, f.data + QStringLiteral("pipe"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("absolute"), QStringLiteral("kept"),
                                   QStringLiteral("relative"), QStringLiteral("roundabout")}));
    const struct {
        const char* relative;
        int error; // 0: followed
    } cases[] = {{"absolute/inner", 0},         {"relative", 0},
                 {"roundabout/inner", 0},       {"kept/../kept/inner", 0},
                 {"up", err::BadFileName},      {"out", err::BadFileName},
                 {"loop", err::BadFileName},    {"kept/../../private", err::BadFileName},
                 {"missing", err::PathNotFound}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        try {
            const files::OpenFolder inner = data.under(QString::fromLatin1(c.relative));
            EXPECT_EQ(c.error, 0);
            EXPECT_EQ(files::ReadFile::open(inner, QStringLiteral("a.txt")).readAll(), QByteArray("A\r\n"));
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.error) << e.description().toStdString();
        }
    }
    EXPECT_NO_THROW(data.inner(QStringLiteral("absolute")));
    EXPECT_THROW(data.inner(QStringLiteral("out"), true), Error);
    EXPECT_FALSE(files::makeFolder(f.data + QStringLiteral("out/PDF"), f.data));
    EXPECT_TRUE(files::makeFolder(f.data + QStringLiteral("EXPORT/PDF"), f.data));
    EXPECT_TRUE(QFileInfo(f.data + QStringLiteral("EXPORT/PDF")).isDir());
    // The configured folder itself may be a link.
    ASSERT_TRUE(QFile::link(f.data.chopped(1), f.outside + QStringLiteral("configured")));
    EXPECT_EQ(files::readText(f.outside + QStringLiteral("configured/absolute/inner/a.txt"),
                              f.outside + QStringLiteral("configured")),
              QStringLiteral("A\r\n"));
    ::unlink(QFile::encodeName(f.outside + QStringLiteral("configured")).constData());
    f.expectOutsideUntouched();
}

// The mode of a file written anew comes only from this account's own file of that name, and only its
// permission bits; the listing of a shared folder gives its regular files alone.
TEST(Files, AReplacedFileTakesNoModeFromAFilePlantedAtItsName)
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    replaceFileBytes(d + QStringLiteral("own.txt"), "x");
    ::chmod(QFile::encodeName(d + QStringLiteral("own.txt")).constData(), 06640);
    files::writeLinesAsNamed(d + QStringLiteral("own.txt"), {QStringLiteral("y")});
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(d + QStringLiteral("own.txt")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ::mkfifo(QFile::encodeName(d + QStringLiteral("pipe.xei")).constData(), 0660);
    QFile::link(d + QStringLiteral("own.txt"), d + QStringLiteral("link.xei"));
    replaceFileBytes(d + QStringLiteral(".hidden.xei"), "h");
    replaceFileBytes(d + QStringLiteral("plain.xei"), "p");
    QDir().mkdir(d + QStringLiteral("folder.xei"));
    QStringList names = files::OpenFolder(d).fileNames();
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("own.txt"), QStringLiteral("plain.xei")}));
}

} // namespace
} // namespace kx
