#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

namespace kx::test
{

// Presses `key` in the next modal window once it is up (a message box or dialog that the code under
// test runs with exec), as the user at the keyboard would; the window must end on that key.
inline void pressInNextModal(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    auto press = std::make_shared<std::function<void(int)>>();
    *press = [press, key, modifiers](int triesLeft) {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The key goes where the window's focus is, as a typed one would.
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, key, modifiers);
            return;
        }
        if (triesLeft > 0) QTimer::singleShot(10, [press, triesLeft] { (*press)(triesLeft - 1); });
    };
    QTimer::singleShot(0, [press] { (*press)(200); });
}

} // namespace kx::test
