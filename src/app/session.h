#pragma once

#include "app/settings.h"
#include "platform/db.h"
#include "platform/interaction.h"
#include "platform/printers.h"

#include <functional>
#include <memory>

namespace kx {

inline QString programTitle() { return QStringLiteral("Kestrix"); }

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

    // The main database, opened shared on first use.
    db::Database& mainDb()
    {
        if (!m_mainDb) m_mainDb = db::Database::open(settings.mainDbPath);
        return *m_mainDb;
    }
    void closeMainDb() { m_mainDb.reset(); }
    bool mainDbOpen() const { return m_mainDb != nullptr; }

private:
    QString m_programFolder;
    Interaction& m_interaction;
    const PrinterCatalog& m_printers;
    std::unique_ptr<db::Database> m_mainDb;
};

} // namespace kx
