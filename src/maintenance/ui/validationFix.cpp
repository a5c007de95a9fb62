/*
 * Shows rows of a chosen table in a grid and lets the user edit them, delete one or look for rows
 * that break their field definitions. The radio buttons and the four criteria boxes feed a query,
 * whose rows go into the grid model; deletion passes the current row and the log to deleteFixRow
 * and reloads the grid on success. Button and menu actions that can fail run inside trapErrors, so
 * a failure becomes a message. The log frame is shared: its text box shows either a stored log or
 * the list of breaking rows.
 */
#include "maintenance/ui/validationFix.h"

#include "common/ui/dialog_support.h"
#include "maintenance/table_grid.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kx::maintenance
{

namespace
{
// The columns "Hide" leaves in view.
const QStringList kKeptColumns{"INVOICE_NUMBER", "INVOICE_DATE",    "C_NUMBER",      "INVOICE_ORDER_NUMBER",
                               "INVOICE_CHANGEDTO", "INVOICE_DELETED", "INVOICE_TOTAL", "INVOICE_TYPE",
                               "AR_C_NUMBER"};

// The error number becomes the title of the box. Refreshing and changing the table report this
// way; the other actions use the standard handling of trapErrors.
void tellByNumber(Interaction& ui, const Error& e)
{
    ui.message(e.description(), QString::number(e.number()));
}
} // namespace

// The opening time goes both to the log's constructor and to its start further down, so the two
// must be given the same value. The session is kept by reference and has to outlive the dialog.
validationFix::validationFix(Session& session, QWidget* parent, QDateTime opened)
    : QDialog(parent), m_session(session), m_log(session.settings.dataFolder, opened)
{
    setObjectName(QStringLiteral("validationFix"));
    setWindowTitle(QStringLiteral("Fix Validation Errors Utility"));

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    mnuExit = named(file->addAction(QStringLiteral("Exit")), "mnuExit");
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuEn = named(options->addAction(QStringLiteral("Enable Edit")), "mnuEn");
    mnuLog = named(options->addAction(QStringLiteral("View Logs")), "mnuLog");
    // A data folder from before its columns held their definitions may keep rows the other engine
    // refuses: listed here, so that they can be mended before the folder is moved or rebuilt.
    mnuDefs = named(options->addAction(QStringLiteral("Rows Breaking Field Definitions")), "mnuDefs");
    QMenu* help = bar->addMenu(QStringLiteral("HELP"));
    mnuInst = named(help->addAction(QStringLiteral("Instructions")), "mnuInst");

    auto* tables = new QGroupBox(QStringLiteral("Table"), this);
    auto* group = new QButtonGroup(this);
    auto* tablesLayout = new QGridLayout(tables);
    // The button is assigned through the reference, so the member is set here as well. The shared
    // group makes the seven buttons exclusive, and the table's enum value serves as the button's
    // id.
    const auto option = [&](QRadioButton*& button, FixTable t, const char* name, int row, int column) {
        button = named(new QRadioButton(fixTableCaption(t), tables), name);
        group->addButton(button, static_cast<int>(t));
        tablesLayout->addWidget(button, row, column);
    };
    option(Option1, FixTable::Invoices, "Option1", 0, 0);
    option(Option6, FixTable::InvoicesUpdated, "Option6", 1, 0);
    option(Option2, FixTable::Receivables, "Option2", 2, 0);
    option(Option4, FixTable::ItemTracking, "Option4", 3, 0);
    option(Option5, FixTable::OrderDeletes, "Option5", 0, 1);
    option(Option7, FixTable::OrderDetail, "Option7", 1, 1);
    option(Option3, FixTable::OrderHeader, "Option3", 2, 1);
    // Checking a button from code does not emit idClicked, so no query runs on opening; the first
    // rows are loaded by Refresh or by a click on a table.
    Option1->setChecked(true);

    auto* criteria = new QGridLayout;
    // The length limits what can be typed: ten characters for the date hold a value such as
    // 01/31/2031, six hold a customer, invoice or order number.
    const auto box = [&](QLineEdit*& edit, const char* caption, const char* name, int length, int row) {
        edit = named(new QLineEdit(this), name);
        edit->setMaxLength(length);
        criteria->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        criteria->addWidget(edit, row, 1);
    };
    box(Text1, "Customer #:", "Text1", 6, 0);
    box(Text2, "Date:", "Text2", 10, 1);
    box(Text3, "Invoice Number:", "Text3", 6, 2);
    box(Text4, "Order Number:", "Text4", 6, 3);

    Command1 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Delete"), this), "Command2");
    Command4 = named(new QPushButton(QStringLiteral("Hide"), this), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("All"), this), "Command5");
    Command3 = named(new QPushButton(QStringLiteral("Exit"), this), "Command3");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a criteria
    // box could then press one of these, Delete included.
    for (QPushButton* b : {Command1, Command2, Command4, Command5, Command3})
        b->setAutoDefault(false);

    m_grid = new TableGridModel(session.mainDb(), this);
    // An edit travels from the view straight to the model and so does not pass through the
    // trapErrors calls below. Write failures need this callback to reach the user.
    m_grid->onWriteError([this](const Error& e) { showErrorBox(m_session.interaction(), e); });
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(m_grid);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The view accepts these gestures from the start; whether a cell really opens for editing is
    // up to the model, which "Enable Edit" switches over.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setMinimumSize(760, 320);

    Frame4 = named(new QGroupBox(QStringLiteral("Logs"), this), "Frame4");
    File1 = named(new QListWidget(Frame4), "File1");
    Command6 = named(new QPushButton(QStringLiteral("View Log"), Frame4), "Command6");
    Text5 = named(new QPlainTextEdit(Frame4), "Text5");
    Text5->setReadOnly(true);
    auto* logs = new QGridLayout(Frame4);
    logs->addWidget(File1, 0, 0);
    logs->addWidget(Command6, 1, 0);
    logs->addWidget(Text5, 0, 1, 2, 1);
    // The frame appears with "View Logs" or with the list of breaking rows, and nothing in this
    // class hides it again.
    Frame4->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(tables);
    top->addLayout(criteria);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command4, Command5, Command3})
        buttons->addWidget(b);
    buttons->addStretch();
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Frame4);

    // The logs there were before this opening's own.
    File1->addItems(fixLogs(session.settings.dataFolder));
    // The log is started after the list was filled, so it is not among the files offered in this
    // window. The constructor is not covered by trapErrors, hence the catch: a log that cannot be
    // started is reported and the window still opens.
    try {
        m_log.start(opened);
    } catch (const Error& e) {
        session.interaction().message(e.description(),
                                      QStringLiteral("Create Log Error: ") + QString::number(e.number()));
    }

    Interaction& ui = session.interaction();
    connect(Command1, &QPushButton::clicked, this,
            [this, &ui] { trapErrors(ui, [this] { refresh(); }, [&ui](const Error& e) { tellByNumber(ui, e); }); });
    connect(group, &QButtonGroup::idClicked, this,
            [this, &ui] { trapErrors(ui, [this] { refresh(); }, [&ui](const Error& e) { tellByNumber(ui, e); }); });
    connect(Command2, &QPushButton::clicked, this, [this, &ui] { trapErrors(ui, [this] { deleteRow(); }); });
    connect(Command4, &QPushButton::clicked, this, [this, &ui] { trapErrors(ui, [this] { hideColumns(false); }); });
    connect(Command5, &QPushButton::clicked, this, [this, &ui] { trapErrors(ui, [this] { hideColumns(true); }); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);
    connect(mnuEn, &QAction::triggered, this, [this, &ui] {
        trapErrors(ui, [this, &ui] {
            ui.message(QStringLiteral("OK - Edit Mode Enabled"), QString());
            m_grid->setEditable(true);
        });
    });
    connect(mnuLog, &QAction::triggered, Frame4, &QWidget::show);
    connect(mnuDefs, &QAction::triggered, this, [this, &ui] { trapErrors(ui, [this] { showBreakingRows(); }); });
    connect(Command6, &QPushButton::clicked, this, [this, &ui] { trapErrors(ui, [this] { viewLog(); }); });
}

validationFix::~validationFix() = default;

FixTable validationFix::selectedTable() const
{
    // These pairs repeat the assignment of buttons to tables made in the constructor; a change in
    // one place has to be made in the other.
    for (const auto& [button, table] :
         {std::pair{Option1, FixTable::Invoices}, std::pair{Option6, FixTable::InvoicesUpdated},
          std::pair{Option2, FixTable::Receivables}, std::pair{Option4, FixTable::ItemTracking},
          std::pair{Option5, FixTable::OrderDeletes}, std::pair{Option7, FixTable::OrderDetail},
          std::pair{Option3, FixTable::OrderHeader}})
        if (button->isChecked()) return table;
    // The loop normally finds a button, since the group is exclusive and starts with Option1
    // checked. This line covers the case where none is.
    return FixTable::Invoices;
}

void validationFix::refresh()
{
    const FixCriteria criteria{Text1->text(), Text2->text(), Text3->text(), Text4->text()};
    const auto query = fixQuery(m_session.mainDb(), selectedTable(), criteria);
    // An empty result means that no query came out of the boxes as they stand. The user is asked
    // for criteria, and the load below, which dereferences the query, is not reached.
    if (!query) {
        m_session.interaction().message(QStringLiteral("Enter Criteria and click 'REFRESH'"),
                                        QStringLiteral("Validation Fix"));
        return;
    }
    m_grid->load(query->table, query->sql, query->params);
    // Hidden columns are a state of the view, set by position. Showing them all after a load keeps
    // a "Hide" made for one table from covering other columns of the next, and it also means that
    // Refresh undoes "Hide".
    hideColumns(true);
}

void validationFix::deleteRow()
{
    std::optional<db::Row> current;
    // The view can have a current cell with nothing highlighted, so both are checked. Without a
    // highlighted row, deleteFixRow is still called, with an empty row.
    const QModelIndex at = DBGrid1->currentIndex();
    if (DBGrid1->selectionModel()->hasSelection() && at.isValid()) current = m_grid->row(at.row());
    if (deleteFixRow(m_session, selectedTable(), current, m_log)) m_grid->reload();
}

void validationFix::hideColumns(bool all)
{
    // With all set, no column is hidden. Otherwise the field name is upper-cased to match the
    // list: Invoice_Total stays in view, while a name that is not listed disappears.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, !all && !kKeptColumns.contains(m_grid->fields().value(c).toUpper()));
}

void validationFix::showBreakingRows()
{
    // The findings go into the text box that also shows logs and replace what was there. The frame
    // is shown as well, because it may still be hidden.
    const QStringList rows = rowsBreakingDefinitions(m_session.mainDb());
    Text5->setPlainText(rows.isEmpty() ? QStringLiteral("No row breaks its table's field definitions.")
                                       : rows.join(QLatin1Char('\n')));
    Frame4->show();
}

void validationFix::viewLog()
{
    const QListWidgetItem* item = File1->currentItem();
    // An item can be current without being selected, for instance after the selection was cleared,
    // so both are required. Otherwise the click has no effect.
    if (File1->count() == 0 || !item || !item->isSelected()) return;
    Text5->clear();
    QString text = files::readText(files::withSlash(m_session.settings.dataFolder) + item->text(),
                                   m_session.settings.dataFolder);
    // Line ends are reduced to a single newline first, so that dropping one final character
    // removes the whole line end: "a\r\nb\r\n" becomes "a\nb", without an empty line at the
    // bottom.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    Text5->setPlainText(text);
}

} // namespace kx::maintenance
