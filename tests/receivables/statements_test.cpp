/*
 * Checks statements from the choice of report to the printed lines. The plain tests pass settings
 * and choices to functions that return a report file, a selection formula, a date problem or a
 * failure text, and need no database. The StatementsTest cases fill customers and receivables
 * first. They then print a PDF and read its text back, query the archive or the customer list, or
 * collect the pages that TextStatements hands to its output callback. Ageing depends on a date
 * passed in by the test, which keeps the expected days and bands fixed.
 */
#include "common/session_report.h"
#include "platform/report_fixture.h"
#include "receivables/statement_run.h"
#include "receivables/statement_selection.h"
#include "receivables/text_statement.h"
#include "receivables_fixture.h"
#include "support/builders.h"

#include <gtest/gtest.h>

namespace kx::receivables
{
namespace
{

// The two remaining settings are false, so the result depends on the option, the format and the
// code alone.
QString file(const char* report7007, int format, int position, const char* code)
{
    return statementReportFile({QString::fromLatin1(report7007), format, false, false},
                               {position, QString::fromLatin1(code)});
}

TEST(StatementReports, FilesFollowTheOptionTheTypeAndTheStarredCode)
{
    // An empty option starts from "statement" and adds a format other than 0, so format 3 with
    // code "*B" gives statement3_B.rpt. A named option drops the format number: custStmt with
    // format 3 and "*Z" gives custStmt_Z.rpt. A bare "*" or a code without a star adds no suffix.
    struct Case {
        const char* option;
        int format;
        int position;
        const char* code;
        const char* file;
    } cases[] = {{"", 3, 2, "*B", "statement3_B.rpt"}, {"", 0, 0, "All", "statement.rpt"},
                 {"", 4, 0, "All", "statement4.rpt"},  {"", 4, 2, "*", "statement4.rpt"},
                 {"", 0, 2, "AB", "statement.rpt"},    {"custStmt", 3, 2, "*Z", "custStmt_Z.rpt"}};
    for (const Case& c : cases)
        EXPECT_EQ(file(c.option, c.format, c.position, c.code), QString::fromLatin1(c.file)) << c.code;

    EXPECT_EQ(openItemReportFile(false, true, false), QStringLiteral("open_itema.rpt"));
    EXPECT_EQ(openItemReportFile(true, false, false), QStringLiteral("open_itema_aging.rpt"));
    // The second flag adds the S only together with the first; alone it leaves open_itema.rpt. In
    // the next case the third flag leads to open_item.rpt although the other two are set.
    EXPECT_EQ(openItemReportFile(true, true, false), QStringLiteral("open_itema_agingS.rpt"));
    EXPECT_EQ(openItemReportFile(true, true, true), QStringLiteral("open_item.rpt"));
    // The suffix goes in front of the extension and the folder is kept.
    EXPECT_EQ(dotMatrixVariant(QStringLiteral("/d/open_itema.rpt")), QStringLiteral("/d/open_itema_dm.rpt"));
}

// A valid starting point for the tests to change. The statement date and the cutoff date differ,
// so a mode that used the wrong one would show in its formula.
StatementChoices choices(StatementEntry mode = StatementEntry::Statements)
{
    StatementChoices c;
    c.mode = mode;
    c.statementDate = QStringLiteral("02/28/2015");
    c.startDate = QStringLiteral("Earliest");
    c.cutoffDate = QStringLiteral("12/31/2010");
    return c;
}

TEST(StatementReports, SelectionFormulasAndFormulasOfEachMode)
{
    const QString to = QStringLiteral("{Cust_Receivables.AR_Date} <= Date (2015,2,28)");
    const StatementSettings plain;
    // "Earliest" as the start date adds no condition, which leaves the upper bound alone.
    EXPECT_EQ(statementReportRun(plain, choices()).selection, to);

    StatementChoices c = choices();
    c.startDate = QStringLiteral("01/15/2015");
    // A quote inside a code is doubled in the formula, so O'NEIL becomes 'O''NEIL'; a single quote
    // would end the text too early.
    c.code = {2, QStringLiteral("O'NEIL")};
    c.salesperson = 7; // the entry "07: SMITH"
    c.suppressApplied = true;
    EXPECT_EQ(statementReportRun(plain, c).selection,
              to + QStringLiteral(" AND {Cust_Receivables.AR_Date} >= Date (2015,1,15)"
                                  " And {Customer.C_StatementCode}= 'O''NEIL' And {Customer.C_Salesman}= 7"
                                  " And {Cust_Receivables.Amount} <> {Cust_Receivables.Applied}"));

    c = choices();
    c.code = {1, QStringLiteral("No Code")};
    // Picked customers take the place of the code condition: "No Code" is still chosen here, yet
    // no IsNull appears. Once the picks are reset, the same choice gives the IsNull condition.
    c.pickedCustomers = std::vector<std::int32_t>{12, 30};
    EXPECT_EQ(statementReportRun(plain, c).selection,
              to + QStringLiteral(" And ( {Customer.C_Number}= 12 OR {Customer.C_Number}= 30 )"));
    c.pickedCustomers.reset();
    EXPECT_EQ(statementReportRun(plain, c).selection,
              to + QStringLiteral(" And IsNull({Customer.C_StatementCode})"));

    // One customer: the lists do not count; type 3 and printing zero balances set the formulas.
    c = choices(StatementEntry::ThisCustomer);
    c.nCustomer = 1234;
    c.code = {2, QStringLiteral("AB")};
    c.salesperson = 3;
    // Type 3 decides both the file, statement3.rpt, and the noTotals formula. The third setting,
    // true here, gives printZero=1.
    const StatementReportRun one = statementReportRun({QString(), 3, true, false}, c);
    EXPECT_EQ(one.selection, to + QStringLiteral(" And {Customer.C_Number}= 1234"));
    EXPECT_EQ(one.formula0, QStringLiteral("noTotals='True'"));
    EXPECT_EQ(one.formula1, QStringLiteral("printZero=1"));
    EXPECT_TRUE(one.statementPrinter);
    EXPECT_EQ(one.reportFile, QStringLiteral("statement3.rpt"));

    c = choices(StatementEntry::Rollback);
    c.rollbackDetail = true;
    const StatementReportRun back = statementReportRun(plain, c);
    // A roll back is limited by the cutoff date of 2010, not by the statement date of 2015.
    EXPECT_EQ(back.selection, QStringLiteral("{Cust_Receivables.AR_Date} <= Date (2010,12,31)"));
    EXPECT_EQ(back.formula0, QStringLiteral("cutoffDate = 'Cutoff Date: 12/31/2010'"));
    EXPECT_EQ(back.formula1, QStringLiteral("summary=0"));
    EXPECT_EQ(back.reportFile, QStringLiteral("open_item_rollback.rpt"));

    c = choices(StatementEntry::OpenItem);
    c.detailWithAging = true;
    c.showOver = QStringLiteral("45");
    const StatementReportRun oi = statementReportRun(plain, c);
    EXPECT_EQ(oi.formula1, QStringLiteral("myAge=45"));
    EXPECT_TRUE(oi.openItem);
    EXPECT_FALSE(oi.statementPrinter);
    // Text that is not a number counts as 0 days and does not stop the report.
    c.showOver = QStringLiteral("lots");
    EXPECT_EQ(statementReportRun(plain, c).formula1, QStringLiteral("myAge=0"));

    // Text statements take every statement mode but never the open-item report.
    const StatementSettings text{QString(), 10, false, true};
    EXPECT_EQ(statementDispatch(text, StatementEntry::ChainAccount), StatementDispatch::Text);
    EXPECT_EQ(statementDispatch(text, StatementEntry::OpenItem), StatementDispatch::OpenItem);
    EXPECT_EQ(statementDispatch(text, StatementEntry::Rollback), StatementDispatch::Rollback);
    // The same entry went to Text above, so the text setting is decided before the chain mode.
    EXPECT_EQ(statementDispatch(plain, StatementEntry::ChainAccount), StatementDispatch::Chain);
}

TEST(StatementReports, DateChecksAndPrintFailuresSayWhatToDo)
{
    // The current day is passed in, so the date a bad box is reset to can be compared as fixed
    // text.
    const QDate today(2024, 3, 5);
    StatementChoices c = choices();
    // The word is accepted whatever its case, and a valid pair of dates gives an empty result.
    c.startDate = QStringLiteral("EARLIEST");
    EXPECT_FALSE(checkStatementDates(c, today));
    c.startDate = QStringLiteral("13/45/2020");
    auto p = checkStatementDates(c, today);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->text, QStringLiteral("Invalid Start Date - Reset to 'Earliest'"));
    EXPECT_EQ(p->resetTo, QStringLiteral("Earliest"));
    // The start date is still wrong at this point, so the answer about the statement box shows
    // that this box is checked first.
    c.statementDate = QStringLiteral("soon");
    p = checkStatementDates(c, today);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->box, DateBox::Statement);
    EXPECT_EQ(p->text, QStringLiteral("Invalid Cutoff Date - Reset to Todays Date"));
    EXPECT_EQ(p->resetTo, QStringLiteral("03/05/2024"));

    const PrintFailureBox missing =
        statementPrintFailure(Error(20507, QStringLiteral("x")), QStringLiteral("/d/s.rpt"));
    EXPECT_EQ(missing.title, QStringLiteral("Print Error: 20507  /d/s.rpt"));
    EXPECT_EQ(missing.text, QStringLiteral("Statement type/format was not found. Check option settings."));
    // The title depends on the number: 20507 and 482 are called print errors, 9 a plain error. The
    // report path is added for 20507.
    EXPECT_EQ(statementPrintFailure(Error(9, QString()), {}).title, QStringLiteral("Error: 9"));
    const PrintFailureBox other = statementPrintFailure(Error(482, QString()), {});
    EXPECT_EQ(other.title, QStringLiteral("Print Error: 482"));
    EXPECT_EQ(other.text, QStringLiteral("An error occurred during printing"));
}

// Adds helpers for named salespersons and customers, and dates counted back from the current day.
// That day is read once per test object, so entries and ageing agree even if midnight passes
// during a test.
class StatementsTest : public ReceivablesTest
{
protected:
    void salesman(int number, const char* name)
    {
        test::nameSalesperson(w.main(), number, QString::fromLatin1(name));
    }
    // The days until due are a QVariant so that a test can store a null, which is not the same as
    // 0 for ageing.
    void customer(int number, const char* name, int salesperson, QVariant daysTilDue = 0)
    {
        test::addCustomerRow(w, number,
                             {{QStringLiteral("C_Name"), QString::fromLatin1(name)},
                              {QStringLiteral("C_Salesman"), salesperson},
                              {QStringLiteral("C_DaysTilDue"), daysTilDue}});
    }
    QDate today = QDate::currentDate();
    QString ago(int days) const { return today.addDays(-days).toString(Qt::ISODate); }
};

// The default statement printed to PDF and read back: under the distributor's name its address and
// telephone, the customer's address under the customer's name, and the total due once.
TEST_F(StatementsTest, TheDefaultStatementPrintsBothAddressesAndTheTotalDueOnce)
{
    w.main().execute(QStringLiteral("UPDATE Distributor SET D_Addr1 = '40 Mill Road', D_Addr2 = 'Suite 2', "
                                    "D_City = 'Troy', D_State = 'NY', D_Zip = '12180', D_Phone = '5185550142'"));
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Address = '12 Main St', C_City = 'Albany', "
                                    "C_State = 'NY', C_Zip = '12207' WHERE C_Number = 12"));
    // For customer 12 the amounts are 1250 + 80.50 - 100 = 1230.50. With 250 applied, 980.50 is
    // left, as in the Total Due line below. The 999 of customer 30 must not be counted.
    entry(101, "I", 1250, 250, 12, "2024-03-01", 5001);
    entry(102, "I", 80.5, 0, 12, "2024-03-05", 5002);
    entry(103, "I", 999, 0, 30);
    entry(104, "C", -100, 0, 12, "2024-03-06");
    report::ReportControl r = common::reportControl(*w.session);
    r.setReportFileName(w.dataFolder() + QStringLiteral("statement.rpt"));
    r.setSelectionFormula(QStringLiteral("{Cust_Receivables.C_Number} = 12"));
    // Printing to a file opens no preview, so no dialog handler is set.
    r.setDestination(report::Destination::File);
    r.setPrintFileName(w.root() + QStringLiteral("statement.pdf"));
    r.run();
    // The PDF is kept for viewing only when the variable names a folder; the checks below do not
    // depend on it.
    if (const QString shots = qEnvironmentVariable("KX_SCREENSHOTS"); !shots.isEmpty())
        QFile::copy(w.root() + QStringLiteral("statement.pdf"), shots + QStringLiteral("/statement.pdf"));
    QStringList lines;
    // simplified() reduces runs of blanks to one, so the expected lines need not repeat the column
    // spacing of the PDF.
    for (const QString& line : test::pdfText(w.root() + QStringLiteral("statement.pdf")).split(u'\n'))
        if (!line.simplified().isEmpty()) lines << line.simplified();
    const char* const expected[] = {"Velmora Distributing",
                                    "Statement",
                                    "40 Mill Road, Suite 2",
                                    "Troy, NY 12180",
                                    "Phone: (518) 555-0142",
                                    "CORNER SHOP Account 12 Terms Salesperson",
                                    "12 Main St Albany, NY 12207",
                                    "Total Due 1,230.50 250.00 980.50"};
    // The lines must come in this order, so a search starts after the last line found. A missing
    // line gives -1 and fails, while std::max keeps the old place so that the remaining lines are
    // still looked for.
    qsizetype at = -1;
    for (const char* text : expected) {
        const qsizetype found = lines.indexOf(QString::fromLatin1(text), at + 1);
        EXPECT_GT(found, at) << text << "\n" << lines.join(u'\n').toStdString();
        at = std::max(at, found);
    }
    EXPECT_EQ(lines.filter(QStringLiteral("Total Due")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("BIG STORE")).size(), 0);
    // An invoice's entry shows its invoice number; a payment, which holds none, shows no 0 for it.
    EXPECT_EQ(lines.filter(QStringLiteral("Date Type Invoice Reference Amount")).size(), 1);
    // The trailing blank makes the last amount match in full and requires more text after it,
    // since the lines are trimmed. That further text is not compared.
    for (const char* entry : {"03/01/2024 I 5001 1,250.00 250.00 1,000.00 ",
                              "03/05/2024 I 5002 80.50 0.00 80.50 ", "03/06/2024 C -100.00 0.00 -100.00 "})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const QString& l) { return l.startsWith(QString::fromLatin1(entry)); }),
                  1)
            << entry << "\n"
            << lines.join(u'\n').toStdString();
}

TEST_F(StatementsTest, ArchiveWarningOnlyWhenEntriesWereClearedSinceTheCutoff)
{
    // An archive file that does not exist gives no warning.
    EXPECT_FALSE(archiveWarning(w.dataFolder() + QStringLiteral("none.mdb"), QDate(2010, 12, 31)));
    auto archive = db::Database::open(w.session->settings.arArchiveDbPath);
    archive->insert(QStringLiteral("cust_receivables"),
                    {{QStringLiteral("P_Number"), 1},
                     {QStringLiteral("C_Number"), 12},
                     {QStringLiteral("AR_Date"), QStringLiteral("2010-12-31")},
                     {QStringLiteral("Amount"), 5},
                     {QStringLiteral("Applied"), 5}});
    // The newest archived entry is dated 2010-12-31. A cutoff one day later gives no warning,
    // while a cutoff on the same day does, so the equal date counts.
    EXPECT_FALSE(archiveWarning(w.session->settings.arArchiveDbPath, QDate(2011, 1, 1)));
    EXPECT_EQ(
        archiveWarning(w.session->settings.arArchiveDbPath, QDate(2010, 12, 31)),
        QStringLiteral("Most Recent Archived Transaction Date: 12/31/2010\r\n\r\nCut Off Date: 12/31/2010"
                       "\r\n\r\nApplied Receivables have been cleared/purged since the cutoff date.\r\n"
                       "Data on this report may be inaccurate."));
}

TEST_F(StatementsTest, SelectionListByBalanceAgeingAndSalespersonNumber)
{
    salesman(1, "ANN");
    salesman(3, "BOB");
    salesman(7, "SMITH");
    customer(41, "ALPHA", 7, 10);
    customer(42, "BRAVO", 7, QVariant()); // no days until due: never ages
    customer(43, "CHARLIE", 3, 10);
    // Due 10 days after its date, the entry of 120 days ago is 110 days past due, while the one of
    // 5 days ago is not due yet. ALPHA therefore owes 700, of which 600 is over 90 days.
    entry(101, "I", 600, 0, 41, qPrintable(ago(120)));
    entry(102, "I", 100, 0, 41, qPrintable(ago(5)));
    entry(103, "I", 900, 0, 42, qPrintable(ago(400)));
    entry(104, "I", 499.99, 0, 43, qPrintable(ago(1)));
    entry(105, "C", -50, 0, 12, qPrintable(ago(1)));

    SelectionListInput in;
    in.today = today;
    // 500 is a lower limit: CHARLIE with 499.99 stays off. BRAVO is listed, because days until due
    // do not matter for a plain balance.
    in.balanceText = QStringLiteral("500");
    auto list = selectionList(w.main(), in);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].text, QStringLiteral("ALPHA   $700.00"));
    EXPECT_EQ((*list)[1].customer, 42);

    // BRAVO's entry is 400 days old but has no due date to count from, so only ALPHA is left. Its
    // text then shows the aged part after the whole balance.
    in.balanceText = QStringLiteral("Over 90");
    in.chosenEntry = 3;
    list = selectionList(w.main(), in);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].text, QStringLiteral("ALPHA   $700.00 / Over 90: $600.00"));

    // "0" lists every balance of zero or more; the credit of customer 12 stays off.
    in.balanceText = QStringLiteral("0");
    in.chosenEntry = 0;
    list = selectionList(w.main(), in);
    ASSERT_TRUE(list);
    QStringList names;
    for (const auto& e : *list)
        names << e.text;
    // The list is ordered by name, and a balance of zero, as for BIG STORE, is shown without an
    // amount.
    EXPECT_EQ(names, (QStringList{QStringLiteral("ALPHA   $700.00"), QStringLiteral("BIG STORE "),
                                  QStringLiteral("BRAVO   $900.00"), QStringLiteral("CHARLIE   $499.99")}));

    // The entry "03: BOB" selects salesperson 3, not the second in the list.
    in.salesperson = 3;
    list = selectionList(w.main(), in);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].customer, 43);

    // Without a chosen entry the text counts as typed in. "lots" is no amount, so there is no list
    // at all, which callers can tell from an empty one.
    in.chosenEntry.reset();
    in.balanceText = QStringLiteral("lots");
    EXPECT_FALSE(selectionList(w.main(), in));
}

// The lines of every statement printed, page by page.
struct Printed {
    // Indexed by statement, then page, then line.
    std::vector<std::vector<QStringList>> documents;
};
Printed printText(db::Database& db, const QDate& today, const TextStatementSelection& s)
{
    Printed out;
    TextStatements t(db, today);
    // The callback has to be set before print() runs. It copies the lines, because the document is
    // only lent to it for the call, and out is declared before t so that the reference stays
    // valid.
    t.output = [&](const print::TextDocument& doc) {
        std::vector<QStringList> pages;
        for (int i = 0; i < doc.pageCount(); ++i)
            pages.push_back(doc.pageLines(i));
        out.documents.push_back(std::move(pages));
    };
    t.print(s);
    return out;
}

TEST_F(StatementsTest, TextStatementLinesPagesAndAgeing)
{
    const QDate today(2015, 2, 13);
    w.setOnlyRow(QStringLiteral("Distributor"), {{QStringLiteral("D_Name"), QStringLiteral("ACME SUPPLY")},
                                                 {QStringLiteral("D_City"), QStringLiteral("SPRINGFIELD")},
                                                 {QStringLiteral("D_State"), QStringLiteral("IL")},
                                                 {QStringLiteral("D_Zip"), QStringLiteral("62701")},
                                                 {QStringLiteral("D_Phone"), QStringLiteral("2175551234")}});
    customer(50, "ONE ENTRY", 99); // no such salesperson: printed, with the salesperson blank
    w.main().insert(QStringLiteral("Cust_Receivables"),
                    {{QStringLiteral("P_Number"), 1},
                     {QStringLiteral("C_Number"), 50},
                     {QStringLiteral("Invoice_Number"), 123456},
                     {QStringLiteral("AR_Type"), QStringLiteral("I")},
                     {QStringLiteral("AR_Date"), QStringLiteral("2015-02-03")},
                     {QStringLiteral("Amount"), 1234.5},
                     {QStringLiteral("Applied"), 0}});
    TextStatementSelection s;
    s.customer = 50;
    s.statementDate = QDate(2015, 2, 28);
    Printed p = printText(w.main(), today, s);
    ASSERT_EQ(p.documents.size(), 1u);
    ASSERT_EQ(p.documents[0].size(), 1u);
    const QStringList& page = p.documents[0][0];
    // A page has 15 lines of heading, then the entries, 40 blank lines after a single entry, and 4
    // closing lines with the ageing: 60 in all, so the last index is 59.
    ASSERT_EQ(page.size(), 15 + 1 + 40 + 4);
    EXPECT_EQ(page[0], QStringLiteral(
                           "   ACME SUPPLY                          STATEMENT             Date: 02-13-2015"));
    EXPECT_EQ(page[2], QStringLiteral("   SPRINGFIELD,IL 62701                             Salesperson: "));
    EXPECT_EQ(page[3],
              QStringLiteral("   (217) 555-1234                                   Account Number: 50"));
    EXPECT_EQ(page[6].mid(62), QStringLiteral("Page: 1"));
    // The customer has 0 days until due, so the entry of 02/03 is 10 days past due on 02/13. The
    // 10 ends this line and puts the amount in the 7-13 band below. The days count to the current
    // day passed in, not to the statement date.
    EXPECT_EQ(page[15],
              QStringLiteral("   02/03/2015  INV 123456         1,234.50         0.00     1,234.50      10"));
    EXPECT_EQ(page[15].size(), 76);
    for (int i = 16; i < 56; ++i)
        EXPECT_EQ(page[i], QStringLiteral(" "));
    EXPECT_EQ(page[57],
              QStringLiteral("       CURRENT    1-6 DAYS    7-13 DAYS  14-20 DAYS    21+ DAYS    TOTAL DUE"));
    EXPECT_EQ(page[59], QStringLiteral(
                            "          0.00        0.00    1,234.50        0.00        0.00      1,234.50 "));
}

// The entries are read a few hundred customers at a time: each statement holds its own customer's
// entries up to the statement date and no other's, whether or not the customers between are chosen.
TEST_F(StatementsTest, TextStatementsOfManyCustomersHoldEachOnesEntriesOnly)
{
    const QDate today(2024, 6, 30);
    std::vector<QVariantList> entries;
    std::vector<int> printed; // the chosen customers with an entry, in order
    // Even numbers belong to the chosen salesperson, so customers not wanted lie between those
    // wanted. Of the 225 even ones, the 45 multiples of ten have no entry, which leaves 180
    // statements.
    for (int n = 1000; n < 1450; ++n) {
        const bool chosen = n % 2 == 0;
        customer(n, "STORE", chosen ? 1 : 2);
        if (n % 10 == 0) continue; // no entry: no statement
        // The invoice number equals the customer number, so a printed line tells whose entry it
        // is. The second entry is dated after the statement date and has to stay off.
        entries.push_back({n * 10, n, n, QStringLiteral("I"), QStringLiteral("2024-06-01"), 10.0, 0.0});
        entries.push_back(
            {n * 10 + 1, n, n + 5000, QStringLiteral("I"), QStringLiteral("2024-07-02"), 10.0, 0.0});
        if (chosen) printed.push_back(n);
    }
    w.main().insertMany(QStringLiteral("Cust_Receivables"),
                        {QStringLiteral("P_Number"), QStringLiteral("C_Number"),
                         QStringLiteral("Invoice_Number"), QStringLiteral("AR_Type"),
                         QStringLiteral("AR_Date"), QStringLiteral("Amount"), QStringLiteral("Applied")},
                        entries);
    TextStatementSelection s;
    s.salesperson = 1;
    s.statementDate = today;
    const Printed p = printText(w.main(), today, s);
    ASSERT_EQ(p.documents.size(), printed.size());
    // Comparing by index also checks that the statements come in order of customer number.
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const QStringList& page = p.documents[i].at(0);
        const QString n = QString::number(printed[i]);
        EXPECT_TRUE(page[3].endsWith(QStringLiteral("Account Number: ") + n)) << page[3].toStdString();
        // The ten places from column 19 hold the invoice number, equal here to the customer
        // number.
        EXPECT_EQ(page[15].mid(19, 10).trimmed(), n) << page[15].toStdString();
        // A blank line right after the first entry shows that the one of July was left out.
        EXPECT_EQ(page[16], QStringLiteral(" ")) << n.toStdString();
    }
}

TEST_F(StatementsTest, TextStatementsContinueAfterFortyTwoEntriesAndAgeByDaysPastDue)
{
    const QDate today(2024, 6, 30);
    customer(60, "MANY", 1, 0);
    // A page takes 42 entries, so the 43rd starts a second page.
    for (int i = 1; i <= 43; ++i)
        entry(i, "A", 1, 0, 60, "2024-06-30");
    // Days past due 1, 7, 21 and -5, and a credit.
    customer(61, "AGED", 1, 5);
    // The customer has 5 days until due, so June 24 falls due on June 29, one day before today,
    // and June 18 on June 23, 7 days before.
    entry(201, "I", 10, 0, 61, "2024-06-24");
    entry(202, "I", 20, 0, 61, "2024-06-18");
    entry(203, "I", 40, 0, 61, "2024-06-04");
    entry(204, "I", 80, 0, 61, "2024-06-30");
    entry(205, "C", -500, 0, 61, "2024-06-30");

    TextStatementSelection s;
    s.customer = 60;
    s.statementDate = today;
    Printed p = printText(w.main(), today, s);
    ASSERT_EQ(p.documents.at(0).size(), 2u);
    const QStringList& first = p.documents[0][0];
    // A page that is continued has no ageing: after its 42 entries come 2 lines, the last with the
    // continuation note. The ageing follows on the final page.
    ASSERT_EQ(first.size(), 15 + 42 + 2);
    EXPECT_EQ(first.last(), QString(61, QLatin1Char(' ')) + QStringLiteral("Continued ...    "));
    const QStringList& second = p.documents[0][1];
    EXPECT_EQ(second[6].mid(62), QStringLiteral("Page: 2"));
    EXPECT_EQ(second.size(), 15 + 1 + 40 + 4);

    s.customer = 61;
    p = printText(w.main(), today, s);
    const QStringList& page = p.documents.at(0).at(0);
    EXPECT_TRUE(page[19].contains(QStringLiteral("(500.00)")));
    EXPECT_EQ(page[19].mid(31, 12), QStringLiteral("    (500.00)"));
    EXPECT_EQ(page[18].right(5), QStringLiteral("   -5"));
    // 80 and -500 current, 10 in 1-6, 20 in 7-13, 40 in 21+.
    EXPECT_EQ(
        page.last(),
        QStringLiteral("       (420.00)      10.00       20.00        0.00       40.00       (350.00)"));
}

} // namespace
} // namespace kx::receivables
