#pragma once

#include "reports/data_selection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kx
{
struct Settings;
}

// The print of the "Inventory Reports" screen as plain values: what the screen's controls hold, the
// record selection every inventory report starts from, and what a report family adds to it. The
// window only reads its controls into these values, and runs what the families answer.
namespace kx::reports
{

// The report options of the screen, one per option button.
enum class InventoryOption {
    HousePricebook,     // Option1
    SalesmanPricebook,  // Option2
    LostSales,          // Option3
    CreditsIssued,      // Option4
    BuyersGuide,        // Option6
    PromotionalItems,   // Option7
    SalesRank,          // Option8
    OtherPricebooks,    // Option9
    OrderForm,          // Option11
    OtherReports,       // Option12
    OrderFormUpc,       // Option13
    OrderForm4Week,     // Option15
    ReceivingHistory,   // Option16
    OtherBuyersReports, // Option17
};

// The chosen entry of one of the screen's lists: its position (-1: none chosen) and its text.
struct ListChoice {
    int index = 0;
    QString text;
    bool operator==(const ListChoice&) const = default;
};

// Every control of the screen that a print reads, as the screen holds it when "&Print Report" is
// pressed. The report files of the lists that carry them are resolved here already (the file of the
// chosen entry), so no family needs the screen's arrays.
struct InventoryScreenValues {
    InventoryOption option = InventoryOption::HousePricebook;

    ListChoice priceBookType;           // Combo5: "0", "1", "2", "3"
    bool lostSalesByDate = false;       // Check3 "By Date"
    bool creditsShowDetail = false;     // Check1 "Show Detail"
    ListChoice buyersGuide;             // Combo10
    QString buyersGuideFile;            // its BG_ReportName ("NoReportDef.rpt" without definitions)
    bool includeGroupVendors = true;    // Check2 "Include Group Vendors"
    ListChoice promotion;               // Combo9, 4 entries
    ListChoice rank;                    // cboIRank, 7 entries
    ListChoice productList;             // Combo6, 23 entries
    bool productListAllItems = false;   // Check5 "All Items (Ignore 'Pricebook Include') "
    ListChoice orderForm;               // Combo8: "Other Versions", then the versions
    QString orderFormFile;              // the chosen version's file; empty for entry 0
    ListChoice customReport;            // cboCustom, the user-defined reports
    QString customReportFile;           // the chosen entry's report file
    bool customAllItems = false;        // Check6 "All Items (Ignore 'Pricebook Include') "
    ListChoice fourWeekVersion;         // Combo2: "0" to "4"
    ListChoice listNumber;              // Combo1: "List 1" to "List 4"
    ListChoice receivingLayout;         // Combo3, 20 entries
    ListChoice specialVersion;          // Combo11: "Not Selected", then the special versions
    QString specialVersionFile;         // the chosen special version's file; empty for entry 0
    ListChoice buyersReport;            // Combo7, 13 entries
    bool showAllItems = false;          // Check4 "Show All Items"
    QString descriptionFile;            // File_Name of the report row the description box shows
};

// The receiving-history layouts 9 to 18 are the "Updated PO" ones: their vendor condition is on the
// posted purchase order and may be a vendor group.
bool updatedPoLayout(const InventoryScreenValues& screen);

// The selection values of one print as the report formulas and texts use them: numbers as digits,
// dates for the formula language ("2024,03,01") and for display ("03/01/2024"), and the newer
// screen's display texts ("Cat=All", "Class=SEL", "Vendor=12"; empty with the old screen).
struct InventorySelectionTexts {
    QString fromVendor, toVendor;
    QString fromClass, toClass;       // "1000" for a multiple selection on the newer screen
    QString fromCustomer, toCustomer;
    QString fromCategory, toCategory; // "13" for a multiple selection on the newer screen
    QString fromTaxLevel, toTaxLevel; // "256" for a multiple selection; empty with the old screen
    QString fromSortNumber, toSortNumber;
    QDate fromDate, toDate;
    QString fromFormulaDate, toFormulaDate;
    QString fromDisplayDate, toDisplayDate;
    QString categoryText, classText, vendorText;
};
InventorySelectionTexts inventorySelectionTexts(const ReportSelection& selection);

// The record selection a print starts from, before the family step: the base formula, with the web
// item condition behind it when the selection asks for it; and the two texts the receiving-history
// reports take from it ("VENDOR GROUP= 7"; "{Receiving_Updated.Receiving_Code}= 'T'").
struct InventoryPrintJob {
    InventorySelectionTexts texts;
    QString recordSelection;
    QString vendorGroupText;
    QString movementCodeCondition;
};
InventoryPrintJob inventoryPrintJob(const InventoryScreenValues& screen, const ReportSelection& selection);

// The vendor condition of the base formula ("{inventory.primary_vendor}>=0 and
// {inventory.primary_vendor}<=999999 and "), which the buyer's guide of a vendor and its group and
// the alternate-vendor list put their own in place of.
QString inventoryVendorCondition(const InventorySelectionTexts& texts);
// A date range on one field, both bounds inclusive, as the families append it:
// " And {f}>= Date(2024,03,01) And {f}<= Date(2024,03,31)".
QString inventoryDateRange(const char* field, const InventorySelectionTexts& texts);

// What a report family makes of a print. The report file is a name in the data folder; empty, the
// file of the report row the description box shows. The selection is the job's, replaced when
// `replaceSelection` holds one, and `appendSelection` goes behind either. Formula slots 0 to 5 are
// "name=value" texts, empty when unused. A stop ends the print with that warning before anything runs.
struct InventoryStep {
    QString reportFile;
    std::optional<QString> replaceSelection;
    QString appendSelection;
    std::array<QString, 6> formulas;
    QStringList sortFields; // "+{table.field}"; none: the definition's own sort
    std::optional<QString> stop;
};

// The selection formula a step leaves: the job's (or the replacement), with the step's addition behind.
QString stepSelection(const InventoryPrintJob& job, const InventoryStep& step);

} // namespace kx::reports
