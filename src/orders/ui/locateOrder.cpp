/*
 * Looks up one order or invoice number per press of "Find" and reports the result in a message
 * box. find() reads the number and the radio choice, queries the main database and leaves the
 * window open for another search.
 */
#include "orders/ui/locateOrder.h"

#include "common/ui/dialog_support.h"
#include "orders/order_locate.h"
#include "platform/ui/trap_errors.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::orders
{

locateOrder::locateOrder(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("locateOrder"));
    setWindowTitle(QStringLiteral("Locate Order / Invoice Number"));
    Text1 = named(new QLineEdit(this), "Text1");
    Option1 = named(new QRadioButton(QStringLiteral("Order Number"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Invoice Number"), this), "Option2");
    Option1->setChecked(true);
    Command1 = named(new QPushButton(QStringLiteral("Find"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    Command1->setDefault(true);
    // Without this, moving the focus to "Exit" would make it the default button. As it is, Enter
    // runs the search even from there.
    Command2->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Number:"), Text1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &locateOrder::find);
    // Escape closes through reject(), as "Exit" does.
    connect(Command2, &QPushButton::clicked, this, &locateOrder::reject);
}

void locateOrder::find()
{
    // The lookup and its message both run inside the trap, so a database error does not escape
    // into Qt's signal handling.
    trapErrors(m_session.interaction(), [this] {
        // The two radio buttons exclude each other, so an unchecked Option2 means the order number
        // is wanted. An empty answer shows no message here.
        const auto answer =
            findOrderLocation(m_session.mainDb(), Text1->text(),
                              Option2->isChecked() ? LocateChoice::InvoiceNumber : LocateChoice::OrderNumber);
        if (answer) m_session.interaction().message(answer->text, answer->title, Buttons::Ok);
    });
}

} // namespace kx::orders
