#include "platform/files_names.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::files {

QString withSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

bool isNamePart(const QString& text)
{
    // A name of dots alone is the folder itself or its parent; blanks around it are trimmed where a
    // group becomes a folder.
    const QString bare = text.trimmed();
    return bare != QLatin1String(".") && bare != QLatin1String("..") && !text.contains(QLatin1Char('/')) &&
           !text.contains(QLatin1Char('\\')) && !text.contains(QChar(u'\0'));
}

std::optional<QString> namePartRefusal(const QString& what, const QString& text)
{
    if (isNamePart(text)) return std::nullopt;
    return QStringLiteral("The %1 \"%2\" may not be . or .. nor hold /, \\ or a NUL character: it becomes "
                          "part of a file's name, which must stay in its folder.")
        .arg(what, QString(text).replace(QChar(u'\0'), QLatin1Char('?')));
}

namespace
{
QStringList partsOf(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}
} // namespace

QString resolvedPath(const QString& path)
{
    // The system's own walk: each part looked at as it is reached, a link's target read in its place.
    QStringList pending = partsOf(QFileInfo(path).absoluteFilePath());
    QString done;      // resolved so far, "" being the root
    bool gone = false; // a part is missing: what follows is kept as written
    int links = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            done.truncate(std::max<qsizetype>(done.lastIndexOf(QLatin1Char('/')), 0));
            continue;
        }
        const QString next = done + QLatin1Char('/') + part;
        struct stat st;
        if (gone || ::lstat(QFile::encodeName(next).constData(), &st) != 0) {
            gone = true;
            done = next;
            continue;
        }
        if (!S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        // The system gives up after 40 links; so does this walk.
        if (++links > 40) return {};
        QByteArray target(std::max<qsizetype>(st.st_size, 255) + 1, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(next).constData(), target.data(), target.size());
        if (n <= 0 || n >= target.size()) return {};
        const QString to = QFile::decodeName(target.left(n));
        if (to.startsWith(QLatin1Char('/'))) done.clear();
        pending = partsOf(to) + pending;
    }
    return done.isEmpty() ? QStringLiteral("/") : done;
}

bool liesInside(const QString& folder, const QString& path)
{
    const QString base = resolvedPath(QDir(folder).absolutePath());
    const QString target = resolvedPath(QFileInfo(path).absoluteFilePath());
    if (base.isEmpty() || target.isEmpty()) return false;
    return target == base || target.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/'));
}

QString pathInFolder(const QString& folder, const QString& name, LinkAtName link)
{
    const QString path = withSlash(folder) + name;
    const QString shown = QString(name).replace(QChar(u'\0'), QLatin1Char('?'));
    if (!isNamePart(name))
        throw Error(err::BadFileName,
                    QStringLiteral("Bad file name: \"%1\" is . or .. or holds /, \\ or a NUL character, "
                                   "which would lead it out of the folder %2.")
                        .arg(shown, folder));
    // A name part names a file of the folder itself: only a link there could lead elsewhere.
    if (link == LinkAtName::Followed && !liesInside(folder, path)) {
        const QString to = resolvedPath(path);
        throw Error(err::BadFileName, QStringLiteral("Bad file name: \"%1\" leads out of the folder %2 (%3).")
                                          .arg(shown, folder,
                                               to.isEmpty() ? QStringLiteral("through a loop of links")
                                                            : QStringLiteral("to ") + to));
    }
    return path;
}

namespace {
bool isNormalFile(const QFileInfo& fi) { return fi.isFile() && !fi.isHidden() && !fi.fileName().startsWith('.'); }
} // namespace

bool forEachName(const QString& folder, const std::function<bool(QByteArrayView name)>& take)
{
    DIR* listing = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!listing) return false;
    while (const dirent* entry = ::readdir(listing)) {
        const char* found = entry->d_name;
        if (std::strcmp(found, ".") == 0 || std::strcmp(found, "..") == 0) continue;
        if (!take(QByteArrayView(found, qsizetype(std::strlen(found))))) break;
    }
    ::closedir(listing);
    return true;
}

std::optional<QString> findFile(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return std::nullopt;
    const QString base = folder.isEmpty() ? QStringLiteral(".") : folder;
    // The exact name first: the common case costs one stat.
    const QFileInfo exact(QDir(base), name);
    if (isNormalFile(exact)) return exact.filePath();
    const QDir dir(base);
    if (!dir.exists()) return std::nullopt;
    // Hidden files are left out, as in a listing of files.
    const QByteArray wanted = QFile::encodeName(name);
    std::optional<QString> match;
    forEachName(base, [&](QByteArrayView found) {
        if (found.startsWith('.')) return true;
        // Names of plain ASCII letters match only at the same length.
        if (found.size() != wanted.size() &&
            std::all_of(found.begin(), found.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return true;
        const QString candidate = QFile::decodeName(found.toByteArray());
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) return true;
        // Of names that differ only in case, the first in the order of the names.
        const QFileInfo fi(dir, candidate);
        if (isNormalFile(fi) && (!match || fi.filePath() < *match)) match = fi.filePath();
        return true;
    });
    return match;
}

namespace
{
bool plainAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

FolderNames::FolderNames(const QString& folder) : m_folder(folder.isEmpty() ? QStringLiteral(".") : folder)
{
    if (!QDir(m_folder).exists()) return;
    files::forEachName(m_folder, [this](QByteArrayView found) {
        m_bytes.append(found);
        m_names.push_back({m_bytes.size(), plainAscii(found)});
        return true;
    });
}

QByteArrayView FolderNames::nameAt(std::size_t i) const
{
    const qsizetype start = i == 0 ? 0 : m_names[i - 1].end;
    return QByteArrayView(m_bytes.constData() + start, m_names[i].end - start);
}

void FolderNames::forEachName(const std::function<bool(QByteArrayView name)>& take) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (!take(nameAt(i))) break;
}

std::optional<QString> FolderNames::findFile(const QString& name) const
{
    // As findFile does, over the names read.
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return std::nullopt;
    const QDir dir(m_folder);
    const QFileInfo exact(dir, name);
    if (isNormalFile(exact)) return exact.filePath();
    const QByteArray wanted = QFile::encodeName(name);
    const bool asciiWanted = plainAscii(wanted);
    std::optional<QString> match;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const QByteArrayView found = nameAt(i);
        // Hidden files are left out; names of plain ASCII letters match only at the same length, and
        // against a plain ASCII name their bytes are compared without making a name of them.
        if (found.startsWith('.') || (m_names[i].ascii && found.size() != wanted.size())) continue;
        if (m_names[i].ascii && asciiWanted &&
            qstrnicmp(found.data(), wanted.constData(), wanted.size()) != 0)
            continue;
        const QString candidate = QFile::decodeName(found.toByteArray());
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) continue;
        // Of names that differ only in case, the first in the order of the names.
        const QFileInfo fi(dir, candidate);
        if (isNormalFile(fi) && (!match || fi.filePath() < *match)) match = fi.filePath();
    }
    return match;
}

std::optional<QString> resolvePath(const QString& path)
{
    const QFileInfo fi(path);
    return findFile(fi.path(), fi.fileName());
}

namespace {
// Windows-1252 in 0x80..0x9F; 0 marks the five unassigned codes.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString fromCp1252(const QByteArray& bytes)
{
    // Written in place: a character appended at a time costs many times the conversion itself.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *to++ = b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] ? kHigh[b - 0x80] : char16_t(b);
    }
    return out;
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u && u != 0) mapped = static_cast<char>(0x80 + i);
        out += mapped;
    }
    return out;
}

namespace
{
// A text without quotes: each item is what lies between its commas and line ends, taken whole.
QStringList unquotedCommaItems(QStringView text, LineEnds lineEnds)
{
    QStringList items;
    // An empty item is a null text, one of blanks an empty one, as the items built a character at
    // a time are.
    const auto take = [&](qsizetype from, qsizetype to) {
        items << (to > from ? text.sliced(from, to - from).trimmed().toString() : QString());
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',') {
            take(start, i);
            start = i + 1;
        } else if (c == u'\r' || c == u'\n') {
            if (i > start || lineEnds == LineEnds::EndItem) take(start, i);
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (text.size() > start) take(start, text.size());
    return items;
}
} // namespace

QStringList commaItems(const QString& text, LineEnds lineEnds)
{
    if (!text.contains(u'"')) return unquotedCommaItems(text, lineEnds);
    QStringList items;
    QString current;
    bool inQuotes = false, quoted = false, any = false;
    auto flush = [&] {
        items << (quoted ? current : current.trimmed());
        current.clear();
        quoted = false;
        any = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) inQuotes = false;
            else current += c;
            continue;
        }
        if (c == QLatin1Char('"') && current.trimmed().isEmpty()) {
            inQuotes = quoted = any = true;
            current.clear();
        } else if (c == QLatin1Char(',')) {
            flush();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (any || !current.isEmpty() || lineEnds == LineEnds::EndItem) flush();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        } else if (!quoted) {
            current += c;
            any = true;
        }
    }
    if (any || !current.isEmpty()) flush();
    for (QString& s : items) s = s.trimmed();
    return items;
}

} // namespace kx::files
