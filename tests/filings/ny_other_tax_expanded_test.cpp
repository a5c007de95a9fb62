/*
 * Drives the two other-tax report windows through their widgets and checks the selection formulas
 * they build, without printing. ExpandedWorld fills the lookup tables that feed the lists and
 * replaces the report runner with one that stores each request in printed. The first test works
 * one window through its refusals and then three successful runs, each building on the choices
 * left by the one before. The second opens both windows from the main menu and checks what the
 * class-of-trade variant hides or ignores.
 */
#include "app/ui/MainMenu.h"
#include "filings/ui/frmOtherTaxReports.h"
#include "filings/ui/frmOtherTaxReportsNew.h"
#include "support/builders.h"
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

// The recording callback keeps a pointer to this object, so it has to outlive the windows it
// records. Declaring it first in a test ensures that.
struct ExpandedWorld {
    test::TestWorld w;
    std::vector<filings::ReportPrint> printed;
    ExpandedWorld()
    {
        auto& db = w.main();
        // Emptied first so the lists hold known types and states, since the tests address rows by
        // position.
        db.execute(QStringLiteral("DELETE FROM OtherTaxes"));
        db.execute(QStringLiteral("DELETE FROM TaxRates"));
        // Only the first element spells out std::pair; the type is deduced from it, and the braces
        // after it follow.
        for (const auto& [n, name] : {std::pair{5, "Cigars"}, {12, "Snuff"}, {101, "Pipe"}})
            db.insert(QStringLiteral("OtherTaxes"),
                      {{QStringLiteral("OT_Number"), n},
                       {QStringLiteral("OT_Description"), QString::fromLatin1(name)}});
        for (const auto& [code, name] : {std::pair{1, "Michigan"}, {4, "Ohio"}})
            db.insert(QStringLiteral("TaxRates"),
                      {{QStringLiteral("TaxCode"), code},
                       {QStringLiteral("TaxDescription"), QString::fromLatin1(name)}});
        // One county per state, Wayne under 1 and Franklin under 4, so the county list shows
        // whether it follows the chosen state.
        db.insert(QStringLiteral("TaxRates_County"),
                  {{QStringLiteral("TaxCode"), 3},
                   {QStringLiteral("TaxDescription"), QStringLiteral("Wayne")},
                   {QStringLiteral("StateTaxCode"), 1}});
        db.insert(QStringLiteral("TaxRates_County"),
                  {{QStringLiteral("TaxCode"), 8},
                   {QStringLiteral("TaxDescription"), QStringLiteral("Franklin")},
                   {QStringLiteral("StateTaxCode"), 4}});
        // The file name is stored with a leading space, and the first test expects it without one.
        db.insert(QStringLiteral("OtherTaxes_Reports"),
                  {{QStringLiteral("OT_ReportDescription"), QStringLiteral("OTP by Type")},
                   {QStringLiteral("OT_ReportName"), QStringLiteral(" otp_type.rpt")}});
        db.insert(QStringLiteral("OtherTaxes_Reports"),
                  {{QStringLiteral("OT_ReportDescription"), QStringLiteral("TN PACT ACT Export")},
                   {QStringLiteral("OT_ReportName"), QStringLiteral("TNPACT03.XLS")}});
    }
    // A template because the two window classes each have their own runReportsWith. Call it before
    // the click that starts a report.
    template <typename Window> void record(Window& window)
    {
        window.runReportsWith([this](const filings::ReportPrint& p) { printed.push_back(p); });
    }
};

// Sets every row, so rows not named in codes are unticked and an earlier choice doesn't linger.
// Rows are matched by the number in their user data, not by position, and a code that is not in
// the list is ignored silently.
void check(filings::frmOtherTaxReportsNew& window, std::initializer_list<long> codes)
{
    for (int i = 0; i < window.List1->count(); ++i) {
        const long code = window.List1->item(i)->data(Qt::UserRole).toLongLong();
        const bool on = std::find(codes.begin(), codes.end(), code) != codes.end();
        window.List1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// setCurrentIndex() doesn't emit activated, which Qt keeps for user choices, so it is emitted by
// hand to make the window react. A missing text fails the test but only leaves this helper; the
// caller carries on.
void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

TEST(NyOtherTaxExpanded, SelectionsAndTexts)
{
    ExpandedWorld e;
    // Set before the window is constructed; the first check then expects Combo2 to be visible.
    e.w.session->settings.specialReportingCode = QStringLiteral("mi 12");
    filings::frmOtherTaxReportsNew window(*e.w.session);
    e.record(window);
    EXPECT_FALSE(window.Combo2->isHidden());
    // Only three types were inserted, yet type 101 is in row 4, so the list also has rows that
    // don't come from OtherTaxes.
    EXPECT_EQ(window.List1->item(4)->text(), QStringLiteral("101: Pipe"));
    EXPECT_FALSE(window.Combo6->isEnabled());
    // Returns the newest message of the whole test. After a click that shows none, this is still
    // an older text, so successful runs are judged by printed instead.
    const auto ok = [&] {
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        const auto m = e.w.ui.messages();
        return m.empty() ? QString() : m.back().text;
    };
    EXPECT_EQ(ok(), QStringLiteral("Please select a 'STATE TAX CODE'"));
    choose(window.Combo1, QStringLiteral("004: Ohio"));
    // Two entries although Ohio has one county: row 0 is not a county, and the county itself is in
    // row 1.
    EXPECT_EQ(window.Combo6->count(), 2);
    EXPECT_EQ(window.Combo6->itemText(1), QStringLiteral("008: Franklin"));
    choose(window.Combo1, QStringLiteral("001: Michigan"));
    EXPECT_EQ(window.Combo6->itemText(1), QStringLiteral("003: Wayne"));
    EXPECT_EQ(ok(), QStringLiteral("Please select 'Other Tax Type (s)'"));
    window.mnuSelectAll->trigger();
    // Select All leaves row 0 unticked and ticks the rest from row 1 on, as far as these two
    // checks go.
    EXPECT_EQ(window.List1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(window.List1->item(1)->checkState(), Qt::Checked);
    window.mnuClear->trigger();
    check(window, {filings::kAllOtpTypes});
    window.Text1->setText(QStringLiteral("01/01/2008"));
    window.Text2->setText(QStringLiteral("01/31/2008"));
    EXPECT_EQ(ok(), QStringLiteral("Please select a report"));
    choose(window.Combo3, QStringLiteral("OTP by Type"));
    ok();
    ASSERT_EQ(e.printed.size(), 1u);
    EXPECT_EQ(e.printed[0].reportFile, QStringLiteral("otp_type.rpt"));
    // The all-types choice becomes a pair of exclusions, OTP_Level not 0 and not 6, instead of a
    // list of types. The dates turn from 01/01/2008 into Date(2008,01,01), and Michigan's code 1
    // becomes the state condition.
    EXPECT_EQ(e.printed[0].selection,
              QStringLiteral(
                  "{Item_Tracking.Invoice_Date}>= Date(2008,01,01) And {Item_Tracking.Invoice_Date}<= "
                  "Date(2008,01,31) AND {Item_Tracking.OTP_Level}<>0 AND {Item_Tracking.OTP_State_Code}=1 "
                  "AND ({Item_Tracking.OTP_Level} <> 0 And {Item_Tracking.OTP_Level} <> 6)"));
    EXPECT_EQ(e.printed[0].formulas.at(3),
              QStringLiteral("selectionText='Selections: 01/01/2008 to 01/31/2008 | ALL OTP 001: Michigan'"));
    EXPECT_EQ(e.printed[0].formulas.at(1), QStringLiteral("detailVersion=1"));
    EXPECT_EQ(e.printed[0].formulas.at(5), QStringLiteral("reportVersion='OTP by Type'"));

    // State, dates and report stay as chosen for the first run; only the filters below are new.
    check(window, {5, 12});
    choose(window.Combo9, QStringLiteral("001:Distributor (RAZEZEZU)"));
    choose(window.Combo6, QStringLiteral("003: Wayne"));
    choose(window.Combo2, QStringLiteral("MI: Prepaid (1) Items"));
    window.Check1->setChecked(true);
    window.Option4->setChecked(true);
    ok();
    ASSERT_EQ(e.printed.size(), 2u);
    // Only the tail is compared, spaces included. Types 5 and 12 are joined with OR inside
    // brackets so that the conditions after them apply to both. Class of trade is quoted as text,
    // while the county code is a bare number.
    EXPECT_TRUE(e.printed[1].selection.endsWith(
        QStringLiteral("AND ( {Item_Tracking.OTP_Level} =5 OR  {Item_Tracking.OTP_Level} =12) And "
                       "{Customer.C_ClassOfTrade}= '001' AND {Item_Tracking.OTP_County_Code}=3 And "
                       "({Item_Tracking.Quantity_Shipped}< 0) And ({Inventory.Vendor_ItemNumber} = 1)")))
        << e.printed[1].selection.toStdString();
    // The caption pads type numbers to two digits, 05 and 12, and adds the class of trade, but it
    // doesn't mention the county.
    EXPECT_EQ(e.printed[1].formulas.at(3),
              QStringLiteral("selectionText='Selections: 01/01/2008 to 01/31/2008 | "
                             "05 | 12 |  001: Michigan | COT=001'"));
    EXPECT_EQ(e.printed[1].formulas.at(1), QStringLiteral("detailVersion=0"));

    // A category chosen while older lines of the range have none.
    check(window, {filings::kCigarettes});
    choose(window.Combo5, QStringLiteral("03 : CATEGORY 3"));
    // The only added line in the range has a category, so the category filter is accepted.
    test::addTrackedSale(e.w.main(), 1, 2, QDate(2008, 1, 15), {{QStringLiteral("Sales_Cat"), 3}});
    ok();
    ASSERT_EQ(e.printed.size(), 3u);
    EXPECT_TRUE(e.printed[2].selection.contains(QStringLiteral("( {Item_Tracking.OTP_Level} =6) And")));
    EXPECT_TRUE(e.printed[2].selection.contains(QStringLiteral(" AND {Item_Tracking.Sales_Cat}=3 ")));
    // One line with category 0 is enough to refuse the filter, even though the line of the day
    // before has category 3.
    test::addTrackedSale(e.w.main(), 1, 2, QDate(2008, 1, 16), {{QStringLiteral("Sales_Cat"), 0}});
    EXPECT_EQ(ok(), QStringLiteral(
                        "Older data was found in this date range with no 'Sales Category' assigned.\r\n\r\n"
                        "Category selection is not valid for this date range"));
    // The refusal also puts the category back to its first row, and the next check shows that
    // nothing was printed.
    EXPECT_EQ(window.Combo5->currentIndex(), 0);
    EXPECT_EQ(e.printed.size(), 3u);
}

TEST(NyOtherTaxExpanded, MenuOpensByModelAndTheClassOfTradeVariant)
{
    ExpandedWorld e;
    QStringList opened;
    // Notes each dialog's object name as it opens, which later proves which window each menu entry
    // led to.
    e.w.ui.watchDialogs([&](QObject& d) { opened << d.objectName(); });
    {
        e.w.session->settings.otpTaxModel = 2;
        app::MainMenu menu(*e.w.session, e.w.root());
        // Assigned again after the menu is built, so the model is 2 at the trigger whatever the
        // constructor did with it.
        e.w.session->settings.otpTaxModel = 2;
        menu.entry(QStringLiteral("mnuOther"))->trigger();
        // Registered after the first window has opened, so it acts on the one from mnuOther2. The
        // reference cast throws std::bad_cast if another kind of window arrives.
        e.w.ui.onDialog([&](QObject& d) {
            auto& window = dynamic_cast<filings::frmOtherTaxReports2&>(d);
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Other Tax Reporting"));
            EXPECT_TRUE(window.Check1->isHidden());
            EXPECT_TRUE(window.Frame6->isHidden());
            EXPECT_FALSE(window.Combo9->isEnabled());
            EXPECT_EQ(window.Combo9->itemText(2), QStringLiteral("001:Distributor (RAZEZEZU)"));
            // Has to precede the click on Command1 below, or the request wouldn't reach printed.
            e.record(window);
            window.Combo3->setCurrentIndex(window.Combo3->findText(QStringLiteral("TN PACT ACT Export")));
            emit window.Combo3->activated(window.Combo3->currentIndex());
            EXPECT_TRUE(window.List1->selectedItems().isEmpty()); // no preset here
            EXPECT_TRUE(window.Combo1->isEnabled());
            // Types are picked here by list selection, not by the check marks that check() sets
            // for the other window.
            window.List1->item(0)->setSelected(true);
            window.Check1->setChecked(true); // hidden: no part of the selection
            QTest::mouseClick(window.Command1, Qt::LeftButton);
            return 0;
        });
        menu.entry(QStringLiteral("mnuOther2"))->trigger();
    }
    // The list compares order too: mnuOther opens the first window under model 2, and mnuOther2
    // opens the class-of-trade variant.
    EXPECT_EQ(opened, (QStringList{"frmOtherTaxReportsNew", "frmOtherTaxReports2"}));
    ASSERT_EQ(e.printed.size(), 1u);
    EXPECT_EQ(e.printed[0].reportFile, QStringLiteral("TNPACT03.XLS"));
    // In the first test, ticking the visible Check1 went along with a Quantity_Shipped condition;
    // here the box is ticked while hidden and must add none.
    EXPECT_FALSE(e.printed[0].selection.contains(QStringLiteral("Quantity_Shipped")));
}

} // namespace
} // namespace kx
