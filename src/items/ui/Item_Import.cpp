/*
 * Lets the user pick items from another database and copies them into the main one. The
 * constructor opens the source, fills the two filter lists and shows a first list. The GO button
 * and the sort buttons then rebuild the grid through refreshData() and showRows(). Adding reads
 * the item numbers back from the first column of the selected rows and hands them to
 * importItems(). If the source could not be opened, m_source stays null and both the refresh and
 * the import do nothing with it.
 */
#include "items/ui/Item_Import.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace kx::items
{

Item_Import::Item_Import(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Item_Import"));
    const QString sourcePath = session.settings.itemImportDbPath;
    setWindowTitle(QStringLiteral("Import Items From: ") + sourcePath);
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    connect(exit, &QAction::triggered, this, &QDialog::accept);
    layout->setMenuBar(menu);

    auto* top = new QHBoxLayout;
    auto* search = new QGroupBox(QStringLiteral("Search"), this);
    auto* sg = new QGridLayout(search);
    Text1 = named(new QLineEdit(search), "Text1");
    Text1->setMaxLength(10);
    Combo1 = named(new QComboBox(search), "Combo1");
    Combo2 = named(new QComboBox(search), "Combo2");
    sg->addWidget(new QLabel(QStringLiteral("Description:"), search), 0, 0);
    sg->addWidget(Text1, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("Sales Category:"), search), 1, 0);
    sg->addWidget(Combo1, 1, 1);
    sg->addWidget(new QLabel(QStringLiteral("Price Class:"), search), 2, 0);
    sg->addWidget(Combo2, 2, 1);
    Command2 = named(new QPushButton(QStringLiteral("GO"), search), "Command2");
    // Enter in the search box starts the search; the two buttons at the bottom give up
    // auto-default so that they do not take Enter over.
    Command2->setDefault(true);
    sg->addWidget(Command2, 3, 1);
    top->addWidget(search);
    auto* sort = new QGroupBox(QStringLiteral("Sort Order"), this);
    auto* so = new QVBoxLayout(sort);
    optAlpha = named(new QRadioButton(QStringLiteral("Alphabetic"), sort), "optAlpha");
    optNumber = named(new QRadioButton(QStringLiteral("by Sort Number"), sort), "optNumber");
    // setChecked() does not emit clicked, so the starting choice cannot set off a refresh.
    optNumber->setChecked(true);
    so->addWidget(optAlpha);
    so->addWidget(optNumber);
    top->addWidget(sort);
    layout->addLayout(top);

    DBGrid1 = named(new QTableWidget(0, 7, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Item #"), QStringLiteral("Description"), QStringLiteral("Cat"),
         QStringLiteral("Class"), QStringLiteral("Size"), QStringLiteral("Pack"), QStringLiteral("UPC #")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be picked with Ctrl and Shift and are imported in one go.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(DBGrid1);
    auto* buttons = new QHBoxLayout;
    Command4 = named(new QPushButton(QStringLiteral("Add Selected Items"), this), "Command4");
    cmdOK = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdOK");
    for (QPushButton* b : {Command4, cmdOK}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, [this] {
        // The search text is taken over only by GO, so text typed since then has no effect on a
        // click on a sort button. An entry of blanks alone means no search, while other text keeps
        // its blanks: " cola" is searched with the leading one.
        m_strSearch = Text1->text().trimmed().isEmpty() ? QString() : Text1->text();
        refreshData();
    });
    connect(optAlpha, &QRadioButton::clicked, this, &Item_Import::sortClicked);
    connect(optNumber, &QRadioButton::clicked, this, &Item_Import::sortClicked);
    connect(Command4, &QPushButton::clicked, this, &Item_Import::addSelectedItems);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    Interaction& ui = session.interaction();
    // One trap covers the whole start. If opening fails, the lists and the grid stay empty; if a
    // later step fails, m_source is already set and GO can still load the list.
    trapErrors(ui, [&] {
        m_source = openImportSource(importSourcePath(session.settings.dataFolder, sourcePath),
                                    session.settings.itemImportTable, &ui);
        // A choice without a code gets an invalid QVariant, which refreshData() reads as no
        // restriction. The same holds for the class list.
        for (const ImportChoice& c : importCategoryChoices(*m_source))
            Combo1->addItem(c.text, c.code ? QVariant(*c.code) : QVariant());
        for (const ImportChoice& c : importClassChoices(*m_source))
            Combo2->addItem(c.text, c.code ? QVariant(*c.code) : QVariant());
        showRows(importList(*m_source, QStringLiteral("Inventory"), {}));
    });
}

Item_Import::~Item_Import() = default;

void Item_Import::showRows(const std::vector<ImportListRow>& rows)
{
    // A selection belongs to row positions, so one left from the old list could mark different
    // items in the new one.
    DBGrid1->clearSelection();
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    int i = 0;
    for (const ImportListRow& r : rows) {
        // The order has to follow the seven column headings. The item number must stay first and
        // unformatted, since addSelectedItems() converts that text back to a number.
        const QStringList cells{
            QString::number(r.item), r.description, r.category.toString(), r.priceClass.toString(), r.size,
            r.pack.toString(),       r.upc};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(cells[c]));
        ++i;
    }
}

void Item_Import::refreshData()
{
    if (!m_source) return;
    ImportFilter filter;
    // Validity is tested and not the value, so a code of 0 still filters by 0; only an entry
    // without a code gives no filter.
    auto code = [](const QComboBox* list) -> std::optional<int> {
        const QVariant v = list->currentData();
        return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
    };
    filter.category = code(Combo1);
    filter.priceClass = code(Combo2);
    filter.search = m_strSearch;
    // The button has already changed when its clicked signal arrives, so this reads the new order.
    filter.bySortNumber = optNumber->isChecked();
    trapErrors(m_session.interaction(),
               [&] { showRows(importList(*m_source, m_session.settings.itemImportTable, filter)); });
}

void Item_Import::sortClicked()
{
    refreshData();
    // The focus goes back to the search box so that the user can type on after changing the order.
    Text1->setFocus();
}

void Item_Import::addSelectedItems()
{
    Interaction& ui = m_session.interaction();
    // The set keeps each row once and in ascending order, so items are passed on in grid order:
    // clicking row 5 and then row 2 imports row 2 first.
    std::set<int> rows;
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty()) {
        ui.message(QStringLiteral("No items"), QString());
        return;
    }
    if (!m_source) return;
    std::vector<std::int32_t> items;
    for (int row : rows)
        items.push_back(DBGrid1->item(row, 0)->text().toInt());
    // If the import fails, the steps after it are skipped: no count is shown and the selection
    // stays for another try.
    trapErrors(ui, [&] {
        const int imported = importItems(*m_source, m_session.mainDb(), ui, items);
        DBGrid1->clearSelection();
        // The number shown is what importItems() returned, not the number of rows selected.
        ui.message(QStringLiteral("Items Imported: ") + QString::number(imported),
                   QStringLiteral("Item Import"));
    });
}

} // namespace kx::items
