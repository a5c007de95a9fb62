#pragma once

#include "platform/currency.h"

#include <QString>
#include <cstdint>

namespace kx::orders
{

// The item being entered and the line being built: what the item lookup finds, what the quantity box
// adds, what the price engine answers and what line creation reads. Plain values, free of window
// types, so line creation and every import take it by value. Flags are bool here; the names keep
// their documented spelling.
struct LineDraft {
    // Input area
    bool itemSelect = false;
    bool tempItemFlag = false;
    bool keyIgnore = false;
    bool alphaItem = false;
    bool altAlphaSearch = false;
    double itemQuantity = 0;
    bool warningOverride = false;

    // The item found
    std::int32_t itemNumber = 0;
    std::int32_t case_qty = 0;
    bool isPack = false;
    bool isCase = false;
    bool okWandItem = false;
    bool Cust_Cat_Taxable = false;
    double pendingFull = 0;
    double pendingBroken = 0;

    // Modifiers typed in the quantity box
    QString dChar;
    QString dChar2;
    double markup_override = 0;
    double pricePromptOverride = 0;

    // Price engine and line creation results (per unit of the line)
    Currency wsPrice;
    Currency wsPrice2;
    Currency wsRetail;
    Currency wsCost;
    Currency wsNet;
    Currency wsBase;
    Currency wsInvoiceCost;
    Currency wsAvgCost;
    Currency wsSubclassAmount;
    Currency wsSubclassCost;
    Currency cSubclassAmount;
    Currency cSubclassCost;
    bool subclassOffPrice = false;
    bool subclassOffCost = false;
    bool subclassExtLine = false;
    bool promo3pricing = false;
    bool subclass_ApplyToPromo = false;
    std::int32_t specialPromoNumber = 0;
    std::int32_t subclassPromoNumber = 0;
    QString spMessage;
    QString subMessage;
    bool Item_Not_Authorized = false;

    // Pre-book overrides
    std::int32_t prebookPromoNumber = 0;
    double prebookOverridePrice = 0;
    double prebookOverrideDiscount = 0;
    std::int32_t prebookOverrideOption = 0;
    QString prebookMessage;

    // Values of an imported line
    std::int32_t remoteOverrideCode = 0;
    std::int32_t remotePack = 0;
    QString remoteSize;
    QString remoteDesc;
    bool remote_calculate = false;

    // The state half of ClearInputArea: everything back to its starting value.
    void reset() { *this = LineDraft{}; }
};

} // namespace kx::orders
