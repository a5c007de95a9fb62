/*
 * Builds, fills and reads the conditions frame that the mass-update screens share, and supports
 * their runs. A screen calls makeConditionFrame first, then fillConditions, and passes the same
 * DupConditionBoxes to conditionSelection when it needs the selection. The rest takes a table
 * lock, assembles the run's context and shows its progress or its failure.
 */
#include "items/ui/field_dup_screen.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kx::items
{

// The returned pointers are only borrowed: the widgets belong to the frame and the frame to
// parent, so they and the keys put in rules are valid no longer than the frame lives. The caller
// still has to place the frame in a layout.
DupConditionBoxes makeConditionFrame(QWidget* parent, bool withDescription,
                                     std::map<QLineEdit*, DupBox>& rules, bool withAllNote)
{
    DupConditionBoxes b;
    b.frame = new QGroupBox(QStringLiteral("Where These Conditions Are Met"), parent);
    QGroupBox* f = b.frame;
    auto* form = new QFormLayout(f);
    b.txtStartSeq = named(new QLineEdit(f), "txtStartSeq");
    b.txtStartSeq->setMaxLength(6);
    b.txtEndSeq = named(new QLineEdit(f), "txtEndSeq");
    b.txtEndSeq->setMaxLength(7);
    b.cboSalesCat = named(new QComboBox(f), "cboSalesCat");
    b.cboPriceClass = named(new QComboBox(f), "cboPriceClass");
    b.txtPack = named(new QLineEdit(f), "txtPack");
    b.txtPrice01 = named(new QLineEdit(f), "txtPrice01");
    b.txtRetail01 = named(new QLineEdit(f), "txtRetail01");
    b.cboVendor = named(new QComboBox(f), "cboVendor");
    form->addRow(QStringLiteral("Starting Sort Number:"), b.txtStartSeq);
    form->addRow(QStringLiteral("Ending Sort Number:"), b.txtEndSeq);
    form->addRow(QStringLiteral("Sales Category ="), b.cboSalesCat);
    form->addRow(QStringLiteral("Price Class  ="), b.cboPriceClass);
    form->addRow(QStringLiteral("Pack ="), b.txtPack);
    form->addRow(QStringLiteral("Price 01 ="), b.txtPrice01);
    form->addRow(QStringLiteral("Retail 01 ="), b.txtRetail01);
    form->addRow(QStringLiteral("Vendor ="), b.cboVendor);
    rules[b.txtStartSeq] = DupBox::SortNumber;
    rules[b.txtEndSeq] = DupBox::SortNumber;
    rules[b.txtPack] = DupBox::Pack;
    rules[b.txtPrice01] = DupBox::Price01;
    // Retail is held to the same rule as the price.
    rules[b.txtRetail01] = DupBox::Price01;
    // Without a description box the pointer stays null, which is why the functions below test it
    // before use. withAllNote then has no effect.
    if (withDescription) {
        b.txtDescription = named(new QLineEdit(f), "txtDescription");
        b.txtDescription->setMaxLength(30);
        auto* description = new QHBoxLayout;
        description->addWidget(b.txtDescription);
        if (withAllNote) description->addWidget(new QLabel(QStringLiteral("* (All Items)"), f));
        form->addRow(QStringLiteral("Description ="), description);
        rules[b.txtDescription] = DupBox::Description;
    }
    return b;
}

// Call it once for a frame: addItems appends, so a second call would list every entry twice.
void fillConditions(Session& session, const DupConditionBoxes& b)
{
    db::Database& main = session.mainDb();
    // If one list cannot be read, those after it stay empty, but the text boxes still get their
    // defaults because that happens outside the trap.
    trapErrors(session.interaction(), [&] {
        b.cboSalesCat->addItems(salesCategoryEntries(main));
        b.cboPriceClass->addItems(priceClassEntries(main));
        b.cboVendor->addItems(vendorEntries(main));
    });
    const ConditionEntries defaults;
    b.txtStartSeq->setText(defaults.sortFrom);
    b.txtEndSeq->setText(defaults.sortTo);
    b.txtPack->setText(defaults.pack);
    b.txtPrice01->setText(defaults.price1);
    b.txtRetail01->setText(defaults.retail1);
    if (b.txtDescription) b.txtDescription->setText(defaults.description);
}

// Category and class are passed on as list positions, the vendor as text. The first two therefore
// depend on the lists keeping the order in which fillConditions loaded them; an empty list gives
// -1.
ItemSelection conditionSelection(const DupConditionBoxes& b)
{
    ConditionEntries e;
    e.sortFrom = b.txtStartSeq->text();
    e.sortTo = b.txtEndSeq->text();
    e.salesCategoryEntry = b.cboSalesCat->currentIndex();
    e.priceClassEntry = b.cboPriceClass->currentIndex();
    e.vendorEntry = b.cboVendor->currentText();
    e.pack = b.txtPack->text();
    e.price1 = b.txtPrice01->text();
    e.retail1 = b.txtRetail01->text();
    if (b.txtDescription) e.description = b.txtDescription->text();
    return selectionOf(e);
}

db::RecordLock holdItemFile(Session& session)
{
    // Held against the other mass updates and sole use only: order entry and the item screen go on.
    return holdFile(session, QStringLiteral("Inventory"), QStringLiteral("Item"));
}

// Only table decides what is locked; name is just for the message. holdItemFile, for example,
// locks "Inventory" but tells the user about the "Item" file. Exceptions other than Error pass
// through to the caller.
db::RecordLock holdFile(Session& session, const QString& table, const QString& name)
{
    try {
        return session.mainDb().lockTable(table, db::LockMode::Exclusive);
    } catch (const Error& e) {
        session.interaction().message(QStringLiteral("This requires exclusive use of the %1 file.\r"
                                                     "Operation cannot be performed at present.")
                                          .arg(name),
                                      QStringLiteral("ERROR: %1").arg(e.number()));
    }
    return {};
}

DupRunContext runContext(Session& session, bool rollbackOn, ProgressLine progress)
{
    DupRunContext context;
    context.user = session.settings.signedOnUserNumber;
    // With rollback off the path keeps its default value.
    if (rollbackOn) context.rollbackPath = session.settings.fieldDupRollbackDbPath;
    context.progress = std::move(progress);
    return context;
}

void showRunFailure(Interaction& ui, const Error& e)
{
    ui.message(e.description(), QString::number(e.number()));
}

RunProgressLine addRunProgressLine(QWidget* parent, QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    RunProgressLine line{named(new QLabel(parent), "Label4"), named(new QLabel(parent), "Label5")};
    // The stretch gives the text all the spare width, which keeps the count at the right edge.
    row->addWidget(line.text, 1);
    row->addWidget(line.count);
    layout->addLayout(row);
    return line;
}

void showRunProgress(const RunProgressLine& line, const QString& text, long long count)
{
    line.text->setText(text);
    // A count of 250 shows as "250"; zero or less blanks the label, so a step without a count does
    // not keep the previous step's number.
    line.count->setText(count > 0 ? QString::number(count) : QString());
    // repaint() draws at once, while update() would wait for the event loop, which does not get a
    // turn while a run occupies this thread.
    line.text->repaint();
    line.count->repaint();
}

} // namespace kx::items
