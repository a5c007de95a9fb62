/*
 * Lists inventory items beside their history figures and can set the inventory values from that
 * history. The option buttons choose between the items that differ and all items, and choosing one
 * reloads the grid. From a single highlighted row the receipts window opens, a second dialog that
 * loads its rows while it is being built. The update takes its work from the database and not from
 * the highlighted rows, reports progress through a label and reloads the grid before and after.
 */
#include "maintenance/ui/validationInv.h"

#include "common/ui/dialog_support.h"
#include "maintenance/table_grid.h"
#include "maintenance/validation_fix.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kx::maintenance
{

namespace
{
const QString kFixTitle = QStringLiteral("Fix Descrepancies (Update From Inventory History");

QTableView* readOnlyGrid(QWidget* parent, TableGridModel* model)
{
    auto* grid = named(new QTableView(parent), "DBGrid1");
    grid->setModel(model);
    // Selecting whole rows matters to viewReceipts, because selectedRows only returns rows in
    // which all columns are selected.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setMinimumSize(720, 300);
    return grid;
}
} // namespace

validationInv::validationInv(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("validationInv"));
    setWindowTitle(QStringLiteral("Validation Fix - Inventory"));
    Option1 = named(new QRadioButton(QStringLiteral("Descrepancies"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("All Items"), this), "Option2");
    Option1->setChecked(true);
    Command2 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("View Receipts"), this), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Set Values From IH"), this), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    Label1 = named(new QLabel(QStringLiteral("Status:"), this), "Label1");
    m_grid = new TableGridModel(session.mainDb(), this);
    // These are column positions, so they depend on the order of the captions and of the query's
    // columns. Moving a column there means changing them here.
    m_grid->setCurrencyColumns({6, 7});
    DBGrid1 = readOnlyGrid(this, m_grid);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* options = new QHBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label1);
    layout->addLayout(common::buttonRow({Command2, Command3, Command4, Command1}));

    Interaction& ui = session.interaction();
    // The clicked signal comes only from the button that was pressed. With toggled, one change of
    // option would load twice, once for the button going off and once for the one going on.
    // Setting Option1 in the constructor does not emit it either, so the grid is not loaded on
    // opening.
    for (QRadioButton* o : {Option1, Option2})
        connect(o, &QRadioButton::clicked, this, [this, &ui] { trapErrors(ui, [this] { loadItems(); }); });
    connect(Command2, &QPushButton::clicked, this, [this, &ui] { trapErrors(ui, [this] { loadItems(); }); });
    connect(Command3, &QPushButton::clicked, this, [this, &ui] { trapErrors(ui, [this] { viewReceipts(); }); });
    connect(Command4, &QPushButton::clicked, this, [this, &ui] { trapErrors(ui, [this] { setFromHistory(); }); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void validationInv::loadItems()
{
    DBGrid1->hide();
    m_grid->loadQuery(historyCaptions(), historyRowsSql(Option1->isChecked()), {});
    DBGrid1->show();
}

void validationInv::viewReceipts()
{
    const QModelIndexList rows = DBGrid1->selectionModel()->selectedRows();
    // The grid allows several rows to be highlighted, so none and two or more are both turned
    // away. Past this point rows.first() is valid.
    if (rows.size() != 1) {
        m_session.interaction().message(
            QStringLiteral("Please highlight one (and only one) item to view PO Receipts Log"),
            QStringLiteral("View PO Receipts"));
        return;
    }
    const db::Row row = m_grid->row(rows.first().row());
    // An item value that cannot be read as a number becomes 0. The window lives on the stack and
    // is destroyed when this method returns, before its parent, so Qt does not delete it a second
    // time.
    validationInvPO log(m_session, value::toLong(row.value(QStringLiteral("Item")), 0),
                        value::toText(row.value(QStringLiteral("Description"))), this);
    m_session.interaction().exec(log);
}

void validationInv::setFromHistory()
{
    Interaction& ui = m_session.interaction();
    // The update is accepted only while the grid is limited to the items that differ, so that the
    // user has the affected list in view.
    if (!Option1->isChecked()) {
        ui.message(QStringLiteral("Select 'Descrepancies' option before updating values."), kFixTitle);
        return;
    }
    if (ui.message(QStringLiteral("OK to update inventory record(s) ?"), kFixTitle, Buttons::OkCancel, Icon::None, Answer::Cancel) != Answer::Ok)
        return;
    // Reading the list again brings the grid up to date before the values are changed.
    loadItems();
    // Every item is named as it goes; the label is drawn a few times a second, the last one at the end.
    QElapsedTimer drawn;
    drawn.start();
    QString last;
    // The item is noted before the time check, so the last one is known even if it was not drawn.
    // With an item every 10 ms, about one in ten reaches the label.
    setValuesFromHistory(m_session.mainDb(), [&](const QString& item) {
        last = item;
        if (drawn.elapsed() < 100) return;
        Label1->setText(item);
        Label1->repaint();
        drawn.restart();
    });
    // If no item was reported, the label keeps its earlier text.
    if (!last.isEmpty()) Label1->setText(last);
    ui.message(QStringLiteral("Process complete."), kFixTitle);
    loadItems();
}

validationInvPO::validationInvPO(Session& session, long item, const QString& description, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("validationInvPO"));
    setWindowTitle(QStringLiteral("PO Receipts Log"));
    Label3 = named(new QLabel(QStringLiteral("Item: ") + QString::number(item) + QStringLiteral("  ") + description,
                              this),
                   "Label3");
    m_grid = new TableGridModel(session.mainDb(), this);
    DBGrid1 = readOnlyGrid(this, m_grid);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(common::buttonRow({Command1}));
    // Loading in the constructor means that an error comes up inside viewReceipts, under its
    // trapErrors, and the window is then never shown. The item number is bound as a parameter and
    // not written into the SQL.
    m_grid->load(QStringLiteral("PO_Receipts_Confirm"), receiptRowsSql(), {{QStringLiteral(":item"), qlonglong(item)}});
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace kx::maintenance
