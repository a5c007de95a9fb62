/*
 * Runs the whole of start-up against a prepared data folder and checks which main menu elements
 * can still be used. SecureWorld writes the options and users, startAs puts a callback in place of
 * the sign-on window and runs app::Startup, and the MenuState it returns is probed by name through
 * usable. Sign-on level, withheld permissions, marker files and version locks each take something
 * away, and the tests vary them one at a time or together. Rows and files must be in place before
 * startAs, since start-up reads them during that call.
 */
#include "admin/password_hash.h"
#include "admin/sign_on.h"
#include "app/data_folder.h"
#include "app/main_menu_elements.h"
#include "app/markers.h"
#include "app/security_steps.h"
#include "app/startup.h"
#include "users_fixture.h"

namespace kx
{
namespace
{

using app::MenuState;
using app::usable;

// Deletes before it inserts, so the option ends with exactly one row whether or not the fixture
// had already written it.
void option(test::TestWorld& w, int id, const QString& value)
{
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = :id"),
                     {{QStringLiteral(":id"), id}});
    w.main().insert(QStringLiteral("Options_Other"),
                    {{QStringLiteral("ID_Number"), id}, {QStringLiteral("Option_Value"), value}});
}

// A data folder with security on and users of the levels the tests need.
struct SecureWorld : test::TestWorld {
    // With false the folder holds the same options and users but security is off, so a difference
    // in the result comes from that switch alone.
    explicit SecureWorld(bool on = true)
    {
        test::securityOn(*this, on);
        option(*this, 5118, QStringLiteral("10"));
        option(*this, 223, QStringLiteral("0000"));
        option(*this, 112, QStringLiteral("Y"));
        // One user on each side of the bounds: two below zero, zero itself, an administrator and
        // the super administrator. The numbers matter to the permission tests, which withhold by
        // user number.
        const struct {
            int number;
            const char* id;
            const char* level;
        } users[] = {{10, "NEG2", "-2"},
                     {11, "NEG1", "-1"},
                     {12, "ZERO", "0"},
                     {13, "ADM", "99"},
                     {14, "SUPER", "999"}};
        for (const auto& u : users)
            test::addUserRow(*this, u.number, QString::fromLatin1(u.id), QString::fromLatin1(u.id),
                             QStringLiteral("PW"), QString::fromLatin1(u.level));
        // Leaves the main database closed, so that start-up has to open it by itself.
        session->closeMainDb();
    }

    // Starts up with this user signing on (an empty ID: the sign-on is cancelled).
    MenuState startAs(const char* id)
    {
        int shown = 0;
        // The callback holds a reference to the local counter, so it may run only while startAs
        // does. Each call of startAs sets a new one.
        session->signOnWindow = [&shown, id](Session& s) {
            ++shown;
            // Returning without a call of signOn is all that start-up sees of a cancelled window.
            if (*id) {
                EXPECT_EQ(admin::signOn(s, QString::fromLatin1(id), QStringLiteral("pw")),
                          admin::SignOnStep::Done);
            }
        };
        MenuState menu;
        EXPECT_TRUE(app::Startup(*session, menu, root()).run());
        // Kept in a member so that a test can tell "asked and cancelled" (1) from "never asked"
        // (0).
        signOnShown = shown;
        return menu;
    }
    int signOnShown = 0;
};

// Keeps the names in the order given, so an expected list has to follow the order of the names
// passed in.
QStringList usableOf(const MenuState& menu, std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        if (usable(menu, QString::fromLatin1(n))) out << QString::fromLatin1(n);
    return out;
}

// The order fixes the joined strings expected below: a new name must be inserted at the same place
// in each of them. At namespace scope the list's array lives as long as the program, so it can be
// handed around by value.
const std::initializer_list<const char*> kProbe = {
    "Command1",     "Command2",        "Command3",   "Command4",           "Command6",   "Combo1",
    "mnuFile",      "mnuFileExit",     "mnuHelp",    "mnuAbout",           "mnuTrouble", "mnuConfig",
    "mnuSetupDist", "mnuSetupOptions", "mnuReports", "mnuReportsCustomer", "mnuSetup",   "mnuUsers",
    "mnuUtil",      "mnuSupport",      "mnutprint"};

TEST(StartupSecurity, LevelsDecideWhatStaysUsable)
{
    // Each level adds to the one before. Level -2 has Command3 and Command4, -1 gains Command2,
    // and 0 gains Command1, Command6, Combo1 and the reports. Level 99 gains Edit, Setup and
    // Utilities, and 999 also mnuSetupOptions. The File and Help entries stay even when the
    // sign-on is cancelled.
    const struct {
        const char* id;
        const char* usable;
    } cases[] = {
        {"", "mnuFile,mnuFileExit,mnuHelp,mnuAbout,mnuTrouble"},
        {"NEG2", "Command3,Command4,mnuFile,mnuFileExit,mnuHelp,mnuAbout,mnuTrouble"},
        {"NEG1", "Command2,Command3,Command4,mnuFile,mnuFileExit,mnuHelp,mnuAbout,mnuTrouble"},
        {"ZERO", "Command1,Command2,Command3,Command4,Command6,Combo1,mnuFile,mnuFileExit,mnuHelp,mnuAbout,"
                 "mnuTrouble,mnuReports,mnuReportsCustomer"},
        // Level 99 loses nothing by level, but Options with the permissions...
        {"ADM", "Command1,Command2,Command3,Command4,Command6,Combo1,mnuFile,mnuFileExit,mnuHelp,mnuAbout,"
                "mnuTrouble,mnuConfig,mnuSetupDist,mnuReports,mnuReportsCustomer,mnuSetup,mnuUsers,mnuUtil,"
                "mnuSupport,mnutprint"},
        // ...which only the super administrator keeps.
        {"SUPER", "Command1,Command2,Command3,Command4,Command6,Combo1,mnuFile,mnuFileExit,mnuHelp,mnuAbout,"
                  "mnuTrouble,mnuConfig,mnuSetupDist,mnuSetupOptions,mnuReports,mnuReportsCustomer,mnuSetup,"
                  "mnuUsers,mnuUtil,mnuSupport,mnutprint"},
    };
    for (const auto& c : cases) {
        SecureWorld w;
        const MenuState menu = w.startAs(c.id);
        EXPECT_EQ(w.signOnShown, 1);
        EXPECT_EQ(usableOf(menu, kProbe).join(QLatin1Char(',')), QString::fromLatin1(c.usable)) << c.id;
        const Settings& s = w.session->settings;
        // The IDs that begin with N are the two users below level 0. Item fields are locked for
        // them and when nobody signed on, and open from level 0 upwards.
        EXPECT_EQ(s.lockItemFields, *c.id == '\0' || c.id[0] == 'N') << c.id;
        EXPECT_EQ(s.orderIdleTimeout, 10);
        if (*c.id == '\0') {
            EXPECT_EQ(s.signedOnSecurityLevel, -3);
            EXPECT_EQ(s.signedOnUserNumber, 0); // the workstation's number
        }
    }
}

TEST(StartupSecurity, SecurityOffSignsNobodyOn)
{
    SecureWorld w(false);
    // User number 0 is the workstation's own. With security off even a row for that number must
    // withhold nothing, which the count of usable names below proves.
    test::withhold(w, 0, QStringLiteral("MainMenu"), QStringLiteral("Customers"));
    const MenuState menu = w.startAs("ZERO");
    // The callback was ready to sign ZERO on, so a count of 0 shows that start-up never asked.
    EXPECT_EQ(w.signOnShown, 0);
    const Settings& s = w.session->settings;
    EXPECT_EQ(s.signedOnSecurityLevel, 0);
    EXPECT_EQ(s.orderIdleTimeout, 0); // whatever option 5118 says
    EXPECT_FALSE(s.lockItemFields);
    EXPECT_EQ(usableOf(menu, kProbe).size(), static_cast<int>(kProbe.size()));
    EXPECT_TRUE(admin::isSecretHash(s.supportPassword)); // the codes are loaded all the same
    EXPECT_EQ(s.lastPromoBeginDate, QDate::currentDate());
    EXPECT_TRUE(w.session->mainDbOpen());
}

TEST(StartupSecurity, PermissionsOfTheUserAndBothMainMenuScreens)
{
    SecureWorld w;
    // Number 12 is ZERO. "Customers" takes away Command1, and "Menu: Reports" takes away the menu
    // together with mnuReportsCustomer beneath it, though no row names that entry.
    test::withhold(w, 12, QStringLiteral("MainMenu"), QStringLiteral("Customers"));
    test::withhold(w, 12, QStringLiteral("MainMenu"), QStringLiteral("Menu: Reports"));
    test::withhold(w, 12, QStringLiteral("MainMenuEdit"), QStringLiteral("Menu: Tax Codes"));
    // Two rows that must not count: this one, whose last argument is 1, withholds nothing, and the
    // next belongs to user 14. Command2 therefore stays usable for ZERO.
    test::withhold(w, 12, QStringLiteral("MainMenu"), QStringLiteral("Items"), 1);
    test::withhold(w, 14, QStringLiteral("MainMenu"), QStringLiteral("Items"));
    const MenuState zero = w.startAs("ZERO");
    EXPECT_EQ(usableOf(zero, {"Command1", "Command2", "mnuReports", "mnuReportsCustomer", "mnuTaxCodes",
                              "mnuTaxC"}),
              QStringList{QStringLiteral("Command2")});

    // A second folder, so that the row of user 14 is tried on that user alone, without the rows
    // above.
    SecureWorld v;
    test::withhold(v, 14, QStringLiteral("MainMenu"), QStringLiteral("Items"));
    EXPECT_TRUE(usable(v.startAs("SUPER"), QStringLiteral("Command2"))); // 999 is spared
}

// Unread permissions are no permission: everything the rows could withhold is withheld, and said.
TEST(StartupSecurity, UnreadablePermissionsWithholdEverythingTheyCould)
{
    // Level 0 and an administrator alike keep only what the permission list cannot name.
    for (const char* id : {"ZERO", "ADM"}) {
        SecureWorld w;
        // With the table gone the read fails. An empty table would be another case, as it simply
        // withholds nothing.
        w.main().execute(QStringLiteral("DROP TABLE Users_Permissions"));
        w.session->closeMainDb();
        const MenuState menu = w.startAs(id);
        // Combo1 stays because no permission can name it. Both users end with the same list,
        // although ADM's level alone would leave far more.
        EXPECT_EQ(usableOf(menu, kProbe).join(QLatin1Char(',')).toStdString(),
                  "Combo1,mnuFile,mnuFileExit,mnuHelp,mnuAbout,mnuTrouble")
            << id;
        const auto told = w.ui.messages(); // the greeting, then the failure
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1].title, QStringLiteral("Set Form Permissions"));
        EXPECT_TRUE(told[1].text.contains(QStringLiteral("everything they can withhold is withheld")));
    }
}

TEST(StartupSecurity, PriceFileEntriesAtAnyLevelButUnreachableBelowUtilities)
{
    SecureWorld w;
    // The presence of this file in the data folder is what switches mnuUpdatePrice on.
    w.touch(QStringLiteral("GETPRICES.inf"));
    const MenuState menu = w.startAs("NEG2");
    EXPECT_TRUE(menu.isEnabled(QStringLiteral("mnuUpdatePrice")));
    // isEnabled gives the entry's own state, while usable also asks whether the user can get to
    // it. At level -2 the entry is on, but the Utilities menu above it is not.
    EXPECT_FALSE(usable(menu, QStringLiteral("mnuUpdatePrice")));
    EXPECT_FALSE(menu.isEnabled(QStringLiteral("mnuCreatePrice"), false));

    SecureWorld v;
    v.touch(QStringLiteral("createPrices.inf"));
    EXPECT_TRUE(usable(v.startAs("SUPER"), QStringLiteral("mnuCreatePrice")));
}

TEST(StartupSecurity, VersionMismatchSaysSoAndLocks)
{
    SecureWorld w(false);
    // A database one minor version behind the program is enough for a mismatch.
    option(w, 9999, QStringLiteral("%1.%2").arg(KX_VERSION_MAJOR).arg(KX_VERSION_MINOR - 1));
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 223")); // no markup flags
    option(w, 112, QStringLiteral("N"));
    w.touch(app::versionPackageName());
    const MenuState menu = w.startAs("");
    const auto boxes = w.ui.messages();
    // Security is off, so there is no greeting and the mismatch is the only box.
    ASSERT_EQ(boxes.size(), 1u);
    // %1 stands in the text twice, and a single arg call fills both places with the major number.
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Application Version %1.%2 does not match Database Version %1.%3\r\n"
                             "Please update this Workstation to the Latest Version from Server")
                  .arg(KX_VERSION_MAJOR)
                  .arg(KX_VERSION_MINOR)
                  .arg(KX_VERSION_MINOR - 1));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Version Mismatch"));
    EXPECT_EQ(boxes[0].buttons, Buttons::Ok);
    EXPECT_EQ(boxes[0].icon, Icon::None);
    // The lock lets through only the names on its own list. Of the eleven asked for, five remain,
    // and even mnuAbout goes, which a cancelled sign-on leaves usable.
    EXPECT_EQ(
        usableOf(menu, {"Command1", "mnuFileExit", "mnuSetupOptions", "mnuWorkSetup", "mnuUpdateVersion",
                        "mnuSupport", "mnuUp", "mnuAbout", "mnuUsers", "mnuMU", "mnuTaxC"})
            .join(QLatin1Char(','))
            .toStdString(),
        "mnuFileExit,mnuSetupOptions,mnuWorkSetup,mnuUpdateVersion,mnuSupport");
}

TEST(StartupSecurity, MissingVersionRowLocksToo)
{
    SecureWorld w(false);
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 9999"));
    const MenuState menu = w.startAs("");
    ASSERT_EQ(w.ui.messages().size(), 1u);
    // A missing row is read as version 0.0, so it takes the same path as a mismatch: one box and
    // one lock.
    EXPECT_TRUE(w.ui.messages()[0].text.contains(QStringLiteral("Database Version 0.0\r\n")));
    EXPECT_EQ(menu.locks.size(), 1u);
}

TEST(StartupSecurity, BothLocksKeepOnlyWhatBothLists)
{
    // The state is put together by hand, without start-up, to try the two locks on their own.
    MenuState menu;
    menu.locks.push_back(app::dailyUpdateLockKeeps());
    menu.locks.push_back(app::versionLockKeeps());
    // A name has to be kept by every lock in the list. mnuUpdateVersion passes the version lock,
    // as the mismatch test shows, but drops out here because the daily update lock does not keep
    // it.
    EXPECT_EQ(
        usableOf(menu, {"Command9", "mnuUp", "mnuUpdateVersion", "mnuSupport", "mnuWorkSetup", "mnuHelp"})
            .join(QLatin1Char(',')),
        QStringLiteral("mnuSupport,mnuWorkSetup"));
}

} // namespace
} // namespace kx
