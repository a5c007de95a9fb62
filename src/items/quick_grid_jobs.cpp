/*
 * Carries out the grids' bulk work on a list of items: writing markdown rows, updating reporting
 * fields and building one print job of shelf labels. Both writing functions settle every refusal
 * and question first and only then open a transaction, which they commit after the last item. In
 * writeMarkdowns the answers travel in lists that run parallel to the items, and markdownsWritten
 * turns the resulting outcomes into a count. For labels, checkLabelPrompt makes the typed prompt
 * into a LabelRestriction, which shelfLabelsJob applies item by item through boughtInRange.
 */
#include "items/quick_grid_jobs.h"

#include "db/batch_rows.h"
#include "items/item_record.h"
#include "items/quick_grid_rules.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "session/settings.h"

#include <algorithm>
#include <optional>

namespace kx::items
{

namespace
{
// Special_ID is left out on purpose of reuse: the same columns serve a new row and an overwritten
// one, and writeMarkdowns supplies the key separately for the latter. The two flags are stored as
// -1 for true and 0 for false.
db::Row markdownRow(std::int32_t item, const MarkdownTerms& t)
{
    return db::Row{{QStringLiteral("Item_Number"), item},
                   {QStringLiteral("Start_Date"), t.startDate},
                   {QStringLiteral("End_Date"), t.endDate},
                   {QStringLiteral("Price"), t.spPrice},
                   {QStringLiteral("Subtract_From_List"), t.subtractP ? -1 : 0},
                   {QStringLiteral("Unlimited"), t.unlimitedQ ? -1 : 0},
                   {QStringLiteral("Units_Limit"), t.spQty},
                   {QStringLiteral("Special_Message"), t.spMess},
                   {QStringLiteral("Promo_Money"), t.spPromo}};
}
} // namespace

std::vector<MarkdownOutcome> writeMarkdowns(db::Database& main, Interaction& ui,
                                            const std::vector<std::int32_t>& items,
                                            const MarkdownTerms& terms)
{
    // The questions first: none may wait inside the transaction. The row each overwrite takes.
    std::vector<MarkdownOutcome> outcomes;
    // Runs parallel to `outcomes` and `items`: the write loop reads all three with one index, so
    // each pass of the question loop must append exactly one entry to both lists, a null key
    // included.
    std::vector<QVariant> firstRow;
    // Each item's first markdown, read a few hundred items a statement.
    QHash<std::int32_t, QVariant> firstOf;
    {
        std::vector<QVariant> keys;
        keys.reserve(items.size());
        for (const std::int32_t item : items) keys.emplace_back(item);
        // GROUP BY returns no row for an item without markdowns, so such an item never enters
        // `firstOf`, and the lookup below gives a null QVariant for it. That null is what marks
        // the item as Added.
        db::forEachRowIn(main,
                         QStringLiteral("SELECT Item_Number, MIN(Special_ID) AS First_ID FROM Inventory_Specials "
                                        "WHERE Item_Number IN (%1) GROUP BY Item_Number"),
                         keys, [&](const db::Row& r) {
                             firstOf.insert(r.value(QStringLiteral("Item_Number")).toInt(),
                                            r.value(QStringLiteral("First_ID")));
                         });
    }
    for (const std::int32_t item : items) {
        const QVariant first = firstOf.value(item);
        firstRow.push_back(first);
        if (first.isNull()) {
            outcomes.push_back(MarkdownOutcome::Added);
            continue;
        }
        const QString question = QStringLiteral("A markdown is already set up for item: ") +
                                 QString::number(item) + QLatin1Char('\r') +
                                 QStringLiteral("Do you wish to over-write with this new markdown ?");
        const Answer a =
            ui.message(question, QStringLiteral("Existing Markdown"), Buttons::YesNo, Icon::None, Answer::No);
        // Any answer other than Yes leaves the existing row alone, so closing or defaulting the
        // question cannot overwrite a markdown.
        outcomes.push_back(a == Answer::Yes ? MarkdownOutcome::Overwritten : MarkdownOutcome::Kept);
    }
    ProgressScope progress(ui);
    // From here on nothing waits for the user. The commit stands after both bulk writes, so an
    // error in the second one also keeps the first from being committed.
    db::Transaction tx(main);
    const auto total = static_cast<long long>(items.size());
    // Gathered and written together: the overwritten rows by their key, the new ones in their order.
    std::vector<QVariantList> overwritten;
    std::vector<db::Row> added;
    QStringList fields;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ui.progress(QStringLiteral("Writing markdowns"), static_cast<long long>(i), total);
        const db::Row row = markdownRow(items[i], terms);
        if (outcomes[i] == MarkdownOutcome::Overwritten) {
            // Set again for each overwritten row, with the same names each time because
            // markdownRow builds the same columns for every item. When nothing is overwritten,
            // both `fields` and `overwritten` stay empty.
            fields = row.names();
            // The key goes in front of the values, which must follow the order of `fields`; this
            // relies on names() and values() of a row agreeing in order.
            overwritten.push_back(QVariantList{firstRow[i]} + row.values());
        } else if (outcomes[i] == MarkdownOutcome::Added) {
            added.push_back(row);
        }
    }
    main.updateMany(QStringLiteral("Inventory_Specials"), QStringLiteral("Special_ID"), fields, overwritten);
    db::insertRows(main, QStringLiteral("Inventory_Specials"), added);
    tx.commit();
    return outcomes;
}

int markdownsWritten(const std::vector<MarkdownOutcome>& outcomes)
{
    // Counts by exclusion: Added, Overwritten, Kept gives 2. A new kind of outcome would count as
    // written unless it is excluded here too.
    return static_cast<int>(std::count_if(outcomes.begin(), outcomes.end(),
                                          [](MarkdownOutcome o) { return o != MarkdownOutcome::Kept; }));
}

QString markdownSummary(const MarkdownTerms& terms, int count)
{
    const QString shortDate = QStringLiteral("Short Date");
    return value::formatDate(terms.startDate, shortDate) + QStringLiteral(" thru ") +
           value::formatDate(terms.endDate, shortDate) + QStringLiteral(" : ") +
           value::numberText(terms.spPrice) + QStringLiteral(": Records added or modified = ") +
           QString::number(count);
}

std::variant<QHash<QString, QVariant>, BatchRefusal> reportingFieldValues(int itemCount,
                                                                         const ReportingFieldsEntry& entry)
{
    const QString invalid = QStringLiteral("Invalid Entry");
    // The checks run in a fixed order and the first failure is the one reported: with no items and
    // the project "None", the user hears only about the items.
    if (itemCount <= 0)
        return BatchRefusal{QStringLiteral("Please select item(s) to update"),
                            QStringLiteral("No items selected")};
    // A field without a value is an unticked box and is left out of the update. A ticked box with
    // empty text does hold a value, so it passes this check.
    if (!entry.project && !entry.msaCode && !entry.itemsPerUnit && !entry.nacs && !entry.nacsUnit)
        return BatchRefusal{QStringLiteral("Please select field(s) to update"),
                            QStringLiteral("No fields selected")};
    if (entry.project && *entry.project == QLatin1String("None"))
        return BatchRefusal{QStringLiteral("Please select a Project ID"), invalid};
    std::optional<double> perUnit;
    if (entry.itemsPerUnit) {
        // Parsed before any field is gathered. A ticked but empty box is refused here as well,
        // since gridNumber finds no number in an empty text.
        perUnit = gridNumber(*entry.itemsPerUnit);
        if (!perUnit) return BatchRefusal{QStringLiteral("Items per unit: Non-numeric entry"), invalid};
    }
    QHash<QString, QVariant> fields;
    // An empty box stores an empty text, not an unknown one.
    auto text = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
    if (entry.project) fields.insert(QStringLiteral("Project_Identifier"), *entry.project);
    if (entry.msaCode) fields.insert(QStringLiteral("MSA_Category_Code"), text(*entry.msaCode));
    // Rounds to the nearest whole number with halves going to the even one: 2.5 is stored as 2 and
    // 3.5 as 4.
    if (perUnit) fields.insert(QStringLiteral("Cig_Sticks"), value::toLong(*perUnit));
    if (entry.nacs) fields.insert(QStringLiteral("NACS"), text(entry.nacs->trimmed()));
    if (entry.nacsUnit) fields.insert(QStringLiteral("NACS_Unit"), *entry.nacsUnit);
    return fields;
}

BatchOutcome updateReportingFields(db::Database& main, Interaction& ui,
                                   const std::vector<std::int32_t>& items, const ReportingFieldsEntry& entry)
{
    // Validation comes before the confirmation, so the user is never asked to confirm an update
    // that would then be refused.
    const auto values = reportingFieldValues(static_cast<int>(items.size()), entry);
    if (const auto* refusal = std::get_if<BatchRefusal>(&values)) {
        ui.message(refusal->text, refusal->title, Buttons::Ok, Icon::None);
        return BatchOutcome::Refused;
    }
    const Answer sure =
        ui.message(QStringLiteral("Are you sure that you want to update these selected items?"),
                   QStringLiteral("Confirm Item Update"), Buttons::YesNo, Icon::None, Answer::No);
    if (sure != Answer::Yes) return BatchOutcome::Declined;
    const auto& fields = std::get<QHash<QString, QVariant>>(values);
    // Opened only after the Yes. All items share this one transaction: if saving the third item
    // throws, the commit is not reached and the first two keep their old values too.
    db::Transaction tx(main);
    for (const std::int32_t item : items)
        saveItemFields(main, item, fields);
    tx.commit();
    return BatchOutcome::Written;
}

std::variant<LabelRestriction, QString> checkLabelPrompt(const LabelPromptEntry& entry)
{
    // Without the history option the three boxes are not even read, so leftover text in them
    // cannot cause a refusal. The default restriction has customer 0, which shelfLabelsJob takes
    // as no restriction.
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
    // Only the existence of a row matters, so one invoice line on the first or the last day is
    // enough and further lines change nothing.
    return main
        .first(
            QStringLiteral("SELECT Item_Number FROM Item_Tracking WHERE C_Number = :c AND Item_Number = :i "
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
    // Built for item 0 only to obtain the port; its bytes are dropped at once. This way the job
    // names its port even when the list is empty or the restriction removes every item.
    RawLabelJob job = shelfLabelJob(settings, 0, {}, {});
    job.bytes.clear();
    for (const ShelfLabelItem& i : items) {
        // With customer 0 the first test already fails, so an unrestricted run does no database
        // reads; a restricted one makes one query per item.
        if (restriction.customer != 0 && !boughtInRange(main, restriction, i.item)) continue;
        // Streams can simply be appended because each one carries its own set-up lines and ends
        // with its print command and a line break.
        job.bytes += shelfLabelJob(settings, i.item, i.description, i.pack).bytes;
    }
    return job;
}

} // namespace kx::items
