/*
 * Checks the two windows that edit report definitions, and the lookups that read those rows back.
 * Each test builds its own world, acts through the controls, and then reads the database, so a
 * change that reached only the grid would fail. Refusals are checked through the messages the
 * world's UI collects.
 */
#include "db/db.h"
#include "reports/report_definitions.h"
#include "reports/ui/customReports.h"
#include "support/test_world.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace kx::reports
{
namespace
{

// Picking an entry in Combo1 alone changes nothing that is shown; the click on Command2 loads the
// type. Tests that need a shown type must go through both steps.
void chooseType(customReports& window, int type)
{
    window.Combo1->setCurrentIndex(type);
    window.Command2->click();
}

TEST(CustomizedReportDefinitions, OpensWithNoTypeShownAndAddsToTheShownType)
{
    test::TestWorld w;
    customReports window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Customized Report Definitions"));
    EXPECT_EQ(window.shownType(), -1);
    EXPECT_FALSE(window.DBGrid1->isEnabled());
    EXPECT_TRUE(window.Frame3->isHidden());
    // Index 0 stands for no type, which leaves twelve real types at indexes 1 to 12. The index is
    // also the Group_ID stored with a row.
    EXPECT_EQ(window.Combo1->count(), 13);
    EXPECT_EQ(window.Combo1->itemText(5), QStringLiteral("Inventory Reports"));
    chooseType(window, 5);
    EXPECT_TRUE(window.DBGrid1->isEnabled());
    // Another type picked without "Refresh": the row still goes to the shown type.
    window.Combo1->setCurrentIndex(6);
    // The blanks around both texts are there to prove that they are trimmed before the row is
    // stored.
    window.Text1->setText(QStringLiteral("  Shelf count  "));
    window.Text2->setText(QStringLiteral(" COUNT.RPT "));
    window.Command3->click();
    const auto rows = w.main().rows(
        QStringLiteral("SELECT Group_ID, Report_Title, Report_Name, File_Name, Description FROM report "
                       "WHERE Report_Title = 'Shelf count'"));
    ASSERT_EQ(rows.size(), 1u);
    // The type is 5, the one last refreshed, and not 6, the one now picked in Combo1.
    EXPECT_EQ(rows[0].value(QStringLiteral("Group_ID")).toInt(), 5);
    EXPECT_EQ(rows[0].value(QStringLiteral("Report_Name")).toString(), QStringLiteral("COUNT.RPT"));
    EXPECT_EQ(rows[0].value(QStringLiteral("File_Name")).toString(), QStringLiteral("N/A"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Description")).toString(), QString());
    EXPECT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_TRUE(window.Text1->text().isEmpty());
}

TEST(CustomizedReportDefinitions, AddRefusesWhatTheChecksRefuse)
{
    // Blanks alone count as empty. The ending is compared without regard to case, so "Count.RpT"
    // passes, and ".rpt" with nothing before it passes too.
    const struct {
        const char* description;
        const char* file;
        const char* message; // nullptr: added
    } cases[] = {
        {"   ", "a.rpt", "Please enter a Report Description"},
        {"Counts", "  ", "Please enter a Report Name"},
        {"Counts", "count.rp", "Report Name Must End With '.rpt'"},
        {"Counts", ".rpt", nullptr},
        {"Counts", "Count.RpT", nullptr},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps a row or message of one case from being counted in the
        // next.
        test::TestWorld w;
        customReports window(*w.session);
        chooseType(window, 4);
        window.Text1->setText(QString::fromLatin1(c.description));
        window.Text2->setText(QString::fromLatin1(c.file));
        window.Command3->click();
        const auto added =
            w.main().rows(QStringLiteral("SELECT Report_Title FROM report WHERE Group_ID = 4"));
        // An accepted row must also be silent: one row in the table and no message.
        if (!c.message) {
            EXPECT_EQ(added.size(), 1u) << c.file;
            EXPECT_TRUE(w.ui.messages().empty()) << c.file;
            continue;
        }
        EXPECT_TRUE(added.empty()) << c.message;
        ASSERT_EQ(w.ui.messages().size(), 1u) << c.message;
        EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Customized Report Definitions"));
    }
}

TEST(CustomizedReportDefinitions, TheItemTrackingNoteComesAtEveryRefresh)
{
    test::TestWorld w;
    customReports window(*w.session);
    chooseType(window, 11);
    chooseType(window, 11);
    // Refreshing the same type twice gives the note twice, so it is not held back when the type
    // stays the same.
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Item Tracking Definition"));
    EXPECT_EQ(w.ui.messages()[1].text,
              QStringLiteral("Note: 'CUSTOMER' as start of description runs 'Customer "
                             "Report Version'\r\n\r\n... otherwise, 'Item Report Version'"));
    // Going back to index 0 closes the grid and the entry frame again, the same state the window
    // opens in.
    chooseType(window, 0);
    EXPECT_FALSE(window.DBGrid1->isEnabled());
    EXPECT_TRUE(window.Frame3->isHidden());
}

TEST(CustomizedReportDefinitions, GridChangesAndDeletesGoStraightToTheTable)
{
    test::TestWorld w;
    customReports window(*w.session);
    chooseType(window, 9);
    window.Text1->setText(QStringLiteral("Updated PO: bins"));
    window.Text2->setText(QStringLiteral("bins.rpt"));
    window.Command3->click();
    // Column 1 holds the report name. Setting an item's text emits the change signal at once, so
    // the table already has the new name when the next statement reads it.
    window.DBGrid1->item(0, 1)->setText(QStringLiteral("bins.txt")); // no check on a grid change
    EXPECT_EQ(w.main()
                  .rows(QStringLiteral("SELECT Report_Name FROM report WHERE Group_ID = 9"))[0]
                  .value(QStringLiteral("Report_Name"))
                  .toString(),
              QStringLiteral("bins.txt"));
}

TEST(BuyersGuideDefinitions, ANewDatabaseHoldsTwelveAndTheGridAddsAndRefusesATakenDescription)
{
    test::TestWorld w;
    const auto seeded = buyersGuideDefinitions(w.main());
    // The twelve are the plain guide followed by numbers 01 to 11, which is why index 11 has the
    // file buy_gide11.rpt.
    ASSERT_EQ(seeded.size(), 12u);
    EXPECT_EQ(seeded[0].BG_Description, QStringLiteral("Buyers Guide"));
    EXPECT_EQ(seeded[0].BG_ReportName, QStringLiteral("buy_gide.rpt"));
    EXPECT_EQ(seeded[1].BG_Description, QStringLiteral("Buyers Guide (01)"));
    EXPECT_EQ(seeded[11].BG_ReportName, QStringLiteral("buy_gide11.rpt"));
    buyersGuideReports window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Buyers Guide Report Definitions"));
    // The thirteenth row is the blank one at the end, and typing a description into it adds a
    // definition.
    ASSERT_EQ(window.DBGrid1->rowCount(), 13);
    // This name sorts behind the seeded ones, so "Buyers Guide" is still at index 0 for the last
    // check.
    window.DBGrid1->item(12, 0)->setText(QStringLiteral("Zz Weekly"));
    EXPECT_EQ(buyersGuideDefinitions(w.main()).size(), 13u);
    // Earlier messages are dropped so that the count below covers only the refusal.
    w.ui.clear();
    // The description already belongs to the second definition. The change must bring one message
    // and leave the stored row as it was.
    window.DBGrid1->item(0, 0)->setText(QStringLiteral("Buyers Guide (01)"));
    EXPECT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(buyersGuideDefinitions(w.main())[0].BG_Description, QStringLiteral("Buyers Guide"));
}

TEST(ReportDefinitionWindows, BothGridsShowTheirColumnCaptionsWhole)
{
    test::TestWorld w;
    customReports definitions(*w.session);
    buyersGuideReports guides(*w.session);
    for (QDialog* window : {static_cast<QDialog*>(&definitions), static_cast<QDialog*>(&guides)}) {
        // Column widths are final only after the window has been shown and its layout events have
        // run, so measuring earlier would give meaningless sizes.
        window->show();
        QApplication::processEvents();
        // Both windows name their grid DBGrid1, which lets one loop cover them through QDialog.
        const auto* grid = window->findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
        ASSERT_TRUE(grid);
        const QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < 2; ++c) {
            const QString caption = grid->horizontalHeaderItem(c)->text();
            // The 8 pixels leave room for the padding a header draws around its caption.
            EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(caption) + 8)
                << window->objectName().toStdString() << " " << c;
        }
        // The columns together must also fit the visible width, so widening one for its caption
        // can't push the grid into sideways scrolling.
        EXPECT_LE(header->length(), grid->viewport()->width()) << window->objectName().toStdString();
    }
}

TEST(ReportRows, ATitleIsFoundWithItsApostrophesAndTheBuiltInRowsAreThere)
{
    test::TestWorld w;
    // An apostrophe would end a quoted SQL text early, so this row shows that the lookup copes
    // with one in the title.
    w.main().insert(QStringLiteral("report"),
                    {{QStringLiteral("Group_ID"), 5},
                     {QStringLiteral("Report_Title"), QStringLiteral("Joe's list")},
                     {QStringLiteral("Description"), QStringLiteral("Joe's items")}});
    const auto joe = reportRowByTitle(w.main(), QStringLiteral("Joe's list"));
    ASSERT_TRUE(joe);
    EXPECT_EQ(joe->description, QStringLiteral("Joe's items"));
    // This title is not inserted by the test; it comes with a new database, as does the worksheet
    // below.
    const auto house = reportRowByTitle(w.main(), QStringLiteral("House Pricebook"));
    ASSERT_TRUE(house);
    EXPECT_EQ(house->file, QStringLiteral("h_price.rpt"));
    EXPECT_TRUE(reportRowByTitle(w.main(), QStringLiteral("Inventory Worksheet")));
    // An unknown title gives an empty optional.
    EXPECT_FALSE(reportRowByTitle(w.main(), QStringLiteral("Nothing")));
}

} // namespace
} // namespace kx::reports
