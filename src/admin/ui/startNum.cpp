#include "admin/ui/startNum.h"

#include "admin/receipt_lines.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::admin
{

startNum::startNum(Interaction& ui, std::int32_t itemStart, QWidget* parent) : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("startNum"));
    setWindowTitle(QStringLiteral("Starting Item Number"));
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Label1 = named(new QLabel(QStringLiteral("Beginning Item Number:"), this), "Label1");
    Text1 = named(new QLineEdit(QString::number(itemStart), this), "Text1");
    row->addWidget(Label1);
    row->addWidget(Text1, 1);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addLayout(row);
    outer->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void startNum::ok()
{
    const auto number = startingItemNumber(Text1->text());
    if (!number) {
        m_ui.message(QStringLiteral("Invalid item number"), QStringLiteral("Starting Number"), Buttons::Ok);
        return;
    }
    m_chosen = number;
    accept();
}

} // namespace kx::admin
