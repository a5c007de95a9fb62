/*
 * Edits stored report definitions in two dialogs, both built on the same two-column grid. A reread
 * copies the stored rows into m_rows and then into the grid, so a grid row number doubles as the
 * index that finds a record's ID. A changed cell is written at once and a deletion goes by ID, and
 * after either the grid is read again, so it shows what is stored, not what was typed. m_filling
 * separates cells filled by the program from cells changed by the user. The first dialog adds
 * through boxes below the grid, the second through an empty last line.
 */
#include "reports/ui/customReports.h"

#include "common/ui/dialog_support.h"
#include "common/ui/grid_delete.h"
#include "platform/ui/escape_key.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kx::reports
{

namespace
{
// Indexed by grid column, as is kGuideFields: a change in column 1 of the first dialog is written
// to Report_Name. The order has to match the headings and the order in which reread() sets the
// items.
const char* const kReportFields[] = {"Report_Title", "Report_Name"};
const char* const kGuideFields[] = {"BG_Description", "BG_ReportName"};
// Type numbers are list positions plus one, so this is the eleventh entry of reportTypeNames();
// inserting a name before it would move the note to another type.
constexpr int kItemTrackingType = 11;

QTableWidget* definitionGrid(QWidget* parent, const QStringList& headings)
{
    auto* grid = named(new QTableWidget(0, 2, parent), "DBGrid1");
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // Room for the caption and a title of some thirty letters; the file name takes the rest.
    const QHeaderView* header = grid->horizontalHeader();
    grid->setColumnWidth(0, std::max(header->fontMetrics().horizontalAdvance(headings.at(0)) + 24,
                                     grid->fontMetrics().averageCharWidth() * 32));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}
} // namespace

// Builds the widgets, connects them and ends with a first refreshData(). The type list then stands
// on its heading entry, so the screen opens with the grid disabled and the add frame hidden.
customReports::customReports(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("customReports"));
    setWindowTitle(customReportsTitle());
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Combo1 = named(new QComboBox(this), "Combo1");
    // Data 0 marks the heading entry, which refreshData() turns into "no type shown"; the real
    // types start at 1.
    Combo1->addItem(QStringLiteral("Select Report Type"), 0);
    for (int i = 0; i < reportTypeNames().size(); ++i)
        Combo1->addItem(reportTypeNames().at(i), i + 1);
    Command2 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command2");
    top->addWidget(new QLabel(QStringLiteral("Report Type:"), this));
    top->addWidget(Combo1, 1);
    top->addWidget(Command2);
    outer->addLayout(top);

    DBGrid1 =
        definitionGrid(this, {QStringLiteral("Report Description"), QStringLiteral("Report File Name")});
    common::onDeleteKey(DBGrid1, [this](const std::set<int>& rows) { removeSelected(rows); });
    outer->addWidget(DBGrid1, 1);

    Frame3 = named(new QGroupBox(this), "Frame3");
    auto* entry = new QGridLayout(Frame3);
    Text1 = named(new QLineEdit(Frame3), "Text1");
    Text2 = named(new QLineEdit(Frame3), "Text2");
    Text1->setMaxLength(50);
    Text2->setMaxLength(50);
    Command3 = named(new QPushButton(QStringLiteral("Add"), Frame3), "Command3");
    entry->addWidget(new QLabel(QStringLiteral("Description:"), Frame3), 0, 0);
    entry->addWidget(Text1, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("File Name:"), Frame3), 1, 0);
    entry->addWidget(Text2, 1, 1);
    entry->addWidget(Command3, 1, 2);
    outer->addWidget(Frame3);

    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    outer->addLayout(common::buttonRow({Command1}));
    resize(560, 420);

    connect(Command2, &QPushButton::clicked, this, &customReports::refreshData);
    connect(Command3, &QPushButton::clicked, this, [this] { add(); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { exitAskingWhileUnsaved(*this, m_session.interaction()); });
    // What the add line holds is stored only by its button: Escape asks before it drops it.
    askEscapeWhileUnsaved(*this, m_session.interaction(), {Text1, Text2});
    // itemChanged is also raised when reread() sets items. Without the m_filling test, loading the
    // grid would write the rows straight back and queue another reread.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling) cellChanged(item->row(), item->column());
    });
    refreshData();
}

// Fixes the type for later work: add, delete and reread use m_shownType and not the list, so
// picking another type changes nothing until this runs.
void customReports::refreshData()
{
    const int chosen = Combo1->currentData().toInt();
    m_shownType = chosen > 0 ? chosen : -1;
    reread();
    DBGrid1->setEnabled(m_shownType > 0);
    Frame3->setVisible(m_shownType > 0);
    if (m_shownType == kItemTrackingType)
        m_session.interaction().message(itemTrackingDefinitionNote(),
                                        QStringLiteral("Item Tracking Definition"));
}

// Clears m_rows before the read, so a read that fails leaves an empty grid and not old rows that
// could still be edited.
void customReports::reread()
{
    m_rows.clear();
    trapErrors(m_session.interaction(),
               [this] { m_rows = reportDefinitions(m_session.mainDb(), m_shownType); });
    m_filling = true;
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        DBGrid1->setItem(r, 0, new QTableWidgetItem(m_rows[r].Report_Title));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(m_rows[r].Report_Name));
    }
    m_filling = false;
}

// Both boxes are emptied after a successful add and no other outcome; a refusal puts the focus in
// the box that caused it, so the text can be corrected.
void customReports::add()
{
    switch (addReportDefinition(m_session.mainDb(), m_session.interaction(), m_shownType, Text1->text(),
                                Text2->text())) {
    case DefinitionAdded::Added:
        reread();
        Text1->clear();
        Text2->clear();
        break;
    case DefinitionAdded::DescriptionRefused:
        Text1->setFocus();
        break;
    case DefinitionAdded::FileRefused:
        Text2->setFocus();
        break;
    case DefinitionAdded::Failed:
        break; // told; both boxes keep their text
    }
}

void customReports::cellChanged(int row, int column)
{
    // A row without a record behind it has no ID to write to.
    if (row >= static_cast<int>(m_rows.size())) return;
    const QString typed = DBGrid1->item(row, column)->text();
    trapErrors(m_session.interaction(), [&] {
        setReportDefinitionField(m_session.mainDb(), m_rows[row].Report_ID,
                                 QString::fromLatin1(kReportFields[column]), typed);
    });
    // Queued because reread() replaces the items, and the one that raised the signal is still in
    // use until the handler returns. It also runs after a failed write, which puts the stored text
    // back in the cell.
    QMetaObject::invokeMethod(
        this, [this] { reread(); }, Qt::QueuedConnection);
}

void customReports::removeSelected(const std::set<int>& rows)
{
    if (m_shownType <= 0) return;
    // One trap spans the loop, so a failure ends the deletion at that row and the earlier ones
    // stay deleted. m_rows is not touched until the reread, which keeps the row numbers valid
    // meanwhile.
    trapErrors(m_session.interaction(), [&] {
        for (const int r : rows)
            removeReportDefinition(m_session.mainDb(), m_rows[r].Report_ID);
    });
    reread();
}

// ---- buyer's guide versions

buyersGuideReports::buyersGuideReports(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("buyersGuideReports"));
    setWindowTitle(QStringLiteral("Buyers Guide Report Definitions"));
    auto* outer = new QVBoxLayout(this);
    DBGrid1 =
        definitionGrid(this, {QStringLiteral("Report Description"), QStringLiteral("Report File Name")});
    common::onDeleteKey(DBGrid1, [this](const std::set<int>& rows) { removeSelected(rows); });
    outer->addWidget(DBGrid1, 1);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    outer->addLayout(common::buttonRow({Command1}));
    resize(480, 400);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling) cellChanged(item->row(), item->column());
    });
    reread();
}

// Fills the grid one row longer than m_rows. The extra line gets real empty items because
// cellChanged() reads the text through item(), which is null for a cell never set.
void buyersGuideReports::reread()
{
    m_rows.clear();
    trapErrors(m_session.interaction(), [this] { m_rows = buyersGuideDefinitions(m_session.mainDb()); });
    m_filling = true;
    // The last line is the empty one a new version is typed into.
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()) + 1);
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        DBGrid1->setItem(r, 0, new QTableWidgetItem(m_rows[r].BG_Description));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(m_rows[r].BG_ReportName));
    }
    const int last = static_cast<int>(m_rows.size());
    DBGrid1->setItem(last, 0, new QTableWidgetItem);
    DBGrid1->setItem(last, 1, new QTableWidgetItem);
    m_filling = false;
}

// The row number decides between change and add. With three stored versions, rows 0 to 2 update a
// record, and row 3 adds one holding the typed cell and an empty other field; after the reread the
// grid has five lines.
void buyersGuideReports::cellChanged(int row, int column)
{
    const QString typed = DBGrid1->item(row, column)->text();
    trapErrors(m_session.interaction(), [&] {
        if (row < static_cast<int>(m_rows.size()))
            setBuyersGuideField(m_session.mainDb(), m_rows[row].BG_ID,
                                QString::fromLatin1(kGuideFields[column]), typed);
        else
            addBuyersGuideDefinition(m_session.mainDb(), column == 0 ? typed : QString(),
                                     column == 1 ? typed : QString());
    });
    // Deferred for the same reason as in the first dialog; here it also supplies a fresh empty
    // line after an add.
    QMetaObject::invokeMethod(
        this, [this] { reread(); }, Qt::QueuedConnection);
}

void buyersGuideReports::removeSelected(const std::set<int>& rows)
{
    trapErrors(m_session.interaction(), [&] {
        // The empty last line can be part of the selection but has no record, so it is passed
        // over.
        for (const int r : rows)
            if (r < static_cast<int>(m_rows.size()))
                removeBuyersGuideDefinition(m_session.mainDb(), m_rows[r].BG_ID);
    });
    reread();
}

} // namespace kx::reports
