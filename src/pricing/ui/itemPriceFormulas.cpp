/*
 * The dialog lists the saved pricing formulas of one kind and writes each edited cell straight to
 * the database. The radio button that is on decides the kind, and so which rows are read, which
 * key column is visible and which report is printed. Switching it on runs refreshData, which
 * rebuilds the grid; an edit runs cellChanged, which takes the record's key from the same row and
 * stores one field. Both rely on listColumns to tie grid columns to field names, and on m_filling
 * to tell filling from typing.
 */
#include "pricing/ui/itemPriceFormulas.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "reportengine/report.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

namespace
{
// The grid's columns: the four keys, the description, then the formula and code fields.
QStringList listColumns()
{
    // The position in this list is the grid column, used both to read a field when filling and to
    // find the field to write after an edit. A new field placed before the formulas would shift
    // descriptionColumn, keyColumns and the mid(5) in the constructor.
    QStringList fields = {QStringLiteral("Item_Number"), QStringLiteral("Sales_Category"),
                          QStringLiteral("Price_Class"), QStringLiteral("Primary_Vendor"),
                          QStringLiteral("Description")};
    for (const char* f : formulaFields)
        fields << QString::fromLatin1(f);
    fields << QStringLiteral("CalculationCode") << QStringLiteral("CalculationCode2")
           << QStringLiteral("CalculationCode3");
    return fields;
}
// Columns 0 to 4 are read-only, so the first formula field is column 5.
constexpr int descriptionColumn = 4;
// The window's order of the kinds and the key column each shows.
const FormulaKind windowKinds[] = {FormulaKind::Item, FormulaKind::SalesCategory, FormulaKind::PriceClass,
                                   FormulaKind::Vendor};
// Indexed like windowKinds and optKind: with the third button on, index 2 gives
// FormulaKind::PriceClass and column 2, Price_Class.
const int keyColumns[] = {0, 1, 2, 3};
} // namespace

itemPriceFormulas::itemPriceFormulas(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("itemPriceFormulas"));
    setWindowTitle(QStringLiteral("Price Calculation Formulas"));
    const char* const captions[] = {"ITEM", "SALES CATEGORY", "PRICE CLASS", "VENDOR"};
    auto* kinds = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        optKind[i] = named(new QRadioButton(QString::fromLatin1(captions[i])),
                           qPrintable(QStringLiteral("optKind_%1").arg(i)));
        kinds->addWidget(optKind[i]);
        // A switch makes two buttons emit toggled, one going off and one going on; acting only on
        // the latter reads the list once.
        connect(optKind[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on) refreshData();
        });
    }
    kinds->addStretch();
    const QStringList columns = listColumns();
    DBGrid1 = named(new QTableWidget(0, static_cast<int>(columns.size())), "DBGrid1");
    QStringList headings = {QStringLiteral("Item"), QStringLiteral("Sales Category"),
                            QStringLiteral("Price Class"), QStringLiteral("Vendor"),
                            QStringLiteral("Description")};
    // The formula and code columns carry their field names as headings.
    headings << columns.mid(5);
    DBGrid1->setHorizontalHeaderLabels(headings);
    cmdPrint = named(new QPushButton(QStringLiteral("Print")), "cmdPrint");
    cmdExit = named(new QPushButton(QStringLiteral("Exit")), "cmdExit");
    auto* top = new QVBoxLayout(this);
    top->addLayout(kinds);
    top->addWidget(DBGrid1);
    top->addLayout(common::buttonRow({cmdPrint, cmdExit}));
    connect(DBGrid1, &QTableWidget::cellChanged, this, &itemPriceFormulas::cellChanged);
    connect(cmdPrint, &QPushButton::clicked, this, &itemPriceFormulas::print);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    // This comes last because it fires toggled, and the refreshData that follows fills DBGrid1,
    // which must exist by then. It also gives the window its first list, the items.
    optKind[0]->setChecked(true);
}

FormulaKind itemPriceFormulas::kind() const
{
    for (int i = 0; i < 4; ++i)
        if (optKind[i]->isChecked()) return windowKinds[i];
    return FormulaKind::Item;
}

// Reads the rows before touching the grid. When the read throws, rows stays empty and the grid
// ends up with no rows rather than those of the previous kind.
void itemPriceFormulas::refreshData()
{
    int shown = 0;
    for (int i = 0; i < 4; ++i)
        if (optKind[i]->isChecked()) shown = i;
    std::vector<db::Row> rows;
    trapErrors(m_session.interaction(), [&] { rows = formulaList(m_session.mainDb(), kind()); });
    const QStringList columns = listColumns();
    // setItem makes the table emit cellChanged; with the flag up, cellChanged returns at once, so
    // filling doesn't write each value back to the database.
    m_filling = true;
    DBGrid1->clearContents();
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        for (int c = 0; c < columns.size(); ++c) {
            auto* cell = new QTableWidgetItem(value::toText(rows[static_cast<size_t>(r)].value(columns[c])));
            // The keys and the description belong to other tables: only formulas and codes change here.
            if (c <= descriptionColumn) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, cell);
        }
    // The hidden key columns still hold their cells; only the chosen kind's key is shown. For
    // VENDOR, shown is 3 and columns 0 to 2 are hidden.
    for (int c = 0; c < 4; ++c)
        DBGrid1->setColumnHidden(c, c != keyColumns[shown]);
    m_filling = false;
}

// Stores one edited formula or code. A successful write leaves the cell as typed.
void itemPriceFormulas::cellChanged(int row, int column)
{
    if (m_filling || column <= descriptionColumn) return;
    int shown = 0;
    for (int i = 0; i < 4; ++i)
        if (optKind[i]->isChecked()) shown = i;
    // The key cell can't be edited, so its text is still what refreshData put there.
    const std::int32_t key = DBGrid1->item(row, keyColumns[shown])->text().toInt();
    const QString field = listColumns().at(column);
    const QString text = DBGrid1->item(row, column)->text();
    const bool stored = trapErrors(m_session.interaction(), [&] {
        // The prefix matches all three code fields, which are stored as whole numbers; the
        // formulas go in as the text typed.
        const QVariant v = field.startsWith(QLatin1String("CalculationCode"))
                               ? QVariant(value::toLong(QVariant(text)))
                               : QVariant(text);
        changeFormulaField(m_session.mainDb(), kind(), key, field, v);
    });
    // After a failed write the list is read again, so the grid doesn't keep a value that wasn't
    // stored.
    if (!stored) refreshData();
}

void itemPriceFormulas::print()
{
    Interaction& ui = m_session.interaction();
    // The report is looked for in the data folder, under the name that belongs to the chosen kind.
    const QString file = files::withSlash(m_session.settings.dataFolder) + formulaListReport(kind());
    try {
        if (m_session.settings.reportNameDisplay)
            ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
        report::ReportControl control = common::reportControl(m_session);
        control.setReportFileName(file);
        control.run();
    } catch (const Error& e) {
        report::showPrintError(ui, e.number(), {}, QStringLiteral("An error occurred during printing"));
    }
}

} // namespace kx::pricing
