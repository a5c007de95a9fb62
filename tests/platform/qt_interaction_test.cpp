#include "platform/ui/qt_interaction.h"

#include "support/keyboard.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Enter and the keypad's Enter press the default button the caller names, or the first one.
TEST(QtInteraction, EnterPressesTheNamedDefaultButton)
{
    const struct {
        Buttons buttons;
        std::optional<Answer> defaultAnswer;
        Answer expected;
    } cases[] = {
        {Buttons::YesNo, std::nullopt, Answer::Yes},
        {Buttons::YesNo, Answer::No, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel, Answer::Cancel},
        {Buttons::OkCancel, Answer::Cancel, Answer::Cancel},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {{Qt::Key_Return, Qt::NoModifier},
                                                                {Qt::Key_Enter, Qt::KeypadModifier}};
    QtInteraction ui;
    for (const auto& c : cases) {
        for (const auto& [key, modifiers] : enters) {
            SCOPED_TRACE(static_cast<int>(c.expected));
            test::pressInNextModal(key, modifiers);
            EXPECT_EQ(ui.message(QStringLiteral("Go on ?"), QStringLiteral("Question"), c.buttons,
                                 Icon::Exclamation, c.defaultAnswer),
                      c.expected);
        }
    }
}

} // namespace
} // namespace kx
