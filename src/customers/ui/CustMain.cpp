/*
 * Shows one customer at a time, stores its edits and opens the windows that work on it. One table
 * ties controls to database fields and drives both showing and collecting; a second ties pick
 * lists to the boxes that hold the stored value. m_row is the record that edits are compared with,
 * and it is empty when there is no customer. Moving to another customer, opening a child window,
 * printing and closing each go through saveRecord() first. Construction has a fixed order:
 * controls, then signals, then the lists and the first record.
 */
#include "customers/ui/CustMain.h"
#include "customers/ui/CustMainBillingPage.h"
#include "customers/ui/CustMainGeneralPage.h"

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
#include "platform/files.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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

QLineEdit* CustMain::box(QWidget* parent, const char* name, int limit)
{
    auto* e = named(new QLineEdit(parent), name);
    // A limit of zero or less leaves the length Qt allows by default.
    if (limit > 0) e->setMaxLength(limit);
    return e;
}
// A box the user does not see but which holds text like any other, so it can stand in the binding
// table and be written by a pick list.
QLineEdit* CustMain::hiddenBox(QWidget* parent, const char* name)
{
    auto* e = box(parent, name, 0);
    e->hide();
    return e;
}
QLabel* CustMain::caption(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

namespace
{
// The window names of the child windows that other parts of the program register.
const QString kSalesHistory = QStringLiteral("frmCustSales");
// The registry is asked by these exact strings: a name that differs from the one its window
// registers leaves the control for it turned off.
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
    // The order is needed: connectControls() and load() use the controls made here, and load()
    // ends by showing a customer, which raises signals such as Check2's toggled that must already
    // be connected.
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
    generalPage = new CustMainGeneralPage(*this, SSTab1);
    generalPage->build();
    // The tab order counts: the code that sets the focus or switches pages takes this page as 0
    // and the billing page as 1.
    SSTab1->addTab(generalPage, QStringLiteral("&General Information"));
    billingPage = new CustMainBillingPage(*this, SSTab1);
    billingPage->build();
    SSTab1->addTab(billingPage, QStringLiteral("&Billing/Delivery Information"));
    outer->addWidget(SSTab1);
}

void CustMain::buildMenus()
{
    menuBar = new QMenuBar(this);
    // The menu and the action that stands for it in the bar get the same object name, so a search
    // by name finds either kind.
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
    // Qt does not support exceptions leaving a slot, so each handler that may throw runs inside
    // trapErrors().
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
    // The check mark is the lock state itself: load() and the focus rules read it through
    // isChecked().
    mnuLockS->setCheckable(true);
    entry(mnuRound, mnuOptions, "mnuRound", "Customer Retail Rounding");
    mnuEquip->setEnabled(false);
    mnuEInvoice->setEnabled(false);
    mnuRound->setEnabled(false);
}

// ---------------------------------------------------------------- loading

void CustMain::load()
{
    // Sets up the two tables, fills the lists, applies settings and permissions, and then shows
    // the first customer. The tables come first because filling a list looks it up through
    // binding().
    const Settings& s = m_session.settings;
    // In this model the county and city lists depend on the customer's state code and are rebuilt
    // for each customer; otherwise they are filled once below.
    m_expandedTax = s.otpTaxModel == 2;
    // Control and field names do not always match: C_AcceptsPromo holds taxCodeCounty and Text21
    // holds taxCodeCity, so take the field from this table. A control missing here is neither
    // shown nor stored. C_Number is shown through the table, but editedRow() leaves it out.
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
    // Each list is a face for a box, and the box is what gets stored. Code writes the code of the
    // chosen entry, Position its index counted from 0, and Text its wording. Combo1 is not here
    // because it is bound to its field directly.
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
    // All lists are read in one step: the first failure skips the rest and leaves read false,
    // which keeps the screen disabled below.
    const bool read = trapErrors(m_session.interaction(), [&] {
        db::Database& db = m_session.mainDb();
        pricingAccount = value::toLong(db.scalar(QStringLiteral("SELECT CustomerPricing FROM Settings")), 0);
        // Entries and codes are kept in the same order, so a position in the list is also a
        // position in codes; listChosen() depends on that.
        auto fill = [](ListBinding* b, CodeList codes) {
            for (const CodeEntry& e : codes)
                b->list->addItem(e.text);
            b->codes = std::move(codes);
        };
        fill(binding(Combo2), salespersonList(db));
        // m_termsDays runs parallel to the entries of Combo1, so the position chosen there finds
        // its days until due.
        for (const TermsEntry& t : termsList(db)) {
            Combo1->addItem(t.name);
            m_termsDays.push_back(t.dueDays);
        }
        fill(binding(Combo3), stateTaxList(db));
        if (m_expandedTax) {
            // One placeholder entry each, as no state is known yet; rebuildLocalLists() replaces
            // them when a customer is shown.
            fill(binding(Combo6), {{QStringLiteral("000: No County Tax"), 0}});
            fill(binding(Combo7), {{QStringLiteral("000: No City Tax"), 0}});
        } else {
            fill(binding(Combo6), localTaxList(db, LocalTax::County, std::nullopt));
            fill(binding(Combo7), localTaxList(db, LocalTax::City, std::nullopt));
        }
        // Kept beside the list because showRecord() looks up a customer's class position in
        // m_classes and uses it as the index in Combo5.
        m_classes = classOfTradeList(db);
        Combo5->addItems(m_classes);
    });

    if (s.eInvoicePath.isEmpty()) {
        lblElectronicFormat->setEnabled(false);
        Text19->setEnabled(false);
    }
    mnuEquip->setEnabled(s.equipmentEnabled);
    // Only a regular file of the data folder: a link or a pipe put at the name offers no list.
    const bool cigt =
        !files::regularFiles(s.dataFolder, {QStringLiteral("ccig.txt")}, s.dataFolder).isEmpty();
    NoShow = 0;
    if (admin::permissionsApply(s)) {
        admin::setFormPermissions(m_session, *this);
        // Checking the item from code does not raise triggered, so a lock that is already set here
        // has to be applied by hand.
        if (mnuLockS->isChecked()) keyFieldsOff();
    }
    if (!s.markupFlags.isEmpty() && s.markupPerCustomer) {
        lblPriceLevel->show();
        Combo12->show();
    }
    // The setting is the salesperson number whose customers the lookup button offers; 0 means
    // there is no such lookup.
    paLookup->setVisible(s.pricingAccountLookup != 0);

    // Windows that other parts of the program bring; while one is not registered its control is off.
    childControl(buttonSH, nullptr, kSalesHistory);
    childControl(buttonCP, nullptr, kPriceAdjustments);
    childControl(Command2, nullptr, kCategoryExclusions);
    childControl(Command3, nullptr, kVendorExclusions);
    childControl(nullptr, mnuBillTo, kBillTo);
    childControl(nullptr, mnuReports, kReports);
    childControl(nullptr, mnuPromo, kPromotions);
    // The price list takes an input and gives back a result, so it is registered as a typed dialog
    // and cannot be tested with childControl(). Both menu items open the same dialog.
    const bool priceLists = m_registry && m_registry->dialog<CustomerPriceListInput, CustomerPriceListResult>(
                                              customerPriceListWindow);
    mnuPriceList->setEnabled(priceLists);
    mnuNoShow->setEnabled(priceLists);
    childControl(nullptr, mnuCigt, kCigtPriceList);
    // Two conditions must hold for this item: its window is registered and the file was found.
    // This line can turn the item off but does not turn it on.
    if (!cigt) mnuCigt->setEnabled(false);

    if (!held || !read) {
        // Without its lists, or the customer file, the screen must not store anything it shows.
        SSTab1->setEnabled(false);
        // m_row is still empty here, so saveRecord() has nothing to store and the window can close
        // as usual.
        return;
    }
    showFirst();
}

// Turns a control off when its window is not registered and otherwise leaves it alone, so a
// control that the permissions turned off earlier stays off. Without a registry, every window
// counts as not registered. Either pointer may be null.
void CustMain::childControl(QWidget* control, QAction* action, const QString& window)
{
    const bool there = m_registry && m_registry->handler(window);
    if (control && !there) control->setEnabled(false);
    if (action && !there) action->setEnabled(false);
}

// Stores the edits, runs the registered window and then brings the screen up to date. The child
// works on the database, so it must not start while the screen holds edits that are not stored.
void CustMain::openChild(const QString& window)
{
    if (!m_registry) return;
    const auto handler = m_registry->handler(window);
    // A refused save has already told the user why, so the child is simply not opened.
    if (!handler || !saveRecord()) return;
    trapErrors(m_session.interaction(), [&] { handler(this, m_session); });
    // The child may have changed the customer; show what is stored now, but for a box typed since.
    showStoredKeepingTyped();
    // The same step that event() runs when the window is activated.
    activated();
}

// The list prints what is stored, so the edits are stored first.
void CustMain::printPriceList(bool noShow)
{
    const auto print =
        m_registry
            ? m_registry->dialog<CustomerPriceListInput, CustomerPriceListResult>(customerPriceListWindow)
            : nullptr;
    // Needs a customer as well as the dialog; saveRecord() comes last so that nothing is stored
    // when there is nothing to print.
    if (!print || !m_row || !saveRecord()) return;
    const CustomerPriceListInput input{static_cast<std::int32_t>(currentCustomer()), noShow,
                                       m_selectionFlags};
    trapErrors(m_session.interaction(), [&] {
        // The flags chosen are kept for the next print from this screen; no result leaves the
        // earlier ones in place.
        if (const auto result = print(this, m_session, input)) m_selectionFlags = result->flags;
    });
}

// Finds the table entry of a list, or null for a list that has none. The pointer leads into
// m_lists itself, so it holds only as long as that table is not refilled.
CustMain::ListBinding* CustMain::binding(QComboBox* list)
{
    for (auto& b : m_lists)
        if (b.list == list) return &b;
    return nullptr;
}

// ---------------------------------------------------------------- showing and storing

long CustMain::currentCustomer() const
{
    // Gives 0 when no customer is shown, so callers that must tell the two apart also test m_row.
    return m_row ? static_cast<long>(m_row->value(QStringLiteral("C_Number")).toLongLong()) : 0;
}

void CustMain::showFirst()
{
    // Cleared first, so a failed read or an empty table ends with a blank, disabled screen and not
    // with an old customer.
    m_row.reset();
    trapErrors(m_session.interaction(), [&] {
        db::Database& db = m_session.mainDb();
        if (const auto first = firstCustomerNumber(db)) m_row = db::shownRecord(loadCustomer(db, *first));
    });
    showRecord();
}

// Writes m_row into the controls and then brings the lists and labels that depend on them into
// line. The boxes must be set first, because the lists take their choice from the text in the
// boxes.
void CustMain::showRecord()
{
    // With no customer, an empty row runs through the same code and clears the controls.
    const db::Row empty;
    const db::Row& row = m_row ? m_row->row() : empty;
    // A check box is set for any number other than 0, so a stored -1 counts as checked just as 1
    // does; a missing field or a value that is not a number leaves it unchecked.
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
    // The county and city codes as read are kept apart from their boxes. When the user picks
    // another state, the new choice starts from these, not from a box that an earlier pick may
    // have overwritten.
    m_shownCounty =
        row.contains(QStringLiteral("C_Field01")) ? row.value(QStringLiteral("C_Field01")) : QVariant();
    m_shownCity =
        row.contains(QStringLiteral("C_Field02")) ? row.value(QStringLiteral("C_Field02")) : QVariant();
    // In the expanded tax model, the county and city lists must first be rebuilt for this
    // customer's state, which the next step does.
    for (ListBinding& b : m_lists)
        if (!(m_expandedTax && (b.list == Combo6 || b.list == Combo7))) selectFromBox(b);
    if (m_expandedTax) rebuildLocalLists(true);
    Combo5->setCurrentIndex(classOfTradeEntry(m_classes, Text6->text()));
    // An empty field counts as accepting promotions, as it always has.
    Check7->setChecked(C_AcceptsPromo->text().isEmpty() ||
                       value::toNumber(C_AcceptsPromo->text()).value_or(1) != 0);
    // toggled is raised only when the check changes, so the label is also set here for a customer
    // whose setting equals what the box showed before.
    Label19->setVisible(Check2->isChecked());
}

// Makes a list show the entry that its box stands for, and leaves the box as it is. listChosen()
// goes the other way.
void CustMain::selectFromBox(ListBinding& b)
{
    // This is display only, so nothing may take the new index for a choice by the user.
    const QSignalBlocker quiet(b.list);
    const QString text = b.box->text();
    // Stays -1, which shows no entry, when the box is empty or holds something the list does not
    // know. The box keeps its text, so such a value is stored again unchanged.
    int index = -1;
    switch (b.kind) {
    case ListKind::Code:
        if (const auto n = value::toNumber(text)) index = entryOfCode(b.codes, static_cast<long>(*n));
        break;
    case ListKind::Position:
        // A list of three entries accepts 0 to 2; a box holding 3 shows no entry.
        if (const auto n = value::toNumber(text); n && *n >= 0 && *n < b.list->count())
            index = static_cast<int>(*n);
        break;
    case ListKind::Text:
        index = b.list->findText(text);
        break;
    }
    b.list->setCurrentIndex(index);
}

// Carries the user's choice into the box that is stored: the third entry of a Position list, for
// instance, writes "2".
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
    // Runs after the box has its new state code, because rebuildLocalLists() reads the state from
    // that box.
    if (b.list == Combo3 && m_expandedTax) rebuildLocalLists(false);
}

// Refills the county and city lists for the state in C_SalesTaxCode. With fromRecord, the boxes
// are left alone and the lists follow them; without it, the user has changed the state, and the
// boxes get codes from the new lists.
void CustMain::rebuildLocalLists(bool fromRecord)
{
    trapErrors(m_session.interaction(), [&] {
        // A state box without a number asks for the lists of state 0.
        const auto state = value::toNumber(C_SalesTaxCode->text());
        for (ListBinding* b : {binding(Combo6), binding(Combo7)}) {
            const bool county = b->list == Combo6;
            // Clearing and refilling move the current index, which must not look like a choice.
            const QSignalBlocker quiet(b->list);
            // The codes are replaced together with the entries, as a position must mean the same
            // in both.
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
                // A box without a number shows the first entry, yet the box itself stays as it
                // was.
                b->list->setCurrentIndex(code ? entryOfCode(b->codes, static_cast<long>(*code)) : 0);
            } else {
                // The position must lie inside codes, since the next step reads the code from
                // there. Writing it to the box keeps a code of the former state from being stored
                // with the new one.
                const int choice = localTaxSelection(b->codes, shown);
                b->list->setCurrentIndex(choice);
                b->box->setText(QString::number(b->codes[choice].code));
            }
        }
    });
}

// Collects what the controls hold for each bound field, changed or not. Finding the real changes
// is left to the comparison with m_row when storing.
db::Row CustMain::editedRow() const
{
    db::Row row;
    for (const Binding& b : m_bindings) {
        // The number identifies the customer and is not an edit.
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

// Reports failure by exception, not by its result; saveRecord() turns the exceptions into
// messages.
bool CustMain::saveCurrent()
{
    if (!m_row) return true;
    // The screen stays on the customer as it shows it: its next store compares with what it stored
    // here, never with a reading that holds what other workstations stored meanwhile unseen.
    saveCustomerChanges(m_session.mainDb(), *m_row, editedRow());
    return true;
}

namespace
{
// The caption beside a box in its frame's grid, without its colon: "Credit Limit".
QString captionBeside(QWidget* box)
{
    // The name comes from the layout, so it follows the label the user sees. A box whose parent
    // has no grid falls through to its object name.
    auto* grid = box->parentWidget() ? qobject_cast<QGridLayout*>(box->parentWidget()->layout()) : nullptr;
    const int index = grid ? grid->indexOf(box) : -1;
    if (index >= 0) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // Searches leftwards from the box: one in column 3 tries columns 2, 1 and 0. Empty cells,
        // other widgets and labels without text are passed over.
        for (int c = column - 1; c >= 0; --c)
            if (QLayoutItem* item = grid->itemAtPosition(row, c))
                if (auto* label = qobject_cast<QLabel*>(item->widget())) {
                    // The ampersand marks the shortcut letter and is not part of the name:
                    // "&Credit Limit:" becomes "Credit Limit".
                    QString text = label->text().remove(QLatin1Char('&')).trimmed();
                    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
                    if (!text.isEmpty()) return text;
                }
    }
    return box->objectName();
}
} // namespace

QString CustMain::boxCaption(const QString& field) const
{
    // Case is ignored so that a field name spelled differently from the table still finds its box;
    // a field that is not in the table is told by its own name.
    for (const Binding& b : m_bindings)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0) return captionBeside(b.control);
    return field;
}

void CustMain::showStoredUnderEdits(const db::ChangedElsewhere& refusal)
{
    // With m_row empty, later saves count as having nothing to store, so the window can be closed
    // afterwards.
    if (refusal.gone()) {
        // Nothing is left to store the boxes into; they stay as typed for the user to read.
        m_row.reset();
        SSTab1->setEnabled(false);
        return;
    }
    showStoredKeepingTyped();
}

// Reads the customer again and keeps what the user typed. If a box was read as A and another
// workstation stored B, an untouched box now shows B, while a box typed over with C keeps C. Since
// m_row is then the new reading, the next save compares C with B.
void CustMain::showStoredKeepingTyped()
{
    if (!m_row) return;
    std::optional<db::Row> fresh;
    // If the read fails, the screen and m_row stay as they were.
    if (!trapErrors(m_session.interaction(),
                    [&] { fresh = loadCustomer(m_session.mainDb(), currentCustomer()); }))
        return;
    if (!fresh) {
        m_row.reset();
        SSTab1->setEnabled(false);
        return;
    }
    // What each box shows, when it is not what the customer showed as read: the user's entries.
    const auto shows = [](QWidget* control) {
        if (auto* e = qobject_cast<QLineEdit*>(control)) return e->text();
        if (auto* t = qobject_cast<QPlainTextEdit*>(control)) return t->toPlainText();
        if (auto* c = qobject_cast<QComboBox*>(control)) return c->currentText();
        if (auto* k = qobject_cast<QCheckBox*>(control))
            return k->isChecked() ? QStringLiteral("1") : QString();
        return QString();
    };
    // Puts the stored value into the same form that shows() gives. For a check box that is "1" or
    // empty, so a stored -1 equals a checked box and is not taken for an edit.
    const auto showed = [&](const db::Row& row, const Binding& b) {
        if (qobject_cast<QCheckBox*>(b.control))
            return row.contains(b.field) && value::toNumber(row.value(b.field)).value_or(0) != 0
                       ? QStringLiteral("1")
                       : QString();
        return fieldText(row, b.field);
    };
    // Must be gathered before m_row is replaced: the old record is what tells the user's entries
    // from values that were merely shown.
    std::vector<std::pair<const Binding*, QString>> typed;
    for (const Binding& b : m_bindings)
        if (b.control != C_Number && shows(b.control) != showed(m_row->row(), b))
            typed.emplace_back(&b, shows(b.control));
    m_row = db::shownRecord(std::move(fresh));
    // This overwrites every bound control, which is why the typed entries are put back after it.
    showRecord();
    for (const auto& [b, text] : typed) {
        if (auto* e = qobject_cast<QLineEdit*>(b->control))
            e->setText(text);
        else if (auto* t = qobject_cast<QPlainTextEdit*>(b->control))
            t->setPlainText(text);
        else if (auto* c = qobject_cast<QComboBox*>(b->control))
            c->setCurrentText(text);
        else if (auto* k = qobject_cast<QCheckBox*>(b->control))
            k->setChecked(!text.isEmpty());
    }
    // showRecord() chose the list entries from the stored values; the boxes may hold typed ones
    // again, so the lists follow them once more.
    for (ListBinding& b : m_lists)
        if (!(m_expandedTax && (b.list == Combo6 || b.list == Combo7))) selectFromBox(b);
}

// Checks and stores the edits and tells the user about any failure. True means stored or nothing
// to store. stay is written only when the server could not be reached and the caller passed a
// pointer; it then holds the user's wish to remain in the window.
bool CustMain::saveRecord(bool* stay)
{
    if (!m_row) return true;
    // A value its field cannot hold is told by its box, before anything is stored.
    const auto refused =
        customerEntryRefusal(editedRow(), [this](const QString& field) { return boxCaption(field); });
    if (refused) {
        m_session.interaction().message(
            QStringLiteral("The current record was not updated due to an invalid entry.\r\n\r\n") + *refused,
            QStringLiteral("Invalid Entry"), Buttons::Ok);
        // m_changedElsewhere is not set on this path, so done() still closes the window after an
        // invalid entry.
        return false;
    }
    bool saved = true;
    try {
        saveCurrent();
    } catch (const db::ChangedElsewhere& e) {
        saved = false;
        // Tells done() that this refusal, unlike an invalid entry, must keep the window open.
        m_changedElsewhere = true;
        // Wraps the single value in a row so that fieldText() words it as it would for a box on
        // the screen.
        const auto shown = [](const QString& field, const QVariant& now) {
            return fieldText(db::Row{{field, now}}, field);
        };
        m_session.interaction().message(
            e.told(
                QStringLiteral("this customer"), [this](const QString& field) { return boxCaption(field); },
                shown) +
                (e.gone() ? QString() : QStringLiteral("\r\nWhat you typed is still in its box.")),
            db::ChangedElsewhere::title(), Buttons::Ok, Icon::Exclamation);
        // Comes after the message and takes the newly stored record as the base, so a second save
        // can succeed unless the customer has changed once more.
        showStoredUnderEdits(e);
    } catch (const Error& e) {
        saved = false;
        if (e.number() == err::DbFileNotFound) {
            // Nothing was wrong with the entries: the server was not there to take them.
            const QString title = QStringLiteral("Error: %1").arg(e.number());
            // Without stay, the caller is not closing the window, so there is nothing to ask and
            // the failure is only told.
            if (!stay) {
                m_session.interaction().message(e.description() + QStringLiteral("\r\n\r\nWhat was typed is "
                                                                                 "still on the screen."),
                                                title, Buttons::Ok);
            } else {
                *stay =
                    m_session.interaction().message(
                        e.description() + QStringLiteral("\r\n\r\nWhat was typed is still on the screen. "
                                                         "Stay in this window to store it once the server "
                                                         "is back?"),
                        title, Buttons::YesNo) == Answer::Yes;
            }
            return false;
        }
        m_session.interaction().message(
            QStringLiteral("The current record was not updated due to an invalid entry."),
            QStringLiteral("%1 : %2").arg(e.number()).arg(e.description()), Buttons::Ok);
    }
    return saved;
}

// Stores the present customer, then reads and shows another. False means that the present one
// remains on the screen, because the save was refused, the read failed or the number was not
// found.
bool CustMain::moveTo(long number)
{
    // The customer already shown is not read again, so edits in progress stay untouched.
    if (number == currentCustomer() && m_row) return true;
    if (!saveRecord()) return false;
    std::optional<db::Row> row;
    if (!trapErrors(m_session.interaction(), [&] { row = loadCustomer(m_session.mainDb(), number); }) || !row)
        return false;
    // Replaced only once the new record is in hand, so a failed read cannot leave the screen
    // without its customer.
    m_row = db::shownRecord(std::move(row));
    showRecord();
    return true;
}

// Qt leads accept() and reject() through here, so storing in this one place covers the button, the
// menu item and the window's own close box.
void CustMain::done(int result)
{
    // The edits are stored however the window closes; a refused value is told and the window
    // closes all the same, as there is no cancel. Edits refused because another workstation changed the
    // customer meanwhile stay on the screen, to be looked at and stored again. A server that could not
    // be reached is no fault of the entries: the user may stay with them.
    m_changedElsewhere = false;
    bool stay = false;
    // Both parts are needed: an invalid entry also returns false but leaves m_changedElsewhere
    // false, and then the window closes.
    if (!saveRecord(&stay) && m_changedElsewhere) return;
    if (stay) return;
    QDialog::done(result);
}

// ---------------------------------------------------------------- controls

void CustMain::connectControls()
{
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);
    // activated comes from the user's choice and not from setCurrentIndex(), so showing a customer
    // does not write back into the boxes.
    for (QComboBox* list :
         {Combo2, Combo3, Combo6, Combo7, Combo4, Combo8, Combo9, Combo10, Combo11, Combo12})
        connect(list, &QComboBox::activated, this, [this, list](int index) {
            if (ListBinding* b = binding(list)) listChosen(*b, index);
        });
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        // An editable list can gain entries after load() that have no days, so the index is
        // checked against the days read.
        if (index >= 0 && index < static_cast<int>(m_termsDays.size()))
            C_DaysTilDue->setText(QString::number(m_termsDays[index]));
    });
    connect(Combo5, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) Text6->setText(classOfTradeCode(Combo5->itemText(index)));
    });
    // clicked is raised by the user and not by setChecked(). An empty stored field therefore shows
    // as checked without being turned into "1".
    connect(Check7, &QCheckBox::clicked, this,
            [this](bool on) { C_AcceptsPromo->setText(on ? QStringLiteral("1") : QStringLiteral("0")); });
    connect(Check2, &QCheckBox::toggled, Label19, &QLabel::setVisible);
    connect(Command4, &QPushButton::clicked, this, [this] { Frame9->setVisible(!Frame9->isVisible()); });
    connect(mnuLockS, &QAction::triggered, this,
            [this](bool locked) { locked ? keyFieldsOff() : keyFieldsOn(); });
    // Makes a slot from a member function and runs it inside trapErrors(). step is copied into the
    // slot because this local lambda is gone by the time the slot runs.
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
    // Button i writes to box i, so the boxes above must keep the order of routeSelect and be as
    // many. An empty route changes nothing.
    for (std::size_t i = 0; i < routeSelect.size(); ++i)
        connect(routeSelect[i], &QPushButton::clicked, this, [this, box = routeBoxes[i]] {
            const QString route = lookupRoute(this, m_session);
            if (!route.isEmpty()) box->setText(route);
        });
    connect(paLookup, &QPushButton::clicked, this, [this] {
        trapErrors(m_session.interaction(), [this] {
            C_LookupGlobal lookup(
                m_session,
                customersOfSalesperson(m_session.mainDb(), m_session.settings.pricingAccountLookup), this);
            m_session.interaction().exec(lookup);
            // Leaving the lookup without a choice keeps the account that was there. The number is
            // only typed into the box here and is stored with the other edits.
            if (lookup.chosen) Text7->setText(QString::number(lookup.chosen->number));
        });
    });
    // Puts the focus on the first control of the page that can be used. With the salesperson list
    // off, the name is the next choice, but it is passed over for the phone while the key fields
    // are locked.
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

    // The rules in leaveBox() and eventFilter() reach only the controls listed here, so a box that
    // is given a rule there must be added here too.
    for (QLineEdit* e : {C_Stop, Text8, Text11, Text13, Text15, Text16, Text29, Text5, Text7, Text19, Text4,
                         Text23, Text24, Text27, C_SalesTaxCode, C_Zip})
        e->installEventFilter(this);
    Combo1->installEventFilter(this);
    // The text part of an editable list is a widget of its own that receives the typing, so both
    // are watched. Combo1 must be editable, as lineEdit() is null otherwise.
    Combo1->lineEdit()->installEventFilter(this);
    Combo5->installEventFilter(this);
    Combo2->installEventFilter(this);
}

// Tidies what was typed when a control loses the focus, so the boxes hold values in the form their
// fields expect. The result is false only for a date that was refused.
bool CustMain::leaveBox(QWidget* w)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    if (w == Combo1 || w == Combo1->lineEdit()) {
        Combo1->setEditText(cutTermsName(Combo1->currentText()));
        return true;
    }
    // Watched controls that are not line edits, such as Combo2, have no rule here.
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
        // No value means the date was refused; otherwise the text to keep comes back and replaces
        // what was typed.
        const auto kept = expiryDateEntry(e->text(), QDate::currentDate());
        if (!kept) {
            m_session.interaction().message(invalidExpiryMessage(field), QStringLiteral("Invalid Date"),
                                            Buttons::Ok);
            // The focus is still on its way to another control, so it is fetched back only after
            // the current event has been dealt with.
            QTimer::singleShot(0, e, [e] { e->setFocus(); });
            return false;
        }
        e->setText(*kept);
    }
    return true;
}

// Applies the rules for leaving, entering and typing in the controls registered in
// connectControls().
bool CustMain::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusOut && w) {
        if (w == Combo5) {
            // Covers a class changed without an activated signal: the box gets the code of
            // whatever entry is current on leaving.
            if (Combo5->currentIndex() >= 0) Text6->setText(classOfTradeCode(Combo5->currentText()));
        } else {
            leaveBox(w);
        }
    } else if (event->type() == QEvent::FocusIn && w == C_Zip) {
        // A mouse click places the cursor after the focus arrives, which would undo a selection
        // made at once, so selecting waits for the next turn of the event loop.
        QTimer::singleShot(0, C_Zip, [this] { C_Zip->selectAll(); });
    } else if (event->type() == QEvent::FocusIn && (w == Combo1 || w == Combo1->lineEdit())) {
        // Brings the billing page to the front when the focus reaches a control on it, so the user
        // sees where the typing goes.
        SSTab1->setCurrentIndex(1);
    } else if (event->type() == QEvent::FocusIn && w == Combo2) {
        SSTab1->setCurrentIndex(0);
    } else if (event->type() == QEvent::KeyPress && (w == Text5 || w == C_SalesTaxCode)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys without a printable character, such as Backspace and the arrows, are not checked,
        // so editing still works.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            if (common::numericKeyFilter(text.at(0).unicode()) == 0) {
                QApplication::beep();
                // True stops the event here, so the refused character does not reach the box.
                return true;
            }
        }
    }
    // Everything but a refused key goes on to the control, which needs its focus events to draw
    // the cursor and finish its own editing.
    return QDialog::eventFilter(watched, event);
}

bool CustMain::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) activated();
    return QDialog::event(e);
}

void CustMain::keyReleaseEvent(QKeyEvent* e)
{
    // F3 shows the full content of the focused control in a message, which helps with text longer
    // than its box. A check box gives 1 or 0, and any other kind of control, or no focus at all,
    // gives an empty message.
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

} // namespace kx::customers
