/*
 * Turns an operator's route choice into what the pick lists and manifest reports run on. An opener
 * fills a PickChooseInput, pickChooseList builds the visible list from it, and choosePick reads
 * the pressed controls against that same list, so a position has meaning only with the input it
 * was shown for. The answer is either a PickSelection or a PickRefusal to show. For pick lists the
 * selection then goes to pickListQuery, whose statement pickListOrders runs.
 */
#include "picking/pick_selection.h"

#include "customers/routes.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::picking
{

namespace
{

// The order matters: pickChooseList puts these names at positions 1 to 7 and choosePick stores the
// position as the weekday number, which collectionCustomers compares with truck numbers.
const char* const weekdayNames[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                    "FRIDAY", "SATURDAY", "SUNDAY"};

// Returns the first format's valid reading, or an invalid date when none fits; choosePick turns
// that into a refusal.
QDate typedDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"M/d/yyyy", "M/d/yy", "M-d-yyyy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx, so a typed 29 arrives as 1929 and becomes 2029,
            // while 30 stays 1930.
            if (d.year() < 1930) d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// The customers of a collection manifest, as the report's condition on Cust_Receivables.
QString collectionCustomers(db::Database& db, const PickChooseInput& input, const PickSelection& s)
{
    // Needs a valid cutoff and either a weekday or a route, because with weekday 0 the route is
    // dereferenced. collectionChoice provides for this by disabling all routes, which makes
    // choosePick resolve one list entry.
    QString sql;
    db::Params params;
    const bool everyone = input.mode == PickMode::CollectionsAll;
    if (s.weekday != 0) {
        // Only the first character of a truck is compared, with the weekday's digit or 6. For
        // Wednesday :d is "3", so trucks 3, 31 and 6 match.
        params = {{QStringLiteral(":d"), QString::number(s.weekday)}};
        if (everyone) {
            // A match in one of the five truck columns is enough, and the single :d value serves
            // all five conditions.
            QStringList any;
            for (const char* f : {"C_Truck", "C_Truck02", "C_Truck03", "C_Truck04", "C_Truck05"})
                any << QStringLiteral("SUBSTR(%1, 1, 1) IN (:d, '6')").arg(QString::fromLatin1(f));
            sql = QStringLiteral("SELECT C_Number FROM Customer WHERE ") + any.join(QStringLiteral(" OR ")) +
                  QStringLiteral(" ORDER BY C_Number");
        } else {
            // Here the customers come from Order_Header, so one without an order is left out. A
            // customer on two matching trucks comes back twice, which only repeats a term between
            // the ORs.
            sql = QStringLiteral("SELECT C_Truck, C_Number FROM Order_Header GROUP BY C_Truck, C_Number "
                                 "HAVING SUBSTR(C_Truck, 1, 1) IN (:d, '6') ORDER BY C_Truck, C_Number");
        }
    } else if (everyone) {
        // Each column gets its own placeholder, :r1 to :r5, bound to the same route. Unlike the
        // weekday case, the whole truck value must match.
        QStringList any;
        int i = 0;
        for (const char* f : {"C_Truck", "C_Truck02", "C_Truck03", "C_Truck04", "C_Truck05"}) {
            const QString p = QStringLiteral(":r%1").arg(++i);
            any << QString::fromLatin1(f) + QStringLiteral(" = ") + p;
            params.push_back({p, *s.route});
        }
        sql = QStringLiteral("SELECT C_Number FROM Customer WHERE ") + any.join(QStringLiteral(" OR ")) +
              QStringLiteral(" ORDER BY C_Number");
    } else {
        sql = QStringLiteral("SELECT C_Truck, C_Number FROM Order_Header GROUP BY C_Truck, C_Number "
                             "HAVING C_Truck = :r ORDER BY C_Number");
        params = {{QStringLiteral(":r"), *s.route}};
    }
    QString customers;
    for (const db::Row& r : db.rows(sql, params))
        customers += (customers.isEmpty() ? QStringLiteral(" {Cust_Receivables.C_Number} =")
                                          : QStringLiteral(" OR {Cust_Receivables.C_Number} =")) +
                     rowValue::text(r, QStringLiteral("C_Number"));
    // Without customers the brackets below would be empty and the formula malformed, so a
    // condition on number -1 is returned instead.
    if (customers.isEmpty()) return QStringLiteral("{Cust_Receivables.C_Number} = -1");
    // The brackets keep the cutoff in force for every customer: And binds tighter than Or, so
    // without them it would apply to the first one only.
    return QStringLiteral("{Cust_Receivables.AR_Date} <= Date (%1,%2,%3) AND (")
               .arg(s.cutoff.year())
               .arg(s.cutoff.month())
               .arg(s.cutoff.day()) +
           customers + QLatin1Char(')');
}

} // namespace

// O'Hare becomes O''Hare, so the apostrophe does not end the quoted text early.
QString formulaText(const QString& text)
{
    QString t = text;
    return t.replace(QLatin1Char('\''), QStringLiteral("''"));
}

PickChooseInput picklistChoice(const Settings& s, QStringList routes)
{
    PickChooseInput in;
    in.retailLabels = s.retailLabelMode != 0;
    if (in.retailLabels) {
        in.title = QStringLiteral("RETAIL LABEL Print Selection");
        in.prompt = QStringLiteral("Print labels for one or all routes (Excluding 'NOL')");
    }
    // Replaces the whole check, because the default check1 is hidden and carries the caption for
    // invoice amounts.
    in.check1 = {QStringLiteral("Non-Invoiced Orders Only"), true, true};
    in.check2 = {QStringLiteral("Non-Picklisted Orders Only"), true, true};
    in.allRoutes = s.picklistAllRoutes;
    in.routes = std::move(routes);
    return in;
}

PickChooseInput orderManifestChoice(QStringList routes)
{
    PickChooseInput in;
    // The checks stay hidden, so choosePick reports all three as false for this mode.
    in.mode = PickMode::OrderManifest;
    in.title = QStringLiteral("Route Orders");
    in.prompt = QStringLiteral("Print order manifest for one or all routes");
    in.routes = std::move(routes);
    return in;
}

PickChooseInput routeManifestChoice(const Settings& s, bool deliveryAmounts, QStringList routes)
{
    PickChooseInput in;
    in.mode = PickMode::RouteManifest;
    in.title = QStringLiteral("Route Manifest");
    in.prompt = QStringLiteral("Print driver's route manifest for one or all routes");
    in.routeListReport = s.routeListReport;
    in.check1.ticked = deliveryAmounts;
    // With its own route report the amounts box is hidden, yet its tick still reaches the
    // selection through choosePick.
    in.check1.visible = s.routeListReport.isEmpty();
    in.check3.visible = true;
    in.routes = std::move(routes);
    return in;
}

PickChooseInput collectionChoice(bool allCustomers, QStringList routes)
{
    PickChooseInput in;
    in.mode = allCustomers ? PickMode::CollectionsAll : PickMode::CollectionsCurrent;
    in.title = QStringLiteral("Route Collections");
    in.prompt =
        allCustomers
            ? QStringLiteral("Print driver's collection manifest for one or all routes (ALL CUSTOMERS)")
            : QStringLiteral("Print driver's collection manifest for one or all routes (CURRENT ORDERS)");
    in.weekdays = true;
    in.allRoutesEnabled = false;
    in.cutoffShown = true;
    in.routes = std::move(routes);
    return in;
}

QStringList pickRouteEntries(db::Database& db)
{
    return customers::routeEntriesByDescription(db);
}

QStringList pickChooseList(const PickChooseInput& input)
{
    // The prompt holds position 0, so a real choice starts at 1. Routes follow at 1, or at 8 when
    // the weekdays are listed.
    QStringList list{QStringLiteral("Please Select a Route")};
    if (input.weekdays)
        for (const char* day : weekdayNames)
            list << QString::fromLatin1(day);
    return list + input.routes;
}

std::variant<PickSelection, PickRefusal> choosePick(db::Database& db, const PickChooseInput& input,
                                                    const PickChoice& choice)
{
    PickSelection s;
    s.mode = input.mode;
    // A hidden check counts as off, whatever the control holds.
    s.check1 = input.check1.visible && choice.check1;
    s.check2 = input.check2.visible && choice.check2;
    s.check3 = input.check3.visible && choice.check3;
    // The manifests read the amounts switch as it stands, shown or not.
    if (input.delivery()) s.check1 = choice.check1;
    const QStringList list = pickChooseList(input);
    // The all-routes switch is ignored where the opener disabled it, so a list entry is then
    // required.
    const bool oneRoute = !(choice.allRoutes && input.allRoutesEnabled);
    if (oneRoute) {
        if (choice.position <= 0 || choice.position >= list.size())
            return PickRefusal{QStringLiteral("Please select a route"), QStringLiteral("Invalid Selection")};
        s.entry = list.at(choice.position);
        // Positions 1 to 7 are days only in weekday mode; otherwise they are routes. A route entry
        // such as "12: North" yields route "12", the text before the first colon.
        if (input.weekdays && choice.position <= 7)
            s.weekday = choice.position;
        else
            s.route = s.entry.section(QLatin1Char(':'), 0, 0);
    }

    switch (input.mode) {
    case PickMode::Picklist:
        // A route day in the pick list stands for the day's name as its route.
        if (s.weekday != 0) s.route = s.entry;
        break;
    case PickMode::OrderManifest:
        // For all routes the formula stays empty, which leaves the report unrestricted.
        if (s.route)
            s.formula =
                QStringLiteral("{Order_Header.C_Truck}= '") + formulaText(*s.route) + QLatin1Char('\'');
        break;
    case PickMode::RouteManifest:
    case PickMode::CollectionsAll:
    case PickMode::CollectionsCurrent: {
        s.formula = QStringLiteral("{Invoices.Invoice_Deleted} = False And {Invoices.Invoice_ChangedTo} = 0");
        if (s.route) {
            bool numeric = false;
            s.route->toLongLong(&numeric);
            // The truck is compared as quoted text, but Route_Number as a bare number, so the
            // route goes into that condition only if it converts to an integer.
            if (!s.check3)
                s.formula += QStringLiteral(" And {Order_Header.C_Truck}= '") + formulaText(*s.route) +
                             QLatin1Char('\'');
            else if (numeric)
                s.formula += QStringLiteral(" And {Invoices.Route_Number}=") + s.route->trimmed();
        }
        if (input.collections()) {
            // The cutoff must be set before collectionCustomers runs, since that function writes
            // it into the formula.
            s.cutoff = typedDate(choice.cutoff);
            if (!s.cutoff.isValid())
                return PickRefusal{QStringLiteral("Invalid Cutoff Date - Reset to Todays Date"),
                                   QStringLiteral("Invalid Date"), true};
            // Replaces the invoice formula built above; collections select on receivables instead.
            s.formula = collectionCustomers(db, input, s);
            s.firstFormula = QStringLiteral("selectionText='") + formulaText(s.entry) + QLatin1Char('\'');
            s.reportFile = QStringLiteral("route_collections.rpt");
        } else if (s.check3) {
            // The order sets the precedence: the invoice register wins over a configured route
            // report, which wins over the amounts choice.
            s.reportFile = QStringLiteral("i_regist1.rpt");
        } else if (!input.routeListReport.isEmpty()) {
            s.reportFile = input.routeListReport;
        } else {
            s.reportFile = s.check1 ? QStringLiteral("delivery.rpt") : QStringLiteral("deliveryna.rpt");
        }
        break;
    }
    }
    return s;
}

PickQuery pickListQuery(const PickSelection& s, bool retailLabels)
{
    PickQuery q{QStringLiteral("SELECT Order_Number FROM Order_Header WHERE "), {}};
    if (s.route) {
        q.sql += QStringLiteral("C_Truck = :route AND ");
        q.params.push_back({QStringLiteral(":route"), *s.route});
    }
    // This condition is always present, so the optional ones can each start with AND and the WHERE
    // is never left bare. COALESCE makes a null count as 0, that is, as not set.
    q.sql += QStringLiteral("COALESCE(Wand_Order, 0) = 0");
    if (s.check1) q.sql += QStringLiteral(" AND COALESCE(Invoice_Number, 0) = 0");
    if (s.check2) q.sql += QStringLiteral(" AND COALESCE(Picklist_Printed, 0) = 0");
    // The null test is needed because a null Reference compared with 'NOL' is not true in SQL, and
    // those orders would drop out. Label order applies even when one route is chosen.
    if (retailLabels)
        q.sql += QStringLiteral(
            " AND (Reference IS NULL OR UPPER(Reference) <> 'NOL') ORDER BY C_Number, Order_Number");
    else if (s.route)
        q.sql += QStringLiteral(" ORDER BY C_Truck, C_Stop DESC, Order_Number");
    else
        q.sql += QStringLiteral(" ORDER BY Order_Number");
    return q;
}

std::vector<std::int32_t> pickListOrders(db::Database& db, const PickSelection& selection, bool retailLabels)
{
    const PickQuery q = pickListQuery(selection, retailLabels);
    std::vector<std::int32_t> out;
    // Keeps the query's order, which is the sequence callers receive; no matching order gives an
    // empty vector.
    for (const db::Row& r : db.rows(q.sql, q.params))
        out.push_back(static_cast<std::int32_t>(rowValue::number(r, QStringLiteral("Order_Number"))));
    return out;
}

} // namespace kx::picking
