/*
 * Tests how a filled-in register form becomes a RegisterSelection, first by calling chooseRegister
 * directly and then through the Cutoff window. The result starts from the opener's values and
 * takes over what the form decides; a date that cannot be read gives no selection at all. The
 * window test seeds orders, drives the dialog from a callback while Cutoff::choose is running, and
 * checks what comes back.
 */
#include "posting/register_selection.h"
#include "posting/ui/Cutoff.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kx::posting
{
namespace
{

TEST(RegisterSelection, OKWritesTheChoicesOverTheOpenersValues)
{
    const RegisterSelection opener; // as the order screen sets it: 0, 0, -1, -1
    RegisterForm base;
    base.dateText = QStringLiteral("12/05/2026");
    struct Case {
        const char* proves;
        std::function<void(RegisterForm&)> change;
        int type;
        bool custom;
        int select;
        long user;
        long lane;
        bool useDate;
    };
    // The type follows the order chosen (salesman 0, invoice number 1, order number 2) unless
    // custom or an alternate register is picked. Custom keeps the opener's 0 where the same form
    // without it would give 1. An alternate gives 10 with all dates and 11 without, and it wins
    // over custom.
    const Case cases[] = {
        {"by invoice number", [](RegisterForm&) {}, 1, false, 0, -1, -1, false},
        {"by salesman", [](RegisterForm& f) { f.bySalesman = true; }, 0, false, 0, -1, -1, false},
        {"by order number, one date",
         [](RegisterForm& f) {
             f.byOrderNumber = true;
             f.allDatesToCutoff = false;
         },
         2, false, 0, -1, -1, true},
        {"custom keeps the type", [](RegisterForm& f) { f.custom = true; }, 0, true, 0, -1, -1, false},
        {"custom with an alternate register",
         [](RegisterForm& f) {
             f.custom = true;
             f.alternate = 3;
             f.alternateAllDates = true;
         },
         10, true, 3, -1, -1, false},
        {"alternate for one lane and user",
         [](RegisterForm& f) {
             f.alternate = 1;
             f.lane = QStringLiteral("4");
             // The selection carries the number in the text, lane 4 and user 12, and not the
             // position in the list.
             f.laneIndex = 2;
             f.user = QStringLiteral("12");
             f.userIndex = 1;
         },
         11, false, 1, 12, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // A fresh copy for each case, so one case's changes do not reach the next.
        RegisterForm form = base;
        c.change(form);
        const auto s = chooseRegister(opener, form);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->tempStr, QStringLiteral("12/05/2026"));
        EXPECT_EQ(s->register_type, c.type);
        EXPECT_EQ(s->customRegister, c.custom);
        EXPECT_EQ(s->register_select, c.select);
        EXPECT_EQ(s->register_userselect, c.user);
        EXPECT_EQ(s->register_laneselect, c.lane);
        EXPECT_EQ(s->register_usedate, c.useDate);
    }
    // Neither 13 nor 45 can be a month, so no reading order makes this a date.
    base.dateText = QStringLiteral("13/45/2026");
    EXPECT_FALSE(chooseRegister(opener, base));
}

TEST(RegisterSelection, TheWindowOffersTheLanesAndUsersOfInvoicedOrders)
{
    test::TestWorld w;
    w.session->settings.alternateRegisters = 1;
    w.session->settings.invoiceRegisterReport = QStringLiteral("salesman.rpt");
    const auto order = [&](int number, int invoice, int lane, int user) {
        w.main().insert(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), number},
                                                         {QStringLiteral("Invoice_Number"), invoice},
                                                         {QStringLiteral("Workstation_ID"), lane},
                                                         {QStringLiteral("OrderCheckedBy_ID"), user}});
    };
    // Lane 5 goes in before lane 3, and user 12 twice, so the lists below show that lanes are
    // sorted and users are not repeated.
    order(1, 101, 5, 12);
    order(2, 102, 3, 12);
    order(3, 0, 9, 40); // not invoiced
    // Has to be set before Cutoff::choose, which runs it while the dialog is open.
    w.ui.onDialog([&](QObject& dialog) {
        auto& window = dynamic_cast<Cutoff&>(dialog);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Invoice Register"));
        EXPECT_TRUE(window.Option1->isChecked());
        EXPECT_EQ(window.Combo1->count(), 6);
        QStringList lanes, users;
        for (int i = 0; i < window.Combo2->count(); ++i)
            lanes << window.Combo2->itemText(i);
        for (int i = 0; i < window.Combo3->count(); ++i)
            users << window.Combo3->itemText(i);
        EXPECT_EQ(lanes, (QStringList{QStringLiteral("All"), QStringLiteral("3"), QStringLiteral("5")}));
        EXPECT_EQ(users, (QStringList{QStringLiteral("All"), QStringLiteral("12")}));
        // A bad date must leave the window usable: the same one is filled in properly and accepted
        // further down.
        window.Text3->setText(QStringLiteral("not a date"));
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please enter a valid date."));
        window.Text3->setText(QStringLiteral("12/05/2026"));
        window.Combo1->setCurrentIndex(2);
        // Entry 0 is All, so entry 2 is lane 5.
        window.Combo2->setCurrentIndex(2);
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        return window.result() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    const auto chosen = Cutoff::choose(*w.session, RegisterSelection{});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->register_select, 2);
    // 11 because an alternate register was picked and the all-dates choice left alone. The user
    // list still stands on All, which gives the -1 below.
    EXPECT_EQ(chosen->register_type, 11);
    EXPECT_EQ(chosen->register_laneselect, 5);
    EXPECT_EQ(chosen->register_userselect, -1);
    // Cancel gives nothing back.
    w.ui.onDialog([](QObject&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(Cutoff::choose(*w.session, RegisterSelection{}));
}

} // namespace
} // namespace kx::posting
