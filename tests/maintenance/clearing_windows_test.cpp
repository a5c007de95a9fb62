#include "clearing_fixture.h"
#include "common/ui/window_registry.h"
#include "maintenance/server_copy.h"
#include "maintenance/ui/Clear.h"
#include "maintenance/ui/clearing_windows.h"
#include "maintenance/ui/maintenance_windows.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace kx
{
namespace
{

// The clearing menu over a registry that holds its run windows and a stand-in daily update window.
struct MenuWorld : test::ClearingWorld {
    common::WindowRegistry registry;
    int dailyUpdates = 0;
    MenuWorld()
    {
        maintenance::registerMaintenanceWindows(registry);
        registry.add(QStringLiteral("UpdateChoose"), [this](QWidget*, Session&) {
            ++dailyUpdates;
            return common::AfterWindow::Nothing;
        });
        QDir().mkpath(root() + QStringLiteral("alt"));
        session->settings.altServerPath = root() + QStringLiteral("alt/");
    }
};

TEST(ClearWindow, TheDailyUpdateOpensAfterTheCopyQuestionWhateverItsOutcome)
{
    const struct {
        const char* what;
        Answer copy;
        bool sameDayCopy;
        const char* folder;
        QStringList titles; // after the question
    } cases[] = {
        {"No to the copy", Answer::No, false, "alt/", {}},
        {"a copy of the same date", Answer::Yes, true, "alt/", {QStringLiteral("File Not Copied")}},
        {"a missing folder", Answer::Yes, false, "gone/", {QStringLiteral("Error: 76")}},
        {"a copy made", Answer::Yes, false, "alt/", {QStringLiteral("Copy File")}},
    };
    for (const auto& c : cases) {
        MenuWorld w;
        maintenance::Clear window(*w.session, &w.registry);
        window.show();
        if (!maintenance::serverCopyPossible(*w.session)) {
            window.Command2->click(); // nothing to copy: straight to the daily update
            EXPECT_TRUE(w.ui.messages().empty());
            EXPECT_EQ(w.dailyUpdates, 1);
            continue;
        }
        w.session->settings.altServerPath = w.root() + QString::fromLatin1(c.folder);
        if (c.sameDayCopy) w.touch(QStringLiteral("../alt/Kestrix_copy.mdb"), QStringLiteral("today's"));
        w.ui.answer(c.copy);
        window.Command2->click();
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 1u + c.titles.size()) << c.what;
        EXPECT_EQ(shown[0].text, QStringLiteral("Copy file to alternate server (") +
                                     w.session->settings.altServerPath +
                                     QStringLiteral(") before proceeding ?"));
        EXPECT_EQ(shown[0].title, QStringLiteral("Copy to Alt Server"));
        for (qsizetype i = 0; i < c.titles.size(); ++i)
            EXPECT_EQ(shown[i + 1].title, c.titles[i]) << c.what;
        EXPECT_EQ(w.dailyUpdates, 1) << c.what;
        EXPECT_TRUE(window.Command3->isEnabled()) << c.what;
        EXPECT_FALSE(window.Label2->isVisible()) << c.what;
    }
}

TEST(ClearWindow, EachRunButtonOpensItsWindowAndMainMenuCloses)
{
    MenuWorld w;
    maintenance::Clear window(*w.session, &w.registry);
    window.show();
    for (QPushButton* b : {window.Command3, window.Command4, window.Command5, window.Command6})
        b->click();
    QStringList opened;
    for (const auto& s : w.ui.transcript())
        opened << s.text;
    EXPECT_EQ(opened, (QStringList{QStringLiteral("wkclear"), QStringLiteral("moclear"),
                                   QStringLiteral("yrclear"), QStringLiteral("qtclear")}));
    EXPECT_EQ(w.dailyUpdates, 0);
    window.Command1->click();
    EXPECT_FALSE(window.isVisible());
}

TEST(ClearingWindows, ARefusedWeeklyRunKeepsTheWindowAndADoneRunClosesIt)
{
    test::ClearingWorld w;
    maintenance::wkclear window(*w.session);
    window.show();
    w.ui.answer(Answer::No);
    window.Command1->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Label2->isVisible());
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Label3->text(), QStringLiteral("Processing Occurring ... "));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Weekly totals have been cleared."));
}

TEST(ClearingWindows, TheOtherRunsCloseAfterTheirRun)
{
    test::ClearingWorld w;
    maintenance::moclear month(*w.session);
    EXPECT_FALSE(month.Check1->isChecked());
    maintenance::qtclear quarter(*w.session);
    maintenance::yrclear year(*w.session);
    for (maintenance::ClearingWindow* window :
         std::initializer_list<maintenance::ClearingWindow*>{&month, &quarter, &year}) {
        window->show();
        window->Command1->click();
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    QStringList texts;
    for (const auto& m : w.ui.messages())
        texts << m.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Monthly totals have been cleared."),
                                  QStringLiteral("Quarterly inventory levels have been copied."),
                                  QStringLiteral("Yearly totals have been cleared")}));
    EXPECT_EQ(quarter.Label1->text(), QStringLiteral("Processing Occurring"));
}

} // namespace
} // namespace kx
