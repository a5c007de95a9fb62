#pragma once

#include "session/session.h"

namespace kx::app {

inline QString dailyUpdateMarker() { return QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt"); }
inline QString batchInvoicingMarker() { return QStringLiteral("BATCH_INVOICING_IN_PROGRESS.txt"); }

// The daily-update test of the main buttons: a marker left by a run that is over (sole use of the main
// database can be had) is deleted; a live one sets dailyUpdateBlocked and says so.
void updateTest(Session& session);
void clearDailyUpdateInProgress(Session& session);
void clearBatchInvoicingInProgress(Session& session);

// The menu entries left usable while a daily update holds the main database.
QStringList dailyUpdateLockKeeps();

// The Utilities entries "Clear 'UPDATE IN PROGRESS'" and "Clear 'BATCH IN PROGRESS'".
void askClearDailyUpdate(Session& session);
void askClearBatchInvoicing(Session& session);

} // namespace kx::app
