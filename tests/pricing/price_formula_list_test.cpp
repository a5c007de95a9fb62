/*
 * Drives the price formula window against a test database. Formula rows are seeded so that the one
 * non-zero key decides which kind a row belongs to, and the radio buttons then choose the kind the
 * grid shows. Grid text, hidden columns and the table itself are read back after each step, and
 * the print button is tried for all four kinds.
 */
#include "pricing/ui/itemPriceFormulas.h"
#include "support/builders.h"
#include "support/grids.h"
#include "support/test_world.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kx::pricing
{
namespace
{

using test::columnTexts;

TEST(PriceFormulaList, ListsOneKindAtATimeChangesCellsInPlaceAndPrintsEachList)
{
    test::TestWorld w;
    test::addItem(w.main(), 12, QStringLiteral("COLA 12OZ"));
    // Clears any class 7 row first, so that SNACKS is the only description the class can show
    // later.
    w.main().execute(QStringLiteral("DELETE FROM Price_Classes WHERE Price_Class = 7"));
    w.main().insert(
        QStringLiteral("Price_Classes"),
        {{QStringLiteral("Price_Class"), 7}, {QStringLiteral("Class_Desc"), QStringLiteral("SNACKS")}});
    // Each call below fills at most one key and leaves the others 0, so a row such as (0, 7, 0)
    // can appear only under price class.
    auto set = [&](int item, int priceClass, int vendor, const char* p1) {
        w.main().insert(QStringLiteral("Inventory_CalculationFormulas"),
                        {{QStringLiteral("Item_Number"), item},
                         {QStringLiteral("Price_Class"), priceClass},
                         {QStringLiteral("Sales_Category"), 0},
                         {QStringLiteral("Primary_Vendor"), vendor},
                         {QStringLiteral("P01"), QString::fromLatin1(p1)}});
    };
    set(12, 0, 0, "BC+22");
    set(99, 0, 0, "BC+1"); // an item that is gone
    set(0, 7, 0, "BC+30");
    set(0, 0, 0, "BC+2"); // of no kind
    itemPriceFormulas list(*w.session);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Price Calculation Formulas"));
    ASSERT_TRUE(list.optKind[0]->isChecked());
    EXPECT_EQ(columnTexts(list.DBGrid1, 0), (QStringList{QStringLiteral("99"), QStringLiteral("12")}));
    EXPECT_EQ(columnTexts(list.DBGrid1, 4), (QStringList{QString(), QStringLiteral("COLA 12OZ")}));
    EXPECT_FALSE(list.DBGrid1->isColumnHidden(0));
    EXPECT_TRUE(list.DBGrid1->isColumnHidden(2));
    EXPECT_EQ(list.DBGrid1->horizontalHeaderItem(8)->text(), QStringLiteral("P01"));

    // Row 1 is item 12, because the item that is gone sorts ahead of it. Setting the text is the
    // whole edit: the query that follows expects the new formula in the table without any save
    // step.
    list.DBGrid1->item(1, 8)->setText(QStringLiteral("BC+25"));
    EXPECT_EQ(
        w.main()
            .scalar(QStringLiteral("SELECT P01 FROM Inventory_CalculationFormulas WHERE Item_Number = 12"))
            .toString(),
        QStringLiteral("BC+25"));

    list.optKind[2]->setChecked(true); // PRICE CLASS
    EXPECT_EQ(columnTexts(list.DBGrid1, 2), QStringList{QStringLiteral("7")});
    EXPECT_EQ(columnTexts(list.DBGrid1, 4), QStringList{QStringLiteral("SNACKS")});
    EXPECT_FALSE(list.DBGrid1->isColumnHidden(2));
    EXPECT_TRUE(list.DBGrid1->isColumnHidden(0));
    list.optKind[1]->setChecked(true); // SALES CATEGORY
    // No seeded row has a sales category, so even the row with all keys 0 must stay out.
    EXPECT_EQ(list.DBGrid1->rowCount(), 0);

    // Each kind prints its own default list into the preview; the report name first when asked.
    w.session->settings.reportNameDisplay = true;
    for (int k = 0; k < 4; ++k) {
        list.optKind[k]->setChecked(true);
        // Drops the messages of the previous pass, so the count of one and index 0 refer to this
        // kind's print alone.
        w.ui.clear();
        w.ui.onDialog([](QObject& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
            return 0;
        });
        list.cmdPrint->click();
        ASSERT_EQ(w.ui.messages().size(), 1u) << w.ui.messages().back().text.toStdString();
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print"));
        EXPECT_TRUE(w.ui.messages()[0].text.startsWith(QStringLiteral("Report Name: ")));
    }
    // The messages left here are those of the last pass, k = 3.
    EXPECT_TRUE(w.ui.messages()[0].text.endsWith(QStringLiteral("/priceCalculationFormulas_VEND.rpt")));
    EXPECT_EQ(w.ui.unscripted(), 0);
}

} // namespace
} // namespace kx::pricing
