#include "vendors/ui/frmVendAdd.h"

#include "items/item_add.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::vendors
{

frmVendAdd::frmVendAdd(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmVendAdd"));
    setWindowTitle(QStringLiteral("Add New Vendor"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Label1 = named(new QLabel(QStringLiteral("New Vendor Number:"), this), "Label1");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    Label2 = named(
        new QLabel(QStringLiteral("Choose an available vendor number from the drop-down box (or enter an "
                                  "available number) then click OK."),
                   this),
        "Label2");
    Label2->setWordWrap(true);
    Label3 =
        named(new QLabel(QStringLiteral("Show First 10 Available Numbers Greater Than:"), this), "Label3");
    Text1 = named(new QLineEdit(this), "Text1");
    Command3 = named(new QPushButton(QStringLiteral("&Refresh"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(Label2, 1, 0, 1, 3);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Text1, 2, 1);
    grid->addWidget(Command3, 2, 2);
    outer->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, &frmVendAdd::ok);
    connect(Command3, &QPushButton::clicked, this, [this] {
        const items::RefreshStart start = items::refreshStart(Text1->text());
        Text1->setText(start.boxText);
        PopulateCombo1(start.popStart);
    });
    trapErrors(m_session.interaction(), [this] {
        const long start = vendorAddStart(m_session.mainDb());
        Text1->setText(QString::number(start));
        PopulateCombo1(start);
    });
}

void frmVendAdd::PopulateCombo1(long start)
{
    Combo1->clear();
    trapErrors(m_session.interaction(), [&] {
        for (const long n : freeVendorNumbers(m_session.mainDb(), start))
            Combo1->addItem(QString::number(n));
    });
}

void frmVendAdd::ok()
{
    trapErrors(m_session.interaction(), [this] {
        result = addVendor(m_session.interaction(), m_session.mainDb(), Combo1->currentText(),
                           m_session.settings.twoLocationInventory);
    });
    accept();
}

} // namespace kx::vendors
