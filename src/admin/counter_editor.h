#pragma once

#include "app/counters.h"
#include "platform/interaction.h"

#include <array>

namespace kx::admin {

// The five counters as the counter window shows and numbers them.
struct CounterLine {
    app::Counter counter;
    QString label;
};
const std::array<CounterLine, 5>& counterLines();

// Reads the five counters into the boxes; a counter that cannot be read keeps its box's text and is
// reported ("Error Accessing File " and the file name).
void getValues(const QString& dataFolder, Interaction& ui, std::array<QString, 5>& boxes);
// Writes every numeric box to its counter, refusing the others, then says "Values Were Updated.".
void setValues(const QString& dataFolder, Interaction& ui, const std::array<QString, 5>& boxes);

} // namespace kx::admin
