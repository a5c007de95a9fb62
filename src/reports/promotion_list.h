#pragma once

#include "reportengine/report.h"

#include <QString>
#include <QStringList>

namespace kx::reports
{

// "Salesmen $$ Only", "Vendor $$ Only", "All Promotional $$", in the order of the version list.
const QStringList& promotionVersionTexts();
enum PromotionVersion { SalesmenMoney = 0, VendorMoney = 1, AllMoney = 2 };
// "Item Description", "Starting Date (Ascending)", "Ending Date (Descending)".
const QStringList& promotionSortTexts();

QString promotionListReportFile(); // "promo$Items.rpt"

// The report control set for the list of items with promotional money: the sort, then item
// description, the heading naming both choices, the version's selection and the data folder's report.
// version: the place in the version list, -1 when none is chosen (no selection, no text); sort: the
// place in the sort list, any other than 0 and 1 sorting by ending date.
void setUpPromotionList(report::ReportControl& report, const QString& dataFolder, int version, int sort);

} // namespace kx::reports
