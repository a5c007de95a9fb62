#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace kx::invoicing
{

// The figures of "Order Totals" as the opener has worked them out; the dialogs compute none. A figure
// the opener does not fill keeps its initial text ("0" for the counts, "0.00" for the amounts).
struct OrderTotalsFigures {
    std::optional<double> totalPieces;
    std::optional<double> totalCartons;
    std::optional<double> totalOther; // pieces less cartons
    std::optional<Currency> subtotal;
    std::optional<Currency> salesTax;
    std::optional<Currency> deposit;
    std::optional<Currency> nysCigSalesTax;
    std::optional<Currency> categorySalesTax;
    std::optional<Currency> otherCharge;    // "Other Charge / Prepaid Tax:"
    std::optional<Currency> deliveryCharge; // "Delivery/Fuel Charge:"
    std::optional<Currency> invoiceTotal;
    // oSubtotal: the piece count per sales category 1 to 12 and the categories' names.
    std::array<double, 12> categoryPieces{};
    std::array<QString, 12> categoryNames{};
    // oSubtotal_CIG: description and carton count per cigarette invoice-total category 0 to 9.
    std::array<QString, 10> cartonCategories{};
    std::array<double, 10> cartonCounts{};
};

// Which command opened the dialog: "Display &Subtotal" hides the optional figures that are 0; the
// "&Subtotals" buttons show the short set (pieces, cartons, subtotal, sales tax, deposit, New York tax
// and total) as they stand.
enum class TotalsCommand { DisplaySubtotal, SubtotalsButton };

struct OrderTotalsInput {
    OrderTotalsFigures figures;
    TotalsCommand command = TotalsCommand::DisplaySubtotal;
    QString pricingOption;         // the order screen's
    bool showDiscount = false;     // the off-invoice discount frame (LHJ, "Display &Subtotal" only)
    Currency depositOverride;      // the order screen's; shown negated in the discount box when not 0
    std::int32_t currentOrder = 0; // the order "Brand Totals" lists
};

// What OK answers: the new depositOverride under pricing option "LHJ", nothing under any other.
struct OrderTotalsResult {
    std::optional<Currency> depositOverride;
};

// One figure's line of the dialog: its label, display text and whether it is shown.
struct TotalsLine {
    QString label;
    QString text;
    bool shown = true;
};
enum class TotalsFigure {
    Pieces,
    Cartons,
    Other,
    Subtotal,
    SalesTax,
    Deposit,
    NysCigTax,
    CategoryTax,
    OtherCharge,
    DeliveryCharge,
    InvoiceTotal
};
constexpr int kTotalsFigures = 11;
TotalsLine totalsLine(const OrderTotalsInput& input, TotalsFigure figure);

// The discount box's text as a deposit override: blank gives 0, a number its cents negated (12.346
// gives -12.35); nullopt for anything else, which the dialog refuses.
std::optional<Currency> discountOverride(const QString& text);
// The discount box's text for a deposit override: empty for 0, else the negated amount.
QString discountText(Currency depositOverride);

// The text of the "Brand Totals" box: the shipped quantity of the order's category-1 lines per brand
// family of the item (blank families under "N/A") and their total.
QString brandTotalsText(db::Database& db, std::int32_t orderNumber);

} // namespace kx::invoicing
