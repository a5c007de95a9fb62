#include "round_trips.h"

#include <array>
#include <atomic>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/types.h>

namespace
{
std::atomic<std::uint64_t> g_trips{0};
// Per descriptor: whether an answer came since it last sent.
std::array<std::atomic<bool>, 4096> g_answered{};

template <class F> F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void sent(int fd)
{
    if (fd < 0 || size_t(fd) >= g_answered.size()) {
        ++g_trips;
        return;
    }
    // A first send on a descriptor is a trip too: its state starts as answered.
    if (g_answered[size_t(fd)].exchange(false)) ++g_trips;
}

void received(int fd, ssize_t got)
{
    if (got > 0 && fd >= 0 && size_t(fd) < g_answered.size()) g_answered[size_t(fd)] = true;
}

struct StartAnswered {
    StartAnswered()
    {
        for (auto& a : g_answered) a = true;
    }
} g_start;
} // namespace

namespace kx::bench
{
std::uint64_t roundTrips()
{
    return g_trips.load();
}
} // namespace kx::bench

// libpq talks to the server through these; the program's own definitions are found before libc's.
extern "C" ssize_t send(int fd, const void* buf, size_t n, int flags)
{
    static const auto next = real<ssize_t (*)(int, const void*, size_t, int)>("send");
    sent(fd);
    return next(fd, buf, n, flags);
}

extern "C" ssize_t recv(int fd, void* buf, size_t n, int flags)
{
    static const auto next = real<ssize_t (*)(int, void*, size_t, int)>("recv");
    const ssize_t got = next(fd, buf, n, flags);
    received(fd, got);
    return got;
}
