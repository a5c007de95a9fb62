/*
 * Builds a form of entry boxes, turns its state into a RemakeRequest and passes that to
 * createRemoteOrderFile. The constructor makes the controls and connects them. A click on Command2
 * runs create, which takes one snapshot through request and goes on only if that snapshot counts
 * as complete. Database, interaction and data folder come from the session, which is held by
 * reference and so must outlive the window.
 */
#include "posting/ui/createRemoteOrder.h"

#include "common/ui/window_registry.h"
#include "platform/ui/named.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::posting
{

// The controls have this dialog as their parent, so Qt deletes them with it and the raw member
// pointers need no cleanup.
createRemoteOrder::createRemoteOrder(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("createRemoteOrder"));
    setWindowTitle(QStringLiteral("Create Remote Order File From Updated Invoice"));
    const auto box = [this](const char* name, int length) {
        auto* b = named(new QLineEdit(this), name);
        b->setMaxLength(length);
        return b;
    };
    Text1 = box("Text1", 6);
    Text2 = box("Text2", 6);
    Text3 = box("Text3", 10);
    Combo1 = named(new QComboBox(this), "Combo1");
    // request tells the entries of both combo boxes apart by index, not by text, so reordering or
    // inserting entries changes what is asked for.
    Combo1->addItems({QStringLiteral("Quantity Ordered"), QStringLiteral("Quantity Shipped")});
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo2->addItems({QStringLiteral("Updated Invoice"), QStringLiteral("Open Order")});
    Check1 = named(new QCheckBox(QStringLiteral("Create as 'CREDIT'  ( QTY of 1 becomes -1 )"), this), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("CREDITS: Return to Stock"), this), "Check2");
    // Ticked although hidden: request reads the box whether it shows or not, so returnToStock
    // stays true until the user shows the box through Check1 and clears it.
    Check2->setChecked(true);
    Check2->setVisible(false);
    Command2 = named(new QPushButton(QStringLiteral("Create File"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Source:"), Combo2);
    form->addRow(QStringLiteral("Invoice Number:"), Text1);
    form->addRow(QStringLiteral("Customer Number:"), Text2);
    form->addRow(QStringLiteral("Invoice Date:"), Text3);
    form->addRow(QStringLiteral("Quantity = "), Combo1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Check1);
    layout->addWidget(Check2);
    layout->addWidget(new QLabel(
        QStringLiteral("Note: Some items may have been marked out and could appear differently than original invoice"),
        this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    // Only visibility follows Check1. Hiding the box again keeps whatever tick it had.
    connect(Check1, &QCheckBox::toggled, Check2, &QWidget::setVisible);
    // An open order is found by its number and customer; it has no invoice date yet.
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int i) { Text3->setEnabled(i == 0); });
    connect(Command2, &QPushButton::clicked, this, &createRemoteOrder::create);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

RemakeRequest createRemoteOrder::request() const
{
    RemakeRequest r;
    // Index 1 is the second entry, "Open Order"; any other index, also -1 for no selection, means
    // a posted invoice.
    r.source = Combo2->currentIndex() == 1 ? RemakeSource::OpenOrder : RemakeSource::UpdatedInvoice;
    r.number = Text1->text();
    r.customer = Text2->text();
    // Disabling Text3 does not clear it, so a date typed before switching to "Open Order" still
    // travels in the request.
    r.date = Text3->text();
    r.quantityShipped = Combo1->currentIndex() == 1;
    r.credit = Check1->isChecked();
    r.returnToStock = Check2->isChecked();
    return r;
}

void createRemoteOrder::create()
{
    const RemakeRequest r = request();
    // An incomplete request ends here without a message, and the window stays open with its
    // entries.
    if (!r.complete()) return;
    createRemoteOrderFile(m_session.mainDb(), m_session.interaction(), m_session.settings.dataFolder, r);
}

void registerCreateRemoteOrder(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("createRemoteOrder"), common::showModal<createRemoteOrder>);
}

} // namespace kx::posting
