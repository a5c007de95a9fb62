/*
 * Runs a dialog in two stages: a look-up by customer or invoice number, then a list of the
 * invoices found. printMode decides which stage OK serves, and m_invoices, filled by the look-up,
 * is what the second stage picks from by grid row. For the chosen row the work table is refilled
 * first; after that either the report is run or, with the menu option checked, the e-invoice file
 * is re-created. Database work goes through trapErrors, and a failure there ends the step and
 * leaves the window open.
 */
#include "invoicing/ui/ivceReprintChoose.h"

#include "common/session_report.h"
#include "customers/ui/CustSel.h"
#include "einvoice/einvoice_recreate.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::invoicing
{

ivceReprintChoose::ivceReprintChoose(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("ivceReprintChoose"));
    setWindowTitle(QStringLiteral("Invoice Reprint"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    mnuIF = named(bar->addMenu(QStringLiteral("Options"))->addAction(QStringLiteral("Create eInvoice File")),
                  "mnuIF");
    mnuIF->setCheckable(true);

    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* entry = new QGridLayout(Frame1);
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text2 = named(new QLineEdit(Frame1), "Text2");
    cmdCust = named(new QPushButton(QStringLiteral("&Lookup"), Frame1), "cmdCust");
    entry->addWidget(new QLabel(QStringLiteral("Enter Customer Number:"), Frame1), 0, 0);
    entry->addWidget(Text1, 0, 1);
    entry->addWidget(cmdCust, 0, 2);
    entry->addWidget(new QLabel(QStringLiteral("OR"), Frame1), 1, 1);
    entry->addWidget(new QLabel(QStringLiteral("Invoice Number:"), Frame1), 2, 0);
    entry->addWidget(Text2, 2, 1);

    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* list = new QVBoxLayout(Frame2);
    DBGrid1 = named(new QTableWidget(0, 5, Frame2), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Invoice #"), QStringLiteral("Invoice_Date"),
                                        QStringLiteral("Invoice_Order_Number"), QStringLiteral("Amount"),
                                        QStringLiteral("Customer")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Label4 = named(new QLabel(QStringLiteral("Customer"), Frame2), "Label4");
    list->addWidget(Label4);
    list->addWidget(DBGrid1);
    Frame2->hide();

    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Label5 = named(new QLabel(QStringLiteral("Create eInvoice File"), this), "Label5");
    Label5->hide();
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label5);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);

    // Label5 starts hidden and follows the toggled signal, so it shows the option's state however
    // the action gets checked or unchecked.
    connect(mnuIF, &QAction::toggled, Label5, &QWidget::setVisible);
    connect(cmdCust, &QPushButton::clicked, this, [this] { chooseCustomer(); });
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void ivceReprintChoose::chooseCustomer()
{
    // Declared outside the lambda because the picker needs the names after the trapped read; if
    // that read fails, the picker is not opened.
    std::vector<customers::NameEntry> names;
    if (!trapErrors(m_session.interaction(), [&] { names = customers::allCustomerNames(m_session.mainDb()); }))
        return;
    customers::CustSel list(m_session, names, this);
    list.fromWhere = QStringLiteral("reprint");
    m_session.interaction().exec(list);
    // An empty number means nothing was chosen, so whatever the user had typed in Text1 stays.
    if (!list.answer().number.isEmpty()) Text1->setText(list.answer().number);
}

void ivceReprintChoose::ok()
{
    // The first successful OK only fills the list. Printing takes another OK, even when a single
    // invoice was found.
    if (printMode == 0) {
        makeSelection();
        return;
    }
    const int row = DBGrid1->currentRow();
    // currentRow() is -1 when no cell is current; the upper bound keeps the index inside
    // m_invoices.
    if (row < 0 || row >= static_cast<int>(m_invoices.size())) return;
    const ReprintInvoice invoice = m_invoices[static_cast<std::size_t>(row)];
    // Without the invoice's lines in the work table there is nothing to re-create the file from.
    if (!reprintInvoice(invoice)) return;
    const int format = static_cast<int>(invoice.eInvoiceFormat);
    // Format 0 gets no file. With the option off, reprintInvoice has already run the report, so
    // there is nothing left to do.
    if (format == 0 || !mnuIF->isChecked()) return;
    const einvoice::RecreateRequest request{m_session.settings.eInvoicePath, invoice.invoice, invoice.date,
                                            invoice.customer, format, m_session.settings.workstationId};
    trapErrors(m_session.interaction(),
               [&] { einvoice::recreateEInvoice(m_session.mainDb(), m_session.interaction(), request); });
}

void ivceReprintChoose::makeSelection()
{
    ReprintLookup found;
    if (!trapErrors(m_session.interaction(), [&] {
            // Both entries are passed on as typed; lookUpReprintInvoices decides between them and
            // supplies the message for a failed search.
            found = lookUpReprintInvoices(m_session.mainDb(), Text1->text(), Text2->text());
        }))
        return;
    // Nothing has been changed yet at this point, so printMode stays 0 and the entry frame stays
    // up for another try.
    if (!found.found()) {
        m_session.interaction().message(found.message, found.title);
        return;
    }
    // Only the invoices are moved out of found; its label is still read further down.
    m_invoices = std::move(found.invoices);
    DBGrid1->setRowCount(static_cast<int>(m_invoices.size()));
    // Grid row r must show m_invoices[r], because ok() uses the current row as the index into the
    // vector. Sorting or filtering the grid alone would make it reprint a different invoice from
    // the one highlighted.
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const ReprintInvoice& i = m_invoices[static_cast<std::size_t>(r)];
        const QString cells[] = {QString::number(i.invoice), value::formatDate(i.date, QStringLiteral("m/d/yyyy")),
                                 QString::number(i.order),
                                 value::formatNumber(i.total, QStringLiteral("Currency")), i.customerName};
        for (int c = 0; c < 5; ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    Frame1->hide();
    Label4->setText(found.label);
    Frame2->show();
    // The list shows its five columns whole: the grid takes the width its captions and values need,
    // besides its row header, frame and a vertical scroll bar.
    DBGrid1->resizeColumnsToContents();
    // This must follow resizeColumnsToContents, since length() is the sum of the current column
    // widths. For example, a row header of 30, columns of 500, a frame of 1 and a scroll bar
    // extent of 16 give 30 + 500 + 2 + 32 = 564 pixels.
    DBGrid1->setMinimumWidth(DBGrid1->verticalHeader()->sizeHint().width() +
                             DBGrid1->horizontalHeader()->length() + 2 * DBGrid1->frameWidth() +
                             DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 2);
    // From now on OK acts on the list. Nothing in this class sets the mode back to 0.
    printMode = -1;
    // Makes the first invoice current so that OK works at once without a click in the grid.
    DBGrid1->setCurrentCell(0, 0);
    DBGrid1->setFocus();
}

bool ivceReprintChoose::reprintInvoice(const ReprintInvoice& invoice)
{
    // The refill comes before everything else because both the report and the e-invoice file
    // depend on it; on failure ok() must not go on to the file.
    if (!trapErrors(m_session.interaction(), [&] {
            refillInvoiceReprint(m_session.mainDb(), m_session.settings.workstationId, invoice);
        }))
        return false;
    // The control is prepared before the optional message, which shows the report file name it
    // ends up with.
    report::ReportControl control = common::reportControl(m_session);
    prepareReprintReport(control, m_session.settings, invoice);
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + control.reportFileName(),
                                        QStringLiteral("Print"));
    // With the e-invoice option on, the report is not run. Returning true lets ok() carry on to
    // re-create the file from the refilled table.
    if (mnuIF->isChecked()) return true;
    // A print error is shown to the user but does not change the return value, which speaks only
    // for the refill.
    report::runReport(control, [this](const Error& e) {
        m_session.interaction().message(QStringLiteral("An error occurred during printing."),
                                        QStringLiteral("Print Error: ") + QString::number(e.number()));
    });
    return true;
}

} // namespace kx::invoicing
