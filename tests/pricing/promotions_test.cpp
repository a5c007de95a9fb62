#include "item_window.h"
#include "items/ui/InvMaint.h"
#include "platform/format.h"
#include "pricing/price_engine.h"
#include "pricing/promotion_sources.h"
#include "pricing/promotions.h"
#include "pricing/ui/pricing_windows.h"
#include "pricing/ui/promotion_windows.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx::pricing
{
namespace
{

const QDate today = QDate::currentDate();

QString typedDate(const QDate& d)
{
    return value::formatDate(d, QStringLiteral("mm/dd/yyyy"));
}

PromoSetupEntry entry(const QString& price)
{
    PromoSetupEntry e;
    e.startDate = e.endDate = typedDate(today);
    e.price = price;
    return e;
}

void definePromotion(db::Database& m, int number, const QString& description)
{
    m.insert(QStringLiteral("Promotion_Definitions"),
             {{QStringLiteral("Promo_Number"), number}, {QStringLiteral("Promo_Description"), description}});
}

// ---- The set-up's checks and its result

TEST(PromoSetup, ChecksRunInOrderAndTheTermsComeOutRoundedAndPositive)
{
    const struct {
        const char* what;
        PromoSetupEntry entry;
        std::optional<EntryProblem> problem;
        double price;
        int quantity;
    } cases[] = {
        {"nothing typed", entry({}), EntryProblem{"Invalid Price Entry", "Non-numeric data", "Text1"}, 0, 0},
        {"no starting date first",
         [] {
             auto e = entry({});
             e.startDate = QStringLiteral("13/45/2026");
             return e;
         }(),
         EntryProblem{"Invalid Starting Date", "Invalid data", "Text2"}, 0, 0},
        {"an ending date of yesterday",
         [] {
             auto e = entry(QStringLiteral("1"));
             e.endDate = typedDate(today.addDays(-1));
             return e;
         }(),
         EntryProblem{"Ending Date < Today's Date", "Invalid data", "Text3"}, 0, 0},
        {"a limit that is no number",
         [] {
             auto e = entry(QStringLiteral("1"));
             e.unlimited = false;
             e.quantity = QStringLiteral("ten");
             return e;
         }(),
         EntryProblem{"Invalid Quantity Entry", "Non-numeric data", "Text4"}, 0, 0},
        {"-2.345 rounds away from zero and turns positive", entry(QStringLiteral("-2.345")), std::nullopt,
         2.35, 0},
        {"2.344", entry(QStringLiteral("2.344")), std::nullopt, 2.34, 0},
        {"unlimited ignores the limit box",
         [] {
             auto e = entry(QStringLiteral("1"));
             e.quantity = QStringLiteral("abc");
             return e;
         }(),
         std::nullopt, 1, 0},
        {"a negative limit is taken",
         [] {
             auto e = entry(QStringLiteral("1"));
             e.unlimited = false;
             e.quantity = QStringLiteral("-5");
             return e;
         }(),
         std::nullopt, 1, -5},
        {"a start after the end passes",
         [] {
             auto e = entry(QStringLiteral("1"));
             e.startDate = typedDate(today.addDays(9));
             return e;
         }(),
         std::nullopt, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto checked = checkPromoSetup(c.entry, today);
        if (c.problem) {
            ASSERT_TRUE(std::holds_alternative<EntryProblem>(checked));
            EXPECT_EQ(std::get<EntryProblem>(checked), *c.problem);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PromoSetup>(checked));
        const PromoSetup& s = std::get<PromoSetup>(checked);
        EXPECT_DOUBLE_EQ(s.spPrice, c.price);
        EXPECT_EQ(s.spQty, c.quantity);
        EXPECT_EQ(s.unlimitedQ, c.entry.unlimited);
    }
}

TEST(PromoSetup, TheDialogAsksBeforeItAnswersAndTellsACancel)
{
    test::TestWorld w;
    // OK at once: the price is missing and the dialog stays.
    promoSetup first(*w.session, {QStringLiteral("INVPROMO"), true});
    EXPECT_TRUE(first.Check1->isChecked());
    EXPECT_TRUE(first.Check4->isChecked());
    EXPECT_EQ(first.Text2->text(), typedDate(today));
    EXPECT_TRUE(first.Combo5->isHidden()); // no definitions
    EXPECT_TRUE(first.Label6->isHidden());
    first.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Price Entry"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Non-numeric data"));
    EXPECT_FALSE(first.result());

    // 1.5 with the defaults: a one-day unlimited special for today.
    w.ui.clear();
    QTest::keyClicks(first.Text1, QStringLiteral("1.5"));
    w.ui.answer(Answer::Yes);
    first.Command1->click();
    EXPECT_EQ(w.ui.messages().at(0).text, QStringLiteral("Are you sure ?"));
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Create Promotion"));
    const PromoSetup expected{today, today, 1.5, true, 0, true, {}, 0};
    EXPECT_EQ(first.result(), expected);

    // No: told, and nothing answered.
    w.ui.clear();
    promoSetup second(*w.session, {QStringLiteral("INVPROMO"), false});
    second.Text1->setText(QStringLiteral("1.5"));
    w.ui.answer(Answer::No);
    second.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Operation cancelled by operator"));
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Create Promotion"));
    EXPECT_FALSE(second.result());
}

TEST(PromoSetup, AChosenPromotionIsTrackedAndFillsAnEmptyMessage)
{
    test::TestWorld w;
    definePromotion(w.main(), 77, QStringLiteral("SPRING TRADE SHOW FOR ALL STOR"));
    definePromotion(w.main(), 5, QStringLiteral("ANNIVERSARY"));
    promoSetup dialog(*w.session, {QStringLiteral("INVPROMO"), false});
    ASSERT_EQ(dialog.Combo5->count(), 3);
    EXPECT_EQ(dialog.Combo5->itemText(0), QStringLiteral("Select Promotion (for tracking)"));
    EXPECT_EQ(dialog.Combo5->itemText(1), QStringLiteral("ANNIVERSARY: 5"));
    EXPECT_FALSE(dialog.Combo5->isHidden());
    dialog.Combo5->setCurrentIndex(2);
    emit dialog.Combo5->activated(2);
    EXPECT_EQ(dialog.Text5->text(), QStringLiteral("SPRING TRADE SHOW FOR ALL ST")); // 28 characters
    dialog.Text5->setText(QStringLiteral("MY OWN"));
    dialog.Combo5->setCurrentIndex(1);
    emit dialog.Combo5->activated(1);
    EXPECT_EQ(dialog.Text5->text(), QStringLiteral("MY OWN"));
    dialog.Text1->setText(QStringLiteral("2"));
    w.ui.answer(Answer::Yes);
    dialog.Command1->click();
    ASSERT_TRUE(dialog.result());
    EXPECT_EQ(dialog.result()->spPromo, 5);
    EXPECT_EQ(dialog.result()->spMess, QStringLiteral("MY OWN"));
}

// ---- Item specials

int specialRows(test::TestWorld& w, int item)
{
    return w.main()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Specials WHERE Item_Number = :i"),
                {{QStringLiteral(":i"), item}})
        .toInt();
}

// Opens the item's specials from the item screen and runs `body` in them.
void withItemSpecials(test::TestWorld& w, int item, const std::function<void(InvPromo&)>& body)
{
    test::withItemWindow<InvPromo>(w, item, "mnuPromo", body);
}

TEST(ItemSpecials, ASpecialIsAddedThroughTheSetUpAndTheButtonsFollowTheRows)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA 12OZ"),
                  {{QStringLiteral("Size"), QStringLiteral("12PK")}});
    definePromotion(w.main(), 31, QStringLiteral("NOVEMBER"));
    w.session->settings.promoSubtractDefault = true;
    withItemSpecials(w, 100, [&](InvPromo& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Promotional Pricing for: 100 COLA 12OZ 12PK"));
        EXPECT_TRUE(window.DBGrid1->isColumnHidden(0));
        EXPECT_TRUE(window.cmdAddNew->isEnabled());
        EXPECT_FALSE(window.cmdDelete->isEnabled());
        // A cancelled set-up writes nothing.
        w.ui.onDialog([](QObject&) { return 0; });
        window.cmdAddNew->click();
        EXPECT_EQ(specialRows(w, 100), 0);

        w.ui.onDialog([&](QObject& d) {
            auto& setup = dynamic_cast<promoSetup&>(d);
            EXPECT_TRUE(setup.Check1->isChecked()); // promoSubtractDefault
            setup.Text1->setText(QStringLiteral("0.50"));
            setup.Text5->setText(QStringLiteral("=2 November Promotion"));
            setup.Check4->setChecked(false);
            setup.Text4->setText(QStringLiteral("10"));
            w.ui.answer(Answer::Yes);
            setup.Command1->click();
            return 1;
        });
        window.cmdAddNew->click();
        const auto row = w.main().first(QStringLiteral("SELECT * FROM Inventory_Specials"));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->value(QStringLiteral("Item_Number")).toInt(), 100);
        EXPECT_EQ(row->value(QStringLiteral("Units_Limit")).toInt(), 10);
        EXPECT_EQ(row->value(QStringLiteral("Subtract_From_List")).toInt(), -1);
        EXPECT_EQ(row->value(QStringLiteral("Promo_Money")).toInt(), 0); // none chosen
        EXPECT_EQ(row->value(QStringLiteral("Special_Message")).toString(),
                  QStringLiteral("=2 November Promotion"));
        EXPECT_FALSE(window.cmdAddNew->isEnabled());
        EXPECT_TRUE(window.cmdDelete->isEnabled());
        ASSERT_EQ(window.DBGrid1->rowCount(), 1);
        EXPECT_EQ(window.DBGrid1->item(0, 3)->text(), QStringLiteral("0.50"));
        EXPECT_EQ(window.DBGrid1->item(0, 5)->text(), QStringLiteral("No"));

        // The definitions can be looked at; the title stays.
        w.ui.onDialog([](QObject& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("promo_lookup"));
            return 0;
        });
        window.mnuView->trigger();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Promotional Pricing for: 100 COLA 12OZ 12PK"));

        // The grid's own deletion: the buttons follow the rows.
        window.DBGrid1->selectRow(0);
        QTest::keyClick(window.DBGrid1, Qt::Key_Delete);
        EXPECT_EQ(specialRows(w, 100), 0);
        EXPECT_TRUE(window.cmdAddNew->isEnabled());
        EXPECT_FALSE(window.cmdDelete->isEnabled());
    });
}

TEST(ItemSpecials, DeletingAsksMoreOfACurrentSpecial)
{
    const struct {
        const char* what;
        QDate end;
        const char* question;
    } cases[] = {
        {"ending today", today,
         "This promotion is still a current promotion.\r\nAre you sure that you want to delete this "
         "promotion?"},
        {"ended yesterday", today.addDays(-1), "Are you sure that you want to delete this promotion?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        test::addItem(w.main(), 100, QStringLiteral("COLA"));
        w.main().insert(QStringLiteral("Inventory_Specials"),
                        {{QStringLiteral("Item_Number"), 100},
                         {QStringLiteral("Start_Date"), today.addDays(-5).toString(Qt::ISODate)},
                         {QStringLiteral("End_Date"), c.end.toString(Qt::ISODate)}});
        withItemSpecials(w, 100, [&](InvPromo& window) {
            EXPECT_FALSE(window.cmdAddNew->isEnabled());
            window.cmdDelete->click(); // unscripted: No
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.question));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Confirm Delete"));
            EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
            EXPECT_EQ(specialRows(w, 100), 1);
            w.ui.answer(Answer::Yes);
            window.cmdDelete->click();
            EXPECT_EQ(specialRows(w, 100), 0);
            EXPECT_TRUE(window.cmdAddNew->isEnabled());
        });
    }
}

TEST(ItemSpecials, APromoNumberCellTakesOnlyANumber)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"));
    w.main().insert(QStringLiteral("Inventory_Specials"),
                    {{QStringLiteral("Item_Number"), 100}, {QStringLiteral("Promo_Money"), 7}});
    withItemSpecials(w, 100, [&](InvPromo& window) {
        const int promo = 7;
        ASSERT_EQ(window.DBGrid1->horizontalHeaderItem(promo)->text(), QStringLiteral("Promo Number"));
        for (const char* refused : {"12X", ""}) {
            w.ui.clear();
            window.DBGrid1->item(0, promo)->setText(QString::fromLatin1(refused));
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Non-numeric Entry."));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
            EXPECT_EQ(window.DBGrid1->item(0, promo)->text(), QStringLiteral("7"));
        }
        window.DBGrid1->item(0, promo)->setText(QStringLiteral("12"));
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Promo_Money FROM Inventory_Specials")).toInt(), 12);
    });
}

TEST(ItemSpecials, AMarkdownForItemsThatHaveASpecialOverwritesOnlyAfterYes)
{
    test::TestWorld w;
    for (int item : {100, 200})
        w.main().insert(QStringLiteral("Inventory_Specials"),
                        {{QStringLiteral("Item_Number"), item}, {QStringLiteral("Price"), 9}});
    PromoSetup setup{
        QDate(2026, 12, 1), QDate(2026, 12, 24), 1.25, false, 0, true, QStringLiteral("XMAS"), 4};
    w.ui.answer(Answer::Yes); // item 100
    w.ui.answer(Answer::No);  // item 200
    const auto outcomes = addMarkdown(w.main(), w.ui, {100, 200, 300}, setup);
    EXPECT_EQ(outcomes, (std::vector<MarkdownOutcome>{MarkdownOutcome::Overwritten, MarkdownOutcome::Kept,
                                                      MarkdownOutcome::Added}));
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("A markdown is already set up for item: 100\rDo you wish "
                             "to over-write with this new markdown ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Existing Markdown"));
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
    std::vector<double> prices;
    for (const db::Row& r :
         w.main().rows(QStringLiteral("SELECT Price FROM Inventory_Specials ORDER BY Item_Number")))
        prices.push_back(r.value(QStringLiteral("Price")).toDouble());
    EXPECT_EQ(prices, (std::vector<double>{1.25, 9, 1.25}));
    EXPECT_EQ(markdownSummary(setup, 2),
              QStringLiteral("12/1/2026 thru 12/24/2026 : 1.25: Records added or modified = 2"));
}

// ---- The price engine reading the specials

TEST(ItemSpecials, TheEngineAppliesASpecialByLevelStatusAndUnitsLeft)
{
    const struct {
        const char* what;
        QString message;
        int level;
        QString status;
        bool applies;
        QString lineMessage;
    } cases[] = {
        {"=2 for a level-2 customer",
         QStringLiteral("=2 November Promotion"),
         2,
         {},
         true,
         QStringLiteral("November Promotion")},
        {"=2 for a level-3 customer", QStringLiteral("=2 November Promotion"), 3, {}, false, {}},
        {"=A restricts nothing", QStringLiteral("=A Deal"), 3, {}, true, QStringLiteral("=A Deal")},
        {"a NOP customer", QStringLiteral("Deal"), 0, QStringLiteral("NOP"), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        const PromoSetup setup{today, today, 3.00, false, 10, false, c.message, 31};
        addMarkdown(w.main(), w.ui, {100}, setup);
        CustomerPricing customer;
        customer.customer.C_Number = 7;
        customer.customer.C_Class = c.level;
        customer.customer.C_Status = c.status;
        PriceItem item;
        item.Item_Number = 100;
        item.setPriceField(1, 5.00);
        const auto priceLine = [&](double quantity) {
            PriceInput in;
            in.nQty = quantity;
            in.item = &item;
            in.customer = &customer;
            in.invoiceDate = today;
            in.promotions = loadLinePromotions(w.main(), customer.customer, 100);
            return PriceEngine(PriceEngine::Rules{}).getPrice(in);
        };
        PriceResult r = priceLine(10);
        EXPECT_EQ(r.wsPrice, Currency::fromDouble(c.applies ? 3.00 : 5.00));
        EXPECT_EQ(r.specialPromoNumber, c.applies ? 31 : 0);
        if (c.applies) { EXPECT_EQ(r.spMessage, c.lineMessage); }
        if (!c.applies) continue;
        // A limit of 10 serves a line of 10, then none.
        ASSERT_TRUE(r.specialUnits);
        countDownSpecialUnits(w.main(), *r.specialUnits);
        r = priceLine(1);
        EXPECT_EQ(r.wsPrice, Currency::fromDouble(5.00));
        EXPECT_FALSE(r.specialUnits);
    }
}

} // namespace
} // namespace kx::pricing
