/*
 * Shows the entries confirmed before an invoice is made and hands them back once they are
 * accepted. The constructor fills the boxes from the input and hides the parts that the input
 * switches off. Control then passes to ok, which gathers the boxes into one InvoiceEntriesTyped
 * and lets acceptInvoiceEntries judge them. Its answer is kept in m_result, and the dialog closes
 * as accepted only when there is one, so a caller reads result() after the dialog has closed.
 */
#include "invoicing/ui/Bundles.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::invoicing
{

Bundles::Bundles(Session& session, const InvoiceEntriesInput& input, bool allowCash, QWidget* parent)
    : QDialog(parent), m_session(session), m_allowCash(allowCash)
{
    setObjectName(QStringLiteral("Bundles"));
    setWindowTitle(QStringLiteral("Invoice Entries"));
    Text1 = named(new QLineEdit(input.bundles, this), "Text1");
    Text1->setMaxLength(3);
    // Sends the box's focus events through eventFilter, which selects its text on entry and
    // repairs it on leaving.
    Text1->installEventFilter(this);
    Text2 = named(new QLineEdit(input.message, this), "Text2");
    // The limit also applies to text already in the box: a starting message of more than 50
    // characters is cut to its first 50.
    Text2->setMaxLength(50);
    Text3 = named(new QLineEdit(input.reference, this), "Text3");
    Text3->setMaxLength(10);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4")});
    // The entries run from 0 to 4 in order, so the index is also the number of copies.
    Combo1->setCurrentIndex(input.copiesIndex);
    Check1 = named(new QCheckBox(this), "Check1");
    Check1->setChecked(input.cash);
    lblCashKey = named(new QLabel(QStringLiteral("F5 -  On/Off"), this), "lblCashKey");
    Check2 = named(new QCheckBox(QStringLiteral("Delivery Charge"), this), "Check2");
    Check2->setChecked(input.deliveryCharge);
    Text7 = named(new QLineEdit(input.deliveryAmount, this), "Text7");
    Text7->setMaxLength(6);
    Label4 = named(
        new QLabel(QStringLiteral("Amount may be recalculated based on Invoice Total / Breakpoints"), this),
        "Label4");
    Frame2 = named(new QFrame(this), "Frame2");
    Combo3 = named(new QComboBox(Frame2), "Combo3");
    Combo3->addItems(input.formats);
    Combo3->setCurrentIndex(input.formatIndex);
    Combo2 = named(new QComboBox(Frame2), "Combo2");
    Combo2->addItems(input.sorts);
    // Without sorts the combo stays empty, and ok then passes on a sortIndex of -1.
    if (!input.sorts.isEmpty()) Combo2->setCurrentIndex(0);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);

    auto* frameForm = new QFormLayout(Frame2);
    frameForm->addRow(QStringLiteral("Invoice Type:"), Combo3);
    auto* sortLabel = new QLabel(QStringLiteral("Invoice Sort:"), Frame2);
    frameForm->addRow(sortLabel, Combo2);
    // The label has to be hidden along with the combo, or the form would keep a caption with
    // nothing beside it.
    sortLabel->setVisible(!input.sorts.isEmpty());
    Combo2->setVisible(!input.sorts.isEmpty());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Total Bundles:"), Text1);
    form->addRow(QStringLiteral("Message:"), Text2);
    form->addRow(QStringLiteral("Invoice Reference:"), Text3);
    form->addRow(QStringLiteral("Invoice copies:"), Combo1);
    auto* cashLabel = new QLabel(QStringLiteral("Cash Invoice:"), this);
    auto* cashRow = new QHBoxLayout;
    cashRow->addWidget(Check1);
    cashRow->addWidget(lblCashKey);
    form->addRow(cashLabel, cashRow);
    form->addRow(Check2);
    form->addRow(QStringLiteral("Amount:"), Text7);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Label4);
    layout->addWidget(Frame2);
    layout->addLayout(common::buttonRow({Command1}));
    // The casts give the list a single element type. The row's caption is hidden too, so nothing
    // of the cash row remains when cash is not offered.
    for (QWidget* w :
         {static_cast<QWidget*>(Check1), static_cast<QWidget*>(lblCashKey), static_cast<QWidget*>(cashLabel)})
        w->setVisible(input.showCash);
    Label4->setVisible(input.showBreakPointNote);
    Frame2->setVisible(input.showFormats);
    connect(Command1, &QPushButton::clicked, this, &Bundles::ok);
}

void Bundles::keyPressEvent(QKeyEvent* event)
{
    // Handled here for the whole dialog; other keys must go on to QDialog, which gives Enter and
    // Escape their meaning.
    if (event->key() == Qt::Key_F5) {
        Check1->setChecked(!Check1->isChecked());
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Bundles::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting waits for the next turn of the event loop, because a mouse click that brings the
    // focus goes on to place the cursor and would undo a selection made at once.
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    // Text such as "abc" becomes "0" as soon as the focus leaves the box.
    if (watched == Text1 && event->type() == QEvent::FocusOut && !value::isNumeric(Text1->text()))
        Text1->setText(QStringLiteral("0"));
    return QDialog::eventFilter(watched, event);
}

void Bundles::ok()
{
    InvoiceEntriesTyped typed;
    typed.bundles = Text1->text();
    typed.message = Text2->text();
    typed.reference = Text3->text();
    typed.copiesIndex = Combo1->currentIndex();
    typed.sortIndex = Combo2->currentIndex();
    typed.formatIndex = Combo3->currentIndex();
    // isHidden tells whether the box itself was hidden; isVisible would also be false whenever the
    // dialog is not on screen.
    typed.cashShown = !Check1->isHidden();
    typed.cash = Check1->isChecked();
    typed.deliveryCharge = Check2->isChecked();
    typed.deliveryAmount = Text7->text();
    m_result = acceptInvoiceEntries(m_session.interaction(), m_session.settings, m_allowCash, typed);
    // Written back before the answer is looked at, so the box shows the amount that typed holds
    // after the check, even when the entries are refused.
    Text7->setText(typed.deliveryAmount);
    if (!m_result) {
        // The dialog stays open with no result. Focus coming back to this box also selects its
        // text through eventFilter, ready to be typed over.
        Text1->setFocus();
        return;
    }
    accept();
}

} // namespace kx::invoicing
