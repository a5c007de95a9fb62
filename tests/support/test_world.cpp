#include "support/test_world.h"

#include "admin/password_hash.h"
#include "app/workstation_init.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace kx::test {

namespace {

// The counter files of a data folder that has started once, each at 0.
void writeCounters(const QString& dataFolder)
{
    QDir().mkpath(dataFolder + QStringLiteral("Counters"));
    for (const char* name : {"LASTNUMBER_ORDER.INF", "LASTNUMBER_INVOICE.INF", "LASTNUMBER_PO.INF",
                             "LASTNUMBER_AR.INF", "LASTNUMBER_QB.INF"}) {
        QFile f(dataFolder + QStringLiteral("Counters/") + QString::fromLatin1(name));
        f.open(QIODevice::WriteOnly);
        f.write("0      ");
    }
}

// Copies the files and folders in from into to, which is made when missing.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const auto entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            copyFolder(entry.filePath(), target);
            continue;
        }
        // Written plainly: QFile::copy syncs every file to the disk, which costs more than the whole copy.
        QFile in(entry.filePath());
        QFile out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::NewOnly | QIODevice::WriteOnly) ||
            out.write(in.readAll()) != in.size())
            throw Error(err::PathNotFound, QStringLiteral("Cannot copy %1 to %2").arg(entry.filePath(), target));
    }
}

// The program folder and data folder every world starts with, on SQLite files: built by the first world
// of a test program's build and kept in the build folder, so that the worlds of its tests, each in a
// process of its own, copy them rather than build them again. A rebuilt test program has a template of
// its own (the catalogue may have changed), and the templates of its earlier builds go.
struct Template {
    QString folder;
    bool madeHere = false; // by this test program's own run, with its own first administrator
};
const Template& worldTemplate()
{
    static const Template kept = [] {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        const QString place = QDir::cleanPath(program.absolutePath() + QStringLiteral("/../test-templates"));
        const QString prefix = program.fileName() + QLatin1Char('-');
        const QString path = place + QLatin1Char('/') + prefix +
                             QStringLiteral("%1-%2").arg(program.size()).arg(
                                 program.lastModified().toMSecsSinceEpoch());
        if (QFileInfo::exists(path + QStringLiteral("/data/Kestrix.mdb"))) return Template{path};

        QDir().mkpath(place);
        const QString building = path + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        QDir(building).removeRecursively();
        app::initWorkstation(building + QStringLiteral("/program/"), building + QStringLiteral("/data/"),
                             std::nullopt, knownCodes);
        writeCounters(building + QStringLiteral("/data/"));
        // The rename shows the template whole or not at all; a test that got there first keeps its own.
        if (::rename(QFile::encodeName(building).constData(), QFile::encodeName(path).constData()) != 0) {
            QDir(building).removeRecursively();
            return Template{path};
        }
        for (const QString& name : QDir(place).entryList({prefix + QLatin1Char('*')}, QDir::Dirs))
            if (place + QLatin1Char('/') + name != path && !name.contains(QLatin1Char('.')))
                QDir(place + QLatin1Char('/') + name).removeRecursively();
        return Template{path, true};
    }();
    return kept;
}

} // namespace

TestWorld::TestWorld()
{
    const Template& from = worldTemplate();
    copyFolder(from.folder + QStringLiteral("/program"), programFolder());
    if (onServer()) {
        QDir().mkpath(dataFolder());
        m_server.useWithMain(dataFolder());
        writeCounters(dataFolder());
    } else {
        copyFolder(from.folder + QStringLiteral("/data"), dataFolder());
        // Each test program draws the first administrator's password anew.
        if (!from.madeHere) {
            auto main = db::Database::open(mainDbPath(), db::OpenMode::Exclusive);
            main->execute(QStringLiteral("UPDATE Users SET UserPassword = :p WHERE UserID = 'ADMIN'"),
                          {{QStringLiteral(":p"), firstAdministratorHash()}});
        }
    }
    // The control database names this world's own data folder, as kestrix-init writes it.
    {
        const QString data = files::withSlash(QDir(dataFolder()).absolutePath());
        auto control = db::Database::open(controlDbPath(), db::OpenMode::Exclusive);
        control->execute(QStringLiteral("UPDATE LocalControl SET DataPath = :d, RemotePath = :r"),
                         {{QStringLiteral(":d"), data}, {QStringLiteral(":r"), data + QStringLiteral("Remote/")}});
    }
    // A new data folder asks for sign-on; the tests' windows start without it unless they switch it on.
    {
        auto main = db::Database::open(mainDbPath(), db::OpenMode::Exclusive);
        main->execute(QStringLiteral("UPDATE Settings SET security_on = 0"));
    }
    restart();
    session->settings.dataFolder = dataFolder();
    session->settings.mainDbPath = mainDbPath();
    session->settings.controlDbPath = controlDbPath();
    session->settings.appPath = programFolder();
    session->settings.tempDbPath = programFolder() + QStringLiteral("temp.mdb");
}

Session& TestWorld::restart()
{
    session = std::make_unique<Session>(programFolder(), ui, printers);
    session->settings.dataFolder = dataFolder();
    session->settings.mainDbPath = mainDbPath();
    session->settings.controlDbPath = controlDbPath();
    session->settings.appPath = programFolder();
    session->settings.tempDbPath = programFolder() + QStringLiteral("temp.mdb");
    return *session;
}

void TestWorld::removeMainDatabase()
{
    session->closeMainDb();
    if (onServer()) {
        auto main = db::Database::open(mainDbPath(), db::OpenMode::Exclusive);
        main->execute(QStringLiteral("DROP SCHEMA kestrix CASCADE"));
    } else {
        QFile::remove(mainDbPath());
    }
}

void TestWorld::touch(const QString& name, const QString& text) const
{
    QFile f(dataFolder() + name);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(files::toCp1252(text));
}

void TestWorld::setOnlyRow(const QString& table, const db::Row& values)
{
    QStringList sets;
    db::Params params;
    for (int i = 0; i < values.size(); ++i) {
        sets << db::Database::quoteName(values.names()[i]) + QStringLiteral(" = :v%1").arg(i);
        params.emplace_back(QStringLiteral(":v%1").arg(i), values.values()[i]);
    }
    main().execute(QStringLiteral("UPDATE %1 SET %2").arg(db::Database::quoteName(table), sets.join(QStringLiteral(", "))),
                   params);
}

std::unique_ptr<db::Database> TestWorld::control() const { return db::Database::open(controlDbPath()); }

const admin::StartingCodes& knownCodes()
{
    using admin::Secret;
    // Hashed once per test program, with the tests' limits.
    static const admin::StartingCodes codes = [] {
        const struct {
            Secret which;
            const char* code;
        } known[] = {
            {Secret::SupportPassword, "%QERT"},
            {Secret::ManagerPassword, "53907"},
            {Secret::SalesEditUnlockCode, "6081972630"},
            {Secret::DeletionToolWord, "TRUNBICK"},
        };
        admin::StartingCodes made;
        for (const auto& k : known) {
            const QString code = QString::fromLatin1(k.code);
            made.codes.emplace_back(k.which, code);
            made.rows.push_back(
                db::Row{{QStringLiteral("Setting_Name"), admin::secretName(k.which)},
                        {QStringLiteral("Setting_Value"),
                         admin::hashSecret(code, admin::HashCost::InstallationCode)}});
        }
        return made;
    }();
    return codes;
}

QString firstAdministratorHash()
{
    for (const data::SeedRows& seed : app::catalogue().mainSeeds)
        if (seed.table == QLatin1String("Users"))
            for (const db::Row& row : seed.rows)
                if (row.value(QStringLiteral("UserID")).toString() == QLatin1String("ADMIN"))
                    return row.value(QStringLiteral("UserPassword")).toString();
    throw Error(err::DatabaseGeneric, QStringLiteral("The catalogue has no first administrator."));
}

QString helperProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/kx_test_helper"); }

bool killHolderOf(QProcess& holder, db::Database& db, const QString& table, const QString& key)
{
    holder.kill();
    holder.waitForFinished(5000);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            db.lockRecord(table, key); // let go again at once
            return true;
        } catch (const Error& e) {
            if (e.number() != err::RecordLocked || waited.elapsed() > 15000) return false;
        }
        QThread::msleep(20);
    }
}

namespace
{
// The failing writes set up, by name and table, so they can be taken away again.
std::vector<std::pair<QString, QString>>& failingWrites()
{
    static std::vector<std::pair<QString, QString>> made;
    return made;
}
} // namespace

void failWrites(db::Database& db, const QString& table, const QString& event, const QString& condition)
{
    static int serial = 0;
    const QString name = QStringLiteral("kx_fail_%1").arg(++serial);
    failingWrites().emplace_back(name, table);
    if (db.onServer()) {
        db.execute(QStringLiteral("CREATE OR REPLACE FUNCTION kx_fail() RETURNS trigger LANGUAGE plpgsql AS "
                                  "'BEGIN RAISE EXCEPTION ''disk full''; END'"));
        db.execute(QStringLiteral(
                       "CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION kx_fail()")
                       .arg(name, event, table, condition));
    } else {
        db.execute(
            QStringLiteral(
                "CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(name, event, table, condition));
    }
}

void refuseWrites(db::Database& db, const QString& table, const QString& event, const QString& condition)
{
    static int serial = 0;
    const QString name = QStringLiteral("kx_refuse_%1").arg(++serial);
    failingWrites().emplace_back(name, table);
    // Worded as the engines word a validation rule's refusal.
    if (db.onServer()) {
        db.execute(QStringLiteral("CREATE OR REPLACE FUNCTION kx_refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                  "'BEGIN RAISE EXCEPTION ''kxv:The row is refused here.'' USING ERRCODE = "
                                  "''23514''; END'"));
        db.execute(QStringLiteral(
                       "CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION kx_refuse()")
                       .arg(name, event, table, condition));
    } else {
        db.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, "
                                  "'CHECK constraint failed: kxv:The row is refused here.'); END")
                       .arg(name, event, table, condition));
    }
}

void stopWrites(db::Database& db, const QString& table, const QString& event, const QString& condition)
{
    static int serial = 0;
    const QString name = QStringLiteral("kx_stop_%1").arg(++serial);
    failingWrites().emplace_back(name, table);
    if (db.onServer()) {
        // The statement cancels itself; the sleep is where the server meets the cancel, at once.
        db.execute(QStringLiteral("CREATE OR REPLACE FUNCTION kx_stop() RETURNS trigger LANGUAGE plpgsql AS "
                                  "'BEGIN PERFORM pg_cancel_backend(pg_backend_pid()); PERFORM pg_sleep(60); "
                                  "RETURN NEW; END'"));
        db.execute(QStringLiteral(
                       "CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION kx_stop()")
                       .arg(name, event, table, condition));
        return;
    }
    // Room for some thousand pages more on this connection, and a row of fifty million bytes where the
    // condition holds: the write that meets it finds the disk full.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS kx_room (filler BLOB)"));
    const qlonglong pages = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    db.execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2000));
    db.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN INSERT INTO kx_room VALUES "
                              "(zeroblob(50000000)); END")
                   .arg(name, event, table, condition));
}

void allowWrites(db::Database& db)
{
    for (const auto& [name, table] : failingWrites())
        db.execute(db.onServer() ? QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, table)
                                 : QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
    failingWrites().clear();
    if (!db.onServer()) db.execute(QStringLiteral("PRAGMA max_page_count = 4294967294"));
}

} // namespace kx::test
