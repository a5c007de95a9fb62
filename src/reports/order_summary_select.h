#pragma once

#include "common/tax_code_lists.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace kx::db
{
class Database;
}

// The record selection of the order screen's order file item summary ("QuickSelect2"): categories,
// classes, vendors and salespeople chosen by their codes, a route, an order-date range, the report's
// version and the purchase-order file. While the order screen stays open the dialog reopens with the
// previous choice.
namespace kx::reports
{

// What OK hands back. Codes are the chosen entries' own numbers, 0 for all.
struct SummarySelection {
    long category = 0;
    long priceClass = 0;
    long vendor = 0;
    long salesman = 0;
    QString route = QStringLiteral("All"); // the route number as text, or "All"
    bool nonInvoiced = true;               // "Non-Invoiced Orders Only"
    bool allDates = true;                  // "All dates"
    QDate startDate;
    QDate endDate;
    bool detail = true;        // "Detail"; false: "Summary"
    bool createPoFile = false; // "Create PO File for PO Import"
    bool operator==(const SummarySelection&) const = default;
};

// The lists, each with its "all" entry first carrying code 0: "01 : Candy" (1), "005 : Snacks" (5),
// "Acme : 00042" (42), "Ann : 00003" (3); the routes "All", then "12: Albany" by description.
struct SummaryLists {
    common::CodeList categories, classes, vendors, salesmen;
    QStringList routes;
};
SummaryLists loadSummaryLists(db::Database& db);

// The controls as OK reads them.
struct SummaryForm {
    QString startText;
    QString endText;
    bool allDates = true;
    long category = 0, priceClass = 0, vendor = 0, salesman = 0; // the chosen entries' codes
    QString routeEntry = QStringLiteral("All");
    bool detail = true;
    bool nonInvoiced = true;
    bool createPoFile = false;
};

// A date OK refused: its box (1 starting, 2 ending) takes the focus and the dialog stays open.
struct SummaryRefusal {
    int field = 0;
    QString text;
};

// With "All dates" the texts are not checked; a text that is not a date then passes back an invalid date.
std::variant<SummarySelection, SummaryRefusal> acceptSummary(const SummaryForm& form);

// What the dialog shows as it opens: today's dates, every list at "all", "All dates" and
// "Non-Invoiced Orders Only" ticked, "Detail"; after an earlier OK its lists, dates and switches, but
// the route at "All", "Detail" and no purchase-order file.
SummaryForm openingSummaryForm(const std::optional<SummarySelection>& previous, const QDate& today);

} // namespace kx::reports
