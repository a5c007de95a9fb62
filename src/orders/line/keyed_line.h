#pragma once

// The keyed line's run, shared by its parts: the run itself (line_entry.cpp), its checks
// (keyed_line_checks.cpp) and its pricing (keyed_line_pricing.cpp). Only those include it.

#include "common/money.h"
#include "db/row_values.h"
#include "orders/line/line_batch.h"
#include "orders/line/line_entry.h"
#include "orders/lookup_cache.h"
#include "orders/order_pricing.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "session/settings.h"

namespace kx::orders::keyed_line
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace rv = rowValue;

inline Currency money(double v)
{
    return value::toCurrency(v);
}

inline Currency centsOf(double v)
{
    return money(common::roundCents(v));
}

inline bool is(const QString& code, const char* letter)
{
    return code == QLatin1String(letter);
}

// Codes that always make a line of their own: no charge, free, delivered earlier, by the representative.
inline bool keepsOwnLine(const QString& code)
{
    return is(code, "N") || is(code, "F") || is(code, "D") || is(code, "M");
}

inline QString upperStatus(const OrderContext& ctx)
{
    const auto& c = ctx.customer();
    return c ? rv::text(c->value(QLatin1String("C_Status"))).toUpper() : QString();
}

inline QString customerText(const OrderContext& ctx, const char* field)
{
    const auto& c = ctx.customer();
    return c ? rv::text(c->value(QLatin1String(field))) : QString();
}

// A per-category setting (sales categories 0 to 12): another category names no entry.
template <class T> const T& byCategory(const std::array<T, 13>& a, int category)
{
    if (category < 0 || category > 12)
        throw Error(err::SubscriptOutOfRange,
                    QStringLiteral("Subscript out of range: category %1").arg(category));
    return a[static_cast<std::size_t>(category)];
}

// The fields of the item row read by name, Null as 0 or empty. A line reads some forty of them from
// rows of the same few queries: their places are found once, not by name at every line.
struct ItemFields {
    const db::Row& r;
    std::int32_t whole(const char* f) const { return rv::whole(raw(f)); }
    double number(const char* f) const { return rv::number(raw(f)); }
    Currency money(const char* f) const { return rv::money(raw(f)); }
    QString text(const char* f) const { return rv::text(raw(f)); }
    bool flag(const char* f) const { return rv::flag(raw(f)); }
    QDate date(const char* f) const
    {
        const QVariant& v = raw(f);
        return variant::isNull(v) ? QDate() : value::toDate(v).value_or(QDate());
    }
    const QVariant& raw(const char* f) const
    {
        thread_local rv::NamedPlaces places;
        return places.value(r, f);
    }
};

// One run of addNewItem: the service's collaborators and the line being built.
class LineRun
{
public:
    LineRun(db::Database& db, Interaction& ui, const Settings& s, const LookupCache& lookups,
            const LineStages& stages, const std::function<void()>& sound,
            const LineEntryService::ShownLine& shownLine, OrderContext& ctx, const OrderScreenConfig& config,
            LineBuild& b, QStringList& log, LineBatch* batch = nullptr)
        : m_db(db), m_ui(ui), m_s(s), m_lookups(lookups), m_stages(stages), m_sound(sound),
          m_shownLine(shownLine), m_batch(batch), m_ctx(ctx), m_config(config),
          m_engine(priceEngineFor(s, config)), m_b(b), m_d(ctx.lineDraft), m_item{b.item}, m_log(log),
          m_status(upperStatus(ctx))
    {
    }

    LineResult run();

private:
    // The quantity as the line takes it (a case count multiplies what was typed) and the line's amount
    // at its price must stay within what a line and an invoice carry; refused here, before the line
    // is saved, rather than when the invoice is run.
    bool withinLineLimits(double q) { return withinLineLimits(q, m_d.wsPrice); }
    // The same for a quantity a line will hold at a price: an entry that joins an existing line is
    // held to what the line then carries.
    bool withinLineLimits(double q, Currency price);

    void run(const LineStage& stage);

    void start();

    Answer ask(const QString& text, const QString& title);

    // The order is being confirmed: the entry counts as shipped on the item's line, or, after a
    // question, becomes a new line. Nothing when the entry goes on to the next steps.
    std::optional<LineResult> confirm(bool& merge);

    // A repeated item joins the first line of the item: the line keeps its price, nothing is priced.
    std::optional<LineResult> mergeRepeated();

    // The new row with the item's data, costs, tobacco units, deposit, description and quantities.
    void newRow();

    QString promotionText() const;

    // The promotions an item is priced with. The line's own item, priced first, brings the line's item
    // message (Item_MessageX) in the same look-up.
    LinePromotions promotionsOf(const PriceItem& item);

    // One run of the engine for an item, its messages shown and its values left in the line draft.
    void priceOnce(const PriceItem& item, double quantity, bool countsDown);

    // A kit: its price, costs and sticks are the sums over its components, each part rounded to cents.
    void priceKit();

    // The pricing-option, temporary-item, pre-book and level-price adjustments.
    void adjustPrice();

    double prompt() { return m_stages.pricePrompt ? m_stages.pricePrompt(m_b, m_ctx) : 0; }

    // The cost columns the line keeps and how its taxes were added, before the tax stage adds the taxes.
    void writeCosts();

    // Completion: retail, item data, codes, prices and costs, the later stages, messages and
    // descriptions. False when a stage ended the line.
    bool complete();

    // The delivery code letters typed with the quantity.
    void applyCodes();

    void newYorkPrepaidTax();

    // The row and the item specials' countdown, together or not at all.
    void save();

    // The held rows written when the order's lines are read next (of the item; any item: all).
    void writeHeld(std::optional<std::int32_t> item = std::nullopt)
    {
        if (m_batch && (!item || m_batch->holdsItem(*item))) m_batch->flush();
    }

    void count() { m_ctx.totals.runningTotal += money(countedQuantity(m_b.quantity, m_s.changeLineQtyMode)); }

    LineResult tail(LineResult result);

    db::Database& m_db;
    Interaction& m_ui;
    const Settings& m_s;
    const LookupCache& m_lookups;
    const LineStages& m_stages;
    const std::function<void()>& m_sound;
    const LineEntryService::ShownLine& m_shownLine;
    // The import's batch: its reads answer the line's, its held rows are written before the order's
    // lines are read.
    LineBatch* m_batch;
    OrderContext& m_ctx;
    const OrderScreenConfig& m_config;
    PriceEngine m_engine;
    LineBuild& m_b;
    LineDraft& m_d;
    ItemFields m_item;
    QStringList& m_log;
    std::optional<QString> m_itemMessageX; // read with the promotions of the line's own item
    const QString m_status;                // the customer's status in capitals, read once a line
};

} // namespace kx::orders::keyed_line
