/*
 * Shows five prepared text lines in a modal window with an OK button. showLines() runs a dialog on
 * the stack, and the constructor only lays out the strings, without computing any price.
 */
#include "orders/ui/orderDisplayLine.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::orders
{

orderDisplayLine::orderDisplayLine(const std::array<QString, 5>& lines, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("orderDisplayLine"));
    setWindowTitle(QStringLiteral("Line Item Detail"));
    auto* frame = new QGroupBox(this);
    auto* rows = new QVBoxLayout(frame);
    // Label1 and lines both have five entries, so one index serves both and the labels are named
    // Label1_0 to Label1_4. An empty string still gets its label.
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i] = named(new QLabel(lines[i], frame), QStringLiteral("Label1_%1").arg(i));
        rows->addWidget(Label1[i]);
    }
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(common::buttonRow({Command1}));
    connect(Command1, &QPushButton::clicked, this, &orderDisplayLine::accept);
}

void orderDisplayLine::showLines(Interaction& ui, const std::array<QString, 5>& lines)
{
    orderDisplayLine dialog(lines);
    ui.exec(dialog);
}

} // namespace kx::orders
