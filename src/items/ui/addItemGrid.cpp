/*
 * Searches the product catalogue into a grid and turns the rows the user selects into items in one
 * run. addItemGrid reads the start number, the code lists and the catalogue when it is built. From
 * then on fillGrid keeps m_rows and the table in step, so addSelected can go from a selected row
 * index back to its record. With "Assign Item Number" ticked, the run is also given askNumber,
 * which opens addItemPrompt. That dialog closes with OK only once checkPrompt has raised no
 * refusal, and hands its entry back through confirmed.
 */
#include "items/ui/addItemGrid.h"

#include "admin/ui/startNum.h"
#include "common/ui/dialog_support.h"
#include "items/item_add.h"
#include "items/ui/msaCatLookup.h"
#include "items/ui/quick_add_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::items
{

// ---- The prompt

addItemPrompt::addItemPrompt(Session& session, const PromptEntry& preset, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("addItemPrompt"));
    setWindowTitle(QStringLiteral("Assign Item Number"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The length limit is set before the text, so a preset that is too long is cut to fit: a
    // description of 40 characters keeps its first 30. ok() reads the boxes back, so the cut text
    // is what gets confirmed.
    const auto box = [this, form](const char* name, const char* label, int length, const QString& text) {
        auto* b = named(new QLineEdit(this), name);
        b->setMaxLength(length);
        b->setText(text);
        form->addRow(QString::fromLatin1(label), b);
        return b;
    };
    Text1 = box("Text1", "ITEM NUMBER:", 6, QString());
    Text2 = box("Text2", "Description:", 30, preset.description);
    Text3 = box("Text3", "Size:", 8, preset.size);
    Text4 = box("Text4", "Pack:", 5, preset.pack);
    Text5 = box("Text5", "Price:", 6, preset.price);
    Text6 = box("Text6", "Cost:", 6, preset.cost);
    outer->addLayout(form);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    outer->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &addItemPrompt::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Text1->setFocus();
}

// Accepts the dialog only when the check ran through and refused nothing. In the other two cases
// the dialog stays open with the typed text in place, so the user can correct it or cancel.
void addItemPrompt::ok()
{
    const PromptEntry e{Text1->text().trimmed(), Text2->text().trimmed(), Text3->text().trimmed(),
                        Text4->text().trimmed(), Text5->text().trimmed(), Text6->text().trimmed()};
    std::optional<EntryRefusal> refusal;
    // A check that fails with an error leaves refusal empty, which would look like a pass. The
    // return value of trapErrors has to be tested first to tell the two apart.
    if (!trapErrors(m_session.interaction(), [&] { refusal = checkPrompt(m_session.mainDb(), e); })) return;
    if (refusal) {
        quickadd::tell(m_session.interaction(), *this, *refusal);
        return;
    }
    // Set just before accept(), so confirmed has a value only on the OK path and callers need not
    // look at the dialog's result code.
    confirmed = e;
    accept();
}

// ---- The grid

namespace
{
// Each pair is the header caption and the field name looked up in the catalogue row. The column
// count, the captions and the cell loop all come from this table, so a column is added or moved by
// editing it alone.
constexpr const char* catalogueColumns[][2] = {
    {"Description", "Description"},
    {"Pack", "Pack"},
    {"Size", "Size"},
    {"UPC Number", "UPC_Number"},
    {"Case Count", "CaseCount"},
    {"Sticks", "Cig_Sticks"},
    {"Vendor Item", "Vendor_ItemNumberAlpha"},
    {"Price 1", "Price1"},
    {"Base Cost", "BaseCost"},
};
}

addItemGrid::addItemGrid(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("addItemGrid"));
    setWindowTitle(QStringLiteral("Quick Item Add"));
    auto* outer = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* tools = menu->addMenu(QStringLiteral("&Tools"));
    mnuClear = named(tools->addAction(QStringLiteral("Clear All")), "mnuClear");
    mnuClear->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuSelectAll = named(tools->addAction(QStringLiteral("Select All")), "mnuSelectAll");
    mnuChangeNum = named(tools->addAction(QStringLiteral("Change starting item number")), "mnuChangeNum");
    mnuChangeNum->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QMenu* options = menu->addMenu(QStringLiteral("Options"));
    mnuAssign = named(options->addAction(QStringLiteral("Assign Item Number")), "mnuAssign");
    mnuAssign->setCheckable(true);
    outer->setMenuBar(menu);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Item Search:"), this));
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setMaxLength(20);
    top->addWidget(Text1);
    Command4 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command4");
    Command4->setDefault(true);
    top->addWidget(Command4);
    Label6 = named(new QLabel(this), "Label6");
    top->addWidget(Label6);
    outer->addLayout(top);

    DBGrid1 = named(new QTableWidget(0, static_cast<int>(std::size(catalogueColumns)), this), "DBGrid1");
    QStringList captions;
    for (const auto& c : catalogueColumns)
        captions << QString::fromLatin1(c[0]);
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a click toggles a row and leaves the others selected, so a run can be gathered
    // without holding Ctrl.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(820, 300);
    outer->addWidget(DBGrid1);

    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    Check1 = named(new QCheckBox(QStringLiteral("Use Item Category"), this), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Use Item Class"), this), "Check2");
    txtMSA = named(new QLineEdit(this), "txtMSA");
    txtMSA->setMaxLength(6);
    Command3 = named(new QPushButton(QStringLiteral("Lookup"), this), "Command3");
    auto* choices = new QFormLayout;
    auto* category = new QHBoxLayout;
    category->addWidget(Combo1);
    category->addWidget(Check1);
    auto* priceClass = new QHBoxLayout;
    priceClass->addWidget(Combo2);
    priceClass->addWidget(Check2);
    auto* msa = new QHBoxLayout;
    msa->addWidget(txtMSA);
    msa->addWidget(Command3);
    choices->addRow(QStringLiteral("Sales Category ="), category);
    choices->addRow(QStringLiteral("Price Class  ="), priceClass);
    choices->addRow(QStringLiteral("MSA Category Code  ="), msa);
    outer->addLayout(choices);
    Command2 = named(new QPushButton(QStringLiteral("Add Selected Items"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command1");
    // Push buttons in a dialog are auto-default, and one that has the focus would take over the
    // Enter key. Turning that off here leaves "Refresh" as the default, so Enter in the search box
    // searches.
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    outer->addLayout(common::buttonRow({Command2, Command1}));

    connect(Command4, &QPushButton::clicked, this, &addItemGrid::search);
    connect(Command2, &QPushButton::clicked, this, &addItemGrid::addSelected);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuClear, &QAction::triggered, DBGrid1, &QAbstractItemView::clearSelection);
    // The grid is refilled first, so the selection covers the rows that match the search text as
    // it stands now, even if it was changed since the last refresh.
    connect(mnuSelectAll, &QAction::triggered, this, [this] {
        fillGrid();
        DBGrid1->selectAll();
    });
    connect(mnuChangeNum, &QAction::triggered, this, [this] {
        // No choice leaves the start number as it was; the label is redrawn either way.
        if (const auto chosen = askStart(itemStart)) itemStart = *chosen;
        showStart();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        // Both no answer and an empty code keep what is already in txtMSA.
        if (const auto code = askMsaCode(); code && !code->isEmpty()) txtMSA->setText(*code);
    });
    // The three dialogs below live on the stack of their lambda, so each answer is copied out
    // before its dialog is destroyed.
    askStart = [this](std::int32_t current) {
        admin::startNum dialog(m_session.interaction(), current, this);
        dialog.fromWhere = QStringLiteral("GRID");
        m_session.interaction().exec(dialog);
        return dialog.chosen();
    };
    askMsaCode = [this] { return msaCatLookup::run(m_session, this, {QStringLiteral("QUICK ADD"), {}}); };
    askNumber = [this](const PromptEntry& preset) {
        addItemPrompt prompt(m_session, preset, this);
        m_session.interaction().exec(prompt);
        return prompt.confirmed;
    };

    // The steps are in order of dependence on the catalogue: if opening it fails, the start number
    // and both lists are already in place. The label is set after the trap, so it shows a number
    // in any case, 0 if the start number could not be read.
    trapErrors(m_session.interaction(), [this] {
        itemStart = itemAddStartNumber(m_session.mainDb());
        const QuickAddLists lists = loadQuickAddLists(m_session.mainDb());
        quickadd::fill(Combo1, lists.categories, 10);
        quickadd::fill(Combo2, lists.classes, 100);
        m_catalogue = openCatalogue(m_session.settings.skusDbPath, &m_session.interaction(), CatalogueUse::Grid);
        fillGrid();
    });
    showStart();
}

void addItemGrid::showStart()
{
    Label6->setText(QStringLiteral("Start at: ") + QString::number(itemStart));
}

void addItemGrid::fillGrid()
{
    // m_catalogue stays null when loading stopped before it was opened; the grid then simply keeps
    // its present rows.
    if (!m_catalogue) return;
    // Table row r must show m_rows[r], because addSelected uses the table's row numbers as indexes
    // into this vector. Sorting the table on its own would break that link.
    m_rows = searchCatalogue(*m_catalogue, Text1->text());
    // Selection belongs to positions, not products. Without this, selecting row 2 and then
    // searching again could leave row 2 selected with a different product in it.
    DBGrid1->clearSelection();
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
    // The table owns the cell items: setItem deletes the one it replaces, so refilling needs no
    // clean-up of the old cells.
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(std::size(catalogueColumns)); ++c)
            DBGrid1->setItem(r, c,
                             new QTableWidgetItem(value::toText(m_rows[static_cast<std::size_t>(r)].value(
                                 QString::fromLatin1(catalogueColumns[c][1])))));
}

void addItemGrid::search()
{
    trapErrors(m_session.interaction(), [this] { fillGrid(); });
}

// Asks for confirmation, hands the selected records to addCatalogueRows and reports the outcome.
// An empty selection or any answer but Yes ends it with nothing changed.
void addItemGrid::addSelected()
{
    Interaction& ui = m_session.interaction();
    const QModelIndexList selected = DBGrid1->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        ui.message(QStringLiteral("No Items Have Been Selected"), QStringLiteral("No Selections"));
        return;
    }
    if (ui.message(QStringLiteral("Are you sure that you want to add these selected items?"),
                   QStringLiteral("Confirm Item Additions"), Buttons::YesNo) != Answer::Yes)
        return;
    // The records are copied out of m_rows, so the run works on its own list whatever happens to
    // the grid afterwards.
    std::vector<db::Row> rows;
    for (const QModelIndex& index : selected)
        rows.push_back(m_rows[static_cast<std::size_t>(index.row())]);
    const GridRunChoices choices{quickadd::code(Combo1), quickadd::code(Combo2), Check1->isChecked(),
                                 Check2->isChecked(),    txtMSA->text(),         itemStart};
    // The prompt stays empty unless the menu option is ticked; the run is then given askNumber to
    // ask with.
    GridPrompt prompt;
    if (mnuAssign->isChecked()) prompt = askNumber;
    // Declared outside the trap so that it can be read afterwards. If the run throws, the
    // assignment never happens and result stays as constructed.
    GridRunResult result;
    const bool ran = trapErrors(ui, [&] {
        result = addCatalogueRows(m_session.mainDb(), rows, choices, prompt, QDate::currentDate());
    });
    // A refusal does not replace the closing message. A run that returns a refusal with 3 items
    // added shows the refusal first and then "Items Added: 3".
    if (result.refusal) ui.message(result.refusal->message, result.refusal->title);
    if (ran)
        ui.message(QStringLiteral("Process Complete ... Items Added: ") + QString::number(result.added),
                   QStringLiteral("Quick Add"));
    // Done after a failed run too. A refill also clears the selection, so pressing the button
    // again does not add the same rows a second time.
    search();
}

} // namespace kx::items
