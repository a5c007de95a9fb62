/*
 * Checks that both tax code windows take a sales tax rate as a fraction from 0 to below 1 and
 * refuse anything else without touching the stored value. One table of entries is typed into
 * either grid by typeRates, which compares the message, the database and the cell after each
 * entry. The caller has to set the rate to 0.04 before it opens the window, because the table
 * starts from that value.
 */
#include "support/grids.h"
#include "support/test_world.h"
#include "taxes/legacy_tax_codes.h"
#include "taxes/ui/taxCodesNew.h"
#include "taxes/ui/taxcodes.h"

#include <QAction>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>

namespace kx::taxes
{
namespace
{

// What a clerk types into a sales-tax rate cell, in order; a refused entry leaves the rate as it was
// and the cell open for the next try.
const struct {
    const char* typed;
    // The rate expected in the database after the entry. For a refused one that is the value from
    // before it.
    double stored;
    bool refused;
} kRateEntries[] = {
    {"5.75", 0.04, true}, // meant as 5.75 %: would be 575 %
    {"abc", 0.04, true},  {"1", 0.04, true}, {"-.05", 0.04, true}, {".0575", 0.0575, false}, {"0", 0, false},
};

// The SQL has to select the one rate that belongs to the given row and column. A fatal check in
// here ends only this helper, not the calling test.
void typeRates(test::TestWorld& w, QTableWidget* grid, int row, int column, const QString& storedSql)
{
    EXPECT_TRUE(grid->horizontalHeaderItem(column)->text().endsWith(QStringLiteral("( .0575 = 5.75%)")));
    // The entries depend on their order: four refusals must leave 0.04 in place before .0575
    // replaces it. The limits are covered too, since 1 is refused and 0 is accepted.
    for (const auto& c : kRateEntries) {
        w.ui.clear();
        ASSERT_TRUE(test::typeInCell(grid, row, column, QString::fromLatin1(c.typed))) << c.typed;
        EXPECT_DOUBLE_EQ(w.main().scalar(storedSql).toDouble(), c.stored) << c.typed;
        if (c.refused) {
            ASSERT_EQ(w.ui.messages().size(), 1u) << c.typed;
            EXPECT_EQ(w.ui.messages()[0].text,
                      QStringLiteral("Sales Tax Rate: enter a rate from 0 to below 1 as a fraction "
                                     "( .0575 = 5.75%)."));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
        } else {
            EXPECT_TRUE(w.ui.messages().empty()) << c.typed;
        }
        // Compared as a number, so the way the cell formats the rate does not matter.
        EXPECT_DOUBLE_EQ(grid->item(row, column)->text().toDouble(), c.stored) << c.typed;
    }
}

TEST(TaxRateEntry, TheExpandedListTakesSalesTaxRatesAsFractionsBelowOne)
{
    test::TestWorld w;
    // Done before the window is built, so that the grid loads 0.04 as well.
    w.main().execute(QStringLiteral("UPDATE TaxRates SET TaxRate = 0.04 WHERE TaxCode = 33"));
    taxCodesNew window(*w.session);
    window.mnuEditDesc->trigger();
    // Row 32 of the state list is code 33, the state the query reads.
    typeRates(w, window.DBGrid2, 32, 3, QStringLiteral("SELECT TaxRate FROM TaxRates WHERE TaxCode = 33"));
}

TEST(TaxRateEntry, TheLegacyGridTakesSalesTaxRatesAsFractionsAndNamesTheColumnItRefuses)
{
    test::TestWorld w;
    // The cigarette rate of 2 is the value that the refused entry at the end must leave unchanged.
    w.main().execute(QStringLiteral("UPDATE TaxRates SET TaxRate = 0.04, CigTaxRate = 2 WHERE TaxCode = 5"));
    taxcodes window(*w.session);
    window.mnuLocked->trigger();
    // The row is searched by its code, so the test does not depend on the grid's order. If the
    // code is missing, -1 remains and the check below stops the test.
    int row = -1;
    for (int r = 0; r < window.DBGrid1->rowCount(); ++r)
        if (window.DBGrid1->item(r, LegacyCode)->text() == QStringLiteral("5")) row = r;
    ASSERT_GE(row, 0);
    typeRates(w, window.DBGrid1, row, LegacySalesTax,
              QStringLiteral("SELECT TaxRate FROM TaxRates WHERE TaxCode = 5"));

    w.ui.clear();
    // This column has its own rule: the message carries its heading and asks only for a number,
    // without the limits of the sales tax.
    ASSERT_TRUE(test::typeInCell(window.DBGrid1, row, LegacyCigTax, QStringLiteral("two")));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Cigt Tax / 200: enter a number."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_DOUBLE_EQ(
        w.main().scalar(QStringLiteral("SELECT CigTaxRate FROM TaxRates WHERE TaxCode = 5")).toDouble(), 2);
}

} // namespace
} // namespace kx::taxes
