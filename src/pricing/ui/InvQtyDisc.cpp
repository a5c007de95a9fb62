#include "pricing/ui/InvQtyDisc.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "pricing/quantity_discounts.h"
#include "session/session.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

namespace
{
constexpr int qtyColumn = 0, discountColumn = 1, itemColumn = 2;

QString percentText(double fraction)
{
    return QString::number(fraction * 100, 'f', 2) + QLatin1Char('%');
}

// A discount typed as "5%" or as the fraction 0.05.
std::optional<double> typedDiscount(QString text)
{
    text = text.trimmed();
    if (text.isEmpty()) return 0.0;
    if (text.endsWith(QLatin1Char('%'))) {
        const auto n = value::toNumber(text.chopped(1));
        return n ? std::optional<double>(*n / 100) : std::nullopt;
    }
    return value::toNumber(text);
}
} // namespace

InvQtyDisc::InvQtyDisc(Session& session, std::int32_t item, const QString& description, QWidget* parent)
    : QDialog(parent), m_session(session), nItem(item)
{
    setObjectName(QStringLiteral("InvQtyDisc"));
    setWindowTitle(QStringLiteral("Quantity Discounts"));
    Label1 =
        named(new QLabel(QStringLiteral("Quantity Discounts for \r\n") + description.trimmed()), "Label1");
    DBGrid1 = named(new QTableWidget(0, 3), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Break Quantity"), QStringLiteral("Discount %"), QStringLiteral("Item #")});
    DBGrid1->setColumnHidden(itemColumn, true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setTabKeyNavigation(true);
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete Breakpoint(s)")), "cmdDelete");
    cmdResort = named(new QPushButton(QStringLiteral("&Re-Sort Table")), "cmdResort");
    cmdOK = named(new QPushButton(QStringLiteral("&OK")), "cmdOK");

    auto* bar = named(new QMenuBar(this), "menuBar");
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    mnuFileExit = file->addAction(QStringLiteral("E&xit"));
    mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));
    mnuFileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEditDelete = edit->addAction(QStringLiteral("&Delete"));
    mnuEditDelete->setObjectName(QStringLiteral("mnuEditDelete"));
    mnuEditResort = edit->addAction(QStringLiteral("&Re-Sort Table"));
    mnuEditResort->setObjectName(QStringLiteral("mnuEditResort"));
    mnuEditResort->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    bar->addMenu(QStringLiteral("&Help"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdResort);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(bar);
    top->addWidget(Label1);
    top->addWidget(DBGrid1);
    top->addLayout(buttons);

    connect(DBGrid1, &QTableWidget::cellChanged, this, &InvQtyDisc::cellChanged);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &InvQtyDisc::selectionChanged);
    connect(cmdDelete, &QPushButton::clicked, this, &InvQtyDisc::deleteSelected);
    connect(mnuEditDelete, &QAction::triggered, cmdDelete, &QPushButton::click);
    connect(cmdResort, &QPushButton::clicked, this, &InvQtyDisc::reload);
    connect(mnuEditResort, &QAction::triggered, cmdResort, &QPushButton::click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);
    reload();
}

void InvQtyDisc::reload()
{
    std::vector<BreakPoint> points;
    trapErrors(m_session.interaction(), [&] { points = breakPoints(m_session.mainDb(), nItem); });
    m_filling = true;
    DBGrid1->clearContents();
    DBGrid1->setRowCount(0);
    for (const BreakPoint& p : points) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        auto* qty = new QTableWidgetItem(value::numberText(p.quantity));
        qty->setData(Qt::UserRole, p.quantity); // the stored quantity: the row's key
        DBGrid1->setItem(r, qtyColumn, qty);
        DBGrid1->setItem(r, discountColumn, new QTableWidgetItem(percentText(p.discount)));
        DBGrid1->setItem(r, itemColumn, new QTableWidgetItem(QString::number(nItem)));
    }
    m_filling = false;
    addEmptyRow();
    DBGrid1->clearSelection();
    selectionChanged();
}

void InvQtyDisc::addEmptyRow()
{
    m_filling = true;
    const int r = DBGrid1->rowCount();
    DBGrid1->insertRow(r);
    for (int c = 0; c < 3; ++c)
        DBGrid1->setItem(r, c, new QTableWidgetItem);
    m_filling = false;
}

void InvQtyDisc::cellChanged(int row, int column)
{
    if (m_filling || column == itemColumn) return;
    QTableWidgetItem* qty = DBGrid1->item(row, qtyColumn);
    const QVariant was = qty->data(Qt::UserRole);
    const auto quantity = value::toNumber(qty->text());
    const auto discount = typedDiscount(DBGrid1->item(row, discountColumn)->text());
    if (!was.isValid() && !quantity) return; // a new row is stored once it has its quantity
    const bool stored = trapErrors(m_session.interaction(), [&] {
        if (!quantity || !discount) throw Error(3421, QStringLiteral("Data type conversion error."));
        const BreakPoint point{*quantity, *discount};
        if (was.isValid())
            changeBreakPoint(m_session.mainDb(), nItem, was.toDouble(), point);
        else
            addBreakPoint(m_session.mainDb(), nItem, point);
    });
    if (!stored) {
        reload();
        return;
    }
    m_filling = true;
    qty->setData(Qt::UserRole, *quantity);
    DBGrid1->item(row, discountColumn)->setText(percentText(*discount));
    DBGrid1->item(row, itemColumn)->setText(QString::number(nItem)); // the hidden item column
    m_filling = false;
    if (!was.isValid()) addEmptyRow();
}

void InvQtyDisc::selectionChanged()
{
    bool any = false;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        any = any || DBGrid1->item(i.row(), qtyColumn)->data(Qt::UserRole).isValid();
    cmdDelete->setEnabled(any);
    mnuEditDelete->setEnabled(any);
}

void InvQtyDisc::deleteSelected()
{
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete the selected breakpoints?"),
            QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    std::vector<double> quantities;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        if (const QVariant k = DBGrid1->item(i.row(), qtyColumn)->data(Qt::UserRole); k.isValid())
            quantities.push_back(k.toDouble());
    trapErrors(m_session.interaction(), [&] { deleteBreakPoints(m_session.mainDb(), nItem, quantities); });
    reload();
}

} // namespace kx::pricing
