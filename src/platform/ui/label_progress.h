#pragma once

#include "platform/interaction.h"

#include <QLabel>

namespace kx
{

// A job's progress shown in a window's own status label as well (repainted at once, as the job runs
// on the window's thread), so the record or table it stopped at stays in view once it has ended.
// Everything else goes through to the window's Interaction.
class LabelProgress : public Interaction
{
public:
    LabelProgress(Interaction& inner, QLabel& status) : m_inner(inner), m_status(status) {}
    Answer message(const QString& text, const QString& title, Buttons buttons = Buttons::Ok,
                   Icon icon = Icon::None, std::optional<Answer> defaultAnswer = std::nullopt) override
    {
        return m_inner.message(text, title, buttons, icon, defaultAnswer);
    }
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText = {}) override
    {
        return m_inner.input(prompt, title, defaultText);
    }
    int exec(QObject& dialog) override { return m_inner.exec(dialog); }
    void progress(const QString& text, long long value, long long maximum) override
    {
        m_status.setText(text);
        m_status.repaint();
        m_inner.progress(text, value, maximum);
    }
    void progressDone() override { m_inner.progressDone(); }

private:
    Interaction& m_inner;
    QLabel& m_status;
};

} // namespace kx
