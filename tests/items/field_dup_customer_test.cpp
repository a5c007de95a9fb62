/*
 * Runs the customer mass change against a small test database and reads the rows back. A selection
 * says which customers are meant, a map of ticked rows says which columns get which values, and
 * the run helper puts both together with a run context. The tests that keep a roll-back set
 * install the roll-back file first, then restore a set by the stamp which the run returned. The
 * checks of refusals and of the question need no database, so they stand outside the fixture.
 */
#include "field_dup_fixture.h"
#include "items/field_dup_customer.h"
#include "support/builders.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using items::CustomerRow;

class FieldDupCustomer : public test::FieldDupWorld
{
protected:
    // Number and name are set last, so they win over the same keys in the extra values. Number 2
    // becomes CUSTOMER 2.
    void customer(int number, db::Row more = {})
    {
        more.set(QStringLiteral("C_Number"), number);
        more.set(QStringLiteral("C_Name"), QStringLiteral("CUSTOMER %1").arg(number));
        w.main().insert(QStringLiteral("Customer"), more);
    }
    QVariant field(int number, const char* name)
    {
        // A column name cannot be bound as a parameter, so it goes into the statement text; the
        // number is bound.
        return w.main().scalar(
            QStringLiteral("SELECT %1 FROM Customer WHERE C_Number = :n").arg(QLatin1String(name)),
            {{QStringLiteral(":n"), number}});
    }
    // Without a roll-back set by default, so a test that only looks at the changed rows need not
    // install the roll-back file.
    items::DupBatchOutcome run(const items::CustomerSelection& s, std::map<CustomerRow, QVariant> ticked,
                               bool withRollback = false)
    {
        return items::runCustomerSet(w.main(), {s, std::move(ticked)}, context(withRollback));
    }
};

TEST(FieldDupCustomerChecks, RefusalsAndTheQuestion)
{
    // An empty text means that nothing is refused. The delivery amount must be a number once its
    // outer blanks are gone, so a lone blank is refused and " 2.345 " passes. The status takes any
    // text.
    const struct {
        std::map<CustomerRow, QVariant> ticked;
        const char* text;
    } cases[] = {
        {{}, "No field selections have been checked."},
        {{{CustomerRow::DeliveryAmount, "x"}}, "Invalid Delivery Charge Entry."},
        {{{CustomerRow::DeliveryAmount, " "}}, "Invalid Delivery Charge Entry."},
        {{{CustomerRow::DeliveryAmount, " 2.345 "}}, ""},
        {{{CustomerRow::Status, "x"}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(items::customerRefusal({{}, c.ticked}), QString::fromLatin1(c.text));
    const QString question =
        QStringLiteral("You are about to modify customer data. Do you wish to proceed ?");
    // A star between blanks and a null string both count as no condition, so the note about ALL
    // customers must still appear. One real condition, the city below, is enough to drop it.
    items::CustomerSelection all;
    all.state = QStringLiteral(" * ");
    all.zip = QString();
    EXPECT_EQ(items::customerQuestion(all),
              QStringLiteral("NOTE: No selection conditions - ALL customers will be changed.\r\n\r\n") +
                  question);
    items::CustomerSelection some;
    some.city = 3;
    EXPECT_EQ(items::customerQuestion(some), question);
}

TEST_F(FieldDupCustomer, ValuesAreStoredAsTheRowsGiveThem)
{
    // Amounts are rounded to cents with halves going away from zero: 2.345 gives 2.35 and -2.345
    // gives -2.35. The password loses its outer blanks but keeps its apostrophe, which must not
    // end the SQL text early.
    const struct {
        CustomerRow row;
        QVariant value;
        const char* field;
        QVariant stored;
    } cases[] = {
        {CustomerRow::DeliveryAmount, QStringLiteral("2.345"), "Delivery_Amount", 2.35},
        {CustomerRow::DeliveryAmount, QStringLiteral("-2.345"), "Delivery_Amount", -2.35},
        {CustomerRow::Password, QStringLiteral(" O'NEIL "), "C_Password", QStringLiteral("O'NEIL")},
        {CustomerRow::Status, QString(), "C_Status", QString()},
        {CustomerRow::SalesTaxStatus, QStringLiteral("N"), "C_SalesTaxSelect", QStringLiteral("N")},
        {CustomerRow::FinanceCharge, true, "C_Field05", true},
        {CustomerRow::ServiceCharge, false, "Service_Charge", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        // Each case gets a customer with a salesman of its own, 101 for the first, so the
        // selection hits exactly one row while the earlier customers stay in the table. Status and
        // service charge start out set, so that clearing them shows.
        customer(n, {{"C_Salesman", 100 + n}, {"C_Status", "A"}, {"Service_Charge", true}});
        items::CustomerSelection s;
        s.salesman = 100 + n;
        EXPECT_EQ(run(s, {{c.row, c.value}}).changed, 1);
        const QVariant stored = field(n, c.field);
        // The expected value's type picks the comparison: amounts within floating-point tolerance,
        // flags by truth whatever number stands for true, the rest as text.
        if (c.stored.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored.toDouble()) << n;
        else if (c.stored.typeId() == QMetaType::Bool)
            EXPECT_EQ(stored.toBool(), c.stored.toBool()) << n;
        else
            EXPECT_EQ(stored.toString(), c.stored.toString()) << n;
    }
}

TEST_F(FieldDupCustomer, NoTaxCodeWritesZeroAndLeavesCountyAndCity)
{
    // Zero is a real value to write here, not a missing choice: the state code goes from 7 to 0.
    // The county code in C_Field01 and the city code in C_Field02 belong to rows that are not
    // ticked, so they stay.
    customer(1, {{"C_SalesTaxCode", 7}, {"C_Field01", 4}, {"C_Field02", 5}});
    items::CustomerSelection s;
    s.stateCode = 7;
    EXPECT_EQ(run(s, {{CustomerRow::StateTaxCode, 0}}).changed, 1);
    EXPECT_EQ(field(1, "C_SalesTaxCode").toInt(), 0);
    EXPECT_EQ(field(1, "C_Field01").toInt(), 4);
    EXPECT_EQ(field(1, "C_Field02").toInt(), 5);
}

TEST_F(FieldDupCustomer, ConditionsSelectByCodeAndText)
{
    // The rows overlap on purpose. Salesman 3 has customers 1 and 3, ZIP 12345 has 1 and 2, and
    // the value 9 is a city code for 1 and 2 but a county code for 3, so mixing up the two columns
    // would change a count.
    customer(1, {{"C_Salesman", 3}, {"C_Zip", " 12345 "}, {"C_State", "OH"}, {"C_Field02", 9}});
    customer(2, {{"C_Salesman", 2}, {"C_Zip", "12345"}, {"C_State", "PA"}, {"C_Field02", 9}});
    customer(3, {{"C_Salesman", 3}, {"C_Zip", "54321"}, {"C_State", "PA"}, {"C_Field01", 9}});
    // This really writes, but only the status, which none of the selections below asks for, so one
    // run cannot spoil the next. The count is of customers matched, not of values that differ:
    // customer 1 already holds Z at the second run and is counted again.
    const auto changed = [&](const items::CustomerSelection& s) {
        return run(s, {{CustomerRow::Status, QStringLiteral("Z")}}).changed;
    };
    items::CustomerSelection s;
    s.salesman = 3;
    EXPECT_EQ(changed(s), 2);
    s = {};
    s.zip = QStringLiteral("12345 ");
    EXPECT_EQ(changed(s), 2); // the stored ZIP without its blanks
    // The ZIP from the step before is still set, so three terms apply together and only customer 1
    // meets them.
    s.state = QStringLiteral("OH");
    s.city = 9;
    EXPECT_EQ(changed(s), 1); // the terms joined
    s = {};
    s.county = 9;
    EXPECT_EQ(changed(s), 1);
}

TEST_F(FieldDupCustomer, NoConditionsChangeEveryCustomerAndKeepThemAll)
{
    installRollback();
    for (int n = 1; n <= 3; ++n)
        customer(n, {{"C_Status", "A"}, {"Delivery_Amount", 1.5}});
    const auto out = run({}, {{CustomerRow::Status, QStringLiteral("B")}}, true);
    EXPECT_EQ(out.changed, 3);
    EXPECT_EQ(out.kept, 3);
    EXPECT_EQ(rollbackRows("Customer_AllFields"), 3);
    // The run returns its stamp as bare digits, while the restore looks a set up by the form shown
    // to the user, so the stamp is converted first.
    items::restoreRollbackSet(w.main(), rollbackPath(), w.dataFolder(), items::RollbackKind::Customer,
                              items::shownStamp(out.stamp), context().now);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(field(n, "C_Status").toString(), QStringLiteral("A"));
}

TEST_F(FieldDupCustomer, TwoRunsWithinOneSecondKeepTwoSets)
{
    installRollback();
    customer(1, {{"C_Status", "A"}});
    // The context's clock is fixed, so both runs start at 13:55:02. The second must move its stamp
    // on by one second, or the two sets would share a key and could not be restored apart.
    const auto first = run({}, {{CustomerRow::Status, QStringLiteral("B")}}, true);
    const auto second = run({}, {{CustomerRow::Status, QStringLiteral("C")}}, true);
    EXPECT_EQ(first.stamp, QStringLiteral("20040305135502"));
    EXPECT_EQ(second.stamp, QStringLiteral("20040305135503"));
    items::restoreRollbackSet(w.main(), rollbackPath(), w.dataFolder(), items::RollbackKind::Customer,
                              items::shownStamp(second.stamp), context().now);
    // B and not A: a set holds the values from just before its own run, and the second run found
    // B.
    EXPECT_EQ(field(1, "C_Status").toString(), QStringLiteral("B"));
}

TEST_F(FieldDupCustomer, AFailedRunChangesNothingAndKeepsNoSet)
{
    installRollback();
    customer(1, {{"C_Status", "A"}});
    customer(2, {{"C_Status", "A"}});
    // Only customer 2 refuses the update. Customer 1 could be written, so finding it still at A
    // shows that the run is undone as a whole.
    test::failWrites(w.main(), QStringLiteral("Customer"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.C_Number = 2"));
    EXPECT_THROW(run({}, {{CustomerRow::Status, QStringLiteral("B")}}, true), Error);
    EXPECT_EQ(field(1, "C_Status").toString(), QStringLiteral("A"));
    // The outbox is applied before counting, so that a set left waiting in it would show up here.
    w.main().applyOutbox();
    EXPECT_EQ(rollbackRows("Customer_AllFields"), 0);
}

TEST_F(FieldDupCustomer, ListsCarryTheirCodes)
{
    test::nameSalesperson(w.main(), 1, QStringLiteral("ANN"));
    test::nameSalesperson(w.main(), 3, QStringLiteral("SAM"));
    // The tax tables are emptied first, so that sizes and last entries depend only on the rows
    // added below.
    for (const char* table : {"TaxRates", "TaxRates_County", "TaxRates_City"})
        w.main().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    w.main().insert(QStringLiteral("TaxRates"), {{"TaxCode", 12}, {"TaxDescription", " OHIO "}});
    w.main().insert(QStringLiteral("TaxRates_County"),
                    {{"TaxCode", 4}, {"StateTaxCode", 12}, {"TaxDescription", "LAKE "}});
    w.main().insert(QStringLiteral("TaxRates_County"),
                    {{"TaxCode", 5}, {"StateTaxCode", 13}, {"TaxDescription", "ERIE"}});
    const auto salespeople = items::salesmanEntries(w.main());
    // With the first entry at index 0, a salesperson's number is also the index. Number 2 has no
    // name and is still listed, with nothing after the colon.
    ASSERT_EQ(salespeople.size(), 31U); // the first entry, then salespeople 1 to 30
    EXPECT_EQ(salespeople[2].text, QStringLiteral("02 : "));
    EXPECT_EQ(salespeople[3].text, QStringLiteral("03 : SAM"));
    EXPECT_EQ(salespeople[3].code, 3);
    const auto states = items::stateCodeEntries(w.main(), QStringLiteral("00: No Tax Code"));
    EXPECT_EQ(states.back().text, QStringLiteral("12 : OHIO"));
    EXPECT_EQ(states.back().code, 12);
    // Given state 12, the list leaves out ERIE of state 13, pads the code to three digits and
    // keeps the blank after LAKE.
    const auto ofState = items::localCodeEntries(w.main(), common::LocalTax::County, true, 12);
    ASSERT_EQ(ofState.size(), 2U);
    EXPECT_EQ(ofState[0].text, QStringLiteral("All Counties"));
    EXPECT_EQ(ofState[1].text, QStringLiteral("004: LAKE "));
    // Without a state both counties are listed, under another first entry and with codes padded to
    // two digits.
    const auto all = items::localCodeEntries(w.main(), common::LocalTax::County, false, {});
    ASSERT_EQ(all.size(), 3U);
    EXPECT_EQ(all[0].text, QStringLiteral("All County Codes"));
    EXPECT_EQ(all[2].text, QStringLiteral("05 : ERIE"));
}

} // namespace
} // namespace kx
