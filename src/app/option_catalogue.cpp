/*
 * Builds the table that ties numbered option rows to Settings members, and applies a row's value
 * to its member. Small builders each make one OptionEntry from an id, a member, a value form, a
 * start value and sometimes a rule; buildCatalogue lists and sorts them, and optionCatalogue keeps
 * the one result. applyValueForm handles the plain forms, while Rule rows carry a lambda that
 * writes Settings or MenuState through the OptionContext. Some rules read or change settings that
 * belong to other rows, so the id order of the table matters.
 */
#include "app/option_catalogue.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace kx::app
{

namespace
{

constexpr int kInvalidPropertyValue = 380; // the program list refuses an index below -1

QString textOf(const QVariant& v) { return value::requireText(v); }

// Null reads as "" wherever a rule only compares the text.
QString upper(const QVariant& v)
{
    // Case is levelled but blanks are not trimmed: "y" matches a test for "Y", while "Y " does
    // not.
    return v.toString().toUpper();
}

// Option values are read with the platform's own numeric test, thousands separators included
// ("1,234"). A value that spells a number no double holds (1E400, NaN) is unusable: 6 or 13.
std::optional<double> number(const QVariant& v)
{
    return value::toPlatformNumber(v);
}

// Option values hold Windows paths as often as not; folder settings use "/" throughout.
QString folderOf(const QVariant& v)
{
    QString text = v.toString();
    // Blank text is settled before withSlash is called, so an unset folder stays an empty string.
    // The trim serves this test only; a path with blanks around it keeps them.
    if (text.trimmed().isEmpty()) return {};
    // Backslashes go first, so that withSlash sees one kind of separator: "C:\Data\In" reaches it
    // as "C:/Data/In".
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return files::withSlash(text);
}

// The whole part rounded down (1.9 gives 1, -0.5 gives -1), overflow checked.
std::int16_t flooredInteger(double d)
{
    return value::toInteger(std::floor(d));
}

// The member types a numeric row may write. numRow accepts no others, and applyValueForm skips
// members of other types. A type added here needs its own branch in numberAs as well.
template <typename T>
constexpr bool isNumber = std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t> ||
                          std::is_same_v<T, double> || std::is_same_v<T, Currency>;

// Converts to the type of the member that will hold the value. The last branch takes whatever type
// is left, which is right only while Currency is the one type of isNumber without a branch of its
// own.
template <typename T> T numberAs(double d)
{
    if constexpr (std::is_same_v<T, std::int16_t>)
        return value::toInteger(d);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return value::toLong(d);
    else if constexpr (std::is_same_v<T, double>)
        return d;
    else
        return value::toCurrency(d);
}

// T must be exactly the member's type. A bool handed to an entry whose member is a QString writes
// nothing and raises no error, so it is the builders below that keep form and member type matched.
template <typename T> void store(const OptionEntry& e, Settings& s, const T& value)
{
    // get_if gives a pointer to the stored member pointer, hence two stars: one reaches the member
    // pointer, the other applies it to s.
    if (const auto m = std::get_if<T Settings::*>(&e.member)) s.** m = value;
}

// ---------------------------------------------------------------- builders of catalogue entries

#define KX_SETTING(name) #name, &Settings::name

// Only "Y" has an effect, and it stores true. An "N", a blank or anything else leaves the start
// value, so a row of this kind can turn its setting on but never off. The optional rule holds what
// a "Y" brings about beyond the row's own member.
OptionEntry yesRow(int id, const char* name, bool Settings::*m, bool start = false, RowRule then = nullptr)
{
    return {id, name, m, ValueForm::Y, start, StartFrom::Value, then};
}
// The mirror image of yesRow: the setting starts true and only "N" changes it, so a blank or
// misspelt value leaves the option on.
OptionEntry noRow(int id, const char* name, bool Settings::*m)
{
    return {id, name, m, ValueForm::N, true, StartFrom::Value, nullptr};
}
// The start comes from a flag file, so the entry holds no constant for it. The form is Y, which
// means that an "N" in the row does not undo a setting the flag file turned on.
OptionEntry flagRow(int id, const char* name, bool Settings::*m)
{
    return {id, name, m, ValueForm::Y, {}, StartFrom::FlagFile, nullptr};
}
// type_identity_t keeps the start value out of type deduction, so T comes from the member alone. A
// plain literal such as 999999 or 30 is then converted to the member's type; otherwise an int
// literal beside a 16-bit member would make the call ambiguous.
template <typename T>
requires isNumber<T> OptionEntry numRow(int id, const char* name, T Settings::*m,
                                        std::type_identity_t<T> start = {})
{
    // A Currency start is held in the entry as a plain double, whereas the other types go into the
    // QVariant as they are. Code that reads the start has to allow for this.
    if constexpr (std::is_same_v<T, Currency>)
        return {id, name, m, ValueForm::Num, start.toDouble()};
    else
        return {id, name, m, ValueForm::Num, QVariant::fromValue(start)};
}
// Unlike numRow, a value that is no number sets the member to 0 instead of leaving it alone.
OptionEntry num0Row(int id, const char* name, std::int32_t Settings::*m)
{
    return {id, name, m, ValueForm::Num0, 0};
}
// For 16-bit settings whose fractions are rounded down before the conversion, so 2.9 counts as 2.
OptionEntry floorRow(int id, const char* name, std::int16_t Settings::*m)
{
    return {id, name, m, ValueForm::Floor, 0};
}
// Common base of the builders for QString members; they differ only in the form and the start. The
// start text is read as Latin-1, so a literal with characters outside that set would come out
// garbled.
OptionEntry stringRow(ValueForm form, int id, const char* name, QString Settings::*m, const char* start = "",
                      StartFrom from = StartFrom::Value, RowRule then = nullptr)
{
    return {id, name, m, form, QString::fromLatin1(start), from, then};
}
OptionEntry textRow(int id, const char* name, QString Settings::*m)
{
    return stringRow(ValueForm::Text, id, name, m);
}
OptionEntry trimRow(int id, const char* name, QString Settings::*m, const char* start = "")
{
    return stringRow(ValueForm::Trim, id, name, m, start);
}
OptionEntry folderRow(int id, const char* name, QString Settings::*m, StartFrom from = StartFrom::Value,
                      RowRule then = nullptr)
{
    return stringRow(ValueForm::Folder, id, name, m, "", from, then);
}
OptionEntry reportRow(int id, const char* name, QString Settings::*m)
{
    return stringRow(ValueForm::Report, id, name, m);
}
OptionEntry reportIfSetRow(int id, const char* name, QString Settings::*m)
{
    return stringRow(ValueForm::ReportIfSet, id, name, m);
}
// The start is left empty here because it is a date worked out from today, as named by the
// StartFrom argument.
OptionEntry dateRow(int id, const char* name, QDate Settings::*m, StartFrom from)
{
    return {id, name, m, ValueForm::Date, {}, from, nullptr};
}
// The form stores nothing for these rows, so the rule has to write the named member itself. The
// member stands in the entry for the sake of its start value.
OptionEntry ruleRow(int id, const char* name, SettingMember m, QVariant start, RowRule rule,
                    StartFrom from = StartFrom::Value)
{
    return {id, name, m, ValueForm::Rule, std::move(start), from, rule};
}
// Gives a start value to a further member of an option row. It shares its id with the row whose
// rule writes that member, and no value is ever applied through this entry itself.
OptionEntry byRow(int id, const char* name, SettingMember m, QVariant start,
                  StartFrom from = StartFrom::Value)
{
    return {id, name, m, ValueForm::ByRow, std::move(start), from, nullptr};
}

// ---------------------------------------------------------------- the catalogue

std::vector<OptionEntry> buildCatalogue()
{
    using F = StartFrom;
    using C = OptionContext;
    using V = QVariant;
    // Entries with the same id describe one option row: the first holds the form or rule, and the
    // byRow entries after it hold the starts of the other members that rule writes. KX_SETTING
    // supplies two arguments at once, the member's name as text and the pointer to it, so the two
    // cannot drift apart.
    std::vector<OptionEntry> t{
        folderRow(0, KX_SETTING(manufacturerFilePath)),
        noRow(1, KX_SETTING(pmTrackingTables)),
        ruleRow(2, KX_SETTING(manufacturerProgramIndex), 0,
                [](C& c, const V& v) {
                    const auto n = number(v);
                    // Text that is no number leaves the index at its start value and raises no
                    // error.
                    if (!n) return;
                    const std::int32_t index = value::toLong(*n);
                    // The program list would refuse it after the pass and end start-up there.
                    if (index < -1)
                        throw Error(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
                    // Written only after the range check: -1 is stored, while -2 throws and leaves
                    // the setting as it was.
                    c.s.manufacturerProgramIndex = index;
                }),
        textRow(3, KX_SETTING(tobFileProgram)),
        num0Row(4, KX_SETTING(templateCustomer)),
        yesRow(5, KX_SETTING(soundEnabled), false,
               [](C& c, const V&) {
                   // The menu entry and the window go together: both are requested only by a "Y",
                   // so with sound off the window is not put on the list of windows to load.
                   c.menu.enable(QStringLiteral("mnuSoundCheck"), true);
                   c.menu.hiddenWindows.append(QStringLiteral("soundPlay"));
               }),
        numRow(6, KX_SETTING(restrictOrderMenus)),
        numRow(7, KX_SETTING(manufacturerFileMode)),
        yesRow(9, KX_SETTING(useAvgCost), false,
               [](C& c, const V&) {
                   // Average cost and net cost exclude each other, so this choice withdraws the
                   // other one. It also turns on poPostPrompt, which row 4006 can turn on but not
                   // off, so an "N" there does not cancel it.
                   c.s.useNetCost = false;
                   c.s.poPostPrompt = true;
               }),
        folderRow(10, KX_SETTING(infometricsPath)),
        yesRow(11, KX_SETTING(allowSameDayBackupOverwrite)),
        yesRow(12, KX_SETTING(skipAvgCostStockCheck)),
        ruleRow(100, KX_SETTING(specialReportingCode), QString(),
                [](C& c, const V& v) {
                    // The row's presence alone enables the entry, whatever its value.
                    c.menu.enable(QStringLiteral("mnuSpec"), true);
                    c.s.specialReportingCode = textOf(v);
                }),
        folderRow(101, KX_SETTING(specialReportPath), F::DataFolder),
        textRow(102, KX_SETTING(specialReportId)),
        folderRow(103, KX_SETTING(eInvoicePath)),
        folderRow(104, KX_SETTING(remoteOrderPath)),
        folderRow(105, KX_SETTING(webUpdatePath)),
        folderRow(106, KX_SETTING(remoteArchivePath)),
        noRow(107, KX_SETTING(confirmRemoteOrders)),
        numRow(109, KX_SETTING(remoteFileType)),
        folderRow(110, KX_SETTING(eInvoiceCopyPath)),
        yesRow(112, KX_SETTING(taxCodesMenu)),
        yesRow(113, KX_SETTING(specialReportsPrompt), false,
               [](C& c, const V&) { c.menu.enable(QStringLiteral("mnuSpec"), true); }),
        numRow(114, KX_SETTING(miCostBasis)),
        yesRow(200, KX_SETTING(twoCostOption)),
        yesRow(201, KX_SETTING(markupPercentPricing)),
        yesRow(202, KX_SETTING(stampedInventoryEnabled), false,
               [](C& c, const V&) { c.menu.enable(QStringLiteral("mnuStamped"), true); }),
        yesRow(203, KX_SETTING(alphaItemSearch)),
        yesRow(204, KX_SETTING(zeroInventoryCount)),
        yesRow(205, KX_SETTING(itemSequenceOnAdd)),
        yesRow(206, KX_SETTING(lockCustomerKeyFields)),
        dateRow(207, KX_SETTING(lastWeeklyUpdate), F::TodayMinus30Days),
        yesRow(208, KX_SETTING(equipmentEnabled)),
        yesRow(209, KX_SETTING(subclassExtraColumns)),
        flagRow(210, KX_SETTING(unitCount)),
        yesRow(211, KX_SETTING(taxableCategories)),
        yesRow(212, KX_SETTING(routeInventoryEnabled)),
        numRow(213, KX_SETTING(otpTaxModel)),
        numRow(214, KX_SETTING(priceListRetailMode)),
        numRow(215, KX_SETTING(lastOfficeCopyInvoice), 999999),
        yesRow(216, KX_SETTING(priceListTaxesDefault)),
        yesRow(217, KX_SETTING(priceListNysPrepaidDefault)),
        numRow(218, KX_SETTING(lookupMode), 2),
        yesRow(219, KX_SETTING(priceListSecondLayout)),
        ruleRow(220, KX_SETTING(expandedPriceCalc), false,
                [](C& c, const V& v) {
                    // Both letters write the setting, and any other value leaves it as it stands.
                    if (upper(v) == QLatin1String("Y"))
                        c.s.expandedPriceCalc = true;
                    else if (upper(v) == QLatin1String("N"))
                        c.s.expandedPriceCalc = false;
                }),
        trimRow(221, KX_SETTING(priceCalcRowFlags), "YYYYYYYYYYYYYYYYYYYYYYYY"),
        numRow(222, KX_SETTING(packListFixed)),
        ruleRow(223, KX_SETTING(markupFlags), QString(),
                [](C& c, const V& v) {
                    // One character for each flag: "1010" sets markupFromNetCost to 1, markupNotGp
                    // to 0, markupCategory1 to 1 and markupPerCustomer to 0. Text of any other
                    // length after trimming clears markupFlags and leaves the four numbers alone.
                    const QString flags = textOf(v).trimmed();
                    if (flags.size() != 4) {
                        c.s.markupFlags.clear();
                        return;
                    }
                    // The order here decides which character feeds which member, so it must follow
                    // the order of the characters in the option text.
                    std::int16_t Settings::*const parts[] = {
                        &Settings::markupFromNetCost, &Settings::markupNotGp, &Settings::markupCategory1,
                        &Settings::markupPerCustomer};
                    // All four characters are read before anything is written, so the text and the
                    // four numbers change together or not at all.
                    std::int16_t values[4];
                    for (int i = 0; i < 4; ++i) {
                        const auto n = number(QString(flags[i]));
                        // A character that is no number keeps the member's present value: "1x01"
                        // leaves markupNotGp as it was and sets the other three.
                        values[i] = n ? value::toInteger(*n) : c.s.*parts[i];
                    }
                    c.s.markupFlags = flags;
                    for (int i = 0; i < 4; ++i)
                        c.s.*parts[i] = values[i];
                }),
        byRow(223, KX_SETTING(markupFromNetCost), 0),
        byRow(223, KX_SETTING(markupNotGp), 0),
        byRow(223, KX_SETTING(markupCategory1), 0),
        byRow(223, KX_SETTING(markupPerCustomer), 0),
        yesRow(224, KX_SETTING(useMsaDescription)),
        noRow(225, KX_SETTING(longTextFields)),
        yesRow(226, KX_SETTING(priceListCasePrice)),
        yesRow(227, KX_SETTING(receivingUpdateOff)),
        reportRow(228, KX_SETTING(tradeShowOrderForm)),
        yesRow(229, KX_SETTING(promoSubtractDefault)),
        numRow(230, KX_SETTING(pricingAccountLookup)),

        // Purchasing and inventory
        flagRow(4001, KX_SETTING(customerPasswordLookup)),
        // Only "Y" can reach it and the start value is already true: the FTP entries stay on.
        yesRow(4002, KX_SETTING(vendorFtpSettings), true),
        yesRow(4003, KX_SETTING(nyRatesOnlyForNy)),
        yesRow(4004, KX_SETTING(upsReferenceFields)),
        yesRow(4005, KX_SETTING(checkAvailableQuantity)),
        yesRow(4006, KX_SETTING(poPostPrompt)),
        yesRow(4007, KX_SETTING(twoLocationInventory), false,
               [](C& c, const V&) { c.s.checkAvailableQuantity = true; }),
        folderRow(4008, KX_SETTING(poImportPath), F::DataFolder,
                  [](C& c, const V& v) {
                      // In this row "Y" is a switch and not a path. The Folder form stores it like
                      // any other text, so this has to run after the form; the other way round, a
                      // folder named Y would be left in the setting.
                      if (upper(v) == QLatin1String("Y")) c.s.poImportPath.clear();
                  }),
        num0Row(4009, KX_SETTING(skipVendorItemLookup)),
        reportRow(4010, KX_SETTING(poReportName)),
        numRow(4011, KX_SETTING(poWandUnitMode)),
        noRow(4012, KX_SETTING(inventoryPendingReports)),
        reportRow(4013, KX_SETTING(poSuggestionReport)),
        noRow(4014, KX_SETTING(poGridCol2Visible)),
        yesRow(4015, KX_SETTING(poGridCol14Visible)),
        yesRow(4016, KX_SETTING(poGridCol10Visible)),
        yesRow(4017, KX_SETTING(poGridCol18Visible)),
        noRow(4018, KX_SETTING(poReceiptsConfirmLog)),
        textRow(4019, KX_SETTING(pricingReport)),
        flagRow(4020, KX_SETTING(poVendorWarning)),
        numRow(4021, KX_SETTING(poImportFormat)),
        reportRow(4022, KX_SETTING(poWarehouseReport)),
        reportRow(4023, KX_SETTING(customerRouteReport)),
        numRow(4024, KX_SETTING(poPrintSort)),
        ruleRow(4025, KX_SETTING(receiptsAutoCorrect), false,
                [](C& c, const V& v) { c.s.receiptsAutoCorrect = upper(v) == QLatin1String("Y"); }),
        yesRow(4026, KX_SETTING(poPrepaidTaxEnabled)),
        yesRow(4027, KX_SETTING(allowManualPost)),
        yesRow(4028, KX_SETTING(poConfirmation)),
        noRow(4029, KX_SETTING(poConfirmZeroReceived)),
        noRow(4030, KX_SETTING(poConfirmAutoScan)),
        yesRow(4031, KX_SETTING(poConfirmNoBoxUpc)),
        yesRow(4032, KX_SETTING(poConfirmNoCaseUpc)),
        yesRow(4033, KX_SETTING(poConfirmNoPackUpc)),
        yesRow(4034, KX_SETTING(poPostingDateText)),

        // Order entry, pricing and invoicing
        textRow(5001, KX_SETTING(changeLineFocusText)),
        yesRow(5002, KX_SETTING(postAllDeliveryCodes)),
        ruleRow(5003, KX_SETTING(maxLineQuantity), 0.0,
                [](C& c, const V& v) { c.s.maxLineQuantity = number(v).value_or(999999.0); }),
        ruleRow(5005, KX_SETTING(retailLabelMode), 0,
                [](C& c, const V& v) {
                    const auto n = number(v);
                    // Unreadable text leaves both the mode and the factor at their start values.
                    if (!n) return;
                    const std::int32_t mode = value::toLong(*n);
                    c.s.retailLabelMode = mode;
                    // The factor comes from the converted mode and not from the text, so the two
                    // always agree: mode 125 gives 1.25. The divisor is a double, as an integer
                    // division would lose the fraction.
                    c.s.retailLabelFactor = mode / 100.0;
                }),
        byRow(5005, KX_SETTING(retailLabelFactor), 0.0),
        ruleRow(5006, KX_SETTING(customerRetailRounding), 0,
                [](C& c, const V&) { c.s.customerRetailRounding = 1; }),
        ruleRow(5007, KX_SETTING(remoteFileTelxon), false,
                [](C& c, const V& v) {
                    // The order of the two tests counts: the workstation number has the last word,
                    // so TELXON in the row does not help a number of 900 or more.
                    if (upper(v) == QLatin1String("TELXON")) c.s.remoteFileTelxon = true;
                    // Workstations numbered 900 and up never read the Telxon files.
                    if (c.s.signedOnUserNumber >= 900) c.s.remoteFileTelxon = false;
                }),
        yesRow(5008, KX_SETTING(altItemNumbers), false, [](C& c, const V&) { c.s.alphaLookupOld = false; }),
        byRow(5008, KX_SETTING(alphaLookupOld), {}, F::FlagFile),
        yesRow(5009, KX_SETTING(plusQuantityEntry)),
        numRow(5010, KX_SETTING(invoiceSortOptions)),
        yesRow(5011, KX_SETTING(keepListPrice)),
        numRow(5012, KX_SETTING(lastPriceDays)),
        yesRow(5013, KX_SETTING(unitDeliveryCode)),
        yesRow(5014, KX_SETTING(autoScanDefault)),
        yesRow(5015, KX_SETTING(priceFromBaseCost)),
        ruleRow(
            5016, KX_SETTING(printBalanceOnInvoice), {},
            [](C& c, const V& v) {
                const auto n = number(v);
                // Text that is no number leaves the start taken from the flag file and keeps the
                // mode at 1.
                if (!n) return;
                // Being a number is what turns the option on, not its size: "2" gives mode 2 and
                // "0" gives mode 0, both with printing on. The conversion comes first, so a number
                // too large for 16 bits throws before either setting changes.
                c.s.invoiceBalanceMode = value::toInteger(*n);
                c.s.printBalanceOnInvoice = true;
            },
            F::FlagFile),
        byRow(5016, KX_SETTING(invoiceBalanceMode), 1),
        numRow(5017, KX_SETTING(orderRecallSort)),
        ruleRow(5018, KX_SETTING(sharedInvoiceDate), false,
                [](C& c, const V& v) {
                    const auto date = value::toDate(v);
                    // A value that is no date leaves the option off, and the default invoice date
                    // stays at its start, today.
                    if (!date) return;
                    c.s.sharedInvoiceDate = true;
                    // A stored date that has passed is moved up to today: with today 5 March, 3
                    // March becomes 5 March, while 8 March stays.
                    c.s.defaultInvoiceDate = std::max(*date, c.today);
                }),
        byRow(5018, KX_SETTING(defaultInvoiceDate), {}, F::Today),
        yesRow(5019, KX_SETTING(alternateColors)),
        yesRow(5020, KX_SETTING(defaultPrinterOnly)),
        yesRow(5021, KX_SETTING(allowBlankItemEntry)),
        yesRow(5022, KX_SETTING(nysExtendedInvoice)),
        ruleRow(5023, KX_SETTING(confirmPrintInvoice), false,
                [](C& c, const V& v) {
                    // One value serves two switches that both start false. "P" turns on
                    // confirmPrintPicklisted only, and confirmPrintInvoice stays off.
                    if (upper(v) == QLatin1String("Y"))
                        c.s.confirmPrintInvoice = true;
                    else if (upper(v) == QLatin1String("P"))
                        c.s.confirmPrintPicklisted = true;
                }),
        byRow(5023, KX_SETTING(confirmPrintPicklisted), false),
        yesRow(5024, KX_SETTING(lastPriceOnInvoice)),
        numRow(5025, KX_SETTING(itemLookupDefault)),
        ruleRow(5026, KX_SETTING(customerRetailRoundingOn), false,
                [](C& c, const V& v) {
                    const QString t = v.toString();
                    // The text must be exactly two characters of code followed by "Y" in either
                    // case: "05Y" gives code 5. "5Y" is too short and "05N" has the wrong ending,
                    // so both leave the option off and the code at -1.
                    if (t.size() != 3 || t.right(1).toUpper() != QLatin1String("Y")) return;
                    const auto n = number(t.left(2));
                    if (!n) return;
                    c.s.customerRetailRoundingCode = value::toLong(*n);
                    c.s.customerRetailRoundingOn = true;
                }),
        byRow(5026, KX_SETTING(customerRetailRoundingCode), -1),
        numRow(5027, KX_SETTING(changeLineMode)),
        yesRow(5028, KX_SETTING(lastPriceLookup)),
        yesRow(5029, KX_SETTING(pricePromptHistory)),
        yesRow(5030, KX_SETTING(subtotalByCategory)),
        yesRow(5031, KX_SETTING(priceLevelFromBase)),
        yesRow(5032, KX_SETTING(keepHigherPrice)),
        numRow(5033, KX_SETTING(alternateRegisters)),
        numRow(5034, KX_SETTING(roundingAddend)),
        ruleRow(5035, KX_SETTING(autoAddItemNumber), 0,
                [](C& c, const V& v) {
                    // The item number fills the first six characters; the seventh separates the condition.
                    const QString t = v.toString();
                    const auto n = number(t.left(6));
                    // Without a readable number the condition is dropped too, since it has no item
                    // to apply to.
                    if (!n) return;
                    c.s.autoAddItemNumber = value::toLong(*n);
                    // "123456-abc" gives item 123456 and condition "ABC". Text of seven characters
                    // or fewer has nothing after the separator, so only the number is set.
                    if (t.size() > 7) c.s.autoAddItemCondition = t.mid(7).toUpper();
                }),
        byRow(5035, KX_SETTING(autoAddItemCondition), QString()),
        yesRow(5036, KX_SETTING(subclassPricing)),
        yesRow(5037, KX_SETTING(invoiceCategoryAmountMode)),
        yesRow(5038, KX_SETTING(createBackorders)),
        yesRow(5039, KX_SETTING(otherChargeLines)),
        yesRow(5040, KX_SETTING(invoiceCacheRefresh)),
        ruleRow(5041, KX_SETTING(categoryOnePricing), false,
                [](C& c, const V& v) {
                    const QString t = v.toString().toUpper();
                    // The first character governs categoryOnePricing and the last one
                    // showLinePrice: "YN" turns on the first, "NY" the second, "YY" both.
                    if (t.startsWith(QLatin1Char('Y'))) c.s.categoryOnePricing = true;
                    // The length test keeps a lone "Y" from counting as both the first and the
                    // last character, so it turns on categoryOnePricing only.
                    if (t.size() > 1 && t.endsWith(QLatin1Char('Y'))) c.s.showLinePrice = true;
                }),
        byRow(5041, KX_SETTING(showLinePrice), false),

        // Item entry, labels, folders and order checks
        yesRow(5043, KX_SETTING(previewInvoices)),
        numRow(5044, KX_SETTING(quickSelectDays), 30),
        numRow(5045, KX_SETTING(invoiceChangeMode)),
        yesRow(5047, KX_SETTING(packUpcLookup)),
        yesRow(5048, KX_SETTING(caseUpcLookup)),
        flagRow(5049, KX_SETTING(packUpcScan)),
        flagRow(5050, KX_SETTING(caseUpcScan)),
        yesRow(5051, KX_SETTING(caseDiscountPricing)),
        yesRow(5052, KX_SETTING(allowDescriptionEdit)),
        numRow(5054, KX_SETTING(runningTotalMode)),
        numRow(5055, KX_SETTING(houseChargeReceipts)),
        yesRow(5056, KX_SETTING(vendorItemOnLines)),
        yesRow(5057, KX_SETTING(customerInfoOnNewOrder)),
        yesRow(5058, KX_SETTING(offerAddUnknownItem)),
        numRow(5059, KX_SETTING(customInvoiceCopies)),
        yesRow(5060, KX_SETTING(showPendingQuantity)),
        flagRow(5061, KX_SETTING(pricingPlus)),
        textRow(5062, KX_SETTING(orderLabelReport)),
        textRow(5063, KX_SETTING(productLabelReport)),
        textRow(5064, KX_SETTING(categoryLabelText)),
        folderRow(5065, KX_SETTING(orderPoPath), F::DataFolder),
        folderRow(5066, KX_SETTING(taxRightPath)),
        yesRow(5067, KX_SETTING(rmaEnabled)),
        floorRow(5068, KX_SETTING(salesTaxLicenseCheck)),
        floorRow(5069, KX_SETTING(cigLicenseCheck)),
        floorRow(5070, KX_SETTING(otherLicenseCheck)),
        floorRow(5071, KX_SETTING(creditLimitCheck)),
        yesRow(5072, KX_SETTING(reorderLevelWarning)),
        yesRow(5073, KX_SETTING(recallOpenOrderOnNew)),
        noRow(5074, KX_SETTING(routeByWeekday)),
        noRow(5075, KX_SETTING(askBeforeAddingUnknownItem)),
        yesRow(5076, KX_SETTING(roundUpPrices)),
        reportIfSetRow(5077, KX_SETTING(sectionPicklistReport)),
        textRow(5078, KX_SETTING(sectionName)),
        reportRow(5079, KX_SETTING(sectionLabelReport)),
        yesRow(5080, KX_SETTING(noUnitUpcharge)),
        yesRow(5081, KX_SETTING(stateDeposits)),
        yesRow(5082, KX_SETTING(percentMarginPricing)),
        numRow(5083, KX_SETTING(defaultDeliveryAmount)),

        // Order entry and invoicing
        yesRow(5084, KX_SETTING(invoiceCopiesLabel)),
        yesRow(5085, KX_SETTING(invoiceDiscrepancyCheck)),
        ruleRow(5087, KX_SETTING(numericEntryIsItem), 0,
                [](C& c, const V& v) {
                    // The letter is tested first because it is no number. Otherwise the value is
                    // rounded down, so "2.7" gives 2, and text that is neither leaves the setting
                    // at its start.
                    if (upper(v) == QLatin1String("Y"))
                        c.s.numericEntryIsItem = 1;
                    else if (const auto n = number(v))
                        c.s.numericEntryIsItem = flooredInteger(*n);
                }),
        flagRow(5088, KX_SETTING(pickPreview)),
        yesRow(5089, KX_SETTING(salesmanFromCustomer)),
        yesRow(5090, KX_SETTING(skipChangeDue)),
        yesRow(5092, KX_SETTING(breakableUnitsOnly)),
        yesRow(5093, KX_SETTING(miPrepaidTaxSelect)),
        yesRow(5094, KX_SETTING(honourNeverDiscount)),
        // Only "Y" can reach it and the start value is already true: numbers always come from the
        // counter files.
        yesRow(5095, KX_SETTING(numbersFromCounterFiles), true),
        yesRow(5096, KX_SETTING(zeroPriceWarning)),
        yesRow(5097, KX_SETTING(belowCostWarning)),
        noRow(5098, KX_SETTING(prebooksEnabled)),
        numRow(5099, KX_SETTING(prebookDays), 365),
        // 5100 held the house-charge password in clear; the password is an installation code now and
        // the row is not read.
        ruleRow(5101, KX_SETTING(categorySalesTaxEnabled), false,
                [](C& c, const V& v) {
                    const QString t = v.toString();
                    // The prefix may be in any case, but only a copy is put in capitals for the
                    // test. The list is cut from the text as entered: "stax.Ab" gives "Ab".
                    if (!t.toUpper().startsWith(QLatin1String("STAX."))) return;
                    c.s.categorySalesTaxEnabled = true;
                    // 5 is the length of "STAX.", so this must change along with the prefix.
                    c.s.categorySalesTaxList = t.mid(5);
                }),
        byRow(5101, KX_SETTING(categorySalesTaxList), QString()),
        flagRow(5102, KX_SETTING(licenseExpiryBypass)),
        textRow(5103, KX_SETTING(newOrderLookupMode)),
        yesRow(5104, KX_SETTING(orderConfirmation)),
        ruleRow(5105, KX_SETTING(x12UsageIndicator), QStringLiteral("P"),
                [](C& c, const V& v) {
                    // In X12 interchanges "P" marks production data and "T" test data. Everything
                    // but "T" leaves the start value "P", so a mistyped row does not turn live
                    // documents into tests.
                    if (upper(v) == QLatin1String("T")) c.s.x12UsageIndicator = QStringLiteral("T");
                }),
        yesRow(5106, KX_SETTING(confirmRouteOnNewOrder)),
        yesRow(5107, KX_SETTING(upcAliasLookup), false,
               [](C& c, const V&) {
                   // These two settings start from flag files in rows 5049 and 5050, and a "Y"
                   // here turns them on even where the files are missing. Neither of those rows
                   // can turn them off again.
                   c.s.caseUpcScan = true;
                   c.s.packUpcScan = true;
               }),
        yesRow(5108, KX_SETTING(duplicateItemWarning)),
        yesRow(5109, KX_SETTING(bundlesReference)),
        yesRow(5110, KX_SETTING(onHandWarning)),
        yesRow(5111, KX_SETTING(paymentsAllowed)),
        yesRow(5112, KX_SETTING(clearBundlesDefault)),
        ruleRow(5113, KX_SETTING(upsReferenceClass), 0,
                [](C& c, const V& v) {
                    const QString t = v.toString();
                    // The first three characters are the class and the text follows without a
                    // separator: "012ABC" gives class 12 and text "ABC". If the three are no
                    // number, the text is ignored as well.
                    const auto n = number(t.left(3));
                    if (!n) return;
                    c.s.upsReferenceClass = value::toLong(*n);
                    // At most 30 characters are kept, and anything beyond position 33 is dropped.
                    if (t.size() > 3) c.s.upsReferenceText = t.mid(3, 30);
                }),
        byRow(5113, KX_SETTING(upsReferenceText), QString()),
        yesRow(5114, KX_SETTING(orderButtonBar)),
        numRow(5115, KX_SETTING(salesCategoryLineMode)),
        flagRow(5116, KX_SETTING(showCustomerInfoOnNewOrder)),
        yesRow(5117, KX_SETTING(promptBalanceOnInvoice), false,
               [](C& c, const V&) { c.s.printBalanceOnInvoice = true; }),
        numRow(5118, KX_SETTING(orderIdleTimeout)),

        // Recall, ePick, point of sale and export folders
        ruleRow(5120, KX_SETTING(otherChargeTaxCode), 0,
                [](C& c, const V& v) {
                    const auto n = number(v);
                    if (!n) return;
                    c.s.otherChargeTaxCode = value::toInteger(*n);
                    // A tax code implies that other charges are in use, so a readable number turns
                    // the lines on, even 0. Row 5123 relies on this having been settled before it.
                    c.s.otherChargeLines = true;
                }),
        numRow(5121, KX_SETTING(handheldCustomerCheck)),
        noRow(5122, KX_SETTING(allowDeleteInvoiced)),
        ruleRow(5123, KX_SETTING(serviceChargeSchedule), QString(),
                [](C& c, const V& v) {
                    // The schedule counts only while other charge lines are off. Rows 5039 and
                    // 5120 can turn them on and have lower ids, so this test is right only when
                    // rows are applied in id order.
                    if (!c.s.otherChargeLines) c.s.serviceChargeSchedule = textOf(v).trimmed();
                }),
        yesRow(5124, KX_SETTING(posDeliveryCharge)),
        reportIfSetRow(5125, KX_SETTING(orderSummaryReport)),
        noRow(5126, KX_SETTING(askChangeInvoiced)),
        yesRow(5127, KX_SETTING(balanceOnNewOrder)),
        folderRow(5128, KX_SETTING(ePickPath)),
        yesRow(5129, KX_SETTING(fixedInvoiceFormat)),
        yesRow(5130, KX_SETTING(msaDescriptionOnLines)),
        yesRow(5131, KX_SETTING(picklistAllRoutes)),
        yesRow(5132, KX_SETTING(pastDueOrderPassword)),
        yesRow(5133, KX_SETTING(sectionLabelCheck)),
        ruleRow(5134, KX_SETTING(ePickSettings), QStringLiteral("0"),
                [](C& c, const V& v) {
                    const QString t = v.toString().trimmed();
                    // A blank row keeps the start value "0", so code that reads the setting does
                    // not meet an empty string because of it.
                    if (!t.isEmpty()) c.s.ePickSettings = t;
                }),
        noRow(5135, KX_SETTING(ePickLogReturns)),
        yesRow(5136, KX_SETTING(routePicklistedOnly)),
        yesRow(5137, KX_SETTING(routeConfirmedOnly)),
        noRow(5138, KX_SETTING(confirmAllByDefault)),
        noRow(5139, KX_SETTING(confirmAutoScan)),
        yesRow(5140, KX_SETTING(creditsMemo)),
        folderRow(5141, KX_SETTING(invoiceRegisterPath), F::DataFolder),
        yesRow(5142, KX_SETTING(invoiceDateCheck)),
        yesRow(5143, KX_SETTING(useAltDescOnLines)),
        yesRow(5144, KX_SETTING(upcNumberLookup)),
        numRow(5146, KX_SETTING(changeLineQtyMode)),
        ruleRow(5147, KX_SETTING(posMediaFlags), QStringLiteral("11111"),
                [](C& c, const V& v) {
                    const QString t = v.toString().trimmed();
                    // Taken only at exactly five characters after trimming, so each position can
                    // be relied on: " 10111 " becomes "10111", while "1011" leaves "11111" in
                    // place. The characters themselves are not checked.
                    if (t.size() == 5) c.s.posMediaFlags = t;
                }),
        ruleRow(5148, KX_SETTING(creditCheckOnTender), false,
                [](C& c, const V& v) {
                    // Depends on creditLimitCheck from row 5071, which must be applied first. With
                    // that check at 0 a "Y" here has no effect.
                    if (upper(v) == QLatin1String("Y") && c.s.creditLimitCheck != 0)
                        c.s.creditCheckOnTender = true;
                }),
        reportIfSetRow(5149, KX_SETTING(invoiceReprintReport)),
        folderRow(5150, KX_SETTING(cipherConfirmPath)),
        numRow(5151, KX_SETTING(newOrderListOption), 2),
        ruleRow(5152, KX_SETTING(descColumnWidth), 0,
                [](C& c, const V& v) {
                    const auto n = number(v);
                    // Unreadable text falls back on the present width, which then passes through
                    // the same range check.
                    std::int32_t width = n ? value::toLong(*n) : c.s.descColumnWidth;
                    // Both limits are allowed values: 2400 and 6000 are kept, while 2399 and 6001
                    // become 0. The width is not moved to the nearest limit.
                    if (width < 2400 || width > 6000) width = 0;
                    c.s.descColumnWidth = width;
                }),
        yesRow(5153, KX_SETTING(invoiceCostsEnabled)),
        folderRow(5154, KX_SETTING(ordersExportPath), F::DataFolder),
        // A row added in the options window holds no value yet: that prints no text.
        ruleRow(5155, KX_SETTING(invoiceWebAddress), QString(),
                [](C& c, const V& v) { c.s.invoiceWebAddress = v.isNull() ? QString() : v.toString(); }),
        ruleRow(5156, KX_SETTING(invoicePhoneText), QString(),
                [](C& c, const V& v) { c.s.invoicePhoneText = v.isNull() ? QString() : v.toString(); }),

        // Receivables, custom reports, commissions, labels, remote files and the database version
        yesRow(6001, KX_SETTING(arUnappliedView)),
        yesRow(6002, KX_SETTING(arClearSelected)),
        yesRow(6003, KX_SETTING(statementPrintZero)),
        yesRow(6004, KX_SETTING(arConsolidateChain)),
        folderRow(6005, KX_SETTING(paymentJournalPath), F::DataFolder),
        yesRow(6006, KX_SETTING(posPaymentLog)),
        reportIfSetRow(7001, KX_SETTING(invoiceRegisterReport)),
        reportRow(7002, KX_SETTING(paymentJournalReport)),
        reportRow(7003, KX_SETTING(invoiceHistoryProfitReport)),
        yesRow(7004, KX_SETTING(trackingReportVariants)),
        ruleRow(7005, KX_SETTING(otherTaxTrackingSuffix), QString(),
                [](C& c, const V& v) {
                    // Blanks count: three spaces are a suffix of three spaces.
                    if (!v.toString().isEmpty()) c.s.otherTaxTrackingSuffix = v.toString();
                }),
        reportRow(7006, KX_SETTING(routeListReport)),
        textRow(7007, KX_SETTING(statementReport)),
        trimRow(7008, KX_SETTING(inventoryValueReport)),
        textRow(7009, KX_SETTING(officeCopyReport)),
        numRow(7010, KX_SETTING(countEntryMode)),
        trimRow(7011, KX_SETTING(worksheetReport)),
        ruleRow(
            7012, KX_SETTING(commissionReport), QString(),
            [](C& c, const V& v) { c.s.commissionReport = v.toString().trimmed() + QStringLiteral(".rpt"); }),
        trimRow(7013, KX_SETTING(commissionFlags), "00"),
        numRow(7014, KX_SETTING(commissionCigCartons)),
        reportRow(7015, KX_SETTING(otherChargesReport)),
        numRow(8001, KX_SETTING(shelfLabelFormat)),
        ruleRow(8002, "", {}, {},
                [](C& c, const V& v) {
                    // This row has no setting behind it: its member is empty and its name blank,
                    // and its one effect is to enable the menu entry.
                    if (upper(v) == QLatin1String("Y"))
                        c.menu.enable(QStringLiteral("mnuItemHistPurge"), true);
                }),
        yesRow(8003, KX_SETTING(copyRemoteFiles)),
        ruleRow(8004, KX_SETTING(poPriceFromInvoiceCost), true,
                [](C& c, const V& v) {
                    // Here "Y" turns the setting off, the reverse of the usual sense. That is why
                    // it needs a rule: yesRow would store true, which is already the start value.
                    if (upper(v) == QLatin1String("Y")) c.s.poPriceFromInvoiceCost = false;
                }),
        ruleRow(9999, KX_SETTING(dbVersionMajor), 0,
                [](C& c, const V& v) {
                    // "14.9": whole number, ".", tenths; the whole part of what follows the first ".".
                    const QString t = textOf(v).trimmed();
                    const qsizetype dot = t.indexOf(QLatin1Char('.'));
                    // Without a dot there is no minor part to read, so "14" counts as a wrong type
                    // and is not taken as version 14.0.
                    if (dot < 0) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
                    const auto whole = [](const QString& part) {
                        // Cutting the fraction off before the conversion leaves nothing to round:
                        // in "14.9.7" the text after the first dot is "9.7", which gives 9.
                        return value::toInteger(std::trunc(value::toDouble(QVariant(part))));
                    };
                    const std::int16_t major = whole(t.left(dot));
                    // Both parts are converted before either is stored, so an error in the second
                    // cannot leave a new major number beside an old minor one.
                    const std::int16_t minor = whole(t.mid(dot + 1));
                    c.s.dbVersionMajor = major;
                    c.s.dbVersionMinor = minor;
                }),
        byRow(9999, KX_SETTING(dbVersionMinor), 0),
    };
    // Sorting lets the sections above list their rows in any order. It has to be stable because
    // ids repeat: 223 has five entries, and the one with the rule must stay ahead of the four that
    // only give start values.
    std::stable_sort(t.begin(), t.end(),
                     [](const OptionEntry& a, const OptionEntry& b) { return a.id < b.id; });
    return t;
}

#undef KX_SETTING

} // namespace

const std::vector<OptionEntry>& optionCatalogue()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference and to entries in it. The language makes this first build happen once, even if
    // several threads arrive together.
    static const std::vector<OptionEntry> catalogue = buildCatalogue();
    return catalogue;
}

// Returns true when the value fitted the form and was handed on for storing. After false the
// member is unchanged, except under Num0, which writes 0 for unreadable text. A number that does
// not fit the member's type may throw instead of returning.
bool applyValueForm(const OptionEntry& e, const QVariant& v, Settings& s)
{
    switch (e.form) {
    case ValueForm::Y:
        if (upper(v) != QLatin1String("Y")) return false;
        store(e, s, true);
        return true;
    case ValueForm::N:
        if (upper(v) != QLatin1String("N")) return false;
        store(e, s, false);
        return true;
    case ValueForm::Num:
    case ValueForm::Num0: {
        const auto n = number(v);
        // The one point where Num and Num0 part: Num gives up here and keeps the old value, while
        // Num0 goes on with an empty n.
        if (!n && e.form == ValueForm::Num) return false;
        std::visit(
            [&](auto m) {
                using M = decltype(m);
                // An entry without a member has nothing to dereference, so that case must be ruled
                // out at compile time for the lambda to build for each alternative of the variant.
                if constexpr (!std::is_same_v<M, std::monostate>) {
                    using T = std::remove_cvref_t<decltype(s.*m)>;
                    // The member's type picks the conversion, and T{} is the zero that Num0 stores
                    // for unreadable text. Members that are not numeric are passed over.
                    if constexpr (isNumber<T>) s.*m = n ? numberAs<T>(*n) : T{};
                }
            },
            e.member);
        // Num0 may have stored a zero by now, yet still reports false, so the caller can tell a
        // real 0 from text that could not be read.
        return n.has_value();
    }
    case ValueForm::Floor: {
        const auto n = number(v);
        if (!n) return false;
        // Rounded down here, whereas Num passes the number on with its fraction and leaves it to
        // the conversion.
        store(e, s, flooredInteger(*n));
        return true;
    }
    case ValueForm::Text:
        // Kept with its blanks; the Trim form below is for settings where blanks around the text
        // must not count.
        store(e, s, textOf(v));
        return true;
    case ValueForm::Trim:
        store(e, s, textOf(v).trimmed());
        return true;
    case ValueForm::Folder:
        // A row that is present but blank is stored as well, so it replaces a start such as the
        // data folder with an empty string.
        store(e, s, folderOf(v));
        return true;
    case ValueForm::Report:
        store(e, s, v.toString() + QStringLiteral(".rpt"));
        return true;
    case ValueForm::ReportIfSet:
        // A blank row keeps the start value here; without this test it would become a bare ".rpt".
        // The trim is for the test only, so "Sales" becomes "Sales.rpt" and blanks around a name
        // are kept.
        if (v.toString().trimmed().isEmpty()) return false;
        store(e, s, v.toString() + QStringLiteral(".rpt"));
        return true;
    case ValueForm::Date:
        if (const auto date = value::toDate(v)) {
            store(e, s, *date);
            return true;
        }
        // Text that is no date leaves the computed start date in place.
        return false;
    case ValueForm::Rule:
    case ValueForm::ByRow:
        // For these two forms false does not mean that the value was refused, only that nothing
        // was stored here: the row's rule does the writing.
        return false;
    }
    // Reached only if the form is none of the values listed above; such an entry changes nothing.
    return false;
}

} // namespace kx::app
