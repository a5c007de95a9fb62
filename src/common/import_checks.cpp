#include "common/import_checks.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kx::common
{

namespace
{
QString shown(double value)
{
    return value::formatNumber(value, QStringLiteral("#,##0"));
}

QString placeText(const ImportPlace& at)
{
    if (!at.table.isEmpty())
        return QStringLiteral("%1, table %2, row %3").arg(at.file, at.table).arg(at.line);
    return QStringLiteral("%1, line %2").arg(at.file).arg(at.line);
}
} // namespace

QString lineQuantityTooLarge()
{
    return QStringLiteral("The quantity is too large: a line takes at most 99,999,999.");
}

QString linePriceTooLarge()
{
    return QStringLiteral("The price is too large: a line takes a price of at most 999,999.99.");
}

std::optional<QString> lineAmountRefusal(double quantity, double price)
{
    if (std::fabs(quantity * price) <= kLargestLineAmount) return std::nullopt;
    return QStringLiteral("The quantity %1 at the price %2 comes to more than an invoice can carry "
                          "(%3 at most): enter a smaller quantity or price.")
        .arg(value::formatNumber(quantity, quantity == std::floor(quantity) ? QStringLiteral("#,##0")
                                                                            : QStringLiteral("#,##0.00")),
             value::formatNumber(price, QStringLiteral("#,##0.00")),
             value::formatNumber(kLargestLineAmount, QStringLiteral("#,##0.00")));
}

std::optional<QString> lineLimitRefusal(double quantity, double price)
{
    if (std::fabs(quantity) > kLargestLineQuantity) return lineQuantityTooLarge();
    return lineAmountRefusal(quantity, price);
}

ImportField lineQuantityField(const QString& name)
{
    return {name, kLargestLineQuantity, false, true};
}

ImportField typedImportField(const QString& name, db::FieldType type)
{
    switch (type) {
    case db::FieldType::Byte:
        return {name, 255, true, false};
    case db::FieldType::Integer:
        return {name, std::numeric_limits<std::int16_t>::max(), true, true};
    case db::FieldType::Long:
    case db::FieldType::Counter:
        return {name, std::numeric_limits<std::int32_t>::max(), true, true};
    case db::FieldType::BigInt:
        return {name, 9.0e18, true, true};
    case db::FieldType::Currency:
        // A 64-bit count of ten-thousandths.
        return {name, 9.0e14, false, true};
    default:
        return {name, std::numeric_limits<double>::max(), false, true};
    }
}

bool importValueFits(const ImportField& field, double value)
{
    return std::isfinite(value) && (!field.whole || value == std::floor(value)) && value <= field.largest &&
           (field.negative ? value >= -field.largest : value >= 0);
}

std::optional<QString> importValueRefusal(const ImportPlace& at, const ImportField& field,
                                          const QString& written, double value)
{
    // Nearly every value of a file fits: the message is made only for one that does not.
    if (importValueFits(field, value)) return std::nullopt;
    const bool finite = std::isfinite(value);
    const bool whole = !field.whole || value == std::floor(value);
    const QString head = placeText(at) + QStringLiteral(", ") + field.name + QStringLiteral(" \"") +
                         written.trimmed() + QStringLiteral("\": ");
    if (!finite) return head + QStringLiteral("no number the field can hold.");
    if (!whole) return head + QStringLiteral("the field takes whole numbers.");
    if (field.largest >= std::numeric_limits<double>::max())
        return head + QStringLiteral("no number the field can hold.");
    if (!field.negative) return head + QStringLiteral("the field takes 0 to %1.").arg(shown(field.largest));
    return head + QStringLiteral("the field takes at most %1 either way.").arg(shown(field.largest));
}

std::optional<QString> importTextValueRefusal(const ImportPlace& at, const QString& field,
                                              const QString& written, int size)
{
    const bool nul = written.contains(QChar(u'\0'));
    if (!nul && (size <= 0 || written.size() <= size)) return std::nullopt;
    QString shownText = written;
    shownText.replace(QChar(u'\0'), QLatin1Char(' '));
    const QString head = placeText(at) + QStringLiteral(", ") + field + QStringLiteral(" \"") +
                         shownText.left(40) + (shownText.size() > 40 ? QStringLiteral("...") : QString()) +
                         QStringLiteral("\": ");
    if (nul) return head + QStringLiteral("the text holds a NUL character, so it is damaged.");
    return head + QStringLiteral("the field takes at most %1 characters.").arg(size);
}

bool hasUtf8Mark(const QByteArray& contents)
{
    return contents.startsWith("\xEF\xBB\xBF");
}

QByteArray withoutUtf8Mark(const QByteArray& contents)
{
    if (!hasUtf8Mark(contents)) return contents;
    // A writer counts a letter and its combining accent as the one character they make, and a character
    // beyond U+FFFF as one, where UTF-16 holds two units of each: the text is composed and a character
    // beyond U+FFFF (which the code page lacks anyway) is one "?", so every character has one column.
    QString text =
        QString::fromUtf8(QByteArrayView(contents).sliced(3)).normalized(QString::NormalizationForm_C);
    qsizetype to = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++to) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            text[to] = QLatin1Char('?');
            ++i;
        } else {
            text[to] = text[i];
        }
    }
    text.truncate(to);
    return files::toCp1252(text);
}

std::optional<QString> importTextRefusal(const QString& fileName, const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 0) return std::nullopt;
    // The line it stands on, counting CR LF, a lone CR and a lone LF as one line end each.
    qsizetype line = 1;
    for (qsizetype i = 0; i < nul; ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    return placeText({fileName, line}) +
           QStringLiteral(": the file holds a NUL character, so it is damaged. Nothing was imported.");
}

std::optional<QString> importLinkRefusal(const QString& path, const QString& dataFolder)
{
    const QFileInfo fi(path);
    const QString real = fi.canonicalFilePath();
    const QString named = QDir::cleanPath(fi.absoluteFilePath());
    if (real.isEmpty() ? !fi.isSymLink() : real == named) return std::nullopt; // no link on the way
    const auto within = [](const QString& p, const QString& folder) {
        return !p.isEmpty() && !folder.isEmpty() && (p == folder || p.startsWith(folder + QLatin1Char('/')));
    };
    const QString data = QFileInfo(dataFolder).canonicalFilePath();
    const QString dataNamed = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    if (within(real, data)) return std::nullopt;
    // Outside the data folder only the file's own link counts: the folders on the way are the site's.
    if (!within(named, dataNamed) && !within(named, data)) {
        if (!fi.isSymLink()) return std::nullopt;
        if (within(real, QFileInfo(fi.absolutePath()).canonicalFilePath())) return std::nullopt;
    }
    return QStringLiteral("File '%1' is a link to '%2', outside the data folder. Nothing was imported.")
        .arg(fi.fileName(), real.isEmpty() ? fi.symLinkTarget() : real);
}

namespace
{
QString notAFile(const QString& name, const QString& kind)
{
    return QStringLiteral("%1 is not a file: it is %2. Nothing was imported.").arg(name, kind);
}

bool liesBeneath(const QString& path, const QString& folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return !folder.isEmpty() && clean.startsWith(folder + QLatin1Char('/'));
}

// The open and the stat both fail so on a link to itself or round a loop of links.
QString loopRefusal(const QString& path)
{
    return notAFile(QFileInfo(path).fileName(), QStringLiteral("a link that leads nowhere"));
}

QString tooLarge(const QString& name, qint64 size, qint64 largest)
{
    return QStringLiteral("%1 is not a file to import: it holds %2 bytes, more than the %3 an import file "
                          "may hold. Nothing was imported.")
        .arg(name, shown(double(size)), shown(double(largest)));
}

// What a read through an import's one open says of a file that changed while it was read.
Error grewPast(const QString& path, qint64 largest)
{
    return Error(err::PathFileAccess,
                 QStringLiteral("%1 grew while it was read, past the %2 bytes an import file may hold. "
                                "Nothing was imported.")
                     .arg(QFileInfo(path).fileName(), shown(double(largest))));
}
Error shrank(const QString& path, qint64 began, qint64 got)
{
    return Error(err::PathFileAccess,
                 QStringLiteral("%1 shrank while it was read, from %2 bytes to %3: it is being written anew. "
                                "Nothing was imported.")
                     .arg(QFileInfo(path).fileName(), shown(double(began)), shown(double(got))));
}
Error accessFailure(const QString& path, int e)
{
    return Error(err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)")
                                          .arg(path, QString::fromLocal8Bit(std::strerror(e))));
}

std::optional<QString> kindRefusal(const QString& path, const struct stat& st, qint64 largest)
{
    const QString name = QFileInfo(path).fileName();
    if (!S_ISREG(st.st_mode)) {
        const QString kind = S_ISDIR(st.st_mode)                         ? QStringLiteral("a folder")
                             : S_ISFIFO(st.st_mode)                      ? QStringLiteral("a named pipe")
                             : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? QStringLiteral("a device")
                             : S_ISSOCK(st.st_mode)                      ? QStringLiteral("a socket")
                                                                         : QStringLiteral("no plain file");
        return notAFile(name, kind);
    }
    if (largest > 0 && st.st_size > largest) return tooLarge(name, st.st_size, largest);
    return std::nullopt;
}

std::function<void(const QString&)>& openedHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}
} // namespace

std::optional<QString> importFileRefusal(const QString& path, const QString& dataFolder, qint64 largest)
{
    if (auto refusal = importKindRefusal(path, largest)) return refusal;
    return importLinkRefusal(path, dataFolder);
}

std::optional<QString> importKindRefusal(const QString& path, qint64 largest)
{
    struct stat st;
    // stat follows a link: what counts is what the open would reach.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ELOOP) return loopRefusal(path);
        return std::nullopt;
    }
    return kindRefusal(path, st, largest);
}

void setImportOpenedHook(std::function<void(const QString& path)> hook)
{
    openedHook() = std::move(hook);
}

OpenedImport OpenedImport::open(const QString& path, const QString& dataFolder, qint64 largest)
{
    return OpenedImport(path, &dataFolder, largest, false);
}

OpenedImport OpenedImport::openToLock(const QString& path, const QString& dataFolder)
{
    return OpenedImport(path, &dataFolder, kLargestImportFile, true);
}

OpenedImport OpenedImport::openAnywhere(const QString& path, qint64 largest)
{
    return OpenedImport(path, nullptr, largest, false);
}

OpenedImport::OpenedImport(const QString& path, const QString* dataFolder, qint64 largest, bool toLock)
    : m_path(path), m_largest(largest)
{
    // The name first: what is no file at rest is refused without opening it (a device's open may act).
    if ((m_refusal = importKindRefusal(path, largest))) return;
    const QByteArray name = QFile::encodeName(path);
    if (!dataFolder) {
        openNamed(toLock);
        return;
    }
    // Opened relative to its folder held open, each part following no link but one that stays within
    // the data folder (or, for a folder elsewhere, within that folder), never waiting on a named pipe:
    // what the checks look at is what was opened, whatever is put under the name meanwhile.
    std::optional<files::ReadFile> file;
    bool linkedIn = false; // a link of a folder elsewhere, leading into the data folder
    try {
        file = files::openToReadIfThere(path, *dataFolder);
        // A file of a folder elsewhere may be a link into the data folder: that one is walked from
        // the data folder as its own files are.
    } catch (const Error& e) {
        if (e.number() == err::BadFileName) {
            struct stat st;
            const bool loop = ::stat(name.constData(), &st) != 0 && errno == ELOOP;
            const QString base = QDir::cleanPath(QFileInfo(*dataFolder).absoluteFilePath());
            const QString target = QFileInfo(path).symLinkTarget();
            if (!loop && !target.isEmpty() && !liesBeneath(path, base) && liesBeneath(target, base)) {
                try {
                    file = files::openToReadIfThere(target, *dataFolder);
                    linkedIn = file.has_value();
                } catch (const Error&) {
                }
            }
            if (!file) {
                m_refusal = loop ? loopRefusal(path) : importLinkRefusal(path, *dataFolder);
                if (!m_refusal)
                    m_refusal =
                        QStringLiteral("File '%1' is a link that leads out of its folder. Nothing was "
                                       "imported.")
                            .arg(QFileInfo(path).fileName());
                return;
            }
        } else if (e.number() == err::PathFileAccess) {
            struct stat st;
            if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
                m_refusal = kindRefusal(path, st, largest);
            else if (::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode))
                m_error = EACCES; // a regular file this account may not read
            else
                m_refusal = notAFile(QFileInfo(path).fileName(), QStringLiteral("no plain file"));
            return;
        } else if (e.number() == err::PathNotFound) {
            m_error = ENOENT;
            return;
        } else {
            m_error = EACCES;
            return;
        }
    }
    if (!file) {
        m_error = ENOENT;
        return;
    }
    // For writing too, only to lock: the file opened is the one just checked, reopened through its
    // own descriptor.
    int fd = -1;
    if (toLock) {
        fd = ::open(QFile::encodeName(file->descriptorPath()).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            m_error = errno;
            return;
        }
    } else {
        fd = ::fcntl(file->fd(), F_DUPFD_CLOEXEC, 0);
    }
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || (m_refusal = kindRefusal(path, st, largest))) {
        if (!m_refusal) m_refusal = notAFile(QFileInfo(path).fileName(), QStringLiteral("no plain file"));
        if (fd >= 0) ::close(fd);
        return;
    }
    m_fd = fd;
    m_size = st.st_size;
    // The name handed over is the link itself when one was followed into the data folder.
    m_read = linkedIn ? files::fileReadAsNamed(path, fd) : file->identity();
    if (openedHook()) openedHook()(path);
}

void OpenedImport::openNamed(bool toLock)
{
    // A file the user named: links are the user's own choice, only what they lead to counts.
    const QByteArray name = QFile::encodeName(m_path);
    // Without O_NONBLOCK a named pipe put over the name since would hold the open until a writer came.
    const int fd = ::open(name.constData(), (toLock ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        struct stat st;
        if (m_error == ELOOP)
            m_refusal = loopRefusal(m_path);
        else if (::stat(name.constData(), &st) == 0) // a socket, or a folder opened to write
            m_refusal = kindRefusal(m_path, st, m_largest);
        if (m_refusal) m_error = 0;
        return;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || (m_refusal = kindRefusal(m_path, st, m_largest))) {
        if (!m_refusal) m_refusal = notAFile(QFileInfo(m_path).fileName(), QStringLiteral("no plain file"));
        ::close(fd);
        return;
    }
    // A regular file: its reads wait for the disk as any file's do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_size = st.st_size;
    m_read = files::fileReadAsNamed(m_path, fd);
    if (openedHook()) openedHook()(m_path);
}

OpenedImport::OpenedImport(OpenedImport&& o) noexcept
    : m_path(std::move(o.m_path)), m_fd(std::exchange(o.m_fd, -1)), m_largest(o.m_largest), m_size(o.m_size),
      m_error(o.m_error), m_refusal(std::move(o.m_refusal)), m_read(std::move(o.m_read))
{
}

OpenedImport& OpenedImport::operator=(OpenedImport&& o) noexcept
{
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_path = std::move(o.m_path);
        m_fd = std::exchange(o.m_fd, -1);
        m_largest = o.m_largest;
        m_size = o.m_size;
        m_error = o.m_error;
        m_refusal = std::move(o.m_refusal);
        m_read = std::move(o.m_read);
    }
    return *this;
}

OpenedImport::~OpenedImport()
{
    if (m_fd >= 0) ::close(m_fd);
}

namespace
{
// Reads an import through its one open from the start, never more than one byte past the bound (that
// byte tells a file grown past it): `room(got, most)` says where the next bytes go and how many may,
// `took(at, n)` is handed each block read. A file that ends short of `began` was cut while it was read
// (another program writing it anew): what was read is no whole file.
template <typename Room, typename Took>
void readThrough(int fd, const QString& path, qint64 largest, qint64 began, Room room, Took took)
{
    const qint64 limit = largest > 0 ? largest + 1 : std::numeric_limits<qint64>::max();
    qint64 got = 0;
    while (got < limit) {
        const auto [at, most] = room(got, limit - got);
        const ssize_t n = ::pread(fd, at, std::size_t(most), off_t(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw accessFailure(path, errno);
        }
        if (n == 0) break;
        took(at, qint64(n));
        got += n;
    }
    if (largest > 0 && got > largest) throw grewPast(path, largest);
    if (got < began) throw shrank(path, began, got);
}
} // namespace

QByteArray OpenedImport::readAll() const
{
    if (m_fd < 0) throw accessFailure(m_path, EBADF);
    struct stat st;
    if (::fstat(m_fd, &st) != 0) throw accessFailure(m_path, errno);
    if (m_largest > 0 && st.st_size > m_largest)
        throw Error(err::PathFileAccess, tooLarge(QFileInfo(m_path).fileName(), st.st_size, m_largest));
    // A file cut since the open is as short of what was opened as one cut while it is read. The buffer
    // has the size the file has now and grows only as more bytes arrive.
    QByteArray bytes;
    bytes.resize(qsizetype(st.st_size));
    qint64 size = 0;
    readThrough(
        m_fd, m_path, m_largest, std::max<qint64>(m_size, st.st_size),
        [&](qint64 got, qint64 most) {
            if (got == bytes.size()) bytes.resize(qsizetype(got + std::min<qint64>(most, 64 * 1024)));
            return std::pair{bytes.data() + got, bytes.size() - got};
        },
        [&](const char*, qint64 n) { size += n; });
    bytes.truncate(qsizetype(size));
    return bytes;
}

void OpenedImport::copyTo(const QString& target) const
{
    if (m_fd < 0) throw accessFailure(m_path, EBADF);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Error(err::PathFileAccess,
                    QStringLiteral("Path/File access error: %1 (%2)").arg(target, out.errorString()));
    try {
        struct stat st;
        if (::fstat(m_fd, &st) != 0) throw accessFailure(m_path, errno);
        // Grown past the bound since the open: refused as readAll refuses it, before a byte is copied.
        if (m_largest > 0 && st.st_size > m_largest)
            throw Error(err::PathFileAccess, tooLarge(QFileInfo(m_path).fileName(), st.st_size, m_largest));
        const qint64 began = std::max<qint64>(m_size, st.st_size);
        QByteArray block(1 << 20, Qt::Uninitialized);
        readThrough(
            m_fd, m_path, m_largest, began,
            [&](qint64, qint64 most) {
                return std::pair{block.data(), std::min<qint64>(most, block.size())};
            },
            [&](const char* at, qint64 n) {
                if (out.write(at, n) != n)
                    throw Error(err::DiskFull, QStringLiteral("Disk full: %1").arg(target));
            });
        if (!out.flush()) throw Error(err::DiskFull, QStringLiteral("Disk full: %1").arg(target));
    } catch (...) {
        out.remove();
        throw;
    }
}

bool OpenedImport::tryLock() const
{
    return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

QString importRecordRefusal(const ImportPlace& at, const QString& why)
{
    return placeText(at) + QStringLiteral(": ") + why +
           QStringLiteral(" The file is damaged. Nothing was imported.");
}

QString importEndMarkRefusal(const QString& fileName, const QString& endMark)
{
    return QStringLiteral("%1 ends without its end mark \"%2\": the file is cut short. Nothing was imported.")
        .arg(fileName, endMark);
}

QString importNothingText(const QString& fileName)
{
    return QStringLiteral("%1 holds nothing to import. Nothing was imported.").arg(fileName);
}

namespace
{
QString fixedRefusal(const ImportPlace& at, const QString& what, const QString& why)
{
    return placeText(at) + QStringLiteral(", ") + what + QStringLiteral(": ") + why +
           QStringLiteral(" The file is damaged. Nothing was imported.");
}

QString columnsText(const FixedField& f)
{
    return f.width == 1 ? QStringLiteral("column %1").arg(f.start)
                        : QStringLiteral("columns %1 to %2").arg(f.start).arg(f.end());
}

QString quoted(const QString& text)
{
    return QStringLiteral("\"") + text.left(40) + (text.size() > 40 ? QStringLiteral("...") : QString()) +
           QStringLiteral("\"");
}
} // namespace

QString fixedText(const QString& line, const FixedField& field)
{
    return line.mid(field.start - 1, field.width);
}

std::optional<QString> fixedRecordRefusal(const ImportPlace& at, const QString& line, const FixedRecord& record)
{
    const qsizetype size = line.size();
    // The field the line ends in: a line of no fixed length may end before a field, never inside one.
    for (const FixedField& f : record.fields) {
        const bool cut = record.length > 0 ? size < f.end() && f.end() <= record.length
                                           : size >= f.start && size < f.end();
        if (cut)
            return fixedRefusal(at, f.name,
                                QStringLiteral("the line ends at column %1, before the end of the field's %2.")
                                    .arg(size)
                                    .arg(columnsText(f)));
    }
    if (record.length > 0 && size < record.length)
        return fixedRefusal(at, QStringLiteral("the line"),
                            QStringLiteral("it ends at column %1; its record is %2 columns long.")
                                .arg(size)
                                .arg(record.length));
    for (const FixedField& gap : record.blanks) {
        const QString text = fixedText(line, gap);
        if (!text.trimmed().isEmpty())
            return fixedRefusal(at, QStringLiteral("%1 %2").arg(columnsText(gap), quoted(text.trimmed())),
                                QStringLiteral("the layout leaves these columns blank, so the line is "
                                               "shifted or another file's."));
    }
    if (record.length > 0 && !record.textAfter) {
        const QString after = line.mid(record.length);
        // The last field's text going on without a blank: one value written wider than its columns.
        if (!record.fields.empty() && record.fields.back().end() == record.length && !after.isEmpty() &&
            !after.front().isSpace() && !line[record.length - 1].isSpace()) {
            const FixedField& f = record.fields.back();
            const qsizetype blank = after.indexOf(QLatin1Char(' '));
            const QString written = fixedText(line, f).trimmed() + (blank < 0 ? after : after.left(blank));
            return fixedRefusal(at, QStringLiteral("%1 %2").arg(f.name, quoted(written)),
                                QStringLiteral("the value runs on past the field's %1.").arg(columnsText(f)));
        }
        if (!after.trimmed().isEmpty()) {
            const QString last = record.fields.empty() ? QStringLiteral("the record") : record.fields.back().name;
            return fixedRefusal(at, QStringLiteral("text after %1 %2").arg(last, quoted(after.trimmed())),
                                QStringLiteral("the record ends at column %1, so the line is shifted or a "
                                               "number runs on past its columns.")
                                    .arg(record.length));
        }
    }
    return std::nullopt;
}

bool isPlainNumber(const QString& trimmed, bool whole)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    return (whole ? integer : decimal).match(trimmed).hasMatch();
}

std::optional<QString> fixedNumberRefusal(const ImportPlace& at, const QString& line, const FixedField& field,
                                          bool whole, bool blankAllowed)
{
    const QString text = fixedText(line, field), trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (blankAllowed) return std::nullopt;
        return fixedRefusal(at, field.name, QStringLiteral("the field's %1 are blank.").arg(columnsText(field)));
    }
    if (isPlainNumber(trimmed, whole)) return std::nullopt;
    return fixedRefusal(at, QStringLiteral("%1 %2").arg(field.name, quoted(trimmed)),
                        whole ? QStringLiteral("the field's %1 hold no whole number.").arg(columnsText(field))
                              : QStringLiteral("the field's %1 hold no number.").arg(columnsText(field)));
}

} // namespace kx::common
