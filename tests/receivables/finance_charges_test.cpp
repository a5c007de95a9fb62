/*
 * Runs finance charges on real database files and compares three places that must agree
 * afterwards: c_interest in the main database, and the FinanceCharge_Log and last_run tables in a
 * separate file. The tests arrange ledger entries and a last run date, start a run or an override
 * directly or through its window, and read the tables back with the fixture's helpers. Several
 * tests run twice, because the last run date is what keeps a period from being charged again. The
 * failure tests stop the work inside the main database, at the delivery of the log, or by killing
 * a child process.
 */
#include "app/workstation_init.h"
#include "common/session_report.h"
#include "platform/convert.h"
#include "receivables/finance_charges.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/financeCharges.h"
#include "receivables_fixture.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace kx::receivables
{
namespace
{

// Customer 12 starts with 5.00 of interest and carries the charged entries, 40 is charged but owes
// nothing, and 30 has its charge flag off. That is why expected interest is written as 5 plus the
// charges.
class FinanceChargesTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        // The tables come from the catalogue entry with the same file name, so the tests work on
        // the layout the program itself declares.
        for (const data::SideDatabase& side : app::catalogue().sides)
            if (side.fileName == financeChargesFileName()) data::createSideDatabase(side, financePath());
        // Being the highest number, 40 is the last customer of a run; the test of a failing update
        // and the window's progress label both rely on that.
        test::addCustomerRow(w, 40, {{QStringLiteral("C_Name"), QStringLiteral("NO ITEMS")}});
        // 12 and 40 are charged, 30 is not.
        for (const auto& [customer, interest] : {std::pair{12, 5.0}, {40, 0.0}, {30, 0.0}})
            w.main().update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), customer}},
                            {{QStringLiteral("C_Field05"), customer == 30 ? 0 : -1},
                             {QStringLiteral("C_DaysTilDue"), 30},
                             {QStringLiteral("c_interest"), interest}});
    }
    QString financePath() const { return w.dataFolder() + financeChargesFileName(); }
    // Opens the file anew at each call, so a check reads what has been stored and not the state of
    // an earlier connection.
    std::unique_ptr<db::Database> finance() const { return db::Database::open(financePath()); }
    double interest(int customer)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT c_interest FROM Customer WHERE C_Number = :c"),
                    {{QStringLiteral(":c"), customer}})
            .toDouble();
    }
    // "customer/invoice type: balance x days = charge", by customer and invoice.
    QStringList logRows()
    {
        // Overrides are filtered out, and an empty Manual_Override counts as 0, a row of a run. A
        // charge of 7.40 reads 7.4 here. An adjustment on invoice 0 sorts before invoice 501,
        // whatever the order of insertion.
        QStringList out;
        for (const db::Row& r :
             finance()->rows(QStringLiteral("SELECT C_Number, Invoice_Number, Invoice_Type, Invoice_Balance, "
                                            "Days_Overdue, Finance_Charge "
                                            "FROM FinanceCharge_Log WHERE COALESCE(Manual_Override, 0) = 0 "
                                            "ORDER BY C_Number, Invoice_Number")))
            out << QStringLiteral("%1/%2 %3: %4 x %5 = %6")
                       .arg(r.value(QStringLiteral("C_Number")).toInt())
                       .arg(r.value(QStringLiteral("Invoice_Number")).toInt())
                       .arg(r.value(QStringLiteral("Invoice_Type")).toString(),
                            value::numberText(r.value(QStringLiteral("Invoice_Balance")).toDouble()))
                       .arg(r.value(QStringLiteral("Days_Overdue")).toInt())
                       .arg(value::numberText(r.value(QStringLiteral("Finance_Charge")).toDouble()));
        return out;
    }
    // Adds a row and removes none, so a test calls it once on the new file. The rate is that of
    // the past run; a new charge uses the rate passed to the run.
    void setLastRun(const QDate& date, double rate)
    {
        finance()->insert(QStringLiteral("last_run"),
                          {{QStringLiteral("last_run_date"), date}, {QStringLiteral("last_run_rate"), rate}});
    }
    // The pointer leads into one static string that the next call overwrites, so use the result
    // before calling again.
    static const char* iso(const QDate& d)
    {
        static std::string text;
        text = d.toString(Qt::ISODate).toStdString();
        return text.c_str();
    }
};

// Days count from the later of due date (item date plus 30) and last run, up to today. The charge
// is balance x rate / 365 x days, rounded to cents at the end: 1000 x 0.18 / 365 is 0.4932 a day,
// so 15 days give 7.40, where rounding each day first would give 7.35.
TEST_F(FinanceChargesTest, AnItemIsChargedFromItsDueDateOrTheLastRunWhicheverIsLater)
{
    const QDate today(2024, 3, 1);
    struct Case {
        const char* what;
        double balance;
        QDate itemDate;
        std::optional<QDate> lastRun;
        // Empty means that chargeItem returns no value at all, which differs from a charge of
        // zero.
        std::optional<int> days;
        double charge;
    };
    // The dates sit on the edges: an item 31 days old fell due yesterday and has one day, one 30
    // days old falls due today and has none. 01-21 plus 30 days is 02-20, later than the run of
    // 02-15, so ten days count.
    const Case cases[] = {
        {"one day on 1,000.00", 1000, today.addDays(-31), std::nullopt, 1, 0.49},
        {"charged before: from the last run", 1000, QDate(2024, 1, 1), QDate(2024, 2, 15), 15, 7.40},
        {"due after the last run: from its due date", 500, QDate(2024, 1, 21), QDate(2024, 2, 15), 10, 2.47},
        {"not yet due", 1000, today.addDays(-29), std::nullopt, std::nullopt, 0},
        {"due today", 1000, today.addDays(-30), std::nullopt, std::nullopt, 0},
        {"charged today already", 1000, QDate(2024, 1, 1), today, std::nullopt, 0},
        {"over-applied", -5, QDate(2024, 1, 1), std::nullopt, std::nullopt, 0},
        {"nothing owed", 0, QDate(2024, 1, 1), std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto got = chargeItem(Currency::fromNumber(c.balance), c.itemDate, 30, c.lastRun, today, 0.18);
        // Ends the test when the two differ, because the lines below dereference both optionals.
        ASSERT_EQ(got.has_value(), c.days.has_value()) << c.what;
        if (!got) continue;
        EXPECT_EQ(got->days, *c.days) << c.what;
        EXPECT_DOUBLE_EQ(got->charge.toDouble(), c.charge) << c.what;
    }
    EXPECT_EQ(
        financeChargeRunText({2, Currency::fromNumber(1234.5)}),
        QStringLiteral("Processing complete. Customers processed: 2\r\n\r\nTotal Finance Charges: $1234.50"));
}

// The balance is amount less applied, so entry 2 counts with 150 and entry 5 with -20. The charges
// are 1000 x 0.18 / 365 x 15 = 7.40 and 150 x 0.18 / 365 x 10 = 0.74, together 8.14.
TEST_F(FinanceChargesTest, ARunLogsEachChargedItemAddsToTheCustomerAndRecordsTheRun)
{
    const QDate today(2024, 3, 1);
    setLastRun(QDate(2024, 2, 15), 0.12);
    entry(1, "I", 1000, 0, 12, "2024-01-01", 501);  // charged since the last run: 15 days
    entry(2, "A", 200, 50, 12, "2024-01-21", 0);    // due 02-20: 10 days on 150
    entry(3, "R", 100, 0, 12, "2024-02-15", 0);     // not yet due
    entry(4, "C", -500, 0, 12, "2023-12-01", 0);    // a payment is never charged
    entry(5, "I", 100, 120, 12, "2023-12-01", 502); // over-applied
    entry(6, "I", 300, 0, 30, "2023-12-01", 601);   // no finance charges for 30
    entry(7, "I", 400, 0, 12, "2024-01-01", 503);   // Applied empty: left out
    // With 0 in Applied this entry would owe 400 for 15 days and add 2.96 to the total.
    w.main().execute(QStringLiteral("UPDATE Cust_Receivables SET Applied = NULL WHERE P_Number = 7"));
    const FinanceChargeRun run = runFinanceCharges(w.main(), financePath(), 0.18, today);
    // Counts the customers worked through, not those with a charge: 40 has no items and is
    // included.
    EXPECT_EQ(run.customers, 2);
    EXPECT_DOUBLE_EQ(run.total.toDouble(), 7.40 + 0.74);
    EXPECT_EQ(logRows(), (QStringList{QStringLiteral("12/0 A: 150 x 10 = 0.74"),
                                      QStringLiteral("12/501 I: 1000 x 15 = 7.4")}));
    EXPECT_DOUBLE_EQ(interest(12), 5 + 7.40 + 0.74);
    EXPECT_DOUBLE_EQ(interest(30), 0);
    EXPECT_DOUBLE_EQ(interest(40), 0);
    auto last = readLastRun(w.main(), financePath());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->date, today);
    EXPECT_DOUBLE_EQ(last->rate, 0.18);

    // The same day again: every customer counted, nothing charged, the run recorded with the new rate.
    const FinanceChargeRun again = runFinanceCharges(w.main(), financePath(), 0.2, today);
    EXPECT_EQ(again.customers, 2);
    EXPECT_EQ(again.total, Currency());
    EXPECT_EQ(logRows().size(), 2);
    EXPECT_DOUBLE_EQ(interest(12), 5 + 7.40 + 0.74);
    last = readLastRun(w.main(), financePath());
    EXPECT_DOUBLE_EQ(last->rate, 0.2);
    // One row remains after the starting row and two runs: a run replaces the date and rate
    // instead of adding to them.
    EXPECT_EQ(finance()->scalar(QStringLiteral("SELECT COUNT(*) FROM last_run")).toInt(), 1);
}

TEST_F(FinanceChargesTest, AFailureAtTheLastCustomerLeavesEveryFigureAsItWas)
{
    setLastRun(QDate(2024, 2, 15), 0.12);
    entry(1, "I", 1000, 0, 12, "2024-01-01", 501);
    // Only the update of 40 fails. Customer 12 comes before it with 7.40 to add, so an interest of
    // 5 afterwards shows that the run's changes are undone together, and that neither log nor run
    // date went out for them.
    test::failWrites(w.main(), QStringLiteral("Customer"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.C_Number = 40"));
    EXPECT_THROW(runFinanceCharges(w.main(), financePath(), 0.18, QDate(2024, 3, 1)), Error);
    EXPECT_DOUBLE_EQ(interest(12), 5);
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(readLastRun(w.main(), financePath())->date, QDate(2024, 2, 15));
}

// The charges and the run's log and date are one job over two databases: whatever stops it between
// the two, the office's rerun charges nobody twice.
TEST_F(FinanceChargesTest, ALogTheFileCannotTakeIsToldAndHoldsBackTheRerunUntilItIsIn)
{
    if (w.main().onServer()) GTEST_SKIP() << "on a server the log is written in the run's transaction";
    const QDate today(2024, 3, 1);
    setLastRun(QDate(2024, 2, 15), 0.12);
    entry(1, "I", 1000, 0, 12, "2024-01-01", 501);
    // While this is set, a delivery to the finance charge file fails as on a full disk. The charge
    // itself is in the main database by then, with log and date still to follow.
    db::setOutboxSeam([](const QString& target) {
        if (target.endsWith(financeChargesFileName())) throw Error(err::DiskFull, QStringLiteral("Disk full."));
    });
    // Both passes expect 12.40. The rerun has to stop before charging, because last_run in the
    // file still says 02-15 and would allow the same 15 days a second time.
    for (const char* run : {"the run", "the rerun"}) {
        try {
            runFinanceCharges(w.main(), financePath(), 0.18, today);
            ADD_FAILURE() << run << " was reported done";
        } catch (const Error& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("financeCharges.mdb"))) << run;
        }
        EXPECT_DOUBLE_EQ(interest(12), 5 + 7.40) << run;
        EXPECT_TRUE(logRows().isEmpty()) << run;
    }
    // Has to go before the reopening, which delivers to the same file and would fail again.
    db::setOutboxSeam({});
    w.restart();
    w.main(); // the next open puts in what waits
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("12/501 I: 1000 x 15 = 7.4")});
    // The run date arrives with the log rows. Had it stayed behind, the run on the next line would
    // charge the 15 days again.
    EXPECT_EQ(readLastRun(w.main(), financePath())->date, today);
    EXPECT_EQ(runFinanceCharges(w.main(), financePath(), 0.18, today).total, Currency());
    EXPECT_DOUBLE_EQ(interest(12), 5 + 7.40);
}

TEST_F(FinanceChargesTest, KilledBeforeTheLogGoesInTheNextOpenCompletesTheRunAndTheRerunChargesNothing)
{
    const QDate today(2024, 3, 1);
    setLastRun(QDate(2024, 2, 15), 0.12);
    entry(1, "I", 1000, 0, 12, "2024-01-01", 501);
    entry(2, "A", 200, 50, 12, "2024-01-21", 0);
    w.session->closeMainDb();
    QProcess child;
    child.start(test::helperProgram(), {QStringLiteral("finance-charges"), w.dataFolder(), iso(today)});
    ASSERT_TRUE(child.waitForReadyRead(30000));
    // The child's line tells how far it has come, so the kill falls between the two databases and
    // not at a random point. On a server the log belongs to the run's transaction, hence the other
    // word.
    EXPECT_EQ(child.readLine().trimmed(), test::onServer() ? QByteArray("done") : QByteArray("side"));
    child.kill();
    // kill() does not wait for the process to end, so this makes sure it is gone before the folder
    // is opened again.
    child.waitForFinished();
    w.restart();
    // These are the rows of an undisturbed run. Comparing them again after the rerun shows that
    // none is lost and none is written twice.
    const QStringList charged{QStringLiteral("12/0 A: 150 x 10 = 0.74"), QStringLiteral("12/501 I: 1000 x 15 = 7.4")};
    EXPECT_DOUBLE_EQ(interest(12), 5 + 7.40 + 0.74);
    EXPECT_EQ(logRows(), charged);
    EXPECT_EQ(readLastRun(w.main(), financePath())->date, today);
    EXPECT_EQ(runFinanceCharges(w.main(), financePath(), 0.18, today).total, Currency());
    EXPECT_DOUBLE_EQ(interest(12), 5 + 7.40 + 0.74);
    EXPECT_EQ(logRows(), charged);
}

// The window goes by the real date, so the dates are relative to today. The item fell due 70 days
// ago, but the run of 10 days ago limits the charge: 1000 x 0.18 / 365 x 10 = 4.93.
TEST_F(FinanceChargesTest, ASecondOkInTheSameWindowChargesNothing)
{
    w.session->settings.interestRate = 0.18;
    const QDate today = QDate::currentDate();
    setLastRun(today.addDays(-10), 0.18);
    entry(1, "I", 1000, 0, 12, iso(today.addDays(-100)), 501);
    financeCharges window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Process Finance Charges"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Current Interest Rate (Annual): 18 % "));
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Last run: ") +
                                         today.addDays(-10).toString(QStringLiteral("MM/dd/yyyy")) +
                                         QStringLiteral("  Last rate: 18 % "));
    EXPECT_EQ(window.Label6->text(),
              QStringLiteral("Today's Date: ") + today.toString(QStringLiteral("MM/dd/yyyy")));
    // Each press asks once and reports once, which makes the four messages counted below.
    for (int press = 0; press < 2; ++press) {
        w.ui.answer(Answer::Yes);
        window.Command1->click();
    }
    EXPECT_TRUE(window.Frame2->isHidden());
    EXPECT_EQ(window.Label3->text(), QStringLiteral("2 : NO ITEMS"));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Are you sure ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("PROCESS FINANCE CHARGES"));
    EXPECT_EQ(
        shown[1].text,
        QStringLiteral("Processing complete. Customers processed: 2\r\n\r\nTotal Finance Charges: $4.93"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Finance Charges"));
    EXPECT_EQ(
        shown[3].text,
        QStringLiteral("Processing complete. Customers processed: 2\r\n\r\nTotal Finance Charges: $0.00"));
    EXPECT_EQ(logRows().size(), 1);
    EXPECT_DOUBLE_EQ(interest(12), 5 + 4.93);
}

// The new figure replaces the interest; adding it would give 1239.50. The log keeps both, the new
// one in Finance_Charge and the old one in changedFrom.
TEST_F(FinanceChargesTest, AnOverrideReplacesTheChargeShowsItAndLogsWhatItWas)
{
    QMainWindow menu;
    auto* charges = new QAction(&menu);
    charges->setObjectName(QStringLiteral("mnuFinanceCharges"));
    AcctRec screen(*w.session, nullptr, &menu);
    EXPECT_EQ(screen.Label15->text(), QStringLiteral("$5.00"));
    // The replies are used in this order, and all are scripted first because the whole exchange
    // happens inside the one call below.
    w.ui.answer(Answer::Yes); // override ?
    w.ui.answer(Answer::Ok);  // no number
    w.ui.answer(Answer::Yes); // sure ?
    w.ui.onDialog([](QObject& d) {
        auto& window = static_cast<financeChargeOverride&>(d);
        EXPECT_EQ(window.Label1->text(), QStringLiteral("Current Finance Charge:   $5.00"));
        EXPECT_TRUE(window.Text1->text().isEmpty());
        // An empty field leaves the window open after the message, so the second press works on
        // the same window.
        window.Command1->click(); // empty: no number
        window.Text1->setText(QStringLiteral("1234.5"));
        window.Command1->click();
        return window.result();
    });
    screen.financeChargeOverride();
    EXPECT_EQ(screen.Label15->text(), QStringLiteral("$1,234.50"));
    EXPECT_DOUBLE_EQ(interest(12), 1234.5);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].text, QStringLiteral("Non-numeric entry"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Invalid Data"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Finance Charge Override"));
    const auto log = finance()->rows(QStringLiteral("SELECT * FROM FinanceCharge_Log"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].value(QStringLiteral("C_Number")).toInt(), 12);
    // An override belongs to no item, hence invoice 0, type M and an empty balance.
    EXPECT_EQ(log[0].value(QStringLiteral("Invoice_Number")).toInt(), 0);
    EXPECT_EQ(log[0].value(QStringLiteral("Invoice_Type")).toString(), QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(log[0].value(QStringLiteral("Finance_Charge")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(log[0].value(QStringLiteral("changedFrom")).toDouble(), 5);
    EXPECT_NE(log[0].value(QStringLiteral("Manual_Override")).toInt(), 0);
    EXPECT_TRUE(log[0].isNull(QStringLiteral("Invoice_Balance")));
}

TEST_F(FinanceChargesTest, TheDetailReportReadsTheLogForOneCustomerOrAll)
{
    overrideFinanceCharge(w.main(), financePath(), 12, Currency::fromNumber(3), Currency::fromNumber(5),
                          QDate(2024, 3, 1));
    overrideFinanceCharge(w.main(), financePath(), 40, Currency::fromNumber(1), Currency(),
                          QDate(2024, 3, 1));
    const auto log = finance();
    report::ReportControl control = common::reportControl(*w.session, *log);
    // Stands for a title left by another report on the same control; the set-up has to empty it.
    control.setFormula(0, QStringLiteral("title='Unapplied'"));
    setUpFinanceChargeDetail(control, w.dataFolder(), 12);
    EXPECT_EQ(control.selectionFormula(), QStringLiteral("{FinanceCharge_Log.C_Number} = 12"));
    EXPECT_TRUE(control.formula(0).isEmpty());
    EXPECT_EQ(control.prepare()->rowCount(), 1);
    // Without a customer the earlier selection on 12 has to go, or the count would stay at 1.
    setUpFinanceChargeDetail(control, w.dataFolder(), std::nullopt);
    EXPECT_TRUE(control.selectionFormula().isEmpty());
    EXPECT_EQ(control.prepare()->rowCount(), 2);
}

TEST_F(FinanceChargesTest, TheScreensDetailEntryPreviewsTheLog)
{
    overrideFinanceCharge(w.main(), financePath(), 12, Currency::fromNumber(3), Currency::fromNumber(5),
                          QDate(2024, 3, 1));
    w.session->settings.reportNameDisplay = true;
    AcctRec screen(*w.session);
    // Drops anything said while the screen opened, so that message 0 below comes from the menu
    // entry.
    w.ui.clear();
    auto* thisCustomer = screen.findChild<QAction*>(QStringLiteral("mnuFinanceThis"));
    ASSERT_TRUE(thisCustomer->isEnabled());
    thisCustomer->trigger();
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Report Name: ") + w.dataFolder() + financeChargeReportName());
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print"));
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs()[0].kind, QStringLiteral("preview"));
    EXPECT_GE(w.printers.jobs()[0].pages, 1);
}

// Each pass gets its own temporary root, so the second cannot find files made by the first.
TEST(FinanceChargesInit, KestrixInitMakesTheFinanceChargeDatabaseOnlyWhenAsked)
{
    for (const bool asked : {false, true}) {
        QTemporaryDir root;
        const QString data = root.path() + QStringLiteral("/data/");
        app::initWorkstation(root.path() + QStringLiteral("/program/"), data, std::nullopt,
                             admin::drawStartingCodes, false,
                             asked ? QStringList{financeChargesFileName()} : QStringList{});
        EXPECT_EQ(QFileInfo::exists(data + financeChargesFileName()), asked);
        if (!asked) continue;
        auto db = db::Database::open(data + financeChargesFileName());
        EXPECT_TRUE(db->hasTable(QStringLiteral("last_run")));
        EXPECT_TRUE(db->hasTable(QStringLiteral("FinanceCharge_Log")));
    }
}

} // namespace
} // namespace kx::receivables
