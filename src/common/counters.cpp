#include "common/counters.h"

#include "platform/convert.h"
#include "platform/files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::common {

namespace counterUse {
const CounterUse orderNumber{Counter::Order, 3, QStringLiteral("Error Assigning Order Number Retries="), false};
const CounterUse invoiceNumber{Counter::Invoice, 5, QStringLiteral("Error Assigning Invoice Number Retries="), false};
const CounterUse arNumber{Counter::AR, 3, QStringLiteral("Error Assigning AR Number Retries="), false};
const CounterUse arNumberAcctRec{Counter::AR, 3, QStringLiteral("Error Assigning AR Number Retries="), true};
const CounterUse poNumber{Counter::PO, 3, QStringLiteral("Error Assigning Order Number Retries="), false};
const CounterUse qbReference{Counter::QB, 3, QStringLiteral("Error Assigning Order Number Retries="), false};
} // namespace counterUse

QString counterFileName(Counter c)
{
    switch (c) {
    case Counter::Order: return QStringLiteral("LASTNUMBER_ORDER.INF");
    case Counter::Invoice: return QStringLiteral("LASTNUMBER_INVOICE.INF");
    case Counter::PO: return QStringLiteral("LASTNUMBER_PO.INF");
    case Counter::AR: return QStringLiteral("LASTNUMBER_AR.INF");
    case Counter::QB: return QStringLiteral("LASTNUMBER_QB.INF");
    }
    return {};
}

std::optional<QString> existingCountersFolder(const QString& dataFolder)
{
    // Every number drawn looks: the usual spelling costs one look, any other a reading of the names.
    const QDir base(dataFolder.isEmpty() ? QStringLiteral(".") : dataFolder);
    const QString usual = QStringLiteral("Counters");
    if (QFileInfo(base, usual).isDir()) return dataFolder + usual + QLatin1Char('/');
    QStringList spelt;
    files::forEachName(dataFolder, [&](QByteArrayView found) {
        if (found.size() == 8 && found.compare("counters", Qt::CaseInsensitive) == 0)
            spelt.push_back(QFile::decodeName(found.toByteArray()));
        return true;
    });
    // Of spellings that differ only in case, the first in the order of the names, as a listing gives.
    std::sort(spelt.begin(), spelt.end());
    for (const QString& name : spelt)
        if (QFileInfo(base, name).isDir())
            return dataFolder + name + QLatin1Char('/');
    return std::nullopt;
}

QString countersFolder(const QString& dataFolder)
{
    return existingCountersFolder(dataFolder).value_or(dataFolder + QStringLiteral("Counters/"));
}

QString counterPath(const QString& dataFolder, Counter c)
{
    const QString folder = countersFolder(dataFolder);
    return files::findFile(folder, counterFileName(c)).value_or(folder + counterFileName(c));
}

std::optional<QByteArray> counterRecord(std::int64_t number)
{
    const QByteArray digits = QByteArray::number(static_cast<qlonglong>(number));
    if (digits.size() > 7) return std::nullopt;
    return digits.leftJustified(7, ' ');
}

std::optional<std::int32_t> counterValue(const QByteArray& record)
{
    const QString text = QString::fromLatin1(record.left(7));
    if (!value::isNumeric(text)) return std::nullopt;
    try {
        const std::int32_t n = value::toLong(text);
        // The last number issued, 0 before the first: a counter below that would go on issuing
        // numbers below 1, so it is as damaged as one holding letters.
        if (n < 0) return std::nullopt;
        return n;
    } catch (const Error&) {
        return std::nullopt;
    }
}

CounterContent counterContent(const QByteArray& bytes)
{
    CounterContent c;
    qsizetype from = 0, to = bytes.size();
    while (from < to && bytes[from] == ' ') ++from;
    while (to > from && bytes[to - 1] == ' ') --to;
    c.text = bytes.mid(from, to - from);
    if (c.text.isEmpty()) {
        c.state = CounterState::Empty;
    } else if (c.text.size() > 7) {
        const bool number = value::isNumeric(QString::fromLatin1(c.text));
        c.state = number ? CounterState::OverLong : CounterState::Malformed;
    } else if (const auto n = counterValue(c.text)) {
        c.state = CounterState::Number;
        c.number = *n;
    } else {
        c.state = CounterState::Malformed;
    }
    return c;
}

Error counterProblem(const CounterContent& content, const QString& path)
{
    switch (content.state) {
    case CounterState::Missing:
        return Error(err::FileNotFoundBasic, QStringLiteral("The counter file %1 is missing.").arg(path));
    case CounterState::Empty:
        return Error(err::TypeMismatch, QStringLiteral("The counter file %1 is empty.").arg(path));
    case CounterState::OverLong:
        return Error(err::Overflow, QStringLiteral("The counter file %1 holds %2, longer than the 7 "
                                                   "characters a counter holds.")
                                        .arg(path, QString::fromLatin1(content.text)));
    case CounterState::Number:
    case CounterState::Malformed: break;
    }
    return Error(err::TypeMismatch, QStringLiteral("The counter file %1 does not hold a number.").arg(path));
}

namespace {

// A counter file lies in the counters folder of the data folder: the folder it is walked from, so
// that neither the counters folder nor the file is followed out of the data folder by a link.
QString dataFolderOf(const QString& counterFile)
{
    return QFileInfo(QFileInfo(counterFile).absolutePath()).absolutePath();
}

Error systemError(const QString& path)
{
    const int e = errno;
    if (e == ENOENT) return Error(err::PathNotFound, QStringLiteral("Path not found: %1").arg(path));
    if (e == ENOSPC) return Error(err::DiskFull, QStringLiteral("Disk full"));
    return Error(err::PathFileAccess,
                 QStringLiteral("Path/File access error: %1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(e))));
}

// The folder and the name of a counter file, as its path gives them: worked out again only for a path
// other than the last one given, as a run takes number after number of the same counter (and for a
// relative one, which the working folder completes).
struct CounterPlace {
    QString file;
    QString folder;
    QByteArray folderName; // the folder's path as the system takes it
    QString name;
};
const CounterPlace& placeOfCounter(const QString& counterFile)
{
    static thread_local CounterPlace place;
    if (place.file.isNull() || place.file != counterFile || QDir::isRelativePath(counterFile)) {
        const QFileInfo info(counterFile);
        place.folder = info.absolutePath();
        place.folderName = QFile::encodeName(place.folder);
        place.name = info.fileName();
        place.file = counterFile;
    }
    return place;
}

// The folder of a counter file, walked from the data folder once and held: a run that takes many
// numbers opens each file through the folder it holds, for as long as the folder's name still names
// that folder (looked at without following a link there). A missing folder is a missing file.
const files::OpenFolder& heldCountersFolder(const QString& counterFile, const CounterPlace& place)
{
    struct Held {
        QString path;
        std::optional<files::OpenFolder> folder;
    };
    static thread_local Held held;
    if (held.folder && held.path == place.folder) {
        struct stat named = {};
        struct stat open = {};
        if (::lstat(place.folderName.constData(), &named) == 0 && ::fstat(held.folder->fd(), &open) == 0 &&
            named.st_dev == open.st_dev && named.st_ino == open.st_ino)
            return *held.folder;
    }
    held.folder.reset();
    try {
        held.folder.emplace(files::OpenFolder::reach(place.folder, dataFolderOf(counterFile)));
    } catch (const Error& e) {
        if (e.number() == err::PathNotFound)
            throw Error(
                err::FileNotFoundBasic,
                QStringLiteral("%1: %2").arg(counterFile, QString::fromLocal8Bit(std::strerror(ENOENT))));
        throw;
    }
    held.path = place.folder;
    return *held.folder;
}

// The sole-use open of a counter file. Another workstation holds a counter for microseconds, so a
// held file is tried again for a moment before the open counts as failed; without that, a few busy
// workstations would put the retry box in front of their users all day. Only the counter window
// creates a missing file: anywhere else an empty file would just hide that the counter is lost.
files::ExclusiveLock openCounter(const QString& path, bool create, int patienceMs = 250)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        std::optional<files::ExclusiveLock> lock;
        try {
            const CounterPlace& place = placeOfCounter(path);
            lock = files::ExclusiveLock::tryLock(heldCountersFolder(path, place), place.name, create);
        } catch (const Error& e) {
            if (!create && e.number() == err::FileNotFoundBasic)
                throw counterProblem({CounterState::Missing, 0, {}}, path);
            throw;
        }
        if (lock) return std::move(*lock);
        if (waited.elapsed() >= patienceMs) throw Error(err::PermissionDenied, QStringLiteral("Permission denied"));
        ::usleep(1000);
    }
}

// The whole file, not just record 1: a number longer than the record must be seen, not cut. No
// counter is anywhere near this long, so a bigger file is judged by its beginning.
CounterContent readContent(int fd, const QString& path)
{
    char buf[64];
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    if (n < 0) throw systemError(path);
    return counterContent(QByteArray(buf, static_cast<int>(n)));
}

void writeRecord(int fd, const QByteArray& record, const QString& path)
{
    if (::pwrite(fd, record.constData(), record.size(), 0) != record.size()) throw systemError(path);
    if (::ftruncate(fd, record.size()) != 0 || ::fsync(fd) != 0) throw systemError(path);
}

} // namespace

std::optional<std::int32_t> takeNextNumber(const QString& dataFolder, Interaction& ui, const CounterUse& use)
{
    enum Step { Open, Read, Convert, Write, Close, Done };
    Step step = Open;
    int failures = 0;
    QString path;
    std::optional<files::ExclusiveLock> file;
    CounterContent content;
    QByteArray record;
    std::int32_t next = 0;
    while (step != Done) {
        try {
            switch (step) {
            case Open:
                // Looked up at every try: a file put back meanwhile may be spelt in another case.
                path = counterPath(dataFolder, use.counter);
                file.emplace(openCounter(path, false));
                step = Read;
                break;
            case Read: content = readContent(file->fd(), path); step = Convert; break;
            case Convert: {
                if (content.state != CounterState::Number) {
                    // The same bytes would fail again: let go of the file, so the counter window or the
                    // start-up check can repair it meanwhile, and read it afresh on Retry.
                    file.reset();
                    step = Open;
                    throw counterProblem(content, path);
                }
                const std::int32_t n = content.number;
                const auto newRecord = counterRecord(static_cast<std::int64_t>(n) + 1);
                if (!newRecord) {
                    // An eighth digit would be cut off and numbers would repeat: refuse instead.
                    file.reset();
                    ui.message(QStringLiteral("The counter file %1 holds %2, the highest number it can hold. "
                                              "No number was assigned.")
                                   .arg(counterFileName(use.counter))
                                   .arg(n),
                               QStringLiteral("Counter Limit Reached"), Buttons::Ok, Icon::Critical);
                    return std::nullopt;
                }
                next = n + 1;
                record = *newRecord;
                step = Write;
                break;
            }
            case Write: writeRecord(file->fd(), record, path); step = Close; break;
            case Close: file.reset(); step = Done; break;
            case Done: break;
            }
        } catch (const Error& e) {
            if (++failures <= use.silentFailures) continue;
            const QString prompt =
                use.numberInPrompt ? QStringLiteral("%1 %2").arg(e.number()).arg(e.description()) : e.description();
            if (ui.message(prompt, use.title + QString::number(failures), Buttons::RetryCancel) != Answer::Retry) {
                file.reset();
                return std::nullopt;
            }
        }
    }
    return next;
}

std::int32_t readCounter(const QString& dataFolder, Counter c)
{
    const QString path = counterPath(dataFolder, c);
    auto file = openCounter(path, false); // showing a counter never creates its file
    const CounterContent content = readContent(file.fd(), path);
    if (content.state != CounterState::Number) throw counterProblem(content, path);
    return content.number;
}

std::vector<CounterChangeResult> replaceCounters(const QString& dataFolder,
                                                 const std::vector<CounterChange>& changes)
{
    std::vector<CounterChangeResult> results(changes.size());
    std::vector<std::optional<files::ExclusiveLock>> files(changes.size());
    std::vector<QString> paths(changes.size());
    std::vector<QByteArray> records(changes.size());
    bool changedMeanwhile = false;
    // Every file is held until all are checked. The numbering routines take one file at a time, so
    // holding several never leaves two openers each waiting for the other.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const CounterChange& c = changes[i];
        try {
            const auto record = counterRecord(c.number);
            if (!record || c.number < 0)
                throw Error(err::Overflow,
                            QStringLiteral("%1 does not fit the counter record.").arg(c.number));
            records[i] = *record;
            paths[i] = counterPath(dataFolder, c.counter);
            // A file expected to hold a number that has gone missing is a change, not something to create.
            files[i].emplace(openCounter(paths[i], !c.expected));
            const CounterContent content = readContent(files[i]->fd(), paths[i]);
            if (content.state == CounterState::Number) results[i].held = content.number;
            if (results[i].held != c.expected) changedMeanwhile = true;
        } catch (const Error& e) {
            results[i].failure = e;
            files[i].reset();
        }
    }
    if (changedMeanwhile) return results;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (!files[i]) continue;
        try {
            writeRecord(files[i]->fd(), records[i], paths[i]);
            results[i].written = true;
        } catch (const Error& e) {
            results[i].failure = e;
        }
    }
    return results;
}

namespace {

// Writes a new counter file holding the record without ever replacing one: the record goes into a
// private file first, which is then linked in under the counter's name. False when a file of that
// name exists (another workstation may have created and advanced it meanwhile).
bool createSeeded(const QString& path, const QByteArray& record)
{
    const files::PlaceOf at = files::placeOf(path, dataFolderOf(path));
    const int folder = at.folder.fd();
    // Made new in the folder held open, following no link; linked in under the counter's name, which
    // neither follows nor replaces whatever holds that name, a link included.
    const QByteArray temp = QFile::encodeName(QStringLiteral(".%1.%2.new").arg(at.name).arg(::getpid()));
    const QByteArray name = QFile::encodeName(at.name);
    files::removeName(folder, temp.constData()); // one a killed seeding of this process number left
    const int fd =
        ::openat(folder, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(path));
    const bool written = ::write(fd, record.constData(), size_t(record.size())) == record.size() &&
                         ::fchmod(fd, at.folder.newFileMode()) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        files::removeName(folder, temp.constData());
        throw Error(err::DiskFull, QStringLiteral("Disk full"));
    }
    const int rc = ::linkat(folder, temp.constData(), folder, name.constData(), 0);
    const int e = errno;
    files::removeName(folder, temp.constData());
    if (rc != 0 && e != EEXIST)
        throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)")
                                             .arg(path, QString::fromLocal8Bit(std::strerror(e))));
    return rc == 0;
}

} // namespace

CounterContent inspectCounter(const QString& path)
{
    // Never waits: a named pipe at the name is refused, not read.
    const auto file = files::openToReadIfThere(path, dataFolderOf(path));
    if (!file) return {};
    return readContent(file->fd(), path);
}

bool seedCounterFile(const QString& path, std::int32_t seed)
{
    const auto record = counterRecord(seed);
    if (!record) throw Error(err::Overflow, QStringLiteral("%1 does not fit the counter record.").arg(seed));
    if (createSeeded(path, *record)) return true;
    auto file = openCounter(path, false);
    const CounterState now = readContent(file.fd(), path).state;
    if (now != CounterState::Empty && now != CounterState::Malformed) return false;
    writeRecord(file.fd(), *record, path);
    return true;
}

} // namespace kx::common
