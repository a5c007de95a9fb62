/*
 * Puts a quantity of an item on the purchase order on screen, either as more received quantity on
 * a line already there or as a new PO_Detail row. addNewItem drives the work: it loads the item,
 * holds the quantity to the line limit, in confirmation mode lets receiveOnLine try to settle the
 * entry, and otherwise runs lineAllowed and inserts what newLineRow builds. POScreenState is the
 * shared state: it supplies the order, vendor, status and last line number, and takes back
 * PO_CONFIRMATION_QTY and the new last line. A refusal comes back as an outcome, while an item
 * without an Inventory row is thrown as an error.
 */
#include "purchasing/po_lines.h"

#include "common/import_checks.h"
#include "common/money.h"
#include "common/text.h"
#include "items/item_record.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "purchasing/po_grid.h"
#include "purchasing/po_item_entry.h"
#include "session/session.h"

namespace kx::purchasing
{

// The cost is chosen twice: the two-cost option replaces whatever the invoice cost rule picked.
// With Invoice_Cost 0, NetCost 9.50 and BaseCost 10.00 the first step gives 9.50 under
// poPriceFromInvoiceCost and 10.00 without it; with twoCostOption on, the memo alone then decides
// between 9.50 and 10.00. Only the price is rounded to cents.
POPrice getPrice(const Settings& settings, const db::Row& item, const QString& vendorMemo)
{
    auto number = [&](const char* f) { return rowValue::number(item, QString::fromLatin1(f)); };
    POPrice p;
    const double invoiceCost = number("Invoice_Cost");
    const double netCost = number("NetCost");
    const double baseCost = number("BaseCost");
    if (settings.poPriceFromInvoiceCost)
        p.wsCost = invoiceCost != 0 ? invoiceCost : netCost != 0 ? netCost : baseCost;
    else
        p.wsCost = invoiceCost != 0 ? invoiceCost : baseCost;
    p.wsPrice = common::roundCents(number("Price1"));
    if (settings.twoCostOption) {
        if (vendorMemo.left(6).toUpper() == QLatin1String("COST=2")) {
            p.wsCost = netCost;
            p.wsPrice = common::roundCents(number("Price2"));
        } else {
            p.wsCost = baseCost;
        }
    }
    return p;
}

namespace
{

QString itemCaption(const db::Row& item)
{
    return QString::number(rowValue::whole(item, QStringLiteral("Item_Number"))) + QStringLiteral(" : ") +
           blankText(item.value(QStringLiteral("Description")));
}

// Confirmation receiving: the quantity onto the item's line of the grid where it fits. Nothing when a new
// line is to be made instead; Refused or Received when this step settled the entry.
std::optional<LineOutcome> receiveOnLine(Session& session, POScreenState& state, const db::Row& item,
                                         double nQty, const PoLineInputs& in, const LineHooks& hooks)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    const long number = rowValue::whole(item, QStringLiteral("Item_Number"));
    auto ask = [&](const QString& text, const QString& title) {
        if (session.settings.soundEnabled && hooks.beep) hooks.beep();
        return ui.message(text, title, Buttons::YesNo) == Answer::Yes;
    };
    // Cleared first, so that -1 after this step means that the quantity confirmation of this very
    // entry was cancelled.
    state.PO_CONFIRMATION_QTY = 0;
    std::optional<db::Row> line;
    // The first grid line with the item is taken; a further line of the same item is not looked
    // at, even when its units would suit the entry better.
    for (const db::Row& r : poGridLines(main, state))
        if (rowValue::whole(r, QStringLiteral("Item_Number")) == number) {
            line = r;
            break;
        }
    if (!line) {
        // The grid offered no line, so the table itself is asked whether the item stands on the PO
        // with its ordered quantity fully received. The answer only picks the wording of the
        // question; in both cases the user decides whether a new line is made.
        const bool fulfilled =
            main.first(QStringLiteral("SELECT Line_Number FROM PO_Detail WHERE PO_Number = :po AND "
                                      "Recd = Quantity_Ordered AND Item_Number = :i"),
                       {{QStringLiteral(":po"), qlonglong(state.currentOrder)},
                        {QStringLiteral(":i"), qlonglong(number)}})
                .has_value();
        const bool add =
            fulfilled ? ask(QStringLiteral(
                                "'Received Quantity' has been fulfilled for this item.\r\n\r\nAdd additional "
                                "item/quantity to this PO ?") +
                                in.confirmationMessage,
                            QStringLiteral("ITEM PREVIOUSLY CONFIRMED"))
                      : ask(QStringLiteral("Item not found in this order.  Add item to this order ?") +
                                in.confirmationMessage,
                            QStringLiteral("ITEM NOT FOUND"));
        if (!add) return LineOutcome::Refused;
        return std::nullopt;
    }
    const double recd = rowValue::number(*line, QStringLiteral("Recd"));
    const double pack = rowValue::number(*line, QStringLiteral("Pack"));
    const double ordered = rowValue::number(*line, QStringLiteral("Quantity_Ordered"));
    const QString code = rowValue::text(*line, QStringLiteral("Delivery_Code"));
    // The quantity received onto the line is held to what one line carries.
    if (!withinLineLimits(ui, recd + nQty, rowValue::number(*line, QStringLiteral("Cost")) * pack))
        return LineOutcome::Refused;
    // Asked on the first receipt only: once Recd is not 0 the line is taken as confirmed.
    if (recd == 0 && hooks.confirmQty &&
        !hooks.confirmQty({number, rowValue::text(*line, QStringLiteral("Description")), pack})) {
        state.PO_CONFIRMATION_QTY = -1;
        return LineOutcome::Refused;
    }
    const QString packText = value::numberText(pack);
    const QString unitsWarning =
        QStringLiteral("WARNING: PO Item Ordered as 'U' (Units) - UPC Scanned is not PACK UPC");
    std::optional<QString> warning;
    // Compares the kind of code scanned with how the line was ordered. A box code is questioned on
    // a "U" line or a line whose pack is not 1, a case code on a "U" line or on a pack 1 line of
    // an item whose CaseCount is not 1, and a pack code on a line that is not "U". For example, a
    // box code on a line of pack 12 warns "Case Count = 12". An entry found by item number raises
    // no warning, and each ignore flag silences its own kind.
    if (in.PO_UPC_TYPE == upcBox && !in.ignoreBox) {
        if (code == QLatin1String("U"))
            warning = unitsWarning;
        else if (pack != 1)
            warning = QStringLiteral("WARNING: PO Item Case Count = ") + packText +
                      QStringLiteral(" - UPC Scanned is not CASE UPC");
    } else if (in.PO_UPC_TYPE == upcCase && !in.ignoreCase) {
        if (code == QLatin1String("U"))
            warning = unitsWarning;
        else if (pack == 1 && rowValue::number(item, QStringLiteral("CaseCount")) != 1)
            warning = QStringLiteral("WARNING: PO Item Case Count = ") + packText +
                      QStringLiteral(" - UPC Scanned is CASE UPC");
    } else if (in.PO_UPC_TYPE == upcPack && !in.ignorePack && code != QLatin1String("U")) {
        warning = QStringLiteral("WARNING: PO Item NOT Ordered as 'U' (Units) - UPC Scanned is PACK UPC");
    }
    if (warning && !ask(*warning + QStringLiteral("\r\n\r\nOK to Continue ?"),
                        QStringLiteral("Item Quantity Confirmation")))
        return LineOutcome::Refused;
    const bool units = in.dChar == QLatin1String("U");
    // Units and cases are never summed on one line: 6 units added to a case line would count as 6
    // cases. Such an entry, or one that meets a line with a negative ordered quantity, goes back
    // to addNewItem for a line of its own.
    if ((code != QLatin1String("U") && units) || (code == QLatin1String("U") && !units) || ordered < 0)
        return std::nullopt;
    // With 10 ordered and 8 received, 2 more pass without a question, while 3 more make 11 and
    // need a yes.
    if (recd + nQty > ordered &&
        !ask(QStringLiteral(
                 "Quantity Received will exceed Quantity Ordered.\r\n\r\nAdd additional quantity to this "
                 "item ?"),
             QStringLiteral("RECEIVED EXCEEDS ORDERED")))
        return LineOutcome::Refused;
    main.execute(QStringLiteral("UPDATE PO_Detail SET Recd = :r WHERE PO_Number = :po AND Line_Number = :l"),
                 {{QStringLiteral(":r"), recd + nQty},
                  {QStringLiteral(":po"), qlonglong(state.currentOrder)},
                  {QStringLiteral(":l"), qlonglong(rowValue::whole(*line, QStringLiteral("Line_Number")))}});
    return LineOutcome::Received;
}
} // namespace

// The limit and its wording come from common::lineLimitRefusal. On false the user has already been
// told, so callers just stop.
bool withinLineLimits(Interaction& ui, double quantity, double unitCost)
{
    const std::optional<QString> refusal = common::lineLimitRefusal(quantity, unitCost);
    if (!refusal) return true;
    ui.message(*refusal, QStringLiteral("Invalid Quantity"), Buttons::Ok, Icon::Information);
    return false;
}

// The discontinued check comes first and leaves no choice; the inactive question is put only for
// an item that passes it.
bool lineAllowed(Interaction& ui, const db::Row& item)
{
    if (rowValue::text(item, QStringLiteral("Section")).toUpper() == QLatin1String("DISC")) {
        ui.message(
            QStringLiteral("WARNING: This item has been 'DISCONTINUED' and cannot be ordered.\r\n\r\n") +
                itemCaption(item),
            QStringLiteral("Discontinued Item"));
        return false;
    }
    return !rowValue::flag(item, QStringLiteral("I_Inactive")) ||
           ui.message(QStringLiteral("WARNING: This is an 'Inactive Item'\r\n\r\n") + itemCaption(item) +
                          QStringLiteral("\r\n\r\nOK to add item ?"),
                      QStringLiteral("Inactive Item"), Buttons::YesNo) == Answer::Yes;
}

// An entry that receiveOnLine settles returns before lineAllowed, so more can be received on an
// existing line of an inactive or discontinued item. Only a new line is held to those checks.
LineOutcome addNewItem(Session& session, POScreenState& state, long item, double nQty, const PoLineInputs& in,
                       const LineHooks& hooks)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    const auto row = items::loadItem(main, std::int32_t(item));
    if (!row) throw Error(3021, QStringLiteral("No current record: item %1").arg(item));
    // Every road onto a PO (the input area, the suggested-order grid, the files) is held to a line's
    // quantity; the amount at its cost once the cost is known.
    if (!withinLineLimits(ui, nQty, 0)) return LineOutcome::Refused;
    if (state.PO_CONFIRMATION_MODE)
        if (const auto settled = receiveOnLine(session, state, *row, nQty, in, hooks)) return *settled;

    if (!in.checked && !lineAllowed(ui, *row)) return LineOutcome::Refused;

    // The row chosen at entry wins; otherwise the vendor's earliest entered row is used, and with
    // no row at all newLineRow falls back on the item's own values.
    std::optional<vendors::XrefRow> xref = in.chosenXref;
    if (!xref) {
        const auto rows = vendorXrefRows(main, item, state.currentVendor);
        if (!rows.empty()) xref = rows.front();
    }
    const auto line = newLineRow(session, state, *row, item, nQty, in, xref);
    if (!line) return LineOutcome::Refused;
    main.insert(QStringLiteral("PO_Detail"), *line);
    // The screen's count moves on only once the line is stored, so a failed insert leaves no gap.
    state.lastLine = state.lastLine + 1;
    return LineOutcome::Added;
}

// Builds the row without storing it or moving state.lastLine, so a caller that writes several
// lines must advance the count itself or the numbers repeat. The steps overwrite one another and
// their order matters: cross-reference or item values, then the PO's status, then typed temporary
// values, and the unit conversion last.
std::optional<db::Row> newLineRow(Session& session, const POScreenState& state, const db::Row& itemRow, long item,
                                  double nQty, const PoLineInputs& in, const std::optional<vendors::XrefRow>& vendorXref)
{
    Interaction& ui = session.interaction();
    const Settings& s = session.settings;
    const db::Row* row = &itemRow;
    const long nextLine = state.lastLine + 1;
    const long lineNumber = in.DirectOrder != 0 ? in.DirectLine : nextLine;
    QString description = blankText(row->value(QStringLiteral("Description")));
    POPrice price = getPrice(s, *row, state.Vendor_Memo);

    const std::optional<vendors::XrefRow> xref = in.chosenXref ? in.chosenXref : vendorXref;
    double pack = 0;
    QString vendorItem;
    if (xref) {
        // The vendor's own cost replaces the one from getPrice, the two-cost choice included; the
        // sell price stays.
        price.wsCost = xref->cost;
        pack = xref->pack;
        vendorItem = xref->vendorItem;
    } else {
        const bool unitScan = in.wandCreate && s.poWandUnitMode != 0 && in.upcType != 1 && in.upcType != -1;
        pack = unitScan ? 1 : rowValue::number(*row, QStringLiteral("CaseCount"));
        vendorItem = rowValue::text(*row, QStringLiteral("Vendor_ItemNumberAlpha"));
    }

    double ordered = nQty;
    double recd = 0;
    // For a quantity of 5, ordered and received become 5 and 5 on a released salesman transfer, 0
    // and 5 on any other released PO, 5 and 5 for a handheld scan on an unreleased PO, and 5 and 0
    // otherwise.
    if (state.POstatus == poReleased && state.strTransferPO == QLatin1String("SALESMAN TRANSFER")) {
        recd = nQty;
        pack = 1;
    } else if (state.POstatus == poReleased) {
        ordered = 0;
        recd = nQty;
    } else if (in.wandCreate) {
        recd = nQty;
    }
    const double linePrice = in.DirectOrder != 0 ? in.DirectPrice : price.wsPrice;
    // Typed values replace those worked out above. An unreadable cost counts as 0, and a case
    // count that is unreadable or out of range becomes 0, which the next step turns into 1.
    if (in.temp) {
        price.wsCost = common::roundCents(value::toNumber(in.temp->cost).value_or(0));
        const auto typed = value::toNumber(in.temp->caseCount);
        pack = typed && std::abs(*typed) < 2147483647.0 ? value::toLong(*typed) : 0;
        description = blankText(in.temp->description.trimmed());
    }
    // Posting multiplies Recd by Pack, so a pack of 0 would receive nothing.
    if (in.createFromPOFile || in.DirectOrder != 0 || pack == 0) pack = 1;
    const bool units = in.dChar == QLatin1String("U");
    // The divisor is the item's own Pack, not the line's: a case cost of 24.00 with an item Pack
    // of 12 gives a unit line cost 2.00 and pack 1.
    const double itemPack = rowValue::number(*row, QStringLiteral("Pack"));
    // A unit line of an item without a pack keeps the case cost: there is nothing to divide it by.
    if (units && itemPack != 0) price.wsCost /= itemPack;
    if (units) pack = 1;
    if (!withinLineLimits(ui, nQty, price.wsCost * double(pack))) return std::nullopt;
    const QString msa = rowValue::text(*row, QStringLiteral("MSA_Description")).trimmed();
    // Falls back on the Inventory description, even for a temporary item whose typed text went
    // into Description.
    const QString description50 =
        msa.isEmpty() ? blankText(row->value(QStringLiteral("Description"))).trimmed() : msa;

    // GL_Special carries the item's numeric Vendor_ItemNumber, which posting copies to the
    // receipt; the vendor's own number goes separately into Vendor_ItemNumberAlpha.
    return db::Row{{QStringLiteral("PO_Number"), qlonglong(state.currentOrder)},
                {QStringLiteral("Line_Number"), qlonglong(lineNumber)},
                {QStringLiteral("Item_Number"), qlonglong(item)},
                {QStringLiteral("Description"), description},
                {QStringLiteral("Size"), row->value(QStringLiteral("Size"))},
                {QStringLiteral("Price_Class"), rowValue::whole(*row, QStringLiteral("Price_Class"))},
                {QStringLiteral("GL_Special"), rowValue::whole(*row, QStringLiteral("Vendor_ItemNumber"))},
                {QStringLiteral("CaseWeight"), rowValue::number(*row, QStringLiteral("CaseWeight"))},
                {QStringLiteral("Quantity_Ordered"), ordered},
                {QStringLiteral("Recd"), recd},
                {QStringLiteral("Price"), linePrice},
                {QStringLiteral("Cost"), price.wsCost},
                {QStringLiteral("Pack"), qlonglong(pack)},
                {QStringLiteral("Vendor_ItemNumberAlpha"), vendorItem},
                {QStringLiteral("Item_Message"), row->value(QStringLiteral("Item_Message"))},
                {QStringLiteral("Delivery_Code"), units ? QStringLiteral("U") : QStringLiteral("")},
                {QStringLiteral("Description50"), description50}};
}

} // namespace kx::purchasing
