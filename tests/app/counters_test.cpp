/*
 * Checks how counter files, which each hold a last-issued number as text, are formatted, seeded at
 * start-up and advanced when a number is taken. Most tests build a TestWorld, put a counter file
 * or the database tables into a chosen state, run the start-up check or take a number, then
 * compare the boxes recorded by the scripted user interface and the raw bytes left on disk.
 * Answers to boxes have to be queued before the call that shows them. Later tests cover locking
 * between holders, a run of eight competing processes, and links or pipes standing in a counter's
 * place.
 */
#include "app/counter_check.h"
#include "common/counters.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/planted_files.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <set>
#include <utility>

namespace kx {
namespace {

using common::Counter;

// A file that cannot be opened yields empty bytes, the same as an empty file. Tests that must tell
// the two apart ask QFile::exists as well.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Truncate drops the old content, so a shorter record leaves no tail of a longer one. The file is
// closed when f goes out of scope, so the bytes are in place before the code under test opens it.
// The folder has to exist already, as opening for writing makes only the file.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// The data folder's path is expected to end in a slash, since the folder name is appended to it
// directly.
QString counterFile(const test::TestWorld& w, Counter c)
{
    return w.dataFolder() + QStringLiteral("Counters/") + common::counterFileName(c);
}

// Covers both directions of the format: a number to its padded record, and a record read back to a
// number or to nothing.
TEST(Counters, RecordsAreSevenBytesLeftJustified)
{
    EXPECT_EQ(*common::counterRecord(1234), QByteArray("1234   "));
    EXPECT_EQ(*common::counterRecord(0), QByteArray("0      "));
    EXPECT_EQ(*common::counterRecord(9999999), QByteArray("9999999"));
    // 9999999 is the largest number that fits in seven bytes. 10000000 needs eight, so there is no
    // record at all rather than one cut short.
    EXPECT_FALSE(common::counterRecord(10000000));
    // Reading is more lenient than writing: "  17   " is accepted although records are written
    // left-justified. Blank, empty, malformed and negative records give nullopt, which keeps "no
    // number" apart from a genuine 0.
    const struct {
        QByteArray record;
        std::optional<int> value;
    } reads[] = {{"1234   ", 1234}, {"  17   ", 17}, {"0      ", 0},           {"       ", std::nullopt},
                 {"", std::nullopt},  {"12ab   ", std::nullopt}, {"-5     ", std::nullopt}, {"-1     ", std::nullopt}};
    for (const auto& r : reads) EXPECT_EQ(common::counterValue(r.record), r.value) << r.record.constData();
}

TEST(Counters, FreshFolderIsSeededWithZeroAndIssuesOne)
{
    test::TestWorld w;
    // The whole folder goes, not just its files, so the check has to make the folder before it can
    // write any counter.
    QDir(w.dataFolder() + QStringLiteral("Counters")).removeRecursively();
    app::MenuState menu;
    app::counterCheck900(*w.session, menu);
    // Five files are created, yet the user gets a single box for all of them.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("New Counter File(s) Created"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Counters"));
    for (Counter c : {Counter::Order, Counter::Invoice, Counter::PO, Counter::AR, Counter::QB})
        EXPECT_EQ(fileBytes(counterFile(w, c)), QByteArray("0      "));
    // The caption keeps the last text put there. Without a bills database the QB counter is still
    // written as 0 but sets no caption, so the AR text remains.
    EXPECT_EQ(menu.captions.value(QStringLiteral("Label11")), QStringLiteral("Setting AR Counter ..."));

    // The file holds the last number issued, not the next one: 0 gives out 1, and 1 is then what
    // the file records.
    EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::orderNumber), 1);
    EXPECT_EQ(fileBytes(counterFile(w, Counter::Order)), QByteArray("1      "));
}

TEST(Counters, MissingFilesAreSeededFromTheTablesAndExistingOnesLeftAlone)
{
    test::TestWorld w;
    auto& m = w.main();
    // A counter may draw on several tables, and the largest number wins. For orders these rows
    // offer 50, 70 and 65, so 70 is expected; for invoices 900 and 950 give 950; for AR 12 and 30
    // give 30.
    m.execute(QStringLiteral("INSERT INTO Order_Header (Order_Number) VALUES (50)"));
    m.execute(QStringLiteral("INSERT INTO Invoices (Invoice_Number, Invoice_Order_Number) VALUES (900, 70)"));
    m.execute(QStringLiteral("INSERT INTO Invoices_Updated (Invoice_Number, Invoice_Order_Number) VALUES (950, 65)"));
    m.execute(QStringLiteral("INSERT INTO Cust_Receivables (P_Number) VALUES (12)"));
    m.execute(QStringLiteral("INSERT INTO AR_Log (P_Number) VALUES (30)"));
    // The check runs with the main database closed by the test, so m, taken before this line, must
    // not be used after it.
    w.session->closeMainDb();
    for (Counter c : {Counter::Order, Counter::Invoice, Counter::AR, Counter::QB}) QFile::remove(counterFile(w, c));
    // The one counter file that stays in place, with a value of its own. It must still read 3
    // after the others have been seeded.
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
    // Messages accumulate, so the list is cleared first; otherwise the box of the first check
    // would be counted here again.
    app::counterCheck900(*w.session, menu);
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(Counters, QbCounterIsSeededFromTheBillsDatabase)
{
    test::TestWorld w;
    {
        // The inner scope closes the bills database before the check needs to open it.
        auto qb = db::Database::create(w.dataFolder() + QStringLiteral("qb_bills.mdb"));
        qb->execute(QStringLiteral("CREATE TABLE QB_Invoices (QB_Reference INTEGER)"));
        qb->execute(QStringLiteral("INSERT INTO QB_Invoices VALUES (88)"));
    }
    // An existing counter is left alone, so the file must be gone for the 88 in the bills database
    // to be used.
    QFile::remove(counterFile(w, Counter::QB));
    app::MenuState menu;
    app::counterCheck900(*w.session, menu);
    EXPECT_EQ(fileBytes(counterFile(w, Counter::QB)), QByteArray("88     "));
    EXPECT_EQ(menu.captions.value(QStringLiteral("Label11")), QStringLiteral("Setting QB Counter ..."));
}

TEST(Counters, AFailedCheckSaysSoAndCreatesNoMore)
{
    test::TestWorld w;
    // The order counter's own header table is intact, but the check also needs this one. Its
    // absence must surface as an error box and stop the check before the order file is written, so
    // that no counter is seeded from an incomplete search.
    w.main().execute(QStringLiteral("DROP TABLE Invoices_Changed"));
    w.session->closeMainDb();
    for (Counter c : {Counter::Order, Counter::Invoice}) QFile::remove(counterFile(w, c));
    app::MenuState menu;
    app::counterCheck900(*w.session, menu);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3078"));
    EXPECT_FALSE(QFile::exists(counterFile(w, Counter::Order)));
}

// The number of silent tries and the wording depend on the use: the first box shows 4 for orders
// and AR but 6 for invoices, and only the AR prompt carries the 70.
TEST(Counters, HeldFileIsRetriedSilentlyThenOnTheUsersWord)
{
    const struct {
        common::CounterUse use;
        QString firstTitle;
        QString prompt;
    } cases[] = {
        {common::counterUse::orderNumber, QStringLiteral("Error Assigning Order Number Retries=4"), QStringLiteral("Permission denied")},
        {common::counterUse::invoiceNumber, QStringLiteral("Error Assigning Invoice Number Retries=6"), QStringLiteral("Permission denied")},
        {common::counterUse::arNumberAcctRec, QStringLiteral("Error Assigning AR Number Retries=4"), QStringLiteral("70 Permission denied")},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        // The test itself plays the other workstation: as long as held lives, the counter cannot
        // be locked by the call below.
        auto held = files::ExclusiveLock::tryLockAsNamed(counterFile(w, c.use.counter));
        ASSERT_TRUE(held);
        // Two answers for two boxes: Retry leads to one more failed try and a second box, and
        // Cancel there ends the call without a number.
        w.ui.answer(Answer::Retry);
        w.ui.answer(Answer::Cancel);
        EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, c.use), std::nullopt);
        const auto boxes = w.ui.messages();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].title, c.firstTitle);
        EXPECT_EQ(boxes[0].text, c.prompt);
        EXPECT_EQ(boxes[0].buttons, Buttons::RetryCancel);
        // The count goes up by one for the user's Retry. From "Error Assigning Order Number
        // Retries=4" the part after "=" is 4, so the second title must end in 5.
        EXPECT_TRUE(boxes[1].title.endsWith(QString::number(c.firstTitle.section('=', 1).toInt() + 1)));

        // Once the other workstation lets go, Retry gets the number.
        w.ui.clear();
        w.ui.answer(Answer::Retry);
        // The lock has to be released before the call. Getting 1 also shows that the failed tries
        // above used up no number.
        held.reset();
        EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, c.use), 1);
    }
}

TEST(Counters, UnreadableOrFullCounterGivesNoNumberAndIsNotChanged)
{
    // Content without a number takes the same retry path as a held file, whereas a full counter
    // has its own title: after 9999999 the next number would need eight digits.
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
        EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::orderNumber), std::nullopt);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, c.title);
        // Giving no number must also leave the bytes untouched, so a full counter does not wrap
        // round and bad content is not overwritten.
        EXPECT_EQ(fileBytes(counterFile(w, Counter::Order)), c.content);
    }
}

// Repairs the counter at the first box and answers Retry, as a user who puts the file right elsewhere
// and tries again; gives up (Cancel) when the repair does not help.
class RepairThenRetry : public test::ScriptedInteraction {
public:
    // Works once only: it is emptied when used, and an empty one makes the next box answer Cancel.
    std::function<void()> repair;
    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon,
                   std::optional<Answer> defaultAnswer) override
    {
        // The base class is called so that the box is recorded like any other; the answer it
        // returns is ignored.
        test::ScriptedInteraction::message(text, title, buttons, icon, defaultAnswer);
        if (!repair) return Answer::Cancel;
        // The member is emptied before the repair runs. If the repaired file still fails, the
        // second box finds nothing to run and cancels, which keeps the test from retrying for
        // ever.
        std::exchange(repair, nullptr)();
        return Answer::Retry;
    }
};

TEST(Counters, ABadCounterFileIsReportedAsItIsAndNeverRepairedByTakingANumber)
{
    const struct {
        const char* name;
        // An optional is needed because a missing file and an empty one are reported differently,
        // and fileBytes gives the same result for both.
        std::optional<QByteArray> content; // nullopt: no file
        QString problem;                   // after the file's path
    } cases[] = {
        {"missing", std::nullopt, QStringLiteral(" is missing.")},
        {"empty", QByteArray(""), QStringLiteral(" is empty.")},
        {"blanks", QByteArray("       "), QStringLiteral(" is empty.")},
        {"over-long", QByteArray("123456789"),
         QStringLiteral(" holds 123456789, longer than the 7 characters a counter holds.")},
        {"malformed", QByteArray("12ab   "), QStringLiteral(" does not hold a number.")},
        {"below 0", QByteArray("-5     "), QStringLiteral(" does not hold a number.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        const QString path = counterFile(w, Counter::Order);
        if (c.content) writeBytes(path, *c.content);
        else QFile::remove(path);

        w.ui.answer(Answer::Cancel);
        EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::orderNumber), std::nullopt);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error Assigning Order Number Retries=4"));
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("The counter file ") + path + c.problem);
        // Taking a number must not create a missing file either; creating counters is left to the
        // start-up check.
        EXPECT_EQ(QFile::exists(path), c.content.has_value());
        if (c.content) {
            EXPECT_EQ(fileBytes(path), *c.content);
        }

        // The file is let go while the box waits, so it can be put right; Retry then reads it afresh.
        RepairThenRetry ui;
        ui.repair = [&] { writeBytes(path, "41     "); };
        // 42 is the repaired 41 plus one, so the content read before the box was shown plays no
        // part.
        EXPECT_EQ(common::takeNextNumber(w.dataFolder(), ui, common::counterUse::orderNumber), 42);
        EXPECT_EQ(fileBytes(path), QByteArray("42     "));
    }
}

// Unlike the taking of a number, the start-up check does replace a file that holds no number. The
// order table offers 70; a valid 5 stays although it is lower, and a record that is too long is
// reported but kept.
TEST(Counters, StartUpSeedsAnEmptyOrMalformedFileAndLeavesAnOverLongOneToBeCorrected)
{
    const QString created = QStringLiteral("New Counter File(s) Created");
    const struct {
        QByteArray content;
        QByteArray after;
        // An empty string stands for no box at all.
        QString box; // after the file's path for the over-long one
    } cases[] = {
        {"", "70     ", created},
        {"       ", "70     ", created},
        {"12ab   ", "70     ", created},
        {"-5     ", "70     ", created},
        {"123456789", "123456789",
         QStringLiteral(" holds 123456789, longer than the 7 characters a counter holds. "
                        "It was left as it is.")},
        {"5      ", "5      ", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.constData());
        test::TestWorld w;
        w.main().execute(QStringLiteral("INSERT INTO Order_Header (Order_Number) VALUES (70)"));
        w.session->closeMainDb();
        const QString path = counterFile(w, Counter::Order);
        writeBytes(path, c.content);

        app::MenuState menu;
        app::counterCheck900(*w.session, menu);
        EXPECT_EQ(fileBytes(path), c.after);
        const auto boxes = w.ui.messages();
        // Either no box or exactly one is expected, and the loop moves on when there is none, as
        // boxes[0] would not exist.
        ASSERT_EQ(boxes.size(), c.box.isEmpty() ? 0u : 1u);
        if (boxes.empty()) continue;
        const QString about = QStringLiteral("The counter file ") + path;
        // The "created" text is the whole message, while the over-long text is only its end and
        // needs the path put in front.
        EXPECT_EQ(boxes[0].text, c.box == created ? c.box : about + c.box);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Counters"));
    }
}

TEST(Counters, StartUpNamesATableNumberTooLongForItsCounterAndGoesOn)
{
    test::TestWorld w;
    auto& m = w.main();
    // Eight digits, one too many for a record. The invoice below also offers order number 70, but
    // the check must not fall back to that lower number.
    m.execute(QStringLiteral("INSERT INTO Order_Header (Order_Number) VALUES (12345678)"));
    m.execute(QStringLiteral("INSERT INTO Invoices (Invoice_Number, Invoice_Order_Number) VALUES (900, 70)"));
    w.session->closeMainDb();
    for (Counter c : {Counter::Order, Counter::Invoice}) QFile::remove(counterFile(w, c));

    app::MenuState menu;
    app::counterCheck900(*w.session, menu);
    const auto boxes = w.ui.messages();
    // The box about the order number comes first and does not end the check: the invoice counter
    // is still seeded, which gives the second box.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Table Order_Header holds number 12345678, more than the 7 "
                                            "digits a counter file holds. "
                                            "LASTNUMBER_ORDER.INF was not written."));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Counters"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("New Counter File(s) Created"));
    EXPECT_FALSE(QFile::exists(counterFile(w, Counter::Order)));
    EXPECT_EQ(fileBytes(counterFile(w, Counter::Invoice)), QByteArray("900    "));
}

TEST(Counters, SeedingDecidesUnderTheLockAndNeverSetsBackANumber)
{
    const struct {
        std::optional<QByteArray> content;
        bool written;
    } cases[] = {{std::nullopt, true}, {QByteArray(""), true},       {QByteArray("ab     "), true},
                 {QByteArray("5      "), false}, {QByteArray("123456789"), false}};
    for (const auto& c : cases) {
        test::TestWorld w;
        const QString path = counterFile(w, Counter::PO);
        if (c.content) writeBytes(path, *c.content);
        else QFile::remove(path);
        // The return value tells whether the seed was written: true for a missing, empty or
        // malformed file, false for one holding a number or an over-long record.
        EXPECT_EQ(common::seedCounterFile(path, 70), c.written);
        // The content is dereferenced only when nothing was written, and the row without content
        // is one that is written, so the optional is never read while empty.
        EXPECT_EQ(fileBytes(path), c.written ? QByteArray("70     ") : *c.content);
    }

    // A workstation holding the file may be about to make it good: the seed waits its turn.
    test::TestWorld w;
    const QString path = counterFile(w, Counter::PO);
    // An empty file would normally be seeded, so the lock is the only thing that can prevent the
    // write here.
    writeBytes(path, "");
    auto held = files::ExclusiveLock::tryLockAsNamed(path);
    ASSERT_TRUE(held);
    // A held file leads to an exception, not to a write without the lock; the caller has to deal
    // with it.
    EXPECT_THROW(common::seedCounterFile(path, 70), Error);
    EXPECT_EQ(fileBytes(path), QByteArray(""));
}

TEST(Counters, EightProcessesTakeFourThousandDistinctNumbers)
{
    test::TestWorld w;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < 8; ++i) {
        // A QProcess can be neither copied nor moved, so the vector holds pointers.
        procs.push_back(std::make_unique<QProcess>());
        // All eight are started before any is waited for, so that they compete for the same order
        // counter.
        procs.back()->start(test::helperProgram(), {QStringLiteral("take-numbers"), w.dataFolder(), QStringLiteral("500")});
    }
    std::set<int> numbers;
    int total = 0;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(300000));
        ASSERT_EQ(p->exitCode(), 0);
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            // Splitting at line ends leaves an empty last piece, and lines starting with "boxes"
            // are not numbers; neither may be counted.
            if (line.isEmpty() || line.startsWith("boxes")) continue;
            numbers.insert(line.toInt());
            ++total;
        }
    }
    EXPECT_EQ(total, 4000);
    // The set drops duplicates, so 4000 entries for 4000 lines means that no number was given
    // twice. With 1 as the lowest and 4000 as the highest, none was skipped either.
    EXPECT_EQ(numbers.size(), 4000u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 4000);
    EXPECT_EQ(fileBytes(counterFile(w, Counter::Order)), QByteArray("4000   "));
}

// What another account of the group can put at a counter file's name or at the Counters folder: the
// start-up check, the taking of a number and a look at a counter neither write, read nor change what
// it leads to, make nothing outside, and never wait on a pipe; a counter so replaced gives no number.
TEST(Counters, NothingPlantedAtACounterIsFollowedWrittenOrWaitedOn)
{
    using test::Planted;
    // Each call is run against each kind of planted object, in a fresh world per pair so that one
    // outcome cannot influence the next.
    const struct {
        const char* site;
        std::function<void(test::TestWorld&)> call;
    } sites[] = {
        {"start-up check",
         [](test::TestWorld& w) {
             app::MenuState menu;
             app::counterCheck900(*w.session, menu);
         }},
        {"next number",
         [](test::TestWorld& w) {
             // More answers than one box needs are queued, so that the call is cancelled at
             // whichever box it shows.
             for (int i = 0; i < 10; ++i)
                 w.ui.answer(Answer::Cancel);
             EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::orderNumber),
                       std::nullopt);
         }},
        {"look",
         [](test::TestWorld& w) {
             // The look may return or throw, as both are acceptable for a planted object; an error
             // only has to carry a description.
             try {
                 common::inspectCounter(counterFile(w, Counter::Order));
             } catch (const Error& e) {
                 EXPECT_FALSE(e.description().isEmpty());
             }
         }},
    };
    for (const auto& site : sites) {
        for (const Planted what :
             {Planted::LinkOut, Planted::Dangling, Planted::Fifo, Planted::FolderLinkOut}) {
            SCOPED_TRACE(std::string(site.site) + " x " + test::plantedName(what));
            test::TestWorld w;
            test::PlantedFolders f(w.dataFolder());
            const QString name = QFileInfo(counterFile(w, Counter::Order)).fileName();
            // The real object must be removed before the planted one can take its name: the whole
            // folder in this case, only the order file in the others.
            if (what == Planted::FolderLinkOut) {
                QDir(w.dataFolder() + QStringLiteral("Counters")).removeRecursively();
                f.plant(what, QStringLiteral("Counters"), name);
            } else {
                QFile::remove(counterFile(w, Counter::Order));
                f.plant(what, QStringLiteral("Counters"), name);
            }
            // Opening a pipe can block until something opens its other end, so the call is made
            // through runBounded and not directly.
            test::runBounded([&] { site.call(w); }, counterFile(w, Counter::Order));
            f.expectOutsideUntouched();
            // Opening a dangling link for writing would create its target, so the test also looks
            // for a new file outside the data folder.
            EXPECT_FALSE(QFileInfo::exists(f.outside + QStringLiteral("made.txt")));
        }
    }
}

} // namespace
} // namespace kx
