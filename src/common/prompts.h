#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>

// What the small shared prompts answer, kept apart from their windows so the rules can be tested
// and reused without a dialog.
namespace kx::common
{

// The line-number prompt serves two screens; its `fromWhere` says which one asked.
enum class LineNumberOpener { OrderEntry, PurchaseOrder };
// "po" is the purchase-order screen; anything else (the order screen passes "") the order screen.
LineNumberOpener lineNumberOpener(const QString& fromWhere);

// A typed line number: any numeric text (signs, decimals, exponents) rounded half to even. nullopt
// for text that is not numeric and for a number beyond a long integer, which would otherwise
// overflow.
std::optional<std::int32_t> lineNumberFromEntry(const QString& text);

// The option prompt's answer: the position (1 to 4) of the first selected choice, 0 for none.
int firstSelectedOption(std::initializer_list<bool> selected);

// The alpha lookup's answer for what was typed: "*" (everything) for a blank entry, otherwise the
// text without its surrounding blanks and with every apostrophe doubled, ready for the opener's
// quoted Like comparison.
QString alphaPatternFromEntry(const QString& text);
// The text a user typed for a stored pattern, so that bringing the last lookup back for editing and
// accepting it unchanged gives the same pattern again rather than doubling its apostrophes twice.
QString alphaEntryFromPattern(const QString& pattern);

} // namespace kx::common
