#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QVariant>

namespace kx::posting
{

// Item_Tracking: the permanent line-level sales history, one row per posted order line. No unique
// key; reports find rows by invoice, item, and customer, item and date.
db::TableDef itemTrackingTable();

// What a tracking row needs of the invoice being posted. The three tax codes are the run's own
// copies: packing them into Tax_Info under the per-level models turns an empty code into 0 and a
// negative one into its size, and the invoice's later steps see the codes so changed.
struct TrackingInvoice {
    QVariant cNumber;
    QVariant invoiceNumber;
    QDate invoiceDate;
    QVariant stateCode;
    QVariant countyCode;
    QVariant cityCode;
};

// The two working values of a posted line that the line's later steps use.
struct PostedLine {
    const db::Row* line = nullptr; // the Order_Detail row
    double quantity = 0;           // cartons for a cigarette line sold in units
    Currency price;                // Price_Reference for cigarettes under "OKL", else Price
};

// The Item_Tracking row of one order line, in the order the fields are set, and the line's posting
// quantity and price. otpTaxModel is option 213; pricingOption the window's ("CTL" read as "OKL").
// Refuses (6, Overflow) a tax code above 99 under the per-level models: it has no room in Tax_Info.
db::Row itemTrackingRow(const db::Row& line, TrackingInvoice& invoice, const QString& pricingOption,
                        int otpTaxModel, PostedLine& posted);

// Tax_Info: the level, under the per-level models (0 and 1) the three tax codes of two digits each,
// then the two tax-included flags (an empty flag adds nothing), read as one whole number.
qint64 packTaxInfo(int level, const QVariant& stateCode, const QVariant& countyCode, const QVariant& cityCode,
                   const QVariant& taxAddedToPrice, const QVariant& taxAddedToCost, int otpTaxModel);

} // namespace kx::posting
