/*
 * Works the customer contract price list through its windows and through the functions beneath
 * them. ContractWorld seeds a customer and four items; a test then opens frmCustAuthnw, clicks its
 * controls, and compares the stored list with what the grids show. Dialogs and questions are
 * scripted: the handler or answer is queued on the test world's ui before the click that needs it,
 * because that click runs the dialog to its end. The last test comes in from the customer screen,
 * to follow a flag from the contract window back to the customer row.
 */
#include "customers/ui/CustMain.h"
#include "items/ui/itemPrompt.h"
#include "pricing/contract_prices.h"
#include "pricing/ui/CP_Form.h"
#include "pricing/ui/frmCustAuthnw.h"
#include "pricing/ui/pricing_windows.h"
#include "reports/ui/QuickSelect.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kx::pricing
{
namespace
{

// The sequence numbers run against the item numbers for the first three items, so a list in
// sequence order reads 103, 102, 101, 104 and cannot be mistaken for one in item number order.
struct ContractWorld {
    test::TestWorld w;
    ContractWorld()
    {
        test::addCustomer(w.main(), 1234, QStringLiteral("CORNER STORE"));
        const struct {
            int number;
            const char* description;
            int sequence;
        } items[] = {
            {101, "O'NEIL CHIPS", 3}, {102, "O'NEIL CANDY", 2}, {103, "ONION RINGS", 1}, {104, "GUM", 4}};
        for (const auto& i : items)
            test::addItem(w.main(), i.number, QString::fromLatin1(i.description),
                          {{QStringLiteral("Sequence"), i.sequence},
                           {QStringLiteral("Sales_Category"), 2},
                           {QStringLiteral("Price_Class"), 5}});
    }
    AdjustmentCustomer customer() { return *adjustmentCustomer(w.main(), 1234); }
    std::vector<std::int32_t> items(int customer = 1234)
    {
        std::vector<std::int32_t> out;
        for (const ContractListRow& r : contractList(w.main(), customer, false))
            out.push_back(r.values.Item_Number);
        return out;
    }
};

std::vector<QString> column(const QTableWidget* grid, int c)
{
    std::vector<QString> out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out.push_back(grid->item(r, c)->text());
    return out;
}

TEST(ContractPrices, ADescriptionFilterWithAnApostropheHoldsAfterASortChange)
{
    ContractWorld x;
    frmCustAuthnw window(*x.w.session, x.customer());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Authorized Items:  CORNER STORE"));
    EXPECT_FALSE(window.mnuSA->isEnabled());
    x.w.ui.onDialog([](QObject& d) {
        auto& select = dynamic_cast<reports::QuickSelect&>(d);
        EXPECT_EQ(select.fromWhere, QStringLiteral("authorized"));
        // The apostrophe is the point: put into SQL text as it stands, it would end the string
        // literal early.
        select.Text2->setText(QStringLiteral("O'NEIL"));
        select.Command1->click();
        return 1;
    });
    window.Command1->click();
    EXPECT_EQ(window.selection.strDescriptionSelect, QStringLiteral("O'NEIL"));
    EXPECT_EQ(column(window.DBGrid2, 0), (std::vector<QString>{"102", "101"})); // by sequence
    // Changing the sort lists the items again, and the filter has to hold for that second reading.
    // CANDY comes before CHIPS just as sequence 2 comes before 3, so the same two rows are
    // expected in the same order.
    window.Option1_1->click();
    EXPECT_EQ(column(window.DBGrid2, 0), (std::vector<QString>{"102", "101"})); // by description
    window.selection.strDescriptionSelect = QStringLiteral("ON?ON");
    window.Option1_0->click();
    EXPECT_EQ(column(window.DBGrid2, 0), (std::vector<QString>{"103"}));
    EXPECT_TRUE(window.mnuSA->isEnabled());
}

TEST(ContractPrices, SelectedItemsAlreadyInTheListAreNamedAndTheOthersAdded)
{
    ContractWorld x;
    addContracts(x.w.main(), 1234, {102});
    frmCustAuthnw window(*x.w.session, x.customer());
    window.refreshData();
    ASSERT_EQ(window.DBGrid2->rowCount(), 4);
    EXPECT_FALSE(window.Command2->isEnabled());
    // Picked from the bottom up, each call adding to the selection, so that the stored order 103,
    // 102, 101 is seen to come from the sequence and not from the order of picking.
    window.DBGrid2->selectRow(2); // 101
    window.DBGrid2->selectRow(1); // 102
    window.DBGrid2->selectRow(0); // 103
    EXPECT_TRUE(window.Command2->isEnabled());
    window.Command2->click();
    // One message, for 102 alone: an item already in the list is named and passed over, and the
    // ones after it still go in.
    ASSERT_EQ(x.w.ui.messages().size(), 1u);
    EXPECT_EQ(x.w.ui.messages()[0].text,
              QStringLiteral("Item: 102 already exists in customer contract pricing"));
    EXPECT_EQ(x.w.ui.messages()[0].title, QStringLiteral("Contract Pricing"));
    EXPECT_EQ(x.items(), (std::vector<std::int32_t>{103, 102, 101}));
    EXPECT_EQ(window.DBGrid1->rowCount(), 3);
    test::saveShot(window, QStringLiteral("frmCustAuthnw"));

    // A new row: price 0, not a percent, code 0, retail 0; typed values are stored.
    EXPECT_EQ(window.DBGrid1->item(0, 4)->text(), QStringLiteral("0"));
    EXPECT_EQ(window.DBGrid1->item(0, 6)->text(), QStringLiteral("No"));
    // Setting a cell's text makes the table widget report a change, as typing does, and that is
    // what stores the value; there is no save step. Column 6 shows No but takes 1 for yes, and
    // column 7 goes to Item_UPC, where a contract row keeps its code.
    window.DBGrid1->item(0, 4)->setText(QStringLiteral("10"));
    window.DBGrid1->item(0, 6)->setText(QStringLiteral("1"));
    window.DBGrid1->item(0, 7)->setText(QStringLiteral("4"));
    const CustAuthorizedRow stored = contractList(x.w.main(), 1234, false).at(0).values;
    EXPECT_EQ(stored.Item_Number, 103);
    EXPECT_EQ(stored.Item_Price, 10);
    EXPECT_TRUE(stored.Is_Percent);
    EXPECT_EQ(stored.Item_UPC, 4);

    // Deleting selected rows asks first.
    window.DBGrid1->selectRow(0);
    x.w.ui.answer(Answer::Yes);
    window.Command5->click();
    EXPECT_EQ(x.w.ui.messages().back().text,
              QStringLiteral("Are you sure that you want to delete the selected records ?"));
    EXPECT_EQ(x.items(), (std::vector<std::int32_t>{102, 101}));
    window.mnuDef->trigger();
    EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("Customer Contract Pricing"));
    EXPECT_TRUE(x.w.ui.messages().back().text.startsWith(QStringLiteral(
        "CUSTOM CONTRACT PRICING OPTIONS:\r\n\r\n01. Price = 7.99 %=N Option=0  (Price is $7.99) ")));
}

TEST(ContractPrices, TheItemNumberLookupAddsOneItemAndDeleteAllEmptiesTheList)
{
    ContractWorld x;
    addContracts(x.w.main(), 1234, {101});
    frmCustAuthnw window(*x.w.session, x.customer());
    const auto typeItem = [&](const char* number) {
        x.w.ui.onDialog([number](QObject& d) {
            auto& prompt = dynamic_cast<items::itemPrompt&>(d);
            prompt.Text1->setText(QString::fromLatin1(number));
            prompt.Command1->click();
            return 1;
        });
    };
    typeItem("104");
    window.mnuNumLookup->trigger();
    EXPECT_EQ(x.items(), (std::vector<std::int32_t>{101, 104}));
    typeItem("101");
    window.mnuNumLookup->trigger();
    EXPECT_EQ(x.w.ui.messages().back().text,
              QStringLiteral("Item already exists in customer contract pricing"));
    EXPECT_EQ(window.DBGrid1->rowCount(), 2);

    window.mnuDelete->trigger(); // unanswered: No
    EXPECT_EQ(x.w.ui.messages().back().text,
              QStringLiteral("Are you sure that you want to delete ALL RECORDS FOR THIS CUSTOMER ?"));
    EXPECT_EQ(x.items().size(), 2u);
    x.w.ui.answer(Answer::Yes);
    window.mnuDelete->trigger();
    EXPECT_TRUE(x.items().empty());
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
}

TEST(ContractPrices, ACopyReplacesTheListInOneStepAndIsRefusedForItself)
{
    ContractWorld x;
    test::addCustomer(x.w.main(), 55, QStringLiteral("SOURCE"));
    addContracts(x.w.main(), 1234, {101});
    addContracts(x.w.main(), 55, {103, 104});
    // Lets the insert of item 104 fail partway through the copy from 55 to 1234. By then the old
    // list may be gone and 103 may be in, so finding 101 alone afterwards shows that the delete
    // and the inserts are undone together.
    test::failWrites(x.w.main(), QStringLiteral("Cust_Authorized"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number = 104"));
    EXPECT_THROW(copyContracts(x.w.main(), 55, 1234), Error);
    EXPECT_EQ(x.items(), std::vector<std::int32_t>{101});

    test::TestWorld& w = x.w;
    frmCustAuthnw window(*w.session, x.customer());
    // The copy prompt is reached as a plain QDialog, with its box and button found by object name.
    // The number typed is that of the customer whose window is open, which is the case that has to
    // be refused.
    w.ui.onDialog([](QObject& d) {
        auto& prompt = dynamic_cast<QDialog&>(d);
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Copy Customer Contract Pricing"));
        prompt.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("1234"));
        prompt.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        return 1;
    });
    window.mnuCopy->trigger();
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("You are currently in customer number 1234. Copy not allowed."));
}

TEST(ContractPrices, TheContractOnlyFlagComesBackOnReturnOnly)
{
    ContractWorld x;
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    customers::CustMain screen(*x.w.session, &registry);
    ASSERT_TRUE(screen.moveTo(1234));
    const auto authorizedOnly = [&] {
        return x.w.main()
                   .scalar(QStringLiteral("SELECT C_AuthorizedOnly FROM Customer WHERE C_Number = 1234"))
                   .toInt() != 0;
    };
    // The close box goes first because it must leave the flag at 0: the second round then starts
    // from an unticked Check2 as well. The other way round, the flag saved by Command4 would have
    // the box ticked on opening.
    for (const bool viaReturn : {false, true}) {
        SCOPED_TRACE(viaReturn);
        x.w.ui.onDialog([&](QObject& d) {
            auto& adjustments = dynamic_cast<CP_Form&>(d);
            // Queued from inside the outer handler, because the contract window opens out of the
            // adjustments window while that one is still running.
            x.w.ui.onDialog([&](QObject& c) {
                auto& contracts = dynamic_cast<frmCustAuthnw&>(c);
                EXPECT_FALSE(contracts.Check2->isChecked());
                contracts.Check2->setChecked(true);
                if (viaReturn)
                    contracts.Command4->click();
                else
                    contracts.reject(); // the close box
                return 0;
            });
            adjustments.Command5->click();
            adjustments.Command1->click();
            return 0;
        });
        screen.findChild<QPushButton*>(QStringLiteral("buttonCP"))->click();
        EXPECT_EQ(authorizedOnly(), viaReturn);
    }
    // The customer item promotions come with the other pricing windows.
    EXPECT_TRUE(screen.findChild<QAction*>(QStringLiteral("mnuPromo"))->isEnabled());
}

} // namespace
} // namespace kx::pricing
