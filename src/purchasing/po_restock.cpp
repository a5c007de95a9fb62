/*
 * Builds the lines of a restock PO from stock figures and prints its list. restockTransferPO reads
 * the pending sales of every item into one hash, holds each candidate from Inventory against its
 * reorder level and inserts PO_Detail lines numbered on from state.lastLine, in one transaction on
 * the main database. pendingSales goes through the same helper, so one item asked for alone is
 * counted by the same rule. The printed total comes from restockPieces, which sums the Recd values
 * those lines carry.
 */
#include "purchasing/po_restock.h"

#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "purchasing/po_screen.h"
#include "session/session.h"

#include <QHash>
#include <QSet>

namespace kx::purchasing
{

namespace
{
// Pending sales by item: the sales-order lines of every code but the three that take nothing from
// stock ("M", "D", "U"). Codes compare exactly as stored, which the engine's case-blind text does not:
// the lines it takes for one of the three are read one by one, and those that are not exactly it
// ("u", "m", "d") still count. `item` narrows it to one item.
QHash<long, double> pendingByItem(db::Database& main, std::optional<long> item)
{
    // Both queries below append this same fragment and take the same params, so they are narrowed
    // alike.
    const QString oneItem = item ? QStringLiteral(" AND Item_Number = :i") : QString();
    const db::Params params =
        item ? db::Params{{QStringLiteral(":i"), qlonglong(*item)}} : db::Params{};
    QHash<long, double> pending;
    // NOT IN is unknown for a NULL code, so without the IS NULL test the lines with no code would
    // drop out of the sum.
    for (const db::Row& r : main.rows(
             QStringLiteral("SELECT Item_Number, SUM(Quantity_Ordered) AS Pending FROM Order_Detail "
                            "WHERE (Delivery_Code IS NULL OR Delivery_Code NOT IN ('M', 'D', 'U'))") +
                 oneItem + QStringLiteral(" GROUP BY Item_Number"),
             params))
        pending[rowValue::whole(r, QStringLiteral("Item_Number"))] +=
            rowValue::number(r, QStringLiteral("Pending"));
    // With lines of 5 (no code), 2 ("u") and 3 ("U") for an item, the first query gives 5; this
    // pass reads the other two, adds the 2, skips the 3 and leaves 7.
    static const QStringList noStock{QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("U")};
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Item_Number, Delivery_Code, Quantity_Ordered FROM Order_Detail "
                                  "WHERE Delivery_Code IN ('M', 'D', 'U')") +
                       oneItem,
                   params))
        if (!noStock.contains(rowValue::text(r, QStringLiteral("Delivery_Code"))))
            pending[rowValue::whole(r, QStringLiteral("Item_Number"))] +=
                rowValue::number(r, QStringLiteral("Quantity_Ordered"));
    return pending;
}
} // namespace

double pendingSales(db::Database& main, long item)
{
    // An item with no counted line has no entry in the hash and comes out as 0.
    return pendingByItem(main, item).value(item, 0);
}

int restockTransferPO(db::Database& main, POScreenState& state)
{
    db::Transaction t(main);
    // Pending sales of every item at once, as of one moment, rather than a query per item.
    const QHash<long, double> pending = pendingByItem(main, std::nullopt);
    // Starts with the items already on the PO and grows with each insert, so an item gets at most
    // one new line.
    QSet<long> onPO;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Item_Number FROM PO_Detail WHERE PO_Number = :p"),
                   {{QStringLiteral(":p"), qlonglong(state.currentOrder)}}))
        onPO.insert(rowValue::whole(r, QStringLiteral("Item_Number")));

    int added = 0;
    // Numbering goes on from the state, not from the table, so lastLine must be the PO's highest
    // line number on entry: from 4, two new lines become 5 and 6.
    long line = state.lastLine;
    const auto candidates = main.rows(QStringLiteral(
        "SELECT Item_Number, Inventory_OnHand, Inventory_UnitsOnHand, received_units, Reorder_Level, "
        "Description, Size, Vendor_ItemNumberAlpha, Price_Class, Retail1, NetCost, Item_Message "
        "FROM Inventory WHERE Vendor_ItemNumber = 0 ORDER BY Section, Description, Item_Number"));
    for (const db::Row& r : candidates) {
        const QVariant onHand = r.value(QStringLiteral("Inventory_OnHand"));
        const QVariant units = r.value(QStringLiteral("Inventory_UnitsOnHand"));
        const QVariant reorder = r.value(QStringLiteral("Reorder_Level"));
        // A null in one of these three skips the item; it is not read as 0.
        if (onHand.isNull() || units.isNull() || reorder.isNull()) continue;
        const long item = rowValue::whole(r, QStringLiteral("Item_Number"));
        const double available = value::toDouble(onHand) - pending.value(item, 0);
        const double backstock = value::toDouble(units);
        if (!(available < value::toDouble(reorder)) || backstock <= 0 || onPO.contains(item)) continue;
        // Stock on hand 10, pending 4, reorder level 8 and received_units 20 give 6 available,
        // which is below 8, and a need of 14. A backstock of 9 limits the line to 9; a backstock
        // of 30 allows the full 14.
        const double need = rowValue::number(r, QStringLiteral("received_units")) - available;
        if (need <= 0) continue;
        const double quantity = need <= backstock ? need : backstock;
        const QString description = rowValue::text(r, QStringLiteral("Description"));
        const QVariant netCost = rowValue::number(r, QStringLiteral("NetCost"));
        // Quantity_Ordered and Recd get the same figure, so restockPieces counts the line whole.
        // An empty description is stored as one blank.
        main.insert(
            QStringLiteral("PO_Detail"),
            db::Row{
                {QStringLiteral("PO_Number"), qlonglong(state.currentOrder)},
                {QStringLiteral("Line_Number"), qlonglong(++line)},
                {QStringLiteral("Item_Number"), qlonglong(item)},
                {QStringLiteral("Description"), description.isEmpty() ? QStringLiteral(" ") : description},
                {QStringLiteral("Size"), r.value(QStringLiteral("Size"))},
                {QStringLiteral("Price_Class"), rowValue::whole(r, QStringLiteral("Price_Class"))},
                {QStringLiteral("Quantity_Ordered"), quantity},
                {QStringLiteral("Recd"), quantity},
                {QStringLiteral("Price"), netCost},
                {QStringLiteral("Cost"), netCost},
                {QStringLiteral("Pack"), 1},
                {QStringLiteral("Vendor_ItemNumberAlpha"), r.value(QStringLiteral("Vendor_ItemNumberAlpha"))},
                {QStringLiteral("Retail"), rowValue::number(r, QStringLiteral("Retail1"))},
                {QStringLiteral("Item_Message"), r.value(QStringLiteral("Item_Message"))}});
        onPO.insert(item);
        ++added;
    }
    t.commit();
    // Set only after the commit, so an exception before it leaves the screen's last line number as
    // it was.
    state.lastLine = line;
    return added;
}

double restockPieces(db::Database& main, long po)
{
    const auto r =
        main.first(QStringLiteral("SELECT SUM(Recd) AS Pieces FROM PO_Detail WHERE PO_Number = :p"),
                   {{QStringLiteral(":p"), qlonglong(po)}});
    // SUM without GROUP BY gives one row even for a PO with no lines; its value is then null.
    return r ? rowValue::number(*r, QStringLiteral("Pieces")) : 0;
}

bool printRestockList(Session& session, report::ReportControl& control, long po)
{
    Interaction& ui = session.interaction();
    control.setFormula(0,
                       QStringLiteral("poTotal=") + value::formatNumber(restockPieces(session.mainDb(), po),
                                                                        QStringLiteral("General Number")));
    control.setSelectionFormula(QStringLiteral("{PO_Detail.PO_Number} = ") + QString::number(po));
    // The file name must be set before the message below, which reads it back from the control.
    control.setReportFileName(files::withSlash(session.settings.dataFolder) +
                              QStringLiteral("reorder_2locPO.rpt"));
    if (session.settings.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + control.reportFileName(), QStringLiteral("Print"));
    return report::runReport(control, ui);
}

} // namespace kx::purchasing
