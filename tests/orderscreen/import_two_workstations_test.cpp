#include "common/counters.h"
#include "orderimport/po_file_import.h"
#include "orderimport/remote_import.h"
#include "orderscreen/order_session.h"
#include "platform/files.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// This workstation's import target, through which the other workstation's whole run over the same file
// happens once, at the moment this run takes its first order number: after this run has read the file
// and looked up its marks, before it makes its order.
class Interleaved : public ImportTarget
{
public:
    Interleaved(ImportTarget& own, std::function<void()> meanwhile)
        : m_own(own), m_meanwhile(std::move(meanwhile))
    {
    }
    std::optional<std::int32_t> nextOrderNumber() override
    {
        if (m_meanwhile) std::exchange(m_meanwhile, {})();
        return m_own.nextOrderNumber();
    }
    std::optional<OrderHeader> newWandOrder(std::int32_t customer, const ImportedOrder& in,
                                            std::int32_t number) override
    {
        return m_own.newWandOrder(customer, in, number);
    }
    LineOutcome addImportedLine(const db::Row& item, double quantity, LineInputs inputs) override
    {
        return m_own.addImportedLine(item, quantity, std::move(inputs));
    }
    HoldingInteraction& lineInteraction() override { return m_own.lineInteraction(); }

private:
    ImportTarget& m_own;
    std::function<void()> m_meanwhile;
};

enum class SharedFile { PoFile, Remote };

// One server folder and data folder, and two workstations on them: this one (the world's session) and
// the other, with its own session, boxes and order screen.
struct TwoWorkstations {
    test::TestWorld w;
    test::ScriptedInteraction otherUi;
    Session other{w.programFolder(), otherUi, w.printers};
    SharedFile kind;
    QString folder;
    QString path;

    explicit TwoWorkstations(SharedFile k) : kind(k)
    {
        test::writeCounter(w, common::Counter::Order, "500    ");
        test::addCustomer(w.main(), 11, QStringLiteral("CUSTOMER 11"));
        test::addCustomer(w.main(), 12, QStringLiteral("CUSTOMER 12"));
        test::addItem(w.main(), 123, QStringLiteral("ITEM 123"), {{QStringLiteral("Price1"), 1.00}});
        test::addItem(w.main(), 456, QStringLiteral("ITEM 456"), {{QStringLiteral("Price1"), 1.00}});
        folder = w.root() + QStringLiteral("remote/");
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        w.session->settings.remoteFolder = folder;
        other.settings = w.session->settings;
        path = folder + (kind == SharedFile::PoFile ? QStringLiteral("order.po")
                                                : QStringLiteral("004711.1.20261219.080000.rmt"));
    }

    // A PO file of customer 11 with two lines; a remote file of two orders (customers 11 and 12).
    void writeFile()
    {
        const auto poLine = [](const char* item, const char* quantity) {
            return QStringLiteral("        %1  %2%3  %4")
                .arg(QStringLiteral("SOME ITEM"), -30)
                .arg(QLatin1String(item), 20)
                .arg(QLatin1String(quantity), 8)
                .arg(QStringLiteral("1"), 8);
        };
        if (kind == SharedFile::PoFile)
            files::writeLinesAsNamed(
                path, {QStringLiteral("Date:        12-17-2026"), QStringLiteral("PO Ref:      A100"),
                       QStringLiteral("Acct:        11"), QStringLiteral("Distributor: KESTRIX"), QString(),
                       QStringLiteral("     Description   Item   Qty   Pack"), poLine("123", "2"),
                       poLine("456", "3")});
        else
            files::writeLinesAsNamed(path, {QStringLiteral("H11~WEB1~"), QStringLiteral("D123~2~ ~1~"),
                                            QStringLiteral("D456~3~ ~1~"), QStringLiteral("H12~WEB2~"),
                                            QStringLiteral("D123~4~ ~1~"), QStringLiteral("EOF")});
    }
    int orders() const { return kind == SharedFile::PoFile ? 1 : 2; }
    int lines() const { return kind == SharedFile::PoFile ? 2 : 3; }
    QString title() const
    {
        return kind == SharedFile::PoFile ? QStringLiteral("PO / Order Create")
                                          : QStringLiteral("Remote Orders");
    }

    // One workstation's run as its order screen starts it, its boxes answered in turn: a PO file's
    // "OK to process order ?" and the purge question, a remote file's purge question.
    void run(Session& session, test::ScriptedInteraction& ui, OrderSession& order, ImportTarget& target,
             Answer purge)
    {
        if (kind == SharedFile::PoFile) {
            ui.answer(Answer::Yes);
            ui.answer(purge);
            processPOData(session.mainDb(), ui, target, path, session.settings.dataFolder);
        } else {
            ui.answer(purge);
            processRemoteData(session.mainDb(), ui, session.settings, order.config(), target,
                              {QFileInfo(path).fileName()}, true);
        }
    }

    int count(const char* sql) { return w.main().scalar(QString::fromLatin1(sql)).toInt(); }
    bool told(const test::ScriptedInteraction& ui, const QString& text) const
    {
        for (const auto& m : ui.messages())
            if (m.text == text && m.title == title()) return true;
        return false;
    }
    QString elsewhereText() const
    {
        return QStringLiteral("File: %1\r\n\r\nThis file is being imported on another workstation (or was "
                              "imported there just now). Its orders are made there: nothing more is made of "
                              "it here, and the file is left as it is.")
            .arg(path);
    }
};

const SharedFile kSharedFiles[] = {SharedFile::PoFile, SharedFile::Remote};

const char* nameOf(SharedFile kind)
{
    return kind == SharedFile::PoFile ? "PO file" : "remote file";
}

} // namespace

// The other workstation imports the file whole (and deletes it) while this one is between reading it
// and making its order: every order is made once, this workstation is told the file is being imported
// elsewhere, sets nothing aside and asks nothing more of it.
TEST(ImportTwoWorkstations, AFileImportedAtOnceOnTwoWorkstationsMakesItsOrdersOnce)
{
    for (const SharedFile kind : kSharedFiles) {
        SCOPED_TRACE(nameOf(kind));
        TwoWorkstations tw(kind);
        tw.w.session->settings.confirmRemoteOrders = true;
        tw.other.settings.confirmRemoteOrders = true;
        OrderSession own(*tw.w.session, {}, tw.w.root());
        OrderSession otherOrder(tw.other, {}, tw.w.root());
        tw.writeFile();
        Interleaved target(own,
                           [&] { tw.run(tw.other, tw.otherUi, otherOrder, otherOrder, Answer::Yes); });
        tw.run(*tw.w.session, tw.w.ui, own, target, Answer::Yes);

        EXPECT_EQ(tw.count("SELECT COUNT(*) FROM Order_Header"), tw.orders());
        EXPECT_EQ(tw.count("SELECT COUNT(*) FROM Order_Detail"), tw.lines());
        EXPECT_TRUE(tw.told(tw.w.ui, tw.elsewhereText()));
        EXPECT_FALSE(tw.told(tw.otherUi, tw.elsewhereText()));
        for (const auto& m : tw.w.ui.messages()) {
            EXPECT_FALSE(m.text.startsWith(QStringLiteral("Errors were encountered")))
                << m.text.toStdString();
            // A PO file is offered for deleting by the workstation that made its order.
            if (kind == SharedFile::PoFile) {
                EXPECT_FALSE(m.text.contains(QStringLiteral("OK to purge"))) << m.text.toStdString();
            }
        }
        // The other workstation deleted the file and marked it as a whole; nothing was renamed.
        EXPECT_FALSE(QFile::exists(tw.path));
        EXPECT_TRUE(QDir(tw.folder).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(tw.count("SELECT COUNT(*) FROM Import_File_Orders WHERE File_Order < 0"), 1);
    }
}

// A PO file whose order is in already (the other workstation made it and kept the file) is skipped and
// told; deleted then, the same file delivered again is asked about before anything is made.
TEST(ImportTwoWorkstations, APoFileImportedBeforeIsSkippedAndOneDeliveredAgainIsAskedAbout)
{
    TwoWorkstations tw(SharedFile::PoFile);
    OrderSession own(*tw.w.session, {}, tw.w.root());
    OrderSession otherOrder(tw.other, {}, tw.w.root());
    tw.writeFile();
    tw.run(tw.other, tw.otherUi, otherOrder, otherOrder, Answer::No);
    ASSERT_EQ(tw.count("SELECT COUNT(*) FROM Order_Header"), 1);
    ASSERT_TRUE(QFile::exists(tw.path));

    tw.w.ui.answer(Answer::Ok);  // the skipped order told
    tw.w.ui.answer(Answer::Yes); // OK to purge files ?
    processPOData(tw.w.main(), tw.w.ui, own, tw.path, tw.w.dataFolder());
    auto shown = tw.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("File: %1\r\n\r\n1 orders of this file were imported before and are skipped.")
                  .arg(tw.path));
    EXPECT_EQ(shown[0].title, QStringLiteral("PO / Order Create"));
    EXPECT_EQ(shown[1].text, QStringLiteral("0 orders were created (or printed). OK to purge files ?"));
    EXPECT_FALSE(QFile::exists(tw.path));
    EXPECT_EQ(tw.count("SELECT COUNT(*) FROM Order_Header"), 1);

    for (const Answer again : {Answer::No, Answer::Yes}) {
        tw.writeFile();
        tw.w.ui.clear();
        tw.w.ui.answer(again);
        if (again == Answer::Yes) {
            tw.w.ui.answer(Answer::Yes); // OK to process order ?
            tw.w.ui.answer(Answer::No);  // OK to purge files ?
        }
        processPOData(tw.w.main(), tw.w.ui, own, tw.path, tw.w.dataFolder());
        shown = tw.w.ui.messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown[0].text.startsWith(
            QStringLiteral("File: %1\r\n\r\nThis file was imported completely on ").arg(tw.path)))
            << shown[0].text.toStdString();
        EXPECT_EQ(shown[0].buttons, Buttons::YesNo);
        EXPECT_EQ(shown[0].defaultAnswer, Answer::No);
        EXPECT_EQ(tw.count("SELECT COUNT(*) FROM Order_Header"), again == Answer::Yes ? 2 : 1);
        EXPECT_TRUE(QFile::exists(tw.path));
    }
}

// A file imported completely before, delivered again and taken by both workstations at once: both are
// asked whether to import it again. The one whose Yes comes first imports it; the other's Yes, later,
// finds the file taken, is told it is imported elsewhere and makes nothing (it used to forget the
// first one's marks and make every order a second time).
TEST(ImportTwoWorkstations, AFileImportedAgainAtTwoWorkstationsAtOnceIsImportedOnce)
{
    for (const SharedFile kind : kSharedFiles) {
        SCOPED_TRACE(nameOf(kind));
        TwoWorkstations tw(kind);
        OrderSession own(*tw.w.session, {}, tw.w.root());
        OrderSession otherOrder(tw.other, {}, tw.w.root());
        tw.writeFile();
        tw.run(tw.other, tw.otherUi, otherOrder, otherOrder, Answer::Yes);
        ASSERT_EQ(tw.count("SELECT COUNT(*) FROM Order_Header"), tw.orders());
        ASSERT_FALSE(QFile::exists(tw.path));
        tw.writeFile();
        tw.otherUi.clear();

        // The other workstation answers Yes and imports the file while this one's question is up.
        bool otherRan = false;
        tw.w.ui.watchMessages([&](const test::ScriptedInteraction::Shown& m) {
            if (otherRan || !m.text.contains(QStringLiteral("This file was imported completely"))) return;
            otherRan = true;
            tw.otherUi.answer(Answer::Yes); // Import it again ?
            tw.run(tw.other, tw.otherUi, otherOrder, otherOrder, Answer::No);
        });
        tw.w.ui.answer(Answer::Yes); // Import it again ?
        if (kind == SharedFile::PoFile) {
            processPOData(tw.w.main(), tw.w.ui, own, tw.path, tw.w.dataFolder());
        } else {
            processRemoteData(tw.w.main(), tw.w.ui, tw.w.session->settings, own.config(), own,
                              {QFileInfo(tw.path).fileName()}, true);
        }
        tw.w.ui.watchMessages({});
            ASSERT_TRUE(otherRan);

        EXPECT_EQ(tw.count("SELECT COUNT(*) FROM Order_Header"), 2 * tw.orders());
        EXPECT_EQ(tw.count("SELECT COUNT(*) FROM Order_Detail"), 2 * tw.lines());
        EXPECT_EQ(tw.count("SELECT COUNT(*) FROM Import_File_Orders WHERE File_Order >= 0"), tw.orders());
        EXPECT_TRUE(tw.told(tw.w.ui, tw.elsewhereText()));
        EXPECT_FALSE(tw.told(tw.otherUi, tw.elsewhereText()));
        EXPECT_EQ(tw.w.ui.unscripted(), 0);
        for (const auto& m : tw.w.ui.messages()) {
            EXPECT_FALSE(m.text.contains(QStringLiteral("OK to"))) << m.text.toStdString();
            EXPECT_FALSE(m.text.startsWith(QStringLiteral("Errors were encountered"))) << m.text.toStdString();
        }
        // Dealt with by the workstation that imported it (a PO file kept as it answered, a remote file
        // deleted once its orders were in); nothing renamed here.
        const bool kept = kind == SharedFile::PoFile;
        EXPECT_EQ(QFile::exists(tw.path), kept);
        EXPECT_EQ(QDir(tw.folder).entryList(QDir::Files).size(), kept ? 1 : 0);
    }
}

// The first workstation (a program of its own) is inside its order's transaction, the file's mark in,
// when this one takes the same file delivered again: this one is not asked to import it again, waits
// for the first's commit before it makes anything of its order, finds the mark and makes nothing; the
// first's order is the one made, and the file stays with it.
TEST(ImportTwoWorkstations, APoFileTakenWhileTheFirstIsInsideItsImportIsTheFirstsOrderOnly)
{
    TwoWorkstations tw(SharedFile::PoFile);
    {
        OrderSession otherOrder(tw.other, {}, tw.w.root());
        tw.writeFile();
        tw.run(tw.other, tw.otherUi, otherOrder, otherOrder, Answer::Yes);
    }
    tw.other.closeMainDb();
    ASSERT_EQ(tw.count("SELECT COUNT(*) FROM Order_Header"), 1);
    tw.writeFile();
    tw.w.session->closeMainDb();

    const QString go = tw.w.root() + QStringLiteral("go");
    QProcess first;
    first.start(test::helperProgram(), {QStringLiteral("import-po-held"), tw.w.root(), tw.path, go});
    ASSERT_TRUE(first.waitForReadyRead(60000)) << first.readAllStandardError().toStdString();
    ASSERT_EQ(first.readLine().trimmed(), QByteArray("inside"));

    // On a server the first goes on once this one waits on its mark; SQLite lets go of it as this one is
    // about to make its own order, which then waits for the first's write to end.
    const bool server = tw.w.main().onServer();
    OrderSession own(*tw.w.session, {}, tw.w.root());
    Interleaved target(own, [&] {
        if (!server) files::writeLinesAsNamed(go, {});
    });
    tw.w.ui.answer(Answer::Yes); // OK to process order ?
    processPOData(tw.w.main(), tw.w.ui, target, tw.path, tw.w.dataFolder());
    if (server) files::writeLinesAsNamed(go, {});
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.readAllStandardOutput().trimmed(), QByteArray("made 1"))
        << first.readAllStandardError().toStdString();

    // The run before made order 501; the first workstation 502; this one took 503 and made nothing.
    QStringList numbers;
    for (const db::Row& r : tw.w.main().rows(QStringLiteral("SELECT Order_Number FROM Order_Header "
                                                            "ORDER BY Order_Number")))
        numbers << r.value(QStringLiteral("Order_Number")).toString();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("501"), QStringLiteral("502")}));
    EXPECT_EQ(tw.count("SELECT COUNT(*) FROM Order_Detail"), 2 * tw.lines());
    EXPECT_EQ(tw.count("SELECT Order_Number FROM Import_File_Orders WHERE File_Order = 0"), 502);
    EXPECT_TRUE(tw.told(tw.w.ui, tw.elsewhereText()));
    EXPECT_EQ(tw.w.ui.unscripted(), 0);
    for (const auto& m : tw.w.ui.messages())
        EXPECT_FALSE(m.text.contains(QStringLiteral("imported completely"))) << m.text.toStdString();
    EXPECT_TRUE(QFile::exists(tw.path));
}

} // namespace kx::orderscreen
