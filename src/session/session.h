#pragma once

#include "session/settings.h"
#include "db/db.h"
#include "platform/interaction.h"
#include "platform/print/printers.h"

#include <functional>
#include <memory>

namespace kx {

inline QString programTitle() { return QStringLiteral("Kestrix"); }

// "Version 14.9.1": the version built into the program, as the main window and About show it.
inline QString versionText()
{
    return QStringLiteral("Version %1.%2.%3").arg(KX_VERSION_MAJOR).arg(KX_VERSION_MINOR).arg(KX_VERSION_PATCH);
}

// One run of the program: its folders, settings, signed-on user, main database and the Interaction
// through which it talks to the user. Nothing is global, so tests build many side by side.
class Session {
public:
    Session(QString programFolder, Interaction& interaction, const PrinterCatalog& printers)
        : m_programFolder(std::move(programFolder)), m_interaction(interaction), m_printers(printers)
    {
    }

    const QString& programFolder() const { return m_programFolder; }
    Interaction& interaction() { return m_interaction; }
    const PrinterCatalog& printers() const { return m_printers; }

    Settings settings;

    // Shows the sign-on window during start-up. The window layer provides it and tests script it;
    // without one nobody signs on.
    std::function<void(Session&)> signOnWindow;

    // The main database, opened shared on first use. A running workstation holds it from the end of
    // start-up to exit, so sole use and the daily-update checks elsewhere see it.
    db::Database& mainDb()
    {
        if (!m_mainDb) m_mainDb = db::Database::open(settings.mainDbPath);
        return *m_mainDb;
    }
    void closeMainDb()
    {
        m_readerDb.reset();
        m_mainDb.reset();
    }
    bool mainDbOpen() const { return m_mainDb != nullptr; }

    // A connection of its own to the main database, for a reader that holds its result open while the
    // user pages through it (the database view), so that the workstation's connection keeps seeing
    // what others commit meanwhile. The one the last reader let go is given again, as every opening
    // reads the whole schema anew; while a reader holds it, another gets a new one. Closed with the
    // main database.
    std::shared_ptr<db::Database> readerDb()
    {
        if (m_readerDb && m_readerDbPath == settings.mainDbPath) {
            if (m_readerDb.use_count() == 1) return m_readerDb;
            return db::Database::open(settings.mainDbPath);
        }
        m_readerDb.reset();
        m_readerDb = db::Database::open(settings.mainDbPath);
        m_readerDbPath = settings.mainDbPath;
        return m_readerDb;
    }

    // Lets go of this workstation's shared open while a step takes sole use of the main database
    // itself, and takes it back when the step is over (when it was held before).
    class MainDbRelease {
    public:
        explicit MainDbRelease(Session& s) : m_s(s), m_wasOpen(s.mainDbOpen()) { s.closeMainDb(); }
        ~MainDbRelease()
        {
            if (!m_wasOpen) return;
            try {
                m_s.mainDb();
            } catch (const Error&) {
                // Opened again on next use.
            }
        }
        MainDbRelease(const MainDbRelease&) = delete;
        MainDbRelease& operator=(const MainDbRelease&) = delete;

    private:
        Session& m_s;
        bool m_wasOpen;
    };

private:
    QString m_programFolder;
    Interaction& m_interaction;
    const PrinterCatalog& m_printers;
    std::unique_ptr<db::Database> m_mainDb;
    std::shared_ptr<db::Database> m_readerDb; // goes before the main database
    QString m_readerDbPath;
};

} // namespace kx
