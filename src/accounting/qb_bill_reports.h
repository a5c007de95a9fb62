#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The reports of the QuickBooks bills: in purchase-order mode the posted orders with or without a
// posted bill, in bill mode the bill listing, the comparison with the orders and the category totals.
// Each report file reads its own tables; the window hands it a selection, two sort fields and a few
// named formulas, worked out here from the window's choices.
namespace kx::accounting
{

enum class BillReportMode { PurchaseOrders, Bills };
// "PO" (exactly) is the purchase-order mode; anything else the bill mode.
BillReportMode billReportMode(const QString& fromWhere);

// The window's lists and captions of a mode.
struct BillReportLayout {
    QString caption;
    QString frameCaption;
    QStringList reports; // entry 0 is "Select A Report"
    QStringList sorts;
    QStringList statuses; // the three options
};
BillReportLayout billReportLayout(BillReportMode mode);

// The category list: "All Categories" (category 0), then "03: PRODUCE" ... for each sales category
// in category order, each with its own category number.
std::vector<std::pair<int, QString>> billReportCategories(db::Database& main);

struct BillReportChoice {
    int report = 0; // position in the report list
    int sort = 0;
    int status = 0;   // 0, 1, 2: the first, second and third option
    int category = 0; // the chosen entry's category number; 0 all
    QString categoryEntry;
    QString startText, endText;
};

struct BillReportPrint {
    QString file; // in the data folder
    QString selection;
    QString sort0, sort1;
    QStringList formulas; // slots 0 to 14; empty text leaves a slot unused
};
constexpr int kBillReportSlots = 15;

// The title of the box "Please Select A Report" of a mode.
QString billReportSelectTitle(BillReportMode mode);
// The print of a choice; nullopt while no report is chosen. A date box that is no date fails with 13.
// The comparison report reads the category names from Sales_Categories.
std::optional<BillReportPrint> billReportPrint(db::Database& main, BillReportMode mode,
                                               const BillReportChoice& choice);

} // namespace kx::accounting
