/*
 * Drives the legacy tax windows as a user would, by setting cells, clicking buttons and triggering
 * menu actions, and checks both the widgets and the stored rows. Messages and dialogs go through
 * the test world's ui object, which records what was shown and supplies the answers. An answer or
 * dialog handler therefore has to be set before the click that needs it, and rows are seeded
 * before the window that shows them is built.
 */
#include "admin/support_utilities.h"
#include "support/screenshots.h"
#include "support/test_world.h"
#include "taxes/ui/OTP_Convert.h"
#include "taxes/ui/TaxRules.h"
#include "taxes/ui/taxcodes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kx::taxes
{
namespace
{

QVariant scalar(test::TestWorld& w, const char* sql)
{
    return w.main().scalar(QString::fromLatin1(sql));
}

// Finds the row by the code shown in the grid, so tests do not depend on the sort order. It
// returns -1 when the code is absent; check that before using it as a row.
int rowOfCode(QTableWidget* grid, int code)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, LegacyCode)->text() == QString::number(code)) return r;
    return -1;
}

TEST(LegacyTaxCodesWindow, OpensLockedAndChecksTheOptionsTypedInTheGrid)
{
    test::TestWorld w;
    // The NULL makes opening the window write "00", and a pricing option not beginning with NY
    // keeps Frame1 disabled even once unlocked.
    w.main().execute(QStringLiteral("UPDATE Settings SET Text01 = NULL, Pricing_Option = 'MU'"));
    taxcodes window(*w.session);
    test::saveShot(window, QStringLiteral("taxcodes"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sales Tax Codes/Rates"));
    EXPECT_EQ(scalar(w, "SELECT Text01 FROM Settings").toString(), QStringLiteral("00"));
    EXPECT_TRUE(window.mnuLocked->isChecked());
    EXPECT_FALSE(window.DBGrid1->isEnabled());
    EXPECT_FALSE(window.cmdSetRule->isEnabled());
    // The window opens locked, so this has to come before any edit in the grid.
    window.mnuLocked->trigger();
    EXPECT_TRUE(window.DBGrid1->isEnabled());
    EXPECT_TRUE(window.Frame3->isEnabled());
    EXPECT_FALSE(window.Frame1->isEnabled()) << "the New York frame only for a pricing option beginning NY";

    const int row = rowOfCode(window.DBGrid1, 5);
    ASSERT_GE(row, 0);
    // Third column of the third group of three: the option of type 3, with its percent flag one
    // column to the left.
    const int option3 = LegacyOtherFirst + 2 * 3 + 2;
    // Changing the item's text sends the grid's change signal, as a typed edit does, and the value
    // is saved at once. Option 2 also sets the percent flag: -1 in the table, "Yes" in the grid.
    window.DBGrid1->item(row, option3)->setText(QStringLiteral("2"));
    EXPECT_EQ(scalar(w, "SELECT Other03Pct FROM TaxRates WHERE TaxCode = 5").toInt(), -1);
    EXPECT_EQ(window.DBGrid1->item(row, option3 - 1)->text(), QStringLiteral("Yes"));
    window.DBGrid1->item(row, option3)->setText(QStringLiteral("7"));
    QCoreApplication::processEvents(); // the refusal comes once the edit is over
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Option"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    // After the refusal the cell goes back to the last accepted value, and the table still holds
    // it too.
    EXPECT_EQ(window.DBGrid1->item(row, option3)->text(), QStringLiteral("2"));
    EXPECT_EQ(scalar(w, "SELECT Other03Option FROM TaxRates WHERE TaxCode = 5").toInt(), 2);

    window.mnuOTPOptions->trigger();
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("OTP Options"));
    // Six line breaks separate the seven option texts, 0 to 6.
    EXPECT_EQ(w.ui.messages().back().text.count(QStringLiteral("\r\n")), 6);

    // Sets the first of the two stored flags; the text is checked after the exit button, giving
    // "10".
    window.Check1->setChecked(true);
    window.cmdExit->click();
    EXPECT_EQ(scalar(w, "SELECT Text01 FROM Settings").toString(), QStringLiteral("10"));
}

TEST(LegacyTaxCodesWindow, SetRuleHandsTheCurrentCodeToTheRulesWindow)
{
    test::TestWorld w;
    // An option beginning with NY, the opposite of the test above, so unlocking enables Frame1
    // here.
    w.main().execute(QStringLiteral("UPDATE Settings SET Pricing_Option = 'NYC'"));
    w.main().insert(QStringLiteral("TaxRates_County"),
                    {{QStringLiteral("StateTaxCode"), 33},
                     {QStringLiteral("TaxCode"), 5},
                     {QStringLiteral("TaxDescription"), QStringLiteral("EAST")}});
    w.main().insert(
        QStringLiteral("OtherTaxes"),
        {{QStringLiteral("OT_Number"), 10}, {QStringLiteral("OT_Description"), QStringLiteral("SNUFF")}});
    taxcodes window(*w.session);
    window.mnuLocked->trigger();
    EXPECT_TRUE(window.Frame1->isEnabled());
    // Switches the grid to the county codes, where the row seeded above is the only one.
    window.Option2->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_TRUE(window.DBGrid1->item(0, LegacyState)->flags() & Qt::ItemIsEditable);
    // The rule button works on the current row, so a row must be selected first.
    window.DBGrid1->selectRow(0);
    ASSERT_TRUE(window.cmdSetRule->isEnabled());

    // Set before the button is clicked, since it works the rules window while that click is being
    // handled. The cast to a reference throws if some other dialog opens.
    w.ui.onDialog([&](QObject& d) {
        auto& rules = dynamic_cast<TaxRules&>(d);
        test::saveShot(rules, QStringLiteral("TaxRules"));
        EXPECT_EQ(rules.Label1->text(), QStringLiteral("COUNTY: 5 - EAST"));
        // isVisibleTo() asks whether the frame would show along with its window, so the check does
        // not depend on the window being on screen.
        EXPECT_FALSE(rules.Frame1->isVisibleTo(&rules));
        rules.cmdRefresh->click();
        EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a level"));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Other Tax Level"));
        // Looks the level up by its type number, kept as item data, rather than by its text or
        // position.
        rules.Combo1->setCurrentIndex(rules.Combo1->findData(10));
        rules.cmdRefresh->click();
        EXPECT_TRUE(rules.Frame1->isVisibleTo(&rules));
        rules.Combo1->setCurrentIndex(0); // chosen, not refreshed: the rule still goes to type 10
        rules.Text1->setText(QStringLiteral("RETAIL >=2.00"));
        rules.cmdAdd->click();
        EXPECT_EQ(rules.DBGrid1->rowCount(), 1);
        // Column 1 is the rate; the edit is read back from the table at the end of the test.
        rules.DBGrid1->item(0, 1)->setText(QStringLiteral("0.25"));
        return 1;
    });
    window.cmdSetRule->click();
    EXPECT_EQ(
        scalar(w, "SELECT COUNT(*) FROM Taxrules WHERE TaxClass = 1 AND Taxcode = 5 AND OtherLevel = 10")
            .toInt(),
        1);
    // Needs no condition, as the rule added in the dialog is the only one.
    EXPECT_DOUBLE_EQ(scalar(w, "SELECT Taxrate FROM Taxrules").toDouble(), 0.25);
}

TEST(OtpConvertWindow, OnlyTheSupportPasswordOpensItAndEachStepAsksFirst)
{
    test::TestWorld w;
    EXPECT_NE(
        admin::supportGo(*w.session, QStringLiteral("OTP - Conversion"), QStringLiteral("wrong")).window,
        QStringLiteral("OTP_Convert"));

    w.main().execute(QStringLiteral("UPDATE TaxRates SET CigTaxRate = 1.7 WHERE TaxCode = 5"));
    // A city without a state is what blocks the conversion below, while the cigarette rate above
    // is the one rate there is to convert.
    w.main().insert(QStringLiteral("TaxRates_City"),
                    {{QStringLiteral("StateTaxCode"), 0}, {QStringLiteral("TaxCode"), 8}});
    OTP_Convert window(*w.session);
    test::saveShot(window, QStringLiteral("OTP_Convert"));
    window.Command4->click();
    // One message names the offending code and a second closes the step; no rate row is written.
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Cannot proceed. State code = 0"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("CITY Tax Code 8"));
    EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Cannot proceed. State codes = 0"));
    EXPECT_EQ(scalar(w, "SELECT COUNT(*) FROM TaxRates_OTP").toInt(), 0);

    // With the state filled in, the same button gets as far as its question.
    w.main().execute(QStringLiteral("UPDATE TaxRates_City SET StateTaxCode = 5"));
    w.ui.clear();
    // Answered No first: the question appears, with No as its default, and the table stays empty.
    w.ui.answer(Answer::No);
    window.Command4->click();
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("New Tax Records"));
    EXPECT_EQ(w.ui.messages().at(0).defaultAnswer, Answer::No);
    EXPECT_EQ(scalar(w, "SELECT COUNT(*) FROM TaxRates_OTP").toInt(), 0);
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    window.Command4->click();
    // Only the cigarette rate of code 5 yields a row; city 8 has no rate of its own.
    EXPECT_EQ(scalar(w, "SELECT COUNT(*) FROM TaxRates_OTP").toInt(), 1);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("done"));

    w.ui.clear();
    w.ui.answer(Answer::Yes);
    // City 8 has no rate and nothing here uses it, so this step deletes it. The label keeps the
    // last status line, which names the deleted code.
    window.Command3->click();
    EXPECT_EQ(window.Label1->text(), QStringLiteral("CITY 8"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Done"));
    EXPECT_EQ(scalar(w, "SELECT COUNT(*) FROM TaxRates_City").toInt(), 0);
}

} // namespace
} // namespace kx::taxes
