#include "common/ui/window_registry.h"
#include "receivables/statement_request.h"
#include "receivables/ui/AcctRec.h"
#include "receivables_fixture.h"

#include <QAction>

namespace kx::receivables
{
namespace
{

TEST(StatementRequests, EachEntrySetsTheStatementWindowUpItsWay)
{
    const StatementRequest one = statementRequest(StatementEntry::ThisCustomer, 1234, false);
    EXPECT_TRUE(one.oneCustomer);
    EXPECT_EQ(one.nCustomer, 1234);
    EXPECT_EQ(one.heading, QStringLiteral("Statement for customer number: 1234"));
    EXPECT_EQ(one.fromWhere, QString());
    const StatementRequest chain = statementRequest(StatementEntry::ChainAccount, 1234, false);
    EXPECT_EQ(chain.heading, QStringLiteral("Chain Account Statement for customer number: 1234"));
    EXPECT_TRUE(chain.heading.startsWith(QStringLiteral("Chain Account")));
    EXPECT_TRUE(statementRequest(StatementEntry::Statements, 1, true).suppressFullyApplied);
    EXPECT_FALSE(statementRequest(StatementEntry::Statements, 1, false).suppressFullyApplied);
    EXPECT_TRUE(statementRequest(StatementEntry::Statements, 1, false).balanceAndCustomerFrame);
    const StatementRequest oi = statementRequest(StatementEntry::OpenItem, 1, false);
    EXPECT_EQ(oi.fromWhere, QStringLiteral("OI"));
    EXPECT_EQ(oi.caption, QStringLiteral("Open Item Report Selections"));
    EXPECT_TRUE(oi.ageingFrame && oi.salesmanSubtotals);
    const StatementRequest back = statementRequest(StatementEntry::Rollback, 1, false);
    EXPECT_EQ(back.fromWhere, QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(back.cutoffFrame && !back.ageingFrame);
    EXPECT_EQ(back.caption, QStringLiteral("Open Item 'Roll Back' Report"));
}

TEST_F(ReceivablesTest, TheReportsMenuPrintsUnappliedPaymentsAndOpensTheStatementWindowOnceThere)
{
    entry(1, "C", -50, -20, 12, "2024-03-01");
    entry(2, "C", -40, -40, 30, "2024-03-02");
    {
        AcctRec screen(*w.session);
        // The handler has to be in place before the trigger, because the preview opens while
        // trigger() is running.
        w.ui.onDialog([](QObject& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
            return 0;
        });
        screen.findChild<QAction*>(QStringLiteral("mnuUnappliedPayments"))->trigger();
        // The streamed text is evaluated only when the expectation fails, so messages()[0] is not
        // read from an empty list.
        EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].text.toStdString();
        // Of the two payments above, -50 with -20 applied meets this formula, while -40 with -40
        // applied does not.
        EXPECT_EQ(screen.CrystalReport1().selectionFormula(),
                  QStringLiteral("{Cust_Receivables.Amount} <> {Cust_Receivables.Applied} And "
                                 "{Cust_Receivables.AR_Type}='C'"));
        // No statement window yet: its entries stay off.
        EXPECT_FALSE(screen.findChild<QAction*>(QStringLiteral("mnuStatementThis"))->isEnabled());
    }

    common::WindowRegistry registry;
    StatementRequest seen;
    // The callback writes to seen by reference; seen and registry are declared before the screen
    // and so outlive it.
    registry.add(QStringLiteral("AcctRec/statemnt"), [&](QWidget* parent, Session&) {
        seen = qobject_cast<AcctRec*>(parent)->statementRequest();
        return common::AfterWindow::Nothing;
    });
    AcctRec screen(*w.session, &registry);
    QAction* thisCustomer = screen.findChild<QAction*>(QStringLiteral("mnuStatementThis"));
    ASSERT_TRUE(thisCustomer->isEnabled());
    thisCustomer->trigger();
    // No customer is picked here: 12 is the one the screen holds on opening.
    EXPECT_EQ(seen.nCustomer, 12);
    EXPECT_EQ(seen.heading, QStringLiteral("Statement for customer number: 12"));
    screen.findChild<QAction*>(QStringLiteral("mnuRollback"))->trigger();
    EXPECT_EQ(seen.fromWhere, QStringLiteral("ROLLBACK"));
}

} // namespace
} // namespace kx::receivables
