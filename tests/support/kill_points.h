#pragma once

#include <QByteArray>

#include <functional>

namespace kx::test
{

// A process killed at a chosen step of its own, as a kill from outside would end it there: a forked
// child arms a kill point and runs the job; at that write or rename it ends (_exit) with no destructor,
// no rollback and no clean-up of its own. A binary that uses these counts every write and rename its
// code makes through the C library; nothing is counted until a kill point is armed.
inline constexpr int kKilledStatus = 77;

// Ends the process at its nth write to a file (fd above 2) whose path holds `in` (any file when empty),
// after half its bytes are written.
void killAtWrite(int n, QByteArray in = {});
// Ends the process before its nth rename (renameat) to a name ending with `to` (any name when empty).
void killAtRename(int n, QByteArray to = {});

// Runs `job` in a forked child and waits for it: kKilledStatus when it ended at its kill point, 0 when
// the job ran to its end, -1 when the child ended otherwise (its job threw, or it was signalled).
int runInChild(const std::function<void()>& job);

} // namespace kx::test
