#pragma once

#include "orders/line/line_entry.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx
{
class Interaction;
}

namespace kx::orders
{

// The price at which the customer last bought the item: the posted line of its latest invoice.
struct LastPrice {
    Currency price;
    std::int32_t invoiceNumber = 0;
    QDate invoiceDate;
};
std::optional<LastPrice> lastPrice(db::Database& db, std::int32_t customer, std::int32_t itemNumber);

// What the price prompt shows: the line's price and the customer's last price of the item.
struct PricePromptInput {
    Currency wsPrice;
    std::optional<LastPrice> last;
};
struct PricePromptTexts {
    QString price;     // the line's price as ".00"
    QString lastPrice; // as ".00", or "N/A"
    QString invoice;   // "Invoice:  " number, three blanks, "mm-dd-yyyy"; empty without a last price
    bool useLastEnabled = false;
};
PricePromptTexts pricePromptTexts(const PricePromptInput& in);

// The price typed into the prompt, rounded to cents; a text that is not a number is refused with
// "Invalid Price" and nothing is answered. 0 keeps the calculated price.
std::optional<double> pricePromptAnswer(const QString& typed, Interaction& ui);

// The prompt itself, shown by the screen: the price entered (0 = keep the price).
using PricePromptAsk = std::function<double(const PricePromptInput&)>;

// Line creation's price prompt: while `on` says "Price Prompt w/History" is checked, reads the
// customer's last price of the line's item and asks. Line creation decides the point and the
// category and applies the answer.
std::function<double(const LineBuild&, const OrderContext&)>
pricePromptStage(db::Database& db, std::function<bool()> on, PricePromptAsk ask);

} // namespace kx::orders
