#pragma once

#include "platform/error.h"
#include "platform/interaction.h"

#include <functional>

namespace kx
{

// The box a window shows for a failure it traps: the description, titled "Error: " and the number.
void showErrorBox(Interaction& ui, const Error& e);

// Runs the body of a window event handler. A failure ends the body and is told to the user, never
// let through Qt's event loop, where it would close the window without a word: in the error box, or
// through `tell` when the handler has its own text. Any other exception counts as a failure of the
// database without a number of its own. Returns false when the body failed.
bool trapErrors(Interaction& ui, const std::function<void()>& body,
                const std::function<void(const Error&)>& tell = {});

} // namespace kx
