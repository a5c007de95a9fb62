/*
 * Checks sign-on and its confirmation with no window involved: the tests call admin::signOn and
 * admin::confirmSignOn directly. The outcome is read from the returned step, the message boxes
 * that the world's ui records, and the session settings. Table-driven tests build a new
 * SignOnWorld for each case, since a success fills the settings and may rewrite a stored password.
 * The confirmation test signs a user on first, because confirmSignOn judges the typed ID against
 * the user held in the settings.
 */
#include "admin/password_hash.h"
#include "admin/sign_on.h"
#include "platform/format.h"
#include "users_fixture.h"

namespace kx
{
namespace
{

using admin::SignOnStep;

struct SignOnWorld : test::TestWorld {
    SignOnWorld()
    {
        test::addUserRow(*this, 12, QStringLiteral("BOB"), QStringLiteral("Bob Smith"), QStringLiteral("PW1"),
                         QStringLiteral("5"));
        // The trailing true stores the password as typed. The empty name and the level "x" let the
        // same row also cover a user without a name and a level that is no number.
        test::addUserRow(*this, 13, QStringLiteral("OLD"), QString(), QStringLiteral("Abc"),
                         QStringLiteral("x"), true);
        test::addUserRow(*this, 20, QStringLiteral("BOSS"), QStringLiteral("Boss"), QStringLiteral("B99"),
                         QStringLiteral("99"));
        // Levels 98 and 99 sit on either side of the bound at which another user may confirm a
        // sign-on.
        test::addUserRow(*this, 21, QStringLiteral("ALMO"), QStringLiteral("Almost"), QStringLiteral("A98"),
                         QStringLiteral("98"));
        // No start-up runs here, so the signed-off level is set by hand; a refused sign-on is
        // recognised by its still being -3.
        session->settings.signedOnSecurityLevel = -3;
    }
};

TEST(SignOn, FindsTheUserWithoutRegardToCase)
{
    const struct {
        const char* id;
        const char* password;
        SignOnStep step;
        const char* title; // the box shown, "" for none
    } cases[] = {
        {"", "PW1", SignOnStep::FocusId, ""},
        {"bob", "", SignOnStep::FocusPassword, ""},
        {"  bob ", "pw1", SignOnStep::Done, "Sign-on Complete"},
        {"BOB", "PW1 ", SignOnStep::FocusPassword, "Invalid Password"}, // the password is not trimmed
        {"BOB", "PW2", SignOnStep::FocusPassword, "Invalid Password"},
        {"NOONE", "PW1", SignOnStep::FocusId, "Invalid ID"},
        {"old", "abc", SignOnStep::Done, "Sign-on Complete"}, // a row holding the password as typed
    };
    for (const auto& c : cases) {
        SignOnWorld w;
        EXPECT_EQ(admin::signOn(*w.session, QString::fromLatin1(c.id), QString::fromLatin1(c.password)),
                  c.step)
            << c.id;
        const auto boxes = w.ui.messages();
        // No title means the step only moves the focus. The loop must go on here, as there is no
        // boxes[0] to look at.
        if (*c.title == '\0') {
            EXPECT_TRUE(boxes.empty()) << c.id;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.id;
        EXPECT_EQ(boxes[0].title, QString::fromLatin1(c.title)) << c.id;
        // Done is left out because bob's success raises the level to 5.
        if (c.step != SignOnStep::Done) { EXPECT_EQ(w.session->settings.signedOnSecurityLevel, -3) << c.id; }
    }
}

TEST(SignOn, SetsTheSignedOnUserAndGreets)
{
    SignOnWorld w;
    ASSERT_EQ(admin::signOn(*w.session, QStringLiteral("bob"), QStringLiteral("pw1")), SignOnStep::Done);
    const Settings& s = w.session->settings;
    EXPECT_EQ(s.signedOnUserNumber, 12);
    // "bob" and "pw1" were typed, yet the settings hold the upper-case forms.
    EXPECT_EQ(s.signedOnUserId, QStringLiteral("BOB"));
    EXPECT_EQ(s.signedOnUserName, QStringLiteral("Bob Smith"));
    EXPECT_EQ(s.signedOnPassword, QStringLiteral("PW1"));
    EXPECT_EQ(s.signedOnSecurityLevel, 5);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Date: ") +
                  value::formatDate(QDate::currentDate(), QStringLiteral("mmm dd yyyy")) +
                  QStringLiteral("\r\n\r\nWelcome Bob Smith"));
}

TEST(SignOn, PlainPasswordRowIsHashedAtItsFirstSignOn)
{
    SignOnWorld w;
    ASSERT_EQ(admin::signOn(*w.session, QStringLiteral("OLD"), QStringLiteral("aBc")), SignOnStep::Done);
    const Settings& s = w.session->settings;
    EXPECT_EQ(s.signedOnSecurityLevel, -3); // its level is no number
    // A row without a name signs on as a single blank, so the greeting ends in two: the one after
    // "Welcome" and the name itself.
    EXPECT_EQ(s.signedOnUserName, QStringLiteral(" "));
    EXPECT_TRUE(w.ui.messages()[0].text.endsWith(QStringLiteral("Welcome  ")));
    const auto row = admin::findUserById(w.main(), QStringLiteral("old"));
    EXPECT_TRUE(admin::isSecretHash(row->password));
    EXPECT_TRUE(admin::userPasswordMatches(row->password, QStringLiteral("abc")));
    // The first sign-on replaced the stored text by a hash, so this one takes the hashed path.
    // "Abc" was stored, and "aBc", "abc" and "ABC" all match.
    EXPECT_EQ(admin::signOn(*w.session, QStringLiteral("OLD"), QStringLiteral("ABC")), SignOnStep::Done);
}

TEST(SignOn, SharedIdSignsOnTheFirstRowInIdOrder)
{
    SignOnWorld w;
    // The new row differs in the case of its ID and has the same password, so both rows fit what
    // is typed; 12 comes before 30 and wins.
    test::addUserRow(w, 30, QStringLiteral("bob"), QStringLiteral("Second Bob"), QStringLiteral("PW1"),
                     QStringLiteral("1"));
    ASSERT_EQ(admin::signOn(*w.session, QStringLiteral("BOB"), QStringLiteral("PW1")), SignOnStep::Done);
    EXPECT_EQ(w.session->settings.signedOnUserNumber, 12);
}

TEST(SignOnConfirmation, SignedOnUserOrAnAdministrator)
{
    const struct {
        const char* id;
        const char* password;
        SignOnStep step;
        const char* text;
    } cases[] = {
        {" bob", "pw1", SignOnStep::Done, ""}, // the signed-on user, even with the row gone
        {"BOSS", "b99", SignOnStep::Done, ""},
        {"ALMO", "A98", SignOnStep::FocusId, "Original User or Admin User Required"},
        {"BOSS", "B98", SignOnStep::FocusPassword, "Invalid Password"},
        {"NOONE", "x", SignOnStep::FocusId, "User ID Not Found"},
        {"", "x", SignOnStep::FocusId, ""},
        {"OLD", "abc", SignOnStep::FocusId, "Original User or Admin User Required"}, // level -3
    };
    for (const auto& c : cases) {
        SignOnWorld w;
        ASSERT_EQ(admin::signOn(*w.session, QStringLiteral("BOB"), QStringLiteral("PW1")), SignOnStep::Done);
        // With BOB's row gone, " bob" can be confirmed only from what the sign-on left in the
        // settings.
        w.main().execute(QStringLiteral("DELETE FROM Users WHERE UserID = 'BOB'"));
        // Drops the greeting of the sign-on, so that the boxes counted below come from
        // confirmSignOn alone.
        w.ui.clear();
        EXPECT_EQ(
            admin::confirmSignOn(*w.session, QString::fromLatin1(c.id), QString::fromLatin1(c.password)),
            c.step)
            << c.id;
        if (*c.text == '\0')
            EXPECT_TRUE(w.ui.messages().empty()) << c.id;
        else {
            ASSERT_EQ(w.ui.messages().size(), 1u) << c.id;
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.text));
        }
        EXPECT_EQ(w.session->settings.signedOnUserNumber, 12) << c.id; // nothing of the user changes
    }
}

} // namespace
} // namespace kx
