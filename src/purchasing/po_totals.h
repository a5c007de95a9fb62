#pragma once

#include "platform/currency.h"
#include "purchasing/po_repository.h"
#include "purchasing/po_screen.h"

#include <QString>
#include <vector>

namespace kx::purchasing
{

// One PO line as the totals count it, with its item's cigarette fields (category 12, pack size 20 and
// 200 sticks when the item is no longer on file).
struct POTotalsLine {
    double caseWeight = 0;
    double pack = 0;
    Currency cost;
    double quantityOrdered = 0;
    double recd = 0;
    int category = 12;
    int cigPack = 20;
    double cigSticks = 200;
};

struct POTotals {
    double pieces = 0;
    double cases = 0;
    double weight = 0;
    // The money is summed as the lines come, unrounded, and rounded only where it is shown: rounding
    // each line to four places first moves a total by a cent now and then.
    double subtotal = 0;
    double cartons = 0;
    double packs10 = 0;
    double packs20 = 0;
    double packs25 = 0;
    double total = 0;
};

// The totals of a PO: the received quantities when `received`, else the ordered ones. Lines of no or a
// negative quantity count only in the money. A cigarette item of pack size 0 adds its cartons but no
// packs (it cannot be turned into packs).
POTotals poTotals(const std::vector<POTotalsLine>& lines, const POHeader& header, bool received);

// "Cigarettes: Cartons= 100  (25s= 800)": the pack parts that are not 0, 10s, 20s, 25s.
QString cigaretteText(const POTotals& totals);

struct VendorMinimums {
    double cases = 0;
    double weight = 0;
    Currency dollars;
};
VendorMinimums loadVendorMinimums(db::Database& main, long vendor);

// What "Purchase Order Totals" shows, each figure in its own format.
struct POSubtotalTexts {
    QString caption;
    QString pieces, cases, weight, subtotal;
    QString deliveryCharge, miscCharge, miscCharge2, discounts, prepaidTaxes, total;
    QString minCases, minWeight, minDollars;
    QString cigarettes;
};
POSubtotalTexts poSubtotalTexts(const POTotals& totals, const POHeader& header,
                                const VendorMinimums& minimums, int poStatus);

// The lines of the PO on screen as its grid lists them, with their items' fields.
std::vector<POTotalsLine> poTotalsLines(db::Database& main, const POScreenState& state);
// The totals of the PO on screen: received at status 1, else ordered.
POSubtotalTexts poScreenTotals(db::Database& main, const POScreenState& state);

// What the order-totals dialog shows for a PO: pieces (the counted quantities) and cigarette cartons
// of the lines, merchandise the PO subtotal; a PO carries no sales tax or deposit.
struct POOrderFigures {
    double pieces = 0;
    double cartons = 0;
    Currency merchandise;
};
POOrderFigures poOrderFigures(const std::vector<POTotalsLine>& lines, bool received);
POOrderFigures poScreenOrderFigures(db::Database& main, const POScreenState& state);

} // namespace kx::purchasing
