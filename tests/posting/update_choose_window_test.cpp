/*
 * Drives the posting dialog as a user would, by clicks and keys, and checks the database and the
 * marker file DAILY_UPDATE_IN_PROGRESS.txt around it. The first test opens the dialog from the
 * clearing menu, posts one invoice and looks at what the run leaves behind. The second starts the
 * dialog while another process has the database open and expects only the way out to be enabled.
 */
#include "maintenance/ui/Clear.h"
#include "posting/ui/UpdateChoose.h"
#include "orderscreen/ui/order_windows.h"
#include "platform/files.h"
#include "support/test_world.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace kx::posting
{

using namespace kx::orderscreen;
namespace
{

TEST(UpdateChooseWindow, TheClearingMenuOpensItAndOKPostsUntilOnlyExitIsLeft)
{
    test::TestWorld w;
    w.session->settings.lastOfficeCopyInvoice = 999999;
    w.session->settings.validationBypass = true; // an invoice without its order: posting only
    const QDate today = QDate::currentDate();
    w.main().insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), 1001},
                                                 {QStringLiteral("Invoice_Date"), today.toString(Qt::ISODate)},
                                                 {QStringLiteral("Invoice_Order_Number"), 10010},
                                                 {QStringLiteral("OK_Updated"), 0}});
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    maintenance::Clear menu(*w.session, &registry);
    bool opened = false;
    // Every check on the dialog runs inside this handler, so it is registered before the menu
    // click. If no dialog came up the checks would be skipped without a sound; the opened flag
    // turns that into a failure.
    w.ui.onDialog([&](QObject& dialog) {
        auto& window = dynamic_cast<UpdateChoose&>(dialog);
        opened = true;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Daily Update"));
        EXPECT_TRUE(window.holdsDatabase());
        EXPECT_TRUE(files::fileExists(w.dataFolder(), QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt")));
        EXPECT_EQ(window.Text3->text(), today.toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_FALSE(window.Text3->isEnabled());
        // The focus starts on "Change Date", so Enter opens the cut-off date to typing and posts nothing.
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(window.focusWidget(), window.Command3);
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(window.Text3->isEnabled());
        EXPECT_EQ(window.focusWidget(), window.Text3);
        QTest::keyClick(window.Text3, Qt::Key_Return); // nor does Enter in the date
        EXPECT_TRUE(window.Command1->isEnabled());
        QTest::mouseClick(window.Command3, Qt::LeftButton);
        EXPECT_TRUE(window.Text3->isEnabled());
        // The answer is set before the click because the question comes up while the click is
        // still being handled.
        w.ui.answer(Answer::Yes);
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        EXPECT_FALSE(window.Command1->isEnabled());
        EXPECT_FALSE(window.Command3->isEnabled());
        EXPECT_EQ(window.Command2->text(), QStringLiteral("EXIT"));
        return QDialog::Rejected;
    });
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(files::fileExists(w.dataFolder(), QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt")));
    // Posting moves the invoice: it is counted once in Invoices_Updated and is gone from Invoices.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices_Updated")).toInt(), 1);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices")).toInt(), 0);
}

TEST(UpdateChooseWindow, LockedOutItCanOnlyBeClosed)
{
    test::TestWorld w;
    QProcess other;
    other.start(test::helperProgram(), {QStringLiteral("hold-open"), w.mainDbPath()});
    // The helper's first output is the signal to go on. Without it the test stops, as the window
    // might then get the database for itself.
    ASSERT_TRUE(other.waitForReadyRead(10000));
    {
        // The inner block destroys the window before the marker file is looked for, while the
        // helper still runs.
        UpdateChoose window(*w.session);
        EXPECT_FALSE(window.holdsDatabase());
        EXPECT_FALSE(window.Command1->isEnabled());
        EXPECT_FALSE(window.Command3->isEnabled());
        EXPECT_TRUE(window.Command2->isEnabled());
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Sharing violation - file in use"));
    }
    EXPECT_FALSE(files::fileExists(w.dataFolder(), QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt")));
    other.kill();
    // Waits for the killed process to end, so that the QProcess is not destroyed while running.
    other.waitForFinished();
}

} // namespace
} // namespace kx::posting
