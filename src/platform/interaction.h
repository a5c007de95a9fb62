#pragma once

#include "platform/error.h"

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

// Ends the progress display however the work ends.
class ProgressScope
{
public:
    explicit ProgressScope(Interaction& ui) : m_ui(ui) {}
    ~ProgressScope() { m_ui.progressDone(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    Interaction& m_ui;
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
    // Forgets them untold (the work that made them was rolled back and runs again).
    void drop() { m_held.clear(); }

private:
    struct Held {
        QString text;
        QString title;
        Icon icon;
    };
    std::vector<Held> m_held;
};

// The Interaction of work that can run inside a job's write transaction. Between hold() and tell() a
// plain notice waits; a question cannot wait, so it fails (error 5) and the job rolls back: such work
// asks its questions before the transaction. Outside that span everything goes straight through.
//
// Work that cannot know its questions beforehand asks them ahead (holdAnsweringWith): a question
// beyond the answers given ends the attempt with a QuestionAhead, the job rolls back and forgets what
// it held (drop), asks the question outside the transaction, and runs again with one answer more.
class HoldingInteraction : public Interaction
{
public:
    explicit HoldingInteraction(Interaction& inner) : m_inner(inner) {}

    struct QuestionAhead {
        QString text;
        QString title;
        Buttons buttons = Buttons::YesNo;
        Icon icon = Icon::None;
        std::optional<Answer> defaultAnswer;
    };

    void hold()
    {
        m_holding = true;
        m_answers.reset();
    }
    // Holds, and answers the questions that come, in their order, with these.
    void holdAnsweringWith(std::vector<Answer> answers)
    {
        m_holding = true;
        m_answers = std::move(answers);
        m_nextAnswer = 0;
    }
    // Ends the holding and shows what waited (call once the transaction has ended).
    void tell()
    {
        m_holding = false;
        m_answers.reset();
        m_held.tell(m_inner);
    }
    // Ends the holding and forgets what waited, untold.
    void drop()
    {
        m_holding = false;
        m_answers.reset();
        m_held.drop();
    }
    bool holding() const { return m_holding; }

    Answer message(const QString& text, const QString& title, Buttons buttons = Buttons::Ok,
                   Icon icon = Icon::None, std::optional<Answer> defaultAnswer = std::nullopt) override
    {
        if (!m_holding) return m_inner.message(text, title, buttons, icon, defaultAnswer);
        if (buttons != Buttons::Ok) {
            if (!m_answers) refuse(title);
            if (m_nextAnswer < m_answers->size()) return (*m_answers)[m_nextAnswer++];
            throw QuestionAhead{text, title, buttons, icon, defaultAnswer};
        }
        m_held.add(text, title, icon);
        return Answer::Ok;
    }
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText = {}) override
    {
        if (m_holding) refuse(title);
        return m_inner.input(prompt, title, defaultText);
    }
    int exec(QObject& dialog) override
    {
        if (m_holding) refuse(QStringLiteral("dialog"));
        return m_inner.exec(dialog);
    }
    void progress(const QString& text, long long value, long long maximum) override
    {
        m_inner.progress(text, value, maximum);
    }
    void progressDone() override { m_inner.progressDone(); }

private:
    [[noreturn]] static void refuse(const QString& what)
    {
        throw Error(err::InvalidArgument,
                    QStringLiteral("'%1' cannot be asked while the work is being saved.").arg(what));
    }

    Interaction& m_inner;
    HeldMessages m_held;
    bool m_holding = false;
    std::optional<std::vector<Answer>> m_answers;
    std::size_t m_nextAnswer = 0;
};

} // namespace kx
