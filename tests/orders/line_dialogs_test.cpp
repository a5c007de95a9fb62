/*
 * Drives the order-line dialogs and the order screen through real Qt windows, with a scripted
 * interaction standing in for the user. A test first queues what the user will do, then calls the
 * dialog's ask function or a screen command, which opens the window, runs the queued steps inside
 * it and returns the answer. The first tests check the dialogs alone by their returned values and
 * recorded messages. The later ones put order 500 into a database, open the order screen on it and
 * run menu commands by name, checking the screen, its context and the tables.
 */
#include "common/ui/MyInputBox.h"
#include "common/ui/window_registry.h"
#include "invoicing/ui/oSubtotal.h"
#include "orders/order_line.h"
#include "orders/order_repository.h"
#include "orders/ui/OrderChangeLine.h"
#include "orders/ui/OrderDeleteLine.h"
#include "orders/ui/orderDisplayLine.h"
#include "orders/ui/orderTruckStop.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/order_windows.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest/QTest>

namespace kx::orders
{

using namespace kx::counter;
using namespace kx::invoicing;
using namespace kx::orderscreen;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// Runs what the user does on the next dialog of type D, shown as the user sees it.
template <typename D> void onNext(test::ScriptedInteraction& ui, std::function<void(D&)> user)
{
    // The handler is stored here and runs later, when the dialog opens, so onNext has to come
    // before the call that opens it. user is copied into the handler, but what the caller's lambda
    // captures by reference must still be alive at that time.
    ui.onDialog([user](QObject& object) {
        auto* dialog = qobject_cast<D*>(&object);
        EXPECT_NE(dialog, nullptr) << object.objectName().toStdString();
        // EXPECT_NE doesn't stop the function, so a dialog of another type is answered with 0,
        // which is QDialog::Rejected, before the null pointer could be used.
        if (!dialog) return 0;
        dialog->show();
        // Qt gives a widget keyboard focus only in the active window. Without the activation and
        // the wait, the setFocus calls in the scripted steps would raise no focus-in or focus-out
        // events.
        QApplication::setActiveWindow(dialog);
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        user(*dialog);
        // The qualified call reads the QDialog result even if D declares a member of the same name
        // that hides it.
        return dialog->QDialog::result();
    });
}

void typeInto(QLineEdit* box, const QString& text)
{
    // The boxes open with text in them, and keyClicks inserts at the cursor. Selecting everything
    // first makes the typed text replace the old, so "1.00" doesn't end up joined to "5.25".
    box->selectAll();
    QTest::keyClicks(box, text);
}

ChangeLineInput lineInput()
{
    ChangeLineInput in;
    in.lineCaption = QStringLiteral("Line Number:  3");
    in.itemNumber = QStringLiteral("10");
    in.size = QStringLiteral(" ");
    in.description = QStringLiteral("ITEM");
    in.pack = QStringLiteral("1");
    in.price = QStringLiteral("5.25");
    in.cost = QStringLiteral("4.000");
    in.netCost = QStringLiteral(".000");
    in.retail = QStringLiteral("0");
    in.priceReference = QStringLiteral(".00");
    in.message = QStringLiteral(" ");
    in.quantityOrdered = QStringLiteral("2");
    in.quantityShipped = QStringLiteral("2");
    in.priceTaxNote = QStringLiteral("$4.20 / $1.05");
    in.tOTP = Currency::fromDouble(1.05);
    return in;
}

TEST(OrderChangeLineWindow, OkAnswersTheCheckedChangesAndEveryOtherCloseNothing)
{
    test::ScriptedInteraction ui;
    // OK is pressed three times in one showing of the dialog. 1.00 is under the tax of 1.05 and
    // -3.5 has a minus sign, so both leave the dialog open with a message; 3.5 passes and closes
    // it.
    onNext<OrderChangeLine>(ui, [&](OrderChangeLine& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Order Entry:  Change Line"));
        EXPECT_EQ(d.Label1[3]->text(), QStringLiteral("Line Number:  3"));
        EXPECT_EQ(d.Label5->text(), QStringLiteral("$4.20 / $1.05"));
        EXPECT_FALSE(d.Text1[0]->isEnabled());
        EXPECT_FALSE(d.Combo2->isVisible());
        typeInto(d.Text1[3], QStringLiteral("1.00")); // below the taxes: refused, the dialog stays
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        typeInto(d.Text1[3], QStringLiteral("-3.5")); // a minus is refused, not dropped
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        typeInto(d.Text1[3], QStringLiteral("3.5"));
        // keyClicks sends keys to the box without moving the focus there. The cost box needs the
        // focus first, so that moving on to Text1[9] really leaves it and triggers whatever
        // formatting is tied to that.
        d.Text1[4]->setFocus();
        typeInto(d.Text1[4], QStringLiteral("1.126"));
        d.Text1[9]->setFocus(); // leaving the cost entry keeps its three decimals
        EXPECT_EQ(d.Text1[4]->text(), QStringLiteral("1.126"));
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    const auto changes = OrderChangeLine::ask(ui, lineInput());
    ASSERT_TRUE(changes.has_value());
    EXPECT_EQ(changes->Price, Currency::fromDouble(3.5));
    EXPECT_EQ(changes->Cost, Currency::fromDouble(1.126));
    // Exactly two messages, in the order of the refused presses, also show that the third press
    // and the three-decimal cost raised none.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Price cannot be less than calculated tax amount."));
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("Price: enter it without a minus sign."));

    // 9.00 is a price OK would take, since it is above the 1.05 tax. The empty answer therefore
    // comes from how the dialog was closed, by Command2 or by the window itself, and not from a
    // refused value.
    for (bool closeBox : {false, true}) {
        onNext<OrderChangeLine>(ui, [&](OrderChangeLine& d) {
            typeInto(d.Text1[3], QStringLiteral("9.00"));
            if (closeBox)
                d.close();
            else
                QTest::mouseClick(d.Command2, Qt::LeftButton);
        });
        EXPECT_FALSE(OrderChangeLine::ask(ui, lineInput()).has_value());
    }
}

TEST(OrderDeleteLineWindow, OnlyYesAnswersYes)
{
    // The values are positional, and the checks below tie them to boxes: "4" appears in Text1[0],
    // "10" in Text1[4] and "6" in Text1[3]. The five texts differ, so a swapped pair among those
    // checked would show.
    const DeleteLineInput line{QStringLiteral("4"), QStringLiteral("10"), QStringLiteral(" "),
                               QStringLiteral("ITEM"), QStringLiteral("6")};
    enum class Act { Yes, No, Close };
    for (Act act : {Act::Yes, Act::No, Act::Close}) {
        test::ScriptedInteraction ui;
        onNext<OrderDeleteLine>(ui, [&](OrderDeleteLine& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Order Entry:  Confirm Line Delete"));
            EXPECT_EQ(d.Text1[0]->text(), QStringLiteral("4"));
            EXPECT_EQ(d.Text1[4]->text(), QStringLiteral("10"));
            EXPECT_EQ(d.Text1[3]->text(), QStringLiteral("6"));
            EXPECT_EQ(d.fromWhere, QStringLiteral("po"));
            if (act == Act::Yes) QTest::mouseClick(d.Command1, Qt::LeftButton);
            if (act == Act::No) QTest::mouseClick(d.Command2, Qt::LeftButton);
            if (act == Act::Close) d.close();
        });
        // The comparison gives true for Act::Yes alone, so both Command2 and closing the window
        // have to answer false.
        EXPECT_EQ(OrderDeleteLine::ask(ui, line, QStringLiteral("po")), act == Act::Yes);
    }
}

TEST(orderTruckStopWindow, OkCorrectsTheStopAndTakesTheChosenSalespersonsOwnNumber)
{
    HeaderChangesInput in;
    // The numbers 1, 2 and 5 are chosen so that list position and salesperson number part ways:
    // index 2 holds number 5. An answer worked out from the index would give 2 or 3 and fail the
    // check on S_Number.
    for (int s : {1, 2, 5})
        in.salespeople.push_back({s, QStringLiteral("REP %1").arg(s), QStringLiteral("0%1: REP %1").arg(s)});
    in.salespersonIndex = 0;
    in.routes.push_back({QStringLiteral("104"), QStringLiteral("104: NORTH")});
    in.stop = QStringLiteral("7");
    in.bundles = QStringLiteral("0");
    in.deliveryAmount = QStringLiteral("0");
    test::ScriptedInteraction ui;
    onNext<orderTruckStop>(ui, [&](orderTruckStop& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Order Header Changes"));
        EXPECT_EQ(d.Combo3->currentText(), QStringLiteral("Select/Set A Route"));
        EXPECT_FALSE(d.Check2->isVisible());
        d.Combo3->setCurrentIndex(1);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand. Index 1 is route 104 because index 0 holds the "Select/Set A
        // Route" prompt.
        emit d.Combo3->activated(1);
        EXPECT_EQ(d.Text1->text(), QStringLiteral("104"));
        // A stop that isn't a number doesn't hold the dialog open: "12a" gives stop 0, one
        // message, and the other changes are still returned.
        typeInto(d.Text2, QStringLiteral("12a"));
        d.Combo1->setCurrentIndex(2);
        d.Combo2->setCurrentIndex(3);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    const auto changes = orderTruckStop::ask(ui, in);
    ASSERT_TRUE(changes.has_value());
    EXPECT_EQ(changes->C_Stop, 0);
    EXPECT_EQ(changes->S_Number, 5);
    EXPECT_EQ(changes->C_Truck, QStringLiteral("104"));
    EXPECT_EQ(changes->Order_Type, DirectShip);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Non-numeric stop number - set to zero"));

    onNext<orderTruckStop>(ui, [&](orderTruckStop& d) { QTest::mouseClick(d.Command2, Qt::LeftButton); });
    EXPECT_FALSE(orderTruckStop::ask(ui, in).has_value());
}

// The order screen with order 500 of customer 77 on it and two lines.
void withOrderOnScreen(test::TestWorld& w, const std::function<void(frmOrderEntry&)>& check)
{
    // The customer, header and lines are stored before the window opens, since the screen's detail
    // is filled from inside the dialog handler further down.
    test::addCustomer(w.main(), 77, QStringLiteral("SHOP"));
    OrderHeader h;
    h.Order_Number = 500;
    h.C_Number = 77;
    OrderRepository(w.main()).create(h);
    for (int n = 1; n <= 2; ++n) {
        OrderLine l;
        l.Order_Number = 500;
        l.Line_Number = n;
        l.Item_Number = 10;
        l.Quantity_Ordered = 3;
        l.Quantity_Shipped = 3;
        w.main().insert(QStringLiteral("Order_Detail"), orderLineRow(l));
    }
    common::WindowRegistry registry;
    registerOrderWindows(registry);
    // The check runs inside this handler, while the order screen is open, and the handler is
    // entered only by the registry call at the end. Capturing by reference works because that call
    // finishes before this function returns.
    w.ui.onDialog([&](QObject& dialog) {
        auto* window = qobject_cast<frmOrderEntry*>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window) return 0;
        OrderContext& c = window->context();
        // The context is set directly, as if the order had been called up, and only then are the
        // detail and grid refreshed, so they work on order 500.
        c.order.header = h;
        c.order.currentOrder = 500;
        c.order.currentCustomer = 77;
        c.totals.runningTotal = Currency::fromDouble(6);
        window->setOrderDetail();
        window->refreshDetail();
        check(*window);
        return 0;
    });
    registry.handler(QStringLiteral("frmOrderEntry"))(nullptr, *w.session);
}

TEST(OrderScreenLineCommands, AMissingLineIsToldAndAClosedPromptDoesNothing)
{
    test::TestWorld w;
    withOrderOnScreen(w, [&](frmOrderEntry& screen) {
        EXPECT_TRUE(screen.isWired(QStringLiteral("mnuChangeLine")));
        EXPECT_TRUE(screen.isWired(QStringLiteral("mnuDeleteLine")));
        EXPECT_TRUE(screen.isWired(QStringLiteral("mnuDelete")));
        EXPECT_TRUE(screen.isWired(QStringLiteral("mnuLineDetail")));
        for (const char* entry : {"mnuChangeLine", "mnuDeleteLine", "mnuLineDetail"}) {
            // Emptying the record before each command lets the size checks below count what that
            // one command showed.
            w.ui.clear();
            onNext<common::MyInputBox>(w.ui, [](common::MyInputBox& d) {
                QTest::keyClicks(d.Text1, QStringLiteral("9"));
                QTest::mouseClick(d.Command1, Qt::LeftButton);
            });
            screen.openRegistered(QString::fromLatin1(entry));
            ASSERT_EQ(w.ui.messages().size(), 1u) << entry;
            EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Line Number Not Found"));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Line Number"));

            w.ui.clear();
            onNext<common::MyInputBox>(w.ui, [](common::MyInputBox& d) {
                QTest::keyClicks(d.Text1, QStringLiteral("1"));
                d.close();
            });
            screen.openRegistered(QString::fromLatin1(entry));
            EXPECT_EQ(w.ui.transcript().size(), 1u) << entry; // the prompt only
            EXPECT_TRUE(screen.context().order.invoiceChanges);
        }
        // Six prompts have been opened by now, two for each of the three commands, and both lines
        // must still be stored.
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")).toInt(), 2);

        // Line 2 deleted: its pieces leave the count and the grid.
        w.ui.clear();
        onNext<common::MyInputBox>(w.ui, [](common::MyInputBox& d) {
            QTest::keyClicks(d.Text1, QStringLiteral("2"));
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        // The steps are queued in the order the dialogs appear: first the line number prompt, then
        // the confirmation. Swapped, the type check in onNext would fail.
        onNext<OrderDeleteLine>(w.ui,
                                [](OrderDeleteLine& d) { QTest::mouseClick(d.Command1, Qt::LeftButton); });
        screen.openRegistered(QStringLiteral("mnuDeleteLine"));
        EXPECT_EQ(screen.controls().Data2->rowCount(), 1);
        EXPECT_EQ(screen.controls().Label1[4]->text(), QStringLiteral("Count: 3"));

        // The whole order deleted: the screen is cleared.
        w.ui.answer(Answer::Yes);
        screen.openRegistered(QStringLiteral("mnuDelete"));
        EXPECT_EQ(screen.context().order.currentOrder, 0);
        // One row in Order_Deletes is expected after a line and then the whole order were deleted,
        // so the table gains a row for just one of the two.
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Deletes")).toInt(), 1);
    });
}

TEST(OrderScreenLineCommands, LineItemDetailAsksForTheLineAndShowsItsPriceBrokenDown)
{
    test::TestWorld w;
    withOrderOnScreen(w, [&](frmOrderEntry& screen) {
        // The stored price includes the stamp tax, so the base shown is 52.50 - 20.00 = 32.50. The
        // update comes after the grid was filled, so the command has to show the line as it is now
        // stored.
        w.main().execute(QStringLiteral("UPDATE Order_Detail SET Price = 52.5, Cigarette_Tax_State = 20, "
                                        "FairTrade_Minimum = 48.1 WHERE Line_Number = 2"));
        // Cleared so that the flag found set at the end was set by this command, although it only
        // displays the line.
        screen.context().order.invoiceChanges = false;
        QString prompt;
        onNext<common::MyInputBox>(w.ui, [&](common::MyInputBox& d) {
            prompt = d.windowTitle() + QLatin1Char('|') + d.Label1->text();
            QTest::keyClicks(d.Text1, QStringLiteral("2"));
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        std::array<QString, 5> shown;
        onNext<orderDisplayLine>(w.ui, [&](orderDisplayLine& d) {
            for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = d.Label1[i]->text();
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        screen.openRegistered(QStringLiteral("mnuLineDetail"));
        EXPECT_EQ(prompt, QStringLiteral("Order Entry|Line Number To Display:"));
        const std::array<QString, 5> expected = {
            QStringLiteral("Base Price:  $32.50"), QStringLiteral("Stamp Tax:  $20.00"),
            QStringLiteral("OTP Tax:  $.00"), QStringLiteral("Fair Trade Minimum:  $48.10"),
            QStringLiteral("Total Price:  $52.50")};
        EXPECT_EQ(shown, expected);
        EXPECT_TRUE(screen.context().order.invoiceChanges);
        EXPECT_TRUE(w.ui.messages().empty());
        // Nothing on the order changed.
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")).toInt(), 2);
    });
}

TEST(OrderScreenTotals, EachCategoryIsNamedOnceAndTheShortSetNamesNone)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Sales_Categories")); // the twelve a new database has
    // The names show two treatments at once: a colon and a space are appended, and "&" becomes
    // "And". With only two categories stored, the third label has to stay empty.
    for (const auto& [number, name] : {std::pair{1, "CIGARETTES"}, std::pair{2, "CANDY & GUM"}})
        w.main().insert(QStringLiteral("Sales_Categories"),
                        {{QStringLiteral("Sales_Category"), number},
                         {QStringLiteral("Category_Desc"), QString::fromLatin1(name)}});
    withOrderOnScreen(w, [&](frmOrderEntry& screen) {
        // Both lines go into category 1, so its count is 3 + 3 = 6. Category 2 is still named, but
        // its count is blank and not zero.
        w.main().execute(QStringLiteral("UPDATE Order_Detail SET Sales_Category = 1"));
        for (const char* command : {"mnuSubT", "Command4"}) {
            SCOPED_TRACE(command);
            // mnuSubT opens the full set and Command4 the short one. Both must give 6 pieces; only
            // the category names and counts differ.
            const bool full = QLatin1String(command) == QLatin1String("mnuSubT");
            std::vector<QString> names;
            std::vector<QString> counts;
            QString pieces;
            onNext<oSubtotal>(w.ui, [&](oSubtotal& d) {
                for (std::size_t i = 0; i < 3; ++i) {
                    names.push_back(d.Label16[i]->text());
                    counts.push_back(d.Label15[i]->text());
                }
                pieces = d.displays[static_cast<std::size_t>(TotalsFigure::Pieces)]->text();
                QTest::mouseClick(d.Command1, Qt::LeftButton);
            });
            screen.openRegistered(QString::fromLatin1(command));
            EXPECT_EQ(pieces, QStringLiteral("6"));
            if (full) {
                EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("CIGARETTES: "),
                                                       QStringLiteral("CANDY And GUM: "), QString()}));
                EXPECT_EQ(counts, (std::vector<QString>{QStringLiteral("6"), QString(), QString()}));
            } else {
                EXPECT_EQ(names, (std::vector<QString>{QString(), QString(), QString()}));
            }
        }
    });
}

} // namespace
} // namespace kx::orders
