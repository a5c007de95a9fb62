/*
 * Starts the desktop program: restricts access to new files, sets up Qt and its event filters,
 * then builds the session and main window and runs the event loop.
 */
#include "app/ui/MainMenu.h"
#include "platform/files.h"
#include "platform/ui/qt_interaction.h"
#include "reportengine/ui/system_printers.h"
#include "platform/ui/alt_key_filter.h"
#include "platform/ui/window_guard_filter.h"
#include "session/session.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    // Nothing the program writes (databases, counters, logs, exchange files) is for other accounts.
    kx::files::keepNewFilesFromOthers();
    QApplication app(argc, argv);
    QApplication::setApplicationName(kx::programTitle());
    kx::installWindowGuard(app);
    kx::installAltKeyFilter(app);
    kx::QtInteraction interaction;
    kx::SystemPrinters printers;
    // Declared after interaction and printers, so it is destroyed before the two objects it was
    // given.
    kx::Session session(QCoreApplication::applicationDirPath(), interaction, printers);
    kx::app::MainMenu window(session, QDir::currentPath());
    window.show();
    return app.exec();
}
