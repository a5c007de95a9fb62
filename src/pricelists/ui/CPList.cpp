/*
 * Builds one options dialog for the customer lists and the inventory reports; the OptionsUse value
 * decides which controls show and how they are preset. The constructor creates the full set of
 * controls for every use and then hides what the use does not need, so later code can read a
 * hidden control without a null test. On OK, accept() checks the typed entries, gathers the item
 * choices through selection() and fills either m_customer or m_inventory before it closes the
 * dialog. A refused entry keeps the dialog open. Multiple category and class codes are held in
 * m_flags meanwhile.
 */
#include "pricelists/ui/CPList.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "reports/custom_report_list.h"
#include "reports/ui/frmSelect_MULTIPLE.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::pricelists
{

using common::named;

namespace
{

// The position is the Check number, so entries must not be moved. The numbers start at 1, which
// leaves slot 0 blank. The constructor replaces the text of Check(1) for some uses.
const char* const kCheckCaptions[18] = {"",
                                        "Don't display items where on hand quantity = 0",
                                        "Print Case Count ",
                                        "Print Retail Price",
                                        "Add 1\" Left Margin",
                                        "Suppress Price",
                                        "Print Retail %PFT",
                                        "'WEB' Items Only",
                                        "Use 'Pack' UPC Number",
                                        "Include Taxes In Price",
                                        "Substitute Cost for Retail",
                                        "Web Items Only",
                                        "Show Only Items Purchased From:",
                                        "Display Vendor Item Number",
                                        "Include Pricing Accts",
                                        "Include 'Inactive' Items'",
                                        "Show Subclass Allowances",
                                        "Include NYS Prepaid Taxes"};

// Indexed by the numeric OptionsUse value, so the order must follow the enumerators, and a new use
// needs its caption at the matching place.
const char* const kCaptions[] = {"Customer Price List",
                                 "Customer NO SHOW Order Form",
                                 "Inventory Valuation Selections",
                                 "Last Quarter Inventory Valuation Selections",
                                 "Warehouse Shelf Labels",
                                 "Inventory Spot Check Selections",
                                 "Inventory 'Total Ounces' Selections",
                                 "Inventory Exception Selections"};

// A frame of one report list; `title` is the frame's own, `label` the caption before the list.
QGroupBox* reportFrame(Session& session, int group, const QString& listFile, const QString& first,
                       const char* frameName, const char* comboName, QComboBox*& combo, const QString& title,
                       const char* labelName, const QString& label)
{
    auto* frame = named(new QGroupBox(title), frameName);
    combo = named(new QComboBox, comboName);
    // The fixed entry carries an empty file name, which accept() passes on as an empty reportName:
    // the standard report.
    combo->addItem(first, QString());
    // At most 24 versions after the fixed first entry.
    const auto reports =
        reports::customReportList(session.mainDb(), session.settings.dataFolder, {group, listFile, 24});
    // When no list comes back the loop adds nothing and the combo keeps its fixed entry, so its
    // current data can still be read.
    for (const reports::CustomReportEntry& r : reports.value_or(std::vector<reports::CustomReportEntry>{}))
        combo->addItem(r.title, r.file);
    auto* box = new QHBoxLayout(frame);
    if (labelName) box->addWidget(named(new QLabel(label), labelName));
    box->addWidget(combo);
    frame->setVisible(reports.has_value());
    return frame;
}

bool isAll(const QString& text)
{
    return text.trimmed().compare(QStringLiteral("ALL"), Qt::CaseInsensitive) == 0;
}

} // namespace

CPList::CPList(Session& session, OptionsUse use, bool offerPrepaidTax, QWidget* parent,
               const common::SelectionFlags& flags)
    : QDialog(parent), m_session(session), m_use(use), m_flags(flags)
{
    setWindowTitle(QString::fromLatin1(kCaptions[static_cast<int>(use)]));
    const Settings& settings = session.settings;
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    const char* sortNames[2] = {"Text1(0)", "Text1(1)"};
    for (int i = 0; i < 2; ++i) {
        // The box holds seven characters, so 9999999 is the largest number that can be typed, and
        // the presets 0 to 9999999 span the whole range from zero up.
        Text1[i] = named(new QLineEdit(QString::number(i ? 9999999 : 0)), sortNames[i]);
        Text1[i]->setMaxLength(7);
        Text1[i]->installEventFilter(this);
    }
    form->addRow(QStringLiteral("Starting Sort Number:"), Text1[0]);
    form->addRow(QStringLiteral("Ending Sort Number:"), Text1[1]);

    const OptionsLists lists = optionsLists(session.mainDb());
    Combo1 = named(new QComboBox, "Combo1");
    // Data 0 means no restriction and kMultiple means the flagged codes. codeChoice() tells both
    // from a real code by these values alone, so they must stay distinct from the codes in the
    // table.
    Combo1->addItem(QStringLiteral("All Sales Categories"), 0);
    for (const ListEntry& e : lists.categories)
        Combo1->addItem(e.text, e.code);
    Combo1->addItem(QStringLiteral("Multiple Selections"), kMultiple);
    Combo2 = named(new QComboBox, "Combo2");
    Combo2->addItem(QStringLiteral("All Price Classes"), 0);
    for (const ListEntry& e : lists.classes)
        Combo2->addItem(e.text, e.code);
    Combo2->addItem(QStringLiteral("Multiple Selections"), kMultiple);
    Combo3 = named(new QComboBox, "Combo3");
    // Here "All" carries an invalid QVariant instead of 0, and selection() tests isValid(), so a
    // vendor numbered 0 can still be chosen.
    Combo3->addItem(QStringLiteral("All Vendors"), QVariant());
    for (const ListEntry& e : lists.vendors)
        Combo3->addItem(e.text, e.code);
    Command1 = named(new QPushButton(QStringLiteral("Select")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Select")), "Command2");
    connect(Command1, &QPushButton::clicked, this, [this] { chooseMultiple(common::MultipleKind::Categories, Combo1); });
    connect(Command2, &QPushButton::clicked, this, [this] { chooseMultiple(common::MultipleKind::Classes, Combo2); });
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(Combo1);
    categoryRow->addWidget(Command1);
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(Combo2);
    classRow->addWidget(Command2);
    form->addRow(QStringLiteral("Sales Category ="), categoryRow);
    form->addRow(QStringLiteral("Price Class  ="), classRow);
    form->addRow(QStringLiteral("Vendor ="), Combo3);

    for (int i = 1; i < 18; ++i) {
        Check[i] =
            named(new QCheckBox(QString::fromLatin1(kCheckCaptions[i])), QStringLiteral("Check%1").arg(i));
        layout->addWidget(Check[i]);
        // Each box starts hidden, and the code for the uses shows what it needs. A hidden box
        // still reads as unchecked unless a preset checks it.
        Check[i]->setVisible(false);
    }
    Check[11]->setVisible(true);
    Check[15]->setVisible(true);
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text6 = named(new QLineEdit(today), "Text6");
    Text7 = named(new QLineEdit(today), "Text7");
    Text8 = named(new QLineEdit(QStringLiteral("NO SHOW FOOD SHOW")), "Text8");
    for (QLineEdit* e : {Text6, Text7})
        e->setMaxLength(10);
    Label9 = named(new QLabel(QStringLiteral("to")), "Label9");
    auto* dates = new QHBoxLayout;
    dates->addWidget(Text6);
    dates->addWidget(Label9);
    dates->addWidget(Text7);
    layout->addLayout(dates);
    Frame8 = named(new QGroupBox(QStringLiteral("Report Title")), "Frame8");
    (new QHBoxLayout(Frame8))->addWidget(Text8);
    layout->addWidget(Frame8);
    Label1_0 = named(
        new QLabel(QStringLiteral("Note: This report is sent directly to the printer (no preview window).")),
        "Label1_0");
    layout->addWidget(Label1_0);

    Frame4 = named(new QGroupBox, "Frame4");
    auto* ranges = new QFormLayout(Frame4);
    // "All" in the two From boxes passes checkInventoryRanges() with the To boxes empty, so a use
    // that hides this frame is not refused over boxes the user cannot see.
    Text2 = named(new QLineEdit(QStringLiteral("All")), "Text2");
    Text4 = named(new QLineEdit, "Text4");
    Text3 = named(new QLineEdit(QStringLiteral("All")), "Text3");
    Text5 = named(new QLineEdit, "Text5");
    Text2->setMaxLength(6);
    Text4->setMaxLength(6);
    Text3->setMaxLength(5);
    Text5->setMaxLength(5);
    ranges->addRow(QStringLiteral("Section:     From"), Text2);
    ranges->addRow(QStringLiteral("To"), Text4);
    ranges->addRow(QStringLiteral("Location:   From"), Text3);
    ranges->addRow(QStringLiteral("To"), Text5);
    layout->addWidget(Frame4);
    Frame6 = named(new QGroupBox, "Frame6");
    Combo4 = named(new QComboBox, "Combo4");
    for (int i = 1; i <= 10; ++i)
        Combo4->addItem(QString::number(i));
    auto* labelType = new QHBoxLayout(Frame6);
    labelType->addWidget(named(new QLabel(QStringLiteral("Shelf Label Type:")), "Label6"));
    labelType->addWidget(Combo4);
    layout->addWidget(Frame6);

    // Makes a hidden frame of radio buttons and returns it with the buttons in the order given,
    // which the callers rely on when they index the result. Sharing the frame as parent makes the
    // buttons exclude one another without affecting those of other frames.
    const auto radioFrame = [&](const char* frameName, const QString& title,
                                std::initializer_list<std::pair<const char*, const char*>> options) {
        auto* frame = named(new QGroupBox(title), frameName);
        auto* box = new QVBoxLayout(frame);
        std::vector<QRadioButton*> out;
        for (const auto& [name, caption] : options) {
            out.push_back(named(new QRadioButton(QString::fromLatin1(caption)), name));
            box->addWidget(out.back());
        }
        layout->addWidget(frame);
        frame->setVisible(false);
        return std::pair{frame, out};
    };
    auto [f1, versions] =
        radioFrame("Frame1", QStringLiteral("Version"), {{"Option1", "Detail"}, {"Option2", "Summary"}});
    Frame1 = f1;
    Option1 = versions[0];
    Option2 = versions[1];
    Option1->setChecked(true);
    // The order is the number accept() stores as valuationBasis: 0 base cost, 1 net cost, 2
    // average cost, 3 retail, 4 price 1, 5 MFG cost. Moving an entry changes what a choice means.
    // valueOptions must have room for all six, as std::copy does not check.
    auto [f2, values] = radioFrame("Frame2", QStringLiteral("Value Using:"),
                                   {{"Option4", "Base Cost"},
                                    {"Option3", "Net Cost"},
                                    {"Option12", "AVG Cost"},
                                    {"Option13", "Retail"},
                                    {"Option14", "Price 1"},
                                    {"Option15", "MFG Cost"}});
    Frame2 = f2;
    std::copy(values.begin(), values.end(), valueOptions.begin());
    valueOptions[0]->setChecked(true);
    Combo6 = named(new QComboBox, "Combo6");
    Combo6->addItems({QStringLiteral("On Hand (Updated) Inventory)"), QStringLiteral("Available Inventory")});
    auto* extendUsing = named(new QLabel(QStringLiteral("Extend Using:")), "Label10");
    Frame2->layout()->addWidget(extendUsing);
    Frame2->layout()->addWidget(Combo6);
    // When invStatusDbPresent is false the choice is hidden and stays at index 0, so accept()
    // stores 0, on hand, as valuationExtension.
    Combo6->setVisible(settings.invStatusDbPresent);
    extendUsing->setVisible(settings.invStatusDbPresent);
    // spotCheck() reads these buttons by position: 0 sort number, 1 section and location, 2
    // section and alpha, 3 section and sales YTD.
    auto [f5, sorts] = radioFrame("Frame5", QStringLiteral("Spot Check Data Sort"),
                                  {{"Option5", "By Sort Number"},
                                   {"Option6", "By Section / Location"},
                                   {"Option10", "By Section / Alpha"},
                                   {"Option11", "By Section / Sales YTD"}});
    Frame5 = f5;
    std::copy(sorts.begin(), sorts.end(), sortOptions.begin());
    Frame5->layout()->addWidget(Check[13]);
    auto [f7, costs] = radioFrame(
        "Frame7", QString(),
        {{"Option9", "All Fields"}, {"Option8", "1-4 + Base/Net"}, {"Option7", "Calc Prices Only"}});
    Frame7 = f7;
    // QLayout has no insertWidget, hence the cast to the QVBoxLayout that radioFrame() made.
    // Position 0 puts the caption above the buttons.
    static_cast<QVBoxLayout*>(Frame7->layout())
        ->insertWidget(0, named(new QLabel(QStringLiteral("Cost Report:")), "Label7"));
    Option9 = costs[0];
    Option8 = costs[1];
    Option7 = costs[2];
    Option9->setChecked(true);
    // The cost choices follow Check(10). They agree from the start, since the frame is created
    // hidden and the box unchecked.
    connect(Check[10], &QCheckBox::toggled, Frame7, &QWidget::setVisible);
    auto* menuBar = new QMenuBar(this);
    mnuOptions = menuBar->addMenu(QStringLiteral("Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuIgnore = mnuOptions->addAction(QStringLiteral("Ignore Adjustment"));
    mnuNoCost = mnuOptions->addAction(QStringLiteral("No Cost Display"));
    mnuIgnore->setObjectName(QStringLiteral("mnuIgnore"));
    mnuNoCost->setObjectName(QStringLiteral("mnuNoCost"));
    mnuIgnore->setCheckable(true);
    mnuNoCost->setCheckable(true);
    layout->setMenuBar(menuBar);

    Frame9 = reportFrame(session, 2, QStringLiteral("CPriceRept.txt"), QStringLiteral("Other Report Versions"),
                         "Frame9", "Combo12", Combo12, QStringLiteral("Other Report / Label Formats"), nullptr,
                         {});
    Frame10 = reportFrame(session, 1, QStringLiteral("LabelsRept.txt"), QStringLiteral("Other Label Formats"),
                          "Frame10", "Combo5", Combo5, {}, "Label8", QStringLiteral("Custom Label:"));
    Frame11 = reportFrame(session, 12, QString(), QStringLiteral("Default Report"), "Frame11", "Combo7", Combo7,
                          {}, "Label11", QStringLiteral("Custom:"));
    // Index 1 is the first custom version and exists only when the count exceeds 1. The price list
    // takes it only if priceListSecondLayout is set; the other two combos prefer it whenever it is
    // there.
    Combo12->setCurrentIndex(Combo12->count() > 1 && settings.priceListSecondLayout ? 1 : 0);
    Combo5->setCurrentIndex(Combo5->count() > 1 ? 1 : 0);
    Combo7->setCurrentIndex(Combo7->count() > 1 ? 1 : 0);
    for (QWidget* w :
         {static_cast<QWidget*>(Frame9), static_cast<QWidget*>(Frame10), static_cast<QWidget*>(Frame11)})
        layout->addWidget(w);

    cmdOK = named(new QPushButton(QStringLiteral("O&K")), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel");
    cmdOK->setDefault(true);
    layout->addLayout(common::buttonRow({cmdOK, cmdCancel}));
    connect(cmdOK, &QPushButton::clicked, this, &CPList::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &CPList::reject);

    // What each use shows and presets.
    const bool inventory = inventoryUse();
    Frame4->setVisible(inventory && use != OptionsUse::LastQuarterValuation);
    Frame6->setVisible(use == OptionsUse::ShelfLabels);
    for (QWidget* w : {static_cast<QWidget*>(Text6), static_cast<QWidget*>(Text7), static_cast<QWidget*>(Label9)})
        w->setVisible(use == OptionsUse::CustomerList);
    Frame8->setVisible(use == OptionsUse::NoShowForm);
    Label1_0->setVisible(use == OptionsUse::NoShowForm);
    if (use == OptionsUse::NoShowForm)
        Label1_0->setText(QStringLiteral("Only items with a Subclass Code starting with 'NS' will be included."));
    if (inventory) {
        Frame9->setVisible(false);
        // Check(1) is shared: accept() reads it as suppress for an inventory report and as
        // printUPC for a customer list, so its caption changes with the use.
        Check[1]->setVisible(use != OptionsUse::ShelfLabels);
        Frame1->setVisible(use == OptionsUse::Valuation || use == OptionsUse::TotalOunces);
        Frame2->setVisible(use == OptionsUse::Valuation || use == OptionsUse::LastQuarterValuation);
        Frame5->setVisible(use == OptionsUse::ShelfLabels || use == OptionsUse::SpotCheck);
        // isVisibleTo() is asked because the dialog itself is not shown yet, and isVisible() would
        // still be false. When the sort frame is in use, the setting presets By Section / Location
        // or By Sort Number; otherwise the buttons stay unchecked.
        sortOptions[settings.spotCheckBySection ? 1 : 0]->setChecked(Frame5->isVisibleTo(this));
        if (use == OptionsUse::ShelfLabels) Frame5->setTitle(QStringLiteral("Shelf Label Sort"));
        if (use == OptionsUse::SpotCheck)
            Check[1]->setText(QStringLiteral("Only display items with pending amounts"));
        if (use == OptionsUse::Exceptions)
            Check[1]->setText(QStringLiteral("Don't display items if on-hand and counted qty = 0"));
        // With the menu disabled its choices keep their unchecked start, so noCostDisplay stays
        // false for this report.
        if (use == OptionsUse::TotalOunces) menuBar->setEnabled(false);
        // Inactive items are preset on except for shelf labels and spot checks. The box stays
        // visible, so this is only a starting value.
        Check[15]->setChecked(use != OptionsUse::ShelfLabels && use != OptionsUse::SpotCheck);
        // Custom labels only with the shelf labels, custom reports with every other inventory report.
        const bool shelf = use == OptionsUse::ShelfLabels;
        Frame10->setVisible(Frame10->isVisibleTo(this) && shelf);
        Frame11->setVisible(!shelf);
    } else {
        Frame10->setVisible(false);
        Frame11->setVisible(false);
        Check[11]->setVisible(false);
    }
    if (use == OptionsUse::CustomerList) {
        Check[1]->setText(QStringLiteral("Print UPC number on report"));
        // 11 and 13 are left out because they are read only for inventory reports; 17 is set apart
        // because it depends on the caller's offerPrepaidTax.
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 16})
            Check[i]->setVisible(true);
        Check[17]->setVisible(offerPrepaidTax);
        Check[9]->setChecked(settings.priceListTaxesDefault);
        Check[17]->setChecked(settings.priceListNysPrepaidDefault);
    }
}

// Selects the whole text on entering a sort box and rewrites it on leaving: "12.5" becomes 12, and
// "abc" becomes 0 in the start box but 9999999 in the end box. The event then goes on to the base
// filter, so the box still handles its own focus change.
bool CPList::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched != Text1[i]) continue;
        if (event->type() == QEvent::FocusIn)
            Text1[i]->selectAll();
        else if (event->type() == QEvent::FocusOut)
            Text1[i]->setText(QString::number(sortNumberOf(Text1[i]->text(), i ? 9999999 : 0)));
    }
    return QDialog::eventFilter(watched, event);
}

// The selection window opens with the codes now flagged. If it returns no choice, flags and combo
// stay as they were. Otherwise the flags of this kind are replaced and the combo is moved to
// "Multiple Selections", without which codeChoice() would ignore them.
void CPList::chooseMultiple(common::MultipleKind kind, QComboBox* combo)
{
    const auto chosen =
        reports::selectMultiple(this, m_session, {kind, common::flaggedCodes(m_flags, kind)});
    if (!chosen) return;
    common::setFlaggedCodes(m_flags, kind, *chosen);
    combo->setCurrentIndex(combo->findData(kMultiple));
}

CodeChoice CPList::codeChoice(const QComboBox* combo, const CodeChoice& multiple) const
{
    // Data 0 gives the default CodeChoice for "All", and a code such as 7 gives kind One with 7.
    // The flagged codes come ready made from selection() and go unused unless the combo stands on
    // "Multiple Selections".
    const int code = combo->currentData().toInt();
    if (code == kMultiple) return multiple;
    if (code == 0) return {};
    return {CodeChoice::Kind::One, code, {}};
}

ItemSelection CPList::selection() const
{
    ItemSelection s;
    // The numbers are converted again here because Enter triggers the default button without the
    // focus leaving the box, so its text may not have been rewritten yet.
    s.sortFrom = sortNumberOf(Text1[0]->text(), 0);
    s.sortTo = sortNumberOf(Text1[1]->text(), 9999999);
    s.categories = codeChoice(Combo1, flaggedCategories(m_flags));
    s.classes = codeChoice(Combo2, flaggedClasses(m_flags));
    if (Combo3->currentData().isValid()) s.vendor = Combo3->currentData().toInt();
    s.includeInactive = Check[15]->isChecked();
    // The web-only choice has two boxes, 11 for the inventory reports and 7 for the customer
    // lists. Sections and locations stay unset for "All"; otherwise both ends are passed on as
    // typed.
    if (inventoryUse()) {
        s.webOnly = Check[11]->isChecked();
        if (!isAll(Text2->text())) s.sections = std::pair{Text2->text(), Text4->text()};
        if (!isAll(Text3->text())) s.locations = std::pair{Text3->text(), Text5->text()};
    } else {
        s.webOnly = Check[7]->isChecked();
        s.noShowOnly = m_use == OptionsUse::NoShowForm;
    }
    return s;
}

SpotCheckSettings CPList::spotCheck() const
{
    // The first value is true unless By Sort Number is checked, so By Section / Location gives
    // {true, false, false} and By Section / Alpha gives {true, true, false}.
    return {!sortOptions[0]->isChecked(), sortOptions[2]->isChecked(), sortOptions[3]->isChecked()};
}

void CPList::refuse(const OptionsRefusal& refusal)
{
    m_session.interaction().message(refusal.message, refusal.title, Buttons::Ok, Icon::Exclamation);
    // refusal.box is looked up as an object name, so the names given in the constructor must match
    // those in the checks. If no line edit has that name, the message still shows and the focus is
    // not moved.
    if (auto* box = findChild<QLineEdit*>(refusal.box)) box->setFocus();
}

void CPList::accept()
{
    // Both results are cleared first, so a refusal leaves nothing from an earlier attempt, and a
    // successful run leaves exactly one of them set.
    m_customer.reset();
    m_inventory.reset();
    const SpotCheckSettings spot = spotCheck();
    if (!inventoryUse()) {
        CustomerListOptions o;
        // The dates are parsed only when Check(12) is on. Otherwise purchasedBetween stays empty
        // and the text in the date boxes does not matter.
        if (Check[12]->isChecked()) {
            QDate from, to;
            if (const auto refusal = checkPurchaseDates(Text6->text(), Text7->text(), from, to)) {
                refuse(*refusal);
                return;
            }
            o.purchasedBetween = std::pair{from, to};
        }
        o.items = selection();
        o.printUPC = Check[1]->isChecked();
        o.printCaseCount = Check[2]->isChecked();
        o.printRetail = Check[3]->isChecked();
        o.leftMargin = Check[4]->isChecked();
        // The box suppresses the price while the option prints it, hence the negation.
        o.printPrice = !Check[5]->isChecked();
        o.printPct = Check[6]->isChecked();
        o.packUPC = Check[8]->isChecked();
        o.includeTax = Check[9]->isChecked();
        o.includePrepaidTax = Check[17]->isChecked();
        o.printCost = Check[10]->isChecked();
        // The values do not follow the buttons' order on screen: All Fields is 0, 1-4 + Base/Net
        // is 2 and Calc Prices Only is 1.
        o.costOption = Option8->isChecked() ? 2 : Option7->isChecked() ? 1 : 0;
        o.ignoreAdjustment = mnuIgnore->isChecked();
        o.pricingAccounts = Check[14]->isChecked();
        o.subclassAllowances = Check[16]->isChecked();
        o.printInactive = Check[15]->isChecked();
        if (m_use == OptionsUse::NoShowForm) o.noShowHeader = common::stripApostrophes(Text8->text());
        o.reportName = Combo12->currentData().toString();
        o.spotCheck = spot;
        m_customer = std::move(o);
    } else {
        if (const auto refusal =
                checkInventoryRanges(Text2->text(), Text4->text(), Text3->text(), Text5->text())) {
            refuse(*refusal);
            return;
        }
        InventoryReportOptions o;
        o.items = selection();
        o.valuationExtension = Combo6->currentIndex();
        o.printVendorItem = Check[13]->isChecked();
        o.summary = !Option1->isChecked();
        for (int i = 0; i < 6; ++i)
            if (valueOptions[i]->isChecked()) o.valuationBasis = i;
        o.noCostDisplay = mnuNoCost->isChecked();
        o.labelType = Combo4->currentText().toInt();
        o.suppress = Check[1]->isChecked();
        // Needs noCostDisplay and items to be set already, since both feed the description: "**"
        // goes in front when costs are not displayed.
        o.description =
            (o.noCostDisplay ? QStringLiteral("**") : QString()) + itemSelectionFormula(o.items).description;
        // Shelf labels and the other inventory reports have separate combos, so the file must come
        // from the one that belongs to the use.
        o.reportName = (m_use == OptionsUse::ShelfLabels ? Combo5 : Combo7)->currentData().toString();
        o.spotCheck = spot;
        m_inventory = std::move(o);
    }
    // Comes last because it closes the dialog with the Accepted result, by which time the options
    // must be stored.
    QDialog::accept();
}

} // namespace kx::pricelists
