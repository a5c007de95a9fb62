#pragma once

// What the tracking report kinds take from their selection's conditions: each condition written both
// into the report's formula and into the statement's WHERE, the descriptions the reports head their
// pages with, and the statement put together with its conditions.

#include "reports/tracking_queries.h"
#include "reports/tracking_selection.h"

namespace kx::reports::detail
{

QString vendorText(const TrackingSelection& s);

void addVendor(TrackingConditions& c, const TrackingSelection& s);
void addPromotion(TrackingConditions& c, const TrackingSelection& s);
void addVendorAndPromotion(TrackingConditions& c, const TrackingSelection& s);
void addSortRange(TrackingConditions& c, const TrackingSelection& s);
void addDeliveryCode(TrackingConditions& c, const TrackingSelection& s);
void addItemOrSortRange(TrackingConditions& c, const TrackingSelection& s);
void addLineConditions(TrackingConditions& c, const TrackingSelection& s);
void addDates(TrackingConditions& c, const TrackingSelection& s);
void addItemLists(TrackingConditions& c, const TrackingSelection& s);
void addSalesperson(TrackingConditions& c, const TrackingSelection& s);
void addCustomerTaxAndTrade(TrackingConditions& c, const TrackingSelection& s);
void addCustomerFields(TrackingConditions& c, const TrackingSelection& s);
void addSubclass(TrackingConditions& c, const SubclassChoice& choice, const SubclassCondition& formula);

QString customerDescription(const TrackingSelection& s, const CustomerGroup& group);
QString itemDescription(const TrackingSelection& s);
QString vendorDescription(const TrackingSelection& s);

TrackingQueryResult withConditions(const QString& sql, const TrackingConditions& c, const TrackingFile& file);

} // namespace kx::reports::detail
