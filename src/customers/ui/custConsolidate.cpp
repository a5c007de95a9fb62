/*
 * Passes the two typed customers to consolidateCustomerSales(), which does the work and returns
 * which box should get the focus. The window stays open after each run, until Exit rejects it.
 */
#include "customers/ui/custConsolidate.h"

#include "customers/sales_consolidation.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::customers
{

custConsolidate::custConsolidate(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("custConsolidate"));
    setWindowTitle(QStringLiteral("Consolidate Customer Sales (for duplicate accounts)"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Transfer sales (Updated Invoice History / Item Tracking)"), this),
                 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("No Accounts Receivable"), this), 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("FROM CUSTOMER:"), this), 2, 0);
    Text1 = named(new QLineEdit(this), "Text1");
    g->addWidget(Text1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("TO CUSTOMER:"), this), 3, 0);
    Text2 = named(new QLineEdit(this), "Text2");
    g->addWidget(Text2, 3, 1);
    Command1 = named(new QPushButton(QStringLiteral("Process"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    g->addWidget(Command1, 4, 0);
    g->addWidget(Command2, 4, 1);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // The boxes are read at each click, so a corrected entry is used the next time.
    connect(Command1, &QPushButton::clicked, this, [this] {
        // 0 leaves the focus alone, 1 picks the FROM box and 2 the TO box. It starts at 0 because
        // a call that throws assigns nothing, and the focus then stays where it is.
        int focus = 0;
        trapErrors(m_session.interaction(),
                   [&] { focus = consolidateCustomerSales(m_session, Text1->text(), Text2->text()); });
        if (focus == 1) Text1->setFocus();
        if (focus == 2) Text2->setFocus();
    });
}

} // namespace kx::customers
