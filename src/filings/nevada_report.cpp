/*
 * Builds the two Nevada cigarette reports as text files of tilde-separated lines. goNevada drives
 * a run: it asks for confirmation, reloads the set-up into the NevadaState the caller keeps,
 * starts the sales or the receipts report and tells the user how it ended. Both reports read the
 * period's category 1 lines, find the customer or vendor through a cache, derive two flags from
 * the tax code's description and hand the collected lines to finishRun. The set-up has to be
 * loaded before a report starts, since the distributor fields and the sales filter come from it.
 */
#include "filings/nevada_report.h"

#include "platform/convert.h"
#include "platform/files.h"
#include "db/row_values.h"
#include "session/session.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace kx::filings::pact
{

namespace
{

// The description steps in only when the trimmed brand family is empty, so a family of blanks
// counts as none.
QString nevadaBrandOf(const QVariant& brandFamily, const QVariant& description)
{
    const QString family = trimmedText(brandFamily);
    return family.isEmpty() ? trimmedText(description) : family;
}

// The distributor's three fields that begin every line of both files.
QString nevadaHead(const NevadaState& state)
{
    // The result is three fields already joined, so the reports put it first in their own list as
    // one element and their join continues with the fourth field.
    return QStringList{apostrophed(state.distTid), apostrophed(state.distLoc), apostrophed(state.distFEIN)}
        .join(QLatin1Char('~'));
}

} // namespace

// goNevada picks the entry by the numeric value of NevadaReport, so the order here must follow
// CT04 = 0 and CT05 = 1.
QStringList nevadaReportTypes()
{
    return {QStringLiteral("CIGARETTE SALES (CT-04)"), QStringLiteral("CIGARETTE RECEIPTS (CT-05)")};
}

// The distributor fields are filled before the codes are checked, so the receipts report can use
// them even when the result is false.
bool loadSelectionsNV(Session& session, NevadaState& state)
{
    for (const auto& [element, value] : familyElements(session.mainDb(), kNevadaFamily)) {
        switch (element) {
        case 1:
            state.distTid = value;
            break;
        case 2:
            state.distLoc = value;
            break;
        case 3:
            state.distFEIN = value;
            break;
        case 4:
            state.taxCodeList = value;
            break;
        default:
            break;
        }
    }
    Interaction& ui = session.interaction();
    // Emptied before the parse: when taxCodesOfList throws, the assignment is not reached, and the
    // codes of an earlier run would otherwise stay in force.
    state.taxCodesToReport.clear();
    try {
        state.taxCodesToReport = taxCodesOfList(state.taxCodeList);
    } catch (const Error& e) {
        ui.message(e.description(), QStringLiteral("Load Selections"));
        return false;
    }
    if (state.taxCodesToReport.empty()) {
        ui.message(QStringLiteral("No tax code selection options have been set."),
                   QStringLiteral("Load Selections"));
        return false;
    }
    return true;
}

// Starts from "NN", so a tax code without a description, or one ending in anything but the four
// known pairs, gives NO and NO. Case does not matter: a description ending in "ny" is read as "NY"
// and gives NO and YES.
std::pair<QString, QString> nevadaFlags(TaxRateCache& taxRates, int taxCode)
{
    QString pair = QStringLiteral("NN");
    if (const auto d = taxRates.description(taxCode)) {
        const QString end = d->right(2).toUpper();
        if (end == QLatin1String("NN") || end == QLatin1String("NY") || end == QLatin1String("YY") ||
            end == QLatin1String("YN"))
            pair = end;
    }
    // Only N and Y can be in the pair by now, so whatever is not N is a Y.
    const auto flag = [](QChar c) {
        return c == QLatin1Char('N') ? QStringLiteral("NO") : QStringLiteral("YES");
    };
    return {flag(pair.at(0)), flag(pair.at(1))};
}

// Gives one line for each sale whose customer's tax code is among taxCodesToReport. A customer the
// cache does not find takes the missingParty values and tax code 0, so its sales are reported only
// if 0 is listed.
RunOutcome processCT04(db::Database& main, const Period& period, const NevadaState& state,
                       const QString& folder, const StatusText& status)
{
    RunOutcome outcome;
    if (status) status(QStringLiteral("Retrieving Data ... "));
    // Nothing sorts the lines later, so this ORDER BY is the order of the file. The end of the
    // period is exclusive, and the inner join leaves out sales of items without an Inventory row.
    db::Statement lines(
        main, QStringLiteral(
                  "SELECT t.C_Number, t.Item_Number, t.Invoice_Number, t.Invoice_Date, t.Quantity_Shipped, "
                  "t.Delivery_Code, i.Description, i.Brand_Family, i.Pack, i.Cig_Sticks "
                  "FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
                  "WHERE i.Sales_Category = 1 AND t.Invoice_Date >= :from AND t.Invoice_Date < :until "
                  "ORDER BY t.C_Number, t.Invoice_Number, t.Item_Number"));
    lines.bind(periodParams(period));
    lines.exec();

    CustomerCache customers(main);
    customers.load(period);
    TaxRateCache taxRates(main);
    const QString head = nevadaHead(state);
    QStringList out;
    bool any = false;
    while (lines.next()) {
        // Marks that the period had rows at all, before any filter. If every row is then skipped,
        // finishRun still gets true, with an empty list.
        any = true;
        const int customerNumber = rowValue::whole(lines.value(QStringLiteral("C_Number")));
        const int invoice = rowValue::whole(lines.value(QStringLiteral("Invoice_Number")));
        const int item = rowValue::whole(lines.value(QStringLiteral("Item_Number")));
        const QString where = QStringLiteral("Invoice %1, item %2").arg(invoice).arg(item);
        const CustomerFacts* customer = customers.find(customerNumber);
        const Party party = customer ? customer->party : missingParty();
        const int taxCode = customer ? customer->taxCode : 0;
        const QString brand = nevadaBrandOf(lines.value(QStringLiteral("Brand_Family")),
                                            lines.value(QStringLiteral("Description")));
        if (status) status(QString::number(customerNumber) + QLatin1Char(' ') + brand);
        const auto& codes = state.taxCodesToReport;
        // Standing before the stick count, this test keeps sales of unlisted tax codes from adding
        // notes about a missing pack.
        if (std::find(codes.begin(), codes.end(), taxCode) == codes.end()) continue;
        const auto sticks = lineSticks(rowValue::number(lines.value(QStringLiteral("Quantity_Shipped"))),
                                       rowValue::text(lines.value(QStringLiteral("Delivery_Code"))),
                                       rowValue::number(lines.value(QStringLiteral("Cig_Sticks"))),
                                       rowValue::number(lines.value(QStringLiteral("Pack"))));
        // Without a stick count there is no figure to report, so the line becomes a note and does
        // not count in outcome.records.
        if (!sticks) {
            outcome.notes.add(where + QStringLiteral(": sold in units of an item without pack, left out"));
            continue;
        }
        const auto [first, second] = nevadaFlags(taxRates, taxCode);
        // The party and brand texts pass through clean before the join, because a tilde inside a
        // value would shift every field after it.
        const TildeFields clean(outcome.notes, where);
        // Fourteen fields in a fixed order: three from head, then date, invoice, five for the
        // party, brand, sticks and the two flags.
        out.push_back(QStringList{head, slashDate(storedDate(lines.value(QStringLiteral("Invoice_Date")))),
                                  QString::number(invoice), clean(party.name, "name"),
                                  clean(party.address, "address"), clean(party.city, "city"),
                                  clean(party.state, "state"), clean(party.zip, "zip"), clean(brand, "brand"),
                                  QString::number(value::toLong(*sticks)), first, second}
                          .join(QLatin1Char('~')));
        ++outcome.records;
    }
    finishRun(outcome, any, reportPath(folder, period, "_CT04.txt"), out);
    return outcome;
}

// Unlike the sales report, this one does not consult taxCodesToReport. A receipt is written even
// when no header or vendor is found; it then carries the missingParty values and the flags of tax
// code 0.
RunOutcome processCT05(db::Database& main, const Period& period, const NevadaState& state,
                       const QString& folder, const StatusText& status)
{
    RunOutcome outcome;
    if (status) status(QStringLiteral("Retrieving Data ... "));
    // The loop looks up the party when the order number changes, so the rows of one order must
    // come together; sorting by PO_Number first ensures it. The Sales_Category condition also
    // drops receipts without an Inventory row, despite the left join.
    db::Statement lines(
        main,
        QStringLiteral("SELECT r.PO_Number, r.Item_Number, r.Date_Received, r.Units_Received, i.Description, "
                       "i.Brand_Family, i.Cig_Sticks "
                       "FROM Receiving_Updated r LEFT JOIN Inventory i ON i.Item_Number = r.Item_Number "
                       "WHERE r.Receiving_Code = 'P' AND i.Sales_Category = 1 "
                       "AND r.Date_Received >= :from AND r.Date_Received < :until "
                       "ORDER BY r.PO_Number, r.Item_Number, r.Date_Received"));
    lines.bind(periodParams(period));
    lines.exec();
    // The posted headers of the period's orders in one read, in the order the server gives them: on a
    // server a read for each order would wait on the network every time.
    struct Header {
        QDate posted;
        QVariant vendor, invoice;
    };
    std::unordered_map<int, std::vector<Header>> headers;
    {
        // The subquery does not test the sales category, so headers of orders without cigarettes
        // may be read too; they are simply not looked up.
        db::Statement h(main, QStringLiteral("SELECT PO_Number, Posting_Date, Primary_Vendor, Invoice_Number "
                                             "FROM PO_Header_Updated WHERE PO_Number IN (SELECT r.PO_Number "
                                             "FROM Receiving_Updated r WHERE r.Receiving_Code = 'P' AND "
                                             "r.Date_Received >= :from AND r.Date_Received < :until)"));
        h.bind(periodParams(period));
        h.exec();
        while (h.next())
            headers[rowValue::whole(h.value(QStringLiteral("PO_Number")))].push_back(
                {storedDate(h.value(QStringLiteral("Posting_Date"))),
                 h.value(QStringLiteral("Primary_Vendor")), h.value(QStringLiteral("Invoice_Number"))});
    }

    VendorCache vendors(main);
    TaxRateCache taxRates(main);
    const QString head = nevadaHead(state);
    QStringList out;
    bool any = false;
    int previousPo = -1;
    Party party;
    QString tid, fein, vendorInvoice;
    int taxCode = 0;
    while (lines.next()) {
        any = true;
        const int po = rowValue::whole(lines.value(QStringLiteral("PO_Number")));
        const int item = rowValue::whole(lines.value(QStringLiteral("Item_Number")));
        const QDate received = storedDate(lines.value(QStringLiteral("Date_Received")));
        const QString where = QStringLiteral("PO %1, item %2").arg(po).arg(item);
        // Everything is reset first, so an order without a matching header does not inherit the
        // vendor of the order before it. The first receipt is the one with the lowest item number:
        // with item 10 received on 9 May and item 20 on 3 May, the header posted on 9 May serves
        // both.
        if (po != previousPo) {
            // The receipts of one order share the party found for its first one.
            party = missingParty();
            tid.clear();
            fein.clear();
            vendorInvoice.clear();
            taxCode = 0;
            // The order's header posted on the day of the receipt.
            const Header* header = nullptr;
            if (const auto it = headers.find(po); it != headers.end())
                for (const Header& h : it->second)
                    if (h.posted.isValid() && h.posted == received) {
                        header = &h;
                        break;
                    }
            if (header) {
                vendorInvoice = trimmedText(header->invoice);
                const QVariant vendorNumber = header->vendor;
                // A header with no vendor, or an unknown one, still leaves its invoice number on
                // the line.
                if (const VendorFacts* v =
                        vendorNumber.isNull() ? nullptr : vendors.find(rowValue::whole(vendorNumber))) {
                    party = v->party;
                    tid = v->tid;
                    fein = v->fein;
                    taxCode = v->taxCode;
                }
            }
        }
        previousPo = po;
        const QString brand = nevadaBrandOf(lines.value(QStringLiteral("Brand_Family")),
                                            lines.value(QStringLiteral("Description")));
        if (status) status(QString::number(po) + QLatin1Char(' ') + brand);
        const auto [first, second] = nevadaFlags(taxRates, taxCode);
        // Received units times sticks per unit, without a pack conversion: 30 units of an item
        // with 200 sticks give 6000.
        const double sticks = rowValue::number(lines.value(QStringLiteral("Cig_Sticks"))) *
                              rowValue::number(lines.value(QStringLiteral("Units_Received")));
        const TildeFields clean(outcome.notes, where);
        // Twenty-one fields, three of them from head. The empty ones hold their places, so
        // removing one would move the sticks and flags.
        out.push_back(QStringList{
            head, slashDate(received), clean(vendorInvoice, "invoice"), clean(party.name, "name"),
            clean(party.address, "address"), clean(party.city, "city"), clean(party.state, "state"),
            clean(party.zip, "zip"), apostrophed(clean(tid, "TID")), QString(),
            apostrophed(clean(fein, "FEIN")), clean(brand, "brand"), QString(), QString(), QString(),
            QString(), QString::number(value::toLong(sticks)), first, second}
                          .join(QLatin1Char('~')));
        ++outcome.records;
    }
    finishRun(outcome, any, reportPath(folder, period, "_CT05.txt"), out);
    return outcome;
}

// When the user does not confirm, codesMissing is left as the caller had it, because the set-up
// has not been read yet.
RunOutcome goNevada(Session& session, NevadaState& state, NevadaReport report, const Period& period,
                    bool& codesMissing, const StatusText& status)
{
    Interaction& ui = session.interaction();
    if (!confirmRun(ui, nevadaReportTypes().value(static_cast<int>(report)))) return {};
    // Also becomes true for a list that could not be parsed, not just for an empty one.
    codesMissing = !loadSelectionsNV(session, state);
    // A sales file without codes to report would hold no line yet look complete: the run stops here.
    if (codesMissing && report == NevadaReport::CT04) return {};
    const QString folder = outputFolder(session.settings);
    RunOutcome outcome = report == NevadaReport::CT04
                             ? processCT04(session.mainDb(), period, state, folder, status)
                             : processCT05(session.mainDb(), period, state, folder, status);
    if (outcome.end == RunEnd::NoData)
        tellNoData(ui);
    else
        tellWritten(ui,
                    report == NevadaReport::CT04 ? QStringLiteral("CT-04: Processing Complete.")
                                                 : QStringLiteral("CT-05: Processing Complete."),
                    outcome);
    return outcome;
}

} // namespace kx::filings::pact
