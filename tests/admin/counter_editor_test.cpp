/*
 * Checks the window that edits the five counter files, comparing the exact bytes on disk before
 * and after Set Values is pressed. The window remembers what it read on opening, and a press goes
 * through validation, then a comparison with the files, then the writing of changed boxes. A
 * failure in either of the first two stages leaves the files as they were. Tests change the files
 * behind an open window with takeNextNumber or writeCounter to play another workstation.
 */
#include "admin/ui/frmCounters.h"
#include "common/counters.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kx {
namespace {

TEST(CounterWindow, ShowsAndSetsTheFiveCounters)
{
    test::TestWorld w;
    // A counter file holds its number padded with spaces to seven characters, and the box shows it
    // without the padding. Counters not written here start at 0.
    test::writeCounter(w, common::Counter::Order, "1234   ");
    admin::frmCounters window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Increments / Counters"));
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Text1_0"))->text(), QStringLiteral("1234"));
    EXPECT_EQ(window.Text1[4]->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.ui.messages().empty());

    window.Text1[0]->clear();
    QTest::keyClicks(window.Text1[0], QStringLiteral("1300"));
    // A fraction is accepted: 12.6 is later stored and shown as 13. The letters in the next box
    // block the press, and messages count boxes from 1, so index 2 is Counter 3.
    window.Text1[1]->setText(QStringLiteral("12.6"));
    window.Text1[2]->setText(QStringLiteral("abc"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    // Letters in one box refuse the press before any counter is written.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Nonnumeric Data. Counter 3 Was Not Set"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error Setting Counter"));
    EXPECT_EQ(test::counterBytes(w, common::Counter::Order), QByteArray("1234   "));
    EXPECT_EQ(test::counterBytes(w, common::Counter::Invoice), QByteArray("0      "));

    w.ui.clear();
    window.Text1[2]->setText(QStringLiteral("7"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Values Were Updated."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Set Counter"));
    EXPECT_EQ(test::counterBytes(w, common::Counter::Order), QByteArray("1300   "));
    EXPECT_EQ(test::counterBytes(w, common::Counter::Invoice), QByteArray("13     "));
    EXPECT_EQ(test::counterBytes(w, common::Counter::PO), QByteArray("7      "));
    EXPECT_EQ(window.Text1[1]->text(), QStringLiteral("13"));
    // The file holds the last number issued, so setting it to 1300 makes 1301 the next order.
    EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::orderNumber), 1301);
}

TEST(CounterWindow, SetValuesWritesOnlyTheBoxesTheUserChanged)
{
    test::TestWorld w;
    admin::frmCounters window(*w.session);
    // Another workstation issues two orders while the window is open.
    EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::orderNumber), 1);
    // The file now holds 2 while the order box still has the 0 read on opening. Writing that
    // untouched box back would reset the counter and issue order 1 a second time.
    EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::orderNumber), 2);
    window.Text1[3]->setText(QStringLiteral("40"));
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Values Were Updated."));
    EXPECT_EQ(test::counterBytes(w, common::Counter::Order), QByteArray("2      "));
    EXPECT_EQ(test::counterBytes(w, common::Counter::AR), QByteArray("40     "));
    EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::orderNumber), 3);
}

TEST(CounterWindow, SetValuesWritesNoneWhenACounterChangedSinceTheWindowReadIt)
{
    test::TestWorld w;
    admin::frmCounters window(*w.session);
    // Behind the window's back: another workstation issues an invoice, and the AR file is set by hand.
    EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::invoiceNumber), 1);
    test::writeCounter(w, common::Counter::AR, "77     ");
    // Order 10 is a valid change to a file that has not moved, yet it has to wait too: a conflict
    // on the other two counters holds back the whole press.
    window.Text1[0]->setText(QStringLiteral("10"));
    window.Text1[1]->setText(QStringLiteral("50"));
    window.Text1[3]->setText(QStringLiteral("40"));
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Counter 2: LASTNUMBER_INVOICE.INF was changed since this window read it; "
                             "it now holds 1.\r\nCounter 4: LASTNUMBER_AR.INF was changed since this window "
                             "read it; it now holds 77.\r\n\r\nNo Values Were Updated. The changed counters "
                             "show their numbers now; press Set Values again to set the others."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error Setting Counter"));
    EXPECT_EQ(test::counterBytes(w, common::Counter::Order), QByteArray("0      "));
    EXPECT_EQ(test::counterBytes(w, common::Counter::Invoice), QByteArray("1      "));
    EXPECT_EQ(test::counterBytes(w, common::Counter::AR), QByteArray("77     "));

    // The changed boxes show the files' numbers and the others keep what was typed: pressing again
    // sets only those.
    EXPECT_EQ(window.Text1[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(window.Text1[1]->text(), QStringLiteral("1"));
    EXPECT_EQ(window.Text1[3]->text(), QStringLiteral("77"));
    w.ui.clear();
    // The invoice and AR boxes now match their files and count as unchanged, so this press writes
    // order 10 alone.
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Values Were Updated."));
    EXPECT_EQ(test::counterBytes(w, common::Counter::Order), QByteArray("10     "));
    EXPECT_EQ(test::counterBytes(w, common::Counter::Invoice), QByteArray("1      "));
    EXPECT_EQ(test::counterBytes(w, common::Counter::AR), QByteArray("77     "));
    // Typing 50 again succeeds this time, because the file is compared with the 1 shown after the
    // refusal and no longer with the 0 read on opening.
    window.Text1[1]->setText(QStringLiteral("50"));
    window.Command1->click();
    EXPECT_EQ(test::counterBytes(w, common::Counter::Invoice), QByteArray("50     "));
}

TEST(CounterWindow, SetValuesChecksEveryBoxBeforeWritingAny)
{
    // The first box is valid and the second is not, so a write made before all checks were done
    // would show up in the order file. 1E8 is read as the number 100000000 and refused for its
    // range, not as text.
    const struct {
        QString box;
        QString refusal;
    } cases[] = {{QStringLiteral("abc"), QStringLiteral("Nonnumeric Data. Counter 2 Was Not Set")},
                 {QStringLiteral("-1"), QStringLiteral("Value Out Of Range. Counter 2 Was Not Set")},
                 {QStringLiteral("1E8"), QStringLiteral("Value Out Of Range. Counter 2 Was Not Set")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        test::TestWorld w;
        admin::frmCounters window(*w.session);
        window.Text1[0]->setText(QStringLiteral("1300"));
        window.Text1[1]->setText(c.box);
        window.Command1->click();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, c.refusal);
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error Setting Counter"));
        EXPECT_EQ(test::counterBytes(w, common::Counter::Order), QByteArray("0      "));
        EXPECT_EQ(test::counterBytes(w, common::Counter::Invoice), QByteArray("0      "));
    }
}

TEST(CounterWindow, MissingFolderGivesOneBoxPerCounterAndStillFinishes)
{
    test::TestWorld w;
    // Removed before the window is built, so the read fails once for each of the five counters,
    // starting with the order file and ending with the QB file.
    QDir(w.dataFolder() + QStringLiteral("Counters")).removeRecursively();
    admin::frmCounters window(*w.session);
    ASSERT_EQ(w.ui.messages().size(), 5u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error Accessing File LASTNUMBER_ORDER.INF"));
    EXPECT_EQ(w.ui.messages()[4].title, QStringLiteral("Error Accessing File LASTNUMBER_QB.INF"));
    w.ui.clear();
    // A failed counter does not stop the press: five messages come first and the closing one is
    // the sixth, at index 5.
    for (auto* box : window.Text1) box->setText(QStringLiteral("5"));
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 6u);
    EXPECT_EQ(w.ui.messages()[5].text, QStringLiteral("Values Were Updated."));
}

} // namespace
} // namespace kx
