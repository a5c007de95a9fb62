#include "app/ui/MainMenu.h"
#include "filings/ui/frmOtherTaxReports.h"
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
        auto& db = w.main();
        db.execute(QStringLiteral("DELETE FROM OtherTaxes"));
        db.execute(QStringLiteral("DELETE FROM TaxRates"));
        const char* const levels[] = {"Moist Snuff", "Chewing", "Cigars", "Pipe", "RYO"};
        for (int n = 1; n <= 5; ++n)
            db.insert(QStringLiteral("OtherTaxes"),
                      {{QStringLiteral("OT_Number"), n},
                       {QStringLiteral("OT_Description"), QString::fromLatin1(levels[n - 1])}});
        for (const auto& [code, name] : {std::pair{1, "Ohio"}, {3, "Kentucky"}, {7, "Indiana"}})
            db.insert(QStringLiteral("TaxRates"),
                      {{QStringLiteral("TaxCode"), code},
                       {QStringLiteral("TaxDescription"), QString::fromLatin1(name)}});
        const char* const reports[][2] = {
            {"OTP Sales by Level", " otp_sales.rpt "}, {"TN PACT ACT Export", "TNPACT02.xls"},
            {"SC PACT ACT OTP", "sc_otp.rpt"},         {"SC PACT ACT CIG", "sc_cig.rpt"},
            {"tn pact act (old)", "tn_old.rpt"},       {"O'Brien Summary", "obrien.rpt"}};
        for (const auto& r : reports)
            db.insert(QStringLiteral("OtherTaxes_Reports"),
                      {{QStringLiteral("OT_ReportDescription"), QString::fromLatin1(r[0])},
                       {QStringLiteral("OT_ReportName"), QString::fromLatin1(r[1])}});
        db.execute(QStringLiteral("UPDATE Price_Classes SET formula_retail = 'otp=3' WHERE Price_Class = 4"));
        db.execute(QStringLiteral("UPDATE Price_Classes SET formula_retail = 'OTP=' WHERE Price_Class = 5"));
        db.execute(QStringLiteral("UPDATE Price_Classes SET formula_retail = 'OTP=x' WHERE Price_Class = 6"));
    }
};

void chooseReport(filings::frmOtherTaxReports& window, const QString& text)
{
    const int i = window.Combo3->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    window.Combo3->setCurrentIndex(i);
    emit window.Combo3->activated(i);
}

void selectLevels(filings::frmOtherTaxReports& window, std::initializer_list<int> positions)
{
    window.List1->clearSelection();
    for (const int p : positions)
        window.List1->item(p - 1)->setSelected(true);
}

TEST(NyOtherTax, ListsAndPactPresets)
{
    OtherTaxWorld o;
    filings::frmOtherTaxReports window(*o.w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Other Tax Reporting (Original - 5 OTP Levels)"));
    ASSERT_EQ(window.List1->count(), 6);
    EXPECT_EQ(window.List1->item(1)->text(), QStringLiteral("2: Chewing"));
    EXPECT_EQ(window.List1->item(5)->text(), QStringLiteral("6: Cigarettes"));
    EXPECT_EQ(window.Combo1->itemText(3), QStringLiteral("07: Indiana"));
    EXPECT_EQ(window.lists().levelDescriptions[6], QStringLiteral("CIGS"));
    EXPECT_EQ(window.lists().priceClassOtpLevel[4], 3);
    EXPECT_EQ(window.lists().priceClassOtpLevel[5], 0);
    EXPECT_EQ(window.lists().priceClassOtpLevel[6], 0);
    EXPECT_FALSE(window.Option2->isEnabled());
    EXPECT_FALSE(window.Combo5->isEnabled());
    EXPECT_TRUE(window.Option1->isChecked() && window.Option5->isChecked() && window.Option6->isChecked());

    const auto selected = [&] {
        QString s;
        for (int i = 0; i < window.List1->count(); ++i)
            s += window.List1->item(i)->isSelected() ? '1' : '0';
        return s;
    };
    window.Combo1->setCurrentIndex(2);
    chooseReport(window, QStringLiteral("TN PACT ACT Export"));
    EXPECT_EQ(selected(), QStringLiteral("111111"));
    EXPECT_FALSE(window.Combo1->isEnabled());
    EXPECT_EQ(window.Combo1->currentIndex(), 0);
    chooseReport(window, QStringLiteral("SC PACT ACT OTP"));
    EXPECT_EQ(selected(), QStringLiteral("111110"));
    chooseReport(window, QStringLiteral("SC PACT ACT CIG"));
    EXPECT_EQ(selected(), QStringLiteral("000001"));
    chooseReport(window, QStringLiteral("tn pact act (old)"));
    EXPECT_EQ(selected(), QStringLiteral("000000"));
    EXPECT_TRUE(window.Combo1->isEnabled());
}

TEST(NyOtherTax, OkChecksInOrderThenPrints)
{
    OtherTaxWorld o;
    filings::frmOtherTaxReports window(*o.w.session);
    std::vector<filings::ReportPrint> printed;
    window.runReportsWith([&](const filings::ReportPrint& p) { printed.push_back(p); });
    const auto ok = [&] {
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        const auto& m = o.w.ui.messages();
        return m.empty() ? QString() : m.back().title + QStringLiteral(" | ") + m.back().text;
    };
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
    selectLevels(window, {2, 6});
    ok();
    ASSERT_EQ(printed.size(), 1u);
    const QString group = QStringLiteral("( Left(ToText ({Item_Tracking.Tax_Info},0, ''), 1) ='2' OR  "
                                         "Left(ToText ({Item_Tracking.Tax_Info},0, ''), 1) ='6')");
    EXPECT_EQ(printed[0].reportFile, QStringLiteral("otp_sales.rpt"));
    EXPECT_EQ(printed[0].selection, QStringLiteral("{Item_Tracking.Invoice_Date}>= Date(2008,01,01) And "
                                                   "{Item_Tracking.Invoice_Date}<= Date(2008,01,31) And "
                                                   "{Item_Tracking.Tax_Info}>=100000000 AND ") +
                                        group);
    EXPECT_EQ(printed[0].formulas.at(1), QStringLiteral("detailVersion=1"));
    EXPECT_EQ(printed[0].formulas.at(3),
              QStringLiteral("selectionText='Date Range: 01/01/2008 to 01/31/2008 | "
                             "Chewing | CIGS |  All State Tax Codes'"));
    EXPECT_EQ(printed[0].formulas.at(4), QStringLiteral("OT_TaxUnit='Ounces'"));
    EXPECT_EQ(printed[0].formulas.at(5), QStringLiteral("reportVersion='OTP Sales by Level'"));
    EXPECT_FALSE(printed[0].formulas.count(0) || printed[0].formulas.count(2));

    // The third entry carries code 7; credits only; summary in sticks.
    window.Combo1->setCurrentIndex(3);
    window.Check1->setChecked(true);
    window.Option4->setChecked(true);
    window.Option7->setChecked(true);
    ok();
    ASSERT_EQ(printed.size(), 2u);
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
    EXPECT_EQ(printed[2].formulas.at(5), QStringLiteral("reportVersion='O''Brien Summary'"));

    // An export definition asks, and prints nothing either way.
    chooseReport(window, QStringLiteral("TN PACT ACT Export"));
    o.w.ui.answer(Answer::No);
    ok();
    const auto& question = o.w.ui.messages().back();
    EXPECT_EQ(question.text, QStringLiteral("TN PACT ACT Export\r\n\r\nCreate .XLS export file ?"));
    EXPECT_EQ(question.title, QStringLiteral("Export File: Format=02"));
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(printed.size(), 3u);
}

TEST(NyOtherTax, PrintFailureBoxAndTheMenuEntry)
{
    OtherTaxWorld o;
    o.w.session->settings.dataFolder = o.w.dataFolder();
    app::MainMenu menu(*o.w.session, o.w.root());
    ASSERT_TRUE(menu.entry(QStringLiteral("mnuOther"))->isEnabled());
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
