/*
 * Drives the newer and the older data selection screen through their widgets and checks the
 * settings and the report selection they hand back. A test builds its own test world, puts in the
 * rows or files it needs, and then constructs the screen on that world's session, because the list
 * contents are compared as soon as the screen exists. Clicks, typed keys and focus events stand in
 * for the user, and message boxes are read back from the world's recorded messages. Windows opened
 * from the screen are replaced by small stubs registered in a window registry, which has to be
 * passed to the constructor.
 */
#include "common/ui/window_registry.h"
#include "db/db.h"
#include "reports/ui/frmDataSel.h"
#include "reports/ui/frmDataSel_new.h"
#include "support/builders.h"
#include "support/combos.h"
#include "support/test_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kx::reports
{
namespace
{

// Same layout as the date boxes show, month first and with leading zeros: 2 January 2024 reads
// 01/02/2024.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

// Delivers the focus loss directly to the box, so its date check runs although the window is not
// shown and the box never had the focus. sendEvent returns after the handler has run, so text and
// messages can be tested on the next line.
void leave(QLineEdit* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

TEST(NewDataSelection, ReturnedAtOnceItGivesTheAllValuesAndItsOpeningBoxes)
{
    test::TestWorld w;
    frmDataSel_new screen(*w.session);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Data Selection"));
    screen.cmdReturn->click();
    const ReportSelectionSettings s = screen.settings();
    // In the first three filters -1 means all values. It must stay distinct from 0, which is a
    // real choice: the tax test below gets 0 from the entry "00: No Sales Tax".
    EXPECT_EQ((std::vector<int>{s.reportTaxCodeFilter, s.reportField01Filter, s.reportField02Filter,
                                s.reportSelectionMode, s.reportVendorGroup, s.reportExcludeVendorGroup}),
              (std::vector<int>{-1, -1, -1, -2, 0, 0}));
    EXPECT_EQ(QStringList({screen.txtFromDate->text(), screen.txtToDate->text(), screen.txtFromSeq->text(),
                           screen.txtToSeq->text()}),
              (QStringList{"Earliest", today(), "0", "9999999"}));
    const ReportSelection sel = screen.selection();
    EXPECT_EQ(sel.settings, s);
    // The box holds the word "Earliest" rather than a date, and the selection turns that word into
    // 1 January 1900.
    EXPECT_EQ(sel.fromDate, QDate(1900, 1, 1));
    EXPECT_EQ(sel.sortNumbers, (NumberRange{0, 9999999}));
    EXPECT_TRUE(sel.faults.empty());
    EXPECT_FALSE(screen.txtFromSeq->isEnabled());
}

TEST(NewDataSelection, AllRecordsRestoresTheOpeningRangeOfSortNumbersAndClearsTheChoices)
{
    test::TestWorld w;
    frmDataSel_new screen(*w.session);
    // The range boxes and Check1 are disabled until this choice is made.
    screen.optSelect->click();
    EXPECT_TRUE(screen.txtFromSeq->isEnabled());
    EXPECT_TRUE(screen.Check1->isEnabled());
    screen.txtFromSeq->setText(QStringLiteral("12"));
    screen.txtToSeq->setText(QStringLiteral("500"));
    screen.txtFromDate->setText(QStringLiteral("01/01/2024"));
    screen.Check1->setChecked(true);
    // Put in directly instead of through a picker. It has to be non-empty here, or the final check
    // that "All Records" clears it would prove nothing.
    screen.loadPcat = QStringLiteral("{cust_pricing.price_class}=4");
    screen.OptAllRecords->click();
    EXPECT_EQ(QStringList({screen.txtFromDate->text(), screen.txtToDate->text(), screen.txtFromSeq->text(),
                           screen.txtToSeq->text()}),
              (QStringList{"Earliest", today(), "0", "9999999"}));
    EXPECT_FALSE(screen.Check1->isChecked());
    EXPECT_FALSE(screen.Check1->isEnabled());
    EXPECT_TRUE(screen.loadPcat.isEmpty());
}

TEST(NewDataSelection, DateBoxesAreCheckedAsTheFocusLeavesThem)
{
    test::TestWorld w;
    frmDataSel_new screen(*w.session);
    screen.optSelect->click();
    // The word "earliest" is accepted in the starting box in either letter case and stays as
    // typed, but the ending box refuses it, as it refuses an empty text. A valid date is rewritten
    // with leading zeros, so 3/31/2024 becomes 03/31/2024, while a refused text is left in the box
    // for the user to correct.
    const struct {
        bool from;
        const char* typed;
        const char* after; // the box's text afterwards
        const char* message; // empty: none
    } cases[] = {
        {true, "earliest", "earliest", ""},
        {true, "1/2/2024", "01/02/2024", ""},
        {true, "13/45/2024", "13/45/2024", "Starting date entered is not a valid date! Please re-enter"},
        {false, "", "", "Ending date entered is not a valid date! Please re-enter"},
        {false, "Earliest", "Earliest", "Ending date entered is not a valid date! Please re-enter"},
        {false, "3/31/2024", "03/31/2024", ""},
    };
    for (const auto& c : cases) {
        // Without this the messages of earlier cases would still be counted, and the size checks
        // below would fail from the second refused date on.
        w.ui.clear();
        QLineEdit* box = c.from ? screen.txtFromDate : screen.txtToDate;
        box->setText(QString::fromUtf8(c.typed));
        leave(box);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.after)) << c.typed;
        // An empty message is recognised by its terminating zero. The ASSERT in this branch ends
        // the test before messages()[0] could be read from an empty list.
        if (*c.message) {
            ASSERT_EQ(w.ui.messages().size(), 1u) << c.typed;
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Date Entered"));
        } else {
            EXPECT_TRUE(w.ui.messages().empty()) << c.typed;
        }
    }
}

TEST(NewDataSelection, SortNumberBoxesTakeDigitsOnly)
{
    test::TestWorld w;
    frmDataSel_new screen(*w.session);
    screen.optSelect->click();
    // The box opens with "0", which would otherwise take up one of the six places.
    screen.txtFromSeq->clear();
    // Sent key by key so that the box's key handling runs: "a" is dropped, 1 to 6 fill the box,
    // and 7 no longer fits.
    QTest::keyClicks(screen.txtFromSeq, QStringLiteral("12a34567"));
    EXPECT_EQ(screen.txtFromSeq->text(), QStringLiteral("123456")); // six digits at most
    // Backspace has to get through the digit filter as well, or a full box could not be corrected
    // from the keyboard.
    QTest::keyClick(screen.txtFromSeq, Qt::Key_Backspace);
    EXPECT_EQ(screen.txtFromSeq->text(), QStringLiteral("12345"));
}

TEST(NewDataSelection, ExpandedTaxTablesListTheChosenStatesCountiesAndCities)
{
    test::TestWorld w;
    w.session->settings.otpTaxModel = 2;
    db::Database& db = w.main();
    // The list is compared entry by entry below, so rows already in the table would break the
    // comparison.
    db.execute(QStringLiteral("DELETE FROM TaxRates"));
    for (const auto& [code, name] : {std::pair{12, "Ohio"}, {14, "Texas"}})
        db.insert(QStringLiteral("TaxRates"), {{"TaxCode", code}, {"TaxDescription", name}});
    // StateTaxCode ties a county to its state. Lake and Geauga belong to 12 and Travis to 14, so
    // choosing Ohio has to leave Travis out.
    for (const auto& [code, name, state] : {std::tuple{3, "Lake", 12}, {4, "Geauga", 12}, {9, "Travis", 14}})
        db.insert(QStringLiteral("TaxRates_County"), {{"TaxCode", code}, {"TaxDescription", name}, {"StateTaxCode", state}});
    db.insert(QStringLiteral("TaxRates_City"), {{"TaxCode", 21}, {"TaxDescription", "Mentor"}, {"StateTaxCode", 12}});
    db.insert(QStringLiteral("TaxRates_City"), {{"TaxCode", 22}, {"TaxDescription", "Austin"}, {"StateTaxCode", 14}});
    frmDataSel_new screen(*w.session);
    screen.optSelect->click();
    EXPECT_EQ(test::comboTexts(screen.Combo12), (QStringList{"All Tax Codes", "00: No Sales Tax", "12: Ohio", "14: Texas"}));
    screen.Combo12->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user. The
    // test emits it to have the county and city lists refilled for the state.
    emit screen.Combo12->activated(2);
    EXPECT_EQ(test::comboTexts(screen.Combo13), (QStringList{"All Counties", "000: No County", "003: Lake", "004: Geauga"}));
    EXPECT_EQ(test::comboTexts(screen.Combo14), (QStringList{"All Cities", "000: No City", "021: Mentor"}));
    // Position 3 is "004: Geauga". The expected filter is its code 4, not its position.
    screen.Combo13->setCurrentIndex(3);
    EXPECT_TRUE(screen.Combo13->isEnabled());
    screen.cmdReturn->click();
    EXPECT_EQ(screen.settings().reportTaxCodeFilter, 12);
    EXPECT_EQ(screen.settings().reportField01Filter, 4);

    // With "No Sales Tax" there is nothing to narrow by county or city, so both lists go back to
    // their first entry and are disabled. The county filter falls from 4 to -1 and does not keep
    // Geauga.
    screen.Combo12->setCurrentIndex(1);
    emit screen.Combo12->activated(1);
    for (QComboBox* list : {screen.Combo13, screen.Combo14}) {
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_FALSE(list->isEnabled());
    }
    screen.cmdReturn->click();
    EXPECT_EQ(screen.settings().reportTaxCodeFilter, 0);
    EXPECT_EQ(screen.settings().reportField01Filter, -1);
}

TEST(NewDataSelection, EntriesCarryTheirCodesWhateverTheirPlace)
{
    test::TestWorld w;
    db::Database& db = w.main();
    for (const auto& [n, name] : {std::pair{3, "Ann"}, {7, "Bob"}, {9, "Cy"}})
        test::nameSalesperson(db, n, QString::fromLatin1(name));
    db.execute(QStringLiteral("DELETE FROM Price_Classes")); // classes with a gap in place of 1 to 999
    for (const auto& [n, name] : {std::pair{1, "Candy"}, {2, "Cigars"}, {5, "Snacks"}})
        db.insert(QStringLiteral("Price_Classes"), {{"Price_Class", n}, {"Class_Desc", name}});
    db.insert(QStringLiteral("Vendor"), {{"Primary_Vendor", 42}, {"V_Description", "Acme"}});
    frmDataSel_new screen(*w.session);
    EXPECT_EQ(test::comboTexts(screen.Combo4),
              test::salespersonEntries(
                  QStringLiteral("All Salesmen"), QStringLiteral("%1 : %2"),
                  {{3, QStringLiteral("Ann")}, {7, QStringLiteral("Bob")}, {9, QStringLiteral("Cy")}}));
    EXPECT_EQ(test::comboTexts(screen.Combo6),
              (QStringList{"All Price Classes", "001 : Candy", "002 : Cigars", "005 : Snacks", "Multiple Selections"}));
    EXPECT_EQ(test::comboTexts(screen.Combo3), (QStringList{"All Vendors", "Acme : 00042"}));
    screen.optSelect->click();
    screen.Combo4->setCurrentIndex(7);
    // Position 3 is "005 : Snacks", so the range must come out as 5 to 5. Likewise vendor position
    // 1 gives 42. A range built from list positions would fail here.
    screen.Combo6->setCurrentIndex(3);
    screen.Combo3->setCurrentIndex(1);
    ReportSelection sel = screen.selection();
    EXPECT_EQ(sel.salesmen, (NumberRange{7, 7}));
    EXPECT_EQ(sel.classes, (NumberRange{5, 5}));
    EXPECT_EQ(sel.vendors, (NumberRange{42, 42}));
    EXPECT_FALSE(sel.multipleClasses);
    // The last entry names no single class. The range opens to 1 to 999, and multipleClasses is
    // what tells the caller that the choice is kept elsewhere.
    screen.Combo6->setCurrentIndex(4);
    sel = screen.selection();
    EXPECT_TRUE(sel.multipleClasses);
    EXPECT_EQ(sel.classes, (NumberRange{1, 999}));
}

TEST(NewDataSelection, MultipleSelectionsOpenThroughTheRegistryAndACancelLeavesTheList)
{
    test::TestWorld w;
    {
        frmDataSel_new screen(*w.session);
        screen.optSelect->click();
        EXPECT_FALSE(screen.Command1->isEnabled()); // no multiple-selection window yet
        EXPECT_FALSE(screen.mnuScat->isEnabled());
    }
    // Declared ahead of the screen that receives its address, so it is destroyed after that
    // screen.
    common::WindowRegistry registry;
    // The stub captures this by reference and reads it on each call, so one registration can play
    // a cancel first and a confirmed choice later.
    bool confirm = false;
    std::optional<common::MultipleKind> kind;
    registry.addDialog<common::MultipleSelectionRequest, common::CodeSet>(
        QStringLiteral("frmSelect_MULTIPLE"),
        [&](QWidget*, Session&, const common::MultipleSelectionRequest& request) -> std::optional<common::CodeSet> {
            kind = request.kind;
            if (!confirm) return std::nullopt;
            return common::CodeSet{4};
        });
    frmDataSel_new screen(*w.session, nullptr, &registry);
    screen.optSelect->click();
    ASSERT_TRUE(screen.Command1->isEnabled());
    screen.Command1->click();
    EXPECT_EQ(kind, common::MultipleKind::Categories);
    // The stub returned nullopt, which counts as a cancel, so the list stays on its first entry.
    EXPECT_EQ(screen.Combo5->currentIndex(), 0);
    confirm = true;
    screen.Command1->click();
    EXPECT_EQ(screen.Combo5->currentText(), QStringLiteral("Multiple Selections"));
    const ReportSelection sel = screen.selection();
    EXPECT_TRUE(sel.multipleCategories);
    // The array is indexed by the chosen code, whatever its name suggests: the stub's set {4}
    // marks element 4 and leaves element 3 at zero.
    EXPECT_NE(sel.flags.selectedMonths[4], 0);
    EXPECT_EQ(sel.flags.selectedMonths[3], 0);
    screen.Command3->click();
    EXPECT_EQ(kind, common::MultipleKind::TaxLevels);
    screen.cmdReturn->click();
    // The mode is -3 after the confirmed tax level choice, where an untouched screen gives -2.
    EXPECT_EQ(screen.settings().reportSelectionMode, -3);
    // "All Records" clears the flags.
    screen.OptAllRecords->click();
    EXPECT_EQ(screen.selectionFlags.selectedMonths[4], 0);
}

TEST(NewDataSelection, StatesComeFromTheStatesFile)
{
    test::TestWorld w;
    // Fields are split at commas, with quotes holding a comma inside one field, and are cut to two
    // characters. "New York" therefore becomes "Ne", "PA, Penn" becomes "PA", and "N" stays as it
    // is.
    w.touch(QStringLiteral("States.TXT"), QStringLiteral("NY,New York\r\n\"PA, Penn\",N\r\n"));
    frmDataSel_new screen(*w.session);
    EXPECT_EQ(test::comboTexts(screen.Combo1), (QStringList{"All", "NY", "Ne", "PA", "N"}));
}


TEST(OldDataSelection, OpensWithEveryRangeAndAllRecords)
{
    test::TestWorld w;
    frmDataSel screen(*w.session);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Data Selection"));
    // From and to alternate in the same order as the boxes in the loop below, so the two lists
    // must be changed together. Unlike the newer screen, this one opens with a real starting date.
    const QStringList opening{"0", "999999", "0", "99", "1", "12", "1", "999", "0", "999999", "0", "9999999",
                              "01/01/1900", today()};
    QStringList shown;
    for (QLineEdit* box : {screen.txtFromCust, screen.txtToCust, screen.txtFromSales, screen.txtToSales,
                           screen.txtFromCat, screen.txtToCat, screen.txtFromClass, screen.txtToClass,
                           screen.txtFromVend, screen.txtToVend, screen.txtFromSeq, screen.txtToSeq,
                           screen.txtFromDate, screen.txtToDate}) {
        shown << box->text();
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    EXPECT_EQ(shown, opening);
    EXPECT_EQ(screen.Combo2->count(), 101);
    EXPECT_EQ(screen.Combo2->itemText(100), QStringLiteral("99"));
    EXPECT_TRUE(screen.Check2->isHidden());
    EXPECT_FALSE(screen.cmdCust->isEnabled()); // no picker registered
    const ReportSelection sel = screen.selection();
    EXPECT_EQ(sel.customers, (NumberRange{0, 999999}));
    EXPECT_EQ(sel.sortNumbers, (NumberRange{0, 9999999}));
    EXPECT_EQ(sel.toDate, QDate::currentDate());
    EXPECT_EQ(sel.state, QStringLiteral("All"));

    // A box the report screen switches off stays disabled in both modes.
    screen.txtFromSeq->setProperty("Tag", QStringLiteral("OFF"));
    // The tag was set after the screen was built, so it takes effect only if the screen reads it
    // while switching modes.
    screen.optSelect->click();
    EXPECT_FALSE(screen.txtFromSeq->isEnabled());
    EXPECT_TRUE(screen.txtToSeq->isEnabled());
    EXPECT_TRUE(screen.Check1->isEnabled());
}

TEST(OldDataSelection, LookupCustomerFillsBothBoxesThroughTheRegistry)
{
    test::TestWorld w;
    common::WindowRegistry registry;
    // The stub gives its result back by writing into the boxes of its parent, which it finds by
    // object name. Renaming those boxes would make findChild return null here.
    registry.add(QStringLiteral("CustSel"), [](QWidget* parent, Session&) {
        for (const char* box : {"txtFromCust", "txtToCust"})
            parent->findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QStringLiteral("1234"));
        return common::AfterWindow::Nothing;
    });
    frmDataSel screen(*w.session, nullptr, &registry);
    // Only "CustSel" is registered, so the vendor button stays disabled: a lookup button depends
    // on its own window being in the registry.
    EXPECT_FALSE(screen.cmdVend->isEnabled());
    ASSERT_TRUE(screen.cmdCust->isEnabled());
    screen.cmdCust->click();
    // The lookup click has also moved the screen from all records to a selection, otherwise the
    // filled boxes would be disabled.
    EXPECT_TRUE(screen.optSelect->isChecked());
    EXPECT_TRUE(screen.txtFromCust->isEnabled());
    EXPECT_EQ(screen.selection().customers, (NumberRange{1234, 1234}));
}

TEST(OldDataSelection, NumberBoxesTakeTypedDigitsAndPastedTextIsNamedWhenUsed)
{
    test::TestWorld w;
    frmDataSel screen(*w.session);
    int beeps = 0;
    screen.beep = [&] { ++beeps; };
    screen.optSelect->click();
    screen.txtFromSales->clear();
    // The two digits are taken silently and the refused "a" beeps once.
    QTest::keyClicks(screen.txtFromSales, QStringLiteral("12a"));
    EXPECT_EQ(screen.txtFromSales->text(), QStringLiteral("12"));
    EXPECT_EQ(beeps, 1);
    QTest::keyClick(screen.txtFromSales, Qt::Key_Backspace);
    EXPECT_EQ(screen.txtFromSales->text(), QStringLiteral("1"));

    // insert replaces the selected text, so the opening "0" does not end up in front of the pasted
    // one. It also bypasses the key filter, which is how non-digits get in.
    screen.txtFromCust->selectAll();
    screen.txtFromCust->insert(QStringLiteral("5 or 1=1")); // as a paste puts it, cut to seven characters
    EXPECT_EQ(screen.txtFromCust->text(), QStringLiteral("5 or 1="));
    const ReportSelection sel = screen.selection();
    ASSERT_EQ(sel.faults.size(), 1u);
    EXPECT_EQ(sel.faults[0].caption, QStringLiteral("From Customer"));
    // Text that is no whole number never reaches the range. The lower end falls back to 0 and the
    // fault carries the caption of the box.
    EXPECT_EQ(sel.customers.from, 0);
    EXPECT_EQ(faultMessage(sel).value_or(QString()),
              QStringLiteral("From Customer needs a whole number: \"5 or 1=\" is not one."));
}

TEST(OldDataSelection, DatesAndStates)
{
    test::TestWorld w;
    // The name differs in letter case from the one the newer screen's test uses, and both screens
    // are expected to find their file.
    w.touch(QStringLiteral("states.txt"), QStringLiteral("NY,New York\r\nT\r\n"));
    frmDataSel screen(*w.session);
    EXPECT_EQ(test::comboTexts(screen.Combo1), (QStringList{"All", "NY", "Ne", "T"}));
    screen.optSelect->click();
    screen.txtToDate->setText(QStringLiteral("13/45/2024"));
    leave(screen.txtToDate);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Ending date entered is not a valid date! Please re-enter"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Date Entered"));
    screen.txtFromDate->setText(QStringLiteral("1/2/2024"));
    leave(screen.txtFromDate);
    EXPECT_EQ(screen.txtFromDate->text(), QStringLiteral("01/02/2024"));
    // Still the one message from the ending date, since the list was not cleared: the valid
    // starting date added none.
    EXPECT_EQ(w.ui.messages().size(), 1u);
    screen.OptAllRecords->click();
    EXPECT_EQ(screen.txtFromDate->text(), QStringLiteral("01/01/1900"));
    EXPECT_EQ(screen.txtToDate->text(), today());
}

TEST(OldDataSelection, TheVendorPickRunsWithoutShowingTheScreen)
{
    test::TestWorld w;
    common::WindowRegistry registry;
    // Starts as true so that the final check also proves that the picker ran and set it.
    bool shown = true;
    registry.add(QStringLiteral("VendSel"), [&](QWidget* parent, Session&) {
        shown = parent->isVisible();
        parent->findChild<QLineEdit*>(QStringLiteral("txtFromVend"))->setText(QStringLiteral("77"));
        return common::AfterWindow::Nothing;
    });
    // Only the owner of the call. The picker's parent is the selection screen itself, which holds
    // txtFromVend and is never made visible, and pickVendor returns what was written there.
    QWidget crossReference;
    EXPECT_EQ(frmDataSel::pickVendor(*w.session, &crossReference, &registry), QStringLiteral("77"));
    EXPECT_FALSE(shown);
}

} // namespace
} // namespace kx::reports
