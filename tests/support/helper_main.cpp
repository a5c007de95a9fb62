// A second process for the multi-process tests:
//   kx_test_helper hold-open PATH          opens the database shared and waits
//   kx_test_helper hold-exclusive PATH     opens it for sole use and waits
//   kx_test_helper hold-record PATH TABLE KEY
//   kx_test_helper take-numbers DATA_FOLDER COUNT   takes order numbers, prints each, then exits
//   kx_test_helper pdf-names DATA_FOLDER COUNT      claims PDF printer files for one second, prints each
// Prints "ready" once it holds what it was asked to, then sleeps until killed.
#include "app/counters.h"
#include "platform/db.h"
#include "platform/print.h"
#include "support/scripted_interaction.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) return 2;
    if (a[1] == QLatin1String("take-numbers")) {
        // Answers Retry to every box, as a patient user would; prints "boxes N" at the end.
        kx::test::ScriptedInteraction ui;
        const int count = a[3].toInt();
        int boxes = 0;
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < 100; ++k) ui.answer(kx::Answer::Retry);
            const auto n = kx::app::takeNextNumber(a[2], ui, kx::app::counterUse::orderNumber);
            if (!n) return 3;
            std::printf("%d\n", *n);
        }
        boxes = static_cast<int>(ui.messages().size());
        std::printf("boxes %d\n", boxes);
        return 0;
    }
    if (a[1] == QLatin1String("pdf-names")) {
        const QDateTime when(QDate(2024, 3, 16), QTime(14, 25, 1));
        for (int i = 0; i < a[3].toInt(); ++i)
            std::printf("%s\n", qPrintable(kx::print::pdfPrinterFile(a[2], QStringLiteral("c_list"), when)));
        return 0;
    }
    try {
        const bool exclusive = a[1] == QLatin1String("hold-exclusive");
        auto db = kx::db::Database::open(a[2], exclusive ? kx::db::OpenMode::Exclusive : kx::db::OpenMode::Shared);
        kx::db::RecordLock lock;
        if (a[1] == QLatin1String("hold-record")) lock = db->lockRecord(a[3], a[4]);
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) QThread::sleep(1);
    } catch (const kx::Error& e) {
        std::printf("error %d\n", e.number());
        return 1;
    }
}
