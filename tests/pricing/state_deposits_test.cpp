/*
 * Covers the choice of a state deposit from a list of rows and the window in which those rows are
 * entered. The first test calls matchDeposit directly, with no database. The second opens the
 * window from the item screen's button, makes five entry attempts and then checks the messages and
 * the stored rows. Its dialog handler and scripted answers must be set up before the button is
 * clicked.
 */
#include "common/ui/window_registry.h"
#include "items/ui/InvMaint.h"
#include "pricing/state_deposits.h"
#include "pricing/ui/extDeposits.h"
#include "pricing/ui/pricing_windows.h"
#include "session/session.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx::pricing
{
namespace
{

TEST(StateDeposits, TheFirstMatchingRowGivesTheDeposit)
{
    // Order decides: NY with code 3 fits both the first row and the second, and gets the first
    // row's 0.05. A code of 0 in a row does not rule out other codes, as that case shows, but PA
    // with code 5 fails the third row, which asks for 4.
    const std::vector<DepositStateRow> rows = {
        {1, QStringLiteral("NY"), 0, 0.05}, {1, QString(), 3, 0.10}, {1, QStringLiteral("PA"), 4, 0.15}};
    const struct {
        const char* state;
        int code;
        std::optional<double> deposit;
    } cases[] = {
        {"NY", 3, 0.05},         // the state row comes first
        {" NY ", 0, 0.05},       // trimmed
        {"CT", 3, 0.10},         // by code alone
        {"PA", 4, 0.15},         // by both
        {"PA", 5, std::nullopt}, // the item's own
        {"", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(matchDeposit(rows, QString::fromLatin1(c.state), c.code), c.deposit);
    }
    EXPECT_EQ(matchDeposit({{1, QString(), 0, 0.2}}, QString(), 7), 0.2); // a blank state matches no state
}

TEST(StateDeposits, TheItemScreensWindowAddsCheckedRowsInStateOrder)
{
    test::TestWorld w;
    auto& m = w.main();
    w.session->settings.stateDeposits = true;
    test::addItem(m, 100, QStringLiteral("WATER"));
    m.insert(QStringLiteral("TaxRates"),
             {{QStringLiteral("TaxCode"), 77}, {QStringLiteral("TaxDescription"), "NEW STATE"}});
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    items::InvMaint screen(*w.session, &registry);
    ASSERT_TRUE(screen.showItem(100));
    auto* button = screen.findChild<QPushButton*>(QStringLiteral("cmdExtDeposit"));
    ASSERT_TRUE(button && button->isEnabled());
    w.ui.onDialog([&](QObject& d) -> int {
        auto& window = dynamic_cast<extDeposits&>(d);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Extended Deposit Amounts"));
        EXPECT_EQ(window.Combo4->itemText(0), QStringLiteral("00: No Sales Tax"));
        // findData gives -1 when the code is absent, and itemText(-1) is empty, so the next check
        // also catches a missing tax code.
        const int code77 = window.Combo4->findData(77);
        EXPECT_EQ(window.Combo4->itemText(code77), QStringLiteral("77: NEW STATE"));
        // `entry` is a position in the combo box, not a tax code; position 0 is "00: No Sales
        // Tax".
        const auto add = [&](const char* state, int entry, const char* amount) {
            window.Text1->setText(QString::fromLatin1(state));
            window.Combo4->setCurrentIndex(entry);
            window.Text2->setText(QString::fromLatin1(amount));
            QTest::mouseClick(window.Command4, Qt::LeftButton);
        };
        add("", 0, "x"); // refused before the blank-state question
        add("ny", code77, "0.05");
        // Finds the row stored as NY just before, despite the trailing blank and the different
        // amount.
        add("NY ", code77, "0.10");
        add("", 0, "0.02"); // confirmed below
        // Repeats the blank entry just added, yet the question comes up again rather than the
        // existing-entry notice, so the state is confirmed first.
        add("", 0, "0.03"); // cancelled: no answer scripted
        // Two of the five attempts are stored. The blank state is listed ahead of NY although NY
        // was added first.
        EXPECT_EQ(window.DBGrid1->rowCount(), 2);
        EXPECT_EQ(window.DBGrid1->item(0, 1)->text(), QString());
        EXPECT_EQ(window.DBGrid1->item(1, 1)->text(), QStringLiteral("NY"));
        EXPECT_EQ(window.DBGrid1->item(1, 2)->text(), QStringLiteral("77"));
        return 0;
    });
    for (int k = 0; k < 3; ++k)
        w.ui.answer(Answer::Ok); // the two notices, then the blank state
    button->click();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Non-numeric Deposit Amount"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Existing Entry Was Found"));
    EXPECT_EQ(shown[2].text, QStringLiteral("Add with 'Blank' state abbreviation ?"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Confirm State"));
    EXPECT_EQ(shown[3].text, shown[2].text);
    const auto rows = depositRows(m, 100);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].C_State, QStringLiteral("NY"));
    EXPECT_EQ(rows[1].C_SalesTaxCode, 77);
    // Still the first NY amount: the refused 0.10 did not overwrite it.
    EXPECT_DOUBLE_EQ(rows[1].DepositAmount, 0.05);
}

} // namespace
} // namespace kx::pricing
