#include "admin/flag_files.h"
#include "platform/error.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

void touch(const QString& path, const QByteArray& content = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

TEST(FlagFiles, ListingAndSwitchingByNameEnding)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    touch(folder + QStringLiteral("cash_bundles.inf"));
    touch(folder + QStringLiteral("mgr.inf"), "secret");
    touch(folder + QStringLiteral("notes.txt"));
    QDir(folder).mkdir(QStringLiteral("folder.inf"));
    EXPECT_EQ(admin::listFlagFiles(folder),
              (QStringList{QStringLiteral("cash_bundles.inf"), QStringLiteral("mgr.inf")}));

    const struct {
        const char* before;
        const char* after;
        const char* feature;
        bool enabled;
    } cases[] = {
        {"cash_bundles.inf", "cash_bundles_OFF.inf", "cash_bundles", false},
        {"cash_bundles_OFF.inf", "cash_bundles.inf", "cash_bundles", true},
        {"po_net_off.inf", "po_net.inf", "po_net", true},
        {"PO_UNITS.INF", "PO_UNITS_OFF.inf", "PO_UNITS", false},
    };
    touch(folder + QStringLiteral("po_net_off.inf"));
    touch(folder + QStringLiteral("PO_UNITS.INF"));
    for (const auto& c : cases) {
        const auto done = admin::switchFlagFile(folder, QString::fromLatin1(c.before));
        EXPECT_EQ(done.feature, QString::fromLatin1(c.feature)) << c.before;
        EXPECT_EQ(done.enabled, c.enabled) << c.before;
        EXPECT_FALSE(QFile::exists(folder + QString::fromLatin1(c.before))) << c.before;
        EXPECT_TRUE(QFile::exists(folder + QString::fromLatin1(c.after))) << c.before;
    }
    const auto done = admin::switchFlagFile(folder, QStringLiteral("mgr.inf"));
    EXPECT_EQ(admin::flagSwitchText(done), QStringLiteral("Feature: mgr has been disabled"));
    EXPECT_EQ(admin::flagSwitchTitle(done), QStringLiteral("Feature DISABLED"));
    QFile kept(folder + QStringLiteral("mgr_OFF.inf"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("secret"));
}

TEST(FlagFiles, ARenameNeverOverwritesAnotherFile)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    touch(folder + QStringLiteral("getPrices.inf"), "live");
    touch(folder + QStringLiteral("GETPRICES_off.inf"), "old");
    for (const char* name : {"getPrices.inf", "GETPRICES_off.inf"}) {
        try {
            admin::switchFlagFile(folder, QString::fromLatin1(name));
            ADD_FAILURE() << name << " was renamed over another file";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 58);
        }
    }
    QFile live(folder + QStringLiteral("getPrices.inf"));
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    EXPECT_EQ(live.readAll(), QByteArray("live"));
    EXPECT_THROW(admin::switchFlagFile(folder, QStringLiteral("gone.inf")), Error);
}

TEST(FlagFiles, RestoringTheDefaultsReplacesTheWholeRange)
{
    test::TestWorld w;
    auto add = [&](int id, const char* value) {
        w.main().execute(QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, Option_Value, "
                                        "Protected) VALUES (:id, 'HAND MADE', :v, 0)"),
                         {{QStringLiteral(":id"), id}, {QStringLiteral(":v"), QString::fromLatin1(value)}});
    };
    for (int id : {1000, 1001, 1080, 1099, 1100, 1102, 1136, 1150, 999, 1151})
        add(id, "X");
    auto count = [&](int first, int last) {
        return w.main()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Options_Other WHERE ID_Number BETWEEN :a AND :b"),
                    {{QStringLiteral(":a"), first}, {QStringLiteral(":b"), last}})
            .toInt();
    };
    auto row = [&](int id) {
        return w.main().first(QStringLiteral("SELECT * FROM Options_Other WHERE ID_Number = :id"),
                              {{QStringLiteral(":id"), id}});
    };

    admin::restoreRemoteOptions(w.main(), admin::OptionView::Remote);
    EXPECT_EQ(count(1000, 1099), 53);
    EXPECT_EQ(count(1100, 1150), 4); // the other range is untouched
    EXPECT_FALSE(row(1001));
    EXPECT_FALSE(row(1080));
    EXPECT_EQ(row(1000)->value(QStringLiteral("Option_Value")).toString(), QStringLiteral("N"));
    EXPECT_EQ(row(1002)->value(QStringLiteral("Description")).toString(), QStringLiteral("CAT 02 OVERRIDE"));
    EXPECT_EQ(row(1048)->value(QStringLiteral("Option_Value")).toString(), QString(30, QLatin1Char('0')));
    EXPECT_EQ(row(1049)->value(QStringLiteral("Option_Value")).toString(), QString());
    EXPECT_EQ(count(1000, 1099),
              w.main()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Options_Other WHERE ID_Number BETWEEN 1000 "
                                         "AND 1099 AND Protected <> 0"))
                  .toInt());

    admin::restoreRemoteOptions(w.main(), admin::OptionView::RemoteFtp);
    EXPECT_EQ(count(1100, 1150), 35);
    for (int id : {1102, 1136, 1150})
        EXPECT_FALSE(row(id)) << id;
    EXPECT_EQ(row(1114)->value(QStringLiteral("Description")).toString(), QStringLiteral("WEB CATEGORY 1"));
    EXPECT_EQ(row(1125)->value(QStringLiteral("Description")).toString(), QStringLiteral("WEB CATEGORY 12"));
    EXPECT_EQ(row(1135)->value(QStringLiteral("Option_Value")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(row(999));
    EXPECT_TRUE(row(1151));
    EXPECT_EQ(count(1000, 1099), 53);
}

} // namespace
} // namespace kx
