/*
 * Defines write and renameat in the binary itself, so that calls the dynamic linker binds here
 * reach the C library's own through dlsym. Arming stores a filter and a count; each matching call
 * lowers the count, and the one that brings it to zero ends the process. Armed inside runInChild's
 * job, they change only the child's copy of this state.
 */
#include "support/kill_points.h"

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::atomic<int> writesLeft = 0;
std::atomic<int> renamesLeft = 0;
QByteArray renamedTo; // set before the count is armed, read only after
QByteArray writtenIn;

// Whether the file the descriptor has open is one whose writes count.
bool counted(int fd)
{
    if (writtenIn.isEmpty()) return true;
    char path[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + QByteArray::number(fd)).constData(), path, sizeof path);
    // readlink adds no terminating zero, so its result bounds the search; a failed lookup counts
    // as no match.
    return n > 0 && QByteArrayView(path, n).contains(writtenIn);
}
} // namespace

namespace kx::test
{

void killAtWrite(int n, QByteArray in)
{
    writtenIn = std::move(in);
    writesLeft = n;
}

void killAtRename(int n, QByteArray to)
{
    renamedTo = std::move(to);
    renamesLeft = n;
}

int runInChild(const std::function<void()>& job)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            job();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    // A job that threw exits with 1, which becomes -1 here.
    return code == 0 || code == kKilledStatus ? code : -1;
}

} // namespace kx::test

extern "C" ssize_t write(int fd, const void* bytes, size_t size)
{
    using Real = ssize_t (*)(int, const void*, size_t);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "write"));
    // The count is tested before the path, so an unarmed process makes no readlink call. With n =
    // 2 and writes of 5 bytes, the first passes whole and the second leaves 2 bytes.
    if (fd > 2 && writesLeft > 0 && counted(fd) && --writesLeft == 0) {
        real(fd, bytes, size / 2);
        ::_exit(kx::test::kKilledStatus);
    }
    return real(fd, bytes, size);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    using Real = int (*)(int, const char*, int, const char*);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "renameat"));
    if (renamesLeft > 0) {
        const std::size_t n = std::strlen(to);
        // The length test keeps memcmp from starting before the name.
        const bool counted = renamedTo.isEmpty() ||
                             (n >= std::size_t(renamedTo.size()) &&
                              std::memcmp(to + n - renamedTo.size(), renamedTo.constData(), renamedTo.size()) == 0);
        if (counted && --renamesLeft == 0) ::_exit(kx::test::kKilledStatus);
    }
    return real(fromFolder, from, toFolder, to);
}
