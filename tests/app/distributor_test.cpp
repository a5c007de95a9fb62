/*
 * Checks what start-up makes of the Distributor, Settings and Workstation_Options rows, and how
 * the program list is filled and selected. Each start-up test writes its rows into a new TestWorld
 * and closes the session's main database. It then runs Startup or builds MainMenu, so rows and
 * marker files have to be in place before that step. Results are read back from the session's
 * settings, the MenuState, the window's labels or the recorded messages. The program list tests
 * skip start-up and call their functions directly.
 */
#include "app/distributor.h"
#include "app/settings_row.h"
#include "app/startup.h"
#include "app/ui/MainMenu.h"
#include "support/test_world.h"

#include <QLabel>
#include <QComboBox>
#include <QLineEdit>

namespace kx {
namespace {

// Leaves the given values as the table's only row, then closes the session's main database. Call
// it before the Startup or MainMenu that is to read the row.
void setDistributor(test::TestWorld& w, const db::Row& values)
{
    w.setOnlyRow(QStringLiteral("Distributor"), values);
    w.session->closeMainDb();
}

TEST(Distributor, MainWindowShowsWhoseSystemItIs)
{
    test::TestWorld w;
    // The null second address line and the footer of three spaces are there to reach the
    // fallbacks; the other fields are plain values.
    setDistributor(w, {{QStringLiteral("D_Name"), QStringLiteral("Harbor Wholesale")},
                       {QStringLiteral("D_Addr1"), QStringLiteral("12 Dock Road")},
                       {QStringLiteral("D_Addr2"), QVariant()},
                       {QStringLiteral("D_City"), QStringLiteral("Portland")},
                       {QStringLiteral("D_State"), QStringLiteral("ME")},
                       {QStringLiteral("D_Zip"), QStringLiteral("04101")},
                       {QStringLiteral("D_Phone"), QStringLiteral("5551234567")},
                       {QStringLiteral("footer_message"), QStringLiteral("   ")}});
    app::MainMenu window(*w.session, w.root());
    EXPECT_EQ(window.Label6->text(), QStringLiteral("Harbor Wholesale"));
    EXPECT_EQ(window.Text1->text(), QStringLiteral("Harbor Wholesale"));
    EXPECT_EQ(window.Label7->text(), QStringLiteral("12 Dock Road"));
    // A null address line shows as one space, not as empty text.
    EXPECT_EQ(window.Label8->text(), QStringLiteral(" "));
    EXPECT_EQ(window.Label9->text(), QStringLiteral("Portland  ME  04101"));
    EXPECT_EQ(window.Label10->text(), QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Software ") + versionText());
    // A footer of nothing but spaces gives way to the distributor's name.
    EXPECT_EQ(w.session->settings.footerMessage, QStringLiteral("Harbor Wholesale"));
    EXPECT_EQ(w.session->settings.distributorName, QStringLiteral("Harbor Wholesale"));
    // An unset variable reads as an empty string, so a normal run writes no picture.
    const QString shot = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!shot.isEmpty()) window.grab().save(shot + QStringLiteral("/MainMenuDistributor.png"));
}

TEST(Distributor, BlankRulesAndPhoneFormat)
{
    test::TestWorld w;
    // With the name null as well, the footer has no name to fall back on, and both settings end as
    // a single space.
    setDistributor(w, {{QStringLiteral("D_Name"), QVariant()}, {QStringLiteral("footer_message"), QString()}});
    app::MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    EXPECT_EQ(w.session->settings.distributorName, QStringLiteral(" "));
    EXPECT_EQ(w.session->settings.footerMessage, QStringLiteral(" "));
    // Nine characters are too few and give one space. From ten on, the first three, the next three
    // and the last four are used, whether or not they are digits: "abcdefghijk" becomes (abc)
    // def-hijk, and the g drops out.
    const struct {
        const char* in;
        const char* out;
    } phones[] = {{"555123456", " "}, {"5551234567", "(555) 123-4567"}, {"abcdefghijk", "(abc) def-hijk"}};
    for (const auto& p : phones) EXPECT_EQ(app::formatPhone(QString::fromLatin1(p.in)), QString::fromLatin1(p.out));
    EXPECT_EQ(app::formatPhone(QVariant()), QStringLiteral(" "));
}

// Start-up can't go on without a distributor: run() returns false, and the file error is the first
// message shown.
TEST(Distributor, MissingDistributorRowEndsStartUp)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Distributor"));
    w.session->closeMainDb();
    app::MenuState menu;
    EXPECT_FALSE(app::Startup(*w.session, menu, w.root()).run());
    EXPECT_TRUE(w.ui.messages().at(0).text.startsWith(QStringLiteral("An unexpected file error has occurred.")));
}

// Four fixed entries come first, then the stored descriptions sorted without regard to case, so
// "razezezu lower" precedes "Razezezu weekly". The P2 row and the row with a null Program_ID are
// left out. INFOMETRICS appears twice: the stored row with value 0 and a closing entry with value
// 2.
TEST(Distributor, ProgramListAndItsSelection)
{
    test::TestWorld w;
    auto& m = w.main();
    const struct {
        QVariant id;
        const char* desc;
    } rows[] = {{QStringLiteral("P1"), "Zeta Tobacco"}, {QStringLiteral("P2"), "Hidden"},
                {QVariant(), "No code"},               {QStringLiteral("R9"), "Razezezu weekly"},
                {QStringLiteral("R8"), "razezezu lower"}, {QStringLiteral("I1"), "INFOMETRICS"}};
    for (const auto& r : rows)
        m.insert(QStringLiteral("Diskette_Programs"),
                 {{QStringLiteral("Program_ID"), r.id}, {QStringLiteral("Program_Desc"), QString::fromLatin1(r.desc)}});
    app::MenuState menu;
    app::fillProgramList(m, menu);
    QStringList texts;
    QList<int> values;
    for (const auto& p : menu.programs) {
        texts << p.text;
        values << p.itemData;
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Cigarettes: RAZEZEZU"), QStringLiteral("RAZEZEZU: COMBINED FILE"),
                                  QStringLiteral("RAZEZEZU: COMBINED 'TOB'"), QStringLiteral("RAZEZEZU: A.D.A.M.S."),
                                  QStringLiteral("INFOMETRICS"), QStringLiteral("razezezu lower"),
                                  QStringLiteral("Razezezu weekly"), QStringLiteral("Zeta Tobacco"),
                                  QStringLiteral("INFOMETRICS")}));
    EXPECT_EQ(values, (QList<int>{1, 1, 1, 1, 0, 0, 1, 0, 2}));

    app::MenuState four;
    four.programs.resize(4);
    // With four programs the valid indexes are 0 to 3. So 3 is kept, 4 and -7 fall back to 0, and
    // -1 stays as it is. The same MenuState serves all rounds, so each pick has to overwrite the
    // one before.
    const struct {
        int option;
        int selected;
    } picks[] = {{3, 3}, {4, 0}, {0, 0}, {-1, -1}, {-7, 0}};
    for (const auto& p : picks) {
        Settings s;
        s.manufacturerProgramIndex = p.option;
        app::selectProgram(s, four);
        EXPECT_EQ(four.programIndex, p.selected) << p.option;
    }
}

TEST(SettingsRow, CompanySettingsAndWorkstationOptions)
{
    test::TestWorld w;
    // The marker file is present, yet cashDrawerOnPrinterPort is expected to be false below, where
    // the workstation's own cash drawer option is USB.
    w.touch(QStringLiteral("cashdrawer_is_printer.inf"));
    w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Pricing_Option"), QStringLiteral("bar")},
                     {QStringLiteral("Flag05"), -1},
                     {QStringLiteral("security_on"), 0},
                     {QStringLiteral("interest_rate"), 1.5},
                     {QStringLiteral("alt_server_path"), QStringLiteral("  /mnt/alt  ")}});
    w.session->closeMainDb();
    {
        // The inner block ends this handle's life before start-up runs.
        auto c = w.control();
        c->insert(QStringLiteral("Workstation_Options"), {{QStringLiteral("ID_Number"), 3}, {QStringLiteral("Option_Value"), QStringLiteral(" usb ")}});
        c->insert(QStringLiteral("Workstation_Options"), {{QStringLiteral("ID_Number"), 1}, {QStringLiteral("Option_Value"), QStringLiteral("   ")}});
        c->insert(QStringLiteral("Workstation_Options"), {{QStringLiteral("ID_Number"), 5}, {QStringLiteral("Option_Value"), QStringLiteral(" Opticon ")}});
    }
    app::MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    const Settings& s = w.session->settings;
    EXPECT_EQ(s.settingsPricingOption, QStringLiteral("BAR"));
    EXPECT_FALSE(menu.enabled.contains(QStringLiteral("mnuUpdatePrice"))); // "bar" is not "BAR"
    EXPECT_EQ(s.upcTrimMode, 2);
    EXPECT_DOUBLE_EQ(s.interestRate, 1.5);
    // The path is trimmed and given a closing slash: "  /mnt/alt  " becomes "/mnt/alt/".
    EXPECT_EQ(s.altServerPath, QStringLiteral("/mnt/alt/"));
    EXPECT_EQ(s.workstationCashDrawer, QStringLiteral("USB"));
    EXPECT_FALSE(s.cashDrawerOnPrinterPort);
    EXPECT_TRUE(s.workstationPricingOption.isEmpty());
    // Trimmed but left in its own case, unlike the cash drawer option, where " usb " becomes
    // "USB".
    EXPECT_EQ(s.workstationHandheldType, QStringLiteral("Opticon"));
}

// Only a true flag (-1) gives mode 2; zero and null both give mode 1. Each case gets its own
// TestWorld, so no setting carries over from the one before.
TEST(SettingsRow, Flag05CutsCodesOnlyWhenTrue)
{
    const struct {
        QVariant flag;
        int mode;
    } cases[] = {{-1, 2}, {0, 1}, {QVariant(), 1}};
    for (const auto& c : cases) {
        test::TestWorld w;
        w.control()->execute(QStringLiteral("UPDATE LocalControl SET Invoice_Flag = -1"));
        w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Flag05"), c.flag}});
        w.session->closeMainDb();
        app::MenuState menu;
        ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
        EXPECT_EQ(w.session->settings.upcTrimMode, c.mode) << c.flag.toString().toStdString();
    }
}

// Just one of the two price menus is enabled: creating prices when the marker file exists,
// updating them when it doesn't. The file has to be there before start-up runs.
TEST(SettingsRow, BarPricingChoosesTheSideByItsMarkerFile)
{
    for (bool createSide : {false, true}) {
        test::TestWorld w;
        w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Pricing_Option"), QStringLiteral("BAR")}});
        w.session->closeMainDb();
        if (createSide) w.touch(QStringLiteral("bar_createprices.flag"));
        app::MenuState menu;
        ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
        EXPECT_EQ(menu.isEnabled(QStringLiteral("mnuCreatePrice"), false), createSide);
        EXPECT_EQ(menu.isEnabled(QStringLiteral("mnuUpdatePrice"), false), !createSide);
    }
}

// Unlike a missing Distributor row, a missing Settings row doesn't stop start-up. The trim mode is
// then 2, whereas an existing row with a null Flag05 gives 1.
TEST(SettingsRow, MissingRowLeavesDefaultsButCutsNoCodes)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Settings"));
    w.session->closeMainDb();
    app::MenuState menu;
    ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    EXPECT_EQ(w.session->settings.upcTrimMode, 2);
    EXPECT_TRUE(w.session->settings.settingsPricingOption.isEmpty());
    EXPECT_FALSE(w.session->settings.securityOn);
    EXPECT_TRUE(w.session->settings.altServerPath.isEmpty());
}

// No alternate server is no folder: an empty setting stays empty rather than naming the root folder.
TEST(SettingsRow, AnEmptyAlternateServerPathStaysEmpty)
{
    // Null, an empty string and three spaces all count as no path. Trimming the spaces and still
    // adding the closing slash would leave "/".
    for (const QVariant& stored : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("   "))}) {
        test::TestWorld w;
        w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("alt_server_path"), stored}});
        w.session->closeMainDb();
        app::MenuState menu;
        ASSERT_TRUE(app::Startup(*w.session, menu, w.root()).run());
        // The message gives the stored text's length, because blanks wouldn't show in the output:
        // 3 points to the value made of spaces.
        EXPECT_TRUE(w.session->settings.altServerPath.isEmpty()) << stored.toString().size();
    }
}

} // namespace
} // namespace kx
