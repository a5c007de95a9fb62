#include "admin/ui/Distrib.h"

#include "admin/distributor_info.h"
#include "admin/ui/DistribExtended.h"
#include "common/ui/dialog_support.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/trap_errors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::admin
{

namespace
{
QLineEdit* box(QWidget* parent, const char* name, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(width);
    return e;
}
} // namespace

Distrib::Distrib(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Distrib"));
    ignoreEscape(*this); // no cancel button: Escape neither closes nor saves
    setWindowTitle(QStringLiteral("Distributor Information"));
    build();
    load();
}

void Distrib::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    D_NAME = box(this, "D_NAME", 32);
    D_Addr1 = box(this, "D_Addr1", 32);
    D_Addr2 = box(this, "D_Addr2", 32);
    D_City = box(this, "D_City", 24);
    D_State = box(this, "D_State", 2);
    D_Zip = box(this, "D_Zip", 9);
    D_Phone = box(this, "D_Phone", 10);
    D_Fax = box(this, "D_Fax", 10);
    D_Fcontact = box(this, "D_Fcontact", 20);
    D_Lcontact = box(this, "D_Lcontact", 20);
    PMid = box(this, "PMid", 8);
    Text1 = box(this, "Text1", 12);
    // The numbers are kept as their ten digits; the main menu and the statements set them out.
    common::takePhoneNumbers(D_Phone, 10, true, m_session.interaction(), QStringLiteral("Phone"));
    common::takePhoneNumbers(D_Fax, 10, true, m_session.interaction(), QStringLiteral("Fax"));
    D_State->setMaximumWidth(40);
    D_Zip->setMaximumWidth(100);

    int row = 0;
    auto line = [&](const char* caption, QWidget* field) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0, Qt::AlignRight);
        grid->addWidget(field, row++, 1);
    };
    line("Name:", D_NAME);
    line("Address Line 1:", D_Addr1);
    line("Address Line 2:", D_Addr2);
    auto* cityLine = new QWidget(this);
    auto* city = new QHBoxLayout(cityLine);
    city->setContentsMargins(0, 0, 0, 0);
    city->addWidget(D_City, 3);
    city->addWidget(D_State, 0);
    city->addWidget(D_Zip, 1);
    line("City/State/Zip:", cityLine);
    line("Phone:", D_Phone);
    line("Fax:", D_Fax);
    line("Contact - First Name:", D_Fcontact);
    line("Contact - Last Name:", D_Lcontact);
    line("Distributor ID (DID) :", PMid);
    line("Logo File :", Text1);
    outer->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("Extended Distributor Info"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    // Enter is "&OK" wherever the focus is; a focused button is pressed with the space bar.
    Command2->setAutoDefault(false);
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    outer->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, [this] {
        trapErrors(m_session.interaction(), [this] {
            DistribExtended window(m_session, this);
            m_session.interaction().exec(window);
        });
    });
}

void Distrib::load()
{
    std::optional<DistributorInfo> info;
    m_loaded = trapErrors(m_session.interaction(), [&] { info = loadDistributorInfo(m_session.mainDb()); });
    if (!m_loaded) {
        // Nothing was read, so the empty boxes must not be taken for the company's details: they stay
        // shut and closing writes nothing.
        for (QLineEdit* e : {D_NAME, D_Addr1, D_Addr2, D_City, D_State, D_Zip, D_Phone, D_Fax, D_Fcontact,
                             D_Lcontact, PMid, Text1})
            e->setReadOnly(true);
        return;
    }
    if (!info) return; // an empty table: the boxes start empty and closing writes the row
    D_NAME->setText(info->name);
    D_Addr1->setText(info->addr1);
    D_Addr2->setText(info->addr2);
    D_City->setText(info->city);
    D_State->setText(info->state);
    D_Zip->setText(info->zip);
    D_Phone->setText(info->phone);
    D_Fax->setText(info->fax);
    D_Fcontact->setText(info->fcontact);
    D_Lcontact->setText(info->lcontact);
    PMid->setText(info->pmId);
    Text1->setText(info->logo);
}

bool Distrib::store()
{
    if (!m_loaded) return true;
    const DistributorInfo info{D_NAME->text(),     D_Addr1->text(),    D_Addr2->text(), D_City->text(),
                               D_State->text(),    D_Zip->text(),      D_Phone->text(), D_Fax->text(),
                               D_Fcontact->text(), D_Lcontact->text(), PMid->text(),    Text1->text()};
    return trapErrors(m_session.interaction(), [&] { saveDistributorInfo(m_session.mainDb(), info); });
}

void Distrib::done(int result)
{
    // A row that could not be written keeps the window open, so the typing is not lost.
    if (!store()) return;
    QDialog::done(result);
}

} // namespace kx::admin
