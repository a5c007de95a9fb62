#include "items/ui/InvMaint.h"

#include "admin/permissions.h"
#include "admin/ui/form_permissions.h"
#include "common/text.h"
#include "common/ui/window_registry.h"
#include "items/avg_cost_override.h"
#include "items/item_deletion.h"
#include "items/item_record.h"
#include "items/pricing_labels.h"
#include "items/shelf_label.h"
#include "items/ui/InvMaintGeneralPage.h"
#include "items/ui/InvMaintPricingPage.h"
#include "items/ui/ItemAdd.h"
#include "items/ui/key_filter.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "platform/ui/typed_entry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

// The item window's form: its frames, boxes, lists and menus, and the rules its boxes keep as they
// are typed in.
namespace kx::items
{

QGroupBox* InvMaint::frame(const char* name, const char* caption)
{
    auto* f = named(new QGroupBox(QString::fromLatin1(caption), this), name);
    auto* grid = new QGridLayout(f);
    grid->setVerticalSpacing(3);
    return f;
}

void InvMaint::place(QGroupBox* into, QWidget* label, QWidget* field)
{
    auto* grid = static_cast<QGridLayout*>(into->layout());
    const int n = into->property("kxCount").toInt();
    into->setProperty("kxCount", n + 1);
    const int row = n / 2;
    const int col = (n % 2) * 2;
    if (label) grid->addWidget(label, row, col, Qt::AlignRight);
    grid->addWidget(field, row, col + 1);
}

// A box on a row of its own, its field across the columns of both halves.
void InvMaint::placeWide(QGroupBox* into, QWidget* label, QWidget* field)
{
    auto* grid = static_cast<QGridLayout*>(into->layout());
    const int row = (into->property("kxCount").toInt() + 1) / 2;
    into->setProperty("kxCount", (row + 1) * 2);
    if (label) grid->addWidget(label, row, 0, Qt::AlignRight);
    grid->addWidget(field, row, 1, 1, 3);
}

QLabel* InvMaint::wholeTextLabel(QWidget* parent, const char* name, int size)
{
    auto* l = named(new QLabel(parent), name);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(size, QLatin1Char('X'))));
    return l;
}

QLineEdit* InvMaint::bindBox(QWidget* parent, const char* field, int width)
{
    auto* e = named(new QLineEdit(parent), field);
    if (width > 0) e->setMaxLength(width);
    m_bindings.push_back({Binding::Box, QString::fromLatin1(field), e, -1});
    return e;
}

QLineEdit* InvMaint::addBox(QGroupBox* into, const char* field, const char* caption, int width)
{
    QLineEdit* e = bindBox(into, field, width);
    auto* label = caption ? named(new QLabel(QString::fromLatin1(caption), into),
                                  QString::fromLatin1(QByteArray("lbl") + field))
                          : nullptr;
    place(into, label, e);
    return e;
}

QCheckBox* InvMaint::addCheck(QGroupBox* into, const char* field, const char* caption)
{
    auto* c = named(new QCheckBox(QString::fromLatin1(caption), into), field);
    place(into, nullptr, c);
    m_bindings.push_back({Binding::Check, QString::fromLatin1(field), c, -1});
    return c;
}

QComboBox* InvMaint::addList(QGroupBox* into, const char* name, const char* field, const char* caption,
                             const QStringList& entries, bool editable)
{
    auto* c = named(new QComboBox(into), name);
    if (editable) takeTypedText(*c);
    c->addItems(entries);
    c->setCurrentIndex(-1);
    place(
        into,
        named(new QLabel(QString::fromLatin1(caption), into), QString::fromLatin1(QByteArray("lbl") + name)),
        c);
    if (field) m_bindings.push_back({Binding::List, QString::fromLatin1(field), c, -1});
    return c;
}

QLineEdit* InvMaint::box(const QString& field) const
{
    return findChild<QLineEdit*>(field);
}
QCheckBox* InvMaint::check(const QString& field) const
{
    return findChild<QCheckBox*>(field);
}

void InvMaint::build()
{
    auto* outer = new QVBoxLayout(this);

    fraHeading = frame("fraHeading", "");
    lblHeadDesc = named(new QLabel(fraHeading), "lblHeadDesc");
    QFont big = lblHeadDesc->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    lblHeadDesc->setFont(big);
    lblHeadSize = named(new QLabel(fraHeading), "lblHeadSize");
    lblHeadItem = named(new QLabel(fraHeading), "lblHeadItem");
    auto* head = static_cast<QGridLayout*>(fraHeading->layout());
    head->addWidget(lblHeadDesc, 0, 0);
    head->addWidget(lblHeadSize, 0, 1);
    head->addWidget(lblHeadItem, 0, 2, Qt::AlignRight);
    fraHeading->hide();
    outer->addWidget(fraHeading);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    generalPage = new InvMaintGeneralPage(*this);
    pricingPage = new InvMaintPricingPage(*this);
    SSTab1->addTab(generalPage, QStringLiteral("&General Information"));
    SSTab1->addTab(pricingPage, QStringLiteral("&Pricing and Promotional"));
    outer->addWidget(SSTab1);
    generalPage->build();
    pricingPage->build();

    cmdMainMenu = named(new QPushButton(QStringLiteral("&Main Menu"), this), "cmdMainMenu");
    cmdMainMenu->setAutoDefault(false);
    cmdInquiry = named(new QPushButton(QStringLiteral("Inventory &Inquiry"), this), "cmdInquiry");
    cmdInquiry->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdMainMenu);
    buttons->addWidget(cmdInquiry);
    buttons->addStretch();
    outer->addLayout(buttons);

    // Keys each box takes (any other key is dropped with a beep).
    for (const char* f :
         {"Upc_Number", "CaseUPC", "RetailUPC", "CaseCount", "Pack", "Location", "Sequence", "Price_Class"})
        NumericKeys::install(box(QString::fromLatin1(f)));
    for (const char* f : {"CaseWeight", "CaseDiscount_Pct", "DepositAmount", "Unit_Upcharge"})
        NumericKeys::install(box(QString::fromLatin1(f)), true);
    NumericKeys::install(txtStockTo, true);
    // Prices show two decimals and costs three; prices 5 and 6 show what was entered.
    const QStringList cents = {
        QStringLiteral("Price1"),  QStringLiteral("Price2"),     QStringLiteral("Price3"),
        QStringLiteral("Price4"),  QStringLiteral("Retail1"),    QStringLiteral("Retail2"),
        QStringLiteral("Retail3"), QStringLiteral("Unit_Price"), QStringLiteral("Unit_Upcharge")};
    const QStringList mills = {QStringLiteral("BaseCost"), QStringLiteral("NetCost"),
                               QStringLiteral("Invoice_Cost"), QStringLiteral("AvgCost"),
                               QStringLiteral("DepositAmount")};
    for (Binding& b : m_bindings) {
        if (cents.contains(b.field)) b.decimals = 2;
        if (mills.contains(b.field)) b.decimals = 3;
    }
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

void InvMaint::buildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    auto menu = [&](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto item = [&](QMenu* m, const char* name, const char* caption, const QKeySequence& key = {}) {
        QAction* a = m->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        // Entries whose work lives in another part of the program open its window through the registry.
        connect(a, &QAction::triggered, this, [this, a] { openRegistered(a->objectName()); });
        a->setEnabled(hasRegistered(a->objectName()));
        return a;
    };
    auto own = [&](QMenu* m, const char* name, const char* caption, const QKeySequence& key = {}) {
        QAction* a = m->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        return a;
    };
    QMenu* file = menu("mnuFile", "&File");
    mnuMainMenu = own(file, "mnuMainMenu", "&Main Menu");
    QMenu* edit = menu("mnuEdit", "&Edit");
    mnuAlpha = item(edit, "mnuAlpha", "&Alpha Lookup", QKeySequence(Qt::Key_F12));
    mnuRepeatAlpha =
        item(edit, "mnuRepeatAlpha", "Repeat Last Alpha Lookup", QKeySequence(Qt::SHIFT | Qt::Key_F12));
    mnuNumeric = item(edit, "mnuNumeric", "&Numeric Lookup", QKeySequence(Qt::Key_F11));
    mnuAddItem = own(edit, "mnuAddItem", "Add New &Item", QKeySequence(Qt::Key_F2));
    mnuDelete = own(edit, "mnuDelete", "&Delete Item");
    connect(mnuDelete, &QAction::triggered, this, &InvMaint::deleteItem);
    mnuStore = own(edit, "mnuStore", "Store Item Info", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuRetrieve = own(edit, "mnuRetrieve", "Retrieve Item Info", QKeySequence(Qt::CTRL | Qt::Key_R));
    // Nothing can be retrieved before a first store.
    mnuRetrieve->setEnabled(false);
    connect(mnuStore, &QAction::triggered, this, &InvMaint::storeInfo);
    connect(mnuRetrieve, &QAction::triggered, this, &InvMaint::retrieveInfo);
    QMenu* view = menu("mnuView", "&View");
    item(view, "mnuReports", "&Reports");
    mnuShowPct = own(view, "mnuShowPct", "Show PCT Profit");
    mnuShowPct->setCheckable(true);
    mnuPctNet = own(view, "mnuPctNet", "PCT Profit Using Net Cost");
    mnuUnitPrices = own(view, "mnuUnitPrices", "Show Unit Prices 1 - 4", QKeySequence(Qt::CTRL | Qt::Key_U));
    mnuMarkupPrices = own(view, "mnuMarkupPrices", "Show 'Markup' Prices", QKeySequence(Qt::Key_F9));
    QMenu* options = menu("mnuOptions", "&Options");
    item(options, "mnuVendXref", "&Vendor Cross Reference");
    item(options, "mnuSubstitutes", "Substitute Items");
    item(options, "mnuExpanded", "E&xpanded Pricing");
    item(options, "mnuPromo", "&Promotional Pricing");
    item(options, "mnuCustPromo", "Customer Specific Promotional Pricing");
    mnuPoints = own(options, "mnuPoints", "View / Edit Points");
    mnuPoints->setCheckable(true);
    connect(mnuPoints, &QAction::toggled, fraPoints, &QWidget::setVisible);
    item(options, "mnuExtMessage", "Extended Item Message");
    item(options, "mnuQtyDisc", "Quantity &Discounts");
    mnuComponents = item(options, "mnuComponents", "Promotion Code 3: &Component Setup");
    item(options, "mnuCigInfo", "Cigarette Information");
    mnuShelfLabel = own(options, "mnuShelfLabel", "Print Shelf Label", QKeySequence(Qt::Key_F7));
    mnuShelfLabel->setEnabled(m_registry && m_registry->dialog<RawLabelJob, bool>(rawLabelTarget));
    connect(mnuShelfLabel, &QAction::triggered, this, &InvMaint::printShelfLabel);
    mnuPricingLabels = own(options, "mnuPricingLabels", "Print Pricing Labels");
    mnuPricingLabels->setEnabled(
        m_registry && m_registry->dialog<PricingLabelRequest, PricingLabelChoice>(pricingLabelPrompt));
    connect(mnuPricingLabels, &QAction::triggered, this, &InvMaint::printPricingLabels);
    mnuKeyFields = own(options, "mnuKeyFields", "Key Item Fields Locked");
    mnuKeyFields->setCheckable(true);
    mnuProjectLocked = own(options, "mnuProjectLocked", "Project Identifier Field Locked");
    mnuProjectLocked->setCheckable(true);
    mnuProjectLocked->setChecked(true);
    mnuSubclassLocked = own(options, "mnuSubclassLocked", "Price Subclass Field Locked");
    mnuSubclassLocked->setCheckable(true);
    mnuFormula = own(options, "mnuFormula", "Formula Pricing Activated");
    mnuViewFormulas = own(options, "mnuViewFormulas", "View Price Formulas");
    mnuPriceCalc = own(options, "mnuPriceCalc", "Price Calculation Utility", QKeySequence(Qt::Key_F5));
    mnuFuture = own(options, "mnuFuture", "Set Future Pricing", QKeySequence(Qt::CTRL | Qt::Key_F));
    item(options, "mnuPromoMoney", "Salesman / Vendor Promotional $$");
    item(options, "mnuExclState", "Item Exclusions - STATE");
    item(options, "mnuExclZip", "Item Exclusions - ZIP CODE");
    item(options, "mnuSpecialGL", "Special GL Account Setup");
    mnuOverrideAvg = own(options, "mnuOverrideAvg", "Override AVG Cost");
    connect(mnuOverrideAvg, &QAction::triggered, this, &InvMaint::overrideAvgCost);
}

bool InvMaint::hasRegistered(const QString& entry) const
{
    return m_registry && m_registry->handler(QStringLiteral("InvMaint/") + entry);
}

void InvMaint::openRegistered(const QString& entry)
{
    const auto handler = m_registry ? m_registry->handler(QStringLiteral("InvMaint/") + entry) : nullptr;
    if (!handler) return;
    trapErrors(m_session.interaction(), [&] { handler(this, m_session); });
    activate();
}

void InvMaint::connectRules()
{
    auto rule = [this](const char* field, std::function<void()> handler) {
        connect(box(QString::fromLatin1(field)), &QLineEdit::textChanged, this, [this, handler] {
            if (!m_loading) handler();
        });
    };
    rule("Sales_Category", [this] { generalPage->categoryChanged(); });
    rule("Price_Class", [this] { generalPage->classChanged(); });
    rule("cig_total", [this] { pricingPage->cigGroupChanged(); });
    rule("I_Field02", [this] { generalPage->otherTaxChanged(); });
    rule("Primary_Vendor", [this] { generalPage->vendorChanged(); });
    rule("Description", [this] { headingChanged(); });
    rule("Size", [this] { headingChanged(); });

    // List clicks write the code back into the bound box.
    connect(cboCategory, &QComboBox::activated, this, [this](int i) {
        box(QStringLiteral("Sales_Category"))->setText(QString::number(m_lists.categories.at(i).code));
    });
    connect(cboClass, &QComboBox::activated, this, [this](int i) {
        box(QStringLiteral("Price_Class"))->setText(QString::number(m_lists.classes.at(i).code));
    });
    connect(cboCigTotal, &QComboBox::activated, this, [this](int i) {
        box(QStringLiteral("cig_total"))->setText(QString::number(m_lists.cigTotals.at(i).code));
    });
    connect(cboOTP, &QComboBox::activated, this, [this](int i) {
        box(QStringLiteral("I_Field02"))->setText(QString::number(m_lists.otherTaxes.at(i).code));
    });
    connect(cboProject, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        const QString kept = projectIdentifierText(t);
        if (kept != t && t != QLatin1String("None")) cboProject->setEditText(kept);
    });
    connect(cboProject, &QComboBox::activated, this, [this](int) {
        if (cboProject->currentText() == QLatin1String("None")) cboProject->setEditText(QString());
    });
    // The two subclass lists stand for the one field.
    connect(cboSubclass, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (cboSubclass2->currentText() != t) cboSubclass2->setEditText(t);
    });
    connect(cboSubclass2, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (cboSubclass->currentText() != t) cboSubclass->setEditText(t);
    });
    connect(box(QStringLiteral("received_units")), &QLineEdit::textChanged, txtStockTo,
            [this](const QString& t) {
                if (txtStockTo->text() != t) txtStockTo->setText(t);
            });
    connect(txtStockTo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (box(QStringLiteral("received_units"))->text() != t)
            box(QStringLiteral("received_units"))->setText(t);
    });
    connect(SSTab1, &QTabWidget::currentChanged, this, &InvMaint::pageChanged);

    // Leaving boxes, double-clicks and the project list's focus go through the event filter.
    for (const Binding& b : m_bindings)
        b.widget->installEventFilter(this);
    cboSubclass2->installEventFilter(this);
    cboProject->installEventFilter(this);
    lblProjectHelp->installEventFilter(this);

    // Either way out saves the item on screen as the window closes (done).
    connect(mnuMainMenu, &QAction::triggered, this, &QDialog::accept);
    connect(cmdMainMenu, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuAddItem, &QAction::triggered, this, &InvMaint::addNewItem);
    connect(mnuKeyFields, &QAction::triggered, this, [this](bool checked) {
        if (checked)
            keyFieldsOff();
        else
            keyFieldsOn();
    });
    connect(mnuProjectLocked, &QAction::triggered, this,
            [this](bool checked) { cboProject->setEnabled(!checked); });
    connect(mnuSubclassLocked, &QAction::triggered, this,
            [this](bool checked) { cboSubclass->setEnabled(!checked && !m_lists.subclasses.isEmpty()); });
    connect(cmdVendorLookup, &QPushButton::clicked, this, [this] {
        vendnum = 0;
        openRegistered(QStringLiteral("cmdVendorLookup"));
        if (vendnum != 0) box(QStringLiteral("Primary_Vendor"))->setText(QString::number(vendnum));
    });
    connect(cmdManuf, &QPushButton::clicked, this, [this] {
        vendnum = 0;
        openRegistered(QStringLiteral("cmdManuf"));
        if (vendnum != 0) box(QStringLiteral("Manufacturer"))->setText(QString::number(vendnum));
    });
    connect(cmdMsaLookup, &QPushButton::clicked, this, &InvMaint::msaLookup);
    for (QPushButton* b : {cmdInquiry, cmdAddUpcs, cmdExtDeposit})
        connect(b, &QPushButton::clicked, this, [this, b] { openRegistered(b->objectName()); });
    for (QPushButton* b : {cmdInquiry, cmdAddUpcs, cmdExtDeposit, cmdVendorLookup, cmdManuf, cmdMsaLookup})
        b->setEnabled(hasRegistered(b->objectName()));
    connect(cmdEditPromotion, &QPushButton::clicked, this, &InvMaint::editPromotion);
    cmdEditPromotion->setEnabled(hasPromotionWindow());
    connectPricing();
}

} // namespace kx::items
