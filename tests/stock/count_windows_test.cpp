/*
 * Drives the count's windows by setting their fields and clicking their buttons: the options
 * dialog, the entry grid, and the zeroing and transfer dialogs opened from it or on their own.
 * Message answers are queued before the click that needs them, and callbacks act inside a dialog
 * or message while it is open. Results are read back from the messages, the grid's cells and the
 * database. One test also watches the status line being painted, to see what a user sees during a
 * run.
 */
#include "app/ui/MainMenu.h"
#include "common/lookup_requests.h"
#include "common/ui/window_registry.h"
#include "common/work_database.h"
#include "session/settings.h"
#include "stock/ui/count_windows.h"
#include "stock_fixture.h"
#include "support/screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <QEvent>
#include <QtTest/QTest>

namespace kx::stock
{
namespace
{

TEST(CountOptionsWindow, ModesDatesAndWhatOKHandsTheGrid)
{
    test::TestWorld w;
    // Leaves the codes 1, 2 and 5, so that code 5 no longer matches its place in the list. Handing
    // over the position would then give a wrong category.
    w.main().execute(QStringLiteral("DELETE FROM Sales_Categories WHERE Sales_Category NOT IN (1, 2, 5)"));
    w.session->settings.countEntryMode = 1;
    {
        I_QAdjOpt options(*w.session, {});
        test::saveShot(options, QStringLiteral("I_QAdjOpt"));
        EXPECT_EQ(options.windowTitle(), QStringLiteral("Options for Inventory Adjustments"));
        EXPECT_TRUE(options.optOnHand->isChecked());
        EXPECT_FALSE(options.optCounted->isEnabled()) << "option 204 is off";
        // Well formed but not in the calendar, so a check of the pattern alone would let it
        // through.
        options.txtDate->setText(QStringLiteral("02/30/2024"));
        options.cmdOK->click();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("Date entered is not a valid date! Please re-enter"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Date Entered"));
        // After a refused date there must be no choice, otherwise a caller could open the grid
        // with it.
        EXPECT_FALSE(options.choice());
        options.txtDate->setText(QStringLiteral("3/5/2024"));
        options.cboCategory->setCurrentIndex(
            options.cboCategory->findText(QStringLiteral("05"), Qt::MatchStartsWith));
        // An upper limit of 0 means no limit and is handed on as 9999999.
        options.txtTo->setText(QStringLiteral("0"));
        options.cmdOK->click();
        // Stops here if OK was refused, as the next line dereferences the optional. std::get also
        // throws if the choice is for something other than the count grid.
        ASSERT_TRUE(options.choice());
        const CountOptions& o = std::get<OpenCountGrid>(*options.choice()).options;
        EXPECT_EQ(o.items.category, 5) << "the code, not the list position";
        EXPECT_EQ(o.items.sortTo, 9999999);
        EXPECT_EQ(o.date, QDate(2024, 3, 5));
        EXPECT_TRUE(o.cases) << "count entry mode 1 preselects Cases";
        EXPECT_FALSE(o.fullAndBrokenUnits);
    }
    w.session->settings.unitCount = true;
    I_QAdjOpt units(*w.session, {});
    EXPECT_TRUE(units.optOnHand->isChecked());
    EXPECT_FALSE(units.optCounted->isVisibleTo(&units));
    EXPECT_FALSE(units.cmdOK->isEnabled()) << "the grid in full and broken units is not there yet";
    w.session->settings.unitCount = false;
    w.session->settings.twoLocationInventory = true;
    // With the first member set, OK is accepted. unitCount is off again by now, so it is the
    // two-location setting that leads to full and broken units.
    I_QAdjOpt twoLocations(*w.session, {true, {}});
    twoLocations.cmdOK->click();
    ASSERT_TRUE(twoLocations.choice());
    EXPECT_TRUE(std::get<OpenCountGrid>(*twoLocations.choice()).options.fullAndBrokenUnits);
}

// Two items whose Sequence values fix the grid's order: row 0 is item 100 with 10 on hand and 12
// to a case, row 1 is item 200 with 4.
struct GridWorld : test::TestWorld {
    GridWorld()
    {
        test::addStockItem(*this, 100,
                           {{QStringLiteral("Sequence"), 1},
                            {QStringLiteral("Inventory_Onhand"), 10},
                            {QStringLiteral("CaseCount"), 12}});
        test::addStockItem(*this, 200,
                           {{QStringLiteral("Sequence"), 2}, {QStringLiteral("Inventory_Onhand"), 4}});
    }
    // Ready-made grid options for a mode. The date is given both as a value and as the text a user
    // would have typed, and the two must agree.
    CountOptions options(CountMode mode = CountMode::OnHand)
    {
        CountOptions o;
        o.mode = mode;
        o.date = QDate(2024, 3, 5);
        o.dateText = QStringLiteral("03/05/2024");
        return o;
    }
};

TEST(CountGridWindow, EntriesArePostedAndLeavingWithEntriesAsksFirst)
{
    GridWorld w;
    I_QAdjust2 grid(*w.session, w.options(), nullptr);
    test::saveShot(grid, QStringLiteral("I_QAdjust2"));
    EXPECT_EQ(grid.lblHeading->text(), QStringLiteral("Entering On-Hand Inventory"));
    ASSERT_EQ(grid.DBGrid1->rowCount(), 2);
    EXPECT_TRUE(grid.DBGrid1->isColumnHidden(I_QAdjust2::ColCounted));
    EXPECT_EQ(grid.DBGrid1->currentColumn(), I_QAdjust2::ColQty);
    // From here an entry counts cases: 2 cases of 12 on top of 10 on hand give the 34 expected
    // after processing.
    grid.optCases->setChecked(true);
    grid.DBGrid1->item(0, I_QAdjust2::ColQty)->setText(QStringLiteral("2"));

    // The first attempt to leave is declined, so the entry survives and can be posted below.
    w.ui.answer(Answer::No);
    grid.cmdCancel->click();
    EXPECT_EQ(
        w.ui.messages().back().text,
        QStringLiteral("Quantities entered have not been updated. Are you sure that you want to Cancel ?"));
    // No is the default answer, so pressing Enter without reading does not throw the entries away.
    EXPECT_EQ(w.ui.messages().back().defaultAnswer, Answer::No);
    EXPECT_TRUE(grid.isVisible() || grid.result() == 0);

    w.ui.clear();
    w.ui.answer(Answer::Ok);
    grid.DBGrid1->setCurrentCell(0, I_QAdjust2::ColQty);
    grid.cmdProcess->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Total Items Updated: 1"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Processing Complete"));
    EXPECT_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 34);
    EXPECT_EQ(grid.DBGrid1->item(0, I_QAdjust2::ColOnHand)->text(), QStringLiteral("34"));
    // The cell is reset after posting, so a second run would not add the same cases again.
    EXPECT_EQ(grid.DBGrid1->item(0, I_QAdjust2::ColQty)->text(), QStringLiteral("0"));

    // A current cell that is no number stops before anything changes.
    grid.DBGrid1->item(1, I_QAdjust2::ColQty)->setText(QStringLiteral("x"));
    // The check is made on the current cell, so the selection has to be on the bad entry.
    grid.DBGrid1->setCurrentCell(1, I_QAdjust2::ColQty);
    w.ui.clear();
    w.ui.answer(Answer::Ok);
    grid.cmdProcess->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Quantity Entry in Current Row"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error Processing Entry"));
}

TEST(CountGridWindow, ViewModeHasNoEntriesAndTheZeroingRebuildsTheGrid)
{
    GridWorld w;
    {
        I_QAdjust2 view(*w.session, w.options(CountMode::View), nullptr);
        EXPECT_EQ(view.lblHeading->text(), QStringLiteral("View Mode Only"));
        EXPECT_TRUE(view.DBGrid1->isColumnHidden(I_QAdjust2::ColQty));
        EXPECT_FALSE(view.fraUnits->isVisibleTo(&view));
        EXPECT_FALSE(view.cmdProcess->isEnabled());
    }
    I_QAdjust2 grid(*w.session, w.options(), nullptr);
    // The callback runs inside trigger(), while the dialog is open, so it has to be installed
    // first. The cast to a reference throws if a different dialog appears.
    w.ui.onDialog([&](QObject& d) {
        auto& zero = dynamic_cast<zeroInv&>(d);
        test::saveShot(zero, QStringLiteral("zeroInv"));
        EXPECT_TRUE(zero.Check2->isChecked());
        EXPECT_FALSE(zero.Check1->isChecked());
        EXPECT_FALSE(zero.cmdLookup[1]->isEnabled()) << "the item lookup is not there yet";
        // The first OK must be stopped by the missing category, before the question whose answer
        // is queued only further down.
        zero.cmdOK->click(); // no category chosen
        EXPECT_EQ(w.ui.messages().back().text,
                  QStringLiteral("Please select a Sales Category (or All Sales Categories)."));
        zero.Combo1->setCurrentIndex(1);
        w.ui.answer(Answer::Yes);
        zero.cmdOK->click();
        EXPECT_EQ(w.ui.messages().back().text,
                  QStringLiteral("Selected inventory levels have been set to zero."));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Status"));
        // Hands the dialog's own result back to the grid as if a user had closed it.
        return zero.result();
    });
    grid.mnuZero->trigger();
    EXPECT_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 0);
    // The cell showed 10 before, so a 0 means the grid was read again and does not still show its
    // old rows.
    EXPECT_EQ(grid.DBGrid1->item(0, I_QAdjust2::ColOnHand)->text(), QStringLiteral("0"));
}

// Paints of a status line, with what it read and whether any of the window's five buttons was on.
class StatusWatch : public QObject
{
public:
    // Keeps a reference to the window, so the window must outlive the watch. The test declares the
    // watch after the window, which destroys it first.
    StatusWatch(CountRangeWindow& window) : m_window(window) { window.lblStatus->installEventFilter(this); }
    // One entry per change of text, with the button state at the first paint of that text.
    std::vector<std::pair<QString, bool>> seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only paints count. A text that is set and replaced without being drawn never reached the
        // user and so is not recorded.
        if (e->type() == QEvent::Paint && !m_window.lblStatus->text().isEmpty()) {
            bool anyOn = m_window.cmdOK->isEnabled() || m_window.cmdCancel->isEnabled();
            for (QPushButton* b : m_window.cmdLookup)
                anyOn = anyOn || b->isEnabled();
            // The same text may be painted several times, for instance when the window is exposed
            // again, and is listed once.
            if (seen.empty() || seen.back().first != m_window.lblStatus->text())
                seen.emplace_back(m_window.lblStatus->text(), anyOn);
        }
        // Returning false passes the event on, so the label still draws itself.
        return false;
    }

private:
    CountRangeWindow& m_window;
};

// The zeroing and the transfer tell what they are doing while their five buttons are off: the "Z"
// rows first when the on-hand stock is cleared, the "T" rows before the transfer. The closing message
// is answered with the buttons still off; then they are back and the status line is gone.
TEST(CountRangeWindow, TheRunsSayWhatTheyDoWithTheirButtonsOff)
{
    const QString processing = QStringLiteral("Processing Occurring ...");
    const struct {
        const char* window;
        bool onHand;
        std::vector<QString> statuses;
        QString done;
    } cases[] = {
        {"zeroInv", true, {QStringLiteral("Writing 'Z' Log Entries ..."), processing},
         QStringLiteral("Selected inventory levels have been set to zero.")},
        {"zeroInv", false, {processing}, QStringLiteral("Selected inventory levels have been set to zero.")},
        {"xferInv", false, {QStringLiteral("Creating History Records ..."), processing},
         QStringLiteral("Selected Inventory Transferred From Counted to On-hand.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.onHand ? " on hand" : ""));
        GridWorld w;
        // Gives the counted stock something to clear or to transfer; item 200 stays at 0.
        w.main().execute(QStringLiteral("UPDATE Inventory SET Inventory_Counted = 6 WHERE Item_Number = 100"));
        std::unique_ptr<CountRangeWindow> window;
        // Both sides are wrapped because comparing two char pointers would compare addresses and
        // not text.
        if (QLatin1String(c.window) == QLatin1String("zeroInv")) {
            // Exactly one of the two stocks is chosen per row. On-hand is the one that writes the
            // "Z" rows first and so has two statuses.
            auto zero = std::make_unique<zeroInv>(*w.session, c.onHand, !c.onHand, nullptr);
            zero->Combo1->setCurrentIndex(1);
            w.ui.answer(Answer::Yes);
            window = std::move(zero);
        } else {
            window = std::make_unique<xferInv>(*w.session, QDate(2024, 3, 5), QStringLiteral("COUNT"), nullptr);
        }
        window->show();
        // A window that is not on screen gets no paint events, and the watch would then see
        // nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        StatusWatch watch(*window);
        bool offAtTheEnd = false;
        w.ui.watchMessages([&](const test::ScriptedInteraction::Shown& m) {
            // Other messages, such as the question answered with Yes, come before the run and are
            // passed over. Only the closing one is the moment to look at the buttons.
            if (m.text != c.done) return;
            if (c.statuses.size() == 2 && !c.onHand)
                test::saveShot(*window, QStringLiteral("xferInv_running")); // the status line still shown
            offAtTheEnd = !window->cmdOK->isEnabled() && !window->cmdCancel->isEnabled();
            for (QPushButton* b : window->cmdLookup)
                offAtTheEnd = offAtTheEnd && !b->isEnabled();
        });
        window->cmdOK->click();
        EXPECT_EQ(w.ui.messages().back().text, c.done);
        EXPECT_TRUE(offAtTheEnd);
        std::vector<QString> statuses;
        for (const auto& [text, anyOn] : watch.seen) {
            statuses.push_back(text);
            EXPECT_FALSE(anyOn) << text.toStdString();
        }
        // Compares texts and order together, so a status that is missing, added or swapped fails.
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_TRUE(window->cmdOK->isEnabled());
        EXPECT_TRUE(window->cmdCancel->isEnabled());
        // isHidden() asks whether the label itself was hidden, whatever the state of its window.
        EXPECT_TRUE(window->lblStatus->isHidden());
    }
}

TEST(CountGridWindow, TheTransferTakesTheGridsDateAndReference)
{
    GridWorld w;
    w.session->settings.zeroInventoryCount = true;
    w.main().execute(QStringLiteral("UPDATE Inventory SET Inventory_Counted = 6 WHERE Item_Number = 100"));
    CountOptions o = w.options(CountMode::Counted);
    // The date and this reference are given only to the grid, so finding them in the log shows
    // that the transfer took them over from there.
    o.reference = QStringLiteral("COUNT 1");
    I_QAdjust2 grid(*w.session, o, nullptr);
    ASSERT_TRUE(grid.mnuTransfer->isEnabled());
    w.ui.onDialog([&](QObject& d) {
        auto& transfer = dynamic_cast<xferInv&>(d);
        EXPECT_TRUE(transfer.Check1->isChecked());
        transfer.cmdOK->click();
        EXPECT_EQ(w.ui.messages().back().text,
                  QStringLiteral("Selected Inventory Transferred From Counted to On-hand."));
        return 0;
    });
    grid.mnuTransfer->trigger();
    // The counted 6 replaces the 10 on hand and is not added to it, which would give 16.
    EXPECT_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 6);
    EXPECT_EQ(test::itemNumber(w, 200, "Inventory_Onhand"), 4) << "counted 0 is left alone";
    const auto rows = test::movements(w, "Receiving_Log");
    // One row in all: item 200, which was left alone, is not logged either.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Reference")).toString(), QStringLiteral("COUNT 1"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Date_Received")).toString().left(10),
              QStringLiteral("2024-03-05"));
}

// The two sort number boxes share one memory of the item last found. A lookup from the second box
// therefore starts at the item picked from the first.
TEST(CountRangeWindow, SortLookupsReopenOnTheLastItemAndACancelPutsThePreset)
{
    test::TestWorld w;
    common::WindowRegistry registry;
    std::vector<common::ItemSortLookup> asked;
    bool answer = true;
    registry.addDialog<common::ItemSortLookup, common::ItemLookupAnswer>(
        QStringLiteral("IT_Ilookup"),
        [&](QWidget*, Session&, const common::ItemSortLookup& request) -> std::optional<common::ItemLookupAnswer> {
            asked.push_back(request);
            if (!answer) return std::nullopt;
            // The 30 goes into the box as the sort number, and 501 is the item number from which
            // the next lookup starts.
            return common::ItemLookupAnswer{30, 501, QStringLiteral("Apple Gum")};
        });
    zeroInv window(*w.session, true, false, &registry);
    ASSERT_TRUE(window.cmdLookup[1]->isEnabled());
    EXPECT_FALSE(window.cmdLookup[0]->isEnabled()); // no vendor lookup registered
    window.cmdLookup[1]->click();
    EXPECT_EQ(window.Text3->text(), QStringLiteral("30"));
    answer = false;
    window.Text4->setText(QStringLiteral("77"));
    window.cmdLookup[2]->click();
    // A cancel does not keep the typed 77: the box gets its preset upper limit back.
    EXPECT_EQ(window.Text4->text(), QStringLiteral("9999999"));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].startAt, 0);
    // The first request started at 0, as nothing had been picked yet. The second has the 501 from
    // the earlier answer.
    EXPECT_EQ(asked[1].startAt, 501);
    EXPECT_EQ(asked[1].fSource, QStringLiteral("zero"));
    EXPECT_FALSE(asked[1].itemNumber);
}

} // namespace
} // namespace kx::stock
