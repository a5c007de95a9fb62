#include "admin/ui/supportUtil.h"

#include "admin/support_utilities.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::admin
{

supportUtil::supportUtil(Session& session, const common::WindowRegistry* windows, QWidget* parent)
    : QDialog(parent), m_session(session), m_windows(windows)
{
    setObjectName(QStringLiteral("supportUtil"));
    setWindowTitle(QStringLiteral("Support Utilities"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    for (const SupportTool& t : supportTools())
        Combo1->addItem(QString::fromLatin1(t.entry));
    Combo1->setCurrentIndex(0);
    txtPassword = named(new QLineEdit(this), "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(5);
    top->addRow(QStringLiteral("Selection:"), Combo1);
    top->addRow(QStringLiteral("Password:"), txtPassword);
    outer->addLayout(top);

    auto* report = new QHBoxLayout;
    Text1 = named(new QLineEdit(this), "Text1");
    Label5 = named(new QLabel(QStringLiteral(".RPT"), this), "Label5");
    Command4 = named(new QPushButton(QStringLiteral("Run Report"), this), "Command4");
    report->addWidget(Text1, 1);
    report->addWidget(Label5);
    report->addWidget(Command4);
    outer->addLayout(report);

    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* del = new QFormLayout(Frame2);
    auto box = [&](QLineEdit*& e, const char* name, const char* label, int length) {
        e = named(new QLineEdit(Frame2), name);
        e->setMaxLength(length);
        del->addRow(QString::fromLatin1(label), e);
    };
    box(Text2, "Text2", "Invoice Number", 8);
    box(Text3, "Text3", "Invoice Date", 10);
    box(Text4, "Text4", "Invoice Amount", 10);
    box(Text5, "Text5", "Customer Number", 6);
    Check1 = named(new QCheckBox(QStringLiteral("Delete Invoice"), Frame2), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Delete Receivable"), Frame2), "Check2");
    Command3 = named(new QPushButton(QStringLiteral("Process"), Frame2), "Command3");
    del->addRow(Check1);
    del->addRow(Check2);
    del->addRow(Command3);
    Frame2->hide();
    outer->addWidget(Frame2);
    Label2 =
        named(new QLabel(QStringLiteral(
                             "Check receivable to make sure no payment has been applied.  Run aging report "
                             "before/after to verify total and/or run invoice register before and after. "
                             "This is only to be used if something is totally out of whack for no apparent "
                             "reason."),
                         this),
              "Label2");
    Label2->setWordWrap(true);
    Label2->hide();
    outer->addWidget(Label2);

    auto* buttons = new QHBoxLayout;
    Command1 = named(new QPushButton(QStringLiteral("GO"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Command2);
    outer->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { go(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [this] { process(); });
    connect(Command4, &QPushButton::clicked, this, [this] { runReport(); });
}

void supportUtil::go()
{
    const SupportGo result = supportGo(m_session, Combo1->currentText(), txtPassword->text());
    switch (result.then) {
    case SupportGo::Then::StayOpen:
        return;
    case SupportGo::Then::ShowDeletion:
        Frame2->show();
        Label2->show();
        return;
    case SupportGo::Then::OpenWindow:
        if (m_windows)
            if (const auto handler = m_windows->handlers().value(result.window)) handler(this, m_session);
        break;
    case SupportGo::Then::Close:
        break;
    }
    supportApp = result.supportApp;
    supportPW = result.supportPW;
    accept();
}

void supportUtil::process()
{
    const SupportDeletion d{Text2->text(), Text3->text(),       Text4->text(),
                            Text5->text(), Check1->isChecked(), Check2->isChecked()};
    if (const auto refusal = deletionRefusal(d)) {
        m_session.interaction().message(refusal->text, QStringLiteral("Delete Select"));
        switch (refusal->field) {
        case DeletionField::InvoiceNumber:
            Text2->setFocus();
            break;
        case DeletionField::InvoiceDate:
            Text3->setFocus();
            break;
        case DeletionField::Amount:
            Text4->setFocus();
            break;
        case DeletionField::CustomerNumber:
            Text5->setFocus();
            break;
        case DeletionField::None:
            break;
        }
        return;
    }
    trapErrors(m_session.interaction(), [&] { processDeletion(m_session, d, Text1->text()); });
}

void supportUtil::runReport()
{
    trapErrors(
        m_session.interaction(), [this] { runReportByName(m_session, Text1->text()); },
        [this](const Error& e) {
            m_session.interaction().message(QStringLiteral("An error occurred during printing."),
                                            QStringLiteral("Print Error: ") + QString::number(e.number()));
        });
}

} // namespace kx::admin
