#include "admin/ui/frmTrouble.h"

#include "admin/troubleshooting.h"
#include "platform/print/text_document.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::admin
{

frmTrouble::frmTrouble(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmTrouble"));
    setWindowTitle(QStringLiteral("Help - Troubleshoot Problems"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Error Code:"), this));
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems(troubleCodeList());
    Command2 = named(new QPushButton(QStringLiteral("GO"), this), "Command2");
    top->addWidget(Combo1, 1);
    top->addWidget(Command2);
    outer->addLayout(top);
    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* f2 = new QVBoxLayout(Frame2);
    Label2 = named(new QLabel(Frame2), "Label2");
    Label2->setWordWrap(true);
    Label2->setMinimumWidth(420);
    f2->addWidget(Label2);
    outer->addWidget(Frame2, 1);
    auto* buttons = new QHBoxLayout;
    Command3 = named(new QPushButton(QStringLiteral("Print"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(Command1);
    outer->addLayout(buttons);

    const QVariant& started = m_session.settings.startupErrorNumber;
    const int number = started.isNull() ? 0 : started.toInt();
    const int index = Combo1->findText(QString::number(number));
    Combo1->setCurrentIndex(index > 0 ? index : 0);
    if (number != 0) showExplanation();

    connect(Command2, &QPushButton::clicked, this, &frmTrouble::showExplanation);
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { print(); }); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void frmTrouble::showExplanation()
{
    if (Combo1->currentIndex() <= 0) {
        Label2->clear();
        return;
    }
    Label2->setText(troubleText(Combo1->currentText().toInt(), m_session.settings.dataFolder));
}

void frmTrouble::print()
{
    print::TextDocument doc(QStringLiteral("Troubleshoot"));
    doc.setFont(QStringLiteral("Courier"), 10);
    doc.setBold(true);
    for (const QString& line : Label2->text().split(QStringLiteral("\r\n")))
        doc.printLine(line);
    const PrinterCatalog& printers = m_session.printers();
    printers.printPages(doc, printers.defaultDeviceName(), 1, {});
}

} // namespace kx::admin
