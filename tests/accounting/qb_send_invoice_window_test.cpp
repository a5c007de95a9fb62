/*
 * Drives the QB_SendInvoice window through real mouse clicks and menu triggers, with message
 * answers, dialogs and request replies scripted in advance. Each test starts from the same four
 * bills and their orders, queues what the window will be told, performs the action, then compares
 * the grid, the recorded messages and the stored rows. Replies and dialog handlers have to be in
 * place before the click or trigger, because the window uses them while that call is still
 * running.
 */
#include "accounting/ui/PO_QB_Reports.h"
#include "accounting/ui/QB_SendInvoice.h"
#include "accounting/ui/accounting_windows.h"
#include "admin/ui/frmPassword.h"
#include "support/grids.h"
#include "support/qb_bills_fixture.h"
#include "support/screenshots.h"
#include "support/scripted_processor.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kx::accounting
{
namespace
{

// GoogleTest builds a new fixture for each test, so the bills, recorded messages and script
// entries of one test don't reach the next.
class SendInvoiceWindowTest : public test::QbBillsFixture
{
protected:
    // Shared with the window's processor, so a test can add answers after the window is open and
    // read the requests afterwards.
    std::shared_ptr<test::ProcessorScript> script = std::make_shared<test::ProcessorScript>();

    void SetUp() override
    {
        // The stored password ends with a line break, yet the reset test gets through by typing
        // just 4711, so the line ending must not count in the comparison.
        w.touch(QStringLiteral("mgr.inf"), QStringLiteral("4711\r\n"));
        // Vendor and date order are made to disagree: Zeta's bill 1 comes first by entry date,
        // Alpha's bill 2 first by vendor. A sort that did nothing would therefore show.
        addBill(1, {{QStringLiteral("QB_VendorName"), QStringLiteral("Zeta")}});
        addBill(2, {{QStringLiteral("QB_VendorName"), QStringLiteral("Alpha")},
                    {QStringLiteral("Entry_Date"), QDate(2024, 3, 7)}});
        addBill(3, {{QStringLiteral("QB_Posted"), -1}, {QStringLiteral("Posting_Date"), QDate(2024, 3, 9)}});
        // An empty QVariant stores null, which is neither posted nor pending; bill 4 is there to
        // prove that the two filtered views leave it out.
        addBill(4, {{QStringLiteral("QB_Posted"), QVariant()}});
        for (std::int32_t r = 1; r <= 4; ++r)
            order(r);
        // Runs after the loop because an UPDATE that finds no row changes nothing and reports no
        // error. The value 3 gives the reset test something to see cleared.
        w.main().execute(
            QStringLiteral("UPDATE PO_Header_Updated SET QB_Reference = 3 WHERE PO_Number = 1003"));
    }
    // The caller owns the window. As a local of the test body it is destroyed before the fixture
    // members it refers to.
    std::unique_ptr<QB_SendInvoice> open()
    {
        auto window = std::make_unique<QB_SendInvoice>(*w.session, nullptr, test::scriptedProcessors(script));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    // Installs the reply to the password prompt; nothing is typed until the window opens that
    // prompt. Empty text stands for cancelling. The text is captured by value because the handler
    // runs after this method has returned, and the reference cast throws if some other dialog
    // turns up.
    void password(const QString& typed)
    {
        w.ui.onDialog([typed](QObject& dialog) {
            auto& prompt = dynamic_cast<admin::frmPassword&>(dialog);
            if (typed.isEmpty()) return int(QDialog::Rejected);
            QTest::keyClicks(prompt.Text1, typed);
            QTest::mouseClick(prompt.Command1, Qt::LeftButton);
            return prompt.result();
        });
    }
    static QStringList references(QB_SendInvoice& window) { return test::columnTexts(window.DBGrid1, 0); }
    QStringList titles()
    {
        QStringList out;
        for (const auto& m : w.ui.messages())
            out << m.title;
        return out;
    }
};

TEST_F(SendInvoiceWindowTest, OpensOnThePendingBillsByEntryDate)
{
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QB Invoice Processing"));
    EXPECT_TRUE(window->Option1->isChecked());
    EXPECT_TRUE(window->Option6->isChecked());
    EXPECT_FALSE(window->mnuView->isChecked());
    EXPECT_EQ(references(*window), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(window->DBGrid1->horizontalHeaderItem(24)->text(), QStringLiteral("Posting Date"));
    test::saveShot(*window, QStringLiteral("QB_SendInvoice"));
    // The steps run in sequence on one window. Option1 is already checked at opening, so the table
    // begins with Option2 to make every click a real change, and it ends on Option1 so that the
    // sort check below starts from the pending list.
    const struct {
        QRadioButton* option;
        bool resetEnabled;
        QStringList references;
    } views[] = {
        {window->Option2, true, {QStringLiteral("3")}},
        // A bill without a posted flag shows only here.
        {window->Option3,
         false,
         {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2")}},
        {window->Option1, false, {QStringLiteral("1"), QStringLiteral("2")}},
    };
    for (const auto& v : views) {
        QTest::mouseClick(v.option, Qt::LeftButton);
        EXPECT_EQ(window->mnuReset->isEnabled(), v.resetEnabled) << v.option->text().toStdString();
        EXPECT_EQ(references(*window), v.references) << v.option->text().toStdString();
    }
    QTest::mouseClick(window->Option5, Qt::LeftButton);
    EXPECT_EQ(references(*window), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    // Bill 3 is the only posted one, so row 0 is certain whatever sort is active. Its stored -1
    // has to read as Yes.
    QTest::mouseClick(window->Option2, Qt::LeftButton);
    EXPECT_EQ(window->DBGrid1->item(0, 23)->text(), QStringLiteral("Yes"));
    EXPECT_EQ(window->DBGrid1->item(0, 24)->text(), QStringLiteral("03/09/2024"));
}

TEST_F(SendInvoiceWindowTest, NothingIsSentWithoutSelectionOrConsent)
{
    auto window = open();
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    // An ASSERT rather than an EXPECT, since indexing an empty message list below would be
    // invalid.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No Invoices Have Been Selected"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("No Selections"));

    // By hand one bill at a time: the next row chosen takes the first one's place.
    test::addToSelection(window->DBGrid1, 0);
    test::addToSelection(window->DBGrid1, 1);
    EXPECT_EQ(window->selection(), QList<std::int32_t>{2});
    EXPECT_EQ(window->DBGrid1->selectionModel()->selectedRows().size(), 1);
    // Drops the earlier message so that the count of one below covers the confirmation alone.
    w.ui.clear();
    w.ui.answer(Answer::No);
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("OK to Post QB Invoices?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Confirm Posting"));
    // Refusing the confirmation keeps the choice, so the user can post again without selecting
    // anew.
    EXPECT_EQ(window->selection(), QList<std::int32_t>{2});
    EXPECT_TRUE(script->requests.isEmpty());
}

TEST_F(SendInvoiceWindowTest, SelectAllPostsTheListInItsOrder)
{
    auto window = open();
    QTest::mouseClick(window->Command3, Qt::LeftButton);
    EXPECT_EQ(window->selection(), (QList<std::int32_t>{1, 2}));
    // Answers are used in the order of the requests: bill 1 gets status 0 and is posted, bill 2
    // gets 3100 and stays pending. The final count is therefore 1, and the failure doesn't undo
    // the bill posted before it.
    script->answers.push_back(test::qbResponse(QStringLiteral("BillAddRs"), "0", "Info"));
    script->answers.push_back(
        test::qbResponse(QStringLiteral("BillAddRs"), "3100", "Error", "No such vendor"));
    w.ui.answer(Answer::Yes);
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_EQ(titles(),
              (QStringList{QStringLiteral("Confirm Posting"), QStringLiteral("Error from QuickBooks"),
                           QStringLiteral("QB INVOICE POST")}));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("QB Bills Posted = 1"));
    ASSERT_EQ(script->requests.size(), 2);
    // Zeta is the vendor of bill 1, so finding it in the first request shows that sending follows
    // the grid order.
    EXPECT_TRUE(script->requests[0].contains(QStringLiteral("<FullName>Zeta</FullName>")));
    EXPECT_EQ(references(*window), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(window->selection().isEmpty());
    // Posting bill 1 also writes its reference number to order 1001.
    EXPECT_EQ(orderReference("PO_Header", 1001), 1);
    EXPECT_EQ(value::toDate(billValue(1, "Posting_Date")), QDate::currentDate());

    QTest::mouseClick(window->Command3, Qt::LeftButton);
    QTest::mouseClick(window->Command4, Qt::LeftButton);
    // The window's own selection list and the grid's highlighted rows are separate states;
    // clearing must empty both.
    EXPECT_TRUE(window->selection().isEmpty());
    EXPECT_TRUE(window->DBGrid1->selectionModel()->selectedRows().isEmpty());
}

TEST_F(SendInvoiceWindowTest, TheRequestViewsCancelSkipsTheBill)
{
    auto window = open();
    window->mnuView->trigger();
    EXPECT_TRUE(window->mnuView->isChecked());
    test::addToSelection(window->DBGrid1, 0);
    w.ui.answer(Answer::Yes);
    // Stands in for the user pressing cancel in the request view. The run still finishes with its
    // summary, counting 0, and both bills stay in the pending list.
    w.ui.onDialog([](QObject& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("GL_XML_Display"));
        return GL_XML_Display::CancelCode;
    });
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_TRUE(script->requests.isEmpty());
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("QB Bills Posted = 0"));
    EXPECT_EQ(references(*window), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(SendInvoiceWindowTest, OnlyAManagerResetsPostedBills)
{
    auto window = open();
    QTest::mouseClick(window->Option2, Qt::LeftButton);
    test::addToSelection(window->DBGrid1, 0);
    // The empty string cancels the prompt and 1234 is a wrong password. Neither may get as far as
    // the confirmation, so only the absence of that title is checked, along with the untouched
    // reference.
    for (const QString& typed : {QString(), QStringLiteral("1234")}) {
        w.ui.clear();
        password(typed);
        window->mnuReset->trigger();
        for (const auto& m : w.ui.messages())
            EXPECT_NE(m.title, QStringLiteral("Confirm Reset"));
        EXPECT_EQ(orderReference("PO_Header_Updated", 1003), 3);
    }
    w.ui.clear();
    password(QStringLiteral("4711"));
    w.ui.answer(Answer::No);
    window->mnuReset->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("OK to Reset Select QB Invoice ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Confirm Reset"));
    // No is the preset answer, so pressing Enter by reflex doesn't reset a bill.
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
    EXPECT_NE(billValue(3, "QB_Posted").toInt(), 0);

    w.ui.clear();
    password(QStringLiteral("4711"));
    w.ui.answer(Answer::Yes);
    window->mnuReset->trigger();
    EXPECT_EQ(titles(),
              (QStringList{QStringLiteral("Confirm Reset"), QStringLiteral("QB INVOICE POST (RESET)")}));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("QB Bills Reset = 1"));
    EXPECT_EQ(billValue(3, "QB_Posted").toInt(), 0);
    // A reset clears the posted flag and the order references but keeps the old posting date.
    EXPECT_EQ(value::toDate(billValue(3, "Posting_Date")), QDate(2024, 3, 9));
    EXPECT_EQ(orderReference("PO_Header", 1003), 0);
    EXPECT_EQ(orderReference("PO_Header_Updated", 1003), 0);
    // The posted view is still selected, so the list being empty shows that it was reloaded after
    // the reset.
    EXPECT_TRUE(references(*window).isEmpty());
}

TEST_F(SendInvoiceWindowTest, TheBillReportsOpenInBillMode)
{
    auto window = open();
    // The doubled apostrophe is SQL escaping, so the stored name is MOM'S. It is changed before
    // the dialog opens and picked for printing below, which tests a quote both in the list and in
    // a report run.
    w.main().execute(
        QStringLiteral("UPDATE Sales_Categories SET Category_Desc = 'MOM''S' WHERE Sales_Category = 3"));
    QStringList seen;
    // Capturing by reference works because the handler runs inside the trigger call, while the
    // list is still in scope.
    w.ui.onDialog([&](QObject& dialog) {
        auto& reports = dynamic_cast<PO_QB_Reports&>(dialog);
        seen << reports.windowTitle() << reports.Frame2->title() << reports.Combo1->currentText()
             << reports.Combo2->currentText() << reports.Option1->text() << reports.Combo3->itemText(3);
        test::saveShot(reports, QStringLiteral("PO_QB_Reports"));
        // With entry 0 chosen the print button brings up the request to select a report. Of the
        // five clicks in this handler, that one gives the single message and the other four give
        // the four jobs.
        reports.Combo1->setCurrentIndex(0);
        QTest::mouseClick(reports.Command1, Qt::LeftButton);
        reports.Combo1->setCurrentIndex(1);
        reports.Text1->setText(QStringLiteral("01/01/2024"));
        reports.Text2->setText(QStringLiteral("01/31/2024"));
        reports.Combo3->setCurrentIndex(3);
        QTest::mouseClick(reports.Command1, Qt::LeftButton);
        // The window stays for the next print: the comparison, then the category totals.
        for (const int report : {2, 3}) {
            reports.Combo1->setCurrentIndex(report);
            QTest::mouseClick(reports.Command1, Qt::LeftButton);
        }
        reports.Combo3->setCurrentIndex(0);
        QTest::mouseClick(reports.Command1, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    window->mnuQBList->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("QB Bills"), QStringLiteral("QB Invoice Date"),
                                 QStringLiteral("QB Bills - Listing"), QStringLiteral("Sort by Vendor"),
                                 QStringLiteral("Pending"), QStringLiteral("03: MOM'S")}));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please Select A Report"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("QB Bills Report Select"));
    // The four installed bill reports read the bills database.
    ASSERT_EQ(w.printers.jobs().size(), 4u);
    for (const auto& job : w.printers.jobs())
        EXPECT_EQ(job.kind, QStringLiteral("preview"));

    seen.clear();
    w.ui.onDialog([&](QObject& dialog) {
        auto& reports = dynamic_cast<PO_QB_Reports&>(dialog);
        seen << reports.windowTitle() << reports.Combo1->currentText() << reports.Option2->text();
        QTest::mouseClick(reports.Command1, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    // The same dialog class opens in its other mode, and its preselected report prints at once.
    // Jobs add up across both dialogs, hence 5 in total.
    window->mnuUp->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Updated PO - QB Bills"),
                                 QStringLiteral("Updated PO: QB Bills"), QStringLiteral("QB Bills Only")}));
    EXPECT_EQ(w.printers.jobs().size(), 5u);
}

TEST_F(SendInvoiceWindowTest, TheMainMenuEntryOpensTheScreen)
{
    common::WindowRegistry registry;
    registerAccountingWindows(registry);
    QString opened;
    w.ui.onDialog([&](QObject& dialog) {
        opened = dialog.objectName();
        return int(QDialog::Accepted);
    });
    // Stops the test if no handler is registered under this name, as the next line calls it
    // directly.
    ASSERT_TRUE(registry.handler(QStringLiteral("mnuPostQB")));
    registry.handler(QStringLiteral("mnuPostQB"))(nullptr, *w.session);
    EXPECT_EQ(opened, QStringLiteral("QB_SendInvoice"));
}

} // namespace
} // namespace kx::accounting
