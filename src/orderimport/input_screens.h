#pragma once

#include "orderimport/quick_entry.h"
#include "db/db.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
struct Settings;
}

namespace kx::data
{
struct Catalogue;
}

namespace kx::orders
{
class LookupCache;
} // namespace kx::orders

namespace kx::orderimport
{

using orders::LookupCache;

// InputScreens (the item on each of the 40 lines of the ten screens, unique on screen and line) and
// InputScreenDesc (each screen's title). A new database gets every line of every screen, with item 0.
void addInputScreenTables(data::Catalogue& c);

constexpr int kInputScreenCount = 10;
constexpr int kInputScreenLines = 40;

// One line of an input screen as the window shows it.
struct InputScreenLine {
    bool listed = false; // the screen has a row for the line
    std::int32_t itemNumber = 0;
    QString description;
    bool known = false; // the line's item is in the item table: its boxes are shown
};
using InputScreenLines = std::array<InputScreenLine, kInputScreenLines>;

// getInputScreen: the lines of a screen from the order screen's snapshot of every screen. A line
// whose item is 0 or not an item is left out; so is a line the screen has no row for.
InputScreenLines inputScreenLines(const LookupCache& lookups, std::int32_t screen);

// What the order screen hands InputScreen: the screen's lines and the order the lines go to.
struct InputScreenInput {
    InputScreenLines lines;
    OrderLineTarget* target = nullptr;
};

// A quantity box as OK reads it: its number rounded half away from zero to two places; nothing for a
// text that is no number, or 0.
std::optional<double> inputScreenQuantity(const QString& text);

// InputScreen's OK: each line with a quantity, in line order 0 to 39, becomes a plain line through the
// target's addNewItem, unless its item is no longer sold (skipped without a word) or the sale check
// refuses it (after its message). Returns the lines added.
int processInputScreen(db::Database& main, Interaction& ui, const Settings& settings, OrderLineTarget& target,
                       const InputScreenLines& lines,
                       const std::array<std::optional<double>, kInputScreenLines>& quantities);

// ---- The editor

// A screen's rows in line order with the Description of their items (Null when there is none).
std::vector<db::Row> inputScreenRows(db::Database& main, std::int32_t screen);
// The screen's title; empty when InputScreenDesc has no row for it.
QString inputScreenTitle(db::Database& main, std::int32_t screen);
// The item of a line; the rows are there already and are neither added nor deleted.
void setInputScreenItem(db::Database& main, std::int32_t screen, std::int32_t line, std::int32_t item);

} // namespace kx::orderimport
