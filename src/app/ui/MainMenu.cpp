#include "app/ui/MainMenu.h"

#include "accounting/ui/accounting_windows.h"
#include "admin/option_editor.h"
#include "app/ui/PATCH_MASTER.h"
#include "app/ui/grid_select.h"
#include "app/ui/po_order_totals.h"
#include "app/ui/po_qb_bill.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "pricelists/ui/price_list_windows.h"
#include "pricing/ui/pricing_windows.h"

#include "admin/distributor_info.h"
#include "admin/ui/admin_windows.h"
#include "admin/ui/signon.h"
#include "app/distributor.h"
#include "app/main_menu_elements.h"
#include "app/main_menu_jobs.h"
#include "app/markers.h"
#include "app/self_update.h"
#include "app/startup.h"
#include "app/state_report_menu.h"
#include "app/ui/state_report_chooser.h"
#include "app/ui/vistaSelect.h"
#include "app/update_purchasing.h"
#include "common/sound_player.h"
#include "common/ui/handheld_windows.h"
#include "counter/ui/counter_windows.h"
#include "customers/ui/customer_windows.h"
#include "einvoice/ui/einvoice_windows.h"
#include "filings/ui/michigan_windows.h"
#include "filings/ui/state_windows.h"
#include "filings/ui/newyork_windows.h"
#include "filings/ui/other_tax_windows.h"
#include "items/ui/item_windows.h"
#include "maintenance/ui/maintenance_windows.h"
#include "maintenance/price_update.h"
#include "app/control_db.h"
#include "manufacturers/ui/manufacturer_windows.h"
#include "orderscreen/ui/order_windows.h"
#include "picking/ui/picking_windows.h"
#include "posting/ui/UpdateChoose.h"
#include "purchasing/ui/purchasing_windows.h"
#include "receivables/ui/receivable_windows.h"
#include "reports/ui/report_windows.h"
#include "stock/ui/stock_windows.h"
#include "taxes/ui/tax_windows.h"
#include "vendors/ui/vendor_windows.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "platform/print/print.h"

#include <QDir>
#include <QStatusBar>
#include <algorithm>

namespace kx::app {

MainMenu::MainMenu(Session& session, const QString& workingFolder, QWidget* parent,
                   const WindowRegistrations& moreWindows)
    : QMainWindow(parent), m_session(session)
{
    if (moreWindows) moreWindows(m_windows);
    setObjectName(QStringLiteral("MainMenu"));
    setWindowTitle(QStringLiteral("Velmora Package"));
    buildControls();
    buildMenus();
    if (!m_session.signOnWindow) m_session.signOnWindow = admin::showSignOn;
    Startup(m_session, m_state, workingFolder).run();
    applyState();
    if (!m_state.serverRoleWarning.isEmpty()) {
        auto* warning = named(new QLabel(m_state.serverRoleWarning, this), "lblServerRole");
        warning->setWordWrap(true);
        warning->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
        statusBar()->addPermanentWidget(warning, 1);
    }
    // The tone is prepared once at start-up when option 5 asks for sound, so a missing sound file
    // is told then rather than in the middle of an order.
    if (m_state.hiddenWindows.contains(QStringLiteral("soundPlay"))) {
        m_soundPlayer = std::make_unique<common::SoundPlayer>(m_session);
        m_soundPlayer->load();
    }
    connectHandlers();
    // What the built-in PDF printer writes is named on the status line, so the file can be found.
    print::setPrintedFileNotice([this](const QString& path) {
        statusBar()->showMessage(QStringLiteral("Printed to the file ") + QDir::toNativeSeparators(path));
    });
}

MainMenu::~MainMenu() { print::setPrintedFileNotice({}); }

QAction* MainMenu::entry(const QString& name) const { return findChild<QAction*>(name); }

void MainMenu::buildControls()
{
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);

    // The distributor block and the version line.
    Shape1 = named(new QFrame(central), "Shape1");
    Shape1->setFrameShape(QFrame::StyledPanel);
    Shape1->setAutoFillBackground(true);
    auto* left = new QVBoxLayout(Shape1);
    Image1 = named(new QLabel(Shape1), "Image1");
    Image1->setMinimumSize(160, 80);
    Image1->setAlignment(Qt::AlignCenter);
    Text1 = named(new QLineEdit(Shape1), "Text1");
    Text1->setReadOnly(true);
    Text1->hide();
    Label6 = named(new QLabel(Shape1), "Label6");
    QFont big = Label6->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label6->setFont(big);
    Label7 = named(new QLabel(Shape1), "Label7");
    Label8 = named(new QLabel(Shape1), "Label8");
    Label9 = named(new QLabel(Shape1), "Label9");
    Label10 = named(new QLabel(Shape1), "Label10");
    Label5 = named(new QLabel(Shape1), "Label5");
    Label5->hide();
    Shape2 = named(new QFrame(Shape1), "Shape2");
    Shape2->setAutoFillBackground(true);
    Shape2->setFixedHeight(6);
    left->addWidget(Image1);
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7),
                       static_cast<QWidget*>(Label8), static_cast<QWidget*>(Label9), static_cast<QWidget*>(Label10)})
        left->addWidget(w);
    left->addStretch();
    left->addWidget(Shape2);
    left->addWidget(Label5);

    Frame2 = named(new QGroupBox(central), "Frame2");
    auto* f2 = new QVBoxLayout(Frame2);
    Label3 = named(new QLabel(Frame2), "Label3");
    Label3->setWordWrap(true);
    f2->addWidget(Label3);
    Frame2->hide();
    left->addWidget(Frame2);

    // The main buttons.
    Frame1 = named(new QGroupBox(QStringLiteral("Main Menu"), central), "Frame1");
    auto* grid = new QGridLayout(Frame1);
    auto button = [&](QPushButton*& b, const char* name, const char* caption, int row, int col, int span = 1) {
        b = named(new QPushButton(QString::fromUtf8(caption), Frame1), name);
        b->setMinimumHeight(40);
        grid->addWidget(b, row, col, 1, span);
    };
    button(Command1, "Command1", "&Customers", 0, 0);
    button(Command2, "Command2", "&Items", 0, 1);
    button(Command3, "Command3", "&Purchase Orders", 1, 0);
    button(Command4, "Command4", "&Order Entry", 1, 1);
    button(Command5, "Command5", "&Accounts Receivable", 2, 0);
    button(Command8, "Command8", "In&ventory Control", 2, 1);
    button(Command9, "Command9", "C&learing/Update", 3, 0, 2);
    Frame3 = named(new QFrame(Frame1), "Frame3");
    auto* f3 = new QHBoxLayout(Frame3);
    Label1 = named(new QLabel(QStringLiteral("Program:"), Frame3), "Label1");
    Combo1 = named(new QComboBox(Frame3), "Combo1");
    Combo1->setMinimumWidth(220);
    Command6 = named(new QPushButton(QStringLiteral("Generate Manufacturer File"), Frame3), "Command6");
    f3->addWidget(Label1);
    f3->addWidget(Combo1, 1);
    f3->addWidget(Command6);
    grid->addWidget(Frame3, 4, 0, 1, 2);

    Frame4 = named(new QGroupBox(central), "Frame4");
    auto* f4 = new QVBoxLayout(Frame4);
    Label11 = named(new QLabel(Frame4), "Label11");
    f4->addWidget(Label11);
    grid->addWidget(Frame4, 5, 0, 1, 2);

    outer->addWidget(Shape1);
    outer->addWidget(Frame1, 1);
    setCentralWidget(central);
}

void MainMenu::buildMenus()
{
    QHash<QString, QMenu*> menus;
    const struct {
        const char* name;
        const char* caption;
    } tops[] = {{"mnuFile", "&File"},     {"mnuConfig", "&Edit"},    {"mnuReports", "&Reports"},
                {"mnuSetup", "&Setup"},   {"mnuUtil", "&Utilities"}, {"mnuHelp", "&Help"}};
    for (const auto& t : tops) {
        QMenu* m = menuBar()->addMenu(QString::fromUtf8(t.caption));
        m->setObjectName(QString::fromLatin1(t.name));
        m->menuAction()->setObjectName(QString::fromLatin1(t.name));
        menus.insert(QString::fromLatin1(t.name), m);
    }
    for (const MenuEntryDef& e : menuEntryDefs()) {
        QMenu* parentMenu = menus.value(QString::fromLatin1(e.parent));
        if (!parentMenu) continue;
        const QString name = QString::fromLatin1(e.name);
        if (e.submenu) {
            QMenu* m = parentMenu->addMenu(QString::fromUtf8(e.caption));
            m->setObjectName(name);
            m->menuAction()->setObjectName(name);
            menus.insert(name, m);
        } else if (*e.caption == '\0') {
            parentMenu->addSeparator()->setObjectName(name);
        } else {
            QAction* a = parentMenu->addAction(QString::fromUtf8(e.caption));
            a->setObjectName(name);
        }
    }
    // Disabled in the window's design; start-up enables them when their files are there.
    entry(QStringLiteral("mnuCreatePrice"))->setEnabled(false);
    entry(QStringLiteral("mnuUpdatePrice"))->setEnabled(false);
}

void MainMenu::applyState()
{
    for (auto it = m_state.enabled.constBegin(); it != m_state.enabled.constEnd(); ++it) {
        if (QAction* a = entry(it.key())) a->setEnabled(it.value());
        else if (auto* w = findChild<QWidget*>(it.key())) w->setEnabled(it.value());
    }
    for (auto it = m_state.visible.constBegin(); it != m_state.visible.constEnd(); ++it)
        if (auto* w = findChild<QWidget*>(it.key())) w->setVisible(it.value());
    for (auto it = m_state.captions.constBegin(); it != m_state.captions.constEnd(); ++it) {
        if (it.key() == QLatin1String("Image1")) {
            const QPixmap logo(it.value());
            if (!logo.isNull()) Image1->setPixmap(logo.scaled(Image1->minimumSize(), Qt::KeepAspectRatio));
        } else if (it.key() == QLatin1String("Shape2.color")) {
            QPalette p = Shape2->palette();
            p.setColor(QPalette::Window, QColor(it.value()));
            Shape2->setPalette(p);
        } else if (auto* l = findChild<QLabel*>(it.key())) l->setText(it.value());
        else if (auto* t = findChild<QLineEdit*>(it.key())) t->setText(it.value());
    }
    Combo1->clear();
    for (const auto& p : m_state.programs) Combo1->addItem(p.text, p.itemData);
    Combo1->setCurrentIndex(m_state.programIndex);
    if (m_state.commandButtonsDisabled)
        for (QPushButton* b : findChildren<QPushButton*>()) b->setEnabled(false);
    for (const QStringList& keep : m_state.locks) {
        for (QPushButton* b : findChildren<QPushButton*>()) b->setEnabled(false);
        for (QAction* a : findChildren<QAction*>())
            if (!a->objectName().isEmpty() && !keep.contains(a->objectName())) a->setEnabled(false);
    }
}

bool MainMenu::passesUpdateTest()
{
    updateTest(m_session);
    return !m_session.settings.dailyUpdateBlocked;
}

void MainMenu::wire(QObject* element, std::function<void()> body)
{
    // A failure that a window or job does not tell itself is told here rather than lost in the event loop.
    auto run = [this, body = std::move(body)] { trapErrors(m_session.interaction(), body); };
    if (auto* a = qobject_cast<QAction*>(element))
        connect(a, &QAction::triggered, this, run);
    else if (auto* b = qobject_cast<QPushButton*>(element))
        connect(b, &QPushButton::clicked, this, run);
    m_wired.insert(element->objectName());
}

void MainMenu::connectHandlers()
{
    admin::registerAdminWindows(m_windows);
    customers::registerCustomerWindows(m_windows);
    receivables::registerReceivableWindows(m_windows);
    counter::registerCounterWindows(m_windows);
    accounting::registerAccountingWindows(m_windows);
    pricing::registerPricingWindows(m_windows);
    pricelists::registerPriceListWindows(m_windows);
    items::registerItemWindows(m_windows);
    vendors::registerVendorWindows(m_windows);
    stock::registerStockWindows(m_windows);
    reports::registerReportWindows(m_windows);
    purchasing::registerPurchasingWindows(m_windows);
    einvoice::registerEInvoiceWindows(m_windows);
    registerPOOrderTotals(m_windows);
    registerPOBill(m_windows);
    registerGridSelect(m_windows);
    orderscreen::registerOrderWindows(m_windows);
    picking::registerPickingWindows(m_windows);
    // The daily update with its purchase-order stage, which only this layer can give it.
    posting::registerUpdateChoose(m_windows, dailyUpdatePhases());
    taxes::registerTaxWindows(m_windows);
    maintenance::registerMaintenanceWindows(m_windows);
    manufacturers::registerManufacturerWindows(m_windows);
    common::registerHandheldWindows(m_windows);
    filings::registerMichiganWindows(m_windows);
    filings::registerStateWindows(m_windows);
    filings::registerNewYorkWindows(m_windows);
    filings::registerOtherTaxWindows(m_windows);
    registerPatchMaster(m_windows);
    auto opener = [this](const common::WindowRegistry::Handler& handler) {
        return [this, handler] { afterWindow(handler(this, m_session)); };
    };

    // The main buttons open their area's window, by the window's name, after the daily-update test.
    const struct {
        QPushButton* button;
        const char* window;
    } buttons[] = {{Command1, "CustMain"},      {Command2, "InvMaint"}, {Command3, "frmPOEntry"},
                   {Command4, "frmOrderEntry"}, {Command5, "AcctRec"},  {Command8, "I_QAdjOpt"},
                   {Command9, "Clear"}};
    for (const auto& b : buttons)
        if (const auto handler = m_windows.handler(QString::fromLatin1(b.window)))
            wire(b.button, [this, open = opener(handler)] {
                if (passesUpdateTest()) open();
            });
    // The button is usable once one of its windows is built; an entry whose window is not built yet opens
    // nothing.
    // A window that shows the program chosen (the diskette and RAZEZEZU windows) is registered as a
    // dialog given its text; the TOB window as a plain window.
    const QStringList fileWindows = manufacturerFileWindows();
    const auto programWindow = [this](const QString& w) { return m_windows.dialog<QString, bool>(w); };
    if (std::any_of(fileWindows.begin(), fileWindows.end(), [&](const QString& w) {
            return bool(m_windows.handler(w)) || bool(programWindow(w));
        }))
        wire(Command6, [this, programWindow] {
            if (!passesUpdateTest()) return;
            const QString window =
                manufacturerFileWindow(Combo1->currentData().toInt(), Combo1->currentText());
            if (const auto dialog = programWindow(window))
                dialog(this, m_session, Combo1->currentText());
            else if (const auto handler = m_windows.handler(window))
                afterWindow(handler(this, m_session));
        });

    auto on = [this](const char* name, std::function<void()> body) {
        wire(entry(QString::fromLatin1(name)), std::move(body));
    };
    on("mnuFileExit", [this] { close(); });
    // Entries the areas answer by their own name. "Load Wand Programs" is one of them: it opens the
    // handheld area's loader window, which talks to the cradle itself; the outside loader program
    // (loadWandInventoryProgram) is not what the entry runs.
    for (const MenuEntryDef& e : menuEntryDefs())
        if (const auto handler = m_windows.handler(QString::fromLatin1(e.name)); handler && !e.submenu)
            wire(entry(QString::fromLatin1(e.name)), opener(handler));
    on("mnuUp", [this] { askClearDailyUpdate(m_session); });
    on("mnuBat", [this] { askClearBatchInvoicing(m_session); });
    on("mnuClearOrders", [this] { clearOrderEntryScreen(m_session); });
    on("mnuTransI", [this] { transferToQuarterEnding(m_session); });
    on("mnuRestI", [this] { retrieveFromQuarterEnding(m_session); });
    on("mnuValPro", [this] { validatePmIdentifier(m_session); });
    auto prompt = [this](const UpdatePromptSetup& setup) { return showUpdatePrompt(this, m_session, setup); };
    on("mnuUpdateVersion",
       [this, prompt] { closeAfter(updateToLatestVersion(m_session, QDir::currentPath(), prompt)); });
    on("mnuUpdateOther",
       [this, prompt] { closeAfter(updateOtherFiles(m_session, QDir::currentPath(), prompt)); });
    on("mnuSoundCheck", [this] {
        if (!m_soundPlayer) m_soundPlayer = std::make_unique<common::SoundPlayer>(m_session);
        common::playSound(*m_soundPlayer);
    });
    // Preparing the route sales file list shows nothing by itself, so the entry waits for its window;
    // the window's area fills its list from routeSalesFiles.
    if (const auto handler = m_windows.handler(QStringLiteral("routeSalesImport")))
        on("mnuImportRoute", opener(handler));
    // The question is asked either way; the chosen item-addition window opens once its area registers it.
    on("mnuQuickAdd", [this] {
        const bool grid = chooseQuickAdd(m_session.interaction()) == QuickAddWindow::Grid;
        if (const auto handler =
                m_windows.handler(grid ? QStringLiteral("addItemGrid") : QStringLiteral("additem")))
            afterWindow(handler(this, m_session));
    });
    // With the chooser on, the entry opens the chooser, where a state whose window is not built cannot be
    // chosen; without it the configured code decides alone.
    const Settings& s = m_session.settings;
    if (s.specialReportsPrompt || m_windows.handler(specialReportingWindow(s.specialReportingCode, {})))
        on("mnuSpec", [this] { specialReporting(); });
    // Under the legacy tax model the entry waits for the legacy window.
    if (!taxes::taxCodesWindowAvailable(m_windows, s.otpTaxModel)) m_wired.remove(QStringLiteral("mnuTaxCodes"));
    // The price update file is refilled in this window, its field lists read by loadFieldNames.
    on("mnuCreatePrice", [this] {
        maintenance::createPriceUpdateFile(m_session, [this] {
            FieldNameLists lists;
            loadFieldNames(m_session.mainDb(), lists);
            const auto names = [](const std::array<QString, 121>& list) {
                QStringList out;
                for (std::size_t i = 1; i < list.size() && !list[i].isEmpty(); ++i)
                    out << list[i];
                return out;
            };
            return maintenance::PriceFieldLists{names(lists.customer), names(lists.inventory), names(lists.vendor)};
        });
    });

    disableUnwired();
}

void MainMenu::disableUnwired()
{
    // Nothing here enables: what start-up, the locks and the permissions disabled stays so, and an area
    // that registers its windows finds its entries enabled without a change here.
    const auto entries = menuEntryDefs();
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        const QString name = QString::fromLatin1(e->name);
        if (*e->caption == '\0') continue; // a separator
        // A submenu is usable while one of its entries is (they follow it in the table).
        if (e->submenu && std::any_of(entries.begin(), entries.end(), [&](const MenuEntryDef& child) {
                return name == QLatin1String(child.parent) &&
                       m_wired.contains(QString::fromLatin1(child.name));
            }))
            m_wired.insert(name);
        if (!m_wired.contains(name)) entry(name)->setEnabled(false);
    }
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command6, Command8, Command9})
        if (!m_wired.contains(b->objectName())) b->setEnabled(false);
}

void MainMenu::specialReporting()
{
    Settings& s = m_session.settings;
    if (s.specialReportsPrompt) {
        s.specialReportingChoice.clear();
        frmSpecialReportsPrompt chooser(m_session.interaction(), this);
        const QStringList choices = specialReportingChoices();
        chooser.Combo1->addItems(choices);
        // A state without a window of its own cannot be chosen.
        auto* model = qobject_cast<QStandardItemModel*>(chooser.Combo1->model());
        for (int i = 1; i < choices.size(); ++i)
            if (!m_windows.handler(specialReportingWindow({}, choices[i]))) model->item(i)->setEnabled(false);
        chooser.Combo1->setCurrentIndex(0);
        m_session.interaction().exec(chooser);
        s.specialReportingChoice = chooser.choice;
    }
    // The chooser's answer picks the window alone; the window reads option 100's code as it stands
    // (an entry's text names no code, so in place of the code it would empty every total).
    const QString& choice = s.specialReportingChoice;
    const QString window = choice.isEmpty() ? specialReportingWindow(s.specialReportingCode, {})
                                            : specialReportingWindow(choice, choice);
    if (const auto handler = m_windows.handler(window)) afterWindow(handler(this, m_session));
}

void MainMenu::closeAfter(bool started)
{
    if (started) close();
}

void MainMenu::afterWindow(common::AfterWindow what)
{
    if (what == common::AfterWindow::CloseProgram) {
        close();
        return;
    }
    if (what != common::AfterWindow::DistributorChanged) return;
    // The block is refreshed from the stored row; the distributor settings keep their start-up
    // values until the program starts again. A failure here never blocks the window's closing.
    try {
        const auto info = admin::loadDistributorInfo(m_session.mainDb());
        if (!info) return;
        // A new site's state filings start from the distributor's state, once, where none is set.
        if (hasStateFilings(info->state) && admin::setFilingStateIfUnset(m_session.mainDb(), info->state))
            m_session.interaction().message(
                QStringLiteral("Special Reporting files for %1 from the next start of the program (option "
                               "100 under Edit, Options).")
                    .arg(info->state.trimmed().toUpper()),
                QStringLiteral("Special Reporting"), Buttons::Ok);
        auto value = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        showDistributorBlock(DistributorRow{value(info->name), value(info->addr1), value(info->addr2),
                                            value(info->city), value(info->state), value(info->zip),
                                            value(info->phone), value(info->logo)});
    } catch (const Error&) {
    }
}

void MainMenu::showDistributorBlock(const DistributorRow& row)
{
    MenuState block;
    showDistributor(m_session.settings, row, block);
    for (QLabel* label : {Label6, Label7, Label8, Label9, Label10})
        label->setText(block.captions.value(label->objectName()));
    Text1->setText(block.captions.value(QStringLiteral("Text1")));
    if (row.logo.isNull() || row.logo.toString().isEmpty()) {
        Image1->clear();
    } else if (block.captions.contains(QStringLiteral("Image1"))) {
        const QPixmap logo(block.captions.value(QStringLiteral("Image1")));
        if (!logo.isNull()) Image1->setPixmap(logo.scaled(Image1->minimumSize(), Qt::KeepAspectRatio));
    }
}

} // namespace kx::app
