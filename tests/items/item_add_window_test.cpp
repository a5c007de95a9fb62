/*
 * Drives the add-item window through its own widgets against a scratch database and checks what it
 * leaves behind: boxes shown, rows in the tables, and the window's result, addFlag and itemToShow.
 * The tests share one seeded world whose gaps in the numbering make the offered numbers
 * predictable. The world has to be filled before the window is built, because the offered list is
 * already there when the constructor returns. After that a test fills the number box, clicks a
 * button and reads both the window and the database.
 */
#include "items/ui/ItemAdd.h"
#include "items_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kx
{
namespace
{

struct ItemAddWorld : test::TestWorld {
    ItemAddWorld()
    {
        for (int n : {101, 102, 105})
            test::addItem(*this, n);
        // With a start of 100 the search begins at 101; 101 and 102 are taken, so 103 is the first
        // number offered.
        setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("CustAdd_RangeEnd"), 100}});
    }
    // Counts the whole table, so the untouched world gives 3 and one created item gives 4.
    int items() { return main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(); }
};

QStringList listed(const items::ItemAdd& w)
{
    QStringList out;
    for (int i = 0; i < w.cboAddItem->count(); ++i)
        out << w.cboAddItem->itemText(i);
    return out;
}

TEST(ItemAddWindow, OpensWithTheFreeNumbersAboveTheStart)
{
    ItemAddWorld w;
    items::ItemAdd window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Add New Item"));
    EXPECT_EQ(window.txtNum->text(), QStringLiteral("100"));
    // Ten numbers are offered, however many are taken between them: 105 is skipped and the list
    // runs on to 113.
    EXPECT_EQ(listed(window).join(','), QStringLiteral("103,104,106,107,108,109,110,111,112,113"));
    EXPECT_TRUE(window.Label1->isHidden());
    // Letters in the start box: Refresh starts from 0.
    window.txtNum->setText(QStringLiteral("abc"));
    window.cmdRefresh->click();
    EXPECT_EQ(window.txtNum->text(), QStringLiteral("0"));
    EXPECT_EQ(listed(window).join(','), QStringLiteral("1,2,3,4,5,6,7,8,9,10"));
    // The number box takes digits only.
    window.cboAddItem->setEditText(QString());
    // Simulated key presses pass through the box's input check, which setEditText would bypass;
    // the "a" is dropped and "12" remains.
    QTest::keyClicks(window.cboAddItem->lineEdit(), QStringLiteral("1a2"));
    EXPECT_EQ(window.cboAddItem->currentText(), QStringLiteral("12"));
}

// The window opens offering the first free number: OK adds it, a typed number replaces it.
TEST(ItemAddWindow, OpensOfferingTheFirstFreeNumber)
{
    // An empty entry types nothing and so accepts the offered 103; 250 lies outside the ten listed
    // numbers and must still be accepted.
    const struct {
        const char* typed;
        int created;
    } cases[] = {{"", 103}, {"250", 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ItemAddWorld w;
        items::ItemAdd window(*w.session);
        window.show();
        window.activateWindow();
        // Typing has to replace the offered text, which depends on the window being active. Were
        // "250" appended instead, the box would hold 103250, itself a valid six digit number, and
        // the wrong item would be created.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(window.cboAddItem->currentText(), QStringLiteral("103"));
        QTest::keyClicks(window.cboAddItem->lineEdit(), QString::fromLatin1(c.typed));
        window.cmdOK->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.itemToShow, c.created);
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE Item_Number = :n"),
                                  {{QStringLiteral(":n"), c.created}})
                      .toInt(),
                  1);
    }
}

TEST(ItemAddWindow, RefusalsKeepTheWindowOpenAndWriteNothing)
{
    const struct {
        const char* entry;
        const char* text;
        const char* title;
        Icon icon;
        // Expected itemToShow after the refusal: a duplicate still points at the existing item
        // 101, an overlong number at nothing. addFlag stays false for both.
        std::optional<std::int32_t> shown;
    } cases[] = {
        {"1234567",
         "An item number must be 6 digits or less.",
         "Item Number Exceeds Max Length",
         Icon::None,
         {}},
        {"101", "This number has already been assigned.\r\nPlease use a different number..",
         "Duplicate Item Number", Icon::Exclamation, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ItemAddWorld w;
        items::ItemAdd window(*w.session);
        window.cboAddItem->setEditText(QString::fromLatin1(c.entry));
        window.cmdOK->click();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(w.ui.messages()[0].icon, c.icon);
        EXPECT_EQ(window.result(), 0);
        EXPECT_FALSE(window.addFlag);
        EXPECT_EQ(window.itemToShow, c.shown);
        EXPECT_EQ(w.items(), 3);
    }
}

TEST(ItemAddWindow, ANumberAnotherWorkstationTookMeanwhileIsADuplicate)
{
    ItemAddWorld w;
    items::ItemAdd window(*w.session);
    // The list is filled before the other connection takes 103, so the window holds a stale offer.
    // OK must therefore check the database again and not rely on its list.
    ASSERT_EQ(window.cboAddItem->itemText(0), QStringLiteral("103"));
    auto other = db::Database::open(w.mainDbPath());
    other->insert(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 103}});
    window.cboAddItem->setCurrentIndex(0);
    window.cmdOK->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Duplicate Item Number"));
    EXPECT_EQ(window.result(), 0);
    // Three seeded items and the other connection's 103; this window adds neither an item nor a
    // history row.
    EXPECT_EQ(w.items(), 4);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History")).toInt(), 0);
}

TEST(ItemAddWindow, AFailureWritesNothingAndSaysSo)
{
    ItemAddWorld w;
    // The refusal hits the history row, not the item row. The count of 3 below thus proves that an
    // item never stays without its history.
    test::failWrites(w.main(), QStringLiteral("Inventory_History"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number = 103"));
    items::ItemAdd window(*w.session);
    window.cboAddItem->setEditText(QStringLiteral("103"));
    window.cmdOK->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].text.startsWith(QStringLiteral("Undefined error: ")));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Add New Item"));
    EXPECT_FALSE(window.addFlag);
    EXPECT_EQ(w.items(), 3);
}

TEST(ItemAddWindow, OkCreatesOrJustClosesAndCancelWritesNothing)
{
    // The three windows work on one world in turn, so the 103 created by the first is still
    // counted at the end.
    ItemAddWorld w;
    {
        items::ItemAdd window(*w.session);
        window.cboAddItem->setCurrentIndex(0);
        window.cmdOK->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_TRUE(window.addFlag);
        EXPECT_EQ(window.itemToShow, 103);
        EXPECT_EQ(w.items(), 4);
    }
    {
        items::ItemAdd window(*w.session);
        window.cboAddItem->setEditText(QString());
        window.cmdOK->click(); // an empty box closes and still tells the item screen
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_TRUE(window.addFlag);
        // No number distinguishes this close from a real creation, since the result and addFlag
        // are the same for both.
        EXPECT_FALSE(window.itemToShow);
    }
    {
        items::ItemAdd window(*w.session);
        window.cboAddItem->setEditText(QStringLiteral("500"));
        window.cmdCancel->click();
        EXPECT_FALSE(window.addFlag);
        EXPECT_TRUE(w.session->settings.selectionAccepted);
    }
    EXPECT_EQ(w.items(), 4);
    EXPECT_TRUE(w.ui.messages().empty());
}

} // namespace
} // namespace kx
