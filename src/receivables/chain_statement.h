#pragma once

#include "data/catalogue.h"
#include "db/db.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace kx::receivables
{

// The chain statement work database of the data folder: while it is there the receivables screen
// offers the chain account statement.
inline QString chainStatementFileName()
{
    return QStringLiteral("ChainStatement.mdb");
}
inline QString chainStatementReport()
{
    return QStringLiteral("statement_chainSubtotal.rpt");
}
// Its four work tables, made by kestrix-init on request, and the default report over them.
void registerChainStatementData(data::Catalogue& c);
// The work database of the data folder, letter case aside; nothing when there is none.
std::optional<QString> chainStatementDbPath(const QString& dataFolder);

// The member an entry of a chain account came from: "Ref 1234" names 1234; anything else, 9999999.
constexpr std::int32_t kNoMember = 9999999;
std::int32_t chainMemberNumber(const QVariant& arRef);

// The code that marks one build's rows: the date and time to the second, and the workstation, so two
// workstations building in the same second keep theirs apart.
QString chainRunCode(const QDateTime& when, std::int32_t workstation);

struct ChainBuild {
    int entries = 0;
    int members = 0;
};
// Fills the work tables for one chain account under the run code, in one transaction of the work
// database, after taking away what this workstation's earlier builds left. Other workstations' rows
// stay.
ChainBuild buildChainStatement(db::Database& main, db::Database& work, std::int32_t chainAccount,
                               const QString& runCode, std::int32_t workstation);

// The chain report's selection: the date range, the fully applied entries when asked, and the run.
QString chainSelection(const QDate& statementDate, const std::optional<QDate>& start, bool suppressApplied,
                       const QString& runCode);

} // namespace kx::receivables
