/*
 * Drives the sales, commission and customer sales windows through their widgets and checks the
 * grid text, database rows and print jobs that result. Each test builds its own SalespeopleWorld,
 * so nothing carries over from one test to the next. Dialogs and questions are scripted: a handler
 * or an answer is queued first, and the click or menu trigger that follows uses it before
 * returning. That is why the checks after a click can rely on what the handler did, and why
 * handlers may refer to local variables of the test.
 */
#include "common/ui/dateRangeSelect.h"
#include "customer_fixture.h"
#include "customers/commission.h"
#include "customers/ui/CustMain.h"
#include "customers/ui/SalesSel.h"
#include "customers/ui/SalesmanForm.h"
#include "customers/ui/customer_windows.h"
#include "customers/ui/frmCommission.h"
#include "customers/ui/frmCommissionReview.h"
#include "customers/ui/frmCustSales.h"
#include "customers/ui/frmSalesHistory.h"
#include "reports/ui/frmDataSel.h"
#include "support/builders.h"
#include "support/report_lines.h"
#include "support/screenshots.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <tuple>

namespace kx
{
namespace
{

using namespace customers;

// Salespeople 1, 2 and 7 named, with figures in categories 1 and 2.
struct SalespeopleWorld : test::TestWorld {
    SalespeopleWorld()
    {
        admin::loadInstallationSecrets(session->settings, main());
        for (const auto& [number, name] : {std::pair{1, "ADAMS"}, {2, "BAKER"}, {7, "JONES"}}) {
            test::nameSalesperson(main(), number, QString::fromLatin1(name));
            // In both categories the margin is 50% week to date (100 against 50, 200 against 100)
            // and 10% year to date (1000 against 900). The percentage column therefore tells which
            // period a grid is showing. Changing these figures breaks the percentages expected in
            // the tests below.
            for (int c : {1, 2})
                test::putSalesHistory(main(), number, c,
                                      {{QStringLiteral("Sales_WTD"), 100 * c},
                                       {QStringLiteral("Cost_WTD"), 50 * c},
                                       {QStringLiteral("Sales_YTD"), 1000 * c},
                                       {QStringLiteral("Cost_YTD"), 900 * c},
                                       {QStringLiteral("commision_rate"), 0.01}});
        }
    }
    // Creates the commission file with its commissions table in the data folder. Call it before
    // opening the commission window; one test leaves it out on purpose to get the "not found"
    // message.
    void makeCommissionDb()
    {
        data::createSideDatabase(data::SideDatabase{commissionFileName(), {commissionsTableDef()}, true},
                                 dataFolder() + commissionFileName());
    }
    // QTableWidget::item gives null for a cell that was never filled, so ask only for cells the
    // window has put an item in.
    QString cell(QTableWidget* grid, int r, int c) { return grid->item(r, c)->text(); }
};

TEST(SalesmanWindow, StepsThroughSalespeopleAndStopsAtTheEnds)
{
    SalespeopleWorld w;
    SalesmanForm form(*w.session, nullptr);
    test::saveShot(form, QStringLiteral("SalesmanForm"));
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1"));
    EXPECT_FALSE(form.Command1->isEnabled());
    EXPECT_EQ(form.DBGrid1->rowCount(), 12); // every sales category
    // Row 1 is category 2: sales of 200 less cost of 100, divided by 200, gives 50%.
    EXPECT_EQ(w.cell(form.DBGrid1, 1, 5), QStringLiteral("50.00%"));
    // Nothing is pressed to save the new name. Stepping on to the next salesperson has to store
    // it, which the walk back and the query at the end confirm.
    form.Text2->setText(QStringLiteral("ADAMS JR"));
    QTest::mouseClick(form.Command2, Qt::LeftButton);
    QTest::mouseClick(form.Command2, Qt::LeftButton);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("3"));
    EXPECT_EQ(form.Text2->text(), QString()); // the unnamed salespeople come in their place
    // From 3 to 30 takes 27 clicks and the way back 29. The limit of 40 only keeps the test from
    // looping forever if a button never becomes disabled at its end.
    for (int steps = 0; steps < 40 && form.Command2->isEnabled(); ++steps)
        QTest::mouseClick(form.Command2, Qt::LeftButton);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("30"));
    EXPECT_FALSE(form.Command2->isEnabled());
    EXPECT_TRUE(form.Command1->isEnabled());
    for (int steps = 0; steps < 40 && form.Command1->isEnabled(); ++steps)
        QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1"));
    EXPECT_EQ(form.Text2->text(), QStringLiteral("ADAMS JR"));
    EXPECT_FALSE(form.Command1->isEnabled());
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT S_Desc FROM Salesman WHERE S_Number = 1")).toString(),
              QStringLiteral("ADAMS JR"));

    // Year to date changes the figures, not the rates; a rate typed as .025 shows as 2.50 %.
    form.Option3->click();
    // Category 2 year to date: 2000 less 1800, divided by 2000, gives 10%.
    EXPECT_EQ(w.cell(form.DBGrid1, 1, 5), QStringLiteral("10.00%"));
    EXPECT_EQ(w.cell(form.DBGrid2, 1, 0), QStringLiteral("1.00%"));
    form.DBGrid2->item(1, 0)->setText(QStringLiteral(".025"));
    EXPECT_EQ(w.cell(form.DBGrid2, 1, 0), QStringLiteral("2.50%"));
    // The rate is stored as the fraction 0.025, not as the 2.5 shown in the grid, and changing the
    // cell is enough to write it.
    EXPECT_DOUBLE_EQ(
        w.main()
            .scalar(QStringLiteral("SELECT commision_rate FROM Salesman_Sales_History WHERE S_Number "
                                   "= 1 AND Sales_Category = 2"))
            .toDouble(),
        0.025);
    form.mnuCompanySummary->trigger();
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    // The summary fills its work table with one row for each of the 12 categories, although the
    // fixture has figures in just two of them.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Salesman_Temp_Totals")).toInt(), 12);
    // Windows not there yet leave their entries off.
    EXPECT_FALSE(form.mnuCompare->isEnabled());
    EXPECT_FALSE(form.mnuPromoList->isEnabled());
}

TEST(SalesmanWindow, EditSalesOnlyWithTheUnlockCode)
{
    SalespeopleWorld w;
    SalesmanForm form(*w.session, nullptr);
    // The refused entry comes first, so the form is shown to stay locked before the second pass
    // unlocks it.
    for (const char* typed : {"1234", "6081972630"}) {
        w.ui.onDialog([typed](QObject& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
            box->setText(QString::fromLatin1(typed));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            return 1;
        });
        form.mnuEditSales->trigger();
        // The first character tells the two entries apart, so one line expects false on the first
        // pass and true on the second.
        EXPECT_EQ(form.salesUnlocked(), typed[0] == '6');
    }
    EXPECT_EQ(w.ui.messages().at(0).text, QStringLiteral("Invalid password"));
    // With the form unlocked, a changed cell goes straight to the table. Column 2 holds the week
    // to date sales here, since no other period has been picked on this form, and row 0 is
    // category 1.
    form.DBGrid1->item(0, 2)->setText(QStringLiteral("123.45"));
    EXPECT_DOUBLE_EQ(
        w.main()
            .scalar(QStringLiteral("SELECT Sales_WTD FROM Salesman_Sales_History WHERE S_Number = 1 "
                                   "AND Sales_Category = 1"))
            .toDouble(),
        123.45);
}

TEST(SalesmanWindow, ProcessCommissionNeedsTheDatabaseAndAppliesTheFlags)
{
    SalespeopleWorld w;
    {
        SalesmanForm form(*w.session, nullptr);
        form.mnuCommission->trigger();
        ASSERT_EQ(w.ui.transcript().size(), 1u); // no window opened
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Commission File Not Found (commission.mdb)"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Process Commission"));
    }
    w.makeCommissionDb();
    // The first digit sets mnuIgnore and shows Label4, the second sets mnuSales and shows Label5.
    // With "10", the first pair is on and the second off. All four combinations are run, so
    // neither digit can affect the other's pair unnoticed.
    for (const auto& [flags, ignore, sales] :
         {std::tuple{"10", true, false}, {"01", false, true}, {"11", true, true}, {"00", false, false}}) {
        w.session->settings.commissionFlags = QString::fromLatin1(flags);
        SalesmanForm form(*w.session, nullptr);
        // The expectations inside the handler run only if the window opens. Without this flag, a
        // trigger that opened nothing would pass.
        bool opened = false;
        w.ui.onDialog([&, ignore = ignore, sales = sales](QObject& dialog) {
            auto& c = dynamic_cast<frmCommission&>(dialog);
            opened = true;
            EXPECT_EQ(c.mnuIgnore->isChecked(), ignore) << flags;
            // isHidden reports the label's own state, whereas isVisible would also be false
            // whenever a parent window is not on screen.
            EXPECT_EQ(!c.Label4->isHidden(), ignore) << flags;
            EXPECT_EQ(c.mnuSales->isChecked(), sales) << flags;
            EXPECT_EQ(!c.Label5->isHidden(), sales) << flags;
            return 0;
        });
        form.mnuCommission->trigger();
        EXPECT_TRUE(opened);
    }
}

TEST(SalesmanWindow, CommissionWindowRefusesAnInvalidDateAndAsksBeforeLeavingUnmarked)
{
    SalespeopleWorld w;
    w.makeCommissionDb();
    test::addCustomerRow(w, 5);
    // Three invoices of salesperson 7 with commission_paid at 0, dated today so that a run
    // starting today picks them up.
    for (int invoice : {1, 2, 3})
        w.main().insert(QStringLiteral("Invoices_Updated"),
                        {{QStringLiteral("Invoice_Number"), invoice},
                         {QStringLiteral("Invoice_Date"), QDate::currentDate()},
                         {QStringLiteral("c_number"), 5},
                         {QStringLiteral("s_number"), 7},
                         {QStringLiteral("commission_paid"), 0}});
    frmCommission window(*w.session, w.dataFolder() + commissionFileName());
    test::saveShot(window, QStringLiteral("frmCommission"));
    window.Text1->setText(QStringLiteral("13/45/2026"));
    // The question comes before the date is checked, so a Yes is needed to reach the date message.
    // That makes the question the first message and the refusal the last.
    w.ui.answer(Answer::Yes);
    window.Command2->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please enter a valid starting date."));
    EXPECT_EQ(w.ui.messages().front().defaultAnswer, Answer::No); // the run replaces the work rows
    EXPECT_FALSE(window.Command3->isEnabled());

    window.Text1->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    // With this ticked, the run opens the review window, which the handler below works through.
    window.mnuReview->setChecked(true);
    w.ui.answer(Answer::Yes);
    w.ui.onDialog([&](QObject& dialog) {
        auto& review = dynamic_cast<frmCommissionReview&>(dialog);
        test::saveShot(review, QStringLiteral("frmCommissionReview"));
        EXPECT_EQ(review.DBGrid1->rowCount(), 3);
        // Pressed with nothing selected first, which must give only a message. The Yes queued
        // further down is meant for the second press, with all three rows selected.
        review.Command2->click();
        EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select invoice(s) to update"));
        review.DBGrid1->selectAll();
        w.ui.answer(Answer::Yes);
        review.Command2->click();
        EXPECT_TRUE(review.DBGrid1->selectedItems().isEmpty());
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(review.DBGrid1->item(r, 5)->text(), QStringLiteral("SUSPENDED"));
        return 1;
    });
    window.Command2->click();
    EXPECT_TRUE(window.Command3->isEnabled());
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    // Suspending writes -1 to commission_paid in two places, the invoices in the main database and
    // the records in the commission file. Both are counted so that they cannot drift apart.
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices_Updated WHERE commission_paid = -1"))
                  .toInt(),
              3);
    EXPECT_EQ(db::Database::open(window.COMMISSION_FILE)
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM commissions WHERE commission_paid = -1"))
                  .toInt(),
              3);
    w.ui.answer(Answer::No);
    window.Command1->click();
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Process Commissions"));
}

// What a label showed each time it was painted, in order, without repeats.
struct PaintedTexts : QObject {
    // The label is watched, not owned. Declare the recorder after the window, so that it is
    // destroyed first and its pointer stays valid.
    explicit PaintedTexts(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only text that really reached the screen counts: a text that is set and replaced before
        // a repaint is never recorded. The empty check must come first, as back() needs at least
        // one entry.
        if (event->type() == QEvent::Paint && (texts.isEmpty() || texts.back() != m_label->text()))
            texts << m_label->text();
        // Returning false passes the event on, so the label still paints itself.
        return false;
    }
    QLabel* m_label;
    QStringList texts;
};

TEST(SalesmanWindow, CommissionRunShowsEachOfItsStepsOnTheStatusLine)
{
    SalespeopleWorld w;
    w.makeCommissionDb();
    test::addCustomerRow(w, 5);
    const QDate day = QDate::currentDate();
    // invoice - 1 gives invoice 1 a commission_paid of 0 and invoice 2 a 1, so the run meets both
    // cases.
    for (int invoice : {1, 2})
        w.main().insert(QStringLiteral("Invoices_Updated"),
                        {{QStringLiteral("Invoice_Number"), invoice},
                         {QStringLiteral("Invoice_Date"), day},
                         {QStringLiteral("c_number"), 5},
                         {QStringLiteral("s_number"), 7},
                         {QStringLiteral("commission_paid"), invoice - 1}});
    frmCommission window(*w.session, w.dataFolder() + commissionFileName());
    window.show();
    // Qt sends no paint events to a window that is not exposed, so without this wait the recorder
    // could stay empty.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintedTexts painted(window.Label1);
    w.ui.answer(Answer::Yes);
    window.Command2->click();
    const QString date = day.toString(QStringLiteral("MM/dd/yyyy"));
    // The list must match exactly, in order. Only invoice 1, with commission_paid at 0, gets a
    // line of its own, yet the count below shows that both invoices got a commission record.
    EXPECT_EQ(painted.texts,
              (QStringList{QStringLiteral("Deleting Previous Commission Records ... please wait"),
                           QStringLiteral("Creating Commission Records ... please wait"),
                           QStringLiteral("Creating Invoice Records ... please wait"),
                           QStringLiteral("Verifying Paid Invoices ... please wait"),
                           QStringLiteral("Verifying Invoice: 1 Date: ") + date}));
    EXPECT_TRUE(window.Label1->isHidden());
    test::saveShot(window, QStringLiteral("frmCommission-after-run"));
    EXPECT_EQ(db::Database::open(window.COMMISSION_FILE)
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM commissions"))
                  .toInt(),
              2);
}

TEST(SalesmanWindow, PromotionReportPrintsTheChosenSalespersonsLinesWithTheDefaultDefinition)
{
    SalespeopleWorld w;
    const QDate day(2024, 3, 10);
    test::addItem(w.main(), 100, QStringLiteral("COLA"));
    // The promotion pays 0.25 a unit throughout March 2024. Each customer's sale of 8 on 10 March
    // therefore earns 2.00, and the two together 4.00.
    w.main().insert(QStringLiteral("inventory_pm_money"),
                    {{QStringLiteral("Item_Number"), 100},
                     {QStringLiteral("PM_StartDate"), QDate(2024, 3, 1)},
                     {QStringLiteral("PM_EndDate"), QDate(2024, 3, 31)},
                     {QStringLiteral("PM_Amount"), 0.25}});
    for (const auto& [customer, name, salesperson] : {std::tuple{5, "ADAMS DELI", 1}, {6, "BAKER MART", 2}}) {
        test::addCustomer(w.main(), customer, QString::fromLatin1(name),
                          {{QStringLiteral("C_Salesman"), salesperson}});
        test::addTrackedSale(w.main(), 100, 8, day, {{QStringLiteral("C_Number"), customer}});
    }
    // Set before anything prints, because the test reads the report text back from the spooled
    // file.
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    SalesmanForm form(*w.session, nullptr);
    struct Case {
        int entry; // place in the dialog's salesperson list
        // Entry 0 covers all salespeople, so both customers and the total of 4.00 appear. Entry 2
        // is salesperson 2, which leaves BAKER MART with 2.00 and must drop ADAMS DELI.
        QStringList shown, left;
    } cases[] = {{0, {"ADAMS DELI", "BAKER MART", "4.00"}, {}}, {2, {"BAKER MART", "2.00"}, {"ADAMS DELI"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Messages and jobs pile up in the shared world, so they are cleared for each case;
        // otherwise the second pass would find two jobs.
        w.ui.clear();
        w.printers.clearJobs();
        w.ui.onDialog([&c](QObject& d) {
            auto& dialog = static_cast<common::dateRangeSelect&>(d);
            dialog.Text1->setText(QStringLiteral("03/01/2024"));
            dialog.Text2->setText(QStringLiteral("03/31/2024"));
            dialog.Combo1->setCurrentIndex(c.entry);
            dialog.Command1->click();
            return 1;
        });
        form.mnuPromoReport->trigger();
        EXPECT_TRUE(w.ui.messages().empty());
        ASSERT_EQ(w.printers.jobs().size(), 1u);
        const QString text = test::pdfText(w.printers.jobs()[0].spoolFile);
        EXPECT_TRUE(text.contains(QStringLiteral("Salesman Item Promotion Report")));
        EXPECT_TRUE(text.contains(QStringLiteral("Date Range: 03/01/2024 to 03/31/2024")))
            << text.toStdString();
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString();
        for (const QString& s : c.left)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
    }
}

TEST(CustomerSalesWindow, ShowsTheMonthOrTheYear)
{
    SalespeopleWorld w;
    test::addCustomerRow(w, 5, {{QStringLiteral("C_Name"), QStringLiteral("CORNER MARKET")}});
    // Cost above sales for the month (120 against 100) must show as 0.00%, not as a negative
    // margin. The year gives 400 less 300, divided by 400, which is 25%.
    w.main().insert(QStringLiteral("Cust_Sales_History"), {{QStringLiteral("C_Number"), 5},
                                                           {QStringLiteral("Sales_Category"), 2},
                                                           {QStringLiteral("Sales_MTD"), 100},
                                                           {QStringLiteral("Cost_MTD"), 120},
                                                           {QStringLiteral("Sales_YTD"), 400},
                                                           {QStringLiteral("Cost_YTD"), 300}});
    // The customer screen opens its sales window through this registry, so the windows are
    // registered before the screen is used.
    common::WindowRegistry registry;
    registerCustomerWindows(registry);
    w.ui.onDialog([&](QObject& dialog) {
        auto& sales = dynamic_cast<frmCustSales&>(dialog);
        EXPECT_EQ(sales.Label6->text(), QStringLiteral("CORNER MARKET"));
        EXPECT_EQ(sales.DBGrid1->rowCount(), 1);
        EXPECT_EQ(w.cell(sales.DBGrid1, 0, 5), QStringLiteral("0.00%"));
        sales.Option3->click();
        EXPECT_EQ(w.cell(sales.DBGrid1, 0, 5), QStringLiteral("25.00%"));
        return 0;
    });
    CustMain screen(*w.session, &registry);
    screen.activated();
    ASSERT_TRUE(screen.buttonSH->isEnabled());
    screen.buttonSH->click();
    EXPECT_EQ(w.ui.unscripted(), 0);
}

TEST(SalesHistoryWindow, FixFollowsTheLastConfirm)
{
    SalespeopleWorld w;
    // This customer gets no sales history, which is the gap the check should list as one row and
    // the repair should fill with 12 records.
    test::addCustomerRow(w, 5);
    frmSalesHistory window(*w.session);
    EXPECT_FALSE(window.Command2->isEnabled());
    window.Command1->click();
    EXPECT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_TRUE(window.Command2->isEnabled());
    window.Check1->setChecked(true); // ticked after the check: still the repair of that check
    window.Command2->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Added Records= 12"));
}

TEST(SalespersonPicker, PutsTheChosenNumberInBothRangeBoxes)
{
    SalespeopleWorld w;
    common::WindowRegistry registry;
    registerCustomerWindows(registry);
    reports::frmDataSel screen(*w.session, nullptr, &registry);
    EXPECT_TRUE(screen.cmdSales->isEnabled());
    w.ui.onDialog([](QObject& dialog) {
        auto& picker = dynamic_cast<SalesSel&>(dialog);
        // The list has a row for each number from 1 to 30, named or not, so a salesperson's row is
        // the number less one: row 6 is salesperson 7.
        EXPECT_EQ(picker.DBList1->count(), 30);
        EXPECT_EQ(picker.DBList1->item(2)->text(), QStringLiteral("3: "));
        EXPECT_EQ(picker.DBList1->item(6)->text(), QStringLiteral("7: JONES"));
        picker.DBList1->setCurrentRow(6);
        picker.accept();
        return 1;
    });
    screen.cmdSales->click();
    EXPECT_EQ(screen.txtFromSales->text(), QStringLiteral("7"));
    EXPECT_EQ(screen.txtToSales->text(), QStringLiteral("7"));
    // Closed without a choice: the boxes keep what they held.
    w.ui.onDialog([](QObject& dialog) {
        dynamic_cast<SalesSel&>(dialog).reject();
        return 0;
    });
    // The two boxes now differ, 2 and 7, so a cancelled pick that wrote to either one, or copied
    // one to the other, would show.
    screen.txtFromSales->setText(QStringLiteral("2"));
    screen.cmdSales->click();
    EXPECT_EQ(screen.txtFromSales->text(), QStringLiteral("2"));
    EXPECT_EQ(screen.txtToSales->text(), QStringLiteral("7"));
}

} // namespace
} // namespace kx
