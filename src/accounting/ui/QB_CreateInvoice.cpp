/*
 * Lets the user complete a vendor bill made from a purchase order and saves it to the bills
 * database. fill() and form() move a BillForm into the boxes and back, and the calculations work
 * on that form, never on the widgets. refresh() recomputes the total for display, while
 * createInvoice() checks the form, draws a reference number, saves the row and closes the window.
 * The static functions are the ways in: fromCurrentOrder() builds the form from an order and
 * passes it to offer(), which asks about an existing bill before opening the window.
 */
#include "accounting/ui/QB_CreateInvoice.h"

#include "common/counters.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

// Builds the boxes first and fills them last, since fill() writes to all of them. The form is also
// kept in m_form, which form() later uses as its base.
QB_CreateInvoice::QB_CreateInvoice(Session& session, const BillForm& form, QWidget* parent)
    : QDialog(parent), m_session(session), m_form(form)
{
    setObjectName(QStringLiteral("QB_CreateInvoice"));
    setWindowTitle(QStringLiteral("Create QB Invoice from PO"));
    // Boxes get the window as parent from the start, so one that is put in no layout still has an
    // owner.
    const auto box = [this](const char* name) {
        auto* b = named(new QLineEdit(this), name);
        b->setMaximumWidth(130);
        return b;
    };

    auto* invoice = new QGridLayout;
    Text1 = box("Text1");
    Text1->setMaxLength(20);
    Text2 = box("Text2");
    Text3 = box("Text3");
    Text4 = box("Text4");
    auto* discountDate = new QLabel(QStringLiteral("Discount Date:"), this);
    const std::pair<const char*, QLineEdit*> dates[] = {
        {"Invoice Number:", Text1}, {"Invoice Date:", Text2}, {"Due Date:", Text3}};
    int row = 0;
    for (const auto& [caption, b] : dates) {
        invoice->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        invoice->addWidget(b, row++, 1);
    }
    // The discount date is kept as the opener set it, out of sight.
    invoice->addWidget(discountDate, row, 0);
    invoice->addWidget(Text4, row, 1);
    discountDate->hide();
    Text4->hide();
    invoice->setColumnStretch(2, 1);

    auto* categories = new QGroupBox(this);
    auto* cat = new QGridLayout(categories);
    // One row per category. The PO cost boxes are hidden and placed in no layout; they carry their
    // values from fill() to form(). The cost boxes start read-only until Modify Costs unlocks
    // them.
    for (int k = 0; k < kBillCategories; ++k) {
        lblCat[k] = named(new QLabel(QStringLiteral("Category Desc"), categories),
                          qPrintable(QStringLiteral("lblCat_%1").arg(k)));
        txtCatCost[k] = box(qPrintable(QStringLiteral("txtCatCost_%1").arg(k)));
        txtCatCost[k]->setReadOnly(true);
        txtPOCost[k] = box(qPrintable(QStringLiteral("txtPOCost_%1").arg(k)));
        txtPOCost[k]->setReadOnly(true);
        txtPOCost[k]->hide();
        cat->addWidget(lblCat[k], k, 0);
        cat->addWidget(txtCatCost[k], k, 1);
    }

    auto* charges = new QGridLayout;
    Text6 = box("Text6");
    Text7 = box("Text7");
    Text9 = box("Text9");
    Text10 = box("Text10");
    Text11 = box("Text11");
    const std::pair<const char*, QLineEdit*> amounts[] = {{"Freight:", Text6},
                                                          {"Other Charges 1:", Text7},
                                                          {"Other Charges 2:", Text9},
                                                          {"Discounts:", Text10},
                                                          {"Prepaid Taxes:", Text11}};
    row = 0;
    for (const auto& [caption, b] : amounts) {
        charges->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        if (b == Text10) {
            // The discount is typed as a positive amount and taken off.
            auto* between = new QHBoxLayout;
            between->addWidget(new QLabel(QStringLiteral("("), this));
            between->addWidget(Text10);
            between->addWidget(new QLabel(QStringLiteral(")"), this));
            charges->addLayout(between, row++, 1);
        } else {
            charges->addWidget(b, row++, 1);
        }
    }

    Frame5 = named(new QGroupBox(this), "Frame5");
    auto* special = new QGridLayout(Frame5);
    Label8 = named(new QLabel(QStringLiteral("Special: TAX STAMPS"), Frame5), "Label8");
    Label9 = named(new QLabel(QStringLiteral("GL Account"), Frame5), "Label9");
    Text8 = box("Text8");
    special->addWidget(Label8, 0, 0);
    special->addWidget(Text8, 0, 1);
    special->addWidget(Label9, 1, 0, 1, 2);
    // Stays hidden unless the form says that the special charge applies, which is tested at the
    // end of the constructor.
    Frame5->hide();

    Frame4 = named(new QGroupBox(this), "Frame4");
    auto* total = new QHBoxLayout(Frame4);
    Label7 = named(new QLabel(QStringLiteral("INVOICE TOTAL"), Frame4), "Label7");
    Text5 = box("Text5");
    Text5->setReadOnly(true);
    QFont bold = Text5->font();
    bold.setBold(true);
    Text5->setFont(bold);
    Command4 = named(new QPushButton(QStringLiteral("Refresh"), Frame4), "Command4");
    total->addWidget(Label7);
    total->addWidget(Text5);
    total->addWidget(Command4);

    Command3 = named(new QPushButton(QStringLiteral("Modify Costs"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("Create Invoice"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    // Push buttons in a QDialog are auto-default, so Enter in a box would press one of them.
    // Turning this off keeps Enter in an amount box from creating the invoice.
    for (QPushButton* b : {Command4, Command3, Command1, Command2})
        b->setAutoDefault(false);

    auto* right = new QVBoxLayout;
    right->addLayout(charges);
    right->addWidget(Frame5);
    right->addWidget(Frame4);
    right->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(categories);
    middle->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(invoice);
    layout->addLayout(middle);
    layout->addLayout(common::buttonRow({Command3, Command1, Command2}));

    // Unlocks the category costs for as long as the window lives; no code here locks them again.
    connect(Command3, &QPushButton::clicked, this, [this] {
        for (QLineEdit* b : txtCatCost)
            b->setReadOnly(false);
    });
    connect(Command4, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { refresh(); }); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { createInvoice(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Replaces the placeholder captions set above. Captions and cost boxes share the index k, so
    // both follow the same category order.
    const std::array<QString, kBillCategories> captions = categoryCaptions(m_session.mainDb());
    for (int k = 0; k < kBillCategories; ++k)
        lblCat[k]->setText(captions[k]);
    fill(form);
    if (form.specialShown) {
        Label9->setText(form.specialAccount);
        // An account equal to the invalid-mapping text is shown in bold, so that it stands out
        // from a real account.
        if (form.specialAccount == invalidItemMapping()) {
            QFont f = Label9->font();
            f.setBold(true);
            Label9->setFont(f);
        }
        Frame5->show();
    }
}

// Writes the form to the boxes. It must cover the same fields as form(), or a value corrected by a
// calculation would be replaced by the old text at the next read. The total is not part of it;
// refresh() sets that box.
void QB_CreateInvoice::fill(const BillForm& f)
{
    for (int k = 0; k < kBillCategories; ++k) {
        txtCatCost[k]->setText(f.catCost[k]);
        txtPOCost[k]->setText(f.poCost[k]);
    }
    Text1->setText(f.invoiceNumber);
    Text2->setText(f.invoiceDate);
    Text3->setText(f.dueDate);
    Text4->setText(f.discountDate);
    Text6->setText(f.freight);
    Text7->setText(f.other1);
    Text8->setText(f.special);
    Text9->setText(f.other2);
    Text10->setText(f.discount);
    Text11->setText(f.prepaid);
}

BillForm QB_CreateInvoice::form() const
{
    // Starting from the stored form keeps the fields that have no box, such as the PO number and
    // the vendor name, which saving and messages need.
    BillForm f = m_form;
    for (int k = 0; k < kBillCategories; ++k) {
        f.catCost[k] = txtCatCost[k]->text();
        f.poCost[k] = txtPOCost[k]->text();
    }
    f.invoiceNumber = Text1->text();
    f.invoiceDate = Text2->text();
    f.dueDate = Text3->text();
    f.discountDate = Text4->text();
    f.freight = Text6->text();
    f.other1 = Text7->text();
    f.special = Text8->text();
    f.other2 = Text9->text();
    f.discount = Text10->text();
    f.prepaid = Text11->text();
    return f;
}

// Finds the widget for a failed check, so createInvoice() can put the focus there. The index
// counts for the category costs alone and must then be below kBillCategories; the other boxes
// ignore it.
QLineEdit* QB_CreateInvoice::boxOf(BillBox box, int index) const
{
    switch (box) {
    case BillBox::CatCost:
        return txtCatCost[index];
    case BillBox::Freight:
        return Text6;
    case BillBox::Other1:
        return Text7;
    case BillBox::Special:
        return Text8;
    case BillBox::Other2:
        return Text9;
    case BillBox::Discount:
        return Text10;
    case BillBox::Prepaid:
        return Text11;
    case BillBox::InvoiceDate:
        return Text2;
    case BillBox::DueDate:
        return Text3;
    case BillBox::DiscountDate:
        return Text4;
    }
    return nullptr;
}

// The boxes are filled again after billTotal(), so any change the calculation makes to the form
// becomes visible along with the total.
void QB_CreateInvoice::refresh()
{
    BillForm f = form();
    const double total = billTotal(f);
    fill(f);
    Text5->setText(billAmountText(total));
}

// Checks come before the reference number is drawn, so a refused form uses up none. The message
// and accept() come after the save: if saving throws, neither is reached and the window stays open
// with the entries.
void QB_CreateInvoice::createInvoice()
{
    Interaction& ui = m_session.interaction();
    BillForm f = form();
    const auto failure = checkBillForm(f);
    // Done before the failure is looked at, so the boxes show the form as the check left it in
    // both cases.
    fill(f);
    if (failure) {
        ui.message(failure->message, failure->title);
        boxOf(failure->box, failure->index)->setFocus();
        return;
    }
    const auto reference =
        common::takeNextNumber(m_session.settings.dataFolder, ui, common::counterUse::qbReference);
    // Without a number nothing is saved, and the window stays open for another try.
    if (!reference) return;
    // The total is computed afresh from the current boxes; the one on display may be older than
    // the last edit.
    const double total = billTotal(f);
    fill(f);
    saveBill(m_session.settings.qbBillsDbPath, billRow(f, *reference, total, QDate::currentDate()));
    ui.message(billCreatedText(f.vendorName, total), QStringLiteral("QB INVOICE ADD"));
    accept();
}

// Asks whether to go on only if the PO already has a bill: the && skips the question otherwise.
// Any answer but Yes ends here, before a window is built.
void QB_CreateInvoice::offer(QWidget* parent, Session& session, const BillForm& form)
{
    Interaction& ui = session.interaction();
    if (hasBill(session.settings.qbBillsDbPath, form.po) &&
        ui.message(existingBillQuestion(), existingBillTitle(), Buttons::YesNo, Icon::Question, Answer::No) !=
            Answer::Yes)
        return;
    QB_CreateInvoice window(session, form, parent);
    ui.exec(window);
}

// The result holds either a refusal or a finished form. A refusal is shown and ends the call, so
// std::get below is reached with a BillForm in place and cannot throw.
void QB_CreateInvoice::fromCurrentOrder(QWidget* parent, Session& session, const CurrentOrderBill& order)
{
    const auto bill = currentOrderBill(session.mainDb(), order, QDate::currentDate());
    if (const auto* refusal = std::get_if<BillRefusal>(&bill)) {
        session.interaction().message(refusal->text, refusal->title);
        return;
    }
    offer(parent, session, std::get<BillForm>(bill));
}

} // namespace kx::accounting
