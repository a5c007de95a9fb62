/*
 * Drives the GL summary window through its three jobs: printing the summary, sending it as an
 * export, and printing or resetting transfer reports. The tests put rows into a temporary world,
 * set the boxes, click the buttons and then read back labels, recorded messages, print jobs and
 * tables. Answers and dialog handlers have to be queued before the click or menu action that needs
 * them, because the dialogs come up while that call is still running. A second fixture adds a
 * manager password file and one marked invoice for the reset.
 */
#include "accounting/gl_codes.h"
#include "accounting/gl_reports.h"
#include "accounting/ui/GL_Summary.h"
#include "accounting/ui/GL_XML_Display.h"
#include "admin/ui/frmPassword.h"
#include "support/report_lines.h"
#include "support/screenshots.h"
#include "support/scripted_processor.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kx::accounting
{
namespace
{

class GlSummaryWindowTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    // Shared with the processors handed to the window, so a test can look afterwards at which
    // requests arrived.
    std::shared_ptr<test::ProcessorScript> script = std::make_shared<test::ProcessorScript>();
    std::unique_ptr<GL_Summary> open()
    {
        // The day is passed in instead of being read from the clock. With 17 March 2024 the period
        // boxes can be compared with fixed texts on whatever day the tests run.
        return std::make_unique<GL_Summary>(
            *w.session, nullptr, GlSummaryEnvironment{QDate(2024, 3, 17), test::scriptedProcessors(script)});
    }
};

TEST_F(GlSummaryWindowTest, OpensOnTheMonthSoFar)
{
    auto window = open();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Create GL Summary"));
    // The period starts on the first of the month of the given day, while the other three date
    // boxes take the day itself.
    EXPECT_EQ(window->Text1->text(), QStringLiteral("03/01/2024"));
    EXPECT_EQ(window->Text2->text(), QStringLiteral("03/17/2024"));
    EXPECT_EQ(window->Text3->text(), QStringLiteral("03/17/2024"));
    EXPECT_EQ(window->Text4->text(), QStringLiteral("03/17/2024"));
    EXPECT_EQ(window->Combo1->currentText(), QStringLiteral("QB Payments: NON POSTED"));
    EXPECT_EQ(window->Combo2->currentText(), QStringLiteral("AVG Cost"));
    EXPECT_TRUE(window->Option1->isChecked());
    EXPECT_TRUE(window->Command3->isEnabled());
    EXPECT_TRUE(window->mnuReset->isEnabled());
    test::saveShot(*window, QStringLiteral("GL_Summary"));
    // isHidden gives the widget's own state. isVisible would also depend on whether its parents
    // are showing.
    EXPECT_TRUE(window->Frame5->isHidden());

    // The end date is moved off its opening value before the switch to export, so the text found
    // in Text5 must have been copied at the switch and not when the window opened. The memo is
    // filled for the same reason: the switch has to empty it.
    window->Text2->setText(QStringLiteral("03/31/2024"));
    window->Text6->setText(QStringLiteral("old memo"));
    QTest::mouseClick(window->Option2, Qt::LeftButton);
    EXPECT_FALSE(window->Frame5->isHidden());
    EXPECT_EQ(window->Text5->text(), QStringLiteral("03/31/2024"));
    EXPECT_TRUE(window->Text6->text().isEmpty());
    test::saveShot(*window, QStringLiteral("GL_Summary_export"));
    QTest::mouseClick(window->Option1, Qt::LeftButton);
    EXPECT_TRUE(window->Frame5->isHidden());

    // A short date is rewritten in full, 3/5/24 becoming 03/05/2024. A text that is no date stays
    // as typed and is left for the check behind Command1 to refuse.
    for (const auto& [typed, shown] : {std::pair{"3/5/24", "03/05/2024"}, std::pair{"soon", "soon"}}) {
        window->Text1->setFocus();
        window->Text1->setText(QString::fromLatin1(typed));
        window->Text2->setFocus();
        // setText does not emit editingFinished, and a change of focus may not reach a test
        // window, so the signal is sent by hand. The handler can therefore run twice on one text
        // and must leave an already rewritten date alone.
        emit window->Text1->editingFinished();
        EXPECT_EQ(window->Text1->text(), QString::fromLatin1(shown));
    }
    // The cost choice belongs to row 9 among the rows tried here. Going 10, 11, 9, 0 checks that
    // it appears on arriving at that row and goes away again on leaving it.
    for (const auto& [index, costed] :
         {std::pair{10, false}, std::pair{11, false}, std::pair{9, true}, std::pair{0, false}}) {
        window->Combo1->setCurrentIndex(index);
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
        // handler would not run without this line.
        emit window->Combo1->activated(index);
        EXPECT_EQ(!window->Combo2->isHidden(), costed) << index;
        EXPECT_EQ(!window->Label9->isHidden(), costed) << index;
    }
}

TEST_F(GlSummaryWindowTest, ProcessChecksThePeriod)
{
    auto window = open();
    window->Text1->setText(QStringLiteral("soon"));
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    // ASSERT leaves the test on a wrong count, which matters because the next lines read element
    // 0.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Starting Date"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
}

TEST_F(GlSummaryWindowTest, ExportShowsTheRequestAndCancelSendsNothing)
{
    w.main().execute(QStringLiteral("UPDATE GL_Summary SET GL_AccountName = 'Account'"));
    // The invoice date lies inside the period the window opens with, 03/01 to 03/17, so the run
    // covers it without the date boxes being touched.
    w.main().insert(QStringLiteral("Invoices_Updated"), {{QStringLiteral("Invoice_Number"), 1},
                                                         {QStringLiteral("Invoice_Date"), QDate(2024, 3, 5)},
                                                         {QStringLiteral("Sales01"), 10.0}});
    auto window = open();
    QTest::mouseClick(window->Option2, Qt::LeftButton);
    window->mnuView->trigger();
    QString shown;
    // The handler plays the user while the click below is still waiting for the dialog. It copies
    // the text out, because the view is not ours to read once the handler has returned. The cast
    // to a reference throws if some other dialog opens.
    w.ui.onDialog([&](QObject& dialog) {
        auto& view = dynamic_cast<GL_XML_Display&>(dialog);
        shown = view.Text5->toPlainText();
        EXPECT_EQ(view.windowTitle(), QStringLiteral("Quickbooks GL Journal Entry Export - XML Display"));
        test::saveShot(view, QStringLiteral("GL_XML_Display"));
        return GL_XML_Display::CancelCode;
    });
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_TRUE(shown.contains(QStringLiteral("<JournalEntryAddRq requestID=\"1\" >")));
    EXPECT_TRUE(script->requests.isEmpty());
    // Cancelling the display counts as a failed request on the label. The message is then read
    // with back(), since the number of messages is not fixed here.
    EXPECT_EQ(window->Label3->text(), QStringLiteral("QB Request Failure"));
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("GL Export"));
}

TEST_F(GlSummaryWindowTest, PrintRunsTheSummaryReport)
{
    // The payment is stored as -75.5 and must reach Amount_DB of code 9000090 as 75.5, so the sign
    // is turned on the way into the summary.
    w.main().insert(QStringLiteral("AR_Updated"), {{QStringLiteral("P_Number"), 1},
                                                   {QStringLiteral("AR_Type"), QStringLiteral("C")},
                                                   {QStringLiteral("Amount"), -75.5},
                                                   {QStringLiteral("AR_Date"), QDate(2024, 3, 5)}});
    // With this setting on, printing also shows a message with the report's full path, which tells
    // the test which definition file was run.
    w.session->settings.reportNameDisplay = true;
    auto window = open();
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs()[0].kind, QStringLiteral("preview"));
    EXPECT_EQ(w.printers.jobs()[0].deviceName, QStringLiteral("GL Summary"));
    EXPECT_GE(w.printers.jobs()[0].pages, 1);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    // The file name is joined straight onto the folder, so this relies on dataFolder() ending in a
    // separator.
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Report Name: ") + w.dataFolder() + QStringLiteral("gl_summary.rpt"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Print"));
    EXPECT_TRUE(window->Label3->isHidden());
    // The figure is read from the table and not from the printed page, so the check does not
    // depend on the report's layout.
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT Amount_DB FROM GL_Summary WHERE GL_Code = 9000090"))
                  .toDouble(),
              75.5);
}

TEST_F(GlSummaryWindowTest, AnotherWorkstationsRunHoldsTheSummary)
{
    // A second connection to the same database file plays the other workstation.
    auto other = db::Database::open(w.mainDbPath());
    // The lock needs a named variable that lives until the end of the test. An unnamed result
    // would be destroyed at the end of this statement, before the click.
    const db::RecordLock held = lockSummary(*other);
    auto window = open();
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3260"));
}

TEST_F(GlSummaryWindowTest, ReportsPrintChecksDatesAsksAndNamesItsReport)
{
    auto window = open();
    window->SSTab1->setCurrentIndex(1);
    window->Text3->setText(QStringLiteral("1/5/24"));
    // January has no 32nd, while the starting date can be read, so the single message has to be
    // about the ending date.
    window->Text4->setText(QStringLiteral("1/32/24"));
    QTest::mouseClick(window->Command3, Qt::LeftButton);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please enter a valid ending date."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Date"));

    // Without this the date message would still be element 0 and the counts below would be one too
    // high.
    w.ui.clear();
    window->Text4->setText(QStringLiteral("1/31/24"));
    window->Combo1->setCurrentIndex(7);
    window->Combo2->setCurrentIndex(1);
    w.session->settings.reportNameDisplay = true;
    w.ui.answer(Answer::Ok);
    test::saveShot(*window, QStringLiteral("GL_Summary_reports"));
    QTest::mouseClick(window->Command3, Qt::LeftButton);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    // The question repeats the dates as typed. setText does not set off the rewriting that
    // editingFinished does, so 1/5/24 does not turn into 01/05/2024.
    EXPECT_EQ(shown[0].text, QStringLiteral("Report Date Range: 1/5/24 thru 1/31/24 - POSTED"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Updated Payments/Invoices"));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("Report Name: ") + w.dataFolder() + QStringLiteral("receiving_history_QB.rpt"));
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs()[0].deviceName, QStringLiteral("QB Manual Adjustments: POSTED"));
}

TEST_F(GlSummaryWindowTest, EveryReportChoicePrintsWithItsDefaultDefinition)
{
    // Rows and date boxes take their day from this one variable, so they agree even if midnight
    // passes during the test. The window's own fixed day plays no part.
    const QDate today = QDate::currentDate();
    w.main().insert(QStringLiteral("AR_Updated"), {{QStringLiteral("P_Number"), 1},
                                                   {QStringLiteral("C_Number"), 5},
                                                   {QStringLiteral("AR_Type"), QStringLiteral("P")},
                                                   {QStringLiteral("AR_Ref"), QStringLiteral("CHK 881")},
                                                   {QStringLiteral("AR_Date"), today},
                                                   {QStringLiteral("Amount"), 125.5},
                                                   {QStringLiteral("QB_Transfer"), 0}});
    w.main().insert(QStringLiteral("Invoices_Updated"), {{QStringLiteral("Invoice_Number"), 4417},
                                                         {QStringLiteral("Invoice_Date"), today},
                                                         {QStringLiteral("Invoice_Total"), 310.25},
                                                         {QStringLiteral("QB_Transfer"), -1}});
    // The three costs differ so that the printed product tells which one was used: 4 units give
    // 7.00 at the average cost of 1.75, 6.00 at the net cost of 1.50, and would give 8.00 at the
    // base cost.
    w.main().insert(QStringLiteral("Receiving_Updated"),
                    {{QStringLiteral("Item_Number"), 77},
                     {QStringLiteral("Receiving_Code"), QStringLiteral("M")},
                     {QStringLiteral("Date_Received"), today},
                     {QStringLiteral("Units_Received"), 4},
                     {QStringLiteral("BaseCost"), 2},
                     {QStringLiteral("NetCost"), 1.5},
                     {QStringLiteral("AvgCost"), 1.75}});
    w.main().insert(QStringLiteral("PO_Header_Updated"), {{QStringLiteral("PO_Number"), 903},
                                                          {QStringLiteral("Posting_Date"), today},
                                                          {QStringLiteral("Purchases03"), 48.2},
                                                          {QStringLiteral("PO_Total"), 48.2}});
    for (int code : {0, 1})
        w.main().insert(QStringLiteral("Inventory_Override"), {{QStringLiteral("Item_Number"), 77},
                                                               {QStringLiteral("Code"), code},
                                                               {QStringLiteral("Value_Before"), 1},
                                                               {QStringLiteral("Value_After"), 2}});
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    auto window = open();
    const QString day = today.toString(QStringLiteral("MM/dd/yyyy"));
    window->Text3->setText(day);
    window->Text4->setText(day);
    // What each choice's page shows of the rows above.
    const char* const shows[kTransferReportCount] = {
        "CHK 881", "", "CHK 881", "",      "4417",         "4417",
        "7.00",    "", "6.00",    "48.20", "Average Cost", "GL Summary Reset Log"};
    for (int index = 0; index < kTransferReportCount; ++index) {
        // Adds the row number to a failure, since the choices all run through the same lines.
        SCOPED_TRACE(index);
        w.ui.clear();
        // Jobs are dropped in each round, so that element 0 is the job of the choice just printed.
        w.printers.clearJobs();
        window->Combo1->setCurrentIndex(index);
        window->Combo2->setCurrentIndex(index == 8 ? 1 : 2); // net cost: 4 x 1.50
        w.ui.answer(Answer::Ok);
        QTest::mouseClick(window->Command3, Qt::LeftButton);
        ASSERT_EQ(w.ui.messages().size(), 1u) << w.ui.messages().back().title.toStdString();
        ASSERT_EQ(w.printers.jobs().size(), 1u);
        const QString text = test::pdfText(w.printers.jobs()[0].spoolFile);
        EXPECT_TRUE(text.contains(QStringLiteral("Date Range: ") + day)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(shows[index]))) << text.toStdString();
    }
}

class GlResetWindowTest : public GlSummaryWindowTest
{
protected:
    void SetUp() override
    {
        // The password is the content of this file without its line end: the digits typed alone
        // have to match.
        w.touch(QStringLiteral("mgr.inf"), QStringLiteral("4711\r\n"));
        // Marked with -1 and dated inside the opening period, so a reset over the untouched date
        // boxes reaches this invoice and takes marked() from 1 to 0.
        w.main().insert(QStringLiteral("Invoices_Updated"), {{QStringLiteral("Invoice_Number"), 1},
                                                             {QStringLiteral("Invoice_Date"), QDate(2024, 3, 5)},
                                                             {QStringLiteral("QB_Transfer"), -1}});
    }
    // Sets up the reply to the password prompt and must be called before the menu action. An empty
    // text cancels the prompt; anything else is typed in and confirmed, and the prompt's own
    // result is passed on.
    void password(const QString& typed)
    {
        // Captured by value, because the handler runs after password() has returned.
        w.ui.onDialog([typed](QObject& dialog) {
            auto& prompt = dynamic_cast<admin::frmPassword&>(dialog);
            // The cast gives both return statements the type int, which a lambda without a stated
            // return type requires.
            if (typed.isEmpty()) return int(QDialog::Rejected);
            QTest::keyClicks(prompt.Text1, typed);
            QTest::mouseClick(prompt.Command1, Qt::LeftButton);
            return prompt.result();
        });
    }
    int marked()
    {
        // Compares with zero instead of one, because a set mark is stored as -1.
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices_Updated WHERE QB_Transfer <> 0")).toInt();
    }
    // A completed reset leaves one row in this table, so the count also shows whether one took
    // place.
    int logRows() { return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Override")).toInt(); }
};

TEST_F(GlResetWindowTest, WithoutTheManagerPasswordNothingIsAskedOrChanged)
{
    auto window = open();
    // The empty text cancels the prompt and 1234 is a wrong password. Both must end before the
    // question is put.
    for (const QString& typed : {QString(), QStringLiteral("1234")}) {
        password(typed);
        window->mnuReset->trigger();
        // Other messages are allowed here, so the test rules out the title of the question instead
        // of expecting an empty list.
        for (const auto& m : w.ui.messages())
            EXPECT_NE(m.title, QStringLiteral("Reset QB Status"));
        EXPECT_EQ(marked(), 1);
        EXPECT_EQ(logRows(), 0);
    }
}

TEST_F(GlResetWindowTest, ManagerAnswersTheQuestionNoIsTheDefault)
{
    auto window = open();
    password(QStringLiteral("4711"));
    w.ui.answer(Answer::No);
    window->mnuReset->trigger();
    test::saveShot(*window, QStringLiteral("GL_Summary_reset"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Reset QB Status"));
    // Confirming the box without reading it must leave the marks alone.
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
    EXPECT_EQ(marked(), 1);

    w.ui.clear();
    password(QStringLiteral("4711"));
    w.ui.answer(Answer::Yes);
    window->mnuReset->trigger();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("QB Status Reset"));
    // The start and the end of the text are compared and the middle of the warning is left open.
    // The dates are those the window opened with.
    EXPECT_TRUE(shown[1].text.startsWith(
        QStringLiteral("Reset Complete For Date Range: 03/01/2024 thru 03/17/2024\r\n\r\nWARNING: ")));
    EXPECT_TRUE(shown[1].text.endsWith(QStringLiteral("Reset process 'DOES NOT' affect entries in Quick Books.")));
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(logRows(), 1);

    // The reset log prints the reset by the day it was made.
    w.ui.clear();
    // The reset is looked up by the real day it was made, so the clock is used here and not the
    // window's 17 March 2024.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    window->Text3->setText(today);
    window->Text4->setText(today);
    window->Combo1->setCurrentIndex(11);
    w.ui.answer(Answer::Ok);
    QTest::mouseClick(window->Command3, Qt::LeftButton);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    // Nothing follows the last dash: this choice has no posted or unposted half to name.
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Report Date Range: ") + today + QStringLiteral(" thru ") +
                                           today + QStringLiteral(" - "));
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs()[0].kind, QStringLiteral("preview"));
    EXPECT_GE(w.printers.jobs()[0].pages, 1);
}

} // namespace
} // namespace kx::accounting
