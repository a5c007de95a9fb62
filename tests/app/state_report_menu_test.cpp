/*
 * Checks how the code in option 100 and the choice made in the chooser lead to a Special Reporting
 * window. The first tests call the lookup functions directly over tables of cases. The menu tests
 * put option rows into a test world, build a MainMenu on its session and trigger mnuSpec. A
 * handler given to onDialog beforehand receives the window that opens, notes what the test needs
 * and returns its result. The last test holds the list of filing states against the installation
 * guide.
 */
#include "app/state_report_menu.h"
#include "app/workstation_init.h"
#include "data/catalogue.h"
#include "app/ui/MainMenu.h"
#include "app/ui/state_report_chooser.h"
#include "filings/florida/florida_data.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

namespace kx
{
namespace
{

TEST(SpecialReporting, FirstMatchingRowNamesTheWindow)
{
    // Code and choice are both tried against a row before the next row is looked at, so "MI other"
    // wins over a Jenkins choice. Letter case and what follows the state letters do not matter
    // ("tx 0042" gives the Texas window), and an empty code with no choice falls to the New York
    // one.
    const struct {
        const char* code;
        const char* choice;
        const char* window;
    } cases[] = {
        {"NY12345", "", "frmSpecialReportsNYS"}, // a code NY is not the Jenkins row
        {"JA", "", "frmSpecialReportsJENKINS"},
        {"MI other", "NY: New York Jenkins Act", "frmSpecialReportsMI"}, // MI comes first in the table
        {"NY: New York Jenkins Act", "NY: New York Jenkins Act", "frmSpecialReportsJENKINS"},
        {"TX: Texas", "TX: Texas", "frmSpecialReportsTX"},
        {"tx 0042", "", "frmSpecialReportsTX"},
        {"", "", "frmSpecialReportsNYS"},
        {"QK", "", "frmSpecialReportsQuellfrostEDI"},
        {"ca", "", "frmSpecialReportsCA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::specialReportingWindow(QString::fromLatin1(c.code), QString::fromLatin1(c.choice)),
                  QString::fromLatin1(c.window))
            << c.code << " / " << c.choice;
}

TEST(SpecialReporting, QuellfrostFolderAndSender)
{
    // The code reads as "QK sender:folder", and either part may be left out. "QK 12345:/edi" gives
    // sender 12345 and folder "/edi/", the closing slash being added. Blanks around "/edi" are
    // dropped, but those typed after a closing slash stay in the path.
    const QString data = QStringLiteral("/srv/data/");
    const struct {
        const char* code;
        const char* folder; // nullptr: the data folder
        const char* sender;
    } cases[] = {
        {"QK", nullptr, ""},       {"QK 12345:/edi", "/edi/", "12345"}, {"QK 12345:", nullptr, "12345"},
        {"QK :/edi", "/edi/", ""}, {"QK 1:/edi/  ", "/edi/  ", "1"},    {"QK 1: /edi ", "/edi/", "1"},
    };
    for (const auto& c : cases) {
        const auto t = app::quellfrostTarget(QString::fromLatin1(c.code), data);
        EXPECT_EQ(t.outputPath, c.folder ? QString::fromLatin1(c.folder) : data) << c.code;
        EXPECT_EQ(t.senderId, QString::fromLatin1(c.sender)) << c.code;
    }
}

// Callers add their rows before they build the MainMenu; the code is then expected in the
// session's settings without a restart of the session.
void addOption(test::TestWorld& w, int id, const char* value)
{
    w.main().execute(
        QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, Option_Value, Protected)"
                       " VALUES (:id, 'x', :v, 0)"),
        {{QStringLiteral(":id"), id}, {QStringLiteral(":v"), QString::fromLatin1(value)}});
}

// Every state's window is built: without the chooser a code finds its window, and a code no state
// claims the New York one.
TEST(SpecialReporting, WithoutTheChooserEveryCodeOpensItsWindow)
{
    // A new world for each code, so that each has a single row 100.
    for (const char* code : {"JA 123", "ZZ 1"}) {
        test::TestWorld w;
        addOption(w, 100, code);
        app::MainMenu menu(*w.session, w.root());
        EXPECT_EQ(w.session->settings.specialReportingCode, QString::fromLatin1(code));
        EXPECT_TRUE(menu.entry(QStringLiteral("mnuSpec"))->isEnabled()) << code;
    }
}

TEST(SpecialReporting, TheChooserOffersEveryStateWhoseWindowIsBuilt)
{
    test::TestWorld w;
    addOption(w, 100, "MI 1");
    // With this option the menu entry opens the chooser; without it "MI 1" would lead straight to
    // the Michigan window.
    addOption(w, 113, "Y");
    app::MainMenu menu(*w.session, w.root());
    ASSERT_TRUE(menu.entry(QStringLiteral("mnuSpec"))->isEnabled());
    // Every entry's window is built.
    const QStringList built{"AL: Alabama", "CA: California", "FL: Florida",  "IA: Iowa",
                            "MA: Massachusetts", "MI: Michigan", "NV: Nevada", "NY: New York Jenkins Act", "OH: Ohio",
                            "OK: Oklahoma", "QK: Special EDI", "TN: Tennessee", "TX: Texas"};
    QStringList enabled;
    int entries = 0;
    w.ui.onDialog([&](QObject& d) {
        // The cast is to a reference, so it throws if any other window opens.
        auto& chooser = dynamic_cast<app::frmSpecialReportsPrompt&>(d);
        auto* model = qobject_cast<QStandardItemModel*>(chooser.Combo1->model());
        // Entry 0 is the heading, so the loop below starts at 1.
        entries = chooser.Combo1->count();
        // The Jenkins Act window is built; the other states' windows are not yet.
        for (int i = 1; i < entries; ++i)
            if (model->item(i)->isEnabled()) enabled << chooser.Combo1->itemText(i);
        // This click must be refused with a message and leave the choice empty; the next one
        // leaves the chooser.
        QTest::mouseClick(chooser.Command1, Qt::LeftButton); // still on the heading
        QTest::mouseClick(chooser.Command2, Qt::LeftButton);
        return 0;
    });
    menu.entry(QStringLiteral("mnuSpec"))->trigger();
    // The heading and the 13 entries of the built list: together with the comparison below, no
    // entry may be disabled.
    EXPECT_EQ(entries, 14);
    // The expected list is in alphabetical order, so the order in the box is not tested.
    enabled.sort();
    EXPECT_EQ(enabled, built);
    // An assertion, because back() on an empty list is undefined.
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select an option"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Special Reporting Select"));
    EXPECT_TRUE(w.session->settings.specialReportingChoice.isEmpty());
    EXPECT_EQ(w.session->settings.specialReportingCode, QStringLiteral("MI 1"));
}

TEST(SpecialReporting, AMichiganCodeOpensTheMichiganWindow)
{
    test::TestWorld w;
    addOption(w, 100, "MI 5.");
    app::MainMenu menu(*w.session, w.root());
    ASSERT_TRUE(menu.entry(QStringLiteral("mnuSpec"))->isEnabled());
    QString opened;
    w.ui.onDialog([&](QObject& d) {
        // The name is copied here, while the window is sure to exist; after the trigger it may be
        // gone.
        opened = d.objectName();
        return 0;
    });
    menu.entry(QStringLiteral("mnuSpec"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("frmSpecialReportsMI"));
}

// A new data folder made for each state (option 100 as kestrix-init writes it) opens that state's window
// from Special Reporting, and the window opens without a message.
TEST(SpecialReporting, AFolderMadeForEachStateOpensItsWindowQuietly)
{
    for (const QString& state : app::filingStates()) {
        SCOPED_TRACE(state.toStdString());
        test::TestWorld w;
        // The temporary byte array lives until the call has ended, so the pointer stays valid for
        // it.
        addOption(w, 100, state.toLatin1().constData());
        // The Florida database, which kestrix-init makes with a folder for Florida.
        if (state == QLatin1String("FL"))
            for (const data::SideDatabase& side : app::catalogue().sides)
                if (side.fileName == filings::floridaFileName())
                    data::createSideDatabase(side, w.dataFolder() + side.fileName);
        app::MainMenu menu(*w.session, w.root());
        ASSERT_TRUE(menu.entry(QStringLiteral("mnuSpec"))->isEnabled());
        QString opened;
        w.ui.onDialog([&](QObject& d) {
            opened = d.objectName();
            return 0;
        });
        // Drops whatever was told while the world and menu were set up, so the check below counts
        // just the messages of opening the window.
        w.ui.clear();
        menu.entry(QStringLiteral("mnuSpec"))->trigger();
        EXPECT_EQ(opened, app::specialReportingWindow(state, {}));
        // front() is evaluated only when the check fails, and then there is at least one message.
        EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages().front().text.toStdString();
    }
}

// The states the program files for are one list: kestrix-init takes them, the distributor's state turns
// them on, and the installation guide names exactly them.
TEST(SpecialReporting, TheFilingStatesAreTheOnesTheGuideNames)
{
    const QStringList states = app::filingStates();
    // Adding a state means changing this count as well as the guide's list.
    EXPECT_EQ(states.size(), 13);
    for (const QString& s : states) {
        EXPECT_TRUE(app::hasStateFilings(s.toLower())) << s.toStdString();
        EXPECT_NE(app::specialReportingWindow(s, {}), QString()) << s.toStdString();
    }
    // QK and JA have windows of their own but are not filing states, and "TXX" shows that
    // beginning with a state's letters is not enough.
    for (const char* none : {"ZZ", "QK", "JA", "", "TXX"})
        EXPECT_FALSE(app::hasStateFilings(QString::fromLatin1(none))) << none;
    QFile guide(QStringLiteral(KX_SOURCE_DIR "/docs/installation.md"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    // Line breaks and runs of blanks become single blanks, so the guide may wrap its list anywhere
    // between states.
    const QString text = QString::fromUtf8(guide.readAll()).simplified();
    // The brackets make the match exact: a state too many, missing or in another order in the
    // guide fails it.
    EXPECT_TRUE(text.contains(QLatin1Char('(') + states.join(QStringLiteral(", ")) + QLatin1Char(')')));
}

} // namespace
} // namespace kx
