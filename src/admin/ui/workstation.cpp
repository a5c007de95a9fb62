/*
 * Edits this workstation's setup record and its list of extra options, both kept in the control
 * database. load() fills the boxes from the record, record() gathers them back, and store() writes
 * them at most once as the window closes. Options go another way: adding, editing or deleting one
 * changes the database at once, however the window is then left. The ways out differ in what they
 * store and whether the running settings are updated. The m_loaded flag keeps boxes that were
 * never filled from being stored or applied.
 */
#include "admin/ui/workstation.h"
#include "platform/ui/named.h"

#include "common/text.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace kx::admin {

namespace {
// Shown on leaving through "Exit" and through "Reset All Printers", whether or not anything was
// changed.
const QString kRestart = QStringLiteral("You must exit and restart the application for changes to take effect.");
} // namespace

// load() writes into the widgets, so build() has to run before it.
workstation::workstation(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("workstation"));
    setWindowTitle(QStringLiteral("Workstation Setup"));
    build();
    load();
}

workstation::~workstation() = default;

// After an error the rest of the body is skipped and control returns to the caller. That is why
// load() tests m_loaded afterwards instead of relying on having got there.
void workstation::trapped(const std::function<void()>& body)
{
    // This window's box is titled with the bare number.
    trapErrors(m_session.interaction(), body, [this](const Error& e) {
        m_session.interaction().message(e.description(), QString::number(e.number()), Buttons::Ok);
    });
}

// Makes the widgets and connects them without reading data. The grid's change signal is therefore
// already connected when load() fills it, which is what m_loadingGrid is for.
void workstation::build()
{
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    QMenu* options = menuBar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    mnuReset = named(options->addAction(QStringLiteral("Reset All Printers")), "mnuReset");
    mnuDir = named(options->addAction(QStringLiteral("Show Directory Selection")), "mnuDir");
    mnuOpt = named(options->addAction(QStringLiteral("Other Workstation Options")), "mnuOpt");
    outer->setMenuBar(menuBar);

    auto* top = new QHBoxLayout;
    auto* printersFrame = named(new QGroupBox(QStringLiteral("Available Printers:"), this), "Frame1");
    auto* pf = new QVBoxLayout(printersFrame);
    List1 = named(new QListWidget(printersFrame), "List1");
    pf->addWidget(List1);
    Command2 = named(new QPushButton(QStringLiteral("Set Invoice Printer"), printersFrame), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Set Picklist Printer"), printersFrame), "Command3");
    Command6 = named(new QPushButton(QStringLiteral("Set Statement Printer"), printersFrame), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("Set Other/Label Printer"), printersFrame), "Command7");
    for (QPushButton* b : {Command2, Command3, Command6, Command7}) pf->addWidget(b);
    top->addWidget(printersFrame);

    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    int row = 0;
    // Stores the new box in the member passed by reference and also returns it, so that a box can
    // be made right inside a call to line().
    auto box = [&](QLineEdit*& e, const char* name, bool readOnly = false) {
        e = named(new QLineEdit(fields), name);
        e->setReadOnly(readOnly);
        return e;
    };
    // Adds one captioned row and moves the row counter on. A single widget spans both right-hand
    // columns, while a pair shares them. The label is handed out only where the caller needs it
    // later.
    auto line = [&](const QString& caption, QWidget* a, QWidget* b = nullptr, QLabel** label = nullptr) {
        auto* l = new QLabel(caption, fields);
        if (label) *label = l;
        grid->addWidget(l, row, 0);
        grid->addWidget(a, row, 1, 1, b ? 1 : 2);
        if (b) grid->addWidget(b, row, 2);
        ++row;
    };
    line(QStringLiteral("Data Path:"), box(Text1, "Text1"));
    line(QStringLiteral("Remote Data Path:"), box(Text7, "Text7"));
    // The printer boxes change only through the printer buttons and "Reset All Printers".
    line(QStringLiteral("Invoice Printer:"), box(Text2, "Text2", true), box(Text4, "Text4", true));
    line(QStringLiteral("Picklist Printer:"), box(Text3, "Text3", true), box(Text5, "Text5", true));
    line(QStringLiteral("Statement Printer:"), box(Text9, "Text9", true), box(Text8, "Text8", true));
    // This caption is kept in Label8 because load() may change it to "Invoice Copies".
    line(QStringLiteral("Other Printer:"), box(Text11, "Text11", true), box(Text10, "Text10", true), &Label8);
    Label8->setObjectName(QStringLiteral("Label8"));
    for (QLineEdit* e : {Text2, Text3, Text9, Text11}) e->setFixedWidth(40);
    for (QLineEdit* e : {Text4, Text5, Text8, Text10}) e->setMinimumWidth(260);
    grid->setColumnStretch(2, 1);
    Frame4 = named(new QGroupBox(QStringLiteral("Use default printer for everything."), fields), "Frame4");
    // Covers grid rows 2 to 5, columns 1 and 2: the data paths take rows 0 and 1, and the four
    // printers the next four. When shown, it hides the printer boxes. A row added above the
    // printers would need this position moved too.
    grid->addWidget(Frame4, 2, 1, 4, 2);
    Frame4->hide();
    Label12 = named(new QLabel(QStringLiteral("Report Printer (Windows Default - Set in Control Panel):"), fields),
                    "Label12");
    Label13 = named(new QLabel(fields), "Label13");
    // Placed by hand, since this caption spans two columns and line() gives a caption one. The
    // counter must still be advanced for the rows that follow.
    grid->addWidget(Label12, row, 0, 1, 2);
    grid->addWidget(Label13, row++, 2);
    line(QStringLiteral("Workstation ID:"), box(Text12, "Text12"));
    Text12->setMaxLength(3);
    line(QStringLiteral("Wand ComPort:"), box(Text6, "Text6"));
    Text6->setMaxLength(1);
    line(QStringLiteral("PC Type:"), box(Text14, "Text14"));
    Text14->setMaxLength(1);
    line(QStringLiteral("Option:"), box(Text13, "Text13"));
    Text13->setMaxLength(4);
    for (QLineEdit* e : {Text12, Text6, Text14, Text13}) e->setMaximumWidth(80);
    Check1 = named(new QCheckBox(QStringLiteral("Default Cash Invoice Setting"), fields), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Scanner Check Digit On:"), fields), "Check2");
    grid->addWidget(Check1, row++, 0, 1, 3);
    grid->addWidget(Check2, row++, 0, 1, 3);
    top->addWidget(fields, 1);
    outer->addLayout(top);

    Frame3 = named(new QGroupBox(QStringLiteral("Directory Information"), this), "Frame3");
    auto* f3 = new QHBoxLayout(Frame3);
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirs->setRootPath(QStringLiteral("/"));
    Dir1 = named(new QTreeView(Frame3), "Dir1");
    Dir1->setModel(m_dirs);
    // Column 0 holds the directory name. The model's other columns are hidden, however many it
    // has.
    for (int c = 1; c < m_dirs->columnCount(); ++c) Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);
    f3->addWidget(Dir1, 1);
    auto* dirButtons = new QVBoxLayout;
    Command4 = named(new QPushButton(QStringLiteral("Set Data Path"), Frame3), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("Set Remote Path"), Frame3), "Command5");
    dirButtons->addWidget(Command4);
    dirButtons->addWidget(Command5);
    dirButtons->addStretch();
    f3->addLayout(dirButtons);
    outer->addWidget(Frame3);
    Frame3->hide();

    Frame5 = named(new QGroupBox(QStringLiteral("Other Options"), this), "Frame5");
    auto* f5 = new QVBoxLayout(Frame5);
    // The columns are number, description and value, in that order. loadGrid, the change handler
    // and the Delete key all address them by position.
    DBGrid1 = named(new QTableWidget(0, 3, Frame5), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("ID "), QStringLiteral("Description"), QStringLiteral("Value")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->installEventFilter(this);
    f5->addWidget(DBGrid1);
    auto* add = new QHBoxLayout;
    Combo1 = named(new QComboBox(Frame5), "Combo1");
    // addOption receives the index of the chosen entry and not its text, so the order of this list
    // carries meaning.
    Combo1->addItems(optionChoices());
    Text15 = named(new QLineEdit(Frame5), "Text15");
    Command8 = named(new QPushButton(QStringLiteral("Add Option"), Frame5), "Command8");
    add->addWidget(Combo1);
    add->addWidget(Text15, 1);
    add->addWidget(Command8);
    f5->addLayout(add);
    outer->addWidget(Frame5);
    Frame5->hide();

    command1 = named(new QPushButton(QStringLiteral("Exit"), this), "command1");
    command1->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(command1);
    outer->addLayout(bottom);

    // These three boxes are watched for losing the focus, when eventFilter turns an empty one into
    // 0.
    for (QLineEdit* e : {Text12, Text14, Text6}) e->installEventFilter(this);

    connect(Command2, &QPushButton::clicked, this, [this] { setPrinter(Text2, Text4); });
    connect(Command3, &QPushButton::clicked, this, [this] { setPrinter(Text3, Text5); });
    connect(Command6, &QPushButton::clicked, this, [this] { setPrinter(Text9, Text8); });
    connect(Command7, &QPushButton::clicked, this, [this] { setPrinter(Text11, Text10); });
    // Only fills the box; the path is stored with the rest of the record when the window closes.
    // With no directory selected nothing happens.
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (Dir1->currentIndex().isValid()) Text1->setText(files::withSlash(m_dirs->filePath(Dir1->currentIndex())));
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        if (Dir1->currentIndex().isValid()) Text7->setText(files::withSlash(m_dirs->filePath(Dir1->currentIndex())));
    });
    connect(mnuDir, &QAction::triggered, Frame3, &QWidget::show);
    connect(mnuOpt, &QAction::triggered, Frame5, &QWidget::show);
    // Leaves the window straight away. The record is stored whole, so edits in the other boxes are
    // written too, but the running program's settings are not updated.
    connect(mnuReset, &QAction::triggered, this, [this] {
        for (QLineEdit* e : {Text2, Text3, Text9, Text11}) e->setText(QStringLiteral("0"));
        for (QLineEdit* e : {Text4, Text5, Text8, Text10}) e->setText(QStringLiteral("N/A"));
        exitWithRestartMessage(false);
    });
    connect(command1, &QPushButton::clicked, this, [this] { exitWithRestartMessage(true); });
    connect(Command8, &QPushButton::clicked, this, [this] {
        trapped([&] {
            // Without an open control database there is nowhere to add an option.
            if (!m_control) return;
            if (!addOption(*m_control, Combo1->currentIndex(), Text15->text())) {
                m_session.interaction().message(QStringLiteral("Please select an option"), QStringLiteral("Set Option"),
                                                Buttons::Ok);
                return;
            }
            // Reading the list again brings in the new option with its number, which later edits
            // and deletions need.
            loadGrid();
        });
    });
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // While loadGrid fills a row, setting the first cell already raises this signal, before
        // the description and value cells of a new row exist. Without the flag the code below
        // would use null items.
        if (m_loadingGrid || !m_control) return;
        trapped([&] {
            const int r = item->row();
            // The whole row is saved whichever cell was edited, and the number in column 0 says
            // which option it is.
            saveOption(*m_control, {DBGrid1->item(r, 0)->text().toInt(), DBGrid1->item(r, 1)->text(),
                                    DBGrid1->item(r, 2)->text()});
        });
    });
}

// Works in separate trapped steps for the record, the printers and the options, so that a failure
// in one does not stop the others.
void workstation::load()
{
    trapped([&] {
        // The connection stays open in the member after loading, for the options and for store().
        m_control = db::Database::open(m_session.settings.controlDbPath);
        const WorkstationRecord r = loadWorkstation(*m_control);
        Text1->setText(r.dataPath);
        Text7->setText(r.remotePath);
        // Both arrays run invoice, picklist, statement, other. record() must use the same order,
        // or a printer would be stored under another's entry.
        QLineEdit* indexes[4] = {Text2, Text3, Text9, Text11};
        QLineEdit* names[4] = {Text4, Text5, Text8, Text10};
        for (int i = 0; i < 4; ++i) {
            indexes[i]->setText(r.printerIndex[i]);
            names[i]->setText(r.printerName[i]);
        }
        Text12->setText(r.workstationId);
        Text6->setText(r.wandPort);
        Check1->setChecked(r.posFlag);
        Text14->setText(r.pcType);
        Check2->setChecked(r.invoiceFlag);
        Text13->setText(r.scannerOption);
        // The starting state is taken from the boxes and not from the record read, so that the
        // later comparison sets box text against box text.
        m_shown = record();
        // Set last, so an error at any earlier step leaves it false.
        m_loaded = true;
    });
    if (!m_loaded) {
        // Nothing was read: the boxes are not this workstation's record, so they stay shut and nothing is
        // stored or handed to the running program when the window closes.
        for (QWidget* c :
             std::initializer_list<QWidget*>{Text1, Text7, Text12, Text6, Text14, Text13, Check1, Check2,
                                             Command2, Command3, Command6, Command7, Command4, Command5})
            c->setEnabled(false);
        mnuReset->setEnabled(false);
    }
    trapped([&] {
        Label13->setText(m_session.printers().defaultDeviceName());
        List1->addItems(m_session.printers().deviceNames());
        // Selecting the first printer gives the printer buttons a row to work with at once.
        if (List1->count() > 0) List1->setCurrentRow(0);
    });
    if (m_session.settings.defaultPrinterOnly) Frame4->show();
    if (m_session.settings.invoiceCopiesLabel) Label8->setText(QStringLiteral("Invoice Copies"));
    trapped([&] {
        // Depends on the database being open and not on m_loaded: if only the workstation record
        // could not be read, the options are still listed.
        if (m_control) loadGrid();
    });
    Combo1->setCurrentIndex(0);
}

// Needs an open m_control, which the callers check. Replaces every row with what the database
// holds.
void workstation::loadGrid()
{
    m_loadingGrid = true;
    const auto options = loadOptions(*m_control);
    DBGrid1->setRowCount(static_cast<int>(options.size()));
    for (int r = 0; r < static_cast<int>(options.size()); ++r) {
        auto* id = new QTableWidgetItem(QString::number(options[r].id));
        // The number identifies the option when a row is saved or deleted, so it must not be
        // editable.
        id->setFlags(id->flags() & ~Qt::ItemIsEditable);
        DBGrid1->setItem(r, 0, id);
        DBGrid1->setItem(r, 1, new QTableWidgetItem(options[r].description));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(options[r].value));
    }
    m_loadingGrid = false;
}

// Used only to compare records. If the PC type was blank when loaded and became 0 because the
// cursor passed through the box, both sides become 0 here and the difference does not count as an
// edit.
WorkstationRecord workstation::normalized(WorkstationRecord r)
{
    // The number boxes show 0 for an empty one once left, as they are stored.
    for (QString* box : {&r.workstationId, &r.wandPort, &r.pcType})
        *box = common::zeroIfNull(box->trimmed()).toString();
    return r;
}

// The reverse of the filling in load(): takes the boxes as they stand, without trimming or
// replacing blanks.
WorkstationRecord workstation::record() const
{
    WorkstationRecord r;
    r.dataPath = Text1->text();
    r.remotePath = Text7->text();
    const QLineEdit* indexes[4] = {Text2, Text3, Text9, Text11};
    const QLineEdit* names[4] = {Text4, Text5, Text8, Text10};
    for (int i = 0; i < 4; ++i) {
        r.printerIndex[i] = indexes[i]->text();
        r.printerName[i] = names[i]->text();
    }
    r.workstationId = Text12->text();
    r.wandPort = Text6->text();
    r.posFlag = Check1->isChecked();
    r.pcType = Text14->text();
    r.invoiceFlag = Check2->isChecked();
    r.scannerOption = Text13->text();
    return r;
}

void workstation::store()
{
    // A true m_loaded also means that m_control is open, so it can be used below without another
    // test.
    if (m_stored || !m_loaded) return;
    // Set before saving, so a save that fails is reported but not tried a second time on the way
    // out.
    m_stored = true;
    trapped([&] { saveWorkstation(*m_control, record()); });
}

// Stores the printer's position in the list, counted from 0, together with its name: choosing the
// second printer puts 1 in the index box. With no row selected, as when the list is empty, both
// boxes keep their contents.
void workstation::setPrinter(QLineEdit* index, QLineEdit* name)
{
    const int row = List1->currentRow();
    if (row < 0) return;
    index->setText(QString::number(row));
    name->setText(List1->item(row)->text());
}

void workstation::exitWithRestartMessage(bool applyPrinters)
{
    // Hands the edited record to the running program before the message appears. It is skipped
    // when nothing was loaded, because empty boxes would overwrite good settings.
    if (applyPrinters && m_loaded) applyToSettings(m_session.settings, record());
    m_session.interaction().message(kRestart, QStringLiteral("Change Settings"), Buttons::Ok);
    store();
    accept();
}

// Unlike "Exit", this way out neither updates the running settings nor shows the restart message.
void workstation::reject()
{
    // Closed without "Exit": the edited row is still stored, as it is when the window unloads.
    store();
    QDialog::reject();
}

void workstation::keyPressEvent(QKeyEvent* event)
{
    // Escape never stores: it closes without the edits, asking first when there are any, and shows
    // no restart message since nothing changed. "Exit" (also Enter) stores and tells to restart.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // With no record loaded there is nothing to compare, so the window closes without asking.
        // Options changed in the grid are not part of this test: they are already stored, and
        // Escape does not take them back.
        if (m_loaded && normalized(record()) != normalized(m_shown) &&
            m_session.interaction().message(QStringLiteral("Close without saving your changes ?"),
                                            windowTitle(), Buttons::YesNo, Icon::Question,
                                            Answer::No) != Answer::Yes)
            return;
        m_stored = true; // nothing to store on the way out
        // Calls the base class directly, because this window's own reject() is the way out that
        // stores.
        QDialog::reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool workstation::eventFilter(QObject* watched, QEvent* event)
{
    // Tidies the box as the focus leaves it: a blank one shows 0. The event still goes on to the
    // base class and the box, which need it for their own focus handling.
    if (event->type() == QEvent::FocusOut) {
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && (e == Text12 || e == Text14 || e == Text6))
            e->setText(common::zeroIfNull(e->text().trimmed()).toString());
    }
    // Deletes the current option at once, without a question, and lists the rest again. With no
    // current row the key is passed on as usual.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && m_control) {
        const int r = DBGrid1->currentRow();
        if (r >= 0) {
            trapped([&] {
                deleteOption(*m_control, DBGrid1->item(r, 0)->text().toInt());
                loadGrid();
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::admin
