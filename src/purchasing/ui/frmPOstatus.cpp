/*
 * Lists the POs that wait for the daily update, shows the details of the selected one and can set
 * it back to released. Every reload goes through load, which refills m_rows and the list together,
 * so a list row is also the index into m_rows. A reload is followed by selectLast, which leads
 * through showSelectedPO to showRow, where m_current is set. The reset button works on m_current,
 * not on the list's selection.
 */
#include "purchasing/ui/frmPOstatus.h"

#include "common/ui/dialog_support.h"
#include "platform/format.h"
#include "platform/ui/named.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::purchasing
{

frmPOstatus::frmPOstatus(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmPOstatus"));
    setWindowTitle(QStringLiteral("Purchase Order: Change Posted Status"));
    DBList1 = named(new QListWidget(this), "DBList1");
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* form = new QFormLayout(Frame1);
    auto field = [&](QLabel*& label, const char* name, const char* caption) {
        label = named(new QLabel(Frame1), name);
        form->addRow(QString::fromLatin1(caption), label);
    };
    field(Label2, "Label2", "PO Number:");
    field(Label3, "Label3", "Vendor Number:");
    field(Label4, "Label4", "PO Date:");
    field(Label5, "Label5", "Invoice Number:");
    Label6 = named(new QLabel(QStringLiteral("Status:"), Frame1), "Label6");
    Label7 = named(new QLabel(Frame1), "Label7");
    form->addRow(Label6);
    form->addRow(Label7);
    Command3 = named(new QPushButton(QStringLiteral("&Sort by PO Number"), this), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Reset Status to 'Released'"), this), "Command4");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBList1);
    layout->addWidget(Frame1);
    layout->addLayout(common::buttonRow({Command3, Command4, Command2}));
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] { showSelectedPO(); });

    sortOrder();
    Command3->setEnabled(!m_rows.empty());
    selectLast();
    DBList1->setFocus();
}

// Reads the waiting POs in the wanted order and notes that order in sortByOrder, which the sort
// button and the reload after a reset go by.
void frmPOstatus::load(bool byVendor)
{
    sortByOrder = !byVendor;
    m_rows = waitingPOs(m_session.mainDb(), byVendor);
    // m_rows already holds the new rows while the widget still shows the old ones. A row change
    // signalled during the refill would be looked up in the wrong list.
    const QSignalBlocker quiet(DBList1);
    DBList1->clear();
    for (const RecallRow& r : m_rows)
        DBList1->addItem(r.Expr1);
}

void frmPOstatus::sortOrder()
{
    load(false);
    if (!m_rows.empty()) {
        // The caption names the order the next click gives, not the present one.
        Command3->setText(QStringLiteral("&Sort by Vendor"));
    } else {
        Command3->setEnabled(false);
        Command4->setEnabled(false);
    }
}

void frmPOstatus::sortCust()
{
    load(true);
    Command3->setText(QStringLiteral("&Sort by PO Number"));
}

void frmPOstatus::selectLast()
{
    if (m_rows.empty()) {
        // Zero means no PO is selected, and Command4_Click then does nothing.
        m_current = 0;
        Command3->setEnabled(false);
        Command4->setEnabled(false);
        Frame1->hide();
        return;
    }
    // Rows count from 0, so with 5 POs row 4 is selected.
    DBList1->setCurrentRow(int(m_rows.size()) - 1);
    // Called directly as well, since currentRowChanged is sent only when the row really changes.
    // Filling the details twice does no harm.
    showSelectedPO();
}

void frmPOstatus::showSelectedPO()
{
    const int row = DBList1->currentRow();
    // An empty list has current row -1, which must not become an index.
    if (row < 0 || row >= int(m_rows.size())) return;
    showRow(m_rows[std::size_t(row)]);
}

void frmPOstatus::showRow(const RecallRow& r)
{
    m_current = r.PO_Number;
    Label2->setText(QString::number(r.PO_Number));
    Label3->setText(QString::number(r.Primary_Vendor));
    Label4->setText(value::formatDate(r.Order_Date, QStringLiteral("m/d/yyyy")));
    Label5->setText(r.Invoice_Number.isEmpty() ? QStringLiteral(" ") : r.Invoice_Number);
    Label6->setText(recallStatusText(r.PO_Status));
    Label7->setText(backorderedText(r.Orig_PO_Number));
    Label7->setVisible(r.Orig_PO_Number != 0);
    Frame1->show();
}

void frmPOstatus::Command3_Click()
{
    if (sortByOrder)
        sortCust();
    else
        sortOrder();
    selectLast();
    DBList1->setFocus();
}

void frmPOstatus::Command4_Click()
{
    if (m_current == 0) return;
    try {
        resetToReleased(m_session.mainDb(), m_current);
    } catch (const Error& e) {
        // Posted or taken back by another workstation meanwhile: the list shows how it stands now.
        m_session.interaction().message(
            QStringLiteral("PO %1 could not be reset: %2").arg(m_current).arg(e.description()),
            QStringLiteral("Error Number: ") + QString::number(e.number()));
    }
    // Reloads in the order already shown: sortByOrder true passes byVendor false. This also runs
    // after a failed reset, and the button caption stays right because the order is kept.
    load(!sortByOrder);
    selectLast();
    DBList1->setFocus();
}

} // namespace kx::purchasing
