#include "customers/ui/Q_EquipMaint.h"

#include "customers/equipment.h"
#include "customers/ui/customer_file_hold.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::customers
{

namespace
{
struct GridColumn {
    const char* caption;
    const char* field;
    bool editable;
};
const GridColumn kColumns[] = {{"Serial Number", "Serial_Number", true}, {"Property Tag", "Property_Tag", true},
                               {"Model", "Model", true},                 {"Cust #", "C_Number", true},
                               {"Name", "C_Name", false},                {"Vendor", "Primary_Vendor", true},
                               {"Placement Date", "Placement_Date", true}, {"Status", "Status", true},
                               {"Notes", "Notes", true}};
constexpr int kDateColumn = 6;

QString shownDate(const QVariant& stored)
{
    const QDate d = QDate::fromString(value::toText(stored).left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : value::toText(stored);
}
} // namespace

Q_EquipMaint::Q_EquipMaint(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Q_EquipMaint"));
    // Escape closes the grid as "E&xit" does: a cell editor takes it first, and the cells are stored
    // as they are edited, so closing loses nothing.
    setWindowTitle(QStringLiteral("Quick Equipment Maintenance"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    mnuExit = named(bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit")), "mnuExit");
    mnuDuplicates =
        named(bar->addMenu(QStringLiteral("&Options"))->addAction(QStringLiteral("Check for Duplicate S/N")), "mnuDuplicates");
    outer->setMenuBar(bar);
    auto* frame = new QGroupBox(QStringLiteral("Sort Order"), this);
    auto* fl = new QHBoxLayout(frame);
    const char* sorts[] = {"S/N", "Customer", "Property Tag", "Placement Date", "Model", "Status"};
    for (int i = 0; i < 6; ++i) {
        optSort[size_t(i)] = named(new QRadioButton(QString::fromLatin1(sorts[i]), frame), QStringLiteral("optSort%1").arg(i));
        fl->addWidget(optSort[size_t(i)]);
        connect(optSort[size_t(i)], &QRadioButton::clicked, this, &Q_EquipMaint::refreshData);
    }
    outer->addWidget(frame);
    DBGrid1 = named(new QTableWidget(0, int(std::size(kColumns)), this), "DBGrid1");
    QStringList captions;
    for (const GridColumn& c : kColumns)
        captions << QString::fromLatin1(c.caption);
    DBGrid1->setHorizontalHeaderLabels(captions);
    outer->addWidget(DBGrid1);
    cmdExit = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdExit);
    outer->addLayout(row);
    resize(900, 500);
    optSort[0]->setChecked(true);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);
    connect(mnuDuplicates, &QAction::triggered, this,
            [this] { trapErrors(m_session.interaction(), [this] { tellDuplicateSerials(m_session.interaction(), m_session.mainDb()); }); });
    connect(DBGrid1, &QTableWidget::itemChanged, this, &Q_EquipMaint::cellEdited);
    // The grid shows each piece's customer: a route is not renumbered under it while it is open.
    holdCustomerFileWhileOpen(*this, m_session);
    refreshData();
}

int Q_EquipMaint::sortOption() const
{
    for (size_t i = 0; i < optSort.size(); ++i)
        if (optSort[i]->isChecked()) return int(i);
    return 0;
}

void Q_EquipMaint::refreshData()
{
    m_filling = true;
    m_rows.clear();
    trapErrors(m_session.interaction(), [this] { m_rows = equipmentGridRows(m_session.mainDb(), sortOption()); });
    DBGrid1->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r)
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            const QVariant v = m_rows[size_t(r)].value(QString::fromLatin1(kColumns[c].field));
            auto* item = new QTableWidgetItem(c == kDateColumn ? shownDate(v) : value::toText(v));
            if (!kColumns[c].editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, item);
        }
    m_filling = false;
}

void Q_EquipMaint::cellEdited(QTableWidgetItem* item)
{
    if (m_filling) return;
    const int r = item->row(), c = item->column();
    db::Row& row = m_rows[size_t(r)];
    const QString field = QString::fromLatin1(kColumns[c].field);
    const QString caption = QString::fromLatin1(kColumns[c].caption);
    Interaction& ui = m_session.interaction();
    const QVariant old = row.value(field);
    QString text = item->text();
    db::Row values;
    auto restore = [&] {
        m_filling = true;
        item->setText(c == kDateColumn ? shownDate(old) : value::toText(old));
        m_filling = false;
    };
    auto askDate = [&](const QString& title) {
        if (ui.message(QStringLiteral("Update Placement Date ?"), title, Buttons::YesNo) != Answer::Yes) return;
        const QDate today = QDate::currentDate();
        values.set(QStringLiteral("Placement_Date"), today.toString(Qt::ISODate));
        m_filling = true;
        DBGrid1->item(r, kDateColumn)->setText(today.toString(QStringLiteral("MM/dd/yyyy")));
        m_filling = false;
    };
    if (caption == QLatin1String("Status")) {
        if (!validEquipmentStatus(text)) {
            ui.message(QStringLiteral("Invalid Equipment Status (P, W, X, R)."), QStringLiteral("Invalid Entry"));
            restore();
            return;
        }
        values.set(field, text);
        askDate(QStringLiteral("Status Change - Update Placement Date"));
    } else if (caption == QLatin1String("Cust #") || caption == QLatin1String("Vendor")) {
        bool ok = false;
        const qlonglong n = text.trimmed().toLongLong(&ok);
        if (!ok) {
            // A number field cannot hold text; the cell keeps its number.
            ui.message(QStringLiteral("Please enter numeric data only."), QStringLiteral("Invalid Entry"));
            restore();
            return;
        }
        values.set(field, n);
        if (caption == QLatin1String("Cust #")) askDate(QStringLiteral("Customer Change - Update Placement Date"));
    } else if (c == kDateColumn) {
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
        const QDate d2 = QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
        if (!d.isValid() && !d2.isValid()) {
            ui.message(QStringLiteral("Please enter a date as mm/dd/yyyy."), QStringLiteral("Invalid Entry"));
            restore();
            return;
        }
        values.set(field, (d.isValid() ? d : d2).toString(Qt::ISODate));
    } else {
        const int limit = field == QLatin1String("Notes") ? 100 : field == QLatin1String("Status") ? 1 : 30;
        if (text.size() > limit) {
            ui.message(QStringLiteral("The entry is longer than %1 characters and was cut.").arg(limit),
                       QStringLiteral("Invalid Entry"));
            text = text.left(limit);
            m_filling = true;
            item->setText(text);
            m_filling = false;
        }
        values.set(field, text);
    }
    const long long id = row.value(QStringLiteral("Equipment_ID")).toLongLong();
    if (trapErrors(ui, [&] { saveEquipment(m_session.mainDb(), id, values); }))
        for (int i = 0; i < values.size(); ++i)
            row.set(values.names().at(i), values.values().at(i));
}

} // namespace kx::customers
