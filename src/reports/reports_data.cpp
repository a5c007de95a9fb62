/*
 * Enters a fixed list of default report files in the catalogue, one resource under "reports" for
 * each name.
 */
#include "reports/reports_data.h"

#include "data/report_library.h"

namespace kx::reports
{

// It only appends to the catalogue's reports: entries already there stay, and a second call on the
// same catalogue would enter each name again.
void registerReportData(data::Catalogue& c)
{
    // Names are passed on letter for letter, mixed capitals included ("ProfitS" beside
    // "Profits2"), so each must be spelled like the file it stands for. Another default report
    // needs just one more name in this list, and the entries keep the order of the list.
    for (const char* name : {"SalesTax1state.rpt",
                             "SalesTax1county.rpt",
                             "SalesTax1city.rpt",
                             "SalesTax1All.rpt",
                             "Deposits.rpt",
                             "NYSCigTax.rpt",
                             "CigTax.rpt",
                             "deliveryCharges.rpt",
                             "otherCharges.rpt",
                             "V_List.rpt",
                             "V_List_Group.rpt",
                             "invoice_histC.rpt",
                             "invoice_histC_Sum.rpt",
                             "invoice_histDet.rpt",
                             "invoice_histD.rpt",
                             "invoice_histD2.rpt",
                             "invoice_histCig.rpt",
                             "invoice_histDet_ProfitS.rpt",
                             "invoice_histDet_Profits2.rpt",
                             "invoice_histDet_ProfitC.rpt",
                             "invoice_histCategorySales.rpt",
                             "invoice_histCategorySalesDetail.rpt",
                             "invoice_histRankSales.rpt",
                             "invoice_histRankProfit.rpt",
                             "invoice_histCatTax.rpt",
                             "invoice_histDet_ProfitS_NT.rpt",
                             "invoice_histDet_ProfitC_XCostSelect.rpt",
                             "invoice_histDet_ProfitS_XCostSelect.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("reports"), QString::fromLatin1(name)));
}

} // namespace kx::reports
