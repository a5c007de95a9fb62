#pragma once

#include "admin/installation_secrets.h"
#include "data/catalogue.h"

#include <QStringList>
#include <functional>

namespace kx::app {

// Every area's tables, seed rows and default reports, asked of each area once.
const data::Catalogue& catalogue();

// kestrix-init: makes a workstation's program folder, and a new data folder unless the one named is
// in use already (see data::initFolders). Returns the text to show: what was made and, for a new
// data folder, ADMIN's password and the installation's codes, which are shown this once.
// With a server, the new data folder's main database is made on it. startingCodes gives a new data
// folder its codes: drawn at random, unless the caller knows better (a test's known codes). With
// offerFlags a new data folder gets each feature's flag file switched off (admin::offerFeatureFlags).
// onRequest: the side databases made only on request that a new data folder gets too. filingState: the
// two-letter state a new data folder's "Special Reporting" files for (its option 100 row); without one
// the text says where it is set.
QString initWorkstation(const QString& programFolder, const QString& dataFolder,
                        const std::optional<db::ServerConnection>& server = std::nullopt,
                        const std::function<admin::StartingCodes()>& startingCodes = admin::drawStartingCodes,
                        bool offerFlags = false, const QStringList& onRequest = {},
                        const QString& filingState = {});

// The helper programs the program starts from its own folder (the Jet file reader).
QStringList helperPrograms();
// Puts the program (the Kestrix executable beside kestrix-init in fromFolder) and its helpers into the
// program folder, which is the folder it starts from and finds its control database and its helpers
// in: each copied under a passing name and renamed over an older copy, the helpers first, so a
// workstation never finds half a program. Nothing when the program is there already or fromFolder has
// none. Returns the lines to tell (a helper missing from fromFolder among them), or an empty text.
QString installProgram(const QString& fromFolder, const QString& programFolder);

// Start-up's own tables, and those the counter check reads until their areas take them over.
void addStartupTables(data::Catalogue& c);

} // namespace kx::app
