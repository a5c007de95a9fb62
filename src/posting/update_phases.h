#pragma once

#include "posting/daily_update.h"

// The daily update's phases before and after the posting loop, as the run calls them: each does its
// work through the run's connection and says what the run and its window must know.
namespace kx::posting
{

// The pre-posting check: its lines into run.discrepancies, okValidate cleared when there are any.
// A failure of the check is told in the error box and also clears okValidate, so nothing is posted.
void validationPhase(PostingRun& run);
// The stock check; mySelect 0 (from the menu) says so when all stock suffices. A failure is told and
// counts as stock short.
bool stockCheckPhase(PostingRun& run, int mySelect);
void costRestatementPhase(PostingRun& run);
void costViewPhase(PostingRun& run);
void logClearingPhase(PostingRun& run);
// The report when the data folder has it, else the summary dialog the window handed in.
void summaryPhase(PostingRun& run);

} // namespace kx::posting
