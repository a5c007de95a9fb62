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

namespace
{
// The Jenkins Act row tests different letters on the two sides, so a code "NY" falls through to the
// New York window.
const struct {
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
const char* const kNewYorkWindow = "frmSpecialReportsNYS";
} // namespace

QString specialReportingWindow(const QString& workingCode, const QString& choice)
{
    const QString code = workingCode.left(2).toUpper();
    const QString chosen = choice.left(2).toUpper();
    for (const auto& r : rows)
        if (code == QLatin1String(r.code) || chosen == QLatin1String(r.chosen))
            return QString::fromLatin1(r.window);
    return QString::fromLatin1(kNewYorkWindow);
}

QStringList filingStates()
{
    // New York's window is the one any other code opens; the other codes of the table name a supplier
    // (QK) or a federal filing (JA), not a state.
    QStringList out{QStringLiteral("NY")};
    for (const auto& r : rows)
        if (QLatin1String(r.code) != QLatin1String("QK") && QLatin1String(r.code) != QLatin1String("JA"))
            out << QString::fromLatin1(r.code);
    out.sort();
    return out;
}

bool hasStateFilings(const QString& state)
{
    return filingStates().contains(state.trimmed().toUpper());
}

} // namespace kx::app
