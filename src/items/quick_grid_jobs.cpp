#include "items/quick_grid_jobs.h"

#include "items/quick_grid_rules.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "session/settings.h"

#include <optional>

namespace kx::items
{

namespace
{
db::Row markdownRow(std::int32_t item, const MarkdownTerms& t)
{
    return db::Row{{QStringLiteral("Item_Number"), item},
                   {QStringLiteral("Start_Date"), t.startDate},
                   {QStringLiteral("End_Date"), t.endDate},
                   {QStringLiteral("Price"), t.spPrice},
                   {QStringLiteral("Subtract_From_List"), t.subtractP},
                   {QStringLiteral("Unlimited"), t.unlimitedQ},
                   {QStringLiteral("Units_Limit"), t.spQty},
                   {QStringLiteral("Special_Message"), t.spMess},
                   {QStringLiteral("Promo_Money"), t.spPromo}};
}
} // namespace

int writeMarkdowns(db::Database& main, Interaction& ui, const std::vector<std::int32_t>& items,
                   const MarkdownTerms& terms)
{
    // Each item's row to overwrite (nullopt: a new row); declined items are left out.
    std::vector<std::pair<std::int32_t, std::optional<qlonglong>>> plan;
    for (const std::int32_t item : items) {
        const QVariant first =
            main.scalar(QStringLiteral("SELECT MIN(Special_ID) FROM Inventory_Specials WHERE Item_Number = :i"),
                        {{QStringLiteral(":i"), item}});
        if (first.isNull()) {
            plan.emplace_back(item, std::nullopt);
            continue;
        }
        const QString question = QStringLiteral("A markdown is already set up for item: ") +
                                 QString::number(item) + QLatin1Char('\r') +
                                 QStringLiteral("Do you wish to over-write with this new markdown ?");
        if (ui.message(question, QStringLiteral("Existing Markdown"), Buttons::YesNo, Icon::None, Answer::No) ==
            Answer::Yes)
            plan.emplace_back(item, first.toLongLong());
    }
    ProgressScope progress(ui);
    db::Transaction tx(main);
    long long done = 0;
    for (const auto& [item, special] : plan) {
        ui.progress(QStringLiteral("Writing markdowns"), done++, static_cast<long long>(plan.size()));
        const db::Row row = markdownRow(item, terms);
        if (special)
            main.update(QStringLiteral("Inventory_Specials"), db::Row{{QStringLiteral("Special_ID"), *special}}, row);
        else
            main.insert(QStringLiteral("Inventory_Specials"), row);
    }
    tx.commit();
    return static_cast<int>(plan.size());
}

QString markdownSummary(const MarkdownTerms& terms, int count)
{
    const QString shortDate = QStringLiteral("Short Date");
    return value::formatDate(terms.startDate, shortDate) + QStringLiteral(" thru ") +
           value::formatDate(terms.endDate, shortDate) + QStringLiteral(" : ") +
           QString::number(terms.spPrice, 'g', 15) + QStringLiteral(": Records added or modified = ") +
           QString::number(count);
}

std::variant<LabelRestriction, QString> checkLabelPrompt(const LabelPromptEntry& entry)
{
    if (!entry.historyOnly) return LabelRestriction{};
    const auto customer = gridNumber(entry.customer);
    if (!customer) return QStringLiteral("Invalid Customer Number");
    const auto start = value::toDate(entry.startDate);
    if (!start) return QStringLiteral("Invalid Starting Date");
    const auto end = value::toDate(entry.endDate);
    if (!end) return QStringLiteral("Invalid Ending Date");
    return LabelRestriction{value::toLong(*customer), *start, *end};
}

bool boughtInRange(db::Database& main, const LabelRestriction& r, std::int32_t item)
{
    return main
        .first(QStringLiteral("SELECT Item_Number FROM Item_Tracking WHERE C_Number = :c AND Item_Number = :i "
                              "AND Invoice_Date >= :s AND Invoice_Date <= :e"),
               {{QStringLiteral(":c"), r.customer},
                {QStringLiteral(":i"), item},
                {QStringLiteral(":s"), r.startDate},
                {QStringLiteral(":e"), r.endDate}})
        .has_value();
}

RawLabelJob shelfLabelsJob(db::Database& main, const Settings& settings,
                           const std::vector<ShelfLabelItem>& items, const LabelRestriction& restriction)
{
    RawLabelJob job = shelfLabelJob(settings, 0, {}, {});
    job.bytes.clear();
    for (const ShelfLabelItem& i : items) {
        if (restriction.customer != 0 && !boughtInRange(main, restriction, i.item)) continue;
        job.bytes += shelfLabelJob(settings, i.item, i.description, i.pack).bytes;
    }
    return job;
}

} // namespace kx::items
