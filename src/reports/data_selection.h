#pragma once

#include "common/tax_code_lists.h"

#include <QString>
#include <QStringList>

namespace kx::db
{
class Database;
}

namespace kx::reports
{

// The record selection a report window reads from its selection screen: ranges as text (an entry of
// a list stands for the number it shows, never for its place in the list), the customer status, route,
// class of trade, inactive items, state and tax codes, and the saved price-class condition.
struct DataSelection {
    QString custFrom = QStringLiteral("0"), custTo = QStringLiteral("999999");
    QString salesFrom = QStringLiteral("1"), salesTo = QStringLiteral("30");
    QString vendFrom = QStringLiteral("0"), vendTo = QStringLiteral("999999");
    QString classFrom = QStringLiteral("1"), classTo = QStringLiteral("999");
    QString catFrom = QStringLiteral("1"), catTo = QStringLiteral("12");
    QString seqFrom = QStringLiteral("0"), seqTo = QStringLiteral("9999999");
    QString dateFrom = QStringLiteral("01/01/1900"); // mm/dd/yyyy; 01/01/1900 stands for the earliest
    QString dateTo;                                  // mm/dd/yyyy
    int customerStatus = 0;                          // 0 all customers, 1 active only, 2 inactive only
    QString route;                                   // empty: every route
    QString tradeClass;                              // empty: every class of trade
    bool newerScreen = false;                        // the newer screen, which has the inactive-items box
    bool includeInactiveItems = false;
    QString state = QStringLiteral("All");
    // The customer's state, county and city tax codes to select; -1 = all.
    int taxCodeFilter = -1, field01Filter = -1, field02Filter = -1;
    QString savedPriceClassSelection; // a saved condition on {cust_pricing.price_class}; empty: none
};

// The lists of the newer selection screen, each with its "all" entry first; the category and price-class
// lists end with "Multiple Selections".
struct SelectionLists {
    QStringList vendors, priceClasses, customers, salesmen, categories, routes, tradeClasses, states;
    common::CodeList taxCodes; // "All Tax Codes" (-1), "000: No Sales Tax" (0), then the state tax codes
};
SelectionLists loadSelectionLists(db::Database& db);

// The entry that stands for a choice of several categories or price classes made elsewhere: it names
// no one of them, so it reads as the whole range.
QString multipleSelections();

// The county or city list for a state tax code: "All Counties" ("All Cities") (-1), "000: No County"
// ("000: No City") (0), then that state's codes; in the earlier tax model every code of every state.
common::CodeList localTaxCodes(db::Database& db, common::LocalTax which, long stateCode, bool expandedModel);

// The number an entry shows after its last colon ("Alpha Mart : 00005" gives 5), or before its first
// colon ("03 : Joe" gives 3); leading zeros dropped, text other than digits kept as it is.
QString numberAfterLastColon(const QString& entry);
QString numberBeforeFirstColon(const QString& entry);

} // namespace kx::reports
