// The item screen as it becomes active again, and the key-field lock that shuts the boxes a
// locked screen keeps.

#include "items/avg_cost_override.h"
#include "items/ui/InvMaint.h"
#include "platform/files.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::items
{

// ---- Activation and the key-field lock

bool InvMaint::keyFieldsLocked() const
{
    // The check mark of the menu entry is itself the lock's state; no other flag is kept. Without
    // the menu entry the fields count as unlocked.
    return mnuKeyFields && mnuKeyFields->isChecked();
}

namespace
{
// Locking and unlocking both walk this one list, so a widget added here is shut and reopened
// together with the rest.
QList<QWidget*> keyBoxes(const InvMaint& w)
{
    QList<QWidget*> out;
    for (const char* f :
         {"Description", "Price1", "Price2", "Price3", "Price4", "Price5", "Price6", "BaseCost", "NetCost",
          "Invoice_Cost", "Retail1", "Retail2", "Retail3", "Unit_Upcharge", "Unit_Price", "DepositAmount"})
        out << w.box(QString::fromLatin1(f));
    out << w.check(QStringLiteral("Taxable")) << w.cboCategory << w.cboClass << w.cboSubclass
        << w.cmdEditPromotion << w.cboOTP;
    return out;
}
} // namespace

void InvMaint::keyFieldsOff()
{
    mnuKeyFields->setChecked(true);
    for (QWidget* w : keyBoxes(*this))
        w->setEnabled(false);
    mnuAddItem->setEnabled(false);
    mnuDelete->setEnabled(false);
}

void InvMaint::keyFieldsOn()
{
    mnuKeyFields->setChecked(false);
    for (QWidget* w : keyBoxes(*this))
        w->setEnabled(true);
    // The loop above has just enabled this button with the other key boxes, so it is set again
    // here: without a registered promotion window it must end up disabled.
    cmdEditPromotion->setEnabled(hasPromotionWindow());
    mnuAddItem->setEnabled(true);
    mnuDelete->setEnabled(true);
}

void InvMaint::setElementsBold()
{
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
        }
}

void InvMaint::setElementsColor()
{
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
            w->setPalette(p);
        }
}

// Brings the screen in line with the settings and the boxes. Other methods call it again after
// their side windows close, so its steps must bear being repeated.
void InvMaint::activate()
{
    const Settings& s = m_session.settings;
    // addNewItem sets -1 before calling this. The flag is cleared once used, so later activations
    // leave the focus where it is. While the lock is on, Description is disabled and cannot take
    // the focus, so Upc_Number gets it.
    if (addFlag == -1) {
        QLineEdit* description = box(QStringLiteral("Description"));
        description->selectAll();
        (keyFieldsLocked() ? box(QStringLiteral("Upc_Number")) : description)->setFocus();
        addFlag = 0;
    }
    // The trimmed text must be exactly "3": " 3 " opens the entry, "03" does not. editPromotion
    // relies on this state being fresh.
    mnuComponents->setEnabled(hasRegistered(mnuComponents->objectName()) &&
                              box(QStringLiteral("Cig_Promo_Code"))->text().trimmed() == QLatin1String("3"));
    if (s.boldElements) setElementsBold();
    if (s.specialReportingCode.toUpper() == QLatin1String("NY2")) {
        box(QStringLiteral("Manufacturer"))->show();
        cmdManuf->show();
    }
    if (s.upcAliasLookup) cmdAddUpcs->show();
    lblAvgCost->setVisible(s.useAvgCost);
    box(QStringLiteral("AvgCost"))->setVisible(s.useAvgCost);
    mnuOverrideAvg->setEnabled(
        s.useAvgCost && m_registry &&
        m_registry->dialog<AvgCostOverrideInput, AvgCostOverrideResult>(avgCostOverrideWindow));
    if (s.alternateColors) {
        setElementsBold();
        setElementsColor();
    }
    mnuShowPct->setChecked(!files::fileExists(s.dataFolder, QStringLiteral("HIDE_PCT.INF")));
    // setChecked does not emit triggered, so the handler joined to the menu entry does not run and
    // the labels must be switched here.
    if (mnuShowPct->isChecked())
        showPCT();
    else
        hidePCT();
    // With either setting on, each activation locks the fields again, so an unlock from the menu
    // lasts until the next one. A security level below 0 cannot use the menu entry at all.
    if (s.lockItemFields || s.lockCustomerKeyFields) {
        keyFieldsOff();
        if (s.signedOnSecurityLevel < 0) mnuKeyFields->setEnabled(false);
    }
    // The warning changes no value, so it returns at each activation while I_Field02 is not zero.
    if (isCigaretteCategory(box(QStringLiteral("Sales_Category"))->text())) {
        if (codeOf(box(QStringLiteral("I_Field02"))) != 0)
            m_session.interaction().message(
                QStringLiteral("Warning: Cigarette Items cannot be set to 'Other Tax "
                               "Levels' ... Please Set Other Level to Zero"),
                QStringLiteral("Other Tax / Cigarette Item"), Buttons::Ok, Icon::None);
        cboOTP->setEnabled(false);
    }
    if (s.caseDiscountPricing) lblCaseDiscount->setText(QStringLiteral("Item Discount %:"));
    mnuMarkupPrices->setEnabled(s.settingsPricingOption.left(2).toUpper() == QLatin1String("MU"));
    // The title names the settings that setMarkupPrices calculates with: markupNotGp and
    // markupFromNetCost both set give "Markup From NET".
    if (!s.markupFlags.isEmpty())
        fraMarkup->setTitle(
            QString(s.markupNotGp ? QStringLiteral("Markup From ") : QStringLiteral("GP % From ")) +
            (s.markupFromNetCost ? QStringLiteral("NET") : QStringLiteral("BASE")));
}

} // namespace kx::items
