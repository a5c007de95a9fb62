/*
 * Checks two things about transfers to QuickBooks: how a report choice and two typed dates become
 * a report file, a selection formula and a heading, and how a reset clears the QB_Transfer marks
 * of a period. The report checks compare strings and need no database. The reset checks insert
 * rows that are already marked, run resetTransferStatus and list the keys whose mark survived. A
 * reset also leaves a row in Inventory_Override, the table that report choice 11 selects from.
 */
#include "accounting/gl_reports.h"
#include "platform/convert.h"
#include "support/test_world.h"

#include <QDate>

namespace kx::accounting
{
namespace
{

TEST(GlReportsTest, ChoicesGiveTheirFileSelectionAndHeading)
{
    // Selection and heading treat the dates differently: 1/5/24 becomes Date(2024,01,05) in the
    // selection, while the heading keeps the text as typed. Choices 0 and 1 share a file and
    // differ in the test on QB_Transfer; 5 drops that test and says ALL; 9 and 11 name no state,
    // so their headings end after the dash.
    struct Case {
        int index;
        QString file, selection, heading, cost;
    } cases[] = {
        {0, "pjrnl_updatedQB.rpt",
         "{AR_Log.AR_Date} >= Date(2024,01,05) And {AR_Log.AR_Date} <= Date(2024,01,31) And Not "
         "{AR_Log.QB_Transfer}",
         "Date Range: 1/5/24 thru 1/31/24 - NON POSTED", ""},
        {1, "pjrnl_updatedQB.rpt",
         "{AR_Log.AR_Date} >= Date(2024,01,05) And {AR_Log.AR_Date} <= Date(2024,01,31) And "
         "{AR_Log.QB_Transfer}",
         "Date Range: 1/5/24 thru 1/31/24 - POSTED", ""},
        {5, "invoice_HistQB.rpt",
         "{Invoices_Updated.Invoice_Date} >= Date(2024,01,05) And {Invoices_Updated.Invoice_Date} <= "
         "Date(2024,01,31)",
         "Date Range: 1/5/24 thru 1/31/24 - ALL", ""},
        {7, "receiving_history_QB.rpt",
         "{Receiving_Updated.Date_Received} >= Date(2024,01,05) And {Receiving_Updated.Date_Received} <= "
         "Date(2024,01,31) And ({Receiving_Updated.Receiving_Code}= 'M' or "
         "{Receiving_Updated.Receiving_Code}= 'Z') And {Receiving_Updated.QB_Transfer}",
         "Date Range: 1/5/24 thru 1/31/24 - POSTED", "costCode=1"},
        {9, "receiving_history_POQB_CAT.rpt",
         "{PO_Header_Updated.Posting_Date} >= Date(2024,01,05) And {PO_Header_Updated.Posting_Date} <= "
         "Date(2024,01,31)",
         "Date Range: 1/5/24 thru 1/31/24 - ", ""},
        {11, "OverrideLog_GL_Reset.rpt",
         "{Inventory_Override.Code} = 1 And {Inventory_Override.Control_Date} >= Date(2024,01,05) And "
         "{Inventory_Override.Control_Date} <= Date(2024,01,31)",
         "Date Range: 1/5/24 thru 1/31/24 - ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Among these cases the last argument shows up in costFormula for choice 7 alone; the
        // others expect an empty formula.
        const auto r = transferReport(c.index, QStringLiteral("1/5/24"), QStringLiteral("1/31/24"), 1);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->file, c.file);
        // Compared as std::string so that a mismatch in these long formulas prints as readable
        // text.
        EXPECT_EQ(r->selection.toStdString(), c.selection.toStdString());
        EXPECT_EQ(r->heading, c.heading);
        EXPECT_EQ(r->headingFormula, QStringLiteral("selectionText='") + c.heading + QLatin1Char('\''));
        EXPECT_EQ(r->costFormula, c.cost);
    }
    // An impossible date and an empty one each yield no report, rather than a selection with a
    // broken date in it.
    EXPECT_FALSE(transferReport(0, QStringLiteral("13/45/24"), QStringLiteral("1/31/24"), 2));
    EXPECT_FALSE(transferReport(0, QStringLiteral("1/5/24"), QString(), 2));
}

class ResetTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    db::Database& db() { return w.main(); }
    // The second date is the day after the tested period ends, so a reset that reached one day too
    // far would clear marks the tests expect to find.
    const QDate in{2024, 3, 10}, out{2024, 4, 1};

    // True is stored as -1 here, for the deleted flag as for the transfer mark, and the row starts
    // out marked.
    void receivable(int p, const QDate& d, bool deleted = false)
    {
        db().insert(QStringLiteral("AR_Updated"), {{QStringLiteral("P_Number"), p},
                                                   {QStringLiteral("AR_Type"), QStringLiteral("C")},
                                                   {QStringLiteral("AR_Date"), d},
                                                   {QStringLiteral("DELETED"), deleted ? -1 : 0},
                                                   {QStringLiteral("QB_Transfer"), -1}});
    }
    void invoice(int n, const QDate& d)
    {
        db().insert(QStringLiteral("Invoices_Updated"), {{QStringLiteral("Invoice_Number"), n},
                                                         {QStringLiteral("Invoice_Date"), d},
                                                         {QStringLiteral("QB_Transfer"), -1}});
    }
    void movement(int item, const char* code, const QDate& d)
    {
        db().insert(QStringLiteral("Receiving_Updated"), {{QStringLiteral("Item_Number"), item},
                                                          {QStringLiteral("Receiving_Code"), QString::fromLatin1(code)},
                                                          {QStringLiteral("Date_Received"), d},
                                                          {QStringLiteral("QB_Transfer"), -1}});
    }
    // The keys still marked, in key order.
    QList<int> marked(const char* table, const char* key)
    {
        QList<int> keys;
        // Table and column names cannot be bound as SQL parameters, so they are put into the text;
        // COALESCE makes a NULL mark read as unmarked.
        for (const db::Row& r : db().rows(QStringLiteral("SELECT %1 FROM %2 WHERE COALESCE(QB_Transfer, 0) <> 0 "
                                                         "ORDER BY %1")
                                              .arg(QString::fromLatin1(key), QString::fromLatin1(table))))
            keys << r.value(QString::fromLatin1(key)).toInt();
        return keys;
    }
};

TEST_F(ResetTest, PeriodLosesItsMarksAndOneLogRowIsWritten)
{
    receivable(1, in);
    receivable(2, in, true);
    receivable(3, out);
    invoice(10, in);
    invoice(11, out);
    movement(100, "M", in);
    movement(101, "Z", in);
    // Code R is no stock adjustment, so its mark stays although its date lies in the period.
    movement(102, "R", in);
    movement(103, "M", out);

    resetTransferStatus(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 7);

    EXPECT_EQ(marked("AR_Updated", "P_Number"), (QList<int>{2, 3})); // deleted entries keep theirs
    EXPECT_EQ(marked("Invoices_Updated", "Invoice_Number"), (QList<int>{11}));
    EXPECT_EQ(marked("Receiving_Updated", "Item_Number"), (QList<int>{102, 103}));
    const auto log = db().rows(QStringLiteral("SELECT * FROM Inventory_Override"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].value(QStringLiteral("Code")).toInt(), 1);
    EXPECT_EQ(log[0].value(QStringLiteral("User_Number")).toInt(), 7);
    EXPECT_NE(log[0].value(QStringLiteral("QB_Reset")).toInt(), 0);
    // The log keeps the period in two columns of its own; Control_Date holds the day of the reset,
    // which is the date that report choice 11 filters by.
    EXPECT_EQ(value::toDate(log[0].value(QStringLiteral("QB_Reset_StartDate"))), QDate(2024, 3, 1));
    EXPECT_EQ(value::toDate(log[0].value(QStringLiteral("QB_Reset_EndDate"))), QDate(2024, 3, 31));
    EXPECT_EQ(value::toDate(log[0].value(QStringLiteral("Control_Date"))), QDate::currentDate());
}

TEST_F(ResetTest, AFailureChangesNothing)
{
    invoice(10, in);
    // Without this table the log row cannot be written. The invoice keeping its mark shows that
    // clearing marks and logging succeed or fail together.
    db().execute(QStringLiteral("DROP TABLE Inventory_Override"));
    EXPECT_THROW(resetTransferStatus(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 7), Error);
    EXPECT_EQ(marked("Invoices_Updated", "Invoice_Number"), (QList<int>{10}));
}

} // namespace
} // namespace kx::accounting
