/*
 * Checks the patch window from the outside: what it selects and shows when it opens, how its menu
 * modes change that, and what it lists during a run. The first test works on a window that is
 * never shown. The second opens it through the window registry, as the program does, and presses
 * its button from inside a dialog callback, so the run happens while the handler is still waiting.
 */
#include "app/ui/PATCH_MASTER.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

namespace kx {
namespace {

TEST(PatchWindow, OpensOnTheFirstPatchAndSwitchesItsModes)
{
    test::TestWorld w;
    app::PATCH_MASTER window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("DATABASE MASTER PATCH "));
    ASSERT_EQ(window.List1->count(), 74);
    EXPECT_EQ(window.List1->item(73)->text(), QStringLiteral("PATCH 1490"));
    EXPECT_EQ(window.List1->currentRow(), 0);
    EXPECT_FALSE(window.Check1->isChecked());
    // Asked relative to the window because the window itself is not shown; a plain isVisible would
    // be false for all its parts.
    EXPECT_FALSE(window.Label1->isVisibleTo(&window));
    EXPECT_FALSE(window.Label3->isVisibleTo(&window));
    EXPECT_TRUE(window.Command3->isVisibleTo(&window)); // the counters are reachable
    EXPECT_TRUE(window.mnuVerify->isEnabled());

    window.mnuForce->trigger();
    EXPECT_TRUE(window.Label1->isVisibleTo(&window));
    // Going in and out twice shows that leaving the mode restores everything: the end at the last
    // entry, row 73, goes back to a start at row 0.
    for (int twice = 0; twice < 2; ++twice) {
        window.mnuDB->trigger();
        EXPECT_TRUE(window.Check1->isChecked());
        EXPECT_EQ(window.List1->currentRow(), 73);
        EXPECT_EQ(window.Frame2->title(), QStringLiteral("Selection: END AT VERSION (DBFIX)"));
        EXPECT_TRUE(window.Label3->isVisibleTo(&window));
        window.mnuDB->trigger();
        EXPECT_FALSE(window.Check1->isChecked());
        EXPECT_EQ(window.List1->currentRow(), 0);
        EXPECT_EQ(window.Frame2->title(), QStringLiteral("Selection: Start At Version"));
        EXPECT_FALSE(window.Label3->isVisibleTo(&window));
    }
    EXPECT_TRUE(window.mnuForce->isChecked()); // left as it was
}

TEST(PatchWindow, GoListsTheRunAndGivesTheButtonsBack)
{
    test::TestWorld w;
    // Opened as the support utilities open it: this workstation lets go of its own open meanwhile.
    common::WindowRegistry registry;
    app::registerPatchMaster(registry);
    QStringList listed;
    // Starts as true, so the test also fails if the dialog never opens.
    bool heldByThisWorkstation = true;
    w.ui.answer(Answer::Ok);
    w.ui.answer(Answer::Cancel);
    w.ui.answer(Answer::Yes);
    // Opens the main database first; without that there would be nothing to let go of.
    w.main();
    w.ui.onDialog([&](QObject& dialog) {
        heldByThisWorkstation = w.session->mainDbOpen();
        // A cast to a reference throws if another dialog comes up, instead of going on with a null
        // pointer.
        auto& window = dynamic_cast<app::PATCH_MASTER&>(dialog);
        // The last patch on a current database: found there, the run ends at its first step.
        window.Check1->setChecked(true);
        window.List1->setCurrentRow(73);
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        // The texts are copied out here because the window belongs to the handler and is not used
        // after it returns.
        for (int i = 0; i < window.List2->count(); ++i) listed << window.List2->item(i)->text();
        EXPECT_TRUE(window.Command1->isEnabled());
        EXPECT_EQ(window.Label2->text(), QStringLiteral("DONE."));
        test::saveShot(window, QStringLiteral("PATCH_MASTER"));
        return 0;
    });
    registry.handler(QStringLiteral("PATCH_MASTER"))(nullptr, *w.session);
    EXPECT_FALSE(heldByThisWorkstation);
    EXPECT_TRUE(w.session->mainDbOpen());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("AUTO RUN::"), QStringLiteral("PATCH 1490::"),
                                   QStringLiteral("PATCH 1490:CALCULATION FORMULAS:3191 OK - CONTINUE NEXT PATCH"),
                                   QStringLiteral("AUTO RUN:Process Complete:")}));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Process Complete"));
}

} // namespace
} // namespace kx
