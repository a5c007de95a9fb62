/*
 * Exercises finding a customer by name and by number, first in the lookup functions and then
 * through the dialogs and the menu actions that open them. LookupWorld supplies the customers,
 * with names, phones and codes picked to test matching. Dialog handlers are registered on w.ui
 * before an action is triggered; they play the user by filling in fields and clicking buttons, and
 * their return value serves as the result of the dialog. The last test builds the forms directly
 * and reads the choice from their members.
 */
#include "customer_fixture.h"
#include "customers/customer_lookup.h"
#include "customers/ui/C_Lookup.h"
#include "customers/ui/C_Lookupn.h"
#include "customers/ui/CustMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace kx
{
namespace
{

// A world with five customers. Customers 10 and 20 share a phone number, 40 has its own number as
// its phone, and the names of 10 and 30 contain an apostrophe and a percent sign, which have a
// meaning of their own in SQL.
struct LookupWorld : test::TestWorld {
    LookupWorld()
    {
        const struct {
            long n;
            const char* name;
            const char* phone;
            const char* code;
        } rows[] = {{10, "O'Neil Market", "555-0100", "ONEIL"},
                    {20, "Oak Street Deli", "555-0100", "20"},
                    {30, "O%Neil Imports", "555-0300", ""},
                    {40, "Pine Cafe", "40", ""}};
        for (const auto& r : rows)
            test::addCustomerRow(*this, r.n,
                                 {{QStringLiteral("C_Name"), QString::fromLatin1(r.name)},
                                  {QStringLiteral("C_Phone"), QString::fromLatin1(r.phone)},
                                  {QStringLiteral("C_Password"), QString::fromLatin1(r.code)}});
        // Customer 50 has no name, phone or code. It must be missing from name searches but
        // present in the full list.
        test::addCustomerRow(*this, 50);
    }
};

std::vector<long> numbers(const std::vector<customers::NameEntry>& entries)
{
    std::vector<long> out;
    for (const auto& e : entries)
        out.push_back(e.number);
    return out;
}

TEST(CustomerLookup, NamesBeginningWithThePatternAreFoundLiterally)
{
    LookupWorld w;
    // A doubled apostrophe is taken as a single one, so "O''Neil" finds customer 10. The percent
    // sign is matched as a character: as a wildcard, "o%" would also find 10 and 20. Case is
    // ignored, and "*" finds all customers that have a name.
    const struct {
        const char* pattern;
        std::vector<long> found;
    } cases[] = {{"O''Neil", {10}}, {"o%", {30}}, {"O", {10, 20, 30}}, {"*", {10, 20, 30, 40}}, {"Zed", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // How punctuation sorts is the engine's, so the customers are compared as a set.
        auto found = numbers(customers::customerNamesBeginning(w.main(), QString::fromLatin1(c.pattern)));
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found);
    }
    // Five and not four, because the nameless customer 50 is listed here.
    EXPECT_EQ(customers::allCustomerNames(w.main()).size(), 5u);
}

TEST(CustomerLookup, NumberEntryTriesCodeThenPhoneThenNumber)
{
    LookupWorld w;
    using customers::EntryStatus;
    // The number stays 0 unless the status is Found. Text that is not a number is NotFound with
    // codes on, since it could have been a code or phone, and NotNumeric with codes off, where a
    // number is the one valid entry.
    const struct {
        const char* typed;
        bool passwordLookup;
        EntryStatus status;
        long number;
    } cases[] = {{"20", true, EntryStatus::Found, 20},       // a code wins over the number 20
                 {"40", true, EntryStatus::Found, 40},       // a phone number
                 {"555-0100", true, EntryStatus::Found, 10}, // a shared phone: the first customer
                 {"oneil", true, EntryStatus::Found, 10},    // codes compare without case
                 {"30", true, EntryStatus::Found, 30},       // nobody's code or phone: by number
                 {"31", true, EntryStatus::NotFound, 0},     {"O'Neil", true, EntryStatus::NotFound, 0},
                 {"20", false, EntryStatus::Found, 20},      {"555-0100", false, EntryStatus::NotNumeric, 0},
                 {"99", false, EntryStatus::NotFound, 0}};
    for (const auto& c : cases) {
        // "20" and "555-0100" occur in both modes, so the trace has to name the mode as well.
        SCOPED_TRACE(std::string(c.typed) + (c.passwordLookup ? " with codes" : ""));
        const auto found = customers::findByEntry(w.main(), QString::fromLatin1(c.typed), c.passwordLookup);
        EXPECT_EQ(found.status, c.status);
        EXPECT_EQ(found.number, c.number);
    }
}

TEST(CustomerLookupWindow, FindByNumberMovesTheScreenOrSaysWhy)
{
    LookupWorld w;
    customers::CustMain screen(*w.session);
    // Runs one whole lookup. The handler must be registered before trigger(), because the dialog
    // opens and closes inside that call.
    auto type = [&](const char* text) {
        w.ui.onDialog([text](QObject& dialog) {
            // A cast to a reference throws std::bad_cast if some other dialog was opened, so the
            // test cannot carry on with the wrong one.
            auto& lookup = dynamic_cast<customers::C_Lookupn&>(dialog);
            EXPECT_EQ(lookup.windowTitle(), QStringLiteral("Customer Number Lookup"));
            lookup.Text1->setText(QString::fromLatin1(text));
            QTest::mouseClick(lookup.Command1, Qt::LeftButton);
            return lookup.result();
        });
        screen.mnuFindNumber->trigger();
    };
    type("abc");
    type("77");
    type("40");
    const auto shown = w.ui.messages();
    // Three lookups but two messages: "abc" is not a number, 77 does not exist, and 40 is found
    // and moves the screen without a word.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid Customer Number"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Number"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Customer not found!"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Invalid Customer #"));
    EXPECT_EQ(screen.C_Number->text(), QStringLiteral("40"));
}

TEST(CustomerLookupWindow, FindByNameFollowsTheSelectionAndTellsAnEmptyResult)
{
    LookupWorld w;
    w.session->settings.lookupMode = 1;
    customers::CustMain screen(*w.session);
    // The search shows two dialogs in turn, so two handlers are queued in that order: one for the
    // prompt and one for the result list.
    w.ui.onDialog([](QObject& dialog) { // the alpha prompt
        dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("O'Neil"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        return 1;
    });
    w.ui.onDialog([](QObject& dialog) {
        auto& lookup = dynamic_cast<customers::C_Lookup&>(dialog);
        EXPECT_EQ(lookup.DBList1->count(), 1);
        // Selecting the row is all the handler does; no button is pressed for the screen to end up
        // on that customer.
        lookup.DBList1->setCurrentRow(0);
        return 1;
    });
    screen.mnuFindName->trigger();
    EXPECT_EQ(screen.C_NAME->text(), QStringLiteral("O'Neil Market"));

    // A single handler this time, since an empty result ends in a message and no list opens.
    w.ui.onDialog([](QObject& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("Zed"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        return 1;
    });
    screen.mnuFindName->trigger();
    // One message in total, so the successful search before it showed none.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No records were found matching your criteria"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Alpha Lookup"));
}

TEST(CustomerLookupWindow, GlobalFormsAnswerWithTheChosenCustomer)
{
    LookupWorld w;
    customers::C_LookupGlobal names(*w.session, customers::allCustomerNames(w.main()));
    // value(0) yields a null pointer when the name is not found, where indexing an empty list
    // would be invalid.
    names.DBList1->setCurrentItem(
        names.DBList1->findItems(QStringLiteral("Oak Street Deli"), Qt::MatchExactly).value(0));
    ASSERT_TRUE(names.chosen);
    EXPECT_EQ(names.chosen->number, 20);
    EXPECT_EQ(names.Label1->text(), QStringLiteral("20: Oak Street Deli"));
    QTest::mouseClick(names.Command2, Qt::LeftButton);
    // Command2 drops the choice made before, so the opener sees no customer.
    EXPECT_FALSE(names.chosen);

    // Must be set before the form is built, as its prompt already names the phone number and
    // password.
    w.session->settings.customerPasswordLookup = true;
    customers::C_LookupnGlobal number(*w.session);
    EXPECT_EQ(number.Label1->text(), QStringLiteral("Enter 'Customer Number', 'Phone Number' or 'Password'"));
    // The code of customer 10; chosen must carry the customer's name, not the text typed.
    number.Text1->setText(QStringLiteral("ONEIL"));
    QTest::mouseClick(number.Command1, Qt::LeftButton);
    ASSERT_TRUE(number.chosen);
    EXPECT_EQ(number.chosen->name, QStringLiteral("O'Neil Market"));

    customers::C_Lookupn copy(*w.session, QStringLiteral("CP"), {});
    EXPECT_EQ(copy.windowTitle(), QStringLiteral("Copy Customer Pricing"));
    copy.Text1->setText(QStringLiteral("123456"));
    QTest::mouseClick(copy.Command1, Qt::LeftButton);
    EXPECT_EQ(copy.cNum, std::optional<long>(123456)); // handed over unchecked; the opener checks it
}

} // namespace
} // namespace kx
