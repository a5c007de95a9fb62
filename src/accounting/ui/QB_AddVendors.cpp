/*
 * Lists vendors by their QuickBooks assignment and adds the selected ones to QuickBooks.
 * refreshData() fills the grid for the chosen view and empties the selection; selectionChanged()
 * then keeps m_selection in the order in which rows were chosen, which a Qt selection does not
 * promise. addSelected() sends that list through a channel and reloads the grid. The flag
 * m_filling keeps the grid's own changes during a reload out of the selection list.
 */
#include "accounting/ui/QB_AddVendors.h"

#include "accounting/ui/GL_XML_Display.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

QB_AddVendors::QB_AddVendors(Session& session, QWidget* parent, qbxml::ProcessorFactory processors)
    : QDialog(parent), m_session(session), m_processors(std::move(processors))
{
    setObjectName(QStringLiteral("QB_AddVendors"));
    setWindowTitle(QStringLiteral("QB - Add Selected Vendors"));
    menuBar = named(new QMenuBar(this), "menuBar");
    mnuView = menuBar->addMenu(QStringLiteral("Options"))->addAction(QStringLiteral("View XML Before Processing"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuView->setCheckable(true);

    DBGrid1 = named(new QTableWidget(0, 3), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Vendor"), QStringLiteral("Name"), QStringLiteral("QB Name")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    // Cells stay read-only because selectionChanged() reads the vendor number back from the first
    // column; an edited cell would select a different vendor.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* view = new QGroupBox(QStringLiteral("View "));
    Option1 = named(new QRadioButton(QStringLiteral("Unassigned")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Assigned")), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("All")), "Option3");
    auto* options = new QHBoxLayout(view);
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        options->addWidget(o);
        connect(o, &QRadioButton::clicked, this, &QB_AddVendors::refreshData);
    }
    // setChecked() does not emit clicked, so this loads nothing. The first load is the explicit
    // refreshData() at the end of the constructor.
    Option1->setChecked(true);
    Command1 = named(new QPushButton(QStringLiteral("Add Selected Vendors")), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("Select All")), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Clear All")), "Command4");
    Command2 = named(new QPushButton(QStringLiteral("Exit")), "Command2");
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(menuBar);
    top->addWidget(DBGrid1);
    top->addWidget(view);
    top->addLayout(common::buttonRow({Command1, Command3, Command4, Command2}));
    resize(620, 480);

    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QB_AddVendors::selectionChanged);
    connect(Command3, &QPushButton::clicked, this, &QB_AddVendors::selectAll);
    connect(Command4, &QPushButton::clicked, this, [this] { DBGrid1->clearSelection(); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { addSelected(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    trapErrors(m_session.interaction(), [this] { refreshData(); });
}

void QB_AddVendors::refreshData()
{
    const VendorView view = Option2->isChecked()   ? VendorView::Assigned
                            : Option3->isChecked() ? VendorView::All
                                                   : VendorView::Unassigned;
    // The rows are read before the grid is touched, so if the query throws, the old list and its
    // selection are still in place.
    const auto rows = vendorsOfView(m_session.mainDb(), view);
    // Clearing the selection and changing the row count can emit selectionChanged while cells are
    // missing or outdated. The flag makes that handler return at once, so m_selection has to be
    // cleared here as well.
    m_filling = true;
    DBGrid1->clearSelection();
    m_selection.clear();
    DBGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < DBGrid1->rowCount(); ++i) {
        const db::Row& r = rows[size_t(i)];
        // The order of the fields matches the column headers, with the vendor number first, where
        // selectionChanged() looks for it.
        const char* const fields[] = {"Primary_Vendor", "V_Description", "QB_Name"};
        for (int c = 0; c < 3; ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(value::toText(r.value(QString::fromLatin1(fields[c])))));
    }
    m_filling = false;
}

// Merges the grid's current selection into the remembered order. With 12, 7, 30 remembered and 5,
// 7, 30 now selected, the first loop keeps 7, 30 and the second appends 5, giving 7, 30, 5. A
// number that occurs in two selected rows is entered once.
void QB_AddVendors::selectionChanged()
{
    if (m_filling) return;
    // Rows keep the place in which they joined the selection; a row let go leaves it.
    QList<int> now;
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        now << DBGrid1->item(index.row(), 0)->text().toInt();
    QList<int> kept;
    for (const int n : std::as_const(m_selection))
        if (now.contains(n)) kept << n;
    for (const int n : std::as_const(now))
        if (!kept.contains(n)) kept << n;
    m_selection = kept;
}

// Reloads the view first, then selects row by row. Each step passes through selectionChanged(), so
// the remembered order becomes that of the grid, from top to bottom.
void QB_AddVendors::selectAll()
{
    refreshData();
    DBGrid1->clearSelection();
    m_selection.clear();
    QItemSelectionModel* model = DBGrid1->selectionModel();
    for (int i = 0; i < DBGrid1->rowCount(); ++i)
        model->select(DBGrid1->model()->index(i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Nothing is sent without a selection and a Yes. The channel is made anew for each run, so it
// follows the current state of the XML menu item.
void QB_AddVendors::addSelected()
{
    Interaction& ui = m_session.interaction();
    if (m_selection.isEmpty()) {
        ui.message(QStringLiteral("No Vendors Have Been Selected"), QStringLiteral("No Selections"));
        return;
    }
    if (ui.message(QStringLiteral("OK to Add Selected Vendors to QB File ?"), QStringLiteral("Confirm Add Vendor"),
                   Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    db::Database& db = m_session.mainDb();
    // With Sends, the XML view is for looking: its Cancel does not hold a vendor back.
    QbChannel channel = windowChannel(m_session, this, m_processors, addVendorsVariant(), mnuView->isChecked(),
                                      ViewCancel::Sends);
    // The run works on its own copy, independent of m_selection, which the reload below empties.
    const QList<int> selected = m_selection;
    const int added = addVendorsQB(db, ui, channel, selected);
    // Reloading also drops the selection, so another click on the add button does not send the
    // same vendors again.
    refreshData();
    ui.message(QStringLiteral("QB Vendors Added = ") + QString::number(added), QStringLiteral("QB VENDOR ADD"));
}

} // namespace kx::accounting
