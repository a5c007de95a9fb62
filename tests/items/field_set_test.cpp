/*
 * Checks the dialog that sets chosen fields on an item: what OK accepts, what Reset restores, and
 * what the inventory grid then writes. A criterion is a tick and a text at the same index in
 * Check1 and Text1, and the grid writes just the ticked ones into its current row.
 */
#include "items/field_set.h"
#include "items/ui/Q_InvMaint.h"
#include "items/ui/frmFieldSet.h"
#include "items_fixture.h"
#include "support/builders.h"
#include "support/screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

TEST(FieldSet, OkClearsWhatIsNoNumberAndAClassOutsideOneTo99)
{
    // typed goes into the box of criterion before OK, and after is what the box holds afterwards:
    // the same text if accepted, the criterion's default if refused.
    struct Case {
        int criterion;
        const char* typed;
        bool refused;
        const char* after;
    };
    // Criterion 11 takes 1 to 99: both ends pass, while 0 and 100 are refused and fall back to 1.
    // Criterion 9 is free text, and $1.25 counts as a number and stays as typed.
    for (const Case& c : {Case{11, "100", true, "1"}, Case{11, "99", false, "99"}, Case{11, "1", false, "1"},
                          Case{11, "0", true, "1"}, Case{10, "abc", true, "1"}, Case{0, "x", true, "0"},
                          Case{9, "ANY TEXT", false, "ANY TEXT"}, Case{4, "$1.25", false, "$1.25"}}) {
        // A new world for each case keeps messages of earlier cases out of the count.
        test::TestWorld w;
        items::frmFieldSet dialog(*w.session);
        dialog.Check1[c.criterion]->setChecked(true);
        dialog.Text1[c.criterion]->setText(QString::fromLatin1(c.typed));
        dialog.Command1->click();
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), c.refused ? 1u : 0u) << c.typed;
        if (c.refused) {
            EXPECT_EQ(shown[0].text,
                      QStringLiteral("Invalid Entry For ") + items::fieldCriterionCaption(c.criterion) +
                          QStringLiteral(" Selection will be cleared ... please verify settings "
                                         "before proceeding."));
            EXPECT_TRUE(shown[0].title.isEmpty());
        }
        EXPECT_EQ(dialog.Check1[c.criterion]->isChecked(), !c.refused) << c.typed;
        EXPECT_EQ(dialog.Text1[c.criterion]->text(), QString::fromLatin1(c.after)) << c.typed;
    }
}

// Changes one tick and one text at different indexes, so Reset has to deal with both kinds: the
// tick goes and CASE turns back into EACH.
TEST(FieldSet, ResetAndTheCaptions)
{
    test::TestWorld w;
    items::frmFieldSet dialog(*w.session);
    EXPECT_EQ(items::fieldCriterionCaption(11), QStringLiteral("Price Class:"));
    dialog.Check1[3]->setChecked(true);
    dialog.Text1[9]->setText(QStringLiteral("CASE"));
    dialog.Command3->click();
    const items::FieldCriteria c = dialog.criteria();
    for (int i = 0; i < items::fieldCriteriaCount; ++i)
        EXPECT_FALSE(c[i].checked) << i;
    EXPECT_EQ(c[0].value, QStringLiteral("0"));
    EXPECT_EQ(c[9].value, QStringLiteral("EACH"));
    EXPECT_EQ(c[10].value, QStringLiteral("1"));
    EXPECT_EQ(c[11].value, QStringLiteral("1"));
}

TEST(FieldSet, TheGridWritesOnlyTheCheckedFieldsIntoTheCurrentRow)
{
    test::TestWorld w;
    for (int n : {1, 2})
        test::addItem(w.main(), n, QStringLiteral("ITEM"),
                      {{QStringLiteral("Sales_Category"), 2},
                       {QStringLiteral("Price_Class"), 1},
                       {QStringLiteral("Sequence"), n},
                       {QStringLiteral("Price1"), 1.0},
                       {QStringLiteral("Size"), QStringLiteral("BOX")},
                       {QStringLiteral("Pack"), 6}});
    items::Q_InvMaint window(*w.session);
    // Must hold before index(1, 0) is used below, which needs a second row.
    ASSERT_EQ(window.data1->rowCount(), 2);
    items::frmFieldSet& set = window.fieldSet();
    set.Check1[0]->setChecked(true);
    set.Text1[0]->setText(QStringLiteral("2.5"));
    set.Check1[9]->setChecked(true);
    set.Text1[9]->setText(QStringLiteral("EACH"));
    set.Text1[10]->setText(QStringLiteral("12")); // unchecked
    test::saveShot(set, QStringLiteral("frmFieldSet"));
    // The menu entry works on the current row, so this has to come before the trigger. Row 1 is
    // item 2.
    window.DBGrid1->setCurrentIndex(window.data1->index(1, 0));
    window.mnuSetFields->trigger();
    EXPECT_DOUBLE_EQ(test::itemField(w, 2, "Price1").toDouble(), 2.5);
    EXPECT_EQ(test::itemField(w, 2, "Size").toString(), QStringLiteral("EACH"));
    EXPECT_EQ(test::itemField(w, 2, "Pack").toInt(), 6);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.0) << "only the current row";
    // Same address as before the run: the ticks and texts last between uses.
    EXPECT_EQ(&window.fieldSet(), &set) << "kept while the grid is open";

    // The reset criteria still hold EACH for Size, so a write that ignored the ticks would replace
    // BOX.
    items::setFields(w.main(), 1, items::resetFieldCriteria()); // nothing checked: nothing written
    EXPECT_EQ(test::itemField(w, 1, "Size").toString(), QStringLiteral("BOX"));
}

} // namespace
} // namespace kx
