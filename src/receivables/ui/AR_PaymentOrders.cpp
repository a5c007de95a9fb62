/*
 * Receives a payment on account during order entry, with the account's open items listed above the
 * check form. ok() takes the payment through a fixed order: reference, amount, confirmation,
 * booking by m_post, then the optional receipt by m_print. m_posted marks the point of no return:
 * once it is set, ok() does not book again, and ask() returns it however the window is closed.
 * Both callbacks come from the caller and receive the same PaymentDraft, so the receipt shows the
 * reference and amount that were booked.
 */
#include "receivables/ui/AR_PaymentOrders.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"
#include "receivables/order_payment.h"
#include "receivables/ui/amount_box.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::receivables
{

using common::named;

namespace
{
// Shared by the amount box and by ok() when it writes the accepted amount back, so the two look
// alike.
const QString kCents = QStringLiteral(".00");

// Writes one row per open item. The cells must stay in the order of the column headings set in the
// constructor: invoice number, type, date, reference, amount, balance.
void fillOpenItems(QTableWidget* g, const std::vector<ReceivableEntry>& items)
{
    // The rows have to exist before setItem is called, which does not add any. With no open items
    // the count is 0 and the grid shows only its headings.
    g->setRowCount(static_cast<int>(items.size()));
    const auto money = [](Currency c) { return value::formatNumber(c, QStringLiteral("Currency")); };
    for (int row = 0; row < g->rowCount(); ++row) {
        const ReceivableEntry& e = items[static_cast<size_t>(row)];
        // An invoice number of 0 is shown as an empty cell, while 1205 is shown as "1205".
        const QStringList cells{e.invoiceNumber == 0 ? QString() : QString::number(e.invoiceNumber),
                                e.type,
                                value::formatDate(e.date, QStringLiteral("mm/dd/yyyy")),
                                e.ref,
                                money(e.amount),
                                money(e.balance())};
        // The table takes ownership of each new item, so nothing is deleted here.
        for (int column = 0; column < cells.size(); ++column)
            g->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}
} // namespace

AR_PaymentOrders::AR_PaymentOrders(Interaction& ui, const OrderPaymentInput& in, PostPayment post,
                                   PrintReceipt print, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_post(std::move(post)), m_print(std::move(print))
{
    setObjectName(QStringLiteral("AR_PaymentOrders"));
    setWindowTitle(QStringLiteral("Order Entry:  Receive Payment"));
    const auto label = [](const char* name, const QString& text = {}) {
        return named(new QLabel(text), name);
    };

    Frame2 = named(new QGroupBox(in.caption), "Frame2");
    DBGrid1 = named(new QTableWidget(0, 6), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Invoice Number"), QStringLiteral("Type"),
                                        QStringLiteral("Date"), QStringLiteral("AR_Ref"),
                                        QStringLiteral("Amount"), QStringLiteral("Balance")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid is for reading only. Without focus it stays out of the tab order, and the keyboard
    // remains with the payment fields.
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->verticalHeader()->hide();
    fillOpenItems(DBGrid1, in.openItems);
    (new QVBoxLayout(Frame2))->addWidget(DBGrid1);

    lblDistrib = label("lblDistrib", in.distributorName);
    lblDate = label("lblDate", QStringLiteral("Posting Date:"));
    txtDate = label("txtDate", value::formatDate(in.invoiceDate, QStringLiteral("mm/dd/yyyy")));
    lblPayTo1 = label("lblPayTo1", QStringLiteral("Pay to the\nOrder of:"));
    Label1 = label("Label1", in.customer.name);
    Label2 = label("Label2", in.customer.address);
    Label3 = label("Label3", in.customer.city);
    Label5 = label("Label5", in.customer.state);
    Label6 = label("Label6", in.customer.zip);
    Label9 = label("Label9", QString::number(in.customer.number));
    txtAmount = named(new AmountBox(kCents, AmountBox::Sign::None), "txtAmount");
    txtAmount->setMaxLength(10);
    txtAmount->setEntry(QStringLiteral("0"));
    txtRef = named(new QLineEdit, "txtRef");
    txtRef->setMaxLength(9);
    txtRef->installEventFilter(this);
    Combo1 = named(new QComboBox, "Combo1");
    Combo1->addItems({QStringLiteral("Enter Reference"), QStringLiteral("CASH"), QStringLiteral("WIRE")});
    Combo1->setCurrentIndex(0);
    Frame3 = named(new QGroupBox, "Frame3");
    (new QVBoxLayout(Frame3))->addWidget(new QLabel(QStringLiteral("Printing receipt ... please wait")));
    // An explicit hide keeps the notice out of sight when the dialog is shown; only printReceipt()
    // brings it up.
    Frame3->hide();
    cmdOK = named(new QPushButton(QStringLiteral("&OK")), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel");
    cmdOK->setDefault(true); // Enter anywhere presses OK

    auto* check = new QGridLayout;
    check->addWidget(lblDistrib, 0, 0, 1, 2);
    check->addWidget(lblDate, 0, 2);
    check->addWidget(txtDate, 0, 3);
    check->addWidget(lblPayTo1, 1, 0);
    check->addWidget(Label1, 1, 1);
    check->addWidget(new QLabel(QStringLiteral("Amount")), 1, 2);
    check->addWidget(txtAmount, 1, 3);
    check->addWidget(Label2, 2, 1);
    auto* city = new QHBoxLayout;
    for (QLabel* l : {Label3, Label5, Label6})
        city->addWidget(l);
    check->addLayout(city, 3, 1);
    check->addWidget(new QLabel(QStringLiteral("Account")), 4, 0);
    check->addWidget(Label9, 4, 1);
    check->addWidget(new QLabel(QStringLiteral("Reference")), 5, 0);
    check->addWidget(txtRef, 5, 1);
    check->addWidget(Combo1, 5, 2, 1, 2);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Frame2);
    top->addLayout(check);
    top->addWidget(Frame3);
    top->addLayout(common::buttonRow({cmdOK, cmdCancel}));

    // The cut to 9 characters matches the field's maximum length. CASH and WIRE fit whole, and the
    // prompt at index 0 empties the field instead.
    connect(Combo1, &QComboBox::activated, this,
            [this](int index) { txtRef->setText(index == 0 ? QString() : Combo1->itemText(index).left(9)); });
    // Errors from the booking are shown and leave the window open. One that arises after the
    // booking leaves m_posted set, so a further OK cannot post a second time.
    connect(cmdOK, &QPushButton::clicked, this, [this] { trapErrors(m_ui, [&] { ok(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<PostedPayment> AR_PaymentOrders::ask(Interaction& ui, const OrderPaymentInput& input,
                                                   PostPayment post, PrintReceipt print, QWidget* parent)
{
    // Both callbacks are moved into the window, which lives only for this call.
    AR_PaymentOrders window(ui, input, std::move(post), std::move(print), parent);
    ui.exec(window);
    return window.posted();
}

void AR_PaymentOrders::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    txtAmount->setFocus();
}

bool AR_PaymentOrders::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtRef && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtRef, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, e);
}

void AR_PaymentOrders::ok()
{
    // The message boxes and the printing below run while this window is still open, so a second
    // call has to be stopped before it reaches m_post.
    if (m_posted) return; // booked: only the receipt is left
    // The count also rises on refused amounts and declined confirmations. With a blank reference,
    // the first OK moves the focus to the field (count 1) and the second goes on to the amount
    // (count 2).
    ++m_okCount;
    if (txtRef->text().trimmed().isEmpty() && m_okCount == 1) {
        txtRef->setFocus();
        return;
    }
    const auto amount = orderPaymentAmount(txtAmount->entry());
    if (!amount) {
        m_ui.message(QStringLiteral("Invalid amount entered for this check"),
                     QStringLiteral("Invalid Amount"), Buttons::Ok);
        txtAmount->setFocus();
        return;
    }
    // The box now holds the figure the question is about to name: an entry of 12.5 becomes 12.50
    // here and $12.50 in the question.
    txtAmount->setEntry(value::formatNumber(*amount, kCents));
    const QString question = QStringLiteral("Payment On Account\r\n\r\nAmount: ") +
                             value::formatNumber(*amount, QStringLiteral("$.00")) +
                             QStringLiteral("\r\nReference: ") + txtRef->text() +
                             QStringLiteral("\r\n\r\nOK to Post ?");
    // Any answer but Yes goes back to the form with the entries kept and nothing booked.
    if (m_ui.message(question, QStringLiteral("Post Payment"), Buttons::YesNo) != Answer::Yes) return;
    const PaymentDraft draft{txtRef->text(), *amount};
    const auto number = m_post(draft);
    if (!number) return; // no entry number: nothing was booked, the window stays for another try
    // Set before the receipt is offered, so that the payment is reported to the caller whatever
    // happens with the printing.
    m_posted = PostedPayment{*number, *amount};
    // Declining the receipt only skips the printing; the window closes in both cases.
    if (m_ui.message(QStringLiteral("Print Receipt ?"), QStringLiteral("Payment on Account"),
                     Buttons::YesNo) == Answer::Yes)
        printReceipt(draft);
    accept();
}

void AR_PaymentOrders::printReceipt(const PaymentDraft& draft)
{
    // The buttons are switched off so that the window cannot be left or OK pressed through them
    // during printing. They are not switched on again, since ok() closes the window afterwards.
    cmdOK->setEnabled(false);
    cmdCancel->setEnabled(false);
    Frame3->show();
    // Printing holds up the event loop, so the notice and the grid are painted now rather than
    // when the loop next runs.
    Frame3->repaint();
    Frame2->repaint();
    // A print error is shown by the printing itself; the question follows it as after any print, so
    // No prints again and Yes lets the window close.
    for (bool printed = false; !printed;) {
        m_print(draft);
        printed = m_ui.message(QStringLiteral("Did receipt print correctly ?"),
                               QStringLiteral("Receipt Print"), Buttons::YesNo) == Answer::Yes;
    }
}

} // namespace kx::receivables
