#pragma once

#include "platform/interaction.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;
class QWidget;

namespace kx {

// The program's Interaction: real message boxes, input boxes and dialogs.
class QtInteraction : public Interaction {
public:
    QtInteraction();
    ~QtInteraction() override;
    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon,
                   std::optional<Answer> defaultAnswer) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    int exec(QObject& dialog) override;
    void progress(const QString& text, long long value, long long maximum) override;
    void progressDone() override;

private:
    // How long work runs before its progress display comes up.
    static constexpr int kProgressDelayMs = 300;
    QPointer<QProgressDialog> m_progress;
    QElapsedTimer m_progressClock; // since the work's first step
};

} // namespace kx
