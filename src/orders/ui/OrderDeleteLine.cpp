/*
 * Asks for confirmation before an order line is deleted, showing five read-only values of that
 * line. The constructor builds the whole dialog, and ask() runs it and returns yes(). m_yes starts
 * false and is set only by the Yes button, so every other way out counts as no.
 */
#include "orders/ui/OrderDeleteLine.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::orders
{

OrderDeleteLine::OrderDeleteLine(const DeleteLineInput& line, const QString& from, QWidget* parent)
    : QDialog(parent), fromWhere(from)
{
    setObjectName(QStringLiteral("OrderDeleteLine"));
    setWindowTitle(QStringLiteral("Order Entry:  Confirm Line Delete"));
    const char* const captions[] = {"Line Number:", "Description", "Size",
                                    "Quantity Ordered:", "Item Number"};
    // These pointers into `line` serve only during construction; each QLineEdit keeps its own copy
    // of the text.
    const QString* const values[] = {&line.lineNumber, &line.description, &line.size, &line.quantityOrdered,
                                     &line.itemNumber};
    auto* grid = new QGridLayout;
    // Shown in the order line number, item number, size, description, quantity ordered.
    const int rows[] = {0, 3, 2, 4, 1};
    // The three arrays share the index of Text1, and rows[i] is the grid row: index 4, the item
    // number, goes to row 1 and index 1, the description, to row 3.
    for (int i = 0; i < static_cast<int>(Text1.size()); ++i) {
        Text1[i] = named(new QLineEdit(*values[i], this), QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setReadOnly(true);
        Text1[i]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(
            named(new QLabel(QString::fromLatin1(captions[i]), this), QStringLiteral("Label1_%1").arg(i)),
            rows[i], 0);
        grid->addWidget(Text1[i], rows[i], 1);
    }
    Label2 =
        named(new QLabel(QStringLiteral("Are you sure that you want to delete this line number ?"), this),
              QStringLiteral("Label2"));
    Command1 = named(new QPushButton(QStringLiteral("&Yes"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("&No"), this), QStringLiteral("Command2"));
    // Yes is the default button, so Enter confirms the deletion; the next call keeps No from
    // becoming the default when it has the focus.
    Command1->setDefault(true);
    Command2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addWidget(Label2);
    outer->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] {
        m_yes = true;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

bool OrderDeleteLine::ask(Interaction& ui, const DeleteLineInput& line, const QString& fromWhere,
                          QWidget* parent)
{
    OrderDeleteLine dialog(line, fromWhere, parent);
    ui.exec(dialog);
    return dialog.yes();
}

} // namespace kx::orders
