#include "maintenance/server_copy.h"

#include "db/db.h"
#include "platform/files.h"
#include "session/session.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kx::maintenance
{

namespace
{
// The day the database was last written: its file or, in WAL mode, its log, whichever is later.
QDate lastWritten(const QString& path)
{
    QDateTime when = QFileInfo(path).lastModified();
    const QFileInfo log(path + QStringLiteral("-wal"));
    if (log.exists() && log.lastModified() > when) when = log.lastModified();
    return when.date();
}
} // namespace

bool serverCopyPossible(Session& session)
{
    return files::resolvePath(session.settings.mainDbPath).has_value();
}

std::optional<QString> serverCopyRefusal(const QString& folder)
{
    const auto refused = [&](const char* why) {
        return QStringLiteral("The alternate server folder (%1) %2, so no copy can be made.")
            .arg(folder, QLatin1String(why));
    };
    if (!QFileInfo(folder).isDir()) return refused("cannot be found");
    // Only a file made there tells for certain: permissions, a read-only mount or a share's own
    // rules may each refuse it.
    QTemporaryFile probe(files::withSlash(folder) + QStringLiteral("Kestrix_copy.XXXXXX.probe"));
    if (!probe.open()) return refused("cannot be written to");
    return std::nullopt;
}

void backupFile(Session& session, const std::function<void(bool)>& copying)
{
    const Settings& s = session.settings;
    Interaction& ui = session.interaction();
    const QString folder = s.altServerPath;
    std::optional<QString> existing;
    if (QFileInfo(folder).isDir()) existing = files::findFile(folder, serverCopyName());
    const QString target = existing.value_or(folder + serverCopyName());
    if (existing) {
        const auto source = files::resolvePath(s.mainDbPath);
        if (source && QFileInfo(*existing).lastModified().date() == lastWritten(*source)) {
            if (!s.allowSameDayBackupOverwrite) {
                ui.message(QStringLiteral("File date matches existing copy ... overwrite not allowed."),
                           QStringLiteral("File Not Copied"));
                return;
            }
            if (ui.message(QStringLiteral("File date matches existing copy ... overwrite existing file ?"),
                           QStringLiteral("Overwrite File"), Buttons::YesNo) != Answer::Yes)
                return;
        }
    }
    if (copying) copying(true);
    ui.progress(QStringLiteral("FILE COPY IN PROGRESS ... PLEASE WAIT"), 0, 0);
    try {
        session.mainDb().copyInto(target, true);
    } catch (const Error& e) {
        ui.progressDone();
        const QString title = QStringLiteral("Error: %1").arg(e.number());
        if (e.number() == err::PathNotFound)
            ui.message(QStringLiteral("Copy process failed: Destination path not found."), title);
        else if (e.number() == err::PermissionDenied)
            ui.message(
                QStringLiteral("File Copy process failed: The file is probably in use by another user or "
                               "path does not exist. "),
                title);
        else
            ui.message(QStringLiteral("File Copy process failed."), title);
        if (copying) copying(false);
        return;
    }
    ui.progressDone();
    ui.message(QStringLiteral("File copy complete."), QStringLiteral("Copy File"));
    if (copying) copying(false);
}

} // namespace kx::maintenance
