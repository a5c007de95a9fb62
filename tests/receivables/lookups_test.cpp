/*
 * Checks the two ways of finding something from the receivables screen: a customer by number or
 * password code, and entries by invoice number, reference or amount. The search rules are tried
 * first directly on searchEntries and then through the search window, where the grid and the
 * messages are read. The customer lookup is followed through its record locks as well, which must
 * move along with the current customer. Dialogs are driven by handlers registered before the menu
 * action that opens them.
 */
#include "customers/customer_fixture.h"
#include "customers/ui/C_Lookupn.h"
#include "receivables/entry_search.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/arSearch.h"
#include "receivables_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <algorithm>

namespace kx::receivables
{

using namespace kx::customers;
namespace
{

class LookupsTest : public ReceivablesTest
{
protected:
    // Returns invoice numbers for an invoice search and entry numbers for the other fields, so
    // each expectation names what was searched or the entry it belongs to. Sorting makes the
    // comparison independent of the search's own order, which is checked separately.
    std::vector<int> invoices(SearchField field, const char* text)
    {
        std::vector<int> out;
        for (const ReceivableEntry& e : searchEntries(w.main(), field, QString::fromLatin1(text)).rows)
            out.push_back(field == SearchField::InvoiceNumber ? e.invoiceNumber : e.pNumber);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(LookupsTest, FindByNumberWithAndWithoutThePasswordLookup)
{
    // 30's password code is 12, the number of the other customer.
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Password = '12' WHERE C_Number = 30"));
    // With the password lookup on, "12" finds customer 30 through its code even though a customer
    // 12 exists, and "30" still works as a plain number. With it off, "12a" is refused as no
    // number and "99" as unknown, two different messages.
    const struct {
        bool passwordLookup;
        std::vector<const char*> typed; // all but the last are refused and the window stays
        int found;                      // 0: cancelled after the refusals
        std::vector<std::pair<const char*, const char*>> said;
    } cases[] = {
        {true, {"12"}, 30, {}},
        {true, {"nothing", "30"}, 30, {{"Customer not found!", "Invalid Customer #"}}},
        {false,
         {"12a", "99"},
         0,
         {{"Invalid Customer Number", "Invalid Number"}, {"Customer not found!", "Invalid Customer #"}}},
        {false, {"30"}, 30, {}},
    };
    for (const auto& c : cases) {
        // The setting is in place before the screen is built, and the messages of the previous
        // case are cleared so that the count below belongs to this case alone.
        w.session->settings.customerPasswordLookup = c.passwordLookup;
        w.ui.clear();
        AcctRec screen(*w.session);
        ASSERT_EQ(screen.context().currentCustomer, 12);
        ASSERT_TRUE(screen.mnuFindNumber->isEnabled());
        w.ui.onDialog([&](QObject& o) {
            auto* d = qobject_cast<C_LookupnGlobal*>(&o);
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            EXPECT_EQ(lockRows(12), 0); // let go while the user looks
            for (const char* text : c.typed) {
                d->Text1->setText(QString::fromLatin1(text));
                d->Command1->click();
            }
            // After the refusals no further button is clicked, so the result the dialog already
            // holds goes back, and the screen treats it as a cancel.
            return d->result();
        });
        screen.mnuFindNumber->trigger();
        const auto said = w.ui.messages();
        // This has to stop the test on a mismatch, because the loop indexes both lists by the same
        // counter.
        ASSERT_EQ(said.size(), c.said.size()) << c.typed.front();
        for (size_t i = 0; i < said.size(); ++i) {
            EXPECT_EQ(said[i].text, QString::fromLatin1(c.said[i].first));
            EXPECT_EQ(said[i].title, QString::fromLatin1(c.said[i].second));
        }
        const int now = c.found ? c.found : 12;
        EXPECT_EQ(screen.context().currentCustomer, now) << c.typed.front();
        EXPECT_EQ(screen.txtCustNum->text(), QString::number(now));
        // Exactly one lock row for the customer now shown and none for the other one. After a
        // cancel that means 12 is locked again, although its lock was given up while the dialog
        // was open.
        EXPECT_EQ(lockRows(now), 1);
        EXPECT_EQ(lockRows(now == 12 ? 30 : 12), 0);
    }
}

TEST_F(LookupsTest, SearchByInvoicePatternReferenceAndAmount)
{
    int p = 1;
    for (int invoice : {5, 10, 12, 19, 100, 123, 1234, 312})
        entry(p++, "I", 10, 0, 12, "2024-03-01", invoice);
    // Amounts of either sign and customer; references with an apostrophe and the LIKE characters.
    const auto ref = [&](int pNumber, const char* text) {
        // The text is bound as a parameter, so the apostrophe in O'NEIL cannot end the SQL string.
        w.main().execute(
            QStringLiteral("UPDATE Cust_Receivables SET AR_Ref = :r WHERE P_Number = :p"),
            {{QStringLiteral(":r"), QString::fromLatin1(text)}, {QStringLiteral(":p"), pNumber}});
    };
    entry(20, "I", 50, 0, 12);
    entry(21, "C", -50, 0, 30);
    entry(22, "I", 50.01, 0, 30);
    entry(23, "I", 1000, 0, 30);
    ref(20, "O'NEIL");
    ref(21, "ONEIDA");
    ref(22, "50%_OFF");
    ref(23, "CHK 12");

    // Patterns cover the whole number: "12*" takes 12, 123 and 1234 but not 312, and "1#" wants
    // exactly one more digit, so 100 stays out. Blanks around the text are dropped.
    EXPECT_EQ(invoices(SearchField::InvoiceNumber, "12*"), (std::vector<int>{12, 123, 1234}));
    EXPECT_EQ(invoices(SearchField::InvoiceNumber, "1#"), (std::vector<int>{10, 12, 19}));
    EXPECT_EQ(invoices(SearchField::InvoiceNumber, "123"), (std::vector<int>{123}));
    EXPECT_EQ(invoices(SearchField::InvoiceNumber, " 1?0 "), (std::vector<int>{100}));
    // Amounts match by size whatever the sign: "50" finds both 50 and -50 but not 50.01, and
    // "-50.01" finds the entry stored as 50.01. A thousands comma is accepted.
    EXPECT_EQ(invoices(SearchField::Amount, "50"), (std::vector<int>{20, 21}));
    EXPECT_EQ(invoices(SearchField::Amount, "-50.01"), (std::vector<int>{22}));
    EXPECT_EQ(invoices(SearchField::Amount, "1,000"), (std::vector<int>{23}));
    EXPECT_EQ(invoices(SearchField::Reference, "O'N*"), (std::vector<int>{20}));
    // Letters match in either case, so a small o finds O'NEIL and ONEIDA.
    EXPECT_EQ(invoices(SearchField::Reference, "o*"), (std::vector<int>{20, 21}));
    EXPECT_EQ(invoices(SearchField::Reference, "50%*"), (std::vector<int>{22}));
    EXPECT_EQ(invoices(SearchField::Reference, "CHK ##"), (std::vector<int>{23}));
    EXPECT_EQ(invoices(SearchField::Reference, "CHK #"), (std::vector<int>{}));
    // Customer order, then date.
    const auto rows = searchEntries(w.main(), SearchField::Amount, QStringLiteral("50")).rows;
    // Read from searchEntries directly, since the helper's sort would hide the order. Entry 20 of
    // customer 12 comes ahead of entry 21 of customer 30.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cNumber, 12);

    const struct {
        SearchField field;
        const char* text;
        EntrySearch::Problem problem;
    } refused[] = {
        {SearchField::InvoiceNumber, "   ", EntrySearch::Problem::NoText},
        {SearchField::Amount, "$50", EntrySearch::Problem::InvalidAmount},
        {SearchField::Amount, "1E300", EntrySearch::Problem::InvalidAmount},
        {SearchField::Reference, "", EntrySearch::Problem::NoText},
    };
    for (const auto& r : refused)
        EXPECT_EQ(searchEntries(w.main(), r.field, QString::fromLatin1(r.text)).problem, r.problem) << r.text;
}

TEST_F(LookupsTest, TheSearchWindowTellsBlanksAndNoMatchAndResets)
{
    entry(1, "I", 50, 0, 12, "2024-03-05", 1234);
    entry(2, "C", -50, -20, 30, "2024-03-06");
    AcctRec screen(*w.session);
    ASSERT_TRUE(screen.mnuSearch->isEnabled());
    w.ui.onDialog([&](QObject& o) {
        auto* d = qobject_cast<arSearch*>(&o);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("AR Search"));
        EXPECT_TRUE(d->Option1->isChecked());
        QTest::keyClicks(d->Text1, QStringLiteral("  "));
        d->Command2->click();
        QTest::keyClicks(d->Text1, QStringLiteral("999"));
        d->Command2->click();
        d->Option3->click();
        // setText replaces whatever the box still holds, while keyClicks adds to it, so the amount
        // searched is exactly 50.
        d->Text1->setText(QStringLiteral("50"));
        d->Command2->click();
        EXPECT_EQ(d->DBGrid1->rowCount(), 2);
        EXPECT_EQ(d->DBGrid1->item(1, 0)->text(), QStringLiteral("30"));
        EXPECT_EQ(d->DBGrid1->item(1, 3)->text(), QStringLiteral("03/06/2024"));
        // The open amount is the amount less what is applied: -50 - (-20) is -30, shown in
        // parentheses.
        EXPECT_EQ(d->DBGrid1->item(1, 7)->text(), QStringLiteral("($30.00)"));
        d->Command3->click();
        EXPECT_EQ(d->DBGrid1->rowCount(), 0);
        EXPECT_TRUE(d->Text1->text().isEmpty());
        d->Command1->click();
        return d->result();
    });
    screen.mnuSearch->trigger();
    const auto said = w.ui.messages();
    // Only the blank and the unmatched search speak; the one that filled the grid and the reset
    // add no message.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].text, QStringLiteral("Please enter a search value."));
    EXPECT_EQ(said[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(said[1].text, QStringLiteral("No records were found matching that criteria."));
    EXPECT_EQ(said[1].title, QStringLiteral("No Match"));
}

} // namespace
} // namespace kx::receivables
