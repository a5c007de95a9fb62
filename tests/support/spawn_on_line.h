#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace kx::test
{

// Starts `program` (a full path) with its input and output on `line` and its own messages appended to
// `errors` (/dev/null when none), in `folder` when one is given: `sz` or `rz` on one end of a test's
// line. The child's id, or -1 when it could not be started.
inline pid_t spawnOnLine(const char* program, const QStringList& arguments, int line, const char* errors = nullptr,
                         const QString& folder = {})
{
    std::vector<QByteArray> args{QByteArray(::strrchr(program, '/') + 1)};
    for (const QString& a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, line, 0);
    ::posix_spawn_file_actions_adddup2(&actions, line, 1);
    ::posix_spawn_file_actions_addopen(&actions, 2, errors ? errors : "/dev/null", O_WRONLY | O_CREAT | O_APPEND,
                                       0600);
    const QByteArray dir = folder.toLocal8Bit();
    if (!folder.isEmpty()) ::posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// A child's exit status as a shell tells it: a signal counts as 128 + its number.
inline int exitStatus(int waitStatus)
{
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

} // namespace kx::test
