#include "admin/sign_on.h"

#include "admin/user_table.h"
#include "platform/convert.h"
#include "platform/format.h"

namespace kx::admin
{

namespace
{
constexpr double kAdministratorLevel = 99;

// Empty boxes first; then the user of the ID and the password test, each refusal said as the
// windows say it. The user when both hold.
std::optional<User> checkUser(Session& session, db::Database& main, const QString& id,
                              const QString& password, SignOnStep& step)
{
    Interaction& ui = session.interaction();
    const auto user = findUserById(main, id);
    if (!user) {
        ui.message(QStringLiteral("User ID Not Found"), QStringLiteral("Invalid ID"), Buttons::Ok,
                   Icon::None);
        step = SignOnStep::FocusId;
        return std::nullopt;
    }
    if (!userPasswordAccepted(main, *user, password)) {
        ui.message(QStringLiteral("Invalid Password"), QStringLiteral("Invalid Password"), Buttons::Ok,
                   Icon::None);
        step = SignOnStep::FocusPassword;
        return std::nullopt;
    }
    step = SignOnStep::Done;
    return user;
}

std::optional<SignOnStep> emptyBox(const QString& id, const QString& password)
{
    if (id.isEmpty()) return SignOnStep::FocusId;
    if (password.isEmpty()) return SignOnStep::FocusPassword;
    return std::nullopt;
}
} // namespace

SignOnStep signOn(Session& session, const QString& typedId, const QString& typedPassword)
{
    if (const auto empty = emptyBox(typedId, typedPassword)) return *empty;
    Settings& s = session.settings;
    SignOnStep step = SignOnStep::FocusId;
    std::optional<User> user;
    {
        auto main = db::Database::open(s.mainDbPath);
        user = checkUser(session, *main, typedId, typedPassword, step);
    }
    if (!user) return step;
    s.signedOnUserName = user->name.isEmpty() ? QStringLiteral(" ") : user->name;
    s.signedOnUserId = user->id;
    s.signedOnPassword = typedPassword.toUpper();
    s.signedOnUserNumber = value::toLong(user->number, 0);
    s.signedOnSecurityLevel = userLevel(user->security);
    session.interaction().message(
        QStringLiteral("Date: ") + value::formatDate(QDate::currentDate(), QStringLiteral("mmm dd yyyy")) +
            QStringLiteral("\r\n\r\nWelcome ") + s.signedOnUserName,
        QStringLiteral("Sign-on Complete"), Buttons::Ok, Icon::None);
    return SignOnStep::Done;
}

SignOnStep confirmSignOn(Session& session, const QString& typedId, const QString& typedPassword)
{
    if (const auto empty = emptyBox(typedId, typedPassword)) return *empty;
    const Settings& s = session.settings;
    if (typedId.trimmed().compare(s.signedOnUserId, Qt::CaseInsensitive) == 0 &&
        typedPassword.toUpper() == s.signedOnPassword)
        return SignOnStep::Done;
    SignOnStep step = SignOnStep::FocusId;
    auto main = db::Database::open(s.mainDbPath);
    const auto user = checkUser(session, *main, typedId, typedPassword, step);
    if (!user) return step;
    if (userLevel(user->security) < kAdministratorLevel) {
        session.interaction().message(QStringLiteral("Original User or Admin User Required"),
                                      QStringLiteral("Invalid Entry"), Buttons::Ok, Icon::None);
        return SignOnStep::FocusId;
    }
    return SignOnStep::Done;
}

bool signedOnPasswordMatches(Session& session, const QString& typedPassword)
{
    const Settings& s = session.settings;
    if (s.signedOnUserId.isEmpty() || typedPassword.isEmpty()) return false;
    const auto user = findUserById(session.mainDb(), s.signedOnUserId);
    return user && userPasswordAccepted(session.mainDb(), *user, typedPassword);
}

} // namespace kx::admin
