#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kx::vendors
{

// One entry of the promotion report's lists, with the code it stands for.
struct PromotionEntry {
    long code = 0;
    QString text;
};
// The lists without their "all" entries: salespeople by number ("05 : PAT"), vendors by name
// ("ACME : 000012") and customers by name ("ZETA MART : 000007").
struct PromotionLists {
    std::vector<PromotionEntry> salesmen, vendors, customers;
};
PromotionLists promotionLists(db::Database& main);

// What was chosen: codes, nothing for "all"; the vendor's name is shown without its apostrophes.
struct PromotionChoice {
    QDate startDate, endDate;
    std::optional<long> salesman, vendor, customer;
    QString vendorName;
};
// The choice of the dialog's list positions (0 = "all"); a position past its list counts as "all".
PromotionChoice promotionChoice(const PromotionLists& lists, const QDate& start, const QDate& end,
                                int salesman, int vendor, int customer);

// The report's record selection and its heading ("Vendor:  ALL   Date Range: 03/01/2024 to 03/31/2024").
QString promotionSelection(const PromotionChoice& choice);
QString promotionHeading(const PromotionChoice& choice);

} // namespace kx::vendors
