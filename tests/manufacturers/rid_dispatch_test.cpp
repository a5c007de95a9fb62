/*
 * Drives the Tracking and Tracking_Razezezu windows from the week's dates to the summary dialog
 * and checks the file each program leaves in the data folder. ProgramWeek seeds a fresh world with
 * one sale per program, so the totals can be worked out by hand. Answers and the dialog handler
 * are set up first, because the OK click goes through the question, the writing and the summary
 * before it returns. After that the tests read the window's last run and the folder.
 */
#include "common/dialog_test.h"
#include "common/ui/pmLast.h"
#include "common/ui/window_registry.h"
#include "manufacturers/ui/Tracking.h"
#include "manufacturers/ui/Tracking_Razezezu.h"
#include "manufacturers/ui/manufacturer_windows.h"
#include "platform/files.h"
#include "tob_world.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx::manufacturers
{
namespace
{

using common::click;
using common::onDialog;
using common::pmLast;
using test::TobWorld;

// One sale of each program's item in the week.
struct ProgramWeek : TobWorld {
    ProgramWeek()
    {
        w.setOnlyRow(QStringLiteral("Distributor"), {{QStringLiteral("D_Zip"), QStringLiteral("12205")}});
        db().insert(QStringLiteral("Diskette_Programs"),
                    {{QStringLiteral("Program_ID"), QStringLiteral("SM")},
                     {QStringLiteral("ID_Number"), QStringLiteral("54321")}});
        // Each item starts with 4 on hand and has one sale of 3 at 2.50, so each program shows
        // 3.00 units and $7.50 and any difference between the cases comes from the program itself.
        for (const auto& [number, project] : {std::pair{301, "AC"}, {302, "US"}, {303, "SM"}}) {
            item(number, "Program Item", project, {{QStringLiteral("Inventory_Onhand"), 4}});
            sale(1, number, 3, 2.50);
        }
        customer(1, "Corner Store", {{QStringLiteral("C_State"), QStringLiteral("NY")}});
    }
    // Enters the week from Sunday 01/25/2026 to Saturday 01/31/2026 and presses OK. The start date
    // goes in after Command4 and the end date after Command3. Command1 starts the run, so whatever
    // the run asks must have its answer queued before this call.
    void ok(Tracking& window)
    {
        window.show();
        click(window.Command4);
        window.Text2->setText(QStringLiteral("01/25/2026"));
        click(window.Command3);
        window.Text3->setText(QStringLiteral("01/31/2026"));
        click(window.Command1);
    }
};

struct Dispatch {
    const char* program;
    const char* file;
    const char* inventory;
};

TEST(RidDispatch, TheManufacturerWindowWritesEachProgramsFileAndItsSummary)
{
    // The SM program reports 0.00 although its item also has 4 on hand: its inventory total stays
    // at zero, while the AC and US programs add up their stock.
    const Dispatch cases[] = {
        {"A.D.A.M.S.", "20260131.AC", "Total Inventory: 4.00"},
        {"U.S. Tobacco", "20260131.US", "Total Inventory: 4.00"},
        {"SMNA", "20260131.SM", "Total Inventory: 0.00"},
    };
    for (const Dispatch& c : cases) {
        SCOPED_TRACE(c.program);
        ProgramWeek week;
        week.w.ui.answer(kx::Answer::Ok); // the week
        Tracking window(*week.w.session, QString::fromLatin1(c.program));
        // The checks in the handler run only if the dialog opens; this flag makes the test fail
        // when it never does.
        bool shown = false;
        onDialog<pmLast>(week.w.ui, [&](pmLast& d) {
            shown = true;
            const QStringList expected{"Total PID Records: 1", "Total RID Records: 1",
                                       "Total ROP Records: 1", "Total Units (Sales): 3.00",
                                       "Total Dollars: $7.50", QString::fromLatin1(c.inventory)};
            for (int i = 0; i < expected.size(); ++i)
                EXPECT_EQ(d.Label2[static_cast<std::size_t>(i)]->text(), expected[i]) << i;
            EXPECT_EQ(d.Label1->text(),
                      QStringLiteral("File Created: ") + week.w.dataFolder() + QLatin1String(c.file));
            EXPECT_TRUE(d.mnuCopy->isEnabled());
            click(d.Command2);
        });
        week.ok(window);
        EXPECT_TRUE(shown);
        EXPECT_EQ(window.lastRun().end, TrackingEnd::Written);
        EXPECT_TRUE(files::fileExists(week.w.dataFolder(), QLatin1String(c.file)));
    }
}

TEST(RidDispatch, AFailedWriterLeavesNoFileAndOffersNoCopy)
{
    ProgramWeek week;
    // The SM program needs its Diskette_Programs row; without it the run fails after the week's
    // question has been answered.
    week.db().execute(QStringLiteral("DELETE FROM Diskette_Programs"));
    week.w.ui.answer(kx::Answer::Ok); // the week
    week.w.ui.answer(kx::Answer::Ok); // the failure
    Tracking window(*week.w.session, QStringLiteral("SMNA"));
    onDialog<pmLast>(week.w.ui, [&](pmLast& d) {
        EXPECT_EQ(d.Label1->text(), QStringLiteral("File NOT created"));
        EXPECT_FALSE(d.mnuCopy->isEnabled());
        click(d.Command2);
    });
    week.ok(window);
    EXPECT_EQ(window.lastRun().end, TrackingEnd::Failed);
    const auto shown = week.w.ui.messages();
    // Message 0 is the week's question and message 1 the failure, so two must exist before index 1
    // is read.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("ERROR: 3021"));
    EXPECT_FALSE(files::fileExists(week.w.dataFolder(), QStringLiteral("20260131.SM")));
}

TEST(RidDispatch, TheRazezezuWindowsSmokelessProgramWritesTheUsFile)
{
    ProgramWeek week;
    common::WindowRegistry registry;
    registerManufacturerWindows(registry);
    week.w.ui.answer(kx::Answer::Ok); // the week
    Tracking_Razezezu window(*week.w.session, &registry, nullptr,
                             QStringLiteral("Smokeless Tobacco: RAZEZEZU"));
    bool shown = false;
    onDialog<pmLast>(week.w.ui, [&](pmLast& d) {
        shown = true;
        // The US week that gives an inventory of 4.00 in the Tracking window gives 0.00 in this
        // one.
        const QStringList expected{"Total PID Records: 1", "Total RID Records: 1",
                                   "Total ROP Records: 1", "Total Units (Sales): 3.00",
                                   "Total Dollars: $7.50", "Total Inventory: 0.00"};
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(d.Label2[static_cast<std::size_t>(i)]->text(), expected[i]) << i;
        EXPECT_TRUE(d.mnuCopy->isEnabled());
        click(d.Command2);
    });
    window.show();
    click(window.Command3);
    window.Text3->setText(QStringLiteral("01/31/2026"));
    click(window.Command1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(window.lastRun().end, RazezezuEnd::Written);
    EXPECT_FALSE(window.Frame1->isVisible());
    const QStringList lines = files::readTextAsNamed(week.w.dataFolder() + QStringLiteral("20260131.US"))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A header, one PID, one RID, one ROP and a trailer make five lines. The program code stands
    // in columns 12 and 13 of the header, which is offset 11 for mid().
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].mid(11, 2), QStringLiteral("US"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("PID")));
}

} // namespace
} // namespace kx::manufacturers
