/*
 * Lists the folders produced files can be copied to and readies the chosen one; exportFolder
 * supplies the path that both the list and the readiness test rely on.
 */
#include "common/copy_targets.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace kx::common
{

QString exportFolder(const QString& dataFolder)
{
    return files::withSlash(dataFolder) + QStringLiteral("EXPORT/");
}

std::vector<CopyTarget> copyTargets(const QString& dataFolder)
{
    std::vector<CopyTarget> out;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly()) continue;
        if (!root.startsWith(QStringLiteral("/media/")) && !root.startsWith(QStringLiteral("/run/media/")))
            continue;
        // A volume without a label is listed under its mount path.
        const QString name = volume.displayName().isEmpty() ? root : volume.displayName();
        out.push_back({name, files::withSlash(root)});
    }
    out.push_back({QStringLiteral("Export folder"), exportFolder(dataFolder)});
    return out;
}

// The export folder is recognised by its path text, so dataFolder must be spelt as it was for
// copyTargets.
bool targetReady(const CopyTarget& target, const QString& dataFolder)
{
    // The export folder is ours to make; a medium that is not there has to be put in.
    if (target.path == exportFolder(dataFolder)) files::makeFolder(target.path, dataFolder);
    return !target.path.isEmpty() && QFileInfo(target.path).isDir();
}

} // namespace kx::common
