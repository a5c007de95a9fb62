/*
 * Lets the user enter counted or received quantities by hand and zero or transfer stock levels
 * over a range of items. The options dialog opens no follow-up window: it stores the chosen one
 * with its options in m_choice and accepts. The grid saves typed quantities in a work database as
 * cells change; posting writes them to the main database through runCountPosting(), after which
 * the grid is filled afresh. The zero and transfer dialogs share the fields, lookups and job
 * runner of CountRangeWindow and supply their own ok(). Database errors are caught by
 * trapErrors(), whose result tells whether the work got through.
 */
#include "stock/ui/count_windows.h"

#include "common/lookup_requests.h"
#include "common/ui/dialog_support.h"
#include "common/work_database.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"
#include "session/settings.h"
#include "stock/inventory_status.h"
#include "stock/ui/report_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace kx::stock
{

namespace
{
QString todayText()
{
    return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

// A sort-number box: digits only, its text selected when it takes the focus.
QLineEdit* sortBox(QWidget* parent, const char* name, const QString& text, int length, QObject* filter)
{
    auto* box = named(new QLineEdit(text, parent), name);
    box->setMaxLength(length);
    // The pattern also matches an empty box. The event filter passes the text through
    // sortFromText() or sortToText() when the focus leaves, which is where a blank gets its value.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->installEventFilter(filter);
    return box;
}

// Reads the text as a double and drops the fraction: " 40 " gives 40 and "12.7" gives 12, while ""
// and "abc" give the fallback. The number must fit 32 bits, as the cast does not check.
std::int32_t wholeOf(const QString& text, std::int32_t otherwise)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? static_cast<std::int32_t>(v) : otherwise;
}

// The item-tracking lookups through the registry; their buttons stay disabled until they are there.
// The window's sort-number lookups share the last item picked, so each opens where the other left off.
void wireSortLookup(Session& session, const common::WindowRegistry* registry, QPushButton* button,
                    QLineEdit* box, const QString& source, std::int32_t preset,
                    const std::shared_ptr<std::int32_t>& lastItem, QWidget* parent)
{
    // Without a registry the result is an empty Dialog, which tests false, so the code below needs
    // one test for both cases.
    const auto lookup =
        registry ? registry->dialog<common::ItemSortLookup, common::ItemLookupAnswer>(QStringLiteral("IT_Ilookup"))
                 : common::WindowRegistry::Dialog<common::ItemSortLookup, common::ItemLookupAnswer>{};
    button->setEnabled(static_cast<bool>(lookup));
    if (!lookup) return;
    // The lookup, source and shared item number are captured by value because the click comes long
    // after this function has returned. The session is captured by reference and must outlive the
    // window. With parent as context, the connection ends when the window does.
    QObject::connect(button, &QPushButton::clicked, parent, [&session, lookup, box, source, preset, lastItem, parent] {
        const auto answer = lookup(parent, session, {source, false, *lastItem});
        if (answer) *lastItem = answer->itemNumber;
        // A cancelled lookup puts the preset back, even over a number typed by hand, and keeps the
        // last item. If the first lookup returns item 120 with key 4500, its box reads 4500 and
        // the second lookup opens at item 120.
        box->setText(QString::number(answer ? answer->key : preset));
    });
}

// Differs from the sort lookup on cancel: the box keeps its text. No last pick is remembered
// either.
void wireVendorLookup(Session& session, const common::WindowRegistry* registry, QPushButton* button,
                      QLineEdit* box, const QString& source, QWidget* parent)
{
    const auto lookup =
        registry ? registry->dialog<common::VendorNumberLookup, std::int32_t>(QStringLiteral("IT_Vlookup"))
                 : common::WindowRegistry::Dialog<common::VendorNumberLookup, std::int32_t>{};
    button->setEnabled(static_cast<bool>(lookup));
    if (!lookup) return;
    QObject::connect(button, &QPushButton::clicked, parent, [&session, lookup, box, source, parent] {
        if (const auto vendor = lookup(parent, session, {source})) box->setText(QString::number(*vendor));
    });
}

} // namespace

// ---- Options for Inventory Adjustments

I_QAdjOpt::I_QAdjOpt(Session& session, const CountOptionsInput& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input)
{
    setObjectName(QStringLiteral("I_QAdjOpt"));
    setWindowTitle(QStringLiteral("Options for Inventory Adjustments"));
    const Settings& s = session.settings;
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    txtDate = named(new QLineEdit(todayText(), this), "txtDate");
    txtDate->installEventFilter(this);
    txtReference = named(new QLineEdit(this), "txtReference");
    txtReference->setMaxLength(20);
    // Six characters here and seven in the box below, whose start value 9999999 needs them.
    txtFrom = sortBox(this, "txtFrom", QStringLiteral("0"), 6, this);
    txtTo = sortBox(this, "txtTo", QStringLiteral("9999999"), 7, this);
    txtReference->installEventFilter(this);
    form->addRow(QStringLiteral("Date Received:"), txtDate);
    form->addRow(QStringLiteral("PO# or other Reference Number"), txtReference);
    form->addRow(QStringLiteral("From Sort #:"), txtFrom);
    form->addRow(QStringLiteral("To:"), txtTo);
    cboVendor = named(new QComboBox(this), "cboVendor");
    cboCategory = named(new QComboBox(this), "cboCategory");
    cboClass = named(new QComboBox(this), "cboClass");
    // Row 0 of these three lists is the "all" entry and carries no code; ok() takes any index
    // above 0 as a filter. The rows go in before the database is read, so a failed read still
    // leaves a usable choice.
    cboVendor->addItem(QStringLiteral("All Vendors"));
    cboCategory->addItem(QStringLiteral("All Sales Categories"));
    cboClass->addItem(QStringLiteral("All Price Classes"));
    bool countedDefault = false;
    // One trap covers both reads. If the lists fail, countedDefault stays false and the window
    // opens on the on-hand mode.
    trapErrors(session.interaction(), [&] {
        const CountOptionLists lists = countOptionLists(session.mainDb());
        for (const CountListEntry& e : lists.vendors)
            cboVendor->addItem(e.text, e.code);
        for (const CountListEntry& e : lists.categories)
            cboCategory->addItem(e.text, e.code);
        for (const CountListEntry& e : lists.classes)
            cboClass->addItem(e.text, e.code);
        countedDefault = countedInventoryDefault(session.mainDb());
    });
    form->addRow(QStringLiteral("Vendor Name:"), cboVendor);
    form->addRow(QStringLiteral("Sales Category:"), cboCategory);
    form->addRow(QStringLiteral("Price Class:"), cboClass);
    txtDescription = named(new QLineEdit(QStringLiteral("*"), this), "txtDescription");
    txtDescription->setMaxLength(28);
    txtDescription->setPlaceholderText(QStringLiteral("* (All Items)"));
    form->addRow(QStringLiteral("Description:"), txtDescription);

    auto* modes = named(new QGroupBox(QStringLiteral("Options"), this), "Frame1");
    auto* modeBox = new QVBoxLayout(modes);
    optOnHand =
        named(new QRadioButton(QStringLiteral("Adjust Inventory On Hand Quantities"), modes), "optOnHand");
    optCounted =
        named(new QRadioButton(QStringLiteral("Adjust Counted Inventory Quantities"), modes), "optCounted");
    optView = named(new QRadioButton(QStringLiteral("View All   (No Input Allowed)"), modes), "optView");
    for (QRadioButton* o : {optOnHand, optCounted, optView})
        modeBox->addWidget(o);
    outer->addWidget(modes);
    cboDisplay = named(new QComboBox(this), "cboDisplay");
    cboDisplay->addItems({QStringLiteral("UPC Number"), QStringLiteral("Vendor Item #")});
    cboSort = named(new QComboBox(this), "cboSort");
    cboSort->addItems({QStringLiteral("Sequence"), QStringLiteral("Vendor Item #"),
                       QStringLiteral("Description"), QStringLiteral("Section/Location")});
    auto* shows = new QFormLayout;
    shows->addRow(QStringLiteral("Display:"), cboDisplay);
    shows->addRow(QStringLiteral("Sort by:"), cboSort);
    outer->addLayout(shows);
    chkInactive = named(new QCheckBox(QStringLiteral("Include 'Inactive' Items'"), this), "chkInactive");
    outer->addWidget(chkInactive);
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdWand = named(new QPushButton(QStringLiteral("&Receive Inventory from Wand"), this), "cmdWand");
    cmdIndividual = named(new QPushButton(QStringLiteral("&Individual Entries"), this), "cmdIndividual");
    cmdOK->setDefault(true);
    outer->addLayout(common::buttonRow({cmdOK, cmdCancel}));
    outer->addLayout(common::buttonRow({cmdWand, cmdIndividual}));

    (countedDefault ? optCounted : optOnHand)->setChecked(true);
    optCounted->setEnabled(s.zeroInventoryCount);
    optView->setEnabled(s.zeroInventoryCount);
    // Comes after the default has been set and overrides it: with the other two buttons hidden and
    // on-hand checked, mode() gives OnHand.
    if (s.unitCount) {
        optOnHand->setChecked(true);
        optCounted->hide();
        optView->hide();
    }
    // The grid in full and broken units is another window; until it is there, OK cannot open it.
    if ((s.unitCount || s.twoLocationInventory) && !input.unitGridAvailable) cmdOK->setEnabled(false);
    // Matched as a prefix, without regard to case or outer blanks. wand() makes the same test to
    // pick its branch, so the two must change together.
    const bool metrologic =
        s.workstationHandheldType.trimmed().toUpper().startsWith(QLatin1String("METROLOGIC"));
    if (metrologic && !input.receiveMetrologic) cmdWand->setEnabled(false);

    // Qt does not support exceptions that leave a slot, so the three actions run inside
    // trapErrors().
    connect(cmdOK, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { ok(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdWand, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { wand(); }); });
    connect(cmdIndividual, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { individual(); }); });
}

// Puts today's date back at each showing, so a window shown again on a later day does not offer
// the old one; a date typed before is lost. The setting is read again too, but here it can only
// turn the two modes on.
void I_QAdjOpt::showEvent(QShowEvent* event)
{
    txtDate->setText(todayText());
    txtDate->setFocus();
    if (m_session.settings.zeroInventoryCount) {
        optCounted->setEnabled(true);
        optView->setEnabled(true);
    }
    QDialog::showEvent(event);
}

// Adds to what the boxes do and swallows nothing: the event goes on through the base class. The
// cast holds because the three objects compared are line edits.
bool I_QAdjOpt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn &&
        (watched == txtFrom || watched == txtTo || watched == txtReference))
        static_cast<QLineEdit*>(watched)->selectAll();
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtFrom) txtFrom->setText(sortFromText(txtFrom->text()));
        if (watched == txtTo) txtTo->setText(sortToText(txtTo->text()));
        // Called for its effects, the rewritten text or the message; the date itself is not needed
        // here.
        if (watched == txtDate) checkedDate();
    }
    return QDialog::eventFilter(watched, event);
}

// On success the box is rewritten as MM/dd/yyyy whatever form was typed, so the dateText that ok()
// copies from it agrees with the date returned. On failure the user gets a message and the focus
// returns to the box.
std::optional<QDate> I_QAdjOpt::checkedDate()
{
    const auto date = countDate(txtDate->text());
    if (date) {
        txtDate->setText(date->toString(QStringLiteral("MM/dd/yyyy")));
        return date;
    }
    m_session.interaction().message(QStringLiteral("Date entered is not a valid date! Please re-enter"),
                                    QStringLiteral("Invalid Date Entered"), Buttons::Ok);
    txtDate->setFocus();
    return std::nullopt;
}

// On-hand is what remains when neither of the other two is checked.
CountMode I_QAdjOpt::mode() const
{
    return optCounted->isChecked() ? CountMode::Counted
           : optView->isChecked()  ? CountMode::View
                                   : CountMode::OnHand;
}

// The date is checked first: on a bad one nothing is stored, m_choice is untouched and the window
// stays open.
void I_QAdjOpt::ok()
{
    const auto date = checkedDate();
    if (!date) return;
    CountOptions o;
    // Enter presses the default OK button without taking the focus from the box, so the filter may
    // not have run yet; the text is therefore normalized again here.
    o.items.sortFrom = wholeOf(sortFromText(txtFrom->text()), 0);
    o.items.sortTo = wholeOf(sortToText(txtTo->text()), 9999999);
    // Row 0, or no row at all (-1), leaves the field at its start value, so that filter is not
    // set.
    if (cboVendor->currentIndex() > 0) o.items.vendor = cboVendor->currentData().toInt();
    if (cboCategory->currentIndex() > 0) o.items.category = cboCategory->currentData().toInt();
    if (cboClass->currentIndex() > 0) o.items.priceClass = cboClass->currentData().toInt();
    o.items.pattern = txtDescription->text().trimmed();
    o.items.includeInactive = chkInactive->isChecked();
    o.mode = mode();
    o.showVendorItem = cboDisplay->currentIndex() == 1;
    // The index is cast straight to CountSort, so the rows of cboSort must stand in the order of
    // that enum. No selection (-1) becomes row 0.
    o.sort = static_cast<CountSort>(std::max(cboSort->currentIndex(), 0));
    o.date = *date;
    o.dateText = txtDate->text();
    o.reference = txtReference->text();
    o.cases = m_session.settings.countEntryMode == 1;
    o.fullAndBrokenUnits = m_session.settings.unitCount || m_session.settings.twoLocationInventory;
    // Must be set before accept() closes the dialog with a good result.
    m_choice = OpenCountGrid{o};
    accept();
}

// Ignores the date, the range and the filters; what goes along is whether counted stock is allowed
// and whether it is chosen.
void I_QAdjOpt::wand()
{
    const Settings& s = m_session.settings;
    OpenCountImport open;
    open.options.countedEnabled = s.zeroInventoryCount;
    open.options.counted = optCounted->isChecked();
    if (s.workstationHandheldType.trimmed().toUpper().startsWith(QLatin1String("METROLOGIC"))) {
        // Nothing received: this window stays.
        if (!m_input.receiveMetrologic || !m_input.receiveMetrologic()) return;
        // The file is on disk by now, since receiveMetrologic() has reported success.
        // WandInv::start() sees this flag and processes the file without opening a port.
        open.options.dataReceived = true;
    } else {
        open.dolphin = s.dolphinHandheld.toBool();
    }
    m_choice = open;
    accept();
}

// Needs a valid date like ok(), but passes on no range or filter. View mode counts as not counted
// here, the flag being true for optCounted alone.
void I_QAdjOpt::individual()
{
    const auto date = checkedDate();
    if (!date) return;
    OpenIndividualEntries open;
    open.options.receiveDate = *date;
    open.options.countedFlag = optCounted->isChecked();
    open.options.allowUpdate = !m_session.settings.receivingUpdateOff;
    m_choice = open;
    accept();
}

// ---- Quick Inventory Adjustments

I_QAdjust2::I_QAdjust2(Session& session, const CountOptions& options, const common::WindowRegistry* registry,
                       QWidget* parent)
    : QDialog(parent), m_session(session), m_options(options), m_registry(registry)
{
    setObjectName(QStringLiteral("I_QAdjust2"));
    setWindowTitle(QStringLiteral("Quick Inventory Adjustments"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    mnuMainMenu = named(file->addAction(QStringLiteral("&Main Menu")), "mnuMainMenu");
    QMenu* opts = bar->addMenu(QStringLiteral("&Options"));
    mnuZero = named(opts->addAction(QStringLiteral("Set Inventory Levels to &Zero")), "mnuZero");
    mnuTransfer =
        named(opts->addAction(QStringLiteral("&Transfer Counted to On-Hand Inventory")), "mnuTransfer");
    mnuSubtotal = named(opts->addAction(QStringLiteral("Subtotal Entries")), "mnuSubtotal");
    mnuSubtotal->setShortcut(Qt::Key_F12);
    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    // The lambda holds a copy of the menu pointer and spares the eight entries below the same two
    // calls.
    const auto entry = [reports](const char* caption, const char* name) {
        return named(reports->addAction(QString::fromLatin1(caption)), name);
    };
    mnuException = entry("Counted/Onhand Exception Report", "mnuException");
    mnuValuation = entry("Inventory Valuation", "mnuValuation");
    mnuOunces = entry("Inventory - Total Ounces", "mnuOunces");
    mnuSpotCheck = entry("Inventory 'Spot Check' Worksheet", "mnuSpotCheck");
    mnuLastQuarter = entry("Last Quarter Ending Inventory", "mnuLastQuarter");
    mnuShelf = entry("Warehouse Shelf Labels", "mnuShelf");
    mnuRollback = entry("Inventory Rollback Report (Saved Inventory)", "mnuRollback");
    mnuStatus = entry("Inventory Detail Rollback (to Start of Day)", "mnuStatus");
    mnuRollback->setEnabled(session.settings.invHistoryDbPresent);
    mnuStatus->setEnabled(session.settings.invStatusDbPresent);
    mnuTransfer->setEnabled(session.settings.zeroInventoryCount);
    outer->setMenuBar(bar);

    lblHeading = named(new QLabel(this), "lblHeading");
    QFont bold = lblHeading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblHeading->setFont(bold);
    lblHeading->setText(options.mode == CountMode::OnHand    ? QStringLiteral("Entering On-Hand Inventory")
                        : options.mode == CountMode::Counted ? QStringLiteral("Entering Counted Inventory")
                                                             : QStringLiteral("View Mode Only"));
    outer->addWidget(lblHeading);
    auto* stamps = new QFormLayout;
    lblDate = named(new QLabel(options.dateText, this), "lblDate");
    lblReference = named(new QLabel(options.reference, this), "lblReference");
    stamps->addRow(QStringLiteral("Date Received"), lblDate);
    stamps->addRow(QStringLiteral("PO# or other Reference Number"), lblReference);
    outer->addLayout(stamps);
    outer->addWidget(new QLabel(
        QStringLiteral("Pending total includes quantities for credits whether they are to be returned to "
                       "stock or not."),
        this));

    DBGrid1 = named(new QTableWidget(0, ColumnCount, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Item #  "), QStringLiteral("Vendor Item"), QStringLiteral("UPC Number  "),
         QStringLiteral("Description"), QStringLiteral("Size"), QStringLiteral("Case Cnt  "),
         QStringLiteral("Counted  "), QStringLiteral("  On-Hand  "), QStringLiteral("Pending"),
         QStringLiteral("Enter Qty  "), QStringLiteral("Section"), QStringLiteral("Location")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setDefaultSectionSize(72);
    DBGrid1->setColumnWidth(ColDescription, 220);
    DBGrid1->setColumnWidth(ColUpc, 110);
    // Lets rows add up in the selection; the currentCellChanged handler below relies on it to keep
    // visited rows marked.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->setMinimumSize(900, 360);
    // Exactly one of UPC and vendor item shows. On-hand mode hides Counted, counted mode hides
    // On-Hand, and view mode shows both but hides the entry column. Hidden columns keep their
    // index, so the Col constants hold in every mode.
    DBGrid1->setColumnHidden(ColUpc, options.showVendorItem);
    DBGrid1->setColumnHidden(ColVendorItem, !options.showVendorItem);
    DBGrid1->setColumnHidden(ColCounted, options.mode == CountMode::OnHand);
    DBGrid1->setColumnHidden(ColOnHand, options.mode == CountMode::Counted);
    DBGrid1->setColumnHidden(ColQty, options.mode == CountMode::View);
    outer->addWidget(DBGrid1);

    fraUnits = named(new QGroupBox(QStringLiteral("Enter Quantities As:"), this), "fraUnits");
    auto* units = new QHBoxLayout(fraUnits);
    optUnits = named(new QRadioButton(QStringLiteral("Units"), fraUnits), "optUnits");
    optCases = named(new QRadioButton(QStringLiteral("Cases"), fraUnits), "optCases");
    units->addWidget(optUnits);
    units->addWidget(optCases);
    (options.cases ? optCases : optUnits)->setChecked(true);
    fraUnits->setVisible(options.mode != CountMode::View);
    outer->addWidget(fraUnits);
    cmdProcess = named(new QPushButton(QStringLiteral("&Process Quantities Entered"), this), "cmdProcess");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel and Return to Main Menu"), this), "cmdCancel");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one while the user is typing quantities.
    for (QPushButton* b : {cmdProcess, cmdCancel})
        b->setAutoDefault(false);
    outer->addLayout(common::buttonRow({cmdProcess, cmdCancel}));

    connect(DBGrid1, &QTableWidget::itemChanged, this, &I_QAdjust2::cellChanged);
    // The rows the user has visited stay marked.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0)
            DBGrid1->selectionModel()->select(DBGrid1->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { process(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { leave(); });
    connect(mnuMainMenu, &QAction::triggered, this, [this] { leave(); });
    connect(mnuZero, &QAction::triggered, this, [this] { zero(); });
    connect(mnuTransfer, &QAction::triggered, this, [this] { transfer(); });
    connect(mnuSubtotal, &QAction::triggered, this, [this] { subtotal(); });
    wireCountReports(this, m_session, m_registry,
                     {{mnuException, CountReport::Exceptions},
                      {mnuValuation, CountReport::Valuation},
                      {mnuOunces, CountReport::TotalOunces},
                      {mnuSpotCheck, CountReport::SpotCheck},
                      {mnuLastQuarter, CountReport::LastQuarter},
                      {mnuShelf, CountReport::ShelfLabels}},
                     false);
    connect(mnuRollback, &QAction::triggered, this, [this] {
        i_rollback window(m_session, QString(), this);
        m_session.interaction().exec(window);
    });
    connect(mnuStatus, &QAction::triggered, this, [this] { inventoryStatus(); });

    // If the work database cannot be opened, rebuild() is skipped and the trap returns false.
    // m_rows is then empty and Process stays off, but the window still opens.
    const bool filled = trapErrors(session.interaction(), [this] {
        m_work = common::openWorkDatabase(m_session);
        rebuild();
    });
    cmdProcess->setEnabled(filled && options.mode != CountMode::View && !m_rows.empty());
    if (!m_rows.empty()) {
        // In view mode the quantity column is hidden, so the cursor starts on the item number.
        DBGrid1->setCurrentCell(0, options.mode == CountMode::View ? ColItem : ColQty);
        DBGrid1->setFocus();
    }
}

I_QAdjust2::~I_QAdjust2() = default;

// Fills the work database from the main one, reads the rows back in the chosen sort order and
// shows them. Grid row r is m_rows[r] from here on; cellChanged() finds the item that way, so the
// grid must not be sorted on its own.
void I_QAdjust2::rebuild()
{
    fillCountGrid(m_session.mainDb(), *m_work, m_options.items);
    m_rows = countRows(*m_work, m_options.sort);
    showRows();
}

void I_QAdjust2::showRows()
{
    const bool was = m_loading;
    // setItem() raises itemChanged. Without this flag cellChanged() would take the loaded cells
    // for typed entries and write each quantity back to the work database. The old value is
    // restored at the end, not simply false, so a caller that had set it keeps it.
    m_loading = true;
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const CountRow& row = m_rows[r];
        // The order must match the Col constants, as the array index is used as the column number.
        const QString texts[ColumnCount] = {QString::number(row.item),
                                            row.vendorItem,
                                            row.upc,
                                            row.description,
                                            row.size,
                                            value::numberText(row.caseCount),
                                            value::numberText(row.counted),
                                            value::numberText(row.onHand),
                                            row.pending,
                                            value::numberText(row.qty),
                                            row.section,
                                            row.location};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // The quantity column alone keeps its edit flag.
            if (c != ColQty) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, item);
        }
    }
    m_loading = was;
}

// Saves an entry as soon as its cell is committed. "12" stores 12, an emptied cell stores 0, and
// "12x" stores nothing, so the quantity saved before stays.
void I_QAdjust2::cellChanged(QTableWidgetItem* item)
{
    if (m_loading || item->column() != ColQty) return;
    const int r = item->row();
    if (r < 0 || r >= static_cast<int>(m_rows.size())) return;
    bool ok = false;
    const QString text = item->text().trimmed();
    const double qty = text.isEmpty() ? 0 : text.toDouble(&ok);
    if (!text.isEmpty() && !ok) return; // refused when the entries are processed
    trapErrors(m_session.interaction(), [&] {
        enterCountQuantity(*m_work, m_rows[r].item, qty);
        // Follows the database write, so when that throws m_rows keeps the old quantity.
        m_rows[r].qty = qty;
    });
}

// Takes the posting steps as callbacks, so it knows nothing of the grid behind it. The order is:
// confirm, check, buttons off, post, rebuild, report, buttons on. The check may be left empty;
// post and rebuild must be set.
void runCountPosting(Interaction& ui, QPushButton* process, QPushButton* cancel, const CountPosting& posting)
{
    if (ui.message(QStringLiteral("OK to process entries ?"),
                   QStringLiteral("Processing Inventory Adjustments"), Buttons::OkCancel,
                   Icon::Question) != Answer::Ok)
        return;
    if (posting.check && !posting.check()) return;
    process->setEnabled(false);
    cancel->setEnabled(false);
    int updated = 0;
    // The second callback takes over the report of an error, giving its number and description
    // under this window's own title.
    const bool posted = trapErrors(
        ui, [&] { updated = posting.post(); },
        [&ui](const Error& e) {
            ui.message(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()),
                       QStringLiteral("Error Processing Entry"), Buttons::Ok);
        });
    // A failed run changed nothing: the entries stay for another try.
    if (posted) {
        // Trapped apart from the posting: if refreshing the grid fails, the entries are posted all
        // the same and the user still gets the total.
        trapErrors(ui, posting.rebuild);
        ui.message(QStringLiteral("Total Items Updated: %1").arg(updated),
                   QStringLiteral("Processing Complete"), Buttons::Ok);
    }
    process->setEnabled(true);
    cancel->setEnabled(true);
}

// Asks before typed entries are thrown away, with No as the default answer. If the check itself
// throws, the error is reported and entries stays false, so a work database that cannot be read
// does not hold the user in the window.
bool countGridMayClose(Interaction& ui, const std::function<bool()>& hasEntries)
{
    bool entries = false;
    trapErrors(ui, [&] { entries = hasEntries(); });
    return !entries ||
           ui.message(QStringLiteral(
                          "Quantities entered have not been updated. Are you sure that you want to Cancel ?"),
                      QStringLiteral("Quantities Entered"), Buttons::YesNo, Icon::Question,
                      Answer::No) == Answer::Yes;
}

void I_QAdjust2::process()
{
    Interaction& ui = m_session.interaction();
    CountPosting posting;
    // Looks at the cell the user was last in. Without a current row there is nothing to check and
    // the run goes on. The item pointer is never null here, because showRows() puts an item in
    // every cell.
    posting.check = [this, &ui] {
        const int current = DBGrid1->currentRow();
        if (current < 0) return true;
        bool ok = false;
        DBGrid1->item(current, ColQty)->text().trimmed().toDouble(&ok);
        if (!ok)
            ui.message(QStringLiteral("Invalid Quantity Entry in Current Row"),
                       QStringLiteral("Error Processing Entry"), Buttons::Ok);
        return ok;
    };
    // The quantities come from the work database, not from the grid. Units or Cases is read once,
    // at posting, and holds for all entries: 12 typed while Units was chosen is posted as cases if
    // the button was switched before Process.
    posting.post = [this] {
        return postCountEntries(m_session.mainDb(), *m_work, m_options.mode, optCases->isChecked(),
                                m_options.date, m_options.reference, m_session.settings.signedOnUserNumber);
    };
    posting.rebuild = [this] { rebuild(); };
    runCountPosting(ui, cmdProcess, cmdCancel, posting);
    // Puts the cursor back in the entry column, ready for more typing. After a rebuild there may
    // be no current row, hence the test.
    if (DBGrid1->currentRow() >= 0) DBGrid1->setCurrentCell(DBGrid1->currentRow(), ColQty);
}

// m_work is empty when the database failed to open, and there are no entries to lose then.
// QDialog::reject() is named outright because the override below calls leave() and the two would
// call each other without end.
void I_QAdjust2::leave()
{
    if (countGridMayClose(m_session.interaction(), [this] { return m_work && hasCountEntries(*m_work); }))
        QDialog::reject();
}

// Brings Escape and the close box under the same question as the Cancel button and the menu.
void I_QAdjust2::reject()
{
    leave();
}

// Adds up the work database, so an entry counts once its cell has been committed; one still being
// edited when F12 is pressed is not in the total.
void I_QAdjust2::subtotal()
{
    EntrySubtotal total;
    trapErrors(m_session.interaction(), [&] { total = entrySubtotal(*m_work); });
    m_session.interaction().message(
        QStringLiteral("Total Items: %1  QTY: %2").arg(total.items).arg(value::numberText(total.qty)),
        QStringLiteral("Entry Subtotal"), Buttons::Ok);
    if (DBGrid1->currentRow() >= 0) DBGrid1->setCurrentCell(DBGrid1->currentRow(), ColQty);
}

void I_QAdjust2::inventoryStatus()
{
    // Nothing to say when the status database has gone since start-up.
    const auto path = statusDatabasePath(m_session.settings);
    if (!path) return;
    QuickSelectIstatus window(m_session, *path, this);
    m_session.interaction().exec(window);
}

// Ticks the level the grid is working on: on-hand in on-hand mode, counted in the counted and view
// modes. The grid is rebuilt however the window was closed.
void I_QAdjust2::zero()
{
    const bool onHand = m_options.mode == CountMode::OnHand;
    zeroInv window(m_session, onHand, !onHand, m_registry, this);
    m_session.interaction().exec(window);
    trapErrors(m_session.interaction(), [this] { rebuild(); });
}

// Hands over the date and reference from the options. The result of exec() says nothing here,
// since xferInv does not accept after a transfer, so the grid is rebuilt in any case.
void I_QAdjust2::transfer()
{
    xferInv window(m_session, m_options.date, m_options.reference, m_registry, this);
    m_session.interaction().exec(window);
    trapErrors(m_session.interaction(), [this] { rebuild(); });
}

// ---- The range windows

void CountRangeWindow::layOutRange(QVBoxLayout* outer, QFormLayout* form,
                                   const common::WindowRegistry* registry, const QString& source)
{
    Text2 = named(new QLineEdit(QStringLiteral("All"), this), "Text2");
    Text2->setMaxLength(6);
    Text3 = named(new QLineEdit(QStringLiteral("0"), this), "Text3");
    Text4 = named(new QLineEdit(QStringLiteral("9999999"), this), "Text4");
    Text3->setMaxLength(7);
    Text4->setMaxLength(7);
    const char* captions[] = {"Vendor Number:", "Starting Sort Number:", "Ending Sort Number:"};
    QLineEdit* boxes[] = {Text2, Text3, Text4};
    // Caption, box and button share the index: 0 is the vendor, 1 the start and 2 the end of the
    // sort range. The wiring below depends on that order.
    for (int i = 0; i < 3; ++i) {
        boxes[i]->installEventFilter(this);
        cmdLookup[i] =
            named(new QPushButton(QStringLiteral("Lookup"), this), QStringLiteral("cmdLookup%1").arg(i));
        cmdLookup[i]->setAutoDefault(false);
        auto* row = new QHBoxLayout;
        row->addWidget(boxes[i]);
        row->addWidget(cmdLookup[i]);
        form->addRow(QString::fromLatin1(captions[i]), row);
    }
    lblStatus = named(new QLabel(this), "lblStatus");
    lblStatus->hide();
    outer->addWidget(lblStatus);
    cmdOK = named(new QPushButton(QStringLiteral("O&K"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    outer->addLayout(common::buttonRow({cmdOK, cmdCancel}));
    wireVendorLookup(m_session, registry, cmdLookup[0], Text2, source, this);
    // Shared by the two click handlers, which outlive this function, so that the ending lookup
    // opens where the starting one left off and the other way round.
    const auto lastItem = std::make_shared<std::int32_t>(0);
    wireSortLookup(m_session, registry, cmdLookup[1], Text3, source, 0, lastItem, this);
    wireSortLookup(m_session, registry, cmdLookup[2], Text4, source, 9999999, lastItem, this);
    // ok() here is that of the derived window, which collects its own fields along with these
    // three.
    connect(cmdOK, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { ok(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CountRangeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A vendor that is neither "All" nor a number reads "All"; a sort number that is no number takes its
    // start value (for the end, the field's own 9999999).
    if (event->type() == QEvent::FocusOut) {
        if (watched == Text2) Text2->setText(vendorBoxText(Text2->text()));
        bool ok = false;
        // The comma operator runs the conversion just to set ok, throws the number away and tests
        // !ok. Text that does convert is left as typed, so " 12 " keeps its blanks until wholeOf()
        // trims them.
        if (watched == Text3 && (Text3->text().trimmed().toDouble(&ok), !ok))
            Text3->setText(QStringLiteral("0"));
        if (watched == Text4 && (Text4->text().trimmed().toDouble(&ok), !ok))
            Text4->setText(QStringLiteral("9999999"));
    }
    return QDialog::eventFilter(watched, event);
}

// An empty text hides the line. repaint() draws at once; the job runs on the window's own thread,
// and an ordinary update would wait until control returned to the event loop.
void CountRangeWindow::showStatus(const QString& text)
{
    lblStatus->setText(text);
    lblStatus->setVisible(!text.isEmpty());
    lblStatus->repaint();
}

// Runs the job under trapErrors() and hands it a function that writes to the status line. Returns
// true when the job ended without an error, which zeroInv::ok() uses to decide whether to close.
bool CountRangeWindow::runWithButtonsOff(
    const std::function<void(const std::function<void(const QString&)>&)>& job)
{
    // The five buttons stay off to the end of the run, its closing message included; the status line
    // goes once that has been answered.
    const std::array<QPushButton*, 5> buttons{cmdLookup[0], cmdLookup[1], cmdLookup[2], cmdOK, cmdCancel};
    // The earlier states are kept because a lookup button may have been off all along for want of
    // its window; turning all five on would enable it. They are restored after an error too, since
    // the trap has caught it by then.
    std::array<bool, 5> wasEnabled{};
    for (size_t i = 0; i < buttons.size(); ++i) {
        wasEnabled[i] = buttons[i]->isEnabled();
        buttons[i]->setEnabled(false);
    }
    const bool done = trapErrors(m_session.interaction(), [&] {
        job([this](const QString& text) { showStatus(text); });
    });
    showStatus({});
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setEnabled(wasEnabled[i]);
    return done;
}

zeroInv::zeroInv(Session& session, bool onHand, bool counted, const common::WindowRegistry* registry,
                 QWidget* parent)
    : CountRangeWindow(session, parent)
{
    setObjectName(QStringLiteral("zeroInv"));
    setWindowTitle(QStringLiteral("Set Inventory Levels to Zero"));
    auto* outer = new QVBoxLayout(this);
    Check1 = named(new QCheckBox(QStringLiteral("Counted Inventory Levels"), this), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("On-Hand Inventory Levels"), this), "Check2");
    Check1->setChecked(counted);
    Check2->setChecked(onHand);
    Check1->setVisible(session.settings.zeroInventoryCount);
    outer->addWidget(Check1);
    outer->addWidget(Check2);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    Combo1 = named(new QComboBox(this), "Combo1");
    // Row 0 is a prompt and row 1 stands for all, so real categories start at row 2. ok()
    // therefore reads a code only from an index above 1, unlike the options window, where codes
    // start at 1.
    Combo1->addItem(QStringLiteral("Select a Sales Category"));
    Combo1->addItem(QStringLiteral("All Sales Categories"));
    trapErrors(session.interaction(), [&] {
        for (const CountListEntry& e : countOptionLists(session.mainDb()).categories)
            Combo1->addItem(e.text, e.code);
    });
    form->addRow(QStringLiteral("Sales Category:"), Combo1);
    Text5 = named(new QLineEdit(QStringLiteral("All"), this), "Text5");
    Text6 = named(new QLineEdit(QStringLiteral("All"), this), "Text6");
    Text5->setMaxLength(6);
    Text6->setMaxLength(6);
    form->addRow(QStringLiteral("Section:"), Text5);
    form->addRow(QStringLiteral("Location:"), Text6);
    // Called last so that the vendor and sort rows come below Section and Location, and the status
    // line and buttons end up at the bottom.
    layOutRange(outer, form, registry, QStringLiteral("zero"));
}

// Collects the request, has it checked, asks, and only then changes anything. A refused request or
// any answer but Yes leaves the window open with its entries.
void zeroInv::ok()
{
    ZeroRequest r;
    r.onHand = Check2->isChecked();
    r.counted = Check1->isChecked();
    r.categoryIndex = Combo1->currentIndex();
    if (r.categoryIndex > 1) r.category = Combo1->currentData().toInt();
    r.section = Text5->text();
    r.location = Text6->text();
    // Normalized again because Enter can trigger OK while the focus, and so the filter's clean-up,
    // is still in the box.
    r.vendor = vendorBoxText(Text2->text());
    r.sortFrom = wholeOf(Text3->text(), 0);
    r.sortTo = wholeOf(Text4->text(), 9999999);
    if (const auto refused = checkZeroRequest(r)) {
        m_session.interaction().message(refused->text, refused->title, Buttons::Ok);
        return;
    }
    if (m_session.interaction().message(QStringLiteral("Are you sure ?"),
                                        QStringLiteral("Zero Selected Inventory Levels"), Buttons::YesNo,
                                        Icon::Question, Answer::No) != Answer::Yes)
        return;
    // The success message is part of the job, so it appears only if zeroInventory() returned, and
    // the buttons stay off until it is answered. After an error the window stays open with the
    // selection intact.
    if (runWithButtonsOff([&](const auto& status) {
            zeroInventory(m_session.mainDb(), r, m_session.settings.signedOnUserNumber, status);
            m_session.interaction().message(QStringLiteral("Selected inventory levels have been set to zero."),
                                            QStringLiteral("Status"), Buttons::Ok);
        }))
        accept();
}

// The date and reference come from the grid's options and are not shown or changed in this window.
xferInv::xferInv(Session& session, const QDate& date, const QString& reference,
                 const common::WindowRegistry* registry, QWidget* parent)
    : CountRangeWindow(session, parent), m_date(date), m_reference(reference)
{
    setObjectName(QStringLiteral("xferInv"));
    setWindowTitle(QStringLiteral("Transfer Counted to On-hand Inventory"));
    auto* outer = new QVBoxLayout(this);
    Check1 =
        named(new QCheckBox(QStringLiteral("Only update where counted quantity is greater than zero"), this),
              "Check1");
    // Starts ticked, so a plain OK asks for items with a counted quantity above zero and no
    // others.
    Check1->setChecked(true);
    outer->addWidget(Check1);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    layOutRange(outer, form, registry, QStringLiteral("xfer"));
}

// Starts the transfer without a question and does not close the window afterwards, so several
// ranges can be done in a row; the user leaves with Cancel.
void xferInv::ok()
{
    TransferRequest r;
    r.countedOnly = Check1->isChecked();
    r.vendor = vendorBoxText(Text2->text());
    r.sortFrom = wholeOf(Text3->text(), 0);
    r.sortTo = wholeOf(Text4->text(), 9999999);
    r.date = m_date;
    r.reference = m_reference;
    runWithButtonsOff([&](const auto& status) {
        transferCounted(m_session.mainDb(), r, status);
        m_session.interaction().message(QStringLiteral("Selected Inventory Transferred From Counted to On-hand."),
                                        QStringLiteral("Transfer Counted Inventory"), Buttons::Ok);
    });
}

// ---- Inventory Main Menu

InvMain::InvMain(Session& session, std::function<void(QWidget*)> countOptions,
                 std::function<void(QWidget*)> wandImport, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InvMain"));
    setWindowTitle(QStringLiteral("Inventory Main Menu"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    mnuExit = named(bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit")), "mnuExit");
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    outer->setMenuBar(bar);
    Command1 = named(new QPushButton(QStringLiteral("Quick Inventory Adjustment"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Wand Inventory Import"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("&Return to Main Menu"), this), "Command3");
    for (QPushButton* b : {Command1, Command2, Command3})
        outer->addWidget(b);
    // The callbacks are copied into the handlers, as the parameters are gone when the constructor
    // returns. They receive this menu to use as parent. Both must hold a function: calling an
    // empty std::function throws.
    connect(Command1, &QPushButton::clicked, this, [this, countOptions] { countOptions(this); });
    connect(Command2, &QPushButton::clicked, this, [this, wandImport] { wandImport(this); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);
    (void)session;
}

} // namespace kx::stock
