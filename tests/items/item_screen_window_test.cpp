/*
 * Drives the item screen through its boxes, lists, menus and buttons, and checks what it shows and
 * what it stores. Each test, or each case where cases must not affect one another, builds an
 * ItemScreenWorld and then the screen, which reads settings and rows as it opens, so both are
 * prepared first. Typed text reaches the database when the screen stores the item, often through
 * cmdMainMenu, and test::itemField reads it back. Answers and dialog handlers are queued in w.ui
 * before the action that needs them, because the dialog runs inside that action.
 */
#include "app/ui/MainMenu.h"
#include "common/ui/window_registry.h"
#include "items/ui/InvMaint.h"
#include "items/ui/ItemAdd.h"
#include "items_fixture.h"
#include "support/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

namespace kx
{
namespace
{

// Two items, the lower one shown first, and a few list rows.
struct ItemScreenWorld : test::TestWorld {
    // The items differ where the screen treats them differently. Item 12 is in category 2 with
    // units on hand and a price; item 30 is in category 1 and carries other tax 4, which the
    // screen is expected to take away.
    ItemScreenWorld()
    {
        test::addItem(*this, 12,
                      {{QStringLiteral("Description"), QStringLiteral("Cola 12oz")},
                       {QStringLiteral("Sales_Category"), 2},
                       {QStringLiteral("Price_Class"), 50},
                       {QStringLiteral("Sequence"), 40},
                       {QStringLiteral("Price1"), 1.5},
                       {QStringLiteral("Inventory_Onhand"), 12},
                       {QStringLiteral("Inventory_UnitsOnhand"), 3}});
        test::addItem(*this, 30,
                      {{QStringLiteral("Description"), QStringLiteral("Marlboro Red")},
                       {QStringLiteral("Sales_Category"), 1},
                       {QStringLiteral("I_Field02"), 4},
                       {QStringLiteral("Inventory_Onhand"), 7}});
        // The fixture's own categories and classes in place of those a new database has.
        main().execute(QStringLiteral("DELETE FROM Sales_Categories"));
        main().execute(QStringLiteral("DELETE FROM Price_Classes"));
        for (int c : {1, 2})
            main().insert(QStringLiteral("Sales_Categories"),
                          {{QStringLiteral("sales_category"), c},
                           {QStringLiteral("category_desc"), QStringLiteral("Cat %1").arg(c)}});
        // The classes come in number order, so class 5 is at index 1 of the list. It alone has an
        // MSA default, which lets a test see the default arrive with the class.
        for (int c : {1, 5, 50})
            main().insert(
                QStringLiteral("Price_Classes"),
                {{QStringLiteral("Price_Class"), c},
                 {QStringLiteral("Class_Desc"), QStringLiteral("Class %1").arg(c)},
                 {QStringLiteral("MSA_Default"), c == 5 ? QVariant(QStringLiteral("004000")) : QVariant()}});
        main().insert(
            QStringLiteral("OtherTaxes"),
            {{QStringLiteral("OT_Number"), 4}, {QStringLiteral("OT_Description"), QStringLiteral("Snuff")}});
        main().insert(QStringLiteral("Vendor"),
                      {{QStringLiteral("Primary_Vendor"), 42},
                       {QStringLiteral("V_Description"), QStringLiteral("Acme Candy")}});
    }
};

TEST(ItemScreen, TheMainMenuOpensItOnTheFirstItem)
{
    ItemScreenWorld w;
    app::MainMenu menu(*w.session, w.root());
    QString title, description, onHand;
    // The handler runs while the menu's click is still in progress. It copies the texts out
    // because the screen need not exist after the click, and the reference cast throws if another
    // kind of window was opened.
    w.ui.onDialog([&](QObject& d) {
        auto& screen = dynamic_cast<items::InvMaint&>(d);
        title = screen.windowTitle();
        description = screen.box(QStringLiteral("Description"))->text();
        onHand = screen.lblOnHand->text();
        return 0;
    });
    menu.Command2->click();
    EXPECT_EQ(title, QStringLiteral("Inventory Information"));
    EXPECT_EQ(description, QStringLiteral("Cola 12oz"));
    // Cases and loose units are shown as 12 / 3. Item 30 has no units set and shows plain "On
    // Hand: 7".
    EXPECT_EQ(onHand, QStringLiteral("On Hand: 12 / 3"));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(ItemScreen, TheGeneralPageShowsTheItemNumberAndAWholeDescription)
{
    ItemScreenWorld w;
    // Set before the screen is built, as is the long description in the database, so that the
    // screen is laid out and filled with both in place.
    w.session->settings.longTextFields = true;
    const QString forty = QStringLiteral("MARLBORO GOLD 100S BOX KING SIZE CARTONS");
    ASSERT_EQ(forty.size(), 40);
    w.main().execute(QStringLiteral("UPDATE Inventory SET Description = :d WHERE Item_Number = 12"),
                     {{QStringLiteral(":d"), forty}});
    items::InvMaint screen(*w.session, nullptr);
    screen.resize(screen.sizeHint());
    screen.show();
    ASSERT_EQ(screen.SSTab1->currentIndex(), 0);
    QLineEdit* number = screen.box(QStringLiteral("Item_Number"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), QStringLiteral("12"));
    EXPECT_TRUE(number->isVisible());
    EXPECT_TRUE(number->isReadOnly());
    // Being visible is not enough: the number box must sit on the first page itself, not beside or
    // above the pages.
    EXPECT_TRUE(screen.SSTab1->widget(0)->isAncestorOf(number));
    QLineEdit* description = screen.box(QStringLiteral("Description"));
    EXPECT_EQ(description->text(), forty);
    // The 8 pixels taken off leave room beyond the text, so a box exactly as wide as its forty
    // characters would fail.
    EXPECT_GE(description->width() - 8, description->fontMetrics().horizontalAdvance(forty));
    screen.cmdMainMenu->click();
    // Storing the item without touching the box must not cut the description to a shorter length.
    EXPECT_EQ(test::itemField(w, 12, "Description").toString(), forty);
}

// Every text field of a table's rows at its full size, in capitals.
void fillTextFields(db::Database& db, const QString& table, const QStringList& keep = {})
{
    for (const db::FieldDef& f : db.fields(table)) {
        if (f.type != db::FieldType::Text || keep.contains(f.name, Qt::CaseInsensitive)) continue;
        db.execute(QStringLiteral("UPDATE %1 SET %2 = :t").arg(table, f.name),
                   {{QStringLiteral(":t"), QString(f.size > 0 ? f.size : 255, QLatin1Char('X'))}});
    }
}

// With every field, the vendor's name and every list entry at its full size the window still fits a
// 1280 x 800 screen, and the vendor's name shows whole.
TEST(ItemScreen, FitsTheScreenWithEveryFieldFull)
{
    ItemScreenWorld w;
    w.session->settings.longTextFields = true;
    // Both items get vendor 42, the one on file, so that the name label has a real name to show.
    w.main().execute(QStringLiteral("UPDATE Inventory SET Primary_Vendor = 42"));
    // The promotion table needs a row for item 12 first, since filling the fields changes only
    // rows that exist.
    w.main().insert(QStringLiteral("Inventory_Promotion"), {{QStringLiteral("Item_Number"), 12}});
    fillTextFields(w.main(), QStringLiteral("Inventory"));
    fillTextFields(w.main(), QStringLiteral("Inventory_Promotion"));
    fillTextFields(w.main(), QStringLiteral("Vendor"));
    fillTextFields(w.main(), QStringLiteral("Sales_Categories"));
    fillTextFields(w.main(), QStringLiteral("Price_Classes"), {QStringLiteral("MSA_Default")});
    fillTextFields(w.main(), QStringLiteral("OtherTaxes"));
    items::InvMaint screen(*w.session, nullptr);
    // 32767 is the length limit a QLineEdit has when none is set, so this fills just the boxes
    // with a limit of their own. Boxes already filled from the database are left alone. A box
    // limited to 10 gets ten X.
    for (QLineEdit* box : screen.findChildren<QLineEdit*>())
        if (box->maxLength() < 32767 && box->text().isEmpty())
            box->setText(QString(box->maxLength(), QLatin1Char('X')));
    screen.show();
    // Showing a window only queues part of the layout work. Widths read before the events are
    // handled could be those from before the layout.
    QApplication::processEvents();
    const QString name = screen.lblVendorName->text();
    // Fifty characters prove that the full vendor name was loaded; the width check below would
    // pass easily on a short or empty label.
    ASSERT_EQ(name.size(), 50);
    EXPECT_GE(screen.lblVendorName->width(), screen.lblVendorName->fontMetrics().horizontalAdvance(name));
    for (int page : {0, 1}) {
        screen.SSTab1->setCurrentIndex(page);
        QApplication::processEvents();
        SCOPED_TRACE(page);
        // The minimum size says how far the window can shrink, and the frame geometry is what it
        // takes up now, title bar and borders included. Both must fit, on each page.
        EXPECT_LE(screen.minimumSizeHint().width(), 1280);
        EXPECT_LE(screen.minimumSizeHint().height(), 800);
        EXPECT_LE(screen.frameGeometry().width(), 1280);
        EXPECT_LE(screen.frameGeometry().height(), 800);
    }
    // Every price box shows a price such as 9,999.99 whole, the left half's as the right half's.
    screen.SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        const QLineEdit* price = screen.box(QStringLiteral("Price%1").arg(level));
        ASSERT_TRUE(price);
        // contentsRect leaves out the frame of the box, so the comparison is with the space that
        // text can really use.
        EXPECT_GE(price->contentsRect().width(),
                  price->fontMetrics().horizontalAdvance(QStringLiteral("9,999.99")));
    }
    screen.SSTab1->setCurrentIndex(0);
    test::saveShot(screen, QStringLiteral("InvMaint-full"));
    screen.SSTab1->setCurrentIndex(1);
    test::saveShot(screen, QStringLiteral("InvMaint-full-pricing"));
}

// The boxes are set by program and never left, so the clean-up done on leaving a box does not run.
// What is stored comes from the saving steps alone.
TEST(ItemScreen, SavingRunsTheSavingSteps)
{
    ItemScreenWorld w;
    {
        items::InvMaint screen(*w.session, nullptr);
        EXPECT_EQ(screen.currentItem(), 12);
        EXPECT_EQ(screen.box(QStringLiteral("Price1"))->text(), QStringLiteral("1.50"));
        screen.box(QStringLiteral("Sequence"))->setText(QString());
        screen.box(QStringLiteral("Location"))->setText(QStringLiteral("12abc"));
        screen.box(QStringLiteral("Price1"))->setText(QStringLiteral("2.345"));
        screen.box(QStringLiteral("Price5"))->setText(QStringLiteral("2.345"));
        screen.cmdMainMenu->click();
    }
    // An empty Sequence is stored as 0, and Location "12abc" keeps its leading digits, 12.
    EXPECT_EQ(test::itemField(w, 12, "Sequence").toString(), QStringLiteral("0"));
    EXPECT_EQ(test::itemField(w, 12, "Location").toInt(), 12);
    // The same 2.345 goes into two price boxes: Price1 is rounded to cents, 2.35, and Price5 is
    // stored as typed.
    EXPECT_DOUBLE_EQ(test::itemField(w, 12, "Price1").toDouble(), 2.35);
    EXPECT_DOUBLE_EQ(test::itemField(w, 12, "Price5").toDouble(), 2.345);
    EXPECT_EQ(test::itemField(w, 12, "Description").toString(), QStringLiteral("Cola 12oz"));
    EXPECT_TRUE(w.ui.messages().empty());
}

// Another workstation stored the item while the screen showed it: the screen's change of the same box is
// refused and told, the typed text stays, the boxes left alone show the other's change, and once looked
// at the next store goes through beside it.
TEST(ItemScreen, AChangeStoredAtAnotherWorkstationMeanwhileIsToldNotOverwritten)
{
    ItemScreenWorld w;
    items::InvMaint screen(*w.session, nullptr);
    ASSERT_EQ(screen.currentItem(), 12);
    // A second connection to the same database file plays the other workstation. It changes two
    // fields, of which the user here touches only one, so one test covers both the clash and the
    // quiet merge.
    auto other = db::Database::open(w.mainDbPath());
    other->update(
        QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 12}},
        {{QStringLiteral("Description"), QStringLiteral("Cola 16oz")}, {QStringLiteral("Price1"), 2.0}});
    screen.box(QStringLiteral("Description"))->setText(QStringLiteral("Cola 20oz"));
    screen.cmdMainMenu->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(
        w.ui.messages()[0].text.toStdString(),
        std::string("Another workstation changed this item after it was read here, so nothing was stored."
                    "\r\nDescription now holds \"Cola 16oz\".\r\n\r\nLook at the record again, then "
                    "change it.\r\nWhat you typed is still in its box."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Changed at Another Workstation"));
    // The user pressed the button that leaves the screen, but a refused store must not close it,
    // or the typed text would be lost.
    EXPECT_EQ(screen.result(), 0) << "the window stays open with the entry";
    EXPECT_EQ(screen.box(QStringLiteral("Description"))->text(), QStringLiteral("Cola 20oz"));
    // Price1 was not touched here, so its box moves from 1.50 to the other's 2.00. Had it kept
    // 1.50, the next store could put the old price back.
    EXPECT_EQ(screen.box(QStringLiteral("Price1"))->text(), QStringLiteral("2.00"));
    EXPECT_EQ(test::itemField(w, 12, "Description").toString(), QStringLiteral("Cola 16oz"));

    w.ui.clear();
    // The same click now succeeds because the refusal re-read the record: "Cola 16oz" is the value
    // the screen last saw, so replacing it is a deliberate change.
    screen.cmdMainMenu->click();
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(test::itemField(w, 12, "Description").toString(), QStringLiteral("Cola 20oz"));
    // The other's price survives the second store, so only the description was overwritten.
    EXPECT_DOUBLE_EQ(test::itemField(w, 12, "Price1").toDouble(), 2.0);
}

TEST(ItemScreen, ACigaretteItemGetsProjectPmAndNoOtherTax)
{
    ItemScreenWorld w;
    {
        items::InvMaint screen(*w.session, nullptr);
        // showItem reports whether the item was found; the checks below would otherwise be reading
        // item 12.
        ASSERT_TRUE(screen.showItem(30));
        EXPECT_EQ(screen.cboProject->currentText(), QStringLiteral("PM"));
        // The database holds 4 for item 30. The screen shows 0 and shuts the tax list, so the
        // other tax cannot be chosen again for a category 1 item.
        EXPECT_EQ(screen.box(QStringLiteral("I_Field02"))->text(), QStringLiteral("0"));
        EXPECT_FALSE(screen.cboOTP->isEnabled());
        EXPECT_EQ(screen.cboCategory->currentText(), QStringLiteral("1: Cat 1"));
        EXPECT_EQ(screen.lblOnHand->text(), QStringLiteral("On Hand: 7"));
        // The corrected values are on the screen first; storing the item carries them into the
        // database, as the last two checks show.
        screen.cmdMainMenu->click();
    }
    EXPECT_EQ(test::itemField(w, 30, "Project_Identifier").toString(), QStringLiteral("PM"));
    EXPECT_EQ(test::itemField(w, 30, "I_Field02").toInt(), 0);
}

TEST(ItemScreen, ListsAndBoxesKeepTogetherByCode)
{
    ItemScreenWorld w;
    items::InvMaint screen(*w.session, nullptr);
    // The list pads the class number to three digits, 050 for 50, while the Price_Class box holds
    // the plain number.
    EXPECT_EQ(screen.cboClass->currentText(), QStringLiteral("050: Class 50"));
    // Class 5 sits second in the list; its click stores 5, and its MSA default comes with it.
    emit screen.cboClass->activated(1);
    EXPECT_EQ(screen.box(QStringLiteral("Price_Class"))->text(), QStringLiteral("5"));
    EXPECT_EQ(screen.box(QStringLiteral("MSA_Category_Code"))->text(), QStringLiteral("004000"));
    EXPECT_EQ(screen.cboProject->currentText(), QStringLiteral("OT"));
    // The other direction: a code put into the box picks the list entry with that code. The first
    // entry then sets the box back to 0.
    screen.box(QStringLiteral("I_Field02"))->setText(QStringLiteral("4"));
    EXPECT_EQ(screen.cboOTP->currentText(), QStringLiteral("4: Snuff"));
    emit screen.cboOTP->activated(0);
    EXPECT_EQ(screen.box(QStringLiteral("I_Field02"))->text(), QStringLiteral("0"));
}

// The box is checked as its text changes, with no need to leave it. Text that is no number empties
// it with a message, while an unknown number such as 999 is kept and only marked as not on file.
TEST(ItemScreen, TheVendorBoxNamesTheVendor)
{
    const struct {
        const char* typed;
        const char* box;
        const char* name;
        bool refused;
    } cases[] = {
        {"12a", "", "", true},
        {"999", "999", "Vendor not on file", false},
        {"42", "42", "Acme Candy", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new world for each case, so that the message count begins at zero and no earlier
        // vendor name is left in the label.
        ItemScreenWorld w;
        items::InvMaint screen(*w.session, nullptr);
        screen.box(QStringLiteral("Primary_Vendor"))->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(screen.box(QStringLiteral("Primary_Vendor"))->text(), QString::fromLatin1(c.box));
        if (!c.refused) {
            EXPECT_EQ(screen.lblVendorName->text(), QString::fromLatin1(c.name));
        }
        ASSERT_EQ(w.ui.messages().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please enter numeric data only."));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Data"));
        }
    }
}

TEST(ItemScreen, BelowLevelZeroTheKeyFieldsStayLockedAfterEveryActivation)
{
    ItemScreenWorld w;
    // Level -1 is the nearest below zero. Together with lockItemFields it locks the key fields and
    // also takes away the menu entry that could unlock them.
    w.session->settings.signedOnSecurityLevel = -1;
    w.session->settings.lockItemFields = true;
    items::InvMaint screen(*w.session, nullptr);
    // The first pass looks at the screen as built. The second looks at it after the lock was
    // lifted and the screen activated again, so activation must set the lock anew.
    for (int activation = 0; activation < 2; ++activation) {
        EXPECT_TRUE(screen.mnuKeyFields->isChecked());
        EXPECT_FALSE(screen.mnuKeyFields->isEnabled());
        EXPECT_FALSE(screen.box(QStringLiteral("Description"))->isEnabled());
        EXPECT_FALSE(screen.cboClass->isEnabled());
        EXPECT_FALSE(screen.mnuAddItem->isEnabled());
        screen.keyFieldsOn(); // lifted in between, as a dialog's work might
        screen.activate();
    }
}

TEST(ItemScreen, TheKeyFieldEntryTogglesTheLock)
{
    ItemScreenWorld w;
    items::InvMaint screen(*w.session, nullptr);
    EXPECT_TRUE(screen.mnuKeyFields->isEnabled());
    // Trigger acts like a user's choice of the entry: the first one locks price and delete
    // together, the second frees both. The check mark shows the locked state.
    screen.mnuKeyFields->trigger();
    EXPECT_TRUE(screen.mnuKeyFields->isChecked());
    EXPECT_FALSE(screen.box(QStringLiteral("Price1"))->isEnabled());
    EXPECT_FALSE(screen.mnuDelete->isEnabled());
    screen.mnuKeyFields->trigger();
    EXPECT_TRUE(screen.box(QStringLiteral("Price1"))->isEnabled());
    EXPECT_TRUE(screen.mnuDelete->isEnabled());
    // Entries whose windows are not registered stay shut.
    EXPECT_FALSE(screen.cmdInquiry->isEnabled());
    EXPECT_FALSE(screen.cmdVendorLookup->isEnabled());
}

TEST(ItemScreen, DeletingAnItemShowsTheNextOne)
{
    ItemScreenWorld w;
    items::InvMaint screen(*w.session, nullptr);
    ASSERT_EQ(screen.currentItem(), 12);
    // Item 12 has 12 on hand, so the first question is about that stock. No ends the deletion
    // there, without a second question, and the item stays shown and stored.
    w.ui.answer(Answer::No); // stock on hand
    screen.mnuDelete->trigger();
    EXPECT_EQ(screen.currentItem(), 12);
    EXPECT_TRUE(test::itemField(w, 12, "Item_Number").isValid());
    // Two answers, because after the stock question is passed the deletion asks once more.
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Yes);
    screen.mnuDelete->trigger();
    EXPECT_FALSE(test::itemField(w, 12, "Item_Number").isValid());
    // Item 30 moves up on its own with its values in the boxes, so the screen does not go on
    // showing an item that is gone.
    EXPECT_EQ(screen.currentItem(), 30);
    EXPECT_EQ(screen.box(QStringLiteral("Description"))->text(), QStringLiteral("Marlboro Red"));
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Yes);
    screen.mnuDelete->trigger();
    // With the last item deleted there is no current item, and the boxes are emptied instead of
    // keeping the old texts.
    EXPECT_FALSE(screen.currentItem());
    EXPECT_EQ(screen.box(QStringLiteral("Description"))->text(), QString());
    // Five answers were queued, one No and four Yes. A further question would have had no answer
    // waiting.
    EXPECT_EQ(w.ui.unscripted(), 0);
}

TEST(ItemScreen, RetrievingCopiesTheStoredValuesOntoAnotherItem)
{
    ItemScreenWorld w;
    items::InvMaint screen(*w.session, nullptr);
    // Nothing has been stored for copying yet, so the entry is off; mnuStore turns it on.
    EXPECT_FALSE(screen.mnuRetrieve->isEnabled());
    const std::vector<std::pair<QString, QString>> typed = {
        {QStringLiteral("Size"), QStringLiteral("12 OZ")},
        {QStringLiteral("Pack"), QStringLiteral("24")},
        {QStringLiteral("Cig_Sticks"), QStringLiteral("2.5")},
        {QStringLiteral("UnitOunces"), QStringLiteral("12.5")},
        {QStringLiteral("Price1"), QStringLiteral("$1,234.50")},
        {QStringLiteral("Price6"), QStringLiteral("7")},
        {QStringLiteral("BaseCost"), QStringLiteral("$.500")},
        {QStringLiteral("Primary_Vendor"), QStringLiteral("42")},
        {QStringLiteral("CaseCount"), QStringLiteral("")},
        {QStringLiteral("Retail1"), QStringLiteral("2.99")},
        {QStringLiteral("MSA_Category_Code"), QStringLiteral("003100")}};
    // These texts exist only in the boxes, not in the database, when mnuStore takes them. The copy
    // is therefore made from what the screen shows.
    for (const auto& [f, t] : typed)
        screen.box(f)->setText(t);
    screen.mnuStore->trigger();
    EXPECT_TRUE(screen.mnuRetrieve->isEnabled());
    // Item 12 is left with texts it can store.
    for (const char* f : {"Price1", "BaseCost", "CaseCount"})
        screen.box(QString::fromLatin1(f))->setText(QStringLiteral("1"));
    // Moving to another item stores the one being left, which is why item 12 was given storable
    // texts just before. They also prove that the copy is separate: Price1 comes back as 1234.5,
    // not as 1.
    ASSERT_TRUE(screen.showItem(30));
    const QString otherDescription = screen.box(QStringLiteral("Description"))->text();
    // This text is put in after item 30 was read, so the copy must also replace an entry that was
    // typed and not yet stored.
    screen.box(QStringLiteral("Description"))->setText(QStringLiteral("kept?"));
    screen.mnuRetrieve->trigger();
    struct Expect {
        const char* field;
        const char* text;
    };
    // The texts come back as plain values: "$1,234.50" as 1234.5, "$.500" as 0.5, "2.5" sticks as
    // the whole number 2 and an empty CaseCount as 0.
    for (const Expect& e :
         {Expect{"Description", "Cola 12oz"}, Expect{"Size", "12 OZ"}, Expect{"Sales_Category", "2"},
          Expect{"Price_Class", "50"}, Expect{"Pack", "24"}, Expect{"Cig_Sticks", "2"},
          Expect{"UnitOunces", "12.5"}, Expect{"MSA_Category_Code", "003100"}, Expect{"Price1", "1234.5"},
          Expect{"Price6", "7"}, Expect{"BaseCost", "0.5"}, Expect{"Primary_Vendor", "42"},
          Expect{"CaseCount", "0"}, Expect{"Retail1", "2.99"}})
        EXPECT_EQ(screen.box(QString::fromLatin1(e.field))->text(), QString::fromLatin1(e.text)) << e.field;
    EXPECT_NE(otherDescription, QStringLiteral("Cola 12oz"));
    // The item number is not part of the copy. If it were, the next store would go to item 12
    // instead of 30.
    EXPECT_EQ(screen.currentItem(), 30);
    EXPECT_EQ(screen.box(QStringLiteral("I_Field02"))->text(), QStringLiteral("0"));
}

// Sends the focus-out event straight to the widget, so the window need not be shown or active.
// sendEvent returns after the event is handled, so the completed text can be read at once, and the
// event can live on the stack.
void leave(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
}

// The point lies just inside the widget's corner, and the screen position is worked out from it so
// that the two agree.
void doubleClick(QWidget* w)
{
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &click);
}

TEST(ItemScreen, LeavingABoxCompletesIt)
{
    const struct {
        const char* field;
        const char* typed;
        const char* left;
    } cases[] = {
        {"Pack", "0", "1"},
        {"CaseCount", "", "1"},
        {"Upc_Number", "", "0"},
        {"Location", "x", "0"},
        {"Unit_Upcharge", "-2.345", "2.35"},
        {"Vendor_ItemNumber", "7b", "0"},
        {"Price_Class", "", "1"},
        {"Points_StartDate", "", "TODAY"},
        {"Cig_Sticks", "200", "200"},
    };
    ItemScreenWorld w;
    items::InvMaint screen(*w.session, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QLineEdit* box = screen.box(QString::fromLatin1(c.field));
        box->setText(QString::fromLatin1(c.typed));
        leave(box);
        const QString expected = qstrcmp(c.left, "TODAY") == 0
                                     ? QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))
                                     : QString::fromLatin1(c.left);
        EXPECT_EQ(box->text(), expected);
    }
    // All the corrections above are silent. Unlike them, an end date that cannot be read is told
    // to the user, and that must be the first message of the test.
    EXPECT_TRUE(w.ui.messages().empty());
    screen.box(QStringLiteral("Points_EndDate"))->setText(QStringLiteral("someday"));
    leave(screen.box(QStringLiteral("Points_EndDate")));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Points End Date"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Date"));
}

TEST(ItemScreen, APriceOrRetailThatIsNoAmountIsRefusedNotMadeOne)
{
    const struct {
        const char* field;
        const char* typed;
        const char* left; // the box once left
        const char* message;
    } cases[] = {
        {"Price1", "-5", "1.50", "Price 1: enter it without a minus sign."},
        {"Price3", "-0.01", "0.00", "Price 3: enter it without a minus sign."},
        {"Retail1", "-2", "0.00", "Retail 1: enter it without a minus sign."},
        // What is no amount is refused by the box's name, never read as part of it.
        {"Price1", "1E+20", "1.50", "Price 1: enter an amount in dollars and cents, such as 1,234.50."},
        {"Price2", "12O", "0.00", "Price 2: enter an amount in dollars and cents, such as 1,234.50."},
        {"Unit_Price", "5000000000", "0.00", "Unit Price: enter an amount up to 999,999,999.99."},
        {"Price1", "1,234.505", "1234.51", nullptr},
        {"Price1", "7.255", "7.26", nullptr},
    };
    ItemScreenWorld w;
    {
        items::InvMaint screen(*w.session, nullptr);
        screen.show();
        QApplication::setActiveWindow(&screen);
        screen.activateWindow();
        // Key presses and focus changes work properly only in an active window, so the test waits
        // for that before it types.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            w.ui.clear();
            QLineEdit* box = screen.box(QString::fromLatin1(c.field));
            box->setFocus();
            // Selecting the old text first makes the typed keys replace it; otherwise "-5" would
            // be added to "1.50".
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            // Tab moves the focus on as a user would, and leaving the box is what starts the
            // check.
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.left));
            ASSERT_EQ(w.ui.messages().size(), c.message ? 1u : 0u);
            if (c.message) {
                EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.message));
                EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
            }
        }
        screen.cmdMainMenu->click();
    }
    // Of all the entries for Price1, the last accepted one is stored. Price3 was refused, so it
    // stays 0 and does not become 0.01.
    EXPECT_DOUBLE_EQ(test::itemField(w, 12, "Price1").toDouble(), 7.26);
    EXPECT_DOUBLE_EQ(test::itemField(w, 12, "Price3").toDouble(), 0);
}

TEST(ItemScreen, DoubleClicksCopyFromTheDescription)
{
    ItemScreenWorld w;
    items::InvMaint screen(*w.session, nullptr);
    // The leading blanks are there on purpose: the brand family is the first word, "Cola", and not
    // the empty text before the first blank.
    screen.box(QStringLiteral("Description"))->setText(QStringLiteral("  Cola Classic 12oz"));
    w.ui.answer(Answer::Yes);
    doubleClick(screen.box(QStringLiteral("Brand_Family")));
    EXPECT_EQ(screen.box(QStringLiteral("Brand_Family"))->text(), QStringLiteral("Cola"));
    // Answering No leaves the box as it was, here empty. The question is the same for both boxes
    // and only the title tells which one is meant.
    w.ui.answer(Answer::No);
    doubleClick(screen.box(QStringLiteral("MSA_Description")));
    EXPECT_EQ(screen.box(QStringLiteral("MSA_Description"))->text(), QString());
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Copy from Description ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Set Brand Family From Description"));
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Set MSA Description"));
}

TEST(ItemScreen, TheSecondSubclassListKeepsThreeCharactersOrStoresAnEmptySubclassAtOnce)
{
    ItemScreenWorld w;
    w.main().insert(QStringLiteral("Inventory_SubClass"),
                    {{QStringLiteral("Price_Subclass"), QStringLiteral("AB")}});
    w.main().update(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 12}},
                    {{QStringLiteral("Price_Subclass"), QStringLiteral("AB")}});
    items::InvMaint screen(*w.session, nullptr);
    EXPECT_TRUE(screen.cboSubclass->isEnabled());
    // "WXYZ" is one character too long and is cut to "WXY" on leaving. The first list must take
    // the same text, since both stand for the one subclass of the item.
    screen.cboSubclass2->setEditText(QStringLiteral("WXYZ"));
    leave(screen.cboSubclass2);
    EXPECT_EQ(screen.cboSubclass2->currentText(), QStringLiteral("WXY"));
    EXPECT_EQ(screen.cboSubclass->currentText(), QStringLiteral("WXY"));
    // Changed but not stored, so that the last check can show what the empty subclass sets off:
    // the item is stored at once, the other boxes with it, without cmdMainMenu.
    screen.box(QStringLiteral("Size"))->setText(QStringLiteral("12oz"));
    screen.cboSubclass2->setEditText(QString());
    leave(screen.cboSubclass2);
    EXPECT_EQ(test::itemField(w, 12, "Price_Subclass").toString(), QString());
    EXPECT_EQ(test::itemField(w, 12, "Size").toString(), QStringLiteral("12oz"));
}

TEST(ItemScreen, WithheldElementsLockTheKeyFieldsAndShutFrames)
{
    ItemScreenWorld w;
    w.session->settings.securityOn = true;
    // With level 10 the lock cannot come from a level below zero. What is shut here is shut by the
    // user's own rows with Permission 0.
    w.session->settings.signedOnSecurityLevel = 10;
    w.session->settings.signedOnUserNumber = 4;
    for (const char* element : {"Other: Key Field Access", "Other: General Information"})
        w.main().insert(QStringLiteral("Users_Permissions"),
                        {{QStringLiteral("UserNumber"), 4},
                         {QStringLiteral("FormName"), QStringLiteral("InvMaint")},
                         {QStringLiteral("ElementName"), QString::fromLatin1(element)},
                         {QStringLiteral("Permission"), 0}});
    items::InvMaint screen(*w.session, nullptr);
    EXPECT_TRUE(screen.mnuKeyFields->isChecked());
    EXPECT_FALSE(screen.mnuKeyFields->isEnabled());
    EXPECT_FALSE(screen.box(QStringLiteral("Price1"))->isEnabled());
    // Only the frame whose element is withheld is shut; the pricing frame stays open although the
    // key field Price1 is locked. No message appears, as the user did nothing wrong.
    EXPECT_FALSE(screen.fraBasic->isEnabled());
    EXPECT_TRUE(screen.fraPricing->isEnabled());
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(ItemScreen, AddNewItemShowsTheNewItem)
{
    ItemScreenWorld w;
    items::InvMaint screen(*w.session, nullptr);
    screen.box(QStringLiteral("Description"))->setText(QStringLiteral("Cola 16oz"));
    // The handler plays the user in the add dialog: it types 200, presses OK and hands back the
    // dialog's own result, so the screen sees the same outcome as from a real run.
    w.ui.onDialog([](QObject& d) {
        auto& add = dynamic_cast<items::ItemAdd&>(d);
        add.cboAddItem->setEditText(QStringLiteral("200"));
        add.cmdOK->click();
        return add.result();
    });
    screen.mnuAddItem->trigger();
    EXPECT_EQ(screen.currentItem(), 200);
    EXPECT_EQ(screen.lblHeadItem->text(), QStringLiteral("Item: 200"));
    // The new item starts with an empty description. The text typed for item 12 must not carry
    // over, and the check below finds it stored with item 12 instead.
    EXPECT_EQ(screen.box(QStringLiteral("Description"))->text(), QString());
    // The flag has to be back at 0 once the new item is shown, so that the screen treats what
    // follows as ordinary editing.
    EXPECT_EQ(screen.addFlag, 0);
    EXPECT_EQ(test::itemField(w, 12, "Description").toString(), QStringLiteral("Cola 16oz"));
    // Adding the item also creates its history row, and exactly one of them.
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History WHERE Item_Number = 200"))
                  .toInt(),
              1);

    // Pictures are taken only when the variable names a folder. The folder has to exist, because
    // saving a pixmap does not create it, and the result of saving does not affect the test.
    const QString shot = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!shot.isEmpty()) {
        screen.showItem(12);
        screen.show();
        screen.grab().save(shot + QStringLiteral("/InvMaint.png"));
        screen.SSTab1->setCurrentIndex(1);
        screen.grab().save(shot + QStringLiteral("/InvMaint-pricing.png"));
    }
}

} // namespace
} // namespace kx
