/*
 * Hands out order, invoice, PO, AR and QB numbers from small counter files that workstations
 * share, and creates missing files at start-up. Each file holds one seven-byte record, which
 * counterRecord builds and counterValue parses. takeNextNumber keeps an exclusive lock from its
 * read to its write, so two workstations cannot draw the same number; readCounter and writeCounter
 * use the same lock for a single access. counterCheck900 seeds a missing file from the highest
 * number in the tables and never replaces one that exists.
 */
#include "app/counters.h"

#include "common/convert.h"
#include "platform/files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kx::app {

namespace counterUse {
// The number is how many failures are retried silently, the text starts the retry box's title, and
// the flag puts the error number into its prompt. With 3, the first three failures pass unseen and
// the fourth opens a box titled "... Retries=4".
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
    // Reached only for a value outside the enumeration.
    return {};
}

namespace {
// Compares names without regard to case, so "COUNTERS" or "counters" is found on a case-sensitive
// file system too. The name is returned as it is spelled on disk, with a closing slash; dataFolder
// must already end in one.
std::optional<QString> existingCountersFolder(const QString& dataFolder)
{
    // An empty dataFolder means the current directory. Only the listing needs the "."; the
    // returned path stays relative, such as "Counters/".
    const QDir dir(dataFolder.isEmpty() ? QStringLiteral(".") : dataFolder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.compare(QLatin1String("counters"), Qt::CaseInsensitive) == 0) return dataFolder + name + QLatin1Char('/');
    return std::nullopt;
}
} // namespace

// Only names the folder: when none exists the result is the path where it would be, and nothing is
// created.
QString countersFolder(const QString& dataFolder)
{
    return existingCountersFolder(dataFolder).value_or(dataFolder + QStringLiteral("Counters/"));
}

QString counterPath(const QString& dataFolder, Counter c)
{
    const QString folder = countersFolder(dataFolder);
    return files::findFile(folder, counterFileName(c)).value_or(folder + counterFileName(c));
}

// Left-aligned and padded with spaces to seven bytes: 42 becomes "42" and five spaces. 9999999
// still fits, while 10000000 gives nullopt. A minus sign takes up one of the seven places. The
// parameter is 64 bits wide so that a caller can add 1 to any 32-bit value without overflow.
std::optional<QByteArray> counterRecord(std::int64_t number)
{
    const QByteArray digits = QByteArray::number(static_cast<qlonglong>(number));
    if (digits.size() > 7) return std::nullopt;
    return digits.leftJustified(7, ' ');
}

// Both text that is not numeric and a number that toLong rejects come back as nullopt, so callers
// have one case to test.
std::optional<std::int32_t> counterValue(const QByteArray& record)
{
    const QString text = QString::fromLatin1(record.left(7));
    if (!common::isNumeric(text)) return std::nullopt;
    try {
        return common::toLong(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

namespace {

Error systemError(const QString& path)
{
    // Read before anything else, because building the message can change errno. For the same
    // reason this must be called straight after the system call that failed.
    const int e = errno;
    if (e == ENOENT) return Error(err::PathNotFound, QStringLiteral("Path not found: %1").arg(path));
    if (e == ENOSPC) return Error(err::DiskFull, QStringLiteral("Disk full"));
    return Error(err::PathFileAccess,
                 QStringLiteral("Path/File access error: %1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(e))));
}

// The sole-use open of a counter file. Another workstation holds a counter for microseconds, so a
// held file is tried again for a moment before the open counts as failed; without that, a few busy
// workstations would put the retry box in front of their users all day.
files::ExclusiveLock openCounter(const QString& path, int patienceMs = 250, bool create = true)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (auto lock = files::ExclusiveLock::tryLock(path, create)) return std::move(*lock);
        // Tested after the attempt, so the file is tried at least once whatever the patience. Each
        // timeout counts as one failure in takeNextNumber: with three silent failures a file that
        // stays held is tried four times for 250 ms, about a second, before the user is asked.
        if (waited.elapsed() >= patienceMs) throw Error(err::PermissionDenied, QStringLiteral("Permission denied"));
        ::usleep(1000);
    }
}

QByteArray readRecord(int fd, const QString& path)
{
    char buf[7];
    // Reads at offset 0 whatever the file position is. A file shorter than seven bytes gives a
    // shorter array, and an empty one gives an empty array; neither is an error here.
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    if (n < 0) throw systemError(path);
    return QByteArray(buf, static_cast<int>(n));
}

void writeRecord(int fd, const QByteArray& record, const QString& path)
{
    if (::pwrite(fd, record.constData(), record.size(), 0) != record.size()) throw systemError(path);
    // The cut comes after the write, so the file is not empty in between, and it removes what a
    // longer old content left behind the record. The sync runs while the caller still holds the
    // lock, so the record is flushed before the next workstation can read it.
    if (::ftruncate(fd, record.size()) != 0 || ::fsync(fd) != 0) throw systemError(path);
}

} // namespace

// Works as a small state machine. A step advances only when it succeeds, so after an error the
// loop repeats the step that failed and not those before it. Returns nullopt, with no number
// assigned, when the counter is full or the user cancels.
std::optional<std::int32_t> takeNextNumber(const QString& dataFolder, Interaction& ui, const CounterUse& use)
{
    const QString path = counterPath(dataFolder, use.counter);
    enum Step { Open, Read, Convert, Write, Close, Done };
    Step step = Open;
    int failures = 0;
    // Lives outside the loop because the lock has to last from Open through Write. Releasing it
    // between Read and Write would let another workstation read the same number.
    std::optional<files::ExclusiveLock> file;
    QByteArray record;
    std::int32_t next = 0;
    while (step != Done) {
        try {
            switch (step) {
            case Open: file.emplace(openCounter(path)); step = Read; break;
            case Read: record = readRecord(file->fd(), path); step = Convert; break;
            case Convert: {
                const auto n = counterValue(record);
                // Thrown rather than returned, so that unreadable content goes through the same
                // counting and prompting as a file error.
                if (!n) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
                // A file holding 41 gets the record for 42, and 42 is returned: the file always
                // names the last number handed out. With 9999999 the sum has eight digits and
                // there is no record for it.
                const auto newRecord = counterRecord(static_cast<std::int64_t>(*n) + 1);
                if (!newRecord) {
                    // An eighth digit would be cut off and numbers would repeat: refuse instead.
                    file.reset();
                    // The lock was released just above, so other workstations are not kept waiting
                    // while this box is open.
                    ui.message(QStringLiteral("The counter file %1 holds %2, the highest number it can hold. "
                                              "No number was assigned.")
                                   .arg(counterFileName(use.counter))
                                   .arg(*n),
                               QStringLiteral("Counter Limit Reached"), Buttons::Ok, Icon::Critical);
                    return std::nullopt;
                }
                next = *n + 1;
                record = *newRecord;
                step = Write;
                break;
            }
            case Write: writeRecord(file->fd(), record, path); step = Close; break;
            case Close: file.reset(); step = Done; break;
            case Done: break;
            }
        } catch (const Error& e) {
            // The count covers all steps together and is not reset by Retry. Once the silent
            // failures are used up, every further failure asks the user again.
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

// Takes the lock as well, so it cannot see a record that another workstation is halfway through
// writing. There is no retry box: a file held for longer than 250 ms reaches the caller as an
// Error, and content that is not a number gives nullopt.
std::optional<std::int32_t> readCounter(const QString& dataFolder, Counter c)
{
    const QString path = counterPath(dataFolder, c);
    auto file = openCounter(path, 250, false); // showing a counter never creates its file
    return counterValue(readRecord(file.fd(), path));
}

void writeCounter(const QString& dataFolder, Counter c, std::int32_t number)
{
    const auto record = counterRecord(number);
    // Negative numbers need their own test because a short one such as -5 would fit into seven
    // bytes. The check comes before the open, so a refused number leaves the file untouched.
    if (!record || number < 0)
        throw Error(err::Overflow, QStringLiteral("%1 does not fit the counter record.").arg(number));
    const QString path = counterPath(dataFolder, c);
    auto file = openCounter(path);
    writeRecord(file.fd(), *record, path);
}

namespace {

// The list must end with a null pointer, which is what stops the loop. A null result, as Max gives
// for an empty table, counts as 0; results of null, 310 and 305 give 310.
std::int32_t highest(db::Database& db, const char* const* queries)
{
    std::int32_t high = 0;
    bool first = true;
    for (const char* const* q = queries; *q; ++q) {
        const QVariant v = db.scalar(QString::fromLatin1(*q));
        const std::int32_t n = v.isNull() ? 0 : common::toLong(v);
        if (first || n > high) high = n;
        first = false;
    }
    return high;
}

// Writes a new counter file holding the seed without ever replacing one: the record goes into a
// private file first, which is then linked in under the counter's name. A file that another
// workstation created meanwhile (and may have advanced) stays as it is.
void createSeeded(const QString& folder, Counter c, std::int32_t seed)
{
    const QString target = folder + counterFileName(c);
    // The process id keeps two processes on one workstation from sharing the private file. It lies
    // in the counters folder itself because a hard link cannot cross file systems.
    const QString temp = folder + QStringLiteral(".%1.%2.new").arg(counterFileName(c)).arg(::getpid());
    {
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(temp));
        const QByteArray record = *counterRecord(seed);
        // The flush pushes Qt's buffer out to the file, so a full disk shows up here and not after
        // the counter's name has been linked to a short record.
        if (f.write(record) != record.size() || !f.flush()) {
            f.remove();
            throw Error(err::DiskFull, QStringLiteral("Disk full"));
        }
    }
    // link fails with EEXIST when the name is taken, and does the test and the creation in one
    // step. A rename would replace the other workstation's file.
    const int rc = ::link(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData());
    // Saved before the removal below, which can change errno.
    const int e = errno;
    QFile::remove(temp);
    // EEXIST counts as success: another workstation has created the counter, and its number
    // stands.
    if (rc != 0 && e != EEXIST)
        throw Error(err::PathFileAccess,
                    QStringLiteral("Path/File access error: %1 (%2)").arg(target, QString::fromLocal8Bit(std::strerror(e))));
}

// The closing nullptr is required by highest(). Tables of deleted and invoiced orders are included
// so that numbers no longer in Order_Header are still counted as used.
const char* const kOrderQueries[] = {
    "SELECT Max(Order_Number) AS HighNum FROM Order_Header", "SELECT Max(Order_Number) AS HighNum FROM Order_Deletes",
    "SELECT Max(Invoice_Order_Number) AS HighNum FROM Invoices",
    "SELECT Max(Order_Number) AS HighNum FROM Invoices_Changed",
    "SELECT Max(Invoice_Order_Number) AS HighNum FROM Invoices_Updated", nullptr};
const char* const kInvoiceQueries[] = {"SELECT Max(Invoice_Number) AS HighNum FROM Invoices",
                                       "SELECT Max(Invoice_Number) AS HighNum FROM Invoices_Updated",
                                       "SELECT Max(Invoice_Number) AS HighNum FROM Invoices_Changed", nullptr};
const char* const kPoQueries[] = {"SELECT Max(PO_Number) AS HighNum FROM PO_Header",
                                  "SELECT Max(PO_Number) AS HighNum FROM PO_Header_Updated", nullptr};
const char* const kArQueries[] = {"SELECT Max(P_Number) AS HighNum FROM AR_LOG",
                                  "SELECT Max(P_Number) AS HighNum FROM AR_Updated",
                                  "SELECT Max(P_Number) AS HighNum FROM Cust_Receivables", nullptr};
const char* const kQbQueries[] = {"SELECT Max(QB_Reference) AS HighNum FROM QB_Invoices", nullptr};

} // namespace

void counterCheck900(Session& session, MenuState& menu)
{
    Interaction& ui = session.interaction();
    const QString& dataFolder = session.settings.dataFolder;
    std::unique_ptr<db::Database> work;
    int created = 0;
    try {
        QString folder;
        if (auto existing = existingCountersFolder(dataFolder)) {
            folder = *existing;
        } else {
            folder = dataFolder + QStringLiteral("Counters/");
            // mkpath also succeeds when the folder already exists, so another workstation creating
            // it at the same moment does no harm.
            if (!QDir().mkpath(folder))
                throw Error(err::PathNotFound, QStringLiteral("Path not found: %1").arg(folder));
        }
        try {
            work = db::Database::open(session.settings.mainDbPath);
        } catch (const Error& e) {
            // Only reported, because the database is needed just for missing files. If one of the
            // first four is missing, the loop below throws.
            ui.message(e.description(), QStringLiteral("Open Patch Database"), Buttons::Ok);
        }
        const struct {
            Counter counter;
            const char* caption;
            const char* const* queries;
        } kinds[] = {{Counter::Order, "Setting Order Counter ...", kOrderQueries},
                     {Counter::Invoice, "Setting Invoice Counter ...", kInvoiceQueries},
                     {Counter::PO, "Setting PO Counter ...", kPoQueries},
                     {Counter::AR, "Setting AR Counter ...", kArQueries}};
        auto showPanel = [&](const char* caption, int at) {
            menu.captions.insert(QStringLiteral("Label11"), QString::fromLatin1(caption));
            menu.show(QStringLiteral("Frame4"), true);
            ui.progress(QString::fromLatin1(caption), at, 5);
        };
        int at = 0;
        for (const auto& k : kinds) {
            ++at;
            // Only the file's presence is tested; its content is not read.
            if (files::fileExists(folder, counterFileName(k.counter))) continue;
            // Counted ahead of the work, which is fine because an error returns before the closing
            // message reads the count.
            ++created;
            showPanel(k.caption, at);
            if (!work) throw Error(err::DbFileNotFound, QStringLiteral("Object variable not set: no database"));
            createSeeded(folder, k.counter, highest(*work, k.queries));
        }
        // Handled apart from the loop because its numbers come from qb_bills.mdb, which may be
        // absent. The seed is then 0, and the first number drawn is 1.
        if (!files::fileExists(folder, counterFileName(Counter::QB))) {
            ++created;
            std::int32_t seed = 0;
            if (const auto qb = files::findFile(dataFolder, QStringLiteral("qb_bills.mdb"))) {
                showPanel("Setting QB Counter ...", 5);
                auto qbDb = db::Database::open(*qb);
                seed = highest(*qbDb, kQbQueries);
            }
            createSeeded(folder, Counter::QB, seed);
        }
    } catch (const Error& e) {
        work.reset();
        ui.progressDone();
        ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok);
        return;
    }
    work.reset();
    ui.progressDone();
    if (created != 0) ui.message(QStringLiteral("New Counter File(s) Created"), QStringLiteral("Counters"), Buttons::Ok);
}

} // namespace kx::app
