/*
 * Sets up a report control to list items with promotional money, from a position in the version
 * list and one in the sort list. The version becomes the selection formula, the sort becomes the
 * first sort field, and both together become the heading. Reordering the texts means changing the
 * branches of setUpPromotionList as well.
 */
#include "reports/promotion_list.h"

#include "common/report_formulas.h"
#include "platform/files.h"

namespace kx::reports
{

const QStringList& promotionVersionTexts()
{
    static const QStringList versions{QStringLiteral("Salesmen $$ Only"), QStringLiteral("Vendor $$ Only"),
                                      QStringLiteral("All Promotional $$")};
    return versions;
}

const QStringList& promotionSortTexts()
{
    static const QStringList sorts{QStringLiteral("Item Description"),
                                   QStringLiteral("Starting Date (Ascending)"),
                                   QStringLiteral("Ending Date (Descending)")};
    return sorts;
}

QString promotionListReportFile()
{
    return QStringLiteral("promo$Items.rpt");
}

void setUpPromotionList(report::ReportControl& report, const QString& dataFolder, int version, int sort)
{
    QString selection, selectionText;
    switch (version) {
    case SalesmenMoney:
        selection = QStringLiteral("{inventory_PM_Money.PM_Amount} <> 0");
        selectionText = QStringLiteral("Select: SALESMAN $$ ONLY");
        break;
    case VendorMoney:
        selection = QStringLiteral("{inventory_PM_Money.PM_VendorAmount} <> 0");
        selectionText = QStringLiteral("Select: VENDOR $$ ONLY");
        break;
    // No condition is set, so rows are listed whatever their amounts.
    case AllMoney:
        selectionText = QStringLiteral("Select: ALL");
        break;
    default:
        break;
    }
    QString sortText;
    if (sort == 0) {
        report.setSortField(0, QStringLiteral("+{inventory.description}"));
        sortText = QStringLiteral("Sort: Item Description");
    } else if (sort == 1) {
        report.setSortField(0, QStringLiteral("+{inventory_PM_Money.PM_StartDate}"));
        sortText = QStringLiteral("Sort: Starting Date");
    } else {
        report.setSortField(0, QStringLiteral("-{inventory_PM_Money.PM_EndDate}"));
        sortText = QStringLiteral("Sort: Ending Date");
    }
    // Rows of the same date come in item-description order.
    report.setSortField(1, QStringLiteral("+{inventory.description}"));
    // Vendor money sorted by ending date gives "Select: VENDOR $$ ONLY  Sort: Ending Date".
    // Without a version the heading starts with the two blanks.
    report.setFormula(0, common::quotedFormula(QStringLiteral("selectionText"),
                                               selectionText + QStringLiteral("  ") + sortText));
    // Set even when empty, so that a control used before does not keep the filter of an earlier
    // version.
    report.setSelectionFormula(selection);
    report.setReportFileName(files::withSlash(dataFolder) + promotionListReportFile());
}

} // namespace kx::reports
