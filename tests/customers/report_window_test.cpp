/*
 * Drives the customer reports window from the choice of a report to the text on the printed page.
 * ReportWindowWorld supplies customers, salespersons and a spool folder, and a test puts its
 * settings, tables or files in place before it opens the window that should reflect them. The test
 * then sets options or a selection screen, clicks print and reads the spooled file back as text. A
 * dialog is answered by a handler that must be installed before the click that opens it. Refused
 * prints are checked by their message and by the absence of a print job.
 */
#include "common/ui/window_registry.h"
#include "customer_fixture.h"
#include "customers/customer_reports.h"
#include "customers/ui/frmCustRept.h"
#include "reports/saved_selections.h"
#include "reports/tracking_selection.h"
#include "reports/ui/frmDataSel.h"
#include "reports/ui/frmDataSel_new.h"
#include "reports/ui/report_windows.h"
#include "reports/ui/trackSave.h"
#include "support/builders.h"
#include "support/screenshots.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace kx::customers
{
namespace
{

using test::TestWorld;

// The two customers differ in salesperson and in status: Alpha Mart is active under 5, Bravo Foods
// inactive under 9. A filter on either one can therefore be judged by which name is printed.
struct ReportWindowWorld {
    TestWorld w;
    ReportWindowWorld()
    {
        test::addCustomerRow(w, 1, {{"C_Name", "Alpha Mart"}, {"C_Salesman", 5}});
        test::addCustomerRow(w, 2, {{"C_Name", "Bravo Foods"}, {"C_Salesman", 9}, {"C_Inactive", -1}});
        for (int s : {5, 7, 9})
            test::nameSalesperson(w.main(), s, QStringLiteral("Rep %1").arg(s));
        // Jobs go to files in this folder, and lastPrint reads the newest of them.
        w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    }
    // Runs pdftotext on the newest job's file and takes the text from its standard output, which
    // the final dash asks for. The result is empty when there is no job, and also when the tool
    // cannot be started. A check that a name is absent would pass on empty text, so the tests pair
    // it with a name that must be present.
    QString lastPrint()
    {
        if (w.printers.jobs().empty()) return {};
        QProcess p;
        // The layout option keeps a label and its figure on one line, which the count check in the
        // last test relies on.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), w.printers.jobs().back().spoolFile, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST(CustomerReportsWindow, OpensOnTheListingWithCustomReportsOnlyWhenThereAreAny)
{
    ReportWindowWorld r;
    // The report list's first row is another report's: the listing still shows its own description.
    r.w.main().execute(QStringLiteral("DELETE FROM report"));
    r.w.main().insert(QStringLiteral("report"),
                      {{QStringLiteral("Report_Title"), QStringLiteral("Customer Summary")},
                       {QStringLiteral("File_Name"), QStringLiteral("c_summary.rpt")},
                       {QStringLiteral("Description"), QStringLiteral("Sales by customer")}});
    {
        // There is no CustRept.txt yet, so option 11 for custom reports is disabled. The block
        // closes this window before the file is written, and a second window then shows the other
        // state.
        frmCustRept window(*r.w.session);
        EXPECT_TRUE(window.Option[1]->isChecked());
        EXPECT_EQ(window.txtDesc->toPlainText(), QStringLiteral("Customer Listing"));
        test::saveShot(window, QStringLiteral("frmCustRept"));
        EXPECT_FALSE(window.Option[11]->isEnabled());
        // The report table holds one row at this point, so the length of this list does not follow
        // the table.
        EXPECT_EQ(window.cboList->count(), 12);
        EXPECT_EQ(window.Combo1->itemText(0), QStringLiteral("Select a Route"));
        EXPECT_TRUE(window.newerScreen());
        // isVisibleTo tells whether the field would show if the window were shown, so the window
        // need not be on screen.
        EXPECT_FALSE(window.Text1->isVisibleTo(&window));
    }
    // Each line holds a title and a report file. The titles are out of alphabetical order, so Zeta
    // List in first place shows that the order of the file is kept.
    r.w.touch(QStringLiteral("CustRept.txt"), QStringLiteral("\"Zeta List\",\"c_listnm.rpt\"\r\n"
                                                              "\"Alpha List\",\"c_list.rpt\"\r\n"
                                                              "\"Mid List\",\"c_listdt.rpt\"\r\n"));
    frmCustRept window(*r.w.session);
    ASSERT_TRUE(window.Option[11]->isEnabled());
    ASSERT_EQ(window.cboCustom->count(), 3);
    EXPECT_EQ(window.cboCustom->itemText(0), QStringLiteral("Zeta List"));
    window.Option[11]->click();
    EXPECT_EQ(window.txtDesc->toPlainText(), QStringLiteral("Custom Designed Report."));
    window.cboCustom->setCurrentIndex(0);
    window.cmdPrintReport->click();
    EXPECT_TRUE(r.w.ui.messages().empty());
    // These words on the page show that the report chosen in the custom list was the one printed.
    EXPECT_TRUE(r.lastPrint().contains(QStringLiteral("by Number")));
}

TEST(CustomerReportsWindow, NewerScreenEntriesStandForTheNumbersTheyShow)
{
    ReportWindowWorld r;
    frmCustRept window(*r.w.session);
    // The window keeps this screen and its choices after the dialog closes, so the test can read
    // the selection and change lists later without opening it again.
    reports::frmDataSel_new& screen = *window.newerScreen();
    // The handler runs inside the click on cmdDataSelect and plays the user: it picks an entry,
    // returns and hands back the dialog's result.
    r.w.ui.onDialog([](QObject& d) {
        auto& s = static_cast<reports::frmDataSel_new&>(d);
        EXPECT_FALSE(s.Combo8->isHidden());
        EXPECT_TRUE(s.Check2->isHidden());
        EXPECT_EQ(s.Combo4->itemText(9), QStringLiteral("09 : Rep 9"));
        // Entry 9 is salesperson 9, which has to come out as the range 9 to 9. Entry 0, set
        // further down, lifts the restriction.
        s.Combo4->setCurrentIndex(9);
        s.cmdReturn->click();
        return s.result();
    });
    window.cmdDataSelect->click();
    const reports::ReportSelection sel = screen.selection();
    EXPECT_EQ(sel.salesmen, (reports::NumberRange{9, 9}));
    // A start date left alone becomes the first day of 1900.
    EXPECT_EQ(sel.fromDate, QDate(1900, 1, 1));
    window.cmdPrintReport->click();
    const QString text = r.lastPrint();
    // Bravo Foods is inactive and still printed, so the status does not restrict the list until
    // Combo7 is set.
    EXPECT_TRUE(text.contains(QStringLiteral("Bravo Foods")));
    EXPECT_FALSE(text.contains(QStringLiteral("Alpha Mart")));

    // Inactive customers, then one chosen customer: that customer whatever its status.
    screen.Combo4->setCurrentIndex(0);
    screen.Combo7->setCurrentIndex(2);
    window.cmdPrintReport->click();
    EXPECT_TRUE(r.lastPrint().contains(QStringLiteral("Bravo Foods")));
    EXPECT_FALSE(r.lastPrint().contains(QStringLiteral("Alpha Mart")));
    // Statuses and single customers share this list, so picking a customer replaces the inactive
    // choice instead of adding to it. The entry is found by its text and not by a fixed position.
    screen.Combo7->setCurrentIndex(screen.Combo7->findText(QStringLiteral("Alpha Mart : 00001")));
    window.cmdPrintReport->click();
    EXPECT_TRUE(r.lastPrint().contains(QStringLiteral("Alpha Mart")));
    EXPECT_TRUE(r.w.ui.messages().empty());
}

TEST(CustomerReportsWindow, NewerScreenTaxCodeListsFollowTheStateAndMultipleSelectionsKeepTheRange)
{
    ReportWindowWorld r;
    r.w.session->settings.otpTaxModel = 2;
    db::Database& db = r.w.main();
    // The tax tables are settled before the window is built, so its lists can be compared entry
    // for entry.
    db.execute(QStringLiteral("DELETE FROM TaxRates"));
    for (const auto& [code, name] : {std::pair{5, "Ohio"}, {7, "Texas"}})
        db.insert(QStringLiteral("TaxRates"), {{"TaxCode", code}, {"TaxDescription", name}});
    // Two counties belong to Ohio and one to Texas; choosing Ohio must leave Travis out.
    for (const auto& [code, name, state] : {std::tuple{3, "Lake", 5}, {4, "Geauga", 5}, {9, "Travis", 7}})
        db.insert(QStringLiteral("TaxRates_County"), {{"TaxCode", code}, {"TaxDescription", name}, {"StateTaxCode", state}});
    // Both customers are in state 5 and differ only in their county code, so the state filter
    // alone could not keep Bravo Foods off the page.
    db.update(QStringLiteral("Customer"), {{"C_Number", 1}}, {{"C_SalesTaxCode", 5}, {"C_Field01", 3}});
    db.update(QStringLiteral("Customer"), {{"C_Number", 2}}, {{"C_SalesTaxCode", 5}, {"C_Field01", 4}});

    frmCustRept window(*r.w.session);
    reports::frmDataSel_new& screen = *window.newerScreen();
    // Collects every entry of a list, so the comparisons also catch extra entries and a wrong
    // order.
    const auto texts = [](const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(texts(screen.Combo12), (QStringList{"All Tax Codes", "00: No Sales Tax", "05: Ohio", "07: Texas"}));
    // Until a state is chosen, the county and city lists offer just "all" and "none".
    EXPECT_EQ(texts(screen.Combo13), (QStringList{"All Counties", "000: No County"}));
    EXPECT_EQ(texts(screen.Combo14), (QStringList{"All Cities", "000: No City"}));
    // All codes is -1, because 0 is a real choice: no sales tax.
    EXPECT_EQ(screen.selection().taxCodeFilter, -1);

    screen.Combo12->setCurrentIndex(2);
    // Setting the index from code does not send activated, which Qt keeps for a choice made by the
    // user, so the test sends it.
    emit screen.Combo12->activated(2);
    EXPECT_EQ(texts(screen.Combo13), (QStringList{"All Counties", "000: No County", "003: Lake", "004: Geauga"}));
    EXPECT_EQ(screen.Combo13->currentIndex(), 0);
    // Position 2 is Ohio in the state list and Lake in the county list. The filters come out as 5
    // and 3, so they carry the codes and not the positions.
    screen.Combo13->setCurrentIndex(2);
    reports::ReportSelection sel = screen.selection();
    EXPECT_EQ(sel.taxCodeFilter, 5);
    EXPECT_EQ(sel.field01Filter, 3);
    EXPECT_EQ(sel.field02Filter, -1);
    window.cmdPrintReport->click();
    EXPECT_TRUE(r.lastPrint().contains(QStringLiteral("Alpha Mart")));
    EXPECT_FALSE(r.lastPrint().contains(QStringLiteral("Bravo Foods")));

    // "Multiple Selections" names no one category or class: the ranges stay whole.
    EXPECT_EQ(screen.Combo5->itemText(screen.Combo5->count() - 1), QStringLiteral("Multiple Selections"));
    EXPECT_EQ(screen.Combo6->itemText(screen.Combo6->count() - 1), QStringLiteral("Multiple Selections"));
    screen.Combo5->setCurrentIndex(screen.Combo5->count() - 1);
    screen.Combo6->setCurrentIndex(screen.Combo6->count() - 1);
    sel = screen.selection();
    // The ranges stay at their full width of 1 to 12 and 1 to 999, and the two flags below carry
    // the fact that several were asked for.
    EXPECT_EQ(sel.categories, (reports::NumberRange{1, 12}));
    EXPECT_EQ(sel.classes, (reports::NumberRange{1, 999}));
    EXPECT_TRUE(sel.multipleCategories && sel.multipleClasses);
    // A selection without faults gives an empty result, so false is the good outcome here.
    EXPECT_FALSE(checkSelection(sel));
}

// A saved price-class setting loaded in the customer reports' selection screen is written against the
// customers' price adjustments, so the discount list prints the customers that adjust that class.
TEST(CustomerReportsWindow, ASavedPriceClassSettingSelectsTheCustomersAdjustingThatClass)
{
    ReportWindowWorld r;
    // The window receives a pointer to this registry. Being declared earlier, the registry is
    // destroyed after the window.
    common::WindowRegistry registry;
    reports::registerReportWindows(registry);
    db::Database& db = r.w.main();
    // Customer 1 adjusts class 7 and customer 2 class 9, so a setting for class 7 should leave
    // Alpha Mart alone on the page.
    for (const auto& [customer, priceClass] : {std::pair{1, 7}, {2, 9}})
        db.insert(QStringLiteral("Cust_Pricing"),
                  {{"C_Number", customer}, {"Price_Class", priceClass}, {"Price_Level", 2}});
    // Bravo Foods is made active so that its status cannot be the reason it is missing from the
    // page.
    db.update(QStringLiteral("Customer"), {{"C_Number", 2}}, {{"C_Inactive", 0}});
    const QString folder = reports::storedNumbersFolder(r.w.dataFolder());
    ASSERT_TRUE(QDir().mkpath(folder));
    // The setting stores the list entry as text; its number, 007, appears as plain 7 in the
    // formula checked below.
    reports::writeSavedSetting(folder + QStringLiteral("/north.pc"), {QStringLiteral("007: Cigars")},
                               r.w.dataFolder());

    frmCustRept window(*r.w.session, nullptr, &registry);
    reports::frmDataSel_new& screen = *window.newerScreen();
    ASSERT_TRUE(screen.mnuPCat->isEnabled());
    r.w.ui.onDialog([&](QObject& d) {
        // The cast to a reference throws if some other dialog opens, so the handler cannot go on
        // with the wrong one.
        auto& dialog = dynamic_cast<reports::trackSave&>(d);
        const auto found = dialog.File1->findItems(QStringLiteral("north.pc"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // Leaves the dialog without a choice when the file is not listed, because front() on an
        // empty list is undefined.
        if (found.empty()) return 0;
        dialog.File1->setCurrentItem(found.front());
        found.front()->setSelected(true);
        // The Yes is lined up first, so that a question asked during the click on Command5 finds
        // its answer.
        r.w.ui.answer(Answer::Yes);
        dialog.Command5->click();
        return dialog.result();
    });
    screen.mnuPCat->trigger();
    EXPECT_EQ(screen.loadPcat, QStringLiteral("({cust_pricing.price_class}=7)"));

    window.Option[9]->click();
    // Clears what loading the setting may have shown, so the loop below reports messages from the
    // print alone.
    r.w.ui.clear();
    window.cmdPrintReport->click();
    // Each message becomes a failure with its own text, which tells more than a wrong count would.
    for (const auto& m : r.w.ui.messages())
        ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
    const QString printed = r.lastPrint();
    EXPECT_TRUE(printed.contains(QStringLiteral("Alpha Mart"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Bravo Foods"))) << printed.toStdString();
}

// Option 2 leaves a file name behind and option 6 has to clear it. With the old name still in
// place, the print could be the aging report instead of the summary.
TEST(CustomerReportsWindow, SalesSummaryPrintsTheReportListRowNotTheLastFileClicked)
{
    ReportWindowWorld r;
    frmCustRept window(*r.w.session);
    window.Option[2]->click();
    EXPECT_EQ(window.reportFile(), QStringLiteral("aging.rpt"));
    EXPECT_EQ(window.txtDesc->toPlainText(), QStringLiteral("Accounts Receivable Aging Report"));
    window.Option[6]->click();
    EXPECT_TRUE(window.reportFile().isEmpty());
    window.cmdPrintReport->click();
    EXPECT_TRUE(r.w.ui.messages().empty());
    EXPECT_TRUE(r.lastPrint().contains(QStringLiteral("Customer Sales Summary")));
    // Printing the summary must not leave its own file name behind either.
    EXPECT_TRUE(window.reportFile().isEmpty());
}

TEST(CustomerReportsWindow, WarningsAndSecurity)
{
    ReportWindowWorld r;
    // Security and level are set before the window opens, and the second window opens after the
    // level has changed, so each shows the options for its own level.
    r.w.session->settings.securityOn = true;
    r.w.session->settings.signedOnSecurityLevel = 0;
    {
        frmCustRept window(*r.w.session);
        EXPECT_FALSE(window.Option[10]->isEnabled());
        EXPECT_FALSE(window.cboRank->isEnabled());
        EXPECT_FALSE(window.Option[6]->isEnabled());
        // With no row chosen, the print has to stop at a message and create no job.
        window.cboList->setCurrentIndex(-1);
        window.cmdPrintReport->click();
        ASSERT_EQ(r.w.ui.messages().size(), 1u);
        EXPECT_EQ(r.w.ui.messages()[0].text,
                  QStringLiteral("Please select a type of customer report using the dropdown list"));
        EXPECT_EQ(r.w.ui.messages()[0].icon, Icon::Exclamation);
        EXPECT_TRUE(r.w.printers.jobs().empty());
    }
    r.w.session->settings.signedOnSecurityLevel = 1;
    frmCustRept window(*r.w.session);
    EXPECT_TRUE(window.Option[10]->isEnabled());
}

TEST(CustomerReportsWindow, ClassicScreenRangesAreCheckedBeforeTheyReachTheFormula)
{
    ReportWindowWorld r;
    // This setting is read when the window is built and decides which selection screen it gets.
    r.w.session->settings.dataSelectOld = true;
    frmCustRept window(*r.w.session);
    ASSERT_TRUE(window.classicScreen());
    // The text is not a number, and in a formula it would add a condition of its own. The check
    // has to stop the print before any job is made.
    window.classicScreen()->txtToCust->setText(QStringLiteral("9 or 1=1"));
    window.cmdPrintReport->click();
    ASSERT_EQ(r.w.ui.messages().size(), 1u);
    EXPECT_EQ(r.w.ui.messages()[0].title, QStringLiteral("Data Selection"));
    EXPECT_TRUE(r.w.printers.jobs().empty());
    window.classicScreen()->txtToCust->setText(QStringLiteral("1"));
    // Without this, the message from the refused print would still be counted after the second
    // one.
    r.w.ui.clear();
    window.cmdPrintReport->click();
    EXPECT_TRUE(r.w.ui.messages().empty());
    EXPECT_TRUE(r.lastPrint().contains(QStringLiteral("Alpha Mart")));
    EXPECT_FALSE(r.lastPrint().contains(QStringLiteral("Bravo Foods")));
}

// "All Records" on either selection screen lists every customer, those whose salesperson was left
// empty (0) or lies above the first thirty among them, and counts them all.
TEST(CustomerReportsWindow, AllRecordsListsCustomersWithAndWithoutASalesperson)
{
    for (const bool classic : {true, false}) {
        SCOPED_TRACE(classic ? "classic screen" : "newer screen");
        ReportWindowWorld r;
        // Salesperson 0 and, in the next line, 45 test both ends: a hidden range of salespersons
        // would drop one of these customers.
        test::addCustomerRow(r.w, 3, {{"C_Name", "Charlie Gas"}, {"C_Salesman", 0}});
        test::addCustomerRow(r.w, 4, {{"C_Name", "Delta Deli"}, {"C_Salesman", 45}});
        r.w.session->settings.dataSelectOld = classic;
        frmCustRept window(*r.w.session);
        r.w.ui.onDialog([](QObject& d) {
            // The buttons are found by object name because one handler serves both screens, which
            // are different classes. The null checks turn a missing button into a failed check
            // instead of a crash.
            auto* all = d.findChild<QRadioButton*>(QStringLiteral("OptAllRecords"));
            EXPECT_NE(all, nullptr);
            if (all) all->click();
            auto* back = d.findChild<QPushButton*>(QStringLiteral("cmdReturn"));
            EXPECT_NE(back, nullptr);
            if (back) back->click();
            return static_cast<QDialog&>(d).result();
        });
        window.cmdDataSelect->click();
        window.cboList->setCurrentIndex(0);
        window.cmdPrintReport->click();
        EXPECT_TRUE(r.w.ui.messages().empty());
        const QString text = r.lastPrint();
        for (const char* name : {"Alpha Mart", "Bravo Foods", "Charlie Gas", "Delta Deli"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
        // The pattern allows any padding before the figure, and the word boundary keeps 4 from
        // matching the start of 40.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Customers listed:\\s+4\\b")))) << text.toStdString();
    }
}

} // namespace
} // namespace kx::customers
