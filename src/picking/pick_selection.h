#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace kx
{
struct Settings;
}

// The route choice before pick lists, retail labels, order and route manifests, the invoice register by
// route and the drivers' collection manifests ("pickChoose"): one route, a route day or all routes, the
// options the opener shows, and for the collection manifests a cut-off date. It answers a typed
// selection; the pick-list orders and the report formulas are built from it.
namespace kx::picking
{

enum class PickMode { Picklist, OrderManifest, RouteManifest, CollectionsAll, CollectionsCurrent };

struct PickCheck {
    QString caption;
    bool visible = false;
    bool ticked = false;
};

// What an opener sets before the dialog shows.
struct PickChooseInput {
    PickMode mode = PickMode::Picklist;
    QString title = QStringLiteral("Picklist Selection");
    QString prompt = QStringLiteral("Print picklists for one or all routes (excluding wand orders) ");
    bool weekdays = false;     // the route days come first in the list
    bool retailLabels = false; // retailLabelMode is on: the pick lists are labels
    QString routeListReport;   // routeListReport: the route manifest's own report
    bool allRoutes = false;    // "All Routes" selected as the dialog opens
    bool allRoutesEnabled = true;
    PickCheck check1{QStringLiteral("Display Invoice Amounts")};
    PickCheck check2{QStringLiteral("Non-Picklisted Orders Only")};
    PickCheck check3{QStringLiteral("Invoice Register by Route")};
    bool cutoffShown = false;
    QStringList routes; // "Route_Number: Route_Description", in description order

    bool collections() const
    {
        return mode == PickMode::CollectionsAll || mode == PickMode::CollectionsCurrent;
    }
    bool delivery() const { return mode == PickMode::RouteManifest || collections(); }
};

// The openers of the order screen.
PickChooseInput picklistChoice(const Settings& s, QStringList routes);
PickChooseInput orderManifestChoice(QStringList routes);
// deliveryAmounts: the flag file "delivery_amount.inf" is in the data folder.
PickChooseInput routeManifestChoice(const Settings& s, bool deliveryAmounts, QStringList routes);
PickChooseInput collectionChoice(bool allCustomers, QStringList routes);

// The routes table as the list shows it, by description.
QStringList pickRouteEntries(db::Database& db);
// The list: "Please Select a Route", the seven route days in weekday mode, then the routes.
QStringList pickChooseList(const PickChooseInput& input);

// What the controls hold when O&K is pressed.
struct PickChoice {
    bool allRoutes = false;
    int position = 0; // in pickChooseList
    bool check1 = false;
    bool check2 = false;
    bool check3 = false;
    QString cutoff{}; // the cut-off field as typed
};

struct PickSelection {
    PickMode mode = PickMode::Picklist;
    std::optional<QString> route; // one route; none for all routes and for a route day
    int weekday = 0;              // 1 (Monday) to 7 for a route day
    QString entry;                // the chosen list entry's text; empty for all routes
    bool check1 = false;          // "Non-Invoiced Orders Only" or "Display Invoice Amounts"
    bool check2 = false;          // "Non-Picklisted Orders Only"
    bool check3 = false;          // "Invoice Register by Route"
    QDate cutoff;
    // Manifests: the report's selection formula, its file in the data folder and its first formula.
    QString formula;
    QString reportFile;
    QString firstFormula;
};

// A refused O&K: the box to show; the dialog stays open (with the cut-off reset to today when asked).
struct PickRefusal {
    QString text;
    QString title;
    bool resetCutoff = false;
};

std::variant<PickSelection, PickRefusal> choosePick(db::Database& db, const PickChooseInput& input,
                                                    const PickChoice& choice);

// The pick-list orders of a selection, as bound SQL: never handheld orders; the options ticked; in
// label mode without "NOL" orders and by customer; one route by route and highest stop first; all
// routes by order number.
struct PickQuery {
    QString sql;
    db::Params params;
};
PickQuery pickListQuery(const PickSelection& selection, bool retailLabels);
std::vector<std::int32_t> pickListOrders(db::Database& db, const PickSelection& selection, bool retailLabels);

// A text inside a formula's quotes, its apostrophes doubled.
QString formulaText(const QString& text);

} // namespace kx::picking
