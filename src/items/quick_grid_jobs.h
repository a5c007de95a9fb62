#pragma once

#include "items/shelf_label.h"
#include "platform/db.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

// What the quick grid does to many items at once besides editing them: a markdown for each selected
// item and shelf labels for the displayed or selected ones.
namespace kx::items
{

// ---- Markdowns

// The terms the promotion set-up confirms (the set-up lives above the item master and is reached
// through the registry as `markdownSetupWindow`): what every markdown row of one run carries.
struct MarkdownTerms {
    QDate startDate, endDate;
    double spPrice = 0; // positive, rounded to cents
    bool subtractP = false;
    bool unlimitedQ = true;
    std::int32_t spQty = 0; // 0 when unlimited
    QString spMess;
    std::int32_t spPromo = 0; // 0: tracked under no promotion
};
struct MarkdownSetupInput {
    QString fromWhere;     // "QINV"
    bool subtract = false; // "Subtract price from list" at open
};
inline const QString markdownSetupWindow = QStringLiteral("promoSetup");

// What a run did to each item.
enum class MarkdownOutcome { Added, Overwritten, Kept };
// Gives each item the markdown: a new Inventory_Specials row, or, after "Existing Markdown" was
// answered Yes, the item's first row (the one entered first) overwritten. Every question comes first,
// then all rows in one transaction under a progress display, so a failure changes nothing. What
// happened to each item, in order (the rows written are the Added and Overwritten ones).
std::vector<MarkdownOutcome> writeMarkdowns(db::Database& main, Interaction& ui,
                                            const std::vector<std::int32_t>& items,
                                            const MarkdownTerms& terms);
int markdownsWritten(const std::vector<MarkdownOutcome>& outcomes);
// "1/5/2027 thru 1/31/2027 : 1.5: Records added or modified = 2".
QString markdownSummary(const MarkdownTerms& terms, int count);

// ---- Shelf labels

// The label prompt as typed: "Only Print Labels With Sales History" and its three boxes.
struct LabelPromptEntry {
    bool historyOnly = false;
    QString customer, startDate, endDate;
};
// Customer 0: every label prints.
struct LabelRestriction {
    std::int32_t customer = 0;
    QDate startDate, endDate;
};
// The restriction, or the first refusal's text (titled "Invalid Entry").
std::variant<LabelRestriction, QString> checkLabelPrompt(const LabelPromptEntry& entry);

struct ShelfLabelItem {
    std::int32_t item = 0;
    QString description;
    QString pack;
};
// Whether the customer has a posted line of the item from the first to the last day, both included.
bool boughtInRange(db::Database& main, const LabelRestriction& r, std::int32_t item);
// The shelf labels of the items, in their order, one after another in one job for the label port;
// under a restriction only the items the customer bought in the range. No bytes when none is left.
RawLabelJob shelfLabelsJob(db::Database& main, const Settings& settings,
                           const std::vector<ShelfLabelItem>& items, const LabelRestriction& restriction);

} // namespace kx::items
