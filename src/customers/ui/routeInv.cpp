/*
 * Lists route stock per salesperson, lets the user edit the restock level in place and prints two
 * reports for the same choice of salesperson. reLoad is the centre: it reads the rows into m_rows
 * and rebuilds the grid from them, so grid row r always stands for m_rows[r]. An edit finds its
 * record through that match, saves it and reloads.
 */
#include "customers/ui/routeInv.h"

#include "common/session_report.h"
#include "platform/convert.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kx::customers
{

namespace
{
// Row fields in grid column order; the headings set in the constructor and kLevelColumn must
// follow any change here.
constexpr const char* kFields[] = {"Item_Number", "Description", "S_Number",
                                   "OnHand",      "OnHandUnits", "Reorder_Level"};
// Index of Reorder_Level in kFields, the one column left editable.
constexpr int kLevelColumn = 5;
} // namespace

routeInv::routeInv(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("routeInv"));
    setWindowTitle(QStringLiteral("Salesman / Route Inventory Maintenance"));
    auto* outer = new QGridLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* reports = bar->addMenu(QStringLiteral("Reports"));
    mnuListing = named(reports->addAction(QStringLiteral("Inventory Listing")), "mnuListing");
    mnuValuation = named(reports->addAction(QStringLiteral("Inventory Valuation")), "mnuValuation");
    outer->setMenuBar(bar);

    Combo1 = named(new QComboBox(this), "Combo1");
    Option1 = named(new QRadioButton(QStringLiteral("Sort by Saleman"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Sort by Item"), this), "Option2");
    Option1->setChecked(true);
    Command1 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addWidget(Combo1, 0, 0);
    outer->addWidget(Option1, 0, 1);
    outer->addWidget(Option2, 0, 2);
    outer->addWidget(Command1, 0, 3);
    outer->addWidget(Command2, 0, 4);
    DBGrid1 = named(new QTableWidget(0, 6, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Item Number"), QStringLiteral("Description"),
                                        QStringLiteral("Salesman"), QStringLiteral("On Hand (Full)"),
                                        QStringLiteral("On Hand (Units)"), QStringLiteral("Restock Level")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(DBGrid1, 1, 0, 1, 5);
    resize(760, 480);

    // Picking another salesperson in Combo1 does not reread by itself; the choice takes effect at
    // the next reload. The constructor does not load either, so the grid starts without rows.
    connect(Command1, &QPushButton::clicked, this, &routeInv::reLoad);
    connect(Option1, &QRadioButton::clicked, this, &routeInv::reLoad);
    connect(Option2, &QRadioButton::clicked, this, &routeInv::reLoad);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuListing, &QAction::triggered, this,
            [this] { printReport(QStringLiteral("Route_Inventory.rpt")); });
    connect(mnuValuation, &QAction::triggered, this,
            [this] { printReport(QStringLiteral("Route_Inventory_Value.rpt")); });
    // cellChanged also fires when the program sets an item, so m_filling keeps a reload from being
    // taken for user edits, which would save and reload again from within the fill.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_filling) levelEdited(row, column);
    });

    std::vector<SalespersonEntry> entries;
    trapErrors(m_session.interaction(), [&] {
        entries = routeSalespersonEntries(m_session.mainDb(), QStringLiteral("All Salesmen"));
    });
    for (const SalespersonEntry& e : entries)
        Combo1->addItem(e.text, e.number);
    Combo1->setCurrentIndex(0);
}

int routeInv::chosenSalesperson() const
{
    // Entry 0 and no selection (-1, as when the list could not be read) both give 0. Later entries
    // give the number stored as their data.
    return Combo1->currentIndex() <= 0 ? 0 : Combo1->currentData().toInt();
}

void routeInv::reLoad()
{
    // Cleared first, so a failed read leaves an empty grid instead of rows that no longer fit the
    // chosen salesperson or order.
    m_rows.clear();
    trapErrors(m_session.interaction(),
               [&] { m_rows = routeStock(m_session.mainDb(), chosenSalesperson(), Option2->isChecked()); });
    m_filling = true;
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r)
        for (int c = 0; c < 6; ++c) {
            auto* item =
                new QTableWidgetItem(value::toText(m_rows[size_t(r)].value(QLatin1String(kFields[c]))));
            if (c != kLevelColumn) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, item);
        }
    m_filling = false;
}

void routeInv::levelEdited(int row, int column)
{
    // The row is checked against m_rows because it is used as an index into it below.
    if (column != kLevelColumn || row < 0 || row >= static_cast<int>(m_rows.size())) return;
    const QString text = DBGrid1->item(row, column)->text().trimmed();
    if (value::isNumeric(text)) {
        const db::Row& r = m_rows[size_t(row)];
        trapErrors(m_session.interaction(), [&] {
            // The key comes from the stored row, not from the grid text, so the save does not
            // depend on how the cells are formatted.
            saveRestockLevel(m_session.mainDb(), rowValue::whole(r, QStringLiteral("S_Number")),
                             rowValue::whole(r, QStringLiteral("Item_Number")), value::toDouble(text));
        });
    }
    // Runs whether or not anything was saved: text that is not a number, such as "abc", is
    // replaced by the stored level. It also rebuilds m_rows, so no reference to a row may be used
    // after it.
    reLoad();
}

void routeInv::printReport(const QString& name)
{
    // The folder and the name are joined as they are, so dataFolder has to end with its separator.
    const QString file = m_session.settings.dataFolder + name;
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    report::ReportControl control = common::reportControl(m_session);
    control.setReportFileName(file);
    // The report is limited by the current Combo1 entry, even if the grid has not been reloaded
    // since it was picked; the sort buttons play no part.
    control.setSelectionFormula(routeStockSelection(chosenSalesperson()));
    report::runReport(control, [this](const Error& e) {
        m_session.interaction().message(QStringLiteral("An error occurred during printing"),
                                        QStringLiteral("Print Error: ") + QString::number(e.number()));
    });
}

} // namespace kx::customers
