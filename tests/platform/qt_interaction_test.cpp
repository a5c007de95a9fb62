#include "platform/ui/qt_interaction.h"

#include "support/keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kx {
namespace {

// Enter and the keypad's Enter press the default button the caller names, or the first one.
TEST(QtInteraction, EnterPressesTheNamedDefaultButton)
{
    const struct {
        Buttons buttons;
        std::optional<Answer> defaultAnswer;
        Answer expected;
    } cases[] = {
        {Buttons::YesNo, std::nullopt, Answer::Yes},
        {Buttons::YesNo, Answer::No, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel, Answer::Cancel},
        {Buttons::OkCancel, Answer::Cancel, Answer::Cancel},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {{Qt::Key_Return, Qt::NoModifier},
                                                                {Qt::Key_Enter, Qt::KeypadModifier}};
    QtInteraction ui;
    for (const auto& c : cases) {
        for (const auto& [key, modifiers] : enters) {
            SCOPED_TRACE(static_cast<int>(c.expected));
            test::pressInNextModal(key, modifiers);
            EXPECT_EQ(ui.message(QStringLiteral("Go on ?"), QStringLiteral("Question"), c.buttons,
                                 Icon::Exclamation, c.defaultAnswer),
                      c.expected);
        }
    }
}

// A box put up while work is under way stays on top for as long as it is up: a progress display of the
// work never shows itself over it, whether the work had shown one yet or not (the box is left up
// longer than any delay a progress display takes before it shows). Once the work is done, no
// progress display of it is left, shown or hidden.
TEST(QtInteraction, AProgressDisplayNeverComesUpOverABoxAndEndsWithItsWork)
{
    for (const bool shownBefore : {false, true}) {
        SCOPED_TRACE(shownBefore ? "the display was up" : "the work had shown none");
        QtInteraction ui;
        ui.progress(QStringLiteral("Deleting Customer Data ..."), 1, 9);
        if (shownBefore) {
            // Long enough a step for the display to come up at the next one.
            QThread::msleep(600);
            ui.progress(QStringLiteral("Updating Customer Data ..."), 2, 9);
        }
        const int before = test::progressDialogs(true);
        EXPECT_EQ(before, shownBefore ? 1 : 0);
        int shownOver = 0;
        bool onTop = true;
        QElapsedTimer up;
        up.start();
        auto* watch = new QTimer;
        QObject::connect(watch, &QTimer::timeout, [&] {
            QMessageBox* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
            if (!box) return;
            shownOver = std::max(shownOver, test::progressDialogs(true) - before);
            onTop = onTop && QApplication::activeModalWidget() == box;
            if (up.elapsed() > (shownBefore ? 300 : 4500)) box->button(QMessageBox::Ok)->click();
        });
        watch->start(50);
        ui.message(QStringLiteral("Process Complete"), QStringLiteral("Process Complete"), Buttons::Ok,
                   Icon::None, std::nullopt);
        delete watch;
        EXPECT_EQ(shownOver, 0);
        EXPECT_TRUE(onTop);
        ui.progressDone();
        QApplication::processEvents();
        EXPECT_EQ(test::progressDialogs(false), 0);
    }
}

// Once a box, an input box or a dialog (a preview) closes, the window that opened it has the keyboard
// back, in the box it was in: its shortcuts and menus answer at once, without a click first, also where
// no window manager hands the focus back.
TEST(QtInteraction, TheOpenerHasTheKeyboardBackOnceABoxCloses)
{
    const struct {
        const char* what;
        std::function<void(QtInteraction&)> show;
    } cases[] = {
        {"message box",
         [](QtInteraction& ui) {
             test::pressInNextModal(Qt::Key_Return);
             ui.message(QStringLiteral("Saved."), QStringLiteral("Purchase Order"), Buttons::Ok, Icon::None,
                        std::nullopt);
         }},
        {"input box",
         [](QtInteraction& ui) {
             test::pressInNextModal(Qt::Key_Escape);
             ui.input(QStringLiteral("PO number"), QStringLiteral("Purchase Order"), {});
         }},
        {"dialog",
         [](QtInteraction& ui) {
             QDialog preview(QApplication::activeWindow());
             preview.setObjectName(QStringLiteral("ReportPreview"));
             test::pressInNextModal(Qt::Key_Escape);
             ui.exec(preview);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        second->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // What a session without a window manager leaves once the box is gone: no window active.
        QtInteraction ui;
        c.show(ui);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &window);
        EXPECT_EQ(QApplication::focusWidget(), second);
    }
}

} // namespace
} // namespace kx
