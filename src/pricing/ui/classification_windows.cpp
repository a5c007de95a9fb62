/*
 * Edits small classification tables directly in a grid. ClassificationGrid does the work: reload()
 * fills the cells and tags them with their row's key, a finished edit arrives in cellChanged(), is
 * checked and stored, and the grid is then read again, so the screen follows the database. The
 * four windows derived from it choose the table, the order and whether rows may be added, and lay
 * out the widgets the base constructor has already created and filled. PriceClass adds a choice of
 * order, state exclusions and more reports.
 */
#include "pricing/ui/classification_windows.h"

#include "common/session_report.h"
#include "common/typed_numbers.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/ui/after_edit.h"
#include "platform/ui/cell_text_limit.h"
#include "platform/ui/trap_errors.h"
#include "pricing/ui/exclusion_windows.h"
#include "session/session.h"

#include <algorithm>

#include <QAbstractItemDelegate>
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

namespace
{
// A null becomes an empty cell, and floating-point values go through numberText() instead of
// QVariant's own conversion.
QString cellText(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return value::numberText(v.toDouble());
    return v.toString();
}
} // namespace

// The table description is kept as a reference, so it must outlive the window. The base fills the
// grid before a derived constructor runs, which is why that constructor only has to place DBGrid1
// and Command1 in a layout.
ClassificationGrid::ClassificationGrid(Session& session, const GridTable& table, QString orderBy,
                                       bool addAndDelete, QWidget* parent)
    : QDialog(parent), m_session(session), m_table(table), m_orderBy(std::move(orderBy)),
      m_addAndDelete(addAndDelete)
{
    DBGrid1 = named(new QTableWidget(0, static_cast<int>(table.columns.size())), "DBGrid1");
    QStringList captions;
    for (const GridColumn& c : table.columns)
        captions << (c.rate ? c.caption + QLatin1Char('\n') + common::rateHint() : c.caption);
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->installEventFilter(this);
    Command1 = named(new QPushButton(QStringLiteral("&OK")), "Command1");
    // No button answers Enter: in the grid it finishes the cell and moves on.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    std::map<int, int> sizes;
    // If the sizes cannot be read, the map stays empty and the window opens all the same.
    trapErrors(m_session.interaction(), [&] { sizes = gridTextSizes(m_session.mainDb(), m_table); });
    limitCellText(*DBGrid1, sizes);
    // While a cell is being typed in, its editor has the keyboard and the grid's event filter does
    // not see Enter, so the end of the edit is caught here. The hint tells Enter apart from Tab,
    // which the view handles itself. The connection is to the delegate in place now; one installed
    // later would not be heard.
    connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Enter in a cell being typed: stored, then on to the next cell once the grid has redrawn.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    QTimer::singleShot(0, this, [this] { moveToNextCell(); });
            });
    connect(DBGrid1, &QTableWidget::cellChanged, this, &ClassificationGrid::cellChanged);
    reload(m_orderBy);
    // Each column at least as wide as its caption, so no caption is cut.
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        DBGrid1->setColumnWidth(
            c, std::max(DBGrid1->columnWidth(c), DBGrid1->horizontalHeader()->sectionSizeHint(c)));
}

void ClassificationGrid::moveToNextCell()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    // Without a current cell both numbers are -1. In a grid of three rows and two columns, row 0
    // column 1 leads to row 1 column 0, and row 2 column 1 stays where it is.
    if (row < 0 || column < 0) return;
    if (column + 1 < DBGrid1->columnCount()) DBGrid1->setCurrentCell(row, column + 1);
    else if (row + 1 < DBGrid1->rowCount()) DBGrid1->setCurrentCell(row + 1, 0);
}

// The order is remembered so that the reloads after an edit or a deletion keep the one last
// chosen. If reading fails, the grid is left with no stored rows.
void ClassificationGrid::reload(const QString& orderBy)
{
    m_orderBy = orderBy;
    std::vector<QVariantList> rows;
    trapErrors(m_session.interaction(), [&] { rows = gridRows(m_session.mainDb(), m_table, m_orderBy); });
    // Putting items into the table emits cellChanged. The flag makes the handler ignore those
    // signals; without it, filling the grid would write to the database and start another reload.
    m_filling = true;
    DBGrid1->clearContents();
    // With adding allowed there is one row more than the table holds: five terms give six rows,
    // the last one blank.
    DBGrid1->setRowCount(static_cast<int>(rows.size()) + (m_addAndDelete ? 1 : 0));
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        for (int c = 0; c < DBGrid1->columnCount(); ++c) {
            const bool stored = r < static_cast<int>(rows.size());
            auto* cell =
                new QTableWidgetItem(stored ? cellText(rows[static_cast<size_t>(r)].value(c)) : QString());
            // The key is kept apart from the visible text, so the record can still be found after
            // its first column has been typed over. A cell without a key belongs to the blank last
            // row, and the other methods recognise it by that.
            if (stored) cell->setData(Qt::UserRole, rows[static_cast<size_t>(r)].value(0)); // the row's key
            if (m_table.columns[static_cast<size_t>(c)].locked)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, cell);
        }
    m_filling = false;
}

void ClassificationGrid::cellChanged(int row, int column)
{
    if (m_filling) return;
    QTableWidgetItem* cell = DBGrid1->item(row, column);
    const QVariant key = cell->data(Qt::UserRole);
    const GridColumn& c = m_table.columns[static_cast<size_t>(column)];
    // The empty last row: a row is added once it has its name.
    if (!key.isValid() && (column != 0 || cell->text().trimmed().isEmpty())) return;
    Interaction& ui = m_session.interaction();
    // Only edits of stored rows are checked here; a new row goes straight to addInvoiceTerms(),
    // and an error from it is shown by the handler below.
    if (const auto refused = key.isValid() ? gridCellRefusal(m_table, c.field, cell->text()) : std::nullopt) {
        // The message is handed to afterEdit() instead of being opened inside the grid's change
        // signal. The text is copied into the callback because the local one is gone when this
        // method returns; the error below is copied for the same reason.
        afterEdit(this,
                  [&ui, text = *refused] { ui.message(text, QStringLiteral("Invalid Entry"), Buttons::Ok); });
    } else {
        trapErrors(
            ui,
            [&] {
                if (!key.isValid())
                    addInvoiceTerms(m_session.mainDb(), cell->text(), DBGrid1->item(row, 1)->text());
                else
                    setGridCell(m_session.mainDb(), m_table, key, c.field, cell->text());
            },
            [this, &ui](const Error& e) { afterEdit(this, [&ui, e] { showErrorBox(ui, e); }); });
    }
    // The grid shows what the table holds.
    reload(m_orderBy);
    // The cursor returns to the same position, not necessarily the same record, as an added or
    // renamed row may have sorted elsewhere. The row is capped in case the table has become
    // shorter.
    DBGrid1->setCurrentCell(std::min(row, DBGrid1->rowCount() - 1), column);
}

bool ClassificationGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Returning true keeps Enter from travelling on to the dialog. This covers a cell that is
        // selected but not being edited.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            moveToNextCell();
            return true;
        }
    }
    if (watched == DBGrid1 && m_addAndDelete && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // The keys are collected before anything is deleted. The blank last row has none and is
        // skipped, even when it is selected.
        QStringList keys;
        for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
            if (const QVariant k = DBGrid1->item(i.row(), 0)->data(Qt::UserRole); k.isValid())
                keys << k.toString();
        // An error ends the loop, so the keys after it are not tried. The reload that follows
        // shows which rows remain.
        trapErrors(m_session.interaction(), [&] {
            for (const QString& k : keys)
                deleteInvoiceTerms(m_session.mainDb(), k);
        });
        reload(m_orderBy);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void ClassificationGrid::printList(const QString& file, const QStringList& sortFields)
{
    report::ReportControl control = common::reportControl(m_session);
    // The position in the list is the sort level: the first field leads and the next ones break
    // ties. An empty list sets no sort field.
    for (int i = 0; i < sortFields.size(); ++i)
        control.setSortField(i, sortFields[i]);
    control.setReportFileName(files::withSlash(m_session.settings.dataFolder) + file);
    // Errors are caught here and not by trapErrors(), because printing has its own error box.
    try {
        control.run();
    } catch (const Error& e) {
        report::showPrintError(m_session.interaction(), e.number(), {},
                               QStringLiteral("An error occurred during printing"));
    }
}

SalesCat::SalesCat(Session& session, QWidget* parent)
    : ClassificationGrid(session, salesCategoryGrid(), QStringLiteral("sales_category"), false, parent)
{
    setObjectName(QStringLiteral("SalesCat"));
    setWindowTitle(QStringLiteral("Sales Categories"));
    DBGrid1->verticalHeader()->hide();
    Command2 = named(new QPushButton(QStringLiteral("&Print List")), "Command2");
    Command2->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, [this] { printList(QStringLiteral("Cat_List.rpt")); });
    auto* top = new QVBoxLayout(this);
    top->addWidget(DBGrid1);
    top->addLayout(common::buttonRow({Command2, Command1}));
    resize(480, 420);
}

// This is the one window that allows adding and deleting. The base calls addInvoiceTerms() and
// deleteInvoiceTerms() for that whatever table it was given, so passing true for another table
// would change the invoice terms instead.
InvTerms::InvTerms(Session& session, QWidget* parent)
    : ClassificationGrid(session, invoiceTermsGrid(), QStringLiteral("terms"), true, parent)
{
    setObjectName(QStringLiteral("InvTerms"));
    setWindowTitle(QStringLiteral("Invoice Terms"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(DBGrid1);
    top->addLayout(common::buttonRow({Command1}));
    resize(420, 360);
}

CigTotals::CigTotals(Session& session, QWidget* parent)
    : ClassificationGrid(session, cigTotalsGrid(), QStringLiteral("cig_number"), false, parent)
{
    setObjectName(QStringLiteral("CigTotals"));
    setWindowTitle(QStringLiteral("Invoice Cigarette Totals"));
    // The grid's own captions are hidden, and the two labels above it take their place.
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->hide();
    auto* top = new QVBoxLayout(this);
    auto* labels = new QHBoxLayout;
    labels->addWidget(new QLabel(QStringLiteral("Number")));
    labels->addWidget(new QLabel(QStringLiteral("Description")), 1);
    top->addLayout(labels);
    top->addWidget(DBGrid1);
    top->addLayout(common::buttonRow({Command1}));
    resize(420, 360);
}

PriceClass::PriceClass(Session& session, QWidget* parent)
    : ClassificationGrid(session, priceClassGrid(), QStringLiteral("price_class"), false, parent)
{
    setObjectName(QStringLiteral("PriceClass"));
    setWindowTitle(QStringLiteral("Price Classes"));
    // openExclusions() works on one class, so no more than one row can be selected.
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Command1->setText(QStringLiteral("Exit"));
    Command2 = named(new QPushButton(QStringLiteral("&Print List")), "Command2");
    Command2->setAutoDefault(false);
    Option1 = named(new QRadioButton(QStringLiteral("Price Class")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Description")), "Option2");
    // This matches the order given to the base constructor, so the grid is already sorted as the
    // button says and needs no second load.
    Option1->setChecked(true);
    Label1 =
        named(new QLabel(QStringLiteral(
                  "Reserved words for formulas:  COST, PRICE, PACK, NET, W (weight * rate / casecount)")),
              "Label1");
    menuBar = named(new QMenuBar(this), "menuBar");
    QMenu* options = menuBar->addMenu(QStringLiteral("Options"));
    mnuExclude = named(options->addAction(QStringLiteral("State Exclusions")), "mnuExclude");
    mnuXP = named(options->addAction(QStringLiteral("Print Exclusions by Price Class")), "mnuXP");
    mnuXS = named(options->addAction(QStringLiteral("Print Exclusions by State")), "mnuXS");

    auto* top = new QVBoxLayout(this);
    top->setMenuBar(menuBar);
    auto* sort = new QGroupBox(QStringLiteral("Sort By"));
    auto* sortLayout = new QHBoxLayout(sort);
    sortLayout->addWidget(Option1);
    sortLayout->addWidget(Option2);
    top->addWidget(sort);
    top->addWidget(DBGrid1);
    top->addWidget(Label1);
    top->addLayout(common::buttonRow({Command2, Command1}));
    resize(900, 500);

    // The clicked signal fires once per press, where toggled would fire for both buttons and load
    // twice. Pressing the button already chosen reads the rows again.
    connect(Option1, &QRadioButton::clicked, this, &PriceClass::loadPcat);
    connect(Option2, &QRadioButton::clicked, this, &PriceClass::loadPcat);
    // The order of the printed list follows the radio buttons at the moment of printing, with the
    // same fields as loadPcat().
    connect(Command2, &QPushButton::clicked, this, [this] {
        printList(QStringLiteral("Class_List.rpt"),
                  Option1->isChecked() ? QStringList{QStringLiteral("+{price_classes.price_class}")}
                                       : QStringList{QStringLiteral("+{price_classes.class_desc}"),
                                                     QStringLiteral("+{price_classes.price_class}")});
    });
    connect(mnuExclude, &QAction::triggered, this, &PriceClass::openExclusions);
    connect(mnuXP, &QAction::triggered, this,
            [this] { printList(QStringLiteral("priceclass_exclusions_state.rpt")); });
    connect(mnuXS, &QAction::triggered, this,
            [this] { printList(QStringLiteral("priceclass_exclusions_state2.rpt")); });
}

void PriceClass::openExclusions()
{
    const QModelIndexList selected = DBGrid1->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        m_session.interaction().message(QStringLiteral("Please select a Price Class"), QStringLiteral("No Selection"),
                                        Buttons::Ok);
        return;
    }
    const int row = selected.front().row();
    // The class number comes from the stored key, not from the cell's text, and falls back to 0 if
    // it cannot be converted.
    PriceClassExclusions_State window(
        m_session,
        {value::toLong(DBGrid1->item(row, 0)->data(Qt::UserRole), 0), DBGrid1->item(row, 1)->text()}, this);
    m_session.interaction().exec(window);
}

// Descriptions may repeat, so the class number is the second field: two classes with the same
// description appear in number order.
void PriceClass::loadPcat()
{
    reload(Option1->isChecked() ? QStringLiteral("price_class") : QStringLiteral("class_desc, price_class"));
}

} // namespace kx::pricing
