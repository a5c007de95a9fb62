/*
 * Checks that starting the program brings an older vendor database up to date. The two tables are
 * rebuilt without their later columns and given one row each, then app::Startup runs over them and
 * the same rows are read back.
 */
#include "app/menu_state.h"
#include "app/startup.h"
#include "app/workstation_init.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

// An older database: the vendor table without the fields later versions added, and the programs
// without their identification number and key.
TEST(VendorTables, AnOlderDatabaseGetsTheLaterFieldsWithTheirValuesAtStartUp)
{
    test::TestWorld w;
    db::Database& main = w.main();
    const QStringList later{QStringLiteral("QB_Name"),
                            QStringLiteral("V_Order_IntervalDays"),
                            QStringLiteral("V_Lead_TimeDays"),
                            QStringLiteral("V_PO_Format"),
                            QStringLiteral("V_PO_OutputFolder"),
                            QStringLiteral("StateTax_Code"),
                            QStringLiteral("CountyTax_Code"),
                            QStringLiteral("CityTax_Code"),
                            QStringLiteral("V_TID"),
                            QStringLiteral("V_FEIN"),
                            QStringLiteral("V_Status")};
    // Takes the current definition from the catalogue, removes the named fields from a copy and
    // creates the table anew. Dropping the table loses its rows, so the test data must be added
    // after both calls.
    const auto older = [&](const char* table, const QStringList& without) {
        db::TableDef def = *app::catalogue().find(data::DbKind::Main, QString::fromLatin1(table));
        std::erase_if(def.fields, [&](const db::FieldDef& f) { return without.contains(f.name); });
        main.execute(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(table)));
        main.createTable(def);
    };
    older("Vendor", later);
    older("Diskette_Programs", {QStringLiteral("Program_Key"), QStringLiteral("ID_Number")});
    test::addVendor(main, 12, QStringLiteral("ACME"));
    main.insert(QStringLiteral("Diskette_Programs"), {{QStringLiteral("Program_ID"), QStringLiteral("SM")},
                                                      {QStringLiteral("Program_Desc"), QStringLiteral("S")}});

    app::MenuState menu;
    // The rows already exist at this point, so the start has to fill columns in existing rows and
    // not just add them to an empty table.
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    const auto row = main.first(QStringLiteral("SELECT * FROM Vendor WHERE Primary_Vendor = 12"));
    ASSERT_TRUE(row);
    for (const QString& f : later) {
        ASSERT_TRUE(row->contains(f)) << f.toStdString();
        // True for five of the eleven fields. The prefix "V_T" catches V_TID; V_PO_Format and the
        // tax codes are numbers and must read 0, while the texts stay NULL.
        const bool text = f == QLatin1String("QB_Name") || f.startsWith(QLatin1String("V_T")) ||
                          f == QLatin1String("V_FEIN") || f == QLatin1String("V_Status") ||
                          f == QLatin1String("V_PO_OutputFolder");
        // The numbers take their default; the texts have none, as the schema patches make them.
        EXPECT_EQ(row->isNull(f), text) << f.toStdString();
        EXPECT_EQ(row->value(f).toString(), text ? QString() : QStringLiteral("0")) << f.toStdString();
    }
    // The program stored before the key column existed is numbered too, starting at 1.
    const auto program = main.first(QStringLiteral("SELECT Program_Key, ID_Number FROM Diskette_Programs"));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->value(QStringLiteral("Program_Key")).toInt(), 1);
}

} // namespace
} // namespace kx
