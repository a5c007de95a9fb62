#include "platform/ui/qt_interaction.h"

#include "support/keyboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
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

} // namespace
} // namespace kx
