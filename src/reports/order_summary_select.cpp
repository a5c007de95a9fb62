/*
 * Loads the lists of the order summary screen, turns the filled-in form into a checked selection,
 * and turns an earlier selection back into a form for the next opening. Codes travel through
 * unchanged, while dates and the route go from text to value on acceptance. The list texts and the
 * parsing depend on each other: the route is cut out of the entry text built here.
 */
#include "reports/order_summary_select.h"

#include "platform/convert.h"
#include "db/db.h"
#include "platform/format.h"
#include "db/row_values.h"

namespace kx::reports
{

namespace
{

// Builds one list from a query, headed by an "all" entry with code 0. With codeFirst, code 3 and
// "Candy" at width 2 give "03 : Candy"; without it, 42 and "Acme" at width 5 give "Acme : 00042".
// The width only pads, so a longer code keeps all its digits.
common::CodeList codes(db::Database& db, const QString& all, const QString& sql, const char* code,
                       const char* text, int width, bool codeFirst)
{
    common::CodeList out{{all, 0}};
    for (const db::Row& r : db.rows(sql)) {
        const long c = rowValue::whole(r, QString::fromLatin1(code));
        const QString padded = QStringLiteral("%1").arg(c, width, 10, QLatin1Char('0'));
        const QString t = rowValue::asText(r, QString::fromLatin1(text)).trimmed();
        out.push_back(
            {codeFirst ? padded + QStringLiteral(" : ") + t : t + QStringLiteral(" : ") + padded, c});
    }
    return out;
}

} // namespace

SummaryLists loadSummaryLists(db::Database& db)
{
    SummaryLists l;
    l.categories = codes(db, QStringLiteral("All Sales Categories"),
                         QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories "
                                        "ORDER BY Sales_Category"),
                         "Sales_Category", "Category_Desc", 2, true);
    l.classes =
        codes(db, QStringLiteral("All Price Classes"),
              QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class"),
              "Price_Class", "Class_Desc", 3, true);
    l.vendors =
        codes(db, QStringLiteral("All Vendors"),
              QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description"),
              "Primary_Vendor", "V_Description", 5, false);
    l.salesmen = codes(db, QStringLiteral("All Salesmen"),
                       QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number"), "S_Number",
                       "S_Desc", 5, false);
    // Routes are plain texts without a separate code, so the number must stand before the first
    // colon, where acceptSummary looks for it.
    l.routes << QStringLiteral("All");
    for (const db::Row& r : db.rows(
             QStringLiteral("SELECT Route_Number, Route_Description FROM Routes ORDER BY Route_Description")))
        l.routes << rowValue::text(r, QStringLiteral("Route_Number")) + QStringLiteral(": ") +
                        rowValue::text(r, QStringLiteral("Route_Description"));
    return l;
}

std::variant<SummarySelection, SummaryRefusal> acceptSummary(const SummaryForm& form)
{
    const auto start = value::toDate(form.startText);
    const auto end = value::toDate(form.endText);
    // With all dates chosen, unreadable date boxes are no reason to refuse. Otherwise the start is
    // tested first, so two bad boxes report only the start.
    if (!form.allDates) {
        if (!start) return SummaryRefusal{1, QStringLiteral("Invalid Starting Date")};
        if (!end) return SummaryRefusal{2, QStringLiteral("Invalid Ending Date")};
    }
    SummarySelection s;
    s.createPoFile = form.createPoFile;
    s.detail = form.detail;
    s.nonInvoiced = form.nonInvoiced;
    s.allDates = form.allDates;
    // A date that didn't parse is stored as a null QDate, which can happen only when all dates are
    // chosen.
    s.startDate = start.value_or(QDate());
    s.endDate = end.value_or(QDate());
    s.category = form.category;
    s.priceClass = form.priceClass;
    s.salesman = form.salesman;
    s.vendor = form.vendor;
    // Keeps what precedes the first colon, so "12: North: Rural" gives "12". An empty entry, or
    // one with nothing before the colon, falls back to "All".
    const QString route = form.routeEntry.section(QLatin1Char(':'), 0, 0);
    s.route = form.routeEntry == QLatin1String("All") || route.isEmpty() ? QStringLiteral("All") : route;
    return s;
}

SummaryForm openingSummaryForm(const std::optional<SummarySelection>& previous, const QDate& today)
{
    SummaryForm f;
    const QString todayText = value::formatDate(today, QStringLiteral("mm/dd/yyyy"));
    // Today fills both boxes first, and is what the form keeps when there is no previous
    // selection.
    f.startText = f.endText = todayText;
    if (!previous) return f;
    f.category = previous->category;
    f.priceClass = previous->priceClass;
    f.vendor = previous->vendor;
    f.salesman = previous->salesman;
    // A null date left by an all-dates selection is shown as today, so the boxes open with a
    // usable date if the user then turns all dates off.
    const auto shown = [&](const QDate& d) {
        return d.isValid() ? value::formatDate(d, QStringLiteral("mm/dd/yyyy")) : todayText;
    };
    f.startText = shown(previous->startDate);
    f.endText = shown(previous->endDate);
    f.allDates = previous->allDates;
    f.nonInvoiced = previous->nonInvoiced;
    return f;
}

} // namespace kx::reports
