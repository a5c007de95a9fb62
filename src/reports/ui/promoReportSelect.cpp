/*
 * Lets the user choose a version and a sort order and prints the promotion list from them. Both
 * combos pass their index, not their text, to setUpPromotionList(), so their entries must keep the
 * order that function expects. One report control is kept for the life of the window and set up
 * again at each print.
 */
#include "reports/ui/promoReportSelect.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"
#include "reports/promotion_list.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::reports
{

using common::named;

promoReportSelect::promoReportSelect(Session& session, int version, QWidget* parent)
    : QDialog(parent), m_session(session), m_report(common::reportControl(session))
{
    setObjectName(QStringLiteral("promoReportSelect"));
    setWindowTitle(QStringLiteral("Salesman / Vendor Item Promotion List"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    Combo1 = named(new QComboBox(frame), "Combo1");
    Combo1->addItems(promotionVersionTexts());
    // A version outside the list leaves the combo without a choice; one equal to the count is
    // already too far, as the last index is the count minus 1.
    Combo1->setCurrentIndex(version >= 0 && version < Combo1->count() ? version : -1);
    Combo2 = named(new QComboBox(frame), "Combo2");
    Combo2->addItems(promotionSortTexts());
    Combo2->setCurrentIndex(0);
    form->addRow(QStringLiteral("Version:"), Combo1);
    form->addRow(QStringLiteral("Sort by:"), Combo2);
    outer->addWidget(frame);
    Command1 = named(new QPushButton(QStringLiteral("Print"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { print(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void promoReportSelect::print()
{
    // Must come first: the message below reads the file name from m_report, and runReport() runs
    // what is set up here.
    setUpPromotionList(m_report, m_session.settings.dataFolder, Combo1->currentIndex(),
                       Combo2->currentIndex());
    Interaction& ui = m_session.interaction();
    if (m_session.settings.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + m_report.reportFileName(), QStringLiteral("Print"));
    report::runReport(m_report, ui);
}

} // namespace kx::reports
