#pragma once

#include "orders/line_draft.h"
#include "orders/order_header.h"
#include "orders/order_lines.h"
#include "orders/receivable_guard.h"
#include "platform/currency.h"
#include "db/db.h"
#include "pricing/customer_pricing.h"
#include "taxes/customer_tax_sets.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace kx::orders
{

// The open order: its header as the screen holds it and the flags that say how it came on screen.
struct OrderState {
    OrderHeader header;
    std::int32_t currentOrder = 0;
    std::int32_t currentCustomer = 0;
    std::int32_t currentOrderType = RegularOrder;
    QDate invoiceDate;
    std::int32_t lastLine = 0;
    bool newOrder = false;
    bool wandOrder = false;
    bool recallOrder = false;
    bool recallMode = false;
    bool invoiceChanges = false;
    // The recall took the order's invoice back: the screen shows -1 as its invoice number.
    bool invoiceReopened = false;
    bool hasBeenInvoiced = false;
    bool noEdit = false;
    bool ORDER_CONFIRMATION_MODE = false;
    bool SUBTOTAL_ONLY_810 = false;
    bool ePickFileOnly = false;
    bool ePickFileSkip = false;
    bool noDeliveryCharge = false;
    bool remoteCreate = false;
    Currency service_charge_amount;
    // The open order the new-order dialog chose to recall instead of starting one, and its customer.
    std::int32_t existingOrderRecall = 0;
    std::int32_t existingCustomerRecall = 0;
    bool noCustomerMatch = false; // the new order's name search found nobody
    QString customerPattern;      // the name pattern the new order's customer search was given
    // Questions asked and items added by line creation over one confirmation run; the confirmation
    // import sets them to 0 and reports them.
    std::int32_t ORDER_CONFIRMATION_WARNINGS = 0;
    std::int32_t ORDER_CONFIRMATION_ITEMS_ADDED = 0;
    std::int32_t previousInvoiceNumber = 0;
    QDate previousInvoiceDate;
    std::int32_t ePickReturnState = 0; // 1: a completed ePick return file was accepted
    std::int32_t tBundles = 0;
    QString tMessage;
    QString tReference;
    // Choices of the invoice-entries and payment dialogs for the invoice of this order.
    std::int16_t overrideCopies = -1; // -1 = the copies of the settings row
    std::int32_t overrideInvoiceType = 0;
    std::int32_t overrideInvoiceSort = 0;
    bool overrideDeliveryCharge = false;
    Currency overrideDeliveryAmount;
    bool cashInvoice = false;
};

// The order's customer and what was read for it when the order came on screen.
struct CustomerContext {
    std::optional<db::Row> row; // the Customer row of currentCustomer
    std::int32_t unfairOptions = -1; // minimum-price basis: -1 none, 0 delivered, 1 pick-up
    std::int32_t cigLicenseCat = 0;
    std::int32_t otherLicenseCat = 0;
    // Its adjustment and contract rows, loaded by getCustPricing and getCustAuthorized.
    pricing::CustomerPricing pricing;
    // Its rate rows and special tax rules, loaded by loadCustomerTaxSets.
    taxes::CustomerTaxSets taxSets;
};

// Running figures of the open order.
struct OrderTotals {
    Currency runningTotal;
    Currency runningTotalDollars;
    Currency runningTotalDollars_BeforeOtherCharges;
    Currency depositOverride;
    Currency grandTotal;
    Currency CreditCheck_Previous_Balance;
    Currency myTotalBalance; // the customer's open receivables as printed with the invoice
    Currency myTotalBalancePastDue;
    bool arBalanceShown = false; // the screen shows myTotalBalance beside "AR BAL"

    // The counter tender of the order's sale.
    std::int32_t POS_invoiceType = 0;
    double POS_fCash = 0;
    double POS_fCheck = 0;
    double POS_fCredit = 0;
    double POS_fOther = 0;
    double POS_fHouse = 0;
    double POS_fHouseApplied = 0;
    double POS_ChangeDue = 0;
    QVariant POS_Tendered;
    QVariant POS_InvoiceTotal;
    bool POS_HouseCharge = false;
    bool tempFlag = false; // set by the counter tender when the tender was completed
    bool POS_HouseChargeReceipt2 = false;
    QVariant POS_Ref2;
    QVariant POS_Ref3;
    QString POS_Ref4;
};

// What the report selection dialogs leave for the screen's order reports; they outlast the order on
// screen.
struct OrderReportChoices {
    std::int32_t tempCat = 0;
    std::int32_t tempClass = 0;
    std::int32_t tempSman = 0;
    std::int32_t tempVend = 0;
    std::int32_t tempVendIndex = 0;
    bool tempFlag = true;
    bool tempFlag2 = true;
    QDate startDate;
    QDate endDate;
    bool orderFileSummary = false;
};

// What the signed-on user may do on the screen: the configuration's rights less the user's
// permissions, set when the screen opens.
struct OrderRights {
    bool allowOrderDelete = true;
    bool allowChangeLine = true;
    bool allowDeleteLine = true;
    bool allowChangePrice = true;
    bool allowInvoiceRegister = true;
    bool allowPayments = false;
};

// Choices of the screen that decide what it shows of the order and how lines are entered; the screen's
// check marks show them and its commands change them. They outlast the order on screen.
struct OrderDisplay {
    QString OrderDetail_SQL;       // the line list's query; its order number is bound as :order
    bool sortByLine = true;        // the list in line order; otherwise by category and description
    LineView view = LineView::All; // the lines the list shows
    bool pricePrompt = false;      // "Price Prompt w/History"
    bool autoScan = false;         // a scanned item goes on the order without its quantity
    bool forceDescription = false; // every entry of the item box goes to the description search
    bool lastPrice = false;        // the last price calculation is shown
    bool previewInvoices = false;  // "When Printing Invoice (Preview to screen)"
    bool previewPickLists = false; // the pick lists are previewed
    enum class BalancePrint { None, Detail, Summary };
    BalancePrint balancePrint = BalancePrint::None; // the balance printed with the invoice
};

// The order screen's working state, owned by the screen and lent by reference to the dialogs and
// services that act on the open order. Per-run objects (an invoice run, a printed document, an
// import) keep their own state elsewhere.
struct OrderContext {
    OrderState order;
    CustomerContext customerContext;
    LineDraft lineDraft;
    OrderTotals totals;
    OrderRights rights;
    OrderReportChoices reportChoices;
    OrderDisplay display;
    OrderLocks locks;
    // The invoice format last chosen on the invoice-entries dialog; printing uses it with fixed invoice
    // formats. It belongs to the screen, not to the order.
    std::int32_t chosenInvoiceFormat = 0;

    const std::optional<db::Row>& customer() const { return customerContext.row; }

    // The state half of clearing the screen: no order, no customer, an empty line, the order's locks
    // given back. The invoice date, the rights, the report and quick-add choices and the line view
    // stay: they belong to the screen and the user, not to the order.
    void clear()
    {
        locks.releaseAll();
        const QDate invoiceDate = order.invoiceDate;
        order = OrderState{};
        order.invoiceDate = invoiceDate;
        customerContext = CustomerContext{};
        lineDraft.reset();
        totals = OrderTotals{};
    }
};

} // namespace kx::orders
