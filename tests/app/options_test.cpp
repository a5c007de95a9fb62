#include "app/options.h"
#include "session/setting_aliases.h"
#include "app/startup.h"
#include "support/test_world.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

using app::MenuState;
using app::OptionContext;

const QDate kToday(2026, 5, 14);
const QString kDataFolder = QStringLiteral("/srv/shop/data/");

app::SettingMember memberOf(const QString& name)
{
    if (name == QLatin1String("useNetCost")) return &Settings::useNetCost;
    for (const auto& e : app::optionCatalogue())
        if (name == QLatin1String(e.setting)) return e.member;
    ADD_FAILURE() << "no setting " << name.toStdString();
    return {};
}

// A setting's value as text, so cases of every type fit one table.
QString show(const Settings& s, const QString& name)
{
    return std::visit(
        [&](auto m) -> QString {
            if constexpr (std::is_same_v<decltype(m), std::monostate>) {
                return QStringLiteral("?");
            } else {
                const auto& v = s.*m;
                using T = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    return v ? QStringLiteral("true") : QStringLiteral("false");
                else if constexpr (std::is_same_v<T, QString>)
                    return v;
                else if constexpr (std::is_same_v<T, QDate>)
                    return v.toString(QStringLiteral("yyyy-MM-dd"));
                else if constexpr (std::is_same_v<T, Currency>)
                    return v.toString(4);
                else
                    return QString::number(v);
            }
        },
        memberOf(name));
}

struct Loaded {
    Settings s;
    MenuState menu;
};

// Start values as start-up gives them, then the rows in the order given.
Loaded load(std::initializer_list<std::pair<int, QVariant>> rows, void (*before)(Settings&) = nullptr)
{
    Loaded r;
    r.s.dataFolder = kDataFolder;
    app::assignOptionDefaults(r.s, kToday);
    if (before) before(r.s);
    OptionContext c{r.s, r.menu, kToday};
    for (const auto& [id, value] : rows)
        app::applyOptionRow(id, value, c);
    return r;
}

const QVariant kNull;
QVariant t(const char* text)
{
    return QString::fromLatin1(text);
}

struct Case {
    std::initializer_list<std::pair<int, QVariant>> rows;
    std::initializer_list<std::pair<const char*, const char*>> expect;
    void (*before)(Settings&) = nullptr;
};

std::string describe(const Case& c)
{
    std::string d;
    for (const auto& [id, v] : c.rows)
        d += std::to_string(id) + "=" +
             (v.isNull() ? std::string("<null>") : "'" + v.toString().toStdString() + "'") + " ";
    return d;
}

void check(const Case& c)
{
    const Loaded r = load(c.rows, c.before);
    for (const auto& [name, value] : c.expect)
        EXPECT_EQ(show(r.s, QString::fromLatin1(name)).toStdString(), value) << describe(c) << name;
}

TEST(OptionRows, ValueForms)
{
    const Case cases[] = {
        // Y: exactly Y in any case; anything else leaves the setting
        {{{200, t("Y")}}, {{"twoCostOption", "true"}}},
        {{{200, t("y")}}, {{"twoCostOption", "true"}}},
        {{{200, t("Yes")}}, {{"twoCostOption", "false"}}},
        {{{200, t(" Y")}}, {{"twoCostOption", "false"}}},
        {{{200, t("Y ")}}, {{"twoCostOption", "false"}}},
        {{{200, t("")}}, {{"twoCostOption", "false"}}},
        {{{200, kNull}}, {{"twoCostOption", "false"}}},
        {{{200, t("Y")}, {200, t("N")}}, {{"twoCostOption", "true"}}}, // one way only
        // N
        {{{1, t("N")}}, {{"pmTrackingTables", "false"}}},
        {{{1, t("n")}}, {{"pmTrackingTables", "false"}}},
        {{{1, t("No")}}, {{"pmTrackingTables", "true"}}},
        {{{1, t(" N")}}, {{"pmTrackingTables", "true"}}},
        {{{1, kNull}}, {{"pmTrackingTables", "true"}}},
        // num: half to even, non-numeric keeps the value, Long takes what Integer cannot
        {{{214, t("2.5")}}, {{"priceListRetailMode", "2"}}},
        {{{214, t("3.5")}}, {{"priceListRetailMode", "4"}}},
        {{{214, t("40000")}}, {{"priceListRetailMode", "40000"}}},
        {{{214, t(" -7 ")}}, {{"priceListRetailMode", "-7"}}},
        {{{214, t("1,234")}}, {{"priceListRetailMode", "1234"}}},
        {{{4, t("1,005")}}, {{"templateCustomer", "1005"}}},
        {{{215, t("abc")}}, {{"lastOfficeCopyInvoice", "999999"}}},
        {{{215, t("")}}, {{"lastOfficeCopyInvoice", "999999"}}},
        {{{215, kNull}}, {{"lastOfficeCopyInvoice", "999999"}}},
        {{{213, t("2")}}, {{"otpTaxModel", "2"}}},
        {{{218, t("x")}}, {{"lookupMode", "2"}}},
        {{{5034, t("0.005")}}, {{"roundingAddend", "0.005"}}},
        {{{5083, t("2.5")}}, {{"defaultDeliveryAmount", "2.5000"}}},
        {{{5083, t("abc")}}, {{"defaultDeliveryAmount", "0.0000"}}},
        // num0: not numeric sets 0
        {{{4, t("12")}}, {{"templateCustomer", "12"}}},
        {{{4, t("12")}, {4, t("abc")}}, {{"templateCustomer", "0"}}},
        {{{4009, t("7")}, {4009, kNull}}, {{"skipVendorItemLookup", "0"}}},
        // text and trim
        {{{3, t(" 1. 22. ")}}, {{"tobFileProgram", " 1. 22. "}}},
        {{{3, t("")}}, {{"tobFileProgram", ""}}},
        {{{221, t("  NNY  ")}}, {{"priceCalcRowFlags", "NNY"}}},
        {{}, {{"priceCalcRowFlags", "YYYYYYYYYYYYYYYYYYYYYYYY"}}},
        // folder: blank or null is empty, also over the data folder; the value is not trimmed
        {{{0, t("   ")}}, {{"manufacturerFilePath", ""}}},
        {{{0, kNull}}, {{"manufacturerFilePath", ""}}},
        {{{0, t("C:\\Data")}}, {{"manufacturerFilePath", "C:/Data/"}}},
        {{{0, t("C:\\Data\\")}}, {{"manufacturerFilePath", "C:/Data/"}}},
        {{{0, t(" C:\\Data ")}}, {{"manufacturerFilePath", " C:/Data /"}}},
        {{{0, t("/srv/mfg")}}, {{"manufacturerFilePath", "/srv/mfg/"}}},
        {{}, {{"specialReportPath", "/srv/shop/data/"}, {"poImportPath", "/srv/shop/data/"}}},
        {{{101, t("")}}, {{"specialReportPath", ""}}},
        {{{6005, t("  ")}}, {{"paymentJournalPath", ""}}},
        {{{5065, t("C:\\PO")}}, {{"orderPoPath", "C:/PO/"}}},
        // report and report-if-set
        {{{228, t("")}}, {{"tradeShowOrderForm", ".rpt"}}},
        {{{228, kNull}}, {{"tradeShowOrderForm", ".rpt"}}},
        {{{228, t("Show")}}, {{"tradeShowOrderForm", "Show.rpt"}}},
        {{{4010, t("Custom")}}, {{"poReportName", "Custom.rpt"}}},
        {{{5077, t("   ")}}, {{"sectionPicklistReport", ""}}},
        {{{5077, kNull}}, {{"sectionPicklistReport", ""}}},
        {{{5077, t("sect")}}, {{"sectionPicklistReport", "sect.rpt"}}},
        {{{5125, t("ord_sum2")}}, {{"orderSummaryReport", "ord_sum2.rpt"}}},
        {{{7001, t("  ")}}, {{"invoiceRegisterReport", ""}}},
        // date
        {{}, {{"lastWeeklyUpdate", "2026-04-14"}}},
        {{{207, t("no date")}}, {{"lastWeeklyUpdate", "2026-04-14"}}},
        {{{207, t("03/15/2026")}}, {{"lastWeeklyUpdate", "2026-03-15"}}},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(OptionRows, RowsWithRulesOfTheirOwn)
{
    const Case cases[] = {
        {{{9, t("Y")}},
         {{"useAvgCost", "true"}, {"useNetCost", "false"}, {"poPostPrompt", "true"}},
         [](Settings& s) { s.useNetCost = true; }},
        {{{9, t("N")}}, {{"useAvgCost", "false"}, {"poPostPrompt", "false"}}},
        {{{220, t("Y")}, {220, t("N")}}, {{"expandedPriceCalc", "false"}}},
        // Layout 23's texts are kept as stored; a row without a value holds none.
        {{{5155, t(" WWW.VELMORA.COM")}, {5156, kNull}},
         {{"invoiceWebAddress", " WWW.VELMORA.COM"}, {"invoicePhoneText", ""}}},
        {{{220, t("y")}}, {{"expandedPriceCalc", "true"}}},
        {{{223, t("1x34")}},
         {{"markupFlags", "1x34"},
          {"markupFromNetCost", "1"},
          {"markupNotGp", "0"},
          {"markupCategory1", "3"},
          {"markupPerCustomer", "4"}}},
        {{{223, t("12")}}, {{"markupFlags", ""}, {"markupFromNetCost", "0"}, {"markupPerCustomer", "0"}}},
        {{{223, t(" 1034 ")}}, {{"markupFlags", "1034"}, {"markupFromNetCost", "1"}, {"markupNotGp", "0"}}},
        {{{4005, t("N")}, {4007, t("Y")}},
         {{"twoLocationInventory", "true"}, {"checkAvailableQuantity", "true"}}},
        {{{4008, t("Y")}}, {{"poImportPath", ""}}},
        {{{4008, t("y")}}, {{"poImportPath", ""}}},
        {{{4008, t("D:\\PO")}}, {{"poImportPath", "D:/PO/"}}},
        {{{4002, t("N")}}, {{"vendorFtpSettings", "true"}}},
        {{{4025, t("y")}}, {{"receiptsAutoCorrect", "true"}}},
        {{{4025, t("Y")}, {4025, t("")}}, {{"receiptsAutoCorrect", "false"}}},
        {{{5003, t("abc")}}, {{"maxLineQuantity", "999999"}}},
        {{{5003, kNull}}, {{"maxLineQuantity", "999999"}}},
        {{{5003, t("50")}}, {{"maxLineQuantity", "50"}}},
        {{}, {{"maxLineQuantity", "0"}}},
        {{{5005, t("150")}}, {{"retailLabelMode", "150"}, {"retailLabelFactor", "1.5"}}},
        {{{5005, t("150.5")}}, {{"retailLabelMode", "150"}, {"retailLabelFactor", "1.5"}}},
        {{{5005, t("abc")}}, {{"retailLabelMode", "0"}, {"retailLabelFactor", "0"}}},
        {{{5006, t("")}}, {{"customerRetailRounding", "1"}}},
        {{{5006, kNull}}, {{"customerRetailRounding", "1"}}},
        {{{5007, t("telxon")}},
         {{"remoteFileTelxon", "true"}},
         [](Settings& s) { s.signedOnUserNumber = 12; }},
        {{{5007, t("TELXON")}},
         {{"remoteFileTelxon", "true"}},
         [](Settings& s) { s.signedOnUserNumber = 899; }},
        {{{5007, t("TELXON")}},
         {{"remoteFileTelxon", "false"}},
         [](Settings& s) { s.signedOnUserNumber = 900; }},
        {{{5008, t("Y")}},
         {{"altItemNumbers", "true"}, {"alphaLookupOld", "false"}},
         [](Settings& s) { s.alphaLookupOld = true; }},
        {{{5016, t("abc")}},
         {{"printBalanceOnInvoice", "true"}, {"invoiceBalanceMode", "1"}},
         [](Settings& s) { s.printBalanceOnInvoice = true; }},
        {{{5016, t("3")}}, {{"printBalanceOnInvoice", "true"}, {"invoiceBalanceMode", "3"}}},
        {{{5018, t("05/13/2026")}}, {{"sharedInvoiceDate", "true"}, {"defaultInvoiceDate", "2026-05-14"}}},
        {{{5018, t("05/15/2026")}}, {{"sharedInvoiceDate", "true"}, {"defaultInvoiceDate", "2026-05-15"}}},
        {{{5018, t("soon")}}, {{"sharedInvoiceDate", "false"}, {"defaultInvoiceDate", "2026-05-14"}}},
        {{{5023, t("p")}}, {{"confirmPrintInvoice", "false"}, {"confirmPrintPicklisted", "true"}}},
        {{{5023, t("Y")}}, {{"confirmPrintInvoice", "true"}, {"confirmPrintPicklisted", "false"}}},
        {{{5026, t("07Y")}}, {{"customerRetailRoundingOn", "true"}, {"customerRetailRoundingCode", "7"}}},
        {{{5026, t("7Y")}}, {{"customerRetailRoundingOn", "false"}, {"customerRetailRoundingCode", "-1"}}},
        {{{5026, t("07N")}}, {{"customerRetailRoundingOn", "false"}, {"customerRetailRoundingCode", "-1"}}},
        {{{5026, t("ABY")}}, {{"customerRetailRoundingOn", "false"}}},
        {{{5026, t("07YY")}}, {{"customerRetailRoundingOn", "false"}}},
        {{{5035, t("123456 terms=net30")}},
         {{"autoAddItemNumber", "123456"}, {"autoAddItemCondition", "TERMS=NET30"}}},
        {{{5035, t("12345 TERMS=X")}}, {{"autoAddItemNumber", "12345"}, {"autoAddItemCondition", "ERMS=X"}}},
        {{{5035, t("1234567")}}, {{"autoAddItemNumber", "123456"}, {"autoAddItemCondition", ""}}},
        {{{5035, t("abcdef")}}, {{"autoAddItemNumber", "0"}, {"autoAddItemCondition", ""}}},
        {{{5041, t("Y")}}, {{"categoryOnePricing", "true"}, {"showLinePrice", "false"}}},
        {{{5041, t("yy")}}, {{"categoryOnePricing", "true"}, {"showLinePrice", "true"}}},
        {{{5041, t("NY")}}, {{"categoryOnePricing", "false"}, {"showLinePrice", "true"}}},
        {{{5068, t("1.9")}}, {{"salesTaxLicenseCheck", "1"}}},
        {{{5069, t("-0.5")}}, {{"cigLicenseCheck", "-1"}}},
        {{{5070, t("abc")}}, {{"otherLicenseCheck", "0"}}},
        {{{5087, t("y")}}, {{"numericEntryIsItem", "1"}}},
        {{{5087, t("2.7")}}, {{"numericEntryIsItem", "2"}}},
        {{{5087, t("-0.5")}}, {{"numericEntryIsItem", "-1"}}},
        {{{5087, t(" Y")}}, {{"numericEntryIsItem", "0"}}},
        {{{5101, t("stax.3.7.")}}, {{"categorySalesTaxEnabled", "true"}, {"categorySalesTaxList", "3.7."}}},
        {{{5101, t("STAX3.7.")}}, {{"categorySalesTaxEnabled", "false"}, {"categorySalesTaxList", ""}}},
        {{{5101, kNull}}, {{"categorySalesTaxEnabled", "false"}}},
        {{{5105, t("t")}}, {{"x12UsageIndicator", "T"}}},
        {{{5105, t("X")}}, {{"x12UsageIndicator", "P"}}},
        {{{5107, t("Y")}}, {{"upcAliasLookup", "true"}, {"caseUpcScan", "true"}, {"packUpcScan", "true"}}},
        {{{5113, t("012GROUND")}}, {{"upsReferenceClass", "12"}, {"upsReferenceText", "GROUND"}}},
        {{{5113, t("12")}}, {{"upsReferenceClass", "12"}, {"upsReferenceText", ""}}},
        {{{5113, t("AB1XYZ")}}, {{"upsReferenceClass", "0"}, {"upsReferenceText", ""}}},
        {{{5113, t("123abcdefghijklmnopqrstuvwxyz0123456789")}},
         {{"upsReferenceClass", "123"}, {"upsReferenceText", "abcdefghijklmnopqrstuvwxyz0123"}}},
        {{{5117, t("Y")}}, {{"printBalanceOnInvoice", "true"}, {"promptBalanceOnInvoice", "true"}}},
        {{{5120, t("5")}}, {{"otherChargeTaxCode", "5"}, {"otherChargeLines", "true"}}},
        {{{5039, t("Y")}, {5120, t("")}}, {{"otherChargeTaxCode", "0"}, {"otherChargeLines", "true"}}},
        {{{5120, t("0")}, {5123, t(" 100,5,1: ")}}, {{"serviceChargeSchedule", ""}}},
        {{{5123, t(" 100,5,1: ")}, {5120, t("0")}}, {{"serviceChargeSchedule", "100,5,1:"}}},
        {{{5134, t("   ")}}, {{"ePickSettings", "0"}}},
        {{{5134, t(" 1A ")}}, {{"ePickSettings", "1A"}}},
        {{{5147, t("1010")}}, {{"posMediaFlags", "11111"}}},
        {{{5147, t("101010")}}, {{"posMediaFlags", "11111"}}},
        {{{5147, t(" 10101 ")}}, {{"posMediaFlags", "10101"}}},
        {{{5148, t("Y")}}, {{"creditCheckOnTender", "false"}}},
        {{{5071, t("2")}, {5148, t("y")}}, {{"creditCheckOnTender", "true"}}},
        {{{5152, t("2400")}}, {{"descColumnWidth", "2400"}}},
        {{{5152, t("6000")}}, {{"descColumnWidth", "6000"}}},
        {{{5152, t("2399")}}, {{"descColumnWidth", "0"}}},
        {{{5152, t("6001")}}, {{"descColumnWidth", "0"}}},
        {{{5152, t("-3000")}}, {{"descColumnWidth", "0"}}},
        {{{7005, t("   ")}}, {{"otherTaxTrackingSuffix", "   "}}},
        {{{7005, kNull}}, {{"otherTaxTrackingSuffix", ""}}},
        {{{7012, t("")}}, {{"commissionReport", ".rpt"}}},
        {{{7012, kNull}}, {{"commissionReport", ".rpt"}}},
        {{{7012, t(" comm ")}}, {{"commissionReport", "comm.rpt"}}},
        {{{8004, t("y")}}, {{"poPriceFromInvoiceCost", "false"}}},
        {{{8004, t("N")}}, {{"poPriceFromInvoiceCost", "true"}}},
        {{{9999, t(" 14.9 ")}}, {{"dbVersionMajor", "14"}, {"dbVersionMinor", "9"}}},
        {{{9999, t("9.10")}}, {{"dbVersionMajor", "9"}, {"dbVersionMinor", "10"}}},
        {{{9999, t("14.9.2")}}, {{"dbVersionMajor", "14"}, {"dbVersionMinor", "9"}}},
        // Flag-file settings: a row can only add to what the file set.
        {{{210, t("N")}}, {{"unitCount", "true"}}, [](Settings& s) { s.unitCount = true; }},
        {{{5088, t("N")}}, {{"pickPreview", "true"}}, [](Settings& s) { s.pickPreview = true; }},
        {{{5049, t("N")}}, {{"packUpcScan", "true"}}, [](Settings& s) { s.packUpcScan = true; }},
        {{{4020, t("N")}}, {{"poVendorWarning", "true"}}, [](Settings& s) { s.poVendorWarning = true; }},
        // Unknown and reserved ids change nothing.
        {{{1500, t("Y")}, {5004, t("Y")}, {8005, t("Y")}}, {{"twoCostOption", "false"}}},
    };
    for (const Case& c : cases)
        check(c);
}

// The house-charge password is an installation code kept hashed: the clear text of row 5100 is not read.
TEST(OptionRows, TheHouseChargePasswordRowIsNotRead)
{
    EXPECT_TRUE(load({{5100, t("  ABCDEFGHIJKLMN  ")}}).s.houseChargePassword.isEmpty());
}

TEST(OptionRows, MenuEntriesAndTheSoundWindow)
{
    const struct {
        int id;
        const char* value;
        const char* entry;
        bool enabled;
    } cases[] = {
        {5, "Y", "mnuSoundCheck", true},
        {5, "N", "mnuSoundCheck", false},
        {202, "y", "mnuStamped", true},
        {202, "Yes", "mnuStamped", false},
        {100, "", "mnuSpec", true},
        {113, "Y", "mnuSpec", true},
        {113, "N", "mnuSpec", false},
        {8002, "y", "mnuItemHistPurge", true},
        {8002, "N", "mnuItemHistPurge", false},
    };
    for (const auto& c : cases) {
        const Loaded r = load({{c.id, t(c.value)}});
        EXPECT_EQ(r.menu.isEnabled(QString::fromLatin1(c.entry), false), c.enabled) << c.id << " " << c.value;
    }
    EXPECT_EQ(load({{5, t("Y")}}).menu.hiddenWindows, QStringList{QStringLiteral("soundPlay")});
    EXPECT_TRUE(load({{5, t("N")}}).menu.hiddenWindows.isEmpty());
}

// A value its row cannot use is refused as a whole: nothing of the row is stored.
TEST(OptionRows, UnusableValuesLeaveTheRowsSettings)
{
    const Case cases[] = {
        {{{213, t("40000")}}, {{"otpTaxModel", "0"}}},
        {{{218, t("40000")}}, {{"lookupMode", "2"}}},
        {{{3, kNull}}, {{"tobFileProgram", ""}}},
        {{{221, kNull}}, {{"priceCalcRowFlags", "YYYYYYYYYYYYYYYYYYYYYYYY"}}},
        {{{223, kNull}}, {{"markupFlags", ""}}},
        {{{5001, kNull}}, {{"changeLineFocusText", ""}}},
        {{{5068, t("40000")}}, {{"salesTaxLicenseCheck", "0"}}},
        {{{5016, t("40000")}}, {{"printBalanceOnInvoice", "false"}, {"invoiceBalanceMode", "1"}}},
        {{{5113, t("9E9xyz")}}, {{"upsReferenceClass", "0"}, {"upsReferenceText", ""}}},
        {{{5120, t("1e6")}}, {{"otherChargeTaxCode", "0"}, {"otherChargeLines", "false"}}},
        {{{5123, kNull}}, {{"serviceChargeSchedule", ""}}},
        {{{5083, t("1e20")}}, {{"defaultDeliveryAmount", "0.0000"}}},
        {{{9999, t("14")}}, {{"dbVersionMajor", "0"}, {"dbVersionMinor", "0"}}},
        {{{9999, t("14.x")}}, {{"dbVersionMajor", "0"}, {"dbVersionMinor", "0"}}},
        {{{9999, kNull}}, {{"dbVersionMajor", "0"}, {"dbVersionMinor", "0"}}},
        {{{2, t("-2")}}, {{"manufacturerProgramIndex", "0"}}},
        // Numbers no double holds are unusable too, not numbers to take or words to pass over.
        {{{214, t("1e400")}}, {{"priceListRetailMode", "0"}}},
        {{{4, t("12")}, {4, t("NaN")}}, {{"templateCustomer", "12"}}},
        {{{5034, t("-1E999")}}, {{"roundingAddend", "0"}}},
        {{{5003, t("nan")}}, {{"maxLineQuantity", "0"}}},
        {{{5087, t(" Inf ")}}, {{"numericEntryIsItem", "0"}}},
        {{{5083, QVariant(std::nan(""))}}, {{"defaultDeliveryAmount", "0.0000"}}},
    };
    for (const Case& c : cases) {
        Loaded r;
        r.s.dataFolder = kDataFolder;
        app::assignOptionDefaults(r.s, kToday);
        OptionContext ctx{r.s, r.menu, kToday};
        int refused = 0;
        for (const auto& [id, value] : c.rows) {
            try {
                app::applyOptionRow(id, value, ctx);
            } catch (const Error&) {
                ++refused;
            }
        }
        EXPECT_EQ(refused, 1) << describe(c);
        for (const auto& [name, value] : c.expect)
            EXPECT_EQ(show(r.s, QString::fromLatin1(name)).toStdString(), value) << describe(c) << name;
    }
    // Where a row may take an unusual value, it does: 2 with -1 leaves no program selected.
    check({{{2, t("-1")}}, {{"manufacturerProgramIndex", "-1"}}});
}

// Every setting's start value, as the catalogue gives it, when no option row is there.
TEST(OptionRows, WithoutRowsEverySettingHasItsStartValue)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Options_Other"));
    Settings s;
    s.dataFolder = kDataFolder;
    // The flag files decided these before; the start values must not undo it.
    s.unitCount = s.customerPasswordLookup = s.poVendorWarning = s.alphaLookupOld = s.printBalanceOnInvoice =
        s.packUpcScan = s.caseUpcScan = s.pricingPlus = s.pickPreview = s.licenseExpiryBypass =
            s.showCustomerInfoOnNewOrder = true;
    MenuState menu;
    app::assignOptionDefaults(s, kToday);
    EXPECT_TRUE(app::loadOptionRows(w.main(), s, menu, kToday).empty());
    EXPECT_TRUE(menu.enabled.isEmpty());

    const QHash<QString, QString> started{
        {"pmTrackingTables", "true"},
        {"specialReportPath", kDataFolder},
        {"confirmRemoteOrders", "true"},
        {"lastWeeklyUpdate", "2026-04-14"},
        {"lastOfficeCopyInvoice", "999999"},
        {"lookupMode", "2"},
        {"priceCalcRowFlags", "YYYYYYYYYYYYYYYYYYYYYYYY"},
        {"longTextFields", "true"},
        {"vendorFtpSettings", "true"},
        {"poImportPath", kDataFolder},
        {"inventoryPendingReports", "true"},
        {"poGridCol2Visible", "true"},
        {"poReceiptsConfirmLog", "true"},
        {"poConfirmZeroReceived", "true"},
        {"poConfirmAutoScan", "true"},
        {"invoiceBalanceMode", "1"},
        {"defaultInvoiceDate", "2026-05-14"},
        {"customerRetailRoundingCode", "-1"},
        {"quickSelectDays", "30"},
        {"orderPoPath", kDataFolder},
        {"routeByWeekday", "true"},
        {"askBeforeAddingUnknownItem", "true"},
        {"numbersFromCounterFiles", "true"},
        {"prebooksEnabled", "true"},
        {"prebookDays", "365"},
        {"x12UsageIndicator", "P"},
        {"allowDeleteInvoiced", "true"},
        {"askChangeInvoiced", "true"},
        {"ePickSettings", "0"},
        {"ePickLogReturns", "true"},
        {"confirmAllByDefault", "true"},
        {"confirmAutoScan", "true"},
        {"invoiceRegisterPath", kDataFolder},
        {"posMediaFlags", "11111"},
        {"newOrderListOption", "2"},
        {"ordersExportPath", kDataFolder},
        {"paymentJournalPath", kDataFolder},
        {"commissionFlags", "00"},
        {"poPriceFromInvoiceCost", "true"},
        {"unitCount", "true"},
        {"customerPasswordLookup", "true"},
        {"poVendorWarning", "true"},
        {"alphaLookupOld", "true"},
        {"printBalanceOnInvoice", "true"},
        {"packUpcScan", "true"},
        {"caseUpcScan", "true"},
        {"pricingPlus", "true"},
        {"pickPreview", "true"},
        {"licenseExpiryBypass", "true"},
        {"showCustomerInfoOnNewOrder", "true"},
    };
    QSet<QString> seen;
    for (const auto& e : app::optionCatalogue()) {
        const QString name = QString::fromLatin1(e.setting);
        if (name.isEmpty()) continue;
        seen.insert(name);
        const QString zero = std::holds_alternative<bool Settings::*>(e.member)      ? QStringLiteral("false")
                             : std::holds_alternative<QString Settings::*>(e.member) ? QString()
                             : std::holds_alternative<QDate Settings::*>(e.member)   ? QString()
                             : std::holds_alternative<Currency Settings::*>(e.member)
                                 ? QStringLiteral("0.0000")
                                 : QStringLiteral("0");
        EXPECT_EQ(show(s, name).toStdString(), started.value(name, zero).toStdString())
            << e.id << " " << e.setting;
    }
    for (auto it = started.begin(); it != started.end(); ++it)
        EXPECT_TRUE(seen.contains(it.key())) << it.key().toStdString();
}

TEST(OptionRows, CatalogueIsConsistent)
{
    const auto& all = app::optionCatalogue();
    QSet<int> ids;
    for (const auto& e : all)
        ids.insert(e.id);
    EXPECT_EQ(ids.size(), 263); // every option row of the catalogue; 5100 (a password in clear) is not read
    QSet<QString> names;
    int previous = -1;
    for (const auto& e : all) {
        EXPECT_GE(e.id, previous);
        previous = e.id;
        const QString name = QString::fromLatin1(e.setting);
        // Each setting gets its start value from exactly one entry.
        if (!name.isEmpty()) {
            EXPECT_FALSE(names.contains(name)) << e.setting;
        }
        names.insert(name);
        if (e.form == app::ValueForm::Rule) {
            EXPECT_NE(e.rule, nullptr) << e.id;
        }
        if (e.form == app::ValueForm::ByRow) {
            EXPECT_EQ(e.rule, nullptr) << e.id;
        }
    }
    // The alias table points at catalogue settings of the option it names.
    for (const auto& a : app::settingAliases) {
        bool found = false;
        for (const auto& e : all)
            if (e.id == a.option && QLatin1String(e.setting) == QLatin1String(a.catalogueName)) found = true;
        EXPECT_TRUE(found) << a.otherName;
    }
}

// ---------------------------------------------------------------- through start-up

void setOption(test::TestWorld& w, int id, const QVariant& value)
{
    auto& db = w.main();
    db.execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = :id"),
               {{QStringLiteral(":id"), id}});
    db.insert(QStringLiteral("Options_Other"),
              {{QStringLiteral("ID_Number"), id}, {QStringLiteral("Option_Value"), value}});
}

std::vector<test::ScriptedInteraction::Shown> optionBoxes(const test::TestWorld& w)
{
    std::vector<test::ScriptedInteraction::Shown> boxes;
    for (const auto& m : w.ui.messages())
        if (m.title == app::optionProblemsTitle()) boxes.push_back(m);
    return boxes;
}

TEST(OptionStartup, EmptyOptionTableKeepsStartValuesAndEntriesDisabled)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Options_Other"));
    MenuState menu;
    EXPECT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    EXPECT_TRUE(optionBoxes(w).empty());
    const Settings& s = w.session->settings;
    for (const char* entry : {"mnuSpec", "mnuStamped", "mnuSoundCheck", "mnuItemHistPurge"})
        EXPECT_FALSE(menu.isEnabled(QString::fromLatin1(entry))) << entry;
    EXPECT_EQ(s.dbVersionMajor, 0);
    EXPECT_EQ(s.dbVersionMinor, 0);
    EXPECT_EQ(s.specialReportPath, w.dataFolder());
    EXPECT_EQ(s.ordersExportPath, w.dataFolder());
    EXPECT_EQ(s.lookupMode, 2);
    EXPECT_EQ(s.lastWeeklyUpdate, QDate::currentDate().addDays(-30));
    EXPECT_EQ(s.ePickSettings, QStringLiteral("0"));
    EXPECT_TRUE(s.poPriceFromInvoiceCost);
}

TEST(OptionStartup, RowsFlagFilesAndMenuEntriesAtStartUp)
{
    test::TestWorld w;
    w.touch(QStringLiteral("UNIT_COUNT.inf"));
    w.touch(QStringLiteral("alphalookup_old.inf"));
    setOption(w, 210, QStringLiteral("N"));
    setOption(w, 5008, QStringLiteral("Y"));
    setOption(w, 202, QStringLiteral("Y"));
    setOption(w, 100, QStringLiteral(""));
    setOption(w, 101, QStringLiteral(" "));
    setOption(w, 4008, QStringLiteral("/srv/po"));
    setOption(w, 1001, QStringLiteral("anything")); // remote options belong to the options window
    MenuState menu;
    EXPECT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    EXPECT_TRUE(optionBoxes(w).empty());
    const Settings& s = w.session->settings;
    EXPECT_TRUE(s.unitCount);
    EXPECT_TRUE(s.altItemNumbers);
    EXPECT_FALSE(s.alphaLookupOld);
    EXPECT_TRUE(s.stampedInventoryEnabled);
    EXPECT_TRUE(menu.isEnabled(QStringLiteral("mnuStamped")));
    EXPECT_TRUE(menu.isEnabled(QStringLiteral("mnuSpec")));
    EXPECT_FALSE(menu.isEnabled(QStringLiteral("mnuSoundCheck")));
    EXPECT_EQ(s.specialReportPath, QString());
    EXPECT_EQ(s.poImportPath, QStringLiteral("/srv/po/"));
    EXPECT_EQ(s.orderPoPath, w.dataFolder());
    // The fresh database carries its version row.
    EXPECT_EQ(s.dbVersionMajor, 14);
    EXPECT_EQ(s.dbVersionMinor, 9);
}

TEST(OptionStartup, RowsReadingOtherRowsComeOutTheSameWhateverTheirStoredOrder)
{
    test::TestWorld w;
    // Stored with the dependent rows first; they are still read after the rows they depend on.
    setOption(w, 5148, QStringLiteral("Y"));
    setOption(w, 5123, QStringLiteral("100,5,1:"));
    setOption(w, 5120, QStringLiteral("3"));
    setOption(w, 5071, QStringLiteral("1"));
    MenuState menu;
    EXPECT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    const Settings& s = w.session->settings;
    EXPECT_TRUE(s.creditCheckOnTender);
    EXPECT_TRUE(s.otherChargeLines);
    EXPECT_EQ(s.serviceChargeSchedule, QString());
}

TEST(OptionStartup, BadValuesKeepTheirDefaultsAndAreReportedOnceAfterStartUp)
{
    test::TestWorld w;
    setOption(w, 213, QStringLiteral("40000"));
    setOption(w, 5001, QVariant());
    setOption(w, 5002, QStringLiteral("Y")); // rows after a bad one are still read
    MenuState menu;
    EXPECT_TRUE(app::Startup(*w.session, menu, w.root()).run());
    EXPECT_FALSE(menu.commandButtonsDisabled);
    const Settings& s = w.session->settings;
    EXPECT_EQ(s.otpTaxModel, 0);
    EXPECT_EQ(s.changeLineFocusText, QString());
    EXPECT_TRUE(s.postAllDeliveryCodes);
    EXPECT_EQ(s.dbVersionMajor, 14);
    const auto boxes = optionBoxes(w);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0].text,
        QStringLiteral("These options hold values that cannot be used. Their settings keep their defaults "
                       "until the values are corrected:\r\n"
                       "\r\nOption 213: \"40000\" (Overflow)"
                       "\r\nOption 5001: (no value) (Invalid use of Null)"));
    EXPECT_EQ(boxes[0].buttons, Buttons::Ok);
    EXPECT_EQ(boxes[0].icon, Icon::Exclamation);
    // The box comes last, once the load is over.
    EXPECT_EQ(w.ui.messages().back().title, app::optionProblemsTitle());
    EXPECT_EQ(s.startupErrorNumber.toInt(), 0);
}

TEST(OptionStartup, AMissingOptionTableStillEndsStartUp)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DROP TABLE Options_Other"));
    MenuState menu;
    EXPECT_FALSE(app::Startup(*w.session, menu, w.root()).run());
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_TRUE(w.ui.messages()[0].text.startsWith(QStringLiteral("An unexpected file error has occurred.")));
    EXPECT_TRUE(optionBoxes(w).empty());
}

} // namespace
} // namespace kx
