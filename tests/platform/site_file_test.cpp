#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/site_file.h"
#include "support/planted_files.h"
#include "support/test_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kx;

namespace
{
constexpr uid_t kNobody = 65534;

void writeFile(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// A script that adds a line to `log` each time it runs, with its first argument.
QByteArray loggingScript(const QString& log)
{
    return "#!/bin/sh\necho \"ran $1\" >> '" + QFile::encodeName(log) + "'\n";
}

// What a started program has written into `log` once it is there, or after a while when nothing is
// expected.
QString waitForLog(const QString& log, bool expected)
{
    QDeadlineTimer deadline(expected ? 10000 : 400);
    QString text;
    do {
        QFile f(log);
        if (f.open(QIODevice::ReadOnly)) text = QString::fromUtf8(f.readAll()).trimmed();
        if (expected && !text.isEmpty()) break;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return text;
}

// What is put at a name of the data folder, by this account or another that may write the folder.
enum class Put {
    Own0755,
    Own0700,
    Own0640,
    Nobodys,
    MadeByAnotherAccount,
    GroupWritable,
    OtherWritable,
    HardLinked,
    LinkOut,
    LinkWithin,
    Dangling,
    Fifo,
    Folder,
};

struct PutCase {
    const char* what;
    Put put;
    int refusedWith; // 0: taken
    const char* words;
};

const PutCase kCases[] = {
    {"own file, 0755", Put::Own0755, 0, ""},
    {"own file, 0700", Put::Own0700, 0, ""},
    {"own file, 0640", Put::Own0640, 0, ""},
    {"another account's file", Put::Nobodys, err::PermissionDenied, "belongs to nobody (65534)"},
    {"a file another account made", Put::MadeByAnotherAccount, err::PermissionDenied,
     "belongs to nobody (65534)"},
    {"own file its group may write", Put::GroupWritable, err::PermissionDenied, "(mode 0775)"},
    {"own file others may write", Put::OtherWritable, err::PermissionDenied, "(mode 0757)"},
    {"own file with a second name", Put::HardLinked, err::PermissionDenied, "2 names (hard links)"},
    {"a link to an outside program", Put::LinkOut, err::BadFileName, "is a link, which is not followed"},
    {"a link to an own file of the folder", Put::LinkWithin, err::BadFileName,
     "is a link, which is not followed"},
    {"a dangling link", Put::Dangling, err::BadFileName, "is a link, which is not followed"},
    {"a named pipe", Put::Fifo, err::PathFileAccess, "it is a named pipe"},
    {"a folder", Put::Folder, err::PathFileAccess, "it is a folder"},
};

// Where a test's programs write what they did, and an outside program of this account (which writes
// "OUTSIDE" there) for a link to lead to.
struct Elsewhere {
    Elsewhere()
    {
        writeFile(program(), "#!/bin/sh\necho OUTSIDE >> '" + QFile::encodeName(log()) + "'\n", 0700);
    }
    QString log() const { return dir.path() + QStringLiteral("/log.txt"); }
    QString program() const { return dir.path() + QStringLiteral("/outside.sh"); }
    QTemporaryDir dir;
};

// Puts the case's thing at data/<name>; a program put there logs into `log`.
void put(test::PlantedFolders& at, Put what, const QString& name, const Elsewhere& elsewhere)
{
    const QString path = at.data + name;
    const QByteArray p = QFile::encodeName(path);
    const QString log = elsewhere.log();
    const QString outside = elsewhere.program();
    switch (what) {
    case Put::Own0755:
        return writeFile(path, loggingScript(log), 0755);
    case Put::Own0700:
        return writeFile(path, loggingScript(log), 0700);
    case Put::Own0640:
        return writeFile(path, loggingScript(log), 0640);
    case Put::Nobodys:
        writeFile(path, loggingScript(log), 0755);
        ASSERT_EQ(::chown(p.constData(), kNobody, kNobody), 0);
        return;
    case Put::MadeByAnotherAccount:
        // A data folder the other account may write, in a folder it may pass through.
        ASSERT_EQ(::chmod(QFile::encodeName(QDir(at.data).absoluteFilePath(QStringLiteral(".."))).constData(),
                          0711),
                  0);
        ASSERT_EQ(::chmod(QFile::encodeName(at.data).constData(), 0777), 0);
        ASSERT_TRUE(test::asAnotherAccount([&] {
            const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL, 0755);
            ASSERT_GE(fd, 0);
            const QByteArray script = loggingScript(log);
            ASSERT_EQ(::write(fd, script.constData(), size_t(script.size())), script.size());
            ::close(fd);
        }));
        return;
    case Put::GroupWritable:
        return writeFile(path, loggingScript(log), 0775);
    case Put::OtherWritable:
        return writeFile(path, loggingScript(log), 0757);
    case Put::HardLinked:
        writeFile(path, loggingScript(log), 0755);
        ASSERT_EQ(::link(p.constData(), QFile::encodeName(at.data + QStringLiteral("second")).constData()),
                  0);
        return;
    case Put::LinkOut:
        ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), p.constData()), 0);
        return;
    case Put::LinkWithin:
        writeFile(at.data + QStringLiteral("own.sh"), loggingScript(log), 0755);
        ASSERT_EQ(::symlink("own.sh", p.constData()), 0);
        return;
    case Put::Dangling:
        return at.plant(test::Planted::Dangling, {}, name);
    case Put::Fifo:
        return at.plant(test::Planted::Fifo, {}, name);
    case Put::Folder:
        ASSERT_TRUE(QDir(at.data).mkdir(name));
        return;
    }
}
} // namespace

// The file that decides what this account does is taken only as the site's own: refused, in words
// naming the file and what is wrong with it, for everything another account could have put there or
// may change, and never waited on.
TEST(SiteFile, TakesOnlyAFileNoOtherAccountCanHavePutThereOrChanged)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another account's file is made by root";
    for (const PutCase& c : kCases) {
        test::PlantedFolders at;
        const Elsewhere elsewhere;
        const QString log = elsewhere.log();
        put(at, c.put, QStringLiteral("Kestrix.server"), elsewhere);
        const files::OpenFolder folder(at.data);
        test::runBounded(
            [&] {
                try {
                    // Found without regard to letter case, as every name of the data folder.
                    const files::SiteFile file =
                        files::SiteFile::open(folder, QStringLiteral("KESTRIX.SERVER"));
                    EXPECT_EQ(c.refusedWith, 0) << c.what;
                    EXPECT_EQ(file.path(), at.data + QStringLiteral("Kestrix.server")) << c.what;
                    EXPECT_EQ(file.readAll(), loggingScript(log)) << c.what;
                } catch (const Error& e) {
                    EXPECT_EQ(e.number(), c.refusedWith) << c.what << ": " << e.description().toStdString();
                    EXPECT_TRUE(e.description().contains(at.data + QStringLiteral("Kestrix.server")))
                        << c.what << ": " << e.description().toStdString();
                    EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.words)))
                        << c.what << ": " << e.description().toStdString();
                }
            },
            at.data + QStringLiteral("Kestrix.server"));
        at.expectOutsideUntouched();
    }
}

// The account that owns the data folder set the site up: its files are the site's own too.
TEST(SiteFile, AFileOfTheFoldersOwnerIsTheSitesOwn)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another account's file is made by root";
    test::PlantedFolders at;
    const QString path = at.data + QStringLiteral("UC.EXE");
    writeFile(path, "#!/bin/sh\n", 0755);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    EXPECT_THROW(files::SiteFile::open(files::OpenFolder(at.data), QStringLiteral("UC.EXE")), Error);
    ASSERT_EQ(::chown(QFile::encodeName(at.data).constData(), kNobody, kNobody), 0);
    EXPECT_NO_THROW(files::SiteFile::open(files::OpenFolder(at.data), QStringLiteral("UC.EXE")));
    EXPECT_EQ(files::SiteFile::openIfThere(files::OpenFolder(at.data), QStringLiteral("missing")),
              std::nullopt);
}

// A file exchanged for a link out over and over while it is opened: what is read is the folder's file
// or a refusal, never the outside file.
TEST(SiteFile, AFileExchangedForALinkOutIsNeverReadThroughIt)
{
    test::PlantedFolders at;
    writeFile(at.data + QStringLiteral("Kestrix.server"), "host=here\n", 0640);
    at.plant(test::Planted::LinkOut, {}, QStringLiteral("other"));
    const files::OpenFolder folder(at.data);
    int read = 0;
    int refused = 0;
    {
        test::Exchanger swap(at.data, at.data + QStringLiteral("Kestrix.server"),
                             at.data + QStringLiteral("other"));
        for (int i = 0; i < 3000; ++i) {
            try {
                const auto file = files::SiteFile::openIfThere(folder, QStringLiteral("Kestrix.server"));
                if (!file) continue;
                EXPECT_EQ(file->readAll(), QByteArray("host=here\n"));
                ++read;
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), err::BadFileName) << e.description().toStdString();
                ++refused;
            }
        }
    }
    EXPECT_GT(read, 0);
    at.expectOutsideUntouched();
}

// Each thing put at a program's name, started by the one helper every program of the data folder goes
// through: only the site's own program runs, a script and a binary alike, with its arguments; nothing
// else starts, the outside program least of all.
TEST(SiteProgram, OnlyTheSitesOwnProgramStartsScriptOrBinary)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another account's file is made by root";
    for (const PutCase& c : kCases) {
        if (c.put == Put::Own0640) continue; // no program: not executable
        test::PlantedFolders at;
        const Elsewhere elsewhere;
        const QString log = elsewhere.log();
        put(at, c.put, QStringLiteral("Update.run"), elsewhere);
        bool started = false;
        test::runBounded(
            [&] {
                try {
                    startSiteProgram(files::OpenFolder(at.data), QStringLiteral("update.RUN"),
                                     {QStringLiteral("first")}, at.data);
                    started = true;
                } catch (const Error& e) {
                    EXPECT_EQ(e.number(), c.refusedWith) << c.what;
                    EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.words)))
                        << c.what << ": " << e.description().toStdString();
                }
            },
            at.data + QStringLiteral("Update.run"));
        EXPECT_EQ(started, c.refusedWith == 0) << c.what;
        EXPECT_EQ(waitForLog(log, started), started ? QStringLiteral("ran first") : QString()) << c.what;
        at.expectOutsideUntouched();
    }
    // A program of the machine's own kind, copied in by this account.
    for (const mode_t mode : {0755, 0700}) {
        test::PlantedFolders at;
        const QString binary = at.data + QStringLiteral("UC.EXE");
        ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/bin/touch"), binary));
        ASSERT_EQ(::chmod(QFile::encodeName(binary).constData(), mode), 0);
        const QString made = at.data + QStringLiteral("made.txt");
        startSiteProgram(files::OpenFolder(at.data), QStringLiteral("UC.EXE"), {made}, {});
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(made) && !deadline.hasExpired())
            QThread::msleep(20);
        EXPECT_TRUE(QFile::exists(made)) << "mode " << std::oct << mode;
    }
}

// A missing program is told as before; a name that is no plain name of the folder is refused.
TEST(SiteProgram, AMissingProgramOrANameWithAPathIsRefused)
{
    test::PlantedFolders at;
    const files::OpenFolder folder(at.data);
    try {
        startSiteProgram(folder, QStringLiteral("missing.run"), {}, {});
        ADD_FAILURE() << "started";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::FileNotFoundBasic);
        EXPECT_EQ(e.description(), QStringLiteral("File not found"));
    }
    for (const char* name : {"../private/outside.sh", "sub/x", ".."}) {
        try {
            startSiteProgram(folder, QString::fromLatin1(name), {}, {});
            ADD_FAILURE() << name;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFileName) << name;
        }
    }
}

// The connection file decides where the workstation sends its password: anything another account of
// the group could have put at its name, or may change, is not read, and every database of the folder
// says why instead of opening; the site's own file is read as it was.
TEST(ConnectionFile, OnlyTheSitesOwnConnectionFileNamesTheServer)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another account's file is made by root";
    const QByteArray text = "host=db.example\nport=5433\ndatabase=kx\nuser=clerk\nsslmode=verify-full\n";
    const struct {
        const char* what;
        Put put;
        const char* words; // "": read
    } cases[] = {
        {"own file, 0640", Put::Own0640, ""},
        {"another account's file", Put::Nobodys, "belongs to nobody (65534)"},
        {"a file another account made", Put::MadeByAnotherAccount, "belongs to nobody (65534)"},
        {"own file its group may write", Put::GroupWritable, "(mode 0775)"},
        {"own file with a second name", Put::HardLinked, "2 names (hard links)"},
        {"a link to an outside file", Put::LinkOut, "is a link, which is not followed"},
        {"a dangling link", Put::Dangling, "is a link, which is not followed"},
        {"a named pipe", Put::Fifo, "it is a named pipe"},
    };
    for (const auto& c : cases) {
        test::PlantedFolders at;
        const Elsewhere elsewhere;
        put(at, c.put, db::serverFileName(), elsewhere);
        if (c.put != Put::LinkOut && c.put != Put::Dangling && c.put != Put::Fifo) {
            // The planted file holds a connection of its own.
            const QByteArray path = QFile::encodeName(at.data + db::serverFileName());
            const int fd = ::open(path.constData(), O_WRONLY | O_TRUNC);
            ASSERT_GE(fd, 0) << c.what;
            ASSERT_EQ(::write(fd, text.constData(), size_t(text.size())), text.size());
            ::close(fd);
        }
        test::runBounded(
            [&] {
                try {
                    const auto server = db::serverOf(at.data);
                    EXPECT_FALSE(*c.words) << c.what;
                    ASSERT_TRUE(server.has_value()) << c.what;
                    EXPECT_EQ(server->host, QStringLiteral("db.example"));
                    EXPECT_EQ(server->sslmode, QStringLiteral("verify-full"));
                } catch (const Error& e) {
                    EXPECT_TRUE(*c.words) << c.what << ": " << e.description().toStdString();
                    EXPECT_EQ(e.number(), err::DbFileNotFound) << c.what;
                    EXPECT_TRUE(e.description().startsWith(
                        QStringLiteral("Cannot read the connection file '") + at.data + db::serverFileName()))
                        << e.description().toStdString();
                    EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.words)))
                        << c.what << ": " << e.description().toStdString();
                }
                if (*c.words) {
                    try {
                        db::Database::open(at.data + QStringLiteral("Kestrix.mdb"));
                        ADD_FAILURE() << c.what << ": opened";
                    } catch (const Error& e) {
                        EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.words)))
                            << c.what << ": " << e.description().toStdString();
                    }
                }
            },
            at.data + db::serverFileName());
        at.expectOutsideUntouched();
    }
}

// The connection file's sslmode is one of libpq's, and is written back as it was read.
TEST(ConnectionFile, TakesAnSslModeLibpqKnows)
{
    const QString base = QStringLiteral("host=h\ndatabase=d\nuser=u\n");
    for (const char* mode : {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"}) {
        const db::ServerConnection c = db::ServerConnection::parse(
            base + QStringLiteral("sslmode=") + QString::fromLatin1(mode), QStringLiteral("f"));
        EXPECT_EQ(c.sslmode, QString::fromLatin1(mode));
        EXPECT_EQ(db::ServerConnection::parse(c.fileText(), QStringLiteral("f")).sslmode, c.sslmode);
    }
    EXPECT_TRUE(db::ServerConnection::parse(base, QStringLiteral("f")).sslmode.isEmpty());
    EXPECT_FALSE(db::ServerConnection::parse(base, QStringLiteral("f"))
                     .fileText()
                     .contains(QStringLiteral("sslmode")));
    try {
        db::ServerConnection::parse(base + QStringLiteral("sslmode=verify"), QStringLiteral("f"));
        ADD_FAILURE() << "taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DbFileNotFound);
        EXPECT_TRUE(e.description().contains(QStringLiteral("sslmode 'verify' is none of disable, allow")))
            << e.description().toStdString();
    }
}

// A good connection file, the site's own, still connects, its sslmode handed to libpq.
TEST(ConnectionFile, TheSitesOwnFileConnectsWithItsSslMode)
{
    if (!test::onServer()) GTEST_SKIP() << "a server's";
    QTemporaryDir folder;
    db::ServerConnection c = *test::testServer();
    c.sslmode = QStringLiteral("prefer");
    const QString path = folder.path() + QLatin1Char('/') + db::serverFileName();
    writeFile(path, c.fileText().toUtf8(), 0640);
    const auto made = db::Database::create(folder.path() + QStringLiteral("/kx_sitefile.mdb"));
    EXPECT_TRUE(made->connection().connectOptions().contains(QStringLiteral("sslmode=prefer;")));
    EXPECT_EQ(made->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    made->discardCreated();
}
