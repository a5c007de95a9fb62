/*
 * Exercises the taxCodesNew window from choosing a state, county or city to adding, editing,
 * deleting and printing its rate records, and checks which tax code window the main menu opens.
 * Tests act on the widgets, then compare recorded messages, grid cells and database rows. The
 * combo boxes carry the code as item data, where 0 means no choice and -1 starts the adding of a
 * new code, and the helpers select by that data. The state has to be chosen first, since the
 * county and city lists depend on it, and Command1 then opens the rate area for the selection.
 * RateArea bundles that sequence for the tests that need seeded data.
 */
#include "app/ui/MainMenu.h"
#include "common/session_report.h"
#include "support/grids.h"
#include "support/screenshots.h"
#include "support/test_world.h"
#include "taxes/other_taxes.h"
#include "taxes/tax_codes.h"
#include "taxes/ui/taxCodesNew.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kx
{
namespace
{

using taxes::taxCodesNew;

// Returns a list index, or -1 if the code is not in the list. That -1 is a missing entry and
// differs from the code -1, which is itself an entry of the county and city lists.
int indexOfCode(QComboBox* list, int code)
{
    return list->findData(code);
}

// The fatal check needs a void function and leaves only this helper, so the calling test continues
// after a failure. Qt signals a change only if the index differs, so choosing the entry that is
// already current sets nothing off.
void choose(QComboBox* list, int code)
{
    const int i = indexOfCode(list, code);
    ASSERT_GE(i, 0) << code;
    list->setCurrentIndex(i);
}

// Adds a county (or city) code through the window and returns what it said.
test::ScriptedInteraction::Shown addCode(test::TestWorld& w, taxCodesNew& window, QComboBox* list,
                                         const QString& code,
                                         const QString& description = QStringLiteral("KINGS"))
{
    // The entry with data -1 switches the window to adding a code. It comes before the texts are
    // filled in, as Command2 then creates the code for this list's level.
    choose(list, -1);
    window.Text1->setText(code);
    window.Text2->setText(description);
    w.ui.clear();
    window.Command2->click();
    // A non-fatal check, because the fatal kind cannot be used in a function that returns a value.
    // The return below therefore copes with an empty list itself.
    EXPECT_EQ(w.ui.messages().size(), 1u);
    return w.ui.messages().empty() ? test::ScriptedInteraction::Shown{} : w.ui.messages().back();
}

TEST(TaxCodesNewWindow, CountyAndCityCodesAreCheckedAndUniquePerState)
{
    test::TestWorld w;
    taxCodesNew window(*w.session);
    window.show();
    // Before a state is chosen neither the rate area nor the county list can be used; choosing
    // state 33 enables them.
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_FALSE(window.Combo2->isEnabled());
    choose(window.Combo1, 33);
    EXPECT_TRUE(window.Command1->isEnabled());
    choose(window.Combo2, -1);
    test::saveShot(window, QStringLiteral("taxCodesNew_addCode"));
    // Leaves the adding again, so the loop below starts from a window that is not in that mode.
    window.Command3->click();

    const struct {
        const char* code;
        const char* description;
        const char* said;
    } refused[] = {
        {"x1", "KINGS", "Invalid Tax Code - Non-numeric Data"},
        {"0", "KINGS", "Invalid Tax Code - Valid Number Range 1-255"},
        {"256", "KINGS", "Invalid Tax Code - Valid Number Range 1-255"},
        {"0.5", "KINGS", "Invalid Tax Code - Valid Number Range 1-255"}, // halves go to the even number
        {"5", "   ", "Please enter a 'Tax Code Description'"},
    };
    // The description is checked as well: the last case has a valid code 5 but only blanks as its
    // text, and it creates nothing, so code 5 is still free further down.
    for (const auto& c : refused) {
        const auto shown = addCode(w, window, window.Combo2, QString::fromLatin1(c.code),
                                   QString::fromLatin1(c.description));
        EXPECT_EQ(shown.text, QString::fromLatin1(c.said)) << c.code;
        EXPECT_EQ(shown.title, QStringLiteral("Invalid Entry")) << c.code;
        EXPECT_FALSE(window.Frame2->isHidden()); // still adding
        // Ends the adding before the next round chooses the entry -1 anew, since choosing an entry
        // that is still current would signal no change.
        window.Command3->click();
    }

    // The code is read as a number, so 007 is stored as 7 and shown padded to three digits. The
    // blanks around the description are dropped.
    auto shown = addCode(w, window, window.Combo2, QStringLiteral("007"), QStringLiteral("  KINGS "));
    EXPECT_EQ(shown.text, QStringLiteral("New Tax Code Was Created"));
    EXPECT_EQ(shown.title, QStringLiteral("ADD TAX CODE"));
    EXPECT_TRUE(window.Frame2->isHidden());
    EXPECT_GE(indexOfCode(window.Combo2, 7), 0);
    EXPECT_EQ(window.Combo2->itemText(indexOfCode(window.Combo2, 7)), QStringLiteral("007: KINGS"));

    EXPECT_EQ(addCode(w, window, window.Combo2, QStringLiteral("5")).text,
              QStringLiteral("New Tax Code Was Created"));
    // The same code, level and state a second time is refused, and the message shows the number
    // without padding.
    shown = addCode(w, window, window.Combo2, QStringLiteral("5"));
    EXPECT_EQ(shown.text, QStringLiteral("Existing Tax Code: 5 Was Found"));
    EXPECT_EQ(shown.title, QStringLiteral("Invalid Entry"));
    window.Command3->click();
    // The same number is a city of its own, and a county under another state.
    EXPECT_EQ(addCode(w, window, window.Combo3, QStringLiteral("5")).text,
              QStringLiteral("New Tax Code Was Created"));
    // From here on new codes belong to state 31, where county 5 does not exist yet.
    choose(window.Combo1, 31);
    EXPECT_EQ(addCode(w, window, window.Combo2, QStringLiteral("5")).text,
              QStringLiteral("New Tax Code Was Created"));

    // The two rows are county 5 of state 33 and county 5 of state 31. City 5 is not counted
    // because cities have a table of their own.
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM TaxRates_County WHERE TaxCode = 5")).toInt(), 2);
    const auto kings = w.main().first(QStringLiteral("SELECT * FROM TaxRates_County WHERE TaxCode = 7"));
    ASSERT_TRUE(kings);
    EXPECT_EQ(kings->value(QStringLiteral("StateTaxCode")).toInt(), 33);
    EXPECT_EQ(kings->value(QStringLiteral("TaxDescription")).toString(), QStringLiteral("KINGS"));
}

// A selection holds a county or a city but not both: choosing one disables the other list, and
// going back to the entry with data 0 enables it again.
TEST(TaxCodesNewWindow, ChoosingACountyOrACityLocksTheOtherList)
{
    test::TestWorld w;
    taxes::addTaxCode(w.main(), taxes::Level::County, 33, QStringLiteral("4"), QStringLiteral("QUEENS"));
    taxes::addTaxCode(w.main(), taxes::Level::City, 33, QStringLiteral("9"), QStringLiteral("ALBANY"));
    taxCodesNew window(*w.session);
    choose(window.Combo1, 33);
    choose(window.Combo2, 4);
    EXPECT_FALSE(window.Combo3->isEnabled());
    EXPECT_EQ(window.Combo3->currentData().toInt(), 0);
    // The county has to be given up first, as the city list stays disabled while one is chosen.
    choose(window.Combo2, 0);
    EXPECT_TRUE(window.Combo3->isEnabled());
    choose(window.Combo3, 9);
    EXPECT_FALSE(window.Combo2->isEnabled());
    window.Command1->click();
    // The county is 0 here, so the label leaves it out and names only the state and the city.
    EXPECT_EQ(window.Label4->text(), QStringLiteral("STATE: 033: NEW YORK  City: 009: ALBANY"));
    EXPECT_EQ(window.selection().city, 9);
    EXPECT_EQ(window.selection().county, 0);
}

// An OTP type 12 and a county 4 of New York (33), then the window, whose lists read them as it opens.
bool seedNewYork(test::TestWorld& w)
{
    // Type 12 has to exist for its description CIGARS to appear in the type list and in the grid.
    taxes::addOtherTax(w.main(), {12, QStringLiteral("CIGARS")});
    return taxes::addTaxCode(w.main(), taxes::Level::County, 33, QStringLiteral("4"),
                             QStringLiteral("QUEENS"))
        .created;
}

// The order of the members matters because C++ initializes them as declared: the world, then the
// seed rows, then the window that reads them. Declared after the window, the seed would come too
// late for its lists. Destruction runs in reverse, so the window goes before the session it refers
// to.
struct RateArea {
    test::TestWorld w;
    bool seeded = seedNewYork(w);
    taxCodesNew window{*w.session};

    // Chooses New York, then the county if one is given, and opens the rate area. With 0 the
    // county list is left alone and the selection stays at state level.
    void open(int county = 0)
    {
        choose(window.Combo1, 33);
        if (county) choose(window.Combo2, county);
        window.Command1->click();
    }
    // Adds a rate record; Yes unless told. Returns what was shown.
    std::vector<test::ScriptedInteraction::Shown> add(int type, const QString& rate, int option = 0,
                                                      Answer answer = Answer::Yes)
    {
        // Clearing first means that the returned messages belong to this add alone. They are
        // returned by value, so a caller can still read them after the next clear. The answer is
        // queued even when the entry is refused before a question comes up, as with a duplicate.
        w.ui.clear();
        choose(window.Combo4, type);
        window.Text3->setText(rate);
        window.Combo5->setCurrentIndex(option);
        w.ui.answer(answer);
        window.Command4->click();
        return w.ui.messages();
    }
};

TEST(TaxCodesNewWindow, RateRecordsAreUniquePerSelectionAndType)
{
    RateArea a;
    a.open(4);
    auto shown = a.add(6, QStringLiteral("2.50"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Add Tax Record"));
    EXPECT_EQ(shown[0].text,
              QStringLiteral("STATE: 033: NEW YORK\r\nCOUNTY: 004: QUEENS\r\n\r\n"
                             "Type: CIGARETTE Rate / 200\r\n\r\n"
                             "Rate: 2.50  0: $ Rate / 'Sticks'\r\n\r\n\r\nOK to add new tax record ?"));
    // The selection and the type decide what a duplicate is, not the rate: 3 instead of 2.50 is
    // still refused, and without a question.
    shown = a.add(6, QStringLiteral("3"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Existing Tax Record Found ... No Duplicates Allowed."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Add Tax Record"));
    // Option 4 is a percentage, which the Yes in ColPct confirms below. A rate without a leading
    // zero is accepted.
    EXPECT_EQ(a.add(999, QStringLiteral(".1"), 4).size(), 1u);
    shown = a.add(12, QStringLiteral("ten"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid Rate ... Non-numeric data."));
    a.add(12, QStringLiteral("0.123456"), 1, Answer::No); // asked, not added

    // Only types 6 and 999 were stored. The duplicate, the rate that is not a number and the entry
    // answered with No left no row.
    ASSERT_EQ(a.window.DBGrid1->rowCount(), 2);
    test::saveShot(a.window, QStringLiteral("taxCodesNew_rates"));
    EXPECT_EQ(a.window.DBGrid1->item(0, taxCodesNew::ColDescription)->text(),
              QStringLiteral("CIGARETTES PER 200 STICKS"));
    EXPECT_EQ(a.window.DBGrid1->item(1, taxCodesNew::ColDescription)->text(),
              QStringLiteral("ALL UNSPECIFIED OTP"));
    EXPECT_EQ(a.window.DBGrid1->item(1, taxCodesNew::ColPct)->text(), QStringLiteral("Yes"));
    EXPECT_EQ(a.window.DBGrid1->item(0, taxCodesNew::ColCounty)->text(), QStringLiteral("4"));
    EXPECT_EQ(a.window.DBGrid1->item(0, taxCodesNew::ColCity)->text(), QStringLiteral("0"));
    // Type 6 at the state level is another record.
    choose(a.window.Combo2, 0);
    // The rate area follows the new selection only after Command1 is clicked again.
    a.window.Command1->click();
    EXPECT_EQ(a.add(6, QStringLiteral("4.35")).size(), 1u);
    // One row for county 4 and one for the state itself.
    EXPECT_EQ(
        a.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM TaxRates_OTP WHERE OTP_Number = 6")).toInt(),
        2);
}

TEST(TaxCodesNewWindow, GridCellsAreCheckedBeforeTheyAreSaved)
{
    RateArea a;
    a.open();
    // Starts from option 1 and rate 0.5, the values that refused entries must bring back.
    a.add(12, QStringLiteral("0.5"), 1);
    QTableWidget* grid = a.window.DBGrid1;
    ASSERT_EQ(grid->rowCount(), 1);
    // The cases build on each other: a refused entry shows the value last saved, so the option
    // stays 1 until 4 is accepted and the rate stays 0.5 until 0.123456 is accepted.
    const struct {
        int column;
        const char* typed;
        const char* said; // nullptr: saved
        const char* shows;
    } cases[] = {
        {taxCodesNew::ColOption, "10", "Invalid Option: Valid Options 0 - 9", "1"},
        {taxCodesNew::ColOption, "x", "Non-numeric Entry.", "1"},
        {taxCodesNew::ColOption, "4", nullptr, "4"},
        {taxCodesNew::ColRate, "abc", "Non-numeric Entry.", "0.5"},
        {taxCodesNew::ColRate, "0.123456", nullptr, "0.123456"},
        {taxCodesNew::ColBreakPoint, "16", nullptr, "16"},
    };
    for (const auto& c : cases) {
        a.w.ui.clear();
        // Typed into the cell: after a refusal the next case types into a cell again.
        ASSERT_TRUE(test::typeInCell(grid, 0, c.column, QString::fromLatin1(c.typed))) << c.typed;
        if (c.said) {
            ASSERT_EQ(a.w.ui.messages().size(), 1u) << c.typed;
            EXPECT_EQ(a.w.ui.messages()[0].text, QString::fromLatin1(c.said));
            EXPECT_EQ(a.w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
        } else {
            EXPECT_TRUE(a.w.ui.messages().empty()) << c.typed;
        }
        EXPECT_EQ(grid->item(0, c.column)->text(), QString::fromLatin1(c.shows)) << c.typed;
    }
    // Option 1 is not a percentage and option 4 is, so the Yes shows that this column follows the
    // option that was just saved.
    EXPECT_EQ(grid->item(0, taxCodesNew::ColPct)->text(), QStringLiteral("Yes"));
    const auto row = a.w.main().first(QStringLiteral("SELECT * FROM TaxRates_OTP"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("OTP_Option")).toInt(), 4);
    // The cell still shows the typed 0.123456, but the table keeps four decimals, so 0.1235 is
    // stored.
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("OTP_Rate")).toDouble(), 0.1235);
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("OTP_BreakPoint")).toDouble(), 16);

    // A save the database refuses is told, and the cell shows what the row still holds.
    test::failWrites(a.w.main(), QStringLiteral("TaxRates_OTP"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.OTP_Number = 12"));
    a.w.ui.clear();
    ASSERT_TRUE(test::typeInCell(grid, 0, taxCodesNew::ColRate2, QStringLiteral("0.25")));
    ASSERT_EQ(a.w.ui.messages().size(), 1u);
    EXPECT_TRUE(a.w.ui.messages()[0].title.startsWith(QStringLiteral("Error: ")));
    // The refused 0.25 must not stay visible, or the grid would show a rate that the database does
    // not hold.
    EXPECT_EQ(grid->item(0, taxCodesNew::ColRate2)->text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(a.w.main().scalar(QStringLiteral("SELECT OTP_Rate2 FROM TaxRates_OTP")).toDouble(), 0);
}

TEST(TaxCodesNewWindow, DeletingAsksAboutEverySelectedRowAndDeletesThoseOnly)
{
    RateArea a;
    a.open();
    // The grid then lists the types in the order 6, 12, 999, so row 1 is type 12 in the steps
    // below.
    for (int type : {6, 12, 999})
        a.add(type, QStringLiteral("1"));
    taxes::addRate(a.w.main(), {33, 4, 0}, 12, QStringLiteral("1"), 0); // a county row of the same type
    QTableWidget* grid = a.window.DBGrid1;
    ASSERT_EQ(grid->rowCount(), 3);

    a.w.ui.clear();
    // Makes sure that no row is selected, so the menu has to ask for a selection instead of
    // deleting.
    grid->clearSelection();
    a.window.mnuDelete->trigger();
    ASSERT_EQ(a.w.ui.messages().size(), 1u);
    EXPECT_EQ(a.w.ui.messages()[0].text, QStringLiteral("Please select a record to delete"));
    EXPECT_EQ(a.w.ui.messages()[0].title, QStringLiteral("Delete Tax Record"));

    a.w.ui.clear();
    // With several rows the question names each of them and gives their count. No must leave all
    // three in place.
    grid->selectAll();
    a.w.ui.answer(Answer::No);
    a.window.mnuDelete->trigger();
    ASSERT_EQ(a.w.ui.messages().size(), 1u);
    EXPECT_EQ(a.w.ui.messages()[0].text,
              QStringLiteral("OK to delete 3 tax records:\r\n6  CIGARETTES PER 200 STICKS\r\n12  CIGARS\r\n"
                             "999  ALL UNSPECIFIED OTP\r\n\r\nOK to delete these 3 tax records ?"));
    EXPECT_EQ(grid->rowCount(), 3);

    grid->clearSelection();
    // A single row gets a shorter question that has no count and no list.
    grid->selectRow(1);
    a.w.ui.clear();
    a.w.ui.answer(Answer::Yes);
    a.window.mnuDelete->trigger();
    EXPECT_EQ(a.w.ui.messages().at(0).text, QStringLiteral("OK to delete tax record: 12  CIGARS ?"));
    ASSERT_EQ(grid->rowCount(), 2);
    // Four rows existed, three for the state and one for county 4. If the deletion went by type
    // alone it would also take the county's type 12 row, and 2 would be left.
    EXPECT_EQ(a.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM TaxRates_OTP")).toInt(),
              3); // county row stays

    grid->selectAll();
    a.w.ui.answer(Answer::Yes);
    a.window.mnuDelete->trigger();
    EXPECT_EQ(grid->rowCount(), 0);
    // The messages of the last deletion have to go first, since the check below reads message 0.
    a.w.ui.clear();
    // An empty grid has its own message, different from the one for rows without a selection.
    a.window.mnuDelete->trigger();
    EXPECT_EQ(a.w.ui.messages().at(0).text, QStringLiteral("There are no tax records to delete"));
}

TEST(TaxCodesNewWindow, CurrentSelectionPrintsTheStatesRowsWithItsFormula)
{
    RateArea a;
    a.open();
    a.add(6, QStringLiteral("4.35"));
    taxes::addRate(a.w.main(), {33, 4, 0}, 12, QStringLiteral("0.75"), 0);
    taxes::addRate(a.w.main(), {31, 0, 0}, 6, QStringLiteral("2.70"), 0);
    // Only builds the description of the run: definition name, row filter and heading formula. A
    // county in the selection changes the definition file and adds a second condition to the
    // filter.
    const taxes::RateListRun state = taxes::currentSelectionList({33, 0, 0}, a.window.Combo1->currentText());
    EXPECT_EQ(state.reportName, QStringLiteral("TaxCode_ListNew.rpt"));
    EXPECT_EQ(state.selection, QStringLiteral("{TaxRates_OTP.Tax_Code_State}= 33"));
    EXPECT_EQ(state.firstFormula, QStringLiteral("dispState='033: NEW YORK'"));
    const taxes::RateListRun county =
        taxes::currentSelectionList({33, 4, 0}, QStringLiteral("033: NEW YORK"));
    EXPECT_EQ(county.reportName, QStringLiteral("TaxCode_ListNew_County.rpt"));
    EXPECT_EQ(county.selection,
              QStringLiteral("{TaxRates_OTP.Tax_Code_State}= 33 AND {TaxRates_OTP.Tax_Code_County}= 4"));

    // What each run reads: the state's own rows, or its county's.
    auto rowsOf = [&](const taxes::RateListRun& run) {
        // Sets up the report as a print run would and counts the rows it reads, without printing
        // anything.
        report::ReportControl control = common::reportControl(*a.w.session);
        control.setReportFileName(a.w.dataFolder() + run.reportName);
        control.setSelectionFormula(run.selection);
        control.setFormula(0, run.firstFormula);
        return control.prepare()->rowCount();
    };
    // The filter for state 33 alone would also match the county 4 row, so a count of 1 shows that
    // the state definition leaves county rows out.
    EXPECT_EQ(rowsOf(state), 1);
    EXPECT_EQ(rowsOf(county), 1);
    // The state rows of 33 and 31, again without the county row.
    EXPECT_EQ(rowsOf(taxes::allCodesList(taxes::Level::State)), 2);

    // The folder has to be set before the first run, because the previews write their spool files
    // there and the sizes are checked below.
    a.w.printers.setSpoolFolder(a.w.root() + QStringLiteral("spool"));
    a.w.ui.clear();
    a.window.mnuCurrent->trigger();
    // The same menu entry now runs for county 4, so the runs cover both definitions: the state,
    // the county, then the list for all states.
    choose(a.window.Combo2, 4);
    a.window.mnuCurrent->trigger();
    a.window.mnuAllState->trigger();
    // Reports the text of an unexpected message as a failure, which tells more than the wrong job
    // count it would lead to.
    for (const auto& m : a.w.ui.messages())
        ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
    const auto& jobs = a.w.printers.jobs();
    ASSERT_EQ(jobs.size(), 3u);
    for (const auto& job : jobs) {
        EXPECT_EQ(job.kind, QStringLiteral("preview"));
        EXPECT_TRUE(QFileInfo(job.spoolFile).size() > 0) << job.spoolFile.toStdString();
    }

    // Without its definition the list tells the print error.
    QFile::remove(a.w.dataFolder() + QStringLiteral("TaxCode_ListNew_County.rpt"));
    // The list for all counties uses the same definition as the county selection above, so
    // removing that one file makes it fail.
    a.window.mnuAllCounty->trigger();
    ASSERT_EQ(a.w.ui.messages().size(), 1u);
    EXPECT_EQ(a.w.ui.messages()[0].text, QStringLiteral("An error occurred during printing"));
    EXPECT_EQ(a.w.ui.messages()[0].title, QStringLiteral("Print Error: 20507"));
}

TEST(TaxCodesNewWindow, ListAndNewYorkAreasEditTheCodesAndThePrepaidTax)
{
    RateArea a;
    taxCodesNew& window = a.window;
    window.mnuEditDesc->trigger();
    EXPECT_FALSE(window.Frame4->isHidden());
    EXPECT_TRUE(window.Frame1->isHidden());
    EXPECT_EQ(window.DBGrid2->rowCount(), 51);
    // Row 32 holds state code 33, which the query further down confirms. Each cell change is saved
    // by itself.
    window.DBGrid2->item(32, 3)->setText(QStringLiteral("0.04"));
    window.DBGrid2->item(32, 4)->setCheckState(Qt::Checked);
    // Switches the list from states to counties. The seeded QUEENS is the only one, and the check
    // box column used above for Unfair_Trade is hidden at this level.
    window.Option2->click();
    ASSERT_EQ(window.DBGrid2->rowCount(), 1);
    EXPECT_TRUE(window.DBGrid2->isColumnHidden(4));
    window.DBGrid2->item(0, 2)->setText(QStringLiteral("QUEENS COUNTY"));
    test::saveShot(window, QStringLiteral("taxCodesNew_list"));
    // Goes back to the selection area with the state list reset to its first entry.
    window.Command6->click();
    EXPECT_TRUE(window.Frame4->isHidden());
    EXPECT_FALSE(window.Frame1->isHidden());
    EXPECT_EQ(window.Combo1->currentIndex(), 0);
    const auto ny =
        a.w.main().first(QStringLiteral("SELECT TaxRate, Unfair_Trade FROM TaxRates WHERE TaxCode = 33"));
    EXPECT_DOUBLE_EQ(ny->value(QStringLiteral("TaxRate")).toDouble(), 0.04);
    // Compared with zero, so the check does not depend on which number the database uses for true.
    EXPECT_NE(ny->value(QStringLiteral("Unfair_Trade")).toInt(), 0);
    EXPECT_EQ(a.w.main().scalar(QStringLiteral("SELECT TaxDescription FROM TaxRates_County")).toString(),
              QStringLiteral("QUEENS COUNTY"));

    window.mnuNYS->trigger();
    EXPECT_FALSE(window.Frame5->isHidden());
    window.Text5->setText(QStringLiteral("NYS PREPAID SALES TAX 20"));
    window.Text8->setText(QStringLiteral("0.55"));
    test::saveShot(window, QStringLiteral("taxCodesNew_newYork"));
    // Saves both fields and closes the area; the values are then read back through nysSalesTax.
    window.Command7->click();
    EXPECT_TRUE(window.Frame5->isHidden());
    const taxes::NysSalesTax row = taxes::nysSalesTax(a.w.main());
    EXPECT_EQ(row.desc20, QStringLiteral("NYS PREPAID SALES TAX 20"));
    EXPECT_EQ(row.tax20, Currency::fromNumber(0.55));
    EXPECT_TRUE(a.w.ui.messages().empty());
}

TEST(TaxCodesNewWindow, TheMainMenuOpensItUnderTheExpandedModelAndTheLegacyWindowOtherwise)
{
    test::TestWorld w;
    QStringList opened;
    // Stands in for showing a dialog: it notes the object name and returns 0 as the result, so no
    // window waits for input. It captures the list by reference, so both menus append to the same
    // one.
    auto record = [&](QObject& d) {
        opened << d.objectName();
        return 0;
    };
    {
        app::MainMenu menu(*w.session, w.root());
        ASSERT_TRUE(menu.entry(QStringLiteral("mnuTaxCodes"))->isEnabled());
        // A handler is registered before each trigger, one for each dialog that is expected to
        // open.
        w.ui.onDialog(record);
        menu.entry(QStringLiteral("mnuTaxCodes"))->trigger();
        w.ui.onDialog(record);
        menu.entry(QStringLiteral("mnuOT"))->trigger();
        w.ui.onDialog(record);
        menu.entry(QStringLiteral("mnuOTDef"))->trigger();
    }
    // Start-up reads the model from option 213.
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 213"));
    // The old row is deleted first, so that exactly one row with number 213 and the value 2
    // remains.
    w.main().insert(QStringLiteral("Options_Other"), {{QStringLiteral("ID_Number"), 213},
                                                      {QStringLiteral("Option_Value"), QStringLiteral("2")}});
    // A new menu is needed because the first one was built before the option changed.
    app::MainMenu menu(*w.session, w.root());
    ASSERT_TRUE(menu.entry(QStringLiteral("mnuTaxCodes"))->isEnabled());
    w.ui.onDialog(record);
    menu.entry(QStringLiteral("mnuTaxCodes"))->trigger();
    // The order proves the switch: the first menu opened taxcodes for the same entry that opens
    // taxCodesNew in the second.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("taxcodes"), QStringLiteral("otherTaxes"),
                                   QStringLiteral("otherTaxesReports"), QStringLiteral("taxCodesNew")}));
}

} // namespace
} // namespace kx
