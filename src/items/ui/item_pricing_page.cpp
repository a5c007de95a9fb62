// The item screen's pricing page: what the cost and price boxes do as they are entered and left, the
// profit percentages, the unit and markup price displays, prices set from the class formulas or the
// item's markups, the hand-off to the price calculators and the item's picture.

#include "common/money.h"
#include "common/typed_numbers.h"
#include "common/ui/viewImage.h"
#include "items/item_pricing.h"
#include "items/ui/InvMaint.h"

#include "common/typed_numbers.h"
#include "items/ui/key_filter.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace kx::items
{

namespace
{
// The position is the price level less one. priceLevelOf, refreshProfits and setMarkupPrices index
// by it, so the order must stay.
const char* const priceFields[] = {"Price1", "Price2", "Price3", "Price4", "Price5", "Price6"};
const char* const costFields[] = {"BaseCost", "NetCost", "Invoice_Cost", "AvgCost"};
const char* const centFields[] = {"Retail1", "Retail2", "Retail3", "Unit_Price"};

// Gives 1 to 6 for Price1 to Price6 and 0 for any other box, so callers also use the result as a
// yes or no.
int priceLevelOf(const QString& field)
{
    for (int i = 0; i < 6; ++i)
        if (field == QLatin1String(priceFields[i])) return i + 1;
    return 0;
}

bool isOneOf(const QString& field, std::initializer_list<const char*> fields)
{
    for (const char* f : fields)
        if (field == QLatin1String(f)) return true;
    return false;
}

// Looks at the first two letters in any case, so "MUN" and "mu" both count. In this mode the
// percent marks take the place of the profit labels.
bool pricesHoldMarkups(const Settings& s)
{
    return s.settingsPricingOption.left(2).toUpper() == QLatin1String("MU");
}
} // namespace

QString InvMaint::text(const char* field) const
{
    return box(QString::fromLatin1(field))->text();
}

// Writing a changed text emits textChanged, so a cost or price set through here refreshes the
// profit labels. The rules for leaving a box do not run, and so no price change is stamped.
void InvMaint::setText(const char* field, const QString& text)
{
    box(QString::fromLatin1(field))->setText(text);
}

// Expects the widgets and menu entries to exist already. It is meant for one call per screen: a
// second would join each signal twice, and one click on a button would then run its method twice.
void InvMaint::connectPricing()
{
    const Settings& s = m_session.settings;
    // The price and retail boxes take any key and refuse, when they are left, what is no amount
    // ("1E+20" stays as typed to be refused, never becomes 120); the costs take digits and "." only.
    for (const char* f : costFields)
        NumericKeys::install(box(QString::fromLatin1(f)), true);
    NumericKeys::install(box(QStringLiteral("UnitOunces")), true);

    // The percentages follow every change of the costs and prices, also while a row is being shown.
    for (const char* f : {"BaseCost", "NetCost", "Price1", "Price2", "Price3", "Price4", "Price5", "Price6"})
        connect(box(QString::fromLatin1(f)), &QLineEdit::textChanged, this, &InvMaint::refreshProfits);

    // Here all six labels are hidden, and showPCT returns early in this mode so that it does not
    // bring them back.
    if (pricesHoldMarkups(s))
        for (int i = 0; i < 6; ++i) {
            percentMarks[i]->show();
            profitLabels[i]->hide();
        }

    // These entries must be checkable: refreshProfits reads the check mark of the first, and the
    // methods behind the other two get the new state as their bool. An entry that is not checkable
    // would hand them false each time.
    mnuPctNet->setCheckable(true);
    mnuFormula->setCheckable(true);
    mnuViewFormulas->setCheckable(true);
    // Stays hidden until formulaPricingSwitched has made an evaluator.
    cmdSetPrices->hide();
    mnuPriceCalc->setEnabled(hasCalculator());
    mnuFuture->setEnabled(m_registry &&
                          m_registry->dialog<InvFutureInput, InvFutureResult>(futurePricingWindow));

    connect(mnuShowPct, &QAction::triggered, this, [this](bool on) {
        if (on)
            showPCT();
        else
            hidePCT();
    });
    connect(mnuPctNet, &QAction::triggered, this, &InvMaint::refreshProfits);
    connect(mnuUnitPrices, &QAction::triggered, this, &InvMaint::showUnitPrices);
    connect(mnuMarkupPrices, &QAction::triggered, this, &InvMaint::showMarkupPrices);
    connect(mnuFormula, &QAction::triggered, this, &InvMaint::formulaPricingSwitched);
    connect(mnuViewFormulas, &QAction::triggered, this, &InvMaint::viewFormulasSwitched);
    connect(mnuPriceCalc, &QAction::triggered, this, &InvMaint::priceCalculation);
    connect(mnuFuture, &QAction::triggered, this, &InvMaint::futurePricing);
    connect(cmdSetPrices, &QPushButton::clicked, this, &InvMaint::setFormulaPrices);
    connect(cmdSetMarkupPrices, &QPushButton::clicked, this, &InvMaint::setMarkupPrices);
    connect(cmdViewImage, &QPushButton::clicked, this, &InvMaint::viewPicture);
}

// Takes the row as the stored state that later price entries are compared with, and drops the
// change date of the item shown before, so that it cannot pass to this one.
void InvMaint::pricingRowShown(const db::Row& row)
{
    m_row = db::ShownRecord(row);
    m_priceStamp.reset();
    // An Image value that is null or no number reads as 0 and leaves the button disabled.
    cmdViewImage->setEnabled(value::toNumber(row.value(QStringLiteral("Image"))).value_or(0) != 0);
    refreshProfits();
}

// ---- Entering and leaving the boxes

void InvMaint::pricingEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        lookupKeyReleased(static_cast<QKeyEvent*>(event)->key());
        return;
    }
    auto* e = qobject_cast<QLineEdit*>(watched);
    // While a row is being loaded, focus changes are ignored, so they neither replace the
    // remembered entry values nor stamp a price change.
    if (!e || m_loading) return;
    const QString f = e->objectName();
    const int level = priceLevelOf(f);
    const bool cents = level || isOneOf(f, {"Retail1", "Retail2", "Retail3", "Unit_Price"});
    if (event->type() == QEvent::FocusIn && cents) {
        // Kept so that a refused entry can be undone when the box is left.
        priceOnEntry = e->text();
        // The retail and unit price boxes stop here: the six price levels alone are compared with
        // the row and can stamp a change date.
        if (!level) return;
        // A level never stored reads as 0.
        priceCompare = value::toNumber(m_row.value(f)).value_or(0);
        if (level == 1) SSTab1->setCurrentIndex(1);
    } else if (event->type() == QEvent::FocusOut) {
        if (cents) {
            // Builds the name used in messages from the box's own name: "Retail2" becomes "Retail
            // 2" and "Price1" becomes "Price 1". Unit_Price ends in no digit, so it is spelled
            // out.
            const QString name = f == QLatin1String("Unit_Price")
                                     ? QStringLiteral("Unit Price")
                                     : f.left(f.size() - 1) + QLatin1Char(' ') + f.right(1);
            // What is no amount (a minus, letters, an exponent, more than the box holds) is refused
            // by the box's name, and the box gets back what it had. An empty box is 0.
            const QString typed = e->text().trimmed();
            QString refusal;
            // The minus is tested first because it has its own wording: "-5" in Price1 gives
            // "Price 1: enter it without a minus sign." Text that is no number reads as 0 here and
            // goes on to typedAmount.
            if (value::toNumber(typed).value_or(0) < 0)
                refusal = name + QStringLiteral(": enter it without a minus sign.");
            else if (!typed.isEmpty())
                refusal = common::typedAmount(typed, name).refusal;
            if (!refusal.isEmpty()) {
                // The old text is put back before the message opens, so the box behind it already
                // shows it. Returning here also skips the comparison, so a refused entry stamps no
                // date.
                e->setText(priceOnEntry);
                m_session.interaction().message(refusal, QStringLiteral("Invalid Entry"), Buttons::Ok, Icon::None);
                return;
            }
            // Commas and dollar signs are dropped before the cents are worked out: "$1,250.5" is
            // passed on as "1250.5".
            const QString left = centsText(QString(typed).remove(QLatin1Char(',')).remove(QLatin1Char('$')));
            // The comparison is with the row's value, not with the text found on entry. A new
            // price that is not yet in the row therefore counts as a change again each time its
            // box is left.
            if (level && priceDiffers(left, priceCompare)) stampPriceChange();
            // Shown as every price box shows its amount (65.00), whether typed or loaded.
            e->setText(shownAsLoaded(e, left));
        } else if (isOneOf(f, {"BaseCost", "NetCost", "Invoice_Cost", "AvgCost"})) {
            // Costs are merely reformatted on leaving; they are not refused and do not stamp a
            // price change.
            e->setText(items::costText(e->text()));
        }
    }
}

// Catches releases that reach the dialog itself, while pricingEvent handles those of the watched
// widgets. A release seen by both does no harm, as setting a mark twice changes nothing.
void InvMaint::keyReleaseEvent(QKeyEvent* event)
{
    lookupKeyReleased(event->key());
    QDialog::keyReleaseEvent(event);
}

void InvMaint::lookupKeyReleased(int key)
{
    // The marks only show which lookup was used last.
    QAction* lookup = key == Qt::Key_F12 ? mnuAlpha : key == Qt::Key_F11 ? mnuNumeric : nullptr;
    if (!lookup) return;
    // An action has to be checkable before it can be checked, so the order of these two calls
    // matters.
    lookup->setCheckable(true);
    lookup->setChecked(true);
}

// Sets the date in memory and on the label without touching the database. pricingRowShown clears
// the date when another row is shown.
void InvMaint::stampPriceChange()
{
    m_priceStamp = QDate::currentDate();
    lblLastPriceChange->setText(QStringLiteral("Last Price Chg: ") +
                                m_priceStamp->toString(QStringLiteral("MM/dd/yyyy")));
}

// ---- Profit percentages

void InvMaint::refreshProfits()
{
    // Without the menu entry, or with it unchecked, the percentages are taken from BaseCost.
    const bool net = mnuPctNet && mnuPctNet->isChecked();
    const QString cost = text(net ? "NetCost" : "BaseCost");
    for (int i = 0; i < 6; ++i)
        profitLabels[i]->setText(
            profitText(cost, text(priceFields[i]), m_session.settings.markupPercentPricing, net));
}

void InvMaint::showPCT()
{
    // activate calls this whenever the percentages are switched on, so without this line it would
    // bring back the labels that connectPricing hid.
    if (pricesHoldMarkups(m_session.settings)) return;
    // The labels of levels 5 and 6 are left as they are, both here and in hidePCT.
    for (int i = 0; i < 4; ++i)
        profitLabels[i]->show();
}

void InvMaint::hidePCT()
{
    for (int i = 0; i < 4; ++i)
        profitLabels[i]->hide();
}

// ---- Displays

void InvMaint::showUnitPrices()
{
    // The figures come from the boxes, so edits that are not saved yet are included.
    m_session.interaction().message(
        unitPricesMessage(text("Unit_Price"),
                          {text("Price1"), text("Price2"), text("Price3"), text("Price4")},
                          text("Unit_Upcharge"), text("Pack")),
        QStringLiteral("Unit Price Calculation"), Buttons::Ok, Icon::None);
}

void InvMaint::showMarkupPrices()
{
    // "MUN" works from NetCost; any other option works from BaseCost.
    const bool fromNet = m_session.settings.settingsPricingOption == QLatin1String("MUN");
    m_session.interaction().message(markupPricesMessage(text(fromNet ? "NetCost" : "BaseCost"),
                                                        {text("Price1"), text("Price2"), text("Price3"),
                                                         text("Price4"), text("Price5"), text("Price6")},
                                                        text("Unit_Upcharge"), text("Pack")),
                                    QStringLiteral("Markup Price Calculation"), Buttons::Ok, Icon::None);
}

void InvMaint::viewPicture()
{
    if (!m_item) return;
    Interaction& ui = m_session.interaction();
    trapErrors(
        ui,
        [&] {
            common::viewImage::showModal(
                ui, QString::number(*m_item) + QStringLiteral(" : ") + text("Description"),
                itemPicturePath(m_session.settings.dataFolder, *m_item), m_session.settings.dataFolder);
        },
        [&ui](const Error& e) {
            ui.message(QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                       QStringLiteral("Load Image"), Buttons::Ok, Icon::None);
        });
}

// ---- Prices from the class formulas

void InvMaint::formulaPricingSwitched(bool on)
{
    // The evaluator lives exactly while the entry is checked.
    if (on)
        formulas.formulaSheet = std::make_shared<sheet::Sheet>();
    else
        formulas.formulaSheet.reset();
    // setFormulaPrices does not test for an evaluator itself; it relies on its button being
    // visible just while one exists.
    cmdSetPrices->setVisible(on);
}

void InvMaint::setFormulaPrices()
{
    trapErrors(m_session.interaction(), [this] {
        // Emptied first so that no formula of the class read before can remain for the new one.
        for (QString* f : {&formulas.formulaBaseCost, &formulas.formulaPrice1, &formulas.formulaPrice2,
                           &formulas.formulaPrice3, &formulas.formulaPrice4, &formulas.formulaRetail,
                           &formulas.formulaUnitPrice})
            f->clear();
        // The class comes from the row, not from the screen, so a class edited but not yet in the
        // row is not used.
        readClassFormulas(m_session.mainDb(), m_row.value(QStringLiteral("Price_Class")), formulas);
        // The formulas are put on their labels before they are evaluated, so they can be read
        // there even if the evaluation fails.
        const auto view = formulaViewTexts(formulas);
        for (int i = 0; i < 7; ++i)
            formulaLabels[i]->setText(view[i]);
        // All tokens are read from the boxes before any result is written. Typed costs count
        // without being saved, and where a formula has set Price1, a second click starts from that
        // new Price1.
        setFormulaTokens(formulas, {text("NetCost"), text("BaseCost"), text("Price1"), text("Pack"),
                                    text("CaseWeight"), text("I_field03"), text("CaseCount")});
        common::evaluatePriceFormulas(formulas, m_session.interaction());
        for (const FormulaWrite& w : formulaWrites(formulas))
            setText(w.field, w.text);
    });
}

void InvMaint::viewFormulasSwitched(bool on)
{
    (m_session.settings.markupFlags.isEmpty() ? static_cast<QWidget*>(Frame4) : fraMarkup)->setVisible(on);
}

// ---- Prices from the item's markups

void InvMaint::setMarkupPrices()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("OK to calculate new prices ?\r\n\r\n'0' markups will be ignored"),
                   QStringLiteral("Set Prices"), Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    const Settings& s = m_session.settings;
    // Read once before the loop, so all six levels are worked out from the same cost.
    const QString cost = text(s.markupFromNetCost ? "NetCost" : "BaseCost");
    try {
        for (int n = 1; n <= 6; ++n) {
            // The level is padded to two digits: level 3 reads P03MU and P03PCT and writes Price3,
            // which is priceFields[2].
            const QString field = QStringLiteral("P%1").arg(n, 2, 10, QLatin1Char('0'));
            const MarkupStep step =
                markupPrice(box(field + QStringLiteral("MU"))->text(),
                            check(field + QStringLiteral("PCT"))->isChecked(), cost, s.markupNotGp != 0);
            // A refused level is told and the loop goes on to the next; an outcome of any other
            // kind leaves its price box untouched.
            if (step.kind == MarkupStep::Priced)
                setText(priceFields[n - 1], value::numberText(step.price.toDouble()));
            else if (step.kind == MarkupStep::Refused)
                ui.message(markupRefusalText(n), QStringLiteral("Set Prices"), Buttons::Ok, Icon::None);
        }
    } catch (const Error& e) {
        // The levels already priced keep their new prices.
        ui.message(e.description(), QString::number(e.number()), Buttons::Ok, Icon::None);
    }
}

// ---- Hand-off to the price calculators

bool InvMaint::hasCalculator() const
{
    // The setting picks the window to test just as priceCalculation picks the one to open, so the
    // two must change together. A yes here is what lets priceCalculation call the window without
    // testing it again.
    if (!m_registry) return false;
    if (m_session.settings.expandedPriceCalc)
        return static_cast<bool>(
            m_registry->dialog<ItemPriceCalcInput, ItemPriceCalcResult>(priceCalcWindow));
    return static_cast<bool>(m_registry->dialog<PadPricingInput, PadPricingResult>(pricePadWindow));
}

void InvMaint::priceCalculation()
{
    SSTab1->setCurrentIndex(1);
    if (!hasCalculator()) return;
    Settings& s = m_session.settings;
    Interaction& ui = m_session.interaction();
    if (s.expandedPriceCalc) {
        const auto calculator = m_registry->dialog<ItemPriceCalcInput, ItemPriceCalcResult>(priceCalcWindow);
        PriceBoxTexts boxes;
        // Thirteen boxes go in but the first twelve are written back below, so the order of
        // priceCalcFields matters and its last box is input alone.
        for (int i = 0; i < 13; ++i)
            boxes[i] = text(priceCalcFields[i]);
        ItemPriceCalcInput input = itemPriceCalcInput(boxes, m_row.row());
        input.priceCalcDate = s.priceCalcDate;
        std::optional<ItemPriceCalcResult> result;
        // If the window hands nothing back or fails, result stays empty and neither boxes nor
        // settings change.
        trapErrors(ui, [&] { result = calculator(this, m_session, input); });
        if (result) {
            padString.clear(); // the expanded window leaves the pad's marks empty as it closes
            // The date is kept even when no prices were applied, and the next calculator opened
            // starts with it.
            if (result->priceCalcDate) s.priceCalcDate = *result->priceCalcDate;
            if (result->priceCalcApplied) {
                for (int i = 0; i < 12; ++i)
                    setText(priceCalcFields[i], value::numberText(result->priceCalcValues[i].toDouble()));
                if (result->priceCalcDated) stampPriceChange();
            }
        }
    } else {
        const auto pad = m_registry->dialog<PadPricingInput, PadPricingResult>(pricePadWindow);
        trapErrors(ui, [&] {
            readClassFormulas(m_session.mainDb(), m_row.value(QStringLiteral("Price_Class")), formulas,
                              false);
        });
        PadPricingInput input = padPricingInput(padString, s.markupPercentPricing, formulas, text("NetCost"),
                                                text("I_field03"), text("CaseWeight"));
        input.itemNumber = m_item.value_or(0);
        input.priceCalcDate = s.priceCalcDate;
        std::optional<PadPricingResult> result;
        trapErrors(ui, [&] { result = pad(this, m_session, input); });
        if (result) {
            // The order must match the pad's applied values: 0 and 1 are the costs, 2 to 5 are
            // Price1 to Price4.
            static const char* const padFields[] = {"NetCost", "BaseCost", "Price1",
                                                    "Price2",  "Price3",   "Price4"};
            bool priced = false;
            for (int i = 0; i < 6; ++i)
                if (const auto v = result->applied[i]) {
                    setText(padFields[i], value::numberText(*v));
                    // Costs alone do not count as a price change: a value for NetCost at 0 leaves
                    // this false, one for Price1 at 2 sets it and the date is stamped below.
                    priced = priced || i >= 2;
                }
            if (priced) stampPriceChange();
            padString = result->padString;
            if (result->priceCalcDate) s.priceCalcDate = *result->priceCalcDate;
        }
    }
    activate();
}

bool InvMaint::hasPromotionWindow() const
{
    return m_registry && m_registry->dialog<PromoDescInput, PromoDescResult>(promoDescWindow);
}

void InvMaint::editPromotion()
{
    const auto window =
        m_registry ? m_registry->dialog<PromoDescInput, PromoDescResult>(promoDescWindow) : nullptr;
    if (!window || !m_item) return;
    const PromoDescInput input{*m_item,
                               text("Description"),
                               text("Cig_Promo_Code"),
                               {lblPromotion->text(), lblMsaPromoCode->text(), chkMsaComponent->isChecked()}};
    std::optional<PromoDescResult> result;
    trapErrors(m_session.interaction(), [&] { result = window(this, m_session, input); });
    // The result goes to the screen and into m_promotionEdit; nothing is written to the database
    // here. If the window gave no result, both stay as they were.
    if (result) {
        setText("Cig_Promo_Code", QString::number(result->promoCode));
        lblPromotion->setText(result->fields.promotion);
        lblMsaPromoCode->setText(result->fields.msaCode);
        chkMsaComponent->setChecked(result->fields.msaComponent);
        m_promotionEdit = result->fields;
    }
    // Must run before the test below: it works out from the Cig_Promo_Code just written whether
    // the components entry is enabled. Without it the test would follow the old code.
    activate();
    // Closed either way, the window is followed by the shipper's components while the type is 3.
    if (mnuComponents->isEnabled()) openRegistered(mnuComponents->objectName());
}

void InvMaint::futurePricing()
{
    const auto window =
        m_registry ? m_registry->dialog<InvFutureInput, InvFutureResult>(futurePricingWindow) : nullptr;
    if (!window || !m_item) return;
    // The flag and date pass both ways: what the window returns is kept on the screen and handed
    // in again the next time it opens.
    const InvFutureInput input{*m_item, text("Description"), futurePricingFlag, futurePricingDate};
    std::optional<InvFutureResult> result;
    trapErrors(m_session.interaction(), [&] { result = window(this, m_session, input); });
    if (result) {
        futurePricingFlag = result->futurePricingFlag;
        futurePricingDate = result->futurePricingDate;
    }
    activate();
}

} // namespace kx::items
