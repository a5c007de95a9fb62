#pragma once

#include "db/db.h"
#include "reports/item_tracking.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The report kinds of the tracking screen: the statement each hands the report, the report file its
// layout and versions choose and the formula values that go with it.
namespace kx::reports
{

// The customer report's statement: the posted lines with their item, promotions, customer and vendor,
// and the components of each item when component totals are asked for.
QString customerTrackingSql(bool componentTotals);

// The customer report's file and formula slots 1 to 3 (slot 0 is the selection's description).
struct TrackingFile {
    QString reportName;
    std::array<QString, 4> formulas;
    int otherTaxLevel = 0; // the item report's other-tax version, 1 to 5; 0: none
};
TrackingFile customerTrackingFile(const TrackingSelection& selection);

// A selection both as the report's formula and as the statement's WHERE conditions with their bound
// values, built side by side from the same fields so that the database returns exactly the lines the
// formula keeps.
class TrackingConditions
{
public:
    // One condition: its formula fragment (joined with " And ") and its SQL condition, whose values
    // are named ":v0", ":v1", ... in the order given.
    void add(const QString& formula, const QString& sql, const std::vector<QVariant>& values = {});
    // A condition that is only part of the formula's text, such as a fragment with its own leading
    // " And " or a trailing blank.
    void addRaw(const QString& formulaText, const QString& sql, const std::vector<QVariant>& values = {});
    const QString& formula() const { return m_formula; }
    // " WHERE " and the conditions joined by " AND ", or nothing.
    QString where() const;
    const db::Params& values() const { return m_values; }

private:
    QString bound(QString sql, const std::vector<QVariant>& values);
    QString m_formula;
    QStringList m_sql;
    db::Params m_values;
};

// A date as the tracking formulas write it: Date(2024,03,05).
QString trackingFormulaDate(const QDate& date);

// Where the customer group's numbers come from and who tells the user when they cannot be had.
struct TrackingServices {
    std::function<db::Database&()> db;
    QString dataFolder;
    Interaction& ui;
    QString otherTaxSuffix;         // the item report's other-tax file suffix
    bool profitsRestricted = false; // the user sees no profit figures
};

// The customer group of a selection: the numbers of the customer box, a stored list or an account.
struct CustomerGroup {
    bool all = true;                  // no group: every customer
    bool plain = false;               // one customer by number, written without parentheses
    std::vector<qint64> numbers;      // the group's customers, in the order read
    QString text;                     // the customer text of the description
    std::optional<QString> totalsLabel; // a stored list's "TTL" label
};
// Nothing: the user has been told why no report can be made (a missing list, an account without
// customers).
std::optional<CustomerGroup> customerGroup(const TrackingServices& services, const TrackingSelection& s);
// Adds the group's condition: the customers as alternatives, or "=-1" (nobody) for an empty list.
void addCustomerGroup(TrackingConditions& c, const CustomerGroup& group);

// The report of the Customer kind: statement, selection formula, report file and formula slots.
std::optional<TrackingQueryResult> customerTrackingQuery(const TrackingServices& services,
                                                         const TrackingSelection& selection);

// The item report's statement, ordered by item, customer name and invoice; with component totals, one
// line for each component of a shipper, as in the customer report.
QString itemTrackingSql(bool componentTotals = false);
// The item report's file, formula slots 1 to 3 and other-tax level (slot 2 of the sales-and-profit
// totals, the customer's name, is filled in by the query).
TrackingFile itemTrackingFile(const TrackingSelection& selection, const QString& otherTaxSuffix,
                              bool profitsRestricted);
std::optional<TrackingQueryResult> itemTrackingQuery(const TrackingServices& services,
                                                     const TrackingSelection& selection);

// The vendor reports' statement: the customer report's with component lines, its columns in their own
// order (the customer's salesperson and tax code after the report's columns).
QString vendorTrackingSql();
QString vendorTrackingFile(const TrackingSelection& selection);
// "Vendor Summary" and "Vendor Salesman Summary"; an account stands for its customers as in the
// customer report.
std::optional<TrackingQueryResult> vendorTrackingQuery(const TrackingServices& services,
                                                       const TrackingSelection& selection);

// The real queries of the screen's kinds.
TrackingQueries trackingQueries(TrackingServices services);

} // namespace kx::reports
