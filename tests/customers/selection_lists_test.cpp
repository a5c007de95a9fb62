/*
 * Checks the customer and price class pick lists against a small seeded database. Each test builds
 * its own world, fills a dialog from the query helpers or opens it through the window registry,
 * picks a row and compares the number handed back. Expected rows depend on the seeded names and
 * numbers, so changing the seed means changing the expectations.
 */
#include "customer_fixture.h"
#include "customers/ui/CustSel.h"
#include "customers/ui/customer_windows.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace kx
{
namespace
{

struct ListWorld : test::TestWorld {
    ListWorld()
    {
        // Customer 7 goes in before 3 under the same name, so insertion order cannot pass for the
        // expected order: Bay Market (5), then Same Name 3, then 7.
        for (auto [n, name] : {std::pair{7, "Same Name"}, {3, "Same Name"}, {5, "Bay Market"}})
            test::addCustomerRow(*this, n, {{QStringLiteral("C_Name"), QString::fromLatin1(name)}});
        // Clears the table first so that the two classes below are the only ones; a test counts
        // exactly two.
        main().execute(QStringLiteral("DELETE FROM Price_Classes"));
        main().insert(QStringLiteral("Price_Classes"), {{QStringLiteral("Price_Class"), 7},
                                                        {QStringLiteral("Class_Desc"), QStringLiteral("Cigarettes")}});
        main().insert(QStringLiteral("Price_Classes"), {{QStringLiteral("Price_Class"), 2},
                                                        {QStringLiteral("Class_Desc"), QStringLiteral("Candy")}});
    }
};

TEST(CustomerSelection, AnswersTheHighlightedCustomerHoweverItCloses)
{
    ListWorld w;
    const auto customers = customers::allCustomerNames(w.main());
    // The target depends on the exact spelling of fromWhere: "reprint" gives Reprint, while
    // "Reprint" falls to RecordSelection. Row -1 means nothing is highlighted, which leaves the
    // number empty but keeps the target.
    const struct {
        const char* fromWhere;
        int row;
        customers::CustSelTarget target;
        const char* number;
    } cases[] = {{"", 1, customers::CustSelTarget::RecordSelection, "3"},
                 {"", 2, customers::CustSelTarget::RecordSelection, "7"},
                 {"reprint", 0, customers::CustSelTarget::Reprint, "5"},
                 {"Reprint", 0, customers::CustSelTarget::RecordSelection, "5"},
                 {"reprint", -1, customers::CustSelTarget::Reprint, ""}};
    for (const auto& c : cases) {
        customers::CustSel list(*w.session, customers);
        list.fromWhere = QString::fromLatin1(c.fromWhere);
        EXPECT_EQ(list.DBList1->item(0)->text(), QStringLiteral("Bay Market"));
        list.DBList1->setCurrentRow(c.row);
        list.reject(); // the close box
        EXPECT_EQ(list.answer().target, c.target) << c.fromWhere;
        EXPECT_EQ(list.answer().number, QString::fromLatin1(c.number)) << c.row;
    }
}

TEST(CustomerSelection, EnterOrADoubleClickChooses)
{
    ListWorld w;
    customers::CustSel list(*w.session, customers::allCustomerNames(w.main()));
    list.DBList1->setCurrentRow(0);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.answer().number, QStringLiteral("5"));
}

TEST(ClassSelection, ShowsNumberAndDescriptionAndAnswersTheNumber)
{
    ListWorld w;
    customers::ClassSel list(customers::priceClassEntries(w.main()));
    // Stops the test here on a wrong count, since item(1) would be null in a shorter list and the
    // next line dereferences it.
    ASSERT_EQ(list.DBList1->count(), 2);
    EXPECT_EQ(list.DBList1->item(1)->text(), QStringLiteral("7: Cigarettes"));
    list.DBList1->setCurrentRow(1);
    list.accept();
    EXPECT_EQ(list.chosenClass(), QStringLiteral("7"));
}

TEST(SelectionLists, OpenedThroughTheRegistryTheyFillTheOpenersRangeBoxes)
{
    ListWorld w;
    common::WindowRegistry registry;
    customers::registerCustomerWindows(registry);
    QWidget selection;
    // The boxes are told apart by object name alone, and the widget owns them as children.
    selection.setObjectName(QStringLiteral("frmDataSel"));
    const char* boxes[] = {"txtFromCust", "txtToCust", "txtFromClass", "txtToClass"};
    for (const char* name : boxes)
        (new QLineEdit(&selection))->setObjectName(QString::fromLatin1(name));
    // The callback must be set before the registry call, as it makes the choice while the dialog
    // is open. The reference cast throws if another kind of dialog appears.
    w.ui.onDialog([](QObject& dialog) {
        auto& list = dynamic_cast<customers::CustSel&>(dialog);
        list.DBList1->setCurrentRow(0);
        list.accept();
        return 1;
    });
    registry.handler(QStringLiteral("CustSel"))(&selection, *w.session);
    w.ui.onDialog([](QObject& dialog) {
        auto& list = dynamic_cast<customers::ClassSel&>(dialog);
        list.DBList1->setCurrentRow(0);
        list.accept();
        return 1;
    });
    registry.handler(QStringLiteral("ClassSel"))(&selection, *w.session);
    // One choice fills both ends of a range: row 0 is customer 5, then class 2.
    const char* expected[] = {"5", "5", "2", "2"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(selection.findChild<QLineEdit*>(QString::fromLatin1(boxes[i]))->text(),
                  QString::fromLatin1(expected[i]))
            << boxes[i];
}

} // namespace
} // namespace kx
