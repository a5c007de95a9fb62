/*
 * Edits one family of distributor values at a time, reading and writing the main database directly
 * with no save step. Choosing a family in Combo1 runs openOtherFamily and then loadGrid, which
 * refills the table; a typed value goes out through valueEdited, and adding, deleting or clearing
 * writes first and then reloads. Database work runs inside trapped, whose result tells the caller
 * whether it succeeded. m_loadingGrid separates the program's own table changes from the user's,
 * and m_addDelete decides whether the add panel shows and the Delete key removes a row.
 */
#include "admin/ui/DistribExtended.h"
#include "platform/ui/named.h"

#include "admin/distributor_info.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::admin
{

namespace
{

constexpr int kValueColumn = 2;
const QString kPickElement = QStringLiteral("Select an Element to Add");

// The Value field holds 100 characters; the editor stops there rather than losing the rest on save.
class ValueDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setMaxLength(100);
        return editor;
    }
};
} // namespace

DistribExtended::DistribExtended(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("DistribExtended"));
    setWindowTitle(QStringLiteral("Extended / Form Specific Distributor Info"));
    build();
    Combo1->addItem(QStringLiteral("Select an Option"), 0);
    for (const OtherFamily& f : otherFamilies())
        Combo1->addItem(f.title, f.id);
    Combo1->setCurrentIndex(0);
    Frame3->hide();
    Frame4->hide();
    // Connected after the list is filled, because adding the first item already changes the
    // current index and would call chooseFamily.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &DistribExtended::chooseFamily);
}

// True when body ran through, false when an error was caught on the way; chooseFamily and
// valueEdited use this to put the grid right after a failure.
bool DistribExtended::trapped(const std::function<void()>& body)
{
    return trapErrors(m_session.interaction(), body);
}

void DistribExtended::build()
{
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    QMenu* options = menuBar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    mnuClear = named(options->addAction(QStringLiteral("Clear / Reset Fields")), "mnuClear");
    mnuA = named(options->addAction(QStringLiteral("Allow Add/Delete ")), "mnuA");
    mnuA->setCheckable(true);
    outer->setMenuBar(menuBar);

    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* f2 = new QHBoxLayout(Frame2);
    Combo1 = named(new QComboBox(Frame2), "Combo1");
    f2->addWidget(Combo1);
    outer->addWidget(Frame2);

    Frame3 = named(new QGroupBox(this), "Frame3");
    auto* f3 = new QVBoxLayout(Frame3);
    DBGrid1 = named(new QTableWidget(0, 3, Frame3), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Title"), QStringLiteral("Description"), QStringLiteral("Value")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 200);
    DBGrid1->setColumnWidth(1, 200);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not take ownership of a delegate, so the grid is made its parent and frees it.
    DBGrid1->setItemDelegateForColumn(kValueColumn, new ValueDelegate(DBGrid1));
    DBGrid1->installEventFilter(this);
    f3->addWidget(DBGrid1);
    outer->addWidget(Frame3, 1);

    Frame4 = named(new QGroupBox(this), "Frame4");
    auto* f4 = new QHBoxLayout(Frame4);
    Label1 = named(new QLabel(QStringLiteral("Title"), Frame4), "Label1");
    Combo2 = named(new QComboBox(Frame4), "Combo2");
    Command2 = named(new QPushButton(QStringLiteral("ADD"), Frame4), "Command2");
    f4->addWidget(Label1);
    f4->addWidget(Combo2, 1);
    f4->addWidget(Command2);
    outer->addWidget(Frame4);

    auto* bottom = new QHBoxLayout;
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    bottom->addStretch();
    bottom->addWidget(Command1);
    outer->addLayout(bottom);
    resize(640, 420);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, [this] { addElement(); });
    connect(mnuA, &QAction::triggered, this, [this] { toggleAddDelete(); });
    connect(mnuClear, &QAction::triggered, this, [this] { clearFamily(); });
    connect(DBGrid1, &QTableWidget::cellChanged, this, &DistribExtended::valueEdited);
}

// The id comes from the entry's data, not its position. The prompt at index 0 and an empty
// selection (-1) both give 0, which addElement and clearFamily take as no family.
int DistribExtended::familyId() const
{
    return Combo1->currentIndex() > 0 ? Combo1->currentData().toInt() : 0;
}

void DistribExtended::chooseFamily(int index)
{
    if (index <= 0) {
        Frame3->hide();
        return;
    }
    // Combo2 may still list the former family's elements, so the add mode ends before the new
    // family is opened.
    setAddDelete(false);
    Combo2->clear();
    const bool loaded = trapped([this] {
        openOtherFamily(m_session.mainDb(), familyId());
        loadGrid();
    });
    if (!loaded) {
        // The grid must not keep another family's rows: a value typed there would land in this family.
        m_loadingGrid = true;
        DBGrid1->setRowCount(0);
        m_loadingGrid = false;
        Frame3->hide();
        return;
    }
    Frame3->show();
}

void DistribExtended::loadGrid()
{
    // Read before the flag is raised: if this throws, the grid keeps its rows and m_loadingGrid
    // stays false. Were it left true, valueEdited would ignore every later edit.
    const std::vector<OtherRow> rows = otherRows(m_session.mainDb(), familyId());
    m_loadingGrid = true;
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QString texts[] = {rows[r].title, rows[r].description, rows[r].value};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Readers find an element by its name, so only the value is typed here.
            if (c != kValueColumn) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // setItem emits cellChanged. Without m_loadingGrid, a family of 4 rows would write its
            // 4 values straight back while loading.
            DBGrid1->setItem(r, c, item);
        }
    }
    m_loadingGrid = false;
}

void DistribExtended::setAddDelete(bool on)
{
    m_addDelete = on;
    // setChecked emits toggled but not triggered, so this does not run toggleAddDelete again.
    mnuA->setChecked(on);
    Frame4->setVisible(on);
}

void DistribExtended::toggleAddDelete()
{
    // The menu's check flips before this runs; the mode is decided by the window's own state.
    if (m_addDelete) {
        setAddDelete(false);
        return;
    }
    const OtherFamily* family = findOtherFamily(familyId());
    if (!family) {
        // The click has already ticked the entry; with no family there is nothing to add, so the
        // tick is taken back.
        mnuA->setChecked(false);
        m_session.interaction().message(QStringLiteral("Please make a selection"),
                                        QStringLiteral("Allow Add/Delete"));
        return;
    }
    Combo2->clear();
    Combo2->addItem(kPickElement);
    for (const auto& element : family->elements)
        Combo2->addItem(element.first);
    Combo2->setCurrentIndex(0);
    setAddDelete(true);
}

void DistribExtended::addElement()
{
    const int id = familyId();
    // The first entry is the list's prompt, not an element name a reader would ever look for.
    if (id == 0 || Combo2->currentIndex() <= 0) return;
    trapped([this, id] {
        // False means the element is already there: the user is told, and the return leaves only
        // the lambda, with the grid unchanged.
        if (!addOtherElement(m_session.mainDb(), id, Combo2->currentText())) {
            m_session.interaction().message(QStringLiteral("Existing Element Found"),
                                            QStringLiteral("Add Element"));
            return;
        }
        loadGrid();
    });
}

void DistribExtended::clearFamily()
{
    const int id = familyId();
    if (id == 0) return;
    trapped([this, id] {
        resetOtherFamily(m_session.mainDb(), id);
        loadGrid();
    });
}

void DistribExtended::valueEdited(int row, int column)
{
    if (m_loadingGrid || column != kValueColumn) return;
    // The value is stored by family and description, not by its place in the grid, so the
    // description shown must match the stored one.
    const QString description = DBGrid1->item(row, 1)->text();
    const QString value = DBGrid1->item(row, kValueColumn)->text();
    if (!trapped([&] { setOtherValue(m_session.mainDb(), familyId(), description, value); }))
        // The grid shows the stored value again once this edit has run its course.
        QTimer::singleShot(0, this, [this] { trapped([this] { loadGrid(); }); });
}

void DistribExtended::deleteSelectedRow()
{
    const int row = DBGrid1->currentRow();
    // currentRow is -1 when no cell is current, as in an empty grid, and item() would then return
    // null.
    if (row < 0) return;
    const QString description = DBGrid1->item(row, 1)->text();
    trapped([&] {
        removeOtherElement(m_session.mainDb(), familyId(), description);
        loadGrid();
    });
}

bool DistribExtended::eventFilter(QObject* watched, QEvent* event)
{
    // While a value is typed the keys go to the cell's editor, so Delete here always means the row.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && m_addDelete &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteSelectedRow();
        // Returning true keeps the key from the table's own handling; with the add mode off the
        // key passes on unchanged.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::admin
