#include "common/import_checks.h"
#include "items/upc_csv_update.h"
#include "maintenance/price_update.h"
#include "orderimport/handheld_import.h"
#include "orderimport/imported_order.h"
#include "orderimport/po_file_import.h"
#include "orderimport/prebook_import.h"
#include "orderimport/telxon_import.h"
#include "platform/error.h"
#include "platform/interaction.h"
#include "posting/route_sales_import.h"
#include "purchasing/po_import.h"
#include "purchasing/po_screen.h"
#include "stock/handheld_count.h"
#include "support/test_world.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace kx
{
namespace
{

// An import target no refused file reaches.
class UnreachedTarget : public orderimport::ImportTarget
{
public:
    explicit UnreachedTarget(Interaction& ui) : m_held(ui) {}
    std::optional<std::int32_t> nextOrderNumber() override { return std::nullopt; }
    std::optional<orders::OrderHeader> newWandOrder(std::int32_t, const orderimport::ImportedOrder&,
                                                    std::int32_t) override
    {
        return std::nullopt;
    }
    orders::LineOutcome addImportedLine(const db::Row&, double, orders::LineInputs) override { return {}; }
    HoldingInteraction& lineInteraction() override { return m_held; }

private:
    HoldingInteraction m_held;
};

// Frees a reader that would wait in its open of a named pipe for a writer: after the time a refusal
// takes at most, the pipe gets a writer that writes nothing, so the test ends, failed, instead of
// hanging.
class PipeWatch
{
public:
    explicit PipeWatch(QString pipe) : m_pipe(std::move(pipe))
    {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            while (!m_done) {
                if (m_wake.wait_for(lock, std::chrono::seconds(10)) == std::cv_status::timeout && !m_done) {
                    const int fd = ::open(QFile::encodeName(m_pipe).constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) ::close(fd);
                }
            }
        });
    }
    ~PipeWatch()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    QString m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

// What an importer told of the file: its messages, the refusals it gave back, the failure it threw.
struct Told {
    QStringList texts;
    void add(const QString& t) { texts << t; }
    QString all() const { return texts.join(QStringLiteral(" | ")); }
};

using Importer = std::function<void(test::TestWorld&, const QString& path, Told&)>;
struct NamedImporter {
    const char* name;
    const char* file; // the name it has in the data folder; nothing: the price update's own file
    Importer run;
};

// Every importer of a file another system or a person leaves, run over the file at `path`.
std::vector<NamedImporter> everyImporter()
{
    const auto shown = [](test::TestWorld& w, Told& told) {
        for (const auto& m : w.ui.messages())
            told.add(m.text);
    };
    const auto caught = [](Told& told, const std::function<void()>& run) {
        try {
            run();
        } catch (const Error& e) {
            told.add(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()));
        }
    };
    return {
        {"broker PO file", "broker.txt",
         [=](test::TestWorld& w, const QString& path, Told& told) {
             caught(told, [&] { purchasing::processPOData(*w.session, path, {}); });
             shown(w, told);
         }},
        {"sales-summary PO file", "x_SalesSummary.po",
         [=](test::TestWorld& w, const QString& path, Told& told) {
             purchasing::POScreenState state;
             caught(told, [&] { purchasing::processPODataKX(*w.session, state, path); });
             shown(w, told);
         }},
        {"customer PO file", "order.po",
         [=](test::TestWorld& w, const QString& path, Told& told) {
             UnreachedTarget target(w.ui);
             caught(told, [&] { orderimport::processPOFile(w.main(), w.ui, target, path, w.dataFolder()); });
             shown(w, told);
         }},
        {"handheld order file", "orders.txt",
         [=](test::TestWorld& w, const QString& path, Told& told) {
             caught(told, [&] {
                 const auto source = common::OpenedImport::open(path, w.dataFolder());
                 for (const QString& r : orderimport::readHandheldOrderFile(source).refusals)
                     told.add(r);
             });
         }},
        {"Telxon order file", "telxon.csv",
         [=](test::TestWorld& w, const QString& path, Told& told) {
             UnreachedTarget target(w.ui);
             caught(told, [&] {
                 orderimport::processTelxonData(w.main(), w.ui, target, path, w.dataFolder(), QString(), {});
             });
             shown(w, told);
         }},
        {"handheld count file", "count.txt",
         [=](test::TestWorld& w, const QString& path, Told& told) {
             caught(told, [&] { stock::applyCountFile(w.main(), path, w.dataFolder(), {}, {}); });
         }},
        {"UPC update file", "upc.csv",
         [=](test::TestWorld& w, const QString& path, Told& told) {
             caught(told, [&] {
                 for (const QString& r : items::processUPC(w.main(), w.ui, path, w.dataFolder()).refusals)
                     told.add(r);
             });
             shown(w, told);
         }},
        {"pre-book file", "prebook.csv",
         [=](test::TestWorld& w, const QString& path, Told& told) {
             orderimport::PrebookImportRequest req;
             req.folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
             req.fileName = QFileInfo(path).fileName();
             caught(told, [&] { orderimport::importPrebookFile(w.main(), w.ui, req, w.dataFolder()); });
             shown(w, told);
         }},
        {"route sales file", "route.txt",
         [=](test::TestWorld& w, const QString& path, Told& told) {
             posting::RouteImportSetup setup{w.dataFolder(), QFileInfo(path).absolutePath() + QLatin1Char('/'),
                                             w.dataFolder() + QStringLiteral("archive.mdb"), 0,
                                             QDateTime::currentDateTime()};
             posting::RouteColumnLists columns;
             caught(told, [&] {
                 told.add(posting::importRouteSales(w.main(), w.ui, setup, QFileInfo(path).fileName(), columns)
                              .message);
             });
             shown(w, told);
         }},
        {"price update file", nullptr,
         [=](test::TestWorld& w, const QString&, Told& told) {
             caught(told, [&] { maintenance::importPriceUpdateFile(*w.session, {}, {}); });
             shown(w, told);
         }},
    };
}

// Where an importer expects its file there is a named pipe, a device (through a link), a folder or a
// link that leads nowhere: every importer refuses it at once by name, in words, and reads nothing.
TEST(ImporterFiles, APipeADeviceOrAFolderIsRefusedAtOnceByEveryImporter)
{
    const struct {
        const char* what;
        const char* kind;
    } places[] = {{"named pipe", "a named pipe"},
                  {"link to /dev/zero", "a device"},
                  {"folder", "a folder"},
                  {"link to itself", "a link that leads nowhere"},
                  {"loop of two links", "a link that leads nowhere"}};
    for (const auto& p : places) {
        for (const auto& importer : everyImporter()) {
            SCOPED_TRACE(std::string(importer.name) + ", " + p.what);
            test::TestWorld w;
            const QString path = importer.file ? w.dataFolder() + QLatin1String(importer.file)
                                               : maintenance::priceUpdateFilePath(w.dataFolder());
            const QString what(QString::fromLatin1(p.what));
            if (what == QLatin1String("named pipe"))
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else if (what == QLatin1String("folder"))
                ASSERT_TRUE(QDir().mkpath(path));
            else if (what == QLatin1String("link to itself"))
                ASSERT_EQ(::symlink(QFile::encodeName(path).constData(), QFile::encodeName(path).constData()),
                          0);
            else if (what == QLatin1String("loop of two links")) {
                const QString other = w.dataFolder() + QStringLiteral("other.lnk");
                ASSERT_EQ(
                    ::symlink(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
                ASSERT_EQ(
                    ::symlink(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
            } else
                ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
            Told told;
            QElapsedTimer clock;
            clock.start();
            {
                PipeWatch watch(path);
                importer.run(w, path, told);
            }
            EXPECT_LT(clock.elapsed(), 5000) << "waited on the file";
            const QString refusal = QFileInfo(path).fileName() + QStringLiteral(" is not a file: it is ") +
                                    QLatin1String(p.kind) + QStringLiteral(". Nothing was imported.");
            EXPECT_TRUE(told.all().contains(refusal)) << told.all().toStdString();
            // Said once, and nothing else said of the file: no "not found", no access error.
            EXPECT_EQ(told.texts.filter(QFileInfo(path).fileName()).size(), 1) << told.all().toStdString();
        }
    }
}

// A named pipe put over the file's name once the importer has opened it: the importer goes on with
// the file it opened and checked (read, copied, locked through that one open), and never opens the
// name again, which would wait for a writer.
TEST(ImporterFiles, APipePutOverTheNameOnceOpenedIsNeverOpened)
{
    for (const auto& importer : everyImporter()) {
        if (!importer.file) continue; // a database file, opened by the database engine
        SCOPED_TRACE(importer.name);
        test::TestWorld w;
        const QString path = w.dataFolder() + QLatin1String(importer.file);
        const QString pipe = w.dataFolder() + QStringLiteral("pipe.tmp");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("A line\r\n");
        file.close();
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        int opened = 0;
        common::setImportOpenedHook([&](const QString& at) {
            if (at == path && ++opened == 1)
                ::rename(QFile::encodeName(pipe).constData(), QFile::encodeName(path).constData());
        });
        Told told;
        QElapsedTimer clock;
        clock.start();
        {
            PipeWatch watch(path);
            importer.run(w, path, told);
        }
        common::setImportOpenedHook({});
        EXPECT_LT(clock.elapsed(), 5000) << "opened the name again";
        EXPECT_GE(opened, 1) << "not opened as an import";
        EXPECT_FALSE(told.all().contains(QStringLiteral("named pipe"))) << told.all().toStdString();
    }
}

// The refusal itself: a regular file, a missing one and a link to a regular file in the data folder
// pass; anything else is named for what it is, and a file beyond the bound for its size. The name's
// check and the open of an import answer alike, and what passes is open and reads whole.
TEST(ImporterFiles, OnlyARegularFileWithinTheBoundIsTaken)
{
    test::TestWorld w;
    const QString folder = w.dataFolder();
    QFile plain(folder + QStringLiteral("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("A line\r\n");
    plain.close();
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("plain.txt"), folder + QStringLiteral("linked.txt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("pipe.txt")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), folder + QStringLiteral("null.txt")));
    const auto link = [&](const char* to, const char* name) {
        ASSERT_EQ(::symlink(QFile::encodeName(folder + QLatin1String(to)).constData(),
                            QFile::encodeName(folder + QLatin1String(name)).constData()),
                  0);
    };
    link("self.txt", "self.txt");
    link("loop2.txt", "loop1.txt");
    link("loop1.txt", "loop2.txt");
    // Sparse: its size is all the check reads.
    QFile big(folder + QStringLiteral("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(common::kLargestImportFile + 1));
    big.close();
    const struct {
        const char* name;
        const char* refusal; // nothing: taken
    } cases[] = {
        {"plain.txt", nullptr},
        {"missing.txt", nullptr},
        {"linked.txt", nullptr},
        {"pipe.txt", "pipe.txt is not a file: it is a named pipe. Nothing was imported."},
        {"null.txt", "null.txt is not a file: it is a device. Nothing was imported."},
        {"big.txt",
         "big.txt is not a file to import: it holds 268,435,457 bytes, more than the 268,435,456 an "
         "import file may hold. Nothing was imported."},
        {"self.txt", "self.txt is not a file: it is a link that leads nowhere. Nothing was imported."},
        {"loop1.txt", "loop1.txt is not a file: it is a link that leads nowhere. Nothing was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + QLatin1String(c.name);
        const auto refusal = common::importFileRefusal(path, folder);
        const auto source = common::OpenedImport::open(path, folder);
        if (c.refusal) {
            EXPECT_EQ(refusal.value_or(QString()), QString::fromLatin1(c.refusal));
            EXPECT_EQ(source.refusal().value_or(QString()), QString::fromLatin1(c.refusal));
            EXPECT_FALSE(source.isOpen());
        } else {
            EXPECT_FALSE(refusal) << refusal->toStdString();
            EXPECT_FALSE(source.refusal()) << source.refusal()->toStdString();
            EXPECT_EQ(source.isOpen(), !source.missing());
            if (source.isOpen()) {
                EXPECT_EQ(source.readAll(), QByteArray("A line\r\n"));
            }
        }
    }
    // A database file is not read whole: no bound.
    EXPECT_FALSE(common::importFileRefusal(folder + QStringLiteral("big.txt"), folder, 0));
}

} // namespace
} // namespace kx
