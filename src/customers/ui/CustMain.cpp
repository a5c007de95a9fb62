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

namespace
{
QLineEdit* box(QWidget* parent, const char* name, int limit)
{
    auto* e = named(new QLineEdit(parent), name);
    if (limit > 0) e->setMaxLength(limit);
    return e;
}
QLineEdit* hiddenBox(QWidget* parent, const char* name)
{
    auto* e = box(parent, name, 0);
    e->hide();
    return e;
}
QLabel* caption(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

// The window names of the child windows that other parts of the program register.
const QString kSalesHistory = QStringLiteral("frmCustSales");
const QString kPriceAdjustments = QStringLiteral("CP_Form");
const QString kCategoryExclusions = QStringLiteral("cust_exclusion");
const QString kVendorExclusions = QStringLiteral("cust_vendorExclusions");
const QString kBillTo = QStringLiteral("billTo");
const QString kReports = QStringLiteral("frmCustRept");
const QString kPromotions = QStringLiteral("frmSpecialXC");
const QString kCigtPriceList = QStringLiteral("cigtPriceList");
} // namespace

CustMain::CustMain(Session& session, const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_registry(registry)
{
    setObjectName(QStringLiteral("CustMain"));
    ignoreEscape(*this); // no cancel button: Escape neither closes nor saves
    setWindowTitle(QStringLiteral("Customer Information"));
    build();
    connectControls();
    load();
}

// ---------------------------------------------------------------- building

void CustMain::build()
{
    auto* outer = new QVBoxLayout(this);
    buildMenus();
    outer->setMenuBar(menuBar);

    auto* top = new QHBoxLayout;
    Label1 = named(new QLabel(QStringLiteral("Customer Information"), this), "Label1");
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    Command1 = named(new QPushButton(QStringLiteral("&Main Menu"), this), "Command1");
    buttonSH = named(new QPushButton(QStringLiteral("&Sales History"), this), "buttonSH");
    buttonCP = named(new QPushButton(QStringLiteral("&Price Adjustments"), this), "buttonCP");
    top->addWidget(Label1);
    top->addStretch();
    top->addWidget(buttonSH);
    top->addWidget(buttonCP);
    top->addWidget(Command1);
    outer->addLayout(top);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(buildGeneralPage(), QStringLiteral("&General Information"));
    SSTab1->addTab(buildBillingPage(), QStringLiteral("&Billing/Delivery Information"));
    outer->addWidget(SSTab1);
}

void CustMain::buildMenus()
{
    menuBar = new QMenuBar(this);
    auto menu = [this](QMenu*& m, const char* name, const char* text) {
        m = named(menuBar->addMenu(QString::fromUtf8(text)), name);
        m->menuAction()->setObjectName(QString::fromLatin1(name));
    };
    auto entry = [](QAction*& a, QMenu* m, const char* name, const char* text, QKeySequence key = {}) {
        a = named(m->addAction(QString::fromUtf8(text)), name);
        if (!key.isEmpty()) a->setShortcut(key);
    };
    menu(mnuFile, "mnuFile", "&File");
    entry(mnuFileExit, mnuFile, "mnuFileExit", "&Main Menu");
    menu(mnuEdit, "mnuEdit", "&Edit");
    entry(mnuFindName, mnuEdit, "mnuFindName", "&Find by Name", QKeySequence(Qt::Key_F12));
    entry(mnuFindNumber, mnuEdit, "mnuFindNumber", "Find by &Number", QKeySequence(Qt::Key_F11));
    // The data selections' customer lists, which no selection screen opens yet.
    QAction* selLookup = named(mnuEdit->addAction(QStringLiteral("Customer Lookup List")), "mnuSelLookup");
    QAction* selLookup2 =
        named(mnuEdit->addAction(QStringLiteral("Customer Lookup List 2")), "mnuSelLookup2");
    connect(selLookup, &QAction::triggered, this,
            [this] { trapErrors(m_session.interaction(), [this] { Sel_Lookup::run(m_session, this); }); });
    connect(selLookup2, &QAction::triggered, this,
            [this] { trapErrors(m_session.interaction(), [this] { Sel_Lookup2::run(m_session, this); }); });
    entry(mnuAdd, mnuEdit, "mnuAdd", "&Add New Customer", QKeySequence(Qt::Key_F2));
    entry(mnuDelete, mnuEdit, "mnuDelete", "&Delete This Customer");
    entry(mnuBillTo, mnuEdit, "mnuBillTo", "Bill To Address");
    menu(mnuView, "mnuView", "&View");
    entry(mnuReports, mnuView, "mnuReports", "&Reports");
    entry(mnuPriceList, mnuView, "mnuPriceList", "&Print Customer Price List");
    entry(mnuNoShow, mnuView, "mnuNoShow", "Print 'NO SHOW FOOD SHOW' Order Form");
    entry(mnuEquip, mnuView, "mnuEquip", "Equipment Installed");
    entry(mnuEInvoice, mnuView, "mnuEInvoice", "Send eInvoices");
    entry(mnuCigt, mnuView, "mnuCigt", "Print Cigt Price List (All Customers)");
    menu(mnuOptions, "mnuOptions", "Options");
    entry(mnuPromo, mnuOptions, "mnuPromo", "Customer Item Promotional Pricing");
    entry(mnuLockS, mnuOptions, "mnuLockS", "Key Customer Fields Locked");
    mnuLockS->setCheckable(true);
    entry(mnuRound, mnuOptions, "mnuRound", "Customer Retail Rounding");
    mnuEquip->setEnabled(false);
    mnuEInvoice->setEnabled(false);
    mnuRound->setEnabled(false);
}

QWidget* CustMain::buildGeneralPage()
{
    const bool wide = m_session.settings.longTextFields;
    auto* page = new QWidget(SSTab1);
    auto* layout = new QVBoxLayout(page);

    Frame2 = named(new QGroupBox(page), "Frame2");
    auto* g2 = new QGridLayout(Frame2);
    C_Number = box(Frame2, "C_Number", 0);
    C_Number->setReadOnly(true);
    C_Number->setMaximumWidth(90);
    C_NAME = box(Frame2, "C_NAME", wide ? 50 : 30);
    C_CoName = box(Frame2, "C_CoName", wide ? 40 : 25);
    C_Address = box(Frame2, "C_Address", wide ? 40 : 25);
    C_City = box(Frame2, "C_City", wide ? 40 : 25);
    C_State = box(Frame2, "C_State", 2);
    C_State->setMaximumWidth(40);
    C_Zip = box(Frame2, "C_Zip", 10);
    C_Zip->setMaximumWidth(100);
    Combo2 = named(new QComboBox(Frame2), "Combo2");
    C_Salesman = hiddenBox(Frame2, "C_Salesman");
    Check8 = named(new QCheckBox(QStringLiteral("Inactive"), Frame2), "Check8");
    g2->addWidget(caption(Frame2, "Number:"), 0, 0, Qt::AlignRight);
    auto* numberLine = new QHBoxLayout;
    numberLine->addWidget(C_Number);
    numberLine->addStretch();
    numberLine->addWidget(Check8);
    g2->addLayout(numberLine, 0, 1, 1, 3);
    g2->addWidget(caption(Frame2, "Name:"), 1, 0, Qt::AlignRight);
    g2->addWidget(C_NAME, 1, 1, 1, 3);
    g2->addWidget(caption(Frame2, "c/o Name:"), 2, 0, Qt::AlignRight);
    g2->addWidget(C_CoName, 2, 1, 1, 3);
    g2->addWidget(caption(Frame2, "Primary Address:"), 3, 0, Qt::AlignRight);
    g2->addWidget(C_Address, 3, 1, 1, 3);
    g2->addWidget(caption(Frame2, "City/State/Zip:"), 4, 0, Qt::AlignRight);
    g2->addWidget(C_City, 4, 1);
    g2->addWidget(C_State, 4, 2);
    g2->addWidget(C_Zip, 4, 3);
    g2->addWidget(caption(Frame2, "Salesperson:"), 5, 0, Qt::AlignRight);
    g2->addWidget(Combo2, 5, 1, 1, 3);
    layout->addWidget(Frame2);

    Frame6 = named(new QGroupBox(page), "Frame6");
    auto* g6 = new QGridLayout(Frame6);
    C_Phone = box(Frame6, "C_Phone", 12);
    C_Fax = box(Frame6, "C_Fax", 12);
    Text34 = box(Frame6, "Text34", 12);
    Text31 = box(Frame6, "Text31", 11);
    Text16 = box(Frame6, "Text16", 0);
    Text3 = named(new QPlainTextEdit(Frame6), "Text3");
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text3->setMaximumHeight(70);
    C_SalesTaxNumber = box(Frame6, "C_SalesTaxNumber", 20);
    Text23 = box(Frame6, "Text23", 0);
    C_CigtLicenseNumber = box(Frame6, "C_CigtLicenseNumber", 20);
    Text24 = box(Frame6, "Text24", 0);
    Text26 = box(Frame6, "Text26", 20);
    Text27 = box(Frame6, "Text27", 0);
    Text25 = box(Frame6, "Text25", 10);
    Text28 = box(Frame6, "Text28", 100);
    Text30 = box(Frame6, "Text30", 80);
    Combo9 = named(new QComboBox(Frame6), "Combo9");
    Combo9->addItems({QStringLiteral("ZZ"), QStringLiteral("08")});
    m_storeIdq = new QLineEdit(Frame6);
    m_storeIdq->hide();
    Text22 = hiddenBox(Frame6, "Text22");
    lblSalesTaxNumber = named(caption(Frame6, "Sales Tax #:"), "lblSalesTaxNumber");
    lblIdq = named(caption(Frame6, "IDQ:"), "lblIdq");
    int r = 0;
    g6->addWidget(caption(Frame6, "Phone:"), r, 0, Qt::AlignRight);
    g6->addWidget(C_Phone, r, 1);
    g6->addWidget(caption(Frame6, "Fax:"), r, 2, Qt::AlignRight);
    g6->addWidget(C_Fax, r++, 3);
    g6->addWidget(caption(Frame6, "Mobile:"), r, 0, Qt::AlignRight);
    g6->addWidget(Text34, r, 1);
    g6->addWidget(caption(Frame6, "FEIN / SSN:"), r, 2, Qt::AlignRight);
    g6->addWidget(Text31, r++, 3);
    g6->addWidget(caption(Frame6, "Credit Limit:"), r, 0, Qt::AlignRight);
    g6->addWidget(Text16, r, 1);
    g6->addWidget(caption(Frame6, "ALT Lookup / Password"), r, 2, Qt::AlignRight);
    g6->addWidget(Text25, r++, 3);
    g6->addWidget(caption(Frame6, "Expiration"), r++, 3);
    g6->addWidget(lblSalesTaxNumber, r, 0, Qt::AlignRight);
    g6->addWidget(C_SalesTaxNumber, r, 1, 1, 2);
    g6->addWidget(Text23, r++, 3);
    g6->addWidget(caption(Frame6, "Cigt License #:"), r, 0, Qt::AlignRight);
    g6->addWidget(C_CigtLicenseNumber, r, 1, 1, 2);
    g6->addWidget(Text24, r++, 3);
    g6->addWidget(caption(Frame6, "Other License #:"), r, 0, Qt::AlignRight);
    g6->addWidget(Text26, r, 1, 1, 2);
    g6->addWidget(Text27, r++, 3);
    g6->addWidget(caption(Frame6, "Email:"), r, 0, Qt::AlignRight);
    g6->addWidget(Text28, r++, 1, 1, 3);
    g6->addWidget(caption(Frame6, "Store ID:"), r, 0, Qt::AlignRight);
    g6->addWidget(Text30, r, 1, 1, 2);
    auto* idq = new QHBoxLayout;
    idq->addWidget(lblIdq);
    idq->addWidget(Combo9);
    g6->addLayout(idq, r++, 3);
    g6->addWidget(caption(Frame6, "Notes:"), r, 0, Qt::AlignRight | Qt::AlignTop);
    g6->addWidget(Text3, r++, 1, 1, 3);

    Frame9 = named(new QGroupBox(QStringLiteral("MEDIA TYPES ALLOWED ('POS' Mode)"), Frame6), "Frame9");
    auto* g9 = new QHBoxLayout(Frame9);
    const char* media[] = {nullptr, "CHECK", "CREDIT CARD", "DEBIT CARD / OTHER", "HOUSE CHARGE", "CASH"};
    for (int i : {5, 1, 2, 3, 4}) {
        Check1[i] =
            named(new QCheckBox(QString::fromLatin1(media[i]), Frame9), QStringLiteral("Check1_%1").arg(i));
        g9->addWidget(Check1[i]);
    }
    Frame9->hide();
    g6->addWidget(Frame9, r++, 0, 1, 4);
    layout->addWidget(Frame6);

    auto* buttons = new QHBoxLayout;
    Command2 =
        named(new QPushButton(m_session.settings.taxableCategories ? QStringLiteral("Taxable Categories")
                                                                   : QStringLiteral("Category Exclusions"),
                              page),
              "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Vendor Exclusions"), page), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Media Exclusions (POS)"), page), "Command4");
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget* CustMain::buildBillingPage()
{
    auto* page = new QWidget(SSTab1);
    auto* layout = new QGridLayout(page);

    Frame1 = named(new QGroupBox(page), "Frame1");
    auto* g1 = new QGridLayout(Frame1);
    Combo1 = named(new QComboBox(Frame1), "Combo1");
    Combo1->setEditable(true);
    C_DaysTilDue = box(Frame1, "C_DaysTilDue", 4);
    Combo3 = named(new QComboBox(Frame1), "Combo3");
    C_SalesTaxCode = box(Frame1, "C_SalesTaxCode", 0);
    C_SalesTaxCode->setReadOnly(true);
    Combo6 = named(new QComboBox(Frame1), "Combo6");
    Text17 = box(Frame1, "Text17", 0);
    Text17->setReadOnly(true);
    Combo7 = named(new QComboBox(Frame1), "Combo7");
    Text18 = box(Frame1, "Text18", 0);
    Text18->setReadOnly(true);
    // The codes beside the tax lists are display only: the lists write them, so they take no caret.
    for (QLineEdit* e : {C_SalesTaxCode, Text17, Text18}) {
        e->setMaximumWidth(50);
        e->setFocusPolicy(Qt::NoFocus);
        e->setEnabled(false);
    }
    Text20 = hiddenBox(Frame1, "Text20");
    Text21 = hiddenBox(Frame1, "Text21");
    Combo8 = named(new QComboBox(Frame1), "Combo8");
    Combo8->addItems({QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("N")});
    m_taxSelect = new QLineEdit(Frame1);
    m_taxSelect->hide();
    Text1 = box(Frame1, "Text1", 1);
    Text2 = box(Frame1, "Text2", 3);
    Text4 = box(Frame1, "Text4", 2);
    Combo1->setMinimumWidth(140);
    for (QLineEdit* e : {C_DaysTilDue, Text1, Text2, Text4})
        e->setMaximumWidth(60);
    int r = 0;
    g1->addWidget(caption(Frame1, "Terms:"), r, 0, Qt::AlignRight);
    g1->addWidget(Combo1, r, 1);
    g1->addWidget(caption(Frame1, "Days Until Due:"), r, 2, Qt::AlignRight);
    g1->addWidget(C_DaysTilDue, r++, 3);
    g1->addWidget(caption(Frame1, "Tax Code (State):"), r, 0, Qt::AlignRight);
    g1->addWidget(Combo3, r, 1, 1, 2);
    g1->addWidget(C_SalesTaxCode, r++, 3);
    g1->addWidget(caption(Frame1, "Tax Code (County):"), r, 0, Qt::AlignRight);
    g1->addWidget(Combo6, r, 1, 1, 2);
    g1->addWidget(Text17, r++, 3);
    g1->addWidget(caption(Frame1, "Tax Code (City):"), r, 0, Qt::AlignRight);
    g1->addWidget(Combo7, r, 1, 1, 2);
    g1->addWidget(Text18, r++, 3);
    g1->addWidget(caption(Frame1, "Sales Tax Status:"), r, 0, Qt::AlignRight);
    g1->addWidget(Combo8, r, 1);
    g1->addWidget(caption(Frame1, "Subclass Level:"), r, 2, Qt::AlignRight);
    g1->addWidget(Text1, r++, 3);
    g1->addWidget(caption(Frame1, "Status:"), r, 0, Qt::AlignRight);
    g1->addWidget(Text2, r, 1);
    g1->addWidget(caption(Frame1, "Statement Code:"), r, 2, Qt::AlignRight);
    g1->addWidget(Text4, r++, 3);
    layout->addWidget(Frame1, 0, 0);

    Frame3 = named(new QGroupBox(QStringLiteral("Route Information"), page), "Frame3");
    auto* g3 = new QGridLayout(Frame3);
    g3->addWidget(caption(Frame3, "Truck:"), 0, 1);
    g3->addWidget(caption(Frame3, "Stop:"), 0, 2);
    C_Truck = box(Frame3, "C_Truck", 6);
    C_Stop = box(Frame3, "C_Stop", 3);
    Text9 = box(Frame3, "Text9", 6);
    Text8 = box(Frame3, "Text8", 3);
    Text10 = box(Frame3, "Text10", 6);
    Text11 = box(Frame3, "Text11", 3);
    Text12 = box(Frame3, "Text12", 6);
    Text13 = box(Frame3, "Text13", 3);
    Text14 = box(Frame3, "Text14", 6);
    Text15 = box(Frame3, "Text15", 3);
    const std::array<std::pair<QLineEdit*, QLineEdit*>, 5> routes{
        {{C_Truck, C_Stop}, {Text9, Text8}, {Text10, Text11}, {Text12, Text13}, {Text14, Text15}}};
    for (int i = 0; i < 5; ++i) {
        g3->addWidget(new QLabel(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), Frame3), i + 1, 0);
        g3->addWidget(routes[i].first, i + 1, 1);
        g3->addWidget(routes[i].second, i + 1, 2);
        routeSelect[i] =
            named(new QPushButton(QStringLiteral("Select"), Frame3), QStringLiteral("routeSelect_%1").arg(i));
        g3->addWidget(routeSelect[i], i + 1, 3);
    }
    layout->addWidget(Frame3, 0, 1);

    Frame4 = named(new QGroupBox(page), "Frame4");
    auto* g4 = new QGridLayout(Frame4);
    Text5 = box(Frame4, "Text5", 6);
    Text7 = box(Frame4, "Text7", 6);
    paLookup = named(new QPushButton(QStringLiteral("Lookup"), Frame4), "paLookup");
    paLookup->hide();
    Combo5 = named(new QComboBox(Frame4), "Combo5");
    Text6 = hiddenBox(Frame4, "Text6");
    Combo4 = named(new QComboBox(Frame4), "Combo4");
    m_invoiceFormat = new QLineEdit(Frame4);
    m_invoiceFormat->hide();
    Text19 = box(Frame4, "Text19", 6);
    lblElectronicFormat = named(caption(Frame4, "Electronic Invoice Format:"), "lblElectronicFormat");
    Check1[0] = named(new QCheckBox(QStringLiteral(" Case Discounts"), Frame4), "Check1_0");
    Check2 = named(new QCheckBox(QStringLiteral("Contract Price Only"), Frame4), "Check2");
    Check2->hide();
    Label19 = named(new QLabel(QStringLiteral("* Contract Items Only *"), Frame4), "Label19");
    Check3 = named(new QCheckBox(QStringLiteral("Use Net Cost"), Frame4), "Check3");
    Check3->hide();
    Check4 = named(new QCheckBox(QStringLiteral(" Cash Customer"), Frame4), "Check4");
    Check5 = named(new QCheckBox(QStringLiteral(" Finance Charges"), Frame4), "Check5");
    Check6 = named(new QCheckBox(QStringLiteral("Delivery Charges"), Frame4), "Check6");
    Text29 = box(Frame4, "Text29", 6);
    Check7 = named(new QCheckBox(QStringLiteral("Accepts Promotions (MSA)"), Frame4), "Check7");
    C_AcceptsPromo = hiddenBox(Frame4, "C_AcceptsPromo");
    Check9 = named(new QCheckBox(QStringLiteral("No Substitutions"), Frame4), "Check9");
    Check10 = named(new QCheckBox(QStringLiteral("Service Charge"), Frame4), "Check10");
    Check10->hide();
    Combo12 = named(new QComboBox(Frame4), "Combo12");
    for (int i = 0; i <= 6; ++i)
        Combo12->addItem(QString::number(i));
    m_priceLevel = new QLineEdit(Frame4);
    m_priceLevel->hide();
    lblPriceLevel = named(caption(Frame4, "Default Price Level:"), "lblPriceLevel");
    lblPriceLevel->hide();
    Combo12->hide();
    r = 0;
    g4->addWidget(caption(Frame4, "Chain Account Number:"), r, 0, Qt::AlignRight);
    g4->addWidget(Text5, r++, 1);
    g4->addWidget(caption(Frame4, "Pricing Account Number:"), r, 0, Qt::AlignRight);
    g4->addWidget(Text7, r, 1);
    g4->addWidget(paLookup, r++, 2);
    g4->addWidget(caption(Frame4, "Class Of Trade:"), r, 0, Qt::AlignRight);
    g4->addWidget(Combo5, r++, 1, 1, 2);
    g4->addWidget(caption(Frame4, "Invoice Format:"), r, 0, Qt::AlignRight);
    g4->addWidget(Combo4, r++, 1);
    g4->addWidget(lblElectronicFormat, r, 0, Qt::AlignRight);
    g4->addWidget(Text19, r++, 1);
    g4->addWidget(lblPriceLevel, r, 0, Qt::AlignRight);
    g4->addWidget(Combo12, r++, 1);
    g4->addWidget(Check1[0], r, 0);
    g4->addWidget(Check4, r++, 1);
    g4->addWidget(Check5, r, 0);
    g4->addWidget(Check9, r++, 1);
    g4->addWidget(Check6, r, 0);
    g4->addWidget(Text29, r++, 1);
    g4->addWidget(Check7, r, 0);
    g4->addWidget(Check10, r++, 1);
    g4->addWidget(Label19, r++, 0, 1, 2);
    layout->addWidget(Frame4, 1, 0);

    auto* right = new QVBoxLayout;
    Frame8 = named(new QGroupBox(QStringLiteral("Hours of Operation / Delivery Hours"), page), "Frame8");
    auto* g8 = new QHBoxLayout(Frame8);
    Combo10 = named(new QComboBox(Frame8), "Combo10");
    Combo11 = named(new QComboBox(Frame8), "Combo11");
    Combo10->addItems(hourList());
    Combo11->addItems(hourList());
    Text32 = hiddenBox(Frame8, "Text32");
    Text33 = hiddenBox(Frame8, "Text33");
    g8->addWidget(Combo10);
    g8->addWidget(caption(Frame8, "To"));
    g8->addWidget(Combo11);
    right->addWidget(Frame8);
    Frame7 = named(new QGroupBox(page), "Frame7");
    auto* g7 = new QHBoxLayout(Frame7);
    txtRetailRounding = box(Frame7, "txtRetailRounding", 10);
    g7->addWidget(caption(Frame7, "Customer Retail Rounding:"));
    g7->addWidget(txtRetailRounding);
    Frame7->hide();
    right->addWidget(Frame7);
    right->addStretch();
    layout->addLayout(right, 1, 1);
    return page;
}

// ---------------------------------------------------------------- loading

void CustMain::load()
{
    const Settings& s = m_session.settings;
    m_expandedTax = s.otpTaxModel == 2;
    m_bindings = {
        {C_Number, QStringLiteral("C_Number")},
        {C_NAME, QStringLiteral("C_Name")},
        {C_CoName, QStringLiteral("C_CoName")},
        {C_Address, QStringLiteral("C_Address")},
        {C_City, QStringLiteral("C_City")},
        {C_State, QStringLiteral("C_State")},
        {C_Zip, QStringLiteral("C_Zip")},
        {C_Salesman, QStringLiteral("C_Salesman")},
        {Check8, QStringLiteral("C_Inactive")},
        {C_Phone, QStringLiteral("C_Phone")},
        {C_Fax, QStringLiteral("C_Fax")},
        {Text34, QStringLiteral("C_PhoneMobile")},
        {Text31, QStringLiteral("C_FEIN")},
        {Text16, QStringLiteral("Credit_Limit")},
        {Text3, QStringLiteral("C_Memo")},
        {C_SalesTaxNumber, QStringLiteral("C_SalesTaxNumber")},
        {Text23, QStringLiteral("ExpDate_SalesTax")},
        {C_CigtLicenseNumber, QStringLiteral("C_CigtLicenseNumber")},
        {Text24, QStringLiteral("ExpDate_CigtTax")},
        {Text26, QStringLiteral("C_OtherLicenseNumber")},
        {Text27, QStringLiteral("ExpDate_OtherTax")},
        {Text25, QStringLiteral("C_Password")},
        {Text28, QStringLiteral("C_Email")},
        {Text30, QStringLiteral("C_StoreID")},
        {m_storeIdq, QStringLiteral("C_StoreIDQ")},
        {Text22, QStringLiteral("category_exclusion")},
        {Check1[5], QStringLiteral("POS_CashC")},
        {Check1[1], QStringLiteral("POS_CheckC")},
        {Check1[2], QStringLiteral("POS_CreditC")},
        {Check1[3], QStringLiteral("POS_OtherC")},
        {Check1[4], QStringLiteral("POS_HouseC")},
        {Combo1, QStringLiteral("C_Terms")},
        {C_DaysTilDue, QStringLiteral("C_DaysTilDue")},
        {C_SalesTaxCode, QStringLiteral("C_SalesTaxCode")},
        {Text17, QStringLiteral("C_Field01")},
        {Text18, QStringLiteral("C_Field02")},
        {Text21, QStringLiteral("taxCodeCity")},
        {m_taxSelect, QStringLiteral("C_SalesTaxSelect")},
        {Text1, QStringLiteral("C_Class")},
        {Text2, QStringLiteral("C_Status")},
        {Text4, QStringLiteral("C_StatementCode")},
        {C_Truck, QStringLiteral("C_Truck")},
        {C_Stop, QStringLiteral("C_Stop")},
        {Text9, QStringLiteral("C_Truck02")},
        {Text8, QStringLiteral("C_Stop02")},
        {Text10, QStringLiteral("C_Truck03")},
        {Text11, QStringLiteral("C_Stop03")},
        {Text12, QStringLiteral("C_Truck04")},
        {Text13, QStringLiteral("C_Stop04")},
        {Text14, QStringLiteral("C_Truck05")},
        {Text15, QStringLiteral("C_Stop05")},
        {Text5, QStringLiteral("C_StatementAccount")},
        {Text7, QStringLiteral("C_PricingAccount")},
        {Text6, QStringLiteral("C_ClassOfTrade")},
        {m_invoiceFormat, QStringLiteral("C_InvoiceFormat")},
        {Text19, QStringLiteral("C_Field03")},
        {Check1[0], QStringLiteral("C_CaseDiscount")},
        {Check2, QStringLiteral("C_AuthorizedOnly")},
        {Check3, QStringLiteral("NetCost_Flag")},
        {Check4, QStringLiteral("C_Field04")},
        {Check5, QStringLiteral("C_Field05")},
        {Check6, QStringLiteral("Delivery_Charge")},
        {Text29, QStringLiteral("Delivery_Amount")},
        {C_AcceptsPromo, QStringLiteral("taxCodeCounty")},
        {Check9, QStringLiteral("No_Substitutes")},
        {Check10, QStringLiteral("Service_Charge")},
        {m_priceLevel, QStringLiteral("PriceLevel_Default")},
        {Text32, QStringLiteral("C_OperationHours1")},
        {Text33, QStringLiteral("C_OperationHours2")},
        {txtRetailRounding, QStringLiteral("C_RetailRounding")},
    };

    Combo4->addItems(invoiceFormatList(s.invoiceFormatCount));
    if (s.invoiceFormatCount == 0) Combo4->setEnabled(false);
    m_lists = {{Combo2, C_Salesman, ListKind::Code, {}},
               {Combo3, C_SalesTaxCode, ListKind::Code, {}},
               {Combo6, Text17, ListKind::Code, {}},
               {Combo7, Text18, ListKind::Code, {}},
               {Combo4, m_invoiceFormat, ListKind::Position, {}},
               {Combo8, m_taxSelect, ListKind::Text, {}},
               {Combo9, m_storeIdq, ListKind::Text, {}},
               {Combo10, Text32, ListKind::Position, {}},
               {Combo11, Text33, ListKind::Position, {}},
               {Combo12, m_priceLevel, ListKind::Position, {}}};

    // While the screen is open a job that must have the customers to itself keeps out.
    const bool held = holdCustomerFileWhileOpen(*this, m_session);
    const bool read = trapErrors(m_session.interaction(), [&] {
        db::Database& db = m_session.mainDb();
        pricingAccount = value::toLong(db.scalar(QStringLiteral("SELECT CustomerPricing FROM Settings")), 0);
        auto fill = [](ListBinding* b, CodeList codes) {
            for (const CodeEntry& e : codes)
                b->list->addItem(e.text);
            b->codes = std::move(codes);
        };
        fill(binding(Combo2), salespersonList(db));
        for (const TermsEntry& t : termsList(db)) {
            Combo1->addItem(t.name);
            m_termsDays.push_back(t.dueDays);
        }
        fill(binding(Combo3), stateTaxList(db));
        if (m_expandedTax) {
            fill(binding(Combo6), {{QStringLiteral("000: No County Tax"), 0}});
            fill(binding(Combo7), {{QStringLiteral("000: No City Tax"), 0}});
        } else {
            fill(binding(Combo6), localTaxList(db, LocalTax::County, std::nullopt));
            fill(binding(Combo7), localTaxList(db, LocalTax::City, std::nullopt));
        }
        m_classes = classOfTradeList(db);
        Combo5->addItems(m_classes);
    });

    if (s.eInvoicePath.isEmpty()) {
        lblElectronicFormat->setEnabled(false);
        Text19->setEnabled(false);
    }
    mnuEquip->setEnabled(s.equipmentEnabled);
    bool cigt = false;
    for (const QString& f : QDir(s.dataFolder).entryList(QDir::Files))
        cigt = cigt || f.compare(QLatin1String("ccig.txt"), Qt::CaseInsensitive) == 0;
    NoShow = 0;
    if (admin::permissionsApply(s)) {
        admin::setFormPermissions(m_session, *this);
        if (mnuLockS->isChecked()) keyFieldsOff();
    }
    if (!s.markupFlags.isEmpty() && s.markupPerCustomer) {
        lblPriceLevel->show();
        Combo12->show();
    }
    paLookup->setVisible(s.pricingAccountLookup != 0);

    // Windows that other parts of the program bring; while one is not registered its control is off.
    childControl(buttonSH, nullptr, kSalesHistory);
    childControl(buttonCP, nullptr, kPriceAdjustments);
    childControl(Command2, nullptr, kCategoryExclusions);
    childControl(Command3, nullptr, kVendorExclusions);
    childControl(nullptr, mnuBillTo, kBillTo);
    childControl(nullptr, mnuReports, kReports);
    childControl(nullptr, mnuPromo, kPromotions);
    const bool priceLists = m_registry && m_registry->dialog<CustomerPriceListInput, CustomerPriceListResult>(
                                              customerPriceListWindow);
    mnuPriceList->setEnabled(priceLists);
    mnuNoShow->setEnabled(priceLists);
    childControl(nullptr, mnuCigt, kCigtPriceList);
    if (!cigt) mnuCigt->setEnabled(false);

    if (!held || !read) {
        // Without its lists, or the customer file, the screen must not store anything it shows.
        SSTab1->setEnabled(false);
        return;
    }
    showFirst();
}

void CustMain::childControl(QWidget* control, QAction* action, const QString& window)
{
    const bool there = m_registry && m_registry->handler(window);
    if (control && !there) control->setEnabled(false);
    if (action && !there) action->setEnabled(false);
}

void CustMain::openChild(const QString& window)
{
    if (!m_registry) return;
    const auto handler = m_registry->handler(window);
    if (!handler || !saveRecord()) return;
    trapErrors(m_session.interaction(), [&] { handler(this, m_session); });
    // The child may have changed the customer; show what is stored now.
    const long n = currentCustomer();
    m_row.reset();
    trapErrors(m_session.interaction(), [&] { m_row = loadCustomer(m_session.mainDb(), n); });
    showRecord();
    activated();
}

// The list prints what is stored, so the edits are stored first.
void CustMain::printPriceList(bool noShow)
{
    const auto print =
        m_registry
            ? m_registry->dialog<CustomerPriceListInput, CustomerPriceListResult>(customerPriceListWindow)
            : nullptr;
    if (!print || !m_row || !saveRecord()) return;
    const CustomerPriceListInput input{static_cast<std::int32_t>(currentCustomer()), noShow,
                                       m_selectionFlags};
    trapErrors(m_session.interaction(), [&] {
        if (const auto result = print(this, m_session, input)) m_selectionFlags = result->flags;
    });
}

CustMain::ListBinding* CustMain::binding(QComboBox* list)
{
    for (auto& b : m_lists)
        if (b.list == list) return &b;
    return nullptr;
}

// ---------------------------------------------------------------- showing and storing

long CustMain::currentCustomer() const
{
    return m_row ? static_cast<long>(m_row->value(QStringLiteral("C_Number")).toLongLong()) : 0;
}

void CustMain::showFirst()
{
    m_row.reset();
    trapErrors(m_session.interaction(), [&] {
        db::Database& db = m_session.mainDb();
        if (const auto first = firstCustomerNumber(db)) m_row = loadCustomer(db, *first);
    });
    showRecord();
}

void CustMain::showRecord()
{
    const db::Row empty;
    const db::Row& row = m_row ? *m_row : empty;
    for (const Binding& b : m_bindings) {
        const QString text = fieldText(row, b.field);
        if (auto* e = qobject_cast<QLineEdit*>(b.control))
            e->setText(text);
        else if (auto* t = qobject_cast<QPlainTextEdit*>(b.control))
            t->setPlainText(text);
        else if (auto* c = qobject_cast<QComboBox*>(b.control))
            c->setCurrentText(text);
        else if (auto* k = qobject_cast<QCheckBox*>(b.control))
            k->setChecked(row.contains(b.field) && value::toNumber(row.value(b.field)).value_or(0) != 0);
    }
    SSTab1->setEnabled(m_row.has_value()); // an empty table leaves nothing to edit
    Text20->setText(C_AcceptsPromo->text());
    m_shownCounty =
        row.contains(QStringLiteral("C_Field01")) ? row.value(QStringLiteral("C_Field01")) : QVariant();
    m_shownCity =
        row.contains(QStringLiteral("C_Field02")) ? row.value(QStringLiteral("C_Field02")) : QVariant();
    for (ListBinding& b : m_lists)
        if (!(m_expandedTax && (b.list == Combo6 || b.list == Combo7))) selectFromBox(b);
    if (m_expandedTax) rebuildLocalLists(true);
    Combo5->setCurrentIndex(classOfTradeEntry(m_classes, Text6->text()));
    // An empty field counts as accepting promotions, as it always has.
    Check7->setChecked(C_AcceptsPromo->text().isEmpty() ||
                       value::toNumber(C_AcceptsPromo->text()).value_or(1) != 0);
    Label19->setVisible(Check2->isChecked());
}

void CustMain::selectFromBox(ListBinding& b)
{
    const QSignalBlocker quiet(b.list);
    const QString text = b.box->text();
    int index = -1;
    switch (b.kind) {
    case ListKind::Code:
        if (const auto n = value::toNumber(text)) index = entryOfCode(b.codes, static_cast<long>(*n));
        break;
    case ListKind::Position:
        if (const auto n = value::toNumber(text); n && *n >= 0 && *n < b.list->count())
            index = static_cast<int>(*n);
        break;
    case ListKind::Text:
        index = b.list->findText(text);
        break;
    }
    b.list->setCurrentIndex(index);
}

void CustMain::listChosen(ListBinding& b, int index)
{
    if (index < 0) return;
    switch (b.kind) {
    case ListKind::Code:
        b.box->setText(QString::number(b.codes[index].code));
        break;
    case ListKind::Position:
        b.box->setText(QString::number(index));
        break;
    case ListKind::Text:
        b.box->setText(b.list->itemText(index));
        break;
    }
    if (b.list == Combo3 && m_expandedTax) rebuildLocalLists(false);
}

void CustMain::rebuildLocalLists(bool fromRecord)
{
    trapErrors(m_session.interaction(), [&] {
        const auto state = value::toNumber(C_SalesTaxCode->text());
        for (ListBinding* b : {binding(Combo6), binding(Combo7)}) {
            const bool county = b->list == Combo6;
            const QSignalBlocker quiet(b->list);
            b->codes = localTaxList(m_session.mainDb(), county ? LocalTax::County : LocalTax::City,
                                    static_cast<long>(state.value_or(0)));
            b->list->clear();
            for (const CodeEntry& e : b->codes)
                b->list->addItem(e.text);
            const QVariant shown = county ? m_shownCounty : m_shownCity;
            if (fromRecord) {
                // Showing a customer never changes its codes: a code the state does not list shows
                // no entry and stays as it is.
                const auto code = value::toNumber(b->box->text());
                b->list->setCurrentIndex(code ? entryOfCode(b->codes, static_cast<long>(*code)) : 0);
            } else {
                const int choice = localTaxSelection(b->codes, shown);
                b->list->setCurrentIndex(choice);
                b->box->setText(QString::number(b->codes[choice].code));
            }
        }
    });
}

db::Row CustMain::editedRow() const
{
    db::Row row;
    for (const Binding& b : m_bindings) {
        if (b.control == C_Number) continue;
        if (auto* e = qobject_cast<QLineEdit*>(b.control))
            row.set(b.field, e->text());
        else if (auto* t = qobject_cast<QPlainTextEdit*>(b.control))
            row.set(b.field, t->toPlainText());
        else if (auto* c = qobject_cast<QComboBox*>(b.control))
            row.set(b.field, c->currentText());
        else if (auto* k = qobject_cast<QCheckBox*>(b.control))
            row.set(b.field, k->isChecked());
    }
    return row;
}

bool CustMain::saveCurrent()
{
    if (!m_row) return true;
    saveCustomerChanges(m_session.mainDb(), *m_row, editedRow());
    m_row = loadCustomer(m_session.mainDb(), currentCustomer());
    return true;
}

namespace
{
// The caption beside a box in its frame's grid, without its colon: "Credit Limit".
QString captionBeside(QWidget* box)
{
    auto* grid = box->parentWidget() ? qobject_cast<QGridLayout*>(box->parentWidget()->layout()) : nullptr;
    const int index = grid ? grid->indexOf(box) : -1;
    if (index >= 0) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        for (int c = column - 1; c >= 0; --c)
            if (QLayoutItem* item = grid->itemAtPosition(row, c))
                if (auto* label = qobject_cast<QLabel*>(item->widget())) {
                    QString text = label->text().remove(QLatin1Char('&')).trimmed();
                    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
                    if (!text.isEmpty()) return text;
                }
    }
    return box->objectName();
}
} // namespace

bool CustMain::saveRecord()
{
    if (!m_row) return true;
    // A value its field cannot hold is told by its box, before anything is stored.
    const auto refused = customerEntryRefusal(editedRow(), [this](const QString& field) {
        for (const Binding& b : m_bindings)
            if (b.field.compare(field, Qt::CaseInsensitive) == 0) return captionBeside(b.control);
        return field;
    });
    if (refused) {
        m_session.interaction().message(
            QStringLiteral("The current record was not updated due to an invalid entry.\r\n\r\n") + *refused,
            QStringLiteral("Invalid Entry"), Buttons::Ok);
        return false;
    }
    bool saved = true;
    try {
        saveCurrent();
    } catch (const Error& e) {
        saved = false;
        m_session.interaction().message(
            QStringLiteral("The current record was not updated due to an invalid entry."),
            QStringLiteral("%1 : %2").arg(e.number()).arg(e.description()), Buttons::Ok);
    }
    return saved;
}

bool CustMain::moveTo(long number)
{
    if (number == currentCustomer() && m_row) return true;
    if (!saveRecord()) return false;
    std::optional<db::Row> row;
    if (!trapErrors(m_session.interaction(), [&] { row = loadCustomer(m_session.mainDb(), number); }) || !row)
        return false;
    m_row = row;
    showRecord();
    return true;
}

void CustMain::done(int result)
{
    // The edits are stored however the window closes; a refused value is told and the window
    // closes all the same, as there is no cancel.
    saveRecord();
    QDialog::done(result);
}

// ---------------------------------------------------------------- controls

void CustMain::connectControls()
{
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);
    for (QComboBox* list :
         {Combo2, Combo3, Combo6, Combo7, Combo4, Combo8, Combo9, Combo10, Combo11, Combo12})
        connect(list, &QComboBox::activated, this, [this, list](int index) {
            if (ListBinding* b = binding(list)) listChosen(*b, index);
        });
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(m_termsDays.size()))
            C_DaysTilDue->setText(QString::number(m_termsDays[index]));
    });
    connect(Combo5, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) Text6->setText(classOfTradeCode(Combo5->itemText(index)));
    });
    connect(Check7, &QCheckBox::clicked, this,
            [this](bool on) { C_AcceptsPromo->setText(on ? QStringLiteral("1") : QStringLiteral("0")); });
    connect(Check2, &QCheckBox::toggled, Label19, &QLabel::setVisible);
    connect(Command4, &QPushButton::clicked, this, [this] { Frame9->setVisible(!Frame9->isVisible()); });
    connect(mnuLockS, &QAction::triggered, this,
            [this](bool locked) { locked ? keyFieldsOff() : keyFieldsOn(); });
    auto handle = [this](void (CustMain::*step)()) {
        return [this, step] { trapErrors(m_session.interaction(), [this, step] { (this->*step)(); }); };
    };
    connect(mnuFindName, &QAction::triggered, this, handle(&CustMain::findByName));
    connect(mnuFindNumber, &QAction::triggered, this, handle(&CustMain::findByNumber));
    connect(mnuAdd, &QAction::triggered, this, handle(&CustMain::addCustomer));
    connect(mnuDelete, &QAction::triggered, this, handle(&CustMain::deleteCustomer));
    connect(mnuEquip, &QAction::triggered, this, handle(&CustMain::showEquipment));
    connect(mnuRound, &QAction::triggered, this, [this] {
        Frame7->show();
        SSTab1->setCurrentIndex(1);
    });
    connect(buttonSH, &QPushButton::clicked, this, [this] { openChild(kSalesHistory); });
    connect(buttonCP, &QPushButton::clicked, this, [this] { openChild(kPriceAdjustments); });
    connect(Command2, &QPushButton::clicked, this, [this] { openChild(kCategoryExclusions); });
    connect(Command3, &QPushButton::clicked, this, [this] { openChild(kVendorExclusions); });
    connect(mnuBillTo, &QAction::triggered, this, [this] { openChild(kBillTo); });
    connect(mnuReports, &QAction::triggered, this, [this] { openChild(kReports); });
    connect(mnuPromo, &QAction::triggered, this, [this] { openChild(kPromotions); });
    connect(mnuPriceList, &QAction::triggered, this, [this] { printPriceList(false); });
    connect(mnuNoShow, &QAction::triggered, this, [this] { printPriceList(true); });
    connect(mnuCigt, &QAction::triggered, this, [this] { openChild(kCigtPriceList); });
    // Each "Select" writes the route looked up into the route box beside it; the customer is stored
    // as any other edit of the screen is.
    const std::array<QLineEdit*, 5> routeBoxes{C_Truck, Text9, Text10, Text12, Text14};
    for (std::size_t i = 0; i < routeSelect.size(); ++i)
        connect(routeSelect[i], &QPushButton::clicked, this, [this, box = routeBoxes[i]] {
            const QString route = lookupRoute(this, m_session);
            if (!route.isEmpty()) box->setText(route);
        });
    connect(paLookup, &QPushButton::clicked, this, [this] {
        trapErrors(m_session.interaction(), [this] {
            C_LookupGlobal lookup(
                m_session, customersOfSalesperson(m_session.mainDb(), m_session.settings.pricingAccountLookup), this);
            m_session.interaction().exec(lookup);
            if (lookup.chosen) Text7->setText(QString::number(lookup.chosen->number));
        });
    });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0 && Frame2->isEnabled()) {
            if (Combo2->isEnabled())
                Combo2->setFocus();
            else if (mnuLockS->isChecked())
                C_Phone->setFocus();
            else
                C_NAME->setFocus();
        } else if (page == 1 && Frame1->isEnabled()) {
            Combo1->setFocus();
        }
    });

    // A number typed with brackets and dashes keeps its digits rather than losing its end.
    for (auto [e, name] : {std::pair{C_Phone, "Phone"}, {C_Fax, "Fax"}, {Text34, "Mobile"}})
        common::takePhoneNumbers(e, 12, false, m_session.interaction(), QString::fromLatin1(name));

    for (QLineEdit* e : {C_Stop, Text8, Text11, Text13, Text15, Text16, Text29, Text5, Text7, Text19, Text4,
                         Text23, Text24, Text27, C_SalesTaxCode, C_Zip})
        e->installEventFilter(this);
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    Combo5->installEventFilter(this);
    Combo2->installEventFilter(this);
}

bool CustMain::leaveBox(QWidget* w)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    if (w == Combo1 || w == Combo1->lineEdit()) {
        Combo1->setEditText(cutTermsName(Combo1->currentText()));
        return true;
    }
    if (!e) return true;
    if (e == C_Stop || e == Text8 || e == Text11 || e == Text13 || e == Text15 || e == Text16 || e == Text29)
        e->setText(zeroUnlessNumber(e->text()));
    else if (e == Text5 || e == Text7 || e == Text19)
        e->setText(wholeNumberOrZero(e->text()));
    else if (e == Text4)
        e->setText(e->text().toUpper());
    else if (e == Text23 || e == Text24 || e == Text27) {
        const QString field = e == Text23   ? QStringLiteral("ExpDate_SalesTax")
                              : e == Text24 ? QStringLiteral("ExpDate_CigtTax")
                                            : QStringLiteral("ExpDate_OtherTax");
        const auto kept = expiryDateEntry(e->text(), QDate::currentDate());
        if (!kept) {
            m_session.interaction().message(invalidExpiryMessage(field), QStringLiteral("Invalid Date"),
                                            Buttons::Ok);
            QTimer::singleShot(0, e, [e] { e->setFocus(); });
            return false;
        }
        e->setText(*kept);
    }
    return true;
}

bool CustMain::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusOut && w) {
        if (w == Combo5) {
            if (Combo5->currentIndex() >= 0) Text6->setText(classOfTradeCode(Combo5->currentText()));
        } else {
            leaveBox(w);
        }
    } else if (event->type() == QEvent::FocusIn && w == C_Zip) {
        QTimer::singleShot(0, C_Zip, [this] { C_Zip->selectAll(); });
    } else if (event->type() == QEvent::FocusIn && (w == Combo1 || w == Combo1->lineEdit())) {
        SSTab1->setCurrentIndex(1);
    } else if (event->type() == QEvent::FocusIn && w == Combo2) {
        SSTab1->setCurrentIndex(0);
    } else if (event->type() == QEvent::KeyPress && (w == Text5 || w == C_SalesTaxCode)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            if (common::numericKeyFilter(text.at(0).unicode()) == 0) {
                QApplication::beep();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool CustMain::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) activated();
    return QDialog::event(e);
}

void CustMain::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        QWidget* focus = QApplication::focusWidget();
        QString text;
        if (auto* le = qobject_cast<QLineEdit*>(focus))
            text = le->text();
        else if (auto* c = qobject_cast<QComboBox*>(focus))
            text = c->currentText();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(focus))
            text = t->toPlainText();
        else if (auto* k = qobject_cast<QCheckBox*>(focus))
            text = QString::number(k->isChecked() ? 1 : 0);
        m_session.interaction().message(text, programTitle(), Buttons::Ok);
        return;
    }
    QDialog::keyReleaseEvent(e);
}

// ---------------------------------------------------------------- key fields and activation

std::vector<QWidget*> CustMain::keyFields() const
{
    return {Combo2, Combo3, Combo6, Combo7, C_NAME, C_CoName, C_Address, C_City, C_State, C_Zip, C_Truck,
            Text9,  Text10, Text12, Text14, C_Stop, Text8,    Text11,    Text13, Text15,  Check8};
}

void CustMain::keyFieldsOff()
{
    for (QWidget* w : keyFields())
        w->setEnabled(false);
}

void CustMain::keyFieldsOn()
{
    for (QWidget* w : keyFields())
        w->setEnabled(true);
}

void CustMain::lockKeyFields()
{
    mnuLockS->setChecked(true);
    keyFieldsOff();
}

void CustMain::activated()
{
    const Settings& s = m_session.settings;
    if (addFlag) {
        if (Combo2->isEnabled()) {
            SSTab1->setCurrentIndex(0);
            Combo2->setFocus();
        } else {
            C_NAME->setFocus();
        }
        addFlag = false;
    }
    {
        const QSignalBlocker quiet(Combo5);
        Combo5->setCurrentIndex(-1);
        Combo5->setCurrentIndex(classOfTradeEntry(m_classes, Text6->text()));
    }
    if (s.boldElements || s.alternateColors)
        for (QWidget* w : findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) continue;
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
            if (s.alternateColors) w->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
        }
    if (s.specialReportingCode.left(2).compare(QLatin1String("MI"), Qt::CaseInsensitive) == 0) {
        lblSalesTaxNumber->setText(QStringLiteral("FEIN"));
        Text23->hide();
    }
    if (s.eInvoicePath.isEmpty()) {
        lblIdq->hide();
        Combo9->hide();
    }
    Label19->setVisible(Check2->isChecked());
    if (s.customerRetailRounding != 0) mnuRound->setEnabled(true);
    if (!s.serviceChargeSchedule.isEmpty()) Check10->show();
    // A user who is not signed on at a level above 0 sees no sales history.
    if (s.securityOn && s.signedOnSecurityLevel <= 0) buttonSH->setEnabled(false);
}

// ---------------------------------------------------------------- finds, add and delete

void CustMain::findByName()
{
    Settings& s = m_session.settings;
    std::vector<NameEntry> entries;
    if (s.lookupMode == 1) {
        const auto pattern =
            common::alphaPrompt::ask(m_session.interaction(), s, QStringLiteral("Customer Name:"));
        if (!pattern) return;
        entries = customerNamesBeginning(m_session.mainDb(), *pattern);
    } else {
        entries = allCustomerNames(m_session.mainDb());
    }
    if (entries.empty()) {
        m_session.interaction().message(QStringLiteral("No records were found matching your criteria"),
                                        QStringLiteral("Alpha Lookup"), Buttons::Ok);
        return;
    }
    C_Lookup lookup(
        m_session, entries, [this](long number) { moveTo(number); }, this);
    if (s.lookupMode != 1) lookup.selectNumber(currentCustomer());
    m_session.interaction().exec(lookup);
    activated();
}

void CustMain::findByNumber()
{
    C_Lookupn lookup(
        m_session, QString(), [this](long number) { moveTo(number); }, this);
    m_session.interaction().exec(lookup);
    activated();
}

void CustMain::addCustomer()
{
    if (!saveRecord()) return;
    frmCustAdd add(m_session, pricingAccount, this);
    m_session.interaction().exec(add);
    if (add.added) {
        m_row = loadCustomer(m_session.mainDb(), *add.added);
        showRecord();
        addFlag = true;
    } else if (add.showFirstCustomer) {
        showFirst();
    }
    activated();
}

void CustMain::deleteCustomer()
{
    if (!m_row) return;
    if (!customers::deleteCustomer(m_session.interaction(), m_session.mainDb(), currentCustomer())) return;
    showFirst();
}

void CustMain::showEquipment()
{
    const auto rows = m_session.mainDb().rows(
        QStringLiteral(
            "SELECT Serial_Number, Property_Tag, Model, Placement_Date FROM Equipment WHERE C_Number = :n"),
        {{QStringLiteral(":n"), static_cast<qlonglong>(currentCustomer())}});
    if (rows.empty()) {
        m_session.interaction().message(QStringLiteral("No Equipment Installed"),
                                        QStringLiteral("Equipment"));
        return;
    }
    QString text;
    for (const db::Row& r : rows)
        text += value::toText(r.value(QStringLiteral("Serial_Number"))) + QStringLiteral(" : ") +
                value::toText(r.value(QStringLiteral("Property_Tag"))) + QStringLiteral(" : ") +
                value::toText(r.value(QStringLiteral("Model"))) + QStringLiteral(" : ") +
                value::toText(r.value(QStringLiteral("Placement_Date"))) + QStringLiteral("\r\n");
    m_session.interaction().message(text, QStringLiteral("Equipment Installed"));
}

} // namespace kx::customers
