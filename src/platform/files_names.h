#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kx::files {

// Names and paths of files and folders, and the text the exchange files hold.

// Folder text with exactly one "/" at its end ("" stays "").
QString withSlash(const QString& folder);

// Whether a value of a record or an option may stand as one part of a file's or folder's name: it is
// not "." or ".." (blanks around them aside) and holds no "/", "\\" or NUL, any of which could lead the
// name out of its folder. Dots inside a name ("ACME..EAST") lead nowhere.
bool isNamePart(const QString& text);
// The box text that refuses such a value as it is saved; nullopt when it may be saved. `what` names the
// field as the user knows it ("EDI Group/Folder").
std::optional<QString> namePartRefusal(const QString& what, const QString& text);
// The path of `name` in `folder` (withSlash(folder) + name) for a name the program makes from values of
// records or options: kx::Error 52 (BadFileName) when the name is not a name part, or when the path,
// symbolic links resolved, does not lie inside the folder. Every such name is joined through here, so
// a value stored before it was checked, or a link in the folder, cannot write or delete elsewhere.
// A writer that makes its file as a new one renamed over the name (replaceFile, OpenFolder) replaces a
// link at the name rather than following it: for its names that link leads nowhere, so that a link
// planted there cannot stop the writing either.
enum class LinkAtName { Followed, Replaced };
QString pathInFolder(const QString& folder, const QString& name, LinkAtName link = LinkAtName::Followed);
// The full path as the system reads it: from the current folder when relative, each symbolic link
// replaced by where it points, whether that is there or not (a dangling link leads where a file
// written through it would be made), and ".." taken after the links before it, as the system takes
// it. The part that does not exist is kept as written; "" for a loop of links, which leads nowhere.
QString resolvedPath(const QString& path);
// Whether `path` (a full path, or one from the current folder), resolved, is `folder` or lies beneath it.
bool liesInside(const QString& folder, const QString& path);

// Calls `take` with each name in the folder (hidden ones too, "." and ".." left out) as the folder
// lists them, in the file system's own bytes (QFile::decodeName makes the name): read straight from
// the folder, since a data folder holds hundreds of report files and a listing through QDir looks at
// each file's details. `take` returns false to stop. False when the folder cannot be read.
bool forEachName(const QString& folder, const std::function<bool(QByteArrayView name)>& take);

// A normal file of that name in the folder, found without regard to letter case. Folders, hidden
// files and anything that is not a regular file are not found. Returns the file's real path.
std::optional<QString> findFile(const QString& folder, const QString& name);
inline bool fileExists(const QString& folder, const QString& name) { return findFile(folder, name).has_value(); }
// A folder's names read once, for many look-ups over a folder taken as unchanged meanwhile (one load of
// a screen's settings files): the same answers as forEachName and findFile gave at the reading, for
// the cost of one listing.
class FolderNames
{
public:
    explicit FolderNames(const QString& folder);
    const QString& folder() const { return m_folder; }
    void forEachName(const std::function<bool(QByteArrayView name)>& take) const;
    std::optional<QString> findFile(const QString& name) const;
    bool fileExists(const QString& name) const { return findFile(name).has_value(); }

private:
    struct Name {
        qsizetype end; // where it ends in m_bytes
        bool ascii;    // of plain ASCII bytes only
    };
    QByteArrayView nameAt(std::size_t i) const;
    QString m_folder;
    QByteArray m_bytes; // the names one after the other
    std::vector<Name> m_names;
};

// The same for a full path: the real path of the file when one matches.
std::optional<QString> resolvePath(const QString& path);

// Single-byte Windows-1252 text, as the exchange files are written.
QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);

// Comma-separated items as the data folder's list files hold them: an item ends at a comma or a
// line end; double quotes around an item are removed and protect commas inside it. Items are trimmed.
// Blank lines give nothing, unless every line end is to end an item, as in record files that are
// read a fixed number of fields at a time: there a blank line is one empty item.
enum class LineEnds { SkipBlank, EndItem };
QStringList commaItems(const QString& text, LineEnds lineEnds = LineEnds::SkipBlank);

} // namespace kx::files
