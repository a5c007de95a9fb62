/*
 * Drives the Tracking window by clicks and typed dates, and checks its date boxes, cigarette
 * warning, written files, summary and file panel. PmRun seeds a week with one sale, plus an item
 * that sets off the warning, which comes before the week question. Queued answers must follow that
 * order: first the warning, then its items if they are viewed, then the week. A marker file in the
 * data folder removes the warning and with it the need for its answers. Messages add up over the
 * life of a world, so a second run continues the same list.
 */
#include "common/dialog_test.h"
#include "common/ui/pmLast.h"
#include "manufacturers/ui/Tracking.h"
#include "platform/files.h"
#include "tob_world.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kx::manufacturers
{
namespace
{

using common::click;
using common::onDialog;
using common::pmLast;
using common::snapshot;
using test::TobWorld;

// A PM week and a cigarette item set to another program.
struct PmRun : TobWorld {
    PmRun()
    {
        item(101, "Marlboro Red King", "PM",
             {{QStringLiteral("Cig_Sticks"), 200}, {QStringLiteral("Inventory_Onhand"), 10},
              {QStringLiteral("Sales_Category"), 1}});
        // This item is in sales category 1 but not set to PM, which is the condition the warning
        // looks for. It has no sale and no stock, so the summary figures come from item 101 alone.
        item(102, "Old Brand", "AC", {{QStringLiteral("Sales_Category"), 1}});
        customer(1, "Corner Store", {{QStringLiteral("C_State"), QStringLiteral("NY")}});
        sale(1, 101, 3, 60.00);
    }
    void ok(Tracking& window, const char* start = "01/25/2026", const char* end = "01/31/2026")
    {
        window.show();
        // The start is opened for changes first. From then on it no longer follows the end, so the
        // typed start survives the new ending date.
        click(window.Command4);
        window.Text2->setText(QString::fromLatin1(start));
        click(window.Command3);
        window.Text3->setText(QString::fromLatin1(end));
        click(window.Command1);
    }
    // Setting text from code does not move the focus, so the box is handed the event directly. It
    // has been handled by the time this returns, and the other box can be checked at once.
    void leave(QLineEdit* box)
    {
        QFocusEvent left(QEvent::FocusOut);
        QApplication::sendEvent(box, &left);
    }
};

TEST(TrackingWindow, OpensWithTheWeekEndingTodayAndMovesTheStartWithTheEnd)
{
    PmRun run;
    run.settings().manufacturerFilePath = QStringLiteral("/srv/pm/");
    Tracking window(*run.w.session, QStringLiteral("PM Stars"));
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Manufacturer Diskette Programs"));
    EXPECT_EQ(window.Text3->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(window.Text2->text(), QDate::currentDate().addDays(-6).toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_FALSE(window.Combo1->isEnabled());
    EXPECT_EQ(window.Label8->text(), QStringLiteral("OUTPUT PATH: /srv/pm/"));
    snapshot(window, QStringLiteral("Tracking"));

    click(window.Command3);
    window.Text3->setText(QStringLiteral("02/14/2026"));
    run.leave(window.Text3);
    EXPECT_EQ(window.Text2->text(), QStringLiteral("02/08/2026"));
    // Once the start is being changed it keeps its value: an end of 02/21 would otherwise have
    // moved it to 02/15.
    click(window.Command4);
    window.Text3->setText(QStringLiteral("02/21/2026"));
    run.leave(window.Text3);
    EXPECT_EQ(window.Text2->text(), QStringLiteral("02/08/2026"));

    // Check1 and the Label5 mark follow the same menu entry, so both are checked.
    window.mnuQuarter->trigger();
    EXPECT_TRUE(window.Check1->isChecked());
    EXPECT_TRUE(window.Label5->isVisible());
    window.mnuQuarter->trigger();
    EXPECT_FALSE(window.Check1->isChecked());
    // The overwrite mark is Label6 in this window, while the TOB window uses Label4 for it.
    window.mnuOverwrite->trigger();
    EXPECT_TRUE(window.Label6->isVisible());
}

TEST(TrackingWindow, OtherPmStarsWarnsWritesTheFileAndShowsItsSummary)
{
    PmRun run;
    // Answering No skips the item list but not the report, so the week question still follows.
    run.w.ui.answer(kx::Answer::No); // the warning
    run.w.ui.answer(kx::Answer::Ok); // the week
    Tracking window(*run.w.session, QStringLiteral("Other: PM Stars"));
    onDialog<pmLast>(run.w.ui, [&](pmLast& d) {
        EXPECT_EQ(d.Label3->text(), QStringLiteral("Other: PM Stars data summary for:  \n\n"
                                                   "Sunday, January 25, 2026 thru Saturday, January 31, 2026"));
        // One sale of 3 units and a stock of 10 give these figures. The empty fifth entry stands
        // for a hidden label and keeps Total Inventory at index 5.
        const QStringList expected{"Total UIR Records: 1", "Total ROI Records: 1", "Total PCH Records: 1",
                                   "Total Units (Sales): 3.00", "", "Total Inventory: 10.00"};
        for (int i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(d.Label2[static_cast<std::size_t>(i)]->isVisible(), !expected[i].isEmpty()) << i;
            if (!expected[i].isEmpty()) {
                EXPECT_EQ(d.Label2[static_cast<std::size_t>(i)]->text(), expected[i]);
            }
        }
        EXPECT_TRUE(d.mnuCopy->isEnabled());
        snapshot(d, QStringLiteral("pmLast_PM"));
        click(d.Command2);
    });
    run.ok(window);
    const auto shown = run.w.ui.messages();
    // The messages are indexed next, so the test has to end here if there are too few.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("WARNING: Some cigarette items (Sales Category 1) were found that are not "
                                            "set to 'PM' and will not be reported in this file.  View warnings ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Cigarette Warning"));
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Processing  Other: PM Stars  data for the week: ")));
    EXPECT_EQ(window.lastRun().end, TrackingEnd::Written);
    // One run writes two files, both named after the ending date.
    EXPECT_TRUE(files::fileExists(run.w.dataFolder(), QStringLiteral("20260131.PM")));
    EXPECT_TRUE(files::fileExists(run.w.dataFolder(), QStringLiteral("INV20260131.TXT")));
    EXPECT_FALSE(window.Frame1->isVisible());
}

TEST(TrackingWindow, TheWarningItemByItemOrNotAtAll)
{
    {
        PmRun run;
        // Yes lists the items one message at a time. With a single such item the run shows three
        // messages: the warning, the item and the week.
        run.w.ui.answer(kx::Answer::Yes);
        run.w.ui.answer(kx::Answer::Ok); // the item
        run.w.ui.answer(kx::Answer::Cancel);
        Tracking window(*run.w.session, QStringLiteral("PM Stars"));
        run.ok(window);
        const auto shown = run.w.ui.messages();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[1].text, QStringLiteral("Item:  102  Old Brand"));
        EXPECT_EQ(shown[1].title, QStringLiteral("Item Not Set To 'PM'"));
        EXPECT_EQ(window.lastRun().end, TrackingEnd::Cancelled);
    }
    {
        PmRun run;
        // The file is written without lines, so its presence alone turns the warning off. The week
        // question is then the first and only message.
        files::writeLinesAsNamed(run.w.dataFolder() + QStringLiteral("PM_NoWarning.inf"), {});
        run.w.ui.answer(kx::Answer::Cancel);
        Tracking window(*run.w.session, QStringLiteral("PM Stars"));
        run.ok(window);
        const auto shown = run.w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, QStringLiteral("Date Range To Process"));
    }
}

TEST(TrackingWindow, AnEndBeforeTheStartFindsNothingAndAFailedItemIsNamed)
{
    PmRun run;
    // The name is in lower case here and still has to be found. If it were not, the warning would
    // add a message and break the count of two below.
    files::writeLinesAsNamed(run.w.dataFolder() + QStringLiteral("pm_nowarning.inf"), {});
    run.w.ui.answer(kx::Answer::Ok);
    Tracking window(*run.w.session, QStringLiteral("PM Stars"));
    // No day is both on or after 01/31 and on or before 01/25, so even the sale on 01/31 is not
    // found.
    run.ok(window, "01/31/2026", "01/25/2026");
    auto shown = run.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("No  PM Stars data was found for the date range:\n\n")));
    EXPECT_EQ(shown[1].title, QStringLiteral("No Records Found"));

    // The same window is used again with a changed stick count, which makes item 101 fail. The
    // second run asks for the week again and so needs its own answer.
    run.db().execute(QStringLiteral("UPDATE Inventory SET Cig_Sticks = 12345 WHERE Item_Number = 101"));
    run.w.ui.answer(kx::Answer::Ok);
    run.ok(window);
    shown = run.w.ui.messages();
    // The two messages of the first run are still in the list, so this run's week question is at
    // index 2 and its failure at index 3.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[3].text.startsWith(QStringLiteral("Item: 101  "))) << shown[3].text.toStdString();
    EXPECT_EQ(shown[3].title, QStringLiteral("3163"));
    EXPECT_EQ(window.lastRun().end, TrackingEnd::ItemFailed);
    EXPECT_FALSE(files::fileExists(run.w.dataFolder(), QStringLiteral("20260131.PM")));
}

TEST(TrackingWindow, TheFilePanelListsAndOpensTheWrittenFiles)
{
    PmRun run;
    // Upper and lower case are mixed, and two names belong in neither list at first: the .US file
    // has another extension, and INV2026.TXT lacks the eight-digit date.
    for (const char* name : {"20260131.PM", "20260124.pm", "20260131.US", "INV20260131.TXT", "inv20260124.txt",
                             "INV2026.TXT"})
        files::writeLinesAsNamed(run.w.dataFolder() + QString::fromLatin1(name), {QStringLiteral("x")});
    Tracking window(*run.w.session, QStringLiteral("PM Stars"));
    // The program named here exits at once with success, so opening a file starts no real viewer.
    window.viewer = QStringLiteral("/bin/true");
    window.show();
    window.mnuViewFile->trigger();
    EXPECT_TRUE(window.Frame2->isVisible());
    EXPECT_FALSE(window.Command1->isEnabled());
    // Reads the entries from top to bottom, so comparing them checks the order as well as the
    // names.
    const auto names = [](QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    EXPECT_EQ(names(window.File1), (QStringList{"20260124.pm", "20260131.PM"}));
    // The order ignores case. A plain comparison by character code would put INV20260131.TXT
    // first, since capitals sort before small letters.
    EXPECT_EQ(names(window.File2), (QStringList{"inv20260124.txt", "INV20260131.TXT"}));
    snapshot(window, QStringLiteral("Tracking_files"));
    // The extension is typed in small letters and still matches 20260131.US. Command7 applies it
    // to the list.
    window.Text4->setText(QStringLiteral("us"));
    click(window.Command7);
    EXPECT_EQ(names(window.File1), (QStringList{"20260131.US"}));

    // Nothing is selected in either list yet, so the open button asks for a file.
    click(window.Command5);
    auto shown = run.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please select a file"));
    EXPECT_EQ(shown[0].title, QStringLiteral("File Selection"));
    window.File2->setCurrentRow(0);
    click(window.Command5);
    // The count is still one, so a selection in File2 is enough to open a file without a further
    // message.
    EXPECT_EQ(run.w.ui.messages().size(), 1u);

    click(window.Command6);
    EXPECT_FALSE(window.Frame2->isVisible());
    EXPECT_FALSE(window.Command1->isEnabled());
}

} // namespace
} // namespace kx::manufacturers
