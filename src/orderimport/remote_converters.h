#pragma once

#include "db/db.h"
#include "platform/file_read.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <set>

namespace kx
{
class Interaction;
}

namespace kx::orderimport
{

// The converters of outside order files into remote order files. Each writes one remote order file
// into the remote folder and leaves its input where it is: the intake deletes the inputs of a batch
// only once the operator accepted it, and removes the batch's outputs when not, so nothing is lost.
struct RemoteConversion {
    std::optional<QString> output; // the file written, complete or (after a failure) without "EOF"
    files::FileRead outputMade;    // that file as made, for its removal when the batch is dropped
    QStringList inputs;            // what the conversion read; empty when it failed or refused
    QList<QByteArray> inputBytes;  // what each of them held when it was read
    QStringList warnings;          // lines for the intake's warnings panel, each ending in CR LF
    std::int32_t customersNotFound = 0;
    std::int32_t linesSkipped = 0;
    bool done() const { return !inputs.isEmpty(); }
};

// The detail file of a web header file: the eighth character "2" and "ALL.TXT" for the last seven.
QString webDetailFile(const QString& headerFile);

// specialRewrite: a web order pair. An item number of more than six digits or a quantity no line can
// carry refuses the pair (told, naming the item, or the file, line and field): it has no output and
// its files stay.
// Each conversion reads its inputs from `root`, the data folder: the folder they lie in is reached
// from it when it lies in it (a sub-folder linked out of it is refused, told as the conversion's
// failure), and one set elsewhere is opened as named.
RemoteConversion specialRewrite(Interaction& ui, const QString& remoteFolder, const QString& headerPath,
                                const QString& root, const QDateTime& stamp);

// specialRewrite1: the phone-keyed export ("extfile.dat"). A line whose item or quantity is 0 (or not
// a number), or whose quantity no line can carry, is left out and listed in the warnings.
RemoteConversion specialRewrite1(db::Database& db, Interaction& ui, const QString& remoteFolder,
                                 const QString& inputPath, const QString& root, const QDateTime& stamp);

// specialRewrite2: a "+"-separated token file; the sequence number ("00" to "99") stands for the
// seconds of the name's time.
// customers: the customers its tokens name that exist, read for a batch of files beforehand
// (tokenFileCustomers); without them the file's are read first.
RemoteConversion specialRewrite2(db::Database& db, Interaction& ui, const QString& remoteFolder,
                                 const QString& inputPath, const QString& root, const QDateTime& stamp,
                                 int sequence, const std::set<std::int32_t>* customers = nullptr);
// The customers that exist among those the token files name, read together; a file that cannot be
// read names none (its conversion tells why).
std::set<std::int32_t> tokenFileCustomers(db::Database& db, const QStringList& inputPaths,
                                          const QString& root);

} // namespace kx::orderimport
