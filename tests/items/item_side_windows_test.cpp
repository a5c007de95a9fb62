/*
 * Drives an InvMaint screen through its buttons and menus while lambdas in a WindowRegistry take
 * the place of the windows they open. A test fills the registry and the settings first, then
 * builds the screen, because the enabled state of the actions is checked on the fresh screen. A
 * click or trigger then runs the lambda, which records what it was handed and returns an answer,
 * and the test compares the screen's boxes and the messages with that answer. The lambdas capture
 * local variables by reference, so a test changes a later answer without registering again.
 */
#include "common/ui/window_registry.h"
#include "items/item_screen.h"
#include "items/pricing_labels.h"
#include "items/shelf_label.h"
#include "items/ui/InvMaint.h"
#include "items_fixture.h"
#include "support/screenshots.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

// Item 123 on screen, and a registry the test fills with the other areas' windows.
struct SideWindowsWorld : test::TestWorld {
    // The row has to exist before a screen is built on this session. Its texts return in the
    // expectations: COLA in the caption and the shelf label, 24 as the label's pack.
    SideWindowsWorld()
    {
        test::addItem(*this, 123,
                      {{QStringLiteral("Description"), QStringLiteral("COLA")},
                       {QStringLiteral("Pack"), 24},
                       {QStringLiteral("Sales_Category"), 5}});
    }
    // Screens take its address, so they are declared after the world and destroyed before it.
    common::WindowRegistry registry;
};

TEST(ItemSideWindows, TheMsaCodeChosenSetsTheProjectAndCategoryByItsRules)
{
    struct Case {
        const char* code;
        const char* category;
        const char* project; // nullptr: unchanged
        const char* newCategory;
    };
    // The code 003100 stands twice because the category decides: with 5 it gives OT, with 1 it
    // changes nothing. Only 003231 also replaces the category, turning 5 into 1.
    for (const Case& c : {Case{"003231", "5", "PM", "1"}, Case{"002000", "5", "PI", nullptr},
                          Case{"003100", "1", nullptr, nullptr}, Case{"003100", "5", "OT", nullptr},
                          Case{"004000", "5", nullptr, nullptr}}) {
        const items::MsaChoice m =
            items::msaChoice(QString::fromLatin1(c.code), QString::fromLatin1(c.category));
        // An unset optional and a nullptr both become "-", so "unchanged" is compared like a
        // value.
        EXPECT_EQ(m.project.value_or(QStringLiteral("-")),
                  c.project ? QString::fromLatin1(c.project) : QStringLiteral("-"))
            << c.code << " " << c.category;
        EXPECT_EQ(m.category.value_or(QStringLiteral("-")),
                  c.newCategory ? QString::fromLatin1(c.newCategory) : QStringLiteral("-"))
            << c.code;
    }

    SideWindowsWorld w;
    w.touch(QStringLiteral("ac_categories.txt"));
    QString answer = QStringLiteral("003231");
    // The lookup hands its result back by writing msaCode on its parent, so the cast relies on the
    // screen passing itself as the parent.
    w.registry.add(QStringLiteral("InvMaint/cmdMsaLookup"), [&](QWidget* parent, Session&) {
        qobject_cast<items::InvMaint*>(parent)->msaCode = answer;
        return common::AfterWindow::Nothing;
    });
    items::InvMaint screen(*w.session, &w.registry);
    // XX is none of the projects the rules give, so PM afterwards can come only from the lookup.
    screen.cboProject->setEditText(QStringLiteral("XX"));
    ASSERT_TRUE(screen.cmdMsaLookup->isEnabled());
    screen.cmdMsaLookup->click();
    EXPECT_EQ(screen.box(QStringLiteral("MSA_Category_Code"))->text(), QStringLiteral("003231"));
    EXPECT_EQ(screen.cboProject->currentText(), QStringLiteral("PM"));
    EXPECT_EQ(screen.box(QStringLiteral("Sales_Category"))->text(), QStringLiteral("1"));
    // A cancelled picker changes nothing.
    answer.clear();
    // The box still holds 003231. If a cancelled lookup applied the rules again, XX would turn
    // into PM.
    screen.cboProject->setEditText(QStringLiteral("XX"));
    screen.cmdMsaLookup->click();
    EXPECT_EQ(screen.box(QStringLiteral("MSA_Category_Code"))->text(), QStringLiteral("003231"));
    EXPECT_EQ(screen.cboProject->currentText(), QStringLiteral("XX"));
}

TEST(ItemSideWindows, TheAverageCostGoesOverAsDollarsWithThreePlaces)
{
    // The zero before the point is dropped and three places are filled up: 0.5 becomes $.500. A
    // dollar sign and grouping commas in the input are accepted, so $1,234.5 becomes $1234.500.
    EXPECT_EQ(items::avgCostOverrideInput(QStringLiteral("123"), QStringLiteral("0.5")).oldValue,
              QStringLiteral("$.500"));
    EXPECT_EQ(items::avgCostOverrideInput(QStringLiteral("123"), QStringLiteral("$1,234.5")).newValue,
              QStringLiteral("$1234.500"));

    SideWindowsWorld w;
    w.session->settings.useAvgCost = true;
    {
        // The setting alone does not enable the action; the dialog must be registered as well.
        // This screen ends with its block, and a new one is built after the registration.
        items::InvMaint later(*w.session, &w.registry);
        EXPECT_FALSE(later.mnuOverrideAvg->isEnabled());
    }
    // Stays empty unless the dialog really ran, which the ASSERT checks before the fields are
    // read.
    std::optional<items::AvgCostOverrideInput> handed;
    w.registry.addDialog<items::AvgCostOverrideInput, items::AvgCostOverrideResult>(
        items::avgCostOverrideWindow,
        [&](QWidget*, Session&,
            const items::AvgCostOverrideInput& in) -> std::optional<items::AvgCostOverrideResult> {
            handed = in;
            return items::AvgCostOverrideResult{QStringLiteral("$.750")};
        });
    items::InvMaint screen(*w.session, &w.registry);
    ASSERT_TRUE(screen.mnuOverrideAvg->isEnabled());
    screen.box(QStringLiteral("AvgCost"))->setText(QStringLiteral("0.5"));
    screen.mnuOverrideAvg->trigger();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->fromWhere, QStringLiteral("INV"));
    EXPECT_EQ(handed->fromItem, 123);
    EXPECT_EQ(handed->heading, QStringLiteral("OVERRIDE - AVERAGE COST"));
    EXPECT_EQ(handed->oldValue, QStringLiteral("$.500"));
    EXPECT_EQ(handed->newValue, QStringLiteral("$.500"));
    // The box takes the dialog's text as it is, dollar sign included.
    EXPECT_EQ(screen.box(QStringLiteral("AvgCost"))->text(), QStringLiteral("$.750"));
}

TEST(ItemSideWindows, TheTwoTogglesShowThePointsAndUnlockTheProject)
{
    SideWindowsWorld w;
    items::InvMaint screen(*w.session, &w.registry);
    // The screen is never shown, so isVisible() would be false in both states. isHidden() tells
    // whether the frame itself was hidden.
    EXPECT_TRUE(screen.fraPoints->isHidden());
    // Checked means locked: the project box is disabled as long as the mark is set.
    EXPECT_TRUE(screen.mnuProjectLocked->isChecked());
    EXPECT_FALSE(screen.cboProject->isEnabled());
    screen.mnuPoints->trigger();
    EXPECT_TRUE(screen.mnuPoints->isChecked());
    EXPECT_FALSE(screen.fraPoints->isHidden());
    screen.mnuProjectLocked->trigger();
    EXPECT_TRUE(screen.cboProject->isEnabled());
    screen.mnuPoints->trigger();
    EXPECT_TRUE(screen.fraPoints->isHidden());
    screen.mnuProjectLocked->trigger();
    EXPECT_FALSE(screen.cboProject->isEnabled());
    // The windows and devices of other areas stay disabled while none is registered.
    for (const char* name : {"mnuReports", "mnuOverrideAvg", "mnuShelfLabel", "mnuPricingLabels"})
        EXPECT_FALSE(screen.findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
    test::saveShot(screen, QStringLiteral("InvMaint_side_windows"));
}

TEST(ItemSideWindows, TheShelfLabelGoesToTheRawLabelTargetAndAFailureIsToldByNumber)
{
    SideWindowsWorld w;
    w.session->settings.shelfLabelFormat = 1;
    w.session->settings.distributorName = QStringLiteral("Acme");
    // The printer's flag file is looked for in the current folder.
    const QString before = QDir::currentPath();
    // The folder is changed before the screen is built, because the flag file is looked for during
    // construction.
    QDir::setCurrent(w.root());
    w.touch(QStringLiteral("../shelf_label_printer.inf"));
    std::vector<items::RawLabelJob> sent;
    bool fail = false;
    w.registry.addDialog<items::RawLabelJob, bool>(
        items::rawLabelTarget, [&](QWidget*, Session&, const items::RawLabelJob& job) -> std::optional<bool> {
            // Thrown before the push, so a failed job never counts as sent.
            if (fail) throw Error(68, QStringLiteral("Device unavailable"));
            sent.push_back(job);
            return true;
        });
    items::InvMaint screen(*w.session, &w.registry);
    // The current folder belongs to the whole process. It is put back before the first ASSERT,
    // which would leave the test on failure and let later tests run in the wrong folder.
    QDir::setCurrent(before);
    ASSERT_TRUE(screen.mnuShelfLabel->isEnabled());
    screen.mnuShelfLabel->trigger();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].port, QStringLiteral("LPT1"));
    // Built with the same function, so this checks the arguments the screen passes on (format,
    // item, description, pack, distributor) and not the layout of the stream.
    EXPECT_EQ(sent[0].bytes, items::shelfLabelStream(1, 123, QStringLiteral("COLA"), QStringLiteral("24"),
                                                     QStringLiteral("Acme")));
    fail = true;
    screen.mnuShelfLabel->trigger();
    const auto shown = w.ui.messages();
    // One message in all, so the successful label before it was printed silently.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Device unavailable"));
    EXPECT_EQ(shown[0].title, QStringLiteral("68"));
}

TEST(ItemSideWindows, PricingLabelsAskTheCountUnderTheItemsCaption)
{
    SideWindowsWorld w;
    // A count of 0 without a definition comes first: it is taken over as the number to print, and
    // no message follows.
    std::optional<items::PricingLabelChoice> answer = items::PricingLabelChoice{0, std::nullopt};
    QString caption;
    w.registry.addDialog<items::PricingLabelRequest, items::PricingLabelChoice>(
        items::pricingLabelPrompt,
        [&](QWidget*, Session&,
            const items::PricingLabelRequest& r) -> std::optional<items::PricingLabelChoice> {
            caption = r.caption;
            return answer;
        });
    items::InvMaint screen(*w.session, &w.registry);
    ASSERT_TRUE(screen.mnuPricingLabels->isEnabled());
    screen.mnuPricingLabels->trigger();
    EXPECT_EQ(caption, QStringLiteral("Pricing Labels: COLA"));
    EXPECT_EQ(screen.labelsToPrint, 0);
    EXPECT_TRUE(w.ui.messages().empty());
    answer = items::PricingLabelChoice{2, QStringLiteral("nolabels")};
    screen.mnuPricingLabels->trigger();
    EXPECT_EQ(screen.labelsToPrint, 2);
    // One row for each label asked for. The rows are there although the report then fails.
    EXPECT_EQ(items::openInventoryLabels(*w.session)
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Labels"))
                  .toInt(),
              2);
    // The definition's report is not in the data folder.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Pricing Labels Error: 20507"));
}

} // namespace
} // namespace kx
