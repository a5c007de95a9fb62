#pragma once

#include "common_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace kx::common
{

// Shows a dialog that code under test handed to the Interaction as the user sees it: on screen
// (offscreen), active, with its first control focused.
template <typename D> D* shown(QObject& object)
{
    auto* dialog = qobject_cast<D*>(&object);
    if (!dialog) {
        ADD_FAILURE() << "not the dialog expected: " << object.objectName().toStdString();
        return nullptr;
    }
    dialog->show();
    QApplication::setActiveWindow(dialog);
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "dialog not active";
    return dialog;
}

// Runs what the user does on the next dialog of type D; its result code is what the dialog itself set.
template <typename D, typename Script, typename F> void onDialog(Script& ui, F user)
{
    ui.onDialog([user](QObject& object) {
        D* dialog = shown<D>(object);
        if (dialog) user(*dialog);
        return dialog ? dialog->result() : 0;
    });
}

inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Keeps a picture of a dialog for a person to compare with its description, when KX_SCREENSHOTS
// names a folder.
inline void snapshot(QWidget& dialog, const QString& name)
{
    const QString folder = qEnvironmentVariable("KX_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    dialog.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace kx::common
