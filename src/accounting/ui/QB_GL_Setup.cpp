/*
 * Builds the account maintenance dialog and carries out its menu commands on the main database and
 * QuickBooks. refresh() fills the grid from maintenanceAccounts() and keeps each row's GL code in
 * its first cell; edits and commands read that code back to know which account to write. Typed
 * changes are saved cell by cell through cellEdited(), with no separate save step. Code that
 * changes grid items itself must raise m_filling first, or its changes would be saved as if they
 * had been typed. The command methods let errors out and rely on the trapErrors() around them.
 */
#include "accounting/ui/QB_GL_Setup.h"

#include "accounting/gl_accounts.h"
#include "accounting/qb_lists.h"
#include "accounting/ui/GL_Select.h"
#include "accounting/ui/GL_XML_Display.h"
#include "accounting/ui/QB_AddVendors.h"
#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

namespace
{
// These values are the grid's column indexes, so their order must match the header labels set in
// the constructor.
enum Column { Group, Description, AccountName };

// Sets the object name along with the caption, so findChild() can reach the action under the name
// of its member. The menu owns the action.
QAction* entry(QMenu* menu, const char* text, const char* name)
{
    QAction* a = menu->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}
} // namespace

// Builds the widgets, connects them, checks the accounts and only then fills the grid. cellChanged
// is already connected when refresh() runs, so the first fill depends on m_filling as much as
// later ones do.
QB_GL_Setup::QB_GL_Setup(Session& session, QWidget* parent, qbxml::ProcessorFactory processors)
    : QDialog(parent), m_session(session), m_processors(std::move(processors))
{
    setObjectName(QStringLiteral("QB_GL_Setup"));
    setWindowTitle(QStringLiteral("QB Account Maintenance"));
    menuBar = named(new QMenuBar(this), "menuBar");
    QMenu* options = menuBar->addMenu(QStringLiteral("Options"));
    mnuDel = entry(options, "Delete Selected Accounts", "mnuDel");
    mnuDel->setEnabled(false); // accounts are never deleted here
    mnuAllow = entry(options, "Allow Description Edit", "mnuAllow");
    mnuAllow->setCheckable(true);
    mnuSelect = entry(options, "Assign Account Name to Selected Account(s)", "mnuSelect");
    mnuSelect->setShortcut(QKeySequence(Qt::Key_F12));
    mnuVerify = entry(options, "Verify Account Names", "mnuVerify");
    mnuLoad = entry(options, "Load / Reload Account Names", "mnuLoad");
    mnuLoadV = entry(options, "Load / Reload Vendor Names", "mnuLoadV");
    mnuView = entry(options, "View XML Before Processing (Debug)", "mnuView");
    // This action has no slot: verify() and loadList() read its check mark when they open their
    // channel.
    mnuView->setCheckable(true);
    mnuLoadCat = entry(options, "Load / Reload Sales Category Descriptions", "mnuLoadCat");
    mnuWork = entry(options, "Print QB Worksheet", "mnuWork");
    mnuAddV = entry(options, "Add Selected Vendors to QB", "mnuAddV");

    DBGrid1 = named(new QTableWidget(0, 3), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Group"), QStringLiteral("Description"), QStringLiteral("QB Account Name")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(AccountName, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(Description, 260);
    auto* frame = new QGroupBox(QStringLiteral("Edit GL Accounts "));
    (new QVBoxLayout(frame))->addWidget(DBGrid1);
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    auto* top = new QVBoxLayout(this);
    // A QDialog has no menu bar of its own; handing it to the layout keeps it above the other
    // content.
    top->setMenuBar(menuBar);
    top->addWidget(frame);
    top->addLayout(common::buttonRow({Command1}));
    resize(760, 520);

    Interaction& ui = m_session.interaction();
    // Turns a member function without arguments into a slot that runs under trapErrors(), so its
    // errors are dealt with there and not in Qt's event loop. f is copied into the slot because
    // the slot outlives this constructor.
    const auto trapped = [this](void (QB_GL_Setup::*f)()) {
        return [this, f] { trapErrors(m_session.interaction(), [&] { (this->*f)(); }); };
    };
    connect(mnuAllow, &QAction::triggered, this, &QB_GL_Setup::allowDescriptionEdit);
    connect(mnuSelect, &QAction::triggered, this, trapped(&QB_GL_Setup::assignAccount));
    connect(mnuVerify, &QAction::triggered, this, trapped(&QB_GL_Setup::verify));
    // loadList() takes an argument and so does not fit trapped(): true loads the accounts, false
    // the vendors.
    connect(mnuLoad, &QAction::triggered, this, [this] { trapErrors(m_session.interaction(), [&] { loadList(true); }); });
    connect(mnuLoadV, &QAction::triggered, this,
            [this] { trapErrors(m_session.interaction(), [&] { loadList(false); }); });
    connect(mnuLoadCat, &QAction::triggered, this, trapped(&QB_GL_Setup::reloadCategoryDescriptions));
    connect(mnuWork, &QAction::triggered, this, trapped(&QB_GL_Setup::printWorksheet));
    connect(mnuAddV, &QAction::triggered, this, [this] {
        QB_AddVendors vendors(m_session, this, m_processors);
        m_session.interaction().exec(vendors);
    });
    // cellChanged fires for changes made by code as well as for typing; cellEdited() tells them
    // apart by m_filling.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &QB_GL_Setup::cellEdited);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // Older plans lack the inventory-adjustment and tax rows; they are added before the grid shows.
    trapErrors(
        ui, [this] { checkAccounts(m_session.mainDb()); },
        [&ui](const Error& e) { ui.message(e.description(), QStringLiteral("Error: ") + QString::number(e.number())); });
    // Trapped apart from the check above, so that an error there does not keep the grid from being
    // filled.
    trapErrors(ui, [this] { refresh(); });
}

// Reads the code from the Group item's user data, not from its text. A row that has no item yet
// gives 0.
int QB_GL_Setup::codeOfRow(int row) const
{
    const QTableWidgetItem* item = DBGrid1->item(row, Group);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Walks the grid from top to bottom, so the order of clicking does not matter. With nothing
// selected the list is empty, which assignAccount() tests for.
QList<int> QB_GL_Setup::selectedCodes() const
{
    QList<int> codes;
    for (int row = 0; row < DBGrid1->rowCount(); ++row)
        if (DBGrid1->selectionModel()->isRowSelected(row, {})) codes << codeOfRow(row);
    return codes;
}

// Reads the accounts again and replaces every item. m_allRows is handed on to the query; it starts
// false and becomes true once the category descriptions have been reloaded.
void QB_GL_Setup::refresh()
{
    const auto rows = maintenanceAccounts(m_session.mainDb(), m_allRows);
    m_filling = true;
    DBGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < DBGrid1->rowCount(); ++i) {
        const db::Row& r = rows[size_t(i)];
        auto* group = new QTableWidgetItem(value::toText(r.value(QStringLiteral("GL_Group1"))));
        // codeOfRow() reads this value back; without it an edit in the row would be written for
        // code 0.
        group->setData(Qt::UserRole, r.value(QStringLiteral("GL_Code")).toInt());
        group->setFlags(group->flags() & ~Qt::ItemIsEditable);
        DBGrid1->setItem(i, Group, group);
        auto* description = new QTableWidgetItem(value::toText(r.value(QStringLiteral("GL_Description"))));
        // New items are editable by default, so the menu's check mark has to be applied again at
        // each refill. Account names keep the default and can be typed over at any time.
        if (!mnuAllow->isChecked()) description->setFlags(description->flags() & ~Qt::ItemIsEditable);
        DBGrid1->setItem(i, Description, description);
        DBGrid1->setItem(i, AccountName, new QTableWidgetItem(value::toText(r.value(QStringLiteral("GL_AccountName")))));
    }
    m_filling = false;
}

// Saves one typed cell at once. The row's code names the account and the column decides which
// field is written; a change in the Group column matches neither test and writes nothing.
void QB_GL_Setup::cellEdited(int row, int column)
{
    if (m_filling) return;
    const int code = codeOfRow(row);
    const QString text = DBGrid1->item(row, column)->text();
    trapErrors(m_session.interaction(), [&] {
        if (column == AccountName)
            assignAccountName(m_session.mainDb(), {code}, text);
        else if (column == Description)
            setAccountDescription(m_session.mainDb(), code, text);
    });
}

// Switches the rows already shown; refresh() applies the same state to rows it builds later.
// setFlags() raises cellChanged too, so without m_filling each description would be written back
// to the database.
void QB_GL_Setup::allowDescriptionEdit()
{
    m_filling = true;
    for (int row = 0; row < DBGrid1->rowCount(); ++row) {
        QTableWidgetItem* item = DBGrid1->item(row, Description);
        item->setFlags(mnuAllow->isChecked() ? item->flags() | Qt::ItemIsEditable
                                             : item->flags() & ~Qt::ItemIsEditable);
    }
    m_filling = false;
}

// Gives one picked name to all selected accounts. It needs a selection and the account list file
// in the data folder, and stops with a message when either is absent.
void QB_GL_Setup::assignAccount()
{
    Interaction& ui = m_session.interaction();
    const QString title = QStringLiteral("Account Assign");
    const QList<int> codes = selectedCodes();
    if (codes.isEmpty()) {
        ui.message(QStringLiteral("Please select an account"), title);
        return;
    }
    if (!files::fileExists(m_session.settings.dataFolder, listFileName(QbList::Accounts))) {
        ui.message(QStringLiteral("Please load (or reload) GL Account List From Quick Books"), title);
        return;
    }
    GL_Select picker(m_session, this);
    // Leaving the picker without accepting, or with nothing chosen, ends here, so this command
    // does not write an empty name.
    if (ui.exec(picker) != QDialog::Accepted || picker.chosen().isEmpty()) return;
    assignAccountName(m_session.mainDb(), codes, picker.chosen());
    refresh();
    // The selection belongs to the selection model and can survive the new items, so it is dropped
    // separately.
    DBGrid1->clearSelection();
}

// Refills the grid and then checks with the same m_allRows, so the check and the screen work from
// the same choice of rows.
void QB_GL_Setup::verify()
{
    Interaction& ui = m_session.interaction();
    QbChannel channel = windowChannel(m_session, this, m_processors, maintenanceVariant(), mnuView->isChecked(),
                                      ViewCancel::Sends);
    refresh();
    verifyAccounts(m_session.mainDb(), ui, channel, m_allRows);
}

// Serves both lists; the flag picks the list, its file and the wording. The free function is
// called with its namespace because this member hides it. A false result from it leads to the
// failure message.
void QB_GL_Setup::loadList(bool accounts)
{
    Interaction& ui = m_session.interaction();
    QbChannel channel = windowChannel(m_session, this, m_processors, maintenanceVariant(), mnuView->isChecked(),
                                      ViewCancel::Sends);
    const QbList list = accounts ? QbList::Accounts : QbList::Vendors;
    const QString path = listFilePath(m_session.settings.dataFolder, list);
    const QString what = accounts ? QStringLiteral("GL Accounts") : QStringLiteral("Vendor Names");
    const QString title = accounts ? QStringLiteral("Verify Accounts") : QStringLiteral("Vendor Load");
    if (accounting::loadList(channel, m_session.settings.dataFolder, list))
        ui.message(QStringLiteral("Load ") + what + QStringLiteral(" Complete. File=") + path, title);
    else
        ui.message(QStringLiteral("Load ") + what + QStringLiteral(" Failed. The list was kept as it was. File=") +
                       path,
                   title);
}

// Cancel is the default answer, and anything but OK changes nothing. m_allRows is not set back, so
// later refreshes and verify() keep using it until the window closes.
void QB_GL_Setup::reloadCategoryDescriptions()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("OK To Load Sales Category Descriptions."), QStringLiteral("Description Assign"),
                   Buttons::OkCancel, Icon::Question, Answer::Cancel) != Answer::Ok)
        return;
    reloadDescriptions(m_session.mainDb());
    m_allRows = true;
    refresh();
    ui.message(QStringLiteral("Reload Complete"), QStringLiteral("Description Reload"));
}

void QB_GL_Setup::printWorksheet()
{
    report::ReportControl control = common::reportControl(m_session);
    control.setWindowTitle(QStringLiteral("QB Worksheet"));
    const QString file = files::withSlash(m_session.settings.dataFolder) + QStringLiteral("gl_worksheet.rpt");
    control.setReportFileName(file);
    // With this setting on, the user sees the full report path before the report runs.
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    control.run();
}

} // namespace kx::accounting
