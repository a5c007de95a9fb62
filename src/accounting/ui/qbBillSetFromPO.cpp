/*
 * Lists bills from a start date on and updates their compare fields from a chosen row downwards.
 * refresh() loads the grid and m_references side by side, the grid's selection signal moves
 * m_current, and update() passes the references from m_current onwards to setCompareFields() and
 * shows the report it returns. The row number is the only link between a grid line and its
 * reference, so the two must keep the same order and length. Before the first refresh both are
 * empty.
 */
#include "accounting/ui/qbBillSetFromPO.h"

#include "accounting/qb_bill_compare.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

namespace
{
// Each pair holds the heading shown and the field read from the bill. The order matters: refresh()
// formats column 2 as a date, and the last column is the one that stretches.
const char* const compareColumns[][2] = {{"QB Ref", "QB_Reference"},
                                         {"PO Number", "PO_Number"},
                                         {"Invoice Date", "QB_InvoiceDate"},
                                         {"QB Vendor", "QB_VendorName"}};
constexpr int compareColumnCount = int(std::size(compareColumns));
} // namespace

qbBillSetFromPO::qbBillSetFromPO(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("qbBillSetFromPO"));
    setWindowTitle(QStringLiteral("SET QB_BILL FIELDS  FROM UPDATED PO (For Compare)"));
    Text1 = named(new QLineEdit(value::formatDate(QDate::currentDate(), QStringLiteral("mm/dd/yyyy")), this),
                  "Text1");
    Text1->setMaximumWidth(120);
    Command1 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Update"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Exit"), this), "Command3");
    // Enter in the date box would otherwise press one of these buttons, as a dialog does with
    // auto-default buttons.
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    DBGrid1 = named(new QTableWidget(0, compareColumnCount, this), "DBGrid1");
    QStringList captions;
    for (const auto& c : compareColumns)
        captions << QString::fromLatin1(c[0]);
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(compareColumnCount - 1, QHeaderView::Stretch);
    auto* discrepancies = new QGroupBox(QStringLiteral("Discrepancies "), this);
    Text2 = named(new QPlainTextEdit(discrepancies), "Text2");
    Text2->setReadOnly(true);
    (new QVBoxLayout(discrepancies))->addWidget(Text2);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Start Date:"), this));
    top->addWidget(Text1);
    top->addWidget(Command1);
    top->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBGrid1, 3);
    middle->addWidget(discrepancies, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(common::buttonRow({Command2, Command3}));
    resize(860, 460);

    // Row -1 means that no cell is current. It is ignored here so that clearing the current cell
    // leaves m_current to the code that does the clearing.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0) m_current = row;
    });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { refresh(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { update(); }); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

void qbBillSetFromPO::refresh()
{
    const auto start = value::toDate(QVariant(Text1->text().trimmed()));
    // An invalid date returns before anything is cleared, so the previous list stays usable.
    if (!start) {
        m_session.interaction().message(QStringLiteral("Invalid Start Date"), QStringLiteral("Invalid Date"));
        return;
    }
    const auto rows = billsToCompare(m_session.settings.qbBillsDbPath, *start);
    // The references are cleared only after the query has returned; if it throws, the grid and the
    // references still match.
    m_references.clear();
    DBGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const db::Row& bill = rows[std::size_t(r)];
        m_references.push_back(rowValue::whole(bill, QStringLiteral("QB_Reference")));
        for (int c = 0; c < compareColumnCount; ++c) {
            const QVariant v = bill.value(QString::fromLatin1(compareColumns[c][1]));
            const QString text =
                c == 2 ? value::formatDate(rowValue::date(bill, QString::fromLatin1(compareColumns[c][1])),
                                           QStringLiteral("mm/dd/yyyy"))
                       : value::toText(v);
            DBGrid1->setItem(r, c, new QTableWidgetItem(text));
        }
    }
    // Set after the fill, since resizing the grid can move the current cell and so change
    // m_current. With no rows it stays 0, which equals the size of the empty list.
    m_current = 0;
    if (!rows.empty()) DBGrid1->setCurrentCell(0, 0);
}

void qbBillSetFromPO::update()
{
    // The start is capped at the list's size, so the range can be empty but never runs past the
    // end. With five bills and row 2 current, the references at 2, 3 and 4 are taken; with
    // m_current at 5, none are.
    const std::vector<std::int32_t> from(
        m_references.begin() + std::min<std::size_t>(std::size_t(m_current), m_references.size()),
        m_references.end());
    // Without a list, or at its end, the run has nothing to do but its heading.
    const QString report = from.empty()
                               ? compareHeading()
                               : setCompareFields(m_session.mainDb(), m_session.settings.qbBillsDbPath, from);
    // The report is const, so the line ends are changed in a copy. If setCompareFields() throws,
    // this and the steps below are skipped and m_current still points at the row where the run
    // began.
    Text2->setPlainText(QString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The list is left at its end: no row is current, so choosing any row starts the next run there.
    DBGrid1->setCurrentCell(-1, -1);
    DBGrid1->clearSelection();
    // The signal handler ignores the -1 set above, so the end position has to be stored here.
    // Pressing Update again without choosing a row then gives only the heading.
    m_current = int(m_references.size());
    m_session.interaction().message(QStringLiteral("done"), QString());
}

} // namespace kx::accounting
