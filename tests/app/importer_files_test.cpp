#include "common/import_checks.h"
#include "items/upc_csv_update.h"
#include "maintenance/price_update.h"
#include "orderimport/handheld_import.h"
#include "orderimport/imported_order.h"
#include "orderimport/po_file_import.h"
#include "orderimport/prebook_import.h"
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

// Where an importer expects its file there is a named pipe, a device (through a link) or a folder:
// every importer refuses it at once by name, in words, and reads nothing.
TEST(ImporterFiles, APipeADeviceOrAFolderIsRefusedAtOnceByEveryImporter)
{
    using Importer = std::function<void(test::TestWorld&, const QString& path, Told&)>;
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
    const struct {
        const char* name;
        const char* file; // the name it has in the data folder
        Importer run;
    } importers[] = {
        {"broker PO file", "broker.txt",
         [&](test::TestWorld& w, const QString& path, Told& told) {
             caught(told, [&] { purchasing::processPOData(*w.session, path, {}); });
             shown(w, told);
         }},
        {"sales-summary PO file", "x_SalesSummary.po",
         [&](test::TestWorld& w, const QString& path, Told& told) {
             purchasing::POScreenState state;
             caught(told, [&] { purchasing::processPODataKX(*w.session, state, path); });
             shown(w, told);
         }},
        {"customer PO file", "order.po",
         [&](test::TestWorld& w, const QString& path, Told& told) {
             UnreachedTarget target(w.ui);
             caught(told, [&] { orderimport::processPOFile(w.main(), w.ui, target, path, w.dataFolder()); });
             shown(w, told);
         }},
        {"handheld order file", "orders.txt",
         [&](test::TestWorld& w, const QString& path, Told& told) {
             for (const QString& r : orderimport::readHandheldOrderFile(path, {}, w.dataFolder()).refusals)
                 told.add(r);
         }},
        {"handheld count file", "count.txt",
         [&](test::TestWorld& w, const QString& path, Told& told) {
             caught(told, [&] { stock::applyCountFile(w.main(), path, w.dataFolder(), {}, {}); });
         }},
        {"UPC update file", "upc.csv",
         [&](test::TestWorld& w, const QString& path, Told& told) {
             caught(told, [&] {
                 for (const QString& r : items::processUPC(w.main(), w.ui, path, w.dataFolder()).refusals)
                     told.add(r);
             });
             shown(w, told);
         }},
        {"pre-book file", "prebook.csv",
         [&](test::TestWorld& w, const QString& path, Told& told) {
             orderimport::PrebookImportRequest req;
             req.folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
             req.fileName = QFileInfo(path).fileName();
             caught(told, [&] { orderimport::importPrebookFile(w.main(), w.ui, req, w.dataFolder()); });
             shown(w, told);
         }},
        {"route sales file", "route.txt",
         [&](test::TestWorld& w, const QString& path, Told& told) {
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
         [&](test::TestWorld& w, const QString&, Told& told) {
             caught(told, [&] { maintenance::importPriceUpdateFile(*w.session, {}, {}); });
             shown(w, told);
         }},
    };
    const struct {
        const char* what;
        const char* kind;
    } places[] = {{"named pipe", "a named pipe"}, {"link to /dev/zero", "a device"}, {"folder", "a folder"}};
    for (const auto& p : places) {
        for (const auto& importer : importers) {
            SCOPED_TRACE(std::string(importer.name) + ", " + p.what);
            test::TestWorld w;
            const QString path = importer.file ? w.dataFolder() + QLatin1String(importer.file)
                                               : maintenance::priceUpdateFilePath(w.dataFolder());
            const QString what(QString::fromLatin1(p.what));
            if (what == QLatin1String("named pipe"))
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else if (what == QLatin1String("folder"))
                ASSERT_TRUE(QDir().mkpath(path));
            else
                ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
            Told told;
            QElapsedTimer clock;
            clock.start();
            {
                PipeWatch watch(path);
                importer.run(w, path, told);
            }
            EXPECT_LT(clock.elapsed(), 5000) << "waited on the file";
            EXPECT_TRUE(told.all().contains(QFileInfo(path).fileName() + QStringLiteral(" is not a file: it is ") +
                                            QLatin1String(p.kind)))
                << told.all().toStdString();
        }
    }
}

// The refusal itself: a regular file, a missing one and a link to a regular file in the data folder
// pass; anything else is named for what it is, and a file beyond the bound for its size.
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
        {"big.txt", "big.txt is not a file to import: it holds 268,435,457 bytes, more than the 268,435,456 an "
                    "import file may hold. Nothing was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = common::importFileRefusal(folder + QLatin1String(c.name), folder);
        if (c.refusal)
            EXPECT_EQ(refusal.value_or(QString()), QString::fromLatin1(c.refusal));
        else
            EXPECT_FALSE(refusal) << refusal->toStdString();
    }
    // A database file is not read whole: no bound.
    EXPECT_FALSE(common::importFileRefusal(folder + QStringLiteral("big.txt"), folder, 0));
}

} // namespace
} // namespace kx
