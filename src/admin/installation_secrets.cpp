#include "admin/installation_secrets.h"

#include "admin/password_hash.h"

namespace kx::admin
{

namespace
{
// How a new data folder's code is drawn: a fixed start, then characters of an alphabet.
struct Drawn {
    const char* prefix;
    const char* alphabet;
    int length; // 0: the code starts unset
};
// Capital letters without I and O, which are read back as 1 and 0.
constexpr const char* kLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr const char* kDigits = "0123456789";

struct SecretDef {
    Secret id;
    const char* name;
    const char* caption;
    Drawn drawn;
    bool upperCased;
    int maxLength; // of the entry boxes: the support prompt, "Manager Override", "Authorization"
    HashCost cost = HashCost::InstallationCode;
};
// The support utilities' password box holds 5 characters and "Manager Override" 5: the drawn codes
// keep to the forms those boxes and the people at them are used to.
const SecretDef kSecrets[] = {
    {Secret::SupportPassword, "supportPassword", "Support Password", {"%", kLetters, 4}, true, 10},
    {Secret::ManagerPassword, "managerPassword", "Manager Password", {"", kDigits, 5}, false, 5},
    {Secret::SalesEditUnlockCode,
     "salesEditUnlockCode",
     "Sales Edit Unlock Code",
     {"", kDigits, 10},
     false,
     10},
    {Secret::DeletionToolWord, "deletionToolWord", "Deletion Word", {"", kLetters, 8}, true, 0},
    {Secret::ManualArAccessCode, "manualArAccessCode", "Manual AR Access Code", {}, true, 5},
    // Asked for at the counter during a sale: a check must not hold the sale up.
    {Secret::HouseChargePassword,
     "houseChargePassword",
     "House Charge Password",
     {},
     true,
     10,
     HashCost::AtTheCounter},
};

const SecretDef& def(Secret which)
{
    for (const SecretDef& d : kSecrets)
        if (d.id == which) return d;
    return kSecrets[0];
}

// Settings or const Settings alike.
template <typename S> auto& setting(S& s, Secret which)
{
    switch (which) {
    case Secret::SupportPassword:
        return s.supportPassword;
    case Secret::ManagerPassword:
        return s.managerPassword;
    case Secret::SalesEditUnlockCode:
        return s.salesEditUnlockCode;
    case Secret::DeletionToolWord:
        return s.deletionToolWord;
    case Secret::ManualArAccessCode:
        return s.manualArAccessCode;
    case Secret::HouseChargePassword:
        return s.houseChargePassword;
    }
    return s.supportPassword;
}

QString normalised(const SecretDef& d, const QString& text)
{
    return d.upperCased ? text.toUpper() : text;
}

db::Row secretRow(const SecretDef& d, const QString& code)
{
    return db::Row{{QStringLiteral("Setting_Name"), QString::fromLatin1(d.name)},
                   {QStringLiteral("Setting_Value"), hashSecret(normalised(d, code), d.cost)}};
}

// A correct entry against a hash of the older form puts a current one in its place. Only a row that
// still holds the hash just checked changes, so a code an administrator set meanwhile elsewhere stays.
// A write that fails changes nothing: the session keeps the hash that opened, and the next correct
// entry tries again.
void replaceDatedHash(Settings& s, const SecretDef& d, const QString& checked, const QString& fresh)
{
    if (s.mainDbPath.isEmpty()) return;
    try {
        auto main = db::Database::open(s.mainDbPath);
        const int changed = main->execute(
            QStringLiteral("UPDATE Installation_Settings SET Setting_Value = :fresh "
                           "WHERE UPPER(Setting_Name) = UPPER(:name) AND Setting_Value = :checked"),
            {{QStringLiteral(":fresh"), fresh},
             {QStringLiteral(":name"), QString::fromLatin1(d.name)},
             {QStringLiteral(":checked"), checked}});
        if (changed > 0) setting(s, d.id) = fresh;
    } catch (const Error&) {
        // Unchanged: the entry opens all the same.
    }
}
} // namespace

QString secretName(Secret which)
{
    return QString::fromLatin1(def(which).name);
}

QString secretCaption(Secret which)
{
    return QString::fromLatin1(def(which).caption);
}

int secretMaxLength(Secret which)
{
    return def(which).maxLength;
}

std::optional<QString> secretChangeRefusal(Secret which, const QString& code, const QString& repeated)
{
    const SecretDef& d = def(which);
    if (code.isEmpty()) return QStringLiteral("Please type the new %1.").arg(secretCaption(which));
    if (code != repeated) return QStringLiteral("The two entries differ. Please type the code again.");
    if (d.maxLength > 0 && code.size() > d.maxLength)
        return QStringLiteral("The %1 can have at most %2 characters.")
            .arg(secretCaption(which))
            .arg(d.maxLength);
    return std::nullopt;
}

StartingCodes drawStartingCodes()
{
    StartingCodes made;
    for (const SecretDef& d : kSecrets) {
        if (d.drawn.length == 0) continue;
        const QString code = QString::fromLatin1(d.drawn.prefix) +
                             randomCode(QLatin1StringView(d.drawn.alphabet), d.drawn.length);
        made.codes.emplace_back(d.id, code);
        made.rows.push_back(secretRow(d, code));
    }
    return made;
}

void loadInstallationSecrets(Settings& s, db::Database& main)
{
    const auto rows =
        main.rows(QStringLiteral("SELECT Setting_Name, Setting_Value FROM Installation_Settings"));
    for (const SecretDef& d : kSecrets) {
        QString& target = setting(s, d.id);
        target.clear();
        for (const db::Row& r : rows)
            if (r.value(QStringLiteral("Setting_Name"))
                    .toString()
                    .compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
                target = r.value(QStringLiteral("Setting_Value")).toString();
    }
}

void setInstallationSecret(Settings& s, db::Database& main, Secret which, const QString& code)
{
    const SecretDef& d = def(which);
    const db::Row row = secretRow(d, code);
    db::Transaction tx(main);
    main.remove(installationSettingsTable(),
                db::Row{{QStringLiteral("Setting_Name"), QString::fromLatin1(d.name)}});
    main.insert(installationSettingsTable(), row);
    tx.commit();
    setting(s, which) = row.value(QStringLiteral("Setting_Value")).toString();
}

bool secretMatches(Settings& s, Secret which, const QString& entry)
{
    const SecretDef& d = def(which);
    const QString stored = setting(s, which);
    const SecretCheck check = checkSecret(stored, normalised(d, entry), d.cost);
    if (!check.replacement.isEmpty()) replaceDatedHash(s, d, stored, check.replacement);
    return check.matches;
}

bool secretIsSet(const Settings& s, Secret which)
{
    return !setting(s, which).isEmpty();
}

} // namespace kx::admin
