#pragma once

#include <QString>
#include <QStringList>

namespace kx::db
{
class Database;
}

// The ePick folder as the administrator sees it: what a file's name tells of its order, deleting a
// stuck order file, and the definition files the devices read.
namespace kx::picking
{

// The list's pattern for "Pending", "In Progress", "Completed" and "All Files" (0 to 3).
QString ePickListPattern(int option);

// The three detail lines of a file of the folder. An in-progress file names its device user, looked
// up in Users ("N/A" when there is none).
QStringList ePickFileDetails(db::Database& main, const QString& name);

// Deletes the file and, unless it is a return file, its index file when there is one.
void deleteEPickFile(const QString& path);

// scats.dat (the sales categories, then "Settings: " and the settings) and eu.dat (one line per user:
// ID, name, device PIN and number; never a sign-on password), both replaced as a whole; eu.dat is
// readable by the program's account and its group only.
void writeEPickDefinitionFiles(db::Database& main, const QString& ePickPath, const QString& ePickSettings);

} // namespace kx::picking

#include <QDate>

namespace kx::picking
{

// The history reports' record selection: pick dates from start to end, and one user's rows unless
// the user is -1 ("All Users").
QString ePickHistorySelection(const QDate& start, const QDate& end, long user);
// The history reports' formula of the "Detail" / "Summary" choice: "summary=1" prints totals only.
QString ePickHistoryFormula(bool summary);

} // namespace kx::picking
