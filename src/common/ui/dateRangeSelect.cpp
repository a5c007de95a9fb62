/*
 * One dialog that asks for a date range and, as the request demands, for a salesman, vendor,
 * customer, "all dates" and sort order. The constructor builds the optional parts hidden; setUp
 * then fills them and shows those the request calls for. okClicked checks the dates, gathers the
 * state of all controls, shown or not, into a DateRangeEntry and lets dateRangeAnswer form the
 * answer for the opener named in fromWhere. Until that has happened the answer is empty, which is
 * also what ask returns after Cancel.
 */
#include "common/ui/dateRangeSelect.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::common
{

namespace
{
// Replaces the entries of a list and selects the first one. Without entries the index is -1 and
// the list disappears together with its label, so okClicked then reads -1 and an empty text from
// it.
void fill(QLabel* label, QComboBox* list, const QStringList& entries)
{
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    label->setHidden(entries.isEmpty());
    list->setHidden(entries.isEmpty());
}
} // namespace

dateRangeSelect::dateRangeSelect(Interaction& ui, QWidget* parent) : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("dateRangeSelect"));
    setWindowTitle(QStringLiteral("Picking Analysis Report"));

    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    Label1 = named(new QLabel(QStringLiteral("Starting Date:"), Frame1), QStringLiteral("Label1"));
    Text1 = named(new QLineEdit(Frame1), QStringLiteral("Text1"));
    Label2 = named(new QLabel(QStringLiteral("Ending Date:"), Frame1), QStringLiteral("Label2"));
    Text2 = named(new QLineEdit(Frame1), QStringLiteral("Text2"));
    for (QLineEdit* t : {Text1, Text2}) {
        // Ten characters are just enough for a date such as 12/31/2001. The limit also cuts longer
        // text set by the program.
        t->setMaxLength(10);
        t->setFixedWidth(110);
    }

    Frame2 = named(new QFrame(Frame1), QStringLiteral("Frame2"));
    Label3 = named(new QLabel(QStringLiteral("Salesman:"), Frame2), QStringLiteral("Label3"));
    Combo1 = named(new QComboBox(Frame2), QStringLiteral("Combo1"));
    Label4 = named(new QLabel(QStringLiteral("Vendor:"), Frame2), QStringLiteral("Label4"));
    Combo2 = named(new QComboBox(Frame2), QStringLiteral("Combo2"));
    Label5 = named(new QLabel(QStringLiteral("Customer:"), Frame2), QStringLiteral("Label5"));
    Combo3 = named(new QComboBox(Frame2), QStringLiteral("Combo3"));
    auto* lists = new QGridLayout(Frame2);
    lists->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (auto [label, list] :
         {std::pair{Label3, Combo1}, std::pair{Label4, Combo2}, std::pair{Label5, Combo3}}) {
        list->setMinimumWidth(260);
        lists->addWidget(label, row, 0);
        // The row moves on after the list is placed, so a label and its list share one: salesman
        // 0, vendor 1, customer 2. Rows whose widgets are hidden take no space, so a lone customer
        // list moves to the top.
        lists->addWidget(list, row++, 1);
        label->hide();
        list->hide();
    }

    Frame4 = named(new QFrame(Frame1), QStringLiteral("Frame4"));
    Frame4->setFrameShape(QFrame::StyledPanel);
    Label7 = named(new QLabel(QStringLiteral("Label7"), Frame4), QStringLiteral("Label7"));
    Label7->setWordWrap(true);
    (new QVBoxLayout(Frame4))->addWidget(Label7);
    Frame4->hide();

    Check1 = named(new QCheckBox(QStringLiteral("ALL DATES"), Frame1), QStringLiteral("Check1"));
    // The mark counts even while the box is hidden, since okClicked reads it either way; setUp
    // therefore sets the mark and the visibility separately.
    Check1->setChecked(true);
    Check1->hide();

    auto* dates = new QGridLayout(Frame1);
    dates->addWidget(Label1, 0, 0);
    dates->addWidget(Text1, 0, 1);
    dates->addWidget(Label2, 1, 0);
    dates->addWidget(Text2, 1, 1);
    dates->addWidget(Check1, 0, 2, 2, 1);
    dates->addWidget(Frame2, 2, 0, 1, 3);
    dates->addWidget(Frame4, 3, 0, 1, 3);
    dates->setColumnStretch(2, 1);

    Frame3 = named(new QGroupBox(this), QStringLiteral("Frame3"));
    Label6 = named(new QLabel(QStringLiteral("Sort By:"), Frame3), QStringLiteral("Label6"));
    Option1 = named(new QRadioButton(QStringLiteral("Order Date"), Frame3), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(QStringLiteral("Order Number"), Frame3), QStringLiteral("Option2"));
    Option3 = named(new QRadioButton(QStringLiteral("Invoice Number"), Frame3), QStringLiteral("Option3"));
    // The three buttons share a parent, so Qt keeps them exclusive. With one checked from the
    // start, okClicked can take "neither the first nor the second" to mean the third.
    Option1->setChecked(true);
    auto* sort = new QHBoxLayout(Frame3);
    for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Option1),
                       static_cast<QWidget*>(Option2), static_cast<QWidget*>(Option3)})
        sort->addWidget(w);
    Frame3->hide();

    Command1 = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command2"));
    Command1->setDefault(true);
    Command2->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame3);
    layout->addLayout(buttonRow({Command1, Command2}));
    // Ties the window to the size its layout asks for, so it fits whichever parts setUp shows and
    // can't be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &dateRangeSelect::okClicked);
    connect(Command2, &QPushButton::clicked, this, &dateRangeSelect::reject);
}

// Has to run before the dialog is shown. It sets the visibility of each optional part from the
// request, so nothing depends on the constructor's hiding for these parts.
void dateRangeSelect::setUp(const DateRangeRequest& request)
{
    fromWhere = request.fromWhere;
    setWindowTitle(request.caption);
    Text1->setText(promptDateText(request.startDate));
    Text2->setText(promptDateText(request.endDate));
    fill(Label3, Combo1, request.salesmen);
    fill(Label4, Combo2, request.vendors);
    fill(Label5, Combo3, request.customers);
    // One filled list is enough to keep the frame; fill has already hidden the empty ones inside
    // it.
    Frame2->setHidden(request.salesmen.isEmpty() && request.vendors.isEmpty() && request.customers.isEmpty());
    Label7->setText(request.note);
    Frame4->setHidden(request.note.isEmpty());
    Check1->setChecked(request.allDatesChecked);
    Check1->setHidden(!request.showAllDates);
    // The other two sort captions stay as the constructor set them.
    Option1->setText(request.firstSortCaption);
    Frame3->setHidden(!request.showSort);
}

std::optional<DateRangeAnswer> dateRangeSelect::ask(Interaction& ui, const DateRangeRequest& request)
{
    dateRangeSelect prompt(ui);
    prompt.setUp(request);
    ui.exec(prompt);
    return prompt.answer();
}

void dateRangeSelect::okClicked()
{
    // The dates are checked whatever the state of the "ALL DATES" box. A fault in field 1 puts the
    // focus on the starting date, any other on the ending date, and the dialog stays open with the
    // entries kept.
    if (const auto fault = checkDateRange(Text1->text(), Text2->text())) {
        m_ui.message(fault->message, QStringLiteral("Invalid Entry"), Buttons::Ok);
        (fault->field == 1 ? Text1 : Text2)->setFocus();
        return;
    }
    DateRangeEntry entry;
    entry.startText = Text1->text();
    entry.endText = Text2->text();
    // Index and text are both handed over; the index counts from 0 in the order of the request's
    // list.
    entry.salesman = Combo1->currentIndex();
    entry.salesmanText = Combo1->currentText();
    entry.vendor = Combo2->currentIndex();
    entry.vendorText = Combo2->currentText();
    entry.customer = Combo3->currentIndex();
    entry.customerText = Combo3->currentText();
    entry.allDates = Check1->isChecked();
    // Gives 1, 2 or 3 from left to right: with "Order Number" checked the result is 2. When the
    // sort frame is hidden, the first button is still checked and the result is 1.
    entry.sortChoice = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 3;
    // Stored before accept, because ask reads the answer as soon as the dialog has ended.
    m_answer = dateRangeAnswer(fromWhere, entry);
    accept();
}

} // namespace kx::common
