/*
 * Selects pending pre-books by the user's filter and turns them into new orders, one for each run
 * of consecutive rows with the same customer. The sort chosen for the selection therefore decides
 * how many orders come out. Each order is built in its own transaction. When line entry needs an
 * answer, the attempt is rolled back, the user is asked, and the order is built again with the
 * answers gathered so far. Messages raised on the way are held by the target's line interaction
 * until the transaction is over.
 */
#include "orderimport/prebook_process.h"

#include "common/text.h"
#include "orderimport/imported_order.h"
#include "orderimport/prebook_entry.h"
#include "platform/convert.h"
#include "db/row_values.h"

namespace kx::orderimport
{

namespace rv = rowValue;

namespace
{
// An empty box means the same as "ALL", so clearing a filter removes it.
bool isAll(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
}

// Answers fixed SQL text, never user input, as it is joined into the statement. COALESCE gives
// pre-books without an item row an empty description, so their place does not depend on how the
// database sorts Null.
QString orderOf(PrebookProcessFilter::Sort sort)
{
    switch (sort) {
    case PrebookProcessFilter::Sort::ShipDate:
        return QStringLiteral("P.PB_Ship_Date, P.C_Number, COALESCE(I.Description, ''), P.Item_Number");
    case PrebookProcessFilter::Sort::Item:
        return QStringLiteral("COALESCE(I.Description, ''), P.Item_Number, P.C_Number");
    case PrebookProcessFilter::Sort::Customer:
        break;
    }
    return QStringLiteral("P.C_Number, COALESCE(I.Description, ''), P.Item_Number");
}

// One order's share of the run: the consecutive pre-books of one customer.
struct Group {
    std::int32_t customer = 0;
    // Points into the caller's rows, which must stay in place and unchanged for as long as the
    // groups are used.
    std::vector<const db::Row*> prebooks;
};

// Only neighbours are joined: customers 5, 5, 8, 5 give three groups, and customer 5 gets two
// orders. Sorting by customer first gives one group for each customer.
std::vector<Group> consecutiveCustomers(const std::vector<db::Row>& selected)
{
    std::vector<Group> groups;
    for (const db::Row& row : selected) {
        const std::int32_t customer = rv::whole(row, QStringLiteral("C_Number"));
        if (groups.empty() || groups.back().customer != customer) groups.push_back({customer, {}});
        groups.back().prebooks.push_back(&row);
    }
    return groups;
}

} // namespace

// Each filter that is set adds a condition together with its parameter, so the two stay in step.
// Nullopt means a box was refused and the user told; an empty list means that nothing matched.
std::optional<std::vector<db::Row>> prebooksToProcess(db::Database& db, Interaction& ui,
                                                      const PrebookProcessFilter& filter)
{
    QString where = QStringLiteral("P.Order_Number = 0 AND P.PB_AddAsNewOrder <> 0");
    db::Params params;
    if (filter.vendor != 0) {
        where += QStringLiteral(" AND P.Vendor_Number = :v");
        params.push_back({QStringLiteral(":v"), filter.vendor});
    }
    if (filter.promotion != 0) {
        where += QStringLiteral(" AND P.Promotion_Number = :p");
        params.push_back({QStringLiteral(":p"), filter.promotion});
    }
    // The text is tried as a date first, then as "ALL"; anything else is refused, so that a typing
    // error does not widen the selection to all dates. The customer box below follows the same
    // pattern.
    if (const auto ship = value::toDate(filter.shipDate)) {
        where += QStringLiteral(" AND P.PB_Ship_Date = :d");
        params.push_back({QStringLiteral(":d"), *ship});
    } else if (!isAll(filter.shipDate)) {
        ui.message(QStringLiteral("Invalid Ship Date"), QStringLiteral("Enter a valid date or 'ALL'"));
        return std::nullopt;
    }
    if (value::isNumeric(filter.customer)) {
        where += QStringLiteral(" AND P.C_Number = :c");
        params.push_back({QStringLiteral(":c"), value::toLong(filter.customer, 0)});
    } else if (!isAll(filter.customer)) {
        ui.message(QStringLiteral("Invalid Customer Number"),
                   QStringLiteral("Enter a valid number or 'ALL'"));
        return std::nullopt;
    }
    // The left joins keep pre-books whose item or customer row is gone; the run tells about them
    // later. Prebook_ID at the end makes the order definite when the other sort values are equal.
    return db.rows(
        QStringLiteral("SELECT P.Prebook_ID, P.Item_Number, P.C_Number, P.PB_Order_Date, P.PB_Ship_Date, "
                       "P.PB_Qty, P.PB_DeliveryCode, P.PB_Price, P.PB_Discount, P.PB_Option, P.Order_Number, "
                       "P.Invoice_Number, P.PB_Message, P.PB_AddAsNewOrder, P.PB_PromptAtOrder, "
                       "P.Promotion_Number, P.Vendor_Number, I.Description, C.C_Name FROM "
                       "(Inventory_Prebooks P LEFT JOIN Inventory I ON P.Item_Number = I.Item_Number) "
                       "LEFT JOIN Customer C ON P.C_Number = C.C_Number WHERE ") +
            where + QStringLiteral(" ORDER BY ") + orderOf(filter.sort) + QStringLiteral(", P.Prebook_ID"),
        params);
}

// The number is padded to five digits because vendorOfEntry reads it back from the last five
// characters. Changing the width here means changing it there.
QStringList vendorEntries(db::Database& db)
{
    QStringList list{QStringLiteral("All Vendors")};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor "
                                                   "ORDER BY V_Description")))
        list << rv::text(r, QStringLiteral("V_Description")).trimmed() + QStringLiteral(" : ") +
                    common::zeroPadLeft(r.value(QStringLiteral("Primary_Vendor")), 5);
    return list;
}

// "Dairy : 00042" gives 42. The answer 0 for "All Vendors" is the value at which prebooksToProcess
// leaves the vendor condition out.
std::int32_t vendorOfEntry(const QString& entry)
{
    if (entry == QLatin1String("All Vendors")) return 0;
    return value::toLong(entry.right(5), 0);
}

// An early return leaves `completed` false, with `ordersCreated` counting the orders already
// committed; those stay. The rows are not read again here, so a pre-book claimed since the
// selection shows up as Taken.
PrebookRun processPrebooksIntoOrders(db::Database& db, Interaction& ui, ImportTarget& target,
                                     const std::vector<db::Row>& selected)
{
    PrebookRun run;
    const std::vector<Group> groups = consecutiveCustomers(selected);
    const auto total = static_cast<long long>(selected.size());
    long long done = 0;
    HoldingInteraction& lineUi = target.lineInteraction();
    // Ends the progress display on each way out, the early returns and exceptions included.
    struct ProgressEnd {
        Interaction& ui;
        ~ProgressEnd() { ui.progressDone(); }
    } progressEnd{ui};
    for (const Group& group : groups) {
        const QString number = QString::number(group.customer);
        // Checked before an order number is asked for. A missing customer ends the whole run, not
        // just this group.
        if (!db.first(QStringLiteral("SELECT C_Number FROM Customer WHERE C_Number = :c"),
                      {{QStringLiteral(":c"), group.customer}})) {
            ui.message(QStringLiteral("FATAL ERROR - Customer %1 Not Found.").arg(number),
                       QStringLiteral("Invalid Customer Number"));
            ui.message(
                QStringLiteral("FATAL CUSTOMER ERROR: Customer %1 not found. Data cannot be processed.")
                    .arg(number),
                QStringLiteral("Wand Order Error"));
            return run;
        }
        // Fetched outside the retry loop, so all attempts at this order use the same number.
        const auto orderNumber = target.nextOrderNumber();
        if (!orderNumber) return run;

        // A question of line entry ("Return to stock ?", a confirmation check) cannot be asked inside
        // the order's transaction: the order is rolled back, the question asked, and the order made
        // again with the answers given so far, until it needs no answer more.
        const long long doneBefore = done;
        // Grows by one answer with each repeat. An order with two questions takes three attempts:
        // the first stops at question one, the second answers it and stops at question two, and
        // the third runs through.
        std::vector<Answer> answers;
        for (;;) {
            // Sets the progress back to the start of the group. If it began at 10 and the third
            // pre-book asked a question, the count stood at 13; without the reset the repeat would
            // count these three again.
            done = doneBefore;
            lineUi.holdAnsweringWith(answers);
            try {
                db::Transaction tx(db);
                ImportedOrder in;
                in.laptopOrder = true;
                const auto header = target.newWandOrder(group.customer, in, *orderNumber);
                if (!header) {
                    tx.rollback();
                    lineUi.tell();
                    return run;
                }
                bool kept = false; // anything but pre-books another run took
                for (const db::Row* prebook : group.prebooks) {
                    ui.progress(QStringLiteral("Creating orders from prebooks"), ++done, total);
                    const std::int32_t itemNumber = rv::whole(*prebook, QStringLiteral("Item_Number"));
                    const auto item =
                        db.first(QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number = :i"),
                                 {{QStringLiteral(":i"), itemNumber}});
                    if (!item) {
                        // Goes through the line interaction and not `ui`, as the transaction is
                        // still open; the notice appears after it ends.
                        lineUi.message(
                            QStringLiteral("Item number: %1 not found.").arg(itemNumber),
                            QStringLiteral("Order: %1  Customer: %2").arg(header->Order_Number).arg(number),
                            Buttons::Ok, Icon::Exclamation);
                        kept = true;
                        continue;
                    }
                    const PrebookLine line = addPrebookLine(db, target, *item, *prebook, header->Order_Number);
                    if (line == PrebookLine::Taken)
                        tellPrebookTaken(lineUi);
                    else
                        kept = true;
                }
                // The order is kept when at least one pre-book was added, declined or without an
                // item, even if it then has no line. It is rolled back when all of them were taken
                // by another order.
                if (kept) {
                    tx.commit();
                    ++run.ordersCreated;
                } else {
                    tx.rollback();
                }
            } catch (const HoldingInteraction::QuestionAhead& q) {
                // The transaction has rolled back: what the attempt held is told again by the next.
                lineUi.drop();
                // Asked through `ui` directly, as the transaction has ended and waiting for the
                // user holds nothing up. The rollback also undid the claims of this attempt, so
                // the repeat can claim the same pre-books again.
                answers.push_back(ui.message(q.text, q.title, q.buttons, q.icon, q.defaultAnswer));
                continue;
            } catch (...) {
                // Other failures end the run, but the messages held so far are told before the
                // exception goes on.
                lineUi.tell();
                throw;
            }
            lineUi.tell();
            break;
        }
    }
    // Reached when each group has been worked through, even if no order was kept; the message then
    // reports 0 orders.
    run.completed = true;
    ui.message(QStringLiteral("Process Complete: %1 orders were created").arg(run.ordersCreated),
               QStringLiteral("Prebook Processing"));
    return run;
}

} // namespace kx::orderimport
