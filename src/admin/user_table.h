#pragma once

#include "db/db.h"
#include "platform/interaction.h"

#include <functional>
#include <optional>
#include <vector>

namespace kx::admin
{

// A row of Users. UserSecurity is text holding a whole number; UserPassword holds a salted hash of
// the upper-cased password, or, in a row not yet converted, the password itself.
struct User {
    qint64 key = 0;  // User_Key, the row's own number
    QVariant number; // UserNumber
    QString id;
    QString name;
    QString password;
    QVariant security;
    QString devicePin; // Device_PIN, what the picking devices take at their sign-on
};

User userFrom(const db::Row& row);
// Every user in UserID order (rows with the same ID in the order they were added).
std::vector<User> listUsers(db::Database& main);
std::optional<User> findUserByKey(db::Database& main, qint64 key);
// The first user in ID order whose UserID equals the typed ID, trimmed, without regard to case.
std::optional<User> findUserById(db::Database& main, const QString& typedId);

// The level a stored UserSecurity gives: the number, or -3 when it is not numeric.
double userLevel(const QVariant& security);
inline constexpr double superAdministratorLevel = 999;
// The password test: the typed password, not trimmed, upper-cased, against the row's hash, or against
// the upper-cased password a row still holds as it was typed.
bool userPasswordMatches(const QString& stored, const QString& typed);
QString hashUserPassword(const QString& typed);
// The password test of a sign-on. When it holds against a password kept as typed, a hash of the older
// form or one of lower limits, the row gets a current hash in the same step; a write that fails leaves
// the row as it was and the password accepted all the same.
bool userPasswordAccepted(db::Database& main, const User& user, const QString& typed);

// The new-user fields of the users window, as typed.
struct NewUser {
    QString id;
    QString password;
    QString name;
    QString number;
    QString security;
};
enum class UserField { None, Id, Password, Name, Number, Security };
// Checks the fields in the window's order, says what is wrong and names the field for the cursor;
// adds the user and returns None when all is well.
UserField addUser(db::Database& main, Interaction& ui, const NewUser& user);

// Changes typed into the users list. The password column takes a new password (an empty entry
// changes nothing); the number must be numeric; the device PIN takes up to ten digits (an empty entry
// takes the PIN away). Returns false when the change was refused.
enum class UserColumn { Id, Name, Password, Security, Number, DevicePin };
bool changeUser(db::Database& main, Interaction& ui, qint64 key, UserColumn column, const QString& value);
// Deletes a user; the user's permission rows stay. Refused (false) for the last super administrator.
bool deleteUser(db::Database& main, Interaction& ui, qint64 key);

// The picking devices' user file "who.dat" in the ePick folder: ID, name, an empty third field and
// number of every user, "~" between. The third field once carried the sign-on password in clear; the
// devices' own PIN goes to them in the ePick administrator's user file.
void writeEPickUserFile(db::Database& main, Interaction& ui, const QString& ePickPath);

} // namespace kx::admin
