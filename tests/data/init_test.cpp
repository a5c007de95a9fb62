#include "data/catalogue.h"
#include "data/init.h"
#include "data/report_library.h"
#include "platform/files.h"
#include "platform/report_definition.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kx {
namespace {

TEST(Init, CreatesBothDatabasesFromTheCatalogue)
{
    test::TestWorld w;
    auto control = w.control();
    const auto row = control->first(QStringLiteral("SELECT * FROM LocalControl"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("DataPath")).toString(), w.dataFolder());
    EXPECT_EQ(row->value(QStringLiteral("Printer_01")).toString(), QStringLiteral("N/A"));
    EXPECT_TRUE(control->hasTable(QStringLiteral("Workstation_Options")));

    auto& main = w.main();
    for (const auto& t : data::catalogue().main) EXPECT_TRUE(main.hasTable(t.name)) << t.name.toStdString();
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 9999")).toString(),
              QStringLiteral("14.9"));
}

TEST(Init, RefusesToOverwriteAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/prog"), data = dir.path() + QStringLiteral("/data");
    data::initFolders(program, data);
    QFile::remove(program + QStringLiteral("/KXcontrl.mdb"));
    try {
        data::initFolders(program, data);
        FAIL() << "an existing main database was overwritten";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3204);
    }
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/KXcontrl.mdb")));
}

TEST(Init, InstallsTheDefaultReportsWithoutReplacingTheDistributorsOwn)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/prog");
    const QString data = dir.path() + QStringLiteral("/data/");
    QDir().mkpath(data);
    {
        QFile own(data + QStringLiteral("C_LIST.RPT"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("our own list");
    }
    data::initFolders(program, data);
    ASSERT_FALSE(data::defaultReports().empty());
    for (const auto& r : data::defaultReports()) {
        const auto path = files::findFile(data, r.fileName);
        ASSERT_TRUE(path) << r.fileName.toStdString();
        if (r.fileName == QStringLiteral("c_list.rpt")) continue;
        QFile f(*path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_TRUE(text.contains("\r\n")) << r.fileName.toStdString();
        EXPECT_FALSE(text.contains("\n\n")) << "bare line ends in " << r.fileName.toStdString();
        EXPECT_NO_THROW(report::Definition::load(*path)) << r.fileName.toStdString();
    }
    QFile own(data + QStringLiteral("C_LIST.RPT"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("our own list"));
    EXPECT_EQ(QDir(data).entryList({QStringLiteral("*.rpt"), QStringLiteral("*.RPT")}, QDir::Files).size(),
              static_cast<int>(data::defaultReports().size()));
    // Every default definition reads as it is built in, too.
    for (const auto& r : data::defaultReports())
        EXPECT_NO_THROW(report::Definition::parse(QString::fromUtf8(r.text), r.fileName))
            << r.fileName.toStdString();
}

} // namespace
} // namespace kx
