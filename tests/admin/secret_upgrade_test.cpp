#include "admin/installation_secrets.h"
#include "admin/password_checks.h"
#include "admin/password_hash.h"
#include "admin/secrets_upgrade.h"
#include "admin/sign_on.h"
#include "support/removal_after_read.h"
#include "users_fixture.h"

namespace kx
{
namespace
{

using admin::Secret;

// The codes of a data folder made before Argon2id, each with its hash as it was kept then, and one
// entry that opens it (letter case as its rule allows).
const struct {
    Secret which;
    const char* entry;
    const char* hash;
} kOldCodes[] = {
    {Secret::SupportPassword, "%qert",
     "pbkdf2-sha256$10000$CLNbKws2+FADGLOa9tZ9gA==$T7yLLd63YoehXEspLrlQ1Ll35zZKzKJcHuol6yza6oQ="},
    {Secret::ManagerPassword, "53907",
     "pbkdf2-sha256$10000$aSYJu+GhdBNB6naGhlmxwQ==$q+gacBsEyPH7GvhhW2MaLgn8Oyu8wSlgoT4ct+zgNUE="},
    {Secret::SalesEditUnlockCode, "6081972630",
     "pbkdf2-sha256$10000$okUSGnySZaZ9qJmgfU6B3A==$+jqYj14RF4zMBpezGX2OIP4KpGSUnozSU+ct3/DXe0Y="},
    {Secret::DeletionToolWord, "trunbick",
     "pbkdf2-sha256$10000$wODVCz0kjmixWsSSMhAznA==$DvuKsBfwWBeSDF1zu4eJE7ebP1HvCHNIrW0SNmr7lao="},
    {Secret::ManualArAccessCode, "ar123",
     "pbkdf2-sha256$10000$ydHXzdrd8fYLHl/VR+SBng==$ZzsKrog/beEOBLq8hWbWkcuwG6te0y/3ol8Hst7mmfQ="},
    {Secret::HouseChargePassword, "till7",
     "pbkdf2-sha256$10000$fqXrFAyBgB+zwwOgL++U1g==$f0Na7/ln4ewj070gKQq1b7qOrlACd4XVa7o5Fhf2gfE="},
};
// User OLD's password "oldpw1", kept the same way; user PLAIN's as it was typed.
const char* const kOldUserHash =
    "pbkdf2-sha256$10000$pmssEbvCRGAXWmI4LUAUjg==$JFumbjopCC7qiq+RelneXi7J1l1NtulMTkN0b8Oodbs=";

struct OldDataFolder : test::TestWorld {
    OldDataFolder()
    {
        main().execute(QStringLiteral("DELETE FROM Installation_Settings"));
        for (const auto& c : kOldCodes)
            main().insert(admin::installationSettingsTable(),
                          db::Row{{QStringLiteral("Setting_Name"), admin::secretName(c.which)},
                                  {QStringLiteral("Setting_Value"), QString::fromLatin1(c.hash)}});
        main().execute(QStringLiteral("DELETE FROM Users"));
        test::addUserRow(*this, 1, QStringLiteral("OLD"), QStringLiteral("Old"),
                         QString::fromLatin1(kOldUserHash), QStringLiteral("999"), true);
        test::addUserRow(*this, 2, QStringLiteral("PLAIN"), QStringLiteral("Plain"), QStringLiteral("Pw2"),
                         QStringLiteral("5"), true);
        admin::loadInstallationSecrets(session->settings, main());
    }

    // Every secret the main database keeps, in a fixed order.
    QStringList stored()
    {
        QStringList values;
        for (const db::Row& r : main().rows(QStringLiteral(
                 "SELECT Setting_Value AS v FROM Installation_Settings ORDER BY Setting_Name")))
            values << r.value(QStringLiteral("v")).toString();
        for (const db::Row& r :
             main().rows(QStringLiteral("SELECT UserPassword AS v FROM Users ORDER BY UserID")))
            values << r.value(QStringLiteral("v")).toString();
        return values;
    }

    // Every entry that opens something of this data folder, each through the check that takes it.
    void enterEverything(bool right)
    {
        const auto entry = [right](const char* good, const char* bad) {
            return QString::fromLatin1(right ? good : bad);
        };
        Settings& s = session->settings;
        for (const auto& c : kOldCodes) {
            const QString typed = QString::fromLatin1(c.entry) + entry("", "0");
            EXPECT_EQ(admin::secretMatches(s, c.which, typed), right) << c.entry;
        }
        EXPECT_EQ(admin::managerPasswordAccepted(s, std::nullopt, entry("53907", "53906")), right);
        const auto done = right ? admin::SignOnStep::Done : admin::SignOnStep::FocusPassword;
        EXPECT_EQ(admin::signOn(*session, QStringLiteral("old"), entry("oldpw1", "oldpw2")), done);
        EXPECT_EQ(admin::signOn(*session, QStringLiteral("plain"), entry("pw2", "pw3")), done);
    }
};

TEST(SecretUpgrade, AnOldDataFolderOpensWithItsOldCodesAndThenKeepsOnlyArgon2id)
{
    OldDataFolder w;
    const QStringList before = w.stored();
    w.enterEverything(false);
    EXPECT_EQ(w.stored(), before); // a wrong entry changes nothing

    w.enterEverything(true);
    const QStringList after = w.stored();
    ASSERT_EQ(after.size(), before.size());
    for (const QString& v : after)
        EXPECT_TRUE(v.startsWith(QStringLiteral("$argon2id$v=19$"))) << v.toStdString();
    // The session took the hashes it wrote, and the next start of the program reads them.
    Settings reloaded;
    admin::loadInstallationSecrets(reloaded, w.main());
    const auto held = [](const Settings& s) {
        return QStringList{s.supportPassword,  s.managerPassword,    s.salesEditUnlockCode,
                           s.deletionToolWord, s.manualArAccessCode, s.houseChargePassword};
    };
    EXPECT_EQ(held(reloaded), held(w.session->settings));
    for (const auto& c : kOldCodes)
        EXPECT_TRUE(admin::secretMatches(reloaded, c.which, QString::fromLatin1(c.entry))) << c.entry;
    w.enterEverything(true);
    EXPECT_EQ(w.stored(), after); // a current hash stays as it is
}

TEST(SecretUpgrade, AFailedWriteLeavesTheOldHashAndTheEntryAccepted)
{
    OldDataFolder w;
    const QStringList before = w.stored();
    test::failWrites(w.main(), QStringLiteral("Installation_Settings"), QStringLiteral("UPDATE"),
                     QStringLiteral("1 = 1"));
    test::failWrites(w.main(), QStringLiteral("Users"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"));
    w.enterEverything(true);
    EXPECT_EQ(w.stored(), before);
    // The session holds what the database holds, not a hash it could not write.
    EXPECT_EQ(w.session->settings.supportPassword, QString::fromLatin1(kOldCodes[0].hash));
    w.enterEverything(true);
}

// The house-charge word of 1137.inf is carried over, and the file goes after the commit only while its
// name still leads to the file read: another file put at its name is left; after a stop between the
// commit and the removal the next open removes it. (The file lies in the data folder itself: no folder
// of its own lies between it and the root.)
TEST(SecretUpgrade, TheHouseChargeFileGoesAfterItsWordIsTakenAndNothingElse)
{
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        if (moment == test::BeforeRemoval::FolderLinkedOut) continue;
        SCOPED_TRACE(test::beforeRemovalName(moment));
        test::TestWorld w;
        const QString file = w.dataFolder() + QStringLiteral("1137.inf");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"TILL9\",x\r\n");
        f.close();
        test::RemovalMoment at(moment, file, w.root() + QStringLiteral("outside/"));
        at.run([&] { admin::carryOverHouseChargePassword(w.session->settings, w.main(), w.dataFolder()); });
        EXPECT_TRUE(
            admin::secretMatches(w.session->settings, Secret::HouseChargePassword, QStringLiteral("TILL9")));
        at.expectOnlyTheFileReadGone([&] { db::Database::open(w.mainDbPath()); });
    }
}

} // namespace
} // namespace kx
