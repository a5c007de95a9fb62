/*
 * Checks two typed FTP settings, the PO format number and the PO output subfolder, without
 * changing anything.
 */
#include "vendors/vendor_ftp.h"

#include "platform/convert.h"
#include "platform/files.h"

#include <QDir>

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

std::optional<QString> outputFolderRefusal(const QString& dataFolder, const QString& subfolder)
{
    QString sub = subfolder.trimmed();
    // Backslashes become slashes first, so that "..\other" is resolved as a step up, like
    // "../other".
    sub.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (sub.isEmpty()) return std::nullopt;
    const QString target = QDir(dataFolder).absolutePath() + QLatin1Char('/') + sub;
    if (files::liesInside(dataFolder, target)) return std::nullopt;
    return QStringLiteral("The PO output folder \"%1\" lies outside the data folder %2 (it leads to %3). "
                          "Please name a subfolder of the data folder.")
        .arg(subfolder.trimmed(), dataFolder, files::resolvedPath(target));
}

} // namespace kx::vendors
