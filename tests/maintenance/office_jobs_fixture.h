/*
 * Builds the database world for the office job tests: constructing it empties the job tables, and
 * short inserters and readers then fill them and turn them into comparable lists. Most rows go
 * through main(), while payment applications go into the separate archive file, opened anew for
 * each use. For a killed run, the same data folder is handed to a helper process, whose one
 * printed word tells the test that it stands at its stop.
 */
#pragma once

#include "clearing_fixture.h"
#include "receivables/receivables.h"

#include <QCoreApplication>
#include <QProcess>

namespace kx::test
{

// A world for the office jobs and history rebuilds: rows added by short helpers, the tables' contents
// for before-and-after comparisons, and the stop helper for the tests of a killed run.
struct OfficeWorld : TestWorld {
    // Tests read these tables without a filter, as in SELECT Price1 FROM Inventory, so a row left
    // from the base world would change their results.
    OfficeWorld()
    {
        for (const char* t : {"Inventory", "Inventory_History", "Inventory_Futures", "Cust_Receivables", "Invoices",
                              "Cust_Sales_History", "Salesman_Sales_History", "Item_Tracking", "Invoices_Updated",
                              "Invoices_Costs"})
            main().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }

    // One price fills all twelve fields, so a test can check any of them against the same number.
    // Price7 is left out, which lets a test see that the update leaves it alone.
    void future(int item, const QDate& effective, double price, bool implemented = false)
    {
        // True is stored as -1, the Access form of a yes/no field, so queries compare with <> 0
        // and not with 1.
        db::Row r{{QStringLiteral("Item_Number"), item},
                  {QStringLiteral("Date_Effective"), effective},
                  {QStringLiteral("Implemented"), implemented ? -1 : 0}};
        for (const char* f : {"Price1", "Price2", "Price3", "Price4", "Price5", "Price6", "Retail1", "Retail2",
                              "Retail3", "BaseCost", "NetCost", "Invoice_Cost"})
            r.set(QString::fromLatin1(f), price);
        main().insert(QStringLiteral("Inventory_Futures"), r);
    }

    // An entry is settled when applied equals amount: 50 and 50 is settled, 50 and 20 is open.
    // Payments carry both as negatives, such as -30 and -30, and invoice 0.
    void entry(int p, const char* type, int invoice, double amount, double applied, const QDate& date)
    {
        main().insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), p},
                                                           {QStringLiteral("C_Number"), 5},
                                                           {QStringLiteral("AR_Type"), QString::fromLatin1(type)},
                                                           {QStringLiteral("Invoice_Number"), invoice},
                                                           {QStringLiteral("Amount"), amount},
                                                           {QStringLiteral("Applied"), applied},
                                                           {QStringLiteral("AR_Date"), date}});
    }
    QString archivePath() const { return dataFolder() + receivables::arArchiveFileName(); }
    std::unique_ptr<db::Database> archive() const { return db::Database::open(archivePath()); }
    void application(int payment, int toEntry, int toInvoice)
    {
        archive()->insert(QStringLiteral("AR_Details"), {{QStringLiteral("P_Number"), payment},
                                                         {QStringLiteral("Applied_To_PNumber"), toEntry},
                                                         {QStringLiteral("Applied_To_Invoice"), toInvoice}});
    }
    // Takes the first column in the order of the query. List comparison depends on order, so
    // callers need an ORDER BY.
    QList<int> numbers(db::Database& db, const QString& sql)
    {
        QList<int> out;
        for (const db::Row& r : db.rows(sql))
            out << r.values().value(0).toInt();
        return out;
    }

    void historyRow(int item)
    {
        main().insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), item}});
    }
    // A NULL reads as 0 here; a test for NULL has to call scalar() itself.
    double field(const QString& sql, const db::Params& params = {}) { return main().scalar(sql, params).toDouble(); }

    // The rows of the tables, one text line each, in a fixed order.
    QStringList contents(db::Database& db, const QStringList& tables)
    {
        QStringList out;
        for (const QString& t : tables)
            for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM %1").arg(t))) {
                QStringList values;
                for (const QVariant& v : r.values())
                    values << v.toString();
                out << t + QLatin1Char(':') + values.join(QLatin1Char('|'));
            }
        // A SELECT without ORDER BY promises no order, so two snapshots compare only once sorted.
        // Equal rows stay separate lines, so a doubled row shows.
        out.sort();
        return out;
    }

    // Runs the job in a second process, stopped where `stop` says; returns what it said there.
    QByteArray runStopped(const QString& job, const QString& stop)
    {
        // The purge refuses to run while another process is in the main database, so this process
        // lets go of it first.
        session->closeMainDb();
        QProcess helper;
        helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kx_maintenance_jobs_helper"),
                     {job, dataFolder(), stop});
        EXPECT_TRUE(helper.waitForStarted(5000));
        EXPECT_TRUE(helper.waitForReadyRead(30000));
        // A job that ends without reaching its stop prints "done", so the caller's check of the
        // word fails instead of passing on a finished run.
        const QByteArray said = helper.readLine().trimmed();
        // The helper waits in an endless loop and gets no chance to roll back or clean up. Waiting
        // for its end comes before any reading of the files it held.
        helper.kill();
        helper.waitForFinished(5000);
        return said;
    }
};

} // namespace kx::test
