/*
 * Collects a selection, a sort and a vendor, and prints the matching pre-book report. The window
 * writes no data and stays open after printing, so several reports can be run in a row.
 */
#include "orderimport/ui/frmPrebookList.h"

#include "common/ui/dialog_support.h"
#include "orderimport/prebook_reports.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::orderimport
{

frmPrebookList::frmPrebookList(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmPrebookList"));
    setWindowTitle(QStringLiteral("Prebooks: Pending and Processed"));
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo4 = named(new QComboBox(this), "Combo4");
    Combo1->addItems(prebookSelectEntries());
    Combo2->addItems(prebookSortEntries());
    // A failed vendor read is handled here, and the window still opens with its other two lists.
    trapErrors(m_session.interaction(), [this] { Combo4->addItems(vendorEntries(m_session.mainDb(), 5)); });
    Command1 = named(new QPushButton(QStringLiteral("Print"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    Command1->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Prebook Select:"), Combo1);
    form->addRow(QStringLiteral("Sort By:"), Combo2);
    form->addRow(QStringLiteral("Vendor Select:"), Combo4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    connect(Command1, &QPushButton::clicked, this, &frmPrebookList::print);
    connect(Command2, &QPushButton::clicked, this, &frmPrebookList::reject);
}

// The first two choices go by list position, so reordering prebookSelectEntries or
// prebookSortEntries changes which report is run. The vendor is read from the entry's text, with
// the same 5 that was used to build the list.
void frmPrebookList::print()
{
    printListReport(m_session, prebookReportRun(Combo1->currentIndex(), Combo2->currentIndex(),
                                                vendorOfEntry(Combo4->currentText(), 5)));
}

} // namespace kx::orderimport
