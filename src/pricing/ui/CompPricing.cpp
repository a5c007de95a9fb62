#include "pricing/ui/CompPricing.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/trap_errors.h"
#include "pricing/shipper_components.h"
#include "pricing/ui/promo_grid.h"
#include "session/session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

CompPricing::CompPricing(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("CompPricing"));
    setWindowTitle(QStringLiteral("Component Pricing for: ") + m_input.description);
    fraComp = named(new QGroupBox(QStringLiteral("Components for: ") + m_input.description), "fraComp");
    gridComp = promoTable("gridComp", true);
    m_components = new PromoGrid(gridComp, componentColumns());
    m_components->edited = [this](int row, int column, const QString& typed) {
        cellEdited(row, column, typed);
    };
    // The component and its description are shown only.
    m_components->setReadOnly(0);
    m_components->setReadOnly(1);
    Text1 = named(new QTextEdit, "Text1");
    Text1->setReadOnly(true);
    Text1->setPlainText(QStringLiteral("'Used in pricing'\r\n0 = No   1 = Yes"));
    Text1->setMaximumHeight(60);
    cmdDelete = named(new QPushButton(QStringLiteral("Delete Selected Components")), "cmdDelete");
    cmdClear1 = named(new QPushButton(QStringLiteral("Clear")), "cmdClear1");
    fraInv = named(new QGroupBox(QStringLiteral("Select Components for: ") + m_input.description), "fraInv");
    gridInv = promoTable("gridInv", false);
    m_candidates = new PromoGrid(gridInv, candidateColumns());
    fraSort = named(new QGroupBox(QStringLiteral("Sort Order")), "fraSort");
    optNumber = named(new QRadioButton(QStringLiteral("Sort Number")), "optNumber");
    optAlpha = named(new QRadioButton(QStringLiteral("Alphabetic")), "optAlpha");
    optNumber->setChecked(true);
    cmdAddItems =
        named(new QPushButton(QStringLiteral("Add Selected Items to Component List")), "cmdAddItems");
    cmdClear2 = named(new QPushButton(QStringLiteral("Clear")), "cmdClear2");
    cmdExit2 = named(new QPushButton(QStringLiteral("&Return to Inventory")), "cmdExit2");
    enableWhileSelected(gridComp, cmdDelete);
    enableWhileSelected(gridInv, cmdAddItems);

    auto* comp = new QVBoxLayout(fraComp);
    comp->addWidget(gridComp);
    auto* compButtons = new QHBoxLayout;
    compButtons->addWidget(Text1);
    compButtons->addWidget(cmdDelete);
    compButtons->addWidget(cmdClear1);
    comp->addLayout(compButtons);
    auto* sort = new QHBoxLayout(fraSort);
    sort->addWidget(optNumber);
    sort->addWidget(optAlpha);
    auto* inv = new QVBoxLayout(fraInv);
    inv->addWidget(gridInv);
    auto* invButtons = new QHBoxLayout;
    invButtons->addWidget(fraSort);
    invButtons->addWidget(cmdAddItems);
    invButtons->addWidget(cmdClear2);
    inv->addLayout(invButtons);
    auto* top = new QVBoxLayout(this);
    top->addWidget(fraComp);
    top->addWidget(fraInv);
    top->addLayout(common::buttonRow({cmdExit2}));
    connect(cmdDelete, &QPushButton::clicked, this, &CompPricing::deleteSelected);
    connect(cmdClear1, &QPushButton::clicked, gridComp, &QTableWidget::clearSelection);
    connect(cmdAddItems, &QPushButton::clicked, this, &CompPricing::addItems);
    connect(cmdClear2, &QPushButton::clicked, gridInv, &QTableWidget::clearSelection);
    connect(optNumber, &QRadioButton::clicked, this, &CompPricing::reloadCandidates);
    connect(optAlpha, &QRadioButton::clicked, this, &CompPricing::reloadCandidates);
    connect(cmdExit2, &QPushButton::clicked, this, &CompPricing::returnToInventory);
    resize(760, 680);
    reloadComponents();
    reloadCandidates();
}

void CompPricing::reloadComponents()
{
    std::vector<db::Row> rows;
    trapErrors(m_session.interaction(), [&] { rows = shipperComponents(m_session.mainDb(), m_input.item); });
    m_components->fill(rows);
    gridComp->clearSelection();
}

void CompPricing::reloadCandidates()
{
    std::vector<db::Row> rows;
    const CandidateOrder order =
        optNumber->isChecked() ? CandidateOrder::BySortNumber : CandidateOrder::ByDescription;
    trapErrors(m_session.interaction(), [&] {
        rows = componentCandidates(m_session.mainDb(), m_input.item, m_input.category, order);
    });
    m_candidates->fill(rows);
    gridInv->clearSelection();
}

void CompPricing::addItems()
{
    std::vector<std::int32_t> items;
    for (int row : m_candidates->selectedRowsInOrder())
        items.push_back(m_candidates->wholeAt(row, 0));
    std::vector<std::int32_t> leftOut;
    trapErrors(m_session.interaction(),
               [&] { leftOut = addComponents(m_session.mainDb(), m_input.item, items); });
    gridInv->clearSelection();
    cmdAddItems->setEnabled(false);
    reloadComponents();
    if (!leftOut.empty())
        m_session.interaction().message(componentsLeftOutText(leftOut), QStringLiteral("Component Pricing"),
                                        Buttons::Ok);
}

void CompPricing::deleteSelected()
{
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete the selected components?"),
            QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    const std::vector<QVariant> keys = m_components->selectedKeys();
    trapErrors(m_session.interaction(), [&] {
        deletePromoRows(m_session.mainDb(), QStringLiteral("Inventory_Components"),
                        QStringLiteral("Component_ID"), keys);
    });
    cmdDelete->setEnabled(false);
    reloadComponents();
}

void CompPricing::returnToInventory()
{
    bool zero = false;
    trapErrors(m_session.interaction(),
               [&] { zero = componentQuantityIsZero(m_session.mainDb(), m_input.item); });
    if (zero)
        m_session.interaction().message(QStringLiteral("Total component quantity = zero."),
                                        QStringLiteral("Component Warning"), Buttons::Ok);
    accept();
}

void CompPricing::cellEdited(int row, int column, const QString& typed)
{
    const PromoColumn& c = m_components->column(column);
    m_components->store(m_session.interaction(), row, column, typed, [&] {
        storePromoCell(m_session.mainDb(), QStringLiteral("Inventory_Components"),
                       QStringLiteral("Component_ID"), m_components->key(row), c, typed);
    });
}

} // namespace kx::pricing
