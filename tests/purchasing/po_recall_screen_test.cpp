#include "common/ui/MyInputBox.h"
#include "common/ui/window_registry.h"
#include "po_fixture.h"
#include "purchasing/ui/POChangeLine.h"
#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/frmPOQtyConfirm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

using namespace purchasing;

void addLines(test::POWorld& w, long po, std::initializer_list<std::pair<double, double>> orderedRecd)
{
    long line = 0;
    for (const auto& [ordered, recd] : orderedRecd) {
        ++line;
        w.addLine(po, line, 100 + line);
        w.setLine(po, line, ordered, recd);
    }
}

std::vector<double> received(test::POWorld& w, long po)
{
    std::vector<double> r;
    for (const db::Row& row :
         w.main().rows(QStringLiteral("SELECT Recd FROM PO_Detail WHERE PO_Number = :p ORDER BY Line_Number"),
                       {{QStringLiteral(":p"), qlonglong(po)}}))
        r.push_back(row.value(QStringLiteral("Recd")).toDouble());
    return r;
}

// Chooses the PO in the recall dialog and presses OK; `boxes` unticks the named box first.
// Answers the shared line-number box with `text`.
void typeLine(test::POWorld& w, const QString& text)
{
    w.ui.onDialog([text](QObject& d) {
        auto& box = static_cast<common::MyInputBox&>(d);
        box.Text1->setText(text);
        box.Command1->click();
        return 1;
    });
}

void recallWith(test::POWorld& w, long po, QCheckBox* PORecall::*untick = nullptr)
{
    w.ui.onDialog([po, untick](QObject& d) {
        auto& r = static_cast<PORecall&>(d);
        for (int i = 0; i < r.DBList1->count(); ++i)
            if (r.DBList1->item(i)->text().startsWith(QString::number(po) + QStringLiteral(" ")))
                r.DBList1->setCurrentRow(i);
        if (untick) (r.*untick)->setChecked(false);
        r.Command1->click();
        return 1;
    });
}

TEST(PORecallScreen, WithNoOpenPOOnlyCancelIsLeft)
{
    test::POWorld w;
    w.addPO(1240, poPosted);
    PORecall dialog(*w.session, std::nullopt);
    EXPECT_EQ(dialog.DBList1->count(), 0);
    EXPECT_FALSE(dialog.Command1->isEnabled());
    EXPECT_FALSE(dialog.Command3->isEnabled());
    EXPECT_TRUE(dialog.Command2->isEnabled());
}

TEST(PORecallScreen, TheDialogShowsABackOrderAndSortsByVendor)
{
    test::POWorld w;
    w.addPO(1240, poReleased, 12, 1234);
    w.addPO(1241, poEntered);
    PORecall dialog(*w.session, std::nullopt);
    ASSERT_EQ(dialog.DBList1->count(), 2);
    EXPECT_EQ(dialog.DBList1->currentRow(), 1);
    EXPECT_TRUE(dialog.Label1->text().isEmpty());
    dialog.DBList1->setCurrentRow(0);
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("1240"));
    EXPECT_EQ(dialog.Label9->text(), QStringLiteral("PO: Released"));
    EXPECT_EQ(dialog.Label10->text(), QStringLiteral("Backordered from: 1234"));
    EXPECT_FALSE(dialog.Label10->isHidden());
    EXPECT_EQ(dialog.Command3->text(), QStringLiteral("&Sort by Vendor"));
    dialog.Command3->click();
    EXPECT_EQ(dialog.Command3->text(), QStringLiteral("&Sort by PO Number"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("1241"));
    EXPECT_TRUE(dialog.Label10->isHidden());
}

TEST(PORecallScreen, AClickOrAKeyOnThePreselectedPOShowsItsDetails)
{
    for (const bool byMouse : {true, false}) {
        test::POWorld w;
        w.addPO(1240, poReleased);
        w.addPO(1241, poEntered);
        PORecall dialog(*w.session, std::nullopt);
        dialog.show();
        ASSERT_EQ(dialog.DBList1->currentRow(), 1);
        ASSERT_TRUE(dialog.Label1->text().isEmpty());
        if (byMouse) {
            const QRect row = dialog.DBList1->visualItemRect(dialog.DBList1->item(1));
            QTest::mouseClick(dialog.DBList1->viewport(), Qt::LeftButton, {}, row.center());
        } else {
            QTest::keyClick(dialog.DBList1, Qt::Key_End); // already on the last row
        }
        EXPECT_EQ(dialog.DBList1->currentRow(), 1) << byMouse;
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("1241")) << byMouse;
        EXPECT_EQ(dialog.Label9->text(), QStringLiteral("PO: Entered")) << byMouse;
    }
}

TEST(PORecallScreen, ARecalledReleasedPOOffersReceivingAndShowsItsBackOrder)
{
    test::POWorld w;
    w.addPO(1240, poReleased, 12, 1234);
    addLines(w, 1240, {{5, 0}, {0, 0}, {2, 0}});
    w.session->settings.poPostPrompt = false; // posting leaves the PO for the daily update
    frmPOEntry screen(*w.session, nullptr);
    recallWith(w, 1240);
    screen.entry(QStringLiteral("mnuRecall"))->trigger();
    EXPECT_EQ(screen.state().currentOrder, 1240);
    EXPECT_EQ(screen.state().lastLine, 3);
    EXPECT_EQ(screen.Label1[1]->text(), QStringLiteral("Backordered from: 1234"));
    EXPECT_EQ(screen.Label1[8]->text(), QStringLiteral("Status: Released Purchase Order"));
    // Which road "Post To Inventory" takes is said before it is taken.
    EXPECT_EQ(screen.LabelRoad->text(), QStringLiteral("Post To Inventory leaves the received stock for the "
                                                       "daily update, which moves it into inventory."));
    EXPECT_EQ(screen.DBGrid1->rowCount(), 3);
    ASSERT_TRUE(screen.entry(QStringLiteral("mnuRecv"))->isEnabled());
    w.ui.answer(Answer::Ok);
    screen.entry(QStringLiteral("mnuRecv"))->trigger();
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("Set Received Quantity = Quantity Ordered for all items."));
    EXPECT_EQ(received(w, 1240), (std::vector<double>{5, 0, 2}));
    w.ui.answer(Answer::Cancel);
    screen.entry(QStringLiteral("mnuRecvZ"))->trigger();
    EXPECT_EQ(received(w, 1240), (std::vector<double>{5, 0, 2}));
    w.ui.answer(Answer::Ok);
    screen.entry(QStringLiteral("mnuRecvZ"))->trigger();
    EXPECT_EQ(received(w, 1240), (std::vector<double>{0, 0, 0}));
}

TEST(PORecallScreen, ChangeLineReceivesThroughTheDialog)
{
    test::POWorld w;
    w.addPO(1240, poReleased);
    addLines(w, 1240, {{10, 0}});
    frmPOEntry screen(*w.session, nullptr);
    recallWith(w, 1240);
    screen.mnuRecall_Click();
    w.ui.onDialog([](QObject& d) {
        auto& box = static_cast<common::MyInputBox&>(d);
        box.Text1->setText(QStringLiteral("1"));
        box.Command1->click();
        return 1;
    });
    const auto lineRow = [&w] {
        return w.main().first(QStringLiteral("SELECT * FROM PO_Detail WHERE PO_Number = 1240"))->values();
    };
    const auto before = lineRow();
    w.ui.onDialog([&](QObject& d) {
        auto& c = static_cast<POChangeLine&>(d);
        const auto* lineLabel = c.findChild<QLabel*>(QStringLiteral("Label1_3"));
        EXPECT_TRUE(lineLabel && lineLabel->text() == QStringLiteral("Line Number:  1"));
        for (int box : {1, 2, 9}) // size, description and message of a line that has none
            EXPECT_EQ(c.Text1[std::size_t(box)]->text(), QStringLiteral(" ")) << box;
        EXPECT_FALSE(c.Text1[5]->isEnabled());
        EXPECT_TRUE(c.Text1[6]->isEnabled());
        c.Text1[4]->setText(QStringLiteral("-3.456"));
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(c.Text1[4], &leave);
        EXPECT_EQ(c.Text1[4]->text(), QStringLiteral("-3.46"));
        c.Text1[8]->setText(QStringLiteral("abc"));
        c.Command1->click();
        EXPECT_EQ(lineRow(), before); // refused: not even the cost is written
        EXPECT_NE(c.result(), QDialog::Accepted);
        c.Text1[8]->setText(QStringLiteral("0"));
        c.Text1[6]->setText(QStringLiteral("12"));
        c.Command1->click();
        return 1;
    });
    screen.entry(QStringLiteral("mnuChangeLine"))->trigger();
    const auto& shown = w.ui.messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, QStringLiteral("Invalid Data:  Received Short"));
    EXPECT_EQ(shown.back().title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(received(w, 1240), (std::vector<double>{12}));
    EXPECT_DOUBLE_EQ(
        w.main().scalar(QStringLiteral("SELECT Cost FROM PO_Detail WHERE PO_Number = 1240")).toDouble(),
        3.46);
}

TEST(PORecallScreen, ConfirmationZeroesAndDisablesReceivingUntilCleared)
{
    test::POWorld w;
    w.session->settings.poConfirmation = false;
    {
        frmPOEntry screen(*w.session, nullptr);
        EXPECT_FALSE(screen.entry(QStringLiteral("mnuConfirm"))->isEnabled());
        EXPECT_FALSE(screen.entry(QStringLiteral("mnuViewU"))->isEnabled());
    }
    w.session->settings.poConfirmation = true;
    w.session->settings.poConfirmZeroReceived = true;
    w.addPO(1240, poReleased);
    w.addPO(1241, poEntered);
    addLines(w, 1240, {{5, 5}, {3, 0}, {2, -2}});
    common::WindowRegistry registry;
    registry.add(QStringLiteral("frmPOEntry/mnuReceive"),
                 [](QWidget*, Session&) { return common::AfterWindow::Nothing; });
    frmPOEntry screen(*w.session, &registry);
    ASSERT_TRUE(screen.entry(QStringLiteral("mnuReceive"))->isEnabled());
    ASSERT_TRUE(screen.entry(QStringLiteral("mnuConfirm"))->isEnabled());
    w.ui.onDialog([](QObject& d) {
        auto& r = static_cast<PORecall&>(d);
        EXPECT_EQ(r.DBList1->count(), 1); // released POs only
        EXPECT_TRUE(r.Check1->isChecked());
        EXPECT_FALSE(r.Frame4->isHidden());
        r.Check2->setChecked(false);
        r.Command1->click();
        return 1;
    });
    w.ui.answer(Answer::Yes);
    screen.entry(QStringLiteral("mnuConfirm"))->trigger();
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("PO CONFIRMATION"));
    EXPECT_EQ(received(w, 1240), (std::vector<double>{0, 0, -2}));
    EXPECT_TRUE(screen.state().PO_CONFIRMATION_MODE);
    EXPECT_TRUE(screen.state().PO_CONFIRMATION_IGNORE_BOX);
    EXPECT_FALSE(screen.state().PO_CONFIRMATION_IGNORE_CASE);
    EXPECT_TRUE(screen.entry(QStringLiteral("mnuViewU"))->isChecked());
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuRecv"))->isEnabled());
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuConfirm"))->isEnabled());
    EXPECT_FALSE(screen.findChild<QMenu*>(QStringLiteral("mnuSort"))->menuAction()->isEnabled());
    EXPECT_FALSE(screen.Frame4->isHidden());
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuReceive"))->isEnabled());
    screen.Command6->click();
    EXPECT_FALSE(screen.state().PO_CONFIRMATION_MODE);
    EXPECT_TRUE(screen.findChild<QMenu*>(QStringLiteral("mnuSort"))->menuAction()->isEnabled());
    EXPECT_TRUE(screen.entry(QStringLiteral("mnuReceive"))->isEnabled()); // "Create PO From Wand"
    EXPECT_TRUE(screen.entry(QStringLiteral("mnuConfirm"))->isEnabled());
}

TEST(PORecallScreen, ASecondWorkstationGetsTheLockMessageAndAnEmptyScreen)
{
    test::POWorld w;
    w.addPO(1240, poReleased);
    frmPOEntry first(*w.session, nullptr);
    recallWith(w, 1240);
    first.mnuRecall_Click();
    ASSERT_EQ(first.state().currentOrder, 1240);
    EXPECT_EQ(test::otherWorkstationHolds(w, 1240), QByteArray("error 3260"));
    first.Command6->click();
    EXPECT_EQ(test::otherWorkstationHolds(w, 1240), QByteArray("ready"));
}

TEST(PORecallScreen, ARecallAnotherWorkstationRefusesLeavesThisScreenEmpty)
{
    for (const bool confirmation : {false, true}) {
        test::POWorld w;
        w.session->settings.poConfirmation = true;
        w.addPO(1240, poReleased, 12, 1234);
        w.addPO(1241, poReleased, 12, 1234);
        addLines(w, 1240, {{5, 0}});
        addLines(w, 1241, {{3, 0}, {4, 0}});
        QProcess other;
        other.start(test::helperProgram(), {QStringLiteral("hold-record"), w.mainDbPath(),
                                            QStringLiteral("PO_Header"), QStringLiteral("1240")});
        ASSERT_TRUE(other.waitForReadyRead(10000));
        ASSERT_EQ(other.readLine().trimmed(), QByteArray("ready"));
        frmPOEntry screen(*w.session, nullptr);
        auto recall = [&](long po) {
            recallWith(w, po);
            confirmation ? screen.mnuConfirm_Click() : screen.mnuRecall_Click();
        };
        recall(1241); // something on screen first
        ASSERT_EQ(screen.state().currentOrder, 1241) << confirmation;
        ASSERT_EQ(screen.DBGrid1->rowCount(), 2) << confirmation;
        recall(1240);
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Order Record Locked")) << confirmation;
        EXPECT_EQ(screen.state().currentOrder, 0) << confirmation;
        EXPECT_FALSE(screen.state().PO_CONFIRMATION_MODE) << confirmation;
        EXPECT_EQ(screen.DBGrid1->rowCount(), 0) << confirmation;
        EXPECT_EQ(screen.DBGrid1->styleSheet(), QString()) << confirmation; // not the confirmation yellow
        for (int i : {1, 6, 8})
            EXPECT_TRUE(screen.Label1[std::size_t(i)]->isHidden()) << confirmation << i;
        EXPECT_EQ(screen.CLabel[0]->text(), QString()) << confirmation;
        EXPECT_EQ(screen.CLabel[7]->text(), QString()) << confirmation;
        EXPECT_TRUE(screen.FrameInput->isHidden()) << confirmation;
        EXPECT_TRUE(screen.Frame4->isHidden()) << confirmation;
        EXPECT_FALSE(screen.entry(QStringLiteral("mnuRecv"))->isEnabled()) << confirmation;
        other.kill();
        other.waitForFinished(5000);
    }
}

TEST(PORecallScreen, AnUntickedBoxUpcScansWithoutWarningAndTheCompleteLineLeavesTheView)
{
    test::POWorld w;
    Settings& s = w.session->settings;
    s.poConfirmation = true;
    s.poConfirmAutoScan = true;
    test::addItem(
        w.main(), 100, QStringLiteral("COLA"),
        {{QStringLiteral("Pack"), 24}, {QStringLiteral("Upc_Number"), QStringLiteral("1111111111")}});
    w.addPO(1240, poReleased);
    addLines(w, 1240, {{1, 0}, {4, 0}});
    w.main().execute(
        QStringLiteral("UPDATE PO_Detail SET Item_Number = 100, Pack = 12 WHERE Line_Number = 1"));
    frmPOEntry screen(*w.session, nullptr);
    recallWith(w, 1240, &PORecall::Check2);
    screen.mnuConfirm_Click();
    ASSERT_TRUE(screen.state().PO_CONFIRMATION_MODE);
    EXPECT_TRUE(screen.state().autoScan);
    EXPECT_EQ(screen.DBGrid1->rowCount(), 2);
    w.ui.onDialog([](QObject& d) {
        static_cast<QDialog&>(d).accept();
        return 1;
    });
    const auto asked = w.ui.messages().size();
    screen.OInput->setText(QStringLiteral("1111111111"));
    screen.Command5->click();
    EXPECT_EQ(w.ui.messages().size(), asked);
    EXPECT_EQ(received(w, 1240), (std::vector<double>{1, 0}));
    EXPECT_EQ(screen.DBGrid1->rowCount(), 1);
}

TEST(PORecallScreen, EscAtTheFirstScansCaseCountCancelsItAndTheFramesCloseButtonGoesOn)
{
    struct Case {
        const char* how;
        std::function<void(frmPOQtyConfirm&)> close;
        bool cancels;
    };
    const std::vector<Case> cases = {
        {"Esc", [](frmPOQtyConfirm& d) { QTest::keyClick(&d, Qt::Key_Escape); }, true},
        {"Cancel", [](frmPOQtyConfirm& d) { d.Command2->click(); }, true},
        {"frame", [](frmPOQtyConfirm& d) { d.close(); }, false},
    };
    for (const Case& c : cases) {
        test::POWorld w;
        w.session->settings.poConfirmation = true;
        w.session->settings.poConfirmAutoScan = true;
        test::addItem(
            w.main(), 100, QStringLiteral("COLA"),
            {{QStringLiteral("Pack"), 24}, {QStringLiteral("Upc_Number"), QStringLiteral("1111111111")}});
        w.addPO(1240, poReleased);
        addLines(w, 1240, {{1, 0}});
        w.main().execute(QStringLiteral("UPDATE PO_Detail SET Item_Number = 100, Pack = 12"));
        frmPOEntry screen(*w.session, nullptr);
        recallWith(w, 1240, &PORecall::Check2);
        screen.mnuConfirm_Click();
        ASSERT_TRUE(screen.state().PO_CONFIRMATION_MODE);
        bool asked = false;
        w.ui.onDialog([&](QObject& d) {
            auto& confirm = dynamic_cast<frmPOQtyConfirm&>(d);
            asked = true;
            confirm.show();
            c.close(confirm);
            return confirm.result();
        });
        screen.OInput->setText(QStringLiteral("1111111111"));
        screen.Command5->click();
        EXPECT_TRUE(asked) << c.how;
        EXPECT_EQ(received(w, 1240), (std::vector<double>{c.cancels ? 0.0 : 1.0})) << c.how;
        if (c.cancels) {
            EXPECT_EQ(screen.state().PO_CONFIRMATION_QTY, -1) << c.how;
        }
    }
}

TEST(PORecallScreen, LineZeroOpensThePOInformationOnlyFromChangeAndAMissingLineSendsTheFocusBack)
{
    struct Case {
        const char* command;
        const char* line;
        bool itemWaiting; // an item found, its quantity not yet given
        bool opensInfo;
        const char* focus;
    };
    const Case cases[] = {
        {"mnuChangeLine", "0", false, true, nullptr},   {"mnuDeleteLine", "0", false, false, "OInput"},
        {"mnuDeleteLine", "7", true, false, "OInputQ"}, {"mnuChangeLine", "7", true, false, "OInputQ"},
        {"mnuChangeLine", "7", false, false, "OInput"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.command) + " " + c.line;
        test::POWorld w;
        test::addItem(w.main(), 100, QStringLiteral("COLA"));
        w.addPO(1240, poEntered);
        addLines(w, 1240, {{1, 0}, {2, 0}});
        common::WindowRegistry registry;
        bool deleteAsked = false;
        registry.addDialog<QStringList, bool>(QStringLiteral("OrderDeleteLine/po"),
                                              [&](QWidget*, Session&, const QStringList&) {
                                                  deleteAsked = true;
                                                  return std::optional<bool>(false);
                                              });
        frmPOEntry screen(*w.session, &registry);
        recallWith(w, 1240);
        screen.mnuRecall_Click();
        if (c.itemWaiting) {
            screen.OInput->setText(QStringLiteral("100"));
            screen.Command5->click();
            ASSERT_FALSE(screen.OInput->isEnabled()) << what;
        }
        w.ui.clear();
        typeLine(w, QString::fromLatin1(c.line));
        QString opened;
        w.ui.onDialog([&opened](QObject& d) {
            opened = d.objectName();
            static_cast<QDialog&>(d).reject();
            return 0;
        });
        screen.entry(QString::fromLatin1(c.command))->trigger();
        EXPECT_FALSE(deleteAsked) << what;
        EXPECT_EQ(opened, c.opensInfo ? QStringLiteral("poInfo") : QString()) << what;
        if (c.opensInfo) continue;
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 1u) << what;
        EXPECT_EQ(shown[0].text, QStringLiteral("Line Number Not Found")) << what;
        EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Line Number")) << what;
        ASSERT_TRUE(screen.focusWidget()) << what;
        EXPECT_EQ(screen.focusWidget()->objectName(), QString::fromLatin1(c.focus)) << what;
    }
}

TEST(PORecallScreen, DeleteLineAsksThroughTheDeleteDialogAndLeavesTheGap)
{
    test::POWorld w;
    test::addItem(w.main(), 500, QStringLiteral("COLA"));
    w.addPO(1240, poEntered);
    addLines(w, 1240, {{1, 0}, {2, 0}, {3, 0}});
    common::WindowRegistry registry;
    QStringList shown;
    registry.addDialog<QStringList, bool>(QStringLiteral("OrderDeleteLine/po"),
                                          [&shown](QWidget*, Session&, const QStringList& line) {
                                              shown = line;
                                              return std::optional<bool>(true);
                                          });
    frmPOEntry screen(*w.session, &registry);
    recallWith(w, 1240);
    screen.mnuRecall_Click();
    ASSERT_TRUE(screen.entry(QStringLiteral("mnuDeleteLine"))->isEnabled());
    w.ui.onDialog([](QObject& d) {
        auto& box = static_cast<common::MyInputBox&>(d);
        box.Text1->setText(QStringLiteral("2"));
        box.Command1->click();
        return 1;
    });
    screen.entry(QStringLiteral("mnuDeleteLine"))->trigger();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0], QStringLiteral("2"));
    EXPECT_EQ(shown[2], QStringLiteral(" ")); // size and description of a line that has none
    EXPECT_EQ(shown[3], QStringLiteral(" "));
    EXPECT_EQ(w.count("PO_Detail"), 2);
    EXPECT_EQ(screen.DBGrid1->rowCount(), 2);
    screen.Command6->click();
    recallWith(w, 1240);
    screen.mnuRecall_Click();
    EXPECT_EQ(screen.state().lastLine + 1, 4);
    screen.OInput->setText(QStringLiteral("500"));
    screen.Command5->click();
    screen.OInputQ->setText(QStringLiteral("1"));
    screen.Command5->click();
    EXPECT_EQ(w.count("PO_Detail"), 3);
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT Line_Number FROM PO_Detail WHERE PO_Number = 1240 AND "
                                         "Item_Number = 500"))
                  .toInt(),
              4);
}

} // namespace
} // namespace kx
