#include "pricing/ui/PromoDesc.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "platform/ui/trap_errors.h"
#include "pricing/cigarette_promotion.h"
#include "pricing/ui/promo_grid.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

std::optional<items::PromoDescResult> PromoDesc::run(QWidget* parent, Session& session,
                                                     const items::PromoDescInput& input)
{
    PromoDesc dialog(session, input, parent);
    session.interaction().exec(dialog);
    return dialog.result();
}

PromoDesc::PromoDesc(Session& session, items::PromoDescInput input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("PromoDesc"));
    setWindowTitle(QStringLiteral("Cigarette Promotion"));
    cboPromoCode = named(new QComboBox, "cboPromoCode");
    for (const PromotionType& t : promotionTypes())
        cboPromoCode->addItem(t.entry, t.code);
    Text1 = promoBox("Text1", 48);
    Text1->installEventFilter(this);
    Frame2 = named(new QGroupBox(QStringLiteral("MSA RAZEZEZU Fields ")), "Frame2");
    Text2 = promoBox("Text2", 10);
    Check1 = named(new QCheckBox(QStringLiteral(
                       "This item is a Component of a Shipper or it is a 'SHIPPER' containing components")),
                   "Check1");
    cmdOK = named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");

    auto* msa = new QFormLayout(Frame2);
    auto* code = new QHBoxLayout;
    code->addWidget(Text2);
    code->addWidget(new QLabel(QStringLiteral("(10 Characters)")));
    msa->addRow(QStringLiteral("Manufacturer Promotion Code:"), code);
    msa->addRow(Check1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Promotion Type:"), cboPromoCode);
    form->addRow(QStringLiteral("Description:"), Text1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(Frame2);
    top->addLayout(common::buttonRow({cmdOK, cmdCancel}));

    // The type as stored selects its entry; the texts are the item screen's.
    const int index = promotionTypeIndex(m_input.promoCode);
    cboPromoCode->setCurrentIndex(index);
    Text1->setEnabled(index != 0);
    Text2->setEnabled(index != 0);
    Text1->setText(m_input.fields.promotion);
    Text2->setText(m_input.fields.msaCode);
    Check1->setChecked(m_input.fields.msaComponent);
    // Only the user's choice changes the boxes, never the selection made here.
    connect(cboPromoCode, &QComboBox::activated, this, &PromoDesc::typeChosen);
    connect(cmdOK, &QPushButton::clicked, this, &PromoDesc::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool PromoDesc::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::MouseButtonDblClick) {
        copyDescription();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PromoDesc::typeChosen()
{
    const int code = cboPromoCode->currentData().toInt();
    if (code == 0) {
        Text1->clear();
        Text2->clear();
    }
    Text1->setEnabled(code != 0);
    Text2->setEnabled(code != 0);
    Check1->setChecked(code == 3);
    Check1->setEnabled(code != 0);
}

void PromoDesc::copyDescription()
{
    if (m_session.interaction().message(QStringLiteral("Copy from Description ?"),
                                        QStringLiteral("Set MSA Promo Description"),
                                        Buttons::YesNo) != Answer::Yes)
        return;
    Text1->setText(m_input.itemDescription);
    Text2->setText(QStringLiteral("0000000000"));
}

void PromoDesc::ok()
{
    const int code = cboPromoCode->currentData().toInt();
    if (const auto problem = checkPromotionType(code, Text1->text(), Text2->text())) {
        tellEntryProblem(m_session, this, *problem);
        return;
    }
    if (code == 0) {
        Text1->clear();
        Text2->clear();
    }
    items::PromoDescResult result{
        code, {common::trimBlanks(Text1->text()), common::trimBlanks(Text2->text()), Check1->isChecked()}};
    if (!trapErrors(m_session.interaction(), [&] {
            applyPromotionType(m_session.mainDb(), m_input.itemNumber, code, result.fields.promotion,
                               result.fields.msaCode, result.fields.msaComponent);
        }))
        return;
    if (code == 3)
        m_session.interaction().message(componentReminder(), QStringLiteral("Reminder"), Buttons::Ok);
    m_result = result;
    accept();
}

} // namespace kx::pricing
