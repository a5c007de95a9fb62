/*
 * Tests the accounts receivable screen together with the functions under it: tables, writes across
 * two database files, totals, selection rules, customer locks, entry numbers and printing. A
 * typical test writes its rows first and then builds AcctRec, because the screen loads its data
 * while it opens; after that it triggers actions and compares widgets, context and tables. Dialog
 * handlers and message answers must be queued before the action that needs them. A WindowRegistry
 * given to the screen supplies operations that are otherwise disabled, and locks are tested
 * against real helper processes.
 */
#include "common/ui/window_registry.h"
#include "customers/customer_fixture.h"
#include "customers/ui/C_Lookup.h"
#include "customers/ui/C_Lookupn.h"
#include "customers/ui/customer_windows.h"
#include "platform/files.h"
#include "platform/print/printers.h"
#include "receivables/account_context.h"
#include "receivables/receivables.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/receivable_windows.h"
#include "receivables_fixture.h"
#include "support/builders.h"
#include "support/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QThread>
#include <QtTest/QTest>
#include <algorithm>
#include <tuple>

namespace kx::receivables
{

using namespace kx::customers;
namespace
{

TEST_F(ReceivablesTest, ANewDataFolderHasTheJournalLockAndArchiveTables)
{
    auto archive = db::Database::open(w.dataFolder() + arArchiveFileName());
    ASSERT_TRUE(archive->hasTable(QStringLiteral("AR_Details")));
    QStringList indexed;
    // Both indexes have to allow duplicates, so that several detail rows can carry the same
    // P_Number or the same invoice. Names are lowered to keep the checks independent of the case
    // used in the schema.
    for (const db::IndexDef& ix : archive->indexes(QStringLiteral("AR_Details"))) {
        indexed << ix.fields.join(',').toLower();
        EXPECT_FALSE(ix.unique) << ix.name.toStdString();
    }
    EXPECT_TRUE(indexed.contains(QStringLiteral("p_number")));
    EXPECT_TRUE(indexed.contains(QStringLiteral("applied_to_invoice")));

    QStringList journal;
    for (const db::FieldDef& f : w.main().fields(QStringLiteral("AR_Log"))) journal << f.name.toLower();
    for (const char* f : {"p_number", "c_number", "ar_type", "ar_ref", "ar_date", "amount", "batch", "deleted",
                          "invoice_number", "qb_transfer", "qb_transferdate"})
        EXPECT_TRUE(journal.contains(QString::fromLatin1(f))) << f;

    // One entry per number, one lock row per customer.
    entry(5, "I", 10, 0);
    // The second insert must fail although its amount differs: P_Number alone decides.
    EXPECT_THROW(entry(5, "I", 20, 0), Error);
    w.main().insert(QStringLiteral("AR_Lock"), {{QStringLiteral("C_Number"), 12}});
    EXPECT_THROW(w.main().insert(QStringLiteral("AR_Lock"), {{QStringLiteral("C_Number"), 12}}), Error);
}

TEST_F(ReceivablesTest, RowsOfBothFilesChangeTogetherInOneTransaction)
{
    // Opens the archive anew for every count, so it sees what is really in that file and not what
    // the main connection has pending.
    const auto details = [&] {
        auto archive = db::Database::open(w.dataFolder() + arArchiveFileName());
        return archive->scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Details")).toInt();
    };
    const auto journal = [&] { return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Log")).toInt(); };
    // The first pass leaves the scope without a commit, which must discard the rows for both
    // files. The second pass writes the same rows and commits.
    for (const bool commit : {false, true}) {
        db::Transaction tx(w.main());
        w.main().insert(QStringLiteral("AR_Log"), {{QStringLiteral("P_Number"), 7}, {QStringLiteral("C_Number"), 12},
                                                   {QStringLiteral("AR_Type"), QStringLiteral("C")}});
        w.main().sideInsert(w.dataFolder() + arArchiveFileName(), QStringLiteral("AR_Details"),
                            {{QStringLiteral("P_Number"), 7}, {QStringLiteral("C_Number"), 12},
                             {QStringLiteral("Status"), -1}});
        if (commit) tx.commit();
    }
    // Nothing may be left over after the commit. Both counts are 1 and not 2, which shows that the
    // abandoned pass reached neither file.
    EXPECT_TRUE(w.main().applyOutbox().empty());
    EXPECT_EQ(journal(), 1);
    EXPECT_EQ(details(), 1);
}

TEST_F(ReceivablesTest, TotalsAndViews)
{
    // items is the open part of the entries owed, unapplied the open part of the payments, and due
    // the first less the second. In the second case 100 + 20 = 120 is owed and 150 is unapplied,
    // so due is 120 - 150 = -30, shown as ($30.00).
    struct Case {
        const char* proves;
        std::vector<std::tuple<const char*, double, double>> entries; // type, amount, applied
        const char* items;
        const char* unapplied;
        const char* due;
        int allItems, openItems, allPayments, openPayments;
    };
    // The lower-case c must be taken as a payment just like C. A payment of 0 has nothing left to
    // apply, the same as a settled one, and still has to stay in the unapplied view.
    const Case cases[] = {
        {"no entries: empty grids and zeros", {}, "$0.00", "$0.00", "$0.00", 0, 0, 0, 0},
        {"a credit balance shows in parentheses",
         {{"I", 100, 0}, {"A", 20, 0}, {"C", -150, 0}}, "$120.00", "$150.00", "($30.00)", 2, 2, 1, 1},
        {"the part applied is not owed", {{"I", 100, 40}}, "$60.00", "$0.00", "$60.00", 1, 1, 0, 0},
        {"a fully applied item is only in the all-entries view",
         {{"I", 100, 100}, {"I", 25, 0}, {"c", -100, -100}}, "$25.00", "$0.00", "$25.00", 2, 1, 1, 0},
        {"a payment of 0 stays in both views", {{"C", 0, 0}}, "$0.00", "$0.00", "$0.00", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // Emptied for every case because the numbers start again at 1 and P_Number has to be
        // unique.
        w.main().execute(QStringLiteral("DELETE FROM Cust_Receivables"));
        int p = 1;
        for (const auto& [type, amount, applied] : c.entries) entry(p++, type, amount, applied);
        AcctRec screen(*w.session);
        ASSERT_FALSE(screen.loadFailed());
        EXPECT_EQ(screen.lblBal->text(), QString::fromLatin1(c.items));
        EXPECT_EQ(screen.lblPay->text(), QString::fromLatin1(c.unapplied));
        EXPECT_EQ(screen.lblTotBal->text(), QString::fromLatin1(c.due));
        EXPECT_EQ(screen.DBGrid1->rowCount(), c.allItems);
        EXPECT_EQ(screen.DBGrid2->rowCount(), c.allPayments);
        // From here the settled rows drop out of the grids. In the fourth case the items go from 2
        // to 1 and the payments from 1 to 0, while the due total stays at $25.00.
        screen.mnuViewUnapp->trigger();
        EXPECT_TRUE(screen.mnuViewUnapp->isChecked());
        EXPECT_FALSE(screen.mnuViewAll->isChecked());
        EXPECT_EQ(screen.DBGrid1->rowCount(), c.openItems);
        EXPECT_EQ(screen.DBGrid2->rowCount(), c.openPayments);
        EXPECT_EQ(screen.lblTotBal->text(), QString::fromLatin1(c.due)); // the view changes no total
    }
    // Asks for the totals without a screen. The table still holds the rows of the last case, the
    // payment of 0.
    const auto t = getInquiryTotals(w.main(), 12);
    EXPECT_EQ(t.tU, Currency());
}

// The entry buttons say their key and what they do on one or two lines, without runs of blanks.
TEST_F(ReceivablesTest, TheEntryButtonsCaptionsHaveNoGaps)
{
    AcctRec screen(*w.session);
    // The line breaks are part of the captions, so a changed break fails here just as a changed
    // word does.
    const std::pair<QPushButton*, const char*> cases[] = {
        {screen.cmdAdjust, "F2 - Enter New\nAdjustment"},
        {screen.cmdRetChk, "F3 - Enter Returned Check"},
        {screen.cmdPay, "F5\nNew Payment"},
        {screen.cmdDelPay, "F6 - Delete\nSelected Payment"},
        {screen.cmdApply, "F7 - Apply to Selected Invoices"},
        {screen.cmdApplyAll, "F8 - Auto Apply\nto All Invoices"}};
    for (const auto& [button, caption] : cases)
        EXPECT_EQ(button->text(), QString::fromLatin1(caption));
    test::saveShot(screen, QStringLiteral("AcctRec"));
}

TEST_F(ReceivablesTest, TheGridsShowTheirColumns)
{
    entry(1, "I", 100, 40, 12, "2024-03-05", 4711);
    entry(2, "C", -150, 0, 12, "2024-03-06");
    // entry() has no parameter for the reference, so it is added afterwards.
    w.main().update(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), 2}},
                    {{QStringLiteral("AR_Ref"), QStringLiteral("CHECK 88")}});
    AcctRec screen(*w.session);
    // Joins the cells of the first row. The grid must have a row with an item in every column, as
    // a missing item would be a null pointer here.
    const auto row = [](QTableWidget* g) {
        QStringList cells;
        for (int c = 0; c < g->columnCount(); ++c) cells << g->item(0, c)->text();
        return cells.join('|');
    };
    // The empty place after 4711 is the reference that the invoice does not have. The last column
    // is the open part: 100 - 40 = 60.
    EXPECT_EQ(row(screen.DBGrid1), QStringLiteral("I|03/05/2024|4711||$100.00|$40.00|$60.00"));
    EXPECT_EQ(row(screen.DBGrid2), QStringLiteral("03/06/2024|CHECK 88|($150.00)|$0.00|($150.00)"));
    EXPECT_EQ(screen.txtCustNum->text(), QStringLiteral("12"));
    EXPECT_EQ(screen.Label6->text(),
              QStringLiteral("Posting Date: ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(screen.lblBatch->text(), QStringLiteral("Batch 0 Total"));
    EXPECT_EQ(screen.lblBatchTot->text(), QStringLiteral("$0.00"));
}

TEST_F(ReceivablesTest, SelectionRules)
{
    // before holds the action states as they stood and after what the rules make of them. Reading
    // the cases, the four flags are clear, delete payment, F7 apply and F8 apply to all, in that
    // order.
    struct Case {
        const char* proves;
        bool payment;
        int items;
        bool fromPayments;
        bool allowDelete, allowApply, disableF8, hasItems;
        ActionStates before, after;
    };
    // before is mostly the opposite of what is expected, so a flag that the rules fail to set
    // shows up. Where a flag has to keep its state, before and after agree on it.
    const ActionStates none{};
    const ActionStates all{true, true, true, true};
    // With disableF8 set, F8 stays off even with a payment and an item selected, while F7 still
    // comes on. Without the rights, the delete and apply flags are left untouched instead of being
    // switched off.
    const Case cases[] = {
        {"items only: clear", false, 2, false, true, true, false, true, all, {true, false, false, false}},
        {"nothing selected: all off", false, 0, false, true, true, false, true, all, none},
        {"payment and items: everything", true, 1, false, true, true, false, true, none, all},
        {"payment alone: F8 but not F7", true, 0, true, true, true, false, true, all, {true, true, false, true}},
        {"payment alone with no items to apply to: F8 keeps its state", true, 0, true, true, true, false, false,
         none, {true, true, false, false}},
        {"F8 switched off by the settings row", true, 1, false, true, true, true, true, none, {true, true, true, false}},
        {"no right to apply or delete: those keep their state", true, 1, false, false, false, false, true, none,
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        AccountContext context;
        context.allowDelete = c.allowDelete;
        context.allowApply = c.allowApply;
        context.disableF8 = c.disableF8;
        // One empty item is enough: these cases differ in whether the account has items, not in
        // what the items hold.
        if (c.hasItems) context.items.push_back({});
        EXPECT_EQ(selectionRules(context, {c.payment, c.items, c.fromPayments}, c.before), c.after);
    }
}

// Operations that only count their openings, so their buttons can come on.
common::WindowRegistry stubOperations(int* opened)
{
    // The handlers keep the plain pointer, so the counter must outlive the registry and any screen
    // using it. The tests declare it first for that reason.
    common::WindowRegistry r;
    for (const char* name : {"cmdAdjust", "cmdRetChk", "cmdDelPay"})
        r.add(QStringLiteral("AcctRec/") + QString::fromLatin1(name), [opened](QWidget*, Session&) {
            ++*opened;
            return common::AfterWindow::Nothing;
        });
    return r;
}

TEST_F(ReceivablesTest, OnePaymentAtATimeAndF8WithoutItems)
{
    entry(1, "I", 100, 0);
    entry(2, "C", -50, 0, 12, "2024-03-02");
    entry(3, "C", -70, 0, 12, "2024-03-03");
    int opened = 0;
    // Passed to the screen by address, so it is declared before the screen and destroyed after it.
    const auto registry = stubOperations(&opened);
    AcctRec screen(*w.session, &registry);
    screen.show();
    EXPECT_TRUE(screen.cmdPay->isEnabled());
    EXPECT_FALSE(screen.cmdApplyAll->isEnabled()); // nothing selected at opening
    EXPECT_FALSE(screen.cmdClear->isEnabled());

    screen.DBGrid2->selectRow(0);
    // The second selection has to replace the first, leaving row 1 alone, so an apply or delete
    // never has two payments to deal with.
    screen.DBGrid2->selectRow(1);
    EXPECT_EQ(screen.DBGrid2->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(screen.DBGrid2->selectionModel()->selectedRows().at(0).row(), 1);
    EXPECT_TRUE(screen.cmdApplyAll->isEnabled());
    EXPECT_TRUE(screen.mnuEditApplyAll->isEnabled());
    EXPECT_FALSE(screen.cmdApply->isEnabled());
    EXPECT_FALSE(screen.mnuEditApply->isEnabled());
    EXPECT_TRUE(screen.cmdDelPay->isEnabled());
    EXPECT_TRUE(screen.cmdClear->isEnabled());

    screen.mnuEditApply->trigger(); // F7 while its button is off does nothing
    EXPECT_TRUE(w.ui.transcript().empty());
    // The payment is still selected, so adding one item completes the pair that F7 needs.
    screen.DBGrid1->selectRow(0);
    EXPECT_TRUE(screen.cmdApply->isEnabled());
    // Returning 0 cancels the apply window. The test needs to know just that it opened, which the
    // transcript records under the window's name.
    w.ui.onDialog([](QObject&) { return 0; });
    screen.mnuEditApply->trigger();
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("AR_Apply"));

    // Selected again so that Clear has something to clear in both grids, whatever the selection
    // was after the apply window.
    screen.DBGrid1->selectRow(0);
    screen.DBGrid2->selectRow(0);
    screen.cmdClear->click();
    EXPECT_TRUE(screen.DBGrid1->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(screen.DBGrid2->selectionModel()->selectedRows().isEmpty());
    // Buttons and actions have no common base below QObject, so the enabled state is read through
    // the property system.
    for (QObject* off : std::initializer_list<QObject*>{screen.cmdClear, screen.cmdApply, screen.cmdApplyAll,
                                                        screen.cmdDelPay, screen.mnuEditApply})
        EXPECT_FALSE(off->property("enabled").toBool()) << off->objectName().toStdString();
}

TEST_F(ReceivablesTest, OperationsOfLaterWorkStayDisabledUntilRegistered)
{
    // Built without a registry, so entries that need a registered window have nothing to open and
    // must be off. The entries in the second list work without one.
    AcctRec screen(*w.session);
    for (QObject* off : std::initializer_list<QObject*>{screen.mnuConsole, screen.mnuPostdate})
        EXPECT_FALSE(off->property("enabled").toBool()) << off->objectName().toStdString();
    for (QAction* on : {screen.mnuViewAll, screen.mnuHide, screen.mnuPrint, screen.mnuCustInfo,
                        screen.mnuFileExit, screen.mnuSearch, screen.mnuFindName})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Accounts Receivable - ") + w.session->settings.distributorName);

    // Hiding brings Frame1 to the front of the stacked widget and hides fraApply. unhideScreen()
    // has to undo both.
    screen.mnuHide->trigger();
    EXPECT_EQ(screen.account->currentWidget(), screen.Frame1);
    EXPECT_TRUE(screen.fraApply->isHidden());
    screen.unhideScreen();
    EXPECT_NE(screen.account->currentWidget(), screen.Frame1);
    EXPECT_FALSE(screen.fraApply->isHidden());
}

TEST_F(ReceivablesTest, ThePaymentJournalHistoryIsHandedTheCustomerShown)
{
    // The same constant is the action's object name and, behind the AcctRec/ prefix, its key in
    // the registry.
    const auto entryOf = [](AcctRec& s) {
        return s.findChild<QAction*>(QString::fromLatin1(journalHistoryEntry));
    };
    {
        // This screen lives in its own block, so it is gone before the second one opens on the
        // same customer, 12.
        AcctRec screen(*w.session);
        EXPECT_FALSE(entryOf(screen)->isEnabled());
    }
    common::WindowRegistry registry;
    std::vector<std::int32_t> asked;
    registry.addDialog<JournalHistoryRequest, bool>(
        QStringLiteral("AcctRec/") + QLatin1String(journalHistoryEntry),
        [&asked](QWidget*, Session&, const JournalHistoryRequest& request) {
            asked.push_back(request.customer);
            return std::optional<bool>(true);
        });
    AcctRec screen(*w.session, &registry);
    ASSERT_EQ(screen.context().currentCustomer, 12);
    ASSERT_TRUE(entryOf(screen)->isEnabled());
    entryOf(screen)->trigger();
    // Comparing the whole vector proves two things: the window was asked for once, and it was
    // given the customer shown.
    EXPECT_EQ(asked, std::vector<std::int32_t>{12});
}

TEST_F(ReceivablesTest, F11AndF12MoveTheScreenToTheCustomerFoundAndCustomerReportsOpens)
{
    common::WindowRegistry registry;
    // The keys for finding customers and the posting date come from different modules, so both
    // sets of windows are registered before the screen is built.
    registerCustomerWindows(registry);
    registerReceivableWindows(registry);
    AcctRec screen(*w.session, &registry);
    screen.show();
    QApplication::setActiveWindow(&screen);
    // Qt delivers shortcuts to the active window. If the screen never became active, F11 and F12
    // would do nothing, so the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    for (const char* name : {"mnuFindNumber", "mnuFindName", "mnuAge"})
        EXPECT_TRUE(screen.findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(screen.mnuPostdate->isEnabled()); // the posting-date dialog is a receivables window
    ASSERT_EQ(screen.context().currentCustomer, 12);

    // F11: a number that no customer has is told and the dialog stays; then 30 is found.
    w.ui.onDialog([&](QObject& o) {
        auto* d = qobject_cast<C_LookupnGlobal*>(&o);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Customer Number Lookup"));
        EXPECT_EQ(lockRows(12), 0); // released while the user looks
        QTest::keyClicks(d->Text1, QStringLiteral("99"));
        d->Command1->click();
        EXPECT_FALSE(d->result());
        // Emptied first, so that 30 is not typed behind the rejected 99.
        d->Text1->clear();
        QTest::keyClicks(d->Text1, QStringLiteral("30"));
        d->Command1->click();
        return d->result();
    });
    // The key press returns after the dialog has closed, so the handler may capture by reference
    // and the checks below see the final state.
    QTest::keyClick(&screen, Qt::Key_F11);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Customer not found!"));
    EXPECT_EQ(screen.context().currentCustomer, 30);
    EXPECT_EQ(screen.lblName->text(), QStringLiteral("BIG STORE"));
    EXPECT_EQ(lockRows(30), 1);
    // The lock moves with the screen: 30 is taken and 12 stays free for others.
    EXPECT_EQ(lockRows(12), 0);

    // F12: the list opens on the screen's customer; Cancel stays there, O&K takes the one chosen.
    for (bool take : {false, true}) {
        w.ui.onDialog([&](QObject& o) {
            auto* d = qobject_cast<C_LookupGlobal*>(&o);
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("New Order: Customer Selection"));
            // Holds in both passes, because the first one cancels and leaves the screen on 30.
            EXPECT_EQ(d->selectedEntry()->number, 30);
            // value(0) gives a null pointer when the name is not in the list, so the test reaches
            // the customer check below instead of stopping on an index error.
            const auto rows = d->DBList1->findItems(QStringLiteral("CORNER SHOP"), Qt::MatchExactly);
            d->DBList1->setCurrentItem(rows.value(0));
            (take ? d->Command1 : d->Command2)->click();
            return d->result();
        });
        QTest::keyClick(&screen, Qt::Key_F12);
        EXPECT_EQ(screen.context().currentCustomer, take ? 12 : 30) << take;
    }
    EXPECT_EQ(screen.lblName->text(), QStringLiteral("CORNER SHOP"));
    EXPECT_EQ(lockRows(12), 1);

    // Drops the F11 and F12 dialogs from the transcript, so that the report window is the single
    // entry counted below.
    w.ui.clear();
    w.ui.onDialog([](QObject&) { return 0; });
    screen.findChild<QAction*>(QStringLiteral("mnuAge"))->trigger();
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("frmCustRept"));
    screen.reject();
}

TEST_F(ReceivablesTest, TheScreenHoldsItsCustomerAndViewOnlyWhileAnotherProcessDoes)
{
    int opened = 0;
    const auto registry = stubOperations(&opened);
    {
        AcctRec screen(*w.session, &registry);
        EXPECT_EQ(screen.context().currentCustomer, 12); // the lowest number
        EXPECT_FALSE(screen.context().noEdit);
        EXPECT_EQ(lockRows(12), 1);
        EXPECT_TRUE(w.ui.messages().empty());
        // Another workstation cannot have it meanwhile.
        auto other = db::Database::open(w.mainDbPath());
        // A second connection to the same database file plays the other workstation. It must be
        // refused, not made to wait.
        EXPECT_FALSE(ReceivableLock::tryTake(*other, 12));
        screen.reject();
        EXPECT_EQ(lockRows(12), 0);
    }

    // The screen above has already let go of 12. If it had not, the helper would answer held and
    // holdReceivables() would report a failure.
    auto holder = holdReceivables(12);
    {
        AcctRec screen(*w.session, &registry);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Receivables for customer number: 12 are locked by "
                                                          "another user.\rView-Mode only: No changes allowed."));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Record Locked Elsewhere"));
        EXPECT_TRUE(screen.context().noEdit);
        EXPECT_FALSE(screen.DBGrid1->isEnabled());
        EXPECT_FALSE(screen.cmdPay->isEnabled());
        EXPECT_FALSE(screen.mnuEditNewPay->isEnabled());
        // View-only mode blocks changes, not viewing: switching the view must still work.
        EXPECT_TRUE(screen.mnuViewUnapp->isEnabled());
        screen.reject(); // leaving it leaves the other workstation's row
    }
    EXPECT_EQ(lockRows(12), 1);

    holder->kill(); // no chance to clean up: its row stays, its lock dies with it
    holder->waitForFinished(5000);
    bool taken = false;
    // The system may need a moment to drop the locks of a killed process. Up to 100 tries with
    // pauses of 50 ms allow about 5 seconds before the test gives up.
    for (int i = 0; i < 100 && !taken; ++i) {
        // A try that comes too early leaves a lock message. Clearing here makes the check for no
        // messages speak about the current screen alone.
        w.ui.clear();
        AcctRec screen(*w.session, &registry);
        taken = !screen.context().noEdit;
        if (taken) {
            EXPECT_TRUE(w.ui.messages().empty());
            EXPECT_TRUE(screen.cmdPay->isEnabled());
            EXPECT_EQ(lockRows(12), 1); // the row left behind is this screen's now
        } else {
            QThread::msleep(50);
        }
    }
    EXPECT_TRUE(taken);
    // The last screen was destroyed without reject(), so destruction has to release the row too.
    EXPECT_EQ(lockRows(12), 0);
}

TEST_F(ReceivablesTest, TwoProcessesTakingOneCustomerAtOnceExactlyOneHoldsIt)
{
    // QProcess can be neither copied nor moved, so the vector holds pointers. Both processes are
    // started before either is read, which lets them really compete.
    std::vector<std::unique_ptr<QProcess>> takers;
    for (int i = 0; i < 2; ++i) {
        takers.push_back(std::make_unique<QProcess>());
        takers.back()->start(test::helperProgram(),
                             {QStringLiteral("hold-receivables"), w.mainDbPath(), QStringLiteral("30")});
    }
    QList<QByteArray> said;
    for (auto& p : takers) {
        ASSERT_TRUE(p->waitForReadyRead(10000));
        said << p->readLine().trimmed();
    }
    // Which process wins is left to chance. Sorting puts held before ready, so one comparison
    // covers both outcomes.
    std::sort(said.begin(), said.end());
    EXPECT_EQ(said, (QList<QByteArray>{"held", "ready"}));
    EXPECT_EQ(lockRows(30), 1);

    // The lock functions leave another workstation's row alone.
    AccountContext context;
    context.currentCustomer = 30;
    // The attempt fails and switches the context to view-only. unlockAR() then resets that flag
    // but must not delete the row, because this context never owned it.
    EXPECT_FALSE(lockAR(w.main(), w.ui, context));
    EXPECT_TRUE(context.noEdit);
    unlockAR(context);
    EXPECT_FALSE(context.noEdit);
    EXPECT_EQ(lockRows(30), 1);
    for (auto& p : takers) {
        p->kill();
        p->waitForFinished(5000);
    }
}

TEST_F(ReceivablesTest, EntryNumbersComeFromTheCounterFile)
{
    // The file holds the last number given out, padded with blanks to seven characters. The next
    // number is 1234 + 1 = 1235, and it is written back in the same width, so the file keeps its
    // size.
    writeCounter("1234   ");
    AccountContext context;
    EXPECT_EQ(getPNumber(w.dataFolder(), w.ui, context), 1235);
    EXPECT_EQ(context.myARCounter, 1235);
    EXPECT_EQ(counterBytes(), QByteArray("1235   "));

    // Held elsewhere past the silent retries: Cancel gives no number and writes nothing.
    auto held = files::ExclusiveLock::tryLockAsNamed(counterFile());
    ASSERT_TRUE(held);
    // Queued before the call, because getPNumber() asks the user once its own retries are used up.
    w.ui.answer(Answer::Cancel);
    EXPECT_EQ(getPNumber(w.dataFolder(), w.ui, context), std::nullopt);
    // The context keeps the last number that was really assigned; a cancelled attempt must not
    // change it.
    EXPECT_EQ(context.myARCounter, 1235);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error Assigning AR Number Retries=4"));
    EXPECT_EQ(w.ui.messages()[0].buttons, Buttons::RetryCancel);
    // The exclusive lock is given up before the file is read back. Its bytes must be the same as
    // before the cancelled attempt.
    held.reset();
    EXPECT_EQ(counterBytes(), QByteArray("1235   "));
}

TEST_F(ReceivablesTest, AFailedOpeningSaysSoAndTheScreenCloses)
{
    struct Case {
        const char* proves;
        bool archive;
        bool customers;
        int number;
    };
    // The customers case has to come last: its DELETE is not undone, while the archive path is set
    // anew on every pass.
    const Case cases[] = {{"no archive database", false, true, err::DbFileNotFound},
                          {"no customers", true, false, err::NoCurrentRecord}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        w.ui.clear();
        w.session->settings.arArchiveDbPath =
            w.dataFolder() + (c.archive ? arArchiveFileName() : QStringLiteral("missing.mdb"));
        if (!c.customers) w.main().execute(QStringLiteral("DELETE FROM Customer"));
        AcctRec screen(*w.session);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("AR Error"));
        // The text must begin with the error number and a blank, so a longer number with the same
        // first digits does not match.
        EXPECT_TRUE(w.ui.messages()[0].text.startsWith(QString::number(c.number) + QLatin1Char(' ')));
        EXPECT_TRUE(screen.loadFailed());
        EXPECT_TRUE(screen.context().noEdit);
        // A failed screen still exists and can be shown. Activating it and letting the event loop
        // run is what makes it close, so the visibility check comes after both.
        screen.show();
        screen.activated();
        QCoreApplication::processEvents();
        EXPECT_FALSE(screen.isVisible());
        // A failed opening must not leave the customer locked for others.
        EXPECT_EQ(lockRows(12), 0);
    }
}

TEST_F(ReceivablesTest, PrintScreenToThePdfPrinterOrSayItCannot)
{
    AcctRec screen(*w.session);
    screen.show();
    // The default printer is not in the list of printers, so printing has to end in the message
    // and leave the screen open.
    w.printers = FixedPrinterCatalog({QStringLiteral("Office Laser")}, QStringLiteral("Gone Printer"));
    screen.mnuPrint->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("The form can't be printed."));
    EXPECT_EQ(w.ui.messages()[0].title, QString());
    EXPECT_TRUE(screen.isVisible());

    w.ui.clear();
    // The PDF printer is not in the list either, yet it must work: the page goes to a file in the
    // PDF folder of the data folder.
    w.printers = FixedPrinterCatalog({QStringLiteral("Office Laser")}, PrinterCatalog::pdfPrinterName());
    screen.mnuPrint->trigger();
    EXPECT_TRUE(w.ui.messages().empty());
    const QStringList pdfs = QDir(w.dataFolder() + QStringLiteral("PDF")).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    // The lower bound on the size tells a real page from an empty or barely started file.
    EXPECT_GT(QFileInfo(w.dataFolder() + QStringLiteral("PDF/") + pdfs[0]).size(), 1000);
}

TEST_F(ReceivablesTest, TheFinanceChargeOverrideAsksOnlyWhileFinanceChargesAreOffered)
{
    w.main().update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 12}},
                    {{QStringLiteral("C_Interest"), 4.5}});
    QMainWindow menu;
    // In this test the enabled state of this action alone decides whether the override asks its
    // question.
    auto* charges = new QAction(&menu);
    charges->setObjectName(QStringLiteral("mnuFinanceCharges"));
    charges->setEnabled(false);
    AcctRec screen(*w.session, nullptr, &menu);
    EXPECT_EQ(screen.Label15->text(), QStringLiteral("$4.50"));
    // With the action off the call must return in silence. No answer has been queued for it.
    screen.financeChargeOverride();
    EXPECT_TRUE(w.ui.messages().empty());
    charges->setEnabled(true);
    w.ui.answer(Answer::No);
    screen.financeChargeOverride();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Manually Override Finance Charges ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("FINANCE CHARGE OVERRIDE"));
    EXPECT_EQ(w.ui.messages()[0].buttons, Buttons::YesNo);
}

TEST_F(ReceivablesTest, ReferencesAndTheSettingsRowAreReadAtOpening)
{
    // Two more than the 50 the screen keeps. The numbers are padded to two digits, so text order
    // equals number order and the last one kept is ADJ49, not ADJ51.
    for (int i = 0; i < 52; ++i)
        w.main().insert(QStringLiteral("ADJ_Definitions"), {{QStringLiteral("AR_Type"), QStringLiteral("A")},
                                                            {QStringLiteral("AR_Ref"), QStringLiteral("ADJ%1").arg(i, 2, 10, QLatin1Char('0'))}});
    for (const char* ref : {"CASH", "WIRE"})
        w.main().insert(QStringLiteral("ADJ_Definitions"),
                        {{QStringLiteral("AR_Type"), QStringLiteral("C")}, {QStringLiteral("AR_Ref"), QString::fromLatin1(ref)}});
    // A row of another type, which must be counted neither with the 50 of type A nor with the 2 of
    // type C.
    w.main().insert(QStringLiteral("ADJ_Definitions"),
                    {{QStringLiteral("AR_Type"), QStringLiteral("B")}, {QStringLiteral("AR_Ref"), QStringLiteral("M:MONDAY")}});
    // Written before the screen is built, because the row is read at opening. A set flag is stored
    // as -1.
    w.setOnlyRow(QStringLiteral("Settings"),
                 {{QStringLiteral("Number01"), 10}, {QStringLiteral("Flag02"), -1}, {QStringLiteral("Flag03"), -1}});
    AcctRec screen(*w.session);
    EXPECT_EQ(screen.context().tDefsA(), 50);
    EXPECT_EQ(screen.context().tDefsC(), 2);
    EXPECT_EQ(screen.context().references.adjustmentRefs.back(), QStringLiteral("ADJ49"));
    EXPECT_TRUE(screen.context().statementsAsText);
    EXPECT_TRUE(screen.context().disableF8);
    EXPECT_EQ(screen.account->currentWidget(), screen.Frame1); // opens hidden
}

} // namespace
} // namespace kx::receivables
