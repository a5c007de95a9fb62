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

namespace kx::items
{

namespace
{
enum Leave { NoRule, ZeroIfBlank, AtLeastOne, Upcharge, SpecialCode, ClassBox, PointsStart, PointsEnd };

const char* const dateFields[] = {"Points_StartDate", "Points_EndDate"};
// Characters a list of code descriptions shows closed: "050: " and a description of most lengths.
constexpr int kCodeListLength = 18;

bool isDateField(const QString& f)
{
    for (const char* d : dateFields)
        if (f == QLatin1String(d)) return true;
    return false;
}

QString shownText(const QVariant& v, const QString& field, int decimals)
{
    if (v.isNull()) return {};
    if (isDateField(field)) {
        const auto d = value::toDate(v);
        return d ? d->toString(QStringLiteral("MM/dd/yyyy")) : v.toString();
    }
    if (decimals >= 0 && value::isNumeric(v)) return QString::number(value::toDouble(v), 'f', decimals);
    if (isNumberField(field) && value::isNumeric(v)) return value::numberText(value::toDouble(v));
    return v.toString();
}
} // namespace

void InvMaint::select(QComboBox* list, const std::vector<CodeEntry>& entries, int code)
{
    const auto at = entryOfCode(entries, code);
    list->setCurrentIndex(at ? *at : -1);
}

int InvMaint::codeOf(const QLineEdit* box)
{
    return value::toLong(QVariant(box->text()), 0);
}

// A failure of the item's record while moving or storing it: the data source's own report, its
// number and response code, followed by its text.
void InvMaint::tellDataError(Interaction& ui, const Error& e)
{
    constexpr int displayResponse = 1; // the data source goes on to show its own text
    ui.message(QStringLiteral("Data error %1 Response %2").arg(e.number()).arg(displayResponse),
               programTitle(), Buttons::Ok, Icon::None);
    ui.message(e.description(), programTitle(), Buttons::Ok, Icon::None);
}

InvMaint::InvMaint(Session& session, const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_registry(registry)
{
    setObjectName(QStringLiteral("InvMaint"));
    ignoreEscape(*this); // no cancel button: Escape neither closes nor saves
    setWindowTitle(QStringLiteral("Inventory Information"));
    build();
    buildMenus();
    connectRules();
    open();
    activate();
}

InvMaint::~InvMaint() = default;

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

void InvMaint::fillLists()
{
    m_lists = loadItemScreenLists(m_session.mainDb());
    cboCigTotal->clear();
    for (const CodeEntry& e : m_lists.cigTotals)
        cboCigTotal->addItem(e.text, e.code);
    cboCategory->clear();
    for (const CodeEntry& e : m_lists.categories)
        cboCategory->addItem(e.text, e.code);
    cboClass->clear();
    for (const CodeEntry& e : m_lists.classes)
        cboClass->addItem(e.text, e.code);
    cboSubclass->clear();
    cboSubclass2->clear();
    cboSubclass->addItems(m_lists.subclasses);
    cboSubclass2->addItems(m_lists.subclasses);
    cboSubclass->setEnabled(!m_lists.subclasses.isEmpty());
    cboOTP->clear();
    for (const CodeEntry& e : m_lists.otherTaxes)
        cboOTP->addItem(e.text, e.code);
    for (QComboBox* c : {cboCigTotal, cboCategory, cboClass, cboSubclass, cboSubclass2, cboOTP})
        c->setCurrentIndex(-1);
    // The lists of code descriptions keep one width, whatever the descriptions hold, so that long ones
    // never widen the window; their open list shows each whole.
    for (QComboBox* c : {cboCigTotal, cboCategory, cboClass, cboOTP}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(kCodeListLength);
    }
}

void InvMaint::open()
{
    const Settings& s = m_session.settings;
    futurePricingFlag = false;
    m_session.settings.alphaPattern.clear();
    m_session.settings.alphaPatternPrevious.clear();
    if (s.lookupMode == 0) mnuRepeatAlpha->setEnabled(false);
    mnuShelfLabel->setEnabled(mnuShelfLabel->isEnabled() &&
                              QFile::exists(QStringLiteral("shelf_label_printer.inf")));
    cmdMsaLookup->setEnabled(hasRegistered(QStringLiteral("cmdMsaLookup")) &&
                             QFile::exists(s.dataFolder + QStringLiteral("ac_categories.txt")));
    mnuPricingLabels->setEnabled(mnuPricingLabels->isEnabled() && hasLabelsDatabase(s.dataFolder));
    mnuFormula->setEnabled(mnuFormula->isEnabled() && s.formulaPricingEnabled);
    cmdExtDeposit->setVisible(s.stateDeposits);
    check(QStringLiteral("I_NeverDiscount"))->setVisible(s.honourNeverDiscount);
    if (s.twoCostOption) {
        lblBaseCost->setText(QStringLiteral("COST 1"));
        lblNetCost->setText(QStringLiteral("COST 2"));
        for (QLabel* l : {lblBaseCost, lblNetCost}) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
    }
    if (s.twoLocationInventory) {
        lblReorder->setText(QStringLiteral("Restock Level"));
        lblCube->hide();
        box(QStringLiteral("received_units"))->hide();
        lblStockTo->show();
        txtStockTo->show();
    }
    if (s.settingsPricingOption.left(2).toUpper() == QLatin1String("MU"))
        for (int i = 1; i <= 6; ++i)
            findChild<QLabel*>(QStringLiteral("lblPrice%1").arg(i))
                ->setText(QStringLiteral("Markup %1:").arg(i));
    padString = QStringLiteral("111111");
    if (s.specialReportingCode.left(2).toUpper() == QLatin1String("MI")) {
        lblSection2->setText(QStringLiteral("NPM Code"));
        lblSpecialCode->setText(QStringLiteral("MI Prepaid Tax (1)"));
    }
    lblSalesTaxSelect->setVisible(s.miPrepaidTaxSelect);
    cboSalesTaxSelect->setVisible(s.miPrepaidTaxSelect);
    check(QStringLiteral("Taxable"))->setVisible(!s.miPrepaidTaxSelect);
    if (s.packListFixed != 0) {
        cboCigPack->clear();
        cboCigPack->addItem(QStringLiteral("20"));
        if (s.packListFixed == 25) cboCigPack->addItem(QStringLiteral("25"));
        cboCigPack->setCurrentIndex(-1);
    }

    const bool read = trapErrors(m_session.interaction(), [this] { fillLists(); });
    if (read && admin::permissionsApply(s)) {
        admin::setFormPermissions(m_session, *this);
        if (mnuKeyFields->isChecked()) keyFieldsOff();
    }
    if (!read) return;
    std::optional<db::Row> first;
    if (trapErrors(m_session.interaction(), [&] { first = firstItem(m_session.mainDb()); }) && first)
        showRow(*first);
}

void InvMaint::showRow(const db::Row& row)
{
    m_loading = true;
    m_item = value::toLong(row.value(QStringLiteral("Item_Number")), 0);
    m_shown.clear();
    for (const Binding& b : m_bindings) {
        const QVariant v = row.contains(b.field) ? row.value(b.field) : QVariant();
        switch (b.kind) {
        case Binding::Box:
        case Binding::Display:
            static_cast<QLineEdit*>(b.widget)->setText(shownText(v, b.field, b.decimals));
            break;
        case Binding::Check:
            static_cast<QCheckBox*>(b.widget)->setChecked(value::toNumber(v).value_or(0) != 0);
            break;
        case Binding::List: {
            auto* c = static_cast<QComboBox*>(b.widget);
            const QString t = shownText(v, b.field, -1);
            if (c->isEditable())
                c->setEditText(t);
            else
                c->setCurrentIndex(c->findText(t));
            break;
        }
        }
    }
    m_shown = entries();
    m_loading = false;

    m_promotionEdit.reset();
    m_avgOverride.reset();
    std::optional<db::Row> promo;
    trapErrors(m_session.interaction(), [&] { promo = itemPromotion(m_session.mainDb(), *m_item); });
    lblPromotion->setText(promo ? value::toText(promo->value(QStringLiteral("Promotion"))) : QString());
    lblMsaPromoCode->setText(promo ? value::toText(promo->value(QStringLiteral("MSA_Promotion_Code")))
                                   : QString());
    chkMsaComponent->setChecked(
        promo && value::toNumber(promo->value(QStringLiteral("MSA_Component"))).value_or(0) != 0);

    headingChanged();
    generalPage->categoryChanged();
    generalPage->classChanged();
    pricingPage->cigGroupChanged();
    generalPage->otherTaxChanged();
    if (!box(QStringLiteral("Primary_Vendor"))->text().isEmpty()) generalPage->vendorChanged();
    const QVariant changed = row.value(QStringLiteral("Date_LastChange"));
    const auto changedOn = value::toDate(changed);
    lblLastPriceChange->setText(QStringLiteral("Last Price Chg: ") +
                                (changedOn ? changedOn->toString(QStringLiteral("MM/dd/yyyy")) : QString()));
    lblOnHand->setText(onHandText(row.value(QStringLiteral("Inventory_Onhand")),
                                  row.value(QStringLiteral("Inventory_UnitsOnhand"))));
    pricingRowShown(row);
}

QHash<QString, QVariant> InvMaint::entries() const
{
    QHash<QString, QVariant> out;
    for (const Binding& b : m_bindings) {
        switch (b.kind) {
        case Binding::Box:
            out.insert(b.field, static_cast<QLineEdit*>(b.widget)->text());
            break;
        case Binding::Check:
            out.insert(b.field, static_cast<QCheckBox*>(b.widget)->isChecked());
            break;
        case Binding::List: {
            QString t = static_cast<QComboBox*>(b.widget)->currentText();
            if (b.widget == cboProject) t = projectIdentifierText(t);
            out.insert(b.field, t);
            break;
        }
        case Binding::Display:
            break;
        }
    }
    out.remove(QStringLiteral("AvgCost")); // shown only; its own windows write it
    return out;
}

bool InvMaint::saveRecord()
{
    if (!m_item) return true;
    QHash<QString, QVariant> now = entries();
    applySavingSteps(now, m_session.settings);
    // The steps' results show in the boxes, as they would once written.
    m_loading = true;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (QLineEdit* e = box(it.key()); e && e->text() != it.value().toString())
            e->setText(it.value().toString());
    m_loading = false;
    QHash<QString, QVariant> changed = changedEntries(now);
    if (m_priceStamp) changed.insert(QStringLiteral("Date_LastChange"), m_priceStamp->toString(Qt::ISODate));
    if (m_avgOverride) changed.insert(QStringLiteral("AvgCost"), m_avgOverride->valueAfter);
    db::Database& main = m_session.mainDb();
    // Each box is written only over what this screen shows for it, and shows what was written once
    // committed: never a reading taken since, which holds other workstations' changes unseen.
    db::ShownRecord asShown = m_row;
    try {
        // The overridden cost and its log row are saved together, or neither is.
        db::Transaction tx(main);
        saveItemFields(main, *m_item, changed, asShown);
        if (m_avgOverride)
            writeAvgCostOverride(main, *m_item, *m_avgOverride, m_session.settings.signedOnUserNumber,
                                 value::toLong(QVariant(text("Pack").trimmed()), 0));
        if (m_promotionEdit) saveItemPromotion(main, *m_item, *m_promotionEdit);
        tx.commit();
    } catch (const db::ChangedElsewhere& e) {
        m_changedElsewhere = true;
        m_session.interaction().message(
            e.told(QStringLiteral("this item"), [this](const QString& field) { return boxCaption(field); }) +
                (e.gone() ? QString() : QStringLiteral("\r\nWhat you typed is still in its box.")),
            db::ChangedElsewhere::title(), Buttons::Ok, Icon::Exclamation);
        showStoredUnderEdits(e, now);
        return false;
    }
    m_promotionEdit.reset();
    m_avgOverride.reset();
    m_shown = entries();
    m_priceStamp.reset();
    m_row = std::move(asShown); // the stored prices tell the next change of a price level
    return true;
}

QHash<QString, QVariant> InvMaint::changedEntries(const QHash<QString, QVariant>& now) const
{
    // What the boxes showed, put through the same steps: a box the user left alone is no change, even
    // where the steps write its number in another form ("1.50" as 1.5).
    QHash<QString, QVariant> shown = m_shown;
    applySavingSteps(shown, m_session.settings);
    QHash<QString, QVariant> changed;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (shown.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
    return changed;
}

QString InvMaint::boxCaption(const QString& field) const
{
    for (const Binding& b : m_bindings) {
        if (b.field.compare(field, Qt::CaseInsensitive) != 0) continue;
        // The label placed before the box on its row of the frame.
        QWidget* frame = b.widget->parentWidget();
        auto* grid = frame ? qobject_cast<QGridLayout*>(frame->layout()) : nullptr;
        const int index = grid ? grid->indexOf(b.widget) : -1;
        if (index >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            if (column > 0)
                if (QLayoutItem* item = grid->itemAtPosition(row, column - 1))
                    if (auto* label = qobject_cast<QLabel*>(item->widget())) {
                        QString text = label->text().remove(QLatin1Char('&')).trimmed();
                        if (text.endsWith(QLatin1Char(':'))) text.chop(1);
                        if (!text.isEmpty()) return text;
                    }
        }
        if (auto* check = qobject_cast<QCheckBox*>(b.widget); check && !check->text().isEmpty())
            return check->text().remove(QLatin1Char('&'));
    }
    return field;
}

void InvMaint::showStoredUnderEdits(const db::ChangedElsewhere& refusal,
                                    const QHash<QString, QVariant>& entries)
{
    std::optional<db::Row> fresh;
    if (!refusal.gone())
        trapErrors(m_session.interaction(), [&] { fresh = loadItem(m_session.mainDb(), *m_item); });
    if (!fresh) {
        // Nothing is left to store the boxes into; they stay as typed for the user to read.
        m_item.reset();
        return;
    }
    const QHash<QString, QVariant> typed = changedEntries(entries);
    auto promotion = std::move(m_promotionEdit);
    auto avgOverride = std::move(m_avgOverride);
    showRow(*fresh);
    m_promotionEdit = std::move(promotion);
    m_avgOverride = std::move(avgOverride);
    m_loading = true;
    for (const Binding& b : m_bindings) {
        const auto entry = typed.constFind(b.field);
        if (entry == typed.constEnd()) continue;
        switch (b.kind) {
        case Binding::Box:
            static_cast<QLineEdit*>(b.widget)->setText(entry->toString());
            break;
        case Binding::Check:
            static_cast<QCheckBox*>(b.widget)->setChecked(entry->toBool());
            break;
        case Binding::List: {
            auto* c = static_cast<QComboBox*>(b.widget);
            if (c->isEditable())
                c->setEditText(entry->toString());
            else
                c->setCurrentIndex(c->findText(entry->toString()));
            break;
        }
        case Binding::Display:
            break;
        }
    }
    m_loading = false;
}

bool InvMaint::showItem(std::int32_t itemNumber)
{
    bool moved = false;
    Interaction& ui = m_session.interaction();
    trapErrors(
        ui,
        [&] {
            if (!saveRecord()) return;
            const auto row = loadItem(m_session.mainDb(), itemNumber);
            if (!row) return;
            showRow(*row);
            moved = true;
        },
        [&ui](const Error& e) { tellDataError(ui, e); });
    return moved;
}

void InvMaint::done(int result)
{
    // A failed write is told and the window closes all the same, but for edits refused because another
    // workstation changed the item meanwhile: they stay on the screen, to be looked at and stored again.
    // A server that could not be reached is no fault of the entries, and the user may stay with them to
    // store them once it is back.
    bool stay = false;
    if (!m_closing && m_item) {
        m_changedElsewhere = false;
        bool saved = true;
        trapErrors(
            m_session.interaction(), [this, &saved] { saved = saveRecord(); },
            [this, &stay](const Error& e) {
                if (e.number() == err::DbFileNotFound) {
                    stay =
                        m_session.interaction().message(
                            e.description() +
                                QStringLiteral("\r\n\r\nWhat was typed is still on the screen. Stay in this "
                                               "window to store it once the server is back?"),
                            QStringLiteral("Error: %1").arg(e.number()), Buttons::YesNo,
                            Icon::None) == Answer::Yes;
                    return;
                }
                m_session.interaction().message(
                    QStringLiteral("The current record was not updated due to an invalid entry."),
                    QStringLiteral("%1 : %2").arg(e.number()).arg(e.description()), Buttons::Ok, Icon::None);
            });
        if (!saved && m_changedElsewhere) return;
    }
    if (stay) return;
    m_closing = true;
    formulas.formulaSheet.reset();
    QDialog::done(result);
}

// ---- Field rules

void InvMaint::headingChanged()
{
    const QString d = box(QStringLiteral("Description"))->text();
    const QString s = box(QStringLiteral("Size"))->text();
    lblHeadDesc->setText(d.isEmpty() ? QStringLiteral(" ") : d);
    lblHeadSize->setText(s.isEmpty() ? QStringLiteral(" ") : s);
    lblHeadItem->setText(QStringLiteral("Item: ") + (m_item ? QString::number(*m_item) : QString()));
}

void InvMaint::pageChanged(int page)
{
    const bool locked = keyFieldsLocked();
    if (page == 1) {
        fraHeading->show();
        pricingPage->cigGroupChanged();
        if (fraPricing->isEnabled())
            (locked ? box(QStringLiteral("Vendor_ItemNumber")) : box(QStringLiteral("Price1")))->setFocus();
    } else {
        fraHeading->hide();
        if (fraBasic->isEnabled())
            (locked ? box(QStringLiteral("Upc_Number")) : box(QStringLiteral("Description")))->setFocus();
    }
}

QString InvMaint::shownAsLoaded(const QLineEdit* box, const QString& typed) const
{
    for (const Binding& b : m_bindings)
        if (b.widget == box) return shownText(typed, b.field, b.decimals);
    return typed;
}

bool InvMaint::eventFilter(QObject* watched, QEvent* event)
{
    pricingEvent(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusOut && w && !m_loading) {
        if (w == cboSubclass2) {
            generalPage->subclass2Left();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString f = e->objectName();
            static const QStringList zeroIfBlank = {
                QStringLiteral("Upc_Number"),     QStringLiteral("CaseUPC"),
                QStringLiteral("RetailUPC"),      QStringLiteral("CaseWeight"),
                QStringLiteral("Primary_Vendor"), QStringLiteral("Location"),
                QStringLiteral("Manufacturer"),   QStringLiteral("Cig_Sticks"),
                QStringLiteral("Points"),         QStringLiteral("SpecialTaxUnits"),
                QStringLiteral("I_field03"),      QStringLiteral("CaseDiscount_Pct"),
                QStringLiteral("DepositAmount")};
            if (zeroIfBlank.contains(f))
                e->setText(zeroIfBlankText(e->text()));
            else if (f == QLatin1String("Pack") || f == QLatin1String("CaseCount"))
                e->setText(atLeastOneText(e->text()));
            else if (f == QLatin1String("Unit_Upcharge"))
                e->setText(unitUpchargeText(e->text()));
            else if (f == QLatin1String("Vendor_ItemNumber") && !value::isNumeric(e->text()))
                e->setText(QStringLiteral("0"));
            else if (f == QLatin1String("Price_Class"))
                e->setText(classBoxText(e->text()));
            else if (f == QLatin1String("Points_StartDate") || f == QLatin1String("Points_EndDate")) {
                if (const auto d = pointsDateText(e->text(), QDate::currentDate())) {
                    e->setText(*d);
                } else {
                    const bool start = f == QLatin1String("Points_StartDate");
                    m_session.interaction().message(start ? QStringLiteral("Invalid Points Start Date")
                                                          : QStringLiteral("Invalid Points End Date"),
                                                    QStringLiteral("Invalid Date"), Buttons::Ok, Icon::None);
                    e->setFocus();
                }
            }
        }
    } else if (event->type() == QEvent::FocusIn && w) {
        if (w == box(QStringLiteral("Upc_Number"))) box(QStringLiteral("Upc_Number"))->selectAll();
        if (w == cboProject) SSTab1->setCurrentIndex(0);
    } else if (event->type() == QEvent::MouseButtonDblClick && w) {
        const QString f = w->objectName();
        Interaction& ui = m_session.interaction();
        if (f == QLatin1String("MSA_Description")) {
            if (ui.message(QStringLiteral("Copy from Description ?"), QStringLiteral("Set MSA Description"),
                           Buttons::YesNo, Icon::None) == Answer::Yes)
                box(f)->setText(box(QStringLiteral("Description"))->text());
            return true;
        }
        if (f == QLatin1String("Brand_Family")) {
            if (ui.message(QStringLiteral("Copy from Description ?"),
                           QStringLiteral("Set Brand Family From Description"), Buttons::YesNo,
                           Icon::None) == Answer::Yes)
                box(f)->setText(brandFamilyFrom(box(QStringLiteral("Description"))->text()));
            return true;
        }
        if (f == QLatin1String("NACS")) {
            nacsCode.clear();
            openRegistered(QStringLiteral("NACS"));
            if (!nacsCode.isEmpty()) box(f)->setText(nacsCode);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && w == lblProjectHelp) {
        generalPage->showProjectHelp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::items
