/*
 * Holds the criteria for setting fields of a single item: their captions, columns and reset values
 * come from one table whose row numbers are also the indexes into FieldCriteria.
 * validateFieldCriteria is meant to run before setFields, which passes the ticked values on
 * unchecked.
 */
#include "items/field_set.h"

#include "items/item_record.h"
#include "items/quick_grid_rules.h"
#include "platform/interaction.h"

#include <QHash>
#include <cmath>

namespace kx::items
{

namespace
{
struct FieldSetCriterionDef {
    const char* caption;
    const char* field;
    const char* reset;
};
const FieldSetCriterionDef kFieldSetCriteria[fieldCriteriaCount] = {
    {"Price 1:", "Price1", "0"},   {"Price 2:", "Price2", "0"},     {"Price 3:", "Price3", "0"},
    {"Price 4:", "Price4", "0"},   {"Base Cost:", "BaseCost", "0"}, {"Net Cost:", "NetCost", "0"},
    {"Retail 1:", "Retail1", "0"}, {"Retail 2:", "Retail2", "0"},   {"Retail 3:", "Retail3", "0"},
    {"Size:", "Size", "EACH"},     {"Pack:", "Pack", "1"},          {"Price Class:", "Price_Class", "1"},
};
// Row numbers in the table above, counted from zero; they have to follow when a row is inserted or
// moved.
constexpr int kFieldSetSize = 9, kFieldSetPriceClass = 11;
} // namespace

QString fieldCriterionCaption(int i)
{
    return QString::fromLatin1(kFieldSetCriteria[i].caption);
}

QString fieldCriterionField(int i)
{
    return QString::fromLatin1(kFieldSetCriteria[i].field);
}

FieldCriteria resetFieldCriteria()
{
    FieldCriteria out;
    for (int i = 0; i < fieldCriteriaCount; ++i)
        out[i] = {false, QString::fromLatin1(kFieldSetCriteria[i].reset)};
    return out;
}

// Checks unticked rows as well, and shows one message for each entry it rejects.
void validateFieldCriteria(FieldCriteria& criteria, Interaction& ui)
{
    for (int i = 0; i < fieldCriteriaCount; ++i) {
        // Size is free text, such as "EACH", so the number check would reject it.
        if (i == kFieldSetSize) continue;
        const auto n = gridNumber(criteria[i].value);
        // The range is tested on the rounded number, but the entry stays as typed: 99.4 passes as
        // 99, while 99.5 rounds to 100 and is refused.
        const bool valid = n && (i != kFieldSetPriceClass || (std::round(*n) >= 1 && std::round(*n) <= 99));
        if (valid) continue;
        ui.message(QStringLiteral("Invalid Entry For ") + fieldCriterionCaption(i) +
                       QStringLiteral(" Selection will be cleared ... please verify settings before "
                                      "proceeding."),
                   QString());
        // Also unticks the row, so setFields leaves that field alone instead of storing the reset
        // value.
        criteria[i] = {false, QString::fromLatin1(kFieldSetCriteria[i].reset)};
    }
}

void setFields(db::Database& main, std::int32_t item, const FieldCriteria& criteria)
{
    QHash<QString, QVariant> values;
    for (int i = 0; i < fieldCriteriaCount; ++i)
        if (criteria[i].checked) values.insert(fieldCriterionField(i), criteria[i].value);
    saveItemFields(main, item, values);
}

} // namespace kx::items
