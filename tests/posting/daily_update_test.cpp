/*
 * Tests the posting run of a day's invoices: who may start it, what it asks first, what it posts,
 * and what is left after a failure or a kill. A test fills the tables through w.main(), loads a
 * DailyUpdate and runs it with the answer queued in w.ui. While a DailyUpdate lives it holds the
 * database alone, so reads in that time go through update->db(), and w.main() is used again after
 * it is destroyed; hence the inner blocks around it. The later tests run the posting in a helper
 * process, kill it, and check from here what the next open finds.
 */
#include "data/catalogue.h"
#include "platform/files.h"
#include "posting/daily_update.h"
#include "posting/posting_stages.h"
#include "posting/posting_tables.h"
#include "support/builders.h"
#include "support/test_server.h"
#include "support/test_world.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

namespace kx::posting
{
namespace
{

class DailyUpdateTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    const QDate today = QDate::currentDate();
    const QString todayText = today.toString(QStringLiteral("MM/dd/yyyy"));

    void SetUp() override
    {
        // 999999 turns the office-copy gate off, as the row "no option at start-up, no gate"
        // shows; tests about the gate set a lower number.
        w.session->settings.lastOfficeCopyInvoice = 999999;
        // These fixtures are about posting: their invoices have no orders or receivables to agree with.
        w.session->settings.validationBypass = true;
    }

    // An invoice of order number * 10 for customer 7 with 10.00 of category-1 sales, and its lines.
    void invoice(int number, const QDate& date, std::initializer_list<std::pair<QString, QVariant>> changes = {},
                 int lines = 2)
    {
        // Invoice 1001 gets order number 10010, and the default two lines at 1.0 times 5.0 add up
        // to the 10.00 total. No order header is written, so a test that needs one adds it with
        // addOrder.
        db::Row r{{QStringLiteral("Invoice_Number"), number},
                  {QStringLiteral("Invoice_Date"), date.toString(Qt::ISODate)},
                  {QStringLiteral("Invoice_Order_Number"), number * 10},
                  {QStringLiteral("C_Number"), 7},
                  {QStringLiteral("S_Number"), 3},
                  {QStringLiteral("SalesTax_Code"), 1},
                  {QStringLiteral("Sales01"), 10.0},
                  {QStringLiteral("Invoice_Total"), 10.0},
                  {QStringLiteral("Invoice_ChangedTo"), 0},
                  {QStringLiteral("Invoice_Deleted"), 0},
                  {QStringLiteral("OK_Updated"), 0}};
        for (const auto& [name, value] : changes)
            r.set(name, value);
        w.main().insert(QStringLiteral("Invoices"), r);
        for (int n = 1; n <= lines; ++n)
            test::addOrderLine(w.main(), number * 10, n, 500 + n, 1.0,
                               {{QStringLiteral("Sales_Category"), 2}, {QStringLiteral("Price"), 5.0}});
    }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        // Both arguments are pasted into the statement as they stand, so they have to be valid SQL
        // written by the test itself. The query goes through w.main(), hence it is not for use
        // while a DailyUpdate is alive.
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    bool markerThere() const { return files::fileExists(w.dataFolder(), dailyUpdateMarkerName()); }
};

TEST_F(DailyUpdateTest, AnotherWorkstationInTheDatabaseKeepsTheUpdateOutAndNoMarkerIsMade)
{
    QProcess other;
    other.start(test::helperProgram(), {QStringLiteral("hold-open"), w.mainDbPath()});
    // Output from the helper is the sign that it has the database open; calling load sooner would
    // race with it.
    ASSERT_TRUE(other.waitForReadyRead(10000));
    EXPECT_EQ(DailyUpdate::load(*w.session), nullptr);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    // Said once, with what to do, and without a database file a server's folder does not have.
    const QString& text = shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("This process requires exclusive use of the database and "
                                               "cannot be run at present.\r\r")));
    EXPECT_EQ(text.count(QStringLiteral("exclusive use")), 1) << text.toStdString();
    EXPECT_TRUE(
        text.endsWith(QStringLiteral("\r\rEvery other workstation must leave the program (close its Main "
                                     "Menu); then try again.")))
        << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("Kestrix.mdb"), Qt::CaseInsensitive), !test::onServer())
        << text.toStdString();
    EXPECT_EQ(shown[0].title, QStringLiteral("Sharing violation - file in use"));
    EXPECT_FALSE(markerThere());
    other.kill();
    other.waitForFinished();
}

TEST_F(DailyUpdateTest, WhileOpenItHoldsTheDatabaseAndTheMarkerAndOtherMainMenusAreRefused)
{
    const auto menuTest = [&] {
        QProcess other;
        other.start(test::helperProgram(), {QStringLiteral("update-test"), w.dataFolder()});
        EXPECT_TRUE(other.waitForFinished(20000));
        return other.readAllStandardOutput().trimmed();
    };
    {
        auto update = DailyUpdate::load(*w.session);
        ASSERT_NE(update, nullptr);
        EXPECT_TRUE(markerThere());
        EXPECT_EQ(menuTest(), QByteArray("blocked"));
        // The marker stops other menus, but the hold on the database is a matter of its own:
        // opening it directly is refused as well.
        EXPECT_THROW(db::Database::open(w.mainDbPath()), Error);
    }
    EXPECT_FALSE(markerThere());
    EXPECT_EQ(menuTest(), QByteArray("free"));
    // The session has its own connection back.
    EXPECT_NO_THROW(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices")));
}

TEST_F(DailyUpdateTest, TheDateTheOfficeCopyGateAndTheConfirmationComeFirst)
{
    // With the cut-off today, the highest invoice that counts is 1002, dated yesterday. Option 215
    // says that 1001 was the last one printed, and 1002 > 1001 closes the gate.
    invoice(1001, today);
    invoice(1002, today.addDays(-1));
    invoice(1009, today.addDays(1)); // after the cut-off: does not count
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 215"));
    w.main().insert(QStringLiteral("Options_Other"),
                    {{QStringLiteral("ID_Number"), 215}, {QStringLiteral("Option_Value"), QStringLiteral("1001")}});
    struct Case {
        const char* proves;
        QString date;
        // The option as the session read it at start-up. It decides whether the gate applies, not
        // what it compares: the row with 5 still shows 1001, the number in the table.
        int optionAtStart;
        bool validateOnly;
        bool bypass;
        QString text;
        QString title;
    };
    const QString gate = QStringLiteral("One or more invoices have no printed 'OFFICE COPY'.\r\n\r\n"
                                        "Update cannot be run at this time.\r\n\r\n"
                                        "Last 'OFFICE COPY' Printed: 1001\r\nHighest Current Invoice: 1002");
    const Case cases[] = {
        {"bad date", QStringLiteral("13/45/2026"), 999999, false, false, QStringLiteral("Please enter a valid date."),
         QStringLiteral("Invalid Date")},
        {"the gate reads the option again", todayText, 5, false, false, gate,
         QStringLiteral("Daily Update Verification")},
        {"no option at start-up, no gate", todayText, 999999, false, false,
         QStringLiteral("Updating invoices thru: ") + todayText + QStringLiteral(" with validation. OK to proceed ?"),
         QStringLiteral("Daily Update")},
        {"validation bypassed", todayText, 999999, false, true,
         QStringLiteral("Updating invoices thru: ") + todayText + QStringLiteral(" with 'NO VALIDATION'. OK to proceed ?"),
         QStringLiteral("Daily Update")},
        {"validate only", todayText, 999999, true, false,
         QStringLiteral("VALIDATION ONLY - Invoices thru: ") + todayText + QStringLiteral(" OK to proceed ?"),
         QStringLiteral("Daily Update")},
    };
    // One DailyUpdate serves all rows, though the settings change after it was loaded, so run()
    // has to read them afresh at each call.
    auto update = DailyUpdate::load(*w.session);
    ASSERT_NE(update, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        w.session->settings.lastOfficeCopyInvoice = c.optionAtStart;
        w.session->settings.validationBypass = c.bypass;
        w.ui.clear();
        // Answers the question if the run gets that far; rows stopped by the date or the gate are
        // expected to return Ready too.
        w.ui.answer(Answer::No);
        DailyUpdate::Request request{c.date, c.validateOnly};
        EXPECT_EQ(update->run(request), RunEnd::Ready);
        const auto shown = w.ui.messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(update->db().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices")).toInt(), 3);
    }
}

// The office-copy gate says only what it read: option 215 present at start-up keeps the gate on when
// its row has been deleted since (the options take effect at the next start), the last copy then
// counting 0; and a read of the gate's facts that fails is told as that failure, never as invoices
// without an office copy.
TEST_F(DailyUpdateTest, TheOfficeCopyGateNeverGivesAFalseReason)
{
    invoice(1001, today);
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 215"));
    auto update = DailyUpdate::load(*w.session);
    ASSERT_NE(update, nullptr);
    // db::Database::open is refused while the update is alive, as an earlier test shows, so the
    // tables are renamed and refilled through this connection.
    db::Database& db = update->db();
    struct Deleted {
        const char* proves;
        QString date;
        QString text;
        QString title;
    };
    const QString before = today.addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
    // The same missing row gives two outcomes. Up to today there is invoice 1001, and 1001 > 0
    // closes the gate; up to yesterday there is none, so the run goes on to its question.
    const Deleted deleted[] = {
        {"an invoice up to the cut-off lies above the missing row's 0", todayText,
         QStringLiteral("One or more invoices have no printed 'OFFICE COPY'.\r\n\r\n"
                        "Update cannot be run at this time.\r\n\r\n"
                        "Last 'OFFICE COPY' Printed: 0\r\nHighest Current Invoice: 1001"),
         QStringLiteral("Daily Update Verification")},
        {"no invoice up to the cut-off", before,
         QStringLiteral("Updating invoices thru: ") + before +
             QStringLiteral(" with 'NO VALIDATION'. OK to proceed ?"),
         QStringLiteral("Daily Update")},
    };
    w.session->settings.lastOfficeCopyInvoice = 1000; // present at start-up, deleted since
    for (const Deleted& c : deleted) {
        SCOPED_TRACE(c.proves);
        w.ui.clear();
        w.ui.answer(Answer::No);
        EXPECT_EQ(update->run({c.date, false}), RunEnd::Ready);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, c.text);
        EXPECT_EQ(w.ui.messages()[0].title, c.title);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices WHERE OK_Updated <> 0")).toInt(), 0);
    w.ui.clear();

    db.insert(QStringLiteral("Options_Other"),
              {{QStringLiteral("ID_Number"), 215}, {QStringLiteral("Option_Value"), QStringLiteral("1000")}});
    struct Case {
        const char* what;
        // Rows marked so need PostgreSQL's locks and statement_timeout and are passed over on a
        // file database.
        bool serverOnly;
        // spoil breaks the read of the option table and mend puts it right again. They run as a
        // pair, so the next row and the final run find the table usable.
        std::function<void()> spoil;
        std::function<void()> mend;
        int number;
        QString text;
    };
    // On a server another session holds the option table while the server's limit on a statement's
    // time is short: the read is stopped, as a statement_timeout or a cancel stops it.
    QSqlDatabase holder;
    const QString holderName = QStringLiteral("kx-gate-holder");
    const Case cases[] = {
        {"the option table is not there",
         false,
         [&] { db.execute(QStringLiteral("ALTER TABLE Options_Other RENAME TO Options_Gone")); },
         [&] { db.execute(QStringLiteral("ALTER TABLE Options_Gone RENAME TO Options_Other")); },
         err::TableMissing,
         {}},
        {"the server stops the read", true,
         [&] {
             const db::ServerConnection c = *db::serverOf(w.dataFolder());
             holder = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), holderName);
             holder.setHostName(c.host);
             holder.setPort(c.port);
             holder.setDatabaseName(c.database);
             holder.setUserName(c.user);
             ASSERT_TRUE(holder.open());
             QSqlQuery q(holder);
             ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
             // ACCESS EXCLUSIVE blocks even a plain SELECT. The transaction stays open, so the
             // lock lasts until mend closes the connection.
             ASSERT_TRUE(q.exec(QStringLiteral("LOCK TABLE kestrix.options_other IN ACCESS EXCLUSIVE MODE")));
             // Set last, and on the run's own session: its read now waits for the lock and is
             // stopped after 200 ms. Without the limit it would wait for good, since mend comes
             // later on this same thread.
             db.execute(QStringLiteral("SET statement_timeout = 200"));
         },
         [&] {
             db.execute(QStringLiteral("SET statement_timeout = 0"));
             holder.close();
             // Qt wants no QSqlDatabase object to refer to a connection when it is removed, so the
             // handle is emptied before removeDatabase.
             holder = QSqlDatabase();
             QSqlDatabase::removeDatabase(holderName);
         },
         err::DatabaseGeneric,
         QStringLiteral(
             "The server stopped the statement: it was cancelled, or ran longer than the server allows. "
             "Nothing of it was stored; it may be done again.")},
    };
    for (const Case& c : cases) {
        if (c.serverOnly && !test::onServer()) continue;
        SCOPED_TRACE(c.what);
        w.ui.clear();
        c.spoil();
        // Stays 0 if run() throws nothing. The error is kept rather than checked in the handler,
        // so that mend has put the table back before the checks begin.
        int number = 0;
        QString text;
        try {
            update->run({todayText, false});
        } catch (const Error& e) {
            number = e.number();
            text = e.description();
        }
        c.mend();
        EXPECT_EQ(number, c.number);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(text, c.text);
        }
        // The failure travels as an exception; a message here would mean that the gate or the
        // question had been reached on facts that were not read.
        EXPECT_TRUE(w.ui.messages().empty());
    }
    // Read again, the gate stands on what it reads.
    w.ui.clear();
    // Option 215 is 1000 by now and invoice 1001 lies above it. The same DailyUpdate still works
    // after its failed runs.
    EXPECT_EQ(update->run({todayText, false}), RunEnd::Ready);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Daily Update Verification"));
    EXPECT_TRUE(w.ui.messages()[0].text.contains(QStringLiteral("Last 'OFFICE COPY' Printed: 1000")));
}

TEST_F(DailyUpdateTest, PostsEachInvoiceOnceAndDeletesWhatItPostedOrMarked)
{
    // Of the six, 1001 and 1002 are posted; 1003, changed to another number, and 1004, deleted,
    // are passed through and removed without posting. 1005 stays. 1006 goes although its date lies
    // after the cut-off, because it is already marked.
    invoice(1001, today.addDays(-2), {{QStringLiteral("reference"), QString()}}, 3);
    invoice(1002, today, {{QStringLiteral("reference"), QStringLiteral("PO 77")}});
    invoice(1003, today, {{QStringLiteral("Invoice_ChangedTo"), 1005}});
    invoice(1004, today, {{QStringLiteral("Invoice_Deleted"), -1}});
    invoice(1005, today.addDays(1));                              // after the cut-off
    invoice(1006, today.addDays(5), {{QStringLiteral("OK_Updated"), 1}}); // marked by a run that stopped
    w.ui.answer(Answer::Yes);
    QStringList statuses;
    {
        auto update = DailyUpdate::load(*w.session);
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->run({todayText}, [&](const QString& s) { statuses << s; }), RunEnd::Done);
        EXPECT_EQ(update->totals().invoices, 2);
        EXPECT_EQ(update->totals().sales[0], Currency::fromDouble(20));
    }
    // The status is told for the invoices the run walks through, posted or not; 1006, marked
    // beforehand, is not among them.
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Invoice Number: 1001"), QStringLiteral("Invoice Number: 1002"),
                                     QStringLiteral("Invoice Number: 1003"), QStringLiteral("Invoice Number: 1004")}));
    EXPECT_EQ(count(QStringLiteral("Invoices")), 1);
    EXPECT_EQ(count(QStringLiteral("Invoices"), QStringLiteral("Invoice_Number = 1005")), 1);
    EXPECT_EQ(count(QStringLiteral("Invoices_Updated")), 2);
    EXPECT_EQ(count(QStringLiteral("Item_Tracking")), 5);
    EXPECT_EQ(count(QStringLiteral("Item_Tracking"), QStringLiteral("Invoice_Number = 1001 AND C_Number = 7")), 3);
    const auto posted = w.main().rows(
        QStringLiteral("SELECT Invoice_Number, reference, QB_Transfer, Delivery_ID, Sales01, invoice_order_number "
                       "FROM Invoices_Updated ORDER BY Invoice_Number"));
    ASSERT_EQ(posted.size(), 2u);
    // A reference without text is stored as one space, not as null or empty.
    EXPECT_EQ(posted[0].value(QStringLiteral("reference")).toString(), QStringLiteral(" "));
    EXPECT_EQ(posted[1].value(QStringLiteral("reference")).toString(), QStringLiteral("PO 77"));
    EXPECT_EQ(posted[0].value(QStringLiteral("QB_Transfer")).toInt(), 0);
    EXPECT_EQ(posted[0].value(QStringLiteral("Delivery_ID")).toInt(), 0);
    EXPECT_DOUBLE_EQ(posted[0].value(QStringLiteral("Sales01")).toDouble(), 10.0);
    EXPECT_EQ(posted[0].value(QStringLiteral("invoice_order_number")).toInt(), 10010);
}

// A day of more invoices than the run reads at a time posts each once, in invoice order; an order on
// two posted invoices gives its lines, shipping reference and picker-log row with the first, and the
// second finds it gone.
TEST_F(DailyUpdateTest, ADayOfManyPagesPostsEachInvoiceOnceAndAnOrderOnlyWithItsFirstInvoice)
{
    w.session->settings.upsReferenceFields = true;
    const QString pickLog = w.dataFolder() + pickLogFileName();
    data::createSideDatabase(data::SideDatabase{pickLogFileName(), {pickLogTable()}, true}, pickLog);
    w.session->settings.pickLogEnabled = true;
    {
        db::Transaction tx(w.main());
        for (int n = 1; n <= 450; ++n) {
            invoice(n, today, {}, 1);
            test::addOrder(w.main(), n * 10, 7, {{QStringLiteral("UPS_Reference"), QStringLiteral("1Z%1").arg(n)}});
        }
        // Order 10 is also that of invoice 1 (1 * 10), so the run ends with 451 posted invoices
        // but 450 tracking, shipping-reference and picker-log rows.
        invoice(451, today, {{QStringLiteral("Invoice_Order_Number"), 10}}, 0);
        tx.commit();
    }
    w.ui.answer(Answer::Yes);
    QStringList statuses;
    {
        auto update = DailyUpdate::load(*w.session);
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->run({todayText}, [&](const QString& s) { statuses << s; }), RunEnd::Done);
        EXPECT_EQ(update->totals().invoices, 451);
    }
    ASSERT_EQ(statuses.size(), 451);
    EXPECT_EQ(statuses.front(), QStringLiteral("Invoice Number: 1"));
    // The list counts from 0, so index 200 is the 201st invoice; a page repeated or dropped before
    // it would shift the number.
    EXPECT_EQ(statuses[200], QStringLiteral("Invoice Number: 201"));
    EXPECT_EQ(statuses.back(), QStringLiteral("Invoice Number: 451"));
    EXPECT_EQ(count(QStringLiteral("Invoices")), 0);
    EXPECT_EQ(count(QStringLiteral("Invoices_Updated")), 451);
    EXPECT_EQ(count(QStringLiteral("Item_Tracking")), 450);
    EXPECT_EQ(count(QStringLiteral("Item_Tracking"), QStringLiteral("Invoice_Number = 451")), 0);
    EXPECT_EQ(count(QStringLiteral("Order_Detail")), 0);
    EXPECT_EQ(count(QStringLiteral("Order_Header")), 0);
    EXPECT_EQ(count(QStringLiteral("Invoices_UPS_Reference")), 450);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT UPS_Reference FROM Invoices_UPS_Reference WHERE "
                                             "Invoice_Number = 300")).toString(),
              QStringLiteral("1Z300"));
    EXPECT_EQ(db::Database::open(pickLog)->scalar(QStringLiteral("SELECT COUNT(*) FROM Pick_Log")).toInt(), 450);
}

TEST_F(DailyUpdateTest, TheStagesRunInTheirPlacesForPostedAndMarkedInvoices)
{
    invoice(1001, today, {}, 2);
    invoice(1002, today, {{QStringLiteral("Invoice_Deleted"), -1}});
    w.session->settings.ePickPath = w.dataFolder();
    w.session->settings.pickLogEnabled = true;
    QStringList calls;
    // Makes a stage that writes its name and the invoice number into calls. calls is captured by
    // reference and name by value, as a pointer to a literal, so the function stays valid after
    // note has returned.
    const auto note = [&](const char* name) {
        return [&calls, name](PostingRun&, InvoicePosting& i) {
            calls << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i.invoice.value(QStringLiteral("Invoice_Number")).toInt());
        };
    };
    // Filled by position: the names given to note must stand in the order of the struct's members,
    // or the expected list below no longer says which stage ran.
    PostingStages stages{[&](PostingRun&, InvoicePosting& i, const PostedLine& l) {
                             calls << QStringLiteral("line %1").arg(l.line->value(QStringLiteral("Line_Number")).toInt());
                             ++i.pickedLines;
                         },
                         note("picker"), note("order"), note("history"), note("tax"), note("stamps"), note("epick")};
    PostingPhases phases;
    phases.receivedPurchaseOrders = [&](PostingRun&) { calls << QStringLiteral("purchase orders"); };
    phases.clearLogs = [&](PostingRun&) { calls << QStringLiteral("logs"); };
    // Reads the totals at the end of the run: 1, since the deleted 1002 is walked through but not
    // counted.
    phases.updateSummary = [&](PostingRun& run) { calls << QStringLiteral("summary %1").arg(run.totals.invoices); };
    w.ui.answer(Answer::Yes);
    auto update = DailyUpdate::load(*w.session, stages, phases);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->run({todayText}), RunEnd::Done);
    // A posted invoice goes through its lines and then the six stages. 1002 is deleted, so it gets
    // no lines, picker, order, history or tax, but its stamps and epick stages still run. The
    // phases follow once, after the last invoice.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("line 1"), QStringLiteral("line 2"), QStringLiteral("picker 1001"),
                                  QStringLiteral("order 1001"), QStringLiteral("history 1001"),
                                  QStringLiteral("tax 1001"), QStringLiteral("stamps 1001"),
                                  QStringLiteral("epick 1001"), QStringLiteral("stamps 1002"),
                                  QStringLiteral("epick 1002"), QStringLiteral("purchase orders"), QStringLiteral("logs"),
                                  QStringLiteral("summary 1")}));
}

TEST_F(DailyUpdateTest, ChecksThatFailStopTheRunBeforeAnyWrite)
{
    invoice(1001, today);
    struct Case {
        const char* proves;
        bool avgCost;
        bool stockOk;
        bool discrepancy;
        RunEnd end;
        QString title;
    };
    // In the second row both checks fail. The stock result decides how the run ends, yet the
    // discrepancies are still listed, so the validation has been run as well.
    const Case cases[] = {
        {"validation", false, true, true, RunEnd::Discrepancies, QStringLiteral("Validation Error(s)")},
        {"stock comes before validation", true, false, true, RunEnd::StockShort,
         QStringLiteral("Inventory Confirmation - AVG COSTING")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        PostingPhases phases = PostingPhases::standard();
        phases.updateValidate = [&](PostingRun& run) {
            if (!c.discrepancy) return;
            run.discrepancies << QStringLiteral("Invoice 1001 has no receivable entry");
            run.okValidate = false;
        };
        phases.AVG_VerifyInventory = [&](PostingRun&, int mySelect) {
            EXPECT_EQ(mySelect, 1);
            return c.stockOk;
        };
        w.session->settings.useAvgCost = c.avgCost;
        // The fixture bypasses validation; here the bypass has to be off for the verdict of
        // updateValidate to count.
        w.session->settings.validationBypass = false;
        w.ui.clear();
        w.ui.answer(Answer::Yes);
        auto update = DailyUpdate::load(*w.session, PostingStages::standard(), phases);
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->run({todayText}), c.end);
        EXPECT_EQ(w.ui.messages().back().title, c.title);
        EXPECT_EQ(update->discrepancies(), QStringList{QStringLiteral("Invoice 1001 has no receivable entry")});
        EXPECT_EQ(update->db().scalar(QStringLiteral("SELECT COUNT(*) FROM Item_Tracking")).toInt(), 0);
    }
}

TEST_F(DailyUpdateTest, AFailureHalfwayLeavesTheDataAsBefore)
{
    for (int n = 1001; n <= 1003; ++n)
        invoice(n, today);
    PostingStages stages = PostingStages::standard();
    // Replaces one stage of the standard set. 1002 is the second of three, so by the time it
    // throws, 1001 has been worked on already, and those writes have to be taken back.
    stages.taxTotals = [](PostingRun&, InvoicePosting& i) {
        if (i.copies.invoiceNumber.toInt() == 1002) throw Error(3022, QStringLiteral("duplicate"));
    };
    w.ui.answer(Answer::Yes);
    {
        auto update = DailyUpdate::load(*w.session, stages);
        ASSERT_NE(update, nullptr);
        EXPECT_THROW(update->run({todayText}), Error);
    }
    // The mark is checked along with the rows: an invoice left with OK_Updated set would be
    // deleted unposted by the next run, as happens to 1006 in an earlier test.
    EXPECT_EQ(count(QStringLiteral("Invoices"), QStringLiteral("OK_Updated = 0")), 3);
    EXPECT_EQ(count(QStringLiteral("Item_Tracking")), 0);
    EXPECT_EQ(count(QStringLiteral("Invoices_Updated")), 0);
}

TEST_F(DailyUpdateTest, ARunKilledHalfwayAndRunAgainPostsEveryInvoiceExactlyOnce)
{
    for (int n = 1001; n <= 1010; ++n)
        invoice(n, today, {}, 3);
    // The helper needs the database to itself, so this session lets go of it first.
    w.session->closeMainDb();
    QProcess killed;
    killed.start(test::helperProgram(), {QStringLiteral("post-halfway"), w.dataFolder(), QStringLiteral("5")});
    // The kill waits for the helper's word, so it falls inside the posting and not before it.
    ASSERT_TRUE(killed.waitForReadyRead(30000));
    ASSERT_EQ(killed.readLine().trimmed(), QByteArray("halfway"));
    killed.kill(); // SIGKILL: no destructor, no rollback of its own
    killed.waitForFinished();
    // The killed run's marker is left behind; the database is as before it.
    EXPECT_TRUE(markerThere());
    EXPECT_EQ(count(QStringLiteral("Item_Tracking")), 0);
    EXPECT_EQ(count(QStringLiteral("Invoices"), QStringLiteral("OK_Updated = 0")), 10);
    w.ui.answer(Answer::Yes);
    {
        // Loading succeeds although the dead run's marker file is there, so the file alone does
        // not keep the update out.
        auto update = DailyUpdate::load(*w.session);
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->run({todayText}), RunEnd::Done);
    }
    EXPECT_EQ(count(QStringLiteral("Invoices")), 0);
    EXPECT_EQ(count(QStringLiteral("Invoices_Updated")), 10);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(DISTINCT Invoice_Number) FROM Invoices_Updated")).toInt(), 10);
    EXPECT_EQ(count(QStringLiteral("Item_Tracking")), 30);
    // The total of 30 would also fit an invoice posted twice and another missed; the count per
    // invoice rules that out.
    for (int n = 1001; n <= 1010; ++n)
        EXPECT_EQ(count(QStringLiteral("Item_Tracking"), QStringLiteral("Invoice_Number = %1").arg(n)), 3) << n;
}

// The picker log's rows and the posted orders' picking files go with the run's commit: a run stopped at
// any moment has posted all or nothing once the data folder is opened again, and a further run never
// counts an invoice twice.
class StoppedRun
{
public:
    const int invoices;
    // Builds a world ready to post: invoice n belongs to order n, with two lines, a picker and one
    // picking file. The settings serve the run that checkWholeAndRerun makes in this process; the
    // helper is given the data folder and the picking folder as arguments.
    explicit StoppedRun(int count = 40) : invoices(count)
    {
        Settings& s = w.session->settings;
        s.lastOfficeCopyInvoice = 999999;
        s.validationBypass = true;
        s.pickLogEnabled = true;
        s.ePickPath = epick();
        QDir().mkpath(epick());
        data::createSideDatabase(data::SideDatabase{pickLogFileName(), {pickLogTable()}, true},
                                 w.dataFolder() + pickLogFileName());
        db::Transaction tx(w.main());
        for (int n = 1; n <= invoices; ++n) {
            w.main().insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), n},
                                                         {QStringLiteral("Invoice_Date"), QDate::currentDate()},
                                                         {QStringLiteral("Invoice_Order_Number"), n},
                                                         {QStringLiteral("C_Number"), 7},
                                                         {QStringLiteral("Invoice_ChangedTo"), 0},
                                                         {QStringLiteral("Invoice_Deleted"), 0},
                                                         {QStringLiteral("OK_Updated"), 0}});
            test::addOrder(
                w.main(), n, 7,
                {{QStringLiteral("Order_Date"), QDate(2024, 3, 5)}, {QStringLiteral("Picker_ID"), 12}});
            for (int l = 1; l <= 2; ++l)
                test::addOrderLine(w.main(), n, l, 500 + l, 1.0);
            // The name carries the order number in six digits and the date from Order_Date: order
            // 7 gives ORDER.000007.20240305.1.ORD. Opening it for writing is enough to create it,
            // as the tests count the files and do not read them.
            QFile f(epick() + QStringLiteral("ORDER.%1.20240305.1.ORD").arg(n, 6, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
        }
        tx.commit();
        w.session->closeMainDb();
    }
    QString epick() const { return w.root() + QStringLiteral("epick/"); }
    // Returns once the helper has reported that it is posting, so the callers' timing leaves out
    // its start-up. The checks are EXPECT because ASSERT cannot be used in a function that returns
    // a value.
    std::unique_ptr<QProcess> start(const QString& stop)
    {
        auto p = std::make_unique<QProcess>();
        p->start(test::helperProgram(), {QStringLiteral("post-run"), w.dataFolder(), epick(), stop});
        EXPECT_TRUE(p->waitForReadyRead(30000));
        EXPECT_EQ(p->readLine().trimmed(), QByteArray("posting"));
        return p;
    }
    // Unposted invoices, picker-log rows, picking files and tracking rows, as the next open finds them.
    std::array<int, 4> state()
    {
        auto pickLog = db::Database::open(w.dataFolder() + pickLogFileName());
        // Braced values are evaluated from left to right, so the folder is listed after both
        // databases have been opened, and any work done on opening them is included.
        std::array<int, 4> st{
            w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices")).toInt(),
            pickLog->scalar(QStringLiteral("SELECT COUNT(DISTINCT Invoice_Number) FROM Pick_Log")).toInt(),
            static_cast<int>(QDir(epick()).entryList(QDir::Files).size()),
            w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Item_Tracking")).toInt()};
        // The second number counts distinct invoices, so one logged twice would not show in it.
        // Comparing it with the plain count turns that case into -1, which fits neither accepted
        // state.
        if (pickLog->scalar(QStringLiteral("SELECT COUNT(*) FROM Pick_Log")).toInt() != st[1]) st[1] = -1;
        return st;
    }
    void checkWholeAndRerun(const std::string& what)
    {
        SCOPED_TRACE(what);
        // A run killed in the middle of a statement holds the database alone until the server notices.
        test::awaitNoServerSessions(w.dataFolder());
        // For 40 invoices the two accepted states are {40, 0, 40, 0} and {0, 40, 0, 80}; a mixture
        // such as {0, 40, 3, 80} fails.
        const std::array<int, 4> before{invoices, 0, invoices, 0};
        const std::array<int, 4> after{0, invoices, 0, invoices * 2};
        const auto found = state();
        // Set this variable to see how the stops are spread: 0 unposted means that the run took
        // effect, the full count that it was undone.
        if (qEnvironmentVariableIsSet("KX_SHOW_STOPS")) std::printf("%s: %d unposted\n", what.c_str(), found[0]);
        EXPECT_TRUE(found == before || found == after)
            << found[0] << " unposted, " << found[1] << " logged, " << found[2] << " files, " << found[3];
        // The further run must lead to the posted state from either one. If the stopped run had
        // already posted everything, nothing may be added: a second count would show as -1 or as
        // more than two tracking rows an invoice.
        w.ui.answer(Answer::Yes);
        {
            auto update = DailyUpdate::load(*w.session);
            ASSERT_NE(update, nullptr);
            update->run({QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))});
        }
        EXPECT_TRUE(state() == after);
    }
    test::TestWorld w;
};

TEST(DailyUpdateStopped, KilledAtTheFirstPickerLogWriteOrAFileDeletionTheRunIsWholeAtTheNextOpen)
{
    // A new world for each turn. On a file database even turns stop at "side" and odd ones at
    // "file", ten of each; on a server all twenty stop at "file".
    for (int run = 0; run < 20; ++run) {
        StoppedRun r;
        // On a server the picker log is written in the run's own transaction: only files wait.
        const QString stop = run % 2 || test::onServer() ? QStringLiteral("file") : QStringLiteral("side");
        auto child = r.start(stop);
        // The helper names the stop it has reached, and only then is it killed. Comparing the word
        // makes sure that the kill hits the intended place.
        ASSERT_TRUE(child->waitForReadyRead(30000));
        EXPECT_EQ(child->readLine().trimmed(), stop.toLatin1());
        child->kill();
        child->waitForFinished();
        r.checkWholeAndRerun(stop.toStdString() + " " + std::to_string(run));
    }
}

TEST(DailyUpdateStopped, KilledAtRandomMomentsTheRunIsWholeAtTheNextOpen)
{
    // The length of a whole run first, so that the kills fall across it.
    constexpr int invoices = 300;
    qint64 whole = 0;
    {
        StoppedRun r(invoices);
        auto child = r.start(QStringLiteral("none"));
        // The clock starts when start() has seen the posting line, the same point from which the
        // random delays below are counted.
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(child->waitForReadyRead(60000));
        EXPECT_EQ(child->readLine().trimmed(), QByteArray("done"));
        // At least 20 ms, so that the range for the random delay is never empty.
        whole = std::max<qint64>(t.elapsed(), 20);
        child->waitForFinished();
        r.checkWholeAndRerun("whole run");
    }
    // A fixed seed gives the same generator sequence, but the delays still differ between
    // machines, as their range follows the measured length.
    QRandomGenerator random(20261217);
    for (int run = 0; run < 20; ++run) {
        StoppedRun r(invoices);
        auto child = r.start(QStringLiteral("none"));
        // Reaches a fifth past the measured length: with 500 ms measured, the delay is 0 to 599
        // ms. Some kills may thus come after the commit, when the posted state has to stand.
        const qint64 after = random.bounded(whole + whole / 5);
        QThread::msleep(static_cast<unsigned long>(after));
        child->kill();
        child->waitForFinished();
        r.checkWholeAndRerun("killed after " + std::to_string(after) + " ms");
    }
}

} // namespace
} // namespace kx::posting
