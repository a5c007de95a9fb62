#pragma once

#include "session/session.h"

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace kx::common {

// What the main window has to show afresh once a window it opened has closed.
// CloseProgram: a support program now has the database to itself, so the program ends.
enum class AfterWindow { Nothing, DistributorChanged, CloseProgram };

// The menu entries each area answers, by entry name. Every area hands its windows to the main menu
// through its one registration function; a handler gets the window to open over and the session,
// and knows nothing of the main menu.
class WindowRegistry {
public:
    using Handler = std::function<AfterWindow(QWidget* parent, Session& session)>;
    void add(const QString& entry, Handler handler) { m_handlers.insert(entry, std::move(handler)); }
    const QHash<QString, Handler>& handlers() const { return m_handlers; }
    // The handler of an entry or a window name; an empty one when no area has registered it yet.
    Handler handler(const QString& name) const { return m_handlers.value(name); }

private:
    QHash<QString, Handler> m_handlers;
};

// A handler that shows a window made from (Session&, parent) modally and asks nothing afterwards.
template <typename Window> AfterWindow showModal(QWidget* parent, Session& session)
{
    Window window(session, parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}

} // namespace kx::common
