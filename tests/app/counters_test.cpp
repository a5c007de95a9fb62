#include "app/counters.h"
#include "platform/files.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <set>

namespace kx {
namespace {

using app::Counter;

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

QString counterFile(const test::TestWorld& w, Counter c)
{
    return w.dataFolder() + QStringLiteral("Counters/") + app::counterFileName(c);
}

TEST(Counters, RecordsAreSevenBytesLeftJustified)
{
    EXPECT_EQ(*app::counterRecord(1234), QByteArray("1234   "));
    EXPECT_EQ(*app::counterRecord(0), QByteArray("0      "));
    EXPECT_EQ(*app::counterRecord(9999999), QByteArray("9999999"));
    EXPECT_FALSE(app::counterRecord(10000000));
    const struct {
        QByteArray record;
        std::optional<int> value;
    } reads[] = {{"1234   ", 1234}, {"  17   ", 17}, {"       ", std::nullopt}, {"", std::nullopt}, {"12ab   ", std::nullopt}};
    for (const auto& r : reads) EXPECT_EQ(app::counterValue(r.record), r.value) << r.record.constData();
}

TEST(Counters, FreshFolderIsSeededWithZeroAndIssuesOne)
{
    test::TestWorld w;
    QDir(w.dataFolder() + QStringLiteral("Counters")).removeRecursively();
    app::MenuState menu;
    app::counterCheck900(*w.session, menu);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("New Counter File(s) Created"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Counters"));
    for (Counter c : {Counter::Order, Counter::Invoice, Counter::PO, Counter::AR, Counter::QB})
        EXPECT_EQ(fileBytes(counterFile(w, c)), QByteArray("0      "));
    EXPECT_EQ(menu.captions.value(QStringLiteral("Label11")), QStringLiteral("Setting AR Counter ..."));

    EXPECT_EQ(app::takeNextNumber(w.dataFolder(), w.ui, app::counterUse::orderNumber), 1);
    EXPECT_EQ(fileBytes(counterFile(w, Counter::Order)), QByteArray("1      "));
}

TEST(Counters, MissingFilesAreSeededFromTheTablesAndExistingOnesLeftAlone)
{
    test::TestWorld w;
    auto& m = w.main();
    m.execute(QStringLiteral("INSERT INTO Order_Header (Order_Number) VALUES (50)"));
    m.execute(QStringLiteral("INSERT INTO Invoices (Invoice_Number, Invoice_Order_Number) VALUES (900, 70)"));
    m.execute(QStringLiteral("INSERT INTO Invoices_Updated (Invoice_Number, Invoice_Order_Number) VALUES (950, 65)"));
    m.execute(QStringLiteral("INSERT INTO Cust_Receivables (P_Number) VALUES (12)"));
    m.execute(QStringLiteral("INSERT INTO AR_Log (P_Number) VALUES (30)"));
    w.session->closeMainDb();
    for (Counter c : {Counter::Order, Counter::Invoice, Counter::AR, Counter::QB}) QFile::remove(counterFile(w, c));
    writeBytes(counterFile(w, Counter::PO), "3      ");

    app::MenuState menu;
    app::counterCheck900(*w.session, menu);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(fileBytes(counterFile(w, Counter::Order)), QByteArray("70     "));
    EXPECT_EQ(fileBytes(counterFile(w, Counter::Invoice)), QByteArray("950    "));
    EXPECT_EQ(fileBytes(counterFile(w, Counter::AR)), QByteArray("30     "));
    EXPECT_EQ(fileBytes(counterFile(w, Counter::PO)), QByteArray("3      "));
    EXPECT_EQ(fileBytes(counterFile(w, Counter::QB)), QByteArray("0      "));
    EXPECT_NE(menu.captions.value(QStringLiteral("Label11")), QStringLiteral("Setting QB Counter ..."));

    // Everything present: nothing to say.
    w.ui.clear();
    app::counterCheck900(*w.session, menu);
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(Counters, QbCounterIsSeededFromTheBillsDatabase)
{
    test::TestWorld w;
    {
        auto qb = db::Database::create(w.dataFolder() + QStringLiteral("qb_bills.mdb"));
        qb->execute(QStringLiteral("CREATE TABLE QB_Invoices (QB_Reference INTEGER)"));
        qb->execute(QStringLiteral("INSERT INTO QB_Invoices VALUES (88)"));
    }
    QFile::remove(counterFile(w, Counter::QB));
    app::MenuState menu;
    app::counterCheck900(*w.session, menu);
    EXPECT_EQ(fileBytes(counterFile(w, Counter::QB)), QByteArray("88     "));
    EXPECT_EQ(menu.captions.value(QStringLiteral("Label11")), QStringLiteral("Setting QB Counter ..."));
}

TEST(Counters, AFailedCheckSaysSoAndCreatesNoMore)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DROP TABLE Invoices_Changed"));
    w.session->closeMainDb();
    for (Counter c : {Counter::Order, Counter::Invoice}) QFile::remove(counterFile(w, c));
    app::MenuState menu;
    app::counterCheck900(*w.session, menu);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3078"));
    EXPECT_FALSE(QFile::exists(counterFile(w, Counter::Order)));
}

TEST(Counters, HeldFileIsRetriedSilentlyThenOnTheUsersWord)
{
    const struct {
        app::CounterUse use;
        QString firstTitle;
        QString prompt;
    } cases[] = {
        {app::counterUse::orderNumber, QStringLiteral("Error Assigning Order Number Retries=4"), QStringLiteral("Permission denied")},
        {app::counterUse::invoiceNumber, QStringLiteral("Error Assigning Invoice Number Retries=6"), QStringLiteral("Permission denied")},
        {app::counterUse::arNumberAcctRec, QStringLiteral("Error Assigning AR Number Retries=4"), QStringLiteral("70 Permission denied")},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        auto held = files::ExclusiveLock::tryLock(counterFile(w, c.use.counter));
        ASSERT_TRUE(held);
        w.ui.answer(Answer::Retry);
        w.ui.answer(Answer::Cancel);
        EXPECT_EQ(app::takeNextNumber(w.dataFolder(), w.ui, c.use), std::nullopt);
        const auto boxes = w.ui.messages();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].title, c.firstTitle);
        EXPECT_EQ(boxes[0].text, c.prompt);
        EXPECT_EQ(boxes[0].buttons, Buttons::RetryCancel);
        EXPECT_TRUE(boxes[1].title.endsWith(QString::number(c.firstTitle.section('=', 1).toInt() + 1)));

        // Once the other workstation lets go, Retry gets the number.
        w.ui.clear();
        w.ui.answer(Answer::Retry);
        held.reset();
        EXPECT_EQ(app::takeNextNumber(w.dataFolder(), w.ui, c.use), 1);
    }
}

TEST(Counters, UnreadableOrFullCounterGivesNoNumberAndIsNotChanged)
{
    const struct {
        QByteArray content;
        QString title;
    } cases[] = {{"", QStringLiteral("Error Assigning Order Number Retries=4")},
                 {"abc    ", QStringLiteral("Error Assigning Order Number Retries=4")},
                 {"9999999", QStringLiteral("Counter Limit Reached")}};
    for (const auto& c : cases) {
        test::TestWorld w;
        writeBytes(counterFile(w, Counter::Order), c.content);
        w.ui.answer(Answer::Cancel);
        EXPECT_EQ(app::takeNextNumber(w.dataFolder(), w.ui, app::counterUse::orderNumber), std::nullopt);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, c.title);
        EXPECT_EQ(fileBytes(counterFile(w, Counter::Order)), c.content);
    }
}

TEST(Counters, EightProcessesTakeFourThousandDistinctNumbers)
{
    test::TestWorld w;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < 8; ++i) {
        procs.push_back(std::make_unique<QProcess>());
        procs.back()->start(test::helperProgram(), {QStringLiteral("take-numbers"), w.dataFolder(), QStringLiteral("500")});
    }
    std::set<int> numbers;
    int total = 0;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        ASSERT_EQ(p->exitCode(), 0);
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.isEmpty() || line.startsWith("boxes")) continue;
            numbers.insert(line.toInt());
            ++total;
        }
    }
    EXPECT_EQ(total, 4000);
    EXPECT_EQ(numbers.size(), 4000u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 4000);
    EXPECT_EQ(fileBytes(counterFile(w, Counter::Order)), QByteArray("4000   "));
}

} // namespace
} // namespace kx
