#pragma once

#include "common/counters.h"
#include "platform/interaction.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kx::admin {

// The five counters as the counter window shows and numbers them.
struct CounterLine {
    common::Counter counter;
    QString label;
};
const std::array<CounterLine, 5>& counterLines();

// The window's five boxes and what it read from the files. A box the user has not changed from the
// text the window put there is not written, so numbers issued meanwhile elsewhere are not undone.
struct CounterBoxes {
    std::array<QString, 5> text;
    std::array<QString, 5> shown;
    std::array<std::optional<std::int32_t>, 5> read; // nullopt when the file gave no number
};

// Reads the five counters into the boxes; a counter that cannot be read keeps its box's text and is
// reported ("Error Accessing File " and the file name).
void getValues(const QString& dataFolder, Interaction& ui, CounterBoxes& boxes);
// Checks every changed box first and writes nothing when one is not a number the record holds. Then
// checks every changed counter's file: when one no longer holds what was read, none is written, those
// are named, and their boxes show the files' numbers again. Otherwise writes them and ends with
// "Values Were Updated.".
void setValues(const QString& dataFolder, Interaction& ui, CounterBoxes& boxes);

} // namespace kx::admin
