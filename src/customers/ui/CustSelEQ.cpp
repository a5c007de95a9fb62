/*
 * Lists the customers by name and hands back the number of the one picked. The constructor fills
 * the list and highlights the current customer; OK and a double-click both run ok, which checks
 * the pick, asks if needed and only then stores the number and accepts. Cancel leaves chosen()
 * empty.
 */
#include "customers/ui/CustSelEQ.h"

#include "platform/convert.h"
#include "db/db.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::customers
{

CustSelEQ::CustSelEQ(Session& session, const QString& fromWhere, long current, QWidget* parent)
    : QDialog(parent), m_session(session), m_fromWhere(fromWhere)
{
    setObjectName(QStringLiteral("CustSelEQ"));
    setWindowTitle(QStringLiteral("Customer Selection"));
    auto* v = new QVBoxLayout(this);
    DBList1 = named(new QListWidget(this), "DBList1");
    v->addWidget(DBList1);
    auto* row = new QHBoxLayout;
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    cmdOK->setDefault(true);
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    v->addLayout(row);
    trapErrors(m_session.interaction(), [&] {
        // Sorting by number as well gives customers with the same name a fixed order.
        for (const db::Row& r :
             m_session.mainDb().rows(QStringLiteral("SELECT c_number, c_name FROM Customer ORDER BY c_name, c_number"))) {
            auto* item = new QListWidgetItem(value::toText(r.value(QStringLiteral("c_name"))), DBList1);
            item->setData(Qt::UserRole, r.value(QStringLiteral("c_number")).toLongLong());
            // Preselects the customer passed in as current; when no row has that number, nothing
            // is selected here.
            if (r.value(QStringLiteral("c_number")).toLongLong() == current) DBList1->setCurrentItem(item);
        }
    });
    connect(cmdOK, &QPushButton::clicked, this, &CustSelEQ::ok);
    connect(DBList1, &QListWidget::itemDoubleClicked, this, &CustSelEQ::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CustSelEQ::ok()
{
    QListWidgetItem* item = DBList1->currentItem();
    // With no row picked the window stays open.
    if (!item) return;
    const long number = static_cast<long>(item->data(Qt::UserRole).toLongLong());
    // Only a caller that passed "equip" gets the question; for others the pick is taken at once.
    // Any answer but Yes returns before m_chosen is set, so the user can pick again.
    if (m_fromWhere == QLatin1String("equip") &&
        m_session.interaction().message(QStringLiteral("OK to assign this equipment to customer: ") +
                                            QString::number(number) + QLatin1Char(' ') + item->text(),
                                        QStringLiteral("Equipment Assignment"), Buttons::YesNo) != Answer::Yes)
        return;
    m_chosen = number;
    accept();
}

} // namespace kx::customers
