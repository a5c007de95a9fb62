#pragma once

#include "platform/error.h"

#include <QString>

namespace kx::data {

// Creates PROGRAM_FOLDER/KXcontrl.mdb naming DATA_FOLDER, and DATA_FOLDER/Kestrix.mdb with its
// default rows, and the default report definitions that the data folder lacks (an existing report file
// is never replaced). Either folder is made when missing. Refuses (kx::Error) when either database exists,
// and then creates nothing. Returns a line saying what was made.
QString initFolders(const QString& programFolder, const QString& dataFolder);

} // namespace kx::data
