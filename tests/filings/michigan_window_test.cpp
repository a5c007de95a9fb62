/*
 * Drives the Michigan windows as a user would, by filling boxes, triggering menu actions and
 * clicking buttons, and then checks the messages, the stored filer row and the return file. The
 * world's ui() plays the user: answer() queues replies to questions and onDialog() meets the
 * windows that a click opens. Where unscripted() is compared with 0, the test proves that no
 * question came up without a queued answer. The rules for filer values and the totalling of a file
 * are also tested beneath the windows, through checkMichiganFiler and evaluateMichiganFile.
 */
#include "michigan_world.h"

#include "filings/michigan/michigan_evaluation.h"
#include "filings/ui/michigan_eval_window.h"
#include "filings/ui/michigan_receipts_window.h"
#include "filings/ui/michigan_totals_window.h"
#include "filings/ui/michigan_windows.h"
#include "support/file_bytes.h"
#include "support/screenshots.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace kx::filings::test
{
namespace
{

TEST(MichiganWindow, OpensWithTheFilerRowTodayAndTheCostBasis)
{
    MichiganWorld m;
    // Set before the window is built, so that it is there when the window picks its option: basis
    // 1 comes up as Option2.
    m.settings().miCostBasis = 1;
    frmSpecialReportsMI window(*m.w.session);
    EXPECT_EQ(window.objectName(), QStringLiteral("frmSpecialReportsMI"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Special (Custom) Reports"));
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(window.Text1->text(), today);
    EXPECT_EQ(window.Text2->text(), today);
    EXPECT_TRUE(window.Option2->isChecked());
    EXPECT_FALSE(window.Frame4->isEnabled());
    EXPECT_EQ(window.Text3->text(), QStringLiteral("381234567"));
    EXPECT_EQ(window.Text6->text(), QStringLiteral("100 Main St"));
    EXPECT_FALSE(window.Frame2->isEnabled());
    // isHidden() and not isVisible(): the window itself is not shown here, so isVisible() would be
    // false for every control and prove nothing.
    EXPECT_TRUE(window.Frame3->isHidden());
    EXPECT_EQ(window.Label8->text(), QStringLiteral("Original Return"));
    window.mnuAmend->trigger();
    EXPECT_EQ(window.Label8->text(), QStringLiteral("AMENDED RETURN"));
    window.mnuAmend->trigger();
    EXPECT_EQ(window.Label8->text(), QStringLiteral("Original Return"));
    kx::test::saveShot(window, QStringLiteral("frmSpecialReportsMI"));
}

TEST(MichiganWindow, ProcessWritesTheReturnAndKeepsTheEditedFilerRow)
{
    MichiganWorld m;
    m.cigaretteFixture();
    frmSpecialReportsMI window(*m.w.session);
    window.Text1->setText(QStringLiteral("01/01/2024"));
    window.Text2->setText(QStringLiteral("01/31/2024"));
    window.mnuEdit->trigger();
    ASSERT_TRUE(window.Frame2->isEnabled());
    window.Text7->setText(QStringLiteral("East Lansing"));
    // Answers and the dialog callback are set before the click, because mouseClick returns only
    // after the whole run with its questions and dialogs is over.
    m.ui().answer(Answer::Ok);
    m.ui().answer(Answer::Ok);
    // The new file is totalled at once.
    QString totals;
    // Called for the dialogs the run opens; one that is not MI_Eval is closed with 0. totals is
    // captured by reference and stays empty if the totals window never opens, so the comparison
    // after the click also proves that it did.
    m.ui().onDialog([&](QObject& dialog) {
        auto* eval = qobject_cast<MI_Eval*>(&dialog);
        if (!eval) return 0;
        EXPECT_EQ(eval->fromWhere, QStringLiteral("CREATE"));
        EXPECT_EQ(eval->File1->count(), 1);
        // With fromWhere at "CREATE", activate() totals the file at once. The window in
        // TotalsAFileBySchedule is opened without it and waits for Command1.
        eval->activate();
        totals = eval->Text1->toPlainText();
        kx::test::saveShot(*eval, QStringLiteral("MI_Eval"));
        return 0;
    });
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(totals, QStringLiteral("C101A : 17000.00\nC101B : 2000.00\nC101C : 600.00\n"
                                     "C108B : 1400.00\nC108C : 200.00\n"));
    EXPECT_EQ(m.ui().unscripted(), 0);
    EXPECT_FALSE(window.Frame3->isHidden());
    EXPECT_EQ(window.endDate, QDate(2024, 1, 31));
    const QStringList records = MichiganWorld::lines(m.returnPath());
    ASSERT_EQ(records.size(), 12);
    // Both ends count, so 358 to 377 is the 20 columns of the city. That the new city is in the
    // file shows the boxes are stored before the records are built.
    EXPECT_EQ(columns(records[0], 358, 377), QStringLiteral("East Lansing").leftJustified(20));
    // A second edit after the run: closing with Command2 stores the state, and the city stored by
    // the run has to survive it.
    window.Text8->setText(QStringLiteral("OH"));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_EQ(loadMichiganFiler(m.mi()).state, QStringLiteral("OH"));
    EXPECT_EQ(loadMichiganFiler(m.mi()).city, QStringLiteral("East Lansing"));
}

// The status line ends with the run: the file a finished run wrote, or that a stopped run (No to
// writing values the return cannot carry) wrote none, never the last schedule as if still at work.
TEST(MichiganWindow, TheStatusLineEndsWithTheRun)
{
    MichiganWorld m;
    m.cigaretteFixture();
    frmSpecialReportsMI window(*m.w.session);
    window.Text1->setText(QStringLiteral("01/01/2024"));
    window.Text2->setText(QStringLiteral("01/31/2024"));
    m.ui().onDialog([](QObject&) { return 0; }); // the totals of the new file
    m.ui().answer(Answer::Ok);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(
        window.Label5->text(),
        QStringLiteral("Process complete: %1 was written.").arg(michiganReturnFileName(QDate(2024, 1, 31))));

    // Changed only after the first run has gone through, so the window has a finished status to
    // replace.
    m.db().execute(QStringLiteral("UPDATE Customer SET C_Name = :n WHERE C_Number = 500"),
                   {{QStringLiteral(":n"), QStringLiteral("Ελληνικά Τρόφιμα")}});
    m.ui().clear();
    m.ui().answer(Answer::Ok);
    m.ui().answer(Answer::No);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    ASSERT_EQ(m.ui().messages().size(), 2u);
    EXPECT_TRUE(m.ui().messages()[1].text.contains(QStringLiteral("Write the return with them as shown ?")));
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Stopped: no return file was written."));
    // Frame3 is hidden when the window opens; after a stopped run it stays unhidden, as it does
    // after a finished one.
    EXPECT_FALSE(window.Frame3->isHidden());
}

// A FEIN as it is usually written (with its hyphen) reaches every record as its nine digits; a value
// longer than its field is refused with a word and the window stays open with it, nothing cut.
TEST(MichiganWindow, TheFilerFeinIsStoredAsItsNineDigitsAndWhatDoesNotFitIsRefused)
{
    MichiganWorld m;
    m.cigaretteFixture();
    frmSpecialReportsMI window(*m.w.session);
    // Shown, as isVisible() is what tells below whether the refusal kept the window open.
    window.show();
    window.mnuEdit->trigger();
    window.Text3->clear();
    window.Text4->clear();
    // Typed key by key, since setText() would pass by a validator that turns keys away. Both texts
    // must arrive complete, hyphens and all 11 characters of the license included, so that the
    // refusal can quote what was typed.
    QTest::keyClicks(window.Text3, QStringLiteral("38-1234567"));
    QTest::keyClicks(window.Text4, QStringLiteral("MI-WT-20455"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("38-1234567"));
    EXPECT_EQ(window.Text4->text(), QStringLiteral("MI-WT-20455"));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    ASSERT_EQ(m.ui().messages().size(), 1u);
    EXPECT_EQ(m.ui().messages()[0].text,
              QStringLiteral("The License \"MI-WT-20455\" has 11 characters; the return holds at most 9."));
    EXPECT_EQ(m.ui().messages()[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Text4->text(), QStringLiteral("MI-WT-20455"));
    EXPECT_EQ(loadMichiganFiler(m.mi()).license, QStringLiteral("MI0012345"));
    EXPECT_EQ(loadMichiganFiler(m.mi()).fein, QStringLiteral("381234567"));
    // PROCESS stores the boxes first: a refused one stops it before anything is asked or written.
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    ASSERT_EQ(m.ui().messages().size(), 2u);
    EXPECT_EQ(m.ui().messages()[1].title, QStringLiteral("Invalid Entry"));
    EXPECT_FALSE(QFile::exists(m.returnPath()));

    window.Text4->setText(QStringLiteral("WT20455"));
    window.Text1->setText(QStringLiteral("01/01/2024"));
    window.Text2->setText(QStringLiteral("01/31/2024"));
    m.ui().answer(Answer::Ok);
    m.ui().answer(Answer::Ok);
    m.ui().onDialog([](QObject&) { return 0; });
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // The box is rewritten too, so it shows what was stored.
    EXPECT_EQ(window.Text3->text(), QStringLiteral("381234567"));
    EXPECT_EQ(loadMichiganFiler(m.mi()).fein, QStringLiteral("381234567"));
    EXPECT_EQ(loadMichiganFiler(m.mi()).license, QStringLiteral("WT20455"));
    const QStringList records = MichiganWorld::lines(m.returnPath());
    // Without this an empty file would let the loop pass with nothing checked.
    ASSERT_FALSE(records.isEmpty());
    for (const QString& record : records) {
        EXPECT_EQ(columns(record, 23, 31), QStringLiteral("381234567"));
        EXPECT_EQ(columns(record, 32, 40), QStringLiteral("WT20455  "));
    }
}

// Each row types one box over the stored row: the FEIN is stored as its 9 digits, the ZIP code as its
// 5 or 9 digits, both without the hyphen; anything else is refused whole, naming the box.
TEST(MichiganWindow, FilerValuesAreStoredWithoutHyphensOrRefusedWhole)
{
    const QString fein9 = QStringLiteral(": type its 9 digits, with or without the hyphen (38-1234567).");
    const QString zip59 = QStringLiteral(": type it as 48201 or 48201-1234.");
    // box is a pointer to a member, which lets one table reach any field of the filer. A row with
    // a refusal text expects a fault, and focus then names the box to go to; stored is unused
    // there. Blanks show how far the tidying goes: around " 38-1234567 " they are trimmed, inside
    // "38 1234567" one makes the value invalid.
    const struct {
        QString MichiganFiler::*box;
        const char* typed;
        const char* stored; // as stored; the message when refused
        QString refusal;
        const char* focus;
    } cases[] = {
        {&MichiganFiler::fein, "38-1234567", "381234567", {}, ""},
        {&MichiganFiler::fein, "381234567", "381234567", {}, ""},
        {&MichiganFiler::fein, " 38-1234567 ", "381234567", {}, ""},
        {&MichiganFiler::fein, "38-123456", "",
         QStringLiteral("The FEIN \"38-123456\" is not 9 digits") + fein9, "Text3"},
        {&MichiganFiler::fein, "38123456", "",
         QStringLiteral("The FEIN \"38123456\" is not 9 digits") + fein9, "Text3"},
        {&MichiganFiler::fein, "38-12345678", "",
         QStringLiteral("The FEIN \"38-12345678\" is not 9 digits") + fein9, "Text3"},
        {&MichiganFiler::fein, "38 1234567", "",
         QStringLiteral("The FEIN \"38 1234567\" is not 9 digits") + fein9, "Text3"},
        {&MichiganFiler::fein, " ", "", QStringLiteral("The FEIN is empty") + fein9, "Text3"},
        {&MichiganFiler::zip, "48201-1234", "482011234", {}, ""},
        {&MichiganFiler::zip, "48201", "48201", {}, ""},
        {&MichiganFiler::zip, "48201-123", "",
         QStringLiteral("The Zip \"48201-123\" is not 5 or 9 digits") + zip59, "Text9"},
        {&MichiganFiler::zip, "48933-12345", "",
         QStringLiteral("The Zip \"48933-12345\" is not 5 or 9 digits") + zip59, "Text9"},
        {&MichiganFiler::branch, "BRANCH-0001", "",
         QStringLiteral("The Branch \"BRANCH-0001\" has 11 characters; the return holds at most 9."),
         "Text5"},
        {&MichiganFiler::state, "MICH", "",
         QStringLiteral("The State \"MICH\" has 4 characters; the return holds at most 2."), "Text8"},
        {&MichiganFiler::city, " East Lansing ", "East Lansing", {}, ""},
    };
    // Its FEIN differs from each typed one, so an accepted FEIN shows as a change.
    const MichiganFiler stored{QStringLiteral("111111111"), QStringLiteral("MI0012345"),
                               QStringLiteral("001"),       QStringLiteral("100 Main St"),
                               QStringLiteral("Lansing"),   QStringLiteral("MI"),
                               QStringLiteral("48933")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MichiganFiler f = stored;
        f.*c.box = QString::fromLatin1(c.typed);
        // Works on f in place: an accepted value is left there in its stored form, so "48201-1234"
        // becomes "482011234"; a refused one gives back a fault with the message and the box.
        const auto fault = checkMichiganFiler(f, stored);
        if (!c.refusal.isEmpty()) {
            ASSERT_TRUE(fault);
            EXPECT_EQ(fault->message, c.refusal);
            EXPECT_EQ(fault->focus, QString::fromLatin1(c.focus));
            continue;
        }
        ASSERT_FALSE(fault) << fault->message.toStdString();
        MichiganFiler expected = stored;
        expected.*c.box = QString::fromLatin1(c.stored);
        // The whole row is compared, so that tidying one box may not alter another.
        EXPECT_TRUE(f == expected) << (f.fein + f.zip + f.city).toStdString();
    }
}

// Opening the filer boxes and closing the window stores nothing; PROCESS refuses a stored FEIN that is
// not 9 digits before it asks or writes anything, naming the box that corrects it.
TEST(MichiganWindow, AnUntypedFilerIsNotStoredAndProcessRefusesAFeinThatIsNotNineDigits)
{
    MichiganWorld m;
    m.cigaretteFixture();
    // Written straight into the table, past the check of the window, which would refuse these 8
    // digits.
    m.mi().execute(QStringLiteral("UPDATE MI_Settings SET Filer_FEIN = '38-123456'"));
    {
        frmSpecialReportsMI window(*m.w.session);
        window.mnuEdit->trigger();
        QTest::mouseClick(window.Command2, Qt::LeftButton);
        // An untouched value raises no message on closing, although the same text typed over
        // another row is refused in the table above.
        EXPECT_TRUE(m.ui().messages().empty());
    }
    EXPECT_EQ(loadMichiganFiler(m.mi()).fein, QStringLiteral("38-123456"));
    frmSpecialReportsMI window(*m.w.session);
    window.show();
    window.Text1->setText(QStringLiteral("01/01/2024"));
    window.Text2->setText(QStringLiteral("01/31/2024"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // One message: the refusal comes before the processing question, for which no answer has been
    // queued.
    ASSERT_EQ(m.ui().messages().size(), 1u);
    EXPECT_EQ(
        m.ui().messages()[0].text,
        QStringLiteral("The filer's FEIN \"38-123456\" is not 9 digits. Type its 9 digits in the FEIN box "
                       "(Options > Edit Filer Information) and run PROCESS again."));
    EXPECT_EQ(m.ui().messages()[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_FALSE(QFile::exists(m.returnPath()));
    window.mnuEdit->trigger();
    window.Text3->setText(QStringLiteral("38-1234567"));
    m.ui().answer(Answer::Ok);
    m.ui().answer(Answer::Ok);
    m.ui().onDialog([](QObject&) { return 0; });
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(m.ui().unscripted(), 0);
    EXPECT_EQ(loadMichiganFiler(m.mi()).fein, QStringLiteral("381234567"));
    const QStringList records = MichiganWorld::lines(m.returnPath());
    ASSERT_EQ(records.size(), 12);
    for (const QString& record : records)
        EXPECT_EQ(columns(record, 23, 31), QStringLiteral("381234567"));
}

// Escape never stores: with a changed filer box it asks first (No keeps the window and the box as they
// are, Yes closes without storing); with nothing changed it closes without a question.
TEST(MichiganWindow, EscapeClosesWithoutStoringAndAsksFirstWhenABoxWasChanged)
{
    MichiganWorld m;
    frmSpecialReportsMI window(*m.w.session);
    window.show();
    window.mnuEdit->trigger();
    window.Text5->setText(QStringLiteral("02"));
    m.ui().answer(Answer::No);
    // Sent to the box and not to the window, as the key would arrive when a user is typing there.
    QTest::keyClick(window.Text5, Qt::Key_Escape);
    ASSERT_EQ(m.ui().messages().size(), 1u);
    EXPECT_EQ(m.ui().messages()[0].text, QStringLiteral("Close without saving your changes ?"));
    EXPECT_EQ(m.ui().messages()[0].title, QStringLiteral("Special (Custom) Reports"));
    EXPECT_EQ(m.ui().messages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(m.ui().messages()[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Text5->text(), QStringLiteral("02"));
    m.ui().answer(Answer::Yes);
    QTest::keyClick(window.Text5, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    // Rejected, and the stored branch below is still 001: the typed 02 went with the window.
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(loadMichiganFiler(m.mi()).branch, QStringLiteral("001"));
    // Once with the boxes left closed and once with them opened but not changed: opening alone is
    // no change worth a question.
    for (const bool edit : {false, true}) {
        frmSpecialReportsMI unchanged(*m.w.session);
        unchanged.show();
        if (edit) unchanged.mnuEdit->trigger();
        QTest::keyClick(&unchanged, Qt::Key_Escape);
        EXPECT_FALSE(unchanged.isVisible());
    }
    // Still the two questions from above, so neither of the unchanged windows added one.
    EXPECT_EQ(m.ui().messages().size(), 2u);
    EXPECT_EQ(m.ui().unscripted(), 0);
}

TEST(MichiganEvaluation, TotalsAFileBySchedule)
{
    MichiganWorld m;
    // Builds a record with only the parts the evaluation needs: 12 leading characters, the code in
    // 5, 373 blanks, then the cost in columns 391 to 403 and the sticks in 404 to 416, with 13
    // blanks to end at 429, the record length of the return.
    const auto record = [](const char* code, const char* cost, const char* sticks) {
        return QStringLiteral("MIAOWC202401") + QString::fromLatin1(code).leftJustified(5) +
               QString(373, QLatin1Char(' ')) + QString::fromLatin1(cost).rightJustified(13) +
               QString::fromLatin1(sticks).rightJustified(13) + QString(13, QLatin1Char(' '));
    };
    const QString path = m.settings().specialReportPath + QStringLiteral("MITAX20240131.txt");
    files::writeLinesAsNamed(path, {record("T108B", "125.00", ""), record("C108B", "20.00", "400.00"),
                                    record("T103 ", "0.50", ""), record("C101C", "10.00", "5.00"),
                                    record("C101C", "10.00", "-5.00"), record("X999", "1.00", "1.00")});
    const MichiganEvaluation e = evaluateMichiganFile(path, m.settings().specialReportPath);
    // The C codes add the sticks and the T codes the cost: C108B gives 400.00 and not its cost of
    // 20.00, T108B gives 125.00. The C101C pair, 5.00 and -5.00, comes to zero and gets no line.
    // The list is sorted by code, unlike the file, and an amount under one has no leading zero.
    EXPECT_EQ(e.text, QStringLiteral("C108B : 400.00\r\nT103 : .50\r\nT108B : 125.00\r\n"));
    // An unknown code is reported by itself and its amounts stay out of the totals.
    EXPECT_EQ(e.undefined, QStringList{QStringLiteral("X999")});

    MI_Eval window(*m.w.session);
    window.setFiles(m.settings().specialReportPath, QStringLiteral("MITAX*.txt"));
    ASSERT_EQ(window.File1->count(), 1);
    window.activate();
    EXPECT_TRUE(window.Text1->toPlainText().isEmpty());
    m.ui().answer(Answer::Yes);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    const auto shown = m.ui().messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Evaluate file: ") + path);
    EXPECT_EQ(shown[0].title, QStringLiteral("Michigan Tax File"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Schedule not defined: X999"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Evaluate File"));
    // Line feeds alone here: the text box hands back its lines without the CR that e.text has.
    EXPECT_EQ(window.Text1->toPlainText(), QStringLiteral("C108B : 400.00\nT103 : .50\nT108B : 125.00\n"));

    // The data folder holds no file of this pattern, so this window meets the empty list: it says
    // so and leaves Command1 disabled.
    MI_Eval empty(*m.w.session);
    empty.setFiles(m.settings().dataFolder, QStringLiteral("MITAX*.txt"));
    empty.activate();
    EXPECT_EQ(m.ui().messages().back().text, QStringLiteral("No files were found."));
    EXPECT_FALSE(empty.Command1->isEnabled());
}

TEST(MichiganWindow, OpensTheReceiptsWithThePeriodAndTheTotalsAfterARun)
{
    MichiganWorld m;
    m.cigaretteFixture();
    frmSpecialReportsMI window(*m.w.session);
    window.Text1->setText(QStringLiteral("01/01/2024"));
    window.Text2->setText(QStringLiteral("01/31/2024"));
    EXPECT_FALSE(window.Command4->isEnabled());
    // Null until the callback fills them, so the comparisons fail if the receipts window never
    // opens.
    QDate start, end;
    m.ui().onDialog([&](QObject& dialog) {
        auto* receipts = qobject_cast<MI_ManualReceipts*>(&dialog);
        if (!receipts) return 0;
        start = receipts->startDate;
        end = receipts->endDate;
        EXPECT_EQ(receipts->DBGrid1->rowCount(), 2);
        return 0;
    });
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(start, QDate(2024, 1, 1));
    EXPECT_EQ(end, QDate(2024, 1, 31));
    m.ui().answer(Answer::Ok);
    m.ui().answer(Answer::Ok);
    m.ui().onDialog([](QObject&) { return 0; });
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    ASSERT_TRUE(window.Command4->isEnabled());
    // Read after the run: the same bracketed form that michiganCategoryCondition writes, but with
    // the table named and the field in braces.
    EXPECT_EQ(window.strCatSelect2, QStringLiteral("( {Inventory.Sales_Category}=5 )"));
    m.ui().onDialog([&](QObject& dialog) {
        auto* totals = qobject_cast<MI_DisplayTotal*>(&dialog);
        if (!totals) return 0;
        EXPECT_EQ(totals->windowTitle(), QStringLiteral("MI Reporting Totals"));
        // Each of the two buttons is expected to give one preview, which the count of jobs checks
        // below.
        QTest::mouseClick(totals->Command1, Qt::LeftButton);
        QTest::mouseClick(totals->Command3, Qt::LeftButton);
        return 0;
    });
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    QStringList previews;
    // Other kinds of print job are passed over; the device names serve only the failure text.
    for (const auto& job : m.w.printers.jobs())
        if (job.kind == QLatin1String("preview")) previews << job.deviceName;
    EXPECT_EQ(previews.size(), 2) << previews.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(m.ui().unscripted(), 0);
}

TEST(MichiganWindow, IsTheSpecialReportingWindowOfMichigan)
{
    common::WindowRegistry registry;
    registerMichiganWindows(registry);
    // The handler is looked up by this text, so the name given at registration must match it
    // exactly. Only its presence is checked; no window is opened.
    EXPECT_TRUE(registry.handler(QStringLiteral("frmSpecialReportsMI")));
}

} // namespace
} // namespace kx::filings::test
