/*
 * Builds a database with known figures for the clearing runs and gives tests short ways to read
 * them back. The constructor fills the tables once; after a run a test reads single values, or
 * compares a text image of the tables taken before and after. The snapshots are in a separate
 * database in the data folder, opened anew for each look. A second process can be started to hold
 * the main database open, and must be stopped when the test wants it free again.
 */
#pragma once

#include "support/builders.h"
#include "support/test_world.h"

#include <QProcess>
#include <memory>

namespace kx::test
{

// A small shop for the clearing runs: items with and without stock, their history rows with every
// period field set, one salesperson's and one customer's history rows, tax totals on two states and
// the last weekly run's option row.
struct ClearingWorld : TestWorld {
    ClearingWorld()
    {
        db::Database& db = main();
        // Rows the base world may have put there go first, so totals and row counts depend on the
        // rows added below alone.
        for (const char* t :
             {"Inventory", "Inventory_History", "Salesman_Sales_History", "Cust_Sales_History"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        db.execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 207"));
        db.insert(QStringLiteral("Options_Other"),
                  {{QStringLiteral("ID_Number"), 207},
                   {QStringLiteral("Option_Value"), QStringLiteral("01/02/2020")}});
        // number, on hand, units on hand
        const int items[][3] = {{1, 5, 0}, {2, 0, 0}, {3, -2, 0}, {4, 0, 3}};
        // The four items cover stock in cases, none, a negative count and loose units only. The
        // quarterly level of 99 equals none of the on-hand figures, so a level that was copied can
        // be told from one left alone.
        for (const auto& i : items) {
            test::addItem(db, i[0], QStringLiteral("ITEM %1 WITH A DESCRIPTION LONGER THAN THIRTY").arg(i[0]),
                          {{QStringLiteral("Sales_Category"), 3},
                           {QStringLiteral("Pack"), 24},
                           {QStringLiteral("Inventory_Onhand"), i[1]},
                           {QStringLiteral("Inventory_UnitsOnhand"), i[2]},
                           {QStringLiteral("Inventory_Quarterly"), 99},
                           {QStringLiteral("BaseCost"), 1.5},
                           {QStringLiteral("NetCost"), 1.25},
                           {QStringLiteral("AvgCost"), 1.4}});
            addHistory(i[0]);
        }
        // Its history row has no Inventory row to go with it, which a run that joins the two
        // tables has to cope with.
        addHistory(9); // an item that is gone
        for (const char* t : {"Salesman_Sales_History", "Cust_Sales_History"}) {
            // The first letter of the table name picks the key column: S_Number for the salesman
            // table, C_Number for the customer table.
            db::Row r{{QString::fromLatin1(t).startsWith(QLatin1Char('S')) ? QStringLiteral("S_Number")
                                                                           : QStringLiteral("C_Number"),
                       7},
                      {QStringLiteral("Sales_Category"), 1}};
            for (const char* f : {"Sales_MTD", "Cost_MTD", "Sales_YTD", "Cost_YTD"})
                r.set(QString::fromLatin1(f), 10);
            // The week-to-date fields are set in the salesman row alone, which is told by its key
            // column.
            if (r.contains(QStringLiteral("S_Number")))
                for (const char* f : {"Sales_WTD", "Cost_WTD"})
                    r.set(QString::fromLatin1(f), 10);
            db.insert(QString::fromLatin1(t), r);
        }
        // Each period has a value of its own, so a test can see which of the three was cleared.
        db.execute(QStringLiteral("UPDATE TaxRates SET TaxMTD = 1, TaxQTD = 2, TaxYTD = 3"));
    }

    void addHistory(int item)
    {
        db::Row r{{QStringLiteral("Item_Number"), item}};
        // No two weeks share a value: Week01 is 1 and Units_Week01 is 101, up to 12 and 112. A
        // shift by one week, or a mix-up of the two series, is therefore visible.
        for (int w = 1; w <= 12; ++w) {
            // The week number is padded to two digits, so 1 gives Week01 and 12 gives Week12.
            r.set(QStringLiteral("Week%1").arg(w, 2, 10, QLatin1Char('0')), w);
            r.set(QStringLiteral("Units_Week%1").arg(w, 2, 10, QLatin1Char('0')), 100 + w);
        }
        // The remaining fields get a value other than zero, so that clearing them makes a
        // difference.
        for (const char* f :
             {"Broken_Units_WTD", "Broken_Units_MTD", "Broken_Units_YTD", "Sales_MTD", "Cost_MTD",
              "Sales_YTD", "Cost_YTD", "Units_Ytd", "Units_Last_Year", "Month_Begin", "Month_Sales",
              "Month_Returns", "Month_Receipts", "Month_Adjustments"})
            r.set(QString::fromLatin1(f), 7);
        main().insert(QStringLiteral("Inventory_History"), r);
    }

    // The column name goes into the SQL text because a name cannot be bound as a parameter; pass a
    // plain column name. The item number is bound.
    double history(int item, const char* field)
    {
        return main()
            .scalar(QStringLiteral("SELECT %1 FROM Inventory_History WHERE Item_Number = :n")
                        .arg(QString::fromLatin1(field)),
                    {{QStringLiteral(":n"), item}})
            .toDouble();
    }
    double number(const QString& sql) { return main().scalar(sql).toDouble(); }
    QString option207()
    {
        return main()
            .scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 207"))
            .toString();
    }

    // Opens a new connection at each call and hands it to the caller, who closes it by letting the
    // pointer go.
    std::unique_ptr<db::Database> store()
    {
        return db::Database::open(dataFolder() + QStringLiteral("invHistory.mdb"));
    }
    // Counts the snapshot rows of one kind, "W" or "M" where state() asks. The connection lives
    // just until the statement ends.
    int snapshotRows(const QString& kind)
    {
        return store()
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM Item_InventoryHistory WHERE InvCode = :k"),
                     {{QStringLiteral(":k"), kind}})
            .toInt();
    }

    // Everything a run may change, to compare before and after a run that must change nothing.
    QStringList state()
    {
        // One string for each row, its values joined by bars. The queries that can return several
        // rows are sorted, so two images can be compared directly; the two sales history tables
        // start with one row each.
        QStringList out;
        for (const char* sql : {"SELECT * FROM Inventory_History ORDER BY Item_Number",
                                "SELECT * FROM Salesman_Sales_History", "SELECT * FROM Cust_Sales_History",
                                "SELECT TaxCode, TaxMTD, TaxQTD, TaxYTD FROM TaxRates ORDER BY TaxCode",
                                "SELECT Item_Number, Inventory_Quarterly FROM Inventory ORDER BY Item_Number",
                                "SELECT Option_Value FROM Options_Other WHERE ID_Number = 207"})
            for (const db::Row& r : main().rows(QString::fromLatin1(sql))) {
                QStringList values;
                for (const QVariant& v : r.values())
                    values << v.toString();
                out << values.join(QLatin1Char('|'));
            }
        // The snapshots are outside the main database, so their number is added as a last entry.
        out << QString::number(snapshotRows(QStringLiteral("W")) + snapshotRows(QStringLiteral("M")));
        return out;
    }
};

// Another workstation in the main database, until the returned process goes.
inline std::unique_ptr<QProcess> otherWorkstation(const QString& mainDbPath)
{
    auto proc = std::make_unique<QProcess>();
    proc->start(helperProgram(), {QStringLiteral("hold-open"), mainDbPath});
    // These checks do not leave the function on failure, as the asserting kind works only where
    // nothing is returned. The process is handed back even then.
    EXPECT_TRUE(proc->waitForStarted(5000));
    // Waits for the helper to report "ready", so that the caller does not go on while it is still
    // starting.
    EXPECT_TRUE(proc->waitForReadyRead(10000));
    EXPECT_EQ(proc->readLine().trimmed(), QByteArray("ready"));
    return proc;
}

inline void stop(QProcess& proc)
{
    // Killing only asks for the end; the wait of up to 5 seconds lets the process be gone before
    // the test continues.
    proc.kill();
    proc.waitForFinished(5000);
}

} // namespace kx::test
