/*
 * Lets a clerk edit one order line in a modal dialog and hands back the accepted changes. ask()
 * builds the dialog over its own copy of the input, runs it and returns changes(), which stays
 * empty unless ok() stored a result. build() has to run before fill(), which works on the pointers
 * and object names set there. Meanwhile eventFilter() reformats amounts and quantities when their
 * boxes lose the focus. On O&K, entries() gathers the texts and checkLineChange() either names an
 * entry to correct or delivers the changes.
 */
#include "orders/ui/OrderChangeLine.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::orders
{

namespace
{

enum Box {
    Item = 0,
    Size = 1,
    Description = 2,
    Price = 3,
    Cost = 4,
    Ordered = 5,
    Shipped = 6,
    Reference = 7,
    Retail = 8,
    Pack = 9,
    Net = 10
};

// The captions beside the entries, by the entry's index; the line-number caption sits in Label1(3).
const char* const kCaptions[] = {
    "Item Number",       "Size",    "Description", "", "Price:", "Cost:", "Quantity Ordered:",
    "Quantity Shipped:", "Retail:", "Pack",        ""};

} // namespace

OrderChangeLine::OrderChangeLine(Interaction& ui, const ChangeLineInput& input, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_in(input)
{
    setObjectName(QStringLiteral("OrderChangeLine"));
    setWindowTitle(QStringLiteral("Order Entry:  Change Line"));
    build();
    fill();
}

std::optional<LineChanges> OrderChangeLine::ask(Interaction& ui, const ChangeLineInput& input,
                                                QWidget* parent)
{
    OrderChangeLine dialog(ui, input, parent);
    ui.exec(dialog);
    return dialog.changes();
}

void OrderChangeLine::build()
{
    // Tab follows the order of creation, so it walks Text1 by index, from Price (3) to Cost (4) to
    // Ordered (5), whatever rows the grid below gives them.
    for (int i = 0; i < static_cast<int>(Text1.size()); ++i) {
        Text1[i] = named(new QLineEdit(this), QStringLiteral("Text1_%1").arg(i));
        Label1[i] =
            named(new QLabel(QString::fromLatin1(kCaptions[i]), this), QStringLiteral("Label1_%1").arg(i));
    }
    Label1[10]->setText(QStringLiteral("Discounted Cigarette Price:"));
    auto* netLabel = named(new QLabel(QStringLiteral("Net:"), this), QStringLiteral("Label8"));
    // Only these boxes are reformatted in eventFilter(). A box added here that is neither a cost
    // nor a quantity is treated there as a price.
    for (int i : {Price, Cost, Ordered, Shipped, Reference, Retail, Net})
        Text1[i]->installEventFilter(this);
    Frame3 = named(new QGroupBox(QStringLiteral("Off-Invoice"), this), QStringLiteral("Frame3"));
    Label2 = named(new QLabel(Frame3), QStringLiteral("Label2"));
    Label3 = named(new QLabel(Frame3), QStringLiteral("Label3"));
    Label4 = named(new QLabel(Frame3), QStringLiteral("Label4"));
    auto* frameLayout = new QVBoxLayout(Frame3);
    frameLayout->addWidget(Label2);
    frameLayout->addWidget(Label3);
    frameLayout->addWidget(Label4);
    Label5 = named(new QLabel(this), QStringLiteral("Label5"));
    Label6 = named(new QLabel(this), QStringLiteral("Label6"));
    Label7 = named(new QLabel(this), QStringLiteral("Label7"));
    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    for (const char* code : kItemCodes)
        Combo1->addItem(QString::fromLatin1(code));
    Combo2 = named(new QComboBox(this), QStringLiteral("Combo2"));
    auto* promoLabel = named(new QLabel(QStringLiteral("Promo Number:"), this), QStringLiteral("Label9"));
    Check1 = named(new QCheckBox(QStringLiteral("Taxable"), this), QStringLiteral("Check1"));
    Text3 = named(new QLineEdit(this), QStringLiteral("Text3"));
    // Set before fill() loads the text, so a longer stored message is cut: one of 30 characters
    // keeps its first 28.
    Text3->setMaxLength(28);
    Text1[Pack]->setMaxLength(4);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("Command2"));
    Command1->setDefault(true);
    Command2->setAutoDefault(false);

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(Label1[3], row++, 0, 1, 3);
    // Fills the current row and moves on by one. The caption took row 0, so Item lands in row 1
    // and Size in row 2. Widgets added without this helper must advance `row` themselves.
    const auto add = [&](QWidget* label, QWidget* box, QWidget* note = nullptr) {
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        if (note) grid->addWidget(note, row, 2);
        ++row;
    };
    add(Label1[Item], Text1[Item]);
    add(Label1[Size], Text1[Size]);
    add(Label1[Description], Text1[Description]);
    add(Label1[Pack], Text1[Pack]);
    // Captions and entries don't always share a number. The line caption occupies Label1[3], so
    // price is Text1[3] beside Label1[4] and ordered is Text1[5] beside Label1[6]; Text1[7] goes
    // with Label1[10]. Code that shows or hides an entry has to use the same pairs, as fill()
    // does.
    add(Label1[4], Text1[Price], Label5);
    add(Label1[5], Text1[Cost], Label6);
    add(netLabel, Text1[Net], Label7);
    add(Label1[8], Text1[Retail]);
    add(Label1[10], Text1[Reference]);
    add(Label1[6], Text1[Ordered]);
    add(Label1[7], Text1[Shipped]);
    add(named(new QLabel(QStringLiteral("Item Code:"), this), QStringLiteral("Label10")), Combo1);
    add(promoLabel, Combo2);
    grid->addWidget(Check1, row++, 1);
    add(named(new QLabel(QStringLiteral("Message:"), this), QStringLiteral("Label11")), Text3);
    grid->addWidget(Frame3, row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &OrderChangeLine::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void OrderChangeLine::fill()
{
    const ChangeLineInput& in = m_in;
    Label1[3]->setText(in.lineCaption);
    const std::pair<int, const QString*> texts[] = {{Item, &in.itemNumber},
                                                    {Size, &in.size},
                                                    {Description, &in.description},
                                                    {Price, &in.price},
                                                    {Cost, &in.cost},
                                                    {Ordered, &in.quantityOrdered},
                                                    {Shipped, &in.quantityShipped},
                                                    {Reference, &in.priceReference},
                                                    {Retail, &in.retail},
                                                    {Pack, &in.pack},
                                                    {Net, &in.netCost}};
    for (const auto& [i, text] : texts)
        Text1[i]->setText(*text);
    Text3->setText(in.message);
    // The limit comes after the text, and QLineEdit cuts what it already holds: with a limit of
    // 20, a description of 25 characters is shown, and read back, as its first 20.
    Text1[Description]->setMaxLength(in.descriptionLimit);
    Label2->setText(in.subclassText);
    Label3->setText(in.offInvoiceText);
    Label4->setText(in.offInvoiceCaption);
    Frame3->setVisible(in.offInvoiceShown);
    Label5->setText(in.priceTaxNote);
    Label6->setText(in.costTaxNote);
    Label7->clear();

    Text1[Cost]->setVisible(in.costShown);
    Label1[5]->setVisible(in.costShown);
    Text1[Net]->setVisible(in.netCostShown);
    // Looked up by name because build() keeps no pointer to it. The name must match the one given
    // there, or findChild() returns null. Label9 below works the same way.
    findChild<QLabel*>(QStringLiteral("Label8"))->setVisible(in.netCostShown);
    Text1[Reference]->setVisible(in.referenceShown);
    Label1[10]->setVisible(in.referenceShown);
    Label1[10]->setText(in.referenceCaption);
    Text1[Item]->setEnabled(false);
    Text1[Price]->setEnabled(in.priceEnabled);
    Text1[Cost]->setEnabled(in.costEnabled);
    Text1[Reference]->setEnabled(in.referenceEnabled);

    // "U" has to be in the list before the index is set, so that an itemCodeIndex one past the
    // last of kItemCodes can select it. After three codes, for example, it would be index 3.
    if (in.unitCode) {
        Combo1->addItem(QStringLiteral("U"));
        Combo1->setEnabled(false);
    }
    Combo1->setCurrentIndex(in.itemCodeIndex);
    Check1->setChecked(in.taxable);
    Combo2->addItem(QStringLiteral("N/A"));
    Combo2->setCurrentIndex(0);
    Combo2->setEnabled(false);
    Combo2->setVisible(false);
    findChild<QLabel*>(QStringLiteral("Label9"))->setVisible(false);
}

void OrderChangeLine::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_in.focusPrice) Text1[Price]->setFocus();
}

bool OrderChangeLine::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The selection waits for the next turn of the event loop, because a mouse click that brings
    // the focus goes on to place the cursor and would undo it. With the box as context, nothing
    // runs if it has been destroyed by then.
    if (box && event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    if (box && event->type() == QEvent::FocusOut) {
        if (box == Text1[Cost] || box == Text1[Net])
            box->setText(costEntryText(box->text()));
        else if (box == Text1[Ordered] || box == Text1[Shipped])
            box->setText(quantityEntryText(box->text()));
        else
            box->setText(priceEntryText(box->text()));
    }
    return QDialog::eventFilter(watched, event);
}

// Hidden and disabled entries are read too, so a cost the clerk could not see comes back with the
// text fill() gave it. Item number and promotion aren't part of the answer.
ChangeLineEntries OrderChangeLine::entries() const
{
    ChangeLineEntries e;
    e.size = Text1[Size]->text();
    e.description = Text1[Description]->text();
    e.pack = Text1[Pack]->text();
    e.price = Text1[Price]->text();
    e.cost = Text1[Cost]->text();
    e.netCost = Text1[Net]->text();
    e.retail = Text1[Retail]->text();
    e.priceReference = Text1[Reference]->text();
    e.message = Text3->text();
    e.quantityOrdered = Text1[Ordered]->text();
    e.quantityShipped = Text1[Shipped]->text();
    e.itemCodeIndex = Combo1->currentIndex();
    e.taxable = Check1->isChecked();
    return e;
}

void OrderChangeLine::ok()
{
    ChangeLineEntries e = entries();
    // Pressing Enter in a box clicks O&K without moving the focus, so a text can arrive here as
    // typed, before eventFilter() has reformatted it.
    const auto answer = checkLineChange(m_ui, m_in, e);
    if (const auto* refused = std::get_if<ChangeLineEntry>(&answer)) {
        // Maps a ChangeLineEntry value to a Text1 position, so the order must follow that enum:
        // value 3 gives Price (Text1[3]), value 5 gives Net (Text1[10]), and value 0 gives -1,
        // which moves no focus. A new enumerator needs its place here too.
        const int focus[] = {-1, Ordered, Shipped, Price, Cost, Net, Retail, Pack, Reference};
        if (const int i = focus[static_cast<int>(*refused)]; i >= 0) Text1[i]->setFocus();
        return;
    }
    m_changes = std::get<LineChanges>(answer);
    accept();
}

} // namespace kx::orders
