#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

class QLineEdit;

namespace kx
{
class Session;
}

// What the price calculator, the pricing pad and the future-pricing window share.
namespace kx::pricing
{

// "Add Future Pricing" (F9) of the calculator and the pad: refuses an effective date that is no date,
// asks before it overwrites the item's row or adds one, and writes the values (by futureFields; a
// field that is nothing is not written). Returns the date it stored, after which the window closes;
// nothing when it stored nothing and the window stays open.
std::optional<QDate> addFuturePricing(Session& session, std::int32_t item, const QString& effectiveText,
                                      const std::array<std::optional<Currency>, 12>& values);

// A money or date box that selects its whole text when it is entered, so typing replaces the value.
void selectAllOnEntry(QLineEdit* box);

} // namespace kx::pricing
