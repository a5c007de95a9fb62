#pragma once

#include "app/data_folder.h"
#include "app/workstation_init.h"
#include "common/counters.h"
#include "db/db.h"
#include "platform/print/printers.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace kx::bench
{

namespace detail
{
inline void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            copyFolder(entry.filePath(), target);
            continue;
        }
        QFile in(entry.filePath());
        QFile out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
            out.write(in.readAll()) != in.size())
            throw Error(err::PathNotFound, QStringLiteral("Cannot copy %1 to %2").arg(entry.filePath(), target));
    }
}
} // namespace detail

// A new data folder into folder (which must hold no databases yet), made the way kestrix-init makes one
// (its main database with the default rows, its side databases and report definitions): made once in a
// run of the benchmarks and copied, so that every benchmark starts from what a new data folder holds.
inline void makeNewDataFolder(const QString& folder)
{
    static QTemporaryDir made;
    static const QString data = [] {
        const QString root = made.path() + QLatin1Char('/');
        app::initWorkstation(root + QStringLiteral("program/"), root + QStringLiteral("data/"));
        return root + QStringLiteral("data");
    }();
    detail::copyFolder(data, folder);
}

// A fresh data folder as a new one is made, and a session on it that answers every question with OK and
// prints to one printer, "Office".
struct BenchDataFolder {
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');
    QuietInteraction ui;
    FixedPrinterCatalog printers{{QStringLiteral("Office")}, QStringLiteral("Office")};
    std::unique_ptr<Session> session;

    BenchDataFolder()
    {
        makeNewDataFolder(folder);
        session = std::make_unique<Session>(folder, ui, printers);
        session->settings.dataFolder = folder;
        app::deriveDatabasePaths(session->settings);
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
