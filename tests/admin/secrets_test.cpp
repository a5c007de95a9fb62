/*
 * Checks how access codes are hashed, stored, compared and changed, and how the prompts use them.
 * The first tests work on single hashes: making one, recognising one, and getting a replacement
 * for a dated one after a correct entry. The later ones go through a session:
 * loadInstallationSecrets fills the settings from the database, secretMatches compares an entry by
 * the rule of its code, and setInstallationSecret changes settings and database together. The last
 * tests add the site's own password from mgr.inf and the boxes shown on a refusal.
 */
#include "admin/admin_data.h"
#include "admin/installation_secrets.h"
#include "admin/password_checks.h"
#include "admin/password_hash.h"
#include "support/test_world.h"

#include <sodium.h>

namespace kx
{
namespace
{

using admin::Secret;

// Hashes of "%QERT" and "SITE9" as they were made before Argon2id.
const QString kLegacyQert = QStringLiteral(
    "pbkdf2-sha256$10000$CLNbKws2+FADGLOa9tZ9gA==$T7yLLd63YoehXEspLrlQ1Ll35zZKzKJcHuol6yza6oQ=");
const QString kLegacySite9 = QStringLiteral(
    "pbkdf2-sha256$10000$+jlFO0LwVjIQT+dgivE8Vg==$KZOaPPCKom0dnO0YaMEF4BODHX2QIjn3MX1Oi2AfMF8=");

// At this level the text must agree exactly: another letter case or a trailing blank fails. Codes
// that ignore letter case get that from secretMatches, which works one level higher.
TEST(PasswordHash, SaltedAndReadBackOnlyByTheSameText)
{
    const QString a = admin::hashSecret(QStringLiteral("%QERT"), admin::HashCost::SignOn);
    const QString b = admin::hashSecret(QStringLiteral("%QERT"), admin::HashCost::SignOn);
    EXPECT_NE(a, b); // a salt of its own each time
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$v=19$"))) << a.toStdString();
    for (const QString& stored : {a, b, kLegacyQert}) {
        EXPECT_TRUE(admin::isSecretHash(stored)) << stored.toStdString();
        EXPECT_TRUE(admin::secretHashMatches(stored, QStringLiteral("%QERT"))) << stored.toStdString();
        EXPECT_FALSE(admin::secretHashMatches(stored, QStringLiteral("%qert"))) << stored.toStdString();
        EXPECT_FALSE(admin::secretHashMatches(stored, QStringLiteral("%QERT "))) << stored.toStdString();
    }
    // What is no hash of ours never matches, and is taken for a password kept as typed.
    QString tampered = a;
    // Cutting the end leaves the leading fields whole, so the test shows that a fitting prefix
    // alone does not make a text a hash.
    tampered.chop(2);
    QString tamperedLegacy = kLegacyQert;
    tamperedLegacy.chop(2);
    // Field 3 of the old form is the digest (0 scheme, 1 rounds, 2 salt), so this text has
    // everything but its salt.
    const QString noSalt = QStringLiteral("pbkdf2-sha256$10000$$") + kLegacyQert.section(QLatin1Char('$'), 3);
    for (const QString& s : {QStringLiteral("%QERT"), QStringLiteral("$argon2id$"),
                             QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$$"), tampered,
                             QStringLiteral("pbkdf2-sha256$0$AAAA$AAAA"), tamperedLegacy, noSalt}) {
        EXPECT_FALSE(admin::isSecretHash(s)) << s.toStdString();
        EXPECT_FALSE(admin::secretHashMatches(s, QStringLiteral("%QERT"))) << s.toStdString();
    }
}

// checkSecret answers two questions at once: whether the entry matches, and which hash should take
// the place of the stored one. A replacement comes only with a correct entry, as the plain text is
// needed to make it, and only when the stored hash has the old form or other limits.
TEST(PasswordHash, ACorrectEntryAgainstADatedHashGetsACurrentOne)
{
    const QString current = admin::hashSecret(QStringLiteral("%QERT"), admin::HashCost::InstallationCode);
    // Argon2id, but with other limits than the ones in force.
    const QString otherLimits = QStringLiteral(
        "$argon2id$v=19$m=16,t=2,p=1$jZOckWwL1W+4qNm+1QcInA$l+7Q7x3jQ4w9ni+l4ZkqxO6URcDW8MFzraqdDQwLN2Y");
    const struct {
        // A reference is enough here, since each row is bound to a named string that outlives the
        // table.
        const QString& stored;
        const char* entry;
        bool matches;
        bool replaced;
    } cases[] = {
        {current, "%QERT", true, false},    {current, "%QERR", false, false},
        {kLegacyQert, "%QERT", true, true}, {kLegacyQert, "%QERR", false, false},
        {otherLimits, "%QERT", true, true}, {otherLimits, "%QERR", false, false},
    };
    for (const auto& c : cases) {
        const auto check =
            admin::checkSecret(c.stored, QString::fromLatin1(c.entry), admin::HashCost::InstallationCode);
        EXPECT_EQ(check.matches, c.matches) << c.stored.toStdString() << " / " << c.entry;
        EXPECT_EQ(!check.replacement.isEmpty(), c.replaced) << c.stored.toStdString() << " / " << c.entry;
        if (!c.replaced) continue;
        EXPECT_TRUE(check.replacement.startsWith(QStringLiteral("$argon2id$"))) << c.stored.toStdString();
        // The replacement must itself count as current; otherwise each correct entry would cause
        // another write.
        const auto again = admin::checkSecret(check.replacement, QString::fromLatin1(c.entry),
                                              admin::HashCost::InstallationCode);
        EXPECT_TRUE(again.matches);
        EXPECT_TRUE(again.replacement.isEmpty());
    }
}

// Looks for the plain codes as part of any value in every table, so a copy left in an unexpected
// column is found as well. It then tries entries against the stored hashes.
TEST(InstallationSecrets, CodesAreKeptHashedOnlyAndComparedEachByItsRule)
{
    test::TestWorld w; // with the known codes
    // Nowhere in the main database in the clear.
    const QStringList codes{QStringLiteral("%QERT"), QStringLiteral("53907"), QStringLiteral("6081972630"),
                            QStringLiteral("TRUNBICK"), admin::firstAdministratorPassword()};
    for (const auto& table : w.main().tables())
        for (const db::Row& row :
             w.main().rows(QStringLiteral("SELECT * FROM ") + db::Database::quoteName(table)))
            for (const QVariant& v : row.values())
                for (const QString& code : codes)
                    EXPECT_FALSE(v.toString().contains(code)) << table.toStdString();

    Settings& s = w.session->settings;
    // The entries below show the rules: the support password and the deletion word open in lower
    // case too, a missing character or a trailing blank is refused, and one code does not open
    // what another guards.
    admin::loadInstallationSecrets(s, w.main());
    EXPECT_TRUE(admin::isSecretHash(s.supportPassword));
    const struct {
        Secret which;
        const char* entry;
        bool opens;
    } cases[] = {
        {Secret::SupportPassword, "%QERT", true},      {Secret::SupportPassword, "%qert", true},
        {Secret::SupportPassword, "%QER", false},      {Secret::ManagerPassword, "53907", true},
        {Secret::ManagerPassword, "53907 ", false},    {Secret::SalesEditUnlockCode, "6081972630", true},
        {Secret::SalesEditUnlockCode, "53907", false}, {Secret::DeletionToolWord, "trunbick", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(admin::secretMatches(s, c.which, QString::fromLatin1(c.entry)), c.opens) << c.entry;
}

// The house-charge password is checked during a sale: with the interactive limits, not the costly
// ones of the other codes, and a hash of the costly ones is replaced at its next correct entry.
TEST(InstallationSecrets, TheHouseChargePasswordIsCheckedAtTheCounterWithTheInteractiveLimits)
{
    // The world is made before the real limits are switched on, so only the hashes made further
    // down pay their cost.
    test::TestWorld w;
    Settings& s = w.session->settings;
    // The destructor brings the minimum limits back even when a failed ASSERT leaves the test
    // early, so later tests do not run with the slow ones.
    struct RealLimits {
        RealLimits() { admin::useMinimumHashLimitsForTests(false); }
        ~RealLimits() { admin::useMinimumHashLimitsForTests(true); }
    } real;
    // An Argon2id hash starts with the separator, so field 0 is empty, 1 is the algorithm, 2 the
    // version and 3 the limits, such as "m=65536,t=2,p=1".
    const auto limitsOf = [](const QString& hash) { return hash.section(QLatin1Char('$'), 3, 3); };
    // libsodium gives the memory limit in bytes but writes it into the hash in KiB, hence the
    // division: 67108864 bytes become m=65536.
    const QString interactive = QStringLiteral("m=%1,t=%2,p=1")
                                    .arg(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
                                    .arg(crypto_pwhash_OPSLIMIT_INTERACTIVE);
    const QString moderate = QStringLiteral("m=%1,t=%2,p=1")
                                 .arg(crypto_pwhash_MEMLIMIT_MODERATE / 1024)
                                 .arg(crypto_pwhash_OPSLIMIT_MODERATE);

    admin::setInstallationSecret(s, w.main(), Secret::HouseChargePassword, QStringLiteral("till"));
    EXPECT_EQ(limitsOf(s.houseChargePassword), interactive);

    // A password set with the costly limits before.
    const QString costly = admin::hashSecret(QStringLiteral("TILL"), admin::HashCost::InstallationCode);
    // If the costly hash had the interactive limits, the replacement checked below would prove
    // nothing.
    ASSERT_EQ(limitsOf(costly), moderate);
    w.main().execute(QStringLiteral("UPDATE Installation_Settings SET Setting_Value = :v "
                                    "WHERE Setting_Name = 'houseChargePassword'"),
                     {{QStringLiteral(":v"), costly}});
    // The UPDATE went past the settings, so they hold the earlier hash until they are loaded
    // again.
    admin::loadInstallationSecrets(s, w.main());
    EXPECT_FALSE(admin::secretMatches(s, Secret::HouseChargePassword, QStringLiteral("TOLL")));
    EXPECT_EQ(s.houseChargePassword, costly); // a wrong entry changes nothing
    EXPECT_TRUE(admin::secretMatches(s, Secret::HouseChargePassword, QStringLiteral("till")));
    EXPECT_EQ(limitsOf(s.houseChargePassword), interactive);
    // secretMatches was given only the settings, yet the new hash must be in the database as well,
    // or the next load would bring the costly one back.
    const QString stored = w.main()
                               .scalar(QStringLiteral("SELECT Setting_Value FROM Installation_Settings "
                                                      "WHERE Setting_Name = 'houseChargePassword'"))
                               .toString();
    EXPECT_EQ(stored, s.houseChargePassword);
    EXPECT_TRUE(admin::secretMatches(s, Secret::HouseChargePassword, QStringLiteral("TILL")));
}

// A second Settings loaded from the same database stands for another workstation. It sees the new
// support password and the untouched manager password, and the count of 4 shows that the change
// replaced a row and added none.
TEST(InstallationSecrets, AnAdministratorChangesACodeForEveryWorkstation)
{
    test::TestWorld w;
    Settings& s = w.session->settings;
    admin::setInstallationSecret(s, w.main(), Secret::SupportPassword, QStringLiteral("%abcd"));
    EXPECT_TRUE(admin::secretMatches(s, Secret::SupportPassword, QStringLiteral("%ABCD")));
    EXPECT_FALSE(admin::secretMatches(s, Secret::SupportPassword, QStringLiteral("%QERT")));
    Settings other;
    admin::loadInstallationSecrets(other, w.main());
    EXPECT_TRUE(admin::secretMatches(other, Secret::SupportPassword, QStringLiteral("%abcd")));
    EXPECT_TRUE(admin::secretMatches(other, Secret::ManagerPassword, QStringLiteral("53907")));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Installation_Settings")).toInt(), 4);
}

// The refusals cover an empty code, two entries that differ and a code that is too long. The
// length limit belongs to the code: six characters are too many for the manager password, while
// the deletion word is taken with 18.
TEST(InstallationSecrets, ANewCodeIsTypedTwiceAndFitsTheBoxesThatTakeIt)
{
    const struct {
        Secret which;
        const char* code;
        const char* repeated;
        const char* refusal; // nullptr: taken
    } cases[] = {
        {Secret::SupportPassword, "", "", "Please type the new Support Password."},
        {Secret::ManagerPassword, "24680", "24681", "The two entries differ. Please type the code again."},
        {Secret::ManagerPassword, "246801", "246801", "The Manager Password can have at most 5 characters."},
        {Secret::SalesEditUnlockCode, "1234567890", "1234567890", nullptr},
        {Secret::DeletionToolWord, "PURGEEVERYTHINGNOW", "PURGEEVERYTHINGNOW", nullptr},
    };
    for (const auto& c : cases) {
        const auto refusal =
            admin::secretChangeRefusal(c.which, QString::fromLatin1(c.code), QString::fromLatin1(c.repeated));
        // No refusal becomes a null QString, which equals the empty text expected for nullptr.
        EXPECT_EQ(refusal.value_or(QString()), QString::fromLatin1(c.refusal ? c.refusal : "")) << c.code;
    }
}

// The site's password is the first field of the first line, without its quotes. It is accepted
// beside the installation's manager password, not in place of it, and may be longer than five
// characters.
TEST(ManagerPassword, SitePasswordFromMgrInf)
{
    const struct {
        const char* file; // nullptr: no mgr.inf
        const char* entry;
        bool accepted;
    } cases[] = {
        {nullptr, "53907", true},
        {nullptr, "Boss7", false},
        {"\"Boss7\",whatever\r\nsecond line\r\n", "Boss7", true},
        {"\"Boss7\",whatever\r\n", "BOSS7", false}, // the site's password counts letter case
        {"\"Boss7\",whatever\r\n", "53907", true},
        {"", "53907", true}, // an empty file opens nothing of its own
        {"LongerSite1\r\n", "LongerSite1", true},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps the file of one case from reaching the next.
        test::TestWorld w;
        admin::loadInstallationSecrets(w.session->settings, w.main());
        if (c.file) w.touch(QStringLiteral("MGR.INF"), QString::fromLatin1(c.file));
        const auto site = admin::siteManagerPassword(w.dataFolder());
        // A value means only that the file exists. An empty file has one too, though it accepts no
        // entry of its own.
        EXPECT_EQ(site.has_value(), c.file != nullptr);
        EXPECT_EQ(admin::managerPasswordAccepted(w.session->settings, site, QString::fromLatin1(c.entry)),
                  c.accepted)
            << (c.file ? c.file : "(none)") << " / " << c.entry;
    }
    test::TestWorld w;
    // A hashed line, of either form; an Argon2id hash in quotes, as its limits are written with commas.
    const QString argon = admin::hashSecret(QStringLiteral("SITE9"), admin::HashCost::SignOn);
    for (const QString& line : {QLatin1Char('"') + argon + QStringLiteral("\",x"), kLegacySite9}) {
        w.touch(QStringLiteral("mgr.inf"), line + QStringLiteral("\r\n"));
        const auto hashed = admin::siteManagerPassword(w.dataFolder());
        // Unlike a password kept as plain text, a hashed one ignores letter case: the hash was
        // made from capitals and the entry is in small letters.
        EXPECT_TRUE(admin::managerPasswordAccepted(w.session->settings, hashed, QStringLiteral("site9")));
        EXPECT_FALSE(admin::managerPasswordAccepted(w.session->settings, hashed, QStringLiteral("SITE8")));
    }
}

// The first argument after the session chooses the code: "sales" takes the sales edit code and
// "bundles" the manager password, and neither opens the other.
TEST(PasswordPrompts, AuthorizationSaysWhyAnEntryIsRefused)
{
    test::TestWorld w;
    admin::loadInstallationSecrets(w.session->settings, w.main());
    Session& s = *w.session;
    EXPECT_FALSE(admin::authorizationAccepted(s, QStringLiteral("sales"), std::nullopt, QString()));
    EXPECT_FALSE(
        admin::authorizationAccepted(s, QStringLiteral("sales"), std::nullopt, QStringLiteral("53907")));
    EXPECT_TRUE(
        admin::authorizationAccepted(s, QStringLiteral("sales"), std::nullopt, QStringLiteral("6081972630")));
    EXPECT_TRUE(
        admin::authorizationAccepted(s, QStringLiteral("bundles"), std::nullopt, QStringLiteral("53907")));
    EXPECT_FALSE(admin::authorizationAccepted(s, QStringLiteral("bundles"), std::nullopt,
                                              QStringLiteral("6081972630")));
    const auto boxes = w.ui.messages();
    // Five entries give three boxes, one for each refusal; the two accepted ones show nothing. The
    // empty entry gets a text of its own that states its length.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Invalid entry - Length = 0 characters"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Invalid password"));
    for (const auto& b : boxes)
        EXPECT_EQ(b.title, QStringLiteral("Verify Password"));
}

} // namespace
} // namespace kx
