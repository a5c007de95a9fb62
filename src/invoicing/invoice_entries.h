#pragma once

#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{
struct OrderContext;
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::invoicing
{

// What "Invoice Entries" (Bundles) opens with: its lists and what the order and the customer fill in.
struct InvoiceEntriesInput {
    QStringList formats;      // Combo3, "Invoice Type:"
    QStringList sorts;        // Combo2, "Invoice Sort:"; empty when the sort list is not configured
    bool showFormats = false; // Frame2
    int formatIndex = 0;
    bool showBreakPointNote = false; // Label4
    bool deliveryCharge = false;
    QString deliveryAmount;
    QString bundles;
    QString message;
    QString reference;
    bool showCash = false; // Check1 with "F5 -  On/Off"
    bool cash = false;
    int copiesIndex = 0;          // Combo1, "0" to "4"
    bool bundlesRequired = false; // clearBundlesDefault
};

// The boxes as the user left them at OK.
struct InvoiceEntriesTyped {
    QString bundles;
    QString message;
    QString reference;
    int copiesIndex = 0;
    int sortIndex = -1;
    int formatIndex = 0;
    bool cashShown = false;
    bool cash = false;
    bool deliveryCharge = false;
    QString deliveryAmount;
};

// What OK hands back to the invoice.
struct InvoiceEntries {
    std::int32_t tBundles = 0;
    QString tMessage;
    QString tReference;
    std::int16_t overrideCopies = 0;
    std::int32_t overrideInvoiceSort = -1;
    std::int32_t overrideInvoiceType = 0;
    std::optional<bool> cashInvoice; // nullopt: the order's cash choice stays
    bool overrideDeliveryCharge = false;
    Currency overrideDeliveryAmount;
    std::int32_t chosenInvoiceFormat = 0;
};

// The dialog's lists (Form_Load) and the values the invoice run fills in before showing it.
InvoiceEntriesInput invoiceEntriesInput(const Settings& s, const orders::OrderScreenConfig& config,
                                        const orders::OrderContext& context);

// OK: "Bundle Entry Required" keeps the dialog open (nullopt, the cursor goes to the bundles box); a
// delivery amount that is not a number is told and becomes "0" in typed, and OK goes on.
std::optional<InvoiceEntries> acceptInvoiceEntries(Interaction& ui, const Settings& s, bool allowCash,
                                                   InvoiceEntriesTyped& typed);

// The entries into the order's invoice choices.
void applyInvoiceEntries(orders::OrderContext& context, const InvoiceEntries& entries);

} // namespace kx::invoicing
