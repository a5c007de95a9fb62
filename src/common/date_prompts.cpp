/*
 * Sets up the cut-off date and date-range prompts for each opener and turns what was entered into
 * that opener's answer. A request carries a `fromWhere` text, and the same text later selects the
 * branch that builds the answer, so the two sides must agree on its exact spelling and letter
 * case. Nothing is stored between the calls: today's date, the mode and the entry all come in as
 * arguments. Typed range dates go through checkDateRange before dateRangeAnswer.
 */
#include "common/date_prompts.h"

#include "platform/convert.h"
#include "platform/format.h"

namespace kx::common
{

QString promptDateText(const QDate& date)
{
    return value::formatDate(date, QStringLiteral("mm/dd/yyyy"));
}

CutoffRequest cutoffRequest(CutoffMode mode, const QDate& today)
{
    CutoffRequest r;
    r.date = today;
    switch (mode) {
    // Shares "mainmenu" with ClearReceivablesAll, so cutoffAnswer cannot tell the two apart; the
    // opener has to remember which action it asked for.
    case CutoffMode::FuturePricing:
        r.fromWhere = QStringLiteral("mainmenu");
        r.prompt = QStringLiteral("Future Pricing - Update prices thru the following date:");
        break;
    // No prompt is set here or for a single account, so both show the default text about applied
    // receivables.
    case CutoffMode::ClearReceivablesAll:
        r.fromWhere = QStringLiteral("mainmenu");
        break;
    case CutoffMode::RegisterPurge:
        r.fromWhere = QStringLiteral("cashout");
        r.prompt = QStringLiteral("Purge previous entries thru the following date:");
        break;
    case CutoffMode::ClearReceivablesAccount:
        r.fromWhere = QStringLiteral("acctrec");
        break;
    }
    return r;
}

CutoffDate cutoffAnswer(const QString& fromWhere, const QDate& date)
{
    CutoffDate answer;
    answer.purgeDate = date;
    // The comparison is exact, so a misspelt opener is not rejected but lands in the other branch
    // and raises `tempFlag`.
    if (fromWhere == QLatin1String("mainmenu") || fromWhere == QLatin1String("cashout"))
        answer.datePromptAccepted = true;
    else
        answer.tempFlag = true;
    return answer;
}

DateRangeRequest dateRangeRequest(DateRangeMode mode, const QDate& today)
{
    DateRangeRequest r;
    r.startDate = today;
    r.endDate = today;
    // Both receivables modes share this text; %1 is filled with INVOICE or PAYMENT further down.
    const QString arNote = QStringLiteral("Detailed transaction history by %1 for this date range.\n"
                                          "Note: 'POSTING DATE' may not be the date that the transaction "
                                          "was entered.");
    switch (mode) {
    case DateRangeMode::Pickers:
        r.fromWhere = QStringLiteral("pickers");
        break;
    case DateRangeMode::SalesmanPromotion:
        r.fromWhere = QStringLiteral("salesman");
        r.caption = QStringLiteral("Salesman Item Promotion Report");
        // Only the entry for all is put in, at position 0. Names the opener appends start at 1,
        // which is the position the answer hands back.
        r.salesmen = {QStringLiteral("All Salesman")};
        break;
    case DateRangeMode::VendorPromotion:
        r.fromWhere = QStringLiteral("vendor");
        r.caption = QStringLiteral("Vendor Item Promotion Report");
        r.salesmen = {QStringLiteral("All Salesmen")};
        r.vendors = {QStringLiteral("All Vendors")};
        r.customers = {QStringLiteral("All Customers")};
        break;
    case DateRangeMode::ChangedInvoices:
        // Three modes use "orders" and get the same kind of answer. Only this one and
        // DeletedOrders show the sort choice, and this one renames its first option.
        r.fromWhere = QStringLiteral("orders");
        r.caption = QStringLiteral("Invoices Changed / Deleted Report");
        r.showSort = true;
        r.firstSortCaption = QStringLiteral("Invoice Date");
        break;
    case DateRangeMode::DeletedOrders:
        r.fromWhere = QStringLiteral("orders");
        r.caption = QStringLiteral("Order Deletes Report");
        r.showSort = true;
        break;
    case DateRangeMode::InvoiceDiscrepancies:
        r.fromWhere = QStringLiteral("orders");
        r.caption = QStringLiteral("Updated Invoice Discrepancy Report");
        break;
    case DateRangeMode::MichiganReceipts:
        r.fromWhere = QStringLiteral("MITAX");
        r.caption = QStringLiteral("Date Range - Michigan Reporting");
        break;
    case DateRangeMode::RouteTransfer:
        r.fromWhere = QStringLiteral("routetransfer");
        r.caption = QStringLiteral("Date Range - Route Inventory Transfer");
        r.note = QStringLiteral("Create transfer of inventory to salesman/route inventory based on updated "
                                "sales in this date range.");
        break;
    case DateRangeMode::ArByInvoice:
    case DateRangeMode::ArByPayment:
        r.fromWhere = QStringLiteral("AR");
        r.caption = QStringLiteral("Transaction Date Range (Posting Date) - Transaction History");
        r.note = arNote.arg(mode == DateRangeMode::ArByInvoice ? QStringLiteral("INVOICE")
                                                               : QStringLiteral("PAYMENT"));
        // The other modes also have `allDatesChecked` true by default, but leave the choice itself
        // hidden.
        r.showAllDates = true;
        r.allDatesChecked = true;
        break;
    }
    return r;
}

std::optional<DateRangeFault> checkDateRange(const QString& startText, const QString& endText)
{
    // Only the first fault is reported: with both texts unreadable the result is field 1, and the
    // ending date is not looked at.
    if (!value::toDate(startText)) return DateRangeFault{1, QStringLiteral("Please enter a valid starting date.")};
    if (!value::toDate(endText)) return DateRangeFault{2, QStringLiteral("Please enter a valid ending date.")};
    return std::nullopt;
}

std::optional<DateRangeAnswer> dateRangeAnswer(const QString& fromWhere, const DateRangeEntry& entry)
{
    const auto is = [&](const char* mode) { return fromWhere == QLatin1String(mode); };
    // Each `fromWhere` that dateRangeRequest gives out must be in this list. A new mode with a new
    // text that is not added here would get nullopt even for a good entry.
    if (!(is("pickers") || is("salesman") || is("vendor") || is("orders") || is("MITAX") ||
          is("routetransfer") || is("AR")))
        return std::nullopt;

    DateRangeAnswer a;
    // A text that cannot be read gives a null date here instead of a failure, which is why
    // checkDateRange has to come first.
    a.startDate = value::toDate(entry.startText).value_or(QDate());
    a.endDate = value::toDate(entry.endText).value_or(QDate());
    if (is("orders")) {
        // Choices 1 and 2 are kept and all others count as 3, so 0 or 7 also gives 3. This branch
        // returns before `okPrint` is raised, so an order-screen caller cannot use that flag to
        // see that OK was pressed.
        a.sortOption = entry.sortChoice == 1 || entry.sortChoice == 2 ? entry.sortChoice : 3;
        return a;
    }
    if (is("MITAX")) return a;

    a.okPrint = true;
    // The vendor report offers a salesperson list too, so it takes these fields as well as its
    // own. A position of 0 means the entry for all, while -1 means the mode has no such list.
    if (is("salesman") || is("vendor")) {
        a.mySalesman = entry.salesman;
        a.strSalesman = entry.salesmanText;
    }
    if (is("vendor")) {
        a.myVendor = entry.vendor;
        a.strVendor = entry.vendorText;
        a.myCust = entry.customer;
        a.strCust = entry.customerText;
    }
    if (is("AR")) a.allDates = entry.allDates;
    return a;
}

} // namespace kx::common
