#include "common/counters.h"
#include "common/handheld/handheld_files.h"
#include "orderimport/handheld_import.h"
#include "orderimport/remote_import.h"
#include "orderimport/telxon_import.h"
#include "orderscreen/order_session.h"
#include "platform/files.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// Twelve orders of customer 120, order i with one line of i units of item 11, in each import's file.
constexpr int kOrders = 12;

enum class Import { Remote, Telxon, Handheld };

struct ImportWorld {
    test::TestWorld w;
    Import kind;
    QString path;

    explicit ImportWorld(Import k) : kind(k)
    {
        test::writeCounter(w, common::Counter::Order, "500    ");
        test::addCustomer(w.main(), 120, QStringLiteral("CORNER MARKET"));
        test::addItem(w.main(), 11, QStringLiteral("ITEM 11"), {{QStringLiteral("Price1"), 1.00}});
        const QString folder = w.root() + QStringLiteral("remote/");
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Settings& s = w.session->settings;
        s.remoteFolder = folder;
        s.remoteFileTelxon = kind == Import::Telxon;
        path = kind == Import::Remote   ? folder + QStringLiteral("004711.1.20261219.080000.rmt")
               : kind == Import::Telxon ? folder + QStringLiteral("orders.csv")
                                        : common::handheldFilePath(w.session->programFolder(),
                                                                   common::handheldOrderFileName(QString()));
    }

    QString kindName() const
    {
        return kind == Import::Remote   ? QStringLiteral("remote")
               : kind == Import::Telxon ? QStringLiteral("telxon")
                                        : QStringLiteral("handheld");
    }
    QString title() const
    {
        return kind == Import::Remote   ? QStringLiteral("Remote Orders")
               : kind == Import::Telxon ? QStringLiteral("Remote Order Processing")
                                        : QStringLiteral("Create Wand Orders");
    }

    // Order i takes i units, the first `first` units when given.
    void writeFile(int orders = kOrders, const QString& first = {})
    {
        const auto units = [&first](int i) { return i == 1 && !first.isEmpty() ? first : QString::number(i); };
        QStringList lines;
        if (kind == Import::Handheld) lines << QStringLiteral("Begin Data");
        for (int i = 1; i <= orders; ++i) {
            if (kind == Import::Remote)
                lines << QStringLiteral("H120~WEB%1~").arg(i) << QStringLiteral("D11~%1~ ~1~").arg(units(i));
            else if (kind == Import::Telxon)
                lines << QStringLiteral("120,%1,11,%2,125")
                             .arg(QDate(2026, 3, 1).addDays(i).toString(QStringLiteral("MM/dd/yyyy")))
                             .arg(units(i));
            else
                lines << QStringLiteral("Top of order") << QStringLiteral("120") << QStringLiteral("11")
                      << units(i);
        }
        lines << (kind == Import::Remote     ? QStringLiteral("EOF")
                  : kind == Import::Handheld ? QStringLiteral("End of Data")
                                             : QString());
        if (lines.back().isEmpty()) lines.removeLast();
        files::writeLinesAsNamed(path, lines);
    }

    // The import as the order screen runs it, its boxes answered in turn; a Telxon run's check is gone
    // through.
    void run(OrderSession& order, std::initializer_list<Answer> answers = {})
    {
        for (const Answer a : answers)
            w.ui.answer(a);
        if (kind == Import::Remote) {
            processRemoteData(w.main(), w.ui, w.session->settings, order.config(), order,
                              {QFileInfo(path).fileName()}, true);
        } else if (kind == Import::Telxon) {
            processTelxonData(w.main(), w.ui, order, path, w.dataFolder(), QStringLiteral("R7"),
                              [this](const TelxonValidation&) {
                                  if (beforeProcessing) beforeProcessing();
                                  return true;
                              });
        } else {
            const auto source = common::OpenedImport::open(path, w.dataFolder());
            ASSERT_TRUE(source.isOpen());
            const auto orders = common::readHandheldOrders(source.readAll());
            createHandheldOrders(w.main(), w.ui, w.session->settings, order.config().pricingOption, order,
                                 path, w.session->programFolder(), source.fileRead(), orders);
        }
    }
    std::function<void()> beforeProcessing;

    int count(const char* sql) { return w.main().scalar(QString::fromLatin1(sql)).toInt(); }
    // Every order of the file once: one header and one line per quantity.
    void expectEachOrderOnce(int orders = kOrders)
    {
        EXPECT_EQ(count("SELECT COUNT(*) FROM Order_Header"), orders);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Order_Detail"), orders);
        EXPECT_EQ(count("SELECT COUNT(DISTINCT Quantity_Ordered) FROM Order_Detail"), orders);
    }
    QString skippedText(int skipped) const
    {
        return QStringLiteral("File: %1\r\n\r\n%2 orders of this file were imported before and are skipped.")
            .arg(path)
            .arg(skipped);
    }
    bool toldSkipped(int skipped) const
    {
        for (const auto& m : w.ui.messages())
            if (m.text == skippedText(skipped) && m.title == title()) return true;
        return false;
    }
};

const Import kImports[] = {Import::Remote, Import::Telxon, Import::Handheld};

} // namespace

// A run killed after its fifth order and started again over the same file: the five are skipped and
// said so, the other seven made, none twice, and the file goes once all are in. The handheld run is
// killed between the order's commit and anything it does to its file.
TEST(OrderImportRestart, AKilledImportRunAgainMakesEveryOrderOnce)
{
    for (const Import kind : kImports) {
        ImportWorld iw(kind);
        SCOPED_TRACE(iw.kindName().toStdString());
        iw.writeFile();
        iw.w.session->closeMainDb();
        QProcess killed;
        killed.start(test::helperProgram(), {QStringLiteral("import-halfway"), iw.kindName(), iw.w.root(),
                                             iw.path, QStringLiteral("5")});
        ASSERT_TRUE(killed.waitForReadyRead(60000)) << killed.readAllStandardError().toStdString();
        ASSERT_EQ(killed.readLine().trimmed(), QByteArray("halfway"));
        killed.kill(); // SIGKILL: nothing of its own runs after this
        killed.waitForFinished();
        EXPECT_EQ(iw.count("SELECT COUNT(*) FROM Order_Header"), 5);
        ASSERT_TRUE(QFile::exists(iw.path));

        OrderSession order(*iw.w.session, {}, iw.w.root());
        if (kind == Import::Telxon)
            iw.run(order, {Answer::Ok, Answer::Yes}); // the skipped orders told, then purge ? Yes
        else
            iw.run(order);
        iw.expectEachOrderOnce();
        EXPECT_TRUE(iw.toldSkipped(5));
        EXPECT_FALSE(QFile::exists(iw.path));
        EXPECT_EQ(iw.count("SELECT COUNT(*) FROM Import_File_Orders WHERE File_Order >= 0"), kOrders)
            << "the file's marks stay after it has gone";
    }
}

// A file kept after its run (the purge declined) is skipped order by order the next time.
TEST(OrderImportRestart, AFileKeptAfterItsRunIsSkippedTheNextTime)
{
    for (const Import kind : {Import::Remote, Import::Telxon}) {
        ImportWorld iw(kind);
        SCOPED_TRACE(iw.kindName().toStdString());
        iw.w.session->settings.confirmRemoteOrders = true;
        OrderSession order(*iw.w.session, {}, iw.w.root());
        iw.writeFile(3);
        iw.run(order, {Answer::No});
        ASSERT_TRUE(QFile::exists(iw.path));
        iw.w.ui.clear();
        iw.run(order, {Answer::Ok, Answer::Yes});
        iw.expectEachOrderOnce(3);
        EXPECT_TRUE(iw.toldSkipped(3));
        EXPECT_TRUE(iw.w.ui.messages().back().text.startsWith(QStringLiteral("0 orders were created")));
        EXPECT_FALSE(QFile::exists(iw.path));
    }
}

// Once a file has gone with all its orders, a file of the same name, size and contents delivered again
// is not imported without asking: No leaves it in the folder with nothing made, Yes imports it as a
// new one (a handheld's standing order week after week).
TEST(OrderImportRestart, AFileImportedCompletelyAndDeliveredAgainIsAskedAbout)
{
    for (const Import kind : kImports) {
        ImportWorld iw(kind);
        SCOPED_TRACE(iw.kindName().toStdString());
        OrderSession order(*iw.w.session, {}, iw.w.root());
        iw.writeFile(3);
        if (kind == Import::Telxon)
            iw.run(order, {Answer::Yes});
        else
            iw.run(order);
        EXPECT_FALSE(QFile::exists(iw.path));
        for (const Answer again : {Answer::No, Answer::Yes}) {
            iw.writeFile(3);
            iw.w.ui.clear();
            if (kind == Import::Telxon && again == Answer::Yes)
                iw.run(order, {Answer::Yes, Answer::Yes}); // import again ?, then purge ?
            else
                iw.run(order, {again});
            const auto shown = iw.w.ui.messages();
            ASSERT_FALSE(shown.empty());
            const QString asked =
                QStringLiteral("File: %1\r\n\r\nThis file was imported completely on ").arg(iw.path);
            EXPECT_TRUE(shown[0].text.startsWith(asked)) << shown[0].text.toStdString();
            EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("Import it again ?")))
                << shown[0].text.toStdString();
            EXPECT_EQ(shown[0].title, iw.title());
            EXPECT_EQ(shown[0].buttons, Buttons::YesNo);
            EXPECT_EQ(shown[0].defaultAnswer, Answer::No);
            EXPECT_EQ(iw.count("SELECT COUNT(*) FROM Order_Header"), again == Answer::Yes ? 6 : 3);
            EXPECT_EQ(QFile::exists(iw.path), again == Answer::No);
        }
        EXPECT_FALSE(iw.toldSkipped(3));
    }
}

// A Telxon run stopped by a customer gone since the check keeps its file without asking; the next run
// skips what the first made and offers the purge once all are in.
TEST(OrderImportRestart, AStoppedTelxonRunKeepsItsFileForTheOrdersStillToMake)
{
    ImportWorld iw(Import::Telxon);
    test::addCustomer(iw.w.main(), 122, QStringLiteral("MOVED AWAY"));
    files::writeLinesAsNamed(iw.path, {QStringLiteral("120,03/01/2026,11,1,125"),
                                       QStringLiteral("122,03/01/2026,11,2,125"),
                                       QStringLiteral("120,03/02/2026,11,3,125")});
    OrderSession order(*iw.w.session, {}, iw.w.root());
    iw.beforeProcessing = [&iw] {
        iw.w.main().execute(QStringLiteral("DELETE FROM Customer WHERE C_Number = 122"));
    };
    iw.run(order, {Answer::Ok, Answer::Yes}); // the fatal error, then a purge it must not ask
    EXPECT_EQ(iw.count("SELECT COUNT(*) FROM Order_Header"), 1);
    ASSERT_TRUE(QFile::exists(iw.path));
    for (const auto& m : iw.w.ui.messages())
        EXPECT_NE(m.buttons, Buttons::YesNo) << m.text.toStdString();
    EXPECT_EQ(iw.w.ui.messages().back().title, QStringLiteral("Files not Purged"));

    iw.w.ui.clear();
    iw.beforeProcessing = {};
    test::addCustomer(iw.w.main(), 122, QStringLiteral("BACK AGAIN"));
    iw.run(order, {Answer::Ok, Answer::Yes});
    EXPECT_TRUE(iw.toldSkipped(1));
    iw.expectEachOrderOnce(3);
    EXPECT_FALSE(QFile::exists(iw.path));
}

// Only the file that was imported is skipped: the same lines under another name, or other lines under
// the same name, make their orders.
TEST(OrderImportRestart, OnlyTheSameNameSizeAndContentsAreSkipped)
{
    ImportWorld iw(Import::Remote);
    iw.w.session->settings.confirmRemoteOrders = true;
    OrderSession order(*iw.w.session, {}, iw.w.root());
    iw.writeFile(2);
    iw.run(order, {Answer::No});
    const QString first = iw.path;
    iw.path = iw.w.session->settings.remoteFolder + QStringLiteral("004711.1.20261219.090000.rmt");
    ASSERT_TRUE(QFile::copy(first, iw.path));
    iw.run(order, {Answer::No});
    EXPECT_EQ(iw.count("SELECT COUNT(*) FROM Order_Header"), 4);
    iw.path = first;
    files::writeLinesAsNamed(
        first, {QStringLiteral("H120~WEB1~"), QStringLiteral("D11~7~ ~1~"), QStringLiteral("EOF")});
    iw.run(order, {Answer::No});
    EXPECT_EQ(iw.count("SELECT COUNT(*) FROM Order_Header"), 5);
    for (const auto& m : iw.w.ui.messages())
        EXPECT_FALSE(m.text.contains(QStringLiteral("imported before"))) << m.text.toStdString();
}

// A file refused for a quantity no line can carry makes no order and leaves no mark; the remote and
// handheld runs tell the file, line and field (a Telxon check shows it in its report).
TEST(OrderImportRestart, ARefusedFileMakesNoMarks)
{
    for (const Import kind : kImports) {
        ImportWorld iw(kind);
        SCOPED_TRACE(iw.kindName().toStdString());
        OrderSession order(*iw.w.session, {}, iw.w.root());
        iw.writeFile(3, QStringLiteral("-99999999999"));
        iw.run(order);
        EXPECT_EQ(iw.count("SELECT COUNT(*) FROM Order_Header"), 0);
        EXPECT_EQ(iw.count("SELECT COUNT(*) FROM Import_File_Orders"), 0);
        if (kind == Import::Telxon) continue;
        const QString told = QStringLiteral("File %1, line %2, Quantity \"-99999999999\": ")
                                 .arg(iw.path)
                                 .arg(kind == Import::Remote ? 2 : 5);
        bool shown = false;
        for (const auto& m : iw.w.ui.messages())
            shown = shown || m.text.startsWith(told);
        EXPECT_TRUE(shown) << told.toStdString();
    }
}

} // namespace kx::orderscreen
