/*
 * Drives the inventory reports window through its own controls and checks the lists, report file,
 * selection formula, print jobs and messages that result. Tests set up a TestWorld's settings,
 * tables and data folder first and open frmInvReports on its session afterwards, since the lists
 * are checked as soon as the window exists. A click on cmdPrintRept passes the choices to the
 * control behind CrystalReport1(), which keeps its last file and formulas for the test to read.
 * The last group calls buildInventoryPending directly, twice against a second connection that
 * holds the table, and finally reaches it through a print.
 */
#include "app/workstation_init.h"
#include "common/ui/window_registry.h"
#include "data/report_library.h"
#include "db/db.h"
#include "reportengine/report.h"
#include "reports/inventory_reports.h"
#include "reports/report_definitions.h"
#include "reports/ui/frmDataSel_new.h"
#include "reports/ui/frmInvReports.h"
#include "reports/ui/report_windows.h"
#include "support/builders.h"
#include "support/combos.h"
#include "support/test_world.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace kx::reports
{
namespace
{

// The counts below are those of an untouched TestWorld, so a change to its seeded rows or to the
// window's fixed lists shows up here first. The disabled and hidden controls are the state with no
// optional files or rows present; the next test supplies these and sees the same controls come
// alive.
TEST(InventoryReportsWindow, OpensOnTheHousePricebookWithItsDescriptionAndLists)
{
    test::TestWorld w;
    frmInvReports window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Inventory Reports"));
    EXPECT_TRUE(window.Option1->isChecked());
    EXPECT_TRUE(window.txtDesc->toPlainText().startsWith(QStringLiteral("Pricebook for in-house use")));
    EXPECT_EQ(window.screenValues().descriptionFile, QStringLiteral("h_price.rpt"));
    EXPECT_EQ(window.Combo5->count(), 1);
    EXPECT_EQ(window.Combo6->count(), 23);
    EXPECT_EQ(window.Combo3->count(), 20);
    EXPECT_EQ(window.Combo7->itemText(1), QStringLiteral("Reorder Items"));
    EXPECT_EQ(window.Combo10->count(), 12);
    // No group 5 rows and no InvRept.txt; no group 6 rows and no OrderForms.txt; no special versions.
    EXPECT_FALSE(window.Option12->isEnabled());
    EXPECT_FALSE(window.cboCustom->isEnabled());
    EXPECT_TRUE(window.Check6->isHidden());
    EXPECT_EQ(window.Combo8->count(), 1);
    EXPECT_FALSE(window.Combo8->isEnabled());
    EXPECT_TRUE(window.Combo11->isHidden());
    EXPECT_TRUE(window.Label10->isHidden());
    EXPECT_TRUE(window.Check2->isChecked());
    EXPECT_TRUE(window.Option8->isEnabled());
    EXPECT_TRUE(window.newerScreen());
}

TEST(InventoryReportsWindow, ListsFromTheDataFolderAndTheReportGroups)
{
    test::TestWorld w;
    // Each line is a quoted title and a quoted file name. The list keeps the order of the file, so
    // Zeta stays ahead of Alpha, and the file must be there before the window is opened.
    w.touch(QStringLiteral("InvRept.txt"), QStringLiteral("\"Zeta\",\"z.rpt\"\r\n\"Alpha\",\"a.rpt\"\r\n"
                                                          "\"Joe's\",\"j.rpt\"\r\n"));
    // An empty file is enough to be offered: its presence in the folder gives Combo5 a second
    // entry, "2", where the untouched folder gives only one.
    w.touch(QStringLiteral("s_price2.rpt"));
    // This row feeds Combo11, which stays hidden while no such row exists. The file name sits in
    // Report_Name here, while the row below uses File_Name.
    w.main().insert(QStringLiteral("report"),
                    {{QStringLiteral("Group_ID"), 9},
                     {QStringLiteral("Report_Title"), QStringLiteral("Updated PO: bins")},
                     {QStringLiteral("Report_Name"), QStringLiteral("bins.rpt")}});
    // Shares its title with the third line of InvRept.txt. The window joins the two by title, so
    // this row supplies the description and description file for that entry, while Alpha has no
    // partner and shows an empty text.
    w.main().insert(QStringLiteral("report"), {{QStringLiteral("Group_ID"), 0},
                                               {QStringLiteral("Report_Title"), QStringLiteral("Joe's")},
                                               {QStringLiteral("Description"), QStringLiteral("Joe's own")},
                                               {QStringLiteral("File_Name"), QStringLiteral("joe.rpt")}});
    // With no definitions left, Combo10 must still hold one entry, the placeholder checked at the
    // end, and its file is NoReportDef.rpt.
    w.main().execute(QStringLiteral("DELETE FROM Buyers_Guide_Definitions"));
    frmInvReports window(*w.session);
    ASSERT_EQ(window.cboCustom->count(), 3);
    EXPECT_EQ(window.cboCustom->itemText(0), QStringLiteral("Zeta"));
    test::pickEntry(window.cboCustom, 1);
    EXPECT_TRUE(window.Option12->isChecked());
    EXPECT_TRUE(window.txtDesc->toPlainText().isEmpty()); // no row carries the title
    EXPECT_EQ(window.screenValues().customReportFile, QStringLiteral("a.rpt"));
    // A title with an apostrophe finds its row.
    test::pickEntry(window.cboCustom, 2);
    EXPECT_EQ(window.txtDesc->toPlainText(), QStringLiteral("Joe's own"));
    EXPECT_EQ(window.screenValues().descriptionFile, QStringLiteral("joe.rpt"));
    // Leaving for another option and coming back shows the general custom text and not the text of
    // the entry picked before, because the option button itself resets the description.
    window.Option1->setChecked(true);
    window.Option12->setChecked(true);
    EXPECT_EQ(window.txtDesc->toPlainText(), QStringLiteral("Custom Designed Report."));
    EXPECT_EQ(window.Combo5->count(), 2);
    EXPECT_EQ(window.Combo5->itemText(1), QStringLiteral("2"));
    // The salesman pricebook takes its version from Combo5: entry 1 reads "2", so the file becomes
    // s_price2.rpt.
    window.Option2->setChecked(true);
    window.Combo5->setCurrentIndex(1);
    window.cmdPrintRept->click();
    EXPECT_EQ(window.CrystalReport1().reportFileName(), w.dataFolder() + QStringLiteral("s_price2.rpt"));
    w.ui.clear(); // the empty file is no definition
    ASSERT_FALSE(window.Combo11->isHidden());
    // Picking a special version moves the choice to Option16 and locks Combo3, so the two lists
    // can't both name a report. Going back to entry 0 releases Combo3 again.
    test::pickEntry(window.Combo11, 1);
    EXPECT_TRUE(window.Option16->isChecked());
    EXPECT_FALSE(window.Combo3->isEnabled());
    EXPECT_EQ(window.screenValues().specialVersionFile, QStringLiteral("bins.rpt"));
    test::pickEntry(window.Combo11, 0);
    EXPECT_TRUE(window.Combo3->isEnabled());
    ASSERT_EQ(window.Combo10->count(), 1);
    EXPECT_EQ(window.Combo10->itemText(0), QStringLiteral("No Report Definitions"));
    EXPECT_EQ(window.screenValues().buyersGuideFile, QStringLiteral("NoReportDef.rpt"));
}

TEST(InventoryReportsWindow, TheInstructionsAndTheDescriptionShowWhole)
{
    test::TestWorld w;
    frmInvReports window(*w.session);
    // Label sizes are settled only once the window is shown and its layout events have run, so
    // both calls must come before the heights are measured.
    window.show();
    QApplication::processEvents();
    int wrapped = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->wordWrap()) continue;
        ++wrapped;
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // smaller label would cut off its last lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
    }
    // Guards the loop: if no label wrapped, the checks above would pass without testing anything.
    EXPECT_EQ(wrapped, 3);
    // A scroll bar with a maximum of 0 has nothing to scroll to, which means the whole text fits
    // in the box.
    EXPECT_EQ(window.txtDesc->verticalScrollBar()->maximum(), 0) << "House Pricebook's description";
}

// Differs from the Alpha entry in the test before last: there no row carried the title and the
// text went empty, while here a row exists without a description and the general custom text must
// stay.
TEST(InventoryReportsWindow, AnOtherReportsEntryAddedInSetupKeepsTheCustomDescription)
{
    test::TestWorld w;
    // Setup's "Add" stores no description.
    addReportDefinition(w.main(), w.ui, 5, QStringLiteral("Shelf count"), QStringLiteral("count.rpt"));
    frmInvReports window(*w.session);
    ASSERT_EQ(window.cboCustom->count(), 1);
    test::pickEntry(window.cboCustom, 0);
    EXPECT_TRUE(window.Option12->isChecked());
    EXPECT_EQ(window.txtDesc->toPlainText(), QStringLiteral("Custom Designed Report."));
    EXPECT_EQ(window.screenValues().customReportFile, QStringLiteral("count.rpt"));
}

// Runs the same steps with and without security. With security on and level 0, Option8 is
// disabled, and picking a rank must not check it by the back door; without security the same pick
// does check it. The settings go in before the window is built, and each pass has a world of its
// own.
TEST(InventoryReportsWindow, TwoLocationsRestockAndTheRightsCheck)
{
    for (const bool restricted : {false, true}) {
        test::TestWorld w;
        w.session->settings.twoLocationInventory = true;
        w.session->settings.securityOn = restricted;
        w.session->settings.signedOnSecurityLevel = 0;
        frmInvReports window(*w.session);
        EXPECT_EQ(window.Combo7->itemText(1), QStringLiteral("Restock Items"));
        EXPECT_EQ(window.Combo7->itemText(2), QStringLiteral("Restock Items (Vendor)"));
        // Check4 belongs to the vendor form of the restock report alone: entry 2 shows it and
        // entry 3 hides it again.
        test::pickEntry(window.Combo7, 2);
        EXPECT_TRUE(window.Option17->isChecked());
        EXPECT_FALSE(window.Check4->isHidden());
        test::pickEntry(window.Combo7, 3);
        EXPECT_TRUE(window.Check4->isHidden());
        EXPECT_EQ(window.Option8->isEnabled(), !restricted);
        test::pickEntry(window.cboIRank, 2);
        EXPECT_EQ(window.Option8->isChecked(), !restricted);
    }
}

TEST(InventoryReportsWindow, SelectRecordsForUpdatedPoReceivingOffersGroupsAndMovements)
{
    test::TestWorld w;
    frmInvReports window(*w.session);
    // The window keeps one selection screen for its lifetime, so this reference sees the flags
    // that successive clicks leave behind.
    frmDataSel_new& screen = *window.newerScreen();
    window.cmdSelectRecd->click();
    EXPECT_FALSE(screen.vendorGroupOK);
    // Entry 16 of Combo3 is what turns vendorGroupOK on and brings up the screen's Combo11. The
    // flag is set by the click on cmdSelectRecd, so the pick alone is not enough.
    test::pickEntry(window.Combo3, 16);
    window.cmdSelectRecd->click();
    EXPECT_TRUE(screen.vendorGroupOK);
    EXPECT_FALSE(screen.Combo11->isHidden());
    window.Option1->setChecked(true);
    window.cmdSelectRecd->click();
    // The flag is still set after returning to Option1, although the same option left it false on
    // the first click. The result therefore depends on which reports were selected earlier.
    EXPECT_TRUE(screen.vendorGroupOK);
}

TEST(InventoryReportsWindow, OpensFromTheMainMenuTheItemScreenAndSetup)
{
    common::WindowRegistry registry;
    registerReportWindows(registry);
    // The same setup call must register four entries, two of them for the definition screens. A
    // missing name gives an empty handler, which tests as false.
    for (const char* entry : {"mnuReportsInventory", "InvMaint/mnuReports", "mnuCDef", "mnuBuyersDef"})
        EXPECT_TRUE(registry.handler(QString::fromLatin1(entry))) << entry;
    test::TestWorld w;
    // The handler gets no parent window here. The test dialog layer records what is opened, so the
    // first transcript entry proves which window the menu entry leads to.
    registry.handler(QStringLiteral("InvMaint/mnuReports"))(nullptr, *w.session);
    ASSERT_FALSE(w.ui.transcript().empty());
    EXPECT_EQ(w.ui.transcript().front().text, QStringLiteral("frmInvReports"));
}

// ---- printing

struct PrintWorld : test::TestWorld {
    // Adds what a print needs beyond a bare world: the default report files in the data folder,
    // and an item with a vendor, category and price class that exist. Tests that remove or add
    // report files do so after this has run.
    PrintWorld()
    {
        data::installDefaultReports(app::catalogue(), dataFolder());
        test::addVendor(main(), 12, QStringLiteral("Acme Supply"));
        test::addItem(main(), 101, QStringLiteral("Cola 12 oz"),
                      {{QStringLiteral("Primary_Vendor"), 12},
                       {QStringLiteral("Sales_Category"), 1},
                       {QStringLiteral("Price_Class"), 1}});
    }
};

TEST(InventoryReportsPrint, EveryReportOfThePriceBookAndBuyerFamiliesRunsOnANewDatabase)
{
    PrintWorld w;
    frmInvReports window(*w.session);
    // Both logs are emptied before the click, so the job count and messages belong to this report
    // alone. A message is reported as a failure with its full text, which tells which report
    // failed and why; exactly one job must follow from one click.
    const auto runs = [&](const char* what) {
        w.ui.clear();
        w.printers.clearJobs();
        window.cmdPrintRept->click();
        for (const auto& m : w.ui.messages())
            ADD_FAILURE() << what << ": " << m.title.toStdString() << " " << m.text.toStdString();
        EXPECT_EQ(w.printers.jobs().size(), 1u) << what;
    };
    runs("House Pricebook");
    window.Option2->setChecked(true);
    runs("Salesman Pricebook");
    // Goes by the list's own count, so an entry added to Combo6 is printed here without changing
    // the test. The loops further down do the same for their lists.
    for (int i = 0; i < window.Combo6->count(); ++i) {
        test::pickEntry(window.Combo6, i);
        runs(qPrintable(window.Combo6->currentText()));
    }
    window.Option11->setChecked(true);
    runs("Order Form");
    window.Option13->setChecked(true);
    runs("UPC order form");
    // Option15 is checked again on every pass and the index is set directly, so that each list
    // position is printed under that option.
    for (int i = 0; i < window.Combo2->count(); ++i) {
        window.Option15->setChecked(true);
        window.Combo2->setCurrentIndex(i);
        runs("4 week");
    }
    for (int i = 0; i < window.Combo10->count(); ++i) {
        test::pickEntry(window.Combo10, i);
        runs(qPrintable(window.Combo10->currentText()));
    }
    for (int i = 0; i < window.Combo7->count(); ++i) {
        test::pickEntry(window.Combo7, i);
        runs(qPrintable(window.Combo7->currentText()));
    }
    for (int i = 0; i < window.Combo9->count(); ++i) {
        test::pickEntry(window.Combo9, i);
        runs(qPrintable(window.Combo9->currentText()));
    }
}

TEST(InventoryReportsPrint, FilesAndFormulasOfThePriceBooksAndOrderForms)
{
    PrintWorld w;
    // Set before the window opens. The option becomes a suffix of the file for entry 0,
    // All_Price_MUN.Rpt, but not for entry 2, which gives All_Priceu.Rpt.
    w.session->settings.settingsPricingOption = QStringLiteral("MUN");
    frmInvReports window(*w.session);
    // A reference to the window's own control, so after each click it shows the latest print
    // without being fetched again.
    const report::ReportControl& control = window.CrystalReport1();
    test::pickEntry(window.Combo6, 0);
    window.cmdPrintRept->click();
    EXPECT_EQ(control.reportFileName(), w.dataFolder() + QStringLiteral("All_Price_MUN.Rpt"));
    test::pickEntry(window.Combo6, 2);
    window.cmdPrintRept->click();
    EXPECT_EQ(control.reportFileName(), w.dataFolder() + QStringLiteral("All_Priceu.Rpt"));
    window.Option15->setChecked(true);
    // Two lists act on one report: Combo2 at 3 selects the file OForm_4WK3.Rpt, and Combo1 at 1 is
    // passed on as '[2]', its index plus one.
    window.Combo2->setCurrentIndex(3);
    window.Combo1->setCurrentIndex(1);
    window.cmdPrintRept->click();
    EXPECT_EQ(control.reportFileName(), w.dataFolder() + QStringLiteral("OForm_4WK3.Rpt"));
    EXPECT_EQ(control.formula(0), QStringLiteral("listText='[2]'"));
    // The next print empties the slot again.
    window.Option13->setChecked(true);
    window.cmdPrintRept->click();
    EXPECT_TRUE(control.formula(0).isEmpty());
    // The order form leaves out items not meant for the price book; the trailing "and" shows that
    // this condition stands in front of others.
    EXPECT_TRUE(
        control.selectionFormula().contains(QStringLiteral("{inventory.pricebook_include}=True and ")));
}

TEST(InventoryReportsPrint, AWorksheetSuffixOverridesTheChosenVersion)
{
    PrintWorld w;
    w.touch(QStringLiteral("OrderForms.txt"),
            QStringLiteral("\"Weekly\",\"of_week.rpt\"\r\n\"Daily\",\"of_day.rpt\"\r\n"));
    frmInvReports window(*w.session);
    const report::ReportControl& control = window.CrystalReport1();
    // Two lines in the file and one entry ahead of them make three, so index 2 is the second line,
    // Daily.
    ASSERT_EQ(window.Combo8->count(), 3);
    test::pickEntry(window.Combo8, 2);
    EXPECT_TRUE(window.Option11->isChecked());
    window.cmdPrintRept->click();
    EXPECT_EQ(control.reportFileName(), w.dataFolder() + QStringLiteral("of_day.rpt"));
    // Changed while the window is open and Daily is still selected. The setting must therefore be
    // read at each print, and its suffix B leads to I_WSheet_B.Rpt instead of the chosen file.
    w.session->settings.worksheetReport = QStringLiteral("B");
    window.cmdPrintRept->click();
    EXPECT_EQ(control.reportFileName(), w.dataFolder() + QStringLiteral("I_WSheet_B.Rpt"));
}

TEST(InventoryReportsPrint, BuyersGuideOfOneVendorTakesItsGroupAndKeepsTheCategoryFlags)
{
    PrintWorld w;
    frmInvReports window(*w.session);
    frmDataSel_new& screen = *window.newerScreen();
    // The entry is found by its whole text, name and five-digit number, so the test doesn't depend
    // on its position in the list.
    screen.Combo3->setCurrentIndex(screen.Combo3->findText(QStringLiteral("Acme Supply : 00012")));
    screen.Combo5->setCurrentIndex(13);
    // Despite its name, the array carries category choices here: the flag at index 2 comes out as
    // sales_category=2 in the formula below.
    screen.selectionFlags.selectedMonths[2] = 1;
    test::pickEntry(window.Combo10, 0);
    window.cmdPrintRept->click();
    // Compared as a whole, because the order of the clauses and their blanks are part of the
    // result. Ranges nobody touched appear with their full bounds, such as 0 to 9999999 for the
    // sequence. With Check2 on, vendor 12 is matched either as primary vendor or as vendor group.
    EXPECT_EQ(window.CrystalReport1().selectionFormula(),
              QStringLiteral("{inventory.sequence}>=0 and {inventory.sequence}<=9999999 and "
                             "({inventory.primary_vendor}=12 or {Vendor.Vendor_Group}=12) and  Not "
                             "{inventory.i_inactive} and ({inventory.sales_category}=2) and "
                             "{inventory.price_class}>=1 and {inventory.price_class}<=999 and "
                             "{inventory.i_field02}>=0 and {inventory.i_field02}<=255"));
    EXPECT_EQ(window.CrystalReport1().reportFileName(), w.dataFolder() + QStringLiteral("buy_gide.rpt"));
    // Without Check2 the group half disappears and the vendor turns into a plain range whose two
    // ends are the same, >=12 and <=12.
    window.Check2->setChecked(false);
    window.cmdPrintRept->click();
    EXPECT_TRUE(window.CrystalReport1().selectionFormula().contains(
        QStringLiteral("{inventory.primary_vendor}>=12 and {inventory.primary_vendor}<=12 and ")));
}

TEST(InventoryReportsPrint, NewAndDiscontinuedItemsForMarch)
{
    PrintWorld w;
    // The section is in lower case on purpose: the formula compares Uppercase(Section) with
    // 'DISC', so 'disc' has to count as discontinued.
    test::addItem(w.main(), 102, QStringLiteral("Old gum"),
                  {{QStringLiteral("Section"), QStringLiteral("disc")},
                   {QStringLiteral("Primary_Vendor"), 12},
                   {QStringLiteral("Sales_Category"), 1},
                   {QStringLiteral("Price_Class"), 1}});
    frmInvReports window(*w.session);
    // The screen takes dates as month/day/year text; 03/01/2024 becomes Date(2024,03,01) in the
    // formula, with both ends of the range included.
    window.newerScreen()->txtFromDate->setText(QStringLiteral("03/01/2024"));
    window.newerScreen()->txtToDate->setText(QStringLiteral("03/31/2024"));
    test::pickEntry(window.Combo7, 9);
    window.cmdPrintRept->click();
    const report::ReportControl& control = window.CrystalReport1();
    EXPECT_TRUE(control.selectionFormula().endsWith(
        QStringLiteral(" And (({Inventory.Date_Created}>= Date(2024,03,01) And {Inventory.Date_Created}<= "
                       "Date(2024,03,31)) OR Uppercase({Inventory.Section}) = 'DISC')")));
    // Filters left alone are printed as All, so the reader of the report can see that nothing was
    // narrowed down.
    EXPECT_EQ(control.formula(0), QStringLiteral("selectionText='Cat=All Class=All Vendor=All'"));
    EXPECT_TRUE(w.ui.messages().empty());
    const auto document = const_cast<report::ReportControl&>(control).prepare();
    // Item 102 qualifies through its section alone, whatever its creation date, because the two
    // conditions are joined with OR. The single row shows that the other items are kept out.
    EXPECT_EQ(document->rowCount(), 1);
}

TEST(InventoryReportsPrint, DotMatrixVariantAndAMissingFile)
{
    PrintWorld w;
    w.session->settings.dotMatrixReports = true;
    w.session->settings.reportPrinterIndex = 1;
    // This variant is actually run, so it needs a small definition with a title and a table. Its
    // name is the normal file's with _dm before the extension, and its presence is what brings the
    // notice and the switch of file.
    w.touch(QStringLiteral("i_promo_dm.rpt"), QStringLiteral("[Report]\nTitle=Promos\nTable=Inventory\n"));
    frmInvReports window(*w.session);
    test::pickEntry(window.Combo9, 0);
    window.cmdPrintRept->click();
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Dot Matrix Report"));
    EXPECT_TRUE(
        w.ui.messages()[0].text.startsWith(QStringLiteral("Printing dot matrix version of this report.")));
    const report::ReportControl& control = window.CrystalReport1();
    EXPECT_EQ(control.reportFileName(), w.dataFolder() + QStringLiteral("i_promo_dm.rpt"));
    // Device names count from 0, so index 1 is the second printer.
    EXPECT_EQ(control.printerName(), w.printers.deviceNames().at(1));
    w.ui.clear();
    // The file is removed under the spelling it has on disk, i_status.rpt, while the message title
    // carries the spelling the window asks for, i_status.Rpt.
    QFile::remove(w.dataFolder() + QStringLiteral("i_status.rpt"));
    test::pickEntry(window.Combo7, 5);
    window.cmdPrintRept->click();
    // One message only: the error for the missing file, with no dot matrix notice before it,
    // although that setting is still on.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title,
              QStringLiteral("Report: ") + w.dataFolder() + QStringLiteral("i_status.Rpt"));
    EXPECT_TRUE(w.ui.messages()[0].text.endsWith(QStringLiteral(" Error: 20507")));
}

TEST(InventoryReportsPrint, ABoxThatHoldsNoNumberPrintsNothingAndTheOldScreenServesWhenAskedFor)
{
    PrintWorld w;
    {
        frmInvReports window(*w.session);
        // "12a" must stop the print before anything reaches the control, so besides the message
        // there is no job and the selection formula is still empty.
        window.newerScreen()->txtFromSeq->setText(QStringLiteral("12a"));
        window.cmdPrintRept->click();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Data Selection"));
        EXPECT_TRUE(w.printers.jobs().empty());
        EXPECT_TRUE(window.CrystalReport1().selectionFormula().isEmpty());
    }
    w.ui.clear();
    w.session->settings.dataSelectOld = true;
    frmInvReports window(*w.session);
    // Only one of the two selection screens exists in a window; code that uses either pointer has
    // to test it first.
    ASSERT_TRUE(window.classicScreen());
    EXPECT_FALSE(window.newerScreen());
    window.cmdPrintRept->click();
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_TRUE(window.CrystalReport1().selectionFormula().endsWith(
        QStringLiteral("{inventory.price_class}>=1 and {inventory.price_class}<=999")));
}

// ---- the pending work table

db::Row pendingRow(test::TestWorld& w, int item)
{
    const auto rows = w.main().rows(QStringLiteral("SELECT * FROM Inventory_Pending WHERE Item_Number = :i"),
                                    {{QStringLiteral(":i"), item}});
    // An item without a row gives an empty Row and no error. Callers use size() to tell that case
    // from a row of zeros.
    return rows.empty() ? db::Row{} : rows.front();
}

double field(const db::Row& r, const char* name)
{
    return r.value(QLatin1String(name)).toDouble();
}

// Delivery code U goes to the unit columns and other codes to the plain ones. Item 2 nets 10 - 3 =
// 7 because its credit returns to stock; item 3 stays at 10 because its credit doesn't. The
// direct-ship line of item 4, the negative purchase line and the direct-ship purchase order add
// nothing.
TEST(InventoryPending, SumsTheOpenOrderAndPurchaseLinesOfEveryItem)
{
    test::TestWorld w;
    db::Database& db = w.main();
    for (int item : {1, 2, 3, 4})
        test::addItem(db, item, QStringLiteral("Item %1").arg(item));
    const auto line = [&](int n, int item, double qty, const char* code, bool direct = false,
                          bool back = false) {
        // Flags are written as -1 for true and 0 for false, the form in which the tables hold
        // them.
        test::addOrderLine(db, 1, n, item, 0,
                           {{QStringLiteral("Quantity_Ordered"), qty},
                            {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)},
                            {QStringLiteral("DirectShip"), direct ? -1 : 0},
                            {QStringLiteral("Credit_ReturnToStock"), back ? -1 : 0}});
    };
    line(1, 1, 5, "U");
    line(2, 1, 2, "");
    line(3, 2, 10, "D");
    line(4, 2, -3, "D", false, true);
    line(5, 3, 10, "D");
    line(6, 3, -3, "D");
    line(7, 4, 8, "D", true);
    test::addPurchaseLine(db, 50, 0, 1, 6, "U");
    test::addPurchaseLine(db, 50, 0, 1, 4, "");
    test::addPurchaseLine(db, 50, 0, 2, -2, "");
    test::addPurchaseLine(db, 51, 1, 2, 9, ""); // a direct-ship order
    // Item 99 has a pending row but no item record, and its 3 survives the build. Item 4 does have
    // a record, so its old 3 must be replaced by 0.
    db.insert(QStringLiteral("Inventory_Pending"),
              {{QStringLiteral("Item_Number"), 99}, {QStringLiteral("Pending_PO"), 3}});
    db.insert(QStringLiteral("Inventory_Pending"),
              {{QStringLiteral("Item_Number"), 4}, {QStringLiteral("Pending_PO"), 3}});
    // The second run has to give the same figures: the build sets the sums afresh and doesn't add
    // to those already there, and it creates no second row for an item. Five rows remain, items 1
    // to 4 and 99.
    for (int run = 0; run < 2; ++run) {
        buildInventoryPending(db);
        const struct {
            int item;
            double orders, orderUnits, po, poUnits;
        } expected[] = {
            {1, 2, 5, 4, 6}, {2, 7, 0, 0, 0}, {3, 10, 0, 0, 0}, {4, 0, 0, 0, 0}, {99, 0, 0, 3, 0}};
        for (const auto& e : expected) {
            const db::Row r = pendingRow(w, e.item);
            ASSERT_GT(r.size(), 0) << e.item;
            EXPECT_EQ(field(r, "Pending_Orders"), e.orders) << e.item;
            EXPECT_EQ(field(r, "Pending_Orders_Units"), e.orderUnits) << e.item;
            EXPECT_EQ(field(r, "Pending_PO"), e.po) << e.item;
            EXPECT_EQ(field(r, "Pending_PO_Units"), e.poUnits) << e.item;
        }
        EXPECT_EQ(db.rows(QStringLiteral("SELECT Item_Number FROM Inventory_Pending")).size(), 5u);
    }
}

TEST(InventoryPending, ABuildWaitsForAnotherWorkstationWritingTheTable)
{
    test::TestWorld w;
    test::addItem(w.main(), 1, QStringLiteral("Cola"));
    // Creates the row for item 1, so that the other connection's UPDATE has something to change
    // and holds the table by a real write.
    buildInventoryPending(w.main());
    std::promise<void> holding;
    std::thread other([&] {
        // The thread opens a connection of its own, since the two sides must be separate for one
        // to wait on the other. It signals only after its write, so the main thread can't start
        // its build too early.
        auto db = db::Database::open(w.mainDbPath());
        db::Transaction t(*db);
        db->execute(QStringLiteral("UPDATE Inventory_Pending SET Pending_PO = 9 WHERE Item_Number = 1"));
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        t.commit();
    });
    holding.get_future().wait();
    QElapsedTimer waited;
    waited.start();
    buildInventoryPending(w.main());
    const qint64 ms = waited.elapsed();
    other.join();
    // The limit lies below the 400 ms of the sleep because the clock starts a little after the
    // thread has begun to sleep.
    EXPECT_GE(ms, 300);
    // The build ran after the commit, so the 9 written by the thread has been replaced by 0, item
    // 1 having no purchase lines.
    EXPECT_EQ(field(pendingRow(w, 1), "Pending_PO"), 0);
}

TEST(InventoryPending, TwoBuildsAtOnceOfAnItemWithoutARowBothEnd)
{
    test::TestWorld w;
    test::addItem(w.main(), 1, QStringLiteral("Cola"));
    test::addOrderLine(w.main(), 1, 1, 1, 0, {{QStringLiteral("Quantity_Ordered"), 4}});
    std::promise<void> holding;
    // The other workstation's build has added the item's row and not yet ended.
    std::thread other([&] {
        auto db = db::Database::open(w.mainDbPath());
        db::Transaction t(*db);
        // The same row this build would add. Once it is committed, the waiting build has to accept
        // the row it now finds instead of failing on a second insert.
        db->insert(QStringLiteral("Inventory_Pending"),
                   {{QStringLiteral("Item_Number"), 1}, {QStringLiteral("Pending_Orders"), 4}});
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        t.commit();
    });
    holding.get_future().wait();
    // A failed EXPECT lets the test go on to join(); leaving the function with the thread still
    // joinable would end the whole program.
    EXPECT_NO_THROW(buildInventoryPending(w.main()));
    other.join();
    EXPECT_EQ(field(pendingRow(w, 1), "Pending_Orders"), 4);
    EXPECT_EQ(w.main().rows(QStringLiteral("SELECT Item_Number FROM Inventory_Pending")).size(), 1u);
}

TEST(InventoryPending, TheBuyersGuideRebuildsItWhenTheSettingSaysSo)
{
    for (const bool rebuild : {false, true}) {
        PrintWorld w;
        w.session->settings.inventoryPendingReports = rebuild;
        frmInvReports window(*w.session);
        test::pickEntry(window.Combo10, 0);
        window.cmdPrintRept->click();
        // Item 101 has no pending row until a build makes one, so the presence of the row tells
        // whether the print triggered it.
        EXPECT_EQ(pendingRow(w, 101).size() == 0, !rebuild);
        EXPECT_TRUE(window.Frame2->isHidden());
    }
}

} // namespace
} // namespace kx::reports
