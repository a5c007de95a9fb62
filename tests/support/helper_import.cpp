// The helper program's order-import modes:
//   kx_test_helper import-halfway KIND ROOT FILE COUNT   imports FILE as a test world under ROOT would
//                                          (KIND remote, telxon or handheld); says "halfway" once COUNT
//                                          orders have committed, before the import goes on, and waits
//                                          there to be killed
//   kx_test_helper import-po-held ROOT FILE GO   imports the customer PO file FILE as a test world under
//                                          ROOT would, answering Yes to importing it again and to making
//                                          its order, No to deleting it; says "inside" once its order's
//                                          transaction is open with the file's mark in, and goes on only
//                                          once the file GO exists or (on a server) another session waits
//                                          on one of its locks, a minute at most; says "made N" or
//                                          "elsewhere" at the end
#include "common/handheld/handheld_files.h"
#include "orderimport/handheld_import.h"
#include "orderimport/imported_order.h"
#include "orderimport/po_file_import.h"
#include "orderimport/remote_import.h"
#include "orderimport/telxon_import.h"
#include "orderscreen/order_session.h"
#include "platform/print/printers.h"
#include "session/session.h"
#include "support/scripted_interaction.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <cstdio>

namespace
{
// The order screen's import target, held at the order's first line (inside its transaction) until the
// file `go` exists.
class HeldAtFirstLine : public kx::orderimport::ImportTarget
{
public:
    HeldAtFirstLine(kx::orderimport::ImportTarget& own, kx::db::Database& db, QString go)
        : m_own(own), m_db(db), m_go(std::move(go))
    {
    }
    std::optional<std::int32_t> nextOrderNumber() override { return m_own.nextOrderNumber(); }
    std::optional<kx::orders::OrderHeader> newWandOrder(std::int32_t customer,
                                                        const kx::orderimport::ImportedOrder& in,
                                                        std::int32_t number) override
    {
        return m_own.newWandOrder(customer, in, number);
    }
    void beginImportedLines(const std::vector<kx::orderimport::ImportedLine>& lines) override
    {
        m_own.beginImportedLines(lines);
    }
    void endImportedLines(bool write) override { m_own.endImportedLines(write); }
    kx::orders::LineOutcome addImportedLine(const kx::db::Row& item, double quantity,
                                            kx::orders::LineInputs inputs) override
    {
        if (!m_held) {
            m_held = true;
            std::printf("inside\n");
            std::fflush(stdout);
            for (int waited = 0; waited < 3000 && !QFile::exists(m_go) && !waitedOn(); ++waited)
                QThread::msleep(20);
        }
        return m_own.addImportedLine(item, quantity, std::move(inputs));
    }
    kx::HoldingInteraction& lineInteraction() override { return m_own.lineInteraction(); }

private:
    // On a server: whether another session of this database waits on a lock this one holds.
    bool waitedOn()
    {
        if (!m_db.onServer()) return false;
        // What the server tells of the other sessions is kept for the rest of a transaction unless let go.
        m_db.scalar(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                          "AND datname = current_database() AND pid <> pg_backend_pid()"))
                       .toInt() > 0;
    }
    kx::orderimport::ImportTarget& m_own;
    kx::db::Database& m_db;
    QString m_go;
    bool m_held = false;
};

int runHeldPoImport(const QStringList& a)
{
    const QString root = a[2];
    const QString path = a[3];
    kx::test::ScriptedInteraction ui;
    kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")}, QStringLiteral("Front Counter"));
    kx::Session session(root + QStringLiteral("program/"), ui, printers);
    kx::Settings& s = session.settings;
    s.dataFolder = root + QStringLiteral("data/");
    s.mainDbPath = s.dataFolder + QStringLiteral("Kestrix.mdb");
    s.controlDbPath = root + QStringLiteral("program/KXcontrl.mdb");
    s.appPath = root + QStringLiteral("program/");
    s.remoteFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    ui.answer(kx::Answer::Yes); // Import it again ?
    ui.answer(kx::Answer::Yes); // OK to process order ?
    ui.answer(kx::Answer::No);  // OK to purge files ?
    kx::orderscreen::OrderSession order(session, {}, root);
    HeldAtFirstLine held(order, session.mainDb(), a[4]);
    const auto run = kx::orderimport::processPOData(session.mainDb(), ui, held, path, s.dataFolder);
    if (run.elsewhere)
        std::printf("elsewhere\n");
    else
        std::printf("made %d\n", run.tOrders);
    return 0;
}
} // namespace

int runImportHelper(const QStringList& a)
{
    if (a.value(1) == QLatin1String("import-po-held") && a.size() >= 5) return runHeldPoImport(a);
    if (a.value(1) != QLatin1String("import-halfway") || a.size() < 6) return -1;
    const QString kind = a[2];
    const QString root = a[3];
    const QString path = a[4];
    const int count = a[5].toInt();
    kx::test::ScriptedInteraction ui;
    kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")}, QStringLiteral("Front Counter"));
    kx::Session session(root + QStringLiteral("program/"), ui, printers);
    kx::Settings& s = session.settings;
    s.dataFolder = root + QStringLiteral("data/");
    s.mainDbPath = s.dataFolder + QStringLiteral("Kestrix.mdb");
    s.controlDbPath = root + QStringLiteral("program/KXcontrl.mdb");
    s.appPath = root + QStringLiteral("program/");
    s.remoteFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    s.remoteFileTelxon = kind == QLatin1String("telxon");
    int committed = 0;
    kx::orderimport::setImportedOrderSeam([&](std::int32_t) {
        if (++committed < count) return;
        std::printf("halfway\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    });
    kx::orderscreen::OrderSession order(session, {}, root);
    if (kind == QLatin1String("remote")) {
        kx::orderimport::processRemoteData(session.mainDb(), ui, s, order.config(), order,
                                           {QFileInfo(path).fileName()}, true);
    } else if (kind == QLatin1String("telxon")) {
        kx::orderimport::processTelxonData(session.mainDb(), ui, order, path, s.dataFolder, QStringLiteral("R7"),
                                           [](const kx::orderimport::TelxonValidation&) { return true; });
    } else if (kind == QLatin1String("handheld")) {
        const auto source = kx::common::OpenedImport::open(path, s.dataFolder);
        if (!source.isOpen()) return 3;
        const auto orders = kx::common::readHandheldOrders(source.readAll());
        kx::orderimport::createHandheldOrders(session.mainDb(), ui, s, order.config().pricingOption, order,
                                              path, session.programFolder(), source.fileRead(), orders);
    } else {
        return 2;
    }
    std::printf("done\n");
    return 0;
}
