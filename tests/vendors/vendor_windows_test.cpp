/*
 * Drives the vendor windows, and the item, report and menu windows that open them, as a user
 * would: boxes are filled, buttons clicked and keys pressed, then the boxes, the messages and the
 * table are compared. Dialogs run inside the call that opens them, so each test first queues a
 * handler with w.ui.onDialog; the handler works the dialog, and its return value stands for the
 * dialog's result. Settings are put into w.session before a screen is built, because the screen
 * takes its shape from them. What is typed reaches the table through Command1 or when the screen
 * moves to another vendor.
 */
#include "app/ui/MainMenu.h"
#include "common/stored_secret.h"
#include "common/ui/window_registry.h"
#include "items/ui/InvMaint.h"
#include "items/ui/msaCatLookup.h"
#include "reports/ui/frmDataSel.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"
#include "vendors/ui/V_Lookup.h"
#include "vendors/ui/V_Lookupn.h"
#include "vendors/ui/VendMain.h"
#include "vendors/ui/VendSel.h"
#include "vendors/ui/VendXref.h"
#include "vendors/ui/VendorPrograms.h"
#include "vendors/ui/frmVendAdd.h"
#include "vendors/ui/ftpVendor.h"
#include "vendors/ui/vendInfo.h"
#include "vendors/ui/vendor_windows.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using vendors::VendMain;

// Hands on the result that the dialog set itself when a button or Esc closed it, so that the
// opening screen sees how it ended. The cast is not checked, so the object has to be a QDialog.
int resultOf(QObject& d)
{
    return static_cast<QDialog&>(d).result();
}

// Vendors 12, 20 and 30 named so that the list by name is 30, 12, 20; 40 is the bonded one.
struct VendorWorld : test::TestWorld {
    // Vendor 20 carries the broker code "12", which clashes with the number of vendor 12 and shows
    // which of the two a lookup prefers. The order by name differs from the order by number, so a
    // test can tell which one a window uses.
    VendorWorld()
    {
        test::addVendor(main(), 12, QStringLiteral("BAKER SUPPLY"));
        test::addVendor(main(), 20, QStringLiteral("CANDY CO"),
                        {{QStringLiteral("V_Broker"), QStringLiteral("12")}});
        test::addVendor(main(), 30, QStringLiteral("ACME"));
        test::addVendor(main(), 40, QStringLiteral("DEPOT"),
                        {{QStringLiteral("V_Broker"), QStringLiteral("BONDED")}});
        registerVendorWindows();
    }
    void registerVendorWindows() { vendors::registerVendorWindows(windows); }
    // The column name is put into the statement because a name cannot be bound; the number is
    // bound. If the vendor does not exist the result is an invalid QVariant, which the tests use
    // to ask whether a vendor is there.
    QVariant vendorField(int number, const char* field)
    {
        return main().scalar(
            QStringLiteral("SELECT %1 FROM Vendor WHERE Primary_Vendor = :v").arg(QString::fromLatin1(field)),
            {{QStringLiteral(":v"), number}});
    }
    // Already constructed when the constructor body registers into it. The screens receive its
    // address, so the world is declared before them in each test and outlives them.
    common::WindowRegistry windows;
};

TEST(VendorScreen, TheMainMenuEntriesOpenTheVendorScreenAndThePrograms)
{
    VendorWorld w;
    app::MainMenu menu(*w.session, w.root());
    QStringList opened;
    // One handler for each of the two dialogs expected. The vendor screen adds a second string,
    // the number it opened on, hence three strings at the end: it starts at 12, the lowest number,
    // not at 30, the first name.
    for (int i = 0; i < 2; ++i)
        w.ui.onDialog([&](QObject& d) {
            opened << d.objectName() + QLatin1Char(' ') + static_cast<QWidget&>(d).windowTitle();
            if (auto* screen = qobject_cast<VendMain*>(&d)) opened << screen->C_Number->text();
            return 0;
        });
    for (const char* entry : {"mnuVendor", "mnuOtherM"}) {
        auto* action = menu.findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr) << entry;
        EXPECT_TRUE(action->isEnabled()) << entry;
        action->trigger();
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("VendMain Vendor Information"), QStringLiteral("12"),
                                   QStringLiteral("VendorPrograms Vendor Programs")}));
}

TEST(VendorScreen, TheNameLookupFollowsTheHighlightedNameAndCancelStaysThere)
{
    VendorWorld w;
    VendMain screen(*w.session, &w.windows);
    // Decides where the lookup starts: its list opens on ACME, the name of vendor 30.
    ASSERT_TRUE(screen.showVendor(30));
    QString highlighted;
    w.ui.onDialog([&](QObject& d) {
        auto& lookup = dynamic_cast<vendors::V_Lookup&>(d);
        EXPECT_EQ(lookup.windowTitle(), QStringLiteral("Vendor Name Lookup"));
        highlighted = lookup.DBList1->currentItem()->text();
        // Two steps down the list by name go from ACME over BAKER SUPPLY to CANDY CO, vendor 20.
        // Esc does not take the screen back to 30, since it has followed the highlight.
        QTest::keyClick(lookup.DBList1, Qt::Key_Down);
        QTest::keyClick(lookup.DBList1, Qt::Key_Down);
        QTest::keyClick(&lookup, Qt::Key_Escape);
        return resultOf(d);
    });
    screen.mnuEditFind->trigger();
    EXPECT_EQ(highlighted, QStringLiteral("ACME"));
    EXPECT_EQ(screen.currentVendor(), 20);
    EXPECT_EQ(screen.box(QStringLiteral("V_Description"))->text(), QStringLiteral("CANDY CO"));
}

TEST(VendorScreen, TheNumberLookupFindsByNumberElseBrokerCodeAndStaysOpenOnNone)
{
    VendorWorld w;
    VendMain screen(*w.session, &w.windows);
    // "12" must show vendor 12 and not vendor 20, whose broker code it is. Each case changes the
    // vendor shown by the one before, so a lookup that did nothing would be noticed.
    const struct {
        const char* entry;
        long shown;
    } cases[] = {{"BONDED", 40}, {"12", 12}, {"20", 20}};
    for (const auto& c : cases) {
        w.ui.onDialog([&](QObject& d) {
            auto& lookup = dynamic_cast<vendors::V_Lookupn&>(d);
            lookup.Text1->setText(QString::fromLatin1(c.entry));
            lookup.Command1->click();
            return resultOf(d);
        });
        screen.mnuFindNumber->trigger();
        EXPECT_EQ(screen.currentVendor(), c.shown) << c.entry;
    }
    bool stayedOpen = false;
    w.ui.onDialog([&](QObject& d) {
        auto& lookup = dynamic_cast<vendors::V_Lookupn&>(d);
        lookup.Text1->setText(QStringLiteral("O'NEIL"));
        lookup.Command1->click();
        // Read before Command2 closes the window; afterwards the result would no longer say what
        // Command1 did.
        stayedOpen = lookup.result() == 0;
        lookup.Command2->click();
        return resultOf(d);
    });
    screen.mnuFindNumber->trigger();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Vendor not found!"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Vendor #"));
    // Still the vendor from the last case of the loop: a failed search followed by Cancel does not
    // move the screen.
    EXPECT_EQ(screen.currentVendor(), 20);
}

TEST(VendorScreen, AddingShowsTheNewVendorOrTheOneThatHasTheNumber)
{
    VendorWorld w;
    // Set for the second half of the test, where the new vendor 55 must show the BONDED mark.
    w.session->settings.twoLocationInventory = true;
    VendMain screen(*w.session, &w.windows);
    QStringList offered;
    w.ui.onDialog([&](QObject& d) {
        auto& add = dynamic_cast<vendors::frmVendAdd&>(d);
        // The offers are collected before anything is typed, so they are the ones for the initial
        // start: ten numbers, beginning with 1 because the lowest one taken is 12.
        for (int i = 0; i < add.Combo1->count(); ++i)
            offered << add.Combo1->itemText(i);
        // A start that is no number is replaced by 0 and brings no message; the one message
        // counted later is the duplicate.
        add.Text1->setText(QStringLiteral("abc"));
        add.Command3->click();
        EXPECT_EQ(add.Text1->text(), QStringLiteral("0"));
        // Number 20 is taken. The window gives the duplicate message, and the screen then goes to
        // vendor 20 as though it had been looked up.
        add.Combo1->setEditText(QStringLiteral("20"));
        add.Command1->click();
        return resultOf(d);
    });
    EXPECT_EQ(screen.mnuEditAdd->shortcut(), QKeySequence(Qt::Key_F2));
    screen.mnuEditAdd->trigger();
    ASSERT_EQ(offered.size(), 10);
    EXPECT_EQ(offered.first(), QStringLiteral("1"));
    EXPECT_EQ(screen.currentVendor(), 20);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Duplicate Vendor Number"));

    w.ui.onDialog([&](QObject& d) {
        auto& add = dynamic_cast<vendors::frmVendAdd&>(d);
        add.Combo1->setEditText(QStringLiteral("55"));
        add.Command1->click();
        return resultOf(d);
    });
    screen.mnuEditAdd->trigger();
    EXPECT_EQ(screen.currentVendor(), 55);
    EXPECT_EQ(screen.box(QStringLiteral("V_Broker"))->text(), QStringLiteral("BONDED"));
    // Completes the new row through the screen, which shows that the vendor just added can be
    // edited and stored at once.
    screen.box(QStringLiteral("V_Description"))->setText(QStringLiteral("NEW ONE"));
    screen.Command1->click();
    EXPECT_EQ(w.vendorField(55, "V_Description").toString(), QStringLiteral("NEW ONE"));
}

// Another workstation stored the vendor while the screen showed it: the screen's change of the same box
// is refused and told, the typed text stays, the boxes left alone show the other's change, and once
// looked at the next store goes through beside it.
TEST(VendorScreen, AChangeStoredAtAnotherWorkstationMeanwhileIsToldNotOverwritten)
{
    VendorWorld w;
    VendMain screen(*w.session, &w.windows);
    // The screen must have read vendor 12 before the other connection writes, or there would be no
    // conflict to find.
    ASSERT_EQ(screen.currentVendor(), 12);
    // A second connection to the same database file plays the other workstation. It changes two
    // fields: the address, which is also typed over here, and the city, which is left alone here.
    auto other = db::Database::open(w.mainDbPath());
    other->update(QStringLiteral("Vendor"), {{QStringLiteral("Primary_Vendor"), 12}},
                  {{QStringLiteral("V_Addr1"), QStringLiteral("1 MILL RD")},
                   {QStringLiteral("V_City"), QStringLiteral("LANSING")}});
    screen.box(QStringLiteral("V_Addr1"))->setText(QStringLiteral("9 OAK AVE"));
    screen.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    // The message is checked in two parts because the caption of the box stands between them. It
    // has to give the value now stored, "1 MILL RD", so that the user can decide.
    const QString told = w.ui.messages()[0].text;
    EXPECT_TRUE(
        told.startsWith(QStringLiteral("Another workstation changed this vendor after it was read here, so "
                                       "nothing was stored.\r\n")))
        << told.toStdString();
    EXPECT_TRUE(
        told.contains(QStringLiteral(" now holds \"1 MILL RD\".\r\n\r\nLook at the record again, then "
                                     "change it.\r\nWhat you typed is still in its box.")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("V_Addr1"))) << "the box by its caption";
    EXPECT_EQ(screen.result(), 0) << "the window stays open with the entry";
    EXPECT_EQ(screen.box(QStringLiteral("V_Addr1"))->text(), QStringLiteral("9 OAK AVE"));
    // The city was not touched here, so the refused store also brings in the other workstation's
    // value for it.
    EXPECT_EQ(screen.box(QStringLiteral("V_City"))->text(), QStringLiteral("LANSING"));
    EXPECT_EQ(w.vendorField(12, "V_Addr1").toString(), QStringLiteral("1 MILL RD"));

    w.ui.clear();
    // The same click now succeeds: the screen has taken note of "1 MILL RD", so the typed address
    // counts as a change of a value already seen. LANSING stays, as storing the address does not
    // put back the old city.
    screen.Command1->click();
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(w.vendorField(12, "V_Addr1").toString(), QStringLiteral("9 OAK AVE"));
    EXPECT_EQ(w.vendorField(12, "V_City").toString(), QStringLiteral("LANSING"));
}

// Enter in either box of "Add New Vendor" presses OK, never Refresh: the offered number is added.
TEST(VendorScreen, EnterInTheAddVendorWindowPressesOk)
{
    for (const char* box : {"Text1", "Combo1"}) {
        SCOPED_TRACE(box);
        VendorWorld w;
        vendors::frmVendAdd add(*w.session);
        add.show();
        QWidget* typed = add.findChild<QWidget*>(QString::fromLatin1(box));
        // Keys typed into an editable combo box go to its inner line edit, so the focus and the
        // Enter key must be sent there and not to the combo box.
        if (typed == add.Combo1) typed = add.Combo1->lineEdit();
        typed->setFocus();
        // Remembered before typing. The new start number in Text1 must not change the offer,
        // because the lists are renewed by Refresh alone and Enter must not press that.
        const QString offered = add.Combo1->currentText();
        QTest::keyClicks(add.Text1, QStringLiteral("40"));
        QTest::keyClick(typed, Qt::Key_Return);
        // The base class is named to get the dialog's own accepted or rejected code.
        EXPECT_EQ(add.QDialog::result(), QDialog::Accepted);
        EXPECT_FALSE(add.isVisible());
        // The vendor added is the one offered when the window opened, which shows that Enter did
        // not renew the offers first.
        EXPECT_TRUE(w.vendorField(offered.toInt(), "Primary_Vendor").isValid()) << offered.toStdString();
    }
}

TEST(VendorScreen, StateTaxCodesAreStoredAndShownByCode)
{
    VendorWorld w;
    for (const char* table : {"TaxRates", "TaxRates_County", "TaxRates_City"})
        w.main().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    for (const int code : {1, 5, 9})
        w.main().insert(QStringLiteral("TaxRates"),
                        {{QStringLiteral("TaxCode"), code},
                         {QStringLiteral("TaxDescription"), QStringLiteral("S%1").arg(code)}});
    w.main().insert(QStringLiteral("TaxRates_County"),
                    {{QStringLiteral("TaxCode"), 3},
                     {QStringLiteral("TaxDescription"), QStringLiteral("NORTH")},
                     {QStringLiteral("StateTaxCode"), 5}});
    w.main().execute(
        QStringLiteral("UPDATE Vendor SET StateTax_Code = 5, CountyTax_Code = 3 WHERE Primary_Vendor = 30"));
    // Model 2 ties counties to their state, so changing the state can take the county away. It is
    // set before the screen is built.
    w.session->settings.otpTaxModel = 2;
    {
        VendMain screen(*w.session, &w.windows);
        ASSERT_TRUE(screen.showVendor(12));
        // Choosing an entry in code does not send activated, which Qt keeps for choices made by
        // the user, so the signal is sent by hand. Position 3 is the entry for code 9, after "000"
        // and the codes 1 and 5.
        screen.Combo3->setCurrentIndex(3);
        emit screen.Combo3->activated(3);
        EXPECT_EQ(screen.Text15->text(), QStringLiteral("9"));
        // Moving on also stores the state just chosen for vendor 12. Vendor 30 then shows its
        // stored codes 5 and 3 as entries, looked up by code and not by position.
        ASSERT_TRUE(screen.showVendor(30));
        EXPECT_EQ(screen.Combo3->currentText(), QStringLiteral("005: S5"));
        EXPECT_EQ(screen.Combo6->currentText(), QStringLiteral("003: NORTH"));
        EXPECT_EQ(screen.Text17->text(), QStringLiteral("3"));
        // Another state without that county: none, and 0 is stored.
        screen.Combo3->setCurrentIndex(1);
        // Position 1 is state 1. County 3 belongs to state 5, so it drops out of the list and its
        // code falls to 0, rather than staying behind unseen.
        emit screen.Combo3->activated(1);
        EXPECT_EQ(screen.Combo6->currentText(), QStringLiteral("000: No County Tax"));
        EXPECT_EQ(screen.Text17->text(), QStringLiteral("0"));
        // Going back reads vendor 12 from the table again and so confirms that code 9 was stored
        // on leaving.
        ASSERT_TRUE(screen.showVendor(12));
        EXPECT_EQ(screen.Combo3->currentText(), QStringLiteral("009: S9"));
        // An empty bill-to becomes 0 when left.
        QLineEdit* billTo = screen.box(QStringLiteral("V_BillTo"));
        billTo->setText(QString());
        // As with the combo box, setting the text in code does not send the signal that leaving
        // the box would.
        emit billTo->editingFinished();
        EXPECT_EQ(billTo->text(), QStringLiteral("0"));
    }
    // Read after the block has ended and the screen is gone. For vendor 30 the new state 1 and the
    // dropped county 0 must both have arrived, in place of 5 and 3.
    EXPECT_EQ(w.vendorField(12, "StateTax_Code").toInt(), 9);
    EXPECT_EQ(w.vendorField(30, "StateTax_Code").toInt(), 1);
    EXPECT_EQ(w.vendorField(30, "CountyTax_Code").toInt(), 0);
    EXPECT_EQ(w.vendorField(12, "V_BillTo").toInt(), 0);
}

TEST(VendorScreen, ConfirmDeleteAndTheStatusHelpTellTheirMessages)
{
    VendorWorld w;
    // One open order is enough to block the deletion of vendor 12, the vendor the screen opens on;
    // vendor 20 has none.
    w.main().insert(QStringLiteral("PO_Header"),
                    {{QStringLiteral("PO_Number"), 7}, {QStringLiteral("Primary_Vendor"), 12}});
    VendMain screen(*w.session, &w.windows);
    // Command2 checks the number as it stands in the box, before it has been stored.
    screen.box(QStringLiteral("Vendor_Group"))->setText(QStringLiteral("30"));
    screen.Command2->click();
    screen.mnuEditDelete->trigger(); // vendor 12 has an open order
    // A double click on the label brings up the help text on the status codes.
    QTest::mouseDClick(screen.Label40, Qt::LeftButton);
    ASSERT_TRUE(screen.showVendor(20));
    // Queued just before the deletion that asks. The earlier attempt on vendor 12 was refused
    // without a question.
    w.ui.answer(Answer::Yes);
    screen.mnuEditDelete->trigger();
    // Four messages in the order of the steps: group vendor, refused deletion, status help, and
    // the question for vendor 20.
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Group Vendor: 30  ACME"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Group Vendor Confirmed"));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("This vendor cannot be deleted: 1 open purchase order(s) are for it."));
    EXPECT_EQ(shown[2].title, QStringLiteral("Vendor Status"));
    EXPECT_TRUE(
        shown[2].text.startsWith(QStringLiteral("ALABAMA\r\n\r\n  NPM - Non Particpating Manufacturer\r\n")));
    EXPECT_EQ(shown[3].title, QStringLiteral("Confirm Vendor Delete"));
    EXPECT_TRUE(w.vendorField(12, "Primary_Vendor").isValid());
    EXPECT_FALSE(w.vendorField(20, "Primary_Vendor").isValid());
    // With its vendor deleted the screen must show another one, here vendor 12.
    EXPECT_EQ(screen.currentVendor(), 12);
}

TEST(VendorScreen, SettingsShapeTheScreen)
{
    VendorWorld w;
    // The code is given in lower case and still takes effect: the broker frame is renamed, its
    // first boxes become FEIN and TYPE, and the phone box is hidden.
    w.session->settings.specialReportingCode = QStringLiteral("ca01");
    w.session->settings.longTextFields = false;
    w.session->settings.vendorFtpSettings = true;
    VendMain screen(*w.session, &w.windows);
    EXPECT_EQ(screen.fraBroker->title(), QStringLiteral("Special Reporting"));
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("lblV_Broker"))->text(), QStringLiteral("FEIN"));
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("lblV_Broker_Rep"))->text(), QStringLiteral("TYPE"));
    // isHidden is asked because this screen is never shown, and isVisible would be false for each
    // of its boxes.
    EXPECT_TRUE(screen.box(QStringLiteral("V_Broker_Phone"))->isHidden());
    // Without long text fields the name is limited to 30 characters and the address to 25; the
    // second screen below allows 50 for the name.
    EXPECT_EQ(screen.box(QStringLiteral("V_Description"))->maxLength(), 30);
    EXPECT_EQ(screen.box(QStringLiteral("V_Addr1"))->maxLength(), 25);
    EXPECT_FALSE(screen.Command4->isEnabled()); // no vendor_list.txt
    // Enabled through vendorFtpSettings, set above; the other two buttons checked here stay
    // disabled.
    EXPECT_TRUE(screen.Command3->isEnabled());
    EXPECT_FALSE(screen.mnuPromoList->isEnabled());

    w.session->settings.specialReportingCode = QStringLiteral("MI");
    w.session->settings.longTextFields = true;
    w.touch(QStringLiteral("VENDOR_LIST.TXT"), QStringLiteral("Acme Supply Inc\r\n"));
    // A second screen is needed, since the settings are applied when a screen is built. With "MI"
    // the frame keeps its ordinary broker title.
    VendMain other(*w.session, &w.windows);
    EXPECT_EQ(other.fraBroker->title(), QStringLiteral("Broker Information"));
    EXPECT_EQ(other.box(QStringLiteral("V_Description"))->maxLength(), 50);
    // The list was written under an upper-case name and is found all the same.
    EXPECT_TRUE(other.Command4->isEnabled());
    test::saveShot(other, QStringLiteral("VendMain"));
}

TEST(VendorScreen, SetTakesTheQuickBooksNameChosenFromTheVendorList)
{
    VendorWorld w;
    w.touch(QStringLiteral("vendor_list.txt"), QStringLiteral("Acme Supply Inc\r\nBaker Foods\r\n"));
    {
        VendMain screen(*w.session, &w.windows);
        QString caption;
        w.ui.onDialog([&](QObject& d) {
            auto& list = dynamic_cast<items::msaCatLookup&>(d);
            caption = list.windowTitle();
            // Row 1 is the second line of the file, Baker Foods; an untouched list could not give
            // this result by accident.
            list.List1->setCurrentRow(1);
            list.Command1->click();
            return resultOf(d);
        });
        screen.Command4->click();
        EXPECT_EQ(caption, QStringLiteral("QB Vendor Name Assignment"));
        // So far the name is held by the screen; the row gets it when Command1 stores.
        EXPECT_EQ(screen.qb_vendor, QStringLiteral("Baker Foods"));
        // Cancelled: the name stays.
        w.ui.onDialog([](QObject& d) {
            dynamic_cast<items::msaCatLookup&>(d).Command2->click();
            return resultOf(d);
        });
        screen.Command4->click();
        screen.Command1->click();
    }
    // Holds the first choice, as the cancelled second visit did not clear or replace it.
    EXPECT_EQ(w.vendorField(12, "QB_Name").toString(), QStringLiteral("Baker Foods"));
}

TEST(VendorScreen, TheFtpPasswordTypedIsStoredSealed)
{
    VendorWorld w;
    {
        VendMain screen(*w.session, &w.windows);
        screen.box(QStringLiteral("FTP_Password"))->setText(QStringLiteral("s3cret"));
        screen.Command1->click();
    }
    // The table must not hold the typed text, but opening it with the key of the data folder must
    // give that text back.
    const QString stored = w.vendorField(12, "FTP_Password").toString();
    EXPECT_NE(stored, QStringLiteral("s3cret"));
    EXPECT_EQ(common::openSecret(w.dataFolder(), stored), QStringLiteral("s3cret"));
    // A new screen reads the row again, so the password it shows has passed through sealing and
    // opening.
    VendMain again(*w.session, &w.windows);
    EXPECT_EQ(again.box(QStringLiteral("FTP_Password"))->text(), QStringLiteral("s3cret"));
}

TEST(ItemScreenVendors, TheLookupsAnswerOnlyAHighlightedNameNotCancelled)
{
    VendorWorld w;
    // The item has a primary vendor but no manufacturer, which gives the two lookups below
    // different starting points.
    test::addItem(w.main(), 500, QStringLiteral("COLA"), {{QStringLiteral("Primary_Vendor"), 12}});
    items::InvMaint screen(*w.session, &w.windows);
    ASSERT_TRUE(screen.cmdVendorLookup->isEnabled());
    // "Manuf." with no manufacturer: nothing pre-selected, OK untouched changes nothing.
    w.ui.onDialog([&](QObject& d) {
        auto& lookup = dynamic_cast<vendors::V_Lookup&>(d);
        EXPECT_EQ(lookup.windowTitle(), QStringLiteral("Manufacturer Lookup"));
        // With no manufacturer there is nothing to highlight. OK must then leave the box at 0, as
        // checked further down, and must not take the first name in the list.
        EXPECT_EQ(lookup.DBList1->currentItem(), nullptr);
        lookup.Command1->click();
        return resultOf(d);
    });
    screen.cmdManuf->click();
    // "Lookup": vendor 12 pre-selected; a name clicked, then Esc.
    w.ui.onDialog([&](QObject& d) {
        auto& lookup = dynamic_cast<vendors::V_Lookup&>(d);
        EXPECT_EQ(lookup.DBList1->currentItem()->text(), QStringLiteral("BAKER SUPPLY"));
        QListWidget* list = lookup.DBList1;
        // Item views receive mouse events on their viewport, so the click goes there, to the
        // middle of the first entry, ACME.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        // Here Esc does discard the clicked name, and the field keeps 12. The vendor screen's own
        // lookup behaves differently and stays on the highlighted vendor.
        QTest::keyClick(&lookup, Qt::Key_Escape);
        return resultOf(d);
    });
    screen.cmdVendorLookup->click();
    EXPECT_EQ(screen.box(QStringLiteral("Primary_Vendor"))->text(), QStringLiteral("12"));
    EXPECT_EQ(screen.box(QStringLiteral("Manufacturer"))->text(), QStringLiteral("0"));
    // A name clicked and OK: the vendor field takes it.
    w.ui.onDialog([&](QObject& d) {
        auto& lookup = dynamic_cast<vendors::V_Lookup&>(d);
        QListWidget* list = lookup.DBList1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        lookup.Command1->click();
        return resultOf(d);
    });
    screen.cmdVendorLookup->click();
    // The first name in the list is ACME, vendor 30: the field takes the number, not the name or
    // the position.
    EXPECT_EQ(screen.box(QStringLiteral("Primary_Vendor"))->text(), QStringLiteral("30"));
}

TEST(VendorXrefScreen, RowsAreAddedForTheItemAndLookupVendorWritesTheChosenVendor)
{
    VendorWorld w;
    test::addItem(w.main(), 500, QStringLiteral("COLA"));
    // The line for the unknown vendor 99 is stored but not listed, so the grid starts with nothing
    // but its adding line.
    vendors::addXrefRow(w.main(), {0, 500, 99, QStringLiteral("X-9"), 6, 3.0, {}}); // no such vendor
    vendors::VendXref screen(*w.session, {500, QStringLiteral("COLA")});
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Alternate Vendor Cross Reference for: COLA"));
    ASSERT_EQ(screen.DBGrid1->rowCount(), 1); // only the adding line
    // The first value typed turns the adding line into a real row, and the other cells fill that
    // same row. Afterwards there are two lines: the new row and a fresh adding line.
    screen.DBGrid1->item(0, vendors::VendXref::VendorNum)->setText(QStringLiteral("12"));
    screen.DBGrid1->item(0, vendors::VendXref::VendorItem)->setText(QStringLiteral("B-12"));
    screen.DBGrid1->item(0, vendors::VendXref::BaseCost)->setText(QStringLiteral("2.5"));
    screen.DBGrid1->item(0, vendors::VendXref::Pack)->setText(QStringLiteral("24"));
    ASSERT_EQ(screen.DBGrid1->rowCount(), 2);
    // Lookup Vendor on the adding line, closed without touching the list: the first vendor by name.
    screen.DBGrid1->setCurrentCell(1, vendors::VendXref::VendorNum);
    w.ui.onDialog([](QObject& d) {
        static_cast<QDialog&>(d).close();
        return 0;
    });
    // The lookup on the adding line creates a row as well. The grid grows to three lines, although
    // the handler closed the window without choosing: the first vendor by name, ACME, is used.
    screen.cmdVendLook->click();
    ASSERT_EQ(screen.DBGrid1->rowCount(), 3);
    EXPECT_EQ(screen.DBGrid1->item(1, vendors::VendXref::VendorName)->text(), QStringLiteral("ACME"));
    const auto rows =
        w.main().rows(QStringLiteral("SELECT Item_Number, Vendor, Vendor_Item, Pack, BaseCost FROM "
                                     "Inventory_Xref ORDER BY Xref_ID"));
    // In order of their keys: the hidden line of vendor 99, the typed line of vendor 12, and the
    // line that the lookup made for vendor 30.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].value(QStringLiteral("Vendor")).toInt(), 12);
    EXPECT_EQ(rows[1].value(QStringLiteral("Item_Number")).toInt(), 500);
    EXPECT_EQ(rows[1].value(QStringLiteral("Vendor_Item")).toString(), QStringLiteral("B-12"));
    EXPECT_EQ(rows[1].value(QStringLiteral("Pack")).toInt(), 24);
    EXPECT_DOUBLE_EQ(rows[1].value(QStringLiteral("BaseCost")).toDouble(), 2.5);
    EXPECT_EQ(rows[2].value(QStringLiteral("Vendor")).toInt(), 30);
    // Delete takes the selected row only.
    screen.DBGrid1->setCurrentCell(0, vendors::VendXref::VendorNum);
    // Three stored rows become two. Row 0 of the grid is the line of vendor 12; the vendor itself
    // must survive.
    QTest::keyClick(screen.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Xref")).toInt(), 2);
    EXPECT_TRUE(w.vendorField(12, "Primary_Vendor").isValid());
}

TEST(VendorSelection, TheReportSelectionGetsTheVendorHoweverItCloses)
{
    VendorWorld w;
    reports::frmDataSel selection(*w.session, nullptr, &w.windows);
    ASSERT_TRUE(selection.cmdVend->isEnabled());
    // The handler closes the window and returns 0, as a cancelled dialog would, and the report
    // still receives the highlighted vendor.
    w.ui.onDialog([](QObject& d) {
        auto& sel = dynamic_cast<vendors::VendSel&>(d);
        EXPECT_EQ(sel.DBList1->item(0)->text(), QStringLiteral("30: ACME"));
        sel.close();
        return 0;
    });
    selection.cmdVend->click();
    // One choice fills both ends of the range, so the report covers exactly this vendor.
    EXPECT_EQ(selection.txtFromVend->text(), QStringLiteral("30"));
    EXPECT_EQ(selection.txtToVend->text(), QStringLiteral("30"));
    w.ui.onDialog([](QObject& d) {
        auto& sel = dynamic_cast<vendors::VendSel&>(d);
        // The list is ordered by name, so the second row is BAKER SUPPLY with number 12. Enter in
        // the list chooses it as a button would.
        sel.DBList1->setCurrentRow(1);
        QTest::keyClick(sel.DBList1, Qt::Key_Return);
        return resultOf(d);
    });
    selection.cmdVend->click();
    EXPECT_EQ(selection.txtToVend->text(), QStringLiteral("12"));
}

TEST(VendorProgramsWindow, AProgramCodedPmIsNotListedWhenOpenedAgain)
{
    VendorWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Diskette_Programs"));
    {
        vendors::VendorPrograms programs(*w.session);
        ASSERT_EQ(programs.DBGrid1->rowCount(), 1);
        programs.DBGrid1->item(0, vendors::VendorPrograms::Code)->setText(QStringLiteral("PM"));
        programs.DBGrid1->item(1, vendors::VendorPrograms::Code)->setText(QStringLiteral("SM"));
        programs.DBGrid1->item(1, vendors::VendorPrograms::Description)->setText(QStringLiteral("SMOKES"));
        programs.DBGrid1->item(1, vendors::VendorPrograms::IdNumber)->setText(QStringLiteral("A77"));
        programs.Command1->click();
    }
    vendors::VendorPrograms again(*w.session);
    // One listed program and the adding line. The table still holds two rows, so PM was saved and
    // is merely left out of the list.
    ASSERT_EQ(again.DBGrid1->rowCount(), 2);
    EXPECT_EQ(again.DBGrid1->item(0, vendors::VendorPrograms::Code)->text(), QStringLiteral("SM"));
    EXPECT_EQ(again.DBGrid1->item(0, vendors::VendorPrograms::IdNumber)->text(), QStringLiteral("A77"));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Diskette_Programs")).toInt(), 2);
}

TEST(VendorInformation, ShowsThePurchaseOrdersVendorOrEmptyFields)
{
    VendorWorld w;
    w.main().execute(QStringLiteral(
        "UPDATE Vendor SET V_Phone = '555-1200', V_Fax = '555-1201' WHERE Primary_Vendor = 12"));
    vendors::vendInfo info(*w.session, 12);
    // The boxes are, in order, number, name, phone and fax.
    EXPECT_EQ(info.Text1[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(info.Text1[1]->text(), QStringLiteral("BAKER SUPPLY"));
    EXPECT_EQ(info.Text1[2]->text(), QStringLiteral("555-1200"));
    EXPECT_EQ(info.Text1[3]->text(), QStringLiteral("555-1201"));
    // A number without a vendor opens the window with empty boxes, and the 99 is not shown.
    vendors::vendInfo none(*w.session, 99);
    EXPECT_TRUE(none.Text1[0]->text().isEmpty() && none.Text1[1]->text().isEmpty());
}

// "FTP Settings" edits the screen's FTP boxes; the format box takes a number only, rounded halves to
// even, and the row (password sealed) is written when the screen moves on.
TEST(VendorFtpSettings, OkCopiesTheBoxesBackAndCancelLeavesThem)
{
    VendorWorld w;
    w.session->settings.vendorFtpSettings = true;
    w.main().execute(QStringLiteral("UPDATE Vendor SET V_PO_Format = 1 WHERE Primary_Vendor = 12"));
    VendMain screen(*w.session, &w.windows);
    ASSERT_TRUE(screen.showVendor(12));
    // The order of the cases matters, since each starts from the format left by the one before:
    // "abc" is not accepted and so leaves the 2 that came from "2.5". Halves go to the even
    // neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    const struct {
        const char* entry;
        const char* stored;
    } cases[] = {{"4", "4"}, {"2.5", "2"}, {"abc", "2"}, {"3.5", "4"}};
    for (const auto& c : cases) {
        w.ui.onDialog([&](QObject& d) {
            auto& dialog = dynamic_cast<vendors::ftpVendor&>(d);
            EXPECT_EQ(dialog.Label7->text(),
                      QStringLiteral("Main Folder: ") + w.session->settings.dataFolder);
            EXPECT_EQ(dialog.Text3->echoMode(), QLineEdit::Password);
            dialog.Text1->setText(QStringLiteral("ftp.acme.test"));
            dialog.Text3->setText(QStringLiteral("s3cret"));
            dialog.Text5->setText(QString::fromLatin1(c.entry));
            dialog.Text6->setText(QStringLiteral("PO"));
            // One picture is enough, so it is taken in the first case only. The string_view makes
            // the comparison look at the characters instead of the addresses.
            if (std::string_view(c.entry) == "4") test::saveShot(dialog, QStringLiteral("ftpVendor"));
            dialog.Command1->click();
            return resultOf(d);
        });
        screen.Command3->click();
        EXPECT_EQ(screen.box(QStringLiteral("V_PO_Format"))->text(), QString::fromLatin1(c.stored))
            << c.entry;
    }
    // The dialog opens with the host from the last OK, taken from the screen's boxes. The changed
    // host is then dropped by Command2.
    w.ui.onDialog([&](QObject& d) {
        auto& dialog = dynamic_cast<vendors::ftpVendor&>(d);
        EXPECT_EQ(dialog.Text1->text(), QStringLiteral("ftp.acme.test"));
        dialog.Text1->setText(QStringLiteral("other.test"));
        dialog.Command2->click();
        return resultOf(d);
    });
    screen.Command3->click();
    EXPECT_EQ(screen.box(QStringLiteral("FTP_Host"))->text(), QStringLiteral("ftp.acme.test"));
    // Up to here the settings were in the boxes of the screen. Moving to vendor 20 writes them to
    // the row of vendor 12, where the format is the 4 from the last case.
    ASSERT_TRUE(screen.showVendor(20));
    EXPECT_EQ(w.vendorField(12, "V_PO_Format").toInt(), 4);
    EXPECT_EQ(w.vendorField(12, "V_PO_OutputFolder").toString(), QStringLiteral("PO"));
    const QString stored = w.vendorField(12, "FTP_Password").toString();
    EXPECT_NE(stored, QStringLiteral("s3cret"));
    EXPECT_EQ(common::openSecret(w.dataFolder(), stored), QStringLiteral("s3cret"));
}

// The dialog refuses a PO output folder that leads out of the data folder and stays open.
TEST(VendorFtpSettings, AnOutputFolderOutsideTheDataFolderIsRefusedWhereItIsTyped)
{
    VendorWorld w;
    w.session->settings.vendorFtpSettings = true;
    VendMain screen(*w.session, &w.windows);
    ASSERT_TRUE(screen.showVendor(12));
    bool stayedOpen = false;
    w.ui.onDialog([&](QObject& d) {
        auto& dialog = dynamic_cast<vendors::ftpVendor&>(d);
        dialog.Text6->setText(QStringLiteral("../escaped"));
        dialog.Command1->click();
        // Read before Command2 ends the dialog. Command1 has to leave it open, so that the user
        // can correct the folder where it was typed.
        stayedOpen = dialog.result() != QDialog::Accepted;
        dialog.Command2->click();
        return resultOf(d);
    });
    screen.Command3->click();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].text.startsWith(QStringLiteral("The PO output folder \"../escaped\" lies "
                                                                  "outside the data folder")));
    // The refused folder never reached the box of the screen, so a later store has nothing wrong
    // to write.
    EXPECT_EQ(screen.box(QStringLiteral("V_PO_OutputFolder"))->text(), QString());
}

} // namespace
} // namespace kx
