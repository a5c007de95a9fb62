/*
 * Adds an item in two steps: the new-item window creates it, then a grid of one row lets its main
 * fields be completed. addFromGrid runs both windows and hands the new number from the first to
 * the second. The row is read once in the constructor, finish tests the UPC, and done writes the
 * cells back before the window closes. The rowColumns table ties each cell to its field for both
 * reading and saving.
 */
#include "items/ui/Q_ItemAdd.h"

#include "common/ui/dialog_support.h"
#include "items/item_record.h"
#include "items/quick_add.h"
#include "items/ui/ItemAdd.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::items
{

namespace
{
// One grid column: its heading, the item field behind it, and whether the value is shown as an
// amount with two decimals (1.5 as "1.50").
struct RowColumn {
    const char* caption;
    const char* field;
    bool amount;
};
// The position here is the grid column. The item number must stay first, because readRow locks
// column 0 and done leaves it out of the save.
constexpr RowColumn rowColumns[] = {
    {"Item #", "Item_Number", false}, {"Description", "Description", false}, {"Size", "Size", false},
    {"UPC #", "Upc_Number", false},   {"Price 1", "Price1", true},           {"Price 2", "Price2", true},
    {"Cost", "NetCost", true},        {"Retail 1", "Retail1", true},         {"Sequence", "Sequence", false},
};
// Position of "Upc_Number" in rowColumns, counted from 0; it must follow if the entries are moved.
constexpr int rowUpcColumn = 3;
} // namespace

bool Q_ItemAdd::addFromGrid(Session& session, QWidget* parent)
{
    // Cleared before the new-item window runs, because the Q_ItemAdd constructor reads it
    // afterwards; a value left over from earlier would keep the row from showing.
    session.settings.selectionAccepted = false;
    ItemAdd add(session, parent);
    session.interaction().exec(add);
    if (!add.addFlag || !add.itemToShow) return false;
    Q_ItemAdd window(session, *add.itemToShow, parent);
    // The item exists by now, so the answer is true even when this second window has nothing to
    // show.
    if (window.shows()) session.interaction().exec(window);
    return true;
}

Q_ItemAdd::Q_ItemAdd(Session& session, std::int32_t itemNumber, QWidget* parent)
    : QDialog(parent), m_session(session), m_item(itemNumber)
{
    setObjectName(QStringLiteral("Q_ItemAdd"));
    setWindowTitle(QStringLiteral("Quick Item Add"));
    auto* outer = new QVBoxLayout(this);
    DBGrid2 = named(new QTableWidget(1, static_cast<int>(std::size(rowColumns)), this), "DBGrid2");
    QStringList captions;
    for (const RowColumn& c : rowColumns)
        captions << QString::fromLatin1(c.caption);
    DBGrid2->setHorizontalHeaderLabels(captions);
    DBGrid2->verticalHeader()->hide();
    DBGrid2->setMinimumWidth(820);
    // Just high enough for the heading and one row: 24 + 30 + 4 gives 58.
    DBGrid2->setFixedHeight(DBGrid2->horizontalHeader()->sizeHint().height() + DBGrid2->rowHeight(0) + 4);
    outer->addWidget(DBGrid2);
    cmdReturn = named(new QPushButton(QStringLiteral("Finish Adding New Item"), this), "cmdReturn");
    outer->addLayout(common::buttonRow({cmdReturn}));
    connect(cmdReturn, &QPushButton::clicked, this, &Q_ItemAdd::finish);
    // The new-item window was cancelled: nothing to show.
    if (m_session.settings.selectionAccepted) return;
    // m_shows turns true only when the whole row was read, so done can count on a cell in each
    // column.
    m_shows = trapErrors(m_session.interaction(), [this] { readRow(); });
}

void Q_ItemAdd::readRow()
{
    const auto row = loadItem(m_session.mainDb(), m_item);
    // Caught by trapErrors in the constructor, which leaves m_shows false.
    if (!row) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
    for (int c = 0; c < static_cast<int>(std::size(rowColumns)); ++c) {
        const QVariant v = row->value(QString::fromLatin1(rowColumns[c].field));
        auto* cell = new QTableWidgetItem(rowColumns[c].amount ? QString::number(value::toDouble(v), 'f', 2)
                                                               : value::toText(v));
        // The item number is the key: it is shown, not edited.
        if (c == 0) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        // The table takes ownership of the cell.
        DBGrid2->setItem(0, c, cell);
    }
}

void Q_ItemAdd::finish()
{
    // The UPC is tested as typed: the cell being edited is committed first.
    DBGrid2->setCurrentCell(0, 0);
    // If the UPC search itself fails, the window stays open and nothing is accepted.
    bool duplicate = false;
    if (!trapErrors(m_session.interaction(), [&] {
            duplicate = upcHeldByAnother(m_session.mainDb(), m_item, DBGrid2->item(0, rowUpcColumn)->text());
        }))
        return;
    if (!duplicate) {
        accept();
        return;
    }
    m_session.interaction().message(
        QStringLiteral("The UPC you have entered already exists.\r\nPlease enter a new UPC number"),
        QStringLiteral("Duplicate UPC"), Buttons::Ok, Icon::Critical);
    DBGrid2->setCurrentCell(0, rowUpcColumn);
}

// accept, reject and the window's close button all end here, so Escape saves the row too.
void Q_ItemAdd::done(int result)
{
    if (m_shows) {
        QHash<QString, QVariant> entries;
        // Starts at 1: the item number names the row to save and is not itself written.
        for (int c = 1; c < static_cast<int>(std::size(rowColumns)); ++c)
            entries.insert(QString::fromLatin1(rowColumns[c].field), DBGrid2->item(0, c)->text());
        // A row that cannot be saved keeps the window open with what was typed.
        if (!trapErrors(m_session.interaction(),
                        [&] { saveItemFields(m_session.mainDb(), m_item, entries); }))
            return;
    }
    QDialog::done(result);
}

} // namespace kx::items
