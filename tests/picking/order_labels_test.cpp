/*
 * Runs the label and section printing entries on a test world with one customer and one order, and
 * checks what they hand to the report control. The fixture's prompt hook answers with whatever
 * typed holds, and its run hook records the control's selection, formulas and copies in place of
 * printing. A test changes settings or order lines, calls an entry, then reads runs, prompts and
 * the messages kept by the UI. One test swaps in a run hook that writes PDFs and checks their
 * words. The same control can serve several calls, so settings left by an earlier run matter.
 */
#include "common/session_report.h"
#include "orders/order_context.h"
#include "orders/order_lines.h"
#include "picking/order_labels.h"
#include "picking/retail_labels.h"
#include "picking/section_labels.h"
#include "reportengine/report.h"
#include "support/builders.h"
#include "support/report_lines.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

// Members are built in the order they are declared, so w has to stay ahead of labelRpt, which is
// made from its session.
struct LabelFixture : ::testing::Test {
    test::TestWorld w;
    report::ReportControl labelRpt = common::reportControl(*w.session);
    orders::OrderContext context;
    LabelRunHooks hooks;
    // Empty plays a cancelled prompt; otherwise it holds the count the user typed.
    std::optional<LabelPromptResult> typed;
    int prompts = 0;
    // A copy of the control's state at the moment of a run. It must be taken then, because the
    // same control gets a new selection or new formulas for the next label.
    struct Run {
        QString selection;
        QStringList formulas;
        int copies = 0;
    };
    std::vector<Run> runs;

    LabelFixture()
    {
        test::addCustomer(w.main(), 1, QStringLiteral("SHOP"));
        test::addOrder(w.main(), 500, 1);
        context.order.currentOrder = 500;
        orders::setOrderDetail(context, w.session->settings, orders::LineView::All, true);
        // The hook captures this and reads typed when it is called, so a test can change the
        // answer without installing the hook again.
        hooks.labelOrderPrompt = [this](const LabelPromptInput& input) {
            EXPECT_EQ(input.fromWhere, QStringLiteral("Orders"));
            ++prompts;
            return typed;
        };
        hooks.run = [this](report::ReportControl& c) {
            runs.push_back({c.selectionFormula(), {c.formula(0), c.formula(1)}, c.copies()});
        };
    }
    // Prints bundle labels with the named report and the given answer; nullopt means cancel. The
    // reset matters because a count from an earlier call would otherwise answer a cancelled one.
    // Runs start afresh on each call, while prompts, messages and the control's own state carry
    // over.
    void bundle(const char* report, std::optional<int> count)
    {
        w.session->settings.orderLabelReport = QString::fromLatin1(report);
        typed.reset();
        if (count) typed = LabelPromptResult{*count, std::nullopt};
        runs.clear();
        printBundleLabels(*w.session, labelRpt, context, hooks);
    }
};

// The ready-made bundle labels, product labels and section pick report, each named in its option, print
// the order on a new data folder, every run to its own PDF.
TEST_F(LabelFixture, TheReadyMadeDefinitionsPrintTheOrder)
{
    w.main().execute(
        QStringLiteral("UPDATE Order_Header SET C_Truck = '12', C_Stop = '3', Invoice_Number = 0"));
    test::addOrderLine(w.main(), 500, 1, 11, 0,
                       {{QStringLiteral("Quantity_Ordered"), 2},
                        {QStringLiteral("Description"), QStringLiteral("COLA 12OZ")},
                        {QStringLiteral("Section"), QStringLiteral("A")},
                        {QStringLiteral("Sales_Category"), 3}});
    Settings& s = w.session->settings;
    s.orderLabelReport = QStringLiteral("LABELS_ORDER");
    s.productLabelReport = QStringLiteral("LABELS_PRODUCT");
    s.sectionPicklistReport = QStringLiteral("SECTION_PICK.rpt");
    s.sectionName = QStringLiteral("A");
    QStringList pdfs;
    const auto toPdf = [&](report::ReportControl& c) {
        // The number comes from the list size before the append, so the first file is run1.pdf.
        // The list is emptied for each case, so names repeat and a PDF has to be read before the
        // next case prints.
        pdfs << w.root() + QStringLiteral("run%1.pdf").arg(pdfs.size() + 1);
        c.setDestination(report::Destination::File);
        c.setPrintFileName(pdfs.back());
        c.run();
    };
    hooks.run = toPdf;
    typed = LabelPromptResult{2, std::nullopt};
    report::ReportControl crystal = common::reportControl(*w.session);
    SectionHooks section;
    section.run = toPdf;
    std::array<std::int32_t, 13> categories{};
    // Flags are indexed by sales category, so slot 3 selects the line added above. Here the flag
    // is -1 and in a later test it is 1; both count as set.
    categories[3] = -1;
    struct Case {
        const char* what;
        std::function<void()> print;
        int runs;
        QStringList shown; // in the last run's PDF
    } cases[] = {
        {"bundle labels",
         [&] { printBundleLabels(*w.session, labelRpt, context, hooks); },
         2,
         {"SHOP", "Route: 12 Stop: 3", "Bundle 2 of 2"}},
        {"product labels",
         [&] { printProductLabels(*w.session, labelRpt, context, categories, hooks); },
         2,
         {"COLA 12OZ", "Item: 11 Label 2", "SHOP"}},
        {"section summary",
         [&] { printSectionReport(*w.session, crystal, context, SectionForm::Summary, section); },
         1,
         {"Section Pick List", "Non-Invoiced Orders Summary SECTION: A", "COLA 12OZ"}},
        {"section detail",
         [&] { printSectionReport(*w.session, crystal, context, SectionForm::Detail, section); },
         1,
         {"Section Pick List - Detail", "Order 500 SHOP", "COLA 12OZ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pdfs.clear();
        c.print();
        for (const auto& m : w.ui.messages())
            ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
        // Stops the test on a wrong count, which also keeps back() off an empty list. Two runs are
        // due for the bundle labels (typed count 2) and for the product labels (quantity 2).
        ASSERT_EQ(pdfs.size(), qsizetype(c.runs));
        const QString text = test::pdfWords(pdfs.back());
        for (const QString& shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
}

// Pins how the report name picks the form: letter case is ignored and text after ZebraOrder is
// allowed, as in labels_zebraorder2, but Count right after it turns the copies form off.
TEST(BundleForm, TheCopiesFormIsZebraOrderWithoutCount)
{
    const struct {
        const char* name;
        bool copies;
    } cases[] = {{"LABELS_ZebraOrder", true},
                 {"labels_zebraorder2", true},
                 {"LABELS_ZEBRAORDERCOUNT", false},
                 {"Labels_ZebraOrderCount4x6", false},
                 {"BUNDLE", false},
                 {"LABELS_ZEBRA", false}};
    for (const auto& c : cases)
        EXPECT_EQ(bundleCopiesForm(QString::fromLatin1(c.name)), c.copies) << c.name;
}

TEST_F(LabelFixture, TheCopiesFormPrintsOneRunOfThatManyCopies)
{
    bundle("LABELS_ZebraOrder", 5);
    ASSERT_EQ(runs.size(), 1u);
    // The copies form leaves the number to the printer: one run with copies at 5, labelCount fixed
    // at 0 and no second formula.
    EXPECT_EQ(runs[0].formulas, (QStringList{QStringLiteral("labelCount=0"), QString()}));
    EXPECT_EQ(runs[0].copies, 5);
    EXPECT_EQ(runs[0].selection, QStringLiteral("{Order_Header.Order_Number} = 500"));
    EXPECT_EQ(labelRpt.reportFileName(), w.dataFolder() + QStringLiteral("LABELS_ZebraOrder.rpt"));
    EXPECT_EQ(labelRpt.destination(), report::Destination::Printer);
    EXPECT_EQ(prompts, 1);
}

TEST_F(LabelFixture, TheCountFormsPrintOneRunPerLabelAndCancelPrintsNothing)
{
    for (const char* name : {"LABELS_ZEBRAORDERCOUNT", "BUNDLE"}) {
        bundle(name, 3);
        ASSERT_EQ(runs.size(), 3u) << name;
        // Here the count becomes separate runs of one copy. For 3 labels the first slot stays
        // labelTotal=3 while the second goes from labelCount=1 to labelCount=3.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(runs[i].formulas.at(0), QStringLiteral("labelTotal=3"));
            EXPECT_EQ(runs[i].formulas.at(1), QStringLiteral("labelCount=") + QString::number(i + 1));
            EXPECT_EQ(runs[i].copies, 1);
        }
        bundle(name, std::nullopt);
        EXPECT_TRUE(runs.empty()) << name;
    }
    bundle("LABELS_ZebraOrder", std::nullopt); // no copies to make
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST_F(LabelFixture, AFailureIsToldAsLabelPrintAndTheReportNameFirstWhenAsked)
{
    w.session->settings.reportNameDisplay = true;
    // Takes the recorder away, so a recorded run cannot hide the failure of a report that does not
    // exist.
    hooks.run = {};
    bundle("MISSING", 1);
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Report Name: ") + w.dataFolder() + QStringLiteral("MISSING.rpt"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print"));
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Label Print"));
}

TEST_F(LabelFixture, ProductLabelsPrintPerUnitOfFlaggedLinesOneCopyEachAfterACopiesRun)
{
    const struct {
        int line;
        int category;
        const char* code;
        double ordered;
    } lines[] = {{1, 3, "U", 12}, {2, 3, "C", 3}, {3, 4, "C", 2}, {4, 3, "C", 0}};
    for (const auto& l : lines)
        test::addOrderLine(w.main(), 500, l.line, 100 + l.line, 0,
                           {{QStringLiteral("Sales_Category"), l.category},
                            {QStringLiteral("Delivery_Code"), QString::fromLatin1(l.code)},
                            {QStringLiteral("Quantity_Ordered"), l.ordered}});
    std::array<std::int32_t, 13> flags{};
    flags[3] = 1;
    w.session->settings.productLabelReport = QStringLiteral("PRODUCT");
    bundle("LABELS_ZebraOrder", 5); // leaves 5 copies on the same control
    // Drops the bundle run, which would otherwise make the count 5.
    runs.clear();
    printProductLabels(*w.session, labelRpt, context, flags, hooks);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].selection,
              QStringLiteral("{Order_Detail.Order_Number} = 500 AND {Order_Detail.Line_Number} = 1"));
    // The bundle run before this one left labelCount=0 in the first slot, so the empty string
    // shows that the slot was cleared and not just left alone.
    EXPECT_EQ(runs[0].formulas, (QStringList{QString(), QStringLiteral("labelCount=1")}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(runs[i].selection,
                  QStringLiteral("{Order_Detail.Order_Number} = 500 AND {Order_Detail.Line_Number} = 2"));
        EXPECT_EQ(runs[i].formulas,
                  (QStringList{QString(), QStringLiteral("labelCount=") + QString::number(i)}));
    }
    // One copy per run shows that the 5 from the bundle call was set back; otherwise the four runs
    // would ask for 20 labels.
    for (const Run& r : runs)
        EXPECT_EQ(r.copies, 1);
    EXPECT_EQ(labelRpt.reportFileName(), w.dataFolder() + QStringLiteral("PRODUCT.rpt"));
    // The line of 0 changed the selection and printed nothing.
    EXPECT_EQ(labelRpt.selectionFormula(),
              QStringLiteral("{Order_Detail.Order_Number} = 500 AND {Order_Detail.Line_Number} = 4"));
}

// With a recalled invoice marked as changed, each of the five entries must stop at its message,
// before it prompts, runs a report or sends a printer job.
TEST_F(LabelFixture, EveryLabelEntryOnlySaysSoWhileTheChangedInvoiceIsNotPrintedAgain)
{
    context.order.recallMode = context.order.invoiceChanges = true;
    context.order.header.Invoice_Number = 9001;
    std::array<std::int32_t, 13> flags{};
    flags.fill(1);
    SectionHooks section;
    // The copied hook still points at this fixture, so section runs would land in the same runs
    // list.
    section.run = hooks.run;
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"retail", [&] { printCurrentRetailLabels(*w.session, context); }},
        {"bundle", [&] { printBundleLabels(*w.session, labelRpt, context, hooks); }},
        {"product", [&] { printProductLabels(*w.session, labelRpt, context, flags, hooks); }},
        {"summary",
         [&] { printSectionReport(*w.session, labelRpt, context, SectionForm::Summary, section); }},
        {"labels", [&] { printSectionLabels(*w.session, context, 1, section); }},
    };
    for (const auto& [name, entry] : entries) {
        // Cleared per entry, so that the count of one message belongs to this entry alone.
        w.ui.clear();
        entry();
        ASSERT_EQ(w.ui.messages().size(), 1u) << name;
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invoice: Changes Made")) << name;
    }
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(runs.empty());
    // The retail entry takes no hooks, so a print from it would not show in runs; the printer's
    // job list covers it.
    EXPECT_TRUE(w.printers.jobs().empty());
}

} // namespace
} // namespace kx::picking
