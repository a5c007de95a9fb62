/*
 * Creates an item from a short form opened with a UPC, and can remember the form's values for the
 * next item. The constructor reads the starting number and the code lists, then fills the form
 * from the session's settings through retrieve. addItem checks the entry, writes the item and
 * leaves its number in nassign, which run returns. save and retrieve copy between the form and the
 * settings and leave the UPC alone.
 */
#include "items/ui/addItem2.h"

#include "common/ui/dialog_support.h"
#include "items/item_add.h"
#include "items/ui/quick_add_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

// The number is read after the window closes; nassign is set only by a successful add, so
// cancelling answers nothing.
std::optional<std::int32_t> addItem2::run(Session& session, QWidget* parent, const QString& upc)
{
    addItem2 window(session, upc, parent);
    session.interaction().exec(window);
    return window.nassign;
}

addItem2::addItem2(Session& session, const QString& upc, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("addItem2"));
    setWindowTitle(QStringLiteral("Quick Item Add - Order Entry"));
    auto* outer = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* options = menu->addMenu(QStringLiteral("Options"));
    QAction* mnuSave = named(options->addAction(QStringLiteral("Save")), "mnuSave");
    mnuSave->setShortcut(QKeySequence(Qt::Key_F4));
    QAction* mnuRetrieve = named(options->addAction(QStringLiteral("Retrieve")), "mnuRetrieve");
    mnuRetrieve->setShortcut(QKeySequence(Qt::Key_F8));
    outer->setMenuBar(menu);

    const auto box = [this](const char* name, int length) { return quickadd::lineBox(this, name, length); };
    Text2 = box("Text2", 30);
    Text3 = box("Text3", 8);
    Text4 = box("Text4", 8);
    Text5 = box("Text5", 8);
    Text1 = box("Text1", 20);
    // Stays as passed in, because the retrieve call further down does not touch this box.
    Text1->setText(upc);
    for (QLineEdit* b : {Text3, Text4, Text5})
        quickadd::SelectOnFocus::install(b);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo3 = named(new QComboBox(this), "Combo3");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Description:"), Text2);
    form->addRow(QStringLiteral("Pack:"), Text3);
    form->addRow(QStringLiteral("Price:"), Text4);
    form->addRow(QStringLiteral("Cost:"), Text5);
    form->addRow(QStringLiteral("Sales Category ="), Combo1);
    form->addRow(QStringLiteral("Price Class  ="), Combo2);
    form->addRow(QStringLiteral("OTP Level ="), Combo3);
    form->addRow(QStringLiteral("UPC Number:"), Text1);
    outer->addLayout(form);
    Label6 = named(new QLabel(this), "Label6");
    outer->addWidget(Label6);
    Command2 = named(new QPushButton(QStringLiteral("&Add Item (ENTER)"), this), "Command2");
    // Enter must add the item from wherever the focus is. Buttons in a QDialog are auto-default
    // unless told otherwise and would take Enter while focused, so the other three have that
    // turned off.
    Command2->setDefault(true);
    Command4 = named(new QPushButton(QStringLiteral("&Cancel (ESC)"), this), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("Save (F4)"), this), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("Retrieve (F8)"), this), "Command3");
    for (QPushButton* b : {Command4, Command1, Command3})
        b->setAutoDefault(false);
    outer->addLayout(common::buttonRow({Command2, Command4}));
    outer->addLayout(common::buttonRow({Command1, Command3}));
    // Set by hand because Text1 was created before the combo boxes but stands last on the form.
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Text5);
    setTabOrder(Text5, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Combo3);
    setTabOrder(Combo3, Text1);

    connect(Command2, &QPushButton::clicked, this, &addItem2::addItem);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, &addItem2::save);
    connect(mnuSave, &QAction::triggered, this, &addItem2::save);
    connect(Command3, &QPushButton::clicked, this, &addItem2::retrieve);
    connect(mnuRetrieve, &QAction::triggered, this, &addItem2::retrieve);

    // A failure is reported and the window still opens. If the starting number cannot be read,
    // itemStart stays 0 and the lists stay empty, since they are read after it.
    trapErrors(m_session.interaction(), [this] {
        itemStart = itemAddStartNumber(m_session.mainDb());
        m_lists = loadQuickAddLists(m_session.mainDb());
    });
    Label6->setText(QStringLiteral("Item Number Assign Start at: ") + QString::number(itemStart));
    const QuickAddChoices& kept = m_session.settings.quickAdd;
    quickadd::fill(Combo1, m_lists.categories, kept.category);
    quickadd::fill(Combo2, m_lists.classes, kept.priceClass);
    quickadd::fill(Combo3, m_lists.otpLevels, kept.otpLevel);
    // Needs the lists loaded and the boxes filled, as it selects entries by their position in
    // m_lists.
    retrieve();
    Text2->setFocus();
}

// The values are matched to CounterEntry's fields by position alone, so this order must change
// together with that struct.
CounterEntry addItem2::entry() const
{
    return {Text2->text(), Text3->text(),          Text4->text(),          Text5->text(),
            Text1->text(), quickadd::code(Combo1), quickadd::code(Combo2), quickadd::code(Combo3)};
}

void addItem2::addItem()
{
    CounterEntry e = entry();
    // The pack is put back in its box as the check leaves it, also when the entry is refused, so
    // the user sees the value that was tested.
    const auto refusal = checkCounterEntry(e);
    Text3->setText(e.pack);
    if (refusal) {
        quickadd::tell(m_session.interaction(), *this, *refusal);
        return;
    }
    // The number is searched and both rows written in one transaction; a failure writes neither.
    trapErrors(
        m_session.interaction(),
        [&] { nassign = addCounterItem(m_session.mainDb(), e, itemStart, QDate::currentDate()); },
        [this](const Error& err) {
            m_session.interaction().message(QStringLiteral("Error adding item"),
                                            QStringLiteral("Error: ") + QString::number(err.number()));
        });
    // Reached after a failed add as well: the window closes with nassign still empty, which tells
    // the caller that no item was made.
    accept();
}

// Writes to the session's settings, which later windows of the same session read. The pack must
// also lie strictly inside the range of a 32-bit integer before it is converted: 3000000000 is
// passed over and the earlier pack stays.
void addItem2::save()
{
    QuickAddChoices& kept = m_session.settings.quickAdd;
    kept.category = quickadd::code(Combo1);
    kept.priceClass = quickadd::code(Combo2);
    kept.otpLevel = quickadd::code(Combo3);
    kept.description = Text2->text();
    // A box that holds no number keeps what was remembered before.
    if (const auto pack = value::toNumber(Text3->text()); pack && std::abs(*pack) < 2147483647.0)
        kept.pack = value::toLong(*pack);
    // The condition asks whether a number was read, not whether it differs from zero, so a price
    // or cost of 0 is remembered.
    if (const auto price = value::toNumber(Text4->text())) kept.price = *price;
    if (const auto cost = value::toNumber(Text5->text())) kept.cost = *cost;
}

// Replaces what was typed in the form, apart from the UPC, with the remembered values.
void addItem2::retrieve()
{
    const QuickAddChoices& kept = m_session.settings.quickAdd;
    // An empty list has no entry to point at, so -1 leaves the box without a choice.
    Combo1->setCurrentIndex(m_lists.categories.empty() ? -1 : entryIndex(m_lists.categories, kept.category));
    Combo2->setCurrentIndex(m_lists.classes.empty() ? -1 : entryIndex(m_lists.classes, kept.priceClass));
    Combo3->setCurrentIndex(entryIndex(m_lists.otpLevels, kept.otpLevel));
    Text2->setText(kept.description);
    Text3->setText(QString::number(kept.pack));
    Text4->setText(value::numberText(kept.price));
    Text5->setText(value::numberText(kept.cost));
}

} // namespace kx::items
