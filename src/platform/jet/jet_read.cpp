#include "platform/jet/jet_read.h"

#include "platform/jet/jet_date.h"

#include "platform/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::jet
{

namespace
{

// A helper that sends nothing for this long is taken to hang on a damaged file (the tests shorten it
// with KX_JET_READ_QUIET_MS).
int quietLimitMs()
{
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("KX_JET_READ_QUIET_MS", &ok);
    return ok && set > 0 ? set : 20000;
}
// The helper's address space: enough for libmdb on any sound file, a wall against a damaged
// length that would have it allocate without end.
constexpr rlim_t kMemoryLimit = rlim_t{2} << 30;

Error notJet(const QString& path)
{
    return Error(err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

Error notFound(const QString& path)
{
    return Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
}

Error damaged(const QString& path, const QString& why)
{
    return Error(err::NotADatabase,
                 QStringLiteral("The database '%1' is damaged and cannot be read (%2).").arg(path, why));
}

// What tells one state of the file from another: every read runs a helper of its own, so a file
// replaced or rewritten between the reading of its tables and of their rows (a supplier's new
// catalogue copied in) would have rows typed by another file's columns.
std::optional<File::Stamp> stampOf(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return File::Stamp{static_cast<qint64>(st.st_dev), static_cast<qint64>(st.st_ino),
                       static_cast<qint64>(st.st_size),
                       static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void checkUnchanged(const QString& path, int fd, const File::Stamp& was)
{
    // The file read is the one opened; its name must still lead to it, or the catalogue read before
    // is another file's than the one the name now holds.
    struct stat named {
    };
    if (::stat(QFile::encodeName(path).constData(), &named) != 0) throw notFound(path);
    auto now = stampOf(fd);
    if (now && (qint64(named.st_dev) != now->device || qint64(named.st_ino) != now->inode)) now->inode = -1;
    if (!now) throw notFound(path);
    if (!(*now == was))
        throw Error(err::NotADatabase,
                    QStringLiteral("The database '%1' was changed while it was being read; open it again "
                                   "once it is complete.")
                        .arg(path));
}

struct Header {
    bool jet = false;
    unsigned version = 0;
};

Header readHeader(int fd)
{
    char head[0x20];
    if (::pread(fd, head, sizeof head, 0) != ssize_t(sizeof head) || head[0] != 0) return {};
    const QByteArray magic(head + 4, 15);
    if (magic != "Standard Jet DB" && magic != "Standard ACE DB") return {};
    return {true, static_cast<unsigned char>(head[0x14])};
}

Header readHeader(const QString& path)
{
    // Never a pipe or a device, nor a link out of the file's folder: opened as a regular file only.
    try {
        const auto file = files::openToReadIfThereAsNamed(path);
        return file ? readHeader(file->fd()) : Header{};
    } catch (const Error&) {
        return {};
    }
}

// The file opened for its reading (a link out of its folder refused with 52, a pipe or anything but a
// regular file told as no Jet file), and the checks before any helper runs; the version it states.
std::shared_ptr<const files::ReadFile> openJet(const QString& path)
{
    std::optional<files::ReadFile> file;
    try {
        file = files::openToReadIfThereAsNamed(path);
    } catch (const Error& e) {
        if (e.number() == err::PathFileAccess && e.description().contains(QLatin1String("is not a file")))
            throw notJet(path);
        if (e.number() == err::PathNotFound) throw notFound(path);
        throw;
    }
    if (!file) throw notFound(path);
    return std::make_shared<const files::ReadFile>(std::move(*file));
}

Version checkFile(const QString& path, const files::ReadFile& file)
{
    const Header h = readHeader(file.fd());
    if (!h.jet) throw notJet(path);
    if (h.version > 6)
        throw Error(err::NotADatabase,
                    QStringLiteral("The database '%1' is of a version that cannot be read.").arg(path));
    const qint64 page = h.version == 0 ? 2048 : 4096;
    if (file.size() < 3 * page || file.size() % page != 0)
        throw damaged(path, QStringLiteral("it is cut off"));
    return h.version == 0 ? Version::Jet3 : h.version == 1 ? Version::Jet4 : Version::Ace;
}

// The helper beside the program; the tests put a misbehaving one in its place with KX_JET_READ_HELPER.
QString helperProgram()
{
    const QString stand = qEnvironmentVariable("KX_JET_READ_HELPER");
    if (!stand.isEmpty()) return stand;
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString beside = QFileInfo(self).absolutePath() + QLatin1Char('/') + readerProgramName();
    if (!QFileInfo(beside).isExecutable())
        throw Error(err::FileNotFoundBasic,
                    QStringLiteral("The Jet file reader '%1' is missing beside the program.").arg(beside));
    return beside;
}

// The helper's stream, read as it comes.
class Stream {
public:
    void append(const QByteArray& more) { m_data.append(more); }
    // Drops what has been parsed.
    void compact()
    {
        if (m_pos > (1 << 20) || m_pos == m_data.size()) {
            m_data.remove(0, m_pos);
            m_pos = 0;
        }
    }
    bool has(qsizetype n) const { return m_data.size() - m_pos >= n; }
    // A parse from a mark; undone when the record is not whole yet.
    qsizetype mark() const { return m_pos; }
    void reset(qsizetype to) { m_pos = to; }
    bool u8(unsigned& v)
    {
        if (!has(1)) return false;
        v = static_cast<unsigned char>(m_data[m_pos++]);
        return true;
    }
    bool u16(unsigned& v)
    {
        if (!has(2)) return false;
        v = byte(0) | byte(1) << 8;
        m_pos += 2;
        return true;
    }
    bool u32(quint32& v)
    {
        if (!has(4)) return false;
        v = byte(0) | byte(1) << 8 | byte(2) << 16 | quint32(byte(3)) << 24;
        m_pos += 4;
        return true;
    }
    bool raw(qsizetype n, QByteArray& out)
    {
        if (!has(n)) return false;
        out = m_data.mid(m_pos, n);
        m_pos += n;
        return true;
    }
    bool bytes(QByteArray& out)
    {
        const qsizetype start = m_pos;
        quint32 n = 0;
        if (!u32(n)) return false;
        if (!has(n)) {
            m_pos = start;
            return false;
        }
        out = m_data.mid(m_pos, n);
        m_pos += n;
        return true;
    }

private:
    unsigned byte(int i) const { return static_cast<unsigned char>(m_data[m_pos + i]); }
    QByteArray m_data;
    qsizetype m_pos = 0;
};

// The helper's own failure is the last line it wrote; libmdb's warnings before it (one a row on a
// damaged page) say nothing to a user and could fill a message box. Only a tail is kept.
void keepTail(QByteArray& errors, const QByteArray& more)
{
    errors += more;
    if (errors.size() > 8000) errors = errors.right(4000);
}
QString lastLine(const QByteArray& errors)
{
    const QList<QByteArray> lines = errors.trimmed().split('\n');
    return QString::fromUtf8(lines.isEmpty() ? QByteArray() : lines.back().trimmed());
}

// Runs the helper; parse takes whole records from the stream and answers false to stop early.
// Throws the helper's failure, a crash or a hang as damage of the file.
void runHelper(const QString& path, int fd, const QStringList& arguments,
               const std::function<bool(Stream&)>& parse)
{
    QProcess helper;
    helper.setProgram(helperProgram());
    helper.setArguments(arguments);
    helper.setWorkingDirectory(QDir::rootPath());
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setChildProcessModifier([fd] {
        // The file opened here is the helper's to read, through its descriptor.
        ::fcntl(fd, F_SETFD, 0);
        // No core file from a crash, no file written at all, and a bound on memory.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        setrlimit(RLIMIT_FSIZE, &none);
        const rlimit memory{kMemoryLimit, kMemoryLimit};
        setrlimit(RLIMIT_AS, &memory);
    });
    helper.start(QIODevice::ReadOnly);
    if (!helper.waitForStarted())
        throw Error(err::PathFileAccess,
                    QStringLiteral("The Jet file reader cannot be started: %1").arg(helper.errorString()));
    Stream stream;
    bool done = false, stopped = false;
    QByteArray errors;
    const auto stop = [&] {
        helper.kill();
        helper.waitForFinished(-1);
    };
    try {
        while (!done) {
            if (helper.bytesAvailable() == 0 && !helper.waitForReadyRead(quietLimitMs())) {
                if (helper.state() == QProcess::Running) {
                    stop();
                    throw damaged(path, QStringLiteral("reading it does not come to an end"));
                }
                break;
            }
            stream.append(helper.readAllStandardOutput());
            keepTail(errors, helper.readAllStandardError());
            if (!parse(stream)) {
                stopped = true;
                break;
            }
            stream.compact();
            done = helper.state() == QProcess::NotRunning && helper.bytesAvailable() == 0;
        }
    } catch (...) {
        if (helper.state() != QProcess::NotRunning) stop();
        throw;
    }
    if (stopped) {
        stop();
        return;
    }
    helper.waitForFinished(-1);
    stream.append(helper.readAllStandardOutput());
    keepTail(errors, helper.readAllStandardError());
    const bool whole = parse(stream) == false; // the end mark was read
    if (helper.exitStatus() != QProcess::NormalExit)
        throw damaged(path, QStringLiteral("its reader stopped on it"));
    if (helper.exitCode() != 0 || !whole) {
        const QString why = lastLine(errors);
        throw damaged(path, why.isEmpty() ? QStringLiteral("its reader gave up on it") : why);
    }
}

// The helper on the file as it was found at its opening: refused when it has gone or changed since,
// before or after the run, or when the run failed because of that. The helper gets the absolute path:
// it runs in the root folder.
void runOnFile(const QString& path, const files::ReadFile& opened, const File::Stamp& stamp,
               QStringList arguments, const std::function<bool(Stream&)>& parse)
{
    // The helper reads the file this process opened (through its folder, no link out of it followed),
    // by the descriptor it inherits: whatever is put under the name meanwhile is not what it reads.
    arguments[1] = opened.descriptorPath();
    checkUnchanged(path, opened.fd(), stamp);
    try {
        runHelper(path, opened.fd(), arguments, parse);
    } catch (const Error&) {
        checkUnchanged(path, opened.fd(), stamp);
        throw;
    }
    checkUnchanged(path, opened.fd(), stamp);
}

Type typeOf(unsigned jetType)
{
    switch (jetType) {
    case 0x01: return Type::YesNo;
    case 0x02: return Type::Byte;
    case 0x03: return Type::Integer;
    case 0x04: return Type::Long;
    case 0x05: return Type::Currency;
    case 0x06: return Type::Single;
    case 0x07: return Type::Double;
    case 0x08: return Type::DateTime;
    case 0x09: return Type::Binary;
    case 0x0a: return Type::Text;
    case 0x0b: return Type::Ole;
    case 0x0c: return Type::Memo;
    case 0x0f: return Type::ReplicationId;
    case 0x10: return Type::Numeric;
    default: return Type::Other;
    }
}

// Money as libmdb writes it out ("-12.3400"): exact, as a count of ten-thousandths.
std::optional<Currency> exactMoney(const QByteArray& text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (negative) ++i;
    std::int64_t whole = 0, fraction = 0;
    int places = 0, digits = 0;
    for (; i < text.size() && text[i] != '.'; ++i, ++digits) {
        if (text[i] < '0' || text[i] > '9' || whole > (INT64_MAX - 9) / 10000 / 10) return std::nullopt;
        whole = whole * 10 + (text[i] - '0');
    }
    if (i < text.size()) ++i;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        if (places < 4) {
            fraction = fraction * 10 + (text[i] - '0');
            ++places;
        }
    }
    if (digits == 0 && places == 0) return std::nullopt;
    for (; places < 4; ++places) fraction *= 10;
    const std::int64_t raw = whole * Currency::Scale + fraction;
    return Currency::fromRaw(negative ? -raw : raw);
}

// A replication ID's sixteen bytes in the usual form: the first three groups little-endian as
// the file keeps them, the last two as their bytes come.
QString guidText(const QByteArray& b)
{
    const auto u = [&](int i) { return static_cast<uint>(static_cast<uchar>(b[i])); };
    const QUuid id(u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24, static_cast<ushort>(u(4) | u(5) << 8),
                   static_cast<ushort>(u(6) | u(7) << 8), static_cast<uchar>(u(8)), static_cast<uchar>(u(9)),
                   static_cast<uchar>(u(10)), static_cast<uchar>(u(11)), static_cast<uchar>(u(12)),
                   static_cast<uchar>(u(13)), static_cast<uchar>(u(14)), static_cast<uchar>(u(15)));
    return id.toString(QUuid::WithBraces).toUpper();
}

// The value's own bytes as the file keeps them (tag 2).
QVariant fromBytes(const Column& c, const QByteArray& data)
{
    if (c.type == Type::DateTime && data.size() == 8) {
        double days = 0;
        std::memcpy(&days, data.constData(), 8);
        const auto when = dateTimeOfDays(days);
        return when ? QVariant(*when) : QVariant();
    }
    if (c.type == Type::ReplicationId && data.size() == 16) return QVariant(guidText(data));
    if (c.type == Type::DateTime || c.type == Type::ReplicationId) return QVariant();
    return QVariant(data.isNull() ? QByteArray("") : data); // an empty value is no Null
}

// A text's UTF-16 units, little-endian (tag 4): kept as they are, a lone surrogate too.
QString fromUnits(const QByteArray& data)
{
    QString text(data.size() / 2, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        *out++ = QChar(static_cast<char16_t>(static_cast<uchar>(data[i]) | static_cast<uchar>(data[i + 1]) << 8));
    return text;
}

QVariant typed(const Column& c, unsigned tag, const QByteArray& data)
{
    if (tag == 0) return c.type == Type::YesNo ? QVariant(false) : QVariant();
    if (tag == 2) return fromBytes(c, data);
    if (tag == 4) return QVariant(fromUnits(data));
    if (tag == 3) {
        double v = 0;
        std::memcpy(&v, data.constData(), sizeof v);
        return QVariant(v);
    }
    bool ok = true;
    switch (c.type) {
    case Type::YesNo: return QVariant(data != "0");
    case Type::Byte:
    case Type::Integer:
    case Type::Long: {
        const int v = data.toInt(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case Type::Currency: {
        const auto money = exactMoney(data);
        return money ? QVariant::fromValue(*money) : QVariant();
    }
    case Type::Single:
    case Type::Double: {
        const double v = data.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    default: return QVariant(QString::fromUtf8(data));
    }
}

} // namespace

QString readerProgramName()
{
    return QStringLiteral("kx-jet-read");
}

bool isJetFile(const QString& path)
{
    return readHeader(path).jet;
}

std::optional<Currency> currencyValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Currency>()) return value.value<Currency>();
    return std::nullopt;
}

int columnIndex(const Table& table, const QString& name)
{
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        if (table.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

File File::open(const QString& path)
{
    File file;
    file.m_path = path;
    file.m_opened = openJet(path);
    const auto stamp = stampOf(file.m_opened->fd());
    file.m_version = checkFile(path, *file.m_opened);
    if (!stamp) throw notFound(path);
    file.m_stamp = *stamp;
    runOnFile(path, *file.m_opened, file.m_stamp, {QStringLiteral("tables"), path}, [&](Stream& s) {
        for (;;) {
            const qsizetype at = s.mark();
            unsigned kind = 0;
            if (!s.u8(kind)) return true;
            if (kind == 'E') return false;
            if (kind != 'T') throw damaged(path, QStringLiteral("its reader sent nonsense"));
            Table t;
            QByteArray name;
            unsigned count = 0;
            bool whole = s.bytes(name) && s.u16(count);
            for (unsigned c = 0; whole && c < count; ++c) {
                QByteArray columnName;
                unsigned type = 0;
                quint32 size = 0;
                whole = s.bytes(columnName) && s.u8(type) && s.u32(size);
                Column col{QString::fromUtf8(columnName), typeOf(type), static_cast<int>(type),
                           static_cast<int>(size)};
                // Jet 4 keeps text in two bytes a character.
                if (col.type == Type::Text && file.m_version != Version::Jet3) col.size /= 2;
                t.columns.push_back(col);
            }
            quint32 rowCount = 0;
            whole = whole && s.u32(rowCount);
            if (!whole) {
                s.reset(at);
                return true;
            }
            t.name = QString::fromUtf8(name);
            t.rowCount = rowCount;
            file.m_tables.push_back(std::move(t));
        }
    });
    return file;
}

QStringList File::tableNames() const
{
    QStringList names;
    for (const Table& t : m_tables)
        names << t.name;
    return names;
}

const Table& File::table(const QString& name) const
{
    for (const Table& t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
    throw Error(err::TableMissing,
                QStringLiteral("The database '%1' has no table '%2'.").arg(m_path, name));
}

void File::readRows(const QString& tableName, const std::function<bool(const Row&)>& each,
                    const std::vector<int>& chosen) const
{
    const Table& t = table(tableName);
    std::vector<const Column*> columns;
    QStringList arguments{QStringLiteral("rows"), m_path, t.name};
    for (const int i : chosen) {
        if (i < 0 || i >= static_cast<int>(t.columns.size()))
            throw Error(err::SubscriptOutOfRange, QStringLiteral("Table '%1' of '%2' has no column %3.")
                                                      .arg(t.name, m_path)
                                                      .arg(i));
        columns.push_back(&t.columns[static_cast<std::size_t>(i)]);
        arguments << QString::number(i);
    }
    if (chosen.empty())
        for (const Column& c : t.columns) columns.push_back(&c);
    const std::size_t n = columns.size();
    bool ended = false;
    runOnFile(m_path, *m_opened, m_stamp, arguments, [&](Stream& s) {
        if (ended) return false;
        for (;;) {
            const qsizetype at = s.mark();
            unsigned kind = 0;
            if (!s.u8(kind)) return true;
            if (kind == 'E') {
                ended = true;
                return false;
            }
            if (kind != 'R') throw damaged(m_path, QStringLiteral("its reader sent nonsense"));
            Row row;
            row.reserve(static_cast<qsizetype>(n));
            bool whole = true;
            for (std::size_t c = 0; whole && c < n; ++c) {
                unsigned tag = 0;
                QByteArray data;
                if (!s.u8(tag)) {
                    whole = false;
                } else if (tag == 3) {
                    whole = s.raw(8, data);
                } else if (tag != 0) {
                    whole = s.bytes(data);
                }
                if (whole) row.push_back(typed(*columns[c], tag, data));
            }
            if (!whole) {
                s.reset(at);
                return true;
            }
            if (!each(row)) {
                ended = true;
                return false;
            }
        }
    });
}

std::vector<Row> File::rows(const QString& table, const std::function<bool(const Row&)>& keep,
                            const std::function<bool(const Row&, const Row&)>& less) const
{
    std::vector<Row> out;
    readRows(table, [&](const Row& r) {
        if (!keep || keep(r)) out.push_back(r);
        return true;
    });
    if (less) std::stable_sort(out.begin(), out.end(), less);
    return out;
}

} // namespace kx::jet
