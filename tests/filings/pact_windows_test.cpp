/*
 * Drives the state filing windows as a user would, by setting boxes, triggering menus and clicking
 * the run button, then checks the widgets, the messages and the written files. Each test first
 * fills its own TestWorld with settings and rows and then builds the window, because several
 * checks read what the window loaded during construction. Answers to prompts are queued before the
 * click that brings them up. The widgets are reached directly as members of the window, so their
 * names are part of what these tests rely on.
 */
#include "filings/pact_fixture.h"
#include "filings/ui/alabama_window.h"
#include "filings/ui/california_window.h"
#include "filings/ui/nevada_window.h"
#include "filings/ui/oklahoma_window.h"
#include "filings/ui/pact_iowa_window.h"
#include "filings/ui/pact_south_carolina_window.h"
#include "support/screenshots.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace kx::filings::pact
{
namespace
{

using namespace kx::test;
using namespace kx::test::pact;

// Sets the raw text of both boxes without checking it, so that a test can also enter something
// that is no date.
void typePeriod(QLineEdit* start, QLineEdit* end, const char* from, const char* to)
{
    start->setText(QString::fromLatin1(from));
    end->setText(QString::fromLatin1(to));
}

TEST(PactWindows, OklahomaWindowWritesItsFile)
{
    TestWorld w;
    useReportsFolder(w);
    addItem(w.main(), 1, QStringLiteral("SMOKES"),
            {{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("Cig_Sticks"), 20}});
    addSale(w, 101, 1, 2, 5001, QDate(2024, 1, 15));
    frmSpecialReportsOKL window(*w.session);
    saveShot(window, QStringLiteral("frmSpecialReportsOKL"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Special (Custom) Reports"));
    EXPECT_EQ(window.Text1->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("CIGARETTE STICKS REPORT"));
    EXPECT_FALSE(window.Label5->isVisible());

    // The start is valid here, so the message has to come from the second box. The run ends there,
    // and the same window is then used again with a good period.
    typePeriod(window.Text1, window.Text2, "01/01/2024", "nope");
    window.Command3->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Ending Date"));

    typePeriod(window.Text1, window.Text2, "01/01/2024", "01/31/2024");
    w.ui.answer(Answer::Ok);
    window.Command3->click();
    const QStringList lines = fileLines(reportsFolder(w) + QStringLiteral("20240131_OKL.txt"));
    ASSERT_EQ(lines.size(), 2);
    // Two cartons of 20 sticks give the 40; the line before it is the heading.
    EXPECT_TRUE(lines[1].endsWith(QLatin1String("~40~0")));
}

// No reporting code is set, so there are no tax codes to report on. The window can still be built;
// the click brings the message and then turns the button off.
TEST(PactWindows, NevadaWindowWithoutTaxCodesTurnsGoOff)
{
    TestWorld w;
    useReportsFolder(w);
    frmSpecialReportsNV window(*w.session);
    saveShot(window, QStringLiteral("frmSpecialReportsNV"));
    ASSERT_EQ(window.Combo1->count(), 2);
    EXPECT_EQ(window.Combo1->itemText(1), QStringLiteral("CIGARETTE RECEIPTS (CT-05)"));
    w.ui.answer(Answer::Ok);
    window.Command3->click();
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Load Selections"));
    EXPECT_FALSE(window.Command3->isEnabled());
}

TEST(PactWindows, AlabamaWindowListsTaxCodesSelected)
{
    TestWorld w;
    useReportsFolder(w);
    // Removes the rows a new database brings along, so that the count of the list depends only on
    // the two codes added below.
    w.main().execute(QStringLiteral("DELETE FROM TaxRates"));
    addTaxRate(w, 7, QStringLiteral("ALABAMA"));
    addTaxRate(w, 8, QStringLiteral("TAX RATE 2"));
    addElement(w, kAlabamaFamily, QStringLiteral("01. RYO ID"), QStringLiteral(" PC=14 "));
    frmSpecialReportsAL window(*w.session);
    saveShot(window, QStringLiteral("frmSpecialReportsAL"));
    // Code 8 is left out because its description does not name the state. The remaining code is
    // shown with two digits and starts out selected.
    ASSERT_EQ(window.List1->count(), 1);
    EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("07: ALABAMA"));
    EXPECT_EQ(window.selectedTaxCodes(), (std::vector<int>{7}));
    // The blanks around the stored value are trimmed off.
    EXPECT_EQ(window.ryoSelection(), QStringLiteral("PC=14"));
    EXPECT_EQ(window.Combo1->count(), 3);
    EXPECT_FALSE(window.mnuDetail->isChecked());

    window.mnuClear->trigger();
    EXPECT_TRUE(window.selectedTaxCodes().empty());
    // With nothing selected the run stops at a message, so no answer has to be queued for a
    // prompt.
    window.Command3->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please Select At Least 1 State Tax Code"));
    window.mnuSelAll->trigger();
    EXPECT_EQ(window.selectedTaxCodes(), (std::vector<int>{7}));
}

TEST(PactWindows, IowaWindowTurnsAPeriodIntoDatesAndListsWarningsAtTheEnd)
{
    TestWorld w;
    useReportsFolder(w);
    w.session->settings.specialReportingCode = QStringLiteral("IA:");
    w.session->settings.distributorName = QStringLiteral("ACME WHOLESALE CO");
    addElement(w, kIowaFamily, QStringLiteral("12. Transmission Type"), QStringLiteral("M"));
    addItem(w.main(), 40, QStringLiteral("CIG CARTON"),
            {{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("Cig_Sticks"), 200}});
    // Customers 502 and 503 are never added, which is what produces the two warnings checked at
    // the end.
    addSale(w, 502, 40, 1, 10002, QDate(2008, 2, 6));
    addSale(w, 503, 40, 1, 10003, QDate(2008, 2, 7));
    frmSpecialReports_PACT_IA window(*w.session);
    saveShot(window, QStringLiteral("frmSpecialReports_PACT_IA"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("PACT REPORTING - State of Iowa"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("ACME"));
    EXPECT_EQ(window.Combo2->currentText(), QStringLiteral("M = Modem"));
    EXPECT_EQ(window.Combo7->count(), 17);
    EXPECT_TRUE(window.Text1->isReadOnly());
    EXPECT_FALSE(window.Text4->isEnabled());
    // isVisibleTo tells whether the label would show along with its window, so the check does not
    // need the window to be on screen.
    EXPECT_TRUE(window.Label3->isVisibleTo(&window));

    window.Text6->setText(QStringLiteral("2008"));
    window.Combo7->setCurrentIndex(2);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the test sends it itself to have the dates filled in.
    emit window.Combo7->activated(2);
    EXPECT_EQ(window.Text1->text(), QStringLiteral("02/01/2008"));
    // 2008 is a leap year, so February ends on the 29th; the same date returns in the file name
    // below.
    EXPECT_EQ(window.Text2->text(), QStringLiteral("02/29/2008"));
    // Before this the date boxes are read-only and Text4 is disabled, as checked above; the menu
    // entry unlocks them.
    window.mnuEdit->trigger();
    EXPECT_TRUE(window.Text4->isEnabled());
    EXPECT_FALSE(window.Text2->isReadOnly());

    window.Command3->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a return."));
    window.Combo1->setCurrentIndex(1);
    w.ui.answer(Answer::Yes);
    QString listed;
    // Has to be in place before the click, since the dialog opens and closes within it. The text
    // is copied out because the dialog may be gone once the run returns.
    w.ui.onDialog([&](QObject& dialog) {
        listed = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
        return 0;
    });
    window.Command3->click();
    ASSERT_EQ(window.lastRun().end, RunEnd::Written);
    EXPECT_EQ(window.lastRun().detailFileName, reportsFolder(w) + QStringLiteral("ACME_20080229CIGD.tab"));
    EXPECT_EQ(listed,
              QStringLiteral(
                  "Warning: Customer not found. Customer= 502\nWarning: Customer not found. Customer= 503"));
    // The warnings belong in the one list at the end, so no separate message for a customer may
    // have come up during the run.
    for (const auto& shown : w.ui.messages())
        EXPECT_NE(shown.title, QStringLiteral("Invalid Customer"));
}

TEST(PactWindows, TennesseeWindowSwitchesToTheW2WExport)
{
    TestWorld w;
    useReportsFolder(w);
    addElement(w, kTennesseeFamily, QStringLiteral("01. Wholesaler Acct Number"), QStringLiteral("12345"));
    frmSpecialReportsTenn window(*w.session);
    saveShot(window, QStringLiteral("frmSpecialReportsTenn"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Retail Accountability Reporting - State of Tennessee"));
    EXPECT_TRUE(window.Label8->isVisibleTo(&window));
    EXPECT_FALSE(window.Label7->isVisibleTo(&window));
    // The entry works as a switch: this first trigger brings up the export side, which stops
    // without its setup file, and the second one returns to the normal report.
    window.mnuExport->trigger();
    EXPECT_TRUE(window.Label7->isVisibleTo(&window));
    window.Text2->setText(QStringLiteral("03/01/2024"));
    window.Text3->setText(QStringLiteral("03/31/2024"));
    window.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Setup file 'W2W.txt' not found"));
    EXPECT_FALSE(window.Frame1->isVisibleTo(&window));
    window.mnuExport->trigger();
    w.ui.answer(Answer::Ok);
    window.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("No data found in this date range"));

    frmSpecialReports_PACT_SC copy(*w.session);
    EXPECT_EQ(copy.objectName(), QStringLiteral("frmSpecialReports_PACT_SC"));
    EXPECT_EQ(copy.windowTitle(), QStringLiteral("PACT ACT - State of South Carolina"));
    // The value comes from the element stored above under kTennesseeFamily, so this window reads
    // the same setup rows as the Tennessee one.
    EXPECT_EQ(copy.setup().D_W_ID, QStringLiteral("12345"));
}

TEST(PactWindows, CaliforniaWindowWritesAnEmptyFilingForAnEmptyPeriod)
{
    TestWorld w;
    useReportsFolder(w);
    w.session->settings.specialReportingCode = QStringLiteral("CA 7.");
    addElement(w, kCaliforniaFamily, QStringLiteral("11. Account Number"), QStringLiteral("1234567"));
    frmSpecialReportsCA window(*w.session);
    saveShot(window, QStringLiteral("frmSpecialReportsCA"));
    // The 7 is taken from the reporting code "CA 7." set above.
    EXPECT_EQ(window.setup().prepaidVendorGroup, 7);
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("P: Production Data"));
    window.Text2->setText(QStringLiteral("03/01/2024"));
    // February has no 30th, so the text has the form of a date but is refused.
    window.Text3->setText(QStringLiteral("02/30/2024"));
    window.Command1->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please enter a valid ending date."));
    window.Text3->setText(QStringLiteral("03/31/2024"));
    w.ui.answer(Answer::Ok);
    window.Command1->click();
    // A period without data still counts as written here, unlike the Oklahoma and Tennessee runs,
    // which report that no data was found. The file name joins the account number and the ending
    // date.
    ASSERT_EQ(window.lastRun().end, RunEnd::Written);
    EXPECT_EQ(fileBytes(reportsFolder(w) + QStringLiteral("CA_1234567_20240331.txt")), QByteArray());
}

} // namespace
} // namespace kx::filings::pact
