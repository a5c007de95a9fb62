#pragma once

#include "platform/interaction.h"

namespace kx::bench
{

// Answers every question with OK and shows nothing, for jobs measured without a user.
class QuietInteraction : public Interaction
{
public:
    Answer message(const QString&, const QString&, Buttons, Icon, std::optional<Answer>) override { return Answer::Ok; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    int exec(QObject&) override { return 0; }
    void progress(const QString&, long long, long long) override {}
    void progressDone() override {}
};

// Says Yes to a job's question (and OK to its notices).
class YesInteraction : public QuietInteraction
{
public:
    Answer message(const QString&, const QString&, Buttons buttons, Icon, std::optional<Answer>) override
    {
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
};

} // namespace kx::bench
