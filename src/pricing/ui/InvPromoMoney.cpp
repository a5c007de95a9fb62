#include "pricing/ui/InvPromoMoney.h"

#include "common/ui/dialog_support.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"
#include "pricing/promo_money.h"
#include "pricing/ui/future_pricing_command.h"
#include "pricing/ui/promo_grid.h"
#include "session/session.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

InvPromoMoney::InvPromoMoney(Session& session, std::int32_t item, const QString& description, QWidget* parent)
    : QDialog(parent), m_session(session), m_item(item)
{
    setObjectName(QStringLiteral("InvPromoMoney"));
    setWindowTitle(QStringLiteral("Salesmen / Vendor Promo $$ for: ") + description);
    Frame1 = named(new QGroupBox, "Frame1");
    Text1 = promoBox("Text1", 10);
    Text2 = promoBox("Text2", 10);
    Text3 = promoBox("Text3", 8);
    Text4 = promoBox("Text4", 8);
    for (QLineEdit* amount : {Text3, Text4}) {
        selectAllOnEntry(amount);
        connect(amount, &QLineEdit::editingFinished, this,
                [amount] { amount->setText(promoMoneyAmountText(amount->text())); });
    }
    auto* form = new QFormLayout(Frame1);
    form->addRow(QStringLiteral("Starting Date:"), Text1);
    form->addRow(QStringLiteral("Ending Date:"), Text2);
    form->addRow(QStringLiteral("Salesman Promotional $$:"), Text3);
    form->addRow(QStringLiteral("Vendor Promotional $$:"), Text4);
    cmdAddNew = named(new QPushButton(QStringLiteral("&Add Promo Money")), "cmdAddNew");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete Promo Money ")), "cmdDelete");
    cmdOK = named(new QPushButton(QStringLiteral("Update / Exit")), "cmdOK");
    auto* top = new QVBoxLayout(this);
    top->addWidget(Frame1);
    top->addLayout(common::buttonRow({cmdAddNew, cmdDelete, cmdOK}));
    connect(cmdAddNew, &QPushButton::clicked, this, &InvPromoMoney::addNew);
    connect(cmdDelete, &QPushButton::clicked, this, &InvPromoMoney::deleteMoney);
    connect(cmdOK, &QPushButton::clicked, this, &InvPromoMoney::updateAndExit);
    showRow();
}

void InvPromoMoney::setHasRow(bool hasRow)
{
    cmdAddNew->setEnabled(!hasRow);
    cmdDelete->setEnabled(hasRow);
    Frame1->setEnabled(hasRow);
}

void InvPromoMoney::showRow()
{
    std::optional<PromoMoneyEntry> shown;
    trapErrors(m_session.interaction(), [&] { shown = promoMoneyShown(m_session.mainDb(), m_item); });
    const PromoMoneyEntry e = shown.value_or(PromoMoneyEntry{});
    Text1->setText(e.startDate);
    Text2->setText(e.endDate);
    Text3->setText(e.amount);
    Text4->setText(e.vendorAmount);
    setHasRow(shown.has_value());
}

void InvPromoMoney::addNew()
{
    const QDate today = QDate::currentDate();
    if (!trapErrors(m_session.interaction(), [&] { addPromoMoney(m_session.mainDb(), m_item, today); }))
        return;
    const QString date = value::formatDate(today, QStringLiteral("mm/dd/yyyy"));
    Text1->setText(date);
    Text2->setText(date);
    Text3->setText(QStringLiteral("0"));
    Text4->setText(QStringLiteral("0"));
    setHasRow(true);
}

void InvPromoMoney::deleteMoney()
{
    if (m_session.interaction().message(deletePromoMoneyQuestion(Text2->text(), QDate::currentDate()),
                                        QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::None,
                                        Answer::No) != Answer::Yes)
        return;
    if (!trapErrors(m_session.interaction(), [&] { deletePromoMoney(m_session.mainDb(), m_item); })) return;
    for (QLineEdit* box : {Text1, Text2, Text3, Text4})
        box->clear();
    setHasRow(false);
}

void InvPromoMoney::updateAndExit()
{
    if (!cmdDelete->isEnabled()) {
        accept();
        return;
    }
    const auto checked = checkPromoMoney({Text1->text(), Text2->text(), Text3->text(), Text4->text()});
    if (const auto* problem = std::get_if<EntryProblem>(&checked)) {
        tellEntryProblem(m_session, this, *problem);
        return;
    }
    if (trapErrors(m_session.interaction(),
                   [&] { savePromoMoney(m_session.mainDb(), m_item, std::get<PromoMoney>(checked)); }))
        accept();
}

} // namespace kx::pricing
