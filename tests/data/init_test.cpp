#include "data/catalogue.h"
#include "data/init.h"
#include "support/test_world.h"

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

} // namespace
} // namespace kx
