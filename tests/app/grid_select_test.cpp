/*
 * Checks how a record selection turns into the selection an item grid uses, first by calling the
 * conversion directly, then through the window registry with the real window. In the second test a
 * scripted user must be queued before each request, because the dialog is shown and answered
 * inside that call.
 */
#include "app/ui/grid_select.h"
#include "reports/ui/QuickSelect.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

TEST(GridSelection, TheRangesVendorAndDescriptionBecomeTheGridsSelection)
{
    reports::ItemListSelection chosen;
    // Distinct numbers per pair show the order: categories 3 to 3, classes 7 to 7, then vendor 42.
    chosen.ranges = {3, 3, 7, 7, 42};
    chosen.strDescriptionSelect = QStringLiteral("WID");
    const items::QuickGridSelection s = app::gridSelection(chosen);
    EXPECT_EQ(std::tuple(s.cat1, s.cat2, s.class1, s.class2, s.vendor), std::tuple(3, 3, 7, 7, 42));
    EXPECT_EQ(s.descriptionStart, QStringLiteral("WID"));
    EXPECT_EQ(s.status, items::QuickGridSelection::AllItems);
    chosen.strDescriptionSelect.reset();
    EXPECT_TRUE(app::gridSelection(chosen).descriptionStart.isEmpty()) << "no pattern: every description";
}

// Through the registry with the real record selection: the description comes back only in the modes
// that show its box, and a window closed without OK answers nothing.
TEST(GridSelection, TheRecordSelectionAnswersTheVariantGridsInTheirModes)
{
    test::TestWorld w;
    test::addVendor(w.main(), 42, QStringLiteral("ACME SUPPLY"));
    common::WindowRegistry registry;
    app::registerGridSelect(registry);
    const auto ask =
        registry.dialog<items::GridSelectInput, items::QuickGridSelection>(items::gridSelectWindow);
    ASSERT_TRUE(ask);
    auto answer = [&](bool ok) {
        // `ok` is captured by value since the handler runs after `answer` has returned.
        w.ui.onDialog([ok](QObject& d) {
            auto& q = dynamic_cast<reports::QuickSelect&>(d);
            // The padding must be gone from the answer: "  WID " comes back as "WID".
            q.Text2->setText(QStringLiteral("  WID "));
            // The last entry is expected to be the vendor added above, number 42.
            q.Combo3->setCurrentIndex(q.Combo3->count() - 1);
            if (!ok) return 0;
            q.Command1->click();
            return 1;
        });
    };
    const struct {
        const char* mode;
        bool ok;
        const char* description; // nullptr: no answer
    } cases[] = {
        {"MSA", true, "WID"}, {"QMU", true, "WID"}, {"QEXPANDED", true, ""}, {"MSA", false, nullptr}};
    for (const auto& c : cases) {
        answer(c.ok);
        const auto got = ask(nullptr, *w.session, {QString::fromLatin1(c.mode), {}});
        ASSERT_EQ(got.has_value(), c.description != nullptr) << c.mode;
        if (!got) continue;
        EXPECT_EQ(got->descriptionStart, QString::fromLatin1(c.description)) << c.mode;
        EXPECT_EQ(got->vendor, 42) << c.mode;
    }
}

} // namespace
} // namespace kx
