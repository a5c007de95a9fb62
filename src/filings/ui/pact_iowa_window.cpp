/*
 * Builds the Iowa filing dialog, fills it with defaults and presets, and turns its controls into
 * one request for createIowaFile. A period or year entered by the user rewrites the two date
 * boxes, and run() reads only those boxes, so the dates on screen are the ones filed. The run
 * state is loaded in the constructor and kept across runs, and the last outcome is kept for
 * lastRun(). List positions carry meaning throughout: the period, the return and the tax code are
 * all taken from the selected index.
 */
#include "filings/ui/pact_iowa_window.h"

#include "filings/state_file_format.h"
#include "common/ui/dialog_support.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kx::filings
{

frmSpecialReports_PACT_IA::frmSpecialReports_PACT_IA(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReports_PACT_IA"));
    setWindowTitle(QStringLiteral("PACT REPORTING - State of Iowa"));
    const Settings& s = session.settings;
    db::Database& main = session.mainDb();

    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("&Options")), "mnuOptions");
    mnuEdit = named(mnuOptions->addAction(QStringLiteral("&Edit Additional Fields")), "mnuEdit");

    Frame1 = named(new QGroupBox(QStringLiteral("JENKINS ACT / PACT Tobacco Reporting"), this), "Frame1");
    const auto label = [this](const char* text, const char* name) {
        return named(new QLabel(QString::fromLatin1(text), Frame1), name);
    };
    Label7 = label("Reporting pact::Period:", "Label7");
    Combo7 = named(new QComboBox(Frame1), "Combo7");
    // The position in this list is what periodChosen() hands to iowaPeriodDates, so the two must
    // agree on the order.
    Combo7->addItems(reportingPeriods());
    Label8 = label("Year:", "Label8");
    Text6 =
        named(new QLineEdit(QString::number(pact::iowaDefaultYear(QDate::currentDate())), Frame1), "Text6");
    Text6->setMaximumWidth(60);
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text1 = named(new QLineEdit(today, Frame1), "Text1");
    Label9 = label("thru", "Label9");
    Text2 = named(new QLineEdit(today, Frame1), "Text2");
    // Read-only stops typing but not setText(), so a chosen period or year can still fill the
    // boxes while they are locked.
    for (QLineEdit* box : {Text1, Text2}) {
        box->setMaxLength(10);
        box->setReadOnly(true);
    }
    Label10 = label("Return:", "Label10");
    Combo1 = named(new QComboBox(Frame1), "Combo1");
    // Goes into the request as an index: 0 is the prompt, 1 the cigarette return and 2 the tobacco
    // return.
    Combo1->addItems({QStringLiteral("Select A Return"), QStringLiteral("Cigarette Return"),
                      QStringLiteral("Tobacco Return")});
    Option4 = named(new QRadioButton(QStringLiteral("Original"), Frame1), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("Amended"), Frame1), "Option5");
    Option4->setChecked(true);
    Label11 = label("State Tax Code:", "Label11");
    Combo4 = named(new QComboBox(Frame1), "Combo4");
    // The list is filled in the order of m_taxCodes, and run() looks the code up by the selected
    // position. Sorting or filtering one without the other would file under the wrong code.
    m_taxCodes = pact::iowaTaxCodeEntries(main);
    for (const common::CodeEntry& e : m_taxCodes)
        Combo4->addItem(e.text);
    Label2 = label("PRESET", "Label2");
    Label2->hide();
    Frame4 = named(new QGroupBox(QStringLiteral("File Location"), Frame1), "Frame4");
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The model reads no folders until a root path is set. The empty path leaves the tree open to
    // the whole file system.
    m_folders->setRootPath(QString());
    Dir1 = named(new QTreeView(Frame4), "Dir1");
    Dir1->setModel(m_folders);
    // Column 0 holds the folder name; the others, such as size and date, are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->header()->hide();
    Dir1->setCurrentIndex(m_folders->index(QDir::currentPath()));
    Dir1->setMinimumHeight(120);
    Label3 = named(new QLabel(QStringLiteral("PRESET"), Frame4), "Label3");
    Label3->hide();
    auto* folderBox = new QVBoxLayout(Frame4);
    folderBox->addWidget(Dir1);
    folderBox->addWidget(Label3);
    Label12 = label("File Prefix:", "Label12");
    Text3 = named(new QLineEdit(pact::iowaDefaultPrefix(s.distributorName), Frame1), "Text3");
    Text3->setMaxLength(12);
    Label13 = label("Filing Occurence:", "Label13");
    Text4 = named(new QLineEdit(QStringLiteral("01"), Frame1), "Text4");
    Text4->setMaxLength(2);
    Label14 = label("Revision Number:", "Label14");
    Text5 = named(new QLineEdit(QStringLiteral("1"), Frame1), "Text5");
    Text5->setMaxLength(1);
    // Disabled until "Edit Additional Fields" is chosen, but run() sends their texts either way,
    // so an untouched window files occurrence "01" and revision "1".
    for (QLineEdit* box : {Text4, Text5}) {
        box->setEnabled(false);
        box->setMaximumWidth(40);
    }
    Label15 = label("Transmission Type:", "Label15");
    Combo2 = named(new QComboBox(Frame1), "Combo2");
    Combo2->addItems(
        {QStringLiteral("D = Compact Disk"), QStringLiteral("H = HTTP"), QStringLiteral("M = Modem")});
    // Position 1 is HTTP, which stands unless the stored transmission type matches another entry
    // below.
    Combo2->setCurrentIndex(1);
    Label5 = named(new QLabel(QStringLiteral("Status"), this), "Label5");
    Label5->hide();
    Command3 = named(new QPushButton(QStringLiteral("&Create File"), this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label7, 0, 0);
    grid->addWidget(Combo7, 0, 1);
    grid->addWidget(Label8, 0, 2);
    grid->addWidget(Text6, 0, 3);
    auto* dates = new QHBoxLayout;
    dates->addWidget(Text1);
    dates->addWidget(Label9);
    dates->addWidget(Text2);
    grid->addLayout(dates, 1, 1, 1, 3);
    grid->addWidget(Label10, 2, 0);
    grid->addWidget(Combo1, 2, 1);
    grid->addWidget(Option4, 2, 2);
    grid->addWidget(Option5, 2, 3);
    grid->addWidget(Label11, 3, 0);
    grid->addWidget(Combo4, 3, 1);
    grid->addWidget(Label2, 3, 2);
    grid->addWidget(Frame4, 4, 0, 1, 4);
    grid->addWidget(Label12, 5, 0);
    grid->addWidget(Text3, 5, 1);
    grid->addWidget(Label13, 6, 0);
    grid->addWidget(Text4, 6, 1);
    grid->addWidget(Label14, 7, 0);
    grid->addWidget(Text5, 7, 1);
    grid->addWidget(Label15, 8, 0);
    grid->addWidget(Combo2, 8, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(Frame1);
    layout->addWidget(Label5);
    layout->addLayout(common::buttonRow({Command3, Command2}));

    // The presets.
    pact::loadOtherTaxNames(main, m_state);
    m_state.dist = pact::loadDistrib(main, s, false);
    // Matches on the first letter, case-sensitively: a stored type beginning with "M" selects "M =
    // Modem" at position 2. The empty test matters because every entry starts with an empty
    // string, so a blank type would otherwise select the first entry.
    for (int i = 0; i < Combo2->count(); ++i)
        if (!m_state.dist.transmissionType.isEmpty() &&
            Combo2->itemText(i).startsWith(m_state.dist.transmissionType.left(1))) {
            Combo2->setCurrentIndex(i);
            break;
        }
    // With a preset id the list is locked where filling it left it, at its first entry or at none.
    // run() then puts no tax code into the request.
    if (!s.specialReportId.isEmpty()) {
        Label2->show();
        Combo4->setEnabled(false);
    }
    if (!s.specialReportPath.isEmpty()) {
        Dir1->hide();
        Label3->setText(s.specialReportPath);
        Label3->show();
    }
    // Must be set before a click can reach run(), which dereferences the optional without testing
    // it.
    m_status.emplace(Label5);

    // activated fires for a choice by the user, even of the entry already selected, so picking the
    // same period again recomputes the dates after an edit.
    connect(Combo7, &QComboBox::activated, this, &frmSpecialReports_PACT_IA::periodChosen);
    // Fires on Enter or when the box loses the focus, not at each keystroke, so a half-typed year
    // is not evaluated.
    connect(Text6, &QLineEdit::editingFinished, this,
            [this] { trapErrors(m_session.interaction(), [this] { yearLeft(); }); });
    // Nothing locks the boxes again, so they stay open to editing until the window closes.
    connect(mnuEdit, &QAction::triggered, this, [this] {
        Text4->setEnabled(true);
        Text5->setEnabled(true);
        Text1->setReadOnly(false);
        Text2->setReadOnly(false);
    });
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { run(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// Falls back to the working directory when the tree has no current entry, so the request gets a
// folder even then.
QString frmSpecialReports_PACT_IA::chosenFolder() const
{
    const QModelIndex at = Dir1->currentIndex();
    return at.isValid() ? m_folders->filePath(at) : QDir::currentPath();
}

// Combines the selected position with the year in Text6. When iowaPeriodDates yields nothing, both
// date boxes keep their texts; otherwise both are replaced together.
void frmSpecialReports_PACT_IA::periodChosen(int entry)
{
    if (const auto dates = pact::iowaPeriodDates(entry, Text6->text())) {
        Text1->setText(dates->first);
        Text2->setText(dates->second);
    }
}

// Passes the present dates along with the new year, so the result can build on the period already
// shown. Without a result the boxes stay as they are.
void frmSpecialReports_PACT_IA::yearLeft()
{
    if (const auto dates =
            pact::iowaYearDates(m_session.interaction(), Text1->text(), Text2->text(), Text6->text())) {
        Text1->setText(dates->first);
        Text2->setText(dates->second);
    }
}

void frmSpecialReports_PACT_IA::run()
{
    pact::IowaRequest request;
    request.startText = Text1->text();
    request.endText = Text2->text();
    request.returnEntry = Combo1->currentIndex();
    request.original = Option4->isChecked();
    request.occurrence = Text4->text();
    request.revision = Text5->text();
    request.prefix = Text3->text();
    request.folder = chosenFolder();
    const int taxEntry = Combo4->currentIndex();
    // Position 0 and the -1 of an empty list both leave the request's default code. Position 3
    // takes m_taxCodes[3], with no offset, because the list and the vector start together.
    if (taxEntry > 0) request.taxCode = static_cast<int>(m_taxCodes[static_cast<std::size_t>(taxEntry)].code);
    // Replaces the previous outcome, so lastRun() tells of the latest run that returned; if the
    // call throws, the older outcome remains.
    m_last = pact::createIowaFile(m_session, m_state, request, m_status->text());
    // A rejected date is numbered by its box, 1 for the start and 2 for the end; other values
    // leave the focus alone.
    if (m_last.badBox == 1) Text1->setFocus();
    if (m_last.badBox == 2) Text2->setFocus();
    // Warnings are listed only after files were written; a run that ended any other way shows none
    // from here.
    if (m_last.end == pact::RunEnd::Written) pact::listNotes(m_session, m_state.warnings);
}

} // namespace kx::filings
