/*
 * Checks how Michigan tobacco receipts are entered by hand or taken from posted purchase orders,
 * when a repeated conversion is asked about, and what the printed reports receive. postedPo and
 * PoWorld fill m.db() with vendors, items and orders, while the receipts and the records of
 * converted orders are read back through m.mi(). The window tests drive MI_ManualReceipts by its
 * buttons: Command5 lists the orders, Command6 selects them and Command4 converts the selection.
 * Answers are queued in m.ui() before the click that asks, and a question with no queued answer
 * gets its default, No. Messages pile up over a test, so the checks compare counts or look at the
 * last one.
 */
#include "michigan_world.h"

#include "filings/michigan/michigan_receipts.h"
#include "filings/michigan/michigan_reports.h"
#include "filings/ui/michigan_receipts_window.h"
#include "filings/ui/michigan_totals_window.h"
#include "filings/ui/michigan_windows.h"
#include "support/screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace kx::filings::test
{
namespace
{

// Fills the required fields and leaves the four amounts empty, so the entry passes as it stands
// and a test needs to change just the field it is about. The blanks around A-1 are there to be
// trimmed on saving.
ManualReceiptEntry validEntry()
{
    ManualReceiptEntry e;
    e.vendor = 10;
    e.invoiceNumber = QStringLiteral(" A-1 ");
    e.invoiceDate = QStringLiteral("01/03/2024");
    e.dateReceived = QStringLiteral("01/05/2024");
    e.packSize = QStringLiteral("20");
    return e;
}

TEST(MichiganReceipts, ChecksAManualEntryInOrder)
{
    // Several cases spoil two fields at once, the second one later in the checking order. The
    // expected message belongs to the earlier field, which proves that validateFields stops at the
    // first fault.
    const struct {
        void (*spoil)(ManualReceiptEntry&);
        const char* message;
        // Name of the edit box that gets the focus with the message. It is empty for the vendor,
        // the one fault here that names no box.
        const char* focus;
    } cases[] = {
        {[](ManualReceiptEntry& e) {
             e.vendor = 0;
             e.invoiceNumber.clear();
         },
         "Please Select Vendor", ""},
        {[](ManualReceiptEntry& e) {
             // An invoice number of blanks counts as none. The invoice date is cleared too, yet
             // the number is reported, as it is checked first.
             e.invoiceNumber = QStringLiteral("  ");
             e.invoiceDate.clear();
         },
         "Please Enter Invoice Number", "Text1"},
        {[](ManualReceiptEntry& e) {
             e.invoiceDate = QStringLiteral("x");
             e.dateReceived.clear();
         },
         "Please Enter Invoice Date", "Text2"},
        {[](ManualReceiptEntry& e) {
             // Month 13 makes this text no date, so a filled field can fail with the same message
             // as an empty one.
             e.dateReceived = QStringLiteral("13/13/2024");
             e.packSize.clear();
         },
         "Please Enter Receiving Date", "Text3"},
        {[](ManualReceiptEntry& e) { e.packSize.clear(); }, "Invalid Pack/Size", "Text4"},
        {[](ManualReceiptEntry& e) {
             // A thousands separator makes the amount invalid. The bad OTP cost beside it must
             // stay unreported, as sticks are checked before OTP.
             e.sticks = QStringLiteral("1,000");
             e.otp = QStringLiteral("x");
         },
         "Invalid Total Sticks", "Text5"},
        {[](ManualReceiptEntry& e) { e.sticksPrepaid = QStringLiteral("a"); }, "Invalid Total PREPAID Sticks",
         "Text6"},
        {[](ManualReceiptEntry& e) { e.otp = QStringLiteral("$5"); }, "Invalid OTP Cost", "Text7"},
        {[](ManualReceiptEntry& e) { e.otpPrepaid = QStringLiteral("-"); }, "Invalid OTP PREPAID Cost",
         "Text8"},
    };
    for (const auto& c : cases) {
        // A fresh entry for each case keeps the damage of one case out of the next.
        ManualReceiptEntry e = validEntry();
        c.spoil(e);
        const auto fault = validateFields(e);
        // Has to stop the test here, because the next two checks read through fault.
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->message, QString::fromLatin1(c.message));
        EXPECT_EQ(fault->focus, QString::fromLatin1(c.focus));
    }
    ManualReceiptEntry fine = validEntry();
    // Blanks around the number, a minus sign and decimals are all accepted, so an amount may be
    // negative, as -2.5 is here.
    fine.sticks = QStringLiteral(" -2.5 ");
    EXPECT_FALSE(validateFields(fine));
}

TEST(MichiganReceipts, SavesAManualEntryWithTheVendorsFeinAndType)
{
    // The type is the first two characters of V_Status: ABCD gives AB, a single A is padded with a
    // blank to two characters, and an empty status falls back to PM.
    const struct {
        const char* status;
        const char* type;
    } cases[] = {{"ABCD", "AB"}, {"A", "A "}, {"", "PM"}};
    for (const auto& c : cases) {
        MichiganWorld m;
        // The FEIN is stored with its dash, 12-3456789, and must arrive in the receipt as the bare
        // digits 123456789.
        kx::test::addVendor(m.db(), 10, QStringLiteral("Great Lakes Supply"),
                            {{QStringLiteral("V_FEIN"), QStringLiteral("12-3456789")},
                             {QStringLiteral("V_Status"), QString::fromLatin1(c.status)}});
        addManualReceipt(m.mi(), m.db(), validEntry());
        const auto row = m.mi().first(QStringLiteral("SELECT * FROM MI_Receipts_Manual"));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->value(QStringLiteral("supplier_type")).toString(), QString::fromLatin1(c.type))
            << c.status;
        EXPECT_EQ(row->value(QStringLiteral("supplier_FEIN")).toString(), QStringLiteral("123456789"));
        EXPECT_EQ(row->value(QStringLiteral("primary_vendor")).toLongLong(), 10);
        // Validation accepts the number with its blanks and saving trims it, so " A-1 " is kept as
        // A-1.
        EXPECT_EQ(row->value(QStringLiteral("Invoice_Number")).toString(), QStringLiteral("A-1"));
        // The entry left these four amounts empty, and each must read back as zero.
        for (const char* amount : {"Total_Sticks", "Total_Sticks_Prepaid", "Total_OTP", "Total_OTP_Prepaid"})
            EXPECT_EQ(row->value(QLatin1String(amount)).toDouble(), 0.0);
    }
}

// A posted purchase order of the supplier, with its movement rows.
void postedPo(MichiganWorld& m, int po, int vendor, const char* invoice,
              const std::vector<std::tuple<int, double, double>>& lines, const QDate& posted = {2024, 1, 12})
{
    // Only the posting date can be varied by the caller; the invoice date is fixed at January 11
    // and the lines' Date_Received at January 12. Orders meant to differ in Date Rec'd are
    // therefore posted on different days.
    m.db().insert(QStringLiteral("PO_Header_Updated"),
                  {{QStringLiteral("PO_Number"), po},
                   {QStringLiteral("Primary_Vendor"), vendor},
                   {QStringLiteral("Posting_Date"), posted},
                   {QStringLiteral("Invoice_Date"), QDate(2024, 1, 11)},
                   {QStringLiteral("Invoice_Number"), QString::fromLatin1(invoice)}});
    // Each tuple is item number, units and unit cost, and becomes one movement row with code P
    // under this order.
    for (const auto& [item, units, cost] : lines)
        m.db().insert(QStringLiteral("Receiving_Updated"),
                      {{QStringLiteral("PO_Number"), po},
                       {QStringLiteral("Item_Number"), item},
                       {QStringLiteral("Units_Received"), units},
                       {QStringLiteral("PO_Unit_Cost"), cost},
                       {QStringLiteral("Date_Received"), QDate(2024, 1, 12)},
                       {QStringLiteral("Receiving_Code"), QStringLiteral("P")}});
}

// World with one item or vendor for each rule of the conversion, so a test can pick the numbers it
// needs. Cigarettes are 101, 102 and 105 with packs of 10, 20 and 25, other tobacco is 201 to 203,
// and vendors 10 to 12 differ in how their supplier type is found.
struct PoWorld : MichiganWorld {
    // Switches for the sales categories counted as other tobacco, with the category number as
    // index. Only category 5 is on unless a test sets another one.
    std::array<int, 13> flags{};
    PoWorld()
    {
        flags[5] = 1;
        cigarette(101, 10);
        cigarette(102, 20);
        cigarette(105, 25);
        // Item 201 is the one that counts as other tobacco. Item 202 shares its category but has 0
        // in I_Field02, and item 203 has the 3 but sits in category 6, which is switched off, so
        // each of the two fails on one condition alone.
        kx::test::addItem(db(), 201, QStringLiteral("Cigar"),
                          {{QStringLiteral("Sales_Category"), 5}, {QStringLiteral("I_Field02"), 3}});
        kx::test::addItem(db(), 202, QStringLiteral("Untaxed"),
                          {{QStringLiteral("Sales_Category"), 5}, {QStringLiteral("I_Field02"), 0}});
        kx::test::addItem(db(), 203, QStringLiteral("Hookah"),
                          {{QStringLiteral("Sales_Category"), 6}, {QStringLiteral("I_Field02"), 3}});
        // All three vendors share one FEIN, so nothing in these tests can tell them apart by it.
        const auto vendor = [&](int n, const char* name, const char* status, const char* rep) {
            kx::test::addVendor(db(), n, QString::fromLatin1(name),
                                {{QStringLiteral("V_FEIN"), QStringLiteral("38-1234567")},
                                 {QStringLiteral("V_Status"), QString::fromLatin1(status)},
                                 {QStringLiteral("V_Broker_Rep"), QString::fromLatin1(rep)}});
        };
        vendor(10, "Plain Supply", "WH", "");
        // The PP after the type marks a prepaid supplier, whose amounts go to the prepaid columns.
        // Vendor 12 has the same ending in the broker field, where it must not have that effect.
        vendor(11, "Prepaid Supply", "WHPP", "");
        vendor(12, "Broker Supply", "", "BRPP");
    }
};

TEST(MichiganReceipts, TurnsAPurchaseOrderIntoRowsByPackSize)
{
    PoWorld m;
    // Order 1 mixes cigarettes with all three other items. Expected are 3 units at 200 sticks,
    // 600, and 5 x 12.5 = 62.5 of OTP; items 202 and 203 would each have added 9.
    postedPo(m, 1, 10, "P-1", {{102, 3, 50}, {201, 5, 12.5}, {202, 9, 1}, {203, 9, 1}});
    postedPo(m, 2, 11, "P-2", {{102, 3, 50}, {201, 5, 12.5}});
    // The pack of 10 is received before the pack of 20, yet the rows below come out with 20 first,
    // so their order does not follow the lines.
    postedPo(m, 3, 10, "P-3", {{101, 1, 0}, {102, 1, 0}});
    postedPo(m, 4, 12, "P-4", {{105, 2, 0}});
    const auto one = michiganPoReceipts(m.db(), 1, m.flags);
    // The cigar has no pack size of its own. Its cost lands on the cigarette row instead of making
    // a second one.
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows[0].value(QStringLiteral("Pack_Size")).toDouble(), 20);
    EXPECT_EQ(one.rows[0].value(QStringLiteral("Total_Sticks")).toDouble(), 600);
    EXPECT_EQ(one.rows[0].value(QStringLiteral("Total_OTP")).toDouble(), 62.5);
    EXPECT_EQ(one.rows[0].value(QStringLiteral("Total_OTP_Prepaid")).toDouble(), 0);
    EXPECT_EQ(one.rows[0].value(QStringLiteral("primary_vendor")).toLongLong(), 10);
    const auto prepaid = michiganPoReceipts(m.db(), 2, m.flags);
    ASSERT_EQ(prepaid.rows.size(), 1u);
    // Same lines as order 1, but from the prepaid supplier: 600 and 62.5 move to the prepaid
    // columns and the plain sticks stay at zero. An amount goes to one side, not to both.
    EXPECT_EQ(prepaid.rows[0].value(QStringLiteral("Total_Sticks_Prepaid")).toDouble(), 600);
    EXPECT_EQ(prepaid.rows[0].value(QStringLiteral("Total_OTP_Prepaid")).toDouble(), 62.5);
    EXPECT_EQ(prepaid.rows[0].value(QStringLiteral("Total_Sticks")).toDouble(), 0);
    const auto packs = michiganPoReceipts(m.db(), 3, m.flags);
    ASSERT_EQ(packs.rows.size(), 2u);
    EXPECT_EQ(packs.rows[0].value(QStringLiteral("Pack_Size")).toDouble(), 20);
    EXPECT_EQ(packs.rows[1].value(QStringLiteral("Pack_Size")).toDouble(), 10);
    // A broker rep gives the type, never a prepaid supplier.
    const auto broker = michiganPoReceipts(m.db(), 4, m.flags);
    // The vendor's status is empty, so the type BR comes from the broker field BRPP. The 2 units
    // of 25-packs give 400 sticks, 200 a unit as with packs of 20, and they stay in the plain
    // column.
    ASSERT_EQ(broker.rows.size(), 1u);
    EXPECT_EQ(broker.rows[0].value(QStringLiteral("supplier_type")).toString(), QStringLiteral("BR"));
    EXPECT_EQ(broker.rows[0].value(QStringLiteral("Total_Sticks")).toDouble(), 400);
    EXPECT_EQ(broker.rows[0].value(QStringLiteral("Pack_Size")).toDouble(), 25);
}

TEST(MichiganReceipts, ThePoPanelListsEachPoOnceAndAsksBeforeConvertingItAgain)
{
    PoWorld m;
    postedPo(m, 1, 10, "P-1", {{102, 3, 50}, {201, 5, 12.5}});
    // Both items of this order give no Michigan amounts, one untaxed and one in a category that is
    // off, so the order must not be listed although it was posted within the range.
    postedPo(m, 2, 11, "P-2", {{202, 3, 50}, {203, 5, 12.5}});
    // A movement row without a purchase order, number 0 and code A, must not turn up in the list
    // either.
    m.db().insert(QStringLiteral("Receiving_Updated"),
                  {{QStringLiteral("PO_Number"), 0},
                   {QStringLiteral("Item_Number"), 102},
                   {QStringLiteral("Units_Received"), 1},
                   {QStringLiteral("Receiving_Code"), QStringLiteral("A")}});
    MI_ManualReceipts window(*m.w.session, {2024, 1, 1}, {2024, 1, 31}, m.flags);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("MI Reporting - Invoice Receipts"));
    EXPECT_EQ(window.Label7->text(),
              QStringLiteral("Date Range Display: 01/01/2024 to 01/31/2024  (Date Received)"));
    // The window is not shown in this test, and isVisible would be false for both frames. isHidden
    // reports whether the frame itself was hidden, so it still tells the two panels apart.
    EXPECT_FALSE(window.Frame4->isHidden());
    EXPECT_TRUE(window.Frame3->isHidden());
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    // The second click has to refill the list. If it appended, order 1 would stand there twice and
    // the count below would be 2.
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    ASSERT_EQ(window.List1->count(), 1);
    EXPECT_EQ(window.List1->item(0)->text(),
              QStringLiteral("Plain Supply: PO 01/12/2024 / 1 INVOICE 01/11/2024 / P-1"));
    QTest::mouseClick(window.Command6, Qt::LeftButton);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    EXPECT_EQ(window.DBGrid1->rowCount(), 1);
    // The first conversion adds its row without a question; only the next click on the same
    // selection asks.
    EXPECT_TRUE(m.ui().messages().empty());
    m.ui().answer(Answer::No);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    ASSERT_EQ(m.ui().messages().size(), 1u);
    EXPECT_EQ(m.ui().messages()[0].text, QStringLiteral("Receipts for PO 1 already exist. Add them again ?"));
    EXPECT_EQ(m.ui().messages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(window.DBGrid1->rowCount(), 1);
    m.ui().answer(Answer::Yes);
    // The selection survives a conversion and a refusal, so the same order is converted again
    // without being selected anew. The rows go 1, still 1 after No, then 2 after Yes.
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    EXPECT_EQ(window.DBGrid1->rowCount(), 2);
    kx::test::saveShot(window, QStringLiteral("MI_ManualReceipts"));
}

// A PO converted before is converted again only when the user says so, also one posted without the
// supplier's invoice number.
TEST(MichiganReceipts, ASecondConversionOfAPoAsksWithOrWithoutItsInvoiceNumber)
{
    for (const char* invoice : {"P-7", ""}) {
        SCOPED_TRACE(invoice);
        PoWorld m;
        postedPo(m, 7, 10, invoice, {{102, 3, 50}});
        // postedPo writes an empty text for the number, so it is turned into NULL here to get an
        // order posted without one. The update needs no condition, as this world holds a single
        // order.
        if (!*invoice) m.db().execute(QStringLiteral("UPDATE PO_Header_Updated SET Invoice_Number = NULL"));
        MI_ManualReceipts window(*m.w.session, {2024, 1, 1}, {2024, 1, 31}, m.flags);
        QTest::mouseClick(window.Command5, Qt::LeftButton);
        QTest::mouseClick(window.Command6, Qt::LeftButton);
        QTest::mouseClick(window.Command4, Qt::LeftButton);
        EXPECT_TRUE(m.ui().messages().empty());
        m.ui().answer(Answer::No);
        QTest::mouseClick(window.Command4, Qt::LeftButton);
        ASSERT_EQ(m.ui().messages().size(), 1u);
        EXPECT_EQ(m.ui().messages()[0].text,
                  QStringLiteral("Receipts for PO 7 already exist. Add them again ?"));
        EXPECT_EQ(m.ui().messages()[0].title, QStringLiteral("MI Reporting - Invoice Receipts"));
        EXPECT_EQ(window.DBGrid1->rowCount(), 1);
        m.ui().answer(Answer::Yes);
        QTest::mouseClick(window.Command4, Qt::LeftButton);
        // Messages are counted from the start of the test, so 2 means one question for each
        // repeated conversion and none for the first.
        EXPECT_EQ(m.ui().messages().size(), 2u);
        EXPECT_EQ(window.DBGrid1->rowCount(), 2);
    }
}

// "Converted before" is the purchase order's own record, not a match of vendor and invoice number: two
// orders of one vendor posted without an invoice number are each converted once without a question,
// and each is asked about (No by default) when converted again.
TEST(MichiganReceipts, TheQuestionIsAskedExactlyForAPoConvertedBefore)
{
    PoWorld m;
    // Two orders with the same vendor, dates and lack of an invoice number. Matching by those
    // values would take the second for the first, so this passes only when each order has its own
    // record.
    postedPo(m, 7, 10, "", {{102, 3, 50}});
    postedPo(m, 8, 10, "", {{102, 2, 50}});
    m.db().execute(QStringLiteral("UPDATE PO_Header_Updated SET Invoice_Number = NULL"));
    MI_ManualReceipts window(*m.w.session, {2024, 1, 1}, {2024, 1, 31}, m.flags);
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    ASSERT_EQ(window.List1->count(), 2);
    // Clearing the selection first is needed, since an entry left selected would be converted
    // along with the one meant.
    const auto convertOnly = [&](int entry) {
        window.List1->clearSelection();
        window.List1->item(entry)->setSelected(true);
        QTest::mouseClick(window.Command4, Qt::LeftButton);
    };
    convertOnly(0);
    convertOnly(1);
    EXPECT_TRUE(m.ui().messages().empty());
    EXPECT_EQ(window.DBGrid1->rowCount(), 2);
    // One record for each converted order, written along with its receipt rows.
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT COUNT(*) FROM MI_Receipts_PO")).toInt(), 2);
    // No answer is queued, so both questions fall to No and the row count stays at 2.
    for (int entry : {0, 1}) {
        convertOnly(entry);
        const auto& asked = m.ui().messages().back();
        // The entries follow the order numbers, 7 and then 8, which lets the expected number be
        // worked out as 7 + entry.
        EXPECT_EQ(asked.text, QStringLiteral("Receipts for PO %1 already exist. Add them again ?").arg(7 + entry));
        EXPECT_EQ(asked.buttons, Buttons::YesNo);
        EXPECT_EQ(asked.defaultAnswer, Answer::No);
    }
    EXPECT_EQ(m.ui().messages().size(), 2u);
    EXPECT_EQ(window.DBGrid1->rowCount(), 2);
    // Receipts typed in by hand make no purchase order converted, whatever the case of their number.
    m.receipt(10, "381234567", "WH", {2024, 1, 11}, "INV9", {2024, 1, 12}, 20, {});
    // Same vendor and dates as the receipt typed in by hand, and the same number apart from letter
    // case. It must still convert without a question, because that receipt did not come from an
    // order.
    postedPo(m, 9, 10, "inv9", {{102, 1, 50}});
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    ASSERT_EQ(window.List1->count(), 3);
    convertOnly(2);
    EXPECT_EQ(m.ui().messages().size(), 2u);
    // Two rows from orders 7 and 8, the receipt typed in by hand and the new one from order 9.
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT COUNT(*) FROM MI_Receipts_Manual")).toInt(), 4);
}

// Orders converted together are read and written together: the questions come in the list's order,
// each before any row is written, and only the orders not refused are added, each recorded once.
TEST(MichiganReceipts, OrdersConvertedTogetherAreAskedInTheirOrderAndAddedAsAnswered)
{
    PoWorld m;
    // Units are the order number less 6, so orders 7, 8 and 9 give 200, 400 and 600 sticks.
    // Different amounts let the sum at the end show which orders were added.
    for (int po : {7, 8, 9})
        postedPo(m, po, 10, "", {{102, po - 6, 50}});
    MI_ManualReceipts window(*m.w.session, {2024, 1, 1}, {2024, 1, 31}, m.flags);
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    ASSERT_EQ(window.List1->count(), 3);
    // Orders 7 and 9 are converted beforehand and order 8 between them is not, so the joint
    // conversion below meets both kinds.
    for (int entry : {0, 2}) {
        window.List1->clearSelection();
        window.List1->item(entry)->setSelected(true);
        QTest::mouseClick(window.Command4, Qt::LeftButton);
    }
    ASSERT_TRUE(m.ui().messages().empty());
    // Answers are used up in the order of the questions: No belongs to order 7 and Yes to order 9.
    // Order 8 asks nothing and takes none, so a needless question there would shift the answers.
    m.ui().answer(Answer::No);
    m.ui().answer(Answer::Yes);
    for (int entry : {0, 1, 2})
        window.List1->item(entry)->setSelected(true);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    ASSERT_EQ(m.ui().messages().size(), 2u);
    EXPECT_EQ(m.ui().messages()[0].text, QStringLiteral("Receipts for PO 7 already exist. Add them again ?"));
    EXPECT_EQ(m.ui().messages()[1].text, QStringLiteral("Receipts for PO 9 already exist. Add them again ?"));
    // Order 9 was added twice and still has one record, so the count is that of the orders, not of
    // the conversions.
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT COUNT(*) FROM MI_Receipts_PO")).toInt(), 3);
    // PO 7 once, PO 8 once, PO 9 twice: 1 + 2 + 3 + 3 units of one item, PO 7 the one unit.
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT COUNT(*) FROM MI_Receipts_Manual")).toInt(), 4);
    // The smallest row, the 200 sticks of order 7, serves as the measure: 200 + 400 + 600 + 600 =
    // 1800, which is 9 times 200. Ignoring the No would make it 10 times.
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT SUM(Total_Sticks) FROM MI_Receipts_Manual")).toDouble(),
              m.mi().scalar(QStringLiteral("SELECT Total_Sticks FROM MI_Receipts_Manual WHERE "
                                           "Invoice_Date IS NOT NULL ORDER BY Total_Sticks LIMIT 1"))
                      .toDouble() *
                  9);
}

// A data folder whose receipts were taken from purchase orders before the orders were recorded: those
// orders are recorded from their receipt rows at the first conversion (vendor, received date and
// invoice number, in any letter case, holding the order's own rows), so they are asked about; an order
// with no such row is not.
TEST(MichiganReceipts, ReceiptsFromBeforeTheRecordCountTheirOrdersAsConverted)
{
    PoWorld m;
    postedPo(m, 7, 10, "inv7", {{102, 3, 50}});
    postedPo(m, 8, 10, "P-8", {{102, 2, 50}});
    // Vendor 11 is prepaid, so the order's 2 units count as 400 prepaid sticks, and the receipt
    // below has to hold them in that column to be the order's own row.
    postedPo(m, 9, 11, "", {{102, 2, 50}});
    m.db().execute(QStringLiteral("UPDATE PO_Header_Updated SET Invoice_Number = NULL WHERE PO_Number = 9"));
    // The 600 sticks are what order 7 gives with its 3 units. The number differs in letter case
    // from the order's inv7 and must still match.
    m.receipt(10, "381234567", "WH", {2024, 1, 11}, "INV7", {2024, 1, 12}, 20,
              {{QStringLiteral("Total_Sticks"), 600}});
    m.receipt(11, "381234567", "WH", {2024, 1, 11}, "", {2024, 1, 12}, 20,
              {{QStringLiteral("Total_Sticks_Prepaid"), 400}});
    // Receipt and order both lack a number as NULL, which must count as agreeing, although a plain
    // SQL comparison of two NULLs is not true.
    m.mi().execute(QStringLiteral("UPDATE MI_Receipts_Manual SET Invoice_Number = NULL WHERE primary_vendor = 11"));
    MI_ManualReceipts window(*m.w.session, {2024, 1, 1}, {2024, 1, 31}, m.flags);
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    QTest::mouseClick(window.Command6, Qt::LeftButton);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    // Orders 7 and 9 must be asked about in the order of the list, while order 8 has no receipt
    // and is added silently.
    QStringList asked;
    for (const auto& shown : m.ui().messages())
        asked << shown.text;
    EXPECT_EQ(asked, QStringList({QStringLiteral("Receipts for PO 7 already exist. Add them again ?"),
                                  QStringLiteral("Receipts for PO 9 already exist. Add them again ?")}));
    // Orders 7 and 9 get their records from the old receipts and order 8 gets one from being
    // converted. Both questions fell to No, so the two old rows plus the one of order 8 make 3.
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT COUNT(*) FROM MI_Receipts_PO")).toInt(), 3);
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT COUNT(*) FROM MI_Receipts_Manual")).toInt(), 3);
}

// After an upgrade, two orders of one vendor, PO 100 converted before orders were recorded and its
// rows perhaps changed in the grid since; both share one invoice date. Each is converted once through
// the window, PO 101 first, answering No. A row that still names its PO (its key, or, its key changed,
// the invoice number or Date Rec'd of that one PO alone) is that PO's: rows exactly its own make it
// asked about ("already exist") and the other not. Where the rows cannot tell (both orders give them,
// they were changed or taken under another category, they name no PO, or PO 100's rows were moved into
// PO 101's key), both are asked, each told that the receipts may be the other's.
TEST(MichiganReceipts, AnUpgradeTakesRowsThatStillNameTheirPoAsItsAndSaysWhatItKnowsOfTheOthers)
{
    const QDate friday{2024, 1, 5}, nextFriday{2024, 1, 12};
    using Edits = std::vector<std::pair<const char*, const char*>>;
    const struct {
        const char* name;
        const char* invoice100; // nullptr: posted without one
        const char* invoice101;
        // Posting dates of the two orders, and with them the Date Rec'd of their receipts. With
        // equal dates that field cannot tell the orders apart.
        QDate posted100, posted101;
        // With 2 units order 101 gives 400 sticks against the 600 of order 100, so unchanged rows
        // show whose they are. With 3 units both give 600 and only the invoice number or the date
        // can decide.
        double units101;         // PO 100 received 3 units
        bool convertedCat6;      // PO 100 also received category 6, counted at its conversion
        double corrected;        // the sticks of PO 100's row as changed in the grid, 0 when kept
        Edits edits;             // fields of PO 100's rows changed in the grid
        // Expected question for each order, written as a letter that the lambda expected turns
        // into the full text.
        char asked100, asked101; // 'A' "already exist", 'L' alike to the other, 'N' so as the invoice
                                 // numbers do not tell them apart, '-' not asked
    } cases[] = {
        {"its own rows", nullptr, nullptr, nextFriday, nextFriday, 2, false, 0, {}, 'A', '-'},
        {"its own rows, invoice in two cases", "inv7", "INV7", nextFriday, nextFriday, 2, false, 0, {}, 'A',
         '-'},
        {"rows both orders give", nullptr, nullptr, nextFriday, nextFriday, 3, false, 0, {}, 'N', 'N'},
        {"row corrected in the grid", "P-5", "P-5", nextFriday, nextFriday, 2, false, 580, {}, 'N', 'N'},
        {"converted under another category", "P-5", "P-5", nextFriday, nextFriday, 2, true, 0, {}, 'N', 'N'},
        {"Date Rec'd changed, the invoice number names PO 100", "P-5", "P-6", nextFriday, nextFriday, 2,
         false, 0, {{"Date_Recd", "01/15/2024"}}, 'A', '-'},
        {"invoice number changed, rows only PO 100 gives", "P-5", "P-5", nextFriday, nextFriday, 2, false, 0,
         {{"Invoice_Number", "P-50"}}, 'A', '-'},
        {"Date Rec'd changed of rows both give, the invoice number names PO 100", "P-5", "P-6", nextFriday,
         nextFriday, 3, false, 0, {{"Date_Recd", "01/15/2024"}}, 'A', '-'},
        {"weekly orders, Date Rec'd changed, the invoice number names PO 100", "W-100", "W-101", friday,
         nextFriday, 3, false, 0, {{"Date_Recd", "01/20/2024"}}, 'A', '-'},
        {"weekly orders, invoice number changed, Date Rec'd names PO 100", "W-100", "W-101", friday,
         nextFriday, 3, false, 0, {{"Invoice_Number", "X-9"}}, 'A', '-'},
        {"weekly orders without invoice numbers, Date Rec'd kept", nullptr, nullptr, friday, nextFriday, 3,
         false, 0, {}, 'A', '-'},
        {"weekly orders without invoice numbers, Date Rec'd changed", nullptr, nullptr, friday, nextFriday, 3,
         false, 0, {{"Date_Recd", "01/20/2024"}}, 'N', 'N'},
        {"weekly orders, both changed", "W-100", "W-101", friday, nextFriday, 3, false, 0,
         {{"Date_Recd", "01/20/2024"}, {"Invoice_Number", "X-9"}}, 'L', 'L'},
        {"moved into PO 101's key, whose rows are others", "W-100", "W-101", friday, nextFriday, 2, false, 0,
         {{"Date_Recd", "01/12/2024"}, {"Invoice_Number", "W-101"}}, 'L', 'L'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PoWorld m;
        std::vector<std::tuple<int, double, double>> lines100{{102, 3, 50}};
        // Item 203 adds 4 x 10 = 40 of OTP, but only while category 6 is switched on.
        if (c.convertedCat6) lines100.emplace_back(203, 4, 10);
        // A missing number goes in as empty text and is set to NULL by the update below, for both
        // orders alike.
        postedPo(m, 100, 10, c.invoice100 ? c.invoice100 : "", lines100, c.posted100);
        postedPo(m, 101, 10, c.invoice101 ? c.invoice101 : "", {{102, c.units101, 50}}, c.posted101);
        m.db().execute(QStringLiteral("UPDATE PO_Header_Updated SET Invoice_Number = NULL WHERE "
                                      "Invoice_Number = ''"));
        // PO 100's conversion, made before the converted orders were kept.
        std::array<int, 13> then = m.flags;
        // Only the old conversion counts category 6. The window works with m.flags, where it is
        // off, so order 100 would now give rows without the 40 of OTP and its old row no longer
        // equals them.
        if (c.convertedCat6) then[6] = 1;
        // The rows are inserted directly, not through the window, so no record of the converted
        // order is made. That is the state an upgrade finds.
        for (const db::Row& row : michiganPoReceipts(m.db(), 100, then).rows)
            m.mi().insert(QStringLiteral("MI_Receipts_Manual"), row);
        // 580 sticks fit neither the 600 of order 100 nor the 400 of order 101, so the amount
        // stops telling whose row it is.
        if (c.corrected != 0)
            m.mi().execute(QStringLiteral("UPDATE MI_Receipts_Manual SET Total_Sticks = :s"),
                           {{QStringLiteral(":s"), c.corrected}});
        // Each edit changes one field of every receipt, found by its Receipt_ID, with the value
        // given as text. All the receipts belong to order 100 at this point.
        for (const auto& [field, value] : c.edits)
            for (const db::Row& row :
                 m.mi().rows(QStringLiteral("SELECT Receipt_ID FROM MI_Receipts_Manual")))
                changeMichiganReceipt(m.mi(), row.value(QStringLiteral("Receipt_ID")).toLongLong(),
                                      QLatin1String(field), QLatin1String(value));
        // Taken after the edits, so it is 580 in the corrected case and 600 in the others.
        const double before =
            m.mi().scalar(QStringLiteral("SELECT SUM(Total_Sticks) FROM MI_Receipts_Manual")).toDouble();
        MI_ManualReceipts window(*m.w.session, {2024, 1, 1}, {2024, 1, 31}, m.flags);
        QTest::mouseClick(window.Command5, Qt::LeftButton);
        ASSERT_EQ(window.List1->count(), 2);
        // Converts one order, No to a question (the unscripted answer); what it was asked.
        const auto convertOnly = [&](long long po) {
            window.List1->clearSelection();
            // The entry is found by the order number kept in its user data, so the test does not
            // rest on the order of the list.
            for (int i = 0; i < window.List1->count(); ++i)
                if (window.List1->item(i)->data(Qt::UserRole).toLongLong() == po)
                    window.List1->item(i)->setSelected(true);
            // The number of messages before the click tells afterwards whether anything was asked.
            // If it has not grown, the lambda returns an empty text, which is what expected gives
            // for '-'.
            const std::size_t shown = m.ui().messages().size();
            QTest::mouseClick(window.Command4, Qt::LeftButton);
            if (m.ui().messages().size() == shown) return QString();
            EXPECT_EQ(m.ui().messages().back().defaultAnswer, Answer::No);
            return m.ui().messages().back().text;
        };
        // Each arg call fills every place of the lowest marker left, so one call puts the order in
        // all the places of %1 and the next puts the other order in those of %2.
        const auto expected = [](char asked, long long po, long long other) {
            if (asked == 'A')
                return QStringLiteral("Receipts for PO %1 already exist. Add them again ?").arg(po);
            if (asked == 'L')
                return QStringLiteral("Receipts like PO %1's, possibly PO %2's, were converted before the "
                                      "upgrade. Add PO %1's receipts ? Yes if those were PO %2's, No if they "
                                      "were PO %1's.")
                    .arg(po)
                    .arg(other);
            if (asked == 'N')
                return QStringLiteral("Receipts like PO %1's, possibly PO %2's, were converted before the "
                                      "upgrade, and their invoice numbers (none, or one these POs share) "
                                      "do not tell which. Add PO %1's receipts ? Yes if those were PO %2's, "
                                      "No if they were PO %1's.")
                    .arg(po)
                    .arg(other);
            return QString();
        };
        // Order 101 goes first, so the old receipts are sorted out while order 100 is still
        // untouched. Where 101 is added without a question, the next line shows that its new rows
        // do not change what is asked about 100.
        EXPECT_EQ(convertOnly(101), expected(c.asked101, 101, 100));
        EXPECT_EQ(convertOnly(100), expected(c.asked100, 100, 101));
        EXPECT_EQ(
            m.mi().scalar(QStringLiteral("SELECT SUM(Total_Sticks) FROM MI_Receipts_Manual")).toDouble(),
            before + (c.asked101 != '-' ? 0 : 200 * c.units101) + (c.asked100 != '-' ? 0 : 600));
    }
}

// Three identical weekly orders of one vendor and one invoice date, PO 100 converted twice before the
// upgrade. Rows that all carry PO 100's own invoice number and Date Rec'd are PO 100's, twice: PO 101
// and 102 are added without a question (their sticks reach the return) and PO 100 is asked about. Where
// the invoice numbers do not tell the orders apart (none, or one for all) each is asked, in words that
// say so. A row moved into the key of a PO that gives no Michigan rows (candy) may be any of the three,
// never the candy PO's: no question names it.
TEST(MichiganReceipts, AnUpgradeCountsAKeysRowsAsItsOwnPosWhereTheNumbersTell)
{
    const QDate fridays[] = {{2024, 1, 5}, {2024, 1, 12}, {2024, 1, 19}};
    const struct {
        const char* name;
        // An empty text stands for an order without a number and is turned into NULL after
        // posting.
        const char* invoices[3]; // of PO 100, 101, 102
        bool weekly;             // posted a week apart, else all on the first Friday
        bool movedToCandy;       // one of PO 100's rows moved into candy PO 103's key in the grid
        const char* asked;       // for PO 101, 102, 100: 'A' "already exist", 'L' alike to the other two,
                                 // 'N' so, the invoice numbers not telling, '-' not asked
    } cases[] = {
        {"weekly, W1 W2 W3", {"W1", "W2", "W3"}, true, false, "--A"},
        {"posted one day, W1 W2 W3", {"W1", "W2", "W3"}, false, false, "--A"},
        {"weekly, no invoice numbers", {"", "", ""}, true, false, "NNN"},
        {"weekly, one invoice number for all", {"W", "W", "W"}, true, false, "NNN"},
        {"posted one day, one invoice number for all", {"W", "W", "W"}, false, false, "NNN"},
        {"a row moved into the candy PO's key", {"W1", "W2", "W3"}, true, true, "LLA"},
    };
    // The orders are converted in this sequence, and the letters of asked follow it, not the order
    // numbers.
    const long long pos[] = {101, 102, 100};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PoWorld m;
        // All three orders have 5 units of the same item, 1000 sticks each, so amounts never tell
        // them apart here. What is left is the invoice number and the posting date.
        for (int i = 0; i < 3; ++i)
            postedPo(m, 100 + i, 10, c.invoices[i], {{102, 5, 50}}, c.weekly ? fridays[i] : fridays[0]);
        // Item 202 has 0 in I_Field02, so this order gives no receipt rows. It exists to own a
        // key, W4 and January 26, that a row can be moved into.
        postedPo(m, 103, 10, "W4", {{202, 9, 1}}, QDate(2024, 1, 26));
        m.db().execute(QStringLiteral("UPDATE PO_Header_Updated SET Invoice_Number = NULL WHERE "
                                      "Invoice_Number = ''"));
        // Two rows of 1000 sticks now stand under order 100. With a number of its own they count
        // as its two conversions. Without one every order is asked about, although a single set of
        // rows was settled by Date Rec'd alone in the two-order test above.
        for (int twice = 0; twice < 2; ++twice)
            for (const db::Row& row : michiganPoReceipts(m.db(), 100, m.flags).rows)
                m.mi().insert(QStringLiteral("MI_Receipts_Manual"), row);
        if (c.movedToCandy) {
            // The row inserted last is the one that moves, and the other stays under order 100.
            // That is why 100 is told its receipts exist, while 101 and 102 are told that the
            // moved row may be theirs.
            const long long last =
                m.mi().scalar(QStringLiteral("SELECT MAX(Receipt_ID) FROM MI_Receipts_Manual")).toLongLong();
            // changeMichiganReceipt takes one field at a time, so moving a row into another key
            // needs two calls.
            changeMichiganReceipt(m.mi(), last, QStringLiteral("Date_Recd"), QStringLiteral("01/26/2024"));
            changeMichiganReceipt(m.mi(), last, QStringLiteral("Invoice_Number"), QStringLiteral("W4"));
        }
        const auto sticks = [&] {
            return m.mi()
                .scalar(QStringLiteral("SELECT SUM(Total_Sticks) FROM MI_Receipts_Manual"))
                .toDouble();
        };
        // Two conversions of 5 units at 200 sticks. Moving a row changes its key but not its
        // sticks, so this holds for every case.
        ASSERT_EQ(sticks(), 2000);
        MI_ManualReceipts window(*m.w.session, {2024, 1, 1}, {2024, 1, 31}, m.flags);
        QTest::mouseClick(window.Command5, Qt::LeftButton);
        ASSERT_EQ(window.List1->count(), 3); // the candy PO gives no Michigan rows
        double added = 0;
        for (int i = 0; i < 3; ++i) {
            const long long po = pos[i];
            SCOPED_TRACE(po);
            window.List1->clearSelection();
            for (int n = 0; n < window.List1->count(); ++n)
                if (window.List1->item(n)->data(Qt::UserRole).toLongLong() == po)
                    window.List1->item(n)->setSelected(true);
            const std::size_t shown = m.ui().messages().size();
            QTest::mouseClick(window.Command4, Qt::LeftButton); // a question gets Enter: No
            QStringList others;
            // The other orders are named in rising number, whichever one is being asked about.
            for (long long other : {100, 101, 102})
                if (other != po) others << QString::number(other);
            QString expected;
            if (c.asked[i] == 'A')
                expected = QStringLiteral("Receipts for PO %1 already exist. Add them again ?").arg(po);
            else if (c.asked[i] != '-')
                expected = QStringLiteral("Receipts like PO %1's, possibly PO %2's or %3's, were converted "
                                          "before the upgrade%4. Add PO %1's receipts ? Yes if those were PO "
                                          "%2's or %3's, No if they were PO %1's.")
                               .arg(QString::number(po), others[0], others[1],
                                    c.asked[i] == 'N'
                                        ? QStringLiteral(", and their invoice numbers (none, or one these "
                                                         "POs share) do not tell which")
                                        : QString());
            if (expected.isEmpty()) {
                EXPECT_EQ(m.ui().messages().size(), shown);
                // An order converted without a question adds its 1000 sticks, so the '--A' cases
                // end at 4000 and the 'NNN' cases stay at 2000.
                added += 1000;
            } else {
                ASSERT_EQ(m.ui().messages().size(), shown + 1);
                EXPECT_EQ(m.ui().messages().back().text, expected);
                EXPECT_EQ(m.ui().messages().back().defaultAnswer, Answer::No);
                // Order 103 owns the key of the moved row but gives no receipts, so it must not be
                // offered as a possible owner.
                EXPECT_FALSE(m.ui().messages().back().text.contains(QStringLiteral("103")));
            }
        }
        EXPECT_EQ(sticks(), 2000 + added);
    }
}

// An order asked about as alike to others names four of them and counts the rest; once the user has
// converted it again its receipts are its own, and the next question says they exist.
TEST(MichiganReceipts, AnOrderAlikeToOthersIsItsOwnOnceConvertedAgain)
{
    // Six other orders: the first four are named and the remaining two are counted as 2 other POs.
    // The list appears twice in the question and has to read the same in both places.
    EXPECT_EQ(michiganConvertAgainQuestion(7, {{3, 4, 5, 6, 8, 9}}),
              QStringLiteral("Receipts like PO 7's, possibly PO 3's, 4's, 5's, 6's or 2 other POs', were "
                             "converted before the upgrade. Add PO 7's receipts ? Yes if those were PO 3's, "
                             "4's, 5's, 6's or 2 other POs', No if they were PO 7's."));
    EXPECT_EQ(michiganConvertAgainQuestion(7, {{3, 4}}),
              QStringLiteral("Receipts like PO 7's, possibly PO 3's or 4's, were converted before the "
                             "upgrade. Add PO 7's receipts ? Yes if those were PO 3's or 4's, No if they "
                             "were PO 7's."));
    PoWorld m;
    // The orders are posted on January 5, 12 and 19 and are otherwise alike, so with the numbers
    // set to NULL the date is all that separates them.
    for (int po : {100, 101, 102})
        postedPo(m, po, 10, "", {{102, 3, 50}}, QDate(2024, 1, 5).addDays(7 * (po - 100)));
    m.db().execute(QStringLiteral("UPDATE PO_Header_Updated SET Invoice_Number = NULL"));
    for (const db::Row& row : michiganPoReceipts(m.db(), 100, m.flags).rows)
        m.mi().insert(QStringLiteral("MI_Receipts_Manual"), row);
    // January 30 is the date of none of the three orders. The row then names no order, while its
    // 600 sticks fit each of them.
    m.mi().execute(QStringLiteral("UPDATE MI_Receipts_Manual SET Date_Recd = :d"),
                   {{QStringLiteral(":d"), QDate(2024, 1, 30)}});
    // Called directly, so that the record can be read before the window converts anything.
    recordEarlierMichiganConversions(m.mi(), m.db(), m.flags);
    const auto alike = michiganPoConversion(m.mi(), 101);
    ASSERT_TRUE(alike);
    // The list leaves out the order itself and runs in rising number, which is also how the
    // question names them.
    EXPECT_EQ(alike->alike, (std::vector<long long>{100, 102}));
    MI_ManualReceipts window(*m.w.session, {2024, 1, 1}, {2024, 1, 31}, m.flags);
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    window.List1->clearSelection();
    window.List1->item(1)->setSelected(true);
    // The test picks the entry by position, so it makes sure that this is order 101 before
    // clicking.
    ASSERT_EQ(window.List1->item(1)->data(Qt::UserRole).toLongLong(), 101);
    m.ui().answer(Answer::Yes);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    ASSERT_EQ(m.ui().messages().size(), 1u);
    EXPECT_TRUE(m.ui().messages()[0].text.startsWith(QStringLiteral("Receipts like PO 101's, possibly PO "
                                                                    "100's or 102's,")));
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT COUNT(*) FROM MI_Receipts_Manual")).toInt(), 2);
    // The entry is still selected, so this converts order 101 again. No answer is queued, the
    // question falls to No and the rows stay at 2.
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    ASSERT_EQ(m.ui().messages().size(), 2u);
    EXPECT_EQ(m.ui().messages()[1].text,
              QStringLiteral("Receipts for PO 101 already exist. Add them again ?"));
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT COUNT(*) FROM MI_Receipts_Manual")).toInt(), 2);
}

TEST(MichiganReceipts, DeletingReceiptRowsAsksFirst)
{
    PoWorld m;
    postedPo(m, 7, 10, "P-7", {{102, 3, 50}});
    postedPo(m, 8, 10, "P-8", {{102, 2, 50}});
    MI_ManualReceipts window(*m.w.session, {2024, 1, 1}, {2024, 1, 31}, m.flags);
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    QTest::mouseClick(window.Command6, Qt::LeftButton);
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    window.mnuChange->trigger();
    window.DBGrid1->selectRow(0);
    // A refusal must leave the rows in the table, not just in the grid, which is why the count is
    // read from the database.
    m.ui().answer(Answer::No);
    QTest::keyClick(window.DBGrid1, Qt::Key_Delete);
    ASSERT_EQ(m.ui().messages().size(), 1u);
    EXPECT_EQ(m.ui().messages()[0].text,
              QStringLiteral("Are you sure that you want to delete the selected receipts ?"));
    EXPECT_EQ(m.ui().messages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT COUNT(*) FROM MI_Receipts_Manual")).toInt(), 2);
    m.ui().answer(Answer::Yes);
    // The grid still has its row selected after the refusal, so the same key press asks again and
    // this time deletes that one row.
    QTest::keyClick(window.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(m.ui().messages().size(), 2u);
    EXPECT_EQ(m.mi().scalar(QStringLiteral("SELECT COUNT(*) FROM MI_Receipts_Manual")).toInt(), 1);
    EXPECT_EQ(window.DBGrid1->rowCount(), 1);
}

TEST(MichiganReceipts, TheManualPanelSavesZerosForBlankAmounts)
{
    MichiganWorld m;
    // A vendor number of six digits checks that the whole number is read back from the end of the
    // combo entry, after the name and the FEIN.
    kx::test::addVendor(m.db(), 123456, QStringLiteral("Long Number Supply"),
                        {{QStringLiteral("V_FEIN"), QStringLiteral("38-1234567")}});
    kx::test::addVendor(m.db(), 7, QStringLiteral("No FEIN"), {});
    // No category is switched on: a receipt entered by hand is saved as typed and does not depend
    // on them.
    MI_ManualReceipts window(*m.w.session, {2024, 1, 1}, {2024, 1, 31}, {});
    // One entry stands at index 0 for no vendor and one for vendor 123456. Vendor 7 is left out,
    // as it has no FEIN.
    ASSERT_EQ(window.Combo3->count(), 2);
    EXPECT_EQ(window.Combo3->itemText(1), QStringLiteral("Long Number Supply / 38-1234567 : 123456"));
    // isVisible is true only when the window itself is shown, so the check of Frame3 below needs
    // this call.
    window.show();
    window.Option1->setChecked(true);
    EXPECT_TRUE(window.Frame3->isVisible());
    // Saving with nothing chosen must stop at the vendor, the first thing checked, and the combo
    // at index 0 counts as no vendor.
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    ASSERT_EQ(m.ui().messages().size(), 1u);
    EXPECT_EQ(m.ui().messages().back().text, QStringLiteral("Please Select Vendor"));
    EXPECT_EQ(m.ui().messages().back().title, QStringLiteral("Invalid Entry"));
    window.Combo3->setCurrentIndex(1);
    window.Text1->setText(QStringLiteral("INV-9"));
    window.Text2->setText(QStringLiteral("01/03/2024"));
    window.Text3->setText(QStringLiteral("01/05/2024"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // The pack size was not typed in, yet the entry was accepted, so the box must have held a
    // valid value from the start. Saving puts 20 there and empties the other boxes for the next
    // entry.
    EXPECT_EQ(window.Text4->text(), QStringLiteral("20"));
    EXPECT_TRUE(window.Text5->text().isEmpty());
    EXPECT_TRUE(window.Text1->text().isEmpty());
    EXPECT_EQ(window.Combo3->currentIndex(), 0);
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("01/05/2024"));
    const auto row = m.mi().first(QStringLiteral("SELECT * FROM MI_Receipts_Manual"));
    EXPECT_EQ(row->value(QStringLiteral("primary_vendor")).toLongLong(), 123456);
    // Text5 to Text8 were left blank and must be saved as zeros.
    for (const char* amount : {"Total_Sticks", "Total_Sticks_Prepaid", "Total_OTP", "Total_OTP_Prepaid"})
        EXPECT_EQ(row->value(QLatin1String(amount)).toDouble(), 0.0);
}

TEST(MichiganReports, SendTheRangeAndTheCategoryCondition)
{
    // The condition goes into the report's selection unchanged after the date range. Its own
    // brackets are needed, since And binds tighter than OR and would otherwise tie the dates to
    // the first category alone.
    const QString condition =
        QStringLiteral("( {Inventory.Sales_Category}=5  OR  {Inventory.Sales_Category}=7 )");
    // The folder is joined to the file name as it is, so it has to end with a slash.
    const MichiganReport detail =
        michiganOtpDetailReport(QStringLiteral("/data/"), {2024, 1, 1}, {2024, 1, 31}, condition);
    EXPECT_EQ(detail.file, QStringLiteral("/data/MI_Tax_OTP_Detail.rpt"));
    // Dates take two forms: month/day/year in the text for the reader and Date(year,month,day) in
    // the selection. Both ends of the range are included.
    EXPECT_EQ(detail.formula0, QStringLiteral("selectionText='Date Range: 01/01/2024 to 01/31/2024'"));
    EXPECT_EQ(detail.selection, QStringLiteral("{item_tracking.Invoice_Date}>= Date(2024,01,01) And "
                                               "{item_tracking.Invoice_Date}<= Date(2024,01,31) And ") +
                                    condition);
    const MichiganReport summary =
        michiganSummaryReport(QStringLiteral("/data/"), {2024, 1, 1}, {2024, 1, 31});
    EXPECT_EQ(summary.formula0, detail.formula0);
    // The summary gets the date range as a heading only and filters nothing.
    EXPECT_TRUE(summary.selection.isEmpty());
    // The receipts list is filtered on the date received, the detail report above on the invoice
    // date, so one range can cover different documents in the two.
    EXPECT_EQ(michiganReceiptsList(QStringLiteral("/data/"), {2024, 1, 1}, {2024, 1, 31}).selection,
              QStringLiteral("{mi_receipts_manual.Date_Recd}>= Date(2024,01,01) And "
                             "{mi_receipts_manual.Date_Recd}<= Date(2024,01,31)"));
}

TEST(MichiganReports, PrintTheLastRunsTotalsAndTheReceipts)
{
    MichiganWorld m;
    m.cigaretteFixture();
    m.otpFixture();
    // The run has to come first, since the summary prints the totals it leaves behind.
    ASSERT_TRUE(m.run(m.january()).ran());
    EXPECT_TRUE(printMichiganReport(
        *m.w.session, michiganSummaryReport(m.settings().dataFolder, {2024, 1, 1}, {2024, 1, 31})));
    EXPECT_TRUE(printMichiganReport(
        *m.w.session, michiganOtpDetailReport(m.settings().dataFolder, {2024, 1, 1}, {2024, 1, 31},
                                              QStringLiteral("( {Inventory.Sales_Category}=5 )"))));
    EXPECT_TRUE(printMichiganReport(
        *m.w.session, michiganReceiptsList(m.settings().dataFolder, {2024, 1, 1}, {2024, 1, 31})));
    QStringList previews;
    // Only previews with at least one page count, so a job that opened but printed nothing would
    // make the number fall short of 3.
    for (const auto& job : m.w.printers.jobs())
        if (job.kind == QLatin1String("preview") && job.pages > 0) previews << job.deviceName;
    EXPECT_EQ(previews.size(), 3) << previews.join(QLatin1Char(',')).toStdString();
    m.settings().reportNameDisplay = true;
    // MI_Tax.rpt is the report behind the summary. With it gone the same call that worked above
    // must return false and tell the user.
    std::filesystem::remove((m.settings().dataFolder + QStringLiteral("MI_Tax.rpt")).toStdString());
    EXPECT_FALSE(printMichiganReport(
        *m.w.session, michiganSummaryReport(m.settings().dataFolder, {2024, 1, 1}, {2024, 1, 31})));
    const auto shown = m.ui().messages();
    // Stops the test when there are fewer than two messages; size() is unsigned, so size() - 2
    // would otherwise wrap to a huge index.
    ASSERT_GE(shown.size(), 2u);
    // With reportNameDisplay on, the report's path is shown before printing is tried, so it comes
    // just ahead of the error.
    EXPECT_EQ(shown[shown.size() - 2].text,
              QStringLiteral("Report Name: ") + m.settings().dataFolder + QStringLiteral("MI_Tax.rpt"));
    EXPECT_EQ(shown.back().text, QStringLiteral("An error occurred during printing"));
    // Only the start of the title is compared; the rest of it is left open.
    EXPECT_TRUE(shown.back().title.startsWith(QStringLiteral("Print Error: ")));
}

} // namespace
} // namespace kx::filings::test
