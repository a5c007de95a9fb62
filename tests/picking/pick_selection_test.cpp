/*
 * Follows a route choice from the dialog's input to the selection handed to the reports. A
 * function for each command builds a PickChooseInput from the route entries, pickChooseList()
 * turns it into the list shown, and choosePick() answers a position in that list with either a
 * PickSelection or a PickRefusal. Most tests call these directly; one reads the pick list orders
 * for a selection, and the last drives the real dialog along the same path.
 */
#include "picking/pick_selection.h"
#include "picking/ui/pickChoose.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

// Three routes whose descriptions sort differently from their numbers: as text the numbers run 12,
// 7, O'NEIL, while by description they run 12, O'NEIL, 7. O'NEIL also brings an apostrophe that
// formulas must double, and it is the one route that is not a number.
struct SelectionFixture : ::testing::Test {
    test::TestWorld w;
    SelectionFixture()
    {
        for (const auto& [route, description] :
             {std::pair{"12", "ALBANY"}, std::pair{"O'NEIL", "BRONX"}, std::pair{"7", "ZEBRA"}})
            w.main().insert(QStringLiteral("routes"),
                            {{QStringLiteral("Route_Number"), QString::fromLatin1(route)},
                             {QStringLiteral("Route_Description"), QString::fromLatin1(description)}});
    }
    QStringList routes() { return pickRouteEntries(w.main()); }
    // Looks the entry up instead of fixing an index, because weekday entries move the routes down.
    // Gives -1 for an entry that is not in the list.
    int position(const PickChooseInput& in, const QString& entry)
    {
        return pickChooseList(in).indexOf(entry);
    }
    // A refusal fails the test but still returns an empty selection, so the comparisons after it
    // report their own differences where std::get would throw.
    PickSelection chosen(const PickChooseInput& in, const PickChoice& c)
    {
        auto answer = choosePick(w.main(), in, c);
        EXPECT_TRUE(std::holds_alternative<PickSelection>(answer));
        return std::holds_alternative<PickSelection>(answer) ? std::get<PickSelection>(answer)
                                                             : PickSelection{};
    }
};

TEST_F(SelectionFixture, TheListHoldsRoutesByDescriptionAndTheDaysOnlyInWeekdayMode)
{
    const PickChooseInput pick = picklistChoice(w.session->settings, routes());
    // Entry 0 is the prompt, so positions that name a route start at 1.
    EXPECT_EQ(pickChooseList(pick),
              (QStringList{QStringLiteral("Please Select a Route"), QStringLiteral("12: ALBANY"),
                           QStringLiteral("O'NEIL: BRONX"), QStringLiteral("7: ZEBRA")}));
    const QStringList days = pickChooseList(collectionChoice(true, routes()));
    // Seven days sit between the prompt and the routes, which puts the first route at 8 instead of
    // 1.
    EXPECT_EQ(days.at(1), QStringLiteral("MONDAY"));
    EXPECT_EQ(days.at(7), QStringLiteral("SUNDAY"));
    EXPECT_EQ(days.at(8), QStringLiteral("12: ALBANY"));
}

TEST_F(SelectionFixture, ManifestFormulasAndReports)
{
    Settings& s = w.session->settings;
    const PickChooseInput manifest = routeManifestChoice(s, false, routes());
    // Members left out keep their defaults. Without amounts the report is deliveryna.rpt; the
    // table below turns amounts on and gets delivery.rpt.
    const PickSelection m = chosen(manifest, {false, position(manifest, QStringLiteral("12: ALBANY"))});
    EXPECT_EQ(m.formula,
              QStringLiteral("{Invoices.Invoice_Deleted} = False And {Invoices.Invoice_ChangedTo} = 0 "
                             "And {Order_Header.C_Truck}= '12'"));
    EXPECT_EQ(m.reportFile, QStringLiteral("deliveryna.rpt"));
    const struct {
        bool amounts, register_;
        const char* entry;
        // What follows the two fixed conditions. The delivery manifest compares C_Truck with
        // quoted text, the register compares Route_Number with a bare number. O'NEIL is no number,
        // so the register's formula ends without a route condition.
        const char* tail;
        const char* report;
    } cases[] = {
        {true, false, "O'NEIL: BRONX", " And {Order_Header.C_Truck}= 'O''NEIL'", "delivery.rpt"},
        {false, true, "12: ALBANY", " And {Invoices.Route_Number}=12", "i_regist1.rpt"},
        {false, true, "O'NEIL: BRONX", "", "i_regist1.rpt"},
    };
    for (const auto& c : cases) {
        // The members go by position: all routes, place in the list, amounts, one that these cases
        // leave off, then register. Collections add a sixth, the cut-off date as text.
        PickChoice choice{false, position(manifest, QString::fromLatin1(c.entry)), c.amounts, false,
                          c.register_};
        const PickSelection r = chosen(manifest, choice);
        EXPECT_EQ(r.formula,
                  QStringLiteral("{Invoices.Invoice_Deleted} = False And {Invoices.Invoice_ChangedTo} = 0") +
                      QString::fromLatin1(c.tail))
            << c.entry;
        EXPECT_EQ(r.reportFile, QString::fromLatin1(c.report));
    }
    // s refers to the session's own settings, so the choice built next sees the new name.
    s.routeListReport = QStringLiteral("myroutes.rpt");
    EXPECT_EQ(chosen(routeManifestChoice(s, true, routes()), {true}).reportFile,
              QStringLiteral("myroutes.rpt"));
    const PickChooseInput orders = orderManifestChoice(routes());
    EXPECT_EQ(chosen(orders, {false, position(orders, QStringLiteral("O'NEIL: BRONX"))}).formula,
              QStringLiteral("{Order_Header.C_Truck}= 'O''NEIL'"));
    // All routes means no restriction, hence an empty formula.
    EXPECT_EQ(chosen(orders, {true}).formula, QString());
}

TEST_F(SelectionFixture, CollectionManifestsTakeTheRouteDayOrTheRoutesCustomers)
{
    // Customer 5 has route 12 in C_Truck and customer 6 has 61 in C_Truck03; Monday takes both.
    // Customer 8, with 21 in C_Truck, stays out.
    test::addCustomer(w.main(), 5, QStringLiteral("A"), {{QStringLiteral("C_Truck"), QStringLiteral("12")}});
    test::addCustomer(w.main(), 6, QStringLiteral("B"),
                      {{QStringLiteral("C_Truck03"), QStringLiteral("61")}});
    test::addCustomer(w.main(), 8, QStringLiteral("C"), {{QStringLiteral("C_Truck"), QStringLiteral("21")}});
    const PickChooseInput all = collectionChoice(true, routes());
    // Position 1 is MONDAY in weekday mode. The cut-off is read month first, so 03/05/2024 turns
    // into Date (2024,3,5) without leading zeros.
    const PickSelection monday = chosen(all, {false, 1, false, false, false, QStringLiteral("03/05/2024")});
    EXPECT_EQ(monday.formula,
              QStringLiteral("{Cust_Receivables.AR_Date} <= Date (2024,3,5) AND ( "
                             "{Cust_Receivables.C_Number} =5 OR {Cust_Receivables.C_Number} =6)"));
    EXPECT_EQ(monday.firstFormula, QStringLiteral("selectionText='MONDAY'"));
    EXPECT_EQ(monday.reportFile, QStringLiteral("route_collections.rpt"));
    // No customer here is on route 7. The formula then asks for customer -1 instead of holding an
    // empty pair of brackets, and the cut-off condition goes as well. A date typed without leading
    // zeros is accepted.
    const PickSelection empty = chosen(all, {false, position(all, QStringLiteral("7: ZEBRA")), false, false,
                                             false, QStringLiteral("3/5/2024")});
    EXPECT_EQ(empty.formula, QStringLiteral("{Cust_Receivables.C_Number} = -1"));
    EXPECT_EQ(empty.firstFormula, QStringLiteral("selectionText='7: ZEBRA'"));
    // Current orders: the customers with an order on the route, once each.
    test::addOrder(w.main(), 1, 8, {{QStringLiteral("C_Truck"), QStringLiteral("O'NEIL")}});
    // A second order of the same customer on the same route must not name customer 8 twice. The
    // customer is found through the orders here, as its own C_Truck is 21.
    test::addOrder(w.main(), 2, 8, {{QStringLiteral("C_Truck"), QStringLiteral("O'NEIL")}});
    const PickChooseInput current = collectionChoice(false, routes());
    EXPECT_EQ(chosen(current, {false, position(current, QStringLiteral("O'NEIL: BRONX")), false, false, false,
                               QStringLiteral("12/01/2026")})
                  .formula,
              QStringLiteral(
                  "{Cust_Receivables.AR_Date} <= Date (2026,12,1) AND ( {Cust_Receivables.C_Number} =8)"));
}

TEST_F(SelectionFixture, RefusalsKeepTheDialogOpen)
{
    // Hands back a blank refusal when the choice was accepted, so the text checks fail without an
    // exception.
    const auto refusal = [&](const PickChooseInput& in, const PickChoice& c) {
        const auto a = choosePick(w.main(), in, c);
        return std::holds_alternative<PickRefusal>(a) ? std::get<PickRefusal>(a) : PickRefusal{};
    };
    // Position 0 is the prompt and stands for no route.
    const PickRefusal none = refusal(picklistChoice(w.session->settings, routes()), {false, 0});
    EXPECT_EQ(none.text, QStringLiteral("Please select a route"));
    EXPECT_EQ(none.title, QStringLiteral("Invalid Selection"));
    // Position 1 is a proper entry, which leaves the date as the one reason to refuse: there is no
    // month 13 and no day 45.
    const PickRefusal date = refusal(collectionChoice(false, routes()),
                                     {false, 1, false, false, false, QStringLiteral("13/45/2024")});
    EXPECT_EQ(date.text, QStringLiteral("Invalid Cutoff Date - Reset to Todays Date"));
    EXPECT_EQ(date.title, QStringLiteral("Invalid Date"));
    // Tells the dialog to put today's date back, which the dialog test sees happen.
    EXPECT_TRUE(date.resetCutoff);
}

TEST_F(SelectionFixture, PickListOrdersAreBoundAndSorted)
{
    // Yes/no columns are stored as -1 and 0.
    const auto add = [&](int order, const char* route, int stop, bool wand, int invoice, bool printed,
                         const char* reference = "") {
        test::addOrder(w.main(), order, 1,
                       {{QStringLiteral("C_Truck"), QString::fromLatin1(route)},
                        {QStringLiteral("C_Stop"), stop},
                        {QStringLiteral("Wand_Order"), wand ? -1 : 0},
                        {QStringLiteral("Invoice_Number"), invoice},
                        {QStringLiteral("Picklist_Printed"), printed ? -1 : 0},
                        {QStringLiteral("Reference"), QString::fromLatin1(reference)}});
    };
    // On route 12, orders 1 and 2 are open, 3 is a wand order, 4 has an invoice and 5 is printed.
    add(1, "12", 3, false, 0, false);
    add(2, "12", 9, false, 0, false, "nol");
    add(3, "12", 5, true, 0, false);
    add(4, "12", 7, false, 77, false);
    add(5, "12", 8, false, 0, true);
    add(6, "O'NEIL", 1, false, 0, false);
    PickSelection route12;
    route12.route = QStringLiteral("12");
    route12.check1 = route12.check2 = true;
    // check1 drops order 4 for its invoice, check2 drops order 5 as printed, and wand order 3 is
    // left out too. The rest come highest stop first: stop 9 before stop 3.
    EXPECT_EQ(pickListOrders(w.main(), route12, false), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(pickListQuery(route12, false).params.size(), 1u);
    PickSelection oneil;
    oneil.route = QStringLiteral("O'NEIL");
    EXPECT_EQ(pickListOrders(w.main(), oneil, false), (std::vector<std::int32_t>{6}));
    const PickSelection all;
    // Without a route or ticks the orders come by number, and invoiced and printed ones are
    // included, but wand order 3 still is not.
    EXPECT_EQ(pickListOrders(w.main(), all, false), (std::vector<std::int32_t>{1, 2, 4, 5, 6}));
    // The third argument takes out order 2, the one whose Reference is nol.
    EXPECT_EQ(pickListOrders(w.main(), all, true), (std::vector<std::int32_t>{1, 4, 5, 6}));
}

TEST_F(SelectionFixture, TheDialogAsksForARouteAndAnswersTheTicks)
{
    PickChooseInput in = picklistChoice(w.session->settings, routes());
    // The handler plays the user's part and has to be in place before ask() opens the dialog.
    w.ui.onDialog([](QObject& o) {
        auto& d = static_cast<pickChoose&>(o);
        test::saveShot(d, QStringLiteral("pickChoose"));
        EXPECT_TRUE(d.Check1->isChecked());
        EXPECT_EQ(d.Check1->text(), QStringLiteral("Non-Invoiced Orders Only"));
        EXPECT_TRUE(d.Check2->isVisibleTo(&d));
        EXPECT_FALSE(d.Check3->isVisibleTo(&d));
        EXPECT_FALSE(d.Frame2->isVisibleTo(&d));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton); // no route yet: refused
        // The refused click leaves the dialog without an answer, and it can be used again straight
        // away.
        EXPECT_EQ(d.result(), std::nullopt);
        d.Combo1->setCurrentIndex(2);
        d.Check1->setChecked(false);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        return d.result() ? 1 : 0;
    });
    const auto s = pickChoose::ask(w.ui, w.main(), in);
    ASSERT_TRUE(s);
    // The selection carries the route number alone, without the description shown in the list.
    EXPECT_EQ(s->route, QStringLiteral("O'NEIL"));
    EXPECT_FALSE(s->check1);
    EXPECT_TRUE(s->check2);
    EXPECT_EQ(w.ui.messages().at(0).text, QStringLiteral("Please select a route"));

    // The collection manifest's cut-off: a wrong date is reset to today and the dialog stays.
    w.ui.onDialog([](QObject& o) {
        auto& d = static_cast<pickChoose&>(o);
        EXPECT_FALSE(d.Option1->isEnabled());
        d.Combo1->setCurrentIndex(1);
        d.Text1->setText(QStringLiteral("13/45/2024"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_EQ(d.Text1->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        return 0;
    });
    EXPECT_EQ(pickChoose::ask(w.ui, w.main(), collectionChoice(true, routes())), std::nullopt);
    // Taken from the back, since the refusal of the first dialog is still at the front.
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Date"));
}

} // namespace
} // namespace kx::picking
