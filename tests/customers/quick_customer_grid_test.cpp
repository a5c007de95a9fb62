/*
 * Tests the quick customer grid at two levels: first the model on its own, then the window that
 * shows it. A test builds a GridWorld, loads customers with a view and a sort, and edits or reads
 * cells found by their column caption. The results are compared with the Customer record and with
 * the messages collected by the test UI. Row numbers depend on the sort in force, so the load has
 * to come before a row is picked. The window tests work the real controls and read the order back
 * through data1.
 */
#include "customer_fixture.h"
#include "customers/quick_customer_grid.h"
#include "customers/ui/Q_CustMaint.h"
#include <QTest>
#include <QLineEdit>
#include <QApplication>

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableView>

namespace kx
{
namespace
{

using customers::CustomerView;
using customers::QuickCustomerModel;

// Sorting these customers by name or by route gives 2, 3, 1 and sorting by salesman gives 3, 1, 2.
// Neither is the order of insertion, so an ignored sort shows up. Changing a row here changes the
// lists expected in the view, sort and window tests.
struct GridWorld : test::TestWorld {
    GridWorld()
    {
        // County 17 and city 501 both belong to state 5, the code given to the customers below.
        // Code 17 exists as a county but not as a city, so typing it in the city column shows that
        // the two tables are looked up separately.
        main().insert(QStringLiteral("TaxRates_County"),
                      {{QStringLiteral("StateTaxCode"), 5}, {QStringLiteral("TaxCode"), 17}});
        main().insert(QStringLiteral("TaxRates_City"),
                      {{QStringLiteral("StateTaxCode"), 5}, {QStringLiteral("TaxCode"), 501}});
        const struct {
            long n;
            const char* name;
            int salesman;
            const char* route;
            int inactive;
        } rows[] = {{1, "Zeta Mart", 2, "R3", 0}, {2, "Alpha Foods", 3, "R1", -1}, {3, "Midway Gas", 1, "R2", 0}};
        for (const auto& r : rows)
            test::addCustomerRow(*this, r.n,
                                 {{QStringLiteral("C_Name"), QString::fromLatin1(r.name)},
                                  {QStringLiteral("C_Salesman"), r.salesman},
                                  {QStringLiteral("C_Truck"), QString::fromLatin1(r.route)},
                                  {QStringLiteral("C_Inactive"), r.inactive},
                                  {QStringLiteral("C_SalesTaxCode"), 5},
                                  {QStringLiteral("C_Field01"), 0},
                                  {QStringLiteral("C_Field02"), 0},
                                  {QStringLiteral("C_SalesTaxSelect"), QStringLiteral("N")}});
    }
};

// Finds the column by exact caption, so the tests do not depend on the order of the columns. A
// caption that matches nothing gives -1, which is no column's index.
int columnOf(const char* caption)
{
    const auto& columns = customers::quickCustomerColumns();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        if (columns[i].caption == QLatin1String(caption)) return i;
    return -1;
}

// Lists customer numbers from the top row down, so one comparison checks both which customers are
// shown and their order.
std::vector<long> numbers(const QuickCustomerModel& m)
{
    std::vector<long> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out.push_back(m.numberAt(r));
    return out;
}

// A refused entry is put back to the earlier value and an overlong one is shortened, each with one
// message. setData returns true in both cases, because the check has dealt with the entry itself.
TEST(QuickCustomerGrid, CellChecksByColumnCaptionRestoreOrShortenAfterTheirMessage)
{
    // The Name case puts a blank before these 55 letters and expects 50 letters stored. The blank
    // must therefore go before the cut; cutting first would leave 49 letters.
    const QString longName = QString(55, QLatin1Char('n'));
    const struct {
        const char* caption;
        QString typed;
        const char* field;
        // For a refused entry this is the value GridWorld stored: 5 for the state, 0 for county or
        // city, N for the sales tax. A lower-case s is refused where S is taken, so that check
        // heeds case.
        QVariant stored;
        const char* message;
    } cases[] = {
        {"State Tax Code", QStringLiteral("12"), "C_SalesTaxCode", 12, ""},
        {"State Tax Code", QStringLiteral("100"), "C_SalesTaxCode", 5, "Acceptable values: 0 to 99."},
        {"State Tax Code", QStringLiteral("-1"), "C_SalesTaxCode", 5, "Acceptable values: 0 to 99."},
        {"State Tax Code", QStringLiteral("abc"), "C_SalesTaxCode", 5, "Non-numeric Entry."},
        {"County Tax Code", QStringLiteral("17"), "C_Field01", 17, ""},
        {"County Tax Code", QStringLiteral("18"), "C_Field01", 0, "Undefined County Tax Code"},
        {"County Tax Code", QStringLiteral("x"), "C_Field01", 0, "Non-numeric Entry."},
        {"City Tax Code", QStringLiteral("0"), "C_Field02", 0, ""},
        {"City Tax Code", QStringLiteral("17"), "C_Field02", 0, "Undefined City Tax Code"},
        {"City Tax Code", QStringLiteral("501"), "C_Field02", 501, ""},
        {"Name", QStringLiteral(" ") + longName, "C_Name", longName.left(50), "Length cannot exceed 50 characters."},
        {"Address", QString(41, QLatin1Char('a')), "C_Address", QString(40, QLatin1Char('a')),
         "Length cannot exceed 40 characters."},
        {"Sales Tax", QStringLiteral("s"), "C_SalesTaxSelect", QStringLiteral("N"), "Acceptable values: S/A/N"},
        {"Sales Tax", QStringLiteral("S"), "C_SalesTaxSelect", QStringLiteral("S"), ""},
        {"Route", QStringLiteral("R9"), "C_Truck", QStringLiteral("R9"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.typed.toStdString());
        // A new world for each case keeps an earlier edit or message from counting in the next
        // one.
        GridWorld w;
        QuickCustomerModel model(w.main(), w.ui);
        model.load(CustomerView::All, QStringLiteral("C_Name"));
        const QModelIndex cell = model.index(1, columnOf(c.caption)); // Midway Gas
        // Stops here if the name order has changed, since the edit would then land in another
        // customer while the checks below read customer 3.
        ASSERT_EQ(model.numberAt(1), 3);
        EXPECT_TRUE(model.setData(cell, c.typed));
        // Record and cell are compared as text, so the number type the database returns does not
        // matter.
        EXPECT_EQ(test::customerRow(w, 3).value(QString::fromLatin1(c.field)).toString(), c.stored.toString());
        EXPECT_EQ(model.data(cell, Qt::EditRole).toString(), c.stored.toString());
        const auto shown = w.ui.messages();
        if (*c.message == '\0') {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry"));
        }
    }
}

// Text that a field's type cannot hold makes setData return false, unlike the caption checks
// above, which correct the entry and return true.
TEST(QuickCustomerGrid, ValuesTheFieldCannotTakeAreToldAndNotStored)
{
    GridWorld w;
    QuickCustomerModel model(w.main(), w.ui);
    model.load(CustomerView::All, QStringLiteral("C_Name"));
    EXPECT_FALSE(model.setData(model.index(0, columnOf("Due Days")), QStringLiteral("ten")));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3421"));
    // Yes/No columns are check boxes; dates and money show in their formats.
    const QModelIndex charge = model.index(0, columnOf("Delivery Charge"));
    // A check box is set through its own role, and yes is stored as -1, not 1. Row 0 by name is
    // Alpha Foods, hence customer 2 in the next line.
    EXPECT_TRUE(model.setData(charge, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(test::customerRow(w, 2).value(QStringLiteral("Delivery_Charge")).toInt(), -1);
    // The dollar sign and the thousands comma are accepted on entry, and the display fills up to
    // two decimals.
    EXPECT_TRUE(model.setData(model.index(0, columnOf("Delivery Amount")), QStringLiteral("$1,234.5")));
    EXPECT_EQ(model.data(model.index(0, columnOf("Delivery Amount"))).toString(), QStringLiteral("$1,234.50"));
    EXPECT_TRUE(model.setData(model.index(0, columnOf("Exp Sales Tax")), QStringLiteral("3/5/2027")));
    EXPECT_EQ(model.data(model.index(0, columnOf("Exp Sales Tax"))).toString(), QStringLiteral("03/05/2027"));
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

// One model is loaded again for each case, so load has to replace the earlier rows; any left over
// would appear as extra numbers.
TEST(QuickCustomerGrid, ViewsAndSorts)
{
    GridWorld w;
    QuickCustomerModel model(w.main(), w.ui);
    const struct {
        CustomerView view;
        const char* sort;
        std::vector<long> shown;
    } cases[] = {{CustomerView::All, "C_Name", {2, 3, 1}},
                 {CustomerView::Active, "C_Name", {3, 1}},
                 {CustomerView::Inactive, "C_Name", {2}},
                 {CustomerView::All, "C_Salesman, C_Name", {3, 1, 2}},
                 {CustomerView::All, "C_Truck, C_Name", {2, 3, 1}}};
    for (const auto& c : cases) {
        model.load(c.view, QString::fromLatin1(c.sort));
        EXPECT_EQ(numbers(model), c.shown) << c.sort;
    }
}

TEST(QuickCustomerGridWindow, OpensAlphabeticWithAllAndSortsByASelectedColumnAndHidesColumns)
{
    GridWorld w;
    customers::Q_CustMaint window(*w.session);
    EXPECT_TRUE(window.mnuAll->isChecked());
    EXPECT_TRUE(window.optAlpha->isChecked());
    EXPECT_EQ(numbers(*window.data1), (std::vector<long>{2, 3, 1}));
    EXPECT_EQ(window.mnuHideCol->shortcut(), QKeySequence(Qt::Key_F9));

    // The view actions exclude one another: choosing Active clears the check on All and drops
    // customer 2 from the grid.
    window.mnuActive->trigger();
    EXPECT_FALSE(window.mnuAll->isChecked());
    EXPECT_EQ(numbers(*window.data1), (std::vector<long>{3, 1}));
    window.mnuAll->trigger();

    // The result follows salesmen 1, 2 and 3, who have customers 3, 1 and 2. Sorting by customer
    // number would give 1, 2, 3.
    window.optNumber->setChecked(true);
    EXPECT_EQ(numbers(*window.data1), (std::vector<long>{3, 1, 2}));
    // The option is set before a column is selected, so the selection itself has to bring about
    // the new sort. The column's field comes first and the name settles ties.
    window.Option5->setChecked(true);
    window.DBGrid1->selectColumn(columnOf("Route"));
    EXPECT_EQ(window.sortFields(), QStringLiteral("C_Truck, C_Name"));
    EXPECT_EQ(numbers(*window.data1), (std::vector<long>{2, 3, 1}));

    auto* selection = window.DBGrid1->selectionModel();
    // A Route column left selected would be hidden along with the columns chosen next.
    selection->clearSelection();
    window.optAlpha->setChecked(true);
    for (int c : {3, 4, 5})
        selection->select(window.data1->index(0, c), QItemSelectionModel::Select | QItemSelectionModel::Columns);
    window.mnuHideCol->trigger();
    for (int c = 0; c < window.data1->columnCount(); ++c)
        EXPECT_EQ(window.DBGrid1->isColumnHidden(c), c >= 3 && c <= 5) << c;
}

// A name longer than its field typed into the grid's cell is told, not cut without a word.
TEST(QuickCustomerGridWindow, ANameTypedLongerThanItsFieldIsTold)
{
    GridWorld w;
    customers::Q_CustMaint window(*w.session);
    window.show();
    // Keys and focus need an active window; without one, focusWidget would not return the cell's
    // editor.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QModelIndex cell = window.data1->index(0, columnOf("Name"));
    // The number is kept before the edit because the name is also the sort field, so the row is no
    // sure way back to the customer.
    const long number = window.data1->numberAt(0);
    window.DBGrid1->setCurrentIndex(cell);
    window.DBGrid1->edit(cell);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // The text has 76 characters, and its first 50 are 38 A's and 12 B's, so a cut at the wrong
    // end or length would be seen.
    const QString typed = QString(38, QLatin1Char('A')) + QString(38, QLatin1Char('B'));
    // Selecting the old name lets the typed text replace it instead of being added to it.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the cell is stored once the key has been handled
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Length cannot exceed 50 characters."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    // Reads the table directly, so the check covers what was stored and not just what the grid
    // shows.
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :n"),
                          {{QStringLiteral(":n"), static_cast<qlonglong>(number)}})
                  .toString(),
              typed.left(50));
}

} // namespace
} // namespace kx
