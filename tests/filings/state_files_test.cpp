/*
 * Checks the Texas, Ohio and Massachusetts state reports and their formatting helpers by running
 * them on a small seeded database and comparing the written files with golden files. A report test
 * builds a StateWorld, adds the rows or control file its report needs, sets the dates and then
 * runs the report, either by a direct call or by clicking the window's button. Output lands in the
 * world's out/ folder, and the recorded messages tell how the run went. Runs that must refuse are
 * checked for their message and for an empty folder.
 */
#include "filings/massachusetts_files.h"
#include "filings/ohio_report.h"
#include "filings/state_file_format.h"
#include "filings/texas_report.h"
#include "filings/ui/massachusetts_window.h"
#include "filings/ui/ohio_window.h"
#include "filings/ui/texas_window.h"
#include "state_world.h"
#include "support/screenshots.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx::filings::test
{
namespace
{

const QString stateGolden = QStringLiteral(KX_FILINGS_FLA_GOLDEN);

// Builds one control file line in fixed columns: the two-digit number, the name padded to 20, a
// filler at position 23 and the unit word from position 24. leftJustified does not cut, so a name
// longer than 20 characters would push the unit out of its column.
QString setupLine(const char* number, const char* name, const char* unit)
{
    return QString::fromLatin1(number) + QString::fromLatin1(name).leftJustified(20) + QLatin1Char('x') +
           QString::fromLatin1(unit);
}

// The lower-case file name, the mixed-case unit Cartons and the blank last line are part of the
// test: the reports must still find and read this file.
void writeSetup(StateWorld& s)
{
    s.w.touch(QStringLiteral("tx_setup.txt"),
              setupLine("01", "CIGARETTES", "PACKS") + QStringLiteral("\r\n") +
                  setupLine("02", "CIGARS", "Cartons") + QStringLiteral("\r\n") +
                  setupLine("03", "SMOKELESS", "OUNCES") + QStringLiteral("\r\n\r\n"));
}

TexasRequest march(TexasReport report)
{
    TexasRequest r;
    r.startText = QStringLiteral("03/01/2024");
    r.endText = QStringLiteral("03/31/2024");
    r.report = report;
    r.detailLog = report == TexasReport::Brand;
    return r;
}

TEST(StateFileFormat, CommaRecordsAndNumbers)
{
    // Quotes inside a text are kept as they are and not doubled, and an empty value is written as
    // #NULL# without quotes.
    EXPECT_EQ(CommaRecord().text(QStringLiteral("a \"b\"")).number(-12.5).whole(120).value({}).line(),
              QStringLiteral("\"a \"b\"\",-12.5,120,#NULL#"));
    // plainNumber must not use exponent form for 1e15 and must drop binary noise: 0.1 + 0.2 is
    // held as 0.30000000000000004 and has to print as 0.3.
    struct Case {
        double value;
        const char* text;
    } cases[] = {{12.5, "12.5"},    {120, "120"}, {0, "0"},
                 {-0.25, "-0.25"},  {2.4, "2.4"}, {1e15, "1000000000000000"},
                 {0.1 + 0.2, "0.3"}};
    for (const Case& c : cases)
        EXPECT_EQ(plainNumber(c.value), QLatin1String(c.text)) << c.value;
    // A tilde follows each field, the last one too, so an empty second field leaves two tildes at
    // the end.
    EXPECT_EQ(tildeLine({QStringLiteral("a"), QString()}), QStringLiteral("a~~"));
    EXPECT_EQ(twoDecimals(0), QStringLiteral(".00"));
    EXPECT_EQ(twoDecimals(-12.5), QStringLiteral("-12.50"));
    EXPECT_EQ(texasPermit(QStringLiteral("TX 12345678")), QStringLiteral("12345678"));
    EXPECT_EQ(texasPermit(QStringLiteral("tx 12345678")), QString());
    // A category counts only when a point ends it: in MA 1.4 the 1 is taken and the 4 is not.
    const auto ma = listedCategories(QStringLiteral("MA 1.4"));
    ASSERT_TRUE(ma);
    EXPECT_TRUE((*ma)[1]);
    EXPECT_FALSE((*ma)[4]);
    // Either fault rejects the whole list: 3..5. has an empty entry between its points, and 13
    // lies above the highest category, 12. The second call overwrites fault.
    QString fault;
    EXPECT_FALSE(listedCategories(QStringLiteral("MI 3..5."), &fault));
    EXPECT_FALSE(listedCategories(QStringLiteral("MI 13."), &fault));
    EXPECT_EQ(fault, QStringLiteral("13"));
}

TEST(TexasReports, TobaccoReportByteForByte)
{
    StateWorld s;
    writeSetup(s);
    s.w.ui.answer(Answer::Ok);
    const TexasOutcome out = runTexasReport(*s.w.session, march(TexasReport::Tobacco));
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.file, s.outFolder() + QStringLiteral("20240331_12345678.csv"));
    // Latin-1 maps each byte to one character, so this still compares every byte while a mismatch
    // prints as readable text.
    EXPECT_EQ(
        QString::fromLatin1(StateWorld::bytes(out.file)).toStdString(),
        QString::fromLatin1(StateWorld::bytes(stateGolden + QStringLiteral("texas_20240331_12345678.csv")))
            .toStdString());
    EXPECT_EQ(s.w.ui.messages().back().text,
              QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + out.file);
}

TEST(TexasReports, BrandReportAndDetailLogByteForByte)
{
    StateWorld s;
    writeSetup(s);
    s.w.ui.answer(Answer::Ok);
    const TexasOutcome out = runTexasReport(*s.w.session, march(TexasReport::Brand));
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.file, s.outFolder() + QStringLiteral("20240331NPMSPM_12345678.csv"));
    EXPECT_EQ(StateWorld::bytes(out.file),
              StateWorld::bytes(stateGolden + QStringLiteral("texas_20240331NPMSPM_12345678.csv")));
    EXPECT_EQ(StateWorld::bytes(out.detailFile),
              StateWorld::bytes(stateGolden + QStringLiteral("texas_20240331NPMSPM_12345678_DETAIL.txt")));
    // Item 205 has Cig_Pack 0, so it is listed here and the run still succeeds. Its invoice is 0
    // because sale() uses that when no number is given.
    EXPECT_EQ(out.skipped, QStringList{QStringLiteral("Item 205 (Red no pack), invoice 0")});
    EXPECT_TRUE(
        s.w.ui.messages().back().text.startsWith(QStringLiteral("These cigarette lines were not counted")));
}

TEST(TexasReports, ControlFileProblemsStopTheRunAndWriteNothing)
{
    // Each case fails in one way: no file, blank lines only, a second line without a number after
    // a valid first one, a number above 12, and a 12-character line that ends before the unit
    // column. One bad line refuses the whole file.
    struct Case {
        const char* file; // nullptr: no control file
        const char* text;
    } cases[] = {
        {nullptr, "Control File Not Found\r\n\r\n"},
        {"\r\n\r\n", "The control file lists no sales category."},
        {"01CIGARETTES          xPACKS\r\nXXCIGARS              xCARTONS\r\n",
         "Line 2 of the control file does not begin with a sales category number:\n\nXXCIGARS              "
         "xCARTONS"},
        {"13OTHER               xPACKS\r\n", "Line 1 of the control file names a sales category outside 0 to "
                                             "12:\n\n13OTHER               xPACKS"},
        {"01CIGARETTES\r\n", "Line 1 of the control file has no unit word at position 24:\n\n01CIGARETTES"},
    };
    for (const Case& c : cases) {
        StateWorld s;
        if (c.file) s.w.touch(QStringLiteral("TX_SETUP.TXT"), QString::fromLatin1(c.file));
        s.w.ui.answer(Answer::Ok);
        EXPECT_FALSE(runTexasReport(*s.w.session, march(TexasReport::Tobacco)).written) << c.text;
        if (c.file) {
            EXPECT_EQ(s.w.ui.messages().back().text, QLatin1String(c.text));
        } else {
            // The missing file is named in the text, with what it holds.
            EXPECT_TRUE(s.w.ui.messages().back().text.startsWith(QLatin1String(c.text) + s.w.dataFolder() +
                                                                  QStringLiteral("TX_SETUP.TXT\r\n\r\n")));
            EXPECT_TRUE(s.w.ui.messages().back().text.contains(QStringLiteral("01CIGARETTES           PACKS")));
        }
        EXPECT_EQ(s.w.ui.messages().back().title, s.w.dataFolder() + QStringLiteral("TX_SETUP.TXT"));
        EXPECT_TRUE(QDir(s.outFolder()).isEmpty()) << c.text;
    }
}

// Option 100 of "TX" alone (a folder made with --filing-state TX) names no permit: the run says what to
// set and writes nothing.
TEST(TexasReports, ACodeWithoutAPermitStopsTheRunNamingTheOption)
{
    StateWorld s;
    writeSetup(s);
    s.setCode("TX");
    s.w.ui.answer(Answer::Ok);
    EXPECT_FALSE(runTexasReport(*s.w.session, march(TexasReport::Tobacco)).written);
    ASSERT_FALSE(s.w.ui.messages().empty());
    EXPECT_EQ(s.w.ui.messages().back().text,
              QStringLiteral("The Texas permit number is missing. Option 100 (Edit, Options, \"Set Other "
                             "Options\") holds TX, a blank and the permit number, such as TX 12345678."));
    EXPECT_EQ(s.w.ui.messages().back().title, QStringLiteral("TEXAS Tobacco Reporting"));
    EXPECT_TRUE(QDir(s.outFolder()).isEmpty());
}

TEST(TexasReports, TheWindowTakesThePermitFromTheConfiguredCode)
{
    StateWorld s;
    writeSetup(s);
    // This setting holds no number, so the permit the window shows has to come from the option 100
    // row that StateWorld wrote.
    s.w.session->settings.specialReportingCode = QStringLiteral("TX: Texas"); // the chooser's entry
    frmSpecialReportsTX w(*s.w.session);
    EXPECT_EQ(w.permitNumber, QStringLiteral("12345678"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("12345678"));
    w.Text1->setText(QStringLiteral("03/01/2024"));
    w.Text2->setText(QStringLiteral("03/31/2024"));
    // Index 1 is the brand report, whose file name carries NPMSPM; the menu entry checked next
    // adds the detail file looked for below.
    w.Combo1->setCurrentIndex(1);
    w.mnuDetail->setChecked(true);
    kx::test::saveShot(w, QStringLiteral("frmSpecialReportsTX"));
    s.w.ui.answer(Answer::Ok);
    w.Command3->click();
    EXPECT_TRUE(QFile::exists(s.outFolder() + QStringLiteral("20240331NPMSPM_12345678_DETAIL.txt")));
    EXPECT_EQ(s.w.ui.messages()[0].text, QStringLiteral("OK to proceed ?"));
    EXPECT_EQ(s.w.ui.messages()[0].title, QStringLiteral("TEXAS Tobacco Reporting"));
    w.Text2->setText(QStringLiteral("13/45/2024"));
    // The earlier messages must go first, so that index 0 belongs to the second click.
    s.w.ui.clear();
    w.Command3->click();
    EXPECT_EQ(s.w.ui.messages().at(0).text, QStringLiteral("Invalid Ending Date"));
    EXPECT_EQ(s.w.ui.messages().at(0).title, QStringLiteral("Invalid Entry"));
}

// Posts invoices for the 2024 period of the Ohio test. Customer 3001 has two, with 1000.25 + 0.5 +
// 234.25 = 1235 in sales; 3003 has a negative amount; 3004 has no customer row; 7005 is dated one
// day before the period starts.
void ohioInvoices(StateWorld& s)
{
    const auto invoice = [&](int number, const QDate& d, int customer, db::Row sales) {
        sales.set(QStringLiteral("C_Number"), customer);
        kx::test::addPostedInvoice(s.main(), number, d, sales);
    };
    invoice(7001, {2024, 2, 1}, 3001,
            {{QStringLiteral("Sales01"), 1000.25}, {QStringLiteral("Sales02"), 0.5}});
    invoice(7002, {2024, 6, 1}, 3001, {{QStringLiteral("Sales01"), 234.25}});
    invoice(7003, {2024, 7, 1}, 3003, {{QStringLiteral("Sales03"), -12.5}});
    invoice(7004, {2024, 8, 1}, 3004, {{QStringLiteral("Sales01"), 10}});
    invoice(7005, {2023, 12, 31}, 3002, {{QStringLiteral("Sales01"), 99}});
}

TEST(OhioReport, CustomerSalesFileByteForByte)
{
    StateWorld s;
    ohioInvoices(s);
    frmSpecialReportsOH w(*s.w.session);
    EXPECT_EQ(w.Label3->text(), QStringLiteral("OUTPUT PATH: ") + s.outFolder());
    w.Text1->setText(QStringLiteral("01/01/2024"));
    w.Text2->setText(QStringLiteral("12/31/2024"));
    kx::test::saveShot(w, QStringLiteral("frmSpecialReportsOH"));
    w.Command3->click();
    const QString file = s.outFolder() + QStringLiteral("20241231_OHIO.txt");
    EXPECT_EQ(StateWorld::bytes(file),
              StateWorld::bytes(stateGolden + QStringLiteral("ohio_20241231_OHIO.txt")));
    EXPECT_EQ(s.w.ui.messages().back().text, QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + file);
    // No invoice is dated 2025, so this run must say so and leave no file, not even an empty one.
    w.Text1->setText(QStringLiteral("01/01/2025"));
    w.Text2->setText(QStringLiteral("12/31/2025"));
    w.Command3->click();
    EXPECT_EQ(s.w.ui.messages().back().text, QStringLiteral("No data found in this date range"));
    EXPECT_FALSE(QFile::exists(s.outFolder() + QStringLiteral("20251231_OHIO.txt")));
}

// Sets up the 2023 sales. The code lists category 1 alone, since no point ends the 4, so item 203
// of category 2 on invoice 8002 falls outside it. Customer 3004 has a return and no customer row,
// and 8004 is dated on the last day of the period. Invoices 8002 and 8003 have sales lines but no
// posted invoice.
void massachusettsLines(StateWorld& s)
{
    s.setCode(QStringLiteral("MA 1.4"));
    s.sale(3001, 201, 2, 50, {2023, 5, 2}, "", 8001);
    s.sale(3001, 202, 1, 60.5, {2023, 5, 2}, "", 8001);
    s.sale(3001, 203, 1, 4, {2023, 6, 1}, "", 8002);
    s.sale(3004, 201, -1, 0.5, {2023, 7, 4}, "", 8003);
    s.sale(3003, 206, 3, 1234.5, {2023, 12, 31}, "", 8004);
    kx::test::addPostedInvoice(
        s.main(), 8001, {2023, 5, 2},
        {{QStringLiteral("Invoice_Total"), 161.5}, {QStringLiteral("Other_Charge"), 0.5}});
    kx::test::addPostedInvoice(s.main(), 8004, {2023, 12, 31}, {{QStringLiteral("Invoice_Total"), 3703.5}});
}

TEST(MassachusettsFiles, ThreeFilesByteForByte)
{
    StateWorld s;
    massachusettsLines(s);
    s.w.session->settings.specialReportingCode = QStringLiteral("MA: Massachusetts");
    frmSpecialReportsMA w(*s.w.session);
    EXPECT_EQ(w.Text3->text(), s.outFolder());
    EXPECT_EQ(w.Text4->text(), QStringLiteral("MA"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("01/01/%1").arg(QDate::currentDate().year() - 1));
    w.Text1->setText(QStringLiteral("01/01/2023"));
    w.Text2->setText(QStringLiteral("12/31/2023"));
    // Without its final slash the path must still lead into out/, not turn into the start of the
    // file names.
    w.Text3->setText(s.outFolder().chopped(1));
    kx::test::saveShot(w, QStringLiteral("frmSpecialReportsMA"));
    w.Command1->click();
    for (const char* suffix : {"_LineItems.txt", "_Customers.txt", "_RecordLayout.txt"})
        EXPECT_EQ(StateWorld::bytes(s.outFolder() + QStringLiteral("MA20231231") + QLatin1String(suffix)),
                  StateWorld::bytes(stateGolden + QStringLiteral("ma_MA20231231") + QLatin1String(suffix)))
            << suffix;
    EXPECT_EQ(s.w.ui.messages().back().text, QStringLiteral("Done"));
    // The label keeps the last customer handled. The sale to 3004 is from July and that to 3003
    // from December, so customers are not taken in date order.
    EXPECT_EQ(w.Label4->text(), QStringLiteral("Processing Customer: 3004"));
}

TEST(MassachusettsFiles, ACodeWithoutCategoriesOrWithABadOneWritesNothing)
{
    // A code without categories and one with an empty entry are both refused; in MA 1.. the valid
    // 1 does not save the run.
    struct Case {
        const char* code;
        const char* text;
    } cases[] = {
        {"MA", "The special reporting code \"MA\" lists no sales category, so there is nothing to report. "
               "No file was written."},
        {"MA 1..", "The special reporting code \"MA 1..\" lists \"\", which is not a sales category."}};
    for (const Case& c : cases) {
        StateWorld s;
        massachusettsLines(s);
        // This has to follow massachusettsLines, which stores MA 1.4 itself.
        s.setCode(QString::fromLatin1(c.code));
        MassachusettsRequest r{QStringLiteral("01/01/2023"), QStringLiteral("12/31/2023"), s.outFolder(),
                               QStringLiteral("MA")};
        EXPECT_FALSE(runMassachusettsFiles(*s.w.session, r).written);
        EXPECT_EQ(s.w.ui.messages().back().text, QLatin1String(c.text));
        EXPECT_TRUE(QDir(s.outFolder()).isEmpty());
    }
}

} // namespace
} // namespace kx::filings::test
