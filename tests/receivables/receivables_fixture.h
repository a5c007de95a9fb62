/*
 * Gives the receivables tests a world with two customers and an archive path, plus helpers that
 * write and count rows directly in the tables, so results are checked against the database itself.
 * Another workstation is played by a real second process.
 */
#pragma once

#include "customers/customer_fixture.h"
#include "receivables/receivables.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace kx::receivables
{

// Two customers, 12 and 30, the archive beside the main database, and entries written as the tests
// name them.
class ReceivablesTest : public ::testing::Test
{
protected:
    test::TestWorld w;

    void SetUp() override
    {
        // Must be set before an AcctRec is built, because the screen fails to open when the
        // archive database is not found.
        w.session->settings.arArchiveDbPath = w.dataFolder() + arArchiveFileName();
        test::addCustomerRow(w, 12, {{QStringLiteral("C_Name"), QStringLiteral("CORNER SHOP")}});
        test::addCustomerRow(w, 30, {{QStringLiteral("C_Name"), QStringLiteral("BIG STORE")}});
    }
    void entry(int pNumber, const char* type, double amount, double applied, int customer = 12,
               const char* date = "2024-03-01", int invoice = 0)
    {
        // The caller gives the sign, so payments are passed as negative amounts. An invoice left
        // out is stored as 0, not NULL.
        w.main().insert(QStringLiteral("Cust_Receivables"),
                        {{QStringLiteral("P_Number"), pNumber},
                         {QStringLiteral("C_Number"), customer},
                         {QStringLiteral("Invoice_Number"), invoice},
                         {QStringLiteral("AR_Type"), QString::fromLatin1(type)},
                         {QStringLiteral("AR_Date"), QString::fromLatin1(date)},
                         {QStringLiteral("Amount"), amount},
                         {QStringLiteral("Applied"), applied}});
    }
    int lockRows(int customer)
    {
        // Counts the rows without telling whose they are: one left behind by a killed process
        // counts too.
        return w.main()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Lock WHERE C_Number = :c"),
                    {{QStringLiteral(":c"), customer}})
            .toInt();
    }
    std::unique_ptr<QProcess> holdReceivables(int customer, const QByteArray& says = "ready")
    {
        auto p = std::make_unique<QProcess>();
        p->start(test::helperProgram(),
                 {QStringLiteral("hold-receivables"), w.mainDbPath(), QString::number(customer)});
        EXPECT_TRUE(p->waitForStarted(5000));
        // Waiting for the first line makes sure the helper has tried the lock before the test goes
        // on. The line tells how it went: ready when it holds the customer, held when another
        // process does.
        EXPECT_TRUE(p->waitForReadyRead(10000));
        EXPECT_EQ(p->readLine().trimmed(), says);
        return p;
    }
    void writeCounter(const QByteArray& bytes) const { test::writeCounter(w, common::Counter::AR, bytes); }
    QString counterFile() const { return common::counterPath(w.dataFolder(), common::Counter::AR); }
    QByteArray counterBytes() const { return test::counterBytes(w, common::Counter::AR); }
};

} // namespace kx::receivables
