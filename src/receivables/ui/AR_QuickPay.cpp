/*
 * Asks for an invoice number and returns the receivable entry found for it. ok() gives the raw
 * text to the injected m_lookup and acts on the status it gets back: only Found stores the entry
 * and closes the window. ask() returns that stored entry, or nothing when the user cancels.
 */
#include "receivables/ui/AR_QuickPay.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::receivables
{

AR_QuickPay::AR_QuickPay(Interaction& ui, Lookup lookup, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_lookup(std::move(lookup))
{
    setObjectName(QStringLiteral("AR_QuickPay"));
    setWindowTitle(QStringLiteral("Quick Payments"));
    Label1 = named(new QLabel(QStringLiteral("Invoice Number:")), "Label1");
    Text1 = named(new QLineEdit, "Text1");
    Text1->setMaxLength(10);
    Command1 = named(new QPushButton(QStringLiteral("OK")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel")), "Command2");
    // Pressing Enter in the number field starts the lookup.
    Command1->setDefault(true);
    auto* top = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    line->addWidget(Label1);
    line->addWidget(Text1);
    top->addLayout(line);
    top->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &AR_QuickPay::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<ReceivableEntry> AR_QuickPay::ask(Interaction& ui, Lookup lookup, QWidget* parent)
{
    AR_QuickPay window(ui, std::move(lookup), parent);
    ui.exec(window);
    return window.found();
}

void AR_QuickPay::ok()
{
    QuickPayLookup found;
    // trapErrors answers false when the lookup threw. found then holds no result to act on, so the
    // window simply stays open for another try.
    if (!trapErrors(m_ui, [&] { found = m_lookup(Text1->text()); })) return;
    // Each status but Found shows its own message and returns, leaving the typed number in place
    // to be corrected.
    switch (found.status) {
    case QuickPayLookup::Status::NonNumeric:
        m_ui.message(QStringLiteral("Invalid Invoice Number - Non-Numeric"), QStringLiteral("Invalid Data"));
        return;
    case QuickPayLookup::Status::NotFound:
        m_ui.message(QStringLiteral("Invoice Number Not Found"), QStringLiteral("Invalid Invoice Number"));
        return;
    case QuickPayLookup::Status::CustomerMissing:
        m_ui.message(QStringLiteral("Customer not found!"), QStringLiteral("Invalid Customer #"));
        return;
    case QuickPayLookup::Status::Found:
        // The entry must be stored before accept(), because ask() reads it as soon as the window
        // has closed.
        m_found = found.entry;
        accept();
        return;
    }
}

} // namespace kx::receivables
