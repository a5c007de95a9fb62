#pragma once

#include <QString>
#include <optional>
#include <vector>

class QObject;

namespace kx {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Every message box, input box, modal dialog and progress display goes through here, so tests can
// answer them from a script and read back exactly what was shown.
class Interaction {
public:
    virtual ~Interaction() = default;
    // `defaultAnswer` names the button Enter presses; without it, the first button.
    virtual Answer message(const QString& text, const QString& title, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None, std::optional<Answer> defaultAnswer = std::nullopt) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = {}) = 0;
    // Shows a dialog (a QDialog) modally; returns its result code. Logic never creates dialogs itself.
    virtual int exec(QObject& dialog) = 0;
    // A progress display for work the user waits on; maximum 0 means unknown length.
    virtual void progress(const QString& text, long long value, long long maximum) = 0;
    virtual void progressDone() = 0;
};

// Messages of a job told once its transaction has ended (a box inside it would hold every other
// workstation). Only plain notices (OK alone) can wait; a question must come before the transaction.
class HeldMessages
{
public:
    void add(const QString& text, const QString& title, Icon icon = Icon::None)
    {
        m_held.push_back({text, title, icon});
    }
    bool empty() const { return m_held.empty(); }
    // Shows them in order, and forgets them.
    void tell(Interaction& ui)
    {
        auto held = std::move(m_held);
        m_held.clear();
        for (const Held& h : held)
            ui.message(h.text, h.title, Buttons::Ok, h.icon);
    }

private:
    struct Held {
        QString text;
        QString title;
        Icon icon;
    };
    std::vector<Held> m_held;
};

} // namespace kx
