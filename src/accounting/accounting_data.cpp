/*
 * Adds the accounting area's tables, seed rows and reports to the application's catalogue.
 * permanentSummaryRows works out the chart of summary rows from a list of category descriptions,
 * and registerAccountingData takes that list from the Sales_Categories seed already in the
 * catalogue. The codes and groups written here are the ones the account maintenance later selects
 * and updates by, so both must keep the same numbering.
 */
#include "accounting/accounting_data.h"

#include "accounting/gl_codes.h"
#include "accounting/qb_bills.h"
#include "accounting/qb_tickets.h"
#include "data/report_library.h"

namespace kx::accounting
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;

namespace
{
// Sets only what identifies a row. The account name starts out empty, which verifyAccounts takes
// as not assigned and passes over; the period dates and amounts are not set here.
db::Row summaryRow(int group1, int group2, int code, const QString& description)
{
    return {{QStringLiteral("GL_Group1"), group1},
            {QStringLiteral("GL_Group2"), group2},
            {QStringLiteral("GL_Code"), code},
            {QStringLiteral("GL_Description"), description},
            {QStringLiteral("GL_AccountName"), QStringLiteral("")}};
}
} // namespace

// With twelve categories this gives 72 block rows, 15 single rows and 60 further category rows,
// 147 in all. With an empty list only the 15 single rows remain.
std::vector<db::Row> permanentSummaryRows(const QStringList& categories)
{
    std::vector<db::Row> rows;
    // The position in this list decides both GL_Group2 and the code within the block, so
    // reordering it would attach existing codes to other meanings.
    static const char* const blockSuffixes[] = {" : SALES", " : COGS",      " : COGS(2)",
                                                " : TAXES", " : PURCHASES", " : INVENTORY"};
    // Each category has six consecutive codes. Category 2 with g = 5 gets categoryBlockStart + 6 +
    // 4, that is categoryBlockStart + 10, and the suffix for purchases.
    for (int c = 1; c <= categories.size(); ++c)
        for (int g = 1; g <= 6; ++g)
            rows.push_back(summaryRow(c, g, gl::categoryBlockStart + 6 * (c - 1) + g - 1,
                                      categories[c - 1] + QLatin1String(blockSuffixes[g - 1])));
    // These rows belong to no category. Their GL_Group1 is 13 or higher, which keeps them out of
    // reloadDescriptions, as that reads groups up to 12 only. The group is given row by row
    // because the list is not sorted by it: cash invoices are in group 14 but stand among the rows
    // of group 16.
    const struct {
        int code, group1;
        const char* description;
    } singles[] = {{gl::salesTax, 13, "SALES TAX"},
                   {gl::deposits, 13, "DEPOSITS"},
                   {gl::delivery, 13, "DELIVERY"},
                   {gl::otherCharge, 13, "OTHER CHARGE"},
                   {gl::nysPrepaid, 13, "NYS PREPAID"},
                   {gl::arPayments, 14, "AR PAYMENTS / BANK DEPOSIT"},
                   {gl::arAdjustments, 14, "AR - ADJUSTMENTS"},
                   {gl::arReturnCheck, 14, "AR - RETURN CHECK"},
                   {gl::accountsReceivable, 15, "ACCOUNTS RECEIVABLE"},
                   {gl::poFreight, 16, "PO - FREIGHT CHARGE"},
                   {gl::poOther, 16, "PO - OTHER CHARGES"},
                   {gl::cashInvoices, 14, "CASH INVOICES / BANK DEPOSIT"},
                   {gl::poOther2, 16, "PO - OTHER CHARGES 2"},
                   {gl::poDiscounts, 16, "PO - DISCOUNTS"},
                   {gl::poPrepaidTaxes, 16, "PO - PREPAID TAXES"}};
    for (const auto& s : singles)
        rows.push_back(summaryRow(s.group1, 0, s.code, QString::fromLatin1(s.description)));
    // The rows the computation needs per category beside its block; the account maintenance adds
    // them to older plans, a new data folder has them from the start.
    for (int c = 1; c <= std::min<int>(12, categories.size()); ++c) {
        const QString& d = categories[c - 1];
        rows.push_back(summaryRow(c, 7, gl::inventoryAdjustment(c), d + QStringLiteral(" : INVENTORY ADJ")));
        rows.push_back(summaryRow(c, 8, gl::taxesSales(c), d + QStringLiteral(" : TAXES (SALES)")));
        rows.push_back(summaryRow(c, 9, gl::taxesCogs(c), d + QStringLiteral(" : TAXES (COGS)")));
        rows.push_back(summaryRow(c, 10, gl::taxesInventory(c), d + QStringLiteral(" : TAXES (INVENTORY)")));
        // Group 11 has the same description for all categories. suffixOf knows no group above 10,
        // so reloading the descriptions leaves these rows alone.
        rows.push_back(summaryRow(c, 11, gl::poPrepaidTaxes + c, QStringLiteral("PO - PREPAID TAXES")));
    }
    return rows;
}

void registerAccountingData(data::Catalogue& c)
{
    // The maintenance functions update rows by GL_Code alone, so a code must stand for one row.
    c.addOrComplete(db::TableDef{
        gl::summaryTable(),
        {typedField("GL_Group1", FieldType::Long, 99), typedField("GL_Group2", FieldType::Long, 99),
         typedField("GL_Code", FieldType::Long, 0), textField("GL_Description", 50),
         textField("GL_AccountName", 100), typedField("GL_PeriodStartDate", FieldType::Date),
         typedField("GL_PeriodEndDate", FieldType::Date), typedField("GL_PeriodAmount", FieldType::Double, 0),
         typedField("Amount_DB", FieldType::Double, 0), typedField("Amount_CR", FieldType::Double, 0)},
        {indexOn("GL_Code", "GL_Code", true)}});
    // The tickets of the requests that add something in QuickBooks.
    c.addOrComplete(qbTicketsTableDef());
    // Made only on request (kestrix-init --qb-bills): where it is missing the bill menus stay off.
    c.addSideTable(qbBillsFileName(), qbInvoicesTableDef(), true);
    // The override log (average-cost overrides and QuickBooks status resets) is the items area's table.
    QStringList categories;
    // The place of a description in the list becomes its category number; the number stored in the
    // seed is not looked at. The seed therefore has to start with category 1 and leave no gaps, or
    // the accounts after a gap get the wrong names. Without a seed for the table the list stays
    // empty.
    for (const data::SeedRows& seed : c.mainSeeds)
        if (seed.table.compare(QLatin1String("Sales_Categories"), Qt::CaseInsensitive) == 0)
            for (const db::Row& row : seed.rows)
                categories << row.value(QStringLiteral("Category_Desc")).toString();
    // Added after the loop has ended, because growing mainSeeds while iterating over it would
    // invalidate the iteration.
    c.mainSeeds.push_back({gl::summaryTable(), permanentSummaryRows(categories)});

    for (const char* name :
         {"pjrnl.rpt", "pjrnl_alpha.rpt", "pjrnl_ref.rpt", "pjrnl_v2.rpt", "pjrnl_updated.rpt",
          "pjrnl_updated_alpha.rpt", "pjrnl_updated_ref.rpt", "pjrnl_updated_v2.rpt", "pjrnl_summary.rpt",
          "pjrnl_summaryD.rpt", "pjrnl_summaryDGroup.rpt", "gl_summary.rpt", "gl_worksheet.rpt",
          "OverrideLog_AvgCost.rpt", "OverrideLog_GL_Reset.rpt", "receiving_history_POQB.rpt", "QB_Bills.rpt",
          "QB_Bills_Compare.rpt", "QB_Bills_Cat.rpt", "QB_Bills_CatAll.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("accounting"), QString::fromLatin1(name)));
    // The GL summary window's reports by QuickBooks transfer status and its purchases by category.
    for (const char* name : {"pjrnl_updatedQB.rpt", "invoice_HistQB.rpt", "receiving_history_QB.rpt",
                             "receiving_history_POQB_CAT.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("accounting"), QString::fromLatin1(name)));
}

} // namespace kx::accounting
