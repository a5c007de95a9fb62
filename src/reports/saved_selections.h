#pragma once

#include "common/lookup_requests.h"
#include "reports/tracking_selection.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kx::db
{
class Database;
}

// Saved selections: small files of the stored-numbers folder that keep a group of sales categories
// (".sc"), price classes (".pc") or other-tax levels (".ot"). Each line is one quoted field, a code
// line ("01: Candy") or a summary line ("##" and free text); Windows-1252 with CR LF.
namespace kx::reports
{

// "sc", "pc" or "ot".
QString savedExtension(common::MultipleKind kind);

// The code lines the dialog offers, one per row of the kind's code table: categories with two
// digits, classes with three, tax levels as stored ("01: Candy", "007: Cigars", "12: Snuff").
QStringList codeLines(db::Database& db, common::MultipleKind kind);

// The saved settings of a kind in the folder, by name. The folder lies in the data folder `dataFolder`
// and is walked from it, as every file below: a stored-numbers folder linked out of it lists nothing,
// and no file of it is read or written outside.
QStringList savedSettingFiles(const QString& storedFolder, common::MultipleKind kind,
                              const QString& dataFolder);

// The path of a new saved setting named as typed: nothing when the trimmed name is empty or no plain
// file name (a folder separator, a drive colon or ".."), so a name never leaves the folder.
std::optional<QString> savedSettingPath(const QString& storedFolder, const QString& typedName,
                                        common::MultipleKind kind);

// The lines a file holds, in order (quotes taken off, empty fields left out).
QStringList readSavedSetting(const QString& path, const QString& dataFolder);
// Replaces the file with the lines, each as one quoted field; the old file stays whole until the new
// one is complete.
void writeSavedSetting(const QString& path, const QStringList& lines, const QString& dataFolder);
// Makes an empty saved setting as a new file of its folder, held open as walked from the data folder;
// false when the name is taken already (a setting of that name keeps its lines).
bool createSavedSetting(const QString& path, const QString& dataFolder);

// The condition and display text a saved setting stands for. Code lines become alternatives of the
// kind's field in parentheses, their descriptions the display text joined by " | "; summary lines,
// when there are any, are the display text instead. A file without a code line selects nothing (the
// field "=-1"). `classField` is the price-class field reference, "{Inventory.Price_Class}=" unless the
// opener reports on another table.
LoadedSelection loadSavedSetting(const QString& path, common::MultipleKind kind, const QString& dataFolder,
                                 const QString& classField = {});

// What the saved-settings dialog is opened for, and what it answers on a load.
inline constexpr char savedSettingsWindow[] = "trackSave";
struct SavedSettingsRequest {
    common::MultipleKind kind = common::MultipleKind::Categories;
    QString classField; // see loadSavedSetting
};

} // namespace kx::reports
