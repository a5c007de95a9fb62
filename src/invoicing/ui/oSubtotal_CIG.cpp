/*
 * Fills the shared order totals dialog with a carton breakdown, one line per category. The
 * figures, the discount entry and the handling of OK come from OrderTotalsDialog.
 */
#include "invoicing/ui/oSubtotal_CIG.h"

#include "platform/convert.h"
#include "platform/ui/named.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kx::invoicing
{

using namespace kx::orders;

// Label12_10 and Label12_11 name two of the figures because Label12_0 to Label12_9 are taken by
// the breakdown rows created below; the object names must stay distinct.
oSubtotal_CIG::oSubtotal_CIG(Session& session, const OrderTotalsInput& input, QWidget* parent)
    : OrderTotalsDialog(session, input,
                        {"Label4", "Label5", "Label11", "Label6", "Label7", "Label8", "Label9", "Label13",
                         "Label12_10", "Label12_11", "Label3"},
                        parent)
{
    setObjectName(QStringLiteral("oSubtotal_CIG"));
    breakdown->setTitle(QStringLiteral("Carton Breakdown"));
    auto* rows = new QVBoxLayout(breakdown);
    for (std::size_t i = 0; i < breakdownRows.size(); ++i) {
        // Category and count share one label, so "KING" with 12 cartons reads "KING  =  12". A
        // count of 0 is written out too, not blanked.
        breakdownRows[i] = named(new QLabel(input.figures.cartonCategories[i] + QStringLiteral("  =  ") +
                                                value::numberText(input.figures.cartonCounts[i]),
                                            breakdown),
                                 QStringLiteral("Label12_%1").arg(i));
        rows->addWidget(breakdownRows[i]);
    }
}

OrderTotalsResult oSubtotal_CIG::ask(Session& session, const OrderTotalsInput& input, QWidget* parent)
{
    oSubtotal_CIG dialog(session, input, parent);
    session.interaction().exec(dialog);
    return dialog.result();
}

} // namespace kx::invoicing
