#pragma once

#include "app/workstation_init.h"
#include "common/counters.h"
#include "platform/printers.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace kx::bench
{

// A fresh data folder whose main database holds every table of the catalogue, and a session on it that
// answers every question with OK and prints to one printer, "Office".
struct BenchDataFolder {
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');
    QuietInteraction ui;
    FixedPrinterCatalog printers{{QStringLiteral("Office")}, QStringLiteral("Office")};
    std::unique_ptr<Session> session;

    BenchDataFolder()
    {
        data::createDatabase(app::catalogue(), folder + QStringLiteral("Kestrix.mdb"), data::DbKind::Main);
        session = std::make_unique<Session>(folder, ui, printers);
        session->settings.dataFolder = folder;
        session->settings.mainDbPath = folder + QStringLiteral("Kestrix.mdb");
    }
    // A document counter that starts at the number its 7-character record holds.
    void startCounter(common::Counter which, const char* record)
    {
        QDir().mkpath(folder + QStringLiteral("Counters"));
        QFile counter(common::counterPath(folder, which));
        counter.open(QIODevice::WriteOnly);
        counter.write(record);
    }
};

} // namespace kx::bench
