/*
 * Follows customer item promotions from set-up to pricing: the entry checks, the item screen that
 * adds and deletes them, the customer screen that assigns them, and the price engine that takes
 * them off. Two tables carry the state: Inventory_SpecialsX holds a promotion under its item and
 * number, and Cust_SpecialsX ties a customer to such a pair. The helpers promote and assign write
 * to them without asking anything, so that a test can start from a chosen state. Questions are
 * answered from a queue filled beforehand, and a question with no answer waiting counts as No.
 */
#include "customers/ui/CustMain.h"
#include "item_window.h"
#include "items/ui/InvMaint.h"
#include "platform/format.h"
#include "pricing/customer_promotions.h"
#include "pricing/price_engine.h"
#include "pricing/promotion_sources.h"
#include "pricing/ui/customer_promotion_windows.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/grids.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace kx::pricing
{
namespace
{

// Read once at start-up, so the dates built from it agree with one another throughout a run.
const QDate kToday = QDate::currentDate();

QString typed(const QDate& d)
{
    // The form in which the screen's date boxes take and show a date, used here both for input and
    // for expected text.
    return value::formatDate(d, QStringLiteral("mm/dd/yyyy"));
}

ItemPromotionEntry promoEntry(const QString& number, const QString& amount = QStringLiteral("3"))
{
    // With a free number and a numeric amount this entry passes the checks: the cost can stay
    // empty because the last field, the same-as-amount flag, is on, and the spaces around the
    // description are there to be trimmed.
    return {number, QStringLiteral(" HOLIDAY DEAL "), typed(kToday), typed(kToday.addDays(30)), amount, {},
            true};
}

// The item's promotion of the given number, added as the screen adds it.
void promote(db::Database& m, int item, int number, double amount, double cost, const QDate& end = kToday)
{
    // Starts ten days back, and with the default end date today is its last day.
    addItemPromotion(m, item,
                     {number, QStringLiteral("PROMO %1").arg(number), kToday.addDays(-10), end,
                      Currency::fromDouble(amount), Currency::fromDouble(cost)});
}

void assign(db::Database& m, int customer, int item, int number)
{
    // Writes the row with no look at whether the promotion exists, which lets a test tie a
    // customer to one that does not.
    m.insert(QStringLiteral("Cust_SpecialsX"), {{QStringLiteral("C_Number"), customer},
                                                {QStringLiteral("Item_Number"), item},
                                                {QStringLiteral("Promotion_Number"), number}});
}

std::vector<std::pair<int, int>> assignments(db::Database& m)
{
    // The customer number decides the order but is left out of the pairs, so a test with several
    // customers has to give them different items to tell them apart.
    std::vector<std::pair<int, int>> out;
    for (const db::Row& r : m.rows(QStringLiteral("SELECT Item_Number, Promotion_Number FROM Cust_SpecialsX "
                                                  "ORDER BY C_Number, Item_Number, Promotion_Number")))
        out.emplace_back(r.value(QStringLiteral("Item_Number")).toInt(),
                         r.value(QStringLiteral("Promotion_Number")).toInt());
    return out;
}

int count(db::Database& m, const char* table)
{
    // The table name goes into the SQL text itself, because a name cannot be a bound parameter;
    // callers pass fixed literals.
    return m.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
}

// ---- Set-up checks

TEST(ItemPromotions, TheChecksRunInOrderAndTheLastRefusesANumberTheItemHas)
{
    test::TestWorld w;
    promote(w.main(), 100, 5, 1, 1);
    // Takes the entry by value and changes that copy, so a case can spoil one field of an
    // otherwise good entry.
    const auto with = [](ItemPromotionEntry e, auto change) {
        change(e);
        return e;
    };
    // The third text of an EntryProblem names the box that gets the focus; it is empty for a
    // number already on file, where the focus stays put. That check compares values, so 05 meets
    // 5, while the message repeats the number as typed.
    const struct {
        const char* what;
        ItemPromotionEntry entry;
        std::optional<EntryProblem> problem;
    } cases[] = {
        {"no number", promoEntry(QStringLiteral("  ")),
         EntryProblem{"Please enter a promotion number", "Invalid Entry", "Text3"}},
        {"5x", promoEntry(QStringLiteral("5x")),
         EntryProblem{"Please enter a valid promotion number", "Non-Numeric Entry", "Text3"}},
        {"no description",
         with(promoEntry(QStringLiteral("7")), [](auto& e) { e.description = QStringLiteral(" "); }),
         EntryProblem{"Please enter a promotion description", "Invalid Entry", "Text4"}},
        {"no begin date",
         with(promoEntry(QStringLiteral("7")), [](auto& e) { e.beginDate = QStringLiteral("13/45"); }),
         EntryProblem{"Please enter a valid Begin Date", "Invalid Entry", "Text1"}},
        {"no end date", with(promoEntry(QStringLiteral("7")), [](auto& e) { e.endDate.clear(); }),
         EntryProblem{"Please enter a valid Ending Date", "Invalid Entry", "Text2"}},
        {"an amount of letters", promoEntry(QStringLiteral("7"), QStringLiteral("AB")),
         EntryProblem{"Please enter a valid Promotion Amount", "Non-Numeric Entry", "Text5"}},
        {"a cost of letters, read",
         with(promoEntry(QStringLiteral("7")),
              [](auto& e) {
                  e.sameAsAmount = false;
                  e.costAmount = QStringLiteral("XY");
              }),
         EntryProblem{"Please enter a valid Promotion Amount (cost)", "Non-Numeric Entry", "Text6"}},
        {"05 when 5 is on file", promoEntry(QStringLiteral("05")),
         EntryProblem{"Existing Promo: 05 found for this item.", "Invalid Entry - No Duplicates allowed",
                      ""}},
        {"a cost of letters with \"Same as Amt\"",
         with(promoEntry(QStringLiteral("7")), [](auto& e) { e.costAmount = QStringLiteral("XY"); }),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto checked = checkItemPromotion(w.main(), 100, c.entry);
        if (c.problem) {
            ASSERT_TRUE(std::holds_alternative<EntryProblem>(checked));
            EXPECT_EQ(std::get<EntryProblem>(checked), *c.problem);
            continue;
        }
        // Just the last case gets this far: the cost box holds XY, but with the same-as-amount
        // flag on it is not read, and the cost becomes the amount, 3.
        ASSERT_TRUE(std::holds_alternative<ItemPromotion>(checked));
        const ItemPromotion& p = std::get<ItemPromotion>(checked);
        EXPECT_EQ(p.number, 7);
        EXPECT_EQ(p.description, QStringLiteral("HOLIDAY DEAL"));
        EXPECT_EQ(p.costAmount, p.amount);
        EXPECT_EQ(p.amount, Currency::fromDouble(3));
    }
    // Another item may use the number.
    EXPECT_TRUE(std::holds_alternative<ItemPromotion>(checkItemPromotion(w.main(), 200, promoEntry("5"))));
}

// Opens the item's customer promotions from the item screen and runs `body` in them.
void withItemScreen(test::TestWorld& w, int item, const std::function<void(frmSpecialXI&)>& body)
{
    test::withItemWindow<frmSpecialXI>(w, item, "mnuCustPromo", body);
}

TEST(ItemPromotions, TheScreenAddsRowsOfAllUnitsAndRemembersTheLastForThisRun)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA 12OZ"),
                  {{QStringLiteral("Size"), QStringLiteral("12PK")}});
    w.main().insert(QStringLiteral("Promotion_Definitions"),
                    {{QStringLiteral("Promo_Number"), 45},
                     {QStringLiteral("Promo_Description"), QStringLiteral("SPRING DEAL")}});
    // As start-up leaves them.
    Settings& s = w.session->settings;
    s.lastPromoBeginDate = s.lastPromoEndDate = kToday;
    withItemScreen(w, 100, [&](frmSpecialXI& window) {
        EXPECT_EQ(window.windowTitle(),
                  QStringLiteral("Customer Item Promotions - Item Setup  100  COLA 12OZ  12PK"));
        EXPECT_TRUE(window.Check1->isChecked());
        EXPECT_FALSE(window.cmddelete->isEnabled());
        // Nothing has been added in this run yet, so the boxes start with number 0, amounts of 0
        // and the dates put into the settings above.
        window.Command4->click();
        EXPECT_EQ(window.Text3->text(), QStringLiteral("0"));
        EXPECT_EQ(window.Text1->text(), typed(kToday));
        EXPECT_EQ(window.Text2->text(), typed(kToday));
        EXPECT_EQ(window.Text4->text(), QString());
        EXPECT_EQ(window.Text5->text(), QStringLiteral("0"));
        EXPECT_EQ(window.Text6->text(), QStringLiteral("0"));

        // The lookup fills number and description.
        w.ui.onDialog([](QObject& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("promo_lookup"));
            d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            return 1;
        });
        window.Command5->click();
        EXPECT_EQ(window.Text3->text(), QStringLiteral("45"));
        EXPECT_EQ(window.Text4->text(), QStringLiteral("SPRING DEAL"));

        // Typed key by key, so the value passes through the box's own input handling, unlike
        // setText, and three decimals have to be accepted. Clearing first matters, as the keys
        // would otherwise be added to the 0 already there.
        window.Text5->clear();
        QTest::keyClicks(window.Text5, QStringLiteral("1.255"));
        // Check1 is ticked, so these letters must neither stop the add nor reach the row: the cost
        // is stored as 1.255, like the amount.
        window.Text6->setText(QStringLiteral("letters"));
        window.Text2->setText(typed(kToday.addDays(7)));
        window.Command3->click();
        EXPECT_TRUE(w.ui.messages().empty());
        test::saveShot(window, QStringLiteral("frmSpecialXI"));
        const auto row = w.main().first(QStringLiteral("SELECT * FROM Inventory_SpecialsX"));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->value(QStringLiteral("Item_Number")).toInt(), 100);
        EXPECT_EQ(row->value(QStringLiteral("Promotion_Number")).toInt(), 45);
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Promo_Amt")).toDouble(), 1.255);
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Promo_Amt_Cost")).toDouble(), 1.255);
        // No units or percent were entered: the add itself puts in 999999 units and 0 percent.
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Units_On_Promotion")).toDouble(), 999999);
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Promo_Pct")).toDouble(), 0);
        ASSERT_EQ(window.DBGrid1->rowCount(), 1);
        EXPECT_EQ(window.DBGrid1->item(0, 1)->text(), QStringLiteral("45"));
        EXPECT_EQ(window.Text3->text(), QStringLiteral("45")); // the boxes keep their contents

        // The same number again is refused, as typed, and the focus stays.
        window.Text3->setText(QStringLiteral("045"));
        window.Command3->click();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Existing Promo: 045 found for this item."));
        EXPECT_EQ(count(w.main(), "Inventory_SpecialsX"), 1);

        // An edit in the grid goes to the row.
        window.DBGrid1->item(0, 4)->setText(QStringLiteral("SPRING DEAL II"));
        EXPECT_EQ(
            w.main().scalar(QStringLiteral("SELECT Promo_Description FROM Inventory_SpecialsX")).toString(),
            QStringLiteral("SPRING DEAL II"));
    });
    // s refers to the session's own settings, so these checks see what the screen remembered
    // there.
    EXPECT_EQ(s.lastPromoNumber, 45);
    EXPECT_EQ(s.lastPromoEndDate, kToday.addDays(7));
    // The edit to SPRING DEAL II went to the row alone; what is remembered is the description as
    // it was added.
    EXPECT_EQ(s.lastPromoDescription, QStringLiteral("SPRING DEAL"));
    EXPECT_EQ(s.lastPromoCostAmount, Currency::fromDouble(1.255));
    const ItemPromotionEntry last = lastItemPromotion(s);
    EXPECT_EQ(last.amount, QStringLiteral("1.255"));
    EXPECT_EQ(last.beginDate, typed(kToday));
}

TEST(ItemPromotions, DeletingTakesTheAssignmentsAlongAndAsksOnlyForPromotionsCustomersHave)
{
    // Promotion 100/5 has no customers and goes on the first Yes. 100/7 is held by customer 1, so
    // it brings the second question, and a No there spares it alone: 5 stays deleted. Promotion 7
    // of item 200 shares the number but not the item, so its assignment is left in all three
    // cases.
    const struct {
        const char* what;
        std::vector<Answer> answers;
        std::size_t questions;
        std::vector<std::pair<int, int>> promotionsLeft;
        std::vector<std::pair<int, int>> assignmentsLeft;
    } cases[] = {
        {"No at first", {Answer::No}, 1, {{100, 5}, {100, 7}}, {{100, 7}, {200, 7}}},
        {"Yes, then No for the one customers have",
         {Answer::Yes, Answer::No},
         2,
         {{100, 7}},
         {{100, 7}, {200, 7}}},
        {"Yes twice", {Answer::Yes, Answer::Yes}, 2, {}, {{200, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        auto& m = w.main();
        promote(m, 100, 5, 1, 1);
        promote(m, 100, 7, 1, 1);
        promote(m, 200, 7, 1, 1);
        assign(m, 1, 100, 7);
        assign(m, 2, 200, 7);
        // Answers are taken in the order they are queued: the first goes to the general question,
        // the second to the one about promotion 7.
        for (Answer a : c.answers)
            w.ui.answer(a);
        deleteItemPromotions(m, w.ui, {{100, 5}, {100, 7}});
        ASSERT_EQ(w.ui.messages().size(), c.questions);
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("Are you sure that you want to delete these selected items?"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Confirm Customer Item Promo Delete"));
        EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
        if (c.questions > 1) {
            EXPECT_EQ(w.ui.messages()[1].text,
                      QStringLiteral("One or more customers are receiving Promo: 7\r\nDo you still wish to "
                                     "delete this promo?"));
            EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Confirm Promo Delete"));
            EXPECT_EQ(w.ui.messages()[1].defaultAnswer, Answer::No);
        }
        std::vector<std::pair<int, int>> left;
        for (const db::Row& r :
             m.rows(QStringLiteral("SELECT Item_Number, Promotion_Number FROM Inventory_SpecialsX "
                                   "WHERE Item_Number = 100 ORDER BY Promotion_Number")))
            left.emplace_back(r.value(QStringLiteral("Item_Number")).toInt(),
                              r.value(QStringLiteral("Promotion_Number")).toInt());
        EXPECT_EQ(left, c.promotionsLeft);
        EXPECT_EQ(assignments(m), c.assignmentsLeft);
    }
}

TEST(ItemPromotions, TheScreenDeletesTheSelectedRowsAlsoByTheDeleteKey)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"));
    promote(w.main(), 100, 5, 1, 1);
    promote(w.main(), 100, 7, 1, 1);
    withItemScreen(w, 100, [&](frmSpecialXI& window) {
        ASSERT_EQ(window.DBGrid1->rowCount(), 2);
        // Row 1 is promotion 7, which leaves 5 after the delete. Neither promotion has a customer,
        // so one Yes is enough each time.
        window.DBGrid1->selectRow(1);
        EXPECT_TRUE(window.cmddelete->isEnabled());
        window.cmddelete->click(); // unscripted: No
        EXPECT_EQ(count(w.main(), "Inventory_SpecialsX"), 2);
        // A No leaves the selection as it was, so the delete can be tried again; after a delete
        // nothing is selected and the button goes off.
        EXPECT_TRUE(window.cmddelete->isEnabled());
        w.ui.answer(Answer::Yes);
        window.cmddelete->click();
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Promotion_Number FROM Inventory_SpecialsX")).toInt(),
                  5);
        EXPECT_FALSE(window.cmddelete->isEnabled());
        window.DBGrid1->selectRow(0);
        w.ui.answer(Answer::Yes);
        QTest::keyClick(window.DBGrid1, Qt::Key_Delete);
        EXPECT_EQ(count(w.main(), "Inventory_SpecialsX"), 0);
    });
}

// ---- Assignments

TEST(CustomerPromotions, AnotherPromotionOfTheSameItemReplacesTheCustomersOneAfterTheQuestion)
{
    // The first answer is for adding at all, a further one for replacing. In the fourth case 200/7
    // and 300/1 are new and ask nothing; 300/2 then meets the 300/1 added a moment before, asks,
    // and replaces it. A customer thus ends with one promotion for an item, whether the old one
    // was there beforehand or came from the same selection.
    const struct {
        const char* what;
        std::vector<PromotionKey> selected;
        std::vector<Answer> answers;
        std::vector<AssignOutcome> outcomes;
        std::vector<std::pair<int, int>> rows;
    } cases[] = {
        {"7 over 5, Yes", {{100, 7}}, {Answer::Yes, Answer::Yes}, {AssignOutcome::Overwritten}, {{100, 7}}},
        {"7 over 5, No", {{100, 7}}, {Answer::Yes, Answer::No}, {AssignOutcome::Kept}, {{100, 5}}},
        {"No to adding at all", {{100, 7}, {200, 7}}, {Answer::No}, {}, {{100, 5}}},
        {"a new item, then two of one item",
         {{200, 7}, {300, 1}, {300, 2}},
         {Answer::Yes, Answer::Yes},
         {AssignOutcome::Added, AssignOutcome::Added, AssignOutcome::Overwritten},
         {{100, 5}, {200, 7}, {300, 2}}},
        {"the same promotion again asks all the same",
         {{100, 5}},
         {Answer::Yes, Answer::Yes},
         {AssignOutcome::Overwritten},
         {{100, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        auto& m = w.main();
        // Customer 9 starts with promotion 5 of item 100. No promotion is set up in
        // Inventory_SpecialsX, because the assigning under test goes through without one.
        assign(m, 9, 100, 5);
        for (Answer a : c.answers)
            w.ui.answer(a);
        EXPECT_EQ(assignPromotions(m, w.ui, 9, c.selected), c.outcomes);
        EXPECT_EQ(assignments(m), c.rows);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Add selected promo items?"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Confirm Customer Item Promo Add"));
        // The cases with a single outcome are those where item 100 is met again, so exactly two
        // questions come up; in the case with three outcomes the second question is about 300/2.
        if (c.outcomes.size() == 1) {
            ASSERT_EQ(w.ui.messages().size(), 2u);
            EXPECT_EQ(w.ui.messages()[1].text,
                      QStringLiteral(
                          "Existing Item/Promo for this Customer (New Promo=%1)\r\n\r\nOverwrite this promo?")
                          .arg(c.selected[0].number));
            EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Confirm Promo Add"));
            EXPECT_EQ(w.ui.messages()[1].defaultAnswer, Answer::No);
        }
        // The replaced promotion must not linger as an inactive row.
        EXPECT_EQ(
            m.scalar(QStringLiteral("SELECT COUNT(*) FROM Cust_SpecialsX WHERE Promo_Active = 0")).toInt(),
            0);
    }
}

TEST(CustomerPromotions, TheScreenListsLivePromotionsAndAssignsAndRemovesTheSelected)
{
    test::TestWorld w;
    auto& m = w.main();
    test::addCustomer(m, 9, QStringLiteral("CORNER STORE"));
    test::addItem(m, 100, QStringLiteral("ZEBRA CAKES"), {{QStringLiteral("Sequence"), 2}});
    test::addItem(m, 200, QStringLiteral("APPLE PIE"), {{QStringLiteral("Sequence"), 1}});
    promote(m, 100, 5, 1.5, 1, kToday.addDays(-1)); // expired, still listed
    promote(m, 200, 3, 2, 2);
    assign(m, 9, 300, 4); // its promotion does not exist: not listed
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    customers::CustMain screen(*w.session, &registry);
    ASSERT_TRUE(screen.moveTo(9));
    w.ui.onDialog([&](QObject& d) {
        auto& window = dynamic_cast<frmSpecialXC&>(d);
        EXPECT_EQ(window.windowTitle(),
                  QStringLiteral("Customer Item Promotions - Customer Setup  9  CORNER STORE"));
        EXPECT_EQ(window.DBGrid1->rowCount(), 0);
        EXPECT_FALSE(window.cmdAdd->isEnabled());
        EXPECT_FALSE(window.cmddelete->isEnabled());
        EXPECT_EQ(window.DBGrid2->rowCount(), 2);
        // An ASSERT cannot be used in here: it ends in a plain return, and this handler has to
        // return a value. The early return keeps the cell reads below from running on a grid with
        // missing rows.
        if (window.DBGrid2->rowCount() != 2) return 0;
        EXPECT_EQ(window.DBGrid2->item(0, 2)->text(), QStringLiteral("3")); // by promotion number
        EXPECT_EQ(window.DBGrid2->item(1, 1)->text(), QStringLiteral("ZEBRA CAKES"));
        window.Option2->click();
        EXPECT_EQ(window.DBGrid2->item(0, 1)->text(), QStringLiteral("APPLE PIE"));
        window.Option1->click();

        // Both, the second selected first.
        test::addToSelection(window.DBGrid2, 1);
        test::addToSelection(window.DBGrid2, 0);
        EXPECT_TRUE(window.cmdAdd->isEnabled());
        // One Yes will do: customer 9 has nothing yet for item 100 or 200, so no overwrite
        // question follows.
        w.ui.answer(Answer::Yes);
        window.cmdAdd->click();
        // The row for 300/4 stays in the table although the grid leaves it out, so three rows are
        // stored while DBGrid1 shows two.
        EXPECT_EQ(assignments(m), (std::vector<std::pair<int, int>>{{100, 5}, {200, 3}, {300, 4}}));
        EXPECT_FALSE(window.cmdAdd->isEnabled());
        EXPECT_EQ(window.DBGrid1->rowCount(), 2);
        if (window.DBGrid1->rowCount() != 2) return 0;
        EXPECT_EQ(window.DBGrid1->item(0, 2)->text(), QStringLiteral("APPLE PIE")); // by sort number
        EXPECT_EQ(window.DBGrid1->item(1, 3)->text(), QStringLiteral("5"));
        EXPECT_EQ(window.DBGrid1->item(1, 7)->text(), QStringLiteral("1.50"));
        test::saveShot(window, QStringLiteral("frmSpecialXC"));

        window.DBGrid1->selectRow(1);
        window.cmddelete->click(); // unscripted: No
        EXPECT_EQ(assignments(m).size(), 3u);
        w.ui.answer(Answer::Yes);
        window.cmddelete->click();
        EXPECT_EQ(assignments(m), (std::vector<std::pair<int, int>>{{200, 3}, {300, 4}}));
        EXPECT_EQ(window.DBGrid1->rowCount(), 1);
        EXPECT_FALSE(window.cmddelete->isEnabled());
        return 0;
    });
    QAction* entry = screen.findChild<QAction*>(QStringLiteral("mnuPromo"));
    ASSERT_TRUE(entry && entry->isEnabled());
    entry->trigger();
}

// ---- What order pricing makes of them

TEST(CustomerPromotions, AnAssignedPromotionLowersPriceAndCostWithinItsDatesOnly)
{
    // The promotion takes its amount off the price and its cost amount off the cost: 10 - 3 = 7
    // and 6 - 1 = 5. Twelve off would give -2 and -6, and both stop at 0. Today is the promotion's
    // last day and still counts; an invoice dated tomorrow pays the full 10.
    const struct {
        const char* what;
        double amount;
        QString status;
        QDate invoiceDate;
        double price;
        double cost;
    } cases[] = {
        {"3.00 off within the dates", 3.00, {}, kToday, 7.00, 5.00},
        {"after the end", 3.00, {}, kToday.addDays(1), 10.00, 6.00},
        {"more than the price gives 0", 12.00, {}, kToday, 0, 0},
        {"a NOP customer gets none", 3.00, QStringLiteral("NOP"), kToday, 10.00, 6.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        auto& m = w.main();
        promote(m, 100, 5, c.amount, c.amount == 3.00 ? 1.00 : 12.00);
        assign(m, 7, 100, 5);
        CustomerPricing customer;
        customer.customer.C_Number = 7;
        customer.customer.C_Status = c.status;
        PriceItem item;
        item.Item_Number = 100;
        item.setPriceField(1, 10.00);
        PriceInput in;
        in.nQty = 50;
        in.item = &item;
        in.customer = &customer;
        in.invoiceDate = c.invoiceDate;
        in.wsCost = in.wsNet = Currency::fromDouble(6);
        // The invoice date is not passed here, so it is getPrice that decides whether the
        // promotion is in force, from in.invoiceDate.
        in.promotions = loadLinePromotions(m, customer.customer, 100);
        const PriceResult r = PriceEngine(PriceEngine::Rules{}).getPrice(in);
        EXPECT_EQ(r.wsPrice, Currency::fromDouble(c.price));
        EXPECT_EQ(r.wsCost, Currency::fromDouble(c.cost));
    }
}

TEST(CustomerPromotions, ANumberUsedAgainAfterADeleteStartsWithoutTheOldCustomers)
{
    test::TestWorld w;
    auto& m = w.main();
    promote(m, 100, 5, 3, 3);
    assign(m, 7, 100, 5);
    PricingCustomer customer;
    customer.C_Number = 7;
    ASSERT_TRUE(loadLinePromotions(m, customer, 100).customerPromotion);
    // Two answers, one for the delete itself and one because customer 7 still has the promotion.
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Yes);
    deleteItemPromotions(m, w.ui, {{100, 5}});
    promote(m, 100, 5, 4, 4);
    // An assignment knows its promotion just by item and number. Had the row of customer 7
    // outlived the delete, it would match the new promotion 5, and the customer would get 4 off
    // without having been given it.
    EXPECT_FALSE(loadLinePromotions(m, customer, 100).customerPromotion);
    EXPECT_EQ(count(m, "Cust_SpecialsX"), 0);
}

} // namespace
} // namespace kx::pricing
