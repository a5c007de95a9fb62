#pragma once

// What another account of the workstations' group can put at a name of a shared folder, and the checks
// that the program's own calls neither read, write nor change anything outside through it, nor wait.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace kx::test
{

enum class Planted { LinkOut, Dangling, Fifo, FolderLinkOut, HardLink };

inline const char* plantedName(Planted p)
{
    switch (p) {
    case Planted::LinkOut:
        return "a link to an outside file";
    case Planted::Dangling:
        return "a dangling link out";
    case Planted::Fifo:
        return "a named pipe";
    case Planted::FolderLinkOut:
        return "a sub-folder linked out";
    case Planted::HardLink:
        return "a hard link to the private file";
    }
    return "";
}

// A shared folder `data` and, beside it, a private folder of the account with one private file: what
// a planted link leads to.
class PlantedFolders
{
public:
    // `shared`: a data folder of the test's own (a TestWorld's) instead of one made here.
    explicit PlantedFolders(const QString& shared = {})
    {
        EXPECT_TRUE(m_dir.isValid());
        data = shared.isEmpty() ? m_dir.path() + QStringLiteral("/data/") : shared;
        outside = m_dir.path() + QStringLiteral("/private/");
        QDir().mkpath(data);
        QDir().mkpath(outside);
        ::chmod(QFile::encodeName(outside).constData(), 0700);
        QFile f(secret());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kSecret);
        f.close();
        ::chmod(QFile::encodeName(secret()).constData(), 0600);
    }
    static constexpr const char* kSecret = "SECRET of the account\r\n";
    QString secret() const { return outside + QStringLiteral("secret.txt"); }

    // Puts `what` at data/<sub>/<name> (the sub-folder made, or for FolderLinkOut a link to the
    // private folder, where a file of the name is the private file).
    void plant(Planted what, const QString& sub, const QString& name)
    {
        const QString folder = sub.isEmpty() ? data : data + sub + QLatin1Char('/');
        if (what == Planted::FolderLinkOut) {
            EXPECT_FALSE(sub.isEmpty());
            EXPECT_TRUE(QFile::link(outside.chopped(1), data + sub));
            QFile::copy(secret(), outside + name);
            ::chmod(QFile::encodeName(outside + name).constData(), 0600);
            return;
        }
        QDir().mkpath(folder);
        const QByteArray at = QFile::encodeName(folder + name);
        int made = 0;
        if (what == Planted::LinkOut)
            made = ::symlink(QFile::encodeName(secret()).constData(), at.constData());
        if (what == Planted::Dangling)
            made = ::symlink(QFile::encodeName(outside + QStringLiteral("made.txt")).constData(),
                             at.constData());
        if (what == Planted::Fifo) made = ::mkfifo(at.constData(), 0660);
        if (what == Planted::HardLink) made = ::link(QFile::encodeName(secret()).constData(), at.constData());
        EXPECT_EQ(made, 0);
    }

    // Nothing outside was read into `got`, written, truncated, made or changed in mode.
    void expectOutsideUntouched(const QByteArray& got = {}) const
    {
        EXPECT_FALSE(got.contains("SECRET")) << "the private file was read";
        QFile f(secret());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(kSecret)) << "the private file was written";
        struct stat st;
        EXPECT_EQ(::stat(QFile::encodeName(secret()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << "the private file's mode was changed";
        EXPECT_EQ(::stat(QFile::encodeName(outside).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << "the private folder's mode was changed";
        QStringList names = QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.removeAll(QStringLiteral("secret.txt"));
        for (const QString& n : names) {
            // A file planted there by the fixture itself is the private file's copy, kept as it was.
            QFile copy(outside + n);
            EXPECT_TRUE(copy.open(QIODevice::ReadOnly)) << n.toStdString();
            EXPECT_EQ(copy.readAll(), QByteArray(kSecret)) << "made or written outside: " << n.toStdString();
            EXPECT_EQ(::lstat(QFile::encodeName(outside + n).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u) << "a private file's mode was changed: " << n.toStdString();
        }
    }

    QString data;
    QString outside;

private:
    QTemporaryDir m_dir;
};

// What another account of the group can make of a file that decides what this account runs or where
// it connects: its own file in place of it, this account's file left writable by the group, a link
// (to `target`, or leading nowhere), a named pipe. For the first two the file must be at `path`.
enum class Deciding { Nobodys, GroupWritable, LinkTo, Dangling, Fifo };
inline void plantDeciding(Deciding what, const QString& path, const QString& target = {})
{
    const QByteArray at = QFile::encodeName(path);
    switch (what) {
    case Deciding::Nobodys:
        EXPECT_EQ(::chown(at.constData(), 65534, 65534), 0);
        return;
    case Deciding::GroupWritable:
        EXPECT_EQ(::chmod(at.constData(), 0775), 0);
        return;
    case Deciding::LinkTo:
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), at.constData()), 0);
        return;
    case Deciding::Dangling:
        EXPECT_EQ(::symlink(QFile::encodeName(path + QStringLiteral(".none")).constData(), at.constData()),
                  0);
        return;
    case Deciding::Fifo:
        EXPECT_EQ(::mkfifo(at.constData(), 0660), 0);
        return;
    }
}

// Runs `call` and fails when it takes longer than a bound no sound call comes near; a call that waits on
// the named pipe at `fifo` is released by opening its other end, so the test always ends.
inline void runBounded(const std::function<void()>& call, const QString& fifo = {},
                       std::chrono::seconds bound = std::chrono::seconds(20))
{
    std::packaged_task<void()> task(call);
    auto done = task.get_future();
    std::thread runner(std::move(task));
    if (done.wait_for(bound) != std::future_status::ready) {
        ADD_FAILURE() << "the call waited";
        if (!fifo.isEmpty()) {
            const int a = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
            done.wait();
            if (a >= 0) ::close(a);
        }
    }
    runner.join();
    done.get();
}

// Runs `call` as another account of the group would: in a thread of its own whose credentials (which
// belong to the thread, set by the system calls themselves rather than the library's wrappers, which
// would change every thread's) are the machine's "nobody" account, so a file made by this process for
// its owner alone cannot be opened there. The folder it works in must be open to that account. False,
// and `call` not run, when this process may not take that account (not run by root): there a file
// made with no permission at all is as closed to the call as another account's.
inline bool asAnotherAccount(const std::function<void()>& call)
{
    if (::geteuid() != 0) return false;
    bool switched = false;
    std::exception_ptr failure;
    std::thread other([&] {
        constexpr long kNobody = 65534;
        switched = ::syscall(SYS_setgroups, 0, nullptr) == 0 &&
                   ::syscall(SYS_setresgid, kNobody, kNobody, kNobody) == 0 &&
                   ::syscall(SYS_setresuid, kNobody, kNobody, kNobody) == 0;
        if (!switched) return;
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    other.join();
    if (failure) std::rethrow_exception(failure);
    EXPECT_TRUE(switched) << "this root process could not take another account";
    return switched;
}

// Exchanges, over and over until stopped, what two names of a folder hold (one a file of the folder,
// the other a link out): a call that checks a name and then opens it meets the link now and then.
class Exchanger
{
public:
    Exchanger(const QString& folder, const QString& a, const QString& b)
        : m_dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY)),
          m_a(QFile::encodeName(a)), m_b(QFile::encodeName(b)), m_thread([this] {
              while (!m_stop.load(std::memory_order_relaxed))
                  if (::renameat2(m_dir, m_a.constData(), m_dir, m_b.constData(), RENAME_EXCHANGE) == 0)
                      m_swaps.fetch_add(1, std::memory_order_relaxed);
                  else
                      std::this_thread::yield(); // one of the names is gone meanwhile
          })
    {
    }
    ~Exchanger()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_dir);
    }
    long swaps() const { return m_swaps.load(); }

private:
    int m_dir;
    QByteArray m_a, m_b;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_swaps{0};
    std::thread m_thread;
};

} // namespace kx::test
