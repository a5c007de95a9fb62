/*
 * Runs the purchase order screen: starting, recalling, confirming, editing, deleting and sending a
 * PO, with its lines shown in a grid. The constructor builds the controls, then the menus from one
 * table, then applies the settings and clears the screen. Handlers act on the order held in
 * m_state and redraw through refreshDetail, which rereads the lines from the database. Menu
 * entries and buttons are switched by name through enable, which also asks available whether
 * something can answer them. run passes handler bodies to trapErrors, and m_closing tells reject
 * whether the dialog may close.
 */
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/po_posting.h"
#include "purchasing/po_vendor_files.h"
#include "purchasing/ui/frmPOEntryHeader.h"
#include "purchasing/ui/frmPOEntryInput.h"
#include "purchasing/ui/ftpFormSend.h"

#include "common/session_report.h"
#include "common/sound_player.h"
#include "common/ui/MyInputBox.h"
#include "db/row_values.h"
#include "items/quick_add.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "purchasing/new_po.h"
#include "purchasing/po_lines.h"
#include "purchasing/po_receive.h"
#include "purchasing/ui/POChangeLine.h"
#include "purchasing/ui/POLookup.h"
#include "purchasing/ui/POLookupItem.h"
#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/frmPOQtyConfirm.h"
#include "purchasing/ui/poInfo.h"
#include "purchasing/ui/upcVerifyOrders.h"
#include "vendors/ui/vendInfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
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
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::purchasing
{

namespace
{
struct EntryDef {
    // Serves as the action's object name, as its key in m_entries and as the name passed to
    // enable, so it must be unique and spelled the same in each list that mentions it.
    const char* name;
    const char* caption;
    // Must name a menu that buildMenus has created by the time it reaches this entry; the lookup
    // result is dereferenced without a check.
    const char* menu; // the menu or submenu it sits in
    QKeySequence key = {};
};

// Every entry of the screen's menus, in their order.
const std::vector<EntryDef>& entryDefs()
{
    // Built once, on the first call. Moving a row moves the entry on screen, and the rows for
    // mnuSubVend and mnuQBc also mark where their submenus are created.
    static const std::vector<EntryDef> defs = {
        {"mnuFileExit", "&Main Menu", "mnuFile"},
        {"mnuNew", "&New Purchase Order", "mnuFile", QKeySequence(Qt::Key_F2)},
        {"mnuRecall", "&Recall a Purchase Order", "mnuFile", QKeySequence(Qt::Key_F4)},
        {"mnuPick", "&Print Purchase Order", "mnuFile", QKeySequence(Qt::Key_F5)},
        {"mnuRelease", "Print / Release Purchase Order", "mnuFile", QKeySequence(Qt::Key_F8)},
        {"mnuPOW", "Print Purchase Order (Warehouse Copy)", "mnuFile"},
        {"mnuRec", "Print Receiving Report", "mnuFile"},
        {"mnuPost", "Post To Inventory", "mnuFile", QKeySequence(Qt::Key_F9)},
        {"mnuDelete", "&Delete This Purchase Order", "mnuFile"},
        {"mnuPOinfo", "Purchase Order Info", "mnuFile", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"mnuPO", "Process PO File (Create PO from Import File)", "mnuFile"},
        {"mnuDirect", "Create Direct Ship PO", "mnuFile"},
        {"mnuReceive", "Create PO From Wand", "mnuFile", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"mnuVerifyPO", "Receive to Existing PO From Wand", "mnuFile"},
        {"mnuConfirm", "Recall with Confirmation", "mnuFile"},
        {"mnuChangeLine", "Chan&ge/Receive Line", "mnuFile", QKeySequence(Qt::Key_F3)},
        {"mnuDeleteLine", "Delete &Line", "mnuFile", QKeySequence(Qt::Key_F6)},
        {"mnuSubT", "Display &Subtotal", "mnuFile", QKeySequence(Qt::Key_F12)},
        {"mnuRecv", "Receive All", "mnuFile"},
        {"mnuRecvZ", "Receive All to Zero", "mnuFile", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"mnuPending", "&Pending Purchase Orders", "mnuReports"},
        {"mnuSubVend", "Subtotal by Vendor", "mnuPendingDollars"},
        {"mnuSubSales", "Subtotal by Sales Category", "mnuPendingDollars"},
        {"mnuInvoiceMessage", "&Invoice Message", "mnuOptions"},
        {"mnuChangeDate", "Change PO &Date Setting", "mnuOptions"},
        {"mnuStatus", "Change PO Status", "mnuOptions"},
        {"mnuPOchoice1", "Print PO by Vendor Item Number", "mnuOptions"},
        {"mnuPOChoice2", "Print PO by Price Class / Vendor Item Number", "mnuOptions"},
        {"mnuPOChoice3", "Print PO by Line Number", "mnuOptions"},
        {"mnuPOChoice4", "Print PO by Item Number", "mnuOptions"},
        {"mnuManualPost", "Post as 'M' - Manual Adjustment (Not Purchases)", "mnuOptions"},
        {"mnuQuick", "Quick Item Entry", "mnuTools", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"mnuCustInfo", "Vendor Information", "mnuTools", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"mnuJump", "Jump to selected Item", "mnuTools", QKeySequence(Qt::CTRL | Qt::Key_J)},
        {"mnuVendSet", "Set Primary Vendor for PO Items", "mnuTools"},
        {"mnuVerifyUPC", "Verify Items by UPC", "mnuTools"},
        {"mnuAutoScan", "Auto Scan QTY 1 ", "mnuTools", QKeySequence(Qt::SHIFT | Qt::Key_F12)},
        {"mnuPOUpdate", "Update Invoice Info For Posted PO", "mnuTools"},
        {"mnuFTP", "Create / Send PO File Via FTP Internet", "mnuTools"},
        {"mnuRestock", "Create Restock / Transfer PO", "mnuTools"},
        {"mnuRestockList", "Print Restock / Transfer List", "mnuTools"},
        {"mnuQBc", "Current PO", "mnuQB"},
        {"mnuQBu", "Updated PO", "mnuQB"},
        {"mnuPrepaid", "Calculate/Set OTP Prepaid Tax", "mnuTools"},
        {"mnuSortLine", "... by Line Number {Screen}", "mnuSort"},
        {"mnuSortVend", "... by Vendor Item Number {Screen}", "mnuSort"},
        {"mnuSortPC", "... by Price Class / Vendor Item Number {Screen}", "mnuSort"},
        {"mnuViewAll", "All Line Items", "mnuView"},
        {"mnuViewC", "Confirmed Line Items", "mnuView"},
        {"mnuViewU", "Unconfirmed Items", "mnuView"},
    };
    return defs;
}

// The position plus one is the value kept in m_state, so printChoice 2 means mnuPOChoice2. The
// names match by exact case, and the first one is spelled with a small c.
const char* const printChoices[] = {"mnuPOchoice1", "mnuPOChoice2", "mnuPOChoice3", "mnuPOChoice4"};
const char* const viewChoices[] = {"mnuViewAll", "mnuViewC", "mnuViewU"};

// The entries the screen answers itself; the others wait for their window's registration.
const QStringList& ownEntries()
{
    // A name listed here counts as available without a registered handler and gets no
    // openRegistered connection. Command2 and Command6 are buttons; Command4 is left out and
    // therefore depends on the registry.
    static const QStringList own = {
        QStringLiteral("mnuFileExit"),  QStringLiteral("mnuNew"),        QStringLiteral("mnuDelete"),
        QStringLiteral("mnuPOinfo"),    QStringLiteral("mnuPOchoice1"),  QStringLiteral("mnuPOChoice2"),
        QStringLiteral("mnuPOChoice3"), QStringLiteral("mnuPOChoice4"),  QStringLiteral("mnuManualPost"),
        QStringLiteral("mnuCustInfo"),  QStringLiteral("mnuJump"),       QStringLiteral("mnuPrepaid"),
        QStringLiteral("mnuSortLine"),  QStringLiteral("mnuSortVend"),   QStringLiteral("mnuSortPC"),
        QStringLiteral("Command2"),     QStringLiteral("Command6"),      QStringLiteral("mnuRecall"),
        QStringLiteral("mnuConfirm"),   QStringLiteral("mnuChangeLine"), QStringLiteral("mnuDeleteLine"),
        QStringLiteral("mnuRecv"),      QStringLiteral("mnuRecvZ"),      QStringLiteral("mnuViewAll"),
        QStringLiteral("mnuViewC"),     QStringLiteral("mnuViewU"),      QStringLiteral("mnuVerifyUPC"),
        QStringLiteral("mnuPost"),      QStringLiteral("mnuPending"),    QStringLiteral("mnuPO"),
        QStringLiteral("mnuReceive"),   QStringLiteral("mnuVerifyPO"),   QStringLiteral("mnuPick"),
        QStringLiteral("mnuRelease"),   QStringLiteral("mnuPOW"),        QStringLiteral("mnuRec"),
        QStringLiteral("mnuSubVend"),   QStringLiteral("mnuSubSales"),   QStringLiteral("mnuSubT"),
        QStringLiteral("mnuStatus"),    QStringLiteral("mnuPOUpdate"),   QStringLiteral("mnuVendSet"),
        QStringLiteral("mnuDirect"),    QStringLiteral("mnuRestock"),    QStringLiteral("mnuRestockList"),
        QStringLiteral("mnuQuick"),     QStringLiteral("mnuFTP")};
    return own;
}

// The entries the clear step disables.
const QStringList& clearedOff()
{
    // Holds buttons as well as menu entries. These act on a PO on screen, so clearPOScreen turns
    // them off and showNewPO turns most of them on again.
    static const QStringList off = {
        QStringLiteral("mnuRecv"),        QStringLiteral("mnuRecvZ"),      QStringLiteral("mnuVerifyPO"),
        QStringLiteral("mnuPick"),        QStringLiteral("mnuQBc"),        QStringLiteral("mnuRestock"),
        QStringLiteral("mnuRestockList"), QStringLiteral("mnuVendSet"),    QStringLiteral("mnuRelease"),
        QStringLiteral("mnuPOW"),         QStringLiteral("mnuPost"),       QStringLiteral("mnuRec"),
        QStringLiteral("Command4"),       QStringLiteral("mnuSubT"),       QStringLiteral("mnuChangeLine"),
        QStringLiteral("mnuDirect"),      QStringLiteral("mnuDeleteLine"), QStringLiteral("mnuPOinfo"),
        QStringLiteral("Command6"),       QStringLiteral("mnuDelete"),     QStringLiteral("mnuCustInfo"),
        QStringLiteral("mnuQuick"),       QStringLiteral("mnuFTP"),        QStringLiteral("mnuVerifyUPC")};
    return off;
}

} // namespace

frmPOEntry::frmPOEntry(Session& session, const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_registry(registry)
{
    setObjectName(QStringLiteral("frmPOEntry"));
    setWindowTitle(QStringLiteral("Purchase Order Entry / Receiving"));
    m_pickrpt = std::make_unique<report::ReportControl>(common::reportControl(session));
    m_crystalReport1 = std::make_unique<report::ReportControl>(common::reportControl(session));
    // The controls come before the menus, and both before the settings below: buildMenus hangs its
    // bar on the layout made here, and showPrintChoice and enableCleared look up actions that must
    // exist.
    buildControls();
    buildMenus();

    // Start-up: the date, the print order, the temporary items, the grid's columns, the menus the options
    // decide, then the clear step.
    const Settings& s = session.settings;
    m_state = openPOScreen(s, QDate::currentDate());
    Label8->setText(value::formatDate(m_state.poDate, QStringLiteral("Long Date")));
    showPrintChoice();
    DBGrid1->setColumnHidden(2, !s.poGridCol2Visible);
    DBGrid1->setColumnHidden(4, !s.useMsaDescription);
    // Columns 4 and 5 stand in for each other: useMsaDescription shows column 4 and hides 5, and
    // without it the reverse holds.
    DBGrid1->setColumnHidden(5, s.useMsaDescription);
    DBGrid1->setColumnHidden(10, !s.poGridCol10Visible);
    DBGrid1->setColumnHidden(11, !s.poGridCol10Visible);
    DBGrid1->setColumnHidden(13, !s.poPrepaidTaxEnabled);
    DBGrid1->setColumnHidden(14, !s.poGridCol14Visible);
    // Hidden at the start whatever the settings say; columns 15 and 16 are swapped later by
    // Option1's toggled handler.
    DBGrid1->setColumnHidden(16, true);
    DBGrid1->setColumnHidden(18, !s.poGridCol18Visible);
    // Sets each entry from the settings once. clearPOScreen then applies the state for an empty
    // screen, which it repeats on later clears.
    enableCleared();
    clearPOScreen();
}

frmPOEntry::~frmPOEntry() = default;

void frmPOEntry::buildControls()
{
    auto label = [this](const char* name, const QString& text = {}) {
        return named(new QLabel(text, this), name);
    };
    // The header and the input frame are built first because Command1, Command5, Option1 and the
    // entry boxes, which this function uses further down without creating them, have to exist by
    // then.
    auto* header = new frmPOEntryHeader(*this);
    header->build();

    FrameInput = new frmPOEntryInput(*this);
    FrameInput->build();

    Label17 = label("Label17", QStringLiteral("PURCHASE ORDER CONFIRMATION"));
    Frame4 = named(new QGroupBox(QStringLiteral("PO CONFIRM"), this), "Frame4");
    DBGrid1 = named(new QTableWidget(0, poGridColumnCount, this), "DBGrid1");
    QStringList captions;
    // Captions are added in column order, so position c in the list heads column c, the same index
    // that gridField and columnFree take.
    for (int c = 0; c < poGridColumnCount; ++c)
        captions << gridCaption(c);
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->verticalHeader()->hide();

    Command2 = named(new QPushButton(QStringLiteral("&Main Menu"), this), "Command2");
    Command6 = named(new QPushButton(QStringLiteral("&Clear Screen"), this), "Command6");
    Command4 = named(new QPushButton(QStringLiteral("S&ubtotals"), this), "Command4");
    // Push buttons in a QDialog are auto-default, so Enter in an entry box could press one of
    // them; turning that off keeps Enter from leaving or clearing the screen.
    for (QPushButton* b : {Command1, Command2, Command6, Command4})
        b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(FrameInput);
    layout->addWidget(Label17);
    layout->addWidget(Frame4);
    layout->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command6);
    buttons->addWidget(Command4);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(1000, 680);

    connect(Command2, &QPushButton::clicked, this, [this] { run([this] { leave(); }); });
    connect(Command6, &QPushButton::clicked, this, [this] { run([this] { clearPOScreen(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { openRegistered(QStringLiteral("Command4")); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { run([this] { Command5_Click(); }); });
    // Exactly one of columns 15 and 16 is visible after each toggle: 16 while Option1 is checked,
    // 15 otherwise.
    connect(Option1, &QRadioButton::toggled, this, [this](bool recd) {
        DBGrid1->setColumnHidden(15, recd);
        DBGrid1->setColumnHidden(16, !recd);
    });
    // The signal also fires for cells set by the program, which is why refreshDetail raises
    // m_filling while it writes.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &frmPOEntry::gridCellChanged);
    // The filter colours the focused entry box, catches the barcode reader's key in OInput and
    // refreshes the grid when focus leaves it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{OInput, OInputQ, OinputCost, lblDescription, lblSize, DBGrid1})
        w->installEventFilter(this);
}

// Creates the menus, then one action per table row, then the connections. layout() must already
// exist, so this runs after buildControls.
void frmPOEntry::buildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QHash<QString, QMenu*> menus;
    // Adds a menu to the bar, or a submenu when a parent is given, and records it under its name
    // so that table rows can find it.
    auto menu = [&](const char* name, const char* caption, QMenu* in = nullptr) {
        QMenu* m =
            named(in ? in->addMenu(QString::fromLatin1(caption)) : bar->addMenu(QString::fromLatin1(caption)),
                  name);
        menus.insert(QString::fromLatin1(name), m);
        return m;
    };
    menu("mnuFile", "&File");
    QMenu* reports = menu("mnuReports", "&Reports");
    QMenu* options = menu("mnuOptions", "&Options");
    QMenu* tools = menu("mnuTools", "&Tools");
    menu("mnuSort", "&Sort");
    menu("mnuView", "View");
    for (const EntryDef& d : entryDefs()) {
        const QString name = QString::fromLatin1(d.name);
        // The submenu is made just before its first entry, so it takes its place among the
        // parent's entries at that point of the table. Creating it earlier would move it up.
        if (name == QLatin1String("mnuSubVend"))
            menu("mnuPendingDollars", "Pending Purchase Dollars", reports);
        if (name == QLatin1String("mnuQBc")) menu("mnuQB", "Create QB Invoice", tools);
        QAction* a = named(
            menus.value(QString::fromLatin1(d.menu))->addAction(QString::fromLatin1(d.caption)), d.name);
        // An entry without a key has an empty sequence, which leaves it without a shortcut.
        a->setShortcut(d.key);
        m_entries.insert(name, a);
    }
    // The entries are independent checkable actions and not an action group, so the handlers
    // themselves must leave one of each set checked.
    for (const char* name : printChoices)
        entry(QString::fromLatin1(name))->setCheckable(true);
    for (const char* name : sortChoices)
        entry(QString::fromLatin1(name))->setCheckable(true);
    for (const char* name : {"mnuManualPost", "mnuAutoScan", "mnuViewAll", "mnuViewC", "mnuViewU"})
        entry(QString::fromLatin1(name))->setCheckable(true);
    // Matches the first sort choice and the first view choice; later changes set these marks from
    // code.
    entry(QStringLiteral("mnuSortLine"))->setChecked(true);
    entry(QStringLiteral("mnuViewAll"))->setChecked(true);
    Q_UNUSED(options);

    // Connects an entry to a body that runs inside run, so the error trapping need not be repeated
    // in each handler.
    auto on = [this](const char* name, std::function<void()> body) {
        connect(entry(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, body = std::move(body)] { run(body); });
    };
    on("mnuFileExit", [this] { leave(); });
    on("mnuNew", [this] { mnuNew_Click(); });
    on("mnuPick", [this] { mnuPick_Click(); });
    on("mnuDelete", [this] { mnuDelete_Click(); });
    on("mnuPOinfo", [this] { mnuPOinfo_Click(); });
    on("mnuChangeDate", [this] { mnuChangeDate_Click(); });
    on("mnuCustInfo", [this] { mnuCustInfo_Click(); });
    on("mnuJump", [this] { mnuJump_Click(); });
    on("mnuRecall", [this] { mnuRecall_Click(); });
    on("mnuConfirm", [this] { mnuConfirm_Click(); });
    on("mnuChangeLine", [this] { mnuChangeLine_Click(); });
    on("mnuDeleteLine", [this] { mnuDeleteLine_Click(); });
    on("mnuRecv", [this] { mnuRecv_Click(false); });
    on("mnuRecvZ", [this] { mnuRecv_Click(true); });
    on("mnuPost", [this] { mnuPost_Click(); });
    on("mnuPending", [this] { mnuPending_Click(); });
    on("mnuReceive", [this] { mnuReceive_Click(); });
    on("mnuVerifyPO", [this] { mnuVerifyPO_Click(); });
    on("mnuPO", [this] { mnuPO_Click(); });
    on("mnuRelease", [this] { mnuRelease_Click(); });
    on("mnuPOW", [this] { mnuPOW_Click(); });
    on("mnuRec", [this] { mnuRec_Click(); });
    on("mnuSubVend", [this] { mnuSubVend_Click(); });
    on("mnuSubSales", [this] { mnuSubSales_Click(); });
    on("mnuSubT", [this] { mnuSubT_Click(); });
    on("mnuStatus", [this] { mnuStatus_Click(); });
    on("mnuPOUpdate", [this] { mnuPOUpdate_Click(); });
    on("mnuVendSet", [this] { mnuVendSet_Click(); });
    on("mnuDirect", [this] { mnuDirect_Click(); });
    on("mnuRestock", [this] { mnuRestock_Click(); });
    on("mnuRestockList", [this] { mnuRestockList_Click(); });
    on("mnuQuick", [this] { mnuQuick_Click(); });
    on("mnuFTP", [this] { mnuFTP_Click(); });
    // The window works on the current order, so the grid is read again after it closes.
    on("mnuVerifyUPC", [this] {
        upcVerifyOrders window(m_session, m_state.currentOrder, this);
        m_session.interaction().exec(window);
        refreshDetail();
    });
    // Choices count from 1 while the arrays count from 0, so viewChoices[2], mnuViewU, calls
    // setView(3).
    for (int i = 0; i < 3; ++i)
        on(viewChoices[i], [this, i] { setView(i + 1); });
    for (int i = 0; i < 4; ++i)
        on(printChoices[i], [this, i] { choosePrintOrder(i + 1); });
    for (int i = 0; i < 3; ++i)
        on(sortChoices[i], [this, i] {
            // Clicking an entry that is already checked would uncheck it. Setting all three marks
            // again from the chosen index restores it, and the refresh then reads the lines with
            // the new sort choice.
            m_state.sortChoice = i + 1;
            for (int k = 0; k < 3; ++k)
                entry(QString::fromLatin1(sortChoices[k]))->setChecked(k == i);
            refreshDetail();
        });
    on("mnuAutoScan", [this] {
        // A checkable action changes its mark before it emits triggered, so isChecked already
        // gives the new state here.
        m_state.autoScan = entry(QStringLiteral("mnuAutoScan"))->isChecked();
        Label10->setVisible(m_state.autoScan);
    });
    // Entries other windows answer.
    for (const EntryDef& d : entryDefs()) {
        // mnuChangeDate and mnuAutoScan are not in ownEntries but were connected above; leaving
        // them out here keeps a click from also asking the registry for a handler.
        const QString name = QString::fromLatin1(d.name);
        if (!ownEntries().contains(name) && name != QLatin1String("mnuChangeDate") &&
            name != QLatin1String("mnuAutoScan"))
            connect(entry(name), &QAction::triggered, this, [this, name] { openRegistered(name); });
    }
}

// The common way into a handler's work. Code that needs to know whether the body finished must
// record it itself, as gridCellChanged does with its stored flag.
void frmPOEntry::run(const std::function<void()>& body)
{
    trapErrors(m_session.interaction(), body);
}

// Tells whether something can answer an entry or button, apart from whether the screen's state
// wants it on. The special names are tested first, because their answer differs from the general
// rule further down.
bool frmPOEntry::available(const QString& name) const
{
    if (name == QLatin1String("mnuInvoiceMessage")) return false;
    if (name == QLatin1String("mnuAutoScan")) return true;
    // Listed in ownEntries, yet its handler needs the registered delete dialog, so this test has
    // to come before the ownEntries one.
    if (name == QLatin1String("mnuDeleteLine"))
        return m_registry &&
               bool(m_registry->dialog<QStringList, bool>(QStringLiteral("OrderDeleteLine/po")));
    if (ownEntries().contains(name)) return true;
    if (!m_registry) return false;
    if (name == QLatin1String("mnuChangeDate"))
        return bool(m_registry->dialog<QDate, QDate>(QStringLiteral("InvoiceDateSet/po")));
    // Uses the same key as openRegistered: Command4 is looked up as frmPOEntry/Command4. Changing
    // the prefix in one place alone would disable entries or leave clicks unanswered.
    return bool(m_registry->handler(QStringLiteral("frmPOEntry/") + name));
}

// Switches a menu entry or button by name. Asking for on is a wish: the control is enabled only if
// available agrees, while off is applied regardless.
void frmPOEntry::enable(const QString& name, bool on)
{
    // Records the wish itself and not the result, so a control that is wanted but unavailable
    // stays recorded as wanted.
    m_wanted.insert(name, on);
    const bool usable = on && available(name);
    // Actions are tried first; names such as Command6 are no actions and are found as child
    // buttons. A name that matches neither changes nothing on screen.
    if (QAction* a = entry(name))
        a->setEnabled(usable);
    else if (auto* b = findChild<QPushButton*>(name))
        b->setEnabled(usable);
}

bool frmPOEntry::billsDatabaseThere(const Settings& s)
{
    // The empty path is ruled out first, so exists is asked only about a configured one.
    return !s.qbBillsDbPath.isEmpty() && db::Database::exists(s.qbBillsDbPath);
}

// Sets the starting state of the menus: the whole table first, then the entries that a setting
// decides. The order matters, because the loop turns on whatever clearedOff does not name and the
// later calls correct that.
void frmPOEntry::enableCleared()
{
    const Settings& s = m_session.settings;
    for (const EntryDef& d : entryDefs())
        enable(QString::fromLatin1(d.name), !clearedOff().contains(QString::fromLatin1(d.name)));
    enable(QStringLiteral("Command2"), true);
    enable(QStringLiteral("mnuPO"), s.poImportFormat != 0);
    // The three view entries belong to confirmation, so they follow the same setting as
    // mnuConfirm.
    for (const char* name : {"mnuConfirm", "mnuViewAll", "mnuViewC", "mnuViewU"})
        enable(QString::fromLatin1(name), s.poConfirmation);
    enable(QStringLiteral("mnuManualPost"), s.allowManualPost);
    enable(QStringLiteral("mnuPrepaid"), s.poPrepaidTaxEnabled);
    enable(QStringLiteral("mnuQBu"), billsDatabaseThere(s));
    // The submenu is not a row of the table and is unknown to enable, so its own action is
    // switched directly.
    findChild<QMenu*>(QStringLiteral("mnuQB"))->menuAction()->setEnabled(billsDatabaseThere(s));
    enable(QStringLiteral("mnuInvoiceMessage"), false);
}

// Returns the screen to the state without a PO. New, confirm, delete, print and leave go through
// here, so whatever a PO or the confirmation mode switches on has to be undone in this method.
void frmPOEntry::clearPOScreen()
{
    const Settings& s = m_session.settings;
    // Done before the redraw at the end, since refreshDetail takes the order to load from m_state.
    m_state.clear();
    DBGrid1->setStyleSheet(QString());
    Label17->hide();
    Frame4->hide();
    // mnuConfirm_Click disables this entry while a confirmation is on screen, so clearing brings
    // it back if the option allows it.
    enable(QStringLiteral("mnuConfirm"), s.poConfirmation);
    // Positions 0 to 4 hold the vendor's caption and address, 7 the PO number and 8 the order
    // date, as showVendorAndDate fills them.
    for (int i : {0, 1, 2, 3, 4, 7, 8})
        CLabel[std::size_t(i)]->clear();
    Label1[6]->hide();
    Label1[8]->hide();
    LabelRoad->hide();
    Label1[1]->hide();
    for (const QString& name : clearedOff())
        if (name != QLatin1String("mnuPO")) enable(name, false);
    if (s.poImportFormat == 0) enable(QStringLiteral("mnuPO"), false);
    // Turned on again, like the Sort menu below, because disableConfirmationItemsPO switches both
    // off.
    enable(QStringLiteral("mnuReceive"), true);
    findChild<QMenu*>(QStringLiteral("mnuSort"))->menuAction()->setEnabled(true);
    clearInputArea();
    FrameInput->hide();
    // Must be set before refreshDetail, which decides for each cell it creates whether it can be
    // edited.
    m_gridLock = GridLock::Cleared;
    refreshDetail();
}

// Rebuilds the grid from the database, under the current sort and view choices in m_state. The old
// cell items are destroyed, so no pointer to one may be used after this call.
void frmPOEntry::refreshDetail()
{
    // Makes gridCellChanged ignore the cells written below; otherwise filling the grid would store
    // each value back.
    m_filling = true;
    DBGrid1->setRowCount(0);
    // An order number of 0 means no PO on screen, and the grid then stays empty.
    if (m_state.currentOrder != 0) {
        const auto lines = poGridLines(m_session.mainDb(), m_state);
        DBGrid1->setRowCount(int(lines.size()));
        for (int r = 0; r < int(lines.size()); ++r)
            for (int c = 0; c < poGridColumnCount; ++c) {
                const QVariant v = lines[std::size_t(r)].value(gridField(c));
                QString text = value::toText(v);
                // Columns 14 to 16 are shown as currency and column 17's number as Yes or No, so
                // the text of these cells differs from the raw field value.
                if (c == 14 || c == 15 || c == 16)
                    text = value::formatNumber(rowValue::number(v), QStringLiteral("Currency"));
                if (c == 17) text = value::formatNumber(rowValue::number(v), QStringLiteral("Yes/No"));
                auto* cell = new QTableWidgetItem(text);
                // The lock is applied when a cell is created, so changing m_gridLock alone has no
                // effect until the next refresh. The table takes ownership of the cell in setItem.
                if (!columnFree(m_gridLock, c)) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
                DBGrid1->setItem(r, c, cell);
            }
    }
    m_filling = false;
}

// Opens the columns that an entered, not yet released PO lets the user edit. The refresh is needed
// to give existing cells their new flags.
void frmPOEntry::columnLockNew()
{
    m_gridLock = GridLock::Entered;
    refreshDetail();
}

// The counterpart for a released PO; columnFree decides which columns differ between the two
// states.
void frmPOEntry::columnLockReleased()
{
    m_gridLock = GridLock::Released;
    refreshDetail();
}

// Turns off what could change the PO's make-up or replace it with another while it is being
// confirmed. clearPOScreen ends this state.
void frmPOEntry::disableConfirmationItemsPO()
{
    for (const char* name : {"mnuChangeLine", "mnuDeleteLine", "mnuDelete", "mnuCustInfo", "mnuQuick",
                             "mnuPO", "mnuDirect", "mnuReceive", "mnuVerifyPO", "mnuRecv", "mnuRecvZ"})
        enable(QString::fromLatin1(name), false);
    findChild<QMenu*>(QStringLiteral("mnuSort"))->menuAction()->setEnabled(false);
}

// Stores one cell typed by the user. A successful edit does not redraw the grid here; values that
// depend on it show after the next refresh, for instance when focus leaves the grid.
void frmPOEntry::gridCellChanged(int row, int column)
{
    if (m_filling) return;
    // Column 0 carries the line number, which together with the current order identifies the line
    // to update, so the row's position in the sorted grid does not matter.
    const long line = value::toLong(DBGrid1->item(row, 0)->text(), 0);
    const QString text = DBGrid1->item(row, column)->text();
    // Stays false both when storeGridCell refuses the text and when it throws inside run. The
    // refresh that follows is deferred by a zero timer because it deletes the very item whose
    // change is still being signalled.
    bool stored = false;
    run([&] {
        stored = storeGridCell(m_session.interaction(), m_session.mainDb(), m_state.currentOrder, line,
                               column, text);
    });
    // A refused or failed cell gets the stored value back.
    if (!stored) QTimer::singleShot(0, this, [this] { refreshDetail(); });
}

// Brings the screen to life for a PO that is now current in m_state. m_state must be set before
// the call, because the vendor, header and type shown are taken from it; transfer adds the two
// restock entries.
void frmPOEntry::showNewPO(bool transfer)
{
    const Settings& s = m_session.settings;
    for (const char* name : {"mnuPick", "mnuQBc", "mnuRelease", "mnuPOW", "mnuPost", "mnuRec",
                             "mnuChangeLine", "mnuDirect", "mnuDeleteLine", "mnuPOinfo", "Command6",
                             "Command4", "mnuSubT", "mnuDelete", "mnuCustInfo", "mnuQuick"})
        enable(QString::fromLatin1(name), true);
    // Follows the loop on purpose: the list above turns mnuQBc on, and this call takes it back
    // when the bills database is not there.
    enable(QStringLiteral("mnuQBc"), billsDatabaseThere(s));
    if (s.poImportFormat == 0) enable(QStringLiteral("mnuPO"), true);
    enable(QStringLiteral("mnuFTP"), s.vendorFtpSettings);
    if (transfer) {
        enable(QStringLiteral("mnuRestock"), true);
        enable(QStringLiteral("mnuRestockList"), true);
    }
    Option2->setChecked(true);
    // The header returned here also supplies the status, which saves reading it twice. A PO
    // without a header shows as new.
    const auto h = showVendorAndDate();
    showStatus(h && h->PO_Status == poReleased);
    Label1[6]->setText(poTypeText(m_state.currentPOType));
    Label1[6]->show();
    FrameInput->show();
}

void frmPOEntry::showStatus(bool released)
{
    Label1[8]->setText(released ? QStringLiteral("Status: Released Purchase Order")
                                : QStringLiteral("Status: New Purchase Order"));
    Label1[8]->show();
    // The hint for the next step depends on the status and on the posting option, so it is
    // rewritten together with the status label.
    LabelRoad->setText(poNextStepText(released, m_session.settings.poPostPrompt));
    LabelRoad->show();
}

// Fills the vendor and PO labels and hands the header back to the caller. When the vendor is not
// found its labels keep their former text; when the header is missing only the PO number is
// written.
std::optional<POHeader> frmPOEntry::showVendorAndDate()
{
    const auto v = loadPOVendor(m_session.mainDb(), m_state.currentVendor);
    if (v) {
        CLabel[0]->setText(v->caption());
        CLabel[1]->setText(v->addr1);
        CLabel[2]->setText(v->addr2);
        CLabel[3]->setText(v->city);
        CLabel[4]->setText(v->state);
    }
    const auto h = loadPOHeader(m_session.mainDb(), m_state.currentOrder);
    CLabel[7]->setText(QString::number(m_state.currentOrder));
    if (h) CLabel[8]->setText(value::formatDate(h->Order_Date, QStringLiteral("m/d/yyyy")));
    return h;
}

// Recalls a PO for confirming its lines against what arrived. The screen is cleared before the
// dialog opens, so cancelling leaves an empty screen and not the former PO.
void frmPOEntry::mnuConfirm_Click()
{
    // The flags start from false for each confirmation, so choices from an earlier one do not
    // carry over.
    m_state.PO_CONFIRMATION_IGNORE_BOX = false;
    m_state.PO_CONFIRMATION_IGNORE_CASE = false;
    m_state.PO_CONFIRMATION_IGNORE_PACK = false;
    clearPOScreen();
    PORecall dialog(m_session, confirmBoxesFromOptions(m_session.settings), this);
    const auto choice = dialog.choose();
    if (!choice) return;
    // View 3 shows the unconfirmed items. It is set before the recall, so the order's lines are
    // read with that view from the start.
    setView(3);
    if (!recallOrderSetup(*choice)) return;
    // Checking on a name in viewChoices relies on the poConfirmation option having made this entry
    // reachable.
    for (const char* name : viewChoices)
        enable(QString::fromLatin1(name), true);
    enable(QStringLiteral("mnuConfirm"), false);
    enable(QStringLiteral("Command6"), true);
    // Has to come before the refreshDetail below, or the grid would still show the received
    // quantities from before the reset.
    if (m_state.PO_CONFIRMATION_ZERO) zeroReceived(m_session.mainDb(), m_state.currentOrder);
    DBGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(255, 255, 192) }"));
    Label17->show();
    Frame4->show();
    m_state.PO_CONFIRMATION_MODE = true;
    if (!m_state.autoScan && m_session.settings.poConfirmAutoScan) {
        // Setting the mark from code does not emit triggered, so the state flag and Label10 are
        // set by hand here, as the menu handler would do.
        entry(QStringLiteral("mnuAutoScan"))->setChecked(true);
        m_state.autoScan = true;
        Label10->setVisible(true);
    }
    refreshDetail();
    // Comes last so that it overrides entries switched on during the recall.
    disableConfirmationItemsPO();
}

// Takes 1, 2 or 3 for all, confirmed or unconfirmed items. Choice 3 matches k = 2, so mnuViewU is
// checked and the other two are unchecked.
void frmPOEntry::setView(int choice)
{
    m_state.viewChoice = choice;
    for (int k = 0; k < 3; ++k)
        entry(QString::fromLatin1(viewChoices[k]))->setChecked(k + 1 == choice);
    refreshDetail();
}

// Asks for a vendor and PO type, creates the PO and opens item entry. The old PO leaves the screen
// first, so cancelling the lookup does not bring it back.
void frmPOEntry::mnuNew_Click()
{
    clearPOScreen();
    m_state.newOrder = false;
    m_state.POstatus = poEntered;
    // The lookup window is made on first use and kept for later calls.
    if (!m_poLookup) m_poLookup = std::make_unique<POLookup>(m_session, this);
    const auto choice = m_poLookup->choose();
    if (!choice) return;
    // Needed only for the transfer test below; a vendor that is not found counts as no transfer
    // there, while startNewPO reports the missing vendor itself.
    const auto v = loadPOVendor(m_session.mainDb(), choice->vendor);
    const NewPOOutcome outcome = startNewPO(m_session, m_state, choice->vendor, choice->poType);
    if (outcome == NewPOOutcome::VendorMissing) {
        vendorNotFound(choice->vendor);
        // vendorNotFound has already closed the screen, so nothing may follow it. The outcomes
        // other than Created end quietly on the cleared screen.
        return;
    }
    if (outcome != NewPOOutcome::Created) return;
    showNewPO(v && vendorKind(v->broker, v->terms, false).transfer);
    // A new PO starts in line number order. This is set before the column lock is applied, because
    // that call reads the lines.
    m_state.sortChoice = 1;
    for (int k = 0; k < 3; ++k)
        entry(QString::fromLatin1(sortChoices[k]))->setChecked(k == 0);
    if (m_state.POstatus == poReleased)
        columnLockReleased();
    else
        columnLockNew();
    openInputArea();
    if (!loadPOVendor(m_session.mainDb(), m_state.currentVendor)) vendorNotFound(m_state.currentVendor);
}

// Tells the user and then leaves the whole screen, so a caller should do no more work on the PO
// after it returns.
void frmPOEntry::vendorNotFound(long vendor)
{
    m_session.interaction().message(QStringLiteral("FATAL ERROR - Vendor %1 Not Found.").arg(vendor),
                                    QStringLiteral("Invalid Vendor Number"));
    leave();
}

// No is the preset answer, and only an explicit Yes deletes. The screen is cleared afterwards,
// because m_state would otherwise still point to the deleted order.
void frmPOEntry::mnuDelete_Click()
{
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete the current purchase order ?"),
            QStringLiteral("Confirm Purchase Order Delete"), Buttons::YesNo, Icon::Question,
            Answer::No) != Answer::Yes)
        return;
    deletePO(m_session.mainDb(), m_state.currentOrder);
    clearPOScreen();
}

void frmPOEntry::mnuPOinfo_Click()
{
    const auto header = loadPOHeader(m_session.mainDb(), m_state.currentOrder);
    if (!header) return;
    const auto edited = poInfo::edit(m_session, *header, this);
    if (!edited) return;
    savePOInfo(m_session.mainDb(), *edited);
    // The type is also held in m_state and on a label, so both are updated along with the stored
    // header. A missing header or a cancelled edit changes none of them.
    m_state.currentPOType = edited->PO_Type;
    Label1[6]->setText(poTypeText(edited->PO_Type));
}

void frmPOEntry::mnuChangeDate_Click()
{
    if (!m_registry) return;
    const auto ask = m_registry->dialog<QDate, QDate>(QStringLiteral("InvoiceDateSet/po"));
    if (!ask) return;
    // The dialog starts from the present date, and an empty answer keeps it. Only the screen's
    // date changes here; the header of a PO already on screen is not written.
    if (const auto date = ask(this, m_session, m_state.poDate)) {
        m_state.poDate = *date;
        Label8->setText(value::formatDate(m_state.poDate, QStringLiteral("Long Date")));
    }
}

void frmPOEntry::mnuCustInfo_Click()
{
    const auto header = loadPOHeader(m_session.mainDb(), m_state.currentOrder);
    // The vendor comes from the stored header and not from m_state; 0 is passed when there is no
    // header.
    vendors::vendInfo window(m_session, header ? header->Primary_Vendor : 0, this);
    m_session.interaction().exec(window);
}

void frmPOEntry::mnuJump_Click()
{
    QString text;
    // Takes the text selected in the entry box that has the focus. With the focus elsewhere the
    // text stays empty and jumpTo decides what to say.
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) text = box->selectedText();
    jumpTo(text);
}

// Opens the item window for a selected number. The text is checked as a number first and then
// looked up, so each failure gets its own message and no window opens for an unknown item.
void frmPOEntry::jumpTo(const QString& selected)
{
    const auto item = jumpItemNumber(selected);
    if (!item) {
        m_session.interaction().message(QStringLiteral("Non-numeric data was selected."),
                                        QStringLiteral("Invalid Lookup"));
        return;
    }
    if (!itemExists(m_session.mainDb(), *item)) {
        m_session.interaction().message(QStringLiteral("This item number was not found."),
                                        QStringLiteral("Invalid Item Number"));
        return;
    }
    // The screen's own item look-ups read the item afresh, so the corrected values show at once.
    using ItemEdit = common::WindowRegistry::Dialog<std::int32_t, items::ItemInfoEntry>;
    // Without a registry this is an empty function, and the jump then ends silently.
    const ItemEdit edit =
        m_registry ? m_registry->dialog<std::int32_t, items::ItemInfoEntry>(QStringLiteral("itemInfo"))
                   : ItemEdit{};
    if (edit) run([&] { edit(this, m_session, *item); });
}

// Prints first, since printing needs the current order that clearPOScreen drops.
void frmPOEntry::mnuPick_Click()
{
    printPO();
    clearPOScreen();
}

void frmPOEntry::choosePrintOrder(int choice)
{
    m_state.printChoice = choice;
    showPrintChoice();
}

// Also called after a click on the entry already chosen, whose mark the click has just removed;
// for printChoice 3, i = 2 gets the mark and the others lose it.
void frmPOEntry::showPrintChoice()
{
    for (int i = 0; i < 4; ++i)
        entry(QString::fromLatin1(printChoices[i]))->setChecked(i + 1 == m_state.printChoice);
}

void frmPOEntry::openRegistered(const QString& name)
{
    if (!m_registry) return;
    auto handler = m_registry->handler(QStringLiteral("frmPOEntry/") + name);
    // No handler means no action. The handler gets this dialog as parent and runs under the same
    // error trapping as the screen's own entries.
    if (handler) run([&] { handler(this, m_session); });
}

// The regular way out. The flag is set before accept, so a close event during closing neither
// clears the screen again nor is refused by reject.
void frmPOEntry::leave()
{
    clearPOScreen();
    m_closing = true;
    accept();
}

bool frmPOEntry::eventFilter(QObject* watched, QEvent* event)
{
    // Null for the grid, which passes through the same filter; the colouring below applies to line
    // edits alone.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool in = event->type() == QEvent::FocusIn;
        box->setStyleSheet(in ? QStringLiteral("background: cyan") : QStringLiteral("background: white"));
        // Selecting is put off until the focus event is over, because a mouse click would
        // otherwise set the cursor afterwards and lose the selection.
        if (in && (box == OinputCost || box == lblDescription || box == lblSize))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    // A barcode reader that ends its code with Ctrl+M presses OK.
    if (watched == OInput && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_M && key->modifiers() == Qt::ControlModifier) Command5->click();
    }
    // Leaving the grid shows the lines afresh, with their extensions and other workstations' changes.
    if (watched == DBGrid1 && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, [this] {
            if (!DBGrid1->hasFocus() && !DBGrid1->isAncestorOf(QApplication::focusWidget())) refreshDetail();
        });
    // The filter watches without consuming, so the widgets still handle these events themselves.
    return QDialog::eventFilter(watched, event);
}

void frmPOEntry::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Returns without calling the base class, which would turn Esc into reject.
        Command1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPOEntry::keyReleaseEvent(QKeyEvent* event)
{
    // Page Up and Page Down move the focus from the entry boxes to the grid, so that further
    // presses scroll the lines.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) DBGrid1->setFocus();
    QDialog::keyReleaseEvent(event);
}

void frmPOEntry::reject()
{
    // Esc belongs to item entry's Cancel; the window closes only through "&Main Menu" or its frame.
    if (m_closing) QDialog::reject();
}

// Handles the frame's close box. Clearing is skipped when leave has already done it.
void frmPOEntry::closeEvent(QCloseEvent* event)
{
    if (!m_closing) run([this] { clearPOScreen(); });
    // Set before the base call, because QDialog::closeEvent goes through reject, which refuses
    // while the flag is false, and the window would stay open.
    m_closing = true;
    QDialog::closeEvent(event);
}

// Sends the PO to its vendor and stamps it as sent. A PO that already carries a stamp first needs
// a Yes to a question that shows both earlier dates and has No preset.
void frmPOEntry::mnuFTP_Click()
{
    db::Database& main = m_session.mainDb();
    const PoSentStamps stamps = poSentStamps(main, m_state.currentOrder);
    if (stamps.sent) {
        const QString mmddyyyy = QStringLiteral("mm-dd-yyyy");
        if (m_session.interaction().message(
                QStringLiteral("WARNING - This PO has already been sent via FTP\r\n\r\nDate sent:  ") +
                    value::formatDate(stamps.date, mmddyyyy) +
                    QStringLiteral("\r\n\r\nRequested Delivery Date:  ") +
                    value::formatDate(stamps.requested, mmddyyyy) +
                    QStringLiteral("\r\n\r\nDo you wish to proceed ?"),
                QStringLiteral("FTP Purchase Order"), Buttons::YesNo, Icon::Question,
                Answer::No) != Answer::Yes)
            return;
    }
    // The vendor's name is taken from the label as displayed, so the vendor labels must have been
    // filled for this order.
    const PoSendInput input{std::int32_t(m_state.currentOrder), std::int32_t(m_state.currentVendor),
                            CLabel[0]->text()};
    const auto requested = ftpFormSend::send(m_session, input, this);
    // The stamp is written only when send returns a requested delivery date; an empty result
    // leaves earlier stamps as they are. Today's date is stored as the date sent.
    if (requested) markPoSent(main, m_state.currentOrder, QDate::currentDate(), *requested);
}

} // namespace kx::purchasing
