/*
 * Follows receivable entries through booking, deleting and clearing, both on the AcctRec screen
 * and in the functions beneath it. An entry lives in Cust_Receivables, its journal row in AR_Log
 * or, once posted, in AR_Updated, and its history in AR_Details of a separate archive database,
 * which also takes the cleared entries. The tests compare these tables after each operation,
 * because a refused or failed one must leave them agreeing. Answers to questions and dialogs are
 * queued before the click that needs them, since that click does not return until the dialog has
 * ended.
 */
#include "common/ui/datePrompt.h"
#include "platform/convert.h"
#include "receivables/clearing.h"
#include "receivables/entry_changes.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/amount_box.h"
#include "receivables/ui/entry_dialogs.h"
#include "receivables_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kx::receivables
{
namespace
{

class EntriesTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        writeCounter("1000   ");
    }
    QString archivePath() const { return w.dataFolder() + arArchiveFileName(); }
    // Each call opens a connection of its own. Used within one expression it is closed again at
    // the end of the statement; tests that need it for several steps keep the pointer.
    std::unique_ptr<db::Database> archive() const { return db::Database::open(archivePath()); }
    int count(const QString& sql) { return w.main().scalar(sql).toInt(); }
    int archived(const QString& sql) { return archive()->scalar(sql).toInt(); }
    // Writes the journal row that belongs to an entry of customer 12; table is AR_Log or
    // AR_Updated. A row already sent carries -1 in QB_Transfer.
    void journal(const char* table, int pNumber, const char* type, double amount, bool sent = false)
    {
        w.main().insert(QString::fromLatin1(table), {{QStringLiteral("P_Number"), pNumber},
                                                     {QStringLiteral("C_Number"), 12},
                                                     {QStringLiteral("AR_Type"), QString::fromLatin1(type)},
                                                     {QStringLiteral("Amount"), amount},
                                                     {QStringLiteral("AR_Ref"), QStringLiteral("REF")},
                                                     {QStringLiteral("QB_Transfer"), sent ? -1 : 0}});
    }
    // Customer, day and time are fixed so that the history row can be compared with known values;
    // only the bundles setting varies.
    DeletionStamp stamp(bool bundles = false) const
    {
        return {12, QDate(2024, 3, 10), QDateTime(QDate(2024, 3, 10), QTime(9, 30)), bundles};
    }
    // Answers the next entry window: the amount typed, optionally left (its box loses the focus), then OK.
    template <class Window>
    void enter(const QString& amount, bool leaveBox = false, const QString& reference = QStringLiteral("R1"))
    {
        // Captures by value because the handler runs later, when enter() has returned and its
        // parameters are gone.
        w.ui.onDialog([=](QObject& d) {
            // The cast is unchecked, so Window must be the type that the next click really opens.
            auto& window = static_cast<Window&>(d);
            window.txtRef->setText(reference);
            window.txtAmt->setEntry(amount);
            if (leaveBox) {
                // The event is sent straight to the box, so its handling of a lost focus runs
                // without the window system having to move the focus.
                QFocusEvent out(QEvent::FocusOut);
                QApplication::sendEvent(window.txtAmt, &out);
            }
            window.cmdOK->click();
            // After a refused amount the window is still open with result 0. Command1 closes it
            // then; otherwise the click that opened it would not return.
            if (window.result() == 0 && window.isVisible()) window.Command1->click();
            return window.result();
        });
    }
    // Adds to the selection and does not replace it. Rows chosen earlier stay chosen until the
    // screen is cleared, which some tests rely on and others avoid with cmdClear.
    static void choose(AcctRec& screen, std::initializer_list<int> rows)
    {
        for (const int r : rows)
            screen.DBGrid1->selectionModel()->select(screen.DBGrid1->model()->index(r, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(EntriesTest, AdjustmentsKeepTheirSignAndReturnedChecksArePositive)
{
    struct Case {
        bool adjustment;
        const char* typed;
        bool leaveBox;
        std::optional<double> booked;
        const char* message;
    };
    // An empty booked value means that no row may appear. Halves are rounded away from zero on
    // both sides, so 10.005 gives 10.01 and -10.005 gives -10.01. An amount that rounds to
    // nothing, such as 0.004, ends without a row and without a message, while text that is no
    // number is reported even after the box has lost the focus.
    const Case cases[] = {
        {true, "10.005", false, 10.01, ""},
        {true, "-10.005", false, -10.01, ""},
        {true, "12.344", false, 12.34, ""},
        {true, "0.004", false, {}, ""},
        {true, "abc", false, {}, "Invalid amount entered for this adjustment"},
        {true, "abc", true, {}, "Invalid amount entered for this adjustment"}, // not turned into 0
        {true, "0", true, {}, "Zero Amount Adjustments Not Allowed"},
        {false, "45.678", false, 45.68, ""},
        {false, "-45.678", false, {}, "Invalid amount entered for this returned check"},
        {false, "0", false, {}, ""},
        {false, "abc", false, {}, "Invalid amount entered for this returned check"},
    };
    AcctRec screen(*w.session);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.ui.clear();
        // Emptied for each case, so that the first row found is the one just booked and the
        // balance checked below consists of that entry alone. The journal and the archive are not
        // emptied and collect rows over the whole loop.
        w.main().execute(QStringLiteral("DELETE FROM Cust_Receivables"));
        if (c.adjustment) {
            enter<AR_Adjustment>(QString::fromLatin1(c.typed), c.leaveBox);
            screen.cmdAdjust->click();
        } else {
            enter<AR_ReturnCheck>(QString::fromLatin1(c.typed), c.leaveBox);
            screen.cmdRetChk->click();
        }
        const auto row = w.main().first(QStringLiteral("SELECT * FROM Cust_Receivables"));
        EXPECT_EQ(row.has_value(), c.booked.has_value());
        if (row) {
            EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Amount")).toDouble(), *c.booked);
            EXPECT_EQ(row->value(QStringLiteral("AR_Type")).toString(),
                      QString::fromLatin1(c.adjustment ? "A" : "R"));
            // One screen serves all the cases, so this also shows that the balance is worked out
            // again after each booking.
            EXPECT_DOUBLE_EQ(screen.context().nBalance.toDouble(), *c.booked);
        }
        const auto shown = w.ui.messages();
        EXPECT_EQ(shown.empty() ? QString() : shown.front().text, QString::fromLatin1(c.message));
    }
    // Each entry has its journal row under the batch and its history row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AR_Log WHERE Batch = '0' AND AR_Ref = 'R1'")), 4);
    // Three adjustments and one returned check were booked above, which gives four journal rows,
    // three "ADJ:ADDED" rows and this single "RTN:ADDED" row.
    const db::Row added =
        archive()->first(QStringLiteral("SELECT * FROM AR_Details WHERE P_Ref = 'RTN:ADDED'")).value();
    // The amount of an added entry is kept as text in this column. Status is -1 for an addition,
    // whereas a deletion writes 1.
    EXPECT_EQ(added.value(QStringLiteral("Applied_To_Ref")).toString(), QStringLiteral("45.68"));
    EXPECT_EQ(added.value(QStringLiteral("Status")).toInt(), -1);
    EXPECT_EQ(archived(QStringLiteral("SELECT COUNT(*) FROM AR_Details WHERE P_Ref = 'ADJ:ADDED'")), 3);

    // Without adjustment references the list offers "INTEREST".
    AR_Adjustment window(w.ui, {}, QDate(2024, 3, 10), [](const EntryDraft&) { return true; });
    // The window is built directly with an empty list of references, so what it shows comes from
    // its own defaults and the date passed in.
    ASSERT_EQ(window.Combo1->count(), 2);
    EXPECT_EQ(window.Combo1->itemText(1), QStringLiteral("INTEREST"));
    EXPECT_EQ(window.txtDate->text(), QStringLiteral("03/10/2024"));
}

TEST_F(EntriesTest, DeletingKeepsTheJournalRowEmptiedUnlessTheJournalRefuses)
{
    struct Case {
        const char* proves;
        EntryKind kind;
        double amount;
        const char* table; // where the journal row is; "" for nowhere
        bool sent, bundles;
        const char* refusal;    // "" when deleted
        const char* journalRef; // "" when the row goes outright
    };
    // A kept journal row has its amount set to zero, so the old amount moves into AR_Ref as text,
    // without sign or leading zero: -125 becomes "125.00" and -0.5 becomes ".50". The text is held
    // to ten characters, so 12345678.50, which has eleven, loses its last zero. With bundles on,
    // the unposted row is removed instead, but the refusals stay the same.
    const Case cases[] = {
        {"an unposted payment", EntryKind::Payment, -125, "AR_Log", false, false, "", "125.00"},
        {"no leading zero", EntryKind::Payment, -0.5, "AR_Log", false, false, "", ".50"},
        {"a posted payment", EntryKind::Payment, -30, "AR_Updated", false, false, "", "30.00"},
        {"a payment sent to QuickBooks", EntryKind::Payment, -30, "AR_Updated", true, false,
         "Delete not allowed.  Payment has been posted to QB", ""},
        {"a payment in neither journal", EntryKind::Payment, -30, "", false, false,
         "ERROR: P-Number Reference=%1 not found in AR_LOG", ""},
        {"with bundles the same refusals", EntryKind::Payment, -30, "AR_Updated", true, true,
         "Delete not allowed.  Payment has been posted to QB", ""},
        {"with bundles nothing found is refused", EntryKind::Payment, -30, "", false, true,
         "ERROR: P-Number Reference=%1 not found in AR_LOG", ""},
        {"with bundles the unposted row goes", EntryKind::Payment, -30, "AR_Log", false, true, "", ""},
        {"an adjustment cut to ten", EntryKind::Adjustment, 12345678.5, "AR_Log", false, false, "",
         "12345678.5"},
        {"a posted returned check sent", EntryKind::ReturnedCheck, 40, "AR_Updated", true, false,
         "Delete not allowed.  RTN has been posted to QB", ""},
        {"a returned check nowhere", EntryKind::ReturnedCheck, 40, "", false, false,
         "ERROR: P-Number Reference=%1 not found in AR_LOG, AR_UPDATED", ""},
    };
    // Raised before use, so the cases get the numbers 101 to 111. The history check after the loop
    // reads number 109, the ninth case; a case inserted before that one shifts it.
    int p = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        ++p;
        const char* type = c.kind == EntryKind::Payment ? "C" : c.kind == EntryKind::Adjustment ? "A" : "R";
        entry(p, type, c.amount, 0);
        if (*c.table) journal(c.table, p, type, c.amount, c.sent);
        // Every case gets a payment log row, also those that are no payment, so that the check
        // below can tell whether a deletion removes more than it may.
        w.main().insert(QStringLiteral("POS_PaymentLog"), {{QStringLiteral("P_Number"), p}});
        const auto refusal = deleteEntry(w.main(), archivePath(), c.kind, p, stamp(c.bundles));
        const bool deleted = !*c.refusal;
        EXPECT_EQ(refusal.has_value(), !deleted);
        // A refusal must change nothing: the entry is still there and the archive has no deletion
        // row for it.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables WHERE P_Number = %1").arg(p)),
                  deleted ? 0 : 1);
        EXPECT_EQ(
            archived(
                QStringLiteral("SELECT COUNT(*) FROM AR_Details WHERE Status = 1 AND P_Number = %1").arg(p)),
            deleted ? 1 : 0);
        // The payment's log rows go with it, whatever the log setting.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POS_PaymentLog WHERE P_Number = %1").arg(p)),
                  deleted && c.kind == EntryKind::Payment ? 0 : 1);
        if (!deleted) {
            // Only some of the texts contain %1; the others pass through arg() unchanged.
            EXPECT_EQ(refusal->text, QString::fromLatin1(c.refusal).arg(p));
            // The title tells the two refusals apart: a journal row that was found but already
            // sent, or no journal row at all.
            EXPECT_EQ(refusal->title, QString::fromLatin1(*c.table ? "DELETE NOT ALLOWED" : "DELETE ERROR"));
            continue;
        }
        const auto row = w.main().first(
            QStringLiteral("SELECT * FROM %1 WHERE P_Number = %2").arg(QString::fromLatin1(c.table)).arg(p));
        ASSERT_EQ(row.has_value(), *c.journalRef != 0);
        if (!row) continue;
        EXPECT_EQ(row->value(QStringLiteral("AR_Ref")).toString(), QString::fromLatin1(c.journalRef));
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Amount")).toDouble(), 0);
        // Any value other than zero counts as deleted, so the test does not depend on which number
        // stands for true.
        EXPECT_NE(value::toDouble(row->value(QStringLiteral("Deleted"))), 0);
    }
    const db::Row history =
        archive()->first(QStringLiteral("SELECT * FROM AR_Details WHERE P_Number = 109")).value();
    // The history keeps the full amount, which the journal row no longer has in its Amount column.
    EXPECT_EQ(history.value(QStringLiteral("P_Ref")).toString(), QStringLiteral("ADJ:DELETE"));
    EXPECT_DOUBLE_EQ(history.value(QStringLiteral("P_Amount")).toDouble(), 12345678.5);
    EXPECT_EQ(history.value(QStringLiteral("P_Date")).toDate(), QDate(2024, 3, 10));
}

TEST_F(EntriesTest, TheScreenAsksBeforeDeletingAndRefusesWhatItMustNot)
{
    // Entries 1 to 4 fill rows 0 to 3 of DBGrid1 in this order, and the payment goes to DBGrid2.
    // The row numbers chosen below depend on that.
    entry(1, "I", 100, 0, 12, "2024-03-01", 501);
    // One cent applied is enough to rule out a deletion.
    entry(2, "A", 20, 0.01, 12, "2024-03-02");
    entry(3, "R", 40, 0, 12, "2024-03-03");
    entry(4, "R", 15, 0, 12, "2024-03-04");
    entry(9, "C", -125, 0, 12, "2024-03-05");
    journal("AR_Log", 4, "R", 15);
    journal("AR_Log", 9, "C", -125);
    AcctRec screen(*w.session);
    screen.show();
    const auto last = [&] { return w.ui.messages().back().text; };
    choose(screen, {0});
    screen.mnuDeleteADJ->trigger();
    EXPECT_EQ(last(), QStringLiteral("Please select an adjustment (A)."));
    screen.cmdClear->click();
    choose(screen, {1});
    screen.mnuDeleteADJ->trigger();
    EXPECT_EQ(last(), QStringLiteral("Adjustment has been applied - Delete Not Allowed"));
    // The selection is not cleared before this step, so the adjustment in row 1 is still chosen.
    // Two chosen rows lead to the message about a single selection.
    choose(screen, {2});
    screen.mnuDeleteRTN->trigger();
    EXPECT_EQ(last(), QStringLiteral("Please make only one (1) selection (R)."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Delete Returned Check"));
    screen.cmdClear->click();
    choose(screen, {3});
    w.ui.answer(Answer::Yes);
    // Row 3 is entry 4, the returned check that nothing has been applied to and that has a journal
    // row, so after the answer Yes the deletion goes through.
    screen.mnuDeleteRTN->trigger();
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables WHERE P_Number = 4")), 0);
    EXPECT_EQ(
        archived(QStringLiteral("SELECT COUNT(*) FROM AR_Details WHERE P_Ref = 'RTN:DELETE' AND Status = 1")),
        1);
    EXPECT_EQ(screen.DBGrid1->rowCount(), 3);

    // The payment: asked first, then the batch total falls by it.
    screen.DBGrid2->selectRow(0);
    w.ui.answer(Answer::Yes);
    screen.cmdDelPay->click();
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("Are you sure that you want to\r\nDelete the selected payment?"));
    EXPECT_EQ(screen.DBGrid2->rowCount(), 0);
    // The payment was inserted by the test and not entered on this screen, so the total starts at
    // zero and drops to minus 125.
    EXPECT_EQ(screen.lblBatchTot->text(), QStringLiteral("-$125.00"));
    EXPECT_FALSE(screen.cmdApplyAll->isEnabled());

    // Without the delete right neither delete entry is there.
    screen.setAllowDelete(false);
    // The menu entries are set again by this call, which therefore has to follow the change of the
    // right.
    screen.enableEdit();
    EXPECT_FALSE(screen.mnuDeleteADJ->isEnabled());
    EXPECT_FALSE(screen.mnuDeleteRTN->isEnabled());
}

// An entry whose Applied holds nothing is neither deleted nor told about: the delete just ends.
TEST_F(EntriesTest, AnAdjustmentOrReturnedCheckWithNothingInAppliedIsLeftAlone)
{
    // Inserted directly because Applied has to be NULL here, which is different from an entry with
    // 0 applied.
    for (const auto& [p, type] : {std::pair{2, "A"}, std::pair{3, "R"}})
        w.main().insert(QStringLiteral("Cust_Receivables"),
                        {{QStringLiteral("P_Number"), p}, {QStringLiteral("C_Number"), 12},
                         {QStringLiteral("AR_Type"), QString::fromLatin1(type)},
                         {QStringLiteral("AR_Date"), QStringLiteral("2024-03-02")}, {QStringLiteral("Amount"), 20},
                         {QStringLiteral("Applied"), QVariant()}});
    // With journal rows in place, a missing journal row cannot be the reason why the entries stay.
    journal("AR_Log", 2, "A", 20);
    journal("AR_Log", 3, "R", 20);
    AcctRec screen(*w.session);
    screen.show();
    for (int row : {0, 1}) {
        screen.cmdClear->click();
        choose(screen, {row});
        // A Yes is ready in case a question comes up. The deletion would then go ahead and the
        // counts below would show it, and the empty message list shows that no question was asked.
        w.ui.answer(Answer::Yes);
        (row == 0 ? screen.mnuDeleteADJ : screen.mnuDeleteRTN)->trigger();
    }
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables")), 2);
    EXPECT_EQ(archived(QStringLiteral("SELECT COUNT(*) FROM AR_Details")), 0);
}

TEST_F(EntriesTest, AnAppliedPaymentIsNotDeleted)
{
    // One cent of the payment has been used, which already makes it an applied payment.
    entry(9, "C", -125, -0.01, 12, "2024-03-05");
    AcctRec screen(*w.session);
    screen.show();
    screen.DBGrid2->selectRow(0);
    screen.cmdDelPay->click();
    // Exactly one message means that the refusal comes without a confirmation question before it.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Delete not Allowed"));
    EXPECT_EQ(w.ui.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables")), 1);
}

TEST_F(EntriesTest, AnOlderArchiveGetsTheTableOfClearedEntriesWhenTheScreenOpens)
{
    // Puts the archive into the state of one made before this table existed. The connection is
    // closed again before the screen opens.
    archive()->execute(QStringLiteral("DROP TABLE cust_receivables"));
    AcctRec screen(*w.session);
    EXPECT_FALSE(screen.loadFailed());
    EXPECT_TRUE(archive()->hasTable(QStringLiteral("cust_receivables")));
}

TEST_F(EntriesTest, ClearingHoldsBackWhatIsNotSettled)
{
    const QDate purge(2024, 3, 10);
    // Paid invoices: on the purge date, the day after, one not yet posted.
    entry(1, "I", 100, 100, 12, "2024-03-10", 501);
    entry(2, "I", 100, 100, 12, "2024-03-11", 502);
    entry(3, "I", 50, 50, 12, "2024-03-01", 503);
    // The row in Invoices is what marks invoice 503 as not yet posted; its entry is fully paid and
    // would otherwise be cleared.
    w.main().insert(QStringLiteral("Invoices"),
                    {{QStringLiteral("Invoice_Number"), 503}, {QStringLiteral("C_Number"), 12}});
    entry(4, "I", 80, 30, 12, "2024-03-01", 504); // still owes
    // Used-up payments: to invoice 502 (paid, dated later), to 504 (still owes), to 503 (not posted).
    entry(11, "C", -100, -100, 12, "2024-03-05");
    entry(12, "C", -30, -30, 12, "2024-03-05");
    entry(13, "C", -50, -50, 12, "2024-03-05");
    entry(14, "A", 5, 5, 12, "2024-03-02");
    entry(15, "I", 10, 10, 30, "2024-03-01", 505); // another customer's
    auto a = archive();
    // Links a used-up payment to the item it paid, by entry number and by invoice number. Clearing
    // reads these rows to decide whether the payment may go.
    const auto applied = [&](int payment, int item, int invoice) {
        a->insert(QStringLiteral("AR_Details"), {{QStringLiteral("P_Number"), payment},
                                                 {QStringLiteral("C_Number"), 12},
                                                 {QStringLiteral("Applied_To_PNumber"), item},
                                                 {QStringLiteral("Applied_To_Invoice"), invoice}});
    };
    applied(11, 2, 502);
    applied(12, 4, 504);
    applied(13, 3, 503);
    // Settled entries of customer 12 dated up to 10 March are 1, 3, 11, 12, 13 and 14, so six are
    // found. Entry 3 is held because its invoice is not posted, payment 12 because invoice 504
    // still owes 50, and payment 13 because it paid invoice 503. That leaves 1, 11 and 14 to
    // clear. Payment 11 may go although invoice 502 stays, as that invoice is paid and merely
    // dated a day too late.
    const ClearingResult r = clearAppliedEntries(w.main(), *a, archivePath(), 12, purge);
    EXPECT_EQ(r.found, 6);
    EXPECT_EQ(r.cleared, 3);
    QStringList left;
    for (const db::Row& row :
         w.main().rows(QStringLiteral("SELECT P_Number FROM Cust_Receivables ORDER BY P_Number")))
        left << row.value(QStringLiteral("P_Number")).toString();
    EXPECT_EQ(left, (QStringList{"2", "3", "4", "12", "13", "15"}));
    EXPECT_EQ(archived(QStringLiteral("SELECT COUNT(*) FROM cust_receivables")), 3);

    // Copy and delete go together: a failure at the delete leaves the entry where it was, and only there.
    test::failWrites(w.main(), QStringLiteral("Cust_Receivables"), QStringLiteral("DELETE"),
                     QStringLiteral("OLD.P_Number = 2"));
    // The later date now brings in entry 2, whose delete is made to fail. The archive must still
    // hold three rows afterwards, so the copy of entry 2 may not survive on its own.
    EXPECT_THROW(clearAppliedEntries(w.main(), *a, archivePath(), 12, QDate(2024, 3, 31)), Error);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables WHERE P_Number = 2")), 1);
    EXPECT_EQ(archived(QStringLiteral("SELECT COUNT(*) FROM cust_receivables")), 3);
}

// An entry whose number the archive already holds for another entry would be deleted here and never
// arrive there: the clearing is refused before anything is deleted. An exact copy (a clearing whose
// archive rows went in before a stop) is no obstacle.
// A used-up payment is held back by its own history rows, found by its entry number: rows that name
// another customer (written before a transfer, say) still hold it while the item it paid is open.
TEST_F(EntriesTest, ClearingReadsAPaymentsHistoryByItsEntryNumber)
{
    entry(4, "I", 80, 30, 12, "2024-03-01", 504); // still owes
    entry(11, "C", -30, -30, 12, "2024-03-05");
    // The history row names customer 30, though the payment belongs to customer 12. A search by
    // customer would miss it and clear the payment while item 4 still owes 50.
    archive()->insert(QStringLiteral("AR_Details"), {{QStringLiteral("P_Number"), 11},
                                                     {QStringLiteral("C_Number"), 30},
                                                     {QStringLiteral("Applied_To_PNumber"), 4},
                                                     {QStringLiteral("Applied_To_Invoice"), 504}});
    auto a = archive();
    const ClearingResult r = clearAppliedEntries(w.main(), *a, archivePath(), 12, QDate(2024, 3, 31));
    EXPECT_EQ(r.cleared, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables WHERE P_Number = 11")), 1);
}

TEST_F(EntriesTest, ClearingIsRefusedWhenTheArchiveHoldsAnEntrysNumberWithOtherValues)
{
    entry(1, "I", 100, 100, 12, "2024-03-01", 501);
    entry(2, "I", 60, 60, 12, "2024-03-02", 502);
    // Entry number 2 is taken in the archive by a row with another customer and amount, so entry 2
    // could not be copied there.
    archive()->insert(QStringLiteral("cust_receivables"),
                      {{QStringLiteral("P_Number"), 2}, {QStringLiteral("C_Number"), 30},
                       {QStringLiteral("Amount"), 999}});
    auto a = archive();
    EXPECT_THROW(clearAppliedEntries(w.main(), *a, archivePath(), 12, QDate(2024, 3, 31)), Error);
    // Entry 1 has no clash of its own but stays as well: the whole call is refused, not just the
    // entry in conflict. The count of 2 below shows this for both ways of clearing.
    EXPECT_THROW(clearSelectedEntries(w.main(), archivePath(), {1, 2}), Error);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables")), 2);
    EXPECT_EQ(archived(QStringLiteral("SELECT COUNT(*) FROM cust_receivables")), 1);
    // Nothing may remain queued for the archive either, or a refused clearing could still be
    // carried out later.
    EXPECT_FALSE(w.main().sideWritesWaiting(QString()));

    if (w.main().onServer()) return; // one transaction there: no copy of a stopped clearing can be left
    // The clashing row has to go first, so that the number can be taken by an exact copy of the
    // entry.
    archive()->execute(QStringLiteral("DELETE FROM cust_receivables"));
    const auto row = w.main().first(QStringLiteral("SELECT * FROM Cust_Receivables WHERE P_Number = 2"));
    ASSERT_TRUE(row);
    archive()->insert(QStringLiteral("cust_receivables"), *row);
    // Both entries count as cleared although entry 2 is already in the archive. It is not added a
    // second time, so the archive ends with two rows and not three.
    EXPECT_EQ(clearSelectedEntries(w.main(), archivePath(), {1, 2}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables")), 0);
    EXPECT_EQ(archived(QStringLiteral("SELECT COUNT(*) FROM cust_receivables")), 2);
    EXPECT_FALSE(w.main().sideWritesWaiting(QString()));
}

TEST_F(EntriesTest, TheClearingEntriesOfTheScreen)
{
    // Entry 2 still owes 60; the other three are fully applied.
    entry(1, "I", 100, 100, 12, "2024-03-01", 501);
    entry(2, "I", 100, 40, 12, "2024-03-02", 502);
    entry(3, "A", 5, 5, 12, "2024-03-03");
    entry(4, "I", 60, 60, 12, "2024-03-04", 504);
    AcctRec screen(*w.session);
    screen.show();
    // Chosen items: the open one is passed over.
    choose(screen, {0, 1, 2});
    w.ui.answer(Answer::Yes);
    screen.mnuSelect->trigger();
    EXPECT_FALSE(screen.mnuSelect->isEnabled()); // option 6002 is off
    // The setting is changed while the screen is open, so enableEdit has to run again before the
    // menu entry can be used.
    w.session->settings.arClearSelected = true;
    screen.enableEdit();
    choose(screen, {0, 1, 2});
    w.ui.answer(Answer::Yes);
    screen.mnuSelect->trigger();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Done"));
    // Entries 1 and 3 are gone. Entry 2 was chosen but is still open, and entry 4 was not chosen.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables")), 2);
    // The remaining rows have moved up, so a selection kept by row number would now point at other
    // entries.
    EXPECT_TRUE(screen.DBGrid1->selectionModel()->selectedRows().isEmpty());

    // The whole account up to a date; the answer is the same whatever was held back.
    w.ui.onDialog([](QObject& d) {
        // The purge asks for the date first and for confirmation afterwards, so this handler
        // answers the prompt and the queued Yes answers the question.
        auto& prompt = static_cast<common::datePrompt&>(d);
        prompt.Text1->setText(QStringLiteral("03/31/2024"));
        prompt.Command1->click();
        return prompt.result();
    });
    w.ui.answer(Answer::Yes);
    screen.mnuPurge->trigger();
    const auto shown = w.ui.messages();
    // The last two messages are the question and the closing report. The question names the
    // customer and the date, and that day itself is included.
    EXPECT_EQ(
        shown[shown.size() - 2].text,
        QStringLiteral("This will delete fully applied items for this customer (12) prior to (and including) "
                       "03/31/2024. Are you sure ?"));
    EXPECT_EQ(shown.back().text, QStringLiteral("Valid applied receivables have been purged."));
    // Entry 4 is settled and dated before the end of March, so it goes; entry 2 stays because it
    // still owes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables")), 1);

    KX_SKIP_ON_SERVER("the archive is a schema there, not a file to take away");
    screen.setFocus();
    // The screen is already open when the archive disappears, so the menu action itself has to
    // notice that the file is missing.
    ASSERT_TRUE(QFile::remove(archivePath()));
    const auto before = w.ui.transcript().size();
    screen.mnuPurge->trigger();
    // The transcript is counted here rather than the messages, because it would also grow if a
    // dialog were opened.
    ASSERT_EQ(w.ui.transcript().size(), before + 1); // no date prompt after it
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("File not found - Operation not allowed"));
}

} // namespace
} // namespace kx::receivables
