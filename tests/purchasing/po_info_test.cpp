/*
 * Checks the editing of a PO header first as plain functions and then through the poInfo window.
 * The function tests take storedHeader(), turn it into text entries, change some of the boxes and
 * pass both to checkPOInfo, which answers either a complete POHeader or a POInfoRefusal naming the
 * box at fault. The rules for captions, locks and vendor names are checked without a window too.
 * The last test opens the window on a test::POWorld and expects the same rules in its widgets,
 * with dialog.result() staying empty until a press of Command1 passes the check.
 */
#include "po_fixture.h"
#include "purchasing/po_info.h"
#include "purchasing/ui/poInfo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx
{
namespace
{

using namespace purchasing;

// The two dates differ, so a test that mixes up ship date and invoice date fails. Charges and
// BillTo_Vendor keep the defaults of POHeader; tests that depend on them set them.
POHeader storedHeader()
{
    POHeader h;
    h.PO_Number = 1235;
    h.Primary_Vendor = 12;
    h.Ship_Date = QDate(2026, 12, 18);
    h.Invoice_Date = QDate(2026, 12, 1);
    h.Terms = QStringLiteral("NET 30");
    return h;
}

// Entries that checkPOInfo accepts as they stand, so that a test has to spoil only the box it is
// about. The bill-to is filled with "0" because an empty one is refused.
POInfoEntries goodEntries()
{
    POInfoEntries e = poInfoEntries(storedHeader());
    e.billTo = QStringLiteral("0");
    return e;
}

TEST(POInfo, AmountsAreRoundedToCentsAndTheBillToToAWholeNumber)
{
    // Amounts round halves away from zero, bill-to numbers round halves to even: 12.5 gives 12 and
    // 13.5 gives 14. As a double 1.005 lies slightly below its decimal value, so rounding the bare
    // binary value would give 1.00 instead of the expected 1.01.
    const struct {
        const char* freight;
        double stored;
        const char* billTo;
        long billToStored;
    } cases[] = {{"1.005", 1.01, "12.5", 12}, {"-1.005", -1.01, "13.5", 14}, {"0", 0, "0", 0}};
    for (const auto& c : cases) {
        POInfoEntries e = goodEntries();
        e.freight = e.otherCharge1 = e.otherCharge2 = e.discounts = e.prepaidTaxes =
            QString::fromLatin1(c.freight);
        e.billTo = QString::fromLatin1(c.billTo);
        const auto r = checkPOInfo(e, storedHeader());
        // Must come before std::get, which throws when the variant holds the refusal instead.
        ASSERT_TRUE(std::holds_alternative<POHeader>(r)) << c.freight;
        const POHeader& h = std::get<POHeader>(r);
        for (double v :
             {h.PO_DeliveryCharge, h.PO_MiscCharge, h.PO_MiscCharge2, h.PO_Discounts, h.PO_PrepaidTaxes})
            EXPECT_DOUBLE_EQ(v, c.stored) << c.freight;
        EXPECT_EQ(h.BillTo_Vendor, c.billToStored) << c.billTo;
    }
}

TEST(POInfo, OKChecksTheBoxesInOrder)
{
    // Five rows spoil their box by emptying it. That does not work for the invoice date, where a
    // blank means "keep the stored one", so its row uses month 13. "1,5" shows that a comma is not
    // taken as a decimal point.
    const struct {
        QString POInfoEntries::*box;
        const char* text;
        const char* focus;
        const char* message;
        const char* title;
    } cases[] = {
        {&POInfoEntries::shipDate, "", "Text1", "Invalid ship date", "Invalid Date"},
        {&POInfoEntries::billTo, "", "Text5", "Invalid Bill-To Number", "Invalid Number"},
        {&POInfoEntries::freight, "", "Text7", "Invalid Delivery Charge", "Invalid Entry"},
        {&POInfoEntries::otherCharge1, "x", "Text8", "Invalid Other Charge (1)", "Invalid Entry"},
        {&POInfoEntries::otherCharge2, "", "Text10", "Invalid Other Charge (2)", "Invalid Entry"},
        {&POInfoEntries::discounts, "1,5", "Text11", "Invalid Discounts", "Invalid Entry"},
        {&POInfoEntries::prepaidTaxes, "", "Text12", "Invalid Prepaid Taxes", "Invalid Entry"},
        {&POInfoEntries::invoiceDate, "13/45/2026", "Text9", "Invalid Invoice Date", "Invalid Date"},
    };
    for (const auto& c : cases) {
        POInfoEntries e = goodEntries();
        // The member pointer picks the one box to spoil; the other entries stay good, so the
        // refusal can only come from this one.
        e.*c.box = QString::fromLatin1(c.text);
        const auto r = checkPOInfo(e, storedHeader());
        ASSERT_TRUE(std::holds_alternative<POInfoRefusal>(r)) << c.message;
        const auto& refusal = std::get<POInfoRefusal>(r);
        EXPECT_EQ(refusal.box, QString::fromLatin1(c.focus));
        EXPECT_EQ(refusal.text, QString::fromLatin1(c.message));
        EXPECT_EQ(refusal.title, QString::fromLatin1(c.title));
    }
}

TEST(POInfo, AnEmptyInvoiceDateKeepsTheStoredOneAndTheOtherFieldsAreWritten)
{
    POInfoEntries e = goodEntries();
    // Blanks alone count as empty, so the stored 1 December must survive.
    e.invoiceDate = QStringLiteral("  ");
    e.shipDate = QStringLiteral("01/05/2027");
    e.terms = QStringLiteral("COD");
    e.comment = QStringLiteral("UPS");
    e.promoCode = QStringLiteral("P1");
    // Outer blanks are trimmed before storing: the header gets "INV-9".
    e.invoiceNumber = QStringLiteral("  INV-9 ");
    e.poType = directShipPO;
    const POHeader h = std::get<POHeader>(checkPOInfo(e, storedHeader()));
    EXPECT_EQ(h.Invoice_Date, QDate(2026, 12, 1));
    EXPECT_EQ(h.Ship_Date, QDate(2027, 1, 5));
    EXPECT_EQ(h.Terms, QStringLiteral("COD"));
    EXPECT_EQ(h.PO_Message, QStringLiteral("UPS"));
    EXPECT_EQ(h.Promo_Code, QStringLiteral("P1"));
    EXPECT_EQ(h.Invoice_Number, QStringLiteral("INV-9"));
    EXPECT_EQ(h.PO_Type, directShipPO);
}

TEST(POInfo, TheLookFollowsTheBillToAndTheTerms)
{
    // The lock compares the whole terms text, ignoring case and outer blanks: " Transfer " locks,
    // "SALESMAN TRANSFER" does not. Caption and heading depend on the bill-to alone, where 0 means
    // no direct ship.
    const struct {
        const char* terms;
        long billTo;
        bool locked;
        const char* caption;
        const char* heading;
    } cases[] = {{"bonded", 0, true, "Bill To:", ""},
                 {" Transfer ", 1234, true, "Ship To", "DIRECT SHIP TO 1234"},
                 {"SALESMAN TRANSFER", 0, false, "Bill To:", ""},
                 {"NET 30", 0, false, "Bill To:", ""}};
    for (const auto& c : cases) {
        POHeader h = storedHeader();
        h.Terms = QString::fromLatin1(c.terms);
        h.BillTo_Vendor = c.billTo;
        const POInfoLook look = poInfoLook(h);
        EXPECT_EQ(look.termsLocked, c.locked) << c.terms;
        EXPECT_EQ(look.billToCaption, QString::fromLatin1(c.caption)) << c.terms;
        EXPECT_EQ(look.directShipHeading, QString::fromLatin1(c.heading)) << c.terms;
    }
}

TEST(POInfo, TheBillToBoxLooksTheNameUpItself)
{
    test::POWorld w;
    const struct {
        const char* text;
        bool refuse;
        // std::nullopt means no name is looked up, as for an empty box or 0. A number without a
        // vendor still gives a text. "12.5" is not rounded here, so it does not find vendor 12.
        std::optional<QString> name;
    } cases[] = {{".", true, std::nullopt},
                 {"", false, std::nullopt},
                 {"0", false, std::nullopt},
                 {"12", false, QStringLiteral("ACME SUPPLY")},
                 {"12.5", false, QStringLiteral("Vendor not on file")},
                 {"99", false, QStringLiteral("Vendor not on file")}};
    for (const auto& c : cases) {
        const BillToChange change = billToChanged(w.main(), QString::fromLatin1(c.text));
        EXPECT_EQ(change.refuse, c.refuse) << c.text;
        EXPECT_EQ(change.name, c.name) << c.text;
    }
}

TEST(POInfoWindow, ShowsTheHeaderCarriersAndRefusesADotInTheBillToBox)
{
    test::POWorld w;
    // The broker text "carrier" puts this vendor in the carrier list in spite of its lower case;
    // the blanks around the name must be gone once it is chosen.
    test::addVendor(w.main(), 40, QStringLiteral(" FAST FREIGHT "),
                    {{QStringLiteral("V_Broker"), QStringLiteral("carrier")}});
    POHeader h = storedHeader();
    // No vendor 1234 exists, so the direct ship heading and "Vendor not on file" show together.
    h.BillTo_Vendor = 1234;
    h.Terms = QStringLiteral("BONDED");
    poInfo dialog(*w.session, h);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("P.O. Information"));
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("12/18/2026"));
    EXPECT_FALSE(dialog.Text2->isEnabled());
    EXPECT_EQ(dialog.Label5->text(), QStringLiteral("Ship To"));
    EXPECT_EQ(dialog.Label12->text(), QStringLiteral("DIRECT SHIP TO 1234"));
    EXPECT_EQ(dialog.Label6->text(), QStringLiteral("Vendor not on file"));
    ASSERT_EQ(dialog.Combo1->count(), 2);
    EXPECT_EQ(dialog.Combo1->itemText(0), QStringLiteral("Select a Carrier"));
    dialog.Combo1->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so the test
    // emits it.
    emit dialog.Combo1->activated(1);
    EXPECT_EQ(dialog.Text3->text(), QStringLiteral("FAST FREIGHT"));
    // The combo's current index is still 1 here, so the slot has to go by the index in the signal.
    // Index 0 is the prompt and empties the carrier text.
    emit dialog.Combo1->activated(0);
    EXPECT_EQ(dialog.Text3->text(), QString());

    // Setting the text is enough to run the check, with no key typed. The box is emptied after the
    // refusal, and that second change must not raise another message.
    dialog.Text5->setText(QStringLiteral("."));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please enter numeric data only."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Data"));
    EXPECT_EQ(dialog.Text5->text(), QString());

    dialog.Text5->setText(QStringLiteral("12"));
    EXPECT_EQ(dialog.Label6->text(), QStringLiteral("ACME SUPPLY"));
    dialog.Text7->clear();
    dialog.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Delivery Charge"));
    // A refused press leaves no result, so the caller cannot pick up a half-checked header.
    EXPECT_FALSE(dialog.result());
    dialog.Text7->setText(QStringLiteral("2.50"));
    dialog.Command1->click();
    ASSERT_TRUE(dialog.result());
    EXPECT_EQ(dialog.result()->BillTo_Vendor, 12);
    EXPECT_DOUBLE_EQ(dialog.result()->PO_DeliveryCharge, 2.5);
}

} // namespace
} // namespace kx
