/*
 * Keeps the price subclasses: a line for adding one, and a grid in which the existing ones are
 * edited in place. PromoGrid reports each edit to cellEdited, which checks the text and then
 * stores it or puts the old value back. add() and reload() fill the grid anew, and each fill is
 * followed by lockPromoNumber, because the menu option that opens the promotion column works on
 * the flags of single cells.
 */
#include "pricing/ui/frmSubclass.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/trap_errors.h"
#include "pricing/price_subclasses.h"
#include "pricing/promotions.h"
#include "pricing/ui/promo_grid.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

namespace
{

// The box has no parent yet; the dialog takes it over when it is added to the layout. The height
// is a default that a caller may lower, as is done for Text2.
QTextEdit* noteBox(const char* name, const QString& text)
{
    auto* box = named(new QTextEdit, name);
    box->setReadOnly(true);
    box->setPlainText(text);
    box->setMaximumHeight(110);
    return box;
}

// What the engine does with a subclass discount.
QString subclassNote()
{
    // The entries break in the middle of sentences, so they read correctly only in this order, and
    // a changed wording may have to be spread over its neighbours.
    return QStringList{
        QStringLiteral("Subclass: Maximum 3 characters  |  Description: Maximum 30 characters"),
        QString(),
        QStringLiteral(
            "Note: The discount is deducted from the selling price.  If 'Ext Line' is set to 'YES', "
            "it is given instead"),
        QStringLiteral(
            "as an off-invoice allowance printed as an extended line below each appropriate item.  "
            "If 'Subtract from Cost' "),
        QStringLiteral(
            "is set to 'YES', the discount is deducted from the cost as well.  'Subtract From Price' is "
            "kept with the"),
        QStringLiteral("subclass but does not change how the discount is taken.")}
        .join(QStringLiteral("\r\n"));
}

} // namespace

frmSubclass::frmSubclass(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSubclass"));
    setWindowTitle(QStringLiteral("Price Subclasses"));
    Label1 = named(new QLabel(QStringLiteral("Code")), "Label1");
    Text3 = named(new QLineEdit, "Text3");
    Text3->setMaxLength(3);
    Label2 = named(new QLabel(QStringLiteral("Description:")), "Label2");
    Text4 = named(new QLineEdit, "Text4");
    Text4->setMaxLength(30);
    Label3 = named(new QLabel(QStringLiteral("Promo Number:")), "Label3");
    Combo5 = named(new QComboBox, "Combo5");
    fillTrackingPromotions(session, Combo5, Label3);
    Command3 = named(new QPushButton(QStringLiteral("Add New Subclass")), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("Save / Refresh")), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    DBGrid1 = named(new QTableWidget, "DBGrid1");
    m_grid = new PromoGrid(DBGrid1, subclassColumns());
    m_grid->edited = [this](int row, int column, const QString& typed) { cellEdited(row, column, typed); };
    // The columns are hidden, not left out, so the column numbers stay the same with either
    // setting. Both bounds are included.
    for (int c = kFirstRetailColumn; c <= kLastRetailColumn; ++c)
        DBGrid1->setColumnHidden(c, !session.settings.subclassExtraColumns);
    m_grid->deleteOnKey(session, QStringLiteral("Inventory_Subclass"), QStringLiteral("Price_Subclass"),
                        [this] { reload(); });
    Text1 = noteBox("Text1", subclassNote());
    Text2 = noteBox("Text2", QStringLiteral("To set 'Yes / No'  fields:   0 = No   1 = Yes"));
    Text2->setMaximumHeight(40);

    auto* bar = named(new QMenuBar(this), "menuBar");
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuPE = named(options->addAction(QStringLiteral("Allow Promo Number Edit")), "mnuPE");
    mnuPE->setCheckable(true);

    auto* entry = new QGridLayout;
    entry->addWidget(Label1, 0, 0);
    entry->addWidget(Text3, 0, 1);
    entry->addWidget(Label2, 0, 2);
    entry->addWidget(Text4, 0, 3);
    entry->addWidget(Label3, 0, 4);
    entry->addWidget(Combo5, 0, 5);
    entry->addWidget(Command3, 0, 6);
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(bar);
    top->addLayout(entry);
    top->addWidget(DBGrid1);
    top->addWidget(Text1);
    top->addWidget(Text2);
    top->addLayout(common::buttonRow({Command2, Command1}));
    connect(Command3, &QPushButton::clicked, this, &frmSubclass::add);
    connect(Command2, &QPushButton::clicked, this, &frmSubclass::reload);
    connect(Command1, &QPushButton::clicked, this,
            [this] { exitAskingWhileUnsaved(*this, m_session.interaction()); });
    // What the add line holds is stored only by its button: Escape asks before it drops it.
    askEscapeWhileUnsaved(*this, m_session.interaction(), {Text3, Text4, Combo5});
    // A checkable action has its new state by the time it is triggered, so lockPromoNumber can
    // read isChecked directly.
    connect(mnuPE, &QAction::triggered, this, &frmSubclass::lockPromoNumber);
    resize(1000, 520);
    reload();
}

void frmSubclass::reload()
{
    std::vector<db::Row> rows;
    trapErrors(m_session.interaction(), [&] { rows = subclassRows(m_session.mainDb()); });
    // The fill comes first, since the lock is set on the cells that are in the grid at that
    // moment.
    m_grid->fill(rows);
    lockPromoNumber();
}

void frmSubclass::lockPromoNumber()
{
    // Changes the editable flag alone and keeps the other flags of the cell. It relies on the fill
    // having put an item into this column for each row.
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        QTableWidgetItem* cell = DBGrid1->item(r, kSubclassPromoColumn);
        cell->setFlags(mnuPE->isChecked() ? cell->flags() | Qt::ItemIsEditable
                                          : cell->flags() & ~Qt::ItemIsEditable);
    }
}

void frmSubclass::add()
{
    // The problem names the field at fault, and the focus goes there; any name other than Text3
    // leads to Text4.
    if (const auto problem = checkNewSubclass(Text3->text(), Text4->text())) {
        m_session.interaction().message(problem->text, problem->title, Buttons::Ok);
        (problem->focus == QLatin1String("Text3") ? Text3 : Text4)->setFocus();
        return;
    }
    // The first entry stands for no promotion, so index 0, like -1 for an empty list, gives 0.
    // From index 1 on, the number comes from the entry's data.
    const std::int32_t promotion = Combo5->currentIndex() > 0 ? Combo5->currentData().toInt() : 0;
    if (!trapErrors(m_session.interaction(), [&] {
            addSubclass(m_session.mainDb(), Text3->text(), Text4->text(), promotion, QDate::currentDate());
        }))
        return;
    // Reached only after a successful insert, so a failure leaves the typed text in place for
    // another try. The chosen promotion stays as it is.
    Text3->clear();
    Text4->clear();
    reload();
}

void frmSubclass::cellEdited(int row, int column, const QString& typed)
{
    const PromoColumn& c = m_grid->column(column);
    if (const auto problem = checkSubclassCell(c.caption, typed)) {
        m_session.interaction().message(problem->text, problem->title, Buttons::Ok);
        m_grid->restore(row, column);
        return;
    }
    // The row is found by its old key, so the key may change only after the store succeeded. If
    // "AB" is retyped as "ABC", the update looks for "AB" and writes "ABC"; then the row's key is
    // replaced, or the next edit of this row would still look for "AB".
    const bool stored = m_grid->store(m_session.interaction(), row, column, typed, [&] {
        setSubclassCell(m_session.mainDb(), m_grid->key(row).toString(), c, typed);
    });
    if (stored && column == 0) m_grid->setKey(row, promoCellValue(c.kind, typed));
}

} // namespace kx::pricing
