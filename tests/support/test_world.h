#pragma once

#include "admin/installation_secrets.h"
#include "session/session.h"
#include "support/scripted_interaction.h"
#include "support/test_server.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace kx::test {

// A temporary program folder and data folder with databases from the catalogue, and a Session with
// the scripted Interaction and three fixed printers. When the suite runs on a server, the data folder's
// databases are on a server database of this world's own. Sign-on security is off in a world (a new data
// folder has it on): a test of sign-on switches it on.
class TestWorld {
    ServerDatabase m_server; // goes last, after everything that may be connected to it

public:
    TestWorld();
    ~TestWorld() { session.reset(); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    QString programFolder() const { return m_root.path() + QStringLiteral("/program/"); }
    QString dataFolder() const { return m_root.path() + QStringLiteral("/data/"); }
    QString controlDbPath() const { return programFolder() + QStringLiteral("KXcontrl.mdb"); }
    QString mainDbPath() const { return dataFolder() + QStringLiteral("Kestrix.mdb"); }
    QString root() const { return m_root.path() + QLatin1Char('/'); }

    // Sets fields of the one row of a single-row table (Distributor, Settings) in the main database.
    void setOnlyRow(const QString& table, const db::Row& values);

    // Takes the data folder's main database away (its file, or its schema on the server).
    void removeMainDatabase();

    // Writes a file into the data folder (an empty flag file unless text is given).
    void touch(const QString& name, const QString& text = {}) const;

    ScriptedInteraction ui;
    FixedPrinterCatalog printers{{QStringLiteral("Front Counter"), QStringLiteral("Office Laser"),
                                  QStringLiteral("Warehouse Label")},
                                 QStringLiteral("Office Laser")};
    std::unique_ptr<Session> session;

    // A fresh Session over the same folders (as a second start of the program would have).
    Session& restart();
    db::Database& main() { return session->mainDb(); }
    std::unique_ptr<db::Database> control() const;

private:
    QTemporaryDir m_root;
};

// The codes of every TestWorld's data folder, where kestrix-init draws new ones at random: support
// password "%QERT", manager password "53907", sales edit unlock code "6081972630", deletion word
// "TRUNBICK"; the manual receivable access code and the house-charge password unset.
const admin::StartingCodes& knownCodes();

// The first administrator's password as a new main database of this test program holds it: hashed once
// per program, as the program draws it (admin::firstAdministratorPassword()).
QString firstAdministratorHash();

// Makes every later write of the event ("INSERT", "UPDATE", "DELETE") to the table fail with an engine
// error where the condition holds, as a full disk or a lost connection would halfway through a job.
// The condition names the row as OLD.<field> or NEW.<field>.
void failWrites(db::Database& db, const QString& table, const QString& event, const QString& condition);
// Makes every later write of the event to the table where the condition holds refused for the row's own
// values, as a field's validation rule refuses it: 3317 "The row is refused here.".
void refuseWrites(db::Database& db, const QString& table, const QString& event, const QString& condition);
// Makes the statement that writes a row of the event to the table where the condition holds stopped as
// the engine itself stops it: on a server the statement is cancelled (57014, as pg_cancel_backend or a
// statement_timeout cancels it), on SQLite the database runs out of room (a full disk) on this
// connection.
void stopWrites(db::Database& db, const QString& table, const QString& event, const QString& condition);
// Takes every failing write set up with failWrites, refuseWrites or stopWrites away again (the disk has
// room once more).
void allowWrites(db::Database& db);

// Path of the helper program the multi-process tests start.
QString helperProgram();

// Kills a helper holding a record lock (SIGKILL: it lets go of nothing itself) and waits until the lock
// is free to the database given. A server ends a killed client's session, and lets go of its locks, a
// moment after the process is gone; a file lock goes with the process. False when it is still held
// after fifteen seconds.
bool killHolderOf(QProcess& holder, db::Database& db, const QString& table, const QString& key);

} // namespace kx::test
