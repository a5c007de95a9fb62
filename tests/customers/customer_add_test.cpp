/*
 * Checks which customer numbers are offered as free and what ends up in the database when a
 * customer is added, both by direct function calls and through the entry window. Each test seeds a
 * TestWorld of its own, then compares the offered numbers, the messages shown or the rows stored.
 * In the window tests Combo1 holds the number to add and Command1 adds it, while Text1 and
 * Command3 rebuild the list from a start number. The last two tests call addNewCustomer directly,
 * to control the template, the pricing account and a failure partway.
 */
#include "customer_fixture.h"
#include "customers/customer_add.h"
#include "customers/ui/frmCustAdd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kx
{
namespace
{

// Both ends are included, so range(8, 17) holds ten numbers; a from above to gives an empty
// vector.
std::vector<long> range(long from, long to)
{
    std::vector<long> out;
    for (long n = from; n <= to; ++n)
        out.push_back(n);
    return out;
}

TEST(CustomerAdd, OffersTheFirstTenFreeNumbersAboveTheStart)
{
    test::TestWorld w;
    for (long n : {1, 2, 5, 100})
        test::addCustomerRow(w, n);
    // From 0 the taken 1, 2 and 5 are skipped, so the tenth free number is 13. The start itself is
    // not offered: 7 is free, yet its list begins at 8. Six digits are the limit, so 999995 has
    // four numbers left above it and 999999 has none.
    const struct {
        long start;
        std::vector<long> offered;
    } cases[] = {{0, {3, 4, 6, 7, 8, 9, 10, 11, 12, 13}},
                 {7, range(8, 17)},
                 {200, range(201, 210)},
                 {999995, range(999996, 999999)},
                 {999999, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(customers::freeNumbers(w.main(), c.start), c.offered);
    }
}

// With no rows there is no highest or lowest number to search from, and the list must still come
// out full.
TEST(CustomerAdd, AnEmptyTableOffersNumbersRightAfterTheStart)
{
    test::TestWorld w;
    EXPECT_EQ(customers::freeNumbers(w.main(), 0), range(1, 10));
}

TEST(CustomerAddWindow, ListsFromTheSettingsStartAndRefreshesFromTheBox)
{
    test::TestWorld w;
    for (long n : {1, 2, 5, 100})
        test::addCustomerRow(w, n);
    // The second argument is the start number. It appears in Text1, and the ten entries match the
    // first case of the test above, 3 to 13.
    customers::frmCustAdd add(*w.session, 0);
    ASSERT_EQ(add.Combo1->count(), 10);
    EXPECT_EQ(add.Text1->text(), QStringLiteral("0"));
    EXPECT_EQ(add.Combo1->itemText(0), QStringLiteral("3"));
    EXPECT_EQ(add.Combo1->itemText(9), QStringLiteral("13"));
    // A start that is not a number falls back to 0 on refresh, in the box as well as in the list,
    // which begins with 3 again.
    add.Text1->setText(QStringLiteral("abc"));
    QTest::mouseClick(add.Command3, Qt::LeftButton);
    EXPECT_EQ(add.Text1->text(), QStringLiteral("0"));
    EXPECT_EQ(add.Combo1->itemText(0), QStringLiteral("3"));
}

TEST(CustomerAddWindow, RefusesBadEntriesAndDuplicatesAndStaysOpen)
{
    const QString tooLong = QStringLiteral("A Customer number must be a non-zero number 6 digits or less.");
    const QString tooLongTitle = QStringLiteral("Customer Number Exceeds Max Length or Zero");
    // "0.2" counts as numeric but not as a usable number, so it gets the same message as 0 and not
    // the non-numeric one. A duplicate is the one refusal here that also sets showFirstCustomer.
    const struct {
        const char* entry;
        QString text;
        QString title;
        bool toFirst;
    } cases[] = {
        {"1234567", tooLong, tooLongTitle, false},
        {"0", tooLong, tooLongTitle, false},
        {"0.2", tooLong, tooLongTitle, false},
        {"12a", QStringLiteral("Non-numeric entry."), QStringLiteral("Invalid Customer Number"), false},
        {"5", QStringLiteral("This number has already been assigned.\r\nPlease use a different number."),
         QStringLiteral("Duplicate Customer Number"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new world for each case keeps the message count at one and the table at the single
        // seeded customer.
        test::TestWorld w;
        test::addCustomerRow(w, 5);
        customers::frmCustAdd add(*w.session, 0);
        // Typed text, not a list choice: 5 is taken and would not be among the offered numbers.
        add.Combo1->setEditText(QString::fromLatin1(c.entry));
        QTest::mouseClick(add.Command1, Qt::LeftButton);
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_FALSE(add.added);
        EXPECT_EQ(add.showFirstCustomer, c.toFirst);
        // The one row left is the seeded customer 5, so the refused entry stored nothing.
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 1);
    }
}

TEST(CustomerAddWindow, ANewCustomerHasItsDefaultsAndTwelveHistoryRows)
{
    test::TestWorld w;
    customers::frmCustAdd add(*w.session, 0);
    add.Combo1->setEditText(QStringLiteral("42"));
    QTest::mouseClick(add.Command1, Qt::LeftButton);
    // This must end the test on failure, because customerRow dereferences its query result without
    // checking that a row came back.
    ASSERT_EQ(add.added, std::optional<long>(42));
    const db::Row r = test::customerRow(w, 42);
    // Qt treats a null QString and an empty one as equal, so this holds for empty text and does
    // not tell the two apart.
    for (const char* f : {"C_Truck", "C_Truck02", "C_Truck03", "C_Truck04", "C_Truck05", "C_Zip", "C_Status",
                          "C_FEIN", "C_PhoneMobile"})
        EXPECT_EQ(r.value(QString::fromLatin1(f)), QVariant(QString())) << f;
    EXPECT_EQ(r.value(QStringLiteral("taxCodeCounty")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("C_StoreIDQ")).toString(), QStringLiteral("ZZ"));
    EXPECT_EQ(r.value(QStringLiteral("C_SalesTaxSelect")).toString(), QStringLiteral("N"));
    EXPECT_EQ(r.value(QStringLiteral("C_RetailRounding")).toString(), QStringLiteral("0123456789"));
    EXPECT_EQ(r.value(QStringLiteral("POS_CashC")).toInt(), -1);
    EXPECT_EQ(r.value(QStringLiteral("C_Inactive")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("C_PricingAccount")).toInt(), 0);
    const auto history = w.main().rows(QStringLiteral(
        "SELECT Sales_Category FROM Cust_Sales_History WHERE C_Number = 42 ORDER BY Sales_Category"));
    // The size is asserted before the loop indexes the rows; ORDER BY then makes row i hold
    // category i + 1, from 1 to 12.
    ASSERT_EQ(history.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(history[i].value(QStringLiteral("Sales_Category")).toInt(), i + 1);
    // No Cust_Pricing rows were seeded, and adding a customer must not make up any.
    EXPECT_EQ(test::countOf(w, QStringLiteral("Cust_Pricing"), 42), 0);
}

TEST(CustomerAdd, CopiesTheTemplateCustomerAndTheDefaultPricingAccount)
{
    test::TestWorld w;
    // The first twelve fields are expected to carry over to the new customer. C_Name and
    // Credit_Limit are filled in to show that they do not.
    test::addCustomerRow(w, 9,
                         {{QStringLiteral("C_ClassOfTrade"), QStringLiteral("001")},
                          {QStringLiteral("C_Terms"), QStringLiteral("NET 30")},
                          {QStringLiteral("C_DaysTilDue"), 30},
                          {QStringLiteral("C_Salesman"), 4},
                          {QStringLiteral("C_SalesTaxCode"), 7},
                          {QStringLiteral("C_Field01"), 12},
                          {QStringLiteral("C_Field02"), 13},
                          {QStringLiteral("C_PricingAccount"), 500},
                          {QStringLiteral("C_Field04"), -1},
                          {QStringLiteral("Delivery_Charge"), -1},
                          {QStringLiteral("Service_Charge"), -1},
                          {QStringLiteral("C_CaseDiscount"), -1},
                          {QStringLiteral("C_Name"), QStringLiteral("Template")},
                          {QStringLiteral("Credit_Limit"), 900}});
    // Level and adjustment follow from the class, so mixed-up rows would show: class 3 gets level
    // 4 and adjustment 0.75, the values checked on the last copy below.
    for (int pc : {1, 2, 3})
        w.main().insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), 500},
                                                         {QStringLiteral("Price_Class"), pc},
                                                         {QStringLiteral("Price_Level"), pc + 1},
                                                         {QStringLiteral("Price_Adjustment"), 0.25 * pc},
                                                         {QStringLiteral("Price_Adj_Pct"), 2.5},
                                                         {QStringLiteral("Retail_Level"), 1}});
    // Customer 9 is the template and 500 the account whose pricing rows are copied. Account 500
    // has no Customer row here, so the copy depends on its Cust_Pricing rows alone.
    const auto r = customers::addNewCustomer(w.ui, w.main(), QStringLiteral("77"), 9, 500);
    ASSERT_EQ(r.number, std::optional<long>(77));
    const db::Row added = test::customerRow(w, 77);
    // Both sides are compared as text, which lets one loop cover strings and numbers alike.
    for (const char* f : {"C_ClassOfTrade", "C_Terms", "C_DaysTilDue", "C_Salesman", "C_SalesTaxCode",
                          "C_Field01", "C_Field02", "C_PricingAccount", "C_Field04", "Delivery_Charge",
                          "Service_Charge", "C_CaseDiscount"})
        EXPECT_EQ(added.value(QString::fromLatin1(f)).toString(),
                  test::customerRow(w, 9).value(QString::fromLatin1(f)).toString())
            << f;
    EXPECT_TRUE(added.isNull(QStringLiteral("C_Name")));
    EXPECT_EQ(added.value(QStringLiteral("Credit_Limit")).toDouble(), 0.0);
    const auto copies =
        w.main().rows(QStringLiteral("SELECT Price_Class, Price_Level, Price_Adjustment FROM Cust_Pricing "
                                     "WHERE C_Number = 77 ORDER BY Price_Class"));
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[2].value(QStringLiteral("Price_Level")).toInt(), 4);
    EXPECT_DOUBLE_EQ(copies[2].value(QStringLiteral("Price_Adjustment")).toDouble(), 0.75);
}

TEST(CustomerAdd, AFailureHalfwayLeavesNothingBehind)
{
    test::TestWorld w;
    // A sales-history row already there for the number makes the twelfth insert fail.
    w.main().insert(QStringLiteral("Cust_Sales_History"),
                    {{QStringLiteral("C_Number"), 31}, {QStringLiteral("Sales_Category"), 12}});
    // The number has no Customer row yet, so the add gets past the duplicate check and fails
    // later, among the history inserts.
    const auto r = customers::addNewCustomer(w.ui, w.main(), QStringLiteral("31"), 0, 0);
    EXPECT_FALSE(r.number);
    EXPECT_TRUE(r.showFirstCustomer);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    // The text ends in two full stops, which sets it apart from the message for a number found
    // taken beforehand.
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("This number has already been assigned.\r\nPlease use a different number.."));
    // The Customer row and the history rows written before the failure must be undone together.
    // The one history row that remains is the seeded one for category 12.
    EXPECT_EQ(test::countOf(w, QStringLiteral("Customer"), 31), 0);
    EXPECT_EQ(test::countOf(w, QStringLiteral("Cust_Sales_History"), 31), 1);
}

} // namespace
} // namespace kx
