/*
 * Tests how the choices for price lists and inventory reports are checked and turned into
 * selections. The first half calls the plain functions: an ItemSelection becomes either formula
 * text with a printed description or a SQL condition with bound parameters, and typed sort
 * numbers, dates and ranges are converted or refused. The second half drives the CPList dialog: it
 * sets widgets, clicks cmdOK and reads the result, which stays empty while an entry is refused.
 * Message boxes and nested dialogs go through the test world's ui.
 */
#include "pricelists/price_list_options.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QListWidget>

namespace kx::pricelists
{

using namespace kx::pricing;
namespace
{

// What is not set here keeps its default, and the expected texts depend on that: sort numbers 0 to
// 9999999, no vendor, class or location filter, and inactive items left out.
ItemSelection exampleSelection()
{
    ItemSelection s;
    s.categories = {CodeChoice::Kind::One, 1, {}};
    s.sections = std::pair{QStringLiteral("A"), QStringLiteral("C")};
    s.webOnly = true;
    return s;
}

TEST(PriceListOptions, TheInventoryFormulaAndDescriptionReadAsPrinted)
{
    const ItemFormula f = itemSelectionFormula(exampleSelection());
    // The text is compared to the character, including the blank at its end. Class, vendor and
    // location add no clause when left open, whereas the sort range is written even at its full
    // width.
    EXPECT_EQ(f.formula,
              QStringLiteral("{Inventory.Sequence} >= 0 And {Inventory.Sequence} <= 9999999 And "
                             "{Inventory.Sales_Category} = 1 And {Inventory.Section} >= 'A' And "
                             "{Inventory.Section} <= 'C' And {Inventory.ShortOrderForm} = True And Not "
                             "{Inventory.I_Inactive} "));
    // Unlike the formula, the description does mention the open filters, as All.
    EXPECT_EQ(f.description,
              QStringLiteral("Sort Number Range: 0 thru 9999999  Category: 1  Price Class: All  "
                             "Vendor: All  Section: A to C Location: All Web Items"));

    ItemSelection m;
    m.categories = {CodeChoice::Kind::Multiple, 0, {1, 3}};
    // Multiple with an empty code set must select nothing. It becomes Price_Class = -1; dropping
    // the clause instead would let every class through.
    m.classes = {CodeChoice::Kind::Multiple, 0, {}};
    m.vendor = 42;
    m.includeInactive = true;
    const ItemFormula g = itemSelectionFormula(m);
    // The brackets around the two categories matter: And binds before OR, so without them an item
    // of category 1 would escape the class and vendor tests. The vendor is padded to six digits,
    // and includeInactive removes the clause on I_Inactive.
    EXPECT_EQ(g.formula,
              QStringLiteral("{Inventory.Sequence} >= 0 And {Inventory.Sequence} <= 9999999 And "
                             "({inventory.sales_category}=1 OR {inventory.sales_category}=3) And "
                             "{Inventory.Price_Class} = -1 And {Inventory.Primary_Vendor} = 000042"));
    // SEL is printed for Multiple even when no code is chosen, as with the price class here.
    EXPECT_EQ(g.description,
              QStringLiteral("Sort Number Range: 0 thru 9999999  Category: SEL  Price Class: SEL  "
                             "Vendor: 000042  Section: All Location: All"));
}

TEST(PriceListOptions, TheBoundConditionSelectsTheChosenItems)
{
    test::TestWorld w;
    auto& m = w.main();
    // True is stored as -1 in the flag columns, so a condition that compared them with 1 would
    // find nothing.
    const auto item = [&](int n, int sequence, int category, bool web, bool inactive, const char* subclass) {
        test::addItem(m, n, QStringLiteral("ITEM"),
                      {{QStringLiteral("Sequence"), sequence},
                       {QStringLiteral("Sales_Category"), category},
                       {QStringLiteral("ShortOrderForm"), web ? -1 : 0},
                       {QStringLiteral("I_Inactive"), inactive ? -1 : 0},
                       {QStringLiteral("Price_Subclass"), QString::fromLatin1(subclass)}});
    };
    // Sequences are ten times the item number, so the expected lists name the items: 30 is item 3,
    // the inactive one.
    item(1, 10, 1, true, false, "NS1");
    item(2, 20, 3, false, false, "AB");
    item(3, 30, 2, true, true, "nsX"); // a code compares without regard to case
    item(4, 40, 3, true, false, "XNS");
    // The condition is appended directly after the table name, so its text has to bring its own
    // leading blank and WHERE. Its params travel with it and are bound by the query.
    const auto selected = [&](const ItemSelection& s) {
        const ItemCondition c = itemSelectionCondition(s);
        std::vector<int> out;
        for (const auto& row : m.rows(QStringLiteral("SELECT Sequence FROM Inventory") + c.sql +
                                          QStringLiteral(" ORDER BY Sequence"),
                                      c.params))
            out.push_back(row.value(QStringLiteral("Sequence")).toInt());
        return out;
    };
    struct Case {
        ItemSelection selection;
        std::vector<int> sequences;
    };
    ItemSelection multiple, none, web, noShow, inactive, range;
    multiple.categories = {CodeChoice::Kind::Multiple, 0, {1, 3}};
    none.categories = {CodeChoice::Kind::Multiple, 0, {}};
    web.webOnly = true;
    // noShowOnly takes subclasses that start with NS: NS1 and nsX match, XNS does not. Without
    // includeInactive, item 3 would drop out for being inactive and the comparison without regard
    // to case would go untested.
    noShow.noShowOnly = true;
    noShow.includeInactive = true;
    inactive.includeInactive = true;
    // Both ends belong to the range: 15 to 30 gives 20 and 30.
    range.sortFrom = 15;
    range.sortTo = 30;
    range.includeInactive = true;
    const std::vector<Case> cases = {
        {multiple, {10, 20, 40}},     {none, {}},       {web, {10, 40}}, {noShow, {10, 30}},
        {inactive, {10, 20, 30, 40}}, {range, {20, 30}}};
    for (const Case& c : cases)
        EXPECT_EQ(selected(c.selection), c.sequences)
            << itemSelectionCondition(c.selection).sql.toStdString();
    // A quote in the text would mean that a value had been written in as a string literal instead
    // of being bound.
    EXPECT_FALSE(itemSelectionCondition(multiple).sql.contains(QStringLiteral("'")));
}

TEST(PriceListOptions, SortBoxesBecomeWholeNumbers)
{
    // Text that is empty or no number takes the second argument, so the caller decides which end
    // of the range an unreadable box stands for: 0 or 9999999.
    EXPECT_EQ(sortNumberOf(QStringLiteral("abc"), 0), 0);
    EXPECT_EQ(sortNumberOf(QStringLiteral("abc"), 9999999), 9999999);
    EXPECT_EQ(sortNumberOf(QString(), 9999999), 9999999);
    // 12.7 goes to the nearest number, 13, but a half goes to the even one: 12.5 gives 12 and 13.5
    // gives 14.
    EXPECT_EQ(sortNumberOf(QStringLiteral("12.7"), 0), 13);
    EXPECT_EQ(sortNumberOf(QStringLiteral("12.5"), 0), 12);
    EXPECT_EQ(sortNumberOf(QStringLiteral("13.5"), 0), 14);
}

TEST(PriceListOptions, TheFiveRefusals)
{
    QDate from, to;
    // A refusal carries the message, the box title and the name of the entry field at fault. An
    // accepted entry gives no refusal, hence the EXPECT_FALSE on the good dates below.
    EXPECT_EQ(checkPurchaseDates(QStringLiteral("13/45/2026"), QStringLiteral("01/01/2026"), from, to),
              (OptionsRefusal{QStringLiteral("Invalid Starting Date"), QStringLiteral("Invalid Date"),
                              QStringLiteral("Text6")}));
    EXPECT_EQ(checkPurchaseDates(QStringLiteral("01/02/2026"), QStringLiteral("x"), from, to)->message,
              QStringLiteral("Invalid Ending Date"));
    EXPECT_FALSE(checkPurchaseDates(QStringLiteral("1/2/2026"), QStringLiteral("12/31/2026"), from, to));
    // The month comes first: 1/2/2026 is January 2. The parsed dates come back through the last
    // two arguments, which the caller must keep.
    EXPECT_EQ(from, QDate(2026, 1, 2));
    // Upper and lower case make no difference in the first two arguments. A third argument of npt
    // turns the offer off, and so does MUN as the first.
    EXPECT_TRUE(offersPrepaidTax(QStringLiteral("nyc"), QStringLiteral("ny"), QStringLiteral("A")));
    EXPECT_FALSE(offersPrepaidTax(QStringLiteral("NYC"), QStringLiteral("NY"), QStringLiteral("npt")));
    EXPECT_FALSE(offersPrepaidTax(QStringLiteral("MUN"), QStringLiteral("NY"), QStringLiteral("A")));
    // This is still the date from the accepted check above, since offersPrepaidTax is given
    // neither QDate.
    EXPECT_EQ(to, QDate(2026, 12, 31));
    // Any date a date box takes, short years and ISO included.
    EXPECT_FALSE(checkPurchaseDates(QStringLiteral("6/1/24"), QStringLiteral("2024-06-30"), from, to));
    EXPECT_EQ(from, QDate(2024, 6, 1));
    EXPECT_EQ(to, QDate(2024, 6, 30));

    struct Case {
        const char *sectionFrom, *sectionTo, *locationFrom, *locationTo;
        // nullopt marks ranges that are accepted.
        std::optional<OptionsRefusal> refusal;
    };
    const auto entry = [](const char* message, const char* box) {
        return OptionsRefusal{QString::fromLatin1(message), QStringLiteral("Invalid Entry"),
                              QString::fromLatin1(box)};
    };
    // A start of All, in upper or lower case, switches its end box off: "anything" passes after
    // ALL, while z after location 5 is refused. An end of blanks counts as missing once the start
    // names a section.
    const std::vector<Case> cases = {
        {"All", "", "x1", "", entry("Invalid Starting Location ... must be numeric or 'ALL'", "Text3")},
        {"All", "", "5", "z", entry("Invalid Ending Location ... must be numeric.", "Text5")},
        {"A", "  ", "all", "z", entry("Invalid Ending Section.", "Text4")},
        {"all", "", "ALL", "anything", std::nullopt},
        {"A", "C", "1", "9", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkInventoryRanges(QString::fromLatin1(c.sectionFrom), QString::fromLatin1(c.sectionTo),
                                       QString::fromLatin1(c.locationFrom),
                                       QString::fromLatin1(c.locationTo)),
                  c.refusal)
            << c.locationFrom;
}

} // namespace
} // namespace kx::pricelists

#include "pricelists/ui/CPList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kx::pricelists
{

namespace
{

// The dialog tidies a sort number when its box loses focus, which a test without a shown window
// has to imitate. sendEvent delivers the event before it returns, so an event on the stack is
// enough and the new text can be read at once.
void leave(QLineEdit* box)
{
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
}

TEST(PriceListOptionsDialog, SelectChoosesSeveralCategoriesStartingFromTheOnesHandedIn)
{
    test::TestWorld w;
    common::SelectionFlags flags;
    // Category 2 is handed in, so the list must open with it ticked, and it must be gone from the
    // flags after 1 and 3 are chosen.
    common::setFlaggedCodes(flags, common::MultipleKind::Categories, {2});
    CPList dialog(*w.session, OptionsUse::CustomerList, false, nullptr, flags);
    QStringList shown;
    // The handler is registered before the click because the click runs the nested dialog to its
    // end. It captures shown by reference, which works because shown outlives the click.
    w.ui.onDialog([&](QObject& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i) {
            // The tick is noted before the lines below overwrite it; in the reverse order shown
            // would hold categories 1 and 3.
            if (list->item(i)->checkState() == Qt::Checked) shown << list->item(i)->text();
            const long code = static_cast<long>(list->item(i)->data(Qt::UserRole).toLongLong());
            list->item(i)->setCheckState(code == 1 || code == 3 ? Qt::Checked : Qt::Unchecked);
        }
        // Accepting is what carries the ticks over into the flags. The Rejected answer further
        // down leaves Combo2 on its first entry instead of "Multiple Selections".
        return int(QDialog::Accepted);
    });
    dialog.Command1->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("02: ")));
    EXPECT_EQ(dialog.Combo1->currentText(), QStringLiteral("Multiple Selections"));
    EXPECT_EQ(common::flaggedCodes(dialog.selectionFlags(), common::MultipleKind::Categories),
              (common::CodeSet{1, 3}));
    w.ui.onDialog([](QObject&) { return int(QDialog::Rejected); });
    dialog.Command2->click();
    EXPECT_EQ(dialog.Combo2->currentIndex(), 0);
}

TEST(PriceListOptionsDialog, InventoryRefusalsKeepTheDialogOpenAndGiveNoResult)
{
    test::TestWorld w;
    // This report version in group 12 is what the Valuation dialogs offer, and its file name is
    // expected as reportName further down.
    w.main().insert(QStringLiteral("report"),
                    {{QStringLiteral("Report_Title"), QStringLiteral("Counts by bin")},
                     {QStringLiteral("Report_Name"), QStringLiteral("bins.rpt")},
                     {QStringLiteral("Group_ID"), 12}});
    CPList dialog(*w.session, OptionsUse::Valuation);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Inventory Valuation Selections"));
    // The dialog is not shown in the test, so isVisible would be false throughout. isVisibleTo
    // asks whether the widget would appear together with its dialog.
    EXPECT_TRUE(dialog.Frame11->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.Frame10->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.Combo1->itemText(dialog.Combo1->count() - 1), QStringLiteral("Multiple Selections"));
    EXPECT_TRUE(dialog.Command1->isEnabled());

    dialog.Text1[0]->setText(QStringLiteral("abc"));
    dialog.Text1[1]->setText(QStringLiteral("12.7"));
    // Leaving the boxes gives the same results as sortNumberOf: abc in the first box falls back to
    // 0, and 12.7 in the second becomes 13.
    leave(dialog.Text1[0]);
    leave(dialog.Text1[1]);
    EXPECT_EQ(dialog.Text1[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.Text1[1]->text(), QStringLiteral("13"));

    // A wrong location stops the OK with one message, and inventoryOptions stays empty. Closing
    // the dialog afterwards must not produce a result either.
    dialog.Text3->setText(QStringLiteral("x"));
    dialog.cmdOK->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Invalid Starting Location ... must be numeric or 'ALL'"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(w.ui.messages()[0].icon, Icon::Exclamation);
    EXPECT_FALSE(dialog.inventoryOptions());
    dialog.reject(); // the close box
    EXPECT_FALSE(dialog.inventoryOptions());

    CPList again(*w.session, OptionsUse::Valuation);
    // Multiple without codes is accepted and passed on as an empty set, which
    // itemSelectionCondition turns into no items, not into all of them.
    again.Combo1->setCurrentIndex(again.Combo1->count() - 1); // "Multiple Selections", nothing flagged
    again.cmdOK->click();
    ASSERT_TRUE(again.inventoryOptions());
    EXPECT_EQ(again.inventoryOptions()->reportName, QStringLiteral("bins.rpt"));
    EXPECT_EQ(again.inventoryOptions()->items.categories.kind, CodeChoice::Kind::Multiple);
    EXPECT_TRUE(again.inventoryOptions()->items.categories.codes.empty());
    EXPECT_TRUE(again.inventoryOptions()->items.includeInactive);
    EXPECT_EQ(again.inventoryOptions()->spotCheck, (SpotCheckSettings{true, false, false}));

    CPList values(*w.session, OptionsUse::Valuation);
    // The index of the checked button comes back as valuationBasis, so the order of valueOptions
    // carries meaning: moving a button would change what is valued.
    values.valueOptions[3]->setChecked(true); // "Retail"
    values.Option2->setChecked(true);
    values.mnuNoCost->trigger();
    // The first Combo7 entry stands for no report file, hence the empty reportName below. The
    // dialog before this one left Combo7 alone and got bins.rpt.
    values.Combo7->setCurrentIndex(0);
    values.cmdOK->click();
    ASSERT_TRUE(values.inventoryOptions());
    EXPECT_EQ(values.inventoryOptions()->valuationBasis, 3);
    EXPECT_TRUE(values.inventoryOptions()->summary);
    EXPECT_TRUE(
        values.inventoryOptions()->description.startsWith(QStringLiteral("**Sort Number Range: 0 thru")));
    EXPECT_EQ(values.inventoryOptions()->reportName, QString());

    CPList spot(*w.session, OptionsUse::SpotCheck);
    EXPECT_TRUE(spot.Frame5->isVisibleTo(&spot));
    EXPECT_TRUE(spot.sortOptions[0]->isChecked()); // not by section at start-up
    // Sorting by section turns on the second of the three spot-check settings, which stayed off in
    // the Valuation result above.
    spot.sortOptions[2]->setChecked(true);         // "By Section / Alpha"
    spot.cmdOK->click();
    ASSERT_TRUE(spot.inventoryOptions());
    EXPECT_EQ(spot.inventoryOptions()->spotCheck, (SpotCheckSettings{true, true, false}));
}

TEST(PriceListOptionsDialog, TheCustomerListRefusesABadPurchaseDate)
{
    test::TestWorld w;
    CPList dialog(*w.session, OptionsUse::CustomerList);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Customer Price List"));
    EXPECT_EQ(dialog.Check[1]->text(), QStringLiteral("Print UPC number on report"));
    EXPECT_FALSE(dialog.Check[11]->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.Check[17]->isVisibleTo(&dialog));
    // Ticking Check[12] brings the purchase dates into play. February 30 has the right form but is
    // no date, so OK must refuse it.
    dialog.Check[12]->setChecked(true);
    dialog.Text6->setText(QStringLiteral("02/30/2026"));
    dialog.cmdOK->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Starting Date"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Date"));
    EXPECT_FALSE(dialog.customerOptions());

    // The refusal leaves the dialog usable: the same object gets a corrected date and is confirmed
    // again.
    dialog.Text6->setText(QStringLiteral("02/01/2026"));
    dialog.Check[5]->setChecked(true);
    dialog.Check[10]->setChecked(true);
    EXPECT_TRUE(dialog.Frame7->isVisibleTo(&dialog));
    dialog.Option7->setChecked(true); // "Calc Prices Only"
    dialog.cmdOK->click();
    ASSERT_TRUE(dialog.customerOptions());
    // purchasedBetween holds a value because Check[12] is still ticked, and its first date is the
    // corrected one.
    EXPECT_EQ(dialog.customerOptions()->purchasedBetween->first, QDate(2026, 2, 1));
    // Price and cost are separate flags: with these choices the cost is printed and the price is
    // not.
    EXPECT_FALSE(dialog.customerOptions()->printPrice);
    EXPECT_TRUE(dialog.customerOptions()->printCost);
    EXPECT_FALSE(dialog.Frame9->isVisibleTo(&dialog)); // no versions in group 2 and no list file
    EXPECT_EQ(dialog.customerOptions()->costOption, 1);
}

TEST(PriceListOptionsDialog, EachUseShowsItsOwnNotesTitlesAndLabelTypes)
{
    test::TestWorld w;
    // The four flags stand, in order, for Label9, Frame8, Label1_0 and Frame6. A false is checked
    // too, so a widget that shows up under the wrong use fails the test.
    struct Case {
        OptionsUse use;
        bool dates, title, note, labelType;
    };
    const std::vector<Case> cases = {{OptionsUse::CustomerList, true, false, false, false},
                                     {OptionsUse::NoShowForm, false, true, true, false},
                                     {OptionsUse::ShelfLabels, false, false, false, true},
                                     {OptionsUse::Valuation, false, false, false, false}};
    for (const Case& c : cases) {
        CPList dialog(*w.session, c.use);
        // The picture's name is built from the number of the enum value, so reordering OptionsUse
        // would rename the pictures.
        test::saveShot(dialog, QStringLiteral("CPList_%1").arg(static_cast<int>(c.use)));
        // The window title is written out on failure because the loop gives no other hint of which
        // use went wrong.
        EXPECT_EQ(dialog.Label9->isVisibleTo(&dialog), c.dates) << dialog.windowTitle().toStdString();
        EXPECT_EQ(dialog.Frame8->isVisibleTo(&dialog), c.title) << dialog.windowTitle().toStdString();
        EXPECT_EQ(dialog.Label1_0->isVisibleTo(&dialog), c.note) << dialog.windowTitle().toStdString();
        EXPECT_EQ(dialog.Frame6->isVisibleTo(&dialog), c.labelType) << dialog.windowTitle().toStdString();
    }
    CPList noShow(*w.session, OptionsUse::NoShowForm);
    EXPECT_EQ(noShow.Label1_0->text(),
              QStringLiteral("Only items with a Subclass Code starting with 'NS' will be included."));
    EXPECT_EQ(noShow.Frame8->title(), QStringLiteral("Report Title"));
    EXPECT_EQ(noShow.Frame9->title(), QStringLiteral("Other Report / Label Formats"));
    // The menu is looked up by its object name, so renaming mnuOptions breaks this check without a
    // compile error.
    EXPECT_TRUE(noShow.findChild<QMenu*>(QStringLiteral("mnuOptions")));
}

TEST(PriceListOptionsDialog, TheReportVersionsComeFromTheListFileWhenTheGroupIsEmpty)
{
    test::TestWorld w;
    // No report rows are inserted, so the versions come from this file: a quoted title and a
    // quoted report file on a line closed by CR LF. It has to exist before the dialog is built,
    // because Frame9 and Combo12 are checked straight away.
    w.touch(QStringLiteral("CPriceRept.txt"), QStringLiteral("\"Wide list\",\"cplist_wide.rpt\"\r\n"));
    // With the second layout on, the dialog starts on the version from the file. With it off, the
    // new dialog below starts on entry 0.
    w.session->settings.priceListSecondLayout = true;
    CPList dialog(*w.session, OptionsUse::CustomerList);
    EXPECT_TRUE(dialog.Frame9->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.Combo12->currentText(), QStringLiteral("Wide list"));
    dialog.cmdOK->click();
    ASSERT_TRUE(dialog.customerOptions());
    EXPECT_EQ(dialog.customerOptions()->reportName, QStringLiteral("cplist_wide.rpt"));

    w.session->settings.priceListSecondLayout = false;
    CPList standard(*w.session, OptionsUse::CustomerList);
    EXPECT_EQ(standard.Combo12->currentIndex(), 0);
}

} // namespace
} // namespace kx::pricelists
