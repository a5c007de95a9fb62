// The item screen's "Pricing and Promotional" page: its frames. What the cost and price boxes do lives
// with the screen (item_pricing_page.cpp), as the menu entries that drive them are the screen's.

#include "items/ui/InvMaintPricingPage.h"

#include "items/ui/InvMaint.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::items
{

// Only the reference is kept, so the page is empty until build() runs, and the screen has to
// outlive the page.
InvMaintPricingPage::InvMaintPricingPage(InvMaint& screen) : m_screen(screen) {}

// Widgets are stored through m_screen, so screen code that uses these pointers has to run after
// this call. It is meant to run once: a second run would make new widgets, overwrite the pointers
// to the first ones and find that the page already has a layout.
void InvMaintPricingPage::build()
{
    m_screen.fraPricing = m_screen.frame("fraPricing", "Pricing");
    m_screen.addBox(m_screen.fraPricing, "BaseCost", "Base Cost:", 12);
    // The caption is found by its object name, "lbl" plus the field name, anywhere below the
    // screen. The frame therefore has to hang under the screen by now, and a changed field name in
    // addBox needs the same change here, or findChild returns null.
    m_screen.lblBaseCost = m_screen.findChild<QLabel*>(QStringLiteral("lblBaseCost"));
    m_screen.addBox(m_screen.fraPricing, "NetCost", "Net Cost:", 12);
    m_screen.lblNetCost = m_screen.findChild<QLabel*>(QStringLiteral("lblNetCost"));
    m_screen.addBox(m_screen.fraPricing, "Invoice_Cost", "MFG Invoice Cost:", 12);
    m_screen.addBox(m_screen.fraPricing, "AvgCost", "AVG Cost:", 12)->setReadOnly(true);
    m_screen.lblAvgCost = m_screen.findChild<QLabel*>(QStringLiteral("lblAvgCost"));
    // The box and its caption start hidden as a pair, so code that shows one has to show the other
    // too.
    m_screen.box(QStringLiteral("AvgCost"))->hide();
    m_screen.lblAvgCost->hide();
    // Level i belongs to field "Price" plus i and to array slot i - 1: level 1 fills
    // percentMarks[0] and profitLabels[0], level 6 fills slot 5.
    for (int i = 1; i <= 6; ++i) {
        // Each price level with its "%" mark and its profit percentage.
        const QByteArray f = "Price" + QByteArray::number(i);
        const QByteArray caption = "Price " + QByteArray::number(i) + ":";
        // Box, mark and profit label go into one container because place() is given a single
        // widget to stand beside the caption.
        auto* level = new QWidget(m_screen.fraPricing);
        auto* ll = new QHBoxLayout(level);
        ll->setContentsMargins(0, 0, 0, 0);
        QLineEdit* price = m_screen.bindBox(level, f.constData(), 12);
        // The left half's boxes share their column with the costs and get squeezed first when the
        // screen is made to fit: every price box keeps room for a price such as 9,999.99.
        price->setMinimumWidth(price->fontMetrics().horizontalAdvance(QStringLiteral("9,999.99")) + 12);
        ll->addWidget(price);
        m_screen.percentMarks[i - 1] =
            named(new QLabel(QStringLiteral("%"), level), QStringLiteral("lblPct%1").arg(i));
        // A hidden widget takes no room in the layout, so while the mark is hidden the profit
        // label stands right beside the price.
        m_screen.percentMarks[i - 1]->hide();
        ll->addWidget(m_screen.percentMarks[i - 1]);
        // The label names do not run in sequence, so they come from a table: level 1 is Label20,
        // level 4 is Label30 and level 6 is Label37.
        static const char* const profitNames[] = {"Label20", "Label28", "Label29",
                                                  "Label30", "Label36", "Label37"};
        m_screen.profitLabels[i - 1] = named(new QLabel(level), profitNames[i - 1]);
        // The label starts without text, and the minimum width reserves its room so that the row
        // does not shift when a percentage is filled in.
        m_screen.profitLabels[i - 1]->setMinimumWidth(70);
        ll->addWidget(m_screen.profitLabels[i - 1]);
        InvMaint::place(m_screen.fraPricing,
                        named(new QLabel(QString::fromLatin1(caption), m_screen.fraPricing),
                              QString::fromLatin1("lbl" + f)),
                        level);
    }
    m_screen.addBox(m_screen.fraPricing, "Retail1", "Retails 1,2,3", 12);
    m_screen.addBox(m_screen.fraPricing, "Retail2", "Retail 2:", 12);
    m_screen.addBox(m_screen.fraPricing, "Retail3", "Retail 3:", 12);
    {
        // The upcharge (left) and the fixed unit price (right) share one caption.
        auto* pair = new QWidget(m_screen.fraPricing);
        auto* pl = new QHBoxLayout(pair);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(m_screen.bindBox(pair, "Unit_Upcharge", 12));
        pl->addWidget(m_screen.bindBox(pair, "Unit_Price", 12));
        // The caption is named after the left box only. A search for a caption by the right box's
        // field, lblUnit_Price, finds nothing made here.
        InvMaint::place(
            m_screen.fraPricing,
            named(new QLabel(QStringLiteral("Upcharge/Price:"), m_screen.fraPricing), "lblUnit_Upcharge"),
            pair);
    }
    m_screen.addBox(m_screen.fraPricing, "DepositAmount", "Deposit Amt:", 12);
    m_screen.lblLastPriceChange =
        named(new QLabel(QStringLiteral("Last Price Chg:"), m_screen.fraPricing), "lblLastPriceChange");
    // A null caption gives the widget a place with no label beside it, as for the buttons further
    // down.
    InvMaint::place(m_screen.fraPricing, nullptr, m_screen.lblLastPriceChange);
    m_screen.cmdSetPrices =
        named(new QPushButton(QStringLiteral("Set Prices"), m_screen.fraPricing), "cmdSetPrices");
    InvMaint::place(m_screen.fraPricing, nullptr, m_screen.cmdSetPrices);

    m_screen.fraMarkup = m_screen.frame("fraMarkup", "Markup from cost");
    // The markup fields carry a two-digit level number: i = 1 gives P01MU and P01PCT, i = 6 gives
    // P06MU and P06PCT. The caption keeps the plain number.
    for (int i = 1; i <= 6; ++i) {
        const QByteArray n = QByteArray::number(i).rightJustified(2, '0');
        const QByteArray caption = "Markup " + QByteArray::number(i) + ":";
        // The joined name is a temporary, so the pointer passed here is valid only until the call
        // ends.
        m_screen.addBox(m_screen.fraMarkup, ("P" + n + "MU").constData(), caption.constData(), 10);
        m_screen.addCheck(m_screen.fraMarkup, ("P" + n + "PCT").constData(), "%");
    }
    m_screen.cmdSetMarkupPrices =
        named(new QPushButton(QStringLiteral("Set Prices"), m_screen.fraMarkup), "cmdSetMarkupPrices");
    InvMaint::place(m_screen.fraMarkup, nullptr, m_screen.cmdSetMarkupPrices);
    m_screen.fraMarkup->hide();

    m_screen.Frame1 = m_screen.frame("Frame1", "Cigarette / OTP Information");
    m_screen.cboPremDisc =
        m_screen.addList(m_screen.Frame1, "cboPremDisc", "Cig_PremDisc_Code",
                         "Premium(P)/Discount(D):", {QStringLiteral("P"), QStringLiteral("D")}, false);
    m_screen.cboCigPack = m_screen.addList(
        m_screen.Frame1, "cboCigPack", "Cig_Pack",
        "Pack (10,20,25):", {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("25")}, false);
    m_screen.addBox(m_screen.Frame1, "Cig_Sticks", "Stick Count:", 6);
    // This list gets no field and no entries of its own. The code behind it sits in the hidden
    // cig_total box below, and cigGroupChanged() carries that code over to the list.
    m_screen.cboCigTotal =
        m_screen.addList(m_screen.Frame1, "cboCigTotal", nullptr, "Cigarette Invoice Totals:", {}, false);
    // The box has no caption and stays hidden, but it must exist because cigGroupChanged() reads
    // the code from it.
    m_screen.addBox(m_screen.Frame1, "cig_total", nullptr, 2)->hide();
    m_screen.addBox(m_screen.Frame1, "SpecialTaxUnits", "Special Tax Units:", 6);
    m_screen.addCheck(m_screen.Frame1, "I_Field05", "Cigar Tax");
    m_screen.addBox(m_screen.Frame1, "Cig_Upc_Ref", "UPC Reference Number:", 10);

    m_screen.Frame2 = m_screen.frame("Frame2", "Cigarette / Other Promotion Setup ");
    m_screen.addBox(m_screen.Frame2, "Cig_Promo_Code", "Code", 2)->setReadOnly(true);
    // The promotion's text (its field holds 50 characters) takes a row of its own.
    m_screen.lblPromotion = InvMaint::wholeTextLabel(m_screen.Frame2, "lblPromotion", 50);
    InvMaint::placeWide(m_screen.Frame2, nullptr, m_screen.lblPromotion);
    m_screen.lblMsaPromoCode = named(new QLabel(m_screen.Frame2), "lblMsaPromoCode");
    InvMaint::place(m_screen.Frame2, nullptr, m_screen.lblMsaPromoCode);
    m_screen.chkMsaComponent =
        named(new QCheckBox(QStringLiteral("Component"), m_screen.Frame2), "chkMsaComponent");
    // The check only displays a state, as the user cannot change it while it is disabled.
    m_screen.chkMsaComponent->setEnabled(false);
    InvMaint::place(m_screen.Frame2, nullptr, m_screen.chkMsaComponent);
    m_screen.cmdEditPromotion =
        named(new QPushButton(QStringLiteral("Edit Promotion"), m_screen.Frame2), "cmdEditPromotion");
    InvMaint::place(m_screen.Frame2, nullptr, m_screen.cmdEditPromotion);

    m_screen.Frame4 =
        m_screen.frame("Frame4", "View Price Formulas (Refreshed when 'Set Prices' button clicked)");
    {
        // Names and captions are read by the same index, which is also the slot in formulaLabels.
        // The order is not that of the price levels: Price 4 is slot 4, but Unit Price is slot 5,
        // Retail 1 slot 6, and Price 5 and Price 6 are slots 7 and 8. Code that fills the labels
        // has to use these slots.
        static const char* const names[] = {"Label21", "Label22", "Label23", "Label24", "Label25",
                                            "Label26", "Label27", "Label49", "Label48"};
        static const char* const captions[] = {"Base Cost:",  "Price 1:",  "Price 2:", "Price 3:", "Price 4:",
                                               "Unit Price:", "Retail 1:", "Price 5:", "Price 6:"};
        // The bound has to match the length of both tables and fit formulaLabels.
        for (int i = 0; i < 9; ++i) {
            m_screen.formulaLabels[i] =
                named(new QLabel(QString::fromLatin1(captions[i]), m_screen.Frame4), names[i]);
            InvMaint::place(m_screen.Frame4, nullptr, m_screen.formulaLabels[i]);
        }
    }
    m_screen.Frame4->hide();

    m_screen.Frame5 = m_screen.frame("Frame5", "");
    m_screen.addBox(m_screen.Frame5, "Brand_Family", "Brand Family:", 20);
    m_screen.addBox(m_screen.Frame5, "AltDesc", "ALT Description:", 28);
    m_screen.addBox(m_screen.Frame5, "Item_Message", "Item Message:", 28);
    m_screen.addCheck(m_screen.Frame5, "I_NeverDiscount", "Never Discount (Always Price 1)")->hide();

    m_screen.fraNacs = m_screen.frame("fraNacs", "");
    m_screen.addBox(m_screen.fraNacs, "NACS", "NACS ID:", 6);
    m_screen.cboNacsUnit = m_screen.addList(
        m_screen.fraNacs, "cboNacsUnit", "NACS_Unit",
        "NACS Unit:", {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("E")}, false);
    m_screen.cmdExtDeposit =
        named(new QPushButton(QStringLiteral("Ext Deposit"), m_screen.fraNacs), "cmdExtDeposit");
    m_screen.cmdExtDeposit->hide();
    InvMaint::place(m_screen.fraNacs, nullptr, m_screen.cmdExtDeposit);
    {
        // Adding the frames to this grid moves them from the screen to the page, and frames hidden
        // above stay hidden through the move. The pricing frame spans rows 0 and 1, so the markup
        // frame and Frame1 stack beside it. While the markup frame is hidden its cell takes no
        // room, and Frame1 has that side to itself.
        auto* g = new QGridLayout(this);
        g->addWidget(m_screen.fraPricing, 0, 0, 2, 1);
        g->addWidget(m_screen.fraMarkup, 0, 1);
        g->addWidget(m_screen.Frame1, 1, 1);
        g->addWidget(m_screen.Frame2, 2, 0);
        g->addWidget(m_screen.Frame5, 2, 1);
        g->addWidget(m_screen.Frame4, 3, 0);
        g->addWidget(m_screen.fraNacs, 3, 1);
    }
}

// Works in one direction: the code in the hidden cig_total box decides which entry of cboCigTotal
// is shown, looked up through the screen's cigTotals list. It has to run after the box has
// received its new code, and after build(), which makes both widgets.
void InvMaintPricingPage::cigGroupChanged()
{
    InvMaint::select(m_screen.cboCigTotal, m_screen.m_lists.cigTotals,
                     InvMaint::codeOf(m_screen.box(QStringLiteral("cig_total"))));
}

} // namespace kx::items
