#include "orders/lookup_cache.h"
#include "pricing/price_engine.h"
#include "support/test_world.h"

namespace kx::pricing
{
namespace
{

// Break points stored for item 100 as the item's quantity-discount grid writes them, read back the way
// order entry reads them and applied by the price engine to a case-discount customer's line at 20.00.
TEST(QuantityBreaks, StoredBreakPointsGiveTheDiscountOfTheLargestBreakReached)
{
    test::TestWorld w;
    for (const auto& [quantity, discount] : {std::pair{20, 0.08}, std::pair{10, 0.05}})
        w.main().insert(QStringLiteral("Inventory_QtyDiscounts"),
                        {{QStringLiteral("Item_Number"), 100},
                         {QStringLiteral("BreakQty"), quantity},
                         {QStringLiteral("BreakDiscount"), discount}});
    const orders::LookupCache lookups = orders::LookupCache::load(w.main());

    PriceItem item;
    item.Item_Number = 100;
    item.setPriceField(1, 20);
    item.Pack = 10;
    item.CaseCount = 12;
    CustomerPricing customer;
    customer.customer.C_Number = 7;
    customer.customer.C_CaseDiscount = true;
    const struct {
        double quantity;
        double price;
    } cases[] = {{15, 19.00}, {20, 18.40}, {25, 18.40}, {9, 20.00}, {-25, 18.40}};
    for (const auto& c : cases) {
        PriceInput in;
        in.item = &item;
        in.customer = &customer;
        in.nQty = c.quantity;
        in.invoiceDate = QDate(2026, 12, 17);
        in.quantityBreaks = &lookups.quantityBreaks(100);
        EXPECT_EQ(PriceEngine(PriceEngine::Rules{}).getPrice(in).wsPrice, Currency::fromDouble(c.price))
            << c.quantity;
    }
}

} // namespace
} // namespace kx::pricing
