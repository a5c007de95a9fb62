#include "db/sqlite_memory_p.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kx::db::detail
{

namespace
{

// SQLite as Debian builds it has no memory of its own for small blocks (no lookaside), so each
// statement run takes and gives back dozens of small blocks from the C library: a register's text, a
// record being made, a cursor; giving them back costs the C library more than the engine's work on
// many a row. Given back, they are kept here per thread by size, sixteen bytes apart up to four
// kilobytes (a page), and taken again by the next statement: the same few sizes come back at every
// run. A block carries its size in the eight bytes before it, which keeps the engine's eight-byte
// alignment. Larger blocks, and every block given back on a thread whose cache has gone, go to and
// come from the C library; a block may be given back on another thread than the one that took it.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 256; // sizes 16 to 4096
constexpr std::uint32_t kKeptPerClass = 64;
constexpr std::size_t kKeptBytes = 1 << 20; // a thread keeps at most a megabyte
constexpr std::size_t kHeader = sizeof(std::uint64_t);

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so reaching it takes no check of whether it is made yet; the drain empties it when the
// thread ends.
struct ThreadCache {
    FreeBlock* head[kClasses + 1];
    std::uint32_t count[kClasses + 1];
    std::size_t bytes;
    bool started;
    bool ended;
};
thread_local ThreadCache cache;

void drainCache()
{
    for (std::size_t c = 1; c <= kClasses; ++c) {
        for (FreeBlock* b = cache.head[c]; b;) {
            FreeBlock* next = b->next;
            std::free(reinterpret_cast<char*>(b) - kHeader);
            b = next;
        }
        cache.head[c] = nullptr;
        cache.count[c] = 0;
    }
    cache.bytes = 0;
    cache.ended = true;
}

struct Drain {
    ~Drain() { drainCache(); }
};

void startCache()
{
    thread_local Drain drain;
    (void)drain;
    cache.started = true;
}

std::uint64_t& sizeOf(void* p)
{
    return *reinterpret_cast<std::uint64_t*>(static_cast<char*>(p) - kHeader);
}

std::size_t roundUp(std::size_t n)
{
    return n <= kClasses * kGrain ? (n + kGrain - 1) / kGrain * kGrain : (n + 7) / 8 * 8;
}

void* fromLibrary(std::size_t size)
{
    char* base = static_cast<char*>(std::malloc(size + kHeader));
    if (!base) return nullptr;
    *reinterpret_cast<std::uint64_t*>(base) = size;
    return base + kHeader;
}

void* take(int n)
{
    if (n <= 0) return nullptr;
    const std::size_t size = roundUp(static_cast<std::size_t>(n));
    if (size <= kClasses * kGrain) {
        const std::size_t c = size / kGrain;
        if (FreeBlock* b = cache.head[c]) {
            cache.head[c] = b->next;
            --cache.count[c];
            cache.bytes -= size;
            return b;
        }
    }
    return fromLibrary(size);
}

void giveBack(void* p)
{
    if (!p) return;
    const std::uint64_t size = sizeOf(p);
    if (size <= kClasses * kGrain && !cache.ended) {
        const std::size_t c = size / kGrain;
        if (cache.count[c] < kKeptPerClass && cache.bytes + size <= kKeptBytes) {
            if (!cache.started) startCache();
            auto* b = static_cast<FreeBlock*>(p);
            b->next = cache.head[c];
            cache.head[c] = b;
            ++cache.count[c];
            cache.bytes += size;
            return;
        }
    }
    std::free(static_cast<char*>(p) - kHeader);
}

int sizeOfBlock(void* p)
{
    return p ? static_cast<int>(sizeOf(p)) : 0;
}

void* resize(void* p, int n)
{
    if (!p) return take(n);
    if (n <= 0) {
        giveBack(p);
        return nullptr;
    }
    const std::size_t size = roundUp(static_cast<std::size_t>(n));
    const std::uint64_t old = sizeOf(p);
    if (size == old) return p;
    void* moved = take(n);
    if (!moved) return nullptr;
    std::memcpy(moved, p, static_cast<std::size_t>(old < size ? old : size));
    giveBack(p);
    return moved;
}

int roundUpInt(int n)
{
    return n <= 0 ? 0 : static_cast<int>(roundUp(static_cast<std::size_t>(n)));
}

int start(void*)
{
    return SQLITE_OK;
}

void stop(void*) {}

} // namespace

bool useEngineMemory()
{
    static const sqlite3_mem_methods methods{take,       giveBack, resize, sizeOfBlock,
                                             roundUpInt, start,    stop,   nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}

} // namespace kx::db::detail
