/*
 * Drives the item tracking screen and its dialogs as a user would, then checks the widgets and the
 * selection handed to the report query. Database rows, settings and report files are mostly
 * prepared before the screen is constructed, because it fills its lists and decides what to show
 * at that point. Query functions passed to the constructor stand in for the real ones: they record
 * the selection they get and either return nothing, which ends the run, or name a report. Dialogs
 * are answered by a handler that must be installed before the click that opens them. Tests that
 * open dialogs also pass a window registry, through which the screen finds them.
 */
#include "common/ui/window_registry.h"
#include "db/db.h"
#include "reports/ui/ItemTracking.h"
#include "reports/ui/frmSelect_MULTIPLE.h"
#include "reports/ui/report_windows.h"
#include "reports/ui/tracking_lookups.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/combos.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace kx::reports
{
namespace
{

// Adds a report row of group 11, which the screen offers in Combo11. Call it before constructing
// the screen, whose list is filled while it opens.
void addSpecialVersion(db::Database& db, const QString& title, const QString& file)
{
    db.insert(QStringLiteral("report"), {{"Group_ID", 11}, {"Report_Title", title}, {"Report_Name", file}});
}

// Lets a test show that a menu group has exactly one check mark, without naming the entry that
// holds it.
int checkedCount(const std::vector<QAction*>& group)
{
    return static_cast<int>(std::count_if(group.begin(), group.end(), [](QAction* a) { return a->isChecked(); }));
}

// A registry with the report area's windows, as the main menu has it.
struct Windows {
    // The screen is given the address of this registry, so a Windows object has to be declared
    // before the screen and outlive it.
    common::WindowRegistry registry;
    Windows() { registerReportWindows(registry); }
};

TEST(ItemTrackingWindow, OpensInTheCustomerKindWithItsListsAndDefaults)
{
    test::TestWorld w;
    ItemTracking screen(*w.session);
    test::saveShot(screen, QStringLiteral("item_tracking"));
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Item Tracking / Velocity Reports"));
    EXPECT_EQ(screen.cboReport->currentText(), QStringLiteral("Customer"));
    EXPECT_TRUE(screen.cboReport->isEnabled());
    EXPECT_EQ(screen.Text5->text(), today);
    EXPECT_EQ(screen.Text6->text(), today);
    EXPECT_EQ(screen.Text2->text(), QStringLiteral("All"));
    EXPECT_EQ(screen.Text3->text(), QStringLiteral("0"));
    EXPECT_EQ(screen.Text4->text(), QStringLiteral("9999999"));
    EXPECT_TRUE(screen.Option1->isChecked());
    EXPECT_FALSE(screen.Check2->isEnabled());
    EXPECT_TRUE(screen.Check1->isEnabled());
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for any
    // child of a window that isn't shown, and so couldn't tell these cases apart.
    EXPECT_TRUE(screen.Check3->isHidden());
    // The world has no special versions at this point, so both the list and its label are out of
    // sight.
    EXPECT_TRUE(screen.Combo11->isHidden());
    EXPECT_TRUE(screen.Label21->isHidden());
    EXPECT_EQ(screen.Combo1->currentText(), QStringLiteral("All Sales Categories"));
    EXPECT_EQ(screen.Combo2->currentText(), QStringLiteral("All Price Classes"));
    EXPECT_EQ(screen.Combo9->currentText(), QStringLiteral("All Other Tax Levels"));
    EXPECT_EQ(screen.Combo3->currentText(), QStringLiteral("All Salespersons"));
    EXPECT_EQ(screen.Combo10->currentText(), QStringLiteral("All Items"));
    EXPECT_EQ(test::comboTexts(screen.Combo8), (QStringList{"All", "D", "M", "F", "N", "U"}));
    EXPECT_EQ(test::comboTexts(screen.Combo7), (QStringList{"All", "All Non-Zero"}));
    EXPECT_EQ(screen.customerVersions.size(), 17u);
    EXPECT_EQ(screen.itemVersions.size(), 17u); // the standard, Other Tax 01's four and twelve more
    EXPECT_TRUE(screen.customerVersions.front()->isChecked());
    EXPECT_TRUE(screen.itemVersions.front()->isChecked());
}

TEST(ItemTrackingWindow, OneSpecialVersionShowsTheListAndTheSticksBoxNeedsItsReport)
{
    test::TestWorld w;
    addSpecialVersion(w.main(), QStringLiteral("Customer Weekly"), QStringLiteral("CustWeek.rpt"));
    // The empty report file has to be there before the screen opens, since its presence brings up
    // Check3, which is hidden in the test above.
    w.touch(QStringLiteral("TracSumCSticks.rpt"));
    ItemTracking screen(*w.session);
    EXPECT_FALSE(screen.Combo11->isHidden());
    EXPECT_FALSE(screen.Label21->isHidden());
    EXPECT_EQ(test::comboTexts(screen.Combo11), (QStringList{"Not Selected", "Customer Weekly"}));
    EXPECT_FALSE(screen.Check3->isHidden());
    EXPECT_TRUE(screen.Check3->isEnabled());
}

// Replaces all tax codes with a small known set: states 5 and 6 with one county each, and a city
// for state 5 alone. That lets a test see whether choosing state 5 filters out county 8. The old
// rows are deleted first so that the lists can be compared in full.
void addTaxCodes(db::Database& db)
{
    for (const char* table : {"TaxRates", "TaxRates_County", "TaxRates_City"})
        db.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    db.insert(QStringLiteral("TaxRates"), {{"TaxCode", 5}, {"TaxDescription", "Ohio"}});
    db.insert(QStringLiteral("TaxRates"), {{"TaxCode", 6}, {"TaxDescription", "Penn"}});
    db.insert(QStringLiteral("TaxRates_County"), {{"TaxCode", 7}, {"TaxDescription", "Lake"}, {"StateTaxCode", 5}});
    db.insert(QStringLiteral("TaxRates_County"), {{"TaxCode", 8}, {"TaxDescription", "Erie"}, {"StateTaxCode", 6}});
    db.insert(QStringLiteral("TaxRates_City"), {{"TaxCode", 21}, {"TaxDescription", "Mentor"}, {"StateTaxCode", 5}});
}

TEST(ItemTrackingWindow, TheExpandedTaxModelListsTheChosenStatesCountiesAndCities)
{
    test::TestWorld w;
    addTaxCodes(w.main());
    // Set before the screen is constructed, as the model decides how the county and city lists are
    // filled.
    w.session->settings.otpTaxModel = 2;
    ItemTracking screen(*w.session);
    EXPECT_EQ(screen.Combo5->currentText(), QStringLiteral("All Counties"));
    EXPECT_FALSE(screen.Combo5->isEnabled());
    EXPECT_FALSE(screen.Combo6->isEnabled());
    // The entry is found by the tax code stored as its data, not by its text or position.
    screen.Combo4->setCurrentIndex(screen.Combo4->findData(5));
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand. Without it the dependent lists would stay as they were.
    emit screen.Combo4->activated(screen.Combo4->currentIndex());
    // County 8 belongs to state 6 and is left out. The "No County" entry with code 000 is offered
    // beside the real ones.
    EXPECT_EQ(test::comboTexts(screen.Combo5), (QStringList{"All Counties", "000: No County", "007: Lake"}));
    EXPECT_EQ(test::comboTexts(screen.Combo6), (QStringList{"All Cities", "000: No City", "021: Mentor"}));
    EXPECT_TRUE(screen.Combo5->isEnabled());
    screen.Combo4->setCurrentIndex(0); // "All Tax Codes"
    emit screen.Combo4->activated(0);
    // Going back to all states locks both lists again and returns the city to its "All" entry, so
    // no earlier choice lingers in a disabled box.
    EXPECT_FALSE(screen.Combo5->isEnabled());
    EXPECT_FALSE(screen.Combo6->isEnabled());
    EXPECT_EQ(screen.Combo6->currentText(), QStringLiteral("All Cities"));
}

TEST(ItemTrackingWindow, TheLegacyTaxModelListsEveryCodeWhateverTheState)
{
    test::TestWorld w;
    addTaxCodes(w.main());
    // The tax model setting is left as the test world has it, which gives two-digit codes and "All
    // Tax Codes" in place of the county wording.
    ItemTracking screen(*w.session);
    EXPECT_EQ(test::comboTexts(screen.Combo5), (QStringList{"All Tax Codes", "00: No Tax", "07: Lake", "08: Erie"}));
    screen.Combo4->setCurrentIndex(screen.Combo4->findData(5));
    emit screen.Combo4->activated(screen.Combo4->currentIndex());
    // Still four entries after state 5 is chosen: county 8 stays although it belongs to state 6.
    EXPECT_EQ(screen.Combo5->count(), 4);
    EXPECT_TRUE(screen.Combo5->isEnabled());
    EXPECT_TRUE(screen.Combo6->isEnabled());
}

TEST(ItemTrackingWindow, EachKindSetsItsOwnLayout)
{
    test::TestWorld w;
    ItemTracking screen(*w.session);
    // The kinds are switched on one screen in sequence, so each check also shows that the layout
    // before it was undone. Frame3, for instance, appears here and must be gone again for
    // VendorSummary.
    screen.setKind(TrackingKind::VendorSalesmanSummary); // from Customer
    EXPECT_FALSE(screen.Frame3->isHidden());
    EXPECT_FALSE(screen.Option1->isEnabled());
    EXPECT_FALSE(screen.Option2->isEnabled());
    EXPECT_TRUE(screen.Option3->isChecked());
    for (QAction* a : screen.customerVersions) {
        // These six versions stay available for this kind and the others are disabled. Matching is
        // by object name, so renaming a menu action changes the outcome.
        const bool kept = QStringList{"mnuPCS", "mnuPCSD", "mnuCStickI", "mnuVendorSticks", "mnuCustOunce",
                                      "mnuCVolume"}
                              .contains(a->objectName());
        EXPECT_EQ(a->isEnabled(), kept) << a->objectName().toStdString();
    }

    // A customer number is typed first so that the switch of kind has something to reset. Without
    // it, "All" might merely be the opening value.
    screen.Text2->setText(QStringLiteral("17"));
    screen.setKind(TrackingKind::VendorSummary);
    EXPECT_TRUE(screen.Frame3->isHidden());
    EXPECT_EQ(screen.Text2->text(), QStringLiteral("All"));
    EXPECT_TRUE(screen.Check1->isChecked());
    EXPECT_FALSE(screen.Check1->isEnabled());
    EXPECT_FALSE(screen.Option2->isEnabled());
    EXPECT_TRUE(screen.Option1->isEnabled());

    // In this kind Check1 depends on the option chosen: locked at first, freed and unticked by
    // Option3, and locked again by Option2.
    screen.setKind(TrackingKind::Item);
    EXPECT_FALSE(screen.Check1->isEnabled());
    EXPECT_TRUE(screen.Check2->isHidden());
    EXPECT_TRUE(screen.Check4->isEnabled());
    EXPECT_FALSE(screen.Text7->isHidden());
    // click() does nothing on a disabled button, so the checks below also depend on the kind
    // having enabled Option3.
    screen.Option3->click();
    EXPECT_FALSE(screen.Check1->isChecked());
    EXPECT_TRUE(screen.Check1->isEnabled());
    screen.Option2->click();
    EXPECT_FALSE(screen.Check1->isEnabled());
    EXPECT_TRUE(screen.itemVersions.back()->isEnabled());
    EXPECT_FALSE(screen.customerVersions.front()->isEnabled());
}

TEST(ItemTrackingWindow, ASpecialVersionFixesItsKindAndEachMenuGroupKeepsOneCheckMark)
{
    test::TestWorld w;
    addSpecialVersion(w.main(), QStringLiteral("customer by week"), QStringLiteral("CustWeek.rpt"));
    addSpecialVersion(w.main(), QStringLiteral("Cust Items"), QStringLiteral("CustItems.rpt"));
    ItemTracking screen(*w.session);
    // Sets the entry and then sends the signal a user's choice would cause, since the change of
    // index alone doesn't emit it.
    const auto choose = [&](const QString& title) {
        const int at = screen.Combo11->findText(title);
        screen.Combo11->setCurrentIndex(at);
        emit screen.Combo11->activated(at);
    };
    choose(QStringLiteral("customer by week"));
    EXPECT_EQ(screen.kind(), TrackingKind::Customer);
    EXPECT_FALSE(screen.cboReport->isEnabled());
    // Both titles start with "cust", yet this one moves the screen to the Item kind while
    // "customer by week" keeps Customer. "Not Selected" then returns to Customer and unlocks the
    // kind list.
    choose(QStringLiteral("Cust Items"));
    EXPECT_EQ(screen.kind(), TrackingKind::Item);
    EXPECT_EQ(screen.selection().specialVersionFile, QStringLiteral("CustItems.rpt"));
    choose(QStringLiteral("Not Selected"));
    EXPECT_EQ(screen.kind(), TrackingKind::Customer);
    EXPECT_TRUE(screen.cboReport->isEnabled());

    // Two entries are triggered one after the other. The mark must move to the second, index 9,
    // which is the one the selection reports as mnuSubclass.
    for (QAction* a : {screen.customerVersions[3], screen.customerVersions[9]})
        a->trigger();
    EXPECT_EQ(checkedCount(screen.customerVersions), 1);
    EXPECT_EQ(screen.selection().customerVersion, QStringLiteral("mnuSubclass"));
    EXPECT_TRUE(screen.Command9->isEnabled());
    screen.setKind(TrackingKind::Item);
    // This action sits in a submenu, so it is looked up by object name below mnuOther01. The
    // lookup gives null if the name is missing, hence the assertion before its use.
    QAction* other1Vendor = screen.mnuOther01->findChild<QAction*>(QStringLiteral("mnuOther1Vendor"));
    ASSERT_NE(other1Vendor, nullptr);
    other1Vendor->trigger();
    // An entry outside the submenu takes the mark away from the one inside, so both count as one
    // group.
    screen.itemVersions[7]->trigger();
    EXPECT_EQ(checkedCount(screen.itemVersions), 1);
    EXPECT_FALSE(other1Vendor->isChecked());
    EXPECT_EQ(checkedCount(screen.customerVersions), 1); // the other group keeps its mark
}

TEST(ItemTrackingWindow, ARestrictedUserRunsWithoutMargins)
{
    // Level 0 stands for the restricted user and level 1 for one who may see margins. A new world
    // is made for each, because the settings have to be in place before the screen opens.
    for (const double level : {0.0, 1.0}) {
        test::TestWorld w;
        w.session->settings.securityOn = true;
        w.session->settings.signedOnSecurityLevel = level;
        std::optional<TrackingSelection> seen;
        TrackingQueries queries;
        queries.customer = [&](const TrackingSelection& s) -> std::optional<TrackingQueryResult> {
            // The selection is copied out, and returning no result ends the run before a report is
            // needed.
            seen = s;
            return std::nullopt;
        };
        ItemTracking screen(*w.session, nullptr, nullptr, queries);
        // Check2 is disabled when the screen opens, and this option makes it available. Margins
        // are then asked for at both levels, so the difference below comes from the run itself.
        screen.Option2->click();
        screen.Check2->setChecked(true);
        screen.Command5->click();
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->margins, level > 0);
        // At level 0 the run also takes the tick out of the box, so the screen agrees with what
        // was asked for. The box stays enabled all the same.
        EXPECT_EQ(screen.Check2->isChecked(), level > 0);
        EXPECT_TRUE(screen.Check2->isEnabled());
    }
}

TEST(ItemTrackingWindow, EachRunStartsWithEmptySlotsAndAFailureIsToldWithItsNumber)
{
    test::TestWorld w;
    // The table is emptied first so that promotion 42 is the first entry after "All Items", which
    // makes index 1 below certain.
    w.main().execute(QStringLiteral("DELETE FROM Promotion_Definitions"));
    w.main().insert(QStringLiteral("Promotion_Definitions"), {{"Promo_Number", 42}, {"Promo_Description", "Fall"}});
    int runs = 0;
    long promo = -1;
    TrackingQueries queries;
    queries.customer = [&](const TrackingSelection& s) -> std::optional<TrackingQueryResult> {
        promo = s.promoNumber;
        TrackingQueryResult r;
        r.reportName = QStringLiteral("Missing.rpt");
        // The slot is filled on the first run and left alone on the second. If the screen didn't
        // clear its slots between runs, "summary=1" would still be there after the second.
        if (++runs == 1) r.formulas[2] = QStringLiteral("summary=1");
        return r;
    };
    ItemTracking screen(*w.session, nullptr, nullptr, queries);
    screen.Combo10->setCurrentIndex(1);
    // The named report file doesn't exist, so printing fails and the run answers false. The query
    // was still asked and its formulas had already reached the report control, which is what the
    // next lines look at.
    EXPECT_FALSE(screen.runReport());
    EXPECT_EQ(promo, 42);
    EXPECT_EQ(screen.reportControl().formula(2), QStringLiteral("summary=1"));
    EXPECT_FALSE(screen.runReport());
    EXPECT_TRUE(screen.reportControl().formula(2).isEmpty());
    const auto shown = w.ui.messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().text.startsWith(QStringLiteral("An error occurred during printing\n\n")));
    EXPECT_EQ(shown.back().title, QStringLiteral("Print Error: 20507"));
    // The name from the query is appended straight to the data folder, whose path therefore ends
    // with a separator.
    EXPECT_EQ(screen.reportControl().reportFileName(), w.dataFolder() + QStringLiteral("Missing.rpt"));
}

TEST(ItemTrackingWindow, ABoxThatHoldsNoNumberStopsTheRunBeforeTheQuery)
{
    test::TestWorld w;
    bool asked = false;
    TrackingQueries queries;
    queries.customer = [&](const TrackingSelection&) -> std::optional<TrackingQueryResult> {
        asked = true;
        return std::nullopt;
    };
    ItemTracking screen(*w.session, nullptr, nullptr, queries);
    // The text begins with a number, but the box must hold nothing else, so the run is refused
    // with one message and the query isn't called.
    screen.Text2->setText(QStringLiteral("5 or 1"));
    EXPECT_FALSE(screen.runReport());
    EXPECT_FALSE(asked);
    ASSERT_EQ(w.ui.messages().size(), 1u);
}

// Checks the entries of the given codes in the multiple-selection dialog and presses OK, or Cancel.
void answerMultiple(test::TestWorld& w, const common::CodeSet& check, bool ok, QStringList* shownChecked = nullptr)
{
    // The codes are captured by copy, as callers pass temporaries that are gone by the time the
    // dialog opens. shownChecked is copied as a pointer only, so the list it points to must live
    // until the click has returned.
    w.ui.onDialog([=](QObject& d) {
        auto& dialog = dynamic_cast<frmSelect_MULTIPLE&>(d);
        for (int i = 0; i < dialog.List1->count(); ++i) {
            QListWidgetItem* item = dialog.List1->item(i);
            // Read before the state is overwritten in the next statement, so it reports what the
            // dialog showed on opening.
            if (shownChecked && item->checkState() == Qt::Checked) *shownChecked << item->text();
            item->setCheckState(check.count(item->data(Qt::UserRole).toLongLong()) ? Qt::Checked : Qt::Unchecked);
        }
        return ok ? QDialog::Accepted : QDialog::Rejected;
    });
}

TEST(ItemTrackingWindow, MultipleSelectionsAnswerTheCheckedCodes)
{
    test::TestWorld w;
    // Leaves a gap in the class numbers, so that an entry's position and its code no longer agree.
    // The selection below would pass by accident without it.
    w.main().execute(QStringLiteral("DELETE FROM Price_Classes WHERE Price_Class IN (3, 4)"));
    w.main().insert(QStringLiteral("OtherTaxes"), {{"OT_Number", 2}, {"OT_Description", "Cigars"}});
    w.main().insert(QStringLiteral("OtherTaxes"), {{"OT_Number", 7}, {"OT_Description", "Snuff"}});
    Windows windows;
    ItemTracking screen(*w.session, &windows.registry);
    ASSERT_TRUE(screen.Command10->isEnabled());

    answerMultiple(w, {1, 3}, true);
    screen.Command10->click();
    EXPECT_EQ(screen.multipleCodes(common::MultipleKind::Categories), (common::CodeSet{1, 3}));
    EXPECT_EQ(screen.Combo1->currentText(), QStringLiteral("Multiple Selections"));
    EXPECT_EQ(screen.selection().categories.codes, (common::CodeSet{1, 3}));

    answerMultiple(w, {2}, false);
    screen.Command10->click();
    // Ticking code 2 and cancelling changes nothing: the codes from the earlier OK remain.
    EXPECT_EQ(screen.multipleCodes(common::MultipleKind::Categories), (common::CodeSet{1, 3}));

    // Classes 1, 2 and 5 stand third to fifth... the third entry checked is class 5, the gap aside.
    w.ui.onDialog([](QObject& d) {
        auto& dialog = dynamic_cast<frmSelect_MULTIPLE&>(d);
        EXPECT_EQ(dialog.Frame1->title(), QStringLiteral("PRICE CLASSES"));
        // Rows count from 0, so with classes 3 and 4 deleted row 2 is class 5. An answer taken
        // from the position would have been 3.
        dialog.List1->item(2)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    screen.Command11->click();
    EXPECT_EQ(screen.multipleCodes(common::MultipleKind::Classes), (common::CodeSet{5}));
    EXPECT_EQ(screen.Combo2->currentText(), QStringLiteral("Multiple Selections"));

    answerMultiple(w, {2, 7}, true);
    screen.Command12->click();
    EXPECT_EQ(screen.multipleCodes(common::MultipleKind::TaxLevels), (common::CodeSet{2, 7}));
    // Here the choice is checked by position: the multiple-selection entry is the last one in the
    // list.
    EXPECT_EQ(screen.Combo9->currentIndex(), screen.Combo9->count() - 1);

    // Opens the categories once more to see that the two codes accepted earlier come up ticked.
    // Cancel keeps this look from altering them.
    QStringList shown;
    answerMultiple(w, {1, 3}, false, &shown);
    screen.Command10->click();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("01: ")));

    // Another opening starts empty.
    ItemTracking again(*w.session, &windows.registry);
    // The codes belong to one screen object, so a second screen on the same session and registry
    // doesn't take them over.
    EXPECT_TRUE(again.multipleCodes(common::MultipleKind::Categories).empty());
}

TEST(ItemTrackingWindow, LookupsWriteTheirAnswerIntoTheScreenAndCancelWritesNothing)
{
    test::TestWorld w;
    // The names sort in the opposite order to the numbers, 1234 before 77, so the first entry
    // shows that the list goes by name.
    test::addCustomer(w.main(), 1234, QStringLiteral("Able Mart"));
    test::addCustomer(w.main(), 77, QStringLiteral("Zed Foods"));
    test::addItem(w.main(), 501, QStringLiteral("Apple Gum"), {{"Sequence", 30}});
    test::addItem(w.main(), 502, QStringLiteral("Berry Gum"), {{"Sequence", 10}});
    Windows windows;
    ItemTracking screen(*w.session, &windows.registry);

    w.ui.onDialog([](QObject& d) {
        auto& lookup = dynamic_cast<TrackingLookup&>(d);
        EXPECT_EQ(lookup.windowTitle(), QStringLiteral("Customer Lookup"));
        EXPECT_EQ(lookup.DBList1->currentItem()->text(), QStringLiteral("Able Mart"));
        EXPECT_EQ(lookup.Label[1]->text(), QStringLiteral(" ")); // no address
        return int(QDialog::Accepted);
    });
    screen.Command1->click();
    EXPECT_EQ(screen.Text1->text(), QStringLiteral("1234"));

    // The commands for the lower and upper limit are both cancelled, and their boxes must keep the
    // opening defaults.
    for (QPushButton* b : {screen.Command3, screen.Command4}) {
        w.ui.onDialog([](QObject&) { return int(QDialog::Rejected); });
        b->click();
    }
    EXPECT_EQ(screen.Text3->text(), QStringLiteral("0"));
    EXPECT_EQ(screen.Text4->text(), QStringLiteral("9999999"));

    // Command3 is used again further down, where it opens the item lookup, so the kind has to
    // change first.
    screen.setKind(TrackingKind::Item);
    w.ui.onDialog([](QObject& d) {
        auto& lookup = dynamic_cast<TrackingLookup&>(d);
        EXPECT_EQ(lookup.windowTitle(), QStringLiteral("Item Number Lookup"));
        // By description Berry Gum is second, but by sort number, 10 against 30, it would be
        // first. Row 1 giving item 502 therefore proves the order.
        lookup.DBList1->setCurrentRow(1); // by description: Berry Gum
        return int(QDialog::Accepted);
    });
    screen.Command8->click();
    EXPECT_EQ(screen.Text7->text(), QStringLiteral("502"));
    EXPECT_EQ(screen.Label9->text(), QStringLiteral("Berry Gum"));
    EXPECT_FALSE(screen.Label9->isHidden());

    // Filled by the handler through a reference, so the row on which the dialog opened can be
    // checked after the click.
    QString reopenedOn;
    w.ui.onDialog([&](QObject& d) {
        auto& lookup = dynamic_cast<TrackingLookup&>(d);
        reopenedOn = lookup.DBList1->currentItem()->text();
        EXPECT_EQ(lookup.Label[2]->text(), QStringLiteral("Sort Number: 10"));
        return int(QDialog::Accepted);
    });
    screen.Command3->click();
    // The dialog opens on the item chosen before and not on the first row, Apple Gum.
    EXPECT_EQ(reopenedOn, QStringLiteral("Berry Gum"));
    // The range box takes the sort number 10, whereas Text7 above got the item number 502 from the
    // same kind of dialog.
    EXPECT_EQ(screen.Text3->text(), QStringLiteral("10"));
}

TEST(TrackingLookups, TheRegisteredNamesAnswerTheTypesTheirOpenersAsk)
{
    Windows windows;
    const common::WindowRegistry& r = windows.registry;
    // Each opener asks by name together with a request type and an answer type, and all three have
    // to fit the registration. The extra brackets keep the comma between the template arguments
    // from splitting the macro's argument.
    EXPECT_TRUE((r.dialog<common::CustomerNumberLookup, std::int32_t>(QStringLiteral("IT_Clookup"))));
    EXPECT_TRUE((r.dialog<common::VendorNumberLookup, std::int32_t>(QStringLiteral("IT_Vlookup"))));
    EXPECT_TRUE((r.dialog<common::ItemSortLookup, common::ItemLookupAnswer>(QStringLiteral("IT_Ilookup"))));
    EXPECT_TRUE((r.dialog<common::MultipleSelectionRequest, common::CodeSet>(
        QString::fromLatin1(common::multipleSelectionWindow))));
    // The menu entry is registered as a handler and not as a dialog, so it is looked up by name
    // alone.
    EXPECT_TRUE(r.handler(QStringLiteral("mnuTrack")));
}

} // namespace
} // namespace kx::reports
