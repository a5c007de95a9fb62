/*
 * Sets up user, security and permission rows for the tests by writing straight to the tables of a
 * test world. Nothing here goes through admin::addUser, so its checks and messages don't apply,
 * and a session's settings already in memory aren't touched.
 */
#pragma once

#include "admin/user_table.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QWidget>

namespace kx::test
{

// A Users row as a test needs it; the password is hashed unless the row is to hold it as typed.
inline qint64 addUserRow(TestWorld& w, int number, const QString& id, const QString& name,
                         const QString& password, const QString& level, bool legacyPassword = false)
{
    w.main().insert(QStringLiteral("Users"),
                    db::Row{{QStringLiteral("UserNumber"), number},
                            {QStringLiteral("UserID"), id},
                            {QStringLiteral("UserName"), name},
                            {QStringLiteral("UserPassword"),
                             legacyPassword ? password : admin::hashUserPassword(password)},
                            {QStringLiteral("UserSecurity"), level}});
    // The highest key is the new row's as long as keys grow and nothing else inserts in between.
    return w.main().scalar(QStringLiteral("SELECT MAX(User_Key) FROM Users")).toLongLong();
}

inline void securityOn(TestWorld& w, bool on = true)
{
    // On is stored as -1 and off as 0, in each row of Settings, as there is no WHERE.
    w.main().execute(QStringLiteral("UPDATE Settings SET security_on = :on"),
                     {{QStringLiteral(":on"), on ? -1 : 0}});
}

// The default of 0 is what the permission panel stores for an unticked box.
inline void withhold(TestWorld& w, int user, const QString& form, const QString& element, int permission = 0)
{
    w.main().insert(QStringLiteral("Users_Permissions"), db::Row{{QStringLiteral("UserNumber"), user},
                                                                 {QStringLiteral("FormName"), form},
                                                                 {QStringLiteral("ElementName"), element},
                                                                 {QStringLiteral("Permission"), permission}});
}

} // namespace kx::test
