/*
 * Drives the other tax export from rows in a test database to the message shown and the bytes of
 * the text file. The first test reads the PACT criteria on their own. The rest start from an
 * ExportWorld, whose items, customers, sales and criteria are in place before anything runs, then
 * either hand a request to createExcelFile or click through the report window. Each test that
 * needs different data changes rows after the world is built and before it runs the export.
 * Results are read from the last message box, a thrown Error and the output path.
 */
#include "filings/pact/other_tax_export.h"
#include "filings/pact/other_tax_pact.h"
#include "filings/ui/frmOtherTaxReports.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

using filings::PactState;

// Adds one criteria row. The family number ties it to a state: the tests read family 5 as
// Tennessee and family 8 as South Carolina. Value holds entries that each end with a period.
// Description, with its leading number, is also the key that the UPDATE statements below match, so
// both spellings must stay the same.
void element(db::Database& db, int family, const char* description, const char* value)
{
    db.insert(QStringLiteral("Distributor_Other"),
              {{QStringLiteral("ID"), family},
               {QStringLiteral("Description"), QString::fromLatin1(description)},
               {QStringLiteral("Value"), QString::fromLatin1(value)}});
}

// Keyed by tax code. The criteria text prints these texts for reporting codes, while exception
// codes appear as bare numbers: code 7 has a text here, yet shows as "Tax Code=7".
const std::map<long, QString> kStateTexts{{5, QStringLiteral("05: Tennessee")},
                                          {7, QStringLiteral("07: Indiana")},
                                          {47, QStringLiteral("47: South Carolina")}};

// Feeds the parser deliberately uneven entries, then compares both the parsed fields and the full
// criteria text, line ends included.
TEST(NyPact, CriteriaOfTennesseeAndSouthCarolina)
{
    test::TestWorld w;
    auto& db = w.main();
    // The result is 5 and 7: the leading space does no harm, "x" is passed over, and 9, which has
    // no closing period, is not in the list.
    element(db, 5, "03. Tax PD - Tax CD Exceptions", " 5.x.7.9");
    // The empty entry between the two periods is kept in the parsed list, giving "A", "" and "B",
    // but gets no line in the criteria text.
    element(db, 5, "04. Tax PD - C.O.T. Exceptions", "A..B.");
    // Keys match in either case, so "pc=120" counts. "PC=" without a number and the unknown key
    // "XX" are ignored without a refusal.
    element(db, 5, "05. RYO Identifier", "SC=3.pc=120.PC=.XX=5.");
    // The space before the second entry keeps it from being recognised, so class 10 is set and
    // class 20 is not.
    element(db, 5, "06. SMOKELESS Identifier", "PC=10. PC=20.");
    element(db, 5, "07. TAX CODES to Report", "5.47.");
    element(db, 8, "05. RYO Identifier", "SC=0.");
    // The leading zero makes no difference: "05." is code 5 and prints as "05: Tennessee".
    element(db, 8, "07. TAX CODES to Report", "05.");
    element(db, 8, "08. CHEW Identifier", "OT=4.");

    const auto tn = filings::loadPactSelections(db, PactState::Tennessee, kStateTexts);
    ASSERT_TRUE(tn.refusal.isEmpty()) << tn.refusal.toStdString();
    EXPECT_EQ(tn.reportingTaxCodes, (std::vector<int>{5, 47}));
    EXPECT_EQ(tn.exceptionTaxCodes, (std::vector<long>{5, 7}));
    EXPECT_EQ(tn.exceptionClassesOfTrade, (std::vector<QString>{"A", "", "B"}));
    EXPECT_TRUE(tn.smokeless.priceClasses[10]);
    EXPECT_FALSE(tn.smokeless.priceClasses[20]);
    EXPECT_EQ(tn.criteriaText,
              QStringLiteral("REPORTING TAX CODES:\r\n05: Tennessee\r\n47: South Carolina\r\n"
                             "\r\n\r\nREPORT AS RYO ITEMS:\r\nSales Category=3\r\nPrice Class=120\r\n"
                             "\r\n\r\nREPORT AS SMOKELESS ITEMS:\r\nPrice Class=10\r\n"
                             "\r\nTAX PAID EXCEPTIONS (No Tax Collected):\r\nTax Code=5\r\nTax Code=7\r\n"
                             "Class Of Trade=A\r\nClass Of Trade=B\r\n"));
    // One match is enough, by code or by class of trade. " B " matches once trimmed, but a null
    // class matches nothing, although the parsed list holds an empty entry.
    EXPECT_TRUE(tn.taxPaidException(7, QString()));
    EXPECT_TRUE(tn.taxPaidException(0, QStringLiteral(" B ")));
    EXPECT_FALSE(tn.taxPaidException(0, QString()));

    // Family 8 has no smokeless row, which prints as "... No Selections". The chew section appears
    // in this state's text and not in Tennessee's.
    const auto sc = filings::loadPactSelections(db, PactState::SouthCarolina, kStateTexts);
    EXPECT_EQ(sc.criteriaText, QStringLiteral("REPORTING TAX CODES:\r\n05: Tennessee\r\n"
                                              "\r\n\r\nREPORT AS RYO ITEMS:\r\n"
                                              "\r\n\r\nREPORT AS SMOKELESS ITEMS:\r\n... No Selections\r\n"
                                              "\r\n\r\nREPORT AS CHEW ITEMS:\r\nOTP Levek=4\r\n"
                                              "\r\nTAX PAID EXCEPTIONS (No Tax Collected):\r\n"));
    EXPECT_FALSE(sc.ryo.none); // SC=0. counts, though no line shows it
    EXPECT_TRUE(sc.ryo.categories[0]);

    // An entry with a known key but a number out of range is refused, unlike the unknown keys
    // above. 999 is the highest price class, so 1000 is one too many.
    db.execute(QStringLiteral("UPDATE Distributor_Other SET Value = 'PC=1000.' WHERE ID = 8 AND "
                              "Description = '05. RYO Identifier'"));
    EXPECT_EQ(filings::loadPactSelections(db, PactState::SouthCarolina, kStateTexts).refusal,
              QStringLiteral("Element 05. RYO Identifier: the entry \"PC=1000\" is outside 0 to 999."));
    // Reporting codes are read more strictly than exception codes: "1x" stops the load here, while
    // "x" in the exception list was passed over.
    db.execute(QStringLiteral("UPDATE Distributor_Other SET Value = '5.1x.' WHERE ID = 5 AND "
                              "Description = '07. TAX CODES to Report'"));
    EXPECT_EQ(
        filings::loadPactSelections(db, PactState::Tennessee, kStateTexts).refusal,
        QStringLiteral("Element 07. TAX CODES to Report: the entry \"1x\" is not a tax code from 0 to 99."));
}

// A January of cigarettes, roll-your-own, smokeless and cigars for the four formats.
struct ExportWorld {
    // Must stay above out, whose initialiser calls w.root(); members are initialised in
    // declaration order.
    test::TestWorld w;
    QString out = w.root() + QStringLiteral("export.txt");

    ExportWorld()
    {
        auto& db = w.main();
        // Sticks is a QVariant so that items other than cigarettes can store NULL.
        const auto item = [&](int n, int category, int priceClass, int otp, double pack, double ounces,
                              QVariant sticks, const char* brand, const char* description) {
            test::addItem(db, n, QString::fromLatin1(description),
                          {{QStringLiteral("Sales_Category"), category},
                           {QStringLiteral("Price_Class"), priceClass},
                           {QStringLiteral("I_Field02"), otp},
                           {QStringLiteral("Pack"), pack},
                           {QStringLiteral("UnitOunces"), ounces},
                           {QStringLiteral("Cig_Sticks"), sticks},
                           {QStringLiteral("Brand_Family"), QString::fromLatin1(brand)}});
        };
        // The items are chosen to meet the criteria set at the end of this constructor: 12 is
        // roll-your-own through sales category 3, 13 is smokeless through price class 10, and 14
        // is chew through other-tobacco type 4, a rule that only family 8 has. Item 11 is the
        // cigarette item, with 200 sticks in a sale unit.
        item(11, 1, 1, 0, 10, 0, 200, "MARLBORO", "MARLBORO KS");
        item(12, 3, 2, 0, 5, 1.2, QVariant(), "TOP", "TOP RYO");
        // The blank brand and the trailing space in the description are there to pass through the
        // export into the expected files.
        item(13, 4, 10, 0, 1, 0.3333, QVariant(), " ", "SKOAL WINTERGREEN ");
        item(14, 6, 30, 4, 1, 0.5, QVariant(), "SWISHER", "SWISHER SWEETS");
        // Tax code 5 is in the Tennessee exception list set below. The tax number has spaces on
        // both sides.
        test::addCustomer(db, 201, QStringLiteral("CORNER STORE"),
                          {{QStringLiteral("C_Address"), QStringLiteral("12 OAK ST")},
                           {QStringLiteral("C_City"), QStringLiteral("NASHVILLE")},
                           {QStringLiteral("C_State"), QStringLiteral("TN")},
                           {QStringLiteral("C_Zip"), QStringLiteral("37201")},
                           {QStringLiteral("C_Phone"), QStringLiteral("615-555-0101")},
                           {QStringLiteral("C_SalesTaxNumber"), QStringLiteral(" TN-201 ")},
                           {QStringLiteral("C_SalesTaxCode"), 5}});
        // Has no phone or sales tax number, and neither its code 9 nor its class of trade C is in
        // an exception list. Customer 203, used by invoice 1003, is left out on purpose, so a test
        // that needs that customer adds it.
        test::addCustomer(db, 202, QStringLiteral("MAIN ST MART"),
                          {{QStringLiteral("C_Address"), QStringLiteral("400 MAIN ST")},
                           {QStringLiteral("C_City"), QStringLiteral("MEMPHIS")},
                           {QStringLiteral("C_State"), QStringLiteral("TN")},
                           {QStringLiteral("C_Zip"), QStringLiteral("38103")},
                           {QStringLiteral("C_SalesTaxCode"), 9},
                           {QStringLiteral("C_ClassOfTrade"), QStringLiteral("C")}});
        // invoice, day, customer, item, quantity, price, delivery code, level, state code
        const struct {
            // Field order must match the rows. Invoice 1007 holds a return, with quantity -1,
            // beside a sale, and invoice 1005 holds two identical lines that must both count.
            int invoice, day, customer, item;
            double quantity, price;
            const char* delivery;
            int level, state;
        } lines[] = {
            {1001, 5, 201, 11, 2, 50, "", 6, 5},     {1001, 5, 201, 12, 2, 10, "", 1, 5},
            {1001, 5, 201, 12, 2, 2, "U", 1, 5},     {1002, 6, 202, 13, 1, 3.25, "", 2, 5},
            {1007, 6, 202, 11, -1, 50, "", 6, 5},    {1007, 6, 202, 11, 2, 5, "U", 6, 5},
            {1003, 7, 203, 14, 4, 1.25, "", 3, 5},   {1004, 8, 202, 12, 1, 10, "", 1, 9},
            {1005, 9, 201, 14, 1, 0.125, "", 4, 9},  {1005, 9, 201, 14, 1, 0.125, "", 4, 9},
            {1006, 10, 202, 14, 1, 0.125, "", 4, 9}, {1008, 3, 201, 11, 5, 50, "", 6, 5}, // before the range
        };
        // Tax_Info packs the level in the first digit and the state code in the next two: level 6
        // in state 5 gives 605000010.
        for (const auto& l : lines)
            test::addTrackedSale(
                db, l.item, l.quantity, QDate(2009, 1, l.day),
                {{QStringLiteral("Invoice_Number"), l.invoice},
                 {QStringLiteral("C_Number"), l.customer},
                 {QStringLiteral("Price"), l.price},
                 {QStringLiteral("Delivery_Code"), QString::fromLatin1(l.delivery)},
                 {QStringLiteral("Sales_Cat"), l.level == 6 ? 1 : 3},
                 {QStringLiteral("OTP_State_Code"), l.state},
                 {QStringLiteral("Tax_Info"), l.level * 100000000 + l.state * 1000000 + 10}});
        // Both states get their criteria, since the formats differ in which family they read.
        element(db, 5, "03. Tax PD - Tax CD Exceptions", "5.");
        element(db, 5, "05. RYO Identifier", "SC=3.");
        element(db, 5, "06. SMOKELESS Identifier", "PC=10.");
        element(db, 5, "07. TAX CODES to Report", "5.47.");
        element(db, 8, "05. RYO Identifier", "SC=3.");
        element(db, 8, "06. SMOKELESS Identifier", "PC=10.");
        element(db, 8, "07. TAX CODES to Report", "5.");
        element(db, 8, "08. CHEW Identifier", "OT=4.");
    }
    // The default levels leave out 6, the cigarettes, which format 02 refuses. The dates start on
    // January 5, so the sale of January 3 on invoice 1008 falls outside.
    filings::OtherTaxExportRequest request(const char* format, std::vector<long> levels = {1, 2, 3, 4, 5})
    {
        filings::OtherTaxExportRequest r;
        r.format = QString::fromLatin1(format);
        r.levels = std::move(levels);
        r.fromText = QStringLiteral("01/05/2009");
        r.toText = QStringLiteral("01/31/2009");
        r.stateTaxCodeText = kStateTexts;
        return r;
    }
    // The callback stands in for the file dialog and hands back the fixed path, so no test waits
    // for a user.
    filings::OtherTaxExportOutcome run(const filings::OtherTaxExportRequest& r)
    {
        return filings::createExcelFile(*w.session, r, w.ui, [this] { return std::optional<QString>(out); });
    }
};

TEST(NyOtherTaxExport, FourFormatsByteForByte)
{
    for (const char* format : {"02", "03", "04", "05"}) {
        // A new world for each format keeps one run's file and messages from being taken for the
        // next one's.
        ExportWorld e;
        // Format 02 names the customer of every invoice; the PACT formats write "N/A" for one that is gone.
        if (QLatin1String(format) == QLatin1String("02"))
            test::addCustomer(e.w.main(), 203, QStringLiteral("HIGHWAY STOP"));
        const auto outcome = e.run(e.request(format));
        EXPECT_TRUE(outcome.written) << format;
        // The expected files are compared as bytes, so line ends, padding and field widths all
        // count. Format 04 is held to the same file as the window test at the end, though the
        // request here passes levels 1 to 5.
        EXPECT_EQ(
            test::fileBytes(e.out),
            test::fileBytes(
                QStringLiteral(KX_FILINGS_NY_GOLDEN "otp_export_%1.txt").arg(QString::fromLatin1(format))))
            << format;
        const auto& last = e.w.ui.messages().back();
        EXPECT_EQ(last.title, QStringLiteral("Export Data"));
        // Level 1 is 2 x 10 + 2 x 2 + 1 x 10 = 34.00, so "U" lines and the state 9 sale are
        // included. Level 4 is 3 x 0.125 = 0.375, shown as .38; rounding each line first would
        // give .39 or .36. The eight lines in range at these levels belong to six invoices, which
        // matches the record count.
        if (QLatin1String(format) == QLatin1String("02"))
            EXPECT_EQ(last.text,
                      QStringLiteral("Total records written: 6\r\n\r\nTotal 01: $34.00\r\nTotal 02: $3.25\r\n"
                                     "Total 03: $5.00\r\nTotal 04: $.38\r\nTotal 05: $.00\r\n"));
        else
            EXPECT_EQ(last.text, QStringLiteral("Total records written: %1\r\n\r\n").arg(outcome.lines));
    }
}

// The steps share one world and build on each other's updates, so their order matters. Each one
// removes the cause of the refusal before it, to reach the next check.
TEST(NyOtherTaxExport, RefusalsAndEmptyEnds)
{
    ExportWorld e;
    const auto last = [&] {
        return e.w.ui.messages().back().title + QStringLiteral(" | ") + e.w.ui.messages().back().text;
    };
    bool asked = false;
    // Records whether a file name was requested. All refusals up to the check on asked must come
    // before that request.
    const auto ask = [&] {
        asked = true;
        return std::optional<QString>(e.out);
    };
    auto& db = e.w.main();

    // One level above 5 is enough to refuse the whole request, even beside a valid one.
    filings::createExcelFile(*e.w.session, e.request("02", {2, 6}), e.w.ui, ask);
    EXPECT_EQ(last(), QStringLiteral("Other Tax Reports | Format 02 reports levels 1 to 5 only."));
    filings::createExcelFile(*e.w.session, e.request("02", {}), e.w.ui, ask);
    EXPECT_EQ(last(), QStringLiteral("Other Tax Reports | Please select 'Other Tax Level (s)'"));
    // Empties all Tennessee elements at once, so the missing tax codes are reported before the
    // missing definitions.
    db.execute(QStringLiteral("UPDATE Distributor_Other SET Value = '' WHERE ID = 5"));
    filings::createExcelFile(*e.w.session, e.request("03"), e.w.ui, ask);
    EXPECT_EQ(last(), QStringLiteral("TN PACT ACT | No 'TAX CODES to Report' are set."));
    // The criteria are shown before the refusal.
    EXPECT_EQ(e.w.ui.messages()[e.w.ui.messages().size() - 2].title,
              QStringLiteral("TOBACCO SELECTION CRITERIA"));
    // Restores the tax codes alone, which lets the run get as far as the check on the RYO and
    // smokeless definitions.
    db.execute(QStringLiteral("UPDATE Distributor_Other SET Value = '5.' WHERE ID = 5 AND "
                              "Description = '07. TAX CODES to Report'"));
    filings::createExcelFile(*e.w.session, e.request("03"), e.w.ui, ask);
    EXPECT_EQ(last(), QStringLiteral("TN PACT ACT | No RYO/SMOKELESS Definitions Were Found"));
    EXPECT_EQ(e.w.ui.messages()[e.w.ui.messages().size() - 2].title,
              QStringLiteral("TOBACCO SELECTION CRITERIA"));
    EXPECT_FALSE(asked);

    // An empty optional means that the user closed the file dialog without choosing.
    filings::createExcelFile(*e.w.session, e.request("02"), e.w.ui, [] { return std::optional<QString>(); });
    EXPECT_EQ(last(), QStringLiteral("Other Tax Reports | File create/save process was cancelled."));
    // February has no sales. The chosen file then has no content, and the message differs from the
    // one with a count of zero.
    auto empty = e.request("02");
    empty.fromText = QStringLiteral("02/01/2009");
    empty.toText = QStringLiteral("02/28/2009");
    e.run(empty);
    EXPECT_EQ(last(), QStringLiteral("Export Data | No Records To Export"));
    EXPECT_EQ(test::fileBytes(e.out), QByteArray());
    e.run(e.request("06"));
    EXPECT_EQ(e.w.ui.messages().back().text, QStringLiteral("Other Format"));

    // A price class that puts its items above level 5 stops format 02, and no file is left.
    QFile::remove(e.out);
    // Price class 30 belongs to item 14. The request carries its own price class table, which
    // request() leaves unset, so the level is set there as well as in the database row.
    db.execute(QStringLiteral("UPDATE Price_Classes SET formula_retail = 'OTP=7' WHERE Price_Class = 30"));
    auto r = e.request("02");
    r.priceClassOtpLevel[30] = 7;
    EXPECT_THROW(e.run(r), Error);
    EXPECT_FALSE(QFile::exists(e.out));
}

// What a state return cannot carry stops the export, naming the item or the customer, and no file
// is written.
TEST(NyOtherTaxExport, DataModelLimitsStopTheExportAndWriteNoFile)
{
    // Each row is a format, one statement that breaks the data, and the start of the expected
    // error. The limits sit just past the allowed range: category 13 of 12, price class 1000 of
    // 999, type 101 of 100.
    const struct {
        const char* format;
        const char* change;
        const char* names;
    } cases[] = {
        {"03", "UPDATE Inventory SET Price_Class = NULL WHERE Item_Number = 12",
         "Item 12 has no price class."},
        {"05", "UPDATE Inventory SET Price_Class = NULL WHERE Item_Number = 14",
         "Item 14 has no price class."},
        {"05", "UPDATE Inventory SET I_Field02 = NULL WHERE Item_Number = 14",
         "Item 14 has no other-tobacco type."},
        {"03", "UPDATE Inventory SET Sales_Category = 13 WHERE Item_Number = 13",
         "Item 13 has sales category 13, outside 0 to 12."},
        {"05", "UPDATE Inventory SET Price_Class = 1000 WHERE Item_Number = 14",
         "Item 14 has price class 1000, outside 0 to 999."},
        {"05", "UPDATE Inventory SET I_Field02 = 101 WHERE Item_Number = 14",
         "Item 14 has other-tobacco type 101, outside 0 to 100."},
        {"04", "UPDATE Inventory SET Cig_Sticks = NULL WHERE Item_Number = 11",
         "Item 11 is a cigarette item without sticks in a sale unit (Cig_Sticks)."},
        {"02", "UPDATE Inventory SET Price_Class = NULL WHERE Item_Number = 13",
         "Item 13 has no price class."},
        {"02", "UPDATE Inventory SET Price_Class = 1200 WHERE Item_Number = 13",
         "Item 13 has price class 1200, outside 0 to 999."},
        {"02", "DELETE FROM Customer WHERE C_Number = 202", "Invoice 1002: customer 202 no longer exists."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + ": " + c.change);
        ExportWorld e;
        // Without this customer, format 02 could stop on invoice 1003 instead of on the fault
        // under test.
        test::addCustomer(e.w.main(), 203, QStringLiteral("HIGHWAY STOP"));
        e.w.main().execute(QString::fromLatin1(c.change));
        try {
            e.run(e.request(c.format));
            ADD_FAILURE() << "exported";
        } catch (const Error& err) {
            // Only the start is compared, so the description may go on with further advice.
            EXPECT_TRUE(err.description().startsWith(QString::fromLatin1(c.names)))
                << err.description().toStdString();
        }
        EXPECT_FALSE(QFile::exists(e.out));
    }
    // The window tells it in its print failure box.
    ExportWorld e;
    // The same fault as in the table above, now met through the window, which turns the thrown
    // Error into a message box.
    e.w.main().execute(QStringLiteral("UPDATE Inventory SET Cig_Sticks = NULL WHERE Item_Number = 11"));
    e.w.main().insert(QStringLiteral("OtherTaxes_Reports"),
                      {{QStringLiteral("OT_ReportDescription"), QStringLiteral("SC PACT ACT CIG File")},
                       {QStringLiteral("OT_ReportName"), QStringLiteral("SCPACT04.XLS")}});
    filings::frmOtherTaxReports window(*e.w.session);
    window.chooseExportFileWith([&] { return std::optional<QString>(e.out); });
    window.Combo3->setCurrentIndex(window.Combo3->findText(QStringLiteral("SC PACT ACT CIG File")));
    // Changing the index from code does not emit activated in Qt, so the signal is sent by hand to
    // run the window's reaction to a choice.
    emit window.Combo3->activated(window.Combo3->currentIndex());
    window.Text1->setText(QStringLiteral("01/05/2009"));
    window.Text2->setText(QStringLiteral("01/31/2009"));
    // Queued before the click, because the window asks whether to create the file while the click
    // is being handled.
    e.w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(e.w.ui.messages().back().title, QStringLiteral("Print Error: 94"));
    EXPECT_EQ(
        e.w.ui.messages().back().text,
        QStringLiteral("An error occurred during printing\r\n\r\nItem 11 is a cigarette item without sticks "
                       "in a sale unit (Cig_Sticks)."));
    EXPECT_FALSE(QFile::exists(e.out));
}

// Lines selected of which none is written: the count says so; no line selected at all is another message.
TEST(NyOtherTaxExport, ASelectionThatWritesNoLineCountsNone)
{
    ExportWorld e;
    // Format 04 writes cigarette lines only: without the cigarette sales, the selection writes none.
    e.w.main().execute(QStringLiteral("DELETE FROM Item_Tracking WHERE Item_Number = 11"));
    // Sales of the other items are still in range, so lines are selected but none is a cigarette
    // line.
    const auto outcome = e.run(e.request("04"));
    EXPECT_EQ(outcome.lines, 0);
    EXPECT_EQ(e.w.ui.messages().back().title, QStringLiteral("Export Data"));
    EXPECT_EQ(e.w.ui.messages().back().text, QStringLiteral("Total records written: 0\r\n\r\n"));
    EXPECT_EQ(test::fileBytes(e.out), QByteArray());
}

TEST(NyOtherTaxExport, TheWindowAsksThenExports)
{
    ExportWorld e;
    // The report name carries the format: an .XLS name ending in 04 makes this an export in format
    // 04. The row must exist before the window is built, so that Combo3 offers it.
    e.w.main().insert(QStringLiteral("OtherTaxes_Reports"),
                      {{QStringLiteral("OT_ReportDescription"), QStringLiteral("SC PACT ACT CIG File")},
                       {QStringLiteral("OT_ReportName"), QStringLiteral("SCPACT04.XLS")}});
    filings::frmOtherTaxReports window(*e.w.session);
    window.chooseExportFileWith([&] { return std::optional<QString>(e.out); });
    window.Combo3->setCurrentIndex(window.Combo3->findText(QStringLiteral("SC PACT ACT CIG File")));
    emit window.Combo3->activated(window.Combo3->currentIndex());
    window.Text1->setText(QStringLiteral("01/05/2009"));
    window.Text2->setText(QStringLiteral("01/31/2009"));
    e.w.ui.answer(Answer::Yes);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(test::fileBytes(e.out),
              test::fileBytes(QStringLiteral(KX_FILINGS_NY_GOLDEN "otp_export_04.txt")));
    // Three cigarette lines are in range: one on invoice 1001 and two on 1007, the return
    // included. Invoice 1008 is too early.
    EXPECT_EQ(e.w.ui.messages().back().text, QStringLiteral("Total records written: 3\r\n\r\n"));
}

} // namespace
} // namespace kx
