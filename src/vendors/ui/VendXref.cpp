/*
 * Edits an item's alternate vendors in a grid where a changed cell is written to the database at
 * once, with no separate save step. Grid line r shows m_rows[r], and one extra line at the end
 * takes a new row; store, rowAt and the Delete key all tell the two apart by comparing the line
 * with m_rows.size(). Edits and the vendor lookup both reach store through cellChanged, while
 * m_filling keeps the code's own cell writes from being stored.
 */
#include "vendors/ui/VendXref.h"

#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "vendors/ui/VendSel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::vendors
{

namespace
{
QTableWidgetItem* cell(const QString& text, bool editable)
{
    auto* c = new QTableWidgetItem(text);
    if (!editable) c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}
} // namespace

VendXref::VendXref(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("VendXref"));
    setWindowTitle(QStringLiteral("Alternate Vendor Cross Reference for: ") + m_input.description);
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = named(new QTableWidget(0, 6, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Item #"), QStringLiteral("Vendor #"),
                                        QStringLiteral("Vendor Name"), QStringLiteral("Vendor Item #"),
                                        QStringLiteral("Cost  "), QStringLiteral("Pack  ")});
    DBGrid1->setColumnHidden(Item, true);
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1);
    auto* buttons = new QHBoxLayout;
    cmdVendLook = named(new QPushButton(QStringLiteral("Lookup Vendor"), this), "cmdVendLook");
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    buttons->addWidget(cmdVendLook);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &VendXref::cellChanged);
    connect(cmdVendLook, &QPushButton::clicked, this, &VendXref::lookupVendor);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    reload();
}

// Rebuilds the whole grid from the database. If the query throws, the assignment does not happen,
// so the grid is redrawn from the rows already held.
void VendXref::reload()
{
    // setItem emits cellChanged, which is already connected when the constructor calls this;
    // without the flag, filling the grid would write rows back.
    m_filling = true;
    trapErrors(m_session.interaction(), [this] { m_rows = itemXrefRows(m_session.mainDb(), m_input.item); });
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()) + 1); // the last line adds a row
    // The loop runs one past the stored rows: with 3 rows the grid has 4 lines, and r = 3 gets
    // blank cells.
    for (int r = 0; r <= static_cast<int>(m_rows.size()); ++r) {
        const bool stored = r < static_cast<int>(m_rows.size());
        const XrefRow x = stored ? m_rows[static_cast<size_t>(r)] : XrefRow{};
        DBGrid1->setItem(r, Item, cell(QString::number(m_input.item), false));
        DBGrid1->setItem(r, VendorNum, cell(stored ? QString::number(x.vendor) : QString(), true));
        DBGrid1->setItem(r, VendorName, cell(x.vendorName, false));
        DBGrid1->setItem(r, VendorItem, cell(x.vendorItem, true));
        DBGrid1->setItem(r, BaseCost, cell(stored ? value::numberText(x.cost) : QString(), true));
        DBGrid1->setItem(r, Pack, cell(stored ? QString::number(x.pack) : QString(), true));
    }
    m_filling = false;
}

XrefRow VendXref::rowAt(int row) const
{
    // Starting from the held row keeps what the grid does not show, above all the id; the adding
    // line starts from an empty XrefRow.
    XrefRow x = row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(row)] : XrefRow{};
    auto text = [&](int column) {
        return DBGrid1->item(row, column) ? DBGrid1->item(row, column)->text().trimmed() : QString();
    };
    x.item = m_input.item;
    x.vendor = value::toLong(text(VendorNum), 0);
    x.vendorItem = text(VendorItem);
    // Text that gives no number, such as an emptied cell, is stored as a cost of 0.
    x.cost = value::toNumber(text(BaseCost)).value_or(0);
    x.pack = value::toLong(text(Pack), 0);
    return x;
}

// Writes one grid line: an update for a stored row, an insert for the adding line. m_rows changes
// only after the database call returns, so a call that throws leaves it as it was.
void VendXref::store(int row)
{
    trapErrors(m_session.interaction(), [&] {
        XrefRow x = rowAt(row);
        if (row < static_cast<int>(m_rows.size())) {
            saveXrefRow(m_session.mainDb(), x);
            m_rows[static_cast<size_t>(row)] = x;
            return;
        }
        // The adding line becomes a stored row of the item, and a new adding line follows it.
        x.id = addXrefRow(m_session.mainDb(), x);
        // From here on this line counts as stored, so the next edit in it updates the row under
        // its new id instead of adding another.
        m_rows.push_back(x);
        m_filling = true;
        const int last = DBGrid1->rowCount();
        DBGrid1->insertRow(last);
        DBGrid1->setItem(last, Item, cell(QString::number(m_input.item), false));
        for (const int c : {VendorNum, VendorItem, BaseCost, Pack})
            DBGrid1->setItem(last, c, cell(QString(), true));
        DBGrid1->setItem(last, VendorName, cell(QString(), false));
        m_filling = false;
    });
}

void VendXref::cellChanged(int row, int column)
{
    if (m_filling || column == VendorName || column == Item) return;
    store(row);
}

void VendXref::lookupVendor()
{
    const auto chosen = VendSel::run(m_session, this);
    if (!chosen) return;
    // Without a current row the number goes into the adding line, so it ends up in a stored row.
    const int row = DBGrid1->currentRow() >= 0 ? DBGrid1->currentRow() : DBGrid1->rowCount() - 1;
    DBGrid1->item(row, VendorNum)->setText(QString::number(*chosen)); // stored through cellChanged
    // A changed vendor number does not touch the name cell; reading the rows again brings in the
    // name that belongs to it.
    reload();
}

bool VendXref::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int row = DBGrid1->currentRow();
        // The adding line has no entry in m_rows, so Delete does nothing there.
        if (row >= 0 && row < static_cast<int>(m_rows.size()))
            trapErrors(m_session.interaction(), [&] {
                deleteXrefRow(m_session.mainDb(), m_rows[static_cast<size_t>(row)].id);
                reload();
            });
        // Delete is consumed even when no row was removed, so the table never handles it itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::vendors
