#pragma once

#include "db/db.h"
#include "session/settings.h"

#include <optional>
#include <utility>
#include <vector>

namespace kx::admin
{

// Codes of the installation that several windows compare an entry with. They live in the main
// database's Installation_Settings table as salted hashes; the settings of the same names hold those
// hashes for the session, never the codes themselves. The program holds no code of its own: each new
// data folder draws its codes (drawStartingCodes).
// The manual receivable access code starts unset: until an administrator sets one it opens nothing,
// and the support password alone opens the manual receivable entries. The counter's house-charge
// password starts unset too: while it is unset the tender screen asks for no password.
enum class Secret {
    SupportPassword,
    ManagerPassword,
    SalesEditUnlockCode,
    DeletionToolWord,
    ManualArAccessCode,
    HouseChargePassword
};

inline QString installationSettingsTable()
{
    return QStringLiteral("Installation_Settings");
}
inline constexpr Secret allSecrets[] = {Secret::SupportPassword,     Secret::ManagerPassword,
                                        Secret::SalesEditUnlockCode, Secret::DeletionToolWord,
                                        Secret::ManualArAccessCode,  Secret::HouseChargePassword};
QString secretName(Secret which);    // "supportPassword", ...
QString secretCaption(Secret which); // "Support Password", ... as people call it
// The longest code the boxes that take its entry hold (0: no limit of theirs).
int secretMaxLength(Secret which);
// Why a new code cannot be taken (nothing typed, the two entries differ, too long for its entry
// box), or nothing when it can.
std::optional<QString> secretChangeRefusal(Secret which, const QString& code, const QString& repeated);

// The codes a new data folder starts with: each in clear, for kestrix-init to tell this once, and the
// Installation_Settings rows that keep only their hashes. A code that starts unset has neither.
struct StartingCodes {
    std::vector<std::pair<Secret, QString>> codes;
    std::vector<db::Row> rows;
};
// Codes of its own for a new data folder, drawn from the system's cryptographic random source in the
// form each code has: the support password "%" and 4 capital letters, the manager password 5 digits,
// the sales edit unlock code 10 digits, the deletion word 8 capital letters (no I or O, which read as
// digits). The manual receivable access code and the house-charge password start unset.
StartingCodes drawStartingCodes();

// Start-up: the stored hashes into the settings. A code without a row keeps an empty setting, which
// no entry matches.
void loadInstallationSecrets(Settings& s, db::Database& main);
// An administrator's new code for the installation; the session's setting follows.
void setInstallationSecret(Settings& s, db::Database& main, Secret which, const QString& code);
// Whether an entry opens what the code guards. The support password and the deletion word are
// compared upper-cased, and so is the house-charge password; the manager password and the sales unlock
// code as typed. An unset code matches nothing. A correct entry against a hash of the older form or
// of other limits than its code's (the house-charge password: the interactive ones, every other code
// the moderate ones) replaces it, in the main database and in the session's setting, in the same step.
bool secretMatches(Settings& s, Secret which, const QString& entry);
// Whether an administrator has set the code (the house-charge password asks for nothing while unset).
bool secretIsSet(const Settings& s, Secret which);

} // namespace kx::admin
