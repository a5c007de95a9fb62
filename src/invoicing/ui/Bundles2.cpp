/*
 * Runs the payment screen as a thin layer over m_payment, an InvoicePayment that holds the cash
 * state, the totals and the decision to accept. User actions pass the typed text or the wanted
 * state to m_payment, and the widgets are then set again from what it reports. showState does this
 * for the cash box and the frames, while refreshTotals and ok do it for the two total labels.
 * Where m_payment names a box to correct, focusOn moves the cursor there. m_result is filled by ok
 * alone, and the dialog closes as accepted only when it holds a value.
 */
#include "invoicing/ui/Bundles2.h"

#include "common/ui/dialog_support.h"
#include "platform/format.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::invoicing
{

namespace
{

QString dollars(Currency amount)
{
    // Puts the dollar sign in the text itself: 12.5 gives "$12.50".
    return value::formatNumber(amount, QStringLiteral("$0.00"));
}

} // namespace

Bundles2::Bundles2(Session& session, PaymentScreenInput input, std::function<bool()> managerOverride,
                   QWidget* parent)
    : QDialog(parent), m_session(session), m_payment(std::move(input)), m_override(std::move(managerOverride))
{
    // Read back from m_payment because input was moved into it above and must not be used any
    // more.
    const PaymentScreenInput& in = m_payment.input();
    setObjectName(QStringLiteral("Bundles2"));
    setWindowTitle(QStringLiteral("Invoice Payment Screen"));
    auto* menuBar = new QMenuBar(this);
    QMenu* mnuOptions = menuBar->addMenu(QStringLiteral("Options"));
    mnuOptions->menuAction()->setObjectName(QStringLiteral("mnuOptions"));
    mnuRefresh = named(mnuOptions->addAction(QStringLiteral("Refresh Total")), "mnuRefresh");
    mnuRefresh->setShortcut(QKeySequence(Qt::Key_F9));
    mnuOver = named(mnuOptions->addAction(QStringLiteral("Manager Override")), "mnuOver");
    mnuOver->setShortcut(QKeySequence(Qt::Key_F3));

    Label3 = named(new QLabel(in.customerCaption, this), "Label3");
    Label10 = named(new QLabel(QStringLiteral("Invoice Amount: ") +
                                   value::formatNumber(in.invoice_total, QStringLiteral("0.00")),
                               this),
                    "Label10");
    Label14 = named(new QLabel(QStringLiteral("Terms: ") + in.terms, this), "Label14");
    Text8 = named(new QLineEdit(this), "Text8");
    Text8->setMaxLength(3);
    Check1 = named(new QCheckBox(QStringLiteral("Cash Invoice:"), this), "Check1");
    auto* cashKey = new QLabel(QStringLiteral("F5 -  On/Off"), this);
    Label15 = named(new QLabel(QStringLiteral("Cash Invoice"), this), "Label15");
    Frame2 = named(new QFrame(this), "Frame2");
    Text4 = named(new QLineEdit(Frame2), "Text4");
    Frame3 = named(new QFrame(Frame2), "Frame3");
    Text5 = named(new QLineEdit(Frame3), "Text5");
    Text6 = named(new QLineEdit(Frame3), "Text6");
    Text6->setMaxLength(10);
    Text7 = named(new QLineEdit(in.nameOnCheck, Frame3), "Text7");
    Text7->setMaxLength(30);
    // Before anything is checked the payment is 0 and the whole invoice total is due. Typing alone
    // changes neither label; they follow on a refresh or on OK.
    Label8 = named(new QLabel(dollars(Currency()), Frame2), "Label8");
    Label13 = named(new QLabel(dollars(in.invoice_total), Frame2), "Label13");
    Command2 = named(new QPushButton(QStringLiteral("Refresh (F9)"), Frame2), "Command2");
    // Otherwise this button would become the default while it has the focus and take Enter away
    // from Command1.
    Command2->setAutoDefault(false);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4")});
    Combo1->setCurrentIndex(in.copiesIndex);
    // Kept for what OK hands back: one bundle, no reference, no message of their own.
    Text1 = named(new QLineEdit(QStringLiteral("1"), this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    Text3 = named(new QLineEdit(this), "Text3");
    // These boxes are in no layout, so they would appear in the dialog's top corner if they were
    // not hidden.
    for (QLineEdit* hidden : {Text1, Text2, Text3})
        hidden->setVisible(false);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);

    auto* checkForm = new QFormLayout(Frame3);
    checkForm->addRow(QStringLiteral("Check Amount:"), Text5);
    checkForm->addRow(QStringLiteral("Check Number:"), Text6);
    checkForm->addRow(QStringLiteral("Name on check:"), Text7);
    auto* payForm = new QFormLayout(Frame2);
    payForm->addRow(QStringLiteral("CASH Amount:"), Text4);
    payForm->addRow(Frame3);
    payForm->addRow(QStringLiteral("Total Payment:"), Label8);
    payForm->addRow(QStringLiteral("Balance Due:"), Label13);
    payForm->addRow(Command2);
    auto* form = new QFormLayout;
    form->addRow(Label3);
    form->addRow(Label10);
    form->addRow(Label14);
    form->addRow(QStringLiteral("Sales Person:"), Text8);
    auto* cashRow = new QHBoxLayout;
    cashRow->addWidget(Check1);
    cashRow->addWidget(cashKey);
    cashRow->addWidget(Label15);
    form->addRow(cashRow);
    form->addRow(QStringLiteral("Invoice copies:"), Combo1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(form);
    layout->addWidget(Frame2);
    layout->addLayout(common::buttonRow({Command1}));
    Check1->setVisible(in.showCash);
    cashKey->setVisible(in.showCash);
    // Brings the cash box and the frames in line with m_payment before the dialog is first shown.
    showState();

    // The clicked signal comes only from the user. With toggled, the setChecked in showState would
    // call switchCash again.
    connect(Check1, &QCheckBox::clicked, this, [this](bool checked) { switchCash(checked); });
    connect(Command2, &QPushButton::clicked, this, &Bundles2::refreshTotals);
    connect(mnuRefresh, &QAction::triggered, this, &Bundles2::refreshTotals);
    connect(mnuOver, &QAction::triggered, this, &Bundles2::managerOverride);
    connect(Command1, &QPushButton::clicked, this, &Bundles2::ok);
}

void Bundles2::showState()
{
    Check1->setChecked(m_payment.cash());
    Label15->setVisible(m_payment.cash());
    Frame2->setVisible(m_payment.cash());
    // Frame3 lies inside Frame2, so the check boxes are seen only for a cash invoice, and are
    // greyed out there while checks are not allowed.
    Frame3->setEnabled(m_payment.checksAllowed());
}

void Bundles2::switchCash(bool wantCash)
{
    // A click has already flipped the box by now. showState sets it back to what m_payment holds,
    // so a switch that did not take effect does not stay on screen.
    m_payment.switchCash(m_session.interaction(), wantCash);
    showState();
}

void Bundles2::refreshTotals()
{
    InvoicePayment::Box focus = InvoicePayment::Box::None;
    // Must come before the labels are set, since they are read from m_payment and would otherwise
    // show its state before this check.
    m_payment.validateAmounts(m_session.interaction(), typed(), focus);
    Label8->setText(dollars(m_payment.total_media()));
    Label13->setText(dollars(m_payment.balanceDue()));
    focusOn(focus);
}

void Bundles2::managerOverride()
{
    // The callback may be empty, and calling an empty std::function throws. Without a grant
    // m_payment is left alone, and showState merely repeats the present state.
    if (m_override && m_override()) m_payment.overrideGranted();
    showState();
}

void Bundles2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        // Asks for the opposite of the state in m_payment rather than of the check box, since
        // m_payment is the one that decides.
        switchCash(!m_payment.cash());
        Text8->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Bundles2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Puts the cursor in the salesperson box each time the dialog is shown.
    Text8->setFocus();
}

PaymentTyped Bundles2::typed() const
{
    // The values are matched by position, so their order must follow PaymentTyped: salesperson,
    // cash, check amount, check number, copies index.
    return PaymentTyped{Text8->text(), Text4->text(), Text5->text(), Text6->text(), Combo1->currentIndex()};
}

void Bundles2::focusOn(InvoicePayment::Box box)
{
    // None leaves the focus where it is, which is also the starting value the callers pass in.
    switch (box) {
    case InvoicePayment::Box::Salesperson:
        Text8->setFocus();
        break;
    case InvoicePayment::Box::Cash:
        Text4->setFocus();
        break;
    case InvoicePayment::Box::Check:
        Text5->setFocus();
        break;
    case InvoicePayment::Box::CheckNumber:
        Text6->setFocus();
        break;
    case InvoicePayment::Box::None:
        break;
    }
}

void Bundles2::ok()
{
    InvoicePayment::Box focus = InvoicePayment::Box::None;
    m_result = m_payment.accept(m_session.interaction(), typed(), focus);
    // Updated before the result is tested, so that after a refusal the user sees the totals beside
    // the box to correct.
    Label8->setText(dollars(m_payment.total_media()));
    Label13->setText(dollars(m_payment.balanceDue()));
    if (!m_result) {
        focusOn(focus);
        return;
    }
    accept();
}

} // namespace kx::invoicing
