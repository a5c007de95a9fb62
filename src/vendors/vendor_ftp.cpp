#include "vendors/vendor_ftp.h"

#include "platform/convert.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace kx::vendors
{

std::optional<int> poFormatEntry(const QString& entry)
{
    const auto number = value::toNumber(entry);
    if (!number) return std::nullopt;
    const double rounded = std::nearbyint(*number);
    // V_PO_Format is a small integer column.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<short>::min() ||
        rounded > std::numeric_limits<short>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

namespace
{
// The path with ".." taken out and every symbolic link of the part that exists resolved; the part that
// does not exist yet is kept as written.
QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(path);
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype cut = existing.lastIndexOf(QLatin1Char('/'));
        if (cut <= 0) return QDir::cleanPath(path);
        rest = existing.mid(cut) + rest;
        existing = existing.left(cut);
    }
    return QDir::cleanPath(QFileInfo(existing).canonicalFilePath() + rest);
}
} // namespace

std::optional<QString> outputFolderRefusal(const QString& dataFolder, const QString& subfolder)
{
    QString sub = subfolder.trimmed();
    sub.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (sub.isEmpty()) return std::nullopt;
    const QString base = resolvedPath(QDir(dataFolder).absolutePath());
    const QString target = resolvedPath(QDir(dataFolder).absolutePath() + QLatin1Char('/') + sub);
    if (target == base || target.startsWith(base + QLatin1Char('/'))) return std::nullopt;
    return QStringLiteral("The PO output folder \"%1\" lies outside the data folder %2 (it leads to %3). "
                          "Please name a subfolder of the data folder.")
        .arg(subfolder.trimmed(), dataFolder, target);
}

} // namespace kx::vendors
