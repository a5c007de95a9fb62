// The item screen's labels and the side windows that do work of the screen's own.
#include "items/pricing_labels.h"
#include "items/shelf_label.h"
#include "items/ui/InvMaint.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QLineEdit>

namespace kx::items
{

void InvMaint::printShelfLabel()
{
    const auto target = m_registry ? m_registry->dialog<RawLabelJob, bool>(rawLabelTarget) : nullptr;
    if (!target || !m_item) return;
    const RawLabelJob job = shelfLabelJob(m_session.settings, *m_item, text("Description"), text("Pack"));
    // A port that is missing or busy is told with its failure's number as the title; nothing is retried.
    trapErrors(
        m_session.interaction(), [&] { target(this, m_session, job); },
        [this](const Error& e) {
            m_session.interaction().message(e.description(), QString::number(e.number()), Buttons::Ok);
        });
    activate();
}

void InvMaint::printPricingLabels()
{
    labelsToPrint = 0;
    const auto prompt = m_registry
                            ? m_registry->dialog<PricingLabelRequest, PricingLabelChoice>(pricingLabelPrompt)
                            : nullptr;
    if (!prompt || !m_item) return;
    std::optional<PricingLabelChoice> choice;
    trapErrors(m_session.interaction(), [&] {
        choice = prompt(this, m_session, {QStringLiteral("Pricing Labels: ") + text("Description")});
    });
    activate();
    if (!choice || choice->labelsToPrint <= 0) return;
    labelsToPrint = choice->labelsToPrint;
    items::printPricingLabels(m_session, *m_item, *choice);
}

void InvMaint::msaLookup()
{
    msaCode.clear();
    openRegistered(QStringLiteral("cmdMsaLookup"));
    if (msaCode.isEmpty()) return;
    box(QStringLiteral("MSA_Category_Code"))->setText(msaCode.left(6));
    const MsaChoice choice = msaChoice(msaCode, text("Sales_Category"));
    if (choice.project) cboProject->setEditText(*choice.project);
    if (choice.category) box(QStringLiteral("Sales_Category"))->setText(*choice.category);
}

void InvMaint::overrideAvgCost()
{
    const auto window =
        m_registry ? m_registry->dialog<AvgCostOverrideInput, AvgCostOverrideResult>(avgCostOverrideWindow)
                   : nullptr;
    if (!window || !m_item) return;
    const AvgCostOverrideInput input = avgCostOverrideInput(text("Item_Number"), text("AvgCost"));
    std::optional<AvgCostOverrideResult> result;
    trapErrors(m_session.interaction(), [&] { result = window(this, m_session, input); });
    // The cost and its log row wait for the record's save, so a discarded edit logs nothing.
    if (result) {
        box(QStringLiteral("AvgCost"))->setText(result->newValue);
        m_avgOverride = result;
    }
    activate();
}

} // namespace kx::items
