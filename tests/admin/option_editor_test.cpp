#include "admin/option_editor.h"
#include "platform/error.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using admin::DeleteCheck;
using admin::OptionRow;

TEST(OptionEditor, EditAndDeleteChecksByRowAndOverrides)
{
    const struct {
        int id;
        bool isProtected;
        bool overrides;
        bool descriptionRefused;
        bool valueRefused;
        DeleteCheck deletion;
    } cases[] = {
        {9999, true, false, true, true, DeleteCheck::Refuse},
        {9999, true, true, true, false, DeleteCheck::Ask},
        {9999, false, false, false, true, DeleteCheck::Refuse}, // the version row, whatever its flag says
        {42, true, false, true, false, DeleteCheck::Ask},
        {42, true, true, true, false, DeleteCheck::Ask},
        {42, false, false, false, false, DeleteCheck::Delete},
    };
    for (const auto& c : cases) {
        const OptionRow row{c.id, QStringLiteral("X"), QStringLiteral("1"), c.isProtected};
        EXPECT_EQ(admin::descriptionEditRefusal(row).has_value(), c.descriptionRefused) << c.id;
        EXPECT_EQ(admin::valueEditRefusal(row, c.overrides).has_value(), c.valueRefused) << c.id;
        EXPECT_EQ(admin::deleteCheck(row, c.overrides), c.deletion) << c.id << c.overrides;
    }
    EXPECT_EQ(*admin::descriptionEditRefusal({1, {}, {}, true}),
              QStringLiteral("Protected Item ... Description Edit Not Allowed"));
    EXPECT_EQ(*admin::valueEditRefusal({9999, {}, {}, true}, false),
              QStringLiteral("Protected Item ... DB Version Edit Not Allowed"));
}

TEST(OptionEditor, ViewsSplitTheNumberRanges)
{
    test::TestWorld w;
    for (int id : {5, 999, 1000, 1099, 1100, 1150, 1151, 1999, 2000})
        w.main().execute(QStringLiteral("INSERT INTO Options_Other (ID_Number, Protected) VALUES (:id, 0)"),
                         {{QStringLiteral(":id"), id}});
    auto ids = [&](admin::OptionView v) {
        std::vector<int> r;
        for (const OptionRow& o : admin::loadOptionRows(w.main(), v))
            r.push_back(o.id);
        return r;
    };
    // A new database has the version row, the default delivery charge and layout 23's two texts.
    EXPECT_EQ(ids(admin::OptionView::Host), (std::vector<int>{5, 999, 2000, 5083, 5155, 5156, 9999}));
    EXPECT_EQ(ids(admin::OptionView::Remote), (std::vector<int>{1000, 1099}));
    EXPECT_EQ(ids(admin::OptionView::RemoteFtp), (std::vector<int>{1100, 1150}));
}

TEST(OptionEditor, AddOptionRow)
{
    test::TestWorld w;
    const auto count = [&] {
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Options_Other")).toInt();
    };
    const int before = count();
    try {
        admin::addOptionRow(w.main(), QStringLiteral("12A"), QStringLiteral("Letters"));
        FAIL() << "letters were taken as a number";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_EQ(count(), before);

    admin::addOptionRow(w.main(), QStringLiteral(" 4321 "), QString(40, QLatin1Char('d')));
    const auto row = w.main().first(QStringLiteral("SELECT * FROM Options_Other WHERE ID_Number = 4321"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("Description")).toString(), QString(30, QLatin1Char('d')));
    EXPECT_NE(row->value(QStringLiteral("Protected")).toInt(), 0);
    EXPECT_TRUE(row->isNull(QStringLiteral("Option_Value")));

    EXPECT_THROW(admin::addOptionRow(w.main(), QStringLiteral("4321"), QStringLiteral("Again")), Error);
    EXPECT_EQ(count(), before + 1);
}

TEST(OptionEditor, SettingsRowIsMadeWhenMissingAndSavedForEveryReader)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Settings"));
    db::Row row = admin::loadCompanySettings(w.main());
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Settings")).toInt(), 1);
    w.main().execute(QStringLiteral("INSERT INTO Settings (Pricing_Option) VALUES ('OLD')"));
    db::Row values;
    values.set(QStringLiteral("Pricing_Option"), QStringLiteral("ABC"));
    values.set(QStringLiteral("CustomerPricing"), 77);
    admin::saveCompanySettings(w.main(), values);
    for (const db::Row& r :
         w.main().rows(QStringLiteral("SELECT Pricing_Option, CustomerPricing FROM Settings"))) {
        EXPECT_EQ(r.value(QStringLiteral("Pricing_Option")).toString(), QStringLiteral("ABC"));
        EXPECT_EQ(r.value(QStringLiteral("CustomerPricing")).toInt(), 77);
    }
}

TEST(OptionEditor, PricingAccountText)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"12A", "0"}, {"123", "123"}, {"", "0"}, {" 45 ", "45"}, {"99999999999", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(admin::pricingAccountText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown))
            << c.typed;
}

} // namespace
} // namespace kx
