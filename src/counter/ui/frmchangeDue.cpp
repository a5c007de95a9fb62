/*
 * Shows four amounts of a finished sale in a modal window and waits for it to be closed. It
 * changes nothing and reports nothing back, so OK, Enter and Esc all come to the same for the
 * caller.
 */
#include "counter/ui/frmchangeDue.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace kx::counter
{

using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;

frmchangeDue::frmchangeDue(const ChangeDueInput& input, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmchangeDue"));
    setWindowTitle(QStringLiteral("Transaction Totals"));
    // Captions and values are matched by position, so the two arrays must keep the same order:
    // index 2 puts the change due beside its caption in grid row 2.
    const char* const captions[] = {"Transaction Total:", "Tendered:", "Change Due:", "House Charge:"};
    const Currency values[] = {input.transactionTotal, input.tendered, input.changeDue, input.houseCharge};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        Label1[i] =
            named(new QLabel(QString::fromLatin1(captions[i]), this), QStringLiteral("Label1_%1").arg(i));
        Label2[i] = named(new QLabel(changeDueText(values[i]), this), QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(Label2[i], i, 1);
    }
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command1->setDefault(true);
    grid->addWidget(Command1, 4, 0, 1, 2, Qt::AlignCenter);
    connect(Command1, &QPushButton::clicked, this, &frmchangeDue::accept);
}

// Esc has to be caught before the base class sees it, since QDialog would answer it with reject();
// other keys keep their usual handling, Enter pressing the default button included.
void frmchangeDue::keyPressEvent(QKeyEvent* event)
{
    // OK is both the default and the cancel button: Esc closes as Enter does.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmchangeDue::present(Interaction& ui, const ChangeDueInput& input, QWidget* parent)
{
    frmchangeDue dialog(input, parent);
    ui.exec(dialog);
}

} // namespace kx::counter
