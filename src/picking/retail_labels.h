#pragma once

#include "platform/print/text_document.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kx
{
class Interaction;
class Session;
namespace db
{
class Database;
}
namespace orders
{
struct OrderContext;
}
} // namespace kx

// Retail labels: price stickers for the store of an order's customer, printed as text on the
// workstation's report printer. A banner names the customer and the order; then rows of fifteen
// sticker positions of eight columns, one wide header sticker per line and one sticker per retail unit.
namespace kx::picking
{

// One run of retail labels: every order printed into the same document, each starting with its
// banner on a new row, so a route run is one print job.
class RetailLabels
{
public:
    explicit RetailLabels(db::Database& db);

    // printLabels: the banner and the stickers of the order.
    void printLabels(std::int32_t order);

    const print::TextDocument& document() const { return m_doc; }
    // Items printed with one sticker per unit because their sticker count (Vendor_ItemNumber) is
    // empty, each once, in the order met.
    const std::vector<std::int32_t>& itemsWithoutCount() const { return m_withoutCount; }

private:
    struct Sticker {
        QString lines[5];
    };
    void labelHeaderLoad(const Sticker& header);
    void labelDetailLoad(const Sticker& unit);
    void printLabelLine();
    void gap();

    db::Database& m_db;
    print::TextDocument m_doc;
    QString m_lab[5];
    int totLabelsUsed = 0;
    std::vector<std::int32_t> m_withoutCount;
};

// The price text of a unit sticker's last line: ".00" mask, "*" and 6 columns when the line is sold
// in packs or the item has several stickers per unit, else 7 columns; then one blank.
QString retailStickerPrice(const QVariant& retail, bool starred);

// Prints the run's document on the workstation's report printer (reportPrinterIndex; the printer
// that is current, the default, when the list has no such place).
void printRetailLabels(Session& session, const print::TextDocument& labels);
// Tells the items of the run that were labelled with one sticker per unit for want of a count.
void tellItemsWithoutCount(Interaction& ui, const RetailLabels& labels);

// "Print Retail Labels (for this order only)".
void printCurrentRetailLabels(Session& session, const orders::OrderContext& context);

} // namespace kx::picking
