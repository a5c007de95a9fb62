/*
 * Builds the inventory report window, where a radio button picks the report, the boxes beside it
 * refine it, and a record-selection screen kept for the window's life narrows the records. The
 * constructor creates the controls, then the hidden selection screen, fills the lists and connects
 * the signals before it checks the first option. Checking an option leads to optionChosen, which
 * writes the description and may look up a report file. Printing reads the controls into one
 * InventoryScreenValues and hands it, with the selection, to printInventoryReport. The lists
 * loaded into m_lists must keep the order of their combo rows, because files are found again by
 * row number.
 */
#include "reports/ui/frmInvReports.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "reports/report_definitions.h"
#include "reports/ui/frmDataSel.h"
#include "reports/ui/frmDataSel_new.h"
#include "session/session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kx::reports
{

namespace
{
// The size policy takes the width from the minimum contents length instead of the longest entry,
// so a long report title cannot widen the grid. Callers lower the 24 characters for boxes with
// short entries.
QComboBox* dropDown(const char* name)
{
    auto* box = named(new QComboBox, name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(24);
    return box;
}

// Pairs the row with its text; a box without a current row gives -1 and an empty string.
ListChoice choiceOf(const QComboBox* box)
{
    return {box->currentIndex(), box->currentIndex() < 0 ? QString() : box->currentText()};
}

// Turns a list row into its report file. A null list, a negative row or a row past the end gives
// an empty string, so callers can pass a row with its leading entry already subtracted: row 0
// becomes -1 and yields no file.
QString entryFile(const std::vector<CustomReportEntry>* entries, int index)
{
    if (!entries || index < 0 || index >= int(entries->size())) return {};
    return entries->at(std::size_t(index)).file;
}
} // namespace

frmInvReports::frmInvReports(Session& session, QWidget* parent, const common::WindowRegistry* windows)
    : QDialog(parent), m_session(session), m_windows(windows)
{
    setObjectName(QStringLiteral("frmInvReports"));
    setWindowTitle(QStringLiteral("Inventory Reports"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = named(bar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuExit = named(file->addAction(QStringLiteral("E&xit")), "mnuExit");
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    outer->setMenuBar(bar);

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* grid = new QGridLayout;
    body->addLayout(grid, 3);
    int row = 0;
    // Each call takes the next grid row through the captured counter: the button goes in column 0
    // and its companions in columns 1, 2 and so on. The grid already hangs under the dialog's
    // layout, so the buttons all become children of the dialog, and Qt's automatic exclusivity
    // keeps one checked at a time.
    const auto option = [&](const char* name, const char* caption, std::initializer_list<QWidget*> beside) {
        auto* o = named(new QRadioButton(QString::fromLatin1(caption)), name);
        grid->addWidget(o, row, 0);
        int col = 1;
        for (QWidget* w : beside)
            grid->addWidget(w, row, col++);
        ++row;
        return o;
    };
    // The companion boxes are created before the option calls below, which place them by pointer.
    Combo5 = dropDown("Combo5");
    Combo5->setMinimumContentsLength(3);
    Check3 = named(new QCheckBox(QStringLiteral("By Date")), "Check3");
    Check1 = named(new QCheckBox(QStringLiteral("Show Detail")), "Check1");
    Combo10 = dropDown("Combo10");
    Check2 = named(new QCheckBox(QStringLiteral("Include Group Vendors")), "Check2");
    Combo9 = dropDown("Combo9");
    cboIRank = dropDown("cboIRank");
    Combo6 = dropDown("Combo6");
    Check5 = named(new QCheckBox(QStringLiteral("All Items (Ignore 'Pricebook Include') ")), "Check5");
    Combo8 = dropDown("Combo8");
    cboCustom = dropDown("cboCustom");
    Check6 = named(new QCheckBox(QStringLiteral("All Items (Ignore 'Pricebook Include') ")), "Check6");
    Combo2 = dropDown("Combo2");
    Combo2->setMinimumContentsLength(3);
    Combo1 = dropDown("Combo1");
    Combo1->setMinimumContentsLength(8);
    Combo3 = dropDown("Combo3");
    Label10 = named(new QLabel(QStringLiteral("Special Versions:")), "Label10");
    Combo11 = dropDown("Combo11");
    Combo7 = dropDown("Combo7");
    Check4 = named(new QCheckBox(QStringLiteral("Show All Items")), "Check4");

    Option1 = option("Option1", "House Pricebook", {});
    Option2 = option("Option2", "Salesman Pricebook     Type:", {Combo5});
    Option3 = option("Option3", "Lost Sales Report (Updated)", {Check3});
    Option4 = option("Option4", "Credits Issued Report (Updated Invoices)", {Check1});
    Option6 = option("Option6", "Buyer's Guide", {Combo10, Check2});
    Option7 = option("Option7", "Promotional Items", {Combo9});
    Option8 = option("Option8", "Inventory Sales / Rank Reports", {cboIRank});
    Option9 = option("Option9", "Other Pricebooks / Product Lists", {Combo6, Check5});
    Option11 = option("Option11", "Order Form / Worksheet", {Combo8});
    Option12 = option("Option12", "Other Reports", {cboCustom, Check6});
    Option13 = option("Option13", "Order Form: UPC Version", {});
    Option15 = option("Option15", "Order Form: 4 Week Version", {Combo2, Combo1});
    Option16 = option("Option16", "Receiving History Report", {Combo3});
    // This pair has a grid row of its own without a radio button. Both go on the same row, and
    // only the second call advances the counter. Combo11 belongs to Option16 above it, which its
    // handler checks.
    grid->addWidget(Label10, row, 0, Qt::AlignRight);
    grid->addWidget(Combo11, row++, 1);
    Option17 = option("Option17", "Other Buyers Reports", {Combo7, Check4});

    // The instructions and the description are read, so their column keeps a reading width.
    auto* sideColumn = new QWidget;
    sideColumn->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    auto* side = new QVBoxLayout(sideColumn);
    side->setContentsMargins(0, 0, 0, 0);
    body->addWidget(sideColumn, 2);
    side->addWidget(new QLabel(QStringLiteral("Instructions:")));
    const char* steps[][2] = {
        {"1.", "Click one of the Radio Buttons on the left to select the report that you wish to run.  "},
        {"2.", "Click the Select Records button below to determine the range of records that you wish to "
               "choose.  "},
        {"3.", "Click the Print Report button below to preview and/or print the report.  "}};
    for (const auto& s : steps) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(QString::fromLatin1(s[0])), 0, Qt::AlignTop);
        auto* text = new QLabel(QString::fromLatin1(s[1]));
        text->setWordWrap(true);
        line->addWidget(text, 1);
        side->addLayout(line);
    }
    side->addWidget(new QLabel(QStringLiteral("Report Description")));
    txtDesc = named(new QPlainTextEdit, "txtDesc");
    txtDesc->setReadOnly(true);
    txtDesc->setMinimumHeight(txtDesc->fontMetrics().lineSpacing() * 6);
    side->addWidget(txtDesc, 1);
    // Progress notice that stays hidden until the buildingFrame hook set in printReport shows it.
    Frame2 = named(new QGroupBox, "Frame2");
    auto* building = new QVBoxLayout(Frame2);
    building->addWidget(new QLabel(QStringLiteral("Building Buyers Guide Records ....")));
    Frame2->hide();
    side->addWidget(Frame2);

    cmdSelectRecd = named(new QPushButton(QStringLiteral("Select Records")), "cmdSelectRecd");
    cmdPrintRept = named(new QPushButton(QStringLiteral("&Print Report")), "cmdPrintRept");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");
    cmdPrintRept->setDefault(true);
    outer->addLayout(common::buttonRow({cmdSelectRecd, cmdPrintRept, cmdCancel}));

    // One report control serves every print from this window.
    m_control = std::make_unique<report::ReportControl>(common::reportControl(session));
    m_control->setWindowTitle(QStringLiteral("Inventory Reports"));
    // The selection screen is loaded hidden with the window, so its defaults stand until it is used.
    if (session.settings.dataSelectOld) {
        // Just one of the two screens is created. selectRecords and printReport test m_classic
        // first and otherwise use m_newer, so they rely on the unused pointer being null.
        m_classic = new frmDataSel(session, this, windows);
        m_classic->hide();
    } else {
        m_newer = new frmDataSel_new(session, this, windows);
        m_newer->hide();
    }
    fillLists();
    connectControls();
    Option1->setChecked(true);
    optionChosen(Option1);
    // A user without rank rights (security on, level 0 or below) gets no sales ranks.
    if (session.settings.securityOn && session.settings.signedOnSecurityLevel <= 0)
        Option8->setEnabled(false);
}

// Defined where ReportControl is a complete type, which the unique_ptr needs to delete it.
frmInvReports::~frmInvReports() = default;

void frmInvReports::fillLists()
{
    const Settings& s = m_session.settings;
    cboIRank->addItems(rankReportTexts());
    Combo1->addItems({QStringLiteral("List 1"), QStringLiteral("List 2"), QStringLiteral("List 3"),
                      QStringLiteral("List 4")});
    Combo2->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4")});
    Combo3->addItems(receivingLayoutTexts());
    Combo6->addItems(productListTexts());
    Combo7->addItems(buyersReportTexts(s.twoLocationInventory));
    Combo9->addItems(promotionReportTexts());
    // The assignment takes place only if the load returns, so after a trapped error m_lists keeps
    // its initial contents and the code below works from those.
    trapErrors(m_session.interaction(),
               [&] { m_lists = loadInventoryReportLists(m_session.mainDb(), s.dataFolder); });
    Combo5->addItems(m_lists.priceBookTypes);
    // Rows match entries one to one here, with no leading row, so screenValues uses the row number
    // unchanged.
    if (m_lists.customReports)
        for (const CustomReportEntry& e : *m_lists.customReports)
            cboCustom->addItem(e.title);
    // Without custom reports the whole option goes out of use: the button and list are disabled
    // and the check box is hidden.
    const bool custom = cboCustom->count() > 0;
    Option12->setEnabled(custom);
    cboCustom->setEnabled(custom);
    Check6->setVisible(custom);
    // A fixed first row shifts the loaded forms down by one: entry 0 is row 1. screenValues
    // subtracts 1 to compensate, so the two must change together.
    Combo8->addItem(QStringLiteral("Other Versions"));
    if (m_lists.orderForms)
        for (const CustomReportEntry& e : *m_lists.orderForms)
            Combo8->addItem(e.title);
    // This depends on whether the list was loaded at all, not on its length: a present but empty
    // list leaves the box enabled with just its first row.
    Combo8->setEnabled(m_lists.orderForms.has_value());
    Combo11->addItem(QStringLiteral("Not Selected"));
    for (const CustomReportEntry& e : m_lists.specialVersions)
        Combo11->addItem(e.title);
    // The first row is always there, so a count above 1 means at least one special version was
    // loaded.
    Combo11->setVisible(Combo11->count() > 1);
    Label10->setVisible(Combo11->count() > 1);
    for (const CustomReportEntry& e : m_lists.buyersGuides)
        Combo10->addItem(e.title);
    // Setting the row from code does not emit activated, so this checks no option. A box that got
    // no entries stays at -1, which choiceOf and entryFile accept.
    for (QComboBox* box :
         {Combo1, Combo2, Combo3, Combo5, Combo6, Combo7, Combo8, Combo9, Combo10, Combo11, cboIRank})
        box->setCurrentIndex(0);
    Check2->setChecked(true);
    Check4->setVisible(false);
}

void frmInvReports::connectControls()
{
    // A change of option emits toggled twice, once from the button switched off and once from the
    // one switched on; the test of the flag lets only the latter through. The button is captured
    // by value because the loop variable is gone when the signal arrives.
    for (QRadioButton* o : {Option1, Option2, Option3, Option4, Option6, Option7, Option8, Option9, Option11,
                            Option12, Option13, Option15, Option16, Option17})
        connect(o, &QRadioButton::toggled, this, [this, o](bool on) {
            if (on) optionChosen(o);
        });
    connect(cboCustom, &QComboBox::activated, this, [this] {
        // Checked first because optionChosen runs inside this call and writes the general text; a
        // description found afterwards then replaces it.
        selectOption(Option12);
        // The entry's own row, when it has a description, says what the report prints; the rows
        // Setup's definitions add have none, and the box keeps "Custom Designed Report.".
        const auto row = findDescription(cboCustom->currentText());
        if (row && !row->description.isEmpty()) txtDesc->setPlainText(row->description);
    });
    connect(cboIRank, &QComboBox::activated, this, [this] {
        // A disabled radio button can still be checked from code, so without this test picking a
        // rank report would select the option for a user who has no rank rights.
        if (Option8->isEnabled()) selectOption(Option8);
    });
    connect(Combo10, &QComboBox::activated, this, [this] { selectOption(Option6); });
    connect(Combo9, &QComboBox::activated, this, [this] { selectOption(Option7); });
    connect(Combo6, &QComboBox::activated, this, [this] { selectOption(Option9); });
    connect(Combo8, &QComboBox::activated, this, [this] { selectOption(Option11); });
    connect(Combo3, &QComboBox::activated, this, [this] { selectOption(Option16); });
    connect(Combo11, &QComboBox::activated, this, [this] {
        // The receiving layout can be chosen only while the special version is at row 0, "Not
        // Selected".
        Combo3->setEnabled(Combo11->currentIndex() == 0);
        selectOption(Option16);
    });
    connect(Combo7, &QComboBox::activated, this, [this] {
        selectOption(Option17);
        // The check box applies to rows 1 and 2 of this list and is hidden for the others.
        Check4->setVisible(Combo7->currentIndex() == 1 || Combo7->currentIndex() == 2);
    });
    connect(cmdSelectRecd, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { selectRecords(); }); });
    connect(cmdPrintRept, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { printReport(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
}

// Checking the button brings in optionChosen through the toggled signal. If it is already checked,
// no signal follows and the description is not rewritten.
void frmInvReports::selectOption(QRadioButton* option)
{
    option->setChecked(true);
}

// Looks up a report row by title and remembers its file in m_descriptionFile, which screenValues
// later passes to printing. A title without a row, or a trapped error, clears both the file and
// the description box. A found description is left for the caller to show. Options with a fixed
// text do not come through here, so the file of the last lookup stands.
std::optional<BuiltInReport> frmInvReports::findDescription(const QString& title)
{
    std::optional<BuiltInReport> row;
    trapErrors(m_session.interaction(), [&] { row = reportRowByTitle(m_session.mainDb(), title); });
    m_descriptionFile = row ? row->file : QString();
    if (!row) txtDesc->clear();
    return row;
}

// Nothing is needed for a missing row, since findDescription has already emptied the box.
void frmInvReports::showDescriptionOf(const QString& title)
{
    if (const auto row = findDescription(title)) txtDesc->setPlainText(row->description);
}

void frmInvReports::optionChosen(QRadioButton* option)
{
    // The table holds this window's own button pointers, so it is built on each call and must not
    // be made static. An option without an entry leaves the description as it was.
    const struct {
        QRadioButton* option;
        const char* text;
    } fixed[] = {
        {Option2, "Salesperson Pricebook"},
        {Option3, "Lost Sales Report (from updated invoices)."},
        {Option4, "Credits Issued."},
        {Option6, "Buyers Guide."},
        {Option7, "Promotional Items Listing."},
        {Option9, "Pricebook for in-house use which displays all Prices and Costs for each item."},
        {Option13, "Order Form w/UPC Barcode. This requires the installation of a special barcode font."},
        {Option15, "Order Form (4 Week)."},
        {Option17, "Buyers Reports: OTHER"},
    };
    // These two take their description from the database, and with it the report file, so they
    // return before the fixed texts are searched.
    if (option == Option1) return showDescriptionOf(QStringLiteral("House Pricebook"));
    if (option == Option11) return showDescriptionOf(QStringLiteral("Inventory Worksheet"));
    if (option == Option12) {
        if (cboCustom->currentIndex() < 0 && cboCustom->count() > 0) {
            cboCustom->setCurrentIndex(0);
            findDescription(cboCustom->currentText());
        }
        txtDesc->setPlainText(QStringLiteral("Custom Designed Report."));
        return;
    }
    for (const auto& f : fixed)
        if (f.option == option) txtDesc->setPlainText(QString::fromLatin1(f.text));
}

void frmInvReports::selectRecords()
{
    // The cast gives the conditional a common type, as the two screen classes do not convert to
    // each other.
    QDialog* screen = m_classic ? static_cast<QDialog*>(m_classic) : m_newer;
    if (m_newer && Option16->isChecked()) {
        // Once shown for a receiving report, these stay for the rest of the window's life.
        m_newer->Combo11->setVisible(true);
        // Compares just the first ten characters, the length of "Updated PO", so every layout
        // whose text begins that way matches. The flag has to be set before the screen is shown
        // below.
        if (Combo3->currentText().left(10) == QLatin1String("Updated PO")) m_newer->vendorGroupOK = true;
    }
    // The result of the dialog is not examined; the choices stay in the screen's controls, and
    // printReport reads them there. Hiding the screen instead of deleting it is what keeps them.
    m_session.interaction().exec(*screen);
    screen->hide();
}

// Takes a snapshot of every control whichever option is checked, so printing works from plain
// values and does not touch the widgets.
InventoryScreenValues frmInvReports::screenValues() const
{
    InventoryScreenValues v;
    const std::pair<QRadioButton*, InventoryOption> options[] = {
        {Option1, InventoryOption::HousePricebook},    {Option2, InventoryOption::SalesmanPricebook},
        {Option3, InventoryOption::LostSales},         {Option4, InventoryOption::CreditsIssued},
        {Option6, InventoryOption::BuyersGuide},       {Option7, InventoryOption::PromotionalItems},
        {Option8, InventoryOption::SalesRank},         {Option9, InventoryOption::OtherPricebooks},
        {Option11, InventoryOption::OrderForm},        {Option12, InventoryOption::OtherReports},
        {Option13, InventoryOption::OrderFormUpc},     {Option15, InventoryOption::OrderForm4Week},
        {Option16, InventoryOption::ReceivingHistory}, {Option17, InventoryOption::OtherBuyersReports}};
    // The buttons exclude each other, so at most one assigns; with none checked the option keeps
    // its initial value.
    for (const auto& [button, o] : options)
        if (button->isChecked()) v.option = o;
    v.priceBookType = choiceOf(Combo5);
    v.lostSalesByDate = Check3->isChecked();
    v.creditsShowDetail = Check1->isChecked();
    v.buyersGuide = choiceOf(Combo10);
    // This list has no leading row, so row 0 is entry 0.
    v.buyersGuideFile = entryFile(&m_lists.buyersGuides, Combo10->currentIndex());
    v.includeGroupVendors = Check2->isChecked();
    v.promotion = choiceOf(Combo9);
    v.rank = choiceOf(cboIRank);
    v.productList = choiceOf(Combo6);
    v.productListAllItems = Check5->isChecked();
    v.orderForm = choiceOf(Combo8);
    // Subtracts the leading "Other Versions" row: row 3 gives entry 2, and row 0 gives -1 and so
    // an empty file. An absent list is passed as null with the same result.
    v.orderFormFile =
        entryFile(m_lists.orderForms ? &*m_lists.orderForms : nullptr, Combo8->currentIndex() - 1);
    v.customReport = choiceOf(cboCustom);
    v.customReportFile =
        entryFile(m_lists.customReports ? &*m_lists.customReports : nullptr, cboCustom->currentIndex());
    v.customAllItems = Check6->isChecked();
    v.fourWeekVersion = choiceOf(Combo2);
    v.listNumber = choiceOf(Combo1);
    v.receivingLayout = choiceOf(Combo3);
    v.specialVersion = choiceOf(Combo11);
    // Row 0, "Not Selected", becomes -1 and gives an empty file, as with the order forms.
    v.specialVersionFile = entryFile(&m_lists.specialVersions, Combo11->currentIndex() - 1);
    v.buyersReport = choiceOf(Combo7);
    v.showAllItems = Check4->isChecked();
    v.descriptionFile = m_descriptionFile;
    return v;
}

// Reads the selection from the screen each time, so a screen that was never opened supplies its
// defaults.
void frmInvReports::printReport()
{
    const SelectionScreen* screen = m_classic ? static_cast<SelectionScreen*>(m_classic) : m_newer;
    const ReportSelection selection = screen->selection();
    InventoryPrintHooks hooks;
    hooks.buildingFrame = [this](bool shown) {
        Frame2->setVisible(shown);
        // Painted at once, because the building runs inside this call and an ordinary update would
        // wait for the event loop.
        if (shown) Frame2->repaint();
    };
    trapErrors(m_session.interaction(),
               [&] { printInventoryReport(m_session, *m_control, screenValues(), selection, hooks); });
}

} // namespace kx::reports
