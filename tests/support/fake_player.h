#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

namespace kx::test
{

// A stand-in sound player: a script in `folder` that adds each file it is asked to play as a line
// of played.txt beside itself (named in the script: a program of the data folder is started through
// its descriptor, so its $0 is no path beside it). Returns the script's path.
inline QString writeFakePlayer(const QString& folder)
{
    const QString path = folder + QStringLiteral("/player");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(folder) + "/played.txt'\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// What the fake player in `folder` has played, one file a line, once `lines` lines are there (the
// player runs detached) or after a while. With `lines` 0 it waits a little for anything unexpected.
inline QString playedByFakePlayer(const QString& folder, int lines)
{
    QDeadlineTimer deadline(lines ? 10000 : 300);
    QString text;
    do {
        QFile f(folder + QStringLiteral("/played.txt"));
        if (f.open(QIODevice::ReadOnly)) text = QString::fromUtf8(f.readAll());
        if (lines && text.count(QLatin1Char('\n')) >= lines) break;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return text;
}

} // namespace kx::test
