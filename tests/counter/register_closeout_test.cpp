/*
 * Exercises the register close-out from logged payments and invoiced counter sales through to
 * totals, slips, calculators, printed reports and purge. The fixture gives the tests a main
 * database, which supplies the day's takings, and a separate close-out database, which receives
 * the results under an id built from workstation, date, lane and user. A selection has to be
 * processed before its amounts can be counted, confirmed or printed. Function-level tests come
 * first, then the dialogs, then the main window driven through its controls with scripted answers.
 * Several tests make one chosen write fail, to prove that a run or a purge is applied whole or not
 * at all.
 */
#include "app/workstation_init.h"
#include "common/ui/datePrompt.h"
#include "counter/register_closeout.h"
#include "counter/ui/POS_CashOut.h"
#include "counter/ui/POS_CashoutCash.h"
#include "counter/ui/POS_CashoutChecks.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kx::counter
{
namespace
{

// The window tests type this same day as "03/05/2024", month first, so changing one means changing
// the other.
const QDate kDay(2024, 3, 5);

Currency money(double v)
{
    return Currency::fromDouble(v);
}

// The tests write takings with sale() and payment(), call run(), and read the result back with
// total(), items() and rows(). The defaults agree with each other: payment() and sale() use lane 3
// and user 12, which is also what day() selects, so a row falls outside the selection only when a
// test passes another lane or date.
class CloseoutTest : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so the close-out handle declared below is closed
    // before the world that provides its folder goes away. Keep this order.
    test::TestWorld w;
    std::unique_ptr<db::Database> closeout;

    void SetUp() override
    {
        data::Catalogue c;
        registerCounterData(c);
        // This must stop the set-up on a mismatch, because the first entry is indexed right after
        // it.
        ASSERT_EQ(c.sides.size(), 1u);
        EXPECT_TRUE(c.sides[0].onRequest);
        const QString path = w.dataFolder() + registerCloseoutFileName();
        // The file has to be created with its tables before it can be opened further down. The
        // settings get the same path, so windows built from the session work on the very database
        // the tests query through their own handle.
        data::createSideDatabase(c.sides[0], path);
        w.session->settings.registerCloseoutDbPath = path;
        // Workstation 7 becomes the leading "007" of the ids; id() passes the same number, so both
        // must change together.
        w.session->settings.workstationId = 7;
        closeout = db::Database::open(path);
    }

    // A counter sale invoiced on the day at lane 3 by user 12 unless `more` says otherwise.
    void sale(int invoice, const char* reference, const db::Row& tender, const QDate& date = kDay)
    {
        // The order carries the lane, the user and the tender columns, while the invoice carries
        // the date and the reference. Both share the invoice number, and a test that wants a sale
        // outside the day only changes the invoice date.
        test::addOrder(w.main(), invoice, 1,
                       test::withFields({{QStringLiteral("Invoice_Number"), invoice},
                                         {QStringLiteral("Workstation_ID"), 3},
                                         {QStringLiteral("OrderTakenBy_ID"), 12}},
                                        tender));
        test::addInvoice(w.main(), invoice, date,
                         {{QStringLiteral("Reference"), QString::fromLatin1(reference)}});
    }
    void payment(int media, double amount, const char* reference, int pNumber = 0, int lane = 3)
    {
        // A non-zero P_Number makes the payment one on account, whose slip gets "*AR" after the
        // reference: "CASH" with 501 is listed as "CASH*AR". With 0 the reference stays as it is.
        test::addLoggedPayment(w.main(), media, amount, QString::fromLatin1(reference),
                               {{QStringLiteral("Control_Date"), kDay},
                                {QStringLiteral("P_Number"), pNumber},
                                {QStringLiteral("Workstation_ID"), lane},
                                {QStringLiteral("User_Number"), 12}});
    }
    CloseoutSelection day(std::int32_t lane = 3, std::int32_t user = 12) const { return {kDay, lane, user}; }
    QString id(const CloseoutSelection& s) const { return closeoutId(7, s); }
    void run(const CloseoutSelection& s, bool clear = false)
    {
        writeCloseout(w.main(), *closeout, id(s), s, clear);
    }
    Currency total(const CloseoutSelection& s, const char* type, const char* field = "Tot_Payments")
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement; the id
        // and the payment type are bound. Pass "Tot_Count" to read the counted amount instead of
        // the payments.
        return Currency::fromVariant(closeout->scalar(
            QStringLiteral("SELECT ") + QString::fromLatin1(field) +
                QStringLiteral(" FROM Closeout_Totals WHERE Closeout_ID = :id AND "
                               "Payment_Type = :t"),
            {{QStringLiteral(":id"), id(s)}, {QStringLiteral(":t"), QString::fromLatin1(type)}}));
    }
    // "type reference amount" of every item, in type and count order.
    QStringList items(const CloseoutSelection& s)
    {
        QStringList out;
        // Count is the slip's running number within its payment type, so sorting by type and then
        // Count gives a stable list that can be compared as a whole.
        for (const db::Row& r : closeout->rows(
                 QStringLiteral("SELECT Payment_Type, Reference, Amount, Count FROM Closeout_SubTotals "
                                "WHERE Closeout_ID = :id ORDER BY Payment_Type, Count"),
                 {{QStringLiteral(":id"), id(s)}}))
            out << r.value(QStringLiteral("Payment_Type")).toString() + QLatin1Char(' ') +
                       r.value(QStringLiteral("Reference")).toString() + QLatin1Char(' ') +
                       Currency::fromVariant(r.value(QStringLiteral("Amount"))).toString() +
                       QLatin1Char('#') + r.value(QStringLiteral("Count")).toString();
        return out;
    }
    int rows(const char* table)
    {
        return closeout->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
};

// Two workstations are set up that differ only in the list of requested databases. The first names
// none and must not get the close-out file; the second names it and must find the tables, their
// indexes and the three report files in the same folder.
TEST(CloseoutDatabase, KestrixInitMakesItOnlyOnRequestWithItsReports)
{
    QTemporaryDir dir;
    const QString plain = dir.path() + QStringLiteral("/plain/");
    const QString pos = dir.path() + QStringLiteral("/pos/");
    app::initWorkstation(dir.path() + QStringLiteral("/p1"), plain, std::nullopt, admin::drawStartingCodes,
                         false);
    app::initWorkstation(dir.path() + QStringLiteral("/p2"), pos, std::nullopt, admin::drawStartingCodes,
                         false, {registerCloseoutFileName()});
    EXPECT_FALSE(db::Database::exists(plain + registerCloseoutFileName()));
    auto made = db::Database::open(pos + registerCloseoutFileName());
    for (const char* table : {"Closeout_Totals", "Closeout_SubTotals"}) {
        EXPECT_TRUE(made->hasTable(QString::fromLatin1(table))) << table;
        EXPECT_FALSE(made->indexes(QString::fromLatin1(table)).empty()) << table;
    }
    for (const QString& report : {cashSummaryReport(), closeoutDetailReport(), closeoutSummaryReport()})
        EXPECT_TRUE(QFile::exists(pos + report)) << report.toStdString();
}

// The parts are padded to a minimum width, not cut to it: 3 digits for the workstation, 8 for the
// date, 5 each for lane and user. Workstation 7, lane 3, user 12 gives 007 20240305 00003 00012,
// while lane 123456 keeps its six digits. "All" fills its part with 99999.
TEST_F(CloseoutTest, TheIdIsWorkstationDateLaneAndUserNeverCut)
{
    const struct {
        std::int32_t workstation, lane, user;
        const char* id;
    } cases[] = {{7, 3, 12, "007202403050000300012"},
                 {7, kAllCloseout, kAllCloseout, "007202403059999999999"},
                 {1234, 123456, 5,
                  "123420240305"
                  "123456"
                  "00005"}};
    for (const auto& c : cases)
        EXPECT_EQ(closeoutId(c.workstation, {kDay, c.lane, c.user}), QString::fromLatin1(c.id)) << c.id;
    EXPECT_EQ(closeoutLane(QStringLiteral("03")), 3);
    EXPECT_EQ(closeoutLane(QStringLiteral("All Lanes")), kAllCloseout);
    // "All Lanes" comes first and lanes 01 to 20 follow, which makes 21 entries and lets the list
    // index equal the lane number.
    EXPECT_EQ(closeoutLaneEntries().size(), 21);
    EXPECT_EQ(closeoutLaneEntries().at(20), QStringLiteral("20"));
}

// Even with no takings a run writes one row for each payment type, so the grid and the reports
// have their full set of lines.
TEST_F(CloseoutTest, ADayWithoutSalesGivesFiveRowsOfZero)
{
    run(day(kAllCloseout, kAllCloseout));
    const auto found = closeout->rows(QStringLiteral("SELECT * FROM Closeout_Totals"));
    ASSERT_EQ(found.size(), 5u);
    QStringList types;
    for (const db::Row& r : found) {
        types << r.value(QStringLiteral("Payment_Type")).toString();
        EXPECT_EQ(Currency::fromVariant(r.value(QStringLiteral("Tot_Payments"))), Currency());
        // This column holds the selected lane, not workstation 7. "All" is stored as -1 here and
        // in the user column, although the same choice appears as nines in the id.
        EXPECT_EQ(r.value(QStringLiteral("Workstation_ID")).toInt(), -1);
        EXPECT_EQ(r.value(QStringLiteral("User_Number")).toInt(), -1);
        EXPECT_TRUE(r.value(QStringLiteral("Closeout_ID")).toString().endsWith(QLatin1String("9999999999")));
    }
    EXPECT_EQ(types, closeoutPaymentTypes());
}

// The total a payment raises and the slip it produces are decided separately. The cash payment on
// account raises Cash by 20.00 yet its slip is filed under Check, and the bank payment gives a
// slip without raising a total. The lane 4 payment shows up in neither.
TEST_F(CloseoutTest, LoggedPaymentsRaiseTheirTotalAndListTheirSlip)
{
    payment(1, 20, "CASH", 501); // cash on account: a "Check" slip marked *AR
    payment(4, 75, "BANK", 502); // bank: no total
    payment(0, 30, "1001");      // check without an entry: reference as it is
    payment(2, 12.5, "CREDIT");
    payment(0, 99, "OTHERLANE", 0, 4); // another lane
    run(day());
    EXPECT_EQ(total(day(), "Cash"), money(20));
    EXPECT_EQ(total(day(), "Check"), money(30));
    EXPECT_EQ(total(day(), "Credit Card"), money(12.5));
    // Numbering restarts for each type: the three Check slips are 1 to 3 and the credit card slip
    // is 1 again.
    EXPECT_EQ(
        items(day()),
        (QStringList{QStringLiteral("Check CASH*AR 20.00#1"), QStringLiteral("Check BANK*AR 75.00#2"),
                     QStringLiteral("Check 1001 30.00#3"), QStringLiteral("Credit Card CREDIT 12.50#1")}));
}

// Each tender column raises its own total, but a sale gives at most one slip. Sale 1 adds 40.00 to
// Check and 10.00 to Credit Card and is listed only as a check. The cash and house sales are
// listed nowhere, and sale 5 is left out because it was invoiced the day before.
TEST_F(CloseoutTest, ACounterSaleGivesOneSlipHoweverManyMediaItWasTenderedIn)
{
    payment(0, 5, "77");
    sale(1, "CHK 88", {{QStringLiteral("POS_Check"), 40.0}, {QStringLiteral("POS_Credit"), 10.0}});
    sale(2, "CASH", {{QStringLiteral("POS_Cash"), 15.25}});
    sale(3, "HOUSE", {{QStringLiteral("POS_House"), 60.0}});
    sale(4, "OTHER", {{QStringLiteral("POS_Other"), 8.0}});
    sale(5, "YESTERDAY", {{QStringLiteral("POS_Cash"), 100.0}}, kDay.addDays(-1));
    run(day());
    EXPECT_EQ(total(day(), "Cash"), money(15.25));
    // 5.00 from the logged check plus 40.00 from sale 1.
    EXPECT_EQ(total(day(), "Check"), money(45));
    EXPECT_EQ(total(day(), "Credit Card"), money(10));
    EXPECT_EQ(total(day(), "Other"), money(8));
    EXPECT_EQ(total(day(), "On Account"), money(60));
    // The counter runs on from the logged payments.
    EXPECT_EQ(items(day()),
              (QStringList{QStringLiteral("Check 77 5.00#1"), QStringLiteral("Check CHK 88 40.00#2"),
                           QStringLiteral("Other OTHER 8.00#1")}));
}

// The second run finds an existing close-out and asks. No returns a result with recalculated false
// and leaves counts, totals and slips alone, so sale 2 stays out; Yes discards them all and
// computes again from the main database.
TEST_F(CloseoutTest, ProcessingAgainAsksAndOnlyYesStartsAfresh)
{
    sale(1, "CHK 1", {{QStringLiteral("POS_Check"), 40.0}});
    const auto process = [&] {
        return processCloseout(w.ui, w.main(), *closeout, 7, QStringLiteral("03/05/2024"), 3, 12);
    };
    ASSERT_TRUE(process());
    EXPECT_TRUE(w.ui.messages().empty());
    // These two writes stand for the user's work between the runs. They make it visible whether
    // the second run kept that work or threw it away.
    setCountedAmount(*closeout, id(day()), QStringLiteral("Cash"), money(9));
    saveCashCounts(*closeout, id(day()), kDay, {QStringLiteral("1")});
    sale(2, "CHK 2", {{QStringLiteral("POS_Check"), 10.0}});

    w.ui.answer(Answer::No);
    const auto kept = process();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->recalculated);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Clear Previous Entries and Recalculate Totals ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Register Closeout"));
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
    EXPECT_EQ(total(day(), "Cash", "Tot_Count"), money(9));
    EXPECT_EQ(total(day(), "Check"), money(40));
    // One check slip plus the fourteen cash rows, which are written even though only one count was
    // given.
    EXPECT_EQ(rows("Closeout_SubTotals"), 15);

    w.ui.answer(Answer::Yes);
    ASSERT_TRUE(process()->recalculated);
    EXPECT_EQ(total(day(), "Cash", "Tot_Count"), Currency());
    EXPECT_EQ(total(day(), "Check"), money(50));
    EXPECT_EQ(rows("Closeout_Totals"), 5);
    // The fourteen cash rows are gone with the old close-out; what remains is one slip for each of
    // the two check sales.
    EXPECT_EQ(rows("Closeout_SubTotals"), 2);
}

TEST_F(CloseoutTest, ARunThatFailsLeavesThePreviousCloseoutWhole)
{
    sale(1, "CHK 1", {{QStringLiteral("POS_Check"), 40.0}});
    run(day());
    setCountedAmount(*closeout, id(day()), QStringLiteral("Check"), money(40));
    // Refuses just the row for Other, one of the five that a run writes, so the run breaks off
    // after the old close-out was to be cleared. The old rows can only survive if clearing and
    // writing share one transaction.
    test::failWrites(*closeout, QStringLiteral("Closeout_Totals"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Payment_Type = 'Other'"));
    EXPECT_THROW(run(day(), true), Error);
    EXPECT_EQ(rows("Closeout_Totals"), 5);
    EXPECT_EQ(rows("Closeout_SubTotals"), 1);
    // The counted amount is the part that could not be computed again from the main database, so
    // it shows that the old row itself came back.
    EXPECT_EQ(total(day(), "Check", "Tot_Count"), money(40));
}

// Neither month 13 nor day 45 exists. The result is empty, which differs from the answer No, where
// a result is returned with recalculated false.
TEST_F(CloseoutTest, AnInvalidDateIsToldAndNothingIsWritten)
{
    EXPECT_FALSE(processCloseout(w.ui, w.main(), *closeout, 7, QStringLiteral("13/45/2024"), 3, 12));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Transaction Date"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Register Closeout"));
    EXPECT_EQ(rows("Closeout_Totals"), 0);
}

// Only columns 1 (drawer) and 4 (count) accept input; columns 3 and 5 are derived from them. Here
// the total is 100.00 + 250.25 = 350.25, and over/short is the count less that total, 349.00 -
// 350.25 = -1.25, shown in parentheses.
TEST_F(CloseoutTest, TheGridShowsTotalAndOverShortAndStoresDrawerAndCount)
{
    payment(1, 250.25, "CASH");
    run(day());
    CloseoutTotalsModel model(*closeout, w.ui);
    model.load(id(day()), day());
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Cash"));
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("100")));
    EXPECT_TRUE(model.setData(model.index(0, 4), QStringLiteral("349.00")));
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), QStringLiteral("$350.25"));
    EXPECT_EQ(model.data(model.index(0, 5)).toString(), QStringLiteral("($1.25)"));
    EXPECT_EQ(model.totalAt(0).overShort(), money(-1.25));
    for (int column : {0, 2, 3, 5})
        EXPECT_FALSE(model.flags(model.index(0, column)) & Qt::ItemIsEditable) << column;
    // Reading the rows again proves that the edits went to the database and were not just held in
    // the model.
    model.reload();
    EXPECT_EQ(model.totalAt(0).drawer, money(100));
    EXPECT_EQ(model.totalAt(0).count, money(349));
}

// ---- Cash calculator

TEST_F(CloseoutTest, TheCashCalculatorTotalsSavesFourteenRowsAndShowsThemAgain)
{
    run(day());
    const CalculatorInput input{id(day()), kDay, QStringLiteral("03/05/2024 | Lane: 03 | User: O'Neil [12]"),
                                QStringLiteral("Cash")};
    {
        // The inner block destroys this window before the second one opens, so whatever the second
        // one shows must come from the saved rows.
        POS_CashoutCash window(*w.session, *closeout, input);
        // Most boxes take a number of pieces, but box 12 takes an amount. Three 20s make 60.00,
        // two of box 8 make 0.50 and the rolled money adds 10.00, which gives 70.50. Text that is
        // no number counts as zero.
        window.Text1[2]->setText(QStringLiteral("3"));
        window.Text1[8]->setText(QStringLiteral("2"));
        window.Text1[12]->setText(QStringLiteral("10.00"));
        window.Text1[0]->setText(QStringLiteral("abc"));
        window.Command3->click();
        EXPECT_EQ(window.Label3->text(), QStringLiteral("$70.50"));
        // The seventeen formulas are the heading, the fourteen boxes, an empty line and the total,
        // so box n is found at f[n + 1]. An apostrophe is dropped from the heading because the
        // formula text is itself enclosed in apostrophes. Boxes missing from the list are treated
        // as blank, hence a total of 60.00.
        const QStringList f = cashSummaryFormulas(input.heading, {QString(), QString(), QStringLiteral("3")});
        ASSERT_EQ(f.size(), 17);
        EXPECT_EQ(f[0], QStringLiteral(
                            "l01='POS Cashout CASH SUMMARY for 03/05/2024 | Lane: 03 | User: ONeil [12]'"));
        EXPECT_EQ(f[3], QStringLiteral("l04='20s - 3'"));
        EXPECT_EQ(f[13], QStringLiteral("l14='Rolled - '"));
        EXPECT_EQ(f[15], QStringLiteral("l16=''"));
        EXPECT_EQ(f[16], QStringLiteral("l17='TOTAL CASH: $60.00'"));
        window.Command4->click(); // prints what is typed, saves nothing
        ASSERT_EQ(w.printers.jobs().size(), 1u);
        EXPECT_EQ(w.printers.jobs()[0].kind, QStringLiteral("preview"));
        EXPECT_EQ(rows("Closeout_SubTotals"), 0);
        // The save is confirmed first: No leaves saved() empty, and Yes writes the rows and makes
        // the total available to the caller.
        w.ui.answer(Answer::No);
        window.Command1->click();
        EXPECT_FALSE(window.saved());
        w.ui.answer(Answer::Yes);
        window.Command1->click();
        ASSERT_TRUE(window.saved());
        EXPECT_EQ(*window.saved(), money(70.5));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Register Closeout - Cash Calculator"));
    }
    const auto saved =
        closeout->rows(QStringLiteral("SELECT Reference, Amount, Count FROM Closeout_SubTotals "
                                      "WHERE Payment_Type = 'Cash' ORDER BY Count"));
    ASSERT_EQ(saved.size(), 14u);
    // The reference is the box number in two digits, which ties each saved row to its box when the
    // window is opened again.
    EXPECT_EQ(saved[0].value(QStringLiteral("Reference")).toString(), QStringLiteral("00"));
    EXPECT_EQ(saved[13].value(QStringLiteral("Reference")).toString(), QStringLiteral("13"));
    EXPECT_EQ(Currency::fromVariant(saved[0].value(QStringLiteral("Amount"))), Currency()); // "abc"
    EXPECT_EQ(Currency::fromVariant(saved[12].value(QStringLiteral("Amount"))), money(10));

    POS_CashoutCash again(*w.session, *closeout, input);
    EXPECT_EQ(again.Text1[2]->text(), QStringLiteral("3"));
    // Boxes are filled from stored values, not from the typed text: "10.00" returns as "10", and
    // the zero saved for "abc" returns as a blank box.
    EXPECT_EQ(again.Text1[12]->text(), QStringLiteral("10"));
    EXPECT_EQ(again.Text1[0]->text(), QString());
    EXPECT_EQ(again.Label3->text(), QStringLiteral("$70.50"));
}

// ---- Check confirmation

TEST_F(CloseoutTest, TheConfirmationTotalsFromTheAmountsAndSavesTheMarks)
{
    payment(0, 25, "101");
    payment(0, 40, "102");
    payment(0, 100, "103");
    payment(4, 500, "BANK", 9); // listed, counted in neither total
    payment(0, 1250000, "104");
    run(day());
    POS_CashoutChecks window(w.ui, *closeout, {id(day()), kDay, {}, QStringLiteral("Check")});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Check Confirmation"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("TOTAL Check:"));
    // The list order is not the order of logging: the bank slip was logged before check 104 but
    // stands last. The row numbers used for selecting below depend on this.
    ASSERT_EQ(window.List1->count(), 5);
    // Amounts are right-aligned to eleven characters so that the references line up. A longer one,
    // such as the 13 characters of $1,250,000.00, is shown in full and pushes its reference to the
    // right.
    EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("     $25.00  Reference: 101"));
    EXPECT_EQ(window.List1->item(3)->text(), QStringLiteral("$1,250,000.00  Reference: 104"));
    EXPECT_EQ(window.List1->item(4)->text(), QStringLiteral("    $500.00  Reference: BANK*AR"));
    // 25 + 40 + 100 + 1,250,000, without the 500.00 from the bank. Unlike the list lines, this
    // label has no thousands separators.
    EXPECT_EQ(window.Label2->text(), QStringLiteral("$1250165.00"));
    window.List1->item(1)->setSelected(true);
    // Marking the bank slip does not move the confirmed total, which stays at the 40.00 of check
    // 102.
    window.List1->item(4)->setSelected(true);
    EXPECT_EQ(window.Label4->text(), QStringLiteral("$40.00"));
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    ASSERT_TRUE(window.saved());
    EXPECT_EQ(*window.saved(), money(40));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Register Closeout - Check Confirmation"));
    QStringList confirmed;
    for (const CloseoutItem& item : closeoutItems(*closeout, id(day()), QStringLiteral("Check")))
        if (item.confirmed) confirmed << item.reference;
    // The mark is saved for every selected slip, including the bank one that counts in neither
    // total.
    EXPECT_EQ(confirmed, (QStringList{QStringLiteral("102"), QStringLiteral("BANK*AR")}));
}

TEST_F(CloseoutTest, ThreeChecksWithTheSecondMarkedShowBothTotals)
{
    payment(0, 25, "101");
    payment(0, 40, "102");
    payment(0, 100, "103");
    run(day());
    POS_CashoutChecks window(w.ui, *closeout, {id(day()), kDay, {}, QStringLiteral("Check")});
    window.List1->item(1)->setSelected(true);
    EXPECT_EQ(window.Label2->text(), QStringLiteral("$165.00"));
    EXPECT_EQ(window.Label4->text(), QStringLiteral("$40.00"));
    // Cancel answered Yes leaves every mark as it was.
    w.ui.answer(Answer::Yes);
    // Selections live only in the window until they are saved, so leaving it has nothing to undo
    // in the database.
    window.Command2->click();
    EXPECT_FALSE(window.saved());
    for (const CloseoutItem& item : closeoutItems(*closeout, id(day()), QStringLiteral("Check")))
        EXPECT_FALSE(item.confirmed) << item.reference.toStdString();
}

// A reference starting with "cash*ar" or "bank*ar", in any letter case and with anything after it,
// is left out of the totals. A bare "*AR" counts and gets an explanation in the list. For display
// the reference is trimmed and cut to ten characters, so the eleven digits of the last case lose
// their final 1.
TEST_F(CloseoutTest, SlipsOnAccountAreMarkedAndBankOrCashOnesCountNowhere)
{
    const struct {
        const char* reference;
        const char* listed;
        bool counts;
    } cases[] = {{"*AR", "     $10.00  Reference: *AR (Rec'd On Account)", true},
                 {"cash*ar", "     $10.00  Reference: cash*ar", false},
                 {"Bank*AR77", "     $10.00  Reference: Bank*AR77", false},
                 {"  12345678901  ", "     $10.00  Reference: 1234567890", true}};
    for (const auto& c : cases) {
        const CloseoutItem item{QString::fromLatin1(c.reference), money(10), 1, false};
        EXPECT_EQ(itemEntryText(item), QString::fromLatin1(c.listed)) << c.reference;
        EXPECT_EQ(countsInTotals(item), c.counts) << c.reference;
    }
}

// ---- Report and purge

TEST_F(CloseoutTest, TheReportHeadingAndFormulasFollowTheChoices)
{
    EXPECT_EQ(closeoutHeading(kDay, closeoutLaneText(QStringLiteral("All Lanes")),
                              closeoutUserText(QStringLiteral("All Users"), true)),
              QStringLiteral("Date : 03/05/2024  Lane: ALL   User: ALL"));
    EXPECT_EQ(closeoutLaneText(QStringLiteral("03")), QStringLiteral("Lane: 3"));
    // Here the apostrophe is doubled, whereas the cash summary heading drops it.
    EXPECT_EQ(closeoutUserText(QStringLiteral("O'Neil [12]"), false), QStringLiteral("User: O''Neil [12]"));

    // Without processed totals there is no report to describe, so the result is empty; the window
    // turns this into a message.
    EXPECT_FALSE(closeoutReport(*closeout, id(day()), QStringLiteral("H"), true));
    payment(1, 250.25, "CASH");
    payment(0, 30, "1001");
    run(day());
    setCountedAmount(*closeout, id(day()), QStringLiteral("Check"), money(29.5));
    const auto detail = closeoutReport(*closeout, id(day()), QStringLiteral("H"), true);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->file, closeoutDetailReport());
    EXPECT_EQ(detail->selection, QStringLiteral("{Closeout_Subtotals.Closeout_ID} ='") + id(day()) + "'");
    // The formulas mix two sources: cash_payments is the logged 250.25 although no cash was
    // counted, while check_payments is the counted 29.5 and not the logged 30.
    EXPECT_EQ(detail->formulas,
              (QStringList{QStringLiteral("selectionText='H'"), QStringLiteral("cash_drawer=0"),
                           QStringLiteral("cash_payments=250.25"), QStringLiteral("check_drawer=0"),
                           QStringLiteral("check_payments=29.5"), QStringLiteral("credit_drawer=0"),
                           QStringLiteral("credit_payments=0"), QStringLiteral("other_drawer=0"),
                           QStringLiteral("other_payments=0"), QStringLiteral("onAccount=0")}));
    const auto summary = closeoutReport(*closeout, id(day()), QStringLiteral("H"), false);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->file, closeoutSummaryReport());
    EXPECT_EQ(summary->selection, QStringLiteral("{Closeout_Totals.Closeout_ID} ='") + id(day()) + "'");
    EXPECT_EQ(summary->formulas.size(), 10);
    // The summary uses only the heading. The other nine entries are blank but still present, so
    // both reports pass ten formulas.
    EXPECT_EQ(summary->formulas.mid(1), QStringList(9, QString()));
}

// Sets up three days for two workstations. Six close-outs of five rows make 30 totals, and the
// three of workstation 7 add fourteen cash rows each, 42 in all. The purge tests rely on these
// numbers.
class PurgeTest : public CloseoutTest
{
protected:
    void SetUp() override
    {
        CloseoutTest::SetUp();
        // Two workstations' close-outs of three days, one with its cash counts.
        for (const QDate& d : {kDay.addDays(-3), kDay, kDay.addDays(1)}) {
            const CloseoutSelection s{d, 3, 12};
            writeCloseout(w.main(), *closeout, closeoutId(2, s), s, false);
            writeCloseout(w.main(), *closeout, closeoutId(7, s), s, false);
            saveCashCounts(*closeout, closeoutId(7, s), d, {});
        }
    }
};

// The limit is inclusive and applies to all workstations. Only the day after kDay survives, with 2
// x 5 totals and the 14 cash rows of workstation 7.
TEST_F(PurgeTest, EveryCloseoutUpToTheDayGoes)
{
    purgeCloseouts(*closeout, kDay);
    EXPECT_EQ(rows("Closeout_Totals"), 10);
    EXPECT_EQ(rows("Closeout_SubTotals"), 14);
    EXPECT_EQ(closeout
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM Closeout_Totals WHERE Closeout_Date <= :d"),
                           {{QStringLiteral(":d"), kDay}})
                  .toInt(),
              0);
}

// Both tables are emptied in one transaction. If the totals were deleted on their own, the
// sub-totals left behind would belong to no close-out.
TEST_F(PurgeTest, AFailureOnTheSecondDeleteLeavesBothTables)
{
    test::failWrites(*closeout, QStringLiteral("Closeout_SubTotals"), QStringLiteral("DELETE"),
                     QStringLiteral("OLD.Count >= 0"));
    EXPECT_THROW(purgeCloseouts(*closeout, kDay), Error);
    EXPECT_EQ(rows("Closeout_Totals"), 30);
    EXPECT_EQ(rows("Closeout_SubTotals"), 42);
}

// ---- The window

class CloseoutWindowTest : public CloseoutTest
{
protected:
    void process(POS_CashOut& window, const char* date = "03/05/2024")
    {
        window.Text3->setText(QString::fromLatin1(date));
        window.Command1->click();
    }
};

// What the grid shows is valid only for the selection it was processed for. Any new choice
// therefore hides it and disables printing and detail until the next run, so that old totals
// cannot be printed under a new heading.
TEST_F(CloseoutWindowTest, ARunShowsTheGridAndAChangeOfSelectionHidesIt)
{
    POS_CashOut window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("POS - Register Closeout"));
    EXPECT_EQ(window.Combo2->currentText(), QStringLiteral("All Lanes"));
    EXPECT_EQ(window.Combo3->currentText(), QStringLiteral("All Users"));
    EXPECT_TRUE(window.Option1->isChecked());
    EXPECT_FALSE(window.Command2->isEnabled());
    process(window);
    EXPECT_EQ(window.closeoutID(), QStringLiteral("007202403059999999999"));
    EXPECT_FALSE(window.Frame2->isHidden());
    EXPECT_TRUE(window.Command2->isEnabled());
    EXPECT_TRUE(window.mnuDetail->isEnabled());
    EXPECT_EQ(window.DBGrid1->model()->rowCount(), 5);
    window.Combo2->setCurrentIndex(3);
    EXPECT_FALSE(window.Command2->isEnabled());
    EXPECT_TRUE(window.Frame2->isHidden());
    EXPECT_FALSE(window.mnuDetail->isEnabled());

    process(window, "no date");
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Transaction Date"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Register Closeout"));
}

// The selected grid row decides which calculator opens, and the amount saved there becomes the
// count of that row, on screen and in the database. Without a selected row there is only a
// message.
TEST_F(CloseoutWindowTest, TheDetailEntryHandsTheSelectedTypeToItsCalculator)
{
    POS_CashOut window(*w.session);
    process(window);
    window.mnuDetail->trigger();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please Select Payment Type"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Register Closeout Calculators"));
    window.DBGrid1->selectRow(0);
    QString heading;
    // The handler runs while the window waits for the dialog, so it must be installed before the
    // menu entry is triggered. It answers only the cash calculator and returns 0 for anything
    // else.
    w.ui.onDialog([&](QObject& dialog) {
        auto* cash = qobject_cast<POS_CashoutCash*>(&dialog);
        if (!cash) return 0;
        cash->Text1[0]->setText(QStringLiteral("2"));
        w.ui.answer(Answer::Yes);
        cash->Command1->click();
        return 1;
    });
    window.mnuDetail->trigger();
    // Two pieces in box 0 at 100.00 each.
    EXPECT_EQ(window.totals()->totalAt(0).count, money(200));
    EXPECT_EQ(total({kDay, kAllCloseout, kAllCloseout}, "Cash", "Tot_Count"), money(200));
    // A calculator left without saving changes nothing.
    window.DBGrid1->selectRow(1);
    w.ui.onDialog([](QObject&) { return 0; });
    window.mnuDetail->trigger();
    EXPECT_EQ(window.totals()->totalAt(1).count, Currency());
}

TEST_F(CloseoutWindowTest, PrintAndPurgeTellWhatTheyDid)
{
    POS_CashOut window(*w.session);
    process(window);
    // Removes the totals behind the window's back, so that printing is still enabled but finds
    // nothing to print.
    closeout->execute(QStringLiteral("DELETE FROM Closeout_Totals"));
    window.Command2->click();
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("Totals have not been processed for these selections."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Register Closeout: Process / Print"));

    payment(0, 30, "1001");
    process(window);
    // The default definitions read the close-out database; each run ends in its preview.
    for (QRadioButton* kind : {window.Option1, window.Option2}) {
        kind->setChecked(true);
        // Messages and print jobs pile up, so both are emptied for each report kind; otherwise the
        // single-job check would fail on the second round.
        w.ui.clear();
        w.printers.clearJobs();
        window.Command2->click();
        // The text after << is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages().front().text.toStdString();
        ASSERT_EQ(w.printers.jobs().size(), 1u);
        EXPECT_EQ(w.printers.jobs()[0].kind, QStringLiteral("preview"));
    }
    w.ui.onDialog([](QObject& dialog) {
        auto* prompt = qobject_cast<common::datePrompt*>(&dialog);
        if (!prompt) return 0;
        prompt->Text1->setText(QStringLiteral("03/05/2024"));
        prompt->Command1->click();
        return 1;
    });
    w.ui.answer(Answer::Yes);
    window.mnuPurge->trigger();
    const auto shown = w.ui.messages();
    // The last two messages are the question and the report of success; earlier ones do not matter
    // here, so they are found from the end.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].text, QStringLiteral("Purge entries thru 03/05/2024. Are you sure ?"));
    EXPECT_EQ(shown[shown.size() - 2].title, QStringLiteral("Purge Register Closeout"));
    EXPECT_EQ(shown.back().text, QStringLiteral("Data has been purged thru 03/05/2024."));
    EXPECT_EQ(rows("Closeout_Totals"), 0);
    // The purge may have removed the close-out on display, so the window returns to its
    // unprocessed state.
    EXPECT_TRUE(window.Frame2->isHidden());
    EXPECT_FALSE(window.Command2->isEnabled());
}

// The first run leaves five rows for all lanes. The failing run for lane 03 must add none to them
// and must leave printing disabled, and the failing purge must then leave both tables as they
// were.
TEST_F(CloseoutWindowTest, AFailedRunOrPurgeIsToldUnderItsTitleAndChangesNothing)
{
    POS_CashOut window(*w.session);
    process(window);
    window.Combo2->setCurrentIndex(3); // lane 03: not processed yet
    test::failWrites(*closeout, QStringLiteral("Closeout_Totals"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Payment_Type = 'Other'"));
    process(window);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Register Cloaseout"));
    EXPECT_FALSE(window.Command2->isEnabled());
    EXPECT_EQ(rows("Closeout_Totals"), 5);

    // A refused delete needs a row to delete, and a day without payments has no slips, so the
    // fourteen cash rows are added first.
    saveCashCounts(*closeout, window.closeoutID(), kDay, {});
    test::failWrites(*closeout, QStringLiteral("Closeout_SubTotals"), QStringLiteral("DELETE"),
                     QStringLiteral("1 = 1"));
    w.ui.onDialog([](QObject& dialog) {
        auto* prompt = qobject_cast<common::datePrompt*>(&dialog);
        if (!prompt) return 0;
        // Accepts the prompt with the date it opens with.
        prompt->Command1->click();
        return 1;
    });
    w.ui.answer(Answer::Yes);
    window.mnuPurge->trigger();
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Register Cloaseout - Purge"));
    EXPECT_EQ(rows("Closeout_Totals"), 5);
    EXPECT_EQ(rows("Closeout_SubTotals"), 14);
}

// The window still opens when its database is missing. It reports the error once and disables
// processing and the selection frame, while the purge entry stays enabled.
TEST_F(CloseoutWindowTest, WithoutTheDatabaseOnlyExitAndPurgeRemain)
{
    w.session->settings.registerCloseoutDbPath = w.dataFolder() + QStringLiteral("missing.mdb");
    POS_CashOut window(*w.session);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Register Closeout"));
    EXPECT_TRUE(w.ui.messages()[0].text.startsWith(QLatin1String("3024 ")));
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_FALSE(window.Frame3->isEnabled());
    EXPECT_TRUE(window.mnuPurge->isEnabled());
}

} // namespace
} // namespace kx::counter
