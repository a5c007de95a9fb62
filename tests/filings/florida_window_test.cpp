/*
 * Drives the Florida report window and its combine dialog by setting widgets and clicking buttons,
 * then checks the messages, the files on disk and the database rows. The world comes first in each
 * test and the window second, so stored filers, mappings and settings have to be in place before
 * the window is built. Messages collect in the world's ui, which is why tests clear it before they
 * look at the answer to one click. The last test needs no window: it runs the report and counts
 * the rows of the three printed lists.
 */
#include "common/session_report.h"
#include "data/report_library.h"
#include "filings/florida/florida_lists.h"
#include "filings/ui/FLA_Combine.h"
#include "filings/ui/florida_window.h"
#include "florida_world.h"
#include "reportengine/report.h"
#include "support/screenshots.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace kx::filings::test
{
namespace
{

// Copies the row texts in list order, so that a list box can be compared as a whole, order
// included.
QStringList texts(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Picks a combo entry as a user would. Qt emits activated only for a user's choice, not for
// setCurrentIndex, so the signal is raised by hand; without it a slot connected to activated would
// not run.
void chooseCode(frmSpecialReportsFL& w, int index)
{
    w.Combo1->setCurrentIndex(index);
    emit w.Combo1->activated(index);
}

TEST(FloridaWindow, WithoutTheFloridaDatabaseOnlyExitAndTheMenusWork)
{
    // A plain TestWorld, not a FloridaWorld: the latter would create the database whose absence is
    // tested here.
    kx::test::TestWorld world;
    frmSpecialReportsFL w(*world.session);
    // Building the window is enough to raise the message. The size is asserted, not expected,
    // because the next lines index the first element.
    ASSERT_EQ(world.ui.messages().size(), 1u);
    EXPECT_EQ(world.ui.messages()[0].title, QStringLiteral("File Not Found"));
    EXPECT_EQ(world.ui.messages()[0].text,
              QStringLiteral("Florida State Tobacco Reporting Database not found\r\n\r\n") +
                  world.dataFolder() + floridaFileName());
    EXPECT_FALSE(w.Command3->isEnabled());
    EXPECT_FALSE(w.Frame1->isEnabled());
    // Tab indexes count from 0, so these are the second and third tabs.
    EXPECT_FALSE(w.SSTab1->isTabEnabled(1));
    EXPECT_FALSE(w.SSTab1->isTabEnabled(2));
    EXPECT_EQ(w.List2->count(), 0);
    EXPECT_TRUE(w.Command2->isEnabled());
}

TEST(FloridaWindow, OpensWithThePrefixTheFilerAndThePresetTaxCode)
{
    FloridaWorld f;
    // The file prefix is derived from this name: the ampersand and the comma go and ten characters
    // stay, giving "SunCoastWh".
    f.w.session->settings.distributorName = QStringLiteral("Sun&Coast,Wholesalers Inc");
    // A preset report id locks the tax code list, which is why Combo4 is expected disabled below
    // while still holding its first entry.
    f.w.session->settings.specialReportId = QStringLiteral("FL-1");
    frmSpecialReportsFL w(*f.w.session);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Special - State of Florida"));
    EXPECT_EQ(w.Text3->text(), QStringLiteral("SunCoastWh"));
    EXPECT_EQ(w.Text4->text(), QStringLiteral("123456789"));
    EXPECT_EQ(w.Text5->text(), QStringLiteral("ABC123"));
    EXPECT_EQ(w.Combo4->itemText(0), QStringLiteral("All Tax Codes"));
    EXPECT_FALSE(w.Combo4->isEnabled());
    // The window is never shown, so isVisible() would be false for every child; isVisibleTo tells
    // whether the label would appear together with the window.
    EXPECT_TRUE(w.Label2->isVisibleTo(&w));
    EXPECT_EQ(w.Combo1->itemText(0), QStringLiteral("Select Product Code"));
    // Entry 0 is the prompt, so an entry's index equals its product code. The chooseCode calls in
    // the next test rely on this.
    EXPECT_EQ(w.Combo1->itemText(5), QStringLiteral("05: Cigarettes"));
    EXPECT_EQ(w.Text1->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(w.DBFILE_FL, f.floridaPath());
    kx::test::saveShot(w, QStringLiteral("frmSpecialReportsFL"));
}

TEST(FloridaWindow, MapsCategoriesAndRefusesOnesMappedElsewhere)
{
    FloridaWorld f;
    frmSpecialReportsFL w(*f.w.session);
    EXPECT_FALSE(w.Command5->isEnabled());
    // Code 04 starts with one entry, category 4, which FloridaWorld mapped.
    chooseCode(w, 4);
    EXPECT_TRUE(w.Command5->isEnabled());
    EXPECT_EQ(texts(w.List3).size(), 1);
    // Rows count from 0 and categories from 1, so row 1 is category 2. Selecting a taken and a
    // free category together shows that refusing one does not stop the other from being added.
    w.List2->item(1)->setSelected(true); // category 2: code 01 already
    w.List2->item(4)->setSelected(true); // category 5: free
    f.w.ui.clear();
    w.Command5->click();
    // One message for two selected categories: the free one is added without a word.
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    EXPECT_EQ(f.w.ui.messages()[0].text, QStringLiteral("This Sales Category has already been assigned."));
    EXPECT_EQ(f.w.ui.messages()[0].title, QStringLiteral("Assigned to Product Code: 01"));
    // Row 3 is category 4, mapped from the start; row 4 is category 5, added by this click. The
    // refused category 2 must not appear.
    EXPECT_EQ(texts(w.List3), (QStringList{w.List2->item(3)->text(), w.List2->item(4)->text()}));
    w.SSTab1->setCurrentIndex(2);
    kx::test::saveShot(w, QStringLiteral("frmSpecialReportsFL_codes"));

    // Back on "Select Product Code", Add maps nothing.
    chooseCode(w, 0);
    f.w.ui.clear();
    w.Command5->click();
    EXPECT_EQ(f.w.ui.messages().at(0).text, QStringLiteral("Select a product code first."));
    // The count is read from the database and not from the list box, so a row that was stored but
    // not displayed would be noticed.
    auto fl = f.florida();
    EXPECT_EQ(fl->scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCT_CODES_DEFS WHERE PRODUCT_CODE = '00'"))
                  .toInt(),
              0);

    // Price classes of code 08 are never listed; Delete needs an entry.
    addFloridaMapping(*fl, 8, FloridaMapping::PriceClass, 9);
    // The code is chosen after the mapping was stored, so the empty list below means that the
    // entry is held back, not that it is missing.
    chooseCode(w, 8);
    w.Option5->click();
    EXPECT_FALSE(w.Frame8->isHidden());
    EXPECT_TRUE(w.Frame9->isHidden());
    EXPECT_TRUE(texts(w.List3).isEmpty());
    f.w.ui.clear();
    // With an empty list there is no row to be current, which leads to the request to select one.
    w.Command6->click();
    EXPECT_EQ(f.w.ui.messages().at(0).text, QStringLiteral("Select an entry to delete."));

    // The one entry of code 03 is price class 7 from FloridaWorld; deleting it must empty the
    // list.
    chooseCode(w, 3);
    ASSERT_EQ(w.List3->count(), 1);
    w.List3->setCurrentRow(0);
    w.Command6->click();
    EXPECT_EQ(w.List3->count(), 0);
}

// A stored FEIN or licence longer than the file takes is shown whole and refused, never cut and saved.
TEST(FloridaWindow, AStoredFilerLongerThanTheFileTakesIsShownWholeAndRefused)
{
    // Each case breaks one limit and keeps the other, so the refusal can be tied to one field:
    // "12-3456789" has 10 characters against 9, "FL-1234567X" has 11 against 10.
    const struct {
        const char* fein;
        const char* license;
        const char* refusal;
    } cases[] = {{"12-3456789", "ABC123", "The Company Identifier (FEIN) has more than 9 characters."},
                 {"123456789", "FL-1234567X", "The License/Permit Number has more than 10 characters."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        FloridaWorld f;
        // Replaces the filer that FloridaWorld stored, and has to happen before the window is
        // built for the boxes to show it.
        saveFloridaFiler(*f.florida(), {QString::fromLatin1(c.fein), QString::fromLatin1(c.license)});
        frmSpecialReportsFL w(*f.w.session);
        EXPECT_EQ(w.Text4->text(), QString::fromLatin1(c.fein));
        EXPECT_EQ(w.Text5->text(), QString::fromLatin1(c.license));
        // The remaining inputs are valid, which leaves the length as the reason for the refusal.
        w.Text1->setText(QStringLiteral("02/01/2024"));
        w.Text2->setText(QStringLiteral("03/31/2024"));
        w.Text3->setText(QStringLiteral("ACME"));
        // outFolder() ends in a slash and the window is given the path without it, so the window
        // must put the separator back for the file to land where the test looks.
        w.setOutputFolder(f.outFolder().chopped(1));
        w.Command3->click();
        EXPECT_FALSE(w.lastRun().written);
        ASSERT_FALSE(f.w.ui.messages().empty());
        EXPECT_EQ(f.w.ui.messages().back().text, QString::fromLatin1(c.refusal));
        EXPECT_FALSE(QFile::exists(f.outFolder() + QStringLiteral("ACME_20240331.txt")));
        // Read again from the database, to show that the refused run did not write a shortened
        // value back.
        const FloridaFiler stored = readFloridaFiler(*f.florida());
        EXPECT_EQ(stored.fein, QString::fromLatin1(c.fein));
        EXPECT_EQ(stored.license, QString::fromLatin1(c.license));
    }
}

TEST(FloridaWindow, CreateFileWritesIntoTheChosenFolderAndCombineMovesTheSales)
{
    FloridaWorld f;
    frmSpecialReportsFL w(*f.w.session);
    w.Text1->setText(QStringLiteral("02/01/2024"));
    w.Text2->setText(QStringLiteral("03/31/2024"));
    w.Text3->setText(QStringLiteral("ACME"));
    w.setOutputFolder(f.outFolder().chopped(1));
    w.mnuRewrite->setChecked(true);
    f.w.ui.answer(Answer::Ok);
    w.Command3->click();
    ASSERT_TRUE(w.lastRun().written) << f.messages().join(QLatin1Char('\n')).toStdString();
    // The names consist of the prefix and the end date: ACME and 03/31/2024 give ACME_20240331.
    EXPECT_TRUE(QFile::exists(f.outFolder() + QStringLiteral("ACME_20240331.txt")));
    EXPECT_TRUE(QFile::exists(f.outFolder() + QStringLiteral("ACME_2024033181.txt")));
    EXPECT_FALSE(QFile::exists(f.outFolder() + QStringLiteral("ACME_2024033182.txt")));
    EXPECT_FALSE(w.Label11->isVisibleTo(&w));
    // Month and two-digit year of the end date; the start date would have given "02 24".
    EXPECT_EQ(w.Label10->text(), QStringLiteral("03 24"));

    FLA_Combine combine(*f.w.session, w.DBFILE_FL);
    EXPECT_EQ(combine.windowTitle(), QStringLiteral("Combine Sales For Customers with Duplicate Licenses"));
    // The prompt and one entry: 1200 and 1350 share a licence, and the two customers make up a
    // single choice.
    ASSERT_EQ(combine.Combo1->count(), 2);
    EXPECT_FALSE(combine.Combo2->isEnabled());
    f.w.ui.clear();
    combine.Command1->click(); // "Select Customer": nothing
    EXPECT_TRUE(f.w.ui.messages().empty());
    combine.Combo1->setCurrentIndex(1);
    ASSERT_EQ(combine.Combo2->count(), 2);
    EXPECT_TRUE(combine.Combo2->isEnabled());
    combine.Combo2->setCurrentIndex(1);
    kx::test::saveShot(combine, QStringLiteral("FLA_Combine"));
    // Declining comes first, while the sales are still unmoved, so that the same dialog can then
    // be confirmed with the same choices.
    f.w.ui.answer(Answer::No);
    combine.Command1->click();
    EXPECT_FALSE(QFile::exists(f.w.dataFolder() + QStringLiteral("FLA_CombineSales.txt")));
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    // The ampersand, comma and full stop of "Bay & Sons, Inc." are dropped but the blanks on both
    // sides of the ampersand stay, hence the two spaces in "Bay  Sons Inc".
    EXPECT_EQ(f.w.ui.messages()[0].text,
              QStringLiteral(
                  "Combine Customer Sales From: \r\n\r\n1200  Corner Mart\r\n1350  Bay  Sons Inc\r\n\r\n\r\n"
                  "to Customer:\r\n\r\n1350  Bay  Sons Inc"));
    f.w.ui.answer(Answer::Yes);
    combine.Command1->click();
    // Tracked sales are in the main database, not in the Florida one; none may be left under the
    // customer they were moved from.
    EXPECT_EQ(
        f.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Item_Tracking WHERE C_Number = 1200")).toInt(),
        0);
    EXPECT_EQ(f.w.ui.messages().back().title, QStringLiteral("Combine Sales"));
    EXPECT_TRUE(f.w.ui.messages().back().text.startsWith(
        QStringLiteral("PROCESS COMPLETE - SALES WERE COMBINED for: ")));
    EXPECT_EQ(combine.Combo1->count(), 2);
}

} // namespace
} // namespace kx::filings::test

namespace kx::filings::test
{
namespace
{

TEST(FloridaLists, TheThreeListsReadTheLastRun)
{
    FloridaWorld f;
    // The lists print what a run left behind, so one has to be made before any of them is opened.
    f.run(f.request());
    data::installDefaultReports(app::catalogue(), f.w.dataFolder());
    struct Case {
        FloridaList list;
        long long rows;
    } cases[] = {{FloridaList::Codes, 8}, {FloridaList::Customers, 4}, {FloridaList::Duplicates, 3}};
    for (const Case& c : cases) {
        // A new control for each list, so that the selection formula set for one cannot carry over
        // to the next.
        report::ReportControl control = common::reportControl(*f.w.session);
        control.setReportFileName(f.w.dataFolder() + floridaListFile(c.list));
        control.setFormula(0, floridaLastFileRange());
        control.setFormula(1, QStringLiteral("summary=0"));
        // Narrows the duplicates to the licence that 1200 and 1350 share; the other two lists are
        // printed without a selection.
        if (c.list == FloridaList::Duplicates)
            control.setSelectionFormula(QStringLiteral("{customers_with_sales.C_License} in ['FL55501']"));
        control.setDestination(report::Destination::File);
        const QString pdf = f.w.root() + floridaListFile(c.list) + QStringLiteral(".pdf");
        control.setPrintFileName(pdf);
        EXPECT_EQ(control.run().rows, c.rows) << floridaListFile(c.list).toStdString();
        // The PDFs are copied out only when KX_SCREENSHOTS names a folder; the test's result does
        // not depend on it.
        if (!qEnvironmentVariable("KX_SCREENSHOTS").isEmpty())
            QFile::copy(pdf, qEnvironmentVariable("KX_SCREENSHOTS") + QLatin1Char('/') +
                                 floridaListFile(c.list) + QStringLiteral(".pdf"));
    }
}

} // namespace
} // namespace kx::filings::test
