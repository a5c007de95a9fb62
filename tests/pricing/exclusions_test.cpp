/*
 * Exercises sales exclusions by state, ZIP code, vendor and price class, first through the
 * functions that keep the rows, then through the windows that edit them. SaleWorld joins the two
 * ends: a test writes rows to its database, and refusal() asks the order screen's check what those
 * rows now do to a sale. Item 200, class 8, vendor 41 and customer 77 are the shared keys, so a
 * row filed under another number would not bar the sale being tested. The window tests set a
 * dialog handler before they trigger the menu entry or button, and the handler plays the user
 * while the window is open.
 */
#include "customers/ui/CustMain.h"
#include "items/ui/InvMaint.h"
#include "orders/item_entry.h"
#include "orders/order_context.h"
#include "pricing/exclusions.h"
#include "pricing/ui/classification_windows.h"
#include "pricing/ui/exclusion_windows.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

namespace kx::pricing
{
namespace
{

// One item of class 8 from vendor 41, and what the order screen's sale check says of it for a
// customer of a state and ZIP code on an invoice date.
struct SaleWorld {
    test::TestWorld w;
    SaleWorld()
    {
        test::addItem(w.main(), 200, QStringLiteral("CHIPS"),
                      {{QStringLiteral("Price_Class"), 8},
                       {QStringLiteral("Primary_Vendor"), 41},
                       {QStringLiteral("Sales_Category"), 2}});
    }
    db::Database& db() { return w.main(); }
    // Gives the refusal text, or an empty string when the sale is allowed. The default invoice
    // date is the same day the class tests use as effective date, so a class row dated 12/17/2026
    // already bars a call that names no date.
    QString refusal(const QString& state, const QString& zip = {}, QDate invoiceDate = QDate(2026, 12, 17))
    {
        orders::OrderContext context;
        context.order.currentCustomer = 77;
        context.order.invoiceDate = invoiceDate;
        // The customer row is built by hand, so state and ZIP vary per call without a customer on
        // file. The number 77 must match the one the vendor exclusions are stored under.
        context.customerContext.row = db::Row{{QStringLiteral("C_Number"), 77},
                                              {QStringLiteral("C_State"), state},
                                              {QStringLiteral("C_Zip"), zip},
                                              {QStringLiteral("Category_Exclusion"), QString()}};
        orders::LineDraft draft;
        // The result is dereferenced below without a check, which holds because the constructor
        // has put item 200 on file.
        const auto item = orders::SaleItems(db()).byNumber(200);
        return orders::saleRefusal(db(), *item, context, false, draft).value_or(QString());
    }
};

TEST(Exclusions, TheStateListHas51StatesInTheOrderOfTheirNames)
{
    const QStringList& states = stateEntries();
    // Asserted rather than expected, since front() and back() below need a list that is not empty.
    ASSERT_EQ(states.size(), 51);
    EXPECT_EQ(selectStateEntry(), QStringLiteral("Select a State"));
    EXPECT_EQ(states.front(), QStringLiteral("ALABAMA: AL"));
    EXPECT_EQ(states.back(), QStringLiteral("WYOMING: WY"));
    // A missing entry gives -1, and value() then returns an empty string for index -2 instead of
    // reading out of range, so the test fails cleanly.
    const int dc = static_cast<int>(states.indexOf(QStringLiteral("DISTRICT OF COLUMBIA: DC")));
    EXPECT_EQ(states.value(dc - 1), QStringLiteral("DELAWARE: DE"));
    EXPECT_EQ(states.value(dc + 1), QStringLiteral("FLORIDA: FL"));
    // Codes follow the order of the names, not their own: Arizona precedes Arkansas, so AZ stands
    // before AR.
    QStringList codes;
    for (const QString& s : states)
        codes << stateCode(s);
    EXPECT_EQ(codes.join(QLatin1Char(',')),
              QStringLiteral("AL,AK,AZ,AR,CA,CO,CT,DE,DC,FL,GA,HI,ID,IL,IN,IA,KS,KY,LA,ME,MD,MA,MI,MN,MS,MO,"
                             "MT,NE,NV,NH,NJ,NM,NY,NC,ND,OH,OK,OR,PA,RI,SC,SD,TN,TX,UT,VT,VA,WA,WV,WI,WY"));
    QStringList sorted = states;
    sorted.sort();
    EXPECT_EQ(sorted, states);
}

TEST(Exclusions, AnItemStateOnFileIsRefusedFirstThenASecondOnlyState)
{
    SaleWorld x;
    EXPECT_EQ(addItemState(x.db(), 200, QStringLiteral("NY"), true), AddItemState::Added);
    // The state on file is said even when "This State Only" is checked.
    EXPECT_EQ(addItemState(x.db(), 200, QStringLiteral("NY"), true), AddItemState::StateOnFile);
    EXPECT_EQ(addItemState(x.db(), 200, QStringLiteral("NY"), false), AddItemState::StateOnFile);
    // NJ itself is not on file. It is refused because NY already holds the item's single
    // only-state place.
    EXPECT_EQ(addItemState(x.db(), 200, QStringLiteral("NJ"), true), AddItemState::OnlyStateOnFile);
    // Beside an only-state, a barred state is taken (it adds nothing).
    EXPECT_EQ(addItemState(x.db(), 200, QStringLiteral("CT"), false), AddItemState::Added);
    // Rows come back by state, so CT leads although NY was added first.
    const auto rows = itemStateRows(x.db(), 200);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].state, QStringLiteral("CT"));
    EXPECT_FALSE(rows[0].thisStateOnly);
    EXPECT_EQ(rows[1].state, QStringLiteral("NY"));
    EXPECT_TRUE(rows[1].thisStateOnly);
    // Reads the raw column because itemStateRows shows the flag as a bool. A checked flag is
    // stored as -1, not 1, which matters to any SQL that compares it with a number.
    EXPECT_EQ(
        x.db()
            .scalar(QStringLiteral("SELECT ThisStateOnly FROM Inventory_ExcludeState WHERE C_State = 'NY'"))
            .toInt(),
        -1);
    deleteItemState(x.db(), 200, QStringLiteral("CT"));
    EXPECT_EQ(itemStateRows(x.db(), 200).size(), 1u);
}

TEST(Exclusions, ZipVendorAndClassDuplicatesAreRefusedAndDeletionsTakeOneRow)
{
    SaleWorld x;
    // Blanks around the code are dropped before it is stored, which is why the plain 12345 on the
    // next line counts as a duplicate.
    EXPECT_TRUE(addItemZip(x.db(), 200, QStringLiteral(" 12345 ")));
    EXPECT_FALSE(addItemZip(x.db(), 200, QStringLiteral("12345")));
    // Duplicates are judged on the whole code: 1234 is the beginning of 12345 and is still
    // accepted.
    EXPECT_TRUE(addItemZip(x.db(), 200, QStringLiteral("1234")));
    EXPECT_EQ(itemZipRows(x.db(), 200), (QStringList{QStringLiteral("1234"), QStringLiteral("12345")}));
    deleteItemZip(x.db(), 200, QStringLiteral("1234"));
    EXPECT_EQ(itemZipRows(x.db(), 200), QStringList{QStringLiteral("12345")});

    x.db().execute(QStringLiteral("INSERT INTO Vendor (Primary_Vendor, V_Description) VALUES "
                                  "(41, 'SNACKS INC '), (12, 'ACME')"));
    EXPECT_TRUE(addVendorExclusion(x.db(), 77, 41));
    EXPECT_FALSE(addVendorExclusion(x.db(), 77, 41));
    EXPECT_TRUE(addVendorExclusion(x.db(), 77, 99)); // a vendor no longer on file still shows, unnamed
    const auto vendors = vendorExclusionRows(x.db(), 77);
    ASSERT_EQ(vendors.size(), 2u);
    // The unnamed vendor 99 comes ahead of 41, although 41 is the lower number and was added
    // first.
    EXPECT_EQ(vendors[0].vendor, 99);
    EXPECT_EQ(vendors[0].name, QString());
    EXPECT_EQ(vendors[1].name.trimmed(), QStringLiteral("SNACKS INC"));
    const auto choices = vendorChoices(x.db());
    ASSERT_EQ(choices.size(), 2u);
    // Choices are ordered by name, so ACME leads though it was inserted second. The blank stored
    // after SNACKS INC does not reach the text of its entry.
    EXPECT_EQ(choices[0].text, QStringLiteral("ACME: 12"));
    EXPECT_EQ(choices[1].text, QStringLiteral("SNACKS INC: 41"));
    deleteVendorExclusion(x.db(), 77, 99);
    EXPECT_EQ(vendorExclusionRows(x.db(), 77).size(), 1u);

    EXPECT_TRUE(addClassState(x.db(), 8, QStringLiteral("NY")));
    EXPECT_FALSE(addClassState(x.db(), 8, QStringLiteral("NY")));
    // The same state under another class is no duplicate, because class and state together
    // identify a row. The last check of this test relies on this row to show that deleting from
    // class 8 leaves class 9 alone.
    EXPECT_TRUE(addClassState(x.db(), 9, QStringLiteral("NY")));
    const auto classRows = classStateRows(x.db(), 8);
    ASSERT_EQ(classRows.size(), 1u);
    EXPECT_FALSE(classRows[0].startDate.has_value());
    // Text that is no date throws instead of clearing or guessing the date.
    EXPECT_THROW(setClassStartDate(x.db(), 8, QStringLiteral("NY"), QStringLiteral("soon")), Error);
    setClassStartDate(x.db(), 8, QStringLiteral("NY"), QStringLiteral("12/17/2026"));
    EXPECT_EQ(classStateRows(x.db(), 8)[0].startDate, QDate(2026, 12, 17));
    deleteClassState(x.db(), 8, QStringLiteral("NY"));
    EXPECT_TRUE(classStateRows(x.db(), 8).empty());
    EXPECT_EQ(classStateRows(x.db(), 9).size(), 1u);
}

TEST(Exclusions, RowsWrittenHereBarTheSaleAsTheOrderScreenChecksIt)
{
    // One world serves the four kinds of exclusion in turn. Each of the first three stages deletes
    // its rows before the next begins, otherwise a leftover row could produce the refusal or hide
    // a missing one.
    SaleWorld x;
    const QString onlyNy = QStringLiteral("Sales of this item are only allowed in state: NY");
    ASSERT_EQ(addItemState(x.db(), 200, QStringLiteral("NY"), true), AddItemState::Added);
    EXPECT_EQ(x.refusal(QStringLiteral("NY")), QString());
    // A customer with an empty or blank state is not refused, even where the item may be sold in
    // one state only.
    EXPECT_EQ(x.refusal(QString()), QString());
    EXPECT_EQ(x.refusal(QStringLiteral("  ")), QString());
    EXPECT_EQ(x.refusal(QStringLiteral("NJ")), onlyNy);
    deleteItemState(x.db(), 200, QStringLiteral("NY"));
    addItemState(x.db(), 200, QStringLiteral("NJ"), false);
    EXPECT_EQ(x.refusal(QStringLiteral("NJ")),
              QStringLiteral("Sales of this item are not allowed in state: NJ"));
    EXPECT_EQ(x.refusal(QStringLiteral("NY")), QString());
    deleteItemState(x.db(), 200, QStringLiteral("NJ"));

    addItemZip(x.db(), 200, QStringLiteral("12345"));
    addItemZip(x.db(), 200, QStringLiteral("1234"));
    // Pairs a customer ZIP with the stored code the refusal must name, null meaning the sale goes
    // through. With 12345 and 1234 on file, 12345-6789 is barred by 12345, yet 1234-5 passes. A
    // stored code is therefore not matched as a mere prefix, nor against the part before the
    // hyphen: the first five characters of 1234-5 are "1234-", which equals neither row.
    const struct {
        const char* zip;
        const char* refusal;
    } zips[] = {{"12345", "12345"}, {"12345-6789", "12345"}, {"1234", "1234"},
                {"12346", nullptr}, {"1234-5", nullptr},     {"", nullptr}};
    // NY is harmless as the state here, since the state rows were deleted above.
    for (const auto& z : zips)
        EXPECT_EQ(x.refusal(QStringLiteral("NY"), QString::fromLatin1(z.zip)),
                  z.refusal ? QStringLiteral("Sales of this item are not allowed in zip code: ") +
                                  QString::fromLatin1(z.refusal)
                            : QString())
            << z.zip;
    deleteItemZip(x.db(), 200, QStringLiteral("12345"));
    deleteItemZip(x.db(), 200, QStringLiteral("1234"));

    addVendorExclusion(x.db(), 77, 41);
    // The vendor bar depends on customer and vendor alone, so it applies even with no state or ZIP
    // code.
    EXPECT_EQ(x.refusal(QString()),
              QStringLiteral("Sales of items from vendor 41 not authorized for this customer."));
    deleteVendorExclusion(x.db(), 77, 41);

    // A class row bars nothing until it has a date, then from that invoice date on.
    const QString classBar =
        QStringLiteral("Sales of items in this price class are not allowed in state: NY");
    addClassState(x.db(), 8, QStringLiteral("NY"));
    EXPECT_EQ(x.refusal(QStringLiteral("NY")), QString());
    setClassStartDate(x.db(), 8, QStringLiteral("NY"), QStringLiteral("12/17/2026"));
    // The effective date is inclusive: the 16th passes and the 17th is barred. The January 2027
    // case needs a true date comparison, because as text 01/04/2027 would sort before 12/17/2026
    // and the sale would pass.
    EXPECT_EQ(x.refusal(QStringLiteral("NY"), {}, QDate(2026, 12, 16)), QString());
    EXPECT_EQ(x.refusal(QStringLiteral("NY"), {}, QDate(2026, 12, 17)), classBar);
    EXPECT_EQ(x.refusal(QStringLiteral("NY"), {}, QDate(2027, 1, 4)), classBar);
    EXPECT_EQ(x.refusal(QStringLiteral("NJ")), QString());
    EXPECT_EQ(x.refusal(QString()), QString());
}

// Flattens the grid to one string per row, cells joined by a bar, so a whole grid compares in one
// check. item() returns null for a cell that was never given an item, so the windows must fill
// even blank cells; an undated class row then reads "NY|".
QStringList gridText(QTableWidget* grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->item(r, c)->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The text must match an entry exactly. An unknown entry gives index -1, which leaves the list
// with nothing selected.
void choose(QComboBox* list, const char* entry)
{
    list->setCurrentIndex(list->findText(QString::fromLatin1(entry)));
}

// Deletes as a user would, by selecting the row and pressing Delete, so the window's own key
// handling is what removes the record.
void deleteSelected(QTableWidget* grid, int row)
{
    grid->selectRow(row);
    QTest::keyClick(grid, Qt::Key_Delete);
}

// The item screen opens its exclusion windows for the item it shows, through the registry.
template <typename Window>
void openFromItemScreen(SaleWorld& x, const char* entry, const std::function<void(Window&)>& use)
{
    // Declared before the screen so that it is destroyed after it, as the screen is handed a
    // pointer to it.
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    items::InvMaint screen(*x.w.session, &registry);
    ASSERT_TRUE(screen.showItem(200));
    auto* action = screen.findChild<QAction*>(QString::fromLatin1(entry));
    // A failed assertion returns from this helper only; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(action && action->isEnabled()) << entry;
    // The checks in use run only inside the dialog handler. Without this flag a menu entry that
    // opened nothing would let the test pass unchecked.
    bool opened = false;
    x.w.ui.onDialog([&](QObject& d) {
        auto* window = qobject_cast<Window*>(&d);
        // EXPECT and not ASSERT, because the handler returns an int and ASSERT expands to a plain
        // return.
        EXPECT_TRUE(window);
        if (window) use(*window);
        opened = true;
        return 0;
    });
    action->trigger();
    EXPECT_TRUE(opened);
}

TEST(ExclusionWindows, TheItemStateScreenAddsFromTheListAndRefusesWhatConfirmStateFinds)
{
    SaleWorld x;
    openFromItemScreen<itemExclusions_State>(x, "mnuExclState", [&](itemExclusions_State& s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Item Exclusions - STATE  200  CHIPS"));
        // The 51 states plus the "Select a State" prompt in front of them.
        ASSERT_EQ(s.Combo1->count(), 52);
        EXPECT_EQ(s.Combo1->currentText(), QStringLiteral("Select a State"));
        EXPECT_FALSE(s.Check1->isChecked());
        s.Command2->click(); // nothing chosen: nothing added
        EXPECT_EQ(s.DBGrid1->rowCount(), 0);

        choose(s.Combo1, "NEW YORK: NY");
        s.Check1->setChecked(true);
        s.Command2->click();
        s.Command2->click();
        choose(s.Combo1, "NEW JERSEY: NJ");
        s.Command2->click();
        // Counts the second NY click and the NJ click with the box still checked. It also shows
        // that the click with no state chosen gave no message.
        ASSERT_EQ(x.w.ui.messages().size(), 2u);
        EXPECT_EQ(x.w.ui.messages()[0].text, QStringLiteral("State already entered for this item"));
        EXPECT_EQ(x.w.ui.messages()[0].title, QStringLiteral("Existing State Entry"));
        EXPECT_EQ(x.w.ui.messages()[1].text,
                  QStringLiteral("Only one state can be designated 'This State Only'"));
        EXPECT_EQ(x.w.ui.messages()[1].title, QStringLiteral("Existing 'This State Only' Entry"));
        // NJ is still chosen in the list, so clearing the box is enough to have it accepted as a
        // barred state.
        s.Check1->setChecked(false);
        s.Command2->click();
        EXPECT_EQ(gridText(s.DBGrid1), (QStringList{QStringLiteral("NJ|No"), QStringLiteral("NY|Yes")}));
        test::saveShot(s, QStringLiteral("itemExclusions_State"));
        deleteSelected(s.DBGrid1, 0);
        EXPECT_EQ(gridText(s.DBGrid1), QStringList{QStringLiteral("NY|Yes")});
    });
    // The NJ row was deleted in the window, so this refusal comes from the NY only-state row.
    EXPECT_EQ(x.refusal(QStringLiteral("NJ")),
              QStringLiteral("Sales of this item are only allowed in state: NY"));
}

TEST(ExclusionWindows, TheZipScreenAsksBeforeANonNumericCodeAndRefusesADuplicate)
{
    SaleWorld x;
    openFromItemScreen<itemExclusions_Zip>(x, "mnuExclZip", [&](itemExclusions_Zip& s) {
        EXPECT_EQ(s.Text1->maxLength(), 5);
        // Answers are set before the click, because the question is asked and answered while the
        // click is being handled.
        x.w.ui.answer(Answer::No); // an empty entry is not numeric
        s.Command2->click();
        ASSERT_EQ(x.w.ui.messages().size(), 1u);
        EXPECT_EQ(x.w.ui.messages()[0].text, QStringLiteral("Non-numeric zip code. Is this correct ?"));
        EXPECT_EQ(x.w.ui.messages()[0].title, QStringLiteral("Verify Zip Code"));
        EXPECT_EQ(s.DBGrid1->rowCount(), 0);

        QTest::keyClicks(s.Text1, QStringLiteral("123456"));
        EXPECT_EQ(s.Text1->text(), QStringLiteral("12345"));
        s.Command2->click();
        // The code is numeric, so no question comes first and the duplicate message is the latest
        // one.
        s.Command2->click(); // the box keeps its text: the same code again
        EXPECT_EQ(x.w.ui.messages().back().text, QStringLiteral("Zip Code already entered for this item"));
        EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("Existing Zip Code Entry"));
        s.Text1->clear();
        QTest::keyClicks(s.Text1, QStringLiteral("K1A"));
        x.w.ui.answer(Answer::Yes);
        s.Command2->click();
        EXPECT_EQ(gridText(s.DBGrid1), (QStringList{QStringLiteral("12345"), QStringLiteral("K1A")}));
    });
    EXPECT_EQ(x.refusal(QStringLiteral("NY"), QStringLiteral("12345-6789")),
              QStringLiteral("Sales of this item are not allowed in zip code: 12345"));
}

TEST(ExclusionWindows, TheVendorScreenAddsTheHighlightedVendorOfTheCustomerShown)
{
    SaleWorld x;
    x.db().execute(QStringLiteral("INSERT INTO Vendor (Primary_Vendor, V_Description) VALUES "
                                  "(41, 'SNACKS INC'), (12, 'ACME')"));
    // The customer must be on file before the screen is built, since the screen shows 77 right
    // after construction with no search.
    test::addCustomer(x.db(), 77, QStringLiteral("CORNER MARKET"));
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    customers::CustMain screen(*x.w.session, &registry);
    ASSERT_EQ(screen.currentCustomer(), 77);
    ASSERT_TRUE(screen.Command3->isEnabled());
    bool opened = false;
    x.w.ui.onDialog([&](QObject& d) {
        auto* s = qobject_cast<vendor_exclusions*>(&d);
        EXPECT_TRUE(s);
        if (!s) return 0;
        opened = true;
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Vendor Exclusions  77  CORNER MARKET"));
        EXPECT_EQ(s->DBList1->currentItem()->text(), QStringLiteral("ACME: 12"));
        // Row 1 is SNACKS INC: 41, as the list is ordered by name and opens with ACME highlighted.
        s->DBList1->setCurrentRow(1);
        s->Command2->click();
        s->Command2->click();
        EXPECT_EQ(x.w.ui.messages().back().text, QStringLiteral("Vendor already entered for this customer"));
        EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("Existing Vendor Entry"));
        EXPECT_EQ(gridText(s->DBGrid1), QStringList{QStringLiteral("41|SNACKS INC")});
        return 0;
    });
    screen.Command3->click();
    EXPECT_TRUE(opened);
    // The window stored its row under the customer shown, 77, the same number refusal() sells to.
    EXPECT_EQ(x.refusal(QString()),
              QStringLiteral("Sales of items from vendor 41 not authorized for this customer."));

    // Without a customer the screen opens and adds nothing.
    vendor_exclusions none(*x.w.session, {});
    EXPECT_FALSE(none.Command2->isEnabled());
}

TEST(ExclusionWindows, ThePriceClassScreenOpensForTheSelectedClassAndTakesTheEffectiveDate)
{
    SaleWorld x;
    PriceClass classes(*x.w.session);
    ASSERT_TRUE(classes.mnuExclude->isEnabled());
    classes.mnuExclude->trigger();
    ASSERT_EQ(x.w.ui.messages().size(), 1u);
    EXPECT_EQ(x.w.ui.messages()[0].text, QStringLiteral("Please select a Price Class"));
    EXPECT_EQ(x.w.ui.messages()[0].title, QStringLiteral("No Selection"));
    x.w.ui.clear();

    // Rows count from zero, so row 7 is class 8, as the label below confirms. It is the class of
    // SaleWorld's item, which lets refusal() see what this window writes.
    classes.DBGrid1->selectRow(7);
    bool opened = false;
    x.w.ui.onDialog([&](QObject& d) {
        auto* s = qobject_cast<PriceClassExclusions_State*>(&d);
        EXPECT_TRUE(s);
        if (!s) return 0;
        opened = true;
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Price Class Exclusions - STATE"));
        EXPECT_EQ(s->Label2->text(), QStringLiteral("PRICE CLASS  8 : UNASSIGNED"));
        EXPECT_EQ(s->Combo1->currentIndex(), 0);
        choose(s->Combo1, "NEW YORK: NY");
        s->Command2->click();
        s->Command2->click();
        EXPECT_EQ(x.w.ui.messages().back().text,
                  QStringLiteral("State already entered for this price class"));
        EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("Existing State Entry"));
        EXPECT_EQ(gridText(s->DBGrid1), QStringList{QStringLiteral("NY|")});
        EXPECT_EQ(x.refusal(QStringLiteral("NY")), QString()); // no date yet: bars nothing
        // The state cell is read-only; to change a state, the row is deleted and added again. Only
        // the date beside it is typed into.
        EXPECT_FALSE(s->DBGrid1->item(0, 0)->flags() & Qt::ItemIsEditable);
        // Setting a cell's text raises the grid's change signal just as a finished edit does, so
        // the window checks and saves the date without an editor being opened.
        s->DBGrid1->item(0, 1)->setText(QStringLiteral("someday"));
        EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("Error: 3421"));
        s->DBGrid1->item(0, 1)->setText(QStringLiteral("12/17/2026"));
        EXPECT_EQ(gridText(s->DBGrid1), QStringList{QStringLiteral("NY|12/17/2026")});
        test::saveShot(*s, QStringLiteral("PriceClassExclusions_State"));
        return 0;
    });
    classes.mnuExclude->trigger();
    EXPECT_TRUE(opened);
    // The rows outlive the window. The default invoice date equals the effective date typed above,
    // so this sale is barred while the day before still passes.
    EXPECT_EQ(x.refusal(QStringLiteral("NY")),
              QStringLiteral("Sales of items in this price class are not allowed in state: NY"));
    EXPECT_EQ(x.refusal(QStringLiteral("NY"), {}, QDate(2026, 12, 16)), QString());
}

} // namespace
} // namespace kx::pricing
