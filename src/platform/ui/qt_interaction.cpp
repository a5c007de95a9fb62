#include "platform/ui/qt_interaction.h"

#include "platform/window_guard.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

namespace kx {

namespace
{
// The window a box opens over, and the control in it that has the keyboard, take the keyboard back
// when the box has closed. Without a window manager nothing else hands it back, and the window's keys
// (F8, F9, its menus' Alt keys) would answer only after a click into it. Made before the box, so it
// acts once the box is gone.
class KeyboardBack
{
public:
    KeyboardBack() : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {}
    ~KeyboardBack()
    {
        // A box that closed its opener, or another box up by now, keeps what it has.
        if (!m_window || !m_window->isVisible()) return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_window) return;
        m_window->activateWindow();
        if (m_focus && m_focus->window() == m_window && m_focus->isVisible())
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeyboardBack(const KeyboardBack&) = delete;
    KeyboardBack& operator=(const KeyboardBack&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};
} // namespace

QtInteraction::QtInteraction() = default;
QtInteraction::~QtInteraction() { delete m_progress; }

Answer QtInteraction::message(const QString& text, const QString& title, Buttons buttons, Icon icon,
                              std::optional<Answer> defaultAnswer)
{
    beforeWindow(title);
    const KeyboardBack back;
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Buttons::Ok: set = QMessageBox::Ok; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
    case Buttons::AbortRetryIgnore: set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    }
    box.setStandardButtons(set);
    if (defaultAnswer) {
        const QMessageBox::StandardButton named = [&] {
            switch (*defaultAnswer) {
            case Answer::Ok: return QMessageBox::Ok;
            case Answer::Cancel: return QMessageBox::Cancel;
            case Answer::Yes: return QMessageBox::Yes;
            case Answer::No: return QMessageBox::No;
            case Answer::Retry: return QMessageBox::Retry;
            case Answer::Abort: return QMessageBox::Abort;
            case Answer::Ignore: return QMessageBox::Ignore;
            }
            return QMessageBox::NoButton;
        }();
        // A button the box does not have leaves the first one the default.
        if (set.testFlag(named)) box.setDefaultButton(named);
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<QString> QtInteraction::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    beforeWindow(title);
    const KeyboardBack back;
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

int QtInteraction::exec(QObject& dialog)
{
    beforeWindow(dialog.objectName());
    const KeyboardBack back;
    auto* d = qobject_cast<QDialog*>(&dialog);
    return d ? d->exec() : 0;
}

void QtInteraction::progress(const QString& text, long long value, long long maximum)
{
    // The display comes up here alone, at a step of work that has run for a moment, and never by a
    // timer of its own: such a timer fires in the event loop of the next message box and puts the
    // display over the box, or over whatever follows once the work has ended.
    if (!m_progressClock.isValid()) m_progressClock.start();
    if (!m_progress) {
        if (m_progressClock.elapsed() < kProgressDelayMs) return;
        m_progress = new QProgressDialog(QApplication::activeWindow());
        m_progress->setCancelButton(nullptr);
        m_progress->setMinimumDuration(0);
        m_progress->setWindowModality(Qt::WindowModal);
    }
    // QProgressDialog takes int; scale long jobs down.
    const int scale = maximum > 1000000 ? static_cast<int>(maximum / 1000000 + 1) : 1;
    const int top = static_cast<int>(maximum / scale);
    const int at = static_cast<int>(value / scale);
    m_progress->setLabelText(text);
    m_progress->setMaximum(top);
    m_progress->setValue(at);
    // A step at the display's end has reset and hidden it; any other step shows it.
    if (at < top || top == 0) m_progress->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtInteraction::progressDone()
{
    if (m_progress) m_progress->reset();
    delete m_progress;
    m_progress = nullptr;
    m_progressClock.invalidate();
}

} // namespace kx
