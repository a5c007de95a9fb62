/*
 * Takes one check or cash payment from the user and books it through a callback the caller
 * supplies. The constructor fills the check-like form from PaymentInput, ask() runs it, and ok()
 * checks the reference and the amount before calling m_post. m_posted is set only once m_post has
 * returned an entry number, and it is what ask() returns, whatever way the window was closed. The
 * window itself knows nothing of how a payment is stored.
 */
#include "receivables/ui/AR_Payment.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"
#include "receivables/payments.h"
#include "receivables/ui/amount_box.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::receivables
{

using common::named;

AR_Payment::AR_Payment(Interaction& ui, const PaymentInput& in, PostPayment post, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_post(std::move(post))
{
    setObjectName(QStringLiteral("AR_Payment"));
    setWindowTitle(QStringLiteral("New Check/Cash Payment"));
    const auto label = [](const char* name, const QString& text = {}) {
        return named(new QLabel(text), name);
    };

    lblDistrib = label("lblDistrib", in.distributorName);
    txtDate = label("txtDate", value::formatDate(in.postingDate, QStringLiteral("mm/dd/yyyy")));
    lblPayTo1 = label("lblPayTo1", QStringLiteral("Pay to the\nOrder of:"));
    Label1 = label("Label1", in.customer.name);
    Label2 = label("Label2", in.customer.address);
    Label3 = label("Label3", in.customer.city);
    Label5 = label("Label5", in.customer.state);
    Label6 = label("Label6", in.customer.zip);
    Label9 = label("Label9", QString::number(in.customer.number));
    Label4 = label("Label4", QStringLiteral("Signature:_________________________"));
    Label10 = label("Label10", in.note);
    Label10->setVisible(!in.note.isEmpty());
    txtAmount = named(new AmountBox(QStringLiteral("$#,##0.00"), AmountBox::Sign::None), "txtAmount");
    txtAmount->setEntry(in.amountText);
    txtRef = named(new QLineEdit, "txtRef");
    txtRef->setMaxLength(10);
    // The filter is needed for the focus event only; eventFilter() uses it to select the old
    // reference.
    txtRef->installEventFilter(this);
    Combo1 = named(new QComboBox, "Combo1");
    Combo1->addItems(in.references);
    Combo1->setCurrentIndex(0);
    cmdOK = named(new QPushButton(QStringLiteral("&OK")), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel");
    cmdOK->setDefault(true); // Enter anywhere presses OK

    auto* check = new QGridLayout;
    check->addWidget(lblDistrib, 0, 0, 1, 2);
    check->addWidget(new QLabel(QStringLiteral("Date")), 0, 2);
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
    check->addWidget(Label4, 6, 1, 1, 3);
    auto* top = new QVBoxLayout(this);
    top->addLayout(check);
    top->addWidget(Label10);
    top->addLayout(common::buttonRow({cmdOK, cmdCancel}));

    // activated comes only from a choice by the user, so setting the index in code leaves the
    // reference alone. Entry 0 is the prompt and clears the field; another entry replaces whatever
    // was typed.
    connect(Combo1, &QComboBox::activated, this,
            [this](int index) { txtRef->setText(index == 0 ? QString() : Combo1->itemText(index)); });
    // An error thrown while booking stops ok() before m_posted is set, so the window stays open
    // with its entries.
    connect(cmdOK, &QPushButton::clicked, this, [this] { trapErrors(m_ui, [&] { ok(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<PostedPayment> AR_Payment::ask(Interaction& ui, const PaymentInput& input, PostPayment post,
                                             QWidget* parent)
{
    AR_Payment window(ui, input, std::move(post), parent);
    ui.exec(window);
    // The result is copied out before the local window is destroyed.
    return window.posted();
}

void AR_Payment::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    txtAmount->setFocus();
}

bool AR_Payment::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtRef && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtRef, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, e);
}

void AR_Payment::ok()
{
    // Every OK counts, not just those with a blank reference. If the first OK has a reference but
    // a bad amount, the count is 1; clearing the reference and pressing OK again makes it 2, and
    // the blank is accepted without a stop.
    ++m_okCount;
    if (txtRef->text().trimmed().isEmpty() && m_okCount == 1) {
        txtRef->setFocus();
        return;
    }
    const auto amount = paymentAmount(txtAmount->entry());
    if (!amount) {
        m_ui.message(QStringLiteral("Invalid amount entered for this check"),
                     QStringLiteral("Invalid Amount"), Buttons::Ok);
        return;
    }
    // The box shows the amount as it was understood before it is booked.
    txtAmount->setEntry(value::numberText(amount->toDouble()));
    // The reference is passed as typed, outer spaces included; trimming serves the blank test
    // only.
    const auto number = m_post(PaymentDraft{txtRef->text(), *amount});
    if (!number) return; // no entry number: nothing was booked
    m_posted = PostedPayment{*number, *amount};
    accept();
}

} // namespace kx::receivables
