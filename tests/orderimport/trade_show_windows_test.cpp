/*
 * Drives the prebook and trade show windows the way an operator would, by setting combo boxes,
 * clicking buttons and editing grid cells, and then checks the database rows and messages that
 * result. Each test builds its own TestWorld, which holds the main database, the session and the
 * data folder, and opens a window on that session. Dialogs and questions go through w.ui, so an
 * answer or a dialog handler has to be set before the click that needs it. Messages pile up there,
 * and back() reads the latest one.
 */
#include "customers/ui/C_Lookupn.h"
#include "orderimport/ui/TradeShow_Input.h"
#include "orderimport/ui/frmPrebookList.h"
#include "orderimport/ui/prebookImport.h"
#include "orderimport/ui/tradeShow.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace kx::orderimport
{

namespace
{

int prebooks(test::TestWorld& w)
{
    return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Prebooks")).toInt();
}

// Show 7 of vendor 42 with COLA (11, option 300) and CHIPS (12).
void addShow(test::TestWorld& w)
{
    // Makes only the master rows. The tradeShow window test starts without Trade_Show rows and
    // counts what the window adds, while the input test inserts the one row it needs itself.
    w.main().insert(
        QStringLiteral("Promotion_Definitions"),
        {{QStringLiteral("Promo_Number"), 7}, {QStringLiteral("Promo_Description"), "SPRING SHOW"}});
    test::addVendor(w.main(), 42, QStringLiteral("ACME"));
    test::addCustomer(w.main(), 17, QStringLiteral("ALPHA"));
    for (const auto& [n, d] : {std::pair{11, "COLA"}, std::pair{12, "CHIPS"}})
        test::addItem(w.main(), n, QString::fromLatin1(d),
                      {{QStringLiteral("Primary_Vendor"), 42},
                       {QStringLiteral("Price_Class"), 1},
                       {QStringLiteral("Sales_Category"), 1}});
}

} // namespace

TEST(PrebookImportWindow, TheChosenFileBecomesPrebooks)
{
    test::TestWorld w;
    // The first column of the import line is matched with C_Password, not with the customer
    // number: 1001 in the file leads to customer 5, which is why the status later reads 5 123456.
    test::addCustomer(w.main(), 5, QStringLiteral("ALT FIVE"), {{QStringLiteral("C_Password"), "1001"}});
    test::addItem(w.main(), 123456, QStringLiteral("COLA"));
    w.session->settings.prebookPath = w.dataFolder() + QStringLiteral("PREBOOKS/");
    QDir().mkpath(w.session->settings.prebookPath);
    // Both files hold the same line, so only the extension can decide which one is listed.
    for (const char* name : {"show.CSV", "other.txt"}) {
        QFile f(w.session->settings.prebookPath + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1001,123456,2,12/01/2025\r\n");
    }
    prebookImport window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Prebook Import Utility"));
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("CSV File"));
    ASSERT_EQ(window.File1->count(), 1);
    EXPECT_TRUE(window.Check1->isChecked());
    EXPECT_TRUE(window.Check2->isChecked());
    window.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a file"));
    window.File1->setCurrentRow(0);
    window.Text2->setText(QStringLiteral("SHOW"));
    test::saveShot(window, QStringLiteral("prebookImport"));
    // Answers the question whether to delete the import file. It is queued first because the
    // import runs and asks within click().
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    EXPECT_EQ(prebooks(w), 1);
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Status: 5 123456"));
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("Total Imported Prebook Items= 1  Delete Import File ?"));
    EXPECT_FALSE(QFile::exists(w.session->settings.prebookPath + QStringLiteral("show.CSV")));
    // show.CSV is gone by now, so other.txt is the first entry once the combo box no longer asks
    // for CSV files.
    window.Combo1->setCurrentIndex(0);
    window.listFiles();
    EXPECT_EQ(window.File1->item(0)->text(), QStringLiteral("other.txt"));
}

TEST(PrebookListWindow, AMissingDefinitionIsAPrintError)
{
    test::TestWorld w;
    test::addVendor(w.main(), 42, QStringLiteral("ACME"));
    frmPrebookList window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Prebooks: Pending and Processed"));
    EXPECT_EQ(window.Combo4->itemText(1), QStringLiteral("ACME : 00042"));
    test::saveShot(window, QStringLiteral("frmPrebookList"));
    // Without the report definition the print has to fail. Exactly one message is expected, so
    // opening the window must not raise one of its own.
    QFile::remove(w.dataFolder() + QStringLiteral("prebooks_Item.rpt"));
    window.Combo2->setCurrentIndex(3);
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print Error: 20507"));
}

TEST(TradeShowWindow, SelectionPageNeedsOneShowAndVendorThenAddsTheSelectedItems)
{
    test::TestWorld w;
    addShow(w);
    tradeShow window(*w.session);
    // Index 2 is the show in this window. Index 1 is an entry that does not count as a definition,
    // and the end of the test uses it to get the refusal.
    window.Combo5->setCurrentIndex(2);
    // With a show but no vendor the page change is undone and the tab goes back to 0. Once Combo4
    // names the vendor, the same call stays on page 1.
    window.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(window.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral(
                  "You must select a 'Trade Show Definition' and 'Vendor' before making item selections."));
    window.Combo4->setCurrentIndex(1);
    window.SSTab1->setCurrentIndex(1);
    ASSERT_EQ(window.SSTab1->currentIndex(), 1);
    EXPECT_EQ(window.Frame6->title(), QStringLiteral("SPRING SHOW: 000007  |  ACME : 000042"));
    EXPECT_EQ(window.Combo3->currentIndex(), 1);
    EXPECT_FALSE(window.Command4->isEnabled());
    window.Command2->click();
    EXPECT_EQ(window.DBGrid1->rowCount(), 2);
    // Command4 starts disabled, and Qt ignores click() on a disabled button, so Command2 has to
    // fill the grid before this click can count.
    window.Command4->click();
    window.Text5->setText(QStringLiteral("09/01/2025"));
    window.Text4->setText(QStringLiteral("SHOW DEAL"));
    test::saveShot(window, QStringLiteral("tradeShow"));
    window.cmdAdd->click();
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("SPRING SHOW: 000007  |  ACME : 000042 : Records added = 2"));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Trade_Show")).toInt(), 2);
    ASSERT_EQ(window.DBGrid2->rowCount(), 2);
    // Editing the cell is enough to store the price, as no button follows. The sum over both rows
    // is 3.25, so the price went to one row only.
    window.DBGrid2->item(0, 6)->setText(QStringLiteral("3.25")); // Price
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT SUM(TradeShow_Price) FROM Trade_Show")).toDouble(),
              3.25);
    window.mnuOrderForm->trigger();
    window.Combo5->setCurrentIndex(1);
    window.mnuOrderForm->trigger();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a 'Trade Show Definition'"));
}

TEST(TradeShowInputWindow, TypedQuantitiesBecomeTheCustomersPrebooks)
{
    test::TestWorld w;
    addShow(w);
    w.main().insert(QStringLiteral("Trade_Show"), {{QStringLiteral("TradeShow_ID"), 7},
                                                   {QStringLiteral("TradeShow_Vendor"), 42},
                                                   {QStringLiteral("TradeShow_Item_Number"), 11},
                                                   {QStringLiteral("TradeShow_Option"), 300}});
    TradeShow_Input window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Create Pre-Books from Trade Show Orders"));
    window.Command3->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a 'Trade Show Definition'"));
    // isHidden() reads the widget's own flag, so the check does not depend on the window being on
    // screen.
    EXPECT_TRUE(window.Frame1->isHidden());
    window.Combo5->setCurrentIndex(1);
    window.Command3->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_EQ(window.DBGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Enter Qty  "));
    // The cell takes a quantity with a delivery code behind it: 5u ends up as PB_Qty 5 and
    // PB_DeliveryCode U, in upper case.
    window.DBGrid1->item(0, 0)->setText(QStringLiteral("5u"));
    // The refused update must leave the grid alone, since 5u is not typed again before the second
    // cmdUpdate.
    window.cmdUpdate->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("No customer selected."));
    // Plays the customer lookup that mnuCN opens. The cast is to a reference, so a different
    // dialog throws std::bad_cast instead of passing unnoticed. Setting chosen and returning 1
    // acts as picking ALPHA.
    w.ui.onDialog([](QObject& d) {
        auto& lookup = dynamic_cast<customers::C_LookupnGlobal&>(d);
        lookup.chosen = customers::NameEntry{17, QStringLiteral("ALPHA")};
        return 1;
    });
    window.mnuCN->trigger();
    EXPECT_EQ(window.Label1->text(), QStringLiteral("17"));
    test::saveShot(window, QStringLiteral("TradeShow_Input"));
    w.ui.answer(Answer::Yes);
    window.cmdUpdate->click();
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral(
                  "SPRING SHOW: 000007  |  All Vendors\r\nCustomer: 17 ALPHA\r\n\r\nPrebooks Added = 1"));
    const auto row =
        w.main().first(QStringLiteral("SELECT PB_Qty, PB_DeliveryCode, C_Number FROM Inventory_Prebooks"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("PB_Qty")).toDouble(), 5.0);
    EXPECT_EQ(row->value(QStringLiteral("PB_DeliveryCode")).toString(), QStringLiteral("U"));
    window.cmdUnload->click();
    EXPECT_TRUE(window.Label2->isHidden());
}

} // namespace kx::orderimport
