/*
 * Edits the header fields of an order in one modal window. ask() constructs the dialog, which
 * builds its widgets and then fills them from the input, runs it and returns the changes. ok()
 * gathers every box into one set of entries and has checkHeaderEntries() turn them into those
 * changes. Combo boxes are exchanged as positions, so the order in which fill() adds their entries
 * matters.
 */
#include "orders/ui/orderTruckStop.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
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

// Label1(0) to Label1(8), the captions of the boxes.
const char* const kCaptions[] = {
    "Truck:",     "Stop:",       "Bundles:",         "Salesperson:",    "Reference:",
    "Picker ID:", "Order Type:", "Override Amount:", "Override Amount:"};

// The length limits typing and also cuts longer text set from code, so fill() cannot show more
// characters than the box allows.
QLineEdit* box(QWidget* parent, const char* name, int length, bool right = false)
{
    auto* b = named(new QLineEdit(parent), QString::fromLatin1(name));
    b->setMaxLength(length);
    if (right) b->setAlignment(Qt::AlignRight);
    return b;
}

} // namespace

orderTruckStop::orderTruckStop(Interaction& ui, const HeaderChangesInput& input, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_in(input)
{
    setObjectName(QStringLiteral("orderTruckStop"));
    setWindowTitle(QStringLiteral("Order Header Changes"));
    // Has to come before fill(), which writes straight into the widgets created here.
    build();
    fill();
}

std::optional<HeaderChanges> orderTruckStop::ask(Interaction& ui, const HeaderChangesInput& input,
                                                 QWidget* parent)
{
    orderTruckStop dialog(ui, input, parent);
    ui.exec(dialog);
    return dialog.changes();
}

void orderTruckStop::build()
{
    // The loop runs over the label array, so kCaptions needs an entry for each label, in the same
    // order.
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i)
        Label1[i] =
            named(new QLabel(QString::fromLatin1(kCaptions[i]), this), QStringLiteral("Label1_%1").arg(i));
    Text1 = box(this, "Text1", 6);
    Text2 = box(this, "Text2", 3, true);
    Text3 = box(this, "Text3", 6, true);
    Text4 = box(this, "Text4", 10);
    Text5 = box(this, "Text5", 5, true);
    // The tracking caption and its box share this frame, so that fill() can show or hide both with
    // one call.
    Frame2 = named(new QFrame(this), QStringLiteral("Frame2"));
    Text6 = box(Frame2, "Text6", 25);
    auto* frameLayout = new QHBoxLayout(Frame2);
    frameLayout->addWidget(new QLabel(QStringLiteral("UPS Tracking:"), Frame2));
    frameLayout->addWidget(Text6);
    Text7 = box(this, "Text7", 6, true);
    Text8 = box(this, "Text8", 6, true);
    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    Combo2 = named(new QComboBox(this), QStringLiteral("Combo2"));
    Combo3 = named(new QComboBox(this), QStringLiteral("Combo3"));
    Check1 = named(new QCheckBox(QStringLiteral("Delivery Charges"), this), QStringLiteral("Check1"));
    Check2 = named(new QCheckBox(QStringLiteral("Other Charges"), this), QStringLiteral("Check2"));
    Label4 = named(
        new QLabel(QStringLiteral("Amount may be recalculated based on Invoice Total / Breakpoints"), this),
        QStringLiteral("Label4"));
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("Command2"));
    Command1->setDefault(true);
    Command2->setAutoDefault(false);

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one grid row and moves on to the next. A null label leaves column 0 empty but still
    // uses up the row: Text1 sits in row 0 with the route list in column 2, and Frame2, the
    // seventh call, lands in row 6.
    const auto add = [&](QWidget* label, QWidget* field, QWidget* extra = nullptr) {
        if (label) grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (extra) grid->addWidget(extra, row, 2);
        ++row;
    };
    add(Label1[0], Text1, Combo3);
    add(Label1[1], Text2);
    add(Label1[2], Text3);
    add(Label1[3], Combo1);
    add(Label1[4], Text4);
    add(Label1[5], Text5);
    add(nullptr, Frame2);
    add(Label1[6], Combo2);
    add(Check1, Text7, Label1[7]);
    add(Check2, Text8, Label1[8]);
    add(nullptr, Label4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    // These boxes select their text on focus. Text2 also needs the filter for its clean-up when
    // the focus leaves.
    for (QLineEdit* b : {Text1, Text2, Text3, Text6})
        b->installEventFilter(this);
    // Index 0 is the prompt and leaves the truck as it is. The signal comes only from a user's
    // pick, so the index set in fill() does not overwrite the truck from the input.
    connect(Combo3, &QComboBox::activated, this, [this](int index) {
        if (index > 0) Text1->setText(routeOfEntry(Combo3->itemText(index)));
    });
    connect(Command1, &QPushButton::clicked, this, &orderTruckStop::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void orderTruckStop::fill()
{
    const HeaderChangesInput& in = m_in;
    for (const auto& p : in.salespeople)
        Combo1->addItem(p.entry);
    Combo1->setCurrentIndex(in.salespersonIndex);
    // The position is the order type itself: 0 is a regular order and 3 a direct shipment.
    // Reordering these texts would change the meaning of the values read in ok().
    for (const char* type : {"REGULAR ORDER", "PRE-BOOK", "BACKORDER", "DIRECT SHIP"})
        Combo2->addItem(QString::fromLatin1(type));
    Combo2->setCurrentIndex(in.orderType);
    Combo3->addItem(QStringLiteral("Select/Set A Route"));
    for (const auto& r : in.routes)
        Combo3->addItem(r.entry);
    // The index counts the prompt, so 0 selects "Select/Set A Route" and 1 the first route.
    Combo3->setCurrentIndex(in.routeIndex);

    Text1->setText(in.truck);
    Text2->setText(in.stop);
    Text3->setText(in.bundles);
    Text4->setText(in.reference);
    Text5->setText(in.pickerId);
    Text6->setText(in.upsReference);
    Check1->setChecked(in.deliveryCharge);
    Text7->setText(in.deliveryAmount);
    Check2->setChecked(in.otherCharge);
    Text8->setText(in.otherAmount);

    // Hiding does not clear a box. Its text stays filled, and ok() reads it along with the visible
    // ones.
    Text5->setVisible(in.pickerShown);
    Label1[5]->setVisible(in.pickerShown);
    Frame2->setVisible(in.upsShown);
    Label4->setVisible(in.noteShown);
    for (QWidget* w : std::initializer_list<QWidget*>{Check2, Label1[8], Text8})
        w->setVisible(in.otherShown);
}

bool orderTruckStop::eventFilter(QObject* watched, QEvent* event)
{
    auto* b = qobject_cast<QLineEdit*>(watched);
    // The cast gives null for anything but a line edit, which skips both checks. The selection
    // waits until the box has handled the focus event.
    if (b && event->type() == QEvent::FocusIn) QTimer::singleShot(0, b, &QLineEdit::selectAll);
    // Rewrites the stop when the focus leaves the box. Enter presses OK without moving the focus,
    // so ok() can also receive the stop as typed.
    if (b == Text2 && event->type() == QEvent::FocusOut) Text2->setText(stopEntryText(Text2->text()));
    return QDialog::eventFilter(watched, event);
}

void orderTruckStop::ok()
{
    // Combo3 is not read: a chosen route counts only through the text it put into Text1.
    HeaderEntries e;
    e.truck = Text1->text();
    e.stop = Text2->text();
    e.bundles = Text3->text();
    e.reference = Text4->text();
    e.pickerId = Text5->text();
    e.upsReference = Text6->text();
    e.deliveryAmount = Text7->text();
    e.otherAmount = Text8->text();
    e.salespersonIndex = Combo1->currentIndex();
    e.orderType = Combo2->currentIndex();
    e.deliveryCharge = Check1->isChecked();
    e.otherCharge = Check2->isChecked();
    // Needs the complete set of entries, so it runs after all the reads and before the boxes are
    // written back from e.
    m_changes = checkHeaderEntries(m_ui, m_in, e);
    // The boxes show what was stored after a correction.
    Text2->setText(e.stop);
    Text3->setText(e.bundles);
    Text7->setText(e.deliveryAmount);
    Text5->setText(e.pickerId);
    Text8->setText(e.otherAmount);
    // The dialog closes whatever the check returned, so a refused entry does not keep it open.
    accept();
}

} // namespace kx::orders
