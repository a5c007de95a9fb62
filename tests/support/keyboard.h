#pragma once

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <functional>
#include <memory>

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

// The boxes and lists of the dialog in which Enter (Return, and the keypad's Enter) does not press the
// dialog's default button exactly once. The button's own work is held back, so the dialog stays open
// and every box is tried.
inline QStringList boxesWhereEnterMisses(QDialog& dialog)
{
    dialog.show();
    QPushButton* byDefault = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible()) byDefault = b;
    if (!byDefault) return {QStringLiteral("(no default button)")};
    QObject::disconnect(byDefault, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy pressed(byDefault, &QPushButton::clicked);

    const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {{Qt::Key_Return, Qt::NoModifier},
                                                                {Qt::Key_Enter, Qt::KeypadModifier}};
    QStringList missed;
    for (QWidget* box : dialog.findChildren<QWidget*>()) {
        const auto* line = qobject_cast<QLineEdit*>(box);
        const bool input = (line && !line->isReadOnly()) || qobject_cast<QAbstractItemView*>(box) ||
                           qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box);
        if (!input || !box->isVisible() || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus) continue;
        if (qobject_cast<QComboBox*>(box->parentWidget())) continue; // an editable list's own box
        for (const auto& [key, modifiers] : enters) {
            pressed.clear();
            box->setFocus();
            QTest::keyClick(box, key, modifiers);
            if (pressed.count() != 1)
                missed << box->objectName() + (key == Qt::Key_Enter ? QStringLiteral(" keypad") : QString());
        }
    }
    return missed;
}

// The progress displays the application holds, shown or hidden (with shownOnly, those on the screen).
inline int progressDialogs(bool shownOnly)
{
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<QProgressDialog*>(w) && (!shownOnly || w->isVisible())) ++n;
    return n;
}

} // namespace kx::test
