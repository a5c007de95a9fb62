#pragma once

#include "platform/db.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kx
{
class Error;
class Interaction;
} // namespace kx

// The steps every manufacturer run shares: the week's question, the work tables held against other
// workstations, the empty week's message and the failure's box.
namespace kx::manufacturers
{

// Both days in the long date form, " thru " between them.
QString weekText(const QDate& start, const QDate& end);
// An amount as the summaries show it ("0.00").
QString amountText(double v);

// "Date Range To Process": true when the user answers OK.
bool confirmWeek(Interaction& ui, const QString& programText, const QDate& start, const QDate& end);

// The work tables for this run, or nothing when another workstation's run holds them (the user is told).
std::optional<db::RecordLock> holdOrTell(Interaction& ui, db::Database& main);

// "No Records Found", naming the program by its first eight characters.
void tellNoData(Interaction& ui, const QString& programText, const QDate& start, const QDate& end);

// The failure's description, titled "ERROR: " and its number.
void tellFailure(Interaction& ui, const Error& e);

} // namespace kx::manufacturers
