/*
 * Takes the quantity box from typed text to a request for line creation. The text is first split
 * into quantity, unit codes and markup level, which go into the draft; then the checks run in a
 * fixed order, each able to send the user back to a box. Some warnings stop the entry unless
 * accepted, while the reorder warning only informs. Only an entry that gets through is handed on,
 * after which the draft is cleared. The duplicate check stands apart and changes nothing.
 */
#include "orders/line/quantity_entry.h"

#include "orders/item_entry.h"
#include "orders/order_line.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "session/settings.h"

#include <cmath>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

const QString kPressF5 = QStringLiteral("Press F5 to accept this quantity\r\n\r\nPress 'ESC' to exit");

QString twoPlaces(double v)
{
    return value::formatNumber(v, QStringLiteral("0.00"));
}

// A value that does not read as a number counts as 0, which for Reorder_Level means that the
// reorder check is skipped.
double fieldNumber(const db::Row& item, const char* field)
{
    return value::toNumber(item.value(QString::fromLatin1(field))).value_or(0);
}

void refuse(Interaction& ui, const QString& text, const QString& title)
{
    ui.message(text, title, Buttons::Ok, Icon::Information);
}

} // namespace

// Reads the text from the end after taking off any markup. "12U" gives quantity "12", dChar "U"
// and dChar2 "2U"; "5.T" gives "5", "U" and "T". The rules at the end then rewrite the codes, and
// their order matters.
LineCodes delCodeTest(const QString& quantityText, const LineCodeRules& rules, Interaction& ui)
{
    LineCodes codes;
    QString s = quantityText.trimmed();
    codes.quantityText = s;
    // Without an "MU" option the star has no meaning here and stays in the quantity text.
    if (rules.settingsPricingOption.left(2) == QLatin1String("MU")) {
        qsizetype star = s.indexOf(QLatin1Char('*'));
        if (star == 0) {
            s.prepend(QLatin1Char('1')); // a missing quantity means one
            star = 1;
        }
        // The level is floored before use: "12*3.5" gives quantity "12" and markup 3, 7.9 passes
        // as 7, and -0.5 becomes -1 and is refused.
        if (star > 0) {
            const QString t = s.mid(star + 1);
            const auto level = value::toNumber(t);
            // The refusal says which levels there are, so the user can type one at once.
            const QString invalid =
                QStringLiteral("Invalid Markup Entry\r\n\r\nThe markup levels are 1 to 7.");
            if (!level)
                ui.message(invalid, QStringLiteral("Invalid Character= ") + t);
            else if (std::floor(*level) > 7 || std::floor(*level) < 0)
                // A negative level would name no price level at all; it is refused like one above 7.
                ui.message(invalid, QStringLiteral("Invalid Number= ") + t);
            else
                codes.markup_override = std::floor(*level);
            codes.quantityText = s.left(star);
        }
    }

    const QString last = s.right(1).toUpper();
    const QString lastTwo = s.right(2).toUpper();
    static const QStringList kUnitsWithSecond = {QStringLiteral(".T"), QStringLiteral("UT"),
                                                 QStringLiteral(".F"), QStringLiteral("UF"),
                                                 QStringLiteral("UN"), QStringLiteral(".N")};
    // QString::contains also finds an empty string, so the branch below tests for an empty last
    // character first.
    static const QString kSingle = QStringLiteral("DMPTCU.FNO");
    // Two-character endings must be tested before single ones; otherwise "5.T" would be read as
    // code "T" with the quantity "5.".
    if (kUnitsWithSecond.contains(lastTwo)) {
        codes.quantityText = s.left(s.size() - 2);
        codes.dChar = QStringLiteral("U");
        codes.dChar2 = lastTwo.right(1);
    } else if (!last.isEmpty() && kSingle.contains(last)) {
        codes.quantityText = s.left(s.size() - 1);
        codes.dChar = last == QLatin1String(".") ? QStringLiteral("U") : last;
        codes.dChar2 = lastTwo;
    }

    if (codes.dChar == QLatin1String("P") && rules.pricingOption == QLatin1String("GEN"))
        codes.dChar = QStringLiteral("U");
    // A scanned pack is always sold by the unit. "N" or "F" moves to dChar2 before "U" overwrites
    // it, so "3F" ends as quantity "3" with codes "U" and "F".
    if (rules.packUpcScan && rules.isPack) {
        if (codes.dChar == QLatin1String("N") || codes.dChar == QLatin1String("F")) codes.dChar2 = codes.dChar;
        codes.dChar = QStringLiteral("U");
    }
    // Runs last so that it also clears a "U" set by the rules above; dChar2 keeps its value. The
    // caller's unit checks then do not apply, since they look for "U".
    if (codes.dChar == QLatin1String("U") && rules.checkAvailableQuantity) codes.dChar.clear();
    return codes;
}

Acceptance processThisItem(db::Database& db, Interaction& ui, const WarningAsk& warn, const Settings& settings,
                           const OrderScreenConfig& config, OrderContext& context, const db::Row& item,
                           InputBoxes& boxes, const AddLine& addNewItem)
{
    LineDraft& draft = context.lineDraft;
    const LineCodes codes = delCodeTest(boxes.quantity,
                                        LineCodeRules{settings.settingsPricingOption, config.pricingOption,
                                                      settings.packUpcScan, draft.isPack,
                                                      settings.checkAvailableQuantity},
                                        ui);
    // The box is rewritten before any check, so a refused "12U" comes back as "12", and the next
    // attempt sets the codes anew from the box.
    boxes.quantity = codes.quantityText;
    draft.dChar = codes.dChar;
    draft.dChar2 = codes.dChar2;
    draft.markup_override = codes.markup_override;

    const QString invalidEntry = QStringLiteral("Invalid Entry");
    if (draft.dChar == QLatin1String("U")) {
        const auto q = value::toNumber(boxes.quantity);
        const bool breakable = value::toLong(item.value(QStringLiteral("Breakable")), 0) != 0;
        if (settings.breakableUnitsOnly && !breakable) {
            // A negative quantity is let through for an unbreakable item. Text that gives no
            // number is refused here, including a lone "U", because an empty quantity becomes 1
            // only further down.
            if (!q || *q >= 0) {
                refuse(ui, QStringLiteral("This item cannot be broken."), invalidEntry);
                return EntryKept{InputBox::Quantity};
            }
        } else if (value::toLong(item.value(QStringLiteral("Sales_Category")), 0) == 1) {
            refuse(ui,
                   QStringLiteral("Category 1 (Cigarette) Items cannot be broken.\r\n"
                                  "Please use a 'decimal' quantity for partial cartons."),
                   invalidEntry);
            return EntryKept{InputBox::Quantity};
        }
    }
    if (boxes.quantity.isEmpty()) boxes.quantity = QStringLiteral("1");
    // With this setting, a nonzero quantity already in the draft replaces what the box holds, so
    // it must be applied before the box is parsed.
    if (draft.itemQuantity != 0 && settings.plusQuantityEntry) boxes.quantity = value::numberText(draft.itemQuantity);

    const QString notValid = QStringLiteral("The data entered is not valid.  Please correct and retry.");
    // Only a temporary item has its typed price checked; for other items the text is passed on as
    // it is.
    if (draft.tempItemFlag && !value::isNumeric(boxes.price)) {
        refuse(ui, notValid, QStringLiteral("Invalid Price"));
        return EntryKept{InputBox::Price};
    }
    if (draft.tempItemFlag && std::fabs(value::toNumber(boxes.price).value_or(0)) > kLargestLinePrice) {
        refuse(ui, priceTooLarge(), QStringLiteral("Invalid Price"));
        return EntryKept{InputBox::Price};
    }
    const auto quantity = value::toNumber(boxes.quantity);
    if (!quantity) {
        refuse(ui, notValid, QStringLiteral("Invalid Quantity"));
        return EntryKept{InputBox::Quantity};
    }
    const double q = *quantity;
    // The limit applies to the size of the number, so large negative quantities are refused too.
    if (std::fabs(q) > kLargestLineQuantity) {
        refuse(ui, quantityTooLarge(), QStringLiteral("Invalid Quantity"));
        return EntryKept{InputBox::Quantity};
    }

    // A maximum of 0 switches the check off. The comparison is signed, so a negative quantity does
    // not exceed a positive maximum.
    if (settings.maxLineQuantity != 0 && q > settings.maxLineQuantity) {
        draft.warningOverride = warn(
            QStringLiteral("Quantity entered is greater than the maximum quantity allowed.\r\n\r\n") + kPressF5,
            false);
        if (!draft.warningOverride) return EntryKept{InputBox::Quantity};
    }

    const double onHand = fieldNumber(item, "Inventory_Onhand");
    const double unitsOnHand = fieldNumber(item, "Inventory_UnitsOnhand");
    const std::int32_t itemNumber = value::toLong(item.value(QStringLiteral("Item_Number")), 0);
    if (settings.onHandWarning && (onHand < 0 || unitsOnHand < 0)) {
        QString text = QStringLiteral("WARNING: On Hand Quantity < 0\r\n\r\nOn Hand: ") + twoPlaces(onHand);
        if (unitsOnHand < 0) text += QStringLiteral("\r\nUnits On Hand: ") + twoPlaces(unitsOnHand);
        text += QStringLiteral("\r\n\r\nItem Entry Not Allowed\r\n\r\nPress 'ESC' to exit");
        // The answer is ignored: accepting the window does not let the line in.
        warn(text, true);
        return EntryKept{InputBox::Quantity}; // never added, returns included
    }

    if (settings.showPendingQuantity && context.order.currentOrderType != DirectShip) {
        const Pending pending = getPending(db, itemNumber);
        draft.pendingFull = pending.pendingFull;
        draft.pendingBroken = pending.pendingBroken;
        // With 10 on hand, 4 pending and 3 loose units, pick stock is 6 and, when units count, 9
        // is available. A quantity of 10 is then reported against 9, and a quantity of 8 against
        // the pick stock of 6. When units do not count, both figures are 6 and only the first
        // message can appear.
        double available = onHand - pending.pendingFull;
        const double pickStock = available;
        if (settings.checkAvailableQuantity) available += unitsOnHand;
        QString text;
        double amount = 0;
        if (q > available) {
            text = QStringLiteral("Quantity entered exceeds available quantity ");
            amount = available;
        } else if (settings.checkAvailableQuantity && q > pickStock) {
            text = QStringLiteral("Quantity entered exceeds available 'PICK STOCK' quantity ");
            amount = pickStock;
        }
        if (!text.isEmpty()) {
            draft.warningOverride =
                warn(text + QStringLiteral("(") + twoPlaces(amount) + QStringLiteral(").\r\n\r\n") + kPressF5, false);
            if (!draft.warningOverride) return EntryKept{InputBox::Quantity};
        }
    }

    const double reorderLevel = fieldNumber(item, "Reorder_Level");
    if (settings.reorderLevelWarning && reorderLevel != 0) {
        // Pending is read here again because the stock check above may have been skipped. With 20
        // on hand, 5 pending and a quantity of 8, 7 are left, which warns at a level of 10 but not
        // at 7. The line is added whatever the answer.
        const Pending pending = getPending(db, itemNumber);
        const double left = onHand - pending.pendingFull - q;
        if (left < reorderLevel)
            warn(QStringLiteral("Available inventory is now below the Reorder Level for this item.\r\n\r\n"
                                "Available: ") +
                     twoPlaces(left) + QStringLiteral("\r\nReorder Level: ") + twoPlaces(reorderLevel) +
                     QStringLiteral("\r\n\r\nPress 'ESC' to continue"),
                 false);
    }

    // The request copies the draft, codes and warning override included, so the hand-off must come
    // before the reset.
    addNewItem(LineRequest{item, q, draft, boxes.price});
    context.order.invoiceChanges = true;
    draft.reset();
    return LineAdded{config.pricingOption == QLatin1String("CIG")};
}

// One matching row of this order is enough to warn, and the window's answer is dropped.
void duplicateItemCheck(db::Database& db, const WarningAsk& warn, std::int32_t orderNumber,
                        std::int32_t itemNumber)
{
    if (db.first(QStringLiteral("SELECT Item_Number FROM Order_Detail WHERE Item_Number = :i "
                                "AND Order_Number = :o"),
                 {{QStringLiteral(":i"), itemNumber}, {QStringLiteral(":o"), orderNumber}}))
        warn(QStringLiteral("WARNING: This item has already been entered into the current order.\r\n\r\n"
                            "Press F5 to continue"),
             false);
}

} // namespace kx::orders
