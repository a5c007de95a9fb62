/*
 * Prints pricing labels from a small test world and checks both ends of the path: the label rows a
 * call writes for its workstation, and the report, messages or spooled page that come out of them.
 * The rows of workstation 9 stand beside those of workstation 4 so that a count or a print that
 * forgets to filter by workstation shows up. The shelf label at the end goes another way, from
 * settings straight to raw bytes and a port, without any table.
 */
#include "items/pricing_labels.h"
#include "items/shelf_label.h"
#include "items_fixture.h"
#include "reportengine/report.h"
#include "support/report_lines.h"

#include <QFile>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

// Item 123, and two rows another workstation (9) has left in the data folder's labels.mdb.
struct LabelsWorld : test::TestWorld {
    LabelsWorld()
    {
        test::addItem(*this, 123,
                      {{QStringLiteral("Description"), QStringLiteral("COLA")},
                       {QStringLiteral("Size"), QStringLiteral("12 OZ")},
                       {QStringLiteral("Pack"), 24},
                       {QStringLiteral("Price1"), 1.25},
                       {QStringLiteral("Price6"), 9.5}});
        // The workstation number has to stand before a test prints, since it both marks the new
        // rows and goes into the report's selection formula.
        session->settings.workstationId = 4;
        auto labels = items::openInventoryLabels(*session);
        for (int i = 0; i < 2; ++i)
            labels->insert(QStringLiteral("Inventory_Labels"),
                           {{QStringLiteral("Workstation"), 9}, {QStringLiteral("Item_Number"), 55}});
    }
    // Opens the labels data anew for each count, so the result is what a print call has left in
    // the table.
    long long rows(int workstation)
    {
        return items::openInventoryLabels(*session)
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Labels WHERE Workstation = :w"),
                     {{QStringLiteral(":w"), workstation}})
            .toLongLong();
    }
};

TEST(PricingLabels, ThreeLabelsLeaveThreeRowsOfThisWorkstationBesideAnothersAndPrintOnlyThose)
{
    LabelsWorld w;
    bool ran = false;
    QString file, selection;
    const auto run = [&](report::ReportControl& c) {
        ran = true;
        file = c.reportFileName();
        selection = c.selectionFormula();
    };
    items::printPricingLabels(*w.session, 123, {2, QStringLiteral("Avery5160")}, run);
    // The second run replaces the rows of the first: 2 labels and then 3 leave 3 rows, not 5. The
    // captured file name and selection are those of this last run.
    items::printPricingLabels(*w.session, 123, {3, QStringLiteral("Avery5160")}, run);
    EXPECT_EQ(w.rows(4), 3);
    EXPECT_EQ(w.rows(9), 2);
    ASSERT_TRUE(ran);
    EXPECT_EQ(file, w.dataFolder() + QStringLiteral("Avery5160.rpt"));
    EXPECT_EQ(selection, QStringLiteral("{Inventory_Labels.Workstation} = 4"));
    const auto row = items::openInventoryLabels(*w.session)
                         ->first(QStringLiteral("SELECT * FROM Inventory_Labels WHERE Workstation = 4"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("Description")).toString(), QStringLiteral("COLA"));
    EXPECT_EQ(row->value(QStringLiteral("Size")).toString(), QStringLiteral("12 OZ"));
    EXPECT_EQ(row->value(QStringLiteral("Pack")).toInt(), 24);
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Price6")).toDouble(), 9.5);
    EXPECT_EQ(w.ui.unscripted(), 0);
}

TEST(PricingLabels, NoCountPrintsNothingAndAMissingReportIsTold)
{
    LabelsWorld w;
    bool ran = false;
    items::printPricingLabels(*w.session, 123, {0, QStringLiteral("Avery5160")},
                              [&](report::ReportControl&) { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(w.rows(9), 2);
    EXPECT_TRUE(w.ui.transcript().empty());
    // Without a chosen definition the default file is asked for; here it was taken away.
    QFile::remove(w.dataFolder() + QStringLiteral("pricingLabels8167.rpt"));
    // With this setting on, the full report path is told in a message of its own before the report
    // is opened, which is why two messages are expected below.
    w.session->settings.reportNameDisplay = true;
    items::printPricingLabels(*w.session, 123, {1, std::nullopt});
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u) << shown.back().title.toStdString() << shown.back().text.toStdString();
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Report Name: ") + w.dataFolder() + QStringLiteral("pricingLabels8167.rpt"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Print"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Pricing Labels Error: 20507"));
    // The row is written before the report fails to open, so a failed print still leaves its label
    // behind.
    EXPECT_EQ(w.rows(4), 1);
}

TEST(PricingLabels, TheDefaultDefinitionPrintsASheetOfThisWorkstationsLabels)
{
    LabelsWorld w;
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    items::printPricingLabels(*w.session, 123, {6, std::nullopt});
    EXPECT_TRUE(w.ui.messages().empty());
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs()[0].pages, 1);
    const QString text = test::pdfWords(w.printers.jobs()[0].spoolFile);
    // One row is printed as one label, so a count of 6 puts the description and the price on the
    // sheet six times each.
    EXPECT_EQ(text.count(QStringLiteral("COLA")), 6) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("$1.25")), 6);
    EXPECT_TRUE(text.contains(QStringLiteral("12 OZ Pack 24 #123")));
    EXPECT_FALSE(text.contains(QStringLiteral("#55")));            // workstation 9's rows
    EXPECT_FALSE(text.contains(QStringLiteral("Pricing Labels"))); // a label sheet has no page header
}

TEST(ShelfLabel, TheWorkstationsLayoutAndCompanyGoToTheFirstParallelPort)
{
    Settings s;
    s.shelfLabelFormat = 1;
    s.distributorName = QStringLiteral("Acme \"Best\" Foods");
    const items::RawLabelJob job = items::shelfLabelJob(s, 123, QStringLiteral("COLA"), QStringLiteral("24"));
    EXPECT_EQ(job.port, QStringLiteral("LPT1"));
    // This only proves that the format and the company name are taken from the settings. The next
    // check pins the bytes themselves: quotes inside the name are escaped with a backslash and the
    // line ends in CR LF.
    EXPECT_EQ(job.bytes, items::shelfLabelStream(1, 123, QStringLiteral("COLA"), QStringLiteral("24"),
                                                 s.distributorName));
    EXPECT_TRUE(job.bytes.contains("A10,195,0,2,1,1,N,\"  Acme \\\"Best\\\" Foods\"\r\n"));
}

} // namespace
} // namespace kx
