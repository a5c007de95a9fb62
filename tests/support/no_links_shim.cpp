// Loaded into a program under test (LD_PRELOAD), it makes the data folder's file system one without
// hard links and without the rename that never replaces a file, as some network and foreign file
// systems are: for the work files of side databases only, so that everything else runs as it does.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
bool workFile(const char* path)
{
    return path && std::strstr(path, ".mdb.new");
}
} // namespace

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    if (workFile(from) && flags != 0) {
        errno = EINVAL;
        return -1;
    }
    using Real = int (*)(int, const char*, int, const char*, unsigned int);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "renameat2"));
    return real(fromDir, from, toDir, to, flags);
}

extern "C" int link(const char* from, const char* to)
{
    if (workFile(from)) {
        errno = EPERM;
        return -1;
    }
    using Real = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "link"));
    return real(from, to);
}
