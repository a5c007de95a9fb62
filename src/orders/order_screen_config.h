#pragma once

#include "db/db.h"
#include "platform/currency.h"
#include "platform/files.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <list>
#include <optional>

namespace kx
{
class Session;
}
namespace kx::orders
{

// Everything the order screen reads once when it opens: the settings row, the override and flag
// files, its text files, the small tables and the option texts it parses. Fixed once loaded; the
// dialogs and services take it as const.
struct OrderScreenConfig {
    // Settings row, with the override files and workstation options
    QString pricingOption;  // "CTL" reads as "OKL"; the counter options "LP.."/"PP.." become "POS"
    QString pricingOption2; // the counter option "POS" stands for, else empty
    QString invoiceReport;
    QString pickReport;
    std::int32_t invoiceCopies = 0;
    bool bundleFlag = false;
    bool allowCash = false;
    bool cascadeFlag = false;
    bool addTaxCost = false;
    bool addTaxPrice = false;
    bool taxFreeState = false;
    bool taxFreeCounty = false;
    bool taxFreeCity = false;
    bool batchInvoicing = false; // enables "Batch Invoice by Route"

    // Files of the current folder
    bool poleDisplayOn = false; // a workstation pole-display setting or "poledisplay.inf"
    bool noAutoAdd = false;

    // Flag and text files of the data folder
    bool categoryTaxEnabled = false;
    bool licenseExpiryCheck = false;
    bool duplicateItemWarning = false;
    bool PL_LANDSCAPE = false;
    QString MAIN_MESSAGE;
    QString cashDrawerFont = QStringLiteral("NONE");
    QString cashDrawerText = QStringLiteral("NONE");
    std::array<std::int32_t, 13> tempItemByCategory{};
    bool remote_allowFree = false;
    bool remote_allowNoCharge = true;
    bool remote_use_sman = false;
    bool remote_overrideOther = false;
    bool remote_hostOnlyTaxable = false;
    std::array<bool, 13> remoteHostOverride = allTrue();
    bool copyText = false;
    QString copyText1;
    QString copyText2;
    QString copyText3;

    // Small tables
    QString NYSDesc10;
    QString NYSDesc20;
    QString NYSDesc25;
    Currency NYSRate10;
    Currency NYSRate20;
    Currency NYSRate25;
    QString disclaim1;
    QString disclaim2;
    QString disclaim3;
    std::array<double, 13> categoryTaxRate{};
    std::array<QString, 13> categoryDescriptions;
    std::array<QString, 11> invoiceFormatReports;
    bool Delivery_Break_Points = false;

    // Option texts
    QDate invoiceDate;
    std::array<std::int32_t, 13> productLabelCategories{};
    std::array<std::int32_t, 13> staxCategories{};
    std::array<Currency, 6> serviceChargeLimit{};
    std::array<Currency, 6> serviceChargeAmount{};
    std::array<std::int32_t, 6> serviceChargeActive{};

    // Rights before the user's permissions take any away
    bool allowOrderDelete = true;
    bool allowChangeLine = true;
    bool allowDeleteLine = true;
    bool allowChangePrice = true;
    bool allowInvoiceRegister = true;
    bool allowPayments = false;

private:
    static std::array<bool, 13> allTrue()
    {
        std::array<bool, 13> a;
        a.fill(true);
        return a;
    }
};

// Builds the configuration from the session's settings, the main database, the files of
// currentFolder (the override and pole-display files) and of the data folder. A table that cannot
// be read or a file or option text that breaks its layout stops the load (kx::Error), as it stops the
// screen's start-up.
OrderScreenConfig loadOrderScreenConfig(Session& session, const QString& currentFolder);

// The same load, step by step in the order of the screen's start-up, so that the screen can run its
// own steps in between and a failure stops at the step that failed.
class OrderScreenConfigLoader
{
public:
    OrderScreenConfigLoader(Session& session, QString currentFolder);
    // The configuration's part of start-up step `step` (1 to 48); nothing for a step that sets none
    // of it. kx::Error as loadOrderScreenConfig.
    void runStep(int step);
    const OrderScreenConfig& config() const { return m_config; }
    OrderScreenConfig take() { return std::move(m_config); }

private:
    Session& m_session;
    QString m_currentFolder;
    OrderScreenConfig m_config;
    std::optional<db::Row> m_settingsRow; // read in step 10, read on in step 24
    // The data folder's and the current folder's names, each read once for the whole load: the data
    // folder holds hundreds of report files, and a dozen of the load's files are looked for in them.
    const files::FolderNames& namesOf(const QString& folder);
    std::list<files::FolderNames> m_folderNames;
};

// ---- The parsers, each filling its part of the configuration from one text.

// "msg.txt": the first field, trimmed.
QString parseMainMessage(const QString& text);
// "cashdrawer.inf": font and text after their 9-character prefixes around "~"; nullopt when the
// first field has no "~" (both stay "NONE"). 13 when a part is shorter than its prefix.
std::optional<std::pair<QString, QString>> parseCashDrawer(const QString& text);
// "tmpitems.txt": two digits of sales category (1 to 12), then the item number.
void parseTempItems(const QString& text, OrderScreenConfig& config);
// "remote_options.txt": KEY=value fields.
void parseRemoteOptions(const QString& text, OrderScreenConfig& config);
// "invoice_copy_text.txt": "1:", "2:" and "3:" texts.
void parseCopyTexts(const QString& text, OrderScreenConfig& config);
// Category lists (options 5064 and 5101): numbers each closed by "."; 13 for a part that is no
// number, 9 for a category outside 0 to 12.
void parseCategoryList(const QString& text, std::array<std::int32_t, 13>& categories);
// Service-charge tiers (option 5123): limit, amount, flag separated by ",", each tier closed by ":",
// at most six; 13 for a part of a closed tier that is empty or no number.
void parseServiceChargeTiers(const QString& text, OrderScreenConfig& config);

} // namespace kx::orders
