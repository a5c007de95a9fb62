/*
 * Adds up a return file by schedule code, and lists the return files of a folder. Each line is cut
 * at fixed positions into a code and an amount; the code's place in michiganScheduleCodes() is the
 * slot its amount is added to, and the slots are then printed in that order. Lines with an unknown
 * code are collected apart and add to no total.
 */
#include "filings/michigan/michigan_evaluation.h"

#include "platform/convert.h"
#include "platform/currency.h"
#include "platform/files.h"
#include "platform/format.h"

#include <QDir>

#include <array>

namespace kx::filings
{

const QStringList& michiganScheduleCodes()
{
    static const QStringList codes{
        QStringLiteral("C101A"), QStringLiteral("C101B"), QStringLiteral("C101C"), QStringLiteral("C101D"),
        QStringLiteral("C103A"), QStringLiteral("C103B"), QStringLiteral("C108A"), QStringLiteral("C108B"),
        QStringLiteral("C108C"), QStringLiteral("C108D"), QStringLiteral("C115A"), QStringLiteral("C115B"),
        QStringLiteral("T101A"), QStringLiteral("T101B"), QStringLiteral("T101C"), QStringLiteral("T103"),
        QStringLiteral("T108A"), QStringLiteral("T108B"), QStringLiteral("T108C"), QStringLiteral("T108D"),
        QStringLiteral("T115A"), QStringLiteral("T115B")};
    return codes;
}

MichiganEvaluation evaluateMichiganFile(const QString& path, const QString& root)
{
    // Slots 22 to 25 have no code: a line without one falls into the first of them.
    constexpr int slotCount = 26;
    QStringList codes = michiganScheduleCodes();
    // The empty entries make a blank code a known one: indexOf finds it at slot 22, so its amounts
    // are totalled instead of being reported as undefined.
    while (codes.size() < slotCount)
        codes << QString();
    std::array<Currency, slotCount> totals{};
    MichiganEvaluation out;
    const QStringList lines = files::readText(path, root).split(QStringLiteral("\r\n"));
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        // The empty text after the last line end is no line.
        if (n == lines.size() - 1 && line.isEmpty()) break;
        // Trimming is needed for the shorter codes: "T103 " fills the five positions but is listed
        // as "T103".
        const QString code = line.mid(12, 5).trimmed();
        const int slot = static_cast<int>(codes.indexOf(code));
        if (slot < 0) {
            out.undefined << code;
            continue;
        }
        const QString amount = code.startsWith(QLatin1Char('C')) ? line.mid(403, 13) : line.mid(390, 13);
        const std::optional<double> value = value::toNumber(amount.trimmed());
        if (value) totals[slot] += value::toCurrency(*value);
    }
    // Positive and negative amounts that cancel out leave no line for their schedule.
    for (int s = 0; s < slotCount; ++s)
        if (totals[s] != Currency())
            out.text += codes[s] + QStringLiteral(" : ") +
                        value::formatNumber(totals[s], QStringLiteral(".00")) + QStringLiteral("\r\n");
    return out;
}

QStringList michiganReturnFiles(const QString& folder, const QString& pattern)
{
    return files::regularFiles(folder, {pattern}, folder);
}

} // namespace kx::filings
