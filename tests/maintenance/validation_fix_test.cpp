/*
 * Runs the validation utilities against a scratch database with scripted answers: first the query
 * builder and the delete routine alone, then the windows that use them, and the copying of
 * inventory values from the history table. Each test builds its own world, acts, and reads back
 * messages, database rows or the log file. An answer must be queued before the call that asks for
 * it. The log's opening time is a constant, so its path and lines can be compared exactly.
 */
#include "common/dialog_test.h"
#include "maintenance/table_grid.h"
#include "maintenance/ui/validationFix.h"
#include "maintenance/ui/validationInv.h"
#include "maintenance/validation_fix.h"
#include "db/db.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace kx::maintenance
{
namespace
{

using common::click;

// The day cannot be taken for a month, so a swapped day and month would show in criteria, messages
// and log lines.
const QDate kDay{2024, 1, 31};
const QDateTime kOpened{kDay, QTime(14, 30, 5)};

struct FixWorld {
    test::TestWorld w;
    db::Database& db() { return w.main(); }
    void receivable(int customer, int invoice, const QDate& date, double applied = 0, double amount = 10)
    {
        test::addReceivable(db(), {{QStringLiteral("C_Number"), customer},
                                   {QStringLiteral("Invoice_Number"), invoice},
                                   {QStringLiteral("AR_Date"), date.toString(Qt::ISODate)},
                                   {QStringLiteral("Amount"), amount},
                                   {QStringLiteral("Applied"), applied}});
    }
    int count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }
    // Reads the file anew on each call, so a count includes what the last action wrote. The
    // closing line break yields an empty part, which is skipped and not counted as a line.
    QStringList logLines(const FixLog& log)
    {
        return files::readTextAsNamed(log.path()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// fixQuery has three outcomes to tell apart: no value when required criteria are missing, a query
// with empty text when there is nothing to run, and a thrown Error for input it cannot read.
TEST(ValidationFix, RefreshNeedsCriteriaForTheBigTablesAndBindsWhatIsTyped)
{
    FixWorld f;
    test::addInvoice(f.db(), 1234, kDay, {{QStringLiteral("C_Number"), 5}});
    test::addInvoice(f.db(), 1235, kDay.addDays(-1), {{QStringLiteral("C_Number"), 6}});
    const FixCriteria none;
    EXPECT_FALSE(fixQuery(f.db(), FixTable::InvoicesUpdated, none));
    EXPECT_FALSE(fixQuery(f.db(), FixTable::Receivables, none));
    EXPECT_FALSE(fixQuery(f.db(), FixTable::ItemTracking, {"  ", " ", "", ""}));
    // The posted lines with a customer alone: no query, no rows.
    const auto tracking = fixQuery(f.db(), FixTable::ItemTracking, {"5", "", "", ""});
    ASSERT_TRUE(tracking);
    EXPECT_TRUE(tracking->sql.isEmpty());
    // Order lines take the order number only.
    const auto lines = fixQuery(f.db(), FixTable::OrderDetail, {"5", "01/31/2024", "9", ""});
    // Three criteria are filled and the order number is blank, so nothing is bound: the filled
    // ones are ignored, not refused.
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->params.empty());

    // -1 stands for a refused query, so it cannot be mistaken for one that ran and found 0 rows.
    const auto rowsOf = [&](const FixCriteria& c) {
        const auto q = fixQuery(f.db(), FixTable::Invoices, c);
        return q ? static_cast<int>(f.db().rows(q->sql, q->params).size()) : -1;
    };
    EXPECT_EQ(rowsOf({}), 2);
    EXPECT_EQ(rowsOf({"5", "", "", ""}), 1);
    EXPECT_EQ(rowsOf({"", "01/30/2024", "", ""}), 1);
    // The criteria are combined: customer 5 has the invoice of the 31st, customer 6 that of the
    // 30th, so no row meets both.
    EXPECT_EQ(rowsOf({"5", "01/30/2024", "", ""}), 0);
    // A criterion that is no number (or no date) is a failure, never query text.
    for (const FixCriteria& bad : {FixCriteria{"5 OR 1=1", "", "", ""}, FixCriteria{"", "31/31/2024", "", ""}}) {
        try {
            // If this call returns, the next line reports it. The number is checked in the
            // handler, since the type Error alone does not tell which failure it was.
            fixQuery(f.db(), FixTable::Invoices, bad);
            ADD_FAILURE() << "accepted " << bad.customer.toStdString() << bad.date.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::TypeMismatch);
        }
    }
}

// The log is counted throughout: one line from start, still one after the refusals, two after the
// invoice is deleted and three after the receivables are.
TEST(ValidationFix, DeleteKeepsToItsRulesAndLogsFirst)
{
    FixWorld f;
    FixLog log(f.w.dataFolder(), kOpened);
    log.start(kOpened);
    test::addInvoice(f.db(), 1234, kDay, {{QStringLiteral("C_Number"), 5}});
    test::addInvoice(f.db(), 1240, kDay, {{QStringLiteral("C_Number"), 7}});
    // The receivable of 1234 has the invoice's own date and blocks its deletion; that of 1240 is
    // dated 02/02/2024 and does not.
    f.receivable(5, 1234, kDay);
    f.receivable(7, 1240, kDay.addDays(2));
    // Reads the row at each call and yields no value once it is deleted, which the check after the
    // delete relies on.
    const auto invoiceRow = [&](int invoice) {
        return f.db().first(QStringLiteral("SELECT * FROM Invoices WHERE Invoice_Number = :i"),
                            {{QStringLiteral(":i"), invoice}});
    };
    Session& s = *f.w.session;

    // Refused without a question.
    EXPECT_FALSE(deleteFixRow(s, FixTable::OrderHeader, invoiceRow(1234), log));
    EXPECT_FALSE(deleteFixRow(s, FixTable::ItemTracking, invoiceRow(1234), log));
    EXPECT_FALSE(deleteFixRow(s, FixTable::Invoices, std::nullopt, log));
    EXPECT_FALSE(deleteFixRow(s, FixTable::OrderDetail, invoiceRow(1234), log));
    QStringList texts;
    for (const auto& m : f.w.ui.messages())
        texts << m.text;
    EXPECT_EQ(texts, (QStringList{"Order Delete Not Allowed", "Item Tracking Delete Not Allowed",
                                  "Please make a selection", "Record Delete Not Allowed"}));

    // An invoice whose receivable carries its date: refused after the question, nothing logged.
    f.w.ui.clear();
    f.w.ui.answer(Answer::Ok);
    EXPECT_FALSE(deleteFixRow(s, FixTable::Invoices, invoiceRow(1234), log));
    auto shown = f.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(shown[0].text, QStringLiteral("Invoice Number: 1234\r\nInvoice Date: 01/31/2024\r\nCustomer Number: "
                                            "5\r\n\r\nOK to Delete ?"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Existing AR Record Was Found.  Delete AR Record First."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Delete Invoice Not Allowed"));
    EXPECT_EQ(f.logLines(log).size(), 1);

    // Dated otherwise: deleted, the line logged.
    f.w.ui.clear();
    f.w.ui.answer(Answer::Ok);
    EXPECT_TRUE(deleteFixRow(s, FixTable::Invoices, invoiceRow(1240), log));
    EXPECT_FALSE(invoiceRow(1240));
    EXPECT_EQ(f.w.ui.messages().back().title, QStringLiteral("Invoice Delete"));
    EXPECT_EQ(f.logLines(log).last(),
              QStringLiteral("Delete From Invoices Where c_number=7 AND invoice_Number=1240 AND invoice_date=#01/31/2024#"));

    // A receivable with a payment applied is kept; two equal ones go with one Delete and one line.
    f.receivable(8, 1250, kDay, 2.00);
    // These two agree in customer, invoice and date, the three values in the logged condition, so
    // one delete takes both.
    f.receivable(9, 1260, kDay);
    f.receivable(9, 1260, kDay);
    const auto receivableRow = [&](int invoice) {
        return f.db().first(QStringLiteral("SELECT * FROM Cust_Receivables WHERE Invoice_Number = :i"),
                            {{QStringLiteral(":i"), invoice}});
    };
    f.w.ui.clear();
    // No answer is queued yet: with 2.00 of 10 applied the refusal comes before any question and
    // is therefore message 0.
    EXPECT_FALSE(deleteFixRow(s, FixTable::Receivables, receivableRow(1250), log));
    EXPECT_EQ(f.w.ui.messages()[0].text, QStringLiteral("Payment Applied - Record Delete Not Allowed"));
    f.w.ui.answer(Answer::Ok);
    EXPECT_TRUE(deleteFixRow(s, FixTable::Receivables, receivableRow(1260), log));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM Cust_Receivables WHERE Invoice_Number = 1260"), 0);
    EXPECT_EQ(f.logLines(log).size(), 3);
    EXPECT_EQ(f.logLines(log).last(), QStringLiteral("Delete From Cust_Receivables Where c_number=9 AND "
                                                     "invoice_Number=1260 AND AR_Date=#01/31/2024#"));
}

TEST(ValidationFix, WindowRefreshesEditsUnderTheRowLockAndKeepsOneLogPerSecond)
{
    FixWorld f;
    test::addInvoice(f.db(), 1234, kDay, {{QStringLiteral("C_Number"), 5}});
    // An older log, so the file list has one entry although the window opens its own log in the
    // same folder.
    f.w.touch(QStringLiteral("vfix20231201080000.txt"), QStringLiteral("Log Started: 12/01/2023  08:00:00\r\n"));
    // The opening time is passed in, which fixes the log's path and heading and lets a second
    // window open in the same second further down.
    validationFix window(*f.w.session, nullptr, kOpened);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Fix Validation Errors Utility"));
    EXPECT_EQ(window.File1->count(), 1); // not this opening's own log
    EXPECT_TRUE(window.Option1->isChecked());

    // Invoices Updated with four blank boxes.
    window.Option6->click();
    EXPECT_EQ(f.w.ui.messages().back().text, QStringLiteral("Enter Criteria and click 'REFRESH'"));
    EXPECT_EQ(f.w.ui.messages().back().title, QStringLiteral("Validation Fix"));
    // A criterion that is no number: its failure titled with its number.
    window.Option1->click();
    window.Text1->setText(QStringLiteral("5x"));
    click(window.Command1);
    // The error thrown for the bad criterion ends as a message, and the window goes on working, as
    // the next refresh shows.
    EXPECT_EQ(f.w.ui.messages().back().title, QStringLiteral("13"));
    window.Text1->setText(QStringLiteral("5"));
    click(window.Command1);
    ASSERT_EQ(window.grid().rowCount(), 1);
    click(window.Command4);
    // Looked up by name, as the position follows the table's fields. indexOf gives -1 for a
    // missing name, hence the check before it is used as a column.
    const int total = window.grid().fields().indexOf(QStringLiteral("Invoice_Total"));
    ASSERT_GE(total, 0);
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(total));
    int hidden = 0;
    for (int c = 0; c < window.grid().columnCount(); ++c)
        hidden += window.DBGrid1->isColumnHidden(c) ? 1 : 0;
    EXPECT_GT(hidden, 0);
    common::snapshot(window, QStringLiteral("validationFix"));
    click(window.Command5);
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(window.grid().columnCount() - 1));

    // Edits: refused until enabled; a row another workstation holds keeps its value (3260).
    const QModelIndex cell = window.grid().index(0, total);
    EXPECT_FALSE(window.grid().setData(cell, QStringLiteral("99.5"), Qt::EditRole));
    window.mnuEn->trigger();
    EXPECT_EQ(f.w.ui.messages().back().text, QStringLiteral("OK - Edit Mode Enabled"));
    EXPECT_TRUE(window.grid().setData(cell, QStringLiteral("99.5"), Qt::EditRole));
    // Read from the database and not from the grid, to show that the edit was stored. With a
    // single invoice no condition is needed.
    EXPECT_DOUBLE_EQ(f.db().scalar(QStringLiteral("SELECT Invoice_Total FROM Invoices")).toDouble(), 99.5);
    test::addOrder(f.db(), 77, 5);
    window.Option3->click();
    ASSERT_GE(window.grid().rowCount(), 1);
    {
        // A second connection to the same database plays the other workstation. The lock is
        // declared after it and so is destroyed first when the block ends.
        auto other = db::Database::open(f.w.mainDbPath());
        const db::RecordLock held = other->lockRecord(QStringLiteral("Order_Header"), QStringLiteral("77"));
        const int c = window.grid().fields().indexOf(QStringLiteral("C_Number"));
        // Edit mode is still on, so it is the lock on order 77 that makes this edit fail.
        EXPECT_FALSE(window.grid().setData(window.grid().index(0, c), QStringLiteral("6"), Qt::EditRole));
        EXPECT_EQ(f.w.ui.messages().back().title, QStringLiteral("Error: 3260"));
        EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT C_Number FROM Order_Header WHERE Order_Number = 77")).toInt(), 5);
    }

    // A second opening in the same second adds to the log.
    {
        // Both windows get kOpened and so share a path; the second has to append and not truncate,
        // or the first heading would be lost.
        validationFix again(*f.w.session, nullptr, kOpened);
        EXPECT_EQ(again.log().path(), window.log().path());
    }
    // The exact list also shows that neither the stored cell edit nor the refused one added a
    // line.
    EXPECT_EQ(f.logLines(window.log()), (QStringList{"Log Started: 01/31/2024  14:30:05",
                                                     "Log Started: 01/31/2024  14:30:05"}));
    window.mnuLog->trigger();
    EXPECT_TRUE(window.Frame4->isVisible());
    window.File1->setCurrentRow(0);
    click(window.Command6);
    EXPECT_EQ(window.Text5->toPlainText(), QStringLiteral("Log Started: 12/01/2023  08:00:00"));
}

// Item 1 agrees, 2 differs in cost, 3 has no history row, and 4 differs on hand and has two empty
// copies. Discrepancies are thus 2 and 4, while "All Items" lists four rows.
TEST(ValidationInventory, ListsDiscrepanciesAndSetsThemFromTheHistoryCopy)
{
    FixWorld f;
    const auto item = [&](int number, const char* description, double onHand, double units, double cost) {
        test::addItem(f.db(), number, QString::fromLatin1(description),
                      {{QStringLiteral("Inventory_Onhand"), onHand},
                       {QStringLiteral("Inventory_UnitsOnhand"), units},
                       {QStringLiteral("AvgCost"), cost}});
    };
    // Deletes any history row the item already has, so that exactly one remains. The values are
    // QVariants so that an empty copy can be stored as Null.
    const auto history = [&](int number, const QVariant& onHand, const QVariant& units, const QVariant& cost) {
        f.db().execute(QStringLiteral("DELETE FROM Inventory_History WHERE Item_Number = :i"),
                       {{QStringLiteral(":i"), number}});
        f.db().insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), number},
                                                            {QStringLiteral("InventoryH_Onhand"), onHand},
                                                            {QStringLiteral("InventoryH_UnitsOnhand"), units},
                                                            {QStringLiteral("AvgCostH"), cost}});
    };
    item(1, "Agreeing", 5, 1, 2.5);
    history(1, 5, 1, 2.5);
    item(2, "Cost only", 5, 1, 2.5);
    history(2, 5, 1, 3.0);
    item(3, "No history", 9, 0, 1.0);
    f.db().execute(QStringLiteral("DELETE FROM Inventory_History WHERE Item_Number = 3"));
    item(4, "Empty copy", 7, 2, 1.0);
    history(4, 4, QVariant(), QVariant());

    validationInv window(*f.w.session);
    window.show();
    EXPECT_EQ(window.grid().rowCount(), 0);
    click(window.Command2);
    ASSERT_EQ(window.grid().rowCount(), 2);
    common::snapshot(window, QStringLiteral("validationInv"));
    EXPECT_EQ(window.grid().data(window.grid().index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("Cost only"));
    EXPECT_EQ(window.grid().data(window.grid().index(0, 7), Qt::DisplayRole).toString(), QStringLiteral("$3.00"));
    EXPECT_EQ(window.grid().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("On Hand - IH"));

    // Receipts want one highlighted row.
    click(window.Command3);
    EXPECT_EQ(f.w.ui.messages().back().text,
              QStringLiteral("Please highlight one (and only one) item to view PO Receipts Log"));
    window.DBGrid1->selectAll();
    click(window.Command3);
    EXPECT_EQ(f.w.ui.messages().back().title, QStringLiteral("View PO Receipts"));
    window.DBGrid1->clearSelection();
    window.DBGrid1->selectRow(0);
    // The checks in the handler run only if the dialog opens; the flag turns a dialog that never
    // came into a failure instead of a silent pass.
    bool opened = false;
    common::onDialog<validationInvPO>(f.w.ui, [&](validationInvPO& d) {
        opened = true;
        EXPECT_EQ(d.Label3->text(), QStringLiteral("Item: 2  Cost only"));
        EXPECT_EQ(d.grid().rowCount(), 0);
    });
    click(window.Command3);
    EXPECT_TRUE(opened);

    // Under "All Items" the update is refused; the three listed values are set, an empty copy kept.
    window.Option2->click();
    EXPECT_EQ(window.grid().rowCount(), 4);
    click(window.Command4);
    EXPECT_EQ(f.w.ui.messages().back().text, QStringLiteral("Select 'Descrepancies' option before updating values."));
    window.Option1->click();
    f.w.ui.answer(Answer::Ok);
    click(window.Command4);
    EXPECT_EQ(f.w.ui.messages().back().text, QStringLiteral("Process complete."));
    // Item 4 still has Null copies of units and cost, yet it is no longer listed: an empty copy
    // does not count as a discrepancy.
    EXPECT_EQ(window.grid().rowCount(), 0);
    // The row is dereferenced without a check, so the item must exist. The cost goes through a
    // double so that 3.0 prints as 3.
    const auto values = [&](int number) {
        const auto r = f.db().first(QStringLiteral("SELECT Inventory_Onhand, Inventory_UnitsOnhand, AvgCost FROM "
                                                   "Inventory WHERE Item_Number = :i"),
                                    {{QStringLiteral(":i"), number}});
        return QStringList{r->value(QStringLiteral("Inventory_Onhand")).toString(),
                           r->value(QStringLiteral("Inventory_UnitsOnhand")).toString(),
                           QString::number(r->value(QStringLiteral("AvgCost")).toDouble())};
    };
    EXPECT_EQ(values(2), (QStringList{"5", "1", "3"}));
    // On hand went from 7 to the copy's 4; units 2 and cost 1 stay because their copies are Null.
    EXPECT_EQ(values(4), (QStringList{"4", "2", "1"}));
    EXPECT_EQ(values(3), (QStringList{"9", "0", "1"}));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("4 Empty copy"));
}

// A customer without its number, as a data folder from before the keys refused Nulls may hold.
// More items than one statement sets, each with its own mix of empty copies: every item takes the
// copies it has and keeps its values where the copy is empty.
TEST(ValidationInventory, ManyItemsEachTakeTheirCopiesThatAreNotEmpty)
{
    FixWorld f;
    // 1200 is a multiple of 8, so each of the eight mixes of empty copies occurs 150 times, and
    // 1200 - 150 = 1050 items are expected to change.
    constexpr int kItems = 1200;
    // For i = 5, binary 101, fields 0 and 2 are empty and units is 5 % 3 + 5 = 7. The check at the
    // end calls this again, so stored and expected values follow one rule.
    const auto copy = [](int i, int field) -> QVariant {
        if (i % 8 & (1 << field)) return {}; // the item's empty copies: bits of i % 8
        // The values run from 10 to 49, 5 to 7 and 1.25 to 7.25, and none equals the starting 3, 1
        // or 2.5. A copy that is present therefore always counts as a change.
        return field == 0 ? QVariant(i % 40 + 10) : field == 1 ? QVariant(i % 3 + 5) : QVariant(1.25 + i % 7);
    };
    std::vector<QVariantList> items, history;
    for (int i = 1; i <= kItems; ++i) {
        items.push_back({i, QStringLiteral("ITEM %1").arg(i), 3, 1, 2.5});
        history.push_back({i, copy(i, 0), copy(i, 1), copy(i, 2)});
    }
    {
        db::Transaction tx(f.db());
        f.db().insertMany(QStringLiteral("Inventory"),
                          {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                           QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_UnitsOnhand"),
                           QStringLiteral("AvgCost")},
                          items);
        f.db().insertMany(QStringLiteral("Inventory_History"),
                          {QStringLiteral("Item_Number"), QStringLiteral("InventoryH_Onhand"),
                           QStringLiteral("InventoryH_UnitsOnhand"), QStringLiteral("AvgCostH")},
                          history);
        tx.commit();
    }
    // Every item but those whose three copies are empty (i % 8 == 7) differs in a copy it has.
    EXPECT_EQ(setValuesFromHistory(f.db(), {}), kItems - kItems / 8);
    const double before[] = {3, 1, 2.5};
    int wrong = 0;
    for (const db::Row& r : f.db().rows(QStringLiteral("SELECT Item_Number, Inventory_Onhand, "
                                                       "Inventory_UnitsOnhand, AvgCost FROM Inventory"))) {
        const int i = r.value(QStringLiteral("Item_Number")).toInt();
        if (i > kItems) continue;
        for (int field = 0; field < 3; ++field) {
            const QVariant c = copy(i, field);
            const double expected = c.isNull() ? before[field] : c.toDouble();
            // Column 0 is the item number, so a field sits at field + 1. Costs are multiples of
            // 0.25, which doubles hold exactly, so != is reliable. Each mismatch is counted, but
            // messages stop after ten.
            if (r.values().value(field + 1).toDouble() != expected && ++wrong <= 10)
                ADD_FAILURE() << i << " field " << field << ": " << r.values().value(field + 1).toDouble();
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ValidationFix, ListsTheRowsThatBreakTheDefinitions)
{
    test::TestWorld w;
    db::Database& main = w.main();
    test::addCustomer(main, 5, QStringLiteral("GOOD"));
    EXPECT_EQ(rowsBreakingDefinitions(main), QStringList{});
    // The definitions would refuse a customer without a number, so they are put aside first: on
    // the server by dropping the one constraint, in SQLite by suspending check constraints for the
    // connection.
    if (main.onServer()) {
        main.execute(QStringLiteral("ALTER TABLE customer DROP CONSTRAINT \"kxn:Customer.C_Number\""));
    } else {
        main.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    }
    main.execute(QStringLiteral("INSERT INTO Customer (C_Name) VALUES ('NO NUMBER')"));
    // SQLite does not check stored rows again when this is turned off, so the row stays and the
    // listing has to find it.
    if (!main.onServer()) main.execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    const QStringList found = rowsBreakingDefinitions(main);
    ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
    // Start and end are compared apart, because the row's identifier between them is not fixed by
    // the test.
    EXPECT_TRUE(found[0].startsWith(QStringLiteral("Customer (row "))) << found[0].toStdString();
    EXPECT_TRUE(found[0].endsWith(QStringLiteral("): C_Number is Null"))) << found[0].toStdString();

    // The window shows the same list in its log pane.
    validationFix window(*w.session, nullptr, kOpened);
    window.show();
    window.mnuDefs->trigger();
    EXPECT_TRUE(window.Frame4->isVisible());
    EXPECT_EQ(window.Text5->toPlainText(), found[0]);
}

} // namespace
} // namespace kx::maintenance
