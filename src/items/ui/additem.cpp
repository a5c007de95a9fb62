/*
 * Adds new items one at a time, switching the window between two states. In the scan state only
 * the UPC box is in use; lookUp sends its text to scanUpc, and a result of kind Entry fills the
 * boxes and calls processItem, which opens the entry state. From there addItem, on success, or Esc
 * or "Reset" leads back through resetItem. The saved description, pack and price, the two lists
 * and the start number outlive each item, so they can serve the next one.
 */
#include "items/ui/additem.h"

#include "admin/ui/startNum.h"
#include "common/ui/dialog_support.h"
#include "items/item_add.h"
#include "items/ui/quick_add_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

additem::additem(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("additem"));
    setWindowTitle(QStringLiteral("Quick Item Add"));
    auto* outer = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* tools = menu->addMenu(QStringLiteral("&Tools"));
    mnuSaveItem = named(tools->addAction(QStringLiteral("Save Item Info")), "mnuSaveItem");
    mnuSaveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuPaste = named(tools->addAction(QStringLiteral("Paste Item Info")), "mnuPaste");
    mnuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuChangeNum = named(tools->addAction(QStringLiteral("Change starting item number")), "mnuChangeNum");
    mnuChangeNum->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    outer->setMenuBar(menu);

    Frame1 = named(new QGroupBox(QStringLiteral("Scan UPC Number"), this), "Frame1");
    auto* scan = new QHBoxLayout(Frame1);
    Text1 = quickadd::lineBox(Frame1, "Text1", 20);
    Command3 = named(new QPushButton(QStringLiteral("OK"), Frame1), "Command3");
    scan->addWidget(Text1);
    scan->addWidget(Command3);
    outer->addWidget(Frame1);
    Label5 = named(
        new QLabel(QStringLiteral("Enter '0' for the UPC and click OK to add an item with no UPC number"),
                   this),
        "Label5");
    outer->addWidget(Label5);
    Label6 = named(new QLabel(this), "Label6");
    outer->addWidget(Label6);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    auto* lists = new QFormLayout;
    lists->addRow(QStringLiteral("Sales Category ="), Combo1);
    lists->addRow(QStringLiteral("Price Class  ="), Combo2);
    outer->addLayout(lists);
    outer->addWidget(new QLabel(QStringLiteral("Ctrl+S : Copy Item Data"), this));
    outer->addWidget(new QLabel(QStringLiteral("Ctrl+P : Paste Item Data"), this));

    Frame3 = named(new QGroupBox(this), "Frame3");
    auto* entry = new QFormLayout(Frame3);
    const auto box = [this](const char* name, int length) { return quickadd::lineBox(Frame3, name, length); };
    Text2 = box("Text2", 30);
    Text3 = box("Text3", 8);
    Text4 = box("Text4", 8);
    quickadd::SelectOnFocus::install(Text3);
    quickadd::SelectOnFocus::install(Text4);
    entry->addRow(QStringLiteral("Description:"), Text2);
    entry->addRow(QStringLiteral("Pack:"), Text3);
    entry->addRow(QStringLiteral("Price:"), Text4);
    Command2 = named(new QPushButton(QStringLiteral("&Add Item"), Frame3), "Command2");
    Command4 = named(new QPushButton(QStringLiteral("&Reset"), Frame3), "Command4");
    entry->addRow(common::buttonRow({Command2, Command4}));
    outer->addWidget(Frame3);
    Command1 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command1");
    outer->addLayout(common::buttonRow({Command1}));
    // With auto-default off, focus cannot change which button Enter presses. processItem and
    // resetItem move the default between Command3 and Command2 themselves.
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->setAutoDefault(false);

    connect(Command3, &QPushButton::clicked, this, &additem::lookUp);
    connect(Command2, &QPushButton::clicked, this, &additem::addItem);
    connect(Command4, &QPushButton::clicked, this, &additem::resetItem);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuSaveItem, &QAction::triggered, this, &additem::saveItemInfo);
    connect(mnuPaste, &QAction::triggered, this, &additem::pasteItemInfo);
    connect(mnuChangeNum, &QAction::triggered, this, &additem::changeStart);
    askStart = [this](std::int32_t current) {
        admin::startNum dialog(m_session.interaction(), current, this);
        m_session.interaction().exec(dialog);
        return dialog.chosen();
    };

    // A failure here still leaves a usable window: the label and the scan state are set up after
    // the trap.
    trapErrors(m_session.interaction(), [this] {
        itemStart = itemAddStartNumber(m_session.mainDb());
        const QuickAddLists lists = loadQuickAddLists(m_session.mainDb());
        quickadd::fill(Combo1, lists.categories, 10);
        quickadd::fill(Combo2, lists.classes, 100);
    });
    showStart();
    resetItem();
}

void additem::keyPressEvent(QKeyEvent* event)
{
    // QDialog closes the window on a plain Esc, so the key is used up here and not passed on.
    // Other keys must reach the base class, which is also what makes Enter press the default
    // button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        resetItem();
        return;
    }
    QDialog::keyPressEvent(event);
}

void additem::showStart()
{
    Label6->setText(QStringLiteral("Start at: ") + QString::number(itemStart));
}

// Looks up the scanned text and acts on the kind of result. The whole body runs inside the trap,
// so an error at any step leaves the window in the scan state unless the entry boxes were already
// opened.
void additem::lookUp()
{
    Interaction& ui = m_session.interaction();
    trapErrors(ui, [&] {
        // The catalogue is opened at the first look-up, so a file that cannot be read is told then.
        if (!m_catalogue) m_catalogue = openCatalogue(m_session.settings.skusDbPath, &ui);
        const ScanOutcome out = scanUpc(m_session.mainDb(), *m_catalogue, Text1->text());
        switch (out.kind) {
        case ScanOutcome::Blank:
            return;
        case ScanOutcome::NotNumber:
            ui.message(QStringLiteral("Please scan or enter a numeric UPC (or '0')"),
                       QStringLiteral("Invalid UPC"));
            // With the rejected text selected, the next scan replaces it instead of being added to
            // its end.
            Text1->setFocus();
            Text1->selectAll();
            return;
        case ScanOutcome::Known:
            // An item that is already known is only reported; the window goes straight back to
            // waiting for a scan.
            ui.message(QStringLiteral("Item found: ") + out.description, QString());
            resetItem();
            return;
        case ScanOutcome::Entry:
            // The boxes are filled before processItem, which looks at the description to decide
            // where the focus goes.
            Text2->setText(out.description);
            Text3->setText(out.pack);
            Text4->setText(out.price);
            processItem();
            return;
        }
    });
}

// Opens the entry state. The focus goes to the description if the look-up gave none, otherwise to
// the price.
void additem::processItem()
{
    Command3->setDefault(false);
    Command2->setDefault(true);
    // The frame has to be visible before one of its boxes can take the focus.
    Frame3->show();
    (Text2->text().isEmpty() ? Text2 : Text4)->setFocus();
    mnuSaveItem->setEnabled(true);
    mnuPaste->setEnabled(true);
    // addItem reads the UPC from this box again, so it is locked to keep the number that was
    // looked up.
    Text1->setEnabled(false);
}

// Returns to the scan state. The entry boxes keep their old text while hidden, and the next Entry
// result overwrites them. The two lists are left alone, so a category and class chosen for one
// item carry over to the next.
void additem::resetItem()
{
    Frame3->hide();
    mnuSaveItem->setEnabled(false);
    mnuPaste->setEnabled(false);
    // Enabled before setFocus, since a disabled box cannot take the focus.
    Text1->setEnabled(true);
    Text1->clear();
    Text1->setFocus();
    Command2->setDefault(false);
    Command3->setDefault(true);
}

// Only a successful add resets the window. After a refusal or an error the entry stays on screen,
// to be corrected or tried again.
void additem::addItem()
{
    const CatalogueEntry e{Text1->text(), Text2->text(),          Text3->text(),
                           Text4->text(), quickadd::code(Combo1), quickadd::code(Combo2)};
    if (const auto refusal = checkCatalogueEntry(e)) {
        quickadd::tell(m_session.interaction(), *this, *refusal);
        return;
    }
    if (trapErrors(m_session.interaction(),
                   [&] { addCatalogueItem(m_session.mainDb(), e, itemStart, QDate::currentDate()); }))
        resetItem();
}

// Saves the fields separately, so bad input can still save part of them. With pack "12" and price
// "abc", the description and the pack of 12 are saved, the price keeps its earlier value and the
// message appears. With pack "abc" only the description is taken.
void additem::saveItemInfo()
{
    sDescription = Text2->text().trimmed();
    const auto pack = value::toNumber(Text3->text());
    const auto price = value::toNumber(Text4->text());
    // The range test comes before the conversion because sPack holds 32 bits.
    if (pack && std::abs(*pack) < 2147483647.0) sPack = value::toLong(*pack);
    if (pack && price) sPrice = *price;
    if (!pack || !price)
        m_session.interaction().message(QStringLiteral("Invalid Data"), QStringLiteral("Input Error"));
}

// Overwrites all three boxes, including what the catalogue supplied. Before the first save that
// means an empty description, a pack of 1 and a price of zero.
void additem::pasteItemInfo()
{
    Text2->setText(sDescription);
    Text3->setText(QString::number(sPack));
    Text4->setText(value::numberText(sPrice));
}

void additem::changeStart()
{
    // No choice means the current start number stays.
    if (const auto chosen = askStart(itemStart)) itemStart = *chosen;
    showStart();
}

} // namespace kx::items
