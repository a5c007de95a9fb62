#pragma once

#include <QString>
#include <vector>

// The places the office copies produced files to (e-invoice files, manufacturer files): the
// removable media mounted now and the data folder's export folder.
namespace kx::common
{

struct CopyTarget {
    QString name; // as the list shows it and the messages name it
    QString path; // ends in "/"
};

// The media mounted now (under /media/ or /run/media/, writable), then the data folder's export folder
// (created when it is copied to).
std::vector<CopyTarget> copyTargets(const QString& dataFolder);
QString exportFolder(const QString& dataFolder);

// The target's folder, ready to take files: the export folder is made when missing; a medium that is
// not there gives nothing.
bool targetReady(const CopyTarget& target, const QString& dataFolder);

} // namespace kx::common
