#include "platform/interaction.h"

#include "support/scripted_interaction.h"

#include <QObject>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

// While it holds, notices wait and are told in order afterwards; a question fails with 5 instead of
// being shown. Outside the hold everything goes straight through.
TEST(HoldingInteraction, NoticesWaitAndQuestionsFailWhileItHolds)
{
    test::ScriptedInteraction inner;
    HoldingInteraction ui(inner);
    inner.answer(Answer::Yes);
    EXPECT_EQ(ui.message(QStringLiteral("Go on ?"), QStringLiteral("Before"), Buttons::YesNo), Answer::Yes);

    ui.hold();
    EXPECT_EQ(ui.message(QStringLiteral("one"), QStringLiteral("A"), Buttons::Ok, Icon::Exclamation),
              Answer::Ok);
    ui.message(QStringLiteral("two"), QStringLiteral("B"));
    for (const Buttons b : {Buttons::YesNo, Buttons::OkCancel, Buttons::RetryCancel}) {
        try {
            ui.message(QStringLiteral("Go on ?"), QStringLiteral("Inside"), b);
            ADD_FAILURE() << "a question was let through";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::InvalidArgument);
        }
    }
    EXPECT_THROW(ui.input(QStringLiteral("Number"), QStringLiteral("Inside")), Error);
    QObject dialog;
    EXPECT_THROW(ui.exec(dialog), Error);
    EXPECT_EQ(inner.transcript().size(), 1u);

    ui.tell();
    ASSERT_EQ(inner.messages().size(), 3u);
    EXPECT_EQ(inner.messages()[1].text, QStringLiteral("one"));
    EXPECT_EQ(inner.messages()[1].icon, Icon::Exclamation);
    EXPECT_EQ(inner.messages()[2].title, QStringLiteral("B"));
    EXPECT_FALSE(ui.holding());
    ui.tell();
    EXPECT_EQ(inner.messages().size(), 3u);
}

} // namespace
} // namespace kx
