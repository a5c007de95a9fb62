/*
 * Drives the Tracking_Razezezu_TOB window by clicks and typed dates, then checks the messages,
 * summary dialog, print job and files that result. A test seeds its data through TobRun, queues
 * answers for the questions the run will ask, registers a handler where it inspects the pmLast
 * summary, and then calls ok, which has finished the run by the time it returns. Answers and
 * handlers therefore have to be in place before ok, and settings before the window is built.
 * Afterwards messages() gives what was shown, in order, and lastRun().end tells how the run
 * finished.
 */
#include "common/dialog_test.h"
#include "common/ui/pmLast.h"
#include "manufacturers/ui/Tracking_Razezezu_TOB.h"
#include "platform/files.h"
#include "support/pdf_text.h"
#include "tob_world.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace kx::manufacturers
{
namespace
{

using common::click;
using common::onDialog;
using common::pmLast;
using common::snapshot;
using test::TobWorld;

// A week with one store buying cigarettes and snuff, and the window open on it.
struct TobRun : TobWorld {
    TobRun()
    {
        // The summary test rests on the figures set here: sales of 3, 2 and 1 add up to 6.00
        // units, and stock of 10, 4 and 2 to 16.00. Changing one of them changes the totals
        // expected there.
        item(101, "Marlboro Red King", "PM",
             {{QStringLiteral("Cig_Sticks"), 200}, {QStringLiteral("Inventory_Onhand"), 10}});
        item(202, "Wintergreen Snuff", "US",
             {{QStringLiteral("MSA_Category_Code"), QStringLiteral("003211")},
              {QStringLiteral("Inventory_Onhand"), 4}});
        // No MSA_Category_Code is given for this item, and its one unit sold is what the summary
        // counts as Other Tobacco.
        item(303, "Cherry Cigarillo", "OT", {{QStringLiteral("Inventory_Onhand"), 2}});
        customer(1, "Corner Store", {{QStringLiteral("C_State"), QStringLiteral("NY")}});
        sale(1, 101, 3, 60.00);
        sale(1, 202, 2, 4.00);
        sale(1, 303, 1, 9.00);
    }
    // Types the dates as the user does and presses OK.
    void ok(Tracking_Razezezu_TOB& window, const char* start = "01/01/2026", const char* end = "01/31/2026")
    {
        // The default start of 01/01/2026 is not the first day of the week, yet the run's messages
        // name January 25 to January 31. The reported week follows from the ending date, not from
        // the start typed here.
        window.show();
        click(window.Command3);
        window.Text3->setText(QString::fromLatin1(end));
        click(window.Command4);
        window.Text2->setText(QString::fromLatin1(start));
        click(window.Command1);
    }
    std::vector<kx::test::ScriptedInteraction::Shown> messages() const { return w.ui.messages(); }
};

TEST(TobWindow, OpensWithTheWeekTheOutputFolderAndTheCategories)
{
    // A category code counts only when a dot closes it: "003231.003211." gives both codes, while
    // "003231.003211" gives 003231 alone. An empty output path hides the label.
    const struct {
        const char* outputPath;
        const char* categories;
        bool labelShown;
        QStringList list;
    } cases[] = {{"", "", false, {}},
                 {"/srv/tob/", "003231.003211.", true, {"003231", "003211"}},
                 {"/srv/tob/", "003231.003211", true, {"003231"}}};
    for (const auto& c : cases) {
        TobRun run;
        run.settings().manufacturerFilePath = QString::fromLatin1(c.outputPath);
        run.settings().tobFileProgram = QString::fromLatin1(c.categories);
        Tracking_Razezezu_TOB window(*run.w.session);
        // A child widget is not visible until its window has been shown, so the isVisible() checks
        // depend on this call.
        window.show();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Manufacturer Report - RAZEZEZU Format (TOB)"));
        EXPECT_EQ(window.Label8->isVisible(), c.labelShown);
        if (c.labelShown) { EXPECT_EQ(window.Label8->text(), QStringLiteral("OUTPUT PATH: /srv/tob/")); }
        EXPECT_EQ(window.state().sizeDescCategories, c.list);
        EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("RAZEZEZU: COMBINED 'TOB'"));
        EXPECT_FALSE(window.Combo1->isEnabled());
        EXPECT_FALSE(window.Text3->isEnabled());
        EXPECT_EQ(window.Text3->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        // Six days back makes a week of seven days, counting both ends.
        EXPECT_EQ(window.Text2->text(),
                  QDate::currentDate().addDays(-6).toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_TRUE(window.Label7->isVisible());
        EXPECT_FALSE(window.mnuQuarter->isEnabled());
        EXPECT_FALSE(window.Frame1->isVisible());
        if (c.labelShown) snapshot(window, QStringLiteral("Tracking_Razezezu_TOB"));
    }
}

TEST(TobWindow, TheOptionMenusShowTheirMarks)
{
    TobRun run;
    // This has to be set before the window is built. Without it the quarter entry is disabled, as
    // the opening test expects.
    run.settings().quarterlyReportingEnabled = true;
    Tracking_Razezezu_TOB window(*run.w.session);
    window.show();
    EXPECT_TRUE(window.mnuQuarter->isEnabled());
    for (auto [entry, label] :
         {std::pair{window.mnuOverWrite, window.Label4}, std::pair{window.mnuQuarter, window.Label5},
          std::pair{window.mnuTestData, window.Label6}}) {
        // The first trigger turns the mark on and the second turns it off, so an option is back
        // where it began before the next one is tried.
        entry->trigger();
        EXPECT_TRUE(label->isVisible()) << entry->text().toStdString();
        entry->trigger();
        EXPECT_FALSE(label->isVisible()) << entry->text().toStdString();
    }
    // Moving the ending date moves the starting date while that one is not being changed.
    click(window.Command3);
    window.Text3->setText(QStringLiteral("02/14/2026"));
    // setText() does not move the focus, so the event that makes the window recompute the start is
    // sent by hand. sendEvent() delivers it before returning, and six days before 02/14 is 02/08.
    QFocusEvent left(QEvent::FocusOut);
    QApplication::sendEvent(window.Text3, &left);
    EXPECT_EQ(window.Text2->text(), QStringLiteral("02/08/2026"));
}

TEST(TobWindow, ARunAsksForTheWeekWritesTheFileAndShowsItsSummary)
{
    TobRun run;
    // The page printed from the summary is spooled under the world's root, and its text is read
    // back from that spool file further down.
    run.w.printers.setSpoolFolder(run.w.root());
    run.w.ui.answer(kx::Answer::Ok);  // the week
    run.w.ui.answer(kx::Answer::Yes); // the copy
    Tracking_Razezezu_TOB window(*run.w.session);
    // The handler is registered before ok because the summary opens while that call is still
    // running.
    onDialog<pmLast>(run.w.ui, [&](pmLast& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Manufacturer Report: Summary"));
        EXPECT_EQ(d.Label3->text(),
                  QStringLiteral("RAZEZEZU: COMBINED 'TOB' data summary for:  \n\n"
                                 "Sunday, January 25, 2026 thru Saturday, January 31, 2026"));
        // Three items, one store and three sale lines give 3, 1 and 3 records. The empty fifth
        // entry stands for a label that must be hidden, and it keeps the later entries in step
        // with the indexes of Label2.
        const QStringList expected{"Total BID Records: 3",
                                   "Total SID Records: 1",
                                   "Total PUR Records: 3",
                                   "Total Units (Sales): 6.00",
                                   "",
                                   "Total Inventory: 16.00",
                                   "Cigarette (003231): 3.00",
                                   "Moist Snuff (003211): 2.00",
                                   "Other Tobacco: 1.00"};
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(d.Label2[static_cast<std::size_t>(i)]->isVisible(), !expected[i].isEmpty()) << i;
            if (!expected[i].isEmpty()) {
                EXPECT_EQ(d.Label2[static_cast<std::size_t>(i)]->text(), expected[i]);
            }
        }
        EXPECT_EQ(d.Label1->text(), QStringLiteral("File Created: ") + run.w.dataFolder() + "20260131.TOB");
        snapshot(d, QStringLiteral("pmLast_TOB"));
        click(d.Command3); // printed
        // The export folder is the last of the copy targets.
        d.Drive1->setCurrentIndex(d.Drive1->count() - 1);
        // Copying asks for confirmation, which takes the second queued answer.
        d.mnuCopy->trigger();
    });
    run.ok(window);

    const auto shown = run.messages();
    // ASSERT ends the test here if messages are missing, so the indexing below stays in range. The
    // exact count is left open, and the final message is reached with back().
    ASSERT_GE(shown.size(), 3u);
    EXPECT_TRUE(shown[0].text.startsWith(
        QStringLiteral("Processing  RAZEZEZU: COMBINED 'TOB'  data for the week: ")));
    EXPECT_TRUE(
        shown[0].text.contains(QStringLiteral("Sunday, January 25, 2026 thru Saturday, January 31, 2026")));
    EXPECT_EQ(shown[0].title, QStringLiteral("Date Range To Process"));
    EXPECT_EQ(shown[0].buttons, kx::Buttons::OkCancel);
    EXPECT_EQ(shown.back().text, QStringLiteral("File copy complete."));
    ASSERT_EQ(run.w.printers.jobs().size(), 1u);
    const QString printed = kx::test::pdfWords(run.w.printers.jobs()[0].spoolFile);
    // For the run date only the fixed label is compared, because the date itself changes from day
    // to day.
    for (const char* line :
         {"RAZEZEZU: COMBINED 'TOB' data summary for:", "Total PUR Records: 3", "Cigarette (003231): 3.00",
          "Moist Snuff (003211): 2.00", "Other Tobacco: 1.00", "Total Inventory: 16.00", "Run Date: "})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(line))) << line;
    // The printed page is kept only when KX_SCREENSHOTS names a folder. QFile::copy does not
    // overwrite, so a page already there under this name stays as it is.
    if (qEnvironmentVariableIsSet("KX_SCREENSHOTS"))
        QFile::copy(run.w.printers.jobs()[0].spoolFile,
                    qEnvironmentVariable("KX_SCREENSHOTS") + "/pmLast_TOB.pdf");
    // The copy is in the export folder, and the file stays where it was written.
    EXPECT_TRUE(files::fileExists(run.w.dataFolder(), QStringLiteral("20260131.TOB")));
    EXPECT_TRUE(
        files::fileExists(run.w.dataFolder() + QStringLiteral("EXPORT/"), QStringLiteral("20260131.TOB")));
    EXPECT_EQ(window.lastRun().end, TobEnd::Written);
    EXPECT_FALSE(window.Frame1->isVisible());
    EXPECT_TRUE(window.isVisible());
}

TEST(TobWindow, CancelChangesNothing)
{
    TobRun run;
    run.w.ui.answer(kx::Answer::Cancel);
    Tracking_Razezezu_TOB window(*run.w.session);
    run.ok(window);
    EXPECT_EQ(window.lastRun().end, TobEnd::Cancelled);
    // The work table is still empty, which shows that the question is asked before rows are filled
    // in.
    EXPECT_EQ(run.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PMItemTracking")).toInt(), 0);
    EXPECT_FALSE(files::fileExists(run.w.dataFolder(), QStringLiteral("20260131.TOB")));
}

TEST(TobWindow, NonReportedCustomersAreListedAndAnEmptyWeekIsTold)
{
    TobRun run;
    // Customer 7 has no sale at all, so the list goes by status and not by what was bought.
    run.customer(7, "Gone Store", {{QStringLiteral("C_Status"), QStringLiteral("NR")}});
    run.w.ui.answer(kx::Answer::Ok);
    Tracking_Razezezu_TOB window(*run.w.session);
    // The fixture's sales are all dated 01/31/2026, so this week in March has none. The run goes
    // through the week question, the customer list and the no-data message, in that order.
    run.ok(window, "03/01/2026", "03/07/2026");
    const auto shown = run.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(
        shown[1].text,
        QStringLiteral("The following customers will not be reported (status='NR'):\n\n7 : Gone Store\n"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Non Reported Customers"));
    EXPECT_TRUE(shown[2].text.startsWith(QStringLiteral("No  RAZEZEZU data was found for the date range:")));
    EXPECT_EQ(shown[2].title, QStringLiteral("No Records Found"));
    EXPECT_EQ(window.lastRun().end, TobEnd::NoData);
}

TEST(TobWindow, ARunThatFailsLeavesNoFileAndOffersNoCopy)
{
    TobRun run;
    // The stock figure is the one difference from the run that succeeds, and it makes the BID
    // record of item 101 fail. It must be changed before ok, since the run reads the table.
    run.db().execute(
        QStringLiteral("UPDATE Inventory SET Inventory_Onhand = 123456789 WHERE Item_Number = 101"));
    run.w.ui.answer(kx::Answer::Ok);
    Tracking_Razezezu_TOB window(*run.w.session);
    onDialog<pmLast>(run.w.ui, [&](pmLast& d) {
        // The summary still opens after a failure, but it offers nothing to copy.
        EXPECT_EQ(d.Label1->text(), QStringLiteral("File NOT created"));
        EXPECT_FALSE(d.mnuCopy->isEnabled());
        click(d.Command2);
    });
    run.ok(window);
    const auto shown = run.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("ERROR: 6"));
    // The SKU is the item number filled with zeros to twelve digits, so 101 appears as
    // 000000000101.
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("BID record of SKU 000000000101")));
    EXPECT_FALSE(files::fileExists(run.w.dataFolder(), QStringLiteral("20260131.TOB")));
    EXPECT_EQ(window.lastRun().end, TobEnd::Failed);
}

TEST(TobWindow, AnotherWorkstationsRunIsWaitedFor)
{
    TobRun run;
    auto other = db::Database::open(run.w.mainDbPath());
    // The lock is taken through a second connection and kept in a named variable, so that it lasts
    // through ok. Being declared after the connection, it is destroyed before it.
    const db::RecordLock running = holdWorkTables(*other);
    run.w.ui.answer(kx::Answer::Ok);
    Tracking_Razezezu_TOB window(*run.w.session);
    run.ok(window);
    const auto shown = run.messages();
    // The week is asked for first, and the lock is met only after OK. The run then ends as Busy
    // with no rows written.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, QStringLiteral("A manufacturer file is being created on another workstation."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Manufacturer File"));
    EXPECT_EQ(window.lastRun().end, TobEnd::Busy);
    EXPECT_EQ(run.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PMItemTracking")).toInt(), 0);
}

TEST(TobWindow, AnEndingDateThatIsNoDateIsToldFirst)
{
    TobRun run;
    Tracking_Razezezu_TOB window(*run.w.session);
    window.show();
    click(window.Command3);
    // Neither box holds a date, yet the last message shown is about the ending date.
    window.Text3->setText(QStringLiteral("13/45/2026"));
    window.Text2->setText(QStringLiteral("nonsense"));
    click(window.Command1);
    const auto shown = run.messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, QStringLiteral("Please enter a valid ending date."));
    EXPECT_EQ(shown.back().title, QStringLiteral("Invalid Date"));
}

} // namespace
} // namespace kx::manufacturers
