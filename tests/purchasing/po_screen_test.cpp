/*
 * Drives the purchase order entry screen and its dialogs the way a user would: the print order
 * menu, the temporary item numbers, starting, clearing and deleting a PO, its header information,
 * the jump to an item and the commands other windows register. A test first queues handlers that
 * act as the user inside the dialogs to come, then triggers a menu entry or button, and at last
 * compares labels, screen state, database rows and recorded messages. POScreenWorld supplies the
 * window registry and the handler for the vendor dialog. Some tests also ask whether another
 * workstation can get hold of the PO, to see when the screen takes and releases it.
 */
#include "items/quick_add.h"
#include "app/ui/MainMenu.h"
#include "common/ui/window_registry.h"
#include "po_fixture.h"
#include "purchasing/ui/POLookup.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/poInfo.h"
#include "purchasing/ui/purchasing_windows.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

using namespace purchasing;

TEST(POScreen, ThePrintOrderComesFromTheOptionOrTheFlagFiles)
{
    // Option 0 leaves the choice to the flag files, where 3 goes before 2 and no file means 1.
    // Another option ignores the files: 7 is no valid choice and gives 1, although the file for 3
    // is there.
    const struct {
        int option;
        std::vector<const char*> flags;
        int choice;
        const char* checked;
    } cases[] = {{0, {"po_printsort3.inf", "PO_PRINTSORT2.INF"}, 3, "mnuPOChoice3"},
                 {0, {"po_printsort2.inf"}, 2, "mnuPOChoice2"},
                 {0, {}, 1, "mnuPOchoice1"},
                 {7, {"po_printsort3.inf"}, 1, "mnuPOchoice1"},
                 {4, {}, 4, "mnuPOChoice4"}};
    for (const auto& c : cases) {
        test::POWorld w;
        for (const char* f : c.flags)
            w.touch(QString::fromLatin1(f));
        w.session->settings.poPrintSort = c.option;
        EXPECT_EQ(poPrintChoice(c.option, w.dataFolder()), c.choice);
        frmPOEntry screen(*w.session, nullptr);
        EXPECT_TRUE(screen.entry(QString::fromLatin1(c.checked))->isChecked()) << c.option;
        // The menu entries must exclude one another, which checking only the expected entry would
        // not show. The first name is spelled with a small c, unlike the other three.
        int checked = 0;
        for (const char* name : {"mnuPOchoice1", "mnuPOChoice2", "mnuPOChoice3", "mnuPOChoice4"})
            checked += screen.entry(QString::fromLatin1(name))->isChecked();
        EXPECT_EQ(checked, 1);
    }
}

TEST(POScreen, TmpItemsGivesOnlyWellFormedCodesTheLaterOfTwoWinning)
{
    test::POWorld w;
    w.touch(QStringLiteral("TMPITEMS.TXT"),
            QStringLiteral("12\r\n13123456\r\nAB1234\r\n05111111\r\n05222222\r\n"));
    const TempItems items = readTempItems(w.dataFolder());
    int used = 0;
    for (long item : items)
        used += item != 0;
    EXPECT_EQ(used, 1);
    EXPECT_EQ(items[5], 222222);
    frmPOEntry screen(*w.session, nullptr);
    EXPECT_EQ(screen.state().tempItemNumbers[5], 222222);
    // A folder that was not given the file yields a table of zeros and no error.
    EXPECT_EQ(readTempItems(w.root()), TempItems{});
}

struct POScreenWorld : test::POWorld {
    // The screens get a pointer to this registry. They are declared after the world in the tests
    // and so are destroyed before it.
    common::WindowRegistry registry;
    // Answers the new-PO dialog with the vendor picked from the list.
    void chooseVendor(long vendor, bool ok = true)
    {
        // The handler runs later, when the dialog opens, so it captures both arguments by value.
        // The cast is unchecked: the next dialog to open has to be the vendor lookup. A vendor
        // missing from the list leaves the current row as it was.
        ui.onDialog([vendor, ok](QObject& d) {
            auto& lookup = static_cast<POLookup&>(d);
            for (int i = 0; i < lookup.DBList1->count(); ++i)
                if (lookup.DBList1->item(i)->data(Qt::UserRole).toLongLong() == vendor)
                    lookup.DBList1->setCurrentRow(i);
            (ok ? lookup.Command1 : lookup.Command2)->click();
            return lookup.result();
        });
    }
};

TEST(POScreenWindow, ANewPOFillsTheScreenAndIsHeldUntilTheClearStep)
{
    POScreenWorld w;
    frmPOEntry screen(*w.session, &w.registry);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Purchase Order Entry / Receiving"));
    // The screen is never shown at this point, so isVisible() would be false for its children in
    // any case; isHidden() tells whether the frame itself was hidden.
    EXPECT_TRUE(screen.FrameInput->isHidden());
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuDelete"))->isEnabled());
    EXPECT_FALSE(screen.Command6->isEnabled());
    w.chooseVendor(12);
    screen.entry(QStringLiteral("mnuNew"))->trigger();
    EXPECT_EQ(screen.state().currentOrder, 1235);
    EXPECT_EQ(screen.CLabel[0]->text(), QStringLiteral("ACME SUPPLY : 12"));
    EXPECT_EQ(screen.CLabel[1]->text(), QStringLiteral("1 MAIN ST"));
    EXPECT_EQ(screen.CLabel[7]->text(), QStringLiteral("1235"));
    EXPECT_EQ(screen.Label1[8]->text(), QStringLiteral("Status: New Purchase Order"));
    EXPECT_EQ(screen.LabelRoad->text(), QStringLiteral("Print / Release the PO before receiving: received "
                                                       "quantities go in on a released PO."));
    EXPECT_EQ(screen.Label1[6]->text(), QStringLiteral("REGULAR PO"));
    // The labels must be reachable both by object name and through the array, and be the same
    // widgets.
    for (int i : {1, 6, 8})
        EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i)),
                  screen.Label1[std::size_t(i)]);
    EXPECT_FALSE(screen.FrameInput->isHidden());
    // Pictures are saved only when KX_SCREENSHOTS names a folder; otherwise the screen is never
    // shown in this test.
    if (const QString shots = qEnvironmentVariable("KX_SCREENSHOTS"); !shots.isEmpty()) {
        screen.show();
        screen.grab().save(shots + QStringLiteral("/POScreen-New.png"));
    }
    for (const char* name : {"mnuDelete", "mnuPOinfo", "mnuCustInfo"})
        EXPECT_TRUE(screen.entry(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(screen.Command6->isEnabled());
    // While the PO is on screen another workstation gets error 3260 when it tries to take it;
    // after the clear step below the answer is "ready".
    EXPECT_EQ(test::otherWorkstationHolds(w, 1235), QByteArray("error 3260"));

    screen.Command6->click();
    EXPECT_EQ(screen.state().currentOrder, 0);
    EXPECT_TRUE(screen.FrameInput->isHidden());
    EXPECT_EQ(screen.CLabel[0]->text(), QString());
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuDelete"))->isEnabled());
    EXPECT_EQ(test::otherWorkstationHolds(w, 1235), QByteArray("ready"));
    EXPECT_TRUE(w.header(1235)); // the clear step deletes nothing
}

// The PO counter must still read 1234, padded with spaces to seven bytes: a number is used up only
// once a vendor has been accepted.
TEST(POScreenWindow, CancellingTheNewPODialogLeavesTheScreenClearedAndAddsNothing)
{
    POScreenWorld w;
    frmPOEntry screen(*w.session, &w.registry);
    w.chooseVendor(12, false);
    screen.mnuNew_Click();
    EXPECT_EQ(w.count("PO_Header"), 0);
    EXPECT_EQ(screen.state().currentOrder, 0);
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuPOinfo"))->isEnabled());
    EXPECT_EQ(test::counterBytes(w, common::Counter::PO), QByteArray("1234   "));
}

TEST(POScreenWindow, TheNumberBoxFindsABrokerCodeTypedWithEnterAndRefusesAnUnknownOne)
{
    POScreenWorld w;
    test::addVendor(w.main(), 20, QStringLiteral("BROKERED"),
                    {{QStringLiteral("V_Broker"), QStringLiteral("B-7")}});
    // The lookup is used directly here, without the entry screen, because the key presses need the
    // dialog itself.
    POLookup lookup(*w.session);
    lookup.show();
    // F5 switches from the vendor list to the number box, and Label9 then names what the next F5
    // would bring back.
    QTest::keyClick(&lookup, Qt::Key_F5);
    EXPECT_FALSE(lookup.listMode());
    EXPECT_EQ(lookup.Label9->text(), QStringLiteral("F5 : Enter Vendor Name"));
    lookup.Text1->setFocus();
    lookup.Text1->setText(QStringLiteral("NOPE"));
    QTest::keyClick(lookup.Text1, Qt::Key_Return);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Vendor number not found."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Vendor Number"));
    // The box takes the text of V_Broker as well as a vendor number: "B-7" finds vendor 20, and
    // further down "12" is read as a number.
    lookup.Text1->setText(QStringLiteral("B-7"));
    QTest::keyClick(lookup.Text1, Qt::Key_Return);
    EXPECT_EQ(lookup.result(), QDialog::Accepted);
    // The mode lasts for the next new PO.
    w.ui.onDialog([](QObject& d) {
        auto& l = static_cast<POLookup&>(d);
        EXPECT_FALSE(l.listMode());
        l.Text1->setText(QStringLiteral("12"));
        l.Command1->click();
        return l.result();
    });
    const auto choice = lookup.choose();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->vendor, 12);
}

// No is both the answer given and the default of the question, and it leaves everything in place.
// The two lines are written straight to PO_Detail, so the screen has not seen them being added.
TEST(POScreenWindow, DeleteAskedNoKeepsThePOAndYesRemovesLinesAndHeader)
{
    POScreenWorld w;
    frmPOEntry screen(*w.session, &w.registry);
    w.chooseVendor(12);
    screen.mnuNew_Click();
    w.addLine(1235, 1, 100);
    w.addLine(1235, 2, 200);
    w.ui.answer(Answer::No);
    screen.mnuDelete_Click();
    EXPECT_EQ(w.count("PO_Detail"), 2);
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("Are you sure that you want to delete the current purchase order ?"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Confirm Purchase Order Delete"));
    EXPECT_EQ(w.ui.messages().back().defaultAnswer, Answer::No);
    EXPECT_EQ(screen.state().currentOrder, 1235);

    // A failing header delete keeps the lines too.
    test::failWrites(w.main(), QStringLiteral("PO_Header"), QStringLiteral("DELETE"),
                     QStringLiteral("1 = 1"));
    w.ui.answer(Answer::Yes);
    screen.entry(QStringLiteral("mnuDelete"))->trigger();
    // The trigger makes the header delete fail, so the line delete must be undone with it;
    // otherwise a header without its lines would remain.
    EXPECT_EQ(w.count("PO_Detail"), 2);
}

// The counterpart without a failing write: header and line go, and the state returns to order 0,
// as after the clear step.
TEST(POScreenWindow, DeleteAnsweredYesEmptiesTheScreen)
{
    POScreenWorld w;
    frmPOEntry screen(*w.session, &w.registry);
    w.chooseVendor(12);
    screen.mnuNew_Click();
    w.addLine(1235, 1, 100);
    w.ui.answer(Answer::Yes);
    screen.mnuDelete_Click();
    EXPECT_EQ(w.count("PO_Detail"), 0);
    EXPECT_EQ(w.count("PO_Header"), 0);
    EXPECT_EQ(screen.state().currentOrder, 0);
}

TEST(POScreenWindow, TheHeaderInformationIsSavedOnOKAndUntouchedOnCancel)
{
    POScreenWorld w;
    frmPOEntry screen(*w.session, &w.registry);
    w.chooseVendor(12);
    screen.mnuNew_Click();
    // The whole row is kept for the comparison, so a change to a header field the dialog does not
    // even show would be noticed too.
    const auto before = w.header(1235);
    w.ui.onDialog([](QObject& d) {
        auto& info = static_cast<poInfo&>(d);
        for (QLineEdit* e : {info.Text2, info.Text3, info.Text4, info.Text6, info.Text7})
            e->setText(QStringLiteral("9"));
        // Index 1 is the direct ship type. It is chosen before cancelling as well, to show that
        // neither the header nor the type label follows a cancelled dialog.
        info.Combo2->setCurrentIndex(1);
        info.Command2->click();
        return 0;
    });
    screen.mnuPOinfo_Click();
    EXPECT_EQ(w.header(1235)->values(), before->values());
    EXPECT_EQ(screen.Label1[6]->text(), QStringLiteral("REGULAR PO"));

    w.ui.onDialog([](QObject& d) {
        auto& info = static_cast<poInfo&>(d);
        info.Text7->setText(QStringLiteral("1.005"));
        info.Text6->setText(QStringLiteral(" INV-1 "));
        info.Combo2->setCurrentIndex(1);
        info.Command1->click();
        return info.result() ? 1 : 0;
    });
    screen.entry(QStringLiteral("mnuPOinfo"))->trigger();
    const auto after = w.header(1235);
    // 1.005 has no exact binary form and lies slightly below its decimal value as a double, so
    // rounding that would give 1.00. The expected 1.01 needs the typed decimal text to be rounded
    // half up.
    EXPECT_DOUBLE_EQ(after->value(QStringLiteral("PO_DeliveryCharge")).toDouble(), 1.01);
    // The blanks around the typed invoice number are removed before it is stored.
    EXPECT_EQ(after->value(QStringLiteral("Invoice_Number")).toString(), QStringLiteral("INV-1"));
    EXPECT_EQ(after->value(QStringLiteral("PO_Type")).toInt(), 1);
    EXPECT_EQ(screen.state().currentPOType, 1);
    EXPECT_EQ(screen.Label1[6]->text(), QStringLiteral("DIRECT SHIP"));
}

TEST(POScreenWindow, AVendorGoneBeforeOKIsAFatalErrorThatClosesTheScreen)
{
    POScreenWorld w;
    frmPOEntry screen(*w.session, &w.registry);
    // The vendor is deleted after the list was filled and before OK is pressed, so the lookup
    // still offers a vendor that the start of the PO can no longer find.
    w.ui.onDialog([&w](QObject& d) {
        auto& lookup = static_cast<POLookup&>(d);
        lookup.DBList1->setCurrentRow(0);
        w.main().execute(QStringLiteral("DELETE FROM Vendor WHERE Primary_Vendor = 12"));
        lookup.Command1->click();
        return lookup.result();
    });
    screen.mnuNew_Click();
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("FATAL ERROR - Vendor 12 Not Found."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Vendor Number"));
    // The screen closes itself, and neither a header nor a used PO number is left behind.
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(w.count("PO_Header"), 0);
    EXPECT_EQ(test::counterBytes(w, common::Counter::PO), QByteArray("1234   "));
}

TEST(POScreenWindow, LeavingWritesNothingAndLetsThePOGo)
{
    POScreenWorld w;
    auto screen = std::make_unique<frmPOEntry>(*w.session, &w.registry);
    w.chooseVendor(12);
    screen->mnuNew_Click();
    const auto before = w.header(1235);
    screen->entry(QStringLiteral("mnuFileExit"))->trigger();
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(w.header(1235)->values(), before->values());
    // The screen object still exists here, so it is the exit command that releases the PO and not
    // the destructor.
    EXPECT_EQ(test::otherWorkstationHolds(w, 1235), QByteArray("ready"));
}

TEST(POScreenWindow, JumpRefusesANonNumericSelection)
{
    POScreenWorld w;
    frmPOEntry screen(*w.session, &w.registry);
    screen.jumpTo(QStringLiteral("12AB"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Non-numeric data was selected."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Lookup"));
    test::addItem(w.main(), 4321, QStringLiteral("WIDGET"));
    long opened = 0;
    // Registered only after the screen was built: the jump looks the dialog up when it is needed.
    // An empty optional stands for a dialog closed without a result.
    w.registry.addDialog<std::int32_t, items::ItemInfoEntry>(
        QStringLiteral("itemInfo"), [&opened](QWidget*, Session&, const std::int32_t& item) {
            opened = item;
            return std::optional<items::ItemInfoEntry>{};
        });
    screen.jumpTo(QStringLiteral("4321"));
    // The digits typed as text arrive at the dialog as the number 4321. `opened` starts at 0, so a
    // jump that opened nothing would fail here.
    EXPECT_EQ(opened, 4321);
}

TEST(POScreenWindow, LaterCommandsWaitForTheirRegistrationAndSomeNeverWork)
{
    POScreenWorld w;
    w.session->settings.poPrepaidTaxEnabled = true;
    // A command is enabled by an entry named after the screen and the menu item. mnuRestock has
    // none here and stays disabled; mnuPrepaid has none either and is enabled, with its setting
    // switched on above.
    w.registry.add(QStringLiteral("frmPOEntry/mnuRecall"),
                   [](QWidget*, Session&) { return common::AfterWindow::Nothing; });
    frmPOEntry screen(*w.session, &w.registry);
    EXPECT_TRUE(screen.entry(QStringLiteral("mnuRecall"))->isEnabled());
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuRestock"))->isEnabled());
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuInvoiceMessage"))->isEnabled());
    EXPECT_TRUE(screen.entry(QStringLiteral("mnuPrepaid"))->isEnabled());
    EXPECT_TRUE(screen.entry(QStringLiteral("mnuNew"))->isEnabled());
    EXPECT_TRUE(screen.entry(QStringLiteral("mnuJump"))->isEnabled());
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuPick"))->isEnabled());
    // Disabled only because no date dialog is registered here; the next test registers one and
    // finds the entry enabled.
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuChangeDate"))->isEnabled());
}

// The dialog is handed the date the screen holds, today's at first, and the date it returns goes
// into both the state and the label.
TEST(POScreenWindow, TheDateSettingGoesThroughTheRegisteredDateDialog)
{
    POScreenWorld w;
    QDate shown;
    w.registry.addDialog<QDate, QDate>(QStringLiteral("InvoiceDateSet/po"),
                                       [&shown](QWidget*, Session&, const QDate& current) {
                                           shown = current;
                                           return std::optional<QDate>(QDate(2027, 2, 3));
                                       });
    frmPOEntry screen(*w.session, &w.registry);
    ASSERT_TRUE(screen.entry(QStringLiteral("mnuChangeDate"))->isEnabled());
    screen.entry(QStringLiteral("mnuChangeDate"))->trigger();
    EXPECT_EQ(shown, QDate::currentDate());
    EXPECT_EQ(screen.state().poDate, QDate(2027, 2, 3));
    EXPECT_EQ(screen.Label8->text(), QStringLiteral("Wednesday, February 3, 2027"));
}

TEST(POScreenWindow, TheMainMenusPurchaseOrdersButtonOpensTheScreen)
{
    test::TestWorld w;
    app::MainMenu menu(*w.session, w.root());
    auto* button = menu.findChild<QPushButton*>(QStringLiteral("Command3"));
    ASSERT_TRUE(button->isEnabled());
    // The handler only reads the object name and closes the dialog, which is enough to show that
    // the menu reaches the real screen through its own registrations.
    w.ui.onDialog([](QObject& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmPOEntry"));
        return 0;
    });
    button->click();
    EXPECT_EQ(w.ui.transcript().back().text, QStringLiteral("frmPOEntry"));
}

} // namespace
} // namespace kx
