#pragma once

#include "db/db.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kx
{
class Interaction;
}

namespace kx::items
{

// "Field Duplication Criteria": up to twelve values a quick grid copies into the item of its current
// row, each written only while its box is checked.
struct FieldCriterion {
    bool checked = false;
    QString value;
};
inline constexpr int fieldCriteriaCount = 12;
using FieldCriteria = std::array<FieldCriterion, fieldCriteriaCount>;

// The check box caption ("Price 1:" ... "Price Class:") and the item field of each criterion.
QString fieldCriterionCaption(int i);
QString fieldCriterionField(int i);
// All unchecked; prices and costs "0", the size "EACH", pack and price class "1".
FieldCriteria resetFieldCriteria();
// Every criterion but the size must be a number, and the price class a whole number from 1 to 99;
// one that is not is told ("Invalid Entry For <caption> Selection will be cleared ...") and cleared
// to its reset value, unchecked, whether it was checked or not.
void validateFieldCriteria(FieldCriteria& criteria, Interaction& ui);
// Writes the checked criteria into the item, in their order, in one statement; nothing is written
// when none is checked.
void setFields(db::Database& main, std::int32_t item, const FieldCriteria& criteria);

} // namespace kx::items
