#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace kx {

// The process-wide settings. Every member starts zeroed (false, 0, empty text); start-up gives each
// its value from its flag file, option row, the settings row, the workstation options and sign-on.
// Members carry the names of the settings catalogue.
struct Settings {
    // Version and start-up state
    QString versionText;
    QVariant startupErrorNumber;
    std::int16_t dbVersionMajor = 0;
    std::int16_t dbVersionMinor = 0;
    bool supportOverrides = false;
    bool dailyUpdateBlocked = false;

    // Folders: empty or ending in "/"
    QString appPath;
    QString dataFolder;
    QString remoteFolder;
    QString prebookPath;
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
    bool pickLogEnabled = false;
    bool miscDbPresent = false;

    // Flag files
    QVariant dolphinHandheld;
    bool licenseExpiryBypass = false;
    bool customerPasswordLookup = false;
    bool mod10Only = false;
    bool promoPriceOverride = false;
    bool ignoreAltDesc = false;
    bool cashBundles = false;
    bool poVendorWarning = false;
    bool dataSelectOld = false;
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
    bool unitCount = false;
    bool printBalanceOnInvoice = false;
    bool collateInvoices = false;
    bool showCustomerInfoOnNewOrder = false;
    bool pickPreview = false;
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
    QDate priceCalcDate;
    QString alphaPattern;
    QString alphaPatternPrevious;
    std::int32_t lookupItemNumber = 0;
    bool quarterlyReportingEnabled = false;

    // Workstation record
    std::int32_t scannerOption = 0;
    std::int32_t pcType = 0;
    std::int32_t invoicePrinterIndex = 0;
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
    std::int32_t signedOnUserNumber = 0;
    QString signedOnPassword;
    std::int32_t workstationId = 0;
    std::int32_t upcTrimMode = 0;
    QString defaultPrinterName;
    std::int16_t defaultPrinterIndex = 0;
};

} // namespace kx
