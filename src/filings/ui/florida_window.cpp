/*
 * Builds a menu bar and three tabs, then load() fills them from the main database and the Florida
 * side database. When the side database's file is absent, m_florida stays null and the controls
 * that need it are disabled. A mapping edit is written through m_florida at once and the assigned
 * list is then read back, so List3 shows what is stored. createFile() saves the filer's
 * identifiers, gathers the controls into one request and passes it to runFloridaReport() with
 * three labels as progress callbacks. The run, the printed lists and the combine dialog receive
 * the database path instead of the open connection.
 */
#include "filings/ui/florida_window.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "common/work_database.h"
#include "filings/florida/florida_data.h"
#include "filings/ui/FLA_Combine.h"
#include "db/db.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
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
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace kx::filings
{

using common::named;

namespace
{
// Adds a menu entry that can be ticked and starts unticked; createFile() reads the ticks when a
// run starts.
QAction* floridaTick(QMenu* menu, const QString& text, const char* name)
{
    QAction* a = named(menu->addAction(text), name);
    a->setCheckable(true);
    return a;
}

// Stores each entry's number as item data, where currentData() finds it. It appends without
// clearing, so a prompt added beforehand keeps index 0.
void floridaFill(QComboBox* box, const std::vector<FloridaEntry>& entries)
{
    for (const FloridaEntry& e : entries)
        box->addItem(e.text, e.number);
}

// The list counterpart: passing the list to the item's constructor adds the item to it, and the
// number is kept under Qt::UserRole for refreshCode() and addMappings().
void floridaFill(QListWidget* list, const std::vector<FloridaEntry>& entries)
{
    for (const FloridaEntry& e : entries) {
        auto* item = new QListWidgetItem(e.text, list);
        item->setData(Qt::UserRole, e.number);
    }
}
} // namespace

frmSpecialReportsFL::frmSpecialReportsFL(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsFL"));
    setWindowTitle(QStringLiteral("Special - State of Florida"));

    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("&Options")), "mnuOptions");
    mnuDisp = floridaTick(mnuOptions, QStringLiteral("Display Category/Class Mappings"), "mnuDisp");
    mnuRewrite =
        floridaTick(mnuOptions, QStringLiteral("Write Type 81 Records (Trouble Shooting)"), "mnuRewrite");
    mnu82 = floridaTick(mnuOptions, QStringLiteral("Write Type 82 Records (Trouble Shooting)"), "mnu82");
    mnuReports = named(bar->addMenu(QStringLiteral("&Reports")), "mnuReports");
    QMenu* sales = mnuReports->addMenu(QStringLiteral("Customer Reported Sales"));
    mnuCSum = named(sales->addAction(QStringLiteral("Summary")), "mnuCSum");
    mnuCDet = named(sales->addAction(QStringLiteral("Detail")), "mnuCDet");
    QMenu* dups = mnuReports->addMenu(QStringLiteral("Customer License Duplicates"));
    mnuCLsum = named(dups->addAction(QStringLiteral("Summary")), "mnuCLsum");
    mnuCLDet = named(dups->addAction(QStringLiteral("Detail")), "mnuCLDet");
    mnuUtilities = named(bar->addMenu(QStringLiteral("&Utilities")), "mnuUtilities");
    mnuCombine =
        named(mnuUtilities->addAction(QStringLiteral("Combine Duplicate License Sales (Item Tracking)")),
              "mnuCombine");

    SSTab1 = named(new QTabWidget(this), "SSTab1");

    // "Create Report FIle"
    auto* page1 = new QWidget;
    Frame1 = named(new QGroupBox(QStringLiteral("Tobacco Reporting"), page1), "Frame1");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text2 = named(new QLineEdit(Frame1), "Text2");
    for (QLineEdit* e : {Text1, Text2}) {
        // Ten characters hold a date as load() writes it, MM/dd/yyyy.
        e->setMaxLength(10);
        e->setMaximumWidth(110);
    }
    Combo4 = named(new QComboBox(Frame1), "Combo4");
    Label2 = named(new QLabel(QStringLiteral("PRESET"), Frame1), "Label2");
    Label2->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    Label2->hide();
    Frame4 = named(new QGroupBox(QStringLiteral("File Location"), Frame1), "Frame4");
    m_dirs = new QFileSystemModel(this);
    // Lists folders only, without the "." and ".." entries.
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirs->setRootPath(QStringLiteral("/"));
    Dir1 = named(new QTreeView(Frame4), "Dir1");
    Dir1->setModel(m_dirs);
    // Column 0 is the name; the size, type and date columns after it are hidden.
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);
    Dir1->setMinimumHeight(140);
    Label3 = named(new QLabel(Frame4), "Label3");
    Label3->hide();
    auto* f4 = new QVBoxLayout(Frame4);
    f4->addWidget(Dir1);
    f4->addWidget(Label3);
    Frame3 = named(new QGroupBox(page1), "Frame3");
    Text3 = named(new QLineEdit(Frame3), "Text3");
    Text3->setMaxLength(12);
    Option1 = named(new QRadioButton(QStringLiteral("Sales Tax #"), Frame3), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Cigt License #"), Frame3), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Other License # / EIN"), Frame3), "Option3");
    Option1->setChecked(true);
    auto* f3 = new QGridLayout(Frame3);
    f3->addWidget(new QLabel(QStringLiteral("File Prefix:"), Frame3), 0, 0);
    f3->addWidget(Text3, 0, 1);
    f3->addWidget(Option1, 1, 0, 1, 2);
    f3->addWidget(Option2, 2, 0, 1, 2);
    f3->addWidget(Option3, 3, 0, 1, 2);
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(new QLabel(QStringLiteral("Starting Date:"), Frame1), 0, 0);
    f1->addWidget(Text1, 0, 1);
    f1->addWidget(new QLabel(QStringLiteral("Ending Date:"), Frame1), 1, 0);
    f1->addWidget(Text2, 1, 1);
    f1->addWidget(new QLabel(QStringLiteral("State Tax Code:"), Frame1), 2, 0);
    f1->addWidget(Combo4, 2, 1);
    f1->addWidget(Label2, 2, 2);
    f1->addWidget(Frame4, 3, 0, 1, 3);
    Label11 = named(new QLabel(page1), "Label11");
    Label10 = named(new QLabel(page1), "Label10");
    Label5 = named(new QLabel(page1), "Label5");
    // Hidden until a run reports something; the callbacks in createFile() show them.
    for (QLabel* l : {Label11, Label10, Label5})
        l->hide();
    auto* p1 = new QGridLayout(page1);
    p1->addWidget(Frame1, 0, 0, 4, 1);
    p1->addWidget(Frame3, 0, 1);
    p1->addWidget(Label11, 1, 1);
    p1->addWidget(Label10, 2, 1);
    p1->addWidget(Label5, 3, 1);
    SSTab1->addTab(page1, QStringLiteral("Create Report FIle"));

    // "Filer Information"
    auto* page2 = new QWidget;
    Frame5 = named(new QGroupBox(page2), "Frame5");
    Text4 = named(new QLineEdit(Frame5), "Text4");
    Text4->setMaxLength(9);
    Text5 = named(new QLineEdit(Frame5), "Text5");
    Text5->setMaxLength(10);
    auto* f5 = new QFormLayout(Frame5);
    f5->addRow(QStringLiteral("Company Identifier (FEIN):"), Text4);
    f5->addRow(QStringLiteral("License/Permit Number:"), Text5);
    (new QVBoxLayout(page2))->addWidget(Frame5);
    SSTab1->addTab(page2, QStringLiteral("Filer Information"));

    // "Product Definitions"
    auto* page3 = new QWidget;
    Frame6 = named(new QGroupBox(page3), "Frame6");
    Combo1 = named(new QComboBox(Frame6), "Combo1");
    Option4 = named(new QRadioButton(QStringLiteral("Sales Categories"), Frame6), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("Price Classes"), Frame6), "Option5");
    Option4->setChecked(true);
    Command1 = named(new QPushButton(QStringLiteral("&Refresh"), Frame6), "Command1");
    Command4 = named(new QPushButton(QStringLiteral("&Print"), Frame6), "Command4");
    auto* f6 = new QHBoxLayout(Frame6);
    f6->addWidget(Combo1, 1);
    f6->addWidget(Option4);
    f6->addWidget(Option5);
    f6->addWidget(Command1);
    f6->addWidget(Command4);
    Frame9 = named(new QGroupBox(QStringLiteral("Select Category"), page3), "Frame9");
    List2 = named(new QListWidget(Frame9), "List2");
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    (new QVBoxLayout(Frame9))->addWidget(List2);
    Frame8 = named(new QGroupBox(QStringLiteral("Select Price Class"), page3), "Frame8");
    List1 = named(new QListWidget(Frame8), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    (new QVBoxLayout(Frame8))->addWidget(List1);
    Frame8->hide();
    Frame7 = named(new QGroupBox(QStringLiteral("Assigned"), page3), "Frame7");
    List3 = named(new QListWidget(Frame7), "List3");
    (new QVBoxLayout(Frame7))->addWidget(List3);
    Command5 = named(new QPushButton(QStringLiteral("&Add"), page3), "Command5");
    // Stays off until a product code has been picked or refreshed.
    Command5->setEnabled(false);
    Command6 = named(new QPushButton(QStringLiteral("&Delete"), page3), "Command6");
    auto* p3 = new QGridLayout(page3);
    p3->addWidget(Frame6, 0, 0, 1, 3);
    p3->addWidget(Frame9, 1, 0);
    // Frame8 shares grid cell (1, 0) with Frame9. Only one of them is visible at a time: Frame8
    // starts hidden to match Option4 being checked, and the two option handlers swap them.
    p3->addWidget(Frame8, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(Command5);
    middle->addWidget(Command6);
    middle->addStretch();
    p3->addLayout(middle, 1, 1);
    p3->addWidget(Frame7, 1, 2);
    SSTab1->addTab(page3, QStringLiteral("Product Definitions"));

    Command3 = named(new QPushButton(QStringLiteral("&Create File"), this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(SSTab1);
    layout->addLayout(common::buttonRow({Command3, Command2}));

    Interaction& ui = session.interaction();
    // Wraps a handler so that its exceptions end in trapErrors instead of escaping into Qt's event
    // loop. The body is captured by copy because the connection outlives this constructor.
    const auto trapped = [this](auto body) {
        return [this, body] { trapErrors(m_session.interaction(), body); };
    };
    // activated fires only on a choice by the user, so load() can fill this box and set its index
    // without running the handler.
    connect(Combo1, &QComboBox::activated, this, trapped([this] {
                if (chosenCode() == 0) return;
                refreshCode();
                Command5->setEnabled(true);
            }));
    connect(Command1, &QPushButton::clicked, this, trapped([this] {
                if (chosenCode() == 0) return;
                refreshCode();
                Command5->setEnabled(true);
            }));
    // The two kinds have separate assignments, so a switch swaps the source list and also rereads
    // List3.
    connect(Option4, &QRadioButton::clicked, this, trapped([this] {
                Frame9->show();
                Frame8->hide();
                refreshCode();
            }));
    connect(Option5, &QRadioButton::clicked, this, trapped([this] {
                Frame8->show();
                Frame9->hide();
                refreshCode();
            }));
    connect(Command5, &QPushButton::clicked, this, trapped([this] { addMappings(); }));
    connect(Command6, &QPushButton::clicked, this, trapped([this] { deleteMapping(); }));
    connect(Command3, &QPushButton::clicked, this, trapped([this] { createFile(); }));
    connect(Command4, &QPushButton::clicked, this, trapped([this] { printList(FloridaList::Codes, false); }));
    connect(mnuCSum, &QAction::triggered, this, trapped([this] { printList(FloridaList::Customers, true); }));
    connect(mnuCDet, &QAction::triggered, this,
            trapped([this] { printList(FloridaList::Customers, false); }));
    connect(mnuCLsum, &QAction::triggered, this,
            trapped([this] { printList(FloridaList::Duplicates, true); }));
    connect(mnuCLDet, &QAction::triggered, this,
            trapped([this] { printList(FloridaList::Duplicates, false); }));
    connect(mnuCombine, &QAction::triggered, this, trapped([this] {
                // The path is read when the action is triggered, by which time load() has set it.
                FLA_Combine combine(m_session, DBFILE_FL, this);
                m_session.interaction().exec(combine);
            }));
    // editingFinished comes on Enter or when the field loses focus, even if nothing was typed, so
    // saveFiler() compares before it writes.
    for (QLineEdit* e : {Text4, Text5})
        connect(e, &QLineEdit::editingFinished, this, trapped([this] { saveFiler(); }));
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);

    // Comes last because load() touches widgets from all three tabs.
    trapErrors(ui, [this] { load(); });
}

// Defined here and not in the header, where db::Database is only declared: destroying the
// unique_ptr needs the complete type.
frmSpecialReportsFL::~frmSpecialReportsFL() = default;

void frmSpecialReportsFL::load()
{
    const Settings& s = m_session.settings;
    List3->clear();
    // Falls back to the plain path in the data folder when no side path is found, so DBFILE_FL is
    // filled in either way and the message below can name it.
    DBFILE_FL = common::sideDatabasePath(s.dataFolder, floridaFileName())
                    .value_or(files::withSlash(s.dataFolder) + floridaFileName());
    if (!db::Database::exists(DBFILE_FL)) {
        m_session.interaction().message(
            QStringLiteral("Florida State Tobacco Reporting Database not found\r\n\r\n") + DBFILE_FL,
            QStringLiteral("File Not Found"));
        // With tabs 1 and 2 disabled the user cannot reach Add and Delete, whose handlers use
        // m_florida without a null test. Returning here also leaves the boxes and lists unfilled.
        Frame1->setEnabled(false);
        SSTab1->setTabEnabled(1, false);
        SSTab1->setTabEnabled(2, false);
        Command3->setEnabled(false);
        return;
    }
    m_florida = db::Database::open(DBFILE_FL);

    // Takes the first word, cut to the 12 characters Text3 accepts: "Intercontinental Sales" gives
    // "Intercontine". The cut comes before special characters are removed, so those count towards
    // the 12 and the result can be shorter.
    QString prefix = s.distributorName.section(QLatin1Char(' '), 0, 0).left(12);
    Text3->setText(removeSpecialCharacters(prefix));
    db::Database& main = m_session.mainDb();
    // The -1 is never sent: createFile() takes a tax code only from an index above 0.
    Combo4->addItem(QStringLiteral("All Tax Codes"), -1);
    floridaFill(Combo4, floridaTaxCodes(main));
    Combo4->setCurrentIndex(0);
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text1->setText(today);
    Text2->setText(today);
    // With a stored report id the box is locked on index 0, so the request carries no tax code
    // picked here.
    if (!s.specialReportId.isEmpty()) {
        Label2->show();
        Combo4->setEnabled(false);
    }
    setOutputFolder(QDir::currentPath());
    // A stored path replaces the tree on screen only; outputFolder() still answers from the hidden
    // tree.
    if (!s.specialReportPath.isEmpty()) {
        Dir1->hide();
        Label3->setText(s.specialReportPath);
        Label3->show();
    }
    // A stored identifier longer than the state's file takes is shown whole, never cut, so that the
    // run refuses it and nothing cut is saved back.
    const FloridaFiler filer = readFloridaFiler(*m_florida);
    // The limits must be raised before the texts are set, since QLineEdit cuts a text to its
    // maximum length. A stored identifier of 11 characters makes the limit 11, while one of 6
    // leaves it at 9.
    Text4->setMaxLength(std::max(9, static_cast<int>(filer.fein.size())));
    Text5->setMaxLength(std::max(10, static_cast<int>(filer.license.size())));
    Text4->setText(filer.fein);
    Text5->setText(filer.license);
    // The prompt carries 0, the same value chosenCode() gives for no choice.
    Combo1->addItem(QStringLiteral("Select Product Code"), 0);
    floridaFill(Combo1, floridaProductCodes(*m_florida));
    Combo1->setCurrentIndex(0);
    // Price classes and categories come from the main database; the Florida database holds only
    // their assignments to product codes.
    floridaFill(List1, floridaPriceClasses(main));
    floridaFill(List2, floridaSalesCategories(main));
}

QString frmSpecialReportsFL::outputFolder() const
{
    // Goes by the tree's current row; with no current row the result is an empty string.
    return m_dirs->filePath(Dir1->currentIndex());
}

void frmSpecialReportsFL::setOutputFolder(const QString& folder)
{
    // A path the model cannot find gives an invalid index, which leaves the tree with no current
    // folder.
    const QModelIndex index = m_dirs->index(folder);
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
}

int frmSpecialReportsFL::chosenCode() const
{
    // Covers both the prompt at index 0 and the empty box at -1; callers take 0 as no product
    // code.
    return Combo1->currentIndex() <= 0 ? 0 : Combo1->currentData().toInt();
}

FloridaMapping frmSpecialReportsFL::mappingKind() const
{
    // The two buttons share a parent and so exclude each other, which makes testing one of them
    // enough.
    return Option5->isChecked() ? FloridaMapping::PriceClass : FloridaMapping::SalesCategory;
}

void frmSpecialReportsFL::refreshCode()
{
    // Cleared before the null test, so without a database the list ends up empty.
    List3->clear();
    if (!m_florida) return;
    const FloridaMapping kind = mappingKind();
    const bool category = kind == FloridaMapping::SalesCategory;
    QListWidget* source = category ? List2 : List1;
    for (const int n : floridaAssigned(*m_florida, chosenCode(), kind)) {
        // A fallback text for a number the source list does not hold: category 7 shows as "07: "
        // and price class 7 as "007: ". If the loop below finds the number, the entry's full text
        // replaces it.
        QString text = common::zeroPadLeft(n, category ? 2 : 3) + QStringLiteral(": ");
        for (int i = 0; i < source->count(); ++i)
            if (source->item(i)->data(Qt::UserRole).toInt() == n) text = source->item(i)->text();
        auto* item = new QListWidgetItem(text, List3);
        // deleteMapping() needs the number, which the text alone would not give it reliably.
        item->setData(Qt::UserRole, n);
    }
}

void frmSpecialReportsFL::addMappings()
{
    Interaction& ui = m_session.interaction();
    // Add stays enabled after a first choice, even when the user goes back to the prompt, so the
    // code has to be tested again here.
    const int code = chosenCode();
    // A mapping to no product code would only hide the category's sales from the file.
    if (code == 0) {
        ui.message(QStringLiteral("Select a product code first."), QStringLiteral("Select"));
        return;
    }
    const FloridaMapping kind = mappingKind();
    QListWidget* list = kind == FloridaMapping::SalesCategory ? List2 : List1;
    // Each selected entry is tried on its own. One that is already assigned brings up a message
    // naming its product code, and the loop goes on with the rest, so part of a selection can be
    // added.
    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->isSelected()) continue;
        if (const auto there =
                addFloridaMapping(*m_florida, code, kind, list->item(i)->data(Qt::UserRole).toInt()))
            ui.message(floridaAssignedText(kind), QStringLiteral("Assigned to Product Code: ") + *there);
    }
    // One reread after the loop covers all the additions.
    refreshCode();
}

void frmSpecialReportsFL::deleteMapping()
{
    QListWidgetItem* item = List3->currentItem();
    // An item can be current without being selected, so both are tested. After refreshCode() has
    // emptied and refilled the list there may be no current item at all.
    if (!item || !item->isSelected()) {
        m_session.interaction().message(QStringLiteral("Select an entry to delete."),
                                        QStringLiteral("Select"));
        return;
    }
    // The row is identified by product code, kind and number together; the first two come from the
    // controls, not from the item.
    deleteFloridaMapping(*m_florida, chosenCode(), mappingKind(), item->data(Qt::UserRole).toInt());
    refreshCode();
}

void frmSpecialReportsFL::saveFiler()
{
    // Null when the database was not found; there is then nowhere to save to.
    if (!m_florida) return;
    const FloridaFiler typed{Text4->text(), Text5->text()};
    // Compared with a fresh read, so leaving a field unchanged writes nothing.
    const FloridaFiler stored = readFloridaFiler(*m_florida);
    if (typed.fein != stored.fein || typed.license != stored.license) saveFloridaFiler(*m_florida, typed);
}

void frmSpecialReportsFL::createFile()
{
    // Saved first, so the database holds the same identifiers as the request built below.
    saveFiler();
    FloridaRequest request;
    request.startText = Text1->text();
    request.endText = Text2->text();
    request.fein = Text4->text();
    request.license = Text5->text();
    request.prefix = Text3->text();
    request.folder = outputFolder();
    // Index 0 stands for all tax codes and leaves request.taxCode at its default.
    if (Combo4->currentIndex() > 0) request.taxCode = Combo4->currentData().toInt();
    request.showMappings = mnuDisp->isChecked();
    request.write81 = mnuRewrite->isChecked();
    request.write82 = mnu82->isChecked();
    FloridaStatus status;
    // Makes a callback bound to one label. It captures the pointer by value, so it stays valid
    // after this helper returns. repaint() draws at once; the run holds the GUI thread, so an
    // ordinary update would wait until it had finished.
    const auto label = [](QLabel* l) {
        return [l](const QString& text) {
            l->setText(text);
            l->show();
            l->repaint();
        };
    };
    status.phase = label(Label11);
    status.month = label(Label10);
    status.customer = label(Label5);
    std::vector<FloridaEntry> codes;
    // Starts at 1 to leave out the prompt: a box with three entries passes on two product codes.
    for (int i = 1; i < Combo1->count(); ++i)
        codes.push_back({Combo1->itemText(i), Combo1->itemData(i).toInt()});
    m_last = runFloridaReport(m_session, DBFILE_FL, request, codes, status);
    // After a written file the phase and customer labels go away and the month label stays.
    // Otherwise all three keep their last text, which shows how far the run came.
    if (m_last.written) {
        Label5->hide();
        Label11->hide();
    }
}

void frmSpecialReportsFL::printList(FloridaList list, bool summary)
{
    // The range of the last file is asked for at each print and not taken from m_last, so printing
    // does not depend on a run in this window.
    printFloridaList(m_session, DBFILE_FL, list, summary, floridaLastFileRange());
}

} // namespace kx::filings
