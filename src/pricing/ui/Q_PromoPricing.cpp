/*
 * Shows the promotional pricing rows in a grid and stores each cell as it is edited, so there is
 * no save step and the Exit button only closes the window. PromoGrid drives the table widget and
 * calls back into cellEdited(), which hands the write to PromoGrid::store(). The columns, their
 * locks and the callback are set up before the rows are filled in.
 */
#include "pricing/ui/Q_PromoPricing.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "pricing/promo_pricing_grid.h"
#include "pricing/ui/promo_grid.h"
#include "session/session.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::pricing
{

Q_PromoPricing::Q_PromoPricing(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Q_PromoPricing"));
    setWindowTitle(QStringLiteral("Quick Promotional Pricing Changes"));
    auto* bar = named(new QMenuBar(this), "menuBar");
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOpt"));
    mnuPE = named(options->addAction(QStringLiteral("Allow Promo Number Edit")), "mnuPE");
    mnuPE->setCheckable(true);

    Frame1 = named(new QGroupBox(this), "Frame1");
    DBGrid1 = promoTable("DBGrid1", true);
    m_grid = new PromoGrid(DBGrid1, promoPricingColumns());
    // Item columns stay read-only for good. The promo number column starts read-only as well,
    // matching the unticked menu entry, and is the only one the menu can open.
    for (int c = 0; c < static_cast<int>(promoPricingColumns().size()); ++c)
        if (promoPricingItemColumn(c) || c == promoPricingPromoColumn) m_grid->setReadOnly(c);
    m_grid->edited = [this](int row, int column, const QString& typed) { cellEdited(row, column, typed); };
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(DBGrid1);
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(bar);
    top->addWidget(Frame1);
    top->addLayout(buttons);
    resize(1000, 560);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // The lock is the opposite of the tick. The triggered signal comes from the user's choice, not
    // from setChecked(), so ticking the entry in code would leave the column locked.
    connect(mnuPE, &QAction::triggered, this,
            [this](bool checked) { m_grid->setLocked(promoPricingPromoColumn, !checked); });
    trapErrors(m_session.interaction(), [&] { m_grid->fill(promoPricingRows(m_session.mainDb())); });
}

// The write is passed as a callback so that store() runs it; the row's key, not its position in
// the grid, tells which record is changed.
void Q_PromoPricing::cellEdited(int row, int column, const QString& typed)
{
    // A value the special's field cannot hold is refused by the write and told in the error box.
    m_grid->store(m_session.interaction(), row, column, typed,
                  [&] { storePromoPricingCell(m_session.mainDb(), m_grid->key(row), column, typed); });
}

} // namespace kx::pricing
