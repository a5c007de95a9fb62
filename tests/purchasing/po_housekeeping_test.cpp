/*
 * Tests three pieces of purchasing upkeep: putting posted but not yet processed POs back to
 * released, correcting the invoice number and date of processed POs, and setting the primary
 * vendor of a PO's items. Each test builds its own world of database, session and scripted user
 * interface, opens the real window on it and drives it through its widgets or menu handlers. It
 * then checks what the window shows, which messages came up and what the tables hold. Answers and
 * dialog handlers have to be queued before the click that needs them, because the dialogs run
 * inside that call.
 */
#include "po_fixture.h"
#include "purchasing/po_housekeeping.h"
#include "purchasing/po_posting.h"
#include "purchasing/po_recall.h"
#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/frmPOstatus.h"
#include "purchasing/ui/poInvoiceUpdate.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kx
{
namespace
{

using namespace purchasing;

// Keeps the rows in display order, so comparing the result with a vector checks the sorting as
// well as the contents.
std::vector<QString> listed(QListWidget* list)
{
    std::vector<QString> rows;
    for (int i = 0; i < list->count(); ++i)
        rows.push_back(list->item(i)->text());
    return rows;
}

TEST(POStatusWindow, NoWaitingPODisablesBothButtons)
{
    // Two different reasons keep a PO off the list: 1240 has the wrong status, and 1241 has the
    // right one but no vendor row to name.
    test::POWorld w;
    w.addPO(1240, poReleased);
    w.addPO(1241, poPosted, 99); // its vendor is not on file
    frmPOstatus window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Purchase Order: Change Posted Status"));
    EXPECT_EQ(window.DBList1->count(), 0);
    EXPECT_FALSE(window.Command3->isEnabled());
    EXPECT_FALSE(window.Command4->isEnabled());
}

TEST(POStatusWindow, SortsShowTheLastEntryAndAResetPOIsRecalledAsReleased)
{
    test::POWorld w;
    // Vendor 5 has the lower number but the later name, so sorting by vendor name can be told from
    // sorting by vendor number: by name 1241 comes last, by number it would come first.
    test::addVendor(w.main(), 5, QStringLiteral("ZETA FOODS"));
    w.addPO(1240, poPosted, 12, 1100);
    w.addPO(1241, poPosted, 5);
    w.addPO(1242, poPosted, 12);
    frmPOstatus window(*w.session);
    EXPECT_EQ(listed(window.DBList1),
              (std::vector<QString>{QStringLiteral("1240 : ACME SUPPLY"), QStringLiteral("1241 : ZETA FOODS"),
                                    QStringLiteral("1242 : ACME SUPPLY")}));
    // The last entry is the selected one after loading and after each sort, and Label2 follows it.
    // By PO number that is 1242; by vendor the order is 1240, 1242, 1241, so it becomes 1241.
    EXPECT_EQ(window.Label2->text(), QStringLiteral("1242"));
    // The caption names the sort that the next click gives, not the one in force.
    EXPECT_EQ(window.Command3->text(), QStringLiteral("&Sort by Vendor"));
    window.Command3->click();
    EXPECT_EQ(listed(window.DBList1).front(), QStringLiteral("1240 : ACME SUPPLY"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("1241"));
    EXPECT_EQ(window.Command3->text(), QStringLiteral("&Sort by PO Number"));
    window.Command3->click();
    EXPECT_EQ(window.Label2->text(), QStringLiteral("1242"));

    // Row 0 is 1240 in the PO number order restored above. It is the one PO created with a
    // backorder origin, 1100, so Label7 has something to show.
    window.DBList1->setCurrentRow(0);
    EXPECT_EQ(window.Label3->text(), QStringLiteral("12"));
    EXPECT_EQ(window.Label4->text(), QStringLiteral("3/5/2004"));
    EXPECT_EQ(window.Label6->text(), QStringLiteral("PO: Posted"));
    EXPECT_EQ(window.Label7->text(), QStringLiteral("Backordered from: 1100"));
    EXPECT_FALSE(window.Label7->isHidden());
    window.Command4->click();
    EXPECT_EQ(w.header(1240)->value(QStringLiteral("PO_Status")).toInt(), poReleased);
    // The reset PO leaves the list at once and the selection falls to the last remaining entry,
    // 1242. That PO has no backorder origin, so Label7 must be hidden again and not keep 1240's
    // text.
    EXPECT_EQ(window.DBList1->count(), 2);
    EXPECT_EQ(window.Label2->text(), QStringLiteral("1242"));
    EXPECT_TRUE(window.Label7->isHidden());

    // The recall offers it again as released; the daily update leaves it.
    const auto recall = recallList(w.main(), false, false);
    // 1241 and 1242 are still posted at this point, and the recall leaves them out.
    ASSERT_EQ(recall.size(), 1u);
    EXPECT_EQ(recall[0].PO_Number, 1240);
    EXPECT_EQ(recall[0].PO_Status, poReleased);
    postWaitingPurchaseOrders(w.main(), w.session->settings, QDate(2024, 3, 9));
    EXPECT_EQ(w.header(1240)->value(QStringLiteral("PO_Status")).toInt(), poReleased);
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM PO_Header_Updated WHERE PO_Number = 1240"))
                  .toInt(),
              0);

    frmPOstatus emptied(*w.session); // the daily update posted the other two
    EXPECT_EQ(emptied.DBList1->count(), 0);
    EXPECT_FALSE(emptied.Command3->isEnabled());
    EXPECT_FALSE(emptied.Command4->isEnabled());
    // This window was filled before the daily update and still has 1242 selected, so the click
    // acts on an outdated row. The failure is shown as a message and the list is read again, which
    // leaves it empty.
    window.Command4->click(); // 1242, posted meanwhile: told, and the list shows how things stand
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error Number: 3021"));
    EXPECT_EQ(window.DBList1->count(), 0);
    EXPECT_FALSE(window.Command3->isEnabled());
    EXPECT_FALSE(window.Command4->isEnabled());
    EXPECT_TRUE(window.Frame1->isHidden());
}

TEST(POStatusWindow, ResettingTheOnlyWaitingPOEmptiesTheList)
{
    test::POWorld w;
    w.addPO(1240, poPosted);
    frmPOstatus window(*w.session);
    ASSERT_EQ(window.DBList1->count(), 1);
    // No row is chosen first: the click relies on the entry selected when the window opened.
    window.Command4->click();
    EXPECT_EQ(window.DBList1->count(), 0);
    EXPECT_FALSE(window.Command3->isEnabled());
    EXPECT_FALSE(window.Command4->isEnabled());
    EXPECT_TRUE(window.Frame1->isHidden());
    // Running out of entries after a successful reset is a normal end, so it must not bring up a
    // message.
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(w.header(1240)->value(QStringLiteral("PO_Status")).toInt(), poReleased);
}

// Posted POs: 1300 and 1302 of vendor 12, 1301 of vendor 5, 1303 of a vendor no longer on file.
struct PostedWorld : test::POWorld {
    // Writes the rows straight into PO_Header_Updated without running the daily update, so the
    // posting dates can be chosen freely. Invoice_Date is left unset, and the invoice numbers
    // follow the PO, such as INV1300.
    PostedWorld()
    {
        test::addVendor(main(), 5, QStringLiteral("BETA"));
        const struct {
            long po, vendor;
            const char* posted;
        } rows[] = {{1300, 12, "2024-03-09"},
                    {1301, 5, "2024-03-09"},
                    {1302, 12, "2024-03-02"},
                    {1303, 44, "2024-03-01"}};
        for (const auto& r : rows)
            main().insert(QStringLiteral("PO_Header_Updated"),
                          {{QStringLiteral("PO_Number"), qlonglong(r.po)},
                           {QStringLiteral("Primary_Vendor"), qlonglong(r.vendor)},
                           {QStringLiteral("Posting_Date"), QString::fromLatin1(r.posted)},
                           {QStringLiteral("Invoice_Number"), QStringLiteral("INV%1").arg(r.po)}});
    }
    // Reads the text as the grid shows it. Each cell of the column must have an item, since
    // QTableWidget returns null for a cell without one.
    std::vector<QString> column(poInvoiceUpdate& window, int c)
    {
        std::vector<QString> v;
        for (int r = 0; r < window.DBGrid1->rowCount(); ++r)
            v.push_back(window.DBGrid1->item(r, c)->text());
        return v;
    }
};

TEST(POInvoiceUpdate, ThreeOrdersAndTwoEditableColumns)
{
    PostedWorld w;
    poInvoiceUpdate window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("P.O. Invoice Update"));
    using V = std::vector<QString>;
    // 1303 is missing in each order because its vendor 44 has no row to supply a name.
    EXPECT_EQ(w.column(window, 0), (V{"1302", "1300", "1301"}));
    window.Option2->click();
    EXPECT_EQ(w.column(window, 0), (V{"1302", "1300", "1301"}));
    // The dates ascend, and 1300 and 1301, which share 3/9/2024, follow in PO number order.
    EXPECT_EQ(w.column(window, 3), (V{"3/2/2024", "3/9/2024", "3/9/2024"}));
    window.Option3->click();
    EXPECT_EQ(w.column(window, 0), (V{"1300", "1301", "1302"}));
    EXPECT_EQ(w.column(window, 1), (V{"ACME SUPPLY", "BETA", "ACME SUPPLY"}));
    for (int c = 0; c < window.DBGrid1->columnCount(); ++c) {
        const bool editable = window.DBGrid1->item(0, c)->flags() & Qt::ItemIsEditable;
        EXPECT_EQ(editable, c == 4 || c == 5) << c;
    }
}

TEST(POInvoiceUpdate, CorrectionsAreStoredAndAnInvalidDateIsRefused)
{
    PostedWorld w;
    {
        // The block destroys the window before the table is read, so the checks below cover what
        // was stored and not what the grid held.
        poInvoiceUpdate window(*w.session);
        // Sorting by PO number puts 1300 in row 0 and 1301 in row 1; on opening, row 0 would be
        // 1302.
        window.Option3->click();
        window.DBGrid1->item(0, poInvoiceUpdate::invoiceNumberColumn)->setText(QStringLiteral("A-77"));
        window.DBGrid1->item(0, poInvoiceUpdate::invoiceDateColumn)->setText(QStringLiteral("3/15/2024"));
        // A valid date goes in first, so that the refused "soon" has an entered value to fall back
        // to.
        window.DBGrid1->item(1, poInvoiceUpdate::invoiceDateColumn)->setText(QStringLiteral("2/2/2024"));
        window.DBGrid1->item(1, poInvoiceUpdate::invoiceDateColumn)->setText(QStringLiteral("soon"));
        EXPECT_EQ(window.DBGrid1->item(1, poInvoiceUpdate::invoiceDateColumn)->text(),
                  QStringLiteral("2/2/2024"));
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry"));
    }
    const auto r = w.main().first(QStringLiteral("SELECT Invoice_Number, Invoice_Date FROM PO_Header_Updated "
                                                 "WHERE PO_Number = 1300"));
    EXPECT_EQ(r->value(QStringLiteral("Invoice_Number")).toString(), QStringLiteral("A-77"));
    // Compares the date part alone: 3/15/2024 is stored as 2024-03-15, whatever time may follow
    // it.
    EXPECT_EQ(r->value(QStringLiteral("Invoice_Date")).toString().left(10), QStringLiteral("2024-03-15"));
    EXPECT_EQ(w.main()
                  .first(QStringLiteral("SELECT Invoice_Date FROM PO_Header_Updated WHERE PO_Number = 1301"))
                  ->value(QStringLiteral("Invoice_Date"))
                  .toString()
                  .left(10),
              QStringLiteral("2024-02-02"));
    poInvoiceUpdate again(*w.session);
    again.Option3->click();
    EXPECT_EQ(again.DBGrid1->item(0, poInvoiceUpdate::invoiceNumberColumn)->text(), QStringLiteral("A-77"));
    EXPECT_EQ(again.DBGrid1->item(0, poInvoiceUpdate::invoiceDateColumn)->text(),
              QStringLiteral("3/15/2024"));
}

// PO 1240 of vendor 12 recalled with lines of items 100, 101, 102 (the last twice) and 555 (not on file).
struct VendorScreen {
    VendorScreen()
    {
        // The items start with vendor 3, so a change to the PO's vendor 12 is visible.
        for (int item : {100, 101, 102})
            test::addItem(w.main(), item, QStringLiteral("ITEM"), {{QStringLiteral("Primary_Vendor"), 3}});
        w.addPO(1240, poReleased);
        long line = 0;
        for (long item : {100L, 101L, 102L, 555L, 102L})
            w.addLine(1240, ++line, item);
        // Queued before the recall starts, because the dialog opens inside mnuRecall_Click. The
        // cast is unchecked and relies on the recall dialog being the next one to open.
        w.ui.onDialog([](QObject& d) {
            auto& r = static_cast<PORecall&>(d);
            r.DBList1->setCurrentRow(0);
            r.Command1->click();
            return 1;
        });
        screen.mnuRecall_Click();
        // Drops whatever the recall reported, so the message counts in the tests start from zero.
        w.ui.clear();
    }
    // Ordered by item number, the result stands for items 100, 101 and 102. Item 555 has no
    // Inventory row and so no entry.
    std::vector<int> vendors()
    {
        std::vector<int> v;
        for (const auto& r :
             w.main().rows(QStringLiteral("SELECT Primary_Vendor FROM Inventory ORDER BY Item_Number")))
            v.push_back(r.value(QStringLiteral("Primary_Vendor")).toInt());
        return v;
    }
    // Must stay declared before screen: members are built in declaration order and destroyed in
    // reverse, and screen uses the session of w throughout its life.
    test::POWorld w;
    frmPOEntry screen{*w.session, nullptr};
};

TEST(PrimaryVendor, YesSetsEveryListedItemAndNoChangesNothing)
{
    VendorScreen p;
    ASSERT_TRUE(p.screen.entry(QStringLiteral("mnuVendSet"))->isEnabled());
    p.w.ui.answer(Answer::No);
    p.screen.mnuVendSet_Click();
    EXPECT_EQ(p.vendors(), (std::vector<int>{3, 3, 3}));
    p.w.ui.answer(Answer::Yes);
    p.screen.mnuVendSet_Click();
    // The line of unknown item 555 and the second line of 102 neither stop the run nor add a
    // message.
    EXPECT_EQ(p.vendors(), (std::vector<int>{12, 12, 12}));
    const auto shown = p.w.ui.messages();
    // The question answered No, the question answered Yes, and the report of success.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Set 'Primary Vendor' for all items to: ACME SUPPLY : 12"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Set Primary Vendor"));
    EXPECT_EQ(shown[2].text, QStringLiteral("'Primary Vendor' was set successfully."));
}

TEST(PrimaryVendor, AFailureAtTheThirdLineLeavesEveryItemAsItWas)
{
    VendorScreen p;
    // Items 100 and 101 stand on earlier lines than 102, so the unchanged vendors below show that
    // the update is all or nothing.
    test::failWrites(p.w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Item_Number = 102"));
    p.w.ui.answer(Answer::Yes);
    p.screen.mnuVendSet_Click();
    EXPECT_EQ(p.vendors(), (std::vector<int>{3, 3, 3}));
    const auto shown = p.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("Set Primary Vendor"));
    // The wording of the failure is left open; what counts is that success is not reported.
    EXPECT_NE(shown[1].text, QStringLiteral("'Primary Vendor' was set successfully."));
}

} // namespace
} // namespace kx
