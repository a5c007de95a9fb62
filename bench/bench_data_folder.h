#pragma once

#include "app/workstation_init.h"
#include "common/counters.h"
#include "platform/db.h"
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
    // Customers 101 to 100 + count named "CUSTOMER n", and items 1 to items of pack 10 priced in
    // twelve categories, in one transaction.
    void seedCustomersAndItems(int customers, int items)
    {
        auto& db = session->mainDb();
        db::Transaction tx(db);
        for (int c = 1; c <= customers; ++c)
            db.insert(QStringLiteral("Customer"),
                      {{QStringLiteral("C_Number"), 100 + c},
                       {QStringLiteral("C_Name"), QStringLiteral("CUSTOMER %1").arg(c)}});
        for (int i = 1; i <= items; ++i)
            db.insert(QStringLiteral("Inventory"),
                      {{QStringLiteral("Item_Number"), i},
                       {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(i)},
                       {QStringLiteral("Sales_Category"), 1 + i % 12},
                       {QStringLiteral("Pack"), 10},
                       {QStringLiteral("Price1"), 10 + i % 7},
                       {QStringLiteral("BaseCost"), 8},
                       {QStringLiteral("NetCost"), 7.5}});
        tx.commit();
    }
};

} // namespace kx::bench
