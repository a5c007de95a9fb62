/*
 * Fills the window registry with openers that the rest of the program reaches by name. Modal
 * windows go in through showModal, program windows through a shared helper that builds, runs and
 * destroys one window per call, and one entry runs a RAZEZEZU program straight away and hands back
 * its outcome. That last entry borrows the status widgets of the window it is called from.
 */
#include "manufacturers/ui/manufacturer_windows.h"

#include "common/ui/pmLast.h"
#include "manufacturers/razezezu_run.h"
#include "manufacturers/ui/Tracking.h"
#include "manufacturers/ui/Tracking_Razezezu.h"
#include "manufacturers/ui/Tracking_Razezezu_INFOMETRICS.h"
#include "manufacturers/ui/Tracking_Razezezu_TOB.h"
#include "manufacturers/ui/quellfrost_edi_window.h"
#include "manufacturers/ui/window_parts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <memory>

namespace kx::manufacturers
{

namespace
{

// A window that shows the program chosen: a dialog given the program's text, with nothing to give back.
template <typename Window, typename Make>
void addProgramWindow(common::WindowRegistry& registry, const QString& name, Make make)
{
    // The bool is only a placeholder result type, since the opener returns nullopt however the
    // window was closed.
    registry.addDialog<QString, bool>(
        name, [make](QWidget* parent, Session& session, const QString& programText) -> std::optional<bool> {
            // The window has a parent, but the unique_ptr destroys it as soon as exec returns;
            // otherwise closed windows would pile up as children until the parent went.
            const std::unique_ptr<Window> window = make(parent, session, programText);
            session.interaction().exec(*window);
            return std::nullopt;
        });
}

} // namespace

void registerManufacturerWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("Tracking_Razezezu_TOB"), common::showModal<Tracking_Razezezu_TOB>);
    addProgramWindow<Tracking>(registry, QStringLiteral("Tracking"),
                               [](QWidget* parent, Session& session, const QString& programText) {
                                   return std::make_unique<Tracking>(session, programText, parent);
                               });
    addProgramWindow<Tracking_Razezezu>(
        registry, QStringLiteral("Tracking_Razezezu"),
        [&registry](QWidget* parent, Session& session, const QString& programText) {
            // The registry goes in by address, so it must stay where it is for as long as this
            // window can be opened.
            return std::make_unique<Tracking_Razezezu>(session, &registry, parent, programText);
        });
    // The RAZEZEZU window's U.S. Tobacco program, its status in the window's own status line.
    registry.addDialog<RazezezuRunRequest, RazezezuOutcome>(
        QStringLiteral("Tracking_Razezezu US"),
        [](QWidget* parent, Session& session,
           const RazezezuRunRequest& request) -> std::optional<RazezezuOutcome> {
            const auto run = [&](const StatusText& status) {
                return runRazezezu(session, request, status, [&](const RazezezuOutcome& outcome) {
                    common::pmLast::showModal(session, outcome.summary, outcome.files);
                });
            };
            // Any other parent, or none, has no status line to offer: the cast gives null and the
            // run gets an empty status function.
            auto* window = qobject_cast<Tracking_Razezezu*>(parent);
            if (!window) return run({});
            StatusLine status(window->Frame1, window->Text1);
            // Declared after status, so it is destroyed first and hides the frame while the status
            // line still exists.
            const auto shown = status.open();
            return run([&](const QString& text) { status.show(text); });
        });
    registry.add(QStringLiteral("Tracking_Razezezu_INFOMETRICS"),
                 common::showModal<Tracking_Razezezu_INFOMETRICS>);
    // Special Reporting for the code "QK".
    registry.add(QStringLiteral("frmSpecialReportsQuellfrostEDI"),
                 common::showModal<frmSpecialReportsQuellfrostEDI>);
}

} // namespace kx::manufacturers
