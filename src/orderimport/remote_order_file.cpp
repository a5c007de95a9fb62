/*
 * Holds both ends of the ".rmt" line format: the functions that read a line or a file name, and
 * the writer that creates such a file. A reader sorts a line with remoteLineKind and passes it to
 * remoteHeader or remoteDetail. A writer claims an unused name in its constructor, takes header
 * and detail lines, and needs finish() to add the "EOF" mark; one destroyed before that closes its
 * file without the mark. The marks "H", "D", "~" and "EOF" are shared by both ends and must change
 * together.
 */
#include "orderimport/remote_order_file.h"

#include "common/money.h"
#include "common/text.h"
#include "orderimport/imported_order.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::orderimport
{

namespace
{
bool isDigit(QChar c)
{
    // Compares with the ASCII digits only; QChar::isDigit would also accept digits of other
    // scripts.
    return c >= u'0' && c <= u'9';
}

// A whole number written as digits only, with an optional sign.
std::optional<std::int64_t> remoteWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // Empty text, "1.5" and a number beyond 64 bits all end here.
    if (!ok) return std::nullopt;
    return n;
}
} // namespace

std::optional<RemoteFileName> remoteFileName(const QString& fileName)
{
    // The length test comes first so that positions 6 and 7 exist. Whatever follows position 7 is
    // not looked at, which lets stamped names through: "001234.2.rmt" and a longer name with date
    // and time both give number 1234 and source 2.
    if (fileName.size() < 8 || fileName[6] != u'.' || !isDigit(fileName[7])) return std::nullopt;
    for (int i = 0; i < 6; ++i)
        if (!isDigit(fileName[i])) return std::nullopt;
    return RemoteFileName{fileName.left(6).toInt(), fileName[7].digitValue()};
}

QString remoteFileStem(std::int32_t number, int source)
{
    return common::zeroPadLeft(number, 6) + u'.' + QString::number(source);
}

// Anything that is not a header, an end mark or blank counts as a detail, even without a leading
// "D"; remoteDetail then decides whether it can be read.
RemoteLineKind remoteLineKind(const QString& line)
{
    if (line.startsWith(u'H')) return RemoteLineKind::Header;
    if (line.startsWith(QLatin1String("EOF"))) return RemoteLineKind::End;
    if (line.trimmed().isEmpty()) return RemoteLineKind::Blank;
    return RemoteLineKind::Detail;
}

std::optional<std::int32_t> RemoteHeader::customerNumber() const
{
    const QString t = customer.trimmed();
    // Six digits at most keep toInt within range, and a sign is refused: "000123" gives 123, "-12"
    // nothing.
    if (t.isEmpty() || t.size() > 6 || !common::isAllDigits(t)) return std::nullopt;
    return t.toInt();
}

QString RemoteHeader::reference() const
{
    // The prefix is matched in any case, but the source is returned as written: "Web12" stays
    // "Web12", "PHONE" gives an empty reference.
    return source.left(3).toUpper() == QLatin1String("WEB") ? source : QString();
}

QString RemoteHeader::orderMessage() const
{
    return common::stripApostrophes(common::commaToDot(message));
}

std::optional<RemoteHeader> remoteHeader(const QString& line)
{
    const qsizetype first = line.indexOf(u'~');
    if (first < 0) return std::nullopt;
    const qsizetype second = line.indexOf(u'~', first + 1);
    if (second < 0) return std::nullopt;
    // Character 0 is dropped unchecked, so the line should already be known as a header. Only the
    // first two "~" divide it: "H123~WEB7~Call ~ first" gives "123", "WEB7" and "Call ~ first".
    return RemoteHeader{line.mid(1, first - 1), line.mid(first + 1, second - first - 1), line.mid(second + 1)};
}

QStringList remoteDetailFields(const QString& line)
{
    QStringList fields;
    bool sawD = false;
    for (const QChar c : line) {
        // The first "D" and every "~" open a new field; text before the first of them is dropped.
        // Later "D"s are plain text, so "D12~5~D" gives "12", "5" and "D".
        if ((c == u'D' && !sawD) || c == u'~') {
            sawD = sawD || c == u'D';
            fields << QString();
        } else if (!fields.isEmpty()) {
            fields.last() += c;
        }
    }
    return fields;
}

RemoteDetailRead remoteDetail(const QString& line, const QString& file, int lineNumber)
{
    const QStringList f = remoteDetailFields(line);
    // Fields count from 1, and one past the end reads as empty, so a short line is treated like
    // one with empty fields at its end.
    const auto field = [&f](int n) { return n <= f.size() ? f[n - 1] : QString(); };
    RemoteDetailRead read;
    const auto item = remoteWholeNumber(field(1));
    if (!item) {
        read.problem = QStringLiteral("File %1, line %2: Item number missing or not a number: ")
                           .arg(file)
                           .arg(lineNumber) +
                       field(1);
        return read;
    }
    const auto refused = [&read](std::optional<QString> problem) {
        if (problem) read.problem = *problem;
        return problem.has_value();
    };
    // The tests stop at the first refusal, so the problem told is the leftmost one.
    if (refused(importQuantityRefusal(file, lineNumber, QStringLiteral("Quantity"), field(2))) ||
        refused(importPriceRefusal(file, lineNumber, QStringLiteral("Price"), field(4))))
        return read;
    const auto price = value::toNumber(field(4));
    // The codes read as 0 (pack 1) when they are no number; a number beyond its field is refused.
    const QString packText = field(7).isEmpty() ? QStringLiteral("1") : field(7);
    for (const auto& [name, text] : {std::pair{QStringLiteral("Override code"), field(6)},
                                     std::pair{QStringLiteral("Pack"), packText}})
        if (remoteWholeNumber(text) && refused(importLongRefusal(file, lineNumber, name, text))) return read;
    RemoteDetail d;
    d.item = *item;
    d.itemText = field(1);
    d.quantity = field(2);
    d.dChar = field(3) == QLatin1String(" ") ? QString() : field(3);
    d.myPrice = *price;
    d.remote_wsPrice = Currency::fromDouble(common::roundCents(*price));
    d.dChar2 = field(5);
    const auto code = remoteWholeNumber(field(6));
    d.remoteOverrideCode = code && *code >= INT32_MIN && *code <= INT32_MAX ? static_cast<std::int32_t>(*code) : 0;
    // For codes 0 and 1000 the pack, size and description keep their defaults even when the line
    // carries them, though a refused pack has already failed the line above.
    if (d.remoteOverrideCode != 0 && d.remoteOverrideCode != 1000) {
        const auto pack = remoteWholeNumber(packText);
        d.remotePack = pack && *pack >= 1 ? static_cast<std::int32_t>(*pack) : 1;
        d.remoteSize = field(8).trimmed();
        d.remoteDesc = field(9).trimmed();
    }
    read.detail = d;
    return read;
}

namespace
{
QString stampedName(const QString& stem, const QDateTime& stamp, std::optional<int> sequence)
{
    // Both forms give six digits: at 09:05 sequence 7 gives "090507", where without a sequence the
    // last two digits are the seconds.
    const QString time = sequence ? stamp.toString(QStringLiteral("hhmm")) +
                                        QStringLiteral("%1").arg(*sequence, 2, 10, QLatin1Char('0'))
                                  : stamp.toString(QStringLiteral("hhmmss"));
    return stem + u'.' + stamp.toString(QStringLiteral("yyyyMMdd")) + u'.' + time + QStringLiteral(".rmt");
}
} // namespace

RemoteOrderWriter::RemoteOrderWriter(const QString& folder, const QString& root, const QString& stem,
                                     const QDateTime& stamp, std::optional<int> sequence)
{
    const files::OpenFolder dir = files::OpenFolder::reach(folder, root);
    // A token batch numbers its files within the minute, so its taken names move on by minutes.
    const int step = sequence ? 60 : 1;
    QDateTime at = stamp;
    for (int attempt = 0; attempt < 100000; ++attempt, at = at.addSecs(step)) {
        const QString name = stampedName(stem, at, sequence);
        m_path = files::withSlash(folder) + name;
        // O_EXCL: a name held by anything, a link included, is taken and never followed.
        const QByteArray encoded = QFile::encodeName(name);
        const int fd = ::openat(dir.fd(), encoded.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, dir.newFileMode());
        if (fd < 0) {
            // Only a taken name leads to another try; with sequence 7, "090507" is followed by
            // "090607". Any other error ends the loop and throws with the name last tried.
            if (errno == EEXIST) continue;
            break;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            break;
        }
        const auto made = files::fileReadOf(dir, name);
        auto file = std::make_unique<QFile>();
        // The mode is set again because openat's is reduced by the umask. Device and inode show
        // that the name still leads to the file just created. The open stands last, since once it
        // succeeds the QFile owns the descriptor; until then it must be closed by hand.
        if (::fchmod(fd, dir.newFileMode()) != 0 || !made || made->device != quint64(st.st_dev) ||
            made->inode != quint64(st.st_ino) ||
            !file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            // The empty file made here goes again (only while its name still leads to it).
            files::removeNameOf(dir.fd(), encoded.constData(), st);
            ::close(fd);
            break;
        }
        m_made = *made;
        m_file = std::move(file);
        return;
    }
    throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + m_path);
}

RemoteOrderWriter::~RemoteOrderWriter()
{
    close();
}

void RemoteOrderWriter::line(const QString& text)
{
    if (!m_file) throw Error(err::PathFileAccess, QStringLiteral("File already closed: ") + m_path);
    const QByteArray bytes = files::toCp1252(text) + "\r\n";
    if (m_file->write(bytes) != bytes.size()) {
        const bool full = m_file->error() == QFileDevice::ResourceError;
        throw Error(full ? err::DiskFull : err::PathFileAccess,
                    (full ? QStringLiteral("Disk full: ") : QStringLiteral("Path/File access error: ")) +
                        m_path);
    }
}

void RemoteOrderWriter::header(const QString& customer, const QString& source, const QString& message)
{
    line(u'H' + customer + u'~' + source + u'~' + message);
}

// Writes what remoteDetailFields reads back: "123" and "5" become "D123~5". Fields go out as they
// are, so one containing "~" would come back as two.
void RemoteOrderWriter::detail(const QStringList& fields)
{
    line(u'D' + fields.join(u'~'));
}

void RemoteOrderWriter::finish()
{
    line(QStringLiteral("EOF"));
    // Lines may still sit in QFile's buffer, so a failed write can first show here; QFile::close
    // returns no result.
    if (!m_file->flush()) throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + m_path);
    close();
}

void RemoteOrderWriter::close()
{
    if (m_file) m_file->close();
    // The reset makes a second close harmless, as when the destructor follows finish(), and makes
    // any later line() throw.
    m_file.reset();
}

} // namespace kx::orderimport
