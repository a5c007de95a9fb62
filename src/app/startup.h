#pragma once

#include "app/control_db.h"
#include "app/distributor.h"
#include "app/menu_state.h"
#include "app/options.h"
#include "session/session.h"

#include <functional>
#include <memory>

namespace kx::app {

// The menu entries left usable after start-up failed in its guarded phase.
QStringList startupFailureKeeps();

// The load of the main window: every start-up step in order, with the guarded phase (a failure ends
// start-up in the start-up error box and disables the command buttons) and the tolerant phase (a
// failing step is skipped without a message).
class Startup {
public:
    Startup(Session& session, MenuState& menu, QString workingFolder);
    ~Startup();

    // Runs the load; returns false when it ended in the start-up error box.
    bool run();

    // The text and title of the start-up error box for a failure (before the troubleshooting hint is
    // appended, the text ends with the failure context where the table has no message of its own).
    static QString errorMessage(const Error& e, const QString& failureContext);

private:
    void guardedPhase();
    void tolerantPhase();
    void tolerate(const std::function<void()>& step);
    void showStartupError(const Error& e);
    void reportOptionProblems();

    Session& m_session;
    Settings& m_s;
    MenuState& m_menu;
    QString m_workingFolder;
    QString m_failureContext;
    std::unique_ptr<db::Database> m_control;
    db::Row m_localControl;
    std::vector<OptionProblem> m_optionProblems;
    DistributorRow m_distributor;
};

} // namespace kx::app
