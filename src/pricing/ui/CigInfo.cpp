/*
 * Loads one item's cigarette fields into a small dialog and writes them back on OK. The
 * constructor builds the widgets, fills the total list and then reads the item; m_loaded records
 * whether that worked and decides whether OK may save. ok collects the entries into one
 * CigInfoValues, has them checked, saves them and closes the window, and a failed check or save
 * keeps it open with the entries intact.
 */
#include "pricing/ui/CigInfo.h"

#include "common/ui/dialog_support.h"
#include "items/item_screen.h"
#include "platform/ui/trap_errors.h"
#include "pricing/cigarette_promotion.h"
#include "pricing/ui/promo_grid.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

CigInfo::CigInfo(Session& session, std::int32_t item, const QString& description, QWidget* parent)
    : QDialog(parent), m_session(session), m_item(item)
{
    setObjectName(QStringLiteral("CigInfo"));
    setWindowTitle(QStringLiteral("Cigarette Information for ") + description);
    // The fields are created without a parent; installing the form in the dialog's top layout
    // makes the dialog their owner.
    cboCigTotal = named(new QComboBox, "cboCigTotal");
    chkPmExclude = named(new QCheckBox(QStringLiteral("Exclude from PM Stars reporting")), "chkPmExclude");
    txtUpcRef = promoBox("txtUpcRef", 10);
    txtSticks = promoBox("txtSticks", 6);
    cboPack = named(new QComboBox, "cboPack");
    cboPack->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("25")});
    cboPremDisc = named(new QComboBox, "cboPremDisc");
    cboPremDisc->addItems({QStringLiteral("P"), QStringLiteral("D")});
    cboPromoCode = named(new QComboBox, "cboPromoCode");
    // The entries have to stand in the order of promotionTypes, because the stored code is
    // selected further down by promotionTypeIndex, while ok reads the code from the entry's data.
    for (const PromotionType& t : promotionTypes())
        cboPromoCode->addItem(QString::number(t.code), t.code);
    Text1 = promoBox("Text1", 48);
    cmdOK = named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cigarette Total:"), cboCigTotal);
    form->addRow(QString(), chkPmExclude);
    form->addRow(QStringLiteral("UPC Reference #:"), txtUpcRef);
    form->addRow(QStringLiteral("Stick Count:"), txtSticks);
    form->addRow(QStringLiteral("Pack:"), cboPack);
    form->addRow(QStringLiteral("Premium / Discount:"), cboPremDisc);
    form->addRow(QStringLiteral("Promotion Code:"), cboPromoCode);
    form->addRow(QStringLiteral("Promotion:"), Text1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(common::buttonRow({cmdOK, cmdCancel}));
    connect(cmdOK, &QPushButton::clicked, this, &CigInfo::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    std::optional<CigInfoValues> values;
    // The values are assigned last, so an error in either read leaves them empty and the window
    // counts as not loaded.
    trapErrors(session.interaction(), [&] {
        for (const items::CodeEntry& e : items::loadItemScreenLists(session.mainDb()).cigTotals)
            cboCigTotal->addItem(e.text, e.code);
        values = loadCigInfo(session.mainDb(), item);
    });
    if (!values) return;
    m_loaded = true;
    // The stored total is a position in the list, not the entry's code. With 4 entries, 3 selects
    // the last one and 4 leaves the box without a choice.
    cboCigTotal->setCurrentIndex(values->cigTotal < cboCigTotal->count() ? values->cigTotal : -1);
    chkPmExclude->setChecked(values->pmExclude);
    txtUpcRef->setText(values->upcRef);
    txtSticks->setText(values->sticks);
    cboPack->setCurrentIndex(cboPack->findText(values->pack));
    // MatchFixedString ignores case, so a stored p selects P. A value not in the list gives -1,
    // which leaves the box empty.
    cboPremDisc->setCurrentIndex(cboPremDisc->findText(values->premDisc, Qt::MatchFixedString));
    cboPromoCode->setCurrentIndex(promotionTypeIndex(QString::number(values->promoCode)));
    Text1->setText(values->promotion);
}

void CigInfo::ok()
{
    // Saving here would overwrite the item with blank fields that were never read from it, so OK
    // acts like Cancel.
    if (!m_loaded) {
        reject();
        return;
    }
    CigInfoValues v;
    // No choice is index -1 and is stored as 0.
    v.cigTotal = std::max(cboCigTotal->currentIndex(), 0);
    v.pmExclude = chkPmExclude->isChecked();
    v.upcRef = txtUpcRef->text();
    v.sticks = txtSticks->text();
    v.pack = cboPack->currentText();
    v.premDisc = cboPremDisc->currentText();
    // Without a choice the entry data is empty and toInt gives 0.
    v.promoCode = cboPromoCode->currentData().toInt();
    v.promotion = Text1->text();
    if (const auto problem = checkCigInfo(v)) {
        tellEntryProblem(m_session, this, *problem);
        return;
    }
    if (!trapErrors(m_session.interaction(), [&] { saveCigInfo(m_session.mainDb(), m_item, v); })) return;
    // Type 3 is the shipper, whose components are entered elsewhere; the reminder comes after the
    // save, so it appears only for a stored promotion.
    if (v.promoCode == 3)
        m_session.interaction().message(componentReminder(), QStringLiteral("Reminder"), Buttons::Ok);
    accept();
}

} // namespace kx::pricing
