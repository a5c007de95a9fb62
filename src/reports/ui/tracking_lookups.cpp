/*
 * Supplies the customer, vendor and item lookups and the one dialog that runs them. A LookupSource
 * describes a lookup as data: query, listed field, key and detail fields. TrackingLookup reads all
 * rows when it is built, and from then on the cursor's place in the list is the index into m_rows,
 * which current() and refreshDetails() both use.
 */
#include "reports/ui/tracking_lookups.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "common/ui/table_hold_while_open.h"
#include "db/row_values.h"
#include "session/session.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::reports
{

// The values follow the member order of LookupSource. The listed field, the key and the details
// must all be in the SELECT, as they are read from its rows by name. This source also names a
// table to hold.
LookupSource customerLookupSource()
{
    return {QStringLiteral("Customer Lookup"),
            QStringLiteral("SELECT C_Number, C_Name, C_Address, C_City, C_State FROM Customer ORDER BY C_Name"),
            QStringLiteral("C_Name"),
            QStringLiteral("C_Number"),
            {QStringLiteral("C_Name"), QStringLiteral("C_Address"), QStringLiteral("C_City"),
             QStringLiteral("C_State"), QStringLiteral("C_Number")},
            {},
            QStringLiteral("Customer")};
}

LookupSource vendorLookupSource()
{
    return {QStringLiteral("Vendor Lookup"),
            QStringLiteral("SELECT Primary_Vendor, V_Description, V_Addr1, V_City, V_State FROM Vendor "
                           "ORDER BY V_Description"),
            QStringLiteral("V_Description"),
            QStringLiteral("Primary_Vendor"),
            {QStringLiteral("V_Description"), QStringLiteral("V_Addr1"), QStringLiteral("V_City"),
             QStringLiteral("V_State"), QStringLiteral("Primary_Vendor")},
            {},
            QString()};
}

// The flag changes the caption and the order of the rows, not the key. Prefixes pair with details
// by position: Sequence 35 shows as "Sort Number: 35", and the fourth label stays blank.
LookupSource itemLookupSource(bool itemNumber)
{
    return {itemNumber ? QStringLiteral("Item Number Lookup") : QStringLiteral("Item Sort Number Lookup"),
            QStringLiteral("SELECT Item_Number, Description, Size, Sequence FROM Inventory ORDER BY ") +
                (itemNumber ? QStringLiteral("Description") : QStringLiteral("Sequence")),
            QStringLiteral("Description"),
            QStringLiteral("Item_Number"),
            {QStringLiteral("Description"), QStringLiteral("Size"), QStringLiteral("Sequence"), QString(),
             QStringLiteral("Item_Number")},
            {QString(), QString(), QStringLiteral("Sort Number: "), QString(), QString()},
            QString()};
}

TrackingLookup::TrackingLookup(Session& session, const LookupSource& source, qint64 startAt, QWidget* parent)
    : QDialog(parent), m_source(source)
{
    setObjectName(QStringLiteral("TrackingLookup"));
    setWindowTitle(source.caption);
    // The hold is taken before the query below, so it already covers the reading of the rows.
    if (!source.heldTable.isEmpty()) common::holdTableWhileOpen(*this, session, source.heldTable);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    DBList1 = named(new QListWidget(this), "DBList1");
    DBList1->setUniformItemSizes(true);
    grid->addWidget(DBList1, 0, 0, 5, 1);
    for (int i = 0; i < 5; ++i) {
        // Object names count from 1 and the array from 0, so Label[0] is named "Label1".
        Label[static_cast<std::size_t>(i)] =
            named(new QLabel(QStringLiteral(" "), this), QStringLiteral("Label%1").arg(i + 1).toLatin1().constData());
        grid->addWidget(Label[static_cast<std::size_t>(i)], i, 1);
    }
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    outer->addLayout(common::buttonRow({Command1, Command2}));

    // List row i stands for m_rows[i], so the list must not be sorted or filtered apart from this
    // vector.
    m_rows = session.mainDb().rows(source.sql);
    int start = 0;
    DBList1->setUpdatesEnabled(false);
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        const db::Row& r = m_rows[static_cast<std::size_t>(i)];
        DBList1->addItem(rowValue::asText(r, source.shown));
        // A startAt of 0 means no wish, and skipping it keeps rows with a null key, which also
        // read as 0, from matching. With keys 5, 8, 9 and startAt 8, start becomes 1; an unknown
        // key leaves it at 0.
        if (startAt != 0 && r.value(source.key).toLongLong() == startAt) start = i;
    }
    DBList1->setUpdatesEnabled(true);
    if (!m_rows.empty()) DBList1->setCurrentRow(start);
    // Called by hand because the signal that normally triggers it is connected further down, after
    // the first row has been set.
    refreshDetails();
    DBList1->setFocus();

    connect(DBList1, &QListWidget::currentRowChanged, this, &TrackingLookup::refreshDetails);
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { Command1->click(); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // On an empty list "O&K" counts as a cancel, so an accepted dialog has a row to give.
        if (current()) accept();
        else reject();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns a copy, so the row stays usable after the dialog is gone. currentRow() is -1 when no row
// is current.
std::optional<db::Row> TrackingLookup::current() const
{
    const int row = DBList1->currentRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return std::nullopt;
    return m_rows[static_cast<std::size_t>(row)];
}

// Rewrites every label on each move, so nothing of the previous row stays behind. A prefix is
// shown even when its value is blank.
void TrackingLookup::refreshDetails()
{
    const std::optional<db::Row> row = current();
    for (std::size_t i = 0; i < Label.size(); ++i) {
        const QString& field = m_source.details[i];
        const QVariant value = row && !field.isEmpty() ? row->value(field) : QVariant();
        Label[i]->setText(m_source.prefixes[i] + common::blankIfEmpty(value).toString());
    }
}

} // namespace kx::reports
