/*
 * These tests drive the Tracking_Razezezu window through its controls, against a database seeded
 * with the fixture week, and check the request it built, how its run ended, the messages shown and
 * the files written. Every scenario builds its own RazWindow, so no rows, scripted answers or
 * registrations carry over. Scripted answers and dialog handlers have to be in place before the
 * click or call that starts a run, because the prompts and the pmLast dialog come up while that
 * call is still executing.
 */
#include "common/dialog_test.h"
#include "common/ui/pmLast.h"
#include "common/ui/window_registry.h"
#include "manufacturers/ui/Tracking_Razezezu.h"
#include "manufacturers/ui/manufacturer_windows.h"
#include "platform/files.h"
#include "razezezu_world.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::manufacturers
{
namespace
{

using common::click;
using common::onDialog;
using common::pmLast;
using common::snapshot;
using test::RazWeek;

// Each test declares this before its window, so the registry whose address the window receives is
// destroyed after the window.
struct RazWindow : RazWeek {
    common::WindowRegistry registry;
    // The date is entered after the Command3 click, so it is what Text3 holds when Command1 is
    // pressed. The default end is the fixture's week end, which gives file names starting
    // 20260131.
    void ok(Tracking_Razezezu& window, const char* end = "01/31/2026")
    {
        window.show();
        click(window.Command3);
        window.Text3->setText(QString::fromLatin1(end));
        click(window.Command1);
    }
    // Returned by value: a list stored by a test does not grow with later messages.
    std::vector<kx::test::ScriptedInteraction::Shown> messages() const { return w.ui.messages(); }
};

TEST(RazezezuWindow, OpensForTheProgramWithItsCaptionAndVendors)
{
    // Only the combined program gets the suffix in its caption and sets COMBINED_FILE; the
    // remaining expectations hold for both cases.
    const struct {
        const char* program;
        const char* caption;
        bool combined;
    } cases[] = {
        {"RAZEZEZU: COMBINED FILE", "Manufacturer Report - RAZEZEZU Format [ COMBINED ]", true},
        {"Cigarettes: RAZEZEZU", "Manufacturer Report - RAZEZEZU Format", false},
    };
    for (const auto& c : cases) {
        RazWindow run;
        Tracking_Razezezu window(*run.w.session, &run.registry, nullptr, QString::fromLatin1(c.program));
        window.show();
        EXPECT_EQ(window.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(window.COMBINED_FILE, c.combined);
        EXPECT_FALSE(window.Combo1->isEnabled());
        EXPECT_FALSE(window.mnuQuarter->isEnabled());
        EXPECT_FALSE(window.mnuTob->isEnabled());
        EXPECT_FALSE(window.Combo2->isVisible());
        // "All Vendors" comes first, then the two seeded vendors. The fixture inserts 12 before 5,
        // so the expected order is not insertion order. The text pads the number to five digits (5
        // becomes 00005), while the item data keeps the plain number.
        ASSERT_EQ(window.Combo2->count(), 3);
        EXPECT_EQ(window.Combo2->itemText(0), QStringLiteral("All Vendors"));
        EXPECT_EQ(window.Combo2->itemText(1), QStringLiteral("Atlas Tobacco : 00005"));
        EXPECT_EQ(window.Combo2->itemText(2), QStringLiteral("Harbor Supply : 00012"));
        EXPECT_EQ(window.Combo2->itemData(2).toLongLong(), 12);
        // mnuIonly works as a toggle. Label4 is shared by two options: it carries the
        // inventory-only text while that is on, then goes back to the overwrite text but stays
        // hidden until mnuOverWrite is triggered.
        window.mnuIonly->trigger();
        EXPECT_TRUE(window.Combo2->isVisible());
        EXPECT_TRUE(window.Label9->isVisible());
        EXPECT_EQ(window.Label4->text(), QStringLiteral("Create 'INVENTORY ONLY' File"));
        if (c.combined) snapshot(window, QStringLiteral("Tracking_Razezezu"));
        window.mnuIonly->trigger();
        EXPECT_FALSE(window.Combo2->isVisible());
        EXPECT_FALSE(window.Label4->isVisible());
        EXPECT_EQ(window.Label4->text(), QStringLiteral("Overwrite Previously Submitted Inventory"));
        window.mnuOverWrite->trigger();
        EXPECT_TRUE(window.Label4->isVisible());
    }
}

TEST(RazezezuWindow, AnEndingDateThatIsNoDateStopsOK)
{
    // There is no month 13 and no day 45, so the text cannot be read as a date. The zero count in
    // PMItemTracking shows that the run stopped before any work rows were stored.
    RazWindow run;
    Tracking_Razezezu window(*run.w.session, &run.registry, nullptr, QStringLiteral("Cigarettes: RAZEZEZU"));
    run.ok(window, "13/45/2024");
    const auto shown = run.messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, QStringLiteral("Please enter a valid ending date."));
    EXPECT_EQ(shown.back().title, QStringLiteral("Invalid Date"));
    EXPECT_EQ(window.lastRun().end, RazezezuEnd::Cancelled);
    EXPECT_EQ(run.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PMItemTracking")).toInt(), 0);
}

TEST(RazezezuWindow, TheVendorCountsOnlyForTheInventoryOnlyFile)
{
    // Both passes select index 2, Harbor Supply with number 12. Without the inventory-only option
    // the combo is hidden but still holds that selection, and the request must carry 0 regardless.
    for (bool inventoryOnly : {true, false}) {
        RazWindow run;
        // Cancel is enough here, because only the request is examined and lastRequest must be
        // filled even when the prompt is declined.
        run.w.ui.answer(kx::Answer::Cancel);
        Tracking_Razezezu window(*run.w.session, &run.registry, nullptr,
                                 QStringLiteral("Cigarettes: RAZEZEZU"));
        if (inventoryOnly) window.mnuIonly->trigger();
        window.Combo2->setCurrentIndex(2);
        run.ok(window);
        EXPECT_EQ(window.lastRequest().vendor, inventoryOnly ? 12 : 0);
    }
}

TEST(RazezezuWindow, TheAdamsProgramRunsItsFileAndPepsicoInOtherLettersNothing)
{
    RazWindow run;
    run.w.ui.answer(kx::Answer::Ok);
    Tracking_Razezezu window(*run.w.session, &run.registry, nullptr,
                             QStringLiteral("RAZEZEZU: A.D.A.M.S. WEEKLY"));
    // The handler is registered ahead of run.ok, since pmLast opens inside that call.
    onDialog<pmLast>(run.w.ui, [&](pmLast& d) {
        // The figures come from the single "AC" item, 501: one sale of 5 at 2.50 gives 5.00 units
        // and $12.50, and its stock of 6 gives the inventory.
        const QStringList expected{"Total PID Records: 1",  "Total RID Records: 1",
                                   "Total ROP Records: 1",  "Total Units (Sales): 5.00",
                                   "Total Dollars: $12.50", "Total Inventory: 6.00"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(d.Label2[static_cast<std::size_t>(i)]->text(), expected[i]);
        EXPECT_TRUE(d.mnuCopy->isEnabled());
        snapshot(d, QStringLiteral("pmLast_RAZEZEZU"));
        click(d.Command2);
    });
    run.ok(window);
    EXPECT_EQ(window.lastRun().end, RazezezuEnd::Written);
    EXPECT_EQ(window.lastRequest().code, QStringLiteral("AC"));
    // The file name is the end date as year, month and day, with the program's code as extension.
    EXPECT_TRUE(files::fileExists(run.w.dataFolder(), QStringLiteral("20260131.AC")));
    EXPECT_TRUE(run.messages()[0].text.startsWith(
        QStringLiteral("Processing  RAZEZEZU: A.D.A.M.S. WEEKLY  data for the week: ")));

    // No answer and no dialog handler are scripted for this world, so OK has to finish without
    // showing a single message.
    RazWindow other;
    Tracking_Razezezu pepsico(*other.w.session, &other.registry, nullptr, QStringLiteral("Pepsico"));
    other.ok(pepsico);
    EXPECT_TRUE(other.messages().empty());
}

TEST(RazezezuWindow, TheSmokelessFileGoesToTheWindowRegisteredForIt)
{
    RazWindow run;
    std::optional<RazezezuRunRequest> handed;
    // The key is the window's name, a space and the program code US. The handler copies the
    // request out so it can be checked after the call, and returns no outcome because only the
    // handover is under test.
    run.registry.addDialog<RazezezuRunRequest, RazezezuOutcome>(
        QStringLiteral("Tracking_Razezezu US"),
        [&](QWidget*, Session&, const RazezezuRunRequest& r) -> std::optional<RazezezuOutcome> {
            handed = r;
            return std::nullopt;
        });
    Tracking_Razezezu window(*run.w.session, &run.registry, nullptr,
                             QStringLiteral("Smokeless Tobacco: RAZEZEZU"));
    run.ok(window);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->code, QStringLiteral("US"));
    EXPECT_EQ(handed->endDate, test::kWeekEnd);
}

TEST(RazezezuWindow, AFailedRunOffersNoCopyAndABusyOneIsRefused)
{
    RazWindow run;
    // This 42-character name is the only change to the fixture week, and it is enough to make the
    // run fail with an error naming D_Name.
    run.db().execute(QStringLiteral("UPDATE Distributor SET D_Name = :n"),
                     {{QStringLiteral(":n"), QStringLiteral("Harbor Wholesale Tobacco and Candy Company")}});
    run.w.ui.answer(kx::Answer::Ok);
    Tracking_Razezezu window(*run.w.session, &run.registry, nullptr, QStringLiteral("Cigarettes: RAZEZEZU"));
    // pmLast appears after a failure too, but with a different heading and with copying disabled.
    onDialog<pmLast>(run.w.ui, [&](pmLast& d) {
        EXPECT_EQ(d.Label1->text(), QStringLiteral("File NOT created"));
        EXPECT_FALSE(d.mnuCopy->isEnabled());
        click(d.Command2);
    });
    run.ok(window);
    // The size is asserted first because the next lines index the list; entry 0 precedes the
    // error, which is entry 1.
    ASSERT_EQ(run.messages().size(), 2u);
    EXPECT_EQ(run.messages()[1].title, QStringLiteral("ERROR: 6"));
    EXPECT_TRUE(run.messages()[1].text.contains(QStringLiteral("D_Name")));
    EXPECT_EQ(window.lastRun().end, RazezezuEnd::Failed);
    EXPECT_FALSE(files::fileExists(run.w.dataFolder(), QStringLiteral("20260131.PMM")));

    RazWindow busy;
    auto other = db::Database::open(busy.w.mainDbPath());
    // The lock is taken over a second connection to the same database, standing in for another
    // workstation. It has to stay in scope until busy.ok returns, and the connection is declared
    // first so that it outlives the lock.
    const db::RecordLock running = holdWorkTables(*other);
    busy.w.ui.answer(kx::Answer::Ok);
    Tracking_Razezezu second(*busy.w.session, &busy.registry, nullptr,
                             QStringLiteral("Cigarettes: RAZEZEZU"));
    busy.ok(second);
    EXPECT_EQ(second.lastRun().end, RazezezuEnd::Busy);
    EXPECT_EQ(busy.messages().back().text,
              QStringLiteral("A manufacturer file is being created on another workstation."));
}

TEST(RazezezuWindow, TheMainMenusEntryOpensItWithTheProgramChosen)
{
    RazWindow run;
    registerManufacturerWindows(run.registry);
    // The entry is looked up with QString as its request type and bool as its result type. It is
    // asserted before use because an empty callable cannot be invoked.
    const auto open = run.registry.dialog<QString, bool>(QStringLiteral("Tracking_Razezezu"));
    ASSERT_TRUE(open);
    onDialog<Tracking_Razezezu>(run.w.ui, [&](Tracking_Razezezu& w) {
        EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("RAZEZEZU: COMBINED FILE"));
        EXPECT_TRUE(w.COMBINED_FILE);
        click(w.Command2);
    });
    open(nullptr, *run.w.session, QStringLiteral("RAZEZEZU: COMBINED FILE"));
}

} // namespace
} // namespace kx::manufacturers
