/*
 * Shows the matching items in a modal list and returns the number of the one picked. choose()
 * fills the list and runs the window. Each change of row then goes to showHighlighted(), which
 * reads the item's open quantities from the main database and rewrites the detail panel. OK and a
 * double-click both end in chooseHighlighted(), which stores the number that choose() hands back.
 * A list row is also the index into m_items, so the two must be filled together and in the same
 * order.
 */
#include "orders/ui/OrderLookupItem.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::orders
{

OrderLookupItem::OrderLookupItem(Session& session, QWidget* parent)
    : OrderLookupItem(session, parent, QStringLiteral("OrderLookupItem"), QStringLiteral("Item Selection"))
{
}

// The public constructor and the QB class both end up here and differ only in object name and
// caption. m_session has to be bound before build() runs, because build() reads a setting from it.
OrderLookupItem::OrderLookupItem(Session& session, QWidget* parent, const QString& name,
                                 const QString& caption)
    : QDialog(parent), m_session(session)
{
    setObjectName(name);
    setWindowTitle(caption);
    build();
}

OrderLookupItemQB::OrderLookupItemQB(Session& session, QWidget* parent)
    : OrderLookupItem(session, parent, QStringLiteral("OrderLookupItemQB"),
                      QStringLiteral("Item Selection - QB Mode"))
{
}

void OrderLookupItem::build()
{
    auto* outer = new QHBoxLayout(this);
    DBList1 = named(new QListWidget(this), "DBList1");
    DBList1->setMinimumWidth(320);
    outer->addWidget(DBList1, 1);

    auto* side = new QVBoxLayout;
    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const char* text) {
        return named(new QLabel(QString::fromLatin1(text), this), name);
    };
    const auto box = [this](const char* name) {
        auto* b = named(new QLineEdit(this), name);
        b->setReadOnly(true);
        return b;
    };
    Label5 = label("Label5", "Number");
    Text1 = box("Text1");
    Text2 = box("Text2");
    Text3 = box("Text3");
    Label2 = label("Label2", "Size");
    Label1 = label("Label1", "Pack");
    grid->addWidget(Label5, 0, 0, 1, 3);
    grid->addWidget(Text1, 1, 0, 1, 3);
    grid->addWidget(Text2, 2, 0, 1, 3);
    grid->addWidget(Text3, 3, 0, 1, 3);
    grid->addWidget(Label2, 4, 0, 1, 3);
    grid->addWidget(Label1, 5, 0, 1, 3);
    auto* line = named(new QFrame(this), "Line1");
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, 6, 0, 1, 3);
    // Read once, while the window is built, so a later change of the setting does not rename the
    // two column headings of an existing window.
    const bool twoLocations = m_session.settings.twoLocationInventory;
    Label10 = label("Label10", twoLocations ? "Pick" : "Full");
    Label11 = label("Label11", twoLocations ? "Backstock" : "Broken");
    Label7 = label("Label7", "Onhand:");
    Label8 = label("Label8", "Pending:");
    Label9 = label("Label9", "Available:");
    Label12 = label("Label12", "");
    Label14 = label("Label14", "");
    Label15 = label("Label15", "");
    Label16 = label("Label16", "");
    Label17 = label("Label17", "");
    Label18 = label("Label18", "");
    // Rows 7 to 10 form a small table with row captions in column 0 and the two stock quantities
    // in columns 1 and 2. Label17 at row 10, column 1, for example, is the first available
    // quantity and Label18 beside it the second.
    grid->addWidget(Label10, 7, 1);
    grid->addWidget(Label11, 7, 2);
    grid->addWidget(Label7, 8, 0);
    grid->addWidget(Label12, 8, 1);
    grid->addWidget(Label14, 8, 2);
    grid->addWidget(Label8, 9, 0);
    grid->addWidget(Label15, 9, 1);
    grid->addWidget(Label16, 9, 2);
    grid->addWidget(Label9, 10, 0);
    grid->addWidget(Label17, 10, 1);
    grid->addWidget(Label18, 10, 2);
    Label3 = label("Label3", "Retail");
    Label19 = label("Label19", "Ref Price:");
    Label6 = label("Label6", "Promotion");
    grid->addWidget(Label3, 11, 0, 1, 3);
    grid->addWidget(Label19, 12, 0, 1, 3);
    grid->addWidget(Label6, 13, 0, 1, 3);
    side->addLayout(grid);
    side->addStretch();
    auto* buttons = new QHBoxLayout;
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    side->addLayout(buttons);
    outer->addLayout(side);
    setDetailVisible(false);
    // Hidden separately because setDetailVisible() leaves the promotion label out.
    Label6->setVisible(false);

    // A failure reading the open quantities is reported; the list stays usable.
    connect(DBList1, &QListWidget::currentRowChanged, this,
            [this] { trapErrors(m_session.interaction(), [this] { showHighlighted(); }); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { chooseHighlighted(); });
    connect(Command1, &QPushButton::clicked, this, [this] { chooseHighlighted(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 420);
}

// Shows or hides the whole detail panel except Label6, whose visibility depends on the single
// item. The separator has no member of its own and is found by its object name, so "Line1" must
// stay the same here and in build().
void OrderLookupItem::setDetailVisible(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label5, Label7, Label8, Label9,
                                                      Label10, Label11, Label12, Label14, Label15, Label16,
                                                      Label17, Label18, Label19, Text1, Text2, Text3})
        w->setVisible(on);
    if (auto* line = findChild<QFrame*>(QStringLiteral("Line1"))) line->setVisible(on);
}

// Can be called again on the same window, since the previous items, answer and panel state are all
// reset first. The result is empty after Cancel.
std::optional<std::int32_t> OrderLookupItem::choose(std::vector<SelectionItem> items,
                                                    const QString& pricingOption2)
{
    m_items = std::move(items);
    m_pricingOption2 = pricingOption2;
    m_chosen.reset();
    // Must be cleared before the list is touched: emptying and filling it can change the current
    // row, and showHighlighted() would then query the database for a row nobody picked. The flag
    // comes back on through showEvent() while exec() runs.
    m_activated = false;
    DBList1->clear();
    for (const SelectionItem& item : m_items)
        DBList1->addItem(item.listText);
    // The list keeps no highlighted row until the user picks one.
    DBList1->setCurrentRow(-1);
    setDetailVisible(false);
    Label6->setVisible(false);
    Command1->setEnabled(true);
    if (m_session.interaction().exec(*this) != QDialog::Accepted) return std::nullopt;
    return m_chosen;
}

void OrderLookupItem::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activate();
}

void OrderLookupItem::activate()
{
    // Only sets the flag. A row highlighted earlier is not drawn now; its details appear with the
    // next change of row or a direct call to showHighlighted().
    m_activated = true;
}

void OrderLookupItem::showHighlighted()
{
    const int row = DBList1->currentRow();
    // currentRow() is -1 when nothing is highlighted. With three items, rows 0 to 2 pass and -1 or
    // 3 leaves the panel as it was.
    if (!m_activated || row < 0 || row >= static_cast<int>(m_items.size())) return;
    const SelectionItem& item = m_items[static_cast<std::size_t>(row)];
    // The open quantities are read again on every change of row. The whole detail is computed
    // before the first label is set, so if the query throws, the panel still shows the previous
    // item complete instead of a mix of two.
    const SelectionDetail d =
        selectionDetail(item.detail, selectionPending(m_session.mainDb(), item.itemNumber), m_pricingOption2);
    Label5->setText(d.number);
    Text1->setText(d.description);
    Text2->setText(d.message);
    Text3->setText(d.msaDescription);
    Label2->setText(d.size);
    Label1->setText(d.packLine);
    Label12->setText(d.onHand);
    Label14->setText(d.unitsOnHand);
    Label15->setText(d.pendingFull);
    Label16->setText(d.pendingBroken);
    Label17->setText(d.availableFull);
    Label18->setText(d.availableBroken);
    Label3->setText(d.retail);
    Label19->setText(d.referencePrice);
    Label6->setText(d.promotion);
    // The promotion label follows the item's own flag, and the call below does not override it.
    Label6->setVisible(d.promotionShown);
    setDetailVisible(true);
}

void OrderLookupItem::chooseHighlighted()
{
    const int row = DBList1->currentRow();
    if (row < 0 || row >= static_cast<int>(m_items.size())) return;
    // Stored before accept(), because choose() returns m_chosen as soon as the accepted window
    // closes.
    m_chosen = m_items[static_cast<std::size_t>(row)].itemNumber;
    accept();
}

} // namespace kx::orders
