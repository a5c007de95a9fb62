/*
 * Lists, for a person or a search, which settings member and option number stand behind a name
 * that is not in the catalogue.
 */
#pragma once

namespace kx::app
{

// Names under which some windows and jobs know an option's setting. The settings catalogue's name is
// the member of kx::Settings; use it, and look an unfamiliar name up here first.
struct SettingAlias {
    // Unique within the table, whereas catalogueName is not: three names lead to stateDeposits.
    const char* otherName;
    const char* catalogueName;
    // One option can fill two members, as 5026 and 5101 do, so the number alone does not identify
    // the member.
    int option;
};

// The names are plain text that the compiler does not compare with Settings, so renaming a member
// there means editing its rows here. Rows map names, not values: addUnknownItemSilently and
// askBeforeAddingUnknownItem read as opposites, and no field says so. The rows are not sorted by
// option throughout.
inline constexpr SettingAlias settingAliases[] = {
    {"otpPercentScaleOn", "customerRetailRoundingOn", 5026},
    {"otpPercentScaleTaxCode", "customerRetailRoundingCode", 5026},
    {"promoPriceAsReference", "keepListPrice", 5011},
    {"mergeRepeatedItems", "lastPriceLookup", 5028},
    {"unitPriceSharesDiscount", "keepHigherPrice", 5032},
    {"showUnfairTradeBump", "showLinePrice", 5041},
    {"discountLineItems", "vendorItemOnLines", 5056},
    {"customInvoiceMargin", "customInvoiceCopies", 5059},
    {"addUnknownItemSilently", "askBeforeAddingUnknownItem", 5075},
    {"customerItemNumbers", "stateDeposits", 5081},
    {"depositsByState", "stateDeposits", 5081},
    {"extendedDeposits", "stateDeposits", 5081},
    {"descriptionSearchMode", "numericEntryIsItem", 5087},
    {"columnOrderEnabled", "categorySalesTaxEnabled", 5101},
    {"orderGridColumns", "categorySalesTaxList", 5101},
    {"licenseTaxRuleOn", "categorySalesTaxEnabled", 5101},
    {"licenseTaxRuleText", "categorySalesTaxList", 5101},
    {"staxCategoriesEnabled", "categorySalesTaxEnabled", 5101},
    {"staxCategoryList", "categorySalesTaxList", 5101},
    {"invoiceTypeDefault", "x12UsageIndicator", 5105},
    {"pricePromptPoint", "salesCategoryLineMode", 5115},
    {"otherChargeCategory", "otherChargeTaxCode", 5120},
    {"pickerIdLabel", "serviceChargeSchedule", 5123},
    {"serviceChargeBreakPoints", "serviceChargeSchedule", 5123},
    {"serviceChargeTiers", "serviceChargeSchedule", 5123},
    {"allowKeyFieldEdit", "longTextFields", 225},
    {"fullLengthTextFields", "longTextFields", 225},
    {"commissionCategories", "commissionReport", 7012},
    {"commissionCustomReport", "commissionReport", 7012},
};

} // namespace kx::app
