/*
 * Asks for one customer by typed text and closes once the entry is accepted. Normally the text
 * goes through findByEntry, and a match reaches the virtual found(), which either calls the opener
 * back or stores the customer for the caller. In the two copy modes the text is only converted to
 * a number and left in cNum. Wrong input brings a message and leaves the dialog open for another
 * try.
 */
#include "customers/ui/C_Lookupn.h"

#include "customers/ui/customer_file_hold.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::customers
{

C_Lookupn::C_Lookupn(Session& session, QString fromWhere, std::function<void(long)> onFound, QWidget* parent)
    : C_Lookupn(session, parent, QStringLiteral("C_Lookupn"))
{
    m_fromWhere = std::move(fromWhere);
    m_onFound = std::move(onFound);
    // The shared constructor has already set the ordinary title and label, so the copy modes
    // replace them here. The global variant never sets m_fromWhere and so always does the full
    // lookup.
    if (m_fromWhere == QLatin1String("CP") || m_fromWhere == QLatin1String("CC")) {
        setWindowTitle(m_fromWhere == QLatin1String("CP") ? QStringLiteral("Copy Customer Pricing")
                                                          : QStringLiteral("Copy Customer Contract Pricing"));
        Label1->setText(QStringLiteral("Copy From Customer Number:"));
    }
}

C_Lookupn::C_Lookupn(Session& session, QWidget* parent, const QString& name)
    : QDialog(parent), m_session(session)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Customer Number Lookup"));
    // It finds customers: a route's stops are not renumbered while it is open.
    holdCustomerFileWhileOpen(*this, session);
    auto* outer = new QVBoxLayout(this);
    Label1 = named(new QLabel(session.settings.customerPasswordLookup
                                  ? QStringLiteral("Enter 'Customer Number', 'Phone Number' or 'Password'")
                                  : QStringLiteral("Please enter a customer number:"),
                              this),
                   "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    outer->addWidget(Label1);
    outer->addWidget(Text1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &C_Lookupn::okClicked);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void C_Lookupn::okClicked()
{
    Interaction& ui = m_session.interaction();
    const QString text = Text1->text();
    // The copy modes do not check that the customer exists and do not call m_onFound: the caller
    // reads cNum after the dialog is accepted and has to deal with an unknown number itself.
    if (m_fromWhere == QLatin1String("CP") || m_fromWhere == QLatin1String("CC")) {
        // The limit is the largest 32-bit signed value and is tested before the conversion:
        // 2147483647 passes and 2147483648 is refused.
        const auto n = value::toNumber(text);
        // A number no customer number can hold is refused like any other non-number.
        if (!n || std::abs(*n) > 2147483647.0) {
            ui.message(QStringLiteral("Invalid Customer Number"), QStringLiteral("Invalid Number"));
            return;
        }
        cNum = value::toLong(*n);
        accept();
        return;
    }
    trapErrors(ui, [&] {
        const EntryLookup e =
            findByEntry(m_session.mainDb(), text, m_session.settings.customerPasswordLookup);
        // Only a found entry closes the dialog; after the other two messages the typed text stays
        // in the box.
        switch (e.status) {
        case EntryStatus::NotNumeric:
            ui.message(QStringLiteral("Invalid Customer Number"), QStringLiteral("Invalid Number"));
            break;
        case EntryStatus::NotFound:
            ui.message(QStringLiteral("Customer not found!"), QStringLiteral("Invalid Customer #"));
            break;
        case EntryStatus::Found:
            found(e);
            break;
        }
    });
}

// The opener is told before the dialog closes. If the callback throws, accept() is not reached and
// the dialog stays open.
void C_Lookupn::found(const EntryLookup& e)
{
    if (m_onFound) m_onFound(e.number);
    accept();
}

C_LookupnGlobal::C_LookupnGlobal(Session& session, QWidget* parent)
    : C_Lookupn(session, parent, QStringLiteral("C_LookupnGlobal"))
{
}

// The answer is stored before accept(), so it is ready when the caller resumes. Nothing else here
// sets it, so a dialog that is cancelled without a match gives no customer.
void C_LookupnGlobal::found(const EntryLookup& e)
{
    chosen = NameEntry{e.number, e.name};
    accept();
}

} // namespace kx::customers
