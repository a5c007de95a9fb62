/*
 * Lists the promotion definitions and, for one kind of opener, returns the chosen one. The
 * constructor fills the list from the main database, run() then calls activate() to report an
 * empty list before the dialog is shown, and setFields() stores the choice that run() returns.
 */
#include "items/ui/promo_lookup.h"

#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

std::optional<PromotionChoice> promo_lookup::run(Session& session, QWidget* parent, const Input& input)
{
    promo_lookup dialog(session, input, parent);
    dialog.activate();
    session.interaction().exec(dialog);
    return dialog.answer();
}

promo_lookup::promo_lookup(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("promo_lookup"));
    setWindowTitle(QStringLiteral("Item Promotion Lookup"));
    auto* layout = new QVBoxLayout(this);
    List1 = named(new QListWidget(this), "List1");
    List1->addItems(promotionEntries(session.mainDb()));
    // Preselects the first entry, so OK works without a click; on an empty list it selects
    // nothing.
    List1->setCurrentRow(0);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    // Set once, because the list is not read again while the dialog lives.
    Command1->setEnabled(List1->count() > 0);
    layout->addWidget(List1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &promo_lookup::setFields);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void promo_lookup::activate()
{
    if (List1->count() == 0)
        m_session.interaction().message(QStringLiteral("No promotion definitions were found."),
                                        QStringLiteral("Promo Definitions"));
}

void promo_lookup::setFields()
{
    const QListWidgetItem* item = List1->currentItem();
    // For other values of fromWhere OK just closes the dialog, and the caller gets the same empty
    // answer as after Cancel.
    if (item && m_input.fromWhere == QLatin1String("SPECIALXI")) m_answer = promotionOfEntry(item->text());
    accept();
}

} // namespace kx::items
