#include "customer_fixture.h"
#include "customers/customer_tax_codes.h"
#include "customers/ui/customerSet.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace kx
{
namespace
{

struct TaxWorld : test::TestWorld {
    TaxWorld()
    {
        db::Database& db = main();
        // Our own states in place of those a new database comes with.
        db.execute(QStringLiteral("DELETE FROM TaxRates"));
        db.insert(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), 5},
                                               {QStringLiteral("TaxDescription"), QStringLiteral(" Ohio ")}});
        db.insert(
            QStringLiteral("TaxRates"),
            {{QStringLiteral("TaxCode"), 6}, {QStringLiteral("TaxDescription"), QStringLiteral("Indiana")}});
        db.insert(QStringLiteral("TaxRates_County"),
                  {{QStringLiteral("StateTaxCode"), 5},
                   {QStringLiteral("TaxCode"), 51},
                   {QStringLiteral("TaxDescription"), QStringLiteral("Franklin")}});
        db.insert(QStringLiteral("TaxRates_City"),
                  {{QStringLiteral("StateTaxCode"), 5},
                   {QStringLiteral("TaxCode"), 501},
                   {QStringLiteral("TaxDescription"), QStringLiteral("Columbus")}});
        const struct {
            long n;
            QVariant state, city;
        } rows[] = {{1, QStringLiteral("OH"), QStringLiteral("Columbus")},
                    {2, QStringLiteral("OH"), QStringLiteral("Dayton")},
                    {3, QStringLiteral("IN"), QStringLiteral("Columbus")},
                    {4, QVariant(), QStringLiteral("Ada")},
                    {5, QStringLiteral("  "), QStringLiteral("Ada")},
                    {6, QStringLiteral("OH"), QStringLiteral("O'Fallon")}};
        for (const auto& r : rows)
            test::addCustomerRow(*this, r.n,
                                 {{QStringLiteral("C_Name"), QStringLiteral("Customer %1").arg(r.n)},
                                  {QStringLiteral("C_State"), r.state},
                                  {QStringLiteral("C_City"), r.city},
                                  {QStringLiteral("C_SalesTaxCode"), 9},
                                  {QStringLiteral("C_Field01"), 99}});
    }
};

std::vector<long> numbers(const std::vector<customers::TaxCodeRow>& rows)
{
    std::vector<long> out;
    for (const auto& r : rows)
        out.push_back(r.number);
    return out;
}

TEST(CustomerTaxCodes, SelectsByStoredStateAndCity)
{
    TaxWorld w;
    using customers::blankEntry;
    using customers::nullEntry;
    const struct {
        std::optional<QString> state, city;
        std::vector<long> found;
    } cases[] = {{nullEntry(), std::nullopt, {4}},
                 {blankEntry(), std::nullopt, {5}},
                 {std::nullopt, QStringLiteral("Columbus"), {1, 3}},
                 {QStringLiteral("OH"), QStringLiteral("Columbus"), {1}},
                 {std::nullopt, QStringLiteral("O'Fallon"), {6}},
                 {QStringLiteral("TX"), std::nullopt, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state.value_or("-").toStdString() + " " + c.city.value_or("-").toStdString());
        EXPECT_EQ(numbers(customers::customersByAddress(w.main(), c.state, c.city)), c.found);
    }
    const QStringList states = customers::addressFilterList(w.main(), customers::AddressPart::State);
    EXPECT_EQ(states.first(), QStringLiteral("All States"));
    EXPECT_TRUE(states.contains(nullEntry()));
    EXPECT_TRUE(states.contains(blankEntry()));
    EXPECT_EQ(customers::stateCodeChoices(w.main())[1].text, QStringLiteral("05 : Ohio"));
}

// More customers than a statement takes: every listed one gets the three codes, the others keep theirs,
// and a customer the database refuses among them leaves every one as it was.
TEST(CustomerTaxCodes, ManyCustomersGetTheCodesTogetherOrNoneDoes)
{
    test::TestWorld w;
    std::vector<QVariantList> rows;
    std::vector<long> listed;
    for (int n = 1; n <= 1300; ++n) {
        rows.push_back({n, QStringLiteral("C%1").arg(n), 9, 99, 999});
        if (n % 5 != 0) listed.push_back(n);
    }
    w.main().insertMany(QStringLiteral("Customer"),
                        {QStringLiteral("C_Number"), QStringLiteral("C_Name"),
                         QStringLiteral("C_SalesTaxCode"), QStringLiteral("C_Field01"),
                         QStringLiteral("C_Field02")},
                        rows);
    const auto changed = [&] {
        return w.main()
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM Customer WHERE C_SalesTaxCode = 5 AND C_Field01 = 51 "
                               "AND C_Field02 = 501"))
            .toInt();
    };
    test::failWrites(w.main(), QStringLiteral("Customer"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.C_Number = 1201"));
    EXPECT_THROW(customers::setCustomerTaxCodes(w.main(), listed, 5, 51, 501), Error);
    test::allowWrites(w.main());
    EXPECT_EQ(changed(), 0);
    customers::setCustomerTaxCodes(w.main(), listed, 5, 51, 501);
    EXPECT_EQ(changed(), int(listed.size()));
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral(
                      "SELECT COUNT(*) FROM Customer WHERE C_SalesTaxCode = 9 AND C_Field01 = 99 "
                      "AND C_Field02 = 999"))
                  .toInt(),
              1300 - int(listed.size()));
}

TEST(CustomerTaxCodesWindow, SetsTheChosenCodesOnEveryPreviewedCustomer)
{
    TaxWorld w;
    customers::customerSet window(*w.session);
    EXPECT_FALSE(window.Command3->isEnabled());
    EXPECT_FALSE(window.Combo3->isEnabled());
    window.refresh();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Please make at least one customer selection (state or city)"));

    window.Combo1->setCurrentIndex(window.Combo1->findText(QStringLiteral("OH")));
    window.refresh();
    EXPECT_EQ(window.DBGrid1->rowCount(), 3);
    EXPECT_TRUE(window.Command3->isEnabled());
    window.set();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a state"));

    window.Combo2->setCurrentIndex(1);
    emit window.Combo2->activated(1);
    EXPECT_TRUE(window.Combo3->isEnabled());
    EXPECT_EQ(window.Combo3->itemText(0), QStringLiteral("No County Code"));
    window.Combo3->setCurrentIndex(1);
    w.ui.answer(Answer::Yes);
    window.set();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Process complete."));
    EXPECT_FALSE(window.Command3->isEnabled());
    for (long n : {1, 2, 6}) {
        const db::Row r = test::customerRow(w, n);
        EXPECT_EQ(r.value(QStringLiteral("C_SalesTaxCode")).toInt(), 5);
        EXPECT_EQ(r.value(QStringLiteral("C_Field01")).toInt(), 51);
        EXPECT_EQ(r.value(QStringLiteral("C_Field02")).toInt(), 0);
    }
    EXPECT_EQ(test::customerRow(w, 3).value(QStringLiteral("C_SalesTaxCode")).toInt(), 9);
    EXPECT_EQ(window.DBGrid1->item(0, 5)->text(), QStringLiteral("5"));
}

TEST(CustomerTaxCodesWindow, ChangingAFilterDisablesSet)
{
    TaxWorld w;
    customers::customerSet window(*w.session);
    window.Combo5->setCurrentIndex(window.Combo5->findText(QStringLiteral("Ada")));
    window.refresh();
    EXPECT_TRUE(window.Command3->isEnabled());
    emit window.Combo1->activated(0);
    EXPECT_FALSE(window.Command3->isEnabled());
}

TEST(CustomerTaxCodesWindow, TheNameAndAddressColumnsWriteIntoTheCustomer)
{
    TaxWorld w;
    customers::customerSet window(*w.session);
    window.Combo5->setCurrentIndex(window.Combo5->findText(QStringLiteral("Dayton")));
    window.refresh();
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    window.DBGrid1->item(0, 1)->setText(QStringLiteral("Dayton Fuel"));
    EXPECT_EQ(test::customerRow(w, 2).value(QStringLiteral("C_Name")).toString(),
              QStringLiteral("Dayton Fuel"));
    window.DBGrid1->item(0, 4)->setText(QStringLiteral("OHIO")); // too long for the state field
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 3163"));
    EXPECT_EQ(window.DBGrid1->item(0, 4)->text(), QStringLiteral("OH"));
    EXPECT_FALSE(window.DBGrid1->item(0, 5)->flags() & Qt::ItemIsEditable);
}

} // namespace
} // namespace kx
