/*
 * Checks that giving an item a new number reaches the tables that hold it, all or none, and that
 * the window around that work asks, reports and logs correctly. Each test builds its own
 * TestWorld, lets renumberingWorld seed item 1234, runs the change to 5678 and then counts rows by
 * number with rowsOf. The first tests call ItemRenumbering directly. Those on the
 * NumReassignWindow fixture press the window's buttons instead, with answers queued in w.ui before
 * the click that asks for them.
 */
#include "items/item_renumbering.h"
#include "items/ui/numReassign.h"
#include "items_fixture.h"
#include "support/file_bytes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

using db::FieldType;

const QString kOld = QStringLiteral("1234");

// Does nothing when the table is already there, so callers can name a table without knowing
// whether the fixture's database has it. In that case numberField is not used, and the existing
// table must have a column of that name for addRow to work.
void makeTable(test::TestWorld& w, const QString& name, const QString& numberField)
{
    if (w.main().hasTable(name)) return;
    w.main().createTable(db::TableDef{
        name, {{numberField, FieldType::Long}, {QStringLiteral("Note"), FieldType::Text, 20}}, {}});
}

void addRow(test::TestWorld& w, const QString& table, const QString& numberField, int number)
{
    w.main().insert(table, {{numberField, number}});
}

// Table and column names cannot be bound as parameters, so they are put into the text; the number
// is bound. Counting rows rather than testing for one lets a test tell a partly changed table from
// a fully changed one.
int rowsOf(test::TestWorld& w, const QString& table, const QString& numberField, int number)
{
    return w.main()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :n").arg(table, numberField),
                {{QStringLiteral(":n"), number}})
        .toInt();
}

// The item 1234 with a tracking row, and rows in a table of the office's own under the given name.
void renumberingWorld(test::TestWorld& w, const QString& ownTable)
{
    test::addItem(w, 1234,
                  {{QStringLiteral("Description"), QStringLiteral("COLA 12OZ")},
                   {QStringLiteral("Size"), QStringLiteral("12OZ")},
                   {QStringLiteral("Pack"), 24}});
    makeTable(w, QStringLiteral("Item_Tracking"), QStringLiteral("Item_Number"));
    // Two rows with the same number, so a change that stopped after the first row would show as a
    // count of 1 instead of 2.
    addRow(w, QStringLiteral("Item_Tracking"), QStringLiteral("Item_Number"), 1234);
    addRow(w, QStringLiteral("Item_Tracking"), QStringLiteral("Item_Number"), 1234);
    makeTable(w, ownTable, QStringLiteral("item_number"));
    addRow(w, ownTable, QStringLiteral("item_number"), 1234);
    // Route_Notes holds 1234 as a stop number, not an item number. It must keep the value, which
    // shows that tables are chosen by their number column and not by the values in them.
    makeTable(w, QStringLiteral("Route_Notes"), QStringLiteral("Stop_Number"));
    addRow(w, QStringLiteral("Route_Notes"), QStringLiteral("Stop_Number"), 1234);
}

TEST(ItemRenumbering, EveryItemTableTakesTheNewNumberButTheExcludedOnesAndTablesWithoutItems)
{
    // The engines keep one table per name in any case, so the two spellings are two databases.
    struct Case {
        const char* table;
        bool renumbered;
    };
    // The name's case alone decides: LABELS is renumbered and labels is left out, with the same
    // column and the same row in both.
    for (const Case& c : {Case{"LABELS", true}, Case{"labels", false}}) {
        test::TestWorld w;
        const QString own = QString::fromLatin1(c.table);
        renumberingWorld(w, own);
        {
            items::ItemRenumbering run(*w.session);
            const QStringList& tables = run.itemTables();
            // Inventory has to be the last table in the list, after the tables that refer to the
            // item.
            EXPECT_EQ(tables.last(), QStringLiteral("Inventory")) << c.table;
            EXPECT_EQ(tables.contains(own), c.renumbered) << c.table;
            EXPECT_FALSE(tables.contains(QStringLiteral("Route_Notes")));
            run.renumberItem(1234, 5678, w.ui);
            // The same object must see its own change: the old number is no longer found and the
            // new one is no longer free.
            EXPECT_FALSE(run.findItem(1234));
            EXPECT_TRUE(run.numberTaken(5678));
        }
        EXPECT_EQ(rowsOf(w, QStringLiteral("Inventory"), QStringLiteral("Item_Number"), 5678), 1);
        EXPECT_EQ(rowsOf(w, QStringLiteral("Item_Tracking"), QStringLiteral("Item_Number"), 5678), 2);
        // For labels the row is looked for under 1234, so the check proves that the row is still
        // there unchanged, not merely that 5678 is missing.
        EXPECT_EQ(rowsOf(w, own, QStringLiteral("item_number"), c.renumbered ? 5678 : 1234), 1) << c.table;
        EXPECT_EQ(rowsOf(w, QStringLiteral("Route_Notes"), QStringLiteral("Stop_Number"), 1234), 1);
    }
}

// These three columns hold an item number under another name than Item_Number, so they need
// handling of their own beside the ordinary item tables.
TEST(ItemRenumbering, ComponentsSubstitutesAndTradeShowEntriesFollowTheItem)
{
    test::TestWorld w;
    renumberingWorld(w, QStringLiteral("LABELS"));
    // Shipper 900 holds 1234; item 901 has 1234 as its substitute; a trade show offers it.
    w.main().insert(QStringLiteral("Inventory_Components"),
                    {{"Item_Number", 900}, {"Component_Number", 1234}, {"Quantity", 2}});
    w.main().insert(QStringLiteral("Inventory_Substututes"),
                    {{"Item_Number", 901}, {"Item_Number_Substitute", 1234}});
    makeTable(w, QStringLiteral("Trade_Show"), QStringLiteral("TradeShow_Item_Number"));
    // Two trade show rows: 1234 must follow the item, while 4321 appears nowhere else in this
    // world and serves the numberTaken check.
    addRow(w, QStringLiteral("Trade_Show"), QStringLiteral("TradeShow_Item_Number"), 1234);
    addRow(w, QStringLiteral("Trade_Show"), QStringLiteral("TradeShow_Item_Number"), 4321);
    {
        items::ItemRenumbering run(*w.session);
        // A number only a trade show names is not free either.
        EXPECT_TRUE(run.numberTaken(4321));
        run.renumberItem(1234, 5678, w.ui);
    }
    const struct {
        const char* table;
        const char* field;
    } references[] = {{"Inventory_Components", "Component_Number"},
                      {"Inventory_Substututes", "Item_Number_Substitute"},
                      {"Trade_Show", "TradeShow_Item_Number"}};
    // Each reference is counted under both numbers. One row under 5678 and none under 1234 means
    // the row was changed in place, neither copied nor left behind.
    for (const auto& r : references) {
        EXPECT_EQ(rowsOf(w, QString::fromLatin1(r.table), QString::fromLatin1(r.field), 5678), 1) << r.table;
        EXPECT_EQ(rowsOf(w, QString::fromLatin1(r.table), QString::fromLatin1(r.field), 1234), 0) << r.table;
    }
    // The shipper and the item with the substitute keep their own numbers.
    EXPECT_EQ(rowsOf(w, QStringLiteral("Inventory_Components"), QStringLiteral("Item_Number"), 900), 1);
    EXPECT_EQ(rowsOf(w, QStringLiteral("Inventory_Substututes"), QStringLiteral("Item_Number"), 901), 1);
}

// The component row is correct to begin with and nothing blocks its own update; the refusal comes
// from LABELS. After the throw it must still name 1234, so the references share the fate of the
// item tables.
TEST(ItemRenumbering, AFailingReferenceLeavesEveryTableAsItWas)
{
    test::TestWorld w;
    renumberingWorld(w, QStringLiteral("LABELS"));
    w.main().insert(QStringLiteral("Inventory_Components"),
                    {{"Item_Number", 900}, {"Component_Number", 1234}, {"Quantity", 2}});
    // The condition is on the row's old value, so adding rows still works and only an update of a
    // row holding 1234 is refused.
    test::failWrites(w.main(), QStringLiteral("LABELS"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.item_number = 1234"));
    {
        items::ItemRenumbering run(*w.session);
        EXPECT_THROW(run.renumberItem(1234, 5678, w.ui), Error);
    }
    EXPECT_EQ(rowsOf(w, QStringLiteral("Inventory_Components"), QStringLiteral("Component_Number"), 1234), 1);
}

TEST(ItemRenumbering, AFailingTableLeavesEveryTableAsItWas)
{
    test::TestWorld w;
    renumberingWorld(w, QStringLiteral("LABELS"));
    test::failWrites(w.main(), QStringLiteral("LABELS"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.item_number = 1234"));
    {
        items::ItemRenumbering run(*w.session);
        // Item_Tracking comes before it and has been changed when it fails.
        ASSERT_LT(run.itemTables().indexOf(QStringLiteral("Item_Tracking")),
                  run.itemTables().indexOf(QStringLiteral("LABELS")));
        EXPECT_THROW(run.renumberItem(1234, 5678, w.ui), Error);
    }
    // LABELS spells its column item_number; SQL column names ignore case, so one spelling serves
    // all three tables.
    for (const char* table : {"Inventory", "Item_Tracking", "LABELS"})
        EXPECT_EQ(rowsOf(w, QString::fromLatin1(table), QStringLiteral("Item_Number"), 5678), 0) << table;
    // Both tracking rows are back under 1234. Together with the zero counts above, this shows that
    // the earlier update was undone and that no row was lost.
    EXPECT_EQ(rowsOf(w, QStringLiteral("Item_Tracking"), QStringLiteral("Item_Number"), 1234), 2);
}

TEST(ItemRenumbering, ANumberInAnyItemTableIsTaken)
{
    test::TestWorld w;
    renumberingWorld(w, QStringLiteral("LABELS"));
    // 777 has a tracking row but no Inventory row. Looking at Inventory alone would call it free,
    // and an item moved to 777 would then mix with those tracking rows.
    addRow(w, QStringLiteral("Item_Tracking"), QStringLiteral("Item_Number"), 777);
    items::ItemRenumbering run(*w.session);
    EXPECT_TRUE(run.numberTaken(777));
    EXPECT_TRUE(run.numberTaken(1234));
    EXPECT_FALSE(run.numberTaken(5678));
}

TEST(ItemRenumbering, TheChangeLogGainsOneWindowsLine)
{
    test::TestWorld w;
    const items::RenumberedItem item{QStringLiteral("COLA 12OZ"), QStringLiteral("12OZ"),
                                     QStringLiteral("Pack 24")};
    // The date and user number are passed in, so the expected line can be fixed: March 5, 2024
    // becomes 03/05/2024 and the user number 7 ends the line.
    const QString line = items::changeLogLine(item, kOld, QStringLiteral("5678"), QDate(2024, 3, 5), 7);
    items::appendChangeLog(w.dataFolder(), line);
    items::appendChangeLog(w.dataFolder(), line);
    // Two blanks part the fields, but a single blank stands before "Item number changed". The line
    // ends in CR LF, so the file is compared as bytes.
    const QByteArray once =
        "COLA 12OZ  12OZ  Pack 24 Item number changed from 1234 to 5678  03/05/2024  7\r\n";
    // Appending the same line twice must give it twice, with nothing replaced, merged or put
    // between. The folder name is joined without a separator, so it has to end in one.
    EXPECT_EQ(test::fileBytes(w.dataFolder() + QStringLiteral("changeLog.txt")), once + once);
}

class NumReassignWindow : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture object for each test, so every window test starts from item
    // 1234 in a fresh world with no messages.
    void SetUp() override { renumberingWorld(w, QStringLiteral("LABELS")); }
    QString log()
    {
        return QString::fromLatin1(test::fileBytes(w.dataFolder() + QStringLiteral("changeLog.txt")));
    }
    test::TestWorld w;
};

TEST_F(NumReassignWindow, RenumbersLogsAndThenFindsTheOldNumberNoMore)
{
    w.session->settings.signedOnUserNumber = 7;
    {
        items::numReassign window(*w.session);
        // The window is never shown here, so isVisible would be false for any child. isVisibleTo
        // asks whether the frame would show if the window did.
        EXPECT_FALSE(window.Frame3->isVisibleTo(&window));
        // The change button stays off until Command2 has found an item; the same check after the
        // lookup expects it on.
        EXPECT_FALSE(window.Command3->isEnabled());
        window.Text1->setText(kOld);
        window.Command2->click();
        EXPECT_EQ(window.Label5->text(), QStringLiteral("Pack 24"));
        EXPECT_TRUE(window.Command3->isEnabled());
        window.Text2->setText(QStringLiteral("5678"));
        // The answer must be queued before the click, because the question is asked and answered
        // inside it.
        w.ui.answer(Answer::Ok);
        window.Command3->click();
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, QStringLiteral("COLA 12OZ  12OZ  Pack 24\r\n\r\nOK to change Item Number "
                                                "from 1234 to 5678"));
        // Cancel is the default, so pressing Enter by reflex does not renumber anything.
        EXPECT_EQ(shown[0].defaultAnswer, Answer::Cancel);
        EXPECT_EQ(shown[1].text, QStringLiteral("Process Complete.\r\n\r\nCOLA 12OZ  12OZ  Pack 24\r\n\r\n"
                                                "Item number changed from 1234 to 5678"));
        EXPECT_EQ(shown[1].title, QStringLiteral("Reassign Item Number"));
        // Dropping the first two messages lets the next part count its own from zero.
        w.ui.clear();
        window.Text1->setText(kOld);
        window.Command2->click();
        // The item is now found as 5678, which brings no message. Asking for 5678 again as the new
        // number is refused, since an item's own number counts as taken too.
        window.Text1->setText(QStringLiteral("5678"));
        window.Command2->click();
        window.Text2->setText(QStringLiteral("5678"));
        window.Command3->click();
        const auto again = w.ui.messages();
        ASSERT_EQ(again.size(), 2u);
        EXPECT_EQ(again[0].text, QStringLiteral("Item Number Not Found"));
        EXPECT_EQ(again[0].title, QStringLiteral("Get Item"));
        EXPECT_EQ(again[1].text, QStringLiteral("Item Number Already Assigned"));
        EXPECT_EQ(again[1].title, QStringLiteral("Reassign Item Number"));
    }
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    // Exactly one line: the refused second attempt adds nothing. The 7 at its end is the signed-on
    // user number set at the start.
    EXPECT_EQ(log(), QStringLiteral("COLA 12OZ  12OZ  Pack 24 Item number changed from 1234 to 5678  ") +
                         today + QStringLiteral("  7\r\n"));
}

TEST_F(NumReassignWindow, AFailedRunTellsUpdateErrorAndWritesNoLogLine)
{
    // The condition 1 = 1 holds for each row, so any update of LABELS fails whatever number the
    // row has.
    test::failWrites(w.main(), QStringLiteral("LABELS"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"));
    items::numReassign window(*w.session);
    window.Text1->setText(kOld);
    window.Command2->click();
    window.Text2->setText(QStringLiteral("5678"));
    w.ui.answer(Answer::Ok);
    window.Command3->click();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("Update Error"));
    // Label6 is left showing the table at which the run stopped, and Command3 stays on so the user
    // can try again.
    EXPECT_EQ(window.Label6->text(), QStringLiteral("LABELS"));
    EXPECT_TRUE(window.Command3->isEnabled());
    EXPECT_EQ(log(), QStringLiteral("(none)"));
}

TEST_F(NumReassignWindow, EntriesThatAreNoNumbersAreRefusedAndAnEmptyItemBoxDoesNothing)
{
    items::numReassign window(*w.session);
    // An empty item box is passed over in silence, while the empty new-number box further down is
    // refused. That is why three faulty clicks give two messages.
    window.Command2->click();
    EXPECT_TRUE(w.ui.messages().empty());
    window.Text1->setText(QStringLiteral("12a"));
    window.Command2->click();
    window.Text1->setText(kOld);
    window.Command2->click();
    window.Command3->click();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& s : shown) {
        EXPECT_EQ(s.text, QStringLiteral("Non Numeric Data"));
        EXPECT_EQ(s.title, QStringLiteral("Invalid Entry"));
    }
}

TEST_F(NumReassignWindow, AnotherWorkstationInTheDatabaseLeavesOnlyExit)
{
    QProcess other;
    other.start(test::helperProgram(), {QStringLiteral("hold-open"), w.mainDbPath()});
    // The helper's first output is the sign to go on. Opening the window before it could find the
    // database still free; after ten seconds without output the test gives up.
    ASSERT_TRUE(other.waitForReadyRead(10000));
    {
        items::numReassign window(*w.session);
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(
            shown[0].text.startsWith(QStringLiteral("Exclusive Use of the database is required.\r\n\r\n")))
            << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].title.isEmpty());
        EXPECT_FALSE(window.Command2->isEnabled());
        // No table is listed and the lookup button is off, so without exclusive use the window
        // cannot even begin a change.
        EXPECT_EQ(window.List1->count(), 0);
    }
    // kill returns at once, so the wait is needed for the other process to be gone before the test
    // world is taken down.
    other.kill();
    other.waitForFinished();
}

} // namespace
} // namespace kx
