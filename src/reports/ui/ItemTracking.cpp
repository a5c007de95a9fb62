/*
 * Drives the tracking dialog: it builds the controls and menus, fills the lists from the database,
 * enables or hides what the chosen report kind and layout allow, and gathers the screen into one
 * TrackingSelection when a report is run. Changes of the report list and of the special versions
 * both end in kindChanged, which resets the layout and the controls that depend on the kind.
 * Picked code sets and loaded saved settings are kept apart from the widgets, indexed by
 * MultipleKind, and selection() reads them back. The build steps must keep their order, since
 * later ones touch widgets and actions made by earlier ones.
 */
#include "reports/ui/ItemTracking.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "common/ui/window_registry.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"
#include "platform/ui/typed_entry.h"
#include "reports/saved_selections.h"
#include "reports/tracking_queries.h"
#include "reports/ui/code_combo.h"
#include "session/session.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::reports
{

using common::named;

namespace
{

// The name becomes the action's object name. It is also the key that selection() passes on as the
// version and that the enabling code compares with, so changing it changes behaviour and not just
// a label.
struct VersionEntry {
    const char* name;
    const char* caption;
};

// The first entry is the one checked when the screen opens, so its place in the table matters.
const VersionEntry kCustomerVersions[] = {
    {"mnuCstan", "Customer: Standard"},
    {"mnuCnet", "Customer: Detail w/Net Cost-Invoice Sort"},
    {"mnuCnetSum", "Customer: Summary w/Net Cost-Invoice Totals"},
    {"mnuCCig", "Customer: Cigt Packs: 20s/25s"},
    {"mnuVendorSticks", "Customer: Cigt Sticks (by Vendor)"},
    {"mnuCStickI", "Customer: Cigt Sticks w/Invoice Total"},
    {"mnuPACT", "Customer: Cigt Sticks (P.A.C.T. Act)"},
    {"mnuCustOunce", "Customer: OTP Ounces w/Invoice Total"},
    {"mnuInvoice", "Customer: Invoice Totals"},
    {"mnuSubclass", "Customer: Subclass Report"},
    {"mnuCustCredits", "Customer: Credits w/Pct of Total "},
    {"mnuCustDollars", "Customer: Credits w/Dollars"},
    {"mnuCVolume", "Customer: Volume Purchases"},
    {"mnuCustPCat", "Customer: Price Class Summary (Vendor)"},
    {"mnuPCSD", "Customer: Price Class Summary w/Discounts"},
    {"mnuPCS", "Customer: Price Class Summary (Sales/Cost/Profit)"},
    {"mnuCustVTot", "Customer: Vendor Totals"},
};

// The customer entries the vendor salesman summary leaves as they were.
const char* const kVendorSalesmanEntries[] = {"mnuPCS",          "mnuPCSD",      "mnuCStickI",
                                              "mnuVendorSticks", "mnuCustOunce", "mnuCVolume"};

// These sit in a submenu but join the same exclusive group as the other item versions, so choosing
// one unchecks "Item: Standard".
const VersionEntry kOther01Versions[] = {
    {"mnuOther1Standard", "Standard"},
    {"mnuOther1PCat", "Price Class"},
    {"mnuOther1Vendor", "Vendor"},
    {"mnuOther1Cust", "Customer"},
};

const VersionEntry kItemVersions[] = {
    {"mnuOther02", "Item: Other Tax 02"},
    {"mnuOther03", "Item: Other Tax 03"},
    {"mnuOther04", "Item: Other Tax 04"},
    {"mnuOther05", "Item: Other Tax 05"},
    {"mnuISub", "Item: Subclass Report"},
    {"mnuOZ", "Item: Totals w/Ounces"},
    {"mnuNoOTP", "Item: Totals w/No OTP Tax"},
    {"mnuIPcat", "Item: Price Class Summary w/Discounts"},
    {"mnuIPcatYTD", "Item: Price Class Summary (Sales/Cost/Profit)"},
    {"mnuIPcatYTDNT", "Item: Price Class Summary (No OTP Tax)"},
    {"mnuIPcatCigPack", "Item: Price Class Summary (Cig Packs by Vendor)"},
    {"mnuIT", "Item: Sluggish Items (Show Turns)"},
};


// The limit is set after the starting text and also cuts texts set later by code, so it has to fit
// what leaveBox and the lookups write into the box.
QLineEdit* box(QWidget* parent, const char* name, const QString& text, int maxLength)
{
    auto* b = named(new QLineEdit(text, parent), name);
    b->setMaxLength(maxLength);
    return b;
}

// The groups are exclusive, so the first checked action is the only one; with none checked the
// name is empty.
QString checkedName(const std::vector<QAction*>& group)
{
    for (const QAction* a : group)
        if (a->isChecked()) return a->objectName();
    return {};
}

// Translates a code list into a filter. The first entry, or no entry at all, gives the default
// filter; the entry carrying multipleCode takes the separately kept set; another entry gives its
// single code.
CodeFilter filterOf(const QComboBox* list, const common::CodeSet& multiple)
{
    CodeFilter f;
    const long code = codeOf(list);
    if (list->currentIndex() <= 0) return f;
    // An empty set still gives mode Multiple with no codes; it does not fall back to the default
    // filter.
    if (code == multipleCode) {
        f.mode = CodeFilter::Mode::Multiple;
        f.codes = multiple;
    } else {
        f.mode = CodeFilter::Mode::One;
        f.code = code;
    }
    return f;
}

} // namespace

// Uses the queries handed in when at least one of the three is set, and otherwise builds the real
// ones. Those reach the database through a lambda that asks the session at query time, so the
// session must outlive the dialog. The data folder, tax suffix and profit restriction are passed
// by value and stay as they were when the dialog was built.
ItemTracking::ItemTracking(Session& session, const common::WindowRegistry* windows, QWidget* parent,
                           TrackingQueries queries)
    : QDialog(parent), m_session(session), m_windows(windows),
      m_queries(queries.customer || queries.item || queries.vendor
                    ? std::move(queries)
                    : trackingQueries({[&session]() -> db::Database& { return session.mainDb(); },
                                       session.settings.dataFolder, session.interaction(),
                                       session.settings.otherTaxTrackingSuffix,
                                       profitsRestricted(session.settings)})),
      m_control(std::make_unique<report::ReportControl>(common::reportControl(session)))
{
    setObjectName(QStringLiteral("ItemTracking"));
    setWindowTitle(QStringLiteral("Item Tracking / Velocity Reports"));
    buildControls();
    buildMenus();
    // Runs after buildMenus because it may disable the saved-settings actions, and before
    // fillLists because the kindChanged started there reads m_storedNums. When bypassed, the
    // number lists stay disabled as buildControls left them.
    if (!m_session.settings.storedSelectionBypass) checkStoredFolder();
    fillLists();
}

ItemTracking::~ItemTracking() = default;

// Creates the widgets first and connects them last, so filling a list or setting a text here does
// not call a handler that expects the rest of the screen.
void ItemTracking::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* frame6 = named(new QGroupBox(this), "Frame6");
    auto* f6 = new QFormLayout(frame6);
    cboReport = named(new QComboBox(frame6), "cboReport");
    // Adding entries to an empty combo box moves its index from -1 to 0. Were the signal already
    // connected, kindChanged would run before the menu actions it touches exist.
    cboReport->addItems(trackingKindTexts());
    f6->addRow(QStringLiteral("Report Version:"), cboReport);
    Combo11 = named(new QComboBox(frame6), "Combo11");
    Label21 = named(new QLabel(QStringLiteral("Special Versions:"), frame6), "Label21");
    f6->addRow(Label21, Combo11);
    left->addWidget(frame6);

    auto* frame5 = named(new QGroupBox(this), "Frame5");
    auto* f5 = new QFormLayout(frame5);
    // Ten characters is exactly the length of "MM/dd/yyyy", the form leaveBox writes back.
    Text5 = box(frame5, "Text5", todayText(), 10);
    Text6 = box(frame5, "Text6", todayText(), 10);
    f5->addRow(QStringLiteral("Starting Date:"), Text5);
    f5->addRow(QStringLiteral("Ending Date:"), Text6);
    left->addWidget(frame5);

    auto* frame2 = named(new QGroupBox(this), "Frame2");
    auto* f2 = new QGridLayout(frame2);
    Combo12 = named(new QComboBox(frame2), "Combo12");
    // The order is fixed: selection() casts the index straight to CustomerKey.
    Combo12->addItems({QStringLiteral("Customer Number ="), QStringLiteral("Pricing Account ="),
                       QStringLiteral("Chain Account =")});
    // This box also receives a list file's name from loadNumbersFromFile, which a limit as short
    // as the other boxes' could cut.
    Text1 = box(frame2, "Text1", QStringLiteral("All"), 32767);
    Command1 = named(new QPushButton(QStringLiteral("Lookup"), frame2), "Command1");
    File1 = named(new QListWidget(frame2), "File1");
    File1->setMaximumHeight(60);
    Command7 = named(new QPushButton(QStringLiteral("Load Numbers From File"), frame2), "Command7");
    Label15 = named(new QLabel(QStringLiteral("Invalid Stored File Path"), frame2), "Label15");
    Label15->hide();
    f2->addWidget(Combo12, 0, 0);
    f2->addWidget(Text1, 0, 1);
    f2->addWidget(Command1, 0, 2);
    f2->addWidget(File1, 1, 0, 1, 2);
    f2->addWidget(Command7, 1, 2);
    f2->addWidget(Label15, 2, 0, 1, 3);
    left->addWidget(frame2);

    Frame3 = named(new QGroupBox(this), "Frame3");
    auto* f3 = new QHBoxLayout(Frame3);
    Text2 = box(Frame3, "Text2", QStringLiteral("All"), 6);
    Command2 = named(new QPushButton(QStringLiteral("Lookup"), Frame3), "Command2");
    f3->addWidget(new QLabel(QStringLiteral("Vendor Number:"), Frame3));
    f3->addWidget(Text2);
    f3->addWidget(Command2);
    left->addWidget(Frame3);

    auto* frame4 = named(new QGroupBox(this), "Frame4");
    auto* f4 = new QGridLayout(frame4);
    int row = 0;
    // Adds one caption row and advances the shared row counter, which is captured by reference, so
    // the order of the calls is the order on the screen.
    const auto line = [&](const QString& caption, QWidget* w, QWidget* extra = nullptr) {
        f4->addWidget(new QLabel(caption, frame4), row, 0);
        f4->addWidget(w, row, 1);
        if (extra) f4->addWidget(extra, row, 2);
        ++row;
    };
    Text3 = box(frame4, "Text3", QStringLiteral("0"), 6);
    Text4 = box(frame4, "Text4", QStringLiteral("9999999"), 7);
    Command3 = named(new QPushButton(QStringLiteral("Lookup"), frame4), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Lookup"), frame4), "Command4");
    line(QStringLiteral("Starting Sort Number:"), Text3, Command3);
    line(QStringLiteral("Ending Sort Number:"), Text4, Command4);
    Label7 = named(new QLabel(QStringLiteral("... or enter Item Number:"), frame4), "Label7");
    Text7 = box(frame4, "Text7", QStringLiteral("0"), 6);
    Command8 = named(new QPushButton(QStringLiteral("Lookup"), frame4), "Command8");
    f4->addWidget(Label7, row, 0);
    f4->addWidget(Text7, row, 1);
    f4->addWidget(Command8, row++, 2);
    Label9 = named(new QLabel(frame4), "Label9");
    Label9->hide();
    f4->addWidget(Label9, row++, 0, 1, 3);
    // Fills the member pointers passed by reference. The list and its "loaded" label share one
    // cell because savedSettings shows one in place of the other.
    const auto multipleRow = [&](const QString& caption, QComboBox*& list, const char* listName,
                                 QPushButton*& button, const char* buttonName, QLabel*& loaded,
                                 const char* loadedName, const QString& loadedText) {
        list = named(new QComboBox(frame4), listName);
        button = named(new QPushButton(QStringLiteral("Select"), frame4), buttonName);
        loaded = named(new QLabel(loadedText, frame4), loadedName);
        loaded->hide();
        auto* cell = new QHBoxLayout;
        cell->addWidget(list);
        cell->addWidget(loaded);
        f4->addWidget(new QLabel(caption, frame4), row, 0);
        f4->addLayout(cell, row, 1);
        f4->addWidget(button, row++, 2);
    };
    // The pairing of lists and labels here (Combo1 with Label18, Combo2 with Label17, Combo9 with
    // Label19) is repeated in the arrays of savedSettings; change both together.
    multipleRow(QStringLiteral("Sales Category:"), Combo1, "Combo1", Command10, "Command10", Label18, "Label18",
                QStringLiteral("Category Loaded Settings"));
    multipleRow(QStringLiteral("Price Class:"), Combo2, "Combo2", Command11, "Command11", Label17, "Label17",
                QStringLiteral("Price Class Loaded Settings"));
    multipleRow(QStringLiteral("Other Tax Level:"), Combo9, "Combo9", Command12, "Command12", Label19, "Label19",
                QStringLiteral("Other Tax Level Loaded Settings"));
    Combo3 = named(new QComboBox(frame4), "Combo3");
    line(QStringLiteral("Salesperson:"), Combo3);
    Combo10 = named(new QComboBox(frame4), "Combo10");
    line(QStringLiteral("Item Promo Code:"), Combo10);
    left->addWidget(frame4);

    auto* frame1 = named(new QGroupBox(this), "Frame1");
    auto* f1 = new QGridLayout(frame1);
    Option1 = named(new QRadioButton(QStringLiteral("Summary"), frame1), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Detail"), frame1), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Totals"), frame1), "Option3");
    f1->addWidget(Option1, 0, 0);
    f1->addWidget(Option2, 1, 0);
    f1->addWidget(Option3, 2, 0);
    Check1 = named(new QCheckBox(QStringLiteral("Show Component Totals"), frame1), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Show Margins (Detail Only)"), frame1), "Check2");
    Check3 = named(new QCheckBox(QStringLiteral("Cigt Sticks (Summary Only)"), frame1), "Check3");
    Check4 = named(new QCheckBox(QStringLiteral("With Sales/Profit"), frame1), "Check4");
    // Stays hidden until fillLists learns from the loaded data whether cigarette sticks are
    // offered.
    Check3->hide();
    int r = 0;
    for (QCheckBox* c : {Check1, Check2, Check3, Check4})
        f1->addWidget(c, r++, 1);
    Command9 = named(new QPushButton(QStringLiteral("&Subclass Options"), frame1), "Command9");
    f1->addWidget(Command9, r++, 1);
    auto* filters = new QFormLayout;
    Combo7 = named(new QComboBox(frame1), "Combo7");
    takeTypedText(*Combo7);
    Combo8 = named(new QComboBox(frame1), "Combo8");
    Combo14 = named(new QComboBox(frame1), "Combo14");
    filters->addRow(QStringLiteral("Whse/Route ID:"), Combo7);
    filters->addRow(QStringLiteral("Delivery Code:"), Combo8);
    filters->addRow(QStringLiteral("Class of Trade"), Combo14);
    f1->addLayout(filters, r++, 0, 1, 2);
    auto* taxFrame = named(new QGroupBox(QStringLiteral("Customer Tax Codes"), frame1), "Frame7");
    auto* ft = new QFormLayout(taxFrame);
    Combo4 = named(new QComboBox(taxFrame), "Combo4");
    Combo5 = named(new QComboBox(taxFrame), "Combo5");
    Combo6 = named(new QComboBox(taxFrame), "Combo6");
    ft->addRow(QStringLiteral("State:"), Combo4);
    ft->addRow(QStringLiteral("County:"), Combo5);
    ft->addRow(QStringLiteral("City:"), Combo6);
    f1->addWidget(taxFrame, r++, 0, 1, 2);
    right->addWidget(frame1);
    right->addStretch();

    outer->addLayout(columns);
    Command5 = named(new QPushButton(QStringLiteral("O&K"), this), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command6");
    outer->addLayout(common::buttonRow({Command5, Command6}));

    // currentIndexChanged also fires when code changes the index, and setKind relies on that. The
    // connection below uses activated, which only a user's choice raises, so specialVersionChosen
    // can set Combo11 without calling itself.
    connect(cboReport, &QComboBox::currentIndexChanged, this, &ItemTracking::kindChanged);
    connect(Combo11, &QComboBox::activated, this, &ItemTracking::specialVersionChosen);
    // clicked does not fire for setChecked, which is why kindChanged calls layoutChosen itself
    // after checking an option.
    connect(Option1, &QRadioButton::clicked, this, [this] { layoutChosen(TrackingLayout::Summary); });
    connect(Option2, &QRadioButton::clicked, this, [this] { layoutChosen(TrackingLayout::Detail); });
    connect(Option3, &QRadioButton::clicked, this, [this] { layoutChosen(TrackingLayout::Totals); });
    connect(Combo4, &QComboBox::activated, this, &ItemTracking::stateChosen);
    connect(Command10, &QPushButton::clicked, this, [this] { chooseMultiple(common::MultipleKind::Categories); });
    connect(Command11, &QPushButton::clicked, this, [this] { chooseMultiple(common::MultipleKind::Classes); });
    connect(Command12, &QPushButton::clicked, this, [this] { chooseMultiple(common::MultipleKind::TaxLevels); });
    connect(Command1, &QPushButton::clicked, this, &ItemTracking::lookupCustomer);
    connect(Command2, &QPushButton::clicked, this, &ItemTracking::lookupVendor);
    connect(Command3, &QPushButton::clicked, this, [this] { lookupItem(Text3, false); });
    connect(Command4, &QPushButton::clicked, this, [this] { lookupItem(Text4, false); });
    connect(Command8, &QPushButton::clicked, this, [this] { lookupItem(Text7, true); });
    connect(Command9, &QPushButton::clicked, this, [this] {
        // Without a window registry or a registered handler the button does nothing.
        if (const auto open = m_windows ? m_windows->handler(QStringLiteral("SubclassSel")) : nullptr)
            open(this, m_session);
    });
    connect(Command5, &QPushButton::clicked, this, &ItemTracking::runReport);
    connect(Command6, &QPushButton::clicked, this, &QDialog::reject);

    // Tells whether a dialog of the given request and answer types is registered; without a
    // registry the answer is false. It decides which lookup buttons can be pressed, and the
    // handlers still test again before opening.
    const auto registered = [this](auto typed) { return m_windows && static_cast<bool>(typed(*m_windows)); };
    const bool multiple = registered([](const common::WindowRegistry& w) {
        return w.dialog<common::MultipleSelectionRequest, common::CodeSet>(
            QString::fromLatin1(common::multipleSelectionWindow));
    });
    for (QPushButton* b : {Command10, Command11, Command12})
        b->setEnabled(multiple);
    Command1->setEnabled(registered([](const common::WindowRegistry& w) {
        return w.dialog<common::CustomerNumberLookup, std::int32_t>(QStringLiteral("IT_Clookup"));
    }));
    Command2->setEnabled(registered([](const common::WindowRegistry& w) {
        return w.dialog<common::VendorNumberLookup, std::int32_t>(QStringLiteral("IT_Vlookup"));
    }));
    const bool items = registered([](const common::WindowRegistry& w) {
        return w.dialog<common::ItemSortLookup, common::ItemLookupAnswer>(QStringLiteral("IT_Ilookup"));
    });
    for (QPushButton* b : {Command3, Command4, Command8})
        b->setEnabled(items);
    // The customer-number lists are offered once the stored-numbers folder has been looked at.
    File1->setEnabled(false);
    Command7->setEnabled(false);
    connect(Command7, &QPushButton::clicked, this, &ItemTracking::loadNumbersFromFile);
    // These are the seven boxes that leaveBox knows; a new checked box needs both an entry here
    // and a branch there.
    for (QLineEdit* b : {Text1, Text2, Text3, Text4, Text7, Text5, Text6})
        b->installEventFilter(this);
}

// Customer and item versions form two separate exclusive groups, so one of each is checked at the
// same time. selection() reports both names whatever the report kind is.
void ItemTracking::buildMenus()
{
    auto* bar = new QMenuBar(this);
    // The layout was created by buildControls; without it there would be nothing to attach the
    // menu bar to.
    layout()->setMenuBar(bar);
    QMenu* file = named(bar->addMenu(QStringLiteral("File")), "mnuFile");
    mnuMain = named(file->addAction(QStringLiteral("&Main Menu")), "mnuMain");
    connect(mnuMain, &QAction::triggered, this, &QDialog::reject);

    mnuVer = named(bar->addMenu(QStringLiteral("Special &Versions")), "mnuVer");
    auto* customerGroup = new QActionGroup(this);
    const auto entry = [this](QMenu* menu, QActionGroup* group, const VersionEntry& e) {
        QAction* a = named(menu->addAction(QString::fromLatin1(e.caption)), e.name);
        a->setCheckable(true);
        group->addAction(a);
        return a;
    };
    for (const VersionEntry& e : kCustomerVersions)
        customerVersions.push_back(entry(mnuVer, customerGroup, e));
    mnuVer->addSeparator();
    auto* itemGroup = new QActionGroup(this);
    // Added before the table entries so that it is the front of itemVersions, which is checked at
    // the start.
    itemVersions.push_back(entry(mnuVer, itemGroup, {"mnuItemStand", "Item: Standard"}));
    mnuOther01 = named(mnuVer->addMenu(QStringLiteral("Item: Other Tax 01")), "mnuOther01");
    for (const VersionEntry& e : kOther01Versions)
        itemVersions.push_back(entry(mnuOther01, itemGroup, e));
    for (const VersionEntry& e : kItemVersions)
        itemVersions.push_back(entry(mnuVer, itemGroup, e));
    // setChecked raises toggled but not triggered, so versionChosen does not run for the two
    // starting entries.
    customerVersions.front()->setChecked(true);
    itemVersions.front()->setChecked(true);
    connect(customerGroup, &QActionGroup::triggered, this, [this](QAction* a) { versionChosen(a, true); });
    connect(itemGroup, &QActionGroup::triggered, this, [this](QAction* a) { versionChosen(a, false); });

    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), "mnuOptions");
    mnuScat = named(mnuOptions->addAction(QStringLiteral("Saved Sales Category Settings")), "mnuScat");
    mnuPCat = named(mnuOptions->addAction(QStringLiteral("Saved Price Class Settings")), "mnuPCat");
    mnuOT = named(mnuOptions->addAction(QStringLiteral("Saved OTP Settings")), "mnuOT");
    // This depends only on the dialog being registered; checkStoredFolder later disables the same
    // actions again when the folder is missing.
    const bool saved = m_windows && static_cast<bool>(m_windows->dialog<SavedSettingsRequest, LoadedSelection>(
                                        QString::fromLatin1(savedSettingsWindow)));
    for (QAction* a : {mnuScat, mnuPCat, mnuOT})
        a->setEnabled(saved);
    connect(mnuScat, &QAction::triggered, this, [this] { savedSettings(common::MultipleKind::Categories); });
    connect(mnuPCat, &QAction::triggered, this, [this] { savedSettings(common::MultipleKind::Classes); });
    connect(mnuOT, &QAction::triggered, this, [this] { savedSettings(common::MultipleKind::TaxLevels); });
}

// Clears the multiple sets, loads the database lists inside one trapped block, then adds the fixed
// lists and puts the screen into its starting state.
void ItemTracking::fillLists()
{
    for (common::CodeSet& codes : m_multiple)
        codes.clear();
    trapErrors(m_session.interaction(), [this] {
        const TrackingLists l = loadTrackingLists(m_session.mainDb(), m_session.settings.dataFolder);
        fillCodes(Combo1, l.categories);
        fillCodes(Combo2, l.priceClasses);
        fillCodes(Combo9, l.taxLevels);
        fillCodes(Combo10, l.promotions);
        fillCodes(Combo3, l.salespeople);
        fillCodes(Combo4, l.stateTaxCodes);
        // With this model the county and city lists depend on the state: they are filled, set to
        // their first entry and locked until stateChosen unlocks them. Combo4 has to be filled
        // first, because loadLocal reads its code. With another model both lists are filled once
        // here and stateChosen leaves them alone.
        if (m_session.settings.otpTaxModel == 2) {
            loadLocal(true);
            loadLocal(false);
            resetLocal();
        } else {
            fillCodes(Combo5, localTaxCodes(m_session.mainDb(), common::LocalTax::County, 0, false));
            fillCodes(Combo6, localTaxCodes(m_session.mainDb(), common::LocalTax::City, 0, false));
        }
        Combo14->clear();
        // The code travels as item data, which selection() reads back instead of the shown text.
        for (const TextCode& t : l.tradeClasses)
            Combo14->addItem(t.text, t.code);
        // Kept in the order of Combo11's entries. "Not Selected" takes index 0 there, so entry n
        // belongs to element n - 1.
        m_specialVersions = l.specialVersions;
        Combo11->clear();
        Combo11->addItem(QStringLiteral("Not Selected"));
        for (const SpecialVersion& v : m_specialVersions)
            Combo11->addItem(v.title);
        Check3->setVisible(l.cigaretteSticks);
        Check3->setEnabled(l.cigaretteSticks);
    });
    Combo7->addItems({QStringLiteral("All"), QStringLiteral("All Non-Zero")});
    Combo8->addItems({QStringLiteral("All"), QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("F"),
                      QStringLiteral("N"), QStringLiteral("U")});
    // An index of -1 leaves an empty list without a current entry.
    for (QComboBox* list : {Combo7, Combo8, Combo12, Combo14})
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    // One entry is just "Not Selected" and none means nothing was loaded; in both cases the
    // special-version row is hidden.
    const bool versions = Combo11->count() > 1;
    Combo11->setVisible(versions);
    Label21->setVisible(versions);
    // Sets the starting state of the whole screen: it selects the customer kind and, through
    // setKind, runs kindChanged even though the report list already stands at index 0.
    specialVersionChosen(0);
}

// The list position is the enum value, so the kind texts and the enumerators must keep the same
// order. With no current entry, -1 is read as 0.
TrackingKind ItemTracking::kind() const
{
    return static_cast<TrackingKind>(std::max(0, cboReport->currentIndex()));
}

void ItemTracking::setKind(TrackingKind kind)
{
    const int index = static_cast<int>(kind);
    // Setting an index that is already current raises no signal, so kindChanged is called
    // directly; otherwise the signal calls it. The dependent controls are thus reset in both
    // cases.
    if (cboReport->currentIndex() == index) kindChanged();
    else cboReport->setCurrentIndex(index);
}

// Brings the dependent controls into line with the report kind. It starts from the summary layout,
// so a layout picked for the previous kind does not carry over, and the kind's own exceptions are
// applied after that.
void ItemTracking::kindChanged()
{
    const TrackingKind k = kind();
    Command9->setEnabled(false);
    Option1->setChecked(true);
    layoutChosen(TrackingLayout::Summary);
    const bool customer = k == TrackingKind::Customer, item = k == TrackingKind::Item;
    const bool vendor = !customer && !item;
    for (QAction* a : itemVersions)
        a->setEnabled(item);
    for (QAction* a : customerVersions) {
        // The listed entries keep their enabled state for the vendor salesman summary. Coming from
        // the customer kind, "mnuPCS" stays enabled while "mnuCstan" is disabled; coming from the
        // item kind, both were disabled already and stay so.
        const bool kept = k == TrackingKind::VendorSalesmanSummary &&
                          std::any_of(std::begin(kVendorSalesmanEntries), std::end(kVendorSalesmanEntries),
                                      [a](const char* n) { return a->objectName() == QLatin1String(n); });
        if (!kept) a->setEnabled(customer);
    }
    mnuOther01->setEnabled(item);
    // Coming back to the customer report with the subclass version still checked makes its options
    // reachable again without choosing the version anew.
    if (customer) Command9->setEnabled(checkedName(customerVersions) == QLatin1String("mnuSubclass"));
    Check4->setEnabled(item);
    // For the customer kind the item-number row keeps the visibility it had; selection() reads
    // that box only for the item kind.
    if (!customer) {
        for (QWidget* w : std::initializer_list<QWidget*>{Label7, Text7, Command8})
            w->setVisible(item);
    }
    // Two things must hold: the customer kind is chosen and the folder check found at least one
    // list.
    Command7->setEnabled(customer && m_storedNums);
    File1->setEnabled(customer && m_storedNums);
    if (customer) {
        Check1->show();
        Check1->setEnabled(true);
        Check2->show();
    } else if (item) {
        // For the item report component totals start off and locked; layoutChosen unlocks them
        // with the totals layout.
        Check1->setChecked(false);
        Check1->setEnabled(false);
        Check2->setChecked(false);
        Check2->hide();
    } else {
        // The vendor statement works with component lines, so the box shows that as ticked and
        // cannot be changed.
        Check1->setChecked(true);
        Check1->show();
        Check1->setEnabled(false);
    }
    // The vendor salesman summary allows neither summary nor detail, which leaves totals as its
    // one layout.
    Option1->setEnabled(k != TrackingKind::VendorSalesmanSummary);
    Option2->setEnabled(!vendor);
    Option3->setEnabled(true);
    if (k == TrackingKind::VendorSalesmanSummary) {
        // Replaces the summary layout set at the top. The second layoutChosen call is needed as
        // well, since the first one enabled Check3, which belongs to the summary layout.
        Option3->setChecked(true);
        layoutChosen(TrackingLayout::Totals);
    }
    // Drops the description of an item looked up earlier.
    Label9->clear();
    Label9->setVisible(item);
    // selection() reads this box even while its frame is hidden, so a number left from another
    // kind would still restrict the report. The reset prevents that for the vendor summary, whose
    // frame is hidden below.
    Text2->setText(QStringLiteral("All"));
    if (item) {
        Text3->setText(QStringLiteral("0"));
        Text4->setText(QStringLiteral("9999999"));
    }
    Frame3->setVisible(k != TrackingKind::VendorSummary);
}

// Disables the options that do not belong to the layout. Check2 and Check3 are only greyed and
// keep their ticks, and selection() passes a tick on whatever the layout is.
void ItemTracking::layoutChosen(TrackingLayout layout)
{
    Check2->setEnabled(layout == TrackingLayout::Detail);
    Check3->setEnabled(layout == TrackingLayout::Summary);
    // In the item report each change of layout clears component totals, even from totals to
    // totals, so they have to be ticked after the layout is chosen.
    if (kind() == TrackingKind::Item) {
        Check1->setChecked(false);
        Check1->setEnabled(layout == TrackingLayout::Totals);
    }
}

// Index 0 returns to the customer kind and frees the report list. A special version sets the kind
// that belongs to its title and locks the list, so the user cannot combine the version with
// another kind.
void ItemTracking::specialVersionChosen(int index)
{
    if (index < 0) index = 0;
    // Needed for calls from code, where the list may stand elsewhere; setting the index does not
    // raise activated, so there is no second call.
    if (Combo11->currentIndex() != index) Combo11->setCurrentIndex(index);
    if (index == 0) {
        setKind(TrackingKind::Customer);
        cboReport->setEnabled(true);
        return;
    }
    setKind(kindOfVersion(Combo11->itemText(index)));
    cboReport->setEnabled(false);
}

// Disables the subclass options first and enables them only for the subclass entry of the group
// that was used, so moving on to another version takes them away again.
void ItemTracking::versionChosen(QAction* entry, bool customerGroup)
{
    Command9->setEnabled(false);
    entry->setChecked(true);
    if (entry->objectName() == QLatin1String(customerGroup ? "mnuSubclass" : "mnuISub")) Command9->setEnabled(true);
}

// Refills the county or city list for the code of the current state and unlocks it. Callers fill
// Combo4 beforehand and run this inside trapErrors, as it reads the database.
void ItemTracking::loadLocal(bool county)
{
    QComboBox* list = county ? Combo5 : Combo6;
    fillCodes(list, localTaxCodes(m_session.mainDb(), county ? common::LocalTax::County : common::LocalTax::City,
                                  codeOf(Combo4), true));
    list->setEnabled(true);
}

// Locks both local lists on their first entry without reading the database. Their entries stay,
// but selection() then sees the first entry's code, not a county or city chosen for an earlier
// state.
void ItemTracking::resetLocal()
{
    for (QComboBox* list : {Combo5, Combo6}) {
        if (list->count() > 0) list->setCurrentIndex(0);
        list->setEnabled(false);
    }
}

void ItemTracking::stateChosen()
{
    if (m_session.settings.otpTaxModel != 2) return;
    trapErrors(m_session.interaction(), [this] {
        // Indexes -1, 0 and 1 lock the local lists; from index 2 on they are loaded for the chosen
        // state.
        if (Combo4->currentIndex() <= 1) {
            resetLocal();
        } else {
            loadLocal(true);
            loadLocal(false);
        }
    });
}

const common::CodeSet& ItemTracking::multipleCodes(common::MultipleKind kind) const
{
    return m_multiple[static_cast<std::size_t>(kind)];
}

// Lets the user pick several codes of one kind. The dialog gets the current set, and its answer
// replaces that set as a whole.
void ItemTracking::chooseMultiple(common::MultipleKind kind)
{
    const auto dialog = m_windows ? m_windows->dialog<common::MultipleSelectionRequest, common::CodeSet>(
                                        QString::fromLatin1(common::multipleSelectionWindow))
                                  : nullptr;
    if (!dialog) return;
    common::CodeSet& codes = m_multiple[static_cast<std::size_t>(kind)];
    const std::optional<common::CodeSet> chosen = dialog(this, m_session, {kind, codes});
    // Leaving without an answer changes neither the set nor the list's current entry.
    if (!chosen) return;
    codes = *chosen;
    QComboBox* list = kind == common::MultipleKind::Categories ? Combo1
                      : kind == common::MultipleKind::Classes  ? Combo2
                                                               : Combo9;
    // The stored set only counts while the list stands on its multiple entry, because filterOf
    // looks there first. Choosing a single code later leaves the set in place for the next time
    // the dialog opens.
    list->setCurrentIndex(list->findData(static_cast<qlonglong>(multipleCode)));
}

void ItemTracking::lookupCustomer()
{
    const auto dialog =
        m_windows ? m_windows->dialog<common::CustomerNumberLookup, std::int32_t>(QStringLiteral("IT_Clookup"))
                  : nullptr;
    if (!dialog) return;
    // setText does not move the focus, so leaveBox does not run; a plain number would pass its
    // check unchanged.
    if (const auto customer = dialog(this, m_session, {QStringLiteral("IT")})) Text1->setText(QString::number(*customer));
}

void ItemTracking::lookupVendor()
{
    const auto dialog =
        m_windows ? m_windows->dialog<common::VendorNumberLookup, std::int32_t>(QStringLiteral("IT_Vlookup"))
                  : nullptr;
    if (!dialog) return;
    if (const auto vendor = dialog(this, m_session, {})) Text2->setText(QString::number(*vendor));
}

// Serves both sort-number boxes and the item-number box. The flag is passed to the dialog and also
// decides whether the item's description is shown.
void ItemTracking::lookupItem(QLineEdit* target, bool itemNumber)
{
    const auto dialog =
        m_windows ? m_windows->dialog<common::ItemSortLookup, common::ItemLookupAnswer>(QStringLiteral("IT_Ilookup"))
                  : nullptr;
    if (!dialog) return;
    const auto answer = dialog(this, m_session, {QString(), itemNumber, m_lastLookupItem});
    if (!answer) return;
    // Shared by the three boxes, so a lookup from one of them hands the dialog the item last
    // chosen from another. A cancelled lookup leaves it as it was.
    m_lastLookupItem = answer->itemNumber;
    target->setText(QString::number(answer->key));
    if (itemNumber) {
        Label9->setText(answer->description);
        Label9->show();
    }
}

void ItemTracking::checkStoredFolder()
{
    // The namespace is needed: inside this method the bare name finds the member function, which
    // takes no argument.
    const StoredFolder folder = reports::checkStoredFolder(m_session.settings.dataFolder);
    File1->clear();
    // Only a present folder with at least one list sets this again. kindChanged reads it later to
    // decide whether the lists are offered.
    m_storedNums = false;
    switch (folder.state) {
    case StoredFolder::State::Present:
        File1->addItems(folder.lists);
        m_storedNums = !folder.lists.isEmpty();
        File1->setVisible(m_storedNums);
        break;
    // No folder means no saved settings either, so their menu actions go off. A present folder
    // without lists leaves them as buildMenus set them.
    case StoredFolder::State::Missing:
        File1->hide();
        for (QAction* a : {mnuPCat, mnuScat, mnuOT})
            a->setEnabled(false);
        break;
    case StoredFolder::State::Unreachable:
        File1->hide();
        Label15->show();
        m_session.interaction().message(folder.errorText, folder.errorTitle);
        break;
    }
    File1->setEnabled(m_storedNums);
    Command7->setEnabled(m_storedNums);
}

void ItemTracking::loadNumbersFromFile()
{
    const QListWidgetItem* chosen = File1->currentItem();
    if (!chosen) {
        m_session.interaction().message(QStringLiteral("You must select a file from the list."),
                                        QStringLiteral("File Selection"));
        return;
    }
    // Only the file's name is copied; the file itself is not opened here. The customer box then
    // names a list instead of a number.
    Text1->setText(chosen->text());
}

const LoadedSelection& ItemTracking::loadedSelection(common::MultipleKind kind) const
{
    return m_loaded[static_cast<std::size_t>(kind)];
}

// Replaces the kind's list by a label naming the loaded file, or brings the list back when nothing
// was loaded.
void ItemTracking::savedSettings(common::MultipleKind kind)
{
    const auto dialog = m_windows ? m_windows->dialog<SavedSettingsRequest, LoadedSelection>(
                                        QString::fromLatin1(savedSettingsWindow))
                                  : nullptr;
    if (!dialog) return;
    const auto k = static_cast<std::size_t>(kind);
    // Both arrays are indexed by the kind's enum value and must follow the order of its
    // enumerators.
    QComboBox* lists[] = {Combo1, Combo2, Combo9};
    QLabel* labels[] = {Label18, Label17, Label19};
    // Leaving the dialog without a load goes back to the list.
    m_loaded[k] = {};
    if (const auto loaded = dialog(this, m_session, {kind, QString()})) m_loaded[k] = *loaded;
    const bool isLoaded = m_loaded[k].loaded();
    // The hidden list keeps its current entry, and selection() sends that entry's filter along
    // with the loaded selection.
    lists[k]->setVisible(!isLoaded);
    labels[k]->setVisible(isLoaded);
    if (isLoaded) labels[k]->setText(QStringLiteral("Loaded from: ") + m_loaded[k].fileName);
}

// Searches the dialog's direct children only, and a child counts when it implements
// common::SubclassOptions, whatever its widget class is. The first match is used.
SubclassChoice ItemTracking::subclassChoice() const
{
    // The subclass options stay with the screen between showings; not shown yet, they select all.
    for (const QObject* child : children())
        if (const auto* options = dynamic_cast<const common::SubclassOptions*>(child))
            return options->subclassChoice();
    return {};
}

// Repairs a box when the focus moves on, so bad input is replaced instead of being kept. Only a
// date also brings up a message and takes the user back to the box.
void ItemTracking::leaveBox(QLineEdit* box)
{
    if (box == Text1 || box == Text2) {
        box->setText(allOrNumberBox(box->text()));
    } else if (box == Text3 || box == Text7) {
        box->setText(numberBox(box->text(), QStringLiteral("0")));
        // By now the text is a number, so "abc" has become "0". Zero names no item, and the
        // description of the one looked up before is hidden.
        if (box == Text7 && box->text().trimmed().toDouble() == 0) Label9->hide();
    } else if (box == Text4) {
        box->setText(numberBox(box->text(), QStringLiteral("9999999")));
    } else if (box == Text5 || box == Text6) {
        if (const auto date = dateBox(box->text())) {
            box->setText(*date);
            // A valid date ends here; what follows is for a refused one.
            return;
        }
        m_session.interaction().message(box == Text5 ? QStringLiteral("Invalid Starting Date")
                                                     : QStringLiteral("Invalid Ending Date"),
                                        QStringLiteral("Invalid Date"));
        box->setText(refusedDateText(QDate::currentDate()));
        // The focus is still moving to the next control at this point, so setting it now could be
        // overridden. The timer waits for the event loop, and with the box as its context the call
        // is dropped if the box is gone by then.
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
    }
}

bool ItemTracking::eventFilter(QObject* watched, QEvent* event)
{
    // Only a move to another control of the screen counts; a box, menu or dialog coming up over the
    // screen does not leave the box.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) leaveBox(box);
    }
    // The event is passed on after the check, so the line edit still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

// Takes away the profit options instead of refusing the report. It has to run before selection(),
// which reads the two boxes, and it asks the settings anew for each run.
void ItemTracking::securityCheck()
{
    if (!profitsRestricted(m_session.settings)) return;
    Check2->setChecked(false);
    Check4->setChecked(false);
}

// Reads the controls into one value without changing them. Bad entries do not stop the reading:
// they are collected as faults, and runReport decides what to do with them.
TrackingSelection ItemTracking::selection() const
{
    TrackingSelection s;
    s.kind = kind();
    // Summary is the answer when neither of the other two options is checked.
    s.layout = Option3->isChecked()   ? TrackingLayout::Totals
               : Option2->isChecked() ? TrackingLayout::Detail
                                      : TrackingLayout::Summary;
    ReportSelection faults;
    // The dates are parsed again because leaveBox runs only on a focus move, and pressing Enter in
    // a box can start the report without one.
    s.fromDate = boxDate(faults, QStringLiteral("Starting Date"), Text5->text(), false);
    s.toDate = boxDate(faults, QStringLiteral("Ending Date"), Text6->text(), false);
    s.customerKey = static_cast<CustomerKey>(std::max(0, Combo12->currentIndex()));
    s.customers = Text1->text().trimmed();
    const QString vendor = Text2->text().trimmed();
    // "All" in any letter case leaves the vendor unset; another text has to be read as a number.
    if (vendor.compare(QLatin1String("All"), Qt::CaseInsensitive) != 0)
        s.vendor = static_cast<long>(rangeNumber(faults, QStringLiteral("Vendor Number"), vendor, 0));
    s.fromSort = rangeNumber(faults, QStringLiteral("Starting Sort Number"), Text3->text(), 0);
    s.toSort = rangeNumber(faults, QStringLiteral("Ending Sort Number"), Text4->text(), 9999999);
    if (s.kind == TrackingKind::Item)
        s.itemNumber = rangeNumber(faults, QStringLiteral("Item Number"), Text7->text(), 0);
    s.categories = filterOf(Combo1, multipleCodes(common::MultipleKind::Categories));
    s.priceClasses = filterOf(Combo2, multipleCodes(common::MultipleKind::Classes));
    s.taxLevels = filterOf(Combo9, multipleCodes(common::MultipleKind::TaxLevels));
    if (Combo3->currentIndex() > 0) s.salesperson = codeOf(Combo3);
    // The promotion is taken from the entry's text, not from its code; the first entry, or none,
    // gives 0.
    s.promoNumber = Combo10->currentIndex() > 0 ? promotionOfEntry(Combo10->currentText()) : 0;
    const QString route = Combo7->currentText().trimmed();
    // The route is read by its text, as it can be typed. "All Non-Zero" selects NonZero, "All"
    // keeps the default, and "12" gives Route::One with number 12.
    if (route.compare(QLatin1String("All Non-Zero"), Qt::CaseInsensitive) == 0) {
        s.route = TrackingSelection::Route::NonZero;
    } else if (route.compare(QLatin1String("All"), Qt::CaseInsensitive) != 0) {
        s.route = TrackingSelection::Route::One;
        s.routeNumber = static_cast<long>(rangeNumber(faults, QStringLiteral("Whse/Route ID"), route, 0));
    }
    if (Combo8->currentIndex() > 0) s.deliveryCode = Combo8->currentText();
    // Takes the code from the item data, while the delivery code above is the shown text itself.
    if (Combo14->currentIndex() > 0) s.tradeClass = Combo14->currentData().toString();
    s.stateTaxCode = codeOf(Combo4);
    s.countyTaxCode = codeOf(Combo5);
    s.cityTaxCode = codeOf(Combo6);
    s.componentTotals = Check1->isChecked();
    s.margins = Check2->isChecked();
    s.cigaretteSticks = Check3->isChecked();
    s.salesProfit = Check4->isChecked();
    s.customerVersion = checkedName(customerVersions);
    s.itemVersion = checkedName(itemVersions);
    s.specialVersion = std::max(0, Combo11->currentIndex());
    // Index 0 stands for no special version, so entry 2 takes the file of element 1. The upper
    // bound keeps the access inside the vector.
    if (s.specialVersion > 0 && s.specialVersion <= static_cast<int>(m_specialVersions.size()))
        s.specialVersionFile = m_specialVersions[static_cast<std::size_t>(s.specialVersion - 1)].file;
    s.loadedCategories = loadedSelection(common::MultipleKind::Categories);
    s.loadedClasses = loadedSelection(common::MultipleKind::Classes);
    s.loadedTaxLevels = loadedSelection(common::MultipleKind::TaxLevels);
    // The entry texts go along because setStoredFormulas names the list's entry in the report when
    // no saved selection is loaded.
    s.categoryEntry = Combo1->currentText();
    s.classEntry = Combo2->currentText();
    s.subclass = subclassChoice();
    s.faults = faults.faults;
    return s;
}

// Clears restricted options, reads the screen, and hands the selection to runTracking only when it
// has no faults. False also tells the caller that a faulty entry kept the report from starting.
bool ItemTracking::runReport()
{
    securityCheck();
    const TrackingSelection s = selection();
    if (!s.faults.empty()) {
        // faultMessage takes a whole ReportSelection, so the faults are put into a new one. Its
        // result is dereferenced without a test, which relies on the list not being empty, as
        // checked just above.
        ReportSelection faults;
        faults.faults = s.faults;
        m_session.interaction().message(*faultMessage(faults), windowTitle());
        return false;
    }
    return runTracking(*m_control, {m_session.settings, m_session.interaction()}, s, m_queries);
}

} // namespace kx::reports
