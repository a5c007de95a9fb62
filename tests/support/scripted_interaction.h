#pragma once

#include "platform/interaction.h"

#include <QObject>

#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace kx::test {

// Answers from a queue and keeps a transcript of everything shown, so a test asserts the exact text
// and title. An unscripted question gets No or Cancel (OK when that is the only button) and is noted.
class ScriptedInteraction : public Interaction {
public:
    struct Shown {
        QString kind; // "message", "input", "dialog"
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        std::optional<Answer> defaultAnswer{}; // the button Enter presses, when not the first
    };

    void answer(Answer a) { m_answers.push_back(a); }
    void type(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
    // Runs against the next dialog shown; returns its result code.
    void onDialog(std::function<int(QObject&)> f) { m_dialogs.push_back(std::move(f)); }
    // Runs against every dialog shown, before its scripted answer.
    void watchDialogs(std::function<void(QObject&)> f) { m_watcher = std::move(f); }
    // Runs at every message box as it is shown, to see the windows behind it as they are then.
    void watchMessages(std::function<void(const Shown&)> f) { m_messageWatcher = std::move(f); }

    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon,
                   std::optional<Answer> defaultAnswer) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    int exec(QObject& dialog) override;
    void progress(const QString& text, long long value, long long maximum) override;
    void progressDone() override {}

    const std::vector<Shown>& transcript() const { return m_transcript; }
    std::vector<Shown> messages() const;
    int unscripted() const { return m_unscripted; }
    long long progressCalls() const { return m_progressCalls; }
    void clear() { m_transcript.clear(); }

private:
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::function<int(QObject&)>> m_dialogs;
    std::function<void(QObject&)> m_watcher;
    std::function<void(const Shown&)> m_messageWatcher;
    std::vector<Shown> m_transcript;
    int m_unscripted = 0;
    long long m_progressCalls = 0;
};

} // namespace kx::test
