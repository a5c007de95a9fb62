#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

namespace kx
{

// Runs `tell` (a refusal or an error box) once the cell edit being committed is over. A box opened
// while a grid's editor commits takes the focus from the editor halfway through, and the grid is left
// in its editing state: no cell opens for typing again until the window is closed.
inline void afterEdit(QObject* context, std::function<void()> tell)
{
    QTimer::singleShot(0, context, std::move(tell));
}

} // namespace kx
