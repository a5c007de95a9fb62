/*
 * Adds a tax code list and two menu actions to the shared state report window and supplies its run
 * step. The constructor loads the codes from the main database and selects them all, keeping each
 * number as item data. run() gathers the period, the selected codes and the detail tick into one
 * request, passes it to goAlabama() and lists the notes that come back. The RYO selection is read
 * once, at construction, and reused by each run.
 */
#include "filings/ui/alabama_window.h"

#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace kx::filings
{

frmSpecialReportsAL::frmSpecialReportsAL(Session& session, QWidget* parent)
    : pact::StateReportWindow(session, parent, QStringLiteral("frmSpecialReportsAL"),
                              QStringLiteral("ALABAMA Cigarette / Tobacco Reporting"),
                              pact::alabamaReportTypes(), QStringLiteral("&Process File"))
{
    mnuDetail->setText(QStringLiteral("&Detail Mode"));
    mnuDetail->setCheckable(true);
    mnuClear = named(new QAction(QStringLiteral("&Clear Tax Code Selections"), mnuOpt), "mnuClear");
    mnuSelAll = named(new QAction(QStringLiteral("&Select All Tax Codes"), mnuOpt), "mnuSelAll");
    // insertAction() places its action before mnuDetail, so these two calls in this order give
    // Clear, Select All, Detail.
    mnuOpt->insertAction(mnuDetail, mnuClear);
    mnuOpt->insertAction(mnuDetail, mnuSelAll);

    Label3 = named(new QLabel(QStringLiteral("Tax Code Select:"), Frame1), "Label3");
    List1 = named(new QListWidget(Frame1), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setMinimumWidth(320);
    m_grid->addWidget(Label3, 3, 0, Qt::AlignTop);
    m_grid->addWidget(List1, 3, 1);

    db::Database& main = session.mainDb();
    for (const common::CodeEntry& entry : pact::alabamaTaxCodes(main)) {
        auto* item = new QListWidgetItem(entry.text, List1);
        item->setData(Qt::UserRole, static_cast<int>(entry.code));
        item->setSelected(true);
    }
    // NoUpdate drops the current item without touching the selection, so the entries stay
    // selected.
    List1->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    m_ryoSelection = pact::loadSelectionsAL(main);

    connect(mnuClear, &QAction::triggered, this, [this] {
        List1->clearSelection();
        List1->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    });
    connect(mnuSelAll, &QAction::triggered, List1, &QListWidget::selectAll);
}

std::vector<int> frmSpecialReportsAL::selectedTaxCodes() const
{
    std::vector<int> codes;
    // Goes by row because selectedItems() promises no order.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) codes.push_back(List1->item(i)->data(Qt::UserRole).toInt());
    return codes;
}

void frmSpecialReportsAL::run()
{
    const auto period = pact::takePeriod(m_session.interaction(), Text1, Text2);
    if (!period) return;
    pact::AlabamaRequest request;
    request.period = *period;
    request.taxCodes = selectedTaxCodes();
    request.ryoSelection = m_ryoSelection;
    request.detailMode = mnuDetail->isChecked();
    // An empty selection moves the focus but does not end the run; goAlabama() receives the empty
    // list.
    if (request.taxCodes.empty()) Text2->setFocus();
    // The index is cast straight to AlabamaReport, so the order of alabamaReportTypes() must match
    // the enum's values: entry 1 becomes the report with value 1. An index of -1 means no entry is
    // chosen.
    const int type = Combo1->currentIndex();
    if (type < 0) return;
    pact::listNotes(
        m_session,
        pact::goAlabama(m_session, static_cast<pact::AlabamaReport>(type), request, m_status.text()).notes);
}

} // namespace kx::filings
