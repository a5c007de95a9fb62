// The customer screen's "Billing/Delivery Information" page.

#include "customers/ui/CustMainBillingPage.h"

#include "customers/ui/CustMain.h"

#include "admin/permissions.h"
#include "admin/ui/form_permissions.h"
#include "common/text.h"
#include "common/ui/alphaPrompt.h"
#include "common/ui/dialog_support.h"
#include "customers/customer_delete.h"
#include "customers/customer_lookup.h"
#include "customers/customer_record.h"
#include "customers/field_rules.h"
#include "customers/ui/C_Lookup.h"
#include "customers/ui/C_Lookupn.h"
#include "customers/ui/Sel_Lookup.h"
#include "customers/ui/customer_file_hold.h"
#include "customers/ui/frmCustAdd.h"
#include "customers/ui/routeLookup.h"
#include "platform/convert.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::customers
{

// Only the reference and the parent are stored here. The screen's pointers to this page's widgets
// are set by build(), so nothing may use them before it has run.
CustMainBillingPage::CustMainBillingPage(CustMain& screen, QWidget* parent)
    : QWidget(parent), m_screen(screen)
{
}

// Makes the page frame by frame: each group box first, then the boxes, lists and checks with that
// frame as parent, then their places in its grid. Qt's parent chain owns the widgets; the pointers
// written into m_screen only refer to them. Writing the private ones, such as m_taxSelect, works
// because CustMain names this class a friend. Run it once: a second run would aim the screen's
// pointers at new widgets while the old ones still exist.
void CustMainBillingPage::build()
{
    auto* layout = new QGridLayout(this);

    m_screen.Frame1 = named(new QGroupBox(this), "Frame1");
    auto* g1 = new QGridLayout(m_screen.Frame1);
    m_screen.Combo1 = named(new QComboBox(m_screen.Frame1), "Combo1");
    // The one list on this page made editable here, so it accepts text that is not among its
    // entries. The others keep QComboBox's default and can only be picked from.
    m_screen.Combo1->setEditable(true);
    // The last argument is the most characters the box takes: 4 lets 9999 in and stops 10000.
    // Where 0 is passed, as for the tax code boxes, the length is open.
    m_screen.C_DaysTilDue = CustMain::box(m_screen.Frame1, "C_DaysTilDue", 4);
    m_screen.Combo3 = named(new QComboBox(m_screen.Frame1), "Combo3");
    m_screen.C_SalesTaxCode = CustMain::box(m_screen.Frame1, "C_SalesTaxCode", 0);
    m_screen.C_SalesTaxCode->setReadOnly(true);
    m_screen.Combo6 = named(new QComboBox(m_screen.Frame1), "Combo6");
    m_screen.Text17 = CustMain::box(m_screen.Frame1, "Text17", 0);
    m_screen.Text17->setReadOnly(true);
    m_screen.Combo7 = named(new QComboBox(m_screen.Frame1), "Combo7");
    m_screen.Text18 = CustMain::box(m_screen.Frame1, "Text18", 0);
    m_screen.Text18->setReadOnly(true);
    // The codes beside the tax lists are display only: the lists write them, so they take no caret.
    for (QLineEdit* e : {m_screen.C_SalesTaxCode, m_screen.Text17, m_screen.Text18}) {
        e->setMaximumWidth(50);
        // These settings hold back the user only. setText() from code still works on a read-only,
        // disabled box, which is what lets the lists fill it.
        e->setFocusPolicy(Qt::NoFocus);
        e->setEnabled(false);
    }
    m_screen.Text20 = CustMain::hiddenBox(m_screen.Frame1, "Text20");
    m_screen.Text21 = CustMain::hiddenBox(m_screen.Frame1, "Text21");
    m_screen.Combo8 = named(new QComboBox(m_screen.Frame1), "Combo8");
    // The order fixes the indexes: S is 0, A is 1, N is 2. Check the kind of this list's
    // ListBinding before reordering, because a list bound by position depends on it. Adding to an
    // empty list also selects its first entry, so this one starts at S, not blank.
    m_screen.Combo8->addItems({QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("N")});
    m_screen.m_taxSelect = new QLineEdit(m_screen.Frame1);
    // It gets no cell in the grid, so it has to be hidden; otherwise it would appear in the
    // frame's top left corner, over the other widgets.
    m_screen.m_taxSelect->hide();
    m_screen.Text1 = CustMain::box(m_screen.Frame1, "Text1", 1);
    m_screen.Text2 = CustMain::box(m_screen.Frame1, "Text2", 3);
    m_screen.Text4 = CustMain::box(m_screen.Frame1, "Text4", 2);
    m_screen.Combo1->setMinimumWidth(140);
    for (QLineEdit* e : {m_screen.C_DaysTilDue, m_screen.Text1, m_screen.Text2, m_screen.Text4})
        e->setMaximumWidth(60);
    // r is the current grid row. The last widget of each row passes r++, so it still lands in that
    // row and the next one starts below: C_DaysTilDue goes to row 0 and leaves r at 1. A widget
    // added to a row must come before that r++.
    int r = 0;
    g1->addWidget(CustMain::caption(m_screen.Frame1, "Terms:"), r, 0, Qt::AlignRight);
    g1->addWidget(m_screen.Combo1, r, 1);
    g1->addWidget(CustMain::caption(m_screen.Frame1, "Days Until Due:"), r, 2, Qt::AlignRight);
    g1->addWidget(m_screen.C_DaysTilDue, r++, 3);
    g1->addWidget(CustMain::caption(m_screen.Frame1, "Tax Code (State):"), r, 0, Qt::AlignRight);
    // One row high and two columns wide: the list covers columns 1 and 2, which leaves column 3
    // for its code box, in line with the boxes of the other rows.
    g1->addWidget(m_screen.Combo3, r, 1, 1, 2);
    g1->addWidget(m_screen.C_SalesTaxCode, r++, 3);
    g1->addWidget(CustMain::caption(m_screen.Frame1, "Tax Code (County):"), r, 0, Qt::AlignRight);
    g1->addWidget(m_screen.Combo6, r, 1, 1, 2);
    g1->addWidget(m_screen.Text17, r++, 3);
    g1->addWidget(CustMain::caption(m_screen.Frame1, "Tax Code (City):"), r, 0, Qt::AlignRight);
    g1->addWidget(m_screen.Combo7, r, 1, 1, 2);
    g1->addWidget(m_screen.Text18, r++, 3);
    g1->addWidget(CustMain::caption(m_screen.Frame1, "Sales Tax Status:"), r, 0, Qt::AlignRight);
    g1->addWidget(m_screen.Combo8, r, 1);
    g1->addWidget(CustMain::caption(m_screen.Frame1, "Subclass Level:"), r, 2, Qt::AlignRight);
    g1->addWidget(m_screen.Text1, r++, 3);
    g1->addWidget(CustMain::caption(m_screen.Frame1, "Status:"), r, 0, Qt::AlignRight);
    g1->addWidget(m_screen.Text2, r, 1);
    g1->addWidget(CustMain::caption(m_screen.Frame1, "Statement Code:"), r, 2, Qt::AlignRight);
    g1->addWidget(m_screen.Text4, r++, 3);
    layout->addWidget(m_screen.Frame1, 0, 0);

    m_screen.Frame3 = named(new QGroupBox(QStringLiteral("Route Information"), this), "Frame3");
    auto* g3 = new QGridLayout(m_screen.Frame3);
    // The headings take row 0, so route i sits in row i + 1. Column 0 is left free for the route
    // numbers.
    g3->addWidget(CustMain::caption(m_screen.Frame3, "Truck:"), 0, 1);
    g3->addWidget(CustMain::caption(m_screen.Frame3, "Stop:"), 0, 2);
    m_screen.C_Truck = CustMain::box(m_screen.Frame3, "C_Truck", 6);
    m_screen.C_Stop = CustMain::box(m_screen.Frame3, "C_Stop", 3);
    m_screen.Text9 = CustMain::box(m_screen.Frame3, "Text9", 6);
    m_screen.Text8 = CustMain::box(m_screen.Frame3, "Text8", 3);
    m_screen.Text10 = CustMain::box(m_screen.Frame3, "Text10", 6);
    m_screen.Text11 = CustMain::box(m_screen.Frame3, "Text11", 3);
    m_screen.Text12 = CustMain::box(m_screen.Frame3, "Text12", 6);
    m_screen.Text13 = CustMain::box(m_screen.Frame3, "Text13", 3);
    m_screen.Text14 = CustMain::box(m_screen.Frame3, "Text14", 6);
    m_screen.Text15 = CustMain::box(m_screen.Frame3, "Text15", 3);
    // Each pair is truck, then stop, and its place sets the route's row and button. The box names
    // do not follow that order: in the second pair Text9 is the truck and Text8 the stop. The
    // pointers are copied, so all ten boxes must exist by now.
    const std::array<std::pair<QLineEdit*, QLineEdit*>, 5> routes{{{m_screen.C_Truck, m_screen.C_Stop},
                                                                   {m_screen.Text9, m_screen.Text8},
                                                                   {m_screen.Text10, m_screen.Text11},
                                                                   {m_screen.Text12, m_screen.Text13},
                                                                   {m_screen.Text14, m_screen.Text15}}};
    // The bound must match both the routes array and the size of routeSelect in CustMain.
    for (int i = 0; i < 5; ++i) {
        // Pads to two digits with a zero: i = 0 gives 01 and i = 4 gives 05.
        g3->addWidget(new QLabel(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), m_screen.Frame3),
                      i + 1, 0);
        g3->addWidget(routes[i].first, i + 1, 1);
        g3->addWidget(routes[i].second, i + 1, 2);
        // The button index counts from 0 while the label counts from 1, so the button beside 03 is
        // routeSelect[2].
        m_screen.routeSelect[i] = named(new QPushButton(QStringLiteral("Select"), m_screen.Frame3),
                                        QStringLiteral("routeSelect_%1").arg(i));
        g3->addWidget(m_screen.routeSelect[i], i + 1, 3);
    }
    layout->addWidget(m_screen.Frame3, 0, 1);

    m_screen.Frame4 = named(new QGroupBox(this), "Frame4");
    auto* g4 = new QGridLayout(m_screen.Frame4);
    m_screen.Text5 = CustMain::box(m_screen.Frame4, "Text5", 6);
    m_screen.Text7 = CustMain::box(m_screen.Frame4, "Text7", 6);
    m_screen.paLookup = named(new QPushButton(QStringLiteral("Lookup"), m_screen.Frame4), "paLookup");
    // An explicit hide() outlasts the showing of the page. The button keeps its grid cell, so a
    // later show() is enough to bring it up in place.
    m_screen.paLookup->hide();
    m_screen.Combo5 = named(new QComboBox(m_screen.Frame4), "Combo5");
    m_screen.Text6 = CustMain::hiddenBox(m_screen.Frame4, "Text6");
    m_screen.Combo4 = named(new QComboBox(m_screen.Frame4), "Combo4");
    m_screen.m_invoiceFormat = new QLineEdit(m_screen.Frame4);
    m_screen.m_invoiceFormat->hide();
    m_screen.Text19 = CustMain::box(m_screen.Frame4, "Text19", 6);
    m_screen.lblElectronicFormat =
        named(CustMain::caption(m_screen.Frame4, "Electronic Invoice Format:"), "lblElectronicFormat");
    // Only slot 0 is filled here. Slots 1 to 5 are left untouched, so a loop over the whole array
    // cannot rely on this page alone.
    m_screen.Check1[0] = named(new QCheckBox(QStringLiteral(" Case Discounts"), m_screen.Frame4), "Check1_0");
    m_screen.Check2 = named(new QCheckBox(QStringLiteral("Contract Price Only"), m_screen.Frame4), "Check2");
    // Neither this check nor Check3 gets a cell in the grid below. Unlike paLookup or Check10,
    // they would need one before being shown.
    m_screen.Check2->hide();
    m_screen.Label19 =
        named(new QLabel(QStringLiteral("* Contract Items Only *"), m_screen.Frame4), "Label19");
    m_screen.Check3 = named(new QCheckBox(QStringLiteral("Use Net Cost"), m_screen.Frame4), "Check3");
    m_screen.Check3->hide();
    m_screen.Check4 = named(new QCheckBox(QStringLiteral(" Cash Customer"), m_screen.Frame4), "Check4");
    m_screen.Check5 = named(new QCheckBox(QStringLiteral(" Finance Charges"), m_screen.Frame4), "Check5");
    m_screen.Check6 = named(new QCheckBox(QStringLiteral("Delivery Charges"), m_screen.Frame4), "Check6");
    m_screen.Text29 = CustMain::box(m_screen.Frame4, "Text29", 6);
    m_screen.Check7 =
        named(new QCheckBox(QStringLiteral("Accepts Promotions (MSA)"), m_screen.Frame4), "Check7");
    m_screen.C_AcceptsPromo = CustMain::hiddenBox(m_screen.Frame4, "C_AcceptsPromo");
    m_screen.Check9 = named(new QCheckBox(QStringLiteral("No Substitutions"), m_screen.Frame4), "Check9");
    m_screen.Check10 = named(new QCheckBox(QStringLiteral("Service Charge"), m_screen.Frame4), "Check10");
    m_screen.Check10->hide();
    m_screen.Combo12 = named(new QComboBox(m_screen.Frame4), "Combo12");
    // Entries 0 to 6 make index and text agree: index 3 reads 3.
    for (int i = 0; i <= 6; ++i)
        m_screen.Combo12->addItem(QString::number(i));
    m_screen.m_priceLevel = new QLineEdit(m_screen.Frame4);
    m_screen.m_priceLevel->hide();
    m_screen.lblPriceLevel =
        named(CustMain::caption(m_screen.Frame4, "Default Price Level:"), "lblPriceLevel");
    // The caption and its list are hidden separately, so whatever shows one must show the other
    // too.
    m_screen.lblPriceLevel->hide();
    m_screen.Combo12->hide();
    // The tax and terms frame left r at 6; this grid counts from its own top again.
    r = 0;
    g4->addWidget(CustMain::caption(m_screen.Frame4, "Chain Account Number:"), r, 0, Qt::AlignRight);
    g4->addWidget(m_screen.Text5, r++, 1);
    g4->addWidget(CustMain::caption(m_screen.Frame4, "Pricing Account Number:"), r, 0, Qt::AlignRight);
    // No r++ yet, because the lookup button shares this row. The button advances it, hidden or
    // not.
    g4->addWidget(m_screen.Text7, r, 1);
    g4->addWidget(m_screen.paLookup, r++, 2);
    g4->addWidget(CustMain::caption(m_screen.Frame4, "Class Of Trade:"), r, 0, Qt::AlignRight);
    g4->addWidget(m_screen.Combo5, r++, 1, 1, 2);
    g4->addWidget(CustMain::caption(m_screen.Frame4, "Invoice Format:"), r, 0, Qt::AlignRight);
    g4->addWidget(m_screen.Combo4, r++, 1);
    g4->addWidget(m_screen.lblElectronicFormat, r, 0, Qt::AlignRight);
    g4->addWidget(m_screen.Text19, r++, 1);
    g4->addWidget(m_screen.lblPriceLevel, r, 0, Qt::AlignRight);
    g4->addWidget(m_screen.Combo12, r++, 1);
    g4->addWidget(m_screen.Check1[0], r, 0);
    g4->addWidget(m_screen.Check4, r++, 1);
    g4->addWidget(m_screen.Check5, r, 0);
    g4->addWidget(m_screen.Check9, r++, 1);
    g4->addWidget(m_screen.Check6, r, 0);
    g4->addWidget(m_screen.Text29, r++, 1);
    g4->addWidget(m_screen.Check7, r, 0);
    g4->addWidget(m_screen.Check10, r++, 1);
    g4->addWidget(m_screen.Label19, r++, 0, 1, 2);
    layout->addWidget(m_screen.Frame4, 1, 0);

    auto* right = new QVBoxLayout;
    m_screen.Frame8 =
        named(new QGroupBox(QStringLiteral("Hours of Operation / Delivery Hours"), this), "Frame8");
    auto* g8 = new QHBoxLayout(m_screen.Frame8);
    m_screen.Combo10 = named(new QComboBox(m_screen.Frame8), "Combo10");
    m_screen.Combo11 = named(new QComboBox(m_screen.Frame8), "Combo11");
    // Both lists are filled from hourList(), so the two ends of the span offer the same hours.
    // Each starts on its first entry.
    m_screen.Combo10->addItems(hourList());
    m_screen.Combo11->addItems(hourList());
    m_screen.Text32 = CustMain::hiddenBox(m_screen.Frame8, "Text32");
    m_screen.Text33 = CustMain::hiddenBox(m_screen.Frame8, "Text33");
    g8->addWidget(m_screen.Combo10);
    g8->addWidget(CustMain::caption(m_screen.Frame8, "To"));
    g8->addWidget(m_screen.Combo11);
    right->addWidget(m_screen.Frame8);
    m_screen.Frame7 = named(new QGroupBox(this), "Frame7");
    auto* g7 = new QHBoxLayout(m_screen.Frame7);
    m_screen.txtRetailRounding = CustMain::box(m_screen.Frame7, "txtRetailRounding", 10);
    g7->addWidget(CustMain::caption(m_screen.Frame7, "Customer Retail Rounding:"));
    g7->addWidget(m_screen.txtRetailRounding);
    // Hiding the frame takes its caption and box along. They are not hidden themselves, so showing
    // the frame brings everything back.
    m_screen.Frame7->hide();
    right->addWidget(m_screen.Frame7);
    // The stretch takes up the spare height, which keeps the frames at the top whether or not
    // Frame7 is visible.
    right->addStretch();
    // The column was made without a parent; adding it here hands it to the page's layout, which
    // then owns it.
    layout->addLayout(right, 1, 1);
}

} // namespace kx::customers
