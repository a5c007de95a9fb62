#pragma once

#include "session/session.h"

#include <QHash>
#include <QString>
#include <any>
#include <functional>
#include <optional>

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

    // Windows that take a typed input and answer a typed result (nothing when closed without one),
    // for an opener in a lower area that owns both types. Looked up by name and by the two types.
    template <typename Input, typename Result>
    using Dialog =
        std::function<std::optional<Result>(QWidget* parent, Session& session, const Input& input)>;
    template <typename Input, typename Result>
    void addDialog(const QString& name, Dialog<Input, Result> dialog)
    {
        m_dialogs.insert(name, std::any(std::move(dialog)));
    }
    // An empty one when nobody registered the name with these types.
    template <typename Input, typename Result> Dialog<Input, Result> dialog(const QString& name) const
    {
        const auto it = m_dialogs.constFind(name);
        if (it == m_dialogs.constEnd()) return {};
        const auto* d = std::any_cast<Dialog<Input, Result>>(&*it);
        return d ? *d : Dialog<Input, Result>{};
    }

private:
    QHash<QString, Handler> m_handlers;
    QHash<QString, std::any> m_dialogs;
};

// A handler that shows a window made from (Session&, parent) modally and asks nothing afterwards.
template <typename Window> AfterWindow showModal(QWidget* parent, Session& session)
{
    Window window(session, parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}

} // namespace kx::common
