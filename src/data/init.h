#pragma once

#include "data/catalogue.h"
#include "db/db.h"
#include "platform/error.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kx::data
{

// Creates PROGRAM_FOLDER/KXcontrl.mdb naming DATA_FOLDER. When the data folder already holds a
// Kestrix.mdb, that is all (a further workstation of a data folder in use; the data folder is not
// touched). Otherwise also DATA_FOLDER/Kestrix.mdb with its default rows, the side databases of the
// catalogue that the folder lacks, and the default report
// definitions that the data folder lacks (an existing report file is never replaced). Folders are made
// when missing. Refuses (kx::Error) an empty path (52) and an existing control database (3204), and then
// creates nothing; any other failure takes away again what the run had made. Returns what was made.
// With a server, the new data folder's databases are made on it: the connection file goes into the data
// folder and the main database's schema with its default rows into the server database, which must not
// hold one yet (3204); a data folder that has a main database already is refused (3204) rather than
// pointed elsewhere.

struct InitResult {
    QString controlPath;
    QString dataFolder;
    QString mainPath;        // empty when the data folder was in use already
    QString serverDescribed; // the server holding the main database; empty for a database file
    int reportsInstalled = 0;
};
// ownSeeds gives the rows of a new main database's own besides the catalogue's (the codes drawn for the
// new data folder); it is asked only when a main database is made. onRequest names the side databases
// made only on request (whose presence switches a feature on) that a new data folder gets as well.
InitResult initFolders(const Catalogue& c, const QString& programFolder, const QString& dataFolder,
                       const std::optional<db::ServerConnection>& server = std::nullopt,
                       const std::function<std::vector<SeedRows>()>& ownSeeds = {},
                       const QStringList& onRequest = {});

// Gives a data folder in use the side databases made only on request (onRequest, their file names)
// that it lacks, on its server when it has one, and changes nothing else: one it has already is left
// as it is. Refuses (kx::Error) an empty path (52), a folder without a main database (3024), a name
// that is no such side database (3265), something under a side database's name that is not that
// database (3343: an empty file, no database, a database without its tables, a folder, a named pipe, a
// dangling link; saying which) and a side database another run is making just now (3262), and then
// makes nothing. Each is made under its work name (sideDatabaseWorkPath), claimed before it is made,
// and takes its own only when whole, never over one that appeared meanwhile; what a killed run left
// under a work name is taken away first. Each is kept as soon as it has its name (inPlace is told its
// file name then): a later failure takes away only the work database being made, and files others
// wrote into the folder meanwhile stay. Returns the file names made, in the order asked.
QStringList addSideDatabases(const Catalogue& c, const QString& dataFolder, const QStringList& onRequest,
                             const std::function<void(const QString& fileName)>& inPlace = {});
// The name the side database at path is made under until it is whole: beside it, hidden, and no
// database's name.
QString sideDatabaseWorkPath(const QString& path);
// Called with each side database's work path once it is made there, before it takes its own name:
// tests put files into the folder there, or fail.
void setSideDatabaseMadeHook(std::function<void(const QString& workPath)> hook);

} // namespace kx::data
