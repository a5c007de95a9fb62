/*
 * Follows a permission from the master list to a screen: the list is rebuilt, rows that withhold
 * an element are stored per user, and the rows chosen for one screen become effects on its
 * controls. The matching tests call permissionEffects with controls and rows built in memory,
 * while the others work on the database of a fresh TestWorld. Throughout, an element without a row
 * is allowed and a row with permission 0 withholds it. The panel tests close the circle by saving
 * tick boxes and reading the rows back.
 */
#include "admin/permission_list.h"
#include "admin/permissions.h"
#include "users_fixture.h"

namespace kx
{
namespace
{

using admin::ControlKind;
using admin::PermissionEffect;

// There is no ORDER BY, so callers that compare row by row also depend on the order in which the
// database returns the rows.
std::vector<db::Row> listRows(test::TestWorld& w)
{
    return w.main().rows(QStringLiteral("SELECT FormSEQ, FormName, ParentFormName, ElementName, Description "
                                        "FROM Users_PermissionsList"));
}

// The list of a new data folder serves as the reference. Both tables are then dirtied and the
// rebuild runs twice, the second time over a full list, so a rebuild that added rows without
// clearing the old ones would show in the count.
TEST(PermissionList, RebuildWritesTheSeventyFourRowsWhateverWasThere)
{
    test::TestWorld w;
    const auto fresh = listRows(w); // a new data folder has the list already
    ASSERT_EQ(fresh.size(), 74u);
    w.main().insert(QStringLiteral("Users_PermissionsList"),
                    {{QStringLiteral("FormSEQ"), 1}, {QStringLiteral("FormName"), QStringLiteral("Other")}});
    test::withhold(w, 12, QStringLiteral("Gone"), QStringLiteral("Gone"));
    admin::createPermissionList(w.session->settings);
    admin::createPermissionList(w.session->settings);
    const auto rows = listRows(w);
    // A wrong count must end the test here, because the loop uses the same index in fresh.
    ASSERT_EQ(rows.size(), 74u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].values(), fresh[i].values()) << i;
    // The rebuild replaces the master list only: the row withheld from user 12 stays, whatever
    // form it names.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Users_Permissions")).toInt(), 1);

    const struct {
        const char* form;
        int seq;
        const char* text;
    } spots[] = {{"MainMenu", 0, "Main Menu"},
                 {"MainMenu", 12, "Menu: Utilities"},
                 {"MainMenuEdit", 9, "Menu: Class Of Trade Descriptio"},
                 {"MainMenuEdit", 21, "Menu: Saleman/Route Inventory "}, // cut, its blank kept
                 {"MainMenuEdit", 24, "Menu: QB Accounting Management"},
                 {"frmOrderEntry", 6, "Other: Allow Invoice Register"}};
    for (const auto& s : spots) {
        const auto row = w.main().first(
            QStringLiteral("SELECT * FROM Users_PermissionsList WHERE FormName = :f AND FormSEQ = :s"),
            {{QStringLiteral(":f"), QString::fromLatin1(s.form)}, {QStringLiteral(":s"), s.seq}});
        ASSERT_TRUE(row) << s.form << s.seq;
        // Names are stored with at most 30 characters. The Class Of Trade text above has 31, so
        // the row is expected to end in "Descripti"; the Saleman/Route text is exactly 30 with its
        // last blank.
        const QString expected = QString::fromLatin1(s.text).left(30);
        EXPECT_EQ(row->value(QStringLiteral("ElementName")).toString(), expected);
        EXPECT_EQ(row->value(QStringLiteral("Description")).toString(), expected);
        // In Qt a null QString equals an empty one, so a NULL parent and an empty text both pass.
        EXPECT_EQ(row->value(QStringLiteral("ParentFormName")).toString(), QString());
    }
}

// The same failure is seen from two sides: the direct call lets the Error out, while the prompt
// catches it and shows it as a box.
TEST(PermissionList, WithoutItsTableTheRebuildFailsAndWritesNothing)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DROP TABLE Users_PermissionsList"));
    EXPECT_THROW(admin::createPermissionList(w.session->settings), Error);
    // The answer has to be waiting before the call, which asks its question while it runs.
    w.ui.answer(Answer::Yes);
    admin::askCreatePermissionList(*w.session); // from the support utilities: told, not fatal
    // This counts the boxes of the whole test, the question and the error, so the direct call
    // above showed none.
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("OK to update master permission list ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Create Permission List"));
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Error: 3078"));
}

// All rows get one form name, by default one that is no screen here. The main menu test keeps that
// default and still gets matches, so permissionEffects does not filter the rows by form there;
// userPermissionRows has done the selecting before.
std::vector<admin::PermissionRow> rows(std::initializer_list<std::pair<const char*, int>> list,
                                       const char* form = "X")
{
    std::vector<admin::PermissionRow> out;
    for (const auto& [element, permission] : list)
        out.push_back({QString::fromLatin1(form), QString::fromLatin1(element), permission});
    return out;
}

// An element that starts with "Menu:" is compared with menu captions, one without a prefix with
// button captions, and the ampersand of a shortcut key is ignored. A menu matches when its caption
// begins with the name, so Edit also takes "Edit Sales". A button needs the whole caption, so
// Customers leaves "Customers Report" alone. Label1 has the right text but is neither kind.
TEST(FormPermissions, MenusMatchByPrefixButtonsExactly)
{
    const std::vector<admin::FormControl> controls = {
        {QStringLiteral("mnuConfig"), ControlKind::MenuEntry, QStringLiteral("&Edit")},
        {QStringLiteral("mnuEditX"), ControlKind::MenuEntry, QStringLiteral("Edit Sales")},
        {QStringLiteral("mnuTaxCodes"), ControlKind::MenuEntry, QStringLiteral("Ta&x Codes")},
        {QStringLiteral("mnuTaxC"), ControlKind::MenuEntry, QStringLiteral("Tax Codes")},
        {QStringLiteral("Command1"), ControlKind::Button, QStringLiteral("&Customers")},
        {QStringLiteral("Command7"), ControlKind::Button, QStringLiteral("Customers Report")},
        {QStringLiteral("Label1"), ControlKind::Other, QStringLiteral("Customers")},
    };
    // The names are joined in the order the effects come back, so the expected strings fix that
    // order too.
    auto disabled = [&](std::initializer_list<std::pair<const char*, int>> list) {
        QStringList names;
        for (const PermissionEffect& e :
             admin::permissionEffects(QStringLiteral("MainMenu"), controls, rows(list)))
            names << e.name;
        return names.join(QLatin1Char(','));
    };
    EXPECT_EQ(disabled({}), QString());
    EXPECT_EQ(disabled({{"Menu: Edit", 1}, {"Customers", 5}}), QString()); // only 0 withholds
    EXPECT_EQ(disabled({{"Menu:Edit", 0}}), QStringLiteral("mnuConfig,mnuEditX"));
    // Blanks around the name do not count: this gives the same result as "Menu:Edit" without any.
    EXPECT_EQ(disabled({{"Menu:   Edit  ", 0}}), QStringLiteral("mnuConfig,mnuEditX"));
    EXPECT_EQ(disabled({{"Menu: Tax Codes", 0}}), QStringLiteral("mnuTaxCodes,mnuTaxC"));
    EXPECT_EQ(disabled({{"Customers", 0}}), QStringLiteral("Command1"));
    EXPECT_EQ(disabled({{"menu: Edit", 0}}), QString());              // compared with case
    EXPECT_EQ(disabled({{"Other: Key Field Access", 0}}), QString()); // no special rights on the main menu
}

// The fourth field of a control names its parent entry, and withholding passes down to any depth:
// Edit takes mnuAdd and mnuMore directly, and mnuDeep through mnuMore. cmdEdit has both the
// caption and the parent but stays out, because it is a button.
TEST(FormPermissions, AWithheldMenuTakesEveryEntryUnderIt)
{
    const std::vector<admin::FormControl> controls = {
        {QStringLiteral("mnuEdit"), ControlKind::MenuEntry, QStringLiteral("&Edit")},
        {QStringLiteral("mnuAdd"), ControlKind::MenuEntry, QStringLiteral("Add New &Item"),
         QStringLiteral("mnuEdit")},
        {QStringLiteral("mnuMore"), ControlKind::MenuEntry, QStringLiteral("More"),
         QStringLiteral("mnuEdit")},
        {QStringLiteral("mnuDeep"), ControlKind::MenuEntry, QStringLiteral("Deep"),
         QStringLiteral("mnuMore")},
        {QStringLiteral("mnuView"), ControlKind::MenuEntry, QStringLiteral("&View")},
        {QStringLiteral("mnuShow"), ControlKind::MenuEntry, QStringLiteral("Show"),
         QStringLiteral("mnuView")},
        {QStringLiteral("cmdEdit"), ControlKind::Button, QStringLiteral("Edit"), QStringLiteral("mnuEdit")},
    };
    auto disabled = [&](const char* element) {
        QStringList names;
        for (const PermissionEffect& e :
             admin::permissionEffects(QStringLiteral("InvMaint"), controls, rows({{element, 0}}, "InvMaint")))
            names << e.name;
        return names.join(QLatin1Char(','));
    };
    EXPECT_EQ(disabled("Menu: Edit"), QStringLiteral("mnuEdit,mnuAdd,mnuMore,mnuDeep"));
    EXPECT_EQ(disabled("Menu: More"), QStringLiteral("mnuMore,mnuDeep"));
    EXPECT_EQ(disabled("Menu: Add New Item"), QStringLiteral("mnuAdd"));
    EXPECT_EQ(disabled("Menu: View"), QStringLiteral("mnuView,mnuShow"));
    // A menu named inside itself still ends.
    const std::vector<admin::FormControl> loop = {
        {QStringLiteral("a"), ControlKind::MenuEntry, QStringLiteral("A"), QStringLiteral("b")},
        {QStringLiteral("b"), ControlKind::MenuEntry, QStringLiteral("B"), QStringLiteral("a")}};
    // Withholding a brings in b, whose child is a again. A size of 2 means that each was listed
    // once.
    EXPECT_EQ(
        admin::permissionEffects(QStringLiteral("InvMaint"), loop, rows({{"Menu: A", 0}}, "InvMaint")).size(),
        2u);
}

// No controls are passed, so these names come from the pair of screen and element, not from
// matching captions.
TEST(FormPermissions, SpecialRightsOfEachScreen)
{
    // Each effect is written as kind:name with the kind as a bare number, so renumbering its
    // enumerators changes the expected strings.
    auto effects = [](const char* form, const char* element) {
        QStringList out;
        for (const PermissionEffect& e :
             admin::permissionEffects(QString::fromLatin1(form), {}, rows({{element, 0}}, form)))
            out << QStringLiteral("%1:%2").arg(int(e.kind)).arg(e.name);
        return out.join(QLatin1Char(','));
    };
    // One right can act on the same control twice, with two kinds of effect in a fixed order.
    EXPECT_EQ(effects("InvMaint", "Other: Key Field Access"),
              QStringLiteral("1:mnuKeyFields,0:mnuKeyFields"));
    EXPECT_EQ(effects("InvMaint", "Other:General Information"),
              QStringLiteral("0:fraBasic,0:fraClass,0:fraCase,0:fraSizeLoc"));
    EXPECT_EQ(effects("CustMain", "Other: Billing/Delivery"), QStringLiteral("0:Frame1,0:Frame3,0:Frame4"));
    EXPECT_EQ(effects("AcctRec", "Other: Allow Apply"), QStringLiteral("2:allowApply"));
    EXPECT_EQ(effects("frmOrderEntry", "Other: Allow Price Change"), QStringLiteral("2:allowChangePrice"));
    // The element that sets allowApply on AcctRec does nothing here: a special right counts only
    // on its own screen.
    EXPECT_EQ(effects("CustMain", "Other: Allow Apply"), QString());
}

TEST(FormPermissions, RowsAreSelectedByUserAndScreen)
{
    test::TestWorld w;
    test::withhold(w, 12, QStringLiteral("MainMenu"), QStringLiteral("Customers"));
    test::withhold(w, 12, QStringLiteral("MainMenuEdit"), QStringLiteral("Menu: Tax Codes"));
    test::withhold(w, 12, QStringLiteral("InvMaint"), QStringLiteral("Menu: Edit"));
    test::withhold(w, 13, QStringLiteral("MainMenu"), QStringLiteral("Items"));
    // Asking for MainMenu also returns the rows of MainMenuEdit, hence two of the three rows of
    // user 12, and none of user 13.
    EXPECT_EQ(admin::userPermissionRows(w.main(), 12, QStringLiteral("MainMenu")).size(), 2u);
    EXPECT_EQ(admin::userPermissionRows(w.main(), 12, QStringLiteral("InvMaint")).size(), 1u);
    EXPECT_EQ(admin::userPermissionRows(w.main(), 12, QStringLiteral("CustMain")).size(), 0u);

    w.main().execute(QStringLiteral("DROP TABLE Users_Permissions"));
    // setFormPermissions is given no user number, so the signed-on user is set first. With the
    // table gone it reports one box and returns no effects instead of throwing.
    w.session->settings.signedOnUserNumber = 12;
    EXPECT_TRUE(admin::setFormPermissions(*w.session, QStringLiteral("MainMenu"), {}).empty());
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Set Form Permissions"));
}

// Boxes are numbered from 1 and a tick means allowed, so a user without stored rows starts with
// all ten ticked.
TEST(PermissionPanel, SavingWritesOnlyWithheldElements)
{
    test::TestWorld w;
    auto boxes = admin::loadPermissionBoxes(w.main(), QStringLiteral("CustMain"), 12);
    ASSERT_EQ(boxes.count, 10);
    EXPECT_EQ(boxes.captions[9], QStringLiteral("Price Adjustments"));
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(boxes.ticked[n]) << n;

    boxes.ticked[4] = false;
    admin::savePermissionBoxes(w.main(), QStringLiteral("CustMain"), 12, boxes);
    admin::savePermissionBoxes(w.main(), QStringLiteral("CustMain"), 12, boxes); // no second row
    const auto stored = admin::userPermissionRows(w.main(), 12, QStringLiteral("CustMain"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].elementName, QStringLiteral("Menu: Add New Customer"));
    EXPECT_EQ(stored[0].permission.toInt(), 0);
    // Read back, the stored row clears box 4 for user 12, while user 13 keeps the tick.
    EXPECT_FALSE(admin::loadPermissionBoxes(w.main(), QStringLiteral("CustMain"), 12).ticked[4]);
    EXPECT_TRUE(admin::loadPermissionBoxes(w.main(), QStringLiteral("CustMain"), 13).ticked[4]);

    // Ticking the box again removes the row instead of storing another value, which keeps "no row"
    // and "allowed" the same thing.
    boxes.ticked[4] = true;
    admin::savePermissionBoxes(w.main(), QStringLiteral("CustMain"), 12, boxes);
    EXPECT_TRUE(admin::userPermissionRows(w.main(), 12, QStringLiteral("CustMain")).empty());
}

// Of the 31 rows the first 29 fill the panel. The other two are left out without an error, and
// slot 30 can still be read and is empty.
TEST(PermissionPanel, OnlyTwentyNineElementsShow)
{
    test::TestWorld w;
    for (int seq = 1; seq <= 31; ++seq)
        w.main().insert(QStringLiteral("Users_PermissionsList"),
                        {{QStringLiteral("FormSEQ"), seq},
                         {QStringLiteral("FormName"), QStringLiteral("Big")},
                         {QStringLiteral("ElementName"), QStringLiteral("E%1").arg(seq)},
                         {QStringLiteral("Description"), QStringLiteral("E%1").arg(seq)}});
    const auto boxes = admin::loadPermissionBoxes(w.main(), QStringLiteral("Big"), 1);
    EXPECT_EQ(boxes.count, 29);
    EXPECT_EQ(boxes.captions[29], QStringLiteral("E29"));
    EXPECT_TRUE(boxes.captions[30].isEmpty());
}

} // namespace
} // namespace kx
