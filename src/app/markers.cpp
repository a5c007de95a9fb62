/*
 * Files in the data folder mark a daily update or a batch invoicing run as under way. updateTest
 * looks for the daily marker and leaves its verdict in Settings::dailyUpdateBlocked, while the two
 * ask functions put the question to the user first. Both routes delete through the clearing
 * functions, which share removeMarker.
 */
#include "app/markers.h"

#include "platform/files.h"

#include <QFile>

namespace kx::app {

// Each way out writes dailyUpdateBlocked, so the verdict of an earlier call does not linger.
void updateTest(Session& session)
{
    Settings& s = session.settings;
    if (!files::fileExists(s.dataFolder, dailyUpdateMarker())) {
        s.dailyUpdateBlocked = false;
        return;
    }
    // This workstation's own connection would make sole use fail against itself.
    Session::MainDbRelease released(session);
    try {
        // The marker is stale only while nobody else is in: it goes while sole use is still held, so
        // an update that starts elsewhere cannot have written a fresh one in between.
        db::Database::withSoleUse(s.mainDbPath, [&] { clearDailyUpdateInProgress(session); });
    } catch (const Error&) {
        // The flag is set before the message goes up, so the block already holds while the user
        // reads it.
        s.dailyUpdateBlocked = true;
        session.interaction().message(QStringLiteral("DAILY UPDATE IN PROGRESS\r\n\r\nMake sure everyone is out of the "
                                                     "system and try again."),
                                      QStringLiteral("Exclusive Use Required"), Buttons::Ok, Icon::Critical);
        return;
    }
    s.dailyUpdateBlocked = false;
}

namespace {
void removeMarker(Session& session, const QString& name)
{
    const auto path = files::findFile(session.settings.dataFolder, name);
    // A marker that is already gone counts as cleared, without a message.
    if (!path) return;
    QFile f(*path);
    // A failed delete is shown to the user and not thrown, so inside updateTest it does not end up
    // in the catch branch that reports a running update.
    if (!f.remove())
        session.interaction().message(f.errorString(), QString::number(err::PermissionDenied), Buttons::Ok);
}
} // namespace

void clearDailyUpdateInProgress(Session& session) { removeMarker(session, dailyUpdateMarker()); }
void clearBatchInvoicingInProgress(Session& session) { removeMarker(session, batchInvoicingMarker()); }

QStringList dailyUpdateLockKeeps()
{
    return {QStringLiteral("mnuFile"),   QStringLiteral("mnuFileExit"),     QStringLiteral("mnuUtil"),
            QStringLiteral("mnuConfig"), QStringLiteral("mnuSetupOptions"), QStringLiteral("mnuUp"),
            QStringLiteral("mnuSupport"), QStringLiteral("mnuSetup"),       QStringLiteral("mnuWorkSetup")};
}

void askClearDailyUpdate(Session& session)
{
    if (session.interaction().message(QStringLiteral("Clear 'Daily Update In Progess' ?"), QStringLiteral("Clear Entry"),
                                      Buttons::YesNo) != Answer::No)
        clearDailyUpdateInProgress(session);
}

void askClearBatchInvoicing(Session& session)
{
    if (session.interaction().message(QStringLiteral("Clear 'Batch Invoicing In Progess' ?"),
                                      QStringLiteral("Clear Entry"), Buttons::YesNo) != Answer::No)
        clearBatchInvoicingInProgress(session);
}

} // namespace kx::app
