#include "reports/inventory_print_sales.h"

namespace kx::reports
{

namespace
{
InventoryStep notYetPrinted()
{
    InventoryStep step;
    step.stop = QStringLiteral("This report is not available yet.");
    return step;
}
} // namespace

InventoryStep salesReportStep(const InventoryScreenValues&, const ReportSelection&, const InventoryPrintJob&)
{
    return notYetPrinted();
}

InventoryStep receivingHistoryStep(const InventoryScreenValues&, const ReportSelection&, const InventoryPrintJob&)
{
    return notYetPrinted();
}

InventoryStep userDefinedReportStep(const InventoryScreenValues&, const ReportSelection&, const InventoryPrintJob&)
{
    return notYetPrinted();
}

} // namespace kx::reports
