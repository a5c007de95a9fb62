/*
 * Moves the received quantities of a purchase order into inventory and replaces the open order
 * with a summary row in PO_Header_Updated. postInventory loads the header, settles who receives a
 * salesman transfer, and then in one transaction writes the back-order PO, if one is wanted, and
 * runs Posting over the lines. leaveForDailyUpdate only marks the order and stores its choices;
 * postWaitingPurchaseOrders later sends each marked order through the same postInventory. The
 * other functions serve the steps around posting: what was received or short, who the back-order
 * vendor is, whether returns may be posted, and the pending report.
 */
#include "purchasing/po_posting.h"

#include "common/money.h"
#include "common/session_report.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "purchasing/new_po.h"
#include "purchasing/po_repository.h"
#include "session/session.h"
#include "stock/stock_movements.h"

#include <array>
#include <cmath>
#include <variant>

namespace kx::purchasing
{

using db::Row;

namespace
{
// These codes decide in moveStock which on-hand field a line changes. ST moves stock differently
// from T, yet its receipt is recorded as T.
const QString P = QStringLiteral("P");
const QString B = QStringLiteral("B");
const QString T = QStringLiteral("T");
const QString ST = QStringLiteral("ST");

QString upperTerms(const QString& terms)
{
    return terms.trimmed().toUpper();
}

// A money field that must hold a value: a Null cost cannot be posted.
Currency requiredMoney(const QVariant& v)
{
    if (v.isNull()) throw Error(94, QStringLiteral("Invalid use of Null"));
    return Currency::fromNumber(value::toDouble(v));
}
} // namespace

// Terms are compared trimmed and without regard to case, and terms that match nothing post as a
// plain purchase. With two locations "BONDED" is also a purchase; moveStock then reads the terms
// again to pick the location.
QString movementCode(const QString& terms, bool twoLocationInventory)
{
    const QString t = upperTerms(terms);
    if (t == QLatin1String("BONDED") && !twoLocationInventory) return B;
    if (t == QLatin1String("TRANSFER")) return T;
    if (t == QLatin1String("SALESMAN TRANSFER")) return ST;
    return P;
}

QString receiptReference(const QString& invoiceNumber, long po, const QDate& orderDate)
{
    const QString invoice = invoiceNumber.trimmed();
    // An invoice number of one character counts as none, so "A" on PO 1234 gives "1234:" followed
    // by the order date.
    if (invoice.size() > 1) return invoice;
    return QString::number(po) + QLatin1Char(':') + orderDate.toString(QStringLiteral("MM/dd/yyyy"));
}

// The first nine characters are skipped without being compared, and the rest must be a whole
// number from 1 to 30: "SALESMAN 12" gives 12, "SALESMAN 31" gives nothing. A text of nine
// characters or fewer leaves nothing to read and fails too.
std::optional<int> salesmanFromBroker(const QString& broker)
{
    bool ok = false;
    const int n = broker.trimmed().mid(9).trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 30) return std::nullopt;
    return n;
}

AverageCost averageCost(double onHand, double unitsOnHand, double itemPack, Currency before, double lineCost,
                        double quantity, bool inUnits)
{
    // The pack is needed even for a case line, because the units on hand are turned into cases
    // with it.
    if (itemPack == 0) throw Error(11, QStringLiteral("Division by zero"));
    AverageCost a;
    a.before = before;
    const double received = inUnits ? quantity / itemPack : quantity;
    // Stock below zero counts as none, so the new average is then the cost of the receipt alone:
    // -4 on hand and 5 received at 3.00 give 3.00.
    a.casesOnHand = std::max(0.0, onHand + unitsOnHand / itemPack);
    const Currency total =
        Currency::fromNumber(a.casesOnHand * before.toDouble() + common::roundMills(lineCost * quantity));
    const double cases = a.casesOnHand + received;
    // No cases at all, as when a return takes exactly what is on hand, would mean dividing by
    // zero. recomputed then stays unset, and moveStock keeps the old average.
    if (cases != 0) {
        a.after = Currency::fromNumber(common::roundMills(Currency::fromNumber(total.toDouble() / cases)));
        a.recomputed = true;
    }
    return a;
}

POSurvey surveyPO(db::Database& main, long po)
{
    POSurvey s;
    for (const Row& r : main.rows(QStringLiteral("SELECT Recd, Recd_Damaged, Recd_Short, Quantity_Ordered "
                                                 "FROM PO_Detail WHERE PO_Number = :po"),
                                  {{QStringLiteral(":po"), qlonglong(po)}})) {
        const double recd = rowValue::number(r, QStringLiteral("Recd"));
        // A negative Recd, a return, counts as received too.
        if (recd != 0) s.received = true;
        // Each line is judged by itself, so a surplus on one does not make up for a shortage on
        // another.
        if (backorderQuantity(rowValue::number(r, QStringLiteral("Quantity_Ordered")), recd,
                              rowValue::number(r, QStringLiteral("Recd_Damaged")),
                              rowValue::number(r, QStringLiteral("Recd_Short"))) > 0)
            s.shortShipped = true;
    }
    return s;
}

// Damaged and short quantities count as settled: 10 ordered with 6 received, 1 damaged and 1 short
// leave 2. More received than ordered gives a negative result, which callers treat as nothing to
// back-order.
double backorderQuantity(double ordered, double recd, double damaged, double shortQty)
{
    return ordered - (recd + damaged + shortQty);
}

BackorderVendor backorderVendor(db::Database& main, long po)
{
    BackorderVendor v;
    const auto r = main.first(
        QStringLiteral(
            "SELECT Vendor.Primary_Vendor, V_Description, V_Backorders, V_BillTo_Name FROM PO_Header "
            "INNER JOIN Vendor ON PO_Header.Primary_Vendor = Vendor.Primary_Vendor "
            "WHERE PO_Number = :po"),
        {{QStringLiteral(":po"), qlonglong(po)}});
    // Without the PO or its vendor the caller gets the default values of BackorderVendor. Further
    // down, empty names become a single blank.
    if (!r) return v;
    const QString name = rowValue::text(*r, QStringLiteral("V_Description"));
    v.caption = (name.isEmpty() ? QStringLiteral(" ") : name) + QStringLiteral(" : ") +
                QString::number(rowValue::whole(*r, QStringLiteral("Primary_Vendor")));
    v.neverBackorders = !rowValue::flag(*r, QStringLiteral("V_Backorders"));
    v.billToName = rowValue::text(*r, QStringLiteral("V_BillTo_Name"));
    if (v.billToName.isEmpty()) v.billToName = QStringLiteral(" ");
    return v;
}

namespace
{

// The back-order PO: the header copied from the posted one, pointing at the first PO of its chain, and
// a line for each short line to be back-ordered, numbered from 1 in line order.
void addBackorderPO(db::Database& main, const POHeader& h, long origPO, const Backorder& bo)
{
    // The new order starts as released, the status in which received quantities are entered, so it
    // need not be released again.
    main.insert(QStringLiteral("PO_Header"),
                Row{{QStringLiteral("PO_Number"), qlonglong(bo.number)},
                    {QStringLiteral("Primary_Vendor"), qlonglong(h.Primary_Vendor)},
                    {QStringLiteral("Order_Date"), poDateValue(h.Order_Date)},
                    {QStringLiteral("PO_Message"), h.PO_Message},
                    {QStringLiteral("Ship_Date"), poDateValue(h.Ship_Date)},
                    {QStringLiteral("BillTo_Vendor"), qlonglong(h.BillTo_Vendor)},
                    {QStringLiteral("Promo_Code"), h.Promo_Code},
                    {QStringLiteral("Terms"), h.Terms},
                    {QStringLiteral("Orig_PO_Number"), qlonglong(origPO)},
                    {QStringLiteral("PO_Status"), poReleased}});
    const auto lines =
        main.rows(QStringLiteral("SELECT * FROM PO_Detail WHERE PO_Number = :po ORDER BY Line_Number"),
                  {{QStringLiteral(":po"), qlonglong(h.PO_Number)}});
    long counter = 0;
    for (const Row& l : lines) {
        const double qty = backorderQuantity(rowValue::number(l, QStringLiteral("Quantity_Ordered")),
                                             rowValue::number(l, QStringLiteral("Recd")),
                                             rowValue::number(l, QStringLiteral("Recd_Damaged")),
                                             rowValue::number(l, QStringLiteral("Recd_Short")));
        if (qty <= 0) continue;
        // With backorderStat 1 only the short lines marked Backorder go over; with any other value
        // every short line does.
        if (bo.backorderStat == 1 && !rowValue::flag(l, QStringLiteral("Backorder"))) continue;
        Row line{{QStringLiteral("PO_Number"), qlonglong(bo.number)},
                 {QStringLiteral("Line_Number"), qlonglong(++counter)},
                 {QStringLiteral("Quantity_Ordered"), qty}};
        // The delivery code goes with the line: a "U" line's pack and cost are of single units, and
        // without its code the back-order would post them as cases.
        for (const char* f : {"Pack", "Item_Number", "Description", "Size", "Price", "Cost", "Retail",
                              "Item_Message", "Delivery_Code"})
            line.set(QString::fromLatin1(f), l.value(QString::fromLatin1(f)));
        main.insert(QStringLiteral("PO_Detail"), line);
    }
}

// Must run before the PO is posted, since it reads the header and lines that posting deletes. The
// origin is passed along the chain: if PO 100 is back-ordered as 101 and that one as 102, both 101
// and 102 point at 100.
void addBackorder(db::Database& main, long po, const std::optional<Backorder>& backorder)
{
    if (!backorder) return;
    const auto h = loadPOHeader(main, po);
    if (!h) throw Error(3021, QStringLiteral("No current record."));
    addBackorderPO(main, *h, h->Orig_PO_Number != 0 ? h->Orig_PO_Number : po, *backorder);
}

// One posting: the PO's header and broker, the statements its lines run, and the sums they make.
class Posting
{
public:
    // The three statements are set up once and bound anew for each line. The left join keeps items
    // that have no Inventory_GL row. m_today is the computer's date and goes into Date_LastRecd,
    // while receipts and the summary carry the request's poDate.
    Posting(db::Database& main, const Settings& s, const PostRequest& request)
        : m_db(main), m_s(s), m_request(request),
          m_item(main,
                 QStringLiteral("SELECT Inventory.Item_Number, Inventory_Onhand, Inventory_UnitsOnhand, "
                                "AvgCost, Pack, Sales_Category, NetCost, BaseCost, Invoice_Cost, "
                                "Vendor_ItemNumber, GL_AccountName_PURCHASES FROM Inventory LEFT JOIN "
                                "Inventory_GL ON Inventory.Item_Number = Inventory_GL.Item_Number "
                                "WHERE Inventory.Item_Number = :i")),
          m_saveItem(main,
                     QStringLiteral("UPDATE Inventory SET Inventory_Onhand = :o, Inventory_UnitsOnhand = :u, "
                                    "AvgCost = :a, Date_LastRecd = :d WHERE Item_Number = :i")),
          m_truck(main, QStringLiteral("UPDATE Inventory_Salesman SET OnHand = COALESCE(OnHand, 0) + :c, "
                                       "OnHandUnits = COALESCE(OnHandUnits, 0) + :u "
                                       "WHERE S_Number = :s AND Item_Number = :i")),
          m_today(QDate::currentDate().toString(Qt::ISODate))
    {
    }

    // Runs once per object, as the sums, the receipt count and the stage are not reset, and it
    // relies on the caller's transaction. The lines come first because the summary needs their
    // sums, and the delete comes last because the lines are read from the PO itself.
    void post(const POHeader& h, long poType, int salesman)
    {
        m_h = h;
        m_poType = poType;
        m_salesman = salesman;
        m_code = movementCode(h.Terms, m_s.twoLocationInventory);
        m_reference = receiptReference(h.Invoice_Number, h.PO_Number, h.Order_Date);
        const auto lines = m_db.rows(
            QStringLiteral("SELECT Item_Number, Recd, Pack, Delivery_Code, Cost, GL_Special FROM PO_Detail "
                           "WHERE PO_Number = :po ORDER BY Line_Number"),
            {{QStringLiteral(":po"), qlonglong(h.PO_Number)}});
        for (const Row& line : lines)
            postLine(line);
        m_stage = 2;
        writePostedPO();
        m_stage = 3;
        deletePO(m_db, h.PO_Number);
    }

    // Both are read after post has thrown: the stage says how far it got (1 the lines, 2 the
    // summary, 3 the delete), and the missing item, when set, gives the user a more exact message.
    int stage() const { return m_stage; }
    std::optional<long> missingItem() const { return m_missing; }

private:
    struct ItemRow {
        double onHand = 0, units = 0, pack = 0;
        QVariant avg;
        int category = 0;
        stock::ItemCosts costs;
        double invoiceCost = 0;
        int vendorItem = 0;
        QString purchasesAccount;
    };

    // Reads the item afresh for each line, so a second line of the same item starts from the stock
    // and average that the first one saved. Both ways out call finish() so that the statement is
    // done with before its next use.
    std::optional<ItemRow> readItem(long item)
    {
        m_item.bind(QStringLiteral(":i"), qlonglong(item)).exec();
        if (!m_item.next()) {
            m_item.finish();
            return std::nullopt;
        }
        ItemRow r;
        const Row row = m_item.row();
        m_item.finish();
        r.onHand = rowValue::number(row, QStringLiteral("Inventory_Onhand"));
        r.units = rowValue::number(row, QStringLiteral("Inventory_UnitsOnhand"));
        r.pack = rowValue::number(row, QStringLiteral("Pack"));
        r.avg = row.value(QStringLiteral("AvgCost"));
        r.category = rowValue::whole(row, QStringLiteral("Sales_Category"));
        r.costs = stock::ItemCosts{rowValue::money(row, QStringLiteral("BaseCost")),
                                   rowValue::money(row, QStringLiteral("NetCost")),
                                   rowValue::money(row, QStringLiteral("AvgCost")), r.pack};
        r.invoiceCost = rowValue::number(row, QStringLiteral("Invoice_Cost"));
        r.vendorItem = rowValue::whole(row, QStringLiteral("Vendor_ItemNumber"));
        r.purchasesAccount = rowValue::text(row, QStringLiteral("GL_AccountName_PURCHASES")).trimmed();
        return r;
    }

    // Takes one line through stock, log, receipt and sums in that order. An error on the way ends
    // the whole posting, not just the line.
    void postLine(const Row& line)
    {
        const long itemNumber = rowValue::whole(line, QStringLiteral("Item_Number"));
        // Recd 3 on a line of pack 4 posts 12, and the line's cost applies to each of those 12.
        const double quantity =
            rowValue::number(line, QStringLiteral("Recd")) * rowValue::number(line, QStringLiteral("Pack"));
        const bool inUnits = rowValue::text(line, QStringLiteral("Delivery_Code"))
                                 .trimmed()
                                 .compare(QLatin1String("U"), Qt::CaseInsensitive) == 0;
        // The line's cost is a Double (a unit line's is the case cost over the pack). The post command
        // takes it as money of four places when it moves the stock, and extends the line from that; a
        // direct shipment moves no stock and the daily update keeps no such step, so both extend from the
        // cost as stored. The average works from it unrounded on every road.
        const Currency cost = requiredMoney(line.value(QStringLiteral("Cost")));
        const double lineCost = value::toDouble(line.value(QStringLiteral("Cost")));
        const bool extendsFromMoney = !m_request.dailyUpdate && m_poType != directShipPO;

        std::optional<ItemRow> item = readItem(itemNumber);
        // A line whose item is gone stops the posting unless the request lets missing items pass
        // or it is a direct shipment line with nothing received. Only outside direct shipments is
        // the number noted, so a direct shipment fails with the general message instead of the one
        // naming the item.
        if (!item && !m_request.missingItemsPass && (m_poType != directShipPO || quantity != 0)) {
            if (m_poType != directShipPO) m_missing = itemNumber;
            throw Error(3021, QStringLiteral("No current record."));
        }
        stock::Movement::AverageCost trail;
        const bool directShip = m_poType == directShipPO;
        if (item && !directShip) trail = moveStock(itemNumber, *item, quantity, inUnits, lineCost);
        // By now a line with quantity 0 has been through moveStock, which adds nothing to its
        // stock but still stamps Date_LastRecd. It gets no log row, receipt or sum.
        if (quantity == 0) return;
        // Only plain purchases with a single location are logged. moveStock changes copies of the
        // on-hand figures, so `item` still holds those from before the posting here. A direct
        // shipment moves no stock and is logged without them.
        if (item && !directShip && m_s.poReceiptsConfirmLog && m_code == P && !m_s.twoLocationInventory)
            logReceipt(itemNumber, *item, quantity, inUnits);
        else if (item && directShip && m_s.poReceiptsConfirmLog && m_code == P && !m_s.twoLocationInventory)
            logReceipt(itemNumber, std::nullopt, quantity, inUnits);

        stock::PurchaseReceipt receipt;
        // A salesman transfer is recorded as T and a plain purchase posted by hand as "M"; the
        // other codes stand as they are.
        receipt.code = m_code == ST ? T : (m_code == P && m_request.manual) ? QStringLiteral("M") : m_code;
        receipt.item = itemNumber;
        receipt.quantity = quantity;
        receipt.inBrokenUnits = inUnits;
        receipt.date = m_request.poDate;
        receipt.reference = m_reference;
        receipt.poNumber = m_h.PO_Number;
        receipt.poUnitCost = cost;
        receipt.glSpecial = item ? rowValue::whole(line, QStringLiteral("GL_Special")) : 0;
        // The starting cost can change the cents. A cost of 1.333333 at quantity 300 gives 399.99
        // from the four-place 1.3333, but 400.00 from the cost as stored.
        const Currency extended = Currency::fromNumber(
            common::roundCents((extendsFromMoney ? cost.toDouble() : lineCost) * quantity));
        m_total += extended;
        // Without an item there is no category or cost to record, so the amount goes to slot 0. It
        // counts in PO_Total but in none of the Purchases columns.
        if (!item) {
            m_accumulators[0] += extended;
            stock::appendReceivedPurchaseOrder(m_db, receipt);
            return;
        }
        // These amounts are kept out of the category sums. The summary has room for one item
        // number, so with several such lines the last one is named while the amounts of all are
        // added up.
        if (item->vendorItem == 99 && !item->purchasesAccount.isEmpty()) {
            m_glSpecialItem = itemNumber;
            m_glSpecialPurchases += extended;
        } else {
            // The category is used as an index into 13 slots, so a value outside 0 to 12 has to
            // stop the posting before the access.
            if (item->category < 0 || item->category > 12)
                throw Error(9, QStringLiteral("Subscript out of range"));
            m_accumulators[std::size_t(item->category)] += extended;
        }
        if (directShip) trail = stock::Movement::AverageCost{};
        stock::appendPurchaseReceipt(m_db, receipt, item->costs, item->invoiceCost, trail);
    }

    // The stock of one line by the movement code, with the average cost where it is kept; the item's
    // costs in `item` then are those saved, as its movement row records them.
    stock::Movement::AverageCost moveStock(long itemNumber, ItemRow& item, double quantity, bool inUnits,
                                           double lineCost)
    {
        // An item without an average cost cannot be posted, even when average costing is switched
        // off, because the old average goes into the movement's trail and is saved back.
        const Currency current = requiredMoney(item.avg);
        stock::Movement::AverageCost trail{current, 0, {}};
        double onHand = item.onHand, units = item.units;
        Currency avg = current;
        const bool twoLocations = m_s.twoLocationInventory;
        if (m_code == P && !twoLocations) {
            // The average is worked out from the figures before this receipt, so the call comes
            // before the quantity is added. Of all the movement codes only this one, with a single
            // location, changes the average.
            if (m_s.useAvgCost) {
                const AverageCost a =
                    averageCost(item.onHand, item.units, item.pack, current, lineCost, quantity, inUnits);
                trail.onHand = a.casesOnHand;
                trail.after = a.after;
                if (a.recomputed) avg = a.after;
            }
            (inUnits ? units : onHand) += quantity;
        } else if (m_code == P) {
            // With two locations the units field holds the backstock instead of single units.
            // Posting location 1 chooses it and 2 chooses the on-hand field; any other value
            // leaves it to the terms, where "BONDED" means backstock.
            const bool backstock =
                m_request.postingLocation == 1 ||
                (m_request.postingLocation != 2 && upperTerms(m_h.Terms) == QLatin1String("BONDED"));
            (backstock ? units : onHand) += quantity;
        } else if (m_code == B) {
            units += quantity;
        } else if (m_code == T) {
            // A transfer takes from the units field what it adds on hand, so the sum of the two
            // stays the same.
            onHand += quantity;
            units -= quantity;
        } else {
            (inUnits ? units : onHand) -= quantity;
            // The truck gains exactly what has just been taken from the warehouse, in the same
            // kind of unit.
            moveToTruck(itemNumber, quantity, inUnits);
        }
        // Writes finished totals, not differences, so the row must not change between readItem and
        // this point.
        m_saveItem.bind(QStringLiteral(":o"), onHand)
            .bind(QStringLiteral(":u"), units)
            .bind(QStringLiteral(":a"), avg.toVariant())
            .bind(QStringLiteral(":d"), m_today)
            .bind(QStringLiteral(":i"), qlonglong(itemNumber))
            .exec();
        // The receipt's movement row is built from these costs afterwards and has to show the
        // average just saved.
        item.costs.avg = avg;
        return trail;
    }

    void moveToTruck(long itemNumber, double quantity, bool inUnits)
    {
        const double cases = inUnits ? 0 : quantity;
        const double units = inUnits ? quantity : 0;
        m_truck.bind(QStringLiteral(":c"), cases)
            .bind(QStringLiteral(":u"), units)
            .bind(QStringLiteral(":s"), m_salesman)
            .bind(QStringLiteral(":i"), qlonglong(itemNumber))
            .exec();
        // No row updated means the salesperson has not carried the item yet, so the first row is
        // made with this quantity as its opening stock.
        if (m_truck.rowsAffected() > 0) return;
        m_db.insert(QStringLiteral("Inventory_Salesman"),
                    Row{{QStringLiteral("Item_Number"), qlonglong(itemNumber)},
                        {QStringLiteral("S_Number"), m_salesman},
                        {QStringLiteral("OnHand"), cases},
                        {QStringLiteral("OnHandUnits"), units}});
    }

    void logReceipt(long itemNumber, const std::optional<ItemRow>& before, double quantity, bool inUnits)
    {
        // Line_Number counts the receipts logged by this posting, not the PO's lines: if the first
        // of three lines received nothing, the other two are logged as 1 and 2.
        Row r{{QStringLiteral("Item_Number"), qlonglong(itemNumber)},
              {QStringLiteral("PO_Confirmed"), 0},
              {QStringLiteral("PO_Received"), inUnits ? 0.0 : quantity},
              {QStringLiteral("PO_ReceivedUnits"), inUnits ? quantity : 0.0},
              {QStringLiteral("PO_Number"), qlonglong(m_h.PO_Number)},
              {QStringLiteral("Receipts_Type"), P},
              {QStringLiteral("Line_Number"), ++m_receipts}};
        if (before) {
            r.set(QStringLiteral("Onhand_Before_Post"), before->onHand);
            r.set(QStringLiteral("OnhandUnits_Before_Post"), before->units);
        }
        m_db.insert(QStringLiteral("PO_Receipts_Confirm"), r);
    }

    void writePostedPO()
    {
        // Only the delivery charge and the first miscellaneous charge join the line amounts.
        // PO_MiscCharge2, the discounts and the prepaid taxes are stored beside the total but are
        // not part of it.
        const Currency total =
            m_total + Currency::fromNumber(m_h.PO_DeliveryCharge) + Currency::fromNumber(m_h.PO_MiscCharge);
        Row r{{QStringLiteral("PO_Number"), qlonglong(m_h.PO_Number)},
              {QStringLiteral("Primary_Vendor"), qlonglong(m_h.Primary_Vendor)},
              {QStringLiteral("Order_Date"), poDateValue(m_h.Order_Date)},
              {QStringLiteral("Posting_Date"), poDateValue(m_request.poDate)},
              {QStringLiteral("PO_DeliveryCharge"), m_h.PO_DeliveryCharge},
              {QStringLiteral("PO_MiscCharge"), m_h.PO_MiscCharge},
              {QStringLiteral("PO_MiscCharge2"), m_h.PO_MiscCharge2},
              {QStringLiteral("PO_Discounts"), m_h.PO_Discounts},
              {QStringLiteral("PO_PrepaidTaxes"), m_h.PO_PrepaidTaxes},
              {QStringLiteral("Invoice_Number"), m_h.Invoice_Number},
              {QStringLiteral("Invoice_Date"), poDateValue(m_h.Invoice_Date)},
              {QStringLiteral("PO_Message"), m_h.PO_Message},
              {QStringLiteral("QB_Reference"), qlonglong(m_h.QB_Reference)},
              {QStringLiteral("PO_DeliveredBy"), qlonglong(m_h.PO_DeliveredBy)},
              {QStringLiteral("PO_Total"), total.toVariant()},
              {QStringLiteral("PO_Type"), qlonglong(m_poType)},
              {QStringLiteral("GL_Special_ItemNumber"), qlonglong(m_glSpecialItem)},
              {QStringLiteral("GL_Special_Purchases"), m_glSpecialPurchases.toVariant()}};
        // Fills Purchases01 to Purchases12. Slot 0, which holds category 0 and missing items, has
        // no column and shows only in PO_Total.
        for (int i = 1; i <= 12; ++i)
            r.set(QStringLiteral("Purchases%1").arg(i, 2, 10, QLatin1Char('0')),
                  m_accumulators[std::size_t(i)].toVariant());
        m_db.insert(QStringLiteral("PO_Header_Updated"), r);
    }

    db::Database& m_db;
    const Settings& m_s;
    PostRequest m_request;
    db::Statement m_item;
    db::Statement m_saveItem;
    db::Statement m_truck;
    QString m_today;
    POHeader m_h;
    long m_poType = regularPO;
    int m_salesman = 0;
    QString m_code;
    QString m_reference;
    int m_stage = 1;
    std::optional<long> m_missing;
    Currency m_total;
    std::array<Currency, 13> m_accumulators{};
    Currency m_glSpecialPurchases;
    long m_glSpecialItem = 0;
    int m_receipts = 0;
};

} // namespace

namespace
{
// The salesperson a salesman transfer moves the stock to (0 for any other PO), or why it cannot post.
std::variant<int, PostingFailure> transferSalesman(db::Database& main, const Settings& s, const POHeader& h)
{
    // A vendor that cannot be loaded gives an empty broker text and so ends in the refusal below,
    // which for a transfer is better than posting to salesperson 0.
    if (movementCode(h.Terms, s.twoLocationInventory) != ST) return 0;
    const auto vendor = loadPOVendor(main, h.Primary_Vendor);
    const QString broker = vendor ? vendor->broker : QString();
    if (const auto n = salesmanFromBroker(broker)) return *n;
    return PostingFailure{1, QStringLiteral("SALESMAN TRANSFER: the vendor's broker text \"%1\" does not "
                                            "name a salesperson from 1 to 30.\r\n\r\nPO %2 was not posted.")
                                 .arg(broker.trimmed())
                                 .arg(h.PO_Number)};
}
} // namespace

// Asks the same question as postInventory without writing anything, so a caller can learn of a
// refusal beforehand. A PO that is not found gives no refusal here; postInventory reports that
// itself.
std::optional<PostingFailure> postingRefusal(db::Database& main, const Settings& s, long po)
{
    const auto h = loadPOHeader(main, po);
    if (!h) return std::nullopt;
    const auto salesman = transferSalesman(main, s, *h);
    if (const auto* refused = std::get_if<PostingFailure>(&salesman)) return *refused;
    return std::nullopt;
}

std::optional<PostingFailure> postInventory(db::Database& main, const Settings& s, long po,
                                            const PostRequest& request,
                                            const std::optional<Backorder>& backorder)
{
    const auto h = loadPOHeader(main, po);
    if (!h) return PostingFailure{1, QStringLiteral("Posting Error 1\r\n\r\nNo current record.")};
    const auto salesman = transferSalesman(main, s, *h);
    if (const auto* refused = std::get_if<PostingFailure>(&salesman)) return *refused;
    // Declared outside the try block so that its stage and missing item can still be read in the
    // catch.
    Posting posting(main, s, request);
    try {
        db::Transaction t(main);
        // The back-order and the posting share one transaction: a failed posting is not committed,
        // and neither is the back-order PO written just before it.
        addBackorder(main, po, backorder);
        posting.post(*h, h->PO_Type, std::get<int>(salesman));
        t.commit();
    } catch (const Error& e) {
        // Only Error becomes a failure text; any other exception goes on to the caller.
        if (const auto item = posting.missingItem())
            return PostingFailure{posting.stage(),
                                  QStringLiteral("Item Error ... item %1 not found.").arg(*item)};
        return PostingFailure{
            posting.stage(),
            QStringLiteral("Posting Error %1\r\n\r\n%2").arg(posting.stage()).arg(e.description())};
    }
    return std::nullopt;
}

// The back-order PO is made now, because the daily update later posts without one. The manual mark
// and the location are stored on the header, where postWaitingPurchaseOrders reads them back.
void leaveForDailyUpdate(db::Database& main, long po, const PostRequest& request,
                         const std::optional<Backorder>& backorder)
{
    db::Transaction t(main);
    addBackorder(main, po, backorder);
    main.update(QStringLiteral("PO_Header"), Row{{QStringLiteral("PO_Number"), qlonglong(po)}},
                Row{{QStringLiteral("PO_Status"), poPosted},
                    {QStringLiteral("Post_Manual"), request.manual ? -1 : 0},
                    {QStringLiteral("Post_Location"), request.postingLocation}});
    t.commit();
}

std::vector<WaitingPOFailure> postWaitingPurchaseOrders(db::Database& main, const Settings& s,
                                                        const QDate& today,
                                                        const std::function<void(const QString&)>& status)
{
    std::vector<WaitingPOFailure> failures;
    const auto waiting =
        main.rows(QStringLiteral("SELECT PO_Number, Post_Manual, Post_Location FROM PO_Header "
                                 "WHERE PO_Status = :s ORDER BY PO_Number"),
                  {{QStringLiteral(":s"), poPosted}});
    for (const Row& w : waiting) {
        // Rebuilds the request from what leaveForDailyUpdate stored. Missing items pass here, so
        // one deleted item does not hold up the order: its line is recorded without moving stock.
        PostRequest request;
        request.poDate = today;
        request.manual = rowValue::flag(w, QStringLiteral("Post_Manual"));
        request.postingLocation = rowValue::whole(w, QStringLiteral("Post_Location"));
        request.missingItemsPass = true;
        request.dailyUpdate = true;
        const long po = rowValue::whole(w, QStringLiteral("PO_Number"));
        if (status) status(QStringLiteral("P.O. Number: ") + QString::number(po));
        // Each PO has its own transaction, so a failure is collected and the run goes on with the
        // next. Nothing of the failed one is committed, so it is still waiting at the next run.
        if (auto failure = postInventory(main, s, po, request)) failures.push_back({po, *failure});
    }
    return failures;
}

// Looks only at returns, the lines with a negative Recd, and passes over unit lines. It does not
// stop at the first refusal, so the user sees every line that needs attention in one go.
bool creditConfirmAVG(Interaction& ui, db::Database& main, long po)
{
    bool okPost = true;
    const auto lines =
        main.rows(QStringLiteral(
                      "SELECT PO_Detail.Line_Number, PO_Detail.Item_Number, PO_Detail.Description, Recd, "
                      "PO_Detail.Pack, Delivery_Code, Cost, AvgCost, Inventory_Onhand, Inventory_UnitsOnhand "
                      "FROM PO_Detail INNER JOIN Inventory ON PO_Detail.Item_Number = Inventory.Item_Number "
                      "WHERE PO_Number = :po AND Recd < 0 ORDER BY PO_Detail.Line_Number"),
                  {{QStringLiteral(":po"), qlonglong(po)}});
    for (const Row& l : lines) {
        if (rowValue::text(l, QStringLiteral("Delivery_Code")).trimmed().toUpper() == QLatin1String("U"))
            continue;
        const double returned =
            rowValue::number(l, QStringLiteral("Pack")) * rowValue::number(l, QStringLiteral("Recd"));
        const double onHand = rowValue::number(l, QStringLiteral("Inventory_Onhand"));
        const Currency cost = rowValue::money(l, QStringLiteral("Cost"));
        const Currency avg = rowValue::money(l, QStringLiteral("AvgCost"));
        const QString text =
            QStringLiteral("Line: %1 %2 %3\r\n\r\nReceived / Cost : %4 / %5\r\n\r\n"
                           "Item Onhand / Units / Avg Cost: %6 / %7 / %8\r\n\r\n")
                .arg(rowValue::asText(l, QStringLiteral("Line_Number")),
                     rowValue::asText(l, QStringLiteral("Item_Number")),
                     rowValue::text(l, QStringLiteral("Description")), value::toText(returned),
                     value::formatNumber(cost, QStringLiteral("$.00")),
                     rowValue::asText(l, QStringLiteral("Inventory_Onhand")),
                     rowValue::asText(l, QStringLiteral("Inventory_UnitsOnhand")),
                     value::formatNumber(avg, QStringLiteral("$.00")));
        // With 10 on hand, a return of 12 leaves -2 and is refused. A return of 10 leaves 0 and
        // passes only if the line's cost equals the average: 10 taken out at 2.50 from stock
        // averaged at 2.00 would leave a value of -5.00 on no stock.
        const double after = returned + onHand;
        if (after < 0) {
            ui.message(text + QStringLiteral("Cannot Receive to Less Than Zero"),
                       QStringLiteral("Invalid Entry"));
            okPost = false;
        } else if (after == 0 && avg != cost) {
            ui.message(text + QStringLiteral("If posting to zero, PO Cost must = Item Avg Cost"),
                       QStringLiteral("Invalid Entry"));
            okPost = false;
        }
    }
    return okPost;
}

void printPendingPurchaseOrders(Session& session)
{
    const QString file = files::withSlash(session.settings.dataFolder) + QStringLiteral("po_pending.rpt");
    // An error while the report is set up or run is shown to the user and ends here, so the caller
    // does not learn of it.
    try {
        if (session.settings.reportNameDisplay)
            session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
        report::ReportControl control = common::reportControl(session);
        control.setReportFileName(file);
        control.run();
    } catch (const Error& e) {
        report::showPrintError(session.interaction(), e.number());
    }
}

QString poNextStepText(bool released, bool postAtOnce)
{
    // postAtOnce matters only once the PO is released; before that the text is the same for both.
    if (!released)
        return QStringLiteral("Print / Release the PO before receiving: received quantities go in on a "
                              "released PO.");
    return postAtOnce ? QStringLiteral("Post To Inventory moves the received stock into inventory now.")
                      : QStringLiteral("Post To Inventory leaves the received stock for the daily update, "
                                       "which moves it into inventory.");
}

} // namespace kx::purchasing
