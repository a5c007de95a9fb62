// A second process for the stop tests of the office jobs and history rebuilds:
//   kx_maintenance_jobs_helper JOB DATA_FOLDER STOP
// runs JOB (future, purge, ytd, 12w, costs, compact) over the data folder, answering Yes to its
// question. STOP a number: says "halfway" at that progress step and waits there to be killed; STOP
// "side": says "side" and waits just before the first write into a side database; STOP "swap" (compact):
// says "swap" and waits once the compacted copy is complete and checked. "done" when the job ended.
#include "maintenance/db_tools.h"
#include "maintenance/history_rebuilds.h"
#include "maintenance/office_jobs.h"
#include "db/db.h"
#include "platform/print/printers.h"
#include "session/session.h"
#include "support/scripted_interaction.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace
{

void waitHere(const char* word)
{
    std::printf("%s\n", word);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

class StoppingInteraction : public kx::test::ScriptedInteraction
{
public:
    explicit StoppingInteraction(long long stopAt) : m_stopAt(stopAt) {}
    void progress(const QString&, long long, long long) override
    {
        if (++m_calls == m_stopAt) waitHere("halfway");
    }

private:
    long long m_stopAt;
    long long m_calls = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) return 2;
    const QString job = a[1];
    const QString folder = a[2];
    const bool side = a[3] == QLatin1String("side");
    const bool swap = a[3] == QLatin1String("swap");
    StoppingInteraction ui(side || swap ? -1 : a[3].toLongLong());
    for (int i = 0; i < 5; ++i)
        ui.answer(kx::Answer::Yes);
    if (side)
        kx::db::setOutboxSeam([](const QString& target) {
            if (target.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) waitHere("side");
        });
    kx::FixedPrinterCatalog printers({QStringLiteral("Office Laser")}, QStringLiteral("Office Laser"));
    kx::Session session(folder, ui, printers);
    kx::Settings& s = session.settings;
    s.dataFolder = folder;
    s.mainDbPath = folder + QStringLiteral("Kestrix.mdb");
    s.arArchiveDbPath = folder + QStringLiteral("ar_archive.mdb");
    using namespace kx::maintenance;
    const QDate day(2024, 6, 30);
    if (job == QLatin1String("future")) futurePricingUpdate(session, day, day);
    if (job == QLatin1String("purge")) purgeAppliedReceivables(session, day);
    if (job == QLatin1String("ytd")) rebuildYtdHistory(session, QStringLiteral("01/01/2024"), {});
    if (job == QLatin1String("12w")) {
        std::array<TypedRange, 12> ranges;
        const auto weeks = twelveWeeks(day);
        for (int i = 0; i < 12; ++i)
            ranges[i] = {weeks[i].start.toString(QStringLiteral("MM/dd/yyyy")),
                         weeks[i].end.toString(QStringLiteral("MM/dd/yyyy"))};
        rebuildTwelveWeekHistory(session, ranges, {});
    }
    if (job == QLatin1String("costs"))
        buildInvoiceCosts(session, QStringLiteral("01/01/2024"), QStringLiteral("06/30/2024"), {});
    if (job == QLatin1String("compact"))
        runFileTool(session, FileTool::Compact, true, {}, [swap] {
            if (swap) waitHere("swap");
        });
    std::printf("done\n");
    return 0;
}
