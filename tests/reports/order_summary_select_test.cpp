/*
 * Tests the choice of records for the order summary at two levels: acceptSummary, which turns the
 * raw form into a selection or a refusal, and the QuickSelect2 dialog around it. The dialog tests
 * run through the fixture's run(), which lets a test work the open dialog, presses Command1 and
 * hands back what ask() returned. That selection can be passed to the next run as the previous
 * one, which shows what the dialog remembers. Categories, vendors and routes are replaced with a
 * few known rows, so list positions can be told apart from codes.
 */
#include "db/db.h"
#include "reports/order_summary_select.h"
#include "reports/ui/QuickSelect2.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kx::reports
{
namespace
{

// A refusal names the field to correct, 1 for the starting and 2 for the ending date. The dates
// must exist in the calendar and have a year: 02/29/2004 passes as a leap day, 02/30/2004 and
// 02/30 don't. With allDates set, even "nonsense" is accepted, since the dates aren't used. Single
// digits as in 2/1/2004 are fine.
TEST(SummarySelect, OKChecksTheDatesOnlyForARange)
{
    const struct {
        const char* start;
        const char* end;
        bool allDates;
        int refusedField; // 0: accepted
        const char* text;
    } cases[] = {
        {"02/30/2004", "02/29/2004", false, 1, "Invalid Starting Date"},
        {"02/30", "02/29/2004", false, 1, "Invalid Starting Date"},
        {"02/01/2004", "13/01/2004", false, 2, "Invalid Ending Date"},
        {"02/30/2004", "nonsense", true, 0, ""},
        {"2/1/2004", "2/29/2004", false, 0, ""},
    };
    for (const auto& c : cases) {
        // Adds the case's starting date to any failure inside the loop, which otherwise wouldn't
        // show which case was running.
        SCOPED_TRACE(c.start);
        SummaryForm f;
        f.startText = QString::fromLatin1(c.start);
        f.endText = QString::fromLatin1(c.end);
        f.allDates = c.allDates;
        const auto answer = acceptSummary(f);
        if (c.refusedField == 0) {
            ASSERT_TRUE(std::holds_alternative<SummarySelection>(answer));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<SummaryRefusal>(answer));
        EXPECT_EQ(std::get<SummaryRefusal>(answer).field, c.refusedField);
        EXPECT_EQ(std::get<SummaryRefusal>(answer).text, QString::fromLatin1(c.text));
    }
    SummaryForm routed;
    // The route number ends at the first colon; the description has a colon of its own, which must
    // not shift the cut. If the form were refused, std::get would throw and the test would fail.
    routed.routeEntry = QStringLiteral("12: ALBANY: NORTH");
    EXPECT_EQ(std::get<SummarySelection>(acceptSummary(routed)).route, QStringLiteral("12"));
}

class QuickSelect2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db::Database& db = w.main();
        db.execute(
            QStringLiteral("DELETE FROM Sales_Categories")); // codes with gaps: positions are not codes
        for (const auto& [n, name] : {std::pair{1, "Cigarettes"}, {3, "Candy"}, {7, "Tobacco"}})
            db.insert(QStringLiteral("Sales_Categories"), {{"Sales_Category", n}, {"Category_Desc", name}});
        db.execute(QStringLiteral("DELETE FROM Vendor"));
        // The numbers run against the order of the names, so Acme in position 1 has code 42, and a
        // mix-up of position and code can't go unnoticed.
        test::addVendor(db, 42, QStringLiteral("Acme"));
        test::addVendor(db, 7, QStringLiteral("Zenith"));
        db.execute(QStringLiteral("DELETE FROM routes"));
        db.insert(QStringLiteral("routes"), {{"Route_Number", "12"}, {"Route_Description", "ALBANY"}});
    }
    std::optional<SummarySelection> run(const std::optional<SummarySelection>& previous,
                                        std::function<void(QuickSelect2&)> work)
    {
        // The handler must be in place before ask(), which opens the dialog and so calls it. The
        // cast to a reference throws if some other dialog turns up. After the test's own steps
        // Command1 is pressed, and the return value says whether the dialog now has a result.
        w.ui.onDialog([&](QObject& d) {
            auto& q = dynamic_cast<QuickSelect2&>(d);
            work(q);
            q.Command1->click();
            return q.result() ? 1 : 0;
        });
        return QuickSelect2::ask(w.ui, w.main(), previous);
    }
    test::TestWorld w;
};

// Position 3 is category 7 and position 1 is vendor 42, so the selection must hold the codes. When
// it is passed back in, category, vendor, dates and the two check boxes return, but the route
// starts again at All and the option buttons at Option1, although Option2 was chosen.
TEST_F(QuickSelect2Test, TheChoiceComesBackByCodeAndReopensWithoutTheRoute)
{
    const auto first = run(std::nullopt, [](QuickSelect2& q) {
        EXPECT_TRUE(q.Check2->isChecked());
        EXPECT_TRUE(q.Check1->isChecked());
        EXPECT_TRUE(q.Option1->isChecked());
        EXPECT_EQ(q.Combo1->itemText(3), QStringLiteral("07 : Tobacco"));
        EXPECT_EQ(q.Combo3->itemText(1), QStringLiteral("Acme : 00042"));
        q.Combo1->setCurrentIndex(3);
        q.Combo3->setCurrentIndex(1);
        q.Combo4->setCurrentIndex(1);
        q.Text1->setText(QStringLiteral("02/01/2004")); // typing a date leaves "All dates"
        q.Text2->setText(QStringLiteral("02/29/2004"));
        q.Check1->setChecked(false);
        q.Option2->setChecked(true);
    });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->category, 7);
    EXPECT_EQ(first->vendor, 42);
    EXPECT_EQ(first->route, QStringLiteral("12"));
    EXPECT_FALSE(first->allDates);
    EXPECT_FALSE(first->nonInvoiced);
    EXPECT_FALSE(first->detail);
    EXPECT_EQ(first->startDate, QDate(2004, 2, 1));

    const auto second = run(first, [](QuickSelect2& q) {
        EXPECT_EQ(q.Combo1->currentText(), QStringLiteral("07 : Tobacco"));
        EXPECT_EQ(q.Combo3->currentText(), QStringLiteral("Acme : 00042"));
        EXPECT_EQ(q.Combo4->currentText(), QStringLiteral("All"));
        EXPECT_EQ(q.Text1->text(), QStringLiteral("02/01/2004"));
        EXPECT_FALSE(q.Check2->isChecked());
        EXPECT_FALSE(q.Check1->isChecked());
        EXPECT_TRUE(q.Option1->isChecked());
        // Position 0 is the entry for all vendors and comes back as code 0, replacing the
        // remembered 42.
        q.Combo3->setCurrentIndex(0);
    });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->vendor, 0);
    EXPECT_EQ(second->route, QStringLiteral("All"));
}

// The test presses Command1 itself with 02/30/2004 entered; the refusal leaves the dialog without
// a result, so it can still be corrected. Checking "All dates" makes the bad date irrelevant, and
// the second press, made by run(), is accepted. The single message shows that only the first press
// was refused.
TEST_F(QuickSelect2Test, AnImpossibleStartingDateKeepsTheDialogOpen)
{
    const auto chosen = run(std::nullopt, [](QuickSelect2& q) {
        q.Text1->setText(QStringLiteral("02/30/2004"));
        EXPECT_FALSE(q.Check2->isChecked());
        q.Command1->click();
        EXPECT_FALSE(q.result());
        q.Check2->setChecked(true);
    });
    ASSERT_TRUE(chosen);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid Starting Date"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Date"));
}

} // namespace
} // namespace kx::reports
