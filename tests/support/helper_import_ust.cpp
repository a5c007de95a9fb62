// The helper program's mode for the import window's layouts:
//   kx_test_helper import-ust-halfway DATA_FOLDER ENTRY DATE COUNT   runs the layout of that list entry
//                                          on the data folder's import folder, answering Yes, dated DATE
//                                          (ISO); says "halfway" once COUNT records are written inside
//                                          the process pass's transaction, and waits there to be killed
#include "maintenance/import_layouts.h"
#include "db/db.h"
#include "platform/print/printers.h"
#include "session/session.h"
#include "support/scripted_interaction.h"

#include <QStringList>
#include <QThread>
#include <cstdio>

namespace
{
class StopHalfway : public kx::test::ScriptedInteraction
{
public:
    explicit StopHalfway(long long count) : m_count(count) {}
    void progress(const QString& text, long long value, long long maximum) override
    {
        ScriptedInteraction::progress(text, value, maximum);
        if (value < m_count || kx::db::openWriteTransactions() == 0) return;
        std::printf("halfway\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }

private:
    long long m_count;
};
} // namespace

int runImportUstHelper(const QStringList& a)
{
    if (a.value(1) != QLatin1String("import-ust-halfway") || a.size() < 6) return -1;
    StopHalfway ui(a[5].toLongLong());
    for (int i = 0; i < 4; ++i)
        ui.answer(kx::Answer::Yes);
    kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")}, QStringLiteral("Front Counter"));
    kx::Session session(a[2], ui, printers);
    session.settings.dataFolder = a[2];
    session.settings.mainDbPath = a[2] + QStringLiteral("Kestrix.mdb");
    kx::maintenance::ImportMessages messages;
    kx::maintenance::ImportRun run{session, kx::maintenance::importFolder(a[2]),
                                   QDate::fromString(a[4], Qt::ISODate), messages};
    for (const auto& layout : kx::maintenance::importLayouts())
        if (layout.entry == a[3]) {
            kx::maintenance::runImport(run, layout);
            std::printf("done\n");
            return 0;
        }
    return 2;
}
