/*
 * Drives the Other Reports window as a user would and checks what reaches its report control. Each
 * test prepares a TestWorld with rows, files and settings first and then builds the window,
 * because the lists are already filled when the tests first read them. Dialogs are answered by
 * handlers registered on w.ui before the click that opens them, and message boxes are collected
 * there for inspection. After cmdPrintRept the file name, selection and formula slots are read
 * back from window.control().
 */
#include "db/db.h"
#include "reportengine/report.h"
#include "reports/ui/frmDataSel.h"
#include "reports/ui/frmDataSel_new.h"
#include "reports/ui/frmOtherRept.h"
#include "support/builders.h"
#include "support/combos.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace kx::reports
{
namespace
{

// The group decides which list of the window takes the row: group 7 supplies the cigarette tax
// versions in Combo3, group 10 the special history versions in Combo11.
void addReportRow(db::Database& db, int group, const QString& title, const QString& file)
{
    db.insert(QStringLiteral("report"),
              {{"Group_ID", group}, {"Report_Title", title}, {"Report_Name", file}});
}

TEST(OtherReportsWindow, OpensOnTheSalesTaxSummaryWithItsLists)
{
    test::TestWorld w;
    frmOtherRept window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Other Reports"));
    EXPECT_TRUE(window.Option2->isChecked());
    EXPECT_TRUE(window.Check1->isChecked());
    // Check3, which leaves out invoices without tax, matters only in detail. It is therefore
    // ticked but disabled while the summary box Check1 is ticked, and the click on Check1 further
    // down releases it.
    EXPECT_TRUE(window.Check3->isChecked());
    EXPECT_FALSE(window.Check3->isEnabled());
    EXPECT_FALSE(window.mnuSum->isChecked());
    EXPECT_EQ(window.txtDesc->toPlainText(), QStringLiteral("Sales Tax report."));
    EXPECT_EQ(test::comboTexts(window.Combo1),
              (QStringList{"State Totals", "County Totals", "City Totals", "ALL Totals"}));
    EXPECT_EQ(window.Combo2->count(), 15);
    EXPECT_EQ(window.Combo2->itemText(14), QStringLiteral("History: Salesman w/Profit (no taxes)"));
    // isHidden() is asked instead of isVisible() because the window has not been shown: every
    // child would count as not visible, whereas isHidden() tells which ones were hidden
    // explicitly.
    EXPECT_TRUE(window.Combo3->isHidden());
    EXPECT_TRUE(window.Combo11->isHidden());
    EXPECT_TRUE(window.Label10->isHidden());
    EXPECT_TRUE(window.Frame2->isHidden());
    EXPECT_TRUE(window.Label8->isHidden());
    EXPECT_FALSE(window.Option11->isEnabled());
    EXPECT_FALSE(window.cboCustom->isEnabled());
    EXPECT_TRUE(window.Option14->isEnabled());
    // The newer selection screen, with no saved settings and no inactive-items box, and no sort numbers.
    auto* screen = qobject_cast<frmDataSel_new*>(window.selectionForm());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->mnuOptions->isEnabled());
    // The sort number boxes must stay closed even after the screen is switched to specific
    // selections, so the check comes after this call.
    screen->selectSpecific();
    EXPECT_FALSE(screen->txtFromSeq->isEnabled());
    EXPECT_FALSE(screen->txtToSeq->isEnabled());

    window.Check1->click();
    EXPECT_TRUE(window.Check3->isEnabled());
    window.Option6->click();
    EXPECT_EQ(window.txtDesc->toPlainText(),
              QStringLiteral("Cigarette Tax Report - Generated from updated invoices."));
}

TEST(OtherReportsWindow, ListsOfTheReportTableAndTheCustomFileShowWhenTheyHoldEntries)
{
    test::TestWorld w;
    addReportRow(w.main(), 7, QStringLiteral("NJ Cigarette Tax"), QStringLiteral("CigTaxNJ.rpt"));
    addReportRow(w.main(), 10, QStringLiteral("Route History"), QStringLiteral("hist_route.rpt"));
    // Each line of the custom file holds a quoted title and a quoted report file, separated by a
    // comma. The title appears in cboCustom and later in the description, and the file name is
    // what gets printed.
    w.touch(QStringLiteral("OtherRept.txt"), QStringLiteral("\"Monthly Tax\",\"myTax.rpt\"\r\n"));
    w.session->settings.invoiceCostsEnabled = true;
    w.session->settings.otherChargesReport = QStringLiteral("ourCharges.rpt");
    frmOtherRept window(*w.session);
    test::saveShot(window, QStringLiteral("other_reports"));
    EXPECT_FALSE(window.Combo3->isHidden());
    EXPECT_EQ(window.Combo3->currentText(), QStringLiteral("NJ Cigarette Tax"));
    // Unlike Combo3, which opens on its first version, this list starts with "Not Selected", so
    // index 1 is the first real version.
    EXPECT_EQ(test::comboTexts(window.Combo11), (QStringList{"Not Selected", "Route History"}));
    EXPECT_FALSE(window.Label10->isHidden());
    EXPECT_FALSE(window.Frame2->isHidden());
    EXPECT_FALSE(window.Label8->isHidden());
    ASSERT_TRUE(window.Option11->isEnabled());
    EXPECT_EQ(window.cboCustom->currentText(), QStringLiteral("Monthly Tax"));

    // A special version closes the history list and selects the history report; "Not Selected" opens it.
    test::pickEntry(window.Combo11, 1);
    EXPECT_TRUE(window.Option14->isChecked());
    EXPECT_FALSE(window.Combo2->isEnabled());
    test::pickEntry(window.Combo11, 0);
    EXPECT_TRUE(window.Combo2->isEnabled());
    // "Not Selected" of the cost-select list leaves the chosen report as it is.
    window.Option1->click();
    test::pickEntry(window.Combo4, 0);
    EXPECT_TRUE(window.Option1->isChecked());
    // Entry 2 is a real cost-select version and moves the choice from Option1 to the history
    // report, which entry 0 must not do.
    test::pickEntry(window.Combo4, 2);
    EXPECT_TRUE(window.Option14->isChecked());

    // "Custom Reports" runs its file with no selection and no slots.
    test::pickEntry(window.cboCustom, 0);
    EXPECT_TRUE(window.Option11->isChecked());
    EXPECT_EQ(window.txtDesc->toPlainText(), QStringLiteral("Monthly Tax"));
    // Earlier messages are dropped so that the count after printing covers this print alone.
    w.ui.clear();
    window.cmdPrintRept->click();
    EXPECT_TRUE(window.control().reportFileName().endsWith(QStringLiteral("/myTax.rpt")));
    EXPECT_TRUE(window.control().selectionFormula().isEmpty());
    for (int slot = 0; slot < otherReportSlots; ++slot)
        EXPECT_TRUE(window.control().formula(slot).isEmpty()) << slot;
    // The site has not put its file in the data folder: the window's own box, and the window stays.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages().front().text, QStringLiteral("An error occurred during printing"));
    EXPECT_EQ(w.ui.messages().front().title, QStringLiteral("Print Error: 20507"));
}

TEST(OtherReportsWindow, ALevelZeroUserWithSecurityCannotReachTheInvoiceHistory)
{
    for (const bool security : {true, false}) {
        test::TestWorld w;
        addReportRow(w.main(), 10, QStringLiteral("Route History"), QStringLiteral("hist_route.rpt"));
        w.session->settings.securityOn = security;
        // The level is 0 in both passes, so securityOn alone decides the outcome; with security
        // off the same user has full use of the history.
        w.session->settings.signedOnSecurityLevel = 0;
        w.session->settings.invoiceCostsEnabled = true;
        frmOtherRept window(*w.session);
        EXPECT_EQ(window.Option14->isEnabled(), !security);
        EXPECT_EQ(window.Combo2->isEnabled(), !security);
        // These picks are the side doors to the history: a special version, a return to "Not
        // Selected", which normally reopens Combo2, and a cost-select version. With security on,
        // none of them may check Option14 or enable the list.
        test::pickEntry(window.Combo11, 1);
        test::pickEntry(window.Combo11, 0);
        test::pickEntry(window.Combo4, 1);
        EXPECT_EQ(window.Option14->isChecked(), !security) << security;
        EXPECT_EQ(window.Combo2->isEnabled(), !security) << security;
    }
}

TEST(OtherReportsWindow, PrintsWhatTheSelectionScreenChoseByItsCodes)
{
    test::TestWorld w;
    for (int s : {2, 5, 7})
        test::nameSalesperson(w.main(), s, QStringLiteral("Rep %1").arg(s));
    w.main().insert(QStringLiteral("routes"),
                    {{"route_number", 7}, {"description", QStringLiteral("North")}});
    frmOtherRept window(*w.session);
    auto* screen = qobject_cast<frmDataSel_new*>(window.selectionForm());
    ASSERT_NE(screen, nullptr);
    // The handler has to be in place before cmdDataSelect is clicked, since it fills in the dialog
    // that the click opens. The cast relies on the check just above that the window uses the newer
    // screen.
    w.ui.onDialog([](QObject& d) {
        auto& s = static_cast<frmDataSel_new&>(d);
        EXPECT_FALSE(s.Combo8->isHidden());
        s.txtFromDate->setText(QStringLiteral("03/01/2024"));
        s.txtToDate->setText(QStringLiteral("03/31/2024"));
        EXPECT_EQ(s.Combo4->itemText(7), QStringLiteral("07 : Rep 7"));
        s.Combo4->setCurrentIndex(7);
        // The first route in the list has the code 7. The expected formula and legend say 7, not
        // 1, which shows that the code is passed on and not the position.
        s.Combo8->setCurrentIndex(1);
        return QDialog::Accepted;
    });
    window.cmdDataSelect->click();
    window.Option1->click();
    w.ui.clear();
    window.cmdPrintRept->click();
    EXPECT_EQ(window.control().selectionFormula(),
              QStringLiteral(
                  "{Invoices_Updated.Invoice_Date}>= Date(2024,03,01) And "
                  "{Invoices_Updated.Invoice_Date}<= Date(2024,03,31) And {Invoices_Updated.C_Number} >=0 "
                  "And {Invoices_Updated.C_Number} <=999999 And {Invoices_Updated.Invoice_ChangedTo} = 0 "
                  "And {Invoices_Updated.Invoice_Deleted} = False And {Invoices_Updated.S_Number}>=7 and "
                  "{Invoices_Updated.S_Number}<=7 And {Invoices_Updated.Route_Number} = 7  And "
                  "{Invoices_Updated.Invoice_Deposit} <> 0"));
    EXPECT_EQ(window.control().formula(0),
              QStringLiteral("DateRange='03/01/2024 thru 03/31/2024  Route: 7'"));
    EXPECT_TRUE(window.control().reportFileName().endsWith(QStringLiteral("/Deposits.rpt")));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(OtherReportsWindow, HistoryPrintsReadTheCategoriesAndTheSummaryMenu)
{
    test::TestWorld w;
    // The description contains an apostrophe, doubled here for SQL. Formula texts are themselves
    // enclosed in apostrophes, so it has to be gone from the slots: "Joes Nuts" in slot 4, one
    // above the category number 3.
    w.main().execute(
        QStringLiteral("UPDATE Sales_Categories SET Category_Desc = 'Joe''s Nuts' WHERE Sales_Category = 3"));
    w.session->settings.invoiceCostsEnabled = true;
    w.session->settings.dataSelectOld = true;
    frmOtherRept window(*w.session);
    auto* screen = qobject_cast<frmDataSel*>(window.selectionForm());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->txtFromSeq->property("Tag").toString(), QStringLiteral("OFF"));
    test::pickEntry(window.Combo4, 1);
    window.Combo5->setCurrentIndex(1);
    window.cmdPrintRept->click();
    // A reference, not a copy, so the checks after each later print see the new state of the same
    // control.
    const report::ReportControl& c = window.control();
    EXPECT_TRUE(c.reportFileName().endsWith(QStringLiteral("/invoice_histDet_ProfitC_XCostSelect.rpt")));
    EXPECT_EQ(c.formula(1), QStringLiteral("Summary='Detail'"));
    EXPECT_EQ(c.formula(4), QStringLiteral("Cat03='Joes Nuts'"));
    EXPECT_EQ(c.formula(14), QStringLiteral("costSelect='NET COST'"));

    // The old screen's categories 3 to 3 name the category, in capitals.
    test::pickEntry(window.Combo4, 0);
    test::pickEntry(window.Combo2, 9);
    screen->txtFromCat->setText(QStringLiteral("3"));
    screen->txtToCat->setText(QStringLiteral("3"));
    window.mnuSum->trigger();
    window.cmdPrintRept->click();
    EXPECT_EQ(c.formula(13), QStringLiteral("CategorySelect=3"));
    EXPECT_TRUE(c.formula(0).endsWith(QStringLiteral("  Category: JOES NUTS'")));
    // Slots 1 and 14 were filled by the previous print. They must be empty now, so a new run has
    // to clear what the last one left in the control.
    EXPECT_TRUE(c.formula(1).isEmpty());
    EXPECT_TRUE(c.formula(14).isEmpty());
    test::pickEntry(window.Combo2, 13);
    window.cmdPrintRept->click();
    EXPECT_EQ(c.formula(13), QStringLiteral("summary='Summary'"));
}

TEST(OtherReportsWindow, ADotMatrixVariantGoesToTheReportPrinterWhenTheWorkstationPrintsThem)
{
    for (const bool dotMatrix : {true, false}) {
        test::TestWorld w;
        // The variant is present in both passes, which leaves the setting as the only difference:
        // a _dm file alone must not be used when dotMatrixReports is off.
        QFile::copy(w.dataFolder() + QStringLiteral("Deposits.rpt"),
                    w.dataFolder() + QStringLiteral("Deposits_dm.rpt"));
        w.session->settings.dotMatrixReports = dotMatrix;
        w.session->settings.reportNameDisplay = true;
        w.session->settings.defaultPrinterIndex = 1;
        w.session->settings.reportPrinterIndex = 2;
        frmOtherRept window(*w.session);
        window.Option1->click();
        window.cmdPrintRept->click();
        const QString file =
            w.dataFolder() + (dotMatrix ? QStringLiteral("Deposits_dm.rpt") : QStringLiteral("Deposits.rpt"));
        // Titles and texts are gathered into one list so that a single comparison covers number,
        // wording and order: the dot matrix notice comes before the report name, and nothing else
        // may appear.
        std::vector<std::pair<QString, QString>> shown;
        for (const auto& m : w.ui.messages())
            shown.emplace_back(m.title, m.text);
        std::vector<std::pair<QString, QString>> expected;
        if (dotMatrix)
            expected.emplace_back(QStringLiteral("Dot Matrix Report"),
                                  QStringLiteral("Printing dot matrix version of this report.\r\r"
                                                 "Be sure font/pitch settings are correct on the printer."));
        expected.emplace_back(QStringLiteral("Print"), QStringLiteral("Report Name: ") + file);
        EXPECT_EQ(shown, expected) << dotMatrix;
        EXPECT_EQ(window.control().printerName(),
                  dotMatrix ? QStringLiteral("Warehouse Label") : QStringLiteral("Office Laser"));
    }
}

// The state totals list the invoices of a customer without a state tax code or a salesperson beside the
// others, under their own code, so the report's totals are the day's sales; a code with a name shows it.
TEST(OtherReportsWindow, StateTotalsKeepTheInvoicesOfACustomerWithoutAStateTaxCode)
{
    test::TestWorld w;
    // The code is deleted before it is inserted, so that exactly one row names it, whatever the
    // test data already holds.
    w.main().execute(QStringLiteral("DELETE FROM TaxRates WHERE TaxCode = 36"));
    w.main().insert(QStringLiteral("TaxRates"), {{"TaxCode", 36}, {"TaxDescription", QStringLiteral("Ohio")}});
    test::addCustomer(w.main(), 1, QStringLiteral("Alpha Mart"), {{"C_SalesTaxCode", 36}, {"C_Salesman", 3}});
    test::addCustomer(w.main(), 2, QStringLiteral("Bravo Foods"), {{"C_SalesTaxCode", 0}, {"C_Salesman", 0}});
    // Invoice 1001 comes to 268.00 + 16.68 = 284.68 and 1002 to 152.50 without tax, so the report
    // total must be 437.18. If the second were lost for want of a tax code, the total would stop
    // at 284.68.
    const struct {
        int invoice, customer, salesperson, code;
        double taxable, nonTaxable, tax, total;
    } invoices[] = {{1001, 1, 3, 36, 268.0, 0, 16.68, 284.68}, {1002, 2, 0, 0, 0, 152.5, 0, 152.5}};
    for (const auto& i : invoices)
        w.main().insert(QStringLiteral("Invoices_Updated"), {{"Invoice_Number", i.invoice},
                                                             {"C_Number", i.customer},
                                                             {"Invoice_Date", QDate(2024, 3, 4)},
                                                             {"S_Number", i.salesperson},
                                                             {"Invoice_ChangedTo", 0},
                                                             {"Invoice_Deleted", 0},
                                                             {"SalesTax_Code", i.code},
                                                             {"Sales_Taxable", i.taxable},
                                                             {"Sales_NonTaxable", i.nonTaxable},
                                                             {"Stax_State", i.tax},
                                                             {"Invoice_SalesTax", i.tax},
                                                             {"Invoice_Total", i.total}});
    frmOtherRept window(*w.session);
    w.ui.onDialog([](QObject& d) {
        auto& s = static_cast<frmDataSel_new&>(d);
        s.txtFromDate->setText(QStringLiteral("03/04/2024"));
        s.txtToDate->setText(QStringLiteral("03/04/2024"));
        s.cmdReturn->click();
        return QDialog::Accepted;
    });
    window.cmdDataSelect->click();
    ASSERT_EQ(window.Combo1->currentText(), QStringLiteral("State Totals"));
    // Registers an answer for the preview before every print, then prepares a copy of the window's
    // control. Reading the page this way leaves the control inside the window as the print set it
    // up.
    const auto printed = [&] {
        w.ui.onDialog([](QObject&) { return 0; }); // the preview
        window.cmdPrintRept->click();
        EXPECT_TRUE(w.ui.messages().empty());
        report::ReportControl control = window.control();
        return control.prepare()->pageText(0).join(QLatin1Char('\n'));
    };
    // The summary, as the window opens: a total per code, code 0 among them.
    QString text = printed();
    for (const char* line : {"State tax code 36  Ohio", "Total for state tax code 0", "152.50", "437.18"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    // The detail of every invoice.
    window.Check1->click();
    window.Check3->click();
    text = printed();
    for (const char* line : {"1001", "1002 | 03/04/2024 | 2 | Bravo Foods", "437.18"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
}

} // namespace
} // namespace kx::reports
