/*
 * Finds an order's files in the ePick folder by name and words the failures of that side. The
 * order-and-date key is the one fixed part of the search pattern besides the ending, so route,
 * customer and the other fields around it play no part in the match.
 */
#include "picking/epick_files.h"
#include "platform/files.h"

#include "common/text.h"
#include "platform/error.h"
#include "platform/interaction.h"

#include <QDir>
#include <QRegularExpression>

namespace kx::picking
{

QString ePickOrderDateKey(std::int32_t order, const QDate& orderDate)
{
    // Order 1234 of 5 March 2024 gives "001234.20240305".
    return common::zeroPadLeft(order, 6) + QLatin1Char('.') + orderDate.toString(QStringLiteral("yyyyMMdd"));
}

QStringList ePickOrderFiles(const QString& ePickPath, std::int32_t order, const QDate& orderDate,
                            const QString& ending)
{
    const QDir folder(ePickPath);
    // QDir takes an empty path for the working directory, which exists, so the empty path is
    // tested on its own.
    if (ePickPath.isEmpty() || !folder.exists())
        throw Error(err::PathNotFound, QStringLiteral("Path not found"));
    const QRegularExpression pattern(
        QStringLiteral("^.*") +
            QRegularExpression::escape(QLatin1Char('.') + ePickOrderDateKey(order, orderDate)) +
            QStringLiteral(".*\\.") + QRegularExpression::escape(ending) + QLatin1Char('$'),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QStringList names = files::regularFiles(ePickPath, {}, ePickPath);
    // verifyEPickReturn takes the first name found, so the order must not depend on the folder
    // listing.
    names.sort();
    for (const QString& name : names)
        if (pattern.match(name).hasMatch()) out << name;
    return out;
}

void tellEPickError(Interaction& ui, const Error& e, const QString& title)
{
    ui.message(QString::number(e.number()) + QLatin1Char(' ') + e.description(), title, Buttons::Ok);
}

} // namespace kx::picking
