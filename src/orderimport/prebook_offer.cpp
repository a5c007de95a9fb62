/*
 * Brings pre-books and the automatic item onto an order that is being entered, and releases
 * pre-books from an order again. Offering reads the customer's due rows once, asks about each, and
 * hands the accepted ones to addPrebookLine, which claims the row and makes the line. Messages
 * raised during that step are held by the target's line interaction and told once it is over.
 * Releasing sets the order number back to 0, the value the offer looks for.
 */
#include "orderimport/prebook_offer.h"

#include "orderimport/imported_order.h"
#include "orderimport/prebook_entry.h"
#include "platform/error.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::orderimport
{

using namespace kx::orders;

namespace rv = rowValue;

// Each accepted pre-book is stored on its own, so lines added before a later refusal or failure
// stay on the order. The rows are read with all columns, as addPrebookLine takes the line's values
// from them.
void prebookCheck(db::Database& db, Interaction& ui, ImportTarget& target, OrderContext& context,
                  std::int32_t prebookDays)
{
    OrderState& o = context.order;
    // The last day counts: an invoice date of March 10 with 7 days offers ship dates up to and
    // including March 17. Overdue pre-books are offered as well, since there is no lower limit.
    const QDate limit = o.invoiceDate.addDays(prebookDays);
    const std::vector<db::Row> due =
        db.rows(QStringLiteral("SELECT * FROM Inventory_Prebooks WHERE C_Number = :c AND PB_Ship_Date <= :d "
                               "AND Order_Number = 0 AND PB_PromptAtOrder <> 0 ORDER BY Prebook_ID"),
                {{QStringLiteral(":c"), o.currentCustomer}, {QStringLiteral(":d"), limit}});
    if (due.empty()) return;
    if (ui.message(QStringLiteral("Add Prebooks to this order ?\r\n\r\nNote: If more than one, you will be "
                                  "prompted for each prebook."),
                   QStringLiteral("Prebooks(s) found"), Buttons::YesNo) != Answer::Yes)
        return;
    HoldingInteraction& lineUi = target.lineInteraction();
    for (const db::Row& prebook : due) {
        const std::int32_t itemNumber = rv::whole(prebook, QStringLiteral("Item_Number"));
        const auto item = db.first(QStringLiteral("SELECT Item_Number, Description FROM Inventory "
                                                  "WHERE Item_Number = :i"),
                                   {{QStringLiteral(":i"), itemNumber}});
        if (!item) {
            ui.message(QStringLiteral("Item Number: %1 was not found").arg(itemNumber),
                       QStringLiteral("Invalid Prebook Item"));
            // The pre-book stays pending, and the remaining ones are still offered.
            continue;
        }
        const QString question =
            QStringLiteral("Item: %1  %2\r\n\r\nQuantity: %3%4\r\n\r\nShip Date: %5\r\n\r\nOK to process "
                           "this prebook ?")
                .arg(itemNumber)
                .arg(rv::text(*item, QStringLiteral("Description")))
                .arg(
                    value::formatNumber(rv::number(prebook, QStringLiteral("PB_Qty")), QStringLiteral(".00")))
                .arg(rv::text(prebook, QStringLiteral("PB_DeliveryCode")))
                .arg(value::formatDate(rv::date(prebook, QStringLiteral("PB_Ship_Date")),
                                       QStringLiteral("mm/dd/yyyy")));
        if (ui.message(question, QStringLiteral("Add Prebook"), Buttons::YesNo) != Answer::Yes) continue;
        // From here to tell() the messages of line entry are held back, so that no message box
        // waits on the user while the transaction of addPrebookLine is open.
        lineUi.hold();
        PrebookLine line = PrebookLine::Declined;
        try {
            line = addPrebookLine(db, target, *item, prebook, o.currentOrder);
        } catch (...) {
            // What was held is told before the failure goes on; otherwise the user would lose the
            // messages that led up to it.
            lineUi.tell();
            throw;
        }
        lineUi.tell();
        // The list was read before the questions, so another order may have claimed this pre-book
        // while the user was answering.
        if (line == PrebookLine::Taken) tellPrebookTaken(ui);
        if (line == PrebookLine::Added) o.invoiceChanges = true;
    }
}

// Clears both numbers on each row of the order. An error is put in `told` and not thrown, so the
// caller's work goes on and the message can be shown later.
void prebookUpdate(db::Database& db, HeldMessages& told, std::int32_t order, double flag)
{
    if (flag != -1) return;
    try {
        db::Transaction tx(db);
        db.execute(QStringLiteral("UPDATE Inventory_Prebooks SET Invoice_Number = 0, Order_Number = 0 "
                                  "WHERE Order_Number = :o"),
                   {{QStringLiteral(":o"), order}});
        tx.commit();
    } catch (const Error& e) {
        told.add(e.description(), QStringLiteral("Prebook Update Error:") + QString::number(e.number()));
    }
}

// The text after "TERMS=" is matched as it stands against upper-cased terms, so it has to be in
// upper case itself. "TERMS=COD" accepts " cod 7 days", which becomes "COD 7 DAYS". When a
// condition is set, `noAutoAdd` has no say.
bool autoAddApplies(const QString& condition, const QString& customerTerms, bool noAutoAdd)
{
    if (condition.isEmpty()) return !noAutoAdd;
    const QString prefix = QStringLiteral("TERMS=");
    // "TERMS=" alone is six characters long and is refused here, as an empty text would match the
    // terms of any customer.
    if (condition.size() <= 6 || !condition.startsWith(prefix)) return false;
    return customerTerms.trimmed().toUpper().startsWith(condition.mid(prefix.size()));
}

// The item is looked up before the condition is tested, so a wrong item number in the settings is
// told even for a customer who would not get the item.
std::optional<QString> addItem_Auto(db::Database& db, Interaction& ui, ImportTarget& target,
                                    const Settings& s, const db::Row* customer, bool noAutoAdd)
{
    const auto item = db.first(QStringLiteral("SELECT Item_Number, Description FROM Inventory "
                                              "WHERE Item_Number = :i"),
                               {{QStringLiteral(":i"), s.autoAddItemNumber}});
    if (!item) {
        ui.message(QStringLiteral("Auto Add Item Number Not Found"), QStringLiteral("Invalid Option"));
        return std::nullopt;
    }
    // A missing customer row or field gives empty terms. These match no condition, but the item is
    // still added when no condition is set and `noAutoAdd` is false.
    const QString terms = customer && customer->contains(QStringLiteral("C_Terms"))
                              ? rv::text(*customer, QStringLiteral("C_Terms"))
                              : QString();
    if (!autoAddApplies(s.autoAddItemCondition, terms, noAutoAdd)) return std::nullopt;
    LineInputs in;
    in.dChar = QStringLiteral("D");
    target.addImportedLine(*item, 1, in);
    return rv::text(*item, QStringLiteral("Description"));
}

} // namespace kx::orderimport
