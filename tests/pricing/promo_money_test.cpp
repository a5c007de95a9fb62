#include "item_window.h"
#include "items/ui/InvMaint.h"
#include "platform/format.h"
#include "pricing/promo_money.h"
#include "pricing/ui/InvPromoMoney.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kx::pricing
{
namespace
{

QString mdy(const QDate& d)
{
    return value::formatDate(d, QStringLiteral("mm/dd/yyyy"));
}

TEST(PromoMoney, TheChecksRunInOrderAndTheAmountsAreRoundedToCents)
{
    const QString day = QStringLiteral("12/01/2026");
    const struct {
        const char* what;
        PromoMoneyEntry entry;
        std::optional<EntryProblem> problem;
        double amount, vendorAmount;
    } cases[] = {
        {"no starting date",
         {QStringLiteral("x"), QStringLiteral("y"), {}, {}},
         EntryProblem{"Invalid Starting Date", "Invalid Entry", "Text1"},
         0,
         0},
        {"no ending date",
         {day, QStringLiteral("13/40/2026"), {}, {}},
         EntryProblem{"Invalid Ending Date", "Invalid Entry", "Text2"},
         0,
         0},
        {"salesman amount of letters",
         {day, day, QStringLiteral("AB"), QStringLiteral("CD")},
         EntryProblem{"Invalid Salesman $$ Amount", "Invalid Entry", "Text3"},
         0,
         0},
        {"vendor amount empty",
         {day, day, QStringLiteral("1"), {}},
         EntryProblem{"Invalid Vendor $$ Amount", "Invalid Entry", "Text4"},
         0,
         0},
        {"12.344 and 12.346",
         {day, day, QStringLiteral("12.344"), QStringLiteral("12.346")},
         std::nullopt,
         12.34,
         12.35},
        {"-5, and an end before the start",
         {day, QStringLiteral("11/01/2026"), QStringLiteral("-5"), QStringLiteral("-0.005")},
         std::nullopt,
         -5,
         -0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto checked = checkPromoMoney(c.entry);
        if (c.problem) {
            ASSERT_TRUE(std::holds_alternative<EntryProblem>(checked));
            EXPECT_EQ(std::get<EntryProblem>(checked), *c.problem);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PromoMoney>(checked));
        EXPECT_DOUBLE_EQ(std::get<PromoMoney>(checked).amount, c.amount);
        EXPECT_DOUBLE_EQ(std::get<PromoMoney>(checked).vendorAmount, c.vendorAmount);
    }
    EXPECT_EQ(promoMoneyAmountText(QStringLiteral("3")), QStringLiteral("3.00"));
    EXPECT_EQ(promoMoneyAmountText(QStringLiteral("0")), QStringLiteral(".00"));
    EXPECT_EQ(promoMoneyAmountText(QStringLiteral("3x")), QStringLiteral("3x"));
}

// Opens the item's promotional money from the item screen and runs `body` in it.
void withPromoMoney(test::TestWorld& w, const std::function<void(InvPromoMoney&)>& body)
{
    test::withItemWindow<InvPromoMoney>(w, 100, "mnuPromoMoney", body);
}

TEST(PromoMoney, TheWindowAddsARowAtOnceAndSavesTheBoxesOnUpdate)
{
    test::TestWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA 12OZ"));
    const QString today = mdy(QDate::currentDate());
    withPromoMoney(w, [&](InvPromoMoney& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Salesmen / Vendor Promo $$ for: COLA 12OZ"));
        EXPECT_TRUE(window.cmdAddNew->isEnabled());
        EXPECT_FALSE(window.cmdDelete->isEnabled());
        EXPECT_FALSE(window.Frame1->isEnabled());
        window.cmdAddNew->click();
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM inventory_pm_money")).toInt(), 1);
        EXPECT_EQ(window.Text1->text(), today);
        EXPECT_EQ(window.Text3->text(), QStringLiteral("0"));
        EXPECT_FALSE(window.cmdAddNew->isEnabled());
        EXPECT_TRUE(window.Frame1->isEnabled());
        window.reject(); // the close box keeps the row
    });
    withPromoMoney(w, [&](InvPromoMoney& window) {
        EXPECT_EQ(window.Text2->text(), today);
        EXPECT_EQ(window.Text3->text(), QStringLiteral(".00"));
        EXPECT_TRUE(window.cmdDelete->isEnabled());
        test::saveShot(window, QStringLiteral("InvPromoMoney"));
        window.Text3->selectAll();
        QTest::keyClicks(window.Text3, QStringLiteral("12.3"));
        QTest::keyClick(window.Text3, Qt::Key_Return); // leaving the box reformats it
        EXPECT_EQ(window.Text3->text(), QStringLiteral("12.30"));
        window.Text3->setText(QStringLiteral("12.344"));
        window.Text4->setText(QStringLiteral("-5"));
        window.Text2->setText(QStringLiteral("13/13/2026"));
        window.cmdOK->click();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Ending Date"));
        EXPECT_EQ(window.result(), 0);
        window.Text2->setText(QStringLiteral("12/31/2026"));
        window.cmdOK->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    });
    const auto row = w.main().first(QStringLiteral("SELECT * FROM inventory_pm_money"));
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("PM_Amount")).toDouble(), 12.34);
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("PM_VendorAmount")).toDouble(), -5);
    EXPECT_EQ(row->value(QStringLiteral("PM_EndDate")).toString().left(10), QStringLiteral("2026-12-31"));
}

TEST(PromoMoney, DeletingAsksMoreOfACurrentPromotion)
{
    const QDate today = QDate::currentDate();
    const struct {
        const char* what;
        QDate end;
        const char* question;
    } cases[] = {
        {"ending today", today,
         "This salesman promotion is still a current promotion.\r\nAre you sure that you want to delete this "
         "salesman promotion?"},
        {"ended yesterday", today.addDays(-1),
         "Are you sure that you want to delete this salesman promotion?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        test::addItem(w.main(), 100, QStringLiteral("COLA"));
        for (int i = 0; i < 2; ++i)
            w.main().insert(QStringLiteral("inventory_pm_money"),
                            {{QStringLiteral("Item_Number"), 100},
                             {QStringLiteral("PM_StartDate"), today.addDays(-9).toString(Qt::ISODate)},
                             {QStringLiteral("PM_EndDate"), c.end.toString(Qt::ISODate)}});
        withPromoMoney(w, [&](InvPromoMoney& window) {
            window.cmdDelete->click(); // unscripted: No
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.question));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Confirm Delete"));
            EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
            EXPECT_EQ(window.Text2->text(), mdy(c.end));
            w.ui.answer(Answer::Yes);
            window.cmdDelete->click();
            EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM inventory_pm_money")).toInt(), 0);
            EXPECT_TRUE(window.Text2->text().isEmpty());
            EXPECT_TRUE(window.cmdAddNew->isEnabled());
            EXPECT_FALSE(window.Frame1->isEnabled());
            // Without a row "Update / Exit" just closes.
            window.cmdOK->click();
            EXPECT_EQ(window.result(), QDialog::Accepted);
            EXPECT_EQ(w.ui.messages().size(), 2u);
        });
    }
}

} // namespace
} // namespace kx::pricing
