// The helper program's order-import modes:
//   kx_test_helper import-halfway KIND ROOT FILE COUNT   imports FILE as a test world under ROOT would
//                                          (KIND remote, telxon or handheld); says "halfway" once COUNT
//                                          orders have committed, before the import goes on, and waits
//                                          there to be killed
#include "common/handheld/handheld_files.h"
#include "orderimport/handheld_import.h"
#include "orderimport/imported_order.h"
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

int runImportHelper(const QStringList& a)
{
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
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return 3;
        const auto orders = kx::common::readHandheldOrders(file.readAll());
        file.close();
        kx::orderimport::createHandheldOrders(session.mainDb(), ui, s, order.config().pricingOption, order,
                                              path, orders);
    } else {
        return 2;
    }
    std::printf("done\n");
    return 0;
}
