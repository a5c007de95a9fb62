/*
 * Shows the dialog in which stock is entered in full and broken units, as on-hand or counted
 * quantities, or only viewed. Items are loaded from the main database into a work database, read
 * from there into m_rows and drawn in the grid, one grid row per entry of m_rows. An edited
 * quantity goes at once into its row and the work database, and processing posts from the work
 * database to the main one. The m_loading flag keeps the grid's own filling from being taken for
 * entries. Every way of closing wired here passes through leave().
 */
#include "stock/ui/I_QAdjust2U.h"

#include "common/ui/dialog_support.h"
#include "common/work_database.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"
#include "session/settings.h"
#include "stock/ui/count_windows.h"
#include "stock/ui/report_windows.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::stock
{

// The widgets are built first, then the signals are connected, and only then is the work database
// opened and the grid filled. A failure in that last step is reported and leaves a dialog that
// still opens, with Process disabled.
I_QAdjust2U::I_QAdjust2U(Session& session, const CountOptions& options,
                         const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_options(options), m_registry(registry)
{
    setObjectName(QStringLiteral("I_QAdjust2U"));
    setWindowTitle(QStringLiteral("Quick Inventory Adjustments"));
    const Settings& s = session.settings;
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    mnuMainMenu = named(file->addAction(QStringLiteral("&Main Menu")), "mnuMainMenu");
    QMenu* opts = bar->addMenu(QStringLiteral("&Options"));
    mnuZero = named(opts->addAction(QStringLiteral("Set Inventory Levels to &Zero")), "mnuZero");
    mnuTransfer =
        named(opts->addAction(QStringLiteral("&Transfer Counted to On-Hand Inventory")), "mnuTransfer");
    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    const auto entry = [reports](const char* caption, const char* name) {
        return named(reports->addAction(QString::fromLatin1(caption)), name);
    };
    mnuException = entry("Counted/Onhand Exception Report", "mnuException");
    mnuValuation = entry("Inventory Valuation", "mnuValuation");
    mnuSpotCheck = entry("Inventory 'Spot Check' Worksheet", "mnuSpotCheck");
    mnuLastQuarter = entry("Last Quarter Ending Inventory", "mnuLastQuarter");
    mnuShelf = entry("Warehouse Shelf Labels", "mnuShelf");
    mnuRollback = entry("Inventory Rollback Report (Saved Inventory)", "mnuRollback");
    mnuTransfer->setEnabled(s.zeroInventoryCount);
    mnuRollback->setEnabled(s.invHistoryDbPresent);
    outer->setMenuBar(bar);

    lblHeading = named(new QLabel(this), "lblHeading");
    lblHeading->setText(options.mode == CountMode::OnHand    ? QStringLiteral("Entering On-Hand Inventory")
                        : options.mode == CountMode::Counted ? QStringLiteral("Entering Counted Inventory")
                                                             : QStringLiteral("View Mode Only"));
    outer->addWidget(lblHeading);
    auto* stamps = new QFormLayout;
    stamps->addRow(QStringLiteral("Date Received"), named(new QLabel(options.dateText, this), "lblDate"));
    stamps->addRow(QStringLiteral("PO# or other Reference Number"),
                   named(new QLabel(options.reference, this), "lblReference"));
    outer->addLayout(stamps);
    auto* headings = new QHBoxLayout;
    headings->addWidget(new QLabel(QStringLiteral("ON HAND"), this));
    headings->addWidget(new QLabel(QStringLiteral("Enter QTY"), this));
    outer->addLayout(headings);

    // With two locations the same pairs of columns, on hand and entered, are headed Pick and BS
    // instead of full and broken units. Only the headings change here; the fields behind the
    // columns stay the same.
    const bool twoLocations = s.twoLocationInventory;
    const QString full = twoLocations ? QStringLiteral("Pick") : QString();
    const QString broken = twoLocations ? QStringLiteral("BS") : QString();
    DBGrid1 = named(new QTableWidget(0, ColumnCount, this), "DBGrid1");
    // The labels follow the order of the column constants, as do the texts in showRows. A new
    // column has to be put at the same place in all three, or values will stand under the wrong
    // heading.
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Item #  "), QStringLiteral("UPC Number  "), QStringLiteral("Description"),
         QStringLiteral("Size"), QStringLiteral("Case  "), QStringLiteral("Counted  "),
         QStringLiteral("Pack "), twoLocations ? full : QStringLiteral(" Full"),
         twoLocations ? broken : QStringLiteral("Units"), QStringLiteral("Pending"),
         twoLocations ? full : QStringLiteral("Full "), twoLocations ? broken : QStringLiteral("Units "),
         QStringLiteral("Section"), QStringLiteral("Location")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(900, 360);
    DBGrid1->setColumnWidth(ColDescription, 220);
    // The UPC column is hidden but still filled, so the positions of the columns after it do not
    // depend on what is shown.
    DBGrid1->setColumnHidden(ColUpc, true);
    // Counted mode shows the counted stock in place of the pack; view mode shows both.
    DBGrid1->setColumnHidden(ColCounted, options.mode == CountMode::OnHand);
    DBGrid1->setColumnHidden(ColPack, options.mode == CountMode::Counted);
    // View mode therefore shows the full units on hand without the broken ones.
    DBGrid1->setColumnHidden(ColUnitsOnHand, options.mode == CountMode::View);
    outer->addWidget(DBGrid1);
    // The entries are always full and broken units: the choice of cases means nothing here.
    fraUnits = named(new QGroupBox(QStringLiteral("Enter Quantities As:"), this), "fraUnits");
    fraUnits->hide();

    cmdProcess = named(new QPushButton(QStringLiteral("&Process Quantities Entered"), this), "cmdProcess");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel and Return to Main Menu"), this), "cmdCancel");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one. Typing a quantity and pressing Enter must not start the posting.
    for (QPushButton* b : {cmdProcess, cmdCancel})
        b->setAutoDefault(false);
    outer->addLayout(common::buttonRow({cmdProcess, cmdCancel}));

    connect(DBGrid1, &QTableWidget::itemChanged, this, &I_QAdjust2U::cellChanged);
    connect(cmdProcess, &QPushButton::clicked, this, [this] { process(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { leave(); });
    connect(mnuMainMenu, &QAction::triggered, this, [this] { leave(); });
    connect(mnuZero, &QAction::triggered, this, [this] {
        // Full units, broken units and counted stock go together here.
        zeroInv window(m_session, true, true, m_registry, this);
        window.Check1->hide();
        // The window's result is not looked at: the grid is read again whether or not anything was
        // set to zero.
        m_session.interaction().exec(window);
        trapErrors(m_session.interaction(), [this] { rebuild(); });
    });
    connect(mnuTransfer, &QAction::triggered, this, [this] {
        // The transfer gets the date and reference this dialog was opened with, the same ones
        // process() posts under.
        xferInv window(m_session, m_options.date, m_options.reference, m_registry, this);
        m_session.interaction().exec(window);
        trapErrors(m_session.interaction(), [this] { rebuild(); });
    });
    wireCountReports(this, m_session, m_registry,
                     {{mnuException, CountReport::Exceptions},
                      {mnuValuation, CountReport::Valuation},
                      {mnuSpotCheck, CountReport::SpotCheck},
                      {mnuLastQuarter, CountReport::LastQuarter},
                      {mnuShelf, CountReport::ShelfLabels}},
                     true);
    connect(mnuRollback, &QAction::triggered, this, [this] {
        i_rollback window(m_session,
                          m_session.settings.twoLocationInventory ? QStringLiteral("2LOC") : QString(), this);
        m_session.interaction().exec(window);
    });

    // trapErrors gives false when the work database could not be opened or the first fill failed.
    const bool filled = trapErrors(session.interaction(), [this] {
        m_work = common::openWorkDatabase(m_session);
        rebuild();
    });
    // Process needs a successful fill, a mode that takes entries and at least one item.
    cmdProcess->setEnabled(filled && options.mode != CountMode::View && !m_rows.empty());
    if (!m_rows.empty()) {
        DBGrid1->setCurrentCell(0, ColQty);
        DBGrid1->setFocus();
    }
}

I_QAdjust2U::~I_QAdjust2U() = default;

// Reads everything again from the main database, so stock changed by a posting or by one of the
// menu windows shows up. Errors are not caught here; the constructor and the menu handlers wrap
// the call in trapErrors.
void I_QAdjust2U::rebuild()
{
    fillCountGrid(m_session.mainDb(), *m_work, m_options.items);
    m_rows = countRows(*m_work, m_options.sort);
    showRows();
    // Puts the cursor back in the full-unit entry of the row it was on. During the first fill
    // there is no current row, and the constructor sets the cursor afterwards.
    if (DBGrid1->currentRow() >= 0) DBGrid1->setCurrentCell(DBGrid1->currentRow(), ColQty);
}

// Grid row r shows m_rows[r], and cellChanged relies on this to find the item. Sorting the grid by
// itself would break the link; the order has to come from countRows.
void I_QAdjust2U::showRows()
{
    // The earlier value is restored at the end rather than false, so a call made while loading is
    // already under way does not end it early.
    const bool was = m_loading;
    m_loading = true;
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const CountRow& row = m_rows[r];
        const QString texts[ColumnCount] = {QString::number(row.item),
                                            row.upc,
                                            row.description,
                                            row.size,
                                            value::numberText(row.caseCount),
                                            value::numberText(row.counted),
                                            value::numberText(row.pack),
                                            value::numberText(row.onHand),
                                            value::numberText(row.unitsOnHand),
                                            row.pending,
                                            value::numberText(row.qty),
                                            value::numberText(row.qtyUnits),
                                            row.section,
                                            row.location};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Only the two quantity columns keep the editable flag that a new table item has by
            // default.
            if (c != ColQty && c != ColQtyUnits) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table takes ownership of the new item and deletes the one it replaces, so
            // repeated fills leave no old items behind.
            DBGrid1->setItem(r, c, item);
        }
    }
    m_loading = was;
}

// itemChanged is sent for changes made by code as well as by typing, hence the test of m_loading
// before anything is stored.
void I_QAdjust2U::cellChanged(QTableWidgetItem* item)
{
    if (m_loading || (item->column() != ColQty && item->column() != ColQtyUnits)) return;
    const int r = item->row();
    if (r < 0 || r >= static_cast<int>(m_rows.size())) return;
    bool ok = false;
    const QString text = item->text().trimmed();
    const double qty = text.isEmpty() ? 0 : text.toDouble(&ok);
    if (!text.isEmpty() && !ok) return;
    CountRow& row = m_rows[r];
    (item->column() == ColQty ? row.qty : row.qtyUnits) = qty;
    // Both quantities are written together, the one just typed and the other as the row holds it.
    // With 3 full units already entered, typing 5 broken units stores 3 and 5.
    trapErrors(m_session.interaction(),
               [&] { enterUnitQuantities(*m_work, row.item, row.qty, row.qtyUnits); });
}

void I_QAdjust2U::process()
{
    Interaction& ui = m_session.interaction();
    CountPosting posting;
    posting.check = [this, &ui] {
        std::optional<CountRefusal> refusal;
        trapErrors(ui, [&] { refusal = checkUnitCountEntries(*m_work, m_options.mode); });
        if (refusal) ui.message(refusal->text, refusal->title, Buttons::Ok, Icon::Exclamation);
        return !refusal;
    };
    // The entries are taken from the work database, not from the grid, so what is posted is what
    // cellChanged has stored there. They go in under the dialog's mode, date and reference and the
    // signed-on user.
    posting.post = [this] {
        return postUnitCountEntries(m_session.mainDb(), *m_work, m_options.mode, m_options.date,
                                    m_options.reference, m_session.settings.signedOnUserNumber);
    };
    // The same reload as after the menu windows, given to runCountPosting as a step of its own.
    posting.rebuild = [this] { rebuild(); };
    runCountPosting(ui, cmdProcess, cmdCancel, posting);
}

void I_QAdjust2U::leave()
{
    // There is no work database when opening it failed, and so no entries to ask about; the test
    // also keeps the pointer from being used then. The base class is named because this class's
    // reject() calls leave(), and a plain reject() here would go round without end.
    if (countGridMayClose(m_session.interaction(), [this] { return m_work && hasUnitCountEntries(*m_work); }))
        QDialog::reject();
}

// Esc and the title bar's close button arrive here through QDialog, so they put the same question
// about entries as Cancel and the Main Menu entry.
void I_QAdjust2U::reject()
{
    leave();
}

} // namespace kx::stock
