/*
 * Drives the statement window and the posting date dialog through their widgets and checks what a
 * click on Command1 leads to. The fixture adds salespersons and one invoice for each of two
 * customers, and request() supplies the settings a statement window is built from. A test then
 * fills the boxes, registers a handler if a preview will open, and clicks. Results are read from
 * the window's report control, the recorded messages or the print jobs. The chain and posting date
 * tests also open the AcctRec screen, to see which entries are enabled and what the dialog leaves
 * behind.
 */
#include "common/ui/window_registry.h"
#include "data/catalogue.h"
#include "receivables/chain_statement.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/PostingDateSet.h"
#include "receivables/ui/receivable_windows.h"
#include "receivables/ui/statemnt.h"
#include "receivables_fixture.h"
#include "support/builders.h"
#include "support/screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kx::receivables
{
namespace
{

class StatementWindowTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        // The numbers leave gaps on purpose: SMITH is the third name but has number 7, so choosing
        // by place among the names would give a different result from choosing by number.
        for (const auto& [number, name] : {std::pair{1, "ANN"}, {3, "BOB"}, {7, "SMITH"}})
            test::nameSalesperson(w.main(), number, QString::fromLatin1(name));
        entry(1, "I", 100, 0, 12, "2015-02-01", 501);
        entry(2, "I", 50, 0, 30, "2015-02-02", 502);
    }
    // The request is for customer 12 with fully applied entries not suppressed. The text flag and
    // the format are set afterwards, because statementRequest() does not take them; text
    // statements go with format 10 here.
    StatementRequest request(StatementEntry e, bool asText = false)
    {
        StatementRequest r = statementRequest(e, 12, false);
        r.statementsAsText = asText;
        r.statementFormat = asText ? 10 : 0;
        return r;
    }
    // The report preview the run opens, closed at once.
    void expectPreview()
    {
        w.ui.onDialog([](QObject& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
            return 0;
        });
    }
};

TEST_F(StatementWindowTest, AStatementReportSelectsTheChosenSalespersonByNumber)
{
    statemnt window(*w.session, request(StatementEntry::Statements));
    // The list has 31 entries, and an unnamed salesperson keeps a place with an empty name. That
    // makes the index equal to the number: index 6 is "06: " and index 7 is "07: SMITH".
    ASSERT_EQ(window.Combo2->count(), 31);
    EXPECT_EQ(window.Combo2->itemText(6), QStringLiteral("06: "));
    EXPECT_EQ(window.Combo2->itemText(7), QStringLiteral("07: SMITH"));
    window.Combo2->setCurrentIndex(7);
    window.Text1->setText(QStringLiteral("02/28/2015"));
    expectPreview();
    window.Command1->click();
    EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].text.toStdString();
    EXPECT_EQ(window.CrystalReport1().reportFileName(), w.dataFolder() + QStringLiteral("statement.rpt"));
    // The typed 02/28/2015 becomes Date (2015,2,28), and the chosen index 7 is compared with the
    // salesperson number. The untouched start date adds no lower bound.
    EXPECT_EQ(window.CrystalReport1().selectionFormula(),
              QStringLiteral("{Cust_Receivables.AR_Date} <= Date (2015,2,28) And {Customer.C_Salesman}= 7"));
    EXPECT_EQ(window.CrystalReport1().printerName(), QStringLiteral("Front Counter"));
}

// Enter in any of the boxes presses "O&K", as in the other selection windows.
TEST_F(StatementWindowTest, EnterPressesOK)
{
    // A new window is built for each box, since the report file name left by the first run would
    // let the second check pass without the key doing anything.
    for (const char* name : {"Combo1", "Text1"}) {
        statemnt window(*w.session, request(StatementEntry::Statements));
        window.show();
        window.Text1->setText(QStringLiteral("02/28/2015"));
        expectPreview();
        auto* box = window.findChild<QWidget*>(QString::fromLatin1(name));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(window.CrystalReport1().reportFileName(), w.dataFolder() + QStringLiteral("statement.rpt"))
            << name;
        test::saveShot(window, QStringLiteral("statemnt"));
    }
}

TEST_F(StatementWindowTest, ABadStartDateIsResetAndAMissingStatementTypeIsTold)
{
    statemnt window(*w.session, request(StatementEntry::ThisCustomer));
    // The request already names the customer, so the choice in Combo1 is switched off.
    EXPECT_FALSE(window.Combo1->isEnabled());
    // There is no month 13. The run stops at the date check, so no preview handler is needed and
    // the report file name stays empty.
    window.Text2->setText(QStringLiteral("13/45/2020"));
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Start Date - Reset to 'Earliest'"));
    EXPECT_EQ(window.Text2->text(), QStringLiteral("Earliest"));
    EXPECT_TRUE(window.CrystalReport1().reportFileName().isEmpty());

    // The first window's message is removed, so that the count of one below belongs to the second
    // window.
    w.ui.clear();
    StatementRequest four = request(StatementEntry::ThisCustomer);
    // Format 4 leads to statement4.rpt, which the run cannot find. Error 20507 is then told as a
    // wrong option setting, with the full path in the title.
    four.statementFormat = 4;
    statemnt other(*w.session, four);
    other.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title,
              QStringLiteral("Print Error: 20507  ") + w.dataFolder() + QStringLiteral("statement4.rpt"));
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Statement type/format was not found. Check option settings."));
}

TEST_F(StatementWindowTest, TheRollBackWarnsOfArchivedEntriesAndStillPrints)
{
    auto archive = db::Database::open(w.session->settings.arArchiveDbPath);
    // The archived entry of 2011-03-01 is later than the cutoff of 12/31/2010 typed below, which
    // is what brings up the warning. The warning does not stop the run: the preview still opens.
    archive->insert(QStringLiteral("cust_receivables"),
                    {{QStringLiteral("P_Number"), 9},
                     {QStringLiteral("C_Number"), 12},
                     {QStringLiteral("AR_Date"), QStringLiteral("2011-03-01")},
                     {QStringLiteral("Amount"), 5},
                     {QStringLiteral("Applied"), 5}});
    statemnt window(*w.session, request(StatementEntry::Rollback));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Open Item 'Roll Back' Report"));
    window.Text3->setText(QStringLiteral("12/31/2010"));
    expectPreview();
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("AR Rollback Report"));
    EXPECT_EQ(window.CrystalReport1().selectionFormula(),
              QStringLiteral("{Cust_Receivables.AR_Date} <= Date (2010,12,31)"));
    // Detail is not asked for, which gives summary=1; a roll back with detail gives summary=0.
    EXPECT_EQ(window.CrystalReport1().formula(1), QStringLiteral("summary=1"));
}

TEST_F(StatementWindowTest, TextStatementsGoToTheStatementPrinterAndCloseTheWindow)
{
    // The name must be in the settings before the window is built, because building it already
    // looks up the printer's index, as the check before the click shows.
    w.session->settings.statementPrinterName = QStringLiteral("Warehouse Label");
    statemnt window(*w.session, request(StatementEntry::Statements, true));
    EXPECT_EQ(w.session->settings.statementPrinterIndex, 2);
    window.Command1->click();
    EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].text.toStdString();
    ASSERT_EQ(w.printers.jobs().size(), 2u); // customers 12 and 30, each a document of its own
    EXPECT_EQ(w.printers.jobs()[0].deviceName, QStringLiteral("Warehouse Label"));
    EXPECT_EQ(window.result(), QDialog::Accepted);

    // A failure ends the run with the printing message; the window stays.
    w.main().execute(QStringLiteral("DROP TABLE Distributor"));
    statemnt failing(*w.session, request(StatementEntry::Statements, true));
    failing.Command1->click();
    // The successful run left no message, so this one comes from the failed run, which needs the
    // dropped Distributor table.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print Error: 3078"));
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("An error occurred during printing"));
    EXPECT_NE(failing.result(), QDialog::Accepted);
}

TEST_F(StatementWindowTest, AChainStatementIsBuiltAndSelectedByItsRun)
{
    // The chain run works in a side database of its own, which has to exist in the data folder
    // before the click.
    data::Catalogue c;
    registerChainStatementData(c);
    data::createSideDatabase(c.sides[0], w.dataFolder() + chainStatementFileName());
    w.main().execute(QStringLiteral("UPDATE Cust_Receivables SET AR_Ref = 'Ref 30' WHERE P_Number = 1"));
    w.session->settings.workstationId = 5;
    statemnt window(*w.session, request(StatementEntry::ChainAccount));
    window.Text1->setText(QStringLiteral("02/28/2015"));
    expectPreview();
    window.Command1->click();
    EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].title.toStdString();
    const QString selection = window.CrystalReport1().selectionFormula();
    EXPECT_TRUE(
        selection.startsWith(QStringLiteral("{CHAIN_Cust_Receivables.AR_Date} <= Date (2015,2,28) And "
                                            "{CHAIN_Cust_Receivables.statementCode} = '")));
    // The statement code ends with the workstation id, 5 here. Its first part is not fixed by the
    // test, so the formula is compared at its start and its end.
    EXPECT_TRUE(selection.endsWith(QStringLiteral("-5'")));
    EXPECT_EQ(window.CrystalReport1().reportFileName(),
              w.dataFolder() + QStringLiteral("statement_chainSubtotal.rpt"));
    EXPECT_TRUE(window.Command1->isEnabled());
    EXPECT_TRUE(window.Label10->text().isEmpty());
}

TEST_F(StatementWindowTest, TheChainEntryIsOfferedWhileTheWorkDatabaseIsThere)
{
    common::WindowRegistry registry;
    registerReceivableWindows(registry);
    {
        AcctRec screen(*w.session, &registry);
        EXPECT_FALSE(screen.mnuChainStatement->isEnabled());
        // The plain statement entry is enabled with the same registry, so the chain entry is off
        // for want of its database and not for want of a window.
        EXPECT_TRUE(screen.findChild<QAction*>(QStringLiteral("mnuStatements"))->isEnabled());
    }
    data::Catalogue c;
    registerChainStatementData(c);
    data::createSideDatabase(c.sides[0], w.dataFolder() + chainStatementFileName());
    // A new screen is built once the database exists; the first one was destroyed at the end of
    // its block.
    AcctRec screen(*w.session, &registry);
    EXPECT_TRUE(screen.mnuChainStatement->isEnabled());
}

TEST_F(StatementWindowTest, ThePostingDateDialogSetsDateBatchAndTotalOfTheScreen)
{
    for (const char* ref : {"B1", "B2", "5X"})
        w.main().insert(QStringLiteral("ADJ_Definitions"),
                        {{QStringLiteral("AR_Ref"), QString::fromLatin1(ref)},
                         {QStringLiteral("AR_Type"), QStringLiteral("B")}});
    {
        PostingDateSet dialog(*w.session, {QDate(2024, 3, 1), QStringLiteral("B")});
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set AR Posting Date "));
        // The box opens on B2, which is neither the first nor the last batch inserted.
        EXPECT_EQ(dialog.Combo1->currentText(), QStringLiteral("B2"));
        // Setting the index from code does not emit activated(), so the signal is sent by hand.
        // From "5X" the leading number 5 is taken over.
        emit dialog.Combo1->activated(dialog.Combo1->findText(QStringLiteral("5X")));
        EXPECT_EQ(dialog.Text2->text(), QStringLiteral("5"));
        // February has no 30th even in the leap year 2024, so the dialog reports the date and
        // gives no answer.
        dialog.Text1->setText(QStringLiteral("02/30/2024"));
        dialog.Command1->click();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Date Entry"));
        EXPECT_FALSE(dialog.answer);
    }

    common::WindowRegistry registry;
    registerReceivableWindows(registry);
    AcctRec screen(*w.session, &registry);
    // A batch total of 75 is set first, so that the $0.00 at the end shows a reset and not a value
    // that was zero from the start.
    screen.context().nBatch = Currency::fromNumber(75);
    w.ui.onDialog([](QObject& d) {
        // The cast to a reference throws if some other dialog opens, so the test cannot go on with
        // the wrong one.
        auto& dialog = dynamic_cast<PostingDateSet&>(d);
        dialog.Text1->setText(QStringLiteral("01/02/1999"));
        dialog.Text2->clear();
        // clear() does not emit editingFinished(), so it is sent by hand; the emptied box then
        // turns to "0".
        emit dialog.Text2->editingFinished();
        EXPECT_EQ(dialog.Text2->text(), QStringLiteral("0"));
        dialog.Check1->setChecked(true);
        dialog.Command1->click();
        return static_cast<int>(QDialog::Accepted);
    });
    screen.mnuPostdate->trigger();
    // The text is read month first: 01/02/1999 is the 2nd of January.
    EXPECT_EQ(screen.context().postingDate, QDate(1999, 1, 2));
    EXPECT_EQ(screen.context().batch, QStringLiteral("0"));
    EXPECT_EQ(screen.Label6->text(), QStringLiteral("Posting Date: 01/02/1999"));
    EXPECT_EQ(screen.lblBatchTot->text(), QStringLiteral("$0.00"));
}

} // namespace
} // namespace kx::receivables
