#pragma once

#include "admin/option_editor.h"
#include "db/db.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kx::admin
{

// The ".inf" files of the data folder (any letter case), as named on disk, in name order.
QStringList listFlagFiles(const QString& folder);

// A feature switched by renaming its flag file.
struct FlagSwitch {
    QString feature; // the name without ".inf" or "_OFF.inf"
    bool enabled = false;
};
// Renames the file to its other state. Refuses with 58 when a file of the new name is already there
// (so a feature's live file is never overwritten by its switched-off copy, or the reverse), 53 when
// the file is gone, 75 when the rename fails.
FlagSwitch switchFlagFile(const QString& folder, const QString& name);
QString flagSwitchText(const FlagSwitch& done);

// The features switched on by an empty file "<name>.inf" in the data folder, by name. Files that carry
// a value and the bypasses of the checks are not among them.
const QStringList& featureFlagNames();
// Puts the switched-off file "<name>_OFF.inf" of each of those features that has a file in neither
// state into the folder, so that the options window's "Extra Settings" lists every feature, ready to
// be switched on. Answers the files made; 75 when one cannot be written.
QStringList offerFeatureFlags(const QString& folder);
QString flagSwitchTitle(const FlagSwitch& done);

// The default rows of the route-sales and web ordering options.
struct RemoteOptionDefault {
    std::int32_t id = 0;
    QString description;
    QString value;
};
std::vector<RemoteOptionDefault> remoteOptionDefaults(OptionView view);
// Replaces the view's whole number range with its defaults, each protected, in one transaction.
void restoreRemoteOptions(db::Database& main, OptionView view);
QString restoreRemoteQuestion(OptionView view);

} // namespace kx::admin
