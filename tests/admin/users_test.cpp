/*
 * Checks the functions behind the user list without a window: adding, changing and deleting users,
 * and writing the ePick file. Each test works on its own test world, whose main database starts
 * with a single super administrator, so a count of one user means that nothing was added. Outcomes
 * are read in three places: the returned value, the messages collected by the world's user
 * interface, and the stored rows.
 */
#include "admin/password_hash.h"
#include "admin/user_table.h"
#include "admin/admin_data.h"
#include "users_fixture.h"

#include <QFile>

namespace kx
{
namespace
{

using admin::NewUser;
using admin::UserField;

// An entry that addUser accepts in a new world. Tests spoil one part of it, so that a refusal can
// be put down to that part.
NewUser valid()
{
    return {QStringLiteral("bob"), QStringLiteral("pw1"), QStringLiteral("Bob Smith"), QStringLiteral("12"),
            QStringLiteral("5")};
}

TEST(Users, NewDataFolderHasOneSuperAdministrator)
{
    test::TestWorld w;
    const auto users = admin::listUsers(w.main());
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].id, QStringLiteral("ADMIN"));
    EXPECT_EQ(admin::userLevel(users[0].security), 999);
    EXPECT_TRUE(admin::isSecretHash(users[0].password));
    // The first password is tried in lower case, since matching must not depend on how the letters
    // were typed.
    EXPECT_TRUE(admin::userPasswordMatches(users[0].password, admin::firstAdministratorPassword().toLower()));
}

// Each case names the message and the field that addUser must return for one spoiled entry. The
// changes are lambdas without captures, which is why they fit in a plain function pointer.
TEST(Users, AddChecksEachFieldInTurn)
{
    const struct {
        void (*change)(NewUser&);
        const char* text;
        const char* title;
        UserField field;
    } cases[] = {
        {[](NewUser& u) { u.password = QStringLiteral("   "); }, "Please enter a User Password",
         "Invalid Entry", UserField::Password},
        {[](NewUser& u) {
             // Two fields are empty here, and the password must be the one reported: it is checked
             // before the ID.
             u.password.clear();
             u.id.clear();
         },
         "Please enter a User Password", "Invalid Entry", UserField::Password},
        {[](NewUser& u) { u.id = QStringLiteral(" "); }, "Please enter a User ID", "Invalid Entry",
         UserField::Id},
        {[](NewUser& u) { u.name.clear(); }, "Please enter a User Name", "Invalid Entry", UserField::Name},
        {[](NewUser& u) { u.number.clear(); }, "Please enter a unique User Number", "Invalid Entry",
         UserField::Number},
        {[](NewUser& u) { u.number = QStringLiteral("1a"); }, "Non-Numeric User Number", "Invalid Entry",
         UserField::Number},
        {[](NewUser& u) { u.security.clear(); }, "Please enter a Security Level", "Invalid Entry",
         UserField::Security},
        {[](NewUser& u) { u.security = QStringLiteral("x"); }, "Non-Numeric Security Level", "Invalid Entry",
         UserField::Security},
        {[](NewUser& u) { u.number = QStringLiteral("1"); }, "Duplicate User Number: 1", "Invalid Entry",
         UserField::Number},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps the message count at one and the user list at its single
        // first row. That row already holds number 1, which is what makes the last case a
        // duplicate.
        test::TestWorld w;
        NewUser u = valid();
        c.change(u);
        EXPECT_EQ(admin::addUser(w.main(), w.ui, u), c.field) << c.text;
        ASSERT_EQ(w.ui.messages().size(), 1u) << c.text;
        EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(admin::listUsers(w.main()).size(), 1u) << c.text; // nothing written
    }
}

TEST(Users, LevelsFromMinusTwoTo99And999)
{
    test::TestWorld w;
    int number = 100;
    // Takes both ends of the range and the values next to them: -2, 0, 99 and 999 are accepted,
    // while -3, 100, 998 and 1000 are refused.
    for (const char* level : {"-2", "99", "999", "0", "-3", "100", "998", "1000"}) {
        NewUser u = valid();
        u.security = QString::fromLatin1(level);
        // The numbers run from 101 to 108, so that a level accepted earlier can't make a later one
        // fail as a duplicate user number.
        u.number = QString::number(++number);
        w.ui.clear();
        const bool ok = admin::addUser(w.main(), w.ui, u) == UserField::None;
        const int n = QString::fromLatin1(level).toInt();
        EXPECT_EQ(ok, (n >= -2 && n <= 99) || n == 999) << level;
        if (!ok) {
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Security Level"));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Valid Entries: -2 thru 99 (999)"));
        }
    }
}

TEST(Users, AddedUserIsStoredTrimmedWithAHashedPassword)
{
    test::TestWorld w;
    const NewUser u{QStringLiteral(" bob "), QStringLiteral(" pw1 "), QStringLiteral(" Bob Smith "),
                    QStringLiteral("12"), QStringLiteral("5")};
    ASSERT_EQ(admin::addUser(w.main(), w.ui, u), UserField::None);
    // The ID is found in capitals although it was typed in small letters, yet the row keeps the
    // small letters, as the next check shows.
    const auto bob = admin::findUserById(w.main(), QStringLiteral("BOB"));
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->id, QStringLiteral("bob"));
    EXPECT_EQ(bob->name, QStringLiteral("Bob Smith"));
    EXPECT_EQ(bob->number.toInt(), 12);
    EXPECT_EQ(bob->security.toString(), QStringLiteral("5"));
    EXPECT_TRUE(admin::isSecretHash(bob->password));
    // Matches without the blanks typed around the password and in the other case, so both are
    // evened out around hashing.
    EXPECT_TRUE(admin::userPasswordMatches(bob->password, QStringLiteral("PW1")));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(Users, ListChangesHashPasswordsAndKeepASuperAdministrator)
{
    test::TestWorld w;
    // This variable has the same name as the namespace. The calls below still compile because a
    // name in front of :: is looked up among namespaces and types only.
    const qint64 admin = admin::listUsers(w.main())[0].key;
    const qint64 bob = test::addUserRow(w, 12, QStringLiteral("BOB"), QStringLiteral("Bob"),
                                        QStringLiteral("OLD"), QStringLiteral("5"));

    EXPECT_TRUE(admin::changeUser(w.main(), w.ui, bob, admin::UserColumn::Password, QStringLiteral("new1")));
    auto row = admin::findUserByKey(w.main(), bob);
    EXPECT_TRUE(admin::userPasswordMatches(row->password, QStringLiteral("NEW1")));
    EXPECT_TRUE(
        admin::changeUser(w.main(), w.ui, bob, admin::UserColumn::Password, QString())); // nothing typed
    // An empty password entry counts as accepted but leaves the stored hash as it was, so passing
    // over the cell can't wipe a password.
    EXPECT_EQ(admin::findUserByKey(w.main(), bob)->password, row->password);

    EXPECT_FALSE(admin::changeUser(w.main(), w.ui, bob, admin::UserColumn::Number, QStringLiteral("x")));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Non-Numeric User Number"));
    // Unlike addUser, a change in the list takes a level that is no number. It then reads as -3,
    // just below the lowest level that addUser accepts.
    EXPECT_TRUE(admin::changeUser(w.main(), w.ui, bob, admin::UserColumn::Security, QStringLiteral("abc")));
    EXPECT_EQ(admin::userLevel(admin::findUserByKey(w.main(), bob)->security), -3); // not validated

    // The only super administrator can neither be demoted nor deleted...
    w.ui.clear();
    EXPECT_FALSE(admin::changeUser(w.main(), w.ui, admin, admin::UserColumn::Security, QStringLiteral("99")));
    EXPECT_FALSE(admin::deleteUser(w.main(), w.ui, admin));
    // One message for the refused demotion and one for the refused deletion.
    EXPECT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(admin::userLevel(admin::findUserByKey(w.main(), admin)->security), 999);
    // ...until there is another one.
    EXPECT_TRUE(admin::changeUser(w.main(), w.ui, bob, admin::UserColumn::Security, QStringLiteral("999")));
    // Bob is now at 999 too, so the first administrator may go and one super administrator still
    // remains.
    EXPECT_TRUE(admin::deleteUser(w.main(), w.ui, admin));
    EXPECT_FALSE(admin::findUserByKey(w.main(), admin));
}

TEST(Users, TheDevicePinTakesUpToTenDigitsAndAnEmptyEntryTakesItAway)
{
    test::TestWorld w;
    const qint64 bob = test::addUserRow(w, 12, QStringLiteral("BOB"), QStringLiteral("Bob"),
                                        QStringLiteral("pw"), QStringLiteral("5"));
    // Reads the row again at each call, so it shows what is stored and not an earlier copy.
    const auto pin = [&] { return admin::findUserByKey(w.main(), bob)->devicePin; };
    struct Case {
        const char* typed;
        bool taken;
        const char* stored;
    };
    // The cases run in order on the same row, so a refused entry must leave what the last accepted
    // one stored. " 0042 " loses its blanks but keeps its leading zeros, and "12a4" then leaves
    // "0042" in place. Ten digits are taken; eleven are refused.
    for (const Case& c : {Case{" 0042 ", true, "0042"}, Case{"12a4", false, "0042"},
                          Case{"1~2", false, "0042"}, Case{"12345678901", false, "0042"},
                          Case{"1234567890", true, "1234567890"}, Case{"", true, ""}}) {
        SCOPED_TRACE(c.typed);
        w.ui.clear();
        EXPECT_EQ(admin::changeUser(w.main(), w.ui, bob, admin::UserColumn::DevicePin,
                                    QString::fromLatin1(c.typed)),
                  c.taken);
        EXPECT_EQ(pin(), QString::fromLatin1(c.stored));
        EXPECT_EQ(w.ui.messages().size(), c.taken ? 0u : 1u);
    }
    // The column itself is asked, because a null QString equals an empty one and pin() couldn't
    // tell the two apart. Taking the PIN away must store NULL.
    EXPECT_TRUE(w.main()
                    .scalar(QStringLiteral("SELECT Device_PIN FROM Users WHERE User_Key = :k"),
                            {{QStringLiteral(":k"), bob}})
                    .isNull());
}

TEST(Users, EPickUserFileCarriesNoSignOnPassword)
{
    test::TestWorld w;
    // The first administrator is removed so that the file holds just the two rows added below.
    w.main().execute(QStringLiteral("DELETE FROM Users"));
    // A row still holding its password as typed, and a hashed one.
    test::addUserRow(w, 7, QStringLiteral("ZED"), QStringLiteral("Zed"), QStringLiteral("zz9"),
                     QStringLiteral("1"), true);
    test::addUserRow(w, 3, QStringLiteral("AMY"), QStringLiteral(""), QStringLiteral("AMY1"),
                     QStringLiteral("1"));
    QDir().mkpath(w.root() + QStringLiteral("epick"));
    admin::writeEPickUserFile(w.main(), w.ui, w.root() + QStringLiteral("epick/"));
    QFile f(w.root() + QStringLiteral("epick/who.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A line holds the ID, the name, a field left empty and the user number, parted by ~ and ended
    // by a carriage return and line feed. The third field is empty for the typed password as well
    // as for the hashed one. AMY comes first although she was added last.
    EXPECT_EQ(f.readAll(), QByteArray("AMY~~~3\r\nZED~Zed~~7\r\n"));
    // Only the read bits of group and others are looked at; both must be off.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    const auto boxes = w.ui.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("User File Created"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("ePick Users"));

    w.ui.clear();
    // This folder was never made, so the file can't be written. The failure must come back as one
    // message, told from success by its title.
    admin::writeEPickUserFile(w.main(), w.ui, w.root() + QStringLiteral("missing/"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("ePick User File"));
}

} // namespace
} // namespace kx
