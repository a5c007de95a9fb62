#include "app/state_report_menu.h"

namespace kx::app
{

QStringList specialReportingChoices()
{
    return {QStringLiteral("Select a Special Reporting option"),
            QStringLiteral("AL: Alabama"),
            QStringLiteral("CA: California"),
            QStringLiteral("FL: Florida"),
            QStringLiteral("IA: Iowa"),
            QStringLiteral("MA: Massachusetts"),
            QStringLiteral("MI: Michigan"),
            QStringLiteral("NY: New York Jenkins Act"),
            QStringLiteral("NV: Nevada"),
            QStringLiteral("OH: Ohio"),
            QStringLiteral("OK: Oklahoma"),
            QStringLiteral("TN: Tennessee"),
            QStringLiteral("TX: Texas"),
            QStringLiteral("QK: Special EDI")};
}

QString specialReportingWindow(const QString& workingCode, const QString& choice)
{
    const QString code = workingCode.left(2).toUpper();
    const QString chosen = choice.left(2).toUpper();
    // The Jenkins Act row tests different letters on the two sides, so a code "NY" falls through
    // to the New York window.
    static const struct {
        const char* code;
        const char* chosen;
        const char* window;
    } rows[] = {{"TX", "TX", "frmSpecialReportsTX"},
                {"TN", "TN", "frmSpecialReportsTenn"},
                {"SC", "SC", "frmSpecialReports_PACT_SC"},
                {"OH", "OH", "frmSpecialReportsOH"},
                {"MI", "MI", "frmSpecialReportsMI"},
                {"MA", "MA", "frmSpecialReportsMA"},
                {"FL", "FL", "frmSpecialReportsFL"},
                {"IA", "IA", "frmSpecialReports_PACT_IA"},
                {"OK", "OK", "frmSpecialReportsOKL"},
                {"AL", "AL", "frmSpecialReportsAL"},
                {"NV", "NV", "frmSpecialReportsNV"},
                {"QK", "QK", "frmSpecialReportsQuellfrostEDI"},
                {"JA", "NY", "frmSpecialReportsJENKINS"},
                {"CA", "CA", "frmSpecialReportsCA"}};
    for (const auto& r : rows)
        if (code == QLatin1String(r.code) || chosen == QLatin1String(r.chosen))
            return QString::fromLatin1(r.window);
    return QStringLiteral("frmSpecialReportsNYS");
}

QuellfrostTarget quellfrostTarget(const QString& workingCode, const QString& dataFolder)
{
    QuellfrostTarget t{dataFolder, {}};
    if (workingCode.size() < 4) return t;
    const int colon = workingCode.indexOf(QLatin1Char(':'), 3);
    if (colon < 0) {
        t.senderId = workingCode.mid(3);
        return t;
    }
    t.senderId = workingCode.mid(3, colon - 3);
    const QString folder = workingCode.mid(colon + 1);
    if (folder.isEmpty()) return t;
    const QString trimmed = folder.trimmed();
    const bool ends = trimmed.endsWith(QLatin1Char('\\')) || trimmed.endsWith(QLatin1Char('/'));
    t.outputPath = ends ? folder : trimmed + QLatin1Char('/');
    return t;
}

} // namespace kx::app
