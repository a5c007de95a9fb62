// Every report a window of the program can print has a default definition that a new data folder
// gets, and each prints there without an error.
#include "app/workstation_init.h"
#include "common/session_report.h"
#include "data/catalogue.h"
#include "data/report_library.h"
#include "reportengine/report.h"
#include "support/test_world.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace kx
{
namespace
{

QSet<QString> defaultNames()
{
    QSet<QString> names;
    for (const data::DefaultReport& r : app::catalogue().reports) names.insert(r.fileName.toLower());
    return names;
}

// Every report file the program's sources name in full ("c_list.rpt"). Names made up at run time from
// a site's option or a variant suffix ("_dm.rpt", "_NPB.rpt") are looked for only when the site has
// them, so they are not among these.
QSet<QString> namedInTheSources()
{
    QSet<QString> names;
    const QRegularExpression literal(QStringLiteral(R"re("([A-Za-z0-9_$()\-]+\.rpt)")re"),
                                     QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(QStringLiteral(KX_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (!name.startsWith(QLatin1Char('_')) && name.compare(QLatin1String("d.rpt"), Qt::CaseInsensitive) != 0 &&
                name.compare(QLatin1String("reg.rpt"), Qt::CaseInsensitive) != 0)
                names.insert(name.toLower());
        }
    }
    return names;
}

TEST(DefaultReports, EveryReportTheProgramNamesHasADefaultDefinition)
{
    const QSet<QString> defaults = defaultNames();
    // Shown only when the site has its own file (a box of the tracking screen appears with it), or no
    // file name of its own: the end of the invoice's name, an option's value compared.
    const QSet<QString> sitesOwn{QStringLiteral("tracsumcsticks.rpt"), QStringLiteral("rebates.rpt"),
                                 QStringLiteral("salesman.rpt")};
    QStringList missing;
    for (const QString& name : namedInTheSources())
        if (!defaults.contains(name) && !sitesOwn.contains(name)) missing << name;
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

// A definition that reads a table or field a new database lacks, or a formula it cannot read, fails
// here as it would in its window. A report of a side database is run against the side databases (those
// made on request made here too), as its window hands it one. The item-tracking reports read the
// columns of the query their screen hands them, so their screen's test runs each of them.
TEST(DefaultReports, EachDefaultDefinitionPrintsOnANewDataFolder)
{
    test::TestWorld w;
    std::vector<std::unique_ptr<db::Database>> sides;
    for (const data::SideDatabase& side : app::catalogue().sides) {
        const QString path = w.dataFolder() + side.fileName;
        if (!db::Database::exists(path)) data::createSideDatabase(side, path);
        sides.push_back(db::Database::open(path));
    }
    const auto prints = [&](const QString& file, db::Database* database) {
        report::ReportControl control =
            database ? common::reportControl(*w.session, *database) : common::reportControl(*w.session);
        control.setReportFileName(w.dataFolder() + file);
        control.setDestination(report::Destination::File);
        control.setPrintFileName(w.root() + QStringLiteral("out.pdf"));
        control.run();
    };
    QStringList failed;
    int printed = 0;
    // Printed from databases a site brings (the inventory status, the misc labels) or the workstation's
    // own work database; their windows' tests print them.
    const QSet<QString> elsewhere{QStringLiteral("i_valueavail.rpt"), QStringLiteral("invstatusdetail.rpt"),
                                  QStringLiteral("label(5160)multi.rpt"), QStringLiteral("sugg_order_kx.rpt")};
    for (const data::DefaultReport& r : app::catalogue().reports) {
        if (r.fileName.startsWith(QLatin1String("Trac"), Qt::CaseInsensitive) ||
            elsewhere.contains(r.fileName.toLower()))
            continue;
        if (!QFile::exists(w.dataFolder() + r.fileName)) {
            failed << r.fileName + QStringLiteral(": not in the new data folder");
            continue;
        }
        try {
            prints(r.fileName, nullptr);
            ++printed;
            continue;
        } catch (const Error& e) {
            bool onASide = false;
            for (const auto& side : sides) {
                try {
                    prints(r.fileName, side.get());
                    onASide = true;
                    break;
                } catch (const Error&) {
                }
            }
            if (onASide)
                ++printed;
            else
                failed << QStringLiteral("%1: %2 %3").arg(r.fileName).arg(e.number()).arg(e.description());
        }
    }
    EXPECT_GT(printed, 250);
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QStringLiteral("\n")).toStdString();
}

} // namespace
} // namespace kx
