#pragma once

#include "orders/customer_pricing.h"
#include "orders/line_draft.h"
#include "orders/order_header.h"
#include "platform/currency.h"
#include "platform/db.h"

#include <QDate>
#include <QString>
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
    bool hasBeenInvoiced = false;
    bool noEdit = false;
    bool ORDER_CONFIRMATION_MODE = false;
    std::int32_t previousInvoiceNumber = 0;
    std::int32_t tBundles = 0;
    QString tMessage;
    QString tReference;
};

// The order's customer and what was read for it when the order came on screen.
struct CustomerContext {
    std::optional<db::Row> row; // the Customer row of currentCustomer
    QString unfairOptions;
    std::int32_t cigLicenseCat = 0;
    std::int32_t otherLicenseCat = 0;
    // Its adjustment and contract rows, loaded by getCustPricing and getCustAuthorized.
    CustomerPricing pricing;
};

// Running figures of the open order.
struct OrderTotals {
    Currency runningTotal;
    Currency runningTotalDollars;
    Currency depositOverride;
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

// The order screen's working state, owned by the screen and lent by reference to the dialogs and
// services that act on the open order. Per-run objects (an invoice run, a printed document, an
// import) keep their own state elsewhere.
struct OrderContext {
    OrderState order;
    CustomerContext customerContext;
    LineDraft lineDraft;
    OrderTotals totals;
    OrderRights rights;

    const std::optional<db::Row>& customer() const { return customerContext.row; }

    // The state half of clearing the screen: no order, no customer, an empty line. The rights stay,
    // they belong to the user, not to the order.
    void clear()
    {
        order = OrderState{};
        customerContext = CustomerContext{};
        lineDraft.reset();
        totals = OrderTotals{};
    }
};

} // namespace kx::orders
