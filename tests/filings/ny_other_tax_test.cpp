/*
 * Exercises the other tax report window from the lists it loads to the report it prints.
 * OtherTaxWorld replaces the levels and state codes and adds report definitions, and must be
 * filled before a window is built on its session. Some tests catch the print request and compare
 * its selection and formulas; others print to a spool folder and read the text back. Two helpers
 * choose a report and its levels, in that order, since choosing a report can change the levels.
 */
#include "app/ui/MainMenu.h"
#include "filings/ui/frmOtherTaxReports.h"
#include "support/builders.h"
#include "support/pdf_text.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

// Levels 1 to 5, state codes 1, 3 and 7, and report definitions of each kind.
struct OtherTaxWorld {
    test::TestWorld w;
    OtherTaxWorld()
    {
        // The delivered levels and tax codes are removed first, because the tests rely on exact
        // list positions and counts.
        auto& db = w.main();
        db.execute(QStringLiteral("DELETE FROM OtherTaxes"));
        db.execute(QStringLiteral("DELETE FROM TaxRates"));
        const char* const levels[] = {"Moist Snuff", "Chewing", "Cigars", "Pipe", "RYO"};
        for (int n = 1; n <= 5; ++n)
            db.insert(QStringLiteral("OtherTaxes"),
                      {{QStringLiteral("OT_Number"), n},
                       {QStringLiteral("OT_Description"), QString::fromLatin1(levels[n - 1])}});
        // The codes have gaps on purpose: a position in the list differs from the code it stands
        // for, so mixing up the two would show.
        for (const auto& [code, name] : {std::pair{1, "Ohio"}, {3, "Kentucky"}, {7, "Indiana"}})
            db.insert(QStringLiteral("TaxRates"),
                      {{QStringLiteral("TaxCode"), code},
                       {QStringLiteral("TaxDescription"), QString::fromLatin1(name)}});
        // Each name tests one rule: spaces around the file name are trimmed, the PACT names preset
        // the levels, the lower-case one does not, and the apostrophe must be doubled in a
        // formula.
        const char* const reports[][2] = {
            {"OTP Sales by Level", " otp_sales.rpt "}, {"TN PACT ACT Export", "TNPACT02.xls"},
            {"SC PACT ACT OTP", "sc_otp.rpt"},         {"SC PACT ACT CIG", "sc_cig.rpt"},
            {"tn pact act (old)", "tn_old.rpt"},       {"O'Brien Summary", "obrien.rpt"}};
        for (const auto& r : reports)
            db.insert(QStringLiteral("OtherTaxes_Reports"),
                      {{QStringLiteral("OT_ReportDescription"), QString::fromLatin1(r[0])},
                       {QStringLiteral("OT_ReportName"), QString::fromLatin1(r[1])}});
        // A price class takes its level from this formula text. "otp=3" gives level 3 in either
        // case, while a missing or non-numeric value gives 0.
        db.execute(QStringLiteral("UPDATE Price_Classes SET formula_retail = 'otp=3' WHERE Price_Class = 4"));
        db.execute(QStringLiteral("UPDATE Price_Classes SET formula_retail = 'OTP=' WHERE Price_Class = 5"));
        db.execute(QStringLiteral("UPDATE Price_Classes SET formula_retail = 'OTP=x' WHERE Price_Class = 6"));
    }
};

// The ASSERT leaves only this helper, not the calling test, so a wrong report name fails here and
// the test still goes on. The signal is emitted by hand because setCurrentIndex does not send
// activated.
void chooseReport(filings::frmOtherTaxReports& window, const QString& text)
{
    const int i = window.Combo3->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    window.Combo3->setCurrentIndex(i);
    emit window.Combo3->activated(i);
}

// Positions count from 1 like the levels, and list rows from 0, so level 6 is row 5. Earlier
// selections are dropped first.
void selectLevels(filings::frmOtherTaxReports& window, std::initializer_list<int> positions)
{
    window.List1->clearSelection();
    for (const int p : positions)
        window.List1->item(p - 1)->setSelected(true);
}

// The order of the report choices matters: each one starts from the selection that the previous
// one left.
TEST(NyOtherTax, ListsAndPactPresets)
{
    OtherTaxWorld o;
    filings::frmOtherTaxReports window(*o.w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Other Tax Reporting (Original - 5 OTP Levels)"));
    // Five levels come from the table; the sixth, cigarettes, is added by the window, with "CIGS"
    // as its short name for report texts.
    ASSERT_EQ(window.List1->count(), 6);
    EXPECT_EQ(window.List1->item(1)->text(), QStringLiteral("2: Chewing"));
    EXPECT_EQ(window.List1->item(5)->text(), QStringLiteral("6: Cigarettes"));
    // Entry 0 stands for all state codes, so codes 1, 3 and 7 are at positions 1, 2 and 3.
    EXPECT_EQ(window.Combo1->itemText(3), QStringLiteral("07: Indiana"));
    EXPECT_EQ(window.lists().levelDescriptions[6], QStringLiteral("CIGS"));
    EXPECT_EQ(window.lists().priceClassOtpLevel[4], 3);
    EXPECT_EQ(window.lists().priceClassOtpLevel[5], 0);
    EXPECT_EQ(window.lists().priceClassOtpLevel[6], 0);
    EXPECT_FALSE(window.Option2->isEnabled());
    EXPECT_FALSE(window.Combo5->isEnabled());
    EXPECT_TRUE(window.Option1->isChecked() && window.Option5->isChecked() && window.Option6->isChecked());

    // One character for each level in order, so "111110" means levels 1 to 5 without cigarettes.
    const auto selected = [&] {
        QString s;
        for (int i = 0; i < window.List1->count(); ++i)
            s += window.List1->item(i)->isSelected() ? '1' : '0';
        return s;
    };
    // Moves off the first entry beforehand, so that the return to 0 made by the Tennessee preset
    // can be seen.
    window.Combo1->setCurrentIndex(2);
    chooseReport(window, QStringLiteral("TN PACT ACT Export"));
    EXPECT_EQ(selected(), QStringLiteral("111111"));
    EXPECT_FALSE(window.Combo1->isEnabled());
    EXPECT_EQ(window.Combo1->currentIndex(), 0);
    chooseReport(window, QStringLiteral("SC PACT ACT OTP"));
    EXPECT_EQ(selected(), QStringLiteral("111110"));
    chooseReport(window, QStringLiteral("SC PACT ACT CIG"));
    EXPECT_EQ(selected(), QStringLiteral("000001"));
    // The lower-case name matches no preset: the selection is emptied and the state code list is
    // usable again.
    chooseReport(window, QStringLiteral("tn pact act (old)"));
    EXPECT_EQ(selected(), QStringLiteral("000000"));
    EXPECT_TRUE(window.Combo1->isEnabled());
}

// Each click fails on the first unmet check: levels, starting date, ending date, then report. The
// faults are repaired in that order.
TEST(NyOtherTax, OkChecksInOrderThenPrints)
{
    OtherTaxWorld o;
    filings::frmOtherTaxReports window(*o.w.session);
    std::vector<filings::ReportPrint> printed;
    // Catches the print request instead of printing, so the selection and formulas can be compared
    // as text.
    window.runReportsWith([&](const filings::ReportPrint& p) { printed.push_back(p); });
    // Returns the latest message in the list, which may be from an earlier click when the current
    // one shows none. The calls that print therefore ignore the result.
    const auto ok = [&] {
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        const auto& m = o.w.ui.messages();
        return m.empty() ? QString() : m.back().title + QStringLiteral(" | ") + m.back().text;
    };
    // The date is wrong already, yet the missing levels are reported first.
    window.Text1->setText(QStringLiteral("13/40/2008"));
    EXPECT_EQ(ok(), QStringLiteral("Other Tax Reports | Please select 'Other Tax Level (s)'"));
    selectLevels(window, {2, 6});
    EXPECT_EQ(ok(), QStringLiteral("Other Tax Reports | Invalid Starting Date"));
    window.Text1->setText(QStringLiteral("01/01/2008"));
    window.Text2->setText(QStringLiteral("01/32/2008"));
    EXPECT_EQ(ok(), QStringLiteral("Other Tax Reports | Invalid Ending Date"));
    window.Text2->setText(QStringLiteral("01/31/2008"));
    EXPECT_EQ(ok(), QStringLiteral("Other Tax Reports | Please select a report"));
    EXPECT_TRUE(printed.empty());

    chooseReport(window, QStringLiteral("OTP Sales by Level"));
    // Levels are picked again after the report, since choosing one can reset them.
    selectLevels(window, {2, 6});
    ok();
    ASSERT_EQ(printed.size(), 1u);
    // The first digit of Tax_Info is the level: 205000010 is level 2, state code 05. The chosen
    // levels are joined with OR inside one pair of brackets, so that the conditions around them
    // apply to all.
    const QString group = QStringLiteral("( Left(ToText ({Item_Tracking.Tax_Info},0, ''), 1) ='2' OR  "
                                         "Left(ToText ({Item_Tracking.Tax_Info},0, ''), 1) ='6')");
    EXPECT_EQ(printed[0].reportFile, QStringLiteral("otp_sales.rpt"));
    // The lower bound of 100000000 leaves out lines whose Tax_Info has no level digit in front.
    EXPECT_EQ(printed[0].selection, QStringLiteral("{Item_Tracking.Invoice_Date}>= Date(2008,01,01) And "
                                                   "{Item_Tracking.Invoice_Date}<= Date(2008,01,31) And "
                                                   "{Item_Tracking.Tax_Info}>=100000000 AND ") +
                                        group);
    EXPECT_EQ(printed[0].formulas.at(1), QStringLiteral("detailVersion=1"));
    // Levels appear by description, and the state part reads "All State Tax Codes" while the first
    // entry is chosen.
    EXPECT_EQ(printed[0].formulas.at(3),
              QStringLiteral("selectionText='Date Range: 01/01/2008 to 01/31/2008 | "
                             "Chewing | CIGS |  All State Tax Codes'"));
    EXPECT_EQ(printed[0].formulas.at(4), QStringLiteral("OT_TaxUnit='Ounces'"));
    EXPECT_EQ(printed[0].formulas.at(5), QStringLiteral("reportVersion='OTP Sales by Level'"));
    // Positions 0 and 2 must stay unset; the formulas are keyed by number, not packed from the
    // start.
    EXPECT_FALSE(printed[0].formulas.count(0) || printed[0].formulas.count(2));

    // The third entry carries code 7; credits only; summary in sticks.
    window.Combo1->setCurrentIndex(3);
    window.Check1->setChecked(true);
    window.Option4->setChecked(true);
    window.Option7->setChecked(true);
    ok();
    ASSERT_EQ(printed.size(), 2u);
    // Digits 2 and 3 of Tax_Info are compared with a two-character text, so code 7 has to be
    // written '07'. The extra conditions follow the level group.
    EXPECT_TRUE(printed[1].selection.endsWith(
        group + QStringLiteral(" And ({Item_Tracking.Quantity_Shipped}< 0)"
                               " And mid(ToText ({Item_Tracking.Tax_Info},0, ''), "
                               "2,2)='07'")));
    EXPECT_EQ(printed[1].formulas.at(1), QStringLiteral("detailVersion=0"));
    EXPECT_EQ(printed[1].formulas.at(4), QStringLiteral("OT_TaxUnit='Units'"));

    chooseReport(window, QStringLiteral("O'Brien Summary"));
    selectLevels(window, {1});
    ok();
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[2].reportFile, QStringLiteral("obrien.rpt"));
    // A single quote inside a quoted formula text is written twice, or the text would end after
    // the O.
    EXPECT_EQ(printed[2].formulas.at(5), QStringLiteral("reportVersion='O''Brien Summary'"));

    // An export definition asks, and prints nothing either way.
    chooseReport(window, QStringLiteral("TN PACT ACT Export"));
    // The answer has to be waiting before the click that raises the question.
    o.w.ui.answer(Answer::No);
    ok();
    const auto& question = o.w.ui.messages().back();
    EXPECT_EQ(question.text, QStringLiteral("TN PACT ACT Export\r\n\r\nCreate .XLS export file ?"));
    // The format number is taken from the report file name, here TNPACT02.xls.
    EXPECT_EQ(question.title, QStringLiteral("Export File: Format=02"));
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    // Still three, so refusing the export does not fall back to printing.
    EXPECT_EQ(printed.size(), 3u);
}

// The report definition a site would name in its other-tax report list: the lines selected, under the
// texts the window hands over.
const char* const kOtherTaxDefinition = R"([Report]
Title=Other Tax Sales
Table=Item_Tracking
Join=Left Inventory On {Item_Tracking.Item_Number} = {Inventory.Item_Number}
Sort=+{Item_Tracking.Invoice_Number}
Header={@reportVersion}
Header={@selectionText}
Header=Quantities in {@OT_TaxUnit}
SuppressDetails={@detailVersion} = 0

[Formulas]
detailVersion=1
selectionText=''
OT_TaxUnit='Ounces'
reportVersion=''

[Column]
Heading=Invoice
Field={Item_Tracking.Invoice_Number}
Width=9
Format=0

[Column]
Heading=Item
Field={Inventory.Description}
Width=25

[Column]
Heading=Quantity
Field={Item_Tracking.Quantity_Shipped}
Width=10
Format=#,##0.00
Total=Sum
)";

// January sales of every level, for each state code, in the data folder with the report files.
void addOtherTaxSales(OtherTaxWorld& o)
{
    auto& db = o.w.main();
    // The report files are looked up in this folder, and the jobs go to a spool folder where the
    // test can read them.
    o.w.session->settings.dataFolder = o.w.dataFolder();
    o.w.printers.setSpoolFolder(o.w.root() + QStringLiteral("spool"));
    // All names get the same definition, so the printed pages differ only by the choices made in
    // the window. TNPACT02.xls is included because the variant window prints it as a report.
    for (const char* file : {"otp_sales.rpt", "sc_otp.rpt", "sc_cig.rpt", "tn_old.rpt", "obrien.rpt",
                             "TNPACT02.xls"})
        o.w.touch(QString::fromLatin1(file), QString::fromLatin1(kOtherTaxDefinition));
    // level, state code, item, description, quantity
    const struct {
        // Level 4 has no sale, and the negative level 5 quantity is a credit that must still print
        // when credits are not singled out.
        int level, state, item;
        const char* description;
        double quantity;
    } lines[] = {{1, 1, 31, "COPENHAGEN SNUFF", 3}, {2, 3, 32, "RED MAN CHEW", 4}, {3, 7, 33, "SWISHER CIGARS", 5},
                 {5, 1, 35, "TOP RYO", -2},          {6, 1, 36, "MARLBORO KS", 10}};
    int invoice = 5000;
    for (const auto& l : lines) {
        test::addItem(db, l.item, QString::fromLatin1(l.description));
        // January 10 lies inside the date range that the print test enters. Level 3 in state 7
        // gives a Tax_Info of 307000010.
        test::addTrackedSale(db, l.item, l.quantity, QDate(2008, 1, 10),
                             {{QStringLiteral("Invoice_Number"), ++invoice},
                              {QStringLiteral("Tax_Info"), l.level * 100000000 + l.state * 1000000 + 10}});
    }
}

TEST(NyOtherTax, BothWindowsPrintEveryReportTheyOffer)
{
    OtherTaxWorld o;
    addOtherTaxSales(o);
    // Both windows run through the same steps by way of the base class pointer; only the handling
    // of the export entry differs.
    for (const bool variant : {false, true}) {
        std::unique_ptr<filings::frmOtherTaxReports> window =
            variant ? std::make_unique<filings::frmOtherTaxReports2>(*o.w.session)
                    : std::make_unique<filings::frmOtherTaxReports>(*o.w.session);
        window->Text1->setText(QStringLiteral("01/01/2008"));
        window->Text2->setText(QStringLiteral("01/31/2008"));
        // Starts at 1 because the first entry of Combo3 is not a report.
        for (int entry = 1; entry < window->Combo3->count(); ++entry) {
            const QString report = window->Combo3->itemText(entry);
            if (!variant && report == QLatin1String("TN PACT ACT Export")) continue; // the export
            SCOPED_TRACE((variant ? "variant: " : "five-level: ") + report.toStdString());
            chooseReport(*window, report);
            // Reports with a preset keep the levels it chose, so the cigarette line must be absent
            // from a report preset to levels 1 to 5. Others get all six.
            if (window->List1->selectedItems().isEmpty()) selectLevels(*window, {1, 2, 3, 4, 5, 6});
            // One report is narrowed to the first state code, Ohio; the others cover all codes.
            window->Combo1->setCurrentIndex(window->Combo1->isEnabled() && report == "OTP Sales by Level" ? 1 : 0);
            // Jobs and messages from the previous report are cleared, so the checks below count
            // this click alone.
            o.w.printers.clearJobs();
            o.w.ui.clear();
            QTest::mouseClick(window->Command1, Qt::LeftButton);
            ASSERT_TRUE(o.w.ui.messages().empty()) << o.w.ui.messages()[0].text.toStdString();
            ASSERT_EQ(o.w.printers.jobs().size(), 1u);
            const QString text = test::pdfWords(o.w.printers.jobs()[0].spoolFile);
            EXPECT_TRUE(text.contains(QStringLiteral("Other Tax Sales"))) << text.toStdString();
            EXPECT_TRUE(text.contains(report)) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Date Range: 01/01/2008 to 01/31/2008"))) << text.toStdString();
            // Each level's line prints when its level is chosen, and only then; the first state code
            // (01: Ohio) keeps the lines of that code alone.
            const bool ohioOnly = window->Combo1->currentIndex() == 1;
            // Read back from the window rather than assumed, as presets may have set the levels.
            // Levels 1 to 5 become "12345".
            const QString levels = window->choice().levels.empty() ? QString() : [&] {
                QString s;
                for (const long l : window->choice().levels)
                    s += QString::number(l);
                return s;
            }();
            const struct {
                char level;
                bool ohio;
                const char* shown;
            } expected[] = {{'1', true, "COPENHAGEN SNUFF"}, {'2', false, "RED MAN CHEW"},
                            {'3', false, "SWISHER CIGARS"},  {'5', true, "TOP RYO"},
                            {'6', true, "MARLBORO KS"}};
            // Checks absence as well as presence. With all levels and Ohio chosen, the snuff, RYO
            // and cigarette lines must show, while the chew of code 3 and the cigars of code 7
            // must not.
            for (const auto& e : expected)
                EXPECT_EQ(text.contains(QString::fromLatin1(e.shown)),
                          levels.contains(QLatin1Char(e.level)) && (!ohioOnly || e.ohio))
                    << e.shown << "\n"
                    << text.toStdString();
        }
    }
}

TEST(NyOtherTax, PrintFailureBoxAndTheMenuEntry)
{
    OtherTaxWorld o;
    // The folder is set but no report definition is written to it, so printing has to fail.
    o.w.session->settings.dataFolder = o.w.dataFolder();
    app::MainMenu menu(*o.w.session, o.w.root());
    ASSERT_TRUE(menu.entry(QStringLiteral("mnuOther"))->isEnabled());
    // Registered before the menu entry is triggered, because it runs while the window is open. The
    // cast to a reference throws if another kind of dialog appears. No dates are entered, so the
    // window's own starting values have to pass the checks.
    o.w.ui.onDialog([&](QObject& d) {
        auto& window = dynamic_cast<filings::frmOtherTaxReports&>(d);
        chooseReport(window, QStringLiteral("OTP Sales by Level"));
        selectLevels(window, {1});
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        return 0;
    });
    menu.entry(QStringLiteral("mnuOther"))->trigger();
    const auto messages = o.w.ui.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().title, QStringLiteral("Print Error: 20507"));
    EXPECT_TRUE(messages.back().text.startsWith(QStringLiteral("An error occurred during printing\r\n\r\n")));
}

} // namespace
} // namespace kx
