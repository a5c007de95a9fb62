#pragma once

#include "data/catalogue.h"
#include "db/db.h"
#include "platform/file_read.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kx
{
class Interaction;
} // namespace kx

namespace kx::orderimport
{

// An import file as its orders are marked by: its name (without the folder), its size and the
// SHA-256 of its bytes, so that the same file, and only that one, is known again in a later run.
struct ImportFile {
    QString name;
    qint64 size = 0;
    QString hash;
};
ImportFile importFile(const QString& path, const QByteArray& bytes);

// The orders of one import file that are in. Each order made is marked inside its own transaction,
// so a run stopped anywhere (killed too) and started again over the same file skips exactly the
// orders it made. The marks stay after the file has left the folder: once every order of it is in
// and the file is gone, the file as a whole is marked too, and the same file delivered again (a
// resent file, or a handheld's standing order of the same contents) is imported again only when the
// user says so. A file written anew with the orders still to make is a file of its own.
class ImportFileMarks
{
public:
    ImportFileMarks(db::Database& db, ImportFile file);
    const ImportFile& file() const { return m_file; }
    // Whether the order at that place of the file (from 0) is in: one lookup by key. Counts the skips.
    bool isIn(std::int32_t order);
    // Marks the order in, made under that number; called inside the order's transaction, before the
    // order is made: another workstation making the same order meanwhile waits on the mark's key until
    // this transaction ends (SQLite: on the write lock), and is then refused by it.
    void markIn(std::int32_t order, std::int32_t orderNumber);
    // Whether the order is in after all: another workstation importing the same file at the same time
    // made it since this run looked (isIn), so that this run's own order of it could not be marked in.
    // Counts no skip.
    bool madeMeanwhile(std::int32_t order);
    // "File: ...  This file is being imported on another workstation ...": what the run tells once it
    // has found an order of the file made meanwhile, and leaves the file to that workstation.
    void tellElsewhere(Interaction& ui, const QString& path, const QString& title) const;
    std::int32_t skipped() const { return m_skipped; }
    // "n orders of this file were imported before and are skipped.", when any were.
    void tellSkipped(Interaction& ui, const QString& path, const QString& title) const;
    // The file has gone: its marks with it.
    void forget();
    // Every order of the file is in and the file has gone from the folder: marked as a whole.
    void markDone();
    // Whether the file may be imported: yes unless it was imported completely before, and then only
    // on the user's Yes ("File: ...  This file was imported completely on ... Import it again ?",
    // Enter No), which forgets that import's marks so that every order of the file is made anew.
    // When another workstation answered Yes first (the mark of the whole file gone since it was read),
    // that workstation imports it: it is told so here (tellElsewhere) and nothing is made.
    bool mayImport(Interaction& ui, const QString& path, const QString& title);
    // Whether mayImport left the file to another workstation importing it again.
    bool takenElsewhere() const { return m_takenElsewhere; }

private:
    bool marked(std::int32_t order);
    db::Database& m_db;
    ImportFile m_file;
    db::Statement m_lookup;
    std::int32_t m_skipped = 0;
    bool m_takenElsewhere = false;
};

void forgetImportFile(db::Database& db, const ImportFile& file);
void markImportFileDone(db::Database& db, const ImportFile& file);

// Deletes an import file once its orders are in (the purge), only while its name still leads to the file
// read: what was put at the name or on a folder's way to it since stays, and is told naming the file.
// True when the file went.
bool purgeFileRead(Interaction& ui, const files::FileRead& read, const QString& path);

// The marks' table, Import_File_Orders.
void addImportFileTables(data::Catalogue& c);

} // namespace kx::orderimport
