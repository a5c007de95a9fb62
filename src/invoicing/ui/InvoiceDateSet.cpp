/*
 * Asks for the date to be used for the session's invoices or, with other captions, for its
 * purchase orders. ask is the whole round trip: it builds the dialog, runs it through the
 * session's interaction and returns the result. okClicked sets that result once the text reads as
 * a date, and may also store the date as the shared default.
 */
#include "invoicing/ui/InvoiceDateSet.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::invoicing
{

InvoiceDateSet::InvoiceDateSet(Session& session, const InvoiceDateInput& input, QWidget* parent)
    : QDialog(parent), fromWhere(input.fromWhere), m_session(session), m_input(input)
{
    setObjectName(QStringLiteral("InvoiceDateSet"));
    const bool po = forPurchaseOrders(input);
    setWindowTitle(po ? QStringLiteral("Change PO Posting / Receiving Date")
                      : QStringLiteral("Set Invoice Date "));
    Label1 = named(
        new QLabel(po ? QStringLiteral("PO Date Setting") : QStringLiteral("Invoice Date Setting:"), this),
        "Label1");
    Text1 = named(new QLineEdit(value::formatDate(input.current, QStringLiteral("m/d/yyyy")), this), "Text1");
    Label2 = named(
        new QLabel(po ? QStringLiteral("The date entered here will be assigned as the Receiving Date to "
                                       "all POs posted during the current session.")
                      : QStringLiteral("The date entered here will be assigned to all invoices printed "
                                       "during the current session."),
                   this),
        "Label2");
    Label2->setWordWrap(true);
    Check1 = named(new QCheckBox(QStringLiteral("Set as new default for all workstations"), this), "Check1");
    // Purchase orders never get this choice, even when the input offers it.
    Check1->setVisible(input.offerDefault && !po);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    // Keeps Enter on OK even while Cancel has the focus.
    Command2->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addWidget(Label2);
    layout->addWidget(Check1);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    setMinimumWidth(380);
    connect(Command1, &QPushButton::clicked, this, &InvoiceDateSet::okClicked);
    connect(Command2, &QPushButton::clicked, this, &InvoiceDateSet::reject);
}

void InvoiceDateSet::okClicked()
{
    Interaction& ui = m_session.interaction();
    const auto date = value::toDate(Text1->text());
    // The dialog stays open with the text as typed, and no result is set.
    if (!date) {
        ui.message(QStringLiteral("Invalid Date Entry"), programTitle(), Buttons::Ok);
        return;
    }
    // Set before the default is written, so a failed write does not cost the user the date for
    // this session.
    m_result = InvoiceDateResult{*date};
    // The default is the order screen's only; a write that fails is told and keeps the old default.
    if (!forPurchaseOrders(m_input) && m_input.offerDefault && Check1->isChecked() &&
        m_session.settings.sharedInvoiceDate)
        trapErrors(ui, [&] {
            setDefaultInvoiceDate(m_session.mainDb(), ui, m_session.settings, *date, QDate::currentDate());
        });
    accept();
}

std::optional<InvoiceDateResult> InvoiceDateSet::ask(Session& session, const InvoiceDateInput& input,
                                                     QWidget* parent)
{
    InvoiceDateSet dialog(session, input, parent);
    // Returns when the dialog closes. After Cancel, Escape or the window's close button no date
    // has been set, so the caller gets an empty optional.
    session.interaction().exec(dialog);
    return dialog.result();
}

} // namespace kx::invoicing
