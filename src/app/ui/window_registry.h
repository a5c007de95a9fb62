#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace kx::app {

class MainMenu;

// The menu entries each area answers, by entry name. Every area hands its windows to the main menu
// through its one registration function, so the main menu needs no knowledge of their insides.
class WindowRegistry {
public:
    using Handler = std::function<void(MainMenu&)>;
    void add(const QString& entry, Handler handler) { m_handlers.insert(entry, std::move(handler)); }
    const QHash<QString, Handler>& handlers() const { return m_handlers; }

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace kx::app
