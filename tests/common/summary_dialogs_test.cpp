/*
 * Drives the summary, warning, picture and debug windows as a user would and checks what they
 * show, print, copy and report. In each test a script for the window is registered with onDialog
 * first; the call that opens the window then runs it, and the script has to close the window for
 * that call to return. Messages and print jobs are collected by the test world and examined
 * afterwards. The manufacturer summary tests share a fixture that prepares the run's file, its
 * summary and a copy target.
 */
#include "common/ui/UpdateSum.h"
#include "common/ui/displayWarnings.h"
#include "common/ui/frmDebug.h"
#include "common/ui/pmLast.h"
#include "common/ui/viewImage.h"
#include "common/ui/warningScreen.h"
#include "dialog_test.h"
#include "support/test_world.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace kx::common
{
namespace
{

TEST(WarningScreenWindow, OnlyF5AcceptsTheWarning)
{
    const QString text =
        QStringLiteral("Quantity entered is greater than the maximum quantity allowed.\r\n\r\n"
                       "Press F5 to accept this quantity\r\n\r\nPress 'ESC' to exit");
    // F7 and Escape both close the window without accepting, so ask returns true for F5 alone.
    const struct {
        Qt::Key key;
        bool accepted;
    } cases[] = {{Qt::Key_F5, true}, {Qt::Key_F7, false}, {Qt::Key_Escape, false}};
    for (const auto& c : cases) {
        // A new interaction for each case keeps the script of one key from being used for the
        // next.
        test::ScriptedInteraction ui;
        onDialog<warningScreen>(ui, [&](warningScreen& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("WARNING"));
            EXPECT_EQ(d.Label1->text(), text);
            EXPECT_EQ(d.mnuOptions->title(), QStringLiteral("Options"));
            EXPECT_EQ(d.mnuAccept->text(), QStringLiteral("Accept Quantity"));
            EXPECT_EQ(d.mnuCancel->text(), QStringLiteral("Cancel Quantity"));
            EXPECT_TRUE(d.Label1->autoFillBackground());
            EXPECT_EQ(d.Label1->palette().color(QPalette::Window), QColor(255, 255, 192));
            snapshot(d, QStringLiteral("warningScreen"));
            // None of these keys may close the window, not even Return or Space, which commonly
            // press a button in a dialog.
            for (Qt::Key other : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Y, Qt::Key_F3})
                QTest::keyClick(&d, other);
            EXPECT_TRUE(d.isVisible());
            QTest::keyClick(&d, c.key);
            EXPECT_FALSE(d.isVisible());
        });
        // The third argument turns on the pale yellow background of the text; the call at the end
        // of this test leaves it out and expects no background fill.
        EXPECT_EQ(warningScreen::ask(ui, text, true), c.accepted) << c.key;
    }
    test::ScriptedInteraction ui;
    onDialog<warningScreen>(ui, [](warningScreen& d) {
        EXPECT_FALSE(d.Label1->autoFillBackground());
        // The menu entry must accept the quantity just as F5 does.
        d.mnuAccept->trigger();
    });
    EXPECT_TRUE(warningScreen::ask(ui, text));
}

TEST(DisplayWarningsWindow, ListsAndPrintsTheWarnings)
{
    test::TestWorld w;
    onDialog<displayWarnings>(w.ui, [](displayWarnings& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Display Warnings"));
        EXPECT_EQ(d.Command1->text(), QStringLiteral("Print"));
        EXPECT_EQ(d.Command2->text(), QStringLiteral("Exit"));
        // The warnings are passed with CR LF line ends, but the text box gives its contents back
        // with plain line feeds.
        EXPECT_EQ(d.Text1->toPlainText(), QStringLiteral("12345 - Item Not Found\nV-88 - Item Not Found"));
        snapshot(d, QStringLiteral("displayWarnings"));
        // Printing leaves the window open, so the second click is what ends the modal call.
        click(d.Command1);
        EXPECT_TRUE(d.isVisible());
        click(d.Command2);
    });
    displayWarnings::showModal(*w.session, QStringLiteral("12345 - Item Not Found\r\nV-88 - Item Not Found"));
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs()[0].deviceName, QStringLiteral("Office Laser"));
    EXPECT_EQ(w.printers.jobs()[0].pages, 1);
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(DisplayWarningsWindow, APrintFailureIsToldAndTheListStays)
{
    test::TestWorld w;
    // This catalogue has no printers at all and its default is not installed, so the print job has
    // nowhere to go.
    const FixedPrinterCatalog none({}, QStringLiteral("Nowhere"));
    // The session has its own printer catalogue but shares w.ui, so the script still runs and the
    // message can be read from w.ui.
    Session session(w.programFolder(), w.ui, none);
    session.settings = w.session->settings;
    onDialog<displayWarnings>(w.ui, [](displayWarnings& d) {
        click(d.Command1);
        EXPECT_TRUE(d.isVisible());
        click(d.Command2);
    });
    displayWarnings::showModal(session, QStringLiteral("1 - Item Not Found"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("An error occurred during printing."));
    // The error number is part of the window title, while the text stays general.
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print Error: 484"));
}

// A manufacturer run's summary, its output file in the data folder and a copy target "A" (a medium,
// mounted when its folder is there).
struct ManufacturerRun {
    // The member order matters: media is built from w, targets from media, and files from w again,
    // so each must be declared after what it uses.
    test::TestWorld w;
    QString media = w.root() + QStringLiteral("media/");
    std::vector<CopyTarget> targets{{QStringLiteral("A"), media + QStringLiteral("A/")}};
    ManufacturerFiles files{w.dataFolder() + QStringLiteral("PM0108.txt"),
                            QStringLiteral("PM0108.txt"),
                            {},
                            QStringLiteral("Altria")};
    ManufacturerSummary summary;

    ManufacturerRun()
    {
        const auto fields = w.main().fields(QStringLiteral("Settings"));
        if (std::none_of(fields.begin(), fields.end(), [](const db::FieldDef& f) {
                return f.name.compare(QLatin1String("DisketteDrive"), Qt::CaseInsensitive) == 0;
            }))
            w.main().addField(
                QStringLiteral("Settings"),
                db::FieldDef{QStringLiteral("DisketteDrive"), db::FieldType::Text, 1, {}, false});
        w.main().execute(QStringLiteral("UPDATE Settings SET DisketteDrive = 'A'"));
        // The file closes when f goes out of scope at the end of the constructor, so its contents
        // are written out before a test copies it.
        QFile f(files.fileName);
        f.open(QIODevice::WriteOnly);
        f.write("records");
        summary.title = QStringLiteral("Altria data summary for:  01/01/2024 - 01/07/2024");
        summary.lines[0] = QStringLiteral("Total Customers: 12");
        summary.lines[1] = QStringLiteral("Total Invoices: 40");
        summary.lines[3] = QStringLiteral("Total Units (Sales): 310");
        summary.freeLine = QStringLiteral("File Created: PM0108.txt");
    }
    // The script has to be registered before showModal, which returns only after the window has
    // closed; checks on messages and files therefore belong after this call.
    void show(const std::function<void(pmLast&)>& user)
    {
        onDialog<pmLast>(w.ui, user);
        pmLast::showModal(*w.session, summary, files, targets);
    }
};

TEST(PmLastWindow, ShowsAndPrintsTheRunSummary)
{
    ManufacturerRun run;
    run.show([&](pmLast& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Manufacturer Report: Summary"));
        EXPECT_EQ(d.Label3->text(), run.summary.title);
        EXPECT_EQ(d.Label2[0]->text(), QStringLiteral("Total Customers: 12"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label2_3"))->text(),
                  QStringLiteral("Total Units (Sales): 310"));
        EXPECT_TRUE(d.Label2[1]->isVisible());
        // Labels 2 and 8 belong to empty summary lines and must be hidden, while the filled lines
        // on both sides of label 2 keep their places.
        EXPECT_FALSE(d.Label2[2]->isVisible());
        EXPECT_FALSE(d.Label2[8]->isVisible());
        EXPECT_EQ(d.Label1->text(), QStringLiteral("File Created: PM0108.txt"));
        EXPECT_EQ(d.Command3->text(), QStringLiteral("Print Summary"));
        EXPECT_EQ(d.Command2->text(), QStringLiteral("E&xit"));
        // The copy button is hidden although its caption is set for target A; the tests start the
        // copy from the menu instead.
        EXPECT_FALSE(d.Command1->isVisible());
        EXPECT_EQ(d.Command1->text(), QStringLiteral("Copy File To A:\\"));
        EXPECT_EQ(d.mnuFile->title(), QStringLiteral("File"));
        EXPECT_EQ(d.mnuCopy->text(), QStringLiteral("Copy File"));
        snapshot(d, QStringLiteral("pmLast"));
        // Enter and Esc both print; the summary stays.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        // The focused widget is asked for again before each key, because the first print may have
        // moved the focus.
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        click(d.Command2);
    });
    // One job comes from Return and one from Escape; closing the window with the exit button
    // prints nothing.
    ASSERT_EQ(run.w.printers.jobs().size(), 2u);
    EXPECT_EQ(run.w.printers.jobs()[0].deviceName, QStringLiteral("Office Laser"));
    EXPECT_TRUE(run.w.ui.messages().empty());
    EXPECT_TRUE(QFile::exists(run.files.fileName));
}

// The copy keeps the file in its folder, so it can be copied again.
TEST(PmLastWindow, CopiesTheFileToTheChosenTarget)
{
    // Ready and Empty decide whether the target's folder exists, which is how the copy recognises
    // a mounted medium.
    enum class Drive { Ready, Empty };
    const struct {
        kx::Answer confirm;
        Drive drive;
        const char* told;
        const char* title;
        bool closed;
        bool fileLeft;
    } cases[] = {
        {kx::Answer::No, Drive::Ready, nullptr, nullptr, false, true},
        {kx::Answer::Yes, Drive::Empty, "Please put a diskette in drive A and try again.",
         "No Diskette Found", false, true},
        {kx::Answer::Yes, Drive::Ready, "File copy complete.", "File Transfer Complete.", true, true},
    };
    for (const auto& c : cases) {
        ManufacturerRun run;
        if (c.drive == Drive::Ready) QDir().mkpath(run.media + QStringLiteral("A"));
        // The answer has to be queued before the window opens, because the question comes up while
        // the script is running.
        run.w.ui.answer(c.confirm);
        run.show([&](pmLast& d) {
            d.mnuCopy->trigger();
            EXPECT_EQ(d.isVisible(), !c.closed) << c.title;
        });
        const auto messages = run.w.ui.messages();
        // The question is always the first message, so a run that also reports a result has two
        // and a declined one has only the question.
        ASSERT_EQ(messages.size(), c.told ? 2u : 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Copy file to A ?"));
        EXPECT_EQ(messages[0].title, QStringLiteral("File Copy"));
        EXPECT_EQ(messages[0].buttons, Buttons::YesNo);
        if (c.told) {
            EXPECT_EQ(messages[1].text, QString::fromLatin1(c.told));
            EXPECT_EQ(messages[1].title, QString::fromLatin1(c.title));
        }
        EXPECT_EQ(QFile::exists(run.files.fileName), c.fileLeft) << c.title;
        // The copy must exist exactly when the window closed, so closed serves as the expected
        // value here too.
        EXPECT_EQ(QFile::exists(run.media + QStringLiteral("A/PM0108.txt")), c.closed) << c.title;
    }
}

TEST(PmLastWindow, AnyOtherCopyFailureIsToldAndCloses)
{
    ManufacturerRun run;
    QDir().mkpath(run.media + QStringLiteral("A"));
    // The target is ready but the source file is gone, so the copy fails for a reason other than
    // an empty drive. In that case the window closes after the message instead of waiting for
    // another try.
    QFile::remove(run.files.fileName);
    run.w.ui.answer(kx::Answer::Yes);
    run.show([](pmLast& d) {
        d.mnuCopy->trigger();
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(run.w.ui.messages().size(), 2u);
    EXPECT_EQ(run.w.ui.messages()[1].text, QStringLiteral("An error occurred copying to the diskette."));
    EXPECT_EQ(run.w.ui.messages()[1].title, QStringLiteral("Error Copying File"));
}

TEST(UpdateSumWindow, PrintsOnTheWorkstationsDefaultPrinter)
{
    // A default printer that is still installed is used as it stands. "Since Removed" is not
    // installed, so the job must go to Office Laser; the user is not left without a printout.
    const struct {
        const char* defaultPrinter;
        const char* device;
    } cases[] = {{"Front Counter", "Front Counter"}, {"Since Removed", "Office Laser"}};
    for (const auto& c : cases) {
        test::TestWorld w;
        w.session->settings.defaultPrinterName = QString::fromLatin1(c.defaultPrinter);
        onDialog<UpdateSum>(w.ui, [](UpdateSum& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Daily Update Summary"));
            EXPECT_EQ(d.Command2->text(), QStringLiteral("&Print Summary"));
            EXPECT_EQ(d.Command1->text(), QStringLiteral("&OK"));
            EXPECT_EQ(d.Text1->toPlainText(),
                      QStringLiteral("Update Summary for 03/05/2024  Invoices Updated: 12\nCandy  1,234.00"));
            snapshot(d, QStringLiteral("UpdateSum"));
            // Print comes first because OK closes the window; the single job checked below shows
            // that OK does not print again.
            click(d.Command2);
            click(d.Command1);
        });
        UpdateSum::showModal(
            *w.session,
            QStringLiteral("Update Summary for 03/05/2024  Invoices Updated: 12\r\nCandy  1,234.00"));
        ASSERT_EQ(w.printers.jobs().size(), 1u);
        EXPECT_EQ(w.printers.jobs()[0].deviceName, QString::fromLatin1(c.device));
    }
}

TEST(ViewImageWindow, ShowsThePictureOrFailsBeforeShowing)
{
    test::TestWorld w;
    QDir().mkpath(w.dataFolder() + QStringLiteral("IMG"));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(w.dataFolder() + QStringLiteral("IMG/1234.jpg"), "JPG"));
    onDialog<viewImage>(w.ui, [](viewImage& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("1234 : Cola 12oz"));
        // The label must hold the picture at its full 120 by 80 pixels, not a scaled one.
        EXPECT_EQ(d.Image1->pixmap().size(), QSize(120, 80));
        EXPECT_EQ(d.Command1->text(), QStringLiteral("Exit"));
        snapshot(d, QStringLiteral("viewImage"));
        click(d.Command1);
        EXPECT_FALSE(d.isVisible());
    });
    viewImage::showModal(w.ui, QStringLiteral("1234 : Cola 12oz"),
                         w.dataFolder() + QStringLiteral("IMG/1234.jpg"), w.dataFolder());
    // The file for this item does not exist, so the call must fail with the error number before a
    // window appears; no script is registered for it.
    EXPECT_EQ(errorOf([&] {
                  viewImage::showModal(w.ui, QStringLiteral("5 : Gum"), w.dataFolder() + "IMG/5.jpg",
                                       w.dataFolder());
              }),
              err::FileNotFoundBasic);
    // The one entry is the first window, which shows that the failed call left nothing in the
    // transcript.
    EXPECT_EQ(w.ui.transcript().size(), 1u);
}

TEST(DebugWindow, RoundsToCents)
{
    // Halves round away from zero, so 1.005 gives 1.01 and -1.005 gives -1.01. As a double 1.005
    // lies slightly below the half, and multiplying by 100 and rounding would give 1.00, so these
    // rows catch a plain binary rounding. A whole number gets no decimals, and text that is not a
    // number counts as 0.
    const struct {
        const char* typed;
        const char* rounded;
    } cases[] = {{"1.005", "1.01"}, {"-1.005", "-1.01"}, {"2.344", "2.34"}, {"7", "7"}, {"abc", "0"}};
    test::ScriptedInteraction ui;
    onDialog<frmDebug>(ui, [&](frmDebug& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Debug Form"));
        EXPECT_EQ(d.Command2->text(), QStringLiteral("Round2"));
        EXPECT_EQ(d.Command1->text(), QStringLiteral("Exit"));
        for (const auto& c : cases) {
            // keyClicks adds to what the box already holds, so without clearing it the second
            // value would be typed behind the first.
            d.Text1->clear();
            QTest::keyClicks(d.Text1, QString::fromLatin1(c.typed));
            click(d.Command2);
            EXPECT_EQ(d.Text2->text(), QString::fromLatin1(c.rounded)) << c.typed;
        }
        snapshot(d, QStringLiteral("frmDebug"));
        click(d.Command1);
    });
    frmDebug::showModal(ui);
    // The window must need nothing from the user beyond what the script supplied.
    EXPECT_EQ(ui.unscripted(), 0);
}

} // namespace
} // namespace kx::common
