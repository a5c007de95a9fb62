/*
 * Types amounts into three receivables dialogs with real key events and compares what gets booked,
 * or which message refuses the entry. typeAmount installs a handler for the coming dialog; the
 * click on AcctRec's button then opens that dialog, and the handler works it. The table of cases
 * pairs each text with a window and a way of leaving the box, and the booked amount is read from
 * Cust_Receivables.
 */
#include "receivables/ui/AR_Payment.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/amount_box.h"
#include "receivables/ui/entry_dialogs.h"
#include "receivables_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

namespace kx::receivables
{
namespace
{

class AmountEntryTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        // Rewritten before each test, so bookings start from the same counter.
        writeCounter("1000   ");
    }
};

enum class Box { Payment, Adjustment, ReturnedCheck };
enum class Ends { EnterInTheBox, TabThenOk };

// Types the amount into the window's box as a clerk does and ends with Enter there, or with Tab and a
// click on OK; a window that refuses is cancelled.
template <class Window> void typeAmount(test::TestWorld& w, const QString& typed, Ends ends)
{
    // The handler runs later, inside the screen's click, when typeAmount has returned, so it
    // captures by value.
    w.ui.onDialog([=](QObject& d) {
        // The cast is unchecked: Window has to be the type that the clicked button opens.
        auto& window = static_cast<Window&>(d);
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        // Keyboard focus needs an active window, and the Tab cases depend on the box losing it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.txtRef->setText(QStringLiteral("R1"));
        QLineEdit* amount = window.template findChild<AmountBox*>();
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, typed);
        if (ends == Ends::EnterInTheBox) {
            QTest::keyClick(amount, Qt::Key_Return);
        } else {
            QTest::keyClick(amount, Qt::Key_Tab);
            QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        }
        // A refusal leaves the dialog open; rejecting it lets the click that opened it return.
        if (window.result() == 0 && window.isVisible()) window.reject();
        return window.result();
    });
}

TEST_F(AmountEntryTest, AmountsReadThousandsSeparatorsAndRefuseSignsAndLetters)
{
    const QString check = QStringLiteral("Invalid amount entered for this check");
    const QString adjustment = QStringLiteral("Invalid amount entered for this adjustment");
    const QString returned = QStringLiteral("Invalid amount entered for this returned check");
    // The adjustment of -1,234.505 is booked as -1234.51: rounded to cents, with the half going
    // away from zero.
    const struct {
        Box box;
        const char* typed;
        Ends ends;
        std::optional<double> booked; // the entry's amount, without the sign a payment is stored with
        QString message;
    } cases[] = {
        {Box::Payment, "1,234.50", Ends::EnterInTheBox, 1234.5, {}},
        {Box::Payment, "$1,234.50", Ends::TabThenOk, 1234.5, {}},
        {Box::Payment, "-100", Ends::EnterInTheBox, {}, check},
        {Box::Payment, "-100", Ends::TabThenOk, {}, check}, // not turned into 100 on the way out
        {Box::Payment, "abc", Ends::TabThenOk, {}, check},  // nor into 0.00
        {Box::Adjustment, "-1,234.505", Ends::EnterInTheBox, -1234.51, {}}, // a credit keeps its sign
        {Box::Adjustment, "2,500", Ends::TabThenOk, 2500, {}},
        {Box::Adjustment, "abc", Ends::TabThenOk, {}, adjustment},
        {Box::ReturnedCheck, "2,000.10", Ends::TabThenOk, 2000.1, {}},
        {Box::ReturnedCheck, "-45", Ends::TabThenOk, {}, returned},
        {Box::ReturnedCheck, "4S", Ends::EnterInTheBox, {}, returned},
    };
    AcctRec screen(*w.session);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.ui.clear();
        // Empties the table so that the SELECT without a condition finds this case's row or none.
        w.main().execute(QStringLiteral("DELETE FROM Cust_Receivables"));
        const QString typed = QString::fromLatin1(c.typed);
        switch (c.box) {
        case Box::Payment:
            typeAmount<AR_Payment>(w, typed, c.ends);
            screen.cmdPay->click();
            break;
        case Box::Adjustment:
            typeAmount<AR_Adjustment>(w, typed, c.ends);
            screen.cmdAdjust->click();
            break;
        case Box::ReturnedCheck:
            typeAmount<AR_ReturnCheck>(w, typed, c.ends);
            screen.cmdRetChk->click();
            break;
        }
        const auto row = w.main().first(QStringLiteral("SELECT Amount FROM Cust_Receivables"));
        ASSERT_EQ(row.has_value(), c.booked.has_value());
        if (row) {
            const double amount = row->value(QStringLiteral("Amount")).toDouble();
            // A payment is stored negative: 1,234.50 typed gives -1234.5 in the table, negated
            // here for the comparison.
            EXPECT_DOUBLE_EQ(c.box == Box::Payment ? -amount : amount, *c.booked);
        }
        const auto shown = w.ui.messages();
        // An empty message in the table of cases means that no box was shown.
        EXPECT_EQ(shown.empty() ? QString() : shown.front().text, c.message);
    }
}

} // namespace
} // namespace kx::receivables
