// The customer screen's "General Information" page.

#include "customers/ui/CustMainGeneralPage.h"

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

CustMainGeneralPage::CustMainGeneralPage(CustMain& screen, QWidget* parent)
    : QWidget(parent), m_screen(screen)
{
}

// Builds two group boxes and a button row and stores the pointers to the input widgets in the
// screen, so the screen's members for this page are set only once this has run. It must run once:
// a widget accepts a single layout, and a second call would overwrite the pointers to the first
// widgets. No customer data is filled in and no signal is connected here. The widgets belong to
// their Qt parents and are deleted with them.
void CustMainGeneralPage::build()
{
    // Chooses the larger of two numbers passed to CustMain::box: 50 instead of 30 for the name,
    // and 40 instead of 25 for the c/o name, address and city. The other boxes take the same
    // number either way. The setting is read once, so a later change does not reach a page already
    // built.
    const bool wide = m_screen.m_session.settings.longTextFields;
    auto* layout = new QVBoxLayout(this);

    m_screen.Frame2 = named(new QGroupBox(this), "Frame2");
    auto* g2 = new QGridLayout(m_screen.Frame2);
    m_screen.C_Number = CustMain::box(m_screen.Frame2, "C_Number", 0);
    // Read-only stops typing only; code can still put a number here with setText.
    m_screen.C_Number->setReadOnly(true);
    m_screen.C_Number->setMaximumWidth(90);
    m_screen.C_NAME = CustMain::box(m_screen.Frame2, "C_NAME", wide ? 50 : 30);
    m_screen.C_CoName = CustMain::box(m_screen.Frame2, "C_CoName", wide ? 40 : 25);
    m_screen.C_Address = CustMain::box(m_screen.Frame2, "C_Address", wide ? 40 : 25);
    m_screen.C_City = CustMain::box(m_screen.Frame2, "C_City", wide ? 40 : 25);
    m_screen.C_State = CustMain::box(m_screen.Frame2, "C_State", 2);
    m_screen.C_State->setMaximumWidth(40);
    m_screen.C_Zip = CustMain::box(m_screen.Frame2, "C_Zip", 10);
    m_screen.C_Zip->setMaximumWidth(100);
    m_screen.Combo2 = named(new QComboBox(m_screen.Frame2), "Combo2");
    // Made next to Combo2 but given no place in the grid: the Salesperson row holds only the combo
    // box.
    m_screen.C_Salesman = CustMain::hiddenBox(m_screen.Frame2, "C_Salesman");
    m_screen.Check8 = named(new QCheckBox(QStringLiteral("Inactive"), m_screen.Frame2), "Check8");
    g2->addWidget(CustMain::caption(m_screen.Frame2, "Number:"), 0, 0, Qt::AlignRight);
    // The number box and the check box share columns 1 to 3 through a row layout of their own; the
    // stretch between them keeps Inactive at the right edge.
    auto* numberLine = new QHBoxLayout;
    numberLine->addWidget(m_screen.C_Number);
    numberLine->addStretch();
    numberLine->addWidget(m_screen.Check8);
    g2->addLayout(numberLine, 0, 1, 1, 3);
    g2->addWidget(CustMain::caption(m_screen.Frame2, "Name:"), 1, 0, Qt::AlignRight);
    g2->addWidget(m_screen.C_NAME, 1, 1, 1, 3);
    g2->addWidget(CustMain::caption(m_screen.Frame2, "c/o Name:"), 2, 0, Qt::AlignRight);
    g2->addWidget(m_screen.C_CoName, 2, 1, 1, 3);
    g2->addWidget(CustMain::caption(m_screen.Frame2, "Primary Address:"), 3, 0, Qt::AlignRight);
    g2->addWidget(m_screen.C_Address, 3, 1, 1, 3);
    g2->addWidget(CustMain::caption(m_screen.Frame2, "City/State/Zip:"), 4, 0, Qt::AlignRight);
    // City, state and zip take one column each, which is why the other rows of this grid span
    // three.
    g2->addWidget(m_screen.C_City, 4, 1);
    g2->addWidget(m_screen.C_State, 4, 2);
    g2->addWidget(m_screen.C_Zip, 4, 3);
    g2->addWidget(CustMain::caption(m_screen.Frame2, "Salesperson:"), 5, 0, Qt::AlignRight);
    g2->addWidget(m_screen.Combo2, 5, 1, 1, 3);
    layout->addWidget(m_screen.Frame2);

    m_screen.Frame6 = named(new QGroupBox(this), "Frame6");
    auto* g6 = new QGridLayout(m_screen.Frame6);
    m_screen.C_Phone = CustMain::box(m_screen.Frame6, "C_Phone", 12);
    m_screen.C_Fax = CustMain::box(m_screen.Frame6, "C_Fax", 12);
    m_screen.Text34 = CustMain::box(m_screen.Frame6, "Text34", 12);
    m_screen.Text31 = CustMain::box(m_screen.Frame6, "Text31", 11);
    m_screen.Text16 = CustMain::box(m_screen.Frame6, "Text16", 0);
    m_screen.Text3 = named(new QPlainTextEdit(m_screen.Frame6), "Text3");
    // With the height capped just below, longer notes have to be scrolled, so the bar is shown at
    // all times.
    m_screen.Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_screen.Text3->setMaximumHeight(70);
    m_screen.C_SalesTaxNumber = CustMain::box(m_screen.Frame6, "C_SalesTaxNumber", 20);
    m_screen.Text23 = CustMain::box(m_screen.Frame6, "Text23", 0);
    m_screen.C_CigtLicenseNumber = CustMain::box(m_screen.Frame6, "C_CigtLicenseNumber", 20);
    m_screen.Text24 = CustMain::box(m_screen.Frame6, "Text24", 0);
    m_screen.Text26 = CustMain::box(m_screen.Frame6, "Text26", 20);
    m_screen.Text27 = CustMain::box(m_screen.Frame6, "Text27", 0);
    m_screen.Text25 = CustMain::box(m_screen.Frame6, "Text25", 10);
    m_screen.Text28 = CustMain::box(m_screen.Frame6, "Text28", 100);
    m_screen.Text30 = CustMain::box(m_screen.Frame6, "Text30", 80);
    m_screen.Combo9 = named(new QComboBox(m_screen.Frame6), "Combo9");
    // The first item added to an empty combo box becomes the current one, so ZZ is selected until
    // something else sets it.
    m_screen.Combo9->addItems({QStringLiteral("ZZ"), QStringLiteral("08")});
    // Has no object name, so it can be reached through the member but not with findChild by name.
    // It has a parent but no grid cell, and hiding it keeps it from appearing in the frame's
    // corner.
    m_screen.m_storeIdq = new QLineEdit(m_screen.Frame6);
    m_screen.m_storeIdq->hide();
    m_screen.Text22 = CustMain::hiddenBox(m_screen.Frame6, "Text22");
    // These two captions are named and kept in the screen, so code outside this method can reach
    // them; the other captions are left to their parent alone.
    m_screen.lblSalesTaxNumber =
        named(CustMain::caption(m_screen.Frame6, "Sales Tax #:"), "lblSalesTaxNumber");
    m_screen.lblIdq = named(CustMain::caption(m_screen.Frame6, "IDQ:"), "lblIdq");
    // The next free row. The last widget of each line uses r++, so the order of these calls is the
    // layout: phone and fax share row 0, mobile and FEIN / SSN row 1, credit limit and password
    // row 2. A line inserted between them must also end with r++, or the next line lands on the
    // same cells.
    int r = 0;
    g6->addWidget(CustMain::caption(m_screen.Frame6, "Phone:"), r, 0, Qt::AlignRight);
    g6->addWidget(m_screen.C_Phone, r, 1);
    g6->addWidget(CustMain::caption(m_screen.Frame6, "Fax:"), r, 2, Qt::AlignRight);
    g6->addWidget(m_screen.C_Fax, r++, 3);
    g6->addWidget(CustMain::caption(m_screen.Frame6, "Mobile:"), r, 0, Qt::AlignRight);
    g6->addWidget(m_screen.Text34, r, 1);
    g6->addWidget(CustMain::caption(m_screen.Frame6, "FEIN / SSN:"), r, 2, Qt::AlignRight);
    g6->addWidget(m_screen.Text31, r++, 3);
    g6->addWidget(CustMain::caption(m_screen.Frame6, "Credit Limit:"), r, 0, Qt::AlignRight);
    g6->addWidget(m_screen.Text16, r, 1);
    g6->addWidget(CustMain::caption(m_screen.Frame6, "ALT Lookup / Password"), r, 2, Qt::AlignRight);
    g6->addWidget(m_screen.Text25, r++, 3);
    // A heading alone on row 3, above Text23, Text24 and Text27, which fill column 3 of the three
    // tax and license rows that follow.
    g6->addWidget(CustMain::caption(m_screen.Frame6, "Expiration"), r++, 3);
    g6->addWidget(m_screen.lblSalesTaxNumber, r, 0, Qt::AlignRight);
    g6->addWidget(m_screen.C_SalesTaxNumber, r, 1, 1, 2);
    g6->addWidget(m_screen.Text23, r++, 3);
    g6->addWidget(CustMain::caption(m_screen.Frame6, "Cigt License #:"), r, 0, Qt::AlignRight);
    g6->addWidget(m_screen.C_CigtLicenseNumber, r, 1, 1, 2);
    g6->addWidget(m_screen.Text24, r++, 3);
    g6->addWidget(CustMain::caption(m_screen.Frame6, "Other License #:"), r, 0, Qt::AlignRight);
    g6->addWidget(m_screen.Text26, r, 1, 1, 2);
    g6->addWidget(m_screen.Text27, r++, 3);
    g6->addWidget(CustMain::caption(m_screen.Frame6, "Email:"), r, 0, Qt::AlignRight);
    g6->addWidget(m_screen.Text28, r++, 1, 1, 3);
    g6->addWidget(CustMain::caption(m_screen.Frame6, "Store ID:"), r, 0, Qt::AlignRight);
    g6->addWidget(m_screen.Text30, r, 1, 1, 2);
    // The IDQ caption and its combo box share column 3, so the store ID can span two columns like
    // the license numbers above.
    auto* idq = new QHBoxLayout;
    idq->addWidget(m_screen.lblIdq);
    idq->addWidget(m_screen.Combo9);
    g6->addLayout(idq, r++, 3);
    // Aligned to the top because the notes box beside it is several lines high.
    g6->addWidget(CustMain::caption(m_screen.Frame6, "Notes:"), r, 0, Qt::AlignRight | Qt::AlignTop);
    g6->addWidget(m_screen.Text3, r++, 1, 1, 3);

    m_screen.Frame9 =
        named(new QGroupBox(QStringLiteral("MEDIA TYPES ALLOWED ('POS' Mode)"), m_screen.Frame6), "Frame9");
    auto* g9 = new QHBoxLayout(m_screen.Frame9);
    // Entry 0 is a placeholder, so that an entry's index equals its number in Check1 and in the
    // object name. The loop must not reach it.
    const char* media[] = {nullptr, "CHECK", "CREDIT CARD", "DEBIT CARD / OTHER", "HOUSE CHARGE", "CASH"};
    // The list gives the order on screen, not the numbering: CASH comes first but stays Check1[5],
    // named Check1_5, and CHECK follows as Check1[1]. Reordering the list moves the boxes without
    // changing which medium an index means.
    for (int i : {5, 1, 2, 3, 4}) {
        m_screen.Check1[i] = named(new QCheckBox(QString::fromLatin1(media[i]), m_screen.Frame9),
                                   QStringLiteral("Check1_%1").arg(i));
        g9->addWidget(m_screen.Check1[i]);
    }
    // A hidden widget takes no room in the grid, so the page closes up until the frame is shown.
    // Its check boxes exist all the same and can be read or set.
    m_screen.Frame9->hide();
    g6->addWidget(m_screen.Frame9, r++, 0, 1, 4);
    layout->addWidget(m_screen.Frame6);

    auto* buttons = new QHBoxLayout;
    // One button with two captions: the setting picks the words when the page is built, and the
    // member and object name are Command2 in both cases.
    m_screen.Command2 = named(new QPushButton(m_screen.m_session.settings.taxableCategories
                                                  ? QStringLiteral("Taxable Categories")
                                                  : QStringLiteral("Category Exclusions"),
                                              this),
                              "Command2");
    m_screen.Command3 = named(new QPushButton(QStringLiteral("Vendor Exclusions"), this), "Command3");
    m_screen.Command4 = named(new QPushButton(QStringLiteral("Media Exclusions (POS)"), this), "Command4");
    buttons->addWidget(m_screen.Command2);
    buttons->addWidget(m_screen.Command3);
    buttons->addWidget(m_screen.Command4);
    // Takes up the spare width, so the three buttons stay together at the left.
    buttons->addStretch();
    layout->addLayout(buttons);
}

} // namespace kx::customers
