#include "support/test_world.h"

#include "app/workstation_init.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace kx::test {

TestWorld::TestWorld()
{
    if (onServer()) {
        QDir().mkpath(dataFolder());
        m_server.useWithMain(dataFolder());
    }
    app::initWorkstation(programFolder(), dataFolder(), std::nullopt, knownCodes);
    // A data folder that has started once: its counter files are there, at 0.
    QDir().mkpath(dataFolder() + QStringLiteral("Counters"));
    for (const char* name : {"LASTNUMBER_ORDER.INF", "LASTNUMBER_INVOICE.INF", "LASTNUMBER_PO.INF",
                             "LASTNUMBER_AR.INF", "LASTNUMBER_QB.INF"}) {
        QFile f(dataFolder() + QStringLiteral("Counters/") + QString::fromLatin1(name));
        f.open(QIODevice::WriteOnly);
        f.write("0      ");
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
    // Hashed once here: a hash takes tens of milliseconds, and every test runs in a process of its own.
    static const admin::StartingCodes codes = [] {
        const struct {
            Secret which;
            const char* code;
            const char* hash;
        } known[] = {
            {Secret::SupportPassword, "%QERT",
             "pbkdf2-sha256$10000$CLNbKws2+FADGLOa9tZ9gA==$T7yLLd63YoehXEspLrlQ1Ll35zZKzKJcHuol6yza6oQ="},
            {Secret::ManagerPassword, "53907",
             "pbkdf2-sha256$10000$aSYJu+GhdBNB6naGhlmxwQ==$q+gacBsEyPH7GvhhW2MaLgn8Oyu8wSlgoT4ct+zgNUE="},
            {Secret::SalesEditUnlockCode, "6081972630",
             "pbkdf2-sha256$10000$okUSGnySZaZ9qJmgfU6B3A==$+jqYj14RF4zMBpezGX2OIP4KpGSUnozSU+ct3/DXe0Y="},
            {Secret::DeletionToolWord, "TRUNBICK",
             "pbkdf2-sha256$10000$wODVCz0kjmixWsSSMhAznA==$DvuKsBfwWBeSDF1zu4eJE7ebP1HvCHNIrW0SNmr7lao="},
        };
        admin::StartingCodes made;
        for (const auto& k : known) {
            made.codes.emplace_back(k.which, QString::fromLatin1(k.code));
            made.rows.push_back(db::Row{{QStringLiteral("Setting_Name"), admin::secretName(k.which)},
                                        {QStringLiteral("Setting_Value"), QString::fromLatin1(k.hash)}});
        }
        return made;
    }();
    return codes;
}

QString helperProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/kx_test_helper"); }

void failWrites(db::Database& db, const QString& table, const QString& event, const QString& condition)
{
    static int serial = 0;
    const QString name = QStringLiteral("kx_fail_%1").arg(++serial);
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

} // namespace kx::test
