/*
 * Adds up the lines of a purchase order and turns the sums into the texts and figures that the
 * screen shows. Lines are read from the order's grid together with their items' cigarette fields,
 * summed by a pure calculation that touches no database, and then formatted beside the header's
 * charges and the vendor's minimums. One flag, taken from the order's status, decides whether
 * received or ordered quantities are summed. The dialog figures reuse the same lines and the same
 * subtotal, but count pieces in their own way.
 */
#include "purchasing/po_totals.h"

#include "platform/format.h"
#include "db/row_values.h"
#include "purchasing/po_grid.h"

namespace kx::purchasing
{

namespace
{
// Both summaries take their quantity from here, so the switch between received and ordered stays
// the same in the two.
double counted(const POTotalsLine& l, bool received)
{
    return received ? l.recd : l.quantityOrdered;
}

QString twoPlaces(double v)
{
    return value::formatNumber(v, QStringLiteral("###0.00"));
}
} // namespace

POTotals poTotals(const std::vector<POTotalsLine>& lines, const POHeader& header, bool received)
{
    POTotals t;
    for (const POTotalsLine& l : lines) {
        const double q = counted(l, received);
        if (q > 0) {
            t.pieces += l.pack * q;
            t.weight += q * l.caseWeight;
            t.cases += q;
            if (l.category == 1) {
                t.cartons += l.pack * q;
                if (l.cigPack != 0) {
                    // Cartons times sticks over pack size: 100 cartons of 200 sticks in packs of
                    // 25 give 100 * (200 / 25) = 800 packs. A pack size other than 10 or 25 is
                    // added to the 20s.
                    const double packs = l.pack * q * (l.cigSticks / l.cigPack);
                    (l.cigPack == 25 ? t.packs25 : l.cigPack == 10 ? t.packs10 : t.packs20) += packs;
                }
            }
        }
        // Stands outside the quantity test so that a return lowers the money: pack 10 at 1.50 with
        // quantity -2 adds -30.
        t.subtotal += l.pack * (l.cost.toDouble() * q);
    }
    // The discount is held as a positive amount and subtracted here; poSubtotalTexts turns its
    // sign for display.
    t.total = t.subtotal + header.PO_DeliveryCharge + header.PO_MiscCharge + header.PO_MiscCharge2 -
              header.PO_Discounts + header.PO_PrepaidTaxes;
    return t;
}

QString cigaretteText(const POTotals& t)
{
    // The carton count is shown even at 0, while a pack size without packs is left out.
    QString text = QStringLiteral("Cigarettes: Cartons= ") + value::numberText(t.cartons);
    const std::pair<const char*, double> parts[] = {
        {"10s", t.packs10}, {"20s", t.packs20}, {"25s", t.packs25}};
    for (const auto& [name, count] : parts)
        if (count != 0)
            text += QStringLiteral("  (%1= %2)").arg(QLatin1String(name), value::numberText(count));
    return text;
}

VendorMinimums loadVendorMinimums(db::Database& main, long vendor)
{
    VendorMinimums m;
    const auto r = main.first(QStringLiteral("SELECT V_MinOrder_Cases, V_MinOrder_Weight, V_MinOrder_Dollars "
                                             "FROM Vendor WHERE Primary_Vendor = :v"),
                              {{QStringLiteral(":v"), qlonglong(vendor)}});
    // A vendor not on file gets minimums of 0, which are then shown as such.
    if (!r) return m;
    m.cases = rowValue::number(*r, QStringLiteral("V_MinOrder_Cases"));
    m.weight = rowValue::number(*r, QStringLiteral("V_MinOrder_Weight"));
    m.dollars = rowValue::money(*r, QStringLiteral("V_MinOrder_Dollars"));
    return m;
}

POSubtotalTexts poSubtotalTexts(const POTotals& t, const POHeader& h, const VendorMinimums& m, int poStatus)
{
    const QString dollars = QStringLiteral("$#,##0.00");
    POSubtotalTexts s;
    s.caption = poStatus == poReleased ? QStringLiteral("Purchase Order Totals - RECEIVED")
                                       : QStringLiteral("Purchase Order Totals - ORDERED");
    s.pieces = value::numberText(t.pieces);
    s.cases = value::numberText(t.cases);
    s.weight = twoPlaces(t.weight);
    s.subtotal = value::formatNumber(t.subtotal, dollars);
    s.deliveryCharge = twoPlaces(h.PO_DeliveryCharge);
    s.miscCharge = twoPlaces(h.PO_MiscCharge);
    s.miscCharge2 = twoPlaces(h.PO_MiscCharge2);
    s.discounts = twoPlaces(-h.PO_Discounts);
    s.prepaidTaxes = twoPlaces(h.PO_PrepaidTaxes);
    s.total = value::formatNumber(t.total, dollars);
    s.minCases = twoPlaces(m.cases);
    s.minWeight = twoPlaces(m.weight);
    s.minDollars = value::formatNumber(m.dollars, QStringLiteral("$###0.00"));
    s.cigarettes = cigaretteText(t);
    return s;
}

std::vector<POTotalsLine> poTotalsLines(db::Database& main, const POScreenState& state)
{
    const QString item =
        QStringLiteral("SELECT Sales_Category, Cig_Pack, Cig_Sticks FROM Inventory WHERE Item_Number = :i");
    std::vector<POTotalsLine> lines;
    for (const db::Row& r : poGridLines(main, state)) {
        POTotalsLine l;
        l.caseWeight = rowValue::number(r, QStringLiteral("CaseWeight"));
        l.pack = rowValue::number(r, QStringLiteral("Pack"));
        l.cost = rowValue::money(r, QStringLiteral("Cost"));
        l.quantityOrdered = rowValue::number(r, QStringLiteral("Quantity_Ordered"));
        l.recd = rowValue::number(r, QStringLiteral("Recd"));
        // An item that is no longer on file keeps the defaults of POTotalsLine. Their category is
        // not 1, so the line still counts in pieces, weight and money but not in the cigarettes.
        if (const auto i =
                main.first(item, {{QStringLiteral(":i"), r.value(QStringLiteral("Item_Number"))}})) {
            l.category = rowValue::whole(*i, QStringLiteral("Sales_Category"));
            l.cigPack = rowValue::whole(*i, QStringLiteral("Cig_Pack"));
            l.cigSticks = rowValue::number(*i, QStringLiteral("Cig_Sticks"));
        }
        lines.push_back(l);
    }
    return lines;
}

POSubtotalTexts poScreenTotals(db::Database& main, const POScreenState& state)
{
    // Without a header row the charges count as 0 and the total equals the subtotal.
    const POHeader header = loadPOHeader(main, state.currentOrder).value_or(POHeader{});
    const POTotals totals = poTotals(poTotalsLines(main, state), header, state.POstatus == poReleased);
    return poSubtotalTexts(totals, header, loadVendorMinimums(main, state.currentVendor), state.POstatus);
}

POOrderFigures poOrderFigures(const std::vector<POTotalsLine>& lines, bool received)
{
    POOrderFigures f;
    for (const POTotalsLine& l : lines) {
        const double q = counted(l, received);
        if (q <= 0) continue;
        // Pieces are the bare quantities here, not multiplied by the pack as in poTotals: quantity
        // 2 of pack 10 is 2 pieces here and 20 there.
        f.pieces += q;
        if (l.category == 1) f.cartons += q;
    }
    // An empty header will do because just the subtotal is read, which no charge enters. It is
    // turned into Currency once, after summing.
    f.merchandise = Currency::fromNumber(poTotals(lines, POHeader{}, received).subtotal);
    return f;
}

POOrderFigures poScreenOrderFigures(db::Database& main, const POScreenState& state)
{
    return poOrderFigures(poTotalsLines(main, state), state.POstatus == poReleased);
}

} // namespace kx::purchasing
