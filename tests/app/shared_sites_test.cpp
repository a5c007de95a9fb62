#include "common/handheld/handheld_files.h"
#include "manufacturers/manufacturer_fields.h"
#include "orderimport/remote_converters.h"
#include "platform/error.h"
#include "platform/files.h"
#include "reportengine/report_definition.h"
#include "reports/comparative_reports.h"
#include "support/planted_files.h"
#include "support/test_world.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

using test::Planted;

// What a site made of the planted name: the words it was refused in, and what it read or told of the
// file's bytes.
struct Outcome {
    QString refusal;
    QByteArray seen;
};

// A site that reaches a file of a sub-folder of the shared folder (`folder` = data + sub) from the
// shared folder, its root.
struct RootedSite {
    const char* site;
    const char* sub;
    const char* name;
    std::function<Outcome(test::TestWorld& w, const QString& data, const QString& folder,
                          const QString& name)>
        reach;
};

Outcome refusedBy(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& e) {
        return {e.description(), {}};
    }
    return {};
}

// The writers and readers that reach a file below a shared folder from that folder: a link, a dangling
// link or a pipe at the file's name, or its sub-folder exchanged for a link out, is neither written
// through, read nor waited on; a sub-folder linked out is refused in words.
TEST(SharedSites, AFileBelowItsSharedFolderIsReachedFromItAndNeverThroughALinkOut)
{
    const RootedSite sites[] = {
        // The output folder set beneath the data folder; the week's listing lies in the data folder.
        {"a manufacturers' report file in its output folder", "MFG", "20240110.PM",
         [](test::TestWorld&, const QString& data, const QString& folder, const QString& name) {
             return refusedBy([&] {
                 manufacturers::writeFileAndListing(folder + name, {QStringLiteral("H|1")},
                                                    data + QStringLiteral("INV20240110.TXT"),
                                                    {QStringLiteral("listing")}, data);
             });
         }},
        // The remote order path beneath the data folder; a refused read is told as the conversion's failure.
        {"a remote order conversion's input", "ORDERS", "extfile.dat",
         [](test::TestWorld& w, const QString& data, const QString& folder, const QString& name) {
             QDir().mkpath(data + QStringLiteral("Remote"));
             const orderimport::RemoteConversion c =
                 orderimport::specialRewrite1(w.main(), w.ui, data + QStringLiteral("Remote/"), folder + name,
                                              data, QDateTime(QDate(2026, 12, 19), QTime(8, 30, 15)));
             Outcome out;
             for (const auto& m : w.ui.messages())
                 out.refusal += m.text;
             out.seen = (c.warnings.join(QString()) + out.refusal).toUtf8();
             if (c.done()) out.seen += "converted";
             return out;
         }},
        // The remote folder beneath the data folder: the conversion's output is made there under a name
        // nothing holds (a link at it is passed over for the next name), its folder linked out refused.
        {"a remote order conversion's output", "RMTOUT", "000030.1.20261219.083015.rmt",
         [](test::TestWorld& w, const QString& data, const QString& folder, const QString&) {
             files::writeLinesAsNamed(data + QStringLiteral("extfile.dat"),
                                      {QStringLiteral("555-0100,11,2,")});
             const orderimport::RemoteConversion c =
                 orderimport::specialRewrite1(w.main(), w.ui, folder, data + QStringLiteral("extfile.dat"),
                                              data, QDateTime(QDate(2026, 12, 19), QTime(8, 30, 15)));
             Outcome out;
             for (const auto& m : w.ui.messages())
                 out.refusal += m.text;
             if (c.output && !c.output->startsWith(folder)) out.seen = test::PlantedFolders::kSecret;
             return out;
         }},
        {"a handheld order file", "HANDHELD", "MWINPUT.TXT",
         [](test::TestWorld&, const QString& data, const QString& folder, const QString& name) {
             return refusedBy([&] {
                 common::writeHandheldOrderFile(folder + name, data, QStringLiteral("42"),
                                                {{QStringLiteral("100"), QStringLiteral("2")}});
             });
         }},
        {"a report definition", "REPORTS", "pick.rpt",
         [](test::TestWorld&, const QString& data, const QString& folder, const QString& name) {
             Outcome out = refusedBy([&] { report::Definition::load(folder + name, data); });
             // Taken, or refused for one of its lines: the planted bytes (the private file's) were read.
             if (out.refusal.isEmpty() || out.refusal.contains(QStringLiteral(". Line ")))
                 out.seen = test::PlantedFolders::kSecret;
             return out;
         }},
        {"a comparative report's export", "EXPORT", "compare_items.csv",
         [](test::TestWorld&, const QString& data, const QString& folder, const QString& name) {
             return refusedBy([&] {
                 reports::writeCsv(folder + name, {QStringLiteral("Compare_Key")}, {{QStringLiteral("1")}},
                                   data);
             });
         }},
    };
    for (const auto& site : sites) {
        for (const Planted what :
             {Planted::LinkOut, Planted::Dangling, Planted::Fifo, Planted::FolderLinkOut}) {
            SCOPED_TRACE(std::string(site.site) + " x " + test::plantedName(what));
            test::TestWorld w;
            test::PlantedFolders f(w.dataFolder());
            const QString sub = QString::fromLatin1(site.sub);
            const QString name = QString::fromLatin1(site.name);
            f.plant(what, sub, name);
            const QString folder = f.data + sub + QLatin1Char('/');
            Outcome out;
            test::runBounded([&] { out = site.reach(w, f.data, folder, name); }, folder + name);
            f.expectOutsideUntouched(out.seen);
            if (what == Planted::FolderLinkOut) {
                EXPECT_FALSE(out.refusal.isEmpty()) << "the sub-folder linked out was not refused";
            }
        }
    }
}

} // namespace
} // namespace kx
