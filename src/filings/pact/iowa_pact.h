#pragma once

#include "common/tax_code_lists.h"
#include "filings/pact/pact_common.h"

#include <array>
#include <map>
#include <memory>
#include <unordered_map>

// The Iowa PACT filing: a tab-separated detail file of the period's sales and purchase lines of one
// return (cigarettes or other tobacco) and a header file that names the filer and counts the lines.
namespace kx::filings::pact
{

constexpr int kIowaFamily = 2;

// The distributor's PACT elements (family 2), with the distributor's own name and address as defaults.
struct IowaDistributor {
    QString distName, distAddress, distCity, distState, distZip, distContact, distPhone, distEmail;
    QString distCigLicense, distTobLicense, distFEIN, transmissionType;
    QString distLicense, licenseSuffix; // of the return chosen
};
IowaDistributor loadDistrib(db::Database& main, const Settings& settings, bool cigaretteReturn);

// The customer (sales) or vendor (purchases) of the current line.
struct IowaParty {
    QString partyName = QStringLiteral("N/A");
    QString partyAddress, partyCity;
    QString partyState = QStringLiteral("  ");
    QString partyZip, partyFEIN, partyLicense, partyPhone;
    QString custClassOfTrade;
    int custSalesTaxCode = 0;
};

// What one run holds from its start to its files: the lists it reads, the distributor, the current
// line's party and values, the lines written so far and the warnings to show at the end.
struct IowaRunState {
    // Kept while the window is open: entries are set, never cleared.
    std::array<int, 13> tobaccoTotalCategories{};
    std::array<int, 1000> tobaccoTotalPriceClasses{};
    std::array<QString, 256> otherTaxNames;
    std::vector<int> presetTaxCodes; // at most 12

    IowaDistributor dist;
    QDate endDate;
    QString returnType; // "CIG" or "TOB"
    QString confirmationNBR, reportPeriod, filingType;
    int detailCount = 0;

    IowaParty party;
    QString invoiceNumber;
    QDate invoiceDate;
    QString tobaccoCategory, itemDescription;
    double itemSticks = 0, itemOunces = 0, itemPrice = 0;

    // The customers, posted order headers and vendors of the run's lines, each read at once (on a
    // server a read for each would wait on the network every time); a look-up of what was not read is
    // still made. The first row of a key stands, as a look-up by it would find.
    std::map<int, db::Row> customersRead;
    std::unordered_map<int, std::vector<db::Row>> poHeadersRead;
    std::optional<std::unordered_map<int, db::Row>> vendorsRead;

    // The detail file of the run, written line by line as the lines come.
    std::shared_ptr<LineSpool> detailFile;
    QStringList headerLines;
    RunNotes warnings;
};

// The other-tobacco type descriptions by type number.
void loadOtherTaxNames(db::Database& main, IowaRunState& state);

// The dates ("mm/dd/yyyy") of period entry 1 to 16 in the year box's year; nullopt for entry 0. A
// month ends on the last of 31, 30, 29 that makes a date, else on the 28th.
std::optional<std::pair<QString, QString>> iowaPeriodDates(int entry, const QString& year);
// Both date boxes moved to the year typed; nullopt ("Invalid Year" is then told) when the start box's
// month and day make no date in it. The end box is composed as it comes (02/29 of a common year too).
std::optional<std::pair<QString, QString>> iowaYearDates(Interaction& ui, const QString& start,
                                                         const QString& end, const QString& year);
// The year box at opening: this year, or last year in January.
int iowaDefaultYear(const QDate& today);
// The file prefix at opening: the distributor's name up to its first blank, at most 12 characters.
QString iowaDefaultPrefix(const QString& distributorName);
// "All Tax Codes", then "03: ..." per TaxRates row; the first entry carries no code (-1).
common::CodeList iowaTaxCodeEntries(db::Database& main);

// Sets the Tobacco Total entries from the special-reporting code (its characters from the fourth on).
// A token that is no whole number, a value outside the tables or a code of fewer than three characters
// fails with a kx::Error naming it.
void readTobaccoTotals(const QString& code, IowaRunState& state);

// The field forms of the files.
QString iowaText(const QString& value, int width, RunNotes& cuts, const QString& where); // cut and noted
QString iowaTextCut(const QString& value, int width);
QString iowaQuantity(double value, int decimals);
QString iowaPrice(double value);
QString iowaDate(const QDate& date);

// The look-ups of a line into the state's party (warnings noted, never shown one by one).
void getCust(db::Database& main, IowaRunState& state, int customerNumber);
void getPO(db::Database& main, IowaRunState& state, int poNumber, const QDate& dateReceived);
void GetVendor(db::Database& main, IowaRunState& state, int vendorNumber);

// The confirmation number and period of the run, made `today`.
void createConfirmationNBR(IowaRunState& state, const QString& occurrence, const QDate& today);
void addDetailSales(IowaRunState& state);
void addDetailPurchases(IowaRunState& state);
void createHeaderFile(IowaRunState& state, bool original, const QString& revision);

// What "Create File" takes from the window.
struct IowaRequest {
    QString startText, endText;
    int returnEntry = 0; // 0 "Select A Return", 1 cigarettes, 2 tobacco
    bool original = true;
    QString occurrence = QStringLiteral("01");
    QString revision = QStringLiteral("1");
    QString prefix;
    QString folder;             // the folder list's folder, used when no output folder is set
    std::optional<int> taxCode; // the tax code chosen in the list; nullopt: all
    QDate today = QDate::currentDate();
};

struct IowaOutcome {
    RunEnd end = RunEnd::Stopped;
    QString detailFileName, headerFileName;
    int badBox = 0; // 1 or 2: the date box to put the focus in
};

// "Create File": the checks, the question, the selections, both files and the closing message. The
// warnings of the run are left in `state.warnings` for the window to list.
IowaOutcome createIowaFile(Session& session, IowaRunState& state, const IowaRequest& request,
                           const StatusText& status = {});

} // namespace kx::filings::pact
