/*
 * Reads, checks and changes the rows of Users, both for a sign-on and for the window that edits
 * users. Rows become User values through userFrom, and the functions that change or delete a user
 * look the row up by key first. Passwords are upper-cased before hashing and before comparing, and
 * both sides have to keep doing so. A refusal is shown through Interaction and handed back as the
 * return value. The sign-on's write and the ePick file catch Error themselves; elsewhere a
 * database Error passes on to the caller.
 */
#include "admin/user_table.h"

#include "admin/password_hash.h"
#include "platform/convert.h"
#include "platform/files.h"

#include <QFile>
#include <QRegularExpression>

namespace kx::admin
{

namespace
{
const QString kUsers = QStringLiteral("Users");
const QString kInvalidEntry = QStringLiteral("Invalid Entry");

// Turning security on must never find the installation without a user who may change it back.
bool refusedAsLastSuperAdministrator(db::Database& main, Interaction& ui, const User& user, double newLevel)
{
    // Only a step down from the top level needs the check: a user at 50, or one going from 999 to
    // 999, passes at once.
    if (userLevel(user.security) < superAdministratorLevel || newLevel >= superAdministratorLevel)
        return false;
    // The user's own row still holds the old level here, so it is skipped by key. With users 4 and
    // 7 at 999, user 4 may be lowered, and after that user 7 may not.
    for (const User& other : listUsers(main))
        if (other.key != user.key && userLevel(other.security) >= superAdministratorLevel) return false;
    ui.message(QStringLiteral("At least one user must keep the Super Administrator level (999)."),
               QStringLiteral("Super Administrator"), Buttons::Ok, Icon::Exclamation);
    return true;
}

// Gives nullopt for text that is no number and for a number out of range alike, so 99999999999
// gets the same "Non-Numeric" message as "abc".
std::optional<std::int32_t> wholeNumber(const QString& text)
{
    if (!value::isNumeric(text)) return std::nullopt;
    try {
        return value::toLong(QVariant(text));
    } catch (const Error&) {
        return std::nullopt; // beyond a long integer
    }
}
} // namespace

User userFrom(const db::Row& row)
{
    // Number and security stay variants, so a null can still be told from 0; addUser relies on
    // that when it looks for duplicate numbers.
    User u;
    u.key = row.value(QStringLiteral("User_Key")).toLongLong();
    u.number = row.value(QStringLiteral("UserNumber"));
    u.id = row.value(QStringLiteral("UserID")).toString();
    u.name = row.value(QStringLiteral("UserName")).toString();
    u.password = row.value(QStringLiteral("UserPassword")).toString();
    u.security = row.value(QStringLiteral("UserSecurity"));
    u.devicePin = row.value(QStringLiteral("Device_PIN")).toString();
    return u;
}

std::vector<User> listUsers(db::Database& main)
{
    std::vector<User> users;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT * FROM Users ORDER BY UserID, User_Key")))
        users.push_back(userFrom(r));
    return users;
}

std::optional<User> findUserByKey(db::Database& main, qint64 key)
{
    const auto row = main.first(QStringLiteral("SELECT * FROM Users WHERE User_Key = :key"),
                                {{QStringLiteral(":key"), key}});
    if (!row) return std::nullopt;
    return userFrom(*row);
}

std::optional<User> findUserById(db::Database& main, const QString& typedId)
{
    // Only the typed side is upper-cased, so finding an ID stored in mixed case rests on how the
    // database compares UserID. Among rows with the same ID the lowest User_Key wins.
    const auto row =
        main.first(QStringLiteral("SELECT * FROM Users WHERE UserID = :id ORDER BY UserID, User_Key"),
                   {{QStringLiteral(":id"), typedId.trimmed().toUpper()}});
    if (!row) return std::nullopt;
    return userFrom(*row);
}

double userLevel(const QVariant& security)
{
    const auto n = value::toNumber(security);
    // -3 lies just below -2, the lowest level addUser accepts, so a level that cannot be read
    // ranks under every valid one.
    return n ? *n : -3;
}

bool userPasswordMatches(const QString& stored, const QString& typed)
{
    // The typed text is not trimmed, while addUser and changeUser trim a password before hashing
    // it, so "abc " does not match a password entered as "abc".
    const QString upper = typed.toUpper();
    if (isSecretHash(stored)) return secretHashMatches(stored, upper);
    return stored.toUpper() == upper;
}

QString hashUserPassword(const QString& typed)
{
    // The upper-casing must stay the same as in the password tests, or newly stored hashes would
    // stop matching what users type.
    return hashSecret(typed.toUpper(), HashCost::SignOn);
}

bool userPasswordAccepted(db::Database& main, const User& user, const QString& typed)
{
    const bool hashed = isSecretHash(user.password);
    // The replacement is the hash to write back: checkSecret may supply one for a hashed row, and
    // a row kept as typed gets one below once the password has matched.
    SecretCheck check;
    if (hashed)
        check = checkSecret(user.password, typed.toUpper(), HashCost::SignOn);
    else
        check.matches = userPasswordMatches(user.password, typed);
    if (!check.matches) return false;
    // Only a row that still holds what was checked changes, so a password changed meanwhile in the
    // users window stays. A write that fails leaves the row as it was, and the user signed on.
    try {
        if (!hashed) check.replacement = hashUserPassword(typed);
        // Nothing to replace means no write, so a sign-on against a current hash leaves the table
        // alone.
        if (!check.replacement.isEmpty())
            main.execute(QStringLiteral("UPDATE Users SET UserPassword = :hash "
                                        "WHERE User_Key = :key AND UserPassword = :old"),
                         {{QStringLiteral(":hash"), check.replacement},
                          {QStringLiteral(":key"), user.key},
                          {QStringLiteral(":old"), user.password}});
    } catch (const Error&) {
        // The row is brought up to date at a later sign-on.
    }
    return true;
}

UserField addUser(db::Database& main, Interaction& ui, const NewUser& user)
{
    // Shows the message and hands back the field in one step, so each check can return the result
    // directly and nothing after it runs.
    auto refuse = [&](const QString& text, UserField field, const QString& title = kInvalidEntry) {
        ui.message(text, title, Buttons::Ok, Icon::None);
        return field;
    };
    if (user.password.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter a User Password"), UserField::Password);
    if (user.id.trimmed().isEmpty()) return refuse(QStringLiteral("Please enter a User ID"), UserField::Id);
    if (user.name.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter a User Name"), UserField::Name);
    if (user.number.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter a unique User Number"), UserField::Number);
    const auto number = wholeNumber(user.number);
    if (!number) return refuse(QStringLiteral("Non-Numeric User Number"), UserField::Number);
    if (user.security.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter a Security Level"), UserField::Security);
    const auto level = wholeNumber(user.security);
    if (!level) return refuse(QStringLiteral("Non-Numeric Security Level"), UserField::Security);
    // Levels run from -2 to 99, with 999 allowed on its own: 99 and 999 pass, while 100, 998 and
    // -3 are refused.
    if ((*level > 99 && *level != superAdministratorLevel) || *level < -2)
        return refuse(QStringLiteral("Invalid Security Level"), UserField::Security,
                      QStringLiteral("Valid Entries: -2 thru 99 (999)"));
    // Rows without a number are passed over, so they cannot clash with a new user numbered 0.
    for (const User& u : listUsers(main))
        if (!u.number.isNull() && value::toLong(u.number, 0) == *number)
            return refuse(QStringLiteral("Duplicate User Number: %1").arg(*number), UserField::Number);

    // Reached only when every check has passed. The level is stored as text made from the parsed
    // number, not as it was typed.
    main.insert(kUsers, db::Row{{QStringLiteral("UserNumber"), *number},
                                {QStringLiteral("UserID"), user.id.trimmed()},
                                {QStringLiteral("UserPassword"), hashUserPassword(user.password.trimmed())},
                                {QStringLiteral("UserSecurity"), QString::number(*level)},
                                {QStringLiteral("UserName"), user.name.trimmed()}});
    return UserField::None;
}

bool changeUser(db::Database& main, Interaction& ui, qint64 key, UserColumn column, const QString& value)
{
    // A key that no longer has a row gives false without a message.
    const auto user = findUserByKey(main, key);
    if (!user) return false;
    QString field;
    // The trimmed text is what the ID, name and security columns store; the other cases replace
    // it. Cases that break go on to the one update at the end, and an early return skips it.
    QVariant stored = value.trimmed();
    switch (column) {
    case UserColumn::Id:
        field = QStringLiteral("UserID");
        break;
    case UserColumn::Name:
        field = QStringLiteral("UserName");
        break;
    case UserColumn::Password:
        // True, because leaving the password as it is does not count as a refusal.
        if (value.trimmed().isEmpty()) return true;
        field = QStringLiteral("UserPassword");
        stored = hashUserPassword(value.trimmed());
        break;
    case UserColumn::Security:
        // An empty or non-numeric entry counts as -3 here, so clearing the level of the last user
        // at 999 is refused as well.
        if (refusedAsLastSuperAdministrator(main, ui, *user, userLevel(stored))) return false;
        field = QStringLiteral("UserSecurity");
        break;
    case UserColumn::Number: {
        const auto number = wholeNumber(value);
        if (!number) {
            ui.message(QStringLiteral("Non-Numeric User Number"), kInvalidEntry, Buttons::Ok, Icon::None);
            return false;
        }
        field = QStringLiteral("UserNumber");
        stored = *number;
        break;
    }
    case UserColumn::DevicePin: {
        // Digits only: the devices' user file separates its fields with "~".
        const QString pin = value.trimmed();
        // Zero digits also match, so an empty entry gets through and is stored below as null.
        // Eleven digits or a "~" are refused.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{0,10}$"));
        if (!digits.match(pin).hasMatch()) {
            ui.message(QStringLiteral("The device PIN takes up to 10 digits."), kInvalidEntry, Buttons::Ok,
                       Icon::None);
            return false;
        }
        field = QStringLiteral("Device_PIN");
        stored = pin.isEmpty() ? QVariant() : QVariant(pin);
        break;
    }
    }
    main.update(kUsers, db::Row{{QStringLiteral("User_Key"), key}}, db::Row{{field, stored}});
    return true;
}

bool deleteUser(db::Database& main, Interaction& ui, qint64 key)
{
    const auto user = findUserByKey(main, key);
    if (!user) return false;
    // Deleting is treated as lowering the user to -3, which puts it through the same test as a
    // change of level.
    if (refusedAsLastSuperAdministrator(main, ui, *user, -3)) return false;
    main.remove(kUsers, db::Row{{QStringLiteral("User_Key"), key}});
    return true;
}

void writeEPickUserFile(db::Database& main, Interaction& ui, const QString& ePickPath)
{
    // Listing and writing share one try block, so a failure of either shows its number and text,
    // and the return keeps the success message from following.
    try {
        QStringList lines;
        // A user with ID AB, name CLERK and number 12 gives the line "AB~CLERK~~12".
        for (const User& u : listUsers(main))
            lines << u.id + QLatin1Char('~') + u.name + QStringLiteral("~~") + value::toText(u.number);
        const QString path = files::withSlash(ePickPath) + QStringLiteral("who.dat");
        files::writeLines(path, lines, files::Access::OwnerOnly, ePickPath);
    } catch (const Error& e) {
        ui.message(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()),
                   QStringLiteral("ePick User File"), Buttons::Ok, Icon::None);
        return;
    }
    ui.message(QStringLiteral("User File Created"), QStringLiteral("ePick Users"), Buttons::Ok, Icon::None);
}

} // namespace kx::admin
