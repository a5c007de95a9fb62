/*
 * Lets the user edit a PO's header data and returns a changed copy, leaving the caller's header
 * untouched. The constructor fills the boxes from poInfoEntries and sets captions and locks from
 * poInfoLook. okClicked collects the same entries again and has checkPOInfo turn them into a new
 * header or a refusal. While the user types, billToChanged looks up the bill-to entry and shows
 * its name.
 */
#include "purchasing/ui/poInfo.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kx::purchasing
{

// Blocks until the dialog closes. m_result is set only in okClicked after a successful check, so
// leaving by Cancel or the close box gives no header and the caller has nothing to save.
std::optional<POHeader> poInfo::edit(Session& session, const POHeader& header, QWidget* parent)
{
    poInfo dialog(session, header, parent);
    session.interaction().exec(dialog);
    return dialog.result();
}

poInfo::poInfo(Session& session, const POHeader& header, QWidget* parent)
    : QDialog(parent), m_session(session), m_header(header)
{
    setObjectName(QStringLiteral("poInfo"));
    setWindowTitle(QStringLiteral("P.O. Information"));
    // A length of 0 sets no limit of its own, as for the amount boxes.
    auto box = [this](const char* name, int length) {
        auto* e = named(new QLineEdit(this), name);
        if (length > 0) e->setMaxLength(length);
        return e;
    };
    // Qt's default Tab order follows the order of creation, not the form layout, so moving these
    // lines changes how Tab walks through the dialog.
    Text1 = box("Text1", 10);
    Text2 = box("Text2", 20);
    Text3 = box("Text3", 50);
    Text4 = box("Text4", 6);
    Text5 = box("Text5", 6);
    Text6 = box("Text6", 20);
    Text9 = box("Text9", 10);
    Text7 = box("Text7", 0);
    Text8 = box("Text8", 0);
    Text10 = box("Text10", 0);
    Text11 = box("Text11", 0);
    Text12 = box("Text12", 0);
    Combo2 = named(new QComboBox(this), "Combo2");
    // The order is fixed by two other places: the PO type is used directly as the index when the
    // dialog is filled, and okClicked reads index 1 as directShipPO.
    Combo2->addItems({poTypeText(regularPO), poTypeText(directShipPO)});
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItem(QStringLiteral("Select a Carrier"));
    const QStringList carriers = carrierNames(session.mainDb());
    Combo1->addItems(carriers);
    // With no carriers on file only the prompt entry is left, so there is nothing to choose.
    Combo1->setEnabled(!carriers.isEmpty());
    Label5 = named(new QLabel(this), "Label5");
    Label6 = named(new QLabel(this), "Label6");
    Label12 = named(new QLabel(this), "Label12");
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    // Otherwise Enter would press Cancel while that button has the focus; now it goes to the
    // default button, OK.
    Command2->setAutoDefault(false);
    // Digits, backspace and "." only from the keyboard; pasted text is checked as it changes.
    Text5->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Text5));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ship Date:"), Text1);
    form->addRow(QStringLiteral("Terms:"), Text2);
    form->addRow(QString(), Combo2);
    form->addRow(QStringLiteral("Comment:"), Text3);
    form->addRow(QStringLiteral("Set Carrier:"), Combo1);
    form->addRow(Label5, Text5);
    form->addRow(QStringLiteral("Promo Code:"), Text4);
    form->addRow(QStringLiteral("Invoice Number:"), Text6);
    form->addRow(QStringLiteral("Invoice Date:"), Text9);
    form->addRow(QStringLiteral("Freight / Delivery:"), Text7);
    form->addRow(QStringLiteral("Other Charge (1):"), Text8);
    form->addRow(QStringLiteral("Other Charge (2):"), Text10);
    form->addRow(QStringLiteral("Discounts:"), Text11);
    form->addRow(QStringLiteral("Prepaid Taxes:"), Text12);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label12);
    layout->addLayout(form);
    layout->addWidget(Label6);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    const POInfoEntries e = poInfoEntries(header);
    const POInfoLook look = poInfoLook(header);
    Text1->setText(e.shipDate);
    Text2->setText(e.terms);
    // Locked terms are still read back by okClicked, which then gets the text set here unchanged.
    Text2->setEnabled(!look.termsLocked);
    Text3->setText(e.comment);
    Text4->setText(e.promoCode);
    Text6->setText(e.invoiceNumber);
    Text9->setText(e.invoiceDate);
    Text7->setText(e.freight);
    Text8->setText(e.otherCharge1);
    Text10->setText(e.otherCharge2);
    Text11->setText(e.discounts);
    Text12->setText(e.prepaidTaxes);
    Combo2->setCurrentIndex(int(e.poType));
    Label5->setText(look.billToCaption);
    Label12->setText(look.directShipHeading);
    Label12->setVisible(!look.directShipHeading.isEmpty());
    // Connected before the text is set, so that filling in a bill-to already runs billToChanged
    // and its name shows as soon as the dialog opens.
    connect(Text5, &QLineEdit::textChanged, this, &poInfo::billToChanged);
    Text5->setText(e.billTo);

    // `activated` comes only from a choice by the user, so building the dialog does not overwrite
    // the stored comment. A chosen carrier replaces the whole comment, cut to the 50 characters
    // Text3 holds, and the prompt at index 0 empties it.
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        Text3->setText(index == 0 ? QString() : Combo1->itemText(index).trimmed());
    });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { okClicked(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void poInfo::billToChanged()
{
    const BillToChange c = purchasing::billToChanged(m_session.mainDb(), Text5->text());
    if (c.refuse) {
        m_session.interaction().message(QStringLiteral("Please enter numeric data only."),
                                        QStringLiteral("Invalid Data"));
        // Clearing sends textChanged and so runs this method again for the empty text before
        // returning. The outer call must stop here, as its result belongs to the refused text.
        Text5->clear();
        return;
    }
    // No name in the result means the label keeps what it shows.
    if (c.name) Label6->setText(*c.name);
}

void poInfo::okClicked()
{
    // The box numbers do not follow the form: the invoice date is Text9 and freight is Text7. This
    // mapping has to match the one in the constructor, or values end up in the wrong header
    // fields.
    POInfoEntries e;
    e.shipDate = Text1->text();
    e.terms = Text2->text();
    e.comment = Text3->text();
    e.promoCode = Text4->text();
    e.billTo = Text5->text();
    e.invoiceNumber = Text6->text();
    e.invoiceDate = Text9->text();
    e.freight = Text7->text();
    e.otherCharge1 = Text8->text();
    e.otherCharge2 = Text10->text();
    e.discounts = Text11->text();
    e.prepaidTaxes = Text12->text();
    e.poType = Combo2->currentIndex() == 1 ? directShipPO : regularPO;
    const auto checked = checkPOInfo(e, m_header);
    // A refusal keeps the dialog open with everything typed still there. It names the box at fault
    // by object name, such as "Text9"; if no line edit has that name, the focus stays where it is.
    if (const auto* refusal = std::get_if<POInfoRefusal>(&checked)) {
        m_session.interaction().message(refusal->text, refusal->title);
        if (auto* box = findChild<QLineEdit*>(refusal->box)) box->setFocus();
        return;
    }
    m_result = std::get<POHeader>(checked);
    accept();
}

} // namespace kx::purchasing
