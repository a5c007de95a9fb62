#pragma once

#include "items/shelf_label.h"
#include "db/db.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

// What the quick grids do to many items at once besides editing them: a markdown for each selected
// item, the reporting fields of the selected items and shelf labels for the displayed or selected ones.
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

// ---- MSA / NACS reporting fields

// The batch panel of the reporting-fields grid: a value for each ticked field, as typed or chosen.
struct ReportingFieldsEntry {
    std::optional<QString> project;      // the project list's entry: "None", "PM", "US", "OT", "PI", "AC"
    std::optional<QString> msaCode;      // stored exactly as typed, blanks and all
    std::optional<QString> itemsPerUnit; // a number, stored as the nearest whole number (a half to even)
    std::optional<QString> nacs;         // stored without surrounding blanks
    std::optional<QString> nacsUnit;     // "C", "B" or "E"
};
struct BatchRefusal {
    QString text, title;
};
// The item fields an update of that many items writes, or the first of the panel's refusals: no item,
// no field, no project chosen, items per unit that is no number.
std::variant<QHash<QString, QVariant>, BatchRefusal> reportingFieldValues(int itemCount,
                                                                         const ReportingFieldsEntry& entry);
enum class BatchOutcome { Refused, Declined, Written };
// Tells a refusal, or asks "Confirm Item Update" and on Yes writes the fields into every item in one
// transaction, so a failure on any of them changes none.
BatchOutcome updateReportingFields(db::Database& main, Interaction& ui,
                                   const std::vector<std::int32_t>& items, const ReportingFieldsEntry& entry);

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
