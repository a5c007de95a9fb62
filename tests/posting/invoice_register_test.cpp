/*
 * Checks how a register selection turns into either a printed report or an export file. The first
 * tests call registerReport directly and compare the report file name, selection formula and
 * formula slots it returns, with no database. The later ones run on a fixture that fills a test
 * database with a few invoices and their orders, then drive printInvoiceRegister through a session
 * whose messages and answers are scripted. Export output is compared byte for byte with stored
 * golden files, and the default report files are prepared against the same rows.
 */
#include "common/session_report.h"
#include "reportengine/report.h"
#include "posting/invoice_register.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kx::posting
{
namespace
{

// Sets only the date text and the type, so each test adds just the fields it is about. The date
// stays text because registerReport parses it: "1/5/2003" has to come out as Date (2003,1,5).
RegisterSelection cutoff(const char* date, int type)
{
    RegisterSelection s;
    s.tempStr = QString::fromLatin1(date);
    s.register_type = type;
    return s;
}

TEST(InvoiceRegister, TheSelectionChoosesTheReportFileAndItsFormula)
{
    // One row of the table: the inputs to registerReport and the two strings it must give back.
    // The text in proves is only the trace label that identifies a failing row.
    struct Case {
        const char* proves;
        RegisterSelection selection;
        const char* pricingOption;
        const char* file;
        const char* formula;
    };
    // Type 1 on its own gives a "<=" date test, as the first row shows. Setting
    // register_from_updated turns it into "=" and adds _UPDT to the file name, although
    // register_usedate is not set.
    RegisterSelection updated = cutoff("1/5/2003", 1);
    updated.register_from_updated = true;
    RegisterSelection oneDate = cutoff("1/5/2003", 2);
    oneDate.register_usedate = true;
    // Combines both flags to show that the _UPDT suffix goes before the extension of a custom name
    // too: MYREG.rpt becomes MYREG_UPDT.rpt.
    RegisterSelection custom = cutoff("1/5/2003", 1);
    custom.customRegister = true;
    custom.register_from_updated = true;
    // For the POS totals the type decides the date test: 11 matches the one date with "=", 10
    // takes everything up to it with "<=". register_select picks the kind of total, and a user or
    // lane number adds an AND clause.
    RegisterSelection userRegister = cutoff("1/5/2003", 11);
    userRegister.register_select = 1;
    userRegister.register_userselect = 12;
    RegisterSelection laneRegister = cutoff("1/5/2003", 10);
    laneRegister.register_select = 2;
    laneRegister.register_laneselect = 4;
    // No user or lane is chosen here, so the formula holds just the POS_House test and the date.
    // The cash selection below does choose a lane, which shows that the lane clause is appended to
    // these formulas as well.
    RegisterSelection receivables = cutoff("1/5/2003", 10);
    receivables.register_select = 3;
    RegisterSelection cash = cutoff("1/5/2003", 11);
    cash.register_select = 4;
    cash.register_laneselect = 2;
    const Case cases[] = {
        {"by invoice number, all dates", cutoff("1/5/2003", 1), "", "i_regist1.rpt",
         "{Invoices.Invoice_Date} <= Date (2003,1,5)"},
        {"from updated invoices", updated, "", "i_regist1_UPDT.rpt",
         "{Invoices.Invoice_Date} = Date (2003,1,5)"},
        {"by salesperson", cutoff("1/5/2003", 0), "", "i_regist.rpt",
         "{Invoices.Invoice_Date} <= Date (2003,1,5)"},
        {"by order number, one date", oneDate, "", "i_regist2.rpt",
         "{Invoices.Invoice_Date} = Date (2003,1,5)"},
        {"pricing option ny in lower case", cutoff("1/5/2003", 1), "nyc", "i_registny1.rpt",
         "{Invoices.Invoice_Date} <= Date (2003,1,5)"},
        {"NY by salesperson", cutoff("1/5/2003", 0), "NY", "i_registny.rpt",
         "{Invoices.Invoice_Date} <= Date (2003,1,5)"},
        {"a lone N is not NY", cutoff("1/5/2003", 1), "N", "i_regist1.rpt",
         "{Invoices.Invoice_Date} <= Date (2003,1,5)"},
        {"custom from updated", custom, "", "MYREG_UPDT.rpt", "{Invoices.Invoice_Date} = Date (2003,1,5)"},
        {"POS user totals, one user", userRegister, "", "i_regist_POS.rpt",
         "{Invoices.Invoice_Date} = Date (2003,1,5) AND {Order_Header.OrderCheckedBy_ID} =12"},
        {"POS lane totals, all dates", laneRegister, "", "i_regist_POSlane.rpt",
         "{Invoices.Invoice_Date} <= Date (2003,1,5) AND {Order_Header.Workstation_ID} =4"},
        {"A/R only", receivables, "", "i_regist_POS.rpt",
         "{Order_Header.POS_House}<>0 And {Invoices.Invoice_Date} <= Date (2003,1,5)"},
        {"cash only, one lane", cash, "", "i_regist_POS.rpt",
         "{Order_Header.POS_House}=0 And {Invoices.Invoice_Date} = Date (2003,1,5) AND "
         "{Order_Header.Workstation_ID} =2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // The custom name is passed for every row, so the rows that expect i_regist files also
        // prove that it is ignored unless customRegister is set.
        const auto r = registerReport(c.selection, QStringLiteral("MYREG.rpt"),
                                      QString::fromLatin1(c.pricingOption), {});
        // The result is dereferenced below, so a selection that yields no report has to stop the
        // test here.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->reportFile, QString::fromLatin1(c.file));
        EXPECT_EQ(r->selectionFormula, QString::fromLatin1(c.formula));
    }
}

TEST(InvoiceRegister, FormulaSlotsCarryCategoriesOrTheSelection)
{
    // The numbers have gaps and one name has an apostrophe on purpose. Slots are numbered by
    // position while the formula name uses the category number padded to two digits, so category 3
    // lands in slot 1 as cat03. The apostrophe is dropped from Men's because the value itself is
    // quoted with apostrophes.
    const std::vector<RegisterCategory> categories{
        {1, QStringLiteral("Cigarettes")}, {3, QStringLiteral("Men's")}, {12, QStringLiteral("Other")}};
    const auto standard = registerReport(cutoff("1/5/2003", 1), {}, {}, categories);
    ASSERT_TRUE(standard);
    using Slot = std::pair<int, QString>;
    EXPECT_EQ(standard->formulas, (std::vector<Slot>{{0, QStringLiteral("cat01='Cigarettes'")},
                                                     {1, QStringLiteral("cat03='Mens'")},
                                                     {2, QStringLiteral("cat12='Other'")}}));
    RegisterSelection receivables = cutoff("1/5/2003", 11);
    receivables.register_select = 3;
    receivables.register_userselect = 7;
    const auto pos = registerReport(receivables, {}, {}, categories);
    ASSERT_TRUE(pos);
    // A POS register gets two text formulas in place of the categories. The comparison is ordered,
    // so slot 12 must come before slot 0. User 7 is printed as a number, the unset lane as ALL,
    // and the date is padded to 01/05/2003.
    EXPECT_EQ(pos->formulas,
              (std::vector<Slot>{
                  {12, QStringLiteral("selectionText='USER: 7  LANE: ALL  INVOICE DATE: 01/05/2003'")},
                  {0, QStringLiteral("displayText='ACCOUNTS RECEIVABLE'")}}));
    RegisterSelection exporting = cutoff("1/5/2003", 10);
    exporting.register_select = 5;
    // Selection 5 is the export, which has no report file, so there is nothing to return.
    EXPECT_FALSE(registerReport(exporting, {}, {}, categories));
    EXPECT_FALSE(registerReport(cutoff("", 1), {}, {}, categories));
}

// Members are built in declaration order, so w must stay above folder, which calls w.root(). The
// trailing slash matters as well, because the tests append file names directly to folder.
struct RegisterWorld : ::testing::Test {
    test::TestWorld w;
    QString folder = w.root() + QStringLiteral("register/");

    RegisterWorld()
    {
        QDir().mkpath(folder);
        w.session->settings.invoiceRegisterPath = folder;
        test::addCustomer(w.main(), 100, QStringLiteral("CORNER MARKET"));
        test::addCustomer(w.main(), 200, QStringLiteral("CAFÉ JOE'S"));
        // 12.50 wholly on account; -3.00 with no counter tender; 100.00 in cash and check the day before.
        invoice(5001, 100, QDate(2003, 1, 5), 12.5, {{QStringLiteral("POS_House"), 12.5}}, 2, 7);
        invoice(5002, 200, QDate(2003, 1, 5), -3, {}, 0, 0);
        invoice(5003, 100, QDate(2003, 1, 4), 100,
                {{QStringLiteral("POS_Cash"), 60}, {QStringLiteral("POS_Check"), 40}}, 1, 3);
    }
    // Adds an invoice and the order it came from, linked both ways: invoice 5001 belongs to order
    // 1001. The tenders, lane and user are stored on the order, not the invoice, so the register
    // has to join the two. Each tender field starts at zero and the caller names just the ones
    // that were paid.
    void invoice(int number, int customer, const QDate& date, double total, const db::Row& tenders, int lane,
                 int user)
    {
        w.main().insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), number},
                                                     {QStringLiteral("Invoice_Order_Number"), number - 4000},
                                                     {QStringLiteral("C_Number"), customer},
                                                     {QStringLiteral("Invoice_Date"), date},
                                                     {QStringLiteral("Invoice_Total"), total}});
        test::addOrder(w.main(), number - 4000, customer,
                       test::withFields({{QStringLiteral("Invoice_Number"), number},
                                         {QStringLiteral("Workstation_ID"), lane},
                                         {QStringLiteral("OrderCheckedBy_ID"), user},
                                         {QStringLiteral("POS_Cash"), 0},
                                         {QStringLiteral("POS_Check"), 0},
                                         {QStringLiteral("POS_Credit"), 0},
                                         {QStringLiteral("POS_Other"), 0},
                                         {QStringLiteral("POS_House"), 0}},
                                        tenders));
    }
};

TEST_F(RegisterWorld, TheExportWritesTheGoldenFiles)
{
    // Both spellings of 5 January must give the same 20030105 stamp, and type 10 adds ALLDATES to
    // the name. No invoice is dated 6 January, so the last case shows that a file is still written
    // when nothing matches.
    const struct {
        const char* date;
        int type;
        const char* file;
    } cases[] = {{"1/5/2003", 11, "InvoiceRegister_20030105.TXT"},
                 {"01/05/2003", 10, "InvoiceRegister_20030105ALLDATES.TXT"},
                 {"1/6/2003", 11, "InvoiceRegister_20030106.TXT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RegisterSelection s = cutoff(c.date, c.type);
        s.register_select = 5;
        // Clearing drops the messages of the previous case, so the count of two below holds for
        // each pass. The answer has to be queued before the call, which asks its question while it
        // runs.
        w.ui.clear();
        w.ui.answer(Answer::Yes);
        report::ReportControl control = common::reportControl(*w.session);
        printInvoiceRegister(*w.session, control, s, {});
        const QString path = folder + QString::fromLatin1(c.file);
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(test::fileBytes(path),
                  test::fileBytes(QStringLiteral(KX_POSTING_GOLDEN) + QString::fromLatin1(c.file)));
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Create Invoice Register Export File ?"));
        EXPECT_EQ(shown[0].title, QStringLiteral("Export"));
        EXPECT_EQ(shown[1].text, QStringLiteral("Created Invoice Register File: ") + path);
        EXPECT_EQ(shown[1].title, QStringLiteral("Invoice Register"));
    }
}

TEST_F(RegisterWorld, TheExportOfOneUserAndLaneAndAnswerNo)
{
    RegisterSelection s = cutoff("1/5/2003", 10);
    s.register_select = 5;
    s.register_userselect = 7;
    s.register_laneselect = 2;
    // Type 10 lets in all three invoices by date, so only the user and lane filters can cut the
    // list to one. 5001 was taken by user 7 on lane 2; 5002 has zeros and 5003 has user 3 on lane
    // 1.
    const auto invoices = registerExportInvoices(w.main(), s, QDate(2003, 1, 5));
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].invoice, 5001);
    // The total of 12.50 is fully covered by 12.50 in POS_House, which leaves a delivery amount of
    // zero.
    EXPECT_EQ(invoices[0].delivery(), Currency());
    w.ui.answer(Answer::No);
    report::ReportControl control = common::reportControl(*w.session);
    printInvoiceRegister(*w.session, control, s, {});
    // The same selection has just been shown to match an invoice, so the empty folder is due to
    // the answer and not to a lack of rows.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(RegisterWorld, EveryDefaultRegisterReadsItsInvoices)
{
    for (const QString& file : registerReportFiles()) {
        SCOPED_TRACE(file.toStdString());
        report::ReportControl control = common::reportControl(*w.session);
        control.setReportFileName(w.dataFolder() + file);
        // The cutoff admits all three fixture invoices, the latest being dated 5 January. A
        // category slot and the POS text slot are both set for every file, whichever layout it
        // has.
        control.setSelectionFormula(QStringLiteral("{Invoices.Invoice_Date} <= Date (2003,1,5)"));
        control.setFormula(0, QStringLiteral("cat01='Cigarettes'"));
        control.setFormula(12, QStringLiteral("selectionText='USER: ALL'"));
        const auto doc = control.prepare();
        // The updated registers read the posted invoices, which these are not yet.
        EXPECT_EQ(doc->rowCount(), file.contains(QLatin1String("_UPDT")) ? 0 : 3);
    }
}

TEST_F(RegisterWorld, AMissingRegisterIsAReportError)
{
    RegisterSelection s = cutoff("1/5/2003", 1);
    s.customRegister = true;
    // With customRegister set, printInvoiceRegister takes the report name from the session
    // settings, so this points it at a file that does not exist.
    w.session->settings.invoiceRegisterReport = QStringLiteral("NOSUCH.rpt");
    report::ReportControl control = common::reportControl(*w.session);
    printInvoiceRegister(*w.session, control, s, {});
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Error: 20507 occurred during printing."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Report Error"));
    // The control must come back cleared even after the failure, or the formulas of this register
    // would still be set when the caller used it for another report.
    EXPECT_TRUE(control.selectionFormula().isEmpty());
    EXPECT_TRUE(control.formula(0).isEmpty());
}

} // namespace
} // namespace kx::posting
