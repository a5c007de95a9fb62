/*
 * Holds the settings of a run as plain data, with no code to check, convert or announce a change.
 * Session keeps one Settings object as a public member, and windows read it directly, so a new
 * value is seen by whoever reads next but not by code that copied the old one earlier. Several
 * members are fed from more than one place, and some option rows fill more than one member; the
 * trailing option numbers show these ties. Nothing here locks, so use from several threads needs
 * its own protection.
 */
#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace kx {

// The choices and entries the counter's quick item addition remembers for the rest of the run. They
// are codes, not list places, so a missing category or class cannot shift them onto another one; the
// order screen starts them afresh each time it opens.
struct QuickAddChoices {
    // These starts are working values, not zeros: category 10, price class 100 and pack 1.
    // Assigning a fresh QuickAddChoices{} restores all seven members together, which is less
    // error-prone than resetting them one by one when a member is added.
    std::int32_t category = 10;
    std::int32_t priceClass = 100;
    std::int32_t otpLevel = 0;
    QString description;
    std::int32_t pack = 1;
    // Price and cost are double here, while the promotion amounts in Settings are Currency, so
    // moving a value between them involves a conversion.
    double price = 0;
    double cost = 0;
};

// The process-wide settings. Every member starts zeroed (false, 0, empty text); start-up gives each
// its value from its flag file, option row, the settings row, the workstation options and sign-on.
// Members carry the names of the settings catalogue.
struct Settings {
    // Version and start-up state
    QString versionText;
    // A QVariant can be invalid, which keeps "no number" apart from a stored 0. toInt() gives 0
    // for both, so test isValid() or isNull() first where the difference matters.
    QVariant startupErrorNumber;
    // Filled from option row 9999, the last of the option rows, so neither half of the version can
    // be relied on while those rows are still being read.
    std::int16_t dbVersionMajor = 0;
    std::int16_t dbVersionMinor = 0;
    bool supportOverrides = false;
    bool dailyUpdateBlocked = false;

    // Sign-on: -3 while nobody is signed on, 0 with security off. signedOnUserNumber and
    // signedOnPassword are with the workstation record below.
    double signedOnSecurityLevel = 0;
    QString signedOnUserName;
    QString signedOnUserId;

    // The last promotion entered in the customer item promotion windows, offered there again.
    std::int32_t lastPromoNumber = 0;
    // A QDate starts invalid, not as today. Until a promotion has been entered, both dates fail
    // isValid(), and formatting them gives empty text.
    QDate lastPromoBeginDate;
    QDate lastPromoEndDate;
    QString lastPromoDescription;
    Currency lastPromoAmount;
    Currency lastPromoCostAmount;

    // Installation secrets: each holds the salted hash kept in the main database, never the secret.
    QString supportPassword;
    QString managerPassword;
    QString salesEditUnlockCode;
    QString deletionToolWord;
    QString manualArAccessCode; // opens the manual receivable entries of the support utilities only

    // Folders: empty or ending in "/"
    QString appPath;
    // Since a folder that is set ends in a slash, a file name can be appended directly: "D:/kx/"
    // and "a.txt" give "D:/kx/a.txt". Storing it without the slash would give "D:/kxa.txt".
    // trackSave derives its stored-numbers folder from this member.
    QString dataFolder;
    QString remoteFolder;
    QString prebookPath;
    // The folders that come from option rows are kept here with the other folders, so their
    // numbers (101, 4008, 5065 and others) are absent from the numbered groups further down.
    QString specialReportPath;  // option 101
    QString orderPoPath;        // option 5065
    QString poImportPath;       // option 4008
    QString invoiceRegisterPath; // option 5141
    QString paymentJournalPath; // option 6005
    QString ordersExportPath;   // option 5154
    QString taxRightPath;       // option 5066
    QString ePickPath;
    QString ePickSettings;      // option 5134
    bool ePickLogReturns = false; // option 5135

    // Database paths
    QString controlDbPath;
    // Session opens this path on the first mainDb() call and keeps the connection, so a new path
    // has no effect there until closeMainDb() is called. readerDb() compares the path on each call
    // instead and opens the new one at once. Set it before first use, and close the database
    // before changing it.
    QString mainDbPath;
    QString tempDbPath;
    QString qbBillsDbPath;
    QString registerCloseoutDbPath;
    QString fieldDupRollbackDbPath;
    QString optionDefinitionsDbPath;
    QString pickLogDbPath;
    QString arArchiveDbPath;
    QString skusDbPath;
    QString miscDbPath;

    // Presence of side databases
    bool invHistoryDbPresent = false;
    bool invStatusDbPresent = false;
    // Path and flag are separate members here, as with pickLogDbPath and this one or miscDbPath
    // and miscDbPresent. Nothing in the struct keeps a pair in step, so code that changes one has
    // to look after the other.
    bool pickLogEnabled = false;
    bool miscDbPresent = false;

    // Flag files
    QVariant dolphinHandheld;
    // A bool cannot tell "not read yet" from "read and off": both are false. Code that runs during
    // start-up must therefore come after the step that fills the flag it tests.
    bool licenseExpiryBypass = false;
    bool customerPasswordLookup = false;
    bool mod10Only = false;
    bool promoPriceOverride = false;
    bool ignoreAltDesc = false;
    bool cashBundles = false;
    bool poVendorWarning = false;
    bool dataSelectOld = false;
    // Option 5008 clears this again, so the flag file has to be applied before that option row. In
    // the opposite order the flag would undo the clearing.
    bool alphaLookupOld = false;
    bool storedSelectionBypass = false;
    bool formulaPricingEnabled = false;
    bool spotCheckBySection = false;
    bool boldElements = false;
    bool validationBypass = false;
    bool otherTaxOnNet = false;
    bool otherTaxOnBase = false;
    bool otherTaxOnPriceCost = false;
    bool pricingPlus = false;
    // Also fed by an option row, which is why it is declared here and not in the numbered groups.
    bool unitCount = false;
    // Options 5016 and 5117 feed this too, so a true value does not show which source turned it
    // on, and removing the flag file alone may not turn it off.
    bool printBalanceOnInvoice = false;
    bool collateInvoices = false;
    // Not the same setting as customerInfoOnNewOrder, which comes from option 5057. The names
    // differ by one word, so check which of the two a window reads.
    bool showCustomerInfoOnNewOrder = false;
    bool pickPreview = false;
    // Option 5107 sets this and packUpcScan as well. The similarly named caseUpcLookup and
    // packUpcLookup are separate settings with their own options, 5048 and 5047.
    bool caseUpcScan = false;
    bool packUpcScan = false;
    bool poPriceFromInvoiceCost = false;
    bool poIncludeUnitSales = false;
    bool lockItemFields = false;
    bool cashDrawerOnPrinterPort = false;
    QString itemImportDbPath;
    QString itemImportTable;

    // Start values of settings no option row sets
    bool offInvoiceAllowances = false;
    bool reportNameDisplay = false;
    // The special-reporting chooser's last answer ("TX: Texas"), empty when nothing was chosen.
    QString specialReportingChoice;
    // Starts as an invalid date, so code that calculates with it needs a value put in first:
    // addDays() on an invalid date gives an invalid date again.
    QDate priceCalcDate;
    QString alphaPattern;
    QString alphaPatternPrevious;
    std::int32_t lookupItemNumber = 0;
    bool quarterlyReportingEnabled = false;
    // Set by the selection and item-creation windows when the user cancels them.
    bool selectionAccepted = false;
    // How long an FTP command may take, connecting included, before it counts as failed.
    std::int32_t ftpTimeoutSeconds = 60;
    // Brings its own non-zero starts, so testing its members for 0 does not tell whether the user
    // has entered anything yet.
    QuickAddChoices quickAdd;

    // Options that start-up's menu set-up reads
    std::int32_t manufacturerProgramIndex = 0; // option 2
    // Option 9 feeds poPostPrompt as well, so changing that row affects purchasing too. Options 2
    // and 9 are declared in this group and are therefore missing from the run of 0 to 12 below.
    bool useAvgCost = false;                   // option 9
    bool prebooksEnabled = false;
    bool routeInventoryEnabled = false;
    bool alternateColors = false;
    bool equipmentEnabled = false;

    // Distributor identity
    QString distributorName;
    QString distributorAddress;
    QString distributorCity;
    QString distributorState;
    QString distributorZip;
    QString footerMessage;

    // Settings row and workstation options
    bool dotMatrixReports = false;
    std::int32_t invoiceFormatCount = 0;
    // The workstation has a pricing option of its own in workstationPricingOption. Both values are
    // kept side by side and the struct sets no order between them, so a reader has to choose
    // deliberately.
    QString settingsPricingOption;
    double buyersGuideFormat = 0;
    QString poReportSuffix;
    bool useNetCost = false;
    bool securityOn = false;
    double interestRate = 0;
    QString altServerPath;
    QString workstationPricingOption;
    QString workstationInvoiceFormat;
    QString workstationCashDrawer;
    QString workstationPoleDisplay;
    QString workstationHandheldType;

    // ---- Option rows (options_other), IDs 0 to 230. Settings of these rows that a flag file or an
    // earlier start-up step also feeds are declared above (unitCount, specialReportPath, ...).
    QString manufacturerFilePath;            // 0
    bool pmTrackingTables = false;           // 1
    QString tobFileProgram;                  // 3
    std::int32_t templateCustomer = 0;       // 4
    bool soundEnabled = false;               // 5
    std::int32_t restrictOrderMenus = 0;     // 6
    std::int32_t manufacturerFileMode = 0;   // 7
    QString infometricsPath;                 // 10
    bool allowSameDayBackupOverwrite = false; // 11
    bool skipAvgCostStockCheck = false;      // 12
    QString specialReportingCode;            // 100
    QString specialReportId;                 // 102
    QString eInvoicePath;                    // 103
    QString remoteOrderPath;                 // 104
    QString webUpdatePath;                   // 105
    QString remoteArchivePath;               // 106
    bool confirmRemoteOrders = false;        // 107
    std::int32_t remoteFileType = 0;         // 109
    QString eInvoiceCopyPath;                // 110
    bool taxCodesMenu = false;               // 112
    bool specialReportsPrompt = false;       // 113
    std::int32_t miCostBasis = 0;            // 114
    bool twoCostOption = false;              // 200
    bool markupPercentPricing = false;       // 201
    bool stampedInventoryEnabled = false;    // 202
    bool alphaItemSearch = false;            // 203
    bool zeroInventoryCount = false;         // 204
    bool itemSequenceOnAdd = false;          // 205
    bool lockCustomerKeyFields = false;      // 206
    // Invalid until the row supplies a date. daysTo() returns 0 when either date is invalid, so
    // counting the days since the last update needs an isValid() test first, or a missing date
    // looks like an update made today.
    QDate lastWeeklyUpdate;                  // 207
    bool subclassExtraColumns = false;       // 209
    bool taxableCategories = false;          // 211
    // The 16-bit members take values from -32768 to 32767. A larger number assigned from a 32-bit
    // value wraps without an error: 40000 becomes -25536. Check the range of an option before
    // storing it in one of them.
    std::int16_t otpTaxModel = 0;            // 213
    std::int32_t priceListRetailMode = 0;    // 214
    std::int32_t lastOfficeCopyInvoice = 0;  // 215
    bool priceListTaxesDefault = false;      // 216
    bool priceListNysPrepaidDefault = false; // 217
    std::int16_t lookupMode = 0;             // 218
    bool priceListSecondLayout = false;      // 219
    bool expandedPriceCalc = false;          // 220
    QString priceCalcRowFlags;               // 221
    std::int16_t packListFixed = 0;          // 222
    QString markupFlags;                     // 223, with the four below
    // This and the next three members are filled together with markupFlags from the one row 223,
    // so they belong together: code that reloads or resets the row has to cover all five. They are
    // numbers, not bools, although some of the names read like yes or no.
    std::int16_t markupFromNetCost = 0;
    std::int16_t markupNotGp = 0;
    std::int16_t markupCategory1 = 0;
    std::int16_t markupPerCustomer = 0;
    bool useMsaDescription = false;          // 224
    bool longTextFields = false;             // 225
    bool priceListCasePrice = false;         // 226
    bool receivingUpdateOff = false;         // 227
    QString tradeShowOrderForm;              // 228
    bool promoSubtractDefault = false;       // 229
    std::int32_t pricingAccountLookup = 0;   // 230

    // ---- Option rows 4001 to 4034: purchasing and inventory
    bool vendorFtpSettings = false;          // 4002
    bool nyRatesOnlyForNy = false;           // 4003
    bool upsReferenceFields = false;         // 4004
    // Two rows feed this, so true does not prove that option 4005 is on. Option 4007 also feeds
    // twoLocationInventory, which means that turning on the second location can bring this check
    // with it.
    bool checkAvailableQuantity = false;     // 4005, also 4007
    bool poPostPrompt = false;               // 4006, also 9
    bool twoLocationInventory = false;       // 4007
    std::int32_t skipVendorItemLookup = 0;   // 4009
    QString poReportName;                    // 4010
    std::int32_t poWandUnitMode = 0;         // 4011
    bool inventoryPendingReports = false;    // 4012
    QString poSuggestionReport;              // 4013
    // The number in these four names does not rise with the option: 4014 to 4017 belong to columns
    // 2, 14, 10 and 18. Match them by the trailing comment, not by counting.
    bool poGridCol2Visible = false;          // 4014
    bool poGridCol14Visible = false;         // 4015
    bool poGridCol10Visible = false;         // 4016
    bool poGridCol18Visible = false;         // 4017
    bool poReceiptsConfirmLog = false;       // 4018
    QString pricingReport;                   // 4019
    // The folder that goes with purchase order imports, poImportPath from option 4008, is declared
    // with the folders above.
    std::int16_t poImportFormat = 0;         // 4021
    QString poWarehouseReport;               // 4022
    QString customerRouteReport;             // 4023
    std::int32_t poPrintSort = 0;            // 4024
    bool receiptsAutoCorrect = false;        // 4025
    bool poPrepaidTaxEnabled = false;        // 4026
    bool allowManualPost = false;            // 4027
    bool poConfirmation = false;             // 4028
    bool poConfirmZeroReceived = false;      // 4029
    bool poConfirmAutoScan = false;          // 4030
    bool poConfirmNoBoxUpc = false;          // 4031
    bool poConfirmNoCaseUpc = false;         // 4032
    bool poConfirmNoPackUpc = false;         // 4033
    bool poPostingDateText = false;          // 4034

    // ---- Option rows 5001 to 5041: order entry, pricing and invoicing
    QString changeLineFocusText;             // 5001
    bool postAllDeliveryCodes = false;       // 5002
    double maxLineQuantity = 0;              // 5003
    std::int32_t retailLabelMode = 0;        // 5005, with retailLabelFactor
    // Shares row 5005 with retailLabelMode. It starts at 0, not 1, so multiplying by it before the
    // row has been read gives 0.
    double retailLabelFactor = 0;
    // Easily confused with customerRetailRoundingOn and customerRetailRoundingCode, which come
    // from option 5026. This one is a number from option 5006, and neither option is noted as
    // feeding the other's members.
    std::int32_t customerRetailRounding = 0; // 5006
    bool remoteFileTelxon = false;           // 5007
    bool altItemNumbers = false;             // 5008 (clears alphaLookupOld)
    bool plusQuantityEntry = false;          // 5009
    std::int32_t invoiceSortOptions = 0;     // 5010
    bool keepListPrice = false;              // 5011
    std::int32_t lastPriceDays = 0;          // 5012
    bool unitDeliveryCode = false;           // 5013
    bool autoScanDefault = false;            // 5014
    bool priceFromBaseCost = false;          // 5015
    // Read together with printBalanceOnInvoice, declared with the flag files, which this row also
    // feeds. Resetting the mode alone leaves that flag as it was.
    std::int16_t invoiceBalanceMode = 0;     // 5016, with printBalanceOnInvoice
    std::int32_t orderRecallSort = 0;        // 5017
    bool sharedInvoiceDate = false;          // 5018, with defaultInvoiceDate
    // Filled from the same row as sharedInvoiceDate, but the flag being on does not by itself
    // prove that the date is valid, so test isValid() before printing or storing it.
    QDate defaultInvoiceDate;
    bool defaultPrinterOnly = false;         // 5020
    bool allowBlankItemEntry = false;        // 5021
    bool nysExtendedInvoice = false;         // 5022
    bool confirmPrintInvoice = false;        // 5023, with confirmPrintPicklisted
    bool confirmPrintPicklisted = false;
    bool lastPriceOnInvoice = false;         // 5024
    std::int32_t itemLookupDefault = 0;      // 5025
    bool customerRetailRoundingOn = false;   // 5026, with customerRetailRoundingCode
    std::int32_t customerRetailRoundingCode = 0;
    std::int32_t changeLineMode = 0;         // 5027
    bool lastPriceLookup = false;            // 5028
    bool pricePromptHistory = false;         // 5029
    bool subtotalByCategory = false;         // 5030
    bool priceLevelFromBase = false;         // 5031
    bool keepHigherPrice = false;            // 5032
    std::int32_t alternateRegisters = 0;     // 5033
    double roundingAddend = 0;               // 5034
    std::int32_t autoAddItemNumber = 0;      // 5035, with autoAddItemCondition
    QString autoAddItemCondition;
    bool subclassPricing = false;            // 5036
    bool invoiceCategoryAmountMode = false;  // 5037
    bool createBackorders = false;           // 5038
    // Option 5120, kept as otherChargeTaxCode, turns this on too. Turning off 5039 alone is
    // therefore not enough to be rid of it.
    bool otherChargeLines = false;           // 5039, also 5120
    bool invoiceCacheRefresh = false;        // 5040
    bool categoryOnePricing = false;         // 5041, with showLinePrice
    bool showLinePrice = false;

    // ---- Option rows 5042 to 5083: item entry, labels, folders and order checks
    bool previewInvoices = false;            // 5043
    std::int32_t quickSelectDays = 0;        // 5044
    std::int32_t invoiceChangeMode = 0;      // 5045
    bool packUpcLookup = false;              // 5047
    bool caseUpcLookup = false;              // 5048
    bool caseDiscountPricing = false;        // 5051
    bool allowDescriptionEdit = false;       // 5052
    std::int32_t runningTotalMode = 0;       // 5054
    std::int32_t houseChargeReceipts = 0;    // 5055
    bool vendorItemOnLines = false;          // 5056
    bool customerInfoOnNewOrder = false;     // 5057
    // Separate from askBeforeAddingUnknownItem (option 5075) despite the similar name. As two
    // independent flags they allow four combinations, and code that handles unknown items should
    // be checked against each of them.
    bool offerAddUnknownItem = false;        // 5058
    std::int32_t customInvoiceCopies = 0;    // 5059
    bool showPendingQuantity = false;        // 5060
    QString orderLabelReport;                // 5062
    QString productLabelReport;              // 5063
    QString categoryLabelText;               // 5064
    bool rmaEnabled = false;                 // 5067
    std::int16_t salesTaxLicenseCheck = 0;   // 5068
    std::int16_t cigLicenseCheck = 0;        // 5069
    std::int16_t otherLicenseCheck = 0;      // 5070
    std::int16_t creditLimitCheck = 0;       // 5071
    bool reorderLevelWarning = false;        // 5072
    bool recallOpenOrderOnNew = false;       // 5073
    bool routeByWeekday = false;             // 5074
    bool askBeforeAddingUnknownItem = false; // 5075
    bool roundUpPrices = false;              // 5076
    QString sectionPicklistReport;           // 5077
    QString sectionName;                     // 5078
    QString sectionLabelReport;              // 5079
    bool noUnitUpcharge = false;             // 5080
    // Some windows and jobs know this as customerItemNumbers, depositsByState or extendedDeposits.
    // All three names mean this one flag, so changing its effect touches the users of each.
    bool stateDeposits = false;              // 5081
    bool percentMarginPricing = false;       // 5082
    // Held as Currency, like the promotion amounts, whereas maxLineQuantity, retailLabelFactor and
    // roundingAddend are double.
    Currency defaultDeliveryAmount;          // 5083

    // ---- Option rows 5084 to 5118: order entry and invoicing
    bool invoiceCopiesLabel = false;         // 5084
    bool invoiceDiscrepancyCheck = false;    // 5085
    // A number in spite of its yes-or-no name, so it can hold more than two values. Compare it
    // with the value that is meant; a plain truth test treats 1, 2 and -1 alike.
    std::int16_t numericEntryIsItem = 0;     // 5087
    bool salesmanFromCustomer = false;       // 5089
    bool skipChangeDue = false;              // 5090
    bool breakableUnitsOnly = false;         // 5092
    bool miPrepaidTaxSelect = false;         // 5093
    bool honourNeverDiscount = false;        // 5094
    bool numbersFromCounterFiles = false;    // 5095
    bool zeroPriceWarning = false;           // 5096
    bool belowCostWarning = false;           // 5097
    std::int16_t prebookDays = 0;            // 5099
    QString houseChargePassword;             // 5100
    bool categorySalesTaxEnabled = false;    // 5101, with categorySalesTaxList
    // Comes from row 5101 along with its on/off flag. Both members have three other names in
    // settingAliases, for example staxCategoryList for the list and staxCategoriesEnabled for the
    // flag.
    QString categorySalesTaxList;
    QString newOrderLookupMode;              // 5103
    bool orderConfirmation = false;          // 5104
    QString x12UsageIndicator;               // 5105
    bool confirmRouteOnNewOrder = false;     // 5106
    // Its side effect reaches two flags declared far above, so code that changes this option while
    // the program runs has to set caseUpcScan and packUpcScan as well.
    bool upcAliasLookup = false;             // 5107 (also sets caseUpcScan and packUpcScan)
    bool duplicateItemWarning = false;       // 5108
    bool bundlesReference = false;           // 5109
    bool onHandWarning = false;              // 5110
    bool paymentsAllowed = false;            // 5111
    bool clearBundlesDefault = false;        // 5112
    std::int32_t upsReferenceClass = 0;      // 5113, with upsReferenceText
    QString upsReferenceText;
    bool orderButtonBar = false;             // 5114
    std::int16_t salesCategoryLineMode = 0;  // 5115
    bool promptBalanceOnInvoice = false;     // 5117 (also sets printBalanceOnInvoice)
    std::int32_t orderIdleTimeout = 0;       // 5118

    // ---- Option rows 5119 to 5154: recall, ePick, point of sale and export folders
    std::int16_t otherChargeTaxCode = 0;     // 5120 (also sets otherChargeLines)
    std::int32_t handheldCustomerCheck = 0;  // 5121
    bool allowDeleteInvoiced = false;        // 5122
    // One text serves the names pickerIdLabel, serviceChargeBreakPoints and serviceChargeTiers.
    // Whoever changes its format has to follow all three, as each of them leads to this member.
    QString serviceChargeSchedule;           // 5123
    bool posDeliveryCharge = false;          // 5124
    QString orderSummaryReport;              // 5125
    bool askChangeInvoiced = false;          // 5126
    bool balanceOnNewOrder = false;          // 5127
    bool fixedInvoiceFormat = false;         // 5129
    bool msaDescriptionOnLines = false;      // 5130
    bool picklistAllRoutes = false;          // 5131
    bool pastDueOrderPassword = false;       // 5132
    bool sectionLabelCheck = false;          // 5133
    bool routePicklistedOnly = false;        // 5136
    bool routeConfirmedOnly = false;         // 5137
    bool confirmAllByDefault = false;        // 5138
    bool confirmAutoScan = false;            // 5139
    bool creditsMemo = false;                // 5140
    bool invoiceDateCheck = false;           // 5142
    bool useAltDescOnLines = false;          // 5143
    bool upcNumberLookup = false;            // 5144
    std::int16_t changeLineQtyMode = 0;      // 5146
    QString posMediaFlags;                   // 5147
    bool creditCheckOnTender = false;        // 5148
    QString invoiceReprintReport;            // 5149
    QString cipherConfirmPath;               // 5150
    std::int16_t newOrderListOption = 0;     // 5151
    std::int32_t descColumnWidth = 0;        // 5152
    bool invoiceCostsEnabled = false;        // 5153
    // Printed at the start of the second and third distributor lines of text invoice layout 23.
    QString invoiceWebAddress;               // 5155
    QString invoicePhoneText;                // 5156

    // ---- Option rows 6001 to 9999 (9999 sets dbVersionMajor and dbVersionMinor)
    bool arUnappliedView = false;            // 6001
    bool arClearSelected = false;            // 6002
    bool statementPrintZero = false;         // 6003
    bool arConsolidateChain = false;         // 6004
    bool posPaymentLog = false;              // 6006
    // Goes with the folder invoiceRegisterPath (option 5141), just as paymentJournalReport goes
    // with paymentJournalPath (option 6005). The report members and the folders are set by
    // different rows, so one can be filled without the other.
    QString invoiceRegisterReport;           // 7001
    QString paymentJournalReport;            // 7002
    QString invoiceHistoryProfitReport;      // 7003
    bool trackingReportVariants = false;     // 7004
    QString otherTaxTrackingSuffix;          // 7005
    QString routeListReport;                 // 7006
    QString statementReport;                 // 7007
    QString inventoryValueReport;            // 7008
    QString officeCopyReport;                // 7009
    std::int32_t countEntryMode = 0;         // 7010
    QString worksheetReport;                 // 7011
    QString commissionReport;                // 7012
    QString commissionFlags;                 // 7013
    std::int32_t commissionCigCartons = 0;   // 7014
    QString otherChargesReport;              // 7015
    std::int32_t shelfLabelFormat = 0;       // 8001
    bool copyRemoteFiles = false;            // 8003

    // Workstation record
    std::int32_t scannerOption = 0;
    std::int32_t pcType = 0;
    std::int32_t invoicePrinterIndex = 0;
    // Index and name of a printer are stored separately and nothing ties them together. Choosing
    // another printer means writing both, or readers of the index and readers of the name will
    // disagree. The report printer has a third member, its device.
    QString invoicePrinterName;
    std::int32_t picklistPrinterIndex = 0;
    QString picklistPrinterName;
    std::int32_t statementPrinterIndex = 0;
    QString statementPrinterName;
    std::int32_t reportPrinterIndex = 0;
    QString reportPrinterName;
    QString reportPrinterDevice;
    std::int32_t cashDrawerPrinterIndex = 0;
    QVariant posWorkstation;
    std::int16_t wandComPort = 0;
    // Belongs with the sign-on members near the top of the struct. Signing a user on or off has to
    // update both places, or the name and the number will stand for different users.
    std::int32_t signedOnUserNumber = 0;
    QString signedOnPassword;
    std::int32_t workstationId = 0;
    std::int32_t upcTrimMode = 0;
    QString defaultPrinterName;
    // Only 16 bits wide, unlike the other printer indexes, which are 32-bit; copying one of those
    // into it narrows the value.
    std::int16_t defaultPrinterIndex = 0;
};

} // namespace kx
